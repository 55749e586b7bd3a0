#pragma once
// Pad drawing files (.wks, "written kanji structure"): plain ASCII, CR LF,
//
//   Quillo
//   Written kanji structure
//   Field 236x236
//   Stroke 1
//   12/30,14/31,...
//   ...
//   .
//
// Lines other than "Stroke" lines and the closing "." are passed over, the
// header too. Reading never trusts the file: a damaged one (no strokes and
// no end, a stroke without points, a bad number, too many strokes or
// points) gives a message in the interface language and no drawing.
// Writing goes through a temporary file that replaces the old one only
// when complete.

#include "recogniser/RecogniserState.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace pad {

// The pad writes at most 500 points a stroke but reads up to 2,000, as much
// as a stroke's point store holds; files past that are refused.
constexpr int MaxPointsWritten = 500;
constexpr int MaxStrokesRead = 99;        // the pad accepts no more strokes
constexpr int MaxPointsRead = 2000;
constexpr int MaxCoordinate = 100000;     // anything further out is damage
constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

struct Drawing {
    int fieldWidth = 236;
    int fieldHeight = 236;
    bool hasField = false;                // the file had a valid Field line
    std::vector<std::vector<recogniser::PadPoint>> strokes;
};

struct DrawingReadResult {
    bool ok = false;
    Drawing drawing;
    QString message;                      // why not, in the interface language
};

// Parses the text of a drawing file.
DrawingReadResult ParseDrawing(const QByteArray& text);
DrawingReadResult ReadDrawingFile(const QString& path);

// The file a name chosen for saving stands for: ".wks" is added to a name
// without an extension, as a dialog with that default extension does.
QString DrawingFileName(const QString& chosen);

QByteArray FormatDrawing(const Drawing& drawing);
// Writes through a temporary file; false with a message when it fails.
bool WriteDrawingFile(const QString& path, const Drawing& drawing, QString* message = nullptr);

// The strokes as the pad keeps them: every element not erased by the user,
// each as its stored outline (the stroke as built from the pen), at most
// 500 points.
Drawing DrawingFromPad();

// Replaces the pad's drawing by this one and recognises it, as loading a
// file does: each stroke is built, oriented, classified and stored, then the
// whole drawing is recognised once. The field size stays the pad's unless
// useFieldOfDrawing is set.
// With dropUnrecognised each stroke the classifier cannot read is taken off
// as it is read, as "Vanish immediately" does for a drawn one; dropped gets
// the indices (among the non-empty strokes read) of those taken off.
void LoadDrawingIntoPad(const Drawing& drawing, bool useFieldOfDrawing = false, bool dropUnrecognised = false,
                        std::vector<int>* dropped = nullptr);

}  // namespace pad
