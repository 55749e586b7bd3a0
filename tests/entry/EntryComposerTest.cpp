// Kun readings and meanings as the entry draws them and as its plain-text
// copy holds them.

#include "common/TestSupport.h"
#include "data/KanjiArrays.h"
#include "entry/EntryComposer.h"
#include "entry/EntryCompounds.h"
#include "entry/EntryPainter.h"
#include "entry/KanjiRowDecoder.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/DictionaryLabels.h"
#include "data/ProgramState.h"

#include <QFontMetrics>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kKanji = 7;   // 日 in these tests
constexpr int kOther = 12;  // 本

class Composer : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ClearKanjiArrays();
        CurrentTranscriptionSettings = TranscriptionSettings{};
        KanjiCodePoints[kKanji] = 0x65E5;
        KanjiCodePoints[kOther] = 0x672C;
        QuoteOpen = QStringLiteral("“");
        QuoteClose = QStringLiteral("”");
        ctx.KanjiCode = kKanji;
    }
    void TearDown() override {
        ClearKanjiArrays();
        ResetProgramState();
    }
    // Plain-text lines of the kun section for the given kun texts and translations.
    QStringList kuns(const QStringList& texts, const QStringList& translations = {}) {
        DecodedKanji d;
        for (int i = 0; i < texts.size(); ++i) d.KunArray[i + 1] = texts[i];
        for (int i = 0; i < translations.size(); ++i) d.KunTranslationArray[i + 1] = translations[i];
        lines.clear();
        QStringList plain;
        ComposeKuns(d, ctx, ComposeServices{}, lines, plain);
        return plain;
    }
    QStringList meanings(const QStringList& texts, QString* heading = nullptr) {
        DecodedKanji d;
        for (int i = 0; i < texts.size(); ++i) d.MeaningArray[i + 1] = texts[i];
        lines.clear();
        QStringList plain;
        QString h;
        ComposeMeanings(d, ctx, ComposeServices{}, lines, h, plain);
        if (heading) *heading = h;
        return plain;
    }
    ComposeContext ctx;
    QList<EntryLine> lines;
};

TEST_F(Composer, KunHeaderAndTranscription) {
    struct Case {
        const char* kun;
        const char* translation;
        const char* plain;
    };
    const Case cases[] = {
        {"ta.beru", "to eat", "日べる [ta.beru] to eat"},
        {"!ta.beru", "to eat", "日べる to eat"},             // no transcription
        {"ka.ku/ka.ki", "", "日く [ka.ku] [ka.ki]"},          // alternative: kana of the first form only
        {"ka.ku/* ka.ki", "", "日く [ka.ku]"},                // less important alternative hidden
        {"kaku_vt", "", "日 [kaku] vt"},                      // verb class after the transcription
        {"kaku_v2", "", "日 [kaku] vi & vt"},
        {"kata#ni", "", "日 [kata] ~ni"},                     // suffix shown after the transcription
        {"ta.beru$212345", "", "日べる [ta.beru]"},            // number outside the table: no glyph
        {"moto$20012", "", "日本 [moto]"},                     // the other kanji after the entry's
        {"moto$00012", "", "本日 [moto]"},                     // ...or before it
        {"o~ka.shi", "", "お日し [o~ka.shi]"},                // kana written before the kanji
        {"hi+", "", "日々 [hi]"},                           // iteration mark
    };
    for (const Case& c : cases) {
        const QStringList plain = kuns({QString::fromUtf8(c.kun)}, {QString::fromUtf8(c.translation)});
        ASSERT_EQ(plain.size(), 2) << c.kun;
        EXPECT_EQ(plain[0], QString()) << c.kun;
        EXPECT_EQ(plain[1], QString::fromUtf8(c.plain)) << c.kun;
    }
}

TEST_F(Composer, DoubleBangPutsTheTranscriptionBelow) {
    kuns({QStringLiteral("!!ta.beru")});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].LineKind, EntryLine::BelowHeader);
    EXPECT_EQ(lines[1].text(), QStringLiteral(" [ta.beru]"));
    // Shown only as speaker hints, it stays on the header line.
    ctx.Options.TranscriptionOnSpeaker = true;
    ctx.Options.SpeakerInEntry = true;
    kuns({QStringLiteral("!!ta.beru")});
    EXPECT_EQ(lines.size(), 1);
}

TEST_F(Composer, KunFilters) {
    // Less important and reduplicative kuns follow the entry-format options.
    EXPECT_EQ(kuns({QStringLiteral("ka"), QStringLiteral("*ki")}).size(), 2);
    ctx.Options.MinorKunsBox = true;
    EXPECT_EQ(kuns({QStringLiteral("ka"), QStringLiteral("*ki")}).size(), 3);
    EXPECT_EQ(kuns({QStringLiteral("ka"), QStringLiteral("+ki")}).size(), 2);
    EXPECT_EQ(kuns({QStringLiteral("+ki")}).size(), 2);  // the only kun is always shown
    ctx.Options.ReduplicativeWordsBox = true;
    EXPECT_EQ(kuns({QStringLiteral("ka"), QStringLiteral("+ki")}).size(), 3);
    // "Usually written" references hide the kun unless asked for.
    ctx.Options.UsuallyBox = false;
    EXPECT_EQ(kuns({QStringLiteral("ka^512345"), QStringLiteral("ki")}), (QStringList{QString(), QStringLiteral("日 [ki]")}));
    // No kun at all: nothing, not even the empty opening line.
    EXPECT_TRUE(kuns({}).isEmpty());
}

TEST_F(Composer, VerbMarkIsLeftOutWithRussianData) {
    ctx.RussianData = true;
    EXPECT_EQ(kuns({QStringLiteral("kaku_vt")}).value(1), QStringLiteral("日 [kaku]"));
}

TEST_F(Composer, KunTranslationSubMeanings) {
    struct Case {
        const char* translation;
        const char* plain;
        int lines;
    };
    const Case cases[] = {
        {"&eat&drink", "日 [ka] 1) eat; 2) drink", 2},
        {"&eat", "日 [ka] eat", 1},                          // one sub-meaning: no number
        {"&eat&&feed", "日 [ka] 1) eat; 2) feed", 2},
        {"first+second", "日 [ka] first second", 2},
        {"#colloq.# word", "日 [ka] colloq. word", 1},
        {"=Prunus mume", "日 [ka] Prunus mume", 1},
        {"(of a person) kind", "日 [ka] (of a person) kind", 1},
        {"_", "日 [ka]", 1},
        {"see [\"^kata\"]", "日 [ka] see (see \"kata\")", 1},
        {"a!!b", "日 [ka] a/b", 1},
    };
    for (const Case& c : cases) {
        const QStringList plain = kuns({QStringLiteral("ka")}, {QString::fromUtf8(c.translation)});
        EXPECT_EQ(plain.value(1), QString::fromUtf8(c.plain)) << c.translation;
        EXPECT_EQ(lines.size(), c.lines) << c.translation;
    }
    kuns({QStringLiteral("ka")}, {QStringLiteral("&eat&&feed")});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].Runs.value(1).Style, RunStyle::LessImportant);
}

// An italic label opening a sub-meaning takes the stylistic colour when
// words follow it; one standing for an object, or before a bracket, the
// next sub-meaning or the end, stays italic in the meaning's colour.
TEST_F(Composer, ItalicLabelsThatAreStylistic) {
    const struct {
        const char* translation;
        const char* label;
        bool stylistic;
    } cases[] = {
        {"#colloq.# word", "colloq.", true},
        {"&#arch.# word&two", "arch.", true},
        {"#smth# word", "smth", false},
        {"#of smb# word", "of smb", false},
        {"#someone# word", "someone", false},
        {"#one's# word", "one's", false},
        {"#colloq.#", "colloq.", false},
        {"#colloq.# (word)", "colloq.", false},
        {"&#colloq.#&two", "colloq.", false},
        {"#уст.-л.# слово", "уст.-л.", false},
    };
    for (const auto& c : cases) {
        kuns({QStringLiteral("ka")}, {QString::fromUtf8(c.translation)});
        const EntryRun* label = nullptr;
        for (const EntryLine& l : lines)
            for (const EntryRun& r : l.Runs)
                if (r.Text.trimmed() == QString::fromUtf8(c.label)) label = &r;
        ASSERT_NE(label, nullptr) << c.translation;
        EXPECT_EQ(label->Style, c.stylistic ? RunStyle::Stylistic : RunStyle::Italic) << c.translation;
    }
}

// Accent and comment marks are looked for only nearby: a malformed one is
// dropped and the text after it stays.
// An accent whose characters up to ")" are no number, or a word group with
// something else where its cell digit or kanji number stands, is a data
// error: the composition stops and names the text at fault. An unclosed
// comment keeps its text.
TEST_F(Composer, MalformedAccentAndCommentMarksKeepTheText) {
    struct Case {
        const char* kun;
        const char* translation;
        const char* plain;  // the kun's plain line when all went well
        const char* fault;  // else the text at fault
    };
    const Case cases[] = {
        {"ka", "rest(!2) well", "日 [ka] re\u0301st well", ""},  // the stress mark after the 2nd letter
        {"ka", "rest(!x) well", "", "(!x)"},
        {"ka", "rest(!2 well) more", "", "(!2 well)"},
        {"ka", "rest(!) well", "", "(!)"},
        {"ka", "rest(!2 well", "", "(!2 well"},                  // no ")" at all
        {"ka", "&one{note&two", "日 [ka] 1) onenote; 2) two", ""},  // unclosed "{": the "{" goes, "two" stays
        {"hi$1001", "word", "", "hi$1001"},                      // a kanji number of 3 digits
        {"hi$10012", "word", "日\u672C [hi] word", ""},          // of 4: the word 日本
        {"hi$x0012", "word", "", "hi$x0012"},                    // a letter for the cell digit
        {"hi$1x012", "word", "", "hi$1x012"},                    // a letter in the kanji number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translation);
        DecodedKanji d;
        d.KunArray[1] = QString::fromUtf8(c.kun);
        d.KunTranslationArray[1] = QString::fromUtf8(c.translation);
        lines.clear();
        QStringList plain;
        const QString fault = ComposeKuns(d, ctx, ComposeServices{}, lines, plain);
        EXPECT_EQ(fault, QString::fromUtf8(c.fault));
        if (!*c.fault) { EXPECT_EQ(plain.value(1), QString::fromUtf8(c.plain)); }
    }
}

// The italic lead that the compounds leave out: only one that ends within the
// translation's first 19 characters, of the kanji's only kun translation,
// before any numbered sub-meaning.
TEST_F(Composer, ItalicLeadToOmitEndsEarlyInTheTranslation) {
    struct Case {
        const char* translation;
        const char* omit;
    };
    const Case cases[] = {
        {"#colloq.# word", "colloq."},
        {"#abcdefghijklmnop# word", "abcdefghijklmnop"},   // ends at 19: kept
        {"#abcdefghijklmnopq# word", ""},                  // ends at 20
        {"(abcdefghijklmnop) word", "(abcdefghijklmnop)"},  // ")" at 18
        {"(of a rather long kind of person) word", ""},     // starts early, ends late
        {"a word #later#", "later"},                        // not a lead, yet ends at 15
        {"&#colloq.# one&two", ""},                         // inside sub-meaning 1
    };
    for (const Case& c : cases) {
        CommonKursivToOmit.clear();
        kuns({QStringLiteral("ka")}, {QString::fromUtf8(c.translation)});
        EXPECT_EQ(CommonKursivToOmit, QString::fromUtf8(c.omit)) << c.translation;
    }
    // With a second kun translation nothing is left out.
    CommonKursivToOmit.clear();
    kuns({QStringLiteral("ka"), QStringLiteral("ki")}, {QStringLiteral("#colloq.# word"), QStringLiteral("other")});
    EXPECT_EQ(CommonKursivToOmit, QString());
}

// A comment opening with "++" ends a kun of its own at the row above it, so a
// box or column may end there; other comments leave the kun whole.
TEST_F(Composer, CommentSetOffByTwoBreaksMakesAKunEdge) {
    struct Case {
        const char* translation;
        bool edge;
    };
    const Case cases[] = {
        {"to fill{++a note below}", true},
        {"&to fill&to pack{++a note below}&to stuff", true},
        {"to fill{+a note below}", false},
        {"to fill{a note}", false},
        {"to fill{$++a note below}", false},
    };
    ComposeServices services;
    services.ShowComment = [](const QString& c, EntryLine& line, QString& plain) {
        ComposeComment(c, line, plain, EntryOptions{});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translation);
        DecodedKanji d;
        d.KunArray[1] = QStringLiteral("tsu.meru");
        d.KunTranslationArray[1] = QString::fromUtf8(c.translation);
        d.KunArray[2] = QStringLiteral("ki");
        d.KunTranslationArray[2] = QStringLiteral("next kun");
        lines.clear();
        QStringList plain;
        ComposeKuns(d, ctx, services, lines, plain);
        PaintedLines painted;
        const auto picture = LayoutEntryLines(lines, 600, 0xFFFFFFFF, &painted);
        if (!c.edge) {
            EXPECT_TRUE(painted.InnerKunEdges.isEmpty());
            continue;
        }
        ASSERT_EQ(painted.InnerKunEdges.size(), 1);
        const auto [line, y] = painted.InnerKunEdges[0];
        ASSERT_GE(line, 0);
        ASSERT_LT(line, painted.LineBottoms.size());
        EXPECT_LT(y, painted.LineBottoms[line]) << "inside the line, above its end";
        EXPECT_GT(y, line > 0 ? painted.LineBottoms[line - 1] : 0);
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
            if (t.text.contains(QStringLiteral("note below"))) { EXPECT_GE(t.top, y) << "the note is under the edge"; }
            if (t.text.contains(QStringLiteral("to pack"))) { EXPECT_LT(t.top, y) << "what comes before stays above"; }
        }
    }
}

// The accent of a kun translation goes into the drawn text too: the painter
// puts its triangle over the letter before U+0301.
TEST_F(Composer, AccentInAKunTranslationMarksTheDrawnWord) {
    kuns({QStringLiteral("ka")}, {QStringLiteral("&rest(!1) well&go")});
    bool marked = false;
    for (const EntryLine& l : lines)
        for (const EntryRun& r : l.Runs)
            if (r.Text.contains(QChar(0x0301))) {
                EXPECT_EQ(r.Text.trimmed(), QString::fromUtf8("r\u0301est"));
                marked = true;
            }
    EXPECT_TRUE(marked);
}

// A first kun slot of one blank draws and copies the comment of its
// translation, with no header; a later blank slot is left out.
TEST_F(Composer, CommentOnlyFirstKun) {
    const QStringList plain =
        kuns({QStringLiteral(" "), QStringLiteral("ka")}, {QStringLiteral("{a note}"), QStringLiteral("day")});
    EXPECT_EQ(plain.value(1), QStringLiteral("a note"));
    EXPECT_EQ(plain.value(2), QString::fromUtf8("日 [ka] day"));
    ASSERT_FALSE(lines.isEmpty());
    bool comment = false;
    for (const EntryRun& r : lines.first().Runs) {
        EXPECT_NE(r.Style, RunStyle::Kanji);
        comment = comment || (r.Style == RunStyle::Comment && r.Text.contains(QStringLiteral("note")));
    }
    EXPECT_TRUE(comment);
    // No comment: nothing of the slot is shown.
    EXPECT_EQ(kuns({QStringLiteral(" "), QStringLiteral("ka")}, {QStringLiteral("plain"), QStringLiteral("day")}).value(1),
              QString::fromUtf8("日 [ka] day"));
}

// The transcription colour of less important kuns, and the utility dot's room
// kept by every kun once any kun has the dot.
TEST_F(Composer, LessImportantColoursAndTheUtilityMargin) {
    struct Case {
        const char* kun;
        RunStyle style;
    };
    const Case cases[] = {
        {"*ka", RunStyle::LessImportantTranscription},
        {"*KA", RunStyle::PaleOnTranscription},  // written like an On reading
        {"KA", RunStyle::OnTranscription},
        {"ka", RunStyle::Transcription},
    };
    ctx.Options.MinorKunsBox = true;
    for (const Case& c : cases) {
        kuns({QString::fromUtf8(c.kun)});
        ASSERT_FALSE(lines.isEmpty()) << c.kun;
        const auto tr = std::find_if(lines.first().Runs.cbegin(), lines.first().Runs.cend(), [](const EntryRun& r) {
            return r.Text.contains(QLatin1Char('['));
        });
        ASSERT_NE(tr, lines.first().Runs.cend()) << c.kun;
        EXPECT_EQ(tr->Style, c.style) << c.kun;
    }

    // An alternative after "/" takes its colour from the kun as typed.
    const struct {
        const char* kun;
        RunStyle style;
    } alternatives[] = {
        {"ka/KI", RunStyle::OnTranscription},
        {"KA/ki", RunStyle::Transcription},
        {"ka/* ki", RunStyle::PaleOnTranscription},
        {"ka/* -ki", RunStyle::PaleOnTranscription},
        {"ka/*ki", RunStyle::LessImportantTranscription},
        {"ka/* KI", RunStyle::LessImportantTranscription},
    };
    for (const auto& c : alternatives) {
        kuns({QString::fromUtf8(c.kun)});
        bool seen = false;
        for (const EntryLine& l : lines)
            for (const EntryRun& r : l.Runs)
                if (r.Text.contains(QLatin1String("ki"), Qt::CaseInsensitive)) {
                    EXPECT_EQ(r.Style, c.style) << c.kun << " " << r.Text.toStdString();
                    seen = true;
                }
        EXPECT_TRUE(seen) << c.kun;
    }

    struct Margin {
        const char* utility;
        bool margin;
    };
    for (const Margin m : {Margin{"01", true}, Margin{"10", true}, Margin{"00", false}}) {
        DecodedKanji d;
        d.KunArray[1] = QStringLiteral("ka");
        d.KunArray[2] = QStringLiteral("ki");
        d.KunUtilityString = QString::fromLatin1(m.utility) + QString(30, QLatin1Char('0'));
        lines.clear();
        QStringList plain;
        ComposeKuns(d, ctx, ComposeServices{}, lines, plain);
        int headers = 0;
        for (const EntryLine& l : lines) {
            if (l.LineKind != EntryLine::Header) continue;
            const bool dotted = m.utility[headers++] == '1';
            ASSERT_FALSE(l.Runs.isEmpty());
            EXPECT_EQ(l.Runs.first().Style == RunStyle::UtilityDot, m.margin) << m.utility;
            if (m.margin) {
                EXPECT_EQ(l.Runs.first().Text.isEmpty(), !dotted) << m.utility;
            }
        }
        EXPECT_EQ(headers, 2);
    }
}

// Sub-meaning numbers: two digits stand further left; a "+" line inside a
// numbered sub-meaning starts after the number; a word reference in a grey
// sub-meaning is grey too.
TEST_F(Composer, SubMeaningNumbersAndGreyReferences) {
    QStringList parts;
    for (int i = 1; i <= 10; ++i) parts << QStringLiteral("&m%1").arg(i);
    kuns({QStringLiteral("ka")}, {parts.join(QString())});
    int shifted = 0;
    for (const EntryLine& l : lines)
        for (const EntryRun& r : l.Runs)
            if (r.Style == RunStyle::SubMeaningNumber) {
                EXPECT_EQ(r.GapBefore, r.Text.startsWith(QStringLiteral("10")) ? -TwoDigitNumberShift : 0)
                    << r.Text.toStdString();
                shifted += r.GapBefore != 0;
            }
    EXPECT_EQ(shifted, 1);

    kuns({QStringLiteral("ka")}, {QStringLiteral("&one&two+more")});
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.last().IndentNumber, QStringLiteral("2. "));
    EXPECT_EQ(lines.last().text().trimmed(), QStringLiteral("more"));
    kuns({QStringLiteral("ka")}, {QStringLiteral("one+more")});
    EXPECT_TRUE(lines.last().IndentNumber.isEmpty());  // no number to stand after

}

// A sub-meaning's number and its italics are drawn in the sub-meaning's
// colour: grey after "&&" and in a less important kun, the translation's
// colour otherwise.
TEST_F(Composer, SubMeaningNumbersAndItalicsTakeTheirSubMeaningsColour) {
    const struct {
        const char* kun;
        const char* translation;
        const char* grey;  // per number and bracket, "g" grey, "-" the translation's colour
    } cases[] = {
        {"ka", "&eat&drink", "--"},
        {"ka", "&eat (now)&&feed (later)", "--gg"},
        {"ka", "&eat&&feed&drink (now)", "-g--"},  // a plain "&" after "&&" is not grey
        {"*ka", "&eat (now)&drink", "ggg"},
        {"*ka", "&eat&&feed", "gg"},
    };
    ctx.Options.MinorKunsBox = true;
    const QRgb grey = EntryStyleFont(RunStyle::LessImportant).Color;
    ASSERT_NE(qGray(grey), qGray(EntryStyleFont(RunStyle::Translation).Color));
    for (const auto& c : cases) {
        kuns({QString::fromUtf8(c.kun)}, {QString::fromUtf8(c.translation)});
        const auto picture = LayoutEntryLines(lines, 400, 0xFFFFFFFF);
        const QImage image = picture->image();
        QString found;
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
            if (!QRegularExpression(QStringLiteral("^(\\d+\\. |\\(.*\\))$")).match(t.text).hasMatch()) continue;
            // The darkest ink of the text: grey ink never gets darker than grey.
            const QFontMetrics m(t.font);
            int darkest = 255;
            for (int y = t.top; y < t.top + m.height() && y < image.height(); ++y)
                for (int x = t.x; x < t.x + m.horizontalAdvance(t.text) && x < image.width(); ++x)
                    darkest = std::min(darkest, qGray(image.pixel(x, y)));
            found += darkest >= qGray(grey) - 2 ? QLatin1Char('g') : QLatin1Char('-');
        }
        EXPECT_EQ(found.toStdString(), c.grey) << c.kun << " " << c.translation;
    }
}

// A reference to a word in a kun's translation is drawn in the
// translation's font; in brackets it takes the transcription's colour (the
// grey one in a grey sub-meaning), a "-" reference keeps the meaning's. It
// stands 3 after the line's start or after a blank-led bracket, else 7 back
// into the blank before it.
TEST_F(Composer, WordReferencesInTheTranslationsFont) {
    const QRgb transcription = EntryStyleFont(RunStyle::Transcription).Color;
    const QRgb greyTranscription = EntryStyleFont(RunStyle::LessImportantTranscription).Color;
    const QRgb meaning = EntryStyleFont(RunStyle::Translation).Color;
    const QRgb grey = EntryStyleFont(RunStyle::LessImportant).Color;
    ASSERT_NE(transcription, meaning);
    const struct {
        const char* translation;
        const char* word;
        RunStyle font;
        QRgb ink;
        int gap;
    } cases[] = {
        {"&one&see[\"kawa\"]", " (\"kawa\")", RunStyle::Translation, transcription, 3},
        {"&one&&see[\"kawa\"]", " (\"kawa\")", RunStyle::LessImportant, greyTranscription, 3},
        {"rest [\"^kawa\"]", " (see \"kawa\")", RunStyle::Translation, transcription, 3},
        {"rest [\"-kawa\"]", " \"kawa\"", RunStyle::Translation, meaning, -7},
        {"&one&&rest [\"-kawa\"]", " \"kawa\"", RunStyle::LessImportant, grey, -7},
        {"[\"-kawa\"] rest", " \"kawa\"", RunStyle::Translation, meaning, 3},  // nothing before it
        {"rest+[\"=kawa\"]", "( = \"kawa\")", RunStyle::Translation, transcription, 3},
        {"#rest# [\"^kawa\"]", " (see \"kawa\")", RunStyle::Translation, transcription, 3},
        {"#[\"^kawa\"]#", " (see \"kawa\")", RunStyle::Italic, transcription, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.translation);
        kuns({QStringLiteral("ka")}, {QString::fromUtf8(c.translation)});
        const EntryRun* word = nullptr;
        for (const EntryLine& l : lines)
            for (const EntryRun& r : l.Runs)
                if (r.Text.contains(QStringLiteral("kawa"))) word = &r;
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->Text, QString::fromUtf8(c.word));
        EXPECT_EQ(word->Style, c.font);
        EXPECT_EQ(word->Color, c.ink);
        EXPECT_EQ(word->GapBefore, c.gap);
    }
}

// ">" starts a stylistic segment: the translation's font (italic only after
// "#"), the stylistic colour, a gap of 4 after it; a "+" right after it is a
// line break, and the kun's later lines start where the segment ends.
TEST_F(Composer, StylisticSegment) {
    kuns({QStringLiteral("ka")}, {QStringLiteral("run+>colloq. away+off")});
    ASSERT_EQ(lines.size(), 3);
    const EntryRun& label = lines[1].Runs.value(0);
    EXPECT_EQ(label.Text, QStringLiteral("colloq. away"));
    EXPECT_EQ(label.Style, RunStyle::StylisticSegment);
    EXPECT_EQ(label.GapAfter, 4);
    EXPECT_TRUE(label.LaterLinesFromEnd);
    EXPECT_EQ(lines[2].text(), QStringLiteral("off"));  // the "+" is not drawn
    EXPECT_EQ(EntryStyleFont(RunStyle::StylisticSegment).Font, EntryStyleFont(RunStyle::Translation).Font);
    EXPECT_EQ(EntryStyleFont(RunStyle::StylisticSegment).Color, EntryStyleFont(RunStyle::Stylistic).Color);

    kuns({QStringLiteral("ka")}, {QStringLiteral("run+>#colloq.#away")});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].Runs.value(0).Style, RunStyle::Stylistic);  // italic after "#"
    EXPECT_TRUE(lines[1].Runs.value(0).LaterLinesFromEnd);
    EXPECT_EQ(lines[1].text(), QStringLiteral("colloq.away"));
    // An italic label that is not a ">" segment moves no line start.
    kuns({QStringLiteral("ka")}, {QStringLiteral("#colloq.# word")});
    for (const EntryLine& l : lines)
        for (const EntryRun& r : l.Runs) EXPECT_FALSE(r.LaterLinesFromEnd) << r.Text.toStdString();

    // Laid out: the later lines start at the segment's end and its gap.
    kuns({QStringLiteral("ka")}, {QStringLiteral("run+>colloq.#away#+off+on")});
    const auto picture = LayoutEntryLines(lines, 600, 0xFFFFFFFF);
    int labelEnd = -1, awayX = -1;
    QList<int> later;
    for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
        if (t.text == QStringLiteral("colloq.")) labelEnd = t.x + QFontMetrics(t.font).horizontalAdvance(t.text);
        if (t.text == QStringLiteral("away")) awayX = t.x;
        if (t.text == QStringLiteral("off") || t.text == QStringLiteral("on")) later << t.x;
    }
    ASSERT_GT(labelEnd, 0);
    EXPECT_EQ(awayX, labelEnd + 4);  // on the segment's line, after its gap
    EXPECT_EQ(later, (QList<int>{labelEnd + 4, labelEnd + 4}));
}

// A kun's translation starts 8 after its reading (or its speaker), 6 after
// its verb mark, right after its suffix (whose reading ends in a blank and a
// pixel); every sub-meaning number and every further row of the translation
// starts at that same x, a row after "+" inside a sub-meaning after the
// number's width.
TEST_F(Composer, EveryRowOfAKunTranslationStartsWhereItsFirstDoes) {
    const struct {
        const char* kun;
        const char* translation;
        bool speaker;
        int width;
        const char* before;  // the text the translation follows (none: not measured)
        int gap;             // from its end to the translation's start; -1: a blank and a pixel
        // Per row after the first: '0' at the start, 'n' after the number's
        // width; a last '*' repeats the character before it for any further rows.
        const char* rows;
    } cases[] = {
        {"ue", "&top&above&upper part", false, 600, "[ue]", 8, "00"},
        {"ue", "&top&above&upper part", true, 600, nullptr, 0, "00"},  // after the speaker icon
        {"a.geru_vt", "&to raise&to lift+up high&to give", false, 600, "vt", 6, "0n0"},
        {"a.geru_vt", "&to raise&to lift+up high&to give", true, 600, "vt", 6, "0n0"},
        {"kata#ni", "&firmly&hard&tightly", false, 600, "~ni", -1, "00"},
        {"kata#ni", "&firmly&hard&tightly", true, 600, "~ni", -1, "00"},
        {"no.boseru", "to bring up (a matter) for a talk at the next meeting of the whole board", false, 340,
         "[no.boseru]", 8, "0*"},
        {"no.boseru", "&to bring up (a matter) for a talk at the next meeting of the whole board&to raise", true,
         380, nullptr, 0, "0*"},
        {"!!ue", "&top&above&upper part", true, 600, nullptr, 0, "00"},  // the reading under the header
    };
    const QRegularExpression numberText(QStringLiteral("^\\d+\\.\\s*$"));
    const QFontMetrics translationMetrics(EntryStyleFont(RunStyle::Translation).Font);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kun) + " " + c.translation + (c.speaker ? " speaker" : ""));
        ctx.Options.SpeakerInEntry = c.speaker;
        kuns({QString::fromUtf8(c.kun)}, {QString::fromUtf8(c.translation)});
        QList<EntryPicture::PlacedText> placed;
        for (const EntryPicture::PlacedText& t : LayoutEntryLines(lines, c.width, 0xFFFFFFFF)->placedTexts())
            if (!t.text.trimmed().isEmpty()) placed << t;
        const auto end = [](const EntryPicture::PlacedText& t) {
            return t.x + QFontMetrics(t.font).horizontalAdvance(t.text);
        };
        // The header's row is the one its written form stands on; the
        // translation starts at the first number, else at the first text
        // after the header's own texts on that row.
        ASSERT_FALSE(placed.isEmpty());
        const int headerBaseline = placed.first().baseline;
        int start = -1, headerEnd = -1, numberWidth = 0;
        for (const EntryPicture::PlacedText& t : placed)
            if (numberText.match(t.text).hasMatch()) {
                start = t.x;
                numberWidth = QFontMetrics(t.font).horizontalAdvance(t.text);
                break;
            }
        if (start < 0) {
            for (const EntryPicture::PlacedText& t : placed) {
                if (std::abs(t.baseline - headerBaseline) > 3) continue;
                if (t.font == EntryStyleFont(RunStyle::Translation).Font && t.x > headerEnd) {
                    start = t.x;
                    break;
                }
                headerEnd = std::max(headerEnd, end(t));
            }
        }
        ASSERT_GT(start, 0);
        if (c.before) {
            int beforeEnd = -1;
            for (const EntryPicture::PlacedText& t : placed)
                if (t.text.trimmed() == QString::fromUtf8(c.before)) beforeEnd = end(t);
            ASSERT_GT(beforeEnd, 0);
            EXPECT_EQ(start - beforeEnd, c.gap >= 0 ? c.gap : translationMetrics.horizontalAdvance(QLatin1Char(' ')) + 1);
        }
        // Every number where the first stands.
        for (const EntryPicture::PlacedText& t : placed) {
            if (numberText.match(t.text).hasMatch()) {
                EXPECT_EQ(t.x, start) << t.text.toStdString();
            }
        }
        // The leftmost text of each row below the header's (and below the
        // reading under it).
        QList<int> rowBaselines, rowLeft;
        for (const EntryPicture::PlacedText& t : placed) {
            const bool reading = t.text.trimmed().startsWith(QLatin1Char('['));
            const bool translationText = !reading && (t.font == EntryStyleFont(RunStyle::Translation).Font ||
                                                      t.font == EntryStyleFont(RunStyle::Italic).Font ||
                                                      numberText.match(t.text).hasMatch());
            if (t.baseline <= headerBaseline + 3 || !translationText) continue;
            qsizetype r = 0;
            while (r < rowBaselines.size() && std::abs(rowBaselines[r] - t.baseline) > 3) ++r;
            if (r == rowBaselines.size()) {
                rowBaselines << t.baseline;
                rowLeft << t.x;
            }
            rowLeft[r] = std::min(rowLeft[r], t.x);
        }
        QString pattern = QString::fromUtf8(c.rows);
        if (pattern.endsWith(QLatin1Char('*'))) {
            pattern.chop(1);
            ASSERT_GT(rowLeft.size(), pattern.size() - 1);  // the text wraps
            while (pattern.size() < rowLeft.size()) pattern += pattern.back();
        }
        QString found;
        for (int x : rowLeft)
            found += x == start ? QLatin1Char('0') : x == start + numberWidth ? QLatin1Char('n') : QLatin1Char('?');
        EXPECT_EQ(found.toStdString(), pattern.toStdString()) << "start " << start;
    }
}

// Brackets around kana of the okurigana are thin grey lines spanning the
// written form, not the font's "[" and "]"; the copy writes them "【" "】".
TEST_F(Composer, BracketsAroundOkuriganaAreDrawnLines) {
    KanjiRowColumns row;
    row.Kunyomi = QStringLiteral("2*taberu*[2]4*");
    const DecodedKanji d = InitialDecoding(row, DecodeOptions{});
    ASSERT_FALSE(d.DataError);
    QStringList plain;
    lines.clear();
    ComposeKuns(d, ctx, ComposeServices{}, lines, plain);
    ASSERT_EQ(plain.size(), 2);
    EXPECT_TRUE(plain[1].startsWith(QStringLiteral("日【べ】る "))) << plain[1].toStdString();
    EXPECT_FALSE(plain[1].section(QLatin1Char(' '), 0, 0).contains(QLatin1Char('['))) << plain[1].toStdString();

    const QRgb white = 0xFFFFFFFF;
    const QRgb grey = EntryStyleFont(RunStyle::LessImportant).Color;
    ASSERT_NE(grey, EntryStyleFont(RunStyle::Kana).Color);
    PaintedLines out;
    const QImage img = PaintEntryLines(lines, 400, white, &out);
    const auto picture = LayoutEntryLines(lines, 400, white);
    // placedTexts() gives a new list: it is kept while pointers into it are read.
    const QList<EntryPicture::PlacedText> placed = picture->placedTexts();
    const EntryPicture::PlacedText* kana = nullptr;
    const EntryPicture::PlacedText* transcription = nullptr;
    for (const EntryPicture::PlacedText& t : placed) {
        if (t.font == EntryStyleFont(RunStyle::Kana).Font && t.text.contains(QStringLiteral("べ"))) kana = &t;
        if (t.text.contains(QStringLiteral("ta.beru"))) transcription = &t;
    }
    ASSERT_NE(kana, nullptr);
    ASSERT_NE(transcription, nullptr);
    // Columns between the kana's start and the transcription holding a
    // vertical grey line at least a glyph tall: the two brackets.
    QList<int> lineColumns;
    for (int x = kana->x; x < transcription->x; ++x) {
        int run = 0, longest = 0;
        for (int y = 0; y < img.height(); ++y) {
            run = img.pixel(x, y) == grey ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= 16) lineColumns << x;
    }
    ASSERT_EQ(lineColumns.size(), 2) << "bracket lines found";
    // "べ" stands between them, "る" after the closing one, clear of it.
    const QFontMetrics fm(kana->font);
    EXPECT_GT(lineColumns[1] - lineColumns[0], fm.horizontalAdvance(QStringLiteral("べ")));
    int inkAfter = -1;
    for (int x = lineColumns[1] + 1; x < transcription->x && inkAfter < 0; ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 160 && img.pixel(x, y) != grey) {
                inkAfter = x;
                break;
            }
    EXPECT_GT(inkAfter, lineColumns[1]) << "the kana after the bracket";
}

// A meaning longer than its column wraps under its text (after the number),
// word by word, so no line runs past the column; a usage note at its end is
// drawn inside the column too. The copy keeps the meaning on one line.
TEST_F(Composer, LongMeaningLinesWrapWithinTheColumn) {
    RussianData = true;
    const QString note = UsageNoteLabel(QLatin1Char('3'));
    ASSERT_FALSE(note.isEmpty());
    const QStringList plain = meanings({QStringLiteral("вверху, наверху, сверху, на, над, находящийся наверху, верхний, "
                                                       "высший, старший, лучший, первый @3"),
                                        QStringLiteral("подниматься+взбираться, восходить на, вставать, расти, "
                                                       "повышаться, идти в столицу")});
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(std::any_of(plain.cbegin(), plain.cend(), [&](const QString& p) {
        return p.startsWith(QStringLiteral("1) вверху")) && p.endsWith(note);
    }));
    for (int width : {220, 300, 420}) {
        SCOPED_TRACE(width);
        const auto picture = LayoutEntryLines(lines, width, 0xFFFFFFFF, nullptr, 0, false, 2, 16);
        const QList<EntryPicture::PlacedText> placed = picture->placedTexts();
        bool noteShown = false;
        for (const EntryPicture::PlacedText& t : placed) {
            QString shown = t.text;
            while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
            EXPECT_LE(t.x + QFontMetrics(t.font).horizontalAdvance(shown), width) << t.text.toStdString();
            if (t.text.contains(note)) noteShown = true;
        }
        EXPECT_TRUE(noteShown);
        // Rows of each meaning below its first start where its first text
        // does (blanks leading a text are not its start).
        const auto visibleX = [](const EntryPicture::PlacedText& t) {
            qsizetype blanks = 0;
            while (blanks < t.text.size() && t.text[blanks] == QLatin1Char(' ')) ++blanks;
            return t.x + QFontMetrics(t.font).horizontalAdvance(t.text.left(blanks));
        };
        const auto numberAt = [&](const char* number) {
            return std::find_if(placed.cbegin(), placed.cend(),
                                [&](const EntryPicture::PlacedText& t) { return t.text == QLatin1String(number); });
        };
        for (const char* number : {"1)", "2)"}) {
            const auto first = numberAt(number);
            ASSERT_NE(first, placed.cend()) << number;
            ASSERT_NE(first + 1, placed.cend());
            const int textX = visibleX(*(first + 1));
            const auto end = QLatin1String(number) == QLatin1String("1)") ? numberAt("2)") : placed.cend();
            QList<int> rowBaselines;
            for (auto t = first + 2; t < end; ++t) {
                if (t->baseline <= first->baseline + 3 || rowBaselines.contains(t->baseline)) continue;
                rowBaselines << t->baseline;  // the first text of a row below
                EXPECT_EQ(visibleX(*t), textX) << number << " " << t->text.toStdString();
            }
            EXPECT_GT(rowBaselines.size(), 0) << number << ": the meaning wraps";
        }
    }
}

TEST_F(Composer, MeaningsNumbersHeadingAndRuns) {
    QString heading;
    EXPECT_EQ(meanings({QStringLiteral("water")}, &heading),
              (QStringList{QString(), QStringLiteral("    == In compounds: =="), QString(), QStringLiteral("Water")}));
    EXPECT_EQ(heading, QStringLiteral("In compounds:"));
    EXPECT_EQ(meanings({QStringLiteral("water"), QStringLiteral("liquid")}).mid(3),
              (QStringList{QStringLiteral("1) water"), QStringLiteral("2) liquid")}));
    // Nominal meaning: one line in the entry language, no heading.
    EXPECT_EQ(meanings({QStringLiteral("=sun")}, &heading), QStringList{QStringLiteral("Nominal meaning: \"sun\".")});
    EXPECT_TRUE(heading.isEmpty());
    // A usage note alone takes the heading's place; no meaning text is
    // drawn: one empty line keeps the section (and its heading).
    const QStringList note = meanings({QStringLiteral("@5")}, &heading);
    EXPECT_EQ(heading, QStringLiteral("Appears in toponyms"));
    EXPECT_EQ(note.value(0), QStringLiteral("       Appears in toponyms"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].Runs.isEmpty());
    // Italic lead, quoted readings, parentheses.
    EXPECT_EQ(meanings({QStringLiteral("#obs.# sun"), QStringLiteral("to add(\"ka\", \"ki\")")}).mid(3),
              (QStringList{QStringLiteral("1) obs. sun"), QStringLiteral("2) to add (“ka”, “ki”)")}));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].Runs.value(1).Style, RunStyle::MeaningItalic);
    EXPECT_EQ(lines[1].Runs.value(3).Style, RunStyle::Reading);
    // "_" between readings reads ", seldom ".
    EXPECT_EQ(meanings({QStringLiteral("x(\"ka_ki\")")}).value(3), QStringLiteral("X (“ka”, seldom “ki”)"));
    // Readings are drawn as readings: the drawing takes the transcribed
    // list, quotes and all (none in kana), and hints it.
    for (const bool kana : {false, true}) {
        SCOPED_TRACE(kana);
        ctx.KanaTranscription = kana;
        meanings({QStringLiteral("to add(\"ko:\", \"ka_ki\")")});
        ctx.KanaTranscription = false;
        ASSERT_EQ(lines.size(), 1);
        const EntryRun& r = lines[0].Runs.last();
        EXPECT_TRUE(r.Readings);
        EXPECT_EQ(r.Style, kana ? RunStyle::KanaReading : RunStyle::Reading);
        EXPECT_EQ(r.Text, kana ? QStringLiteral("(ko:, ka_ki)") : QStringLiteral("(“ko:”, “ka_ki”)"));
        EXPECT_EQ(r.TildeHint, r.Text);
    }
    // "+" breaks the meaning into a further line.
    meanings({QStringLiteral("first+second"), QStringLiteral("b")});
    EXPECT_EQ(lines.size(), 3);
    // ...which starts where the text after the meaning's number started.
    int first = -1, second = -1;
    for (const EntryPicture::PlacedText& t : LayoutEntryLines(lines, 400, 0xFFFFFFFF)->placedTexts()) {
        if (t.text == QStringLiteral(" first")) first = t.x;
        if (t.text == QStringLiteral(" second")) second = t.x;
    }
    EXPECT_GT(first, 4);
    EXPECT_EQ(second, first);
}

// Readings inside a meaning are laid out as the readings' drawing draws
// them: in kana pictures in the kana font of the compounds' readings under
// kana transcription (not the letters), with "seldom" written out; each
// records its hint from where it starts to where the drawing ends.
TEST_F(Composer, ReadingsInAMeaningAreDrawnAsReadings) {
    const FontAndColorSet saved = DisplayFontsAndColors;
    FontAndColorSet fonts;
    const FontScale scale;
    SetDefaultFontsAndColors(fonts, InitializeFonts(scale), scale);
    fonts.Fonts[dfReadingsInCompoundsKanaFont].Font.Size = 26;  // the fonts page's kana font
    DisplayFontsAndColors = fonts;
    struct Laid {
        TTrHint hint;
        QFont font;
        QImage image;
    };
    const auto lay = [&](const QString& meaning, bool kana) {
        CurrentTranscriptionSettings.Script = kana ? TranscriptionScript::Hiragana : TranscriptionScript::Romaji;
        ctx.KanaTranscription = kana;
        meanings({meaning});
        PaintedLines painted;
        const auto picture = LayoutEntryLines(lines, 600, 0xFFFFFFFF, &painted);
        Laid l;
        for (const TTrHint& h : painted.Records.Hints)
            if (h.Tr.startsWith(QLatin1Char('('))) l.hint = h;
        for (const EntryPicture::PlacedText& t : picture->placedTexts())
            if (t.text.startsWith(QLatin1Char('('))) l.font = t.font;
        l.image = picture->image();
        return l;
    };
    // Ink inside the hint's box, none right of it on its rows.
    const auto inkIn = [](const QImage& image, int x1, int x2, int y1, int y2) {
        int n = 0;
        for (int y = std::max(0, y1); y < std::min(image.height(), y2); ++y)
            for (int x = std::max(0, x1); x < std::min(image.width(), x2); ++x)
                n += qGray(image.pixel(x, y)) < 160;
        return n;
    };
    for (const bool kana : {false, true}) {
        SCOPED_TRACE(kana);
        const Laid l = lay(QStringLiteral("to add (\"ka\")"), kana);
        EXPECT_EQ(l.hint.Tr, kana ? QStringLiteral("(ka)") : QStringLiteral("(“ka”)"));
        EXPECT_GT(l.hint.X2, l.hint.X1);
        EXPECT_GT(inkIn(l.image, l.hint.X1, l.hint.X2, l.hint.Y1 - 4, l.hint.Y2 + 2), 0);
        EXPECT_EQ(inkIn(l.image, l.hint.X2 + 2, 600, l.hint.Y1, l.hint.Y2), 0);
        EXPECT_EQ(l.font, EntryStyleFont(kana ? RunStyle::KanaReading : RunStyle::Reading).Font);
        if (kana) {
            EXPECT_EQ(l.hint.Y2 - l.hint.Y1, 26);  // a line of the kana font's size
        }
    }
    // The kana are not the letters: in the 26-pixel kana font one syllable
    // takes its square, wider than "ka" in letters of the readings' font.
    EXPECT_GE(lay(QStringLiteral("x (\"ka\")"), true).hint.X2 - lay(QStringLiteral("x (\"\")"), true).hint.X2, 26);
    // "_" between readings: "seldom" in the also-and-seldom font between them.
    const int seldom = QFontMetrics(AlsoAndSeldomFont.Font.toQFont()).horizontalAdvance(QStringLiteral("seldom"));
    for (const bool kana : {false, true}) {
        const Laid two = lay(QStringLiteral("x (\"ka_ki\")"), kana), joined = lay(QStringLiteral("x (\"kaki\")"), kana);
        EXPECT_GT((two.hint.X2 - two.hint.X1) - (joined.hint.X2 - joined.hint.X1), seldom) << kana;
    }
    ctx.KanaTranscription = false;
    CurrentTranscriptionSettings = TranscriptionSettings{};
    DisplayFontsAndColors = saved;
}

TEST_F(Composer, RussianAndItalianEntryTexts) {
    RussianData = true;
    QuoteOpen = QStringLiteral("«");
    QuoteClose = QStringLiteral("»");
    QString heading;
    EXPECT_EQ(meanings({QStringLiteral("=солнце")}, &heading),
              QStringList{QStringLiteral("Номинальное значение: «солнце».")});
    meanings({QStringLiteral("a"), QStringLiteral("b")}, &heading);
    EXPECT_EQ(heading, QStringLiteral("В сочетаниях:"));
    InterfaceLanguage = LangItalian;  // Italian comes before the Russian data
    meanings({QStringLiteral("a"), QStringLiteral("b")}, &heading);
    EXPECT_EQ(heading, QStringLiteral("Nelle parole composte:"));
}

}  // namespace

// A kun's word examples and its header suffix are tilde readings: in the
// tilde fonts and the chosen script (kana keep the tilde), brackets apart,
// grey with a grey kun, each with its transcription hint.
TEST(ComposerTilde, WordExamplesAndSuffixesAreTildeReadings) {
    ResetProgramState();
    ClearKanjiArrays();
    KanjiCodePoints[kKanji] = 0x65E5;
    struct Case {
        const char* kun;
        const char* translation;
        TranscriptionScript script;
        RunStyle style;
        const char* shown;
        const char* hint;
    };
    const Case cases[] = {
        {"ka", "~1 to rest", TranscriptionScript::Romaji, RunStyle::Tilde, "~suru", "~suru"},
        {"ka", "~1 to rest", TranscriptionScript::Hiragana, RunStyle::TildeKana, "~する", "~suru"},
        {"*ka", "~1 to rest", TranscriptionScript::Romaji, RunStyle::GreyTilde, "~suru", "~suru"},
        {"kata#ni", "", TranscriptionScript::Romaji, RunStyle::Tilde, "~ni", "~ni"},
        {"kata#ni", "", TranscriptionScript::Katakana, RunStyle::TildeKana, "~に", "~ni"},  // hiragana still
    };
    for (const Case& c : cases) {
        CurrentTranscriptionSettings = TranscriptionSettings{};
        CurrentTranscriptionSettings.Script = c.script;
        ComposeContext ctx;
        ctx.KanjiCode = kKanji;
        ctx.Options.MinorKunsBox = true;
        ctx.KanaTranscription = c.script == TranscriptionScript::Hiragana || c.script == TranscriptionScript::Katakana;
        DecodedKanji d;
        d.KunArray[1] = QString::fromUtf8(c.kun);
        d.KunTranslationArray[1] = QString::fromUtf8(c.translation);
        QList<EntryLine> lines;
        QStringList plain;
        ComposeKuns(d, ctx, ComposeServices{}, lines, plain);
        const EntryRun* tilde = nullptr;
        for (const EntryLine& l : lines)
            for (const EntryRun& r : l.Runs)
                if (!tilde && r.Text.contains(QLatin1Char('~'))) tilde = &r;
        ASSERT_NE(tilde, nullptr) << c.kun << " " << c.translation;
        EXPECT_EQ(int(tilde->Style), int(c.style)) << c.kun << " " << c.translation << " " << int(c.script);
        EXPECT_EQ(tilde->Text.toStdString(), c.shown) << c.kun << " " << int(c.script);
        EXPECT_EQ(tilde->TildeHint.toStdString(), c.hint) << c.kun;
        EXPECT_TRUE(plain.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.shown))) << c.kun;
    }
    CurrentTranscriptionSettings = TranscriptionSettings{};
    ClearKanjiArrays();
    ResetProgramState();
}

// Drawn, a tilde reading keeps its hint over its own width; its brackets
// take the tilde font without bold, and the kana runs the kana tilde font.
TEST(ComposerTilde, TheDrawnTildeReadingKeepsItsHint) {
    EntryLine l;
    l.Runs << EntryRun{QStringLiteral("to rest "), RunStyle::Translation};
    EntryRun t{QStringLiteral("~suru"), RunStyle::Tilde};
    t.TildeHint = QStringLiteral("~suru");
    l.Runs << t;
    PaintedLines out;
    PaintEntryLines({l}, 400, 0xFFFFFFFF, &out);
    const TTrHint* hint = nullptr;
    for (const TTrHint& h : out.Records.Hints)
        if (h.Tr == QLatin1String("~suru")) hint = &h;
    ASSERT_NE(hint, nullptr);
    EXPECT_GT(hint->X1, 0);
    EXPECT_GT(hint->X2, hint->X1);
    EXPECT_GT(hint->Y2, hint->Y1);
    // The tilde font is bold by default; its brackets are not.
    EXPECT_TRUE(EntryStyleFont(RunStyle::Tilde).Font.bold());
    EXPECT_FALSE(EntryStyleFont(RunStyle::TildeBracket).Font.bold());
    EXPECT_FALSE(EntryStyleFont(RunStyle::GreyTildeKanaBracket).Font.bold());
    EXPECT_EQ(EntryStyleFont(RunStyle::TildeKana).Font.family(), EntryStyleFont(RunStyle::TildeKanaBracket).Font.family());
}

// A kana tilde reading's bracket stands 4 pixels above where a kana of the
// reading would put it (one pixel larger, so its foot about 3 to 4 higher).
TEST(ComposerTilde, KanaBracketsStandAboveTheKana) {
    // The foot of the ink of the line's first character.
    auto firstFoot = [](RunStyle first) {
        EntryLine l;
        l.Runs << EntryRun{QStringLiteral("("), first} << EntryRun{QStringLiteral("にする"), RunStyle::TildeKana};
        const QImage img = PaintEntryLines({l}, 300, 0xFFFFFFFF, nullptr);
        const int w = QFontMetrics(EntryStyleFont(RunStyle::TildeKana).Font).horizontalAdvance(QLatin1Char('('));
        int foot = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < std::min(img.width(), w + 2); ++x)
                if (qGray(img.pixel(x, y)) < 160) foot = y;
        return foot;
    };
    const int kana = firstFoot(RunStyle::TildeKana), bracket = firstFoot(RunStyle::TildeKanaBracket);
    ASSERT_GT(kana, 0);
    ASSERT_GT(bracket, 0);
    EXPECT_GE(kana - bracket, 3);
    EXPECT_LE(kana - bracket, 5);
    const QFont k = EntryStyleFont(RunStyle::TildeKana).Font, b = EntryStyleFont(RunStyle::TildeKanaBracket).Font;
    if (k.pixelSize() > 0)
        EXPECT_EQ(b.pixelSize(), k.pixelSize() + 1);
    else
        EXPECT_DOUBLE_EQ(b.pointSizeF(), k.pointSizeF() + 0.75);
}

// A tilde reading stands on the base line of the translation before it; in
// kana 3 pixels lower. Its brackets stand apart: "(" a pixel after the text
// before it, ")" a pixel after the text inside and 4 before what follows.
TEST(ComposerTilde, BaseLinesAndBracketGaps) {
    CurrentTranscriptionSettings = TranscriptionSettings{};
    auto baseLine = [](const EntryPicture::PlacedText& t, RunStyle s) {
        return t.top + QFontMetrics(EntryStyleFont(s).Font).ascent();
    };
    for (const bool kana : {false, true}) {
        CurrentTranscriptionSettings.Script = kana ? TranscriptionScript::Hiragana : TranscriptionScript::Romaji;
        EntryLine l;
        l.LineKind = EntryLine::Continuation;
        l.Runs << EntryRun{QStringLiteral("to rest "), RunStyle::Translation};
        QString plain;
        AddTildeRuns(l, QStringLiteral("~ni(suru) more"), false, plain);
        const auto picture = LayoutEntryLines({l}, 500, 0xFFFFFFFF);
        const QList<EntryPicture::PlacedText> placed = picture->placedTexts();
        ASSERT_GE(placed.size(), 6) << kana;
        const RunStyle run = kana ? RunStyle::TildeKana : RunStyle::Tilde;
        const RunStyle bracket = kana ? RunStyle::TildeKanaBracket : RunStyle::TildeBracket;
        EXPECT_EQ(baseLine(placed[1], run) - baseLine(placed[0], RunStyle::Translation), kana ? 3 : 0) << kana;
        EXPECT_EQ(baseLine(placed[2], bracket) - baseLine(placed[1], run), kana ? -4 : 0) << kana;
        const QFontMetrics rm(EntryStyleFont(run).Font), bm(EntryStyleFont(bracket).Font);
        // "(" a pixel after "~ni"; "~suru" 2 back from 2 after it in letters, 2 back in kana.
        EXPECT_EQ(placed[2].x, placed[1].x + rm.horizontalAdvance(placed[1].text) + 1) << kana;
        EXPECT_EQ(placed[3].x, placed[2].x - 1 + bm.horizontalAdvance(QStringLiteral("(")) + (kana ? -2 : 0)) << kana;
        // ")" 1 after "~suru" (kana 3).
        EXPECT_EQ(placed[4].x, placed[3].x + rm.horizontalAdvance(placed[3].text) + (kana ? 3 : 1)) << kana;
    }
    CurrentTranscriptionSettings = TranscriptionSettings{};
}

// A second sense that does not fit after the first starts the next row, in
// a folded entry too (no empty row between them).
TEST(CompoundRows, ASenseThatDoesNotFitTakesTheNextRow) {
    EntryLine l;
    l.LineKind = EntryLine::CompoundLine;
    l.Runs << EntryRun{QStringLiteral("日本"), RunStyle::CompoundKanji}
           << EntryRun{QStringLiteral("[nihon]"), RunStyle::CompoundTranscription}
           << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning}
           << EntryRun{QStringLiteral("1. "), RunStyle::MeaningNumber}
           << EntryRun{QStringLiteral("Mencius (372-289 BCE); Mengzi"), RunStyle::CompoundMeaning}
           << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning}
           << EntryRun{QStringLiteral("2. "), RunStyle::MeaningNumber}
           << EntryRun{QStringLiteral("Mencius (one of the Four Books)"), RunStyle::CompoundMeaning};
    const int rowHeight = QFontMetrics(EntryStyleFont(RunStyle::CompoundMeaning).Font).height();
    for (const bool folded : {false, true}) {
        const auto picture = LayoutEntryLines({l}, 420, 0xFFFFFFFF, nullptr, 0, folded);
        int first = -1, second = -1, firstX = -1, secondX = -1;
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
            if (t.text == QLatin1String("1. ")) std::tie(first, firstX) = std::pair{t.top, t.x};
            if (t.text == QLatin1String("2. ")) std::tie(second, secondX) = std::pair{t.top, t.x};
        }
        ASSERT_GE(first, 0) << folded;
        ASSERT_GT(second, first) << folded;
        EXPECT_LT(second - first, rowHeight * 3 / 2) << folded;
        EXPECT_EQ(secondX, firstX) << folded;
    }
}

// Folded, with the readings under the word: the first sense stays on the
// word's row even when it has to be cut to fit there, and the second stands
// on the readings' row (no row left empty before it), 10 after their end:
// readings reaching far past the word let the senses run on beside it.
TEST(CompoundRows, FoldedSensesBesideReadingsUnderTheWord) {
    EntryLine l;
    l.LineKind = EntryLine::CompoundLine;
    l.Runs << EntryRun{QStringLiteral("一流"), RunStyle::CompoundKanji}
           << EntryRun{QStringLiteral("[ichiryūichiryū]"), RunStyle::CompoundTranscription}
           << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning}
           << EntryRun{QStringLiteral("1. "), RunStyle::MeaningNumber}
           << EntryRun{QStringLiteral("first-class; top grade; foremost; topmost; leading"), RunStyle::CompoundMeaning}
           << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning}
           << EntryRun{QStringLiteral("2. "), RunStyle::MeaningNumber}
           << EntryRun{QStringLiteral("characteristic; peculiar"), RunStyle::CompoundMeaning};
    const int rowHeight = QFontMetrics(EntryStyleFont(RunStyle::CompoundMeaning).Font).height();
    for (int width : {300, 360}) {
        const auto picture = LayoutEntryLines({l}, width, 0xFFFFFFFF, nullptr, 0, true);
        int first = -1, second = -1, reading = -1, firstX = -1, secondX = -1, readingX = -1;
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
            if (t.text == QLatin1String("1. ")) std::tie(first, firstX) = std::pair{t.top, t.x};
            if (t.text == QLatin1String("2. ")) std::tie(second, secondX) = std::pair{t.top, t.x};
            if (t.text.startsWith(QLatin1String("[ichi"))) std::tie(reading, readingX) = std::pair{t.top, t.x};
        }
        ASSERT_GE(first, 0) << width;
        ASSERT_GE(second, 0) << width;
        ASSERT_GE(reading, 0) << width;
        ASSERT_LT(readingX, firstX) << "the readings stayed beside the word at " << width;
        EXPECT_GT(reading - first, rowHeight / 2) << "the first sense left the word's row at " << width;
        EXPECT_LT(std::abs(second - reading), rowHeight / 2) << "the second sense is not beside the readings at " << width;
        const int readingRight =
            readingX + QFontMetrics(EntryStyleFont(RunStyle::CompoundTranscription).Font).horizontalAdvance(QStringLiteral("[ichiryūichiryū]"));
        EXPECT_EQ(secondX, readingRight + 10) << width;
    }
}

// Two short senses share a row; a second sense that holds a reference
// starts a row of its own, folded or not.
TEST(CompoundRows, ASenseWithAReferenceStartsItsOwnRow) {
    for (const bool withReference : {false, true})
    for (const bool folded : {false, true}) {
        EntryLine l;
        l.LineKind = EntryLine::CompoundLine;
        l.Runs << EntryRun{QStringLiteral("黄金"), RunStyle::CompoundKanji}
               << EntryRun{QStringLiteral("[kogane]"), RunStyle::CompoundTranscription}
               << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning}
               << EntryRun{QStringLiteral("1. "), RunStyle::MeaningNumber}
               << EntryRun{QStringLiteral("gold"), RunStyle::CompoundMeaning}
               << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning}
               << EntryRun{QStringLiteral("2. "), RunStyle::MeaningNumber};
        if (withReference)
            l.Runs << EntryRun{QStringLiteral("same as "), RunStyle::RefLabel}
                   << EntryRun{QStringLiteral("金"), RunStyle::RefKanji};
        else
            l.Runs << EntryRun{QStringLiteral("gold coin"), RunStyle::CompoundMeaning};
        const auto picture = LayoutEntryLines({l}, 520, 0xFFFFFFFF, nullptr, 0, folded);
        int first = -1, second = -1;
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
            if (t.text == QLatin1String("1. ")) first = t.top;
            if (t.text == QLatin1String("2. ")) second = t.top;
        }
        ASSERT_GE(first, 0) << withReference << folded;
        ASSERT_GE(second, 0) << withReference << folded;
        if (withReference) EXPECT_GT(second, first) << "folded " << folded;
        else EXPECT_EQ(second, first) << "folded " << folded;
    }
}

// A compound with numbered senses whose readings go under the word and
// reach far past it: the senses run on from beside the word, and the lines
// they wrap onto start right of the readings and the speaker, so these
// never stand inside the gloss.
TEST(CompoundRows, NumberedSensesKeepTheirColumnBesideTheReadings) {
    ResetProgramState();
    ClearKanjiArrays();
    KanjiCodePoints[kKanji] = 0x65E5;
    KanjiCodePoints[kOther] = 0x672C;
    // A slot the painter's character lookup samples, set to a value no other
    // test gives it: the lookup sees the arrays changed whatever ran before.
    KanjiCodePoints[1] = 0x4E03;
    EntryLine l;
    l.LineKind = EntryLine::CompoundLine;
    l.Runs << EntryRun{QStringLiteral("日本"), RunStyle::CompoundKanji};
    l.Runs << EntryRun{QStringLiteral("[kyūjōkyūjōkyū]"), RunStyle::CompoundTranscription};
    l.Runs << SpeakerRun(QStringLiteral("kyu:jo:"), QStringLiteral("日本"), QStringLiteral("kyūjō"));
    l.Runs << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning};
    const qsizetype labelAt = l.Runs.size();
    l.Runs << EntryRun{QStringLiteral("1. "), RunStyle::MeaningNumber};
    l.Runs << EntryRun{QStringLiteral("theater closure; theatre closure; stage absence of the players"),
                       RunStyle::CompoundMeaning};
    l.Runs << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning};
    l.Runs << EntryRun{QStringLiteral("2. "), RunStyle::MeaningNumber};
    l.Runs << EntryRun{QStringLiteral("wrestler's absence from the tournament"), RunStyle::CompoundMeaning};
    const QRgb white = 0xFFFFFFFF;
    // Then with a label before the first sense: the senses stand under the first one.
    EntryLine labelled = l;
    const QString label = QStringLiteral("abbr. ");
    labelled.Runs.insert(labelAt, EntryRun{label, RunStyle::CompoundStylistic});
    const int labelWidth = QFontMetrics(EntryStyleFont(RunStyle::CompoundStylistic).Font).horizontalAdvance(label);
    for (const auto& [line, shift] : {std::pair{l, 0}, std::pair{labelled, labelWidth}})
    for (int width : {360, 420, 520}) {
        PaintedLines out;
        const QImage img = PaintEntryLines({line}, width, white, &out);
        int wordRight = 0, wordTop = 0, wordBottom = 0;
        for (const ClickableKanjiRecord& k : out.Records.Kanji) {
            wordRight = std::max(wordRight, k.X + k.Size);
            wordTop = k.Y;
            wordBottom = k.Y + k.Size;
        }
        const TTrHint* speaker = nullptr;
        for (const TTrHint& h : out.Records.Hints)
            if (!h.T.isEmpty()) speaker = &h;
        ASSERT_GT(wordRight, 0) << width;
        ASSERT_NE(speaker, nullptr) << width;
        ASSERT_GE(speaker->Y1, wordBottom - 2) << "the readings went below the word at " << width;
        const int speakerRight = speaker->X2 + out.SpeakerIconSize + 5;
        // The leftmost ink right of `from` in the rows top..bottom.
        auto leftmostInk = [&](int from, int top, int bottom) {
            for (int x = from; x < img.width(); ++x)
                for (int y = std::max(0, top); y < std::min(img.height(), bottom); ++y)
                    if (qGray(img.pixel(x, y)) < 160) return x;
            return -1;
        };
        // Readings reaching far past the word: the senses run on from 8
        // after the word, and a line on the readings' row starts 10 after
        // their end (the speaker's).
        const int firstLine = leftmostInk(wordRight + 1, wordTop + 2, wordBottom - 2);
        const int besideReading = leftmostInk(speakerRight + 1, speaker->Y1 + 2, speaker->Y2 - 2);
        ASSERT_GT(firstLine, 0) << width;
        EXPECT_NEAR(firstLine, wordRight + 8, 4) << width;
        if (besideReading > 0) {
            EXPECT_GE(besideReading, speakerRight + 9) << width << " label " << shift;
            EXPECT_LE(besideReading, speakerRight + 14) << width << " label " << shift;
        }
    }
    ClearKanjiArrays();
    ResetProgramState();
}

// Short senses share a row only in the one-column entry that keeps room for a
// scroll bar; at the wider levels or without the bar each takes its own row.
TEST(CompoundRows, SensesShareARowOnlyAtLevelTwoWithRoomForTheBar) {
    struct Case {
        int level;
        int bar;
        bool shared;
    };
    const Case cases[] = {{2, 16, true}, {2, 3, false}, {3, 16, false}, {4, 16, false}};
    for (const Case& c : cases) {
        EntryLine l;
        l.LineKind = EntryLine::CompoundLine;
        l.Runs << EntryRun{QStringLiteral("黄金"), RunStyle::CompoundKanji}
               << EntryRun{QStringLiteral("[kogane]"), RunStyle::CompoundTranscription}
               << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning}
               << EntryRun{QStringLiteral("1. "), RunStyle::MeaningNumber}
               << EntryRun{QStringLiteral("gold"), RunStyle::CompoundMeaning}
               << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning}
               << EntryRun{QStringLiteral("2. "), RunStyle::MeaningNumber}
               << EntryRun{QStringLiteral("gold coin"), RunStyle::CompoundMeaning};
        const auto picture = LayoutEntryLines({l}, 520, 0xFFFFFFFF, nullptr, 0, false, c.level, c.bar);
        int first = -1, second = -1;
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
            if (t.text == QLatin1String("1. ")) first = t.top;
            if (t.text == QLatin1String("2. ")) second = t.top;
        }
        ASSERT_GE(first, 0) << c.level << " " << c.bar;
        ASSERT_GE(second, 0) << c.level << " " << c.bar;
        if (c.shared) EXPECT_EQ(second, first) << c.level << " " << c.bar;
        else EXPECT_GT(second, first) << c.level << " " << c.bar;
    }
}

// A segment with no place to break that moves whole to a new row inside a
// numbered sense starts where the sense's other rows do: under its number,
// and at least 10 right of readings under the word; not at the left edge
// under the word.
TEST(CompoundRows, ASegmentMovedWholeStaysInItsSensesColumn) {
    EntryLine l;
    l.LineKind = EntryLine::CompoundLine;
    l.Runs << EntryRun{QStringLiteral("発行"), RunStyle::CompoundKanji}
           << EntryRun{QStringLiteral("[hakkō]"), RunStyle::CompoundTranscription}
           << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning}
           << EntryRun{QStringLiteral("1. "), RunStyle::MeaningNumber}
           << EntryRun{QStringLiteral("publication; issue"), RunStyle::CompoundMeaning}
           << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning}
           << EntryRun{QStringLiteral("2. "), RunStyle::MeaningNumber}
           << EntryRun{QStringLiteral("issuance of a bond"), RunStyle::CompoundMeaning}
           << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning}
           << EntryRun{QStringLiteral("3. "), RunStyle::MeaningNumber}
           << EntryRun{QStringLiteral("firing an event; raising an event "), RunStyle::CompoundMeaning}
           << EntryRun{QStringLiteral("(software)"), RunStyle::CompoundItalic};
    int movedWhole = 0;
    for (int width = 260; width <= 520; width += 4) {
        SCOPED_TRACE(width);
        const auto picture = LayoutEntryLines({l}, width, 0xFFFFFFFF, nullptr, 0, false, 3, 16);
        const QList<EntryPicture::PlacedText> placed = picture->placedTexts();
        const auto number = std::find_if(placed.cbegin(), placed.cend(),
                                         [](const EntryPicture::PlacedText& t) { return t.text == QLatin1String("3. "); });
        ASSERT_NE(number, placed.cend());
        const auto reading = std::find_if(placed.cbegin(), placed.cend(),
                                          [](const EntryPicture::PlacedText& t) { return t.text.startsWith(QLatin1Char('[')); });
        ASSERT_NE(reading, placed.cend());
        const auto word = std::find_if(placed.cbegin(), placed.cend(),
                                       [](const EntryPicture::PlacedText& t) { return t.text == QStringLiteral("発行"); });
        const bool readingsBelow = word != placed.cend() && reading->top > word->top + 4;
        const int readingRight = reading->x + QFontMetrics(reading->font).horizontalAdvance(reading->text);
        const int rowStart = readingsBelow ? std::max(number->x, readingRight + 10) : number->x;
        QList<int> rowBaselines;
        for (auto t = number + 1; t != placed.cend(); ++t) {
            if (t->baseline <= number->baseline + 3 || rowBaselines.contains(t->baseline)) continue;
            rowBaselines << t->baseline;  // the first text of a row below the number's
            EXPECT_EQ(t->x, rowStart) << t->text.toStdString();
            if (t->text == QLatin1String("(software)")) ++movedWhole;
        }
    }
    EXPECT_GT(movedWhole, 0) << "no width moved the italic segment whole";
}

// A long meaning wraps onto rows that all start at one x: under the sense's
// number, or under the start of a meaning without numbered senses (on a
// line of its own for "_", 8 from the left); with the readings under the
// word, at least 10 after the readings' end, on the readings' row and on
// every row below it alike, never under the word nor over the readings.
// The senses' numbers stand in their column (after readings reaching far
// past the word, 10 after their end too).
TEST(CompoundRows, WrappedRowsOfASenseStartAtItsContinuationX) {
    struct Case {
        const char* name;
        const char* reading;
        RunStyle style;
        bool kana;
        bool numbered;
        bool below;  // "_": the meaning on a line of its own
        bool afterReadings;  // some width puts the readings under the word
    };
    const Case cases[] = {
        {"romaji", "[isshō]", RunStyle::CompoundTranscription, false, true, false, false},
        {"cyrillic", "[иссё:]", RunStyle::CompoundTranscription, false, true, false, false},
        {"kana in brackets", "[いっしょう]", RunStyle::CompoundKanaReading, true, true, false, true},
        {"kana without brackets", "いっしょう", RunStyle::CompoundKanaReading, true, true, false, true},
        {"unnumbered romaji", "[isshō]", RunStyle::CompoundTranscription, false, false, false, false},
        {"unnumbered kana", "[いっしょう]", RunStyle::CompoundKanaReading, true, false, false, true},
        {"on its own line, romaji", "[isshō]", RunStyle::CompoundTranscription, false, false, true, false},
        {"on its own line, kana", "いっしょう", RunStyle::CompoundKanaReading, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString reading = QString::fromUtf8(c.reading);
        EntryLine l;
        l.LineKind = EntryLine::CompoundLine;
        l.KanaReadings = c.kana;
        l.ReadingsWithoutBrackets = c.kana && !reading.startsWith(QLatin1Char('['));
        l.MeaningBelow = c.below;
        // As composed: a blank between the word and its readings, which
        // is not yet the meaning's text.
        l.Runs << EntryRun{QStringLiteral("一生"), RunStyle::CompoundKanji}
               << EntryRun{QStringLiteral(" "), RunStyle::CompoundMeaning}
               << EntryRun{reading, c.style};
        if (c.kana) l.Runs.last().TildeHint = QStringLiteral("issho:/");
        l.Runs << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning};
        if (c.numbered) l.Runs << EntryRun{QStringLiteral("1. "), RunStyle::MeaningNumber};
        l.Runs << EntryRun{QStringLiteral("n-adv, n-t"), RunStyle::CompoundItalic}
               << EntryRun{QStringLiteral(" "), RunStyle::CompoundMeaning}
               << EntryRun{QStringLiteral("whole life; a lifetime; all through life; one existence; a generation; "
                                          "an age; the whole world; the era"),
                           RunStyle::CompoundMeaning};
        if (c.numbered) {
            l.Runs << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning}
                   << EntryRun{QStringLiteral("2. "), RunStyle::MeaningNumber};
        }
        l.Runs << EntryRun{QStringLiteral("(the only, the greatest, etc.)"), RunStyle::CompoundItalic}
               << EntryRun{QStringLiteral(" of one's life"), RunStyle::CompoundMeaning};
        int rowsBelowTheReadings = 0, widthsWithReadingsBelow = 0;
        for (int width = 260; width <= 440; width += 4) {
            SCOPED_TRACE(width);
            const auto picture = LayoutEntryLines({l}, width, 0xFFFFFFFF, nullptr, 0, false, 4, 16);
            const QList<EntryPicture::PlacedText> placed = picture->placedTexts();
            const auto find = [&](const QString& text) {
                return std::find_if(placed.cbegin(), placed.cend(),
                                    [&](const EntryPicture::PlacedText& t) { return t.text == text; });
            };
            const auto shown = find(reading);
            // The meaning's first text: the first sense's number, or its label.
            const auto first = find(c.numbered ? QStringLiteral("1. ") : QStringLiteral("n-adv, n-t"));
            ASSERT_NE(shown, placed.cend());
            ASSERT_NE(first, placed.cend());
            const int readingRight = shown->x + QFontMetrics(shown->font).horizontalAdvance(shown->text);
            const bool readingsBelow = !c.below && shown->top > first->top;
            if (c.afterReadings && c.numbered) {
                ASSERT_TRUE(readingsBelow) << "the readings went under the word";
            }
            if (readingsBelow) ++widthsWithReadingsBelow;
            if (c.below) {
                EXPECT_GT(first->top, shown->top) << "the meaning stands on a line of its own";
                EXPECT_LT(first->x, shown->x) << "the meaning's line starts at the left";
            }
            const bool clearOfReadings = readingsBelow;
            const int expected = clearOfReadings ? std::max(first->x, readingRight + 10) : first->x;
            // A sense's number: in the sense column, beside the word unless
            // the readings reach far past it.
            const int numberExpected = readingsBelow && c.afterReadings ? expected : first->x;
            // The first text of each row below the meaning's first row.
            int rowBaseline = first->baseline;
            for (auto t = first + 1; t != placed.cend(); ++t) {
                if (t->text.trimmed().isEmpty() || t->baseline <= rowBaseline + 4) continue;
                rowBaseline = t->baseline;
                if (t->text == QLatin1String("2. ")) {
                    EXPECT_EQ(t->x, numberExpected);
                    continue;
                }
                EXPECT_EQ(t->x, expected) << t->text.toStdString();
                if (clearOfReadings) {
                    EXPECT_GE(t->x, readingRight + 10) << t->text.toStdString();
                }
                if (t->top > shown->top + 4) ++rowsBelowTheReadings;
            }
        }
        EXPECT_GT(rowsBelowTheReadings, 0) << "no width wrapped the meaning below the readings' row";
        if (c.afterReadings) {
            EXPECT_GT(widthsWithReadingsBelow, 0) << "no width put the readings under the word";
        }
    }
}

// A long meaning keeps breaking as a long one on its later rows: a ";"
// more than 20 characters back does not end a row that has room for more,
// though what is left of the text after the first row is short.
TEST(CompoundRows, ALongMeaningsLaterRowsBreakAsALongText) {
    const QString text = QStringLiteral("longevity; long life; living to a ripe old age; outliving one's friends and "
                                        "contemporaries; surviving to the end");
    ASSERT_GE(text.size(), 76);
    EntryLine l;
    l.LineKind = EntryLine::CompoundLine;
    l.Runs << EntryRun{QStringLiteral("長生"), RunStyle::CompoundKanji}
           << EntryRun{QStringLiteral(" "), RunStyle::CompoundMeaning}
           << EntryRun{QStringLiteral("[nagaiki]"), RunStyle::CompoundTranscription}
           << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning}
           << EntryRun{text, RunStyle::CompoundMeaning};
    const QFontMetrics fm(EntryStyleFont(RunStyle::CompoundMeaning).Font);
    const int bar = 16;
    int laterRows = 0;
    for (int width = 300; width <= 700; width += 5) {
        SCOPED_TRACE(width);
        const auto picture = LayoutEntryLines({l}, width, 0xFFFFFFFF, nullptr, 0, false, 4, bar);
        QMap<int, QPair<int, QString>> rows;  // top -> (x, text)
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
            if (!text.contains(t.text.trimmed()) || t.text.trimmed().isEmpty()) continue;
            auto it = rows.find(t.top);
            if (it == rows.end()) rows.insert(t.top, qMakePair(t.x, t.text));
            else it->second += t.text;
        }
        const QList<QPair<int, QString>> list = rows.values();
        for (qsizetype i = 1; i + 1 < list.size(); ++i) {
            ++laterRows;
            const QString row = list[i].second.trimmed();
            if (!row.endsWith(QLatin1Char(';'))) continue;
            // 21 more characters of the next row, with the blank between.
            const QString longer = row + QLatin1Char(' ') + list[i + 1].second.trimmed().left(21);
            EXPECT_GT(list[i].first + fm.horizontalAdvance(longer) + 10, width - bar)
                << row.toStdString() << " | " << list[i + 1].second.toStdString();
        }
    }
    EXPECT_GT(laterRows, 0) << "no width wrapped the meaning onto three rows";
}

// A meaning that does not fit whole on the word's row, with the readings
// under the word: readings that reach past its start by no more than 30
// have it start right of them (8 after their end); readings within the
// word, or reaching further, leave it beside the word. A meaning that fits
// on the row stays beside the word, whatever the readings' reach.
TEST(CompoundRows, TheFirstRowStartsRightOfReadingsThatReachALittlePastIt) {
    const QString longText = QStringLiteral("longevity; long life; living to a ripe old age; outliving one's "
                                            "friends and contemporaries");
    const QString shortText = QStringLiteral("longevity");
    const int width = 320;
    const auto layOut = [&](const QString& reading, const QString& text) {
        EntryLine l;
        l.LineKind = EntryLine::CompoundLine;
        l.Runs << EntryRun{QStringLiteral("長生"), RunStyle::CompoundKanji}
               << EntryRun{QStringLiteral(" "), RunStyle::CompoundMeaning}
               << EntryRun{reading, RunStyle::CompoundTranscription}
               << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning}
               << EntryRun{text, RunStyle::CompoundMeaning};
        const auto picture = LayoutEntryLines({l}, width, 0xFFFFFFFF, nullptr, 0, false, 4, 16);
        int readingTop = -1, readingRight = -1, textTop = -1, textX = -1;
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
            if (t.text == reading) {
                readingTop = t.top;
                readingRight = t.x + QFontMetrics(t.font).horizontalAdvance(t.text);
            }
            if (textX < 0 && text.startsWith(t.text.trimmed()) && !t.text.trimmed().isEmpty())
                std::tie(textTop, textX) = std::pair{t.top, t.x};
        }
        return std::tuple{readingTop, readingRight, textTop, textX};
    };
    // Beside the word: where the meaning starts under the shortest readings.
    const auto [t0, r0, m0, beside] = layOut(QStringLiteral("[a]"), longText);
    ASSERT_GT(t0, m0) << "the readings went under the word";
    int within = 0, little = 0, far = 0;
    for (int n = 1; n <= 34; ++n) {
        const QString reading = QLatin1Char('[') + QString(n, QLatin1Char('a')) + QLatin1Char(']');
        SCOPED_TRACE(reading.toStdString());
        const auto [readingTop, readingRight, textTop, textX] = layOut(reading, longText);
        ASSERT_GE(textX, 0);
        ASSERT_GT(readingTop, textTop) << "the readings went under the word";
        if (readingRight <= beside - 5) {
            ++within;
            EXPECT_EQ(textX, beside);
        } else if (readingRight <= beside + 28) {
            ++little;
            EXPECT_EQ(textX, readingRight + 8);
        } else {
            ++far;
            EXPECT_EQ(textX, beside);
        }
        const auto [shortTop, shortRight, shortTextTop, shortX] = layOut(reading, shortText);
        if (shortTop > shortTextTop) {
            EXPECT_EQ(shortX, beside) << "a meaning that fits moved off the word";
        }
    }
    EXPECT_GT(within, 0);
    EXPECT_GT(little, 0);
    EXPECT_GT(far, 0);
}

// Folded, a sense whose next words do not fit is cut before them: its
// arrow keeps its gap after the "(2)" that stays, not drawn against it.
TEST(CompoundRows, AFoldedCutAtABlankKeepsTheArrowsGap) {
    EntryLine l;
    l.LineKind = EntryLine::CompoundLine;
    l.Word = 1;
    l.Runs << EntryRun{QStringLiteral("下水"), RunStyle::CompoundKanji}
           << EntryRun{QStringLiteral("[gesui]"), RunStyle::CompoundTranscription}
           << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning}
           << EntryRun{QStringLiteral("n"), RunStyle::CompoundItalic}
           << EntryRun{QStringLiteral(" "), RunStyle::CompoundMeaning}
           << EntryRun{QStringLiteral("(1)"), RunStyle::CompoundItalic}
           << EntryRun{QStringLiteral(" грязная вода, сточная вода, "), RunStyle::CompoundMeaning}
           << EntryRun{QStringLiteral("(2)"), RunStyle::CompoundItalic}
           << EntryRun{QStringLiteral(" водосток"), RunStyle::CompoundMeaning};
    const QFontMetrics italic(EntryStyleFont(RunStyle::CompoundItalic).Font);
    int cutAfterTwo = 0;
    for (int width = 240; width <= 520; width += 2) {
        SCOPED_TRACE(width);
        PaintedLines out;
        const auto picture = LayoutEntryLines({l}, width, 0xFFFFFFFF, &out, 0, true);
        const QList<EntryPicture::PlacedText> placed = picture->placedTexts();
        const auto two = std::find_if(placed.cbegin(), placed.cend(),
                                      [](const EntryPicture::PlacedText& t) { return t.text == QLatin1String("(2)"); });
        const bool restShown = std::any_of(placed.cbegin(), placed.cend(), [](const EntryPicture::PlacedText& t) {
            return t.text.contains(QStringLiteral("водосток"));
        });
        if (two == placed.cend() || restShown) continue;
        const ClickableKanjiRecord* arrow = nullptr;
        for (const ClickableKanjiRecord& k : out.Records.Kanji)
            if (k.Code < 0) arrow = &k;
        ASSERT_NE(arrow, nullptr);
        const int twoEnd = two->x + italic.horizontalAdvance(two->text);
        const int arrowLeft = arrow->X + 6;
        if (arrowLeft < twoEnd - 2) continue;  // the arrow on another row
        ++cutAfterTwo;
        EXPECT_GE(arrowLeft - twoEnd, 5);
    }
    EXPECT_GT(cutAfterTwo, 0) << "no width cut the sense after \"(2)\"";
}

// The readings of a word that ends within 50 pixels of the right edge start
// at the left edge; a shorter word keeps them beside it.
TEST(CompoundRows, ReadingsOfAWordAtTheRightEdgeStartAtTheLeft) {
    const QString word = QStringLiteral("休日休日休日休日休日");
    const int wordWidth = QFontMetrics(EntryStyleFont(RunStyle::CompoundKanji).Font).horizontalAdvance(word);
    for (const bool nearEdge : {true, false}) {
        EntryLine l;
        l.LineKind = EntryLine::CompoundLine;
        l.Runs << EntryRun{word, RunStyle::CompoundKanji}
               << EntryRun{QStringLiteral("[kyu:jitsu]"), RunStyle::CompoundTranscription}
               << EntryRun{QStringLiteral("  "), RunStyle::CompoundMeaning}
               << EntryRun{QStringLiteral("holiday"), RunStyle::CompoundMeaning};
        const int width = nearEdge ? wordWidth + 60 : wordWidth + 600;
        const auto picture = LayoutEntryLines({l}, width, 0xFFFFFFFF);
        int readingX = -1;
        for (const EntryPicture::PlacedText& t : picture->placedTexts())
            if (t.text == QLatin1String("[kyu:jitsu]")) readingX = t.x;
        if (nearEdge) EXPECT_EQ(readingX, 0);
        else EXPECT_GT(readingX, wordWidth);
    }
}

