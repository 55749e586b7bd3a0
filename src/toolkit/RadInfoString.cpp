/*
 * Builds the info string of an element: a glyph number of fixed width, a pair of names around a
 * backslash, then the stored Info text or one worked out from the tables. byCode reads the
 * Elements row and decides between the two; generated goes from the element to those built on it,
 * on to the kanji that name them, and from there to shared readings and examples. KanjiArray must
 * be filled first. The indexes and split readings are kept for the life of the object, so later
 * changes to the tables do not reach it.
 */
#include "toolkit/RadInfoString.h"

#include "data/KanjiArrays.h"
#include "platform/db/Database.h"
#include "data/CodeBook.h"
#include "data/ProgramState.h"
#include "toolkit/TextHelpers.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// Backslashes are separators of the info code: keep them for the call.
class KeepBackslashesGuard {
public:
    // The destructor runs on every way out, early returns included. It sets the flag to false
    // instead of restoring an earlier value, so one guard must not live inside the scope of
    // another.
    KeepBackslashesGuard() { KeepBackslashes = true; }
    ~KeepBackslashesGuard() { KeepBackslashes = false; }
};

int UtilityGrade(int kanji)
{
    // Number 0 and numbers past the array give grade 0, and so does an empty or non-numeric
    // Utility. A caller that looks for the lowest grade has to rule these out itself.
    if (kanji < 1 || kanji >= int(KanjiArray.size()))
        return 0;
    return KanjiArray[kanji].Utility.toInt();
}

}  // namespace

QString InfoStringName(const QString& meaning)
{
    // A name without digits goes back untouched; only the path below also tidies its blanks.
    if (!std::any_of(meaning.begin(), meaning.end(), [](QChar c) { return c.isDigit(); }))
        return meaning;
    static const QHash<int, std::pair<const char*, const char*>> words{
        {1, {"one", "first"}},      {2, {"two", "second"}},      {3, {"three", "third"}},
        {4, {"four", "fourth"}},    {5, {"five", "fifth"}},      {6, {"six", "sixth"}},
        {7, {"seven", "seventh"}},  {8, {"eight", "eighth"}},    {9, {"nine", "ninth"}},
        {10, {"ten", "tenth"}},     {11, {"eleven", "eleventh"}}, {12, {"twelve", "twelfth"}},
        {100, {"hundred", "hundredth"}}};
    static const QRegularExpression number(QStringLiteral("\\d+(st|nd|rd|th)?\\b"));
    QString out;
    qsizetype from = 0;
    for (auto it = number.globalMatch(meaning); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += meaning.mid(from, m.capturedStart() - from);
        // The ending is cut off before the lookup: "2nd" looks up 2 and takes "second", while a
        // bare "2" takes "two". A number without an entry adds nothing, so "21st" disappears
        // whole.
        const auto w = words.constFind(m.captured(0).left(m.capturedLength(0) - m.capturedLength(1)).toInt());
        if (w != words.constEnd())
            out += QLatin1String(m.capturedLength(1) > 0 ? w->second : w->first);
        from = m.capturedEnd();
    }
    out += meaning.mid(from);
    // Catches digits the pattern passed over because a letter follows them directly, as in "4x",
    // which leaves "x".
    out.remove(QRegularExpression(QStringLiteral("\\d")));
    return out.simplified();
}

QString NotDrawnCutRowSql(db::Connection& conn, const QString& alias)
{
    const QString table = QLatin1String(DrawnCutStructureTable);
    // Without the table no row can be a drawn cut, and "1" keeps the caller's where clause valid
    // and true.
    if (!conn.tableExists(table))
        return QStringLiteral("1");
    QString same = QStringLiteral("d.KNomer=%1.KNomer").arg(alias);
    // The first arg fills both places of %1 and the second the alias: i = 3 with alias "s" gives "
    // and d.R3=s.R3". The alias must not be "d", the name used inside the subquery, or the row
    // would be compared with itself.
    for (int i = 1; i <= 9; ++i)
        same += QStringLiteral(" and d.R%1=%2.R%1").arg(i).arg(alias);
    // Only further rows are the pad's: a main row given the form the pad
    // builds may come to hold the same codes as one of them.
    return QStringLiteral("(%1.Altern=0 or not exists (Select 1 from %2 d where %3))").arg(alias, table, same);
}

QString NotDrawnCutUnfoldedSql(db::Connection& conn, const QString& alias)
{
    const QString table = QLatin1String(DrawnCutUnfoldedTable);
    if (!conn.tableExists(table))
        return QStringLiteral("1");
    return QStringLiteral("not exists (Select 1 from %1 d where d.ID=%2.ID)").arg(table, alias);
}

QString PaddedGlyphNumber(int number)
{
    // Pads but does not cut: 37 becomes "0037" and 12345 keeps its five digits.
    return QString::number(number).rightJustified(4, QLatin1Char('0'));
}

QString InfoGlyphField(int number)
{
    // The clamp keeps out a minus sign and a sixth digit, because glyphField reads a fixed count
    // of plain digits from the front.
    return QString::number(std::clamp(number, 0, 99999)).rightJustified(InfoGlyphDigits, QLatin1Char('0'));
}

namespace {
// The glyph field's number, -1 when the string does not start with one.
int glyphField(const QString& info)
{
    if (info.size() < InfoGlyphDigits)
        return -1;
    int n = 0;
    for (int i = 0; i < InfoGlyphDigits; ++i) {
        const QChar c = info[i];
        // Compared with "0" and "9" directly, since isDigit would also accept digits of other
        // scripts and spoil the sum below.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}
}  // namespace

// A string without the field and one with number 0 both give 0 here; RadInfoBody can tell them
// apart as long as text follows the field.
int RadInfoGlyphNumber(const QString& info) { return std::max(0, glyphField(info)); }

QString RadInfoBody(const QString& info)
{
    return glyphField(info) >= 0 ? info.mid(InfoGlyphDigits) : QString();
}

struct TRadInfoStrings::Impl {
    explicit Impl(db::Connection& c) : conn(c)
    {
        const QStringList cols = conn.columnNames(QStringLiteral("Elements"));
        // A table without this column gets an empty literal in its place, so the query keeps seven
        // columns and byCode can read them by fixed position.
        eng = cols.contains(QStringLiteral("eng"), Qt::CaseInsensitive) ? QStringLiteral("Eng") : QStringLiteral("''");
        rus = cols.contains(QStringLiteral("rus"), Qt::CaseInsensitive) ? QStringLiteral("Rus") : QStringLiteral("''");
        // Prepared once and bound anew for each code. If several rows share a Radical, the one
        // with the lowest ID is used.
        row = std::make_unique<db::Statement>(
            conn, QStringLiteral("Select Glyph,KNomer,Str,%1,%2,Jap,Info from Elements where Radical=? "
                                 "order by ID limit 1")
                      .arg(eng, rus));
    }
    // Which elements contain a code directly, and which kanji name a code in
    // their Structure rows: read once, on the first generated string, so
    // that a table of generated strings costs two table reads in all.
    void index()
    {
        if (indexed)
            return;
        indexed = true;
        {
            db::Statement st(conn, QStringLiteral("Select Radical,R1,R2,R3,R4,R5,R6,R7,R8 from Elements"));
            while (st.step()) {
                const int whole = st.columnInt(0);
                if (whole <= 0)
                    continue;
                // The relation is turned round: element 50 with parts 7 and 9 is entered under 7
                // and under 9. A part named twice enters its element twice, which the sets in
                // generated even out.
                for (int i = 1; i <= 8; ++i)
                    if (const int part = st.columnInt(i); part > 0)
                        containers[part] << whole;
            }
        }
        // The pad's drawn cuts are its readings, not parts a learner is shown.
        db::Statement st(conn, QStringLiteral("Select KNomer,R1,R2,R3,R4,R5,R6,R7,R8,R9 from Structure s where %1")
                                   .arg(NotDrawnCutRowSql(conn, QStringLiteral("s"))));
        while (st.step()) {
            const int k = st.columnInt(0);
            for (int i = 1; i <= 9; ++i)
                if (const int part = st.columnInt(i); part > 0)
                    kanjiOf[part] << k;
        }
    }
    // The On readings of a kanji: runs up to ",", ";" or "*", without "-";
    // split once per kanji for the whole table.
    const QStringList& readingsOf(int K)
    {
        // K must be a valid index of KanjiArray, which the caller tests. The reference returned
        // points into the hash and should not be kept past the next call, which may insert.
        auto it = onReadings.find(K);
        if (it != onReadings.end())
            return *it;
        QStringList list;
        QString cur;
        auto flush = [&]() {
            const QString r = cur.trimmed();
            cur.clear();
            if (!r.isEmpty())
                list << r;
        };
        // "KOU,*GYO-U*" gives "KOU" and "GYOU"; the empty run between "," and "*" is dropped by
        // flush.
        for (QChar c : KanjiArray[K].Onyomi) {
            if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('*'))
                flush();
            else if (c != QLatin1Char('-'))
                cur += c;
        }
        // The last reading has no separator behind it and would be lost without this call.
        flush();
        return *onReadings.insert(K, list);
    }
    // Held by reference, so the connection must outlive this object and the statement prepared on
    // it.
    db::Connection& conn;
    QString eng, rus;
    std::unique_ptr<db::Statement> row;
    QHash<int, QStringList> onReadings;
    bool indexed = false;
    QHash<int, QVector<int>> containers;
    QHash<int, QVector<int>> kanjiOf;
};

TRadInfoStrings::TRadInfoStrings(db::Connection& conn) : d(std::make_unique<Impl>(conn)) {}
// Defined here because destroying d needs the complete Impl, which only this source has.
TRadInfoStrings::~TRadInfoStrings() = default;

QString TRadInfoStrings::RadInfoStringByCode(int code, int& StrN)
{
    return byCode(code, StrN, nullptr);
}

QString TRadInfoStrings::StoredRadInfoString(int code, int& StrN, bool& generated)
{
    // With an empty result the flag tells two cases apart: true for a row without Info, false for
    // a code without a row.
    generated = false;
    return byCode(code, StrN, &generated);
}

QString TRadInfoStrings::byCode(int code, int& StrN, bool* generatedLeft)
{
    KeepBackslashesGuard keep;
    db::Statement& st = *d->row;
    // Needed before bind because the return on a missing row leaves the statement as step left it.
    st.reset();
    st.bind(1, code);
    if (!st.step())
        return {};
    const int glyph = st.columnInt(0);
    const int kNomer = st.columnInt(1);
    const QString str = st.columnText(2);
    const QString eng = st.columnText(3);
    const QString rus = st.columnText(4);
    const QString jap = st.columnText(5);
    const QString info = st.columnText(6);
    st.reset();
    int G = glyph;
    // Glyph 8120 with KNomer 356 goes on as kanji 356; with KNomer 0 it stays 8120.
    if (G > 7999 && kNomer > 0)
        G = kNomer;
    if (info.isEmpty() && generatedLeft) {
        *generatedLeft = true;
        return {};
    }
    if (info.isEmpty()) {
        // A generated string stands for the kanji: its number leads, unless
        // it falls among the picture numbers (8000-9999) and would name another picture.
        const int shown = G >= 8000 && G <= 9999 ? glyph : G;
        // Glyph 10500 with KNomer 8500 has G = 8500, a picture number, so 10500 leads the string
        // while generated still works with 8500.
        return InfoGlyphField(shown) + generated(code, G, false, RussianEdition, StrN);
    }

    QString s = InfoGlyphField(glyph);
    const QString a = RussianEdition ? QStringLiteral("x") : eng;
    const QString b = RussianEdition ? rus : QStringLiteral("г");
    // One side is a fixed letter, so the pair is left out only if the edition's own name is empty:
    // "fire" gives "fire\г", and a Russian name follows "x\".
    if (!a.isEmpty() && !b.isEmpty())
        s += a + QLatin1Char('\\') + b;
    if (!jap.isEmpty())
        s += QLatin1Char('@') + jap;
    s += ConvertDoubledQuotes(info, false);
    // StrN works both ways: -11 on entry asks for a string without the "S" part and stays as it
    // is, any other value is replaced by the stored count.
    if (StrN != -11) {
        s += QLatin1Char('S') + str;
        StrN = str.toInt();
    }
    return s;
}

// Glyph, kanji number and language come from the caller, not from the Elements row or
// RussianEdition. Only here can notKanji be true: glyph 8120 with kNomer 0 is counted as a plain
// element.
QString TRadInfoStrings::GeneratedForEditor(int code, int glyph, int kNomer, bool russian, int& StrN)
{
    KeepBackslashesGuard keep;
    bool notKanji = false;
    int G = glyph;
    if (G > 7999) {
        if (kNomer == 0)
            notKanji = true;
        else
            G = kNomer;
    }
    return PaddedGlyphNumber(G) + generated(code, G, notKanji, russian, StrN);
}

QString TRadInfoStrings::generated(int code, int G, bool notKanji, bool russian, int& StrN)
{
    // Outside this range StrN keeps the value the caller put in.
    const bool known = G >= 1 && G <= 6355 && G < int(KanjiArray.size());
    if (known)
        StrN = KanjiArray[G].Str.toInt();
    QString s;
    const QString M =
        InfoStringName((G >= 1 && G < int(KanjiArray.size())) ? KanjiArray[G].Nick : QString());
    if (!M.isEmpty())
        s += russian ? QStringLiteral("x\\") + ConvertDoubledQuotes(M, false) : M + QStringLiteral("\\г");
    if (notKanji) {
        s += QStringLiteral("0U");
    } else if (G > 6355) {
        s += QStringLiteral("5U");
    } else {
        // Grades 19 to 21 and from 49 up give "5U", the rest "1U"; an empty grade reads as 0 and
        // so falls under "1U".
        const int T = UtilityGrade(G);
        s += ((T >= 19 && T <= 21) || T >= 49) ? QStringLiteral("5U") : QStringLiteral("1U");
    }

    // The radical and every element built on it, directly or through others.
    d->index();
    // The list grows while it is walked, which is why the loop goes by index. If 7 is part of 50
    // and 50 part of 120, it becomes 7, 50, 120; seen keeps elements that contain each other from
    // going round forever.
    QList<int> codes{code};
    QSet<int> seen{code};
    for (int i = 0; i < codes.size(); ++i)
        for (int whole : d->containers.value(codes[i]))
            if (!seen.contains(whole)) {
                seen.insert(whole);
                codes << whole;
            }
    // The kanji that name any of them, in kanji order (ties between readings
    // and examples are then stable).
    QSet<int> kanjiSet;
    for (int c : codes)
        for (int k : d->kanjiOf.value(c))
            kanjiSet.insert(k);
    QList<int> rows(kanjiSet.begin(), kanjiSet.end());
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty())
        return s + QLatin1Char('0');
    // For a kanji one row is taken off, standing for the kanji itself: twelve rows are written as
    // 11, or as 12 when notKanji is set.
    s += QString::number(notKanji ? rows.size() : rows.size() - 1);

    // Readings: at most 100 distinct ones, further ones are not counted.
    QStringList readings;
    // Runs in step with readings: counts[i] belongs to readings[i], and indexOf finds i for a
    // reading.
    QList<int> counts;
    QHash<QString, int> indexOf;
    for (int K : rows) {
        if (K < 1 || K >= int(KanjiArray.size()))
            continue;
        for (const QString& r : d->readingsOf(K)) {
            const auto at = indexOf.constFind(r);
            if (at != indexOf.cend())
                ++counts[*at];
            else if (readings.size() < 100) {
                indexOf.insert(r, int(readings.size()));
                readings << r;
                counts << 1;
            }
        }
    }
    // Readings found once do not qualify, and a tie goes to the one met first: counts 3, 5, 5 give
    // indexes 1, 2, 0 in turn. When none is left the result is -1 with count 0.
    auto top = [&](const QList<int>& exclude, int& count) -> int {
        int best = -1;
        count = 0;
        for (int i = 0; i < readings.size(); ++i)
            if (counts[i] >= 2 && !exclude.contains(i) && counts[i] > count) {
                best = i;
                count = counts[i];
            }
        return best;
    };
    int C1 = 0, C2 = 0, C3 = 0;
    const int first = top({}, C1);
    const int second = top({first}, C2);
    const int third = top({first, second}, C3);
    Phonetics = {first >= 0 ? readings[first] : QString(), second >= 0 ? readings[second] : QString(),
                 third >= 0 ? readings[third] : QString()};
    // Two kanji that share a reading count only if they are the whole set. With five rows and
    // counts 3 and 2 the string gets "P", as 3 is above 2.5; with six rows 3 is not above half and
    // it gets "P&".
    if (C1 >= 3 || (C1 == 2 && rows.size() == 2)) {
        QString T = readings[first] + QString::number(C1);
        if (C2 > 1) {
            T += QLatin1Char(',') + readings[second] + QString::number(C2);
            if (C3 > 1)
                T += QLatin1Char(',') + readings[third] + QString::number(C3);
        }
        s += (C1 > rows.size() / 2.0 ? QStringLiteral("P") : QStringLiteral("P&")) + T;
    }

    // Examples: the two most used kanji (lowest utility grade below 70).
    auto example = [&](int skip) -> int {
        // Only a strictly lower grade replaces the best, so equal grades go to the lower kanji
        // number: 100, 200 and 300 with grades 30, 12, 12 give 200, then 300 once 200 is skipped.
        // 0 means that none qualified.
        int best = 0, bestGrade = 70;
        for (int K : rows) {
            // A kanji the array does not hold has no grade to compare.
            if (K == G || K == skip || K < 1 || K > 6355 || K >= int(KanjiArray.size()) ||
                KanjiArray[K].Utility.isEmpty())
                continue;
            const int T = UtilityGrade(K);
            if (T < bestGrade) {
                best = K;
                bestGrade = T;
            }
        }
        return best;
    };
    const int e1 = example(0);
    if (e1 > 0) {
        s += QLatin1Char('*') + PaddedGlyphNumber(e1);
        const int e2 = example(e1);
        if (e2 > 0)
            s += QLatin1Char('*') + PaddedGlyphNumber(e2);
    }
    return s;
}

QString CodeBookInfoString(int code)
{
    const CodeBookEntry* e = ShippedCodeBook().byCode(code);
    if (!e)
        return {};
    QString s = InfoGlyphField(e->glyph);
    const QString a = RussianEdition ? QStringLiteral("x") : e->english;
    const QString b = RussianEdition ? e->russian : QStringLiteral("г");
    // A name stops at a digit, "!", "@" or "\": keep such characters out.
    auto clean = [](QString n) {
        for (QChar& c : n)
            if (c.isDigit() || c == QLatin1Char('!') || c == QLatin1Char('@') || c == QLatin1Char('\\'))
                c = QLatin1Char(' ');
        return n.trimmed();
    };
    // Tested after cleaning, so a name made only of digits leaves the whole pair out.
    if (!clean(a).isEmpty() && !clean(b).isEmpty())
        s += clean(a) + QLatin1Char('\\') + clean(b);
    s += e->kanji > 0 ? QLatin1Char('1') : QLatin1Char('0');
    // In the English edition, with a field of five digits, glyph 120 named "fire" with a kanji and
    // bushu 86 gives "00120fire\г1#86".
    if (e->bushu > 0)
        s += QLatin1Char('#') + QString::number(e->bushu);
    return s;
}
