// At start the saved panel widths are checked against what the window's own
// controls need: the entry's button row in the middle panel, the word
// dictionary in the left one. Saved widths that once fitted but leave a panel
// narrower than its controls take the screen's defaults; widths that fit are
// kept as saved.
#include "common/FullDatabaseWindow.h"
#include "mainwindow/widgets/LookUp.h"
#include "settings/DisplayEnvironment.h"
#include "settings/SettingsFile.h"

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// What the first run measured on this screen.
struct Measured {
    int windowWidth;
    int middle;  // the middle panel's minimum: the entry's button row + 130
    int left;    // the left panel's minimum: the word dictionary's layout minimum + 2
};

class SavedPanelsCheck : public testsupport::FullDatabaseWindowTest {
protected:
    SavedPanelsCheck() { startInSetUp = false; }
    void TearDown() override {
        closeWindow();
        FullDatabaseWindowTest::TearDown();
    }
    // Gives keys of the settings file other values, as if an earlier run had saved them.
    void setSettings(const std::map<QString, int>& values) {
        QFile f(SettingsFilePath(folder, velmora()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = SplitSettingsLines(f.readAll());
        f.close();
        for (const auto& [key, value] : values) {
            bool found = false;
            for (QString& line : lines)
                if (line.startsWith(key + QLatin1Char(' '))) {
                    const int bar = line.indexOf(QLatin1Char('|'), 4);
                    ASSERT_GE(bar, 0) << line.toStdString();
                    line = line.left(bar + 2) + QString::number(value);
                    found = true;
                    break;
                }
            ASSERT_TRUE(found) << key.toStdString();
        }
        lines[0] = QString::number(SettingsControlSum(lines));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("\xEF\xBB\xBF");
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    }
};

TEST_F(SavedPanelsCheck, SavedWidthsNarrowerThanTheControlsTakeTheDefaults) {
    // The first run on this screen writes the settings file at close.
    start();
    if (HasFatalFailure()) return;
    const Measured m{std::min(WorkAreaWidth, 800), form->EntryButtonRow->width() + 130,
                     form->PhD->minimumSizeHint().width() + 2};
    ASSERT_GT(m.middle, 130);
    ASSERT_GT(m.left, 120);
    closeWindow();

    // Two panels, the left one and the middle one (layout 4): the left one
    // is as wide as the window less the middle one and 28.
    const struct {
        const char* name;
        std::function<int(const Measured&)> middleWidth;
        std::function<int(const Measured&)> windowWidth;
        bool defaults;
    } cases[] = {
        {"one panel, the middle as wide as its buttons", [](const Measured& x) { return x.middle; },
         [](const Measured& x) { return x.windowWidth; }, false},
        {"one panel, the middle narrower than its buttons", [](const Measured& x) { return x.middle - 40; },
         [](const Measured& x) { return x.windowWidth; }, true},
        {"two panels, the left narrower than the word dictionary",
         [](const Measured& x) { return x.middle; },
         [](const Measured& x) { return x.middle + 28 + (x.left + 120) / 2; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool twoPanels = std::string(c.name).rfind("two", 0) == 0;
        const int window = c.windowWidth(m);
        ASSERT_LE(window, WorkAreaWidth);
        setSettings({{QStringLiteral("TP"), twoPanels ? 2 : 1},
                     {QStringLiteral("LM"), twoPanels ? 4 : 6},
                     {QStringLiteral("WW"), window},
                     {QStringLiteral("MW"), c.middleWidth(m)}});
        if (HasFatalFailure()) return;
        createWindow();
        if (HasFatalFailure()) return;
        EXPECT_EQ(form->ScreenDefaultsRestored, c.defaults);
        if (!c.defaults) {
            EXPECT_EQ(form->Settings.MidPanelWidth, c.middleWidth(m));
            EXPECT_EQ(form->PanelsN, twoPanels ? 2 : 1);
        }
        closeWindow();
    }
}

}  // namespace
