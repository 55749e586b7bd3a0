// The renderer: entries laid out with their plain-text copy, pages of 500
// entries in images and columns, sliced layout that a new page stops, the
// hit-test of a result cell, the written word at a point, the caption, and
// the history of searches.

#include "common/TestSupport.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "settings/DisplayEnvironment.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/HintMarkup.h"
#include "toolkit/Syllables.h"
#include "words/WordCaption.h"
#include "words/WordEntryLayout.h"
#include "words/WordHistory.h"
#include "words/WordPage.h"
#include "words/widgets/WordHints.h"

#include "WordsFixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstring>
#include <map>
#include <tuple>

using namespace words;

namespace {

struct Scope {
    static constexpr int kKanji[][2] = {{1419, 0x98DF}, {2160, 0x65E5}, {2598, 0x672C}, {1479, 0x6C34}};
    int saved[4] = {};
    int lang = InterfaceLanguage;
    bool data = RussianData, edition = RussianEdition;
    TranscriptionSettings tr = CurrentTranscriptionSettings;
    Scope() {
        InterfaceLanguage = LangEnglish;
        RussianData = RussianEdition = false;
        CurrentTranscriptionSettings = TranscriptionSettings();
        for (int i = 0; i < 4; ++i) {
            saved[i] = KanjiCodePoints[size_t(kKanji[i][0])];
            KanjiCodePoints[size_t(kKanji[i][0])] = kKanji[i][1];
        }
    }
    ~Scope() {
        for (int i = 0; i < 4; ++i) KanjiCodePoints[size_t(kKanji[i][0])] = saved[i];
        InterfaceLanguage = lang;
        RussianData = data;
        RussianEdition = edition;
        CurrentTranscriptionSettings = tr;
    }
};

WQType Word(int nomer, std::array<int, 4> k, const char* kana, const char* reading, const char* meaning, int utility = 10) {
    WQType w;
    w.Nomer = nomer;
    w.K = k;
    w.Kana = QString::fromUtf8(kana);
    w.Reading = QString::fromUtf8(reading);
    w.Meaning = QString::fromUtf8(meaning);
    w.Utility = utility;
    return w;
}

// 食べる, 日本 and a word that refers to 日本.
std::map<int, WQType> Table() {
    std::map<int, WQType> t;
    t[150195] = Word(150195, {1419, 0, 0, 0}, "1beru", "taberu", "&(v1, vt) to eat&to live on (e.g. a salary)", 1);
    t[183842] = Word(183842, {2160, 2598, 0, 0}, "", "nihon*nippon", "(n) Japan", 1);
    t[183843] = Word(183843, {2160, 2598, 1419, 0}, "", "nihonshoku", "(n) Japanese food ^^2183842_");
    t[183844] = Word(183844, {1479, 0, 0, 0}, "", "mizu", "water ^012345 and ^0-1479");
    return t;
}

TargetLookup LookupIn(const std::map<int, WQType>& t) {
    return [&t](int n, WQType& w) {
        auto it = t.find(n);
        if (it == t.end()) return false;
        w = it->second;
        return true;
    };
}

const DrawItem* ItemWith(const EntryLayout& e, const QString& text) {
    for (const DrawItem& it : e.items)
        if (it.kind == DrawItem::Text && it.text.contains(text)) return &it;
    return nullptr;
}

// The first text item that is exactly `text`.
const DrawItem* ItemIs(const EntryLayout& e, const QString& text) {
    for (const DrawItem& it : e.items)
        if (it.kind == DrawItem::Text && it.text == text) return &it;
    return nullptr;
}

LayoutOptions Options(double width = 700) {
    LayoutOptions o;
    o.width = width;
    o.speakerIcons = false;
    return o;
}

TEST(WordRender, PlainTextCopyOfAnEntry) {
    Scope s;
    const auto t = Table();
    const WordFonts f = WordFonts::current();
    struct Case {
        int nomer;
        QString plain;
    } cases[] = {
        {150195, CodeToText(1419) + QStringLiteral("べる [taberu] 1) (v1, vt) to eat; 2) to live on (e.g. a salary)")},
        {183842, CodeToText(2160) + CodeToText(2598) + QStringLiteral(" [nihon] [nippon] (n) Japan")},
        // A reference with its transcription; one to a missing word is an "X".
        {183843, CodeToText(2160) + CodeToText(2598) + CodeToText(1419) + QStringLiteral(" [nihonshoku] (n) Japanese food; same as ") +
                     CodeToText(2160) + CodeToText(2598) + QStringLiteral(" [nihon]")},
        // A second reference of the same code shares the label; the plain
        // text parts a reference from the text before it by ";".
        {183844, CodeToText(1479) + QStringLiteral(" [mizu] water; See X and, ") + CodeToText(1479)},
    };
    for (const Case& c : cases) {
        const EntryLayout e = LayoutEntry(t.at(c.nomer), Options(), f, LookupIn(t));
        EXPECT_EQ(e.plain, c.plain) << c.nomer;
        EXPECT_GT(e.height, 0);
    }
    // The transcription after a reference tells itself when pointed at.
    const EntryLayout e = LayoutEntry(t.at(183843), Options(), f, LookupIn(t));
    ASSERT_EQ(e.refs.size(), 1);
    const auto hinted = std::find_if(e.hints.begin(), e.hints.end(), [&](const HintArea& h) {
        return h.tr == QLatin1String("nihon/") && h.x1 == e.refs[0].x1 && h.x2 > e.refs[0].x2;
    });
    EXPECT_NE(hinted, e.hints.end());
}

TEST(WordRender, KanaTranscriptionOfAKanaWordIsNotDrawnButHinted) {
    Scope s;
    const WordFonts f = WordFonts::current();
    LayoutOptions o = Options();
    o.transcription.Script = TranscriptionScript::Hiragana;
    const WQType w = Word(7, {0, 0, 0, 0}, "0kou", "kou", "to ask");
    const EntryLayout e = LayoutEntry(w, o, f, {});
    for (const DrawItem& it : e.items) EXPECT_NE(it.text, QStringLiteral("[こう]"));
    ASSERT_EQ(e.hints.size(), 1);
    EXPECT_EQ(e.hints[0].tr, QStringLiteral("kou/"));
    // The same word in romaji draws its transcription.
    const EntryLayout r = LayoutEntry(w, Options(), f, {});
    EXPECT_TRUE(r.plain.contains(QStringLiteral("[kou]"))) << r.plain.toStdString();
}

// The plain-text copy frames kana readings in ideographic brackets, or with
// brackets off in ideographic spaces around the first five, parted by ", ".
TEST(WordRender, KanaReadingsInThePlainTextCopy) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const QString nihon = CodeToText(2160) + CodeToText(2598);
    struct Case {
        TranscriptionScript script;
        bool noBrackets;
        const char* reading;
        QString plain;
    } cases[] = {
        {TranscriptionScript::Hiragana, false, "nihon*nippon",
         nihon + QStringLiteral("\u3018にほん\u3019\u3018にっぽん\u3019 (n) Japan")},
        {TranscriptionScript::Katakana, false, "nihon", nihon + QStringLiteral("\u3018ニホン\u3019 (n) Japan")},
        {TranscriptionScript::Hiragana, true, "nihon", nihon + QStringLiteral("\u3000にほん\u3000(n) Japan")},
        {TranscriptionScript::Hiragana, true, "nihon*nippon", nihon + QStringLiteral("\u3000にほん, にっぽん\u3000(n) Japan")},
        // Past the fifth reading each one closes its own frame.
        {TranscriptionScript::Hiragana, true, "a*i*u*e*o*ka",
         nihon + QStringLiteral("\u3000あ, い, う, え, お\u3000, か\u3000(n) Japan")},
    };
    for (const Case& c : cases) {
        LayoutOptions o = Options();
        o.transcription.Script = c.script;
        o.transcription.NoSquareBrackets = c.noBrackets;
        const EntryLayout e = LayoutEntry(Word(7, {2160, 2598, 0, 0}, "", c.reading, "(n) Japan"), o, f, {});
        EXPECT_EQ(e.plain, c.plain) << c.reading << " " << c.noBrackets;
    }
}

// A kana transcription stands lower than a Latin one by 3 scaled pixels and
// a quarter of the kana font's size above the glyph font's (each rounded).
TEST(WordRender, AKanaTranscriptionMovesDownByScaleAndFontSizes) {
    Scope s;
    const double savedScale = WorkScale;
    const WQType w = Word(1, {1419, 0, 0, 0}, "1beru", "taberu", "to eat");
    const struct {
        int kanaSize, glyphSize;
        double scale;
        int shift;
    } cases[] = {{12, 24, 1.0, 0}, {20, 24, 1.0, 2}, {30, 18, 1.0, 6}, {12, 24, 1.5, 1}, {12, 12, 2.0, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kanaSize << " " << c.glyphSize << " " << c.scale);
        WorkScale = c.scale;
        WordFonts f = WordFonts::current();
        f.font[WordFonts::Kana].setPixelSize(c.kanaSize);
        f.font[WordFonts::Kanji].setPixelSize(c.glyphSize);
        f.measure();
        for (bool kana : {false, true}) {
            LayoutOptions o = Options();
            if (kana) o.transcription.Script = TranscriptionScript::Hiragana;
            const EntryLayout e = LayoutEntry(w, o, f, {});
            const auto tr = std::find_if(e.items.begin(), e.items.end(), [&](const DrawItem& it) {
                return it.kind == DrawItem::Text && it.role == (kana ? WordFonts::Kana : WordFonts::Transcription);
            });
            ASSERT_NE(tr, e.items.end());
            const double centred = std::ceil(e.transcriptionLineY - e.transcriptionLineHeight / 2 - 1);
            EXPECT_EQ(tr->y - centred, kana ? c.shift : 0) << "kana " << kana;
        }
    }
    WorkScale = savedScale;
}

// In kana, a word's transcription is in hiragana unless its writing is
// katakana or its meaning ends with "^", a character and "@".
TEST(WordRender, AMeaningMarkedForKatakanaHasItsKanaTranscriptionInKatakana) {
    Scope s;
    const WordFonts f = WordFonts::current();
    LayoutOptions o = Options();
    o.transcription.Script = TranscriptionScript::Hiragana;
    struct Case {
        const char* meaning;
        const char* shown;
    } cases[] = {{"cherry", "さくら"}, {"cherry^#@", "サクラ"}, {"cherry^#", "さくら"}};
    for (const Case& c : cases) {
        const EntryLayout e = LayoutEntry(Word(7, {2160, 0, 0, 0}, "", "sakura", c.meaning), o, f, {});
        const DrawItem* tr = ItemWith(e, QString::fromUtf8(c.shown));
        ASSERT_NE(tr, nullptr) << c.meaning << ": " << e.plain.toStdString();
        EXPECT_EQ(tr->role, WordFonts::Kana);
    }
}

// The brackets of a writing are strokes in the less important colour, the
// ellipsis three small circles; each moves the pen as its own mark does.
TEST(WordRender, BracketsAndEllipsisOfAWritingAreDrawnMarks) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const double size = std::round(f.fm(WordFonts::Kanji).height());
    struct Case {
        const char* kana;
        int code;         // the mark's character area
        double advance;   // to the next unit's area
        int lines, arcs, discs;
        double arcFrom;
    } cases[] = {
        {"0[o]", 0x3010, 6, 3, 0, 0, 0},
        {"0[o]", 0x3011, 6, 3, 0, 0, 0},
        {"0(o)1", 0xFF08, 6, 0, 1, 0, 100},
        {"0(o)1", 0xFF09, 4, 0, 1, 0, 280},
        {"0o=1", 0x2026, size, 0, 0, 3, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const EntryLayout e = LayoutEntry(Word(7, {1479, 0, 0, 0}, k.kana, "x", "m"), Options(), f, {});
        qsizetype at = -1;
        for (qsizetype i = 0; i < e.chars.size(); ++i)
            if (!e.chars[i].isKanji && e.chars[i].code == k.code) at = i;
        ASSERT_GE(at, 0) << e.plain.toStdString();
        ASSERT_LT(at + 1, e.chars.size());
        const double x = e.chars[at].x;
        EXPECT_DOUBLE_EQ(e.chars[at + 1].x - x, k.advance);
        QList<QLineF> lines;
        int arcs = 0, discs = 0;
        for (const DrawItem& it : e.items) {
            EXPECT_NE(it.text, QString(QChar(char16_t(k.code))));  // not a character
            if (it.kind == DrawItem::Line && it.color == f.lessImportantColor) lines << QLineF(it.x, it.y, it.x2, it.y2);
            if (it.kind == DrawItem::Arc && it.from == k.arcFrom) {
                ++arcs;
                EXPECT_EQ(it.color, f.lessImportantColor);
                EXPECT_DOUBLE_EQ(it.span, 160);
                EXPECT_DOUBLE_EQ(it.y2, size);
                const double centre = k.arcFrom == 100 ? x + 6 : x - 4 - (size - 26) / 5;
                EXPECT_DOUBLE_EQ(it.x + it.x2 / 2, centre);
            }
            if (it.kind == DrawItem::Disc && it.x2 == 3 && it.x > x && it.x < x + size) ++discs;
        }
        if (k.code == 0x3010) {
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.front(), QLineF(x + 7, 0, x + 3, 0));
        }
        if (k.code == 0x3011) {
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.back(), QLineF(x + 2, size, x - 2, size));
        }
        EXPECT_EQ(lines.size(), 2 * k.lines);  // both brackets of the pair
        EXPECT_EQ(arcs, k.arcs);
        EXPECT_EQ(discs, k.discs);
    }
}

// With glyphs from the sheets the signs of a writing are pictures of the
// sign sheet or strokes, and move the pen by their own widths: a word row's
// and a sample row's differ. In font mode "!" is the full-width character.
TEST(WordRender, SignsOfAWritingFromTheSheetsArePicturesWithTheirOwnAdvances) {
    Scope s;
    const WordFonts f = WordFonts::current();
    struct Case {
        const char* kana;
        bool sample;
        int code;
        double advance;
        QRect source;  // null: strokes
        QPointF offset;
    } cases[] = {
        {"0o!1", false, 0xFF01, 20, QRect(17, 0, 5, 24), {5, 0}},
        {"0o?1", false, 0xFF1F, 30, QRect(0, 0, 16, 24), {6, 0}},
        {"0o-1", false, 0xFF0D, 24 + 12, QRect(), {}},
        {"0o,1", false, 0xFF64, 15, QRect(), {}},
        {"0o!1", true, 0xFF01, 12, QRect(65, 0, 3, 16), {4, 0}},
        {"0o?1", true, 0xFF1F, 20, QRect(69, 0, 9, 16), {4, 0}},
        {"0o,1", true, 0xFF64, 16, QRect(71, 18, 6, 5), {3, 11}},
        {"0o-1", true, 0xFF0D, 16 + 12, QRect(), {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.kana) + (k.sample ? " sample" : " word"));
        LayoutOptions o = Options();
        o.wordGlyphsFromSheets = o.linkGlyphsFromSheets = true;
        WQType w = Word(7, {1479, 0, 0, 0}, k.sample ? "" : k.kana, "x", "m");
        SampleQuery q;
        if (k.sample) {
            w.Section = 2;
            WQType smp = Word(8, {1479, 0, 0, 0}, k.kana, "", "lake");
            smp.MN = 1;
            q.rows.append(smp);
        }
        const EntryLayout e = LayoutEntry(w, o, f, {}, &q);
        qsizetype at = -1;
        for (qsizetype i = 0; i < e.chars.size(); ++i)
            if (!e.chars[i].isKanji && e.chars[i].code == k.code) at = i;
        ASSERT_GE(at, 0) << e.plain.toStdString();
        ASSERT_LT(at + 1, e.chars.size());
        const double x = e.chars[at].x, y = e.chars[at].y;
        EXPECT_DOUBLE_EQ(e.chars[at + 1].x - x, k.advance);
        const DrawItem* picture = nullptr;
        for (const DrawItem& it : e.items)
            if (it.kind == DrawItem::Symbol) picture = &it;
        if (k.source.isNull()) {
            EXPECT_EQ(picture, nullptr);
            continue;
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->source, k.source);
        EXPECT_DOUBLE_EQ(picture->x, x + k.offset.x());
        EXPECT_DOUBLE_EQ(picture->y, y + k.offset.y());
        // The picture is painted in the row's colour.
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            PaintEntry(p, e, f, 0, 0);
        }
        int inked = 0;
        for (int py = int(picture->y); py < int(picture->y) + k.source.height(); ++py)
            for (int px = int(picture->x); px < int(picture->x) + k.source.width(); ++px)
                inked += qGray(image.pixel(px, py)) < 200;
        EXPECT_GT(inked, 0);
    }
    // Font mode: the full-width character; "I" stays a picture.
    const EntryLayout e = LayoutEntry(Word(7, {1479, 0, 0, 0}, "0o!1I", "x", "m"), Options(), f, {});
    EXPECT_NE(ItemIs(e, QStringLiteral("！")), nullptr);
    bool pictureOfI = false;
    for (const DrawItem& it : e.items) pictureOfI |= it.kind == DrawItem::Symbol && it.source == QRect(34, 0, 10, 24);
    EXPECT_TRUE(pictureOfI);
}

// A meaning opening with a grammar code: before a "#" label its tilde
// reading stands ahead of the label; before "&" it is a sense of its own and
// the other senses line up where it ended.
TEST(WordRender, AGrammarCodesTildeReadingLeadsTheSenses) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const auto x = [](const DrawItem* it) { return it ? it->x : -1.0; };
    {
        const EntryLayout e = LayoutEntry(Word(7, {1479, 0, 0, 0}, "", "mizu", "*1#vt#&to do&to make"), Options(), f, {});
        const DrawItem* tilde = ItemWith(e, QStringLiteral("suru"));
        const DrawItem* label = ItemIs(e, QStringLiteral("vt"));
        const DrawItem* first = ItemWith(e, QStringLiteral("to do"));
        ASSERT_TRUE(tilde && label && first);
        EXPECT_LT(tilde->x, label->x);
        EXPECT_LT(label->x, first->x);
        EXPECT_EQ(e.plain.count(QStringLiteral("suru")), 1) << "drawn once, with the label";
    }
    {
        const EntryLayout e = LayoutEntry(Word(7, {1479, 0, 0, 0}, "", "mizu", "*1&to do&to make"), Options(), f, {});
        const DrawItem* one = ItemIs(e, QStringLiteral("1. "));
        const DrawItem* tilde = ItemWith(e, QStringLiteral("suru"));
        ASSERT_TRUE(one && tilde);
        EXPECT_GT(x(ItemIs(e, QStringLiteral("2. "))), tilde->x + f.fm(tilde->role).horizontalAdvance(tilde->text) - 0.5);
        EXPECT_DOUBLE_EQ(x(ItemIs(e, QStringLiteral("3. "))), x(ItemIs(e, QStringLiteral("2. "))));
        // Without the code the senses stand under each other.
        const EntryLayout plain = LayoutEntry(Word(7, {1479, 0, 0, 0}, "", "mizu", "&do&to do&to make"), Options(), f, {});
        EXPECT_DOUBLE_EQ(x(ItemIs(plain, QStringLiteral("2. "))), x(ItemIs(plain, QStringLiteral("1. "))));
    }
}

// A kanji target's quoted kana stand before and after the kanji.
TEST(WordRender, AKanjiTargetIsDrawnBetweenItsQuotedKana) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const EntryLayout e =
        LayoutEntry(Word(7, {1479, 0, 0, 0}, "", "mizu", "see ^0-1479-\"o\"-\"ri\""), Options(), f, {});
    EXPECT_TRUE(e.plain.contains(QStringLiteral("お水り"))) << e.plain.toStdString();
    const DrawItem* before = ItemIs(e, QStringLiteral("お"));
    const DrawItem* after = ItemIs(e, QStringLiteral("り"));
    ASSERT_TRUE(before && after);
    EXPECT_LT(before->x, after->x);
}

// With the sheets chosen for the word dictionary its words' kanji and kana
// are cells of 24 pixels, and with the sheets chosen for its links the
// samples' and the links' cells of 16; each painted as a picture.
TEST(WordRender, TheGlyphChoicesOfTheWordDictionaryDrawFromTheSheets) {
    Scope s;
    const auto t = Table();
    const WordFonts f = WordFonts::current();
    WQType w = Word(300001, {2160, 2598, 0, 0}, "2go", "nihongo", "(n) language ^^2183842");
    w.Section = 2;
    WQType smp = Word(300010, {1479, 0, 0, 0}, "1umi", "", "lake");
    smp.MN = 1;
    struct Case {
        bool words, links;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.words * 10 + k.links);
        LayoutOptions o = Options();
        o.wordGlyphsFromSheets = k.words;
        o.linkGlyphsFromSheets = k.links;
        SampleQuery q;
        q.rows.append(smp);
        const EntryLayout e = LayoutEntry(w, o, f, LookupIn(t), &q);
        // The headword (日本ご), the link's target (日本), the sample (水うみ).
        QList<const DrawItem*> glyphs, kana;
        for (const DrawItem& it : e.items) {
            if (it.kind == DrawItem::Glyph) glyphs << &it;
            if (it.kind == DrawItem::Text && !it.kanaCode.isEmpty()) kana << &it;
        }
        ASSERT_EQ(glyphs.size(), 5);
        const int word = k.words ? 24 : 0, link = k.links ? 16 : 0;
        const QList<int> cells{word, word, link, link, link};
        for (qsizetype i = 0; i < glyphs.size(); ++i) EXPECT_EQ(glyphs[i]->sheetCell, cells[i]) << i;
        EXPECT_EQ(glyphs[0]->number, 2160);
        EXPECT_EQ(glyphs[4]->number, 1479);
        ASSERT_EQ(kana.size(), 3);
        EXPECT_EQ(kana[0]->sheetCell, word);
        EXPECT_EQ(kana[1]->sheetCell, link);
        if (k.words) {
            EXPECT_DOUBLE_EQ(glyphs[1]->x - glyphs[0]->x, 28);  // 24 and a sixth
        }
        if (k.links) {
            EXPECT_DOUBLE_EQ(kana[1]->x - glyphs[4]->x, 19);  // 16 and a sixth
        }
        // A cell from the sheets paints its glyph.
        if (k.words) {
            QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            {
                QPainter p(&image);
                PaintEntry(p, e, f, 0, 0);
            }
            int inked = 0;
            for (int y = int(glyphs[0]->y); y < int(glyphs[0]->y) + 24; ++y)
                for (int x = int(glyphs[0]->x); x < int(glyphs[0]->x) + 24; ++x) inked += qGray(image.pixel(x, y)) < 128;
            EXPECT_GT(inked, 20);
        }
    }
}

// A tilde reading in a sense follows the transcription's script: in the
// kana tilde font with kana chosen ("~suru" is "~する"), in the Latin one
// otherwise; "~(" reads "(-" with its brackets kept in the run; a bracket
// inside stands apart without bold; each has its transcription hint.
TEST(WordRender, TildeReadingsFollowTheScript) {
    Scope s;
    const WordFonts f = WordFonts::current();
    EXPECT_FALSE(f.font[WordFonts::TildeBracket].bold());
    struct Case {
        const char* meaning;
        TranscriptionScript script;
        QStringList shown;  // the tilde reading's items, brackets in "|"
        WordFonts::Role role;
        const char* hint;
        const char* plain;
    };
    const Case cases[] = {
        {"(n) rest ~suru", TranscriptionScript::Romaji, {"~suru"}, WordFonts::Tilde, "~suru", "~suru"},
        {"(n) rest ~suru", TranscriptionScript::Hiragana, {"~する"}, WordFonts::TildeKana, "~suru", "~する"},
        {"(n) rest ~suru", TranscriptionScript::Cyrillic, {"~суру"}, WordFonts::Tilde, "~suru", "~суру"},
        // Grammar codes: "~(suru)", "~de`(ni)" and "~na[ru]".
        {"rest *-9", TranscriptionScript::Romaji, {"(-suru)"}, WordFonts::Tilde, "(suru)", "(-suru)"},
        {"rest *=10", TranscriptionScript::Romaji, {"~de ", "|(|", "~ni", "|)|"}, WordFonts::Tilde, "~de (ni)",
         "~de (~ni)"},
        {"rest *=24", TranscriptionScript::Hiragana, {"~な", "|[|", "る", "|]|"}, WordFonts::TildeKana, "~na[ru]",
         "~な[る]"},
    };
    for (const Case& c : cases) {
        LayoutOptions o = Options();
        o.transcription.Script = c.script;
        const EntryLayout e = LayoutEntry(Word(9, {0, 0, 0, 0}, "0kyuu", "kyuu", c.meaning), o, f, {});
        QStringList shown;
        double left = -1, right = 0;
        for (const DrawItem& it : e.items) {
            const bool bracket = it.role == WordFonts::TildeBracket || it.role == WordFonts::TildeKanaBracket;
            if (it.role != c.role && !bracket) continue;
            shown << (bracket ? QLatin1Char('|') + it.text + QLatin1Char('|') : it.text);
            if (left < 0) left = it.x;
            right = it.x + f.fm(it.role).horizontalAdvance(it.text);
        }
        EXPECT_EQ(shown, c.shown) << c.meaning << " " << int(c.script);
        bool hinted = false;
        for (const HintArea& h : e.hints)
            hinted = hinted || (h.tr == QString::fromUtf8(c.hint) && h.x1 <= left + 0.5 && h.x2 >= right - 0.5);
        EXPECT_TRUE(hinted) << c.meaning << " " << int(c.script);
        EXPECT_TRUE(e.plain.contains(QString::fromUtf8(c.plain))) << e.plain.toStdString();
    }
}

// A less important sense greys its text but not its tilde reading.
TEST(WordRender, ATildeReadingKeepsItsColourInALessImportantSense) {
    Scope s;
    const WordFonts f = WordFonts::current();
    for (const auto& [script, role] : {std::pair{TranscriptionScript::Romaji, WordFonts::Tilde},
                                       std::pair{TranscriptionScript::Hiragana, WordFonts::TildeKana}}) {
        ASSERT_NE(f.color[role], f.lessImportantColor);
        LayoutOptions o = Options();
        o.transcription.Script = script;
        const EntryLayout e = LayoutEntry(Word(9, {0, 0, 0, 0}, "0kyuu", "kyuu", "!(n) rest ~suru"), o, f, {});
        const DrawItem* text = ItemWith(e, QStringLiteral("rest"));
        ASSERT_TRUE(text) << e.plain.toStdString();
        EXPECT_EQ(text->color, f.lessImportantColor);
        int tildes = 0;
        for (const DrawItem& it : e.items)
            if (it.kind == DrawItem::Text && it.role == role) {
                ++tildes;
                EXPECT_EQ(it.color, f.color[role]) << it.text.toStdString();
            }
        EXPECT_GT(tildes, 0) << e.plain.toStdString();
    }
}

// Where a tilde reading stands: Latin letters on the translation's
// baseline; kana 3 pixels under it, and their brackets, one pixel larger
// than the kana, 4 above the kana (1 above the baseline).
TEST(WordRender, TildeKanaAndTheirBracketsSitLower) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const QFont& kana = f.font[WordFonts::TildeKana];
    const QFont& bracket = f.font[WordFonts::TildeKanaBracket];
    if (kana.pixelSize() > 0)
        EXPECT_EQ(bracket.pixelSize(), kana.pixelSize() + 1);
    else
        EXPECT_DOUBLE_EQ(bracket.pointSizeF(), kana.pointSizeF() + 0.75);
    for (const TranscriptionScript script : {TranscriptionScript::Romaji, TranscriptionScript::Hiragana}) {
        LayoutOptions o = Options();
        o.transcription.Script = script;
        const EntryLayout e = LayoutEntry(Word(9, {0, 0, 0, 0}, "0kyuu", "kyuu", "rest *=24"), o, f, {});
        // The translation's baseline on the tilde reading's line.
        double baseline = -1;
        int pieces = 0;
        for (const DrawItem& it : e.items)
            if (it.role == WordFonts::Translation && it.text.contains(QStringLiteral("rest")))
                baseline = it.y + f.fm(WordFonts::Translation).ascent();
        ASSERT_GE(baseline, 0);
        for (const DrawItem& it : e.items) {
            const bool kanaRun = it.role == WordFonts::TildeKana, kanaBracket = it.role == WordFonts::TildeKanaBracket;
            const bool latin = it.role == WordFonts::Tilde || it.role == WordFonts::TildeBracket;
            if (!kanaRun && !kanaBracket && !latin) continue;
            ++pieces;
            const double below = it.y + f.fm(it.role).ascent() - baseline;
            EXPECT_NEAR(below, kanaRun ? 3 : kanaBracket ? -1 : 0, 0.01) << it.text.toStdString();
            EXPECT_EQ(kanaRun || kanaBracket, script == TranscriptionScript::Hiragana) << it.text.toStdString();
        }
        EXPECT_EQ(pieces, 4) << int(script);
    }
}

// The gaps around a tilde reading's brackets: "(" a pixel on and 2 before
// what follows (none when a tilde follows it, none under kana), a closing
// bracket 1 after its run (under kana 3 for ")", 2 for "]").
TEST(WordRender, TildeBracketGaps) {
    Scope s;
    const WordFonts f = WordFonts::current();
    struct Case {
        const char* meaning;
        TranscriptionScript script;
        std::vector<double> gaps;  // from the end of each piece to the start of the next
    };
    const Case cases[] = {
        {"rest *=10", TranscriptionScript::Romaji, {1, -1, 1}},      // ~de ( ~ni )
        {"rest *=24", TranscriptionScript::Romaji, {1, 1, 1}},       // ~na [ ru ]
        {"rest *=24", TranscriptionScript::Hiragana, {1, -1, 2}},    // ~な [ る ]
        {"rest *=10", TranscriptionScript::Hiragana, {1, -3, 3}},    // ~で ( ~に )
    };
    for (const Case& c : cases) {
        LayoutOptions o = Options();
        o.transcription.Script = c.script;
        const EntryLayout e = LayoutEntry(Word(9, {0, 0, 0, 0}, "0kyuu", "kyuu", c.meaning), o, f, {});
        std::vector<const DrawItem*> pieces;
        for (const DrawItem& it : e.items)
            if (it.role == WordFonts::Tilde || it.role == WordFonts::TildeKana || it.role == WordFonts::TildeBracket ||
                it.role == WordFonts::TildeKanaBracket)
                pieces.push_back(&it);
        ASSERT_EQ(pieces.size(), c.gaps.size() + 1) << c.meaning;
        for (size_t i = 0; i + 1 < pieces.size(); ++i) {
            const double end = pieces[i]->x + f.fm(pieces[i]->role).horizontalAdvance(pieces[i]->text);
            EXPECT_NEAR(pieces[i + 1]->x - end, c.gaps[i], 0.01)
                << c.meaning << " " << int(c.script) << " after " << pieces[i]->text.toStdString();
        }
    }
}

TEST(WordRender, NarrowColumnsWrapSensesInsideTheWidth) {
    Scope s;
    const WordFonts f = WordFonts::current();
    WQType w = Word(1, {1419, 0, 0, 0}, "1beru", "taberu",
                    "&to eat; to consume; to take a meal; to dine; to live on; to subsist on&to bite; to sting");
    for (double width : {260.0, 400.0, 900.0}) {
        const EntryLayout e = LayoutEntry(w, Options(width), f, {});
        for (const DrawItem& it : e.items) {
            if (it.kind != DrawItem::Text) continue;
            EXPECT_LE(it.x + f.fm(it.role).horizontalAdvance(it.text.trimmed()), width - 30 + 1)
                << width << " " << it.text.toStdString();
        }
    }
    // Narrower columns take more lines.
    EXPECT_GT(LayoutEntry(w, Options(260), f, {}).height, LayoutEntry(w, Options(900), f, {}).height);
}

// A leading "_" sends the senses below the headword line, except in a
// maximised window on a work area wider than 1000 scaled pixels, where it
// is only skipped.
TEST(WordRender, ALeadingUnderscoreIsOnlySkippedInAWideMaximisedWindow) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const WQType w = Word(1, {1419, 0, 0, 0}, "1beru", "taberu", "_to eat");
    const double saved = WorkScale;
    const struct {
        bool maximised;
        int workArea;
        double scale;
        bool wide;
    } cases[] = {{true, 1600, 1.0, true}, {false, 1600, 1.0, false}, {true, 1000, 1.0, false}, {true, 1600, 1.75, false}};
    for (const auto& c : cases) {
        WorkScale = c.scale;
        EXPECT_EQ(WideMaximised(c.maximised, c.workArea), c.wide) << c.maximised << " " << c.workArea << " " << c.scale;
    }
    WorkScale = saved;
    for (bool wide : {false, true}) {
        LayoutOptions o = Options();
        o.wideMaximised = wide;
        const EntryLayout e = LayoutEntry(w, o, f, {});
        const DrawItem* sense = ItemWith(e, QStringLiteral("to eat"));
        const DrawItem* reading = ItemWith(e, QStringLiteral("[taberu]"));
        ASSERT_TRUE(sense && reading);
        if (wide) {
            EXPECT_GT(sense->x, reading->x) << "beside the transcription";
            EXPECT_LT(sense->y, e.chars.front().y + e.chars.front().size);
        } else {
            EXPECT_GE(sense->y, e.chars.front().y + e.chars.front().size) << "below the headword line";
        }
    }
}

// The drill's card is the word's data side: no headword, the reading at
// (7, 10) (its top a pixel higher), the senses from X 0 (drawn 7 in)
// under it; with the reading hidden they start one and a half lines down.
TEST(WordRender, TheDrillCardLaysOutItsReadingAndSensesOnItsOwn) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const WQType w = Word(1, {1419, 0, 0, 0}, "1beru", "taberu", "&to eat&to live on");
    const double lh = f.fm(WordFonts::Transcription).height();
    for (bool reading : {true, false}) {
        SCOPED_TRACE(reading);
        LayoutOptions o = Options(500);
        o.drillCard = true;
        o.withoutReading = !reading;
        const EntryLayout e = LayoutEntry(w, o, f, {});
        EXPECT_TRUE(e.chars.isEmpty()) << "no headword";
        EXPECT_DOUBLE_EQ(e.transcriptionLineY, 10);
        const DrawItem* tr = ItemIs(e, QStringLiteral("[taberu]"));
        EXPECT_EQ(tr != nullptr, reading);
        if (tr) {
            EXPECT_DOUBLE_EQ(tr->x, 7);
            EXPECT_DOUBLE_EQ(tr->y, 9);
        }
        const DrawItem* number = ItemIs(e, QStringLiteral("1. "));
        ASSERT_NE(number, nullptr);
        EXPECT_DOUBLE_EQ(number->x, 7);
        EXPECT_DOUBLE_EQ(number->y, reading ? std::max(std::round(lh * 1.5), 9 + lh + 2) : std::round(lh * 1.5));
    }
}

// A sense run that passes the margin breaks after its last ";" that fits,
// else its last ",", else its last blank; a ";" inside brackets is a blank;
// a word wider than the line breaks after its last hyphen that fits, else
// after its first hyphen further on while that stays inside the column,
// else at the line's end.
TEST(WordRender, OverflowingSenseBreaksAfterSemicolonThenCommaThenBlank) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const struct {
        const char* meaning;
        const char* fits;   // what the line holds before the margin
        const char* first;  // the first line as drawn
        const char* next;   // the start of the second line
    } cases[] = {
        {"to pity; to feel sympathy for; to sympathize with", "to pity; to feel sympathy for; to sympath",
         "to pity; to feel sympathy for;", "to sympathize"},
        {"to pity, to grieve; to feel sorrow, to mourn deeply", "to pity, to grieve; to feel sorrow, to mo",
         "to pity, to grieve;", "to feel sorrow"},
        {"to pity, to feel sorrow for the poor", "to pity, to feel sor", "to pity,", "to feel sorrow"},
        {"to feel deep sorrow for the poor", "to feel deep sor", "to feel deep", "sorrow for"},
        {"to pity (one; two three) and more", "to pity  (one; two thr", "(one; two", "three)"},
        {"abcdef-ghijkl-mnopqr", "abcdef-ghijkl-mno", "abcdef-ghijkl-", "mnopqr"},
        {"abcdefghijkl-mnopqr", "abcdefghijk", "abcdefghijkl-", "mnopqr"},
        // The first hyphen lies past the column's edge: cut where the line ends.
        {"abcdefghijklmnopqrstuvw-xyz", "abcdefghij", "abcdefghij", "klmnopqrstuvw-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meaning);
        const QString meaning = QString::fromUtf8(c.meaning);
        const WQType w = Word(1, {1419, 0, 0, 0}, "1beru", "taberu", c.meaning);
        const EntryLayout wide = LayoutEntry(w, Options(2000), f, {});
        const DrawItem* whole = ItemWith(wide, meaning.left(6));
        ASSERT_NE(whole, nullptr);
        // The sense may start elsewhere in a narrower column: measured from where it starts there.
        const double fits = f.fm(whole->role).horizontalAdvance(QString::fromUtf8(c.fits)) + 30 + 0.5;
        double x = whole->x;
        EntryLayout e;
        for (int pass = 0; pass < 3; ++pass) {
            e = LayoutEntry(w, Options(x + fits), f, {});
            const DrawItem* first = ItemWith(e, meaning.left(6));
            ASSERT_NE(first, nullptr);
            if (first->x == x) break;
            x = first->x;
        }
        QStringList runs;
        for (const DrawItem& it : e.items)
            if (it.kind == DrawItem::Text && !it.text.trimmed().isEmpty()) runs << it.text;
        const qsizetype at = runs.indexOf(QString::fromUtf8(c.first));
        ASSERT_GE(at, 0) << runs.join(QStringLiteral(" | ")).toStdString();
        ASSERT_LT(at + 1, runs.size());
        EXPECT_TRUE(runs[at + 1].startsWith(QString::fromUtf8(c.next))) << runs.join(QStringLiteral(" | ")).toStdString();
    }
}

// A column just wide enough that the run starting `run` ends `beforeEdge`
// pixels before the column's edge: found from where the run starts, which
// may move with the width.
double WidthForRunEnd(const WQType& w, const LayoutOptions& base, const WordFonts& f, const QString& run, double beforeEdge) {
    LayoutOptions o = base;
    o.width = 2000;
    double width = 2000;
    for (int pass = 0; pass < 4; ++pass) {
        const EntryLayout e = LayoutEntry(w, o, f, {});
        // Found by its start: near the edge the run itself may be cut.
        const DrawItem* it = ItemWith(e, run.left(9));
        if (!it) return 0;
        width = it->x + f.fm(it->role).horizontalAdvance(run) + beforeEdge;
        if (o.width == width) break;
        o.width = width;
    }
    return width;
}

// Lays w out in a column whose width `widthFor` finds from the entry laid
// out at the width before (where things start may move with the width),
// until the width settles; 0 when `widthFor` finds nothing.
double Settled(const WQType& w, double start, const WordFonts& f, const TargetLookup& lookup, EntryLayout* out,
               const std::function<double(const EntryLayout&)>& widthFor) {
    double width = start;
    for (int pass = 0; pass < 5; ++pass) {
        *out = LayoutEntry(w, Options(width), f, lookup);
        const double next = widthFor(*out);
        if (next <= 0) return 0;
        if (next == width) return width;
        width = next;
    }
    *out = LayoutEntry(w, Options(width), f, lookup);
    return width;
}

// A "; " or ", " right after an italic comment that ends at the margin never
// starts the next line: the mark stays at the end of the comment's line and
// the next line begins with the words after it. Before, nothing of the run
// after the comment fitted, no break point was found, and the whole run
// moved down, its ";" first.
TEST(WordRender, ASeparatorAfterAnItalicAtTheMarginStaysAtTheLinesEnd) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const struct {
        const char* meaning;
        const char* mark;
        const char* next;
    } cases[] = {
        {"to take (trouble); to command (army); to elicit; to earn", ";", "to elicit"},
        {"to take (trouble); to command (army), to elicit, to earn", ",", "to elicit"},
        {"to take (trouble); to command (army); |fig.| to elicit", ";", "fig."},
    };
    const QString comment = QStringLiteral("(army)");
    for (const auto& c : cases) {
        // The comment ending 0 to 3 pixels before the margin: the mark after it passes it.
        for (double gap : {0.0, 1.0, 3.0}) {
            SCOPED_TRACE(std::string(c.meaning) + " gap " + std::to_string(gap));
            const WQType w = Word(1, {1419, 0, 0, 0}, "1ru", "toru", c.meaning);
            const double width = WidthForRunEnd(w, Options(), f, comment, 30 + gap);
            ASSERT_GT(width, 0);
            const EntryLayout e = LayoutEntry(w, Options(width), f, {});
            QStringList runs;
            for (const DrawItem& it : e.items)
                if (it.kind == DrawItem::Text && !it.text.trimmed().isEmpty()) runs << it.text;
            const QString all = runs.join(QStringLiteral(" | "));
            const DrawItem* army = ItemIs(e, comment);
            ASSERT_NE(army, nullptr) << all.toStdString();
            ASSERT_LE(army->x + f.fm(army->role).horizontalAdvance(comment), width - 30 + 0.01) << all.toStdString();
            // Every line's first text: never a separator.
            double lineY = -1;
            for (const DrawItem& it : e.items) {
                if (it.kind != DrawItem::Text || it.text.trimmed().isEmpty() || it.y == lineY) continue;
                lineY = it.y;
                const QChar first = it.text.trimmed().front();
                EXPECT_FALSE(first == u';' || first == u',') << it.text.toStdString() << " in " << all.toStdString();
            }
            // The mark ends the comment's line; the words after it start the next.
            const DrawItem* mark = nullptr;
            const DrawItem* after = nullptr;
            for (qsizetype i = 0; i < e.items.size(); ++i)
                if (&e.items[i] == army) {
                    for (qsizetype j = i + 1; j < e.items.size(); ++j) {
                        const DrawItem& it = e.items[j];
                        if (it.kind != DrawItem::Text || it.text.trimmed().isEmpty()) continue;
                        if (!mark) mark = &it;
                        else if (!after) after = &it;
                    }
                    break;
                }
            ASSERT_TRUE(mark && after) << all.toStdString();
            EXPECT_EQ(mark->text.trimmed(), QString::fromUtf8(c.mark)) << all.toStdString();
            EXPECT_EQ(mark->y, army->y);
            EXPECT_GT(after->y, army->y);
            EXPECT_TRUE(after->text.startsWith(QString::fromUtf8(c.next))) << all.toStdString();
        }
    }
}

// A "(" or "." just before a "|" that would end within 50 of the column's
// edge ends the line: the "(" goes on to the next line with what it opens,
// after a "." the italic text starts the next line. Not when a "," follows
// the "|", nor in the word card.
TEST(WordRender, ABracketOrFullStopBeforeAnItalicNearTheEdgeEndsTheLine) {
    Scope s;
    // A small italic: its short text fits in the last 50 pixels.
    WordFonts f = WordFonts::current();
    f.font[WordFonts::Italic].setPixelSize(10);
    f.measure();
    const struct {
        const char* meaning;
        const char* run;     // the run before the "|"
        const char* next;    // the short italic text after the "|"
        bool card;
        bool breaks;
    } cases[] = {
        {"aaaa bbbb (##i #) cccc", "aaaa bbbb   (", "i", false, true},
        {"aaaa bbbb.#i# cccc", "aaaa bbbb.", "i", false, true},
        {"aaaa bbbb (##, #) cccc", "aaaa bbbb   (", ",", false, false},
        {"aaaa bbbb (##i #) cccc", "aaaa bbbb   (", "i", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.meaning) + (c.card ? " in a card" : ""));
        const WQType w = Word(1, {1419, 0, 0, 0}, "1beru", "taberu", c.meaning);
        LayoutOptions o = Options();
        o.cardMode = c.card;
        // Within 50 of the edge, with room enough for the short italic text.
        const QFontMetricsF& italic = f.fm(WordFonts::Italic);
        const double room = std::max(italic.horizontalAdvance(QStringLiteral("i) ")), italic.horizontalAdvance(QStringLiteral(",) "))) + 2;
        ASSERT_LT(30 + room, 50);
        o.width = WidthForRunEnd(w, o, f, QString::fromUtf8(c.run), 30 + room);
        ASSERT_GT(o.width, 0);
        const EntryLayout e = LayoutEntry(w, o, f, {});
        const QString run = QString::fromUtf8(c.run);
        const DrawItem* first = ItemWith(e, run.left(9));
        const DrawItem* next = ItemWith(e, QString::fromUtf8(c.next));
        ASSERT_TRUE(first && next);
        EXPECT_EQ(next->y > first->y, c.breaks);
        // The "(" goes with what it opens.
        const bool bracket = run.endsWith(QLatin1Char('('));
        EXPECT_EQ(first->text, bracket && c.breaks ? run.chopped(1) : run);
        EXPECT_TRUE(e.plain.contains(run.simplified())) << "the plain text keeps the run whole";
    }
}

// Beside the headword, with the readings stacked under it and the longer
// one second, a sense line that breaks goes on right of the readings' end.
TEST(WordRender, ABrokenSenseLineStartsAfterTheReadingsBesideTheHeadword) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const WQType w = Word(1, {1479, 0, 0, 0}, "", "mizu*tabetabetabetabetabe",
                          "&aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo pppp&qqqq");
    const EntryLayout e = LayoutEntry(w, Options(420), f, {});
    const DrawItem* shortOne = ItemIs(e, QStringLiteral("[mizu]"));
    const DrawItem* longOne = ItemWith(e, QStringLiteral("[tabetabe"));
    const DrawItem* first = ItemWith(e, QStringLiteral("aaaa"));
    ASSERT_TRUE(shortOne && longOne && first);
    ASSERT_GT(longOne->y, shortOne->y) << "the readings are stacked";
    const double readingsEnd = longOne->x + f.fm(longOne->role).horizontalAdvance(longOne->text);
    ASSERT_LT(first->x, readingsEnd + 5) << "the sense starts beside the first reading";
    // The line after the first sense's first line.
    const DrawItem* next = nullptr;
    for (qsizetype k = (first - e.items.constData()) + 1; k < e.items.size() && !next; ++k)
        if (e.items[k].kind == DrawItem::Text && e.items[k].y > first->y) next = &e.items[k];
    ASSERT_NE(next, nullptr) << "the first sense breaks";
    ASSERT_TRUE(next->text.startsWith(QStringLiteral("kkkk")) || next->text.startsWith(QStringLiteral("llll")))
        << next->text.toStdString();
    // 5 after the readings' end as the layout measures it (with the
    // transcription's extra pixels), not back at the sense's start.
    EXPECT_GT(next->x, first->x + 40);
    EXPECT_NEAR(next->x, readingsEnd + 5, 6);
}

// References as the column asks: in the last of several senses one after a
// blank starts a line of its own 5 left of the text; a text that opens with
// a reference broken off drops 8 more; a reference too wide for any line
// ends 5 before the margin; a synonym list broken over a line ends it with
// " ," and goes on under four blanks; under transcriptions of their own
// line, with the senses below the headword, the broken line starts at 10.
// The utility dot of a common word stands left of the headword, 3 above its top.
TEST(WordRender, TheUtilityDotStandsAboveTheHeadwordsTop) {
    Scope s;
    const WordFonts f = WordFonts::current();
    LayoutOptions o = Options();
    o.utilityMarks = true;
    const EntryLayout e = LayoutEntry(Word(12, {1479, 0, 0, 0}, "", "mizu", "water", 1), o, f, {});
    const DrawItem* glyph = nullptr;
    const DrawItem* dot = nullptr;
    for (const DrawItem& it : e.items) {
        if (it.kind == DrawItem::Glyph && !glyph) glyph = &it;
        if (it.kind == DrawItem::Disc && it.text == QLatin1String("outline")) dot = &it;
    }
    ASSERT_TRUE(glyph && dot);
    EXPECT_DOUBLE_EQ(dot->x, 2);
    EXPECT_DOUBLE_EQ(dot->y, glyph->y - 3);
    ASSERT_EQ(e.marks.size(), 1);
    EXPECT_DOUBLE_EQ(e.marks[0].y, dot->y) << "the dot's hint spot lies on the dot";
}

// A writing that ends in katakana marks its reading hints with "^"; one that
// switched back to hiragana, or never left it, does not.
TEST(WordRender, AWritingEndingInKatakanaMarksItsReadingHints) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const struct {
        std::array<int, 4> k;
        const char* kana;
        const char* reading;
        const char* hint;
    } cases[] = {
        {{1479, 0, 0, 0}, "1^ka", "mizuka", "^mizuka/"},
        {{1479, 0, 0, 0}, "1^ka@su", "mizukasu", "mizukasu/"},
        {{1419, 0, 0, 0}, "1beru", "taberu", "taberu/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kana);
        const EntryLayout e = LayoutEntry(Word(13, c.k, c.kana, c.reading, "thing"), Options(), f, {});
        ASSERT_FALSE(e.hints.isEmpty());
        EXPECT_EQ(e.hints[0].tr, QString::fromUtf8(c.hint));
    }
}

TEST(WordRender, ReferencesBreakAlignAndContinueInsideTheColumn) {
    Scope s;
    const auto t = Table();
    const WordFonts f = WordFonts::current();
    const double tlh = f.fm(WordFonts::Translation).height();
    const QString sameAs = QStringLiteral("  same as  ");

    // The last of several senses.
    {
        const WQType w = Word(9, {1479, 0, 0, 0}, "", "mizu", "&first&second ^^2183842_");
        const EntryLayout e = LayoutEntry(w, Options(700), f, LookupIn(t));
        const DrawItem* number = ItemIs(e, QStringLiteral("2. "));
        const DrawItem* text = ItemWith(e, QStringLiteral("second"));
        const DrawItem* label = ItemIs(e, sameAs);
        ASSERT_TRUE(number && text && label);
        EXPECT_GT(label->y, text->y);
        EXPECT_DOUBLE_EQ(label->x, number->x - 5);
        // Not in a meaning of one sense.
        const EntryLayout one = LayoutEntry(Word(9, {1479, 0, 0, 0}, "", "mizu", "second ^^2183842_"), Options(700), f, LookupIn(t));
        const DrawItem* oneText = ItemWith(one, QStringLiteral("second"));
        const DrawItem* oneLabel = ItemIs(one, sameAs);
        ASSERT_TRUE(oneText && oneLabel);
        EXPECT_DOUBLE_EQ(oneLabel->y, oneText->y + 1);
    }
    // A second sense that opens with a reference broken off after its number:
    // 5 too narrow beside the number, wide enough from the text's start.
    {
        const WQType w = Word(9, {1479, 0, 0, 0}, "", "mizu", "&first&^^2183842_");
        const EntryLayout wide = LayoutEntry(w, Options(900), f, LookupIn(t));
        const DrawItem* label = ItemWith(wide, QStringLiteral("same as"));
        const DrawItem* tr = ItemIs(wide, QStringLiteral("  [nihon]"));
        ASSERT_TRUE(label && tr);
        const double refWidth = tr->x + f.fm(tr->role).horizontalAdvance(tr->text) - label->x;
        EntryLayout e;
        const double width = Settled(w, 900, f, LookupIn(t), &e, [&](const EntryLayout& at) {
            const DrawItem* n = ItemIs(at, QStringLiteral("2. "));
            return n ? n->x + f.fm(n->role).horizontalAdvance(n->text) + refWidth + 30 - 5 : 0.0;
        });
        ASSERT_GT(width, 0);
        const DrawItem* n = ItemIs(e, QStringLiteral("2. "));
        const DrawItem* moved = ItemWith(e, QStringLiteral("same as"));
        ASSERT_TRUE(n && moved);
        EXPECT_DOUBLE_EQ(moved->y - n->y, 2 + tlh + 8 + 1);
        EXPECT_DOUBLE_EQ(moved->x, n->x);
    }
    // Too wide for any line: right-aligned, 5 before the margin.
    {
        const WQType w = Word(9, {1479, 0, 0, 0}, "", "mizu", "_^^2183842_");
        const EntryLayout wide = LayoutEntry(w, Options(900), f, LookupIn(t));
        const DrawItem* label = ItemWith(wide, QStringLiteral("same as"));
        const DrawItem* tr = ItemIs(wide, QStringLiteral("  [nihon]"));
        ASSERT_TRUE(label && tr);
        // A romaji transcription is measured with its extra pixels.
        const double refWidth = tr->x + f.fm(tr->role).horizontalAdvance(tr->text) + ExtraPixels(tr->text) - label->x;
        // The text starts 7 in at least; the transcription counts 5 more.
        const double width = refWidth + 5 + 30 + 6;
        const EntryLayout e = LayoutEntry(w, Options(width), f, LookupIn(t));
        const DrawItem* label2 = ItemWith(e, QStringLiteral("same as"));
        const DrawItem* tr2 = ItemIs(e, QStringLiteral("  [nihon]"));
        ASSERT_TRUE(label2 && tr2);
        EXPECT_NEAR(label2->x, 1, 0.5);
        EXPECT_NEAR(tr2->x + f.fm(tr2->role).horizontalAdvance(tr2->text) + ExtraPixels(tr2->text), width - 30 - 5 - 5, 0.5);
    }
    // A synonym list broken over a line.
    {
        const WQType w = Word(9, {1479, 0, 0, 0}, "", "mizu", "_^6183842^6 ^6150195^6 more");
        const EntryLayout wide = LayoutEntry(w, Options(900), f, LookupIn(t));
        const DrawItem* first = ItemWith(wide, QStringLiteral("ynonyms"));
        const DrawItem* second = ItemIs(wide, QStringLiteral(" ,  "));
        ASSERT_TRUE(first && second);
        const double listed = second->x - first->x;
        EntryLayout e;
        const double width = Settled(w, 900, f, LookupIn(t), &e, [&](const EntryLayout& at) {
            const DrawItem* l = ItemWith(at, QStringLiteral("ynonyms"));
            return l ? l->x + listed + 20 + 30 : 0.0;
        });
        ASSERT_GT(width, 0);
        const DrawItem* label = ItemWith(e, QStringLiteral("ynonyms"));
        const DrawItem* comma = ItemIs(e, QStringLiteral(" ,"));
        const DrawItem* blanks = ItemIs(e, QStringLiteral("    "));
        ASSERT_TRUE(label && comma && blanks);
        EXPECT_DOUBLE_EQ(comma->y, label->y - 1 + 3);  // the label stands a pixel below the line
        EXPECT_GT(blanks->y, label->y);
        EXPECT_EQ(ItemIs(e, QStringLiteral(" ,  ")), nullptr);
    }
    // Transcriptions on a line of their own, senses below the headword.
    {
        const WQType w = Word(9, {1479, 0, 0, 0}, "", "mizumizumizumizumizumizumizumizu", "_aaaa bbbb cccc dddd ^^2183842_");
        const EntryLayout e = LayoutEntry(w, Options(280), f, LookupIn(t));
        const DrawItem* text = ItemWith(e, QStringLiteral("aaaa"));
        const DrawItem* label = ItemIs(e, sameAs);
        ASSERT_TRUE(text && label);
        ASSERT_EQ(text->x, 7) << "the senses start below the headword";
        ASSERT_GT(label->y, text->y);
        EXPECT_DOUBLE_EQ(label->x, 10);
    }
}

// Whether the senses may follow the transcriptions is judged by their first
// line as drawn: a source reading does not end it, and a reference counts
// its label and every place of its target.
TEST(WordRender, TheFirstLineWidthCountsWhatTheLineHolds) {
    Scope s;
    auto t = Table();
    t[183850] = Word(183850, {0, 0, 0, 0}, "0aiueoaiueoaiueoaiueo", "aiueoaiueoaiueoaiueo", "vowels");
    const WordFonts f = WordFonts::current();
    // More than the text before the cut and a two-place guess of the reference.
    const double room = f.fm(WordFonts::Translation).horizontalAdvance(QStringLiteral("ab [\"")) +
                        f.fm(WordFonts::Ref).horizontalAdvance(QStringLiteral("  same as  ")) +
                        2 * f.fm(WordFonts::KanjiRef).height() + 40;
    const char* meanings[] = {"_ab [\"^kawa\"] cd ef gh ij kl mn op qr st uv wx yz cd ef gh ij kl mn op qr st",
                              "_ab ^^2183850"};
    for (const char* meaning : meanings) {
        SCOPED_TRACE(meaning);
        const WQType w = Word(9, {1479, 0, 0, 0}, "", "mizu", meaning);
        const EntryLayout wide = LayoutEntry(w, Options(900), f, LookupIn(t));
        const DrawItem* beside = ItemWith(wide, QStringLiteral("ab"));
        ASSERT_TRUE(beside);
        ASSERT_GT(beside->x, 7) << "a wide column keeps the senses after the transcription";
        const double trEnd = beside->x - 7;
        const EntryLayout e = LayoutEntry(w, Options(trEnd + room + 30), f, LookupIn(t));
        const DrawItem* ab = ItemWith(e, QStringLiteral("ab"));
        ASSERT_TRUE(ab);
        EXPECT_DOUBLE_EQ(ab->x, 7) << "the first line does not fit after the transcription";
    }
}

// Units of a made-up writing: letters are kana ("x" a small one, "-" the
// long-vowel mark), "K" a kanji, "*" the middle dot, "(" and ")" brackets.
QList<WritingUnit> Units(const char* picture) {
    QList<WritingUnit> out;
    for (const char* c = picture; *c; ++c) {
        WritingUnit u;
        switch (*c) {
        case 'K': u.kind = WritingUnit::Kanji; u.kanji = 2160; u.plain = QStringLiteral("日"); break;
        case '*': u.kind = WritingUnit::Sign; u.code = QStringLiteral("*"); u.plain = QStringLiteral("・"); break;
        case '(':
        case ')': u.kind = WritingUnit::Bracket; u.code = QString(QLatin1Char(*c)); u.plain = QString(QLatin1Char(*c)); break;
        case 'x': u.plain = QStringLiteral("ャ"); break;
        case '-': u.plain = QStringLiteral("ー"); break;
        default: u.plain = QStringLiteral("ア"); break;
        }
        out.append(u);
    }
    return out;
}

TEST(WordRender, HeadwordLineBreaksPreferDotsThenKanaNeverBeforeASmallKana) {
    struct Case {
        const char* units;
        double room;  // every unit advances 10
        QList<qsizetype> breaks;
    } cases[] = {
        {"aaaa", 40, {}},                  // fits exactly
        {"aa*aa", 35, {3}},                // after the dot, though a kana break comes first
        {"axaxax", 35, {2, 4}},            // never before the small kana
        {"aaa-a", 35, {2}},                // nor before the long-vowel mark
        {"a*aaaaaaa", 75, {7}},            // a dot that would leave a line under a third is passed over
        {"a*aaaaaaa", 60, {2, 8}},         // ...but taken at a third
        {"KK(KK)KK", 35, {2, 4, 7}},       // no line ends in "(" nor starts with ")"
        {"aaaaaaaaaaaa", 40, {4, 8}},      // kana only: as many as fit
        {"xxxx", 25, {2}},                 // only poor breaks left: one is taken all the same
    };
    for (const Case& c : cases) {
        const QList<WritingUnit> u = Units(c.units);
        const QList<double> adv(u.size(), 10.0);
        EXPECT_EQ(HeadwordLineBreaks(u, adv, c.room), c.breaks) << c.units << " in " << c.room;
    }
    // A unit wider than the room stands alone on its line.
    EXPECT_EQ(HeadwordLineBreaks(Units("aKa"), {10, 50, 10}, 30), (QList<qsizetype>{1, 2}));
}

// Words too long for a column wrap their writing, keep every character and
// nothing passes the right margin; what follows starts below the last line.
TEST(WordRender, LongWritingsWrapInsideTheColumn) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const double gl = f.fm(WordFonts::Kanji).horizontalAdvance(QChar(0x30A2));
    struct Case {
        WQType w;
        double width;
        QStringList lines;  // the writing line by line; empty: only checked to fit
    } cases[] = {
        {Word(970, {0, 0, 0, 0}, "0^aisurandokyattosha:ku", "aisurandokyattosha:ku*(*aisurando*kyattosha:ku*",
              "(n) Iceland catshark"),
         12 + 30 + 11 * gl,
         {QStringLiteral("アイスランド・"), QStringLiteral("キャットシャーク")}},
        {Word(2, {0, 0, 0, 0}, "0^aisurandokyattosha:ku", "same", "catshark"), 12 + 30 + 5.5 * gl, {}},
        {Word(3, {2160, 2598, 1419, 1479}, "0kokorono1wo2nimo3noyouni4wo", "kokoro", "a saying"), 12 + 30 + 6 * gl, {}},
    };
    for (auto& c : cases) {
        if (c.w.Nomer == 970) c.w.Hyphens = QStringLiteral(" 9");
        const EntryLayout e = LayoutEntry(c.w, Options(c.width), f, {});
        const DecodedWriting dw = DecodeWriting(c.w.Kana, c.w.K, c.w.Hyphens);
        SCOPED_TRACE(dw.text.toStdString());
        ASSERT_EQ(e.chars.size(), dw.text.size());
        QStringList lines;
        double lastTop = -1;
        for (const CharArea& a : e.chars) {
            EXPECT_LE(a.x + a.size, c.width - 30 + 1);
            // A further line is flagged as such and starts at the left edge.
            EXPECT_EQ(a.continues, a.y > lastTop && lastTop >= 0);
            if (a.y > lastTop) {
                EXPECT_EQ(a.x, 12);
                lines << QString();
                lastTop = a.y;
            }
            lines.back() += a.isKanji ? CodeToText(a.code) : QString(QChar(char16_t(a.code)));
        }
        EXPECT_GT(lines.size(), 1);
        EXPECT_EQ(lines.join(QString()), dw.text);
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(lines, c.lines);
        }
        for (const QString& l : lines) EXPECT_FALSE(QStringLiteral("ャュョッァィゥェォー").contains(l[0])) << l.toStdString();
        EXPECT_LE(e.widest, c.width + 1);
        // The reading and senses follow the last line, not over the headword.
        for (const DrawItem& it : e.items)
            if (it.kind == DrawItem::Text && (it.role == WordFonts::Transcription || it.role == WordFonts::Translation)) {
                EXPECT_GE(it.y + 1, lastTop) << it.text.toStdString() << " " << it.x;
            }
        EXPECT_GE(e.height, lastTop + e.chars.back().size);
    }
}

// The written word under the pointer is the whole writing, on whichever line.
TEST(WordRender, AWrappedWritingIsOneWordUnderThePointer) {
    Scope s;
    const WordFonts f = WordFonts::current();
    FoundWords fw;
    fw.WQ.push_back(Word(971, {0, 0, 0, 0}, "0^aisurandokyattosha:ku", "aisurandokyattosha:ku", "Iceland catshark"));
    fw.WQ.back().Hyphens = QStringLiteral(" 9");
    fw.WQ.push_back(Word(150195, {1419, 0, 0, 0}, "1beru", "taberu", "to eat"));
    fw.WQOrder = {0, 1};
    PageGeometry g;
    g.columnWidth[0] = 12 + 30 + 11 * f.fm(WordFonts::Kanji).horizontalAdvance(QChar(0x30A2));
    WordPage p;
    p.begin(&fw, 0, g, Options(g.columnWidth[0]), &f, {});
    while (p.step(10)) {
    }
    ASSERT_EQ(p.images().size(), 1u);
    const ResultImage& im = p.images()[0];
    const EntryLayout& e = im.entries[0];
    ASSERT_TRUE(std::any_of(e.chars.begin(), e.chars.end(), [](const CharArea& a) { return a.continues; }));
    const QString word = QStringLiteral("アイスランド・キャットシャーク");
    for (const CharArea& a : {e.chars.front(), e.chars.back()}) {
        bool first = false;
        EXPECT_EQ(p.textByPosition(0, 0, a.x + 2, im.tops[0] + a.y + 2, false, &first), word);
        EXPECT_TRUE(first);
    }
    // The next entry's word stays its own.
    EXPECT_EQ(p.textByPosition(0, 1, 20, im.tops[1] + 10, false), CodeToText(1419) + QStringLiteral("べる"));
}

TEST(WordRender, TranscriptionsBreakAtBlanksThenAfterSyllables) {
    const WordFonts f = WordFonts::current();
    const QFontMetricsF& fm = f.fm(WordFonts::Transcription);
    const auto upTo = [&](const char* head) {
        const QString h = QString::fromUtf8(head);
        return fm.horizontalAdvance(h) + ExtraPixels(h) + 0.5;  // no extra pixels for kana
    };
    struct Case {
        const char* text;
        double room;
        bool kana;
        QStringList pieces;
    } cases[] = {
        {"[aisurando kyattoshāku]", upTo("[aisurando kyattoshāk"), false, {"[aisurando", "kyattoshāku]"}},
        {"[kyattoshāku]", upTo("[kyattoshā"), false, {"[kyattoshā", "ku]"}},
        {"[konnichi]", upTo("[konni"), false, {"[konni", "chi]"}},
        {"[konnichi]", upTo("[konnich"), false, {"[konni", "chi]"}},      // back to the syllable's start
        {"[zenzen]", upTo("[zenz"), false, {"[zen", "zen]"}},             // a syllable-final n stays
        {"[きゃっか]", upTo("[きゃっ"), true, {"[きゃっ", "か]"}},
        {"[きゃっか]", upTo("[きゃっか"), true, {"[きゃっ", "か]"}},         // no line starts with "]"
        {"[short]", upTo("[short]"), false, {"[short]"}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QStringList expected;
        for (const QString& p : c.pieces) expected << p;
        EXPECT_EQ(BreakTranscription(text, fm, c.room, 0, c.kana), expected) << c.text;
    }
    // Room for the speaker after the last line; a room under one letter still ends.
    EXPECT_EQ(BreakTranscription(QStringLiteral("[kyattoshāku]"), fm, upTo("[kyattoshāku]"), 20, false).size(), 2);
    EXPECT_EQ(BreakTranscription(QStringLiteral("[abc]"), fm, 1, 0, false).join(QString()), QStringLiteral("[abc]"));
    EXPECT_EQ(BreakTranscription(QStringLiteral("[abc]"), fm, 1, 20, false).join(QString()), QStringLiteral("[abc]"));
}

// A reading too long for a narrow column goes over lines, each with its
// hint, the speaker after the last; nothing passes the margin.
TEST(WordRender, LongReadingsWrapInANarrowColumn) {
    Scope s;
    const WordFonts f = WordFonts::current();
    LayoutOptions o = Options(200);
    o.speakerIcons = true;
    const WQType w = Word(8960, {2160, 0, 0, 0}, "", "ayamachitehasunawachiaratamurunihabakarukotonakare*ayamachi",
                          "proverb");
    const EntryLayout e = LayoutEntry(w, o, f, {});
    QStringList pieces;
    double speakerX = -1, lastTop = -1;
    int lines = 0;
    for (const DrawItem& it : e.items) {
        if (it.kind == DrawItem::Speaker) speakerX = it.x + it.x2;
        if (it.kind != DrawItem::Text || it.role != WordFonts::Transcription) continue;
        EXPECT_LE(it.x + f.fm(it.role).horizontalAdvance(it.text), 200 - 30 + 1) << it.text.toStdString();
        EXPECT_GE(it.y, lastTop) << "lines go down";
        if (it.y > lastTop) ++lines;
        lastTop = it.y;
        pieces << it.text;
    }
    ASSERT_GT(lines, 2);
    EXPECT_EQ(pieces.join(QString()), QStringLiteral("[ayamachitehasunawachiaratamurunihabakarukotonakare][ayamachi]"));
    EXPECT_GT(speakerX, 0);
    EXPECT_LE(speakerX, 200 - 30 + 1);
    EXPECT_LE(e.widest, 200 + 1);
    int hinted = 0;
    for (const HintArea& h : e.hints) hinted += h.tr.startsWith(QStringLiteral("ayamachite"));
    EXPECT_EQ(hinted, pieces.size() - 1);
    EXPECT_GE(e.height, lastTop);
}

// A reading beside the headword that needs a second line, with the senses
// sent under the headword: the senses start below the reading's last line
// and its speaker, never over them. Every column width from narrow to wide
// is tried, with and without speaker icons, in romaji and in kana.
TEST(WordRender, SensesBelowTheHeadwordStartUnderAWrappedReading) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const WQType w = Word(183357, {2160, 2598, 1419, 2598}, "2ri4ri", "nehorihahori",
                          "#exp, adv# inquisitively; pryingly; nosily; thoroughly; persistently; through-and-through", 1);
    int wrapped = 0;
    const struct {
        bool kana, speaker;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& [kana, speaker] : cases) {
        for (double width = 150; width <= 420; width += 2) {
            SCOPED_TRACE(testing::Message() << "width " << width << (speaker ? " with speaker" : "") << (kana ? " in kana" : ""));
            LayoutOptions o = Options(width);
            o.speakerIcons = speaker;
            if (kana) o.transcription.Script = TranscriptionScript::Hiragana;
            const WordFonts::Role role = kana ? WordFonts::Kana : WordFonts::Transcription;
            const EntryLayout e = LayoutEntry(w, o, f, {});
            QList<QRectF> reading;
            for (const DrawItem& it : e.items) {
                if (it.kind == DrawItem::Speaker) reading << QRectF(it.x, it.y, it.x2, it.y2);
                if (it.kind == DrawItem::Text && it.role == role)
                    reading << QRectF(it.x, it.y, f.fm(it.role).horizontalAdvance(it.text), f.fm(it.role).height());
            }
            ASSERT_FALSE(reading.isEmpty());
            const double firstTop = reading.front().top();
            double lastTop = firstTop, bottom = 0;
            for (const QRectF& r : reading) {
                lastTop = std::max(lastTop, r.top());
                bottom = std::max(bottom, r.bottom());
            }
            const DrawItem* first = ItemWith(e, QStringLiteral("inquisitively"));
            ASSERT_NE(first, nullptr);
            if (lastTop > firstTop && first->x < reading.front().left()) ++wrapped;
            for (const DrawItem& it : e.items) {
                if (it.kind != DrawItem::Text || it.role == role || it.role == WordFonts::Kanji) continue;
                const QRectF box(it.x, it.y, f.fm(it.role).horizontalAdvance(it.text), f.fm(it.role).height());
                for (const QRectF& r : reading)
                    EXPECT_FALSE(box.intersects(r)) << '"' << it.text.toStdString() << "\" at " << it.x << "," << it.y
                                                     << " over the reading at " << r.x() << "," << r.y();
            }
            EXPECT_GE(e.height + 1, bottom) << "the entry ends below its reading";
        }
    }
    EXPECT_GT(wrapped, 0) << "no width wrapped the reading beside the headword with the senses below";
}

// The speaker icon and the senses: under the headword the reading and its
// speaker may end right of the headword; the senses keep clear of them.
// The word card draws the icon as the results do, the drill's card not;
// with the reading shown only on the speaker, the icon stands alone.
TEST(WordRender, SpeakerIconsKeepClearOfTheSenses) {
    Scope s;
    const WordFonts f = WordFonts::current();
    // Five senses, one of them long: the reading goes under the headword.
    const WQType w = Word(237326, {1479, 0, 0, 0}, "", "mizu",
                          "&(n) water (esp. cool, fresh water, e.g. drinking water)&fluid (esp. in an animal tissue); liquid"
                          "&flood; floodwaters&(n, sumo) water offered to wrestlers just prior to a bout"
                          "&break granted to wrestlers engaged in a prolonged bout");
    struct C {
        const char* why;
        bool card, drill, onSpeaker;
        bool icon;         // a speaker is drawn
        bool reading;      // the reading is drawn
    };
    const C cases[] = {
        {"results", false, false, false, true, true},
        {"word card", true, false, false, true, true},
        {"drill card", true, true, false, false, true},
        {"reading only on the speaker", false, false, true, true, false},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.why);
        LayoutOptions o = Options(420);
        o.speakerIcons = true;
        o.cardMode = c.card;
        o.drillCard = c.drill;
        o.transcriptionOnSpeaker = c.onSpeaker;
        const EntryLayout e = LayoutEntry(w, o, f, {});
        QRectF icon;
        bool reading = false;
        for (const DrawItem& it : e.items) {
            if (it.kind == DrawItem::Speaker) icon = QRectF(it.x, it.y, it.x2, it.y2);
            if (it.kind == DrawItem::Text && it.role == WordFonts::Transcription) reading = true;
        }
        EXPECT_EQ(!icon.isNull(), c.icon);
        EXPECT_EQ(reading, c.reading);
        if (icon.isNull()) continue;
        // The icon can be pointed at: a speaker area leads to it.
        bool area = false;
        for (const HintArea& h : e.hints)
            if (h.speaker && h.x2 + 5 <= icon.center().x() && icon.center().x() <= h.x2 + e.SpeakerIconSize + 5 &&
                h.y1 - 2 <= icon.center().y() && icon.center().y() <= h.y2 + 2)
                area = true;
        EXPECT_TRUE(area);
        // No sense text on the icon's lines starts left of its end.
        for (const DrawItem& it : e.items) {
            if (it.kind != DrawItem::Text || it.role == WordFonts::Transcription) continue;
            const double h = f.fm(it.role).height();
            if (it.y + h <= icon.top() || it.y >= icon.bottom()) continue;
            if (it.x + f.fm(it.role).horizontalAdvance(it.text) <= icon.left()) continue;  // wholly left of it
            EXPECT_GE(it.x, icon.right()) << it.text.toStdString();
        }
    }
}

// With kana transcription a kana word's reading is its headword, yet it
// keeps its speaker like a word written in kanji; the icon can be pointed at.
TEST(WordRender, AKanaWordKeepsItsSpeakerInKanaTranscription) {
    Scope s;
    const WordFonts f = WordFonts::current();
    struct C {
        const char* why;
        WQType w;
    };
    const C cases[] = {
        {"kana word", Word(7, {0, 0, 0, 0}, "0kou", "kou", "to ask")},
        {"kanji word", Word(8, {2160, 0, 0, 0}, "", "hi", "day")},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.why);
        LayoutOptions o = Options();
        o.transcription.Script = TranscriptionScript::Hiragana;
        o.speakerIcons = true;
        const EntryLayout e = LayoutEntry(c.w, o, f, {});
        ASSERT_GT(e.SpeakerIconSize, 0);
        QRectF icon;
        for (const DrawItem& it : e.items)
            if (it.kind == DrawItem::Speaker) icon = QRectF(it.x, it.y, it.x2, it.y2);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(int(icon.width()), e.SpeakerIconSize);
        bool area = false;
        for (const HintArea& h : e.hints)
            if (h.speaker && h.x2 + 5 <= icon.center().x() && icon.center().x() <= h.x2 + e.SpeakerIconSize + 5 &&
                h.y1 - 2 <= icon.center().y() && icon.center().y() <= h.y2 + 2)
                area = true;
        EXPECT_TRUE(area);
        o.speakerIcons = false;
        EXPECT_EQ(LayoutEntry(c.w, o, f, {}).SpeakerIconSize, 0);
    }
}

// Readings of the Russian data carry a code after "*" telling which "i" is
// a Cyrillic "и" or "й"; a speaker's hint says the reading as the drawn
// reading does: the marks resolved in Cyrillic, the code never shown.
TEST(WordRender, TheSpeakerHintResolvesTheCyrillicIMarks) {
    Scope s;
    struct C {
        const char* reading;
        TranscriptionScript script;
        const char* hintReading;  // SpeakerHintReading
        const char* shown;        // what the hint label says
    };
    const C cases[] = {
        // The "*" before the code stays, as in the drawn reading: the hint skips it.
        {"ai*Q1", TranscriptionScript::Cyrillic, "aи*/", "[аи]"},
        {"aiai*Q2", TranscriptionScript::Cyrillic, "aiaи*/", "[айаи]"},
        {"aiai*Q2", TranscriptionScript::Romaji, "aiai*/", "[aiai]"},
        {"aiai*Q2", TranscriptionScript::Hiragana, "aiai*", "あいあい"},  // kana without brackets
        {"aiai", TranscriptionScript::Cyrillic, "aiai/", "[айай]"},
    };
    RussianData = RussianEdition = true;
    for (const C& c : cases) {
        SCOPED_TRACE(std::string(c.reading) + " " + std::to_string(int(c.script)));
        CurrentTranscriptionSettings.Script = c.script;
        const QString r = SpeakerHintReading(WordHepburn(Word(471, {0, 0, 0, 0}, "0ai", c.reading, "любовь", 2)));
        EXPECT_EQ(r, QString::fromUtf8(c.hintReading));
        const bool kana = c.script == TranscriptionScript::Hiragana;
        const QString shown = kana ? hints::SpeakerKanaHintText(r, false)
                                   : hints::TranscriptionHintText(r, c.script == TranscriptionScript::Cyrillic);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
    }
}

// The speaker icon is the loudspeaker of a step by the transcription's line
// height, from the X where the reading ends (moved back 7 when the reading
// is shown only on the speaker; after the headword for a kana word in
// kana), its middle 0.6 of a line down in romaji, 0.4 in kana.
TEST(WordRender, TheSpeakerIconStandsWhereItsReadingEnds) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const WQType kanjiWord = Word(8, {2160, 0, 0, 0}, "", "hi", "day");
    const WQType kanaWord = Word(7, {0, 0, 0, 0}, "0kou", "kou", "to ask");
    const auto layout = [&](const WQType& w, TranscriptionScript script, bool onSpeaker) {
        LayoutOptions o = Options();
        o.transcription.Script = script;
        o.speakerIcons = true;
        o.transcriptionOnSpeaker = onSpeaker;
        return LayoutEntry(w, o, f, {});
    };
    const auto speaker = [](const EntryLayout& e) -> const DrawItem* {
        for (const DrawItem& it : e.items)
            if (it.kind == DrawItem::Speaker) return &it;
        return nullptr;
    };
    const auto reading = [](const EntryLayout& e) -> const DrawItem* {
        for (const DrawItem& it : e.items)
            if (it.kind == DrawItem::Text && (it.role == WordFonts::Transcription || it.role == WordFonts::Kana)) return &it;
        return nullptr;
    };
    struct C {
        const char* why;
        TranscriptionScript script;
        double share;
    } drawn[] = {{"romaji", TranscriptionScript::Romaji, 0.6}, {"hiragana", TranscriptionScript::Hiragana, 0.4}};
    for (const C& c : drawn) {
        SCOPED_TRACE(c.why);
        const EntryLayout e = layout(kanjiWord, c.script, false);
        const DrawItem* icon = speaker(e);
        const DrawItem* tr = reading(e);
        ASSERT_TRUE(icon && tr);
        const double lh = f.fm(tr->role).height();
        const int step = int((lh - 10) / 5);
        EXPECT_EQ(icon->number, step);
        EXPECT_EQ(e.SpeakerIconSize, SpeakerIconWidth(step));
        EXPECT_DOUBLE_EQ(icon->x, tr->x + f.fm(tr->role).horizontalAdvance(tr->text) +
                                      (tr->role == WordFonts::Transcription ? ExtraPixels(tr->text) : 0));
        EXPECT_DOUBLE_EQ(icon->y + icon->y2 / 2, std::round(tr->y + lh * c.share));
    }
    // Shown only on the speaker: 7 before where the reading would start.
    // The layouts a pointer is read from stay alive while it is read.
    const EntryLayout romaji = layout(kanjiWord, TranscriptionScript::Romaji, false);
    const DrawItem* romajiReading = reading(romaji);
    const EntryLayout onSpeaker = layout(kanjiWord, TranscriptionScript::Romaji, true);
    ASSERT_TRUE(romajiReading && speaker(onSpeaker));
    EXPECT_EQ(reading(onSpeaker), nullptr);
    EXPECT_DOUBLE_EQ(speaker(onSpeaker)->x, romajiReading->x - 7);
    // A kana word in kana: where its romaji reading would start.
    const EntryLayout kanaWordInRomaji = layout(kanaWord, TranscriptionScript::Romaji, false);
    const DrawItem* kanaRomaji = reading(kanaWordInRomaji);
    const EntryLayout kanaInKana = layout(kanaWord, TranscriptionScript::Hiragana, false);
    ASSERT_TRUE(kanaRomaji && speaker(kanaInKana));
    EXPECT_DOUBLE_EQ(speaker(kanaInKana)->x, kanaRomaji->x);
    // Its hint over the headword also leads to the sound.
    ASSERT_FALSE(kanaInKana.hints.isEmpty());
    EXPECT_EQ(kanaInKana.hints[0].tr, QStringLiteral("kou/"));
    EXPECT_TRUE(kanaInKana.hints[0].speaker);
}

// With the reading shown only on the speaker every hint area stands 7
// pixels back, as the icon does: a tilde reading's, a reference's
// transcription and the hidden reading's over the headword; with the
// reading drawn they cover what they hint at.
TEST(WordRender, HintAreasMoveBackWithTheSpeakerCarryingTheReading) {
    Scope s;
    const auto t = Table();
    const WordFonts f = WordFonts::current();
    const auto hint = [](const EntryLayout& e, const char* tr) -> const HintArea* {
        for (const HintArea& h : e.hints)
            if (h.tr == QString::fromUtf8(tr)) return &h;
        return nullptr;
    };
    for (const bool onSpeaker : {false, true}) {
        SCOPED_TRACE(onSpeaker ? "reading on the speaker" : "reading drawn");
        const double back = onSpeaker ? 7 : 0;
        LayoutOptions o = Options();
        o.speakerIcons = true;
        o.transcriptionOnSpeaker = onSpeaker;

        const EntryLayout tilde = LayoutEntry(Word(9, {1479, 0, 0, 0}, "", "kyuu", "(n) rest ~suru"), o, f, {});
        const DrawItem* suru = ItemIs(tilde, QStringLiteral("~suru"));
        const HintArea* th = hint(tilde, "~suru");
        ASSERT_TRUE(suru && th);
        EXPECT_DOUBLE_EQ(th->x1, suru->x - back);
        EXPECT_GT(th->x2 - th->x1, f.fm(suru->role).horizontalAdvance(suru->text));

        const EntryLayout ref = LayoutEntry(t.at(183843), o, f, LookupIn(t));
        ASSERT_EQ(ref.refs.size(), 1);
        const HintArea* rh = hint(ref, "nihon/");
        ASSERT_TRUE(rh);
        EXPECT_DOUBLE_EQ(rh->x1, ref.refs[0].x1 - back);

        // The word's own reading: over the drawn reading, or over the
        // headword from X 5 when only the speaker carries it.
        const HintArea* own = hint(ref, "nihonshoku/");
        ASSERT_TRUE(own);
        const DrawItem* drawn = ItemIs(ref, QStringLiteral("[nihonshoku]"));
        EXPECT_EQ(drawn == nullptr, onSpeaker);
        EXPECT_DOUBLE_EQ(own->x1, onSpeaker ? 5 - back : drawn->x);
    }
}

// The icon is the toolkit's loudspeaker, painted where the layout put it,
// and a click on it in a result column plays the word.
TEST(WordRender, TheSpeakerIconIsPaintedAndHitInItsBox) {
    Scope s;
    const WordFonts f = WordFonts::current();
    LayoutOptions o = Options(400);
    o.speakerIcons = true;
    const EntryLayout e = LayoutEntry(Word(8, {2160, 0, 0, 0}, "", "hi", "day"), o, f, {});
    const DrawItem* icon = nullptr;
    for (const DrawItem& it : e.items)
        if (it.kind == DrawItem::Speaker) icon = &it;
    ASSERT_NE(icon, nullptr);
    QImage with(400, 80, QImage::Format_ARGB32_Premultiplied), without(400, 80, QImage::Format_ARGB32_Premultiplied);
    with.fill(Qt::white);
    without.fill(Qt::white);
    {
        QPainter p(&with);
        PaintEntry(p, e, f, 0, 0);
        EntryLayout bare = e;
        bare.items.removeIf([](const DrawItem& it) { return it.kind == DrawItem::Speaker; });
        QPainter q(&without);
        PaintEntry(q, bare, f, 0, 0);
    }
    QRect ink;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isNull());
    EXPECT_NEAR(ink.left(), icon->x + 5 + std::max(1, icon->number), 1);
    EXPECT_EQ(ink.top(), int(icon->y));
    EXPECT_EQ(ink.bottom(), int(icon->y + icon->y2) - 1);
    EXPECT_LE(ink.right(), int(icon->x) + e.SpeakerIconSize + 5);

    FoundWords fw;
    fw.WQ.push_back(Word(8, {2160, 0, 0, 0}, "", "hi", "day"));
    fw.WQOrder = {0};
    WordPage page;
    page.begin(&fw, 0, PageGeometry(), o, &f, {});
    while (page.step(10)) {
    }
    ASSERT_FALSE(page.images().empty());
    const double top = page.images()[0].tops[0];
    EXPECT_EQ(page.hitTest(0, QPointF(ink.center().x(), top + ink.center().y())).speakerEntry, 0);
    EXPECT_EQ(page.hitTest(0, QPointF(int(icon->x) + e.SpeakerIconSize + 8, top + ink.center().y())).speakerEntry, -1);
}

// "(!n)" in a meaning: a small triangle over the n-th letter of the word
// before it, the accent only in the plain text; a "|" right after the mark
// leaves a blank's width.
TEST(WordRender, AStressMarkIsATriangleOverItsLetter) {
    Scope s;
    struct C {
        const char* why;
        bool russian;
        const char* meaning;
        const char* drawn;  // the run as drawn
        const char* plain;  // its plain-text copy
        const char* after;  // the run that follows
        bool blank;         // a blank's width before it
    } cases[] = {
        {"romaji word", false, "kimono(!2) robe", "kimono", "ki\u0301mono", " robe", false},
        {"cyrillic word, italic after", true, "вода(!2)#кол#", "вода", "во\u0301да", "кол", true},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.why);
        RussianData = c.russian;
        const WordFonts f = WordFonts::current();
        const EntryLayout e = LayoutEntry(Word(9, {1479, 0, 0, 0}, "", "mizu", c.meaning), Options(), f, {});
        for (const DrawItem& it : e.items) EXPECT_FALSE(it.text.contains(QChar(0x0301))) << it.text.toStdString();
        EXPECT_TRUE(e.plain.contains(QString::fromUtf8(c.plain))) << e.plain.toStdString();
        const DrawItem* run = ItemIs(e, QString::fromUtf8(c.drawn));
        ASSERT_NE(run, nullptr);
        const DrawItem* accent = nullptr;
        for (const DrawItem& it : e.items)
            if (it.kind == DrawItem::Accent) accent = &it;
        ASSERT_NE(accent, nullptr);
        EXPECT_EQ(accent->number, 2);
        EXPECT_EQ(accent->text, run->text);
        EXPECT_DOUBLE_EQ(accent->x, run->x);
        EXPECT_DOUBLE_EQ(accent->y, run->y + 1);
        const DrawItem* next = ItemIs(e, QString::fromUtf8(c.after));
        ASSERT_NE(next, nullptr);
        const QFontMetricsF& fm = f.fm(run->role);
        EXPECT_DOUBLE_EQ(next->x, run->x + fm.horizontalAdvance(run->text) +
                                      (c.blank ? f.fm(WordFonts::Translation).horizontalAdvance(QLatin1Char(' ')) : 0));
        // Painted: ink above the second letter, just under the line's top,
        // where the letters themselves leave the line empty.
        EntryLayout bare = e;
        bare.items.removeIf([](const DrawItem& it) { return it.kind == DrawItem::Accent; });
        QImage with(500, 60, QImage::Format_ARGB32_Premultiplied), without(500, 60, QImage::Format_ARGB32_Premultiplied);
        with.fill(Qt::white);
        without.fill(Qt::white);
        {
            QPainter p(&with);
            PaintEntry(p, e, f, 0, 0);
            QPainter q(&without);
            PaintEntry(q, bare, f, 0, 0);
        }
        const double letter = run->x + fm.horizontalAdvance(run->text.left(1)) + fm.horizontalAdvance(run->text[1]) / 2;
        QRect ink;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isNull());
        EXPECT_NEAR(ink.center().x(), letter, 1.5);
        EXPECT_GE(ink.top(), int(run->y));
        EXPECT_LE(ink.bottom(), int(run->y) + 4);
    }
}

// A reference's label after text sits in the reference font lowered to the
// text's middle; the comma of a repeated code is text-sized on the text's
// line; the target's transcription in brackets in the reference colour a
// little higher, under kana without brackets in the transcription colour
// a little lower.
TEST(WordRender, AReferenceLabelAndTranscriptionSitOnTheSenseLine) {
    Scope s;
    const auto t = Table();
    const WordFonts f = WordFonts::current();
    {
        const EntryLayout e = LayoutEntry(t.at(183843), Options(), f, LookupIn(t));
        const DrawItem* text = ItemWith(e, QStringLiteral("Japanese food"));
        const DrawItem* label = ItemIs(e, QStringLiteral("  same as  "));
        ASSERT_TRUE(text && label);
        EXPECT_EQ(label->role, WordFonts::Ref);
        // The whole reference stands a pixel below the line.
        EXPECT_DOUBLE_EQ(label->y, text->y + 1 + FontBaselineOffset(f.font[WordFonts::Translation], f.font[WordFonts::Ref]));
        ASSERT_EQ(e.refs.size(), 1);
        EXPECT_DOUBLE_EQ(e.refs[0].y, text->y + 1 + (f.fm(WordFonts::Translation).height() - e.refs[0].h) / 2);
        // A kana usage mark after text likewise.
        const EntryLayout usage = LayoutEntry(Word(9, {1479, 0, 0, 0}, "", "mizu", "water ^@123456"), Options(), f, {});
        const DrawItem* before = ItemWith(usage, QStringLiteral("water"));
        const DrawItem* mark = ItemWith(usage, QStringLiteral("Usu. in katakana"));
        ASSERT_TRUE(before && mark);
        EXPECT_DOUBLE_EQ(mark->y, before->y + 1 + FontBaselineOffset(f.font[WordFonts::Translation], f.font[WordFonts::Ref]));
        const EntryLayout two = LayoutEntry(t.at(183844), Options(), f, LookupIn(t));
        const DrawItem* water = ItemWith(two, QStringLiteral("water"));
        // A second reference of the same code: its comma in the reference
        // font, 3 pixels below the other labels.
        const DrawItem* comma = ItemIs(two, QStringLiteral(" ,  "));
        ASSERT_TRUE(water && comma);
        EXPECT_EQ(comma->role, WordFonts::Ref);
        EXPECT_DOUBLE_EQ(comma->y, water->y + 1 + FontBaselineOffset(f.font[WordFonts::Translation], f.font[WordFonts::Ref]) + 3);
    }
    struct C {
        const char* why;
        TranscriptionScript script;
        bool noBrackets;
        const char* shown;
        WordFonts::Role role;
        WordFonts::Role colourOf;
        double dy;
    } cases[] = {
        {"romaji", TranscriptionScript::Romaji, true, "  [nihon]", WordFonts::Transcription, WordFonts::Ref, 1 - 2},
        {"kana in brackets", TranscriptionScript::Hiragana, false, "  [にほん]", WordFonts::Kana, WordFonts::Ref, 1 + 4},
        {"kana without brackets", TranscriptionScript::Hiragana, true, "   にほん", WordFonts::Kana, WordFonts::Transcription, 1 + 4},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.why);
        LayoutOptions o = Options();
        o.transcription.Script = c.script;
        o.transcription.NoSquareBrackets = c.noBrackets;
        const EntryLayout e = LayoutEntry(t.at(183843), o, f, LookupIn(t));
        const DrawItem* text = ItemWith(e, QStringLiteral("Japanese food"));
        const DrawItem* tr = ItemIs(e, QString::fromUtf8(c.shown));
        ASSERT_TRUE(text && tr) << e.plain.toStdString();
        EXPECT_EQ(tr->role, c.role);
        EXPECT_EQ(tr->color, f.color[c.colourOf]);
        EXPECT_DOUBLE_EQ(tr->y, text->y + c.dy);
    }
}

// A kana-usage mark that opens a sense is drawn as a reference's first
// label: lower-cased, in the text's size, a pixel below the line.
TEST(WordRender, AUsageMarkOpeningASenseIsALowerCaseLabelInTheTextSize) {
    Scope s;
    const WordFonts f = WordFonts::current();
    struct Case {
        int language;
        bool russian;
        const char* label;
    } cases[] = {{LangEnglish, false, "usu. in katakana"}, {LangRussian, true, "чаще катаканой"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        InterfaceLanguage = k.language;
        RussianData = RussianEdition = k.russian;
        const EntryLayout e = LayoutEntry(Word(9, {1479, 0, 0, 0}, "", "mizu", "&water&^@"), Options(), f, {});
        const DrawItem* number = ItemIs(e, QStringLiteral("2. "));
        const DrawItem* mark = ItemIs(e, QString::fromUtf8(k.label));
        ASSERT_TRUE(number && mark) << e.plain.toStdString();
        EXPECT_EQ(mark->role, WordFonts::Translation);
        EXPECT_EQ(mark->color, f.color[WordFonts::Ref]);
        EXPECT_DOUBLE_EQ(mark->y, number->y - f.senseNumberDy + 1);
        EXPECT_TRUE(e.plain.endsWith(QStringLiteral("2) ") + QString::fromUtf8(k.label))) << e.plain.toStdString();
    }
}

// An italic part whose "|" closes inside a word gets a blank after it, two
// on the screen; a short label gives a pixel back after it.
TEST(WordRender, ItalicPartsEndingInsideAWordAndShortLabels) {
    Scope s;
    const WordFonts f = WordFonts::current();
    struct Case {
        const char* meaning;
        bool plainView;
        const char* italic;  // the italic run as drawn
    } cases[] = {
        {"x #n#dog", false, "n  "},
        {"x #n#dog", true, "n "},
        {"x #n# dog", false, "n"},
        {"x #n#, dog", false, "n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.meaning) + (k.plainView ? " in the plain-text view" : ""));
        LayoutOptions o = Options();
        o.plainTextView = k.plainView;
        const EntryLayout e = LayoutEntry(Word(9, {1479, 0, 0, 0}, "", "mizu", k.meaning), o, f, {});
        const DrawItem* italic = ItemIs(e, QString::fromUtf8(k.italic));
        ASSERT_NE(italic, nullptr) << e.plain.toStdString();
        EXPECT_EQ(italic->role, WordFonts::Italic);
        EXPECT_TRUE(e.plain.contains(QStringLiteral("x n"))) << e.plain.toStdString();
        EXPECT_FALSE(e.plain.contains(QStringLiteral("ndog"))) << e.plain.toStdString();
    }
    // "|vulg.|" opening a sense is a short label: what follows starts a
    // pixel before its end.
    const EntryLayout e = LayoutEntry(Word(9, {1479, 0, 0, 0}, "", "mizu", "#vulg.# word"), Options(), f, {});
    const DrawItem* label = ItemIs(e, QStringLiteral("vulg."));
    const DrawItem* next = ItemIs(e, QStringLiteral(" word"));
    ASSERT_TRUE(label && next);
    EXPECT_EQ(label->color, f.labelColor);
    EXPECT_DOUBLE_EQ(next->x, label->x + f.fm(WordFonts::Italic).horizontalAdvance(label->text) - 1);
}

// Under transcriptions on a line of their own a source reading broken onto
// a new line starts clear of them, as a reference does.
TEST(WordRender, ASourceReadingBrokenUnderOwnLineTranscriptionsStartsAtTen) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const WQType w = Word(9, {1479, 0, 0, 0}, "", "mizumizumizumizumizumizumizumizu",
                          "_aaaa bbbb cccc dddd[\"-temperotemperotempero\"]");
    const EntryLayout e = LayoutEntry(w, Options(280), f, {});
    const DrawItem* text = ItemWith(e, QStringLiteral("aaaa"));
    const DrawItem* source = ItemWith(e, QStringLiteral("tempero"));
    ASSERT_TRUE(text && source);
    ASSERT_EQ(text->x, 7) << "the senses start below the headword";
    ASSERT_GT(source->y, text->y);
    EXPECT_DOUBLE_EQ(source->x, 10);
}

FoundWords ManyWords(int n) {
    FoundWords fw;
    for (int i = 0; i < n; ++i) {
        fw.WQ.push_back(Word(1000 + i, {2160, 0, 0, 0}, "", "hi", "day"));
        fw.WQOrder.push_back(i);
    }
    fw.FoundTangoL = n;
    return fw;
}

TEST(WordSamples, WhichSampleFollowsASense) {
    SampleQuery q;
    for (int mn : {1, 2}) {
        WQType w;
        w.MN = mn;
        q.rows.append(w);
    }
    struct Case {
        qsizetype at;
        int sense;
        bool oneSense;
        bool follows;
    } cases[] = {
        {0, 1, false, true},  {0, 2, false, false}, {1, 2, false, true}, {1, 1, false, false},
        {1, 7, true, true},   {2, 1, true, false},  {2, 2, false, false},
    };
    for (const Case& c : cases) {
        q.at = c.at;
        EXPECT_EQ(ThereIsExampleForThisMeaning(q, c.sense, c.oneSense), c.follows) << c.at << " " << c.sense;
    }
}

// A section 2 word of two senses and a one-sense word, with their samples
// in a small words table; the samples are stored out of sense order.
TEST(WordSamples, EachSenseIsFollowedByItsOwnSamples) {
    Scope s;
    wordsfixture::Db db;
    db::Statement ins(db.conn, QStringLiteral("insert into Tango (Nomer,Section,Anchor,K1,K2,K3,K4,Kana,Reading,Meaning,MN,"
                                              "Utility,Yo) values (?,?,?,?,0,0,0,?,?,?,?,10,'')"));
    struct R {
        int nomer, section, anchor, k1;
        const char* kana;
        const char* meaning;
        int mn;
    } rows[] = {
        {300001, 2, 0, 2160, "", "&(n) alpha sense&beta sense", 0},
        {300002, 2, 0, 1479, "", "(n) gamma sense", 0},
        {300010, 8, 300001, 2160, "", "sample two", 2},
        {300011, 8, 300001, 2598, "", "sample one", 1},
        {300012, 8, 300001, 0, "0^ko:", "sample one more", 1},
        {300013, 8, 300002, 1479, "", "sample three", 3},
        {300014, 8, 183842, 1479, "", "sample of a first section word", 1},
    };
    for (const R& r : rows) {
        ins.reset();
        ins.bind(1, r.nomer).bind(2, r.section).bind(3, r.anchor).bind(4, r.k1).bind(5, QString::fromUtf8(r.kana));
        ins.bind(6, QStringLiteral("x")).bind(7, QString::fromUtf8(r.meaning)).bind(8, r.mn);
        ins.run();
    }
    ASSERT_EQ(ReadSamples(db.conn, 300001, false).size(), 3);
    EXPECT_EQ(ReadSamples(db.conn, 300001, false).front().Meaning, QStringLiteral("sample one"));

    FoundWords fw;
    const std::map<int, WQType> t = Table();
    fw.WQ.push_back(t.at(183842));
    for (int n : {300001, 300002}) {
        WQType w = Word(n, {n == 300001 ? 2160 : 1479, 0, 0, 0}, "", "x", n == 300001 ? "&(n) alpha sense&beta sense" : "(n) gamma sense");
        w.Section = 2;
        fw.WQ.push_back(w);
    }
    const WordFonts f = WordFonts::current();
    WordPage p;
    p.samplesOf = [&db](int n) { return ReadSamples(db.conn, n, false); };
    p.begin(&fw, 0, PageGeometry(), Options(), &f, {});
    while (p.step(10)) {
    }
    std::map<int, const EntryLayout*> byNomer;
    for (const ResultImage& im : p.images())
        for (const EntryLayout& e : im.entries) byNomer[e.nomer] = &e;
    ASSERT_EQ(byNomer.size(), 3u);
    const auto topOf = [](const EntryLayout& e, const QString& text) {
        for (const DrawItem& it : e.items)
            if (it.text.contains(text)) return it.y;
        return -1.0;
    };
    const auto leftOf = [](const EntryLayout& e, const QString& text) {
        for (const DrawItem& it : e.items)
            if (it.text.contains(text)) return it.x;
        return -1.0;
    };
    // Sense 1, its two samples in stored order, sense 2, its sample.
    const EntryLayout& two = *byNomer[300001];
    const QStringList order{"alpha sense", "sample one", "sample one more", "beta sense", "sample two"};
    qsizetype at = -1;
    double y = -1;
    for (const QString& text : order) {
        const qsizetype next = two.plain.indexOf(text, at + 1);
        EXPECT_GT(next, at) << text.toStdString() << " in " << two.plain.toStdString();
        at = next;
        const double top = topOf(two, text);
        EXPECT_GT(top, y) << text.toStdString();
        y = top;
    }
    // The sample writings: kanji and kana of their own, indented under the senses.
    EXPECT_TRUE(two.plain.contains(QStringLiteral("本")));
    EXPECT_TRUE(two.plain.contains(QStringLiteral("コー")));
    // (senses are drawn 7 right of the sense left edge, samples 20)
    EXPECT_DOUBLE_EQ(leftOf(two, QStringLiteral("本")) - leftOf(two, QStringLiteral("1. ")), 13);
    EXPECT_GT(leftOf(two, QStringLiteral("sample one")), leftOf(two, QStringLiteral("本")));
    // (beside it, centred on its line in the translation font a pixel smaller)
    EXPECT_DOUBLE_EQ(topOf(two, QStringLiteral("sample one")),
                     std::round(topOf(two, QStringLiteral("本")) + std::round(f.fm(WordFonts::KanjiRef).height()) / 2 -
                                f.fm(WordFonts::SampleTranslation).height() / 2));
    EXPECT_GT(two.height, topOf(two, QStringLiteral("sample two")));
    // A meaning of one sense takes a sample of any sense number.
    const EntryLayout& one = *byNomer[300002];
    EXPECT_GT(one.plain.indexOf(QStringLiteral("sample three")), one.plain.indexOf(QStringLiteral("gamma sense")));
    EXPECT_GT(topOf(one, QStringLiteral("sample three")), topOf(one, QStringLiteral("gamma sense")));
    // A first section word draws no samples.
    EXPECT_FALSE(byNomer[183842]->plain.contains(QStringLiteral("sample")));
}

// A sample's meaning follows its writing on its line while there is room,
// else it starts below, indented past the writing's start.
TEST(WordSamples, ALongSampleMeaningGoesBelowItsWriting) {
    Scope s;
    const WordFonts f = WordFonts::current();
    WQType w = Word(300001, {2160, 0, 0, 0}, "", "x", "(n) alpha sense");
    w.Section = 2;
    for (const char* meaning : {"short", "a sample meaning long enough to need far more room than a narrow column has"}) {
        SampleQuery q;
        WQType smp = Word(300010, {2598, 0, 0, 0}, "", "", meaning);
        smp.MN = 1;
        q.rows.append(smp);
        const EntryLayout e = LayoutEntry(w, Options(260), f, {}, &q);
        EXPECT_TRUE(q.eof());
        const DrawItem* glyph = nullptr;
        const DrawItem* text = nullptr;
        for (const DrawItem& it : e.items) {
            if (it.text == QStringLiteral("本")) glyph = &it;
            if (it.text.startsWith(QString::fromUtf8(meaning).left(5)) && !text) text = &it;
        }
        ASSERT_TRUE(glyph && text) << meaning;
        const bool beside = std::strlen(meaning) < 10;
        EXPECT_EQ(text->y > glyph->y + 1, !beside) << meaning;
        EXPECT_EQ(text->x > glyph->x + 7, beside) << meaning;
        EXPECT_GT(e.height, text->y) << meaning;
    }
}

// The sense number takes the translation font made smaller for the small
// sizes (by family) and sits lower by what that returns; the sense text
// follows it at its own width, on the line's own top.
TEST(WordRender, SenseNumberTakesTheSmallFontFix) {
    Scope s;
    struct Case {
        const char* family;
        int size, numberSize, drop;
    } cases[] = {
        {"Arial", 12, 10, ScaleInt(2)},
        {"Courier New", 10, 8, ScaleInt(1)},
        {"Times New Roman", 11, 9, ScaleInt(1)},
        {"Georgia", 10, 10, 0},  // keeps its size
        {"Arial", 14, 14, 0},
    };
    for (const Case& c : cases) {
        WordFonts f = WordFonts::current();
        f.font[WordFonts::Translation] = QFont(QString::fromLatin1(c.family));
        f.font[WordFonts::Translation].setPixelSize(c.size);
        f.measure();
        const EntryLayout e = LayoutEntry(Word(7, {1479, 0, 0, 0}, "", "mizu", "&alpha&beta"), Options(), f, {});
        const DrawItem* one = ItemIs(e, QStringLiteral("1. "));
        const DrawItem* alpha = ItemWith(e, QStringLiteral("alpha"));
        ASSERT_TRUE(one && alpha) << c.family << c.size;
        EXPECT_EQ(f.font[one->role].pixelSize(), c.numberSize) << c.family << c.size;
        EXPECT_EQ(f.font[alpha->role].pixelSize(), c.size) << c.family << c.size;
        EXPECT_DOUBLE_EQ(one->y, alpha->y + c.drop) << c.family << c.size;
        EXPECT_DOUBLE_EQ(alpha->x, one->x + f.fm(one->role).horizontalAdvance(QStringLiteral("1. ")))
            << c.family << c.size;
    }
}

// A sample's meaning takes the translation fonts a pixel smaller, and the
// next sense the row's own again; a sample marked "1" has the rhomb, four
// strokes before its writing; a row that ends with a sample ends a quarter
// of the sample's text size below it, any other row half its own.
TEST(WordSamples, SampleRowFontsRhombAndRowEnd) {
    Scope s;
    const WordFonts f = WordFonts::current();
    EXPECT_EQ(f.font[WordFonts::SampleTranslation].pixelSize(), f.font[WordFonts::Translation].pixelSize() - 1);
    EXPECT_EQ(f.font[WordFonts::SampleItalic].pixelSize(), f.font[WordFonts::Italic].pixelSize() - 1);
    EXPECT_EQ(f.font[WordFonts::SampleItalic].italic(), f.font[WordFonts::Italic].italic());
    const double sampleSize = std::round(f.fm(WordFonts::KanjiRef).height());
    const double rowSize = std::round(f.fm(WordFonts::Kanji).height());
    const double lh = f.fm(WordFonts::SampleTranslation).height();
    const double tlh = f.fm(WordFonts::Translation).height();
    WQType w = Word(300001, {2160, 0, 0, 0}, "", "x", "&(n) alpha sense&beta sense");
    w.Section = 2;
    struct Case {
        int mn;
        const char* hyphens;
    } cases[] = {{1, "1"}, {2, ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mn);
        SampleQuery q;
        WQType smp = Word(300010, {2598, 0, 0, 0}, "", "", "plain |italic| words");
        smp.MN = k.mn;
        smp.Hyphens = QString::fromUtf8(k.hyphens);
        q.rows.append(smp);
        const EntryLayout e = LayoutEntry(w, Options(), f, {}, &q);
        const DrawItem* glyph = nullptr;
        for (const DrawItem& it : e.items)
            if (it.kind == DrawItem::Glyph && it.text == QStringLiteral("本")) glyph = &it;
        const DrawItem* plain = ItemWith(e, QStringLiteral("plain"));
        const DrawItem* italic = ItemWith(e, QStringLiteral("italic"));
        const DrawItem* words = ItemWith(e, QStringLiteral("words"));
        const DrawItem* alpha = ItemWith(e, QStringLiteral("alpha"));
        const DrawItem* beta = ItemWith(e, QStringLiteral("beta"));
        ASSERT_TRUE(glyph && plain && italic && words && alpha && beta);
        EXPECT_EQ(plain->role, WordFonts::SampleTranslation);
        EXPECT_EQ(italic->role, WordFonts::SampleItalic);
        EXPECT_EQ(alpha->role, WordFonts::Translation);
        EXPECT_EQ(beta->role, WordFonts::Translation);

        QList<QLineF> strokes;
        for (const DrawItem& it : e.items) {
            EXPECT_NE(it.text, QString(QChar(0x25C6)));
            if (it.kind == DrawItem::Line && it.color == f.rhombColor) strokes << QLineF(it.x, it.y, it.x2, it.y2);
        }
        if (k.mn == 1) {
            // From the sense left edge + 2 (the writing starts at + 20), one above the row.
            const double a = glyph->x - 18, b = glyph->y - 1;
            EXPECT_EQ(strokes, (QList<QLineF>{{a, b + 9, a + 5, b + 4},
                                              {a + 5, b + 4, a + 10, b + 9},
                                              {a + 10, b + 9, a + 5, b + 14},
                                              {a + 5, b + 14, a, b + 9}}));
            // The next sense a quarter line below the sample, in the row's fonts.
            EXPECT_DOUBLE_EQ(beta->y, words->y + std::round(lh / 4) + 2 + tlh);
            EXPECT_DOUBLE_EQ(e.next, e.height + std::round(rowSize / 2));
        } else {
            EXPECT_TRUE(strokes.isEmpty());
            EXPECT_GT(words->y, beta->y);
            EXPECT_DOUBLE_EQ(e.height, words->y + std::round(lh / 4) + lh);
            EXPECT_DOUBLE_EQ(e.next, e.height + std::round(sampleSize / 4));
        }
    }
}

// In the second section a sense is cut at a reference after a blank past
// its second character; the reference goes on a line of its own, a line
// height in and 6 more down, its label as written. Elsewhere the reference
// stays on the sense's line (lower-cased at a sense's start).
TEST(WordSamples, ASecondSectionSenseGoesOnFromItsReferenceOnALineOfItsOwn) {
    Scope s;
    const auto t = Table();
    const WordFonts f = WordFonts::current();
    const double tlh = f.fm(WordFonts::Translation).height();
    struct Case {
        int section;
        const char* meaning;
        const char* first;  // the text before the reference, or after it
        const char* label;
        bool cut;
    } cases[] = {
        {2, "alpha sense ^^3183842", "alpha", "Not to be confused with", true},
        {2, "a ^^3183842", "a ", "Not to be confused with", true},
        {1, "alpha sense ^^3183842", "alpha", "Not to be confused with", false},
        {2, "alpha sense,^^3183842", "alpha", "Not to be confused with", false},
        {2, "^^3183842 alpha", "alpha", "not to be confused with", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.meaning);
        WQType w = Word(300001, {2160, 0, 0, 0}, "", "x", k.meaning);
        w.Section = k.section;
        SampleQuery none;
        const EntryLayout e = LayoutEntry(w, Options(), f, LookupIn(t), &none);
        const DrawItem* text = ItemWith(e, QString::fromUtf8(k.first));
        const DrawItem* label = ItemWith(e, QString::fromUtf8(k.label));
        ASSERT_TRUE(text && label);
        ASSERT_EQ(e.refs.size(), 1);
        // A reference stands a pixel below its line.
        const double lineY = label->y - 1;
        if (k.cut) {
            EXPECT_DOUBLE_EQ(label->x, text->x + tlh);
            EXPECT_DOUBLE_EQ(lineY, text->y + 6 + tlh);
            EXPECT_GT(e.height, lineY + tlh - 1);
        } else {
            EXPECT_DOUBLE_EQ(lineY, text->y);
        }
    }
}

TEST(WordRender, PagesOfFiveHundredEntries) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const FoundWords fw = ManyWords(1200);
    WordPage p;
    struct Step {
        int drawn;
        bool more;
        int next;
    } steps[] = {{500, true, 500}, {500, true, 1000}, {200, false, 1200}};
    int first = 0;
    for (const Step& st : steps) {
        p.begin(&fw, first, PageGeometry(), Options(), &f, {});
        while (p.step(37)) {
        }
        EXPECT_EQ(p.drawn(), st.drawn);
        EXPECT_EQ(p.hasMore(), st.more);
        EXPECT_EQ(p.nextIndex(), st.next);
        for (const ResultImage& im : p.images()) {
            EXPECT_LE(int(im.entries.size()), WordPage::MaxEntriesPerImage);
            EXPECT_LE(im.height, PageGeometry().imageHeightLimit);
        }
        first = p.nextIndex();
    }
}

TEST(WordRender, StoppedAndRestartedPagesDrawNothingTwice) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const FoundWords fw = ManyWords(300);
    WordPage p;
    p.begin(&fw, 0, PageGeometry(), Options(), &f, {});
    EXPECT_TRUE(p.step(40));
    const unsigned old = p.generation();
    p.stop();
    EXPECT_FALSE(p.step(40));
    EXPECT_TRUE(p.stopped());
    EXPECT_EQ(p.drawn(), 40);
    EXPECT_FALSE(p.hasMore());
    // A new page replaces the old one; its entries are each laid out once.
    std::vector<int> seen;
    p.onEntry = [&](const WQType& w, const EntryLayout&) { seen.push_back(w.Nomer); };
    p.begin(&fw, 0, PageGeometry(), Options(), &f, {});
    EXPECT_NE(p.generation(), old);
    while (p.step(25)) {
    }
    ASSERT_EQ(seen.size(), 300u);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST(WordRender, MissingWordsAndOrderOutsideTheArrayAreSkipped) {
    Scope s;
    const WordFonts f = WordFonts::current();
    FoundWords fw = ManyWords(5);
    fw.WQ[2].Nomer = 0;                   // a group's word the table no longer has
    fw.WQOrder = {0, 1, 2, 99, -1, 3, 4};  // two positions point nowhere
    WordPage p;
    std::vector<int> seen;
    p.onEntry = [&](const WQType& w, const EntryLayout&) { seen.push_back(w.Nomer); };
    p.begin(&fw, 0, PageGeometry(), Options(), &f, {});
    while (p.step(10)) {
    }
    EXPECT_EQ(seen, (std::vector<int>{1000, 1001, 1003, 1004}));
}

// The plain-text copy puts the second section's words under the banner the
// drawn view has, once, whether the page reaches them or starts with them.
TEST(WordRender, ThePlainTextCopyBannersTheSecondSection) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const QString banner = QStringLiteral("  --- Данные из БЯРСа ---");
    struct Case {
        std::vector<int> sections;
        std::vector<int> bannerLines;  // where the banner stands among the lines
    } cases[] = {
        {{1, 1}, {}},
        {{1, 1, 2, 2}, {3}},
        {{2, 2}, {1}},
        // Samples after the second section stay under its one banner.
        {{1, 2, 8, 8}, {2}},
    };
    for (const Case& c : cases) {
        FoundWords fw = ManyWords(int(c.sections.size()));
        for (size_t i = 0; i < c.sections.size(); ++i) fw.WQ[i].Section = c.sections[i];
        WordPage p;
        p.begin(&fw, 0, PageGeometry(), Options(), &f, {});
        while (p.step(10)) {
        }
        const QStringList lines = p.plainText().split(QLatin1Char('\n'));
        std::vector<int> at;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i] == banner) {
                at.push_back(i);
                // An empty line either side, as in the drawn view's gap.
                EXPECT_TRUE(lines[i - 1].isEmpty());
                EXPECT_TRUE(lines.value(i + 1, QStringLiteral("x")).isEmpty());
            }
        EXPECT_EQ(at, c.bannerLines) << c.sections.size();
        // Every word keeps its own line.
        EXPECT_EQ(lines.size(), int(c.sections.size()) + 3 * int(c.bannerLines.size()));
    }
}

TEST(WordRender, ColumnsFillToTheirVisibleHeightThenMoveOn) {
    Scope s;
    const WordFonts f = WordFonts::current();
    const FoundWords fw = ManyWords(120);
    for (int columns : {1, 2, 3}) {
        PageGeometry g;
        g.columns = columns;
        g.visibleHeight[0] = g.visibleHeight[1] = g.visibleHeight[2] = 400;
        WordPage p;
        p.begin(&fw, 0, g, Options(), &f, {});
        while (p.step(50)) {
        }
        std::map<int, double> bottom;
        for (const ResultImage& im : p.images()) {
            bottom[im.column] += im.height;
            ASSERT_FALSE(im.entries.empty());
        }
        EXPECT_EQ(int(bottom.size()), columns);
        // Every column but the last shows its entries without scrolling.
        for (int c = 1; c < columns; ++c) {
            const ResultImage* first = nullptr;
            for (const ResultImage& im : p.images())
                if (im.column == c) first = &im;
            ASSERT_NE(first, nullptr);
            EXPECT_LE(first->tops.back() + first->entries.back().height, 400);
        }
    }
}

// A new image begun for the second section or after a hundred entries goes
// to column 2 as the second image, to the last column after that. Every image
// of the second section takes its background, only the first its banner.
TEST(WordRender, NewImagesMoveOnToTheNextColumns) {
    Scope s;
    const WordFonts f = WordFonts::current();
    using Image = std::tuple<int, bool, bool>;  // column, banner, second-section background
    struct Case {
        int columns;
        int words;
        int secondSectionFrom;  // index of the first section 2 word, or -1
        std::vector<Image> images;
    } cases[] = {
        {1, 4, 2, {{1, false, false}, {1, true, true}}},
        {2, 4, 2, {{1, false, false}, {2, true, true}}},
        {3, 4, 2, {{1, false, false}, {2, true, true}}},
        {2, 230, -1, {{1, false, false}, {2, false, false}, {2, false, false}}},
        {3, 230, -1, {{1, false, false}, {2, false, false}, {3, false, false}}},
        {3, 103, 101, {{1, false, false}, {2, false, false}, {3, true, true}}},
        {3, 300, 50, {{1, false, false}, {2, true, true}, {3, false, true}, {3, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " columns, " << c.words << " words");
        FoundWords fw = ManyWords(c.words);
        if (c.secondSectionFrom >= 0)
            for (int i = c.secondSectionFrom; i < c.words; ++i) fw.WQ[size_t(i)].Section = 2;
        PageGeometry g;
        g.columns = c.columns;
        g.visibleHeight[0] = g.visibleHeight[1] = g.visibleHeight[2] = 1000000;
        g.imageHeightLimit = 1000000;
        WordPage p;
        p.begin(&fw, 0, g, Options(), &f, {});
        while (p.step(50)) {
        }
        std::vector<Image> images;
        for (const ResultImage& im : p.images()) images.emplace_back(im.column, im.banner, im.secondSection);
        EXPECT_EQ(images, c.images);
    }
}

// Only the first two sections choose the background: samples (section 8)
// found after a second-section word stay on its colour, with no banner of
// their own, until a first-section word brings the ordinary one back. A
// page that starts on samples has the ordinary background.
TEST(WordRender, OnlyTheFirstTwoSectionsChangeTheBackground) {
    Scope s;
    const WordFonts f = WordFonts::current();
    using Image = std::pair<bool, bool>;  // banner, second-section background
    struct Case {
        const char* name;
        std::vector<int> sections;
        std::vector<Image> images;
    } cases[] = {
        {"word, second section, samples", {1, 2, 8, 8}, {{false, false}, {true, true}, {false, true}}},
        {"second section then samples", {2, 8}, {{true, true}, {false, true}}},
        {"samples then the first section again", {2, 8, 1}, {{true, true}, {false, true}, {false, false}}},
        {"a page that starts on samples", {8, 8}, {{false, false}}},
        {"samples after first-section words", {1, 8}, {{false, false}, {false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FoundWords fw = ManyWords(int(c.sections.size()));
        for (size_t i = 0; i < c.sections.size(); ++i) {
            fw.WQ[i].Section = c.sections[i];
            if (c.sections[i] == 8) fw.WQ[i].Anchor = 1000;
        }
        PageGeometry g;
        g.visibleHeight[0] = 1000000;
        WordPage p;
        p.begin(&fw, 0, g, Options(), &f, {});
        while (p.step(10)) {
        }
        std::vector<Image> images;
        for (const ResultImage& im : p.images()) images.emplace_back(im.banner, im.secondSection);
        EXPECT_EQ(images, c.images);
        // Every row is drawn, once.
        int rows = 0;
        for (const ResultImage& im : p.images()) rows += int(im.entries.size());
        EXPECT_EQ(rows, int(c.sections.size()));
    }
}

TEST(WordRender, HitTestOfAResultCell) {
    Scope s;
    const auto t = Table();
    const WordFonts f = WordFonts::current();
    FoundWords fw;
    for (int n : {150195, 183843, 183844}) fw.WQ.push_back(t.at(n));
    fw.WQOrder = {0, 1, 2};
    WordPage p;
    p.begin(&fw, 0, PageGeometry(), Options(), &f, LookupIn(t));
    while (p.step(10)) {
    }
    ASSERT_EQ(p.images().size(), 1u);
    const ResultImage& im = p.images()[0];
    ASSERT_EQ(im.entries.size(), 3u);
    auto centre = [&](int entry, const CharArea& a) {
        return QPointF(a.x + a.size / 2, im.tops[size_t(entry)] + a.y + a.size / 2);
    };
    // Above the first entry: nothing.
    EXPECT_EQ(p.hitTest(0, QPointF(20, 1)).entry, -1);
    // The kanji of the first and second entries.
    const HitResult k1 = p.hitTest(0, centre(0, im.entries[0].chars[0]));
    EXPECT_EQ(k1.entry, 0);
    EXPECT_EQ(k1.kanji, 1419);
    EXPECT_TRUE(k1.onGlyph);
    const HitResult k2 = p.hitTest(0, centre(1, im.entries[1].chars[1]));
    EXPECT_EQ(k2.entry, 1);
    EXPECT_EQ(k2.kanji, 2598);
    // A kana glyph is a glyph but no kanji.
    const HitResult kana = p.hitTest(0, centre(0, im.entries[0].chars[1]));
    EXPECT_TRUE(kana.onGlyph);
    EXPECT_EQ(kana.kanji, 0);
    // The reference to 日本 in the second entry, and the kanji reference of the third.
    ASSERT_EQ(im.entries[1].refs.size(), 1);
    const ReferenceArea& r = im.entries[1].refs[0];
    const HitResult ref = p.hitTest(0, QPointF((r.x1 + r.x2) / 2, im.tops[1] + r.y + r.h / 2));
    EXPECT_EQ(ref.reference, 183842);
    EXPECT_EQ(ref.kanji, 0);
    ASSERT_EQ(im.entries[2].refs.size(), 1);  // the missing word has no target area
    const ReferenceArea& kr = im.entries[2].refs[0];
    EXPECT_EQ(p.hitTest(0, QPointF((kr.x1 + kr.x2) / 2, im.tops[2] + kr.y + kr.h / 2)).reference, -1479);
    // The utility dot of the common word.
    ASSERT_EQ(im.entries[0].marks.size(), 1);
    const UtilitySpot& u = im.entries[0].marks[0];
    EXPECT_EQ(p.hitTest(0, QPointF(u.x + 1, im.tops[0] + u.y + 1)).utility, 1);
    // The written word at a glyph's line.
    bool first = false;
    EXPECT_EQ(p.textByPosition(0, 1, 20, im.tops[1] + 10, false, &first),
              CodeToText(2160) + CodeToText(2598) + CodeToText(1419));
    EXPECT_TRUE(first);
    EXPECT_TRUE(p.textByPosition(0, 1, -1, im.tops[1] + 10, false).isEmpty());
}

struct CaptionCase {
    int tc, found, before, drawn;
    bool stopped;
    int language;
    const char* text;
};

// Named by the heading wanted: a byte dump changes every run.
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.text; }

// Named by the language and the counts.
std::string captionCaseName(const ::testing::TestParamInfo<CaptionCase>& info) {
    const CaptionCase& c = info.param;
    const char* language[] = {"", "English", "Russian", "Italian"};
    return std::string(language[c.language]) + "_" + std::to_string(c.drawn) + "_of_" + std::to_string(c.found) +
           "_after_" + std::to_string(c.before) + (c.stopped ? "_stopped" : "");
}

class CaptionTable : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionTable, Heading) {
    const CaptionCase& c = GetParam();
    CaptionState s;
    s.tc = c.tc;
    s.found = c.found;
    s.before = c.before;
    s.drawn = c.drawn;
    s.stopped = c.stopped;
    s.language = c.language;
    EXPECT_EQ(FormHeading(s), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Words, CaptionTable,
    ::testing::Values(CaptionCase{500, 1234, 0, 500, false, 1, "First 500 words out of 1234"},
                      CaptionCase{1000, 1234, 500, 500, false, 1, "Words 501-1000 out of 1234"},
                      CaptionCase{234, 1234, 1000, 234, false, 1, "Last 234 words of 1234"},
                      CaptionCase{234, 1234, 1000, 234, false, 2, "Последние 234 слова из 1234"},
                      CaptionCase{21, 21, 0, 21, false, 2, "Найдено 21 слово"},
                      CaptionCase{12, 12, 0, 12, false, 2, "Найдено 12 слов"},
                      CaptionCase{3, 3, 0, 3, false, 2, "Найдено 3 слова"},
                      CaptionCase{1, 1, 0, 1, false, 3, "1 parola trovata"},
                      CaptionCase{5, 5, 0, 5, false, 3, "5 parole trovate"},
                      CaptionCase{1, 1, 0, 1, false, 1, "1 word found"},
                      CaptionCase{120, 300, 0, 120, true, 1, "First 120 words out of 300  (output stopped)"},
                      CaptionCase{-1, 4, 0, 4, false, 1, "Direct input"}),
    captionCaseName);

TEST(WordHistory, OrderOfElements) {
    WordHistory h;
    auto search = [&](const char* reading, int found) {
        h.beginSearch().Reading = QString::fromUtf8(reading);
        h.finishSearch(found);
    };
    search("kaku", 12);
    search("kaku", 12);    // a repeat leaves one element
    search("zzzz", 0);     // nothing found leaves none
    ASSERT_EQ(h.size(), 1);
    search("mizu", 3);
    search("hi", 40);
    ASSERT_EQ(h.size(), 3);
    EXPECT_EQ(h.top(), 2);
    // Two steps back, then a new search: it is appended after the newest.
    EXPECT_TRUE(h.back());
    EXPECT_TRUE(h.back());
    EXPECT_FALSE(h.back());
    EXPECT_EQ(h.current().Reading, QStringLiteral("kaku"));
    EXPECT_TRUE(h.canGoForward());
    search("taberu", 2);
    ASSERT_EQ(h.size(), 4);
    EXPECT_EQ(h.at(3).Reading, QStringLiteral("taberu"));
    EXPECT_EQ(h.at(2).Reading, QStringLiteral("hi"));
    EXPECT_EQ(h.top(), 3);
    EXPECT_FALSE(h.canGoForward());
    // Deleting the current element makes the newest current; deleting an
    // older one keeps the current one.
    h.select(1);
    h.remove(1);
    EXPECT_EQ(h.size(), 3);
    EXPECT_EQ(h.top(), 2);
    h.select(2);
    h.remove(0);
    EXPECT_EQ(h.top(), 1);
    EXPECT_EQ(h.current().Reading, QStringLiteral("taberu"));
    h.remove(7);  // outside: nothing
    EXPECT_EQ(h.size(), 2);
}

TEST(WordHistory, FiveDistinctWordsPerElement) {
    WordHistory h;
    h.beginSearch().Reading = QStringLiteral("hi");
    h.finishSearch(9);
    const int nomers[] = {5, 6, 5, 7, 8, 9, 10, 11};
    for (int n : nomers) h.recordWord(n, QString::number(n), QStringLiteral("r"), QStringLiteral("m"));
    const SQHType& q = h.current();
    EXPECT_EQ(q.TI, (std::array<int, 5>{5, 6, 7, 8, 9}));
    EXPECT_EQ(q.TW[2], QStringLiteral("7"));
    // A re-run records nothing.
    h.beginSearch().Reading = QStringLiteral("mizu");
    h.finishSearch(2);
    h.navigating = true;
    h.recordWord(1, QStringLiteral("x"), {}, {});
    EXPECT_EQ(h.current().TI[0], 0);
}

TEST(WordHistory, ReadingAndMeaningKeptForAWord) {
    EXPECT_EQ(HistoryReading(QStringLiteral("nihon*nippon"), QString()), QStringLiteral("nihon ..."));
    EXPECT_EQ(HistoryReading(QStringLiteral("korewa"), QStringLiteral("-4")), QStringLiteral("korewa"));
    EXPECT_EQ(HistoryMeaning(QStringLiteral("&(n) day; days&sun")), QStringLiteral("day"));
    // A gloss that is itself running text keeps the bar that asks for italics;
    // labels before a plain gloss do not.
    EXPECT_EQ(HistoryMeaning(QStringLiteral("#used as a given name#; other")), QStringLiteral("|used as a given name"));
    EXPECT_EQ(HistoryMeaning(QStringLiteral("#n, vs# study; learning")), QStringLiteral("study"));
}

}  // namespace

// The page and entry keys of a result column, on entries of 95, 100, 200,
// 1000 (taller than the 300-pixel view) and 100 pixels and a last one.
TEST(WordRender, ColumnKeysMoveByEntriesAndPages) {
    const std::vector<double> tops = {0, 95, 195, 395, 1395, 1495};
    const int height = 300, maximum = 1500;
    struct Case {
        ColumnKey key;
        int from, to;
    } cases[] = {
        {ColumnKey::Down, 0, 95},        {ColumnKey::Down, 100, 195},     // the entry after the one in view
        {ColumnKey::Down, 1495, 1495},                                    // the last entry: the view stays
        {ColumnKey::Up, 100, 95},        {ColumnKey::Up, 95, 0},          // the entry's top, then the one before
        {ColumnKey::Up, 0, 0},
        {ColumnKey::PageDown, 0, 195},                                    // a page, back to the entry's start
        {ColumnKey::PageDown, 395, 695},                                  // within a tall entry: a plain page
        {ColumnKey::PageDown, 1300, 1500},                                // at the end
        {ColumnKey::PageUp, 1495, 395},                                   // a tall last entry: twice the view
        {ColumnKey::PageUp, 395, 95},                                     // never stays where it was
        {ColumnKey::PageUp, 195, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnKeyScroll(tops, c.from, height, maximum, c.key), c.to) << int(c.key) << " from " << c.from;
    }
    EXPECT_EQ(ColumnKeyScroll({}, 40, height, maximum, ColumnKey::Down), 40) << "nothing drawn: nothing moves";
    // Entries that start between two pixels: each key still moves on by one
    // entry from where the one before left the view.
    const std::vector<double> between = {0, 95.4, 195.6, 395.4, 1395.5, 1495.2};
    const struct {
        std::vector<ColumnKey> keys;
        int to;
    } runs[] = {
        {{ColumnKey::Down}, 95},
        {{ColumnKey::Down, ColumnKey::Down}, 196},
        {{ColumnKey::Down, ColumnKey::Down, ColumnKey::Down}, 395},
        {{ColumnKey::Down, ColumnKey::Down, ColumnKey::Up}, 95},
        {{ColumnKey::Down, ColumnKey::Down, ColumnKey::Up, ColumnKey::Up}, 0},
        {{ColumnKey::PageDown, ColumnKey::Down}, 395},
        {{ColumnKey::Down, ColumnKey::Down, ColumnKey::Down, ColumnKey::PageUp}, 95},
    };
    for (const auto& r : runs) {
        int v = 0;
        for (ColumnKey k : r.keys) v = ColumnKeyScroll(between, v, height, maximum, k);
        EXPECT_EQ(v, r.to) << r.keys.size() << " keys, the last " << int(r.keys.back());
    }
}

// A reading written inside the writing follows the chosen script as the
// readings do, on the screen and in the plain-text copy; katakana in a
// katakana word.
TEST(WordRender, AnInlineReadingFollowsTheChosenScript) {
    Scope s;
    const WordFonts f = WordFonts::current();
    struct Case {
        TranscriptionScript script;
        const char* kana;
        const char* shown;
    } cases[] = {
        {TranscriptionScript::Romaji, "0/^kawa/", "/kawa/"},
        {TranscriptionScript::Cyrillic, "0/^kawa/", "/кава/"},
        // Its own "^" makes the writing a katakana word ...
        {TranscriptionScript::Hiragana, "0/^kawa/", "/カワ/"},
        // ... unless an "@" follows.
        {TranscriptionScript::Hiragana, "0/^kawa/@", "/かわ/"},
        {TranscriptionScript::Katakana, "0/^kawa/@", "/カワ/"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.kana) + " " + std::to_string(int(k.script)));
        CurrentTranscriptionSettings.Script = k.script;
        LayoutOptions o = Options();
        o.transcription.Script = k.script;
        const EntryLayout e = LayoutEntry(Word(9, {0, 0, 0, 0}, k.kana, "kawa", "river"), o, f, {});
        const DrawItem* r = ItemIs(e, QString::fromUtf8(k.shown));
        ASSERT_NE(r, nullptr) << e.plain.toStdString();
        EXPECT_EQ(r->color, f.color[WordFonts::Transcription]);
        EXPECT_TRUE(e.plain.contains(QString::fromUtf8(k.shown))) << e.plain.toStdString();
    }
}

// An italic part of a sense changes the font only: it keeps the
// translation's colour, whatever colour the italic font was given.
TEST(WordRender, AnItalicRunKeepsTheTranslationColour) {
    Scope s;
    WordFonts f = WordFonts::current();
    f.color[WordFonts::Italic] = 0xFF00A000;
    f.color[WordFonts::Translation] = 0xFF101010;
    const EntryLayout e = LayoutEntry(Word(9, {1479, 0, 0, 0}, "", "mizu", "cold #water# dog"), Options(), f, {});
    const DrawItem* italic = ItemIs(e, QStringLiteral("water"));
    ASSERT_NE(italic, nullptr) << e.plain.toStdString();
    EXPECT_EQ(italic->role, WordFonts::Italic);
    EXPECT_EQ(italic->color, 0xFF101010u);
}
