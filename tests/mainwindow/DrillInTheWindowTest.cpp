// The drill in the real main window on the full database: the filter "As in
// search scope" takes the user's search scope; the card's entry command
// shows the entry tab; a deleted group leaves the drill on a group before
// it, else on the first; a word's full definition fills its data panel on
// the word rows' colour, also after the window is resized, and keeps the
// colour in force while another is being chosen on the fonts page.
#include "common/FullDatabaseWindow.h"
#include "drills/widgets/DrillForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/widgets/FontsColoursPage.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"
#include "toolkit/widgets/MessageForm.h"
#include "platform/db/Database.h"
#include "data/KanjiArrays.h"
#include "drills/widgets/DGForm.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "drills/GroupWords.h"
#include "words/WordEntryLayout.h"
#include "words/widgets/WordCard.h"

#include <QImage>
#include <QScrollArea>

#include <QComboBox>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <map>

namespace {

class DrillInTheWindow : public testsupport::FullDatabaseWindowTest {
protected:
    // A short word of the first section, the only item of the only group,
    // and the drill shown on it; 0 when that could not be made.
    int drillOfOneShortWord() {
        db::Connection conn(QStringList{QStringLiteral("Database=") + path});
        conn.connect();
        int nomer = 0;
        {
            db::Cursor c(conn, QStringLiteral("Select Nomer from Tango where Section=1 and K1>0 and K2>0 and length(Meaning) between 4 and 14 "
                                              "order by Nomer limit 1"));
            if (c.eof()) return 0;
            nomer = c.field(0).asInteger();
        }
        const std::optional<drills::DGItem> item = drills::TangoWords(conn).offered(nomer);
        TDGForm* editor = form->groupForm();
        if (!item || !editor) return 0;
        editor->Groups.DG.clear();
        editor->Groups.DG.resize(1);
        editor->Groups.DG[0].Name = QStringLiteral("one word");
        editor->Groups.DG[0].Items.push_back(*item);
        editor->ShowGroups(0);
        form->RightToolBarButtons[3]->click();
        TDrillForm* drill = form->drillForm();
        return drill && drill->isVisible() ? nomer : 0;
    }
    // Runs the drill in the given direction up to the word's full definition.
    void runToFullDefinition(QRadioButton* direction, int nomer) {
        TDrillForm* drill = form->drillForm();
        if (drill->Session.running()) drill->ClearButton->click();
        drill->FillGroupsBox();
        drill->GroupsBox->setCurrentIndex(0);
        direction->click();
        drill->RBPlainRun->click();
        drill->GuessBox->setCurrentIndex(drills::GuessAll);  // the full definition at the first Show
        drill->NextButton->click();
        ASSERT_TRUE(drill->Session.running());
        if (!drill->ShowButton->isHidden() && drill->FullDefShown == 0) drill->ShowButton->click();
        ASSERT_EQ(drill->FullDefShown, nomer);
    }
    // The drill's word card on view, in whichever panel holds it.
    words::TOneTangoForm* shownCard() const {
        TDrillForm* drill = form->drillForm();
        words::TOneTangoForm* card = nullptr;
        for (QWidget* panel : {drill->LowerPanel, drill->UpperPanel})
            if (auto* c = panel->findChild<words::TOneTangoForm*>(QStringLiteral("FullDef")); c && c->isVisible()) card = c;
        return card;
    }
};

}  // namespace

TEST_F(DrillInTheWindow, AllKanjiRunTakesTheUsersSearchScope) {
    if (!started()) return;
    db::Connection conn(QStringList{QStringLiteral("Database=") + path});
    conn.connect();
    const auto count = [&](const QString& where) {
        db::Cursor c(conn, QStringLiteral("Select count(*) from Kanji where Nomer>0 and ") + where);
        return int(c.field(0).asInteger());
    };
    struct Case {
        const char* scope;  // boxes 1-31 of the scope page
        const char* condition;
    };
    // The unedited kanji (box 25) stay out of a drill even when the scope holds them.
    form->RightToolBarButtons[3]->click();  // the drill
    TDrillForm* drill = form->drillForm();
    ASSERT_TRUE(drill && drill->isVisible());
    for (Case c : {Case{"1000000000000000000000000000000", "Utility=1"},
                   Case{"0110000000000000000000000000000", "Utility in (2,3)"},
                   Case{"1000000000000000000000001000000", "Utility=1"}}) {
        SCOPED_TRACE(c.scope);
        form->Settings.SearchScope = QString::fromLatin1(c.scope);
        if (drill->Session.running()) drill->ClearButton->click();
        ASSERT_FALSE(drill->Session.running());
        drill->AllKanjiRB->click();
        drill->RBPlainRun->click();
        ASSERT_GE(drill->UtilityBox->count(), 6);
        drill->UtilityBox->setCurrentIndex(5);
        drill->NextButton->click();
        ASSERT_TRUE(drill->Session.running());
        const int want = count(QString::fromLatin1(c.condition));
        EXPECT_GT(want, 0);
        EXPECT_EQ(int(drill->Session.KanjiRows.size()), want);
    }
}

TEST_F(DrillInTheWindow, TheEntryCommandShowsTheEntryTab) {
    if (!started()) return;
    ASSERT_NE(form->MF, nullptr);
    TDGForm* editor = form->groupForm();
    ASSERT_NE(editor, nullptr);
    const int kanji = KanjiNumberOfCharacter(U'山');
    editor->Groups.DG.clear();
    editor->Groups.DG.resize(1);
    editor->Groups.DG[0].Name = QStringLiteral("one");
    editor->Groups.DG[0].Items.push_back(drills::DGItem::OfKanji(kanji));
    editor->ShowGroups(0);
    form->EntryTabControl->setCurrentWidget(form->MF);  // the details tab
    form->RightToolBarButtons[3]->click();
    TDrillForm* drill = form->drillForm();
    ASSERT_TRUE(drill && drill->isVisible());
    drill->FillGroupsBox();
    drill->GroupsBox->setCurrentIndex(0);
    drill->DirectionBoxButton0->click();
    drill->RBPlainRun->click();
    drill->NextButton->click();
    ASSERT_TRUE(drill->Session.running());
    drill->EntryButtonClick();
    EXPECT_EQ(form->EntryTabControl->currentWidget(), form->EntryTab);
    EXPECT_EQ(form->Entry->CurrentKanji, kanji);
}

TEST_F(DrillInTheWindow, AfterAGroupIsDeletedTheDrillKeepsAGroupBeforeItElseTheFirst) {
    if (!started()) return;
    TDGForm* editor = form->groupForm();
    ASSERT_NE(editor, nullptr);
    form->RightToolBarButtons[3]->click();
    TDrillForm* drill = form->drillForm();
    ASSERT_TRUE(drill && drill->isVisible());
    QTimer answer;  // the report that the group is gone, answered as a user would
    QObject::connect(&answer, &QTimer::timeout, [] {
        TMessageForm* box = LastMessageForm();
        if (box && box->isVisible() && box->IsModal) box->OKButtonClick();
    });
    answer.start(20);
    struct Case {
        int drillAt, deleted, after;
    };
    for (Case c : {Case{2, 1, 0}, Case{1, 2, 1}, Case{2, 0, 0}, Case{3, 1, 0}}) {  // 3: all groups
        SCOPED_TRACE(testing::Message() << c.drillAt << " " << c.deleted);
        editor->Groups.DG.clear();
        editor->Groups.DG.resize(3);
        for (int g = 0; g < 3; ++g) {
            editor->Groups.DG[size_t(g)].Name = QStringLiteral("g%1").arg(g);
            editor->Groups.DG[size_t(g)].Items.push_back(drills::DGItem::OfKanji(100 + g));
        }
        editor->ShowGroups(0);
        drill->FillGroupsBox();
        drill->GroupsBox->setCurrentIndex(c.drillAt);
        editor->GroupsBox->setCurrentRow(c.deleted);
        SetNextMessageAnswer(MessageAnswer::OK);
        editor->DeleteButton->click();
        ASSERT_EQ(editor->Groups.DGN(), 2);
        EXPECT_EQ(drill->GroupsBox->currentIndex(), c.after);
    }
    answer.stop();
}

// A short word's full definition: the card covers the whole data panel and
// below the word the user sees the word rows' colour down to the panel's
// bottom, not the grey of an empty box: when the drill shows it, and again
// after the window is made taller and then smaller.
TEST_F(DrillInTheWindow, AWordsFullDefinitionFillsItsDataPanelOnTheWordRowColour) {
    if (!started()) return;
    const int nomer = drillOfOneShortWord();
    ASSERT_GT(nomer, 0);
    TDrillForm* drill = form->drillForm();
    const QRgb wordRows = words::WordFonts::current().background;

    // The card of the panel that holds it, as the user sees it now.
    const auto expectFilled = [&](const char* when) {
        SCOPED_TRACE(when);
        QCoreApplication::processEvents();
        words::TOneTangoForm* card = shownCard();
        ASSERT_NE(card, nullptr);
        const QWidget* panel = card->parentWidget();
        EXPECT_EQ(card->geometry(), panel->rect());
        EXPECT_EQ(card->shownWord(), nomer);
        // The picture inside the card's border and scroll box reaches the box's bottom but 4.
        const int box = card->height() - 4;
        EXPECT_GE(card->pictureSize().height(), box - 4);
        // What the panel shows: inside the card's 2-pixel border, every pixel
        // between the word's last line and the bottom is the word rows' colour.
        const QImage shot = const_cast<QWidget*>(panel)->grab().toImage();
        const int wordBottom = card->layoutPointInParent({0, card->layout().height}).y() + 2;
        ASSERT_LT(wordBottom, panel->height() - 10) << "the word fills the panel: pick a shorter one";
        int wrong = 0;
        QPoint first(-1, -1);
        for (int y = wordBottom; y < panel->height() - 2; ++y)
            for (int x = 2; x < panel->width() - 2; ++x)
                if (shot.pixel(x, y) != wordRows && wrong++ == 0) first = {x, y};
        EXPECT_EQ(wrong, 0) << "first at " << first.x() << "," << first.y() << " of " << panel->width() << "x" << panel->height();
    };

    struct Case {
        const char* name;
        QRadioButton* direction;  // words -> data shows the data below, data -> words above
    };
    for (const Case& c : {Case{"words -> data", drill->DirectionBoxButton0}, Case{"data -> words", drill->DirectionBoxButton1}}) {
        SCOPED_TRACE(c.name);
        const QSize window = form->size();
        runToFullDefinition(c.direction, nomer);
        if (HasFatalFailure()) return;
        expectFilled("shown");
        words::TOneTangoForm* card = shownCard();
        ASSERT_NE(card, nullptr);
        const QSize before = card->parentWidget()->size();
        form->resize(window.width() + 120, window.height() + 160);
        ASSERT_NE(card->parentWidget()->size(), before) << "the window's resize left the data panel as it was";
        expectFilled("window made larger");
        form->resize(window);
        expectFilled("window back to its size");
    }
}

// A colour chosen for the word rows on the fonts page reaches the popup word
// card at once, before "Apply"; the drill's card is the word rows' own
// picture and keeps the colour in force until the choice is applied.
TEST_F(DrillInTheWindow, TheFullDefinitionKeepsTheWordRowColourInForceWhileAChoiceIsPending) {
    if (!started()) return;
    const QRgb inForce = words::WordFonts::current().background;
    const QRgb chosen = inForce == 0xFFE0C0A0 ? 0xFFC0E0A0 : 0xFFE0C0A0;
    ShowOptionsPage(*form);
    ASSERT_NE(BuiltOptionsPage(*form), nullptr);
    auto* page = form->findChild<TFACForm*>();
    ASSERT_NE(page, nullptr);
    page->SetCurrentTab(fac::OthersTab);
    page->SelectElement(46);  // the word dictionary's background
    page->ChooseColour(chosen);

    const int nomer = drillOfOneShortWord();
    ASSERT_GT(nomer, 0);
    runToFullDefinition(form->drillForm()->DirectionBoxButton0, nomer);
    if (HasFatalFailure()) return;
    QCoreApplication::processEvents();
    words::TOneTangoForm* card = shownCard();
    ASSERT_NE(card, nullptr);
    const QImage shot = card->grab().toImage();
    const int below = card->mapFromParent(card->layoutPointInParent({0, card->layout().height})).y() + 2;
    ASSERT_LT(below, card->height() - 10) << "the word fills the panel: pick a shorter one";
    std::map<QRgb, int> colours;
    for (int y = below; y < card->height() - 2; ++y)
        for (int x = 2; x < card->width() - 2; ++x) ++colours[shot.pixel(x, y)];
    EXPECT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours.begin()->first, inForce) << std::hex << "shows " << colours.begin()->first;

    // The choice is still pending: the popup card shows it.
    auto* phd = static_cast<words::TPhonDict*>(form->PhD);
    ASSERT_TRUE(phd && phd->Results && phd->Results->SingleTango);
    words::TOneTangoForm* popup = phd->Results->SingleTango;
    ASSERT_TRUE(popup->ShowTango(nomer, QPoint(10, 10)));
    QCoreApplication::processEvents();
    EXPECT_EQ(popup->findChild<QScrollArea*>()->widget()->grab().toImage().pixel(1, 1), chosen);
}
