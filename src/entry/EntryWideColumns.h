#pragma once
// The kun and meaning sections of a widened entry: two columns at fold level
// 3, three at level 4. Each section is drawn once at the entry's basic width;
// a continuation column shows the rows after the cut. Columns are cut only at
// recorded edges (a kun or sub-meaning boundary, a meaning line), preferably
// before a meaning line, and the next column stands right of the widest
// thing the previous one holds above its cut. Headless: edges in, boxes out.

#include "entry/EntryGeometry.h"

#include <QList>
#include <QRect>

#include <algorithm>

// A numbered sub-meaning of a kun: the top of the row it starts on, and
// where a box that shows the kun up to the sub-meaning before it ends.
struct KunSubMeaning {
    int Top = 0;
    int Border = 0;
};

// One kun of the kun picture: where it starts (the end of the kun before
// it, 0 for the first), where it ends, and its numbered sub-meanings from
// the first on.
struct KunRecord {
    int Top = 0;
    int Bottom = 0;
    QList<KunSubMeaning> SubMeanings;
};

// Where the first kun column is cut when the kuns pass `heightLimit` (a
// picture row; 0: not cut). The kuns are followed from the top as they are
// drawn, and the first of these fixes the cut:
// - a sub-meaning 2 or 3 (1 as well) starting below the limit sends its
//   whole kun to the next column, unless no kun stands before it; a later
//   sub-meaning fixes nothing yet;
// - a kun starting below the limit ends the column inside or before the
//   kun before it: at the last of that kun's sub-meanings (from the second)
//   that starts above the limit, else at that kun's top.
// The end of the last kun counts as the start of one more, so that a last
// kun passing the limit is cut too. A cut at the first kun's top (an empty
// first column) is not made.
int KunColumnCut(const QList<KunRecord>& kuns, int heightLimit);

struct WideColumnInput {
    int Level = 3;
    int Limit = 600;         // lowest y the sections may use
    int FrameHeight = 606;   // the entry frame's height
    int FirstTop = 114;      // top of the first kun box (under the header)
    int BasicWidth = 400;    // the entry's basic width; pictures are 23 narrower
    int FormWidth = 1200;    // the width the columns share: the entry frame's
    int CellPitch = 20;      // the radical table's cell pitch (20, 30 or 56)
    double ScreenScale = 1.0;
    int HeadingHeight = 22;  // from the heading's line to the meaning box under it
    int UpShift = 0;         // a nominal first meaning starts this much higher
    // Bottom of each kun: where a kun box may end. The last is the kun
    // picture's height. Empty: no kuns.
    QList<int> KunEdges;
    // The numbered sub-meanings of each kun (one list per KunEdges entry;
    // missing lists: none), where the first kun column may also be cut.
    QList<QList<KunSubMeaning>> KunSubMeanings;
    // Where the first kun's header rows end (0: unknown); a second kun
    // column that goes on inside the first kun opens with them.
    int FirstKunHeader = 0;
    // Where the first kun ends when an edge inside it (a comment set off
    // below) comes first in KunEdges; 0: at the first KunEdges entry.
    int FirstKunEnd = 0;
    QList<RightReach> KunReaches;
    // Bottom of each line of the meanings section (meanings and compounds),
    // the last being the picture's height; true where the line is a meaning's
    // own line, so that a column may end just before it.
    QList<int> MeaningEdges;
    QList<bool> MeaningLines;
    QList<RightReach> MeaningReaches;
    // The names' box (their heading and lines), which goes 16 under the
    // last meaning box; 0: no names box.
    int NamesHeight = 0;
};

struct WideBox {
    char Section = 'K';  // 'K' kuns, 'M' meanings
    int Index = 1;       // 1.. within its section
    int From = 0;        // picture rows shown: From..To
    int To = 0;
    // Rows 0..HeadRows shown above From..To: the first kun's header over
    // the rest of that kun in the second kun column (0: none).
    int HeadRows = 0;
    int X = 10;
    int Y = 114;
    int Width = 0;
    int Height = 0;
    bool Hidden = false;
    int right() const { return X + Width; }
    int bottom() const { return Y + Height; }
};

struct WidePartition {
    int X = 0;
    int Top = 0;
    int Height = 0;
};

struct WideLayout {
    QList<WideBox> Boxes;        // kun boxes first, then meaning boxes
    bool HasHeading = false;     // the "In compounds" heading's line: (HeadingLeft, HeadingTop)
    int HeadingLeft = 0;
    int HeadingTop = 0;
    QList<WidePartition> Partitions;  // at most two, index 0 and 1
    int SecondColumnX = 0;
    int ThirdColumnX = 0;
    int ColumnTop = 114;  // a heading at the head of the second column
    int Limit = 0;        // the lowest y, lowered by continuation columns
    int KunBoxes = 0;
    int MeaningBoxes = 0;
    // The meaning box whose small overflow may be closed above its first
    // meaning number (0: none).
    int CloseGapBox = 0;
    const WideBox* box(char section, int index) const;
};

WideLayout ArrangeWideColumns(const WideColumnInput& in);

// Two lines between columns (both set) stand as high as the higher of them.
template <typename Line>
void EqualPartitionHeights(QList<Line>& lines) {
    if (lines.size() != 2 || lines[0].Height <= 0 || lines[1].Height <= 0) return;
    const int h = std::max(lines[0].Height, lines[1].Height);
    for (Line& l : lines) l.Height = h;
}

// A line set midway between a narrow first column and the second may stand
// where the variant forms beside the big kanji reach: it starts 5 under the
// lowest item it would cross (its pair at X and X + 2 keeping 2 off it), its
// foot where it was.
template <typename Line>
void KeepLinesOffItems(QList<Line>& lines, const QList<QRect>& items) {
    for (Line& l : lines) {
        if (l.Height <= 0) continue;
        const int bottom = l.Top + l.Height;
        for (const QRect& r : items)
            if (r.left() - 2 <= l.X + 2 && r.right() + 2 >= l.X && r.bottom() >= l.Top && r.top() < bottom)
                l.Top = r.bottom() + 5;
        l.Height = std::max(0, bottom - l.Top);
    }
}

// Where the second column starts before any box pushes it right (boxes
// only ever push it further): level 3 just past the basic width, level 4 a
// third of the window. 0 below level 3. The header keeps left of it.
int FirstSecondColumnX(int level, int basicWidth, int formWidth, int cellPitch, double screenScale);
