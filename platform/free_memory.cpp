#include "free_memory.h"

#include <malloc.h>

namespace kestran {

void give_back_free_memory() { malloc_trim(0); }

}  // namespace kestran
