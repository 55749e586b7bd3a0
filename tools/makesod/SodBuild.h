#pragma once
// The build step of the program's own stroke-order diagrams: one animated
// GIF per kanji that KanjiVG draws, packed as the diagram archive (the
// description "desc.txt" and parts "0", "1", ...) that the program installs
// into its cache like a download, and the availability lines "SOD.txt" that
// the kanji builder reads (line n for kanji n: "0,,0" when a diagram was
// made, empty otherwise).

#include "StrokeOrderGif.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace makesod {

struct SodKanji {
    int nomer = 0;
    char32_t codePoint = 0;
    bool jis208 = false;
};

struct SodBuildOptions {
    QString kanjivgFolder;     // the package's dist/main
    QString outFolder;
    int jobs = 0;              // 0: one per processor
    int diagramsPerPart = 600;
    bool linesOnly = false;    // only SOD.txt: the drawings are read, no diagram is made
    int lineCount = 0;         // SOD.txt covers kanji 1..lineCount (at least the listed ones)
    AnimationStyle style;
};

struct SodBuildReport {
    int kanji = 0;
    int jis208 = 0;
    int made = 0;
    int madeJis208 = 0;
    int withoutDrawing = 0;  // no KanjiVG file
    qint64 bytes = 0;        // of all diagrams
    int parts = 0;
    qint64 milliseconds = 0;
    QStringList failures;    // drawings that could not be read or encoded
};

// "<folder>/066f8.svg" for 書.
QString KanjiVgFile(const QString& folder, char32_t codePoint);

// Makes the diagrams (in parallel) and writes the archive and the lines
// into the output folder, each file through a temporary file. False (with
// `error`) when a file could not be written.
bool BuildStrokeOrderArchive(const std::vector<SodKanji>& kanji, const SodBuildOptions& options,
                             SodBuildReport& report, QString* error);

QStringList ReportLines(const SodBuildReport& report);

}  // namespace makesod
