// The main window on the full default database made by the program's own
// database maker from the Debian dictionary files.
#include "common/ProgramGlobals.h"
#include "common/TestSupport.h"
#include "data/CloseFiles.h"
#include "data/DataModule.h"
#include "editor/DefaultDecompositions.h"
#include "data/KanjiArrays.h"
#include "platform/db/Database.h"
#include "mainwindow/widgets/LookUp.h"
#include "entry/widgets/Entry.h"
#include "data/CodeBook.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableGeometry.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "platform/os/Folders.h"
#include "data/ProgramState.h"
#include "toolkit/widgets/MessageForm.h"

#include "common/FullDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An empty path means there is no full database to work on, so each test checks for it and skips
// before it opens or copies anything.
QString fullDatabase() { return testsupport::FullDefaultDatabase(QStringLiteral("zorvane")); }

TEST(FullDatabaseEntries, EveryKanjiRendersItsEntry) {
    const QString path = fullDatabase();
    if (path.isEmpty()) GTEST_SKIP() << "the kanjidic-xml package is not installed";
    db::Connection conn({QStringLiteral("Database=") + path});
    conn.connect();
    TEntry entry;
    entry.resize(520, 700);
    entry.setConnection(&conn);
    db::Cursor all(conn, QStringLiteral("Select Nomer from Kanji order by Nomer"));
    // Without this count an empty or shortened table would pass, since the loop below only counts
    // failures over the rows it gets.
    ASSERT_EQ(all.recordCount(), 13108);
    int failures = 0;
    for (all.first(); !all.eof(); all.next()) {
        const int k = all.field(0).asInteger();
        // One widget takes all the kanji in turn, so the number is checked as well as the text: an
        // entry still standing at the previous kanji counts as a failure.
        entry.InsertEntry(k);
        if (entry.CurrentKanji != k || entry.PlainTextLines.isEmpty()) {
            // Only the first four bad kanji are named, which keeps the log short when many fail;
            // the total is still compared with 0 after the loop.
            if (++failures < 5) ADD_FAILURE() << "kanji " << k;
        }
    }
    EXPECT_EQ(failures, 0);
}

class FullDatabaseStart : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
};

TEST_F(FullDatabaseStart, ShowsAKanjiEntryFindsKanjiByRadicalsAndClosesCleanly) {
    const QString path = fullDatabase();
    if (path.isEmpty()) GTEST_SKIP() << "the kanjidic-xml package is not installed";
    ResetProgramState();
    const QString folder = QDir(UserAppDataFolder()).filePath(QStringLiteral("Zorvane"));
    // The folder is emptied first because QFile::copy refuses to overwrite an existing file, and
    // because settings or names left there would make this more than a first start.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::copy(path, QDir(folder).filePath(QStringLiteral("zorvane.db"))));

    // The data module is made before the window and deleted after the inner block, so that the
    // window and the cursor on the module's connection are gone by then.
    TheDataModule = new TTheDataModule();
    {
        TLookUp form;
        form.FormCreate();
        ASSERT_FALSE(form.StartAborted);
        EXPECT_TRUE(DatabaseSound);
        form.JustBeforeFormShow();
        form.show();
        // The start kanji is drawn among the utility groups below 15 and
        // its entry is the first one shown.
        ASSERT_GT(form.RandomStartKanji, 0);
        EXPECT_EQ(form.Entry->CurrentKanji, form.RandomStartKanji);
        {
            // A second connection, to the source database and not to the copy the program runs on,
            // gives the expected values independently of the window.
            db::Connection check({QStringLiteral("Database=") + path});
            check.connect();
            db::Cursor u(check, QStringLiteral("Select Utility from Kanji where Nomer=?"), {qint64(form.RandomStartKanji)});
            EXPECT_LT(u.fieldByName(QStringLiteral("Utility")).asInteger(), 15);
            // The kanji array offers the rows of the table's own selection, in its order.
            std::vector<int> selected;
            // The query has no order by on purpose: comparing vectors also compares order, so a
            // sorted list could differ from the one the program offers.
            for (db::Cursor all(check, QStringLiteral("Select Nomer from Kanji where Utility<15")); !all.eof(); all.next())
                selected.push_back(all.fieldByName(QStringLiteral("Nomer")).asInteger());
            ASSERT_FALSE(selected.empty());
            EXPECT_EQ(TLookUp::FrequentKanjiInArray(), std::optional<std::vector<int>>(selected));
        }
        EXPECT_TRUE(StartUpDone);
        form.InsertEntry(409);
        EXPECT_EQ(form.Entry->CurrentKanji, 409);
        EXPECT_TRUE(form.Entry->PlainTextLines.join(QLatin1Char('\n')).contains(QStringLiteral("漢")))
            << form.Entry->PlainTextLines.join(QLatin1Char('\n')).toStdString();

        // Click the cells of 亻 and 木 in the radical table and press P: 休 is among the results.
        auto cellCode = [](const char* shape) {
            for (const CodeBookEntry* e : ShippedCodeBook().byShape(QString::fromUtf8(shape)))
                if (e->column > 0) return e->code;
            return 0;
        };
        for (const char* shape : {"亻", "木"}) {
            // This point holds a column and a row, not pixels; cellRect turns it into the canvas
            // rectangle whose centre is clicked.
            const QPoint cell = radtable::ButtonByCode(cellCode(shape));
            ASSERT_GT(cell.x(), 0) << shape;
            const QPoint at = form.RM->Pointer.geometry.cellRect(cell.x(), cell.y()).center();
            QTest::mousePress(form.RM->Canvas, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(form.RM->Canvas, Qt::LeftButton, Qt::NoModifier, at);
        }
        // The codes stand in the order of the clicks, counted from index 1.
        EXPECT_EQ(SelectedCodes[1], cellCode("亻"));
        EXPECT_EQ(SelectedCodes[2], cellCode("木"));
        QTest::mouseClick(form.PartialButton, Qt::LeftButton);
        // 0x4F11 is the code point of 休. Its number is looked up rather than written out, and must
        // be above 0 before it is searched for among the results.
        db::Cursor yasumu(TheDataModule->FDConnection, QStringLiteral("Select Nomer from Kanji where Uncd=?"), {0x4F11});
        const int kyuu = yasumu.field(0).asInteger();
        ASSERT_GT(kyuu, 0);
        const auto& shown = form.LUR->KanjiTags;
        EXPECT_NE(std::find(shown.begin(), shown.end(), kyuu), shown.end()) << form.LastFoundKanji.size();
        EXPECT_TRUE(form.LUR->isVisible());

        // F ignores a typed reading and says so first; Cancel searches nothing.
        form.Reading->setText(QStringLiteral("kyuu"));
        // The answer is set before the click because the message comes up while the click is being
        // handled.
        SetNextMessageAnswer(MessageAnswer::Cancel);
        QTest::mouseClick(form.FullButton, Qt::LeftButton);
        EXPECT_EQ(LastMessageForm()->Label1->text(), QStringLiteral("In F search mode, specified reading is ignored."));
        // With the list empty after Cancel, the single kanji expected below can only come from the
        // second click, answered with OK.
        EXPECT_TRUE(form.LastFoundKanji.empty());
        SetNextMessageAnswer(MessageAnswer::OK);
        QTest::mouseClick(form.FullButton, Qt::LeftButton);
        EXPECT_EQ(form.LastFoundKanji, std::vector<int>{kyuu});  // made of exactly 亻 and 木
        form.Reading->clear();

        form.CloseConfirmed = true;
        EXPECT_TRUE(form.close());
    }
    // Checked once the window is closed and destroyed, and before the folder is removed below.
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("ZorvaneSettings.txt"))));
    delete TheDataModule;
    TheDataModule = nullptr;
    QDir(folder).removeRecursively();
    ResetProgramState();
}


// The user's kanji names of an earlier run show again after a restart, and
// renaming such a kanji edits its record instead of adding a second one.
TEST_F(FullDatabaseStart, CustomNamesComeBackAfterARestartAndRenamingEditsTheirRecord) {
    const QString path = fullDatabase();
    if (path.isEmpty()) GTEST_SKIP() << "the kanjidic-xml package is not installed";
    ResetProgramState();
    const QString folder = QDir(UserAppDataFolder()).filePath(QStringLiteral("Zorvane"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::copy(path, QDir(folder).filePath(QStringLiteral("zorvane.db"))));
    const QString names = QDir(folder).filePath(QStringLiteral("NewNames.txt"));
    NewKanNames = {{409, QStringLiteral("My han")}};  // as the earlier run wrote it at close
    ASSERT_TRUE(WriteNewNames(names, LangEnglish));
    // Emptied so that the name can reach the window only through the file just written.
    NewKanNames.clear();

    TheDataModule = new TTheDataModule();
    {
        TLookUp form;
        form.FormCreate();
        ASSERT_FALSE(form.StartAborted);
        form.JustBeforeFormShow();
        form.show();
        EXPECT_TRUE(KanjiArray[409].Nick.endsWith(QLatin1Char('@'))) << KanjiArray[409].Nick.toStdString();
        form.InsertEntry(409);
        EXPECT_TRUE(form.Entry->nickTexts().join(QLatin1Char(' ')).contains(QStringLiteral("My han")))
            << form.Entry->nickTexts().join(QLatin1Char('|')).toStdString();

        form.Entry->RenameKanji();
        // The edits start from the nick the name was read onto: the stored meaning.
        EXPECT_EQ(form.Entry->renamingEdit(0)->text(), QStringLiteral("Sino"));
        form.Entry->renamingEdit(0)->setText(QStringLiteral("Our han"));
        form.Entry->RenamingButtonClick();
        // The file already gave one record for 409, so a rename that added another would make the
        // size 2. The check also guards the index 0 used next.
        ASSERT_EQ(NewKanNames.size(), 1);
        EXPECT_EQ(NewKanNames[0].Eng, QStringLiteral("Our han"));
        form.CloseConfirmed = true;
        EXPECT_TRUE(form.close());
    }
    // The file is read after the window has closed, so it must hold the new name by then.
    // Splitting at CR LF leaves no stray CR to upset the exact comparison.
    const QStringList lines = testsupport::readTextFile(names).split(QStringLiteral("\r\n"));
    // The space in the pattern keeps out longer numbers such as 4090. Exactly one line may remain,
    // so an old "409 My han" beside the new one fails.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^409 "))), QStringList{QStringLiteral("409 Our han")});
    delete TheDataModule;
    TheDataModule = nullptr;
    NewKanNames.clear();
    NamesCustomized = false;
    QDir(folder).removeRecursively();
    ResetProgramState();
}

}  // namespace
