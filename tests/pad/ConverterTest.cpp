// tools/kanjivg2wks: its drawings read back, lie in the field, have a point
// every 2-3 pixels, and come out the same for the same seed.

#include "common/TestSupport.h"
#include "pad/DrawingFile.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// node and the KanjiVG package (scripts/install-npm-data.sh) are both needed.
bool converterUsable()
{
    // U+4F11 is 休, the first character drawn below; its drawing alone stands for the whole package
    // here.
    return !QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty()
        && QFile::exists(testsupport::sourcePath(QStringLiteral("third_party/npm/node_modules/@madcat/kanjivg/dist/main/04f11.svg")));
}

// Runs the converter on args with outDir as its output folder and hands back what it wrote to
// standard error. A null array means failure, so the callers test isNull() before they look for
// the drawing.
QByteArray runConverter(const QStringList& args, const QString& outDir)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("node")),
            QStringList{testsupport::sourcePath(QStringLiteral("tools/kanjivg2wks")), QStringLiteral("--out"), outDir} + args);
    // waitForFinished is also false when node could not be started. The exit code is looked at
    // only once the process has ended within the 60 seconds.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardError();
}

TEST(Converter, DrawsLikeAMouseInsideTheField)
{
    if (!converterUsable())
        GTEST_SKIP() << "node or the KanjiVG package is not installed";
    QTemporaryDir dir;
    // The expected names show how the options shape them: index 01 unless --index gives another (7
    // becomes 07), and s2 for --stroke 2, which leaves one stroke of 人. Without --field the
    // drawing is 236x236.
    struct Case {
        QStringList args;
        QString file;
        int width, height, strokes;
    } cases[] = {
        {{QStringLiteral("休")}, QStringLiteral("休-01.wks"), 236, 236, 6},
        {{QStringLiteral("--field"), QStringLiteral("300x200"), QStringLiteral("--jitter"), QStringLiteral("1"),
          QStringLiteral("--index"), QStringLiteral("7"), QStringLiteral("水")},
         QStringLiteral("水-07.wks"), 300, 200, 4},
        {{QStringLiteral("--stroke"), QStringLiteral("2"), QStringLiteral("人")}, QStringLiteral("人-s2-01.wks"), 236, 236, 1},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(runConverter(c.args, dir.path()).isNull()) << c.file.toStdString();
        const pad::DrawingReadResult r = pad::ReadDrawingFile(dir.filePath(c.file));
        ASSERT_TRUE(r.ok) << c.file.toStdString() << ": " << r.message.toStdString();
        EXPECT_EQ(r.drawing.fieldWidth, c.width);
        EXPECT_EQ(r.drawing.fieldHeight, c.height);
        ASSERT_EQ(int(r.drawing.strokes.size()), c.strokes);
        const bool jitter = c.args.contains(QStringLiteral("--jitter"));
        for (const auto& stroke : r.drawing.strokes) {
            ASSERT_GE(stroke.size(), 2u);
            for (size_t i = 0; i < stroke.size(); ++i) {
                // The far edges are excluded: in a 300x200 field X ends at 299 and Y at 199.
                EXPECT_GE(stroke[i].X, 0);
                EXPECT_LT(stroke[i].X, c.width);
                EXPECT_GE(stroke[i].Y, 0);
                EXPECT_LT(stroke[i].Y, c.height);
                // The skip also keeps stroke[i - 1] from reaching before the first point. A stroke
                // of two points has no step measured at all.
                if (i == 0 || i + 1 == stroke.size())
                    continue;   // the end points are kept wherever they fall
                const double step = std::hypot(stroke[i].X - stroke[i - 1].X, stroke[i].Y - stroke[i - 1].Y);
                // Points are whole pixels, so this fails only when a point repeats the one before
                // it.
                EXPECT_GE(step, 1.0);
                // Without jitter a step of (3, 3), 4.24 long, still passes, while (4, 2), 4.47
                // long, does not.
                EXPECT_LE(step, jitter ? 6.0 : 4.3);   // 2-3 px along the path, rounded to pixels
            }
        }
    }
}

TEST(Converter, SameSeedSameDrawing)
{
    if (!converterUsable())
        GTEST_SKIP() << "node or the KanjiVG package is not installed";
    // Each run needs its own folder, because the seed is not part of the file name: all three
    // write 口-01.wks.
    QTemporaryDir a, b, c;
    const QStringList args{QStringLiteral("--jitter"), QStringLiteral("1"), QStringLiteral("--seed"), QStringLiteral("5"),
                           QStringLiteral("口")};
    ASSERT_FALSE(runConverter(args, a.path()).isNull());
    ASSERT_FALSE(runConverter(args, b.path()).isNull());
    // Only the seed differs from the runs above, 6 instead of 5, so a changed drawing can come
    // from nothing else.
    ASSERT_FALSE(runConverter({QStringLiteral("--jitter"), QStringLiteral("1"), QStringLiteral("--seed"), QStringLiteral("6"),
                               QStringLiteral("口")}, c.path()).isNull());
    auto read = [](const QString& p) {
        QFile f(p);
        // A file that cannot be opened reads as empty. The check on first below therefore matters:
        // without it two missing files would compare as equal drawings.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray first = read(a.filePath(QStringLiteral("口-01.wks")));
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(first, read(b.filePath(QStringLiteral("口-01.wks"))));
    EXPECT_NE(first, read(c.filePath(QStringLiteral("口-01.wks"))));
}

}  // namespace
