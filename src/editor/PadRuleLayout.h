#pragma once
// Layout codes the pad itself accepts. Where no placement tree names how a
// kanji's parts stand (parts drawn through each other as in 央 and 東,
// shapes no tree row describes), the parts are laid on the pad where
// KanjiVG draws them and every row of the pad's layout table is tried on
// them: a row that accepts the kanji's own drawing is a code the pad will
// accept a good drawing of it by.

#include "editor/KanjiLayout.h"
#include "editor/KanjiVgLayout.h"
#include "editor/StrokePositions.h"

#include <functional>
#include <optional>
#include <vector>

namespace editor {

struct PlacedPart {
    int code = 0;
    StrokeBox box;    // on KanjiVG's 109 x 109 square
    int strokes = 0;  // strokes drawn in it
    QString position;  // KanjiVG's position of its group ("nyo", "tare" …), if any
};

// A row that accepts the parts, with the parts in the order of its slots.
// Only a row of as many parts counts (H, V, RV and RVH let more follow
// unseen). Rows whose first slot holds the others (E, G, R, EB …) need a
// frame there: two strokes or more and no part larger; those that wrap
// from the bottom or the top left (R, RV … G, GV …) need the drawing to
// mark it so (辶 of 迅, 广 of 庫). A frame the drawing marks wins, then
// parts beside or above each other, then other frames; rows that leave
// parts unseen come last, and the table's order decides among equals.
// nullopt when no row accepts the parts or fewer than two are given.
// The pad's recognition state is left as it was.
std::optional<OrderedLayout> LayoutAcceptedByPad(const std::vector<PlacedPart>& parts);
// The codes of the pad's layout table that accept the parts in the order
// given (the first part in the first slot); empty for fewer than two parts.
// The pad's recognition state is left as it was.
std::vector<QString> LayoutCodesAcceptedByPad(const std::vector<PlacedPart>& parts);

// Whether two KanjiVG stroke kinds are the same kind ("㇐" and "㇐a";
// "㇔/㇀" is either).
bool SameStrokeKind(const QString& a, const QString& b);

// The ways a shape is drawn: those KanjiVG's drawings show (`drawn`), else
// a stroke's own kind for a stroke or a stroke-like character (乚).
std::vector<std::vector<QString>> StrokeKindsOfShape(const QString& shape,
                                                     const std::vector<std::vector<QString>>& drawn);

// The boxes of `codes` in a KanjiVG drawing: each code takes the strokes of
// a group of its shape (the larger shapes first), a code no group is named
// for the first run of strokes left that are drawn as its shape is drawn,
// a code named for a group inside another's the strokes of that group, and
// one code still without strokes those no code took, when they are its
// count or follow each other. Strokes no code takes are left out; empty
// when a code finds no strokes.
std::vector<PlacedPart> PartBoxesInKanjiVg(const KvgGroup& kanji, const std::vector<StrokeBox>& strokes,
                                           const std::vector<int>& codes, const KvgShapeLookup& lookup);

// LayoutAcceptedByPad on the parts as PartBoxesInKanjiVg places them.
std::optional<OrderedLayout> KanjiVgLayoutAcceptedByPad(const KvgGroup& kanji, const std::vector<StrokeBox>& strokes,
                                                        const std::vector<int>& codes, const KvgShapeLookup& lookup);

// The parts of a placement tree laid out on KanjiVG's square as a writer
// places them: side by side and one above another in shares of their
// strokes, a frame around what it holds (the holder's wrap marked as
// KanjiVG marks it). Empty when the tree holds parts it does not place.
std::vector<PlacedPart> PartBoxesOfTree(const LayoutNode& tree, const std::function<int(int)>& strokesOfCode);

}  // namespace editor
