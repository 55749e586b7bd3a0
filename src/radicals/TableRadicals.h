#pragma once
// What the radical table's cells tell about a radical code: the name of its
// cell.

#include <QString>

namespace radinfo {

// The name in the cell's info string of a code (the edition's half: the
// Russian one in the Russian edition); empty when the code has no cell.
QString TableRadicalName(int code, bool russian);

}  // namespace radinfo
