// The group editor frame, offscreen: loading, the three formats, marking and
// saving through its buttons, a damaged file, the unsaved-changes question.

#include "drills/widgets/DGForm.h"
#include "data/ProgramState.h"
#include "toolkit/widgets/MessageForm.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace drills;

namespace {

std::vector<TDG> groups() {
    std::vector<TDG> g(2);
    g[0].Name = QStringLiteral("one");
    g[0].Description = QStringLiteral("first\\nsecond");
    g[1].Name = QStringLiteral("two");
    for (int k = 1; k <= 12; ++k) {
        DGItem it;
        it.Kanji = k;
        g[k % 2].Items.push_back(it);
    }
    return g;
}

}  // namespace

TEST(DGForm, LoadsMarksAndSavesThroughItsButtons) {
    ResetProgramState();
    QTemporaryDir dir;
    const QString folder = dir.path();
    ASSERT_TRUE(SaveGroupsInFile(folder + QStringLiteral("/samples.kdg"), groups(), false));
    TDGForm f;
    f.resize(700, 600);
    f.GroupsFolder = [folder] { return folder; };
    f.CheckAvailableFiles();
    EXPECT_EQ(f.CurrentFileName, folder + QStringLiteral("/samples.kdg"));
    f.LoadCurrentFile();
    ASSERT_EQ(f.GroupsBox->count(), 2);
    EXPECT_EQ(f.GroupsBox->item(1)->text(), QStringLiteral("two [6]"));
    EXPECT_EQ(f.GroupMemo->toPlainText(), QStringLiteral("first\nsecond"));
    EXPECT_TRUE(f.SwitchFileButton->text().contains(QStringLiteral("kotoba")));
    EXPECT_FALSE(f.SaveButton->isEnabled());

    for (TDGForm::Format fm : {TDGForm::Unfolded, TDGForm::Split, TDGForm::Folded}) {
        f.SetFormat(fm);
        EXPECT_EQ(f.Scroll2->isHidden(), fm != TDGForm::Split);
    }
    f.GroupsBox->setCurrentRow(1);
    EXPECT_EQ(f.G, 1);
    EXPECT_EQ(f.Tiles1->tileRect(10), QRect(0, 52, 52, 52));  // ten tiles a row
    f.markItem(1, 2, 1);
    EXPECT_TRUE(f.SaveButton->isEnabled());
    f.SaveButton->click();
    EXPECT_FALSE(f.SaveButton->isEnabled());
    std::vector<TDG> back;
    ReadGroupsFile(f.CurrentFileName, {}, back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(back[1].Items[2].Difficult);

    // Unsaved changes: Cancel keeps everything and asks to stay open; Yes writes.
    f.deleteItem(1, 0);
    SetNextMessageAnswer(MessageAnswer::Cancel);
    f.AskAboutChanges();
    EXPECT_TRUE(f.DontClose);
    EXPECT_EQ(f.Groups.DG[1].N(), 5);
    SetNextMessageAnswer(MessageAnswer::OK);
    f.AskAboutChanges();
    EXPECT_FALSE(f.DontClose);
    back.clear();
    ReadGroupsFile(f.CurrentFileName, {}, back);
    EXPECT_EQ(back[1].N(), 5);
}

TEST(DGForm, ADamagedFileIsReportedAndKeptAsideOnSave) {
    ResetProgramState();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mine.kdg"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ZORVANE FLASHCARD GROUPS\r\n\r\n.good\r\n\r\n1,2.\r\n.bad\r\n\r\n3,99999,4.\r\n.after\r\n\r\n5.\r\nEND\r\n");
    }
    TDGForm f;
    f.resize(700, 600);
    f.CurrentFileName = path;
    SetNextMessageAnswer(MessageAnswer::OK);
    f.LoadCurrentFile();
    EXPECT_EQ(f.LastRead.problem, GroupFileProblem::Damaged);
    ASSERT_EQ(f.Groups.DGN(), 3);
    EXPECT_EQ(f.Groups.DG[2].Name, QStringLiteral("after"));
    f.markItem(1, 0, 2);
    f.SaveButton->click();
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".damaged")));
    std::vector<TDG> back;
    ReadGroupsFile(path, {}, back);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].N(), 2);
}
