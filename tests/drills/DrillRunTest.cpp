// The run list of a drill: item order, the options of multiple choice with
// their fillers, rounds with dropped items, answers with attempts and skips,
// the classes of the results and what a repeat leaves out.

#include "drills/DrillRun.h"
#include "drills/DrillSettings.h"

#include <gtest/gtest.h>

#include <set>

using namespace drills;

namespace {

// Items 0..n-1; words where the set says so; meanings all different unless given.
DrillRun makeRun(int total, int mode, int choices, const std::set<int>& words = {}, int scope = ScopeGroup) {
    DrillRun r;
    r.Setup.mode = mode;
    r.Setup.scope = scope;
    r.Setup.choices = choices;
    r.Setup.randomOrder = true;
    r.Setup.wordsInGroup = int(words.size());
    r.Setup.kanjiInGroup = total - int(words.size());
    r.Facts = [words](int item) {
        OptionFacts f;
        f.word = words.count(item) > 0;
        f.kanji = f.word ? 0 : item + 1;
        f.meaning = QStringLiteral("m%1").arg(item);
        f.on = QStringLiteral("*o%1*").arg(item);
        f.firstKun = QStringLiteral("k%1").arg(item);
        f.reading = QStringLiteral("r%1").arg(item);
        return f;
    };
    return r;
}

}  // namespace

TEST(DrillRun, OptionsHoldTheAnswerOnceAndFillersWhereItemsRunShort) {
    QRandomGenerator rng(7);
    // 3 kanji of a group with 4 options: one filler for too few kanji.
    DrillRun few = makeRun(3, ModeMultipleChoice, 4);
    few.MakeTheList(3, rng);
    for (const RunNode& n : few.Nodes) {
        ASSERT_EQ(n.MChoice.size(), 4u);
        EXPECT_EQ(std::count(n.MChoice.begin(), n.MChoice.end(), n.Nomer), 1);
        EXPECT_EQ(std::count(n.MChoice.begin(), n.MChoice.end(), FillerFewKanji), 1);
        EXPECT_EQ(std::count(n.MChoice.begin(), n.MChoice.end(), -1), 0);
    }
    // Outside a group the filler tells of too little diversity.
    DrillRun kana = makeRun(3, ModeMultipleChoice, 4, {}, ScopeKana);
    kana.MakeTheList(3, rng);
    EXPECT_EQ(std::count(kana.Nodes[0].MChoice.begin(), kana.Nodes[0].MChoice.end(), FillerLowDiversity), 1);
    EXPECT_TRUE(kana.LowDiversity);

    // 2 words and 5 kanji: a word question offers both words and two word fillers,
    // a kanji question four kanji.
    const std::set<int> words{1, 4};
    DrillRun mixed = makeRun(7, ModeMultipleChoice, 4, words);
    mixed.MakeTheList(7, rng);
    for (const RunNode& n : mixed.Nodes) {
        SCOPED_TRACE(n.Nomer);
        std::set<int> distinct(n.MChoice.begin(), n.MChoice.end());
        if (words.count(n.Nomer)) {
            EXPECT_EQ(std::count(n.MChoice.begin(), n.MChoice.end(), FillerFewWords), 2);
            EXPECT_TRUE(distinct.count(1) && distinct.count(4));
        } else {
            EXPECT_EQ(distinct.size(), 4u);
            for (int o : n.MChoice) EXPECT_TRUE(o < 7 && !words.count(o));
        }
    }
    // Options that would show the same data as the answer are never offered.
    DrillRun alike = makeRun(6, ModeMultipleChoice, 3);
    alike.Facts = [](int item) {
        OptionFacts f;
        f.kanji = item + 1;
        f.meaning = item < 2 ? QStringLiteral("same") : QStringLiteral("m%1").arg(item);
        return f;
    };
    alike.MakeTheList(6, rng);
    for (const RunNode& n : alike.Nodes)
        if (n.Nomer < 2) {
            EXPECT_EQ(std::count(n.MChoice.begin(), n.MChoice.end(), 1 - n.Nomer), 0);
        }
}

// Items 0..4 share a meaning, so their questions can only offer 5 or 6; in item
// order each of them takes the one its filled neighbour does not hold, and the
// first question, between the questions of items 6 and 1, has neither left.
// Its option is then a filler telling of little diversity, not a repeat of a
// neighbour's plate.
TEST(DrillRun, OptionNoRuleAllowsIsAFillerNotANeighboursPlate) {
    for (quint32 seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        QRandomGenerator rng(seed);
        DrillRun r = makeRun(7, ModeMultipleChoice, 2, {}, ScopeAllKanji);
        r.Setup.randomOrder = false;
        r.Setup.guess = GuessMeaning;
        r.Facts = [](int item) {
            OptionFacts f;
            f.kanji = item + 1;
            f.meaning = item < 5 ? QStringLiteral("same") : QStringLiteral("m%1").arg(item);
            return f;
        };
        r.MakeTheList(7, rng);
        const std::vector<int>& first = r.Nodes[0].MChoice;
        ASSERT_EQ(first.size(), 2u);
        EXPECT_EQ(std::count(first.begin(), first.end(), 0), 1);
        EXPECT_EQ(std::count(first.begin(), first.end(), FillerLowDiversity), 1);
        EXPECT_TRUE(r.LowDiversity);
        // The others found an option of their own.
        for (size_t i = 1; i < 5; ++i) {
            const std::vector<int>& o = r.Nodes[i].MChoice;
            EXPECT_TRUE(std::count(o.begin(), o.end(), 5) + std::count(o.begin(), o.end(), 6) == 1) << i;
        }
    }
}

// A Russian database keeps English meanings for some kanji: the plates of a
// meaning question are written in the answer's alphabet while the run has
// such meanings enough, so the odd one out does not give the answer away;
// with too few, the other alphabet fills in before any filler plate.
TEST(DrillRun, MeaningPlatesKeepTheAnswersAlphabet) {
    const struct {
        const char* name;
        int guess;
        int latin;          // items 0..latin-1 have English meanings
        bool latinFillsIn;  // a Latin question must take Cyrillic plates
    } cases[] = {
        // Enough even where both neighbours' plates are all Latin.
        {"meaning, latin ones enough", GuessMeaning, 12, false},
        {"meaning and readings together", GuessAll, 12, false},
        {"one latin meaning", GuessMeaning, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (quint32 seed = 1; seed <= 20; ++seed) {
            QRandomGenerator rng(seed);
            DrillRun r = makeRun(24, ModeMultipleChoice, 4);
            r.Setup.guess = c.guess;
            const int latin = c.latin;
            r.Facts = [latin](int item) {
                OptionFacts f;
                f.kanji = item + 1;
                f.meaning = item < latin ? QStringLiteral("meaning %1").arg(item)
                                         : QStringLiteral("значение %1").arg(item);
                f.on = QStringLiteral("*o%1*").arg(item);
                f.firstKun = QStringLiteral("k%1").arg(item);
                return f;
            };
            r.MakeTheList(24, rng);
            for (const RunNode& n : r.Nodes) {
                const bool latinAnswer = n.Nomer < latin;
                EXPECT_EQ(std::count(n.MChoice.begin(), n.MChoice.end(), n.Nomer), 1);
                for (int o : n.MChoice) {
                    ASSERT_TRUE(o >= 0 && o < 24) << o;  // no filler: there are items enough
                    if (o == n.Nomer) continue;
                    if (latinAnswer && c.latinFillsIn)
                        EXPECT_GE(o, latin);
                    else
                        EXPECT_EQ(o < latin, latinAnswer) << "question " << n.Nomer << " offers " << o;
                }
            }
        }
    }
    // Readings are not words of a language: any item may stand beside them.
    QRandomGenerator rng(5);
    DrillRun kun = makeRun(24, ModeMultipleChoice, 4);
    kun.Setup.guess = GuessKun;
    kun.Facts = [](int item) {
        OptionFacts f;
        f.kanji = item + 1;
        f.meaning = item < 8 ? QStringLiteral("meaning %1").arg(item) : QStringLiteral("значение %1").arg(item);
        f.firstKun = QStringLiteral("k%1").arg(item);
        return f;
    };
    kun.MakeTheList(24, rng);
    int mixed = 0;
    for (const RunNode& n : kun.Nodes)
        for (int o : n.MChoice) mixed += (o < 8) != (n.Nomer < 8);
    EXPECT_GT(mixed, 0);
}

TEST(DrillRun, OrderRoundsAndDroppedItems) {
    QRandomGenerator rng(3);
    DrillRun plain = makeRun(4, ModePlainRun, 4);
    plain.Setup.randomOrder = false;
    plain.MakeTheList(4, rng);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(plain.Nodes[size_t(i)].Nomer, i);
    EXPECT_TRUE(plain.Nodes[0].MChoice.empty());
    // Through the round to the next one; the hidden item is gone then.
    plain.Nodes[2].Dropped = 1;
    bool newRound = false;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(plain.Next(rng, false, &newRound));
    EXPECT_FALSE(newRound);
    EXPECT_EQ(plain.CurrentNumber, 4);
    ASSERT_TRUE(plain.Next(rng, false, &newRound));
    EXPECT_TRUE(newRound);
    EXPECT_EQ(plain.RoundNumber, 2);
    EXPECT_EQ(plain.CurrentNumber, 1);
    EXPECT_EQ(plain.TotalNumber(), 3);
    // Back from the first of round 2 is the last of round 1.
    ASSERT_TRUE(plain.Back());
    EXPECT_EQ(plain.RoundNumber, 1);
    EXPECT_EQ(plain.CurrentNumber, 3);
    EXPECT_FALSE(plain.Back(true) && plain.Back());
    // To the end of a plain round.
    ASSERT_TRUE(plain.Next(rng, true));
    EXPECT_EQ(plain.CurrentNumber, plain.TotalNumber());
    // Every item hidden: nothing is left for the next round.
    for (RunNode& n : plain.Nodes) n.Dropped = 1;
    EXPECT_FALSE(plain.Next(rng));

    // Random order still takes every item once.
    DrillRun random = makeRun(50, ModePlainRun, 4);
    random.MakeTheList(50, rng);
    std::set<int> seen;
    for (const RunNode& n : random.Nodes) seen.insert(n.Nomer);
    EXPECT_EQ(seen.size(), 50u);
}

// Reshuffled rounds: no draw lands on the first node, so two items swap at
// every new round; more items still come once each, and one item stays.
TEST(DrillRun, ReshuffledRoundsNeverDrawTheFirstNode) {
    for (quint32 seed : {1u, 2u, 3u, 17u, 99u}) {
        SCOPED_TRACE(seed);
        QRandomGenerator rng(seed);
        DrillRun two = makeRun(2, ModePlainRun, 4);
        two.Setup.randomizeEachRound = true;
        two.MakeTheList(2, rng);
        for (int round = 0; round < 6; ++round) {
            const int first = two.Nodes[0].Nomer, second = two.Nodes[1].Nomer;
            ASSERT_TRUE(two.ShuffleTheList(rng));
            EXPECT_EQ(two.Nodes[0].Nomer, second);
            EXPECT_EQ(two.Nodes[1].Nomer, first);
        }
        DrillRun many = makeRun(9, ModePlainRun, 4);
        many.Setup.randomizeEachRound = true;
        many.MakeTheList(9, rng);
        int firstStays = 0;
        for (int round = 0; round < 20; ++round) {
            const int first = many.Nodes[0].Nomer;
            ASSERT_TRUE(many.ShuffleTheList(rng));
            std::set<int> seen;
            for (const RunNode& n : many.Nodes) seen.insert(n.Nomer);
            EXPECT_EQ(seen.size(), 9u);
            // Only a walk past taken nodes brings the old first back first,
            // and the first draw never does.
            firstStays += many.Nodes[0].Nomer == first;
        }
        EXPECT_EQ(firstStays, 0);
        DrillRun one = makeRun(1, ModePlainRun, 4);
        one.Setup.randomizeEachRound = true;
        one.MakeTheList(1, rng);
        ASSERT_TRUE(one.ShuffleTheList(rng));
        ASSERT_EQ(one.Nodes.size(), 1u);
        EXPECT_EQ(one.Nodes[0].Nomer, 0);
    }
}

// A kanji drawn as the answer takes its question out of the next round;
// the results still list and count it, and a round of drawn answers only
// is kept rather than ending the run.
TEST(DrillRun, ADrawnAnswerLeavesTheNextRoundButNotTheResults) {
    QRandomGenerator rng(7);
    DrillRun r = makeRun(3, ModeManualInput, 4);
    r.Setup.randomOrder = false;
    r.MakeTheList(3, rng);
    EXPECT_EQ(r.Enter(false, QStringLiteral("水"), 1479), AnswerOutcome::Wrong);
    ASSERT_TRUE(r.Next(rng));
    EXPECT_FALSE(r.Skip());
    ASSERT_TRUE(r.Next(rng));
    EXPECT_EQ(r.Enter(true, QStringLiteral("c")), AnswerOutcome::Right);
    bool newRound = false;
    ASSERT_TRUE(r.Next(rng, false, &newRound));
    ASSERT_TRUE(newRound);
    std::vector<int> round;
    for (const RunNode& n : r.Nodes) round.push_back(n.Nomer);
    EXPECT_EQ(round, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.Answered(), 2);
    EXPECT_EQ(r.WrongCount(), 1);
    std::vector<int> results;
    for (const RunNode* n : r.ResultNodes()) results.push_back(n->Nomer);
    EXPECT_EQ(results, (std::vector<int>{0, 1, 2}));
    // A repeat of the mistaken ones takes the drawn wrong answer again.
    EXPECT_EQ(r.LeftOutBy(1), (std::vector<int>{1, 2}));
    // A new list forgets the retired answers.
    r.MakeTheList(3, rng);
    EXPECT_TRUE(r.ResultNodes().size() == 3 && r.Answered() == 0);

    DrillRun drawnOnly = makeRun(2, ModeManualInput, 4);
    drawnOnly.Setup.randomOrder = false;
    drawnOnly.MakeTheList(2, rng);
    drawnOnly.Enter(true, QStringLiteral("a"), 1419);
    drawnOnly.Next(rng);
    drawnOnly.Enter(true, QStringLiteral("b"), 2160);
    ASSERT_TRUE(drawnOnly.Next(rng, false, &newRound));
    EXPECT_TRUE(newRound);
    EXPECT_EQ(drawnOnly.TotalNumber(), 2);
    EXPECT_EQ(drawnOnly.Answered(), 2);
}

TEST(DrillRun, AttemptsSkipsAndCounters) {
    struct Case {
        const char* name;
        int attempts;
        std::vector<bool> clicks;  // right option or a wrong one, in order
        std::vector<AnswerOutcome> outcomes;
        int failed;                // attempts counted on the question
    };
    const Case cases[] = {
        {"one attempt, wrong", 1, {false}, {AnswerOutcome::Wrong}, 1},
        {"one attempt, right", 1, {true}, {AnswerOutcome::Right}, 0},
        {"two attempts", 2, {false, false}, {AnswerOutcome::WrongAttempt, AnswerOutcome::Wrong}, 2},
        {"second try right", 3, {false, true}, {AnswerOutcome::WrongAttempt, AnswerOutcome::Right}, 1},
        {"unlimited", UnlimitedAttempts, {false, false, false, true},
         {AnswerOutcome::WrongAttempt, AnswerOutcome::WrongAttempt, AnswerOutcome::WrongAttempt, AnswerOutcome::Right}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QRandomGenerator rng(11);
        DrillRun r = makeRun(5, ModeMultipleChoice, 4);
        r.Setup.attempts = c.attempts;
        r.MakeTheList(5, rng);
        const RunNode& n = r.node();
        const int right = int(std::find(n.MChoice.begin(), n.MChoice.end(), n.Nomer) - n.MChoice.begin());
        const int wrong = right == 0 ? 1 : 0;
        for (size_t i = 0; i < c.clicks.size(); ++i) EXPECT_EQ(r.Choose(c.clicks[i] ? right : wrong), c.outcomes[i]);
        EXPECT_EQ(r.node().Attempts, c.failed);
        EXPECT_EQ(r.Choose(right), AnswerOutcome::Ignored);  // answered already
        EXPECT_EQ(r.ChosenCounter, 4);
        EXPECT_EQ(r.CorrectlyChosenCounter, c.clicks.back() ? 1 : 0);
        EXPECT_EQ(r.WrongCount(), c.clicks.back() ? 0 : 1);
    }

    // Skips: the test is over when every open question is skipped; answering a
    // skipped one takes the skip back.
    QRandomGenerator rng(5);
    DrillRun r = makeRun(3, ModeManualInput, 4);
    r.MakeTheList(3, rng);
    EXPECT_EQ(r.Enter(true, QStringLiteral("a")), AnswerOutcome::Right);
    r.Next(rng);
    EXPECT_FALSE(r.Skip());
    r.Next(rng);
    EXPECT_EQ(r.Enter(false, QStringLiteral("b")), AnswerOutcome::Wrong);
    EXPECT_TRUE(r.TestOver());
    EXPECT_EQ(r.SkipCounter, 1);
    r.Back();
    EXPECT_EQ(r.node().Chosen, Skipped);
    EXPECT_EQ(r.Enter(true, QStringLiteral("c")), AnswerOutcome::Right);
    EXPECT_EQ(r.SkipCounter, 0);
    EXPECT_EQ(r.CorrectlyChosenCounter, 2);
    EXPECT_EQ(ResultPercent(r.CorrectlyChosenCounter, r.Answered()), 66);
    EXPECT_EQ(ResultPercent(0, 0), -1);
}

TEST(DrillRun, ResultClassesListAndRepeats) {
    QRandomGenerator rng(9);
    DrillRun r = makeRun(5, ModeManualInput, 4);
    r.Setup.randomOrder = false;
    r.Setup.attempts = 2;
    r.MakeTheList(5, rng);
    // 0 right; 1 right at the second try; 2 wrong; 3 skipped; 4 right with a hint and the clip mark.
    r.Enter(true, {});
    r.Next(rng);
    r.Enter(false, {});
    r.Enter(true, {});
    r.Next(rng);
    r.Enter(false, {});
    r.Enter(false, {});
    r.Next(rng);
    r.Skip();
    r.Next(rng);
    r.TakeHint();
    r.node().ShowAgain = true;
    r.Enter(true, {});
    ASSERT_TRUE(r.TestOver());

    struct Case {
        std::array<bool, 6> filters;  // correct, wrong, failed, hinted, skipped, marked
        std::vector<int> listed;
    };
    const Case lists[] = {
        {{true, false, false, false, false, false}, {0, 1, 4}},
        {{false, true, false, false, false, false}, {2}},
        {{false, false, true, false, false, false}, {1, 2}},
        {{false, false, false, true, false, false}, {4}},
        {{false, false, false, false, true, false}, {3}},
        {{false, false, false, false, false, true}, {4}},
        {{false, true, true, true, true, true}, {1, 2, 3, 4}},
    };
    for (const Case& c : lists) {
        std::vector<int> got;
        for (const RunNode& n : r.Nodes)
            if (r.Listed(n, c.filters)) got.push_back(n.Nomer);
        EXPECT_EQ(got, c.listed);
    }
    // What each repeat mode leaves out (a marked question always comes again).
    const std::vector<std::vector<int>> leftOut{
        {0, 1, 3},  // 1 wrong
        {0, 3},     // 2 wrong or inconfident
        {0, 1, 2},  // 3 skipped
        {0, 1},     // 4 wrong or skipped
        {0},        // 5 wrong, skipped or inconfident
        {0, 1, 2, 3},  // 6 marked only
    };
    for (int mode = 1; mode <= 6; ++mode) EXPECT_EQ(r.LeftOutBy(mode), leftOut[size_t(mode - 1)]) << mode;
    EXPECT_EQ(r.Marked(), std::vector<int>{4});
}

// The tick and cross counters move left for the small radical buttons and
// for the wider numbers of a long test.
TEST(DrillRun, CounterLeftShift) {
    const struct {
        int buttons, total, current, wrong, shift;
    } cases[] = {
        {16, 120, 99, 10, 15},  // the long test's count and the small buttons
        {16, 120, 99, 11, 20},  // an eleventh wrong answer
        {24, 120, 99, 11, 10},
        {24, 99, 1, 0, 0},
        {24, 1000, 100, 101, 25},
        {16, 1000, 100, 101, 35},
    };
    for (const auto& c : cases) EXPECT_EQ(CounterLeftShift(c.buttons, c.total, c.current, c.wrong), c.shift) << c.total << " " << c.wrong;
}

// Spare options of a repeated run, past its items, come from the items it
// left out: entry 0 is never drawn and a draw ending at entry 1 leaves a
// filler, so one or two left-out items always give fillers.
TEST(DrillRun, SpareOptionsComeFromTheLeftOutItemsBeforeFillers) {
    const struct {
        int items, choices, confident;
        std::set<int> words;
        std::set<int> entriesSeen;  // over all seeds
        bool fillerSeen;
    } cases[] = {
        {3, 4, 1, {}, {}, true},
        {3, 4, 2, {}, {}, true},
        {3, 4, 3, {}, {2}, true},
        {3, 4, 6, {}, {2, 3, 4, 5}, true},
        {3, 6, 6, {}, {2, 3, 4, 5}, true},  // three spare places per question
        {2, 4, 4, {0, 1}, {2, 3}, true},    // words of a group: the filler tells of few words
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.confident);
        std::set<int> seen;
        bool filler = false;
        for (quint32 seed = 1; seed <= 40; ++seed) {
            QRandomGenerator rng(seed);
            DrillRun r = makeRun(c.items, ModeMultipleChoice, c.choices, c.words);
            r.ConfidentCount = c.confident;
            r.MakeTheList(c.items, rng);
            for (const RunNode& n : r.Nodes) {
                EXPECT_EQ(std::count(n.MChoice.begin(), n.MChoice.end(), n.Nomer), 1);
                std::set<int> own;
                for (size_t j = 0; j < n.MChoice.size(); ++j) {
                    const int o = n.MChoice[j];
                    EXPECT_NE(o, -1);
                    if (isConfidentOption(o)) {
                        EXPECT_GE(j, size_t(c.items));  // only past the items
                        EXPECT_TRUE(own.insert(confidentEntry(o)).second);  // once per question
                        seen.insert(confidentEntry(o));
                    } else if (o >= FillerFewKanji) {
                        EXPECT_EQ(o, c.words.empty() ? FillerFewKanji : FillerFewWords);
                        filler = true;
                    }
                }
            }
        }
        EXPECT_EQ(seen, c.entriesSeen);
        EXPECT_EQ(filler, c.fillerSeen);
    }
    // A spare option answers like any wrong one.
    QRandomGenerator rng(3);
    DrillRun r = makeRun(3, ModeMultipleChoice, 4);
    r.ConfidentCount = 6;
    r.MakeTheList(3, rng);
    r.Setup.attempts = 1;
    const auto withSpare = std::find_if(r.Nodes.begin(), r.Nodes.end(), [](const RunNode& n) { return isConfidentOption(n.MChoice[3]); });
    ASSERT_NE(withSpare, r.Nodes.end());
    r.Current = int(withSpare - r.Nodes.begin());
    EXPECT_EQ(r.Choose(3), AnswerOutcome::Wrong);
}

// A hint takes away a wrong plate drawn at random: never the right one, a
// filler or one taken already; the taken plate answers nothing until a click
// shows it again.
TEST(DrillRun, HintsTakeRandomWrongPlatesAway) {
    std::set<int> firstTaken;
    for (quint32 seed = 1; seed <= 12; ++seed) {
        QRandomGenerator rng(seed);
        DrillRun r = makeRun(3, ModeMultipleChoice, 5);  // 3 kanji: two wrong plates and two fillers
        r.MakeTheList(3, rng);
        const RunNode& n = r.node();
        const int a = r.TakePlateAway(rng);
        ASSERT_GE(a, 0);
        firstTaken.insert(n.MChoice[size_t(a)]);
        const int b = r.TakePlateAway(rng);
        ASSERT_GE(b, 0);
        EXPECT_NE(a, b);
        for (int j : {a, b}) {
            EXPECT_NE(n.MChoice[size_t(j)], n.Nomer);
            EXPECT_LT(n.MChoice[size_t(j)], FillerFewKanji);
        }
        EXPECT_EQ(r.WrongPlatesInPlay(), 0);
        EXPECT_EQ(r.TakePlateAway(rng), -1);
        EXPECT_EQ(n.Hints, 2);
        EXPECT_EQ(r.HintCounter, 2);
        EXPECT_EQ(r.Choose(a), AnswerOutcome::Ignored);
        EXPECT_TRUE(r.TogglePlateHint(a));
        EXPECT_EQ(n.plateHint(size_t(a)), PlateShownAgain);
        EXPECT_TRUE(r.TogglePlateHint(a));
        EXPECT_EQ(n.plateHint(size_t(a)), PlateTakenAway);
    }
    // Not always the same wrong plate first.
    EXPECT_GT(firstTaken.size(), 1u);
}
