// The floating hint's own layout, driven on a bare host widget: an item hint
// places its pieces by the parts asked for (a card of its own alike), a transcription hint goes below
// its reading when there is room and above it otherwise.
#include "common/ProgramGlobals.h"
#include "settings/FontTable.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/widgets/FloatingHint.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class FloatingHintTest : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;
    QWidget host;
    TFloatingHint* hint = nullptr;
    TItemHintCard* card = nullptr;
    void SetUp() override {
        host.resize(800, 600);
        hint = new TFloatingHint(&host);
        card = new TItemHintCard(&host);
        host.show();
    }
    int right(const QLabel* l) const { return l->x() + l->width(); }
};

// Where the second line's right piece starts and how wide the hint is follow
// the parts asked for: a kanji without On readings still keeps its kun
// reading 10 right of the (empty) On place when the On part is asked for,
// and a short meaning still gets the 65-wide hint when other parts are asked.
TEST_F(FloatingHintTest, ItemHintLayoutFollowsThePartsAskedFor) {
    struct Case {
        const char* name;
        const char* lineA;
        const char* lineB;
        const char* corner;
        bool afterA, full;
    };
    const Case cases[] = {
        {"kun after an asked but empty On", "", "kokoro", "1", true, true},
        {"kun under the On place without the On part", "", "kokoro", "1", false, true},
        {"kun after the On readings", "SHIN", "kokoro", "1", true, true},
        {"meaning only", "", "", "", false, false},
        {"grade asked, nothing found for it", "", "", "", false, true},
        {"unedited kanji: the grade does not widen the hint", "", "", " ", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFloatingHint::ItemHint item;
        item.tag = 7;
        item.first = QStringLiteral("Ab");
        item.lineA = QString::fromUtf8(c.lineA);
        item.lineB = QString::fromUtf8(c.lineB);
        item.corner = QString::fromUtf8(c.corner);
        item.lineBAfterA = c.afterA;
        item.fullWidth = c.full;
        hint->HideHint();
        hint->ShowItemHint(item, QPoint(10, 10));
        ASSERT_TRUE(hint->isVisible());
        // A card of its own (the options page's preview) lays the item out alike.
        card->LayOutItem(item);
        EXPECT_EQ(card->size(), hint->size());
        EXPECT_EQ(card->sizeHint(), hint->size());
        for (auto label : {&TItemHintCard::FirstLabel, &TItemHintCard::CornerLabel, &TItemHintCard::LabelA,
                           &TItemHintCard::LabelB}) {
            EXPECT_EQ((card->*label)->geometry(), (hint->*label)->geometry());
            EXPECT_EQ((card->*label)->isHidden(), (hint->*label)->isHidden());
        }
        const int onRight = item.lineA.isEmpty() ? hint->LabelA->x() : right(hint->LabelA);
        EXPECT_EQ(hint->LabelB->x(), c.afterA ? onRight + 10 : hint->LabelA->x());
        const int firstRight = right(hint->FirstLabel);
        if (!c.full) {
            EXPECT_EQ(hint->width(), firstRight + 5);
            continue;
        }
        int w = (item.corner.isEmpty() ? 0 : hint->CornerLabel->width()) + firstRight + 15;
        if (!item.lineB.isEmpty()) w = std::max(w, right(hint->LabelB) + 4);
        EXPECT_EQ(hint->width(), std::max(w, 65));
        EXPECT_GE(hint->width(), 65);
        if (!item.corner.isEmpty()) {
            EXPECT_EQ(right(hint->CornerLabel), hint->width() - 5);
        }
    }
}

// An item with nothing to show (an unedited kanji with only its readings
// asked for) shows no card, and puts away the one shown before.
TEST_F(FloatingHintTest, AnItemWithNothingToShowShowsNoCard) {
    TFloatingHint::ItemHint shown;
    shown.tag = 3;
    shown.first = QStringLiteral("Heart");
    hint->ShowItemHint(shown, QPoint(10, 10));
    ASSERT_TRUE(hint->isVisible());
    TFloatingHint::ItemHint empty;
    empty.tag = 4;
    empty.corner = QStringLiteral(" ");
    empty.fullWidth = true;
    hint->ShowItemHint(empty, QPoint(10, 10));
    EXPECT_FALSE(hint->isVisible());
}

// A hint that mixes Latin text with kanji writes them in a face that has them:
// the Japanese face stands behind the hint's own on every label.
TEST_F(FloatingHintTest, KanjiInAHintFallBackToTheJapaneseFace) {
    const QString japanese = fonttable::japaneseFallbackFamily();
    if (japanese.isEmpty()) GTEST_SKIP() << "no Japanese face installed";
    hint->ShowCommonHint(QStringLiteral("Click to hear a famous haiku:<br>蝸牛<br>そろそろ登れ<br><i>Issa</i>"), QPoint(10, 10));
    ASSERT_TRUE(hint->isVisible());
    int shown = 0;
    for (const QLabel* l : hint->HintLabel) {
        if (l->isHidden()) continue;
        ++shown;
        EXPECT_TRUE(l->font().families().contains(japanese)) << l->text().toStdString();
    }
    EXPECT_GE(shown, 3);
}

// Below the reading (10 under it) while the host has room for the hint and 5
// more under it; else above (20 over the reading's top).
TEST_F(FloatingHintTest, TranscriptionHintGoesBelowOnlyWithRoomForIt) {
    CurrentTranscriptionSettings.Script = TranscriptionScript::Romaji;
    hint->ShowTranscriptionHint(QStringLiteral("kokoro"), 100, 160, 50, true);
    ASSERT_TRUE(hint->isVisible());
    const int h = hint->height();
    for (const int room : {5, 6, 4}) {
        SCOPED_TRACE(room);
        const int y = host.height() - h - room;
        hint->HideHint();
        hint->ShowTranscriptionHint(QStringLiteral("kokoro"), 100, 160, y, true);
        ASSERT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->y(), room >= 5 ? y + 10 : y - h - 20);
        EXPECT_NEAR(hint->x() + hint->width() / 2.0, 130, 1);  // centred under the reading
    }
}

}  // namespace
