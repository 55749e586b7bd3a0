// Word lists between the flashcard groups and the word dictionary, through
// the real main window on the full default database: the group editor's
// "Unfolded list" shows a group's words in the word panel, and the word
// panel's "Add all words to a flashcard group" offers its list to a group.
#include "common/FullDatabase.h"
#include "common/ProgramGlobals.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "drills/GroupWords.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "words/widgets/WordCard.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/db/Database.h"
#include "platform/os/Folders.h"
#include "search/widgets/UnfoldedRes.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/widgets/PhonDict.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class GroupWordLists : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
};

TEST_F(GroupWordLists, AGroupsWordsGoToTheWordPanelAndComeBackAsAList) {
    const QString path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"));
    if (path.isEmpty()) GTEST_SKIP() << "dictionary data not installed";
    ResetProgramState();
    const QString folder = QDir(UserAppDataFolder()).filePath(QStringLiteral("Zorvane"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::copy(path, QDir(folder).filePath(QStringLiteral("zorvane.db"))));
    TheDataModule = new TTheDataModule();
    {
        TLookUp form;
        form.FormCreate();
        ASSERT_FALSE(form.StartAborted);
        form.JustBeforeFormShow();
        form.show();
        auto* phd = static_cast<words::TPhonDict*>(form.PhD);
        auto* editor = form.groupForm();
        ASSERT_NE(editor, nullptr);
        QTest::mouseClick(form.RightToolBarButtons[4], Qt::LeftButton);
        ASSERT_TRUE(editor->isVisible());

        // Three words of the table, in the order the group holds them.
        std::vector<int> nomers;
        {
            db::Cursor c(TheDataModule->FDConnection,
                         QStringLiteral("Select Nomer from Tango where Section=1 and K1>0 order by Nomer limit 3 offset 500"));
            for (c.first(); !c.eof(); c.next()) nomers.push_back(c.field(0).asInteger());
        }
        ASSERT_EQ(nomers.size(), 3u);
        std::swap(nomers[0], nomers[2]);  // not the table's order
        drills::TDG words;
        words.Name = QStringLiteral("words");
        const drills::TangoWords table(TheDataModule->FDConnection);
        for (int nomer : nomers) {
            const std::optional<drills::DGItem> it = table.offered(nomer);
            ASSERT_TRUE(it);
            words.Items.push_back(*it);
        }
        drills::TDG mixed = words;
        mixed.Name = QStringLiteral("mixed");
        mixed.Items.insert(mixed.Items.begin() + 1, drills::DGItem::OfKanji(409));
        drills::TDG empty;
        empty.Name = QStringLiteral("empty");
        editor->Groups.DG = {mixed, empty, words};
        editor->ShowGroups(0);
        ASSERT_EQ(editor->G, 0);

        // The drill's full definition through the window's own hook: the
        // word's card in the data panel, its reading left out on request.
        auto* drill = form.drillForm();
        ASSERT_NE(drill, nullptr);
        ASSERT_TRUE(bool(drill->ShowFullDef));
        drill->LowerPanel->resize(400, 300);
        auto readings = [drill] {
            auto* card = drill->LowerPanel->findChild<words::TOneTangoForm*>(QStringLiteral("FullDef"));
            int n = 0;
            if (card)
                for (const words::DrawItem& it : card->layout().items)
                    n += it.kind == words::DrawItem::Text && (it.role == words::WordFonts::Transcription || it.role == words::WordFonts::Kana);
            return n;
        };
        ASSERT_TRUE(drill->ShowFullDef(nomers[0], drill->LowerPanel, true));
        EXPECT_GT(readings(), 0);
        ASSERT_TRUE(drill->ShowFullDef(nomers[0], drill->LowerPanel, false));
        EXPECT_EQ(readings(), 0);
        EXPECT_FALSE(drill->LowerPanel->findChild<words::TOneTangoForm*>(QStringLiteral("FullDef"))->layout().items.isEmpty());
        // In the word dictionary's fonts, also before its first search.
        const words::WordFonts now = words::WordFonts::current();
        auto* card = drill->LowerPanel->findChild<words::TOneTangoForm*>(QStringLiteral("FullDef"));
        for (auto role : {words::WordFonts::Kanji, words::WordFonts::Translation})
            EXPECT_EQ(card->fonts().font[role], now.font[role]) << int(role);

        auto listed = [phd] {
            std::vector<int> v;
            for (const words::WQType& w : phd->Found.WQ) v.push_back(w.Nomer);
            return v;
        };

        // Words and kanji: the words go to the word panel in the group's
        // order, and the unfolded list of the kanji stays in front.
        editor->UnfoldedList->trigger();
        EXPECT_EQ(listed(), nomers);
        EXPECT_EQ(static_cast<TUnfoldedRes*>(form.UnR)->TotalChislo, 1);
        EXPECT_TRUE(form.UnR->isVisible());
        // Words only: the word panel shows them, its heading says from where.
        phd->Found = {};
        editor->GroupsBox->setCurrentRow(2);
        editor->UnfoldedList->trigger();
        EXPECT_EQ(listed(), nomers);
        EXPECT_TRUE(phd->isVisible());
        QTRY_VERIFY(phd->TheCaption->text().contains(QStringLiteral("from a flashcard group")));
        EXPECT_TRUE(phd->TheCaption->text().startsWith(QStringLiteral("3 words")));

        // The listed words offered to the empty group arrive in that order, with their rows.
        ASSERT_TRUE(phd->AddAllWordsToDrillGroup->isEnabled());
        editor->GroupsBox->setCurrentRow(1);
        ASSERT_EQ(editor->G, 1);
        phd->AddAllWordsToDrillGroup->trigger();
        EXPECT_TRUE(editor->ListLabel->isVisible());
        EXPECT_EQ(editor->ListLabel->text(), QStringLiteral("3"));
        EXPECT_EQ(editor->ListKanjiLabel->text(), QStringLiteral("words"));
        ASSERT_TRUE(editor->AddKanjiButton->isEnabled());
        QTest::mouseClick(editor->AddKanjiButton, Qt::LeftButton);
        const drills::TDG& added = editor->Groups.DG[1];
        ASSERT_EQ(added.N(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(added.Items[size_t(i)].TI, nomers[size_t(i)]);
            EXPECT_EQ(added.Items[size_t(i)].TW, words.Items[size_t(i)].TW);
            EXPECT_FALSE(added.Items[size_t(i)].TM.isEmpty());
        }
        EXPECT_TRUE(editor->IsChanged());

        // The same list again: nothing is added twice, and the user is told.
        phd->AddAllWordsToDrillGroup->trigger();
        SetNextMessageAnswer(MessageAnswer::OK);
        QTest::mouseClick(editor->AddKanjiButton, Qt::LeftButton);
        EXPECT_EQ(editor->Groups.DG[1].N(), 3);
        ASSERT_NE(LastMessageForm(), nullptr);
        EXPECT_EQ(LastMessageForm()->Label1->text(), QStringLiteral("The group already contains all these words."));

        editor->CancelAllChanges(false);
        form.CloseConfirmed = true;
        form.close();
    }
    delete TheDataModule;
    TheDataModule = nullptr;
    QDir(folder).removeRecursively();
    ResetProgramState();
}

}  // namespace

namespace {

// Every word of both default databases gets a plain first gloss: the label
// sections, grammar codes and usage marks the import writes never leak into
// a card, and no label section is mistaken for an italic gloss. (A first
// sense that is only a comment gives an empty gloss, as it should.)
TEST_F(GroupWordLists, EveryStoredMeaningGivesAPlainFirstGloss) {
    struct Edition {
        const char* name;
        const char* column;
    };
    for (const Edition& e : {Edition{"zorvane", "Meaning"}, Edition{"velmora", "Russian"}}) {
        SCOPED_TRACE(e.name);
        const QString path = testsupport::FullDefaultDatabase(QString::fromLatin1(e.name));
        if (path.isEmpty()) GTEST_SKIP() << "dictionary data not installed";
        db::Connection conn({QStringLiteral("Database=") + path});
        conn.connect(false);
        db::Statement st(conn, QStringLiteral("Select Nomer, %1 from Tango").arg(QLatin1String(e.column)));
        int rows = 0, bad = 0, empty = 0;
        while (st.step()) {
            const QString stored = st.columnText(1);
            bool hasText = false;
            for (const QChar c : stored) hasText = hasText || c.isLetter();
            if (!hasText) continue;
            ++rows;
            const QString m = drills::ExtractShortMeaning(stored);
            const bool plain = !m.startsWith(QLatin1Char('|')) && !m.startsWith(QLatin1Char('^')) &&
                               !m.contains(QLatin1Char('#')) && !m.contains(QLatin1Char('\\')) &&
                               !m.contains(QLatin1Char('&')) && !m.startsWith(QLatin1Char('*')) && m == m.trimmed();
            if (m.isEmpty()) ++empty;
            if (!plain && ++bad <= 5)
                ADD_FAILURE() << "word " << st.columnInt(0) << ": " << stored.toStdString() << " -> " << m.toStdString();
        }
        EXPECT_GT(rows, 0);
        EXPECT_EQ(bad, 0);
        EXPECT_LT(empty, rows / 1000) << "first glosses lost";
    }
}

}  // namespace
