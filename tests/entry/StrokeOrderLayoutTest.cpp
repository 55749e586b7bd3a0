// Where the stroke-order tab puts its controls and how big a kanji panel is.
#include "entry/StrokeOrderLayout.h"

#include <gtest/gtest.h>

using namespace entry;

namespace {

TEST(KanjiPanelGeometry, FontOrSheetsAndTheScale) {
    struct Case {
        bool fromFont;
        double fontHeight;
        int buttonSize;
        double scale;
        KanjiPanelBox want;
    };
    const Case cases[] = {
        {true, 60, 24, 1.0, {60, 2, 64}},
        {true, 60, 16, 1.0, {60, 1, 62}},     // small buttons: a thinner margin
        {true, 59.6, 48, 1.5, {60, 2, 44}},   // the panel by the working scale
        {false, 60, 24, 1.0, {48, 6, 60}},    // a sheet picture: 48 in 60 whatever the font
        {false, 90, 16, 2.0, {48, 3, 30}},
    };
    for (const Case& c : cases) {
        const KanjiPanelBox b = KanjiPanelGeometry(c.fromFont, c.fontHeight, c.buttonSize, c.scale);
        EXPECT_EQ(b.imageSide, c.want.imageSide) << c.fontHeight << " " << c.scale;
        EXPECT_EQ(b.imageOffset, c.want.imageOffset) << c.fontHeight << " " << c.scale;
        EXPECT_EQ(b.panelSide, c.want.panelSide) << c.fontHeight << " " << c.scale;
    }
}

TEST(StrokeOrderNeighbours, GradeOverThePanelAndTheCountAtItsCorner) {
    const QRect panel(9, 20, 64, 64);
    EXPECT_EQ(GradePicturePosition(panel, QSize(40, 16)), QPoint(21, 2));
    // Wider than the panel and taller than the room above it: kept on screen.
    EXPECT_EQ(GradePicturePosition(panel, QSize(100, 30)), QPoint(1, 1));
    EXPECT_EQ(StrokeCountPosition(panel, QSize(12, 17)), QPoint(79, 69));
}

TEST(StrokeOrderNeighbours, BasicMeaningFramesBesideTheKanji) {
    const QRect panel(9, 20, 64, 64);
    struct Case {
        const char* what;
        QList<QSize> sizes;
        QList<bool> sameLine;
        QRect grade;
        double scale;
        QList<QPoint> want;
    };
    const Case cases[] = {
        {"about x 140", {{60, 20}}, {false}, QRect(20, 2, 40, 16), 1.0, {{110, 2}}},
        {"clear of the panel", {{200, 20}}, {false}, QRect(), 1.0, {{103, 2}}},
        {"clear of a grade wider than the panel", {{60, 20}}, {false}, QRect(1, 2, 110, 16), 1.0, {{141, 2}}},
        {"lines under each other", {{60, 20}, {70, 22}, {40, 20}}, {false, false, false}, QRect(), 1.0,
         {{105, 2}, {105, 27}, {105, 54}}},
        {"a part asking for the next on its line", {{60, 20}, {40, 20}, {50, 20}}, {true, false, false}, QRect(), 1.0,
         {{110, 2}, {180, 2}, {110, 27}}},
        {"widths by the working scale", {{120, 20}}, {false}, QRect(), 2.0, {{110, 2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceNickRectangles(c.sizes, c.sameLine, panel, c.grade, c.scale), c.want) << c.what;
    EXPECT_TRUE(PlaceNickRectangles({}, {}, panel, QRect(), 1.0).isEmpty());
}

StrokeOrderControlsInput tab(int width, int height) {
    StrokeOrderControlsInput in;
    in.container = QSize(width, height);
    in.kanjiPanel = QRect(9, 20, 64, 64);
    in.settingsHeight = 120;
    in.speedBar = QSize(140, 22);
    in.speedLabel = QSize(40, 17);
    in.cycleBox = QSize(80, 20);
    return in;
}

TEST(StrokeOrderControls, DiagramPanelBetweenTheKanjiAndTheBottomBoxes) {
    struct Case {
        int height;
        QRect panel;
        bool header;
    };
    const Case cases[] = {
        {600, QRect(9, 94, 402, 366), true},
        {440, QRect(9, 94, 402, 206), false},  // no room for the heading
        {300, QRect(9, 88, 402, 180), false},  // never lower than 180, and closer to the kanji
    };
    for (const Case& c : cases) {
        const StrokeOrderControls out = PlaceStrokeOrderControls(tab(420, c.height));
        EXPECT_EQ(out.diagramPanel, c.panel) << c.height;
        EXPECT_EQ(out.headerShown, c.header) << c.height;
        // The speed bar over the panel's top right corner, its label centred over it.
        EXPECT_EQ(out.speedBar, QRect(411 - 140, c.panel.y() - 22, 140, 22)) << c.height;
        EXPECT_EQ(out.speedLabel, QRect(271 + 50, c.panel.y() - 39, 40, 17)) << c.height;
    }
}

TEST(StrokeOrderControls, RepeatBoxKeepsClearOfTheBasicMeaning) {
    StrokeOrderControlsInput in = tab(420, 600);
    EXPECT_EQ(PlaceStrokeOrderControls(in).cycleBox, QRect(271, 15, 80, 20));
    in.firstNick = QRect(250, 2, 60, 20);  // reaches into the box's row
    EXPECT_EQ(PlaceStrokeOrderControls(in).cycleBox, QRect(271, 28, 80, 20));
    in.firstNick = QRect(100, 2, 60, 20);  // left of it
    EXPECT_EQ(PlaceStrokeOrderControls(in).cycleBox, QRect(271, 15, 80, 20));
    // The Italian text at the right edge, 95 wide.
    in.italian = true;
    EXPECT_EQ(PlaceStrokeOrderControls(in).cycleBox, QRect(325, 15, 95, 20));
    in.cycleBox = QSize(110, 20);  // a face wider than the design's: the text stays whole
    EXPECT_EQ(PlaceStrokeOrderControls(in).cycleBox, QRect(310, 15, 110, 20));
}

TEST(StrokeOrderControls, ButtonsOfAMissingFile) {
    const QRect find = FindOnlineButtonRect(QRect(9, 94, 402, 366), 26);
    EXPECT_EQ(find, QRect(129, 124, 240, 26));
    EXPECT_EQ(ArchiveAgainButtonRect(find, 26), QRect(129, 170, 240, 26));
}

}  // namespace
