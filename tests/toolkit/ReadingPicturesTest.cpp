// Readings drawn as kana pictures: the parse into kana codes, the sheets and
// the font outlines, every syllable of the notation, lists of readings with
// their plain-text copy, and the kun width count.
#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"
#include "settings/DisplayEnvironment.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/ReadingBrackets.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/Syllables.h"

#include "GlyphTestSupport.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::string show(const QString& s) { return s.toStdString(); }

class ReadingPicturesTest : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    void SetUp() override {
        ResetProgramState();
        ResetReadingFlags();
        KatakanaCompound = false;
        DrawnKanaText.clear();
        CurrentTranscriptionSettings = TranscriptionSettings{};
        CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
        CurrentTextSize = 16;
        CurrentFontAndColor.Font.Family = GlyphSheetFamily();
        CurrentFontAndColor.Font.Size = 16;
        SetReadingMessageSink([this](const QString& m) { messages << m; });
    }
    void TearDown() override {
        SetReadingMessageSink(nullptr);
        ReadingCopy = nullptr;
        ResetReadingFlags();
        KatakanaCompound = false;
        CurrentTranscriptionSettings = TranscriptionSettings{};
        DrawThisAsBitmap = false;
        BoF.fill(GlyphSourceFont);
        ResetProgramState();
    }

    // A transparent image of w x h with an open scene.
    static void prepare(ImageSurface& s) { PrepareImageBitmap(s, 0x00000000, 0); }
    static int inkPixels(const QImage& img) {
        int n = 0;
        const QImage a = img.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (qAlpha(a.pixel(x, y)) > 64) ++n;
        return n;
    }

    QStringList messages;
};

// Kana written as the notation (through the program's own kana reader), then
// drawn back: the kana drawn must be the kana we started from.
TEST_F(ReadingPicturesTest, EverySyllableOfTheNotationDrawsItsKana) {
    QStringList kana;
    // Every full-size hiragana with a code, alone.
    for (char16_t c = u'あ'; c <= u'ゔ'; ++c) {
        const QString k(c);
        if (QStringLiteral("ぁぃぅぇぉっゃゅょゎゐゑ").contains(k)) continue;
        kana << k;
    }
    // Contracted syllables, the doubled consonant, n before vowels and labials.
    for (const char* head : {"き", "ぎ", "し", "じ", "ち", "に", "ひ", "び", "ぴ", "み", "り"})
        for (const char* small : {"ゃ", "ゅ", "ょ"}) kana << QString::fromUtf8(head) + QString::fromUtf8(small);
    kana << QStringLiteral("がっこう") << QStringLiteral("きって") << QStringLiteral("ざっし") << QStringLiteral("しんぶん")
         << QStringLiteral("けんい") << QStringLiteral("せんぱい") << QStringLiteral("さんま") << QStringLiteral("まっちゃ");
    int checked = 0;
    for (const QString& k : std::as_const(kana)) {
        const QString notation = KanaTextToNotation(k);
        ASSERT_FALSE(notation.isEmpty()) << show(k);
        for (const int source : {GlyphSourceSheets, GlyphSourceFont}) {
            messages.clear();
            DrawnKanaText.clear();
            KatakanaSection = false;
            ImageSurface surface(200, 24);
            prepare(surface);
            int x = 0;
            DrawKanaReading(source, surface, x, 0, notation, 0xFF000000);
            surface.endScene();
            EXPECT_TRUE(messages.isEmpty()) << show(k) << " " << show(notation) << ": " << show(messages.join("; "));
            EXPECT_EQ(show(DrawnKanaText), show(k)) << show(notation) << " source " << source;
            EXPECT_GT(inkPixels(surface.Bitmap), 5) << show(k) << " source " << source;
            EXPECT_GT(x, 0);
            ++checked;
        }
    }
    EXPECT_GT(checked, 2 * 90);
}

TEST_F(ReadingPicturesTest, KatakanaWordsWithLongVowelsAndLoanSyllables) {
    struct Case {
        const char* reading;
        const char* kana;
    };
    const Case cases[] = {
        {"^ko:hi:@", "コーヒー"},
        {"^fairu@", "ファイル"},
        {"^ra:men@", "ラーメン"},
        {"^te:buru@", "テーブル"},
    };
    for (const Case& c : cases) {
        messages.clear();
        DrawnKanaText.clear();
        ImageSurface surface(300, 24);
        prepare(surface);
        int x = 0;
        DrawKanaReading(GlyphSourceSheets, surface, x, 0, QString::fromUtf8(c.reading), 0xFF000000);
        surface.endScene();
        EXPECT_EQ(show(DrawnKanaText), c.kana) << c.reading;
        EXPECT_TRUE(messages.isEmpty()) << c.reading << ": " << show(messages.join("; "));
        EXPECT_FALSE(KatakanaSection) << c.reading;  // "@" switched back
    }
}

TEST_F(ReadingPicturesTest, GakkoFromTheSixteenPixelSheet) {
    EXPECT_EQ(show(ParseKanaReading(u"gakko:")), "gayekoqu");
    EXPECT_EQ(show(SyllableBuffer), "gayekoqu");
    EXPECT_EQ(KanaSheetCell(u"ga"), 11);
    EXPECT_EQ(KanaSheetCell(u"ye"), 7 + 3 * 17);
    EXPECT_EQ(KanaSheetCell(u"ko"), 1 + 4 * 17);
    EXPECT_EQ(KanaSheetCell(u"qu"), 9 + 2 * 17);
    for (const bool katakana : {false, true}) {
        ImageSurface drawn(80, 16), expected(80, 16);
        prepare(drawn);
        prepare(expected);
        KatakanaSection = katakana;
        int x = 0;
        DrawKanaReading(GlyphSourceSheets, drawn, x, 0, u"gakko:", 0xFF000000);
        EXPECT_EQ(x, 4 * 17);
        const char* codes[] = {"ga", "ye", "ko", "qu"};
        for (int i = 0; i < 4; ++i)
            DrawKanaFromSheet(expected, QString::fromLatin1(codes[i]), i * 17, 0, 16, katakana, 0xFF000000);
        drawn.endScene();
        expected.endScene();
        EXPECT_EQ(drawn.Bitmap, expected.Bitmap) << "katakana " << katakana;
        EXPECT_GT(inkPixels(drawn.Bitmap), 20);
    }
}

TEST_F(ReadingPicturesTest, SheetSizeFollowsTheTextSize) {
    struct Case {
        double textSize;
        int cell;
    };
    for (const Case c : {Case{12, 12}, Case{20, 16}, Case{21, 24}, Case{48, 48}, Case{50, 24}}) {
        CurrentTextSize = c.textSize;
        ImageSurface drawn(120, 60), expected(120, 60);
        prepare(drawn);
        prepare(expected);
        int x = 0;
        DrawKanaReading(GlyphSourceSheets, drawn, x, 0, u"ka", 0xFF000000);
        DrawKanaFromSheet(expected, u"ka", 0, 0, c.cell, false, 0xFF000000);
        drawn.endScene();
        expected.endScene();
        EXPECT_EQ(drawn.Bitmap, expected.Bitmap) << c.textSize;
        EXPECT_EQ(x, int(std::lround(c.textSize)) + 1) << c.textSize;
    }
}

TEST_F(ReadingPicturesTest, FontOutlinesAdvanceByTheSizeAndTuckHiragana) {
    CurrentTextSize = 20;
    struct Case {
        const char* reading;
        int advance;
    };
    // ku goes back a fifth of the size, si a tenth, a plain kana not at all.
    for (const Case c : {Case{"ka", 20}, Case{"ku", 16}, Case{"shi", 18}, Case{"to", 18}}) {
        ImageSurface s(60, 30);
        prepare(s);
        int x = 0;
        DrawKanaReading(GlyphSourceFont, s, x, 0, QString::fromLatin1(c.reading), 0xFF204080);
        s.endScene();
        EXPECT_EQ(x, c.advance) << c.reading;
        const QRect ink = glyphtest::inkBounds(s.Bitmap);
        ASSERT_FALSE(ink.isEmpty()) << c.reading;
        EXPECT_GE(ink.left(), 0);
        EXPECT_LE(ink.right(), 20) << c.reading;  // centred in its square
        EXPECT_LE(ink.bottom(), 20) << c.reading;
    }
    // The tuck follows the chosen script, not the section: a katakana part
    // of a reading is tucked too while hiragana is chosen, and nothing is
    // tucked while katakana is chosen.
    struct ScriptCase {
        TranscriptionScript script;
        const char* reading;
        int advance;
    };
    for (const ScriptCase c : {ScriptCase{TranscriptionScript::Hiragana, "^ku", 16},
                               ScriptCase{TranscriptionScript::Hiragana, "^to", 18},
                               ScriptCase{TranscriptionScript::Katakana, "^ku", 20},
                               ScriptCase{TranscriptionScript::Katakana, "ku", 20}}) {
        CurrentTranscriptionSettings.Script = c.script;
        KatakanaSection = false;
        ImageSurface s(60, 30);
        prepare(s);
        int x = 0;
        DrawKanaReading(GlyphSourceFont, s, x, 0, QString::fromLatin1(c.reading), 0xFF000000);
        EXPECT_EQ(x, c.advance) << c.reading << " script " << int(c.script);
    }
}

// A kana the sheets have no cell for (※ is "xx") is reported with its code
// and drawn from the sheet's square at (12, 12); the syllable keeps its place.
TEST_F(ReadingPicturesTest, CodesOutsideTheSheetsDrawTheStandIn) {
    for (const int size : {12, 16, 48}) {
        SCOPED_TRACE(size);
        CurrentTextSize = size;
        messages.clear();
        DrawnKanaText.clear();
        ImageSurface drawn(120, 60), expected(120, 60);
        prepare(drawn);
        prepare(expected);
        int x = 0;
        DrawKanaReading(GlyphSourceSheets, drawn, x, 0, u"xx", 0xFF000000);
        drawn.endScene();
        EXPECT_EQ(messages, QStringList{QStringLiteral("Wrong syllable: xx")});
        EXPECT_EQ(show(DrawnKanaText), "※");
        EXPECT_EQ(x, size + 1);
        const QImage sheet = PickKanaSheet(size, false, 0xFF000000)->toImage();
        expected.endScene();
        {
            QPainter p(&expected.Bitmap);
            p.drawImage(QRectF(0, 0, size, size), sheet, QRectF(12, 12, size, size));
        }
        EXPECT_EQ(drawn.Bitmap, expected.Bitmap);
        EXPECT_GT(inkPixels(drawn.Bitmap), 5);
    }
    // On the 12-pixel sheet that square is the cell of ki.
    CurrentTextSize = 12;
    ImageSurface drawn(40, 20), ki(40, 20);
    prepare(drawn);
    prepare(ki);
    int x = 0;
    DrawKanaReading(GlyphSourceSheets, drawn, x, 0, u"xx", 0xFF000000);
    DrawKanaFromSheet(ki, u"ki", 0, 0, 12, false, 0xFF000000);
    drawn.endScene();
    ki.endScene();
    EXPECT_EQ(drawn.Bitmap, ki.Bitmap);
    // From the font the same kana is drawn as a glyph, without a report.
    messages.clear();
    ImageSurface font(40, 20);
    prepare(font);
    x = 0;
    DrawKanaReading(GlyphSourceFont, font, x, 0, u"xx", 0xFF000000);
    EXPECT_TRUE(messages.isEmpty()) << show(messages.join("; "));
}

// In kana lists a closing bracket is followed by a gap of ScaleInt(2) when
// the kana come from the sheets, whose cells reach their edges; from the
// font there is none, and a comma never has one.
TEST_F(ReadingPicturesTest, ClosingBracketsLeaveAGapAfterSheetKana) {
    const QFont font(GlyphSheetFamily());
    QFont larger = font;
    if (larger.pointSizeF() > 0) larger.setPointSizeF(larger.pointSizeF() + 1);
    else larger.setPixelSize(larger.pixelSize() + 1);
    const auto advanceOf = [&](const QString& readings) {
        ImageSurface s(300, 40);
        prepare(s);
        int x = 0;
        DrawReadingsText(s, x, 0, readings, 0xFF000000, font, 16);
        return x;
    };
    struct Case {
        int source;
        const char* mark;
        int gap;
    };
    for (const Case c : {Case{GlyphSourceSheets, ")", 2}, Case{GlyphSourceSheets, "]", 2},
                         Case{GlyphSourceFont, ")", 0}, Case{GlyphSourceFont, "]", 0}}) {
        BoF[BoFCount - 1] = c.source;
        const int plain = advanceOf(QStringLiteral("ka"));
        const int mark = int(std::ceil(QFontMetricsF(larger).horizontalAdvance(QString::fromLatin1(c.mark))));
        EXPECT_EQ(advanceOf(QStringLiteral("ka") + QString::fromLatin1(c.mark)), plain + mark + c.gap)
            << c.mark << " source " << c.source;
    }
    BoF[BoFCount - 1] = GlyphSourceSheets;
    const int plain = advanceOf(QStringLiteral("ka"));
    const QFont text = font;
    EXPECT_EQ(advanceOf(QStringLiteral("ka,")),
              plain + int(std::ceil(QFontMetricsF(text).horizontalAdvance(QStringLiteral(",")))));
}

TEST_F(ReadingPicturesTest, StrangeSymbolsAreReportedAndDrawingGoesOn) {
    ImageSurface s(100, 20);
    prepare(s);
    int x = 0;
    DrawKanaReading(GlyphSourceSheets, s, x, 0, u"ka1", 0xFF000000);
    s.endScene();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(show(messages[0]), "Strange symbol: 1 in ka1");
    EXPECT_EQ(show(DrawnKanaText), "か");
    EXPECT_EQ(x, 17);
    // Cut-off syllables and foreign letters: reported, never half a code.
    for (const char* r : {"k", "kyx", "chq", "lo", "ka%", "ka-"}) {
        messages.clear();
        const QString codes = ParseKanaReading(QString::fromLatin1(r));
        EXPECT_EQ(codes.size() % 2, 0) << r;
        EXPECT_FALSE(messages.isEmpty()) << r;
    }
    messages.clear();
    x = 0;
    DrawKanaReading(GlyphSourceSheets, s, x, 0, u"", 0xFF000000);
    EXPECT_EQ(x, 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ReadingPicturesTest, ParseTable) {
    struct Case {
        const char* reading;
        const char* codes;
    };
    const Case cases[] = {
        {"kan'i", "kayi i"},       {"shinbun", "siyibuyi"}, {"sanma", "sayima"},      {"kyo:", "kixoqu"},
        {"chotto", "tixoyeto"},    {"tsuki", "tuki"},       {"fairu", "huXa iru"},    {"jama", "zixama"},
        {"ja", "zixa"},            {"ji", "zi"},            {"matcha", "mayetixa"},   {"(ka)", "((ka))"},
        {"((ka", "((ka"},          {"^ka@", "^^ka@@"},      {"tUru", "turu"},        {"&", "wi"},
        {"и", " i"},               {"n", "yi"},             {"nya", "nixa"},          {"sha", "sixa"},
    };
    for (const Case& c : cases) {
        messages.clear();
        const QString got = ParseKanaReading(QString::fromUtf8(c.reading));
        EXPECT_EQ(show(got), c.codes) << c.reading;
        EXPECT_TRUE(messages.isEmpty()) << c.reading;
    }
    KatakanaWord = true;
    EXPECT_EQ(show(ParseKanaReading(u"tUru")), "toXuru");
}

TEST_F(ReadingPicturesTest, ReadingListsInKanaKeepTheirPlainTextCopy) {
    ReadingPlainCopy copy;
    ReadingCopy = &copy;
    const QFont font(GlyphSheetFamily());
    ImageSurface s(600, 40);
    prepare(s);
    int x = 0;
    DrawReadingsText(s, x, 0, QStringLiteral("kami, shin_jin"), 0xFF000000, font, 16);
    s.endScene();
    EXPECT_EQ(show(copy.Text), "かみ, しん, seldom じん");
    EXPECT_EQ(show(DrawnKanaText), "かみしんじん");
    ASSERT_GE(copy.Italic.size(), 2);
    EXPECT_EQ(show(copy.Text.mid(copy.Italic[0].F, copy.Italic[0].L - copy.Italic[0].F)), "seldom ");
    EXPECT_EQ(copy.ItalicIndex, 1);
    EXPECT_GT(x, 0);
    EXPECT_GT(inkPixels(s.Bitmap), 50);
    EXPECT_FALSE(KatakanaSection);
    EXPECT_TRUE(messages.isEmpty()) << show(messages.join("; "));

    // Blanks and hyphens do not end a reading: one script for the whole.
    copy = ReadingPlainCopy{};
    DrawnKanaText.clear();
    CurrentTranscriptionSettings.Script = TranscriptionScript::Katakana;
    x = 0;
    DrawReadingsText(s, x, 0, QStringLiteral("kami-no"), 0xFF000000, font, 16);
    EXPECT_EQ(show(DrawnKanaText), "カミノ");

    // A small letter in brackets is a small tsu between the brackets.
    copy = ReadingPlainCopy{};
    DrawnKanaText.clear();
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    x = 0;
    DrawReadingsText(s, x, 0, QStringLiteral("(t)"), 0xFF000000, font, 16);
    EXPECT_EQ(show(DrawnKanaText), "っ");
    EXPECT_EQ(show(copy.Text), "（っ）");

    // Russian data: the word is "реже", its run starts five back.
    copy = ReadingPlainCopy{};
    RussianData = true;
    x = 0;
    DrawReadingsText(s, x, 0, QStringLiteral("kami_jin"), 0xFF000000, font, 16);
    EXPECT_EQ(show(copy.Text), "かみ, реже じん");
    EXPECT_EQ(show(copy.Text.mid(copy.Italic[0].F, copy.Italic[0].L - copy.Italic[0].F)), "реже ");
}

// Brackets between kana: square ones as lines with serifs, round ones as
// arcs bulging away from the text they enclose; each moves the place on by
// its own width (a wide round bracket comes back a little) and gives its
// full-width form to the plain-text copy.
TEST_F(ReadingPicturesTest, BracketsAreDrawnAsLinesAndArcs) {
    struct Case {
        QChar bracket;
        double h;
        int advance;
        const char* plain;
        bool inkLeftOfStart;  // part of the mark lies before the place it starts from
    } cases[] = {
        {u'[', 16, 5, "【", false}, {u']', 16, 7, "】", true},  {u'(', 16, 6, "（", false},
        {u'(', 32, 3, "（", true}, {u')', 16, 4, "）", true},  {QChar(0x3010), 16, 5, "【", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(QString(c.bracket)) + " " + std::to_string(c.h));
        QImage img(80, 60, QImage::Format_ARGB32_Premultiplied);
        img.fill(0);
        QPainter painter(&img);
        int x = 40;
        const QString plain = PaintReadingBracket(&painter, c.bracket, x, 10, c.h, 0xFF000000, 1);
        painter.end();
        EXPECT_EQ(show(plain), c.plain);
        EXPECT_EQ(x, 40 + c.advance);
        // Ink from 1 above the glyphs' square to 1 below it.
        int top = 60, bottom = -1, left = 80, right = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int px = 0; px < img.width(); ++px)
                if (qAlpha(img.pixel(px, y)) > 64) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, px);
                    right = std::max(right, px);
                }
        ASSERT_GE(bottom, 0);
        EXPECT_NEAR(top, 9, 3);
        EXPECT_NEAR(bottom, 10 + c.h + 1, 3);
        EXPECT_EQ(left < 40, c.inkLeftOfStart) << left;
        EXPECT_LT(right - left, c.h / 2 + 3);  // a narrow mark, not a glyph
    }
    // Anything else is no bracket: nothing drawn, the place stays.
    int x = 5;
    EXPECT_TRUE(PaintReadingBracket(nullptr, u'a', x, 0, 16, 0xFF000000, 1).isEmpty());
    EXPECT_EQ(x, 5);
    // Without a painter only the place moves on.
    EXPECT_EQ(show(PaintReadingBracket(nullptr, u'(', x, 0, 16, 0xFF000000, 1)), "（");
    EXPECT_EQ(x, 11);
}

TEST_F(ReadingPicturesTest, ReadingListsInTextModeDrawText) {
    CurrentTranscriptionSettings.Script = TranscriptionScript::Romaji;
    ReadingPlainCopy copy;
    ReadingCopy = &copy;
    const QFont font(QStringLiteral("DejaVu Sans"));
    ImageSurface a(600, 40), b(600, 40);
    prepare(a);
    prepare(b);
    int xa = 0, xb = 0;
    DrawReadingsText(a, xa, 0, QStringLiteral("kami, shin_jin"), 0xFF000000, font, 16);
    DrawReadingsText(b, xb, 0, QStringLiteral("kami, shin"), 0xFF000000, font, 16);
    a.endScene();
    b.endScene();
    // No kana drawn, nothing copied: text mode writes the text itself.
    EXPECT_TRUE(DrawnKanaText.isEmpty());
    EXPECT_TRUE(copy.Text.isEmpty());
    EXPECT_GT(xa, xb);
    EXPECT_GT(inkPixels(b.Bitmap), 30);
    // A malformed list ends: characters that make no reading are passed over.
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    int x = 0;
    DrawReadingsText(a, x, 0, QStringLiteral("1$%,\x01 ka"), 0xFF000000, font, 16);
    EXPECT_EQ(show(DrawnKanaText), "か");
}

TEST_F(ReadingPicturesTest, ItalicRunMarks) {
    QList<TItalicEtc> runs{TItalicEtc{}};
    int index = 0;
    EndItalicEtc(runs, index, 0, 10);  // nothing open: nothing happens
    EXPECT_EQ(index, 0);
    BeginItalicEtc(runs, index, -3, 10);
    BeginItalicEtc(runs, index, 0, 12);  // already open: kept
    EXPECT_EQ(runs[0].F, 7);
    EndItalicEtc(runs, index, 1, 12);
    EXPECT_EQ(runs[0].L, 13);
    EXPECT_EQ(index, 1);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[1], TItalicEtc{});
}

TEST_F(ReadingPicturesTest, KunExtraWidth) {
    struct Case {
        const char* reading;
        int position;
        int column;
        int added;
    };
    const Case cases[] = {
        {"ika", 0, 1, 1},  // i not before ":" or "j"
        {"i:", 0, 1, 0},   {"iji", 0, 1, 0},  {"o:)", 1, 1, 2},  // ":" before ")" then ")": no 1; the ")" is 2 for its own position only
        {"o:x", 1, 1, 1},  {"ki", 0, 1, 1},   // next is i
        {"kuk", 0, 1, 1},  {"ku", 0, 1, 0},   // u is the last character
        {"(ka", 0, 1, 1},  {"(a", 0, 1, 0},   {"o-", 0, 1, 1},  {"a)", 1, 1, 2},
        {"a(", 0, 1, 3},   {"ika", 0, 13, 0},  // column 13 and past: nothing
    };
    for (const Case& c : cases) {
        int count = 0;
        CountKunExtraWidth(QString::fromLatin1(c.reading), c.position, c.column, count);
        if (std::string(c.reading) == "o:)") {
            EXPECT_EQ(count, 0) << "\":\" before \")\"";
            count = 0;
            CountKunExtraWidth(QString::fromLatin1(c.reading), 2, c.column, count);
            EXPECT_EQ(count, 2);
            continue;
        }
        EXPECT_EQ(count, c.added) << c.reading << " at " << c.position;
    }
}

}  // namespace
