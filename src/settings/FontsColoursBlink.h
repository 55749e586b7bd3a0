#pragma once
// The rhythm of the fonts-and-colours page: the selected element blinks
// (off 400 ms after the click, then on 2000 ms and off 400 ms), and while
// nothing is selected a tour blinks every element of the tab in turn (off
// 300 ms, on 300 ms). One shared phase counter: only one of the two runs.

namespace fac {

inline constexpr int SelectionBlinkMs = 400;
inline constexpr int TourStepMs = 300;

// The element the tour shows at a step (1..37 the entry tab, 42..66 the
// other one); 0 for a step without an element.
int TourElement(int step);

class Blinker {
public:
    // A click: the element starts off; the tour ends.
    void Select(int element);
    // The tour from a tab's starting point (0 the entry tab, 41 the other); the selection ends.
    void StartTour(int startingPoint);
    void Stop();
    // After a font or colour choice: the selection's next tick starts a
    // whole on phase.
    void Restart();

    // One tick of the running timer (SelectionBlinkMs for the selection,
    // TourStepMs for the tour).
    void Tick();

    bool Selecting() const { return m_mode == Mode::Selection; }
    bool Touring() const { return m_mode == Mode::Tour; }
    // The element blinking now (the selection's or the tour's), 0 none, and
    // whether it is shown at this moment.
    int Element() const;
    bool On() const { return m_on; }
    int TourStep() const { return m_step; }

private:
    enum class Mode { Idle, Selection, Tour };
    Mode m_mode = Mode::Idle;
    int m_counter = 0;
    int m_selected = 0;
    int m_step = 0;
    bool m_on = true;
};

}  // namespace fac
