/*
 * Turns the scope page's string of boxes into an SQL condition on column Utility, and the stored
 * count row into kanji totals for the same boxes. Scope strings pass through NormalizedScope
 * first, so later code can index by box - 1 without checking the length. UtilityClause sorts the
 * boxes' tags into a list to take in and a list to keep out, then writes the condition from one of
 * them. ReadScopeCounts hands its row to ParseScopeCounts, whose ok flag tells joyoPlus and
 * editedTotal whether the counts are known.
 */
#include "search/SearchScope.h"

#include "platform/db/Database.h"

#include <QStringList>

namespace search {

int ScopeBoxTag(int box) {
    if (box >= 1 && box <= 21) return box;
    switch (box) {
    case 22: return 50;
    case 23: return 55;
    case 24: return 60;
    case 25: return 61;
    default: return 0;
    }
}

QString NormalizedScope(const QString& s) {
    QString out = DefaultSearchScope;
    for (int i = 0; i < ScopeBoxCount && i < s.size(); ++i)
        if (s[i] == QLatin1Char('0') || s[i] == QLatin1Char('1')) out[i] = s[i];
    return out;
}

bool ScopeBoxChecked(const QString& scope, int box) {
    return box >= 1 && box <= ScopeBoxCount && NormalizedScope(scope)[box - 1] == QLatin1Char('1');
}

ScopeClause UtilityClause(const QString& scopeIn, bool rememberGrade, bool includeUnedited, bool viewListing) {
    const QString scope = NormalizedScope(scopeIn);
    const auto checked = [&](int box) { return scope[box - 1] == QLatin1Char('1'); };
    QStringList in, out;
    bool forceIn = false;
    ScopeClause r;
    for (int i = 1; i <= 24; ++i) {
        const int tag = ScopeBoxTag(i);
        if (checked(i)) {
            // The list is still empty at the first checked box, so its number is noted; a second
            // one finds the list filled and resets the note to 0. With 3 and 7 checked the note
            // goes 3, then 0.
            if (rememberGrade) r.gradeForList = in.isEmpty() ? i : 0;
            if (tag == 50) {
                // Forms follow their groups: only those of checked groups
                // are in; any unchecked group forces the in-form. Only the
                // groups 1-21 have forms (31-51).
                for (int j = 1; j < ScopeFormsBox; ++j) {
                    // A form's tag is its group's plus 30, so group 5 has 35. The form tag of an
                    // unchecked group lands in neither list, and a "not in" condition would let it
                    // through; forceIn rules that out.
                    if (checked(j) || viewListing) in << QString::number(ScopeBoxTag(j) + 30);
                    else forceIn = true;
                }
            } else {
                in << QString::number(tag);
            }
        } else if (tag == 50) {
            for (int j = 1; j < ScopeFormsBox; ++j)
                if (checked(j) || viewListing) out << QString::number(ScopeBoxTag(j) + 30);
        } else {
            out << QString::number(tag);
        }
    }
    if (includeUnedited && checked(25)) in << QStringLiteral("61,62,63");
    else out << QStringLiteral("61,62,63");
    const QString inList = in.join(QLatin1Char(',')), outList = out.join(QLatin1Char(','));
    if (inList.size() < outList.size() || forceIn)
        r.clause = QStringLiteral("Utility in (") + inList + QLatin1Char(')');
    else
        r.clause = QStringLiteral("not Utility in (") + outList + QLatin1Char(')');
    // These two lines override the choice above and keep an empty list from reaching the SQL as
    // "in ()". With no box taken in, the condition widens to Utility below 60 or, with
    // includeUnedited, to every value above 0.
    if (in.isEmpty() && !includeUnedited) r.clause = QStringLiteral("Utility<60");
    else if (in.isEmpty() || out.isEmpty()) r.clause = QStringLiteral("Utility>0");
    return r;
}

QString UtilityGroupCaption(int g) {
    static const char* marks[] = {"+++", "++", "+", "(++)", "(+)", "N++", "N+", "+/x", "x", "xx", "xxx"};
    if (g >= 1 && g <= 10) return QString::number(g);
    if (g >= 11 && g <= 21) return QString::fromLatin1(marks[g - 11]);
    return QString::number(g);
}

int ScopeCounts::inScope(const QString& scope) const {
    int sum = 0;
    for (int i = 1; i <= ScopeGroupBoxes; ++i)
        if (ScopeBoxChecked(scope, i)) sum += n[size_t(i)];
    return sum;
}

int ScopeCounts::joyoPlus() const {
    if (!ok) return 0;
    int sum = 0;
    for (int i = 1; i <= 13; ++i) sum += n[size_t(i)];
    return sum;
}

int ScopeCounts::editedTotal() const {
    if (!ok) return 0;
    // 1026 is the sum of the six fixed counts, 80 + 160 + 200 + 202 + 193 + 191, so the loop
    // starts at box 7.
    int sum = 1026;
    for (int i = 7; i <= 23; ++i) sum += n[size_t(i)];
    return sum;
}

ScopeCounts ReadScopeCounts(db::Connection& connection) {
    QString row;
    if (connection.connected()) {
        try {
            db::Statement st(connection, QStringLiteral("Select Compounds from Kanji where Nomer=5526"));
            if (st.step()) row = st.columnText(0);
        } catch (const db::Error&) {
            row.clear();
        }
    }
    return ParseScopeCounts(row);
}

ScopeCounts ParseScopeCounts(const QString& row) {
    ScopeCounts c;
    const int kyoiku[] = {80, 160, 200, 202, 193, 191};
    for (int i = 0; i < 6; ++i) c.n[size_t(i + 1)] = kyoiku[i];
    c.n[25] = 6753;
    if (!row.startsWith(QLatin1Char('='))) return c;
    c.ok = true;
    const QStringList parts = row.mid(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // A longer list starts again at box 7, as the page reads it.
    for (int k = 0; k < parts.size(); ++k) {
        bool ok = false;
        const int v = parts[k].trimmed().toInt(&ok);
        // k % 18 maps entries 0 to 17 to boxes 7 to 24, and entry 18 to box 7 again. An entry that
        // is negative or no number counts as 0.
        c.n[size_t(7 + k % 18)] = ok && v >= 0 ? v : 0;
    }
    return c;
}

}  // namespace search
