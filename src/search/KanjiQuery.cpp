/*
 * Turns the typed strokes, reading and meaning into one SQL query, runs it, and then drops kanji
 * whose readings fit only across a boundary between two readings. Input checks come first and can
 * end the search before the database is touched. The patterns made from the reading serve twice,
 * in the SQL condition and in the later filter, so both must keep the same pattern form. The
 * filter splits the On and Kun strings into single readings and tests each against the patterns
 * with a small wildcard matcher.
 */
#include "search/KanjiQuery.h"

#include "data/DataModule.h"

#include "data/KanjiArrays.h"
#include "platform/db/Database.h"
#include "toolkit/TextHelpers.h"

namespace search {

namespace {

std::vector<int> runPass(db::Connection& conn, const SqlLines& sql)
{
    // The query text and its parameters must stay in step: params[0] goes to the first
    // placeholder, as SQLite counts placeholders from 1.
    db::Statement st(conn, sql.text());
    for (int i = 0; i < sql.params.size(); ++i)
        st.bind(i + 1, sql.params[i]);
    std::vector<int> out;
    while (st.step())
        out.push_back(st.columnInt(0));
    return out;
}

bool allDigits(const QString& s)
{
    // An empty Meaning box must not count as an entry number, so empty text gives false.
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (!IsDigitChar(c))
            return false;
    return true;
}

// With a reason (what the database said), the sentence says what failed.
QString failureText(int lang)
{
    // The Russian text of this search is written with a Latin "e" in "поискe".
    return lang == 2   ? QStringLiteral("Сбой в поискe иероглифов.")
           : lang == 3 ? QStringLiteral("La ricerca ha fallito.")
                       : QStringLiteral("Kanji search failed.");
}

// The loop leaves out the first and last characters, so the "%" signs that frame a pattern don't
// count. "%*ka%ri*%" gives true, because its inner "%" stands between "a" and "r"; "%*ka%*%" gives
// false, because a "*" follows.
bool wildcardInsideWord(const QString& p)
{
    auto wordChar = [](QChar c) { return c == QLatin1Char(':') || (c >= QLatin1Char('a') && c <= QLatin1Char('z')); };
    for (qsizetype i = 1; i + 1 < p.size(); ++i)
        if (p[i] == QLatin1Char('%') && wordChar(p[i - 1]) && wordChar(p[i + 1]))
            return true;
    return false;
}

// "%" matches any run; everything else itself; anchored at both ends.
bool globMatch(QStringView s, QStringView pat)
{
    // starP is the last "%" seen and starS the place in the text where its run currently ends. On
    // a mismatch the run grows by one character and matching resumes after the "%". With "ka%ri"
    // on "karari", the first "r" fits but the next "a" is not "i", so the run grows until the
    // final "ri" fits.
    qsizetype si = 0, pi = 0, starP = -1, starS = 0;
    while (si < s.size()) {
        if (pi < pat.size() && pat[pi] == QLatin1Char('%')) {
            starP = pi++;
            starS = si;
        } else if (pi < pat.size() && pat[pi] == s[si]) {
            ++pi;
            ++si;
        } else if (starP >= 0) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    // The text is used up here, so what remains of the pattern may only be "%" signs, each
    // matching an empty run.
    while (pi < pat.size() && pat[pi] == QLatin1Char('%'))
        ++pi;
    return pi == pat.size();
}

}  // namespace

SqlLines NonRadicalSearchSql(const NonRadicalSearchInput& in, const ReadingPatterns& patterns,
                             const QString& lowerMeaning, bool withStress, bool withScope, bool withGuards)
{
    SqlLines sql;
    sql.add(QStringLiteral("Select Distinct Nomer from Kanji where ("));
    // A joint search sets no stroke condition. "Nomer>0)" fills the place and closes the bracket
    // opened above; otherwise the stroke part has to close it, since every later condition is
    // optional.
    if (in.isJoint) {
        sql.add(QStringLiteral("Nomer>0)"));
    } else {
        StrokeInput strokes = in.strokes;
        strokes.text = StrokesNumberAnalysis(strokes.text);
        sql.add(SQL_NumberOfStrokesPart(strokes, QString()));
    }
    if (!in.reading.isEmpty()) {
        ReadingConditionInput r;
        r.patterns = patterns.patterns;
        r.readingBoxNonEmpty = !in.isJoint;
        r.onPressed = in.onPressed;
        r.kunPressed = in.kunPressed;
        r.plusNames = in.plusNames;
        r.isJoint = in.isJoint;
        r.withGuard = withGuards;
        sql.append(PutReadingIntoQuery(r));
    }
    if (!lowerMeaning.isEmpty())
        sql.append(PutMeaningIntoQuery(lowerMeaning, withStress, in.russianEdition, withGuards));
    // The scope is joined as text, not bound as a parameter, and comes last so that leaving it out
    // changes nothing before it.
    if (withScope && !in.scopeClause.isEmpty())
        sql.add(QStringLiteral("and ") + in.scopeClause);
    return sql;
}

NonRadicalSearchResult NonRadicalSearch(db::Connection& conn, const NonRadicalSearchInput& in)
{
    using Outcome = NonRadicalSearchResult::Outcome;
    NonRadicalSearchResult res;
    const QString meaning = LowerCaseCyr(in.meaning);
    const bool findNomer = allDigits(meaning);
    const bool stressed = MeaningHasStress(meaning);

    // The checks the boxes run while typing, repeated here so that a caller
    // cannot search with an unchecked text.
    if (!in.reading.isEmpty()) {
        ReadingCheckContext ctx;
        ctx.source = in.source;
        ctx.interfaceLanguage = in.interfaceLanguage;
        ctx.russianEdition = in.russianEdition;
        ctx.onPressed = in.onPressed;
        ctx.kunPressed = in.kunPressed;
        ctx.kunEnabled = false;  // the user's buttons stand as they are
        res.readingCheck = ReadingPreAnalysis(in.reading, ctx);
        if (res.readingCheck.ReadingHoldsKanji && res.readingCheck.ReadingErrorState == 0) {
            // Kanji in the Reading box go to the paste search, not here.
            res.outcome = Outcome::InputError;
            return res;
        }
        // A joint search goes on despite a failed reading check; it stops further down only if the
        // analysis yields no patterns.
        if (res.readingCheck.ReadingErrorState > 0 && !in.isJoint) {
            res.outcome = Outcome::InputError;
            res.message = res.readingCheck.ReadingErrorText;
            return res;
        }
        res.patterns = ReadingAnalysis(in.reading, in.source, res.readingCheck);
    }

    // A reading that failed its check stops the search before an entry
    // number in the Meaning box is looked up.
    res.findNomer = findNomer;
    // In a joint search digits are not looked up as an entry; they go on as ordinary meaning text,
    // though findNomer still reports them.
    if (res.findNomer && !in.isJoint) {
        // Up to five digits can name an entry; longer numbers are out of range.
        const int n = meaning.size() <= 5 ? meaning.toInt() : 0;
        // Zero stands both for a typed 0 and for text longer than five digits. "00012" gives entry
        // 12, while "13109" lies just past the end.
        if (n <= 0 || n > MaxKanjiNumber) {
            res.outcome = Outcome::BadEntryNumber;
            res.message = in.interfaceLanguage == 2   ? QStringLiteral("Нет статьи с таким номером!")
                          : in.interfaceLanguage == 3 ? QStringLiteral("Nessuna voce con questo numero!")
                                                      : QStringLiteral("No entry with this number!");
        } else {
            res.outcome = Outcome::EntryNumber;
            res.kanji = {n};
        }
        return res;
    }
    if (!meaning.isEmpty() && !in.isJoint) {
        const MeaningCheck mc = MeaningPreAnalysis(in.meaning, in.interfaceLanguage);
        if (mc.state > 0) {
            res.outcome = Outcome::InputError;
            res.message = mc.text;
            return res;
        }
    }
    if (!in.reading.isEmpty() && res.patterns.patterns.isEmpty()) {
        // A joint reading that failed its check gives no condition to search.
        res.outcome = Outcome::InputError;
        res.message = res.readingCheck.ReadingErrorText;
        return res;
    }

    try {
        for (int pass = 1; pass <= 2; ++pass) {
            // The second pass drops the stress condition and runs only if the meaning has a stress
            // mark and nothing is left after the reading filter, so an exact stress match wins
            // over a loose one.
            if (pass == 2 && !(res.kanji.empty() && stressed))
                break;
            const bool withStress = pass == 1;
            res.lastQuery = NonRadicalSearchSql(in, res.patterns, meaning, withStress, true, in.withGuards);
            res.kanji = runPass(conn, res.lastQuery);
            // Reset in each pass, so the flag describes the last query that ran, as lastQuery
            // does.
            res.searchOutsideScope = false;
            // The wider try depends on the rows straight from SQL, before the reading filter. It
            // keeps the stress setting of the current pass, so stressed matches outside the scope
            // come before unstressed ones inside it.
            if (res.kanji.empty() && in.searchOutsideScope && !in.scopeClause.isEmpty() &&
                in.scopeClause != QLatin1String("Utility>0")) {
                res.lastQuery = NonRadicalSearchSql(in, res.patterns, meaning, withStress, false, in.withGuards);
                res.kanji = runPass(conn, res.lastQuery);
                res.searchOutsideScope = true;
            }
            FilterSearchResults(res.kanji, res.patterns.patterns, !in.reading.isEmpty());
        }
    } catch (const std::exception&) {
        // A failed query may leave a transaction open, and any open on this connection is rolled
        // back, even one the caller began. Rows from an earlier query are cleared too, so a
        // failure never returns a partial list.
        if (conn.connected() && conn.inTransaction())
            conn.rollback();
        res.kanji.clear();
        res.outcome = Outcome::Failed;
        res.message = failureText(in.interfaceLanguage);
    }
    return res;
}

// On readings are cut at each "*", after skipping the separators: "*ka*-*ki*" gives "ka" and "ki".
// Kun readings need more care, as the text between them can hold other things. The limit of 50
// covers both lists together.
QStringList SingleReadings(const QString& onyomi, const QString& kunyomi)
{
    QStringList out;
    const QString skip = QStringLiteral("()*,-;");
    qsizetype i = 0;
    while (i < onyomi.size() && skip.contains(onyomi[i]))
        ++i;
    while (i < onyomi.size() && out.size() < 50) {
        const qsizetype end = onyomi.indexOf(QLatin1Char('*'), i);
        out << onyomi.mid(i, end < 0 ? -1 : end - i);
        if (end < 0)
            break;
        i = end;
        while (i < onyomi.size() && skip.contains(onyomi[i]))
            ++i;
    }
    // Lower case is needed because the test below accepts only a to z as the start of a reading.
    const QString kun = LowerCaseCyr(kunyomi);
    for (qsizetype k = 1; k < kun.size() && out.size() < 50; ++k) {
        const QChar c = kun[k];
        if (c == QLatin1Char('|'))
            break;
        if (c != QLatin1Char('*') || k + 1 >= kun.size())
            continue;
        const QChar n = kun[k + 1];
        // Only a "*" directly before a letter other than "v" opens a reading. In "(*miru*,
        // *mieru*|x" the "*" before the comma is passed over, and the result is "miru" and
        // "mieru".
        if (!(n >= QLatin1Char('a') && n <= QLatin1Char('z')) || n == QLatin1Char('v'))
            continue;
        const qsizetype end = kun.indexOf(QLatin1Char('*'), k + 1);
        QString r = kun.mid(k + 1, end < 0 ? -1 : end - k - 1);
        // A "|" ends the Kun readings, even inside a piece: "mi|x" is kept as "mi" and the scan
        // stops.
        const qsizetype bar = r.indexOf(QLatin1Char('|'));
        if (bar >= 0)
            r.truncate(bar);
        out << r;
        if (end < 0 || bar >= 0)
            break;
        // The loop's own step then lands on the closing "*", which may also open the next reading,
        // as in "miru*mieru".
        k = end - 1;
    }
    return out;
}

bool ReadingMatchesPattern(const QString& reading, const QString& pattern)
{
    QString core = pattern;
    // Strips the frame that lets SQL find a reading anywhere in the column: "%*ka%ri*%" becomes
    // "ka%ri", to be held against one whole reading.
    if (core.size() >= 3) {
        if (core.startsWith(QLatin1String("%*")))
            core.remove(0, 2);
        if (core.endsWith(QLatin1String("*%")))
            core.chop(2);
    }
    core.remove(QLatin1Char('*'));
    // The pattern carries apostrophes doubled, while the readings compared here have single ones.
    core.replace(QLatin1String("''"), QLatin1String("'"));

    // A wildcard must not swallow the t of "ts" or the c or s of "ch", "sh".
    for (qsizetype i = 0; i + 2 < core.size(); ++i) {
        if (core[i] != QLatin1Char('%'))
            continue;
        const QChar h = core[i + 1], c = core[i + 2];
        bool ok = false;
        // Looks for the two letters after the "%" in the reading, at a place where they don't
        // begin inside "ts", "ch" or "sh". For "ka%su", "kasu" passes, but "katsu" is refused
        // because its "su" follows a "t"; the plain wildcard match would have accepted it.
        for (qsizetype j = 0; j + 1 < reading.size() && !ok; ++j) {
            if (reading[j] != h || reading[j + 1] != c)
                continue;
            const QChar before = j > 0 ? reading[j - 1] : QChar();
            if (h == QLatin1Char('s'))
                ok = before != QLatin1Char('t');
            else if (h == QLatin1Char('h'))
                ok = j == 0 || (before != QLatin1Char('c') && before != QLatin1Char('s'));
            else
                ok = true;
        }
        if ((h == QLatin1Char('s') || h == QLatin1Char('h')) && !ok)
            return false;
    }
    // Anchored at both ends, as the SQL pattern is: a match that skipped
    // unmatched letters ("akari" for "ka*ri") would keep the very kanji whose
    // readings match only across a boundary, which this filter exists to drop.
    return globMatch(reading, core);
}

void FilterSearchResults(std::vector<int>& kanji, const QStringList& patterns, bool readingBoxNonEmpty)
{
    // Only the first pattern decides whether filtering is needed, but once it is, a match with any
    // of them keeps the kanji.
    if (!readingBoxNonEmpty || patterns.isEmpty() || !wildcardInsideWord(patterns[0]))
        return;
    std::vector<int> kept;
    kept.reserve(kanji.size());
    for (const int k : kanji) {
        // A zero ends the list, and whatever follows it is dropped.
        if (k == 0)
            break;
        QStringList readings;
        // A number outside KanjiArray gets no readings, so it can't match and is removed.
        if (k > 0 && k < int(KanjiArray.size()))
            readings = SingleReadings(KanjiArray[size_t(k)].Onyomi, KanjiArray[size_t(k)].Kunyomi);
        bool match = false;
        for (const QString& p : patterns) {
            // An empty pattern ends the pattern list in the same way.
            if (p.isEmpty())
                break;
            for (const QString& r : readings)
                if (ReadingMatchesPattern(r, p)) {
                    match = true;
                    break;
                }
            if (match)
                break;
        }
        if (match)
            kept.push_back(k);
    }
    kanji.swap(kept);
}

}  // namespace search
