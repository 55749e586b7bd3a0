// Brackets in a kun's written form: drawn as thin grey lines spanning the
// kanji's square, copied as 【】, and the room they take between kuns.

#include "common/TestSupport.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryComposer.h"
#include "entry/EntryCompounds.h"
#include "entry/EntryPainter.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/Syllables.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kKanji = 7;   // 日, the entry's kanji
constexpr int kOther = 12;  // 本
constexpr QRgb kWhite = 0xFFFFFFFF;

QString u(const char* s) { return QString::fromUtf8(s); }

class KunBrackets : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ClearKanjiArrays();
        CurrentTranscriptionSettings = TranscriptionSettings{};
        KanjiCodePoints[kKanji] = 0x65E5;
        KanjiCodePoints[kOther] = 0x672C;
        savedSource = BoF[1];
    }
    void TearDown() override {
        BoF[1] = savedSource;
        CurrentTranscriptionSettings = TranscriptionSettings{};
        ClearKanjiArrays();
        ResetProgramState();
    }

    struct Laid {
        QList<EntryLine> lines;
        QStringList plain;
        std::shared_ptr<EntryPicture> picture;
        // The tops of the kun headers' written forms, kun by kun.
        QList<int> kanjiTops;
    };
    // drawn: the kuns the options show (minor kuns, "*", are hidden).
    Laid layOut(const QStringList& kuns, qsizetype drawn = -1) {
        DecodedKanji d;
        for (int i = 0; i < kuns.size(); ++i) {
            d.KunArray[i + 1] = kuns[i];
            d.KunTranslationArray[i + 1] = QStringLiteral("meaning %1").arg(i + 1);
        }
        ComposeContext ctx;
        ctx.KanjiCode = kKanji;
        ctx.Options.RefBox = true;
        ComposeServices services;
        services.ShowKunReferences = [&](const QString& t, QList<EntryLine>& lines, qsizetype first, QString& plain) {
            ComposeKunReferences(t, ctx, TangoLookup(), lines, first, plain);
        };
        Laid out;
        const QString fault = ComposeKuns(d, ctx, services, out.lines, out.plain);
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        out.picture = LayoutEntryLines(out.lines, 500, kWhite);
        const QFont kanjiFont = EntryStyleFont(RunStyle::Kanji).Font;
        for (const EntryPicture::PlacedText& t : out.picture->placedTexts())
            if (t.font == kanjiFont && t.text.startsWith(CodeToText(kKanji))) out.kanjiTops << t.top;
        EXPECT_EQ(out.kanjiTops.size(), drawn >= 0 ? drawn : kuns.size());
        return out;
    }
    // The side of a kun's glyph square: 16 from the sheets, else the line
    // its font's size gives.
    static int glyphSize() {
        if (!GlyphComesFromFont(1, BoF[1])) return 16;
        const QFont f = EntryStyleFont(RunStyle::Kanji).Font;
        const int size = f.pixelSize() > 0 ? f.pixelSize() : int(std::lround(f.pointSizeF()));
        return size < 16 ? size + 2 : size < 22 ? size + 1 : size;
    }
    // The least distance from a kun's top to the next kun's: a glyph and a
    // quarter, 6 more after brackets.
    static int leastStep(bool brackets) { return int(std::lround(1.25 * glyphSize())) + (brackets ? 6 : 0); }

    int savedSource = 0;
};

// A bracketed kun first in the column stands a pixel higher; the kun after
// a kun with brackets starts at least a glyph and a quarter and 6 pixels
// below it (below 0 for the column's first kun); elsewhere the spacing is
// the spacing of kuns without brackets.
TEST_F(KunBrackets, RoomAroundKunsWithBrackets) {
    const QString bracketed = u("ta.[be]ru");
    const QString plainKun = u("ta.beru");
    {
        SCOPED_TRACE("first");
        const Laid with = layOut({bracketed, u("to:ge"), u("yama")});
        const Laid without = layOut({plainKun, u("to:ge"), u("yama")});
        ASSERT_EQ(with.kanjiTops.size(), 3);
        ASSERT_EQ(without.kanjiTops.size(), 3);
        EXPECT_EQ(with.kanjiTops[0], without.kanjiTops[0] - 1);
        EXPECT_GE(with.kanjiTops[1], leastStep(true));
        EXPECT_GE(with.kanjiTops[1], without.kanjiTops[1]);
        EXPECT_EQ(with.kanjiTops[2] - with.kanjiTops[1], without.kanjiTops[2] - without.kanjiTops[1]);
    }
    {
        SCOPED_TRACE("second");
        const Laid with = layOut({u("to:ge"), bracketed, u("yama")});
        const Laid without = layOut({u("to:ge"), plainKun, u("yama")});
        ASSERT_EQ(with.kanjiTops.size(), 3);
        ASSERT_EQ(without.kanjiTops.size(), 3);
        // Not first: no pixel higher.
        EXPECT_EQ(with.kanjiTops[0], without.kanjiTops[0]);
        EXPECT_EQ(with.kanjiTops[1], without.kanjiTops[1]);
        EXPECT_GE(with.kanjiTops[2] - with.kanjiTops[1], leastStep(true));
        EXPECT_GE(with.kanjiTops[2], without.kanjiTops[2]);
    }
    {
        // Under a transcription below the header ("!!"), the next kun also
        // leaves that transcription's line and 6 more.
        SCOPED_TRACE("transcription below");
        const Laid with = layOut({u("to:ge"), u("!!") + bracketed, u("yama")});
        ASSERT_EQ(with.kanjiTops.size(), 3);
        const int line = QFontMetrics(EntryStyleFont(RunStyle::Transcription).Font).height();
        EXPECT_GE(with.kanjiTops[2] - with.kanjiTops[1], 6 + 6 + glyphSize() + line);
    }
}

// The pixel is the column's first slot's: a hidden first kun with brackets
// raises the kun shown first, and a shown first kun after a hidden one
// without brackets stays where it is.
TEST_F(KunBrackets, TheColumnsFirstSlotDecidesThePixel) {
    const struct {
        const char* name;
        QStringList with, without;
        int raised;
    } cases[] = {
        {"hidden first slot with brackets", {u("*ta.[be]ru"), u("to:ge"), u("yama")},
         {u("*ta.beru"), u("to:ge"), u("yama")}, 1},
        {"brackets in the first kun shown", {u("*ta.beru"), u("ta.[be]ru"), u("yama")},
         {u("*ta.beru"), u("ta.beru"), u("yama")}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Laid with = layOut(c.with, 2);
        const Laid without = layOut(c.without, 2);
        ASSERT_EQ(with.kanjiTops.size(), 2);
        ASSERT_EQ(without.kanjiTops.size(), 2);
        EXPECT_EQ(with.kanjiTops[0], without.kanjiTops[0] - c.raised);
    }
}

// Kana written before the kanji ("~") are drawn before a word group opens
// its bracket: they keep their place, 2 above the lowered kanji.
TEST_F(KunBrackets, KanaBeforeTheKanjiStayWhenTheWordOpensABracket) {
    const Laid with = layOut({u("to:ge"), u("o~yama$1[0012]"), u("kawa")});
    const Laid without = layOut({u("to:ge"), u("o~yama$10012"), u("kawa")});
    ASSERT_EQ(with.kanjiTops.size(), 3);
    ASSERT_EQ(without.kanjiTops.size(), 3);
    const QFont kanaFont = EntryStyleFont(RunStyle::Kana).Font;
    const auto kanaTop = [&](const Laid& l) {
        for (const EntryPicture::PlacedText& t : l.picture->placedTexts())
            if (t.font == kanaFont && t.text == u("お")) return t.top;
        return -1;
    };
    ASSERT_GE(kanaTop(without), 0);
    EXPECT_EQ(with.kanjiTops[1], without.kanjiTops[1] + 2);
    EXPECT_EQ(kanaTop(with), kanaTop(without));
    EXPECT_EQ(kanaTop(with) - with.kanjiTops[1], kanaTop(without) - without.kanjiTops[1] - 2);
}

// A word of several kanji whose other kanji stands in brackets: its header
// row stands 2 lower, the next kun at least a glyph and a quarter and 6
// below where it would have started; the copy writes 【】.
TEST_F(KunBrackets, BracketedWordLowersItsHeader) {
    const Laid with = layOut({u("to:ge"), u("yama$1[0012]"), u("kawa")});
    const Laid without = layOut({u("to:ge"), u("yama$10012"), u("kawa")});
    ASSERT_EQ(with.kanjiTops.size(), 3);
    ASSERT_EQ(without.kanjiTops.size(), 3);
    EXPECT_TRUE(with.plain.value(2).startsWith(u("日【本】 "))) << with.plain.value(2).toStdString();
    EXPECT_EQ(with.kanjiTops[1], without.kanjiTops[1] + 2);
    // Its translation moves with it.
    const auto top = [](const Laid& l, const QString& text) {
        for (const EntryPicture::PlacedText& t : l.picture->placedTexts())
            if (t.text.contains(text)) return t.top;
        return -1;
    };
    EXPECT_EQ(top(with, u("meaning 2")), top(without, u("meaning 2")) + 2);
    EXPECT_GE(with.kanjiTops[2] - (with.kanjiTops[1] - 2), leastStep(true));
}

// Every bracket of a kun's header, around its okurigana or around an other
// kanji of its word, is a grey vertical from 1 above the kanji's square to
// 1 below it, serifs 3 long pointing inwards; the kanji's ink lies between
// their ends. With the kanji from the font and from the 16-pixel sheet.
TEST_F(KunBrackets, BracketsSpanTheKanjiSquare) {
    for (const int source : {GlyphSourceFont, GlyphSourceSheets}) {
        SCOPED_TRACE(source);
        BoF[1] = source;
        const Laid k = layOut({u("ta.[be]ru$1[0012]")});
        ASSERT_EQ(k.kanjiTops.size(), 1);
        EXPECT_TRUE(k.plain.value(1).startsWith(u("日【本】【べ】る "))) << k.plain.value(1).toStdString();
        const QImage image = k.picture->image().convertToFormat(QImage::Format_ARGB32);
        const QRgb grey = EntryStyleFont(RunStyle::LessImportant).Color;
        const QRgb ink = EntryStyleFont(RunStyle::Kanji).Color;
        ASSERT_NE(grey, ink);
        // The header's band: down to the first translation's bottom.
        const int bandBottom = std::min(image.height(), k.kanjiTops[0] + 2 * glyphSize());
        struct Line {
            int x, top, bottom;
        };
        QList<Line> verticals;
        for (int x = 0; x < image.width(); ++x) {
            int run = 0;
            for (int y = 0; y <= bandBottom; ++y) {
                const bool g = y < bandBottom && image.pixel(x, y) == grey;
                if (g) {
                    ++run;
                } else {
                    if (run >= glyphSize()) verticals << Line{x, y - run, y - 1};
                    run = 0;
                }
            }
        }
        ASSERT_EQ(verticals.size(), 4) << "two pairs of brackets";
        // The entry's kanji: its ink, left of the first bracket.
        int inkTop = image.height(), inkBottom = -1;
        for (int x = 0; x < verticals[0].x; ++x)
            for (int y = 0; y < bandBottom; ++y)
                if (image.pixel(x, y) == ink || (qGray(image.pixel(x, y)) < 128 && image.pixel(x, y) != grey)) {
                    inkTop = std::min(inkTop, y);
                    inkBottom = std::max(inkBottom, y);
                }
        ASSERT_GE(inkBottom, 0);
        for (int i = 0; i < verticals.size(); ++i) {
            const Line& v = verticals[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(v.top, verticals[0].top);
            EXPECT_EQ(v.bottom - v.top, glyphSize() + 2);
            EXPECT_LT(v.top, inkTop);
            EXPECT_GT(v.bottom, inkBottom);
            // Opening brackets (the first of each pair) have serifs to the right.
            const int dir = i % 2 == 0 ? 1 : -1;
            for (const int y : {v.top, v.bottom}) {
                EXPECT_EQ(image.pixel(v.x + 3 * dir, y), grey);
                EXPECT_NE(image.pixel(v.x - dir, y), grey);
            }
        }
    }
}

// A reference written without "-" takes the kun's okurigana after its
// kanji, brackets and all: drawn as lines, copied as 【】, and the kun
// leaves the room of a kun with brackets before the next.
TEST_F(KunBrackets, ReferencesTakeTheBracketedOkurigana) {
    const Laid k = layOut({u("ta.[be]ru^00012"), u("to:ge")});
    ASSERT_EQ(k.kanjiTops.size(), 2);
    const QString copy = k.plain.value(1);
    EXPECT_TRUE(copy.contains(u("本【べ】る"))) << copy.toStdString();
    EXPECT_FALSE(copy.mid(copy.indexOf(u("See"))).contains(QLatin1Char('['))) << copy.toStdString();
    // placedTexts() gives a new list: it is kept while a pointer into it is read.
    const QList<EntryPicture::PlacedText> placed = k.picture->placedTexts();
    const EntryPicture::PlacedText* ref = nullptr;
    for (const EntryPicture::PlacedText& t : placed)
        if (t.text.contains(u("本"))) ref = &t;
    ASSERT_NE(ref, nullptr);
    // Two grey verticals after the reference's kanji, the kana between them.
    const QImage image = k.picture->image().convertToFormat(QImage::Format_ARGB32);
    const QRgb grey = EntryStyleFont(RunStyle::LessImportant).Color;
    QList<int> columns;
    for (int x = ref->x; x < image.width(); ++x) {
        int run = 0, longest = 0;
        for (int y = ref->top; y < std::min(image.height(), ref->top + 3 * glyphSize()); ++y) {
            run = image.pixel(x, y) == grey ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= 12) columns << x;
    }
    ASSERT_EQ(columns.size(), 2);
    EXPECT_GT(columns[1] - columns[0], QFontMetrics(ref->font).horizontalAdvance(u("べ")) / 2);
    EXPECT_GE(k.kanjiTops[1], leastStep(true));

    // Brackets only in a reference's kana still count for the next kun.
    const Laid quoted = layOut({u("taberu^0\"[ta]\"0012"), u("to:ge")});
    ASSERT_EQ(quoted.kanjiTops.size(), 2);
    EXPECT_TRUE(quoted.plain.value(1).contains(u("【た】本"))) << quoted.plain.value(1).toStdString();
    EXPECT_GE(quoted.kanjiTops[1], leastStep(true));
}

// A kun's transcription takes square brackets in every script unless they
// are switched off for kana: drawn around the kana as around the letters;
// the copy writes the kana between its own marks.
TEST_F(KunBrackets, TranscriptionInSquareBracketsInEveryScript) {
    const struct {
        TranscriptionScript script;
        bool noSquareBrackets;
        const char* drawn;
        const char* copy;
    } cases[] = {
        {TranscriptionScript::Romaji, false, "[ta.beru]", "日べる [ta.beru] "},
        {TranscriptionScript::Cyrillic, false, "[та.бэру]", "日べる [та.бэру] "},
        {TranscriptionScript::Hiragana, false, "[たべる]", "日べる〘たべる〙 "},
        {TranscriptionScript::Katakana, false, "[タベル]", "日べる〘タベル〙 "},
        {TranscriptionScript::Hiragana, true, "たべる", "日べる\u3000たべる\u3000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawn);
        CurrentTranscriptionSettings = TranscriptionSettings{};
        CurrentTranscriptionSettings.Script = c.script;
        ComposeContext ctx;
        ctx.KanjiCode = kKanji;
        ctx.KanaTranscription = c.script == TranscriptionScript::Hiragana || c.script == TranscriptionScript::Katakana;
        ctx.NoSqBr = ctx.KanaTranscription && c.noSquareBrackets;
        if (ctx.KanaTranscription) {
            ctx.KanaBracketOpen = ctx.NoSqBr ? QStringLiteral("\u3000") : QStringLiteral("〘");
            ctx.KanaBracketClose = ctx.NoSqBr ? QStringLiteral("\u3000") : QStringLiteral("〙");
        }
        DecodedKanji d;
        d.KunArray[1] = u("ta.beru");
        d.KunTranslationArray[1] = u("to eat");
        QList<EntryLine> lines;
        QStringList plain;
        ComposeKuns(d, ctx, ComposeServices{}, lines, plain);
        ASSERT_FALSE(lines.isEmpty());
        QString drawn;
        for (const EntryRun& r : lines[0].Runs)
            if (r.Style == RunStyle::Transcription) drawn += r.Text.trimmed();
        EXPECT_EQ(drawn, u(c.drawn));
        EXPECT_TRUE(plain.value(1).startsWith(u(c.copy))) << plain.value(1).toStdString();
    }
}

}  // namespace
