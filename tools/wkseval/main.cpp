// wkseval: the recogniser's evaluation tool.
//
//   wkseval [--trace] [--summary] [--kinds] [--as-loaded] [--db FILE] PATH...
//
// Each PATH is a .wks file or a folder of them (not recursive). For every
// drawing it prints one line: file name, stroke kinds, radical codes and the
// first ten candidate kanji (and, for whoever writes rules, each stroke's
// direction letters). --trace adds the rules that fired and what the
// predicates find about the strokes (shapes, crossings, ends lying on
// other strokes, spans, junctions, "a / b: ..." read "a ... b"); --summary
// ends with top-1/top-5/top-10 accuracy over the files whose name starts
// with the character they should be recognised as ("休-01.wks"); --kinds
// ends with how many drawn strokes the classifier gave each kind and the
// share left unrecognised (kind 145). The field size is each file's Field
// line (236x236 when it has none).
//
// Drawings are fed stroke by stroke as the pad sees them drawn; --as-loaded
// takes the pad's file-loading path instead. --db names an edition database:
// the candidate stage searches it for the kanji of the drawn radicals, and
// its kanji numbers turn candidates into characters. Without it the only
// candidates are the kanji an assembly rule names directly, printed as
// #number.

#include "DrawingEvaluation.h"
#include "StrokeRelations.h"

#include "data/DataModule.h"
#include "pad/DrawingFile.h"
#include "recogniser/strokes/DirectionPatterns.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <map>

using namespace recogniser;

namespace {

void print(const QString& s) { std::fputs(s.toUtf8().constData(), stdout); }

QString joinInts(const std::vector<int>& v)
{
    QStringList parts;
    for (int x : v)
        parts << QString::number(x);
    return parts.join(QLatin1Char(' '));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    bool trace = false, summary = false, asLoaded = false, kinds = false;
    QString dbPath;
    QStringList paths;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--trace"))
            trace = true;
        else if (a == QLatin1String("--summary"))
            summary = true;
        else if (a == QLatin1String("--kinds"))
            kinds = true;
        else if (a == QLatin1String("--as-loaded"))
            asLoaded = true;
        else if (a == QLatin1String("--db") && i + 1 < args.size())
            dbPath = args[++i];
        else if (a.startsWith(QLatin1String("--"))) {
            std::fprintf(stderr, "usage: wkseval [--trace] [--summary] [--kinds] [--as-loaded] [--db FILE] PATH...\n");
            return 2;
        } else
            paths << a;
    }
    if (paths.isEmpty()) {
        std::fprintf(stderr, "usage: wkseval [--trace] [--summary] [--kinds] [--as-loaded] [--db FILE] PATH...\n");
        return 2;
    }
    // The candidate stage searches the data module's database, as in the program.
    TTheDataModule dataModule;
    QString message;
    if (!dbPath.isEmpty() && !wkseval::OpenDatabase(dataModule, dbPath, &message)) {
        std::fprintf(stderr, "wkseval: %s\n", message.toUtf8().constData());
        return 1;
    }

    QStringList files;
    for (const QString& p : paths) {
        QFileInfo info(p);
        if (info.isDir()) {
            const QStringList names = QDir(p).entryList({QStringLiteral("*.wks")}, QDir::Files, QDir::Name);
            for (const QString& n : names)
                files << QDir(p).filePath(n);
        } else {
            files << p;
        }
    }

    TraceEnabled = trace;
    // Kinds the classifier gave the drawn strokes (0 for a stroke discarded
    // as too small), counted over every drawing of the run.
    std::map<int, int> strokeKindCounts;
    wkseval::Score score;
    int failed = 0;
    for (const QString& file : files) {
        const QString name = QFileInfo(file).fileName();
        const pad::DrawingReadResult read = pad::ReadDrawingFile(file);
        if (!read.ok) {
            print(QStringLiteral("%1\terror: %2\n").arg(name, read.message));
            ++failed;
            continue;
        }
        const RecognitionResult r = wkseval::RunDrawing(read.drawing, asLoaded, &strokeKindCounts);
        const QStringList candidates = wkseval::CandidateTexts(r);
        QStringList directions;
        for (int n = 1; n <= PadElementCount; ++n)
            directions << QString::fromStdString(GetStrokeDirections(n));
        print(QStringLiteral("%1\tkinds %2\tdirections %3\tradicals %4\tcandidates %5\n")
                  .arg(name, joinInts(r.strokeKinds), directions.join(QLatin1Char(' ')),
                       r.radicalCodes.empty() ? QStringLiteral("-") : joinInts(r.radicalCodes),
                       candidates.isEmpty() ? QStringLiteral("-") : candidates.join(QString())));
        if (trace) {
            for (const TraceEntry& t : r.trace)
                print(QStringLiteral("    %1\n").arg(QString::fromStdString(FormatTraceEntry(t))));
            for (const std::string& line : DescribeStrokeRelations())
                print(QStringLiteral("    %1\n").arg(QString::fromStdString(line)));
        }
        // "休-01.wks" should be recognised as 休; "人-s2-01.wks" (one stroke
        // of 人) and other names are not judged.
        score.add(candidates, wkseval::ExpectedCharacter(name));
    }
    if (summary) {
        std::printf("summary: %d files, %d judged, %d unreadable; top-1 %.1f%%, top-5 %.1f%%, top-10 %.1f%%, "
                    "no candidate %.1f%%\n",
                    int(files.size()), score.judged, failed, score.percent(score.top1), score.percent(score.top5),
                    score.percent(score.top10), score.percent(score.none));
    }
    if (kinds) {
        int strokes = 0;
        for (const auto& [kind, count] : strokeKindCounts)
            strokes += count;
        std::printf("kinds: %d strokes\n", strokes);
        for (const auto& [kind, count] : strokeKindCounts)
            std::printf("  %s %6d  %5.2f%%\n",
                        kind == 0 ? "discarded" : QStringLiteral("kind %1").arg(kind, 3).toUtf8().constData(), count,
                        strokes ? 100.0 * count / strokes : 0.0);
        const int unknown = strokeKindCounts.count(KindUnrecognised) ? strokeKindCounts[KindUnrecognised] : 0;
        std::printf("unrecognised (kind 145): %d of %d strokes, %.2f%%\n", unknown, strokes,
                    strokes ? 100.0 * unknown / strokes : 0.0);
    }
    return failed > 0 ? 1 : 0;
}
