#pragma once

namespace kestran {

// How long a connection waits for another program's lock on its file to go before it gives up
// with the DatabaseError that says the file is in use (`file_in_use_text`).
inline constexpr int kLockWaitMs = 5000;

// Run on the program's main thread while a connection there waits for another program's lock, a
// few times a second: a window program shows meanwhile that it waits and keeps drawing itself.
// Nothing runs until it is set.
void set_lock_wait_hook(void (*hook)());

}  // namespace kestran
