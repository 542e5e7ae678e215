#pragma once

#include <cstddef>

namespace kestran {

// Makes the pages of `bytes` from `begin` resident and writable at once, where the system can;
// otherwise nothing happens and each page is brought in when it is first written. On virtual
// machines where every first touch of a page traps to the host, one call for many pages costs a
// small part of faulting them in one by one.
void make_resident(void* begin, std::size_t bytes);

}  // namespace kestran
