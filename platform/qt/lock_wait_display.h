#pragma once

namespace kestran {

// While a read on the main thread waits for another program to let go of a file, the program
// shows the wait pointer and keeps its windows drawn (uncovered, moved, resized): events other
// than the user's input and the timers' are handled between the tries. The pointer goes back
// once the command that waited has ended. Set once, by the application object.
void show_lock_waits();

}  // namespace kestran
