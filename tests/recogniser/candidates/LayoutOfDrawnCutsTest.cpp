// The layout check on corpus drawings of kanji the pad finds through a cut
// whose parts do not stand as the kanji's own layout code says: the code
// belongs to another cut of the kanji. 謄's stored 朕 + 言 carries the H of
// 月 beside the rest, while 朕 wraps 言 from the top left as 广 wraps (G);
// 試's further row 言 弋 工 takes H from its first part, while 工 sits in
// 弋's lower left (H then LB: HLB). The check refuses the code of the other
// cut and accepts the one of this cut.

#include "DrawingEvaluation.h"

#include "common/RecogniserDatabase.h"
#include "pad/DrawingFile.h"
#include "recogniser/candidates/LayoutCheck.h"
#include "recogniser/RecogniserState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace recogniser;

class LayoutOfDrawnCuts : public ::testing::Test, protected testsupport::RecogniserDatabase {
protected:
    static void SetUpTestSuite() { Open(); }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override
    {
        if (!Opened())
            GTEST_SKIP() << "dictionary data not installed";
        ResetRecogniserState();
    }
    void TearDown() override { ResetRecogniserState(); }
};

TEST_F(LayoutOfDrawnCuts, TheCutsOwnCodeIsAcceptedAndTheOtherCutsRefused)
{
    const struct {
        const char* file;
        std::vector<int> structure;
        const char* refused;
        const char* accepted;
    } cases[] = {
        {"謄-01.wks", {1131, 2149}, "H", "G"},
        {"試-01.wks", {2149, 284, 47}, "H", "HLB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const pad::DrawingReadResult read =
            pad::ReadDrawingFile(QStringLiteral(KD_SOURCE_DIR "/tests/fixtures/wks/") + QString::fromUtf8(c.file));
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        wkseval::RunDrawing(read.drawing);
        for (const auto& [layout, verdict] : {std::pair{c.refused, false}, std::pair{c.accepted, true}}) {
            CandidateDBRads.fill(0);
            for (size_t i = 0; i < c.structure.size(); ++i)
                CandidateDBRads[i + 1] = c.structure[i];
            CandidateLayout = layout;
            LayoutRelaxed = false;
            LayoutAccepted = !verdict;
            CheckCandidateLayout();
            EXPECT_EQ(LayoutAccepted, verdict) << layout;
        }
    }
}

}  // namespace
