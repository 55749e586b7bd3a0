// Compound lines, name words, comments, kun references and links, read
// through the plain-text copy the composition writes beside the runs.
#include "entry/EntryCompounds.h"
#include "entry/KanjiRowDecoder.h"
#include "entry/EntryPainter.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/Syllables.h"
#include "toolkit/Transcription.h"

#include <QFontMetrics>
#include <QHash>
#include <QMap>
#include <QPoint>

#include <memory>

#include "settings/FontsAndColours.h"

#include <gtest/gtest.h>

#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include <QPainter>
#include <QRegularExpression>

#include <climits>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

struct StateGuard {
    TranscriptionSettings saved = CurrentTranscriptionSettings;
    bool russian = RussianData;
    int language = InterfaceLanguage;
    int points[3] = {KanjiCodePoints[527], KanjiCodePoints[2160], KanjiCodePoints[1]};
    StateGuard() {
        KanjiCodePoints[527] = 0x4F11;   // 休
        KanjiCodePoints[2160] = 0x65E5;  // 日
        // A slot the painter's character lookup samples: it sees the arrays changed.
        KanjiCodePoints[1] = 0x4E01;
        CurrentTranscriptionSettings = TranscriptionSettings();
        RussianData = false;
        InterfaceLanguage = LangEnglish;
    }
    ~StateGuard() {
        CurrentTranscriptionSettings = saved;
        RussianData = russian;
        InterfaceLanguage = language;
        KatakanaWord = false;
        KanjiCodePoints[527] = points[0];
        KanjiCodePoints[2160] = points[1];
        KanjiCodePoints[1] = points[2];
    }
};

// Kanji numbers of the fixture words: 休 527, 日 2160 (the guard gives them
// their code points, as the kanji arrays have them after start-up).
constexpr int kYasumu = 527;
constexpr int kHi = 2160;

QHash<int, TangoRow> words() {
    QHash<int, TangoRow> w;
    auto add = [&](int nomer, int k1, int k2, const char* kana, const char* reading, const char* meaning) {
        TangoRow r;
        r.Nomer = nomer;
        r.K = {k1, k2, 0, 0};
        r.Kana = u(kana);
        r.Reading = u(reading);
        r.Meaning = u(meaning);
        r.Utility = 10;
        w.insert(nomer, r);
    };
    add(62984, kYasumu, kHi, "", "kyu:jitsu", "(\\n\\)\\ holiday\\;\\ day off");
    add(100, kYasumu, 0, "1mu", "yasumu", "&to rest&to be absent&to sleep");
    add(101, kYasumu, kHi, "", "kyu:jitsu*yasumibi**", "holiday");
    add(102, kYasumu, 0, "", "kyu:", "!rare word");
    add(103, kYasumu, 0, "", "kyu:", ">3Yasumi");
    add(104, kYasumu, 0, "", "kyu:", "^062984");
    add(105, kYasumu, 0, "", "kyu:", "#col.#&a break");
    add(106, kYasumu, 0, "", "kyu:", "rest(!2)");
    add(107, kYasumu, 0, "", "kyu:", "*1 suspension");
    add(108, kYasumu, 0, "", "pa:tei", "party^_@");
    add(109, kYasumu, 0, "", "kyu:", "to grow, #in compounds# to rise");
    add(110, kYasumu, 0, "", "kyu:", "pine tree,=Pinus densiflora");
    add(111, kYasumu, 0, "", "kyu:", "to build ^062984");
    add(112, kYasumu, 0, "", "kyu:", "&to rest&&hardly ever");
    add(113, kYasumu, 0, "", "kyu:", "#adv# *6,*1in a lively way, *2 so");
    add(114, kYasumu, 0, "", "kyu:", "_to be at rest");
    add(115, kYasumu, 0, "", "kyu:", "to be at rest");
    add(116, kYasumu, kHi, "", "kyu:jitsu*yasumibi", "&a holiday from work&a day off from school");
    add(117, kYasumu, 0, "", "kyu:**yasumi", "rest");  // the first reading less important
    add(119, kYasumu, 0, "", "kyu:", "to build ^062984_");
    add(120, kYasumu, 0, "", "kyu:", "#n# a day of rest");
    add(121, kYasumu, 0, "", "kyu:", "a rest of some days #n# here");
    add(118, kYasumu, kHi, "", "", "a day off from work and school and everything else there is");
    add(122, kYasumu, 0, "", "kyu:", "rest(#on Sundays#) only");
    add(123, kYasumu, 0, "", "kyu:", "rest(on Sundays) only");
    add(190, kYasumu, 0, "", "kyu:", "to rest for a while *1&~shite to take a rest&to lie down for a while");
    add(191, kYasumu, 0, "", "kyu:", "to rest for a while *1 now&~shite to take a rest&to lie down for a while");
    add(192, kYasumu, 0, "", "kyu:", "wearing a kimono with the right side over the left (normally used only for the dead)");
    add(193, kYasumu, 0, "", "kyu:", "!#n-suf# a kind of rest @2 pause,=Quies quietis");
    add(194, kYasumu, 0, "", "kyu:", "#n-suf# a kind of rest @2 pause,=Quies quietis");
    add(195, kYasumu, 0, "", "kyu:", "rest&&#n-suf# a kind of rest @2 pause,=Quies quietis");
    add(196, kYasumu, 0, "", "kyu:", "!#col.#&rest&pause");
    add(124, kYasumu, 0, "", "kyu:", "rest(#pl.#), #col.# break");
    add(125, kYasumu, 0, "", "kyu:", "!rare rest&rare pause&rare stop");
    add(126, kYasumu, 0, "", "kyu:", "Yasumi&>3Kyu");
    add(127, kYasumu, 0, "", "kyu:", "rest.day;night,noon:dawn?dusk!now");
    add(128, kYasumu, 0, "", "kyu:", "e.g.here, 1,5 or 2.5; A.D.1 \"why?\"");
    add(129, kYasumu, 0, "", "kyu:", "rest(on days)only, stop.-go");
    add(130, kYasumu, 0, "", "kyu:", "н.э. and rest.");
    add(131, kYasumu, 0, "", "kyu:", "rest; #some# days");
    add(132, kYasumu, 0, "", "kyu:", "rest; #col#");
    add(133, kYasumu, 0, "", "kyu:", "rest, #col# days");
    add(134, kYasumu, 0, "", "kyu:", "rest 1#col# days");
    add(135, kYasumu, 0, "", "kyu:", "rest (a #col# b)");
    add(136, kYasumu, 0, "", "kyu:", "rest; #col# days");
    add(137, kYasumu, kHi, "12[bi]", "kyu:jitsu*yasumibi", "&a holiday from work&a day off from school");
    add(138, kYasumu, 0, "", "kyu:", "a long meaning that runs on and on ^062984");
    add(139, kYasumu, kHi, "12mimimimimimimimimimimimimimimimi", "yasumimimimimimimimimimimimimimimimi", "_to be at rest");
    add(140, kYasumu, 0, "", "kyu:", "^^162984");
    add(141, kYasumu, 0, "1(mu)", "yasumu", "to rest");
    add(142, kYasumu, 0, "", "kyu:", "#col.#&^062984");
    add(143, kYasumu, 0, "", "kyu:", "!rest (on Sundays)");
    add(144, kYasumu, 0, "", "kyu:", "&rest (on Sundays)&&pause (at times)");
    add(145, kYasumu, 0, "", "kyu:", "to be at rest");
    add(146, kYasumu, 0, "", "ka", "to be at rest");
    add(147, kYasumu, 0, "", "kyu:", "a long meaning that runs on and on ^#");
    add(148, kYasumu, 0, "", "kyu:", "rest ^@");
    add(149, kYasumu, 0, "", "kyu:", "rest ^^");
    // The same reading with the particle, written with and without は.
    add(150, kYasumu, 0, "1ha", "kyu:-ha ari", "rest is there");
    add(151, kYasumu, 0, "1mu", "kyu:-ha ari", "rest is there");
    // A reference to the word above as the first of several sub-meanings.
    add(152, kYasumu, 0, "", "kyu:", "^062984&to take a day off&&to idle");
    add(153, kYasumu, 0, "", "kyu:", "^^262984 (col.)&to take a day off");
    add(154, kYasumu, 0, "", "kyu:", "!^062984&to take a day off");
    // References in a row and references with text between them.
    add(155, kYasumu, 0, "", "kyu:", "first ^^162984 and then ^^162984 again");
    add(156, kYasumu, 0, "", "kyu:", "^^162984^^162984");
    add(157, kYasumu, 0, "", "kyu:", "^^162984 ^^162984");
    add(158, kYasumu, 0, "", "kyu:", "^^162984^^262984");
    add(159, kYasumu, 0, "", "kyu:", "short ^^1\"yasumi\" and kanji ^^2-2160");
    // A label before a meaning that wraps: beside the readings, on a line of
    // its own, and beside readings under a long word; an italic label that
    // opens the text itself.
    add(160, kYasumu, 0, "", "kyu:", "#col.#&the authorities; authority; the powers that be; the government of the day");
    add(161, kYasumu, 0, "", "kyu:", "_#col.#&the authorities; authority; the powers that be; the government of the day");
    add(162, kYasumu, kHi, "", "kyu:jitsukyu:jitsukyu:jitsu",
        "#col.#&the authorities; authority; the powers that be; the government of the day");
    add(163, kYasumu, 0, "", "kyu:", "#n# the authorities; authority; the powers that be; the government of the day");
    // References to a word the table lacks.
    add(164, kYasumu, 0, "", "kyu:", "to build ^099999");
    add(165, kYasumu, 0, "", "kyu:", "to build ^099999_ and rest");
    return w;
}

// The glyph size of a style's font (the painter's measure for kanji squares).
int lineHeightOfSize(RunStyle style);

// The fixture's words, looked up by number.
TangoLookup fixtureLookup() {
    static const QHash<int, TangoRow> table = words();
    return [](int nomer, TangoRow& row) {
        if (!table.contains(nomer)) return false;
        row = table.value(nomer);
        return true;
    };
}

struct Composed {
    QList<EntryLine> lines;
    QStringList plain;
};

Composed composeSlot(const QString& items, bool folded = false, bool allSingle = false, bool kana = false,
                     bool noSqBr = false) {
    DecodedKanji d;
    d.CompoundArray[1] = items;
    // A slot follows: the gap before the last slot's first rhomb word has a test of its own.
    d.CompoundArray[2] = u("2:62984");
    d.AllCompoundsWithSingleMeaning = allSingle;
    d.CommentBlockArray[2] = u("see also ^2160 and ^\"yasumi\"");
    CompoundContext ctx;
    ctx.Folded = folded;
    ctx.Base.KanaTranscription = kana;
    if (kana) {
        ctx.Base.NoSqBr = noSqBr;
        ctx.Base.KanaBracketOpen = noSqBr ? u("\u3000") : u("〘");
        ctx.Base.KanaBracketClose = noSqBr ? u("\u3000") : u("〙");
    }
    ctx.Lookup = fixtureLookup();
    Composed c;
    ComposeCompoundSlot(1, d, ctx, c.lines, c.plain);
    return c;
}

}  // namespace

// A reference to a word the table lacks keeps its label and shows no word:
// no kanji or kana of another word, no readings.
TEST(CompoundLines, AReferenceToAMissingWordShowsItsLabelOnly) {
    StateGuard guard;
    struct Case {
        const char* item;
        const char* copy;
    } cases[] = {
        {"1:164", "to build; See"},
        {"1:165", "to build; See and rest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const Composed composed = composeSlot(u(c.item));
        ASSERT_FALSE(composed.lines.isEmpty());
        int labels = 0;
        for (const EntryRun& r : composed.lines.first().Runs) {
            if (r.Style == RunStyle::RefLabel) ++labels;
            EXPECT_NE(r.Style, RunStyle::RefKanji) << r.Text.toStdString();
            EXPECT_NE(r.Style, RunStyle::RefTranscription) << r.Text.toStdString();
        }
        EXPECT_EQ(labels, 1);
        EXPECT_TRUE(composed.plain.first().contains(u(c.copy))) << composed.plain.first().toStdString();
    }
}

// Signs and flags of the item marks, as the copy writes them.
TEST(CompoundItems, MarksGiveSignsAndFlags) {
    struct Case {
        const char* reference;
        CompoundItem::Kind kind;
        int number;
        char sign;
        bool single;
        bool full;
    } cases[] = {
        {"62984", CompoundItem::Word, 62984, 0, false, false},
        {"62984^", CompoundItem::Word, 62984, '^', false, false},
        {"62984*", CompoundItem::Word, 62984, '*', false, false},
        {"62984&", CompoundItem::Word, 62984, '&', false, false},
        {"62984@", CompoundItem::Word, 62984, '@', false, false},
        {"62984#", CompoundItem::Word, 62984, 0, true, false},
        {"62984!", CompoundItem::Word, 62984, 0, false, true},
        {"62984*#", CompoundItem::Word, 62984, '*', true, false},
        {"62984^!", CompoundItem::Word, 62984, '^', false, true},
        {"62984*^", CompoundItem::Word, 62984, 0, false, false},   // second mark neither # nor !: no mark
        {"62984*#!", CompoundItem::Word, 62984, 0, false, false},  // three marks: no mark
        {"{2", CompoundItem::CommentRef, 2, 0, false, false},
        {"{x", CompoundItem::Skip, 0, 0, false, false},
        {"", CompoundItem::Skip, 0, 0, false, false},
        {"abc", CompoundItem::Skip, 0, 0, false, false},
        {"12x", CompoundItem::Skip, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        const CompoundItem item = ParseCompoundItem(u(c.reference));
        EXPECT_EQ(item.ItemKind, c.kind) << c.reference;
        EXPECT_EQ(item.Number, c.number) << c.reference;
        EXPECT_EQ(item.Sign, c.sign ? QChar(QLatin1Char(c.sign)) : QChar()) << c.reference;
        EXPECT_EQ(item.SingleMeaning, c.single) << c.reference;
        EXPECT_EQ(item.FullMeaning, c.full) << c.reference;
    }
}

// The first word marked "*" or "&" in the last slot of compounds gets the
// gap above it and an empty line before it in the copy; only that one.
TEST(CompoundLines, GapBeforeTheFirstRhombWordOfTheLastSlot) {
    StateGuard guard;
    DecodedKanji d;
    CompoundContext ctx;
    ctx.Lookup = fixtureLookup();
    d.CompoundArray[1] = u("1:62984*");
    d.CompoundArray[2] = u("2:62984,2:62984&,2:62984*");
    for (int slot : {1, 2}) {
        QList<EntryLine> lines;
        QStringList plain;
        ComposeCompoundSlot(slot, d, ctx, lines, plain);
        QList<bool> gaps;
        for (const EntryLine& l : lines) gaps << l.RhombGap;
        EXPECT_EQ(gaps, slot == 1 ? QList<bool>{false} : (QList<bool>{false, true, false})) << slot;
        EXPECT_EQ(plain.size(), lines.size() + (slot == 2 ? 1 : 0)) << slot;
        if (slot == 2) {
            EXPECT_TRUE(plain.value(1).isEmpty());
        }
    }
    // Once per entry.
    QList<EntryLine> again;
    QStringList plain;
    ComposeCompoundSlot(2, d, ctx, again, plain);
    for (const EntryLine& l : again) EXPECT_FALSE(l.RhombGap);
}

TEST(CompoundLines, CopyHoldsSignWordReadingAndMeaning) {
    StateGuard guard;
    const QString word = CodeToText(kYasumu) + CodeToText(kHi);
    struct Case {
        const char* items;
        QString expected;
    } cases[] = {
        {"1:62984", u("\u3000") + word + u(" kyu\u0304jitsu (n) holiday; day off")},
        {"1:62984^", u("△") + word + u(" kyu\u0304jitsu (n) holiday; day off")},
        {"1:62984*", u("◇") + word + u(" kyu\u0304jitsu (n) holiday; day off")},
        {"1:62984&", u("◇△") + word + u(" kyu\u0304jitsu (n) holiday; day off")},
        {"1:62984@", u("① ") + word + u(" kyu\u0304jitsu (n) holiday; day off")},
        {"1:62984#", u("\u3000") + word + u(" kyu\u0304jitsu (n) holiday; day off")},
        // "!" first puts nothing before the word; "#" first keeps the space.
        {"1:62984!", word + u(" kyu\u0304jitsu (n) holiday; day off")},
        {"1:62984!#", word + u(" kyu\u0304jitsu (n) holiday; day off")},
        {"1:62984#!", u("\u3000") + word + u(" kyu\u0304jitsu (n) holiday; day off")},
        // Less important second reading; okurigana after the kanji.
        {"1:101", u("\u3000") + word + u(" kyu\u0304jitsu yasumibi holiday")},
        {"1:100", u("\u3000") + CodeToText(kYasumu) + u("む yasumu 1) to rest; 2) to be absent; 3) to sleep")},
        {"1:102", u("\u3000") + CodeToText(kYasumu) + u(" kyu\u0304 rare word")},
        {"1:103", u("\u3000") + CodeToText(kYasumu) + u(" kyu\u0304 surname Yasumi")},
        {"1:105", u("\u3000") + CodeToText(kYasumu) + u(" kyu\u0304 col. a break")},
        {"1:106", u("\u3000") + CodeToText(kYasumu) + u(" kyu\u0304 re\u0301st")},
        {"1:107", u("\u3000") + CodeToText(kYasumu) + u(" kyu\u0304 ~suru suspension")},
        // A reference to a word: its label and its writing; opening the
        // meaning it reads as the meaning, in lower case; after text it
        // keeps its capital.
        {"1:104", u("\u3000") + CodeToText(kYasumu) + u(" kyu\u0304 see ") + word},
        {"1:111", u("\u3000") + CodeToText(kYasumu) + u(" kyu\u0304 to build; See ") + word},
        // A later part naming a kind of name leads with its label.
        {"1:126", u("\u3000") + CodeToText(kYasumu) + u(" kyu\u0304 1) Yasumi; 2) surname Kyu")},
        // A comment block among the compounds.
        {"1:{2", u("see also ") + CodeToText(kHi) + u(" and やすみ")},
    };
    for (const Case& c : cases) {
        const Composed r = composeSlot(u(c.items));
        ASSERT_EQ(r.plain.size(), 1) << c.items;
        EXPECT_EQ(r.plain[0], c.expected) << c.items;
    }
}

// A reference that does not fit at the end of a line moves whole to the
// next: at no width does its label end a line without its word.
TEST(CompoundLines, AReferenceKeepsItsLabelWithItsWord) {
    StateGuard guard;
    const Composed c = composeSlot(u("1:138"));
    int wrapped = 0;
    for (int width = 140; width <= 420; width += 4) {
        const auto picture = LayoutEntryLines(c.lines, width, 0xFFFFFFFF);
        int label = -1, word = -1, labelX = -1, firstTextX = INT_MAX;
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
            if (t.text.trimmed() == u("See")) std::tie(label, labelX) = std::pair{t.top, t.x};
            if (t.text.contains(CodeToText(kHi))) word = t.top;
            if (t.text.contains(u("meaning")) || t.text.contains(u("long"))) firstTextX = std::min(firstTextX, t.x);
        }
        ASSERT_GE(label, 0) << width;
        ASSERT_GE(word, 0) << width;
        EXPECT_LT(std::abs(word - label), 8) << width;
        if (label > 0 && labelX <= firstTextX + 2) ++wrapped;
    }
    EXPECT_GT(wrapped, 0);  // some width moved the reference to a line of its own start
    // A label without a word is not broken either: it moves whole.
    const Composed usually = composeSlot(u("1:147"));
    int moved = 0;
    for (int width = 140; width <= 420; width += 4) {
        const auto picture = LayoutEntryLines(usually.lines, width, 0xFFFFFFFF);
        int whole = 0, firstTextX = INT_MAX, labelX = -1;
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
            if (t.text.trimmed() == u("Usu. in kana")) {
                ++whole;
                labelX = t.x;
            }
            if (t.text.contains(u("meaning")) || t.text.contains(u("long"))) firstTextX = std::min(firstTextX, t.x);
        }
        EXPECT_EQ(whole, 1) << width;
        if (labelX >= 0 && labelX <= firstTextX + 2) ++moved;
    }
    EXPECT_GT(moved, 0);
}

// A word's own "usually in kana" labels: the Italian texts are not those of
// the kun references ("Gener. in kana"); Russian data take the Russian ones,
// as do the reference labels, under the Italian interface too.
TEST(CompoundLines, UsuallyInKanaLabelsInEachLanguage) {
    StateGuard guard;
    const struct {
        int language;
        bool russianData;
        const char* item;
        const char* label;
    } cases[] = {
        {LangEnglish, false, "1:147", "Usu. in kana"},       {LangItalian, false, "1:147", "General. in kana"},
        {LangItalian, false, "1:148", "General. in katakana"}, {LangItalian, false, "1:149", "General. in hiragana"},
        {LangEnglish, false, "1:149", "Usu. in hiragana"},   {LangEnglish, true, "1:148", "Чаще катаканой"},
        {LangItalian, true, "1:148", "Чаще катаканой"},      {LangItalian, true, "1:138", "См."},
        {LangItalian, false, "1:138", "Vedere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        InterfaceLanguage = c.language;
        RussianData = c.russianData;
        const Composed composed = composeSlot(u(c.item));
        EXPECT_TRUE(composed.plain.join(u("\n")).contains(u(c.label))) << composed.plain.join(u("|")).toStdString();
    }
}

// Whether a reference fits at the end of a line is reckoned from its label
// and a line of the reference kanji per kanji place, less 2: the drawn
// kanji take more than that.
TEST(CompoundLines, AReferenceIsReckonedByItsKanjiPlaces) {
    StateGuard guard;
    const Composed c = composeSlot(u("1:138"));  // "See" and the two kanji of word 62984
    const auto labelAt = [&](int width) {
        const auto picture = LayoutEntryLines(c.lines, width, 0xFFFFFFFF, nullptr, 0, false, 2, 3);
        QPoint label(-1, -1), text(-1, -1);
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
            if (t.text.trimmed() == u("See")) label = {t.x, t.top};
            if (t.text.contains(u("long"))) text = {t.x, t.top};
        }
        return std::pair{label, text};
    };
    // The label stands a pixel or two lower than the text on its row.
    const auto sameRow = [](QPoint a, QPoint b) { return std::abs(a.y() - b.y()) < 8; };
    const int size = lineHeightOfSize(RunStyle::RefKanji);
    const int reckoned =
        QFontMetrics(EntryStyleFont(RunStyle::RefLabel).Font).horizontalAdvance(u("  See ")) + 2 * size - 2;
    // The narrowest width that keeps the reference on the text's row: there
    // the reckoning just fits the usable width (the bar's room, 3, off).
    int kept = -1;
    QPoint keptLabel;
    for (int width = 420; width >= 140; --width) {
        const auto [label, text] = labelAt(width);
        ASSERT_GE(label.x(), 0) << width;
        if (!sameRow(label, text)) break;
        kept = width;
        keptLabel = label;
    }
    ASSERT_GT(kept, 140);
    EXPECT_EQ(keptLabel.x() + reckoned, kept - 3);
}

// Punctuation that runs into the next word gets a blank after it (two
// after ";"), except in abbreviations, numbers, before a quote and at the end.
TEST(CompoundLines, BlanksAfterPunctuation) {
    StateGuard guard;
    struct Case {
        const char* items;
        const char* meaning;
    } cases[] = {
        {"1:127", "rest. day;  night, noon: dawn? dusk! now"},
        {"1:128", "e.g. here, 1,5 or 2.5; A.D. 1 \"why?\""},
        {"1:129", "rest (on days) only, stop.-go"},
        {"1:130", "н.э. and rest."},
        {"1:113", "adv ~to, ~suru  in a lively way, ~na  so"},  // no blank before the "," after a suffix
    };
    for (const Case& c : cases) {
        const Composed r = composeSlot(u(c.items));
        ASSERT_EQ(r.lines.size(), 1) << c.items;
        const QString line = r.lines[0].text();
        EXPECT_EQ(line.mid(line.indexOf(QLatin1Char(']')) + 1).trimmed(), u(c.meaning)) << c.items << " " << line.toStdString();
    }
}

// The grammar suffixes of a compound's meaning are tilde readings: in the
// tilde font at its own size in letters, in kana under kana transcription,
// grey in a less important meaning.
TEST(CompoundLines, GrammarSuffixesAreTildeReadings) {
    StateGuard guard;
    struct Case {
        const char* items;
        TranscriptionScript script;
        RunStyle style;
        const char* shown;
    } cases[] = {
        {"1:107", TranscriptionScript::Romaji, RunStyle::MeaningTilde, "~suru"},
        {"1:107", TranscriptionScript::Cyrillic, RunStyle::MeaningTilde, "~суру"},
        {"1:107", TranscriptionScript::Hiragana, RunStyle::TildeKana, "~する"},
        {"1:113", TranscriptionScript::Romaji, RunStyle::MeaningTilde, "~to"},  // "*6" before "*1"
    };
    for (const Case& c : cases) {
        CurrentTranscriptionSettings = TranscriptionSettings();
        CurrentTranscriptionSettings.Script = c.script;
        const Composed r = composeSlot(u(c.items));
        ASSERT_EQ(r.lines.size(), 1) << c.items;
        const EntryRun* tilde = nullptr;
        for (const EntryRun& run : r.lines[0].Runs)
            if (!tilde && run.Text.startsWith(QLatin1Char('~'))) tilde = &run;
        ASSERT_NE(tilde, nullptr) << c.items << " " << int(c.script);
        EXPECT_EQ(int(tilde->Style), int(c.style)) << c.items << " " << int(c.script);
        EXPECT_EQ(tilde->Text, u(c.shown)) << c.items << " " << int(c.script);
        EXPECT_FALSE(tilde->TildeHint.isEmpty()) << c.items;
    }
    // Among the name words they take the compounds' translation size, as in the kun section.
    {
        CurrentTranscriptionSettings = TranscriptionSettings();
        DecodedKanji d;
        d.CompoundArray[NamesCompoundSlot] = u("1:107");
        CompoundContext ctx;
        ctx.Lookup = fixtureLookup();
        QList<EntryLine> lines;
        QStringList plain;
        ComposeNames(d, ctx, lines, plain);
        const EntryRun* tilde = nullptr;
        for (const EntryLine& l : lines)
            for (const EntryRun& run : l.Runs)
                if (!tilde && run.Text.startsWith(QLatin1Char('~'))) tilde = &run;
        ASSERT_NE(tilde, nullptr);
        EXPECT_EQ(int(tilde->Style), int(RunStyle::Tilde));
    }
    // In the meanings the letters keep the tilde font's size; in the kun
    // translations they take the compounds' translation size.
    EXPECT_EQ(EntryStyleFont(RunStyle::MeaningTilde).Font.family(), EntryStyleFont(RunStyle::Tilde).Font.family());
    EXPECT_FALSE(EntryStyleFont(RunStyle::MeaningTildeBracket).Font.bold());
    EXPECT_NE(EntryStyleFont(RunStyle::GreyMeaningTilde).Color, EntryStyleFont(RunStyle::MeaningTilde).Color);
}

// A meaning that opens with "_" starts on a line of its own under the word.
TEST(CompoundLines, UnderscoreSendsTheMeaningBelowTheWord) {
    StateGuard guard;
    for (const auto& [items, below] : {std::pair{"1:114", true}, std::pair{"1:115", false}}) {
        const Composed r = composeSlot(u(items));
        ASSERT_EQ(r.lines.size(), 1) << items;
        EXPECT_EQ(r.lines[0].MeaningBelow, below) << items;
        const auto picture = LayoutEntryLines(r.lines, 500, 0xFFFFFFFF);
        int word = -1, meaning = -1;
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
            if (t.text.contains(CodeToText(kYasumu)) && word < 0) word = t.top;
            if (t.text.contains(u("to be at rest"))) meaning = t.top;
        }
        ASSERT_GE(word, 0) << items;
        ASSERT_GE(meaning, 0) << items;
        if (below) {
            EXPECT_GT(meaning, word + 10) << items;
            // A text line and 3 under the word's square, at the text's place in a line.
            const QFontMetrics kanji(EntryStyleFont(RunStyle::CompoundKanji).Font);
            const QFontMetrics text(EntryStyleFont(RunStyle::CompoundMeaning).Font);
            const QRect ink = kanji.tightBoundingRect(QString(QChar(0x56FD)));
            const int side = lineHeightOfSize(RunStyle::CompoundKanji);
            const int square = word + kanji.ascent() + (ink.top() + ink.bottom()) / 2 - side / 2;
            EXPECT_EQ(meaning, square + 3 + text.height() + side / 2 - 2 - text.boundingRect(QLatin1Char('[')).height() / 2 + 1)
                << items;
        } else {
            EXPECT_LT(std::abs(meaning - word), 10) << items;
        }
    }
    EXPECT_EQ(composeSlot(u("1:114")).plain.value(0), u("\u3000") + CodeToText(kYasumu) + u(" kyu\u0304 to be at rest"));
    // A word too long for its row wraps before its readings go below it:
    // the meaning still comes under the readings.
    for (int width : {140, 200, 260}) {
        const auto picture = LayoutEntryLines(composeSlot(u("1:139")).lines, width, 0xFFFFFFFF);
        int reading = -1, meaning = -1;
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
            if (t.text.startsWith(u("[yasu"))) reading = t.top;
            if (t.text.contains(u("to be at rest"))) meaning = t.top;
        }
        ASSERT_GE(reading, 0) << width;
        EXPECT_GT(meaning, reading) << width;
    }
}

// A word the table lacks, and malformed items, draw nothing; the rest of the
// slot is drawn in order.
TEST(CompoundLines, MissingWordsAndMalformedItemsAreLeftOut) {
    StateGuard guard;
    const Composed r = composeSlot(u("1:99999,1:x,1:{9,1:62984,1:,1:100"));
    ASSERT_EQ(r.plain.size(), 2) << r.plain.join(u("\n")).toStdString();
    EXPECT_TRUE(r.plain[0].contains(u("holiday")));
    EXPECT_TRUE(r.plain[1].contains(u("to rest")));
}

// A block number from the stored text beyond the three blocks names nothing,
// however full the rest of the decoding is.
TEST(CompoundLines, CommentNumbersBeyondTheBlocksDrawNothing) {
    StateGuard guard;
    DecodedKanji d;
    d.CommentBlockArray[1] = u("first block");
    d.KunUtilityString = QString(32, QLatin1Char('1'));
    for (auto* links : {&d.SilverLinks, &d.BigBlueLinks, &d.BlueLinks})
        for (QString& l : *links) l = u("12345");
    for (QString& r : d.ReadingsInCompounds) r = u("(\"on\")");
    d.CompoundArray[1] = u("1:{4,1:{5,1:{6,1:{7,1:{8,1:{9,1:{1,1:{0,1:{");
    CompoundContext ctx;
    ctx.Lookup = [](int, TangoRow&) { return false; };
    QList<EntryLine> lines;
    QStringList plain;
    ComposeCompoundSlot(1, d, ctx, lines, plain);
    EXPECT_EQ(plain, QStringList{u("first block")});
    EXPECT_EQ(lines.size(), 1);
}

// A word row whose capital or yo positions are damaged still draws its line,
// with the meaning as stored.
TEST(CompoundLines, DamagedPositionListsOfAWordDrawItsMeaningAsStored) {
    StateGuard guard;
    DecodedKanji d;
    d.CompoundArray[1] = u("1:5");
    for (bool russian : {false, true}) {
        CompoundContext ctx;
        ctx.RussianEdition = russian;
        ctx.Lookup = [](int nomer, TangoRow& row) {
            row.Nomer = nomer;
            row.Reading = u("kyu:");
            row.Meaning = u("holiday");
            row.UC = u("\u00BB4;");
            row.Yo = u("x*");
            return true;
        };
        QList<EntryLine> lines;
        QStringList plain;
        ComposeCompoundSlot(1, d, ctx, lines, plain);
        ASSERT_EQ(plain.size(), 1) << russian;
        EXPECT_TRUE(plain[0].endsWith(u("holiday"))) << plain[0].toStdString();
    }
}

TEST(CompoundLines, FoldedAndSingleMeaning) {
    StateGuard guard;
    struct Case {
        const char* items;
        bool folded;
        bool allSingle;
        const char* meaning;
    } cases[] = {
        {"1:100", false, false, "1) to rest; 2) to be absent; 3) to sleep"},
        {"1:100", true, false, "1) to rest; 2) to be absent ⇨"},
        {"1:100#", true, false, "to rest ⇨"},
        {"1:100", true, true, "to rest ⇨"},
        {"1:100!", true, false, "1) to rest; 2) to be absent; 3) to sleep"},  // full meaning even folded
        {"1:100#", false, false, "1) to rest; 2) to be absent; 3) to sleep"},  // unfolded: all
        {"1:101", true, false, "holiday ⇨"},  // the arrow of the hidden reading
        {"1:112", true, false, "to rest ⇨"},  // "&&" keeps the second part hidden
        {"1:125", true, false, "1) rare rest; 2) rare pause ⇨"},  // a grey meaning as a whole does not
    };
    for (const Case& c : cases) {
        const Composed r = composeSlot(u(c.items), c.folded, c.allSingle);
        ASSERT_EQ(r.plain.size(), 1) << c.items;
        EXPECT_TRUE(r.plain[0].endsWith(u(c.meaning))) << c.items << ": " << r.plain[0].toStdString();
    }
    // Folded, the less important reading is not shown.
    EXPECT_FALSE(composeSlot(u("1:101"), true).plain[0].contains(u("yasumibi")));
}

// Folded text ends in an arrow that names what it leaves out and opens the word.
TEST(CompoundLines, FoldedTextEndsInArrowsOfItsKind) {
    StateGuard guard;
    struct Case {
        const char* items;
        const char* plain;   // the end of the copy's line
        const char* arrows;  // the arrows' types in order
    } cases[] = {
        {"1:100", "1) to rest; 2) to be absent ⇨", "B"},
        {"1:101", "holiday ⇨", "T"},
        {"1:109", "to grow ⇨", "G"},
        {"1:110", "pine tree ⇨", "L"},
        {"1:111", "to build ⇨", "R"},
        {"1:112", "to rest ⇨", "B"},  // "&&": the less important second part stays hidden
        {"1:62984", "day off", ""},
        {"1:113", "in a lively way ⇨", "G"},  // two suffix codes, then the meaning up to the note
    };
    for (const Case& c : cases) {
        const Composed r = composeSlot(u(c.items), true);
        ASSERT_EQ(r.lines.size(), 1) << c.items;
        EXPECT_TRUE(r.plain[0].endsWith(u(c.plain))) << c.items << ": " << r.plain[0].toStdString();
        QString types;
        for (const EntryRun& run : r.lines[0].Runs)
            if (run.Style == RunStyle::Arrow) {
                types += run.ArrowType;
                EXPECT_EQ(run.ClickWord, QStringView(u(c.items)).mid(2).toInt()) << c.items;
            }
        EXPECT_EQ(types, u(c.arrows)) << c.items;
        // Unfolded, nothing is left out and no arrow is drawn.
        const Composed unfolded = composeSlot(u(c.items));
        for (const EntryRun& run : unfolded.lines[0].Runs) EXPECT_NE(run.Style, RunStyle::Arrow) << c.items;
    }
}

TEST(CompoundLines, SeeAboveReplacesAReferenceToThePreviousWord) {
    StateGuard guard;
    const Composed r = composeSlot(u("1:62984,1:104"));
    ASSERT_EQ(r.plain.size(), 2);
    EXPECT_TRUE(r.plain[1].endsWith(u("see above"))) << r.plain[1].toStdString();
}

// "see above" stands for the first sub-meaning only: the others follow it,
// numbered, folded as any others are. The Russian data say "то же".
TEST(CompoundLines, SeeAboveStandsForTheFirstSubMeaningOnly) {
    StateGuard guard;
    const struct {
        const char* items;
        bool folded;
        bool russian;
        const char* plain;
    } cases[] = {
        {"1:62984,1:152", false, false, "1) see above; 2) to take a day off; 3) to idle"},
        {"1:62984,1:152", true, false, "1) see above; 2) to take a day off ⇨"},
        {"1:62984,1:153", true, false, "1) see above; 2) to take a day off"},
        {"1:62984,1:153", false, true, "1) то же; 2) to take a day off"},
        {"1:62984,1:154", false, false, "1) see above; 2) to take a day off"},
        {"1:104,1:152", false, false, "1) see 休日; 2) to take a day off; 3) to idle"},  // not the word above
    };
    for (const auto& c : cases) {
        RussianData = c.russian;
        const Composed r = composeSlot(u(c.items), c.folded);
        ASSERT_EQ(r.plain.size(), 2) << c.items;
        EXPECT_TRUE(r.plain[1].endsWith(u(c.plain))) << c.items << ": " << r.plain[1].toStdString();
        // "see above" reads as italic text of the meaning, not as a stylistic label.
        bool italic = false;
        for (const EntryRun& run : r.lines[1].Runs) {
            if (!run.Text.contains(u(c.russian ? "то же" : "see above"))) continue;
            EXPECT_TRUE(run.Style == RunStyle::CompoundItalic || run.Style == RunStyle::CompoundLessImportantItalic)
                << c.items << " " << int(run.Style);
            italic = true;
        }
        EXPECT_EQ(italic, !QByteArray(c.items).startsWith("1:104")) << c.items;
    }
    // The whole of a less important meaning stays grey.
    const Composed grey = composeSlot(u("1:62984,1:154"));
    for (const EntryRun& run : grey.lines[1].Runs)
        if (run.Text.contains(u("see above")) || run.Text.contains(u("day off"))) {
            EXPECT_TRUE(run.Style == RunStyle::CompoundLessImportant || run.Style == RunStyle::CompoundLessImportantItalic)
                << run.Text.toStdString();
        }
}

// A word whose meaning ends in the katakana mark has its kana reading in katakana.
TEST(CompoundLines, KatakanaWordRule) {
    StateGuard guard;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    const Composed kata = composeSlot(u("1:108"), false, false, true);
    ASSERT_EQ(kata.plain.size(), 1);
    EXPECT_TRUE(kata.plain[0].contains(u("〘パーテイ〙")) || kata.plain[0].contains(u("〘パーティ〙")))
        << kata.plain[0].toStdString();
    const Composed hira = composeSlot(u("1:62984"), false, false, true);
    EXPECT_TRUE(hira.plain[0].contains(u("〘きゅうじつ〙"))) << hira.plain[0].toStdString();
    EXPECT_FALSE(KatakanaWord);  // reset after the word
}

// "-ha " reads "wa" exactly when the compound's own kana hold "ha", whatever
// the word drawn before it (the word dictionary's headword) left behind.
TEST(CompoundLines, ParticleHaFollowsTheWordsOwnKana) {
    StateGuard guard;
    const bool saved = WordHasHa;
    struct Case {
        const char* items;
        bool leftBefore;
        const char* reading;
    } cases[] = {
        {"1:150", false, " kyu\u0304-wa ari "},
        {"1:150", true, " kyu\u0304-wa ari "},
        {"1:151", false, " kyu\u0304-ha ari "},
        {"1:151", true, " kyu\u0304-ha ari "},
        // The second word does not inherit the first one's flag.
        {"1:150,1:151", false, " kyu\u0304-ha ari "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.items) + (c.leftBefore ? " after a word with ha" : " after a word without"));
        WordHasHa = c.leftBefore;
        const Composed r = composeSlot(u(c.items));
        ASSERT_FALSE(r.plain.isEmpty());
        EXPECT_TRUE(r.plain.last().contains(u(c.reading))) << r.plain.last().toStdString();
        EXPECT_EQ(WordHasHa, c.leftBefore);  // given back to whoever set it
    }
    WordHasHa = saved;
}

TEST(NamesSection, HeadingReadingsAndNameWords) {
    StateGuard guard;
    DecodedKanji d;
    d.ReadingsInNames[1] = u("yasu,yoshi");
    d.ReadingsInNames[2] = u("kyu:");
    d.CompoundArray[NamesCompoundSlot] = u("N:103@");
    CompoundContext ctx;
    ctx.Lookup = fixtureLookup();
    QList<EntryLine> lines;
    QStringList plain;
    ComposeNames(d, ctx, lines, plain);
    ASSERT_EQ(plain.size(), 5) << plain.join(u("\n")).toStdString();
    EXPECT_EQ(plain[1], u("    == In names: =="));
    // Only the list's first reading takes a capital.
    EXPECT_EQ(plain[3], u("\u3000Yasu, yoshi, also kyu\u0304"));
    // Readings that do not fit their row go on from the left edge.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1].WrapIndent, 0);
    EXPECT_EQ(plain[4], u("① ") + CodeToText(kYasumu) + u(" kyu\u0304 surname Yasumi"));
    // Switched off: nothing.
    ctx.Base.Options.InNamesBox = false;
    lines.clear();
    plain.clear();
    ComposeNames(d, ctx, lines, plain);
    EXPECT_TRUE(plain.isEmpty());
}

// "also" keeps its gap before the reading after it wherever the row wraps,
// in either data: opening a row of its own it ran into that reading
// ("такжеmin").
TEST(NamesSection, AlsoKeepsItsGapWhereTheRowWraps) {
    StateGuard guard;
    DecodedKanji d;
    d.ReadingsInNames[1] = u("uzu,zumi,tsu,do,mi,misa,mitsu,mina");
    d.ReadingsInNames[2] = u("min");
    for (const bool russian : {false, true}) {
        RussianData = russian;
        const QString also = russian ? u("также") : u("also");
        CompoundContext ctx;
        ctx.Lookup = fixtureLookup();
        QList<EntryLine> lines;
        QStringList plain;
        ComposeNames(d, ctx, lines, plain);
        int rowStarts = 0;
        for (int width = 120; width <= 420; ++width) {
            PaintedLines painted;
            const auto picture = LayoutEntryLines(lines, width, 0xFFFFFFFF, &painted);
            const TTrHint* after = nullptr;
            for (const TTrHint& h : painted.Records.Hints)
                if (h.Tr == u("min/")) after = &h;
            ASSERT_NE(after, nullptr) << width;
            for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
                // Not on the reading's row: the reading went on to the next one.
                if (t.text.trimmed() != also || std::abs(t.top - after->Y1) > 3) continue;
                if (t.x < 10) ++rowStarts;
                const int end = t.x + QFontMetrics(t.font).horizontalAdvance(t.text);
                EXPECT_GE(after->X1 - end, 7) << "width " << width << (russian ? " russian" : " english");
            }
        }
        EXPECT_GT(rowStarts, 0) << "at some width the word opens a row";
    }
}

// Each name reading, in kana or in letters, is drawn as readings are (in
// kana pictures in the names' kana font under kana transcription) and
// records its own hint area with the stored reading, from where it starts
// to where its comma ends; the next one starts 10 after it (6 in kana).
TEST(NamesSection, EachReadingRecordsItsTranscriptionHint) {
    StateGuard guard;
    const FontAndColorSet saved = DisplayFontsAndColors;
    FontAndColorSet fonts;
    const FontScale scale;
    SetDefaultFontsAndColors(fonts, InitializeFonts(scale), scale);
    fonts.Fonts[dfReadingsInNamesKanaFont].Font.Size = 25;  // the fonts page's kana font of the names
    DisplayFontsAndColors = fonts;
    DecodedKanji d;
    d.ReadingsInNames[1] = u("saki,misaki");
    d.ReadingsInNames[3] = u("kyu:");
    for (const bool kana : {true, false}) {
        SCOPED_TRACE(kana);
        CurrentTranscriptionSettings.Script = kana ? TranscriptionScript::Hiragana : TranscriptionScript::Romaji;
        CompoundContext ctx;
        ctx.Base.KanaTranscription = kana;
        ctx.Lookup = fixtureLookup();
        QList<EntryLine> lines;
        QStringList plain;
        ComposeNames(d, ctx, lines, plain);
        PaintedLines painted;
        const auto picture = LayoutEntryLines(lines, 600, 0xFFFFFFFF, &painted);
        QList<TTrHint> readings;
        for (const TTrHint& h : painted.Records.Hints)
            if (h.Tr.endsWith(QLatin1Char('/'))) readings << h;
        ASSERT_EQ(readings.size(), 3);
        EXPECT_EQ(readings[0].Tr, u("saki/"));
        EXPECT_EQ(readings[1].Tr, u("misaki/"));
        EXPECT_EQ(readings[2].Tr, u("kyu:/"));
        EXPECT_EQ(readings[1].T, u("misaki"));
        const RunStyle style = kana ? RunStyle::NamesKanaReading : RunStyle::NamesReading;
        bool seen = false;
        for (const EntryPicture::PlacedText& t : picture->placedTexts())
            if (t.text == (kana ? u("saki,") : u("Saki,"))) {
                seen = true;
                EXPECT_EQ(t.font, EntryStyleFont(style).Font);
                EXPECT_EQ(readings[0].X1, t.x);
                EXPECT_EQ(readings[0].Y1, t.top);
            }
        EXPECT_TRUE(seen);
        // Kana take their squares of the kana font's size: a line that high.
        if (kana) {
            EXPECT_EQ(readings[0].Y2 - readings[0].Y1, 25);
            EXPECT_GE(readings[0].X2 - readings[0].X1, 2 * 25);
        }
        EXPECT_EQ(readings[1].X1 - readings[0].X2, kana ? 6 : 10);
        EXPECT_LT(readings[1].X2, readings[2].X1);
        // Ink inside the first reading's box, as far as its end.
        const QImage image = picture->image();
        int lastInk = -1;
        for (int y = std::max(0, readings[0].Y1 - 3); y < readings[0].Y2 + 3 && y < image.height(); ++y)
            for (int x = readings[0].X1; x < readings[1].X1; ++x)
                if (qGray(image.pixel(x, y)) < 200) lastInk = std::max(lastInk, x);
        EXPECT_GT(lastInk, readings[0].X1 + (readings[0].X2 - readings[0].X1) / 2);
        EXPECT_LE(lastInk, readings[0].X2 + 1);
        // The copy is as before: the readings joined by ", ".
        const QString first = kana ? u("さき") : u("Saki");
        const QString second = kana ? u("みさき") : u("misaki");
        EXPECT_TRUE(plain.contains(u("\u3000") + first + u(", ") + second + u(", seldom ") +
                                   (kana ? u("きゅう") : u("kyu\u0304"))))
            << plain.join(u("\n")).toStdString();
    }
    DisplayFontsAndColors = saved;
}

TEST(KunReferences, LabelsAndKanji) {
    StateGuard guard;
    const QString hi = CodeToText(kHi);
    const QString yasumu = CodeToText(kYasumu);
    struct Case {
        const char* kun;
        QString expected;
    } cases[] = {
        {"yasumu^02160", u("See ") + hi},
        {"yasumu^a2160^a0527", u("Abbrev. of ") + hi + u(", ") + yasumu},       // same kind: one label
        {"yasumu^02160^10527", u("See ") + hi + u(", cmp. ") + yasumu},         // new kind: lower-cased label
        {"yasumu^02160/0527", u("See ") + hi + u("／") + yasumu},
        {"yasumu^02160-0527", u("See ") + hi + yasumu},
        {"yasumu^0\"yasu\"0527", u("See やす") + yasumu},
        {"yasumu^_1s2160", u("Reduction of ") + hi},  // the one translation is sub-meaning 1
        {"yasumu^_2s2160", QString()},                // no sub-meaning 2: the references end
        {"yasumu^#", u("Usu. in kana")},
        // The kun's okurigana follow the kanji, unless "-" writes the rest of the word.
        {"yasu.mu^02160", u("See ") + hi + u("む")},
        {"yasu.mu^02160/0527", u("See ") + hi + u("／") + yasumu + u("む")},
        {"yasu.mu^02160-\"me\"^a0527", u("See ") + hi + u("め, abbrev. of ") + yasumu + u("め")},
        {"yasumu^0x", QString()},                                 // malformed: left out
        {"yasumu^0xx^12160", u("Cmp. ") + hi},                    // the next one still shows
    };
    for (const Case& c : cases) {
        EntryLine line;
        QString plain;
        ComposeKunReferences(u(c.kun), ComposeContext(), TangoLookup(), line, plain);
        EXPECT_EQ(plain.trimmed(), c.expected) << c.kun;
    }
    // Alternative forms: each kanji clickable, a grey stroke between them.
    {
        EntryLine line;
        QString plain;
        ComposeKunReferences(u("yasumu^02160/0527=62984"), ComposeContext(), TangoLookup(), line, plain);
        QStringList styles;
        for (const EntryRun& r : line.Runs)
            if (r.Style == RunStyle::RefKanji) styles << r.Text + QString::number(r.ClickWord);
            else if (r.Style == RunStyle::RefSlash) styles << r.Text;
        EXPECT_EQ(styles, (QStringList{hi + u("62984"), u("／"), yasumu + u("62984")}));
        EXPECT_EQ(EntryStyleFont(RunStyle::RefSlash).Color, 0xFF808080u);
    }
    // The entry's own kanji is clickable as a reference's kanji only.
    {
        EntryLine line;
        line.Runs << EntryRun{yasumu, RunStyle::Kanji};
        QString plain;
        ComposeKunReferences(u("yasumu^02160/0527"), ComposeContext(), TangoLookup(), line, plain);
        PaintedLines out;
        PaintEntryLines({line}, 400, 0xFFFFFFFF, &out, kYasumu);
        QList<int> codes;
        for (const ClickableKanjiRecord& r : out.Records.Kanji) codes << r.Code;
        EXPECT_EQ(codes, (QList<int>{kHi, kYasumu}));
    }
    // References switched off hide them all.
    ComposeContext off;
    off.Options.RefBox = false;
    EntryLine line;
    QString plain;
    ComposeKunReferences(u("yasumu^02160"), off, TangoLookup(), line, plain);
    EXPECT_TRUE(plain.isEmpty());
}

// Alternative kanji of a reference are parted by a grey slanted line, not
// a glyph: it rises from under the left of the glyph square to over it and
// takes 11/16 of the glyph size; the copy has "／".
TEST(KunReferences, AlternativeKanjiPartedByADrawnStroke) {
    StateGuard guard;
    EntryLine line;
    QString plain;
    ComposeKunReferences(u("yasumu^02160/0527"), ComposeContext(), TangoLookup(), line, plain);
    EXPECT_TRUE(plain.contains(CodeToText(kHi) + u("／") + CodeToText(kYasumu)));
    const auto picture = LayoutEntryLines({line}, 400, 0xFFFFFFFF);
    int slashX = -1, slashTop = -1, afterX = -1;
    for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
        if (t.text == u("／")) {
            slashX = t.x;
            slashTop = t.top;
        } else if (slashX >= 0 && afterX < 0) {
            afterX = t.x;
        }
    }
    ASSERT_GE(slashX, 0);
    const int size = lineHeightOfSize(RunStyle::RefKanji);
    EXPECT_EQ(afterX - slashX, int(std::lround(size * 11.0 / 16)));
    const QImage& image = picture->image();
    const int h = QFontMetrics(EntryStyleFont(RunStyle::RefSlash).Font).height();
    const int kanjiTop = slashTop + (h - size) / 2 - 1;
    const int w = int(std::lround(size * 9.0 / 16));
    auto inked = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (QColor(image.pixel(x, y)).lightness() < 220) return true;
        return false;
    };
    // Ink at the lower left and the upper right of its box, none at the other corners.
    EXPECT_TRUE(inked(slashX, slashX + 1, kanjiTop + size - 1, kanjiTop + size + 1));
    EXPECT_TRUE(inked(slashX + w - 1, slashX + w, kanjiTop - 1, kanjiTop + 1));
    EXPECT_FALSE(inked(slashX, slashX + 1, kanjiTop - 1, kanjiTop + 1));
    EXPECT_FALSE(inked(slashX + w - 1, slashX + w, kanjiTop + size - 1, kanjiTop + size + 1));
    // Grey, as the stroke between alternative forms always is.
    bool grey = false;
    for (int y = kanjiTop; y <= kanjiTop + size && !grey; ++y)
        for (int x = slashX; x <= slashX + w && !grey; ++x)
            grey = image.pixel(x, y) == 0xFF808080u;
    EXPECT_TRUE(grey);
}

// "#", "@" and "^" are labels without kanji; before another kind code that
// kind decides whether the label shows, and the references go on only when
// a "^" follows the label straight away.
TEST(KunReferences, LabelsWithoutKanjiBeforeAKindCode) {
    StateGuard guard;
    const QString hi = CodeToText(kHi);
    struct Case {
        const char* kun;
        bool concise;
        bool ref1;
        QString expected;
    } cases[] = {
        {"yasumu^#^02160", false, true, u("Usu. in kana, see ") + hi},
        {"yasumu^@^02160", false, true, u("Usu. in katakana, see ") + hi},
        {"yasumu^^^02160", false, true, u("Usu. in hiragana, see ") + hi},
        {"yasumu^#02160", false, true, u("Usu. in kana")},          // no "^" after it: the references end
        {"yasumu^#02160^12160", false, true, u("Usu. in kana")},
        // The concise format shows "Usu." references, not the others.
        {"yasumu^#52160", true, true, u("Usu. in kana")},
        {"yasumu^#12160", true, true, QString()},
        // "Seldom" references need their own box.
        {"yasumu^#32160", false, false, QString()},
        {"yasumu^#32160", false, true, u("Usu. in kana")},
        // At the very end the reference box alone decides.
        {"yasumu^#", true, true, u("Usu. in kana")},
        {"yasumu^#:2160", false, true, QString()},
    };
    for (const Case& c : cases) {
        ComposeContext ctx;
        ctx.ConciseFormat = c.concise;
        ctx.Options.Ref1Box = c.ref1;
        EntryLine line;
        QString plain;
        ComposeKunReferences(u(c.kun), ctx, TangoLookup(), line, plain);
        EXPECT_EQ(plain.trimmed(), c.expected) << c.kun << (c.concise ? " concise" : "");
    }
}

// Placement modifiers: "^_d" after sub-meaning d (and in the copy after its
// text), "^-" and "^!" on the header line, "^+" on a line of its own.
TEST(KunReferences, ModifiersPlaceTheReference) {
    StateGuard guard;
    const QString hi = CodeToText(kHi);
    struct Case {
        const char* kun;
        int line;            // the line holding the reference; -1 none
        int lines;           // lines of the kun afterwards
        const char* copy;    // the copy afterwards
    } cases[] = {
        {"yasumu^_1s2160", 0, 2, "1) to rest; Reduction of 日; 2) to sleep"},
        {"yasumu^_2s2160", 1, 2, "1) to rest; 2) to sleep; Reduction of 日"},
        {"yasumu^_3s2160", -1, 2, "1) to rest; 2) to sleep"},  // no such sub-meaning: nothing more
        {"yasumu^-02160", 2, 3, "1) to rest; 2) to sleep; See 日"},  // placed on the kun's rows by the painter
        {"yasumu^!02160", 2, 3, "1) to rest; 2) to sleep; See 日"},
        {"yasumu^+02160", 1, 2, "1) to rest; 2) to sleep; See 日"},  // nothing before it to line up under
        {"yasumu^s0527^+02160", 2, 3, "1) to rest; 2) to sleep; Reduction of 休; See 日"},
        {"yasumu^02160", 1, 2, "1) to rest; 2) to sleep; See 日"},
        {"yasumu^_1s2160^_2s0527", 0, 2, "1) to rest; Reduction of 日; 2) to sleep; Reduction of 休"},
    };
    for (const Case& c : cases) {
        QList<EntryLine> lines(2);
        lines[0].LineKind = EntryLine::Header;
        lines[0].Runs << EntryRun{u("休む"), RunStyle::Kanji} << EntryRun{u("1. "), RunStyle::SubMeaningNumber}
                      << EntryRun{u("to rest"), RunStyle::Translation};
        lines[1].LineKind = EntryLine::Continuation;
        lines[1].Runs << EntryRun{u("2. "), RunStyle::SubMeaningNumber} << EntryRun{u("to sleep"), RunStyle::Translation};
        QString plain = u("1) to rest; 2) to sleep");
        ComposeKunReferences(u(c.kun), ComposeContext(), TangoLookup(), lines, 0, plain);
        EXPECT_EQ(plain.trimmed(), u(c.copy)) << c.kun;
        ASSERT_EQ(lines.size(), c.lines) << c.kun;
        for (int i = 0; i < lines.size(); ++i) {
            const bool holds = lines[i].text().contains(hi);
            EXPECT_EQ(holds, i == c.line) << c.kun << " line " << i;
        }
    }
}

namespace {
// A kun of 休 with two sub-meanings and its references, composed and laid out.
struct LaidOutKun {
    QList<EntryLine> lines;
    QString plain;
    std::shared_ptr<EntryPicture> picture;
    // The left edge and top of the first placed text holding `text`; x -1 when none.
    QPoint at(const QString& text) const {
        for (const EntryPicture::PlacedText& t : picture->placedTexts())
            if (t.text.contains(text)) return {t.x, t.top};
        return {-1, -1};
    }
    QPoint lastAt(const QString& text) const {
        QPoint p(-1, -1);
        for (const EntryPicture::PlacedText& t : picture->placedTexts())
            if (t.text.contains(text)) p = {t.x, t.top};
        return p;
    }
    int rightOf(const QString& text, RunStyle style) const {
        return at(text).x() + QFontMetrics(EntryStyleFont(style).Font).horizontalAdvance(text);
    }
};
LaidOutKun layOutKun(const char* kun, const char* translation, int width, bool concise = false,
                     const char* nextKun = nullptr, bool references = true) {
    DecodedKanji d;
    d.KunArray[1] = u(kun);
    d.KunTranslationArray[1] = u(translation);
    if (nextKun) {
        d.KunArray[2] = u(nextKun);
        d.KunTranslationArray[2] = u("to rest");
    }
    ComposeContext ctx;
    ctx.KanjiCode = kYasumu;
    ctx.ConciseFormat = concise;
    ctx.Options.RefBox = references;
    ComposeServices services;
    services.ShowKunReferences = [&](const QString& t, QList<EntryLine>& lines, qsizetype first, QString& plain) {
        ComposeKunReferences(t, ctx, TangoLookup(), lines, first, plain);
    };
    LaidOutKun out;
    QStringList plain;
    ComposeKuns(d, ctx, services, out.lines, plain);
    out.plain = plain.value(1);
    out.picture = LayoutEntryLines(out.lines, width, 0xFFFFFFFF);
    return out;
}
// Whether column x of the picture has a vertical run of drawn pixels from y1 to y2.
bool drawnDown(EntryPicture& picture, int x, int y1, int y2) {
    const QImage& image = picture.image();
    for (int y = y1; y <= y2; ++y)
        if (image.pixel(x, y) == 0xFFFFFFFF) return false;
    return true;
}
}  // namespace

// "^!" puts the reference at the left edge under the header: halfway down
// to the row the kun reached, on sub-meaning 2's row when there are two,
// never with its kanji above the header's bottom. "^-" puts it 10 after the
// end of the translation's first row, or on a row of its own without room.
TEST(KunReferences, LeftUnderTheHeaderAndAfterTheFirstRow) {
    StateGuard guard;
    const QString hi = CodeToText(kHi);
    const int kunSize = lineHeightOfSize(RunStyle::Kanji);
    const auto headerBottom = [&](const LaidOutKun& k) {
        const int rowBottom = k.at(CodeToText(kYasumu)).y() + QFontMetrics(EntryStyleFont(RunStyle::Kanji).Font).height();
        return rowBottom - QFontMetrics(EntryStyleFont(RunStyle::Kanji).Font).height() + kunSize;
    };
    {
        const LaidOutKun k = layOutKun("yasumu^!02160", "&to rest&to sleep well&to lie down", 400);
        const QPoint label = k.at(u("See"));
        EXPECT_EQ(label.x(), 0);
        EXPECT_GE(k.at(hi).y(), headerBottom(k));
        EXPECT_LT(label.y(), k.at(u("to lie down")).y());
        EXPECT_GT(label.y(), k.at(u("to rest")).y());
    }
    {
        const LaidOutKun k = layOutKun("yasumu^!02160", "&to rest&to sleep", 400);
        EXPECT_EQ(k.at(u("See")), QPoint(0, k.at(u("to sleep")).y() + 1));
    }
    {
        // One row: under the header, and the kun's block ends below it.
        const LaidOutKun k = layOutKun("yasumu^!02160", "to rest", 400);
        EXPECT_EQ(k.at(u("See")).x(), 0);
        EXPECT_GE(k.at(hi).y(), headerBottom(k));
        EXPECT_GE(k.picture->height(), k.at(hi).y() + QFontMetrics(EntryStyleFont(RunStyle::RefKanji).Font).height());
    }
    {
        const LaidOutKun k = layOutKun("yasumu^-02160", "&to rest&to sleep", 400);
        EXPECT_EQ(k.at(u("See")).x(), k.rightOf(u("to rest"), RunStyle::Translation) + 10);
        EXPECT_LT(k.at(u("See")).y(), k.at(u("to sleep")).y());
        // No room after the first row: a row of its own, inside the picture.
        const int width = k.rightOf(u("to rest"), RunStyle::Translation) + 20 + 20;
        const LaidOutKun narrow = layOutKun("yasumu^-02160", "&to rest&to sleep", width);
        EXPECT_GT(narrow.at(u("See")).y(), narrow.at(u("to sleep")).y());
        EXPECT_LE(narrow.rightOf(hi, RunStyle::RefKanji), width);
    }
}

// References after an empty translation begin 4 after the translation's
// start, their kanji 3 under the header's bottom; the next kun moves down
// with them. A kun without translation ("_") has them follow its header
// on the header's row, right at the translation's start.
TEST(KunReferences, AfterNoTranslationUnderTheHeaderBottom) {
    StateGuard guard;
    const QString hi = CodeToText(kHi);
    const QString kanji = CodeToText(kYasumu);
    const QFontMetrics kanjiMetrics(EntryStyleFont(RunStyle::Kanji).Font);
    // Unraised, the reference kanji would stand level with the kun's.
    ASSERT_EQ(kanjiMetrics.height(), QFontMetrics(EntryStyleFont(RunStyle::RefKanji).Font).height());
    const int kunSize = lineHeightOfSize(RunStyle::Kanji);
    // After a translation the reference stays on the header's row, 10 after it.
    const LaidOutKun after = layOutKun("yasumu^02160", "to rest", 400, false, "ikou");
    EXPECT_LT(after.at(hi).y(), after.at(kanji).y() + kunSize);
    EXPECT_EQ(after.at(u("See")).x(), after.rightOf(u("to rest"), RunStyle::Translation) + 10);
    const struct {
        const char* translation;
        const char* label;
        int gap;            // after the translation's start
        bool underHeader;   // the kanji 3 under the header's bottom, the next kun lower
    } cases[] = {
        {"", "See", 4, true},
        {"_", "see", 0, false},
    };
    for (const auto& c : cases) {
        const LaidOutKun k = layOutKun("yasumu^02160", c.translation, 400, false, "ikou");
        const LaidOutKun without = layOutKun("yasumu", c.translation, 400, false, "ikou");
        const QPoint label = k.at(u(c.label));
        // The translation's start: where "to rest" stands after the same header.
        EXPECT_EQ(label.x(), after.at(u("to rest")).x() + c.gap) << c.translation;
        const int moved = k.at(u("[ikou]")).y() - without.at(u("[ikou]")).y();
        if (c.underHeader) {
            EXPECT_EQ(k.at(hi).y(), k.at(kanji).y() + kunSize + 3) << c.translation;
            EXPECT_EQ(moved, k.at(hi).y() - k.at(kanji).y()) << c.translation;
        } else {
            // Where a reference after a translation stands; the next kun stays.
            EXPECT_EQ(k.at(hi).y(), after.at(hi).y()) << c.translation;
            EXPECT_EQ(label.y(), after.at(u("See")).y()) << c.translation;
            EXPECT_EQ(moved, 0) << c.translation;
        }
    }
}

// A reference after the translation, or after its sub-meaning ("^_d"),
// starts 10 after the text.
TEST(KunReferences, TenAfterTheText) {
    StateGuard guard;
    const struct {
        const char* kun;
        const char* label;
        const char* before;
    } cases[] = {
        {"yasumu^02160", "See", "to sleep"},
        {"yasumu^_1s2160", "Reduction of", "to rest"},
        {"yasumu^_2s2160", "Reduction of", "to sleep"},
    };
    for (const auto& c : cases) {
        const LaidOutKun k = layOutKun(c.kun, "&to rest&to sleep", 400);
        EXPECT_EQ(k.at(u(c.label)).x(), k.rightOf(u(c.before), RunStyle::Translation) + 10) << c.kun;
    }
    // The kanji of a reference after a sub-meaning stand 1 lower beside their label.
    const LaidOutKun after = layOutKun("yasumu^02160", "&to rest&to sleep", 400);
    const LaidOutKun numbered = layOutKun("yasumu^_202160", "&to rest&to sleep", 400);
    const QString hi = CodeToText(kHi);
    EXPECT_EQ(numbered.at(hi).y() - numbered.at(u("See")).y(), after.at(hi).y() - after.at(u("See")).y() + 1);
}

// References that start a row of the kun stand a third of their kanji's
// size lower; beside a transcription under the header they start at least
// 8 after it.
TEST(KunReferences, RowStartAndTranscriptionNudges) {
    StateGuard guard;
    const QString hi = CodeToText(kHi);
    const int refSize = lineHeightOfSize(RunStyle::RefKanji);
    const LaidOutKun k = layOutKun("yasumu^02160", "&to rest&to sleep&to lie down+:", 400);
    const int pitch = k.at(u("to lie down")).y() - k.at(u("to sleep")).y();
    EXPECT_EQ(k.at(hi).y() - k.at(u("to lie down")).y(), pitch + int(std::lround(refSize / 3.0)));

    const LaidOutKun below = layOutKun("!!yasumu^02160", "_", 400);
    QString readingText;
    for (const EntryPicture::PlacedText& t : below.picture->placedTexts())
        if (t.text.contains(u("[yasumu]"))) readingText = t.text;
    const QPoint reading = below.at(u("[yasumu]"));
    ASSERT_GE(reading.x(), 0);
    const int transcriptionEnd =
        reading.x() + QFontMetrics(EntryStyleFont(RunStyle::Transcription).Font).horizontalAdvance(readingText);
    // A kun without translation: on the header's row, 8 after the transcription under it.
    EXPECT_EQ(below.at(u("see")).x(), transcriptionEnd + 8);
    const LaidOutKun plainKun = layOutKun("yasumu^02160", "_", 400);
    EXPECT_EQ(below.at(u("see")).y(), plainKun.at(u("see")).y());
    EXPECT_GT(reading.y(), below.at(u("see")).y() + 5);
}

// With the glyph sheets chosen for the entry's small kanji and kana, a
// kanji of the JIS set and a kana are copied from the 16-pixel sheets in
// their style's colour.
TEST(EntrySmallKanji, FromTheSixteenPixelSheetWhenChosen) {
    StateGuard guard;
    const int savedSource = BoF[1];
    EntryLine line;
    line.Runs << EntryRun{CodeToText(kYasumu), RunStyle::Kanji} << EntryRun{u(" rest"), RunStyle::Translation};
    const QRgb color = EntryStyleFont(RunStyle::Kanji).Color;
    QImage cell(16, 16, QImage::Format_ARGB32_Premultiplied);
    cell.fill(0xFFFFFFFF);
    {
        QPainter p(&cell);
        GlyphSheetInColor(SheetGlyphs16, color)->drawCell(p, GlyphSheetCell(SheetGlyphs16, kYasumu), QRectF(0, 0, 16, 16));
    }
    // Whether the cell's pixels stand somewhere on the kanji's column.
    const auto cellDrawn = [&] {
        const auto picture = LayoutEntryLines({line}, 300, 0xFFFFFFFF);
        const QImage image = picture->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QPoint at = [&] {
            for (const EntryPicture::PlacedText& t : picture->placedTexts())
                if (t.text == CodeToText(kYasumu)) return QPoint(t.x, t.top);
            return QPoint(-1, -1);
        }();
        for (int y = std::max(0, at.y()); y + 16 <= image.height(); ++y)
            if (image.copy(at.x(), y, 16, 16) == cell) return true;
        return false;
    };
    BoF[1] = GlyphSourceSheets;
    EXPECT_TRUE(cellDrawn());
    BoF[1] = GlyphSourceFont;
    EXPECT_FALSE(cellDrawn());

    // Kana the same way, from the 16-pixel hiragana sheet.
    int mu = -1;
    for (int c = 0; c < KanaSheetColumns * KanaSheetRows && mu < 0; ++c)
        if (KanaSheetText(false, c) == u("む")) mu = c;
    ASSERT_GE(mu, 0);
    const QRgb kanaColor = EntryStyleFont(RunStyle::Kana).Color;
    QImage kanaCell(16, 16, QImage::Format_ARGB32_Premultiplied);
    kanaCell.fill(0xFFFFFFFF);
    {
        QPainter p(&kanaCell);
        PickKanaSheet(16, false, kanaColor)->drawCell(p, mu, QRectF(0, 0, 16, 16));
    }
    EntryLine kana;
    kana.Runs << EntryRun{CodeToText(kYasumu), RunStyle::Kanji} << EntryRun{u("む"), RunStyle::Kana};
    const auto kanaDrawn = [&] {
        const auto picture = LayoutEntryLines({kana}, 300, 0xFFFFFFFF);
        const QImage image = picture->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (const EntryPicture::PlacedText& t : picture->placedTexts())
            if (t.text == u("む"))
                for (int y = std::max(0, t.top); y + 16 <= image.height(); ++y)
                    if (image.copy(t.x, y, 16, 16) == kanaCell) return true;
        return false;
    };
    EXPECT_FALSE(kanaDrawn());
    BoF[1] = GlyphSourceSheets;
    EXPECT_TRUE(kanaDrawn());
    BoF[1] = savedSource;
}

// Brackets around an optional kanji of a kun's written form are thin
// vertical lines with serifs, 1 beyond the glyph's square at both ends;
// the copy keeps 【】.
TEST(KunHeader, BracketsAroundOptionalKanjiAreDrawnLines) {
    StateGuard guard;
    const LaidOutKun k = layOutKun("yasumu$1[2160]", "to rest", 400);
    EXPECT_TRUE(k.plain.contains(u("休【日】"))) << k.plain.toStdString();
    QPoint at(-1, -1);
    QString text;
    for (const EntryPicture::PlacedText& t : k.picture->placedTexts())
        if (t.text.contains(QChar(0x3010))) {
            at = QPoint(t.x, t.top);
            text = t.text;
        }
    ASSERT_GE(at.x(), 0);
    const QFont font = EntryStyleFont(RunStyle::Kanji).Font;
    const QFontMetrics fm(font);
    const int side = font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF()));
    const int top = at.y() + (fm.height() - side) / 2;
    const int open = at.x() + fm.horizontalAdvance(text.left(text.indexOf(QChar(0x3010))));
    const int close = open + 6 + fm.horizontalAdvance(CodeToText(kHi));
    EXPECT_TRUE(drawnDown(*k.picture, open + 2, top - 1, top + side + 1));
    EXPECT_TRUE(drawnDown(*k.picture, close + 2, top - 1, top + side + 1));
    // Serifs point into the bracket; nothing stands left of the opening line.
    EXPECT_NE(k.picture->image().pixel(open + 4, top - 1), 0xFFFFFFFFu);
    EXPECT_NE(k.picture->image().pixel(close, top - 1), 0xFFFFFFFFu);
    EXPECT_FALSE(drawnDown(*k.picture, open + 1, top + 2, top + side - 2));
}

// The signs before a compound are outlines: a rhomb, and with "&" a
// triangle 12 right of it; each records its mark where it is drawn.
// A stressed letter of a meaning takes the small accent triangle above
// it, in the text's colour, instead of the combining accent the copy keeps.
TEST(CompoundSigns, StressTriangleAboveTheLetter) {
    StateGuard guard;
    const auto layOut = [](const QString& meaning) {
        EntryLine line;
        line.LineKind = EntryLine::CompoundLine;
        line.Runs << EntryRun{CodeToText(kYasumu), RunStyle::CompoundKanji}
                  << EntryRun{meaning, RunStyle::CompoundMeaning};
        return LayoutEntryLines({line}, 400, 0xFFFFFFFF);
    };
    const auto stressed = layOut(u(" re\u0301st"));
    const auto plain = layOut(u(" rest"));
    QPoint at(-1, -1);
    for (const EntryPicture::PlacedText& t : stressed->placedTexts())
        if (t.text.contains(u("st"))) at = {t.x, t.top};
    ASSERT_GE(at.x(), 0);
    // The unstressed picture with the accent triangle above "e" added is
    // the stressed one: no combining accent, nothing else moved.
    QImage expected = plain->image().copy();
    {
        QPainter p(&expected);
        const EntryFontAndColor f = EntryStyleFont(RunStyle::CompoundMeaning);
        DrawAccentTriangle(p, f.Font, f.Color, u(" re"), 2, at.x(), at.y());
    }
    EXPECT_TRUE(stressed->image() == expected);
}

// Words and kuns with and without the utility dot stand at one x: the dot
// takes room of its own that the others keep empty.
TEST(UtilityDot, DottedAndPlainWordsStandInLine) {
    StateGuard guard;
    QList<EntryLine> lines;
    for (const bool dot : {true, false}) {
        EntryLine line;
        line.LineKind = EntryLine::CompoundLine;
        line.Runs << EntryRun{dot ? QStringLiteral("•") : QString(), RunStyle::UtilityDot}
                  << EntryRun{QStringLiteral("\u3000"), RunStyle::CompoundKana}
                  << EntryRun{CodeToText(kYasumu), RunStyle::CompoundKanji}
                  << EntryRun{QStringLiteral(" rest"), RunStyle::CompoundMeaning};
        lines << line;
    }
    PaintedLines out;
    LayoutEntryLines(lines, 400, 0xFFFFFFFF, &out);
    ASSERT_EQ(out.Records.Kanji.size(), 2);
    EXPECT_EQ(out.Records.Kanji[0].X, out.Records.Kanji[1].X);
    // Only the real dot is a mark.
    int dots = 0;
    for (const TSpecialMarks& m : out.Records.Marks) dots += m.M == 5;
    EXPECT_EQ(dots, 1);

    // Kuns: the written forms of a dotted and a plain kun line up.
    DecodedKanji d;
    d.KunArray[1] = u("tomoe");
    d.KunArray[2] = u("uzumaki");
    d.KunTranslationArray[1] = u("comma");
    d.KunTranslationArray[2] = u("whirl");
    d.KunUtilityString = u("1") + QString(31, QLatin1Char('0'));
    ComposeContext ctx;
    ctx.KanjiCode = kHi;
    QList<EntryLine> kunLines;
    QStringList plain;
    ComposeKuns(d, ctx, ComposeServices{}, kunLines, plain);
    QList<int> kanjiX;
    for (const EntryLine& l : kunLines) {
        if (l.LineKind != EntryLine::Header) continue;
        PaintedLines one;
        int x = 0;
        LayoutEntryLines({l}, 400, 0xFFFFFFFF, &one);
        for (const ClickableKanjiRecord& k : one.Records.Kanji) x = k.X;
        kanjiX << x;
    }
    ASSERT_EQ(kanjiX.size(), 2);
    EXPECT_GT(kanjiX[0], 0);
    EXPECT_EQ(kanjiX[0], kanjiX[1]);
}

TEST(CompoundSigns, OutlinesAndTheirMarks) {
    StateGuard guard;
    EntryLine line;
    line.LineKind = EntryLine::CompoundLine;
    line.Runs << EntryRun{QStringLiteral("•"), RunStyle::UtilityDot} << EntryRun{QStringLiteral("◇"), RunStyle::Rhomb}
              << EntryRun{QStringLiteral("△"), RunStyle::Triangle}
              << EntryRun{CodeToText(kYasumu), RunStyle::CompoundKanji}
              << EntryRun{QStringLiteral(" rest"), RunStyle::CompoundMeaning};
    PaintedLines out;
    const auto picture = LayoutEntryLines({line}, 400, 0xFFFFFFFF, &out);
    const QImage& image = picture->image();
    ASSERT_EQ(out.Records.Marks.size(), 3);
    EXPECT_EQ(out.Records.Marks[0].M, 5);
    const TSpecialMarks rhomb = out.Records.Marks[1];
    const TSpecialMarks triangle = out.Records.Marks[2];
    // The utility dot's mark does not cover the sign beside it.
    for (const TSpecialMarks& m : {rhomb, triangle})
        EXPECT_EQ(HitTest(out.Records, QLatin1Char('M'), m.X + m.H / 2, m.Y + m.H / 2, {}).Mark, m.M);
    EXPECT_EQ(rhomb.M, 2);
    EXPECT_EQ(triangle.M, 1);
    EXPECT_EQ(triangle.X - rhomb.X, 12);
    EXPECT_EQ(triangle.Y, rhomb.Y);
    EXPECT_EQ(rhomb.H, 10);
    // In the rhomb's colour, its left corner 4 under the mark's top and no
    // ink at its middle; the triangle's base a straight line 9 under it.
    const QRgb rhombColor = EntryStyleFont(RunStyle::Rhomb).Color;
    const auto inked = [&](int x, int y) { return qGray(image.pixel(x, y)) < 230; };
    EXPECT_TRUE(inked(rhomb.X, rhomb.Y + 4) || inked(rhomb.X + 1, rhomb.Y + 4));
    EXPECT_FALSE(inked(rhomb.X + 5, rhomb.Y + 4));
    bool colourSeen = false;
    for (int y = rhomb.Y - 2; y <= rhomb.Y + 10; ++y)
        for (int x = rhomb.X; x <= rhomb.X + 10; ++x)
            colourSeen = colourSeen || (image.pixel(x, y) & 0xFFFFFF) == (rhombColor & 0xFFFFFF);
    EXPECT_TRUE(colourSeen);
    for (int x = triangle.X + 1; x <= triangle.X + 9; ++x) EXPECT_TRUE(inked(x, triangle.Y + 9)) << x;

    // "@": a frame with a "1", its mark the name's (3), in the names' readings colour.
    EntryLine named;
    named.LineKind = EntryLine::CompoundLine;
    named.Runs << EntryRun{QStringLiteral("①"), RunStyle::NamesReading}
               << EntryRun{CodeToText(kYasumu), RunStyle::CompoundKanji};
    PaintedLines namedOut;
    const auto namedPicture = LayoutEntryLines({named}, 400, 0xFFFFFFFF, &namedOut);
    ASSERT_EQ(namedOut.Records.Marks.size(), 1);
    const TSpecialMarks one = namedOut.Records.Marks[0];
    EXPECT_EQ(one.M, 3);
    EXPECT_EQ(one.H, 10);
    const QImage& namedImage = namedPicture->image();
    // The frame's left side runs down its height; a "1" inside it.
    int side = 0, inside = 0;
    for (int y = one.Y - 1; y <= one.Y + 8; ++y) {
        side += qGray(namedImage.pixel(one.X, y)) < 230 || qGray(namedImage.pixel(one.X + 1, y)) < 230;
        for (int x = one.X + 3; x <= one.X + 7; ++x) inside += qGray(namedImage.pixel(x, y)) < 200;
    }
    EXPECT_GE(side, 8);
    EXPECT_GT(inside, 3);
}

// "!!": the transcription stands on the row under the header, one reading
// centred under the written form; the translation stays on the header's
// row after the written form, or 8 after the transcription's end when
// sub-meanings follow.
TEST(KunHeader, TranscriptionBelowLeavesTheTranslationOnTheHeaderRow) {
    StateGuard guard;
    const QString kanji = CodeToText(kYasumu);
    const QFontMetrics transcription(EntryStyleFont(RunStyle::Transcription).Font);
    const auto reading = [&](const LaidOutKun& k) {
        for (const EntryPicture::PlacedText& t : k.picture->placedTexts())
            if (t.text.contains(QLatin1Char('['))) {
                // Where the reading's ink starts: after the blank that parts it from the one before.
                const QString shown = t.text.trimmed();
                const int lead = transcription.horizontalAdvance(t.text.left(t.text.indexOf(shown)));
                return std::pair{QPoint(t.x + lead, t.top), transcription.horizontalAdvance(shown)};
            }
        return std::pair{QPoint(-1, -1), 0};
    };
    {
        // A written form wider than its reading: the reading centred under it.
        const LaidOutKun k = layOutKun("!!a.aaaa", "to rest", 400);
        const auto [at, width] = reading(k);
        ASSERT_GE(at.x(), 0);
        const int writtenEnd = k.rightOf(u("ああああ"), RunStyle::Kana);
        EXPECT_NEAR(at.x() + width / 2.0, (k.at(kanji).x() + writtenEnd) / 2.0, 3);
        EXPECT_GT(at.y(), k.at(kanji).y());
        EXPECT_NEAR(k.at(u("to rest")).y(), k.at(kanji).y(), 5);  // on the header's row
        EXPECT_GE(k.at(u("to rest")).x(), writtenEnd);
        EXPECT_LT(k.at(u("to rest")).x(), writtenEnd + 20);
    }
    // A reading wider than the written form: the translation after the word,
    // over the transcription's end; with sub-meanings 8 after that end.
    const LaidOutKun plain = layOutKun("!!yasumu", "to rest", 400);
    const auto [plainAt, plainWidth] = reading(plain);
    ASSERT_GE(plainAt.x(), 0);
    EXPECT_NEAR(plain.at(u("to rest")).y(), plain.at(kanji).y(), 5);
    EXPECT_LT(plain.at(u("to rest")).x(), plainAt.x() + plainWidth);
    const LaidOutKun senses = layOutKun("!!yasumu", "&to rest&to sleep", 400);
    const auto [sensesAt, sensesWidth] = reading(senses);
    EXPECT_NEAR(senses.at(u("to rest")).y(), senses.at(kanji).y(), 5);
    // (Within the pixel that measuring the reading with or without its blank can differ by.)
    EXPECT_GE(senses.at(u("1.")).x(), sensesAt.x() + sensesWidth + 7);
    EXPECT_GE(senses.at(u("to sleep")).x(), sensesAt.x() + sensesWidth + 7);
    EXPECT_GT(senses.at(u("to sleep")).y(), senses.at(u("to rest")).y());
    // The second sense stands on the transcription's row, right of it.
    EXPECT_NEAR(senses.at(u("to sleep")).y(), sensesAt.y(), 5);
    // The copy keeps the transcription before the translation.
    EXPECT_LT(senses.plain.indexOf(u("yasumu")), senses.plain.indexOf(u("to rest")));

    // A translation that wraps: the transcription still stands on the row
    // right under the written form, never on a row after the wrapped text
    // (beside a later sense) and never over the wrapped text.
    const int row = QFontMetrics(EntryStyleFont(RunStyle::Translation).Font).height();
    struct Wrapping {
        const char* kun;
        const char* translation;
        bool sharesRow;  // the wrapped text starts right of the transcription, on its row
    };
    const Wrapping wrapping[] = {
        // Sub-meanings: the wrapped text starts 8 after the transcription.
        {"!!yasumu", "&to rest from work for a while and then carry on again with zebra&to sleep", true},
        // A written form wider than its reading: the reading ends before the translation.
        {"!!a.aaaa", "to rest from work for a while and then carry on again with zebra", true},
        // A reading wider than the written form, the text wrapping under
        // the translation's start: the wrapped rows go under the transcription.
        {"!!yasumu", "to rest from work for a while and then carry on again with zebra", false},
    };
    for (const Wrapping& w : wrapping) {
        SCOPED_TRACE(w.translation);
        const LaidOutKun k = layOutKun(w.kun, w.translation, 400);
        const auto [at, width] = reading(k);
        ASSERT_GE(at.x(), 0);
        const QPoint zebra = k.at(u("zebra"));
        ASSERT_GT(zebra.y(), k.at(u("to rest")).y() + row / 2);  // the translation does wrap
        // The row right under the header's.
        EXPECT_GT(at.y(), k.at(kanji).y());
        EXPECT_LT(at.y(), k.at(u("to rest")).y() + 2 * row);
        for (const EntryPicture::PlacedText& t : k.picture->placedTexts()) {
            if (t.text.contains(QLatin1Char('[')) || t.text.trimmed().isEmpty()) continue;
            const QFontMetrics fm(EntryStyleFont(RunStyle::Translation).Font);
            // Nothing on the transcription's row that reaches into it.
            if (std::abs(t.top - at.y()) < row / 2) {
                EXPECT_TRUE(t.x >= at.x() + width || t.x + fm.horizontalAdvance(t.text.trimmed()) <= at.x())
                    << t.text.toStdString();
            }
        }
        if (w.sharesRow) {
            EXPECT_NEAR(zebra.y(), at.y(), 5);
        } else {
            EXPECT_GT(zebra.y(), at.y() + row / 2);
        }
        if (k.at(u("to sleep")).x() >= 0) {
            EXPECT_GT(k.at(u("to sleep")).y(), at.y() + row / 2);
        }
    }
}

// A translation ending in "+" puts the kun's references on a row of their
// own; with the references hidden no empty row is left behind.
TEST(KunReferences, AFinalPlusMovesTheReferencesToANewRow) {
    StateGuard guard;
    const QString hi = CodeToText(kHi);
    const LaidOutKun beside = layOutKun("yasumu^02160", "to rest", 400);
    const LaidOutKun below = layOutKun("yasumu^02160", "to rest+", 400);
    const int row = QFontMetrics(EntryStyleFont(RunStyle::Translation).Font).height();
    EXPECT_LT(std::abs(beside.at(u("See")).y() - beside.at(u("to rest")).y()), row / 2);
    EXPECT_GT(below.at(u("See")).y(), below.at(u("to rest")).y() + row / 2);
    EXPECT_GT(below.at(hi).y(), below.at(u("to rest")).y() + row / 2);
    EXPECT_GT(below.picture->height(), beside.picture->height());
    // Several sub-meanings: the references go under the last one.
    const LaidOutKun senses = layOutKun("yasumu^02160", "&to rest&to sleep+", 400);
    EXPECT_GT(senses.at(u("See")).y(), senses.at(u("to sleep")).y() + row / 2);

    const LaidOutKun hiddenPlus = layOutKun("yasumu^02160", "to rest+", 400, false, nullptr, false);
    const LaidOutKun hidden = layOutKun("yasumu^02160", "to rest", 400, false, nullptr, false);
    EXPECT_EQ(hiddenPlus.at(u("See")), QPoint(-1, -1));
    EXPECT_EQ(hiddenPlus.picture->height(), hidden.picture->height());
    EXPECT_EQ(hiddenPlus.lines.size(), hidden.lines.size());
}

// From the second kun on, a translation that ends with "_" puts the
// reference kanji 2 lower beside their label.
TEST(KunReferences, KanjiLowerAfterAnUnderscoreFromTheSecondKun) {
    StateGuard guard;
    DecodedKanji d;
    d.KunArray[1] = u("yasumu^02160");
    d.KunTranslationArray[1] = u("_");
    d.KunArray[2] = u("yasumeru^02160");
    d.KunTranslationArray[2] = u("_");
    ComposeContext ctx;
    ctx.KanjiCode = kYasumu;
    ComposeServices services;
    services.ShowKunReferences = [&](const QString& t, QList<EntryLine>& lines, qsizetype first, QString& plain) {
        ComposeKunReferences(t, ctx, TangoLookup(), lines, first, plain);
    };
    QList<EntryLine> lines;
    QStringList plain;
    ComposeKuns(d, ctx, services, lines, plain);
    const auto picture = LayoutEntryLines(lines, 400, 0xFFFFFFFF);
    QList<int> labelTops, kanjiTops;
    for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
        if (t.text.trimmed().startsWith(u("see"))) labelTops << t.top;
        if (t.text == CodeToText(kHi)) kanjiTops << t.top;
    }
    ASSERT_EQ(labelTops.size(), 2);
    ASSERT_EQ(kanjiTops.size(), 2);
    EXPECT_EQ(kanjiTops[1] - labelTops[1], kanjiTops[0] - labelTops[0] + 2);
}

// "^:" puts the reference after a bar right of all sub-meanings, "^::" f l
// right of sub-meanings f to l only; without room it takes a row below.
// "+:" in the translation right-aligns the references to its widest row.
TEST(KunReferences, BarAndRightAlignedReferences) {
    StateGuard guard;
    const QString hi = CodeToText(kHi);
    const QString first = u("to rest"), second = u("to sleep well at night");
    {
        const LaidOutKun k = layOutKun("yasumu^:02160", "&to rest&to sleep well at night", 600);
        EXPECT_TRUE(k.plain.endsWith(u("] 1) to rest; 2) to sleep well at night; See 日"))) << qPrintable(k.plain);
        const int widest = k.rightOf(second, RunStyle::Translation);
        const QPoint ref = k.at(hi);
        ASSERT_GE(ref.x(), 0);
        EXPECT_GT(k.at(u("See")).x(), widest + 7);
        // Halfway down the kun: below its header row's top, above its second row's top.
        EXPECT_GT(ref.y(), k.at(first).y());
        EXPECT_LT(ref.y(), k.at(second).y());
        // The bar: 7 right of the widest sub-meaning, from the first row down to the second.
        bool bar = false;
        for (int x = widest + 4; x <= widest + 10 && !bar; ++x)
            bar = drawnDown(*k.picture, x, k.at(first).y() + 4, k.at(second).y() + 8);
        EXPECT_TRUE(bar);
    }
    {
        // Sub-meaning 1 only: beside it, and in the copy after its text.
        const LaidOutKun k = layOutKun("yasumu^::1102160", "&to rest&to sleep well at night", 600);
        EXPECT_TRUE(k.plain.endsWith(u("] 1) to rest; See 日; 2) to sleep well at night"))) << qPrintable(k.plain);
        EXPECT_GT(k.at(u("See")).x(), k.rightOf(first, RunStyle::Translation) + 7);
        EXPECT_LT(k.at(u("See")).x(), k.rightOf(second, RunStyle::Translation));
        EXPECT_LT(k.at(hi).y(), k.at(second).y());
        // The concise format leaves it out; "^:" stays.
        EXPECT_EQ(layOutKun("yasumu^::1102160", "&to rest&to sleep well at night", 600, true).at(hi).x(), -1);
        EXPECT_GE(layOutKun("yasumu^:02160", "&to rest&to sleep well at night", 600, true).at(hi).x(), 0);
    }
    {
        // No room right of the sub-meanings: a row below them.
        const LaidOutKun k = layOutKun("yasumu^:02160", "&to rest&to sleep well at night", 260);
        ASSERT_GE(k.at(hi).x(), 0);
        EXPECT_GT(k.at(hi).y(), k.at(u("night")).y());
    }
    {
        // Without numbered sub-meanings the ":" is passed: after the translation.
        const LaidOutKun k = layOutKun("yasumu^:02160", "to rest", 600);
        EXPECT_GT(k.at(u("See")).x(), k.rightOf(first, RunStyle::Translation));
        EXPECT_EQ(k.lines.size(), 1);
    }
    {
        // "^+": a line of its own, its kanji under the kun's first reference kanji.
        const LaidOutKun k = layOutKun("yasumu^02160^+a0527", "to rest", 600);
        const QString yasumu = CodeToText(kYasumu);
        const QPoint second = k.lastAt(yasumu);  // the header shows 休 too
        ASSERT_GE(second.x(), 0);
        EXPECT_GT(second.y(), k.at(hi).y());
        EXPECT_EQ(second.x(), k.at(hi).x());
        EXPECT_EQ(k.at(u("Abbrev. of")).x() + QFontMetrics(EntryStyleFont(RunStyle::RefLabel).Font)
                                                    .horizontalAdvance(u("Abbrev. of ")),
                  second.x());
    }
    {
        const LaidOutKun k = layOutKun("yasumu^02160", "&to rest&to sleep well at night+:", 600);
        EXPECT_TRUE(k.plain.endsWith(u("] 1) to rest; 2) to sleep well at night; See 日"))) << qPrintable(k.plain);
        ASSERT_EQ(k.lines.size(), 3);
        EXPECT_GT(k.at(hi).y(), k.at(second).y());
        // The pen's end after the kanji (its square and two pixels) meets the translation's end.
        EXPECT_NEAR(k.at(hi).x() + lineHeightOfSize(RunStyle::RefKanji) + 2, k.rightOf(second, RunStyle::Translation), 1);
        // A hidden reference leaves no empty line behind.
        DecodedKanji d;
        d.KunArray[1] = u("yasumu^Q2160");
        d.KunTranslationArray[1] = u("&to rest&to sleep well at night+:");
        ComposeContext ctx;
        ctx.KanjiCode = kYasumu;
        ctx.Options.RefBox = false;
        ComposeServices services;
        services.ShowKunReferences = [&](const QString& t, QList<EntryLine>& lines, qsizetype f, QString& plain) {
            ComposeKunReferences(t, ctx, TangoLookup(), lines, f, plain);
        };
        QList<EntryLine> lines;
        QStringList plain;
        ComposeKuns(d, ctx, services, lines, plain);
        EXPECT_EQ(lines.size(), 2);
    }
}

// A "^+" reference stands under the kun's first reference kanji in the
// order the references are written, whichever row that one went to; one
// that opens the kun's references has nothing before it and just follows
// the translation.
TEST(KunReferences, PlusLinesUpUnderTheFirstWrittenReference) {
    StateGuard guard;
    // The placed text right after a label: the reference's first kanji.
    const auto kanjiAfter = [](const LaidOutKun& k, const QString& label) {
        const QList<EntryPicture::PlacedText> texts = k.picture->placedTexts();
        for (qsizetype i = 0; i + 1 < texts.size(); ++i)
            if (texts[i].text.trimmed() == label) return QPoint(texts[i + 1].x, texts[i + 1].top);
        return QPoint(-1, -1);
    };
    struct Case {
        const char* kun;
        const char* under;  // the label of the reference written first
        const char* other;  // the label of one whose row comes earlier or later
    } cases[] = {
        // Under the header at the left, though sub-meaning 2's row comes first.
        {"yasumu^!32160^_2s2160^_2s0527^+00527/2160", "Seldom", "Reduction of"},
        // After the first row, though sub-meaning 2's line is laid out first.
        {"yasumu^-32160^_2s0527^+02160", "Seldom", "Reduction of"},
        // Written first after sub-meaning 2: under that one, not the left strip.
        {"yasumu^_2s2160^!30527^+00527", "Reduction of", "Seldom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kun);
        const LaidOutKun k = layOutKun(c.kun, "&to rest&to sleep", 600);
        const QPoint first = kanjiAfter(k, u(c.under));
        const QPoint other = kanjiAfter(k, u(c.other));
        const QPoint plus = kanjiAfter(k, u("See"));
        ASSERT_GE(first.x(), 0);
        ASSERT_GE(plus.x(), 0);
        ASSERT_NE(first.x(), other.x());  // the case tells the two apart
        EXPECT_EQ(plus.x(), first.x());
        EXPECT_GT(plus.y(), first.y());
    }
    // Opening the references: where a plain reference stands, on no row of its own.
    const LaidOutKun plain = layOutKun("yasumu^02160", "&to rest&to sleep", 600);
    const LaidOutKun plus = layOutKun("yasumu^+02160", "&to rest&to sleep", 600);
    EXPECT_EQ(plus.lines.size(), plain.lines.size());
    EXPECT_EQ(plus.at(u("See")), plain.at(u("See")));
    EXPECT_EQ(plus.at(CodeToText(kHi)), plain.at(CodeToText(kHi)));
    EXPECT_EQ(plus.plain, plain.plain);
}

// Without a translation ("_"), or after an empty last sub-meaning ("&_"),
// the references read on from the reading: lower-case labels, and the copy
// takes no "; " before them without a translation.
TEST(KunReferences, AfterNoTranslationTheLabelsReadOn) {
    StateGuard guard;
    struct Case {
        const char* translation;
        const char* copyEnd;
    } cases[] = {
        {"_", "] see 日"},
        {"&to rest&_", "1) to rest; 2) see 日"},  // the references make up sub-meaning 2
        {"to rest", "to rest; See 日"},
    };
    for (const Case& c : cases) {
        const LaidOutKun k = layOutKun("yasumu^02160", c.translation, 600);
        EXPECT_TRUE(k.plain.endsWith(u(c.copyEnd))) << c.translation << " " << qPrintable(k.plain);
    }
}

// The pen over a kun's references: each kanji takes its glyph square and
// two pixels; a comma between references of one kind stands 2 after the
// kanji and the next kanji 11 after them; before a label of another kind
// the comma stands 3 after the kanji (1 after a label without kanji) and
// the label 10 after the comma.
TEST(KunReferences, KanjiAndCommasStepByFixedAmounts) {
    StateGuard guard;
    const int size = lineHeightOfSize(RunStyle::RefKanji);
    const QString hi = CodeToText(kHi), yasumu = CodeToText(kYasumu);
    struct Step {
        QString from;  // placed texts, by their start
        QString to;
        int dx;        // to.x - from.x; -1: to.x - from's right end = gap
        int gap;
    };
    struct Case {
        const char* kun;
        QList<Step> steps;
    } cases[] = {
        // The same kind twice: one label, a comma between the kanji.
        {"yasumu^s2160^s0527", {{hi, u(","), size + 2 + 2, 0}, {u(","), yasumu, 9, 0}}},
        // Another kind after kanji, and after a label without kanji.
        {"yasumu^s2160^02160", {{hi, u(","), size + 2 + 3, 0}, {u(","), u("see"), 10, 0}}},
        {"yasumu^#^02160", {{u("Usu. in kana"), u(","), -1, 1}, {u(","), u("see"), 10, 0}}},
    };
    for (const Case& c : cases) {
        EntryLine line;
        QString plain;
        ComposeKunReferences(u(c.kun), ComposeContext(), TangoLookup(), line, plain);
        line.LineKind = EntryLine::Header;
        const auto picture = LayoutEntryLines({line}, 600, 0xFFFFFFFF);
        const QList<EntryPicture::PlacedText> placed = picture->placedTexts();
        auto find = [&](const QString& text) -> const EntryPicture::PlacedText* {
            for (const EntryPicture::PlacedText& t : placed)
                if (t.text.startsWith(text)) return &t;
            return nullptr;
        };
        for (const Step& st : c.steps) {
            const auto* a = find(st.from);
            const auto* b = find(st.to);
            ASSERT_TRUE(a && b) << c.kun << " " << st.from.toStdString() << " " << st.to.toStdString();
            if (st.dx >= 0) {
                EXPECT_EQ(b->x - a->x, st.dx) << c.kun << " " << st.from.toStdString() << " -> " << st.to.toStdString();
            } else {
                const int right = a->x + QFontMetrics(EntryStyleFont(RunStyle::RefLabel).Font).horizontalAdvance(a->text);
                EXPECT_EQ(b->x - right, st.gap) << c.kun;
            }
        }
    }
    // Two kanji of one word: a glyph square and two pixels apart, as the
    // mouse finds them.
    EntryLine line;
    QString plain;
    ComposeKunReferences(u("yasumu^02160-0527"), ComposeContext(), TangoLookup(), line, plain);
    line.LineKind = EntryLine::Header;
    PaintedLines out;
    PaintEntryLines({line}, 600, 0xFFFFFFFF, &out);
    ASSERT_EQ(out.Records.Kanji.size(), 2);
    EXPECT_EQ(out.Records.Kanji[1].X - out.Records.Kanji[0].X, size + 2);
}

// "=" and a word number: the reference's kanji open that word, as recorded for the mouse.
TEST(KunReferences, WordNumberMakesTheKanjiOpenTheWord) {
    StateGuard guard;
    struct Case {
        const char* kun;
        int word;
    } cases[] = {
        {"yasumu^02160=62984", 62984},
        {"yasumu^02160-0527=00100", 100},
        {"yasumu^02160", 0},
        {"yasumu^02160=629", 0},  // not five digits: no word
    };
    for (const Case& c : cases) {
        EntryLine line;
        QString plain;
        ComposeKunReferences(u(c.kun), ComposeContext(), TangoLookup(), line, plain);
        const EntryRun* kanji = nullptr;
        for (const EntryRun& r : line.Runs)
            if (r.Style == RunStyle::RefKanji) kanji = &r;
        ASSERT_NE(kanji, nullptr) << c.kun;
        EXPECT_EQ(kanji->ClickWord, c.word) << c.kun;
        EXPECT_TRUE(plain.contains(CodeToText(kHi))) << c.kun;
        PaintedLines out;
        line.LineKind = EntryLine::Header;
        PaintEntryLines({line}, 400, 0xFFFFFFFF, &out);
        ASSERT_FALSE(out.Records.Kanji.isEmpty()) << c.kun;
        for (const ClickableKanjiRecord& r : out.Records.Kanji) {
            EXPECT_EQ(r.Code, c.word ? -c.word : r.HintCode) << c.kun;
            EXPECT_GT(r.HintCode, 0) << c.kun;  // the hint stays the kanji's
        }
        // A click on it opens the word card; without a word, the kanji.
        EntryHit hit;
        hit.What = EntryHit::Kanji;
        hit.Code = out.Records.Kanji.first().Code;
        EXPECT_EQ(PanelClickAction(Qt::LeftButton, Qt::NoModifier, hit, 0),
                  c.word ? PanelAction::WordCard : PanelAction::OpenKanji)
            << c.kun;
    }
}

TEST(KanjiLinksCopy, CaptionsPerKind) {
    StateGuard guard;
    const QString hi = CodeToText(kHi);
    const QString yasumu = CodeToText(kYasumu);
    DecodedKanji d;
    d.SilverLinks[1] = u("002160");
    d.BigBlueLinks[1] = u("20527");
    d.BlueLinks[1] = u("002160");
    d.BlueLinks[2] = u("00527");
    d.BlueLinks[3] = u("8x");  // malformed: left out
    const QStringList plain = LinksPlainText(d, EntryOptions());
    ASSERT_EQ(plain.size(), 3) << plain.join(u("\n")).toStdString();
    EXPECT_EQ(plain[1], u("Obsolete form: ") + hi);
    // A second reference of one kind: a comma and two blanks.
    EXPECT_EQ(plain[2], u("Simplified form of ") + yasumu + u("  See ") + hi + u(",  ") + yasumu);
    EXPECT_TRUE(LinksPlainText(DecodedKanji(), EntryOptions()).isEmpty());

    // References of two kinds: each kind's kanji stand after their own
    // label, as the row draws them, in either data.
    for (bool russian : {false, true}) {
        RussianData = russian;
        DecodedKanji two;
        two.BlueLinks[1] = u("002160");
        two.BlueLinks[2] = u("100527");
        two.BlueLinks[3] = u("102160");
        const QString see = russian ? u("См. ") : u("See ");
        const QString compare = russian ? u("Ср. ") : u("Cmp. ");
        EXPECT_EQ(LinksPlainText(two, EntryOptions()).value(1),
                  see + hi + u("  ") + compare + yasumu + u(",  ") + hi);
    }
    RussianData = false;

    // Form-of links: one kind shares its caption; a second kind opens its
    // own, as the entry draws it, so no kanji is copied under another's kind.
    {
        DecodedKanji forms;
        forms.BigBlueLinks[1] = u("20527");
        forms.BigBlueLinks[2] = u("22160");
        forms.BigBlueLinks[3] = u("02160");
        EXPECT_EQ(LinksPlainText(forms, EntryOptions()).value(1),
                  VariantOfLabel(QLatin1Char('2')) + u(" ") + yasumu + u(", ") + hi + u("  ") +
                      VariantOfLabel(QLatin1Char('0')) + u(" ") + hi);
        EXPECT_NE(VariantOfLabel(QLatin1Char('2')), VariantOfLabel(QLatin1Char('0')));
    }

    // A silver caption of two lines keeps its second word in the copy.
    struct Silver {
        bool russian;
        const char* link;
        const char* line;
    };
    const Silver silvers[] = {
        {true, "002160", "Устаревшая форма: "},
        {true, "602160", "Синоним и омоним: "},
        {true, "402160", "Редкая форма: "},
        {false, "602160", "Synonym and homonym: "},
        {false, "302160", "Variant form: "},
    };
    for (const Silver& c : silvers) {
        RussianData = c.russian;
        DecodedKanji s;
        s.SilverLinks[1] = u(c.link);
        EXPECT_EQ(LinksPlainText(s, EntryOptions()).value(1), QString::fromUtf8(c.line) + hi) << c.link;
    }
    RussianData = false;

    // Kanji 2503's forms share one caption of their own, in either data.
    DecodedKanji five;
    five.BigBlueLinks[1] = u("20527");
    five.BigBlueLinks[2] = u("22160");
    for (bool russian : {false, true}) {
        RussianData = russian;
        const QString caption = russian ? u("Упрощённая форма пяти знаков:") : u("Simplified form of five characters:");
        EXPECT_EQ(LinksPlainText(five, EntryOptions(), FiveFormsKanji).value(1),
                  caption + u(" ") + yasumu + u(", ") + hi);
        EXPECT_NE(LinksPlainText(five, EntryOptions(), FiveFormsKanji + 1).value(1).left(caption.size()),
                  caption);
    }
}

TEST(CommentText, KanjiKanaAndLabelledReferences) {
    StateGuard guard;
    struct Case {
        const char* comment;
        QString expected;
    } cases[] = {
        {"plain words", u("plain words")},
        {"one+two", u("one\ntwo")},
        {"one++_two", u("one\ntwo")},
        {"with ^2160 inside", u("with ") + CodeToText(kHi) + u(" inside")},
        {"^^02160", u("  See ") + CodeToText(kHi)},
        {"kana ^\"yasumi\"", u("kana やすみ")},
        {"bad ^x mark", u("bad x mark")},
        {"$!names", u("names")},
    };
    for (const Case& c : cases) {
        EntryLine line;
        QString plain;
        ComposeComment(u(c.comment), line, plain, EntryOptions{});
        EXPECT_EQ(plain, c.expected) << c.comment;
    }
}

// A reference of a kind the entry format leaves out is not drawn, nor the
// comment's references after it; its text goes on.
TEST(CommentText, ReferencesOfAKindLeftOutEndTheCommentsReferences) {
    StateGuard guard;
    EntryOptions lessCommonOff;
    lessCommonOff.Ref1Box = false;
    EntryOptions referencesOff;
    referencesOff.RefBox = false;
    const QString hi = CodeToText(kHi);
    const struct {
        const char* comment;
        EntryOptions options;
        QString expected;
    } cases[] = {
        {"a ^^02160 b", EntryOptions{}, u("a   See ") + hi + u(" b")},
        {"a ^^02160 b", referencesOff, u("a  b")},
        {"a ^^32160^2160 b ^2160", lessCommonOff, u("a  b ")},
        {"a ^^02160^^32160^2160 b", lessCommonOff, u("a   See ") + hi + u(" b")},
    };
    for (const auto& c : cases) {
        EntryLine line;
        QString plain;
        ComposeComment(u(c.comment), line, plain, c.options);
        EXPECT_EQ(plain, c.expected) << c.comment;
        if (plain.count(hi) == 0) {
            for (const EntryRun& r : line.Runs) EXPECT_NE(r.Text, hi) << c.comment;
        }
    }
}

// "+" breaks the comment's line (each "+" one line), "_" after it or at the
// start begins the line at the left edge; the breaks go to the run after
// them, and the first run is where broken lines return to. "!" hides the
// heading and draws the kanji in the kun kanji's font.
TEST(CommentText, LineBreaksLeftEdgeAndTheBang) {
    StateGuard guard;
    const auto compose = [](const char* comment) {
        EntryLine line;
        QString plain;
        ComposeComment(u(comment), line, plain, EntryOptions{});
        return line;
    };
    const EntryLine broken = compose("one++_two+three");
    ASSERT_EQ(broken.Runs.size(), 3);
    const struct {
        int breaks;
        bool leftEdge, start;
    } runs[] = {{0, false, true}, {2, true, false}, {1, false, false}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(broken.Runs[i].BreakBefore, runs[i].breaks) << i;
        EXPECT_EQ(broken.Runs[i].FromLeftEdge, runs[i].leftEdge) << i;
        EXPECT_EQ(broken.Runs[i].CommentStart, runs[i].start) << i;
    }
    EXPECT_FALSE(broken.HidesHeading);
    const EntryLine fromEdge = compose("_at the edge");
    ASSERT_EQ(fromEdge.Runs.size(), 1);
    EXPECT_TRUE(fromEdge.Runs[0].FromLeftEdge);
    EXPECT_EQ(fromEdge.Runs[0].BreakBefore, 0);
    // A leading "+" breaks before the first text.
    EXPECT_EQ(compose("+below").Runs.value(0).BreakBefore, 1);

    const EntryLine bang = compose("!see ^2160");
    EXPECT_TRUE(bang.HidesHeading);
    ASSERT_EQ(bang.Runs.size(), 2);
    EXPECT_EQ(bang.Runs[1].Style, RunStyle::Kanji);
    EXPECT_EQ(compose("see ^2160").Runs.value(1).Style, RunStyle::RefKanji);
    // The kanji keep the comment's ink (the names' after "$"), whatever font they take.
    struct Ink {
        const char* comment;
        RunStyle inkOf;
    };
    for (const Ink c : {Ink{"!see ^2160", RunStyle::Comment}, Ink{"see ^2160", RunStyle::Comment},
                        Ink{"$!see ^2160", RunStyle::NamesReading}, Ink{"see ^^a2160", RunStyle::RefLabel}}) {
        SCOPED_TRACE(c.comment);
        const EntryLine line = compose(c.comment);
        ASSERT_FALSE(line.Runs.isEmpty());
        EXPECT_EQ(line.Runs.last().Color, EntryStyleFont(c.inkOf).Color);
    }
    // "$" changes the ink only: the text keeps the comment's font.
    ASSERT_NE(EntryStyleFont(RunStyle::NamesReading).Font, EntryStyleFont(RunStyle::Comment).Font);
    for (const EntryRun& r : compose("$see ^\"kana\" here").Runs) {
        SCOPED_TRACE(r.Text.toStdString());
        if (r.Style != RunStyle::CompoundKana) {
            EXPECT_EQ(r.Style, RunStyle::Comment);
        }
        EXPECT_EQ(r.Color, EntryStyleFont(RunStyle::NamesReading).Color);
    }
}

namespace {

// The stored i code: Q writes the n-th i of the reading "и", L "й"; a first
// number 0 makes every i after a vowel "и". The code is cut from the reading
// whatever the transcription.
TEST(CompoundReadingCode, CyrillicLetterIFollowsTheStoredCode) {
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    CurrentTranscriptionSettings = TranscriptionSettings{};
    CurrentTranscriptionSettings.Script = TranscriptionScript::Cyrillic;
    struct Case {
        const char* stored;
        const char* cyrillic;
    };
    const Case cases[] = {
        {"kaiin", "кайин"},        // as the transcription writes it
        {"kaiin*Q1", "каиин"},     // the first i
        {"kaiin*L2", "каййн"},     // the second i
        {"kaiin*Q0", "каиин"},     // every i after a vowel
        {"kaiin*Q1L2", "каийн"},   // two pairs
    };
    for (const Case& c : cases) {
        const QList<CompoundReading> r = SplitCompoundReadings(QString::fromUtf8(c.stored), false);
        ASSERT_EQ(r.size(), 1) << c.stored;
        EXPECT_EQ(r[0].Reading, QStringLiteral("kaiin")) << c.stored;
        EXPECT_EQ(ApplyCyrillicICode(TranscribeReading(r[0].Reading, 0), r[0]), QString::fromUtf8(c.cyrillic))
            << c.stored;
    }
    CurrentTranscriptionSettings = saved;
}

}  // namespace

namespace {

// Two readings in kana: in brackets each has its own pair in the copy;
// without them the copy's spaces stand before the first and after the last
// only, a ", " between.
TEST(CompoundReadingCopy, KanaReadingsWithAndWithoutBrackets) {
    const Composed brackets = composeSlot(u("101"), false, false, true, false);
    const Composed spaces = composeSlot(u("101"), false, false, true, true);
    ASSERT_FALSE(brackets.plain.isEmpty());
    ASSERT_FALSE(spaces.plain.isEmpty());
    const QString b = brackets.plain.last();
    const QString s = spaces.plain.last();
    EXPECT_EQ(b.count(u("〘")), 2) << b.toStdString();
    EXPECT_EQ(b.count(u("〙")), 2) << b.toStdString();
    EXPECT_EQ(s.count(QChar(0x3000)), 2) << s.toStdString();
    EXPECT_TRUE(s.contains(u(", "))) << s.toStdString();
    EXPECT_FALSE(s.contains(u("\u3000, "))) << s.toStdString();
    EXPECT_FALSE(s.contains(u(", \u3000"))) << s.toStdString();
}

}  // namespace

namespace {

// "**" makes the reading before it less important; folded, the first
// reading is always drawn, and the readings from the next less important
// one on give way to the "all readings" arrow.
TEST(CompoundReadings, DoubleStarMarksTheReadingBeforeIt) {
    StateGuard guard;
    struct Case {
        const char* stored;
        const char* readings;  // "!" before a less important one
    } cases[] = {
        {"kyu:jitsu*yasumibi", "kyu:jitsu yasumibi"},
        {"kyu:jitsu*yasumibi**", "kyu:jitsu !yasumibi"},
        {"kyu:jitsu**yasumibi", "!kyu:jitsu yasumibi"},
        {"a*b**c*d**", "a !b c !d"},
        {"*a*b**c", "a !b c"},
    };
    for (const Case& c : cases) {
        QStringList got;
        for (const CompoundReading& r : SplitCompoundReadings(u(c.stored), false))
            got << (r.LessImportant ? u("!") : QString()) + r.Reading;
        EXPECT_EQ(got.join(QLatin1Char(' ')), u(c.readings)) << c.stored;
    }
    // The particle read "wa": the alternative after "*=" in Cyrillic and,
    // with the "wa" option, in romaji; never in kana.
    struct Wa {
        TranscriptionScript script;
        bool ha;
        const char* reading;
    } wa[] = {
        {TranscriptionScript::Romaji, false, "konnichiwa"},
        {TranscriptionScript::Romaji, true, "konnichiha"},
        {TranscriptionScript::Cyrillic, true, "konnichiwa"},
        {TranscriptionScript::Hiragana, false, "konnichiha"},
    };
    for (const Wa& w : wa) {
        TranscriptionSettings t;
        t.Script = w.script;
        t.B_ha = w.ha;
        const QList<CompoundReading> r = SplitCompoundReadings(u("konnichiha*=*konnichiwa"), ParticleReadWa(t));
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].Reading, u(w.reading)) << int(w.script) << w.ha;
    }
    // Folded: the second reading, less important, and its arrow.
    const Composed hidden = composeSlot(u("1:101"), true);
    EXPECT_FALSE(hidden.plain[0].contains(u("yasumibi")));
    EXPECT_TRUE(hidden.plain[0].endsWith(u("holiday ⇨"))) << hidden.plain[0].toStdString();
    // The first reading stays, grey, and the next is drawn after it.
    const Composed first = composeSlot(u("1:117"), true);
    QStringList styles;
    for (const EntryRun& r : first.lines[0].Runs)
        if (r.Style == RunStyle::CompoundLessImpTranscription) styles << u("grey ") + r.Text;
        else if (r.Style == RunStyle::CompoundTranscription) styles << r.Text;
        else if (r.Style == RunStyle::Arrow) styles << u("arrow");
    EXPECT_EQ(styles.join(u(", ")), u("grey [kyu\u0304], [yasumi]"));
}

struct PlacedReading {
    int x = 0;
    int top = 0;
};

// The right end of the word (its last kanji) and the places of the readings
// of the one compound line laid out.
struct LaidOutCompound {
    int wordRight = 0;
    int wordTop = 0;
    QList<PlacedReading> readings;
    int meaningRows = 0;
    int rightmost = 0;
};
LaidOutCompound layOut(const Composed& c, int width, int probableBarWidth = 16) {
    const auto picture = LayoutEntryLines(c.lines, width, 0xFFFFFFFF, nullptr, 0, false, 2, probableBarWidth);
    const QFontMetrics kanji(EntryStyleFont(RunStyle::CompoundKanji).Font);
    const QFontMetrics meaning(EntryStyleFont(RunStyle::CompoundMeaning).Font);
    LaidOutCompound out;
    QList<int> meaningTops;
    for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
        const bool kana =
            std::any_of(t.text.cbegin(), t.text.cend(), [](QChar ch) { return ch.unicode() >= 0x3041 && ch.unicode() <= 0x30FF; });
        if (t.text == CodeToText(kYasumu) || t.text == CodeToText(kHi)) {
            out.wordRight = std::max(out.wordRight, t.x + kanji.horizontalAdvance(t.text));
            out.wordTop = t.top;
        } else if (kana && out.readings.isEmpty() && t.x == out.wordRight) {
            // The word's own kana.
            out.wordRight = t.x + QFontMetrics(EntryStyleFont(RunStyle::CompoundKana).Font).horizontalAdvance(t.text);
        } else if (t.text.startsWith(QLatin1Char('[')) || kana) {
            out.readings << PlacedReading{t.x, t.top};
        } else if (!t.text.trimmed().isEmpty() && t.text != u("\u3000")) {
            if (!meaningTops.contains(t.top)) meaningTops << t.top;
            out.rightmost = std::max(out.rightmost, t.x + meaning.horizontalAdvance(t.text.trimmed()));
        }
    }
    out.meaningRows = int(meaningTops.size());
    return out;
}

int lineHeightOfSize(RunStyle style) {
    const int size = EntryStyleFont(style).Font.pixelSize();
    return size < 16 ? size + 2 : size < 22 ? size + 1 : size;
}

// Readings beside the word start 4 after it (2 before the place a word's
// meaning would take, for the bracket), without brackets 6 after it, 5
// apart; stacked, each one 1.2 x the kanji size - 3 below the one above.
TEST(CompoundReadings, PlacedBesideOrUnderTheWord) {
    StateGuard guard;
    const LaidOutCompound beside = layOut(composeSlot(u("1:101")), 600);
    ASSERT_EQ(beside.readings.size(), 2);
    EXPECT_EQ(beside.readings[0].x, beside.wordRight + 4);
    const QFontMetrics transcription(EntryStyleFont(RunStyle::CompoundTranscription).Font);
    EXPECT_EQ(beside.readings[1].x, beside.readings[0].x + transcription.horizontalAdvance(u("[kyu\u0304jitsu]")) + 5);
    EXPECT_EQ(beside.readings[1].top, beside.readings[0].top);
    // The meaning 8 after the readings' end (6, and 2 where a part starts).
    {
        const auto picture = LayoutEntryLines(composeSlot(u("1:101")).lines, 600, 0xFFFFFFFF);
        int meaningX = -1;
        for (const EntryPicture::PlacedText& t : picture->placedTexts())
            if (t.text.trimmed() == u("holiday")) meaningX = t.x;
        EXPECT_EQ(meaningX, beside.readings[1].x + transcription.horizontalAdvance(u("[yasumibi]")) + 8);
    }

    const LaidOutCompound kana = layOut(composeSlot(u("1:101"), false, false, true, true), 600);
    ASSERT_EQ(kana.readings.size(), 2);
    EXPECT_EQ(kana.readings[0].x, kana.wordRight + 6);
    // Kana in square brackets, as the letters are, in the word's kana font
    // and the readings' colours.
    const Composed bracketed = composeSlot(u("1:101"), false, false, true, false);
    QStringList shown;
    for (const EntryRun& r : bracketed.lines[0].Runs)
        if (r.Style == RunStyle::CompoundKanaReading || r.Style == RunStyle::CompoundLessImpKanaReading)
            shown << r.Text;
    EXPECT_EQ(shown, (QStringList{u("[きゅうじつ]"), u("[やすみび]")}));
    EXPECT_EQ(EntryStyleFont(RunStyle::CompoundKanaReading).Font, EntryStyleFont(RunStyle::CompoundKana).Font);
    EXPECT_EQ(EntryStyleFont(RunStyle::CompoundKanaReading).Color, EntryStyleFont(RunStyle::CompoundTranscription).Color);
    EXPECT_EQ(EntryStyleFont(RunStyle::CompoundLessImpKanaReading).Color,
              EntryStyleFont(RunStyle::CompoundLessImpTranscription).Color);
    const LaidOutCompound kanaInBrackets = layOut(bracketed, 600);
    ASSERT_EQ(kanaInBrackets.readings.size(), 2);
    EXPECT_EQ(kanaInBrackets.readings[0].x, kanaInBrackets.wordRight + 4);

    // Two readings and two sub-meanings that do not fit on one line: the
    // readings one under the other.
    const LaidOutCompound stacked = layOut(composeSlot(u("1:116")), 330);
    ASSERT_EQ(stacked.readings.size(), 2);
    EXPECT_EQ(stacked.readings[1].x, stacked.readings[0].x);
    EXPECT_EQ(stacked.readings[1].top - stacked.readings[0].top,
              int(std::lround(1.2 * lineHeightOfSize(RunStyle::CompoundKanji) - 3)));
}

// Beside the word the readings and the meaning text are centred on the
// middle of the word's kanji (the readings 2 above it, the text 1 above);
// the next word stands 7 under the line after the text, and text that
// wraps goes on one line lower.
TEST(CompoundReadings, RowsFollowTheWordsMiddle) {
    StateGuard guard;
    const auto picture = LayoutEntryLines(composeSlot(u("1:101,1:101")).lines, 600, 0xFFFFFFFF);
    const QFontMetrics kanji(EntryStyleFont(RunStyle::CompoundKanji).Font);
    const QFontMetrics reading(EntryStyleFont(RunStyle::CompoundTranscription).Font);
    const QFontMetrics text(EntryStyleFont(RunStyle::CompoundMeaning).Font);
    const QRect ink = kanji.tightBoundingRect(QString(QChar(0x56FD)));  // the square's measure
    QList<int> kanjiTops, readingTops, textTops;
    for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
        if (t.text == CodeToText(kYasumu)) kanjiTops << t.top;
        else if (t.text.startsWith(QLatin1Char('['))) readingTops << t.top;
        else if (t.text.trimmed() == u("holiday")) textTops << t.top;
    }
    ASSERT_EQ(kanjiTops.size(), 2);
    ASSERT_EQ(textTops.size(), 2);
    ASSERT_GE(readingTops.size(), 2);
    const int square = lineHeightOfSize(RunStyle::CompoundKanji);
    // The word's square: its kanji's ink centred in it.
    const int squareTop = kanjiTops[0] + kanji.ascent() + (ink.top() + ink.bottom()) / 2 - square / 2;
    const int middle = squareTop + square / 2;
    EXPECT_EQ(readingTops[0], middle - 2 - reading.boundingRect(QLatin1Char('[')).height() / 2);
    EXPECT_EQ(textTops[0], middle - 2 - text.boundingRect(QLatin1Char('[')).height() / 2 + 1);
    EXPECT_EQ(kanjiTops[1] - kanjiTops[0], std::max(textTops[0] - 1, squareTop) - squareTop + text.height() + 7);

    // After readings under the word, the next word stands the readings'
    // line step (1.2 x the glyph size) and 1 under the last reading's top;
    // with the designed fonts and with a larger kanji font.
    const FontAndColorSet saved = DisplayFontsAndColors;
    for (const int larger : {0, 10}) {
        FontScale scale;
        SetDefaultFontsAndColors(DisplayFontsAndColors, InitializeFonts(scale), scale);
        DisplayFontsAndColors.Fonts[dfKanjiTangoFont].Font.Size += larger;
        const QFontMetrics glyphs(EntryStyleFont(RunStyle::CompoundKanji).Font);
        const QRect glyphInk = glyphs.tightBoundingRect(QString(QChar(0x56FD)));  // the square's measure
        const int side = lineHeightOfSize(RunStyle::CompoundKanji);
        const auto below = LayoutEntryLines(composeSlot(u("1:116,1:101")).lines, 250, 0xFFFFFFFF);
        int wordTop = -1, lastReading = -1, nextWord = -1;
        for (const EntryPicture::PlacedText& t : below->placedTexts()) {
            if (t.text.startsWith(CodeToText(kYasumu))) {
                if (wordTop < 0) wordTop = t.top;
                else if (nextWord < 0) nextWord = t.top;
            }
            if (t.text.startsWith(QLatin1Char('[')) && nextWord < 0) lastReading = t.top;
        }
        ASSERT_GE(nextWord, 0) << larger;
        ASSERT_GT(lastReading, wordTop) << "the readings stayed beside the word";
        const int nextSquare = nextWord + glyphs.ascent() + (glyphInk.top() + glyphInk.bottom()) / 2 - side / 2;
        EXPECT_EQ(nextSquare, lastReading + int(std::lround(1.2 * side)) + 1) << larger;
    }
    DisplayFontsAndColors = saved;

    // A word written with brackets in its kana has its readings below 1 lower.
    const auto readingDrop = [](const char* items) {
        const auto laid = LayoutEntryLines(composeSlot(u(items)).lines, 250, 0xFFFFFFFF);
        int word = -1, reading = -1;
        for (const EntryPicture::PlacedText& t : laid->placedTexts()) {
            if (word < 0 && t.text.startsWith(CodeToText(kYasumu))) word = t.top;
            if (reading < 0 && t.text.startsWith(u("[kyu"))) reading = t.top;
        }
        return reading - word;
    };
    EXPECT_GT(readingDrop("1:116"), 10) << "the readings stayed beside the word";
    EXPECT_EQ(readingDrop("1:137"), readingDrop("1:116") + 1);

    // A meaning wider than the line: its second line one text line under the first.
    const auto wrapped = LayoutEntryLines(composeSlot(u("1:118")).lines, 260, 0xFFFFFFFF);
    QList<int> tops;
    for (const EntryPicture::PlacedText& t : wrapped->placedTexts())
        if (t.x > 40 && !t.text.trimmed().isEmpty() && !tops.contains(t.top)) tops << t.top;
    ASSERT_GE(tops.size(), 2);
    EXPECT_EQ(tops[1] - tops[0], text.height());
}

// Compound text may run up to the width less the room the entry expects a
// scroll bar to take: 3 pixels when no bar is expected, 16 when one is; a
// line keeps 5 pixels free at its end, and a blank more after the last
// character of a sub-meaning.
TEST(CompoundLines, UsableWidthKeepsRoomForTheProbableBar) {
    StateGuard guard;
    const Composed c = composeSlot(u("1:118"));  // no readings: the meaning beside the word
    const LaidOutCompound wide = layOut(c, 2000, 3);
    ASSERT_EQ(wide.meaningRows, 1);
    const int oneRow = wide.rightmost;
    const int endRoom = 5 + QFontMetrics(EntryStyleFont(RunStyle::CompoundMeaning).Font).horizontalAdvance(u(" "));
    for (int bar : {3, 16}) {
        // Just wide enough for one row with this bar's room, and one pixel less.
        const LaidOutCompound fits = layOut(c, oneRow + endRoom + bar, bar);
        EXPECT_EQ(fits.meaningRows, 1) << bar;
        const LaidOutCompound wraps = layOut(c, oneRow + endRoom + bar - 1, bar);
        EXPECT_EQ(wraps.meaningRows, 2) << bar;
        EXPECT_LE(wraps.rightmost, oneRow + endRoom + bar - 1 - bar) << bar;
    }
}

}  // namespace

namespace {

// A compound's reading in kana shows its transcription when pointed at:
// the hint's area is the reading's, with the reading and the word's
// speaker texts; readings in letters record none of their own.
TEST(CompoundReadings, KanaReadingsRecordTheirTranscriptionHint) {
    StateGuard guard;
    for (const bool kana : {true, false}) {
        const Composed c = composeSlot(u("1:101"), false, false, kana, true);
        PaintedLines painted;
        const auto picture = LayoutEntryLines(c.lines, 600, 0xFFFFFFFF, &painted);
        QList<TTrHint> readings;
        for (const TTrHint& h : painted.Records.Hints)
            if (h.Tr.endsWith(QLatin1Char('/'))) readings << h;
        if (!kana) {
            EXPECT_TRUE(readings.isEmpty());
            continue;
        }
        ASSERT_EQ(readings.size(), 2);
        EXPECT_EQ(readings[0].Tr, u("kyu:jitsu/"));
        EXPECT_EQ(readings[1].Tr, u("yasumibi/"));
        EXPECT_FALSE(readings[0].T.isEmpty());
        for (const EntryPicture::PlacedText& t : picture->placedTexts())
            if (t.text == u("きゅうじつ")) {
                EXPECT_EQ(readings[0].X1, t.x);
                EXPECT_EQ(readings[0].Y1, t.top);
            }
        EXPECT_LT(readings[0].X2, readings[1].X1);
    }
}

}  // namespace

namespace {

// "_" after a referenced word's number: its readings follow its kanji, in
// square brackets in the reference colour (kana in the copy's brackets).
TEST(CompoundLines, ReferenceWithTheWordsReadings) {
    StateGuard guard;
    const QString word = CodeToText(kYasumu) + CodeToText(kHi);
    const Composed letters = composeSlot(u("1:119"));
    EXPECT_TRUE(letters.plain[0].endsWith(u("to build; See ") + word + u(" [kyu\u0304jitsu]")))
        << letters.plain[0].toStdString();
    QStringList runs;
    for (const EntryRun& r : letters.lines[0].Runs)
        if (r.Style == RunStyle::RefTranscription) runs << r.Text;
    EXPECT_EQ(runs, QStringList{u("  [kyu\u0304jitsu]")});
    EXPECT_EQ(EntryStyleFont(RunStyle::RefTranscription).Color, EntryStyleFont(RunStyle::RefLabel).Color);
    // Without "_" no readings follow.
    EXPECT_TRUE(composeSlot(u("1:111")).plain[0].endsWith(u("to build; See ") + word)) << composeSlot(u("1:111")).plain[0].toStdString();

    const Composed kana = composeSlot(u("1:119"), false, false, true, false);
    EXPECT_TRUE(kana.plain[0].endsWith(word + u("〘きゅうじつ〙"))) << kana.plain[0].toStdString();
    // Folded, the reference gives way to its arrow.
    EXPECT_FALSE(composeSlot(u("1:119"), true).plain[0].contains(u("jitsu")));
}

// Only references straight after one of the same kind (blanks between at
// most) drop their label for " ,  "; text between them starts a labelled
// reference again, and "abbrev. of" and "same as" are kinds of their own.
TEST(CompoundLines, OnlyReferencesInARowShareTheirLabel) {
    StateGuard guard;
    const QString w = CodeToText(kYasumu) + CodeToText(kHi);
    const QString hi = CodeToText(kHi);
    struct Case {
        const char* item;
        QString drawn;  // label and referenced-word runs, "|" between
        int labelsInCopy;
    } cases[] = {
        {"1:155", u("  abbrev. of |") + w + u("|  abbrev. of |") + w, 2},
        {"1:156", u("abbrev. of |") + w + u("| ,  |") + w, 1},
        {"1:157", u("abbrev. of |") + w + u("| ,  |") + w, 1},
        {"1:158", u("abbrev. of |") + w + u("|  same as |") + w, 1},
        {"1:159", u("  abbrev. of |やすみ|  same as |") + hi, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const Composed composed = composeSlot(u(c.item));
        QStringList runs;
        for (const EntryRun& r : composed.lines[0].Runs)
            if (r.Style == RunStyle::RefLabel || r.Style == RunStyle::RefKanji) runs << r.Text;
        EXPECT_EQ(runs.join(u("|")), c.drawn);
        EXPECT_EQ(composed.plain[0].count(u("abbrev. of")), c.labelsInCopy) << composed.plain[0].toStdString();
        EXPECT_EQ(composed.plain[0].contains(u("same as")), QString(c.drawn).contains(u("same as")))
            << composed.plain[0].toStdString();
    }
}

// A compound's sense numbers are drawn in the font and ink of the
// compound's translation (the meanings' numbers above keep their own bold
// font); a less important sense's number is grey.
TEST(CompoundLines, SenseNumbersTakeTheTranslationFont) {
    StateGuard guard;
    const struct {
        const char* item;
        RunStyle text;  // the style whose font and ink the numbers share
    } cases[] = {{"1:100", RunStyle::CompoundMeaning}, {"1:125", RunStyle::CompoundLessImportant}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const Composed composed = composeSlot(u(c.item));
        int numbers = 0;
        for (const EntryRun& r : composed.lines[0].Runs) {
            if (!QRegularExpression(u("^\\d\\. $")).match(r.Text).hasMatch()) continue;
            ++numbers;
            const EntryFontAndColor f = EntryStyleFont(r.Style);
            EXPECT_EQ(f.Font, EntryStyleFont(c.text).Font) << r.Text.toStdString();
            EXPECT_EQ(f.Color, EntryStyleFont(c.text).Color) << r.Text.toStdString();
        }
        EXPECT_EQ(numbers, 3);
    }
    EXPECT_NE(EntryStyleFont(RunStyle::CompoundMeaning).Font, EntryStyleFont(RunStyle::Meaning).Font);
}

}  // namespace

namespace {

// The italic lead of the meaning above its compounds (or of a sole kun
// translation, or "[!...]") is left out of their meanings when they begin
// with the same label; a label further in stays.
// "(...)" is an italic group; "(#...#)" a plain parenthesis in the style
// around it, while "#" elsewhere still toggles italics.
TEST(CompoundLines, HashParenthesisIsPlain) {
    StateGuard guard;
    struct Case {
        const char* items;
        const char* ends;
        QList<EntryRun> meaningRuns;  // the runs after the word's reading
    } cases[] = {
        {"1:122", "rest (on Sundays) only", {EntryRun{u("rest (on Sundays) only"), RunStyle::CompoundMeaning}}},
        {"1:123", "rest (on Sundays) only",
         {EntryRun{u("rest "), RunStyle::CompoundMeaning}, EntryRun{u("(on Sundays)"), RunStyle::CompoundItalic},
          EntryRun{u(" only"), RunStyle::CompoundMeaning}}},
        {"1:124", "rest (pl.), col. break",
         {EntryRun{u("rest (pl.), "), RunStyle::CompoundMeaning}, EntryRun{u("col."), RunStyle::CompoundStylistic},
          EntryRun{u(" break"), RunStyle::CompoundMeaning}}},
    };
    for (const Case& c : cases) {
        const Composed r = composeSlot(u(c.items));
        ASSERT_FALSE(r.plain.isEmpty()) << c.items;
        EXPECT_TRUE(r.plain[0].endsWith(u(c.ends))) << c.items << ": " << r.plain[0].toStdString();
        QList<EntryRun> meaning;
        for (const EntryRun& run : r.lines[0].Runs)
            if (run.Style == RunStyle::CompoundMeaning || run.Style == RunStyle::CompoundItalic ||
                run.Style == RunStyle::CompoundStylistic) {
                // Neighbouring runs of one style draw as one.
                if (!meaning.isEmpty() && meaning.last().Style == run.Style) meaning.last().Text += run.Text;
                else meaning << run;
            }
        ASSERT_EQ(meaning.size(), c.meaningRuns.size()) << c.items;
        // (The gap after the reading leads the first run.)
        while (meaning[0].Text.startsWith(QLatin1Char(' '))) meaning[0].Text.remove(0, 1);
        for (qsizetype i = 0; i < meaning.size(); ++i) {
            EXPECT_EQ(meaning[i].Text, c.meaningRuns[i].Text) << c.items << " run " << i;
            EXPECT_EQ(meaning[i].Style, c.meaningRuns[i].Style) << c.items << " run " << i;
        }
    }
}

// An italic group is a label in the labels' colour where it opens a part
// or follows ";", "," or a digit and text follows it; placeholders, groups
// further in, inside brackets or at the end stay plain italics.
TEST(CompoundLines, ItalicLabelsTakeTheLabelColour) {
    StateGuard guard;
    struct Case {
        const char* items;
        const char* group;
        RunStyle style;
    } cases[] = {
        {"1:120", "n", RunStyle::CompoundStylistic},    // opens the part
        {"1:136", "col", RunStyle::CompoundStylistic},  // after ";"
        {"1:134", "col", RunStyle::CompoundStylistic},  // right after a digit
        {"1:121", "n", RunStyle::CompoundItalic},       // further in
        {"1:131", "some", RunStyle::CompoundItalic},    // a placeholder
        {"1:132", "col", RunStyle::CompoundItalic},     // nothing follows
        {"1:133", "col", RunStyle::CompoundItalic},     // after ", " without a full stop
        {"1:135", "col", RunStyle::CompoundItalic},     // inside brackets
        {"1:124", "col.", RunStyle::CompoundStylistic}, // after ", " with one
    };
    for (const Case& c : cases) {
        const Composed r = composeSlot(u(c.items));
        ASSERT_EQ(r.lines.size(), 1) << c.items;
        const EntryRun* group = nullptr;
        for (const EntryRun& run : r.lines[0].Runs)
            if (run.Text.trimmed() == u(c.group) || (run.Text.contains(u(c.group)) && run.Text.startsWith(u("("))))
                group = &run;
        ASSERT_NE(group, nullptr) << c.items;
        EXPECT_EQ(int(group->Style), int(c.style)) << c.items;
    }
}

TEST(CompoundLines, TheMeaningsItalicLeadIsLeftOut) {
    StateGuard guard;
    struct Case {
        const char* omit;
        const char* items;
        const char* ends;
        bool labelShown;
    } cases[] = {
        {"n", "1:120", "\u3000休 kyu\u0304 a day of rest", false},
        {"vi", "1:120", "n a day of rest", true},
        {"", "1:120", "n a day of rest", true},
        {"n", "1:121", "a rest of some days n here", true},
    };
    for (const Case& c : cases) {
        CommonKursivToOmit = u(c.omit);
        const Composed r = composeSlot(u(c.items));
        EXPECT_TRUE(r.plain[0].endsWith(u(c.ends))) << c.omit << ": " << r.plain[0].toStdString();
        bool label = false;
        for (const EntryRun& run : r.lines[0].Runs)
            label = label || ((run.Style == RunStyle::CompoundStylistic || run.Style == RunStyle::CompoundItalic) &&
                              run.Text.trimmed() == u("n"));
        EXPECT_EQ(label, c.labelShown) << c.omit << " " << c.items;
    }
    // Set by the meanings: an italic run, or "[!...]" that is not drawn, also
    // in a usage-note meaning that only the heading shows.
    // (One of several meanings: a single one has its first letter upper-cased.)
    struct MeaningCase {
        const char *first, *second;
    };
    for (const MeaningCase& m : {MeaningCase{"#n# a rest", "a pause"}, MeaningCase{"[!n] a rest", "a pause"},
                                 MeaningCase{"@5[!n] a rest", ""}, MeaningCase{"@5[!n  ]", ""}}) {
        const std::string meaning = std::string(m.first) + " / " + m.second;
        CommonKursivToOmit.clear();
        DecodedKanji d;
        d.MeaningArray[1] = u(m.first);
        d.MeaningArray[2] = u(m.second);
        d.CompoundArray[1] = u("1:120");
        ComposeContext ctx;
        ComposeServices services;
        CompoundContext cctx;
        cctx.Lookup = fixtureLookup();
        services.ShowCompounds = [&](int slot, QList<EntryLine>& lines, QStringList& plain) {
            ComposeCompoundSlot(slot, d, cctx, lines, plain);
        };
        QList<EntryLine> lines;
        QStringList plain;
        QString heading;
        ComposeKuns(d, ctx, services, lines, plain);
        ComposeMeanings(d, ctx, services, lines, heading, plain);
        EXPECT_EQ(CommonKursivToOmit, u("n")) << meaning;
        EXPECT_TRUE(plain.contains(u("\u3000休 kyu\u0304 a day of rest"))) << meaning << ": " << plain.join(u("\n")).toStdString();
    }
    // A sole kun translation's italic lead; with a second kun there is none.
    for (const bool second : {false, true}) {
        DecodedKanji d;
        d.KunArray[1] = u("yasumu");
        d.KunTranslationArray[1] = u("#lit.# to rest");
        if (second) {
            d.KunArray[2] = u("yasumeru");
            d.KunTranslationArray[2] = u("to give a rest");
        }
        QList<EntryLine> lines;
        QStringList plain;
        ComposeContext ctx;
        ctx.KanjiCode = kYasumu;
        ComposeKuns(d, ctx, ComposeServices(), lines, plain);
        EXPECT_EQ(CommonKursivToOmit, second ? QString() : u("lit.")) << second;
    }
    // A new entry starts without it.
    DecodedKanji empty;
    QList<EntryLine> lines;
    QStringList plain;
    ComposeKuns(empty, ComposeContext(), ComposeServices(), lines, plain);
    EXPECT_TRUE(CommonKursivToOmit.isEmpty());
}

}  // namespace

namespace {

// A stylistic label that would reach into the last 80 pixels sends the
// meaning to a line of its own under the word, 8 from the left.
TEST(CompoundLines, StylisticLabelNearTheEdgeSendsTheMeaningBelow) {
    StateGuard guard;
    const Composed c = composeSlot(u("1:105"));  // "#col.#&a break"
    const auto place = [&](int width) {
        const auto picture = LayoutEntryLines(c.lines, width, 0xFFFFFFFF);
        QPoint word(-1, -1), label(-1, -1), reading(-1, -1);
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
            if (t.text == CodeToText(kYasumu)) word = {t.x, t.top};
            if (t.text.contains(u("col."))) label = {t.x, t.top};
            if (t.text.startsWith(QLatin1Char('['))) reading = {t.x, t.top};
        }
        return std::tuple{word, label, reading};
    };
    const QFontMetrics italic(EntryStyleFont(RunStyle::CompoundStylistic).Font);
    const int labelWidth = italic.horizontalAdvance(u("col. "));
    // Wide: beside the readings.
    {
        const auto [word, label, reading] = place(600);
        EXPECT_GT(label.x(), reading.x());
        EXPECT_LT(std::abs(label.y() - word.y()), 10);
    }
    // The label's right end just inside, then just past, 80 from the edge.
    const auto [word, label, reading] = place(600);
    const int edge = label.x() + labelWidth;
    {
        const auto [w2, l2, r2] = place(edge + 80 + 6);
        EXPECT_LT(std::abs(l2.y() - w2.y()), 10);
    }
    {
        const auto [w2, l2, r2] = place(edge + 80 - 6);
        EXPECT_EQ(l2.x(), 8);
        EXPECT_GT(l2.y(), w2.y() + 10);
    }
}

}  // namespace

// "see above" stands for a reference to the word above, and for the words
// after it that refer to the same word.
TEST(CompoundLines, SeeAboveHoldsForTheWordsThatFollowIt) {
    StateGuard guard;
    const Composed r = composeSlot(u("1:62984,1:104,1:140,1:111"));
    ASSERT_EQ(r.plain.size(), 4);
    EXPECT_TRUE(r.plain[1].endsWith(u("see above"))) << r.plain[1].toStdString();
    EXPECT_TRUE(r.plain[2].endsWith(u("see above"))) << r.plain[2].toStdString();
    // A word that shows its own meaning is the one the next words compare with.
    const Composed after = composeSlot(u("1:62984,1:111,1:140"));
    EXPECT_FALSE(after.plain[2].endsWith(u("see above"))) << after.plain[2].toStdString();
}

// The word "see above" compares with is the entry's, not the slot's: a word
// at the top of the next slot that refers to the last word of the slot
// before shows "see above" too, and so do the words after a "see above".
TEST(CompoundLines, SeeAboveCarriesAcrossSlots) {
    StateGuard guard;
    DecodedKanji d;
    CompoundContext ctx;
    ctx.Lookup = fixtureLookup();
    struct Case {
        const char* slot1;
        const char* slot2;
        bool seeAbove;  // the first word of slot 2
    } cases[] = {
        {"1:62984", "2:104", true},
        {"1:62984,1:104", "2:140", true},
        {"1:62984,1:111", "2:104", false},
    };
    for (const Case& c : cases) {
        d.CompoundArray[1] = u(c.slot1);
        d.CompoundArray[2] = u(c.slot2);
        CompoundContext entry = ctx;
        entry.PreviousTangoCode = std::make_shared<int>(0);  // a new entry
        QList<EntryLine> lines;
        QStringList plain;
        ComposeCompoundSlot(1, d, entry, lines, plain);
        ComposeCompoundSlot(2, d, entry, lines, plain);
        ASSERT_FALSE(plain.isEmpty()) << c.slot1;
        EXPECT_EQ(plain.last().endsWith(u("see above")), c.seeAbove) << c.slot1 << " " << plain.last().toStdString();
    }
    // A new entry starts afresh: slot 2 alone has no word above.
    d.CompoundArray[2] = u("2:104");
    QList<EntryLine> lines;
    QStringList plain;
    CompoundContext fresh;
    fresh.Lookup = ctx.Lookup;
    ComposeCompoundSlot(2, d, fresh, lines, plain);
    ASSERT_EQ(plain.size(), 1);
    EXPECT_FALSE(plain[0].endsWith(u("see above"))) << plain[0].toStdString();
}

// Switched off, the translations of the compounds go; the name words keep theirs.
TEST(CompoundLines, TranslationsBoxHidesTheCompoundsMeaningsOnly) {
    StateGuard guard;
    DecodedKanji d;
    d.CompoundArray[1] = u("1:103");
    d.CompoundArray[NamesCompoundSlot] = u("N:103@");
    CompoundContext ctx;
    ctx.Base.Options.CompoundTranslationsBox = false;
    ctx.Lookup = fixtureLookup();
    QList<EntryLine> lines;
    QStringList plain;
    ComposeCompoundSlot(1, d, ctx, lines, plain);
    ASSERT_EQ(plain.size(), 1);
    EXPECT_FALSE(plain[0].contains(u("Yasumi"))) << plain[0].toStdString();
    lines.clear();
    plain.clear();
    ComposeNames(d, ctx, lines, plain);
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_TRUE(plain.last().endsWith(u("surname Yasumi"))) << plain.last().toStdString();
}

// A word marked for its full meaning is not folded: every part, note,
// reference and reading shows, and the painter does not cut its text.
TEST(CompoundLines, FullMeaningMarkShowsEverythingInAFoldedEntry) {
    StateGuard guard;
    const QString word = CodeToText(kYasumu) + CodeToText(kHi);
    struct Case {
        const char* items;
        QString end;
    } cases[] = {
        {"1:111!", u("to build; See ") + word},
        {"1:109!", u("to grow, in compounds to rise")},
        {"1:101!", u("yasumibi holiday")},
        {"1:100!", u("1) to rest; 2) to be absent; 3) to sleep")},
    };
    for (const Case& c : cases) {
        const Composed r = composeSlot(u(c.items), true);
        ASSERT_EQ(r.plain.size(), 1) << c.items;
        EXPECT_TRUE(r.plain[0].endsWith(c.end)) << c.items << ": " << r.plain[0].toStdString();
        for (const EntryRun& run : r.lines[0].Runs) EXPECT_NE(run.Style, RunStyle::Arrow) << c.items;
    }
    // Laid out folded in a narrow column: the marked word wraps, the other is cut.
    for (const char* items : {"1:118", "1:118!"}) {
        PaintedLines out;
        LayoutEntryLines(composeSlot(u(items), true).lines, 260, 0xFFFFFFFF, &out, 0, true);
        EXPECT_EQ(out.FoldedCuts.isEmpty(), QByteArray(items).endsWith('!')) << items;
    }
}

// Folded, a reference drawn where it opens a part after "&" (here after a
// stylistic label); one that opens the meaning itself is left for the
// arrow, as any other reference is.
TEST(CompoundLines, FoldedReferencesAtAPartsStart) {
    StateGuard guard;
    const QString word = CodeToText(kYasumu) + CodeToText(kHi);
    const Composed label = composeSlot(u("1:142"), true);
    EXPECT_TRUE(label.plain[0].endsWith(u("col. see ") + word)) << label.plain[0].toStdString();
    const Composed alone = composeSlot(u("1:104"), true);
    EXPECT_FALSE(alone.plain[0].contains(word)) << alone.plain[0].toStdString();
    QString types;
    for (const EntryRun& run : alone.lines[0].Runs)
        if (run.Style == RunStyle::Arrow) types += run.ArrowType;
    EXPECT_EQ(types, u("R"));
}

// A less important meaning or part is grey in its italics as well.
TEST(CompoundLines, LessImportantItalicsAreGrey) {
    StateGuard guard;
    struct Case {
        const char* items;
        const char* group;
        RunStyle style;
    } cases[] = {
        {"1:143", "(on Sundays)", RunStyle::CompoundLessImportantItalic},
        {"1:144", "(on Sundays)", RunStyle::CompoundItalic},
        {"1:144", "(at times)", RunStyle::CompoundLessImportantItalic},
        {"1:123", "(on Sundays)", RunStyle::CompoundItalic},
    };
    for (const Case& c : cases) {
        const Composed r = composeSlot(u(c.items));
        const EntryRun* group = nullptr;
        for (const EntryRun& run : r.lines[0].Runs)
            if (run.Text.trimmed() == u(c.group)) group = &run;
        ASSERT_NE(group, nullptr) << c.items << " " << c.group;
        EXPECT_EQ(int(group->Style), int(c.style)) << c.items << " " << c.group;
    }
    const EntryFontAndColor grey = EntryStyleFont(RunStyle::CompoundLessImportantItalic);
    EXPECT_EQ(grey.Color, EntryStyleFont(RunStyle::CompoundLessImportant).Color);
    EXPECT_EQ(grey.Font, EntryStyleFont(RunStyle::CompoundItalic).Font);
}

// A meaning marked less important ("!") is grey throughout: its grammar
// and style labels and its Latin name too, not only its plain text; a part
// made less important by "&&" likewise. Elsewhere they keep their colours.
TEST(CompoundLines, LessImportantMeaningsGreyTheirLabelsAndLatinNames) {
    StateGuard guard;
    const QRgb grey = EntryStyleFont(RunStyle::CompoundLessImportant).Color;
    const QRgb labelColour = EntryStyleFont(RunStyle::CompoundStylistic).Color;
    const QRgb latinColour = EntryStyleFont(RunStyle::CompoundLatin).Color;
    ASSERT_NE(grey, labelColour);
    ASSERT_NE(grey, latinColour);
    struct Case {
        const char* items;
        const char* text;  // a run's text, trimmed
        bool greyed;
    } cases[] = {
        {"1:193", "n-suf", true},
        {"1:193", "fig.", true},
        {"1:193", "Quies quietis", true},
        {"1:193", "a kind of rest", true},
        {"1:194", "n-suf", false},
        {"1:194", "fig.", false},
        {"1:194", "Quies quietis", false},
        {"1:195", "n-suf", true},
        {"1:195", "fig.", true},
        {"1:195", "Quies quietis", true},
        {"1:196", "col.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.items) + " " + c.text);
        DecodedKanji d;
        d.CompoundArray[1] = u(c.items);
        CompoundContext ctx;
        ctx.Base.Options.LatinNamesBox = true;
        ctx.Lookup = fixtureLookup();
        QList<EntryLine> lines;
        QStringList plain;
        ComposeCompoundSlot(1, d, ctx, lines, plain);
        ASSERT_FALSE(lines.isEmpty());
        const EntryRun* run = nullptr;
        for (const EntryRun& r : lines[0].Runs)
            if (r.Text.trimmed() == u(c.text)) run = &r;
        ASSERT_NE(run, nullptr);
        const QRgb ink = run->Color ? run->Color : EntryStyleFont(run->Style).Color;
        if (c.greyed) {
            EXPECT_EQ(ink, grey);
        } else {
            EXPECT_NE(ink, grey);
        }
        // The labels stay italic, the Latin name upright, grey or not.
        const bool latin = u(c.text) == u("Quies quietis");
        const bool label = !latin && u(c.text) != u("a kind of rest");
        if (label) {
            EXPECT_EQ(EntryStyleFont(run->Style).Font, EntryStyleFont(RunStyle::CompoundItalic).Font);
        }
        if (latin) {
            EXPECT_EQ(EntryStyleFont(run->Style).Font, EntryStyleFont(RunStyle::CompoundMeaning).Font);
        }
    }
}

namespace {
// A compound line holding a kanji and the meaning text, laid out so that the
// text's first `fits` characters fill the line exactly; the rows of the text.
QStringList meaningRows(const QString& text, int fits, int extra = 0) {
    EntryLine line;
    line.LineKind = EntryLine::CompoundLine;
    line.Runs << EntryRun{CodeToText(kYasumu), RunStyle::CompoundKanji} << EntryRun{u(" "), RunStyle::CompoundMeaning}
              << EntryRun{text, RunStyle::CompoundMeaning};
    int x0 = -1;
    for (const EntryPicture::PlacedText& t : LayoutEntryLines({line}, 4000, 0xFFFFFFFF)->placedTexts())
        if (t.text == text) x0 = t.x;
    const QFontMetrics fm(EntryStyleFont(RunStyle::CompoundMeaning).Font);
    const int width = x0 + fm.horizontalAdvance(text.left(fits)) + 16 + extra;  // the scroll bar's room
    QMap<int, QString> rows;
    for (const EntryPicture::PlacedText& t : LayoutEntryLines({line}, width, 0xFFFFFFFF)->placedTexts())
        if (t.text != CodeToText(kYasumu) && !t.text.trimmed().isEmpty()) rows[t.top] += t.text;
    return rows.values();
}
}  // namespace

// An unfolded meaning breaks at its latest ";", else ",", else blank; in a
// text of 76 characters or more a kind that lies over 20 characters back
// gives way to a later one; a text with no place to break goes to the next
// line whole and breaks after a "-" when it still does not fit.
TEST(CompoundLines, MeaningLinesBreakAtSemicolonsCommasThenBlanks) {
    StateGuard guard;
    const QString shortText = u("rest; a day off work, and school too");
    EXPECT_EQ(meaningRows(shortText, int(shortText.indexOf(u("chool")))).first(), u("rest;"));
    const QString commas = u("a day off work, and school too");
    EXPECT_EQ(meaningRows(commas, int(commas.indexOf(u("chool")))).first(), u("a day off work,"));
    const QString blanks = u("a day off work and school too");
    EXPECT_EQ(meaningRows(blanks, int(blanks.indexOf(u("chool")))).first(), u("a day off work and"));
    // Long: the ";" lies far back, the blank nearer the end wins.
    const QString longText = u("rest; a day off from work and from school and from everything else there is today");
    ASSERT_GE(longText.size(), 76);
    const QStringList rows = meaningRows(longText, int(longText.indexOf(u("verything"))));
    EXPECT_EQ(rows.first(), u("rest; a day off from work and from school and from"));
    EXPECT_EQ(rows.join(u(" ")), longText);
    // No place to break: the next line, then after the last "-" that fits.
    const QString hyphens = u("well-known-long-compound-thing");
    const QStringList h = meaningRows(hyphens, int(hyphens.indexOf(u("thing"))) - 2);
    ASSERT_GE(h.size(), 2);
    EXPECT_EQ(h[0], u("well-known-long-"));
    EXPECT_EQ(h[1], u("compound-thing"));
}

// Text with no place to break that does not fit after what the line holds
// moves whole to the next line, which starts where the meaning's rows start:
// where text broken at a blank goes on, under the meaning or under the
// sense's text. Only a line that took none of the text (the word's row, or a
// sense's number alone) sends it 20 from the left, where it has more room.
TEST(CompoundLines, TextMovedWholeStartsTwentyInOnlyAfterALineThatTookNoText) {
    StateGuard guard;
    const auto lineOf = [](bool numbered, const QStringList& texts, const QString& second) {
        EntryLine line;
        line.LineKind = EntryLine::CompoundLine;
        line.Runs << EntryRun{CodeToText(kYasumu), RunStyle::CompoundKanji} << EntryRun{u(" "), RunStyle::CompoundMeaning}
                  << EntryRun{u("[kyū]"), RunStyle::CompoundTranscription}
                  << EntryRun{u("  "), RunStyle::CompoundMeaning};
        if (numbered) line.Runs << EntryRun{u("1. "), RunStyle::CompoundMeaningNumber};
        for (const QString& t : texts) line.Runs << EntryRun{t, RunStyle::CompoundMeaning};
        if (numbered) {
            line.Runs << EntryRun{u("  "), RunStyle::CompoundMeaning}
                      << EntryRun{u("2. "), RunStyle::CompoundMeaningNumber}
                      << EntryRun{second, RunStyle::CompoundMeaning};
        }
        return line;
    };
    struct Laid {
        QList<EntryPicture::PlacedText> placed;
        const EntryPicture::PlacedText* find(const QString& start) const {
            for (const EntryPicture::PlacedText& t : placed)
                if (t.text.startsWith(start)) return &t;
            return nullptr;
        }
    };
    const auto layOut = [&](bool numbered, const QStringList& texts, int width, const QString& second = u("pause")) {
        return Laid{LayoutEntryLines({lineOf(numbered, texts, second)}, width, 0xFFFFFFFF)->placedTexts()};
    };
    for (const bool numbered : {false, true}) {
        SCOPED_TRACE(numbered ? "numbered" : "unnumbered");
        int afterText = 0, afterNothing = 0;
        for (int width = 120; width <= 400; width += 2) {
            SCOPED_TRACE(width);
            // After text: "holidaymaking" on its own, or as the word after a
            // blank where the row breaks.
            const Laid apart = layOut(numbered, {u("rest and "), u("holidaymaking")}, width);
            const Laid whole = layOut(numbered, {u("rest and holidaymaking")}, width);
            const auto* rest = apart.find(u("rest and"));
            const auto* moved = apart.find(u("holidaymaking"));
            const auto* broken = whole.find(u("holidaymaking"));
            ASSERT_TRUE(rest && moved);
            if (moved->top > rest->top + 4) {
                // Broken at the blank at the same width, by the same room.
                ASSERT_TRUE(broken);
                EXPECT_EQ(whole.find(u("rest and"))->text.trimmed(), u("rest and"));
                EXPECT_EQ(moved->x, broken->x);
                EXPECT_NE(moved->x, 20);
                ++afterText;
            }
            // Nothing of the meaning's text on the row it leaves (the word,
            // or the second sense's number); not the row beside readings
            // under the word, which starts right of them.
            const Laid alone = numbered ? layOut(true, {u("rest")}, width, u("holidaymaking"))
                                        : layOut(false, {u("holidaymaking")}, width);
            const auto* first = alone.find(numbered ? u("2. ") : CodeToText(kYasumu));
            const auto* text = alone.find(u("holidaymaking"));
            if (text->top > first->top + 4 && std::abs(text->top - alone.find(u("[kyū]"))->top) > 4) {
                EXPECT_EQ(text->x, 20);
                ++afterNothing;
            }
        }
        EXPECT_GT(afterText, 0) << "no width moved the text whole after other text";
        if (numbered) {
            EXPECT_GT(afterNothing, 0) << "no width left a sense's number alone on its row";
        }
    }
}

// The label before a compound's meaning ("#col.#&") stands before its text,
// and every row the text wraps onto starts under that text, not under the
// label: beside the readings, on a line of its own, and beside readings under
// the word, where the rows keep 10 right of the readings as well. An italic
// label that opens the text itself is where the text starts: the rows start
// under it.
TEST(CompoundLines, WrappedRowsStartUnderTheTextAfterTheLabel) {
    StateGuard guard;
    struct Case {
        const char* name;
        const char* item;
        const char* textStart;  // the first text of the meaning the rows go back to
        bool readingsBelow;     // some width puts the readings under the word
    } cases[] = {
        {"beside the readings", "1:160", "the authorities", false},
        {"on a line of its own", "1:161", "the authorities", false},
        {"beside readings under the word", "1:162", "the authorities", true},
        {"an italic label in the text", "1:163", "n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Composed composed = composeSlot(u(c.item));
        int rowsChecked = 0, widthsWithReadingsBelow = 0;
        for (int width = 220; width <= 520; width += 4) {
            SCOPED_TRACE(width);
            const auto picture = LayoutEntryLines({composed.lines.first()}, width, 0xFFFFFFFF);
            const QList<EntryPicture::PlacedText> placed = picture->placedTexts();
            const auto find = [&](const QString& start) {
                return std::find_if(placed.cbegin(), placed.cend(),
                                    [&](const EntryPicture::PlacedText& t) { return t.text.startsWith(start); });
            };
            const auto word = find(CodeToText(kYasumu));
            const auto reading = find(u("["));
            const auto label = find(u("col."));
            const auto text = find(u(c.textStart));
            ASSERT_NE(word, placed.cend());
            ASSERT_NE(reading, placed.cend());
            ASSERT_NE(text, placed.cend());
            if (label != placed.cend()) {
                EXPECT_LT(label->x, text->x) << "the label stands before the text";
                EXPECT_LT(std::abs(label->baseline - text->baseline), 4) << "on the text's row";
            }
            // Past the middle of the row the rows start at the middle.
            if (2 * text->x >= width - 16) continue;
            const bool readingsBelow = reading->top > word->top + 4;
            if (readingsBelow) ++widthsWithReadingsBelow;
            const int readingRight = reading->x + QFontMetrics(reading->font).horizontalAdvance(reading->text);
            const int expected = readingsBelow ? std::max(text->x, readingRight + 10) : text->x;
            int rowBaseline = text->baseline;
            for (auto t = text + 1; t != placed.cend(); ++t) {
                if (t->text.trimmed().isEmpty() || t->baseline <= rowBaseline + 4) continue;
                rowBaseline = t->baseline;  // the first text of a row below
                EXPECT_EQ(t->x, expected) << t->text.toStdString();
                ++rowsChecked;
            }
        }
        EXPECT_GT(rowsChecked, 0) << "no width wrapped the meaning";
        if (c.readingsBelow) {
            EXPECT_GT(widthsWithReadingsBelow, 0) << "no width put the readings under the word";
        }
    }
}

// A part after one that ends with a grammar code goes on from the
// headword: one without a tilde word of its own starts where the last tilde
// word ended; one with a tilde word is measured without it.
TEST(CompoundLines, PartsAfterAGrammarCodeGoOnFromTheHeadword) {
    StateGuard guard;
    struct Laid {
        EntryLine line;
        std::shared_ptr<EntryPicture> picture;
        QPoint at(const QString& text) const {
            for (const EntryPicture::PlacedText& t : picture->placedTexts())
                if (t.text.contains(text)) return {t.x, t.top};
            return {-1, -1};
        }
        int endOf(const QString& text, RunStyle style) const {
            QString shown;
            for (const EntryPicture::PlacedText& t : picture->placedTexts())
                if (t.text.contains(text)) shown = t.text;
            while (shown.endsWith(u(" "))) shown.chop(1);
            return at(text).x() + QFontMetrics(EntryStyleFont(style).Font).horizontalAdvance(shown);
        }
    };
    const auto layOut = [](const char* word) {
        Laid l;
        const Composed c = composeSlot(u(word));
        l.line = c.lines.last();
        l.picture = LayoutEntryLines({l.line}, 330, 0xFFFFFFFF);
        return l;
    };
    const Laid tilde = layOut("1:190");
    const QPoint third = tilde.at(u("3. "));
    ASSERT_GE(third.x(), 0);
    EXPECT_EQ(third.x(), tilde.endOf(u("shite"), RunStyle::MeaningTilde));
    EXPECT_GT(third.y(), tilde.at(u("2. ")).y());
    // Without the code at the end of a part the parts stand under each other.
    const Laid plain = layOut("1:191");
    EXPECT_EQ(plain.at(u("3. ")).x(), plain.at(u("2. ")).x());
    for (const EntryRun& r : tilde.line.Runs) {
        if (r.Text == u("2. ") || r.Text == u("3. ")) {
            EXPECT_TRUE(r.TildeMode) << r.Text.toStdString();
        }
    }
    for (const EntryRun& r : plain.line.Runs) EXPECT_FALSE(r.TildeMode);
}

// A line keeps room free at its end: 5 pixels, and a blank more after a ","
// or ";"; before a bracketed remark, the room of " (  )" too.
TEST(CompoundLines, MeaningLinesKeepRoomAtTheirEnd) {
    StateGuard guard;
    const QFontMetrics fm(EntryStyleFont(RunStyle::CompoundMeaning).Font);
    struct Case {
        const char* text;
        const char* upTo;  // the text that must fit with the room
        int room;
        const char* shorter;  // the first row one pixel narrower
    } cases[] = {
        {"aaa bbb, ccc ddd", "aaa bbb,", 5 + fm.horizontalAdvance(u(" ")), "aaa"},
        {"aaa bbb ccc ddd", "aaa bbb ", 5, "aaa"},
        {"aaa bbb (ccc ddd eee)", "aaa bbb", 5 + fm.horizontalAdvance(u(" (  )")), "aaa"},
    };
    for (const Case& c : cases) {
        const QString text = u(c.text);
        const int fits = int(u(c.upTo).size());
        EXPECT_EQ(meaningRows(text, fits, c.room).first().trimmed(), u(c.upTo).trimmed()) << c.text;
        EXPECT_EQ(meaningRows(text, fits, c.room - 1).first().trimmed(), u(c.shorter)) << c.text;
    }
}

// Folded, the text before an italic group keeps room for the arrow that
// may stand for the group: at no width does anything pass the usable width.
TEST(CompoundLines, FoldedArrowsStayInsideTheUsableWidth) {
    StateGuard guard;
    const Composed c = composeSlot(u("1:192"), true);
    for (int width = 200; width <= 480; ++width) {
        PaintedLines out;
        LayoutEntryLines(c.lines, width, 0xFFFFFFFF, &out, 0, true, 2, 3);
        int reach = 0;
        for (const RightReach& r : out.Reaches) reach = std::max(reach, r.Right);
        EXPECT_LE(reach, width - 3) << width;
    }
}

// Folded text with no place to break leaves it all for the arrow, which
// stands 1 after what the line holds (4 before an italic group), not 7.
TEST(CompoundLines, FoldedTextWithNoBreakKeepsItsArrowClose) {
    StateGuard guard;
    for (const char* text : {"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz",
                             "(zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz)"}) {
        const bool group = text[0] == '(';
        EntryLine line;
        line.LineKind = EntryLine::CompoundLine;
        line.Word = 62984;
        line.Runs << EntryRun{CodeToText(kYasumu), RunStyle::CompoundKanji} << EntryRun{u(" "), RunStyle::CompoundMeaning}
                  << EntryRun{u(text), group ? RunStyle::CompoundItalic : RunStyle::CompoundMeaning};
        int x0 = -1;
        for (const EntryPicture::PlacedText& t : LayoutEntryLines({line}, 4000, 0xFFFFFFFF)->placedTexts())
            if (t.text == u(text)) x0 = t.x;
        ASSERT_GT(x0, 0);
        PaintedLines out;
        const auto picture = LayoutEntryLines({line}, 200, 0xFFFFFFFF, &out, 0, true);
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) EXPECT_NE(t.text, u(text));
        int arrowX = -1;
        for (const ClickableKanjiRecord& r : out.Records.Kanji)
            if (r.Code == -62984) arrowX = r.X + 6;  // the record stands 6 left of the arrow
        EXPECT_EQ(arrowX, x0 + (group ? 4 : 1)) << text;
    }
}

// The brackets around optional kana of a compound's written form are
// lines and arcs in the less important colour, full width in the copy.
TEST(CompoundLines, BracketsInAWordsKanaAreDrawn) {
    StateGuard guard;
    EXPECT_TRUE(composeSlot(u("1:141")).plain[0].startsWith(u("　") + CodeToText(kYasumu) + u("（む）")))
        << composeSlot(u("1:141")).plain[0].toStdString();
    EXPECT_TRUE(composeSlot(u("1:137")).plain[0].contains(u("【び】"))) << composeSlot(u("1:137")).plain[0].toStdString();
    const int side = lineHeightOfSize(RunStyle::CompoundKanji);
    const QFontMetrics fm(EntryStyleFont(RunStyle::CompoundKana).Font);
    struct Case {
        const char* kana;
        int brackets;  // the pen's move over both brackets
    } cases[] = {
        {"（む）", 6 - (side > 20 ? int(std::lround((side - 20) / 4.0)) : 0) + 4},
        {"【び】", 5 + 7},
    };
    for (const Case& c : cases) {
        EntryLine line;
        line.LineKind = EntryLine::CompoundLine;
        line.Runs << EntryRun{CodeToText(kYasumu), RunStyle::CompoundKanji} << EntryRun{u(c.kana), RunStyle::CompoundKana}
                  << EntryRun{u("x"), RunStyle::CompoundMeaning};
        const auto picture = LayoutEntryLines({line}, 400, 0xFFFFFFFF);
        int kanaX = -1, nextX = -1, kanaTop = -1;
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
            if (t.text == u(c.kana)) {
                kanaX = t.x;
                kanaTop = t.top;
            }
            if (t.text == u("x")) nextX = t.x;
        }
        ASSERT_GE(kanaX, 0) << c.kana;
        const QString letters = u(c.kana).mid(1, 1);
        EXPECT_EQ(nextX - kanaX, fm.horizontalAdvance(letters) + c.brackets) << c.kana;
        // Some ink of the less important colour, none of the font's bracket glyph.
        const QRgb grey = EntryStyleFont(RunStyle::LessImportant).Color;
        const QImage& image = picture->image();
        int greyInk = 0;
        for (int y = std::max(0, kanaTop - 2); y < std::min(image.height(), kanaTop + fm.height() + 2); ++y)
            for (int x = kanaX; x < kanaX + 6; ++x) greyInk += image.pixel(x, y) == grey ? 1 : 0;
        if (u(c.kana).startsWith(u("【"))) {
            EXPECT_GT(greyInk, side / 2) << c.kana;
        }
    }
}

// Whether the readings stay beside the word is reckoned for kana by their
// syllables at the kana font's size, not by the glyphs drawn: "kyu:" (three
// kana, one syllable) stays beside down to the width "ka" does. Letters
// are reckoned by their width.
TEST(CompoundReadings, KanaReadingsPlacedBySyllables) {
    StateGuard guard;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    const auto narrowestBeside = [](const char* items, bool kana) {
        for (int width = 120; width <= 700; ++width) {
            const LaidOutCompound c = layOut(composeSlot(u(items), false, false, kana), width);
            if (!c.readings.isEmpty() && std::abs(c.readings[0].top - c.wordTop) < 8) return width;
        }
        return -1;
    };
    const int kyu = narrowestBeside("1:145", true);
    ASSERT_GT(kyu, 120);
    EXPECT_EQ(kyu, narrowestBeside("1:146", true));
    CurrentTranscriptionSettings.Script = TranscriptionScript::Romaji;
    EXPECT_GT(narrowestBeside("1:145", false), narrowestBeside("1:146", false));
}
