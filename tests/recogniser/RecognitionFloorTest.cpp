// The floor under the recogniser's accuracy: 200 jōyō kanji drawn from
// KanjiVG at test time (tools/kanjivg2wks, clean and with the hand-like
// wobble of the evaluation corpus) go through the whole chain on the full
// database, scored as wkseval scores them. A rule that breaks drawings it
// does not aim at lowers the count and fails here. The floors are the counts
// measured when they were set; each new rule set raises them, nobody lowers
// them.

#include "DrawingEvaluation.h"
#include "RecogniserTestSupport.h"

#include "common/RecogniserDatabase.h"
#include "common/TestSupport.h"
#include "pad/DrawingFile.h"
#include "recogniser/RecogniserState.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A fixed sample of the 2,136 jōyō kanji in KANJIDIC2's order: 40 of
// grade 1, 40 of grade 2, 60 of grades 3-6 and 60 of the secondary-school
// ones, evenly spaced within each group.
const char* const kSample =
    "一雨王下花学休金空犬五校三四糸耳車十女上人正青赤千早足大竹虫天土日年八文名目立林"
    "引遠家会外間帰牛教計古語工高今算止自首書食図声線走台池長弟冬答読馬半分母毎毛矢来"
    "愛移院延温芽拡完岸期吸挙業熊警券現効航混裁冊残死似質守終述傷笑織推製説然窓測帯探宙調的党導乳俳反肥票負粉勉亡未問予浴流例"
    "亜違疫旺華概括患陥騎朽矯愚恵兼舷喉絞墾栽斬執珠汁緒焦浄慎帥凄窃繕掃賊滝端酎陳締塗到突猫拍斑泌敏幅偏芳貌昧滅愉擁吏糧烈枠曖";

class RecognitionFloor : public ::testing::Test, protected testsupport::RecogniserDatabase {
protected:
    static void SetUpTestSuite() { Open(); }
    static void TearDownTestSuite() { Close(); }
    void TearDown() override { recogniser::ResetRecogniserState(); }
};

// Draws the sample into dir with the converter; false when it fails.
bool drawSample(const QString& dir, const QStringList& extra)
{
    QFile chars(QDir(dir).filePath(QStringLiteral("sample.txt")));
    if (!chars.open(QIODevice::WriteOnly))
        return false;
    chars.write(kSample);
    chars.close();
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("node")),
            QStringList{testsupport::sourcePath(QStringLiteral("tools/kanjivg2wks")), QStringLiteral("--out"), dir,
                        QStringLiteral("--chars-file"), chars.fileName()}
                + extra);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

TEST_F(RecognitionFloor, TwoHundredJoyoKanjiKeepTheirTopFive)
{
    if (!Opened())
        GTEST_SKIP() << "dictionary data not installed";
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty()
        || !QFile::exists(testsupport::sourcePath(
            QStringLiteral("third_party/npm/node_modules/@madcat/kanjivg/dist/main/04e00.svg"))))
        GTEST_SKIP() << "node or the KanjiVG package is not installed";

    QStringList sample;
    for (const char32_t c : QString::fromUtf8(kSample).toUcs4())
        sample << QString::fromUcs4(&c, 1);
    ASSERT_EQ(sample.size(), 200);
    struct Copy {
        const char* name;
        QStringList converterOptions;
        int floorTop5;   // drawings with the right kanji among the first five
    };
    const Copy copies[] = {
        {"clean", {}, 183},
        {"hand", {QStringLiteral("--wobble"), QStringLiteral("3"), QStringLiteral("--seed"), QStringLiteral("7")}, 180},
    };
    for (const Copy& copy : copies) {
        SCOPED_TRACE(copy.name);
        QTemporaryDir dir;
        ASSERT_TRUE(drawSample(dir.path(), copy.converterOptions));
        wkseval::Score score;
        QStringList found;
        for (const QString& ch : sample) {
            const pad::DrawingReadResult read = pad::ReadDrawingFile(QDir(dir.path()).filePath(ch + QStringLiteral("-01.wks")));
            ASSERT_TRUE(read.ok) << ch.toStdString() << ": " << read.message.toStdString();
            const QStringList candidates = wkseval::CandidateTexts(wkseval::RunDrawing(read.drawing));
            score.add(candidates, ch);
            if (candidates.indexOf(ch) >= 0 && candidates.indexOf(ch) < 5)
                found << ch;
        }
        ASSERT_EQ(score.judged, 200);
        std::printf("[ floor    ] %s: top-1 %d, top-5 %d, top-10 %d, no candidate %d of 200 (top-5: %s)\n", copy.name,
                    score.top1, score.top5, score.top10, score.none, found.join(QString()).toUtf8().constData());
        EXPECT_GE(score.top5, copy.floorTop5);
    }
}

}  // namespace
