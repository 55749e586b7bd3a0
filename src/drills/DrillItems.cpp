/*
 * Gathers the items a drill will ask about. Kana and group items are filtered in memory into
 * DrillItem lists. Kanji scopes go another way: RunKanjiScope completes the input from the
 * database, BuildKanjiScopeSql turns it into one query with its bound values, and the rows read
 * are filtered once more by the reading patterns the builder returned. The builder may refuse a
 * reading or stroke text, so its refused flag has to be looked at before its SQL is run.
 */
#include "drills/DrillItems.h"

#include "platform/db/Database.h"
#include "search/KanjiQuery.h"
#include "search/ReadingInput.h"
#include "toolkit/RadInfoString.h"
#include "toolkit/TextHelpers.h"

#include <algorithm>

namespace drills {

namespace {

// A nonzero ti decides alone and the kanji number is then ignored. With ti 0 only entries whose TI
// is 0 are compared, so an entry for a word cannot hide a kanji or kana.
bool isConfident(const std::vector<ConfidentItem>& confident, int kanji, int ti) {
    // Words by their number, kanji and kana by theirs; the word's texts only serve as options.
    return std::any_of(confident.begin(), confident.end(), [&](const ConfidentItem& c) { return ti != 0 ? c.TI == ti : c.TI == 0 && c.Kanji == kanji; });
}

}  // namespace

// With voiced kana and script 2 this gives 2 * 71 = 142 positions; without them, 92.
int KanaCount(bool withVoiced, int script) {
    const int n = withVoiced ? 71 : 46;
    return script == 2 ? 2 * n : n;
}

std::vector<DrillItem> KanaItems(bool withVoiced, int script, int kanaFilter, const KanaMarks& marks,
                                 const std::vector<ConfidentItem>& confident) {
    std::vector<DrillItem> out;
    const int total = KanaCount(withVoiced, script);
    for (int p = 1; p <= total; ++p) {
        // The marks may be shorter than the table; a position past their end counts as 0, which
        // passes filter 2 but not filter 1.
        const int m = p <= int(marks.size()) ? marks[size_t(p - 1)] : 0;
        if ((kanaFilter == 1 && m != 2) || (kanaFilter == 2 && m == 1)) continue;
        if (isConfident(confident, p, 0)) continue;
        DrillItem it;
        it.N = p;
        it.Kanji = 0;
        it.Difficult = m == 2;
        it.Easy = m == 1;
        out.push_back(it);
    }
    return out;
}

std::vector<DrillItem> GroupItems(const GroupSet& groups, const std::vector<int>& which, int filter,
                                  const UtilityOf& utility, const std::vector<ConfidentItem>& confident) {
    std::vector<DrillItem> out;
    for (int g : which) {
        // A group number that no longer fits the set is passed over without an error, so the
        // result may be shorter than the list asked for.
        if (!groups.valid(g)) continue;
        const TDG& grp = groups.DG[size_t(g)];
        for (int i = 0; i < grp.N(); ++i) {
            const DGItem& s = grp.Items[size_t(i)];
            // Without a utility callback u stays 0, and filters 6 to 8 then let every kanji
            // through.
            const int u = !s.isWord() && utility ? utility(int(s.Kanji)) : 0;
            bool skip = false;
            switch (filter) {
            case 1: skip = !s.Difficult; break;
            case 2: skip = !s.Easy; break;
            case 3: skip = s.Difficult; break;
            case 4: skip = s.Easy; break;
            case 5: skip = s.Difficult || s.Easy; break;
            case 6: skip = !s.isWord() && u > 6; break;
            case 7: skip = !s.isWord() && u > 10; break;
            case 8: skip = !s.isWord() && u > 17; break;
            default: break;
            }
            if (skip) continue;
            // Words are looked up by TI and kanji by number; the unused argument is 0 because
            // isConfident picks the comparison by ti.
            if (isConfident(confident, s.isWord() ? 0 : int(s.Kanji), s.isWord() ? s.TI : 0)) continue;
            DrillItem it;
            // The position counts skipped items too, so it still indexes the group's Items and not
            // the returned list.
            it.N = i;
            it.GN = g;
            it.Difficult = s.Difficult;
            it.Easy = s.Easy;
            if (s.isWord()) {
                // The negative number is what DrillItem::isWord() tests; the group's own value for
                // the word goes into Key instead.
                it.Kanji = -1;
                it.TI = s.TI;
                it.Key = s.Kanji;
                it.TW = s.TW;
                it.TT = s.TT;
                it.TH = s.TH;
                it.TM = s.TM;
            } else {
                it.Kanji = int(s.Kanji);
            }
            out.push_back(it);
        }
    }
    return out;
}

// The text comes back without a leading "and", which the caller adds. The comparisons are strict:
// "Utility<7" admits 6 and leaves out 7, in step with group filter 6.
QString KanjiFilterCondition(int filter, const QString& userScope) {
    switch (filter) {
    case 0: return QStringLiteral("Utility<60");
    case 1: return QStringLiteral("Utility<25");
    case 2: return QStringLiteral("Utility<7");
    case 3: return QStringLiteral("Utility<11");
    case 4: return QStringLiteral("Utility<14");
    case 5: return userScope;
    default: return QString();
    }
}

// Appends conditions in a fixed order: radicals, reading, strokes, meaning, utility filter, items
// left out. Bound values are collected in the same order as their question marks, so a condition
// and its values have to be added together.
KanjiScopeSql BuildKanjiScopeSql(const KanjiScopeInput& in) {
    KanjiScopeSql out;
    search::SqlLines& sql = out.sql;
    std::vector<int> radicals;
    for (int r : in.selectedRadicals)
        if (r > 0) radicals.push_back(r);
    if (in.specified && !radicals.empty()) {
        // Counts of a radical selected more than once: the Doubles column names them.
        std::vector<std::pair<int, int>> doubles;
        // The last cell needs no turn of its own, as nothing follows it to compare with. For cells
        // 30, 30, 30 the first turn counts 3; the second would count 2, but the code is already
        // listed and the larger count stays.
        for (int j = 0; j < 8; ++j) {
            const int code = in.selectedRadicals[size_t(j)];
            if (code <= 0) continue;
            int c = 1;
            for (int k = j + 1; k < 9; ++k)
                if (in.selectedRadicals[size_t(k)] == code) ++c;
            if (c > 1 && std::none_of(doubles.begin(), doubles.end(), [code](auto p) { return p.first == code; }))
                doubles.emplace_back(code, c);
        }
        // One kanji may match through several Unfolded rows; Distinct returns it once.
        sql.add(QStringLiteral("Select Distinct Kanji.Nomer from Unfolded, Kanji where"));
        size_t start = 0;
        if (in.keyShown && in.keyNumber > 0) {
            sql.add(QStringLiteral("(Bushu like ?) and"), {QStringLiteral("%*%1*%").arg(in.keyNumber)});
            // The first radical is already covered by the key condition, so the column search
            // starts at the second.
            start = 1;
        }
        sql.add(QStringLiteral("("));
        // Each radical may stand in any of the columns R1 to R12, and all radicals must be found
        // in the same row.
        for (size_t i = start; i < radicals.size(); ++i) {
            QString line = QStringLiteral("(R1=%1").arg(radicals[i]);
            for (int n = 2; n <= 12; ++n) line += QStringLiteral(" or R%1=%2").arg(n).arg(radicals[i]);
            line += QLatin1Char(')');
            if (i + 1 < radicals.size()) line += QStringLiteral(" and");
            sql.add(line);
        }
        // When the key was the sole radical the loop adds nothing, and this keeps the parenthesis
        // from being empty.
        if (start >= radicals.size()) sql.add(QStringLiteral("1=1"));
        for (size_t i = 0; i < doubles.size(); ++i)
            sql.add(QStringLiteral("and (Unfolded.Doubles like ?)"),
                    {QStringLiteral("%*%1:%2*%").arg(doubles[i].first).arg(doubles[i].second)});
        sql.add(QStringLiteral(") and Unfolded.KNomer=Kanji.Nomer"));
        sql.add(QStringLiteral("and Unfolded.DLevel>%1").arg(in.depth));
        if (in.withoutNonStandard) sql.add(QStringLiteral("and Unfolded.Altern=0"));
        else if (!in.notPadRows.isEmpty()) sql.add(QStringLiteral("and ") + in.notPadRows);
    } else {
        // The condition holds the place of a first one, so that everything added below can begin
        // with "and".
        sql.add(QStringLiteral("Select Distinct Nomer from Kanji where Nomer>0"));
    }
    if (in.specified) {
        if (!in.reading.isEmpty()) {
            search::ReadingCheckContext ctx;
            ctx.interfaceLanguage = in.interfaceLanguage;
            ctx.russianEdition = in.russianEdition;
            ctx.onPressed = in.onPressed;
            ctx.kunPressed = in.kunPressed;
            const search::ReadingCheck check = search::ReadingPreAnalysis(in.reading, ctx);
            // On refusal the SQL is left half built; only refused and message count then.
            if (check.ReadingErrorState > 0) {
                out.refused = true;
                out.message = check.ReadingErrorText;
                return out;
            }
            const search::ReadingPatterns patterns = search::ReadingAnalysis(in.reading, search::SourceRadicalTable, check);
            search::ReadingConditionInput r;
            r.patterns = patterns.patterns;
            r.readingBoxNonEmpty = true;
            // The On and kun switches are taken from the check's result, not from the input, so
            // whatever the pre-analysis settled is what gets searched.
            r.onPressed = check.onPressed;
            r.kunPressed = check.kunPressed;
            sql.append(search::PutReadingIntoQuery(r));
            out.readingPatterns = patterns.patterns;
        }
        search::StrokeInput strokes = in.strokes;
        strokes.text = search::StrokesNumberAnalysis(strokes.text);
        if (!strokes.text.isEmpty()) {
            // A stroke text that cannot be parsed surfaces as an exception here and is turned into
            // the same kind of refusal as a bad reading.
            try {
                sql.add(search::SQL_NumberOfStrokesPart(strokes, QStringLiteral("and (")));
            } catch (const search::StrokeTextError&) {
                out.refused = true;
                out.message = in.interfaceLanguage == 2 ? QStringLiteral("Неверно задано число штрихов")
                                                        : QStringLiteral("Incorrect number of strokes");
                return out;
            }
        }
        const QString meaning = LowerCaseCyr(in.meaning.trimmed());
        if (!meaning.isEmpty())
            sql.append(search::PutMeaningIntoQuery(meaning, search::MeaningHasStress(meaning), in.russianEdition));
    }
    const QString filter = KanjiFilterCondition(in.filter, in.userScope);
    if (!filter.isEmpty()) sql.add(QStringLiteral("and ") + filter);
    if (!in.confident.empty()) {
        QStringList marks;
        QVariantList values;
        // One question mark goes in per kanji, so three of them give "in (?,?,?)" with three
        // values.
        for (int k : in.confident) {
            marks << QStringLiteral("?");
            values << k;
        }
        sql.add(QStringLiteral("and (not Kanji.Nomer in (") + marks.join(QLatin1Char(',')) + QStringLiteral("))"), values);
    }
    return out;
}

// ok is cleared first and set only at the very end, so each early return reports failure. An empty
// list with ok true means that the scope really holds no kanji.
std::vector<int> RunKanjiScope(db::Connection& conn, const KanjiScopeInput& input, bool* ok, QString* message) {
    if (ok) *ok = false;
    KanjiScopeInput in = input;
    // Unfolded rows that only the pad's drawn cuts add (国 as 囗, the code
    // read as 氷) are no decompositions of the dictionary: the radical search
    // skips them, so the drill does too, or it would drill kanji the same
    // search fields never find.
    if (in.specified && !in.withoutNonStandard) in.notPadRows = NotDrawnCutUnfoldedSql(conn, QStringLiteral("Unfolded"));
    const KanjiScopeSql q = BuildKanjiScopeSql(in);
    if (q.refused) {
        if (message) *message = q.message;
        return {};
    }
    std::vector<int> out;
    try {
        db::Statement st(conn, q.sql.text());
        // Statement parameters count from 1, the list from 0.
        for (int i = 0; i < q.sql.params.size(); ++i) st.bind(i + 1, q.sql.params[i]);
        while (st.step()) out.push_back(st.columnInt(0));
    } catch (const std::exception& e) {
        // Rows read before the failure are thrown away, so a caller never drills part of a scope.
        if (message) *message = QString::fromUtf8(e.what());
        return {};
    }
    // The reading post-filter belongs to the search fields; a run over all kanji skips it even if
    // a reading was passed in.
    if (input.specified) search::FilterSearchResults(out, q.readingPatterns, !input.reading.isEmpty());
    if (ok) *ok = true;
    return out;
}

}  // namespace drills
