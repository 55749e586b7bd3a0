#pragma once
// The handwriting pad in the main window: made inside the QZ frame, shown
// by the right toolbar's "Pad" button; a chosen candidate opens its entry.

class TLookUp;
namespace pad {
class TQZ;
}

pad::TQZ* InstallPad(TLookUp& lu);
// The drill's drawn answers go through the pad (DrillPadSetup.cpp).
void LendPadToDrill(TLookUp& lu, pad::TQZ* qz);
// The pad installed in `lu`, or none.
pad::TQZ* PadOf(TLookUp& lu);
