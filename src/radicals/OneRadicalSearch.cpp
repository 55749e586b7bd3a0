#include "radicals/OneRadicalSearch.h"

#include "platform/db/Database.h"
#include "search/RadicalSearch.h"
#include "toolkit/RadInfoString.h"

#include <QStringList>

namespace radinfo {

std::vector<int> OneRadicalSearch(db::Connection& conn, int code, int depth, bool withoutNonStandard) {
    QString radSet;
    const std::vector<int> codes = search::BuildRadArray(conn, {code}, false, depth, withoutNonStandard, radSet);
    // The codes come from the database, never from typed text.
    QStringList list;
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) list << QString::number(*it);
    const QString L = list.join(QLatin1Char(','));
    QString sql = QStringLiteral("Select Distinct KNomer from Structure, Kanji where (Structure.KNomer=Kanji.Nomer) and ((R1 in (%1))").arg(L);
    for (int n = 2; n <= 9; ++n) sql += QStringLiteral(" or (R%1 in (%2))").arg(n).arg(L);
    sql += QLatin1Char(')');
    // The pad's drawn cuts are its readings of the strokes, no parts a
    // learner looks for (国 holds no 氷).
    if (withoutNonStandard) sql += QStringLiteral(" and (Altern=0)");
    else sql += QStringLiteral(" and ") + NotDrawnCutRowSql(conn, QStringLiteral("Structure"));
    db::Cursor c(conn, sql);
    std::vector<int> out;
    out.reserve(size_t(c.recordCount()));
    for (c.first(); !c.eof(); c.next()) out.push_back(c.field(0).asInteger());
    return out;
}

}  // namespace radinfo
