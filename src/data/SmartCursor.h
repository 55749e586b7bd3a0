#pragma once
// Shows a cursor for the life of a scope and puts the previous one back
// however the scope ends. Nested objects restore in reverse order.

#include <Qt>

#include <memory>

class TSmartCursor {
public:
    explicit TSmartCursor(Qt::CursorShape shape);
    ~TSmartCursor();
    TSmartCursor(const TSmartCursor&) = delete;
    TSmartCursor& operator=(const TSmartCursor&) = delete;

    static std::shared_ptr<TSmartCursor> HourGlass() { return std::make_shared<TSmartCursor>(Qt::WaitCursor); }
    static std::shared_ptr<TSmartCursor> HandPoint() { return std::make_shared<TSmartCursor>(Qt::PointingHandCursor); }
    static std::shared_ptr<TSmartCursor> AppStart() { return std::make_shared<TSmartCursor>(Qt::BusyCursor); }
    static std::shared_ptr<TSmartCursor> DefaultCursor() { return std::make_shared<TSmartCursor>(Qt::ArrowCursor); }

    // The cursor the program shows now (the arrow when none is set).
    static Qt::CursorShape current();

private:
    bool m_active = false;  // false without a GUI: nothing to change
    Qt::CursorShape m_previous = Qt::ArrowCursor;
};
using ISmartCursor = std::shared_ptr<TSmartCursor>;
