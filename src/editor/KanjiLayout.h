#pragma once
// The layout code of a kanji (the Layout column the handwriting pad checks
// candidates with) from the placement of its parts: a small tree whose
// leaves are the kanji's Structure codes and whose inner nodes say how
// their children are placed. The codes are the rows of the pad's layout
// table: "H" side by side, "V" one above another, "E" enclosed, "G" wrapped
// from the top left (广), "R" wrapped from the bottom left (辶), "EB" a
// frame open at the bottom (門), "LB" a frame open at the bottom left (勹),
// "T" one above a pair, "B" a pair above one, and their combinations.

#include <QString>

#include <vector>

namespace editor {

enum class Placement {
    Leaf,
    Across,      // side by side, left to right
    Down,        // one above another, top to bottom
    Enclosed,    // the first part holds the others (囗)
    TopLeft,     // 广 厂 尸
    BottomLeft,  // 辶 廴 走
    Top,         // 門 冂
    TopRight,    // 勹 戈 弋
    Bottom,      // 凵
    Left,        // 匚
    Triangle,    // three of one part, one above a pair (品)
    // The second part drawn within the first, in its middle or towards a side
    // or corner (cjk-decomp's w, wt, wb …), and two parts drawn through each
    // other (lock): no row of their own; the pad's rows are tried on them.
    Within,
    WithinTop,
    WithinBottom,
    WithinLeft,
    WithinRight,
    WithinTopLeft,
    WithinTopRight,
    WithinBottomLeft,
    WithinBottomRight,
    Interlocked,
    Other,       // parts placed otherwise: no code
};

struct LayoutNode {
    Placement placement = Placement::Leaf;
    int code = 0;  // leaves: the Structure code
    std::vector<LayoutNode> children;
};

// The placement of a cjk-decomp operator ("a", "d", "s", "stl", "ra", ...).
Placement PlacementOfOperator(const QString& op);

// Merges single-child nodes into their child and nested nodes of the same
// direction (a side-by-side part of a side-by-side node) into their parent.
LayoutNode NormalisedLayout(LayoutNode node);

// The leaf codes from left to right, top to bottom, the enclosure before
// what it holds: the order of the layout code's slots.
std::vector<int> LayoutLeafCodes(const LayoutNode& node);

// The layout code of a normalised tree; empty when no row of the table
// describes it.
QString LayoutCodeOf(const LayoutNode& normalised);

struct OrderedLayout {
    QString code;           // empty: no row is true of the tree
    std::vector<int> codes;  // the Structure codes in the order of the code's slots
};

// The tree's own code with its leaves in reading order; else a row the pad
// only checks on its first slots, when the top-level cut makes it true: "H"
// when three parts stand in a row (one from each of three columns), "V"
// when five stand one above another, "RV" for 辶 under a column of three.
// The other parts then follow in reading order.
OrderedLayout LayoutCodeAndOrder(const LayoutNode& normalised);

}  // namespace editor
