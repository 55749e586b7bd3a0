/*
 * Checks the way from KanjiVG drawings to stroke-order animations, one stage at a time. Path data
 * is first parsed into points, then the strokes of an SVG become a GIF whose frames are judged by
 * counting coloured pixels. The archive test runs the stages together: it writes small SVG files
 * to a temporary folder, builds from a numbered kanji list and reads the result back through the
 * entry functions. The last test repeats the parsing and drawing on an installed KanjiVG file, and
 * is skipped where the package is absent.
 */
#include "KanjiVgStrokes.h"
#include "SodBuild.h"
#include "StrokeOrderGif.h"

#include "editor/StrokePositions.h"
#include "entry/StrokeOrderArchive.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace makesod;

namespace {

// Only the first and last points are compared, so the number of points a curve is split into stays
// free. Lower-case commands count from the current point: in the third case c ends at 10+10 = 20
// on both axes, and s adds 10 more to reach 30,30. In "l5-5" the minus sign also separates the
// numbers, giving 15,5. A second pair after m is a relative line, so 1.5 + 1e1 = 11.5. Z goes back
// to the start.
TEST(KanjiVgStrokes, PathDataOfEveryCommandForm) {
    struct Case {
        const char* d;
        QPointF first;
        QPointF last;
    };
    const Case cases[] = {
        {"M10,10L20,10", {10, 10}, {20, 10}},
        {"M10,10l5-5", {10, 10}, {15, 5}},
        {"M10,10c0,0,10,0,10,10s5,5,10,10", {10, 10}, {30, 30}},
        {"M10,10C10,10 20,10 20,20S25,25 30,30", {10, 10}, {30, 30}},
        {"M10 10h5v5", {10, 10}, {15, 15}},
        {"m1.5,2.5 1e1,0", {1.5, 2.5}, {11.5, 2.5}},
        {"M10,10L20,10Z", {10, 10}, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        const auto p = ParsePathData(QString::fromLatin1(c.d));
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(p->front().x(), c.first.x(), 1e-9);
        EXPECT_NEAR(p->front().y(), c.first.y(), 1e-9);
        EXPECT_NEAR(p->back().x(), c.last.x(), 1e-9);
        EXPECT_NEAR(p->back().y(), c.last.y(), 1e-9);
    }
    // Refused here are empty text, numbers without a command, half a point, the unsupported Q, a
    // second move, a curve short of numbers, a path not starting with a move, and a number after
    // Z.
    for (const char* bad : {"", "10,10", "M10", "M10,10Q1,2,3,4", "M1,1M2,2", "M1,1C1,1", "c1,1,1,1,1,1", "M1,1Z5"})
        EXPECT_FALSE(ParsePathData(QString::fromLatin1(bad)).has_value()) << bad;
}

// Random path data: read or refused, never a crash, and what is read is finite.
TEST(KanjiVgStrokes, RandomPathDataIsReadOrRefused) {
    // The fixed seed gives the same strings in each run, so a failure can be repeated.
    std::mt19937 rng(109);
    const QString alphabet = QStringLiteral("MmCcSsLlHhVvZzQe0123456789.,- +");
    int read = 0;
    for (int round = 0; round < 5000; ++round) {
        // Starting with M gets some strings past the first command; without it far fewer would
        // reach the number and curve handling.
        QString d = QStringLiteral("M");
        const int n = int(rng() % 30);
        for (int i = 0; i < n; ++i) d += alphabet[qsizetype(rng() % alphabet.size())];
        const auto p = ParsePathData(d);
        if (!p) continue;
        ++read;
        for (const QPointF& q : *p) EXPECT_TRUE(std::isfinite(q.x()) && std::isfinite(q.y())) << d.toStdString();
    }
    // Without this the test would also pass if the parser refused everything.
    EXPECT_GT(read, 0);
}

// Writes one path element per stroke in list order, with ids numbered from 1.
QByteArray svgOf(const QStringList& paths) {
    QByteArray s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"109\" height=\"109\">\n";
    for (int i = 0; i < paths.size(); ++i)
        s += "<path id=\"kvg:x-s" + QByteArray::number(i + 1) + "\" d=\"" + paths[i].toLatin1() + "\"/>\n";
    return s + "</svg>\n";
}

struct Counts {
    int red = 0, black = 0, grey = 0;
};
// Sorts pixels into the three colours by threshold, since blended edge pixels are not exact. White
// and in-between shades count as none of them. Grey means red and green within 7 of 214. The
// conversion to RGB32 gives palette images the same pixel form as others.
Counts countColours(const QImage& image) {
    Counts c;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            if (qRed(p) > 150 && qGreen(p) < 80) ++c.red;
            else if (qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60) ++c.black;
            else if (qAbs(qRed(p) - 214) < 8 && qAbs(qGreen(p) - 214) < 8) ++c.grey;
        }
    return c;
}

TEST(StrokeOrderGif, StrokesGrowInRedAndEndBlack) {
    const auto strokes = StrokesOfSvg(svgOf({QStringLiteral("M10,20L99,20"), QStringLiteral("M54,10L54,100")}));
    ASSERT_TRUE(strokes.has_value());
    ASSERT_EQ(strokes->size(), 2u);
    AnimationStyle style;
    const QByteArray gif = StrokeOrderGif(*strokes, style);
    ASSERT_TRUE(gif.startsWith("GIF89a"));

    QBuffer buffer;
    buffer.setData(gif);
    QImageReader reader(&buffer, "gif");
    ASSERT_TRUE(reader.canRead());
    std::vector<QImage> frames;
    std::vector<int> delays;
    for (QImage f; reader.read(&f);) {
        frames.push_back(f);
        // The delay is asked for after the read, so it belongs to the frame just read. Qt gives
        // milliseconds while the style holds hundredths of a second, hence the factor of ten
        // below.
        delays.push_back(reader.nextImageDelay());
    }
    // Grey kanji, the frames of both strokes (89 and 90 units long: ten each), the finished kanji.
    ASSERT_EQ(frames.size(), 1u + 10 + 10 + 1);
    for (const QImage& f : frames) EXPECT_EQ(f.size(), QSize(style.size, style.size));

    const Counts first = countColours(frames.front());
    EXPECT_GT(first.grey, 0);
    EXPECT_EQ(first.red, 0);
    EXPECT_EQ(first.black, 0);
    // Frame 0 is the grey kanji, 1-10 grow the first stroke, 11-20 the second, and 21 is the
    // finished kanji. Frames 3 and 8 therefore show the same stroke at two lengths, and 15 lies
    // inside the second.
    const Counts early = countColours(frames[3]), later = countColours(frames[8]);
    EXPECT_GT(early.red, 0);
    EXPECT_GT(later.red, early.red);  // the stroke grows
    EXPECT_EQ(later.black, 0);
    const Counts second = countColours(frames[15]);
    EXPECT_GT(second.black, 0);  // the first stroke done, the second in red
    EXPECT_GT(second.red, 0);
    const Counts last = countColours(frames.back());
    EXPECT_EQ(last.red, 0);
    EXPECT_GT(last.black, later.red);
    EXPECT_EQ(delays.front(), style.firstFrameCs * 10);

    EXPECT_TRUE(StrokeOrderGif({}).isEmpty());
}

// Five entries cover the outcomes: 1, 2 and 6 are made, 3 fails on its Q command, and 4 has no
// file. Entries 2 and 6 share a character, yet each gets its own diagram, because results go by
// number and not by character.
TEST(SodBuild, ArchiveAndLinesFromAFewDrawings) {
    QTemporaryDir dir;
    const QString svgs = dir.filePath(QStringLiteral("svg"));
    QDir().mkpath(svgs);
    // A failed ASSERT inside the lambda leaves only the lambda, so the test itself would run on.
    const auto write = [&](char32_t code, const QByteArray& text) {
        QFile f(KanjiVgFile(svgs, code));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(U'一', svgOf({QStringLiteral("M10,50c20,0,60,0,90,0")}));
    write(U'二', svgOf({QStringLiteral("M20,40L90,40"), QStringLiteral("M10,70L99,70")}));
    write(U'壊', "<svg><path d=\"M1,1Q2,2,3,3\"/></svg>");  // unreadable
    // 三 (kanji 4) has no drawing.
    const std::vector<SodKanji> kanji = {{1, U'一', true}, {2, U'二', true}, {3, U'壊', false}, {4, U'三', true},
                                         {6, U'二', false}};
    SodBuildOptions options;
    options.kanjivgFolder = svgs;
    options.outFolder = dir.filePath(QStringLiteral("out"));
    options.diagramsPerPart = 2;
    options.lineCount = 8;
    options.jobs = 3;
    SodBuildReport report;
    QString error;
    ASSERT_TRUE(BuildStrokeOrderArchive(kanji, options, report, &error)) << error.toStdString();
    EXPECT_EQ(report.kanji, 5);
    EXPECT_EQ(report.jis208, 3);
    EXPECT_EQ(report.made, 3);
    EXPECT_EQ(report.madeJis208, 2);
    EXPECT_EQ(report.withoutDrawing, 1);
    EXPECT_EQ(report.failures, QStringList{QStringLiteral("U+58CA")});
    // Three diagrams at two per part need two parts, the second holding one.
    EXPECT_EQ(report.parts, 2);

    QFile lines(QDir(options.outFolder).filePath(QStringLiteral("SOD.txt")));
    ASSERT_TRUE(lines.open(QIODevice::ReadOnly));
    EXPECT_EQ(lines.readAll(), QByteArray("0,,0\n0,,0\n\n\n\n0,,0\n\n\n"));

    // The archive goes into a cache through the program's own reader.
    QFile desc(QDir(options.outFolder).filePath(QStringLiteral("desc.txt")));
    ASSERT_TRUE(desc.open(QIODevice::ReadOnly));
    const auto d = entry::ParseArchiveDescription(desc.readAll());
    ASSERT_TRUE(d.has_value());
    ASSERT_EQ(d->parts, 2);
    const QString cache = dir.filePath(QStringLiteral("cache"));
    qint64 bytes = 0;
    for (int i = 0; i < d->parts; ++i) {
        QFile part(QDir(options.outFolder).filePath(QString::number(i)));
        ASSERT_TRUE(part.open(QIODevice::ReadOnly));
        const QByteArray body = part.readAll();
        bytes += body.size();
        EXPECT_GT(entry::UnpackArchivePart(body, cache), 0);
    }
    // The description's size must equal the summed sizes of the part files as stored, before
    // unpacking.
    EXPECT_EQ(d->bytes, bytes);
    EXPECT_EQ(QDir(cache).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("3_1.gif"), QStringLiteral("3_2.gif"), QStringLiteral("3_6.gif")}));
    EXPECT_FALSE(QImage(QDir(cache).filePath(QStringLiteral("3_2.gif"))).isNull());

    // The quick form for test databases: the same lines, no archive.
    options.outFolder = dir.filePath(QStringLiteral("lines"));
    options.linesOnly = true;
    ASSERT_TRUE(BuildStrokeOrderArchive(kanji, options, report, &error)) << error.toStdString();
    // The same report object is passed again, so 3 rather than 6 shows that the counts start over
    // with each build.
    EXPECT_EQ(report.made, 3);
    EXPECT_EQ(QDir(options.outFolder).entryList(QDir::Files), QStringList{QStringLiteral("SOD.txt")});
    QFile quick(QDir(options.outFolder).filePath(QStringLiteral("SOD.txt")));
    ASSERT_TRUE(quick.open(QIODevice::ReadOnly));
    EXPECT_EQ(quick.readAll(), QByteArray("0,,0\n0,,0\n\n\n\n0,,0\n\n\n"));
}

// The real drawing of 書 from the installed package: ten strokes.
TEST(SodBuild, RealDrawingOfSho) {
    const QString folder = editor::FindStrokePathFolder(QStringLiteral(KD_SOURCE_DIR));
    if (folder.isEmpty()) GTEST_SKIP() << "the KanjiVG package is not installed (scripts/install-npm-data.sh)";
    QFile f(KanjiVgFile(folder, U'書'));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto strokes = StrokesOfSvg(f.readAll());
    ASSERT_TRUE(strokes.has_value());
    EXPECT_EQ(strokes->size(), 10u);
    EXPECT_NEAR(strokes->front().front().x(), 30.74, 1e-9);
    // The last stroke ends at 37.25 + 40.5 = 77.75 across and 95.25 - 2 = 93.25 down.
    EXPECT_NEAR(strokes->back().back().x(), 77.75, 1e-9);  // "M37.25,95.25c10.7-0.68,26.5-1.38,40.5-2"
    EXPECT_NEAR(strokes->back().back().y(), 93.25, 1e-9);
    EXPECT_FALSE(StrokeOrderGif(*strokes).isEmpty());
}

}  // namespace
