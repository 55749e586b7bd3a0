// Several kana in one drawing read as a word: the drawing is assembled again
// in sequence mode, its radicals sorted into kana and voicing signs, the
// writing direction decided, the kana put in reading order and each read
// with RecognizeKana. Look-alike shapes take the script of their neighbours;
// small kana are told by size and place. A drawing that cannot be read so is
// tried again without its tiny radicals, and at last recognised the
// ordinary way.

#include "recogniser/candidates/CharacterSequence.h"

#include "recogniser/candidates/CandidateSelection.h"
#include "recogniser/ChainSteps.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/candidates/KanaRecognition.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalCodeTables.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace recogniser {

// Reads several kana out of one drawing, working on the radicals left in the shared slots.
// RecognizeCharacterSequence checks the gate, assembles the strokes anew and hands over to
// ReadKanaWordFromRadicals, whose steps must run in their order: each relies on the sort, signs or
// Done flags that earlier ones wrote to RadicalsInText. SequenceRun carries the script score, the
// writing direction and the sequence of slots between them. A failed attempt returns false, and
// RadicalsDropped tells the caller whether another attempt has anything new to look at.
bool KanaWordWanted = false;

namespace {

using Sort = TRadicalInTextSort;

// Radicals and text items share one index: T(i) holds the sort, signs and Done flag of the radical
// in slot i, so a slot number serves for both.
TRecognizedRadical& R(int r) { return RecognizedRadicals[size_t(r)]; }
TRadicalInText& T(int i) { return RadicalsInText[size_t(i)]; }
int L(int r) { return R(r).Leftmost.X; }
int Rt(int r) { return R(r).Rightmost.X; }
int Top(int r) { return R(r).Topmost.Y; }
int Bot(int r) { return R(r).Bottommost.Y; }

// Slots 1 up to the first free one.
int firstFreeSlot()
{
    // Only code 0 ends the scan. Withdrawn radicals have negative codes and still occupy their
    // slots, which is why callers test for Code <= 0 themselves. The result is used as an
    // exclusive bound.
    int n = 1;
    while (n < RadicalSlotCount - 1 && R(n).Code != 0)
        ++n;
    return n;
}

int memberCount(int r)
{
    // Members are counted from index 1, and the first entry that is not positive ends the list.
    int n = 0;
    while (n < RadicalMemberCount && R(r).Members[size_t(n + 1)] > 0)
        ++n;
    return n;
}

// Y grows downwards, so t is the smaller value. Centres are rounded to whole units by integer
// division.
struct Box {
    int l, t, r, b;
    int cx() const { return (l + r) / 2; }
    int cy() const { return (t + b) / 2; }
    int w() const { return r - l; }
    int h() const { return b - t; }
};

// The item's box, widened by its signs sideways (for columns) or up and
// down (for rows).
Box itemBox(int i, bool sideways)
{
    // Only one axis is widened. In a column the signs help to show that two items share it, while
    // top and bottom stay the kana's own, so that a sign cannot upset the order tests.
    Box x{L(i), Top(i), Rt(i), Bot(i)};
    for (int s : {T(i).TM, T(i).TM2}) {
        if (s <= 0)
            continue;
        if (sideways) {
            x.l = std::min(x.l, L(s));
            x.r = std::max(x.r, Rt(s));
        } else {
            x.t = std::min(x.t, Top(s));
            x.b = std::max(x.b, Bot(s));
        }
    }
    return x;
}

// Whether j comes below i in a column. Sharing a column takes only one centre within the other's
// width, so a narrow kana under a wide one passes even when it is off centre.
bool followsBelow(int i, int j)
{
    if (i <= 0 || j <= 0 || i == j)
        return false;
    const Box a = itemBox(i, true), b = itemBox(j, true);
    const bool shareColumn = (a.cx() > b.l && a.cx() < b.r) || (b.cx() > a.l && b.cx() < a.r);
    if (!shareColumn)
        return false;
    // A small kana may sit low beside its neighbour without going past its bottom.
    const int bottomBound = CanBeSmallKana(j) && !CanBeSmallKana(i) ? a.b - a.h() / 4 : a.b;
    // Vertical overlap is allowed; j only has to start lower and end lower. With i from 100 to 140
    // and a small j, the bound is 140 - 10 = 130, so a j ending at 135 still follows.
    if (!(b.t > a.t && b.b > bottomBound))
        return false;
    return RadicalsFormVerticalPair(i, j);
}

// The row counterpart of followsBelow, with boxes widened up and down by the signs. It makes no
// allowance for small kana: both edges of j must lie further right.
bool followsRight(int i, int j)
{
    if (i <= 0 || j <= 0 || i == j)
        return false;
    const Box a = itemBox(i, false), b = itemBox(j, false);
    const bool shareRow = (a.cy() > b.t && a.cy() < b.b) || (b.cy() > a.t && b.cy() < a.b);
    if (!shareRow)
        return false;
    if (!(b.l > a.l && b.r > a.r))
        return false;
    return RadicalsFormHorizontalPair(i, j);
}

// One call's working values.
struct SequenceRun {
    int score = 0;          // > 0 looks like hiragana, < 0 like katakana
    // Least height among radicals that are not mark-like. It stays INT_MAX when there are none,
    // and a 13 then cannot pass the length test in sortItems.
    int smallestHeight = INT_MAX;
    int largestWidth = 0;
    bool columns = false;
    std::vector<int> sequence;
    bool failed = false;
    // Spelled as two characters, the first a space for a plain vowel, with a leading '^' for
    // katakana: " i", "ka", "^ka".
    std::string syllable;   // the current one

    // Replaces the reading of a look-alike shape. The code is changed in the radical and the text
    // item together so that the two stay in step, and the score moves by step, which makes later
    // look-alikes lean the same way.
    void setItem(int slot, const char* s, int code, int step)
    {
        syllable = s;
        R(slot).Code = code;
        T(slot).Code = code;
        score += step;
    }
    // Callers pass the text without '^'; it is put back here from the current syllable, so "TU"
    // becomes "^TU" within katakana.
    void append(const std::string& text)
    {
        RecognizedKanaWord += (!syllable.empty() && syllable[0] == '^' ? "^" : "") + text;
    }
};

bool isKana(int i) { return T(i).RSort == Sort::rtKana; }

std::string readItem(int item)
{
    // RecognizeKana delivers through this shared string, so it is emptied first; otherwise a kana
    // that gives no reading could pass for the one before it.
    RecognizedKanaText.clear();
    RecognizeKana(item, T(item).TM, T(item).TM2);
    return RecognizedKanaText;
}

}  // namespace

// Step 1: whether the drawing may be a word at all.
bool KanaWordGateOpen()
{
    const int end = firstFreeSlot();
    int live = 0, standalone = 0, simple = 0, big = 0;
    for (int s = 1; s < end; ++s) {
        if (R(s).Code <= 0)
            continue;
        ++live;
        const int c = R(s).Code;
        // These four codes do not count as standalone shapes, even where one of the three tests
        // accepts them.
        if ((IsStandaloneShape(s) || c >= 8000 || IsSequenceExceptionRadical(s)) && c != 19 && c != 175 && c != 61
            && c != 8051)
            ++standalone;
        const int members = memberCount(s);
        if (IsStandaloneCode(s) || members < 3)
            ++simple;
        if (members >= 4)
            ++big;
    }
    // An earlier result closes the gate, and this comes before the drill test, so it holds in a
    // drill too.
    if (!ShownKanaSyllable.empty() || BestCandidateKanji != 0)
        return false;
    if (DrillWantsKana)
        return true;
    // Without a standalone shape the radicals must all be light. Two radicals of two members each
    // give simple == live and open the gate; with two and three members, neither having a
    // standalone code, simple is 1 and it stays shut unless CompletenessRuleUsed is set.
    return live >= 2 && (standalone > 0 || (big == 0 && (simple > 2 || simple == live)) || CompletenessRuleUsed);
}

namespace {

// Step 3: every radical can stand alone, there are two items at least and
// no stroke was left over.
bool censusPasses(SequenceRun& run)
{
    const int end = firstFreeSlot();
    bool readable = true;
    int items = 0;
    for (int s = 1; s < end; ++s) {
        const int c = R(s).Code;
        if (c > 0 && !IsStandaloneCode(s) && R(s).Marker != -1111)
            readable = false;
        const bool listed = IsStandaloneRadical(s);
        if (listed || (c > 0 && (c == 19 || c == 13)))
            ++items;
        // 6029, 6018 and 6035 cast no vote because readWord later chooses their script from this
        // very score.
        if (listed && c != 6029 && c != 6018 && c != 6035 && c != 1058)
            run.score += IsHiraganaRadical(s) ? 1 : -1;
        // Both codes pull towards katakana, in addition to the vote they may have cast above as
        // listed radicals.
        if (c == 19 || c == 13)
            --run.score;
        if (c > 0 && !IsMarkLikeRadical(s))
            run.smallestHeight = std::min(run.smallestHeight, RadicalHeight(s));
    }
    bool leftover = false;
    for (int e = 1; e <= ElementCapacity && PadElements[size_t(e)].Kind != 0; ++e)
        leftover = leftover || IsActiveElement(e);
    // A stroke left over means the radicals do not explain the whole drawing. Only a drill accepts
    // that.
    return readable && items >= 2 && (!leftover || DrillWantsKana);
}

// Step 4: kana and signs.
void sortItems(SequenceRun& run)
{
    // Later steps take an unset Done or TM to mean unplaced or unsigned, so nothing from an
    // earlier attempt may remain.
    ClearRadicalsInText();
    const int end = firstFreeSlot();
    for (int s = 1; s < end; ++s) {
        if (R(s).Code <= 0)
            continue;
        // A 13 that is not listed as standalone must be taller than a fifth of the smallest
        // height. With a smallest height of 50, a 13 of height 11 is a kana (55 > 50) and one of
        // height 10 is a sign.
        if (IsStandaloneRadical(s) || (R(s).Code == 13 && 5 * RadicalHeight(s) > run.smallestHeight)) {
            T(s).RSort = Sort::rtKana;
            if (R(s).Code == 13)
                R(s).Marker = 19;
            // Mark-like radicals are left out because attachSigns measures marks against this
            // width.
            if (!IsMarkLikeRadical(s))
                run.largestWidth = std::max(run.largestWidth, RadicalWidth(s));
        } else {
            T(s).RSort = Sort::rtTenten;
        }
        T(s).Code = R(s).Code;
    }
}

// Step 5: each mark finds the kana it belongs to, at its upper right.
void attachSigns(const SequenceRun& run)
{
    const int end = firstFreeSlot();
    for (int i = 1; i < end; ++i) {
        if (R(i).Code <= 0 || !IsMarkLikeRadical(i))
            continue;
        // A mark already sorted as kana is tried as a sign as well if it is small: at height 20
        // beside a largest width of 40, 30 < 40 lets it through.
        if (!(T(i).RSort == Sort::rtTenten || 1.5 * RadicalHeight(i) < run.largestWidth))
            continue;
        // The starting value is also a limit: a kana at distance 1000 or more cannot become the
        // base.
        int best = 1000, base = 0;
        bool madeKi = false;
        for (int j = 1; j < end && !madeKi; ++j) {
            const PadPoint ci = RadicalCentre(i), cj = RadicalCentre(j);
            const int wj = RadicalWidth(j), hj = RadicalHeight(j);
            // Distance from the mark's lower left corner to the kana's upper right corner, so 0 is
            // a mark sitting exactly on that corner.
            const int dist = std::abs(L(i) - Rt(j)) + std::abs(Bot(i) - Top(j));
            // The mark must be higher than the kana and to its right, and near it: for a kana 100
            // wide ending at x 200, its left edge must be below 270 unless the two form a
            // horizontal pair. The last two conditions reject a kana-sorted mark too wide and too
            // far left to be a sign, and a tall mark lying wholly above. Comparing centres also
            // excludes j == i.
            const bool fits =
                T(j).RSort == Sort::rtKana && (ci.X > cj.X || L(i) > R(j).Topmost.X) && ci.Y < cj.Y
                && (Bot(i) > Top(j) || RadicalsFormVerticalPair(i, j))
                && (L(i) < Rt(j) + 0.7 * wj || RadicalsFormHorizontalPair(j, i)) && dist < best
                && !(T(i).RSort == Sort::rtKana && 1.5 * RadicalWidth(i) > wj && L(i) < L(j) + wj / 4)
                && !(2 * RadicalHeight(i) > hj && cj.X > L(i) && Rt(j) + wj / 5 > Rt(i) && Top(j) + hj / 10 > Bot(i));
            if (fits) {
                best = dist;
                base = j;
                continue;
            }
            // A ki whose last stroke was taken for a sign.
            if ((R(j).Code == 7007 || R(j).Code == 972) && (R(i).Code == 873 || R(i).Code == 199) && Bot(i) > Bot(j)
                && Bot(j) - hj / 4 < Top(i) && R(i).Topmost.X < R(j).Bottommost.X && R(i).Topmost.X > L(j) - wj / 3) {
                // The kana takes over the other radical's stroke: its code changes in both records
                // and its box grows to the left and downwards. The absorbed radical gets rtNone,
                // which keeps it out of the ordering.
                R(j).Code = 6007;
                T(j).Code = 6007;
                T(i).RSort = Sort::rtNone;
                R(j).Leftmost.X = std::min(L(j), L(i));
                R(j).Bottommost.Y = std::max(Bot(j), Bot(i));
                madeKi = true;
            }
        }
        // A base found earlier in the loop is ignored here, since the mark has become part of a
        // kana.
        if (madeKi)
            continue;
        if (base > 0) {
            // A mark first sorted as kana changes sort here, so it is not read a second time as an
            // item of its own.
            T(i).RSort = Sort::rtTenten;
            (T(base).TM == 0 ? T(base).TM : T(base).TM2) = i;
        } else if (R(i).Code == 403 || R(i).Code == 13) {
            // With no kana to belong to, these two codes stand as kana themselves; other marks
            // keep the sort they had.
            T(i).RSort = Sort::rtKana;
        }
    }
}

// Step 6: columns (top to bottom) or rows (left to right).
bool writtenInColumns()
{
    const int end = firstFreeSlot();
    int colPairs = 0, rowPairs = 0;
    long colGap = 0, rowGap = 0;
    for (int i = 1; i < end; ++i)
        for (int j = 1; j < end; ++j) {
            if (i == j || !isKana(i) || !isKana(j))
                continue;
            const PadPoint ci = RadicalCentre(i);
            // A small kana beside the middle of its neighbour says little about the direction, so
            // the tests below discount a small j lying wholly to the right of, or wholly below,
            // i's centre.
            const bool smallJ = CanBeSmallKana(j) && RadicalIsSmallerThan(i, j);
            // TextItemFollowsInRow tests for j below i, so a hit counts for columns. It is tried
            // first; a pair counted here is not counted for rows as well.
            if (TextItemFollowsInRow(i, j, 0) && !(smallJ && ci.X < L(j))) {
                ++colPairs;
                colGap += Top(j) - Bot(i);
            } else if (TextItemFollowsInColumn(i, j, 0) && !(smallJ && ci.Y < Top(j))) {
                ++rowPairs;
                rowGap += L(j) - Rt(i);
            }
        }
    // One direction needs a clear lead in pairs: 3 row pairs against 6 column pairs give 3 < 4,
    // hence columns. With 3 against 2 neither test decides.
    if (rowPairs < colPairs / 1.5)
        return true;
    if (colPairs < rowPairs / 1.5)
        return false;
    // The closer spacing wins, by mean gap. Without any pairs both means are 0 and the result is
    // rows.
    return double(rowGap) / std::max(rowPairs, 1) > double(colGap) / std::max(colPairs, 1);
}

// Step 7: the kana in reading order, line by line. False when the lines
// cannot be built.
bool orderItems(SequenceRun& run)
{
    const int end = firstFreeSlot();
    int previousStart = 0;
    for (;;) {
        int provisional = 0;
        // Each pick must lie wholly beyond the one before, so the pass works towards the rightmost
        // column or the topmost row. Of items at x 10 to 40 and 50 to 90, the first sets the bound
        // to 40 and the second replaces it.
        int bound = run.columns ? 0 : 10000;
        for (int k = 1; k < end; ++k) {
            if (!isKana(k) || T(k).Done)
                continue;
            if (run.columns && L(k) > bound) {
                provisional = k;
                bound = Rt(k);
            } else if (!run.columns && Bot(k) < bound) {
                provisional = k;
                bound = Top(k);
            }
        }
        // Also the way out when there is no kana at all; the caller recognises that by the empty
        // sequence.
        if (provisional == 0)
            return true;
        const int x0 = L(provisional), y0 = Bot(provisional);
        const bool small = CanBeSmallKana(provisional);
        int start = 0;
        for (int k = 1; k < end; ++k) {
            if (!isKana(k) || T(k).Done)
                continue;
            // The line starts with the topmost item reaching into the provisional one's column. A
            // small provisional kana may sit off to the side, so others get a fifth of their width
            // extra: with x0 at 100, an item 50 wide ending at 92 counts as 102.
            if (run.columns) {
                if ((Rt(k) > x0 || (small && Rt(k) + RadicalWidth(k) / 5 > x0)) && (start == 0 || Top(k) < Top(start)))
                    start = k;
            } else {
                if ((Top(k) < y0 || (small && Top(k) + RadicalHeight(k) / 5 < y0)) && (start == 0 || L(k) < L(start)))
                    start = k;
            }
        }
        // The provisional item passes its own test unless its box has no width, or no height for
        // rows; this covers that case.
        if (start == 0)
            start = provisional;
        if (previousStart > 0) {
            // Columns must proceed to the left and rows downwards. A line starting back the other
            // way means the grouping is wrong.
            if (run.columns ? L(start) > L(previousStart) : Bot(start) < Bot(previousStart))
                return false;
        }
        // Marked at once so that no item is placed twice; this is also what brings the outer loop
        // to its end.
        T(start).Done = true;
        run.sequence.push_back(start);
        for (;;) {
            // The tests look at the item placed last.
            const int last = run.sequence.back();
            const int before = run.sequence.size() > 1 ? run.sequence[run.sequence.size() - 2] : 0;
            // A 19 in a column or a 13 in a row makes the whole order fail, even when it is the
            // final item.
            if (T(last).Code == (run.columns ? 19 : 13))
                return false;
            int next = 0;
            for (int k = 1; k < end && next == 0; ++k) {
                if (!isKana(k) || T(k).Done)
                    continue;
                const PadPoint ck = RadicalCentre(k);
                // A centre inside the box of the item just placed means the two overlap too much
                // to be separate characters. A small kana is excused if it is smaller than the
                // item before that one.
                const bool inside = ck.X > L(last) && ck.X < Rt(last) && ck.Y > Top(last) && ck.Y < Bot(last);
                if (inside && !(CanBeSmallKana(k) && before > 0 && RadicalIsSmallerThan(before, k)))
                    return false;
                // The item before the last serves as a second anchor, so a full-size kana can
                // follow the full-size one above it although a small kana set to the side comes
                // between.
                if (run.columns ? TextItemFollowsInRow(last, k, before) : TextItemFollowsInColumn(last, k, before))
                    next = k;
            }
            if (next == 0)
                break;
            T(next).Done = true;
            run.sequence.push_back(next);
        }
        previousStart = start;
    }
}

// k's box lies past the neighbour's by a quarter of the neighbour.
bool pastNeighbour(int k, int neighbour, bool columns)
{
    // Small kana sit to the right in a column and low in a row. For a row neighbour with top 100
    // and height 40, the top of k must lie beyond 110.
    return columns ? L(k) > L(neighbour) + RadicalWidth(neighbour) / 4
                   : Top(k) > Top(neighbour) + RadicalHeight(neighbour) / 4;
}

// Step 8: reads the placed kana into RecognizedKanaWord. False when a kana
// reads as nothing.
bool readWord(SequenceRun& run)
{
    // Blanks stand for no neighbour: they match none of the spellings tested below and keep
    // previous[0] readable.
    std::string previous = "   ";
    const size_t count = run.sequence.size();
    for (size_t k = 0; k < count; ++k) {
        const int slot = run.sequence[k];
        const int prevSlot = k > 0 ? run.sequence[k - 1] : 0;
        const int nextSlot = k + 1 < count ? run.sequence[k + 1] : 0;
        run.syllable = readItem(slot);
        // Read ahead because a small tu depends on the consonant after it. This is the raw
        // reading, before any change of script on the next kana's own turn.
        const std::string next = nextSlot > 0 ? readItem(nextSlot) : "   ";
        const std::string cur = run.syllable;
        // The score before this kana is judged. Replacements build on each other: from 0, a "^he"
        // becomes "he" and raises it to 1, after which a "^mo" becomes "mo", which it would not at
        // 0.
        const int s = run.score;
        const int m1 = R(slot).Members[1], m2 = R(slot).Members[2];
        // Saved stroke kinds that settle the shape as ha, so that a hiragana score does not turn
        // it into " i".
        const bool strokesOfHa = m1 > 0 && m2 > 0 && PadElements[size_t(m1)].SavedKind == 3
                                 && (PadElements[size_t(m2)].SavedKind == 4 || PadElements[size_t(m2)].SavedKind == 58);
        // Shapes that look alike in both scripts follow the word.
        if (cur == "^ma" && R(slot).Marker == 7001)
            run.setItem(slot, "^_a", 7001, 0);
        else if (cur == "^he" && s >= 0)
            run.setItem(slot, "he", 6029, +1);
        else if (cur == "he" && s < 0)
            run.setItem(slot, "^he", 7029, -1);
        else if (cur == "^hu" && (s > 0 || (s == 0 && k > 0 && 1.3 * RadicalWidth(slot) < RadicalWidth(prevSlot))))
            run.setItem(slot, "tu", 6018, +1);
        else if (cur == "tu" && s < 0)
            run.setItem(slot, "^fu", 7028, -1);   // written fu: a ^hu would make a vowel after it small
        else if (cur == "si" && s < 0)
            run.setItem(slot, "^re", 7044, -1);
        else if (cur == "^re" && s >= 0)
            run.setItem(slot, "si", 6012, +1);
        else if (cur == " i" && s < 0 && R(slot).Marker == 37)
            run.setItem(slot, "^ha", 37, -1);
        else if (cur == "^ha" && s > 0 && !strokesOfHa)
            run.setItem(slot, " i", 6002, +1);
        else if (cur == "^mo" && s > 0)
            run.setItem(slot, "mo", 6035, +1);
        else if (cur == "mo" && s < 0)
            run.setItem(slot, "^mo", 7035, -1);
        else if (cur == "^ra" && (s > 0 || previous[0] != '^'))
            run.setItem(slot, " u", 6003, +1);
        // Takes back a " u" made just above from "^ra" if the word is still katakana: -3 rises to
        // -2 and returns to -3. From -1 the score reaches 0 and the " u" stays.
        if (run.syllable == " u" && run.score < 0)
            run.setItem(slot, "^ra", 7041, -1);
        const std::string& syl = run.syllable;
        if (syl.empty())
            return false;

        const bool smallerThanPrev = prevSlot > 0 && RadicalIsSmallerThan(prevSlot, slot);
        const bool pastPrev = prevSlot > 0 && pastNeighbour(slot, prevSlot, run.columns);
        // True for "^ a" but not for the "^_a" set above, which is therefore not made small.
        const bool katakanaVowel = syl.size() == 3 && syl[0] == '^' && syl[1] == ' ';
        const auto in = [](char c, const char* set) { return c != 0 && std::string(set).find(c) != std::string::npos; };
        // Hiragana allows a small tu before k, p, s and t only; katakana takes a wider set but
        // requires the next kana to be katakana too.
        const bool tsuBefore = (syl == "tu" && in(next[0], "kpst"))
                               || (syl == "^tu" && next.size() > 1 && next[0] == '^' && in(next[1], "bdghjkpstz"));
        // A small tu needs a neighbour on both sides and must be smaller than, and set off from,
        // each of them. "ki", "tu", "te" then gives "kiTUte".
        if (tsuBefore && k > 0 && nextSlot > 0 && smallerThanPrev && RadicalIsSmallerThan(nextSlot, slot) && pastPrev
            && pastNeighbour(slot, nextSlot, run.columns)) {
            run.append("TU");
        } else if (syl.size() >= 2 && syl[syl.size() - 2] == 'y' && in(syl.back(), "aou") && previous.size() >= 2
                   && previous.back() == 'i' && in(previous[previous.size() - 2], "bghjkmnprst") && k > 0
                   && smallerThanPrev && pastPrev) {
            // Capitals mark a small kana: "ki" followed by a small, offset "ya" is written "kiYA".
            run.append(std::string("Y") + char(syl.back() - 'a' + 'A'));
        } else if (katakanaVowel
                   && (previous == "^hu" || previous == "^te" || previous == "^de" || previous == "^ u"
                       || previous == "^wa")
                   && k > 0 && smallerThanPrev && pastPrev) {
            // A small vowel after one of these five: "^hu" and "^ i" give "^hu^_I".
            run.append(std::string("_") + char(syl.back() - 'a' + 'A'));
        } else if (syl[0] == ' ' || katakanaVowel) {
            run.append(std::string("_") + syl.back());
        } else {
            run.append(syl.substr(syl.size() >= 2 ? syl.size() - 2 : 0));
        }
        // KanaWordMarks becomes 1 for hiragana only, 2 for katakana only and 3 once both have
        // occurred.
        if (syl[0] == '^')
            KanaWordMarks = KanaWordMarks == 0 ? 2 : KanaWordMarks == 1 ? 3 : KanaWordMarks;
        else
            KanaWordMarks = KanaWordMarks == 0 ? 1 : KanaWordMarks == 2 ? 3 : KanaWordMarks;
        // Keeps the spelling after replacement, since the next kana's tests depend on the script
        // finally chosen.
        previous = syl;
    }
    return true;
}

// Step 9: the word and the reading order it leaves.
void publish(const SequenceRun& run)
{
    if (!run.failed) {
        TraceRuleWith(0, "sequence", [] { return "the drawing reads as the word " + RecognizedKanaWord; });
        ShowKanaWord(RecognizedKanaWord);
    }
    // Cleared on failure too, so an earlier reading order does not outlive a failed word. In a
    // drill the order is filled in even when the word failed.
    RadicalsInReadingOrder.fill(0);
    if (!run.sequence.empty() && (!run.failed || DrillWantsKana)) {
        int at = 1;
        for (int item : run.sequence) {
            if (at > 12)
                break;
            // A shape with no kana code keeps its own.
            if (const int kana = RadicalKanaCode(R(item).Code); kana > 0)
                R(item).Code = kana;
            RadicalsInReadingOrder[size_t(at++)] = item;
            const int sign = T(item).TM;
            // A sign takes the place right after its kana and counts towards the twelve. Only the
            // first sign, TM, is entered.
            if (sign > 0 && at <= 12) {
                const int c = R(sign).Code;
                R(sign).Code = (c == 7000 || c == 61 || c == 1865) ? 7000 : 7051;
                RadicalsInReadingOrder[size_t(at++)] = sign;
            }
        }
    }
}

}  // namespace

// Despite the name this looks downwards and is the test for columns. alt is a second anchor tried
// when i fails; 0 means there is none.
bool TextItemFollowsInRow(int i, int j, int alt)
{
    return followsBelow(i, j) || (alt > 0 && alt != j && followsBelow(alt, j));
}

// Looks to the right, the test for rows, with the same use of alt.
bool TextItemFollowsInColumn(int i, int j, int alt)
{
    return followsRight(i, j) || (alt > 0 && alt != j && followsRight(alt, j));
}

// Expects radicals assembled in sequence mode. It returns true only if a word was shown, and it
// turns off SequenceMode and CompletenessRuleUsed in either case.
bool ReadKanaWordFromRadicals()
{
    SequenceMode = true;
    RadicalsDropped = false;
    // Reading the kana one by one must not leave the last of them as the
    // drawing's single kana.
    const std::string singleKana = RecognizedKanaText;
    SequenceRun run;
    if (censusPasses(run)) {
        sortItems(run);
        attachSigns(run);
        // Comes after the signs are attached, because the boxes compared for direction include
        // them.
        run.columns = writtenInColumns();
        const bool ordered = orderItems(run);
        RecognizedKanaWord.clear();
        KanaWordMarks = 0;
        // Only a failed order drops tiny radicals and so allows another attempt. A failed census
        // or an unreadable kana does not.
        if (!ordered || run.sequence.empty()) {
            run.failed = true;
            DropTinyRadicals();
        } else if (!readWord(run)) {
            run.failed = true;
        }
        // readWord may have added several kana before it stopped, so the partial word is
        // discarded.
        if (run.failed) {
            RecognizedKanaWord.clear();
            KanaWordMarks = 0;
        }
        publish(run);
    } else {
        run.failed = true;
    }
    RecognizedKanaText = singleKana;
    SequenceMode = false;
    CompletenessRuleUsed = false;
    return !run.failed;
}

namespace {

// The final assembly set's hint that the drawing may hold several characters
// is for this step only: it is cleared however the step ends.
struct SequenceHintUse {
    // A destructor does this because the step has several early returns, including the one where
    // the gate is shut.
    ~SequenceHintUse() { SequenceHint = false; }
};

}  // namespace

void RecognizeCharacterSequence()
{
    // A drawing with the shape of katakana te beside other strokes is tried
    // as a word even when the user did not ask for kana words.
    const SequenceHintUse hintUse;
    if (!KanaWordWanted && !SequenceHint)
        return;
    RadicalsDropped = false;
    if (!KanaWordGateOpen())
        return;
    bool retry = false;
    for (;;) {
        // On a second attempt the slots are used as they are; assembling again would bring back
        // the radicals just withdrawn.
        if (!retry) {
            RestoreSavedKinds();
            RestoreAllStrokes();
            SequenceMode = true;
            AssembleRadicals();
            CombineRadicals();
        }
        RadicalsDropped = false;
        if (PadCheckForBreak()) {
            SequenceMode = false;
            return;
        }
        if (ReadKanaWordFromRadicals())
            return;
        // Each further round needs at least one newly dropped radical, so the loop comes to an
        // end.
        if (RadicalsDropped) {
            retry = true;
            continue;
        }
        if (!DrillWantsKana) {
            // Not a word: the drawing is recognised the ordinary way again.
            RestoreAllStrokes();
            // SequenceMode is already off here, so this assembly follows the ordinary rules. In a
            // drill it is skipped and the sequence radicals remain.
            AssembleRadicals();
            if (PadCheckForBreak())
                return;
            CombineRadicals();
            if (PadCheckForBreak())
                return;
            OrderRadicalsForText();
        }
        return;
    }
}

}  // namespace recogniser
