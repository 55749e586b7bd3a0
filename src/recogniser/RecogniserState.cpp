/*
 * Defines the global state the recogniser works on: pad elements, pen points, recognised radicals,
 * kanji and kana results, mode flags, stroke rasters and a cache of crossings between elements.
 * The constexpr makers build the filled tables twice over, once at compile time for the
 * definitions and again in ResetRecogniserState. ClearCandidatesAndKana empties just the results
 * and also serves as one step of the full reset. ClearCrossingCacheOf drops the cached crossings
 * of one element, whichever side of the pair it stands on.
 */
#include "recogniser/RecogniserState.h"

namespace recogniser {

// The tables start as a fresh pad already in the executable's image, so the
// start of the program writes none of them: their pages (a few MB) stay out
// of memory until the pad is first used. ResetRecogniserState puts back the
// same values from the same makers.
namespace {
constexpr TPadElement emptyElement()
{
    // Members not set below must get a value from TPadElement itself, since the constinit tables
    // cannot hold an indeterminate value.
    TPadElement e;
    // Each point gets the end mark, not zeros, so an empty outline already ends at its first
    // point.
    for (auto& p : e.OutlinePoints)
        p = {OutlineEndX, 0};
    return e;
}

constexpr std::array<TPadElement, ElementCapacity + 1> emptyElements()
{
    std::array<TPadElement, ElementCapacity + 1> table;
    table.fill(emptyElement());
    return table;
}

constexpr std::array<PadPoint, RasterCapacity + 1> emptyRaster()
{
    std::array<PadPoint, RasterCapacity + 1> raster;
    raster.fill({OutlineEndX, 0});
    return raster;
}
}  // namespace

// With constinit the build fails if the maker stops being a constant expression, instead of
// quietly filling the table at program start.
constinit std::array<TPadElement, ElementCapacity + 1> PadElements = emptyElements();
constinit std::array<TPadElement, ElementCapacity + 1> PadElementBackup = emptyElements();
int PadElementCount = 0;

std::array<PadPoint, PenPointCapacity + 1> PenPoints;
int PenPointCount = 0;

std::array<TRecognizedRadical, RadicalSlotCount> RecognizedRadicals;
int CurrentRadical = 0;
int RecognizedRadicalCount = 0;

int RecognitionPass = 0;
bool AssemblyChanged = false;
bool CombinationChanged = false;
std::array<int, 51> WatchedElements{};
bool SequenceMode = false;
bool SequenceHint = false;
int DrawingSize = 0;
int DrawingUnit = 0;
// 236 is repeated in ResetRecogniserState; change both together, or the field size after a reset
// differs from the one at start.
int QuilloFieldWidth = 236;
int QuilloFieldHeight = 236;
int DirectKanjiResult = 0;
int BestCandidateKanji = 0;
std::array<int, 5> ExtraCandidateKanji{};
std::array<int, 51> PadSearchKanji{};
std::array<int, 51> AcceptedSearchKanji{};
std::string RecognizedKanaText;
std::string ShownKanaSyllable;
std::string RecognizedKanaWord;
int KanaWordMarks = 0;
std::array<int, 13> RadicalsInReadingOrder{};
std::array<TRadicalInText, 102> RadicalsInText;
// AnyOrderPass is a reference to this flag, so a write through either name shows in both.
bool AssemblyRecheck = false;
bool CompletenessRuleUsed = false;
bool ReadingSavedKinds = false;
bool QuilloDrillMode = false;
// Shared in the same way with KanaDrillMode.
bool DrillWantsKana = false;
bool DrillWordByCharacters = false;
bool PadBackgroundPanelsPlaced = false;
std::string QuilloSettingsString;
std::array<PadPoint, 11> CrossingPoints{};
int CrossingCount = 0;
std::array<PadPoint, 11> TurnBackPoints{};
bool IgnoreTurnCrossings = false;
bool FineCrossingTest = false;
int AttachedItem1 = 0;
int AttachedItem2 = 0;
std::string CandidateLayout;
std::array<int, 10> CandidateDBRads{};
std::array<int, 10> PartialCodes{};
std::vector<int> PartialSearchKanji;
std::array<std::array<int, 51>, 31> DisallowedCombinations{};
std::array<std::array<int, 51>, 11> HighlightedRadicalSets{};

int PatternLeadSkip = 0;
int PatternTrailSkip = 0;
bool TrimShortPatternEnds = false;

constinit std::array<PadPoint, RasterCapacity + 1> StrokeRaster = emptyRaster();
constinit std::array<PadPoint, RasterCapacity + 1> StrokeRaster2 = emptyRaster();
PadPoint NearestStrokePoint;

std::uint8_t LoopKind = 0;
int HookPartner = 0;

std::array<std::array<CrossingCacheEntry, CrossingCachePartners + 1>, ElementCapacity + 1> CrossingCache;

void ClearCrossingCacheOf(int n)
{
    // Numbers outside 1..ElementCapacity are ignored, which keeps the indexing below within the
    // table.
    if (n < 1 || n > ElementCapacity)
        return;
    // Setting State to 0 is enough here; the other contents of an entry stay as they were.
    for (int k = 1; k <= CrossingCachePartners; ++k)
        CrossingCache[n][k].State = 0;
    // The second index stops at CrossingCachePartners, so a higher n has a row but no column. For
    // a lower n, the pair 7 and 3 has entries at [7][3] and [3][7], and clearing n = 3 must reach
    // both.
    if (n <= CrossingCachePartners)
        for (int a = 1; a <= ElementCapacity; ++a)
            CrossingCache[a][n].State = 0;
}

void ClearCandidatesAndKana()
{
    // DirectKanjiResult, CandidateLayout, CandidateDBRads and PartialCodes keep their values here;
    // the full reset clears them itself.
    BestCandidateKanji = 0;
    ExtraCandidateKanji.fill(0);
    PadSearchKanji.fill(0);
    AcceptedSearchKanji.fill(0);
    RecognizedKanaText.clear();
    ShownKanaSyllable.clear();
    RecognizedKanaWord.clear();
    KanaWordMarks = 0;
}

void ResetRecogniserState()
{
    // One empty element is built and copied into every slot of both tables, so no second whole
    // table is needed.
    const TPadElement empty = emptyElement();
    PadElements.fill(empty);
    PadElementBackup.fill(empty);
    PadElementCount = 0;
    PenPoints.fill({});
    PenPointCount = 0;
    RecognizedRadicals.fill(TRecognizedRadical{});
    CurrentRadical = 0;
    RecognizedRadicalCount = 0;
    RecognitionPass = 0;
    AssemblyChanged = CombinationChanged = false;
    WatchedElements.fill(0);
    SequenceMode = SequenceHint = false;
    DrawingSize = DrawingUnit = 0;
    QuilloFieldWidth = QuilloFieldHeight = 236;
    DirectKanjiResult = 0;
    ClearCandidatesAndKana();
    RadicalsInReadingOrder.fill(0);
    RadicalsInText.fill(TRadicalInText{});
    AssemblyRecheck = CompletenessRuleUsed = ReadingSavedKinds = false;
    QuilloDrillMode = DrillWantsKana = DrillWordByCharacters = PadBackgroundPanelsPlaced = false;
    QuilloSettingsString.clear();
    CrossingPoints.fill({});
    CrossingCount = 0;
    TurnBackPoints.fill({});
    IgnoreTurnCrossings = FineCrossingTest = false;
    AttachedItem1 = AttachedItem2 = 0;
    CandidateLayout.clear();
    CandidateDBRads.fill(0);
    PartialCodes.fill(0);
    for (auto& row : DisallowedCombinations)
        row.fill(0);
    for (auto& row : HighlightedRadicalSets)
        row.fill(0);
    PatternLeadSkip = PatternTrailSkip = 0;
    TrimShortPatternEnds = false;
    StrokeRaster = emptyRaster();
    StrokeRaster2 = emptyRaster();
    NearestStrokePoint = {};
    LoopKind = 0;
    HookPartner = 0;
    // Unlike ClearCrossingCacheOf, this replaces whole entries, including row 0 and column 0.
    for (auto& row : CrossingCache)
        for (auto& entry : row)
            entry = CrossingCacheEntry{};
}

}  // namespace recogniser
