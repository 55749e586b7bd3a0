/*
 * Turns SVG path text into lists of points, one list per stroke. StrokesOfSvg pulls the path data
 * out of the drawing with a regular expression and hands each piece to ParsePathData, which walks
 * it through a PathTokens cursor and keeps the pen position from one command to the next. Curves
 * go through addCubic, so the result holds plain points only. Failure travels up as nullopt: one
 * unreadable piece of path data rejects the whole drawing instead of leaving a stroke out.
 */
#include "KanjiVgStrokes.h"

#include <QRegularExpression>

#include <cmath>

namespace makesod {

namespace {

// Reads numbers and commands of the path data one at a time.
class PathTokens {
public:
    explicit PathTokens(const QString& d) : m_d(d) {}

    void skipSeparators() {
        while (m_pos < m_d.size() && (m_d[m_pos].isSpace() || m_d[m_pos] == QLatin1Char(','))) ++m_pos;
    }
    bool atEnd() {
        skipSeparators();
        return m_pos >= m_d.size();
    }
    bool atCommand() {
        skipSeparators();
        return m_pos < m_d.size() && m_d[m_pos].isLetter() && m_d[m_pos] != QLatin1Char('e') &&
               m_d[m_pos] != QLatin1Char('E');
    }
    // Call this only after atCommand() returned true: that call has skipped the separators and
    // checked the bounds, and nothing is checked here.
    QChar command() { return m_d[m_pos++]; }
    std::optional<double> number() {
        skipSeparators();
        const qsizetype start = m_pos;
        if (m_pos < m_d.size() && (m_d[m_pos] == QLatin1Char('-') || m_d[m_pos] == QLatin1Char('+'))) ++m_pos;
        bool dot = false, digits = false;
        // A second dot or a sign ends the number, as compact path data need: "1.5.5-2" reads as
        // 1.5, 0.5 and -2.
        while (m_pos < m_d.size()) {
            const QChar c = m_d[m_pos];
            if (c.isDigit()) digits = true;
            else if (c == QLatin1Char('.') && !dot) dot = true;
            else break;
            ++m_pos;
        }
        if (digits && m_pos < m_d.size() && (m_d[m_pos] == QLatin1Char('e') || m_d[m_pos] == QLatin1Char('E'))) {
            ++m_pos;
            if (m_pos < m_d.size() && (m_d[m_pos] == QLatin1Char('-') || m_d[m_pos] == QLatin1Char('+'))) ++m_pos;
            while (m_pos < m_d.size() && m_d[m_pos].isDigit()) ++m_pos;
        }
        if (!digits) {
            // A sign or dot without digits is not consumed.
            m_pos = start;
            return std::nullopt;
        }
        bool ok = false;
        const double v = m_d.mid(start, m_pos - start).toDouble(&ok);
        // The drawings live on a 109 x 109 square; far larger numbers are damage.
        if (!ok || !std::isfinite(v) || std::fabs(v) > 1e6) return std::nullopt;
        return v;
    }
    std::optional<QPointF> point() {
        const auto x = number();
        if (!x) return std::nullopt;
        const auto y = number();
        if (!y) return std::nullopt;
        return QPointF(*x, *y);
    }

private:
    // A reference, not a copy: the string must outlive the reader.
    const QString& m_d;
    qsizetype m_pos = 0;
};

// p0 is not appended, so the caller must already have it in `out`. The three legs of the control
// polygon are together at least as long as the curve, so they bound its length: legs adding up to
// 30 give 30 / 1.5 = 20 segments. The clamp keeps 2 segments for tiny curves and stops at 64 for
// huge ones.
void addCubic(Polyline& out, QPointF p0, QPointF c1, QPointF c2, QPointF p3) {
    // Enough segments that no chord is much longer than a unit of the square.
    const double rough = std::hypot(c1.x() - p0.x(), c1.y() - p0.y()) + std::hypot(c2.x() - c1.x(), c2.y() - c1.y()) +
                         std::hypot(p3.x() - c2.x(), p3.y() - c2.y());
    const int n = int(std::clamp(std::ceil(rough / 1.5), 2.0, 64.0));
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        out.push_back(p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t));
    }
}

}  // namespace

std::optional<Polyline> ParsePathData(const QString& d) {
    PathTokens tokens(d);
    Polyline out;
    QPointF current, start, lastControl;
    QChar command;
    bool lastWasCubic = false;
    while (!tokens.atEnd()) {
        // A command stays in force until the next letter, so "c" followed by twelve numbers draws
        // two curves. Numbers before the first command are rejected.
        if (tokens.atCommand()) command = tokens.command();
        else if (command.isNull()) return std::nullopt;
        const bool relative = command.isLower();
        // Taken anew for each segment, before `current` moves: all three points of a relative
        // curve count from the point where that curve begins.
        const QPointF origin = relative ? current : QPointF();
        const QChar c = command.toUpper();
        if (c == QLatin1Char('M') || c == QLatin1Char('L')) {
            const auto p = tokens.point();
            if (!p) return std::nullopt;
            current = origin + *p;
            if (c == QLatin1Char('M')) {
                if (!out.empty()) return std::nullopt;  // one stroke is one subpath
                start = current;
                // Further pairs after a move are lines: in "M10,10 20,20" the second pair is a
                // line to (20,20).
                command = relative ? QLatin1Char('l') : QLatin1Char('L');
            }
            out.push_back(current);
            lastWasCubic = false;
        } else if (c == QLatin1Char('H') || c == QLatin1Char('V')) {
            const auto v = tokens.number();
            if (!v) return std::nullopt;
            if (c == QLatin1Char('H')) current.setX((relative ? current.x() : 0) + *v);
            else current.setY((relative ? current.y() : 0) + *v);
            out.push_back(current);
            lastWasCubic = false;
        } else if (c == QLatin1Char('C') || c == QLatin1Char('S')) {
            QPointF c1;
            if (c == QLatin1Char('C')) {
                const auto p = tokens.point();
                if (!p) return std::nullopt;
                c1 = origin + *p;
            } else {
                // The previous curve's second control point mirrored in the current point: current
                // (10,10) and last control (8,6) give (12,14). After anything but a curve there is
                // nothing to mirror, hence the flag.
                c1 = lastWasCubic ? current * 2 - lastControl : current;
            }
            const auto p2 = tokens.point();
            if (!p2) return std::nullopt;
            const auto p3 = tokens.point();
            if (!p3) return std::nullopt;
            const QPointF c2 = origin + *p2, end = origin + *p3;
            if (out.empty()) return std::nullopt;
            addCubic(out, current, c1, c2, end);
            lastControl = c2;
            current = end;
            lastWasCubic = true;
        } else if (c == QLatin1Char('Z')) {
            current = start;
            out.push_back(current);
            lastWasCubic = false;
            command = QChar();  // takes no numbers: what follows must be a command
        } else {
            return std::nullopt;
        }
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<std::vector<Polyline>> StrokesOfSvg(const QByteArray& svg) {
    // The white space required before d keeps attributes such as id="..." from being taken for
    // path data.
    static const QRegularExpression pathData(QStringLiteral("<path\\b[^>]*\\sd=\"([^\"]*)\""));
    std::vector<Polyline> strokes;
    auto it = pathData.globalMatch(QString::fromUtf8(svg));
    while (it.hasNext()) {
        const auto stroke = ParsePathData(it.next().captured(1));
        if (!stroke) return std::nullopt;
        strokes.push_back(*stroke);
    }
    if (strokes.empty()) return std::nullopt;
    return strokes;
}

}  // namespace makesod
