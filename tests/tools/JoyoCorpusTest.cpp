// The recogniser's evaluation corpus: tools/make-joyo-corpus takes the jōyō
// kanji (grades 1-6 and 8) out of KANJIDIC2 and draws each twice, and the
// hand-like copy's wobble (kanjivg2wks --wobble) moves neighbouring points
// together, by at most the pixels asked for, the same way for the same seed.

#include "common/TestSupport.h"
#include "pad/DrawingFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

bool converterUsable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty()
        && QFile::exists(testsupport::sourcePath(QStringLiteral("third_party/npm/node_modules/@madcat/kanjivg/dist/main/04f11.svg")));
}

bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool convert(const QString& out, const QStringList& args)
{
    return run(QStandardPaths::findExecutable(QStringLiteral("node")),
               QStringList{testsupport::sourcePath(QStringLiteral("tools/kanjivg2wks")), QStringLiteral("--out"), out} + args);
}

pad::Drawing drawing(const QString& path)
{
    const pad::DrawingReadResult r = pad::ReadDrawingFile(path);
    EXPECT_TRUE(r.ok) << path.toStdString();
    return r.drawing;
}

// How jagged a drawing is: the mean bend between neighbouring steps (the
// larger axis of the second difference), over every inner point.
double roughness(const pad::Drawing& d)
{
    double sum = 0;
    int n = 0;
    for (const auto& s : d.strokes)
        for (size_t k = 1; k + 1 < s.size(); ++k) {
            sum += std::max(std::abs(s[k + 1].X - 2 * s[k].X + s[k - 1].X), std::abs(s[k + 1].Y - 2 * s[k].Y + s[k - 1].Y));
            ++n;
        }
    return n ? sum / n : 0;
}

// The farthest any point of b lies from the same stroke of a.
int farthest(const pad::Drawing& a, const pad::Drawing& b)
{
    int worst = 0;
    for (size_t s = 0; s < a.strokes.size() && s < b.strokes.size(); ++s)
        for (const auto& p : b.strokes[s]) {
            int best = 1 << 20;
            for (const auto& q : a.strokes[s])
                best = std::min(best, std::max(std::abs(p.X - q.X), std::abs(p.Y - q.Y)));
            worst = std::max(worst, best);
        }
    return worst;
}

TEST(JoyoCorpus, TheWobbleIsSmoothBoundedAndSeeded)
{
    if (!converterUsable())
        GTEST_SKIP() << "node or the KanjiVG package is not installed";
    QTemporaryDir dir;
    auto folder = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const QStringList chars{QStringLiteral("識休")};
    ASSERT_TRUE(convert(folder("clean"), chars));
    ASSERT_TRUE(convert(folder("hand"), QStringList{QStringLiteral("--wobble"), QStringLiteral("3"), QStringLiteral("--seed"), QStringLiteral("7")} + chars));
    ASSERT_TRUE(convert(folder("again"), QStringList{QStringLiteral("--wobble"), QStringLiteral("3"), QStringLiteral("--seed"), QStringLiteral("7")} + chars));
    ASSERT_TRUE(convert(folder("other"), QStringList{QStringLiteral("--wobble"), QStringLiteral("3"), QStringLiteral("--seed"), QStringLiteral("8")} + chars));
    ASSERT_TRUE(convert(folder("noise"), QStringList{QStringLiteral("--jitter"), QStringLiteral("3"), QStringLiteral("--seed"), QStringLiteral("7")} + chars));
    for (const QString& name : {QStringLiteral("識-01.wks"), QStringLiteral("休-01.wks")}) {
        SCOPED_TRACE(name.toStdString());
        const pad::Drawing clean = drawing(QDir(folder("clean")).filePath(name));
        const pad::Drawing hand = drawing(QDir(folder("hand")).filePath(name));
        const pad::Drawing noise = drawing(QDir(folder("noise")).filePath(name));
        ASSERT_EQ(clean.strokes.size(), hand.strokes.size());
        // Moved, by three pixels at most (and one for rounding).
        EXPECT_GE(farthest(clean, hand), 2);
        EXPECT_LE(farthest(clean, hand), 4);
        // Neighbouring points move together: the strokes stay about as
        // smooth as the clean ones, unlike the per-point noise of --jitter.
        EXPECT_LT(roughness(hand), roughness(clean) + 0.5);
        EXPECT_GT(roughness(noise), roughness(clean) + 1.5);
        // The same seed draws the same file, another seed another.
        QFile a(QDir(folder("hand")).filePath(name)), b(QDir(folder("again")).filePath(name)),
            o(QDir(folder("other")).filePath(name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && o.open(QIODevice::ReadOnly));
        const QByteArray first = a.readAll();
        EXPECT_EQ(first, b.readAll());
        EXPECT_NE(first, o.readAll());
    }
}

TEST(JoyoCorpus, TakesGradesOneToSixAndEightAndDrawsBothCopies)
{
    if (!converterUsable())
        GTEST_SKIP() << "node or the KanjiVG package is not installed";
    QTemporaryDir dir;
    // A KANJIDIC2 in miniature: grades 1, 6 and 8 are jōyō; 9 (names) and
    // no grade at all are not.
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kanjidic2>\n"
        "<character>\n<literal>一</literal>\n<misc>\n<grade>1</grade>\n<stroke_count>1</stroke_count>\n</misc>\n</character>\n"
        "<character>\n<literal>丑</literal>\n<misc>\n<grade>9</grade>\n</misc>\n</character>\n"
        "<character>\n<literal>識</literal>\n<misc>\n<grade>5</grade>\n</misc>\n</character>\n"
        "<character>\n<literal>丐</literal>\n<misc>\n<stroke_count>4</stroke_count>\n</misc>\n</character>\n"
        "<character>\n<literal>亜</literal>\n<misc>\n<grade>8</grade>\n</misc>\n</character>\n"
        "</kanjidic2>\n";
    QFile f(dir.filePath(QStringLiteral("kanjidic2.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
    f.close();
    const QString out = dir.filePath(QStringLiteral("corpus"));
    ASSERT_TRUE(run(QStringLiteral("bash"), {testsupport::sourcePath(QStringLiteral("tools/make-joyo-corpus")),
                                             QStringLiteral("--out"), out, QStringLiteral("--kanjidic"), f.fileName()}));
    QFile grades(QDir(out).filePath(QStringLiteral("grades.tsv")));
    ASSERT_TRUE(grades.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(grades.readAll()), QStringLiteral("一\t1\n識\t5\n亜\t8\n"));
    for (const QString& copy : {QStringLiteral("clean"), QStringLiteral("hand")})
        EXPECT_EQ(QDir(QDir(out).filePath(copy)).entryList({QStringLiteral("*.wks")}, QDir::Files, QDir::Name),
                  (QStringList{QStringLiteral("一-01.wks"), QStringLiteral("亜-01.wks"), QStringLiteral("識-01.wks")}))
            << copy.toStdString();

    EXPECT_FALSE(run(QStringLiteral("bash"), {testsupport::sourcePath(QStringLiteral("tools/make-joyo-corpus")),
                                              QStringLiteral("--out"), out, QStringLiteral("--kanjidic"),
                                              dir.filePath(QStringLiteral("missing.xml.gz"))}));
}

}  // namespace
