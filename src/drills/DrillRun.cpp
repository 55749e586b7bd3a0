/*
 * Runs a drill from first question to results. MakeTheList lays the items out as nodes, each with
 * its options in multiple choice, and has to come before the rest; Next and Back move Current
 * through them, with ShuffleTheList preparing each further round. Choose and Enter both end in
 * settleAnswer, which keeps the attempts and counters in step. Nodes taken out of the rounds
 * because they were answered by drawing wait in Retired, and ResultNodes joins them with the
 * others again for the result lists and the choice of items to leave out of a repeat.
 */
#include "drills/DrillRun.h"

#include "drills/DrillSettings.h"
#include "toolkit/TextHelpers.h"

#include <algorithm>

namespace drills {

namespace {

// The On readings of a kanji without the stars around them.
QString bareOn(QString s) {
    // Only the outer stars go: "*a*,*aku*" becomes "a*,*aku". That is enough for comparing two
    // lists as whole texts.
    if (s.startsWith(QLatin1Char('*'))) s.remove(0, 1);
    while (s.endsWith(QLatin1Char('*'))) s.chop(1);
    return s;
}

}  // namespace

// Gives -1 when nothing was answered, to tell that from 0 percent. The division cuts off, so 2 of
// 3 gives 66.
int ResultPercent(int correct, int answered) {
    if (answered <= 0) return -1;
    return int((qint64(correct) * 100) / answered);
}

// The steps add up: a total of 1200 meets both total limits and brings 10. With button size 16,
// current 150 and 11 wrong, the shift is 10 + 10 + 5 + 5 = 30.
int CounterLeftShift(int radicalButtonSize, int total, int current, int wrong) {
    int s = radicalButtonSize == 16 ? 10 : 0;
    for (bool more : {total >= 1000, total >= 100, current >= 100, wrong > 100, wrong > 10})
        if (more) s += 5;
    return s;
}

// Clears what the answering left on a node; its item number Nomer and its Place stay.
void DrillRun::reset(RunNode& n) const {
    n.Dropped = 0;
    n.Chosen = Unanswered;
    n.Entered.clear();
    n.DrawnKanji = 0;
    n.Hints = 0;
    n.Attempts = 0;
    n.ShowAgain = false;
    n.MChoice.clear();
    n.PlateHint.clear();
}

// Tells whether item k may stand as a wrong option beside those already in the node. It must not
// be the answer, repeat an option, look the same as one in the data asked for, or, where the run
// is large enough, appear in a neighbouring question. The answer has to be among the options
// already, or k is not compared with its data.
bool DrillRun::distractorAllowed(size_t nodeIndex, int item, int k, bool sameScript) const {
    const RunNode& nd = Nodes[nodeIndex];
    const auto& opts = nd.MChoice;
    if (Setup.scope == ScopeKana) return k != item && std::find(opts.begin(), opts.end(), k) == opts.end();
    const int total = TotalNumber();
    const bool haveFacts = bool(Facts);
    const OptionFacts fk = haveFacts ? Facts(k) : OptionFacts{};
    const bool groupScope = Setup.scope == ScopeGroup;
    // Kanji are compared by their data only in runs of up to 1000 items; words are compared in
    // runs of any size.
    const bool examined = haveFacts && total <= 1000 && !(groupScope && fk.word);
    const int g = Setup.guess;
    // Many Russian entries still carry an English meaning; one such plate among
    // Cyrillic ones (or the reverse) would pick itself out as the answer or
    // as a wrong option, so meaning options keep to the answer's alphabet.
    if (sameScript && haveFacts && (g == GuessMeaning || g == GuessAll) && k != item &&
        ContainsCyrillicLetter(fk.meaning) != ContainsCyrillicLetter(Facts(item).meaning))
        return false;
    for (int o : opts) {
        if (k == o) return false;
        // Unfilled options and those from outside the run have no facts to compare; the number
        // test above is all they get.
        if (o < 0 || o >= total || !haveFacts) continue;
        const OptionFacts fo = Facts(o);
        // In a group, words stand only beside words and kanji beside kanji, or the odd one would
        // give itself away.
        if (groupScope && fk.word != fo.word) return false;
        if (fk.word) {
            if (g == GuessMeaning && fo.meaning == fk.meaning) return false;
            if (g == GuessKun && fo.reading == fk.reading) return false;
            continue;
        }
        if (!examined || fo.word) continue;
        if (g == GuessMeaning && fo.meaning == fk.meaning) return false;
        if (g == GuessOn && bareOn(fo.on) == bareOn(fk.on)) return false;
        if ((g == GuessKun || g > GuessOn) && fo.firstKun == fk.firstKun) return false;
    }
    // Options of neighbouring questions differ, while there are items enough.
    if (!LowDiversity && total > 1) {
        // The nodes form a ring: in a run of 5, node 0 has nodes 4 and 1 as neighbours.
        const size_t prev = (nodeIndex + Nodes.size() - 1) % Nodes.size();
        const size_t next = (nodeIndex + 1) % Nodes.size();
        const bool unfilledNeighbour = Nodes[prev].Nomer < 0 || Nodes[next].Nomer < 0;
        // With 4 choices, runs of 13 items or more always keep neighbours apart, runs of 9 to 12
        // only while a neighbour is still unfilled, and smaller ones not at all, as too few items
        // would be left.
        if (total > 3 * Setup.choices || (total > 2 * Setup.choices && unfilledNeighbour)) {
            for (size_t nb : {prev, next}) {
                if (nb == nodeIndex || Nodes[nb].Nomer < 0) continue;
                const auto& o = Nodes[nb].MChoice;
                if (std::find(o.begin(), o.end(), k) != o.end()) return false;
            }
        }
    }
    return k != item;
}

// Starts a run afresh: every node, counter and retired answer of the run before is dropped. Marks
// in MarkedByClip are carried into the new nodes and then cleared, so they serve for one list
// only.
void DrillRun::MakeTheList(int total, QRandomGenerator& rng) {
    Nodes.assign(size_t(std::max(0, total)), RunNode{});
    for (size_t i = 0; i < Nodes.size(); ++i) Nodes[i].Place = int(i);
    Retired.clear();
    Current = 0;
    CurrentNumber = 1;
    RoundNumber = 1;
    LowDiversity = false;
    const bool choice = Setup.mode == ModeMultipleChoice;
    const int n = Setup.choices;
    for (int item = total - 1; item >= 0; --item) {
        size_t pos;
        if (Setup.randomOrder) {
            // A taken place is passed by stepping on to the next free one. There are as many
            // places as items, so a free one is always found.
            pos = size_t(rng.bounded(total));
            while (Nodes[pos].Nomer >= 0) pos = (pos + 1) % Nodes.size();
        } else {
            pos = size_t(item);
        }
        RunNode& nd = Nodes[pos];
        nd.Nomer = item;
        if (!MarkedByClip.empty() && ItemValue) {
            // Marks are matched by the item's value, not by its position in the run.
            const int v = ItemValue(item);
            nd.ShowAgain = std::find(MarkedByClip.begin(), MarkedByClip.end(), v) != MarkedByClip.end();
        }
        if (!choice) continue;
        // -1 stands for unfilled; distractorAllowed passes over such entries while the options are
        // being filled.
        nd.MChoice.assign(size_t(n), -1);
        const int right = int(rng.bounded(n));
        // The answer is placed before any wrong option, so that each of them is checked against
        // it.
        nd.MChoice[size_t(right)] = item;
        std::vector<int> takenConfident;
        for (int j = 0; j < n; ++j) {
            if (j == right) continue;
            if (j < total) {
                int found = -1;
                // Random draws keep the options varied; after 101 misses the full scan below
                // settles whether any item is allowed.
                for (int t = 0; t < 101 && found < 0; ++t) {
                    const int k = int(rng.bounded(total));
                    if (distractorAllowed(pos, item, k, true)) found = k;
                }
                // The other alphabet only when the answer's has none left; an
                // option nothing allows stays unfilled and gets a filler below.
                for (bool sameScript : {true, false})
                    for (int k = 0; k < total && found < 0; ++k)
                        if (distractorAllowed(pos, item, k, sameScript)) found = k;
                nd.MChoice[size_t(j)] = found;
            }
            if (nd.MChoice[size_t(j)] >= 0) continue;
            const bool word = Facts && Setup.scope == ScopeGroup && Facts(item).word;
            // Options beyond the items of the run come from the items left out
            // of this repeated run. The draw steps down past entries already
            // taken; entry 0 counts as taken and entry 1 leaves the option
            // unfilled, so only entries from 2 on stand in, else a filler.
            if (ConfidentCount > 0 && j >= total) {
                int e = ConfidentCount == 1 ? 1 : int(rng.bounded(ConfidentCount));
                int tries = 0;
                // With 4 entries and 3 already taken, a draw of 3 steps down to 2, and a draw of 0
                // wraps round to 3 first. The limit on tries ends the search when all entries are
                // used up.
                while (tries < 11 && (e == 0 || std::find(takenConfident.begin(), takenConfident.end(), e) != takenConfident.end())) {
                    e = e == 0 ? ConfidentCount - 1 : e - 1;
                    ++tries;
                }
                if (tries < 11) {
                    takenConfident.push_back(e);
                    if (e != 1) nd.MChoice[size_t(j)] = confidentOption(e);
                }
                // Entry 1 left the option at -1, so it goes on to a filler.
                if (nd.MChoice[size_t(j)] != -1) continue;
            }
            if (Setup.scope == ScopeGroup && word && Setup.wordsInGroup < n) {
                nd.MChoice[size_t(j)] = FillerFewWords;
            } else if (Setup.scope == ScopeGroup && !word && Setup.kanjiInGroup < n) {
                nd.MChoice[size_t(j)] = FillerFewKanji;
            } else {
                nd.MChoice[size_t(j)] = FillerLowDiversity;
                // Once set, this lifts the rule on neighbouring questions for all nodes built
                // afterwards. The two group fillers leave it alone, since there the group itself
                // is too small.
                LowDiversity = true;
            }
        }
    }
    // In a test this begins at the number of questions and goes down by one with each settled
    // answer.
    ChosenCounter = isTest() ? total : 0;
    CorrectlyChosenCounter = SkipCounter = HintCounter = 0;
    MarkedByClip.clear();
}

// Prepares the nodes for the next round and returns false when none are left, which ends the run.
bool DrillRun::ShuffleTheList(QRandomGenerator& rng) {
    std::vector<RunNode> kept, drawn;
    for (const RunNode& n : Nodes) {
        if (n.DrawnKanji > 0) drawn.push_back(n);
        else if (n.Dropped <= 0) kept.push_back(n);
    }
    // Drawn answers leave only when other questions stay: a run emptied of
    // them would end and take the test's results with it.
    if (kept.empty()) kept = std::move(drawn);
    else Retired.insert(Retired.end(), drawn.begin(), drawn.end());
    Nodes = std::move(kept);
    Current = 0;
    if (Nodes.empty()) return false;
    // A test keeps its order: drawing it again would forget the answers.
    if (Setup.randomOrder && Setup.randomizeEachRound && !isTest()) {
        // Only the item number is carried into the new node, and Place becomes its new position;
        // the rest starts from its defaults.
        std::vector<RunNode> fresh(Nodes.size());
        std::vector<bool> taken(Nodes.size(), false);
        for (RunNode& f : fresh) {
            // One to N - 1 steps from the first node: a draw never lands on it.
            const size_t n = Nodes.size();
            // With 5 nodes the draw gives 1 to 4, and node 0 is reached only by stepping on from a
            // taken one. A single node gives 0.
            size_t p = (size_t(n > 1 ? rng.bounded(int(n - 1)) : 0) + 1) % n;
            while (taken[p]) p = (p + 1) % n;
            taken[p] = true;
            f.Nomer = Nodes[p].Nomer;
            f.Place = int(&f - fresh.data());
        }
        Nodes = std::move(fresh);
    }
    return true;
}

// Moves one question on, or with toEnd several: in a test to the next unanswered question or the
// item stopAt, otherwise to the last question of the round. False means there is nothing left to
// ask.
bool DrillRun::Next(QRandomGenerator& rng, bool toEnd, bool* newRound, int stopAt) {
    if (newRound) *newRound = false;
    if (Nodes.empty()) return false;
    // The bound ends the search after about one lap, for a test in which every question is
    // answered or skipped.
    for (int guard = 0; guard <= TotalNumber(); ++guard) {
        ++Current;
        ++CurrentNumber;
        if (CurrentNumber > TotalNumber()) {
            CurrentNumber = 1;
            if (!ShuffleTheList(rng)) return false;
            Current = 0;
            ++RoundNumber;
            if (newRound) *newRound = true;
            // Outside a test a jump to the end stops at the start of a new round and does not run
            // through it.
            if (!toEnd || !isTest() || node().Chosen == Unanswered || (stopAt >= 0 && node().Nomer == stopAt)) return true;
            continue;
        }
        if (!toEnd) return true;
        // The conditional covers the whole "or" expression: the first branch is for tests, the
        // last comparison for other runs. Skipped questions are not Unanswered and are passed by.
        if (isTest() ? node().Chosen == Unanswered || (stopAt >= 0 && node().Nomer == stopAt) : CurrentNumber == TotalNumber()) return true;
    }
    return true;
}

// From the first question of a round this steps to the last one of the round before, or to its
// first with toFirst. The nodes are taken in their present order. False means the run is already
// at its very beginning.
bool DrillRun::Back(bool toFirst) {
    if (Nodes.empty() || (CurrentNumber <= 1 && RoundNumber <= 1)) return false;
    if (Current == 0) {
        CurrentNumber = TotalNumber();
        --RoundNumber;
        Current = TotalNumber() - 1;
        if (!toFirst) return true;
    }
    if (toFirst) {
        Current = 0;
        CurrentNumber = 1;
    } else {
        --Current;
        --CurrentNumber;
    }
    return true;
}

// -1 stands for no limit; otherwise the result never falls below 0.
int DrillRun::AttemptsLeft() const {
    if (Setup.attempts >= UnlimitedAttempts) return -1;
    return std::max(0, Setup.attempts - node().Attempts);
}

AnswerOutcome DrillRun::Choose(int j) {
    if (Nodes.empty() || Setup.mode != ModeMultipleChoice) return AnswerOutcome::Ignored;
    RunNode& nd = node();
    // A settled answer cannot be changed, but a skipped question may still be answered.
    if (nd.Chosen >= 0 || j < 0 || j >= int(nd.MChoice.size())) return AnswerOutcome::Ignored;
    const int o = nd.MChoice[size_t(j)];
    if (o >= FillerFewKanji || o == -1) return AnswerOutcome::Ignored;  // a filler plate answers nothing
    // A plate removed by a hint cannot be chosen, even when it has been shown again.
    if (nd.plateHint(size_t(j)) != PlateInPlay) return AnswerOutcome::Ignored;
    return settleAnswer(nd, o == nd.Nomer, j);
}

AnswerOutcome DrillRun::settleAnswer(RunNode& nd, bool correct, int chosen) {
    // With 3 attempts, two wrong ones only raise Attempts to 1 and 2; on the third, 2 + 1 reaches
    // the limit and the question closes as wrong. Without a limit only a right answer closes it.
    const bool final = correct || (Setup.attempts < UnlimitedAttempts && nd.Attempts + 1 >= Setup.attempts);
    if (!final) {
        ++nd.Attempts;
        return AnswerOutcome::WrongAttempt;
    }
    // Attempts counts wrong tries, the closing one included; a right answer adds nothing.
    if (!correct) ++nd.Attempts;
    // The question was counted as skipped and is now answered, so it leaves that counter.
    if (nd.Chosen == Skipped) --SkipCounter;
    --ChosenCounter;
    nd.Chosen = chosen;
    if (correct) ++CorrectlyChosenCounter;
    return correct ? AnswerOutcome::Right : AnswerOutcome::Wrong;
}

AnswerOutcome DrillRun::Enter(bool correct, const QString& entered, int drawnKanji) {
    if (Nodes.empty() || Setup.mode != ModeManualInput) return AnswerOutcome::Ignored;
    RunNode& nd = node();
    if (nd.Chosen >= 0) return AnswerOutcome::Ignored;
    // Stored before the answer is judged final, so a wrong try with attempts left also keeps its
    // text, until the next one replaces it.
    nd.Entered = entered;
    // A value above 0 is what makes ShuffleTheList move the node to Retired.
    nd.DrawnKanji = std::max(0, drawnKanji);
    return settleAnswer(nd, correct, correct ? TypedRight : TypedWrong);
}

bool DrillRun::Skip() {
    if (Nodes.empty()) return false;
    RunNode& nd = node();
    // Skipping twice counts once, and an answer already given is not overwritten.
    if (nd.Chosen == Unanswered) {
        ++SkipCounter;
        nd.Chosen = Skipped;
    }
    nd.Hints = 0;
    nd.Attempts = 0;
    return TestOver();
}

// The typed marks are tested first, because any other value that is not negative is taken as an
// index into the options.
bool DrillRun::isCorrect(const RunNode& n) const {
    if (n.Chosen == TypedRight) return true;
    if (n.Chosen == TypedWrong || n.Chosen < 0) return false;
    return n.Chosen < int(n.MChoice.size()) && n.MChoice[size_t(n.Chosen)] == n.Nomer;
}

// A node is listed when any one of the switched-on conditions holds. The order is right, wrong,
// had wrong tries, had hints, skipped, marked to show again; tries and hints do not count while
// the question is unanswered.
bool DrillRun::Listed(const RunNode& n, const std::array<bool, 6>& f) const {
    const bool open = n.Chosen == Unanswered;
    return (f[0] && isCorrect(n)) || (f[1] && isWrong(n)) || (f[2] && n.Attempts > 0 && !open) ||
           (f[3] && n.Hints > 0 && !open) || (f[4] && n.Chosen == Skipped) || (f[5] && n.ShowAgain);
}

// The pointers lead into Nodes and Retired and hold only until either list changes. Sorting by
// Place puts retired answers back among the others.
std::vector<const RunNode*> DrillRun::ResultNodes() const {
    std::vector<const RunNode*> all;
    all.reserve(Nodes.size() + Retired.size());
    for (const RunNode& n : Nodes) all.push_back(&n);
    for (const RunNode& n : Retired) all.push_back(&n);
    std::stable_sort(all.begin(), all.end(), [](const RunNode* a, const RunNode* b) { return a->Place < b->Place; });
    return all;
}

// Returns the items a repeat may leave out, so each mode names what has to stay. Mode 4, for
// example, keeps wrong and skipped ones; a mode outside 1 to 5 keeps only the marked ones.
std::vector<int> DrillRun::LeftOutBy(int mode) const {
    std::vector<int> out;
    for (const RunNode* np : ResultNodes()) {
        const RunNode& n = *np;
        // A question marked to show again is repeated in every mode.
        bool repeat = n.ShowAgain;
        const bool wrong = isWrong(n), skipped = n.Chosen == Skipped, inconfident = isInconfident(n);
        switch (mode) {
        case 1: repeat = repeat || wrong; break;
        case 2: repeat = repeat || wrong || inconfident; break;
        case 3: repeat = repeat || skipped; break;
        case 4: repeat = repeat || wrong || skipped; break;
        case 5: repeat = repeat || wrong || skipped || inconfident; break;
        default: break;
        }
        if (!repeat) out.push_back(n.Nomer);
    }
    return out;
}

std::vector<int> DrillRun::Marked() const {
    std::vector<int> out;
    for (const RunNode* n : ResultNodes())
        if (n->ShowAgain) out.push_back(n->Nomer);
    return out;
}

}  // namespace drills

namespace drills {

// Counts the wrong options that can still be chosen; fillers and unfilled plates are left out
// because Choose ignores them.
int DrillRun::WrongPlatesInPlay() const {
    if (Nodes.empty()) return 0;
    const RunNode& n = node();
    int wrong = 0;
    for (size_t j = 0; j < n.MChoice.size(); ++j) {
        const int o = n.MChoice[j];
        wrong += o != n.Nomer && o < FillerFewKanji && o != -1 && n.plateHint(j) == PlateInPlay;
    }
    return wrong;
}

// Removes one wrong plate as a hint and returns its index, or -1 when the question is settled or
// no wrong plate is left.
int DrillRun::TakePlateAway(QRandomGenerator& rng) {
    if (Nodes.empty() || node().Chosen >= 0 || WrongPlatesInPlay() == 0) return -1;
    RunNode& n = node();
    // The hint states may not exist yet; missing ones start as in play, so the indexing below
    // stays in range.
    n.PlateHint.resize(n.MChoice.size(), PlateInPlay);
    const int count = int(n.MChoice.size());
    const int r = int(rng.bounded(count));
    for (int i = 0; i < count; ++i) {
        // The search goes round from a random plate: with 4 plates, a start at 2 and the answer
        // there, plate 3 is tried next, then 0.
        const int j = (r + i) % count;
        const int o = n.MChoice[size_t(j)];
        if (o == n.Nomer || o >= FillerFewKanji || o == -1 || n.PlateHint[size_t(j)] != PlateInPlay) continue;
        n.PlateHint[size_t(j)] = PlateTakenAway;
        // The hint is counted only once a plate has really gone.
        TakeHint();
        return j;
    }
    return -1;
}

// Flips a removed plate between hidden and shown. A plate still in play is left alone, and no
// state leads back into play, so looking at it again does not undo the hint.
bool DrillRun::TogglePlateHint(int j) {
    if (Nodes.empty()) return false;
    RunNode& n = node();
    const int state = n.plateHint(size_t(j));
    if (state == PlateInPlay) return false;
    n.PlateHint[size_t(j)] = state == PlateTakenAway ? PlateShownAgain : PlateTakenAway;
    return true;
}

}  // namespace drills
