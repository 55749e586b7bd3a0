#pragma once
// Where the strokes of a kanji lie, from the KanjiVG stroke paths of the npm
// package `@madcat/kanjivg` (one SVG per character, "05b57.svg", paths in
// stroke order on a 109 x 109 square). A kanji whose parts follow each other
// in stroke order gets a layout from the boxes of its parts when no
// decomposition list places them: parts that lie left of each other stand
// side by side, parts above each other one above another.

#include "editor/KanjiLayout.h"

#include <QString>

#include <optional>
#include <vector>

namespace editor {

struct StrokeBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    void add(const StrokeBox& b);
};

// The boxes of the paths of one SVG text, in file order; control points
// count, so a box may be a little larger than the drawn stroke.
std::vector<StrokeBox> StrokeBoxesOfSvg(const QString& svg);

// "<folder>/05b57.svg" for 字; empty when the folder has no such file.
QString StrokeSvgPath(const QString& folder, char32_t codePoint);

// The placement of parts from their boxes (in Structure order): a cut
// between consecutive parts that separates them left from right or top
// from bottom, again inside each side; nullopt when the parts overlap.
std::optional<LayoutNode> LayoutFromBoxes(const std::vector<int>& codes, const std::vector<StrokeBox>& boxes);

// The folder of the installed package, searched upwards from a folder.
QString FindStrokePathFolder(const QString& startFolder);

}  // namespace editor
