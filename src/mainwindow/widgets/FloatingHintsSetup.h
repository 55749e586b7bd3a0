#pragma once
// The main window's floating hint and the word popup's frame: the hints of
// buttons and other controls and the radical table's radical hints are
// drawn by the window's own hint instead of the platform's tooltip; the word popup gets its close and keep-on-top
// buttons, fades in, and is hidden when the user moves on.

class TFloatingHint;
class TLookUp;
namespace words {
class TOneTangoForm;
}

void InstallFloatingHints(TLookUp& lu);
TFloatingHint* FloatingHintOf(TLookUp& lu);
// The single-word popup of the word dictionary.
words::TOneTangoForm* WordPopupOf(TLookUp& lu);
