// The flashcard kanji face is checked when the main window starts, before
// the drill is ever shown: a face named in the settings file that is no
// longer installed gives way to the default flashcard face.
#include "common/FullDatabaseWindow.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "drills/widgets/DrillForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/os/Folders.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kGoneFace = QStringLiteral("Kd Removed Flashcard Face");

class DrillFontAtStart : public testsupport::FullDatabaseWindowTest {
protected:
    DrillFontAtStart() { startInSetUp = false; }
    void TearDown() override {
        stop();
        FullDatabaseWindowTest::TearDown();
    }
    // The window's start only: the drill and the window are never shown.
    void start() {
        createWindow();
        if (HasFatalFailure()) return;
        drill = form->drillForm();
        ASSERT_NE(drill, nullptr);
    }
    void stop() {
        closeWindow();
        drill = nullptr;
    }
    TDrillForm* drill = nullptr;
};

TEST_F(DrillFontAtStart, AFaceNoLongerInstalledGivesWayToTheDefault) {
    // A first run writes the settings file with a face that is not installed.
    start();
    form->JustBeforeFormShow();
    FlashcardKanjiFont.Font.Family = kGoneFace;
    stop();
    QFile file(SettingsFilePath(folder, false));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(QString::fromUtf8(file.readAll()).contains(kGoneFace)) << "the settings file should name the face";
    file.close();

    // The next start reads it and checks it at once; the drill is not shown.
    start();
    EXPECT_TRUE(drill->FirstShowing);
    const QString fallback = DefaultFonts.Records[ddDefaultKanjiFont60].Font.Family;
    ASSERT_FALSE(fallback.isEmpty());
    EXPECT_EQ(FlashcardKanjiFont.Font.Family.toStdString(), fallback.toStdString());
    EXPECT_EQ(drill->KanjiFontIsAbsent, !FontFoundInSystem(fallback, false));
}

TEST_F(DrillFontAtStart, WithTheDefaultFaceMissingTooTheCardDrawsPictures) {
    start();
    const QString fallback = DefaultFonts.Records[ddDefaultKanjiFont60].Font.Family;
    ASSERT_TRUE(FontFoundInSystem(fallback, false)) << "the default face should be installed here";
    drill->CheckTheFont();
    EXPECT_FALSE(drill->KanjiFontIsAbsent);
    // Neither face installed.
    FlashcardKanjiFont.Font.Family = kGoneFace;
    DefaultFonts.Records[ddDefaultKanjiFont60].Font.Family = kGoneFace + QStringLiteral(" Too");
    drill->CheckTheFont();
    EXPECT_TRUE(drill->KanjiFontIsAbsent);
    DefaultFonts.Records[ddDefaultKanjiFont60].Font.Family = fallback;
}

}  // namespace
