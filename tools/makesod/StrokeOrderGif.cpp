/*
 * Draws the strokes one after another and encodes the pictures as a looping GIF in memory.
 * StrokeOrderGif keeps an image of the finished state, paints the growing stroke on a copy of it
 * and passes each picture to Encoder, together with the rectangle that may have changed. Encoder
 * maps pixels to the shared fixed palette, compares them with the previous frame and writes only
 * the changed rectangle through giflib, whose output writeToArray appends to the byte array. The
 * calls must run start(), frame() for each picture, then finish(). An empty result means there
 * were no strokes or encoding failed.
 */
#include "StrokeOrderGif.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gif_lib.h>

#include <array>
#include <cmath>
#include <memory>

namespace makesod {

namespace {

const QColor kPaper(255, 255, 255);
const QColor kGhost(214, 214, 214);
const QColor kInk(0, 0, 0);
const QColor kCurrent(208, 24, 24);
constexpr int kUnchanged = 255;  // a palette entry no colour maps to

// A fixed palette: the four colours and the blends between each pair, which
// is every colour anti-aliased drawing of these strokes can make.
struct Palette {
    std::array<GifColorType, 256> colors{};
    std::array<uchar, 32 * 32 * 32> lookup{};  // 5 bits per channel -> index

    Palette() {
        const QColor base[] = {kPaper, kGhost, kInk, kCurrent};
        int n = 0;
        const auto add = [&](int r, int g, int b) {
            if (n >= int(colors.size())) return;
            colors[size_t(n)] = {GifByteType(r), GifByteType(g), GifByteType(b)};
            ++n;
        };
        for (const QColor& c : base) add(c.red(), c.green(), c.blue());
        const int pairs[][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
        // 252 / 6 + 1 = 43 steps, so i runs from 1 to 42. The ends, 0 and 43, are the base
        // colours, which are in the table already.
        const int steps = (256 - 4) / 6 + 1;  // 42 blends per pair
        for (const auto& p : pairs)
            for (int i = 1; i < steps; ++i) {
                const double t = double(i) / steps;
                const QColor& a = base[p[0]];
                const QColor& b = base[p[1]];
                add(int(std::lround(a.red() + (b.red() - a.red()) * t)),
                    int(std::lround(a.green() + (b.green() - a.green()) * t)),
                    int(std::lround(a.blue() + (b.blue() - a.blue()) * t)));
            }
        while (n < 256) add(255, 255, 255);  // the last one stands for "unchanged" in later frames
        for (int r = 0; r < 32; ++r)
            for (int g = 0; g < 32; ++g)
                for (int b = 0; b < 32; ++b) {
                    // Spreads 0..31 over 0..255, with 0 giving 0 and 31 giving 255, so paper white
                    // and ink black are matched exactly.
                    const int R = r * 255 / 31, G = g * 255 / 31, B = b * 255 / 31;
                    int best = 0, bestD = INT_MAX;
                    // Stops before kUnchanged, so a drawn pixel can never get the index that later
                    // frames treat as transparent.
                    for (int i = 0; i < kUnchanged; ++i) {
                        const int dr = colors[size_t(i)].Red - R, dg = colors[size_t(i)].Green - G,
                                  db = colors[size_t(i)].Blue - B;
                        const int d = dr * dr + dg * dg + db * db;
                        if (d < bestD) bestD = d, best = i;
                    }
                    lookup[size_t((r << 10) | (g << 5) | b)] = uchar(best);
                }
    }
    // Must pack the channels just as the constructor does: white is 31, 31, 31 and reads the last
    // slot, 32767.
    uchar index(QRgb c) const {
        return lookup[size_t(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3))];
    }
};

// Built once and shared, because filling the lookup compares 32768 cells with 255 colours each.
// The worker threads of the archive build may all arrive here at once.
const Palette& palette() {
    static const Palette p;  // thread-safe initialisation
    return p;
}

// giflib takes a returned count other than `length` as a write error.
int writeToArray(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// Closes the encoder when StrokeOrderGif returns early; after finish() there is nothing left to
// close.
struct GifCloser {
    void operator()(GifFileType* g) const {
        int error = 0;
        if (g) EGifCloseFile(g, &error);
    }
};

// In units of the drawing's square, not pixels, as `part` in prefixPath. A single point has length
// 0.
double lengthOf(const Polyline& p) {
    double l = 0;
    for (size_t i = 1; i < p.size(); ++i) l += std::hypot(p[i].x() - p[i - 1].x(), p[i].y() - p[i - 1].y());
    return l;
}

// The first `part` of the stroke's length as a path in pixels.
QPainterPath prefixPath(const Polyline& p, double part, double scale) {
    // Needs at least one point. For (0,0), (10,0), (10,10) and a part of 15, the first segment
    // uses up 10, and the remaining 5 of the second segment's 10 give t = 0.5, so the path ends at
    // (10,5) times the scale.
    QPainterPath path(p.front() * scale);
    double left = part;
    for (size_t i = 1; i < p.size(); ++i) {
        const double seg = std::hypot(p[i].x() - p[i - 1].x(), p[i].y() - p[i - 1].y());
        if (seg >= left) {
            // A segment of zero length is reached here only when nothing is left to draw; the test
            // avoids dividing by zero.
            const double t = seg > 0 ? left / seg : 1;
            path.lineTo((p[i - 1] + (p[i] - p[i - 1]) * t) * scale);
            return path;
        }
        path.lineTo(p[i] * scale);
        left -= seg;
    }
    return path;
}

// Holds the palette indices of the last frame in m_previous, which must match what a player shows
// at that moment, since later frames are written as differences from it. The byte array passed in
// must outlive the encoder, because closing giflib's handle still writes to it.
class Encoder {
public:
    Encoder(int size, QByteArray& out) : m_size(size), m_previous(size_t(size * size), 0xff) {
        int error = 0;
        m_gif.reset(EGifOpen(&out, writeToArray, &error));
    }
    bool start() {
        if (!m_gif) return false;
        // Selects GIF89a, the version that has the extensions used for looping, delays and
        // transparency.
        EGifSetGifVersion(m_gif.get(), true);
        ColorMapObject* map = GifMakeMapObject(256, palette().colors.data());
        const bool ok = map && EGifPutScreenDesc(m_gif.get(), m_size, m_size, 8, 0, map) == GIF_OK;
        GifFreeMapObject(map);
        if (!ok) return false;
        // Loop for ever, as players expect of an animation; the program
        // stops it itself when the diagram is not to repeat.
        const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        const GifByteType loop[] = {1, 0, 0};
        return EGifPutExtensionLeader(m_gif.get(), APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
               EGifPutExtensionBlock(m_gif.get(), sizeof app, app) == GIF_OK &&
               EGifPutExtensionBlock(m_gif.get(), sizeof loop, loop) == GIF_OK &&
               EGifPutExtensionTrailer(m_gif.get()) == GIF_OK;
    }
    // `dirty`: where this frame may differ from the last; the rest is not looked at.
    bool frame(const QImage& image, int delayCs, QRect dirty = {}) {
        // A null rectangle means the whole picture. Changes outside `dirty` are neither written
        // nor remembered, so a rectangle that is too small leaves old pixels on screen.
        dirty = m_first || dirty.isNull() ? QRect(0, 0, m_size, m_size) : dirty & QRect(0, 0, m_size, m_size);
        std::vector<uchar> indices = m_previous;
        // Starts inside out, so the first changed pixel sets all four sides; `right` still at -1
        // means that none changed.
        int left = m_size, top = m_size, right = -1, bottom = -1;
        for (int y = dirty.top(); y <= dirty.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = dirty.left(); x <= dirty.right(); ++x) {
                const uchar i = palette().index(line[x]);
                indices[size_t(y * m_size + x)] = i;
                if (m_first || i != m_previous[size_t(y * m_size + x)]) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
        }
        if (right < 0) left = top = right = bottom = 0;  // nothing changed: one pixel carries the delay
        // Inside the rectangle, pixels that stay as they were are transparent:
        // long runs of one index, which LZW packs into very little.
        std::vector<uchar> out = indices;
        if (!m_first)
            for (int y = top; y <= bottom; ++y)
                for (int x = left; x <= right; ++x)
                    if (out[size_t(y * m_size + x)] == m_previous[size_t(y * m_size + x)]) out[size_t(y * m_size + x)] = kUnchanged;
        // DISPOSE_DO_NOT leaves the picture standing for the next frame, whose transparent pixels
        // let it show through. The first frame has nothing beneath it and uses no transparency.
        GraphicsControlBlock gcb{DISPOSE_DO_NOT, false, delayCs, m_first ? NO_TRANSPARENT_COLOR : kUnchanged};
        GifByteType ext[4];
        const size_t n = EGifGCBToExtension(&gcb, ext);
        if (EGifPutExtension(m_gif.get(), GRAPHICS_EXT_FUNC_CODE, int(n), ext) != GIF_OK) return false;
        const int w = right - left + 1, h = bottom - top + 1;
        if (EGifPutImageDesc(m_gif.get(), left, top, w, h, false, nullptr) != GIF_OK) return false;
        // Rows in `out` are m_size apart although only w pixels of each are written.
        for (int y = top; y <= bottom; ++y)
            if (EGifPutLine(m_gif.get(), out.data() + y * m_size + left, w) != GIF_OK) return false;
        // Keeps the real indices, not `out`: its kUnchanged marks would spoil the next comparison.
        m_previous.swap(indices);
        m_first = false;
        return true;
    }
    bool finish() {
        // The GIF's end mark is written on closing, so the bytes are complete only after this.
        // release() keeps GifCloser from closing the handle again.
        int error = 0;
        const bool ok = EGifCloseFile(m_gif.release(), &error) == GIF_OK;
        return ok;
    }

private:
    int m_size;
    std::unique_ptr<GifFileType, GifCloser> m_gif;
    std::vector<uchar> m_previous;
    bool m_first = true;
};

}  // namespace

QByteArray StrokeOrderGif(const std::vector<Polyline>& strokes, const AnimationStyle& style) {
    if (strokes.empty()) return {};
    QByteArray out;
    Encoder encoder(style.size, out);
    if (!encoder.start()) return {};

    const double scale = style.size / 109.0;
    QPen pen(kGhost, style.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Strokes reach half a pen width beyond their points, and anti-aliasing a little further; the
    // margin keeps those pixels inside the box given to the encoder.
    const double margin = style.penWidth + 2;
    const auto boxOf = [&](const Polyline& p) {
        double l = p.front().x(), t = p.front().y(), r = l, b = t;
        for (const QPointF& q : p) l = std::min(l, q.x()), t = std::min(t, q.y()), r = std::max(r, q.x()), b = std::max(b, q.y());
        return QRectF(QPointF(l * scale - margin, t * scale - margin), QPointF(r * scale + margin, b * scale + margin))
            .toAlignedRect();
    };
    // The state between strokes: all strokes in grey at first, then each one painted over in black
    // once it has been animated. The 32-bit format is what Encoder::frame reads.
    QImage done(style.size, style.size, QImage::Format_RGB32);
    done.fill(kPaper);
    {
        QPainter p(&done);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(pen);
        // Asking for one unit more than the length makes sure rounding never cuts off the stroke's
        // end.
        for (const Polyline& s : strokes) p.drawPath(prefixPath(s, lengthOf(s) + 1, scale));
    }
    if (!encoder.frame(done, style.firstFrameCs)) return {};

    QRect previousBox;  // the stroke that turns black in the next frame
    for (const Polyline& stroke : strokes) {
        const QRect box = boxOf(stroke);
        const double length = lengthOf(stroke);
        // A length of 40 at 8 units per frame gives 5 frames, the third showing 24 units. Very
        // long strokes stay at 16 frames and grow faster instead.
        const int frames = std::clamp(int(std::ceil(length / style.unitsPerFrame)), 1, 16);
        for (int f = 1; f <= frames; ++f) {
            QImage frame = done;
            QPainter p(&frame);
            p.setRenderHint(QPainter::Antialiasing);
            pen.setColor(kCurrent);
            p.setPen(pen);
            p.drawPath(prefixPath(stroke, f == frames ? length + 1 : length * f / frames, scale));
            // Painting must be over before the encoder reads the pixels.
            p.end();
            // The first frame of a stroke also shows the previous one turning from red to black,
            // so its box is included. For the first stroke previousBox is null and adds nothing.
            if (!encoder.frame(frame, f == frames ? style.strokePauseCs : style.frameDelayCs,
                               f == 1 ? box | previousBox : box))
                return {};
        }
        QPainter p(&done);
        p.setRenderHint(QPainter::Antialiasing);
        pen.setColor(kInk);
        p.setPen(pen);
        p.drawPath(prefixPath(stroke, length + 1, scale));
        previousBox = box;
    }
    // The last stroke has no successor whose first frame would show it in black, so this frame
    // does.
    if (!encoder.frame(done, style.lastFrameCs, previousBox)) return {};
    if (!encoder.finish()) return {};
    return out;
}

}  // namespace makesod
