#pragma once
// What the radical table's cells tell about a radical code: the name of its
// cell, the element code of a classical radical, the cell strokes.

#include <QString>

namespace radinfo {

// The name in the cell's info string of a code (the edition's half: the
// Russian one in the Russian edition); empty when the code has no cell.
QString TableRadicalName(int code, bool russian);
// The element code that stands for classical radical `bushu` (1-214) in
// the table, 0 when none. Built once from the cells' info strings.
int BushuElementCode(int bushu);

}  // namespace radinfo
