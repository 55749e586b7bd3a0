// The main window on the full default database made by the program's own
// database maker from the Debian dictionary files.
#include "core/DataModule.h"
#include "core/widgets/LookUp.h"
#include "entry/widgets/Entry.h"
#include "platform/os/Folders.h"
#include "toolkit/ProgramState.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(FullDatabaseStart, ShowsAKanjiEntryAndClosesCleanly) {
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
