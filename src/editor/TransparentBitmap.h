#pragma once
// The glyph sheets as 32-bit BMP files that keep their transparency (Qt's
// own BMP writer drops the alpha channel, which leaves black glyphs on
// black).

#include <QString>

class QIODevice;
class QImage;

namespace editor {

// A BMP with a version 4 header, 32 bits per pixel and an alpha mask.
bool WriteTransparentBmp(const QImage& image, QIODevice& out);

// Writes through a temporary file; false when it could not be written.
bool SaveTransparentBmp(const QImage& image, const QString& path);

}  // namespace editor
