#pragma once
// Layout trees from KanjiVG's element groups: each group's position (left,
// right, top, bottom, nyo, tare, kamae …) says how the group stands beside
// its siblings, and where a group's children carry no position their
// stroke boxes decide. The Structure codes of a kanji are sorted into the
// groups by shape, so the tree's leaves are those codes.

#include "editor/KanjiLayout.h"
#include "editor/KanjiVgElements.h"
#include "editor/StrokePositions.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace editor {

struct KvgShapeLookup {
    // A shape with its other spellings folded into one (亻 and 人).
    std::function<QString(const QString&)> family;
    // The shape and stroke count of a Structure code (0 or less: unknown).
    std::function<QString(int)> shapeOfCode;
    std::function<int(int)> strokesOfCode;
    // Optional: the families a shape holds at any depth by another list,
    // for groups KanjiVG does not break down (言 holds 口).
    std::function<QSet<QString>(const QString&)> familiesUnder;
    // Optional: the ways a shape is drawn, each the kinds of its strokes in
    // order ("㇐", "㇑a" …); empty when unknown.
    std::function<std::vector<std::vector<QString>>(const QString&)> strokeKindsOfShape;
};

// The placement of `codes` (a kanji's Structure, any order) in the kanji's
// groups; `strokes` are the boxes of the drawing's strokes in stroke order
// (empty: positions only). nullopt when a code fits no group or a group
// holding several codes has no placement.
std::optional<LayoutNode> LayoutFromKanjiVg(const KvgGroup& kanji, const std::vector<StrokeBox>& strokes,
                                            const std::vector<int>& codes, const KvgShapeLookup& lookup);

// How the kanji's own top-level groups stand (Across for 林, Down for 字,
// Other when KanjiVG marks no placement), to check another list's cut.
Placement KanjiVgTopPlacement(const KvgGroup& kanji, const std::vector<StrokeBox>& strokes);

// A kanji that is one element: how its own groups stand, a group with a
// code by `codeOfShape` (0: none) as a leaf, one without as its placed
// groups or else as a leaf of code 0. nullopt when the kanji's groups have
// no placement (drawn through each other, or none).
std::optional<LayoutNode> KanjiVgPartsLayout(const KvgGroup& kanji, const std::vector<StrokeBox>& strokes,
                                             const std::function<int(const QString&)>& codeOfShape);

}  // namespace editor
