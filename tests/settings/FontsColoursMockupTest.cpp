// The fonts-and-colours mock-ups are laid out as the real entry and word
// line are: each line's pieces stand one after the other on a shared centre
// line, the lines follow each other down the panel, the panel grows with
// the fonts and holds everything in every interface language, and the kanji
// pictures take the size of their font or of the glyph sheets.

#include "data/ProgramState.h"
#include "settings/TranscriptionSettings.h"
#include "settings/FontsColoursElements.h"
#include "settings/widgets/FontsColoursPage.h"
#include "settings/widgets/OptionsFrame.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>


using namespace fac;

namespace {

FontAndColorSet designDefaults() {
    FontAndColorSet d;
    const FontScale scale;
    SetDefaultFontsAndColors(d, InitializeFonts(scale), scale);
    return d;
}

class FontsColoursMockup : public ::testing::Test {
protected:
    void SetUp() override {
        saved = DisplayFontsAndColors;
        savedLanguage = InterfaceLanguage;
        DisplayFontsAndColors = designDefaults();
    }
    void TearDown() override {
        DisplayFontsAndColors = saved;
        InterfaceLanguage = savedLanguage;
    }
    // A page prepared as the options page prepares it.
    std::unique_ptr<TFACForm> page(const QString& digits = QStringLiteral("0000000000"), int width = 700) {
        auto p = std::make_unique<TFACForm>();
        p->BmpOrFontDigits = [digits] { return digits; };
        p->resize(width, 900);
        p->show();
        p->JustBeforeFormShow();
        return p;
    }
    FontAndColorSet saved;
    int savedLanguage = 1;
};

// The pieces of one line: left to right without overlapping, centred on one line.
void expectLine(TFacMockup* m, std::initializer_list<int> elements, const char* what) {
    int right = -1000;
    double centre = 0;
    bool first = true;
    for (int e : elements) {
        const QRect r = m->ElementRect(e);
        ASSERT_FALSE(r.isEmpty()) << what << ": element " << e;
        EXPECT_GE(r.left(), right) << what << ": element " << e << " overlaps the one before";
        right = r.right();
        const double c = r.top() + r.height() / 2.0;
        if (first) centre = c;
        EXPECT_NEAR(c, centre, 4) << what << ": element " << e << " is off the line";
        first = false;
    }
}

TEST_F(FontsColoursMockup, EntryLinesFollowEachOtherAndFitInEveryLanguage) {
    for (int language : {1, 2, 3}) {
        SCOPED_TRACE(language);
        InterfaceLanguage = language;
        auto p = page();
        TFacMockup* m = p->Mockup(EntryTab);
        expectLine(m, {10, 11, 34, 36, 12, 31}, "kun line");
        expectLine(m, {13, 14, 15, 22}, "less important kun line");
        expectLine(m, {17, 32, 18, 19}, "heading of a group");
        expectLine(m, {28, 29, 27, 20, 21, 33}, "compound");
        // Down the entry: the kanji, the On readings, the kun lines, compounds, names, comment.
        const int order[] = {1, 8, 11, 14, 16, 17, 20, 23, 24, 26};
        for (size_t i = 1; i < std::size(order); ++i)
            EXPECT_GT(m->ElementRect(order[i]).top(), m->ElementRect(order[i - 1]).top())
                << order[i] << " below " << order[i - 1];
        // The On readings stand under the kanji's frame, the stroke count at its side.
        EXPECT_GT(m->ElementRect(8).top(), m->ElementRect(1).bottom());
        EXPECT_GT(m->ElementRect(7).left(), m->ElementRect(1).right());
        const QRect panel = m->ElementRect(30);
        for (const Element& e : Elements()) {
            if (e.tab != EntryTab || e.number == 30) continue;
            EXPECT_TRUE(panel.contains(m->ElementRect(e.number))) << "element " << e.number << " leaves the entry";
        }
        EXPECT_GE(m->sizeHint().width(), panel.right());
        EXPECT_GE(m->sizeHint().height(), panel.bottom());
    }
}

// The tabs take the preview's new size a moment after a font change; until
// then the tab cuts it off. A busy machine may take longer.
void waitUntilDrawnWhole(const TFacMockup* m) {
    const auto whole = [m] { return m->width() >= m->sizeHint().width() && m->height() >= m->sizeHint().height(); };
    for (int i = 0; i < 250 && !whole(); ++i) QTest::qWait(20);
    ASSERT_TRUE(whole()) << "the preview is still cut off";
}

TEST_F(FontsColoursMockup, LargerFontsWidenThePanelAndMoveWhatFollows) {
    auto p = page();
    TFacMockup* m = p->Mockup(EntryTab);
    const QRect panelBefore = m->ElementRect(30);
    const QRect italicBefore = m->ElementRect(31);
    p->SelectElement(12);
    TFontSpec big = p->Working().FontOf(12);
    big.Size = 40;
    p->ChooseFont(big);
    m->Render();
    waitUntilDrawnWhole(m);  // the tabs take the preview's new size
    EXPECT_GT(m->ElementRect(12).height(), 40);
    EXPECT_GT(m->ElementRect(31).left(), italicBefore.left()) << "the italics follow the wider translation";
    const QRect panel = m->ElementRect(30);
    EXPECT_GT(panel.width(), panelBefore.width());
    EXPECT_TRUE(panel.contains(m->ElementRect(31)));
    EXPECT_GE(m->sizeHint().width(), panel.right());
    // The line below moves down with the taller line.
    EXPECT_GE(m->ElementRect(14).top(), m->ElementRect(12).bottom());
}

TEST_F(FontsColoursMockup, KanjiPicturesTakeTheSizeOfTheirFontOrOfTheSheets) {
    DisplayFontsAndColors.Fonts[dfKanji48Font].Font.Size = 80;
    DisplayFontsAndColors.Fonts[dfKanjiKunFont].Font.Size = 30;
    {
        auto p = page(QStringLiteral("5555555555"));
        TFacMockup* m = p->Mockup(EntryTab);
        EXPECT_EQ(m->ElementRect(1).size(), QSize(48, 48));
        EXPECT_EQ(m->ElementRect(10).size(), QSize(17, 17));
        EXPECT_EQ(m->ElementRect(27).height(), 17);
    }
    {
        auto p = page();
        TFacMockup* m = p->Mockup(EntryTab);
        EXPECT_EQ(m->ElementRect(1).height(), 80);  // the line height of a size-80 font
        EXPECT_EQ(m->ElementRect(10).height(), 30);
        EXPECT_GT(m->ElementRect(8).top(), m->ElementRect(1).bottom()) << "the On line moves down with the kanji";
    }
}

// With every context on the glyph sheets each kanji picture keeps its sheet
// size however big its font is set.
TEST_F(FontsColoursMockup, SheetPicturesKeepTheirSizesWhateverTheFonts) {
    for (int f : {dfKanji48Font, dfKanjiSilverRefFont, dfKanjiBigBlueRefFont, dfKanjiSmallBlueRefFont, dfKanjiKunFont,
                  dfKanjiTangoFont, dfKanjiPhonFont, dfKanjiPhonRefFont, dfKanjiRadInfoExampleFont, dfKanji24Font})
        DisplayFontsAndColors.Fonts[size_t(f)].Font.Size = 70;
    auto p = page(QStringLiteral("5555555555"));
    const struct {
        Tab tab;
        int element;  // negative: the element's kanji pictures
        int width;    // 0: a pair, only the height is the picture's
        int height;
    } cases[] = {
        {EntryTab, -1, 48, 48},  {EntryTab, -2, 48, 48},  {EntryTab, -3, 24, 24},  {EntryTab, 10, 17, 17},
        {EntryTab, 13, 17, 17},  {EntryTab, -4, 17, 17},  {EntryTab, -27, 0, 17},  {OthersTab, -41, 0, 25},
        {OthersTab, -45, 0, 17}, {OthersTab, -59, 24, 24}, {OthersTab, -66, 0, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        p->SetCurrentTab(c.tab);
        const QRect r = p->Mockup(c.tab)->ElementRect(c.element);
        if (c.width) {
            EXPECT_EQ(r.width(), c.width);
        }
        EXPECT_EQ(r.height(), c.height);
    }
}

// A reference kanji drawn from a big font would run past the entry's panel:
// it keeps its place right of the small one and the panel grows to hold it
// and its caption.
TEST_F(FontsColoursMockup, BigReferenceKanjiStaysInsideTheEntryPanel) {
    DisplayFontsAndColors.Fonts[dfKanjiSilverRefFont].Font.Size = 160;
    auto p = page();
    TFacMockup* m = p->Mockup(EntryTab);
    const QRect panel = m->ElementRect(30), image = m->ElementRect(-2);
    ASSERT_GE(image.width(), 150);
    EXPECT_LE(image.right(), panel.right() - 1);
    EXPECT_GE(image.left(), std::max(m->ElementRect(-3).right() + 20, 238 + 6));
    // The picture and its caption together.
    EXPECT_TRUE(panel.contains(m->ElementRect(2)));
    EXPECT_GE(m->sizeHint().width(), panel.right());
}

// A transcription sample takes the width of its text anew after each
// writing: a bigger font widens it, the pieces after it move along.
TEST_F(FontsColoursMockup, TranscriptionSamplesWidenWithTheirFont) {
    auto p = page();
    const struct {
        Tab tab;
        int element, after;
    } cases[] = {{EntryTab, 11, 12}, {EntryTab, 24, 25}, {OthersTab, 42, 43}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        p->SetCurrentTab(c.tab);
        TFacMockup* m = p->Mockup(c.tab);
        const QRect before = m->ElementRect(c.element);
        const int afterLeft = m->ElementRect(c.after).left();
        p->SelectElement(c.element);
        TFontSpec big = p->Working().FontOf(c.element);
        big.Size *= 2;
        p->ChooseFont(big);
        m->Render();
        waitUntilDrawnWhole(m);  // the tabs take the preview's new size
        EXPECT_GT(m->ElementRect(c.element).width(), before.width() * 3 / 2);
        EXPECT_GT(m->ElementRect(c.after).left(), afterLeft);
    }
}

TEST_F(FontsColoursMockup, WordLineAndRadicalPanelOnTheOtherTab) {
    for (int language : {1, 3}) {
        SCOPED_TRACE(language);
        InterfaceLanguage = language;
        auto p = page();
        p->SetCurrentTab(OthersTab);
        TFacMockup* m = p->Mockup(OthersTab);
        expectLine(m, {42, 49, 50, 43, 47}, "word line");
        EXPECT_LT(m->ElementRect(41).right(), m->ElementRect(42).left());
        expectLine(m, {48, 44, 45}, "second word line");
        const QRect phon = m->ElementRect(46), rad = m->ElementRect(60);
        for (int e : {41, 42, 49, 50, 43, 47, 48, 44}) EXPECT_TRUE(phon.contains(m->ElementRect(e))) << e;
        for (int e : {51, 52, 55, 53, 54, 56, 57, 58}) EXPECT_TRUE(rad.contains(m->ElementRect(e))) << e;
        EXPECT_GT(rad.top(), phon.bottom());
        EXPECT_GT(m->ElementRect(66).top(), rad.bottom());
        // "Show buttons" stands in the radical table's panel, under the piece of table.
        QCheckBox* box = p->ShowButtons;
        EXPECT_EQ(box->parentWidget(), m);
        EXPECT_TRUE(box->isVisible());
        EXPECT_GT(box->geometry().top(), m->ElementRect(61).bottom());
        EXPECT_LE(box->geometry().right(), m->sizeHint().width());
    }
}

// The On reading and the pale one after it, in the script of the
// transcription: "ON" then ", ON" (never run together as "ON;ON").
TEST_F(FontsColoursMockup, OnReadingsInTheScriptOfTheTranscription) {
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    const struct {
        TranscriptionScript script;
        bool onByKatakana;
        const char16_t* on;
    } cases[] = {
        {TranscriptionScript::Romaji, false, u"ON"},     {TranscriptionScript::Cyrillic, false, u"ОН"},
        {TranscriptionScript::Hiragana, false, u"おん"}, {TranscriptionScript::Hiragana, true, u"オン"},
        {TranscriptionScript::Katakana, false, u"オン"}, {TranscriptionScript::Katakana, true, u"オン"},
    };
    for (const auto& c : cases) {
        const QString on = QString::fromUtf16(c.on);
        SCOPED_TRACE(on.toStdString() + (c.onByKatakana ? " with On in katakana" : ""));
        CurrentTranscriptionSettings.Script = c.script;
        CurrentTranscriptionSettings.OnByKatakana = c.onByKatakana;
        auto p = page();
        TFacMockup* m = p->Mockup(EntryTab);
        EXPECT_EQ(m->ElementTexts(8), QStringList{on});
        EXPECT_EQ(m->ElementTexts(35), QStringList{QStringLiteral(", ") + on});
        EXPECT_LT(m->ElementRect(8).right(), m->ElementRect(35).left());
    }
    CurrentTranscriptionSettings = saved;
}

// The sample kanji: 字 for the kanji itself, its references and its kun
// readings; the word 単語 for the compounds and the word lines; 器 as the
// example of the mouth radical, number 30 of the 214; 漢字 in the lists.
TEST_F(FontsColoursMockup, SampleKanjiOfEachElement) {
    auto p = page();
    const struct {
        Tab tab;
        int element;
        QStringList kanji;
    } cases[] = {
        {EntryTab, 1, {QStringLiteral("字")}},        {EntryTab, -2, {QStringLiteral("字")}},
        {EntryTab, -3, {QStringLiteral("字")}},       {EntryTab, -4, {QStringLiteral("字")}},
        {EntryTab, -10, {QStringLiteral("字")}},      {EntryTab, 13, {QStringLiteral("字")}},
        {EntryTab, -27, {QStringLiteral("単"), QStringLiteral("語")}},
        {OthersTab, -41, {QStringLiteral("単"), QStringLiteral("語")}},
        {OthersTab, -45, {QStringLiteral("単"), QStringLiteral("語")}},
        {OthersTab, 51, {QStringLiteral("口")}},      {OthersTab, -59, {QStringLiteral("器")}},
        {OthersTab, -66, {QStringLiteral("漢"), QStringLiteral("字")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        p->SetCurrentTab(c.tab);
        EXPECT_EQ(p->Mockup(c.tab)->ElementTexts(c.element), c.kanji);
    }
    EXPECT_EQ(p->Mockup(OthersTab)->ElementTexts(55), QStringList{QStringLiteral("Bushu  30")});
}

// Blank columns before a label's first ink.
int leadingBlank(const QImage& img, const QRect& r) {
    const QRgb background = img.pixel(r.topLeft());
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (img.pixel(x, y) != background) return x - r.left();
    return r.width();
}

// The Russian "Ссылка на" and "латынь" of the word lines stand a blank off
// what comes before them.
TEST_F(FontsColoursMockup, RussianReferenceAndLatinLabelsBeginWithABlank) {
    const struct {
        Tab tab;
        int element;
    } labels[] = {{EntryTab, 4}, {EntryTab, 22}, {OthersTab, 44}};
    for (const auto& l : labels) {
        SCOPED_TRACE(l.element);
        int blank[4] = {};
        for (int language : {1, 2}) {
            InterfaceLanguage = language;
            auto p = page();
            p->SetCurrentTab(l.tab);
            TFacMockup* m = p->Mockup(l.tab);
            const QImage img = m->Render();
            blank[language] = leadingBlank(img, m->ElementRect(l.element));
        }
        EXPECT_GE(blank[2], blank[1] + 2);
    }
}

// A narrow column lays the mock-ups out as a wide one does: "<unyielding>"
// stays on the compounds' heading, "(italics)" on the word line, the big
// reference kanji at its place; the page grows to hold them.
TEST_F(FontsColoursMockup, NarrowColumnsKeepEveryLineAndGrowThePage) {
    for (int language : {1, 2, 3}) {
        SCOPED_TRACE(language);
        InterfaceLanguage = language;
        auto wide = page(QStringLiteral("0000000000"), 900);
        auto narrow = page(QStringLiteral("0000000000"), 330);
        for (Tab tab : {EntryTab, OthersTab}) {
            SCOPED_TRACE(tab == EntryTab ? "entry" : "others");
            wide->SetCurrentTab(tab);
            narrow->SetCurrentTab(tab);
            TFacMockup* w = wide->Mockup(tab);
            TFacMockup* m = narrow->Mockup(tab);
            w->Render();
            m->Render();
            for (const Element& e : Elements()) {
                if (e.tab != tab) continue;
                EXPECT_EQ(m->ElementRect(e.number), w->ElementRect(e.number)) << "element " << e.number;
                EXPECT_LE(m->ElementRect(e.number).right(), m->width()) << "element " << e.number << " is cut off";
            }
            EXPECT_GE(narrow->width(), m->sizeHint().width()) << "the page grows to hold the mock-up";
        }
        TFacMockup* entry = narrow->Mockup(EntryTab);
        expectLine(entry, {17, 32, 18, 19}, "compounds' heading");
        // The big reference kanji right of the small one, at 238 at least.
        EXPECT_GE(entry->ElementRect(-2).left(), std::max(entry->ElementRect(-3).right() + 20, 238 + 6));
        expectLine(narrow->Mockup(OthersTab), {42, 49, 50, 43, 47}, "word line");
    }
}

// The options column can be narrower than the mock-ups at their narrowest
// even with the smallest font (three panels in the narrowest window): the
// view then scrolls sideways, so every element can still be reached and
// clicked, rather than cutting the panels off at the column's edge. A
// column that holds them keeps its page without a sideways scroll bar.
TEST_F(FontsColoursMockup, EveryElementCanBeReachedInTheOptionsColumn) {
    struct Case {
        int columnWidth;
        bool sideways;
    };
    for (int language : {1, 2}) {
        InterfaceLanguage = language;
        for (const Case c : {Case{300, true}, Case{600, false}}) {
            SCOPED_TRACE(std::to_string(language) + " column " + std::to_string(c.columnWidth));
            TOptsFrame frame;
            frame.resize(c.columnWidth, 700);
            auto* fc = new TFACForm;
            fc->BmpOrFontDigits = [] { return QStringLiteral("0000000000"); };
            frame.SetSubPage(OptionsSubPage::Fonts, fc, [fc] { fc->JustBeforeFormShow(); });
            frame.show();
            frame.OpenSubPage(OptionsSubPage::Fonts);
            QApplication::processEvents();
            auto* scroll = frame.findChild<QScrollArea*>(QStringLiteral("ScrollBox"));
            ASSERT_NE(scroll, nullptr);
            for (Tab tab : {EntryTab, OthersTab}) {
                SCOPED_TRACE(tab == EntryTab ? "entry" : "others");
                fc->SetCurrentTab(tab);
                QApplication::processEvents();
                TFacMockup* m = fc->Mockup(tab);
                m->Render();
                QApplication::processEvents();
                const int reach = scroll->viewport()->width() + scroll->horizontalScrollBar()->maximum();
                for (const Element& e : Elements()) {
                    const QRect r = m->ElementRect(e.number);
                    if (e.tab != tab || r.isEmpty()) continue;
                    // Inside the mock-up as drawn, and the mock-up inside what the view can show.
                    EXPECT_LE(r.right(), m->width()) << "element " << e.number << " is cut off";
                    EXPECT_LE(m->mapTo(scroll->widget(), r.topRight()).x(), reach)
                        << "element " << e.number << " cannot be scrolled to";
                }
            }
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum() > 0, c.sideways);
        }
    }
}

// Texts made larger and larger with "+1" widen the page: the view then
// scrolls sideways to every element instead of cutting the mock-up at the
// width the page had when it was opened.
TEST_F(FontsColoursMockup, LargerTextsWidenThePageInTheOptionsColumn) {
    TOptsFrame frame;
    frame.resize(600, 700);
    auto* fc = new TFACForm;
    fc->BmpOrFontDigits = [] { return QStringLiteral("0000000000"); };
    frame.SetSubPage(OptionsSubPage::Fonts, fc, [fc] { fc->JustBeforeFormShow(); });
    frame.show();
    frame.OpenSubPage(OptionsSubPage::Fonts);
    QApplication::processEvents();
    auto* scroll = frame.findChild<QScrollArea*>(QStringLiteral("ScrollBox"));
    ASSERT_NE(scroll, nullptr);
    // A column just wide enough for the page as opened.
    frame.resize(fc->minimumSizeHint().width() + 40, 700);
    QApplication::processEvents();
    ASSERT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    for (int i = 0; i < 27 && fc->IncButton->isEnabled(); ++i) {
        fc->IncButton->click();
        QApplication::processEvents();
    }
    EXPECT_FALSE(fc->IncButton->isEnabled()) << "the texts reach their limits";
    QApplication::processEvents();
    TFacMockup* m = fc->Mockup(EntryTab);
    m->Render();
    QApplication::processEvents();
    const int reach = scroll->viewport()->width() + scroll->horizontalScrollBar()->maximum();
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
    for (const Element& e : Elements()) {
        const QRect r = m->ElementRect(e.number);
        if (e.tab != EntryTab || r.isEmpty()) continue;
        EXPECT_LE(r.right(), m->width()) << "element " << e.number << " is cut off";
        EXPECT_LE(m->mapTo(scroll->widget(), r.topRight()).x(), reach) << "element " << e.number;
    }
    // Scrolling sideways anyway, the page's buttons keep the column's font.
    EXPECT_EQ(fc->OKButton->font().pointSizeF(), frame.font().pointSizeF());
}

}  // namespace
