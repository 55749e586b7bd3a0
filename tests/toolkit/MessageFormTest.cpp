#include "common/ProgramGlobals.h"
#include "common/TestSupport.h"
#include "settings/DisplayEnvironment.h"
#include "data/ProgramState.h"
#include "toolkit/widgets/MessageForm.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include <cmath>

#include <gtest/gtest.h>

namespace {

class MessageFormTest : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    void SetUp() override {
        ResetProgramState();
        WorkAreaWidth = 1600;
        WorkAreaHeight = 1000;
        WorkAreaLeft = WorkAreaTop = 0;
        MessageServices = {};
    }
    void TearDown() override {
        SetNextMessageAnswer(std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetProgramState();
    }
};

TEST_F(MessageFormTest, ItalianFallsBackToEnglishAndReportsNo) {
    InterfaceLanguage = LangItalian;
    SetNextMessageAnswer(MessageAnswer::No);
    ShowAppMessage(7, 2, QStringLiteral("Текст"), QStringLiteral("English text"), QString());
    TMessageForm* f = LastMessageForm();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Attenzione"));
    EXPECT_EQ(f->Label1->text(), QStringLiteral("English text"));
    EXPECT_EQ(f->OKButton->text(), QStringLiteral("Si"));
    EXPECT_EQ(f->NoButton->text(), QStringLiteral("No"));
    EXPECT_FALSE(f->CancelButton->isVisibleTo(f));
    EXPECT_TRUE(MessageAnswerNo);
    EXPECT_FALSE(MessageAnswerOK);
}

TEST_F(MessageFormTest, LanguageChoosesTheText) {
    struct Case { int lang; const char* text; const char* caption; const char* cancel; } cases[] = {
        {LangEnglish, "E", "Error", "Cancel"}, {LangRussian, "R", "Ошибка", "Отмена"}, {LangItalian, "I", "Errore", "Cancel"}};
    for (const auto& tc : cases) {
        InterfaceLanguage = tc.lang;
        SetNextMessageAnswer(MessageAnswer::OK);
        ShowAppMessage(0, 1, QStringLiteral("R"), QStringLiteral("E"), QStringLiteral("I"));
        EXPECT_EQ(LastMessageForm()->Label1->text(), QString::fromUtf8(tc.text));
        EXPECT_EQ(LastMessageForm()->windowTitle(), QString::fromUtf8(tc.caption));
        EXPECT_EQ(LastMessageForm()->CancelButton->text(), QString::fromUtf8(tc.cancel));
        EXPECT_TRUE(MessageAnswerOK);
    }
}

TEST_F(MessageFormTest, WidthAndPlacement) {
    SetNextMessageAnswer(MessageAnswer::OK);
    ShowAppMessage(1, 0, QString(), QStringLiteral("ok"), QString());
    TMessageForm* f = LastMessageForm();
    EXPECT_EQ(f->width(), 140);
    // Centred on the work area, with its window frame.
    EXPECT_NEAR(f->x(), (1600 - f->frameGeometry().width()) / 2, 1);
    EXPECT_NEAR(f->y(), (1000 - f->frameGeometry().height()) / 2, 1);

    SetNextMessageAnswer(MessageAnswer::Cancel);
    ShowAppMessageAt(4, 3, QString(), QStringLiteral("ok?"), QString(), 500, 990);
    f = LastMessageForm();
    EXPECT_EQ(f->width(), 61 * 3 + 80);
    EXPECT_EQ(f->frameGeometry().bottom() + 1, 1000 - 50);  // lifted to end 50 above the bottom
    EXPECT_EQ(f->x(), int(std::nearbyint(500 - f->frameGeometry().width() / 2.0)));  // a half rounds to even
    EXPECT_EQ(MessagePosX, 500);  // Cancel does not consume the position; OK does

    SetNextMessageAnswer(MessageAnswer::OK);
    ShowAppMessageAt(1, 0, QString(), QStringLiteral("x"), QString(), 0, 300);
    EXPECT_NEAR(LastMessageForm()->x(), (1600 - LastMessageForm()->frameGeometry().width()) / 2, 1);
    EXPECT_EQ(MessagePosX, 0);
}

// A line longer than the work area is wide is wrapped there: the whole box
// and its OK button stay on a small screen and no word is lost; texts that
// fit keep their own lines.
TEST_F(MessageFormTest, LongLineIsWrappedOnASmallWorkArea) {
    WorkAreaWidth = 800;
    WorkAreaHeight = 600;
    const QString longLine = QStringLiteral("The file samples.kdg is damaged: 1 group(s) are marked \"CORRUPTED FILE!\" in "
                                            "their descriptions. The other groups were read and can be used as before.");
    const struct {
        const char* name;
        QString text;
        bool wrapped;
    } cases[] = {
        {"one long line", longLine, true},
        {"short lines", QStringLiteral("First line\nsecond line"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetNextMessageAnswer(MessageAnswer::OK);
        ShowAppMessage(0, 0, QString(), c.text, QString());
        TMessageForm* f = LastMessageForm();
        const QRect area(0, 0, 800, 600);
        EXPECT_TRUE(area.contains(f->frameGeometry())) << f->frameGeometry().width() << "x" << f->frameGeometry().height();
        EXPECT_TRUE(f->rect().contains(f->OKButton->geometry()));
        EXPECT_TRUE(f->rect().contains(f->Label1->geometry()));
        EXPECT_EQ(f->Label1->text(), c.text);
        EXPECT_EQ(f->Label1->wordWrap(), c.wrapped);
        // All of the text fits in the label as laid out.
        const QRect needed = f->Label1->fontMetrics().boundingRect(QRect(0, 0, f->Label1->width(), 10000),
                                                                   Qt::AlignCenter | Qt::TextWordWrap, c.text);
        EXPECT_LE(needed.height(), f->Label1->height());
    }
}

// A work area that does not start at 0,0 (a panel on the left or top, a
// second screen), and boxes near its right and bottom edges.
TEST(MessageBoxPlace, CentredOnTheWorkAreaOrAtTheRequestedPoint) {
    const QRect area(200, 50, 1400, 950);  // a panel 200 wide on the left, 50 high on top
    const QSize box(300, 100);
    struct Case {
        const char* name;
        std::optional<QPoint> requested;
        QPoint expected;
    } cases[] = {
        {"no place asked: centred on the work area", std::nullopt, QPoint(200 + 550, 50 + 425)},
        {"requested point", QPoint(700, 300), QPoint(550, 300)},
        {"requested at the right edge", QPoint(1580, 300), QPoint(1600 - 300, 300)},
        {"requested left of the work area", QPoint(100, 20), QPoint(200 + 10, 50 + 10)},
        {"requested near the bottom: lifted", QPoint(700, 990), QPoint(550, 1000 - 50 - 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = MessageBoxPlace(box, area, c.requested);
        EXPECT_EQ(at, c.expected);
        EXPECT_TRUE(area.contains(QRect(at, box))) << at.x() << "," << at.y();
    }
    // A box wider than the work area starts at its left.
    EXPECT_EQ(MessageBoxPlace(QSize(1500, 100), area, std::nullopt).x(), 200);
}

// The real box on a work area with an offset: on the work area's centre
// when no place is asked for, and inside it near an edge.
TEST_F(MessageFormTest, BoxStaysOnAWorkAreaWithAnOffset) {
    WorkAreaLeft = 300;
    WorkAreaTop = 40;
    WorkAreaWidth = 1300;
    WorkAreaHeight = 960;
    const QRect area(300, 40, 1300, 960);
    // The box with its window frame.
    const auto outer = [](const QWidget* w) { return w->frameGeometry(); };
    const auto at = [&](const QWidget* w) {
        const QRect r = outer(w);
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    };

    SetNextMessageAnswer(MessageAnswer::OK);
    ShowAppMessage(1, 0, QString(), QStringLiteral("centred"), QString());
    TMessageForm* f = LastMessageForm();
    EXPECT_NEAR(outer(f).center().x(), area.center().x(), 1.5) << at(f);
    EXPECT_NEAR(outer(f).center().y(), area.center().y(), 1.5) << at(f);

    SetNextMessageAnswer(MessageAnswer::Cancel);
    ShowAppMessageAt(4, 3, QString(), QStringLiteral("at the right edge?"), QString(), 1590, 500);
    f = LastMessageForm();
    EXPECT_TRUE(area.contains(outer(f))) << at(f);
    EXPECT_EQ(outer(f).right(), area.right()) << at(f);

    // A box of a window asked for no place: on the work area's centre, not
    // over its window, wherever the window stands.
    QWidget main;
    for (const QRect& window : {QRect(400, 200, 600, 400), QRect(1400, 800, 600, 400)}) {
        main.setGeometry(window);
        TMessageForm box(&main);
        SetNextMessageAnswer(MessageAnswer::OK);
        box.ShowMessage(1, 0, QString(), QStringLiteral("of its window"), QString());
        EXPECT_NEAR(outer(&box).center().x(), area.center().x(), 1.5) << at(&box);
        EXPECT_NEAR(outer(&box).center().y(), area.center().y(), 1.5) << at(&box);
    }

    // The exit question too: centred on the work area when it cannot go under the window's top.
    bool confirmed = false, withoutAsking = false, alwaysAsk = true;
    TQuestionForm q(confirmed, withoutAsking, alwaysAsk, &main);
    SetNextQuestionAnswer(std::make_pair(false, false));
    q.AskTheLastQuestion();
    EXPECT_NEAR(outer(&q).center().x(), area.center().x(), 1.5) << at(&q);
    EXPECT_TRUE(area.contains(outer(&q))) << at(&q);
}

TEST_F(MessageFormTest, EscapeAndCancelLeaveNoAnswer) {
    MessageAnswerOK = true;
    SetNextMessageAnswer(MessageAnswer::Cancel);
    ShowAppMessage(1, 1, QString(), QStringLiteral("x"), QString());
    EXPECT_FALSE(MessageAnswerOK);
    EXPECT_FALSE(MessageAnswerNo);
    SetNextMessageAnswer(MessageAnswer::Escape);
    ShowAppMessage(4, 2, QString(), QStringLiteral("x"), QString());
    EXPECT_FALSE(MessageAnswerOK);
    EXPECT_FALSE(MessageAnswerNo);
}

TEST_F(MessageFormTest, ModelessKindActsWhenAnsweredLater) {
    int plain = 0, timer = 0;
    MessageServices.wordDictPlainText = [&] { ++plain; };
    MessageServices.enableDeferredTimer = [&] { ++timer; };
    ShowAppMessage(24, 2, QString(), QStringLiteral("Plain text?"), QString());
    TMessageForm* f = LastMessageForm();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(plain, 0);  // the caller has returned already
    QTest::mouseClick(f->OKButton, Qt::LeftButton);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(timer, 1);
    EXPECT_TRUE(MessageAnswerOK);
}

TEST_F(MessageFormTest, ReadingBoxFocusRebuildsTheCaption) {
    int rebuilt = 0;
    MessageServices.radicalTableReadingFocused = [] { return true; };
    MessageServices.formTheCaption = [&](bool withSpace) { rebuilt += withSpace ? 1 : 100; };
    SetNextMessageAnswer(MessageAnswer::OK);
    ShowAppMessage(1, 0, QString(), QStringLiteral("x"), QString());
    EXPECT_TRUE(ReadingBoxFocused);
    EXPECT_EQ(rebuilt, 1);
}

TEST_F(MessageFormTest, ExitQuestion) {
    bool confirmed = false, withoutAsking = false, alwaysAsk = false;
    QMainWindow main;
    main.setGeometry(100, 100, 800, 600);
    {
        TQuestionForm q(confirmed, withoutAsking, alwaysAsk, &main);
        SetNextQuestionAnswer(std::make_pair(true, true));
        q.AskTheLastQuestion();
        EXPECT_TRUE(q.RememberBox->isVisibleTo(&q));
        EXPECT_EQ(q.width(), 190);
        EXPECT_EQ(q.x(), 100 + (800 - q.frameGeometry().width()) / 2);
        EXPECT_EQ(q.y(), 300);
    }
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(withoutAsking);

    confirmed = false;
    alwaysAsk = true;
    main.setGeometry(1400, 100, 800, 600);  // the question would stick out: centred instead
    {
        TQuestionForm q(confirmed, withoutAsking, alwaysAsk, &main);
        SetNextQuestionAnswer(std::make_pair(false, false));
        InterfaceLanguage = LangRussian;
        q.AskTheLastQuestion();
        EXPECT_FALSE(q.RememberBox->isVisibleTo(&q));
        EXPECT_EQ(q.x(), (1600 - q.frameGeometry().width()) / 2);
        EXPECT_EQ(q.TheLabel->text(), QStringLiteral("Закрыть программу?"));
    }
    EXPECT_FALSE(confirmed);
    EXPECT_FALSE(alwaysAsk);  // consumed by one question
    EXPECT_TRUE(withoutAsking);  // No never clears the saved choice
}

// Enter presses the button that has the focus; the arrows move the focus first.
TEST_F(MessageFormTest, EnterPressesTheFocusedButton) {
    struct Case { int rightArrows; bool ok, no; } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const auto& tc : cases) {
        bool stillOpen = false;
        QTimer::singleShot(0, [&] {
            TMessageForm* f = LastMessageForm();
            for (int i = 0; i < tc.rightArrows; ++i) QTest::keyClick(f->focusWidget(), Qt::Key_Right);
            QTest::keyClick(f->focusWidget(), Qt::Key_Return);
            // A box that ignored the key would wait for ever: close it and say so.
            if (f->isVisible()) {
                stillOpen = true;
                f->reject();
            }
        });
        MessageAnswerOK = MessageAnswerNo = false;
        ShowAppMessage(4, 3, QString(), QStringLiteral("Save the changes?"), QString());
        EXPECT_FALSE(stillOpen) << tc.rightArrows;
        EXPECT_EQ(MessageAnswerOK, tc.ok) << tc.rightArrows;
        EXPECT_EQ(MessageAnswerNo, tc.no) << tc.rightArrows;
    }
}

// Every caption fits its button and every text its box, in all three languages.
TEST_F(MessageFormTest, TextsFitInEveryLanguage) {
    const auto fits = [](QWidget* w, const QSize& needed) {
        return w->width() >= needed.width() && w->x() >= 0 && w->x() + w->width() <= w->parentWidget()->width();
    };
    const auto buttonNeeds = [](QPushButton* b) { return QSize(b->fontMetrics().horizontalAdvance(b->text()) + 12, 0); };
    QMainWindow main;
    main.setGeometry(100, 100, 800, 600);
    for (int lang : {LangEnglish, LangRussian, LangItalian}) {
        InterfaceLanguage = lang;
        SetNextMessageAnswer(MessageAnswer::Cancel);
        ShowAppMessage(4, 3, QStringLiteral("Сохранить?"), QStringLiteral("Save?"), QStringLiteral("Salvare?"));
        TMessageForm* f = LastMessageForm();
        for (QPushButton* b : {f->OKButton, f->NoButton, f->CancelButton})
            EXPECT_TRUE(fits(b, buttonNeeds(b))) << lang << " " << b->text().toStdString();

        bool confirmed = false, withoutAsking = false, alwaysAsk = false;
        TQuestionForm q(confirmed, withoutAsking, alwaysAsk, &main);
        SetNextQuestionAnswer(std::make_pair(false, false));
        q.AskTheLastQuestion();
        EXPECT_TRUE(fits(q.RememberBox, q.RememberBox->sizeHint())) << lang << " " << q.RememberBox->text().toStdString();
        EXPECT_TRUE(fits(q.TheLabel, q.TheLabel->sizeHint())) << lang;
        for (QPushButton* b : {q.YesButton, q.NoButton}) EXPECT_TRUE(fits(b, buttonNeeds(b))) << lang;
        EXPECT_LT(q.YesButton->geometry().right(), q.NoButton->x());
    }
    EXPECT_EQ(InterfaceLanguage, LangItalian);
}

}  // namespace
