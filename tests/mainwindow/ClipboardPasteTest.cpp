// The clipboard paste through the real main window on the full default
// database: each kind of text reaches the panel it calls for.
#include "common/FullDatabase.h"
#include "common/ProgramGlobals.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/PasteQuestion.h"
#include "platform/db/Database.h"
#include "search/widgets/LookUpRes.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/PastedText.h"
#include "words/widgets/PhonDict.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Pastes text into a real main window and checks which panel, box or message it ends in. The
// fixture opens the database through the global TheDataModule before a test body runs and deletes
// it afterwards; a test's window is a local of the body, so it is gone by then. Text arrives from
// the clipboard when PasteTextFromClipboard gets true as its first argument, and from the window's
// PastedText when it gets false. The outcome is read back from the entry's CurrentKanji, the word
// dictionary's Found, the kanji list's FoundKanjiL or the last message form. Kanji numbers are
// looked up in the database, not written into the tests.
class ClipboardPaste : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    void SetUp() override {
        ResetProgramState();
        m_russian = RussianEdition;
        // With the Russian edition on, an unknown word raises a question, so the tests start with
        // it off and the one about the question turns it on itself.
        RussianEdition = false;
        StartUpDone = true;
        m_path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"), &m_why);
        // Returning early does not skip the test: GoogleTest still runs the body, so a test that
        // needs the database checks m_path itself and gives m_why as the reason.
        if (m_path.isEmpty()) return;
        TheDataModule = new TTheDataModule();
        TheDataModule->FDConnection.setDatabasePath(m_path);
        TheDataModule->FDConnection.connect(false);
        DatabaseSound = true;
        // The array is filled through the connection, so this has to come after connect.
        FormKanjiArray(TheDataModule->FDConnection, false);
    }
    void TearDown() override {
        // An answer that no message box used up would otherwise be waiting for the next test.
        SetNextMessageAnswer(std::nullopt);
        delete TheDataModule;
        // TearDown also runs after a SetUp that returned early; with the pointer null, the delete
        // above then does nothing.
        TheDataModule = nullptr;
        RussianEdition = m_russian;
        ResetProgramState();
    }
    bool m_russian = false;
    // Gives the row number of one character, or 0 when the table lacks it. toUcs4 joins a
    // surrogate pair into one code point, so 漢 is looked up as 28450 and a character beyond 16
    // bits would work too. The string must not be empty, since front() reads its first element.
    int nomerOf(const QString& ch) {
        db::Statement st(TheDataModule->FDConnection, QStringLiteral("Select Nomer from Kanji where Uncd=?"));
        st.bind(1, qint64(ch.toUcs4().front()));
        return st.step() ? st.columnInt(0) : 0;
    }
    QString m_path, m_why;
};

// Gives an empty text when there is no message form, so a check for an expected message fails
// instead of reading through null.
QString lastMessage() {
    TMessageForm* f = LastMessageForm();
    return f ? f->Label1->text() : QString();
}

}  // namespace

TEST_F(ClipboardPaste, EachKindOfTextReachesItsPanel) {
    if (m_path.isEmpty()) GTEST_SKIP() << m_why.toStdString();
    TLookUp form;
    form.show();
    // Keyboard focus goes to a widget of the active window, and the cases below depend on which
    // box has it.
    QApplication::setActiveWindow(&form);
    auto* pd = qobject_cast<words::TPhonDict*>(form.PhD);
    ASSERT_NE(pd, nullptr);
    enum Focus { None, RmReading, RmMeaning, PdReading };
    struct Case {
        const char* name;
        QString text;
        Focus focus;
        std::function<void(TLookUp&)> check;
        // The default lets most rows leave this out; the loop tests for an empty function before
        // calling it.
        std::function<void(TLookUp&)> prepare = {};  // boxes that already hold text
    };
    const int kan = nomerOf(QStringLiteral("漢"));
    const int ji = nomerOf(QStringLiteral("字"));
    ASSERT_GT(kan, 0);
    // Shared by the two rows that paste 漢字, with and without a line break. The list must be
    // non-empty before the loop, which would otherwise pass without comparing anything. A failed
    // ASSERT leaves just this lambda, and the run goes on with the next row.
    const auto wordShown = [kan, ji, pd](TLookUp& w) {
        EXPECT_EQ(w.LastPasteRoute, int(words::PasteRoute::Kanji));
        ASSERT_FALSE(pd->Found.WQ.empty());
        for (const words::WQType& q : pd->Found.WQ) {
            EXPECT_EQ(q.K[0], kan);
            EXPECT_EQ(q.K[1], ji);
        }
        EXPECT_TRUE(w.PhD->isVisible());
    };
    // A row gives the name, the pasted text, the box to focus, the check and, where needed, the
    // texts set beforehand. The loop empties the boxes and results first, so a row does not build
    // on the one before it.
    const Case cases[] = {
        {"one kanji opens its entry", QStringLiteral("漢"), None,
         [kan](TLookUp& w) { EXPECT_EQ(w.Entry->CurrentKanji, kan); }},
        {"a known kanji then an unknown character", QStringLiteral("字Ａ"), None,
         [ji](TLookUp& w) { EXPECT_EQ(w.Entry->CurrentKanji, ji); }},
        {"a word of two kanji", QStringLiteral("漢字"), None, wordShown},
        {"the word with a line break", QStringLiteral("漢字\r\n"), None, wordShown},
        {"kana into the radical table's focused box", QStringLiteral("かな"), RmReading,
         [](TLookUp& w) { EXPECT_EQ(w.Reading->text(), QStringLiteral("かな")); }},
        {"kana with no box focused go to the word dictionary", QStringLiteral("かな"), None,
         [pd](TLookUp& w) {
             EXPECT_EQ(pd->Reading->text(), QStringLiteral("かな"));
             // Both panels have a reading box; this shows that the kana did not go to the radical
             // table's as well.
             EXPECT_TRUE(w.Reading->text().isEmpty());
         }},
        {"romaji into the focused word reading box", QStringLiteral("kana"), PdReading,
         [pd](TLookUp&) { EXPECT_EQ(pd->Reading->text(), QStringLiteral("kana")); }},
        {"romaji with no box focused changes no box", QStringLiteral("kana"), None,
         [pd](TLookUp& w) {
             EXPECT_TRUE(pd->Reading->text().isEmpty());
             EXPECT_TRUE(w.Reading->text().isEmpty());
             EXPECT_TRUE(w.Meaning->text().isEmpty());
         }},
        {"a stroke count", QStringLiteral("12"), None,
         [](TLookUp& w) { EXPECT_EQ(w.StrokesNumber->text(), QStringLiteral("12")); }},
        {"31 is a meaning", QStringLiteral("31"), None,
         [](TLookUp& w) {
             // Together with the row above this brackets the split: 12 is still taken as a stroke
             // count, 31 no longer is.
             EXPECT_EQ(w.Meaning->text(), QStringLiteral("31"));
             EXPECT_TRUE(w.StrokesNumber->text().isEmpty());
         }},
        {"digits go to the focused meaning box", QStringLiteral("5"), RmMeaning,
         [](TLookUp& w) { EXPECT_EQ(w.Meaning->text(), QStringLiteral("5")); }},
        {"digits past the largest integer are a paste error", QString(40, QLatin1Char('9')), None,
         [](TLookUp& w) {
             // Forty nines exceed even a 64-bit integer, which holds 19 digits, so the conversion
             // itself has to fail.
             EXPECT_EQ(lastMessage(), QStringLiteral("Clipboard pasting error."));
             EXPECT_TRUE(w.Meaning->text().isEmpty());
             EXPECT_TRUE(w.StrokesNumber->text().isEmpty());
         }},
        // A box without the focus is replaced; a focused one takes the text at its caret.
        {"digits replace the unfocused meaning box's text", QStringLiteral("31"), PdReading,
         [pd](TLookUp& w) {
             EXPECT_EQ(w.Meaning->text(), QStringLiteral("31"));
             // The focus is in a box that does not take digits: they still go to the meaning box,
             // and the focused box keeps its text.
             EXPECT_EQ(pd->Reading->text(), QStringLiteral("ka"));
         },
         [pd](TLookUp& w) {
             w.Meaning->setText(QStringLiteral("abc"));
             pd->Reading->setText(QStringLiteral("ka"));
         }},
        {"digits go in at the focused meaning box's caret", QStringLiteral("5"), RmMeaning,
         [](TLookUp& w) {
             // The caret stands at 1, between a and b, so the 5 goes in there and the caret moves
             // on to 2.
             EXPECT_EQ(w.Meaning->text(), QStringLiteral("a5bc"));
             EXPECT_EQ(w.Meaning->cursorPosition(), 2);
         },
         [](TLookUp& w) {
             w.Meaning->setText(QStringLiteral("abc"));
             // Has to follow setText, which puts the caret at the end of the new text.
             w.Meaning->setCursorPosition(1);
         }},
        {"kana replace the unfocused word reading box's text", QStringLiteral("かな"), None,
         [pd](TLookUp&) { EXPECT_EQ(pd->Reading->text(), QStringLiteral("かな")); },
         [pd](TLookUp&) { pd->Reading->setText(QStringLiteral("やま")); }},
        {"kana replace the selection of the focused reading box", QStringLiteral("かな"), RmReading,
         [](TLookUp& w) {
             // The selection starts at 1 and is 2 long, so it covers いう. かな takes its place
             // between あ and えお, and the caret ends at 1 + 2 = 3.
             EXPECT_EQ(w.Reading->text(), QStringLiteral("あかなえお"));
             EXPECT_EQ(w.Reading->cursorPosition(), 3);
         },
         [](TLookUp& w) {
             w.Reading->setText(QStringLiteral("あいうえお"));
             w.Reading->setSelection(1, 2);
         }},
        {"romaji go in at the focused word reading box's caret", QStringLiteral("na"), PdReading,
         [pd](TLookUp&) { EXPECT_EQ(pd->Reading->text(), QStringLiteral("kana")); },
         [pd](TLookUp&) { pd->Reading->setText(QStringLiteral("ka")); }},
        {"four kanji that are no word: listed", QStringLiteral("山川水火"), None,
         [](TLookUp& w) { EXPECT_EQ(w.LUR->FoundKanjiL, 4); }},
        {"nine kanji: listed, each once", QStringLiteral("山川水火山川水火山"), None,
         [](TLookUp& w) { EXPECT_EQ(w.LUR->FoundKanjiL, 4); }},
        {"too large", QString(1001, QLatin1Char('a')), None,
         [](TLookUp&) { EXPECT_EQ(lastMessage(), QStringLiteral("The clipboard is too large!")); }},
        {"inconsistent", QStringLiteral("漢字 "), None,
         [](TLookUp&) { EXPECT_EQ(lastMessage(), QStringLiteral("Inconsistent characters in the clipboard!")); }},
        {"no known kanji", QStringLiteral("Ａ漢"), None,
         [](TLookUp&) { EXPECT_EQ(lastMessage(), QStringLiteral("No known characters in the clipboard")); }},
        {"no text at all", QStringLiteral("!?;"), None,
         [](TLookUp&) { EXPECT_EQ(lastMessage(), QStringLiteral("No interpretable text in the clipboard")); }},
        {"SQL in the text stays text", QStringLiteral("字'); drop table Kanji;--"), None,
         [](TLookUp&) {
             EXPECT_EQ(lastMessage(), QStringLiteral("Inconsistent characters in the clipboard!"));
             EXPECT_TRUE(TheDataModule->FDConnection.tableExists(QStringLiteral("Kanji")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (QLineEdit* b : {form.Reading, form.Meaning, form.StrokesNumber, pd->Reading, pd->Meaning}) {
            // Keeps the box from emitting signals while it is emptied, so clearing it cannot set
            // off a search or other reaction to typing.
            const QSignalBlocker quiet(b);
            b->clear();
        }
        // Without this, the second 漢字 row could pass on the words found by the first.
        pd->Found = {};
        // Two rows in succession expect 4 listed kanji; showing an empty list in between keeps the
        // second from passing on the first one's count.
        form.LUR->ShowKanji({}, TLookUpRes::ModeClipboard, true);
        // A message left from an earlier row must not satisfy this row's check.
        if (TMessageForm* m = LastMessageForm()) m->Label1->clear();
        // A message box of an earlier case may have taken the activation.
        QApplication::setActiveWindow(&form);
        // Takes the focus away from the boxes, which is the state the rows marked None need.
        form.setFocus();
        if (c.focus == RmReading) form.Reading->setFocus();
        if (c.focus == RmMeaning) form.Meaning->setFocus();
        if (c.focus == PdReading) pd->Reading->setFocus();
        // Runs after the focus is set, so the caret or selection made here is what the paste
        // meets.
        if (c.prepare) {
            // The boxes' texts are set as they stand, not typed.
            const QSignalBlocker q1(form.Reading), q2(form.Meaning), q3(pd->Reading), q4(pd->Meaning);
            c.prepare(form);
        }
        QApplication::clipboard()->setText(c.text);
        // Answers a message box in advance, so that it does not wait for a user. A row that shows
        // no message leaves the answer unused; the next row sets it again and TearDown clears it.
        SetNextMessageAnswer(MessageAnswer::OK);
        form.PasteTextFromClipboard(true, 0);
        c.check(form);
    }
}

// A caller's own text: the drill's and the word dictionary's kanji go the
// same way, and an empty text does nothing.
TEST_F(ClipboardPaste, TextHandedInByACaller) {
    if (m_path.isEmpty()) GTEST_SKIP() << m_why.toStdString();
    TLookUp form;
    form.show();
    const int mizu = nomerOf(QStringLiteral("水"));
    form.PastedText = QStringLiteral("水");
    form.PasteTextFromClipboard(false, 0);
    EXPECT_EQ(form.Entry->CurrentKanji, mizu);
    // A caller's number too long for an integer fails with the short error.
    form.PastedText = QString(40, QLatin1Char('9'));
    SetNextMessageAnswer(MessageAnswer::OK);
    form.PasteTextFromClipboard(false, 0);
    EXPECT_EQ(lastMessage(), QStringLiteral("Error"));
    EXPECT_TRUE(form.Meaning->text().isEmpty());
    form.PastedText.clear();
    // The entry stood on 水 until now. Moving it to 山 makes the check below show that an empty text
    // neither repeats the last paste nor changes the entry.
    form.Entry->InsertEntry(nomerOf(QStringLiteral("山")));
    form.PasteTextFromClipboard(false, 0);
    EXPECT_EQ(form.Entry->CurrentKanji, nomerOf(QStringLiteral("山")));
    // The copy side: the kanji of the entry replaces or joins the clipboard's text.
    form.CopyOrAddKanjiToClipboard(mizu, false);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("水"));
    form.CopyOrAddKanjiToClipboard(mizu, true);
    // Adding joins the kanji to the text even when it is there already: 水 and 水 give 水水.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("水水"));
    // Cut empties the whole box, not only the selection.
    form.Meaning->setText(QStringLiteral("water fall"));
    form.Meaning->setFocus();
    form.Meaning->setSelection(0, 5);
    // Whether the box gets the focus depends on the window's activation, so the cut is tried just
    // where it did.
    if (form.Meaning->hasFocus()) {
        form.CopyTextToClipboard(false, true);
        // The selection covers the first 5 characters, so the clipboard gets "water" while " fall"
        // goes from the box without being copied.
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("water"));
        EXPECT_TRUE(form.Meaning->text().isEmpty());
    }
}

// The Russian edition asks about a word it does not know; the answer and
// "Remember the choice" decide, and an edited text is pasted again.
TEST_F(ClipboardPaste, RussianEditionAsksAboutAnUnknownWord) {
    if (m_path.isEmpty()) GTEST_SKIP() << m_why.toStdString();
    RussianEdition = true;
    TLookUp form;
    form.show();
    int asked = 0;
    QString shownText;
    // Stands in for the dialog: it counts the calls, notes the text it was offered and returns the
    // answer a user would give.
    form.PasteQuestion = [&](QString& text, bool freeEnabled, int& remembered) {
        ++asked;
        shownText = text;
        EXPECT_TRUE(freeEnabled);  // four kanji
        // Handed back through the reference as the choice to remember: the settings then hold
        // PasteListKanji, and the second paste runs without a question.
        remembered = 2;
        return int(words::AnswerListKanji);
    };
    form.PastedText = QStringLiteral("山川水火");
    form.PasteTextFromClipboard(false, 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shownText, QStringLiteral("山川水火"));
    EXPECT_EQ(form.LUR->FoundKanjiL, 4);
    EXPECT_EQ(form.Settings.ClipboardPasteAction, int(words::PasteListKanji));
    // Remembered: not asked again.
    form.PasteTextFromClipboard(false, 0);
    EXPECT_EQ(asked, 1);

    // An edited text is interpreted again: here the known word 漢字.
    form.Settings.ClipboardPasteAction = words::PasteAsk;
    form.PasteQuestion = [&](QString& text, bool, int& remembered) {
        ++asked;
        // The text is changed through the reference. The answer returned below is the free search,
        // yet the word found must be that of the new text, not of the four kanji.
        text = QStringLiteral("漢字");
        remembered = -1;
        return int(words::AnswerFreeSearch);
    };
    form.PasteTextFromClipboard(false, 0);
    // One question more, not two: 漢字 is a known word, so interpreting it again does not ask again.
    EXPECT_EQ(asked, 2);
    auto* pd = qobject_cast<words::TPhonDict*>(form.PhD);
    ASSERT_FALSE(pd->Found.WQ.empty());
    EXPECT_EQ(pd->Found.WQ.front().K[0], nomerOf(QStringLiteral("漢")));
}

// Found words are shown in the word dictionary, and a left extra entry
// standing over it goes; both the word search and the free search.
TEST_F(ClipboardPaste, FoundWordsCloseTheLeftExtraEntry) {
    if (m_path.isEmpty()) GTEST_SKIP() << m_why.toStdString();
    TLookUp form;
    form.resize(1600, 1000);
    form.show();
    form.PanelsN = 3;
    form.ChangeLayoutMode(3, false);
    auto* pd = qobject_cast<words::TPhonDict*>(form.PhD);
    ASSERT_NE(pd, nullptr);
    const int kan = nomerOf(QStringLiteral("漢"));
    const int ji = nomerOf(QStringLiteral("字"));
    struct Case {
        const char* name;
        std::function<void()> search;
    } cases[] = {
        {"a pasted word",
         [&] {
             QApplication::clipboard()->setText(QStringLiteral("漢字"));
             form.PasteTextFromClipboard(true, 0);
         }},
        {"the free search",
         [&] {
             // The free search starts from kanji numbers, not from text; the unused places of the
             // four are 0.
             form.PastedKanji = {kan, ji, 0, 0};
             form.DoFreeSearch();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pd->Found = {};
        // A search closes the extra entry, so it is opened anew for each case.
        form.InsertEntry(kan);
        form.CloneEntryClick(1);
        // Must hold before the search, or the check that the entry has gone would prove nothing.
        ASSERT_TRUE(form.ExtraEntryShown(1));
        c.search();
        ASSERT_FALSE(pd->Found.WQ.empty());
        EXPECT_FALSE(form.ExtraEntryShown(1));
        EXPECT_TRUE(form.PhDIsVisible());
    }
}

// The question closes as "do nothing" when another window takes the
// activation from it, as it does with Escape.
TEST_F(ClipboardPaste, QuestionClosesWhenItLosesTheActivation) {
    // A second window to take the activation. This test uses no database and so has no skip.
    QWidget other;
    other.show();
    TVelmpingForm q;
    q.Prepare(QStringLiteral("山川水火"), true);
    q.show();
    QApplication::setActiveWindow(&q);
    ASSERT_TRUE(q.isVisible());
    // The question can lose the activation only if it had it first.
    ASSERT_TRUE(q.isActiveWindow());
    QApplication::setActiveWindow(&other);
    EXPECT_FALSE(q.isVisible());
    EXPECT_EQ(q.Answer, 1);
    EXPECT_EQ(q.result(), int(QDialog::Rejected));
}

// A sub-row (MN 200) of the writing 水食, anchored to 水 [mizu], brings in
// its main row, once, beside the real word 水食: after a paste, the free
// search and the refresh of the paste alike.
TEST_F(ClipboardPaste, SubRowBringsInItsMainRow) {
    if (m_path.isEmpty()) GTEST_SKIP() << m_why.toStdString();
    // The test inserts a row, so it works on a copy and leaves the database at m_path as it was.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("zorvane.db"));
    ASSERT_TRUE(QFile::copy(m_path, copy));
    // QFile::copy carries the permissions over, so the copy of a read-only file would refuse the
    // insert.
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    db::Connection& conn = TheDataModule->FDConnection;
    conn.disconnect();
    conn.setDatabasePath(copy);
    conn.connect(false);
    const int mizu = nomerOf(QStringLiteral("水"));
    const int shoku = nomerOf(QStringLiteral("食"));
    // K3=0 leaves words of at most two kanji, and K2 bound to 0 asks for a word of one. MN=0 keeps
    // sub-rows out, and the lowest number wins if several rows match.
    const QString query = QStringLiteral("Select Nomer from Tango where K1=? and K2=? and K3=0 and MN=0 and Reading=?"
                                         " order by Nomer limit 1");
    auto nomerOfWord = [&](int k1, int k2, const char* reading) {
        db::Statement st(conn, query);
        st.bind(1, k1).bind(2, k2).bind(3, QString::fromLatin1(reading));
        return st.step() ? st.columnInt(0) : 0;
    };
    const int mainRow = nomerOfWord(mizu, 0, "mizu");
    const int word = nomerOfWord(mizu, shoku, "suishoku");
    // The number becomes the new row's Anchor, and 0 would stand for a word that was not found.
    ASSERT_NE(mainRow, 0);
    ASSERT_NE(word, 0);
    {
        // The new row is written 水食 but reads mizu and points to the main row through Anchor;
        // max(Nomer)+1 gives it an unused number. The block ends the statement's life before the
        // window is built.
        db::Statement ins(conn, QStringLiteral("Insert into Tango (Nomer, Anchor, K1, K2, Kana, Reading, Meaning, MN)"
                                               " values ((Select max(Nomer)+1 from Tango), ?, ?, ?, '', 'mizu', 'water', 200)"));
        ins.bind(1, mainRow).bind(2, mizu).bind(3, shoku);
        ins.run();
    }
    TLookUp form;
    form.resize(1600, 1000);
    form.show();
    auto* pd = qobject_cast<words::TPhonDict*>(form.PhD);
    ASSERT_NE(pd, nullptr);
    struct Case {
        const char* name;
        std::function<void()> search;
    } cases[] = {
        {"the paste",
         [&] {
             QApplication::clipboard()->setText(QStringLiteral("水食"));
             form.PasteTextFromClipboard(true, 0);
         }},
        {"the refresh of the paste",
         [&] {
             QApplication::clipboard()->setText(QStringLiteral("水食"));
             form.PasteTextFromClipboard(true, 0);
             // Emptied after the paste, so the words checked later must come from the refresh.
             pd->Found = {};
             // The handler is called directly, which would work on a disabled button too, so the
             // enabled state is checked separately.
             ASSERT_TRUE(pd->RefreshButton->isEnabled());
             pd->RefreshButtonClick();
         }},
        {"the free search",
         [&] {
             form.PastedKanji = {mizu, shoku, 0, 0};
             form.DoFreeSearch();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pd->Found = {};
        c.search();
        const auto& wq = pd->Found.WQ;
        auto times = [&](int nomer) {
            return std::count_if(wq.begin(), wq.end(), [&](const words::WQType& w) { return w.Nomer == nomer; });
        };
        // The main row is written with 水 alone and does not itself match 水食; it gets into the list
        // by way of the sub-row's Anchor. A count of 1 rules out both a missing and a doubled row.
        EXPECT_EQ(times(mainRow), 1);
        EXPECT_EQ(times(word), 1);
        // The row brought in has to be included in the count and the display order too, or they
        // would disagree with the list.
        EXPECT_EQ(pd->Found.FoundTangoL, int(wq.size()));
        EXPECT_EQ(pd->Found.WQOrder.size(), wq.size());
        // Compared as std::string, because == on two char pointers compares addresses, not texts.
        if (std::string(c.name) == "the paste") {
            // The history says how many words the list shows.
            EXPECT_EQ(pd->Results->history().current().N, int(wq.size()));
        }
    }
}
