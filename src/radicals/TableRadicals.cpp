#include "radicals/TableRadicals.h"

#include "radicals/RadicalPage.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"
#include "search/RadicalTableInfo.h"

#include <array>

namespace radinfo {

QString TableRadicalName(int code, bool russian) {
    const QPoint cell = radtable::ButtonByCode(code);
    if (cell.x() <= 0) return {};
    const radpage::ParsedInfo p = radpage::ParseInfo(RadicalTableInfo[cell.x()][cell.y()]);
    QString name = russian ? p.nameRu : p.nameEn;
    // The other edition's placeholder.
    if (name == QLatin1String("x") || name == QStringLiteral("г")) name = russian ? p.nameEn : p.nameRu;
    if (name == QLatin1String("x") || name == QStringLiteral("г")) return {};
    return name;
}

int BushuElementCode(int bushu) {
    // Filled on first use: the table info is ready once the window shows.
    static std::array<int, 215> codes{};
    static bool filled = false;
    if (!filled) {
        for (int h = 1; h <= radtable::ColumnCount; ++h)
            for (int v = 1; v <= radtable::RowCount; ++v) {
                int b = 0;
                if (!radtable::IsThisBushu(RadicalTableInfo[h][v], b) || b < 1 || b > 214) continue;
                if (codes[size_t(b)] == 0) codes[size_t(b)] = RadicalTableCodes[h][v];
            }
        for (int c : codes) filled = filled || c != 0;
    }
    return bushu >= 1 && bushu <= 214 ? codes[size_t(bushu)] : 0;
}

}  // namespace radinfo
