#include "free_memory.h"

#include <malloc.h>

namespace kestran {

namespace {

// Above the largest block the program allocates often in its tight loops, below the blocks that
// grow with a project.
constexpr int kLargeBlockBytes = 4 << 20;

}  // namespace

void give_back_free_memory() { malloc_trim(0); }

void give_large_blocks_back_at_once() { mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes); }

}  // namespace kestran
