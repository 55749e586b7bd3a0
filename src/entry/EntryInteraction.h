#pragma once
// What the mouse may point at in the drawn entry, and what a hover or a click
// there means. The painter records clickable kanji, transcription areas and
// special marks per panel picture while it draws; the frame asks these
// functions with the mouse position. Headless, so the tables of cases run
// without widgets.

#include <QList>
#include <QString>

#include <Qt>

// A kanji glyph (or a link arrow: Code is minus the target kanji) that opens
// on a click. X, Y: top-left corner in picture pixels; Size: side of the square.
struct ClickableKanjiRecord {
    int X = 0;
    int Y = 0;
    int Size = 0;
    int Code = 0;
    int HintCode = 0;  // the kanji whose hint is shown
    QChar Kind = QLatin1Char('A');
};

// An area whose transcription is shown on hover (and a speaker beside it).
struct TTrHint {
    int X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    QString Tr;  // the transcription shown
    QString T;   // transcription for the speaker
    QString W;   // word for the speaker
};

// A utility sign or other mark with its own explanation.
struct TSpecialMarks {
    int X = 0, Y = 0, H = 0;
    int M = 0;  // 1 triangle, 2 rhomb, 3 circled one, 5 very common word
};

// Everything recorded for one panel picture.
struct PanelRecords {
    QList<ClickableKanjiRecord> Kanji;
    QList<TTrHint> Hints;
    QList<TSpecialMarks> Marks;
    void clear() {
        Kanji.clear();
        Hints.clear();
        Marks.clear();
    }
    // Moves every record at or below fromY up by dy (a picture cut at fromY).
    void shiftUp(int fromY, int dy);
};

// Picture letters: 'K' kun, 'M' meanings, 'N' names.
struct EntryHit {
    enum Kind { None, Kanji, Transcription, Speaker, SpecialMark } What = None;
    int Code = 0;       // kanji number, or minus the target of an arrow
    int HintCode = 0;   // kanji whose hint a kun picture shows
    QChar ArrowKind;    // the arrow's type for a negative code
    int Index = -1;     // index of the transcription area or mark
    QString Tr, SpeakerT, SpeakerW;
    int Mark = -1;
};

struct HoverOptions {
    int TranscriptionHintMode = 1;  // 0 no transcription hints
    bool SpeakerInEntry = false;
    int SpeakerIconSize = 16;
    bool NamesWithoutHeading = false;
    int FirstNamesEdge = 0;
};

// The kanji record under (x, y), picture pixels; the first record whose
// square strictly holds the point. Records with Code 0 end the list.
int SearchForKanjiCode(const QList<ClickableKanjiRecord>& records, int x, int y, int* hintCode = nullptr,
                       QChar* kind = nullptr);

// Kanji first, then (by the picture letter) the transcription area, the
// speaker beside it and the special mark.
EntryHit HitTest(const PanelRecords& records, QChar letter, int x, int y, const HoverOptions& options);

// The explanation of a special mark; empty for other types.
// language: 1 English, 2 Russian, 3 Italian (English texts).
QString SpecialMarkHint(int M, int language);

// The hint of a link arrow of the given type; empty when no kanji-hint
// option is on or for an unknown type. language as above; russianData picks
// the Russian texts only together with the Russian interface.
QString ArrowHint(QChar type, bool anyKanjiHintOption, int language, bool russianData);

// Whether references of kind mark[0] are shown.
struct RefOptions {
    bool RefBox = true;
    bool Ref1Box = true;  // less common usage: kinds 3 9 i r
    bool Ref2Box = true;  // teaching references: kinds 1 6 7 8 S e
    bool Concise = false;
};
bool RefEnabled(const QString& mark, const RefOptions& options);

// What a released mouse button on a panel picture does.
enum class PanelAction {
    Nothing,
    AskTextView,      // a long drag: offer the plain-text tab first
    OpenKanji,
    OpenExtraLeft,    // Ctrl
    OpenExtraRight,   // Ctrl+Shift
    WordSearch,       // Shift: the word search by kanji positions
    AddToDrill,       // Alt: the flashcard groups
    WordCard,         // a negative code: the word with that number
    Pronounce,
    PopupMenu,
};
// The action for the button, the modifiers held and the hit under the mouse;
// dragCount: mouse moves with the left button held since it went down.
// A drag of 20 moves asks about the text view first; the frame then runs the
// action for the same hit with dragCount 0 when the answer is No.
PanelAction PanelClickAction(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const EntryHit& hit,
                             int dragCount);

constexpr int DragMovesForTextView = 20;

// The splitter between the kun box and the meaning box of a one-column
// entry. Positions in frame units.
struct SplitterState {
    int KunTop = 0;              // top of the kun box
    int KunImageHeight = 0;      // height of the kun picture
    int MeaningBottom = 0;       // bottom of the meaning box
    int MeaningImageHeight = 0;  // height of the meaning picture
    int CompoundOffset = 0;      // room taken by a compound reading under the heading
    bool KunShowsAll = false;
    bool MeaningShowsAll = false;
};
// Where the boundary between the boxes goes when the splitter is dragged to
// `proposed`: the kun box keeps at least 26 units, the meaning box 53, the
// kun box never grows past its picture nor the meaning box past its own.
int PanelSplitterBoundary(int proposed, const SplitterState& s);
// Whether the splitter is offered: one column, both boxes shown, both
// pictures taller than a line and 10 more, and one of the boxes cut.
bool PanelSplitterShouldAppear(int level, bool kunVisible, bool meaningVisible, int kunImageHeight,
                               int meaningImageHeight, int lineHeight, int kunBoxHeight, int meaningBoxHeight);
