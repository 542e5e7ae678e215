#pragma once

namespace kestran {

// A key held down presses once, where it was pressed, and one that moves or edits goes on moving
// or editing in its window, for every window of the application. X sends
// a held key's repeats as a release and a press carrying the same time, and Qt often hands them
// over without its auto-repeat mark, as a key pressed again would come: a repeat is known here by
// the mark or by the time its press shares with the release before it (a press with no time, as
// tests send, is never taken for one).
//
// From a press of a key until the next press of it, the key's events (press, release, shortcut)
// reach only the control the press landed on: a question or window that the key opened or that
// showed meanwhile ignores it, its release included, so the rest of a hold answers nothing,
// types nothing and runs no shortcut. There, a repeat of any key reaches no button, and Space's
// and Enter's repeats reach only a box that types them: Space and Enter press a button, and
// Enter runs a box's command, once however long they are held. Other repeats go on as the
// control takes them (a held F5 that a box leaves to its window).
//
// The repeats of a key that presses nothing follow the focus instead, within the window the key
// went down in and the popups its controls open (a completion list, a combo box's list), and
// nowhere else: Tab and Shift+Tab on to every control, the arrows, Page Up and Down, Home and End
// to every control but a button (an arrow ticks a radio button), and Backspace, Delete and the
// characters typed (with Shift at most) into a box, when they went down in one, to every box and
// its completion list. So a held Backspace empties a box whatever list opens under it, and a held
// Tab crosses a form, while a question that shows meanwhile, a window of its own, takes none of
// them.
//
// Installed once on the application, before its first window shows; a second call does nothing.
void keep_held_keys_where_pressed();

}  // namespace kestran
