/*
 * Classifies characters, reshapes reading, translation and file-name strings, builds search
 * conditions for the database and formats dates. The functions are mostly free of state: strings
 * come in by reference and a new string goes out. Some results still depend on flags that these
 * functions only read, such as RussianData, RussianEdition, MasterDatabaseInUse and the quote
 * texts, so those must be set before the call. Positions are often 1-based and go through at(),
 * which makes looking past either end harmless. Two conventions of the data tie functions
 * together: a double quote is held as two apostrophes, and a reading may end in L or Q codes with
 * digits that several reading functions must recognise or cut off.
 */
#include "toolkit/TextHelpers.h"

#include <algorithm>

#include "platform/db/Database.h"
#include "data/CodedColumns.h"
#include "data/ProgramState.h"

#include <QDate>

#include <stdexcept>

// Each thread has its own copy, so setting it in one thread does not change what
// ConvertDoubledQuotes does in another.
thread_local bool KeepBackslashes = false;

namespace {

const QChar kBlank(0x0020);
const QChar kIdeographicSpace(0x3000);

// 1-based character access that yields a null character outside the text.
inline QChar at(const QString& s, int pos1) {
    return (pos1 >= 1 && pos1 <= s.size()) ? s[pos1 - 1] : QChar();
}

QChar lowerPlain(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? QChar(c.unicode() + 32) : c;
}


}  // namespace

// ------------------------------------------------------------ character classes

bool IsKanaChar(QChar c) {
    const ushort u = c.unicode();
    // The ranges end at ん and ヴ, so ゔ, ヵ and ヶ do not count as kana here. The long mark ー is
    // listed separately because it lies outside the katakana range used. The half-width range
    // starts at ｦ and leaves out the half-width punctuation before it.
    return (u >= 0x3041 && u <= 0x3093) || (u >= 0x30A1 && u <= 0x30F4) || u == 0x30FC ||
           (u >= 0xFF66 && u <= 0xFF9F);
}
bool IsKatakanaChar(QChar c, bool withLongMark) {
    const ushort u = c.unicode();
    return (u >= 0x30A1 && u <= 0x30F4) || (withLongMark && u == 0x30FC);
}
bool IsLatinUpper(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
bool IsLatinLower(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }
bool IsLatinLetter(QChar c) { return IsLatinUpper(c) || IsLatinLower(c); }
bool IsCyrillicUpper(QChar c) {
    const ushort u = c.unicode();
    return (u >= 0x0410 && u <= 0x042F) || u == 0x0401;
}
bool IsCyrillicLower(QChar c) {
    const ushort u = c.unicode();
    return (u >= 0x0430 && u <= 0x044F) || u == 0x0451;
}
bool IsCyrillicLetter(QChar c) { return IsCyrillicUpper(c) || IsCyrillicLower(c); }
bool ContainsLatinLetter(const QString& s) { return std::any_of(s.begin(), s.end(), IsLatinLetter); }
bool ContainsCyrillicLetter(const QString& s) { return std::any_of(s.begin(), s.end(), IsCyrillicLetter); }
bool IsCyrillicVowel(QChar c) {
    // A colon passes as a vowel. Only lower-case letters are listed, and е and ы are not among
    // them, so callers must lower the case first.
    return c == QLatin1Char(':') || QStringLiteral("аиоуэюяё").contains(c);
}
bool IsCyrillicKanaConsonant(QChar c) { return QStringLiteral("бвгдзйкмнпрстфхц").contains(c); }
// Cyrillic letters count as input only while RussianData is set. IsInputLetterOrDigit, IsQueryChar
// and AppendInQuotes inherit this condition.
bool IsInputLetter(QChar c) { return IsLatinLetter(c) || (RussianData && IsCyrillicLetter(c)); }
bool IsInputLetterOrDigit(QChar c) { return IsInputLetter(c) || IsDigitChar(c); }
bool IsQueryChar(QChar c, bool allowColons, bool allowHyphen) {
    if (IsInputLetter(c) || IsDigitChar(c) || c == QLatin1Char('.')) return true;
    if (allowColons && (c == QLatin1Char(':') || c == QLatin1Char(';'))) return true;
    return allowHyphen && c == QLatin1Char('-');
}
bool IsCapitalLetter(QChar c) {
    const ushort u = c.unicode();
    // Unlike IsInputLetter, this accepts Cyrillic capitals whatever RussianData says. Ё is tested
    // by itself because its code point lies outside the А-Я block.
    return IsLatinUpper(c) || (u >= 0x0410 && u <= 0x042F) || u == 0x0401;
}
bool IsDigitChar(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsNonZeroDigit(QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); }

// ------------------------------------------------------------------ string tests

bool StartsWithSkippingBlanks(const QString& s, const QString& prefix) {
    // An empty prefix gives false here, whereas Qt's startsWith would give true. Only U+0020 is
    // skipped, not the ideographic space.
    if (s.isEmpty() || prefix.isEmpty()) return false;
    int i = 0;
    while (i < s.size() && s[i] == kBlank) ++i;
    return QStringView(s).mid(i).startsWith(prefix);
}
bool EndsWith(const QString& s, const QString& suffix) {
    // An empty suffix gives false, the opposite of Qt's endsWith.
    if (suffix.isEmpty() || suffix.size() > s.size()) return false;
    return s.endsWith(suffix);
}
bool Contains(const QString& s, const QString& sub) {
    if (s.isEmpty() || sub.isEmpty() || sub.size() > s.size()) return false;
    return s.contains(sub);
}
bool IsCharIn(QChar c, const QString& s) { return s.contains(c); }
bool StartsWith8Or9(const QString& s) {
    return !s.isEmpty() && (s[0] == QLatin1Char('8') || s[0] == QLatin1Char('9'));
}
bool IsAllZeros(const QString& s) {
    for (const QChar c : s)
        if (c != QLatin1Char('0')) return false;
    // An empty string also gives true, so a caller that needs at least one zero must test for that
    // itself.
    return true;
}
bool IsInCompoundsMark(const QString& s, int p) {
    // p is the number of characters before the mark, so the mark itself is s[p]. At least ten more
    // characters must follow s[p], otherwise the answer is false even if the mark and the words
    // match.
    if (s.size() <= p + 10) return false;
    const QChar mark = at(s, p + 1);
    if (mark != QLatin1Char('#') && mark != QLatin1Char('|')) return false;
    const QString next = s.mid(p + 1, 4);  // positions p+2 .. p+5
    return next == QLatin1String("in c") || next == QStringLiteral("в со");
}

// ------------------------------------------------------------- case and letters

QString UpperCaseCyr(const QString& s) {
    QString out = s;
    for (QChar& c : out) c = UpperCaseCyrChar(c);
    return out;
}
QString LowerCaseCyr(const QString& s) {
    QString out = s;
    for (QChar& c : out) {
        const ushort u = c.unicode();
        // А-Я lie exactly 0x20 below а-я, but Ё and ё do not follow that spacing and need their
        // own pair. Without RussianData, Cyrillic letters stay unchanged and only A-Z is lowered.
        if (RussianData && u >= 0x0410 && u <= 0x042F) c = QChar(u + 0x20);
        else if (RussianData && u == 0x0401) c = QChar(0x0451);
        else c = lowerPlain(c);
    }
    return out;
}
QString CapitalizeFirstLetter(const QString& s) {
    if (s.isEmpty()) return s;
    const QChar first = s[0];
    // A leading quotation mark is stepped over so that the letter after it gets the capital.
    // QuoteOpen may be empty, hence the test before its first character is read.
    if ((!QuoteOpen.isEmpty() && first == QuoteOpen[0]) || first == QLatin1Char('"')) {
        if (s.size() == 1) return s;
        return QString(first) + UpperCaseCyrChar(s[1]) + s.mid(2);
    }
    return QString(UpperCaseCyrChar(first)) + s.mid(1);
}
QString FoldYoAndStress(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        // The combining stress accent is dropped entirely, so the result can be shorter than the
        // input and positions found in one do not fit the other.
        if (c == QChar(0x0301)) continue;
        if (c == QChar(0x0451)) out += QChar(0x0435);
        else if (c == QChar(0x0401)) out += QChar(0x0415);
        else out += c;
    }
    return out;
}
QString CyrillicVowelToLatin(const QString& s) {
    if (s.isEmpty()) return s;
    // Only the first character counts and the rest of the string is dropped. Both е and э become
    // "e"; a character without a case here comes back as it is.
    switch (s[0].unicode()) {
    case 0x0430: return QStringLiteral("a");
    case 0x0435:
    case 0x044D: return QStringLiteral("e");
    case 0x0438: return QStringLiteral("i");
    case 0x043E: return QStringLiteral("o");
    case 0x0443: return QStringLiteral("u");
    default: return QString(s[0]);
    }
}
QString CyrillicIToLatin(const QString& s) {
    QString out = s;
    for (QChar& c : out)
        if (c == QChar(0x0438) || c == QChar(0x0439)) c = QLatin1Char('i');
    return out;
}

// --------------------------------------------------------------- cutting, cleaning

QString LeftPartUntil(const QString& s, QChar c, int n) {
    // A positive n overrides c and is a count of characters. Otherwise the cut falls before the
    // first c, and a text without c comes back whole.
    if (n > 0) return s.left(n);
    const int i = s.indexOf(c);
    return i < 0 ? s : s.left(i);
}
QString RightPartAfter(const QString& s, QChar c, int n) {
    // Here n is a 1-based start position, not a count: "abcd" with n = 3 gives "cd". Without n the
    // cut falls after the last c, not the first.
    if (n > 0) return n > s.size() ? QString() : s.mid(n - 1);
    const int i = s.lastIndexOf(c);
    return i < 0 ? s : s.mid(i + 1);
}
static QString firstUpTo(const QString& s, const QString& stops) {
    if (s.isEmpty()) return s;
    // The search starts at the second character, so a stop sign in first place is kept as text:
    // "*a/b" with both stops gives "*a", not an empty string.
    int i = 1;
    while (i < s.size() && !stops.contains(s[i])) ++i;
    return s.left(i);
}
QString FirstAlternative(const QString& s) { return firstUpTo(s, QStringLiteral("*/")); }
QString TextBeforeStar(const QString& s) { return firstUpTo(s, QStringLiteral("*")); }

// Drops a bracket at the very start or end and turns inner ones into a hyphen or a blank. The
// choice depends on where the pair closes: "a(b)c" closes at position 4, below 6, and gives
// "a-b-c", while "ab(cd)ef" closes at 6 and gives "ab cd ef".
QString StripOuterBrackets(const QString& s) {
    const int len = s.size();
    QString out;
    int c = 0;  // 1-based closing position of the bracket pair in hand
    for (int i = 1; i <= len; ++i) {
        const QChar ch = at(s, i);
        if (ch == QLatin1Char('(') && i == 1) continue;
        if (ch == QLatin1Char(')') && i == len) continue;
        if (ch == QLatin1Char('(')) {
            const int found = s.indexOf(QLatin1Char(')'), c);  // after position c
            c = found < 0 ? 0 : found + 1;
            const bool dashAfter = at(s, i + 1) == QLatin1Char('-');
            out += (dashAfter || c < 6) ? QLatin1Char('-') : kBlank;
            // The hyphen after the bracket has just been written in the bracket's place, so it is
            // skipped to avoid doubling it.
            if (dashAfter && c < len) ++i;
        } else if (ch == QLatin1Char(')')) {
            out += c < 6 ? QLatin1Char('-') : kBlank;
            if (at(s, i + 1) == kBlank && c < len) ++i;
        } else {
            out += ch;
        }
    }
    return out;
}
QString RemoveBlanksAndHyphens(const QString& s) {
    QString out;
    for (const QChar c : s)
        if (c != kBlank && c != QLatin1Char('-') && c != kIdeographicSpace) out += c;
    // A text with nothing left gives one blank, so the result is never empty and callers cannot
    // use isEmpty() to detect that case.
    return out.isEmpty() ? QString(kBlank) : out;
}
QString TrimAndCollapseBlanks(const QString& s) {
    int b = 0, e = s.size();
    while (b < e && s[b] == kBlank) ++b;
    while (e > b && s[e - 1] == kBlank) --e;
    QString out;
    for (int i = b; i < e; ++i) {
        const QChar c = s[i];
        const QChar next = i + 1 < e ? s[i + 1] : QChar();
        // Dropping a blank when another follows keeps the last one of a run, and one before a
        // comma or semicolon vanishes: "a  b , c" becomes "a b, c".
        if (c == kBlank && (next == kBlank || next == QLatin1Char(',') || next == QLatin1Char(';'))) continue;
        // This looks at what has already been written, so after an ideographic space further
        // blanks of either width are swallowed.
        if ((c == kBlank || c == kIdeographicSpace) && out.endsWith(kIdeographicSpace)) continue;
        out += c;
    }
    return out.isEmpty() ? QString(kBlank) : out;
}
int FindMiddleBlank(const QString& s, int minPos) {
    const int len = s.size();
    if (len < 3) return 0;
    // Starts with a window around the middle, positions 3 to 7 for a length of 10, and widens it
    // by one on both sides until a blank turns up. Inside a window the rightmost blank wins.
    int l = len / 2 - 2, r = len / 2 + 2;
    for (;;) {
        for (int p = std::min(r, len); p >= std::max(l, 1); --p)
            if (at(s, p) == kBlank) return p;
        --l;
        ++r;
        // The limit is tested only after a window has been searched, so in a short text the first
        // window can return a position below minPos. Zero means no blank was found.
        if (l < minPos || r > len - minPos) return 0;
    }
}
QString StarsToDollars(const QString& s) {
    QString out = s;
    out.replace(QLatin1Char('*'), QLatin1Char('$'));
    return out;
}
QString FileBaseName(const QString& s) {
    if (s.size() <= 5) return {};
    const int sep = std::max(s.lastIndexOf(QLatin1Char('\\')), s.lastIndexOf(QLatin1Char('/')));
    const QString name = s.mid(sep + 1);
    // Four characters are cut without looking at them, so the extension must be a dot and three
    // letters. Names of four characters or fewer give an empty string.
    return name.size() > 4 ? name.left(name.size() - 4) : QString();
}
QString FileDirectory(const QString& s) {
    const int sep = std::max(s.lastIndexOf(QLatin1Char('\\')), s.lastIndexOf(QLatin1Char('/')));
    // The separator itself is not part of the result, so a caller joining a file name has to add
    // one.
    return sep < 0 ? QString() : s.left(sep);
}

// ------------------------------------------------------------------ quotes, SQL

QString EscapeSqlQuotes(const QString& s) {
    QString out;
    out.reserve(s.size() + 4);
    for (const QChar c : s) {
        if (c == QLatin1Char('\'')) out += QLatin1String("''");
        else if (c == QLatin1Char('"')) out += QLatin1String("''''");
        else out += c;
    }
    return out;
}
QString TypedQuotesToStored(const QString& s) {
    QString out = s;
    out.replace(QLatin1Char('"'), QLatin1String("''"));
    return out;
}
// Turns stored apostrophe pairs into quotation marks and drops backslashes unless KeepBackslashes
// is set. Pairs alternate between QuoteOpen and QuoteClose; inside square brackets, or with
// allPlain, they become a plain " and do not disturb the alternation.
QString ConvertDoubledQuotes(const QString& s, bool allPlain) {
    // Most texts hold neither: they come back as they are, without a copy.
    if (!s.contains(QLatin1String("''")) && (KeepBackslashes || !s.contains(QLatin1Char('\\')))) return s;
    QString out;
    out.reserve(s.size());
    bool inBrackets = false;
    bool open = true;
    const QChar* d = s.constData();
    const qsizetype n = s.size();
    // The characters between two changed ones are copied as one run.
    qsizetype run = 0;
    // Copies the pending run but does not move its start, so each caller must set run past the
    // characters it replaces.
    const auto flush = [&](qsizetype end) {
        if (end > run) out.append(d + run, end - run);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = d[i];
        if (c == QLatin1Char('[')) inBrackets = true;
        else if (c == QLatin1Char(']')) inBrackets = false;
        if (c == QLatin1Char('\'') && i + 1 < n && d[i + 1] == QLatin1Char('\'')) {
            flush(i);
            ++i;
            // Exactly three apostrophes in a row are taken as one mark, with the third swallowed.
            // Four are left as two pairs and give two marks.
            if (i + 1 < n && d[i + 1] == QLatin1Char('\'') && !(i + 2 < n && d[i + 2] == QLatin1Char('\'')))
                ++i;
            if (allPlain || inBrackets) {
                out += QLatin1Char('"');
            } else {
                out += open ? QuoteOpen : QuoteClose;
                open = !open;
            }
            run = i + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && !KeepBackslashes) {
            flush(i);
            run = i + 1;
        }
    }
    flush(n);
    return out;
}
QString AppendInQuotes(const QString& s, const QString& name) {
    return AppendInQuotes(s, name, QuoteOpen, QuoteClose);
}

QString AppendInQuotes(const QString& s, const QString& name, const QString& open, const QString& close) {
    // Quotes are added only if the name starts with an input letter and ends with a letter or
    // digit. Anything else, such as a name in kanji, is appended bare. The empty test must come
    // first because front() and back() need a character.
    if (!name.isEmpty() && IsInputLetter(name.front()) && IsInputLetterOrDigit(name.back()))
        return s + open + name + close;
    return s + name;
}

SqlCondition BuildLikeCondition(const QString& wordIn, const QString& field, QChar sep,
                                bool hyphenVariants) {
    // The column name becomes part of the SQL text, since a placeholder cannot stand for a column.
    // Anything but letters, digits, underscores and dots therefore throws before any SQL is built.
    for (const QChar c : field)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.')))
            throw std::invalid_argument("not a column name: " + field.toStdString());
    // With an empty separator the third prefix and suffix shrink to a bare "%", so the word is
    // then found anywhere in the field.
    const QString S = (MasterDatabaseInUse && sep == QLatin1Char('\\')) ? QString() : QString(sep);
    // Everything but the wildcards we add is a literal character of the stored text.
    const QString litS = db::escapeLikePattern(S);
    // Three beginnings times three endings give nine patterns. They find the word only where it is
    // bounded by the end of the text, a blank or the separator: with "/" as separator, "inu"
    // matches "neko/inu" but not "inuka".
    QStringList prefixes{QString(), QStringLiteral("% "), QStringLiteral("%") + litS};
    QStringList suffixes{QString(), QStringLiteral(" %"), litS + QStringLiteral("%")};
    QString word = wordIn;
    if (word.endsWith(QLatin1Char(')')) && word.size() > 6 && word[word.size() - 3] == QLatin1Char('!'))
        suffixes = {QStringLiteral("%")};
    // A leading dot leaves the beginning open. All dots and hyphens at that end are removed, since
    // they are search signs rather than text. A lone "." leaves an empty word, and its patterns
    // then include a bare "%" that matches any text.
    if (word.startsWith(QLatin1Char('.'))) {
        prefixes = {QStringLiteral("%")};
        int i = 1;
        while (i < word.size() && (word[i] == QLatin1Char('.') || word[i] == QLatin1Char('-'))) ++i;
        word = word.mid(i);
    }
    // The same for the end of the word, so "inu." also finds longer words that begin with it.
    if (word.endsWith(QLatin1Char('.'))) {
        suffixes = {QStringLiteral("%")};
        int i = word.size() - 1;
        while (i > 0 && (word[i - 1] == QLatin1Char('.') || word[i - 1] == QLatin1Char('-'))) --i;
        word = word.left(i);
    }
    QString body;
    for (int i = 0; i < word.size(); ++i) {
        const QChar c = word[i];
        if (c == QLatin1Char('.')) {
            while (i + 1 < word.size() && word[i + 1] == QLatin1Char('.')) ++i;
            // A run of inner dots counts as one wildcard: "a..b" searches for "a%b".
            body += QLatin1Char('%');
        } else if (c == QChar(0x2019)) {
            body += QLatin1Char('\'');
        } else if (c == QLatin1Char('-') && hyphenVariants) {
            // With hyphenVariants the hyphen is matched only with the separator on both sides of
            // it.
            body += litS + QLatin1Char('-') + litS;
        } else {
            body += db::escapeLikePattern(TypedQuotesToStored(QString(c)));
        }
    }
    SqlCondition cond;
    QStringList terms;
    for (const QString& pre : prefixes) {
        for (const QString& suf : suffixes) {
            terms << QLatin1Char('(') + field + QStringLiteral(" like ? escape '\\')");
            // Parameters are added in the same order as the placeholders, which is what ties each
            // pattern to its term.
            cond.params << QVariant(pre + body + suf);
        }
    }
    // The terms are joined by "or" without brackets round the whole, so a caller adding an "and"
    // condition must bracket this text first.
    cond.sql = terms.join(QStringLiteral(" or "));
    return cond;
}

// ----------------------------------------------------------------- reading texts

QString FirstReadingVariant(const QString& r, bool& more, bool showWaAlternative) {
    more = false;
    const int len = r.size();
    if (len == 0) return r;
    // Starting at position 2 means a separator in first place never yields an empty variant.
    int p = 2;
    while (p <= len && at(r, p) != QLatin1Char('*') && at(r, p) != QLatin1Char('/')) ++p;
    const QString first = r.left(p - 1);
    // In a reading like "ha*=*wa*", the part after "*=*" is returned instead of the first one when
    // showWaAlternative is set, here "wa". In that case more stays false.
    if (len > p + 4 && at(r, p) == QLatin1Char('*') && at(r, p + 1) == QLatin1Char('=') &&
        at(r, p + 2) == QLatin1Char('*') && showWaAlternative) {
        int q = p + 3;
        while (q <= len && at(r, q) != QLatin1Char('*')) ++q;
        return r.mid(p + 2, q - (p + 3));
    }
    const QChar sepCh = at(r, p), second = at(r, p + 1);
    // A further variant must begin with a Latin letter other than L or Q, because those begin the
    // codes read by ApplyCyrillicIMarks. So "ka*ki" returns "ka" with more set, while "ka*Q1"
    // leaves it false.
    if (len > p + 1 && (sepCh == QLatin1Char('*') || sepCh == QLatin1Char('/')) &&
        IsLatinLetter(second) && second != QLatin1Char('L') && second != QLatin1Char('Q')) {
        int q = p + 1;
        while (q <= len && at(r, q) != QLatin1Char('*') && at(r, q) != QLatin1Char('/')) ++q;
        if (q > len) {
            more = true;
        } else {
            // A second variant closed by "**", or by a slash that is last or doubled, does not
            // count: "ka*ki**x" leaves more false.
            const bool doubleStar = at(r, q) == QLatin1Char('*') && at(r, q + 1) == QLatin1Char('*');
            const bool badSlash = at(r, q) == QLatin1Char('/') && (q == len || at(r, q + 1) == QLatin1Char('/'));
            more = !doubleStar && !badSlash;
        }
    }
    return first;
}

QString StarsToSlashes(const QString& r) {
    const int len = r.size();
    QString out;
    for (int i = 1; i <= len; ++i) {
        const QChar c = at(r, i);
        if (c == QLatin1Char('*')) {
            const QChar n = at(r, i + 1);
            // A star that is last, or stands before "$", "(", L or Q, ends the list of variants,
            // and copying stops there.
            if (i == len || n == QLatin1Char('$') || n == QLatin1Char('(') || n == QLatin1Char('L') ||
                n == QLatin1Char('Q'))
                break;
            out += QLatin1Char('/');
        } else {
            out += c;
        }
    }
    for (int p = 2; p <= len - 1; ++p) {
        if (at(r, p) == QLatin1Char('L') || at(r, p) == QLatin1Char('Q')) {
            // Puts the codes back behind a star, since the loop above stopped before them:
            // "kai*kii*L1" becomes "kai/kii*L1".
            out += QLatin1Char('*') + r.mid(p - 1);
            break;
        }
    }
    return out;
}

// Applies the codes at the end of a reading, which say how each Latin "i" is written in Cyrillic.
// Q with a digit n makes the n-th "i" an и, and L makes it an й; up to three codes are read.
// "kaikiiQ1L3" gives "kaиkiй". A reading without codes comes back unchanged.
QString ApplyCyrillicIMarks(const QString& r, bool cyrillicOutput) {
    const int len = r.size();
    auto isCode = [](QChar c) { return c == QLatin1Char('L') || c == QLatin1Char('Q'); };
    // A code is a letter and a digit, so its letter is second from the end, or third if a star
    // closes the text.
    const bool hasCode = len >= 4 && (isCode(at(r, len - 1)) || (at(r, len) == QLatin1Char('*') && isCode(at(r, len - 2))));
    if (!hasCode) return r;
    int p = 2;
    while (p <= len && !isCode(at(r, p))) ++p;
    auto mark = [&](int letterPos) {
        const QChar d = at(r, letterPos + 1);
        if (!IsDigitChar(d)) return 0;
        const int v = d.unicode() - '0';
        // The sign carries the kind of letter and the value its number, so zero means that no
        // particular "i" is marked.
        return at(r, letterPos) == QLatin1Char('L') ? -v : (at(r, letterPos) == QLatin1Char('Q') ? v : 0);
    };
    const int m1 = mark(p);
    const int m2 = p + 2 < len ? mark(p + 2) : 0;
    const int m3 = p + 4 < len ? mark(p + 4) : 0;
    // Unless both flags are set, the codes are only cut off and the Latin letters stay.
    if (!(RussianEdition && cyrillicOutput)) return r.left(p - 1);
    QString out;
    int k = 0;
    for (int i = 1; i < p; ++i) {
        const QChar c = at(r, i);
        if (c == QLatin1Char('i')) {
            ++k;
            auto positive = [&](int m) { return m > 0 && k == m; };
            auto negative = [&](int m) { return m < 0 && k == -m; };
            const bool vowelBefore = QStringLiteral("aeiou").contains(at(r, i - 1)) && i > 1;
            // When the first mark is zero, as in "kaiL0", an "i" after a Latin vowel becomes и
            // without being numbered.
            if (positive(m1) || positive(m2) || positive(m3) || (m1 == 0 && vowelBefore)) out += QChar(0x0438);
            else if (negative(m1) || negative(m2) || negative(m3)) out += QChar(0x0439);
            else out += c;
            continue;
        }
        out += c;
        // A doubled star directly before the codes comes out as three stars.
        if (c == QLatin1Char('*') && at(r, i + 1) == QLatin1Char('*') && i + 2 == p) out += QLatin1Char('*');
    }
    return out;
}

// ------------------------------------------------------------------------ dates

int TodayAsNumber() {
    const QDate d = QDate::currentDate();
    // Packs the day as yymmdd in a number. Leading zeros are lost, so a year ending in 07 gives
    // five digits, and the order breaks at the turn of a century.
    return (d.year() % 100) * 10000 + d.month() * 100 + d.day();
}
QString NormalizeDateText(const QString& s) {
    QString out = s;
    out.replace(QLatin1Char('/'), QLatin1Char('.'));
    const int len = out.size();
    // Only a two-digit year starting with 1 or 2 is widened, in texts of seven or eight
    // characters: "05/03/14" becomes "05.03.2014". Shorter forms just get their slashes changed to
    // dots.
    if ((len == 7 || len == 8) && out[len - 3] == QLatin1Char('.') &&
        (out[len - 2] == QLatin1Char('1') || out[len - 2] == QLatin1Char('2')))
        out.insert(len - 2, QLatin1String("20"));
    return out;
}
void RaiseMasterDBFlag() {
    // Sets EditorModeOn while the master database is in use, but never clears it otherwise.
    if (MasterDatabaseInUse) EditorModeOn = true;
}
