// Speaker icons of the entry: where the composition puts them, what they
// hand on, where compound readings go, and a click on the full database
// that reaches the speech service.
#include "entry/EntryCompounds.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/Entry.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"
#include "toolkit/SpeechService.h"
#include "common/FullDatabase.h"
#include "common/ProgramGlobals.h"
#include "settings/FontsAndColours.h"

#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Follows the entry's speaker icon from composition to a mouse click. Kun headers, compound texts,
// placement, reference links and kun comments are tested by direct calls on hand-built rows, and
// the runs they return are searched by style. Icon geometry is read back from painted pixels and
// from the recorded hints, where a non-empty W tells a speaker's hint from the others. One test
// builds a real TEntry on the full database, clicks icons through clickSpeaker and watches the
// texts pass through services.Pronounce to a replaced speech backend. Kanji numbers, fonts and
// entry options are program-wide, so they must be set before composing or painting.
QString u(const char* s) { return QString::fromUtf8(s); }

// The member initializer copies the options when the guard is constructed, so it has to be
// declared before the test changes them. The destructor also runs when a failed ASSERT leaves the
// test early.
struct OptionsGuard {
    EntryOptions saved = CurrentEntryOptions;
    ~OptionsGuard() { CurrentEntryOptions = saved; }
};

// Returns the first speaker run in line order, or null. The pointer leads into the caller's list,
// so it is valid only while that list lives unchanged.
const EntryRun* speakerOf(const QList<EntryLine>& lines) {
    for (const EntryLine& l : lines)
        for (const EntryRun& r : l.Runs)
            if (r.Style == RunStyle::Speaker) return &r;
    return nullptr;
}

TEST(EntrySpeaker, KunHeaderCarriesTheWordAndReading) {
    struct Case {
        const char* kun;
        const char* utility;
        bool onlyHint;
        const char* word;     // handed to the speaker
        const char* reading;  // notation handed to the speaker
        bool transcriptionDrawn;
    };
    // The kanji replaces what stands before the dot, and the rest turns into kana: "ta.beru" gives
    // 日 + べる. A "$" on the word comes either from the kun itself or from utility "1". With
    // "ka.ku/ka.ki" the word is built from the first alternative, while the reading is handed on
    // whole. A leading "!!" reaches neither text.
    const Case cases[] = {
        {"ta.beru", "0", false, "日べる", "ta.beru", true},
        {"ta.beru$", "0", false, "日べる$", "ta.beru", true},      // a recorded word
        {"ta.beru", "1", false, "日べる$", "ta.beru", true},       // common words are recorded too
        {"ka.ku/ka.ki", "1", false, "日く", "ka.ku/ka.ki", true},  // alternatives: no recording
        {"ta.beru", "0", true, "日べる", "ta.beru", false},        // reading only as the icon's hint
        {"!!ta.beru", "0", true, "日べる", "ta.beru", false},
    };
    // 日 at a number of its own, whatever an earlier test left loaded.
    ClearKanjiArrays();
    // ComposeKuns is told only the number 7, through ctx.KanjiCode, so this slot is what makes the
    // expected words begin with 日. The two numbers must stay equal.
    KanjiCodePoints[7] = 0x65E5;
    for (const Case& c : cases) {
        DecodedKanji d;
        d.KunArray[1] = u(c.kun);
        d.KunUtilityString = u(c.utility);
        ComposeContext ctx;
        ctx.KanjiCode = 7;
        ctx.Options.SpeakerInEntry = true;
        ctx.Options.TranscriptionOnSpeaker = c.onlyHint;
        QList<EntryLine> lines;
        QStringList plain;
        ComposeKuns(d, ctx, {}, lines, plain);
        const EntryRun* sp = speakerOf(lines);
        // Has to be an ASSERT, because the checks below dereference sp.
        ASSERT_NE(sp, nullptr) << c.kun;
        EXPECT_EQ(sp->SpeakerW, u(c.word)) << c.kun;
        EXPECT_EQ(sp->SpeakerT, u(c.reading)) << c.kun;
        // The closing bracket matters for "ka.ku/ka.ki": the hint must hold "[ka.ku]", so one
        // bracket around both alternatives would not pass.
        EXPECT_TRUE(sp->SpeakerHint.contains(u("[ta.beru]")) || sp->SpeakerHint.contains(u("[ka.ku]"))) << c.kun;
        // Both transcription styles are looked for, since a run of either would put the reading on
        // the line. The reading inside the speaker run's own fields does not count as drawn.
        bool drawn = false;
        for (const EntryLine& l : lines)
            for (const EntryRun& r : l.Runs)
                if (r.Style == RunStyle::Transcription || r.Style == RunStyle::OnTranscription) drawn = true;
        EXPECT_EQ(drawn, c.transcriptionDrawn) << c.kun;
        // The copy keeps the reading either way.
        EXPECT_TRUE(plain.join(u(" ")).contains(u("["))) << c.kun;
    }
    // Without the option no icon.
    DecodedKanji d;
    d.KunArray[1] = u("ta.beru");
    // No option is set on this context, so the check relies on SpeakerInEntry being off by
    // default.
    ComposeContext ctx;
    QList<EntryLine> lines;
    QStringList plain;
    ComposeKuns(d, ctx, {}, lines, plain);
    EXPECT_EQ(speakerOf(lines), nullptr);
}

TEST(EntrySpeaker, CompoundSpeakerTexts) {
    struct Case {
        const char* reading;
        const char* hyphens;
        int utility;
        const char* spoken;
        const char* word;
    };
    const Case cases[] = {
        {"sensei", "", 10, "sensei", "先生"},
        {"sensei", "", 1, "sensei", "先生$"},
        {"sei*shou", "", 1, "sei/shou", "先生"},                      // several readings: no recording
        {"a:kaibarufairu", " 9", 10, "a:kaibaru fairu", "先生"},      // the Hyphens column is put in
    };
    for (const Case& c : cases) {
        TangoRow row;
        row.Reading = u(c.reading);
        // " 9" puts a blank after nine characters, with the colon counted: "a:kaibaru" is nine
        // long, so "a:kaibarufairu" becomes "a:kaibaru fairu".
        row.Hyphens = u(c.hyphens);
        row.Utility = c.utility;
        // The word is passed as displayed, with brackets round one kanji. They must be gone from
        // the word handed on: "(先)生" gives "先生", plus "$" when the utility is 1 and there is a
        // single reading.
        const CompoundSpeaker s = CompoundSpeakerTexts(row, u("(先)生"));
        EXPECT_EQ(s.Reading, u(c.spoken)) << c.reading;
        EXPECT_EQ(s.Word, u(c.word)) << c.reading;
    }
    // The displayed readings take the hyphens too.
    const QList<CompoundReading> r = SplitCompoundReadings(u("a:kaibarufairu*(*a:kaibaru*fairu*"), false, u(" 9"));
    // The parts after "*(*" must not count as further readings. The size is asserted first because
    // r[0] is read next.
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].Reading, u("a:kaibaru fairu"));
}

TEST(EntrySpeaker, CompoundReadingsBesideBelowOrStacked) {
    struct Case {
        const char* name;
        CompoundPlacementInput in;
        bool below, stacked, meaningBelow;
    };
    // Usable stays 480 and Width 500 in each case, so the outcome depends on the arguments alone.
    // The trailing flags default to false, and a case names them only where they matter.
    auto in = [](int X, int M, int K, int mw, int readings, bool second = false, bool folded = false) {
        CompoundPlacementInput i;
        i.X = X;
        i.M = M;
        i.K = K;
        i.S = 20;
        i.MeaningWidth = mw;
        i.Usable = 480;
        i.Width = 500;
        i.Readings = readings;
        i.MeaningHasSecondPart = second;
        i.Folded = folded;
        return i;
    };
    // The first two rows lie on either side of the usable 480: 60 + 80 + 200 = 340 stays beside,
    // 60 + 80 + 400 = 540 goes below. The two "second part" rows do the same with K: 60 + 80 + 300
    // = 440 and 60 + 80 + 360 = 500. In the row "word past three quarters", 380 exceeds three
    // quarters of Width (375) as well as of Usable (360).
    const Case cases[] = {
        {"all fits on the line", in(60, 80, 80, 200, 1), false, false, false},
        {"long meaning: readings below", in(60, 80, 80, 400, 1), true, false, false},
        {"many readings and a long meaning: stacked", in(60, 300, 90, 430, 3), true, true, false},
        {"folded short word stays beside", in(60, 120, 60, 400, 2, false, true), false, false, false},
        {"folded three readings go below", in(60, 120, 40, 400, 3, false, true), true, false, false},
        {"second part: stacked beside when it fits", in(60, 200, 80, 300, 2, true), false, true, false},
        {"second part: stacked below when not", in(60, 200, 80, 360, 2, true), true, true, false},
        {"word past three quarters: all below", in(380, 60, 60, 40, 1), true, false, true},
        {"no readings", in(60, 0, 0, 400, 0), false, false, false},
    };
    for (const Case& c : cases) {
        const CompoundPlacement p = PlaceCompoundReadings(c.in);
        EXPECT_EQ(p.Below, c.below) << c.name;
        EXPECT_EQ(p.Stacked, c.stacked) << c.name;
        EXPECT_EQ(p.MeaningBelow, c.meaningBelow) << c.name;
    }
}

// The loudspeaker grows with the readings' font: size c = (line height - 10)
// / 5 (at least 1) draws it 4c + 9 high, its lines from c to 4c + 10 right of
// the gap after the reading, its middle 0.6 of the line height below the
// reading's top; the hover area beside the reading is 4c + 13 wide.
TEST(EntrySpeaker, IconSizeFollowsTheReadingsFont) {
    // Must exist before the fonts are replaced below, so that the program-wide settings come back
    // after the test.
    testsupport::ProgramGlobalsScope globals;
    int previous = 0;
    // The order has to be ascending, because the end of the loop compares each size with the one
    // before.
    for (const int increase : {1, 12}) {
        SCOPED_TRACE(testing::Message() << "size +" << increase);
        const FontScale scale{increase, 1, 1};
        SetDefaultFontsAndColors(DisplayFontsAndColors, InitializeFonts(scale), scale);
        // Read after the fonts are set, since EntryStyleFont answers from the current ones.
        // Integer division rounds down: a line height of 20 or 24 gives c = 2, so an icon 17 high
        // and a hover area 21 wide. Below 15 the quotient would be 0 and is raised to 1.
        const int c = std::max(1, (QFontMetrics(EntryStyleFont(RunStyle::CompoundTranscription).Font).height() - 10) / 5);
        EntryLine line;
        line.LineKind = EntryLine::CompoundLine;
        line.Runs << EntryRun{u("[kyu:]"), RunStyle::CompoundTranscription};
        EntryRun speaker{QString(), RunStyle::Speaker};
        speaker.SpeakerT = u("kyu:");
        // This non-empty word is what lets the loop over the hints below recognise the speaker's
        // record.
        speaker.SpeakerW = u("休");
        line.Runs << speaker;
        PaintedLines out;
        const auto picture = LayoutEntryLines({line}, 400, 0xFFFFFFFF, &out);
        // Points into out.Records, so out must not be painted into again while hint is in use.
        const TTrHint* hint = nullptr;
        for (const TTrHint& h : out.Records.Hints)
            if (!h.W.isEmpty()) hint = &h;
        ASSERT_TRUE(hint);
        EXPECT_EQ(out.SpeakerIconSize, 4 * c + 13);
        const QImage image = picture->image();
        const QRgb colour = EntryStyleFont(RunStyle::Speaker).Color;
        // Starting values that the first matching pixel replaces. If none matches, right stays -1
        // and the ASSERT below stops the test before the other bounds are used.
        int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
        // The scan starts at the hint's right edge, so nothing drawn further left can widen the
        // box. Only pixels of exactly the speaker's colour count; blended edge pixels are ignored.
        for (int y = 0; y < image.height(); ++y)
            for (int x = hint->X2; x < image.width(); ++x)
                if (image.pixel(x, y) == colour) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "no icon drawn";
        // With c = 2 the lines run from X2 + 7 to X2 + 23, where 5 is the gap after the reading.
        EXPECT_EQ(left, hint->X2 + 5 + c);
        EXPECT_EQ(right, hint->X2 + 5 + 4 * c + 10);
        EXPECT_EQ(bottom - top + 1, 4 * c + 9);
        // Its middle stands 0.6 of the readings' line height below their top.
        int readingTop = -1;
        for (const EntryPicture::PlacedText& t : picture->placedTexts())
            if (t.text == u("[kyu:]")) readingTop = t.top;
        ASSERT_GE(readingTop, 0);
        const int h = QFontMetrics(EntryStyleFont(RunStyle::CompoundTranscription).Font).height();
        // The height 4c + 9 is odd, so the middle is a whole pixel row and the halving loses
        // nothing. For a line height of 20 it lies 12 below the reading's top.
        EXPECT_EQ((top + bottom) / 2, readingTop + int(std::lround(h * 0.6)));
        // The hover area must cover the icon's full height, or parts of the drawing would not
        // react to the mouse.
        EXPECT_LE(hint->Y1, top);
        EXPECT_GE(hint->Y2, bottom);
        // Makes sure the larger font really gives a larger icon; without it both rounds could pass
        // with c at its minimum of 1.
        EXPECT_GT(c, previous);
        previous = c;
    }
}

// Clicks the speaker recorded in a section of the entry; false when none.
bool clickSpeaker(TEntry& entry, char section, const std::function<bool(const TTrHint&)>& which, TTrHint* clicked) {
    const PaintedLines& paint = section == 'K' ? entry.kunPaint() : entry.meaningPaint();
    for (const TTrHint& h : paint.Records.Hints) {
        if (h.W.isEmpty() || !which(h)) continue;
        // Hints are recorded in the coordinates of the whole section's picture, which may be
        // divided among several columns.
        const int y = (h.Y1 + h.Y2) / 2;
        ColumnBox holder;
        // The range is half open, so a row on the border of two boxes belongs to the lower one
        // only.
        for (const ColumnBox& b : entry.columnLayout().Boxes)
            if (b.Section == section && b.From <= y && y < b.To) holder = b;
        QScrollArea* box = entry.sectionBox(section, holder.Column);
        if (!box) return false;
        // Subtracting From turns the section's row into a row of this column's own widget. Half
        // the icon size lands on the drawing's centre: with c = 2 that is 5 + 21 / 2 = 15 right of
        // X2, midway between 7 and 23.
        const QPoint at(h.X2 + 5 + paint.SpeakerIconSize / 2, y - holder.From);
        // Scrolls the point into view before the events are sent. They go to the widget inside the
        // scroll area, whose coordinates do not change with scrolling, so at stays valid.
        box->ensureVisible(at.x(), at.y());
        QWidget* picture = box->widget();
        QTest::mouseMove(picture, at);
        QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, at);
        *clicked = h;
        // Stops after the first match, so one call makes one click and the test can count the
        // pronunciations.
        return true;
    }
    return false;
}

TEST(EntrySpeakerFullDatabase, IconClicksReachTheSpeechService) {
    const QString path = testsupport::FullDefaultDatabase(u("zorvane"));
    if (path.isEmpty()) GTEST_SKIP() << "kanjidic-xml or edict is not installed";
    OptionsGuard guard;
    // Must be set before InsertEntry composes the entry, or there would be no speaker to click.
    CurrentEntryOptions.SpeakerInEntry = true;
    db::Connection conn({u("Database=") + path});
    conn.connect();
    // Fills the kanji arrays from the database; the lookup of 生 on the next line depends on it.
    FormKanjiArray(conn, false);
    const int sei = KanjiNumberOfCharacter(U'生');
    ASSERT_GT(sei, 0);

    SpeechService speech;
    QStringList spoken;
    speech.Settings = [] { return SpeechSettings{u("espeak-ng:ja"), {}, {}}; };
    // Stands in for the real engine: it notes the text and answers at once with false and an empty
    // string, so the test neither plays sound nor waits.
    speech.backend.synthesize = [&](const speech::EngineVoice&, const QString& text,
                                    std::function<void(bool, const QString&)> done) {
        spoken << text;
        done(false, {});
    };
    QList<QPair<QString, QString>> pronounced;
    // Declared after the connection, the speech service and the lists its callback refers to, so
    // it is destroyed before them.
    TEntry entry;
    entry.resize(620, 800);
    entry.setConnection(&conn);
    // Notes the pair before passing it on, which lets the test compare what the entry handed over
    // with what the service made of it.
    entry.services.Pronounce = [&](const QString& t, const QString& w) {
        pronounced << qMakePair(t, w);
        speech.PronounceTheWord(t, w);
    };
    entry.show();
    entry.InsertEntry(sei);

    // A kun reading: the word written with 生 and its reading in the notation.
    TTrHint kun;
    ASSERT_TRUE(clickSpeaker(entry, 'K', [](const TTrHint& h) { return h.T.startsWith(u("i.")); }, &kun));
    ASSERT_EQ(pronounced.size(), 1);
    EXPECT_EQ(pronounced[0].first, kun.T);
    EXPECT_TRUE(pronounced[0].second.startsWith(u("生"))) << pronounced[0].second.toStdString();
    ASSERT_EQ(spoken.size(), 1);
    EXPECT_FALSE(spoken[0].isEmpty());

    // A compound: 人生 hands on "jinsei" and, being a common word, is spoken as written.
    TTrHint compound;
    ASSERT_TRUE(clickSpeaker(entry, 'M', [](const TTrHint& h) { return h.W.startsWith(u("人生")); }, &compound));
    ASSERT_EQ(pronounced.size(), 2);
    EXPECT_EQ(pronounced[1].first, u("jinsei"));
    EXPECT_EQ(pronounced[1].second, u("人生$"));
    // The "$" only marks the word and is not part of the spoken text: "人生$" is spoken as "人生", not
    // as the reading "jinsei".
    EXPECT_EQ(speech.lastText(), u("人生"));

    // Beside the icon nothing is pronounced.
    const int before = int(pronounced.size());
    // The corner of the first meaning column lies away from the icons. Comparing with the count
    // taken before keeps this check independent of the clicks above.
    QTest::mouseClick(entry.sectionBox('M', 0)->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(pronounced.size(), before);
}

}  // namespace

namespace {

// Each kind of reference follows its own box of the entry format.
TEST(EntryReferenceKinds, LinksFollowTheirOwnBoxes) {
    struct Case {
        const char* name;
        bool refBox, ref1, ref2, rare, concise;
        int silver, blue;  // links shown of each kind
    };
    // The silver link depends on the rare forms box alone: it survives "references off", which
    // removes the three blue ones. In the second row the "1" link goes too although its own box is
    // on, because it is stored after the "3" link.
    const Case cases[] = {
        {"everything on", true, true, true, true, false, 1, 3},
        {"less common usage off", true, false, true, true, false, 1, 1},   // "3" stops the blue links after "0"
        {"teaching references off", true, true, false, true, false, 1, 2}, // "1" is left out with the ones after it
        {"rare forms off", true, true, true, false, false, 0, 3},
        {"references off", false, true, true, true, false, 1, 0},
        {"concise: only 0, 4, 5", true, true, true, true, true, 1, 1},
    };
    DecodedKanji d;
    d.SilverLinks[1] = u("a01234");
    // The first character is the link's kind, the rest the kanji's number. The stored order 0, 3,
    // 1 matters to the expected counts.
    d.BlueLinks[1] = u("001111");
    d.BlueLinks[2] = u("302222");
    d.BlueLinks[3] = u("103333");
    for (const Case& c : cases) {
        EntryOptions o;
        o.RefBox = c.refBox;
        o.Ref1Box = c.ref1;
        o.Ref2Box = c.ref2;
        o.RareFormsBox = c.rare;
        // One DecodedKanji serves all the cases, so the flag has to be written in each round.
        d.ConciseFormat = c.concise;
        int silver = 0, blue = 0;
        for (const KanjiLink& l : KanjiLinks(d, o)) (l.LinkKind == KanjiLink::Silver ? silver : blue)++;
        EXPECT_EQ(silver, c.silver) << c.name;
        EXPECT_EQ(blue, c.blue) << c.name;
    }
}

}  // namespace

namespace {

// A comment inside a kun translation is drawn by the comment renderer:
// labelled references and kana words get their own runs.
TEST(EntryKunComments, CommentsInsideTranslationsKeepTheirParts) {
    DecodedKanji d;
    d.KunArray[1] = u("ta.beru");
    // The braces enclose the comment. In it "^^3" opens a reference of kind 3 to kanji 1419, and
    // the quoted "kuu" is to come out as くう.
    d.KunTranslationArray[1] = u("to eat {also ^^31419 or ^\"kuu\"}");
    ComposeContext ctx;
    ComposeServices services;
    // ComposeKuns hands the comment's text to this service, which adds to both the drawn line and
    // the copy. That is why the kana is looked for in both places.
    services.ShowComment = [](const QString& c, EntryLine& line, QString& plain) { ComposeComment(c, line, plain, EntryOptions{}); };
    QList<EntryLine> lines;
    QStringList plain;
    ComposeKuns(d, ctx, services, lines, plain);
    bool label = false, kana = false, rawMarks = false;
    for (const EntryLine& l : lines)
        for (const EntryRun& r : l.Runs) {
            // The label is compared with what ReferenceLabel returns, so the test does not depend
            // on the wording in one language.
            label = label || (r.Style == RunStyle::RefLabel && r.Text.contains(ReferenceLabel(QLatin1Char('3'))));
            kana = kana || (r.Style == RunStyle::CompoundKana && r.Text == u("くう"));
            rawMarks = rawMarks || r.Text.contains(QLatin1Char('^'));
        }
    EXPECT_TRUE(label);
    EXPECT_TRUE(kana);
    EXPECT_FALSE(rawMarks) << "no notation reaches the picture";
    EXPECT_TRUE(plain.join(u(" ")).contains(u("くう")));
}

}  // namespace

namespace {

// A compound line: the word, its reading with a speaker, the meaning.
EntryLine compoundLine(const QString& meaning, bool withReading = true) {
    EntryLine l;
    l.LineKind = EntryLine::CompoundLine;
    l.Runs << EntryRun{u("なまなましい"), RunStyle::CompoundKana};
    if (withReading) {
        l.Runs << EntryRun{u("[namanamashii]"), RunStyle::CompoundTranscription};
        // The speaker directly follows its reading, so the two can be placed together.
        l.Runs << SpeakerRun(u("namanamashii"), u("なまなましい"), u("[namanamashii]"));
    }
    l.Runs << EntryRun{meaning, RunStyle::CompoundMeaning};
    return l;
}

TEST(EntryCompoundReadings, BelowTheWordWhenTheMeaningDoesNotFitAndTheMeaningUsesTheirRow) {
    const QString shortMeaning = u("vivid");
    const QString longMeaning =
        u("vivid; fresh; graphic; raw; true-to-life; first-hand; still new; recent; just occurred; lifelike; "
          "living; actual; realistic; immediate");
    struct Rows {
        int wordTop = -1, wordBottom = -1, speakerTop = -1, bottom = 0;
    };
    auto paint = [](const EntryLine& line) {
        PaintedLines out;
        PaintEntryLines({line}, 420, 0xFFFFFFFF, &out, 0, false);
        Rows r;
        for (const TTrHint& h : out.Records.Hints) {
            // Only the first hint without a W is taken as the word's; a later one must not
            // overwrite its rows. The speaker is recognised by its W.
            if (h.W.isEmpty() && r.wordTop < 0) r.wordTop = h.Y1, r.wordBottom = h.Y2;
            if (!h.W.isEmpty()) r.speakerTop = h.Y1;
        }
        r.bottom = out.LineBottoms.value(0);
        return r;
    };
    const Rows beside = paint(compoundLine(shortMeaning));
    ASSERT_GE(beside.speakerTop, 0);
    EXPECT_LT(beside.speakerTop, beside.wordBottom) << "a short meaning leaves the reading on the word's line";

    const Rows below = paint(compoundLine(longMeaning));
    ASSERT_GE(below.speakerTop, 0);
    // Two pixels of overlap between the word's hint and the reading's row are allowed.
    EXPECT_GE(below.speakerTop, below.wordBottom - 2) << "a meaning too long for the line puts the reading below";
    // The meaning goes on beside the reading instead of leaving its row empty:
    // no taller than the same meaning without any reading.
    const Rows plain = paint(compoundLine(longMeaning, false));
    // Room for a few pixels' difference only: a row kept for the reading alone would add a whole
    // line of text and fail.
    EXPECT_LE(below.bottom, plain.bottom + 4);
}

}  // namespace
