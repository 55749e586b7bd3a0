// The editors as the started program opens them: where the word editor's
// builds write each edition's file and where it reads the stroke-order
// lists, its word picture before the word dictionary has shown anything, its
// panels on a small screen, and the kanji editor's "All words" and meaning
// groups with the data the program reads.

#include "common/FreshStart.h"
#include "common/MessagesSaid.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "editor/EditionSchema.h"
#include "editor/widgets/KanjiEditFrame.h"
#include "editor/widgets/TangoEditForm.h"
#include "mainwindow/widgets/EditorSetup.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/db/Database.h"
#include "platform/os/Folders.h"
#include "words/widgets/PhonDict.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

void writeLines(const QString& path, const QStringList& lines) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write((lines.join(u("\n")) + u("\n")).toUtf8());
}

class EditorInMainWindow : public testsupport::FreshStartTest {
protected:
    void SetUp() override {
        FreshStartTest::SetUp();
        addTwoWords(makeUserDatabase());
        makeMaster(masterPath());
    }
    // A master whose kanji 6355 is the edition's, with its meaning groups:
    // one in the English text, three in the Russian one.
    static void makeMaster(const QString& path) {
        db::Connection master({u("DriverID=SQLite"), u("Database=") + path});
        master.connect(true);
        editor::CreateMasterTables(master);
        master.exec(u("Insert into Kanji (Nomer,Uncd,Meanings,Russian) values (1,39135,'eat',''),"
                      "(6355,39135,'to eat','*|есть/кушать/питаться')"));
        master.exec(u("Insert into Tango (Nomer,K1,Quality,Reading,Meaning,Russian) values "
                      "(1,6355,9,'taberu','to eat','есть'),(2,6355,9,'tabemono','food','еда')"));
        master.exec(u("Insert into Structure (KNomer,R1,R2) values (6355,10,20),(6356,30,0)"));
    }
    static QString masterPath() { return QDir(userEditionDir()).filePath(u("RUZEZAZ.db")); }
    static words::TPhonDict* phonDict(TLookUp& form) { return static_cast<words::TPhonDict*>(form.PhD); }
    static std::vector<int> shownWords(TLookUp& form) {
        std::vector<int> n;
        for (const words::WQType& w : phonDict(form)->Found.WQ) n.push_back(w.Nomer);
        std::sort(n.begin(), n.end());
        return n;
    }
    static QStringList groupButtons(editor::TKEFrame* k) {
        QStringList captions;
        for (QPushButton* b : k->findChildren<QPushButton*>())
            if (b->objectName().startsWith(u("CompoundButton")) && b->isVisibleTo(k)) captions << b->text();
        return captions;
    }
    static void closeWindow(TLookUp& form) {
        SetNextQuestionAnswer(std::make_pair(true, true));
        EXPECT_TRUE(form.close());
    }
};

// A build for the other edition goes to that edition's own folder, where its
// program reads it, not beside the running edition's file.
TEST_F(EditorInMainWindow, EachEditionIsBuiltIntoItsOwnFolder) {
    const QString root = UserAppDataFolder();
    const QString velmora = QDir(root).filePath(u("Velmora/velmora.db"));
    QDir().mkpath(QFileInfo(velmora).absolutePath());
    testsupport::makeFixture(velmora);
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ASSERT_TRUE(EditorModeOn);
    auto* w = qobject_cast<editor::TTangoEditForm*>(OpenWordEditor(form));
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->findChild<QPushButton*>(u("BuildButton")), Qt::LeftButton);
    const struct {
        const char* choice;
        QString file;
    } cases[] = {{"OnlyRussian", velmora}, {"OnlyEnglish", QDir(root).filePath(u("Zorvane/zorvane.db"))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        auto* choice = w->findChild<QRadioButton*>(u(c.choice));
        ASSERT_TRUE(choice->isVisible());
        QTest::mouseClick(choice, Qt::LeftButton);
        ASSERT_TRUE(choice->isChecked());
        QTest::mouseClick(w->findChild<QPushButton*>(u("RuzezazToStructureButton")), Qt::LeftButton);
        ASSERT_TRUE(w->findChild<QLabel*>(u("DoneLabel"))->isVisible())
            << w->findChild<QLabel*>(u("StepLabel"))->text().toStdString();
        EXPECT_EQ(QFileInfo(w->findChild<QLabel*>(u("StepLabel"))->text()), QFileInfo(c.file));
        db::Connection built({u("DriverID=SQLite"), u("Database=") + c.file});
        built.connect(false);
        db::Cursor rows(built, u("Select group_concat(KNomer) from (Select KNomer from Structure order by ID)"));
        EXPECT_EQ(rows.field(0).asString(), u("6355,6356,-1"));
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(userEditionDir()).filePath(u("velmora.db"))));
    closeWindow(form);
}

// The Kanji builder's stroke-order lists: the Russian master's from the
// working folder, the Italian master's from the data folder beside it.
TEST_F(EditorInMainWindow, StrokeOrderListsComeFromTheMastersFolder) {
    writeLines(QDir::current().filePath(u("SOD.txt")), {u("1,working,1")});
    writeLines(QDir::current().filePath(u("SOD2.txt")), {u("7001|working")});
    writeLines(QDir(userEditionDir()).filePath(u("SOD.txt")), {u("1,data,1")});
    writeLines(QDir(userEditionDir()).filePath(u("SOD2.txt")), {u("7001|data")});
    for (const bool italian : {false, true}) {
        SCOPED_TRACE(italian ? "Italian master" : "Russian master");
        if (italian) {
            QFile::remove(masterPath());
            makeMaster(QDir(userEditionDir()).filePath(u("ruzezaz_it.db")));
            nextRun();
        }
        TLookUp form;
        ASSERT_TRUE(startWindow(form));
        ASSERT_EQ(ItalianDatabase, italian);
        auto* w = qobject_cast<editor::TTangoEditForm*>(OpenWordEditor(form));
        ASSERT_NE(w, nullptr);
        const QString from = italian ? u("data") : u("working");
        EXPECT_EQ(w->SodLines, QStringList{u("1,%1,1").arg(from)});
        EXPECT_EQ(w->Sod2Lines, QStringList{u("7001|%1").arg(from)});
        closeWindow(form);
    }
}

// The word editor draws its word as the word dictionary draws it from its
// first opening, before the dictionary has shown any word of its own.
TEST_F(EditorInMainWindow, TheWordPictureIsTheDictionarysFromTheFirstOpening) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    auto* w = qobject_cast<editor::TTangoEditForm*>(OpenWordEditor(form));
    ASSERT_NE(w, nullptr);
    auto* pole = w->findChild<QLabel*>(u("Pole"));
    w->GoToWord(1);
    const QImage first = pole->pixmap().toImage();
    ASSERT_FALSE(first.isNull());
    // The dictionary shows a list: its fonts are those in force from now on.
    phonDict(form)->ShowWordNumbers({5, 7});
    ASSERT_EQ(shownWords(form), (std::vector<int>{5, 7}));
    w->GoToWord(2);
    w->GoToWord(1);
    EXPECT_EQ(pole->pixmap().toImage(), first);
    closeWindow(form);
}

// On an 800-pixel screen the word editor stays on the screen with each of
// its panels: none of its controls goes off the right edge.
TEST_F(EditorInMainWindow, TheWordEditorFitsASmallScreenWithEachPanel) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    auto* w = qobject_cast<editor::TTangoEditForm*>(OpenWordEditor(form));
    ASSERT_NE(w, nullptr);
    const QRect area = w->screen()->availableGeometry();
    ASSERT_LT(area.width(), 900) << "the offscreen screen is expected to be small";
    const auto expectOnScreen = [&](const char* after) {
        QApplication::processEvents();
        EXPECT_LE(w->frameGeometry().width(), area.width()) << after;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            // Parts of a control too small to see have no place to stay in.
            if (!c->isVisible() || c->width() == 0 || c->height() == 0 || !(qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c))) continue;
            const QRect global(c->mapToGlobal(QPoint(0, 0)), c->size());
            EXPECT_TRUE(area.contains(global)) << after << ": " << c->objectName().toStdString() << " at "
                                               << global.x() << "," << global.y() << " " << global.width() << "x"
                                               << global.height();
        }
    };
    expectOnScreen("opening");
    QTest::mouseClick(w->findChild<QPushButton*>(u("BuildButton")), Qt::LeftButton);
    ASSERT_TRUE(w->findChild<QWidget*>(u("BuildRectangle"))->isVisible());
    // The Russian master offers both editions.
    EXPECT_TRUE(w->findChild<QRadioButton*>(u("OnlyRussian"))->isVisible());
    EXPECT_TRUE(w->findChild<QRadioButton*>(u("OnlyEnglish"))->isVisible());
    expectOnScreen("the build panel");
    QTest::mouseClick(w->findChild<QPushButton*>(u("QueryButton")), Qt::LeftButton);
    ASSERT_TRUE(w->findChild<QWidget*>(u("QueryRectangle"))->isVisible());
    expectOnScreen("the query panel after the build panel");
    QTest::mouseClick(w->findChild<QPushButton*>(u("InputButton")), Qt::LeftButton);
    expectOnScreen("the input panel");
    closeWindow(form);
}

// "All words" lists in the word dictionary every word written with the
// kanji, in place of what it showed before (here the master's words, which
// the dictionary searches while the master is in use).
TEST_F(EditorInMainWindow, AllWordsListsTheKanjisWords) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    auto* w = qobject_cast<editor::TTangoEditForm*>(OpenWordEditor(form));
    ASSERT_NE(w, nullptr);
    w->findChild<QCheckBox*>(u("RuzezazTableBox"))->setChecked(true);
    ASSERT_TRUE(MasterDatabaseInUse);
    phonDict(form)->ShowWordNumbers({2});
    ASSERT_EQ(shownWords(form), std::vector<int>{2});
    auto* k = qobject_cast<editor::TKEFrame*>(OpenKanjiEditor(form));
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(k->GotoNumber(6355));
    QSignalSpy finished(phonDict(form), &words::TPhonDict::searchFinished);
    testsupport::MessagesSaid messages;
    QTest::mouseClick(k->findChild<QPushButton*>(u("AllWordsButton")), Qt::LeftButton);
    if (finished.isEmpty()) {
        ASSERT_TRUE(finished.wait(15000));
    }
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u(" | ")).toStdString();
    EXPECT_EQ(shownWords(form), (std::vector<int>{1, 2}));
    w->findChild<QCheckBox*>(u("RuzezazTableBox"))->setChecked(false);
    closeWindow(form);
}

// The meaning-group buttons count the groups of the meaning text the program
// reads: the Russian one while it reads Russian data, else the English one,
// following each switch of the word editor.
TEST_F(EditorInMainWindow, MeaningGroupsFollowTheDataInUse) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    auto* w = qobject_cast<editor::TTangoEditForm*>(OpenWordEditor(form));
    auto* k = qobject_cast<editor::TKEFrame*>(OpenKanjiEditor(form));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(k, nullptr);
    auto* master = w->findChild<QCheckBox*>(u("RuzezazTableBox"));
    auto* english = w->findChild<QCheckBox*>(u("EnglishDataCheckBox"));
    const struct {
        const char* step;
        bool master, english;
        QStringList buttons;
    } steps[] = {
        {"the edition's English data", false, false, {u("1")}},
        {"the master's Russian data", true, false, {u("1"), u("2"), u("3")}},
        {"the master's English data", true, true, {u("1")}},
        {"Russian again", true, false, {u("1"), u("2"), u("3")}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        master->setChecked(s.master);
        english->setChecked(s.english);
        ASSERT_EQ(RussianData, s.master && !s.english);
        ASSERT_TRUE(k->GotoNumber(6355));
        QApplication::processEvents();  // new buttons show once the loop runs
        EXPECT_EQ(groupButtons(k), s.buttons);
    }
    master->setChecked(false);
    closeWindow(form);
}

// In the Russian edition with the master in use, the kanji editor's save
// reads the kanji again as the word editor's build choice reads the master:
// for the English/Italian edition its nick is column Nick, for the Russian
// one column RusNick.
TEST_F(EditorInMainWindow, ASavedKanjisNickIsTheChosenEditions) {
    RussianEdition = true;
    const QString folder = QDir(UserAppDataFolder()).filePath(u("Velmora"));
    QDir().mkpath(folder);
    testsupport::makeFixture(QDir(folder).filePath(u("velmora.db")));
    makeMaster(QDir(folder).filePath(u("RUZEZAZ.db")));
    {
        db::Connection master({u("DriverID=SQLite"), u("Database=") + QDir(folder).filePath(u("RUZEZAZ.db"))});
        master.connect(false);
        master.exec(u("Update Kanji set Nick='to eat',RusNick='есть' where Nomer=6355"));
    }
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ASSERT_TRUE(EditorModeOn);
    auto* w = qobject_cast<editor::TTangoEditForm*>(OpenWordEditor(form));
    auto* k = qobject_cast<editor::TKEFrame*>(OpenKanjiEditor(form));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(k, nullptr);
    w->findChild<QCheckBox*>(u("RuzezazTableBox"))->setChecked(true);
    ASSERT_TRUE(MasterDatabaseInUse);
    ASSERT_TRUE(k->GotoNumber(6355));
    const struct {
        const char* choice;
        QString nick;
    } cases[] = {{"OnlyEnglish", u("to eat")}, {"OnlyRussian", u("есть")}, {"OnlyEnglish", u("to eat")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        w->findChild<QRadioButton*>(u(c.choice))->setChecked(true);
        KanjiArray[6355].Nick = u("stale");
        QTest::mouseClick(k->findChild<QLabel*>(u("KanjiImage")), Qt::LeftButton);  // writes the row
        EXPECT_EQ(KanjiArray[6355].Nick, c.nick);
    }
    w->findChild<QCheckBox*>(u("RuzezazTableBox"))->setChecked(false);
    closeWindow(form);
}

}  // namespace
