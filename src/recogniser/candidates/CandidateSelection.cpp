/*
 * Turns the recognised radicals of a drawing into a best kanji with twins beside it. The best one
 * comes from a direct result, from the kanji of a lone radical, or from a dictionary search whose
 * hits go through the layout check. If that gives nothing and there is no kana reading, tiny
 * radicals are dropped, the rest combined and the selection run once more. Dropped codes stay
 * negated in their slots until the attempts are over. The steps share global state such as
 * BestCandidateKanji and the layout flags, so their order counts; lookalikes of the best kanji are
 * added last, before the partial search.
 */
#include "recogniser/candidates/CandidateSelection.h"

#include "recogniser/ChainSteps.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/candidates/LayoutCheck.h"
#include "recogniser/candidates/PadSearch.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalCodeTables.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/candidates/ReadingOrder.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

namespace recogniser {

// Raised by DropTinyRadicals and cleared at the start of a selection; it decides on the second
// attempt and on turning the negated codes positive again.
bool RadicalsDropped = false;

namespace {

constexpr int DroppedMarker = -1111;

// Slots run from 1 to 100. Negated codes of dropped radicals still count as used, so they leave no
// gap; the result is 101 when all slots are taken and serves callers as an exclusive end.
int firstFreeSlot()
{
    int s = 1;
    while (s <= 100 && RecognizedRadicals[s].Code != 0)
        ++s;
    return s;
}

int memberCount(int r)
{
    int n = 0;
    while (n < RadicalMemberCount && RecognizedRadicals[r].Members[n + 1] > 0)
        ++n;
    return n;
}

// Kanji easily taken for one another: whichever is best, the others of its
// row are offered too.
struct Companions {
    // Rows shorter than three leave zeros in the spare cells, which is why AddSpecialCandidates
    // tests best for not being 0 and each added number for being above 0.
    std::array<int, 3> best;
    std::array<int, 3> added;
};
// Rows needn't be mirrored: 360 brings 2692 and 1808, while 1808 brings 360 alone. A best
// candidate uses the added kanji of every row that lists it.
const Companions kCompanions[] = {
    {{63}, {5117, 3100}}, {{3100, 5117}, {63}}, {{136}, {2375}}, {{2375}, {136}}, {{194}, {1459}},
    {{1459}, {194}}, {{222}, {5991}}, {{5991}, {222}}, {{295}, {763}}, {{763}, {295}},
    {{360}, {2692, 1808}}, {{1808}, {360}}, {{2692}, {360, 1808}}, {{534}, {4028}}, {{4028}, {534}},
    {{685}, {1389}}, {{1389}, {685}}, {{742}, {3158}}, {{3158}, {742}}, {{789}, {1578}}, {{1578}, {789}},
    {{1084}, {3486}}, {{3486}, {1084}}, {{1187}, {2754}}, {{2754}, {1187}},
    {{1253, 3808, 3809}, {1253, 3808, 3809}}, {{1386}, {1763}}, {{1763}, {1386}}, {{1577}, {395}},
    {{2983}, {1577, 395}}, {{2050}, {4042}}, {{4042}, {2050}}, {{3213}, {3214}}, {{3214}, {3213}},
    {{3522}, {633}}, {{3534}, {1053}}, {{3594}, {794, 2638}}, {{6358}, {1876}}, {{6623}, {736}},
    {{7788}, {985}}, {{8446}, {4244, 2010}}, {{8476}, {1479}}, {{8839, 13075}, {1942}}, {{8855}, {547}},
    {{12718}, {70}},
};

// What the companion rules read off the best candidate's radical; all 0
// without a radical (a direct result).
struct Features {
    int b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, H = 0, W = 0;
    PadPoint top, extra;
    int slot = 0;
    int H_(int n) const { return H / n; }
    int W_(int n) const { return W / n; }
};

Features featuresOf(int slot)
{
    Features x;
    // A direct result comes with slot 0, and zeros still meet some of the tests: best 2630 offers
    // 2537 because 0 >= 0, while 2537 doesn't offer 2630 because 0 < 0 fails.
    if (slot < 1 || slot > 100)
        return x;
    const TRecognizedRadical& r = RecognizedRadicals[slot];
    x.slot = slot;
    x.b = r.ExtentA;
    x.c = r.ExtentB;
    x.d = r.VariantCode;
    x.e = r.Marker;
    x.f = r.KeyPointA.Y;
    x.g = r.KeyPointB.Y;
    x.H = RadicalHeight(slot);
    x.W = RadicalWidth(slot);
    x.top = r.Topmost;
    x.extra = r.KeyPointB;
    return x;
}

bool in(int v, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), v) != list.end(); }

void twins(std::initializer_list<int> kanji)
{
    for (int k : kanji)
        AddTwinKanji(k);
}

// The companions that depend on the shape of the best candidate's radical.
void addConditionalCompanions(int best, const Features& x)
{
    const bool lone = IsLoneStrokeRadical(x.slot);
    switch (best) {
    case 0:
        if (RecognizedKanaText == "^ti")
            twins({1577});
        break;
    // The limits of such a pair overlap. With a height of 60, kanji 100 brings 1552 while b is
    // under 20, and 1552 brings 100 while b is above -3, so in between each offers the other,
    // whichever won.
    case 100:
        if (x.b < x.H_(3))
            twins({1552});
        break;
    case 1552:
        if (x.b > -x.H_(20))
            twins({100});
        break;
    case 239:
        if (x.top == x.extra)
            twins({2636, 2624});
        break;
    case 395:
        if (2.5 * x.c < x.H)
            twins({855});
        twins({1577, 2983});
        break;
    case 547:
        if (x.b < x.H_(5))
            twins({817});
        break;
    case 817:
        if (x.b >= -(DrawingUnit / 2.0))
            twins({547});
        break;
    case 736:
        if (x.b < x.H_(3))
            twins({2160});
        break;
    case 2160:
    case 4008:
        twins({2160, 4008, 111});
        if (x.b > 0)
            twins({736});
        break;
    case 794:
    case 2638:
        if (!lone)
            twins({794, 3594, 2638});
        break;
    case 855:
    case 1080:
    case 2032:
        if (x.b >= 0)
            twins({2032, 1080});
        if (2.5 * x.b < x.H)
            twins({855});
        if (best == 855 && x.c >= 0)
            twins({395});
        if (best == 2032 || (best == 1080 && x.e > 1.5 * x.d))
            twins({1385});
        break;
    case 1385:
        if (x.c < 5 * x.b)
            twins({2032});
        break;
    case 1151:
        if (x.b < x.W_(3))
            twins({3177});
        break;
    case 3177:
        if (x.b > -x.W_(10))
            twins({1151});
        break;
    case 1154:
        if (x.b < x.H_(4))
            twins({2712});
        break;
    case 2712:
        if (x.b > -x.H_(20))
            twins({1154});
        break;
    case 1455:
    case 2162:
    case 12161:
        twins({1455, 2162});
        if (!lone)
            twins({2268});
        break;
    case 2268:
        if (x.W > 3 * x.b)
            twins({1455, 2162});
        break;
    case 1997:
    case 3421:
        if (x.b > -x.H_(20))
            twins({2405});
        twins({1997, 3421});
        break;
    case 2405:
        if (x.b < x.H_(4))
            twins({1997, 3421});
        break;
    case 2039:
        if (!lone && x.b > -x.H_(20))
            twins({2867});
        break;
    case 2867:
        if (x.b < x.H_(4))
            twins({2039});
        break;
    case 2537:
        if (x.b < x.H_(5))
            twins({2630});
        break;
    case 2630:
        if (x.b >= 0)
            twins({2537});
        break;
    case 2624:
        if (x.b < 2 * x.c)
            twins({2636});
        break;
    case 2636:
        if (x.c < 2 * x.b)
            twins({2624});
        break;
    case 881:
    case 1439:
    case 2010:
    case 2745: {
        // Which of the four box shapes the inner strokes point to.
        const int s = x.c - x.b;
        // The four tests are independent, and several can hold. With b 100, c 200, f 105 and g
        // 230, half is 50 and tenth 10. g exceeds c by 30, which is under half, so 2010 is
        // offered, but over a quarter, so 2745 is not; 881 and 1439 also pass, as f is under 110
        // and g over 190.
        const int half = s / 2;
        const int tenth = s / 10;
        if (half > x.b - x.f && half > x.g - x.c)
            twins({2010});
        if (x.f < x.b + tenth && x.g - x.c < half && (x.g - x.c <= s / 4 || x.g - x.c <= 3 * (x.b - x.f)))
            twins({2745});
        if (x.c - tenth < x.g && x.b - x.f < half && (x.b - x.f <= s / 4 || x.b - x.f <= 3 * (x.g - x.c)))
            twins({881});
        if (x.f < x.b + tenth && x.c - tenth < x.g)
            twins({1439});
        break;
    }
    default:
        break;
    }
}

// A search kanji the layout check let through (or the only radical's), kept
// in order beyond the four twin cells; refused ones are never candidates.
void noteAccepted(int kanji)
{
    for (int i = 1; i <= 50; ++i) {
        if (AcceptedSearchKanji[i] == kanji)
            return;
        if (AcceptedSearchKanji[i] <= 0) {
            AcceptedSearchKanji[i] = kanji;
            return;
        }
    }
}

// The candidate's layout checked on its main row, and when that refuses it,
// on each of its other rows with that row's layout: the search may have found
// the kanji through another cut of it (森 drawn as 木 over 林, not as its
// main row's three 木), or through a main row that holds another form of a
// part (想 with ⺗).
void checkRows(int kanji)
{
    // Row 0 is the main row and is checked even if its structure is empty; from row 1 on, an empty
    // structure means the rows have run out. The steps hand over through shared state, so the
    // layout must be loaded and given its default code before the check.
    for (int row = 0;; ++row) {
        PadFilterAndGetDBRads(kanji, row);
        if (row > 0 && CandidateStructure[1] <= 0)
            return;
        if (row > 0)
            LayoutAccepted = false;   // no verdict of row 0 carries over
        PadGetLayout(kanji, row);
        DefaultLayoutCode(kanji);
        CheckCandidateLayout();
        TraceRuleWith(0, "candidates", [&] {
            return "kanji " + std::to_string(kanji) + (row > 0 ? " row " + std::to_string(row) : std::string())
                   + " layout " + CandidateLayout + (LayoutAccepted ? " accepted" : " refused")
                   + (LayoutRelaxed ? " (relaxed)" : "");
        });
        if (LayoutAccepted)
            return;
    }
}

// One look at the search's candidates, strict first and relaxed when a
// drawn radical fitted a stored one only through a search alternative.
void examineCandidates(int count)
{
    LayoutAccepted = false;
    LayoutRetryWanted = false;
    LayoutRelaxed = false;
    BestCandidateKanji = 0;
    if (PadSearchKanji[1] <= 0)
        return;
    int k = 1;
    for (;;) {
        const int kanji = PadSearchKanji[k];
        // After a relaxed restart the list is walked again from the top; this skips the kanji
        // already shown as best.
        if (kanji != BestCandidateKanji) {
            checkRows(kanji);
            // With one radical a refusal doesn't count: the search result is taken anyway.
            if (LayoutAccepted || count == 1) {
                noteAccepted(kanji);
                if (BestCandidateKanji == 0)
                    ShowCandidateKanji(kanji);
                else
                    AddTwinKanji(kanji);
            }
        }
        const int next = k + 1;
        const bool atEnd = next > 50 || PadSearchKanji[next] <= 0;
        // A wish for a retry is held until five results have been looked at (after k = 5, next is
        // 6) or the list ends, and is acted on at once if it arises later. The flag is cleared
        // before the restart; the loop ends as long as the check doesn't keep raising it once
        // LayoutRelaxed is set.
        if (LayoutRetryWanted && (next > 5 || atEnd)) {
            LayoutRetryWanted = false;
            LayoutRelaxed = true;
            k = 1;
            continue;
        }
        if (atEnd)
            return;
        k = next;
    }
}

}  // namespace

void SelectCandidateKanji()
{
    RadicalsDropped = false;
    int lastSlot = 0;
    // The second attempt runs on the same radicals less the tiny marks. The search and accepted
    // lists are cleared for each attempt so that nothing of the first remains.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        PadSearchKanji.fill(0);
        AcceptedSearchKanji.fill(0);
        BestCandidateKanji = 0;
        int count = 0;
        int base = 0;
        lastSlot = 0;
        bool allHaveButtons = true;
        bool anyUnsearchable = false;
        if (DirectKanjiResult == 0) {
            for (int r = 1; r <= 100; ++r) {
                if (RecognizedRadicals[r].Code <= 0)
                    continue;
                base = BaseRadicalCode(RecognizedRadicals[r].Code);
                lastSlot = r;
                ++count;
                if (FoundOnlyInStructure(base))
                    allHaveButtons = false;
                // The listed codes are those no decomposition holds; where
                // the dictionary does store one (rows cut as the drawings
                // show), searching for it can find the kanji.
                if (IsUnsearchableRadical(base) && (base >= 6000 || !DictionaryStoresCode(base)))
                    anyUnsearchable = true;
            }
        }
        if (count == 1) {
            const LoneCodeKanji lone = KanjiOfLoneCode(base);
            if (lone.drawn > 0 || lone.own > 0) {
                // The lone radical is the live one (slot 1 may hold a radical
                // that a join withdrew).
                const int t = lastSlot;
                const int code = RecognizedRadicals[t].Code;
                int kanji = lone.own;
                // Radical 2064 turns into 7788 when it has fewer than three members or is less
                // than half as wide as high, such as 40 by 100. A lone 2064 is also kept out of
                // the full search below.
                if (base == 2064 && (memberCount(t) < 3 || RadicalWidth(t) * 2 < RadicalHeight(t)))
                    kanji = 7788;
                else if (code == 1879)
                    kanji = 8855;
                else if (code == 75 && 3 * RadicalHeight(t) < RadicalWidth(t))
                    kanji = 12161;
                const int first = lone.drawn > 0 ? lone.drawn : kanji;
                ShowCandidateKanji(first);
                if (kanji > 0)
                    AddTwinKanji(kanji);
                TraceRuleWith(0, "candidates", [&] {
                    return "lone radical " + std::to_string(code) + " is kanji " + std::to_string(first);
                });
            }
        }
        if (DirectKanjiResult > 0) {
            ShowCandidateKanji(DirectKanjiResult);
        } else if (count > 0 && BestCandidateKanji == 0 && !anyUnsearchable && !(count == 1 && base == 2064)) {
            const int table = allHaveButtons ? 2 : 1;
            TraceRuleWith(0, "pad search", [&] {
                std::string sql = PadSearchSql(BuildPadSearchRequest(table));
                std::replace(sql.begin(), sql.end(), '\n', ' ');
                return sql;
            });
            PadFullSearch(table);
            examineCandidates(count);
        }
        // A kana reading counts as an answer too, so marks aren't dropped for want of a kanji
        // then.
        if (attempt == 2 || BestCandidateKanji != 0 || !RecognizedKanaText.empty())
            break;
        DropTinyRadicals();
        if (!RadicalsDropped)
            break;
        CombineRadicals();
    }
    if (RadicalsDropped) {
        // The end is taken anew because CombineRadicals may have changed the slots. Sign and
        // marker must both match before a code is turned back, and the ordering waits for this so
        // that it sees the dropped marks with their positive codes.
        const int end = firstFreeSlot();
        for (int r = 1; r < end; ++r)
            if (RecognizedRadicals[r].Marker == DroppedMarker && RecognizedRadicals[r].Code < 0)
                RecognizedRadicals[r].Code = -RecognizedRadicals[r].Code;
        OrderRadicalsForText();
    }
    AddSpecialCandidates(BestCandidateKanji, DirectKanjiResult > 0 ? 0 : lastSlot);
    PadDrawTwinKanji();
    if (PadPartialSearchWanted() && RadicalsInReadingOrder[1] != 0) {
        bool blocked = false;
        for (int p = 1; p <= 12 && RadicalsInReadingOrder[p] > 0; ++p)
            if (BlocksPartialSearch(PartialSearchCode(RecognizedRadicals[RadicalsInReadingOrder[p]].Code)))
                blocked = true;
        if (!blocked)
            PadPartialSearch();
    }
}

void DropTinyRadicals()
{
    RadicalsDropped = false;
    const int unit = DrawingUnit;
    // A mark counts as tiny below one unit, not five, when the drawing is
    // whole, read as a sequence, or looks like a kana word (the final set's
    // hint): there a small mark is part of what was drawn.
    const int limit = (CompletenessRuleUsed || SequenceMode || SequenceHint) ? unit : 5 * unit;
    const int end = firstFreeSlot();
    bool allStandalone = true;
    for (int r = 1; r < end; ++r)
        if (!IsStandaloneCode(r))
            allStandalone = false;
    // If all radicals may stand alone, nothing is dropped outside sequence mode; the same exit
    // serves an empty list, where the flag stays true.
    if (allStandalone && !SequenceMode)
        return;
    for (int c = 1; c < end; ++c) {
        TRecognizedRadical& rad = RecognizedRadicals[c];
        const int w = RadicalWidth(c);
        const int h = RadicalHeight(c);
        // With a unit of 10, a radical under 20 both ways is tiny, and the listed small codes go
        // up to 50, or just 10 where the tighter limit applies. Code 269 is dropped at whatever
        // size.
        const bool tiny = rad.Code > 0 && w < 2 * unit && h < 2 * unit;
        const bool smallMark =
            RadicalCodeIsAnyOf(c, {19, 13, 403, 505, 199, 873, 285, 1444, 1617}) && w < limit && h < limit;
        if (!(tiny || smallMark || rad.Code == 269 || Radical19OnAbsorbedStroke(c)))
            continue;
        // Negating keeps the record and its slot, hides the radical from tests for positive codes,
        // and allows the code to be recovered with the help of the marker.
        rad.Marker = DroppedMarker;
        rad.Code = -rad.Code;
        RadicalsDropped = true;
        TraceRuleWith(0, "candidates", [&] { return "dropped small radical " + std::to_string(-rad.Code); });
        for (int k = 1; k <= RadicalMemberCount && rad.Members[k] >= 1; ++k) {
            const int m = rad.Members[k];
            if (m > ElementCapacity)
                continue;
            TPadElement& e = PadElements[m];
            // SavedKind is written for an active element alone; an inactive one keeps the earlier
            // kind it already holds.
            if (IsActiveElement(m))
                e.SavedKind = e.Kind;
            e.Kind = KindDeleted;
            e.DropMarker() = KindDeleted;
        }
        // A 2031 with the dropped mark's centre inside it is re-coded as 61. The later sign flip
        // doesn't undo this, nor does it touch the kinds of the deleted strokes.
        for (int d = 1; d < end; ++d)
            if (RecognizedRadicals[d].Code == 2031 && RadicalCentreInsideRadical(c, d, 4))
                RecognizedRadicals[d].Code = 61;
    }
}

// True when a 19 sits at the top edge of a stroke that was absorbed and belongs to a radical. The
// stroke is matched by SavedKind because Kind no longer tells what it was. The mark's first member
// is tested for its X position, and its top against the stroke's top.
bool Radical19OnAbsorbedStroke(int r)
{
    if (r < 1 || r > 100 || RecognizedRadicals[r].Code != 19)
        return false;
    const int first = RecognizedRadicals[r].Members[1];
    const int top = RecognizedRadicals[r].Topmost.Y;
    const int end = firstFreeSlot();
    for (int s = 1; s < end; ++s) {
        const auto& members = RecognizedRadicals[s].Members;
        for (int k = 1; k <= RadicalMemberCount && members[k] >= 1; ++k) {
            const int m = members[k];
            if (m > ElementCapacity)
                continue;
            const TPadElement& e = PadElements[m];
            if (in(e.SavedKind, {2, 5, 10, 33, 43}) && e.Kind == KindAbsorbed && CentreWithinXSpanOf(first, m)
                && IsNearBySize(top, e.Topmost.Y, 25))
                return true;
        }
    }
    return false;
}

// The conditional part runs even when best is 0, since its case 0 reads the kana text; the table
// is skipped then.
void AddSpecialCandidates(int best, int slot)
{
    for (const Companions& row : kCompanions)
        if (best != 0 && std::find(row.best.begin(), row.best.end(), best) != row.best.end())
            for (int k : row.added)
                if (k > 0)
                    AddTwinKanji(k);
    addConditionalCompanions(best, featuresOf(slot));
}

}  // namespace recogniser
