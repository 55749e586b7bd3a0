#pragma once
// The recogniser's working state: the element table, the radical table and
// the shared values. There is one instance of all of it, used by the stroke
// pipeline, the classifier, every rule set and the pad, one job at a time
// on the pad's worker thread (the window reads it only between jobs). Tables are numbered from 1 (index 0 is a spare that stays cleared),
// lists end at their first entry that is not positive, point lists at a point
// whose X is -10000. Rule sets rely on these capacities and end marks.
//
// Every storage slot is defined here once. Rule texts of different stages
// call some slots by other names; the tables below list them, so that a rule
// written with any of those names finds its slot here. Where a stage indexes
// a block of slots (Tags[k], AuxPoints[k], AuxWords[k], ExtraPoints[k]) the
// element offers the same indexing (Tags(k) ...), over the same storage.
//
// Element (TPadElement) fields and their other names:
//
//   field / slot                 other names
//   ---------------------------  ------------------------------------------------
//   Leftmost ... Bottommost      LeftPoint, RightPoint, TopPoint, BottomPoint;
//                                Left, Right, Top, Bottom in rule tables
//   PenDownPoint                 StartPoint
//   OutlinePoints                PenPoints (the element's raw pen points)
//   Vertices[471..476]           KeyPoint1..6 = AuxPoints[1..6] = ExtraPoints[2..7]
//   Vertices[480]  AbsorbedTag   AuxPoints[10] = ExtraPoints[11] = SavedTagCodes;
//                                its X,Y: AbsorbedCode, AbsorbedCode2
//   Vertices[490]  BuilderMark   .Y: ReversalFlag (ExtraPoints[21] second word),
//                                JoinedAway (one text names its X; writers set .Y)
//   Vertices[491]  CachedLength  .X: ExtraPoints[22] first word; .Y = AuxWords[1]
//   Vertices[492]  LinkCodes     X,Y: AuxWords[2], AuxWords[3] = ShapeHint, ShapeHint2
//   Vertices[493]                X,Y: AuxWords[4], AuxWords[5]
//   Vertices[494]  TagMark       X,Y: AuxWords[6], AuxWords[7]
//   Vertices[495]  MacroCode     X,Y: Tags[1], Tags[2] = ElementCode, ElementCode2
//   Vertices[496]  ShapeCode     X,Y: Tags[3], Tags[4]; in another text ShapeCode, ShapeCode2
//   Vertices[497]  ShapeCodes2   X,Y: Tags[5], Tags[6]; another text's ShapeCode3, ShapeCode4
//   Vertices[498]  ShapeCodes3   X,Y: Tags[7], Tags[8]; another text's ShapeCode5, NoteCode
//   Vertices[499]  ShapeCodes4   X,Y: Tags[9], Tags[10]; another text's NoteCode2, HintCode
//   Vertices[500]  ShapeTag      X,Y: Tags[11], Tags[12] = TagCode, TagCode2
//   SegmentTypes[499] DropMarker DropTag
//
// Beware the clashes of names between the texts: "ShapeCode4" of one text is
// ShapeCodes2.Y here, not ShapeCodes4; "ElementCode" is MacroCode.X in the
// text that numbers the slots, while the combination texts use ElementCode
// beside a separate MacroCode; their MemoCode1..4 and RuleCode name code words
// whose slots the rule sets that use them must settle (write them down here
// when they do). One text tests "873 as Tags[1]" where the merge text reads
// ShapeCodes4.Y (Tags[10]); the merge text is followed. MemoCode3 is Tags[8]
// (assembly set 6 writes the "ni" mark 6022 there, the kana stage reads it).
// MemoCode1 and MemoCode2 are Tags[5], Tags[6] (ShapeCodes2: the final set's
// 77/78 pair, set 8's 13/19). MemoCode4 and RuleCode are both Tags[10]
// (HintCode): set 8 writes 613 and 285/873 there, set 1 reads 285 there.
//
// Radical (TRecognizedRadical) fields and their other names:
//
//   field                        other names
//   ---------------------------  ------------------------------------------------
//   Leftmost ... Bottommost      LeftPoint, RightPoint, TopPoint, BottomPoint
//   KeyPointA, KeyPointB         AuxPoint1, AuxPoint2 = KeyPoints[1..2] = KeyPoint, Extra
//   Parts                        JoinedFrom
//   ExtentA, ExtentB,            AuxValue1..4 = Feature1..4 = ExtraWords[1..4]
//   VariantCode, Marker          (Marker -1111: dropped as too small)

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace recogniser {

struct PadPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const PadPoint&, const PadPoint&) = default;
};

// Capacities and marks.
constexpr int ElementCapacity = 100;       // PadElements 1..100
constexpr int MaxStrokeCount = 99;         // no stroke is accepted beyond this
constexpr int VertexSlotCount = 500;       // Vertices and OutlinePoints 1..500
constexpr int MaxPolylineVertices = 469;   // slots 470..500 are auxiliary
constexpr int SegmentTypeCount = 499;      // SegmentTypes 1..499
constexpr int CompanionCount = 50;
constexpr int OutlineEndX = -10000;        // ends OutlinePoints and rasters
constexpr int RadicalSlotCount = 102;      // RecognizedRadicals 0..101, 1..100 used
constexpr int RadicalMemberCount = 100;
constexpr int RadicalPartCount = 10;
constexpr int PenPointCapacity = 2000;     // PenPoints 1..2000
constexpr int MinStrokeLength = 10;

// Kinds with a fixed meaning.
constexpr std::uint8_t KindNone = 0;
constexpr std::uint8_t KindUnrecognised = 145;
constexpr std::uint8_t KindAbsorbed = 146;
constexpr std::uint8_t KindDeleted = 147;
constexpr std::uint8_t KindMacro = 149;
constexpr int MaxKindValue = 183;

// Recogniser code ranges.
constexpr int FirstHiraganaCode = 6000;
constexpr int FirstKatakanaCode = 7000;
constexpr int FirstMarkCode = 8000;

// Segment types.
constexpr std::uint8_t SegVertical = 1;
constexpr std::uint8_t SegHorizontal = 2;
constexpr std::uint8_t SegDiagonalDownLeft = 3;   // down-left or up-right
constexpr std::uint8_t SegDiagonalDownRight = 4;  // down-right or up-left

struct TPadElement {
    std::uint8_t Kind = 0;
    int VertexCount = 0;
    PadPoint Leftmost{10000, 0};
    PadPoint Rightmost{0, 0};
    PadPoint Topmost{0, 10000};
    PadPoint Bottommost{0, 0};
    PadPoint PenDownPoint;
    int PassStamp = 0;
    std::array<PadPoint, VertexSlotCount + 1> Vertices{};        // 1..500
    std::array<PadPoint, VertexSlotCount + 1> OutlinePoints{};   // 1..500
    std::array<std::uint8_t, SegmentTypeCount + 1> SegmentTypes{};  // 1..499
    std::array<int, CompanionCount + 1> Companions{};            // 1..50
    std::uint8_t SavedKind = 0;

    // Auxiliary vertex slots (see the table at the top).
    PadPoint& KeyPoint(int k) { return Vertices[470 + k]; }           // k = 1..6
    const PadPoint& KeyPoint(int k) const { return Vertices[470 + k]; }
    PadPoint& AbsorbedTag() { return Vertices[480]; }
    PadPoint& BuilderMark() { return Vertices[490]; }
    int& CachedLength() { return Vertices[491].X; }
    PadPoint& LinkCodes() { return Vertices[492]; }
    PadPoint& TagMark() { return Vertices[494]; }
    PadPoint& MacroCode() { return Vertices[495]; }
    PadPoint& ShapeCode() { return Vertices[496]; }
    PadPoint& ShapeCodes2() { return Vertices[497]; }
    PadPoint& ShapeCodes3() { return Vertices[498]; }
    PadPoint& ShapeCodes4() { return Vertices[499]; }
    PadPoint& ShapeTag() { return Vertices[500]; }
    std::uint8_t& DropMarker() { return SegmentTypes[499]; }

    // Indexed forms of the same storage.
    PadPoint& AuxPoints(int k) { return Vertices[470 + k]; }     // k = 1..19
    PadPoint& ExtraPoints(int k) { return Vertices[469 + k]; }   // k = 1..31
    int& Tags(int k) { return Word(2 * 495 + (k - 1)); }          // k = 1..12
    int& AuxWords(int k) { return Word(2 * 491 + 1 + (k - 1)); }  // k = 1..7

private:
    // Word w of the vertex storage: slot w / 2, X when w is even.
    int& Word(int w) { return (w % 2 == 0) ? Vertices[w / 2].X : Vertices[w / 2].Y; }
};

struct TRecognizedRadical {
    int Code = 0;
    std::array<int, RadicalMemberCount + 1> Members{};   // 1..100
    PadPoint Leftmost{10000, 0};
    PadPoint Rightmost{0, 0};
    PadPoint Topmost{0, 10000};
    PadPoint Bottommost{0, 0};
    PadPoint KeyPointA;
    PadPoint KeyPointB;
    std::array<int, RadicalPartCount + 1> Parts{};       // 1..10
    int ExtentA = 0;
    int ExtentB = 0;
    int VariantCode = 0;
    int Marker = 0;
    bool IsSplit = false;

    // Indexed form: AuxValue1..4 / Feature1..4 / ExtraWords[1..4].
    int& ExtraWords(int k) { return k == 1 ? ExtentA : k == 2 ? ExtentB : k == 3 ? VariantCode : Marker; }
};

enum class TRadicalInTextSort { rtKanji, rtKana, rtTenten, rtNone };

struct TRadicalInText {
    TRadicalInTextSort RSort = TRadicalInTextSort::rtNone;
    int Code = 0;
    int TM = 0;
    int TM2 = 0;
    std::string KanaText;
    bool Done = false;
};

// Element tables.
extern std::array<TPadElement, ElementCapacity + 1> PadElements;       // 1..100
extern std::array<TPadElement, ElementCapacity + 1> PadElementBackup;  // 1..100
extern int PadElementCount;

// Pen points of the stroke being drawn (filled by the pad).
extern std::array<PadPoint, PenPointCapacity + 1> PenPoints;          // 1..2000
extern int PenPointCount;

// Radical table.
extern std::array<TRecognizedRadical, RadicalSlotCount> RecognizedRadicals;  // 0..101
extern int CurrentRadical;
extern int RecognizedRadicalCount;

// Shared values.
extern int RecognitionPass;
extern bool AssemblyChanged;
extern bool CombinationChanged;
extern std::array<int, 51> WatchedElements;           // 1..50
extern bool SequenceMode;
extern bool SequenceHint;
extern int DrawingSize;
extern int DrawingUnit;
extern int QuilloFieldWidth;
extern int QuilloFieldHeight;
extern int DirectKanjiResult;
extern int BestCandidateKanji;
extern std::array<int, 5> ExtraCandidateKanji;        // 1..4
extern std::array<int, 51> PadSearchKanji;            // 1..50
extern std::array<int, 51> AcceptedSearchKanji;       // 1..50: those the layout check let through, in order
extern std::string RecognizedKanaText;
extern std::string ShownKanaSyllable;
extern std::string RecognizedKanaWord;
extern int KanaWordMarks;
extern std::array<int, 13> RadicalsInReadingOrder;    // 1..12
extern std::array<TRadicalInText, 102> RadicalsInText;  // 1..101
extern bool AssemblyRecheck;
extern bool CompletenessRuleUsed;
extern bool ReadingSavedKinds;
extern bool QuilloDrillMode;
extern bool DrillWantsKana;
extern bool DrillWordByCharacters;
extern bool PadBackgroundPanelsPlaced;
extern std::string QuilloSettingsString;
extern std::array<PadPoint, 11> CrossingPoints;       // 1..10
extern int CrossingCount;
extern std::array<PadPoint, 11> TurnBackPoints;       // 1..10
extern bool IgnoreTurnCrossings;
extern bool FineCrossingTest;
extern int AttachedItem1;
extern int AttachedItem2;
extern std::string CandidateLayout;
extern std::array<int, 10> CandidateDBRads;           // 1..9
extern std::array<int, 10> PartialCodes;              // 1..9
extern std::vector<int> PartialSearchKanji;           // the last partial search's kanji
extern std::array<std::array<int, 51>, 31> DisallowedCombinations;   // rows 1..30, values 1..50
extern std::array<std::array<int, 51>, 11> HighlightedRadicalSets;   // rows 1..10, values 1..50

// Pattern matching (last match only).
extern int PatternLeadSkip;
extern int PatternTrailSkip;
extern bool TrimShortPatternEnds;

// Raster tables and the last nearest point of a distance test.
constexpr int RasterCapacity = 4000;
extern std::array<PadPoint, RasterCapacity + 1> StrokeRaster;    // 1..4000
extern std::array<PadPoint, RasterCapacity + 1> StrokeRaster2;
extern PadPoint NearestStrokePoint;

// Crossing results per pair of elements 1..50. Kept beside the elements
// rather than in vertex slots 301..450, so a long polyline never overwrites
// it. State: 0 no result, -1 no crossing, -(n + 1) n crossing points.
struct CrossingCacheEntry {
    int State = 0;
    std::array<PadPoint, 11> Points{};   // 1..10
};
constexpr int CrossingCachePartners = 50;
extern std::array<std::array<CrossingCacheEntry, CrossingCachePartners + 1>, ElementCapacity + 1> CrossingCache;
// Forgets every cached result of element n, on both sides of each pair.
void ClearCrossingCacheOf(int n);

// Kind chosen by the last closed-loop test (66 or 143, 0 for none).
extern std::uint8_t LoopKind;
// Horizontal partner found by the last hooked-element test that needed one
// (0 otherwise).
extern int HookPartner;

// Puts every table and value back to its start-of-program state (a fresh
// pad; tests use it).
void ResetRecogniserState();
// The kanji candidates and the kana the last run read; the next run sets
// them again, but a stroke that runs no chain must not bring them back.
void ClearCandidatesAndKana();

}  // namespace recogniser
