// The nothing-found panel on its own, offscreen: whatever the user searched
// for, the panel stays inside the window that holds it with its buttons in
// sight.

#include "search/widgets/NothingFoundPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

bool inside(const QWidget* child, const QWidget* panel) {
    return child->isHidden() || QRect(QPoint(0, 0), panel->size()).contains(child->geometry());
}

}  // namespace

TEST(NothingFoundPanel, LongReadingsAndMeaningsKeepThePanelInsideItsWindow) {
    const QString longMeaning = u("абвгд").repeated(40);
    const QString longReading = u("kawa").repeated(50);
    struct Case {
        const char* name;
        int language;
        bool fromRadicalTable;
        QString reading, meaning;
        QString readingStart, meaningStart;  // how the cut lines begin
        QString readingEnd, meaningEnd;      // and end
    };
    const Case cases[] = {
        {"words, a long Russian meaning", 2, false, {}, longMeaning, {}, u("значение («абвгд"), {}, u("абвгд»)")},
        {"kanji, a long reading", 1, true, longReading, {}, u("reading (\"kawa"), {}, u("kawa\")"), {}},
        {"kanji, both long", 2, true, longReading, longMeaning, u("чтение («kawa"), u("значение («абвгд"),
         u("kawa»),"), u("абвгд»)")},
        // Past eight lines the meaning shows its beginning and an ellipsis.
        {"words, a meaning too long for eight lines", 2, false, {}, longMeaning.repeated(8), {}, u("значение («абвгд"), {},
         QString(QChar(0x2026))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(640, 600);
        auto* panel = new TNothingFoundPanel(&window);
        search::NothingFoundInput in;
        in.language = c.language;
        in.fromRadicalTable = c.fromRadicalTable;
        in.reading = c.reading;
        in.meaning = c.meaning;
        panel->ShowMessage(in);
        EXPECT_LE(panel->width(), window.width() - 20);
        EXPECT_TRUE(panel->OKButton->isVisibleTo(panel));
        for (const QWidget* w : {static_cast<QWidget*>(panel->OKButton), static_cast<QWidget*>(panel->FurtherSearchButton),
                                 static_cast<QWidget*>(panel->ReadingLabel), static_cast<QWidget*>(panel->MeaningLabel),
                                 static_cast<QWidget*>(panel->TheCheckBox), static_cast<QWidget*>(panel->JointSearchBox)})
            EXPECT_TRUE(inside(w, panel)) << w->objectName().toStdString() << " at " << w->x() << "+" << w->width();
        const std::pair<QLabel*, QString> lines[] = {{panel->ReadingLabel, c.reading}, {panel->MeaningLabel, c.meaning}};
        for (const auto& [label, typed] : lines) {
            if (typed.isEmpty()) {
                EXPECT_TRUE(label->isHidden());
                continue;
            }
            const QString start = label == panel->ReadingLabel ? c.readingStart : c.meaningStart;
            const QString end = label == panel->ReadingLabel ? c.readingEnd : c.meaningEnd;
            // The line wraps rather than widening the panel.
            EXPECT_TRUE(label->text().contains(QLatin1Char('\n')));
            const QString joined = QString(label->text()).remove(QLatin1Char('\n'));
            EXPECT_TRUE(joined.startsWith(start)) << label->text().toStdString();
            EXPECT_TRUE(joined.endsWith(end)) << label->text().toStdString();
            if (joined.contains(QChar(0x2026))) {
                // The hint holds a cut line whole.
                EXPECT_TRUE(label->toolTip().contains(typed));
            } else {
                // Wrapped whole: the lines joined again give the typed text.
                EXPECT_TRUE(joined.contains(typed));
                EXPECT_EQ(label->toolTip(), QString());
            }
        }
    }
}

TEST(NothingFoundPanel, ShortLinesStayWholeAfterALongOne) {
    QWidget window;
    window.resize(640, 600);
    auto* panel = new TNothingFoundPanel(&window);
    search::NothingFoundInput in;
    in.language = 2;
    in.fromRadicalTable = false;
    in.meaning = u("ёлка").repeated(600);  // past eight wrapped lines
    panel->ShowMessage(in);
    ASSERT_NE(panel->MeaningLabel->toolTip(), QString());
    // The next search was an ordinary one: its line is whole, with no hint.
    in.meaning = u("ёлка");
    panel->ShowMessage(in);
    EXPECT_EQ(panel->MeaningLabel->text(), u("значение («ёлка»)"));
    EXPECT_EQ(panel->MeaningLabel->toolTip(), QString());
    EXPECT_LT(panel->width(), window.width() - 20);
}

// The auto-close sentence takes two lines: the box with its first words, and
// below them the rest with the delay, which shows only while the box is ticked.
TEST(NothingFoundPanel, AutoCloseSentenceOnTwoLines) {
    const struct {
        int language;
        const char* first;
        const char* second;
        const char* after;
        const char* sec;
    } cases[] = {
        {1, "Automatically close this", "and all similar messages", "after", "sec"},
        {2, "Автоматически закрывать это", "и все аналогичные сообщения", "через", "сек."},
        {3, "Chiudi automaticamente questo", "e tutti i messaggi simili", "dopo", "sec"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        QWidget window;
        window.resize(800, 600);
        auto* panel = new TNothingFoundPanel(&window);
        panel->CloseIndex = 3;
        search::NothingFoundInput in;
        in.language = c.language;
        in.meaning = u("parfait");
        panel->ShowMessage(in);
        EXPECT_EQ(panel->TheCheckBox->text(), u(c.first));
        EXPECT_EQ(panel->AutoCloseLabel2->text(), u(c.second));
        EXPECT_EQ(panel->AfterLabel->text(), u(c.after));
        EXPECT_EQ(panel->SecLabel->text(), u(c.sec));
        const QRect box = panel->TheCheckBox->geometry(), rest = panel->AutoCloseLabel2->geometry();
        EXPECT_GE(rest.top(), box.bottom() - 2);
        EXPECT_GT(rest.left(), box.left());  // under the box's text, not under the box
        EXPECT_EQ(panel->AfterLabel->geometry().center().y(), rest.center().y());
        EXPECT_TRUE(panel->AfterLabel->isVisibleTo(panel));
        panel->TheCheckBox->click();
        EXPECT_FALSE(panel->AfterLabel->isVisibleTo(panel));
        EXPECT_FALSE(panel->SecLabel->isVisibleTo(panel));
        EXPECT_TRUE(panel->AutoCloseLabel2->isVisibleTo(panel));
        // OK keeps the choice: no automatic closing.
        panel->OKButton->click();
        EXPECT_EQ(panel->CloseIndex, 9);
    }
}

// The panel takes the focus on its first button, which Enter presses: the
// further search when it is offered, else OK.
TEST(NothingFoundPanel, EnterPressesTheFocusedButton) {
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered);
        QWidget window;
        window.resize(800, 600);
        window.show();
        auto* panel = new TNothingFoundPanel(&window);
        int further = 0;
        panel->FurtherSearch = [&further](const search::NothingFoundInput&) { ++further; };
        search::NothingFoundInput in;
        in.language = 1;
        in.meaning = u("parfait");
        in.offerEnabled = offered;
        panel->ShowMessage(in);
        QWidget* focused = offered ? static_cast<QWidget*>(panel->FurtherSearchButton) : panel->OKButton;
        ASSERT_TRUE(focused->isVisibleTo(panel));
        if (!offered) {
            // Alone, OK is a third of the panel wide, centred.
            QApplication::processEvents();
            const QRect ok = panel->OKButton->geometry();
            EXPECT_NEAR(ok.width(), panel->width() / 3, 2);
            EXPECT_NEAR(ok.center().x(), panel->width() / 2, 3);
        }
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_EQ(further, offered ? 1 : 0);
        EXPECT_TRUE(panel->isHidden());
    }
}
