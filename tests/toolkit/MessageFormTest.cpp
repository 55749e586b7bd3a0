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
    struct Case { int lang; const char* text; const char* caption; } cases[] = {
        {LangEnglish, "E", "Error"}, {LangRussian, "R", "Ошибка"}, {LangItalian, "I", "Errore"}};
    for (const auto& tc : cases) {
        InterfaceLanguage = tc.lang;
        SetNextMessageAnswer(MessageAnswer::OK);
        ShowAppMessage(0, 0, QStringLiteral("R"), QStringLiteral("E"), QStringLiteral("I"));
        EXPECT_EQ(LastMessageForm()->Label1->text(), QString::fromUtf8(tc.text));
        EXPECT_EQ(LastMessageForm()->windowTitle(), QString::fromUtf8(tc.caption));
        EXPECT_TRUE(MessageAnswerOK);
    }
}

TEST_F(MessageFormTest, WidthAndPlacement) {
    SetNextMessageAnswer(MessageAnswer::OK);
    ShowAppMessage(1, 0, QString(), QStringLiteral("ok"), QString());
    TMessageForm* f = LastMessageForm();
    EXPECT_EQ(f->width(), 140);
    // Centred on the work area.
    EXPECT_NEAR(f->x(), (1600 - 140) / 2, 1);
    EXPECT_NEAR(f->y(), (1000 - f->height()) / 2, 1);

    SetNextMessageAnswer(MessageAnswer::Cancel);
    ShowAppMessageAt(4, 3, QString(), QStringLiteral("ok?"), QString(), 500, 990);
    f = LastMessageForm();
    EXPECT_EQ(f->width(), 61 * 3 + 80);
    EXPECT_EQ(f->y() + f->height(), 1000 - 50);  // lifted to end 50 above the bottom
    EXPECT_EQ(f->x(), int(std::nearbyint(500 - f->width() / 2.0)));  // 368.5 rounds to even
    EXPECT_EQ(MessagePosX, 500);  // Cancel does not consume the position; OK does

    SetNextMessageAnswer(MessageAnswer::OK);
    ShowAppMessageAt(1, 0, QString(), QStringLiteral("x"), QString(), 0, 300);
    EXPECT_NEAR(LastMessageForm()->x(), (1600 - 140) / 2, 1);
    EXPECT_EQ(MessagePosX, 0);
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
        EXPECT_EQ(q.x(), 100 + (800 - 190) / 2);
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
        EXPECT_EQ(q.x(), (1600 - 190) / 2);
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
