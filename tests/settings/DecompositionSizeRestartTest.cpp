// The glyph size of the two decomposition frames (settings keys DX and DY):
// chosen with the frame's button in one run, drawn at that size in the next.

#include "WindowRestartFixture.h"
#include "common/TestSupport.h"
#include "mainwindow/widgets/LookUp.h"
#include "radicals/DecompositionTree.h"
#include "radicals/widgets/DecompFrame.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "toolkit/widgets/MessageForm.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kKanji = 6355;  // the one kanji of the start fixture

class DecompositionSizeRestartTest : public WindowRestartFixture {
protected:
    void TearDown() override {
        KanjiDecompositionSize = RadicalDecompositionSize = 0;
        WindowRestartFixture::TearDown();
    }
    static TDecompForm* kanjiTree(TLookUp& form) {
        return form.EntryTabControl->findChild<TDecompForm*>(QStringLiteral("DF"));
    }
    // The decomposition tab brought to the front and a kanji's tree drawn.
    static TDecompForm* showKanjiTree(TLookUp& form) {
        TDecompForm* df = kanjiTree(form);
        if (!df) return nullptr;
        form.EntryTabControl->setCurrentWidget(df);
        df->DecomposeKanji(kKanji, false);
        QApplication::processEvents();
        return df;
    }
    static TDecompForm* showRadicalTree(TLookUp& form) {
        auto* panels = qobject_cast<RadInfoPanels*>(form.RInf);
        if (!panels) return nullptr;
        panels->ShowRadicalDecomposition(1);
        return panels->DF2;
    }
    static void closeWindow(TLookUp& form) {
        SetNextQuestionAnswer(std::make_pair(true, true));
        EXPECT_TRUE(form.close());
    }
};

TEST_F(DecompositionSizeRestartTest, SizesChosenWithTheButtonsAreDrawnAtTheNextStart) {
    int kanjiSize = 0, radicalSize = 0;
    {
        TLookUp form;
        ASSERT_TRUE(startWindow(form));
        TDecompForm* df = showKanjiTree(form);
        ASSERT_NE(df, nullptr);
        const int first = df->TheSize;
        ASSERT_TRUE(first == 24 || first == 48) << first;
        QTest::mouseClick(df->SizeButton, Qt::LeftButton);
        kanjiSize = df->TheSize;
        EXPECT_NE(kanjiSize, first);

        TDecompForm* df2 = showRadicalTree(form);
        ASSERT_NE(df2, nullptr);
        EXPECT_EQ(df2->TheSize, 24);  // a radical's tree without a kept size
        QTest::mouseClick(df2->SizeButton, Qt::LeftButton);
        radicalSize = df2->TheSize;
        EXPECT_EQ(radicalSize, 48);
        closeWindow(form);
    }
    nextRun();
    TLookUp again;
    ASSERT_TRUE(startWindow(again));
    TDecompForm* df = showKanjiTree(again);
    ASSERT_NE(df, nullptr);
    EXPECT_EQ(df->TheSize, kanjiSize);
    EXPECT_EQ(df->SizeButton->text(), kanjiSize == 24 ? QStringLiteral("Bigger") : QStringLiteral("Smaller"));
    TDecompForm* df2 = showRadicalTree(again);
    ASSERT_NE(df2, nullptr);
    EXPECT_EQ(df2->TheSize, radicalSize);
    EXPECT_EQ(df2->SizeButton->text(), QStringLiteral("Smaller"));
    closeWindow(again);
}

// A run that never opens the radical tree keeps the radical size it read.
TEST_F(DecompositionSizeRestartTest, AnUnopenedRadicalTreeKeepsItsSize) {
    {
        TLookUp form;
        ASSERT_TRUE(startWindow(form));
        TDecompForm* df2 = showRadicalTree(form);
        ASSERT_NE(df2, nullptr);
        QTest::mouseClick(df2->SizeButton, Qt::LeftButton);
        ASSERT_EQ(df2->TheSize, 48);
        closeWindow(form);
    }
    for (int run = 0; run < 2; ++run) {
        nextRun();
        TLookUp form;
        ASSERT_TRUE(startWindow(form));
        closeWindow(form);
    }
    nextRun();
    TLookUp last;
    ASSERT_TRUE(startWindow(last));
    TDecompForm* df2 = showRadicalTree(last);
    ASSERT_NE(df2, nullptr);
    EXPECT_EQ(df2->TheSize, 48);
    closeWindow(last);
}

// The rule that picks the size; only 24 and 48 are drawn.
TEST(DecompositionGlyphSize, ChosenThenKeptThenByTheTableButtons) {
    const struct {
        int chosen;
        bool radical;
        int kanjiKept, radicalKept, buttons;
        bool narrow;
        int size;
    } cases[] = {
        {24, false, 48, 48, 48, false, 24},  // the button wins
        {0, true, 48, 0, 48, false, 24},     // a radical's tree: 24 without a kept size
        {0, true, 0, 48, 16, false, 48},
        {0, false, 24, 48, 48, false, 24},   // the kept kanji size
        {0, false, 0, 0, 16, false, 24},
        {0, false, 0, 0, 24, true, 48},
        {0, false, 0, 0, 24, false, 24},
        {0, false, 0, 0, 48, false, 48},
        {0, false, 1000, 0, 16, false, 24},  // a size no picture has counts as none
        {0, true, 0, 7, 16, false, 24},
    };
    for (const auto& c : cases)
        EXPECT_EQ(radinfo::DecompositionGlyphSize(c.chosen, c.radical, c.kanjiKept, c.radicalKept, c.buttons, c.narrow),
                  c.size)
            << c.chosen << " " << c.radical << " " << c.kanjiKept << " " << c.radicalKept << " " << c.buttons;
}

}  // namespace
