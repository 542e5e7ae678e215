#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "resident_pages.h"

namespace kestran {

// Brings the room a vector has reserved in ahead of the rows that fill it, some megabytes at a
// time. A pass fills hundreds of megabytes of rows; on virtual machines where every first touch
// of a page traps to the host, bringing the pages in by one call costs a small part of
// faulting them in one by one. Only room about to be filled is brought in, so a generous
// reservation costs no memory it does not use.
template <typename T>
class ResidentAhead {
  public:
    explicit ResidentAhead(std::vector<T>& rows) : rows_(rows) {}

    // Call before adding `count` rows.
    void before_adding(std::size_t count) {
        if (rows_.data() != buffer_) {
            buffer_ = rows_.data();
            resident_ = rows_.size();
        }
        const std::size_t wanted = std::min(rows_.size() + count, rows_.capacity());
        if (wanted <= resident_) return;
        const std::size_t until =
            std::min(std::max(wanted, resident_ + kChunk / sizeof(T)), rows_.capacity());
        make_resident(buffer_ + resident_, (until - resident_) * sizeof(T));
        resident_ = until;
    }

  private:
    static constexpr std::size_t kChunk = std::size_t{16} << 20;
    std::vector<T>& rows_;
    T* buffer_ = nullptr;
    std::size_t resident_ = 0;
};

}  // namespace kestran
