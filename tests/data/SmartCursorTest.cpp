/*
 * Checks that a cursor object, when destroyed or reset, puts back the cursor it found when made.
 * The cursor is shared program-wide, so each test must leave the arrow behind.
 */
#include "data/SmartCursor.h"

#include <QGuiApplication>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

TEST(SmartCursor, RestoresThePreviousCursorEvenOnError) {
    ASSERT_EQ(TSmartCursor::current(), Qt::ArrowCursor);
    try {
        ISmartCursor busy = TSmartCursor::HourGlass();
        EXPECT_EQ(TSmartCursor::current(), Qt::WaitCursor);
        // Unwinding destroys busy before the handler is entered, so no explicit reset is needed.
        throw std::runtime_error("search failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(TSmartCursor::current(), Qt::ArrowCursor);
}

TEST(SmartCursor, NestedObjectsRestoreInReverseOrder) {
    {
        ISmartCursor outer = TSmartCursor::HourGlass();
        {
            ISmartCursor inner = TSmartCursor::HourGlass();
            ISmartCursor normal = TSmartCursor::DefaultCursor();
            EXPECT_EQ(TSmartCursor::current(), Qt::ArrowCursor);
        }
        // Locals die in reverse: normal gave back inner's hourglass, then inner gave back outer's.
        EXPECT_EQ(TSmartCursor::current(), Qt::WaitCursor);
    }
    EXPECT_EQ(TSmartCursor::current(), Qt::ArrowCursor);
    // Released in the order of making, the inner one's saved hourglass comes back.
    ISmartCursor a = TSmartCursor::HourGlass();
    ISmartCursor b = TSmartCursor::HourGlass();
    // a found the arrow when made, so the arrow shows although b is still held.
    a.reset();
    EXPECT_EQ(TSmartCursor::current(), Qt::ArrowCursor);
    b.reset();
    EXPECT_EQ(TSmartCursor::current(), Qt::WaitCursor);
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace
