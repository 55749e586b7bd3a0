// The group editor frame, offscreen: loading, the three formats, marking and
// saving through its buttons, a damaged file, the unsaved-changes question.

#include "drills/widgets/DGForm.h"
#include "entry/EntryPainter.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "toolkit/widgets/MessageForm.h"
#include "common/ProgramGlobals.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTimer>
#include <QImage>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace drills;

namespace {

std::vector<TDG> groups() {
    std::vector<TDG> g(2);
    g[0].Name = QStringLiteral("one");
    g[0].Description = QStringLiteral("first\\nsecond");
    g[1].Name = QStringLiteral("two");
    for (int k = 1; k <= 12; ++k) {
        DGItem it;
        it.Kanji = k;
        g[k % 2].Items.push_back(it);
    }
    return g;
}

}  // namespace

TEST(DGForm, LoadsMarksAndSavesThroughItsButtons) {
    ResetProgramState();
    QTemporaryDir dir;
    const QString folder = dir.path();
    ASSERT_TRUE(SaveGroupsInFile(folder + QStringLiteral("/samples.kdg"), groups(), false));
    TDGForm f;
    f.resize(700, 600);
    f.GroupsFolder = [folder] { return folder; };
    f.CheckAvailableFiles();
    EXPECT_EQ(f.CurrentFileName, folder + QStringLiteral("/samples.kdg"));
    f.LoadCurrentFile();
    ASSERT_EQ(f.GroupsBox->count(), 2);
    EXPECT_EQ(f.GroupsBox->item(1)->text(), QStringLiteral("two [6]"));
    EXPECT_EQ(f.GroupMemo->toPlainText(), QStringLiteral("first\nsecond"));
    EXPECT_TRUE(f.SwitchFileButton->text().contains(QStringLiteral("kotoba")));
    EXPECT_FALSE(f.SaveButton->isEnabled());

    // The split format opens the second view beside either tile format, until
    // its button is released.
    f.SetFormat(TDGForm::Unfolded);
    EXPECT_TRUE(f.Scroll2->isHidden());
    EXPECT_FALSE(f.UnfoldedFormatButton->isEnabled());
    EXPECT_TRUE(f.FoldedFormatButton->isEnabled());
    f.SplitFormatButton->click();
    EXPECT_FALSE(f.Scroll2->isHidden());
    EXPECT_EQ(f.tileFormat(2), TDGForm::Unfolded);
    f.FoldedFormatButton->click();
    EXPECT_FALSE(f.Scroll2->isHidden());
    EXPECT_EQ(f.tileFormat(1), TDGForm::Folded);
    EXPECT_EQ(f.tileFormat(2), TDGForm::Folded);
    EXPECT_FALSE(f.FoldedFormatButton->isEnabled());
    f.SplitFormatButton->click();
    EXPECT_TRUE(f.Scroll2->isHidden());
    EXPECT_FALSE(f.SplitFormatButton->isChecked());
    // Each time it opens, the lower view shows the second group under the first, else the first.
    f.GroupsBox->setCurrentRow(1);
    f.SetFormat(TDGForm::Split);
    EXPECT_EQ(f.ExtraComboBox->currentIndex(), 0);
    f.SetSplitFormat(false);
    f.GroupsBox->setCurrentRow(0);
    f.SetFormat(TDGForm::Split);
    EXPECT_EQ(f.ExtraComboBox->currentIndex(), 1);
    f.SetSplitFormat(false);
    EXPECT_FALSE(f.AddDescription->isEnabled());  // the first group's description shows
    f.GroupsBox->setCurrentRow(1);
    EXPECT_EQ(f.G, 1);
    EXPECT_TRUE(f.AddDescription->isEnabled());  // the second has none
    const int side = f.Tiles1->cell();
    EXPECT_EQ(f.Tiles1->tileRect(10), QRect(0, side / 5 + side, side, side));  // ten tiles a row, the first a fifth of a tile down
    f.markItem(1, 2, 1);
    EXPECT_TRUE(f.SaveButton->isEnabled());
    f.SaveButton->click();
    EXPECT_FALSE(f.SaveButton->isEnabled());
    std::vector<TDG> back;
    ReadGroupsFile(f.CurrentFileName, {}, back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(back[1].Items[2].Difficult);

    // Unsaved changes: Cancel keeps everything and asks to stay open; Yes writes.
    f.deleteItem(1, 0);
    SetNextMessageAnswer(MessageAnswer::Cancel);
    f.AskAboutChanges();
    EXPECT_TRUE(f.DontClose);
    EXPECT_EQ(f.Groups.DG[1].N(), 5);
    SetNextMessageAnswer(MessageAnswer::OK);
    f.AskAboutChanges();
    EXPECT_FALSE(f.DontClose);
    back.clear();
    ReadGroupsFile(f.CurrentFileName, {}, back);
    EXPECT_EQ(back[1].N(), 5);
}

TEST(DGForm, ADamagedFileIsReportedAndKeptAsideOnSave) {
    ResetProgramState();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mine.kdg"));
    const QByteArray damaged("ZORVANE FLASHCARD GROUPS\r\n\r\n.good\r\n\r\n1,2.\r\n.bad\r\n\r\n3,99999,4.\r\n.after\r\n\r\n5.\r\nEND\r\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    TDGForm f;
    f.resize(700, 600);
    f.CurrentFileName = path;
    SetNextMessageAnswer(MessageAnswer::OK);
    f.LoadCurrentFile();
    EXPECT_EQ(f.LastRead.problem, GroupFileProblem::Damaged);
    ASSERT_EQ(f.Groups.DGN(), 3);
    EXPECT_EQ(f.Groups.DG[2].Name, QStringLiteral("after"));
    f.markItem(1, 0, 2);
    f.SaveButton->click();
    // The damaged group ended at its bad item; the file as it was is kept aside.
    QFile copy(path + QStringLiteral(".damaged"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), damaged);
    std::vector<TDG> back;
    ReadGroupsFile(path, {}, back);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].N(), 1);
    EXPECT_TRUE(back[0].Items[0].Easy);  // the change that made the save
}

namespace {

// An editor over one file with the groups given, the first group shown.
struct EditorFixture {
    QTemporaryDir dir;
    TDGForm f;
    explicit EditorFixture(const std::vector<TDG>& g) {
        ResetProgramState();
        const QString folder = dir.path();
        EXPECT_TRUE(SaveGroupsInFile(folder + QStringLiteral("/mine.kdg"), g, false));
        f.resize(700, 600);
        f.GroupsFolder = [folder] { return folder; };
        // Kanji numbers from 900 on stand for kanji whose entry is not edited.
        f.Utility = [](int k) { return k >= 900 ? 70 : 10; };
        f.CheckAvailableFiles();
        f.LoadCurrentFile();
    }
    QString lastMessage() const { return LastMessageForm() ? LastMessageForm()->Label1->text() : QString(); }
    std::vector<qint64> items(int g) const {
        std::vector<qint64> v;
        for (const DGItem& it : f.Groups.DG[size_t(g)].Items) v.push_back(it.Kanji);
        return v;
    }
};

}  // namespace

TEST(DGForm, OfferedListsAreAddedWithTheRightMessageAndUndone) {
    struct Case {
        const char* name;
        std::vector<int> list;
        std::vector<qint64> after;  // group "one" (2, 4, 6, 8, 10, 12) afterwards
        const char* message;        // part of the message, "" for none
        bool listStays;
    };
    const std::vector<qint64> start{2, 4, 6, 8, 10, 12};
    const Case cases[] = {
        {"two new, one there", {4, 20, 21}, {2, 4, 6, 8, 10, 12, 20, 21}, "", false},
        {"all there", {2, 4, 6}, start, "already contains all these kanji", false},
        {"two not edited", {30, 900, 901, 31}, {2, 4, 6, 8, 10, 12, 30, 31}, "2 characters in the list are not yet", false},
        {"one not edited", {30, 900}, {2, 4, 6, 8, 10, 12, 30}, "One character in the list", false},
        {"none edited", {900, 901}, start, "No kanji in the list has an edited", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture fx(groups());
        ASSERT_EQ(fx.f.G, 0);
        fx.f.OfferList(c.list, 1);
        EXPECT_EQ(fx.f.ListLabel->text(), QString::number(c.list.size()));
        ASSERT_TRUE(fx.f.AddKanjiButton->isEnabled());
        if (*c.message) SetNextMessageAnswer(MessageAnswer::OK);
        fx.f.AddKanjiButton->click();
        EXPECT_EQ(fx.items(0), c.after);
        if (*c.message) {
            EXPECT_TRUE(fx.lastMessage().contains(QLatin1String(c.message))) << fx.lastMessage().toStdString();
            EXPECT_EQ(LastMessageForm()->windowTitle(), QStringLiteral("Message")) << "an adding report, not an error";
        }
        EXPECT_EQ(fx.f.listOffered(), c.listStays);
        const int added = int(c.after.size() - start.size());
        EXPECT_EQ(fx.f.SaveButton->isEnabled(), added > 0);
        EXPECT_EQ(fx.f.GroupsBox->item(0)->text(), QStringLiteral("one [%1]").arg(c.after.size()));
        // "Cancel the adding" takes the added items back; a second press removes nothing.
        if (added > 0) {
            fx.f.CancelAddingButton->click();
            EXPECT_EQ(fx.items(0), start);
            EXPECT_FALSE(fx.f.CancelAddingButton->isEnabled());
            fx.f.CancelAddingButtonClick();
            EXPECT_EQ(fx.items(0), start);
        }
    }
}

// A list shown again by a click on the cell after its adding has nothing left
// to add: it says so and is withdrawn, whether it held kanji or words.
TEST(DGForm, AListShownAgainAfterItsAddingAddsNothing) {
    std::vector<DGItem> words(2);
    words[0].Kanji = 7000000011LL;
    words[0].TI = 31;
    words[0].TW = QStringLiteral("猫");
    words[1].Kanji = 7000000012LL;
    words[1].TI = 32;
    words[1].TW = QStringLiteral("ネコ");
    for (const bool wordList : {false, true}) {
        SCOPED_TRACE(wordList ? "words" : "kanji");
        EditorFixture fx(groups());
        if (wordList) fx.f.OfferWordList(words);
        else fx.f.OfferList({20, 21}, 1);
        fx.f.AddKanjiButton->click();
        const std::vector<qint64> added = fx.items(0);
        ASSERT_EQ(added.size(), 8u);
        ASSERT_FALSE(fx.f.listOffered());
        fx.f.KanjiImageClick();
        ASSERT_TRUE(fx.f.listOffered());
        ASSERT_TRUE(fx.f.AddKanjiButton->isEnabled());
        SetNextMessageAnswer(MessageAnswer::OK);
        fx.f.AddKanjiButton->click();
        EXPECT_EQ(fx.items(0), added);
        EXPECT_EQ(fx.lastMessage(), QStringLiteral("The group already contains all these kanji."));
        EXPECT_FALSE(fx.f.listOffered());
        EXPECT_FALSE(fx.f.AddKanjiButton->isEnabled());
        EXPECT_FALSE(fx.f.CancelAddingButton->isEnabled());
    }
}

// A kanji offered after a list, taken back by a click, comes back on the next
// click instead of the old list.
TEST(DGForm, ATakenBackKanjiReturnsBeforeAnOlderList) {
    EditorFixture fx(groups());
    fx.f.OfferList({20, 21}, 1);
    fx.f.KanjiImageClick();
    ASSERT_FALSE(fx.f.listOffered());
    fx.f.DrawKanjiImageToAdd(40);
    fx.f.KanjiImageClick();
    ASSERT_EQ(fx.f.ErasedObjectNumber, 40);
    fx.f.KanjiImageClick();
    EXPECT_EQ(fx.f.AddedObjectNumber, 40);
    EXPECT_FALSE(fx.f.listOffered());
    EXPECT_TRUE(fx.f.AddKanjiButton->isEnabled());
}

// A list hidden by a click comes back on the next click only while the
// results panel is shown.
TEST(DGForm, AHiddenListComesBackOnlyWithTheResultsPanelShown) {
    EditorFixture fx(groups());
    bool shown = false;
    fx.f.ResultsPanelVisible = [&shown] { return shown; };
    fx.f.OfferList({20, 21}, 1);
    fx.f.KanjiImageClick();
    ASSERT_FALSE(fx.f.listOffered());
    fx.f.KanjiImageClick();
    EXPECT_FALSE(fx.f.listOffered());
    EXPECT_FALSE(fx.f.AddKanjiButton->isEnabled());
    shown = true;
    fx.f.KanjiImageClick();
    EXPECT_TRUE(fx.f.listOffered());
    EXPECT_TRUE(fx.f.AddKanjiButton->isEnabled());
    EXPECT_TRUE(fx.f.CancelAddingButton->isEnabled());
}

// With no group left there is nothing to save under another name, to move
// or to add to.
TEST(DGForm, NoGroupsLeaveSaveAsMovingAndAddingOff) {
    EditorFixture fx(groups());
    fx.f.DrawKanjiImageToAdd(40);
    fx.f.MovingItem = 1;
    fx.f.MovingView = 1;
    ASSERT_TRUE(fx.f.SaveAsButton->isEnabled());
    fx.f.Groups.DG.clear();
    fx.f.ShowGroups(0);
    EXPECT_FALSE(fx.f.SaveAsButton->isEnabled());
    EXPECT_FALSE(fx.f.AddKanjiButton->isEnabled());
    EXPECT_EQ(fx.f.MovingItem, -1);
    EXPECT_EQ(fx.f.GroupsBox->item(0)->text(), QStringLiteral("  (no groups)"));
}

// A save ends the undo of the last adding: "Cancel the adding" then leaves
// the saved items in the group.
TEST(DGForm, ASaveEndsTheUndoOfTheLastAdding) {
    EditorFixture fx(groups());
    const std::vector<qint64> added{2, 4, 6, 8, 10, 12, 20, 21};
    fx.f.OfferList({20, 21}, 1);
    fx.f.AddKanjiButton->click();
    ASSERT_EQ(fx.items(0), added);
    ASSERT_TRUE(fx.f.SaveButton->isEnabled());
    fx.f.SaveButton->click();
    EXPECT_FALSE(fx.f.SaveButton->isEnabled());
    fx.f.CancelAddingButtonClick();
    EXPECT_EQ(fx.items(0), added);
    EXPECT_FALSE(fx.f.SaveButton->isEnabled());
}

// A created file is empty and saved at once: new groups may follow, and
// "Save file as" waits for a change.
TEST(DGForm, ACreatedFileOffersNewGroupButNotSaveAs) {
    EditorFixture fx(groups());
    ASSERT_TRUE(fx.f.SaveAsButton->isEnabled());
    const QString name = fx.dir.path() + QStringLiteral("/fresh");
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // selectFile leaves the name box alone while it has the focus.
            if (auto* box = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) box->setText(name);
            else d->selectFile(name);
            static_cast<QDialog*>(d)->accept();
        }
    });
    answer.start(20);
    QTimer::singleShot(10000, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    fx.f.NewFileButton->click();
    answer.stop();
    EXPECT_EQ(fx.f.CurrentFileName, name + QStringLiteral(".kdg"));
    EXPECT_TRUE(QFileInfo::exists(name + QStringLiteral(".kdg")));
    EXPECT_EQ(fx.f.Groups.DGN(), 0);
    EXPECT_TRUE(fx.f.NewGroupButton->isEnabled());
    EXPECT_FALSE(fx.f.SaveAsButton->isEnabled());
    EXPECT_FALSE(fx.f.SaveButton->isEnabled());
}

TEST(DGForm, ASingleOfferedKanjiIsAddedTakenBackOrFoundInLime) {
    EditorFixture fx(groups());
    // One already there: its tile turns lime, nothing to add.
    fx.f.DrawKanjiImageToAdd(6);
    EXPECT_EQ(fx.f.AddedObjectNumber, 6);
    EXPECT_FALSE(fx.f.AddKanjiButton->isEnabled());
    EXPECT_EQ(fx.f.Tiles1->limeItem, 2);
    // A click on the cell takes it back, a second click offers it again.
    fx.f.KanjiImageClick();
    EXPECT_EQ(fx.f.AddedObjectNumber, 0);
    EXPECT_EQ(fx.f.ErasedObjectNumber, 6);
    EXPECT_EQ(fx.f.Tiles1->limeItem, -1);
    fx.f.KanjiImageClick();
    EXPECT_EQ(fx.f.AddedObjectNumber, 6);

    // A new one is added at the end and the cell is emptied.
    fx.f.DrawKanjiImageToAdd(40);
    ASSERT_TRUE(fx.f.AddKanjiButton->isEnabled());
    fx.f.AddKanjiButton->click();
    EXPECT_EQ(fx.items(0).back(), 40);
    EXPECT_EQ(fx.f.AddedObjectNumber, 0);
    EXPECT_TRUE(fx.f.KanjiImage->pixmap().isNull());
    EXPECT_FALSE(fx.f.AddKanjiButton->isEnabled());

    // A kanji without an edited entry is refused with its message.
    fx.f.DrawKanjiImageToAdd(950);
    SetNextMessageAnswer(MessageAnswer::OK);
    fx.f.AddKanjiButton->click();
    EXPECT_TRUE(fx.lastMessage().contains(QStringLiteral("not yet edited")));
    EXPECT_EQ(fx.items(0).back(), 40);

    // A list offered over a single kanji hides it; a click on the cell switches back.
    fx.f.OfferList({50, 51}, 1);
    EXPECT_EQ(fx.f.AddedObjectNumber, 0);
    fx.f.KanjiImageClick();
    EXPECT_FALSE(fx.f.listOffered());
    fx.f.KanjiImageClick();
    EXPECT_TRUE(fx.f.listOffered());
}

// The offered kanji is drawn in a cell as big as the entry makes its kanji
// panel for a 48-pixel glyph of the drill's default kanji font (a sheet
// glyph keeps the 60-pixel panel), the buttons beside it; the first part of
// its basic meaning, three sizes smaller than the entry's, stands centred
// under the cell, and leaves with the kanji.
TEST(DGForm, TheOfferedKanjiIsDrawnInItsCellWithItsFirstMeaningUnderIt) {
    testsupport::ProgramGlobalsScope globals;
    struct KeepKanjiArray {
        std::vector<TKanjiArrayElement> saved = KanjiArray;
        ~KeepKanjiArray() { KanjiArray = saved; }
    } keep;
    KanjiArray.assign(KanjiArrayCapacity + 1, TKanjiArrayElement{});
    KanjiArray[40].Nick = QStringLiteral("water*liquid");
    const struct {
        int source;
        int buttonSize;
        int side;  // of the cell
    } cases[] = {{GlyphSourceFont, 24, 52}, {GlyphSourceFont, 16, 50}, {GlyphSourceSheets, 24, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " " << c.buttonSize);
        EditorFixture fx(groups());
        BoF[0] = c.source;
        RadicalButtonSize = c.buttonSize;
        fx.f.show();
        fx.f.DrawKanjiImageToAdd(40);
        const QRect cell = fx.f.KanjiPanel->geometry();
        EXPECT_EQ(cell.width(), c.side);
        EXPECT_EQ(cell.height(), c.side);
        EXPECT_EQ(fx.f.AddKanjiButton->x(), cell.x() + cell.width() + 4);
        EXPECT_EQ(fx.f.CancelAddingButton->x(), fx.f.AddKanjiButton->x());
        const QImage glyph = fx.f.KanjiImage->pixmap().toImage();
        ASSERT_FALSE(glyph.isNull());
        int ink = 0;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x) ink += qGray(glyph.pixel(x, y)) < 128;
        EXPECT_GT(ink, 40);

        QLabel* nick = fx.f.NickLabel;
        EXPECT_TRUE(nick->isVisible());
        EXPECT_EQ(nick->text(), QStringLiteral("Water"));
        EXPECT_EQ(nick->font().pixelSize(), EntryHeaderFont(dfNickFont).Font.pixelSize() - 3);
        EXPECT_EQ(nick->y(), cell.y() + cell.height() + 6);
        EXPECT_GE(nick->x(), cell.x());
        EXPECT_LE(std::abs(nick->x() + nick->width() / 2 - (cell.x() + cell.width() / 2)), 1);
        for (QWidget* b : std::initializer_list<QWidget*>{fx.f.NewGroupButton, fx.f.DeleteButton,
                                                          fx.f.UnfoldedListButton, fx.f.GroupMenuButton,
                                                          fx.f.MoveUpButton, fx.f.MoveDownButton})
            EXPECT_FALSE(b->isVisible() && b->geometry().intersects(nick->geometry()));

        // Taken back: the cell empties and the meaning goes.
        fx.f.KanjiImageClick();
        EXPECT_TRUE(fx.f.KanjiImage->pixmap().isNull());
        EXPECT_FALSE(nick->isVisible());
        EXPECT_TRUE(fx.f.NewGroupButton->isVisible());
    }
}

// An item offered while "Add to the group" was still enabled for an earlier
// offer, and already in the group: the press says so once, the button goes
// off and the item stays offered, its tile in lime; nothing is added.
TEST(DGForm, AnItemAlreadyInTheGroupIsRefusedAndTheAddButtonGoesOff) {
    DGItem word;
    word.Kanji = 7000000001LL;
    word.TI = 55;
    word.TW = QStringLiteral("山川");
    DGItem otherWord = word;
    otherWord.Kanji = 7000000002LL;
    otherWord.TI = 56;
    otherWord.TW = QStringLiteral("川");
    const struct {
        const char* name;
        bool isWord;
        const char* says;
    } cases[] = {{"kanji", false, "The group already contains this kanji."}, {"word", true, "The group already contains this word."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture fx(groups());
        if (c.isWord) {
            fx.f.OfferWord(word);
            fx.f.AddKanjiButton->click();
            ASSERT_EQ(fx.items(0).back(), word.Kanji);
        }
        const std::vector<qint64> before = fx.items(0);
        // A new item turns the button on; the next offer finds its item in the group.
        if (c.isWord)
            fx.f.OfferWord(otherWord);
        else
            fx.f.DrawKanjiImageToAdd(40);
        ASSERT_TRUE(fx.f.AddKanjiButton->isEnabled());
        const qint64 there = c.isWord ? word.Kanji : 6;
        if (c.isWord)
            fx.f.OfferWord(word);
        else
            fx.f.DrawKanjiImageToAdd(6);
        const int limeAt = fx.f.Tiles1->limeItem;
        ASSERT_GE(limeAt, 0);
        ASSERT_TRUE(fx.f.AddKanjiButton->isEnabled()) << "the check keeps the button's state";
        SetNextMessageAnswer(MessageAnswer::OK);
        fx.f.AddKanjiButton->click();
        EXPECT_EQ(fx.lastMessage(), QString::fromUtf8(c.says));
        EXPECT_FALSE(fx.f.AddKanjiButton->isEnabled());
        EXPECT_EQ(fx.items(0), before);
        EXPECT_EQ(fx.f.AddedObjectNumber, there);
        EXPECT_EQ(fx.f.Tiles1->limeItem, limeAt);
    }
}

TEST(DGForm, AGroupOf999TakesOneMoreSingleItemButNotAListOfTwo) {
    std::vector<TDG> g(1);
    g[0].Name = QStringLiteral("full");
    for (int k = 1; k <= 999; ++k) g[0].Items.push_back(DGItem::OfKanji(k));
    EditorFixture fx(g);
    fx.f.Utility = [](int) { return 1; };
    fx.f.OfferList({1001, 1002}, 1);
    SetNextMessageAnswer(MessageAnswer::OK);
    fx.f.AddKanjiButton->click();
    EXPECT_TRUE(fx.lastMessage().contains(QStringLiteral("more than 1000")));
    EXPECT_EQ(fx.f.Groups.DG[0].N(), 999);
    fx.f.DrawKanjiImageToAdd(1001);
    fx.f.AddKanjiButton->click();
    EXPECT_EQ(fx.f.Groups.DG[0].N(), 1000);
}

// Ten tiles fill a row of each view at any panel width, folded and split:
// no row scrolls sideways, and the tiles grow with the panel.
TEST(DGForm, TenTilesFillTheViewsWidth) {
    EditorFixture fx(groups());
    fx.f.show();
    for (TDGForm::Format format : {TDGForm::Folded, TDGForm::Split})
        for (int width : {340, 480, 700, 1000}) {
            SCOPED_TRACE(testing::Message() << format << " " << width);
            fx.f.SetFormat(format);
            fx.f.resize(width, 600);
            QCoreApplication::processEvents();
            for (int view : {1, 2}) {
                if (view == 2 && format != TDGForm::Split) continue;
                const QScrollArea* area = fx.f.scrollOf(view);
                const TGroupTiles* tiles = view == 2 ? fx.f.Tiles2 : fx.f.Tiles1;
                EXPECT_LE(tiles->tileRect(9).right(), area->viewport()->width() - 1) << view;
                EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << view;
                EXPECT_GE(tiles->cell() * 10, area->viewport()->width() * 9 / 10) << view;
            }
        }
}

// The tile area is as tall as the group's rows: an empty group and a group of
// ten keep one row, the eleventh item makes a second; a long group stops at
// the frame's bottom line and scrolls. The format buttons stand under it.
TEST(DGForm, TheTileAreaGrowsWithTheGroupsRows) {
    std::vector<TDG> g(4);
    const int sizes[] = {0, 10, 11, 300};
    for (size_t i = 0; i < g.size(); ++i) {
        g[i].Name = QStringLiteral("g%1").arg(i);
        for (int k = 1; k <= sizes[i]; ++k) g[i].Items.push_back(DGItem::OfKanji(k));
    }
    EditorFixture fx(g);
    fx.f.show();
    fx.f.SetFormat(TDGForm::Folded);
    int heights[4] = {};
    for (int i = 0; i < 4; ++i) {
        fx.f.GroupsBox->setCurrentRow(i);
        QCoreApplication::processEvents();
        heights[i] = fx.f.Scroll1->height();
        EXPECT_GT(fx.f.FoldedFormatButton->y(), fx.f.Scroll1->geometry().bottom()) << i;
        EXPECT_LE(fx.f.FoldedFormatButton->geometry().bottom(), fx.f.height() - 1) << i;
    }
    const int cell = fx.f.Tiles1->cell();
    EXPECT_EQ(heights[0], heights[1]);
    EXPECT_EQ(heights[2] - heights[1], cell);
    EXPECT_LT(fx.f.Scroll1->geometry().bottom(), fx.f.SwitchFileButton->y());
    EXPECT_GT(heights[3], heights[2]);
    EXPECT_GT(fx.f.Scroll1->verticalScrollBar()->maximum(), 0);
}

// The tile area holds whole rows at every frame size, the narrow frame of an
// 800x600 screen (format buttons above the tiles, nothing under them) as much
// as the wide one of 1600x1000: as many rows as the group has, one for an
// empty group, and where they do not all fit as many whole rows as do, the
// rest scrolling. The split format shares such an area between its views.
TEST(DGForm, TheTileAreaHoldsWholeRowsOnSmallAndLargeScreens) {
    std::vector<TDG> g(4);
    const int sizes[] = {0, 7, 45, 300};
    for (size_t i = 0; i < g.size(); ++i) {
        g[i].Name = QStringLiteral("g%1").arg(i);
        for (int k = 1; k <= sizes[i]; ++k) g[i].Items.push_back(DGItem::OfKanji(k));
    }
    const struct {
        const char* screen;
        int width, height;  // the frame on that screen
    } frames[] = {{"800x600", 350, 500}, {"1600x1000", 460, 800}};
    for (const auto& fr : frames)
        for (TDGForm::Format format : {TDGForm::Folded, TDGForm::Unfolded, TDGForm::Split})
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(testing::Message() << fr.screen << " format " << format << " items " << sizes[i]);
                EditorFixture fx(g);
                fx.f.resize(fr.width, fr.height);
                fx.f.show();
                fx.f.GroupsBox->setCurrentRow(i);
                fx.f.SetFormat(format);
                QCoreApplication::processEvents();
                const int cell = fx.f.Tiles1->cell();
                // A narrow frame puts the format buttons above the tiles, which
                // may reach its bottom; a wide one keeps them above the switch
                // button's line.
                const bool narrow = fx.f.FoldedFormatButton->y() < fx.f.Scroll1->y();
                const int limit = narrow ? fx.f.height() - 4 : fx.f.SwitchFileButton->y() - 8;
                const int frame = fx.f.Scroll1->height() - fx.f.Scroll1->viewport()->height();
                // The area's rows: what is left of its height without the frame
                // and the quarter cell of margin, in whole cells.
                const auto wholeRows = [&](int areaHeight) {
                    const int inner = areaHeight - frame - cell / 4;
                    EXPECT_EQ(inner % cell, 0) << areaHeight;
                    return inner / cell;
                };
                int rows = 0;
                int bottom = 0;
                if (format == TDGForm::Split) {
                    // Each view half of an area of R rows, less 5.
                    const int half = fx.f.Scroll1->height();
                    EXPECT_EQ(fx.f.Scroll2->height(), half);
                    for (int r = 1; r <= 50 && !rows; ++r)
                        if (int(std::nearbyint((r * cell + cell / 4 + frame) / 2.0)) - 5 == half) rows = r;
                    EXPECT_GE(rows, 1) << "views of " << half << " are not halves of whole rows";
                    EXPECT_GT(fx.f.Scroll2->y(), fx.f.Scroll1->geometry().bottom());
                    bottom = fx.f.Scroll2->geometry().bottom();
                    if (narrow) {
                        // The second group's selector between the views, clear of both.
                        EXPECT_GT(fx.f.ExtraComboBox->y(), fx.f.Scroll1->geometry().bottom());
                        EXPECT_LT(fx.f.ExtraComboBox->geometry().bottom(), fx.f.Scroll2->y());
                    }
                } else {
                    rows = wholeRows(fx.f.Scroll1->height());
                    bottom = fx.f.Scroll1->geometry().bottom();
                    const int groupRows = format == TDGForm::Unfolded ? sizes[i] : (sizes[i] + 9) / 10;
                    if (groupRows <= 1) {
                        EXPECT_EQ(rows, 1);
                    } else if (rows < groupRows) {
                        // Cut short by the frame: one row more would not fit, and the rest scrolls.
                        EXPECT_GT(bottom + 1 + cell, limit);
                        EXPECT_GT(fx.f.Scroll1->verticalScrollBar()->maximum(), 0);
                    } else {
                        EXPECT_EQ(rows, groupRows);
                    }
                }
                EXPECT_LE(bottom + 1, limit);
            }
}

// A kanji tile is drawn from the glyph sheets, as a 24-pixel glyph at its
// offsets, when the glyph settings choose bitmaps for flashcard groups, and
// from the list's kanji face otherwise.
TEST(DGForm, KanjiTilesFollowTheGlyphSettingOfFlashcardGroups) {
    testsupport::ProgramGlobalsScope globals;
    EditorFixture fx(groups());
    fx.f.show();
    fx.f.SetFormat(TDGForm::Folded);
    fx.f.GroupsBox->setCurrentRow(1);
    QCoreApplication::processEvents();
    const QRect tile = fx.f.Tiles1->tileRect(0);
    // The box around the ink of the first tile, its border left out.
    const auto ink = [&] {
        const QImage img = fx.f.Tiles1->grab().toImage();
        QRect box;
        for (int y = tile.top() + 2; y < tile.bottom() - 1; ++y)
            for (int x = tile.left() + 2; x < tile.right() - 1; ++x)
                if (qGray(img.pixel(x, y)) < 160) box |= QRect(x, y, 1, 1);
        return box;
    };
    BoF[8] = GlyphSourceFont;
    fx.f.Tiles1->update();
    const QRect fromFont = ink();
    BoF[8] = GlyphSourceSheets;
    fx.f.Tiles1->update();
    const QRect fromSheets = ink();
    ASSERT_FALSE(fromFont.isEmpty());
    ASSERT_FALSE(fromSheets.isEmpty());
    EXPECT_NE(fromFont, fromSheets);
    // The glyph stands 10 units in from the tile's left with bitmaps, 8 with a font, whatever the cell.
    const int glyphX = fx.f.Tiles1->glyphX();
    EXPECT_EQ(glyphX, ScaleInt(10));
    BoF[8] = GlyphSourceFont;
    EXPECT_EQ(fx.f.Tiles1->glyphX(), ScaleInt(8));
    BoF[8] = GlyphSourceSheets;
    EXPECT_TRUE(QRect(tile.left() + glyphX, tile.top() + ScaleInt(4), 24, 24).contains(fromSheets))
        << fromSheets.x() << "," << fromSheets.y() << " " << fromSheets.width() << "x" << fromSheets.height();
}

namespace {

// The top left of a dragged glyph's box lying exactly over tile k.
QPoint glyphOver(const TGroupTiles* tiles, int k) {
    const int side = tiles->cell();
    return QPoint((k % 10) * side + tiles->glyphX(), tiles->top() + (k / 10) * side + 1);
}

}  // namespace

TEST(DGForm, DroppedTilesMoveInsideAGroupAndAcrossTheSplitViews) {
    struct Case {
        const char* name;
        int from, k, to;
        int onto;     // the tile of the target view the glyph lies over
        double down;  // and how far below it, in tiles
        std::vector<qint64> one, two;
    };
    // "one": 2 4 6 8 10 12; "two": 1 3 5 7 9 11.
    const Case cases[] = {
        {"first onto the fourth goes after it", 1, 0, 1, 3, 0, {4, 6, 8, 2, 10, 12}, {1, 3, 5, 7, 9, 11}},
        {"last onto the first becomes first", 1, 5, 1, 0, 0, {12, 2, 4, 6, 8, 10}, {1, 3, 5, 7, 9, 11}},
        {"past the end stays last", 1, 1, 1, 39, 0, {2, 6, 8, 10, 12, 4}, {1, 3, 5, 7, 9, 11}},
        {"into the other group before the tile it lies on", 1, 0, 2, 1, 0, {4, 6, 8, 10, 12}, {1, 2, 3, 5, 7, 9, 11}},
        {"into the other group low on the row: to its end", 1, 0, 2, 1, 0.5, {4, 6, 8, 10, 12}, {1, 3, 5, 7, 9, 11, 2}},
        {"back from the lower view", 2, 5, 1, 0, 0, {11, 2, 4, 6, 8, 10, 12}, {1, 3, 5, 7, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture fx(groups());
        fx.f.SetFormat(TDGForm::Split);
        fx.f.show();  // the views' sizes keep the dragged glyph inside them
        ASSERT_EQ(fx.f.G2, 1);
        const TGroupTiles* target = c.to == 2 ? fx.f.Tiles2 : fx.f.Tiles1;
        const QPoint glyph = glyphOver(target, c.onto) + QPoint(0, int(c.down * target->cell()));
        EXPECT_TRUE(fx.f.DropItem(c.from, c.k, c.to, glyph));
        EXPECT_EQ(fx.items(0), c.one);
        EXPECT_EQ(fx.items(1), c.two);
        EXPECT_TRUE(fx.f.SaveButton->isEnabled());
    }
    {
        // Dropped back onto its own place: nothing moves, yet the file counts as changed.
        EditorFixture fx(groups());
        EXPECT_FALSE(fx.f.DropItem(1, 1, 1, glyphOver(fx.f.Tiles1, 1)));
        EXPECT_EQ(fx.items(0), std::vector<qint64>({2, 4, 6, 8, 10, 12}));
        EXPECT_TRUE(fx.f.SaveButton->isEnabled());
    }
    // An item the other group holds already is shown there in lime, nothing moves.
    std::vector<TDG> g = groups();
    g[1].Items.push_back(DGItem::OfKanji(2));
    EditorFixture fx(g);
    fx.f.SetFormat(TDGForm::Split);
    EXPECT_FALSE(fx.f.DropItem(1, 0, 2, glyphOver(fx.f.Tiles2, 0)));
    EXPECT_EQ(fx.f.Tiles2->limeItem, 6);
    EXPECT_EQ(fx.f.Groups.DG[0].N(), 6);
    EXPECT_FALSE(fx.f.SaveButton->isEnabled());
    {
        // Far down a long group the lime tile is scrolled into view.
        std::vector<TDG> many = groups();
        for (int k = 101; k <= 300; ++k) many[1].Items.push_back(DGItem::OfKanji(k));
        many[1].Items.push_back(DGItem::OfKanji(2));
        EditorFixture far(many);
        far.f.SetFormat(TDGForm::Split);
        far.f.show();
        const int last = far.f.Groups.DG[1].N() - 1;
        ASSERT_EQ(far.f.Scroll2->verticalScrollBar()->value(), 0);
        EXPECT_FALSE(far.f.DropItem(1, 0, 2, glyphOver(far.f.Tiles2, 0)));
        ASSERT_EQ(far.f.Tiles2->limeItem, last);
        const QRect tile = far.f.Tiles2->tileRect(last);
        const int top = far.f.Scroll2->verticalScrollBar()->value();
        EXPECT_GT(top, 0);
        EXPECT_GE(tile.center().y(), top);
        EXPECT_LE(tile.center().y(), top + far.f.Scroll2->viewport()->height());
    }
}

// A tile dropped on the tiles lands by where its picture lies, wherever
// the pointer grabbed it.
TEST(DGForm, ADroppedTileLandsWhereItsPictureLiesHoweverItWasGrabbed) {
    struct Case {
        const char* name;
        double grabX;  // where in the tile the pointer holds it, in tiles
        int onto;
        std::vector<qint64> after;
    };
    const Case cases[] = {
        {"held right of its middle onto the first: first", 0.8, 0, {3, 1, 2, 4, 5, 6, 7, 8}},
        {"held left of its middle onto the first: first", 0.2, 0, {3, 1, 2, 4, 5, 6, 7, 8}},
        {"held left of its middle onto the sixth: after it", 0.2, 5, {1, 2, 4, 5, 6, 3, 7, 8}},
        {"held right of its middle onto the sixth: after it", 0.8, 5, {1, 2, 4, 5, 6, 3, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TDG> g(1);
        g[0].Name = QStringLiteral("eight");
        for (int k = 1; k <= 8; ++k) g[0].Items.push_back(DGItem::OfKanji(k));
        EditorFixture fx(g);
        fx.f.SetFormat(TDGForm::Folded);
        fx.f.show();
        TGroupTiles* tiles = fx.f.Tiles1;
        const QPoint hot(int(c.grabX * tiles->cell()), tiles->cell() / 2);
        // The third tile, as its drag hands it over.
        QMimeData mime;
        mime.setData(QStringLiteral("application/x-kd-group-tile"),
                     QByteArray("1:2:") + QByteArray::number(hot.x()) + ':' + QByteArray::number(hot.y()));
        QDropEvent drop(QPointF(tiles->tileRect(c.onto).topLeft() + hot), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Straight to the tiles: the application passes on no drop without a drag under way.
        static_cast<QObject*>(tiles)->event(&drop);
        EXPECT_EQ(fx.items(0), c.after);
    }
}

// An export that cannot be written says which file, and why, in the
// interface language.
TEST(DGForm, AFailedExportNamesTheFileInTheInterfaceLanguage) {
    struct Case {
        int language;
        const char* says;
    };
    const Case cases[] = {
        {LangEnglish, "cannot be written"},
        {LangRussian, "Не удаётся записать файл"},
        {LangItalian, "Impossibile scrivere il file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EditorFixture fx(groups());
        InterfaceLanguage = c.language;
        const QString path = fx.dir.filePath(QStringLiteral("no such folder/kanji list.txt"));
        SetNextMessageAnswer(MessageAnswer::OK);
        fx.f.ExportGroup(1, path);
        const QString shown = fx.lastMessage();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.says))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("kanji list.txt"))) << shown.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    InterfaceLanguage = LangEnglish;
}

TEST(DGForm, TheInFramePanelCreatesAndRenamesGroups) {
    EditorFixture fx(groups());
    fx.f.NewGroupButton->click();
    ASSERT_FALSE(fx.f.AddGroupRect->isHidden());
    EXPECT_FALSE(fx.f.GroupsBox->isEnabled());
    EXPECT_TRUE(fx.f.Scroll1->isHidden());
    EXPECT_FALSE(fx.f.AddGroupButton->isEnabled());  // no name yet
    fx.f.GroupNameEdit->setText(QStringLiteral("ONE"));
    SetNextMessageAnswer(MessageAnswer::OK);
    ASSERT_FALSE(fx.f.SaveButton->isEnabled());
    fx.f.AddGroupButton->click();
    EXPECT_TRUE(fx.lastMessage().contains(QStringLiteral("already contains a group")));
    EXPECT_EQ(fx.f.Groups.DGN(), 2);
    // The refused name closes the panel all the same, and the file counts as changed.
    EXPECT_TRUE(fx.f.AddGroupRect->isHidden());
    EXPECT_TRUE(fx.f.GroupsBox->isEnabled());
    EXPECT_TRUE(fx.f.SaveButton->isEnabled());
    fx.f.NewGroupButton->click();
    fx.f.GroupNameEdit->setText(QStringLiteral("three"));
    fx.f.NewDMemo->setPlainText(QStringLiteral("a\\b\nc"));
    fx.f.AddGroupButton->click();
    EXPECT_TRUE(fx.f.AddGroupRect->isHidden());
    EXPECT_TRUE(fx.f.GroupsBox->isEnabled());
    EXPECT_FALSE(fx.f.Scroll1->isHidden());
    ASSERT_EQ(fx.f.Groups.DGN(), 3);
    EXPECT_EQ(fx.f.G, 2);
    EXPECT_EQ(fx.f.Groups.DG[2].Description, QStringLiteral("a\\\\b\\nc"));

    // Renaming asks for the name anew and keeps the description; Cancel changes nothing.
    fx.f.ShowAddGroupRect(4);
    EXPECT_TRUE(fx.f.GroupNameEdit->text().isEmpty());
    EXPECT_FALSE(fx.f.AddGroupButton->isEnabled());
    EXPECT_EQ(fx.f.NewDMemo->toPlainText(), QStringLiteral("a\\b\nc"));
    fx.f.GroupNameEdit->setText(QStringLiteral("drei"));
    fx.f.AddGroupCancelButton->click();
    EXPECT_EQ(fx.f.Groups.DG[2].Name, QStringLiteral("three"));
    fx.f.ShowAddGroupRect(4);
    fx.f.GroupNameEdit->setText(QStringLiteral("drei"));
    fx.f.AddGroupButton->click();
    EXPECT_EQ(fx.f.Groups.DG[2].Name, QStringLiteral("drei"));
    EXPECT_EQ(fx.f.GroupsBox->item(2)->text(), QStringLiteral("drei [0]"));
}

// A name is taken as typed: Create answers any text, blanks too, and the
// blanks stay in the name through the file; only an empty edit is refused.
// A name that differs from a group's only by blanks at its end is that group's.
TEST(DGForm, GroupNamesKeepTheirBlanks) {
    EditorFixture fx(groups());
    fx.f.NewGroupButton->click();
    fx.f.GroupNameEdit->setText(QStringLiteral("  "));
    EXPECT_TRUE(fx.f.AddGroupButton->isEnabled());
    fx.f.GroupNameEdit->setText(QString());
    EXPECT_FALSE(fx.f.AddGroupButton->isEnabled());
    fx.f.GroupNameEdit->setText(QStringLiteral(" Verbs "));
    fx.f.AddGroupButton->click();
    ASSERT_EQ(fx.f.Groups.DGN(), 3);
    EXPECT_EQ(fx.f.Groups.DG[2].Name, QStringLiteral(" Verbs "));
    EXPECT_EQ(fx.f.GroupsBox->item(2)->text(), QStringLiteral(" Verbs  [0]"));
    fx.f.NewGroupButton->click();
    fx.f.GroupNameEdit->setText(QStringLiteral(" verbs"));
    SetNextMessageAnswer(MessageAnswer::OK);
    fx.f.AddGroupButton->click();
    EXPECT_TRUE(fx.lastMessage().contains(QStringLiteral("already contains a group")));
    EXPECT_EQ(fx.f.Groups.DGN(), 3);
    fx.f.GroupsBox->setCurrentRow(1);
    fx.f.ShowAddGroupRect(4);
    fx.f.GroupNameEdit->setText(QStringLiteral(" "));
    fx.f.AddGroupButton->click();
    EXPECT_EQ(fx.f.Groups.DG[1].Name, QStringLiteral(" "));
    fx.f.SaveButton->click();
    fx.f.LoadCurrentFile();
    ASSERT_EQ(fx.f.Groups.DGN(), 3);
    EXPECT_EQ(fx.f.Groups.DG[1].Name, QStringLiteral(" "));
    EXPECT_EQ(fx.f.Groups.DG[2].Name, QStringLiteral(" Verbs "));
    EXPECT_EQ(fx.f.Groups.DG[1].N(), 6);
}

// The frame shown in a window with a line edit after it (and, with
// boxBefore, one before it), active; the frame is taken back out at the end.
struct HostedFrame {
    QWidget host;
    TDGForm& frame;
    QLineEdit* before = nullptr;
    QLineEdit* after = nullptr;
    HostedFrame(TDGForm& f, bool boxBefore) : frame(f) {
        if (boxBefore) before = new QLineEdit(&host);
        frame.setParent(&host);
        after = new QLineEdit(&host);
        host.resize(800, 700);
        frame.setGeometry(0, boxBefore ? 40 : 0, 700, 600);
        after->move(0, 660);
        if (before) before->move(0, 0);
        host.show();
        QApplication::setActiveWindow(&host);
    }
    ~HostedFrame() { frame.setParent(nullptr); }
};

// The main window hands Enter and Tab to the frame itself, as a key event
// not yet taken, while the new-group panel is open: Enter creates the group
// once it has a name, Tab and Shift+Tab walk round the panel's controls
// (only them), leaving out the disabled Create button. The frame takes the
// keys, so they do not go on to its parents and move the focus again.
TEST(DGForm, EnterAndTabWorkTheNewGroupPanel) {
    EditorFixture fx(groups());
    // The frame among other controls of a window, as in the main window.
    HostedFrame h(fx.f, true);
    QLineEdit* after = h.after;
    fx.f.NewGroupButton->click();
    ASSERT_FALSE(fx.f.AddGroupRect->isHidden());
    const auto press = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        e.setAccepted(false);
        QCoreApplication::sendEvent(&fx.f, &e);
        return e.isAccepted();
    };
    fx.f.GroupNameEdit->setFocus();
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        QWidget* focus;
    } walk[] = {
        {Qt::Key_Tab, Qt::NoModifier, fx.f.NewDMemo},
        {Qt::Key_Tab, Qt::NoModifier, fx.f.AddGroupCancelButton},  // Create is disabled without a name
        {Qt::Key_Tab, Qt::NoModifier, fx.f.GroupNameEdit},
        {Qt::Key_Backtab, Qt::ShiftModifier, fx.f.AddGroupCancelButton},
    };
    for (const auto& w : walk) {
        EXPECT_TRUE(press(w.key, w.mods));
        EXPECT_EQ(QApplication::focusWidget(), w.focus);
    }
    EXPECT_TRUE(press(Qt::Key_Return));  // no name: nothing happens
    EXPECT_FALSE(fx.f.AddGroupRect->isHidden());
    EXPECT_EQ(fx.f.Groups.DGN(), 2);
    fx.f.GroupNameEdit->setText(QStringLiteral("three"));
    fx.f.GroupNameEdit->setFocus();
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), fx.f.AddGroupButton);
    EXPECT_TRUE(press(Qt::Key_Enter));
    EXPECT_TRUE(fx.f.AddGroupRect->isHidden());
    ASSERT_EQ(fx.f.Groups.DGN(), 3);
    EXPECT_EQ(fx.f.Groups.DG[2].Name, QStringLiteral("three"));
    // With the panel closed, Tab is the window's again.
    fx.f.GroupNameEdit->clearFocus();
    after->setFocus();
    EXPECT_FALSE(press(Qt::Key_F7));
}

// The new-group and renaming panel lies from the list's top over everything
// left of it up to 6 units from the list: a click on a file or group button,
// on the offered cell or on the description lands on the panel, so "Delete
// group" cannot ask about the group being renamed. Its two buttons share the
// memo's width. A frame narrow enough to wrap the button rows is covered too.
TEST(DGForm, TheGroupPanelCoversTheFileAndGroupButtons) {
    const struct {
        int mode;  // 1 new group, 4 renaming
        int width, height;
    } cases[] = {{1, 700, 600}, {4, 700, 600}, {4, 330, 560}, {1, 1000, 900}};
    // A click that reaches a button with a dialog must not hang the test.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    closer.start(50);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.width << "x" << c.height);
        EditorFixture fx(groups());
        HostedFrame h(fx.f, false);
        h.host.resize(c.width + 20, c.height + 80);
        fx.f.setGeometry(0, 0, c.width, c.height);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&h.host));
        fx.f.DrawKanjiImageToAdd(40);
        fx.f.ShowAddGroupRect(c.mode);
        QCoreApplication::processEvents();
        const QRect panel = fx.f.AddGroupRect->geometry();
        EXPECT_EQ(panel.top(), fx.f.GroupsBox->y());
        EXPECT_EQ(panel.x() + panel.width(), fx.f.GroupsBox->x() - 6);
        EXPECT_LE(panel.bottom(), c.height - 1);

        QWidget* const under[] = {fx.f.KanjiPanel,    fx.f.AddKanjiButton,     fx.f.CancelAddingButton, fx.f.NewFileButton,
                                  fx.f.OpenFileButton, fx.f.SaveButton,         fx.f.SaveAsButton,       fx.f.CancelButton,
                                  fx.f.HelpButton,     fx.f.FileLabel,          fx.f.NewGroupButton,     fx.f.DeleteButton,
                                  fx.f.UnfoldedListButton, fx.f.GroupMenuButton, fx.f.MoveUpButton,      fx.f.MoveDownButton,
                                  fx.f.GroupLabel,     fx.f.GroupMemo};
        for (QWidget* w : under) {
            SCOPED_TRACE(w->metaObject()->className());
            if (w->isHidden()) continue;
            EXPECT_TRUE(panel.contains(w->geometry())) << w->geometry().x() << "," << w->geometry().y();
            const QPoint centre = w->geometry().center();
            EXPECT_TRUE(fx.f.AddGroupRect->isAncestorOf(fx.f.childAt(centre)) || fx.f.childAt(centre) == fx.f.AddGroupRect);
            auto* button = qobject_cast<QAbstractButton*>(w);
            if (!button) continue;
            QSignalSpy pressed(button, &QAbstractButton::pressed);
            QTest::mouseClick(h.host.windowHandle(), Qt::LeftButton, {}, fx.f.mapTo(&h.host, centre));
            EXPECT_EQ(pressed.count(), 0);
        }
        EXPECT_FALSE(fx.f.AddGroupRect->isHidden());
        EXPECT_EQ(fx.f.Groups.DGN(), 2);
        EXPECT_EQ(fx.f.G, 0);

        const QRect memo = fx.f.NewDMemo->geometry();
        const int bw = int(std::nearbyint(memo.width() * 0.48));
        EXPECT_EQ(fx.f.AddGroupButton->geometry(), QRect(memo.x() + 1, fx.f.AddGroupButton->y(), bw, fx.f.AddGroupButton->height()));
        EXPECT_EQ(fx.f.AddGroupCancelButton->width(), bw);
        EXPECT_EQ(fx.f.AddGroupCancelButton->geometry().right(), memo.right());
        EXPECT_LE(fx.f.AddGroupButton->geometry().bottom(), panel.height() - 1);

        // Another file read while a name is given closes the panel: the
        // renaming cannot land on a group of that file.
        fx.f.GroupNameEdit->setText(QStringLiteral("drei"));
        fx.f.LoadCurrentFile();
        EXPECT_TRUE(fx.f.AddGroupRect->isHidden());
        EXPECT_EQ(fx.f.AddGroupMode, 0);
        EXPECT_TRUE(fx.f.GroupsBox->isEnabled());
        EXPECT_EQ(fx.f.Groups.DG[0].Name, QStringLiteral("one"));
    }
}

// Escape handed to the frame leaves the new-group and renaming panels as
// Cancel does, changing nothing, and the focus comes back to the list of
// groups rather than to the next control of the window.
TEST(DGForm, EscapeLeavesTheGroupPanelAndTheListTakesTheFocus) {
    EditorFixture fx(groups());
    HostedFrame h(fx.f, false);
    const struct {
        int mode;  // 1 new group, 4 renaming
        const char* typed;
    } cases[] = {{1, "three"}, {4, "drei"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        fx.f.ShowAddGroupRect(c.mode);
        ASSERT_FALSE(fx.f.AddGroupRect->isHidden());
        fx.f.GroupNameEdit->setFocus();
        fx.f.GroupNameEdit->setText(QString::fromLatin1(c.typed));
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        e.setAccepted(false);
        QCoreApplication::sendEvent(&fx.f, &e);
        EXPECT_TRUE(e.isAccepted());
        EXPECT_TRUE(fx.f.AddGroupRect->isHidden());
        EXPECT_TRUE(fx.f.GroupsBox->isEnabled());
        EXPECT_FALSE(fx.f.Scroll1->isHidden());
        EXPECT_EQ(fx.f.AddGroupMode, 0);
        ASSERT_EQ(fx.f.Groups.DGN(), 2);
        EXPECT_EQ(fx.f.Groups.DG[0].Name, QStringLiteral("one"));
        EXPECT_EQ(fx.f.Groups.DG[1].Name, QStringLiteral("two"));
        EXPECT_FALSE(fx.f.SaveButton->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), fx.f.GroupsBox);
    }
    // Cancel gives the focus back the same way.
    fx.f.ShowAddGroupRect(1);
    fx.f.GroupNameEdit->setFocus();
    fx.f.AddGroupCancelButton->click();
    EXPECT_EQ(QApplication::focusWidget(), fx.f.GroupsBox);
}

// "Add to the group" takes the focus when an offer makes it usable, and the
// group list hands the focus on to it while it is.
TEST(DGForm, TheAddButtonTakesTheFocusAndTheGroupListHandsItOn) {
    EditorFixture fx(groups());
    HostedFrame h(fx.f, false);
    fx.f.GroupsBox->setFocus();
    fx.f.DrawKanjiImageToAdd(40);
    ASSERT_TRUE(fx.f.AddKanjiButton->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), fx.f.AddKanjiButton);
    h.after->setFocus();
    fx.f.GroupsBox->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), fx.f.AddKanjiButton);
    // With nothing to add the list keeps the focus.
    fx.f.KanjiImageClick();
    ASSERT_FALSE(fx.f.AddKanjiButton->isEnabled());
    fx.f.GroupsBox->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), fx.f.GroupsBox);
}

// A new or pasted group is checked against the offered kanji at once: kanji 6
// is in "one" but not in the group that takes its place.
TEST(DGForm, ANewOrPastedGroupTakesTheOfferedKanji) {
    const struct {
        const char* name;
        std::function<void(EditorFixture&)> make;
    } cases[] = {
        {"new group",
         [](EditorFixture& fx) {
             fx.f.NewGroupButton->click();
             fx.f.GroupNameEdit->setText(QStringLiteral("three"));
             fx.f.AddGroupButton->click();
         }},
        {"pasted group",
         [](EditorFixture& fx) {
             fx.f.GroupsBox->setCurrentRow(1);
             fx.f.CopyGroup->trigger();
             fx.f.Groups.Rename(1, QStringLiteral("zwei"), {});
             fx.f.PasteGroup->trigger();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture fx(groups());
        fx.f.GroupsBox->setCurrentRow(0);
        fx.f.DrawKanjiImageToAdd(6);
        ASSERT_FALSE(fx.f.AddKanjiButton->isEnabled());
        c.make(fx);
        ASSERT_EQ(fx.f.Groups.DGN(), 3);
        ASSERT_EQ(fx.f.G, 2);
        EXPECT_TRUE(fx.f.AddKanjiButton->isEnabled());
        EXPECT_EQ(fx.f.Tiles1->limeItem, -1);
    }
}

namespace {

// A group of n kanji 1..n; the second group holds 100 and 101.
std::vector<TDG> longGroup(int n) {
    std::vector<TDG> g(2);
    g[0].Name = QStringLiteral("long");
    g[1].Name = QStringLiteral("short");
    for (int k = 1; k <= n; ++k) g[0].Items.push_back(DGItem::OfKanji(k));
    g[1].Items = {DGItem::OfKanji(100), DGItem::OfKanji(101)};
    return g;
}

void click(QWidget* w, QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers m) {
    QTest::mouseClick(w, b, m, p);
}

void key(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, Qt::Key(k), m); }

// The middle of tile k of a folded view.
QPoint cell(const TGroupTiles* tiles, int k) {
    const int side = tiles->cell();
    return QPoint((k % 10) * side + side / 2, (k / 10) * side + side / 2);
}

}  // namespace

TEST(DGForm, ModifierClicksOnATileRunTheirCommandsAtOnce) {
    struct Case {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        bool split;
        std::vector<qint64> one;  // items of the first group after the click on its item 2 (kanji 3)
        int difficult, easy;      // marks of kanji 3 afterwards (-1: gone)
        int entryWhich;           // which entry panel was asked for, -1 none
        int moving;               // the moving tile afterwards
    };
    const auto CAS = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    const Case cases[] = {
        {"main Ctrl+Alt+Shift deletes", Qt::LeftButton, CAS, false, {1, 2, 4, 5}, -1, -1, -1, -1},
        {"main Shift: the entry", Qt::LeftButton, Qt::ShiftModifier, false, {1, 2, 3, 4, 5}, 0, 0, 0, -1},
        {"main Ctrl: the left extra entry", Qt::LeftButton, Qt::ControlModifier, false, {1, 2, 3, 4, 5}, 0, 0, 1, -1},
        {"main Ctrl+Shift: the right extra entry", Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, false, {1, 2, 3, 4, 5}, 0, 0, 2, -1},
        {"main Alt: moving mode", Qt::LeftButton, Qt::AltModifier, false, {1, 2, 3, 4, 5}, 0, 0, -1, 2},
        {"right Ctrl: difficult", Qt::RightButton, Qt::ControlModifier, false, {1, 2, 3, 4, 5}, 1, 0, -1, -1},
        {"right Alt: easy", Qt::RightButton, Qt::AltModifier, false, {1, 2, 3, 4, 5}, 0, 1, -1, -1},
        {"right Ctrl+Alt+Shift moves to the other view", Qt::RightButton, CAS, true, {1, 2, 4, 5}, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture fx(longGroup(5));
        int which = -1;
        qint64 asked = 0;
        fx.f.ShowEntry = [&](const DGItem& it, int w) { which = w, asked = it.Kanji; };
        if (c.split) fx.f.SetFormat(TDGForm::Split);
        fx.f.show();
        click(fx.f.Tiles1, cell(fx.f.Tiles1, 2), c.button, c.mods);
        EXPECT_EQ(fx.items(0), c.one);
        if (c.difficult >= 0) {
            EXPECT_EQ(fx.f.Groups.DG[0].Items[2].Difficult, c.difficult == 1);
            EXPECT_EQ(fx.f.Groups.DG[0].Items[2].Easy, c.easy == 1);
        }
        EXPECT_EQ(which, c.entryWhich);
        if (c.entryWhich >= 0) {
            EXPECT_EQ(asked, 3);
        }
        EXPECT_EQ(fx.f.MovingItem, c.moving);
        if (c.split) {
            EXPECT_EQ(fx.items(1), (std::vector<qint64>{100, 101, 3}));
        }
    }
    // Right Ctrl+Alt takes both marks off.
    std::vector<TDG> g = longGroup(5);
    g[0].Items[2].Difficult = true;
    EditorFixture fx(g);
    fx.f.show();
    click(fx.f.Tiles1, cell(fx.f.Tiles1, 2), Qt::RightButton, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(fx.f.Groups.DG[0].Items[2].Difficult);
    EXPECT_TRUE(fx.f.SaveButton->isEnabled());
}

// A click on a tile without the modifiers of a command, with either button,
// opens the tile's menu a little left of and below the pointer; a click
// beside the tiles opens none.
TEST(DGForm, APlainClickOpensTheTilesMenu) {
    struct Case {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        bool onTile;
        bool menu;
    };
    const Case cases[] = {
        {"left", Qt::LeftButton, Qt::NoModifier, true, true},
        {"right", Qt::RightButton, Qt::NoModifier, true, true},
        {"left with Ctrl+Alt: no command of its own", Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, true, true},
        {"right with Shift: no command of its own", Qt::RightButton, Qt::ShiftModifier, true, true},
        {"middle", Qt::MiddleButton, Qt::NoModifier, true, true},
        {"middle with Alt: no command of the middle button", Qt::MiddleButton, Qt::AltModifier, true, true},
        {"left Alt: moving mode, no menu", Qt::LeftButton, Qt::AltModifier, true, false},
        {"left beside the tiles", Qt::LeftButton, Qt::NoModifier, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture fx(longGroup(5));
        fx.f.show();
        const QPoint at = c.onTile ? cell(fx.f.Tiles1, 2) : cell(fx.f.Tiles1, 7);
        QStringList entries;
        QPoint menuAt;
        QTimer::singleShot(0, [&] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : m->actions())
                    if (!a->isSeparator()) entries << a->text();
                menuAt = m->pos();
                m->close();
            }
        });
        click(fx.f.Tiles1, at, c.button, c.mods);
        QCoreApplication::processEvents();
        EXPECT_EQ(!entries.isEmpty(), c.menu) << entries.join(QLatin1Char('|')).toStdString();
        if (c.menu) {
            EXPECT_TRUE(entries.contains(QStringLiteral("Dictionary entry")));
            EXPECT_TRUE(entries.contains(QStringLiteral("Mark as difficult")));
            EXPECT_TRUE(entries.contains(QStringLiteral("Delete from group")));
            const QPoint release = fx.f.Tiles1->mapToGlobal(at);
            EXPECT_EQ(menuAt, release + QPoint(-30, 40));
        }
        EXPECT_EQ(fx.items(0), (std::vector<qint64>{1, 2, 3, 4, 5}));
    }
}

TEST(DGForm, TheMovingTileWalksByTheArrowKeys) {
    struct Case {
        const char* name;
        TDGForm::Format format;
        int start;
        std::vector<int> keys;
        std::vector<qint64> firstSix;  // the group's first items afterwards
        int moving;                    // the moving tile afterwards, -1 mode ended
    };
    const Case cases[] = {
        {"left and right swap neighbours", TDGForm::Folded, 2, {Qt::Key_Left, Qt::Key_Left}, {3, 1, 2, 4, 5, 6}, 0},
        {"no step before the first cell", TDGForm::Folded, 0, {Qt::Key_Left}, {1, 2, 3, 4, 5, 6}, 0},
        {"down trades with the tile a row below", TDGForm::Folded, 1, {Qt::Key_Down}, {1, 12, 3, 4, 5, 6}, 11},
        {"up from the first row makes no step", TDGForm::Folded, 1, {Qt::Key_Up}, {1, 2, 3, 4, 5, 6}, 1},
        {"unfolded down one row", TDGForm::Unfolded, 1, {Qt::Key_Down}, {1, 3, 2, 4, 5, 6}, 2},
        {"unfolded reaching the first row ends the mode", TDGForm::Unfolded, 2, {Qt::Key_Up, Qt::Key_Up}, {3, 1, 2, 4, 5, 6}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture fx(longGroup(25));
        fx.f.SetFormat(c.format);
        fx.f.show();
        fx.f.MarkToMove(1, c.start);
        for (int k : c.keys) key(fx.f.Tiles1, k);
        const std::vector<qint64> all = fx.items(0);
        EXPECT_EQ(std::vector<qint64>(all.begin(), all.begin() + 6), c.firstSix);
        EXPECT_EQ(fx.f.MovingItem, c.moving);
        EXPECT_EQ(fx.f.SaveButton->isEnabled(), c.firstSix != (std::vector<qint64>{1, 2, 3, 4, 5, 6}));
    }
    // Alt+click on the moving tile, or a click beside the tiles, ends the mode.
    EditorFixture fx(longGroup(25));
    fx.f.show();
    fx.f.MarkToMove(1, 4);
    click(fx.f.Tiles1, cell(fx.f.Tiles1, 4), Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(fx.f.MovingItem, -1);
    fx.f.MarkToMove(1, 4);
    click(fx.f.Tiles1, cell(fx.f.Tiles1, 25), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(fx.f.MovingItem, -1);
}

// A left click on the frame's background, or on a name written on it, ends
// moving mode and hides the floating hint and the word card; a click that a
// control takes (the description) or of the right button does not.
TEST(DGForm, AClickOnTheFramesBackgroundEndsMovingModeAndHidesTheHints) {
    struct Case {
        const char* name;
        std::function<QWidget*(TDGForm&)> target;
        std::function<QPoint(TDGForm&)> at;  // in the target
        Qt::MouseButton button;
        bool ends;
    };
    const Case cases[] = {
        {"under the tiles", [](TDGForm& f) -> QWidget* { return &f; },
         [](TDGForm& f) { return QPoint(f.Scroll1->x() + 20, f.Scroll1->geometry().bottom() + 12); }, Qt::LeftButton, true},
        {"on the file's name", [](TDGForm& f) -> QWidget* { return f.FileLabel; }, nullptr, Qt::LeftButton, true},
        {"with the right button", [](TDGForm& f) -> QWidget* { return &f; },
         [](TDGForm& f) { return QPoint(f.Scroll1->x() + 20, f.Scroll1->geometry().bottom() + 12); }, Qt::RightButton, false},
        {"in the description", [](TDGForm& f) -> QWidget* { return f.GroupMemo->viewport(); }, nullptr, Qt::LeftButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TDG> g = longGroup(12);
        g[0].Description = QStringLiteral("a group to move in");
        EditorFixture fx(g);
        fx.f.resize(460, 800);
        fx.f.show();
        QCoreApplication::processEvents();
        int hintsHidden = 0, cardsHidden = 0;
        fx.f.HideHint = [&] { ++hintsHidden; };
        fx.f.HideWordCard = [&] { ++cardsHidden; };
        click(fx.f.Tiles1, cell(fx.f.Tiles1, 2), Qt::LeftButton, Qt::AltModifier);
        ASSERT_EQ(fx.f.MovingItem, 2);
        hintsHidden = cardsHidden = 0;
        QWidget* target = c.target(fx.f);
        ASSERT_TRUE(target->isVisible());
        const QPoint at = c.at ? c.at(fx.f) : target->rect().center();
        if (target == &fx.f) { ASSERT_EQ(fx.f.childAt(at), nullptr) << "a control stands there"; }
        QTest::mouseClick(target, c.button, Qt::NoModifier, at);
        EXPECT_EQ(fx.f.MovingItem, c.ends ? -1 : 2);
        EXPECT_EQ(hintsHidden > 0, c.ends);
        EXPECT_EQ(cardsHidden > 0, c.ends);
        // Moving mode over, the arrows move nothing.
        if (c.ends) {
            key(fx.f.Tiles1, Qt::Key_Right);
            EXPECT_EQ(fx.items(0)[2], 3);
            EXPECT_FALSE(fx.f.SaveButton->isEnabled());
        }
    }
}

// Just after an adding, Left (folded) or Up (unfolded) picks the new last
// item up and makes its first step; without a fresh adding the key does not.
TEST(DGForm, TheArrowPicksUpTheLastAddedItem) {
    struct Case {
        const char* name;
        TDGForm::Format format;
        bool added;          // an adding just before the key
        bool redrawnBetween; // the group shown anew after the adding
        int key;
        std::vector<qint64> lastThree;
        int moving;
    };
    const Case cases[] = {
        {"folded Left", TDGForm::Folded, true, false, Qt::Key_Left, {4, 77, 5}, 4},
        {"unfolded Up", TDGForm::Unfolded, true, false, Qt::Key_Up, {4, 77, 5}, 4},
        {"folded Up only scrolls", TDGForm::Folded, true, false, Qt::Key_Up, {4, 5, 77}, -1},
        {"no adding", TDGForm::Folded, false, false, Qt::Key_Left, {3, 4, 5}, -1},
        {"the group shown anew", TDGForm::Folded, true, true, Qt::Key_Left, {4, 5, 77}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture fx(longGroup(5));
        fx.f.SetFormat(c.format);
        fx.f.show();
        if (c.added) {
            fx.f.DrawKanjiImageToAdd(77);
            fx.f.AddKanjiButton->click();
        }
        if (c.redrawnBetween) {
            fx.f.GroupsBox->setCurrentRow(1);
            fx.f.GroupsBox->setCurrentRow(0);
        }
        key(fx.f.Tiles1, c.key);
        const std::vector<qint64> all = fx.items(0);
        EXPECT_EQ(std::vector<qint64>(all.end() - 3, all.end()), c.lastThree);
        EXPECT_EQ(fx.f.MovingItem, c.moving);
    }
}

// A drag resting at an edge of a split view scrolls after half a second at
// the outer edges and after a second and a half at the border between the views.
TEST(DGForm, SplitViewsScrollSlowlyAtTheirBorder) {
    EditorFixture fx(longGroup(400));
    fx.f.resize(700, 600);
    fx.f.SetFormat(TDGForm::Split);
    fx.f.show();
    const struct {
        const char* name;
        int view;
        bool bottom;
        int interval;
        int step;  // sign: + toward the start
    } cases[] = {
        {"upper view, top edge", 1, false, 500, 1},
        {"upper view, at the border", 1, true, 1500, -1},
        {"lower view, at the border", 2, false, 1500, 1},
        {"lower view, bottom edge", 2, true, 500, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QScrollArea* area = fx.f.scrollOf(c.view);
        area->verticalScrollBar()->setValue(0);
        const int top = area->verticalScrollBar()->value();
        const int y = c.bottom ? top + area->viewport()->height() - 3 : top + 3;
        fx.f.DragAutoScroll(c.view, QPoint(60, y));
        EXPECT_TRUE(fx.f.ScrollingTimer->isActive());
        EXPECT_EQ(fx.f.ScrollingTimer->interval(), c.interval);
        EXPECT_EQ(fx.f.BCtoScroll, c.view);
        EXPECT_EQ(fx.f.DoDragScrolling > 0 ? 1 : -1, c.step);
        fx.f.StopDragScrolling();
    }
}

TEST(DGForm, KeysAndARestingDragScrollTheTiles) {
    EditorFixture fx(longGroup(400));
    fx.f.resize(700, 400);
    fx.f.show();
    QScrollBar* bar = fx.f.Scroll1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int page = fx.f.Scroll1->viewport()->height();
    const int row = fx.f.Tiles1->cell();
    struct Case {
        const char* name;
        int key;
        int from;
        int expected;  // -1 the end
    };
    const Case cases[] = {
        {"End", Qt::Key_End, 0, -1},
        {"Home", Qt::Key_Home, 500, 0},
        {"Down one row", Qt::Key_Down, 0, row},
        {"Up one row", Qt::Key_Up, 2 * row, row},
        {"PageDown whole rows", Qt::Key_PageDown, 0, int(std::lround(double(page) / row)) * row},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setValue(c.from);
        key(fx.f.Tiles1, c.key);
        EXPECT_EQ(bar->value(), c.expected < 0 ? bar->maximum() : std::min(c.expected, bar->maximum()));
    }
    // A drag resting at the bottom edge scrolls toward the end tick by tick; in the middle it stops.
    bar->setValue(0);
    fx.f.DragAutoScroll(1, QPoint(100, page - 5));
    EXPECT_TRUE(fx.f.ScrollingTimer->isActive());
    fx.f.ScrollingTimerTimer();
    fx.f.ScrollingTimerTimer();
    EXPECT_EQ(bar->value(), 2 * row);
    fx.f.DragAutoScroll(1, QPoint(100, 2 * row + 3));  // the top edge of what is shown
    fx.f.ScrollingTimerTimer();
    EXPECT_EQ(bar->value(), row);
    fx.f.DragAutoScroll(1, QPoint(100, row + page / 2));
    EXPECT_FALSE(fx.f.ScrollingTimer->isActive());
    fx.f.ScrollingTimerTimer();
    EXPECT_EQ(bar->value(), row);
}

TEST(DGForm, ChangesAreDroppedWithoutAQuestionWhenTheDrillRestores) {
    EditorFixture fx(longGroup(5));
    EXPECT_FALSE(fx.f.CancelAllChanges(false));  // nothing changed yet
    fx.f.show();
    click(fx.f.Tiles1, cell(fx.f.Tiles1, 1), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    ASSERT_EQ(fx.items(0), (std::vector<qint64>{1, 3, 4, 5}));
    const QString before = fx.lastMessage();
    EXPECT_TRUE(fx.f.CancelAllChanges(false));
    EXPECT_EQ(fx.items(0), (std::vector<qint64>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(fx.f.IsChanged());
    EXPECT_EQ(fx.lastMessage(), before);  // no question was put
}

TEST(DGForm, CancelledAndUnsavedChangesLetTheNewGroupsGo) {
    // Cancel all changes with a new unsaved group selected: its place is
    // past the file's groups, so the first group is selected.
    EditorFixture fx(groups());
    fx.f.Groups.DG.push_back(TDG{});
    fx.f.Groups.DG.back().Name = QStringLiteral("three");
    fx.f.ShowGroups(2);
    fx.f.FileWasChanged();
    ASSERT_EQ(fx.f.G, 2);
    EXPECT_TRUE(fx.f.CancelAllChanges(false));
    EXPECT_EQ(fx.f.Groups.DGN(), 2);
    EXPECT_EQ(fx.f.G, 0);
    EXPECT_EQ(fx.f.GroupsBox->currentRow(), 0);

    // No to the save question: the file stays as it was and the editor
    // holds no groups any more.
    fx.f.GroupsBox->setCurrentRow(1);
    fx.f.deleteItem(1, 0);
    SetNextMessageAnswer(MessageAnswer::No);
    fx.f.AskAboutChanges();
    EXPECT_FALSE(fx.f.DontClose);
    EXPECT_EQ(fx.f.Groups.DGN(), 0);
    EXPECT_EQ(fx.f.G, -1);
    EXPECT_EQ(fx.f.Tiles1->itemAt(fx.f.Tiles1->tileRect(0).center()), -1);  // no tiles left
    std::vector<TDG> back;
    ReadGroupsFile(fx.f.CurrentFileName, {}, back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].N(), 6);
}

TEST(DGForm, AMissingGroupFileTakesNoNewGroup) {
    EditorFixture fx(groups());
    EXPECT_TRUE(fx.f.NewGroupButton->isEnabled());
    fx.f.CurrentFileName = fx.dir.path() + QStringLiteral("/gone.kdg");
    fx.f.LoadCurrentFile();
    EXPECT_EQ(fx.f.Groups.DGN(), 0);
    EXPECT_FALSE(fx.f.NewGroupButton->isEnabled());
}

TEST(DGForm, CtrlLListsTheGroupsKanjiInTheUnfoldedList) {
    struct Case {
        const char* name;
        std::vector<DGItem> items;
        std::vector<int> listed;  // empty: the list is not asked for
    };
    DGItem word;
    word.Kanji = 5000;
    word.TI = 12;
    word.TW = QStringLiteral("言葉");
    const Case cases[] = {
        {"kanji in the group's order, words left out", {DGItem::OfKanji(30), word, DGItem::OfKanji(7)}, {30, 7}},
        {"words only", {word}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TDG> g(1);
        g[0].Name = QStringLiteral("mine");
        g[0].Items = c.items;
        EditorFixture fx(g);
        std::vector<int> got;
        QString name;
        fx.f.ShowUnfoldedList = [&](const std::vector<int>& k, const QString& n) { got = k, name = n; };
        fx.f.show();
        fx.f.Tiles1->setFocus();
        key(fx.f.Tiles1, Qt::Key_L, Qt::ControlModifier);
        EXPECT_EQ(got, c.listed);
        EXPECT_EQ(name, c.listed.empty() ? QString() : QStringLiteral("mine"));
    }
}

namespace {

QStringList menuTexts(const QMenu& m) {
    QStringList t;
    for (QAction* a : m.actions())
        if (!a->isSeparator()) t << a->text();
    return t;
}

// A word of group "one", after its kanji.
void addWord(TDGForm& f) {
    DGItem w;
    w.TI = 5;
    w.Kanji = 123456789;
    w.TW = QStringLiteral("学校");
    f.Groups.DG[0].Items.push_back(w);
}

}  // namespace

// The tile menu says what it will do to the item it opened on: a word or a
// kanji, marked or not, moving or not.
TEST(DGForm, TheTileMenuSpeaksOfItsItem) {
    testsupport::ProgramGlobalsScope globals;
    EditorFixture fx(groups());
    addWord(fx.f);
    fx.f.Groups.DG[0].Items[1].Difficult = true;
    const int word = fx.f.Groups.DG[0].N() - 1;
    const struct {
        int language;
        int item;
        std::vector<const char*> texts;
    } cases[] = {
        {LangRussian, 0, {"Словарная статья", "Пометить как трудный", "Пометить как легкий", "Сдвинуть стрелками", "Удалить из группы"}},
        {LangRussian, 1, {"Словарная статья", "Снять метку", "Пометить как легкий", "Сдвинуть стрелками", "Удалить из группы"}},
        {LangRussian, word, {"Полное толкование", "Пометить как трудное", "Пометить как легкое", "Сдвинуть стрелками", "Удалить из группы"}},
        {LangEnglish, word, {"Full definition", "Mark as difficult", "Mark as easy", "Move by arrows", "Delete from group"}},
        {LangEnglish, 0, {"Dictionary entry", "Mark as difficult", "Mark as easy", "Move by arrows", "Delete from group"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        InterfaceLanguage = c.language;
        QMenu m;
        ASSERT_TRUE(fx.f.FillItemMenu(m, 1, c.item));
        QStringList expected;
        for (const char* t : c.texts) expected << QString::fromUtf8(t);
        EXPECT_EQ(menuTexts(m), expected);
    }
    // Moving by the arrows starts from the menu and is ended there.
    InterfaceLanguage = LangRussian;
    QMenu m;
    ASSERT_TRUE(fx.f.FillItemMenu(m, 1, 0));
    m.actions()[4]->trigger();  // after the entry, a separator and the two marks
    EXPECT_EQ(fx.f.MovingItem, 0);
    QMenu again;
    ASSERT_TRUE(fx.f.FillItemMenu(again, 1, 0));
    EXPECT_EQ(again.actions()[4]->text(), QStringLiteral("Закончить сдвиг"));
    again.actions()[4]->trigger();
    EXPECT_EQ(fx.f.MovingItem, -1);
    QMenu none;
    EXPECT_FALSE(fx.f.FillItemMenu(none, 1, 99));
}

// A deleted group is reported; the unfolded-list button names where a group
// of words only goes; the split view names its second group box.
// Moving a group changes places with its neighbour: the moved group stays
// selected and shown, the arrows answer its new place, the first group does
// not go up nor the last down, the file counts as changed, and the drill
// hears of the new order.
TEST(DGForm, AMovedGroupStaysShownAtItsNewPlace) {
    std::vector<TDG> g = groups();
    g.resize(3);
    g[2].Name = QStringLiteral("three");
    EditorFixture fx(g);
    int told = 0;
    fx.f.GroupListChanged = [&told] { ++told; };
    fx.f.GroupsBox->setCurrentRow(1);
    const auto lines = [&fx] {
        QStringList l;
        for (int i = 0; i < fx.f.GroupsBox->count(); ++i) l << fx.f.GroupsBox->item(i)->text();
        return l.join(QLatin1Char('|'));
    };
    const struct {
        QPushButton* button;
        int g;
        const char* lines;
        bool up, down;
    } steps[] = {
        {fx.f.MoveUpButton, 0, "two [6]|one [6]|three [0]", false, true},
        {fx.f.MoveUpButton, 0, "two [6]|one [6]|three [0]", false, true},  // disabled: nothing moves
        {fx.f.MoveDownButton, 1, "one [6]|two [6]|three [0]", true, true},
        {fx.f.MoveDownButton, 2, "one [6]|three [0]|two [6]", true, false},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.lines);
        st.button->click();
        EXPECT_EQ(lines(), QString::fromLatin1(st.lines));
        EXPECT_EQ(fx.f.G, st.g);
        EXPECT_EQ(fx.f.GroupsBox->currentRow(), st.g);
        EXPECT_EQ(fx.f.Groups.DG[size_t(st.g)].Name, QStringLiteral("two"));
        EXPECT_TRUE(fx.f.GroupLabel->text().endsWith(QStringLiteral("two"))) << fx.f.GroupLabel->text().toStdString();
        EXPECT_EQ(fx.f.MoveUpButton->isEnabled(), st.up);
        EXPECT_EQ(fx.f.MoveDownButton->isEnabled(), st.down);
    }
    EXPECT_TRUE(fx.f.SaveButton->isEnabled());
    EXPECT_EQ(told, 3);
    EXPECT_TRUE(fx.f.GroupMemo->isHidden());  // "two" has no description
}

TEST(DGForm, GroupDeletionUnfoldedListHintAndTheSecondGroupLabel) {
    testsupport::ProgramGlobalsScope globals;
    std::vector<TDG> g = groups();
    g.push_back(TDG{});
    g[2].Name = QStringLiteral("words");
    EditorFixture fx(g);
    DGItem w;
    w.TI = 5;
    w.Kanji = 123456789;
    fx.f.Groups.DG[2].Items.push_back(w);
    for (const int language : {LangEnglish, LangRussian}) {
        InterfaceLanguage = language;
        const bool ru = language == LangRussian;
        fx.f.GroupsBox->setCurrentRow(0);
        EXPECT_EQ(fx.f.UnfoldedListButton->toolTip(), ru ? QStringLiteral("Развернутый список<k>Ctrl+L") : QStringLiteral("Unfolded list<k>Ctrl+L"));
        fx.f.GroupsBox->setCurrentRow(2);
        EXPECT_EQ(fx.f.UnfoldedListButton->toolTip(),
                  ru ? QStringLiteral("Вывод всех слов группы<br>в фонетическом словаре<k>Ctrl+L")
                     : QStringLiteral("See all the words from the group<br>in the phonetic dictionary<k>Ctrl+L"));
        fx.f.SetFormat(TDGForm::Split);
        EXPECT_FALSE(fx.f.ExtraComboBoxLabel->isHidden());
        EXPECT_EQ(fx.f.ExtraComboBoxLabel->text(), ru ? QStringLiteral("2-я группа:") : QStringLiteral("2nd group:"));
        EXPECT_LT(fx.f.ExtraComboBoxLabel->geometry().right(), fx.f.ExtraComboBox->x());
        fx.f.SetSplitFormat(false);
        EXPECT_TRUE(fx.f.ExtraComboBoxLabel->isHidden());
    }
    // The button lists the words of a group of words in the word dictionary.
    std::vector<int> listed;
    fx.f.ShowGroupWords = [&listed](const std::vector<int>& words) { listed = words; };
    fx.f.UnfoldedListButton->click();
    EXPECT_EQ(listed, std::vector<int>{5});

    // Delete: the question, then the report that the group is gone.
    InterfaceLanguage = LangEnglish;
    QStringList shown;
    QTimer answer;  // answers the report as a user would
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        TMessageForm* box = LastMessageForm();
        if (box && box->isVisible() && box->IsModal) {
            shown << box->Label1->text();
            box->OKButtonClick();
        }
    });
    answer.start(10);
    SetNextMessageAnswer(MessageAnswer::OK);
    fx.f.DeleteButton->click();
    answer.stop();
    EXPECT_EQ(fx.f.Groups.DGN(), 2);
    EXPECT_EQ(shown, QStringList{QStringLiteral("The group is deleted.")});
    EXPECT_TRUE(fx.f.SaveButton->isEnabled());
}

// Deleting a group refills the lists as a file read anew: the previous run's
// group when this is its file, else the first, each in the format of its kind.
TEST(DGForm, ADeletedGroupLeavesTheListRefilledAsOnReading) {
    testsupport::ProgramGlobalsScope globals;
    std::vector<TDG> g = groups();  // "one", "two": kanji
    g.push_back(TDG{});
    g[2].Name = QStringLiteral("words");
    for (qint64 key : {4000000001LL, 4000000002LL}) {
        DGItem w;
        w.Kanji = key;
        w.TI = 1;
        g[2].Items.push_back(w);
    }
    const struct {
        const char* name;
        int lastSessionGroup;
        bool previousRunsFile;
        int deleted;
        int selected;
        TDGForm::Format format;
    } cases[] = {
        {"first group, not the group that slid up", -1, false, 1, 0, TDGForm::Folded},
        {"previous run's group, now words", 1, true, 0, 1, TDGForm::Unfolded},
        {"previous run's group in another file", 1, false, 0, 0, TDGForm::Folded},
        {"previous run's group gone", 2, true, 2, 0, TDGForm::Folded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture fx(g);
        fx.f.Words = [](qint64 key) -> std::optional<GroupWord> { return GroupWord{int(key % 1000), {}, {}, {}, {}}; };
        fx.f.LoadCurrentFile();
        ASSERT_EQ(fx.f.Groups.GroupContainsWords(2), 2);
        fx.f.LastSessionGroup = c.lastSessionGroup;
        fx.f.SavedGroupFileName = c.previousRunsFile ? fx.f.CurrentFileName : QStringLiteral("/elsewhere.kdg");
        fx.f.GroupsBox->setCurrentRow(c.deleted);
        fx.f.SetFormat(c.format == TDGForm::Folded ? TDGForm::Unfolded : TDGForm::Folded);
        SetNextMessageAnswer(MessageAnswer::OK);
        QTimer answer;  // answers the report that the group is gone
        QObject::connect(&answer, &QTimer::timeout, [] {
            TMessageForm* box = LastMessageForm();
            if (box && box->isVisible() && box->IsModal) box->OKButtonClick();
        });
        answer.start(10);
        fx.f.DeleteButton->click();
        answer.stop();
        ASSERT_EQ(fx.f.Groups.DGN(), 2);
        EXPECT_EQ(fx.f.G, c.selected);
        EXPECT_EQ(fx.f.GroupsBox->currentRow(), c.selected);
        EXPECT_EQ(fx.f.DisplayFormat, c.format);
    }
}

// A file read anew shows its chosen group in the format of its kind: a group
// of words with its readings and meanings, a group of kanji as characters.
TEST(DGForm, AFileReadAnewShowsItsGroupInTheFormatOfItsKind) {
    testsupport::ProgramGlobalsScope globals;
    std::vector<TDG> words(1);
    words[0].Name = QStringLiteral("words");
    for (qint64 key : {4000000001LL, 4000000002LL, 4000000003LL}) {
        DGItem w;
        w.Kanji = key;
        w.TI = 1;
        words[0].Items.push_back(w);
    }
    words[0].Items.push_back(DGItem::OfKanji(7));
    EditorFixture fx(words);
    fx.f.Words = [](qint64 key) -> std::optional<GroupWord> { return GroupWord{int(key % 1000), {}, {}, {}, {}}; };
    fx.f.LoadCurrentFile();
    ASSERT_EQ(fx.f.Groups.GroupContainsWords(0), 3);
    EXPECT_EQ(fx.f.DisplayFormat, TDGForm::Unfolded);
    EditorFixture kanji(groups());
    EXPECT_EQ(kanji.f.DisplayFormat, TDGForm::Folded);
}

// The frame in a narrow panel (two panels on an 800-pixel screen) and in wide
// ones: the file and group buttons, the names, the description and the group
// list stand side by side or one under another, never over each other, and
// all inside the frame.
TEST(DGForm, ControlsStayApartInNarrowAndWidePanels) {
    ResetProgramState();
    QTemporaryDir dir;
    const QString folder = dir.path();
    ASSERT_TRUE(SaveGroupsInFile(folder + QStringLiteral("/samples.kdg"), groups(), false));
    for (const int width : {300, 350, 420, 560, 900}) {
        SCOPED_TRACE(width);
        TDGForm f;
        f.resize(width, 560);
        f.GroupsFolder = [folder] { return folder; };
        f.CheckAvailableFiles();
        f.LoadCurrentFile();
        f.GroupsBox->setCurrentRow(0);
        const QWidget* controls[] = {f.KanjiPanel,      f.AddKanjiButton,     f.CancelAddingButton, f.NewFileButton,
                                     f.OpenFileButton,  f.SaveButton,         f.SaveAsButton,       f.CancelButton,
                                     f.HelpButton,      f.FileLabel,          f.SwitchFileButton,   f.NewGroupButton,
                                     f.DeleteButton,    f.UnfoldedListButton, f.GroupMenuButton,    f.MoveUpButton,
                                     f.MoveDownButton,  f.GroupLabel,         f.GroupMemo,          f.GroupsBox,
                                     f.FoldedFormatButton, f.UnfoldedFormatButton, f.SplitFormatButton};
        for (size_t i = 0; i < std::size(controls); ++i) {
            const QRect r = controls[i]->geometry();
            EXPECT_GE(r.left(), 0) << i;
            EXPECT_LE(r.right(), width - 1) << i;
            for (size_t j = i + 1; j < std::size(controls); ++j)
                EXPECT_FALSE(r.intersects(controls[j]->geometry())) << i << " / " << j;
        }
        EXPECT_GT(f.Scroll1->y(), f.GroupsBox->geometry().bottom());
        // A frame wide enough puts the format buttons under the tile area and
        // the switch button at its bottom; a narrow one keeps them above.
        if (f.SwitchFileButton->width() >= 200) {
            EXPECT_GT(f.FoldedFormatButton->y(), f.Scroll1->geometry().bottom());
            EXPECT_GT(f.SwitchFileButton->y(), f.Scroll1->geometry().bottom());
            EXPECT_LE(f.SwitchFileButton->geometry().bottom(), 560 - 1);
        } else {
            EXPECT_GT(f.Scroll1->y(), f.FoldedFormatButton->geometry().bottom());
        }
    }
}

// The description stands beside the buttons down to the bottom of the group
// list, so a description of several lines is read whole; the tile area
// starts 10 below the list. Where the button rows wrap below the list's
// bottom the description still shows three lines.
TEST(DGForm, TheDescriptionReachesTheListsBottomAndTheTilesStartBelowIt) {
    std::vector<TDG> g = groups();
    g[0].Description = QStringLiteral("one\\ntwo\\nthree\\nfour\\nfive\\nsix");
    for (const int width : {300, 420, 700, 1000})
        for (const int height : {560, 900}) {
            SCOPED_TRACE(testing::Message() << width << "x" << height);
            EditorFixture fx(g);
            fx.f.resize(width, height);
            fx.f.show();
            QCoreApplication::processEvents();
            const QRect list = fx.f.GroupsBox->geometry();
            const QRect memo = fx.f.GroupMemo->geometry();
            const int listBottom = list.y() + list.height();
            ASSERT_FALSE(fx.f.GroupMemo->isHidden());
            EXPECT_EQ(list.x(), width - list.width() - 6);
            EXPECT_EQ(memo.width(), list.x() - 14);
            EXPECT_LE(memo.right(), list.x() - 6);
            const int threeLines = 3 * fx.f.GroupMemo->fontMetrics().lineSpacing();
            if (memo.y() + threeLines < listBottom) {
                EXPECT_EQ(memo.y() + memo.height(), listBottom);
            } else {
                EXPECT_GE(memo.height(), threeLines);
            }
            if (fx.f.SwitchFileButton->y() > fx.f.Scroll1->y()) {  // the format buttons stand under the tiles
                EXPECT_EQ(fx.f.Scroll1->y(), std::max(listBottom, memo.y() + memo.height()) + 10);
            }
            EXPECT_GT(fx.f.Scroll1->y(), memo.y() + memo.height());
            EXPECT_EQ(fx.f.Scroll1->x(), 6);
            EXPECT_EQ(fx.f.Scroll1->width(), width - 12);
            // Six lines fit whole when the list is tall enough for them.
            if (memo.height() >= 7 * fx.f.GroupMemo->fontMetrics().lineSpacing() + 10) {
                EXPECT_EQ(fx.f.GroupMemo->verticalScrollBar()->maximum(), 0);
            }
        }
}

// The file and group buttons stand in two rows of the same width that end 6
// left of the group list, each under its name, which starts 8 into its row;
// a longer name ends 5 short of the list, and one longer than the room
// wraps from the room's left edge. On a larger working scale the description
// starts 6 + 15 scaled + 6 under the offered cell, where that leaves the group
// buttons above it; else 6 under them.
TEST(DGForm, ButtonRowsEndBesideTheListUnderTheirNames) {
    const struct {
        int width;
        double scale;
        const char* group;
        bool wraps;      // the group's name is longer than the room
        bool memoByCell; // the description's top follows the cell, not the buttons
    } cases[] = {
        {470, 1.0, "two", false, false},
        {700, 1.0, "two", false, false},
        {470, 1.0, "a rather long name for a group", false, false},
        {470, 1.0, "a name much too long to stand on one line in the room left of the list", true, false},
        {700, 1.5, "two", false, false},
        {700, 3.0, "two", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.scale << " " << c.group);
        testsupport::ProgramGlobalsScope globals;
        WorkScale = c.scale;
        std::vector<TDG> g = groups();
        g[0].Name = QString::fromUtf8(c.group);
        EditorFixture fx(g);
        fx.f.resize(c.width, 600);
        fx.f.show();
        QCoreApplication::processEvents();
        const int listX = fx.f.GroupsBox->x();
        const int rowX = listX - 6 - (fx.f.MoveDownButton->geometry().right() + 1 - fx.f.NewGroupButton->x());
        for (QWidget* first : {static_cast<QWidget*>(fx.f.NewFileButton), static_cast<QWidget*>(fx.f.NewGroupButton)})
            EXPECT_EQ(first->x(), rowX);
        for (QWidget* last : {static_cast<QWidget*>(fx.f.HelpButton), static_cast<QWidget*>(fx.f.MoveDownButton)})
            EXPECT_EQ(last->geometry().right() + 1, listX - 6);
        EXPECT_EQ(fx.f.HelpButton->y(), fx.f.NewFileButton->y());
        EXPECT_EQ(fx.f.MoveDownButton->y(), fx.f.NewGroupButton->y());
        // The names above their rows, the file's first.
        EXPECT_LE(fx.f.FileLabel->geometry().bottom(), fx.f.NewFileButton->y());
        EXPECT_GT(fx.f.GroupLabel->y(), fx.f.NewFileButton->geometry().bottom());
        EXPECT_LE(fx.f.GroupLabel->geometry().bottom(), fx.f.NewGroupButton->y());
        EXPECT_EQ(fx.f.FileLabel->x(), rowX + 8);
        const QRect name = fx.f.GroupLabel->geometry();
        const int natural = fx.f.GroupLabel->fontMetrics().horizontalAdvance(fx.f.GroupLabel->text());
        if (c.wraps) {
            EXPECT_GT(name.x(), fx.f.AddKanjiButton->geometry().right());
            EXPECT_LT(name.x(), rowX + 8);
            EXPECT_GT(name.height(), fx.f.GroupLabel->fontMetrics().height());
            EXPECT_LE(name.right() + 1, listX - 5);
        } else if (rowX + 8 + natural < listX - 5) {
            EXPECT_EQ(name.x(), rowX + 8);
        } else {
            EXPECT_EQ(name.right() + 1, listX - 5);
            EXPECT_GT(name.x(), fx.f.AddKanjiButton->geometry().right());
        }
        const QRect memo = fx.f.GroupMemo->geometry();
        const int underCell = fx.f.KanjiPanel->geometry().bottom() + 1 + 6 + ScaleInt(15) + 6;
        const int underButtons = fx.f.NewGroupButton->geometry().bottom() + 1 + 6;
        EXPECT_EQ(memo.y(), c.memoByCell ? underCell : underButtons);
        EXPECT_GE(memo.y(), underButtons);
    }
}

// The file and group names stand in the program's quotation marks of the
// moment (« » with Russian text), and only a name that begins with a letter
// and ends with a letter or digit is quoted.
TEST(DGForm, FileAndGroupNamesTakeTheProgramsQuotationMarks) {
    const struct {
        int language;
        const char* open;
        const char* close;
        const char* group;
        const char* fileLabel;
        const char* groupLabel;
    } cases[] = {
        {LangRussian, "«", "»", "two", "Файл «samples»", "Группа «two»"},
        {LangEnglish, "“", "”", "two", "File “samples”", "Group “two”"},
        {LangRussian, "«", "»", "1-й класс", "Файл «samples»", "Группа 1-й класс"},
        {LangEnglish, "“", "”", "Verbs (N5)", "File “samples”", "Group Verbs (N5)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groupLabel);
        testsupport::ProgramGlobalsScope globals;
        ResetProgramState();
        InterfaceLanguage = c.language;
        QuoteOpen = QString::fromUtf8(c.open);
        QuoteClose = QString::fromUtf8(c.close);
        QTemporaryDir dir;
        const QString folder = dir.path();
        std::vector<TDG> g = groups();
        g[1].Name = QString::fromUtf8(c.group);
        ASSERT_TRUE(SaveGroupsInFile(folder + QStringLiteral("/samples.kdg"), g, false));
        TDGForm f;
        f.resize(700, 600);
        f.GroupsFolder = [folder] { return folder; };
        f.CheckAvailableFiles();
        f.LoadCurrentFile();
        f.GroupsBox->setCurrentRow(1);
        EXPECT_EQ(f.FileLabel->text(), QString::fromUtf8(c.fileLabel));
        EXPECT_EQ(f.GroupLabel->text(), QString::fromUtf8(c.groupLabel));
    }
}

// The group editor's texts as written: the marks menu's English caption with
// its "kanij", and the unsaved-changes question with its blank before "?".
// The group menu opens 33 below the ☰ button and 20 left of it (at a
// working scale of 1), not at the button's corner where it would hide it.
TEST(DGForm, TheGroupMenuOpensBelowAndLeftOfItsButton) {
    EditorFixture fx(groups());
    fx.f.show();
    ASSERT_EQ(WorkScale, 1.0);
    fx.f.GroupMenuButton->click();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(fx.f.RenameGroup));
    EXPECT_EQ(menu->pos(), fx.f.GroupMenuButton->mapToGlobal(QPoint(-20, fx.f.GroupMenuButton->height() + 33)));
    menu->close();
}

TEST(DGForm, MarksMenuAndUnsavedQuestionTexts) {
    testsupport::ProgramGlobalsScope globals;
    ResetProgramState();
    QTemporaryDir dir;
    const QString folder = dir.path();
    ASSERT_TRUE(SaveGroupsInFile(folder + QStringLiteral("/samples.kdg"), groups(), false));
    const struct {
        int language;
        const char *unmark, *question;
    } cases[] = {
        {LangEnglish, "Remove difficult kanij marks", "Save changes in the groups of samples ?"},
        {LangRussian, "Снять метки с трудных", "Сохранить изменения в группах файла samples ?"},
        {LangItalian, "Rimuovi i segni dei kanji difficili", "Save changes in the groups of samples ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        InterfaceLanguage = c.language;
        TDGForm f;
        f.resize(700, 600);
        f.GroupsFolder = [folder] { return folder; };
        f.CheckAvailableFiles();
        f.LoadCurrentFile();
        f.Relabel();
        EXPECT_EQ(f.UnmarkAllDifficult->text(), QString::fromUtf8(c.unmark));
        f.GroupsBox->setCurrentRow(1);
        f.deleteItem(1, 0);
        SetNextMessageAnswer(MessageAnswer::Cancel);
        f.AskAboutChanges();
        ASSERT_NE(LastMessageForm(), nullptr);
        EXPECT_EQ(LastMessageForm()->Label1->text(), QString::fromUtf8(c.question));
    }
}

// With no group to select, a change of interface language writes the no-group
// line anew (Russian with one blank), not left in the language it was made in.
TEST(DGForm, LanguageChangeWithNoGroupRewritesTheNoGroupLine) {
    testsupport::ProgramGlobalsScope globals;
    ResetProgramState();
    QTemporaryDir dir;
    const QString folder = dir.path();
    ASSERT_TRUE(SaveGroupsInFile(folder + QStringLiteral("/samples.kdg"), {}, false));
    InterfaceLanguage = LangRussian;
    TDGForm f;
    f.resize(700, 600);
    f.GroupsFolder = [folder] { return folder; };
    f.CheckAvailableFiles();
    f.LoadCurrentFile();
    ASSERT_EQ(f.GroupsBox->count(), 1);
    EXPECT_EQ(f.GroupsBox->item(0)->text(), QStringLiteral("  (групп нет)"));
    const struct {
        int language;
        const char* line;
    } cases[] = {
        {LangRussian, " (групп нет)"},
        {LangItalian, "  (nessun gruppo)"},
        {LangEnglish, "  (no groups)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        InterfaceLanguage = c.language;
        f.SwitchLanguage();
        ASSERT_EQ(f.GroupsBox->count(), 1);
        EXPECT_EQ(f.GroupsBox->item(0)->text(), QString::fromUtf8(c.line));
    }
}

namespace {

// Tile k of the folded view as drawn: which of its rows hold ink of this colour.
std::vector<bool> rowsInColour(TGroupTiles* tiles, int k, QColor colour) {
    const QRect r = tiles->tileRect(k);
    QImage image(tiles->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    tiles->render(&image);
    std::vector<bool> rows(size_t(r.height()), false);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 1; x < r.width() - 1; ++x) {
            // Anti-aliased ink: the colour's own channel well above the others.
            const QColor c = image.pixelColor(r.x() + x, r.y() + y);
            const int own = colour.red() > colour.green() ? c.red() : c.green(), other = colour.red() > colour.green() ? c.green() : c.red();
            if (own > other + 60 && own > c.blue() + 60) rows[size_t(y)] = true;
        }
    return rows;
}

int inkLines(const std::vector<bool>& rows) {
    int lines = 0;
    for (size_t y = 0; y < rows.size(); ++y)
        if (rows[y] && (y == 0 || !rows[y - 1])) ++lines;
    return lines;
}

}  // namespace

// Folded word tiles: the writing over two lines, cut with "…" past four
// characters; unmarked tiles in the list kanji font's colour, marked ones in
// theirs.
TEST(DGForm, FoldedWordTilesTakeTwoLinesAndTheListFontsColour) {
    testsupport::ProgramGlobalsScope globals;
    ResetProgramState();
    Kanji24Font.Color = 0xFF00A000;
    Kanji24Font.Font.Family = QStringLiteral("Noto Sans CJK JP");
    Kanji24Font.Font.Size = 24;
    TDGForm f;
    f.resize(700, 600);
    f.show();
    std::vector<TDG> g(1);
    g[0].Name = QStringLiteral("words");
    const QString writings[] = {QStringLiteral("木"), QStringLiteral("図書館"), QStringLiteral("東京大学病院"), QStringLiteral("学校")};
    for (int i = 0; i < 4; ++i) {
        DGItem w;
        w.TI = i + 1;
        w.Kanji = -(i + 1);
        w.TW = writings[i];
        w.TT = QStringLiteral("yomi");
        g[0].Items.push_back(w);
    }
    g[0].Items[3].Difficult = true;
    f.Groups.DG = g;
    f.ShowGroups(0);
    f.SetFormat(TDGForm::Folded);
    const QColor green(0, 0xA0, 0), red(0xFF, 0, 0);
    EXPECT_EQ(inkLines(rowsInColour(f.Tiles1, 0, green)), 1);
    EXPECT_EQ(inkLines(rowsInColour(f.Tiles1, 1, green)), 2);
    EXPECT_EQ(inkLines(rowsInColour(f.Tiles1, 2, green)), 2);
    EXPECT_EQ(inkLines(rowsInColour(f.Tiles1, 3, green)), 0);  // difficult: red
    EXPECT_EQ(inkLines(rowsInColour(f.Tiles1, 3, red)), 1);
}

// An unfolded kanji row: the glyph in a square at the row's left, then on one
// line the meaning, the On readings and the kun reading, each in its colour,
// one after the other.
TEST(DGForm, UnfoldedKanjiRowsWriteMeaningOnAndKunOnOneLine) {
    testsupport::ProgramGlobalsScope globals;
    ResetProgramState();
    Kanji24Font.Color = 0xFF0000C0;
    Kanji24Font.Font.Family = QStringLiteral("Noto Sans CJK JP");
    Kanji24Font.Font.Size = 24;
    OnyomiFont.Color = 0xFFD00000;
    TranscriptionFont.Color = 0xFF00A000;
    struct KeepKanjiArray {
        std::vector<TKanjiArrayElement> saved = KanjiArray;
        ~KeepKanjiArray() { KanjiArray = saved; }
    } keep;
    KanjiArray.assign(KanjiArrayCapacity + 1, TKanjiArrayElement{});
    KanjiArray[3].Nick = QStringLiteral("heart");
    KanjiArray[3].Onyomi = QStringLiteral("*shin*");
    KanjiArray[3].KunText = QStringLiteral("kokoro");
    KanjiArray[3].Utility = QStringLiteral("5");
    TDGForm f;
    f.resize(700, 600);
    f.show();
    std::vector<TDG> g(1);
    g[0].Name = QStringLiteral("kanji");
    g[0].Items = {DGItem::OfKanji(3)};
    f.Groups.DG = g;
    f.ShowGroups(0);
    f.SetFormat(TDGForm::Unfolded);
    const QRect r = f.Tiles1->tileRect(0);
    QImage image(f.Tiles1->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    f.Tiles1->render(&image);
    // The ink's bounds in one colour: red, green or blue well above the
    // other two, or black (all three low).
    const auto inkOf = [&](int channel) {
        QRect bounds;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left() + 1; x < r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const int v[3] = {c.red(), c.green(), c.blue()};
                const bool ink = channel < 0 ? v[0] < 90 && v[1] < 90 && v[2] < 90
                                             : v[channel] > v[(channel + 1) % 3] + 60 && v[channel] > v[(channel + 2) % 3] + 60;
                if (ink) bounds |= QRect(x, y, 1, 1);
            }
        return bounds;
    };
    const QRect glyph = inkOf(2), meaning = inkOf(-1), on = inkOf(0), kun = inkOf(1);
    ASSERT_FALSE(glyph.isEmpty());
    ASSERT_FALSE(meaning.isEmpty());
    ASSERT_FALSE(on.isEmpty());
    ASSERT_FALSE(kun.isEmpty());
    EXPECT_LT(glyph.right(), r.left() + r.height());
    EXPECT_GT(meaning.left(), r.left() + r.height());
    EXPECT_GT(on.left(), meaning.right());
    EXPECT_GT(kun.left(), on.right());
    // One line: the three share their rows.
    for (const QRect& a : {on, kun}) {
        EXPECT_LT(a.top(), meaning.bottom());
        EXPECT_GT(a.bottom(), meaning.top());
    }
}

// The pointer over a folded tile asks the window for the item's own hint (a
// kanji's or a word's, left of the pointer and under the tile's row); over
// nothing, on leaving or pressing, the hint goes. Unfolded rows show their
// data themselves and ask for none.
TEST(DGForm, FoldedTilesAskTheWindowForTheirItemsHint) {
    testsupport::ProgramGlobalsScope globals;
    ResetProgramState();
    TDGForm f;
    f.resize(700, 600);
    f.show();
    std::vector<TDG> g(1);
    g[0].Name = QStringLiteral("mixed");
    g[0].Items = {DGItem::OfKanji(7)};
    DGItem w;
    w.TI = 5;
    w.Kanji = -5;
    w.TW = QStringLiteral("学校");
    w.TT = QStringLiteral("gakkou");
    w.TM = QStringLiteral("school");
    g[0].Items.push_back(w);
    f.Groups.DG = g;
    f.ShowGroups(0);
    QString asked;
    QPoint at;
    int hidden = 0;
    f.ShowKanjiHint = [&](int kanji, QPoint global) {
        asked = QStringLiteral("kanji %1").arg(kanji);
        at = global;
    };
    f.ShowTangoHint = [&](const QString& writing, const QString& reading, const QString& meaning, QPoint global) {
        asked = writing + QLatin1Char('|') + reading + QLatin1Char('|') + meaning;
        at = global;
    };
    f.HideHint = [&] { ++hidden; };
    const auto moveTo = [&](QPoint p) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), f.Tiles1->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f.Tiles1, &move);
    };
    f.SetFormat(TDGForm::Folded);
    const QRect kanjiTile = f.Tiles1->tileRect(0), wordTile = f.Tiles1->tileRect(1);
    moveTo(kanjiTile.center());
    EXPECT_EQ(asked, QStringLiteral("kanji 7"));
    EXPECT_EQ(at, f.Tiles1->mapToGlobal(QPoint(kanjiTile.center().x() - 20, kanjiTile.top() + 52)));
    moveTo(wordTile.center());
    EXPECT_EQ(asked, QStringLiteral("学校|gakkou|school"));
    hidden = 0;
    moveTo(f.Tiles1->tileRect(5).center());  // no item there
    EXPECT_EQ(hidden, 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.Tiles1, &leave);
    EXPECT_EQ(hidden, 2);
    asked.clear();
    f.SetFormat(TDGForm::Unfolded);
    moveTo(f.Tiles1->tileRect(0).center());
    moveTo(f.Tiles1->tileRect(1).center());
    EXPECT_TRUE(asked.isEmpty());
}

// The group list is as wide as the table's buttons are large, and gives way
// when the offered cell and a row of group buttons would not fit beside it,
// down to the smallest of its widths.
TEST(DGForm, TheGroupListsWidthFollowsTheTablesButtons) {
    const struct {
        int buttonSize, frameWidth, listWidth;
    } cases[] = {{16, 700, 140}, {24, 700, 160}, {48, 700, 190}, {24, 450, 144}, {48, 400, 140}, {24, 300, 140}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buttonSize << " " << c.frameWidth);
        testsupport::ProgramGlobalsScope globals;
        RadicalButtonSize = c.buttonSize;
        EditorFixture fx(groups());
        fx.f.resize(c.frameWidth, 600);
        fx.f.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(fx.f.GroupsBox->width(), c.listWidth);
        EXPECT_EQ(fx.f.GroupsBox->x(), c.frameWidth - c.listWidth - 6);
        // Where the list gave way, the six group buttons stand in one row.
        if (c.frameWidth >= 450) {
            EXPECT_EQ(fx.f.MoveDownButton->y(), fx.f.NewGroupButton->y());
        }
    }
}

// The switch to the other stock file: English in the Italian interface too,
// and the shorter Russian caption at a large working scale.
TEST(DGForm, TheSwitchButtonsCaptionByLanguageAndScale) {
    const struct {
        int language;
        double scale;
        const char* caption;
    } cases[] = {
        {LangEnglish, 1.0, "Switch to Japanese words from \"kotoba\" file"},
        {LangItalian, 1.0, "Switch to Japanese words from \"kotoba\" file"},
        {LangRussian, 1.0, "Переключиться на японские слова из файла \"kotoba\""},
        {LangRussian, 1.5, "Переключиться на слова из файла \"kotoba\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        testsupport::ProgramGlobalsScope globals;
        InterfaceLanguage = c.language;
        WorkScale = c.scale;
        QTemporaryDir dir;
        ASSERT_TRUE(SaveGroupsInFile(dir.path() + QStringLiteral("/samples.kdg"), groups(), false));
        TDGForm f;
        f.GroupsFolder = [&dir] { return dir.path(); };
        f.CheckAvailableFiles();
        f.LoadCurrentFile();
        EXPECT_EQ(f.SwitchFileButton->property("caption").toString(), QString::fromUtf8(c.caption));
    }
}

// Only a tile's inner part answers the pointer: folded cells leave 7 units at
// the left and bottom and 3 at the right and top; unfolded rows answer from
// x 10 to the end of the writing, not on the reading and meaning after it.
TEST(DGForm, OnlyTheInnerPartOfATileIsAHit) {
    testsupport::ProgramGlobalsScope globals;
    ResetProgramState();
    TDGForm f;
    f.resize(700, 600);
    f.show();
    std::vector<TDG> g(1);
    g[0].Name = QStringLiteral("mixed");
    DGItem word;
    word.Kanji = 7;
    word.TI = 7;
    word.TW = QStringLiteral("学校");
    word.TT = QStringLiteral("gakkou");
    word.TM = QStringLiteral("school");
    g[0].Items = {DGItem::OfKanji(3), word};
    f.Groups.DG = g;
    f.ShowGroups(0);
    f.SetFormat(TDGForm::Folded);
    TGroupTiles* t = f.Tiles1;
    const int c = t->cell();
    const QPoint tile1 = t->tileRect(1).topLeft();
    const struct {
        int x, y, item;
    } folded[] = {
        {7, c / 2, -1}, {8, c / 2, 1}, {c - 4, c / 2, 1}, {c - 3, c / 2, -1},
        {c / 2, 3, -1}, {c / 2, 4, 1}, {c / 2, c - 8, 1}, {c / 2, c - 7, -1},
    };
    for (const auto& h : folded) EXPECT_EQ(t->itemAt(tile1 + QPoint(h.x, h.y)), h.item) << h.x << "," << h.y;
    EXPECT_EQ(t->itemAt(t->tileRect(2).center()), -1);  // past the last item
    // The hover test also leaves the first tile's left edge out.
    const QPoint edge = t->tileRect(0).topLeft() + QPoint(9, c / 2);
    EXPECT_EQ(t->itemAt(edge), 0);
    EXPECT_EQ(t->itemAt(edge, true), -1);
    EXPECT_EQ(t->itemAt(edge + QPoint(1, 0), true), 0);

    f.SetFormat(TDGForm::Unfolded);
    const int rc = t->cell();
    const QPoint row1 = t->tileRect(1).topLeft();
    const int end = t->writingEnd(1);
    ASSERT_GT(end, 14);
    const int mid = (10 + end) / 2;
    EXPECT_EQ(t->writingEnd(0), rc);
    const struct {
        int x, y, item;
    } unfolded[] = {
        {9, rc / 2, -1}, {10, rc / 2, 1}, {end, rc / 2, 1}, {end + 1, rc / 2, -1},
        {end + 40, rc / 2, -1},  // on the reading or meaning
        {mid, 5, -1}, {mid, 6, 1}, {mid, rc - 10, 1}, {mid, rc - 9, -1},
    };
    for (const auto& h : unfolded) EXPECT_EQ(t->itemAt(row1 + QPoint(h.x, h.y)), h.item) << h.x << "," << h.y;
    // A click on a row's meaning opens no menu.
    bool menu = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menu = true;
            popup->close();
        }
    });
    QTest::mouseClick(t, Qt::LeftButton, Qt::NoModifier, row1 + QPoint(end + 40, rc / 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu);
}

TEST(DGForm, ADragStartsAfterAMoveOfMoreThanOneUnit) {
    const struct {
        QPoint to;
        bool drag;
    } cases[] = {{{1, 0}, false}, {{1, -1}, false}, {{0, 0}, false}, {{2, 0}, true}, {{0, -2}, true}, {{-2, 1}, true}};
    for (const auto& c : cases) EXPECT_EQ(TGroupTiles::MovedToDrag(QPoint(50, 50), QPoint(50, 50) + c.to), c.drag) << c.to.x() << "," << c.to.y();
}
