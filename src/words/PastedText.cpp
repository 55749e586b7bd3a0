/*
 * Sorts a pasted text into a route and, for kanji, finds the words. ScanPastedText sets flags and
 * collects the kanji, and RoutePastedText turns the flags into one PasteRoute. Kanji become
 * numbers through the Kanji table; a query by exact cells or a free search in any cell then reads
 * Tango, and FoundWordsOf shapes the rows. DecideUnresolved chooses between free search, listing
 * and restart. The row readers depend on the shared MasterWordsInUse, which affects the meaning
 * column used.
 */
#include "words/PastedText.h"

#include "data/ProgramState.h"
#include "platform/db/Database.h"
#include "toolkit/TextHelpers.h"
#include "words/WordQuery.h"
#include "words/WordSearch.h"

#include <algorithm>
#include <limits>

namespace words {

namespace {
bool isFullWidthParenthesis(char16_t c) { return c == 0xFF08 || c == 0xFF09; }
bool isKana(char16_t c) {
    return (c >= 0x3041 && c <= 0x3093) || (c >= 0x30A1 && c <= 0x30F4) || c == 0x30FC || (c >= 0xFF66 && c <= 0xFF9F);
}
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// The Quality column tells the master's table from an ordinary one and selects the row reader. The
// where text goes into the SQL as it is, so values belong in params, in the order of their
// question marks. A missing table gives no rows.
std::vector<WQType> tangoRows(db::Connection& conn, const QString& where, const QVariantList& params, bool russian,
                               const QString& orderBy = QStringLiteral("order by Nomer")) {
    std::vector<WQType> out;
    if (!conn.tableExists(QStringLiteral("Tango"))) return out;
    db::Cursor c(conn, QStringLiteral("Select * from Tango where ") + where + QLatin1Char(' ') + orderBy, params);
    const bool hasRussian = c.hasField(QStringLiteral("Russian"));
    if (c.hasField(QStringLiteral("Quality"))) {
        // The master's own table: its columns and its editing mark.
        RowSource src;
        src.master = true;
        src.russianColumn = (russian || MasterWordsInUse) && hasRussian;
        src.meaningFallback = MasterWordsInUse;
        for (c.first(); !c.eof(); c.next()) out.push_back(RowFromMasterCursor(c, src));
        return out;
    }
    for (c.first(); !c.eof(); c.next()) out.push_back(RowFromCursor(c, russian && hasRussian));
    return out;
}
}  // namespace

// Line breaks and tabs go too and nothing takes their place, so the lines "ab" and "cd" become
// "abcd".
QString DropControlCharacters(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isControl(c.unicode())) out += c;
    return out;
}

bool IsPastedLetter(char16_t c, bool russianEdition, bool allLettersSoFar) {
    if (c == u' ' || c == u'-' || c == u'.' || c == u':') return true;
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
    if (c == 0x0302 || c == 0x0304) return true;  // combining circumflex and macron
    static const QString macrons = QStringLiteral("ōŌūŪāĀīĪēĒ");
    if (macrons.contains(QChar(c))) return true;
    // An apostrophe counts only while everything before it was a letter: "ken'i" stays all
    // letters, but in "1'a" the digit has already cleared the flag.
    if ((c == 0x0027 || c == 0x2019) && allLettersSoFar) return true;
    if (russianEdition && ((c >= 0x0410 && c <= 0x044F) || c == 0x0401 || c == 0x0451 || c == 0x0301)) return true;
    return false;
}

// One pass in which allDigits, allLetters and kanaOnly are only cleared and the has flags only
// set. Full-width parentheses clear nothing, so "（12）" still counts as all digits.
PasteScan ScanPastedText(const QString& text, bool russianEdition) {
    PasteScan s;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (isKana(c)) {
            s.allDigits = false;
            s.allLetters = false;
            s.hasJapanese = true;
            continue;
        }
        if (c >= u'0' && c <= u'9') s.hasDigits = true;
        else if (!isFullWidthParenthesis(c)) s.allDigits = false;
        if (IsPastedLetter(c, russianEdition, s.allLetters)) s.hasLetters = true;
        else if (!isFullWidthParenthesis(c)) s.allLetters = false;
        if (QChar::isHighSurrogate(c)) {
            // A pair is one character; a lone high surrogate is no character at all.
            if (i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
                const char32_t cp = QChar::surrogateToUcs4(c, text[i + 1].unicode());
                // The low half is consumed even when the character lies outside the kanji range,
                // so an emoji adds no kanji; allLetters and allDigits were already cleared above.
                ++i;
                if (cp >= 0x20000 && cp <= 0x2F9FF) {
                    s.kanji.push_back(cp);
                    s.kanaOnly = false;
                    s.hasJapanese = true;
                }
            }
            continue;
        }
        if (QChar::isLowSurrogate(c)) continue;  // the half of a broken pair
        if (c >= 0x3402 && !isFullWidthParenthesis(c) && !(c >= 0xFF66 && c <= 0xFF9F)) {
            s.kanji.push_back(c);
            s.kanaOnly = false;
            s.hasJapanese = true;
        }
    }
    // The loop clears kanaOnly only for kanji, so without this line "abc" would be routed as kana.
    if (!s.hasJapanese) s.kanaOnly = false;
    return s;
}

// The order of tests matters. Size is measured on the raw text, control characters included, and
// mixtures are refused before any other route is tried: "かな12" is Inconsistent outside the Russian
// edition but Kana in it, since digits do not clear kanaOnly.
PasteRoute RoutePastedText(const QString& raw, const QString& cleaned, const PasteScan& s, bool russianEdition) {
    if (raw.isEmpty()) return PasteRoute::Nothing;
    if (raw.size() > MaxPastedLength) return PasteRoute::TooLarge;
    if (cleaned.isEmpty()) return PasteRoute::Nothing;
    if (!russianEdition &&
        ((s.hasLetters && s.hasDigits) || (s.hasLetters && s.hasJapanese) || (s.hasJapanese && s.hasDigits)))
        return PasteRoute::Inconsistent;
    if (s.kanaOnly) return PasteRoute::Kana;
    if (s.allDigits) return PasteRoute::Digits;
    if (s.allLetters) return PasteRoute::Letters;
    return PasteRoute::Kanji;
}

DigitsTarget DigitsTargetOf(const QString& text, bool meaningBoxFocused) {
    DigitsTarget t;
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    t.usable = !digits.isEmpty();
    // The value without leading zeros: three digits or more are past any stroke count.
    QString significant = digits;
    while (significant.size() > 1 && significant.front() == QLatin1Char('0')) significant.remove(0, 1);
    static const QString largest = QString::number(std::numeric_limits<qint32>::max());
    // At equal length and without leading zeros, text order is numeric order, so "2147483648" is
    // found too large without a conversion that would overflow.
    t.overlong = significant.size() > largest.size() || (significant.size() == largest.size() && significant > largest);
    // The length test comes first, so toInt sees at most two digits; no digits at all give 0.
    const bool big = significant.size() > 2 || significant.toInt() >= FirstMeaningNumber;
    t.toMeaning = meaningBoxFocused || big;
    t.text = t.toMeaning ? text : digits;
    return t;
}

// Slot i belongs to kanji i: one not in the table leaves 0, and short lists are padded with zeros
// to four. One prepared statement serves the whole list and is reset before each new bind. If
// several rows share a code, the lowest Nomer wins.
std::vector<int> PastedKanjiNumbers(db::Connection& conn, const std::vector<char32_t>& kanji) {
    std::vector<int> numbers(std::max<size_t>(4, kanji.size()), 0);
    if (kanji.empty()) return numbers;
    db::Statement st(conn, QStringLiteral("Select Nomer from Kanji where Uncd=? order by Nomer limit 1"));
    for (size_t i = 0; i < kanji.size(); ++i) {
        st.reset();
        st.bind(1, qint64(kanji[i]));
        if (st.step()) numbers[i] = st.columnInt(0);
    }
    return numbers;
}

// All four cells are compared: the numbers 5 and 7 give K1=5, K2=7, K3=0 and K4=0, so a word with
// a further kanji in K3 is not found. Numbers after the fourth are ignored.
WordQuery PastedWordQuery(const std::vector<int>& pk, const ScopeOptions& order) {
    WordQuery q;
    const Col cols[] = {Col::K1, Col::K2, Col::K3, Col::K4};
    for (size_t i = 0; i < 4; ++i) q.base.push_back(Expr::eq(cols[i], i < pk.size() ? pk[i] : 0));
    q.ExtraClauses = 0;
    PlusOrderClause(q, order);
    return q;
}

std::vector<WQType> PastedQueryRows(db::Connection& conn, const WordQuery& q, bool russianData) {
    if (!conn.tableExists(QStringLiteral("Tango"))) return {};
    // The scope lines a refresh adds read the meaning column the rows are read from.
    const db::Cursor shape(conn, QStringLiteral("Select * from Tango limit 0"));
    const bool master = shape.hasField(QStringLiteral("Quality"));
    // Must match the column choice in tangoRows, or the conditions would test one meaning column
    // while the rows show the other.
    const bool russian = shape.hasField(QStringLiteral("Russian")) && (russianData || (master && MasterWordsInUse));
    QVariantList params;
    const QString where = RenderSql(q.where(), russian ? QStringLiteral("Russian") : QStringLiteral("Meaning"), params);
    return tangoRows(conn, where, params, russianData, RenderOrder(q.order));
}

std::vector<WQType> PastedWordRows(db::Connection& conn, const std::vector<int>& pk, bool russianData,
                                   const ScopeOptions& order) {
    return PastedQueryRows(conn, PastedWordQuery(pk, order), russianData);
}

// Each kanji may stand in any of the four cells, but all must occur. Reading stops at the first 0,
// so 5, 0, 7 searches for 5 alone; a leading 0 returns no rows instead of running a query without
// conditions.
std::vector<WQType> FreeSearchRows(db::Connection& conn, const std::vector<int>& pk, bool russianData) {
    QStringList lines;
    QVariantList params;
    for (size_t i = 0; i < 4 && i < pk.size() && pk[i] != 0; ++i) {
        lines << QStringLiteral("(K1=? or K2=? or K3=? or K4=?)");
        for (int k = 0; k < 4; ++k) params << pk[i];
    }
    if (lines.isEmpty()) return {};
    return tangoRows(conn, lines.join(QStringLiteral(" and ")), params, russianData);
}

FoundWords FoundWordsOf(db::Connection& conn, std::vector<WQType> rows, int occupiedCells, bool russianData) {
    FillContext c;
    c.mode = 1;
    c.occupiedCells = occupiedCells;
    // A sub-row stands for its main row, read from the table when the rows
    // lack it, as in any other word search.
    FoundWords f = FillWQRows(std::move(rows), c, [&](int nomer, WQType& out) {
        return TangoMainRow(conn, nomer, russianData, out);
    });
    f.pasted = true;
    return f;
}

// Keeps the order of first appearance: 5, 0, 7, 5 gives 5, 7.
std::vector<int> KanjiToList(const std::vector<int>& pastedKanji) {
    std::vector<int> out;
    for (int k : pastedKanji)
        if (k != 0 && std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
    return out;
}

bool AskAboutUnresolved(bool russianEdition, int rememberedAction, bool askedForThisText) {
    return russianEdition && !askedForThisText && rememberedAction <= PasteAsk;
}

// The answer is read and changed, and the caller has to keep it between calls, or the notice would
// come again. Outside the Russian edition the listing follows a free search, so freeSearch and
// listKanji can both be set.
UnresolvedStep DecideUnresolved(bool russianEdition, int remembered, int& answer, int kanjiCount, bool editedText) {
    UnresolvedStep s;
    if (answer != AnswerDoNothing && remembered == PasteDoNothing) {
        s.notFoundNotice = true;
        answer = AnswerDoNothing;  // the notice comes once in a run
    }
    if (answer == AnswerFreeSearch || remembered == PasteFreeSearch) {
        if (remembered != PasteFreeSearch && editedText) {
            s.restartWithEditedText = true;
            return s;
        }
        // A count of 0 or above 4 rewrites the answer, which the next block then reads: six
        // unedited kanji end in listKanji.
        if (kanjiCount >= 1 && kanjiCount <= 4) s.freeSearch = true;
        else answer = AnswerListKanji;
    }
    // The English/Italian edition asks nothing and always lists the kanji,
    // also after a remembered free search or the "do nothing" notice.
    if (answer == AnswerListKanji || remembered == PasteListKanji || !russianEdition) {
        if (russianEdition && remembered != PasteListKanji && editedText) {
            s.restartWithEditedText = true;
            return s;
        }
        s.listKanji = true;
    }
    return s;
}

}  // namespace words
