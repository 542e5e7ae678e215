#pragma once

namespace kestran {

// Gives the memory that is free again after a large piece of work back to the system. Memory a
// worker thread freed stays with that thread's allocation arena, where only a later thread of
// the same arena would use it again, so a window that runs one calculation after another would
// otherwise keep the high mark of every arena for its whole session.
void give_back_free_memory();

}  // namespace kestran
