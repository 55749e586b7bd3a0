/*
 * Turns a list of kanji into the diagram archive and its availability lines.
 * BuildStrokeOrderArchive works in two phases: threads first read the drawings and encode the GIFs
 * into arrays indexed like the kanji list, then the calling thread alone walks those arrays in
 * order, fills the lines, packs the parts and writes the files. The output therefore does not
 * depend on which thread finished first. The report is filled during the second phase, and
 * ReportLines turns it into text.
 */
#include "SodBuild.h"

#include "entry/StrokeOrderArchive.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QThread>

#include <atomic>
#include <thread>

namespace makesod {

// Lower-case hexadecimal padded to five digits: U+4E00 gives "04e00.svg".
QString KanjiVgFile(const QString& folder, char32_t codePoint) {
    return QDir(folder).filePath(QStringLiteral("%1.svg").arg(uint(codePoint), 5, 16, QLatin1Char('0')));
}

namespace {

bool writeFile(const QString& path, const QByteArray& bytes, QString* error) {
    // QSaveFile replaces the target only in commit(), so a failed write leaves an earlier file of
    // that name as it was.
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit()) return true;
    if (error) *error = QStringLiteral("cannot write %1").arg(path);
    return false;
}

}  // namespace

// The list must be in strictly rising order of `nomer`, counted from 1, or lines would land under
// the wrong number. A drawing that is absent or cannot be read is only counted in the report;
// false is returned for the output folder and the output files alone. After a failed write, files
// already committed stay in place.
bool BuildStrokeOrderArchive(const std::vector<SodKanji>& kanji, const SodBuildOptions& options,
                             SodBuildReport& report, QString* error) {
    QElapsedTimer timer;
    timer.start();
    report = {};
    if (!QDir().mkpath(options.outFolder)) {
        if (error) *error = QStringLiteral("cannot make %1").arg(options.outFolder);
        return false;
    }

    enum class Outcome : char { NoDrawing, Failed, Made };
    std::vector<QByteArray> gifs(kanji.size());
    std::vector<Outcome> outcomes(kanji.size(), Outcome::NoDrawing);
    std::atomic<size_t> next{0};
    // Each thread claims the next index from the atomic counter and writes only to that element of
    // `gifs` and `outcomes`, so no lock is needed. The arrays have their full size beforehand and
    // must not be resized while threads run.
    const auto work = [&] {
        for (size_t i = next++; i < kanji.size(); i = next++) {
            QFile f(KanjiVgFile(options.kanjivgFolder, kanji[i].codePoint));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const auto strokes = StrokesOfSvg(f.readAll());
            if (options.linesOnly) {
                outcomes[i] = strokes ? Outcome::Made : Outcome::Failed;
                continue;
            }
            gifs[i] = strokes ? StrokeOrderGif(*strokes, options.style) : QByteArray();
            outcomes[i] = gifs[i].isEmpty() ? Outcome::Failed : Outcome::Made;
        }
    };
    const int jobs = options.jobs > 0 ? options.jobs : std::max(1, QThread::idealThreadCount());
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread runs work() as well. The joins must come before the
    // arrays are read below.
    for (int t = 1; t < jobs; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();

    QStringList lines;
    std::vector<entry::StrokeOrderDiagram> part;
    qint64 archiveBytes = 0;
    // The part's number is the count of parts written before it. An empty part is a success
    // without a file, so the last call adds nothing when the list ended exactly on a full part.
    const auto flush = [&]() {
        if (part.empty()) return true;
        const QByteArray bytes = entry::ArchivePartBytes(part);
        archiveBytes += bytes.size();
        part.clear();
        return writeFile(QDir(options.outFolder).filePath(QString::number(report.parts++)), bytes, error);
    };
    int lastNomer = 0;
    for (size_t i = 0; i < kanji.size(); ++i) {
        const SodKanji& k = kanji[i];
        ++report.kanji;
        if (k.jis208) ++report.jis208;
        // Lines go by kanji number; numbers missing from the list stay empty.
        while (++lastNomer < k.nomer) lines << QString();
        // With 3 as the last number and 6 as the next, the loop adds empty lines for 4 and 5, and
        // the line added below is the sixth.
        lastNomer = k.nomer;
        switch (outcomes[i]) {
        case Outcome::NoDrawing:
            ++report.withoutDrawing;
            lines << QString();
            continue;
        case Outcome::Failed:
            report.failures << QStringLiteral("U+%1").arg(uint(k.codePoint), 4, 16, QLatin1Char('0')).toUpper();
            lines << QString();
            continue;
        case Outcome::Made: break;
        }
        ++report.made;
        if (k.jis208) ++report.madeJis208;
        report.bytes += gifs[i].size();
        lines << QStringLiteral("0,,0");
        if (options.linesOnly) continue;
        part.push_back({k.nomer, entry::SourceKanjiVG, gifs[i]});
        if (int(part.size()) >= options.diagramsPerPart && !flush()) return false;
    }
    if (!flush()) return false;
    // Pads the end: last number 6 and lineCount 8 add two empty lines. A smaller lineCount cuts
    // nothing off.
    while (lastNomer < options.lineCount) {
        lines << QString();
        ++lastNomer;
    }
    if (options.linesOnly) {
        report.milliseconds = timer.elapsed();
        return writeFile(QDir(options.outFolder).filePath(QStringLiteral("SOD.txt")),
                         lines.isEmpty() ? QByteArray() : (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(),
                         error);
    }
    // A build without any diagram still has a description of one empty part.
    if (report.parts == 0 && !writeFile(QDir(options.outFolder).filePath(QStringLiteral("0")),
                                        entry::ArchivePartBytes({}), error))
        return false;
    // At least 1, for the empty part "0" written above. The removal below starts at this number
    // and ends at the first name that does not exist, so it relies on parts being numbered without
    // gaps.
    const int parts = std::max(report.parts, 1);
    // Stale parts of an earlier, larger build would be taken for parts of this one.
    for (int i = parts; QFile::exists(QDir(options.outFolder).filePath(QString::number(i))); ++i)
        QFile::remove(QDir(options.outFolder).filePath(QString::number(i)));
    // Written after the parts, so that a failure among them does not leave a new description of
    // parts that were never finished.
    if (!writeFile(QDir(options.outFolder).filePath(QStringLiteral("desc.txt")),
                   entry::ArchiveDescriptionText({parts, archiveBytes}), error))
        return false;
    if (!writeFile(QDir(options.outFolder).filePath(QStringLiteral("SOD.txt")),
                   lines.isEmpty() ? QByteArray() : (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), error))
        return false;
    report.parts = parts;
    report.milliseconds = timer.elapsed();
    return true;
}

QStringList ReportLines(const SodBuildReport& r) {
    QStringList out;
    // A full build that made a diagram has at least one part, so diagrams made without parts or
    // bytes mark a lines-only run.
    if (r.parts == 0 && r.bytes == 0 && r.made > 0) out << QStringLiteral("availability lines only, no diagrams written");
    out << QStringLiteral("diagrams made: %1 of %2 kanji (%3 without a KanjiVG drawing, %4 failed)")
               .arg(r.made)
               .arg(r.kanji)
               .arg(r.withoutDrawing)
               .arg(r.failures.size());
    out << QStringLiteral("JIS X 0208 kanji covered: %1 of %2").arg(r.madeJis208).arg(r.jis208);
    out << QStringLiteral("cache size: %1 bytes (%2 MB) in %3 archive parts")
               .arg(r.bytes)
               .arg(double(r.bytes) / 1048576.0, 0, 'f', 2)
               .arg(r.parts);
    out << QStringLiteral("time: %1 ms").arg(r.milliseconds);
    if (!r.failures.isEmpty()) out << QStringLiteral("failed: ") + r.failures.mid(0, 20).join(QLatin1Char(' '));
    return out;
}

}  // namespace makesod
