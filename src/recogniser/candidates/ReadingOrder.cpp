/*
 * Turns the recognised radicals into reading order, and takes back the newest stroke. Slots are
 * collected first, split ones through their parts; repeated minimum searches then sort them by
 * centre x, and each run sharing a column again by centre y, into RadicalsInReadingOrder. The undo
 * lowers the shared element count, then either reruns the recognition or clears the results the
 * old drawing left behind.
 */
#include "recogniser/candidates/ReadingOrder.h"

#include "recogniser/ChainSteps.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalRecords.h"
#include "recogniser/RecogniserState.h"
#include "recogniser/RecognitionChain.h"

#include <array>

namespace recogniser {

void OrderRadicalsForText()
{
    RadicalsInReadingOrder.fill(0);
    std::array<int, 101> collected{};
    int n = 0;
    auto collect = [&](int r) {
        if (n < 100)
            collected[++n] = r;
    };
    for (int s = 1; s <= 100; ++s) {
        const TRecognizedRadical& rad = RecognizedRadicals[s];
        // Slot 1 may be empty and the walk still goes on; from slot 2 a zero code ends it.
        // Negative codes do not end it, they are merely not collected unless the radical is split.
        if (s > 1 && rad.Code == 0)
            break;
        if (rad.IsSplit) {
            for (int k = 1; k <= RadicalPartCount && rad.Parts[k] > 0; ++k) {
                const int p = rad.Parts[k];
                // A part that is itself split is left to its own slot, where this walk collects
                // its parts.
                if (p <= 100 && !RecognizedRadicals[p].IsSplit)
                    collect(p);
            }
        } else if (rad.Code > 0) {
            collect(s);
        }
    }

    // Left to right by centre x; the earlier collected wins a tie.
    std::array<int, 101> row{};
    std::array<bool, 101> taken{};
    for (int k = 1; k <= n; ++k) {
        int best = 0;
        int bound = 10 * QuilloFieldWidth;
        for (int c = 1; c <= n; ++c)
            if (!taken[c] && RadicalCentre(collected[c]).X < bound) {
                bound = RadicalCentre(collected[c]).X;
                best = c;
            }
        if (best == 0)
            break;   // a centre beyond ten field widths: not a drawn radical
        taken[best] = true;
        row[k] = collected[best];
    }

    // Runs that share a column are read top to bottom.
    int written = 0;
    int p = 1;
    while (p <= n && row[p] > 0 && written < 12) {
        int end = p + 1;
        // Each follower is compared with the run's first radical, not with its neighbour, so a
        // chain of overlaps cannot carry the run sideways.
        while (end <= n && row[end] > 0 && RadicalsShareColumn(row[end], row[p]))
            ++end;
        if (end == p + 1) {
            RadicalsInReadingOrder[++written] = row[p];
        } else {
            std::array<bool, 101> used{};
            for (int k = p; k < end && written < 12; ++k) {
                int best = 0;
                int bound = 10 * QuilloFieldHeight;
                for (int c = p; c < end; ++c)
                    if (!used[c] && RadicalCentre(row[c]).Y < bound) {
                        bound = RadicalCentre(row[c]).Y;
                        best = c;
                    }
                if (best == 0)
                    break;
                used[best] = true;
                RadicalsInReadingOrder[++written] = row[best];
            }
        }
        p = end;
    }
}

void UndoLastStroke()
{
    if (PadElementCount <= 0)
        return;
    // Strokes already deleted at the end are dropped first: with stroke 5 deleted and 4 present, 4
    // is marked and the count becomes 3.
    while (PadElementCount > 0 && PadElements[PadElementCount].Kind == KindDeleted)
        --PadElementCount;
    if (PadElementCount <= 0)
        return;
    PadElements[PadElementCount].Kind = KindDeleted;
    PadElements[PadElementCount].PassStamp = -1;   // erased: no pass may count it as changed
    --PadElementCount;
    if (PadElementCount > 0) {
        RerunRecognition();
        return;
    }
    // Nothing left: no radical or candidate of the old drawing may outlive it.
    ClearRecognizedRadicals();
    RecognizedRadicalCount = 0;
    RadicalsInReadingOrder.fill(0);
    PadSearchKanji.fill(0);
    AcceptedSearchKanji.fill(0);
    BestCandidateKanji = 0;
}

}  // namespace recogniser
