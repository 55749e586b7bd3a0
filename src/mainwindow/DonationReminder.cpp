/*
 * Keeps the reminder's run counter and works out where its window goes, holding no state between
 * calls. CounterAtStart's result feeds Due, which matches 10 exactly, so a counter already past 10
 * does not bring the reminder up.
 */
#include "mainwindow/DonationReminder.h"

#include <cmath>

namespace donation {

namespace {
// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int round(double v) { return int(std::nearbyint(v)); }
}  // namespace

int CounterAtStart(int counter, const QString& savedVersion, bool russianEdition) {
    if (russianEdition && !savedVersion.startsWith(QLatin1String("8.4")) && counter >= AlreadyHelped) return 0;
    return counter;
}

bool Due(bool russianEdition, int counterAtStart) { return russianEdition && counterAtStart == DueAtRun; }

int CounterAfter(int counter, Answer a) {
    switch (a) {
    case Answer::Pay:
    case Answer::Later: return 0;
    case Answer::Already: return AlreadyHelped;
    case Answer::Closed: return counter;
    }
    return counter;
}

QPoint Placement(const PlacementInput& in) {
    const double s = in.screenScale > 0 ? in.screenScale : 1.0;
    if (in.layoutMode == 3) {
        // At scale 1, with tabs 800 wide, a window 400 wide and both origins at 0, left is 400 -
        // 200 + 5 = 205.
        const int left = round(in.entryTabsWidth / s / 2 - round(in.windowSize.width() / s / 2) +
                               in.mainWindowTopLeft.x() + in.entryTabsTopLeft.x()) +
                         5;
        const int top = round(in.mainWindowTopLeft.y() + in.entryTabsTopLeft.y() + 3);
        return {left, top};
    }
    const int left = in.mainWindowTopLeft.x() +
                     round(in.mainWindowSize.width() / s / 2 - round(in.windowSize.width() / s / 2));
    const int top = in.mainWindowTopLeft.y() +
                    round(in.mainWindowSize.height() / s / 2 - round(in.windowSize.height() / s / 2));
    return {left, top};
}

}  // namespace donation
