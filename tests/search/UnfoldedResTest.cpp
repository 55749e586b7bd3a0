// The unfolded list frame on a few kanji of fixture data: its heading, the
// plain-text lines and the columns the options leave, the order, paging,
// the export to the results panel and a click on a glyph.
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "data/SmartCursor.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/UnfoldedRes.h"
#include "settings/FontTable.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/ControlGeometry.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QScrollArea>
#include <QTest>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Kanji 1 亜, 2 唖, 3 娃 with fixture texts.
void fillFixture() {
    ClearKanjiArrays();
    const struct {
        int n;
        const char *nick, *on, *kun, *str, *utility;
    } rows[] = {
        {1, "Asia", "*a*", "tsugu", "7", "8"},
        {2, "mute", "*a*aku*", "", "10", "19"},
        {3, "beautiful", "*ai*", "utsukushii", "9", "61"},
    };
    for (const auto& r : rows) {
        TKanjiArrayElement& e = KanjiArray[size_t(r.n)];
        e.Nick = u(r.nick);
        e.Onyomi = u(r.on);
        e.KunText = u(r.kun);
        e.Str = u(r.str);
        e.Utility = u(r.utility);
    }
}

class UnfoldedFrame : public ::testing::Test {
protected:
    void SetUp() override {
        savedLanguage = InterfaceLanguage;
        InterfaceLanguage = LangEnglish;
        fillFixture();
        list = std::make_unique<TUnfoldedRes>();
        results = std::make_unique<TLookUpRes>();
        results->InitializeNewImageArray();
        list->Results = results.get();
        list->Transcribe = nullptr;  // readings as stored
        list->ShowEntry = [this](int k) { shown.push_back(k); };
        list->resize(420, 500);
        list->show();
    }
    void TearDown() override {
        list.reset();
        results.reset();
        ClearKanjiArrays();
        InterfaceLanguage = savedLanguage;
    }
    // Only the kun readings, transcribed as the program has them.
    void kunOnlyAsShipped() {
        search::UnfoldedOptions onlyKun;
        onlyKun.utility = onlyKun.meaning = onlyKun.on = false;
        list->SetOptions(onlyKun);
        const TUnfoldedRes asShipped;
        list->Transcribe = asShipped.Transcribe;
        list->TranscribeForPictures = asShipped.TranscribeForPictures;
    }
    void showThree(int mode = search::UnfoldedImported) {
        search::UnfoldedHeadingInput h;
        h.mode = mode;
        list->ShowList({3, 1, 2}, h);
    }
    QStringList plainText() {
        if (!list->TButton->isChecked()) QTest::mouseClick(list->TButton, Qt::LeftButton);
        return list->PTRE->toPlainText().split(QLatin1Char('\n'));
    }

    std::unique_ptr<TUnfoldedRes> list;
    std::unique_ptr<TLookUpRes> results;
    std::vector<int> shown;
    int savedLanguage = 1;
};

TEST_F(UnfoldedFrame, RowsInUtilityOrderAndAsPlainText) {
    showThree();
    EXPECT_EQ(list->CaptionLabel->text(), u("Unfolded list  (3 kanji)"));
    EXPECT_EQ(list->CaptionLabel2->text(), u("A kanji, its utility index, basic meaning and readings"));
    EXPECT_EQ(list->SortedCodes, (std::vector<int>{1, 2, 3}));  // by utility: 8, 19, 61
    EXPECT_EQ(plainText(), (QStringList{u("亜　Asia　A　tsugu"), u("唖　mute　A, AKU"),
                                         u("娃　data not yet edited")}));
    // Columns switched off leave the lines.
    list->ShowMeaning->trigger();
    list->ShowKunyomi->trigger();
    EXPECT_EQ(list->CaptionLabel2->text(), u("A kanji, its utility index and On reading"));
    EXPECT_EQ(plainText().first(), u("亜　A"));
    EXPECT_EQ(list->Options().toString(), u("1010"));
}

// The memo draws its kanji with a Japanese family at the text's own size:
// kanji the Latin family lacks (萌, 彷, 旁) are drawn, none smaller.
TEST_F(UnfoldedFrame, PlainTextDrawsEveryKanjiAtTheTextsHeight) {
    showThree();
    plainText();
    const QFont f = list->PTRE->font();
    const QString japanese = fonttable::japaneseFallbackFamily();
    if (japanese.isEmpty()) GTEST_SKIP() << "no Japanese font installed";
    EXPECT_TRUE(f.families().contains(japanese)) << f.families().join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(f.pixelSize(), int(std::nearbyint((KunTranslationFont.Font.Size + 3) / WorkScale)));
    QFont kanjiFont = f;
    kanjiFont.setFamilies({japanese});
    const QRawFont raw = QRawFont::fromFont(kanjiFont);
    for (char32_t c : {U'萌', U'彷', U'旁', U'亜'}) EXPECT_TRUE(raw.supportsCharacter(c)) << unsigned(c);
}

// Every rendering writes the frame's texts in the interface language: a
// list shown after a switch speaks the new language, menus and hints too.
TEST_F(UnfoldedFrame, RenderingRelabelsTheFrame) {
    InterfaceLanguage = LangRussian;
    showThree(search::UnfoldedGroup);
    EXPECT_EQ(list->ShowMoreButton->text(), u("Показать еще..."));
    EXPECT_EQ(list->MaximizeButton->toolTip(), u("Развернуть на все окно"));
    EXPECT_EQ(list->ShownNumbersLabel->text(), u("3 иероглифа"));
    InterfaceLanguage = LangEnglish;
    list->Redisplay();
    EXPECT_EQ(list->ShowMoreButton->text(), u("Show more..."));
    EXPECT_EQ(list->MaximizeButton->toolTip(), u("Expand"));
    EXPECT_EQ(list->ShownNumbersLabel->text(), u("3 kanji"));
}

// The plain-text switch takes the quotation marks of the edition and the
// system's language, and a group's heading quotes its name with them.
TEST_F(UnfoldedFrame, PlainTextSwitchSetsTheQuoteMarks) {
    const bool savedEdition = RussianEdition;
    const QString savedLocale = LocaleLanguageName, savedOpen = QuoteOpen, savedClose = QuoteClose;
    const struct {
        bool russianEdition;
        const char* locale;
        const char* heading;
    } cases[] = {
        {true, "Russian", "«Lesson»  (flashcard group)"},
        {true, "Japanese", "“Lesson”  (flashcard group)"},
        {false, "Russian", "“Lesson”  (flashcard group)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        RussianEdition = c.russianEdition;
        LocaleLanguageName = u(c.locale);
        QuoteOpen = u("<");
        QuoteClose = u(">");
        if (list->TButton->isChecked()) QTest::mouseClick(list->TButton, Qt::LeftButton);
        search::UnfoldedHeadingInput h;
        h.mode = search::UnfoldedGroup;
        h.groupName = u("Lesson");
        list->ShowList({3, 1, 2}, h);
        QTest::mouseClick(list->TButton, Qt::LeftButton);
        ASSERT_TRUE(list->PlainTextMode);
        EXPECT_EQ(list->CaptionLabel->text(), u(c.heading));
    }
    RussianEdition = savedEdition;
    LocaleLanguageName = savedLocale;
    QuoteOpen = savedOpen;
    QuoteClose = savedClose;
}

// Kun readings that the editor gave i-marks read their marked i as the mark
// says (и or й) in the Russian edition's Cyrillic, whatever the transcription
// would make of it; elsewhere the marks are simply not shown.
TEST_F(UnfoldedFrame, KunReadingsTakeTheirCyrillicIMarks) {
    const bool savedEdition = RussianEdition;
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    // The plain-text switch takes the edition's quotation marks.
    const QString savedOpen = QuoteOpen, savedClose = QuoteClose;
    KanjiArray[1].KunText = KanjiArrayKunText(1, u("0*oiru*L1*aoi*Q1"), QString());
    kunOnlyAsShipped();
    const struct {
        bool russianEdition;
        TranscriptionScript script;
        const char *drawn1, *drawn2, *line;
    } cases[] = {
        {true, TranscriptionScript::Cyrillic, "oйru", "aoи", "亜　ойру, аои"},
        {false, TranscriptionScript::Cyrillic, "oiru", "aoi", "亜　оиру, аой"},
        {true, TranscriptionScript::Romaji, "oiru", "aoi", "亜　oiru, aoi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        RussianEdition = c.russianEdition;
        CurrentTranscriptionSettings = saved;
        CurrentTranscriptionSettings.Script = c.script;
        if (list->TButton->isChecked()) QTest::mouseClick(list->TButton, Qt::LeftButton);
        showThree();
        // What the pictures draw, and the list as text.
        ASSERT_FALSE(list->ShownRows.empty());
        EXPECT_EQ(list->ShownRows.front().kun, (QStringList{u(c.drawn1), u(c.drawn2)}));
        EXPECT_EQ(plainText().first(), u(c.line));
    }
    RussianEdition = savedEdition;
    CurrentTranscriptionSettings = saved;
    QuoteOpen = savedOpen;
    QuoteClose = savedClose;
}

TEST_F(UnfoldedFrame, OrderMenu) {
    showThree();
    list->ulResultsByStrokesNumber->trigger();  // 7, 9, 10 strokes
    EXPECT_EQ(list->SortedCodes, (std::vector<int>{1, 3, 2}));
    list->ulDescendingOrder->trigger();
    EXPECT_EQ(list->SortedCodes, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(list->OrderWhenNotOriginal, search::OrderByStrokes);
    // A clipboard list keeps its own order while "as they are" is chosen.
    list->ulAscendingOrder->trigger();
    showThree(search::UnfoldedClipboard);
    EXPECT_TRUE(list->ulResultsAsTheyAre->isVisible());
    EXPECT_EQ(list->ulResultsAsTheyAre->text(), u("as in the clipboard"));
    EXPECT_EQ(list->SortedCodes, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(list->CaptionLabel->text(), u("Kanji from the clipboard  (3)"));
    list->ulResultsByUtility->trigger();
    EXPECT_EQ(list->SortedCodes, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(list->OriginalOrderByDefault);
    // An order chosen on a list with its own order is not the one kept for other lists.
    EXPECT_EQ(list->OrderWhenNotOriginal, search::OrderByStrokes);
}

TEST_F(UnfoldedFrame, BusyCursorWhileTheListIsFilledAndDrawn) {
    Qt::CursorShape during = Qt::ArrowCursor;
    list->ShowPanel = [&during] { during = TSmartCursor::current(); };
    showThree();
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(TSmartCursor::current(), Qt::ArrowCursor);
}

TEST_F(UnfoldedFrame, ExportSendsTheWholeListToTheResults) {
    EXPECT_FALSE(list->ExportButton->isEnabled());
    showThree();
    ASSERT_TRUE(list->ExportButton->isEnabled());
    QTest::mouseClick(list->ExportButton, Qt::LeftButton);
    EXPECT_EQ(results->FoundKanji, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(results->Caption(), u("3 kanji from the unfolded list"));
    // And back: the results panel's kanji as they are shown there.
    list->ShowList({}, search::UnfoldedHeadingInput{});
    EXPECT_FALSE(list->ExportButton->isEnabled());
    QTest::mouseClick(list->ImportButton, Qt::LeftButton);
    EXPECT_EQ(list->TotalChislo, 3);
    EXPECT_EQ(list->CaptionLabel->text(), u("Unfolded list  (3 kanji)"));
}

// A list sent to the results panel and taken back keeps its kind: the
// heading it comes back with is the one it left with.
TEST_F(UnfoldedFrame, ImportedListsKeepTheKindTheyWereSentWith) {
    struct Case {
        int mode, grade, groups;
        const char* group;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {search::UnfoldedUtility, 12, 1, "", "Unfolded list of a utility group ++", "Развернутый список группы употребимости ++"},
        {search::UnfoldedUtility, 0, 4, "", "Unfolded list of 4 utility groups", "Развернутый список 4 групп употребимости"},
        {search::UnfoldedFreshData, 0, 0, "", "Fresh dictionary data  (3 kanji)", "Новые словарные данные  (3 иероглифа)"},
        {search::UnfoldedHistory, 0, 0, "", "Session history  (3 kanji)", "История сеанса  (3 иероглифа)"},
        {search::UnfoldedClipboard, 0, 0, "", "Kanji from the clipboard  (3)", "Иероглифы из буфера  (3)"},
        {search::UnfoldedRandomGroup, 0, 0, "Verbs", "“Verbs”  (flashcard group)", "“Verbs”  (учебная группа)"},
        {search::UnfoldedImported, 0, 0, "", "Unfolded list  (3 kanji)", "Развернутый список  (3 иероглифа)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        InterfaceLanguage = LangEnglish;
        search::UnfoldedHeadingInput h;
        h.mode = c.mode;
        h.grade = c.grade;
        h.groups = c.groups;
        h.groupName = u(c.group);
        list->ShowList({3, 1, 2}, h);
        ASSERT_EQ(list->CaptionLabel->text(), u(c.english));
        QTest::mouseClick(list->ExportButton, Qt::LeftButton);
        list->ShowList({}, search::UnfoldedHeadingInput{});
        QTest::mouseClick(list->ImportButton, Qt::LeftButton);
        EXPECT_EQ(list->TotalChislo, 3);
        EXPECT_EQ(list->CaptionLabel->text(), u(c.english));
        InterfaceLanguage = LangRussian;
        list->SwitchLanguage();
        EXPECT_EQ(list->CaptionLabel->text(), u(c.russian));
    }
    InterfaceLanguage = LangEnglish;
}

// The glyph follows the list's row of the bitmap-or-font page: the sheets'
// 24-pixel cell, or the results' kanji font at halfway to the entry's size,
// whose square is the clickable one; the meaning starts after it.
TEST_F(UnfoldedFrame, GlyphsFollowTheListsGlyphSource) {
    const auto savedBoF = BoF;
    const DefaultFontSet savedDefaults = DefaultFonts;
    const FontAndColorSet savedFonts = DisplayFontsAndColors;
    DefaultFonts = InitializeFonts(FontScale{});
    SetDefaultFontsAndColors(DisplayFontsAndColors, DefaultFonts, FontScale{});
    const bool japanese = !fonttable::japaneseFallbackFamily().isEmpty();
    for (const int source : {GlyphSourceSheets, GlyphSourceFont}) {
        SCOPED_TRACE(source);
        BoF[3] = source;
        shown.clear();
        showThree();
        const search::UnfoldedRowGeometry g = TUnfoldedRes::CurrentGeometry();
        UnfoldedRowsView* rows = list->Rows;
        const bool sheets = source == GlyphSourceSheets;
        EXPECT_EQ(rows->LinkSize, sheets ? 24 : int(std::nearbyint(g.glyphSize)));
        EXPECT_EQ(rows->Geometry.textLeft, g.textLeft);
        EXPECT_GE(rows->RowHeight, g.oneStep);
        ASSERT_GT(g.glyphSize, 24);  // the font's glyph is the larger one
        // The glyph's ink stays in its square, which is as wide as the source draws it.
        ImageSurface surface(420, rows->RowHeight);
        PrepareImageBitmap(surface, 0xFFFFFFFF, 0);
        list->RenderRow(surface, list->ShownRows[0], nullptr);
        EndImageScene(surface);
        int left = 1000, right = -1;
        for (int y = 0; y < surface.Bitmap.height(); ++y)
            for (int x = 0; x < g.textLeft - 2; ++x)
                if (qGray(surface.Bitmap.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        if (sheets || japanese) {
            ASSERT_GE(right, left) << "no glyph drawn";
            EXPECT_GE(left, 5);
            EXPECT_LT(right, 5 + rows->LinkSize);
            if (sheets) EXPECT_LE(right - left, 24);
            else EXPECT_GT(right - left, 24);
        }
        // A click near the far corner of the font's square is on the glyph only there.
        const int corner = 5 + int(std::nearbyint(g.glyphSize)) - 4;
        QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, QPoint(corner, 4 + rows->GlyphTop + corner - 5));
        EXPECT_EQ(shown, sheets ? std::vector<int>{} : std::vector<int>{1});
    }
    BoF = savedBoF;
    DefaultFonts = savedDefaults;
    DisplayFontsAndColors = savedFonts;
}

// Kun readings are drawn as readings are everywhere: in kana script each
// kana comes from the kana drawer, and the reading's box holds the reading.
TEST_F(UnfoldedFrame, KunReadingsAreDrawnAsReadings) {
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    search::UnfoldedOptions onlyKun;
    onlyKun.utility = onlyKun.meaning = onlyKun.on = false;
    list->SetOptions(onlyKun);
    // The drill's wanted kana height, and the kana drawn when it was set.
    std::vector<std::pair<int, QString>> wanted;
    list->SetWantedKanaHeight = [&](int h) { wanted.emplace_back(h, DrawnKanaText); };
    for (const bool hiragana : {false, true}) {
        SCOPED_TRACE(hiragana);
        CurrentTranscriptionSettings.Script = hiragana ? TranscriptionScript::Hiragana : TranscriptionScript::Romaji;
        showThree();
        DrawnKanaText.clear();
        wanted.clear();
        ImageSurface surface(420, list->Rows->RowHeight * 2);
        PrepareImageBitmap(surface, 0xFFFFFFFF, 0);
        std::vector<std::pair<QRect, QString>> boxes;
        list->RenderRow(surface, list->ShownRows[0], &boxes);  // 亜: tsugu
        const QString kana = hiragana ? u("つぐ") : QString();
        // 16 while the Kun readings are drawn, 0 once they are.
        EXPECT_EQ(wanted, (std::vector<std::pair<int, QString>>{{16, QString()}, {0, kana}}));
        wanted.clear();
        list->RenderRow(surface, list->ShownRows[1], nullptr);  // 唖: no Kun reading
        EXPECT_TRUE(wanted.empty());
        EndImageScene(surface);
        EXPECT_EQ(DrawnKanaText, kana);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].second, u("tsugu/"));
        EXPECT_GT(boxes[0].first.width(), 10);
        EXPECT_GE(boxes[0].first.left(), list->Rows->Geometry.textLeft);
    }
    CurrentTranscriptionSettings = saved;
}

// A long vowel of a Kun reading shows in the picture in every script and
// long-vowel style: "to:ru" must not draw the same picture as "toru", and
// where the mark takes room of its own ("toUru" style, "o:") it is wider.
TEST_F(UnfoldedFrame, KunReadingsKeepTheirLongVowels) {
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    kunOnlyAsShipped();
    showThree();
    struct Case {
        const char* name;
        TranscriptionScript script;
        LongVowelStyle style;
        bool wider;
    };
    const Case cases[] = {
        {"macron", TranscriptionScript::Romaji, LongVowelStyle::Macron, false},
        {"circumflex", TranscriptionScript::Romaji, LongVowelStyle::Cap, false},
        {"colon", TranscriptionScript::Romaji, LongVowelStyle::Semicolon, true},
        {"ou", TranscriptionScript::Romaji, LongVowelStyle::Ou, true},
        {"Cyrillic", TranscriptionScript::Cyrillic, LongVowelStyle::Macron, false},
        {"hiragana", TranscriptionScript::Hiragana, LongVowelStyle::Macron, true},
    };
    const auto draw = [this](const QString& kun, QImage& picture) {
        search::UnfoldedRow row = list->ShownRows[0];
        row.kun = QStringList{kun};
        ImageSurface surface(420, list->Rows->RowHeight * 2);
        PrepareImageBitmap(surface, 0xFFFFFFFF, 0);
        std::vector<std::pair<QRect, QString>> boxes;
        list->RenderRow(surface, row, &boxes);
        EndImageScene(surface);
        picture = surface.Bitmap;
        return boxes.empty() ? 0 : boxes[0].first.width();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentTranscriptionSettings = saved;
        CurrentTranscriptionSettings.Script = c.script;
        CurrentTranscriptionSettings.LongVowel = c.style;
        QImage longVowel, shortVowel;
        const int longWidth = draw(u("to:ru"), longVowel);
        const int shortWidth = draw(u("toru"), shortVowel);
        EXPECT_NE(longVowel, shortVowel) << "the long vowel left no trace";
        if (c.wider) EXPECT_GT(longWidth, shortWidth);
        else EXPECT_GE(longWidth, shortWidth);
    }
    CurrentTranscriptionSettings = saved;
}

// The On readings stand 12 after the meaning (16 in kana), scaled with the
// screen; after them 2 more on a scaled screen and 4 more in kana, and the
// first Kun reading 7 further.
TEST_F(UnfoldedFrame, OnReadingsKeepTheirGapsOnEveryScale) {
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    const double savedScale = WorkScale;
    int meaningEnd = 0, onStart = 0, onEnd = 0;
    list->DrawNick = [&](ImageSurface&, int, int& L, int) { meaningEnd = L += 40; };
    list->DrawOn = [&](ImageSurface&, const QString&, int& L, int) {
        onStart = L;
        onEnd = L += 20;
    };
    struct Case {
        bool kana;
        double scale;
        int before, after;
    } cases[] = {{false, 1, 12, 0}, {true, 1, 16, 4}, {false, 1.5, 18, 3}, {true, 1.5, 24, 3 + 6}, {false, 2, 24, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.kana ? "kana " : "romaji ") << c.scale);
        CurrentTranscriptionSettings.Script = c.kana ? TranscriptionScript::Hiragana : TranscriptionScript::Romaji;
        WorkScale = c.scale;
        showThree();
        ImageSurface surface(600, list->Rows->RowHeight * 2);
        PrepareImageBitmap(surface, 0xFFFFFFFF, 0);
        std::vector<std::pair<QRect, QString>> boxes;
        list->RenderRow(surface, list->ShownRows[0], &boxes);  // 亜: Asia, A, tsugu
        EndImageScene(surface);
        EXPECT_EQ(onStart - meaningEnd, c.before);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().second, u("tsugu/"));
        EXPECT_EQ(boxes.back().first.left() - onEnd, c.after + 7);
    }
    WorkScale = savedScale;
    CurrentTranscriptionSettings = saved;
}

// An arrow key or a wheel notch scrolls by the row step and the little more
// the glyph source adds: 38 and nothing with the sheets' glyphs, the font's
// step and 4 with the font.
TEST_F(UnfoldedFrame, ArrowsAndWheelScrollByTheRowStepAndALittleMore) {
    const auto savedBoF = BoF;
    std::vector<int> many;
    for (int k = 1; k <= 60; ++k) many.push_back(k);
    for (const int source : {GlyphSourceSheets, GlyphSourceFont}) {
        SCOPED_TRACE(source);
        BoF[3] = source;
        list->ShowList(many, search::UnfoldedHeadingInput{});
        const search::UnfoldedRowGeometry g = TUnfoldedRes::CurrentGeometry();
        const int step = source == GlyphSourceSheets ? 38 : g.oneStep + 4;
        EXPECT_EQ(list->OneStep(), step);
        QScrollBar* bar = list->ScrollB->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 2 * step);
        bar->setValue(0);
        QTest::keyClick(list.get(), Qt::Key_Down);
        EXPECT_EQ(bar->value(), step);
        const QPoint at = list->ScrollB->viewport()->rect().center();
        QWheelEvent down(at, list->ScrollB->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->ScrollB->viewport(), &down);
        EXPECT_EQ(bar->value(), 2 * step);
    }
    BoF = savedBoF;
}

// While a row is drawn the meaning takes the meaning colour, one point over
// the nick size, and the On kana are 2 points larger; afterwards the entry's
// fonts are as they were.
TEST_F(UnfoldedFrame, RowsDrawMeaningsAndOnKanaInTheListsOwnLook) {
    const FontAndColorSet saved = DisplayFontsAndColors;
    NickFont.Font.Size = 12;
    NickFont.Color = 0xFF808080;
    MeaningFont.Color = 0xFFC00000;
    OnKanaFont.Font.Size = 10;
    struct Seen { QRgb colour = 0; double nick = 0, kana = 0; };
    Seen atNick, atOn;
    list->DrawNick = [&](ImageSurface&, int, int& L, int) {
        atNick = {NickFont.Color, NickFont.Font.Size, OnKanaFont.Font.Size};
        L += 40;
    };
    list->DrawOn = [&](ImageSurface&, const QString&, int& L, int) {
        atOn = {NickFont.Color, NickFont.Font.Size, OnKanaFont.Font.Size};
        L += 20;
    };
    showThree();
    ImageSurface surface(420, list->Rows->RowHeight * 2);
    PrepareImageBitmap(surface, 0xFFFFFFFF, 0);
    list->RenderRow(surface, list->ShownRows[0], nullptr);  // 亜: Asia, A
    EndImageScene(surface);
    EXPECT_EQ(atNick.colour, 0xFFC00000u);
    EXPECT_EQ(atNick.nick, 13);
    EXPECT_EQ(atNick.kana, 12);
    EXPECT_EQ(atOn.nick, 12) << "only the meaning is one point larger";
    EXPECT_EQ(atOn.kana, 12);
    EXPECT_EQ(NickFont.Color, 0xFF808080u);
    EXPECT_EQ(NickFont.Font.Size, 12);
    EXPECT_EQ(OnKanaFont.Font.Size, 10);
    DisplayFontsAndColors = saved;
}

TEST_F(UnfoldedFrame, AClickOnAGlyphShowsItsEntry) {
    showThree();
    UnfoldedRowsView* rows = list->Rows;
    const int rowTop = 4 + rows->RowHeight + rows->GlyphTop;
    QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, QPoint(15, rowTop + 10));  // second row: 唖
    QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, QPoint(200, rowTop + 10)); // its meaning: nothing
    QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, QPoint(15, 4 + 3 * rows->RowHeight + 10)); // below the list
    EXPECT_EQ(shown, std::vector<int>{2});
}

TEST_F(UnfoldedFrame, LongListsShowAPageAtATime) {
    std::vector<int> many;
    for (int k = 1; k <= 220; ++k) many.push_back(k);
    list->ulResultsByEntryNumber->trigger();
    list->ShowList(many, search::UnfoldedHeadingInput{});
    EXPECT_EQ(list->ShownRows.size(), 200u);
    EXPECT_EQ(list->ShownNumbersLabel->text(), u("Characters from 1 to 200  (out of 220)"));
    ASSERT_TRUE(list->ShowMoreButton->isVisible());
    QTest::mouseClick(list->ShowMoreButton, Qt::LeftButton);
    ASSERT_EQ(list->ShownRows.size(), 20u);
    EXPECT_EQ(list->ShownRows.front().kanji, 201);
    EXPECT_FALSE(list->ShowMoreButton->isVisible());
    // Another option shows the list again from its first page.
    list->ShowOnyomi->trigger();
    EXPECT_EQ(list->ShownRows.size(), 200u);
    EXPECT_EQ(list->ShownRows.front().kanji, 1);
}

// Widened, the list stands in columns of 20 rows on the frame with 20
// pixels between them; only the last column, the scroll box at the right,
// scrolls. A glyph of a standing column opens its entry and folds back.
TEST_F(UnfoldedFrame, ExpandSpreadsTheRowsOverColumnsAndFoldBackReturns) {
    std::vector<bool> widened;
    // The window gives the widened list its width, and takes it back.
    list->WidenPanel = [this, &widened](bool w) {
        widened.push_back(w);
        list->resize(w ? 1300 : 420, 1200);
    };
    std::vector<int> many;
    for (int k = 1; k <= 200; ++k) many.push_back(k);
    list->ulResultsByEntryNumber->trigger();
    list->ShowList(many, search::UnfoldedHeadingInput{});
    UnfoldedRowsView* rows = list->Rows;
    EXPECT_TRUE(list->MaximizeButton->isVisible());
    EXPECT_FALSE(list->MinimizeButton->isVisible());
    EXPECT_EQ(rows->NumberOfColumns, 1);
    EXPECT_TRUE(list->FixedColumns.empty());
    QTest::mouseClick(list->MaximizeButton, Qt::LeftButton);
    EXPECT_EQ(widened, std::vector<bool>{true});
    EXPECT_TRUE(list->Widened);
    EXPECT_FALSE(list->MaximizeButton->isVisible());
    EXPECT_TRUE(list->MinimizeButton->isVisible());
    ASSERT_EQ(rows->NumberOfColumns, 3);  // 1300 over the basic width of 400
    EXPECT_EQ(list->ColumnWidth, 420);    // 400 + (1300 - 1200 - 2 x 20) / 3
    ASSERT_EQ(list->FixedColumns.size(), 2u);
    UnfoldedRowsView* first = list->FixedColumns[0];
    UnfoldedRowsView* second = list->FixedColumns[1];
    EXPECT_EQ(first->FirstRow, 0);
    EXPECT_EQ(first->EndRow, 20);
    EXPECT_EQ(second->FirstRow, 20);
    EXPECT_EQ(second->EndRow, 40);
    EXPECT_EQ(rows->FirstRow, 40);
    EXPECT_EQ(first->geometry(), QRect(0, std::max(78, first->y()), 420, first->height()));
    EXPECT_EQ(second->pos(), QPoint(440, 5));
    // The scroll box under the two rows of buttons, none on its edge or its scroll bar.
    const QRect box = list->ScrollB->geometry();
    EXPECT_EQ(box.x(), 1300 - 420 - 7);
    EXPECT_EQ(box.width(), 420);
    EXPECT_EQ(box.bottom(), 1200 - 4 - 1);
    for (const QToolButton* b : {list->TButton, list->HistoryButton, list->GButton, list->MinimizeButton,
                                 list->OptionsButton, list->OrderButton, list->ExportButton, list->ImportButton}) {
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        EXPECT_GT(box.top(), b->geometry().bottom() + 2) << b->objectName().toStdString();
    }
    EXPECT_LE(box.top(), list->ImportButton->geometry().bottom() + 8) << "no room lost above the rows";
    EXPECT_EQ(second->parentWidget(), list.get()) << "the first columns stand on the frame";
    // The headings keep to the first column, from its left.
    QApplication::processEvents();
    for (const QLabel* l : {list->CaptionLabel, list->CaptionLabel2}) {
        EXPECT_LE(l->mapTo(list.get(), QPoint(0, 0)).x(), 10) << l->text().toStdString();
        EXPECT_LE(l->mapTo(list.get(), QPoint(l->width(), 0)).x(), 420 + 20) << l->text().toStdString();
        EXPECT_GE(l->width(), 400) << "the first column's room, not the text's";
    }
    EXPECT_EQ(list->CaptionLabel->font().pointSizeF(), 13) << "a short heading keeps its size";
    // End scrolls the last column only; the others keep their rows in view.
    const QPoint firstAt = first->pos(), secondAt = second->pos();
    QScrollBar* bar = list->ScrollB->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    QTest::keyClick(list.get(), Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(first->pos(), firstAt);
    EXPECT_EQ(second->pos(), secondAt);
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    // The wheel over a standing column scrolls the last one back.
    const QPoint at = first->rect().center();
    QWheelEvent up(at, first->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(first, &up);
    EXPECT_EQ(bar->value(), bar->maximum() - list->OneStep());
    EXPECT_EQ(first->pos(), firstAt);
    // A glyph of the second column opens its entry and folds the list back.
    const QRect r = second->RowRect(20);
    const int kanji = list->ShownRows[20].kanji;
    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(r.x() + 15, r.y() + second->GlyphTop + 10));
    EXPECT_EQ(shown, std::vector<int>{kanji});
    EXPECT_EQ(widened, (std::vector<bool>{true, false}));
    EXPECT_FALSE(list->Widened);
    EXPECT_TRUE(list->MaximizeButton->isVisible());
    EXPECT_EQ(rows->NumberOfColumns, 1);
    EXPECT_TRUE(list->FixedColumns.empty());
    EXPECT_EQ(rows->FirstRow, 0);
    // Widened again, a new list comes folded back.
    QTest::mouseClick(list->MaximizeButton, Qt::LeftButton);
    showThree();
    EXPECT_EQ(widened, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(list->Widened);
}

// The room beyond N columns and their margins widens each column alike:
// exactly N widths and 20 (N - 1) keeps the basic width, one pixel more
// widens no column by more than one. A standing column that the frame is
// too short for hands its further rows to the next column.
TEST_F(UnfoldedFrame, ColumnWidthsAndRowsThatFitTheFrame) {
    struct Case {
        int width, columns, columnWidth;
    };
    for (const Case c : {Case{300, 1, 280}, Case{1240, 3, 400}, Case{1241, 3, 400}, Case{1243, 3, 401},
                         Case{1300, 3, 420}}) {
        SCOPED_TRACE(c.width);
        list->resize(c.width, 1200);
        EXPECT_EQ(list->Rows->NumberOfColumns, c.columns);
        EXPECT_EQ(list->ColumnWidth, c.columnWidth);
    }
    std::vector<int> many;
    for (int k = 1; k <= 60; ++k) many.push_back(k);
    list->ShowList(many, search::UnfoldedHeadingInput{});
    list->resize(1300, 500);
    ASSERT_EQ(list->FixedColumns.size(), 2u);
    UnfoldedRowsView* first = list->FixedColumns[0];
    EXPECT_GT(first->EndRow, 0);
    EXPECT_LT(first->EndRow, 20);
    EXPECT_LE(first->y() + first->RowRect(first->EndRow - 1).bottom(), list->height());
    EXPECT_EQ(list->FixedColumns[1]->FirstRow, first->EndRow);
    EXPECT_EQ(list->Rows->FirstRow, list->FixedColumns[1]->EndRow);
}

// A column is never wider than the user's maximum bitmap width: a lower
// limit spreads the widened list over more columns.
TEST_F(UnfoldedFrame, ColumnsStayWithinTheMaximumBitmapWidth) {
    list->WidenPanel = [this](bool w) { list->resize(w ? 1300 : 420, 500); };
    std::vector<int> many;
    for (int k = 1; k <= 60; ++k) many.push_back(k);
    const int saved = MaxBitmapWidth;
    struct Case {
        int limit;
        int columns;
    };
    for (const Case c : {Case{4000, 3}, Case{250, 5}}) {
        SCOPED_TRACE(c.limit);
        MaxBitmapWidth = c.limit;
        list->ShowList(many, search::UnfoldedHeadingInput{});
        QTest::mouseClick(list->MaximizeButton, Qt::LeftButton);
        ASSERT_TRUE(list->Widened);
        EXPECT_EQ(list->Rows->NumberOfColumns, c.columns);
        QTest::mouseClick(list->MinimizeButton, Qt::LeftButton);
    }
    MaxBitmapWidth = saved;
}

TEST_F(UnfoldedFrame, AddAllOffersTheRowsShownToTheGroupEditor) {
    showThree();
    EXPECT_FALSE(list->GButton->isEnabled());  // nobody to offer them to
    std::vector<std::vector<int>> offered;
    list->AddToFlashcardGroup = [&offered](const std::vector<int>& k) { offered.push_back(k); };
    showThree();
    ASSERT_TRUE(list->GButton->isEnabled());
    QTest::mouseClick(list->GButton, Qt::LeftButton);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], (std::vector<int>{1, 2, 3}));  // in the order shown
    // A long list offers the page it shows.
    std::vector<int> many;
    for (int k = 1; k <= 220; ++k) many.push_back(k);
    list->ShowList(many, search::UnfoldedHeadingInput{});
    QTest::mouseClick(list->GButton, Qt::LeftButton);
    QTest::mouseClick(list->ShowMoreButton, Qt::LeftButton);
    QTest::mouseClick(list->GButton, Qt::LeftButton);
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[1].size(), 200u);
    EXPECT_EQ(offered[2].size(), 20u);
    // An empty list has nothing to offer.
    list->ShowList({}, search::UnfoldedHeadingInput{});
    EXPECT_FALSE(list->GButton->isEnabled());
}

}  // namespace
