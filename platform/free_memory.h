#pragma once

namespace kestran {

// Gives the memory that is free again after a large piece of work back to the system. Memory a
// worker thread freed stays with that thread's allocation arena, where only a later thread of
// the same arena would use it again, so a window that runs one calculation after another would
// otherwise keep the high mark of every arena for its whole session.
void give_back_free_memory();

// Has every block of a few megabytes or more (a page's text, a grid's rows, a project's stored
// cells) taken from the system and given back as soon as it is freed. Left to itself the
// allocator takes such blocks from its arenas once one has been freed, where each calculation
// and page of a long session leaves some of them behind in scattered pages. Called once, at
// the start of a program.
void give_large_blocks_back_at_once();

}  // namespace kestran
