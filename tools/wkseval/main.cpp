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

#include "StrokeRelations.h"

#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "pad/DrawingFile.h"
#include "platform/db/Database.h"
#include "recogniser/DirectionPatterns.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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

QString kanjiText(int number)
{
    if (number >= 1 && number <= KanjiArrayCapacity && KanjiCodePoints[number] > 0)
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(&KanjiCodePoints[number]), 1);
    return QStringLiteral("#%1").arg(number);
}

// Kinds the classifier gave the drawn strokes (0 for a stroke discarded
// as too small), counted over every drawing of the run.
std::map<int, int> StrokeKindCounts;

RecognitionResult runDrawing(const pad::Drawing& d, bool asLoaded)
{
    QuilloFieldWidth = d.fieldWidth;
    QuilloFieldHeight = d.fieldHeight;
    if (asLoaded) {
        pad::LoadDrawingIntoPad(d);
        return CurrentRecognitionResult();
    }
    ClearPadState();
    DrawingSize = QuilloFieldWidth - 1;   // as the pad starts
    DrawingUnit = DrawingSize / 20;
    std::vector<TraceEntry> trace;
    for (const auto& stroke : d.strokes) {
        PenPointCount = std::min<int>(int(stroke.size()), PenPointCapacity);
        for (int i = 0; i < PenPointCount; ++i)
            PenPoints[i + 1] = stroke[size_t(i)];
        const int before = PadElementCount;
        ProcessFinishedStroke();
        // The backup holds the kind as classified, before any merge of the run.
        ++StrokeKindCounts[PadElementCount > before ? int(PadElementBackup[PadElementCount].Kind) : 0];
    }
    return CurrentRecognitionResult();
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
    if (!dbPath.isEmpty()) {
        try {
            db::Connection& conn = dataModule.FDConnection;
            conn.setDatabasePath(dbPath);
            conn.connect();
            FormKanjiArray(conn, false);
            FormRadicalArray(conn);
            TheDataModule = &dataModule;
        } catch (const db::Error& e) {
            std::fprintf(stderr, "wkseval: %s\n", e.message().toUtf8().constData());
            return 1;
        }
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
    int judged = 0, top1 = 0, top5 = 0, top10 = 0, failed = 0;
    for (const QString& file : files) {
        const QString name = QFileInfo(file).fileName();
        const pad::DrawingReadResult read = pad::ReadDrawingFile(file);
        if (!read.ok) {
            print(QStringLiteral("%1\terror: %2\n").arg(name, read.message));
            ++failed;
            continue;
        }
        const RecognitionResult r = runDrawing(read.drawing, asLoaded);
        QStringList candidates;
        for (size_t i = 0; i < r.candidateKanji.size() && i < 10; ++i)
            candidates << kanjiText(r.candidateKanji[i]);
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
        static const QRegularExpression judgedName(QStringLiteral("^(.+)-\\d+\\.wks$"));
        const QRegularExpressionMatch m = judgedName.match(name);
        if (m.hasMatch()) {
            const QString expected = m.captured(1);
            if (expected.toUcs4().size() == 1) {
                ++judged;
                const int at = int(candidates.indexOf(expected));
                if (at == 0)
                    ++top1;
                if (at >= 0 && at < 5)
                    ++top5;
                if (at >= 0 && at < 10)
                    ++top10;
            }
        }
    }
    if (summary) {
        auto pct = [&](int k) { return judged ? 100.0 * k / judged : 0.0; };
        std::printf("summary: %d files, %d judged, %d unreadable; top-1 %.1f%%, top-5 %.1f%%, top-10 %.1f%%\n",
                    int(files.size()), judged, failed, pct(top1), pct(top5), pct(top10));
    }
    if (kinds) {
        int strokes = 0;
        for (const auto& [kind, count] : StrokeKindCounts)
            strokes += count;
        std::printf("kinds: %d strokes\n", strokes);
        for (const auto& [kind, count] : StrokeKindCounts)
            std::printf("  %s %6d  %5.2f%%\n",
                        kind == 0 ? "discarded" : QStringLiteral("kind %1").arg(kind, 3).toUtf8().constData(), count,
                        strokes ? 100.0 * count / strokes : 0.0);
        const int unknown = StrokeKindCounts.count(KindUnrecognised) ? StrokeKindCounts[KindUnrecognised] : 0;
        std::printf("unrecognised (kind 145): %d of %d strokes, %.2f%%\n", unknown, strokes,
                    strokes ? 100.0 * unknown / strokes : 0.0);
    }
    return failed > 0 ? 1 : 0;
}
