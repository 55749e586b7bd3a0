// The pad's settings string (key QZ): damaged and short strings, older
// strings read as far as they go, and the page's controls carrying the
// values both ways.

#include "settings/QuilloSettings.h"
#include "settings/widgets/QuilloSettingsPage.h"

#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QuilloSettings defaultsFor(int radicalButtonSize) {
    QuilloSettings q;
    q.SetDefaults(radicalButtonSize);
    return q;
}

TEST(QuilloSettingsString, DamagedOrShortStringsGiveTheDefaults) {
    struct Case {
        const char* text;
        int buttonSize;
    };
    const Case cases[] = {
        {"", 16},
        {"0", 24},
        {"0000000000000000000", 16},          // 19 digits
        {"000000100001332488012a1000", 16},   // a letter anywhere
        {"00000010000133248801 11000", 48},  // a blank
    };
    for (const Case& c : cases) {
        bool rebuilt = false;
        const QuilloSettings q = QuilloSettings::FromString(QString::fromLatin1(c.text), c.buttonSize, {}, &rebuilt);
        EXPECT_TRUE(rebuilt) << c.text;
        EXPECT_EQ(q, defaultsFor(c.buttonSize)) << c.text;
        EXPECT_EQ(q.ToString().size(), QuilloSettings::Length);
    }
    // Defaults with the grid on at 8 x 8 and 48-pixel cells.
    QuilloSettings q = defaultsFor(48);
    q.Grid = true;
    q.Cells = 2;
    EXPECT_EQ(q.ToString(), QStringLiteral("00000010000133248801211000"));
}

TEST(QuilloSettingsString, OlderStringsAreReadAsFarAsTheyGo) {
    QuilloSettings start;
    start.Grid = false;
    start.Cells = 3;
    start.LineWidth = 4;
    // 20 digits: grid, cells and width keep what they were; macros on; cell
    // size by the radical buttons; canvas below and kana words off.
    const QuilloSettings q20 = QuilloSettings::FromString(QStringLiteral("11031210014567801231"), 16, start);
    EXPECT_TRUE(q20.ShowEntries);
    EXPECT_TRUE(q20.PartialSearch);
    EXPECT_EQ(q20.Blinking, 3);
    EXPECT_EQ(q20.Splitting, 1);
    EXPECT_EQ(q20.Partial, 0);  // "2" is beyond the two items
    EXPECT_TRUE(q20.Kana);
    EXPECT_TRUE(q20.Colour);
    EXPECT_FALSE(q20.MoveHere);  // "3" is not "1"
    EXPECT_EQ(q20.Clicks, (std::array<int, 8>{4, 5, 6, 7, 8, 0, 1, 2}));
    EXPECT_FALSE(q20.Grid);
    EXPECT_EQ(q20.Cells, 3);
    EXPECT_EQ(q20.LineWidth, 4);
    EXPECT_TRUE(q20.Macros);
    EXPECT_EQ(q20.RadCellSize, 1);
    EXPECT_EQ(QuilloSettings::FromString(QStringLiteral("11031210014567801231"), 24, start).RadCellSize, 0);
    EXPECT_FALSE(q20.CanvasBelow);
    EXPECT_FALSE(q20.KanaWords);

    // Every value written comes back.
    QuilloSettings all;
    all.ShowEntries = true;
    all.Blinking = 2;
    all.Splitting = 3;
    all.Partial = 1;
    all.Kana = false;
    all.Colour = true;
    all.Clicks = {8, 7, 6, 5, 4, 3, 2, 1};
    all.MoveHere = true;
    all.Grid = false;
    all.Cells = 1;
    all.LineWidth = 3;
    all.Macros = false;
    all.RadCellSize = 2;
    all.CanvasBelow = true;
    all.KanaWords = true;
    bool rebuilt = true;
    EXPECT_EQ(QuilloSettings::FromString(all.ToString(), 16, {}, &rebuilt), all);
    EXPECT_FALSE(rebuilt);
}

TEST(QuilloSettingsPage, ControlsCarryTheStringAndCancelGoesBackToIt) {
    QString stored = QStringLiteral("00000010000133248801211000");
    TQuilloSettingsForm page(&stored);
    page.RadicalButtonSize = [] { return 48; };
    page.MakeSettingsFromString();
    int changes = 0;
    QuilloSettings last;
    page.Changed = [&](const QuilloSettings& q) {
        ++changes;
        last = q;
    };
    EXPECT_TRUE(page.GridCheckBox->isChecked());
    EXPECT_TRUE(page.CellsBox->isEnabled());
    page.GridCheckBox->click();
    EXPECT_FALSE(page.CellsBox->isEnabled());  // the cell count goes with the grid
    page.MacrosCheckBox->click();
    page.ClickBoxes[0]->setCurrentIndex(5);
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(last.Macros);
    EXPECT_EQ(last.Clicks[0], 5);
    EXPECT_EQ(stored, QStringLiteral("00000010000133248801211000"));  // written at close only
    EXPECT_EQ(page.FormQuilloString(), QStringLiteral("00000010005133248800210000"));

    QTest::mouseClick(page.CancelButton, Qt::LeftButton);
    EXPECT_EQ(page.FormQuilloString(), stored);

    page.ColorCheckBox->click();
    page.GridCheckBox->click();  // off; Default keeps it
    QTest::mouseClick(page.DefaultButton, Qt::LeftButton);
    const QuilloSettings v = page.Values();
    EXPECT_FALSE(v.Colour);
    EXPECT_FALSE(v.Grid);
    EXPECT_EQ(v.RadCellSize, 0);  // 48-pixel radical buttons
}

TEST(QuilloSettingsPage, AnEmptyStringGivesTheDefaultsWithTheDesignedGrid) {
    QString stored;
    TQuilloSettingsForm page(&stored);
    EXPECT_TRUE(page.GridCheckBox->isChecked());
    EXPECT_EQ(page.CellsBox->currentIndex(), 2);  // 8 x 8
    EXPECT_TRUE(page.MacrosCheckBox->isChecked());
    EXPECT_TRUE(page.KanaCheckBox->isChecked());
    // The string is rebuilt from the defaults.
    EXPECT_EQ(stored.size(), QuilloSettings::Length);
    EXPECT_EQ(stored, page.FormQuilloString());
}

// Boxes without an Italian text of their own show the English one with
// the Italian interface; the others have theirs.
TEST(QuilloSettingsPage, CaptionsFollowTheInterfaceLanguage) {
    testsupport::ProgramGlobalsScope globals;
    QString stored;
    TQuilloSettingsForm page(&stored);
    struct Case {
        int language;
        const char* kanaWords;
        const char* canvasBelow;
        const char* macros;
    };
    const Case cases[] = {
        {LangEnglish, "Recognize and show kana sequences", "Buttons above, canvas below", "Recognize macros"},
        {LangRussian, "Распознавать последовательности каны", "Кнопки сверху, холст снизу", "Распознавать макросы"},
        {LangItalian, "Recognize and show kana sequences", "Buttons above, canvas below", "Riconosci i tracce grafiche"},
    };
    for (const Case& c : cases) {
        InterfaceLanguage = c.language;
        page.SwitchLanguage();
        EXPECT_EQ(page.KanaWordCheckBox->text(), QString::fromUtf8(c.kanaWords)) << c.language;
        EXPECT_EQ(page.CanvasBelowCheckBox->text(), QString::fromUtf8(c.canvasBelow)) << c.language;
        EXPECT_EQ(page.MacrosCheckBox->text(), QString::fromUtf8(c.macros)) << c.language;
    }
}


// In the options' scroll box the page never runs past the right edge: when
// the two columns do not fit the width there is, the second goes under the
// first; given the room, they stand side by side again.
TEST(QuilloSettingsPage, TheColumnsFitTheWidthThereIs) {
    testsupport::ProgramGlobalsScope globals;
    for (const int language : {LangEnglish, LangRussian}) {
        SCOPED_TRACE(language);
        InterfaceLanguage = language;
        QScrollArea box;
        box.setWidgetResizable(true);
        QString stored;
        auto* page = new TQuilloSettingsForm(&stored);
        box.setWidget(page);
        page->SwitchLanguage();
        const int twoColumns = page->SideBySideWidth();
        struct Case {
            int width;
            bool sideBySide;
        };
        const Case cases[] = {{twoColumns + 200, true}, {twoColumns * 2 / 3, false}, {twoColumns + 200, true}};
        box.show();
        for (const Case& c : cases) {
            box.resize(c.width, 500);
            QApplication::processEvents();
            EXPECT_EQ(page->SideBySide(), c.sideBySide) << c.width;
            EXPECT_LE(page->width(), box.viewport()->width()) << c.width;
            EXPECT_FALSE(box.horizontalScrollBar()->isVisible()) << c.width;
        }
    }
}

}  // namespace
