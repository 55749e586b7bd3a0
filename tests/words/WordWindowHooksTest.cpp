// The word dictionary's ends that the main window sets, driven in the real
// window on the full database: Ctrl and Ctrl+Shift on a kanji of the word
// card open the extra entries; a card pushed in from the window's right
// edge moves down only right of the left container; the kanji of the
// results and of the card show the window's kanji hint; a radical search in the history opens the
// radical's page; the Kanji => Words box opens its help chapter; the order
// items live in their own submenu.

#include "WordWindowFixture.h"
#include "common/BoxAnswerer.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "search/RadicalTableCodes.h"
#include "search/widgets/NothingFoundPanel.h"
#include "search/widgets/SearchInputBoxes.h"
#include "search/widgets/LookUpRes.h"
#include "settings/TranscriptionSettings.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/TranscriptionPage.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/widgets/FloatingHint.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"
#include "words/widgets/WordHistoryView.h"
#include "words/widgets/WordResults.h"
#include "words/widgets/WordSearchBox.h"

#include <algorithm>
#include <array>
#include <functional>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

using Kana4 = std::array<const char*, 4>;
std::array<QString, 4> KanaOf(const Kana4& k) {
    std::array<QString, 4> r;
    for (int i = 0; i < 4; ++i) r[size_t(i)] = QString::fromUtf8(k[size_t(i)]);
    return r;
}

class WordWindowHooks : public testsupport::WordWindowTest {
protected:
    void SetUp() override {
        WordWindowTest::SetUp();
        if (!started()) return;
        form->LeftToolBarButtons[0]->click();
    }
    bool searchReading(const QString& reading) { return search(reading, QString()); }
    // The first kanji glyph of the card's word, in the card's canvas points.
    QPointF cardKanji(const words::TOneTangoForm* card, int* kanji) {
        for (const words::CharArea& a : card->layout().chars)
            if (a.isKanji) {
                *kanji = a.code;
                return QPointF(a.x + a.size / 2, 5 + a.y + a.size / 2);
            }
        return {};
    }
    void move(QWidget* w, QPointF at) {
        QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

// "Add all words to a flashcard group" offers the page's words; a new page
// of words takes the offer back, but leaves an adding already made (whose
// cancel button undoes it) as it is.
TEST_F(WordWindowHooks, ANewPageOfWordsWithdrawsTheWordsOfferedToAGroup) {
    if (!started()) GTEST_SKIP();
    TDGForm* groups = form->groupForm();
    ASSERT_NE(groups, nullptr);
    QTest::mouseClick(form->RightToolBarButtons[4], Qt::LeftButton);
    ASSERT_TRUE(groups->isVisible());
    drills::TDG empty;
    empty.Name = QStringLiteral("empty");
    groups->Groups.DG = {empty};
    groups->ShowGroups(0);
    ASSERT_EQ(groups->G, 0);

    ASSERT_TRUE(searchReading(QStringLiteral("mizu")));
    phd->AddAllWordsToDrillGroup->trigger();
    ASSERT_TRUE(groups->ListLabel->isVisible());
    ASSERT_TRUE(groups->CancelAddingButton->isEnabled());
    ASSERT_TRUE(groups->AddKanjiButton->isEnabled());
    ASSERT_TRUE(searchReading(QStringLiteral("yama")));
    EXPECT_FALSE(groups->ListLabel->isVisible());
    EXPECT_FALSE(groups->CancelAddingButton->isEnabled());
    EXPECT_FALSE(groups->AddKanjiButton->isEnabled());
    // Nor does a click on the cell bring the old list back.
    groups->KanjiImageClick();
    EXPECT_FALSE(groups->ListLabel->isVisible());

    // Added, then a new search: the words stay in the group, undo stays at hand.
    phd->AddAllWordsToDrillGroup->trigger();
    const int offered = groups->ListLabel->text().toInt();
    ASSERT_GT(offered, 0);
    QTest::mouseClick(groups->AddKanjiButton, Qt::LeftButton);
    ASSERT_EQ(groups->Groups.DG[0].N(), offered);
    ASSERT_TRUE(groups->CancelAddingButton->isEnabled());
    ASSERT_TRUE(searchReading(QStringLiteral("kawa")));
    EXPECT_EQ(groups->Groups.DG[0].N(), offered);
    EXPECT_TRUE(groups->CancelAddingButton->isEnabled());
    // New kanji results do not undo it either.
    form->LUR->BeforeShowResults(0);
    EXPECT_EQ(groups->Groups.DG[0].N(), offered);
    EXPECT_TRUE(groups->CancelAddingButton->isEnabled());
    groups->CancelAllChanges(false);
}

// A word offered to a group and not yet added is taken back by a word search.
TEST_F(WordWindowHooks, AWordSearchTakesBackTheWordOfferedToAGroup) {
    if (!started()) GTEST_SKIP();
    TDGForm* groups = form->groupForm();
    ASSERT_NE(groups, nullptr);
    QTest::mouseClick(form->RightToolBarButtons[4], Qt::LeftButton);
    drills::TDG empty;
    empty.Name = QStringLiteral("empty");
    groups->Groups.DG = {empty};
    groups->ShowGroups(0);

    ASSERT_TRUE(searchReading(QStringLiteral("fukai")));
    const int nomer = phd->Results->page().word(0, 0)->Nomer;
    phd->OfferWordToGroup(nomer, QString());
    ASSERT_TRUE(groups->WordToAddLabel->isVisible());
    ASSERT_TRUE(groups->AddKanjiButton->isEnabled());
    ASSERT_TRUE(searchReading(QStringLiteral("kaku")));
    EXPECT_FALSE(groups->WordToAddLabel->isVisible());
    EXPECT_FALSE(groups->AddKanjiButton->isEnabled());
    EXPECT_FALSE(groups->CancelAddingButton->isEnabled());
    EXPECT_EQ(groups->Groups.DG[0].N(), 0);
    groups->CancelAllChanges(false);
}

// A new transcription on the options page shows at once in the words on view,
// as in the entry; Cancel brings the old one back to both.
TEST_F(WordWindowHooks, TheWordsOnViewFollowTheTranscriptionPage) {
    if (!started()) GTEST_SKIP();
    ASSERT_TRUE(searchReading(QStringLiteral("neko")));
    auto firstPlain = [this] {
        const words::WordPage& p = phd->Results->page();
        return p.images().empty() || p.images().front().entries.empty() ? QString()
                                                                         : p.images().front().entries.front().plain;
    };
    ASSERT_TRUE(firstPlain().contains(QStringLiteral("neko"))) << firstPlain().toStdString();
    QTest::mouseClick(form->LeftToolBarButtons[3], Qt::LeftButton);
    TOptsFrame* page = OptionsPageOf(*form);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->PageButton(OptionsSubPage::Transcription), Qt::LeftButton);
    auto* tr = static_cast<TTranscriptionForm*>(page->SubPage(OptionsSubPage::Transcription));
    struct Case {
        const char* what;
        QAbstractButton* button;
        const char* shown;
        const char* gone;
    };
    const Case cases[] = {
        {"hiragana", tr->SystemButtons[2], "ねこ", "neko"},
        {"katakana", tr->SystemButtons[3], "ネコ", "ねこ"},
        {"cancel", tr->TrCancelButton, "neko", "ネコ"},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(c.button, Qt::LeftButton);
        const QString plain = firstPlain();
        EXPECT_TRUE(plain.contains(QString::fromUtf8(c.shown))) << c.what << ": " << plain.toStdString();
        EXPECT_FALSE(plain.contains(QString::fromUtf8(c.gone))) << c.what << ": " << plain.toStdString();
    }
}

TEST_F(WordWindowHooks, CtrlClicksOnTheWordCardOpenTheExtraEntries) {
    form->PanelsN = 3;
    form->ChangeLayoutMode(3, false);
    ASSERT_TRUE(searchReading(QStringLiteral("hashi")));  // 橋 heads the list: a kanji word
    const words::WQType* w = phd->Results->page().word(0, 0);
    ASSERT_NE(w, nullptr);
    words::TOneTangoForm* card = phd->Results->SingleTango;
    ASSERT_TRUE(card->ShowTango(w->Nomer, QPoint(40, 40)));
    int kanji = 0;
    const QPointF at = cardKanji(card, &kanji);
    ASSERT_GT(kanji, 0);
    struct C {
        Qt::KeyboardModifiers mods;
        int toEntry;  // as the main window numbers the extra entries: 1 left, 2 right
    };
    for (const C& c : {C{Qt::ControlModifier, 1}, C{Qt::ControlModifier | Qt::ShiftModifier, 2}}) {
        SCOPED_TRACE(c.toEntry);
        form->InsertEntry(kanji == 100 ? 101 : 100);
        const int mainBefore = form->Entry->CurrentKanji;
        card->clickAt(at, Qt::LeftButton, c.mods);
        const int side = panelrules::ExtraEntrySide(0, c.toEntry, form->PanelsN);
        ASSERT_EQ(side, c.toEntry) << "three panels: each request has its own side";
        ASSERT_NE(form->ExtraEntry[side - 1], nullptr);
        EXPECT_TRUE(form->ExtraEntryShown(side));
        EXPECT_EQ(form->ExtraEntry[side - 1]->KAI, kanji);
        EXPECT_EQ(form->Entry->CurrentKanji, mainBefore) << "the main entry keeps its kanji";
    }
    // Shift still sends the kanji to the Kanji => Words box.
    phd->SbyKR->ClearAll();
    card->clickAt(at, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(phd->SbyKR->state().kanji[0], kanji);
}

// A card asked for near the window's right edge is pushed in to end 20
// before it, and moves 40 down out of the way only when it then stands
// right of the left container, not over it. The card is as tall as its
// word: the shortest word found leaves room to move down.
TEST_F(WordWindowHooks, ACardPushedInFromTheRightMovesDownOnlyRightOfTheLeftContainer) {
    ASSERT_TRUE(searchReading(QStringLiteral("mizu")));
    words::WordResults* r = phd->Results;
    ASSERT_FALSE(r->page().images().empty());
    const words::ResultImage& image = r->page().images().front();
    ASSERT_FALSE(image.entries.empty());
    const auto shortest = std::min_element(image.entries.begin(), image.entries.end(),
                                           [](const words::EntryLayout& a, const words::EntryLayout& b) { return a.height < b.height; });
    const int nomer = shortest->nomer;
    words::TOneTangoForm* card = r->SingleTango;
    QWidget* host = form->centralWidget() ? form->centralWidget() : form.get();
    const QFrame* left = form->LeftContainer;
    ASSERT_TRUE(left->isVisible());
    const int leftRight = host->mapFromGlobal(left->mapToGlobal(QPoint(left->width(), 0))).x();
    const int askedTop = 100;
    r->ShowWordCardAt(nomer, host->mapToGlobal(QPoint(host->width() - 10, askedTop)));
    // The word panel in the left frame: the card stands over the left
    // container and keeps the asked height.
    EXPECT_LT(card->x(), host->width() - 10);
    EXPECT_LT(card->x(), leftRight);
    EXPECT_EQ(card->y(), askedTop);
    // With three panels the word panel is right of the left container.
    card->hide();
    form->PanelsN = 3;
    form->ChangeLayoutMode(3, false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(left->isVisible());
    const int leftRightNow = host->mapFromGlobal(left->mapToGlobal(QPoint(left->width(), 0))).x();
    r->ShowWordCardAt(nomer, host->mapToGlobal(QPoint(host->width() - 10, askedTop)));
    ASSERT_LE(askedTop + 40 + card->height(), host->height() - 40) << "the word leaves no room below: pick a shorter one";
    EXPECT_LT(card->x(), host->width() - 10);
    EXPECT_GE(card->x(), leftRightNow);
    EXPECT_EQ(card->y(), askedTop + 40);
}

// A word card opened from the drill stands in the drill's lower panel: its
// bottom 6 above the panel's and its right edge 6 inside the panel's,
// whatever point the drill names.
TEST_F(WordWindowHooks, TheDrillsWordCardStandsInItsLowerPanel) {
    ASSERT_TRUE(searchReading(QStringLiteral("mizu")));
    words::WordResults* r = phd->Results;
    const int nomer = r->page().word(0, 0)->Nomer;
    TDrillForm* drill = form->drillForm();
    ASSERT_NE(drill, nullptr);
    drill->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(bool(drill->OpenWordCard));
    drill->OpenWordCard(nomer, drill->UpperPanel->mapToGlobal(QPoint(0, 0)));
    words::TOneTangoForm* card = r->SingleTango;
    ASSERT_TRUE(card->isVisible());
    ASSERT_EQ(card->shownWord(), nomer);
    const QWidget* host = card->parentWidget();
    const QRect lower(host->mapFromGlobal(drill->LowerPanel->mapToGlobal(QPoint(0, 0))), drill->LowerPanel->size());
    EXPECT_EQ(card->y() + card->height(), std::max(card->height(), lower.bottom() + 1 - 6));
    if (lower.right() + 1 - 6 - card->width() >= 0) {
        EXPECT_EQ(card->x() + card->width(), lower.right() + 1 - 6);
    }
}

// The drill's full definition is a drawing of a word like any other: it
// takes the popup card away, unless the card is kept on top.
TEST_F(WordWindowHooks, TheDrillsFullDefinitionHidesThePopupCardUnlessKept) {
    ASSERT_TRUE(searchReading(QStringLiteral("mizu")));
    words::WordResults* r = phd->Results;
    ASSERT_GE(r->page().total(), 2);
    const int shown = r->page().word(0, 0)->Nomer, defined = r->page().word(0, 1)->Nomer;
    TDrillForm* drill = form->drillForm();
    ASSERT_NE(drill, nullptr);
    drill->show();
    QCoreApplication::processEvents();
    words::TOneTangoForm* popup = r->SingleTango;
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept on top" : "not kept");
        popup->setKeptOnTop(kept);
        ASSERT_TRUE(popup->ShowTango(shown, QPoint(40, 40)));
        ASSERT_TRUE(popup->isVisible());
        ASSERT_TRUE(drill->ShowFullDef(defined, drill->LowerPanel, true));
        EXPECT_FALSE(drill->LowerPanel->findChild<words::TOneTangoForm*>(QStringLiteral("FullDef"))->isHidden());
        EXPECT_EQ(popup->isVisible(), kept);
        if (kept) {
            EXPECT_EQ(popup->shownWord(), shown);
        }
    }
    popup->setKeptOnTop(false);
}

// The drill's own card works as the popup does: its reading shows its
// transcription in the window's hint, and its word menu reads the drill
// card's word, not the popup's.
TEST_F(WordWindowHooks, TheDrillsOwnCardAnswersAsThePopupDoes) {
    ASSERT_TRUE(searchReading(QStringLiteral("mizu")));
    words::WordResults* r = phd->Results;
    ASSERT_GE(r->page().total(), 2);
    // A word written with kanji: in kana a kana word's reading is its
    // writing, which the drill's card leaves to the card's other side.
    int chosen = -1;
    for (int i = 0; i < int(r->page().images().front().entries.size()) && chosen < 0; ++i)
        if (r->page().word(0, i)->K[0] != 0) chosen = i;
    ASSERT_GE(chosen, 0);
    const int nomer = r->page().word(0, chosen)->Nomer;
    TDrillForm* drill = form->drillForm();
    ASSERT_NE(drill, nullptr);
    drill->show();
    QCoreApplication::processEvents();
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    CurrentTranscriptionSettings.TranscriptionHintCheckBox = true;
    ASSERT_TRUE(drill->ShowFullDef(nomer, drill->LowerPanel, true));
    auto* card = drill->LowerPanel->findChild<words::TOneTangoForm*>(QStringLiteral("FullDef"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(bool(card->OpenInExtraEntry) && bool(card->ContextMenu) && bool(card->hintHooks));
    const words::HintArea* reading = nullptr;
    for (const words::HintArea& h : card->layout().hints)
        if (!h.tr.isEmpty()) reading = &h;
    ASSERT_NE(reading, nullptr);
    TFloatingHint* hint = FloatingHintOf(*form);
    ASSERT_NE(hint, nullptr);
    hint->HideHint();
    move(card->findChild<QScrollArea*>()->widget(), QPointF((reading->x1 + reading->x2) / 2, 5 + (reading->y1 + reading->y2) / 2));
    EXPECT_TRUE(hint->isVisible());
    CurrentTranscriptionSettings = saved;
    // The popup shows another word meanwhile.
    const int other = r->page().word(0, chosen == 0 ? 1 : 0)->Nomer;
    ASSERT_TRUE(r->SingleTango->ShowTango(other, QPoint(40, 40)));
    int added = 0;
    r->AddToDrillGroup = [&added](int n, const QString&) { added = n; };
    card->ContextMenu(QPointF(10, 10));
    EXPECT_TRUE(r->TangoPopupMenu->isVisible());
    // It opens 10 left of and 50 below the click.
    EXPECT_EQ(r->TangoPopupMenu->pos(),
              card->findChild<QScrollArea*>()->widget()->mapToGlobal(QPoint(10, 10)) + QPoint(-10, 50));
    r->TangoPopupMenu->hide();
    r->TangoPopupMenu->findChild<QAction*>(QStringLiteral("AddToDrillGroup"))->trigger();
    EXPECT_EQ(added, nomer);
    // The popup's own menu reads the popup again.
    r->SingleTango->ContextMenu(QPointF(10, 10));
    r->TangoPopupMenu->hide();
    r->TangoPopupMenu->findChild<QAction*>(QStringLiteral("AddToDrillGroup"))->trigger();
    EXPECT_EQ(added, other);
}

TEST_F(WordWindowHooks, KanjiOfResultsAndCardShowTheKanjiHint) {
    TFloatingHint* hint = FloatingHintOf(*form);
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(searchReading(QStringLiteral("hashi")));  // 橋 heads the list: a kanji word
    words::WordResults* r = phd->Results;
    const words::EntryLayout& entry = r->page().images().front().entries.front();
    const words::CharArea* glyph = nullptr;
    for (const words::CharArea& a : entry.chars)
        if (a.isKanji) glyph = &a;
    ASSERT_NE(glyph, nullptr);
    QWidget* column = r->findChild<QScrollArea*>(QStringLiteral("EntryBox1"))->widget();
    const double top = r->page().images().front().tops.front();
    hint->HideHint();
    move(column, QPointF(glyph->x + glyph->size / 2, top + glyph->y + glyph->size / 2));
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->shownTag(), glyph->code) << "the kanji's own hint, not a plain tooltip";
    EXPECT_EQ(column->cursor().shape(), Qt::PointingHandCursor);
    // Off the glyph the hint goes.
    move(column, QPointF(column->width() - 3, top + 2));
    EXPECT_FALSE(hint->isVisible());

    // The word card's kanji too.
    words::TOneTangoForm* card = r->SingleTango;
    ASSERT_TRUE(card->ShowTango(r->page().word(0, 0)->Nomer, QPoint(40, 40)));
    int kanji = 0;
    const QPointF at = cardKanji(card, &kanji);
    QWidget* canvas = card->findChild<QScrollArea*>()->widget();
    hint->HideHint();
    move(canvas, at);
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->shownTag(), kanji);

    // With the readings in kana and transcription hints on, the card's
    // reading shows its transcription.
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    CurrentTranscriptionSettings.TranscriptionHintCheckBox = true;
    ASSERT_TRUE(card->ShowTango(r->page().word(0, 0)->Nomer, QPoint(40, 40)));  // drawn anew in kana
    const words::HintArea* reading = nullptr;
    for (const words::HintArea& h : card->layout().hints)
        if (!h.tr.isEmpty()) reading = &h;
    ASSERT_NE(reading, nullptr);
    hint->HideHint();
    move(canvas, QPointF((reading->x1 + reading->x2) / 2, 5 + (reading->y1 + reading->y2) / 2));
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->shownTag(), 0) << "a reading's hint, not a kanji's";
    QString text;
    for (QLabel* l : hint->HintLabel)
        if (!l->isHidden()) text += l->text();
    EXPECT_TRUE(text.contains(QStringLiteral("hashi"))) << text.toStdString();
    CurrentTranscriptionSettings = saved;
}

// The Kanji => Words box: a kanji cell shows the kanji's hint and a radical
// quarter the radical's; an empty cell or quarter shows none.
TEST_F(WordWindowHooks, TheKanjiAndRadicalsOfTheBoxShowTheirHints) {
    TFloatingHint* hint = FloatingHintOf(*form);
    ASSERT_NE(hint, nullptr);
    words::TWordSearch* box = phd->SbyKR;
    ASSERT_TRUE(box->isVisible());
    box->SendImageToPositioning(1479);  // 水
    hint->HideHint();
    move(box->Cells, box->cellRect(1).center());
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->shownTag(), 1479);
    move(box->Cells, box->cellRect(3).center());
    EXPECT_FALSE(hint->isVisible()) << "an empty cell has nothing to tell";

    const int code = radtable::CellCode(2, 1);
    ASSERT_GT(code, 0);
    box->SetRadical(code);
    ASSERT_TRUE(box->state().radicalMode);
    move(box->Cells, box->quarterRect(1, 1).center());
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->shownTag(), code) << "the radical's own hint";
    move(box->Cells, box->quarterRect(1, 4).center());
    EXPECT_FALSE(hint->isVisible());
    box->SwitchToNormalMode();
}

// Enter, Esc and Backspace typed into the box's kana input are the input's
// own: through the window's keyboard they close it or confirm a lone "n",
// and neither search, clear the word panel nor ask to close the program.
TEST_F(WordWindowHooks, TheKanaInputKeepsEnterEscAndBackspace) {
    struct Case {
        const char* name;
        int kanjiInCell1;   // 0: the box and the reading are empty
        int openCell;       // the cell right-clicked
        const char* keys;   // '\n' Enter, '\x1b' Esc, '\b' Backspace
        Kana4 kana;         // syllables stored afterwards
        int inputCell;      // 0 closed
        const char* input;  // what the input still holds
    };
    const Case cases[] = {
        {"n and Enter stores the syllable n", 1479, 2, "n\n", {"", "N", "", ""}, 3, ""},
        {"Enter closes the empty input", 1479, 2, "\n", {"", "", "", ""}, 0, ""},
        {"Esc closes the empty input", 1479, 2, "\x1b", {"", "", "", ""}, 0, ""},
        {"Esc in an empty box closes the input", 0, 1, "\x1b", {"", "", "", ""}, 0, ""},
        {"Esc after a first letter is refused", 1479, 2, "k\x1b", {"", "", "", ""}, 2, "k"},
        {"Backspace takes a letter back", 1479, 2, "k\bsa", {"", "sa", "", ""}, 3, ""},
    };
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    words::TWordSearch* box = phd->SbyKR;
    ASSERT_TRUE(box->isVisible());
    testsupport::BoxAnswerer answerer;
    for (const Case& c : cases) {
        box->ClearAll();
        const QString reading = c.kanjiInCell1 ? QStringLiteral("kaku") : QString();
        phd->Reading->setText(reading);
        if (c.kanjiInCell1) box->SendImageToPositioning(c.kanjiInCell1);
        QTest::mouseClick(box->Cells, Qt::RightButton, {}, box->cellRect(c.openCell).center());
        ASSERT_EQ(QApplication::focusWidget(), box->KanaInput) << c.name;
        QSignalSpy searched(phd, &words::TPhonDict::searchFinished);
        for (const char* k = c.keys; *k; ++k) {
            QWidget* to = QApplication::focusWidget();
            ASSERT_NE(to, nullptr) << c.name;
            if (*k == '\n') QTest::keyClick(to, Qt::Key_Return);
            else if (*k == '\x1b') QTest::keyClick(to, Qt::Key_Escape);
            else if (*k == '\b') QTest::keyClick(to, Qt::Key_Backspace);
            else QTest::keyClick(to, *k);
        }
        QTest::qWait(50);
        EXPECT_EQ(box->state().kana, KanaOf(c.kana)) << c.name;
        EXPECT_EQ(box->model().inputCell(), c.inputCell) << c.name;
        EXPECT_EQ(box->model().inputText(), QString::fromUtf8(c.input)) << c.name;
        EXPECT_EQ(box->state().kanji[0], c.kanjiInCell1) << c.name << ": the box's kanji stay";
        EXPECT_EQ(phd->Reading->text(), reading) << c.name << ": the panel's reading stays";
        EXPECT_EQ(searched.count(), 0) << c.name << ": no search runs";
        EXPECT_TRUE(answerer.texts().isEmpty()) << c.name << ": " << answerer.texts().join(u'|').toStdString();
    }
    box->ClearAll();
    phd->Reading->clear();
}

// With the reading shown only on the speaker (the options page's choice),
// the icon stands after the headword and tells the reading in brackets.
TEST_F(WordWindowHooks, TheSpeakerTellsTheReadingWhenItIsShownOnlyThere) {
    auto* general = GeneralSettingsPageOf(*form);
    ASSERT_NE(general, nullptr);
    general->SpeakerInPhD->setChecked(true);
    general->TranscriptionOnSpeaker->setChecked(true);
    ASSERT_TRUE(phd->Results->TranscriptionOnSpeaker) << "the page's choice reaches the word dictionary";
    TFloatingHint* hint = FloatingHintOf(*form);
    ASSERT_TRUE(searchReading(QStringLiteral("mizu")));
    words::WordResults* r = phd->Results;
    ASSERT_TRUE(r->layoutOptions().speakerIcons) << "no voice to play the word";
    const words::EntryLayout& entry = r->page().images().front().entries.front();
    QRectF icon;
    for (const words::DrawItem& it : entry.items) {
        EXPECT_FALSE(it.kind == words::DrawItem::Text && it.role == words::WordFonts::Transcription)
            << "the reading is not drawn";
        if (it.kind == words::DrawItem::Speaker) icon = QRectF(it.x, it.y, it.x2, it.y2);
    }
    ASSERT_FALSE(icon.isNull());
    QWidget* column = r->findChild<QScrollArea*>(QStringLiteral("EntryBox1"))->widget();
    const double top = r->page().images().front().tops.front();
    hint->HideHint();
    move(column, icon.center() + QPointF(0, top));
    ASSERT_TRUE(hint->isVisible());
    QString text;
    for (QLabel* l : hint->HintLabel)
        if (!l->isHidden()) text += l->text();
    EXPECT_EQ(text, QStringLiteral("[mizu]"));
    general->TranscriptionOnSpeaker->setChecked(false);
}

TEST_F(WordWindowHooks, ARadicalSearchInTheHistoryOpensTheRadicalPage) {
    // The first radical of the table's second column, searched in radical mode.
    const int code = radtable::CellCode(2, 1);
    ASSERT_GT(code, 0);
    words::WordResults* r = phd->Results;
    words::SQHType& q = r->history().beginSearch();
    q.R[0][0] = code;
    q.TheMode = 1;
    q.N = 12;
    r->history().finishSearch(12);
    r->HistoryButton->setChecked(false);
    r->HistoryButton->setChecked(true);
    words::WordHistoryView* view = r->HistoryView;
    ASSERT_TRUE(view->isVisible());
    QPixmap canvas(view->size());
    view->render(&canvas);  // lays out the cells
    QRect radical;
    for (const words::WordHistoryView::Cell& c : view->cells())
        if (c.sort == 2 && c.code == code) radical = c.rect;
    ASSERT_FALSE(radical.isEmpty()) << "the radical is drawn in its cell";
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, radical.center());
    auto* panels = qobject_cast<RadInfoPanels*>(form->RInf);
    ASSERT_NE(panels, nullptr);
    EXPECT_TRUE(form->RInf->isVisible());
    EXPECT_EQ(panels->RInf[0]->Tag, code);
}

TEST_F(WordWindowHooks, TheHistoryTurnsItsPages) {
    words::WordResults* r = phd->Results;
    const int step = words::WordHistoryView::RowHeight;
    const int savedLimit = WorkingBitmapHeightLimit;
    // The working bitmap height, and a user's lower maximum that shortens it.
    for (const int limit : {3000, 1200}) {
        SCOPED_TRACE(limit);
        WorkingBitmapHeightLimit = limit;
        // A page holds the rows that fit into the drawn list's height limit;
        // more elements than that leave older ones for the next page.
        const int pageRows = (limit - words::WordHistoryView::FirstRowTop - 2 * step) / step + 1;
        for (int i = 0; i < pageRows + 12; ++i) {
            words::SQHType& q = r->history().beginSearch();
            q.Reading = QStringLiteral("r%1").arg(i);
            r->history().finishSearch(3);
        }
        const int n = r->history().size();
        r->HistoryButton->setChecked(false);
        r->HistoryButton->setChecked(true);
        words::WordHistoryView* view = r->HistoryView;
        r->historyFrame()->resize(400, 300);
        QCoreApplication::processEvents();
        QPixmap canvas(view->size());
        view->render(&canvas);
        EXPECT_EQ(view->firstShown(), n - 1);
        int rows = 0;
        QList<words::WordHistoryView::Cell> links;
        for (const words::WordHistoryView::Cell& c : view->cells()) {
            if (c.sort == 4) ++rows;
            if (c.sort == 7) links.append(c);
        }
        EXPECT_EQ(rows, pageRows);
        // The image ends after the links: the box scrolls over the rows.
        EXPECT_GT(view->height(), r->historyFrame()->viewport()->height());
        EXPECT_LE(view->height(), limit);
        ASSERT_EQ(links.size(), 1) << "only older queries remain";
        EXPECT_EQ(links.front().code, n - 1 - rows);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, links.front().rect.center());
        view->render(&canvas);
        EXPECT_EQ(view->firstShown(), n - 1 - rows);
        int newer = 0;
        for (const words::WordHistoryView::Cell& c : view->cells())
            if (c.sort == 7 && c.code > view->firstShown()) ++newer;
        EXPECT_EQ(newer, 1) << "a link back to the newer queries";
    }
    WorkingBitmapHeightLimit = savedLimit;
}

// Keys and the wheel over the list move it in its box: Home and End to the
// ends, the pages by the box's height, the arrows by a row, a wheel notch by
// 20 pixels; Home and End stay with a search box whose caret is inside its text.
TEST_F(WordWindowHooks, TheHistoryScrollsByKeysAndWheel) {
    words::WordResults* r = phd->Results;
    for (int i = 0; i < 30; ++i) {
        words::SQHType& q = r->history().beginSearch();
        q.Reading = QStringLiteral("r%1").arg(i);
        r->history().finishSearch(3);
    }
    r->HistoryButton->setChecked(true);
    QScrollArea* box = r->historyFrame();
    box->resize(400, 300);
    QCoreApplication::processEvents();
    words::WordHistoryView* view = r->HistoryView;
    QScrollBar* sb = box->verticalScrollBar();
    ASSERT_GT(sb->maximum(), box->viewport()->height());
    const int page = box->viewport()->height(), row = words::WordHistoryView::RowHeight;
    const struct { Qt::Key key; int from; int to; } cases[] = {
        {Qt::Key_End, 0, sb->maximum()},
        {Qt::Key_Home, sb->maximum(), 0},
        {Qt::Key_PageDown, 10, 10 + page},
        {Qt::Key_PageUp, 10 + page, 10},
        {Qt::Key_Down, 10, 10 + row},
        {Qt::Key_Up, 10 + row, 10},
        {Qt::Key_Up, 0, 0},
    };
    for (const auto& c : cases) {
        sb->setValue(c.from);
        QTest::keyClick(view, c.key);
        EXPECT_EQ(sb->value(), c.to) << c.key;
    }
    sb->setValue(100);
    QWheelEvent down(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &down);
    EXPECT_EQ(sb->value(), 100 + 2 * words::WordHistoryView::WheelStep);
    // A caret inside the focused box keeps Home and End for the box.
    phd->Reading->setText(QStringLiteral("kaku"));
    phd->Reading->setFocus();
    QApplication::setActiveWindow(form.get());
    ASSERT_EQ(QApplication::focusWidget(), phd->Reading);
    phd->Reading->setCursorPosition(2);
    sb->setValue(100);
    QTest::keyClick(view, Qt::Key_Home);
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_EQ(sb->value(), 100);
    phd->Reading->setCursorPosition(0);
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(sb->value(), 0);
    // Typed into the box with the pointer over the list: End at the text's
    // end goes on to the list, Home inside the text stays with the box.
    QCursor::setPos(view->mapToGlobal(QPoint(100, 100)));
    if (!view->rect().contains(view->mapFromGlobal(QCursor::pos()))) GTEST_SKIP() << "the pointer cannot be placed here";
    phd->Reading->setCursorPosition(4);
    QTest::keyClick(phd->Reading, Qt::Key_End);
    EXPECT_EQ(sb->value(), sb->maximum());
    QTest::keyClick(phd->Reading, Qt::Key_Left);
    QTest::keyClick(phd->Reading, Qt::Key_Home);
    EXPECT_EQ(sb->value(), sb->maximum());
    EXPECT_EQ(phd->Reading->cursorPosition(), 0);
    QTest::keyClick(phd->Reading, Qt::Key_Home);
    EXPECT_EQ(sb->value(), 0);
}

// A layout change moves the kanji results; the list standing over them (and
// over the entry below them) goes with them.
TEST_F(WordWindowHooks, TheHistoryFollowsTheKanjiResultsAfterALayoutChange) {
    words::WordResults* r = phd->Results;
    words::SQHType& q = r->history().beginSearch();
    q.Reading = QStringLiteral("kaku");
    r->history().finishSearch(3);
    r->HistoryButton->setChecked(true);
    r->MoveHistory();
    ASSERT_EQ(r->HistoryPosition, 2);
    QWidget* results = form->LUR;
    // From the results' top down to the entry's bottom, their width.
    auto onResults = [&] {
        QWidget* f = r->historyFrame();
        QWidget* entry = form->EntryTabControl;
        return f->isVisible() && f->mapToGlobal(QPoint(0, 0)) == results->mapToGlobal(QPoint(0, 0)) &&
               f->width() == results->width() &&
               f->mapToGlobal(QPoint(0, f->height())).y() == entry->mapToGlobal(QPoint(0, entry->height())).y();
    };
    ASSERT_TRUE(onResults());
    // A new search shows at the top of the list standing there.
    QTest::keyClicks(phd->Reading, QStringLiteral("mizu"));
    QSignalSpy finished(phd, &words::TPhonDict::searchFinished);
    QTest::mouseClick(phd->SearchButton, Qt::LeftButton);
    ASSERT_TRUE(finished.wait(15000));
    ASSERT_EQ(r->history().last(), 1);
    EXPECT_EQ(r->HistoryView->firstShown(), 1);
    const struct { int mode; } steps[] = {{2}, {3}, {4}, {3}};
    for (const auto& s : steps) {
        form->ChangeLayoutMode(s.mode, false);
        QCoreApplication::processEvents();
        EXPECT_TRUE(onResults()) << s.mode;
    }
    // So do the strips and a change of the window's size.
    const struct {
        const char* what;
        std::function<void()> act;
    } moves[] = {
        {"wider", [&] { form->resize(form->width() + 500, form->height()); }},
        {"left strip", [&] { form->LeftStripDrag(40); }},
        {"right strip", [&] { form->RightStripDrag(-30); }},
        {"taller", [&] { form->resize(form->width(), form->height() + 60); }},
        {"shorter", [&] { form->resize(form->width(), form->height() - 40); }},
    };
    for (const auto& m : moves) {
        const QRect was = results->geometry(), entryWas = form->EntryTabControl->geometry();
        m.act();
        QCoreApplication::processEvents();
        EXPECT_TRUE(results->geometry() != was || form->EntryTabControl->geometry() != entryWas) << m.what;
        EXPECT_TRUE(onResults()) << m.what;
    }
}

// The kanji half of the word dictionary's joint search finds what the
// kanji panel's own search of the reading finds: both search in the scope
// in force.
TEST_F(WordWindowHooks, TheJointSearchFindsTheKanjiPanelsOwnKanji) {
    const auto sorted = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    for (const char* reading : {"hi", "mizu"}) {
        SCOPED_TRACE(reading);
        form->Reading->setText(QString::fromLatin1(reading));
        QTest::mouseClick(form->PartialButton, Qt::LeftButton);
        const std::vector<int> own = sorted(form->LastFoundKanji);
        ASSERT_FALSE(own.empty());
        phd->JointSearch->setChecked(true);
        ASSERT_TRUE(search(QString::fromLatin1(reading), QString()));
        ASSERT_TRUE(phd->LastOutcome.jointKanjiRan);
        EXPECT_EQ(sorted(phd->LastOutcome.jointKanji), own);
        EXPECT_EQ(sorted(form->LastFoundKanji), own);
    }
}

// The kanji panel's joint search hands its reading to the word dictionary:
// the word boxes are emptied and stay so, the words of the reading are
// listed, and neither the word dictionary's own joint kanji search nor its
// clearing after a search touches the kanji panel's search.
TEST_F(WordWindowHooks, TheKanjiPanelsJointSearchLeavesTheWordBoxesEmpty) {
    form->SearchBoxes->smJointSearch->setChecked(true);
    form->SearchBoxes->smClearAfterSearch->setChecked(false);
    phd->JointSearch->setChecked(true);
    phd->ClearReadings->setChecked(true);
    phd->ClearMeanings->setChecked(true);
    phd->Reading->setText(QStringLiteral("kawa"));
    phd->PreviousReading = QStringLiteral("before");
    form->Reading->setText(QStringLiteral("hi"));
    QSignalSpy done(phd, &words::TPhonDict::searchFinished);
    QTest::mouseClick(form->PartialButton, Qt::LeftButton);
    const std::vector<int> kanji = form->LastFoundKanji;
    ASSERT_GT(kanji.size(), 1u);
    ASSERT_TRUE(done.count() > 0 || done.wait(60000));
    QCoreApplication::processEvents();
    EXPECT_GT(phd->FoundTangoL, 0);
    EXPECT_FALSE(phd->LastOutcome.jointKanjiRan);
    EXPECT_EQ(form->LastFoundKanji, kanji) << "the kanji panel's results stay its own search's";
    EXPECT_EQ(form->Reading->text(), QStringLiteral("hi"));
    EXPECT_TRUE(phd->Reading->text().isEmpty());
    EXPECT_TRUE(phd->Meaning->text().isEmpty());
    EXPECT_EQ(phd->PreviousReading, QStringLiteral("before")) << "nothing of the word boxes was cleared";
    EXPECT_EQ(phd->Results->history().current().Reading, QStringLiteral("hi"));
}

// The nothing-found panel's further search for words searches the radical
// table's meaning, not the word boxes, and leaves them as they are; finding
// no words either, it restates the meaning searched.
TEST_F(WordWindowHooks, TheFurtherWordSearchLeavesTheWordBoxesAlone) {
    TNothingFoundPanel* panel = form->NoResultsFrame;
    form->SearchBoxes->smJointSearch->setChecked(false);
    form->SearchBoxes->smOfferWordSearch->setChecked(true);
    form->SearchBoxes->smClearAfterSearch->setChecked(false);
    phd->JointSearch->setChecked(false);
    phd->ClearMeanings->setChecked(true);
    const struct {
        const char* meaning;
        bool words;
    } cases[] = {{"parfait", true}, {"qqxqqz", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meaning);
        phd->Reading->setText(QStringLiteral("kawa"));
        phd->Meaning->clear();
        form->Reading->clear();
        form->Meaning->setText(QString::fromLatin1(c.meaning));
        QTest::mouseClick(form->PartialButton, Qt::LeftButton);
        ASSERT_TRUE(form->LastFoundKanji.empty());
        ASSERT_TRUE(panel->isVisible());
        ASSERT_TRUE(panel->FurtherSearchButton->isVisible());
        QSignalSpy done(phd, &words::TPhonDict::searchFinished);
        QTest::mouseClick(panel->FurtherSearchButton, Qt::LeftButton);
        ASSERT_TRUE(done.count() > 0 || done.wait(60000));
        QCoreApplication::processEvents();
        EXPECT_EQ(phd->FoundTangoL > 0, c.words);
        EXPECT_EQ(phd->ShownSearchInput().meaning, QString::fromLatin1(c.meaning));
        EXPECT_EQ(phd->Reading->text(), QStringLiteral("kawa"));
        EXPECT_TRUE(phd->Meaning->text().isEmpty());
        if (!c.words) {
            ASSERT_TRUE(panel->isVisible());
            EXPECT_EQ(panel->MainLabel->text(), QStringLiteral("No words, either"));
            EXPECT_EQ(panel->MeaningLabel->text(), QStringLiteral("meaning (\"qqxqqz\")"));
            EXPECT_FALSE(panel->ReadingLabel->isVisible()) << "the word box's reading took no part";
            QTest::mouseClick(panel->OKButton, Qt::LeftButton);
        }
    }
}

// With "Search for words and kanji in one go" the kanji found come to the
// front in the results panel; the list lying over that panel is put back
// on top of them, after a new search and after a re-run by an arrow.
TEST_F(WordWindowHooks, TheHistoryOverTheKanjiResultsStaysOnTopOfTheKanjiFound) {
    words::WordResults* r = phd->Results;
    phd->JointSearch->setChecked(true);
    ASSERT_TRUE(search(QString(), QStringLiteral("fire")));
    ASSERT_GT(form->LastFoundKanji.size(), 1u) << "the kanji of fire are listed";
    r->HistoryButton->setChecked(true);
    r->MoveHistory();
    ASSERT_EQ(r->HistoryPosition, 2);
    QWidget* results = form->LUR;
    auto onTop = [&] {
        QWidget* f = r->historyFrame();
        QWidget* host = f->parentWidget();
        QWidget* there = host->childAt(results->mapTo(host, results->rect().center()));
        return f->isVisible() && there && (there == f || f->isAncestorOf(there));
    };
    ASSERT_TRUE(onTop());
    const struct {
        const char* name;
        std::function<void()> act;
        const char* meaning;  // the search now in force
        int top;              // the current element
    } steps[] = {
        {"a new search", [&] { search(QString(), QStringLiteral("water")); }, "water", 1},
        {"the arrow back",
         [&] {
             QSignalSpy finished(phd, &words::TPhonDict::searchFinished);
             r->LeftArrow->click();
             ASSERT_TRUE(finished.count() > 0 || finished.wait(60000));
             r->finishPage();
             QCoreApplication::processEvents();
         },
         "fire", 0},
        {"the arrow forward",
         [&] {
             QSignalSpy finished(phd, &words::TPhonDict::searchFinished);
             r->RightArrow->click();
             ASSERT_TRUE(finished.count() > 0 || finished.wait(60000));
             r->finishPage();
             QCoreApplication::processEvents();
         },
         "water", 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        const std::vector<int> before = form->LastFoundKanji;
        s.act();
        ASSERT_EQ(phd->Meaning->text(), QString::fromLatin1(s.meaning));
        ASSERT_TRUE(phd->LastOutcome.jointKanjiRan);
        EXPECT_NE(form->LastFoundKanji, before) << "the kanji panel shows the kanji of this search";
        EXPECT_TRUE(results->isVisible());
        EXPECT_TRUE(onTop());
        EXPECT_EQ(r->HistoryPosition, 2);
        EXPECT_EQ(r->history().top(), s.top);
        EXPECT_EQ(r->HistoryView->firstShown(), 1) << "the list from the newest search on";
    }
}

// Kanji shown by the kanji panel's own search or by a paste that finds no
// words come to the front too: the list over them stays on top with its
// title and move arrow, and their heading and buttons stay off.
TEST_F(WordWindowHooks, TheHistoryOverTheKanjiResultsStaysOnTopOfKanjiFromElsewhere) {
    words::WordResults* r = phd->Results;
    ASSERT_TRUE(searchReading(QStringLiteral("mizu")));
    r->HistoryButton->setChecked(true);
    r->MoveHistory();
    ASSERT_EQ(r->HistoryPosition, 2);
    QWidget* results = form->LUR;
    // What the pointer finds at a point of the list is the list (or its arrow).
    auto listAt = [&](QWidget* w, QPoint p) {
        QWidget* f = r->historyFrame();
        QWidget* host = f->parentWidget();
        QWidget* there = host->childAt(w->mapTo(host, p));
        return there && (there == f || f->isAncestorOf(there));
    };
    const struct {
        const char* name;
        std::function<void()> act;
        int least, most;  // how many kanji the results panel shows now
    } steps[] = {
        {"a kanji search by reading",
         [&] {
             form->Reading->setText(QStringLiteral("kaku"));
             form->SearchBoxes->PartialButtonClick();
         },
         10, 1000},
        {"a paste that finds no words",
         [&] {
             QApplication::clipboard()->setText(QStringLiteral("秒学生"));
             form->PasteTextFromClipboard(true, 0);
         },
         3, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        QCoreApplication::processEvents();
        ASSERT_TRUE(results->isVisible());
        EXPECT_GE(form->LUR->Chislo, s.least);
        EXPECT_LE(form->LUR->Chislo, s.most);
        ASSERT_TRUE(r->historyFrame()->isVisible());
        EXPECT_EQ(r->HistoryPosition, 2);
        EXPECT_TRUE(listAt(results, QPoint(results->width() / 2, 10))) << "the top of the list with its title";
        EXPECT_TRUE(listAt(results, results->rect().center()));
        EXPECT_TRUE(r->MoveHistoryArrow->isVisible());
        EXPECT_TRUE(listAt(r->MoveHistoryArrow, r->MoveHistoryArrow->rect().center()));
        EXPECT_FALSE(form->LURHeadingLabel->isEnabled());
        EXPECT_FALSE(form->LURButtonRow->isEnabled());
    }
    // Moved back over the columns, the kanji results are theirs again.
    r->MoveHistory();
    EXPECT_EQ(r->HistoryPosition, 1);
    EXPECT_TRUE(form->LURHeadingLabel->isEnabled());
}

TEST_F(WordWindowHooks, TheBoxHelpButtonOpensItsChapter) {
    auto* help = form->findChild<THelpForm*>();
    ASSERT_NE(help, nullptr);
    help->TheBrowser->clear();
    QTest::mouseClick(phd->SbyKR->HelpButton, Qt::LeftButton);
    EXPECT_TRUE(help->TheBrowser->source().toString().contains(QStringLiteral("tango.htm")))
        << help->TheBrowser->source().toString().toStdString();
    EXPECT_EQ(phd->SbyKR->HelpButton->toolTip(), QStringLiteral("About search for compound words"));
}

TEST_F(WordWindowHooks, TheOrdersSitInTheirSubmenuAndRefresh) {
    ASSERT_NE(phd->OrderBy, nullptr);
    EXPECT_EQ(phd->OrderBy->title(), QStringLiteral("Arrange words by..."));
    const QList<QAction*> top = phd->OptionsMenu->actions();
    for (QAction* a : {phd->GojuonOrder, phd->TranscriptionOrder, phd->KanjiOrder, phd->CommonWordsFirst}) {
        EXPECT_FALSE(top.contains(a)) << a->text().toStdString();
        EXPECT_TRUE(phd->OrderBy->actions().contains(a)) << a->text().toStdString();
    }
    EXPECT_TRUE(top.contains(phd->OrderBy->menuAction()));
    ASSERT_TRUE(searchReading(QStringLiteral("kaku")));
    QSignalSpy finished(phd, &words::TPhonDict::searchFinished);
    phd->KanjiOrder->trigger();
    ASSERT_TRUE(finished.count() > 0 || finished.wait(20000));
    EXPECT_EQ(phd->OrderTag, 3);
    EXPECT_TRUE(phd->KanjiOrder->isChecked());
    EXPECT_TRUE(phd->LastOutcome.sql.contains(QStringLiteral("K1, K2, K3, K4")))
        << phd->LastOutcome.sql.toStdString();
}

}  // namespace

namespace {

// A kanji pasted while the word panel's Meaning box has the focus goes to the
// window's paste only: the key that pasted does not paste it into the box as
// well, and the keys typed next reach the box.
TEST_F(WordWindowHooks, APastedKanjiStaysOutOfTheMeaningBox) {
    QApplication::clipboard()->setText(QStringLiteral("水"));
    form->activateWindow();
    phd->Meaning->clear();
    phd->Meaning->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(phd->Meaning->hasFocus());
    struct Paste {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* typed;
    } pastes[] = {{Qt::Key_Insert, Qt::ShiftModifier, "w"}, {Qt::Key_V, Qt::ControlModifier, "a"}};
    QString expected;
    for (const Paste& p : pastes) {
        SCOPED_TRACE(p.typed);
        QTest::keyClick(phd->Meaning, p.key, p.mods);
        EXPECT_EQ(form->PastedKanji.empty() ? 0 : form->PastedKanji[0], 1479) << "the window pasted 水";
        EXPECT_EQ(phd->Meaning->text(), expected) << "nothing pasted into the box";
        QCoreApplication::processEvents();
        QTest::keyClicks(phd->Meaning, QString::fromLatin1(p.typed));
        expected += QString::fromLatin1(p.typed);
        EXPECT_EQ(phd->Meaning->text(), expected) << "the next key is typed";
    }
}

}  // namespace

namespace {

// Letters in the clipboard reach the focused word box once, whichever paste
// key brought them.
TEST_F(WordWindowHooks, PastedLettersArriveOnceInTheFocusedBox) {
    if (!started()) GTEST_SKIP();
    form->activateWindow();
    struct Case {
        const char* name;
        QLineEdit* box;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } cases[] = {
        {"Shift+Insert in Meaning", phd->Meaning, Qt::Key_Insert, Qt::ShiftModifier},
        {"Ctrl+V in Meaning", phd->Meaning, Qt::Key_V, Qt::ControlModifier},
        {"Shift+Insert in Reading", phd->Reading, Qt::Key_Insert, Qt::ShiftModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::clipboard()->setText(QStringLiteral("water"));
        c.box->clear();
        c.box->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(c.box->hasFocus());
        QTest::keyClicks(c.box, QStringLiteral("water"));
        const QString typed = c.box->text();
        ASSERT_FALSE(typed.isEmpty());
        QTest::keyClick(c.box, c.key, c.mods);
        QCoreApplication::processEvents();
        EXPECT_EQ(c.box->text(), typed + QStringLiteral("water"));
    }
}

}  // namespace

namespace {

// The word boxes tell the window which took the focus: the window's caption
// gains a blank for Reading, the Words button and the closing nothing-found
// panel give the focus back to the box used last.
TEST_F(WordWindowHooks, TheWordBoxesTellTheWindowOfTheirFocus) {
    if (!started()) GTEST_SKIP();
    form->activateWindow();
    const struct {
        QLineEdit* box;
        int code, edit;
        bool blank;
    } boxes[] = {{phd->Reading, 5, 1, true}, {phd->Meaning, 4, 2, false}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.code);
        b.box->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(b.box->hasFocus());
        EXPECT_EQ(form->FocusedBoxCode, b.code);
        EXPECT_EQ(phd->PhDFocusedEdit, b.edit);
        EXPECT_EQ(form->windowTitle().endsWith(QLatin1Char(' ')), b.blank) << form->windowTitle().toStdString();
    }
    // Meaning was the last: the Words button comes back to it.
    form->LeftToolBarButtons[1]->click();
    form->LeftToolBarButtons[0]->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(phd->Meaning->hasFocus());
    // A search that finds nothing; the focus wanders; closing the panel brings it back.
    ASSERT_TRUE(search(QString(), QStringLiteral("zqxwvjk")));
    ASSERT_TRUE(form->NoResultsFrame->isVisible());
    phd->SearchButton->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(phd->Meaning->hasFocus());
    form->NoResultsFrame->OKButtonClick();
    QCoreApplication::processEvents();
    EXPECT_TRUE(phd->Meaning->hasFocus());
}

// A change of the Meaning box after a failed reading analysis (the radical
// table's, or the panel's own last search) empties the table's Reading box;
// otherwise the table's reading stays.
TEST_F(WordWindowHooks, MeaningChangedAfterAFailedAnalysisEmptiesTheTablesReading) {
    if (!started()) GTEST_SKIP();
    const struct {
        const char* name;
        const char* tableReading;
        const char* panelReading;  // searched first when not empty
        bool emptied;
    } cases[] = {
        {"the table's reading fails", "kqz", "", true},
        {"both valid", "kawa", "", false},
        {"the panel's reading failed", "kawa", "kqz", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        phd->Meaning->clear();
        form->SearchBoxes->Reading->setText(QString::fromLatin1(c.tableReading));
        const bool tableFails = form->SearchBoxes->ReadingErrorState > 0;
        if (*c.panelReading) {
            ASSERT_TRUE(search(QString::fromLatin1(c.panelReading), QString()));
            ASSERT_GT(phd->ReadingAnalysisState, 0);
        }
        ASSERT_EQ(tableFails || phd->ReadingAnalysisState > 0, c.emptied) << "the case's premise";
        phd->Meaning->setText(QStringLiteral("water"));
        EXPECT_EQ(form->SearchBoxes->Reading->text().isEmpty(), c.emptied);
        EXPECT_EQ(phd->ReadingAnalysisState, 0) << "a change starts the analysis afresh";
        phd->Reading->clear();
    }
    form->SearchBoxes->Reading->clear();
}

}  // namespace

namespace {

class WordRefresh : public WordWindowHooks {
protected:
};

// A refresh opens the words' query again and nothing else: the kanji that
// the joint search once showed, and the kanji search made since, stay.
TEST_F(WordRefresh, LeavesTheKanjiPanelAlone) {
    if (!started()) GTEST_SKIP();
    phd->JointSearch->setChecked(true);
    form->SearchBoxes->smClearAfterSearch->setChecked(false);
    ASSERT_TRUE(search(QString(), QStringLiteral("river")));
    const std::vector<int> river = form->LastFoundKanji;
    ASSERT_GT(river.size(), 1u) << "the joint search showed the kanji of river";
    form->Meaning->setText(QStringLiteral("fire"));
    QTest::mouseClick(form->PartialButton, Qt::LeftButton);
    const std::vector<int> fire = form->LastFoundKanji;
    ASSERT_GT(fire.size(), 1u);
    ASSERT_NE(fire, river);
    const std::vector<int> shown = form->LUR->KanjiTags;
    const int words = phd->FoundTangoL;
    ASSERT_TRUE(refresh());
    EXPECT_EQ(form->LastFoundKanji, fire);
    EXPECT_EQ(form->LUR->KanjiTags, shown);
    EXPECT_EQ(form->Meaning->text(), QStringLiteral("fire"));
    EXPECT_EQ(phd->FoundTangoL, words) << "the same words again";
    EXPECT_FALSE(phd->LastOutcome.jointKanjiRan);
}

// A refresh takes the current scope and order but is no new search: the
// history keeps its elements (also when the new scope leaves nothing), the
// boxes keep what was typed since, and the query is the shown search's.
TEST_F(WordRefresh, TakesTheScopeAndLeavesHistoryAndBoxes) {
    if (!started()) GTEST_SKIP();
    phd->ClearReadings->setChecked(true);
    ASSERT_TRUE(searchReading(QStringLiteral("kaku")));
    const int found = phd->FoundTangoL;
    ASSERT_GT(found, 1);
    words::WordHistory& h = phd->Results->history();
    ASSERT_EQ(h.size(), 1);
    const int count = h.at(0).N;
    EXPECT_TRUE(phd->Reading->text().isEmpty()) << "cleared after the search";
    // The next search typed, not yet run.
    phd->Reading->setText(QStringLiteral("mizu"));
    const struct {
        const char* name;
        bool singles, compounds;
        int extraClauses;  // the scope lines and the order line
        bool nothing;
    } cases[] = {
        {"compounds only", false, true, 2, false},
        {"neither singles nor compounds", false, false, 3, true},
        {"everything again", true, true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        phd->InclSingles->setChecked(c.singles);
        phd->InclCompounds->setChecked(c.compounds);
        ASSERT_TRUE(refresh());
        const words::WordQuery& q = phd->LastOutcome.query;
        EXPECT_EQ(q.ExtraClauses, c.extraClauses);
        QVariantList params;
        q.lines(QStringLiteral("Meaning"), params);
        EXPECT_TRUE(params.contains(QStringLiteral("kaku"))) << "the shown search's query, not the typed one";
        if (c.nothing) EXPECT_EQ(phd->FoundTangoL, 0);
        else EXPECT_GT(phd->FoundTangoL, 0);
        EXPECT_EQ(h.size(), 1);
        EXPECT_EQ(h.at(0).N, count);
        EXPECT_EQ(h.top(), 0);
        EXPECT_EQ(phd->Reading->text(), QStringLiteral("mizu"));
        if (form->NoResultsFrame->isVisible()) form->NoResultsFrame->OKButtonClick();
    }
    EXPECT_EQ(phd->FoundTangoL, found);
}

}  // namespace
