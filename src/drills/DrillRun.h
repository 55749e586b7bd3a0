#pragma once
// One drill run: the questions in their order, the choice options of a
// multiple-choice test, the walk through rounds, the answers with their
// attempts, skips and hints, the counters and the classes of the results,
// and what a repeated run leaves out. No widgets; the drill frame shows what
// this holds.

#include "drills/DrillItems.h"

#include <QRandomGenerator>
#include <QString>

#include <functional>
#include <vector>

namespace drills {

// Option codes that stand for no item: the group has too few kanji, too few
// words, or the data are too alike to fill the option.
inline constexpr int FillerFewKanji = 100000;
inline constexpr int FillerFewWords = 100001;
inline constexpr int FillerLowDiversity = 100002;

// An option taken from the items a repeated run leaves out: entry i of the
// confident list stands as -2 - i (-1 is an unfilled option).
inline constexpr int confidentOption(int entry) { return -2 - entry; }
inline constexpr int confidentEntry(int option) { return -2 - option; }
inline constexpr bool isConfidentOption(int option) { return option <= -2; }

// Hint states of a choice plate.
inline constexpr int PlateInPlay = 0;
inline constexpr int PlateTakenAway = 1;
inline constexpr int PlateShownAgain = 2;

// Answer states besides the index of a chosen option.
inline constexpr int Unanswered = -1;
inline constexpr int Skipped = -2;
inline constexpr int TypedRight = 10;
inline constexpr int TypedWrong = 11;

struct RunNode {
    int Nomer = -1;            // the item (row of the kanji scope, or index into the items)
    int Dropped = 0;           // above 0: leaves the list at the next round
    std::vector<int> MChoice;  // options of a multiple-choice question
    int Chosen = Unanswered;
    QString Entered;
    // The kanji the pad read for a drawn answer (0 none): the node leaves
    // the list at the next round as a hidden one does, but its answer stays
    // with the results (see Retired).
    int DrawnKanji = 0;
    int Place = 0;             // its place in the round it was made for
    int Hints = 0;
    int Attempts = 0;          // failed attempts
    bool ShowAgain = false;    // marked to be shown at repeated runs
    std::vector<int> PlateHint;  // hint state of each option plate
    int plateHint(size_t j) const { return j < PlateHint.size() ? PlateHint[j] : PlateInPlay; }
};

// What the option test compares of an item.
struct OptionFacts {
    bool word = false;
    int kanji = 0;
    QString meaning;   // basic meaning of a kanji, TM of a word
    QString on;        // On readings of a kanji as stored
    QString firstKun;  // first kun reading
    QString reading;   // a word's TT + TH
};

struct RunSetup {
    int mode = 0;        // DrillMode
    int scope = 2;       // DrillScope
    int guess = 0;       // GuessData
    int choices = 4;
    int attempts = 1;    // 100 unlimited
    bool randomOrder = true;
    bool randomizeEachRound = true;
    int kanjiInGroup = 0;  // group scope: kanji and words of the chosen groups
    int wordsInGroup = 0;
};

enum class AnswerOutcome { Ignored, WrongAttempt, Right, Wrong };

class DrillRun {
public:
    RunSetup Setup;
    std::vector<RunNode> Nodes;  // the circle in its order from its first node
    // Drawn answers taken out of the rounds after theirs. They are kept
    // apart so that the results still list and count them: a test's score
    // must not lose answers given in an earlier round.
    std::vector<RunNode> Retired;
    int Current = 0;             // index into Nodes
    int CurrentNumber = 1;       // 1-based position in the round
    int RoundNumber = 1;
    // Test counters.
    int ChosenCounter = 0;
    int CorrectlyChosenCounter = 0;
    int SkipCounter = 0;
    int HintCounter = 0;
    bool LowDiversity = false;
    // Items of the clip marks of the last run (their values), set before MakeTheList.
    std::vector<int> MarkedByClip;
    // Size of the drill's confident list: spare options come from it before
    // filler plates.
    int ConfidentCount = 0;

    // Facts of an item for the option test; value of an item for the clip marks.
    std::function<OptionFacts(int item)> Facts;
    std::function<int(int item)> ItemValue;

    int TotalNumber() const { return int(Nodes.size()); }
    bool exists() const { return !Nodes.empty(); }
    RunNode& node() { return Nodes[size_t(Current)]; }
    const RunNode& node() const { return Nodes[size_t(Current)]; }
    bool isTest() const { return Setup.mode == 0 || Setup.mode == 1; }

    // Builds the list of total items and, for multiple choice, the options.
    void MakeTheList(int total, QRandomGenerator& rng);
    // Next question; false when the round ended and nothing is left.
    // toEnd: to the first unanswered question (tests) or to the last of the round.
    // stopAt: in a test, toEnd also stops at the question of this item (where the results were shown).
    bool Next(QRandomGenerator& rng, bool toEnd = false, bool* newRound = nullptr, int stopAt = -1);
    // Back one question (or to the first); false at the very first.
    bool Back(bool toFirst = false);
    // Starts a new round: dropped nodes leave, the order may be drawn again.
    // False when nothing is left.
    bool ShuffleTheList(QRandomGenerator& rng);

    // Multiple choice: a click on option plate j.
    AnswerOutcome Choose(int j);
    // Manual input: the checked answer (several answers count as a wrong attempt).
    AnswerOutcome Enter(bool correct, const QString& entered, int drawnKanji = 0);
    // Skips the current question; true when every question is now answered or skipped.
    bool Skip();
    void TakeHint() { ++node().Hints; ++HintCounter; }
    // A hint in multiple choice: a wrong plate still in play, drawn at random,
    // is taken away. Its index, or -1 when only the right one is left.
    int TakePlateAway(QRandomGenerator& rng);
    // Wrong plates of the current question still in play.
    int WrongPlatesInPlay() const;
    // A click on a plate taken away shows it again, and again hides it.
    bool TogglePlateHint(int j);
    bool TestOver() const { return ChosenCounter == SkipCounter; }
    int Answered() const { return TotalNumber() + int(Retired.size()) - ChosenCounter; }
    int WrongCount() const { return Answered() - CorrectlyChosenCounter; }
    // Attempts left on the current question (0: none, -1: unlimited).
    int AttemptsLeft() const;

    // Classes of a question.
    bool isAnswered(const RunNode& n) const { return n.Chosen >= 0; }
    bool isCorrect(const RunNode& n) const;
    bool isWrong(const RunNode& n) const { return isAnswered(n) && !isCorrect(n); }
    bool isInconfident(const RunNode& n) const { return n.Hints > 0 || n.Attempts > 0; }

    // Every question of the run for the results: the round's and the
    // retired ones, in the order they were asked.
    std::vector<const RunNode*> ResultNodes() const;
    // The results list: whether question n is listed under the filters
    // correct, wrong, failed, hinted, skipped, marked.
    bool Listed(const RunNode& n, const std::array<bool, 6>& filters) const;
    // Items a repeat mode (1 wrong; 2 wrong or inconfident; 3 skipped; 4 wrong
    // or skipped; 5 wrong, skipped or inconfident; 6 marked only) leaves out,
    // as item indexes; marked questions are always repeated.
    std::vector<int> LeftOutBy(int repeatMode) const;
    std::vector<int> Marked() const;

private:
    // An answer counted: a wrong one with attempts left only counts the
    // attempt; a final one records what was chosen and the score.
    AnswerOutcome settleAnswer(RunNode& nd, bool correct, int chosen);
    // sameScript: a meaning on the plate is written in the answer's alphabet
    // (a Russian database still has English meanings for some kanji; one
    // English plate among Russian ones gives the answer away).
    bool distractorAllowed(size_t nodeIndex, int item, int k, bool sameScript) const;
    void reset(RunNode& n) const;
};

// The percentage of a results plate: trunc(correct / answered x 100), -1 without answers.
int ResultPercent(int correct, int answered);

// How far the tick and cross counters move left of the card's middle: room
// for the wider position and counts of a long test, and for the small
// radical buttons' narrower panel.
int CounterLeftShift(int radicalButtonSize, int total, int current, int wrong);

}  // namespace drills
