// The main window on the full default database made by the program's own
// database maker from the Debian dictionary files.
#include "core/DataModule.h"
#include "core/widgets/LookUp.h"
#include "entry/widgets/Entry.h"
#include "radicals/CodeBook.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableGeometry.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "platform/os/Folders.h"
#include "toolkit/ProgramState.h"
#include "toolkit/widgets/MessageForm.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(FullDatabaseStart, ShowsAKanjiEntryFindsKanjiByRadicalsAndClosesCleanly) {
    if (!QFile::exists(QStringLiteral("/usr/share/edict/kanjidic2.xml.gz")))
        GTEST_SKIP() << "the kanjidic-xml package is not installed";
    ResetProgramState();
    const QString folder = QDir(UserAppDataFolder()).filePath(QStringLiteral("Zorvane"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QProcess makedb;
    makedb.start(QStringLiteral(KD_MAKEDB_BIN),
                 {QStringLiteral("--edition"), QStringLiteral("zorvane"), QStringLiteral("--out"),
                  QDir(folder).filePath(QStringLiteral("zorvane.db"))});
    ASSERT_TRUE(makedb.waitForFinished(120000));
    ASSERT_EQ(makedb.exitCode(), 0) << makedb.readAllStandardError().toStdString();

    TheDataModule = new TTheDataModule();
    {
        TLookUp form;
        form.FormCreate();
        ASSERT_FALSE(form.StartAborted);
        EXPECT_TRUE(DatabaseSound);
        form.JustBeforeFormShow();
        form.show();
        // The start kanji is drawn among the utility groups below 15; the
        // default data hold only not-yet-edited kanji, so none is shown.
        EXPECT_EQ(form.RandomStartKanji, 0);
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
            const QPoint cell = radtable::ButtonByCode(cellCode(shape));
            ASSERT_GT(cell.x(), 0) << shape;
            const QPoint at = form.RM->Pointer.geometry.cellRect(cell.x(), cell.y()).center();
            QTest::mousePress(form.RM->Canvas, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(form.RM->Canvas, Qt::LeftButton, Qt::NoModifier, at);
        }
        EXPECT_EQ(SelectedCodes[1], cellCode("亻"));
        EXPECT_EQ(SelectedCodes[2], cellCode("木"));
        QTest::mouseClick(form.PartialButton, Qt::LeftButton);
        db::Cursor yasumu(TheDataModule->FDConnection, QStringLiteral("Select Nomer from Kanji where Uncd=?"), {0x4F11});
        const int kyuu = yasumu.field(0).asInteger();
        ASSERT_GT(kyuu, 0);
        const auto& shown = form.LUR->KanjiTags;
        EXPECT_NE(std::find(shown.begin(), shown.end(), kyuu), shown.end()) << form.LastFoundKanji.size();
        EXPECT_TRUE(form.LUR->isVisible());

        // F ignores a typed reading and says so first; Cancel searches nothing.
        form.Reading->setText(QStringLiteral("kyuu"));
        SetNextMessageAnswer(MessageAnswer::Cancel);
        QTest::mouseClick(form.FullButton, Qt::LeftButton);
        EXPECT_EQ(LastMessageForm()->Label1->text(), QStringLiteral("In F search mode, specified reading is ignored."));
        EXPECT_TRUE(form.LastFoundKanji.empty());
        SetNextMessageAnswer(MessageAnswer::OK);
        QTest::mouseClick(form.FullButton, Qt::LeftButton);
        EXPECT_EQ(form.LastFoundKanji, std::vector<int>{kyuu});  // made of exactly 亻 and 木
        form.Reading->clear();

        form.CloseConfirmed = true;
        EXPECT_TRUE(form.close());
    }
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("ZorvaneSettings.txt"))));
    delete TheDataModule;
    TheDataModule = nullptr;
    QDir(folder).removeRecursively();
    ResetProgramState();
}

}  // namespace
