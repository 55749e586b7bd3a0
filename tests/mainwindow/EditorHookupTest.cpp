// The maintainers' editor in the started main window: with a master beside
// the edition, F12's word editor switches the whole program to the master
// and back, and its "Outside" word queries fill the window's word dictionary.

#include "common/FreshStart.h"
#include "common/MessagesSaid.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "editor/EditionSchema.h"
#include "editor/MasterRowEditor.h"
#include "entry/widgets/Entry.h"
#include "editor/widgets/KanjiEditFrame.h"
#include "editor/widgets/TangoEditForm.h"
#include "mainwindow/ShortcutTable.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/EditorSetup.h"
#include "mainwindow/widgets/LookUpKeys.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/RadicalInformationSetup.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "platform/db/Database.h"
#include "platform/os/Folders.h"
#include "search/widgets/RadicalTableFrame.h"
#include "toolkit/Syllables.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/widgets/PhonDict.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class EditorHookup : public testsupport::FreshStartTest {
protected:
    void SetUp() override {
        FreshStartTest::SetUp();
        const QString edition = makeUserDatabase();
        {
            // Two words of the edition, under numbers the master does not use.
            db::Connection ed({u("DriverID=SQLite"), u("Database=") + edition});
            ed.connect(false);
            for (const char* column : {"K2 INTEGER DEFAULT 0", "K3 INTEGER DEFAULT 0", "K4 INTEGER DEFAULT 0",
                                       "Reading TEXT DEFAULT ''", "Meaning TEXT DEFAULT ''", "Utility INTEGER DEFAULT 10"})
                ed.exec(u("Alter table Tango add column ") + u(column));
            ed.exec(u("Insert into Tango (Nomer,K1,Kana,Reading,Meaning) values (5,1,'1','taberu','to eat'),"
                      "(7,1,'1mono','tabemono','food')"));
        }
        db::Connection master({u("DriverID=SQLite"), u("Database=") + masterPath()});
        master.connect(true);
        editor::CreateMasterTables(master);
        master.exec(u("Insert into Kanji (Nomer,Uncd,Meanings) values (1,39135,'eat')"));
        master.exec(u("Insert into Tango (Nomer,K1,Quality,Reading,Meaning,Russian) values "
                      "(1,1,9,'taberu','to eat','есть'),(2,1,9,'tabemono','food','еда')"));
    }
    QString masterPath() const { return QDir(userEditionDir()).filePath(u("RUZEZAZ.db")); }
    QString inUse() const { return QFileInfo(TheDataModule->FDConnection.databasePath()).absoluteFilePath(); }
    static std::vector<int> shownWords(TLookUp& form) {
        std::vector<int> n;
        for (const words::WQType& w : static_cast<words::TPhonDict*>(form.PhD)->Found.WQ) n.push_back(w.Nomer);
        return n;
    }
    static void outside(editor::TTangoEditForm* w, const QString& sql) {
        w->findChild<QLineEdit*>(u("SQLEdit2"))->setText(sql);
        w->findChild<QCheckBox*>(u("SQLCheckBox2"))->setChecked(true);
        QTest::mouseClick(w->findChild<QPushButton*>(u("SQLButton2")), Qt::LeftButton);
    }
};

TEST_F(EditorHookup, WordEditorSwitchesTheProgramAndSendsWordsToTheDictionary) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ASSERT_TRUE(EditorModeOn);
    auto* w = qobject_cast<editor::TTangoEditForm*>(OpenWordEditor(form));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isMaximized());
    EXPECT_TRUE(WordEditorOpen);
    const QString edition = inUse();
    ASSERT_NE(edition, QFileInfo(masterPath()).absoluteFilePath());

    // The edition's words, by the edition's numbers.
    std::vector<int> first;
    {
        db::Cursor c(TheDataModule->FDConnection, u("Select Nomer from Tango where Nomer<100000 order by Nomer"));
        for (c.first(); !c.eof(); c.next()) first.push_back(int(c.field(0).asInteger()));
    }
    ASSERT_EQ(first, (std::vector<int>{5, 7}));
    w->QueryButtonClick();
    outside(w, u("Select * from Tango where Reading like 'tabe%' order by Nomer"));
    // In the word panel's chosen order (romaji: tabemono before taberu), not the query's.
    EXPECT_EQ(shownWords(form), (std::vector<int>{7, 5}));

    // The master in use: the whole program reads it, and the queries with it.
    w->findChild<QCheckBox*>(u("RuzezazTableBox"))->setChecked(true);
    EXPECT_EQ(inUse(), QFileInfo(masterPath()).absoluteFilePath());
    EXPECT_EQ(form.Settings.DecompositionDepth, 1);
    outside(w, u("Select * from Tango where Reading like 'tabe%' order by Nomer"));
    EXPECT_EQ(shownWords(form), (std::vector<int>{2, 1}));
    EXPECT_EQ(static_cast<words::TPhonDict*>(form.PhD)->Found.WQ[0].Meaning, u("еда"));

    // The window's own keys: F5 the English data (with the word dictionary on view), F4 the words again.
    StartUpDone = true;  // keys wait for the end of start-up
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(form.PhD->isVisible());
    // The key table reads a key where it is delivered: the focused control.
    auto focused = [&form]() -> QWidget* {
        QWidget* f = QApplication::focusWidget();
        return f && f->window() == &form ? f : &form;
    };
    QTest::keyClick(focused(), Qt::Key_F5);
    EXPECT_TRUE(w->findChild<QCheckBox*>(u("EnglishDataCheckBox"))->isChecked());
    EXPECT_FALSE(RussianData);
    TheDataModule->WordsTable.close();
    QTest::keyClick(focused(), Qt::Key_F4);
    EXPECT_TRUE(TheDataModule->WordsTable.active());
    QTest::keyClick(focused(), Qt::Key_F5);
    EXPECT_TRUE(RussianData);

    // The kanji editor's picture writes the row and the program shows it at once.
    std::vector<int> entries;
    form.InsertEntry = [&](int k) { entries.push_back(k); };
    auto* k = qobject_cast<editor::TKEFrame*>(OpenKanjiEditor(form));
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(k->GotoNumber(1));
    k->findChild<QLineEdit*>(u("NickEdit"))->setText(u("to dine"));
    QTest::mouseClick(k->findChild<QWidget*>(u("KanjiImage")), Qt::LeftButton);
    EXPECT_EQ(entries, std::vector<int>{1});
    EXPECT_EQ(KanjiArray[1].Nick, u("to dine"));

    w->findChild<QCheckBox*>(u("RuzezazTableBox"))->setChecked(false);
    EXPECT_EQ(inUse(), edition);
    EXPECT_EQ(form.Settings.DecompositionDepth, 4);
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

// The word editor shows its word as the word dictionary draws it, meaning
// and all, and COPY or F10 give the written form of that drawing.
TEST_F(EditorHookup, WordEditorDrawsTheWordAsTheDictionaryDoes) {
    {
        db::Connection master({u("DriverID=SQLite"), u("Database=") + masterPath()});
        master.connect(false);
        master.exec(u("Update Tango set Kana='1beru' where Nomer=1"));
    }
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    auto* w = qobject_cast<editor::TTangoEditForm*>(OpenWordEditor(form));
    ASSERT_NE(w, nullptr);
    w->GoToWord(1);
    auto* pole = w->findChild<QLabel*>(u("Pole"));
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->size(), QSize(500, 50));
    const QImage before = pole->pixmap().toImage();
    ASSERT_FALSE(before.isNull());
    const auto inked = [](const QImage& im) {
        const QRgb ground = im.pixel(im.width() - 1, im.height() - 1);
        int n = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) n += im.pixel(x, y) != ground;
        return n;
    };
    EXPECT_GT(inked(before), 50);

    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    const QString written = CodeToText(1) + u("べる");  // kanji 1 as the program knows it
    clipboard->clear();
    QTest::mouseClick(w->findChild<QPushButton*>(u("CopyButton")), Qt::LeftButton);
    EXPECT_EQ(clipboard->text(), written);
    clipboard->clear();
    QTest::keyClick(w, Qt::Key_F10);
    EXPECT_EQ(clipboard->text(), written);

    // A new meaning is drawn at once.
    w->findChild<QPlainTextEdit*>(u("EnglishMemo"))->setPlainText(u("to eat a great many things at once"));
    w->findChild<QPlainTextEdit*>(u("RussianMemo"))->setPlainText(u("съесть очень много всего сразу"));
    w->GoToWord(2);
    w->GoToWord(1);
    EXPECT_NE(pole->pixmap().toImage(), before);
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

// The results panel's "?" with the master in use runs the word editor's
// first SQL line instead of opening its page; F1-F3 are the clipboard's.
// An empty file (or any file without the editors' tables) named like the
// master: each editor key says what is wrong and opens nothing.
TEST_F(EditorHookup, MasterWithoutTablesOpensNoEditorAndSaysWhy) {
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "an empty file" : "a database without the tables");
        QFile::remove(masterPath());
        if (empty) {
            QFile f(masterPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        } else {
            db::Connection other({u("DriverID=SQLite"), u("Database=") + masterPath()});
            other.connect(true);
            other.exec(u("Create table Notes (a)"));
        }
        TLookUp form;
        ASSERT_TRUE(startWindow(form));
        ASSERT_TRUE(EditorModeOn);
        std::optional<testsupport::MessagesSaid> messages(std::in_place);
        EXPECT_EQ(OpenWordEditor(form), nullptr);
        EXPECT_EQ(OpenKanjiEditor(form), nullptr);
        EXPECT_EQ(OpenRadicalEditor(form), nullptr);
        const QStringList said = messages->texts;
        messages.reset();
        EXPECT_TRUE(form.findChildren<editor::TTangoEditForm*>().isEmpty());
        ASSERT_EQ(said.size(), 3) << said.join(u(" | ")).toStdString();
        for (const char* table : {"Tango", "Kanji", "Elements"})
            EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const QString& t) { return t.contains(u(table)); }))
                << table << ": " << said.join(u(" | ")).toStdString();
        form.CloseConfirmed = true;
        form.close();
    }
}

// Closing the program with edits typed into an editor, shown or hidden,
// writes them; when the master refuses the write, the program stays open,
// the editor comes forward with the edit and the user is told, and the next
// close writes it.
TEST_F(EditorHookup, CloseWritesTheEditorsEditsOrStaysOpen) {
    const struct {
        const char* name;
        std::function<QWidget*(TLookUp&)> open;
        const char* edit;
        const char* number;  // the label that shows the row's number
        const char* stored;
    } cases[] = {
        {"kanji editor", [](TLookUp& f) { return OpenKanjiEditor(f); }, "ConciseEdit", "CurrentNumberLabel",
         "Select Concise from Kanji where Nomer=%1"},
        {"word editor", [](TLookUp& f) { return OpenWordEditor(f); }, "EnglishMemo", "NomerLabel",
         "Select Meaning from Tango where Nomer=%1"},
    };
    for (const auto& c : cases) {
        for (const bool refused : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (refused ? ", refused once" : ""));
            const QString typed = u("it's typed; -- ") + u(c.name) + (refused ? u(" again") : QString());
            QString number;
            {
                TLookUp form;
                ASSERT_TRUE(startWindow(form));
                ASSERT_TRUE(EditorModeOn);
                QWidget* w = c.open(form);
                ASSERT_NE(w, nullptr);
                number = w->findChild<QLabel*>(u(c.number))->text();
                ASSERT_FALSE(number.isEmpty());
                if (auto* line = w->findChild<QLineEdit*>(u(c.edit))) line->setText(typed);
                else w->findChild<QPlainTextEdit*>(u(c.edit))->setPlainText(typed);
                w->hide();
                if (refused) {
                    TheDataModule->RUZEZAZConnection->exec(u("PRAGMA query_only=1"));
                    std::optional<testsupport::MessagesSaid> messages(std::in_place);
                    SetNextQuestionAnswer(std::make_pair(true, false));
                    EXPECT_FALSE(form.close());
                    const QStringList said = messages->texts;
                    messages.reset();
                    EXPECT_TRUE(form.isVisible());
                    EXPECT_TRUE(w->isVisible()) << "the editor comes forward";
                    ASSERT_EQ(said.size(), 1) << said.join(u(" | ")).toStdString();
                    EXPECT_TRUE(said[0].startsWith(u("The editor's changes could not be written")));
                    EXPECT_TRUE(w->findChild<QLabel*>(u("MessageLabel"))->text().contains(u("not written")));
                    TheDataModule->RUZEZAZConnection->exec(u("PRAGMA query_only=0"));
                }
                SetNextQuestionAnswer(std::make_pair(true, false));
                EXPECT_TRUE(form.close());
            }
            db::Connection master({u("DriverID=SQLite"), u("Database=") + masterPath()});
            master.connect(false);
            db::Cursor stored(master, u(c.stored).arg(number));
            EXPECT_EQ(stored.field(0).asString(), typed);
            nextRun();
        }
    }
}

TEST_F(EditorHookup, ResultsHelpButtonRunsTheFirstSqlLineOnTheMaster) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ASSERT_TRUE(EditorModeOn);
    ASSERT_TRUE(bool(form.ShowHelpChapter));
    std::vector<QString> chapters;
    form.ShowHelpChapter = [&, open = form.ShowHelpChapter](const QString& c) {
        chapters.push_back(c);
        open(c);
    };
    std::vector<int> entries;
    form.InsertEntry = [&](int k) { entries.push_back(k); };

    // No word editor yet: the button is the help button.
    form.LURHelpButton->click();
    EXPECT_EQ(chapters, std::vector<QString>{u("results.htm")});

    auto* w = qobject_cast<editor::TTangoEditForm*>(OpenWordEditor(form));
    ASSERT_NE(w, nullptr);
    auto* line = w->findChild<QLineEdit*>(u("SQLEdit1"));
    auto* outsideBox = w->findChild<QCheckBox*>(u("SQLCheckBox1"));
    auto* grid = w->findChild<QTableWidget*>(u("QueryGrid"));
    ASSERT_TRUE(line && outsideBox && grid);
    EXPECT_FALSE(line->text().isEmpty());  // the line starts with its stock query

    // Editor mode with the edition in use: still the help page, the grid untouched.
    line->setText(u("Select Nomer, Meanings from Kanji"));
    form.LURHelpButton->click();
    EXPECT_EQ(chapters.size(), 2u);
    EXPECT_EQ(grid->rowCount(), 0);

    w->findChild<QCheckBox*>(u("RuzezazTableBox"))->setChecked(true);
    ASSERT_TRUE(MasterDatabaseInUse);
    const struct {
        const char* what;
        const char* sql;
        bool outside;
        int gridRows;
        std::vector<int> entries;
        bool help;
    } cases[] = {
        {"the master's rows in the grid", "Select Nomer, Meanings from Kanji where Meanings='eat'", false, 1, {}, false},
        {"one kanji sent outside opens its entry", "Select * from Kanji where Nomer=1", true, 0, {1}, false},
        {"an empty line leaves the button its page", "", false, 0, {}, true},
    };
    for (const auto& c : cases) {
        grid->setRowCount(0);
        entries.clear();
        chapters.clear();
        line->setText(u(c.sql));
        outsideBox->setChecked(c.outside);
        form.LURHelpButton->click();
        EXPECT_EQ(grid->rowCount(), c.gridRows) << c.what;
        EXPECT_EQ(entries, c.entries) << c.what;
        EXPECT_EQ(chapters, c.help ? std::vector<QString>{u("results.htm")} : std::vector<QString>{}) << c.what;
    }

    // F11 shows the kanji editor and hides it again, from either window.
    StartUpDone = true;
    QApplication::setActiveWindow(&form);
    // The key table reads a key where it is delivered: the focused control.
    auto focused = [&form]() -> QWidget* {
        QWidget* f = QApplication::focusWidget();
        return f && f->window() == &form ? f : &form;
    };
    QTest::keyClick(focused(), Qt::Key_F11);
    auto* kanjiEditor = form.findChild<editor::TKEFrame*>();
    ASSERT_NE(kanjiEditor, nullptr);
    EXPECT_TRUE(kanjiEditor->isVisible());
    EXPECT_TRUE(KanjiEditorOpen);
    QApplication::setActiveWindow(&form);
    QTest::keyClick(focused(), Qt::Key_F11);
    EXPECT_FALSE(kanjiEditor->isVisible());
    EXPECT_FALSE(KanjiEditorOpen);
    QTest::keyClick(w, Qt::Key_F11);
    EXPECT_TRUE(kanjiEditor->isVisible());
    QTest::keyClick(w, Qt::Key_F11);
    EXPECT_FALSE(kanjiEditor->isVisible());
    // Closed by its window, the editor no longer holds Backspace back from the history.
    QTest::keyClick(w, Qt::Key_F11);
    ASSERT_TRUE(KanjiEditorOpen);
    kanjiEditor->close();
    EXPECT_FALSE(KanjiEditorOpen);
    // From the word editor back to the main window.
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(WordEditorOpen);
    QApplication::setActiveWindow(&form);
    // The word editor left behind no longer counts as open either: while an
    // editor is open the editing keys stay with the focused control.
    EXPECT_FALSE(WordEditorOpen);
    form.setFocus();
    QTest::keyClick(&form, Qt::Key_Backspace);
    EXPECT_EQ(shortcuts::CmdName(LastKeyCommand()), shortcuts::CmdName(shortcuts::Cmd::HistoryBack));
    // The kanji editor open: Backspace stays with the focused control.
    QTest::keyClick(&form, Qt::Key_F11);
    ASSERT_TRUE(KanjiEditorOpen);
    QApplication::setActiveWindow(&form);
    form.setFocus();
    QTest::keyClick(&form, Qt::Key_Backspace);
    EXPECT_EQ(shortcuts::CmdName(LastKeyCommand()), shortcuts::CmdName(shortcuts::Cmd::BelongsToBox));
    QTest::keyClick(&form, Qt::Key_F11);
    ASSERT_FALSE(KanjiEditorOpen);

    // F1 copies in editor mode instead of opening the main page.
    chapters.clear();
    QApplication::setActiveWindow(&form);
    form.setFocus();
    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_EQ(shortcuts::CmdName(LastKeyCommand()), shortcuts::CmdName(shortcuts::Cmd::Copy));
    EXPECT_TRUE(chapters.empty());

    w->findChild<QCheckBox*>(u("RuzezazTableBox"))->setChecked(false);
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

}  // namespace

namespace {

// The kanji editor opens over the radical table, one pixel inside its host,
// and follows the host when it changes its size.
// With the radical table not on show (a small screen shows two panels), the
// kanji and radical editors open at their own sizes, and the word editor
// maximised, and each must fit the screen's work area: no field or button of
// theirs is off the screen.
TEST_F(EditorHookup, EditorsStayOnASmallScreen) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ASSERT_TRUE(EditorModeOn);
    form.RightContainer->hide();
    const QRect area = form.screen()->availableGeometry();
    ASSERT_LT(area.width(), 900) << "the offscreen screen is expected to be small";
    for (QWidget* w : {OpenKanjiEditor(form), OpenRadicalEditor(form), OpenWordEditor(form)}) {
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(w->frameGeometry())) << w->objectName().toStdString() << " at " << w->x() << ","
                                                       << w->y() << " " << w->frameGeometry().width() << "x"
                                                       << w->frameGeometry().height();
        // A window manager cannot make a window smaller than this either.
        const QSize least = w->minimumSize().expandedTo(w->minimumSizeHint());
        EXPECT_LE(least.width(), area.width()) << w->objectName().toStdString();
        EXPECT_LE(least.height(), area.height()) << w->objectName().toStdString();
    }
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

// The radical editor stands below the first radical panel, where the second
// panel opens: "One more panel" puts the editor away and shows the panel
// there; opening the editor again closes the second panel, as it hides the
// radical's decomposition.
TEST_F(EditorHookup, TheSecondRadicalPanelAndTheRadicalEditorTakeTurnsBelowTheFirst) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ASSERT_TRUE(EditorModeOn);
    form.resize(1200, 900);
    ShowRadicalPanel(form);
    QApplication::processEvents();
    auto* panels = qobject_cast<RadInfoPanels*>(form.RInf);
    ASSERT_NE(panels, nullptr);
    TRadInfo* first = panels->RInf[0];
    ASSERT_NE(first, nullptr);
    QWidget* editor = OpenRadicalEditor(form);
    ASSERT_NE(editor, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(RadInfoEditorOpen);

    first->OneMorePanelAction->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(panels->SecondPanelOpen());
    TRadInfo* second = panels->RInf[1];
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(RadInfoEditorOpen);
    // The second panel fills the column below the first.
    EXPECT_GE(second->y(), first->geometry().bottom());
    EXPECT_GT(second->height(), panels->height() / 3);

    ASSERT_EQ(OpenRadicalEditor(form), editor);
    QApplication::processEvents();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(panels->SecondPanelOpen());
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(first->OneMorePanelAction->isEnabled());
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

TEST_F(EditorHookup, KanjiEditorStandsOverTheRadicalTable) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ASSERT_TRUE(EditorModeOn);
    form.RightContainer->show();
    QApplication::processEvents();
    ASSERT_GT(form.RightContainer->width(), 2);
    auto* k = qobject_cast<editor::TKEFrame*>(OpenKanjiEditor(form));
    ASSERT_NE(k, nullptr);
    QApplication::processEvents();
    // Over the table, one pixel inside its host; an editor that cannot be so
    // narrow keeps its right edge on the host's, as far as the screen allows.
    auto expectOverTheTable = [&] {
        const QRect host(form.RightContainer->mapToGlobal(QPoint(1, 1)), form.RightContainer->size() - QSize(2, 2));
        EXPECT_EQ(k->geometry().top(), host.top());
        if (k->width() <= host.width()) {
            EXPECT_EQ(k->geometry().left(), host.left());
            EXPECT_EQ(k->width(), host.width());
        } else if (k->width() <= host.right() + 1) {
            EXPECT_EQ(k->geometry().right(), host.right());
        } else {
            EXPECT_EQ(k->geometry().left(), 0);  // it would leave the screen on the left
        }
    };
    expectOverTheTable();
    form.resize(form.width() + 60, form.height());
    QApplication::processEvents();
    expectOverTheTable();
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

// Alt on a kanji of the entry offers it to the flashcard groups, except
// while the kanji editor is open: then the editor moves to that kanji.
TEST_F(EditorHookup, AKanjiForTheGroupsGoesToTheOpenKanjiEditor) {
    {
        db::Connection master({u("DriverID=SQLite"), u("Database=") + masterPath()});
        master.connect(false);
        master.exec(u("Insert into Kanji (Nomer,Uncd,Meanings) values (2,39154,'drink')"));
    }
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    auto* k = qobject_cast<editor::TKEFrame*>(OpenKanjiEditor(form));
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(k->GotoNumber(1));
    ASSERT_TRUE(form.Entry->services.AddKanjiToDrill);
    form.Entry->services.AddKanjiToDrill(2);
    EXPECT_EQ(k->row().key(), 2);
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

// F11 pressed in a box of the kanji editor hides the editor, as F11 in the
// main window does.
// "Table of radicals" brings the table itself back from under the kanji editor.
TEST_F(EditorHookup, TableOfRadicalsClosesTheKanjiEditor) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ASSERT_TRUE(EditorModeOn);
    auto* k = qobject_cast<editor::TKEFrame*>(OpenKanjiEditor(form));
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(k->isVisible());
    form.RightToolBarButtons[3]->click();  // "Flashcards": the editor stays
    EXPECT_TRUE(k->isVisible());
    EXPECT_TRUE(KanjiEditorOpen);
    form.RightToolBarButtons[1]->click();  // "Table of radicals"
    EXPECT_FALSE(k->isVisible());
    EXPECT_FALSE(KanjiEditorOpen);
    EXPECT_TRUE(form.RM->isVisible());
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

TEST_F(EditorHookup, F11InTheKanjiEditorHidesIt) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ASSERT_TRUE(EditorModeOn);
    auto* k = qobject_cast<editor::TKEFrame*>(OpenKanjiEditor(form));
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(k->isVisible());
    auto* box = k->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F11);
    EXPECT_FALSE(k->isVisible());
    EXPECT_FALSE(KanjiEditorOpen);
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

}  // namespace
