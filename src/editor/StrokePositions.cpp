/*
 * Turns SVG stroke paths into bounding boxes and boxes into a layout tree. StrokeSvgPath finds a
 * character's file in the folder that FindStrokePathFolder located, and StrokeBoxesOfSvg reads one
 * box per matched path. The caller joins the boxes of a part's strokes and hands one box per part
 * to LayoutFromBoxes, which cuts the row of parts in two again and again.
 */
#include "editor/StrokePositions.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace editor {

// A default box is the point (0, 0), not an empty box; adding to it would stretch the result to
// the origin, so start from a real box.
void StrokeBox::add(const StrokeBox& b) {
    left = std::min(left, b.left);
    top = std::min(top, b.top);
    right = std::max(right, b.right);
    bottom = std::max(bottom, b.bottom);
}

namespace {

// Numbers as KanjiVG writes them: "1.5.6" is 1.5 and .6, "2-3" is 2 and -3.
std::vector<double> numbersOf(QStringView text) {
    static const QRegularExpression number(QStringLiteral("-?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE]-?\\d+)?"));
    std::vector<double> out;
    for (auto it = number.globalMatch(text); it.hasNext();) out.push_back(it.next().captured(0).toDouble());
    return out;
}

StrokeBox boxOfPath(const QString& d) {
    static const QRegularExpression command(QStringLiteral("([MmCcSsLlHhVvZzQqTt])([^MmCcSsLlHhVvZzQqTt]*)"));
    double x = 0, y = 0;
    bool any = false;
    StrokeBox box;
    auto point = [&](double px, double py) {
        // The first point replaces the default box, which would otherwise pull in the origin.
        if (!any) box = {px, py, px, py};
        else box.add({px, py, px, py});
        any = true;
    };
    for (auto it = command.globalMatch(d); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QChar c = m.captured(1)[0];
        const std::vector<double> n = numbersOf(m.capturedView(2));
        const bool rel = c.isLower();
        const QChar k = c.toUpper();
        // How many numbers one segment of the command takes; M, L and T take a pair.
        size_t step = 2;
        if (k == QLatin1Char('C')) step = 6;
        else if (k == QLatin1Char('S') || k == QLatin1Char('Q')) step = 4;
        else if (k == QLatin1Char('H') || k == QLatin1Char('V')) step = 1;
        else if (k == QLatin1Char('Z')) continue;
        // A command letter may be followed by several segments, and an incomplete one at the end
        // is dropped.
        for (size_t i = 0; i + step <= n.size(); i += step) {
            if (k == QLatin1Char('H')) {
                x = rel ? x + n[i] : n[i];
                point(x, y);
                continue;
            }
            if (k == QLatin1Char('V')) {
                y = rel ? y + n[i] : n[i];
                point(x, y);
                continue;
            }
            // Relative points count from the pen at the start of the segment, so x and y must not
            // move until all are taken. From (10, 20), "c1,2,3,4,5,6" gives (11, 22), (13, 24) and
            // (15, 26), where the pen then stays.
            for (size_t j = 0; j + 2 <= step; j += 2) point(rel ? x + n[i + j] : n[i + j], rel ? y + n[i + j + 1] : n[i + j + 1]);
            x = rel ? x + n[i + step - 2] : n[i + step - 2];
            y = rel ? y + n[i + step - 1] : n[i + step - 1];
        }
    }
    return box;
}

}  // namespace

std::vector<StrokeBox> StrokeBoxesOfSvg(const QString& svg) {
    // The whitespace before d keeps attributes that merely end in d, such as id, from matching.
    static const QRegularExpression path(QStringLiteral("<path[^>]*\\sd=\"([^\"]*)\""));
    std::vector<StrokeBox> out;
    for (auto it = path.globalMatch(svg); it.hasNext();) out.push_back(boxOfPath(it.next().captured(1)));
    return out;
}

QString StrokeSvgPath(const QString& folder, char32_t codePoint) {
    // An empty QDir path means the working directory, which must not be searched by accident.
    if (folder.isEmpty()) return QString();
    const QString path = QDir(folder).filePath(QStringLiteral("%1.svg").arg(uint(codePoint), 5, 16, QLatin1Char('0')));
    return QFileInfo::exists(path) ? path : QString();
}

namespace {

// Gaps of a few units still count as apart: strokes of neighbours touch.
constexpr double kSlack = 6.0;

// Works on the parts lo up to but not including hi. The first cut whose two sides can both be laid
// out wins, so three parts in a row become one part beside a pair.
std::optional<LayoutNode> split(const std::vector<int>& codes, const std::vector<StrokeBox>& boxes, size_t lo,
                                size_t hi) {
    if (hi - lo == 1) {
        LayoutNode leaf;
        leaf.code = codes[lo];
        return leaf;
    }
    for (const Placement p : {Placement::Across, Placement::Down}) {
        for (size_t k = lo + 1; k < hi; ++k) {
            StrokeBox a = boxes[lo];
            for (size_t i = lo + 1; i < k; ++i) a.add(boxes[i]);
            StrokeBox b = boxes[k];
            for (size_t i = k + 1; i < hi; ++i) b.add(boxes[i]);
            // With a.right at 52, a b.left of 47 still passes (52 <= 53), while 45 does not (52 >
            // 51).
            const bool apart = p == Placement::Across ? a.right <= b.left + kSlack : a.bottom <= b.top + kSlack;
            if (!apart) continue;
            auto first = split(codes, boxes, lo, k);
            auto second = split(codes, boxes, k, hi);
            // A side that cannot be divided further spoils this cut alone; later cuts and the
            // other direction are still tried.
            if (!first || !second) continue;
            LayoutNode n;
            n.placement = p;
            n.children.push_back(std::move(*first));
            n.children.push_back(std::move(*second));
            return n;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<LayoutNode> LayoutFromBoxes(const std::vector<int>& codes, const std::vector<StrokeBox>& boxes) {
    // split indexes both vectors with the same range, so their sizes must agree.
    if (codes.size() < 2 || codes.size() != boxes.size()) return std::nullopt;
    return split(codes, boxes, 0, codes.size());
}

QString FindStrokePathFolder(const QString& startFolder) {
    QDir dir(startFolder);
    const QString relative = QStringLiteral("third_party/npm/node_modules/@madcat/kanjivg/dist/main");
    // Looks in the start folder and up to nine folders above it, stopping early at the root.
    for (int i = 0; i < 10; ++i) {
        const QString candidate = dir.filePath(relative);
        if (QFileInfo(candidate).isDir()) return QFileInfo(candidate).absoluteFilePath();
        if (!dir.cdUp()) break;
    }
    return QString();
}

}  // namespace editor
