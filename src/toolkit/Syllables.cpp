/*
 * Converts Japanese syllables between kana text, two-character ASCII codes and the compact romaji
 * notation in which readings are written. Kana passes through KanaTextToCodes and
 * NormalizeNotation to become notation; DecodeReadingParts turns notation back into codes, and
 * KanaCodesToText looks these up in a compile-time table to give kana. RomajiToNotation also
 * produces codes, from romaji, and SyllableSortKey gives a code its place in the syllable order.
 * The decoding half shares the flag KatakanaSection, which "^" sets and "@" clears and which
 * outlives the call, so the order of calls decides the script of the result.
 */
#include "toolkit/Syllables.h"

#include "data/KanjiArrays.h"
#include "toolkit/ReadingFlags.h"

#include <QDebug>

#include <cstdint>

namespace {

// ---------------------------------------------------------------- characters

inline bool isVowel(char16_t c)
{
    return c == u'a' || c == u'i' || c == u'u' || c == u'e' || c == u'o';
}
inline bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool isLatinLower(char16_t c) { return c >= u'a' && c <= u'z'; }
inline bool isLatinUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
inline char16_t toLower(char16_t c) { return isLatinUpper(c) ? char16_t(c + 32) : c; }
inline char16_t toUpper(char16_t c) { return isLatinLower(c) ? char16_t(c - 32) : c; }
inline bool isOneOf(char16_t c, const char* set)
{
    // The loop stops at the terminating 0, so a character of 0, which Text returns past its ends,
    // matches no set. Lookahead tests near the end of a text rely on this.
    for (; *set; ++set)
        if (c == char16_t(static_cast<unsigned char>(*set)))
            return true;
    return false;
}

// Kana for IsKanaChar of the text helpers: hiragana, katakana, the long-vowel
// mark and half-width katakana.
inline bool isKanaChar(char16_t c)
{
    // The middle dot ・ (0x30FB) and the small ヵ and ヶ (0x30F5, 0x30F6) lie outside these ranges,
    // so WordReadingInKana does not count a writing that has one of them as all kana.
    return (c >= 0x3041 && c <= 0x3093) || (c >= 0x30A1 && c <= 0x30F4) || c == 0x30FC
           || (c >= 0xFF66 && c <= 0xFF9F);
}

// Reads characters of a text with 0 past either end.
struct Text {
    // Only the pointer is kept, so the viewed string must outlive this object and stay unchanged.
    // The 0 past the ends lets the parsers read s[i - 1] or s[i + 2] without a bounds check of
    // their own.
    const char16_t* p;
    qsizetype n;
    explicit Text(QStringView v) : p(v.utf16()), n(v.size()) {}
    char16_t operator[](qsizetype i) const { return (i >= 0 && i < n) ? p[i] : char16_t(0); }
};

inline void put(QString& out, char16_t c) { out.append(QChar(c)); }
inline void put(QString& out, char16_t a, char16_t b)
{
    const QChar two[2] = {QChar(a), QChar(b)};
    out.append(two, 2);
}
inline void put(QString& out, const char* latin)
{
    out.append(QLatin1StringView(latin));
}

// ---------------------------------------------------------------- kana codes

// Input-form codes of U+3041..U+3094.
constexpr char kHiraganaCodes[][3] = {
    "_A", "_a", "_I", "_i", "_U", "_u", "_E", "_e", "_O", "_o",              // ぁ-お
    "ka", "ga", "ki", "gi", "ku", "gu", "ke", "ge", "ko", "go",              // か-ご
    "sa", "za", "si", "ji", "su", "zu", "se", "ze", "so", "zo",              // さ-ぞ
    "ta", "da", "ti", "di", "TU", "tu", "du", "te", "de", "to", "do",        // た-ど
    "na", "ni", "nu", "ne", "no",                                            // な-の
    "ha", "ba", "pa", "hi", "bi", "pi", "hu", "bu", "pu", "he", "be", "pe",  // は-ぺ
    "ho", "bo", "po",                                                        // ほ-ぽ
    "ma", "mi", "mu", "me", "mo",                                            // ま-も
    "YA", "ya", "YU", "yu", "YO", "yo",                                      // ゃ-よ
    "ra", "ri", "ru", "re", "ro",                                            // ら-ろ
    "",   "wa", "",   "",   "wo", "nn", "vu",                                // ゎ-ゔ
};
constexpr int kHiraganaFirst = 0x3041;
constexpr int kHiraganaCount = int(sizeof(kHiraganaCodes) / sizeof(kHiraganaCodes[0]));
// The tables are indexed by code point minus the first one, so a row lost or added in the middle
// would shift every code after it. The assertion catches a wrong total, not two rows that are
// swapped.
static_assert(kHiraganaFirst + kHiraganaCount - 1 == 0x3094);

// Input-form codes of U+FF66..U+FF9F.
constexpr char kHalfWidthCodes[][3] = {
    "wo",                                      // ｦ
    "_A", "_I", "_U", "_E", "_O",              // ｧ-ｫ
    "YA", "YU", "YO", "TU", "--",              // ｬ-ｰ
    "_a", "_i", "_u", "_e", "_o",              // ｱ-ｵ
    "ka", "ki", "ku", "ke", "ko",              // ｶ-ｺ
    "sa", "si", "su", "se", "so",              // ｻ-ｿ
    "ta", "ti", "tu", "te", "to",              // ﾀ-ﾄ
    "na", "ni", "nu", "ne", "no",              // ﾅ-ﾉ
    "ha", "hi", "hu", "he", "ho",              // ﾊ-ﾎ
    "ma", "mi", "mu", "me", "mo",              // ﾏ-ﾓ
    "ya", "yu", "yo",                          // ﾔ-ﾖ
    "ra", "ri", "ru", "re", "ro",              // ﾗ-ﾛ
    "wa", "nn", "TT", "MM",                    // ﾜ ﾝ ﾞ ﾟ
};
constexpr int kHalfWidthFirst = 0xFF66;
constexpr int kHalfWidthCount = int(sizeof(kHalfWidthCodes) / sizeof(kHalfWidthCodes[0]));
static_assert(kHalfWidthFirst + kHalfWidthCount - 1 == 0xFF9F);

// The same tables as shared QStrings, so that returning one allocates nothing.
template <int N>
struct CodeStrings {
    std::array<QString, N> s;
    explicit CodeStrings(const char (*codes)[3])
    {
        for (int i = 0; i < N; ++i)
            s[i] = QString::fromLatin1(codes[i]);
    }
};
const CodeStrings<kHiraganaCount>& hiraganaStrings()
{
    static const CodeStrings<kHiraganaCount> t(kHiraganaCodes);
    return t;
}
const CodeStrings<kHalfWidthCount>& halfWidthStrings()
{
    static const CodeStrings<kHalfWidthCount> t(kHalfWidthCodes);
    return t;
}

constexpr char16_t kBlank = 0x20;
constexpr char16_t kLongVowelMark = 0x30FC;

// Code (two ASCII characters) -> kana or symbol. 0 means "no such code".
struct CodeTable {
    // The two ASCII characters form the index, first * 128 + second, so "ka" is at 107 * 128 + 97.
    // Both characters must be below 128: get checks this, while set relies on its literals.
    std::array<char16_t, 128 * 128> v{};
    constexpr void set(const char* code, char16_t cp)
    {
        v[size_t(code[0]) * 128 + size_t(code[1])] = cp;
    }
    constexpr char16_t get(char16_t a, char16_t b) const
    {
        return (a < 128 && b < 128) ? v[size_t(a) * 128 + b] : char16_t(0);
    }
};

// Made by the compiler: the table is read-only data, of which a lookup
// reads one page, instead of 32 KB cleared and filled at the first lookup.
const CodeTable& codeTable()
{
    // The table accepts two families of codes at once. The input form comes from KanaTextToCodes
    // and RomajiToNotation ("_a", "_A", "YA", "TU", "nn"); the other comes from DecodeReadingParts
    // (" a", "Xa", "xa", "ye", "yi"). Both families lead to the same kana, so a new code must not
    // collide with either.
    static constexpr CodeTable table = [] {
        CodeTable t;
        const char vowels[] = "aiueo";
        const char capitals[] = "AIUEO";
        const char16_t plain[] = {0x3042, 0x3044, 0x3046, 0x3048, 0x304A};
        for (int k = 0; k < 5; ++k) {
            const char blankForm[3] = {' ', vowels[k], 0};
            const char inputForm[3] = {'_', vowels[k], 0};
            const char smallInput[3] = {'_', capitals[k], 0};
            const char smallDrawing[3] = {'X', vowels[k], 0};
            t.set(blankForm, plain[k]);
            t.set(inputForm, plain[k]);
            // In Unicode the small vowel stands directly before the plain one: あ is 0x3042 and ぁ
            // is 0x3041.
            t.set(smallInput, char16_t(plain[k] - 1));
            t.set(smallDrawing, char16_t(plain[k] - 1));
        }
        t.set("xi", 0x3043);
        t.set("xe", 0x3047);
        // Rows whose voiced forms follow each plain kana directly.
        auto row = [&](char plainC, char voicedC, std::array<char16_t, 5> cps) {
            for (int k = 0; k < 5; ++k) {
                const char p[3] = {plainC, vowels[k], 0};
                const char v[3] = {voicedC, vowels[k], 0};
                // Each voiced kana is one code point after its plain one: か is 0x304B, so "ka"
                // gives 0x304B and "ga" gives 0x304C. The た row is set by hand below because the
                // small っ at 0x3063 breaks this regular spacing.
                t.set(p, cps[size_t(k)]);
                t.set(v, char16_t(cps[size_t(k)] + 1));
            }
        };
        row('k', 'g', {0x304B, 0x304D, 0x304F, 0x3051, 0x3053});
        row('s', 'z', {0x3055, 0x3057, 0x3059, 0x305B, 0x305D});
        t.set("ji", 0x3058);
        t.set("ta", 0x305F); t.set("ti", 0x3061); t.set("tu", 0x3064); t.set("tU", 0x3064);
        t.set("te", 0x3066); t.set("to", 0x3068);
        t.set("da", 0x3060); t.set("di", 0x3062); t.set("du", 0x3065); t.set("dU", 0x3065);
        t.set("de", 0x3067); t.set("do", 0x3069);
        t.set("TU", 0x3063); t.set("ye", 0x3063);
        const char16_t h[] = {0x306F, 0x3072, 0x3075, 0x3078, 0x307B};
        for (int k = 0; k < 5; ++k) {
            const char na[3] = {'n', vowels[k], 0};
            const char ma[3] = {'m', vowels[k], 0};
            const char ra[3] = {'r', vowels[k], 0};
            const char ha[3] = {'h', vowels[k], 0};
            const char ba[3] = {'b', vowels[k], 0};
            const char pa[3] = {'p', vowels[k], 0};
            // The な, ま and ら rows have no voiced forms and are consecutive, so adding k is enough.
            // The は row goes in threes, as は, ば, ぱ, hence the offsets 1 and 2 from h[k].
            t.set(na, char16_t(0x306A + k));
            t.set(ma, char16_t(0x307E + k));
            t.set(ra, char16_t(0x3089 + k));
            t.set(ha, h[k]);
            t.set(ba, char16_t(h[k] + 1));
            t.set(pa, char16_t(h[k] + 2));
        }
        t.set("fu", 0x3075);
        t.set("ya", 0x3084); t.set("yu", 0x3086); t.set("yo", 0x3088);
        t.set("YA", 0x3083); t.set("YU", 0x3085); t.set("YO", 0x3087);
        t.set("xa", 0x3083); t.set("xu", 0x3085); t.set("xo", 0x3087);
        t.set("wa", 0x308F); t.set("wo", 0x3092);
        t.set("nn", 0x3093); t.set("yi", 0x3093);
        t.set("vu", 0x3094); t.set("vi", 0x3094);
        t.set("qu", 0x3046);                  // う, or ー in katakana
        t.set("wi", 0x3005); t.set("qi", 0x3005);  // 々
        t.set("qe", 0x30F6);                  // ヶ
        t.set("qa", 0x309D); t.set("qo", 0x309E);  // ゝ ゞ
        t.set("yy", 0xFFE5);                  // ￥
        t.set("yx", 0x3012);                  // 〒
        t.set("xy", 0x3006);                  // 〆
        t.set("xx", 0x203B);                  // ※
        t.set("  ", kBlank); t.set("--", kBlank); t.set("((", kBlank); t.set("))", kBlank);
        t.set("TT", 0xFF9E); t.set("MM", 0xFF9F);  // separate voicing marks
        return t;
    }();
    return table;
}

// Kana that have a katakana form 96 code points further on.
inline bool hasKatakanaForm(char16_t cp)
{
    return (cp >= 0x3041 && cp <= 0x3094) || cp == 0x309D || cp == 0x309E;
}

// Returns 0 when the pair is no code. For katakana the hiragana code point is moved up by 96, so
// "ka" gives 0x304B or 0x30AB; symbols such as 々 have no such twin and stay as they are.
int notationToKana(char16_t a, char16_t b, bool katakana)
{
    const char16_t cp = codeTable().get(a, b);
    if (cp == 0 || !katakana || !hasKatakanaForm(cp))
        return cp;
    // This must come before the shift: "qu" is stored as う, and adding 96 would give ウ where a
    // katakana word needs the long-vowel mark ー.
    if (a == u'q' && b == u'u')
        return kLongVowelMark;
    return cp + 96;
}

// ---------------------------------------------------------------- sort keys

struct SortKeys {
    // Two keys per code, indexed as in CodeTable. The coarse key is equal for a plain kana and its
    // voiced forms, while the fine key tells them apart. A stored 0 means the code has no key, so
    // real keys start at 1; they must also stay below 100 to fit the two-digit strings.
    std::array<uint8_t, 128 * 128> coarse{};
    std::array<uint8_t, 128 * 128> fine{};
    constexpr void set(const char* code, int c, int f)
    {
        const size_t k = size_t(code[0]) * 128 + size_t(code[1]);
        coarse[k] = uint8_t(c);
        fine[k] = uint8_t(f);
    }
};

// Made by the compiler, as the code table is.
const SortKeys& sortKeys()
{
    static constexpr SortKeys table = [] {
        SortKeys t;
        const char vowels[] = "aiueo";
        const char capitals[] = "AIUEO";
        // Keys run from first in steps of step, and fineOffset places a voiced form just after its
        // plain kana. With first 6 and step 2, "ki" gets 8 and 8 while "gi" gets 8 and 9, still
        // before "ku" at 10. The は row needs steps of 3 to leave room for both "b" and "p".
        auto row = [&](char c, int first, int step, int fineOffset) {
            for (int k = 0; k < 5; ++k) {
                const char code[3] = {c, vowels[k], 0};
                const int key = first + k * step;
                t.set(code, key, key + fineOffset);
            }
        };
        for (int k = 0; k < 5; ++k) {
            const char small[3] = {'_', capitals[k], 0};
            const char plain[3] = {'_', vowels[k], 0};
            t.set(plain, k + 1, k + 1);
            t.set(small, k + 1, k + 1);
        }
        row('k', 6, 2, 0);
        row('g', 6, 2, 1);
        row('s', 16, 2, 0);
        row('z', 16, 2, 1);
        // じ is written "ji" in the input form, which no row call covers, so it gets by hand the
        // same keys as "zi": 18, as for "si", and 19.
        t.set("ji", 18, 19);
        row('t', 26, 2, 0);
        t.set("TU", 30, 30);
        row('d', 26, 2, 1);
        row('n', 36, 1, 0);
        row('h', 41, 3, 0);
        row('b', 41, 3, 1);
        row('p', 41, 3, 2);
        row('m', 56, 1, 0);
        t.set("ya", 61, 61); t.set("YA", 61, 61);
        t.set("yu", 62, 62); t.set("YU", 62, 62);
        t.set("yo", 63, 63); t.set("YO", 63, 63);
        row('r', 64, 1, 0);
        t.set("wa", 69, 69); t.set("wi", 70, 70); t.set("wu", 71, 71);
        t.set("we", 72, 72); t.set("wo", 73, 73);
        t.set("nn", 74, 74);
        return t;
    }();
    return table;
}

const std::array<QString, 100>& twoDigitStrings()
{
    static const std::array<QString, 100> t = [] {
        std::array<QString, 100> a;
        for (int i = 0; i < 100; ++i)
            a[size_t(i)] = QString::asprintf("%02d", i);
        return a;
    }();
    return t;
}

// A static inside the function is made at its first use, so a sink can be set or a message
// reported even while other static objects are still being initialised.
ReadingMessageSink& messageSink()
{
    static ReadingMessageSink sink;
    return sink;
}

// ---------------------------------------------------------------- normalising

// Characters that stand alone among the codes and are copied unchanged. The
// vertical bar (the middle dot of a word's writing) is among them so that a
// ・ taken from kana survives into the notation; read as the start of a code
// it would swallow the next letter and shift every code after it.
inline bool isSingleMark(char16_t c)
{
    // Only the first character of an element may be tested here. "I" and "V" are marks on their
    // own, but the "I" of "_I" is the second half of a code, so callers must advance by
    // elementLength to stay in step.
    return isDigit(c) || isOneOf(c, "!\"#()*,-./:;<=>?@IV[]^|");
}

// Length of the element that starts at i: 1 for a single mark (a "--" is a
// two-character code) or a cut-off last code, 2 otherwise, 0 past the end.
inline int elementLength(const Text& s, qsizetype i)
{
    if (i >= s.n)
        return 0;
    const char16_t c = s[i];
    if (isSingleMark(c) && !(c == u'-' && s[i + 1] == u'-'))
        return 1;
    return i + 1 < s.n ? 2 : 1;
}

// First step of NormalizeNotation: separate voicing marks joined to the code
// before them.
QString mergeVoicingMarks(QStringView codes)
{
    const Text s(codes);
    QString out;
    out.reserve(s.n);
    qsizetype i = 0;
    while (i < s.n) {
        const int len = elementLength(s, i);
        if (len == 1) {
            // Single marks and a cut-off last character are copied before s[i + 1] is used as half
            // of a code, so the pairs after them stay aligned.
            put(out, s[i]);
            ++i;
            continue;
        }
        char16_t a = s[i], b = s[i + 1];
        if ((a == u'T' && b == u'T') || (a == u'M' && b == u'M')) {
            i += 2;  // a mark with nothing to join is dropped
            continue;
        }
        const qsizetype j = i + 2;
        const char16_t m0 = s[j], m1 = s[j + 1];
        if (elementLength(s, j) == 2 && m0 == u'T' && m1 == u'T') {
            if (a == u'h') a = u'b';
            else if (a == u'k') a = u'g';
            else if (a == u's') a = (b == u'i') ? u'j' : u'z';
            else if (a == u't') a = (b == u'u') ? u'z' : u'd';
            else if (a == u'_' && b == u'u') { a = u'v'; }
            i = j + 2;
        } else if (elementLength(s, j) == 2 && m0 == u'M' && m1 == u'M') {
            if (a == u'h')
                a = u'p';
            i = j + 2;
        } else {
            i = j;
        }
        put(out, a, b);
    }
    return out;
}

// Consonants that a small tsu can double in the notation so that decoding
// gives the small tsu back.
inline bool doublesInNotation(char16_t c)
{
    // These are letters whose doubled form DecodeReadingParts reads as a small tsu, as "kk" in
    // "gakko:". A letter may be added here only if the decoder has that case too, or the small tsu
    // is lost on the way back.
    return isOneOf(c, "bdfghjkpqrstyz");
}

}  // namespace

// ==================================================================== public

void SetReadingMessageSink(ReadingMessageSink sink)
{
    messageSink() = std::move(sink);
}

void ReportReadingMessage(const QString& text)
{
    // A sink that tests false, as when none was ever set, sends the text to Qt's warning log, so
    // the message is not lost.
    if (const auto& sink = messageSink())
        sink(text);
    else
        qWarning().noquote() << text;
}

// The number counts from 1 and indexes the array directly, without subtracting one. Numbers out of
// range and entries that hold no valid character give an empty string; surrogate values are
// refused because they cannot stand alone. A code point above 0xFFFF comes back as two QChars, so
// callers must not assume a length of 1.
QString CodeToText(int KanjiNumber)
{
    if (KanjiNumber < 1 || KanjiNumber > KanjiArrayCapacity)
        return {};
    const int cp = KanjiCodePoints[size_t(KanjiNumber)];
    if (cp <= 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return {};
    const char32_t c = char32_t(cp);
    return QString::fromUcs4(&c, 1);
}

// Gives the input-form code, such as "_a" for あ, and not the finished notation. Hiragana and
// half-width katakana are covered; full-width katakana falls through both ranges and gives an
// empty string. KanaTextToCodes handles that script by shifting it down by 96 first.
QString KanaToNotation(int CodePoint)
{
    if (CodePoint >= kHiraganaFirst && CodePoint < kHiraganaFirst + kHiraganaCount)
        return hiraganaStrings().s[size_t(CodePoint - kHiraganaFirst)];
    return HalfWidthKanaToNotation(CodePoint);
}

QString HalfWidthKanaToNotation(int CodePoint)
{
    if (CodePoint >= kHalfWidthFirst && CodePoint < kHalfWidthFirst + kHalfWidthCount)
        return halfWidthStrings().s[size_t(CodePoint - kHalfWidthFirst)];
    return {};
}

// The code is taken from the last two characters, so a leading "^" may stand before it: "^ka"
// gives カ even while KatakanaSection is off, and the flag itself is not changed. A text too short
// or a pair not in the table is reported and gives 0, which callers must test for before using it
// as a character.
int NotationToKana(QStringView Code)
{
    const qsizetype n = Code.size();
    const bool katakana = KatakanaSection || (n > 0 && Code[0] == u'^');
    const int cp = n >= 2 ? notationToKana(Code[n - 2].unicode(), Code[n - 1].unicode(), katakana) : 0;
    if (cp == 0)
        ReportReadingMessage(QStringLiteral("Wrong syllable: ") + Code.toString());
    return cp;
}

// Numbers 1 to 70 index the table, which holds the 46 plain kana first and then the voiced ones;
// any other number, 71 included, gives ぽ. Katakana needs both AsKatakana and a ForDisplay of 1:
// number 6 is then 0x304B + 96, カ, and otherwise か.
int KanaBySyllableNumber(int N, bool AsKatakana, int ForDisplay)
{
    static constexpr char16_t kTable[70] = {
        0x3042, 0x3044, 0x3046, 0x3048, 0x304A,  // あ
        0x304B, 0x304D, 0x304F, 0x3051, 0x3053,  // か
        0x3055, 0x3057, 0x3059, 0x305B, 0x305D,  // さ
        0x305F, 0x3061, 0x3064, 0x3066, 0x3068,  // た
        0x306A, 0x306B, 0x306C, 0x306D, 0x306E,  // な
        0x306F, 0x3072, 0x3075, 0x3078, 0x307B,  // は
        0x307E, 0x307F, 0x3080, 0x3081, 0x3082,  // ま
        0x3084, 0x3086, 0x3088,                  // や
        0x3089, 0x308A, 0x308B, 0x308C, 0x308D,  // ら
        0x308F, 0x3092, 0x3093,                  // わ を ん
        0x304C, 0x304E, 0x3050, 0x3052, 0x3054,  // が
        0x3056, 0x3058, 0x305A, 0x305C, 0x305E,  // ざ
        0x3060, 0x3062, 0x3065, 0x3067, 0x3069,  // だ
        0x3070, 0x3073, 0x3076, 0x3079, 0x307C,  // ば
        0x3071, 0x3074, 0x3077, 0x307A,          // ぱぴぷぺ
    };
    const int kana = (N >= 1 && N <= 70) ? kTable[N - 1] : 0x307D;  // ぽ
    return (AsKatakana && ForDisplay == 1) ? kana + 96 : kana;
}

// Walks the codes element by element, looking one element ahead and remembering the last vowel.
// For がっこう, "gaTUko_u": "ga" is copied, "TU" sees the "k" ahead and writes "k", "ko" is copied,
// and "_u" after an "o" becomes ":", giving "gakko:". The order of the branches matters, since the
// special pairs must be tried before the general rules that would also match them.
QString NormalizeNotation(QStringView Codes)
{
    QString merged;
    // Voicing marks are merged before the main loop because its rules look at the consonant: a
    // "kaTT" left as it is would never be seen as "ga". The string merged is declared outside this
    // block because Codes goes on viewing it.
    if (Codes.contains(u"TT") || Codes.contains(u"MM")) {
        merged = mergeVoicingMarks(Codes);
        Codes = merged;
    }
    const Text s(Codes);
    QString out;
    out.reserve(s.n + 8);
    char16_t prevVowel = 0;  // vowel of the previous code, lower case
    qsizetype i = 0;
    while (i < s.n) {
        const int len = elementLength(s, i);
        if (len == 1) {  // a mark, or a code cut off at the end
            put(out, s[i]);
            prevVowel = 0;
            ++i;
            continue;
        }
        const char16_t c0 = s[i], c1 = s[i + 1];
        const qsizetype j = i + 2;
        const int nextLen = elementLength(s, j);
        // When the next element is a single mark, n0 holds the mark and n1 is 0; at the end both
        // are 0. Rules that need a small kana ahead then fail without further checks.
        const char16_t n0 = nextLen > 0 ? s[j] : 0;
        const char16_t n1 = nextLen == 2 ? s[j + 1] : 0;
        bool consumeNext = false;

        if ((c0 == u'-' && c1 == u'-') || (c0 == u'q' && c1 == u'u')) {
            put(out, u':');
        } else if (c0 == u'n' && c1 == u'n') {
            // ん before a vowel or "y" needs the apostrophe: "kinn_enn" becomes "kin'en", while a
            // bare "kinen" would be decoded as きねん. Before b, m and p it is written "m", which the
            // decoder also reads as ん there.
            if (isOneOf(n0, "bmp"))
                put(out, u'm');
            else if (n0 == u'_' || n0 == u'y')
                put(out, u'n', u'\'');
            else
                put(out, u'n');
        } else if (c0 == u't' && c1 == u'u') {
            // つぁ and the like: decoding reads "ts" + a vowel back as つ + small vowel;
            // "tsua" would come back as つあ, the small vowel lost.
            if (n0 == u'_' && isOneOf(n1, "AEIO")) {
                put(out, u't', u's');
                put(out, toLower(n1));
                consumeNext = true;
            } else {
                put(out, "tsu");
            }
        } else if (c0 == u'y' && c1 == u'i') {
            put(out, u'n');
        } else if (c0 == u'_' && c1 == u'u') {
            // Only the "w" is written here; the small vowel ahead is left for the next round, so
            // "_u_I" ends as "wi". After "o" or "u" the う is a lengthening and becomes ":", unless
            // the text already ends in ":". Thus "ko_u_u" gives "ko:u" and not two colons in a
            // row.
            if (n0 == u'_' && isOneOf(n1, "EIO"))
                put(out, u'w');
            else if ((prevVowel == u'o' || prevVowel == u'u') && !out.endsWith(u':'))
                put(out, u':');
            else
                put(out, u'u');
        } else if (c0 == u'_' || (c0 == u' ' && isVowel(c1))) {
            put(out, toLower(c1));  // small vowels become plain vowels
        } else if (c0 == u'T' && c1 == u'U') {
            // The small tsu doubles the next consonant. Where doubling cannot
            // carry it (before a vowel, n, m, w, v, a mark, before "ha", which
            // would read as the particle, or at the end) it is written "'".
            if (n0 == u'h' && n1 == u'u')
                put(out, u'f');
            else if (nextLen == 2 && doublesInNotation(n0) && !(n0 == u'h' && n1 == u'a'))
                put(out, n0);
            else
                put(out, u'\'');
        } else if ((c0 == u's' || c0 == u't') && c1 == u'i') {
            const char* head = c0 == u's' ? "sh" : "ch";
            // The small kana supplies the vowel and replaces the "i": "siYA" becomes "sha", "tiYO"
            // becomes "cho" and "si_E" becomes "she". Without a small kana the plain "shi" or
            // "chi" is written.
            if (n0 == u'Y' || (n0 == u'_' && n1 == u'E')) {
                put(out, head);
                put(out, toLower(n1));
                consumeNext = true;
            } else {
                put(out, head);
                put(out, u'i');
            }
        } else if ((c0 == u't' || c0 == u'd') && c1 == u'o' && n0 == u'_' && n1 == u'U') {
            put(out, c0, u'u');
            consumeNext = true;
        } else if (c1 == u'i' && n0 == u'Y') {
            put(out, c0);
            // The "j" already carries the y-sound, so "jiYU" is written "ju", while "kiYU" is
            // "kyu".
            if (c0 != u'j')
                put(out, u'y');
            put(out, toLower(n1));
            consumeNext = true;
        } else if (c0 == u'j' && c1 == u'i' && n0 == u'_' && n1 == u'E') {
            put(out, u'j', u'e');  // じぇ, as "she" and "che" are written; "jie" reads back as じえ
            consumeNext = true;
        } else if ((c0 == u't' || c0 == u'd') && c1 == u'e' && n0 == u'_' && n1 == u'I') {
            // The result "ti" is also how the decoder's input for ち can look: DecodeReadingParts
            // gives ティ back only while KatakanaWord is set.
            put(out, c0, u'i');
            consumeNext = true;
        } else if ((c0 == u't' || c0 == u'd') && c1 == u'e' && n0 == u'Y' && isOneOf(n1, "AUO")) {
            put(out, c0, u'y');
            put(out, toLower(n1));
            consumeNext = true;
        } else if ((c0 == u'h' || c0 == u'v') && c1 == u'u' && (n0 == u'_' || n0 == u'Y')
                   && isLatinUpper(n1)) {
            // Covers ふ and ゔ with a small vowel or a small y-kana: "hu_A" becomes "fa", "huYU"
            // becomes "fyu" and "vu_A" becomes "va". A plain "hu" is left to the next branch and
            // becomes "fu".
            put(out, c0 == u'h' ? u'f' : u'v');
            if (n0 == u'Y')
                put(out, u'y');
            put(out, toLower(n1));
            consumeNext = true;
        } else if (c0 == u'h' && c1 == u'u') {
            put(out, u'f', u'u');
        } else {
            put(out, c0, c1);
        }

        if (consumeNext) {
            // The small kana is the one that sounds last, so its vowel decides about a following
            // う: "kiYO_u" gives "kyo" and then ":", that is "kyo:". Keeping the "i" of "ki" would
            // give "kyou".
            prevVowel = toLower(n1);
            i = j + 2;
        } else {
            prevVowel = toLower(c1);
            i = j;
        }
    }
    return out;
}

// Produces input-form codes, not finished notation, by reading the lower-cased text one letter or
// syllable at a time. Ordinary letters are copied singly, so a consonant and its vowel join into a
// code by themselves: "tokyo" becomes "to", then "k", then "iYO" for "yo", in all "tokiYO". An
// apostrophe alone stands for the small tsu; elsewhere it only separates syllables.
QString RomajiToNotation(QStringView Romaji)
{
    const QString lowered = Romaji.toString().toLower();
    if (lowered == u"'")
        return QStringLiteral("TU");
    const Text s(lowered);
    QString out;
    out.reserve(s.n * 2 + 4);
    qsizetype i = 0;
    while (i < s.n) {
        const char16_t c = s[i];
        if (c == u'\'') {
            ++i;
            continue;
        }
        // A single consonant has no second half and would leave a broken code, so "kak" gives
        // "ka". A final "n" is exempt because it stands for ん.
        if (i == s.n - 1 && !(isVowel(c) || c == u':' || c == u'=' || c == u'n'))
            break;  // a consonant left over at the end
        const char16_t prev = s[i - 1];
        // A vowel that starts a syllable of its own becomes a vowel code. The
        // apostrophe of "kan'i" counts as such a boundary, else the "i" stands
        // alone as half a code and the codes after it are misread.
        if (isVowel(c)
            && (i == 0 || isOneOf(prev, " :='") || isVowel(prev) || isDigit(prev)))
            put(out, u'_');
        const char16_t next = s[i + 1];
        const char16_t after = s[i + 2];
        if (c == u's' && next == u'h') {
            // With "a", "o" or "u" behind it the whole syllable is written, "sha" as "siYA".
            // Otherwise only "sh" is consumed and the vowel is copied on the next round, so "shi"
            // becomes "si".
            put(out, u's');
            if (isOneOf(after, "aou")) {
                put(out, u'i', u'Y');
                put(out, toUpper(after));
                i += 3;
            } else {
                i += 2;
            }
        } else if (c == u'f') {
            // Both "f" and the letter after it are consumed: "fu" gives "hu" and "fa" gives
            // "hu_A".
            put(out, "hu");
            if (isOneOf(next, "aeio")) {
                put(out, u'_');
                put(out, toUpper(next));
            }
            i += 2;
        } else if (c == u'w' && (next == u'e' || next == u'i')) {
            put(out, "_u_");
            put(out, toUpper(next));
            i += 2;
        } else if (c == u'j' && next == u'e') {
            put(out, "ji_E");
            i += 2;
        } else if (c == u'j' && isOneOf(next, "aou")) {
            put(out, "jiY");
            put(out, toUpper(next));
            i += 2;
        } else if (c == u'c' && next == u'h') {
            put(out, u't');
            if (isOneOf(after, "aou")) {
                put(out, u'i', u'Y');
                put(out, toUpper(after));
                i += 3;
            } else if (after == u'e') {
                put(out, "i_E");  // ちぇ; "YE" is no code, so "tiYE" would not decode
                i += 3;
            } else {
                i += 2;
            }
        } else if (c == u'y' && i > 0 && isLatinLower(prev) && !isVowel(prev)) {
            // The consonant before the "y" has already been copied, so only "i" and the small kana
            // are added: the "k" of "kya" is followed by "iYA" to make "kiYA".
            put(out, u'i', u'Y');
            put(out, toUpper(next));
            i += 2;
        } else if ((c == next && isOneOf(c, "bdghjkprstz")) || (c == u't' && next == u'c')) {
            // Small tsu. Only the first letter is taken here: the second starts
            // its own syllable, so "ssha", "jja" and "tcha" keep their y-sound
            // (taking both would leave "ha" after "s" and a bare "a" after "j").
            put(out, "TU");
            i += 1;
        } else if (c == u':') {
            put(out, u'_', u'u');
            ++i;
        } else if (c == u'=') {
            put(out, u'q', u'u');
            ++i;
        } else if (c == u'q' && next == u'e') {
            put(out, u'g', u'a');
            i += 2;
        } else if ((c == u'n' && (i == s.n - 1 || !(isVowel(next) || next == u'y')))
                   || (c == u'm' && isOneOf(next, "bmp") && next != 0)) {
            // One letter is consumed, so the next one starts its own syllable: "onna" becomes
            // "_o", "nn", "na", and the "m" of "shimbun" gives "nn" before "bu". An "n" before a
            // vowel or "y" does not come here and is copied as a consonant.
            put(out, u'n', u'n');
            ++i;
        } else if (c == u' ' || c == u'-' || (c == u's' && prev == u't')
                   || (c == u'h' && (prev == u'c' || prev == u's'))) {
            // These letters add nothing to the code. "tsu" is written "tu" because the "s" after a
            // "t" is dropped here.
            ++i;
        } else {
            put(out, c);
            ++i;
        }
    }
    return out;
}

// Splits a reading into drawing codes, two characters each, so that readers of a part can step by
// two. Codes go to Parts[0] until a digit selects the part of that number; a digit met again goes
// on appending to its part. "gakko:" gives "ga", "ye", "ko", "qu". KatakanaSection is neither
// reset at the start nor restored at the end, so a caller that needs a known script must set it or
// save it around the call.
void DecodeReadingParts(QStringView Reading, ReadingParts& Parts, ReadingNumbers& Numbers)
{
    for (QString& part : Parts)
        part.resize(0);  // keeps the buffers of a caller that decodes in a loop
    Numbers.fill(0);
    if (Reading.isEmpty())
        return;

    // Cyrillic и and й of the Russian data are read as i.
    QString latinI;
    if (Reading.contains(u'и') || Reading.contains(u'й')) {
        latinI = Reading.toString();
        latinI.replace(u'и', u'i').replace(u'й', u'i');
        Reading = latinI;
    }
    const Text s(Reading);
    int numberCount = 0;
    QString* out = &Parts[0];
    // No branch writes more than two characters for each one it reads, so twice the length is
    // enough and the part never grows while it is filled.
    if (out->capacity() < s.n * 2)
        out->reserve(s.n * 2);
    qsizetype i = 0;

    auto letterAnd = [&](char16_t letter, char16_t second) { put(*out, letter, second); };

    while (i < s.n) {
        const char16_t c = s[i];
        const char16_t n1 = s[i + 1];
        const char16_t n2 = s[i + 2];
        if (isDigit(c)) {
            out = &Parts[size_t(c - u'0')];
            if (out->capacity() < s.n * 2)
                out->reserve(s.n * 2);
            ++i;
            continue;
        }
        switch (c) {
        case u'!': case u'(': case u')': case u'*': case u',': case u'-': case u'/':
        case u';': case u'<': case u'=': case u'>': case u'?': case u'@': case u'I':
        case u'V': case u'[': case u']': case u'^': case u'|':
            // A mark is doubled to keep every code two characters wide. "^" and "@" also switch
            // the flag at once, because the rules for ":" and "hha" further on depend on the
            // script in force.
            put(*out, c, c);
            if (c == u'^')
                KatakanaSection = true;
            else if (c == u'@')
                KatakanaSection = false;
            ++i;
            break;
        case u' ':
            ++i;
            break;
        case u'#': {
            // Digits up to the closing "#"; a number without its closing "#"
            // or too long to be a kanji number is not taken.
            qsizetype k = i + 1;
            // Other characters between the two "#" are passed over, and the limit of eight digits
            // keeps value far from overflow and inside an int.
            qint64 value = 0;
            bool valid = true;
            while (k < s.n && s[k] != u'#') {
                if (isDigit(s[k])) {
                    value = value * 10 + (s[k] - u'0');
                    if (value > 99999999)
                        valid = false, value = 0;
                }
                ++k;
            }
            if (k >= s.n)
                valid = false;
            if (valid && numberCount < int(Numbers.size()))
                Numbers[size_t(numberCount)] = int(value);
            // A closed but rejected number still uses up its slot, which stays 0, so later numbers
            // keep their positions. Without a closing "#", k is at the end and the rest of the
            // reading is consumed.
            if (k < s.n)
                ++numberCount;
            i = k + 1;
            break;
        }
        case u'\'':
            // After an "n" the apostrophe only divides syllables, as in "kan'i", where the "n" has
            // already given ん. Anywhere else it is the small tsu that NormalizeNotation could not
            // write as a doubled consonant.
            if (s[i - 1] != u'n')
                put(*out, u'y', u'e');
            ++i;
            break;
        case u':': {
            const char16_t p = s[i - 1];
            // In hiragana a long a, e or i repeats its vowel: "ka:" gives "ka" and " a", かあ. After
            // o and u, or in katakana, "qu" is written, which becomes う or ー only when the code is
            // turned into kana.
            if ((p == u'a' || p == u'e' || p == u'i') && !KatakanaSection && !KatakanaWord)
                put(*out, u' ', p);
            else
                put(*out, u'q', u'u');
            ++i;
            break;
        }
        case u'O':
            put(*out, u' ', u'o');
            ++i;
            break;
        case u'T':
            put(*out, u'y', u'e');
            i += 2;
            break;
        case u'a': case u'i': case u'u': case u'e': case u'o':
            put(*out, u' ', c);
            ++i;
            break;
        case u'h':
            // "hha" outside katakana is the particle は, not っは.
            if (n1 == u'h' && n2 == u'a' && !KatakanaSection && !KatakanaWord) {
                ++i;
                break;
            }
            [[fallthrough]];
        case u'b': case u'g': case u'k': case u'p': case u'q': case u'r': case u'y':
            if (n1 == c) {
                // Only the first of the two letters is consumed, so "kka" gives the small tsu "ye"
                // here and "ka" on the next round.
                put(*out, u'y', u'e');
                ++i;
            } else if (n1 == u'y') {
                // A syllable cut off after the "y" writes nothing. Adding a 0 as half of a code
                // would put a character into the part that no table entry matches; the other
                // branches test n1 and n2 for the same reason.
                if (n2 != 0) {
                    letterAnd(c, u'i');
                    put(*out, u'x', n2);
                }
                i += 3;
            } else {
                if (n1 != 0)
                    letterAnd(c, n1);
                i += 2;
            }
            break;
        case u'c':
            // "chi" becomes "ti", and any other vowel adds a small kana: "cha" gives "ti" and
            // "xa", ちゃ.
            if (n1 != u'h') {
                i += 2;  // no "ch": unknown, as below
                break;
            }
            if (n2 != 0) {
                put(*out, u't', u'i');
                if (n2 != u'i')
                    put(*out, u'x', n2);
            }
            i += 3;
            break;
        case u'd': case u't':
            // "t" and "d" are taken as the small tsu before each other and before "c" too, so
            // "tcha" gives "ye" and then the codes of "cha".
            if (n1 == u'c' || n1 == u'd' || n1 == u't') {
                put(*out, u'y', u'e');
                ++i;
            } else if (n1 == u'i') {
                // The notation writes both ち and ティ with "ti" in it, so KatakanaWord decides: when
                // set, "ti" gives "te" and "Xi", otherwise the plain code "ti". "di" follows the
                // same rule.
                if (KatakanaWord) {
                    letterAnd(c, u'e');
                    put(*out, u'X', u'i');
                } else {
                    letterAnd(c, u'i');
                }
                i += 2;
            } else if (n1 == u's') {
                put(*out, u't', u'u');
                // "tsa" gives "tu" and "Xa", つぁ, undoing what NormalizeNotation wrote for "tu_A".
                // "tsu" needs only the "tu".
                if (isOneOf(n2, "aeio") && n2 != 0)
                    put(*out, u'X', n2);
                i += 3;
            } else if (n1 == u'u') {
                letterAnd(c, u'U');
                i += 2;
            } else if (n1 == u'y') {
                // The vowel after the y belongs to this syllable.
                if (n2 != 0) {
                    letterAnd(c, u'e');
                    put(*out, u'x', n2);
                }
                i += 3;
            } else {
                if (n1 != 0)
                    letterAnd(c, n1);
                i += 2;
            }
            break;
        case u'f':
            if (n1 == u'f') {
                put(*out, u'y', u'e');
                ++i;
            } else if (n1 == u'u') {
                put(*out, u'h', u'u');
                i += 2;
            } else if (n1 == u'y') {
                if (n2 != 0) {
                    put(*out, u'h', u'u');
                    put(*out, u'x', n2);
                }
                i += 3;
            } else {
                if (n1 != 0) {
                    put(*out, u'h', u'u');
                    put(*out, u'X', n1);
                }
                i += 2;
            }
            break;
        case u'j':
            if (n1 == u'j') {
                put(*out, u'y', u'e');
                ++i;
            } else if (n1 == u'i') {
                put(*out, u'z', u'i');
                i += 2;
            } else {
                if (n1 != 0) {
                    put(*out, u'z', u'i');
                    put(*out, u'x', n1);
                }
                i += 2;
            }
            break;
        case u'm':
            // The "m" alone is consumed, so "mma" gives ん as "yi" and then "ma".
            if (isOneOf(n1, "bmp") && n1 != 0) {
                put(*out, u'y', u'i');
                ++i;
            } else if (n1 == u'y') {
                if (n2 != 0) {
                    put(*out, u'm', u'i');
                    put(*out, u'x', n2);
                }
                i += 3;
            } else {
                if (n1 != 0)
                    letterAnd(u'm', n1);
                i += 2;
            }
            break;
        case u'n':
            if (n1 == 0) {
                put(*out, u'y', u'i');
                ++i;
            } else if (isVowel(n1)) {
                letterAnd(u'n', n1);
                i += 2;
            } else if (n1 == u'y') {
                if (n2 != 0) {
                    put(*out, u'n', u'i');
                    put(*out, u'x', n2);
                }
                i += 3;
            } else {
                // Before any other consonant or an apostrophe the "n" is ん, and the character
                // after it is left for the next round: "nna" gives "yi" and then "na".
                put(*out, u'y', u'i');
                ++i;
            }
            break;
        case u's': case u'z':
            if (n1 == 0) {
                put(*out, u's', u'u');
                ++i;
            } else if (n1 == u'h') {
                if (n2 == u'i') {
                    put(*out, u's', u'i');
                } else if (n2 != 0) {
                    put(*out, u's', u'i');
                    put(*out, u'x', n2);
                }
                i += 3;
            } else if (n1 == u's' || n1 == u'z') {
                put(*out, u'y', u'e');
                ++i;
            } else {
                letterAnd(c, n1);
                i += 2;
            }
            break;
        case u'v':
            if (n1 == 0 || !(isVowel(n1) || n1 == u'y')) {
                // A "v" without a vowel or "y" behind it is ゔ by itself, and the character after
                // it is not consumed. "va" gives "vi" and "Xa", where "vi" is the table's second
                // code for ゔ.
                put(*out, u'v', u'i');
                ++i;
            } else if (n1 == u'y') {
                if (n2 != 0) {
                    put(*out, u'v', u'i');
                    put(*out, u'x', n2);
                }
                i += 3;
            } else if (n1 == u'u') {
                put(*out, u'v', u'i');
                i += 2;
            } else {
                put(*out, u'v', u'i');
                put(*out, u'X', n1);
                i += 2;
            }
            break;
        case u'w':
            // "wo" is を by default. It becomes ウォ, from " u" and "Xo", only with KatakanaWord set
            // and TildaDrawing off; "we" and "wi" take the small vowel in either case.
            if (n1 == u'e' || n1 == u'i' || (n1 == u'o' && KatakanaWord && !TildaDrawing)) {
                put(*out, u' ', u'u');
                put(*out, u'X', n1);
            } else if (n1 != 0) {
                letterAnd(u'w', n1);
            }
            i += 2;
            break;
        default:
            i += 2;  // unknown: skipped with the character after it
            break;
        }
    }
}

// Expects codes two characters wide from the start of the text; a single character left at the end
// is ignored. "^^" and "@@" print nothing but switch KatakanaSection, which stays switched after
// the return. A pair that is neither a mark nor a code is reported by NotationToKana and left out
// of the result.
QString KanaCodesToText(QStringView Codes)
{
    if (Codes.size() < 2)
        return {};
    QString out;
    out.reserve(Codes.size() / 2 + 1);
    const qsizetype n = Codes.size();
    for (qsizetype i = 0; i + 1 < n; i += 2) {
        const char16_t a = Codes[i].unicode(), b = Codes[i + 1].unicode();
        if (a == u'^' && b == u'^') {
            KatakanaSection = true;
        } else if (a == u'@' && b == u'@') {
            KatakanaSection = false;
        } else if (isOneOf(a, "(),;[]")) {
            // Brackets and the other marks have to be caught before the table lookup, which would
            // turn "((" into a blank and report a pair such as "**" as a wrong syllable.
            put(out, a);
        } else if (a == u'|' && b == u'|') {
            put(out, 0x30FB);
        } else if (a == b && isOneOf(a, "!*/<=>?IV")) {
            put(out, a);
        } else if (const int cp = NotationToKana(Codes.mid(i, 2))) {
            put(out, char16_t(cp));
        }
    }
    return out;
}

// Gives an empty string when the writing is already all kana, and so also for an empty writing,
// since a reading would only repeat it. Otherwise the result comes from Parts[0] alone; syllables
// that a digit moved to another part do not appear.
QString WordReadingInKana(QStringView Writing, QStringView Reading)
{
    bool allKana = true;
    for (QChar ch : Writing)
        if (!isKanaChar(ch.unicode())) {
            allKana = false;
            break;
        }
    if (allKana)
        return {};
    QString compact;
    compact.reserve(Reading.size());
    for (QChar ch : Reading)
        if (ch != u' ' && ch != u'-' && ch != QChar(0x3000))
            compact.append(ch);
    if (compact.isEmpty())
        compact = QStringLiteral(" ");
    // The codes are turned into kana with the script that was in force where
    // each one was decoded; the flag ends as the decoding left it.
    const bool sectionBefore = KatakanaSection;
    ReadingParts parts;
    ReadingNumbers numbers;
    DecodeReadingParts(compact, parts, numbers);
    const bool sectionAfter = KatakanaSection;
    // KanaCodesToText replays the switches stored in the codes, so it must start from the same
    // state as the decoding did. For "ka^ki" begun in hiragana, the decoding ends with the flag
    // on; without this line the "ka" would come out as カ.
    KatakanaSection = sectionBefore;
    QString kana = KanaCodesToText(parts[0]);
    KatakanaSection = sectionAfter;
    return kana;
}

// The key is a string of two digits, so that comparing strings gives the same order as comparing
// numbers. "ga" has the key "06" like "ka", or "07" when Fine is 1. Codes without a key get "99"
// and sort last; that includes the blank form " a", since vowels are keyed as "_a".
QString SyllableSortKey(QStringView Code, int Fine)
{
    int key = 99;
    if (Code.size() >= 2) {
        const char16_t a = Code[0].unicode(), b = Code[1].unicode();
        if (a < 128 && b < 128) {
            const size_t k = size_t(a) * 128 + b;
            const uint8_t v = Fine == 1 ? sortKeys().fine[k] : sortKeys().coarse[k];
            if (v != 0)
                key = v;
        }
    }
    return twoDigitStrings()[size_t(key)];
}

// Gives input-form codes, and characters without one, such as kanji, are left out. With
// MarkKatakana a "^" goes before the first katakana and an "@" where hiragana resumes: カか becomes
// "^ka@ka". The text counts as hiragana at the start, and a text that ends in katakana gets no
// closing "@".
QString KanaTextToCodes(QStringView Kana, bool MarkKatakana)
{
    QString out;
    out.reserve(Kana.size() * 2 + 2);
    bool inKatakana = false;
    auto enter = [&](bool katakana) {
        if (MarkKatakana && katakana != inKatakana)
            put(out, katakana ? u'^' : u'@');
        inKatakana = katakana;
    };
    auto appendCode = [&](int index, const char (*table)[3]) {
        const char* code = table[index];
        if (code[0])
            put(out, char16_t(code[0]), char16_t(code[1]));
    };
    for (QChar ch : Kana) {
        const char16_t c = ch.unicode();
        if (c >= kHiraganaFirst && c < kHiraganaFirst + kHiraganaCount) {
            // The test comes before enter so that a kana with no code does not leave a script
            // switch behind it.
            if (kHiraganaCodes[c - kHiraganaFirst][0]) {
                enter(false);
                appendCode(c - kHiraganaFirst, kHiraganaCodes);
            }
        } else if (c >= 0x30A1 && c <= 0x30F4) {
            // Subtracting 96 lands in the hiragana table for this whole range, from 0x30A1 to
            // 0x3041 and from 0x30F4 to 0x3094, so both scripts share one set of codes and only
            // the switch tells them apart.
            if (kHiraganaCodes[c - 96 - kHiraganaFirst][0]) {
                enter(true);
                appendCode(c - 96 - kHiraganaFirst, kHiraganaCodes);
            }
        } else if (c == kLongVowelMark || c == 0xFF70) {
            // The long-vowel mark does not call enter, so it stays in the section it is found in.
            // This branch must stand before the half-width one, whose range includes 0xFF70 and
            // which would switch to katakana.
            put(out, u'-', u'-');
        } else if (c >= kHalfWidthFirst && c < kHalfWidthFirst + kHalfWidthCount) {
            enter(true);
            appendCode(c - kHalfWidthFirst, kHalfWidthCodes);
        } else if (c == 0x30FB) {
            put(out, u'|');
        } else if (c == u'.' || c == 0x3002) {
            // The doubled stop stays whole when decoded: DecodeReadingParts has no case for "."
            // and skips two characters, so a single one would take the next letter with it.
            put(out, u'.', u'.');
        }
    }
    return out;
}

QString KanaTextToNotation(QStringView Kana)
{
    // The script switches are kept because the notation has no other sign of katakana: カー becomes
    // "^ka--" and then "^ka:". When that is decoded, the "^" makes the ":" a ー instead of a
    // repeated vowel.
    return NormalizeNotation(KanaTextToCodes(Kana, true));
}
