/*
 * Finds the table cell of a radical code, parses that cell's info string and returns its name in
 * the edition's language, or the other language's name when the first is only a placeholder.
 */
#include "radicals/TableRadicals.h"

#include "radicals/RadicalPage.h"
#include "search/RadicalTableGeometry.h"
#include "search/RadicalTableInfo.h"


namespace radinfo {

QString TableRadicalName(int code, bool russian) {
    const QPoint cell = radtable::ButtonByCode(code);
    if (cell.x() <= 0) return {};
    const radpage::ParsedInfo p = radpage::ParseInfo(RadicalTableInfo[cell.x()][cell.y()]);
    QString name = russian ? p.nameRu : p.nameEn;
    // The other edition's placeholder.
    if (name == QLatin1String("x") || name == QStringLiteral("г")) name = russian ? p.nameEn : p.nameRu;
    // The other half can be a placeholder as well.
    if (name == QLatin1String("x") || name == QStringLiteral("г")) return {};
    return name;
}

}  // namespace radinfo
