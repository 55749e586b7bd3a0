// The pad settings the start reads (key QZ) on the full database: a missing,
// damaged or too short string takes the defaults of the table's button size
// this run has, though the window takes that size only later in the start;
// a string that reads keeps what it says.
#include "common/FullDatabaseWindow.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/PadSetup.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "pad/widgets/QZ.h"
#include "recogniser/RecogniserState.h"
#include "settings/OptionsPages.h"
#include "settings/QuilloSettings.h"
#include "settings/SettingsFile.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/QuilloSettingsPage.h"
#include "toolkit/ControlGeometry.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PadSettingsAtStart : public testsupport::FullDatabaseWindowTest {
protected:
    PadSettingsAtStart() { startInSetUp = false; }
    // A new run starts with the table's start-up size, whatever the last
    // run of this test process set.
    void beforeStart() override { RadicalButtonSize = 16; }

    // The settings file the last run wrote, with key QZ holding `value`.
    void setSavedPadString(const QString& value) {
        QFile f(SettingsFilePath(folder, velmora()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no settings file was written";
        QStringList lines = SplitSettingsLines(f.readAll());
        f.close();
        bool found = false;
        for (QString& line : lines)
            if (line.startsWith(QStringLiteral("QZ "))) {
                const int bar = line.indexOf(QLatin1Char('|'), 4);
                ASSERT_GE(bar, 0) << line.toStdString();
                line = line.left(bar + 2) + value;
                found = true;
            }
        ASSERT_TRUE(found);
        lines[0] = QString::number(SettingsControlSum(lines));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("\xEF\xBB\xBF");
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    }
    // The next start, keeping the saved settings (the offscreen screen is
    // not the desktop they were saved on).
    void nextStart() {
        nextRun();
        RussianEdition = velmora();
        beforeStart();
        form = std::make_unique<TLookUp>();
        form->ScreenQuestion = [] { return false; };  // keep my settings
        form->TabletQuestion = [] { return 2; };
        form->DeviceLooksLikeTablet = [] { return false; };
        form->FormCreate();
        ASSERT_FALSE(form->StartAborted);
        ASSERT_TRUE(form->SettingsFileFound);
        ASSERT_FALSE(form->ScreenDefaultsRestored);
        showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
};

TEST_F(PadSettingsAtStart, ADamagedStringTakesTheDefaultsOfTheTablesButtonSize) {
    // A run on a wide desktop leaves table buttons of 24 in the settings.
    startOnDesktop(1600, 1000);
    if (HasFatalFailure()) return;
    RadicalButtonSize = DefaultRadicalButtonSize;
    ASSERT_EQ(RadicalButtonSize, 24);
    closeWindow();

    // The defaults with the two instant boxes off, the grid on at 8 x 8 and
    // radical cells of 48 (the table's buttons are not the smallest).
    const QString defaults = QStringLiteral("00000010000133248801211000");
    const struct {
        const char* name;
        QString saved, read;  // the string saved and the one the start leaves
        int cells;            // the radical-cell item the pad and the page show
    } cases[] = {
        {"no string", QString(), defaults, 0},
        {"a letter in it", QStringLiteral("0000001000013324880121110x"), defaults, 0},
        {"too short", QStringLiteral("0000001000013324880"), defaults, 0},
        {"24x24 saved", QStringLiteral("00000010000133248801211100"), QStringLiteral("00000010000133248801211100"), 1},
        {"hidden cells saved", QStringLiteral("00000010000133248801211200"), QStringLiteral("00000010000133248801211200"), 2},
        // An older string without the cell size is read as it is; the
        // cells follow the table's buttons.
        {"an older string of 20", QStringLiteral("00000010000133248801"), QStringLiteral("00000010000133248801"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setSavedPadString(c.saved);
        if (HasFatalFailure()) return;
        nextStart();
        if (HasFatalFailure()) return;
        ASSERT_EQ(form->Settings.RadicalButtonSize, 24);
        EXPECT_EQ(form->Settings.QuilloSettingsString.toStdString(), c.read.toStdString());
        EXPECT_EQ(recogniser::QuilloSettingsString, c.read.toStdString());
        // The pad shown by its button, and the settings page.
        form->RightToolBarButtons[2]->click();
        pad::TQZ* qz = BuiltPad(*form);
        ASSERT_NE(qz, nullptr);
        ASSERT_TRUE(qz->isVisible());
        EXPECT_EQ(qz->Session.Settings().RadCellSize, c.cells);
        EXPECT_EQ(qz->RadCells[0]->isVisible(), c.cells != 2);
        if (c.cells == 0) { EXPECT_EQ(qz->RadCells[0]->width(), 56); }
        if (c.cells == 1) { EXPECT_EQ(qz->RadCells[0]->width(), 32); }
        ShowOptionsPage(*form);
        TOptsFrame* options = OptionsPageOf(*form);
        ASSERT_NE(options, nullptr);
        options->OpenSubPage(OptionsSubPage::QuilloSettings);
        auto* page = qobject_cast<TQuilloSettingsForm*>(options->SubPage(OptionsSubPage::QuilloSettings));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->RadCellSizeComboBox->currentIndex(), c.cells);
        closeWindow();
    }
}

}  // namespace
