#pragma once

#include <sys/resource.h>

namespace kestran {

// The process's peak resident memory so far, in megabytes: run one benchmark per process for a
// peak of its own.
inline double peak_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace kestran
