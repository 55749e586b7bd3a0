#pragma once
// Picture comparison for the glyph tests: ink is compared after cropping to
// its bounds and scaling to one size, so a sheet cell can be checked against
// an independent rendering of the character.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include "toolkit/GlyphSheets.h"

#include <cmath>

namespace glyphtest {

// A sheet's cell drawn at target on a transparent picture, kept on the
// sheet (drawCell) or not (drawCellUnkept).
inline QImage drawnCell(GlyphSheet* sheet, int cell, const QRectF& target, QSize size, QImage::Format format, bool keep)
{
    QImage image(size, format);
    image.fill(Qt::transparent);
    QPainter p(&image);
    if (keep)
        sheet->drawCell(p, cell, target);
    else
        sheet->drawCellUnkept(p, cell, target);
    return image;
}

inline QRect inkBounds(const QImage& image, int threshold = 64)
{
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    int left = img.width(), top = img.height(), right = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The ink of an image cropped to its bounds and scaled to 32 x 32.
inline QImage normalisedInk(const QImage& image)
{
    const QRect b = inkBounds(image);
    if (b.isEmpty())
        return {};
    return image.copy(b)
        .convertToFormat(QImage::Format_ARGB32)
        .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Mean difference of coverage, 0 (same) to 255; 255 when either is empty.
inline double inkDistance(const QImage& a, const QImage& b)
{
    const QImage na = normalisedInk(a), nb = normalisedInk(b);
    if (na.isNull() || nb.isNull())
        return 255;
    double sum = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            sum += std::abs(qAlpha(na.pixel(x, y)) - qAlpha(nb.pixel(x, y)));
    return sum / (32 * 32);
}

// The character drawn as text by QPainter, large, in the given family.
inline QImage directRendering(const QString& text, const QString& family)
{
    QImage img(160, 160, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QFont f;
    f.setFamilies({family});
    f.setPixelSize(96);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 160, 160), Qt::AlignCenter, text);
    return img;
}

}  // namespace glyphtest
