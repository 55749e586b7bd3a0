// A long drag over the word results of the started window asks whether to
// show them as plain text. The box stays open after the click has returned;
// its Yes presses the word panel's T, its No leaves the drawn words.

#include "common/FreshStart.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/db/Database.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class WordPlainTextQuestion : public testsupport::FreshStartTest {
protected:
    void SetUp() override {
        FreshStartTest::SetUp();
        addTwoWords(makeUserDatabase());
    }

    static words::TPhonDict* phd(TLookUp& form) { return static_cast<words::TPhonDict*>(form.PhD); }
    static QWidget* column(TLookUp& form) {
        return phd(form)->Results->findChild<QScrollArea*>(u("EntryBox1"))->widget();
    }
    // The two words drawn; the point on the first glyph of the first entry.
    static QPoint showWords(TLookUp& form) {
        phd(form)->ShowWordNumbers({5, 7});
        words::WordResults* r = phd(form)->Results;
        r->finishPage();
        const auto& image = r->page().images().at(0);
        const auto& glyph = image.entries.at(0).chars.at(0);
        return QPoint(int(glyph.x + glyph.size / 2), int(image.tops.at(0) + glyph.y + glyph.size / 2));
    }
    // Press, `moves` moves with the left button held, release.
    static void drag(TLookUp& form, QPoint at, int moves) {
        QWidget* c = column(form);
        QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, at);
        for (int i = 0; i < moves; ++i) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(c->mapToGlobal(at)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(c, &move);
        }
        QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, at);
    }
};

TEST_F(WordPlainTextQuestion, TheAnswerDecidesThePlainText) {
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    words::WordResults* r = phd(form)->Results;
    enum Answer { No, Yes, YesWhileTIsDisabled };
    const struct {
        const char* name;
        Answer answer;
        bool plain;
    } cases[] = {{"No", No, false}, {"Yes", Yes, true}, {"Yes while T is disabled", YesWhileTIsDisabled, false}};
    for (const auto& c : cases) {
        r->TButton->setEnabled(true);
        r->TButton->setChecked(false);
        if (TMessageForm* earlier = LastMessageForm()) earlier->close();
        const QPoint at = showWords(form);
        drag(form, at, 20);
        QPointer<TMessageForm> box = LastMessageForm();
        ASSERT_TRUE(box && box->isVisible()) << c.name;
        ASSERT_EQ(box->OKButton->property("Tag").toInt(), 24) << c.name;
        EXPECT_FALSE(r->TButton->isChecked()) << c.name << ": nothing changes before the answer";
        // T goes grey while the history list stands over the columns.
        if (c.answer == YesWhileTIsDisabled) r->TButton->setEnabled(false);
        QTest::mouseClick(c.answer == No ? box->NoButton : box->OKButton, Qt::LeftButton);
        EXPECT_FALSE(box && box->isVisible()) << c.name;
        EXPECT_EQ(r->TButton->isChecked(), c.plain) << c.name;
        EXPECT_EQ(r->PTRE->isVisible(), c.plain) << c.name;
        if (c.plain) {
            EXPECT_TRUE(r->PTRE->toPlainText().contains(u("food"))) << r->PTRE->toPlainText().toStdString();
        }
    }
}

}  // namespace
