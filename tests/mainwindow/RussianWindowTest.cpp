// The Russian edition's main window as a Russian user meets it: started on
// the full default database, in its own fresh data folder, with the settings
// an earlier run wrote where a test needs them.
#include "common/FullDatabase.h"
#include "common/ProgramGlobals.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/LanguageSwitch.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/os/Folders.h"
#include "settings/DisplayEnvironment.h"
#include "settings/SettingsFile.h"
#include "toolkit/ControlGeometry.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

class RussianWindow : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    void SetUp() override {
        const QString path = testsupport::FullDefaultDatabase(QStringLiteral("velmora"));
        if (path.isEmpty()) GTEST_SKIP() << "the dictionary data to make the full database is missing";
        ResetProgramState();
        folder = QDir(UserAppDataFolder()).filePath(QStringLiteral("Velmora"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(path, QDir(folder).filePath(QStringLiteral("velmora.db"))));
    }
    void TearDown() override {
        stop();
        if (!folder.isEmpty()) QDir(folder).removeRecursively();
        ResetProgramState();
    }
    void start() {
        ResetProgramState();
        RussianEdition = true;
        TheDataModule = new TTheDataModule();
        form = std::make_unique<TLookUp>();
        form->ScreenQuestion = [] { return true; };
        form->TabletQuestion = [] { return 2; };
        form->DeviceLooksLikeTablet = [] { return false; };
        form->FormCreate();
        ASSERT_FALSE(form->StartAborted);
        form->JustBeforeFormShow();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QApplication::processEvents();
        ASSERT_EQ(InterfaceLanguage, LangRussian);
    }
    // Closes as the user would, writing the settings file.
    void stop() {
        if (form) {
            form->CloseConfirmed = true;
            form->close();
            form.reset();
        }
        delete TheDataModule;
        TheDataModule = nullptr;
    }
    // Gives a key of the settings file another value, as if an earlier run had saved it.
    void setSetting(const QString& key, const QString& value) {
        QFile f(SettingsFilePath(folder, true));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = SplitSettingsLines(f.readAll());
        f.close();
        bool found = false;
        for (QString& line : lines)
            if (line.startsWith(key + QLatin1Char(' '))) {
                const int bar = line.indexOf(QLatin1Char('|'), 4);
                ASSERT_GE(bar, 0) << line.toStdString();
                line = line.left(bar + 2) + value;
                found = true;
                break;
            }
        ASSERT_TRUE(found) << key.toStdString();
        lines[0] = QString::number(SettingsControlSum(lines));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("\xEF\xBB\xBF");
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    }

    QString folder;
    std::unique_ptr<TLookUp> form;
};

bool saysRandom(const QLabel* l) { return l->text().endsWith(QStringLiteral("  (выбрана случайно)")); }

bool fits(const QLabel* l) { return l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(); }

// The start kanji's heading says it was chosen at random whenever the label,
// at the width the window gives it, has room for it; the kanji after it
// ends that for good.
TEST_F(RussianWindow, StartKanjiHeadingSaysRandomWhereThereIsRoom) {
    start();
    QLabel* heading = form->EntryHeadingLabel;
    const int k = form->RandomStartKanji;
    ASSERT_GT(k, 0);
    ASSERT_EQ(form->Entry->CurrentKanji, k);
    ASSERT_TRUE(panelrules::SaysRandomlyChosen(false, RadicalButtonSize, BasicCellCount));
    const QString plain = QStringLiteral(" Статья ") + QString::number(k);
    const auto roomFor = [&] {
        return heading->fontMetrics().horizontalAdvance(plain + QStringLiteral("  (выбрана случайно)")) <=
               heading->contentsRect().width();
    };
    // The small offscreen screen leaves too little room at start.
    ASSERT_FALSE(roomFor());
    EXPECT_EQ(heading->text(), plain);

    struct Step {
        int windowWidth;
        bool says;
    } steps[] = {{1600, true}, {form->minimumWidth(), false}, {1900, true}};
    for (const Step& s : steps) {
        form->resize(s.windowWidth, form->height());
        QApplication::processEvents();
        EXPECT_EQ(roomFor(), s.says) << s.windowWidth;
        EXPECT_EQ(saysRandom(heading), s.says) << s.windowWidth << " " << heading->text().toStdString();
        EXPECT_TRUE(heading->text().startsWith(plain)) << heading->text().toStdString();
        EXPECT_TRUE(fits(heading)) << s.windowWidth;
    }

    // The concise format has no such heading; the full one brings it back.
    form->ConciseButton->click();
    EXPECT_FALSE(saysRandom(heading)) << heading->text().toStdString();
    form->ConciseButton->click();
    EXPECT_TRUE(saysRandom(heading)) << heading->text().toStdString();

    // A language switch writes the heading again and keeps it.
    InterfaceLanguage = LangEnglish;
    AllLanguageSwitches(*form);
    EXPECT_TRUE(heading->text().endsWith(QStringLiteral("  (randomly chosen)"))) << heading->text().toStdString();
    InterfaceLanguage = LangRussian;
    AllLanguageSwitches(*form);
    EXPECT_TRUE(saysRandom(heading)) << heading->text().toStdString();

    // Another kanji, and the start kanji again: no longer a random choice.
    const int other = k == 1 ? 2 : 1;
    form->InsertEntry(other);
    EXPECT_FALSE(saysRandom(heading));
    form->InsertEntry(k);
    EXPECT_EQ(form->Entry->CurrentKanji, k);
    EXPECT_EQ(heading->text(), plain);
    form->resize(1800, form->height());
    QApplication::processEvents();
    EXPECT_EQ(heading->text(), plain);
}

}  // namespace
