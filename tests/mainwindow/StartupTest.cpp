#include "common/FixtureDb.h"
#include "common/FreshStart.h"
#include "common/MessagesSaid.h"
#include "common/TestSupport.h"
#include "data/DataFolder.h"
#include "data/DataModule.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "drills/widgets/DGForm.h"
#include "words/widgets/PhonDict.h"
#include "search/widgets/RadicalTableFrame.h"
#include "entry/EntryText.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/OptionsPages.h"
#include "settings/widgets/FontsColoursPage.h"
#include "settings/widgets/OptionsFrame.h"
#include "data/CloseFiles.h"
#include "toolkit/widgets/MessageForm.h"
#include "platform/os/Folders.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"
#include "platform/os/SingleInstance.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "settings/SettingsFile.h"
#include "toolkit/Syllables.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <QMouseEvent>

#include <algorithm>
#include <map>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>

#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Runs `act` on the splash screen once its folder question is up (modal).
void whenFolderQuestionShows(const std::function<void()>& act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (AboutForm && AboutForm->isVisible() && AboutForm->DirectoryRectangle && AboutForm->DirectoryRectangle->isVisible() &&
            QApplication::activeModalWidget() == AboutForm) {
            poll->stop();
            poll->deleteLater();
            act();
        }
    });
    poll->start(20);
}

// Each test runs in a fresh working folder and a fresh user data folder.
class StartupTest : public testsupport::FreshStartTest {
protected:
    QTemporaryDir other;
};

TEST_F(StartupTest, NoDatabaseReachesTheFolderQuestionAndExitAborts) {
    TLookUp form;
    QList<bool> asked;
    form.FolderQuestion = [&](bool damaged) {
        asked << damaged;
        return false;
    };
    form.FormCreate();
    EXPECT_EQ(asked, QList<bool>{false});
    EXPECT_TRUE(form.StartAborted);
    EXPECT_TRUE(form.CloseConfirmed);
    EXPECT_FALSE(TheDataModule->FDConnection.connected());
}

TEST_F(StartupTest, DatabaseInTheUserFolderOpensWithoutAQuestion) {
    makeUserDatabase();
    TLookUp form;
    form.FolderQuestion = [](bool) -> bool { ADD_FAILURE() << "no question expected"; return false; };
    form.FormCreate();
    EXPECT_FALSE(form.StartAborted);
    EXPECT_TRUE(DatabaseSound);
    EXPECT_EQ(DataDirectory, userEditionDir());
    EXPECT_EQ(LastEditDate, QStringLiteral("01/02/26"));
}

TEST_F(StartupTest, MarkerBesideTheProgramWins) {
    testsupport::writeTextFile(QStringLiteral("StoreDBHere.txt"), QString());
    testsupport::makeFixture(QDir(ExeDirectory).filePath(QStringLiteral("zorvane.db")));
    TLookUp form;
    form.FormCreate();
    EXPECT_EQ(DataDirectory, ExeDirectory);
    EXPECT_TRUE(DatabaseSound);
}

TEST_F(StartupTest, DamagedDatabaseAsksAgainAndTheNewFolderIsUsed) {
    QDir().mkpath(userEditionDir());
    testsupport::makeFixture(QDir(userEditionDir()).filePath(QStringLiteral("zorvane.db")),
                             {false, true, QStringLiteral("Kanji")});
    testsupport::makeFixture(QDir(other.path()).filePath(QStringLiteral("zorvane.db")));
    TLookUp form;
    QList<bool> asked;
    form.FolderQuestion = [&](bool damaged) {
        asked << damaged;
        DataDirectory = other.path();
        return true;
    };
    form.FormCreate();
    EXPECT_EQ(asked, QList<bool>{true});
    EXPECT_FALSE(form.StartAborted);
    EXPECT_TRUE(DatabaseSound);
    EXPECT_TRUE(TheDataModule->FDConnection.databasePath().startsWith(other.path()));
}

TEST_F(StartupTest, SplashQuestionPicksAFolderAndRemembersIt) {
    testsupport::makeFixture(QDir(other.path()).filePath(QStringLiteral("zorvane.db")));
    testsupport::writeTextFile(QDir(other.path()).filePath(QStringLiteral("Zorvane.db")), QString());
    QStringList picks{QDir(other.path()).filePath(QStringLiteral("zorvane.db")),
                      QDir(other.path()).filePath(QStringLiteral("Zorvane.db"))};
    TAboutForm::ChooseFile = [&](const QString&, const QString&) { return picks.takeFirst(); };
    QString foundText, wrongText;
    bool okEnabledAfterWrongPick = false;
    // Drive the modal question the way a user would.
    whenFolderQuestionShows([&] {
        QTest::mouseClick(AboutForm->BrowseButton, Qt::LeftButton);
        foundText = AboutForm->DirectoryFoundLabel->text();
        QTest::mouseClick(AboutForm->BrowseButton, Qt::LeftButton);  // letter case differs: not found
        wrongText = AboutForm->DirectoryFoundLabel->text();
        okEnabledAfterWrongPick = AboutForm->OKButton->isEnabled();
        QTest::mouseClick(AboutForm->OKButton, Qt::LeftButton);
    });
    TLookUp form;
    form.FormCreate();
    EXPECT_EQ(foundText, QStringLiteral("File found!"));
    EXPECT_EQ(wrongText, QStringLiteral("File not found!"));
    EXPECT_TRUE(okEnabledAfterWrongPick);
    EXPECT_FALSE(form.StartAborted);
    EXPECT_EQ(DataDirectory, other.path());
    EXPECT_TRUE(DatabaseSound);
    EXPECT_TRUE(testsupport::readTextFile(QStringLiteral("CustomFolderAddress.txt")).contains(other.path()));
    {
        // A text file of the program: its line ends in CR LF.
        QFile written(QStringLiteral("CustomFolderAddress.txt"));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().endsWith("\r\n"));
    }
}

TEST_F(StartupTest, SplashQuestionExitStopsTheStart) {
    QString message;
    int labelHeight = 0, neededHeight = 0;
    bool buttonsInside = false;
    whenFolderQuestionShows([&] {
        message = AboutForm->DirectoryMessageLabel->text();
        // The whole wrapped message shows: the label is as tall as its text
        // needs at its width, and the buttons lie inside the dialog.
        QLabel* label = AboutForm->DirectoryMessageLabel;
        labelHeight = label->height();
        neededHeight = label->heightForWidth(label->width());
        const QRect exit = AboutForm->ExitButton->geometry().translated(AboutForm->DirectoryRectangle->pos());
        buttonsInside = AboutForm->rect().contains(exit);
        QTest::mouseClick(AboutForm->ExitButton, Qt::LeftButton);
    });
    TLookUp form;
    form.FormCreate();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Zorvane couldn't find the folder")));
    EXPECT_GE(labelHeight, neededHeight);
    EXPECT_TRUE(buttonsInside);
    EXPECT_TRUE(form.StartAborted);
}

TEST(AboutForm, NoFirstZero) {
    EXPECT_EQ(TAboutForm::NoFirstZero(QStringLiteral("02.11.2021")), QStringLiteral("2.11.2021"));
    EXPECT_EQ(TAboutForm::NoFirstZero(QStringLiteral("0")), QString());
    EXPECT_EQ(TAboutForm::NoFirstZero(QStringLiteral("12")), QStringLiteral("12"));
}

}  // namespace

namespace {

TEST_F(StartupTest, MainWindowRunsAndWritesItsFilesAtClose) {
    makeUserDatabase();
    const QString settingsPath = QDir(userEditionDir()).filePath(QStringLiteral("ZorvaneSettings.txt"));
    {
        TLookUp form;
        KanaMarks marks{};
        marks[5] = 2;
        form.DrillKanaMarks = [&] { return marks; };
        ASSERT_TRUE(startWindow(form));
        QTest::qWait(1200);  // the deferred actions of the first timer tick
        EXPECT_TRUE(form.FirstTimerTickDone);
        EXPECT_EQ(form.RandomStartKanji, 0);  // the fixture has no Utility column: no start kanji, no crash
        NamesCustomized = true;
        NewKanNames = {{409, QStringLiteral("Han")}};

        SetNextQuestionAnswer(std::make_pair(false, false));
        EXPECT_FALSE(form.close());  // "No" keeps the program running, nothing written
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(QFile::exists(settingsPath));

        SetNextQuestionAnswer(std::make_pair(true, true));
        EXPECT_TRUE(form.close());
    }
    EXPECT_TRUE(QFile::exists(settingsPath));
    EXPECT_TRUE(testsupport::readTextFile(QDir(userEditionDir()).filePath(QStringLiteral("KanaDEMarks.txt")))
                    .startsWith(QStringLiteral("000002")));
    EXPECT_TRUE(testsupport::readTextFile(QDir(userEditionDir()).filePath(QStringLiteral("NewNames.txt")))
                    .contains(QStringLiteral("409 Han")));

    // The next run reads "close without asking" back and closes at once.
    nextRun();
    TLookUp again;
    again.FormCreate();
    again.JustBeforeFormShow();
    EXPECT_TRUE(again.CloseWithoutAsking);
    SetNextQuestionAnswer(std::make_pair(false, false));  // would refuse, if it were asked
    EXPECT_TRUE(again.close());
    SetNextQuestionAnswer(std::nullopt);
}

}  // namespace

namespace {

// A database another program holds is not called damaged: the in-use
// question comes instead of the folder question, and "Yes" once the other
// program has let go opens the same file.
TEST_F(StartupTest, LockedDatabaseOpensWhenTriedAgain) {
    QDir().mkpath(userEditionDir());
    const QString locked = QDir(userEditionDir()).filePath(QStringLiteral("zorvane.db"));
    testsupport::makeFixture(locked);
    auto holder = std::make_unique<db::Connection>(
        QStringList{QStringLiteral("Database=") + locked, QStringLiteral("LockingMode=Exclusive")});
    holder->connect();
    holder->exec(QStringLiteral("UPDATE Kanji SET Uncd=Uncd"));  // takes and keeps the exclusive lock
    QString asked;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        TMessageForm* m = LastMessageForm();
        if (m && m->isVisible() && QApplication::activeModalWidget() == m) {
            poll->stop();
            poll->deleteLater();
            asked = m->Label1->text();
            holder.reset();  // the other program closes the file
            QTest::mouseClick(m->OKButton, Qt::LeftButton);
        }
    });
    poll->start(20);
    TLookUp form;
    form.FolderQuestion = [](bool) -> bool {
        ADD_FAILURE() << "the folder question is for a missing or damaged file";
        return false;
    };
    form.FormCreate();
    EXPECT_TRUE(asked.startsWith(QStringLiteral("The database file zorvane.db is in use by another program.")))
        << asked.toStdString();
    EXPECT_FALSE(form.StartAborted);
    EXPECT_TRUE(DatabaseSound);
    EXPECT_TRUE(TheDataModule->FDConnection.databasePath().startsWith(userEditionDir()));
}

}  // namespace

// Start-up and close of the real main window on a fixture database: the
// files of the data folder, the hooks between the window and its panels,
// the start-up questions and the hand-over to a running instance.
namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class StartAndClose : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        makeUserDatabase();
    }
    void TearDown() override {
        NewKanNames.clear();
        NamesCustomized = false;
        StartupTest::TearDown();
    }
    QString dataFile(const char* name) const { return QDir(userEditionDir()).filePath(QString::fromUtf8(name)); }
    static void closeNow(TLookUp& form) {
        form.CloseConfirmed = true;
        EXPECT_TRUE(form.close());
    }
};

// The splash is gone as the window shows, not at a later turn of the event
// loop: its window and pictures are freed before the window's first paint.
TEST_F(StartAndClose, SplashIsGoneBeforeTheWindowsFirstPaint) {
    SplashMode = true;
    AboutForm = new TAboutForm();
    AboutForm->ShowIt();
    const QPointer<TAboutForm> splash = AboutForm;
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    EXPECT_EQ(AboutForm, nullptr);
    EXPECT_TRUE(splash.isNull());
    EXPECT_FALSE(SplashMode);
    closeNow(form);
}

// With the counting marker in the working folder every step of the start
// stands in a dialog of its own, numbered 1 to 40 in order.
TEST_F(StartAndClose, CountingMarkerNumbersEveryStartStep) {
    {
        QFile marker(QStringLiteral("DebugWithCounting.txt"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    QList<int> shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text().toInt();
            box->accept();
        }
    });
    answer.start(0);
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    answer.stop();
    QList<int> expected;
    for (int n = 1; n <= 40; ++n) expected << n;
    EXPECT_EQ(shown, expected);
    closeNow(form);
}

// The family the Linux marker names goes to the boxes that take typed
// Japanese: the table's and the words' reading and meaning boxes, and the
// groups' memo when the groups are first opened; it stays through a new
// layout of the table's boxes.
TEST_F(StartAndClose, LinuxMarkerFamilyReachesTheJapaneseBoxes) {
    testsupport::writeTextFile(QStringLiteral("ThisIsLinux.txt"), QStringLiteral("one\ntwo\nthree\nMarkerFamily\n"));
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ASSERT_TRUE(LinuxMode);
    auto* words = static_cast<words::TPhonDict*>(form.PhD);
    ASSERT_NE(words, nullptr);
    form.SetRadicalButtonSize();
    for (QWidget* w : {static_cast<QWidget*>(form.Reading), static_cast<QWidget*>(form.Meaning),
                       static_cast<QWidget*>(words->Reading), static_cast<QWidget*>(words->Meaning)})
        EXPECT_EQ(w->font().family(), QStringLiteral("MarkerFamily")) << w->objectName().toStdString();
    TDGForm* groups = form.GroupsPanel.get();
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->GroupMemo->font().family(), QStringLiteral("MarkerFamily"));
    closeNow(form);
}

TEST_F(StartAndClose, KanaMarksOfAnEarlierRunOutliveTheClose) {
    KanaMarks marks{};
    marks[7] = 1;
    ASSERT_TRUE(WriteKanaMarks(dataFile("KanaDEMarks.txt"), marks));
    const QByteArray before = fileBytes(dataFile("KanaDEMarks.txt"));
    {
        TLookUp form;  // no drill in this build: nobody owns the marks
        ASSERT_TRUE(startWindow(form));
        closeNow(form);
    }
    EXPECT_EQ(fileBytes(dataFile("KanaDEMarks.txt")), before);
}

// Files that cannot be written at close (a size limit here; a full disk
// for the user) keep what they had, and the user is told which and why.
TEST_F(StartAndClose, FilesNotWrittenAtCloseKeepTheirContentAndAreReported) {
    KanaMarks old{};
    old[3] = 1;
    ASSERT_TRUE(WriteKanaMarks(dataFile("KanaDEMarks.txt"), old));
    NewKanNames = {{409, QStringLiteral("Han")}};
    ASSERT_TRUE(WriteNewNames(dataFile("NewNames.txt"), LangEnglish));
    const QByteArray marksBefore = fileBytes(dataFile("KanaDEMarks.txt"));
    const QByteArray namesBefore = fileBytes(dataFile("NewNames.txt"));
    std::optional<testsupport::MessagesSaid> messages;
    {
        TLookUp form;
        KanaMarks marks{};
        for (int i = 0; i < 40; ++i) marks[size_t(i)] = 2;
        form.DrillKanaMarks = [&] { return marks; };
        ASSERT_TRUE(startWindow(form));
        NamesCustomized = true;
        NewKanNames = {{409, QStringLiteral("Kan")}, {410, QStringLiteral("A much longer name than before")}};
        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit saved = limit;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        limit.rlim_cur = 8;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        messages.emplace();
        form.CloseConfirmed = true;
        const bool closed = form.close();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_TRUE(closed);
    }
    const QStringList said = messages->texts;
    messages.reset();
    EXPECT_EQ(fileBytes(dataFile("KanaDEMarks.txt")), marksBefore);
    EXPECT_EQ(fileBytes(dataFile("NewNames.txt")), namesBefore);
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const char* file : {"KanaDEMarks.txt", "NewNames.txt"}) {
        const bool told = std::any_of(said.begin(), said.end(), [&](const QString& t) {
            return t.contains(QString::fromUtf8(file)) && t.contains(tooLarge);
        });
        EXPECT_TRUE(told) << file << ": " << said.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(StartAndClose, LogInTheMeaningBoxWritesTheRunLogAtClose) {
    struct Case { const char* typed; bool written; } cases[] = {{"log", true}, {"LOG", true}, {"log ", false}, {"", false}};
    for (const auto& tc : cases) {
        QFile::remove(dataFile("VelmoraLog.txt"));
        {
            TLookUp form;
            ASSERT_TRUE(startWindow(form));
            QTest::keyClicks(form.Meaning, QString::fromUtf8(tc.typed));
            closeNow(form);
        }
        EXPECT_EQ(QFile::exists(dataFile("VelmoraLog.txt")), tc.written) << '"' << tc.typed << '"';
        if (tc.written) {
            EXPECT_TRUE(testsupport::readTextFile(dataFile("VelmoraLog.txt")).contains(QStringLiteral("AppDataDirectory:")));
        }
        nextRun();
    }
}

// Reading messages of the run go to its log and, once the code that raised
// them has returned, to an error box with OK; the same text comes in a box
// once a run. Once the window is gone they go to the warnings only, never
// into the freed window (run under the sanitizers).
QStringList g_warnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) g_warnings << text;
}

TEST_F(StartAndClose, ReadingMessagesAreLoggedAndShownOnceTheDrawingIsOver) {
    {
        TLookUp form;
        ASSERT_TRUE(startWindow(form));
        testsupport::MessagesSaid said;
        // Raised twice in one drawing, then once more later: one box.
        ReportReadingMessage(QStringLiteral("Wrong syllable: first"));
        ReportReadingMessage(QStringLiteral("Wrong syllable: first"));
        ReportReadingMessage(QStringLiteral("Strange symbol: 1 in ka1"));
        EXPECT_EQ(form.RunLog.count(QStringLiteral("Wrong syllable: first")), 2);
        EXPECT_TRUE(said.texts.isEmpty()) << "no box while the caller still runs";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(said.texts.size(), 2, 3000);
        EXPECT_EQ(said.texts,
                  (QStringList{QStringLiteral("Wrong syllable: first"), QStringLiteral("Strange symbol: 1 in ka1")}));
        ASSERT_TRUE(LastMessageForm());
        EXPECT_TRUE(LastMessageForm()->OKButton->isVisibleTo(LastMessageForm()));
        EXPECT_FALSE(LastMessageForm()->NoButton->isVisibleTo(LastMessageForm()));
        ReportReadingMessage(QStringLiteral("Wrong syllable: first"));
        QTest::qWait(100);
        EXPECT_EQ(said.texts.size(), 2);
        EXPECT_EQ(form.RunLog.count(QStringLiteral("Wrong syllable: first")), 3);
        closeNow(form);
    }
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    ReportReadingMessage(QStringLiteral("Wrong syllable: after"));
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_warnings, QStringList{QStringLiteral("Wrong syllable: after")});

    nextRun();
    TLookUp again;
    ASSERT_TRUE(startWindow(again));
    testsupport::MessagesSaid said;
    ReportReadingMessage(QStringLiteral("Wrong syllable: second"));
    EXPECT_TRUE(again.RunLog.contains(QStringLiteral("Wrong syllable: second")));
    EXPECT_FALSE(again.RunLog.contains(QStringLiteral("Wrong syllable: after")));
    QTRY_COMPARE_WITH_TIMEOUT(said.texts, QStringList{QStringLiteral("Wrong syllable: second")}, 3000);
    closeNow(again);
}

TEST_F(StartAndClose, MessageBoxReachesTheMainWindow) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ShowAppMessage(15, 0, QString(), QStringLiteral("Information"), QString());  // modeless
    ASSERT_TRUE(LastMessageForm());
    form.Timer1->stop();
    QTest::mouseClick(LastMessageForm()->OKButton, Qt::LeftButton);
    EXPECT_TRUE(form.Timer1->isActive());  // OK wakes the deferred actions

    ShowAppMessage(14, 2, QString(), QStringLiteral("Open the Aa tab?"), QString());  // modeless
    ASSERT_TRUE(LastMessageForm());
    EXPECT_NE(form.EntryTabControl->currentWidget(), form.AaTab);
    QTest::mouseClick(LastMessageForm()->OKButton, Qt::LeftButton);
    EXPECT_EQ(form.EntryTabControl->currentWidget(), form.AaTab);

    QApplication::setActiveWindow(&form);
    form.Reading->setFocus();
    ASSERT_TRUE(form.Reading->hasFocus());
    SetNextMessageAnswer(MessageAnswer::OK);
    ShowAppMessage(1, 0, QString(), QStringLiteral("x"), QString());
    EXPECT_TRUE(ReadingBoxFocused);
    closeNow(form);
}

TEST_F(StartAndClose, TooBigNamesFileIsNotReadSaidAndKeptAside) {
    const qint64 enormous = 300LL * 1024 * 1024;
    {
        QFile f(dataFile("NewNames.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF" "CUSTOMIZED NAMES\r\n\r\nKAN\r\n6355 Kept\r\n");
        ASSERT_TRUE(f.resize(enormous));  // one endless line of zero bytes after the header
    }
    QString said;
    {
        TLookUp form;
        form.FormCreate();
        SetNextMessageAnswer(MessageAnswer::OK);
        form.JustBeforeFormShow();
        ASSERT_TRUE(LastMessageForm());
        said = LastMessageForm()->Label1->text();
        EXPECT_TRUE(NewKanNames.isEmpty());
        form.show();
        // A name given in this run is written; the refused file is not lost.
        NamesCustomized = true;
        NewKanNames = {{6355, QStringLiteral("Mine")}};
        closeNow(form);
    }
    EXPECT_EQ(said, QStringLiteral("The file NewNames.txt is larger than 4096 KB and so was not read.\nThe file is left as it is."));
    EXPECT_EQ(QFileInfo(dataFile("NewNames.txt.bad")).size(), enormous);
    EXPECT_TRUE(testsupport::readTextFile(dataFile("NewNames.txt")).contains(QStringLiteral("6355 Mine")));
}

// A names file that cannot be read whole is kept aside at start with all its
// bytes and the user is told once; the names that could be read are written
// back at close, and nothing is written over the kept file.
TEST_F(StartAndClose, DamagedNamesFileIsKeptAsideAndSaidOnce) {
    QByteArray utf16 = QByteArrayLiteral("\xFF\xFE");
    for (QChar c : QStringLiteral("TITLE\r\n\r\nKAN\r\n6355 Lost\r\nEND\r\n")) utf16 += QByteArray(reinterpret_cast<const char*>(&c), 2);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* writtenBack;  // the name in the new file at close; none: no new file
    } cases[] = {
        {"UTF-16", utf16, nullptr},
        {"one line that is no entry", QByteArray("\xEF\xBB\xBFTITLE\r\n\r\nKAN\r\n6355 Kept\r\nnot a name\r\nEND\r\n"),
         "6355 Kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dataFile("NewNames.txt"));
        QFile::remove(dataFile("NewNames.txt.bad"));
        {
            QFile f(dataFile("NewNames.txt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        QString said;
        {
            TLookUp form;
            form.FormCreate();
            SetNextMessageAnswer(MessageAnswer::OK);
            form.JustBeforeFormShow();
            ASSERT_TRUE(LastMessageForm());
            said = LastMessageForm()->Label1->text();
            form.show();
            closeNow(form);
        }
        EXPECT_EQ(said, QStringLiteral("The file NewNames.txt could not be read whole. It was kept as NewNames.txt.bad; "
                                       "what could be read from it is used."));
        EXPECT_EQ(fileBytes(dataFile("NewNames.txt.bad")), c.bytes);
        if (c.writtenBack) {
            EXPECT_TRUE(testsupport::readTextFile(dataFile("NewNames.txt")).contains(QString::fromUtf8(c.writtenBack)));
        } else {
            EXPECT_FALSE(QFile::exists(dataFile("NewNames.txt")));
        }
        nextRun();
    }
}

// Settings lines of the last close that choose how the next start looks:
// three sessions with the compounds' translations unfolded (sUT) start
// with them unfolded; the fonts page opens on the tab open at the last
// close (FT), and the tab open now is written.
TEST_F(StartAndClose, LastSessionsChooseTheUnfoldedTranslationsAndTheFontsTab) {
    const QString path = dataFile("ZorvaneSettings.txt");
    {
        TLookUp form;
        ASSERT_TRUE(startWindow(form));
        EXPECT_TRUE(CurrentEntryOptions.ShortenBox);
        closeNow(form);
    }
    const auto withValues = [](QStringList lines, const std::map<QString, int>& values) {
        for (QString& line : lines)
            for (const auto& [key, value] : values)
                if (line.startsWith(key + QLatin1Char(' ')))
                    line.replace(QRegularExpression(QStringLiteral("\\| *-?\\d+$")), QStringLiteral("| %1").arg(value));
        lines[0] = QString::number(SettingsControlSum(lines));
        return lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    };
    const QStringList lines = SplitSettingsLines(fileBytes(path));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(withValues(lines, {{QStringLiteral("sUT"), 3}, {QStringLiteral("FT"), 1}}));
    }
    nextRun();
    {
        testsupport::MessagesSaid messages;
        TLookUp form;
        ASSERT_TRUE(startWindow(form));
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(CurrentEntryOptions.ShortenBox);
        EXPECT_FALSE(form.AxeButton->isChecked());
        ShowOptionsPage(form);
        OptionsPageOf(form)->OpenSubPage(OptionsSubPage::Fonts);
        auto* fonts = form.findChild<TFACForm*>();
        ASSERT_NE(fonts, nullptr);
        EXPECT_EQ(fonts->CurrentTab(), fac::OthersTab);
        fonts->SetCurrentTab(fac::EntryTab);
        closeNow(form);
    }
    const QString written = testsupport::readTextFile(path);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|\\n)FT [^\\n]*\\| 0\\r?\\n")).match(written).hasMatch());
}

// A settings file the start cannot take as it stands (cut short, junk, a
// value out of range under a good control sum) is kept aside with all its
// bytes and the user is told once, in the interface language; the start
// after that says nothing.
TEST_F(StartAndClose, RejectedSettingsFileIsKeptAsideAndSaidOnce) {
    const QString path = dataFile("ZorvaneSettings.txt");
    {
        TLookUp form;
        ASSERT_TRUE(startWindow(form));
        closeNow(form);
    }
    const QByteArray good = fileBytes(path);
    ASSERT_GT(good.size(), 2000);
    QStringList lines = SplitSettingsLines(good);
    for (QString& line : lines)
        if (line.startsWith(QStringLiteral("fKO "))) line.replace(QRegularExpression(QStringLiteral(" / \\d+ / ")), QStringLiteral(" / 0 / "));
    lines[0] = QString::number(SettingsControlSum(lines));
    const QByteArray fontSizeZero = lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    ASSERT_NE(fontSizeZero, good);
    const QString defaults = QStringLiteral("The settings file is damaged or was changed by hand, so the default settings "
                                            "are used.\nThe old file is kept as\n") + QDir::toNativeSeparators(path) +
                             QStringLiteral(".bad\nand will not be written over.");
    struct Case {
        const char* name;
        QByteArray bytes;
        QString said;
    } cases[] = {
        {"cut in half", good.left(good.size() / 2), defaults},
        {"binary junk", good.left(900) + QByteArray("\x00\xFF\xFE\x80junk\x01", 10) + good.mid(900), defaults},
        {"a font size of 0 under a good sum", fontSizeZero, defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path + QStringLiteral(".bad"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
        }
        for (int run = 0; run < 2; ++run) {
            testsupport::MessagesSaid messages;
            {
                TLookUp form;
                ASSERT_TRUE(startWindow(form));
                closeNow(form);
            }
            EXPECT_EQ(messages.texts.join(u'|').toStdString(), run == 0 ? c.said.toStdString() : std::string())
                << "run " << run;
            EXPECT_EQ(fileBytes(path + QStringLiteral(".bad")), c.bytes) << "run " << run;
            nextRun();
        }
    }
}


// A folder at the settings file's path: the start says so at once instead
// of keeping quiet until the save at close fails, and the folder stays.
TEST_F(StartAndClose, SettingsPathHoldingAFolderIsSaidAtStart) {
    const QString path = dataFile("ZorvaneSettings.txt");
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/kept")));
    testsupport::MessagesSaid messages;
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ASSERT_FALSE(messages.texts.isEmpty());
    EXPECT_EQ(messages.texts.first(), QStringLiteral("The settings file\n") + QDir::toNativeSeparators(path) +
                                          QStringLiteral("\ncannot be read: it is not an ordinary file. The default "
                                                         "settings are used, and it is left as it is."));
    closeNow(form);
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/kept")).isDir());
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".bad")));
}

}  // namespace

namespace {

// The remembered-folder file is read before the settings: the edition's own
// language tells that it was too big, and the folder question follows.
TEST_F(StartupTest, TooBigRememberedFolderFileIsNotReadAndSaidSo) {
    testsupport::makeFixture(QDir(other.path()).filePath(QStringLiteral("zorvane.db")));
    struct Case { bool russian; const char* said; } cases[] = {
        {false, "The file CustomFolderAddress.txt is larger than 64 KB and so was not read.\nThe file is left as it is."},
        {true, "Файл CustomFolderAddress.txt больше 64 КБ и поэтому не прочитан.\nФайл оставлен как есть."}};
    for (const auto& tc : cases) {
        // A usable folder on the first line, then far more than such a file holds.
        testsupport::writeTextFile(QStringLiteral("CustomFolderAddress.txt"),
                                   other.path() + QLatin1Char('\n') + QString(70 * 1024, QLatin1Char('x')));
        RussianEdition = tc.russian;
        TLookUp form;
        QList<bool> asked;
        form.FolderQuestion = [&](bool damaged) {
            asked << damaged;
            return false;
        };
        SetNextMessageAnswer(MessageAnswer::OK);
        form.FormCreate();
        RussianEdition = false;
        ASSERT_TRUE(LastMessageForm());
        EXPECT_EQ(LastMessageForm()->Label1->text(), QString::fromUtf8(tc.said));
        EXPECT_EQ(asked, QList<bool>{false});
        EXPECT_TRUE(form.StartAborted);
        EXPECT_EQ(InterfaceLanguage, LangEnglish);  // the settings decide it later
        SetNextMessageAnswer(std::nullopt);
    }
}

// Without its lock file the program tells the user, once the window shows,
// that a second start will not be noticed.
TEST_F(StartupTest, UnusableLockIsToldOverTheShownWindow) {
    makeUserDatabase();
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    const QString path = QDir::current().filePath(QStringLiteral("lock-fifo"));
    SetNextMessageAnswer(MessageAnswer::OK);
    form.TellInstanceGuardOff(path);
    QCoreApplication::processEvents();
    ASSERT_TRUE(LastMessageForm());
    const QString said = LastMessageForm()->Label1->text();
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(path))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("second start"))) << said.toStdString();
    EXPECT_TRUE(form.RunLog.join(QLatin1Char('\n')).contains(QDir::toNativeSeparators(path)));
    form.CloseConfirmed = true;
    form.close();
}

// The Linux marker in the working folder is a few lines: its fourth names the
// font family. A pipe there is not opened (it would keep the start waiting for
// a writer) and a file over its cap is not read (it would fill the memory).
TEST_F(StartupTest, LinuxMarkerIsReadOnlyAsASmallRegularFile) {
    makeUserDatabase();
    const QByteArray lines = "one\ntwo\nthree\nMarkerFamily\n";
    const QString marker = QStringLiteral("ThisIsLinux.txt");
    {
        SCOPED_TRACE("a plain marker");
        testsupport::writeTextFile(marker, QString::fromLatin1(lines));
        TLookUp form;
        form.FormCreate();
        EXPECT_TRUE(LinuxMode);
        EXPECT_EQ(LinuxFontFamily, QStringLiteral("MarkerFamily"));
        // Pictures are cleared to the entry panel's fill, not to the window's colour.
        EXPECT_EQ(ImageClearColor, EntryColor ? EntryColor : DefaultEntryFill);
        EXPECT_NE(QColor::fromRgba(ImageClearColor), form.palette().color(QPalette::Window));
    }
    {
        SCOPED_TRACE("a marker far over its cap: its first lines are not taken");
        nextRun();
        QFile big(marker);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly | QIODevice::Truncate));
        big.write(lines);
        ASSERT_TRUE(big.resize(64LL * 1024 * 1024));  // sparse: no room taken on the disk
        big.close();
        TLookUp form;
        form.FormCreate();
        EXPECT_FALSE(form.StartAborted);
        EXPECT_TRUE(LinuxMode);
        EXPECT_TRUE(LinuxFontFamily.isEmpty());
    }
    {
        SCOPED_TRACE("a pipe in the marker's place");
        nextRun();
        ASSERT_TRUE(QFile::remove(marker));
        const QByteArray path = QFile::encodeName(QDir::current().filePath(marker));
        ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
        // A writer waits for a reader; the start must not be that reader.
        std::thread writer([path, lines] {
            const int fd = ::open(path.constData(), O_WRONLY);
            if (fd < 0) return;
            [[maybe_unused]] const ssize_t n = ::write(fd, lines.constData(), size_t(lines.size()));
            ::close(fd);
        });
        TLookUp form;
        form.FormCreate();
        // Let a waiting writer go: a read end opened here, closed once it wrote.
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
        writer.join();
        if (fd >= 0) ::close(fd);
        ASSERT_GE(fd, 0);
        EXPECT_FALSE(form.StartAborted);
        EXPECT_TRUE(LinuxMode);
        EXPECT_TRUE(LinuxFontFamily.isEmpty());
    }
}

}  // namespace

namespace {

QString uniqueInstanceKey() { return QStringLiteral("kd-test-") + QUuid::createUuid().toString(QUuid::Id128); }

// Waits (in the running event loop) until the running instance has taken a request.
void waitForHandOver(const TLookUp& form) {
    for (int i = 0; i < 500 && !form.HandOverPending(); ++i) QTest::qWait(10);
}

TEST_F(StartupTest, ASecondStartDuringAStartQuestionLeavesTheHalfBuiltWindowHidden) {
    const QString key = uniqueInstanceKey();
    SingleInstance first(key);
    ASSERT_FALSE(first.CheckPreviousInstance());
    TLookUp form;
    first.setRaiseHandler([&form] { form.HandOverFromSecondStart(); });
    bool handedOver = false, windowShown = true, questionInFront = false;
    whenFolderQuestionShows([&] {
        SingleInstance second(key);
        handedOver = second.CheckPreviousInstance();
        waitForHandOver(form);
        windowShown = form.isVisible();
        questionInFront = QApplication::activeModalWidget() == AboutForm && AboutForm->isVisible();
        QTest::mouseClick(AboutForm->ExitButton, Qt::LeftButton);
    });
    form.FormCreate();
    EXPECT_TRUE(handedOver);
    EXPECT_TRUE(form.HandOverPending());
    EXPECT_FALSE(windowShown);
    EXPECT_TRUE(questionInFront);
    form.SetReadyForHandOver();
    EXPECT_FALSE(form.isVisible());  // the start was left: nothing to bring forward
}

TEST_F(StartAndClose, ASecondStartBringsTheReadyWindowForward) {
    const QString key = uniqueInstanceKey();
    SingleInstance first(key);
    ASSERT_FALSE(first.CheckPreviousInstance());
    TLookUp form;
    first.setRaiseHandler([&form] { form.HandOverFromSecondStart(); });
    form.HandOverFromSecondStart();  // asked before the window is ready: it waits
    EXPECT_TRUE(form.HandOverPending());
    EXPECT_FALSE(form.isVisible());
    ASSERT_TRUE(startWindow(form));
    form.SetReadyForHandOver();
    EXPECT_FALSE(form.HandOverPending());

    form.showMinimized();
    SingleInstance second(key);
    EXPECT_TRUE(second.CheckPreviousInstance());
    for (int i = 0; i < 500 && form.isMinimized(); ++i) QTest::qWait(10);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isMinimized());
    closeNow(form);
}

}  // namespace

namespace {

// A device that looks like a tablet is asked once, on the splash screen; the
// answer goes into the settings (sTA) and the next start does not ask.
TEST_F(StartAndClose, TabletQuestionIsAskedOnceAndTheAnswerSaved) {
    struct Case { bool tablet; int saved; } cases[] = {{true, 1}, {false, 2}};
    for (const auto& tc : cases) {
        QFile::remove(dataFile("ZorvaneSettings.txt"));
        QString question;
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            if (AboutForm && AboutForm->TabletPCQuestionRectangle && AboutForm->TabletPCQuestionRectangle->isVisible() &&
                QApplication::activeModalWidget() == AboutForm) {
                poll->stop();
                poll->deleteLater();
                question = AboutForm->TabletPCQuestionLabel->text();
                QTest::mouseClick(tc.tablet ? AboutForm->IsTabletPCButton : AboutForm->IsNotTabletPCButton, Qt::LeftButton);
            }
        });
        poll->start(20);
        {
            TLookUp form;
            form.DeviceLooksLikeTablet = [] { return true; };  // a touch screen and no mouse
            ASSERT_TRUE(startWindow(form));
            EXPECT_EQ(ThisDeviceIsTabletPC, tc.saved);
            closeNow(form);
        }
        EXPECT_TRUE(question.startsWith(QStringLiteral("You run Zorvane on a device which looks like a tablet")));
        EXPECT_TRUE(testsupport::readTextFile(dataFile("ZorvaneSettings.txt"))
                        .contains(QStringLiteral("sTA  Type of the device | %1").arg(tc.saved)));
        nextRun();
        {
            TLookUp again;
            again.DeviceLooksLikeTablet = [] { return true; };
            again.TabletQuestion = [] {
                ADD_FAILURE() << "asked again";
                return 2;
            };
            ASSERT_TRUE(startWindow(again));
            EXPECT_EQ(ThisDeviceIsTabletPC, tc.saved);
            // On a tablet the table's cells show no hint as a finger moves
            // over them; with a mouse they do.
            int hints = 0;
            again.RM->ShowRadicalHint = [&](int, int, const QString&, const QPoint&) { ++hints; };
            QWidget* canvas = again.RM->Canvas;
            for (int y = 4; y < std::min(200, canvas->height()); y += 6) {
                const QPointF at(std::min(40, canvas->width() / 2), y);
                QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(canvas, &move);
            }
            EXPECT_EQ(hints > 0, !tc.tablet) << hints;
            closeNow(again);
        }
        delete AboutForm;
        AboutForm = nullptr;
        nextRun();
    }
}

}  // namespace
