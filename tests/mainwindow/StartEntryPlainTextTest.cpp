// The kanji the window shows at start has its plain-text copy whole and
// shown from its first line (the memo is made when its tab is first shown,
// in a window that has the focus), as when the same kanji is shown again.
#include "common/FullDatabaseWindow.h"
#include "toolkit/Syllables.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class StartEntryPlainText : public testsupport::FullDatabaseWindowTest,
                            public ::testing::WithParamInterface<const char*> {
protected:
    StartEntryPlainText() { edition = QString::fromLatin1(GetParam()); }
    QString memoText() {
        form->EntryTabControl->setCurrentWidget(form->AaTab);
        QTest::qWait(1);
        return form->PlainTextMemo ? form->PlainTextMemo->toPlainText() : QString();
    }
};

TEST_P(StartEntryPlainText, TheStartKanjisCopyOpensWithItsHeaderLine) {
    const int kanji = form->RandomStartKanji;
    ASSERT_GT(kanji, 0) << "no kanji was chosen at start";
    ASSERT_EQ(form->Entry->KAI, kanji);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const QString atStart = memoText();
    ASSERT_NE(form->PlainTextMemo, nullptr);
    // The copy is shown from its first line, not scrolled past it.
    EXPECT_EQ(form->PlainTextMemo->verticalScrollBar()->value(), 0);
    EXPECT_EQ(form->PlainTextMemo->cursorForPosition(QPoint(1, 1)).blockNumber(), 0);
    const QString first = atStart.section(QLatin1Char('\n'), 0, 0);
    SCOPED_TRACE(first.toStdString());
    // The kanji, an ideographic space, its basic meaning in quotes, then the
    // readings and counts after bars.
    EXPECT_TRUE(first.startsWith(CodeToText(kanji) + QStringLiteral("　"))) << kanji;
    EXPECT_GE(first.count(QStringLiteral(" | ")), 3);

    // The same kanji shown again (from the history) gives the same copy.
    form->EntryTabControl->setCurrentWidget(form->EntryTab);
    form->Entry->InsertEntry(kanji);
    EXPECT_EQ(memoText(), atStart);
}

INSTANTIATE_TEST_SUITE_P(Editions, StartEntryPlainText, ::testing::Values("zorvane", "velmora"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
