// Hit tests of the drawn entry (kanji squares, transcription areas, speakers,
// special marks), the hints they lead to, which references are shown, and
// what a click does with the modifiers held.
#include "entry/EntryInteraction.h"
#include "data/ProgramState.h"

#include <gtest/gtest.h>

namespace {

// The expected texts hold Cyrillic and kanji, so the literals are decoded as UTF-8 before they are
// compared with a QString.
QString u(const char* s) { return QString::fromUtf8(s); }

// A small picture shared by the hit tests: three kanji squares in a row, two transcription areas
// one under the other to their right, and two marks at the left edge. The groups do not overlap,
// so a point can hit one thing at most. The expected codes and coordinates below depend on these
// numbers.
PanelRecords sampleRecords() {
    // A kanji record reads left, top, side, code, hint code and letter. The first one has
    // different code and hint code (1001 and 2001), so a test can tell which of the two was
    // returned.
    PanelRecords r;
    r.Kanji << ClickableKanjiRecord{10, 20, 16, 1001, 2001, QLatin1Char('A')}
            << ClickableKanjiRecord{30, 20, 16, -77, -77, QLatin1Char('T')}
            << ClickableKanjiRecord{50, 20, 24, 1003, 1003, QLatin1Char('A')};
    // An area gives both x limits, then both y limits. The second transcription is in round
    // brackets because bracketed areas treat speakers differently in the meaning picture.
    r.Hints << TTrHint{100, 160, 20, 36, u("[yasumu]"), u("yasumu"), u("休む")}
            << TTrHint{100, 160, 60, 76, u("(kyuu)"), u("kyuu"), u("休")};
    // Left, top, size and the mark's number, which is what a hit returns.
    r.Marks << TSpecialMarks{2, 40, 10, 2} << TSpecialMarks{2, 60, 10, 1};
    return r;
}

// A point counts only strictly between the edges. The first square runs from 10 to 26 across and
// 20 to 36 down, so (11,21) and (25,35) hit, while x = 10, x = 26 and y = 36 miss. A miss gives
// code 0.
TEST(EntryInteraction, KanjiSquaresHoldOnlyTheirInside) {
    const PanelRecords r = sampleRecords();
    struct Case {
        int x, y, code;
    };
    const Case cases[] = {
        {11, 21, 1001}, {25, 35, 1001}, {10, 25, 0},  // the edge itself is outside
        {26, 25, 0},    {18, 36, 0},    {31, 21, -77}, {73, 43, 1003}, {74, 30, 0}, {60, 19, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SearchForKanjiCode(r.Kanji, c.x, c.y), c.code) << c.x << "," << c.y;
    // A record with code 0 ends the list: nothing after it is seen.
    QList<ClickableKanjiRecord> cut = r.Kanji;
    // The empty record goes in at index 1, so the square at 10 stays before it and the one at 50
    // comes after it.
    cut.insert(1, ClickableKanjiRecord{});
    EXPECT_EQ(SearchForKanjiCode(cut, 55, 25), 0);
    EXPECT_EQ(SearchForKanjiCode(cut, 15, 25), 1001);
}

// Each case names the picture by its letter, because the same point can give different results:
// the kun picture 'K' returns the hint code 2001 where the meaning picture 'M' returns the kanji's
// own 1001.
TEST(EntryInteraction, HoverFindsKanjiThenAreasSpeakersAndMarks) {
    const PanelRecords r = sampleRecords();
    // Default options have transcription hints on and speakers off; these two variants each change
    // one setting.
    HoverOptions speaker;
    speaker.SpeakerInEntry = true;
    HoverOptions noHints;
    noHints.TranscriptionHintMode = 0;
    struct Case {
        const char* name;
        QChar letter;
        int x, y;
        HoverOptions options;
        EntryHit::Kind what;
        int code;
        int hintCode;
        int mark;
        const char* tr;
    };
    // Areas and marks include their edges, unlike kanji squares: (160,36) is the corner of the
    // first area, and (12,70) the corner of the triangle at 2, 60 with size 10. The speaker lies
    // just right of its area: with the area ending at x = 160, x = 170 hits and 182 misses, and y
    // = 38 still hits though the area ends at 36.
    const Case cases[] = {
        {"kun kanji shows its hint code", 'K', 15, 25, {}, EntryHit::Kanji, 1001, 2001, -1, ""},
        {"meaning kanji shows itself", 'M', 15, 25, {}, EntryHit::Kanji, 1001, 1001, -1, ""},
        {"arrow", 'M', 35, 25, {}, EntryHit::Kanji, -77, -77, -1, ""},
        {"transcription area", 'K', 120, 30, {}, EntryHit::Transcription, 0, 0, -1, "[yasumu]"},
        {"area edges count", 'K', 160, 36, {}, EntryHit::Transcription, 0, 0, -1, "[yasumu]"},
        {"no transcription hints", 'K', 120, 30, noHints, EntryHit::None, 0, 0, -1, ""},
        {"speaker off", 'K', 170, 30, {}, EntryHit::None, 0, 0, -1, ""},
        {"kun speaker", 'K', 170, 30, speaker, EntryHit::Speaker, 0, 0, -1, ""},
        {"speaker below the area's end", 'K', 170, 38, speaker, EntryHit::Speaker, 0, 0, -1, ""},
        {"past the speaker", 'K', 182, 30, speaker, EntryHit::None, 0, 0, -1, ""},
        {"bracketed meaning speaker is none", 'M', 170, 65, speaker, EntryHit::None, 0, 0, -1, ""},
        {"kun bracketed speaker counts", 'K', 170, 65, speaker, EntryHit::Speaker, 0, 0, -1, ""},
        {"rhomb", 'M', 5, 45, {}, EntryHit::SpecialMark, 0, 0, 2, ""},
        {"triangle", 'K', 12, 70, {}, EntryHit::SpecialMark, 0, 0, 1, ""},
        {"marks need hints or speakers", 'M', 5, 45, noHints, EntryHit::None, 0, 0, -1, ""},
        {"nothing", 'M', 300, 300, {}, EntryHit::None, 0, 0, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EntryHit h = HitTest(r, c.letter, c.x, c.y, c.options);
        EXPECT_EQ(h.What, c.what);
        EXPECT_EQ(h.Code, c.code);
        EXPECT_EQ(h.HintCode, c.hintCode);
        EXPECT_EQ(h.Mark, c.mark);
        // A null and an empty QString compare equal in Qt, so hits without a transcription match
        // "".
        EXPECT_EQ(h.Tr, u(c.tr));
    }
    // A speaker of the names counts only below the first names line.
    HoverOptions names = speaker;
    // The speaker is tested at y = 30, above the edge at 40, so it is refused until
    // NamesWithoutHeading lifts the limit.
    names.FirstNamesEdge = 40;
    EXPECT_EQ(HitTest(r, QLatin1Char('N'), 170, 30, names).What, EntryHit::None);
    names.NamesWithoutHeading = true;
    EXPECT_EQ(HitTest(r, QLatin1Char('N'), 170, 30, names).What, EntryHit::Speaker);
    EXPECT_EQ(HitTest(r, QLatin1Char('K'), 170, 30, speaker).SpeakerW, u("休む"));
}

TEST(EntryInteraction, OrderOfLooksDependsOnThePicture) {
    // A mark lying inside a transcription area: kun pictures see the area,
    // meaning pictures the mark.
    PanelRecords r;
    // The area spans 0 to 50 by 0 to 20 and the mark 5 to 15 both ways, so the point (8,8) lies in
    // both and only the order of the looks decides.
    r.Hints << TTrHint{0, 50, 0, 20, u("[a]"), {}, {}};
    r.Marks << TSpecialMarks{5, 5, 10, 1};
    EXPECT_EQ(HitTest(r, QLatin1Char('K'), 8, 8, {}).What, EntryHit::Transcription);
    EXPECT_EQ(HitTest(r, QLatin1Char('M'), 8, 8, {}).What, EntryHit::SpecialMark);
    EXPECT_EQ(HitTest(r, QLatin1Char('N'), 8, 8, {}).What, EntryHit::SpecialMark);
}

TEST(EntryInteraction, ACutPictureMovesTheRecordsBelowTheCut) {
    PanelRecords r = sampleRecords();
    // Records lower than 50 move up by 10 and the others stay. Both y limits of the second area
    // move, 60 to 50 and 76 to 66, so it keeps its height of 16.
    r.shiftUp(50, 10);
    EXPECT_EQ(r.Kanji[0].Y, 20);
    EXPECT_EQ(r.Hints[1].Y1, 50);
    EXPECT_EQ(r.Hints[1].Y2, 66);
    EXPECT_EQ(r.Hints[0].Y1, 20);
    EXPECT_EQ(r.Marks[1].Y, 50);
    EXPECT_EQ(r.Marks[0].Y, 40);
}

TEST(EntryInteraction, HintTexts) {
    struct Case {
        int mark, language;
        const char* text;
    };
    // Language 3 has no wording of its own for these marks and gets the English one. Numbers
    // without a mark, such as 4 and -1, give an empty text.
    const Case marks[] = {
        {1, 1, "Non-standard reading"},
        {1, 2, "Нестандартное чтение"},
        {2, 1, "Non-standard meaning"},
        {2, 3, "Non-standard meaning"},
        {3, 1, "Name written by<br>a single kanji"},
        {3, 2, "Имя, записанное<br>одиночным иероглифом"},
        {4, 1, ""},
        {-1, 1, ""},
        // the very-common-word dot carries the toolkit's own wording
        {5, 1, "The word is very common,<br>considered to be among<br>the first 2000"},
        {5, 3, "The word is very common,<br>considered to be among<br>the first 2000"},
        {5, 2, "Слово отнесено к числу<br>двух тысяч наиболее<br>употребимых"},
    };
    // The interface language is global, so it is put back after the loop for later tests. The loop
    // uses EXPECT, which does not leave the function on failure; an ASSERT here would skip the
    // restoring.
    const int savedLanguage = InterfaceLanguage;
    for (const Case& c : marks) {
        InterfaceLanguage = c.language;
        EXPECT_EQ(SpecialMarkHint(c.mark, c.language), u(c.text)) << c.mark << ' ' << c.language;
    }
    InterfaceLanguage = savedLanguage;
    struct Arrow {
        char type;
        bool options;
        int language;
        bool russianData;
        const char* text;
    };
    // An empty text is expected both when the options flag is off and for a letter with no hint,
    // such as 'X'.
    const Arrow arrows[] = {
        {'A', true, 1, false, "click to open the reference"},
        {'B', true, 2, true, "все значения"},
        {'B', true, 2, false, "all meanings"},  // Russian texts only with Russian data
        {'G', true, 3, false, "definizione completa"},
        {'L', true, 1, false, "Latin name"},
        {'R', true, 2, true, "гиперссылка"},
        {'T', true, 1, false, "all readings"},
        {'T', false, 1, false, ""},
        {'X', true, 1, false, ""},
    };
    for (const Arrow& a : arrows)
        EXPECT_EQ(ArrowHint(QLatin1Char(a.type), a.options, a.language, a.russianData), u(a.text)) << a.type;
}

TEST(EntryInteraction, WhichReferencesAreShown) {
    // By default the references are shown; each variant below changes one field, so a changed
    // result comes from that field alone.
    const RefOptions all;
    RefOptions off;
    off.RefBox = false;
    RefOptions noRare;
    noRare.Ref1Box = false;
    RefOptions noTeaching;
    noTeaching.Ref2Box = false;
    RefOptions concise;
    concise.Concise = true;
    struct Case {
        const char* mark;
        RefOptions options;
        bool shown;
    };
    // Turning off RefBox hides even mark 0. Mark 1 belongs to Ref2Box and not to Ref1Box, mark 2
    // to neither, yet the concise view hides 2 as well as 3. An empty mark is not shown even with
    // the default options.
    const Case cases[] = {
        {"0", all, true},         {"3", all, true},         {"3", off, false},       {"0", off, false},
        {"3", noRare, false},     {"9", noRare, false},     {"i", noRare, false},    {"r", noRare, false},
        {"1", noRare, true},      {"1", noTeaching, false}, {"S", noTeaching, false}, {"e", noTeaching, false},
        {"2", noTeaching, true},  {"3", concise, false},    {"0", concise, true},    {"4", concise, true},
        {"5", concise, true},     {"2", concise, false},    {"", all, false},
    };
    for (const Case& c : cases) EXPECT_EQ(RefEnabled(u(c.mark), c.options), c.shown) << c.mark;
}

TEST(EntryInteraction, ClickActionsByButtonModifiersAndDrag) {
    EntryHit kanji;
    kanji.What = EntryHit::Kanji;
    kanji.Code = 1001;
    // Still a kanji hit; only the code -77 turns a plain click from OpenKanji into WordCard.
    EntryHit word = kanji;
    word.Code = -77;
    EntryHit speaker;
    speaker.What = EntryHit::Speaker;
    const EntryHit none;
    const auto Ctrl = Qt::ControlModifier, Shift = Qt::ShiftModifier, Alt = Qt::AltModifier;
    struct Case {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        EntryHit hit;
        int drag;
        PanelAction action;
    };
    // A drag counts from 20 on, so 19 is still a click, and it wins over whatever was hit.
    // Modifiers must match a known combination: Ctrl with Alt does nothing instead of falling back
    // to one of them, but the keypad flag is dropped first.
    const Case cases[] = {
        {"plain click", Qt::LeftButton, {}, kanji, 0, PanelAction::OpenKanji},
        {"short drag", Qt::LeftButton, {}, kanji, 19, PanelAction::OpenKanji},
        {"long drag", Qt::LeftButton, {}, kanji, 20, PanelAction::AskTextView},
        {"long drag on nothing", Qt::LeftButton, {}, none, 25, PanelAction::AskTextView},
        {"ctrl", Qt::LeftButton, Ctrl, kanji, 0, PanelAction::OpenExtraLeft},
        {"ctrl shift", Qt::LeftButton, Ctrl | Shift, kanji, 0, PanelAction::OpenExtraRight},
        {"shift", Qt::LeftButton, Shift, kanji, 0, PanelAction::WordSearch},
        {"alt", Qt::LeftButton, Alt, kanji, 0, PanelAction::AddToDrill},
        {"ctrl alt", Qt::LeftButton, Ctrl | Alt, kanji, 0, PanelAction::Nothing},
        {"keypad flag ignored", Qt::LeftButton, Qt::KeypadModifier, kanji, 0, PanelAction::OpenKanji},
        {"word", Qt::LeftButton, {}, word, 0, PanelAction::WordCard},
        {"speaker", Qt::LeftButton, {}, speaker, 0, PanelAction::Pronounce},
        {"empty place", Qt::LeftButton, {}, none, 0, PanelAction::Nothing},
        {"right button", Qt::RightButton, {}, kanji, 0, PanelAction::PopupMenu},
        {"middle button", Qt::MiddleButton, {}, kanji, 0, PanelAction::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelClickAction(c.button, c.modifiers, c.hit, c.drag), c.action) << c.name;
}

}  // namespace

namespace {

// The boundary is a y position between the kun box above and the meaning box below, and the
// proposed one is pulled into the permitted range.
TEST(EntryInteraction, SplitterBoundaryKeepsBothBoxesUsable) {
    SplitterState base;
    base.KunTop = 100;
    base.KunImageHeight = 300;
    base.MeaningBottom = 600;
    base.MeaningImageHeight = 400;
    SplitterState shortMeanings = base;
    shortMeanings.MeaningImageHeight = 100;
    SplitterState withReading = shortMeanings;
    withReading.CompoundOffset = 20;
    SplitterState kunAll = base;
    kunAll.KunShowsAll = true;
    struct Case {
        const char* name;
        int proposed;
        SplitterState state;
        int boundary;
    };
    // With the kun top at 100 and the bottom at 600, the limits are 100 + 26 = 126, 100 + 300 + 1
    // = 401 and 600 - 53 = 547. A meaning picture 100 high gives 600 - 100 - 34 = 466, and a
    // compound reading of 20 lowers that to 446. Both exceed 401, so the meaning box's limit wins
    // over the kun picture's.
    const Case cases[] = {
        {"free move", 200, base, 200},
        {"kun box keeps 26", 140, base, 126},
        {"kun box no taller than its picture", 420, base, 401},
        {"meaning box keeps 53", 560, base, 547},
        {"meaning box no taller than its picture", 200, shortMeanings, 466},
        {"the compound reading takes its room", 200, withReading, 446},
        {"a whole kun picture stops at its end", 580, kunAll, 401},
    };
    for (const Case& c : cases) EXPECT_EQ(PanelSplitterBoundary(c.proposed, c.state), c.boundary) << c.name;
}

// A box is cut when it is lower than its picture. One cut box is enough, but a shortage of a
// single pixel (399 for 400) does not count. Both boxes must be present at level 2, and a kun
// picture only 30 high brings no splitter even with both boxes cut.
TEST(EntryInteraction, SplitterOnlyForOneColumnWithACutBox) {
    struct Case {
        const char* name;
        int level;
        bool kun, meaning;
        int kunImage, meaningImage, kunBox, meaningBox;
        bool shown;
    };
    const Case cases[] = {
        {"kun box cut", 2, true, true, 300, 400, 200, 400, true},
        {"meaning box cut", 2, true, true, 300, 400, 300, 300, true},
        {"meaning box one pixel short", 2, true, true, 300, 400, 300, 399, false},
        {"nothing cut", 2, true, true, 300, 400, 300, 400, false},
        {"two columns", 3, true, true, 300, 400, 200, 300, false},
        {"no kun box", 2, false, true, 300, 400, 200, 300, false},
        {"kun picture of one line", 2, true, true, 30, 400, 20, 300, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelSplitterShouldAppear(c.level, c.kun, c.meaning, c.kunImage, c.meaningImage, 20, c.kunBox,
                                            c.meaningBox),
                  c.shown)
            << c.name;
}

}  // namespace
