#pragma once
// The handwriting pad in the main window: made inside the QZ frame the
// first time it is needed, shown by the right toolbar's "Pad" button; a
// chosen candidate opens its entry.

class TLookUp;
namespace pad {
class TQZ;
}

// Connects the "Pad" button; the pad itself is made on first use.
void InstallPad(TLookUp& lu);
// The drill's drawn answers go through the pad (DrillPadSetup.cpp): the pad
// is lent to the drill when the drill is made, and the drill's fonts and
// colours are chosen in the program's own pickers.
void LendPadToDrill(TLookUp& lu);
// The pad takes the settings in force (the options page's, else the stored
// string): it is made with built-in values, and is shown both by its own
// button and by a drill that borrows it.
void ApplyPadSettingsInForce(TLookUp& lu, pad::TQZ* qz);
// The pad of `lu`, made and wired on the first call.
pad::TQZ* PadOf(TLookUp& lu);
// The pad if it was made, else null: for code that only looks at it.
pad::TQZ* BuiltPad(TLookUp& lu);
