#pragma once
// Character classes, string tests, Cyrillic-aware case conversion, the
// folded-meaning restorers, quote handling, reading-text cutting and dates.
// Positions in the stored codes (UC, Yo, reading marks) are 1-based, as the
// database stores them.

#include <QChar>
#include <QString>
#include <QVariantList>

// While true ConvertDoubledQuotes keeps backslashes (the radical pages set it).
// One per thread: the pages set it on the interface thread while the word
// search thread converts meanings.
extern thread_local bool KeepBackslashes;

// 0-based character access that yields a null character outside the text,
// so look-ahead in the column decoders never reads past the end.
inline QChar CharAt(const QString& s, qsizetype i) { return (i >= 0 && i < s.size()) ? s[i] : QChar(); }
// c is one of the ASCII characters of set (never for a null character).
inline bool IsOneOf(QChar c, const char* set) {
    if (c.isNull()) return false;
    for (const char* p = set; *p; ++p)
        if (c == QLatin1Char(*p)) return true;
    return false;
}

// Character classes.
bool IsKanaChar(QChar c);
bool IsKatakanaChar(QChar c, bool withLongMark);
bool IsLatinUpper(QChar c);
bool IsLatinLower(QChar c);
bool IsLatinLetter(QChar c);
bool IsCyrillicUpper(QChar c);
bool IsCyrillicLower(QChar c);
bool IsCyrillicLetter(QChar c);
// Whether a text holds a letter of A-Z / a-z, or of the Russian alphabet.
bool ContainsLatinLetter(const QString& s);
bool ContainsCyrillicLetter(const QString& s);
bool IsCyrillicVowel(QChar c);
bool IsCyrillicKanaConsonant(QChar c);
bool IsInputLetter(QChar c);
bool IsInputLetterOrDigit(QChar c);
bool IsQueryChar(QChar c, bool allowColons, bool allowHyphen);
bool IsCapitalLetter(QChar c);
bool IsDigitChar(QChar c);
bool IsNonZeroDigit(QChar c);

// String tests.
bool StartsWithSkippingBlanks(const QString& s, const QString& prefix);
bool EndsWith(const QString& s, const QString& suffix);
bool Contains(const QString& s, const QString& sub);
bool IsCharIn(QChar c, const QString& s);
bool StartsWith8Or9(const QString& s);
bool IsAllZeros(const QString& s);
bool IsInCompoundsMark(const QString& s, int p);

// Case and letters.
QString UpperCaseCyr(const QString& s);
QString LowerCaseCyr(const QString& s);
QString CapitalizeFirstLetter(const QString& s);
QString FoldYoAndStress(const QString& s);
QString CyrillicVowelToLatin(const QString& s);
QString CyrillicIToLatin(const QString& s);

// Cutting and cleaning. N is a 1-based position or count as stored.
QString LeftPartUntil(const QString& s, QChar c, int n);
QString RightPartAfter(const QString& s, QChar c, int n);
QString FirstAlternative(const QString& s);
QString TextBeforeStar(const QString& s);
QString StripOuterBrackets(const QString& s);
QString RemoveBlanksAndHyphens(const QString& s);
QString TrimAndCollapseBlanks(const QString& s);
int FindMiddleBlank(const QString& s, int minPos);  // 1-based, 0 when none
QString StarsToDollars(const QString& s);
QString FileBaseName(const QString& s);
QString FileDirectory(const QString& s);

// Quotes and SQL.
QString EscapeSqlQuotes(const QString& s);
// The value form of typed quotes: '"' becomes the stored doubled apostrophe.
QString TypedQuotesToStored(const QString& s);
QString ConvertDoubledQuotes(const QString& s, bool allPlain);
QString AppendInQuotes(const QString& s, const QString& name);
// The same between the given quotes (for a text made in each language at once).
QString AppendInQuotes(const QString& s, const QString& name, const QString& open, const QString& close);

// A WHERE fragment with its bound values, in placeholder order.
struct SqlCondition {
    QString sql;
    QVariantList params;
    bool isEmpty() const { return sql.isEmpty(); }
};
// Finds word as a whole word in column field. The typed text is bound as a
// LIKE pattern with ESCAPE '\' so quotes, % and _ stay literal; only a run of
// "." is a wildcard, as users type it. field must be a column name (Table.Column allowed).
SqlCondition BuildLikeCondition(const QString& word, const QString& field, QChar sep,
                                bool hyphenVariants);

// Reading texts. The transcription choices they depend on are passed in.
QString FirstReadingVariant(const QString& reading, bool& more, bool showWaAlternative);
QString StarsToSlashes(const QString& reading);
QString ApplyCyrillicIMarks(const QString& reading, bool cyrillicOutputInRussianEdition);

// Dates and flags.
int TodayAsNumber();
QString NormalizeDateText(const QString& s);
void RaiseMasterDBFlag();
