// The other tabs of the entry area act as the entry: their big kanji runs
// the entry's click functions and shows its own red frame while its radicals
// are lit; a left click on their background puts the radical table back, a
// right click opens the entry's menu; the details' radical keys open the
// radical page. Driven offscreen on the real frames.
#include "EntryFixture.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/StrokeOrderFrame.h"
#include "search/HighlightLayer.h"
#include "settings/DisplayEnvironment.h"

#include <QLabel>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using entrytest::KanjiFixture;

QString u(const char* s) { return QString::fromUtf8(s); }

class EntryAreaClicks : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ClearKanjiArrays();
        InterfaceLanguage = LangEnglish;
        HighlightedKanji = 0;
        BushuArray.fill(TBushu{});
        f.addRow(1, {{"Nick", "water*"}, {"Onyomi", "*SUI*"}, {"Kunyomi", "0*mizu*"}, {"Meanings", "water"},
                     {"Str", "4"}, {"Utility", "1"}, {"Uncd", QString::number(0x6C34)}, {"Bushu", "*85*"}});
        KanjiArray[1].Nick = u("water*");
        KanjiArray[1].Str = u("4");
        KanjiCodePoints[1] = 0x6C34;
        // A kanji outside JIS X 0208.
        KanjiArray[7000].Nick = u("rare*");
        KanjiCodePoints[7000] = 0x4E02;
        // The main entry with the radical table's two ends the tabs reach.
        entry.resize(420, 600);
        entry.setConnection(&f.connection());
        entry.services.HighlightRadicals = [](int kanji) {
            entryarea::hideRedFrames();  // as the table's graying does
            HighlightedKanji = kanji;
        };
        entry.services.BlackAll = [this](bool onlyWhenCompressed) {
            blackAll << onlyWhenCompressed;
            if (onlyWhenCompressed) return;
            HighlightedKanji = 0;
            entryarea::hideRedFrames();
        };
        entry.show();
        entry.InsertEntry(1);
    }
    void TearDown() override {
        HighlightedKanji = 0;
        BushuArray.fill(TBushu{});
        ResetProgramState();
        ClearKanjiArrays();
    }
    KanjiFixture f;
    TEntry entry;
    QList<bool> blackAll;
};

TEST_F(EntryAreaClicks, DetailsKanjiFramesAndBackgroundRestores) {
    ASSERT_EQ(entryarea::mainEntry(), &entry);
    TDetailsForm details;
    details.resize(420, 600);
    details.setConnection(&f.connection());
    details.show();
    details.ShowDetails(1);
    auto* panel = details.findChild<QLabel*>(u("KanjiPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->y(), entry.bigKanji()->y());  // where the entry has its kanji

    // The right button's function (by design: the radicals lit) frames the details' kanji only.
    QTest::mouseClick(panel, Qt::RightButton, Qt::NoModifier, panel->rect().center());
    EXPECT_EQ(HighlightedKanji, 1);
    EXPECT_TRUE(details.redFrameShown());
    EXPECT_FALSE(entry.redFrameShown());

    // A left click on the tab's background puts the table back and hides the frame.
    QTest::mouseClick(&details, Qt::LeftButton, Qt::NoModifier, QPoint(400, 580));
    ASSERT_EQ(blackAll.size(), 1);
    EXPECT_FALSE(blackAll[0]);
    EXPECT_FALSE(details.redFrameShown());
    // Nothing lit: a left click does nothing more.
    QTest::mouseClick(&details, Qt::LeftButton, Qt::NoModifier, QPoint(400, 580));
    EXPECT_EQ(blackAll.size(), 1);

    // The right button on the background opens the entry's menu.
    QTest::mouseClick(&details, Qt::RightButton, Qt::NoModifier, QPoint(400, 580));
    EXPECT_TRUE(entry.entryMenu()->isVisible());
    entry.entryMenu()->hide();

    // The entry's own big kanji frames the entry; a new kanji in the details hides the details' frame.
    entry.BigKanjiClick(Qt::RightButton, Qt::NoModifier);
    EXPECT_TRUE(entry.redFrameShown());
    QTest::mouseClick(panel, Qt::RightButton, Qt::NoModifier, panel->rect().center());
    EXPECT_TRUE(details.redFrameShown());
    EXPECT_FALSE(entry.redFrameShown());
    details.ShowDetails(1);
    EXPECT_FALSE(details.redFrameShown());

    // Showing a kanji in the entry forgets the lit radicals and hides the entry's frame, not the details'.
    entry.BigKanjiClick(Qt::RightButton, Qt::NoModifier);
    ASSERT_TRUE(entry.redFrameShown());
    details.ShowRedFrame();
    entry.InsertEntry(1);
    EXPECT_EQ(HighlightedKanji, 0);
    EXPECT_FALSE(entry.redFrameShown());
    EXPECT_TRUE(details.redFrameShown());
}

TEST_F(EntryAreaClicks, DetailsRadicalKeyOpensItsPage) {
    BushuArray[85].Name = u("water");
    BushuArray[85].X = 3;
    BushuArray[85].Y = 7;
    BushuArray[85].Rad = 321;
    TDetailsForm details;
    details.resize(420, 600);
    details.setConnection(&f.connection());
    struct Call {
        int code, column, row;
        Qt::KeyboardModifiers mods;
    };
    QList<Call> calls;
    details.RadicalKeyClicked = [&](int code, int column, int row, const QString&, int, Qt::KeyboardModifiers mods) {
        calls << Call{code, column, row, mods};
    };
    details.show();
    details.ShowDetails(1);
    auto* key = details.findChild<QLabel*>(u("BushuImage"));
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->isVisible());
    const QPoint at = key->rect().center();
    QTest::mouseClick(key, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseClick(key, Qt::LeftButton, Qt::ShiftModifier, at);
    QTest::mouseClick(key, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, at);
    QTest::mouseClick(key, Qt::LeftButton, Qt::AltModifier, at);      // does nothing
    QTest::mouseClick(key, Qt::LeftButton, Qt::ControlModifier, at);  // does nothing
    ASSERT_EQ(calls.size(), 3);
    for (const Call& c : calls) {
        EXPECT_EQ(c.code, 321);
        EXPECT_EQ(c.column, 3);
        EXPECT_EQ(c.row, 7);
    }
    EXPECT_EQ(calls[0].mods, Qt::NoModifier);
    EXPECT_EQ(calls[1].mods, Qt::ShiftModifier);  // the second panel
    EXPECT_EQ(calls[2].mods, Qt::ShiftModifier);
    // A plain click leaves a compressed table first.
    ASSERT_FALSE(blackAll.isEmpty());
    EXPECT_TRUE(blackAll[0]);
}

// A variant of the key found in the kanji opens the variant's page (its cell
// when it has one); a key or variant without a cell opens the page built
// from its information string, with no cell to frame.
TEST_F(EntryAreaClicks, DetailsRadicalKeyOpensTheVariantOrTheStringPage) {
    struct Opened {
        int code = 0, column = 0, row = 0;
        QString info;
        int strokes = 0;
    };
    const struct {
        const char* what;
        int x, y;
        const char* variants;
        int found;  // the element the kanji decomposes into
        Opened expected;
    } cases[] = {
        {"a variant with a cell", 3, 7, "64*", 64, {64, 2, 5, QString(), 0}},
        {"a variant without a cell", 3, 7, "65*", 65, {65, 0, 0, u("0065 info"), 3}},
        {"no variant in the kanji", 3, 7, "66*", 99, {321, 3, 7, QString(), 0}},
        {"a key without a cell", 11, 0, "", 0, {321, 0, 0, u("0321 info"), 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BushuArray.fill(TBushu{});
        BushuArray[85].Name = u("water");
        BushuArray[85].X = c.x;
        BushuArray[85].Y = c.y;
        BushuArray[85].Rad = 321;
        BushuArray[85].Variants = u(c.variants);
        TDetailsForm details;
        details.resize(420, 600);
        details.setConnection(&f.connection());
        details.Radicals.Decompose = [&](int) { return QList<QList<int>>{{c.found, 0}}; };
        details.Radicals.CellOfCode = [](int code, int& column, int& row) {
            if (code != 64) return false;
            column = 2;
            row = 5;
            return true;
        };
        details.Radicals.InfoByCode = [](int code, int& strokes) {
            strokes = code == 65 ? 3 : 11;
            return QStringLiteral("%1 info").arg(code, 4, 10, QLatin1Char('0'));
        };
        QList<Opened> opened;
        details.RadicalKeyClicked = [&](int code, int column, int row, const QString& info, int strokes,
                                        Qt::KeyboardModifiers) { opened << Opened{code, column, row, info, strokes}; };
        details.show();
        details.ShowDetails(1);
        auto* key = details.findChild<QLabel*>(u("BushuImage"));
        ASSERT_NE(key, nullptr);
        QTest::mouseClick(key, Qt::LeftButton, Qt::NoModifier, key->rect().center());
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].code, c.expected.code);
        EXPECT_EQ(opened[0].column, c.expected.column);
        EXPECT_EQ(opened[0].row, c.expected.row);
        EXPECT_EQ(opened[0].info, c.expected.info);
        EXPECT_EQ(opened[0].strokes, c.expected.strokes);
    }
}

TEST_F(EntryAreaClicks, StrokeOrderTabDrawsItsKanjiAndActsAsTheEntry) {
    TTheSODFrame sod;
    sod.resize(420, 600);
    sod.StrokeCountOf = [](int kanji) { return kanji == 7000 ? 2 : 4; };
    sod.show();
    // A kanji outside JIS X 0208 is drawn as well: ink in the panel.
    sod.ShowSOD(7000);
    QLabel* panel = sod.KanjiPanel();
    EXPECT_EQ(panel->y(), entry.bigKanji()->y());  // where the entry has its kanji
    const QImage picture = sod.KanjiImage()->pixmap().toImage();
    ASSERT_FALSE(picture.isNull());
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128) ++ink;
    EXPECT_GT(ink, 20);
    auto* nick = sod.findChild<QLabel*>(u("NickLabel0"));
    ASSERT_NE(nick, nullptr);
    EXPECT_TRUE(nick->isVisible());
    EXPECT_EQ(nick->text(), u("Rare"));
    auto* strokes = sod.findChild<QLabel*>(u("StrokesLabel"));
    ASSERT_NE(strokes, nullptr);
    EXPECT_EQ(strokes->text(), u("2"));
    EXPECT_EQ(strokes->toolTip(), u("Number of strokes"));
    auto* grade = sod.findChild<QLabel*>(u("GradeImage"));
    ASSERT_NE(grade, nullptr);
    EXPECT_TRUE(grade->isVisible());

    QTest::mouseClick(panel, Qt::RightButton, Qt::NoModifier, panel->rect().center());
    EXPECT_EQ(HighlightedKanji, 7000);
    EXPECT_TRUE(sod.redFrameShown());
    QTest::mouseClick(&sod, Qt::LeftButton, Qt::NoModifier, QPoint(5, 595));
    ASSERT_EQ(blackAll.size(), 1);
    EXPECT_FALSE(sod.redFrameShown());
    QTest::mouseClick(&sod, Qt::RightButton, Qt::NoModifier, QPoint(5, 595));
    EXPECT_TRUE(entry.entryMenu()->isVisible());
    entry.entryMenu()->hide();
}

// On a tablet any click on the stroke-order or details tab puts the radical
// table back; the right one opens the entry's menu as well.
TEST_F(EntryAreaClicks, OtherTabsOnATabletClearOnAnyClick) {
    const int savedTablet = ThisDeviceIsTabletPC;
    TTheSODFrame sod;
    sod.resize(420, 600);
    sod.show();
    sod.ShowSOD(1);
    TDetailsForm details;
    details.resize(420, 600);
    details.setConnection(&f.connection());
    details.show();
    details.ShowDetails(1);
    struct Tab {
        const char* name;
        QWidget* frame;
        QLabel* panel;
        std::function<bool()> framed;
    };
    const Tab tabs[] = {
        {"stroke order", &sod, sod.KanjiPanel(), [&] { return sod.redFrameShown(); }},
        {"details", &details, details.findChild<QLabel*>(u("KanjiPanel")), [&] { return details.redFrameShown(); }},
    };
    for (const Tab& tab : tabs) {
        ASSERT_NE(tab.panel, nullptr) << tab.name;
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            for (const int tablet : {1, 2}) {
                SCOPED_TRACE(testing::Message() << tab.name << " button " << int(button) << " tablet " << tablet);
                ThisDeviceIsTabletPC = tablet;
                QTest::mouseClick(tab.panel, Qt::RightButton, Qt::NoModifier, tab.panel->rect().center());
                ASSERT_TRUE(tab.framed());
                QTest::mouseClick(tab.frame, button, Qt::NoModifier, QPoint(5, 595));
                const bool clears = button == Qt::LeftButton || tablet == 1;
                EXPECT_EQ(tab.framed(), !clears);
                EXPECT_EQ(HighlightedKanji == 0, clears);
                EXPECT_EQ(entry.entryMenu()->isVisible(), button == Qt::RightButton);
                entry.entryMenu()->hide();
                if (tab.framed()) QTest::mouseClick(tab.frame, Qt::LeftButton, Qt::NoModifier, QPoint(5, 595));
            }
        }
    }
    ThisDeviceIsTabletPC = savedTablet;
}

}  // namespace
