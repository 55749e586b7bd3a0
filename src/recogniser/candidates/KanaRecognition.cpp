// Kana from radicals: a drawing that is one kana, perhaps with its voicing
// sign (two short strokes) or semi-voicing sign (a small circle), becomes one
// syllable in the toolkit's notation ("^" for katakana, " a" for a vowel).

#include "recogniser/ChainSteps.h"
#include "recogniser/candidates/KanaRecognition.h"

#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalCodeTables.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <algorithm>
#include <initializer_list>

namespace recogniser {

namespace {

// The three readings one radical code can give. An empty string means that column has no syllable;
// callers test the first character, so a column must never hold a null pointer.
struct Syllables {
    const char* plain;
    const char* voiced;
    const char* semi;
};

// The rows of codes whose syllables follow one another.
struct Run {
    // Read only when codes is empty, in which case the row covers as many codes in a row as plain
    // has entries. Rows with an explicit list set it to 0.
    int first;
    std::initializer_list<int> codes;   // empty: first, first + 1, ...
    // Matched to the codes by position, so a gap inside a column needs an empty string to hold its
    // place: the voiced column of 7001 and 7003 starts with one so that "^vu" falls to 7003.
    std::initializer_list<const char*> plain, voiced, semi;
};

// Searched before kSingles, and the first row holding the code wins. A code entered in both tables
// would take its reading from here.
const Run kRuns[] = {
    {6001, {}, {" a", " i", " u", " e", " o"}, {}, {}},
    {0, {6006, 6007, 6009, 6010}, {"ka", "ki", "ke", "ko"}, {"ga", "gi", "ge", "go"}, {}},
    {6011, {}, {"sa", "si", "su", "se", "so"}, {"za", "zi", "zu", "ze", "zo"}, {}},
    {6016, {}, {"ta", "ti", "tu", "te", "to"}, {"da", "di", "du", "de", "do"}, {}},
    {6021, {}, {"na", "ni", "nu", "ne", "no"}, {}, {}},
    {6026, {}, {"ha", "hi", "hu", "he", "ho"}, {"ba", "bi", "bu", "be", "bo"}, {"pa", "pi", "pu", "pe", "po"}},
    {6031, {}, {"ma", "mi", "mu", "me", "mo"}, {}, {}},
    {0, {6036, 6037, 6038, 6040}, {"ya", "yi", "yu", "yo"}, {}, {}},
    {6041, {}, {"ra", "ri", "ru", "re", "ro"}, {}, {}},
    {0, {6046, 6047, 6050}, {"wa", "wi", "wo"}, {}, {}},
    {0, {7001, 7003}, {"^ a", "^ u"}, {"", "^vu"}, {}},
    {0, {7007, 7009}, {"^ki", "^ke"}, {"^gi", "^ge"}, {}},
    {7011, {}, {"^sa", "^si", "^su", "^se", "^so"}, {"^za", "^zi", "^zu", "^ze", "^zo"}, {}},
    {7017, {}, {"^ti", "^tu", "^te"}, {"^di", "^du", "^de"}, {}},
    {0, {7032, 7035, 7036}, {"^mi", "^mo", "^ya"}, {}, {}},
    {0, {7042, 7043}, {"^ri", "^ru"}, {}, {}},
    {0, {7046, 7050}, {"^wa", "^wo"}, {}, {}},
};

// Radical codes read as kana, one row each ("" where a column gives nothing;
// the plain column's conditions are applied in plainSyllable).
struct Single {
    // Codes that share a row give the same syllables in all three columns.
    std::initializer_list<int> codes;
    Syllables s;
};

// An empty plain column beside a filled voiced one, as for 75, 306 and 217, makes a code readable
// only when it carries a sign.
const Single kSingles[] = {
    {{8022}, {"tu", "du", ""}},
    {{8029}, {"qa", "qo", ""}},
    {{8050}, {"yx", "", ""}},
    {{8051}, {"xy", "", ""}},
    {{7037, 1321}, {"^yi", "", ""}},
    {{7}, {"^ni", "", ""}},
    {{10}, {"^yu", "", ""}},
    {{13, 19}, {"^qu", "", ""}},
    {{20}, {"^ru", "", ""}},
    {{34}, {"^mu", "", ""}},
    {{36}, {"^na", "", ""}},
    {{37}, {"^ha", "^ba", "^pa"}},
    {{47}, {"^ e", "", ""}},
    {{61}, {"^ro", "", ""}},
    {{72, 317}, {"^me", "", ""}},
    {{75, 306}, {"", "^be", "^pe"}},
    {{516}, {"^he", "^be", "^pe"}},
    {{111, 414, 551}, {"^to", "^do", ""}},
    {{112}, {"ko", "go", ""}},
    {{121, 1765, 7030}, {"^ho", "^bo", "^po"}},
    {{175, 907}, {"^nu", "", ""}},
    {{182}, {"^ka", "^ga", ""}},
    {{213}, {"^hi", "^bi", "^pi"}},
    {{217}, {"", "^di", ""}},
    {{285, 403}, {"^no", "", ""}},
    {{302, 1046}, {"^hu", "^bu", "^pu"}},
    {{303}, {"^ra", "", ""}},
    {{338}, {"^ta", "^da", ""}},
    {{360}, {"^yo", "", ""}},
    {{397}, {"^ma", "", ""}},
    {{457}, {"^re", "", ""}},
    {{532}, {"^ o", "", ""}},
    {{578}, {"^ri", "", ""}},
    {{777}, {"yy", "", ""}},
    {{972}, {"^ki", "^gi", ""}},
    {{1005}, {"^so", "^zo", ""}},
    {{1025}, {"^ko", "^go", ""}},
    {{1058}, {"^re", "", ""}},
    {{1059}, {"xx", "", ""}},
    {{1094}, {"^mo", "", ""}},
    {{1165}, {"ku", "gu", ""}},
    {{1221}, {"si", "zi", ""}},
    {{1624}, {"^ku", "^gu", ""}},
    {{2009}, {"^ i", "", ""}},
    {{2085}, {"^si", "^zi", ""}},
    {{2113}, {"^ne", "", ""}},
};

// An index past the end gives the empty string, which lets a row leave out columns it has no
// readings for.
const char* pick(std::initializer_list<const char*> column, size_t i)
{
    return i < column.size() ? column.begin()[i] : "";
}

// Finds the row of a code, first in the runs and then in the singles. An unknown code gives three
// empty strings, so the result can be used without a separate found test.
Syllables syllablesOf(int code)
{
    for (const Run& run : kRuns) {
        size_t i = 0;
        bool found = false;
        if (run.codes.size() == 0) {
            if (code >= run.first && code < run.first + int(run.plain.size())) {
                // The offset from first picks the entry: 6018 in the row starting at 6016 gives 2,
                // hence "tu", voiced "du" and no semi-voiced reading.
                i = size_t(code - run.first);
                found = true;
            }
        } else {
            const auto at = std::find(run.codes.begin(), run.codes.end(), code);
            if (at != run.codes.end()) {
                i = size_t(at - run.codes.begin());
                found = true;
            }
        }
        if (found)
            return {pick(run.plain, i), pick(run.voiced, i), pick(run.semi, i)};
    }
    for (const Single& s : kSingles)
        if (std::find(s.codes.begin(), s.codes.end(), code) != s.codes.end())
            return s.s;
    return {"", "", ""};
}

// The slot number is not checked, so callers pass only slots they know to be filled.
TRecognizedRadical& R(int r) { return RecognizedRadicals[size_t(r)]; }
int member(int r, int k) { return R(r).Members[size_t(k)]; }

// The plain column's conditions; "" for no syllable.
std::string plainSyllable(int base, int code)
{
    const TRecognizedRadical& b = R(base);
    // Zero when the radical has no first member. Each case that looks at the stroke tests m1 > 0
    // before using it as an index.
    const int m1 = member(base, 1);
    switch (code) {
    case 61:
        // Assembly set 6 marks the dot beside a vertical as hiragana "ni"
        // (6022 in its MemoCode3, Tags[8]); unmarked, the box reads as "ro".
        return m1 > 0 && PadElements[size_t(m1)].Tags(8) == 6022 ? "ni" : "^ro";
    case 285:
    case 403:
        // The bend of the stroke decides: a negative sense gives no syllable at all, not another
        // one.
        return m1 > 0 && StrokeBendSense(m1) >= 0 ? "^no" : "";
    case 457: {
        // Y grows downwards, so this asks for a shape taller than wide whose right end lies above
        // its lowest point.
        if (!(RadicalWidth(base) < RadicalHeight(base) && b.Rightmost.Y < b.Bottommost.Y))
            return "";
        // A second stroke settles the reading as "^re"; only a lone stroke goes on to the
        // comparison below.
        if (member(base, 2) > 0)
            return "^re";
        // The height of the right end separates the two readings: within the margin above the
        // lowest point it is "si", any higher it is "^re".
        return b.Bottommost.Y - RadicalHeightPart(base, 15) < b.Rightmost.Y ? "si" : "^re";
    }
    case 1005:
        // RecognizeKana puts the same condition on 1005 before it gives the voiced reading, so the
        // two tests have to change together.
        return b.KeyPointA.X == 7010 ? "^so" : "";
    case 1058:
        // The stroke must have no companion in entry 1; one that has gives no syllable.
        return m1 > 0 && PadElements[size_t(m1)].Companions[1] <= 0 ? "^re" : "";
    case 1321:
    case 7037:
        return member(base, 2) > 0 ? "^yi" : "";
    case 2085:
        return member(base, 3) > 0 ? "^si" : "";
    default:
        // Codes without a condition of their own take the plain column as it stands, which is
        // empty for unknown codes.
        return syllablesOf(code).plain;
    }
}

bool codeAmong(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

// Works in three stages: settle the base's code by its shape, judge the signs by code and
// position, then take one column of the syllable table. The count n carries the verdict: 1 is a
// bare base, 2 a base with one sign, 3 a base with two strokes, and 0 a refused sign, which
// matches no branch and so sets no text.
void RecognizeKana(int base, int sign1, int sign2)
{
    TRecognizedRadical& b = R(base);
    const int oldCode = b.Code;
    // Two codes read differently by the shape of the stroke.
    if (b.Code == 306 || b.Code == 75) {
        const int m1 = member(base, 1);
        // The index is clamped because m1 may be 0; the entry is used for a decision only after m1
        // > 0 has been tested.
        const TPadElement& e = PadElementBackup[size_t(std::max(m1, 0))];
        const int companion = m1 > 0 ? PadElements[size_t(m1)].Companions[1] : 0;
        // Compares the slopes on both sides of the peak. With the left end at 10 and the peak at
        // 30, a right end at 70 gives 40 > 30 and code 516, while one at 60 gives 30 > 30 and
        // fails.
        if (IsLoneStrokeRadical(base) && (b.Rightmost.X - b.Topmost.X) > 1.5 * (b.Topmost.X - b.Leftmost.X))
            b.Code = 516;
        else if (m1 > 0 && companion > 0 && e.Rightmost.X < PadElementBackup[size_t(companion)].Leftmost.X)
            b.Code = 37;
    }
    // Holds the adjusted code, which decides the tests and the table lookup from here on.
    const int h = b.Code;
    int semi = 0, voiced = 0, second = 0, n = 1;
    if (sign1 > 0) {
        // The sign's code alone decides its kind; whatever is not one of these three is treated as
        // a voicing stroke.
        if (codeAmong(R(sign1).Code, {7000, 61, 1865}))
            semi = sign1;
        else
            voiced = sign1;
        // With a single voicing sign both names mean the same slot, so the closeness test below
        // compares it with itself and lets it through.
        second = sign2 > 0 ? sign2 : voiced;
        n = sign2 > 0 ? 3 : 2;
    }
    // The first sign: not too tall, not left of the base nor below it.
    const int s = semi > 0 ? semi : voiced;
    // For a base 90 high, a sign of 60 still passes because 1.5 * 60 is not above 90, while one of
    // 61 is refused.
    if (s > 0 && h > 0
        && (1.5 * RadicalHeight(s) > RadicalHeight(base) || R(s).Leftmost.X < b.Leftmost.X
            || R(s).Bottommost.Y > b.Bottommost.Y))
        n = 0;
    // The two voicing strokes lie close together.
    if (voiced > 0 && second > 0
        && (R(second).Bottommost.Y < R(voiced).Topmost.Y - RadicalHeight(voiced)
            || R(voiced).Bottommost.Y < R(second).Topmost.Y - RadicalHeight(second)))
        n = 0;

    const Syllables syl = syllablesOf(h);
    if (semi > 0 && n == 2
        && (codeAmong(h, {37, 3673, 75, 306, 1046, 7030, 1765, 121, 516, 302, 213}) || (h >= 6026 && h <= 6030))) {
        // Gives the sign one uniform code whichever of the accepted ones it was recognised as.
        // Unlike the base's code, this change stays.
        R(semi).Code = 7000;
        if (*syl.semi)
            SetKanaText(syl.semi);
        // When the circle was listed first, the base is moved ahead of it. The test of entry 3
        // limits this to an order of at most two entries.
        if (RadicalsInReadingOrder[1] == semi && RadicalsInReadingOrder[3] == 0 && !SequenceMode)
            std::swap(RadicalsInReadingOrder[1], RadicalsInReadingOrder[2]);
    } else if (second > 0 && (n == 3 || (n == 2 && codeAmong(R(voiced).Code, {6002, 255, 260})))
               && (codeAmong(h, {121, 1765, 306, 7030, 1221, 112, 111, 414, 551, 972, 1025, 217, 338, 1046, 8022, 1624,
                                 1165, 3673, 37, 516, 302, 213, 182, 2085, 75})
                   || (h == 1005 && b.KeyPointA.X == 7010) || (h >= 6006 && h <= 6020) || (h >= 6026 && h <= 6030)
                   || (h >= 7007 && h <= 7030) || h == 7003 || h == 8029)) {
        // The code ranges above are wider than the table: 7008 passes them but has no row, so its
        // column is empty and no text is set.
        if (*syl.voiced)
            SetKanaText(syl.voiced);
        if (!SequenceMode) {
            RadicalsInReadingOrder[1] = base;
            int sign = voiced;
            if (n == 3) {
                // The join's outcome is read from CurrentRadical: it must have moved to another
                // slot, and that slot must hold 7051.
                const int before = CurrentRadical;
                JoinRadicals(7051, voiced, sign2, 0, 0);
                // A refused join leaves the first stroke standing for the sign.
                if (CurrentRadical != before && R(CurrentRadical).Code == 7051)
                    sign = CurrentRadical;
            }
            // Set for a single sign and for a refused join too, so the order ends up as base
            // followed by 7051 on each path.
            R(sign).Code = 7051;
            RadicalsInReadingOrder[2] = sign;
            RadicalsInReadingOrder[3] = 0;
        }
    } else if (n == 1) {
        const std::string plain = plainSyllable(base, h);
        if (!plain.empty())
            SetKanaText(plain);
    }
    // The shape-based code was only lent for the lookup. A return added above this line would
    // leave the radical with the wrong code for later steps.
    b.Code = oldCode;
}

// Collects the live radicals and decides by their number and shape which one is the base. The
// cases form one else-if chain, so when the chosen base yields no syllable the other arrangements
// are not tried.
void RecognizeKanaFromRadicals()
{
    ShownKanaSyllable.clear();
    RecognizedKanaText.clear();
    int L[5] = {0, 0, 0, 0, 0};
    int found = 0;
    // Code 0 ends the list and negative codes are passed over: codes 6006, -1, 260, 0 give slots 1
    // and 3. A fourth find is kept only to show that there are too many radicals for one kana.
    for (int r = 1; r < RadicalSlotCount && RecognizedRadicals[size_t(r)].Code != 0 && found < 4; ++r)
        if (RecognizedRadicals[size_t(r)].Code > 0)
            L[++found] = r;
    const int L1 = L[1], L2 = L[2], L3 = L[3], L4 = L[4];
    if (L1 == 0)
        return;
    // Code 1059 is let through even when its shape does not count as standalone.
    if (L2 == 0 && (IsStandaloneShape(L1) || R(L1).Code == 1059))
        RecognizeKana(L1, 0, 0);
    else if (L3 == 0 && L2 > 0 && IsStandaloneShape(L1) && IsMarkLikeRadical(L2))
        RecognizeKana(L1, L2, 0);
    else if (L3 == 0 && L2 > 0 && IsStandaloneShape(L2) && IsMarkLikeRadical(L1))
        RecognizeKana(L2, L1, 0);
    else if (L4 == 0 && L3 > 0 && IsStandaloneShape(L1) && IsVoicingMarkShape(L2) && IsVoicingMarkShape(L3))
        RecognizeKana(L1, L2, L3);
    else if (L4 == 0 && L3 > 0 && IsStandaloneShape(L2) && IsVoicingMarkShape(L1) && IsVoicingMarkShape(L3))
        RecognizeKana(L2, L1, L3);
    else if (L4 == 0 && L3 > 0 && IsStandaloneShape(L3) && IsVoicingMarkShape(L1) && IsVoicingMarkShape(L2))
        RecognizeKana(L3, L1, L2);
    // The text was cleared on entry, so anything in it now comes from the call above.
    if (RecognizedKanaText.empty())
        return;
    TraceRuleWith(0, "kana", [] { return "the drawing reads as " + RecognizedKanaText; });
    ShowKanaCharacter(RecognizedKanaText);
    if (DrillWantsKana)
        ShowKanaWord(RecognizedKanaText);
}

}  // namespace recogniser
