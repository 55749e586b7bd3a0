/*
 * Serialises an image as an uncompressed 32-bit BMP whose header declares an alpha mask, so
 * transparency survives. The save function builds the complete file in memory and passes it to the
 * file writer only after every byte has been produced.
 */
#include "editor/TransparentBitmap.h"

#include "platform/os/WholeFileWrite.h"

#include <QImage>
#include <QBuffer>
#include <QtEndian>

namespace editor {

namespace {

void put16(QByteArray& b, quint16 v) {
    const quint16 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), 2);
}

void put32(QByteArray& b, quint32 v) {
    const quint32 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), 4);
}

}  // namespace

bool WriteTransparentBmp(const QImage& image, QIODevice& out) {
    if (image.isNull()) return false;
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    const quint32 fileHeader = 14, infoHeader = 108;
    // Four bytes per pixel make each row a multiple of four, so BMP row padding is not needed. A
    // 10 x 5 image has 200 pixel bytes, starting at offset 122, in a file of 322 bytes.
    const quint32 pixels = quint32(img.width()) * quint32(img.height()) * 4;
    QByteArray h;
    h.reserve(int(fileHeader + infoHeader));
    h.append("BM", 2);
    put32(h, fileHeader + infoHeader + pixels);
    put32(h, 0);
    put32(h, fileHeader + infoHeader);
    put32(h, infoHeader);
    put32(h, quint32(img.width()));
    put32(h, quint32(img.height()));  // positive: rows bottom-up
    put16(h, 1);
    put16(h, 32);
    put32(h, 3);  // BI_BITFIELDS
    put32(h, pixels);
    put32(h, 2835);  // 72 dpi
    put32(h, 2835);
    put32(h, 0);
    put32(h, 0);
    put32(h, 0x00FF0000u);  // red, green, blue and alpha masks
    put32(h, 0x0000FF00u);
    put32(h, 0x000000FFu);
    put32(h, 0xFF000000u);
    put32(h, 0x73524742u);  // "sRGB"
    for (int i = 0; i < 12; ++i) put32(h, 0);  // end points and gamma, unused with sRGB
    if (out.write(h) != h.size()) return false;
    QByteArray row(img.width() * 4, '\0');
    for (int y = img.height() - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // An ARGB32 pixel is the number 0xAARRGGBB; stored little-endian it becomes the bytes
            // B, G, R, A, which is what the four masks describe.
            const quint32 le = qToLittleEndian(quint32(line[x]));
            memcpy(row.data() + x * 4, &le, 4);
        }
        if (out.write(row) != row.size()) return false;
    }
    return true;
}

bool SaveTransparentBmp(const QImage& image, const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The && keeps the target path untouched when the conversion fails.
    return WriteTransparentBmp(image, buffer) && WriteWholeFile(path, bytes);
}

}  // namespace editor
