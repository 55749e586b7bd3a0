// The start's random group comes from the group file the settings name,
// read while the window is made, and from the file they name when the
// group is drawn.
#include "common/FullDatabaseWindow.h"
#include "drills/GroupFile.h"
#include "drills/widgets/DGForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "search/widgets/LookUpRes.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

class StartGroup : public testsupport::FullDatabaseWindowTest {
protected:
    StartGroup() { startInSetUp = false; }
    void TearDown() override {
        closeWindow();
        FullDatabaseWindowTest::TearDown();
    }
    // A file of one kanji group: the one the start draws.
    QString writeGroupFile(const QString& name, int kanji) {
        drills::TDG group;
        group.Name = name;
        group.Items = {drills::DGItem::OfKanji(kanji)};
        const QString file = QDir(folder).filePath(name + QStringLiteral(".kdg"));
        QString error;
        EXPECT_TRUE(drills::SaveGroupsInFile(file, {group}, false, &error)) << error.toStdString();
        return file;
    }
};

TEST_F(StartGroup, TheGroupShownComesFromTheFileTheSettingsNameWhenItIsDrawn) {
    const QString alpha = writeGroupFile(QStringLiteral("alpha"), 1);
    const QString beta = writeGroupFile(QStringLiteral("beta"), 2);
    const struct {
        const char* name;
        std::function<void(TLookUp&)> afterCreate;  // between the window's making and its first showing
        QString expected;
    } cases[] = {
        {"the saved file", [](TLookUp&) {}, QStringLiteral("alpha")},
        {"another file named before the group is drawn",
         [beta](TLookUp& f) { f.Settings.GroupFileName = beta; }, QStringLiteral("beta")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A run that saves the file as the last session's.
        start();
        if (HasFatalFailure()) return;
        form->Settings.GroupFileName = alpha;
        form->SaveAllSettings();
        closeWindow();

        createWindow();
        if (HasFatalFailure()) return;
        ASSERT_EQ(form->Settings.GroupFileName, alpha);
        c.afterCreate(*form);
        showWindow();
        EXPECT_EQ(form->LUR->GroupName.toStdString(), c.expected.toStdString());
        EXPECT_EQ(form->RandomlyChosen, 0);
        EXPECT_EQ(form->GroupsPanel.built(), nullptr) << "a sound file is read without the group editor";
        closeWindow();
    }
}

}  // namespace
