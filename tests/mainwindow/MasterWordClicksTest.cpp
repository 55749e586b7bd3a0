// The maintainers' clicks on a word of the word dictionary while the program
// reads the master database (the word editor, the kanji editor's compounds,
// the clipboard, the red cross-out), the same clicks on the edition, and F5
// with its modifiers in editor mode; the word search typed on the master and
// the editor's F12, F11 and F4 with their modifiers.

#include "common/FreshStart.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "drills/widgets/DGForm.h"
#include "editor/EditionSchema.h"
#include "editor/WordEditorSession.h"
#include "editor/widgets/KanjiEditFrame.h"
#include "editor/widgets/TangoEditForm.h"
#include "mainwindow/widgets/EditorSetup.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/db/Database.h"
#include "platform/os/Folders.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/WordEntryLayout.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordSearchBox.h"
#include "words/widgets/WordResults.h"

#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

constexpr QRgb kRed = 0xFFFF0000;

class MasterWordClicks : public testsupport::FreshStartTest {
protected:
    void SetUp() override {
        FreshStartTest::SetUp();
        const QString edition = makeUserDatabase();
        // Two words of the edition, under numbers the master does not use.
        addTwoWords(edition);
        db::Connection master({u("DriverID=SQLite"), u("Database=") + masterPath()});
        master.connect(true);
        editor::CreateMasterTables(master);
        master.exec(u("Insert into Kanji (Nomer,Uncd,Meanings) values (6355,40845,'dragon')"));
        master.exec(u("Insert into Tango (Nomer,K1,Kana,Quality,Reading,Meaning,Russian) values "
                      "(1,6355,'1beru',9,'taberu','to eat','есть'),(2,6355,'1mono',9,'tabemono','food','еда')"));
        QApplication::clipboard()->setText(u("untouched"));
    }
    QString masterPath() const { return QDir(userEditionDir()).filePath(u("RUZEZAZ.db")); }

    // Straight from the file, past the program's own connections.
    int masterQuality(int nomer) const {
        db::Connection m({u("DriverID=SQLite"), u("Database=") + masterPath()});
        m.connect(false);
        db::Cursor c(m, u("Select Quality from Tango where Nomer=") + QString::number(nomer));
        c.first();
        return int(c.field(0).asInteger());
    }

    static words::TPhonDict* phd(TLookUp& form) { return static_cast<words::TPhonDict*>(form.PhD); }

    // The words shown, laid out; the point on the first glyph of entry `entry`.
    static QPoint showWords(TLookUp& form, const std::vector<int>& numbers, int entry) {
        phd(form)->ShowWordNumbers(numbers);
        words::WordResults* r = phd(form)->Results;
        r->finishPage();
        const auto& image = r->page().images().at(0);
        const auto& glyph = image.entries.at(size_t(entry)).chars.at(0);
        const double top = image.tops.at(size_t(entry));
        return QPoint(int(glyph.x + glyph.size / 2), int(top + glyph.y + glyph.size / 2));
    }
    static QWidget* column(TLookUp& form) {
        return phd(form)->Results->findChild<QScrollArea*>(u("EntryBox1"))->widget();
    }
    static void click(TLookUp& form, QPoint at, Qt::MouseButton b, Qt::KeyboardModifiers m) {
        QTest::mouseClick(column(form), b, m, at);
    }
    // Keys go where the window delivers them: the focused control.
    static void key(TLookUp& form, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QApplication::setActiveWindow(&form);
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f && f->window() == &form ? f : &form, k, m);
    }
    static QImage picture(TLookUp& form) { return column(form)->grab().toImage(); }
    // The two strokes of a cross-out at row y: x 2 to 149, rows y, y+1, y+4, y+5.
    static bool crossedAt(const QImage& im, int y) {
        for (int x : {2, 80, 149})
            for (int dy : {0, 1, 4, 5})
                if (im.pixel(x, y + dy) != kRed) return false;
        return true;
    }
};

// Each modifier set on the master's words does its own thing and only that.
TEST_F(MasterWordClicks, ModifiersOnAMasterWord) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ASSERT_TRUE(EditorModeOn);
    auto* w = qobject_cast<editor::TTangoEditForm*>(OpenWordEditor(form));
    ASSERT_NE(w, nullptr);
    // Maximised; restored it stands at its screen's top left, as wide as the
    // screen and 40 pixels lower.
    EXPECT_TRUE(w->isMaximized());
    const QRect screen = w->screen()->geometry();
    EXPECT_EQ(w->normalGeometry(), QRect(screen.x(), screen.y(), screen.width(), screen.height() - 40));
    w->findChild<QCheckBox*>(u("RuzezazTableBox"))->setChecked(true);
    ASSERT_TRUE(MasterDatabaseInUse);
    auto* k = qobject_cast<editor::TKEFrame*>(OpenKanjiEditor(form));
    ASSERT_NE(k, nullptr);
    auto* compound = k->findChild<QLineEdit*>(u("CompoundToAddEdit"));
    auto* nomerEdit = w->findChild<QLineEdit*>(u("NomerEdit"));
    auto* inputWord = w->findChild<QLineEdit*>(u("InputWordEdit"));
    auto* inputReading = w->findChild<QLineEdit*>(u("InputReadingEdit"));
    auto* inputEnglish = w->findChild<QLineEdit*>(u("InputEnglishEdit"));
    auto* inputRussian = w->findChild<QLineEdit*>(u("InputRussianEdit"));
    QWidget* inputPanel = w->findChild<QWidget*>(u("InputRectangle"));
    ASSERT_TRUE(compound && nomerEdit && inputWord && inputReading && inputEnglish && inputRussian && inputPanel);

    enum Effect { Clipboard, Compound, GoTo, NewWord, Freed, Nothing };
    const struct {
        const char* what;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        bool kanjiEditorOpen;
        Effect effect;
    } cases[] = {
        {"Ctrl+right copies the number", Qt::RightButton, Qt::ControlModifier, true, Clipboard},
        {"Ctrl+left gives the kanji editor the number", Qt::LeftButton, Qt::ControlModifier, true, Compound},
        {"Ctrl+middle as Ctrl+left", Qt::MiddleButton, Qt::ControlModifier, true, Compound},
        {"Ctrl+left with the kanji editor closed", Qt::LeftButton, Qt::ControlModifier, false, Nothing},
        {"Ctrl+Alt goes to the word in the editor", Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, true, GoTo},
        {"Ctrl+Alt+right as well", Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, true, GoTo},
        {"Alt offers the word as a new one", Qt::LeftButton, Qt::AltModifier, true, NewWord},
        {"Ctrl+Shift is no rule here", Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, true, Nothing},
        {"Alt+Shift is no rule here", Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier, true, Nothing},
        {"Ctrl+Alt+Shift frees the word and crosses it out", Qt::LeftButton,
         Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, true, Freed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Entry 0 is word 2 (romaji order: tabemono, taberu); the editor
        // stands on word 1 with its input panel closed.
        const QPoint at = showWords(form, {1, 2}, 0);
        ASSERT_EQ(phd(form)->Results->page().word(0, 0)->Nomer, 2);
        if (c.kanjiEditorOpen) OpenKanjiEditor(form);
        else if (k->isVisible()) ToggleKanjiEditor(form);
        ASSERT_EQ(KanjiEditorOpen, c.kanjiEditorOpen);
        w->GoToWord(1);
        w->hide();
        WordEditorOpen = false;
        inputPanel->hide();
        for (QLineEdit* e : {compound, nomerEdit, inputWord, inputReading, inputEnglish, inputRussian}) e->setText(u("old"));
        QApplication::clipboard()->setText(u("untouched"));
        const QImage before = picture(form);
        ASSERT_FALSE(crossedAt(before, at.y()));

        click(form, at, c.button, c.mods);

        EXPECT_EQ(QApplication::clipboard()->text(), c.effect == Clipboard ? u("2") : u("untouched"));
        EXPECT_EQ(compound->text(), c.effect == Compound ? u("2") : u("old"));
        EXPECT_EQ(nomerEdit->text(), c.effect == GoTo ? u("2") : u("old"));
        // Going to the word, and freeing it, make it the editor's current word.
        EXPECT_EQ(w->session().word().key(), c.effect == GoTo || c.effect == Freed ? 2 : 1);
        EXPECT_EQ(w->isVisible(), c.effect == GoTo || c.effect == NewWord);
        EXPECT_EQ(WordEditorOpen, c.effect == GoTo || c.effect == NewWord);
        EXPECT_EQ(inputPanel->isVisible(), c.effect == NewWord);
        if (c.effect == NewWord) {
            EXPECT_EQ(inputWord->text(), u("龍もの"));
            EXPECT_EQ(inputReading->text(), u("tabemono"));
            EXPECT_EQ(inputEnglish->text(), QString());
            EXPECT_EQ(inputRussian->text(), QString());
        } else {
            for (QLineEdit* e : {inputWord, inputReading, inputEnglish, inputRussian}) EXPECT_EQ(e->text(), u("old"));
        }
        EXPECT_EQ(masterQuality(2), c.effect == Freed ? -1 : 9);
        EXPECT_EQ(masterQuality(1), 9);
        EXPECT_EQ(crossedAt(picture(form), at.y()), c.effect == Freed);
        if (c.effect == Freed) {
            EXPECT_EQ(phd(form)->Results->crossedOut(), (std::vector<std::pair<int, int>>{{0, at.y()}}));
            // The strokes stop at x 150 and do not reach above the click.
            const QImage after = picture(form);
            EXPECT_NE(after.pixel(151, at.y()), kRed);
            EXPECT_NE(after.pixel(1, at.y()), kRed);
            EXPECT_EQ(after.pixel(80, at.y() - 1), before.pixel(80, at.y() - 1));
            // Back for the next case.
            db::Connection m({u("DriverID=SQLite"), u("Database=") + masterPath()});
            m.connect(false);
            m.exec(u("Update Tango set Quality=9 where Nomer=2"));
        }
    }
    // A new list of words starts without marks.
    showWords(form, {1, 2}, 0);
    EXPECT_TRUE(phd(form)->Results->crossedOut().empty());
}

// A word the master no longer has: the editor says so and nothing is crossed out.
TEST_F(MasterWordClicks, FreeingAMissingWordMarksNothing) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    auto* w = qobject_cast<editor::TTangoEditForm*>(OpenWordEditor(form));
    ASSERT_NE(w, nullptr);
    // Maximised; restored it stands at its screen's top left, as wide as the
    // screen and 40 pixels lower.
    EXPECT_TRUE(w->isMaximized());
    const QRect screen = w->screen()->geometry();
    EXPECT_EQ(w->normalGeometry(), QRect(screen.x(), screen.y(), screen.width(), screen.height() - 40));
    w->findChild<QCheckBox*>(u("RuzezazTableBox"))->setChecked(true);
    ASSERT_TRUE(MasterDatabaseInUse);
    const QPoint at = showWords(form, {1, 2}, 0);
    {
        db::Connection m({u("DriverID=SQLite"), u("Database=") + masterPath()});
        m.connect(false);
        m.exec(u("Delete from Tango where Nomer=2"));
    }
    click(form, at, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(phd(form)->Results->crossedOut().empty());
    EXPECT_FALSE(crossedAt(picture(form), at.y()));
    EXPECT_EQ(w->findChild<QLabel*>(u("MessageLabel"))->text(), u("No word has that number."));
}

// The Italian master takes no new words from the dictionary.
TEST_F(MasterWordClicks, AltOnTheItalianMasterOffersNothing) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    auto* w = qobject_cast<editor::TTangoEditForm*>(OpenWordEditor(form));
    ASSERT_NE(w, nullptr);
    // Maximised; restored it stands at its screen's top left, as wide as the
    // screen and 40 pixels lower.
    EXPECT_TRUE(w->isMaximized());
    const QRect screen = w->screen()->geometry();
    EXPECT_EQ(w->normalGeometry(), QRect(screen.x(), screen.y(), screen.width(), screen.height() - 40));
    w->findChild<QCheckBox*>(u("RuzezazTableBox"))->setChecked(true);
    ASSERT_TRUE(MasterDatabaseInUse);
    const QPoint at = showWords(form, {1, 2}, 0);
    ItalianDatabase = true;
    w->hide();
    auto* inputWord = w->findChild<QLineEdit*>(u("InputWordEdit"));
    inputWord->clear();
    click(form, at, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(inputWord->text(), QString());
    EXPECT_FALSE(w->isVisible());
}

// On the edition the same clicks keep their everyday meaning: nothing
// reaches the editors, the clipboard or the picture; Alt+left offers the
// word to the flashcard groups.
TEST_F(MasterWordClicks, TheEditionKeepsItsOwnClicks) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    ASSERT_TRUE(EditorModeOn);
    ASSERT_FALSE(MasterDatabaseInUse);
    auto* k = qobject_cast<editor::TKEFrame*>(OpenKanjiEditor(form));
    ASSERT_NE(k, nullptr);
    auto* compound = k->findChild<QLineEdit*>(u("CompoundToAddEdit"));
    compound->setText(u("old"));
    const QPoint at = showWords(form, {5, 7}, 0);
    ASSERT_EQ(phd(form)->Results->page().word(0, 0)->Nomer, 7);
    std::vector<std::pair<int, int>> extra;
    form.findChild<words::WordResults*>()->OpenInExtraEntry = [&](int kanji, int e) { extra.emplace_back(kanji, e); };

    const Qt::KeyboardModifiers mods[] = {Qt::ControlModifier, Qt::ControlModifier | Qt::AltModifier,
                                          Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier};
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        for (Qt::KeyboardModifiers m : mods) click(form, at, b, m);
    EXPECT_EQ(QApplication::clipboard()->text(), u("untouched"));
    EXPECT_EQ(compound->text(), u("old"));
    EXPECT_EQ(form.findChild<editor::TTangoEditForm*>(), nullptr);
    EXPECT_FALSE(crossedAt(picture(form), at.y()));
    EXPECT_TRUE(phd(form)->Results->crossedOut().empty());
    EXPECT_EQ(masterQuality(2), 9);
    // Ctrl on a kanji of the edition's word opens it in the left extra entry.
    EXPECT_EQ(extra, (std::vector<std::pair<int, int>>{{6355, 1}}));

    click(form, at, Qt::LeftButton, Qt::AltModifier);
    auto* groups = form.findChild<TDGForm*>();
    ASSERT_NE(groups, nullptr);
    EXPECT_TRUE(groups->isVisible());
    EXPECT_EQ(groups->WordToAdd.TI, 7);
    EXPECT_EQ(form.findChild<editor::TTangoEditForm*>(), nullptr);
}

// F5 in editor mode with the master in use turns the English data over with
// any modifiers the key table leaves to it; plain F5 opens a hidden word
// dictionary instead.
TEST_F(MasterWordClicks, F5TurnsTheEnglishDataOver) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    StartUpDone = true;
    auto* w = qobject_cast<editor::TTangoEditForm*>(OpenWordEditor(form));
    ASSERT_NE(w, nullptr);
    auto* english = w->findChild<QCheckBox*>(u("EnglishDataCheckBox"));

    w->findChild<QCheckBox*>(u("RuzezazTableBox"))->setChecked(true);
    ASSERT_TRUE(MasterDatabaseInUse);
    showWords(form, {1, 2}, 0);
    ASSERT_TRUE(form.PhD->isVisible());
    const struct {
        const char* what;
        Qt::KeyboardModifiers mods;
        bool toggles;
    } cases[] = {
        {"F5", Qt::NoModifier, true},
        {"Shift+F5", Qt::ShiftModifier, true},
        {"Alt+F5", Qt::AltModifier, true},
        {"Ctrl+Alt+F5", Qt::ControlModifier | Qt::AltModifier, true},
        {"Ctrl+Alt+Shift+F5", Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, true},
        // Ctrl alone and Ctrl+Shift end in their own tables.
        {"Ctrl+F5", Qt::ControlModifier, false},
        {"Ctrl+Shift+F5", Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const auto& c : cases) {
        const bool was = english->isChecked();
        key(form, Qt::Key_F5, c.mods);
        EXPECT_EQ(english->isChecked(), c.toggles ? !was : was) << c.what;
        EXPECT_EQ(RussianData, !english->isChecked()) << c.what;
    }

    // The word dictionary hidden: plain F5 shows it and leaves the data as they are.
    form.LeftToolBarButtons[1]->click();
    ASSERT_FALSE(form.PhD->isVisible());
    const bool was = english->isChecked();
    key(form, Qt::Key_F5);
    EXPECT_TRUE(form.PhD->isVisible());
    EXPECT_EQ(english->isChecked(), was);
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

// Typed into the word dictionary while the master is in use, a search finds
// the master's words in the data chosen, and each meaning shows the word's
// editing mark in its colour.
TEST_F(MasterWordClicks, TypedSearchOnTheMaster) {
    {
        db::Connection m({u("DriverID=SQLite"), u("Database=") + masterPath()});
        m.connect(false);
        m.exec(u("Insert into Tango (Nomer,K1,Kana,Quality,Utility,Reading,Meaning,Russian) values "
                 "(3,6355,'1ma',4,1,'tama','(n) jewel; ball','драгоценность'),"
                 "(4,0,'0^jueru',-1,0,'jueru','(n) jewel (in a watch)',''),"
                 "(5,6355,'1shi',2,1,'tatsushi','(n) stone','камень'),"
                 "(6,6355,'1',3,0,'tatsu','>Tatsu (a name)','')"));
        // The names of the master live in a table of their own.
        m.exec(u("Create table Imena (Nomer INTEGER PRIMARY KEY,K1 INTEGER DEFAULT 0,K2 INTEGER DEFAULT 0,"
                 "K3 INTEGER DEFAULT 0,K4 INTEGER DEFAULT 0,Kana TEXT DEFAULT '',Reading TEXT DEFAULT '',"
                 "Meaning TEXT DEFAULT '',Russian TEXT DEFAULT '')"));
        m.exec(u("Insert into Imena (Nomer,K1,Kana,Reading,Meaning) values (41,6355,'1','tatsu','Tatsu (a name)')"));
    }
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    StartUpDone = true;
    auto* w = qobject_cast<editor::TTangoEditForm*>(OpenWordEditor(form));
    ASSERT_NE(w, nullptr);
    // Maximised; restored it stands at its screen's top left, as wide as the
    // screen and 40 pixels lower.
    EXPECT_TRUE(w->isMaximized());
    const QRect screen = w->screen()->geometry();
    EXPECT_EQ(w->normalGeometry(), QRect(screen.x(), screen.y(), screen.width(), screen.height() - 40));
    w->findChild<QCheckBox*>(u("RuzezazTableBox"))->setChecked(true);
    ASSERT_TRUE(MasterDatabaseInUse);
    ASSERT_TRUE(RussianData) << "the master opens on its Russian texts";
    words::TPhonDict* pd = phd(form);
    form.LeftToolBarButtons[0]->click();
    ASSERT_TRUE(pd->isVisible());

    using K = words::WordSearchOutcome::Kind;
    auto search = [&](const char* reading, const char* meaning) {
        pd->Reading->setText(u(reading));
        pd->Meaning->setText(u(meaning));
        pd->LastOutcome.kind = K::Cancelled;  // no search of this run reports that
        QTest::mouseClick(pd->SearchButton, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return pd->LastOutcome.kind != K::Cancelled; }, 20000)) << meaning;
        std::vector<int> shown;
        for (int i : pd->Found.WQOrder) shown.push_back(pd->Found.WQ[size_t(i)].Nomer);
        return shown;
    };
    const struct {
        const char* what;
        bool english;
        const char* reading;
        const char* meaning;
        std::vector<int> shown;  // common words first, then by reading
    } cases[] = {
        // This edition takes Latin meanings only; the Russian texts show.
        {"reading in the Russian data", false, "tama", "", {3}},
        {"English meaning in the Russian data", false, "", "jewel", {}},
        // The master's own Utility column orders the words as on the edition.
        {"English meaning", true, "", "jewel", {4, 3}},
        {"reading", true, "ta.", "", {2, 1, 6, 3, 5}},
        {"reading and meaning", true, "ta.", "jewel", {3}},
        {"kana reading", true, "じゅえる", "", {4}},
    };
    auto* english = w->findChild<QCheckBox*>(u("EnglishDataCheckBox"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        english->setChecked(c.english);
        ASSERT_EQ(RussianData, !c.english);
        const std::vector<int> shown = search(c.reading, c.meaning);
        EXPECT_EQ(pd->LastOutcome.kind, c.shown.empty() ? K::NothingFound : K::Found) << pd->LastOutcome.message.toStdString();
        if (!c.shown.empty()) {
            EXPECT_EQ(shown, c.shown);
            for (const words::WQType& q : pd->Found.WQ) {
                if (q.Nomer == 3) {
                    EXPECT_EQ(q.Meaning, c.english ? u("(n) jewel; ball") : u("драгоценность"));
                }
            }
        }
        EXPECT_NE(pd->TheCaption->text(), u("Word search failed."));
    }

    // The kanji box: every word with the kanji, the Quality beside each.
    english->setChecked(true);
    pd->Reading->clear();
    pd->Meaning->clear();
    pd->SbyKR->SendImageToPositioning(6355);
    pd->SbyKR->FreeButtonClick();
    pd->LastOutcome.kind = K::Cancelled;
    QTest::mouseClick(pd->SearchButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pd->LastOutcome.kind != K::Cancelled; }, 20000));
    ASSERT_EQ(pd->LastOutcome.kind, K::Found) << pd->LastOutcome.message.toStdString();
    ASSERT_TRUE(pd->LastOutcome.positionSearch);
    const std::map<int, int> quality{{1, 9}, {2, 9}, {3, 4}, {5, 2}, {6, 3}};
    std::vector<int> found;
    for (const words::WQType& q : pd->Found.WQ) {
        found.push_back(q.Nomer);
        EXPECT_EQ(q.Anchor, quality.at(q.Nomer)) << q.Nomer;
    }
    EXPECT_EQ(found, (std::vector<int>{2, 1, 6, 3, 5}));

    // Drawn: the meaning's runs take the colour of the mark; marks 1-3 keep theirs.
    words::WordResults* r = pd->Results;
    r->finishPage();
    const auto& image = r->page().images().at(0);
    ASSERT_EQ(image.entries.size(), 5u);
    std::map<int, std::set<QRgb>> meaningColours;
    for (const words::EntryLayout& e : image.entries)
        for (const words::DrawItem& it : e.items)
            if (it.kind == words::DrawItem::Text && it.role == words::WordFonts::Translation && !it.text.trimmed().isEmpty())
                meaningColours[e.nomer].insert(it.color);
    EXPECT_EQ(meaningColours[3], std::set<QRgb>{0xFF6495ED});
    EXPECT_EQ(meaningColours[1], std::set<QRgb>{0xFFD2691E});
    EXPECT_EQ(meaningColours[5], std::set<QRgb>{words::WordFonts::current().color[words::WordFonts::Translation]});

    // The kanji editor's "All names" on the Russian data: the kanji's names
    // in the master's English texts, for that one search.
    english->setChecked(false);
    ASSERT_TRUE(RussianData);
    auto* k = qobject_cast<editor::TKEFrame*>(OpenKanjiEditor(form));
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(k->GotoNumber(6355));
    pd->LastOutcome.kind = K::Cancelled;
    k->findChild<QPushButton*>(u("AllNamesButton"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pd->LastOutcome.kind != K::Cancelled; }, 20000));
    ASSERT_EQ(pd->Found.WQ.size(), 1u) << pd->LastOutcome.message.toStdString();
    EXPECT_EQ(pd->Found.WQ[0].Nomer, 41);
    EXPECT_EQ(pd->Found.WQ[0].Meaning, u("Tatsu (a name)"));
    EXPECT_TRUE(pd->LastOutcome.sql.startsWith(u("Select * from Imena where")));
    // A search of the panel itself reads the words again.
    pd->Reading->setText(u("tatsu"));
    pd->LastOutcome.kind = K::Cancelled;
    QTest::mouseClick(pd->SearchButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pd->LastOutcome.kind != K::Cancelled; }, 20000));
    EXPECT_TRUE(pd->LastOutcome.sql.startsWith(u("Select * from Tango where")));
    EXPECT_TRUE(RussianData) << "the data shown stay Russian";
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

// The editor's keys go through the main key table: F12 the word editor, F11
// the kanji editor, F4 (master in use) the words read again, with any
// modifiers the table leaves to them; Ctrl alone and Ctrl+Shift end earlier.
TEST_F(MasterWordClicks, EditorKeysTakeTheirModifiers) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    StartUpDone = true;
    ASSERT_TRUE(EditorModeOn);
    const struct {
        const char* what;
        Qt::KeyboardModifiers mods;
        bool acts;
    } cases[] = {
        {"plain", Qt::NoModifier, true},
        {"Shift", Qt::ShiftModifier, true},
        {"Alt", Qt::AltModifier, true},
        {"Alt+Shift", Qt::AltModifier | Qt::ShiftModifier, true},
        {"Ctrl+Alt", Qt::ControlModifier | Qt::AltModifier, true},
        {"Ctrl", Qt::ControlModifier, false},
        {"Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (auto* open = form.findChild<editor::TTangoEditForm*>()) open->hide();
        WordEditorOpen = false;
        key(form, Qt::Key_F12, c.mods);
        auto* w = form.findChild<editor::TTangoEditForm*>();
        EXPECT_EQ(w && w->isVisible(), c.acts);
        EXPECT_EQ(WordEditorOpen, c.acts);
        if (c.acts) {
            EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool was = KanjiEditorOpen;
        key(form, Qt::Key_F11, c.mods);
        EXPECT_EQ(KanjiEditorOpen, c.acts ? !was : was);
        auto* k = form.findChild<editor::TKEFrame*>();
        EXPECT_EQ(k && k->isVisible(), KanjiEditorOpen);
    }

    // F4 only with the master in use.
    auto* w = form.findChild<editor::TTangoEditForm*>();
    ASSERT_NE(w, nullptr);
    TheDataModule->WordsTable.close();
    key(form, Qt::Key_F4);
    EXPECT_FALSE(TheDataModule->WordsTable.active()) << "the edition's words stay as they are";
    w->findChild<QCheckBox*>(u("RuzezazTableBox"))->setChecked(true);
    ASSERT_TRUE(MasterDatabaseInUse);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Alt+F4 closes the window before the editor's row is reached.
        if (c.mods == Qt::AltModifier) continue;
        TheDataModule->WordsTable.close();
        key(form, Qt::Key_F4, c.mods);
        EXPECT_EQ(TheDataModule->WordsTable.active(), c.acts);
    }
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

}  // namespace
