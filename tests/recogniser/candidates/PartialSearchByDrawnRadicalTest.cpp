// A radical drawn alone on the pad, with its partial search on, finds the
// kanji that hold it. The drawings are the strokes that open a kanji's
// drawing and form the radical (the last three of 近 for 辶), clean and
// hand-like, cut from the jōyō corpus drawings (KanjiVG); the kanji the
// radical should find are the jōyō kanji whose decomposition holds one of
// its stored codes. Drawn stroke by stroke through the pad's own session
// and its worker thread.
// The clean 氵 of 海 read, stroke by stroke, as a dot and the katakana ィ,
// which kept the search from being made.

#include "common/RecogniserDatabase.h"
#include "common/TestSupport.h"
#include "pad/DrawingFile.h"
#include "pad/PadSession.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RadicalCodeTables.h"
#include "recogniser/candidates/PadSearch.h"
#include "recogniser/candidates/ReadingOrder.h"
#include "RecogniserTestSupport.h"

#include <QSignalSpy>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString kFixtures = QStringLiteral(KD_SOURCE_DIR "/tests/recogniser/fixtures/");

struct DrawnRadical {
    const char* radical;
    const char* source;        // the kanji whose opening strokes form it
    std::vector<int> codes;    // the codes the decompositions store it under
    double floor[2];           // least share of its jōyō kanji found: clean, hand-like
};

// The clean 扌 is read as 才 (532) and ⺮ as 2118, forms the decompositions do
// not store with the kanji (they hold 2064 and 776); the code book's drawn
// shapes let the search read them as the stored forms.
const std::vector<DrawnRadical> kRadicals = {
    {"氵", "河", {2085}, {0.9, 0.9}},
    {"氵", "海", {2085}, {0.9, 0.9}},
    {"扌", "持", {2064}, {0.9, 0.9}},
    {"⺮", "答", {2118, 776}, {0.9, 0.9}},
    {"火", "灯", {291}, {0.9, 0.9}},
    {"阝", "防", {2170}, {0.9, 0.9}},
    {"亻", "休", {2009}, {0.9, 0.9}},
    {"木", "村", {121}, {0.9, 0.9}},
    {"口", "味", {61}, {0.9, 0.9}},
    {"言", "語", {2149}, {0.9, 0.9}},
    {"糸", "紙", {2120}, {0.9, 0.9}},
    {"辶", "近", {2162}, {0.9, 0.9}},
    {"女", "好", {23}, {0.9, 0.9}},
    {"金", "銀", {262}, {0.9, 0.9}},
    {"忄", "情", {1067}, {0.9, 0.9}},
    {"禾", "私", {32}, {0.9, 0.9}},
    {"土", "地", {137}, {0.9, 0.9}},
    {"日", "明", {8}, {0.9, 0.9}},
    {"艹", "花", {2140}, {0.9, 0.9}},
    {"宀", "字", {55, 208}, {0.9, 0.9}},
    {"彳", "行", {2060}, {0.9, 0.9}},
};

class PartialSearchByDrawnRadical : public ::testing::Test, protected testsupport::RecogniserDatabase {
protected:
    static void SetUpTestSuite() { Open(); }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override
    {
        if (!Opened())
            GTEST_SKIP() << "dictionary data not installed";
        recogniser::ResetRecogniserState();
    }
    void TearDown() override { recogniser::ResetRecogniserState(); }

    static std::set<int> joyoKanji()
    {
        QFile f(kFixtures + QStringLiteral("joyo.txt"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        std::set<int> numbers;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const int k = Kanji(line.trimmed().constData());
            if (k > 0)
                numbers.insert(k);
        }
        return numbers;
    }
    // The kanji whose unfolded decomposition holds one of the codes.
    static std::set<int> holding(const std::vector<int>& codes)
    {
        QStringList columns;
        for (int k = 1; k <= 19; ++k)
            columns << QStringLiteral("R%1 = ?1").arg(k);
        std::set<int> found;
        for (int code : codes) {
            db::Statement st(module->FDConnection,
                             QStringLiteral("SELECT DISTINCT KNomer FROM Unfolded WHERE ") + columns.join(QStringLiteral(" OR ")));
            st.bind(1, code);
            while (st.step())
                found.insert(st.columnInt(0));
        }
        return found;
    }
    // The drawing drawn stroke by stroke; the session's last result.
    static pad::PadResult drawnAlone(const pad::Drawing& d, bool partialSearch = true)
    {
        recogniser::ResetRecogniserState();
        pad::PadSession session;   // its own worker thread, as on the pad
        QSignalSpy idle(&session, &pad::PadSession::Idle);
        QuilloSettings settings;
        settings.PartialSearch = partialSearch;
        session.SetSettings(settings);
        session.SetFieldSize(d.fieldWidth, d.fieldHeight);
        for (const auto& stroke : d.strokes) {
            if (!session.PenDown(QPointF(stroke.front().X, stroke.front().Y), false, false))
                return session.Result();
            for (size_t i = 1; i < stroke.size(); ++i)
                session.PenMove(QPointF(stroke[i].X, stroke[i].Y));
            session.PenUp(QPointF(stroke.back().X, stroke.back().Y));
        }
        if (session.Busy()) {
            EXPECT_TRUE(idle.wait(60000));
        }
        EXPECT_FALSE(session.Busy());
        return session.Result();
    }
    static pad::Drawing fixture(const char* name)
    {
        const pad::DrawingReadResult read = pad::ReadDrawingFile(kFixtures + QStringLiteral("radicals/") + QString::fromUtf8(name));
        EXPECT_TRUE(read.ok) << name << ": " << read.message.toStdString();
        return read.drawing;
    }
    static std::vector<int> codes(const pad::PadResult& r)
    {
        std::vector<int> v;
        for (const auto& radical : r.radicals)
            v.push_back(radical.code);
        return v;
    }
};

TEST_F(PartialSearchByDrawnRadical, ALoneRadicalFindsTheKanjiHoldingIt)
{
    const std::set<int> joyo = joyoKanji();
    ASSERT_GT(joyo.size(), 2000u);
    std::string shares;
    for (const DrawnRadical& r : kRadicals) {
        std::set<int> expected;
        for (int k : holding(r.codes))
            if (joyo.count(k))
                expected.insert(k);
        ASSERT_FALSE(expected.empty()) << r.radical;
        for (int copyIndex = 0; copyIndex < 2; ++copyIndex) {
            const char* copy = copyIndex == 0 ? "clean" : "hand";
            const QString file = kFixtures + QStringLiteral("radicals/%1-%2-%3.wks")
                                                 .arg(QString::fromUtf8(r.radical), QString::fromUtf8(r.source),
                                                      QString::fromLatin1(copy));
            const pad::DrawingReadResult read = pad::ReadDrawingFile(file);
            ASSERT_TRUE(read.ok) << file.toStdString() << ": " << read.message.toStdString();
            const std::vector<int> found = drawnAlone(read.drawing).partialKanji;
            const auto hits = std::count_if(expected.begin(), expected.end(), [&](int k) {
                return std::find(found.begin(), found.end(), k) != found.end();
            });
            const double share = double(hits) / double(expected.size());
            shares += std::string(r.radical) + " " + copy + " " + std::to_string(hits) + "/"
                      + std::to_string(expected.size()) + "; ";
            EXPECT_GE(share, r.floor[copyIndex]) << r.radical << " (" << copy << ") finds " << hits << " of its "
                                      << expected.size() << " jōyō kanji";
        }
    }
    std::printf("drawn radicals, jōyō kanji found: %s\n", shares.c_str());
}

// Radicals drawn alone as a learner draws them: the radical's own glyph as
// KanjiVG draws it (CHAR-glyph.wks, tools/kanjivg2wks), the same strokes
// boxed where the part stands in a kanji (CHAR-left, -top, -right, -bottom,
// -full; 辶 as the last three strokes of 近, KanjiVG's own 辶 having two
// dots), and 人 drawn with the mouse (its right sweep from the top of the
// left one, as a roof, or from below it). With the partial search on, each
// lists kanji that hold it, as the radical table's cell finds them, and a
// shape that is also a kana keeps its kana cell: the 氵 glyph is read as
// シ (a kana code, which kept the search away), the roof-like 人 as ⼈ (306,
// whose rows are the 𠆢 of 飲 and 倉, not 人 今 会).
struct LoneRadical {
    const char* radical;
    std::vector<const char*> drawings;
    std::vector<const char*> expected;    // kanji the search must list
    const char* kana;                     // the kana cell; null: not the same for every drawing
};

const std::vector<LoneRadical> kLoneRadicals = {
    {"氵", {"glyph", "left"}, {"海", "池", "泳", "活"}, "^si"},
    {"亻", {"glyph", "left"}, {"休", "体", "作", "住"}, "^ i"},
    {"扌", {"glyph", "left"}, {"持", "投", "指", "打"}, ""},
    {"人", {"glyph", "roof", "mouse"}, {"人", "今", "会", "合"}, nullptr},   // the roof reads as a kana
    {"木", {"glyph", "left"}, {"木", "村", "林", "森"}, "^ho"},
    {"口", {"glyph", "left"}, {"口", "味", "品", "右"}, "^ro"},
    {"言", {"glyph", "left"}, {"言", "語", "話", "読"}, ""},
    {"糸", {"glyph", "left"}, {"糸", "紙", "級", "絵"}, ""},
    {"艹", {"glyph", "top"}, {"花", "草", "茶", "薬"}, ""},
    {"宀", {"glyph", "top"}, {"字", "家", "室", "安"}, ""},
    {"辶", {"kanji", "full"}, {"近", "道", "通", "送"}, ""},
    {"八", {"glyph", "bottom"}, {"八", "分", "公"}, "^ha"},
    {"工", {"glyph", "right"}, {"工", "左", "功", "空"}, "^ e"},
    {"力", {"glyph", "right"}, {"力", "男", "動", "助"}, "^ka"},
    {"夕", {"glyph", "top"}, {"夕", "多", "名", "外"}, "^ta"},
    {"卜", {"glyph", "right"}, {"卜", "外", "朴"}, "^to"},
    {"二", {"glyph", "full"}, {"二", "仁"}, "^ni"},
    {"匕", {"glyph", "right"}, {"化", "北", "比"}, "^hi"},
    {"厶", {"glyph", "bottom"}, {"私", "台", "去"}, "^mu"},
};

TEST_F(PartialSearchByDrawnRadical, LoneRadicalsDrawnAsStrokesListTheirKanji)
{
    for (const LoneRadical& r : kLoneRadicals) {
        for (const char* drawing : r.drawings) {
            const std::string name = std::string(r.radical) + "-" + drawing + ".wks";
            SCOPED_TRACE(name);
            const pad::DrawingReadResult read =
                pad::ReadDrawingFile(kFixtures + QStringLiteral("lone/") + QString::fromStdString(name));
            ASSERT_TRUE(read.ok) << read.message.toStdString();
            const pad::PadResult result = drawnAlone(read.drawing);
            std::string got;
            for (int c : codes(result))
                got += std::to_string(c) + " ";
            got += "kana '" + result.kana.toStdString() + "', " + std::to_string(result.partialKanji.size()) + " found";
            if (r.kana) {
                EXPECT_EQ(result.kana.toStdString(), r.kana) << got;
            }
            for (const char* k : r.expected) {
                const int number = Kanji(k);
                EXPECT_NE(std::find(result.partialKanji.begin(), result.partialKanji.end(), number), result.partialKanji.end())
                    << k << " not listed; " << got;
            }
        }
    }
}

// Every kana a radical reads as, drawn as that kana alone: the partial
// search reads it as the radical (ト as ⺊, 卜 and ⼘), and with another
// radical beside it, as a part of the kanji; the kana code stays the
// radical's code, so the kana cell still shows the kana.
TEST_F(PartialSearchByDrawnRadical, AKanaThatIsARadicalSearchesAsTheRadical)
{
    const struct {
        int kana;
        const char* shape;
        std::vector<const char*> expected;
    } rows[] = {
        {7012, "シ", {"海", "池"}}, {7026, "ハ", {"分", "公"}}, {7045, "ロ", {"味", "品"}},
        {7004, "エ", {"左", "功"}}, {7006, "カ", {"男", "動"}}, {7016, "タ", {"多", "名"}},
        {7020, "ト", {"外", "朴"}}, {7022, "ニ", {"仁"}},        {7027, "ヒ", {"化", "北"}},
        {7033, "ム", {"私", "台"}}, {7002, "イ", {"休", "体"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shape);
        ASSERT_FALSE(recogniser::KanaLookAlikeRadicals(row.kana).empty());
        recogniser::ResetRecogniserState();
        rectest::FreshPad(200);
        rectest::PutRadicals({{row.kana, 20, 20, 120, 180}});
        recogniser::OrderRadicalsForText();
        EXPECT_FALSE(recogniser::PartialSearchBlocked());
        const std::vector<int> found =
            recogniser::RunPartialSearch(module->FDConnection, recogniser::BuildPartialSearchRequest());
        for (const char* k : row.expected)
            EXPECT_NE(std::find(found.begin(), found.end(), Kanji(k)), found.end()) << k;
        EXPECT_EQ(recogniser::RecognizedRadicals[1].Code, row.kana);
    }
    // シ beside 毎 (309, as the rules build it) finds 海.
    recogniser::ResetRecogniserState();
    rectest::FreshPad(200);
    rectest::PutRadicals({{7012, 10, 20, 70, 180}, {309, 90, 20, 190, 180}});
    recogniser::OrderRadicalsForText();
    EXPECT_FALSE(recogniser::PartialSearchBlocked());
    const std::vector<int> found = recogniser::RunPartialSearch(module->FDConnection, recogniser::BuildPartialSearchRequest());
    EXPECT_NE(std::find(found.begin(), found.end(), Kanji("海")), found.end());
    // A kana that no radical reads as still keeps the search away.
    recogniser::ResetRecogniserState();
    rectest::FreshPad(200);
    rectest::PutRadicals({{7001, 20, 20, 120, 180}});
    recogniser::OrderRadicalsForText();
    EXPECT_TRUE(recogniser::PartialSearchBlocked());
}

// The kana reading gives way only while the user searches by parts: without
// the partial search the same strokes are still a dot and the katakana ィ,
// and a kana drawn alone is read as kana with the search on too.
TEST_F(PartialSearchByDrawnRadical, TheKanaReadingGivesWayOnlyToTheSearch)
{
    const pad::Drawing water = fixture("氵-海-clean.wks");
    EXPECT_EQ(codes(drawnAlone(water, false)), (std::vector<int>{199, 7037}));
    EXPECT_EQ(codes(drawnAlone(water, true)), (std::vector<int>{2085}));
    // The two strokes of the katakana alone, the dot left out.
    pad::Drawing katakana = water;
    katakana.strokes.erase(katakana.strokes.begin());
    for (bool partialSearch : {false, true})
        EXPECT_EQ(codes(drawnAlone(katakana, partialSearch)), (std::vector<int>{7037})) << partialSearch;
}

// The Search button with the instant search off: the strokes were read for
// a whole character (a 氵 as a dot and the katakana ィ, which no radical
// reads as), and the search found nothing. The button reads them as the
// instant search does and lists what it lists. KanjiVG's 氵 of 海, and one
// drawn with the mouse in three straight strokes, its tick steep.
TEST_F(PartialSearchByDrawnRadical, TheSearchButtonListsWhatTheInstantSearchLists)
{
    for (const char* name : {"氵-海-clean.wks", "氵-mouse-steep.wks"}) {
        SCOPED_TRACE(name);
        const pad::Drawing d = fixture(name);
        const std::vector<int> instant = drawnAlone(d, true).partialKanji;
        ASSERT_NE(std::find(instant.begin(), instant.end(), Kanji("河")), instant.end());
        recogniser::ResetRecogniserState();
        pad::PadSession session;
        QSignalSpy idle(&session, &pad::PadSession::Idle);
        QuilloSettings settings;
        settings.PartialSearch = false;
        session.SetSettings(settings);
        session.SetFieldSize(d.fieldWidth, d.fieldHeight);
        for (const auto& stroke : d.strokes) {
            ASSERT_TRUE(session.PenDown(QPointF(stroke.front().X, stroke.front().Y), false, false));
            for (size_t i = 1; i < stroke.size(); ++i)
                session.PenMove(QPointF(stroke[i].X, stroke[i].Y));
            session.PenUp(QPointF(stroke.back().X, stroke.back().Y));
        }
        session.PartialSearch();
        if (session.Busy()) {
            ASSERT_TRUE(idle.wait(60000));
        }
        const pad::PadResult searched = session.Result();
        EXPECT_TRUE(searched.partialSearched);
        EXPECT_EQ(searched.partialKanji, instant);
        EXPECT_EQ(codes(searched), (std::vector<int>{2085}));
    }
}

// 毎 is what the rules build from ⺊ over 毋 (309) and join with 氵 into 1425,
// with 攵 into 1364; the code book once read 309 as 光, so a drawn 海 was
// offered as 洸 and 敏 as a shape no row holds. Drawn on the pad, stroke by
// stroke: KanjiVG's 海, hand-like copies (wobbled; a wider field), one drawn
// with straight mouse strokes, and the kanji beside them that the same code
// lines decide (光 is 21, which the rules build from 光's strokes).
TEST_F(PartialSearchByDrawnRadical, DrawnKanjiBuiltFromMeiAreFoundFirst)
{
    const struct {
        const char* file;
        const char* kanji;
    } rows[] = {
        {"海-clean.wks", "海"}, {"海-hand.wks", "海"}, {"海-wide.wks", "海"}, {"海-mouse.wks", "海"},
        {"敏-clean.wks", "敏"}, {"悔-clean.wks", "悔"}, {"光-clean.wks", "光"}, {"輝-clean.wks", "輝"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const pad::DrawingReadResult read =
            pad::ReadDrawingFile(kFixtures + QStringLiteral("drawn/") + QString::fromUtf8(row.file));
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        for (bool partialSearch : {false, true}) {
            const pad::PadResult r = drawnAlone(read.drawing, partialSearch);
            ASSERT_FALSE(r.candidates.empty()) << "partial search " << partialSearch;
            EXPECT_EQ(r.candidates.front(), Kanji(row.kanji)) << "partial search " << partialSearch;
            EXPECT_EQ(r.bestKanji, Kanji(row.kanji)) << "partial search " << partialSearch;
        }
    }
    // The codes alone stand for their own kanji, with no other shape first.
    for (const auto& [code, kanji] : {std::pair{1425, "海"}, std::pair{1761, "海"}, std::pair{1364, "敏"}}) {
        const recogniser::LoneCodeKanji lone = recogniser::KanjiOfLoneCode(code);
        EXPECT_EQ(lone.drawn, 0) << code;
        EXPECT_EQ(lone.own, Kanji(kanji)) << code;
    }
}

}  // namespace
