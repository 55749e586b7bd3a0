#pragma once
// The main window's keyboard: an application event filter sees every key
// press for the main window before the focused control does, asks the
// shortcut table what to run (mainwindow/ShortcutTable.h), runs it and takes
// the key away when the command consumed it.

#include "mainwindow/ShortcutTable.h"

#include <functional>

class QKeyEvent;
class TLookUp;

// Set by the search boxes when Backspace deletes from a box that still
// held text; a run of Backspace presses that empties a box then does not
// step back in the entry's history.
extern bool BackspaceInBox;
// An input method is composing in a text box of the window: no command runs.
extern bool ImeActive;

// Commands of panels that connect themselves here; an unset one does nothing.
struct KeyboardCommands {
    std::function<void()> PasteText;
};
// The commands of window `lu` (they live as long as the window).
KeyboardCommands& KeyCommands(TLookUp& lu);

// Installs the filter for `lu` (once, with the panels).
void InstallKeyboardHook(TLookUp& lu);

// The window's state as the shortcut table reads it.
shortcuts::KeyState GatherKeyState(TLookUp& lu);

// Runs the command for virtual key `vk` with modifier set `mods`; `event` is
// the key press (forwarded to a panel's own key handling), or null. True
// when the key is consumed and must not reach the focused control.
bool FormKeyDown(TLookUp& lu, int vk, unsigned mods, QKeyEvent* event);

// The last command the keyboard ran, for the log and the tests.
shortcuts::Cmd LastKeyCommand();
