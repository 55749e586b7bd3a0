// The drill's settings string: defaults, the round trip, and the fields
// whose one-character codes are easy to get wrong.

#include "drills/DrillSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace drills;

TEST(DrillSettings, DefaultsGiveTheKnownString) {
    EXPECT_EQ(ComposeSettingString(DrillSettings{}), QStringLiteral("00200011010104120010011111013"));
    for (const char* bad : {"", "0020001101010412001001111101", "00200011010104120010011111x13", "002000110101041200100111110١3"}) {
        SCOPED_TRACE(bad);
        bool defaults = false;
        EXPECT_EQ(ParseSettingString(QString::fromUtf8(bad), 5, &defaults), DrillSettings{});
        EXPECT_TRUE(defaults);
    }
}

TEST(DrillSettings, EverySettingSurvivesTheRoundTrip) {
    std::vector<DrillSettings> cases(5);
    cases[1].direction = 1;
    cases[1].mode = ModeManualInput;
    cases[1].attempts = UnlimitedAttempts;
    cases[1].delayTag = 5;
    cases[1].wordInput = WimTypingRM;
    cases[1].slideshowSeconds = 7;
    cases[2].scope = ScopeKana;
    cases[2].filter = 2;
    cases[2].kanaFilter = 1;
    cases[2].withVoiced = false;
    cases[2].choices = 9;
    cases[2].attempts = 10;
    cases[2].delayTag = 9;
    cases[3].scope = ScopeGroup;
    cases[3].group = 12;
    cases[3].filter = 8;
    cases[3].randomOrder = false;
    cases[3].randomizeEachRound = false;
    cases[3].resultFilters = {true, false, true, false, true, false};
    cases[3].listOnlyOnRequest = true;
    cases[3].fullDefWithReading = false;
    cases[4].mode = ModeSlideshow;
    cases[4].scope = ScopeSpecified;
    cases[4].guess = GuessCursive;
    cases[4].attempts = 5;
    cases[4].choices = 2;
    cases[4].showImmediately = true;
    cases[4].enterWhenCorrect = true;
    cases[4].clearCanvas = false;
    cases[4].infiniteAfterWrong = true;
    cases[4].showUtility = false;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const QString s = ComposeSettingString(cases[i]);
        EXPECT_EQ(s.size(), SettingStringLength);
        bool defaults = true;
        EXPECT_EQ(ParseSettingString(s, 20, &defaults), cases[i]) << s.toStdString();
        EXPECT_FALSE(defaults);
    }
}

TEST(DrillSettings, FieldCodesAndTheirLimits) {
    DrillSettings manual;
    manual.mode = ModeManualInput;
    manual.attempts = UnlimitedAttempts;
    manual.delayTag = 5;
    const QString s = ComposeSettingString(manual);
    EXPECT_EQ(s[1], QLatin1Char('1'));
    EXPECT_EQ(s[14], QLatin1Char('9'));
    EXPECT_EQ(s[15], QLatin1Char('5'));

    struct Case {
        int group;
        const char* digits;
    };
    for (Case c : {Case{12, "12"}, Case{5, "05"}, Case{250, "99"}}) {
        DrillSettings g;
        g.group = c.group;
        EXPECT_EQ(ComposeSettingString(g).mid(3, 2), QLatin1String(c.digits));
    }
    // A group number past the box leaves the first group.
    QString far = ComposeSettingString(DrillSettings{});
    far.replace(3, 2, QStringLiteral("42"));
    EXPECT_EQ(ParseSettingString(far, 5).group, 0);

    // Filter "6" belongs to the group scope only.
    for (int scope : {int(ScopeKana), int(ScopeAllKanji), int(ScopeGroup)}) {
        QString t = ComposeSettingString(DrillSettings{});
        t[2] = QChar(u'0' + scope);
        t[5] = QLatin1Char('6');
        EXPECT_EQ(ParseSettingString(t, 5).filter, scope == ScopeGroup ? 6 : 0) << scope;
    }
    // Slideshow seconds outside 1-9 are written as 3.
    for (int sec : {0, 12, -1}) {
        DrillSettings d;
        d.slideshowSeconds = sec;
        EXPECT_EQ(ComposeSettingString(d).back(), QLatin1Char('3')) << sec;
    }
    // Codes no menu item has: four options, one attempt; the delay digit stays.
    QString odd = ComposeSettingString(DrillSettings{});
    odd[13] = QLatin1Char('1');
    odd[14] = QLatin1Char('7');
    odd[15] = QLatin1Char('7');
    const DrillSettings r = ParseSettingString(odd, 5);
    EXPECT_EQ(r.choices, 4);
    EXPECT_EQ(r.attempts, 1);
    EXPECT_EQ(r.delayTag, 7);
    EXPECT_EQ(ComposeSettingString(r)[15], QLatin1Char('7'));
    // Re-shuffling each round is off without random order.
    QString ordered = ComposeSettingString(DrillSettings{});
    ordered[6] = QLatin1Char('0');
    EXPECT_FALSE(ParseSettingString(ordered, 5).randomizeEachRound);
    // A mode outside 0-3 checks none; the next string is then short and gives the defaults.
    QString none = ComposeSettingString(DrillSettings{});
    none[1] = QLatin1Char('7');
    const DrillSettings n = ParseSettingString(none, 5);
    EXPECT_EQ(n.mode, ModeNone);
    EXPECT_EQ(ComposeSettingString(n).size(), SettingStringLength - 1);
}

TEST(DrillSettings, DelaysByTag) {
    struct Case {
        int tag, after, wrong;
    };
    for (Case c : {Case{0, 0, 2000}, Case{4, 200, 200}, Case{5, 500, 500}, Case{1, 1000, 1000}, Case{2, 2000, 1000},
                   Case{3, 3000, 1000}, Case{9, 0, 1000}, Case{7, 2000, 2000}}) {
        EXPECT_EQ(DelayAfterAnswerMs(c.tag), c.after) << c.tag;
        EXPECT_EQ(WrongAttemptMs(c.tag), c.wrong) << c.tag;
    }
}

// The walk of the Show button in a plain run, press after press.
TEST(DrillSettings, ShowPressesWalkThroughTheData) {
    struct Case {
        int guess;
        bool word;
        std::vector<int> walk;  // positions after each press
    };
    const Case cases[] = {
        {GuessMeaning, false, {0, 1, 2, 4, 4}},
        {GuessKun, false, {1, 2, 0, 4}},
        {GuessOn, false, {2, 1, 0, 4}},
        {GuessOnKun, false, {3, 4, 4}},
        {GuessAll, false, {4, 4}},
        {GuessKun, true, {1, 4, 5, 4, 5}},   // reading, reading and meaning, full definition, ...
        {GuessMeaning, true, {0, 4, 5, 4}},
        {GuessAll, true, {5, 4, 5}},         // the full definition at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.guess) + (c.word ? " word" : " kanji"));
        int position = c.guess;
        bool first = true;
        std::vector<int> walk;
        for (size_t i = 0; i < c.walk.size(); ++i) {
            position = NextShowingPosition(c.guess, position, c.word, first);
            first = false;
            walk.push_back(position);
        }
        EXPECT_EQ(walk, c.walk);
    }
}

// The Up key steps the walk back.
TEST(DrillSettings, UpStepsTheWalkBack) {
    struct Case {
        int guess;
        bool word;
        int from, to;
    };
    const Case cases[] = {
        {GuessKun, false, 0, 2}, {GuessKun, false, 2, 1}, {GuessKun, false, 1, 1},
        {GuessMeaning, false, 4, 2}, {GuessMeaning, false, 0, 0}, {GuessOnKun, false, 4, 3},
        {GuessKun, true, 5, 4}, {GuessKun, true, 4, GuessKun},
    };
    for (const Case& c : cases) EXPECT_EQ(PreviousShowingPosition(c.guess, c.from, c.word), c.to) << c.guess << " " << c.from;
}
