// A word of the full Russian database offered to a flashcard group from the
// word menu of the real window: the groups panel shows the word as written
// and keeps the meaning with the capital its stored positions give.

#include "WordWindowFixture.h"
#include "drills/widgets/DGForm.h"
#include "words/WordPage.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class WordOfferFullDb : public testsupport::WordWindowTest {
protected:
    WordOfferFullDb() { edition = QStringLiteral("velmora"); }

    // The first glyph of the entry of word nomer on the first result image,
    // in its column's coordinates; false when the entry is not drawn.
    bool glyphOf(int nomer, int& entry, QPoint& at) const {
        const words::WordPage& page = phd->Results->page();
        if (page.images().empty()) return false;
        const words::ResultImage& im = page.images().front();
        for (size_t e = 0; e < im.entries.size(); ++e) {
            const words::WQType* w = page.word(0, int(e));
            if (!w || w->Nomer != nomer || im.entries[e].chars.isEmpty()) continue;
            const words::CharArea& a = im.entries[e].chars.front();
            entry = int(e);
            at = QPoint(int(a.x + a.size / 2), int(im.tops[e] + a.y + a.size / 2));
            return true;
        }
        return false;
    }
    QWidget* column1() const {
        return phd->Results->findChild<QScrollArea*>(QStringLiteral("EntryBox1"))->widget();
    }
};

// 戌 (word 16901) is stored without kana and with its capital at position 6
// of the meaning; 犬 is an ordinary one-kanji word.
TEST_F(WordOfferFullDb, TheWordMenuOffersTheWrittenWordAndItsMeaning) {
    if (!started()) GTEST_SKIP();
    ASSERT_TRUE(search(QStringLiteral("inu"), QString()));
    TDGForm* groups = form->groupForm();
    ASSERT_NE(groups, nullptr);
    const struct {
        int nomer;
        const char* written;
        const char* meaning;
    } cases[] = {
        {16901, "戌", "Собака"},
        {16900, "犬", "собака"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nomer);
        int entry = -1;
        QPoint at;
        ASSERT_TRUE(glyphOf(c.nomer, entry, at));
        QTest::mouseClick(column1(), Qt::RightButton, Qt::NoModifier, at);
        ASSERT_TRUE(phd->Results->TangoPopupMenu->isVisible());
        phd->Results->TangoPopupMenu->hide();
        phd->Results->TangoPopupMenu->findChild<QAction*>(QStringLiteral("AddToDrillGroup"))->trigger();
        ASSERT_TRUE(groups->isVisible());
        EXPECT_TRUE(groups->WordToAddLabel->isVisible());
        EXPECT_EQ(groups->WordToAddLabel->text(), QString::fromUtf8(c.written));
        EXPECT_EQ(groups->WordToAdd.TI, c.nomer);
        EXPECT_EQ(groups->WordToAdd.TW, QString::fromUtf8(c.written));
        EXPECT_EQ(groups->WordToAdd.TM, QString::fromUtf8(c.meaning));
        // The word is drawn, not only set: a kanji the label's font lacks
        // leaves the cell blank.
        const QImage shown = groups->WordToAddLabel->grab().toImage();
        int dark = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) dark += qGray(shown.pixel(x, y)) < 128;
        EXPECT_GT(dark, 10);
        groups->CancelAddingButtonClick();
    }
}

}  // namespace
