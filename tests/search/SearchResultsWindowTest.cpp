// The radical table, the search boxes and the results on the real main
// window, started on a fixture database: the "Selected" cells, Clear, the
// results heading and the kanji drawn in the results.
#include "common/FixtureDb.h"
#include "common/FreshStart.h"
#include "common/TestSupport.h"
#include "data/CodeBook.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "settings/DisplayEnvironment.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/db/Database.h"
#include "platform/os/Folders.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"
#include "entry/widgets/Entry.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/GlyphTestSupport.h"
#include "toolkit/widgets/MessageForm.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace glyphtest;

// Whether the inside of a cell as it shows (its frame left out) is one colour.
bool blankInside(const QImage& shown)
{
    const QImage img = shown.convertToFormat(QImage::Format_ARGB32);
    const QRgb ground = img.pixel(2, 2);
    for (int y = 1; y < img.height() - 1; ++y)
        for (int x = 1; x < img.width() - 1; ++x)
            if (img.pixel(x, y) != ground)
                return false;
    return true;
}

// The kanji of the fixture beside its marker row: 樑 is kanji 8321, a number
// that is also an element picture's.
constexpr int kRyou = 8321;
constexpr char32_t kRyouCodePoint = 0x6A11;

class SearchResultsWindow : public testsupport::FreshStartTest {
protected:
    void SetUp() override
    {
        FreshStartTest::SetUp();
        ResetRadicalSelection();
        const QString path = makeUserDatabase();
        {
            db::Connection c({QStringLiteral("Database=") + path});
            c.connect();
            db::Statement st(c, QStringLiteral("INSERT INTO Kanji VALUES (?, ?)"));
            st.bind(1, kRyou).bind(2, int(kRyouCodePoint));
            st.run();
        }
        form = std::make_unique<TLookUp>();
        ASSERT_TRUE(startWindow(*form));
        // An element picture under the kanji's number: results must not draw it.
        SetElementGlyphShape(kRyou, QStringLiteral("\u2E8C"));
    }
    void TearDown() override
    {
        if (form) {
            form->CloseConfirmed = true;
            form->close();
            form.reset();
        }
        SetElementGlyphShape(kRyou, QString());
        ResetRadicalSelection();
        FreshStartTest::TearDown();
    }
    // A click on the table cell of a code-book shape.
    void clickShape(const char* shape)
    {
        int code = 0;
        for (const CodeBookEntry* e : ShippedCodeBook().byShape(QString::fromUtf8(shape)))
            if (e->column > 0) {
                code = e->code;
                break;
            }
        const QPoint cell = radtable::ButtonByCode(code);
        ASSERT_GT(cell.x(), 0) << shape;
        form->RM->ScrollTheMenu(cell.y());
        const QPoint at = form->RM->Pointer.geometry.cellRect(cell.x(), cell.y()).center();
        QTest::mousePress(form->RM->Canvas, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(form->RM->Canvas, Qt::LeftButton, Qt::NoModifier, at);
    }

    std::unique_ptr<TLookUp> form;
};

// Clear empties the cells and their pictures: what shows is what the next
// search uses.
TEST_F(SearchResultsWindow, ClearTakesThePicturesAwayWithTheRadicals)
{
    for (const char* shape : {"口", "木", "亻"})
        clickShape(shape);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_NE(SelectedCodes[size_t(i)], 0) << i;
        ASSERT_TRUE(form->RM->SelectedPanel[i]->PictureVisible) << i;
        ASSERT_FALSE(inkBounds(form->RM->SelectedPanel[i]->Picture).isEmpty()) << i;
    }
    QTest::mouseClick(form->ClearButton, Qt::LeftButton);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(SelectedCodes[size_t(i)], 0) << i;
        SelectedCellWidget* cell = form->RM->SelectedPanel[i];
        EXPECT_FALSE(cell->PictureVisible) << i;
        EXPECT_TRUE(inkBounds(cell->Picture).isEmpty()) << i;
        if (cell->isVisible()) {
            EXPECT_TRUE(blankInside(cell->grab().toImage())) << "cell " << i << " on screen";
        }
    }
    // The next pick starts again in the first cell.
    clickShape("木");
    EXPECT_NE(SelectedCodes[1], 0);
    EXPECT_EQ(SelectedCodes[2], 0);
}

// A kanji number that is also an element picture's number is drawn as the
// kanji, and the heading tells how many kanji the search found.
TEST_F(SearchResultsWindow, ResultsDrawKanjiAndTheHeadingCountsThem)
{
    const QString before = form->LURHeadingLabel->text();
    // Digits in the Meaning box look a kanji up by its number: its entry
    // opens and the results stay.
    const std::vector<int> shown = form->LUR->KanjiTags;
    form->Meaning->setText(QString::number(kRyou));
    SetNextMessageAnswer(MessageAnswer::OK);
    QTest::mouseClick(form->PartialButton, Qt::LeftButton);
    EXPECT_EQ(form->Entry->CurrentKanji, kRyou);
    EXPECT_EQ(form->LUR->KanjiTags, shown);
    EXPECT_EQ(form->LURHeadingLabel->text(), before);
    // The results of a search that found that one kanji.
    form->LUR->ShowKanji({kRyou}, TLookUpRes::ModeSearch, false);
    ASSERT_EQ(form->LUR->KanjiTags, std::vector<int>{kRyou});
    EXPECT_EQ(form->LURHeadingLabel->text(), QStringLiteral("1 character found"));
    EXPECT_FALSE(form->LURHeadingLabel->text().contains(QStringLiteral("no groups")));

    const QImage row = form->LUR->rowImage(0);
    const double scale = WorkScale > 0 ? WorkScale : 1.0;
    const QImage cell = row.copy(0, 0, int(form->LUR->CellWidth * scale), row.height());
    ASSERT_FALSE(inkBounds(cell).isEmpty()) << "the cell of 樑 is blank";
    const QString ryou = QString::fromUcs4(&kRyouCodePoint, 1);
    const double toKanji = inkDistance(cell, directRendering(ryou, GlyphSheetFamily()));
    const double toPicture = inkDistance(cell, directRendering(QStringLiteral("\u2E8C"), GlyphSheetFamily()));
    EXPECT_LT(toKanji, 40);
    EXPECT_LT(toKanji, toPicture);

    // The Italian interface says it in Italian.
    InterfaceLanguage = LangItalian;
    form->LUR->ShowKanji({6355}, TLookUpRes::ModeSearch, false);
    EXPECT_EQ(form->LURHeadingLabel->text(), QStringLiteral("1 carattere trovato"));
    InterfaceLanguage = LangEnglish;
}

}  // namespace
