// The final assembly set through the whole chain on the full database:
// common kanji drawn from KanjiVG whose radicals the set assembles come out
// among the first five candidates, and rules of both halves of the set
// giving their codes on drawn kanji.

#include "KanjiVGChainTest.h"

#include "RecogniserTestSupport.h"

#include "common/RecogniserDatabase.h"
#include "common/TestSupport.h"
#include "pad/DrawingFile.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecogniserTrace.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

using namespace recogniser;

namespace {

// A kanji, a rule of the set and the end of that rule's trace text.
struct GivesRow {
    const char* character;
    const char* rule;
    const char* gives;
};

class FinalSetOnTheFullDatabase : public rectest::KanjiVGChainTest {
protected:
    static std::string set9(const RecognitionResult& r) { return rectest::TraceLines(9, r.trace); }

    // Each row drawn through the chain: its rule, with the set alone or as
    // the chain runs it, writes a trace text ending as the row says.
    static void expectRulesGive(std::initializer_list<GivesRow> rows)
    {
        QTemporaryDir dir;
        for (const GivesRow& c : rows) {
            SCOPED_TRACE(c.character);
            TraceEnabled = true;
            ClearTrace();
            drawFromKanjiVG(QString::fromUtf8(c.character), dir.path());
            const RecognitionResult r = CurrentRecognitionResult();
            const std::string gives = c.gives;
            EXPECT_TRUE(rectest::FiresWithItsSet(9, [&](const TraceEntry& t) {
                return t.label == c.rule && t.what.size() >= gives.size()
                       && t.what.compare(t.what.size() - gives.size(), gives.size(), gives) == 0;
            })) << set9(r);
        }
    }
};

TEST_F(FinalSetOnTheFullDatabase, CommonKanjiComeOutAmongTheFirstFive)
{
    // Each with the rule of the final set that assembles a radical of it.
    const struct {
        const char* character;
        const char* rule;
    } cases[] = {
        {"十", "R9.13g"}, {"二", "R9.21d"}, {"口", "R9.34c"}, {"知", "R9.34c"}, {"困", "R9.34c"},
        {"休", "R9.60a"}, {"位", "R9.60a"}, {"仁", "R9.60a"}, {"机", "R9.47b"}, {"匂", "R9.64a"},
        {"尼", "R9.64a"}, {"描", "R9.11b"}, {"芳", "R9.11b"}, {"朴", "R9.24a"}, {"赴", "R9.24a"},
        {"項", "R9.19b"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        TraceEnabled = true;
        ClearTrace();
        drawFromKanjiVG(QString::fromUtf8(c.character), dir.path());
        const RecognitionResult r = CurrentRecognitionResult();
        const auto top = r.candidateKanji.begin() + std::min<size_t>(5, r.candidateKanji.size());
        EXPECT_NE(std::find(r.candidateKanji.begin(), top, Kanji(c.character)), top) << set9(r);
        EXPECT_TRUE(rectest::FiresWithItsSet(9, [&](const TraceEntry& t) { return t.label == c.rule; })) << set9(r);
    }
}

// Rules of the set on real drawings: each row a KanjiVG drawing whose
// radical (or merge) the rule makes, with the code it gives.
TEST_F(FinalSetOnTheFullDatabase, RulesGiveTheirCodesOnDrawnKanji)
{
    expectRulesGive({
        // First half (blocks 1 to 29).
        {"驚", "R9.2a", "radical 1546"}, {"鈍", "R9.5a", "radical 416"}, {"帆", "R9.8k", "merged as kind 33"},
        {"無", "R9.8l", "radical 291"}, {"曜", "R9.9a", "radical 1745"}, {"交", "R9.10b", "radical 253"},
        {"井", "R9.1b", "radical 972"}, {"構", "R9.1a", "radical 51"}, {"世", "R9.11a", "radical 421"},
        {"共", "R9.11b", "radical 2140"}, {"熱", "R9.12a", "radical 421"}, {"盛", "R9.13a", "radical 533"},
        {"争", "R9.13b", "radical 63"}, {"古", "R9.13c", "radical 1168"}, {"期", "R9.13e", "radical 532"},
        {"賭", "R9.13f", "radical 25"}, {"十", "R9.13g", "radical 211"}, {"嬢", "R9.14b", "radical 532"},
        {"呂", "R9.18d", "radical 614"}, {"功", "R9.19b", "radical 47"}, {"二", "R9.21d", "strokes 1 over 2"},
        {"要", "R9.22a", "radical 1833"}, {"久", "R9.25a", "merged as kind 31"}, {"上", "R9.26b", "radical 414"},
        {"湿", "R9.27b", "radical 1831"}, {"好", "R9.28a", "radical 211"}, {"銃", "R9.29a", "radical 1042"},
        {"焼", "R9.6a", "radical 7011 refused"}, {"飯", "R9.15a", "radical 272"},
        // Second half (blocks 30 to 82).
        {"工", "R9.31a", "radical 1834"}, {"四", "R9.34b", "radical 2031"}, {"口", "R9.34c", "radical 61"},
        {"像", "R9.34a", "radical 346"}, {"嗣", "R9.36a", "radical 7050 refused"},
        {"壊", "R9.62a", "radical 137"},
        // The single-element tables of blocks 78 to 82.
        {"介", "R9.78f", "radical 285"}, {"北", "R9.78i", "radical 1025"}, {"倉", "R9.79a", "radical 75"},
        {"今", "R9.79b", "radical 306"}, {"了", "R9.79u", "radical 1035"}, {"働", "R9.80a", "radical 1046"},
        {"版", "R9.80w", "radical 1058"}, {"歌", "R9.81a", "radical 1779"}, {"侮", "R9.81j", "radical 1845"},
        {"亀", "R9.82ad", "radical 1624"},
        {"峠", "R9.38a", "radical 238"}, {"宛", "R9.40a", "merged as kind 35"},
        {"紀", "R9.40b", "radical 77"}, {"冗", "R9.42b", "radical 15"}, {"協", "R9.43b", "radical 182"},
        {"窃", "R9.44a", "radical 363"}, {"凡", "R9.47a", "radical 198"}, {"弊", "R9.48a", "radical 39"},
        {"同", "R9.48b", "radical 69"}, {"発", "R9.49b", "radical 628"}, {"非", "R9.57k", "radical 1005"},
        {"勤", "R9.58a", "merged as kind 43"}, {"輝", "R9.63a", "radical 301"}, {"化", "R9.64a", "radical 213"},
        {"兄", "R9.65a", "radical 20"}, {"不", "R9.66b", "radical 261"}, {"左", "R9.67a", "radical 294"},
        {"屈", "R9.70a", "radical 238"}, {"佐", "R9.28a", "radical 211"},
        {"供", "R9.74b", "radical 37"}, {"涙", "R9.75c", "radical 2085"}, {"受", "R9.77a", "radical 3675"},
        {"骨", "R9.80aa", "radical 1780"}, {"民", "R9.80v", "radical 1221"}, {"了", "R9.81b", "radical 1768"},
        {"毎", "R9.81h", "radical 1775"}, {"隅", "R9.81i", "radical 8029"}, {"収", "R9.82v", "radical 8020"},
    });
}

// Drawings kept as fixtures (where KanjiVG's clean drawing does not reach
// the case), each with a rule that must read its strokes and, when it is
// found, the kanji that must come first. 譜 hand-like: the bar under 並's
// two strokes is crossed by the left one (kind 3), which 28a takes with the
// bar as 211; 33a no longer reads the pair as 260 and 並 is not joined, so
// this drawing finds no 譜.
TEST_F(FinalSetOnTheFullDatabase, DrawnFixturesGiveTheirCodes)
{
    const struct {
        const char* file;
        const char* character;
        const char* rule;
        const char* gives;
        bool foundFirst;
    } rows[] = {
        {"譜-hand.wks", "譜", "R9.28a", "elements 10, 9: radical 211", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const QString dir = testsupport::sourcePath(QStringLiteral("tests/recogniser/fixtures/drawn"));
        const QString name = QString::fromUtf8(row.file);
        QTemporaryDir tmp;
        ASSERT_TRUE(QFile::copy(dir + QLatin1Char('/') + name,
                                tmp.path() + QLatin1Char('/') + QString::fromUtf8(row.character) + QStringLiteral("-01.wks")));
        TraceEnabled = true;
        ClearTrace();
        std::string error;
        ASSERT_TRUE(rectest::DrawConverted(tmp.path(), QString::fromUtf8(row.character), &error)) << error;
        const RecognitionResult r = CurrentRecognitionResult();
        const std::string gives = row.gives;
        EXPECT_TRUE(std::any_of(r.trace.begin(), r.trace.end(), [&](const TraceEntry& t) {
            return t.ruleSet == 9 && t.label == row.rule && t.what.find(gives) != std::string::npos;
        })) << set9(r);
        if (row.foundFirst) {
            ASSERT_FALSE(r.candidateKanji.empty()) << set9(r);
            EXPECT_EQ(r.candidateKanji.front(), Kanji(row.character)) << set9(r);
        }
    }
}

// Two rules of the second half that set 6 forestalls with every set: on 率
// it reads strokes 3 and 4 as 幺 (R6.403) before R9.38b takes the kind 152
// set 3 made of them, and on 卵 it reads strokes 1, 2 and 4 as 1057
// (R6.397) before R9.69a tries its kana. Each fires with sets 1 and 3.
TEST_F(FinalSetOnTheFullDatabase, RulesThatAnEarlierSetForestallsWithEverySet)
{
    rectest::ExpectTakenFirst({
        {"率", 9, "R9.38b", "radical 727", {1, 3, 9}, 6, "R6.403", "added radical 77 from 3, 4"},
        {"卵", 9, "R9.69a", "radical 6042 refused", {1, 3, 9}, 6, "R6.397", "added radical 1057 from 2, 1, 4"},
    });
}

}  // namespace
