#pragma once
// The kun and meaning sections of a one-column entry (fold level 2): a kun
// box over a meaning box, each showing whole kuns or lines as the room and
// the folded counts allow; a box that cannot show all scrolls. The widened
// entry (levels 3 and 4) is laid out in EntryWideColumns. Headless: edges
// in, boxes out; the frame places the pictures.

#include <QList>

struct ColumnInput {
    int FirstTop = 114;   // top of the sections (under the header)
    int Limit = 600;      // lowest y the sections may use
    // From the heading's line (HeadingY) to the top of the meanings' box.
    int HeadingHeight = 22;
    // From the kun box's bottom (the top of the first column without kuns)
    // to the heading's line.
    int SectionGap = 16;
    // The heading's line in the first column stands this much higher (a
    // nominal meaning, which hides the heading, starts closer to the kuns).
    int UpShift = 0;
    QList<int> KunEdges;      // bottom of each kun, picture pixels, increasing
    // Bottom of every kun line: a kun box that scrolls may end at any line,
    // not only where a whole kun ends. Empty: the kun edges.
    QList<int> KunLineEdges;
    // Room kept under the meanings for the names box (one column only).
    int NamesAllowance = 0;
    // The folded entry (one column only), 100 for all: the kuns shown when
    // not all fit, the kun edge that ends the sub-meanings shown of the last
    // of them, and the meaning lines shown whatever the room.
    int VisibleKuns = 100;
    int VisibleMeaningsBorder = 100;
    int VisibleCompounds = 100;
    // One column: a kun box less than a line short of its picture shows it
    // all; a tall line after the last meaning line shown is shown as far as
    // the frame allows (no names, no readings under the heading); with the
    // small glyphs a meaning box that shows little of its picture grows.
    int KunLineHeight = 16;
    int FrameHeight = 0;  // 0: Limit + 6
    bool HasNames = false;
    bool ReadingsUnderHeading = false;
    int ReadingsHeight = 0;  // the reading group under the heading
    bool SmallGlyphs = false;
    QList<int> MeaningEdges;  // bottom of each meaning line
    QList<bool> MeaningEnds;  // true where a whole meaning ends at that edge
};

struct ColumnBox {
    char Section = 'K';  // 'K' kuns, 'M' meanings
    int Column = 0;      // 0, 1, 2
    int From = 0;        // picture rows shown: From..To
    int To = 0;
    int Y = 0;           // top of the box in the frame
    int Height = 0;      // visible height; less than To - From: the box scrolls
    // Where a widened entry puts the box; -1: at its column's place, as wide as the column.
    int X = -1;
    int Width = -1;
    bool Hidden = false;  // a box left empty when its column's first line went on
    bool scrolls() const { return Height < To - From; }
};

struct ColumnLayout {
    QList<ColumnBox> Boxes;
    int Columns = 1;        // columns in use
    int HeadingColumn = 0;  // where the "In compounds" heading stands
    int HeadingY = 0;       // the heading's line; -1: no heading (no meanings)
    int HeadingLeft = -1;   // the heading's left in a widened entry; -1: its column's
};

ColumnLayout ArrangeColumns(const ColumnInput& in);

// A meaning box that shows all its rows but one, or more than its rows,
// is made as high as they are: no scroll range for a pixel.
void FitMeaningBoxesToTheirRows(QList<ColumnBox>& boxes);

// The lowest y the sections may use in a frame `frameHeight` high: a header
// taller than designed (the big kanji panel's bottom at 80, the heading's
// label 18 and the first On label 25 high) takes that much from the room;
// never under the frame's bottom.
int SectionsLimit(int frameHeight, int kanjiPanelBottom, int headingHeight, int onLabelHeight, double workScale);
// The room a one-column entry chooses its kuns and meaning lines in: the
// limit less the header and the heading, and less a reading group under
// the heading.
int ShownRoom(const ColumnInput& in);

// How many kuns (K) and meaning lines (J) a one-column entry shows: both
// grow together while they fit in `Room` with the names' allowance, a
// short first kun always taken, the folded counts respected; kuns over
// three times as tall as the compounds give way; then the larger side
// gives up lines until they fit. Edges are 1-based here as the counts are.
struct ShownCounts {
    int Kuns = 0;
    int Lines = 0;
    int VisibleKuns = 100;  // lowered when kuns gave way to the compounds
};
ShownCounts ChooseShownCounts(const QList<int>& kunEdges, const QList<int>& meaningEdges, int room,
                              int namesAllowance, int visibleKuns, int visibleMeaningsBorder, int visibleCompounds,
                              int meaningPictureHeight);
