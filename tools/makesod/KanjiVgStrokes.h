#pragma once
// The strokes of one KanjiVG drawing as polylines, in stroke order, on the
// drawing's 109 x 109 square. Only the path data matter: "M", "C", "S", "L",
// "H", "V", "Z" and their relative forms, which is all the files use.

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

namespace makesod {

using Polyline = std::vector<QPointF>;

// The points of one path's data, curves flattened; nullopt when the data
// are not a path this reader understands.
std::optional<Polyline> ParsePathData(const QString& d);

// Every <path d="..."> of an SVG text in file order; nullopt when one of
// them cannot be read or there is none.
std::optional<std::vector<Polyline>> StrokesOfSvg(const QByteArray& svg);

}  // namespace makesod
