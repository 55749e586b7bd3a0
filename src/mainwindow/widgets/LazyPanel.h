#pragma once
// A panel made the first time something needs it, so that what the first
// paint does not show costs nothing at start. Code that wires itself into
// the panel queues its wiring; it runs as soon as the panel is made (or at
// once when it already is).

#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

template <class T>
class LazyPanel {
public:
    // The maker builds the panel and its own wiring; it runs once.
    void setMaker(std::function<T*()> make) { m_make = std::move(make); }

    // The panel, made and wired on the first call; null only without a maker.
    T* get() {
        if (m_panel || m_building || !m_make) return m_panel;
        m_building = true;
        T* made = m_make();
        m_panel = made;
        m_building = false;
        // A hook may queue another; each runs once, in the order queued.
        for (size_t i = 0; made && i < m_hooks.size(); ++i) m_hooks[i](made);
        m_hooks.clear();
        return m_panel;
    }

    // The panel if it was made, else null: for code that only looks.
    T* built() const { return m_panel; }

    void whenBuilt(std::function<void(T*)> hook) {
        if (m_panel) hook(m_panel);
        else m_hooks.push_back(std::move(hook));
    }

private:
    std::function<T*()> m_make;
    QPointer<T> m_panel;
    bool m_building = false;
    std::vector<std::function<void(T*)>> m_hooks;
};
