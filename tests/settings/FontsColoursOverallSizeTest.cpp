// The overall-size row of the fonts page: "+1", "-1" and "Undo" step the
// fonts of both scripts of a transcription, so "Default" and "Apply" then
// treat both; a single "Default", a font or a colour choice go back to the
// script in use. The row stands 26 under the page when put there, follows
// the page down when it grows past the row and never moves up.

#include "data/ProgramState.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsColoursElements.h"
#include "settings/TranscriptionSettings.h"
#include "settings/widgets/FontsColoursPage.h"
#include "settings/widgets/OptionsFrame.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <utility>
#include <vector>

using namespace fac;

namespace {

FontAndColorSet designDefaults() {
    FontAndColorSet d;
    const FontScale scale;
    SetDefaultFontsAndColors(d, InitializeFonts(scale), scale);
    return d;
}

struct Transcription {
    int element;
    Tab tab;
    int romaji, kana;
};
const Transcription kTranscriptions[] = {
    {11, EntryTab, dfTranscriptionFont, dfKunKanaFont},
    {18, EntryTab, dfReadingsInCompoundsFont, dfReadingsInCompoundsKanaFont},
    {20, EntryTab, dfCompoundTranscriptionFont, dfTangoKanaFont},
    {24, EntryTab, dfReadingsInNamesFont, dfReadingsInNamesKanaFont},
    {34, EntryTab, dfTildaFont, dfTildaKanaFont},
    {42, OthersTab, dfPhonTranscriptionFont, dfPhonKanaFont},
    {49, OthersTab, dfPhonTildaFont, dfPhonTildaKanaFont},
};

// Settings in force whose transcription fonts are none of the defaults, the
// kana ones a size apart from the romaji ones: a reset or a store shows.
FontAndColorSet startRecords() {
    FontAndColorSet d = designDefaults();
    for (const Transcription& t : kTranscriptions) {
        d.Fonts[size_t(t.romaji)].Font = {QStringLiteral("DejaVu Serif"), 15, false, true};
        d.Fonts[size_t(t.kana)].Font = {QStringLiteral("DejaVu Sans"), 16, true, false};
    }
    return d;
}

double sizeIn(const FontAndColorSet& set, int font) { return set.Fonts[size_t(font)].Font.Size; }

// SetDefault and Apply of every transcription element, in either script,
// with and without the flag.
TEST(FontsColoursWorkingSet, DefaultAndApplyTreatBothScriptsOnlyWhileDefaultsSetForAll) {
    const FontAndColorSet defaults = designDefaults();
    const FontAndColorSet start = startRecords();
    for (bool kana : {false, true})
        for (bool forAll : {false, true})
            for (const Transcription& t : kTranscriptions) {
                SCOPED_TRACE(testing::Message() << "element " << t.element << (kana ? " kana" : " romaji")
                                                << (forAll ? " for all" : ""));
                const int shown = kana ? t.kana : t.romaji, other = kana ? t.romaji : t.kana;
                WorkingSet ws;
                ws.Load(start, true);
                ws.SetKana(kana);
                ws.DefaultsSetForAll = forAll;
                ws.SetDefault(t.element, defaults);
                EXPECT_EQ(ws.Records().Fonts[size_t(shown)].Font, defaults.Fonts[size_t(shown)].Font);
                EXPECT_EQ(ws.Records().Fonts[size_t(other)].Font,
                          (forAll ? defaults : start).Fonts[size_t(other)].Font);

                // Both working fonts a size larger: "Apply" stores the one
                // shown, the other one only with the flag.
                ws.Load(start, true);
                ws.SetKana(kana);
                ws.IncOrDec(t.tab, 1);
                ws.DefaultsSetForAll = forAll;
                FontAndColorSet display = start;
                bool buttons = true;
                ASSERT_TRUE(ws.Apply(t.tab, display, buttons));
                EXPECT_EQ(sizeIn(display, shown), sizeIn(start, shown) + 1);
                EXPECT_EQ(sizeIn(display, other), sizeIn(start, other) + (forAll ? 1 : 0));
                // The colour on view reaches both records all the same.
                EXPECT_EQ(display.Fonts[size_t(other)].Color, ws.ColourOf(t.element));
            }
}

// What sets and what clears the flag in the working copy.
TEST(FontsColoursWorkingSet, WhatSetsAndClearsDefaultsSetForAll) {
    const FontAndColorSet defaults = designDefaults();
    const FontAndColorSet start = startRecords();
    const struct {
        const char* what;
        bool before;
        std::function<void(WorkingSet&)> act;
        bool after;
    } cases[] = {
        {"All defaults of the entry tab", false, [&](WorkingSet& ws) { ws.AllDefaults(EntryTab, defaults); }, true},
        {"All defaults of the other tab", false, [&](WorkingSet& ws) { ws.AllDefaults(OthersTab, defaults); }, true},
        {"a font choice", true, [](WorkingSet& ws) { ws.SetFont(11, {QStringLiteral("DejaVu Sans"), 20}); }, false},
        {"a colour choice", true, [](WorkingSet& ws) { ws.SetColour(42, 0xFF204060); }, false},
        {"the page prepared", true, [&](WorkingSet& ws) { ws.Load(start, true); }, false},
        {"a size step leaves it", true, [](WorkingSet& ws) { ws.IncOrDec(EntryTab, 1); }, true},
        {"a tab's Cancel leaves it", true, [&](WorkingSet& ws) { ws.LoadTab(EntryTab, start, true); }, true},
    };
    for (const auto& c : cases) {
        WorkingSet ws;
        ws.Load(start, true);
        ws.DefaultsSetForAll = c.before;
        c.act(ws);
        EXPECT_EQ(ws.DefaultsSetForAll, c.after) << c.what;
    }
}

// Every element of the preview drawn within the widget.
void expectWhole(TFacMockup* m) {
    for (int n = 1; n <= 70; ++n) {
        const QRect r = m->ElementRect(n);
        if (r.isEmpty()) continue;
        EXPECT_TRUE(m->rect().contains(r)) << "element " << n << " at " << r.x() << "," << r.y() << " " << r.width()
                                           << "x" << r.height();
    }
}

class FontsColoursOverallSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = DisplayFontsAndColors;
        savedTranscription = CurrentTranscriptionSettings;
        savedLanguage = InterfaceLanguage;
        InterfaceLanguage = LangEnglish;
        DisplayFontsAndColors = startRecords();
    }
    void TearDown() override {
        DisplayFontsAndColors = saved;
        CurrentTranscriptionSettings = savedTranscription;
        InterfaceLanguage = savedLanguage;
    }
    // The page is laid out in several passes (a mock-up takes its height
    // when painted) and the row follows once the page is quiet.
    static void settle() {
        for (int i = 0; i < 12; ++i) {
            QApplication::processEvents();
            QTest::qWait(20);
        }
    }
    // The fonts page in an options frame of this width, shown and quiet.
    static TFACForm* openFontsPage(TOptsFrame& frame, int width, TFACForm* page = new TFACForm) {
        frame.SetSubPage(OptionsSubPage::Fonts, page, [page] { page->JustBeforeFormShow(); });
        frame.resize(width, 1500);
        frame.show();
        frame.OpenFromMainWindow(int(OptionsSubPage::Fonts));
        settle();
        return page;
    }
    FontAndColorSet saved;
    TranscriptionSettings savedTranscription;
    int savedLanguage = LangEnglish;
};

// On the page: the buttons set the flag after their step, and "Apply" then
// stores both scripts' fonts of every transcription of the tab; a single
// "Default" afterwards clears it, so it resets and "Apply" stores the font
// of the script in use only.
TEST_F(FontsColoursOverallSizeTest, OverallSizeButtonsMakeDefaultAndApplyTreatBothScripts) {
    const FontAndColorSet start = startRecords();
    const FontAndColorSet defaults = designDefaults();
    for (TranscriptionScript script : {TranscriptionScript::Romaji, TranscriptionScript::Hiragana})
        for (Tab tab : {EntryTab, OthersTab})
            for (int step : {1, -1}) {
                const bool kana = script == TranscriptionScript::Hiragana;
                SCOPED_TRACE(testing::Message() << (kana ? "kana" : "romaji") << " tab " << int(tab) << " step " << step);
                CurrentTranscriptionSettings.Script = script;
                DisplayFontsAndColors = start;
                TFACForm page;
                page.JustBeforeFormShow();
                page.SetCurrentTab(tab);
                ASSERT_EQ(page.Working().Kana(), kana);
                QPushButton* button = step > 0 ? page.IncButton : page.DecButton;
                QTest::mouseClick(button, Qt::LeftButton);
                EXPECT_TRUE(page.Working().DefaultsSetForAll);
                QTest::mouseClick(page.OKButton, Qt::LeftButton);
                for (const Transcription& t : kTranscriptions) {
                    const int moved = t.tab == tab ? step : 0;
                    EXPECT_EQ(sizeIn(DisplayFontsAndColors, t.romaji), sizeIn(start, t.romaji) + moved) << t.element;
                    EXPECT_EQ(sizeIn(DisplayFontsAndColors, t.kana), sizeIn(start, t.kana) + moved) << t.element;
                }

                // Once more, then a single "Default" of the tab's first
                // transcription.
                DisplayFontsAndColors = start;
                page.JustBeforeFormShow();
                EXPECT_FALSE(page.Working().DefaultsSetForAll);  // the page prepared again
                QTest::mouseClick(button, Qt::LeftButton);
                const Transcription& first = kTranscriptions[tab == EntryTab ? 0 : 5];
                page.SelectElement(first.element);
                QTest::mouseClick(page.DefaultButton, Qt::LeftButton);
                EXPECT_FALSE(page.Working().DefaultsSetForAll);
                const int shown = kana ? first.kana : first.romaji, other = kana ? first.romaji : first.kana;
                EXPECT_EQ(page.Working().Records().Fonts[size_t(shown)].Font, defaults.Fonts[size_t(shown)].Font);
                EXPECT_EQ(sizeIn(page.Working().Records(), other), sizeIn(start, other) + step);
                QTest::mouseClick(page.OKButton, Qt::LeftButton);
                EXPECT_EQ(DisplayFontsAndColors.Fonts[size_t(shown)].Font, defaults.Fonts[size_t(shown)].Font);
                for (const Transcription& t : kTranscriptions) {
                    if (t.tab != tab) continue;
                    const int otherOfT = kana ? t.romaji : t.kana;
                    EXPECT_EQ(sizeIn(DisplayFontsAndColors, otherOfT), sizeIn(start, otherOfT)) << t.element;
                }
            }
}

// "Undo" sets the flag too; a font or colour choice on the page clears it.
TEST_F(FontsColoursOverallSizeTest, UndoSetsTheFlagAndChoicesClearIt) {
    TFACForm page;
    page.JustBeforeFormShow();
    const struct {
        const char* what;
        std::function<void()> act;
        bool after;
    } steps[] = {
        {"+1", [&] { QTest::mouseClick(page.IncButton, Qt::LeftButton); }, true},
        {"a colour", [&] { page.SelectElement(11); page.ChooseColour(0xFF3050A0); }, false},
        {"Undo", [&] { QTest::mouseClick(page.UndoButton, Qt::LeftButton); }, true},
        {"a font", [&] { page.SelectElement(20); page.ChooseFont({QStringLiteral("DejaVu Sans"), 19}); }, false},
        {"-1", [&] { QTest::mouseClick(page.DecButton, Qt::LeftButton); }, true},
        {"a single Default", [&] { page.SelectElement(12); QTest::mouseClick(page.DefaultButton, Qt::LeftButton); }, false},
        {"All defaults", [&] { QTest::mouseClick(page.AllDefaultButton, Qt::LeftButton); }, true},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(page.Working().DefaultsSetForAll, s.after) << s.what;
    }
}

// "Cancel" drops the tab's steps with its changes: "Undo" goes grey, and
// the fonts stay those in force rather than go below them, on either tab.
TEST_F(FontsColoursOverallSizeTest, CancelDropsTheStepsSoUndoCannotShrinkBelowTheSettings) {
    for (Tab tab : {EntryTab, OthersTab}) {
        SCOPED_TRACE(int(tab));
        TFACForm page;
        page.JustBeforeFormShow();
        page.SetCurrentTab(tab);
        for (int i = 0; i < 2; ++i) QTest::mouseClick(page.IncButton, Qt::LeftButton);
        ASSERT_TRUE(page.UndoButton->isEnabled());
        QTest::mouseClick(page.CancelButton, Qt::LeftButton);
        EXPECT_FALSE(page.UndoButton->isEnabled());
        EXPECT_EQ(page.Working().Increment(), 0);
        page.FCIncOrDec(0);  // "Undo" all the same
        for (const Transcription& t : kTranscriptions)
            EXPECT_EQ(sizeIn(page.Working().Records(), t.romaji), sizeIn(DisplayFontsAndColors, t.romaji)) << t.element;
        EXPECT_EQ(sizeIn(page.Working().Records(), dfKunTranslationFont),
                  sizeIn(DisplayFontsAndColors, dfKunTranslationFont));
        EXPECT_EQ(sizeIn(page.Working().Records(), dfPhonTranslationFont),
                  sizeIn(DisplayFontsAndColors, dfPhonTranslationFont));
    }
}

// In the options page: put 26 under the page when the page is opened; the
// page shrinking leaves the row where it is; the page growing past it takes
// the row down to the page's bottom. "All defaults" of the entry tab and the
// next opening put it 26 under the page again; that of the other tab does not.
TEST_F(FontsColoursOverallSizeTest, TheRowMovesDownWithThePageAndNeverUp) {
    // On a wide column the page has its design width; on a narrow one its
    // width changes with its fonts, and the page takes its height in more
    // passes.
    const struct {
        int width, larger;
    } cases[] = {{760, 4}, {450, 2}, {450, 4}};
    for (const auto& c : cases) {
        const int width = c.width;
        SCOPED_TRACE(testing::Message() << width << " wide, texts " << c.larger << " larger");
        // Texts large enough for the entry's mock-up to be taller than its
        // least height.
        DisplayFontsAndColors = startRecords();
        for (TFontAndColor& r : DisplayFontsAndColors.Fonts) r.Font.Size += c.larger;
        TOptsFrame frame;
        // Taller than the page: the page has its own height.
        auto* page = openFontsPage(frame, width);
        const auto bottom = [page] { return page->BmpOrFontButton->geometry().bottom() + 1; };
        const auto row = [page] { return page->OverallTextSizeLayoutY(); };
        ASSERT_TRUE(page->isVisible());
        EXPECT_EQ(row() - bottom(), 26);
        // The row holds the buttons.
        EXPECT_GE(page->IncButton->y(), row());

        // Each step is looked at with the pointer off the page: on it, the
        // page keeps its size (the next test).
        const auto clickAndLeave = [&frame](QPushButton* b, int times = 1) {
            for (int i = 0; i < times; ++i) QTest::mouseClick(b, Qt::LeftButton);
            QTest::mouseMove(frame.PageButton(OptionsSubPage::General));
            settle();
        };
        const int placed = row(), placedBottom = bottom();
        clickAndLeave(page->DecButton, 2);
        ASSERT_LT(bottom(), placedBottom);
        EXPECT_EQ(row(), placed);

        // Larger and larger: the row stays until the page passes it, then
        // stands right at the page's bottom, and from there only goes down.
        int previous = placed;
        bool passed = false;
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(page->IncButton->isEnabled()) << "step " << i;
            clickAndLeave(page->IncButton);
            passed = passed || bottom() > placed;
            EXPECT_EQ(row(), std::max(previous, bottom())) << "step " << i;
            previous = row();
        }
        ASSERT_TRUE(passed);
        const int lower = row();
        clickAndLeave(page->DecButton);
        EXPECT_LT(bottom(), lower);
        EXPECT_EQ(row(), lower);

        QTest::mouseClick(page->AllDefaultButton, Qt::LeftButton);
        settle();
        EXPECT_EQ(row() - bottom(), 26) << "entry tab's All defaults";

        // Larger texts take the row down to the page's bottom; the other tab's
        // "All defaults" leaves it there.
        clickAndLeave(page->IncButton, 3);
        ASSERT_LT(row() - bottom(), 26);
        const int held = row();
        page->SetCurrentTab(OthersTab);
        QTest::mouseClick(page->AllDefaultButton, Qt::LeftButton);
        settle();
        EXPECT_EQ(row(), std::max(held, bottom())) << "other tab's All defaults";
        EXPECT_NE(row() - bottom(), 26);

        QTest::mouseClick(frame.PageButton(OptionsSubPage::Fonts), Qt::LeftButton);
        settle();
        EXPECT_EQ(row() - bottom(), 26) << "opened again";
    }
}

// Clicking "+1" (or "-1") again and again: whatever the page does, the
// button under the pointer stays there and no other comes under it, so the
// third click is a third step, not "Choose bitmap or true type font" with
// the steps dropped; on its way to another control of the page nothing
// moves either. The held tabs show the preview as the new fonts draw it,
// as it stands once the page takes its size: a kanji whose font the steps
// leave keeps its size, the texts grow (or shrink). Once the pointer
// leaves the page the page takes its size and the row follows it down.
TEST_F(FontsColoursOverallSizeTest, NothingMovesUnderAPointerSteppingTheSize) {
    const struct {
        int width;
        const char* button;
        int clicks;
    } cases[] = {{760, "+1", 4}, {330, "+1", 4}, {760, "-1", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.button);
        DisplayFontsAndColors = startRecords();
        for (TFontAndColor& r : DisplayFontsAndColors.Fonts) r.Font.Size += 4;  // room for "-1" too
        TOptsFrame frame;
        auto* page = new TFACForm;
        int otherPage = 0;
        page->OpenBitmapOrFont = [&otherPage] { ++otherPage; };
        openFontsPage(frame, c.width, page);
        QPushButton* const stepper = std::string(c.button) == "+1" ? page->IncButton : page->DecButton;
        const QPoint at = stepper->rect().center();
        const QPoint pointer = stepper->mapTo(&frame, at);
        QTest::mouseMove(stepper, at);
        settle();
        const QSize tabs = page->PageControl->size();
        TFacMockup* m = page->Mockup(page->CurrentTab());
        const QRect kanjiBefore = m->ElementRect(-1), translationBefore = m->ElementRect(12);
        for (int i = 0; i < c.clicks; ++i) {
            SCOPED_TRACE(i);
            // The widget under the pointer is the same button at the same place.
            QWidget* under = frame.childAt(pointer);
            ASSERT_EQ(under, stepper) << (under ? under->objectName().toStdString() : std::string("nothing"));
            ASSERT_TRUE(stepper->isEnabled());
            QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(&frame, pointer));
            settle();
        }
        EXPECT_EQ(frame.childAt(pointer), stepper);
        EXPECT_EQ(otherPage, 0);
        EXPECT_EQ(page->Working().Increment(), std::string(c.button) == "+1" ? c.clicks : -c.clicks) << "no step dropped";
        // Over the page's hint: the tabs keep their size.
        QTest::mouseMove(page->CommonLabel);
        settle();
        EXPECT_EQ(page->PageControl->size(), tabs);
        const bool larger = std::string(c.button) == "+1";
        EXPECT_EQ(m->ElementRect(-1).size(), kanjiBefore.size()) << "the steps leave the large kanji";
        if (larger) {
            EXPECT_GT(m->ElementRect(12).height(), translationBefore.height());
        } else {
            EXPECT_LT(m->ElementRect(12).height(), translationBefore.height());
        }
        std::vector<std::pair<int, QRect>> held;
        for (int n = -70; n <= 70; ++n)
            if (n != 30) held.push_back({n, m->ElementRect(n)});  // the panel reaches the held tab's edges
        // Off the page: the page shows the whole mock-up at its new size,
        // each element where and as large as it was drawn while held, and
        // the row stands under the page.
        QTest::mouseMove(frame.PageButton(OptionsSubPage::General));
        settle();
        if (larger) {
            EXPECT_GT(page->PageControl->height(), tabs.height());
        }
        EXPECT_GE(m->height(), m->sizeHint().height());
        expectWhole(m);
        for (const auto& [n, r] : held) EXPECT_EQ(m->ElementRect(n), r) << "element " << n;
        EXPECT_GE(page->OverallTextSizeLayoutY(), page->BmpOrFontButton->geometry().bottom() + 1);
    }
}

// A size button that goes grey under the pointer ("-1" at its floor, "+1"
// at its ceiling, "Undo" once used) leaves the options view where it is and
// brings no other control under the pointer: one click too many does
// nothing, rather than undoing every step. On a column narrower than the
// page the view scrolls sideways to whatever control takes the focus.
TEST_F(FontsColoursOverallSizeTest, AStepButtonGoingGreyLeavesNothingElseUnderThePointer) {
    const struct {
        int width;
        const char* button;
        int language;
    } cases[] = {{330, "-1", LangEnglish}, {330, "+1", LangEnglish}, {330, "Undo", LangEnglish},
                 {330, "-1", LangRussian}, {330, "Undo", LangRussian}, {760, "-1", LangEnglish},
                 {760, "Undo", LangEnglish}};
    for (const auto& c : cases) {
        const std::string which = c.button;
        SCOPED_TRACE(testing::Message() << c.width << " wide, " << which << ", language " << c.language);
        InterfaceLanguage = c.language;
        DisplayFontsAndColors = startRecords();
        TOptsFrame frame;
        auto* page = openFontsPage(frame, c.width);
        auto* view = frame.findChild<QScrollArea*>(QStringLiteral("ScrollBox"));
        ASSERT_NE(view, nullptr);
        QPushButton* const stepper =
            which == "+1" ? page->IncButton : which == "-1" ? page->DecButton : page->UndoButton;
        if (which == "Undo") {
            // Steps to undo, made with the pointer on "+1".
            QTest::mouseMove(page->IncButton, page->IncButton->rect().center());
            for (int i = 0; i < 3; ++i) QTest::mouseClick(page->IncButton, Qt::LeftButton);
            settle();
            ASSERT_EQ(page->Working().Increment(), 3);
        }
        // The view shows the button, as the user scrolled it into view.
        view->ensureWidgetVisible(stepper);
        settle();
        const QPoint at = stepper->rect().center();
        const QPoint pointer = stepper->mapTo(&frame, at);
        QTest::mouseMove(stepper, at);
        settle();
        const int scrolledX = view->horizontalScrollBar()->value(), scrolledY = view->verticalScrollBar()->value();
        for (int i = 0; i < 60 && stepper->isEnabled(); ++i) {
            ASSERT_EQ(frame.childAt(pointer), stepper) << "click " << i;
            QTest::mouseClick(stepper, Qt::LeftButton, Qt::NoModifier, at);
            settle();
        }
        ASSERT_FALSE(stepper->isEnabled()) << "no floor or ceiling reached";
        EXPECT_EQ(view->horizontalScrollBar()->value(), scrolledX);
        EXPECT_EQ(view->verticalScrollBar()->value(), scrolledY);
        QWidget* const under = frame.childAt(pointer);
        EXPECT_EQ(under, stepper) << (under ? under->objectName().toStdString() : std::string("nothing"));
        const int steps = page->Working().Increment();
        const FontAndColorSet shown = page->Working().Records();
        // One click too many, where the pointer is.
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(&frame, pointer));
        settle();
        EXPECT_EQ(page->Working().Increment(), steps);
        EXPECT_EQ(page->Working().Records().Fonts[size_t(dfKunTranslationFont)].Font,
                  shown.Fonts[size_t(dfKunTranslationFont)].Font);
        EXPECT_TRUE(page->OKButton->isEnabled()) << "the steps still wait for Apply";
    }
}

// The page is as wide as the preview of the tab shown: after larger fonts
// on one tab the other tab's preview does not stand at the left of a wider
// page with an empty strip beside it, coming or going; in Italian the long
// button texts do not widen the page either. Every button shows its whole
// text within the page.
TEST_F(FontsColoursOverallSizeTest, ThePageIsAsWideAsTheTabShown) {
    const int saved = InterfaceLanguage;
    for (int language : {LangEnglish, LangItalian, LangRussian}) {
        SCOPED_TRACE(language);
        InterfaceLanguage = language;
        DisplayFontsAndColors = startRecords();
        TOptsFrame frame;
        auto* page = openFontsPage(frame, 1200);
        const auto fitsItsTab = [&](const char* when) {
            TFacMockup* shown = page->Mockup(page->CurrentTab());
            EXPECT_EQ(shown->width(), shown->sizeHint().width()) << when;
            // The tabs no wider than the preview needs, centred on the page;
            // the page and its hint no wider than the tabs in every language
            // (the Italian size row wraps its caption rather, and "All
            // defaults" leaves room for "Cancel" and "Apply").
            EXPECT_LE(page->PageControl->width() - shown->width(), 12) << when;
            EXPECT_NEAR(page->PageControl->x(), page->width() - page->PageControl->geometry().right() - 1, 1) << when;
            EXPECT_LE(page->width(), page->PageControl->width()) << when;
            EXPECT_LE(page->CommonLabel->width(), page->PageControl->width()) << when;
            for (QPushButton* b : {page->SetTheFontButton, page->SetTheColorButton, page->DefaultButton,
                                   page->AllDefaultButton, page->CancelButton, page->OKButton,
                                   page->BmpOrFontButton}) {
                EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << when << " " << b->text().toStdString();
                EXPECT_TRUE(page->rect().contains(b->geometry())) << when << " " << b->text().toStdString();
            }
        };
        fitsItsTab("opened");
        // Larger fonts on the entry tab, applied, the pointer off the page.
        QTest::mouseMove(page->IncButton, page->IncButton->rect().center());
        for (int i = 0; i < 4; ++i) QTest::mouseClick(page->IncButton, Qt::LeftButton);
        QTest::mouseClick(page->OKButton, Qt::LeftButton);
        QTest::mouseMove(frame.PageButton(OptionsSubPage::General));
        settle();
        const int wide = page->PageControl->width();
        fitsItsTab("entry tab, larger");
        page->SetCurrentTab(OthersTab);
        settle();
        fitsItsTab("other tab");
        EXPECT_LT(page->PageControl->width(), wide);
        page->SetCurrentTab(EntryTab);
        settle();
        fitsItsTab("entry tab again");
        EXPECT_EQ(page->PageControl->width(), wide);
    }
    InterfaceLanguage = saved;
}

// Steps with the pointer on the page hold the tabs at their size; a change
// of tab, the pointer still on the page, lets them go: the tab shown takes
// its own width (its preview whole, at its size, the tabs' frame round it
// as when the page opened) with no empty strip beside the preview.
TEST_F(FontsColoursOverallSizeTest, ATabChangeAfterTheStepsLetsTheTabsTakeTheShownTabsWidth) {
    const struct {
        Tab stepped, shown;
        int step;
    } cases[] = {{EntryTab, OthersTab, 1}, {OthersTab, EntryTab, 1}, {EntryTab, OthersTab, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "steps " << c.step << " on tab " << int(c.stepped) << ", then tab "
                                        << int(c.shown));
        DisplayFontsAndColors = startRecords();
        for (TFontAndColor& r : DisplayFontsAndColors.Fonts) r.Font.Size += 4;  // room for "-1" too
        TOptsFrame frame;
        auto* page = openFontsPage(frame, 1200);
        page->SetCurrentTab(c.stepped);
        settle();
        const int border = page->PageControl->width() - page->Mockup(c.stepped)->width();
        QPushButton* const stepper = c.step > 0 ? page->IncButton : page->DecButton;
        QTest::mouseMove(stepper, stepper->rect().center());
        settle();
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(stepper, Qt::LeftButton);
            settle();
        }
        const int held = page->PageControl->width();
        // The other tab by its own tab, the pointer staying on the page.
        QTabBar* const bar = page->PageControl->tabBar();
        const QPoint tab = bar->tabRect(c.shown == OthersTab ? 1 : 0).center();
        QTest::mouseMove(bar, tab);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, tab);
        settle();
        ASSERT_EQ(page->CurrentTab(), c.shown);
        TFacMockup* const m = page->Mockup(c.shown);
        ASSERT_NE(m->sizeHint().width() + border, held) << "the two tabs are as wide: nothing to see";
        EXPECT_EQ(m->width(), m->sizeHint().width());
        EXPECT_EQ(page->PageControl->width(), m->width() + border) << "held at " << held;
        expectWhole(m);
    }
}

// The size row's caption shows whole on a narrow options column too, where
// it takes two lines: as high as its text needs at its width, and within
// the page.
TEST_F(FontsColoursOverallSizeTest, TheSizeRowCaptionShowsWholeOnANarrowColumn) {
    const int saved = InterfaceLanguage;
    for (int language : {LangEnglish, LangRussian, LangItalian})
        for (int width : {1200, 330, 250}) {
            SCOPED_TRACE(testing::Message() << language << ", " << width << " wide");
            InterfaceLanguage = language;
            TOptsFrame frame;
            auto* page = openFontsPage(frame, width);
            QLabel* label = page->OverallLabel;
            const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            EXPECT_GE(label->height(), needed);
            EXPECT_TRUE(page->rect().contains(label->geometry()));
            if (!label->wordWrap()) {
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
            }
        }
    InterfaceLanguage = saved;
}

// While the page is held after the size steps the tab cuts off the
// preview that outgrew it: a click on an element where it is drawn
// selects that element.
TEST_F(FontsColoursOverallSizeTest, AClickOnTheHeldPreviewSelectsTheElementThere) {
    TOptsFrame frame;
    auto* page = openFontsPage(frame, 760);
    QTest::mouseMove(page->IncButton, page->IncButton->rect().center());
    settle();
    const QSize tabs = page->PageControl->size();
    for (int i = 0; i < 4; ++i) QTest::mouseClick(page->IncButton, Qt::LeftButton);
    settle();
    TFacMockup* m = page->Mockup(EntryTab);
    ASSERT_TRUE(m->sizeHint().width() > m->width() || m->sizeHint().height() > m->height())
        << "the steps did not outgrow the held page";
    // The kanji, the kun translation, the meanings heading, the names heading.
    for (int element : {1, 12, 17, 23}) {
        SCOPED_TRACE(element);
        const QRect r = m->ElementRect(element);
        ASSERT_FALSE(r.isEmpty());
        ASSERT_TRUE(m->rect().contains(r.center()));
        QTest::mouseClick(m, Qt::LeftButton, {}, r.center());
        EXPECT_EQ(page->Selected(), element);
        EXPECT_EQ(page->PageControl->size(), tabs) << "still held";
    }
}

// "Undo" with the pointer on the page after steps that made the page
// larger: the tabs are held at that size, the preview is drawn as it was
// before the steps, and its panel reaches the edges of the held tab, no
// empty strip beside or under it.
TEST_F(FontsColoursOverallSizeTest, UndoWhileHeldShowsThePreviewAtItsSizeWithNoEmptyStrip) {
    for (int width : {1200, 760}) {
        SCOPED_TRACE(testing::Message() << width << " wide");
        DisplayFontsAndColors = startRecords();
        TOptsFrame frame;
        auto* page = openFontsPage(frame, width);
        TFacMockup* m = page->Mockup(EntryTab);
        const QSize opened = m->size();
        // Larger, and the page takes its size once the pointer leaves it.
        QTest::mouseMove(page->IncButton, page->IncButton->rect().center());
        for (int i = 0; i < 5; ++i) QTest::mouseClick(page->IncButton, Qt::LeftButton);
        QTest::mouseMove(frame.PageButton(OptionsSubPage::General));
        settle();
        const QSize larger = page->PageControl->size();
        // Back to the pointer on the page, and "Undo".
        QTest::mouseMove(page->UndoButton, page->UndoButton->rect().center());
        settle();
        QTest::mouseClick(page->UndoButton, Qt::LeftButton);
        settle();
        EXPECT_EQ(page->PageControl->size(), larger) << "held";
        ASSERT_LT(m->sizeHint().width(), m->width()) << "nothing to see: the preview fills the tab";
        EXPECT_EQ(m->ElementRect(30), m->rect().adjusted(6, 6, -6, -6)) << "the panel fills the tab";
        std::vector<std::pair<int, QRect>> held;
        for (int n = -70; n <= 70; ++n)
            if (n != 30) held.push_back({n, m->ElementRect(n)});
        // Once the pointer leaves, the tabs are as large as the preview, as
        // when the page opened, and every element stays where it was drawn.
        QTest::mouseMove(frame.PageButton(OptionsSubPage::General));
        settle();
        EXPECT_EQ(m->size(), opened);
        for (const auto& [n, r] : held) EXPECT_EQ(m->ElementRect(n), r) << "element " << n;
    }
}

// "+1" twice, then straight to "Apply": the page neither widens nor moves
// sideways, on the way to "Apply" nor after it, so "Apply" is still where
// the pointer went and no control of the page steps aside under it. Only
// the page's height may grow (the row then follows it down).
TEST_F(FontsColoursOverallSizeTest, NothingShiftsSidewaysAfterTheStepsAndApply) {
    // Wide enough for the page, and narrower than it (the view then scrolls
    // sideways: a grey button must not hand the focus to a control the view
    // scrolls to).
    for (const int width : {760, 450, 380, 330}) {
        SCOPED_TRACE(testing::Message() << width << " wide");
        DisplayFontsAndColors = startRecords();
        TOptsFrame frame;
        auto* page = openFontsPage(frame, width);
        const auto across = [&frame](QWidget* w) {
            return std::pair<int, int>(w->mapTo(&frame, QPoint(0, 0)).x(), w->width());
        };
        QWidget* const controls[] = {page,          page->PageControl,     page->CommonLabel,
                                     page->OKButton, page->CancelButton,   page->AllDefaultButton,
                                     page->BmpOrFontButton, page->IncButton, page->UndoButton};
        std::vector<std::pair<int, int>> before;
        for (QWidget* w : controls) before.push_back(across(w));
        QTest::mouseMove(page->IncButton, page->IncButton->rect().center());
        settle();
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(page->IncButton, Qt::LeftButton);
            settle();
        }
        const auto expectInPlace = [&](const char* when) {
            for (size_t i = 0; i < std::size(controls); ++i)
                EXPECT_EQ(across(controls[i]), before[i]) << when << ": " << controls[i]->objectName().toStdString()
                                                          << " (" << i << ")";
        };
        // Towards "Apply": the pointer leaves the size row.
        QTest::mouseMove(page->OKButton, page->OKButton->rect().center());
        settle();
        expectInPlace("on the way to Apply");
        ASSERT_TRUE(page->OKButton->isEnabled());
        QTest::mouseClick(page->OKButton, Qt::LeftButton);
        settle();
        expectInPlace("after Apply");
        EXPECT_FALSE(page->OKButton->isEnabled()) << "applied";
        EXPECT_EQ(DisplayFontsAndColors.Fonts[size_t(dfTranscriptionFont)].Font.Size,
                  startRecords().Fonts[size_t(dfTranscriptionFont)].Font.Size + 2);
        // Once the pointer leaves the page the preview shows whole at its
        // new size: every element lies within it.
        QTest::mouseMove(frame.PageButton(OptionsSubPage::General));
        settle();
        expectWhole(page->Mockup(page->CurrentTab()));
    }
}

}  // namespace
