// The search controls of the radical table driven as a user drives them:
// keys typed into the Strokes box, the step and Plus buttons, the buttons
// that follow what there is to search, and Clear turning into Restore.
#include "data/ProgramState.h"
#include "search/RadicalSelection.h"
#include "search/widgets/SearchInputBoxes.h"
#include "SearchConditionsFixture.h"
#include "data/DataModule.h"
#include "toolkit/widgets/MessageForm.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Counts the times a widget takes the focus.
class FocusIns : public QObject {
public:
    explicit FocusIns(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) ++count;
        return false;
    }
};

class SearchBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRadicalSelection();
        savedSound = DatabaseSound;
        savedLanguage = InterfaceLanguage;
        DatabaseSound = true;
        InterfaceLanguage = LangEnglish;
        boxes = std::make_unique<TSearchBoxes>(cells);
        boxes->resize(520, 80);
        boxes->show();
        searches = 0;
        boxes->SearchFinished = [this] { ++searches; };
    }
    void TearDown() override {
        boxes.reset();
        ResetRadicalSelection();
        DatabaseSound = savedSound;
        InterfaceLanguage = savedLanguage;
    }
    // A radical placed as a click on the table places it.
    void select(int code, int strokes) {
        cells.place(code, strokes, QString());
        boxes->SelectionStateChanged();
    }
    void type(const char* keys) {
        boxes->StrokesNumber->setFocus();
        QTest::keyClicks(boxes->StrokesNumber, QString::fromUtf8(keys));
    }
    QString strokes() const { return boxes->StrokesNumber->text(); }

    SelectedCellsBox cells;
    std::unique_ptr<TSearchBoxes> boxes;
    bool savedSound = false;
    int savedLanguage = 1;
    int searches = 0;
};

TEST_F(SearchBoxes, StrokesBoxTakesOnlyStrokeCounts) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"0", ""},       {"-", ""},       {"=", ""},     {"<=7", "<=7"}, {"<<", "<"},
        {"7-9", "7-9"},  {"7<", "7"},     {"1a2", "12"}, {"7--8", "7-8"}, {">=", ">="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes->StrokesNumber->clear();
        type(c.typed);
        EXPECT_EQ(strokes(), QString::fromUtf8(c.shown));
    }
}

// Up and Down are no stroke keys: the box refuses them (the window's key
// handler scrolls the table with them); the step buttons step.
TEST_F(SearchBoxes, UpAndDownLeaveTheStrokeCountAsItIs) {
    type("7");
    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Up}) QTest::keyClick(boxes->StrokesNumber, k);
    EXPECT_EQ(strokes(), QStringLiteral("7"));
    QTest::mouseClick(boxes->StrokesUpButton, Qt::LeftButton);
    EXPECT_EQ(strokes(), QStringLiteral("8"));
}

TEST_F(SearchBoxes, PartOfTheTextSelectedRefusesEveryKey) {
    type("12");
    boxes->StrokesNumber->setSelection(0, 1);
    QTest::keyClick(boxes->StrokesNumber, Qt::Key_Backspace);
    QTest::keyClick(boxes->StrokesNumber, Qt::Key_5);
    EXPECT_EQ(strokes(), QStringLiteral("12"));
    boxes->StrokesNumber->selectAll();
    QTest::keyClick(boxes->StrokesNumber, Qt::Key_5);
    EXPECT_EQ(strokes(), QStringLiteral("5"));
}

TEST_F(SearchBoxes, PlusAddsTheStrokesOfTheSelectedRadicals) {
    select(101, 2);
    select(102, 3);
    select(103, 4);
    ASSERT_TRUE(boxes->PlusButton->isEnabled());
    EXPECT_EQ(boxes->PlusButton->toolTip(), QStringLiteral("Plus 9 strokes of the selected radicals"));
    QTest::mouseClick(boxes->PlusButton, Qt::LeftButton);
    type("7");
    EXPECT_EQ(strokes(), QStringLiteral("7 [+9]"));
    // The suffix cannot be taken apart from its end.
    boxes->StrokesNumber->end(false);
    QTest::keyClick(boxes->StrokesNumber, Qt::Key_Backspace);
    EXPECT_EQ(strokes(), QStringLiteral("7 [+9]"));
    // The step buttons keep it.
    QTest::mouseClick(boxes->StrokesUpButton, Qt::LeftButton);
    EXPECT_EQ(strokes(), QStringLiteral("8 [+9]"));
    QTest::mouseClick(boxes->PM1Button, Qt::LeftButton);
    EXPECT_EQ(strokes(), QStringLiteral("7-9 [+9]"));
    // Releasing Plus drops it; a comparison disables Plus.
    QTest::mouseClick(boxes->PlusButton, Qt::LeftButton);
    EXPECT_EQ(strokes(), QStringLiteral("7-9"));
    boxes->StrokesNumber->setText(QStringLiteral("<5"));
    EXPECT_FALSE(boxes->PlusButton->isEnabled());
}

// With Plus pressed, taking away the count leaves only the suffix: the box is
// emptied and acts as an empty one, Plus still pressed.
TEST_F(SearchBoxes, OnlyThePlusSuffixLeftEmptiesTheBox) {
    select(101, 2);
    QTest::mouseClick(boxes->PlusButton, Qt::LeftButton);
    type("7");
    ASSERT_EQ(strokes(), QStringLiteral("7 [+2]"));
    ASSERT_TRUE(boxes->PM1Button->isEnabled());
    boxes->StrokesNumber->setCursorPosition(1);
    QTest::keyClick(boxes->StrokesNumber, Qt::Key_Backspace);
    EXPECT_TRUE(strokes().isEmpty());
    EXPECT_FALSE(boxes->PM1Button->isEnabled());
    EXPECT_TRUE(boxes->PlusButton->isChecked());
    EXPECT_TRUE(boxes->StrokesCancel->isEnabled());
}

TEST_F(SearchBoxes, ThreeDigitsMoveIntoTheMeaningBoxAsAnEntryNumber) {
    type("123");
    EXPECT_TRUE(strokes().isEmpty());
    EXPECT_EQ(boxes->Meaning->text(), QStringLiteral("123"));
    // The emptied Strokes box has nothing to expand or cancel; the number searches.
    EXPECT_FALSE(boxes->PM1Button->isEnabled());
    EXPECT_FALSE(boxes->StrokesCancel->isEnabled());
    EXPECT_TRUE(boxes->PartialButton->isEnabled());
    EXPECT_EQ(boxes->ClearButton->text(), QStringLiteral("Clear"));
    // Not while Plus is pressed or the Meaning box holds something.
    boxes->Meaning->setText(QStringLiteral("tree"));
    type("123");
    EXPECT_EQ(strokes(), QStringLiteral("123"));
}

TEST_F(SearchBoxes, ButtonsFollowWhatThereIsToSearch) {
    EXPECT_FALSE(boxes->PartialButton->isEnabled());
    EXPECT_FALSE(boxes->FullButton->isEnabled());
    EXPECT_FALSE(boxes->ClearButton->isEnabled());
    type("<");
    EXPECT_FALSE(boxes->PartialButton->isEnabled());  // a bare comparison says nothing
    type("5");
    EXPECT_TRUE(boxes->PartialButton->isEnabled());
    EXPECT_FALSE(boxes->FullButton->isEnabled());     // F needs radicals
    boxes->StrokesNumber->clear();
    EXPECT_FALSE(boxes->PartialButton->isEnabled());
    boxes->Reading->setText(QStringLiteral("ki"));
    EXPECT_TRUE(boxes->PartialButton->isEnabled());
    EXPECT_TRUE(boxes->OnButton->isEnabled());
    boxes->Reading->clear();
    EXPECT_FALSE(boxes->OnButton->isEnabled());
    select(101, 2);
    EXPECT_TRUE(boxes->PartialButton->isEnabled());
    EXPECT_TRUE(boxes->FullButton->isEnabled());
    // Without a sound database nothing can be searched.
    boxes->ClearAll();
    DatabaseSound = false;
    select(101, 2);
    EXPECT_FALSE(boxes->PartialButton->isEnabled());
}

TEST_F(SearchBoxes, OnAndKunExcludeEachOther) {
    boxes->Reading->setText(QStringLiteral("ki"));
    QTest::mouseClick(boxes->OnButton, Qt::LeftButton);
    QTest::mouseClick(boxes->KunButton, Qt::LeftButton);
    EXPECT_FALSE(boxes->OnButton->isChecked());
    EXPECT_TRUE(boxes->KunButton->isChecked());
}

TEST_F(SearchBoxes, ClearThenRestoreBringsEverythingBack) {
    select(101, 2);
    select(102, 3);
    QTest::mouseClick(boxes->PlusButton, Qt::LeftButton);
    type("7");
    boxes->Reading->setText(QStringLiteral("ka"));
    QTest::mouseClick(boxes->OnButton, Qt::LeftButton);
    boxes->Meaning->setText(QStringLiteral("tree"));
    ASSERT_EQ(strokes(), QStringLiteral("7 [+5]"));

    QTest::mouseClick(boxes->ClearButton, Qt::LeftButton);
    EXPECT_EQ(SelectedCodes[1], 0);
    EXPECT_EQ(SelectedCodes[2], 0);
    EXPECT_TRUE(strokes().isEmpty());
    EXPECT_TRUE(boxes->Reading->text().isEmpty());
    EXPECT_TRUE(boxes->Meaning->text().isEmpty());
    EXPECT_EQ(boxes->ClearButton->text(), QStringLiteral("Restore"));
    EXPECT_FALSE(boxes->PartialButton->isEnabled());
    EXPECT_FALSE(boxes->PlusButton->isChecked());

    QTest::mouseClick(boxes->ClearButton, Qt::LeftButton);
    EXPECT_EQ(SelectedCodes[1], 101);
    EXPECT_EQ(SelectedCodes[2], 102);
    EXPECT_EQ(strokes(), QStringLiteral("7 [+5]"));
    EXPECT_TRUE(boxes->PlusButton->isChecked());
    EXPECT_EQ(boxes->Reading->text(), QStringLiteral("ka"));
    EXPECT_TRUE(boxes->OnButton->isChecked());
    EXPECT_EQ(boxes->Meaning->text(), QStringLiteral("tree"));
    EXPECT_EQ(boxes->ClearButton->text(), QStringLiteral("Clear"));
    EXPECT_TRUE(boxes->FullButton->isEnabled());

    // A second Clear and Restore on what is left: a Restore with nothing
    // recorded changes nothing.
    boxes->ClearAll();
    boxes->JustErased.fill(false);
    boxes->ClearButtonClick();
    EXPECT_EQ(SelectedCodes[1], 0);
    EXPECT_TRUE(boxes->Meaning->text().isEmpty());
}

TEST_F(SearchBoxes, DoubleClickEmptiesABoxAndBringsItBack) {
    type("12");
    QTest::mouseDClick(boxes->StrokesNumber, Qt::LeftButton);
    EXPECT_TRUE(strokes().isEmpty());
    QTest::mouseDClick(boxes->StrokesNumber, Qt::LeftButton);
    EXPECT_EQ(strokes(), QStringLiteral("12"));
    boxes->Meaning->setText(QStringLiteral("water"));
    QTest::mouseDClick(boxes->Meaning, Qt::LeftButton);
    EXPECT_TRUE(boxes->Meaning->text().isEmpty());
    QTest::mouseDClick(boxes->Meaning, Qt::LeftButton);
    EXPECT_EQ(boxes->Meaning->text(), QStringLiteral("water"));
}

TEST_F(SearchBoxes, EnterSearchesOnlyWhatCanBeSearched) {
    boxes->Reading->setFocus();
    QTest::keyClick(boxes->Reading, Qt::Key_Return);
    boxes->StrokesNumber->setFocus();
    QTest::keyClick(boxes->StrokesNumber, Qt::Key_Return);
    EXPECT_EQ(searches, 0);
    type("7");
    QTest::keyClick(boxes->StrokesNumber, Qt::Key_Return);
    EXPECT_EQ(searches, 1);
    // Shift+Enter is F, which needs radicals.
    QTest::keyClick(boxes->StrokesNumber, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(searches, 1);
}

TEST_F(SearchBoxes, JointSearchItemSetsTheOfferAndHidesTheNothingFoundPanel) {
    int hidden = 0;
    boxes->HideNothingFound = [&hidden] { ++hidden; };
    boxes->smOfferWordSearch->setChecked(false);
    struct Step {
        QAction* item;
        bool joint, offerChecked, offerEnabled;
    };
    const Step steps[] = {
        {boxes->smJointSearch, true, false, false},
        {boxes->smJointSearch, false, true, true},
        {boxes->smOfferWordSearch, false, false, true},  // the offer alone: only the panel goes
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n);
        s.item->trigger();
        EXPECT_EQ(hidden, ++n);
        EXPECT_EQ(boxes->smJointSearch->isChecked(), s.joint);
        EXPECT_EQ(boxes->smOfferWordSearch->isChecked(), s.offerChecked);
        EXPECT_EQ(boxes->smOfferWordSearch->isEnabled(), s.offerEnabled);
    }
    // The reading in the box is checked again: the automatic choice comes back.
    boxes->Reading->setText(QStringLiteral("kokoro"));
    ASSERT_TRUE(boxes->KunButton->isChecked());
    QTest::mouseClick(boxes->KunButton, Qt::LeftButton);
    ASSERT_FALSE(boxes->KunButton->isChecked());
    boxes->smJointSearch->trigger();
    EXPECT_TRUE(boxes->KunButton->isChecked());
}

TEST_F(SearchBoxes, AClickOnAnEmptyBoxUnderTheHelpPassesTheFocusThroughTheOtherBox) {
    boxes->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(boxes.get()));
    bool help = false;
    boxes->HelpShown = [&help] { return help; };
    struct Case {
        SearchTextEdit* box;
        SearchTextEdit* other;
        bool help;
        const char* text;
        int otherFocusIns;
    };
    const Case cases[] = {
        {boxes->Reading, boxes->Meaning, true, "", 1},
        {boxes->Meaning, boxes->Reading, true, "", 1},
        {boxes->Reading, boxes->Meaning, true, "ki", 0},
        {boxes->Meaning, boxes->Reading, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box->objectName().toUtf8()) + " " + c.text + (c.help ? " help" : ""));
        boxes->StrokesNumber->setFocus();
        c.box->setText(QString::fromUtf8(c.text));
        help = c.help;
        FocusIns other(c.other);
        QTest::mouseClick(c.box, Qt::LeftButton);
        EXPECT_EQ(other.count, c.otherFocusIns);
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(c.box));
        c.box->clear();
    }
}

TEST_F(SearchBoxes, InstantSearchRunsOnlyWhenTicked) {
    select(101, 2);
    boxes->MaybeInstantSearch();
    EXPECT_EQ(searches, 0);
    boxes->smInstantSearch->setChecked(true);
    boxes->MaybeInstantSearch();
    EXPECT_EQ(searches, 1);
}

TEST_F(SearchBoxes, TextsInTheInterfaceLanguage) {
    InterfaceLanguage = LangRussian;
    select(101, 1);
    boxes->SwitchLanguage();
    EXPECT_EQ(boxes->PlusButton->toolTip(), QStringLiteral("Плюс 1 штрих в выбранном радикале"));
    boxes->ClearAll();
    EXPECT_EQ(boxes->ClearButton->text(), QStringLiteral("Вернуть"));
    InterfaceLanguage = LangItalian;
    boxes->SwitchLanguage();
    EXPECT_EQ(boxes->ClearButton->text(), QStringLiteral("Ripristina"));
    EXPECT_EQ(boxes->PlusButton->toolTip(), QStringLiteral("Più i tratti del radicali selezionati"));
    // The menu's texts as they are written, the word "kanij" too.
    const struct {
        int language;
        const char* joint;
    } menu[] = {
        {LangEnglish, "Search for kanij and words in one go"},
        {LangRussian, "Сразу искать иероглифы и слова"},
        {LangItalian, "Cerca kanij e parole in una volta"},
    };
    for (const auto& m : menu) {
        InterfaceLanguage = m.language;
        boxes->SwitchLanguage();
        EXPECT_EQ(boxes->smJointSearch->text(), QString::fromUtf8(m.joint)) << m.language;
        // The two decomposition items can be told apart in every language.
        EXPECT_NE(boxes->WithoutNS->text(), boxes->WithNS->text()) << m.language;
    }
    EXPECT_EQ(boxes->WithNS->text(), QStringLiteral("Con decomposizioni non standard"));
}

}  // namespace

namespace {

// The boxes searching a small Kanji table through the program's own connection.
class SearchBoxesOnATable : public SearchBoxes {
protected:
    void SetUp() override {
        SearchBoxes::SetUp();
        searchtest::FixtureDatabase::fillKanjiArray();
        TheDataModule = new TTheDataModule();
        TheDataModule->FDConnection.setDatabasePath(fx.path);
        TheDataModule->FDConnection.connect(false);
        boxes->ShowEntry = [this](int k) { entries.push_back(k); };
        boxes->ShowNothingFound = [this](const search::NothingFoundInput& in) {
            ++nothingFound;
            lastNothingFound = in;
        };
        // The word dictionary answers later, when the test says what it found.
        boxes->JointWordSearch = [this](const QString&, const QString& meaning, std::function<void(bool)> done) {
            wordSearches << meaning;
            wordsDone = std::move(done);
        };
    }
    void TearDown() override {
        SetNextMessageAnswer(std::nullopt);
        delete TheDataModule;
        TheDataModule = nullptr;
        KanjiArray.clear();
        SearchBoxes::TearDown();
    }
    searchtest::FixtureDatabase fx;
    std::vector<int> entries;
    int nothingFound = 0;
    search::NothingFoundInput lastNothingFound;
    QStringList wordSearches;
    std::function<void(bool)> wordsDone;
};

}  // namespace

// With the joint search on, a meaning goes to the word dictionary as well;
// an entry number is looked up alone. A number out of range says so and
// finds nothing.
TEST_F(SearchBoxesOnATable, AnEntryNumberIsLookedUpWithoutAWordSearch) {
    boxes->smJointSearch->setChecked(true);
    const struct {
        const char* meaning;
        std::vector<int> found;
        const char* message;
        bool words;
    } cases[] = {
        {"day", {15}, "", true},
        {"5", {5}, "", false},
        {"20000", {}, "No entry with this number!", false},
        {"0", {}, "No entry with this number!", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meaning);
        entries.clear();
        wordSearches.clear();
        nothingFound = 0;
        boxes->Meaning->setText(QString::fromUtf8(c.meaning));
        SetNextMessageAnswer(MessageAnswer::OK);
        QTest::mouseClick(boxes->PartialButton, Qt::LeftButton);
        EXPECT_EQ(boxes->LastFoundKanji, c.found);
        EXPECT_EQ(entries, c.found);
        EXPECT_EQ(boxes->LastSearchMessage, QString::fromUtf8(c.message));
        EXPECT_EQ(wordSearches, c.words ? QStringList{QString::fromUtf8(c.meaning)} : QStringList{});
        if (wordsDone) std::exchange(wordsDone, {})(false);
        EXPECT_EQ(nothingFound, c.found.empty() ? 1 : 0);
    }
}

// A reading that fails its check stops the search even when the Meaning box
// holds an entry number; a sound reading leaves the number to be looked up.
TEST_F(SearchBoxesOnATable, ABadReadingStopsTheSearchBeforeAnEntryNumber) {
    const struct {
        const char* reading;
        const char* meaning;
        std::vector<int> found;
        const char* message;
    } cases[] = {
        {"la", "5", {}, "Letter 'l' is not used in Japanese"},
        {"kaku", "5", {5}, ""},
        {"", "5", {5}, ""},
        {"", "20000", {}, "No entry with this number!"},
    };
    for (bool enter : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.reading) + " / " + c.meaning + (enter ? " Enter" : " P"));
            entries.clear();
            nothingFound = 0;
            boxes->Reading->setText(QString::fromUtf8(c.reading));
            boxes->Meaning->setText(QString::fromUtf8(c.meaning));
            SetNextMessageAnswer(MessageAnswer::OK);
            if (enter) QTest::keyClick(boxes->Meaning, Qt::Key_Return);
            else QTest::mouseClick(boxes->PartialButton, Qt::LeftButton);
            EXPECT_EQ(boxes->LastFoundKanji, c.found);
            EXPECT_EQ(entries, c.found);
            EXPECT_EQ(boxes->LastSearchMessage, QString::fromUtf8(c.message));
        }
    }
}

// A joint search succeeds when kanji or words were found; only then are the
// boxes erased. Finding neither, the panel says so for both halves. The word
// half answers later: until it does, the boxes and the panel wait.
TEST_F(SearchBoxesOnATable, AJointSearchSucceedsByItsKanjiOrItsWords) {
    boxes->smJointSearch->setChecked(true);
    boxes->smClearAfterSearch->setChecked(true);
    const struct {
        const char* meaning;
        bool kanjiFound, wordsFound;
    } cases[] = {
        {"day", true, false},
        {"day", true, true},
        {"qqzzxx", false, true},
        {"qqzzxx", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.meaning) + (c.wordsFound ? " with words" : " without words"));
        nothingFound = 0;
        boxes->Meaning->setText(QString::fromUtf8(c.meaning));
        QTest::mouseClick(boxes->PartialButton, Qt::LeftButton);
        EXPECT_EQ(boxes->LastFoundKanji.empty(), !c.kanjiFound);
        ASSERT_TRUE(wordsDone);
        EXPECT_EQ(boxes->Meaning->text(), QString::fromUtf8(c.meaning));
        EXPECT_EQ(nothingFound, 0);
        std::exchange(wordsDone, {})(c.wordsFound);
        const bool success = c.kanjiFound || c.wordsFound;
        EXPECT_EQ(boxes->Meaning->text().isEmpty(), success);
        ASSERT_EQ(nothingFound, success ? 0 : 1);
        if (!success) {
            EXPECT_TRUE(lastNothingFound.joint);
            EXPECT_EQ(lastNothingFound.kind, QLatin1Char('N'));
            EXPECT_EQ(lastNothingFound.meaning, QString::fromUtf8(c.meaning));
        }
        boxes->Meaning->clear();
    }
}

// Each search keeps the texts of its filled boxes for a double-click on the
// emptied box; an entry number and an empty box keep nothing. An unfinished
// range in the Strokes box is searched, and shown, as its first number.
TEST_F(SearchBoxesOnATable, ADoubleClickBringsBackTheTextsOfTheLastSearch) {
    boxes->StrokesNumber->setText(QStringLiteral("4-"));
    boxes->Meaning->setText(QStringLiteral("day"));
    QTest::mouseClick(boxes->PartialButton, Qt::LeftButton);
    ASSERT_EQ(boxes->LastFoundKanji, std::vector<int>{15});
    EXPECT_EQ(strokes(), QStringLiteral("4"));
    boxes->StrokesNumber->clear();
    boxes->Meaning->setText(QStringLiteral("5"));
    QTest::mouseClick(boxes->PartialButton, Qt::LeftButton);
    ASSERT_EQ(boxes->LastFoundKanji, std::vector<int>{5});
    boxes->Meaning->clear();
    QTest::mouseDClick(boxes->StrokesNumber, Qt::LeftButton);
    QTest::mouseDClick(boxes->Meaning, Qt::LeftButton);
    EXPECT_EQ(strokes(), QStringLiteral("4"));
    EXPECT_EQ(boxes->Meaning->text(), QStringLiteral("day"));
}
