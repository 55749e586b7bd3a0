// The radical information panels and the decomposition tab in the real main
// window on the full default database.
#include "common/FullDatabase.h"
#include "common/ProgramGlobals.h"
#include "data/CloseFiles.h"
#include "data/DataFolder.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "editor/EditionSchema.h"
#include "editor/widgets/RadInfoEditFrame.h"
#include "editor/widgets/StructureEditFrame.h"
#include "entry/ClassicalRadicals.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/EditorSetup.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/RadicalInformationSetup.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "toolkit/widgets/FloatingHint.h"
#include "platform/db/Database.h"
#include "platform/os/Folders.h"
#include "radicals/OneRadicalSearch.h"
#include "radicals/widgets/DecompFrame.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "search/HighlightLayer.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"
#include "search/RadicalTableInfo.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/SearchInputBoxes.h"
#include "search/widgets/UnfoldedRes.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/RadInfoString.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/widgets/MessageForm.h"
#include "common/MessagesSaid.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"
#include "words/widgets/WordResults.h"
#include "words/widgets/WordSearchBox.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class RadInfoWindow : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    void SetUp() override {
        path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"));
        if (path.isEmpty()) GTEST_SKIP() << "dictionary data not installed";
        ResetProgramState();
        ResetRadicalSelection();
        NewRadNames.clear();
        NewKanNames.clear();
        NamesCustomized = false;
        folder = QDir(UserAppDataFolder()).filePath(QStringLiteral("Zorvane"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(path, QDir(folder).filePath(QStringLiteral("zorvane.db"))));
        open();
        check = std::make_unique<db::Connection>(QStringList{QStringLiteral("Database=") + path});
        check->connect();
    }
    void open() {
        TheDataModule = new TTheDataModule();
        form = std::make_unique<TLookUp>();
        form->FormCreate();
        ASSERT_FALSE(form->StartAborted);
        form->JustBeforeFormShow();
        form->show();
    }
    void closeWindow() {
        if (!form) return;
        form->CloseConfirmed = true;
        form->close();
        form.reset();
        delete TheDataModule;
        TheDataModule = nullptr;
    }
    void TearDown() override {
        closeWindow();
        check.reset();
        SetNextMessageAnswer(std::nullopt);
        if (!folder.isEmpty()) QDir(folder).removeRecursively();
        NewRadNames.clear();
        NamesCustomized = false;
        ResetRadicalSelection();
        ResetProgramState();
    }
    RadInfoPanels* panels() { return qobject_cast<RadInfoPanels*>(form->RInf); }
    TRadInfo* first() { return panels()->NewRInf(0); }
    int nomerOf(const char* kanji) {
        db::Cursor c(*check, u("Select Nomer from Kanji where Uncd=?"), {qint64(u(kanji).toUcs4().value(0))});
        return c.isEmpty() ? 0 : c.field(0).asInteger();
    }
    QPoint cellOf(const char* radical) {
        // The cell whose glyph is the kanji of this character.
        const int k = nomerOf(radical);
        for (int h = 1; h <= radtable::ColumnCount; ++h)
            for (int v = 1; v <= radtable::RowCount; ++v)
                if (radtable::CellCode(h, v) != 0 && CellGlyphNumber(h, v) == k) return {h, v};
        return {};
    }

    QString path, folder;
    std::unique_ptr<TLookUp> form;
    std::unique_ptr<db::Connection> check;
};

}  // namespace

TEST_F(RadInfoWindow, EveryCellsPageRendersInBothLanguages) {
    TRadInfo* f = first();
    int cells = 0;
    for (bool russian : {false, true}) {
        RussianEdition = russian;
        for (int h = 1; h <= radtable::ColumnCount; ++h)
            for (int v = 1; v <= radtable::RowCount; ++v) {
                if (radtable::CellCode(h, v) == 0) continue;
                f->GiveInfo(h, v, QString(), false);
                ASSERT_EQ(f->Tag, radtable::CellCode(h, v)) << h << "/" << v;
                const QStringList texts = f->Page->texts();
                ASSERT_GE(texts.size(), 3) << h << "/" << v;
                EXPECT_FALSE(f->Page->page().nick.isEmpty()) << h << "/" << v;
                // The class sentence is always there.
                EXPECT_FALSE(f->Page->page().rows.isEmpty()) << h << "/" << v;
                const QImage shot = f->Page->grab().toImage();
                EXPECT_FALSE(shot.isNull());
                if (!russian) ++cells;
            }
    }
    RussianEdition = false;
    EXPECT_EQ(cells, 634);
}

TEST_F(RadInfoWindow, TheTableAndTheButtonsOpenPagesAndTheArrowsStep) {
    // The "Radical" button: a random radical the first time.
    form->LeftToolBarButtons[2]->click();
    EXPECT_TRUE(form->RInf->isVisible());
    EXPECT_TRUE(first()->TheCaption2->isVisible());
    EXPECT_GT(first()->Tag, 0);
    // The caption stands above the second one; alone, it moves down towards the buttons.
    EXPECT_EQ(first()->TheCaption->y(), 1);
    const auto textCentre = [](const QLabel* l) { return l->x() + l->fontMetrics().horizontalAdvance(l->text()) / 2; };
    EXPECT_NEAR(textCentre(first()->TheCaption2), textCentre(first()->TheCaption), 2);

    // The radical table's information request (what a Shift click sends).
    ASSERT_TRUE(form->RM->Pointer.GiveInfo);
    form->RM->Pointer.GiveInfo(0, 3, 76);
    EXPECT_EQ(first()->Tag, radtable::CellCode(3, 76));
    EXPECT_FALSE(first()->TheCaption2->isVisible());
    EXPECT_EQ(first()->TheCaption->y(), std::min(14, 30 - first()->TheCaption->height()));
    EXPECT_LT(first()->TheCaption->geometry().bottom(), first()->BackButton->y());
    EXPECT_TRUE(first()->Arrows[radinfo::Up]->isEnabled());
    first()->Arrows[radinfo::Up]->click();
    EXPECT_EQ(first()->BackupV, 77);
    EXPECT_EQ(form->RM->InfoFrameCell, QPoint(3, 77));
    first()->BackButton->click();
    EXPECT_EQ(first()->BackupV, 76);
    EXPECT_TRUE(first()->ForwardButton->isEnabled());

    // "Select for search" puts the panel's radical into the selected cells.
    first()->SelectForSearchAction->trigger();
    EXPECT_EQ(SelectedCodes[1], radtable::CellCode(3, 76));
}

// Every page folds back the word dictionary's columns, counts the user as
// one who has met the pages, and brings its panel up with the "Radical"
// button pressed; a radical without a cell takes the table's frame away.
TEST_F(RadInfoWindow, APageFoldsTheWordColumnsAndBringsItsPanelUp) {
    form->LeftToolBarButtons[0]->click();  // "Words"
    auto* phd = static_cast<words::TPhonDict*>(form->PhD);
    ASSERT_TRUE(phd->Results && phd->isVisible());
    phd->Results->ResizePhonDict(3);
    ASSERT_EQ(phd->Results->columns(), 2);
    form->Settings.RunsWithoutRadicalInfo = 4;
    form->RM->ShowInfoFrame(3, 76);
    ASSERT_TRUE(form->RM->InfoFrameVisible);

    first()->GiveInfo(3, 77, QString(), false);
    EXPECT_EQ(phd->Results->columns(), 1);
    EXPECT_EQ(form->Settings.RunsWithoutRadicalInfo, -1);  // the save's +1 writes 0
    EXPECT_TRUE(form->RInf->isVisible());
    EXPECT_FALSE(phd->isVisible());
    EXPECT_TRUE(form->LeftToolBarButtons[2]->isChecked());
    EXPECT_FALSE(form->LeftToolBarButtons[0]->isChecked());
    EXPECT_TRUE(form->RM->InfoFrameVisible);

    // Code 125 has no cell: its page comes from its string.
    ASSERT_LE(radtable::ButtonByCode(125).x(), 0);
    first()->GiveInfoByCode(125);
    ASSERT_EQ(first()->Tag, 125);
    EXPECT_FALSE(form->RM->InfoFrameVisible);
}

// Opened by its code from outside the table (the pad's radical menu, the
// word history, the editor), a radical that has a cell gets the table's
// frame, the table leaves its compressed view and scrolls to the cell's row.
TEST_F(RadInfoWindow, ARadicalOpenedByCodeIsFramedInTheTable) {
    QPoint far;
    for (int v = radtable::RowCount; v > 30 && far.x() <= 0; --v)
        for (int h = 1; h <= radtable::ColumnCount && far.x() <= 0; ++h) {
            const int code = radtable::CellCode(h, v);
            if (code > 0 && radtable::ButtonByCode(code) == QPoint(h, v)) far = {h, v};
        }
    ASSERT_GT(far.x(), 0);
    TRadInfo* f = first();
    const QPoint water = cellOf("水");
    f->GiveInfo(water.x(), water.y(), QString(), false);
    f->HighlightButton->click();
    f->HighlightButton->click();
    ASSERT_TRUE(form->RM->CompressedMenuShown);
    QScrollBar* bar = form->RM->RadicalMenu->verticalScrollBar();
    bar->setValue(0);

    ShowRadicalInformation(*form, radtable::CellCode(far.x(), far.y()));
    EXPECT_EQ(f->BackupH, far.x());
    EXPECT_FALSE(form->RM->CompressedMenuShown);
    EXPECT_TRUE(form->RM->InfoFrameVisible);
    EXPECT_EQ(form->RM->InfoFrameCell, far);
    const int scrolled = bar->value();
    EXPECT_GT(scrolled, 0);

    // Column numbers below the table keep the frame and the table's place.
    for (const bool topAndBottom : {true, false}) {
        SCOPED_TRACE(topAndBottom);
        form->RM->ChangeColumnNumbers(topAndBottom);
        EXPECT_TRUE(form->RM->InfoFrameVisible);
        EXPECT_EQ(form->RM->InfoFrameCell, far);
        EXPECT_EQ(bar->value(), scrolled);
    }
}

// "Highlight" lights the radical's relatives and frames the picture in red;
// pressed again it compresses the table; a click beside the pictures ends
// it all. A radical without a cell lights the radicals it is made of. An
// arrow takes the table out of its compressed view.
TEST_F(RadInfoWindow, HighlightCompressesAndABackgroundClickEndsIt) {
    TRadInfo* f = first();
    const QPoint water = cellOf("水");
    ASSERT_GT(water.x(), 0);
    f->GiveInfo(water.x(), water.y(), QString(), false);
    f->HighlightButton->click();
    EXPECT_TRUE(TableHighlighted);
    EXPECT_TRUE(f->RedFrameShown());
    ASSERT_TRUE(form->RM->Layer.CompressEnabled);
    ASSERT_FALSE(form->RM->CompressedMenuShown);
    f->HighlightButton->click();
    EXPECT_TRUE(form->RM->CompressedMenuShown);
    EXPECT_TRUE(f->RedFrameShown());

    QTest::mouseClick(f->Page, Qt::LeftButton, {}, QPoint(f->Page->width() - 12, f->Page->height() - 12));
    EXPECT_FALSE(TableHighlighted);
    EXPECT_FALSE(form->RM->CompressedMenuShown);
    EXPECT_FALSE(f->RedFrameShown());

    // Code 125 has no cell: its parts are lit.
    ASSERT_LE(radtable::ButtonByCode(125).x(), 0);
    f->GiveInfoByCode(125);
    f->HighlightButton->click();
    EXPECT_EQ(HighlightedKanji, -125);
    EXPECT_GT(form->RM->Layer.litCount(), 0);
    QTest::mouseClick(f->Page, Qt::LeftButton, {}, QPoint(f->Page->width() - 12, f->Page->height() - 12));
    EXPECT_FALSE(TableHighlighted);

    // From a compressed table an arrow steps in the whole table again.
    f->GiveInfo(water.x(), water.y(), QString(), false);
    f->HighlightButton->click();
    f->HighlightButton->click();
    ASSERT_TRUE(form->RM->CompressedMenuShown);
    int arrow = 0;
    while (arrow < 4 && !f->Arrows[arrow]->isEnabled()) ++arrow;
    ASSERT_LT(arrow, 4);
    f->Arrows[arrow]->click();
    EXPECT_FALSE(form->RM->CompressedMenuShown);
    EXPECT_NE(f->BackupH * 100 + f->BackupV, water.x() * 100 + water.y());
}

// A fragment of several radicals: each further radical on its own line, 30
// lower, under the first picture.
TEST_F(RadInfoWindow, FragmentOfRadicalsStandsUnderTheFirstPicture) {
    radpage::PageInput in;
    in.info = u("0100frag\\г991234-305,2345-306,3456-307U3");
    in.strokes = 5;
    RadicalPageView view;
    view.resize(440, 400);
    view.setPage(radpage::BuildPage(in), 48, 0);
    view.layoutFor(440);
    QList<QRect> refs;
    for (const char* link : {"-305", "-306", "-307"})
        for (const RadicalPageView::Area& a : view.areas())
            if (a.link == u(link)) refs << a.rect;
    ASSERT_EQ(refs.size(), 3);
    for (int k = 1; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(refs[k].left(), refs[0].left());
        EXPECT_EQ(refs[k].top() - refs[k - 1].top(), 30);
    }
}

// A note item on the same line stands 8 after the right edge of the last
// label or picture: the moon's "Also" after the class sentence, "and" after
// the first linked picture, in both languages.
TEST(RadicalPageLayout, SameLineNoteStandsEightAfterTheLastPiece) {
    for (const radpage::Lang lang : {radpage::Lang::Eng, radpage::Lang::Rus}) {
        SCOPED_TRACE(int(lang));
        radpage::PageInput in;
        in.info = u("0736moon\\г3U12!1");
        in.lang = lang;
        in.strokes = 4;
        RadicalPageView view;
        view.resize(900, 400);
        view.setPage(radpage::BuildPage(in), 48, 0);
        view.layoutFor(900);
        const auto placed = view.placedTexts();
        const QString also = lang == radpage::Lang::Rus ? u(" Также") : u(" Also");
        const QString andText = lang == radpage::Lang::Rus ? u("и ") : u("and ");
        int alsoAt = -1, andAt = -1;
        for (int i = 0; i < placed.size(); ++i) {
            if (placed[i].first == also) alsoAt = i;
            if (placed[i].first == andText) andAt = i;
        }
        ASSERT_GT(alsoAt, 0);
        ASSERT_GT(andAt, alsoAt);
        EXPECT_EQ(placed[alsoAt].second.left(), placed[alsoAt - 1].second.right() + 1 + 8);
        QRect first, second;
        for (const RadicalPageView::Area& a : view.areas()) {
            if (a.link == u("-3705")) first = a.rect;
            if (a.link == u("-3704")) second = a.rect;
        }
        ASSERT_FALSE(first.isNull());
        ASSERT_FALSE(second.isNull());
        EXPECT_EQ(placed[andAt].second.left(), first.right() + 1 + 8);
        // The picture inside the item follows its label as any picture does.
        EXPECT_LT(second.left() - placed[andAt].second.right(), 8);
    }
}

// The example row's heading shortens when the row does not fit the frame, and
// a semantic-component line starts at 3 when the frame is narrower than the
// page's header (a long name).
TEST(RadicalPageLayout, TightExampleRowAndNarrowFrameMoveLeft) {
    struct Case {
        radpage::Lang lang;
        int width;
        const char* heading;
        int semanticX;
    };
    const Case cases[] = {
        {radpage::Lang::Eng, 2000, "Kanji:   ", 10},
        {radpage::Lang::Eng, 200, "Kanji: ", 3},
        {radpage::Lang::Rus, 2000, "Кандзи:   ", 10},
        {radpage::Lang::Rus, 200, "Кандзи: ", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        radpage::PageInput in;
        in.info = u("0100a radical name far too long for a narrow frame\\очень длинное имя радикала для узкой рамки0U12"
                    "*1234water\\вода*2345fire\\огонь*3456mountain\\гора*4567river\\река DoLt");
        in.lang = c.lang;
        in.strokes = 4;
        RadicalPageView view;
        view.resize(c.width, 400);
        view.setPage(radpage::BuildPage(in), 48, 0);
        view.layoutFor(c.width);
        const auto placed = view.placedTexts();
        const auto find = [&](const QString& start) {
            for (const auto& t : placed)
                if (t.first.startsWith(start)) return t;
            return QPair<QString, QRect>();
        };
        const auto heading = find(c.lang == radpage::Lang::Rus ? u("Кандзи:") : u("Kanji:"));
        EXPECT_EQ(heading.first, u(c.heading));
        const auto semantic = find(c.lang == radpage::Lang::Rus ? u("Часто") : u("Often"));
        ASSERT_FALSE(semantic.first.isEmpty());
        EXPECT_EQ(semantic.second.left(), c.semanticX);
    }
}

// The panel is as high as its page: its own height for a short page, grown
// to the page's last label and picture for a tall one, so that nothing
// scrolls; a Japanese name longer than the panel widens the page, which then
// scrolls sideways with the whole name on it, and a grown panel makes room
// for that scroll bar. The radical's decomposition stands 10 below the panel.
TEST_F(RadInfoWindow, PanelTakesItsPageHeightAndWidensToALongJapaneseName) {
    form->LeftToolBarButtons[2]->click();
    TRadInfo* f = first();
    RadInfoPanels* p = panels();
    p->resize(300, 900);
    const int base = 61 + 294;
    QPoint tall, shortPage;
    for (int h = 1; h <= radtable::ColumnCount && (tall.isNull() || shortPage.isNull()); ++h)
        for (int v = 1; v <= radtable::RowCount && (tall.isNull() || shortPage.isNull()); ++v) {
            if (radtable::CellCode(h, v) == 0) continue;
            f->GiveInfo(h, v, QString(), false);
            const int need = 61 + std::max(f->Page->lastLabelBottom() + 8, f->Page->lastPictureBottom() + 4);
            // A short page leaves room for a sideways scroll bar under it.
            if (need > base) tall = QPoint(h, v);
            else if (need + 30 < base) shortPage = QPoint(h, v);
        }
    ASSERT_FALSE(tall.isNull());
    ASSERT_FALSE(shortPage.isNull());
    const auto scrolls = [f](Qt::Orientation o) {
        QApplication::processEvents();
        const QScrollBar* bar = o == Qt::Vertical ? f->ContainerScrollBox->verticalScrollBar()
                                                  : f->ContainerScrollBox->horizontalScrollBar();
        return bar->maximum() > 0;
    };

    f->GiveInfo(shortPage.x(), shortPage.y(), QString(), false);
    EXPECT_EQ(f->height(), base);
    f->SetBitmapSize(false);
    EXPECT_EQ(f->height(), 61 + 270);
    f->SetBitmapSize(true);

    f->GiveInfo(tall.x(), tall.y(), QString(), false);
    const int grown = 61 + std::max(f->Page->lastLabelBottom() + 8, f->Page->lastPictureBottom() + 4);
    EXPECT_EQ(f->height(), grown);
    EXPECT_FALSE(scrolls(Qt::Vertical));
    EXPECT_FALSE(scrolls(Qt::Horizontal));

    // The decomposition below the grown panel.
    f->DecompositionButton->click();
    ASSERT_TRUE(p->DF2 && p->DF2->isVisible());
    EXPECT_EQ(p->DF2->y(), f->geometry().bottom() + 1 + 10);
    // Inside the panel's width, one in from each side.
    EXPECT_EQ(p->DF2->x(), 1);
    EXPECT_EQ(p->DF2->width(), f->width() - 2);
    p->CloseDecomposition();

    // The user's long Japanese name: on the short page and on the tall one.
    const QString longName = u("nagainamaenagainamaenagainamae");
    for (const QPoint cell : {shortPage, tall}) {
        SCOPED_TRACE(cell.y());
        f->GiveInfo(cell.x(), cell.y(), QString(), false);
        const int before = f->height();
        f->RenameAction->trigger();
        f->RenamingJapaneseEdit->setText(longName);
        ASSERT_TRUE(f->RenamingButtonClick()) << f->lastMessage().toStdString();
        ASSERT_TRUE(f->Page->page().japaneseItalic);
        const int right = f->Page->japaneseRight();
        ASSERT_GT(right + 10, f->width());
        EXPECT_EQ(f->Page->minimumWidth(), right + 10);
        EXPECT_TRUE(scrolls(Qt::Horizontal));
        const int need = 61 + std::max(f->Page->lastLabelBottom() + 8, f->Page->lastPictureBottom() + 4);
        const int bar = std::max(15, f->ContainerScrollBox->horizontalScrollBar()->sizeHint().height());
        EXPECT_EQ(f->height(), need > base ? need + bar : base);
        if (cell == tall) {
            EXPECT_GT(f->height(), before);
        }
        EXPECT_FALSE(scrolls(Qt::Vertical));
        // Back to the data's name: the page fits the panel again.
        const int i = FindCustomizedRadical(f->Tag);
        ASSERT_GE(i, 0);
        NewRadNames.removeAt(i);
        f->GiveInfo(cell.x(), cell.y(), QString(), false);
        EXPECT_EQ(f->Page->minimumWidth(), 0);
        EXPECT_FALSE(scrolls(Qt::Horizontal));
    }
}

// A note longer than 70 characters without pictures wraps 60 before the
// frame's right edge; other rows use the width to 8 before it.
TEST(RadicalPageLayout, LongNotesWrapShortOfTheRightEdge) {
    const int W = 420;
    int longNotes = 0;
    for (int n = 1; n <= 109; ++n) {
        radpage::PageInput in;
        in.info = u("0100name\\имя0U5!") + QString::number(n);
        in.strokes = 4;
        const radpage::Page page = radpage::BuildPage(in);
        RadicalPageView view;
        view.resize(W, 400);
        view.setPage(page, 48, 0);
        view.layoutFor(W);
        for (const radpage::Row& row : page.rows) {
            if (row.style != radpage::Row::Note) continue;
            int length = 0;
            bool pictures = false;
            for (const radpage::Segment& seg : row.segments) {
                if (seg.kind == radpage::Segment::Text) length += int(seg.text.size());
                pictures = pictures || seg.kind == radpage::Segment::Picture;
            }
            if (pictures || length <= 70) continue;
            ++longNotes;
            for (const auto& placed : view.placedTexts()) {
                for (const radpage::Segment& seg : row.segments) {
                    if (seg.kind == radpage::Segment::Text && seg.text.contains(placed.first) && placed.first.size() > 3) {
                        EXPECT_LE(placed.second.right(), W - 60) << n << ": " << placed.first.toStdString();
                    }
                }
            }
        }
    }
    EXPECT_GT(longNotes, 0);
}

// The example kanji follow the page's glyph choice: 24 x 24 from the glyph
// sheets, else drawn in the examples' font in a square of its size + 1.
TEST(RadicalPageLayout, ExampleKanjiFollowTheGlyphChoice) {
    testsupport::ProgramGlobalsScope globals;
    const auto saved = BoF;
    radpage::PageInput in;
    in.info = u("0100water\\вода0U12*1234water\\вода*2345fire\\огонь");
    in.strokes = 4;
    KanjiRadInfoExampleFont.Font.Size = 30;
    for (const int source : {GlyphSourceSheets, GlyphSourceFont}) {
        SCOPED_TRACE(source);
        BoF[7] = source;
        RadicalPageView view;
        view.resize(440, 400);
        view.setPage(radpage::BuildPage(in), 48, 0);
        view.layoutFor(440);
        int examples = 0;
        for (const RadicalPageView::Area& a : view.areas()) {
            if (a.main || (a.glyph != 1234 && a.glyph != 2345)) continue;
            ++examples;
            EXPECT_EQ(a.rect.width(), source == GlyphSourceSheets ? 24 : 31);
            EXPECT_EQ(a.rect.height(), a.rect.width());
        }
        EXPECT_EQ(examples, 2);
    }
    BoF = saved;
}

// Back and Forward keep a compressed table compressed: the info frame goes
// onto the cell where the page's radical was packed, and off when it was not
// packed.
TEST_F(RadInfoWindow, BackAndForwardFrameThePackedCellOfACompressedTable) {
    TRadInfo* f = first();
    const QPoint water = cellOf("水"), tree = cellOf("木");
    ASSERT_GT(water.x(), 0);
    ASSERT_GT(tree.x(), 0);
    f->GiveInfo(tree.x(), tree.y(), QString(), false);
    f->GiveInfo(water.x(), water.y(), QString(), false);
    f->HighlightButton->click();
    f->HighlightButton->click();
    ASSERT_TRUE(form->RM->CompressedMenuShown);
    const QPoint waterPacked = form->RM->packedCellOf(water.x(), water.y());
    ASSERT_GT(waterPacked.x(), 0);
    ASSERT_EQ(form->RM->packedCellOf(tree.x(), tree.y()), QPoint()) << "tree is among water's relatives";

    f->BackButton->click();
    EXPECT_EQ(f->Tag, radtable::CellCode(tree.x(), tree.y()));
    EXPECT_TRUE(form->RM->CompressedMenuShown);
    EXPECT_EQ(form->RM->CompressedInfoCell, QPoint());

    f->ForwardButton->click();
    EXPECT_EQ(f->Tag, radtable::CellCode(water.x(), water.y()));
    EXPECT_TRUE(form->RM->CompressedMenuShown);
    EXPECT_EQ(form->RM->CompressedInfoCell, waterPacked);
    EXPECT_EQ(form->RM->InfoFrameCell, water);
}

TEST_F(RadInfoWindow, AllKanjiWithTheRadicalGoToTheResults) {
    const QPoint tree = cellOf("木");
    ASSERT_GT(tree.x(), 0);
    // The shipped data has no non-standard decompositions: one is added to
    // the window's copy, naming the radical in a kanji that lacks it.
    closeWindow();
    const QString copy = QDir(folder).filePath(QStringLiteral("zorvane.db"));
    {
        db::Connection c(QStringList{QStringLiteral("Database=") + copy});
        c.connect();
        db::Statement st(c, u("Insert into Structure (KNomer,R1,Altern) values (?,?,1)"));
        st.bind(1, nomerOf("口")).bind(2, radtable::CellCode(tree.x(), tree.y()));
        st.run();
    }
    check = std::make_unique<db::Connection>(QStringList{QStringLiteral("Database=") + copy});
    check->connect();
    open();
    first()->GiveInfo(tree.x(), tree.y(), QString(), false);
    // The radical table's "Without non-standard decompositions" decides which rows count.
    for (const bool standardOnly : {true, false}) {
        SCOPED_TRACE(standardOnly);
        form->SearchBoxes->WithoutNS->setChecked(standardOnly);
        form->SearchBoxes->WithNS->setChecked(!standardOnly);
        first()->FindAllKanjiButton->click();
        const std::vector<int> expected =
            radinfo::OneRadicalSearch(*check, first()->Tag, form->Settings.DecompositionDepth, standardOnly);
        ASSERT_GT(expected.size(), 100u);
        EXPECT_EQ(form->LastFoundKanji, expected);
        EXPECT_EQ(form->LUR->FoundKanjiL, int(expected.size()));
    }
    EXPECT_NE(radinfo::OneRadicalSearch(*check, first()->Tag, form->Settings.DecompositionDepth, true).size(),
              radinfo::OneRadicalSearch(*check, first()->Tag, form->Settings.DecompositionDepth, false).size());

    // "... in an unfolded list": the unfolded list, not the grid.
    form->LUR->FoundKanjiL = 0;
    form->SearchBoxes->WithoutNS->setChecked(true);
    form->SearchBoxes->WithNS->setChecked(false);
    first()->FindUnfoldedButton->click();
    const std::vector<int> expected = radinfo::OneRadicalSearch(*check, first()->Tag, form->Settings.DecompositionDepth, true);
    auto* list = static_cast<TUnfoldedRes*>(form->UnR);
    EXPECT_TRUE(form->UnR->isVisible());
    EXPECT_EQ(list->TotalChislo, int(expected.size()));
    EXPECT_EQ(form->LUR->FoundKanjiL, 0);
}

TEST_F(RadInfoWindow, KanjiOnThePageOpenInTheEntryOrAnExtraEntry) {
    const QPoint tree = cellOf("木");
    ASSERT_GT(tree.x(), 0);
    form->LeftToolBarButtons[2]->click();
    first()->GiveInfo(tree.x(), tree.y(), QString(), false);
    const auto& areas = first()->Page->areas();
    const auto kanji = std::find_if(areas.begin(), areas.end(), [](const RadicalPageView::Area& a) {
        return a.kanji && a.glyph > 0 && !a.main;
    });
    ASSERT_NE(kanji, areas.end());
    const int k = kanji->glyph;
    ASSERT_NE(form->Entry->CurrentKanji, k);
    QTest::mouseClick(first()->Page, Qt::LeftButton, Qt::ControlModifier, kanji->rect.center());
    // Ctrl: an extra entry shows it; the main entry stays as it was.
    EXPECT_NE(form->Entry->CurrentKanji, k);
    const bool inExtra = (form->ExtraEntry[0] && form->ExtraEntryShown(1) && form->ExtraEntry[0]->KAI == k) ||
                         (form->ExtraEntry[1] && form->ExtraEntryShown(2) && form->ExtraEntry[1]->KAI == k);
    EXPECT_TRUE(inExtra);
    // Alt: nothing.
    QTest::mouseClick(first()->Page, Qt::LeftButton, Qt::AltModifier, kanji->rect.center());
    EXPECT_NE(form->Entry->CurrentKanji, k);
    // No key: the main entry.
    QTest::mouseClick(first()->Page, Qt::LeftButton, {}, kanji->rect.center());
    EXPECT_EQ(form->Entry->CurrentKanji, k);
}

// A radical drawn from the element sheets that is also a kanji: its main
// picture opens that kanji in the entry, as an example kanji does.
TEST_F(RadInfoWindow, ElementImageOfAKanjiOpensTheKanji) {
    QPoint cell;
    int kanji = 0;
    for (int h = 1; h <= radtable::ColumnCount && !kanji; ++h)
        for (int v = 1; v <= radtable::RowCount && !kanji; ++v) {
            const int glyph = RadicalTableInfo[h][v].left(5).toInt();
            if (radtable::CellCode(h, v) == 0 || glyph < 8000 || glyph > 9999) continue;
            db::Cursor c(*check, u("Select KNomer from Elements where Radical=? and KNomer>0"), {qint64(RadicalTableCodes[h][v])});
            if (!c.isEmpty()) cell = {h, v}, kanji = c.field(0).asInteger();
        }
    ASSERT_GT(kanji, 0) << "no table radical drawn as an element image stands for a kanji";
    form->LeftToolBarButtons[2]->click();
    first()->GiveInfo(cell.x(), cell.y(), QString(), false);
    const auto& areas = first()->Page->areas();
    const auto main = std::find_if(areas.begin(), areas.end(), [](const RadicalPageView::Area& a) { return a.main; });
    ASSERT_NE(main, areas.end());
    EXPECT_TRUE(main->kanji);
    EXPECT_EQ(main->glyph, kanji);
    ASSERT_NE(form->Entry->CurrentKanji, kanji);
    QTest::mouseClick(first()->Page, Qt::LeftButton, {}, main->rect.center());
    EXPECT_EQ(form->Entry->CurrentKanji, kanji);
}

// The page's pictures show the program's own hints: a kanji its kanji hint,
// a related radical the radical hint; leaving the page hides them.
TEST_F(RadInfoWindow, PicturesOnThePageShowTheWindowsHints) {
    TFloatingHint* hint = FloatingHintOf(*form);
    ASSERT_NE(hint, nullptr);
    form->LeftToolBarButtons[2]->click();
    const auto hover = [this](const QPoint& at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(first()->Page->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(first()->Page, &move);
    };
    const auto hintText = [hint] {
        QString t;
        for (const QLabel* l : hint->findChildren<QLabel*>())
            if (l->isVisibleTo(hint)) t += l->text() + QLatin1Char('|');
        return t;
    };
    // A page with a kanji example and a linked radical.
    const RadicalPageView::Area* kanji = nullptr;
    const RadicalPageView::Area* link = nullptr;
    for (int h = 1; h <= radtable::ColumnCount && !(kanji && link); ++h)
        for (int v = 1; v <= radtable::RowCount && !(kanji && link); ++v) {
            if (radtable::CellCode(h, v) == 0) continue;
            first()->GiveInfo(h, v, QString(), false);
            kanji = link = nullptr;
            for (const RadicalPageView::Area& a : first()->Page->areas()) {
                if (a.kanji && !a.main && a.link.isEmpty() && !kanji) kanji = &a;
                if (!a.link.isEmpty() && a.link.toInt() > 0 && !link) link = &a;
            }
        }
    ASSERT_TRUE(kanji && link);
    hint->HideHint();
    hover(kanji->rect.center());
    EXPECT_TRUE(hint->isVisible());
    const QString kanjiHint = hintText();
    EXPECT_FALSE(kanjiHint.isEmpty());
    hover(QPoint(first()->Page->width() - 5, first()->Page->height() - 5));
    EXPECT_FALSE(hint->isVisible());
    hover(link->rect.center());
    EXPECT_TRUE(hint->isVisible());
    EXPECT_NE(hintText(), kanjiHint);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(first()->Page, &leave);
    EXPECT_FALSE(hint->isVisible());

    // The Japanese name in kana: its transcription, when the settings ask for such hints.
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    const QPoint tree = cellOf("木");
    first()->GiveInfo(tree.x(), tree.y(), QString(), false);
    ASSERT_FALSE(first()->Page->page().japaneseReading.isEmpty());
    const QPoint onName = first()->Page->japaneseNameRect().center();
    ASSERT_FALSE(first()->Page->japaneseNameRect().isNull());
    CurrentTranscriptionSettings.TranscriptionHintCheckBox = true;
    hint->HideHint();
    hover(onName);
    EXPECT_TRUE(hint->isVisible());
    hover(QPoint(first()->Page->width() - 5, first()->Page->height() - 5));
    hint->HideHint();
    CurrentTranscriptionSettings.TranscriptionHintCheckBox = false;
    hover(onName);
    EXPECT_FALSE(hint->isVisible());
    CurrentTranscriptionSettings = saved;
}

// A Shift click on a radical key of the details tab gives the key's page to
// the second panel: opened for a key with a table cell, left closed for a
// key outside the table.
TEST_F(RadInfoWindow, ShiftClickOnADetailsKeyOpensTheSecondPanelOnlyForACell) {
    TDetailsForm* details = form->MF;
    ASSERT_NE(details, nullptr);
    form->EntryTabControl->setCurrentWidget(details);
    details->ShowDetails(1);  // forms the classical radicals
    const auto kanjiFiledUnder = [&](int key) {
        db::Cursor c(*check, u("Select Nomer from Kanji where Bushu=?"), {QStringLiteral("*%1*").arg(key)});
        return c.isEmpty() ? 0 : int(c.field(0).asInteger());
    };
    int withCell = 0, withoutCell = 0;
    for (int b = 1; b <= BushuCount && !(withCell && withoutCell); ++b) {
        const bool cell = BushuArray[size_t(b)].X > 0 && BushuArray[size_t(b)].Y > 0;
        int& kanji = cell ? withCell : withoutCell;
        // Without variants the key picture is the key itself, whatever the kanji holds.
        if (!kanji && BushuArray[size_t(b)].Rad > 0 && BushuArray[size_t(b)].Variants.isEmpty())
            kanji = kanjiFiledUnder(b);
    }
    ASSERT_GT(withCell, 0);
    ASSERT_GT(withoutCell, 0);
    const struct {
        int kanji;
        bool opens;
    } cases[] = {{withoutCell, false}, {withCell, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kanji);
        panels()->CloseRInf2();
        details->ShowDetails(c.kanji);
        auto* key = details->findChild<QLabel*>(u("BushuImage"));
        ASSERT_TRUE(key && key->isVisible());
        ASSERT_GT(key->property("shownBushu").toInt(), 0);
        QTest::mouseClick(key, Qt::LeftButton, Qt::ShiftModifier, key->rect().center());
        ASSERT_NE(panels()->RInf[1], nullptr);
        EXPECT_EQ(panels()->RInf[1]->isVisible(), c.opens);
        EXPECT_NE(panels()->RInf[1]->Tag, 0);  // the page went to the second panel either way
    }
}

TEST_F(RadInfoWindow, TheSecondPanelOpensTheHelpToo) {
    form->LeftToolBarButtons[2]->click();
    first()->OpenSecondPanel();
    TRadInfo* second = panels()->RInf[1];
    ASSERT_NE(second, nullptr);
    // No arrows on the second panel: its close button stands where they would.
    auto* close = second->findChild<QPushButton*>(QStringLiteral("CloseButton"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    for (QToolButton* a : second->Arrows) EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(first()->Arrows[radinfo::Up]->isVisible());
    ASSERT_TRUE(bool(second->ShowHelp));
    second->HelpAction->trigger();
    auto* help = form->findChild<THelpForm*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(form->Hlp->isVisible());
    EXPECT_EQ(help->HelpPageName, QStringLiteral("radinfo.htm"));
}

TEST_F(RadInfoWindow, RenamedRadicalShowsInTheDecompositionTree) {
    const QPoint tree = cellOf("木");
    ASSERT_GT(tree.x(), 0);
    form->LeftToolBarButtons[2]->click();
    first()->GiveInfo(tree.x(), tree.y(), QString(), false);
    first()->RenameAction->trigger();
    QTest::keyClicks(first()->RenamingEnglishEdit, u("my tree"));
    ASSERT_TRUE(first()->RenamingButton->isEnabled());
    first()->RenamingButton->click();

    auto* df = form->findChild<TDecompForm*>(QStringLiteral("DF"));
    ASSERT_NE(df, nullptr);
    form->InsertEntry(nomerOf("林"));
    form->EntryTabControl->setCurrentWidget(df);
    EXPECT_TRUE(df->ShownNames().join(QLatin1Char('|')).contains(u("(my tree)"))) << df->ShownNames().join(QLatin1Char('|')).toStdString();
}

TEST_F(RadInfoWindow, DecompositionTabAndRadicalDecomposition) {
    const int kanji = nomerOf("働");
    ASSERT_GT(kanji, 0);
    form->InsertEntry(kanji);
    auto* df = form->findChild<TDecompForm*>(QStringLiteral("DF"));
    ASSERT_NE(df, nullptr);
    // A tree built counts as a run with the decomposition: saved as 0.
    form->Settings.RunsWithoutDecomposition = 4;
    form->EntryTabControl->setCurrentWidget(df);
    EXPECT_EQ(df->CurrentCode, kanji);
    EXPECT_EQ(form->Settings.RunsWithoutDecomposition, -1);
    EXPECT_GE(df->ShownNames().size(), 3);
    EXPECT_TRUE(df->MainLabel->text().startsWith(u("This kanji can be decomposed into"))) << df->MainLabel->text().toStdString();
    // Its key radical (person) is marked: the left form stands in the tree.
    EXPECT_EQ(df->Tree.Bushu1, 9);
    bool keyShown = false;
    for (int n = 1; n < radinfo::MaxNodes; ++n)
        keyShown = keyShown || (df->Tree.DR[size_t(n)].T >= 0 && df->Tree.IsKeyNode(n));
    EXPECT_TRUE(keyShown);
    // So is the key of a kanji whose key element has codes of its own (speech in 議).
    form->InsertEntry(nomerOf("議"));
    EXPECT_EQ(df->Tree.Bushu1, 149);
    keyShown = false;
    for (int n = 1; n < radinfo::MaxNodes; ++n)
        keyShown = keyShown || (df->Tree.DR[size_t(n)].T >= 0 && df->Tree.IsKeyNode(n));
    EXPECT_TRUE(keyShown);
    // The kanji's picture follows the entry's glyph choice for its big kanji.
    QImage pictures[2];
    for (const int source : {GlyphSourceSheets, GlyphSourceFont}) {
        BoF[0] = source;
        df->DecomposeKanji(nomerOf("議"), false);
        const QImage img = df->KanjiImage->pixmap().toImage();
        int inked = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) inked += qAlpha(img.pixel(x, y)) > 0 ? 1 : 0;
        EXPECT_GT(inked, 50) << source;
        // The whole glyph: its solid strokes end inside the picture, none cut at an edge.
        int top = img.height(), bottom = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y)) > 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_GT(top, 0) << source;
        EXPECT_LT(bottom, img.height() - 1) << source;
        pictures[source == GlyphSourceFont ? 1 : 0] = img;
    }
    EXPECT_NE(pictures[0], pictures[1]);
    // A click on an element opens its page.
    const auto& areas = df->Areas;
    const auto element = std::find_if(areas.begin(), areas.end(), [](const TDecompForm::ClickableArea& a) {
        return a.Code > 0 && radtable::ButtonByCode(a.Code).x() > 0;
    });
    ASSERT_NE(element, areas.end());
    const QPoint cell = radtable::ButtonByCode(element->Code);
    QTest::mouseClick(df->Pole, Qt::LeftButton, {}, element->rect.center());
    EXPECT_EQ(first()->Tag, radtable::CellCode(cell.x(), cell.y()));
    EXPECT_TRUE(form->RInf->isVisible());

    // The decomposition of the radical on the page, below it.
    form->Settings.RunsWithoutDecomposition = 2;
    first()->DecompositionButton->click();
    ASSERT_NE(panels()->DF2, nullptr);
    EXPECT_EQ(form->Settings.RunsWithoutDecomposition, -1);
    EXPECT_TRUE(panels()->DF2->isVisible());
    EXPECT_EQ(panels()->DF2->CurrentCode, first()->Tag);
    EXPECT_FALSE(panels()->DF2->MainLabel->text().isEmpty());
    // Its name as the page above writes it.
    EXPECT_EQ(panels()->DF2->NickLabel->text(), first()->Page->page().nick);

    // A radical without a cell shows the strokes its page shows.
    ASSERT_LE(radtable::ButtonByCode(125).x(), 0);
    first()->GiveInfoByCode(125);
    first()->DecompositionButton->click();
    EXPECT_EQ(panels()->DF2->CurrentCode, 125);
    const QString strokes = first()->Page->page().strokesText.section(QLatin1Char(' '), 0, 0);
    ASSERT_GT(strokes.toInt(), 0);
    EXPECT_EQ(panels()->DF2->StrokesLabel->text(), strokes);
}

// The fonts page's Apply draws the tab on view again, not only the entry:
// the decomposition's kanji panel takes a larger big-kanji font at once.
TEST_F(RadInfoWindow, ApplyingTheFontsRedrawsTheDecompositionTabOnView) {
    const int kanji = nomerOf("議");
    form->InsertEntry(kanji);
    auto* df = form->findChild<TDecompForm*>(QStringLiteral("DF"));
    ASSERT_NE(df, nullptr);
    form->EntryTabControl->setCurrentWidget(df);
    WorkScale = 1;
    BoF[0] = GlyphSourceFont;
    Kanji48Font.Font.Size = 48;
    df->DecomposeKanji(kanji, false);
    QApplication::processEvents();
    ASSERT_TRUE(df->isVisible());
    const int before = df->KanjiPanel->width();
    Kanji48Font.Font.Size = 110;
    ApplyDisplayFontsAndColours(*form);
    EXPECT_EQ(df->KanjiPanel->width(), before + 110 - 48);
}

// The decomposition's header sizes the kanji's panel as the entry sizes its
// big kanji: by the big-kanji font when the kanji comes from a font, else
// the 48-pixel picture at 6 in a 60-pixel panel; the grade, the strokes, the
// meanings, the sentence and the tree keep clear of it. A radical's glyph
// comes from the sheets and keeps the 60-pixel panel.
TEST_F(RadInfoWindow, DecompositionHeaderFollowsTheBigKanjiPanel) {
    const int kanji = nomerOf("議");
    form->InsertEntry(kanji);
    auto* df = form->findChild<TDecompForm*>(QStringLiteral("DF"));
    ASSERT_NE(df, nullptr);
    form->EntryTabControl->setCurrentWidget(df);
    WorkScale = 1;
    // The header stands on the entry's background.
    EntryColor = 0xFFE8F0D8;
    df->DecomposeKanji(kanji, false);
    EXPECT_EQ(df->palette().color(QPalette::Window).rgba(), EntryColor);
    const int d = RadicalButtonSize == 16 ? 1 : 2;
    struct Case {
        int source, fontSize;
        int imageSide, imageOffset, panelSide;
    } const cases[] = {
        {GlyphSourceFont, 48, 48, d, 48 + 2 * d},
        {GlyphSourceFont, 120, 120, d, 120 + 2 * d},
        {GlyphSourceSheets, 120, 48, 6, 60},
    };
    for (const Case& c : cases) {
        BoF[0] = c.source;
        Kanji48Font.Font.Size = c.fontSize;
        df->DecomposeKanji(kanji, false);
        const std::string at = QStringLiteral("source %1 size %2").arg(c.source).arg(c.fontSize).toStdString();
        const QRect panel = df->KanjiPanel->geometry();
        EXPECT_EQ(panel.size(), QSize(c.panelSide, c.panelSide)) << at;
        EXPECT_EQ(panel.y(), form->Entry->bigKanji()->y()) << at;
        EXPECT_EQ(df->KanjiImage->geometry(), QRect(c.imageOffset, c.imageOffset, c.imageSide, c.imageSide)) << at;
        EXPECT_EQ(df->KanjiImage->pixmap().size(), QSize(c.imageSide, c.imageSide)) << at;
        EXPECT_EQ(df->RedFrame->geometry(), df->KanjiPanel->rect()) << at;
        const int right = panel.x() + panel.width(), bottom = panel.y() + panel.height();
        EXPECT_EQ(df->StrokesLabel->x(), right + 6) << at;
        EXPECT_EQ(df->StrokesLabel->y() + df->StrokesLabel->height(), bottom + 2) << at;
        ASSERT_TRUE(df->GradeImage->isVisibleTo(df));
        EXPECT_EQ(df->GradeImage->y() + df->GradeImage->height(), std::max(1 + df->GradeImage->height(), panel.y() - 2)) << at;
        EXPECT_NEAR(df->GradeImage->geometry().center().x(), panel.center().x(), 1) << at;
        EXPECT_EQ(df->MainLabel->x(), std::max(96, right + 15)) << at;
        ASSERT_TRUE(df->NickRectangle[0]->isVisibleTo(df));
        EXPECT_GE(df->NickRectangle[0]->x(), right + 30) << at;
        EXPECT_GE(df->ScrollB->y(), bottom) << at;
    }
    // A click on the larger panel, away from the old 60 pixels, is the picture's.
    BoF[0] = GlyphSourceFont;
    df->DecomposeKanji(kanji, false);
    ASSERT_GT(df->KanjiPanel->width(), 100);
    QTest::mouseClick(df->KanjiPanel, Qt::RightButton, {}, QPoint(100, 100));
    EXPECT_EQ(HighlightedKanji, kanji);
    EXPECT_TRUE(df->RedFrame->isVisible());

    first()->GiveInfoByCode(125);
    first()->DecompositionButton->click();
    ASSERT_NE(panels()->DF2, nullptr);
    ASSERT_EQ(panels()->DF2->CurrentCode, 125);
    EXPECT_EQ(panels()->DF2->KanjiPanel->geometry(), QRect(9, 9, 60, 60));
    EXPECT_EQ(panels()->DF2->KanjiImage->geometry(), QRect(6, 6, 48, 48));
}

// A variant code the table folds onto another code (the 食 of 飲 as 1796,
// folded onto 388) has no cell of its own in the tree: it carries the
// rhombus and its own info string, and a click shows its own page, not the
// page of the cell it folds onto.
TEST_F(RadInfoWindow, AFoldedVariantInATreeIsAnElementWithoutACell) {
    const int kanji = nomerOf("飲");
    ASSERT_GT(kanji, 0);
    ASSERT_EQ(radtable::FoldVariantCode(1796), 388);
    ASSERT_GT(radtable::ButtonByCode(1796).x(), 0);
    // The shipped trees name no such code: the window's copy gets one.
    closeWindow();
    const QString copy = QDir(folder).filePath(QStringLiteral("zorvane.db"));
    {
        db::Connection c(QStringList{QStringLiteral("Database=") + copy});
        c.connect();
        db::Statement st(c, u("Update Structure set R1=1796 where KNomer=? and Altern=0 and R1=388"));
        st.bind(1, kanji);
        st.run();
    }
    check = std::make_unique<db::Connection>(QStringList{QStringLiteral("Database=") + copy});
    check->connect();
    open();
    form->InsertEntry(kanji);
    auto* df = form->findChild<TDecompForm*>(QStringLiteral("DF"));
    ASSERT_NE(df, nullptr);
    form->EntryTabControl->setCurrentWidget(df);
    ASSERT_EQ(df->CurrentCode, kanji);
    const TDecompForm::ClickableArea* variant = nullptr;
    for (const TDecompForm::ClickableArea& a : df->Areas)
        if (a.Code == 1796) variant = &a;
    ASSERT_NE(variant, nullptr);
    bool rhombus = false;
    for (const TDecompForm::Mark& m : df->Marks)
        rhombus = rhombus || (m.Kind == TDecompForm::MarkRhombus && m.node == variant->node);
    EXPECT_TRUE(rhombus);
    int strokes = 0;
    const QString own = RadicalInfoString(1796, strokes);
    ASSERT_FALSE(own.isEmpty());
    EXPECT_EQ(variant->Info, own);
    EXPECT_EQ(variant->Str, strokes);
    // The element gives 飲 its reading IN: the sound mark too.
    bool sound = false;
    for (const TDecompForm::Mark& m : df->Marks)
        sound = sound || (m.Kind == TDecompForm::MarkSound && m.node == variant->node);
    EXPECT_TRUE(sound);
    QTest::mouseClick(df->Pole, Qt::LeftButton, {}, variant->rect.center());
    EXPECT_EQ(first()->Tag, 1796);
    EXPECT_EQ(first()->BackupH, 0);
    EXPECT_EQ(first()->TheHint, own);
    // Ctrl alone on it: no cell to frame, no page.
    first()->GiveInfoByCode(125);
    QTest::mouseClick(df->Pole, Qt::LeftButton, Qt::ControlModifier, variant->rect.center());
    EXPECT_EQ(first()->Tag, 125);
}

// The picture of a radical's tree opens that radical's page on a click (the
// left button); a right click is no click.
TEST_F(RadInfoWindow, TheRadicalTreesPictureOpensItsPageOnALeftClick) {
    const QPoint tree = cellOf("木"), water = cellOf("水");
    ASSERT_TRUE(tree.x() > 0 && water.x() > 0);
    form->LeftToolBarButtons[2]->click();
    first()->GiveInfo(tree.x(), tree.y(), QString(), false);
    first()->DecompositionButton->click();
    TDecompForm* df = panels()->DF2;
    ASSERT_NE(df, nullptr);
    const int treeCode = radtable::CellCode(tree.x(), tree.y());
    ASSERT_EQ(df->CurrentCode, treeCode);
    first()->GiveInfo(water.x(), water.y(), QString(), false);
    const int waterCode = first()->Tag;
    ASSERT_NE(waterCode, treeCode);
    QTest::mouseClick(df->KanjiImage, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(first()->Tag, waterCode);
    QTest::mouseClick(df->KanjiImage, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(first()->Tag, treeCode);
}

// Not a radical page, but the same window: a compound of the kanji entry
// shows its word on the word dictionary's card.
TEST_F(RadInfoWindow, EntryCompoundShowsTheWordCard) {
    db::Cursor c(*check, u("Select Nomer from Tango where Nomer>0 and Nomer<100000 order by Nomer limit 1 offset 100"));
    ASSERT_FALSE(c.isEmpty());
    const int word = c.field(0).asInteger();
    ASSERT_TRUE(bool(form->Entry->services.ShowWordCard));
    form->Entry->services.ShowWordCard(word, form->mapToGlobal(QPoint(400, 300)));
    auto* card = form->findChild<words::TOneTangoForm*>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(std::abs(card->shownWord()), word);
}

// The card a compound's arrow opens while the word panel is not on view: it
// has room for the word, shows it whole without scrolling, inside the window.
TEST_F(RadInfoWindow, EntryCompoundCardHoldsItsWordWhole) {
    db::Cursor c(*check, u("Select Nomer from Tango where Nomer>0 and Nomer<100000 and length(Meaning) between 80 and 120 "
                           "order by Nomer limit 1"));
    ASSERT_FALSE(c.isEmpty());
    const int word = c.field(0).asInteger();
    auto* panel = form->findChild<words::WordResults*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->isVisible()) << "the word panel is to be off view";
    form->Entry->services.ShowWordCard(word, form->mapToGlobal(QPoint(400, 300)));
    auto* card = form->findChild<words::TOneTangoForm*>();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->isVisible());
    EXPECT_GE(card->width(), 300);
    auto* scroll = card->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "card " << card->width() << "x" << card->height();
    const QRect r(card->mapTo(form.get(), QPoint(0, 0)), card->size());
    EXPECT_TRUE(QRect(0, 0, form->width(), form->height()).contains(r));
}

// The renaming form keeps its labels next to their boxes and its buttons
// under them, and shows its labels whole in a narrow panel, in each language.
TEST(RadInfoRenaming, TheFormIsCompactAndItsLabelsShowWhole) {
    testsupport::ProgramGlobalsScope globals;
    for (int language : {LangEnglish, LangRussian, LangItalian}) {
        for (int width : {300, 500}) {
            SCOPED_TRACE(std::to_string(language) + " width " + std::to_string(width));
            InterfaceLanguage = language;
            TRadInfo info(nullptr, 0);
            info.resize(width, 700);
            info.show();
            info.SwitchLanguage();
            info.RenameClick();
            QApplication::processEvents();
            ASSERT_TRUE(info.RenamingPanel->isVisible());
            const QWidget* panel = info.RenamingPanel;
            auto rect = [panel](const QWidget* w) { return QRect(w->mapTo(panel, QPoint(0, 0)), w->size()); };
            for (const QLabel* l : {info.RenamingEnglishLabel, info.RenamingJapaneseLabel}) {
                EXPECT_LE(rect(l).right(), panel->width()) << l->text().toStdString();
                const bool whole = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height() : l->sizeHint().width() <= l->width();
                EXPECT_TRUE(whole) << l->text().toStdString();
                // No taller than its text, which would part it from its box.
                const int needed = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
                EXPECT_LE(l->height(), needed + 4) << l->text().toStdString();
            }
            // Each label right above its box, the buttons right under the second box.
            EXPECT_LE(rect(info.RenamingEnglishEdit).top() - rect(info.RenamingEnglishLabel).bottom(), 12);
            EXPECT_LE(rect(info.RenamingJapaneseLabel).top() - rect(info.RenamingEnglishEdit).bottom(), 16);
            EXPECT_LE(rect(info.RenamingJapaneseEdit).top() - rect(info.RenamingJapaneseLabel).bottom(), 12);
            EXPECT_LE(rect(info.RenamingButton).top() - rect(info.RenamingJapaneseEdit).bottom(), 16);
            EXPECT_LE(rect(info.RenamingCancelButton).right(), panel->width());
        }
    }
}

// The renaming strip stands on the page in the page's fill, the colour the
// user chose for it included.
TEST(RadInfoRenaming, TheStripTakesThePagesFill) {
    testsupport::ProgramGlobalsScope globals;
    for (const QRgb fill : {QRgb(0xFFF5DEB3), QRgb(0xFF90C0E0)}) {
        RadFormColor = fill;
        TRadInfo info(nullptr, 0);
        info.resize(480, 500);
        info.show();
        info.RenameClick();
        QApplication::processEvents();
        const QImage strip = info.RenamingPanel->grab().toImage();
        // A corner no control covers.
        EXPECT_EQ(strip.pixel(strip.width() - 3, strip.height() - 3), fill) << std::hex << fill;
    }
}

TEST_F(RadInfoWindow, RenamingSurvivesARestart) {
    const QPoint tree = cellOf("木");
    ASSERT_GT(tree.x(), 0);
    form->LeftToolBarButtons[2]->click();
    first()->GiveInfo(tree.x(), tree.y(), QString(), false);
    const QString original = first()->Page->page().nick;
    first()->RenameAction->trigger();
    EXPECT_TRUE(first()->RenamingPanel->isVisible());
    // Characters that no romaji reading has keep the button disabled.
    QTest::keyClicks(first()->RenamingJapaneseEdit, u("xi"));
    EXPECT_FALSE(first()->RenamingButton->isEnabled());
    first()->RenamingJapaneseEdit->clear();
    QTest::keyClicks(first()->RenamingEnglishEdit, u("my tree"));
    QTest::keyClicks(first()->RenamingJapaneseEdit, u("kihen"));
    ASSERT_TRUE(first()->RenamingButton->isEnabled());
    first()->RenamingButton->click();
    EXPECT_FALSE(first()->RenamingPanel->isVisible());
    EXPECT_EQ(first()->Page->page().nick, u("my tree"));
    EXPECT_TRUE(first()->Page->page().nickItalic);
    EXPECT_FALSE(first()->Page->page().japaneseNick.isEmpty());

    closeWindow();
    const QString names = NewNamesPath(DataDirectory);
    ASSERT_TRUE(QFile::exists(names));
    EXPECT_TRUE(QDir(QFileInfo(names).path()).entryList({QStringLiteral("*.tmp"), QStringLiteral("*~")}).isEmpty());
    NewRadNames.clear();
    open();
    first()->GiveInfo(tree.x(), tree.y(), QString(), false);
    EXPECT_EQ(first()->Page->page().nick, u("my tree"));
    EXPECT_NE(original, u("my tree"));

    // Typing the data's name back removes the user's name (the box offers it
    // already; typed over, it is the same).
    first()->RenameAction->trigger();
    first()->RenamingEnglishEdit->clear();
    QTest::keyClicks(first()->RenamingEnglishEdit, first()->Page->page().trueNick);
    first()->RenamingButton->click();
    EXPECT_FALSE(first()->Page->page().nickItalic);
}

// Enter in either renaming box renames, in the running window whose key
// table would otherwise take Enter for a search; the user's Japanese name is
// then drawn in italics.
TEST_F(RadInfoWindow, EnterInEitherRenamingBoxRenames) {
    const QPoint tree = cellOf("木");
    ASSERT_GT(tree.x(), 0);
    form->LeftToolBarButtons[2]->click();
    TRadInfo* f = first();
    f->GiveInfo(tree.x(), tree.y(), QString(), false);
    StartUpDone = true;
    QApplication::setActiveWindow(form.get());
    const struct {
        QLineEdit* box;
        const char* typed;
    } cases[] = {{f->RenamingEnglishEdit, "my tree"}, {f->RenamingJapaneseEdit, "kinoki"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f->RenameAction->trigger();
        ASSERT_TRUE(f->RenamingPanel->isVisible());
        c.box->setFocus();
        QTest::keyClicks(c.box, u(c.typed));
        QTest::keyClick(c.box, Qt::Key_Return);
        EXPECT_FALSE(f->RenamingPanel->isVisible()) << "Enter did not rename";
    }
    const int i = FindCustomizedRadical(f->Tag);
    ASSERT_GE(i, 0);
    EXPECT_EQ(NewRadNames[i].Eng, u("my tree"));
    EXPECT_FALSE(NewRadNames[i].Jap.isEmpty());
    // The classical radical "tree" (75) goes by the new name too.
    EXPECT_EQ(BushuArray[75].Name, u("my tree"));
    BushuArray.fill(TBushu{});  // formed again from the data when next needed
    f->GiveInfo(tree.x(), tree.y(), QString(), false);
    EXPECT_TRUE(f->Page->page().nickItalic);
    EXPECT_TRUE(f->Page->page().japaneseItalic);
    // The data's own name again: upright.
    f->GiveInfo(tree.x() == 1 ? 2 : 1, 1, QString(), false);
    EXPECT_FALSE(f->Page->page().japaneseItalic);
}

// The page of a radical the user renamed puts the data's own names in the
// renaming boxes: "Rename" pressed as it stands gives them back. Right after
// renaming, the boxes are empty.
TEST_F(RadInfoWindow, ARenamedRadicalOffersItsDataNamesBack) {
    const QPoint tree = cellOf("木");
    ASSERT_GT(tree.x(), 0);
    form->LeftToolBarButtons[2]->click();
    TRadInfo* f = first();
    f->GiveInfo(tree.x(), tree.y(), QString(), false);
    const QString dataName = f->Page->page().trueNick, dataJapanese = f->Page->page().trueJapanese;
    ASSERT_FALSE(dataName.isEmpty());
    ASSERT_FALSE(dataJapanese.isEmpty());
    f->RenameAction->trigger();
    EXPECT_TRUE(f->RenamingEnglishEdit->text().isEmpty());
    f->RenamingEnglishEdit->setText(u("my tree"));
    f->RenamingJapaneseEdit->setText(u("kinoki"));
    ASSERT_TRUE(f->RenamingButtonClick());
    EXPECT_TRUE(f->RenamingEnglishEdit->text().isEmpty());
    EXPECT_TRUE(f->RenamingJapaneseEdit->text().isEmpty());

    f->GiveInfo(tree.x() == 1 ? 2 : 1, 1, QString(), false);
    EXPECT_TRUE(f->RenamingEnglishEdit->text().isEmpty());
    f->GiveInfo(tree.x(), tree.y(), QString(), false);
    ASSERT_TRUE(f->Page->page().nickItalic);
    f->RenameAction->trigger();
    EXPECT_EQ(f->RenamingEnglishEdit->text(), dataName);
    EXPECT_EQ(f->RenamingJapaneseEdit->text(), dataJapanese);
    EXPECT_TRUE(f->RenamingButton->isEnabled());
    ASSERT_TRUE(f->RenamingButtonClick()) << f->lastMessage().toStdString();
    const int i = FindCustomizedRadical(f->Tag);
    ASSERT_GE(i, 0);
    EXPECT_TRUE(NewRadNames[i].Eng.isEmpty());
    EXPECT_TRUE(NewRadNames[i].Jap.isEmpty());
    EXPECT_FALSE(f->Page->page().nickItalic);
    EXPECT_FALSE(f->Page->page().japaneseItalic);
    BushuArray.fill(TBushu{});  // formed again from the data when next needed
}

// The options menu drops from the window's outer corner: the button's place
// in the window, its height and 31 pixels for the title bar and border.
TEST_F(RadInfoWindow, OptionsMenuOpensBelowItsButtonFromTheWindowCorner) {
    const QPoint tree = cellOf("木");
    ASSERT_GT(tree.x(), 0);
    form->LeftToolBarButtons[2]->click();
    TRadInfo* f = first();
    f->GiveInfo(tree.x(), tree.y(), QString(), false);
    f->MenuButton->click();
    ASSERT_TRUE(f->OptionsMenu->isVisible());
    const QPoint inWindow = f->MenuButton->mapTo(f->window(), QPoint(0, 0));
    const QRect outer = f->window()->frameGeometry();
    EXPECT_EQ(f->OptionsMenu->pos(), QPoint(outer.left() + inWindow.x(), outer.top() + inWindow.y() + f->MenuButton->height() + 31));
    f->OptionsMenu->hide();
}

// Enter runs the store step even while the button is disabled: a Japanese
// name the check or the box refuses shows why, stores nothing and leaves the
// strip open.
TEST_F(RadInfoWindow, EnterWithARefusedJapaneseNameShowsWhy) {
    const QPoint tree = cellOf("木");
    ASSERT_GT(tree.x(), 0);
    form->LeftToolBarButtons[2]->click();
    TRadInfo* f = first();
    f->GiveInfo(tree.x(), tree.y(), QString(), false);
    StartUpDone = true;
    QApplication::setActiveWindow(form.get());
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"lala", "Letter 'l' is not used in Japanese"},
        {"kiqi", "Letter 'q' is not used in Japanese"},
        {"ki2", "Invalid character in the 'Reading' field"},
        {"kiかな", "Invalid character in the 'Reading' field"},
        {"kih", nullptr},  // letters the box takes; the check's own end rule refuses it
    };
    testsupport::MessagesSaid said;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f->RenameAction->trigger();
        ASSERT_TRUE(f->RenamingPanel->isVisible());
        f->RenamingJapaneseEdit->setFocus();
        f->RenamingJapaneseEdit->setText(u(c.typed));
        EXPECT_EQ(f->RenamingButton->isEnabled(), c.message == nullptr);
        QTest::keyClick(f->RenamingJapaneseEdit, Qt::Key_Return);
        EXPECT_TRUE(f->RenamingPanel->isVisible());
        ASSERT_FALSE(said.texts.isEmpty());
        EXPECT_EQ(said.texts.last(), f->lastMessage());
        if (c.message) {
            EXPECT_EQ(f->lastMessage(), u(c.message));
        }
        EXPECT_LT(FindCustomizedRadical(f->Tag), 0) << "a refused name was stored";
        f->RenamingCancelButtonClick();
    }
}

namespace {

// The full edition and a master beside it: editor mode.
class RadInfoEditorWindow : public RadInfoWindow {
protected:
    void SetUp() override {
        RadInfoWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        closeWindow();
        db::Connection master({u("DriverID=SQLite"), u("Database=") + QDir(folder).filePath(u("RUZEZAZ.db"))});
        master.connect(true);
        editor::CreateMasterTables(master);
        tree = cellOf("木");
        water = cellOf("水");
        ASSERT_GT(tree.x(), 0);
        ASSERT_GT(water.x(), 0);
        for (const QPoint& c : {tree, water})
            master.exec(u("Insert into Elements (Radical,Glyph,Eng,Altern) values (%1,%2,'element',0)")
                            .arg(radtable::CellCode(c.x(), c.y()))
                            .arg(CellGlyphNumber(c.x(), c.y())));
        for (const char* k : {"林", "森"})
            master.exec(u("Insert into Structure (KNomer,R1,R2,Altern) values (%1,1,2,0)").arg(nomerOf(k)));
        master.disconnect();
        open();
        ASSERT_TRUE(EditorModeOn);
        StartUpDone = true;
    }
    static QPoint pageBackground(TRadInfo* f) {
        // Far right on the last line of the page: no picture there.
        return QPoint(f->Page->width() - 12, f->Page->height() - 12);
    }
    // The radical editor, opened by a double click on the page of 水.
    editor::TRIEFrame* editorFromTheWaterPage() {
        form->LeftToolBarButtons[2]->click();
        TRadInfo* f = first();
        f->GiveInfo(water.x(), water.y(), QString(), false);
        QTest::mouseDClick(f->Page, Qt::LeftButton, {}, pageBackground(f));
        return form->findChild<editor::TRIEFrame*>(u("RadInfoEditFrame"));
    }
    QPoint tree, water;
};

}  // namespace

// A double click on the page opens the radical editor at the page's radical,
// 10 pixels below the panel and as wide; the panel's caption then shows the
// code. Each opening goes to the radical on show. "Edit Structure" opens the
// structure editor 2 pixels below it at the entry's kanji, and it follows the
// entry while open.
TEST_F(RadInfoEditorWindow, EditorsStandBelowThePanelAndFollowIt) {
    form->resize(form->width(), 560);  // both editors below the panel fit the small test screen
    form->LeftToolBarButtons[2]->click();
    TRadInfo* f = first();
    f->GiveInfo(tree.x(), tree.y(), QString(), false);
    QApplication::processEvents();
    QTest::mouseDClick(f->Page, Qt::LeftButton, {}, pageBackground(f));
    QApplication::processEvents();
    auto* r = form->findChild<editor::TRIEFrame*>(u("RadInfoEditFrame"));
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->isVisible());
    EXPECT_TRUE(RadInfoEditorOpen);
    EXPECT_EQ(r->CurrentRadical(), f->Tag);
    EXPECT_EQ(f->TheCaption->text(), QString::number(f->Tag));
    const QPoint below = f->mapToGlobal(QPoint(0, f->height() + 10));
    // The editors' windows (client areas) and their frames stay on the screen.
    const QMargins frame = r->windowHandle() ? r->windowHandle()->frameMargins() : QMargins();
    const QRect screen = f->screen()->availableGeometry().marginsRemoved(frame);
    const QPoint client(frame.left(), frame.top());
    // As wide as the panel, or as its fields need; where the small test
    // screen has no room below or beside, kept on the screen.
    const auto onScreen = [](int wanted, int size, int least, int most) {
        return std::max(least, std::min(wanted, most + 1 - size));
    };
    const QSize least = r->minimumSize().expandedTo(r->minimumSizeHint());
    EXPECT_EQ(r->width(), std::max(f->width(), least.width()));
    EXPECT_EQ(r->geometry().x(), onScreen(below.x() + client.x(), r->width(), screen.left(), screen.right()));
    EXPECT_EQ(r->geometry().y(), onScreen(below.y() + client.y(), r->height(), screen.top(), screen.bottom()));

    // Another page, another double click: the editor goes to its radical.
    f->GiveInfo(water.x(), water.y(), QString(), false);
    EXPECT_EQ(f->TheCaption->text(), QString::number(f->Tag));  // the code while the editor is open
    QTest::mouseDClick(f->Page, Qt::LeftButton, {}, pageBackground(f));
    EXPECT_EQ(r->CurrentRadical(), radtable::CellCode(water.x(), water.y()));

    form->InsertEntry(nomerOf("林"));
    QPushButton* editStructure = r->findChild<QPushButton*>(u("EditStructureButton"));
    ASSERT_NE(editStructure, nullptr);
    QTest::mouseClick(editStructure, Qt::LeftButton);
    auto* st = form->findChild<editor::TSEFrame*>();
    ASSERT_NE(st, nullptr);
    ASSERT_TRUE(st->isVisible());
    EXPECT_TRUE(StructureEditorOpen);
    EXPECT_EQ(st->CurrentKanji(), nomerOf("林"));
    EXPECT_EQ(st->geometry().x(), onScreen(below.x() + client.x(), st->width(), screen.left(), screen.right()));
    EXPECT_EQ(st->geometry().y(),
              onScreen(r->frameGeometry().bottom() + 3 + client.y(), st->height(), screen.top(), screen.bottom()));
    form->InsertEntry(nomerOf("森"));
    EXPECT_EQ(st->CurrentKanji(), nomerOf("森"));

    // The radical's decomposition takes the editor's place.
    f->DecompositionButton->click();
    EXPECT_FALSE(r->isVisible());
    EXPECT_FALSE(RadInfoEditorOpen);
    EXPECT_NE(f->TheCaption->text(), QString::number(f->Tag));
}

// "Show as it is" puts the table's frame on the radical's cell with its
// page; "Show" previews the row as typed, and a table radical is not called
// "Not in the table" for being shown from its string.
TEST_F(RadInfoEditorWindow, RadicalEditorPreviewsMarkTheTableCell) {
    editor::TRIEFrame* r = editorFromTheWaterPage();
    ASSERT_NE(r, nullptr);
    TRadInfo* f = first();
    const int treeCode = radtable::CellCode(tree.x(), tree.y());
    ASSERT_TRUE(r->GotoNumber(treeCode));
    form->RM->HideInfoFrame();
    QTest::mouseClick(r->findChild<QPushButton*>(u("ShowAsItIsButton")), Qt::LeftButton);
    EXPECT_EQ(f->Tag, treeCode);
    EXPECT_TRUE(form->RM->InfoFrameVisible);
    EXPECT_EQ(form->RM->InfoFrameCell, tree);
    QTest::mouseClick(r->findChild<QPushButton*>(u("ShowButton")), Qt::LeftButton);
    EXPECT_EQ(f->Tag, treeCode);
    EXPECT_EQ(f->BackupH, 0);  // shown from its string
    EXPECT_TRUE(f->Page->page().notInTable.isEmpty());
}

// A double click on a part box shows that part's page: a variant code the
// table folds onto another code (1796, folded onto 388) shows its own stored
// row, not the page of the cell it folds onto, named as the word editor's
// edition choice says (this edition file has no Russian names); a table code
// its cell's page.
TEST_F(RadInfoEditorWindow, APartsDoubleClickShowsThatPartsOwnPage) {
    editor::TRIEFrame* r = editorFromTheWaterPage();
    ASSERT_NE(r, nullptr);
    TRadInfo* f = first();
    auto* part = r->findChild<QLineEdit*>(u("R3Edit"));
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(radtable::FoldVariantCode(1796), 388);
    db::Cursor row(*check, u("Select Glyph, Eng, Jap, Info from Elements where Altern=0 and Radical=1796"));
    ASSERT_FALSE(row.isEmpty());
    const QString glyphField = InfoGlyphField(row.field(0).asInteger());
    const QString eng = row.field(1).asString(), jap = row.field(2).asString(), info = row.field(3).asString();
    ASSERT_FALSE(eng.isEmpty());
    const QString tail = (jap.isEmpty() ? QString() : u("@") + jap) + info;
    QWidget* words = OpenWordEditor(*form);
    ASSERT_NE(words, nullptr);
    const QString kept = part->text();
    for (const char* choice : {"OnlyRussian", "OnlyEnglish"}) {
        SCOPED_TRACE(choice);
        auto* button = words->findChild<QRadioButton*>(u(choice));
        ASSERT_NE(button, nullptr);
        button->setChecked(true);
        part->setText(u("1796"));
        QTest::mouseDClick(part, Qt::LeftButton);
        EXPECT_EQ(f->Tag, 1796);
        EXPECT_EQ(f->BackupH, 0);
        const bool english = u(choice) == u("OnlyEnglish");
        EXPECT_EQ(f->TheHint, glyphField + (english ? eng + u("\\г") : QString()) + tail);
    }
    const int treeCode = radtable::CellCode(tree.x(), tree.y());
    part->setText(QString::number(treeCode));
    QTest::mouseDClick(part, Qt::LeftButton);
    EXPECT_EQ(f->Tag, treeCode);
    EXPECT_EQ(f->BackupH, tree.x());
    part->setText(u("0"));
    QTest::mouseDClick(part, Qt::LeftButton);
    EXPECT_EQ(f->Tag, treeCode);
    part->setText(kept);  // the row is left as it was
}

// The radical editor's "All kanji" is the panel's own search for the
// editor's radical: the table's choice of non-standard decompositions, the
// results panel's found list and heading.
TEST_F(RadInfoEditorWindow, RadicalEditorFindsAllKanjiAsThePanelDoes) {
    editor::TRIEFrame* r = editorFromTheWaterPage();
    ASSERT_NE(r, nullptr);
    const int treeCode = radtable::CellCode(tree.x(), tree.y());
    ASSERT_TRUE(r->GotoNumber(treeCode));
    for (const bool standardOnly : {true, false}) {
        SCOPED_TRACE(standardOnly);
        form->SearchBoxes->WithoutNS->setChecked(standardOnly);
        form->SearchBoxes->WithNS->setChecked(!standardOnly);
        form->LastFoundKanji.clear();
        form->LUR->FoundKanjiL = 0;
        QTest::mouseClick(r->findChild<QPushButton*>(u("FindAllKanjiButton")), Qt::LeftButton);
        const std::vector<int> expected =
            radinfo::OneRadicalSearch(*check, treeCode, form->Settings.DecompositionDepth, standardOnly);
        ASSERT_GT(expected.size(), 100u);
        EXPECT_EQ(form->LastFoundKanji, expected);
        EXPECT_EQ(form->LUR->FoundKanjiL, int(expected.size()));
    }
}

// The kanji's tree on the decomposition tab: the grade as in the entry; the
// kanji picture answers a click as the entry's big kanji does; a click on an
// empty place ends the table's highlighting of the kanji; an element without
// a cell of its own that lends the kanji its On reading gets the sound mark.
TEST_F(RadInfoWindow, KanjiTreeHeaderClicksAndSoundMarks) {
    const int kanji = 676;  // its part 君 (code 125) has no cell and gives it GUN
    ASSERT_GT(int(KanjiArray.size()), kanji);
    form->InsertEntry(kanji);
    auto* df = form->findChild<TDecompForm*>(QStringLiteral("DF"));
    ASSERT_NE(df, nullptr);
    form->EntryTabControl->setCurrentWidget(df);
    ASSERT_EQ(df->CurrentCode, kanji);
    EXPECT_FALSE(df->GradeImage->isHidden());
    EXPECT_FALSE(df->GradeImage->text().isEmpty());

    bool soundOnElementWithoutCell = false;
    for (const TDecompForm::Mark& m : df->Marks)
        if (m.Kind == TDecompForm::MarkSound && df->Tree.DR[size_t(m.node)].Code == 125) soundOnElementWithoutCell = true;
    EXPECT_TRUE(soundOnElementWithoutCell);

    // A right click on the picture highlights the kanji's radicals, as on
    // the entry, and frames this picture in red.
    QTest::mouseClick(df->KanjiImage, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(HighlightedKanji, kanji);
    EXPECT_TRUE(df->RedFrame->isVisible());
    // A left click where the tree has nothing ends it, frame and all.
    QTest::mouseClick(df->Pole, Qt::LeftButton, {}, QPoint(df->Pole->width() - 3, df->Pole->height() - 3));
    EXPECT_EQ(HighlightedKanji, 0);
    EXPECT_FALSE(df->RedFrame->isVisible());
    // So does a left click on the frame around the picture while the red frame shows.
    QTest::mouseClick(df->KanjiImage, Qt::RightButton, {}, QPoint(10, 10));
    ASSERT_TRUE(df->RedFrame->isVisible());
    const QPoint besideTheHeader(df->width() / 2, df->ScrollB->y() - 2);
    ASSERT_EQ(df->childAt(besideTheHeader), nullptr);
    QTest::mouseClick(df, Qt::LeftButton, {}, besideTheHeader);
    EXPECT_EQ(HighlightedKanji, 0);
    EXPECT_FALSE(df->RedFrame->isVisible());

    // Ctrl+click on an element with a cell: the radical goes into the
    // Kanji => Words box and the table ends with no information frame, even
    // one that stood on another cell before.
    const TDecompForm::ClickableArea* withCell = nullptr;
    for (const TDecompForm::ClickableArea& a : df->Areas)
        if (a.Code > 0 && radtable::ButtonByCode(a.Code).x() > 0) {
            withCell = &a;
            break;
        }
    ASSERT_NE(withCell, nullptr);
    const QPoint cell = radtable::ButtonByCode(withCell->Code);
    const QPoint other = cellOf(cell == cellOf("水") ? "木" : "水");
    form->RM->ShowInfoFrame(other.x(), other.y());
    ASSERT_TRUE(form->RM->InfoFrameVisible);
    auto* phd = qobject_cast<words::TPhonDict*>(form->PhD);
    ASSERT_TRUE(phd && phd->SbyKR);
    QTest::mouseClick(df->Pole, Qt::LeftButton, Qt::ControlModifier, withCell->rect.center());
    EXPECT_FALSE(form->RM->InfoFrameVisible);
    const words::KanjiBoxModel& box = phd->SbyKR->model();
    EXPECT_TRUE(box.radicalJustSet());
    bool inTheBox = false;
    for (int c = 1; c <= 4; ++c)
        for (int q = 1; q <= 4; ++q) inTheBox = inTheBox || box.radical(c, q) == withCell->Code;
    EXPECT_TRUE(inTheBox);

    // With Alt, alone or with Ctrl or Shift, a click on an element does nothing.
    form->RM->HideInfoFrame();
    const int pageShown = first()->Tag;
    for (const Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::AltModifier), Qt::ControlModifier | Qt::AltModifier, Qt::ShiftModifier | Qt::AltModifier}) {
        QTest::mouseClick(df->Pole, Qt::LeftButton, mods, withCell->rect.center());
        EXPECT_FALSE(form->RM->InfoFrameVisible) << int(mods);
        EXPECT_EQ(first()->Tag, pageShown) << int(mods);
        EXPECT_TRUE(panels()->RInf[1] == nullptr || !panels()->RInf[1]->isVisible()) << int(mods);
    }

    // A plain click on it restores a compressed table before the frame goes on the cell.
    QTest::mouseClick(df->KanjiImage, Qt::RightButton, {}, QPoint(10, 10));
    ASSERT_EQ(HighlightedKanji, kanji);
    form->RM->Compress();
    ASSERT_TRUE(form->RM->CompressedMenuShown);
    QTest::mouseClick(df->Pole, Qt::LeftButton, {}, withCell->rect.center());
    EXPECT_FALSE(form->RM->CompressedMenuShown);
    EXPECT_EQ(HighlightedKanji, 0);
    EXPECT_TRUE(form->RM->InfoFrameVisible);
    EXPECT_EQ(form->RM->InfoFrameCell, cell);

    // The picture stays inside the user's maximum bitmap.
    const int savedWidth = MaxBitmapWidth, savedHeight = WorkingBitmapHeightLimit;
    df->DrawRadicals();
    ASSERT_GT(df->Pole->width(), 320);
    MaxBitmapWidth = 320;
    WorkingBitmapHeightLimit = 300;
    df->DrawRadicals();
    EXPECT_EQ(df->Pole->width(), 320);
    EXPECT_LE(df->Pole->height(), 300);
    MaxBitmapWidth = savedWidth;
    WorkingBitmapHeightLimit = savedHeight;
}
