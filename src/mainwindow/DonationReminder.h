#pragma once
// When the donation reminder is due and what its answers do to the run
// counter (settings line sDM). The reminder belongs to the Russian edition;
// without a donation address it still shows, only its pay button is off.

#include <QPoint>
#include <QSize>
#include <QString>

namespace donation {

constexpr int DueAtRun = 10;
constexpr int AlreadyHelped = 100;

// The counter after the start-up rule: a counter of 100 or more saved by
// another version than 8.4 starts again from 0 (Russian edition).
int CounterAtStart(int counter, const QString& savedVersion, bool russianEdition);
bool Due(bool russianEdition, int counterAtStart);

enum class Answer { Pay, Later, Already, Closed };
int CounterAfter(int counter, Answer a);

// Where the window goes: in layout mode 3 centred over the entry tabs, 5
// pixels right and 3 below their top; otherwise centred on the main window.
struct PlacementInput {
    int layoutMode = 3;
    QPoint mainWindowTopLeft;
    QSize mainWindowSize;
    QPoint entryTabsTopLeft;  // in the main window
    int entryTabsWidth = 0;
    QSize windowSize;
    double screenScale = 1.0;
};
QPoint Placement(const PlacementInput& in);

}  // namespace donation
