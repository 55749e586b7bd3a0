/*
 * Finds kanji by selected radicals in two stages: an SQL query collects candidates, and
 * decompositions held in memory weed them out where the SQL alone is too loose. TheSearch chooses
 * between the Unfolded and Structure tables by depth, kind of search and the radicals selected. On
 * the Structure route BuildRadArray runs first, because the query needs the radicals that stand
 * for the selected codes. An UnfoldedIndex has to be loaded beforehand to be used. The SQL pieces
 * open and close each other's parentheses, so their order is fixed.
 */
#include "search/RadicalSearch.h"

#include "data/DataModule.h"

#include "platform/db/Database.h"
#include "search/KanjiQuery.h"
#include "data/ProgramState.h"
#include "toolkit/RadInfoString.h"
#include "toolkit/TextHelpers.h"

#include <algorithm>
#include <iterator>

namespace search {

namespace {

QString joinReversed(const std::vector<int>& codes, size_t from = 0) {
    QStringList parts;
    for (size_t i = codes.size(); i > from; --i) parts << QString::number(codes[i - 1]);
    return parts.join(QLatin1Char(','));
}

std::vector<int> runNumbers(db::Connection& conn, const SqlLines& sql) {
    db::Cursor c(conn, sql.text(), sql.params);
    std::vector<int> out;
    out.reserve(size_t(c.recordCount()));
    for (c.first(); !c.eof(); c.next()) out.push_back(c.field(0).asInteger());
    return out;
}

}  // namespace

// The order by ID keeps each row list ascending, which the intersection in rowsWithAll relies on.
// The flag is set last, so a first load that throws leaves the index unused.
void UnfoldedIndex::load(db::Connection& edition) {
    m_rows.clear();
    db::Statement st(edition, QStringLiteral(
        "Select ID,R1,R2,R3,R4,R5,R6,R7,R8,R9,R10,R11,R12 from Unfolded order by ID"));
    while (st.step()) {
        const qint64 id = st.columnInt64(0);
        for (int k = 1; k <= 12; ++k) {
            if (st.isNull(k)) continue;
            const int code = st.columnInt(k);
            if (code == 0) continue;
            std::vector<qint64>& rows = m_rows[code];
            // A row can hold the same code in several columns. Its columns are read one after
            // another, so comparing with the last entry is enough to list the row once.
            if (rows.empty() || rows.back() != id) rows.push_back(id);
        }
    }
    m_loaded = true;
}

// Starts with the rows of the first code and narrows them code by code: {1,4,9} and {4,9,12} leave
// {4,9}. An empty list of codes gives no rows, not all rows, so the caller has to treat that case
// itself. A repeated code changes nothing here; how often it occurs is a separate condition.
std::vector<qint64> UnfoldedIndex::rowsWithAll(const std::vector<int>& codes) const {
    std::vector<qint64> out;
    for (size_t i = 0; i < codes.size(); ++i) {
        const auto it = m_rows.find(codes[i]);
        if (it == m_rows.end()) return {};
        if (i == 0) {
            out = it->second;
            continue;
        }
        std::vector<qint64> both;
        std::set_intersection(out.begin(), out.end(), it->second.begin(), it->second.end(), std::back_inserter(both));
        out.swap(both);
    }
    return out;
}

// The fourth cell has to be empty, so 19,19,19,0 gives 1050 but four times 19 gives 0.
int ThreeEqualRadicalsKanji(const std::array<int, 9>& s) {
    if (s[0] == 0 || s[0] != s[1] || s[1] != s[2] || s[3] != 0) return 0;
    switch (s[0]) {
    case 19: return 1050;
    case 61: return 2392;
    case 8: return 1345;
    default: return 0;
    }
}

bool SingleRadicalUsesUnfolded(int code) {
    static constexpr int kCodes[] = {48, 443, 252, 1160, 1166, 1037, 711, 1564, 492};
    return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

// DL is a lower bound: only element rows with Decomp above it take part, so a higher depth number
// can only narrow the result. An empty packed returns early because both branches read packed[0];
// with SFS, codes beyond the second are not looked at.
std::vector<int> BuildRadArray(db::Connection& conn, const std::vector<int>& packed, bool SFS, int DL,
                               bool withoutNonStandard, QString& radSet) {
    std::vector<int> radArray;
    if (packed.empty()) return radArray;
    auto tail = [&](SqlLines& q) {
        if (withoutNonStandard) q.add(QStringLiteral("and Altern=0"));
        q.add(QStringLiteral("and Decomp>%1").arg(DL));
    };
    if (SFS) {
        radSet = QString::number(packed[0]);
        if (packed.size() > 1) radSet += QLatin1Char(',') + QString::number(packed[1]);
        SqlLines q;
        q.add(QStringLiteral("Select Distinct Radical from Elements where"));
        // Two different codes match in either order: for 19 and 61 both columns must be in (19,61)
        // and differ, so 19,19 is refused. R3=0, or R2=0 for a single code, bars further elements.
        q.add(QStringLiteral("((R1 in (%1))").arg(radSet));
        if (packed.size() == 1) q.add(QStringLiteral("and (R2=0))"));
        else if (packed[0] == packed[1]) q.add(QStringLiteral("and (R2 in (%1)) and (R3=0))").arg(radSet));
        else q.add(QStringLiteral("and (R2 in (%1)) and (R1<>R2) and (R3=0))").arg(radSet));
        tail(q);
        for (int r : runNumbers(conn, q)) radArray.push_back(r);
        return radArray;
    }
    radArray.push_back(packed[0]);
    // Only radicals added by the latest pass are searched for next. If 5 leads to 7 and 9, the
    // next list is 9,7, since whatever contains 5 directly is already known.
    size_t previousStart = 0;
    // Each pass looks for the radicals that contain those found in the pass
    // before. A radical already known is not taken again, so a cycle in the
    // element data cannot make the passes run forever.
    for (int pass = 0; pass < 64; ++pass) {
        radSet = joinReversed(radArray, previousStart);
        SqlLines q;
        q.add(QStringLiteral("Select Distinct Radical from Elements where"));
        q.add(QStringLiteral("((R1 in (%1))").arg(radSet));
        for (int k = 2; k <= 8; ++k) q.add(QStringLiteral("or (R%1 in (%2))").arg(k).arg(radSet));
        q.add(QStringLiteral(")"));
        tail(q);
        const size_t before = radArray.size();
        for (int r : runNumbers(conn, q))
            if (std::find(radArray.begin(), radArray.end(), r) == radArray.end()) radArray.push_back(r);
        if (radArray.size() == before) break;
        previousStart = before;
    }
    return radArray;
}

RadicalSearchResult TheSearch(db::Connection& conn, const DecompositionData& data, const RadicalSearchInput& in) {
    RadicalSearchResult res;
    try {
        const bool F = in.fullSearch;
        int d = in.depth;
        std::vector<int> found;

        if (F) {
            // These answers come back before any query runs, so the key and the scope play no part
            // and lastQuery stays empty.
            if (const int fixed = ThreeEqualRadicalsKanji(in.selectedRadicals)) {
                res.kanji = {fixed};
                res.depthUsed = d;
                return res;
            }
        }
        // A code without a table cell forces depth 1. That also rules out Unfolded, which is
        // chosen only for a depth above 1.
        if (in.selectedFromOutsideTable && in.hasTableCell) {
            for (int c : in.selectedRadicals)
                if (c != 0 && !in.hasTableCell(c)) d = 1;
        }
        res.depthUsed = d;

        std::vector<int> packed;
        for (int c : in.selectedRadicals)
            if (c != 0) packed.push_back(c);
        const int n = int(packed.size());
        if (n == 0) return res;
        std::array<int, 9> count{}, dbl{};
        count.fill(1);

        bool unfolded = false, exact = false, check = false;
        std::vector<int> radArray;
        // The Structure route splits by kind: a full search with one or two codes is stated
        // exactly in SQL, with three or more it has to be checked in memory, and a partial search
        // sets neither flag and relies on the containment filter when it has several codes.
        auto smallDepth = [&] {
            if (F && n <= 2) {
                exact = true;
                radArray.clear();
            } else {
                radArray = {packed[0]};
                if (F) check = true;
            }
        };
        // For a full search, one code goes to Unfolded only if SingleRadicalUsesUnfolded lists it,
        // and two only if they differ. Three or more, and any partial search, go there directly.
        if (d > 1 && in.unfoldedProbeOK) {
            if (F && n <= 2) {
                if (n == 2 && packed[0] == packed[1]) smallDepth();
                else if (n == 2) unfolded = true;
                else if (SingleRadicalUsesUnfolded(packed[0])) unfolded = true;
                else smallDepth();
            } else {
                unfolded = true;
            }
        } else {
            smallDepth();
        }

        bool hasDoubles = false;
        // Repeats are counted from each cell forward: 19 in the first three cells gives count 3
        // for the first and 2 for the second, so both 19:3 and 19:2 are required. Full searches on
        // Structure skip this, since their own conditions settle how often a code occurs.
        if (!F || unfolded) {
            for (int i = 0; i < 8; ++i) {
                const int c = in.selectedRadicals[size_t(i)];
                if (c == 0) continue;
                for (int j = i + 1; j < 9; ++j)
                    if (in.selectedRadicals[size_t(j)] == c) ++count[size_t(i)];
                if (count[size_t(i)] > 1) {
                    dbl[size_t(i)] = c;
                    hasDoubles = true;
                }
            }
        }

        QString radSet;
        // Exact: the radicals made of exactly the codes; otherwise the first
        // code and every radical that contains it.
        if (!unfolded) radArray = BuildRadArray(conn, packed, exact, d, !in.withNonStandard, radSet);

        SqlLines q;
        // The counts a radical selected more than once must reach in one decomposition.
        auto addDoubles = [&] {
            if (!hasDoubles) return;
            // Closes the group of code conditions and opens another, so this has to be called
            // while that group is still open; the table join added later closes the new one.
            q.add(QStringLiteral(") and ("));
            bool firstDouble = true;
            for (int i = 0; i < 9; ++i) {
                if (dbl[size_t(i)] == 0) continue;
                if (!firstDouble) q.add(QStringLiteral("and"));
                firstDouble = false;
                // The stars mark the ends of an entry, so 19:2 cannot match inside 119:2 or 19:21.
                q.add(QStringLiteral("(Unfolded.Doubles like '%*%1:%2*%')").arg(dbl[size_t(i)]).arg(count[size_t(i)]));
            }
        };
        q.add(unfolded ? QStringLiteral("Select Distinct Kanji.Nomer from Unfolded, Kanji where")
                       : QStringLiteral("Select Distinct Kanji.Nomer from Structure, Kanji where"));
        // With the key shown the first radical is searched through Bushu, and the Unfolded
        // conditions below leave its code out.
        if (in.keyShown) q.add(QStringLiteral("(Bushu like '%*%1*%') and").arg(in.selectedBushuNumber));
        if (exact) {
            if (n == 1) q.add(QStringLiteral("((R1=%1 and R2=0)").arg(packed[0]));
            else {
                const QString two = QString::number(packed[0]) + QLatin1Char(',') + QString::number(packed[1]);
                q.add(QStringLiteral("(((R1 in (%1)) and (R2 in (%1)) and (R3=0))").arg(two));
            }
            // A kanji also fits when it consists of one radical that is itself made of exactly the
            // selected codes.
            if (!radArray.empty())
                q.add(QStringLiteral("or ((R1 in (%1)) and (R2=0))").arg(joinReversed(radArray)));
        } else if (unfolded && in.unfoldedIndex && in.unfoldedIndex->loaded()) {
            std::vector<int> codes(packed.begin() + (in.keyShown ? 1 : 0), packed.end());
            if (codes.empty()) {
                q.add(QStringLiteral("(1=1"));
            } else {
                QStringList ids;
                for (qint64 id : in.unfoldedIndex->rowsWithAll(codes)) ids << QString::number(id);
                q.add(ids.isEmpty() ? QStringLiteral("(0") : QStringLiteral("(Unfolded.ID in (%1)").arg(ids.join(QLatin1Char(','))));
            }
            addDoubles();
        } else if (unfolded) {
            bool first = true;
            for (int i = in.keyShown ? 1 : 0; i < n; ++i) {
                if (!first) q.add(QStringLiteral(") and"));
                first = false;
                q.add(QStringLiteral("(R1=%1").arg(packed[size_t(i)]));
                for (int k = 2; k <= 12; ++k) q.add(QStringLiteral("or R%1=%2").arg(k).arg(packed[size_t(i)]));
            }
            // The key alone leaves no code condition: keep the parentheses whole.
            if (first) q.add(QStringLiteral("(1=1"));
            addDoubles();
        } else {
            // The set stands for the first code only. With more codes the result is too wide, and
            // the filters below remove kanji that lack the others.
            const QString set = joinReversed(radArray);
            q.add(QStringLiteral("((R1 in (%1))").arg(set));
            for (int k = 2; k <= 9; ++k) q.add(QStringLiteral("or (R%1 in (%2))").arg(k).arg(set));
        }
        q.add(unfolded ? QStringLiteral(") and Unfolded.KNomer=Kanji.Nomer") : QStringLiteral(") and Structure.KNomer=Kanji.Nomer"));
        // The row has to hold exactly n codes: for 3 that is R3>0 and R4=0. Nine cells at most
        // lead to R10, which Unfolded has.
        if (F && unfolded) q.add(QStringLiteral("and R%1>0 and R%2=0").arg(n).arg(n + 1));
        if (!F) {
            StrokeInput strokes = in.strokes;
            strokes.text = StrokesNumberAnalysis(strokes.text);
            q.add(QStringLiteral("and (") + SQL_NumberOfStrokesPart(strokes, QString()));
            if (in.readingBoxNonEmpty && !in.readingPatterns.isEmpty()) {
                if (in.readingPatterns.first() == QLatin1String("%*kokuji*%")) {
                    q.add(QStringLiteral("and Kanji.Onyomi like '-%'"));
                } else {
                    ReadingConditionInput r;
                    r.patterns = in.readingPatterns;
                    r.readingBoxNonEmpty = true;
                    r.onPressed = in.onPressed;
                    r.kunPressed = in.kunPressed;
                    r.plusNames = in.plusNames;
                    r.onColumn = QStringLiteral("Kanji.Onyomi");
                    r.kunColumn = QStringLiteral("Kanji.Kunyomi");
                    r.withGuard = true;
                    q.append(PutReadingIntoQuery(r));
                }
            }
            if (!in.meaning.isEmpty()) {
                const QString m = in.russianEdition ? QStringLiteral("Kanji.Russian") : QStringLiteral("Kanji.Meanings");
                const QString nick = in.russianEdition ? QStringLiteral("Kanji.RusNick") : QStringLiteral("Kanji.Nick");
                const SqlCondition a = BuildLikeCondition(in.meaning, m, QLatin1Char('\\'), true);
                const SqlCondition b = BuildLikeCondition(in.meaning, nick, QLatin1Char('*'), false);
                // The parameters are joined in the order in which the two conditions stand in the
                // text, so that each value meets its own placeholder.
                q.add(QStringLiteral("and ((") + a.sql + QStringLiteral(") or (") + b.sql + QStringLiteral("))"), a.params + b.params);
            }
        }
        // Kept without scope and tail, so that a second query can leave the scope out and still
        // get the tail conditions.
        const SqlLines aside = q;
        SqlLines tailLines;
        if (unfolded) tailLines.add(QStringLiteral("and Unfolded.DLevel>%1").arg(d));
        if (!in.withNonStandard)
            tailLines.add(unfolded ? QStringLiteral("and Unfolded.Altern=0") : QStringLiteral("and Structure.Altern=0"));
        // The pad's drawn cuts are its readings of the strokes, no parts a
        // learner looks for (国 holds no 氷): their rows stay out.
        else
            tailLines.add(QStringLiteral("and ") + (unfolded ? NotDrawnCutUnfoldedSql(conn, QStringLiteral("Unfolded"))
                                                             : NotDrawnCutRowSql(conn, QStringLiteral("Structure"))));
        if (!in.scopeClause.isEmpty()) q.add(QStringLiteral("and ") + in.scopeClause);
        q.append(tailLines);
        res.lastQuery = q;
        found = runNumbers(conn, q);
        // The second run happens only when the first found nothing and a scope other than the
        // default was set. searchOutsideScope in the result is then true even if this run finds
        // nothing either.
        if (found.empty() && in.searchOutsideScope && !in.scopeClause.isEmpty() &&
            in.scopeClause != QLatin1String("Utility>0")) {
            SqlLines again = aside;
            again.append(tailLines);
            res.lastQuery = again;
            found = runNumbers(conn, again);
            res.searchOutsideScope = true;
        }

        // Filters over the in-memory decompositions, which hold the pad's
        // drawn-cut rows too; they read further rows with non-standard
        // decompositions or without a usable Unfolded table.
        const bool filters = !found.empty() && (check || (!exact && !unfolded && n >= 2));
        DecompositionData withoutDrawn;
        const DecompositionData* rowsOf = &data;
        if (filters && (in.withNonStandard || !in.unfoldedProbeOK)) {
            const FurtherRows drawn = LoadDrawnCutRows(conn);
            if (!drawn.empty()) {
                withoutDrawn = WithoutFurtherRows(data, drawn);
                rowsOf = &withoutDrawn;
            }
        }
        DecompositionOptions opts;
        opts.includeNonStandard = in.withNonStandard;
        opts.unfoldedProbeOK = in.unfoldedProbeOK;
        if (!found.empty() && !exact && !unfolded && n >= 2 && !check) {
            for (int& k : found) {
                const auto rows = DecomposeForPartialSearch(*rowsOf, k, d, opts);
                // The codes may be spread over different decompositions of the kanji, but a
                // repeated code must reach its count within one of them. A failing kanji is set to
                // 0 and skipped when the result is copied, so the others keep their order.
                bool keep = std::all_of(packed.begin(), packed.end(), [&](int c) {
                    return std::any_of(rows.begin(), rows.end(), [&](const DecompositionRow& r) {
                        const auto e = r.elements();
                        return std::find(e.begin(), e.end(), c) != e.end();
                    });
                });
                if (keep && hasDoubles) {
                    for (int i = 0; i < 9 && keep; ++i) {
                        if (dbl[size_t(i)] == 0) continue;
                        keep = std::any_of(rows.begin(), rows.end(), [&](const DecompositionRow& r) {
                            const auto e = r.elements();
                            return std::count(e.begin(), e.end(), dbl[size_t(i)]) >= count[size_t(i)];
                        });
                    }
                }
                if (!keep) k = 0;
            }
        }
        if (!found.empty() && check) {
            for (int& k : found) {
                const auto rows = DecomposeForFullSearch(*rowsOf, k, d, opts);
                bool stays = false;
                for (const DecompositionRow& r : rows) {
                    // Elements are struck off a copy of the codes, so repeats count: for 19,19,61
                    // the row 19,61,19 uses all of them up and fits, while 19,61 leaves one 19. A
                    // further element turns lastMatched back to false, so 19,19,61,8 does not fit.
                    std::vector<int> free = packed;
                    bool lastMatched = false;
                    for (int e : r.elements()) {
                        auto it = std::find(free.begin(), free.end(), e);
                        if (it == free.end()) {
                            lastMatched = false;
                            break;
                        }
                        free.erase(it);
                        lastMatched = true;
                    }
                    if (free.empty()) {
                        stays = lastMatched;
                        break;
                    }
                }
                if (!stays) k = 0;
            }
        }
        for (int k : found)
            if (k != 0) res.kanji.push_back(k);
        // F ignores the reading, as its warning tells the user; the patterns
        // left by an earlier P search would strike out kanji unasked.
        if (!F) FilterSearchResults(res.kanji, in.readingPatterns, in.readingBoxNonEmpty);
    } catch (const std::exception&) {
        res.failed = true;
        res.kanji.clear();
        // Tr3 is given no language, so the global is switched to the caller's for this one message
        // and then put back.
        const int saved = InterfaceLanguage;
        InterfaceLanguage = in.interfaceLanguage;
        res.message = Tr3(QStringLiteral("Сбой в поиске иероглифов."), QStringLiteral("Kanji search failed."),
                          QStringLiteral("La ricerca ha fallito."));
        InterfaceLanguage = saved;
        // A rollback that fails as well must not replace the search failure already recorded.
        try {
            conn.rollback();
        } catch (...) {
        }
    }
    return res;
}

}  // namespace search
