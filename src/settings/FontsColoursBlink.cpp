/*
 * Drives the blinking of the fonts-and-colours page as a small state machine advanced by Tick.
 * Select, StartTour and Stop choose the mode and preset the shared counter, so that the first tick
 * falls in the right phase. Element and On then tell the page what to draw. The tour keeps a step
 * rather than an element, and TourElement turns it into an element number through the table.
 */
#include "settings/FontsColoursBlink.h"

#include <utility>

namespace fac {

namespace {
// clang-format off
constexpr std::pair<int, int> kTourOrder[] = {
    {1, 5},
    {2, 6},
    {3, 1},
    {4, 7},
    {5, 3},
    {6, 2},
    {7, 8},
    {8, 35},
    {9, 9},
    {10, 37},
    {11, 10},
    {12, 11},
    {13, 34},
    {14, 36},
    {15, 12},
    {16, 31},
    {17, 13},
    {18, 14},
    {19, 15},
    {20, 22},
    {21, 4},
    {22, 16},
    {23, 17},
    {24, 32},
    {25, 18},
    {26, 19},
    {27, 28},
    {28, 29},
    {29, 27},
    {30, 20},
    {31, 21},
    {32, 33},
    {33, 23},
    {34, 24},
    {35, 25},
    {36, 26},
    {37, 30},
    {42, 41},
    {43, 42},
    {44, 49},
    {45, 50},
    {46, 43},
    {47, 47},
    {48, 48},
    {49, 44},
    {50, 45},
    {51, 46},
    {52, 51},
    {53, 52},
    {54, 55},
    {55, 53},
    {56, 54},
    {57, 56},
    {58, 57},
    {59, 58},
    {60, 59},
    {61, 60},
    {62, 66},
    {63, 61},
    {64, 62},
    {65, 63},
    {66, 68},
    {67, 64}
};
// clang-format on
}  // namespace

int TourElement(int step) {
    for (const auto& [s, e] : kTourOrder)
        if (s == step) return e;
    // Steps outside the table, such as the starting points 0 and 41, have no element, so nothing
    // blinks until the first advance.
    return 0;
}

void Blinker::Select(int element) {
    m_mode = Mode::Selection;
    m_selected = element;
    // With the counter at 5 the next tick shows the element and begins a whole on phase.
    m_counter = 5;
    m_on = false;
}

void Blinker::StartTour(int startingPoint) {
    m_mode = Mode::Tour;
    m_selected = 0;
    m_step = startingPoint;
    m_counter = -1;
    m_on = true;
}

void Blinker::Stop() {
    m_mode = Mode::Idle;
    m_selected = 0;
    m_on = true;
}

void Blinker::Restart() {
    if (m_mode == Mode::Selection) m_counter = 5;
}

int Blinker::Element() const {
    if (m_mode == Mode::Selection) return m_selected;
    if (m_mode == Mode::Tour) return TourElement(m_step);
    return 0;
}

void Blinker::Tick() {
    if (m_mode == Mode::Selection) {
        // On for five ticks, off for one.
        if (m_counter >= 5) {
            m_on = true;
            m_counter = 0;
        } else if (m_counter == 4) {
            m_on = false;
            m_counter = 5;
        } else {
            ++m_counter;
        }
    } else if (m_mode == Mode::Tour) {
        // One idle tick first; then each element off for a tick and on for one.
        if (++m_counter <= 0) return;
        if (m_counter == 2) {
            m_counter = 0;
            m_on = true;
            return;
        }
        ++m_step;
        // The tour wraps within its tab: 37 is followed by 1, and 66 by 42.
        if (m_step == 38) m_step = 1;
        else if (m_step == 67) m_step = 42;
        m_on = false;
        m_counter = 1;
    }
}

}  // namespace fac
