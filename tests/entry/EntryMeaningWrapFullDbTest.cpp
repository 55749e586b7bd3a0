// Long meaning lines in the real window on the full Russian database: 上's
// first meaning is far longer than a column, and at every fold level each
// of its lines ends inside the column it is drawn in.
#include "common/FullDatabaseWindow.h"
#include "data/KanjiArrays.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/SectionPicture.h"
#include "mainwindow/widgets/LookUp.h"

#include <QApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

class LongMeaningsFullDb : public testsupport::FullDatabaseWindowTest {
protected:
    LongMeaningsFullDb() {
        edition = QStringLiteral("velmora");
        startInSetUp = false;
    }
    void TearDown() override {
        closeWindow();
        FullDatabaseWindowTest::TearDown();
    }
};

TEST_F(LongMeaningsFullDb, UeMeaningLinesStayInsideTheirColumnAtEveryLevel) {
    startOnDesktop(1600, 1000);
    if (!started()) return;
    const int ue = KanjiNumberOfCharacter(U'上');
    ASSERT_GT(ue, 0);
    TEntry* entry = form->Entry;
    for (int level : {2, 3, 4}) {
        SCOPED_TRACE(level);
        form->EntrySizeButtonClick(level);
        form->InsertEntry(ue);
        QApplication::processEvents();
        ASSERT_EQ(entry->UnfoldingLevel, level);
        ASSERT_EQ(entry->KAI, ue);
        const std::shared_ptr<EntryPicture>& picture = entry->meaningPicture();
        ASSERT_TRUE(picture);
        bool longMeaningSeen = false;
        int rowsOfTheFirstMeaning = 0;
        int firstMeaningBaseline = -1;
        for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
            QString shown = t.text;
            while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
            EXPECT_LE(t.x + QFontMetrics(t.font).horizontalAdvance(shown), picture->width()) << t.text.toStdString();
            if (t.text == QLatin1String("1)")) firstMeaningBaseline = t.baseline;
            if (t.text.contains(QStringLiteral("вверху"))) longMeaningSeen = true;
            if (longMeaningSeen && t.text == QLatin1String("2)")) firstMeaningBaseline = -1;
            if (firstMeaningBaseline >= 0 && t.baseline > firstMeaningBaseline + 3 && t.x < 80)
                ++rowsOfTheFirstMeaning;
        }
        EXPECT_TRUE(longMeaningSeen);
        EXPECT_GT(rowsOfTheFirstMeaning, 0) << "the first meaning wraps";
        // The boxes that show the meanings stand inside the entry's frame.
        for (SectionPicture* box : entry->findChildren<SectionPicture*>()) {
            if (!box->isVisible() || box->width() <= 1) continue;
            const QRect r(box->mapTo(entry, QPoint(0, 0)), box->size());
            EXPECT_LE(r.right(), entry->width()) << box->objectName().toStdString();
        }
    }
}

}  // namespace

namespace {

// 曙's compound 曙蝶蝶魚 has a long reading and an English gloss under the
// "англ." label: at every fold level and window size the gloss itself is
// drawn, not only its label and grammar code before the arrow.
TEST_F(LongMeaningsFullDb, ALongCompoundReadingLeavesRoomForItsGloss) {
    for (const QSize screen : {QSize(1600, 1000), QSize(800, 600)}) {
        SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height());
        startOnDesktop(screen.width(), screen.height());
        if (!started()) return;
        const int akebono = KanjiNumberOfCharacter(U'曙');
        ASSERT_GT(akebono, 0);
        TEntry* entry = form->Entry;
        for (int level : {2, 3, 4}) {
            SCOPED_TRACE(level);
            form->EntrySizeButtonClick(level);
            form->InsertEntry(akebono);
            QApplication::processEvents();
            ASSERT_EQ(entry->KAI, akebono);
            const std::shared_ptr<EntryPicture>& picture = entry->meaningPicture();
            ASSERT_TRUE(picture);
            bool glossSeen = false;
            for (const EntryPicture::PlacedText& t : picture->placedTexts()) {
                if (t.text.contains(QStringLiteral("lackback"), Qt::CaseInsensitive)) glossSeen = true;
                QString shown = t.text;
                while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
                EXPECT_LE(t.x + QFontMetrics(t.font).horizontalAdvance(shown), picture->width()) << t.text.toStdString();
            }
            EXPECT_TRUE(glossSeen) << "the gloss of 曙蝶蝶魚 is drawn";
        }
        closeWindow();
    }
}

}  // namespace
