// The word editor's program-wide switches and the kanji editor's Italian
// layout, driven offscreen: "Data from RUZEZAZ" reopens the program's own
// connection on the master, the "Outside" queries read the database in use
// and send their words to the word dictionary, the Italian translators see
// only what they may change.

#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "editor/EditionSchema.h"
#include "editor/EditorText.h"
#include "editor/MasterDataSwitch.h"
#include "editor/widgets/KanjiEditFrame.h"
#include "editor/widgets/TangoEditForm.h"
#include "platform/db/Database.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/widgets/PhonDict.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

template <typename T = QWidget>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void click(QWidget* w, const char* name) {
    auto* b = child<QPushButton>(w, name);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// A data folder with a small master and an edition file beside it, each
// with words of its own numbers, and the program's data module on the edition.
class EditorSwitches : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ASSERT_TRUE(dir.isValid());
        savedDataDirectory = DataDirectory;
        DataDirectory = dir.path();
        masterPath = dir.filePath(u("RUZEZAZ.db"));
        editionPath = dir.filePath(u("zorvane.db"));
        master.setParams({u("DriverID=SQLite"), u("Database=") + masterPath});
        master.connect(true);
        CreateMasterTables(master);
        for (const char* k : {"食", "日", "学"}) {
            db::Statement st(master, u("Insert into Kanji (Uncd,Meanings,Russian,Utility) values (?,'eat','есть',1)"));
            st.bind(1, int(u(k).toUcs4().value(0))).run();
        }
        master.exec(u("Insert into Tango (Nomer,K1,Quality,Reading,Meaning,Russian,Used) values "
                      "(1,1,9,'taberu','to eat','есть',3),(2,2,9,'hi','sun','солнце',0),(3,3,9,'gaku','study','учёба',3)"));
        {
            // The edition: its own word numbers, and English meanings only.
            db::Connection ed({u("DriverID=SQLite"), u("Database=") + editionPath});
            ed.connect(true);
            CreateMasterTables(ed);
            ed.exec(u("Insert into Kanji (Nomer,Uncd,Meanings) values (1,39135,'eat')"));
            ed.exec(u("Insert into Tango (Nomer,K1,Reading,Meaning) values (10,1,'taberu','to eat'),(11,1,'tabemono','food')"));
        }
        dm = std::make_unique<TTheDataModule>();
        DetectMasterDatabase(*dm);
        ASSERT_TRUE(EditorModeOn);
        ChooseDBFile(*dm);
        TheDataModule = dm.get();
    }
    void TearDown() override {
        TheDataModule = nullptr;
        dm.reset();
        DataDirectory = savedDataDirectory;
        ResetProgramState();
    }
    QString inUsePath() const { return QFileInfo(dm->FDConnection.databasePath()).absoluteFilePath(); }
    QVariant value(const QString& sql) {
        db::Cursor c(master, sql);
        return c.isEmpty() ? QVariant() : c.field(0).value();
    }
    void runLine(TTangoEditForm& form, int line, const QString& sql, bool outside) {
        child<QLineEdit>(&form, QStringLiteral("SQLEdit%1").arg(line).toLatin1().constData())->setText(sql);
        child<QCheckBox>(&form, QStringLiteral("SQLCheckBox%1").arg(line).toLatin1().constData())->setChecked(outside);
        click(&form, QStringLiteral("SQLButton%1").arg(line).toLatin1().constData());
    }

    QTemporaryDir dir;
    QString savedDataDirectory, masterPath, editionPath;
    db::Connection master;
    std::unique_ptr<TTheDataModule> dm;
};

TEST_F(EditorSwitches, DataFromRuzezazSwitchesTheWholeProgramAndTheBuildPanelSwitchesBack) {
    TTangoEditForm form(master, false);
    form.DataModule = dm.get();
    int switched = 0;
    form.DataSwitched = [&] { ++switched; };
    form.show();
    auto* box = child<QCheckBox>(&form, "RuzezazTableBox");
    auto* english = child<QCheckBox>(&form, "EnglishDataCheckBox");
    EXPECT_EQ(box->text(), u("Data from RUZEZAZ"));
    EXPECT_FALSE(english->isEnabled());
    ASSERT_EQ(inUsePath(), QFileInfo(editionPath).absoluteFilePath());

    box->setChecked(true);
    EXPECT_TRUE(MasterDatabaseInUse);
    EXPECT_TRUE(RussianData);  // the Russian master's own texts
    EXPECT_EQ(inUsePath(), QFileInfo(masterPath).absoluteFilePath());
    EXPECT_TRUE(dm->WordsTable.active());
    EXPECT_EQ(switched, 1);
    EXPECT_TRUE(english->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&form, "BuildButton")->isEnabled());

    english->setChecked(true);
    EXPECT_FALSE(RussianData);
    EXPECT_EQ(switched, 2);

    // "Refresh" opens the words table again and the views read it again.
    int refreshed = 0;
    form.RefreshWords = [&] { ++refreshed; };
    dm->WordsTable.close();
    click(&form, "TangoRefreshButton");
    EXPECT_TRUE(dm->WordsTable.active());
    EXPECT_EQ(refreshed, 1);

    // Opening the build panel returns the program to the edition.
    box->setChecked(false);
    box->setChecked(true);
    EXPECT_FALSE(english->isChecked()) << "every switch starts from the master's own texts";
    EXPECT_TRUE(RussianData);
    form.BuildButtonClick();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(MasterDatabaseInUse);
    EXPECT_EQ(RussianData, RussianEdition);
    EXPECT_EQ(inUsePath(), QFileInfo(editionPath).absoluteFilePath());
    EXPECT_TRUE(child<QPushButton>(&form, "BuildAllButton")->isEnabled());
    // Ticked with the panel open: the builders that write the edition wait.
    box->setChecked(true);
    for (const char* b : {"BuildAllButton", "BuildJWordsButton", "RuzezazToKanjiButton", "RuzezazToTangoButton"})
        EXPECT_FALSE(child<QPushButton>(&form, b)->isEnabled()) << b;
    EXPECT_TRUE(child<QPushButton>(&form, "RuzezazToStructureButton")->isEnabled());
}

TEST_F(EditorSwitches, AMasterThatCannotBeOpenedLeavesTheProgramOnTheEdition) {
    dm->RUZEZAZConnection->setDatabasePath(dir.filePath(u("no/such/folder/RUZEZAZ.db")));
    TTangoEditForm form(master, false);
    form.DataModule = dm.get();
    form.show();
    child<QCheckBox>(&form, "RuzezazTableBox")->setChecked(true);
    EXPECT_FALSE(child<QCheckBox>(&form, "RuzezazTableBox")->isChecked());
    EXPECT_FALSE(MasterDatabaseInUse);
    EXPECT_EQ(inUsePath(), QFileInfo(editionPath).absoluteFilePath());
    EXPECT_TRUE(dm->KanjiTable.active());
    EXPECT_FALSE(child<QLabel>(&form, "MessageLabel")->text().isEmpty());
}

TEST_F(EditorSwitches, OutsideQueriesReadTheDatabaseInUseAndShowTheirWords) {
    TTangoEditForm form(master, false);
    form.DataModule = dm.get();
    std::vector<int> words, kanji;
    int forward = 0;
    form.ShowWordList = [&](const std::vector<int>& w) { words = w; };
    form.ShowKanjiList = [&](const std::vector<int>& k) { kanji = k; };
    form.BringMainWindowForward = [&] { ++forward; };
    form.show();
    form.QueryButtonClick();

    runLine(form, 2, u("Select * from Tango where Reading like 'tabe%' order by Nomer"), true);
    EXPECT_EQ(words, (std::vector<int>{10, 11}));  // the edition's numbers
    EXPECT_EQ(forward, 1);
    child<QCheckBox>(&form, "RuzezazTableBox")->setChecked(true);
    runLine(form, 2, u("Select * from Tango where Used=3 order by Nomer"), true);
    EXPECT_EQ(words, (std::vector<int>{1, 3}));
    runLine(form, 1, u("Select * from Kanji where Utility=1"), true);
    EXPECT_EQ(kanji, (std::vector<int>{1, 2, 3}));

    // "Outside" only reads: a change is refused and nothing is written.
    words.clear();
    runLine(form, 3, u("Update Tango set Quality=5"), true);
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(value(u("Select count(*) from Tango where Quality=5")).toInt(), 0);
    EXPECT_FALSE(master.inTransaction());
    EXPECT_FALSE(child(&form, "KeepChangeButton")->isVisible());

    // "Unwanted cyr": no Cyrillic in the kanji, so the words step shows its words.
    child<QCheckBox>(&form, "RuzezazTableBox")->setChecked(false);
    dm->FDConnection.exec(u("Update Tango set Meaning='food (еда)' where Nomer=11"));  // it holds the edition locked
    words.clear();
    click(&form, "UnwantedCyrButton");
    EXPECT_EQ(words, (std::vector<int>{11}));
    EXPECT_FALSE(child(&form, "DoneLabel")->isVisible());
    // Nothing found anywhere: "DONE!" shows beside the panel buttons, the
    // query panel's own line says nothing.
    dm->FDConnection.exec(u("Update Tango set Meaning='food' where Nomer=11"));
    words.clear();
    click(&form, "UnwantedCyrButton");
    EXPECT_TRUE(words.empty());
    EXPECT_TRUE(child(&form, "DoneLabel")->isVisible());
    EXPECT_TRUE(child<QLabel>(&form, "SQLSummaryLabel")->text().isEmpty());
}

TEST_F(EditorSwitches, TheWordDictionaryShowsTheWordsItIsSent) {
    // Both the edition and the master (whose Tango lacks the edition's columns).
    words::TPhonDict pd;
    pd.ShowWordNumbers({11, 99, 10});
    ASSERT_EQ(pd.FoundTangoL, 2);
    EXPECT_EQ(pd.Found.WQ[0].Nomer, 11);
    EXPECT_EQ(pd.Found.WQ[0].Meaning, u("food"));
    EXPECT_EQ(pd.Found.WQ[1].Nomer, 10);

    ASSERT_TRUE(SwitchMasterData(*dm, true, false).isEmpty());
    pd.ShowWordNumbers({3});
    ASSERT_EQ(pd.FoundTangoL, 1);
    EXPECT_EQ(pd.Found.WQ[0].Meaning, u("учёба"));
    SetEnglishData(true, false);
    pd.ShowWordNumbers({3});
    ASSERT_EQ(pd.FoundTangoL, 1);
    EXPECT_EQ(pd.Found.WQ[0].Meaning, u("study"));

    // Unticked ("English data" unticked first): back on the English edition,
    // its own meanings, not the master's Russian choice.
    SetEnglishData(false, false);
    ASSERT_TRUE(SwitchMasterData(*dm, false, false).isEmpty());
    pd.ShowWordNumbers({11});
    ASSERT_EQ(pd.FoundTangoL, 1);
    EXPECT_EQ(pd.Found.WQ[0].Meaning, u("food"));
}

TEST_F(EditorSwitches, SentWordsFollowThePanelsOrder) {
    words::TPhonDict pd;
    // Romaji order: "tabemono" (11) before "taberu" (10), whatever order they come in.
    pd.ShowWordNumbers({10, 11});
    ASSERT_EQ(pd.FoundTangoL, 2);
    EXPECT_EQ(pd.Found.WQ[0].Nomer, 11);
    EXPECT_EQ(pd.Found.WQ[1].Nomer, 10);
    // Gojuon order: by number.
    pd.OrderTag = 1;
    pd.ShowWordNumbers({11, 10});
    ASSERT_EQ(pd.FoundTangoL, 2);
    EXPECT_EQ(pd.Found.WQ[0].Nomer, 10);
    EXPECT_EQ(pd.Found.WQ[1].Nomer, 11);
}

TEST_F(EditorSwitches, ItalianLayoutOfTheWordEditor) {
    master.exec(u("Update Tango set Quality=3, Utility=1, K2=1"));
    TTangoEditForm form(master, true);
    form.DataModule = dm.get();
    std::vector<int> words;
    form.ShowWordList = [&](const std::vector<int>& w) { words = w; };
    form.show();
    EXPECT_EQ(child<QCheckBox>(&form, "RuzezazTableBox")->text(), u("Italian data"));
    for (const char* hidden : {"EnglishDataCheckBox", "LeftTangoEdit", "LeftTangoLabel", "InputButton", "DOVRELMemo",
                               "DOVRELLabel", "EditingButton4", "EditingButton7", "EditingButton8", "UnwantedCyrButton"})
        EXPECT_FALSE(child(&form, hidden)->isVisible()) << hidden;
    for (const char* ro : {"KanjiEdit1", "KanjiEdit4", "ReadingEdit", "KanaEdit", "QualityEdit", "UtilityEdit"})
        EXPECT_TRUE(child<QLineEdit>(&form, ro)->isReadOnly()) << ro;
    EXPECT_FALSE(child<QPlainTextEdit>(&form, "RussianMemo")->isReadOnly());
    EXPECT_FALSE(child<QPushButton>(&form, "DeleteButton")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(&form, "SQLEdit1")->text(), u("Select * from Tango where Used=3"));
    EXPECT_TRUE(child<QCheckBox>(&form, "SQLCheckBox2")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&form, "SQLCheckBox3")->isChecked());

    form.BuildButtonClick();
    EXPECT_FALSE(child(&form, "RuzezazToVuzezButton")->isVisible());
    // A switch recomputes which builders may run; these stay off all the same.
    child<QCheckBox>(&form, "RuzezazTableBox")->setChecked(true);
    child<QCheckBox>(&form, "RuzezazTableBox")->setChecked(false);
    // The Italian text lives in the Russian columns: OnlyRussian is the
    // choice, and no other is offered.
    EXPECT_TRUE(child<QRadioButton>(&form, "OnlyRussian")->isChecked());
    ASSERT_TRUE(child(&form, "BuildRectangle")->isVisible());
    for (const char* edition : {"OnlyRussian", "OnlyEnglish"})
        EXPECT_FALSE(child(&form, edition)->isVisible()) << edition;
    // The steps a translator does not run stay off, "Delete" too, after a
    // switch and after a pass alike; the others are given back on.
    const auto expectLocks = [&](const char* after) {
        for (const char* locked : {"RuzezazToElementsButton", "RuzezazToStructureButton", "UnfoldedButton",
                                   "MarkOneKanjiWordsButton", "FillJWordsButton", "FillA16Button", "NewNomerButton",
                                   "DeleteButton"})
            EXPECT_FALSE(child<QPushButton>(&form, locked)->isEnabled()) << locked << " after " << after;
        for (const char* open : {"RuzezazToKanjiButton", "RuzezazToTangoButton", "BuildJWordsButton", "BuildAllButton",
                                 "ClearJWordsButton", "EditingButton1", "QueryButton"})
            EXPECT_TRUE(child<QPushButton>(&form, open)->isEnabled()) << open << " after " << after;
    };
    expectLocks("a switch");
    click(&form, "ClearJWordsButton");
    expectLocks("a pass");
    form.BuildButtonClick();

    // On the edition the Italian columns do not exist: the query is stopped
    // with a reason, in the program's message box.
    form.QueryButtonClick();
    SetNextMessageAnswer(MessageAnswer::OK);
    click(&form, "SQLButton1");
    EXPECT_TRUE(words.empty());
    ASSERT_NE(LastMessageForm(), nullptr);
    EXPECT_EQ(LastMessageForm()->Label1->text(), u("First switch to Italian data!"));
    SetNextMessageAnswer(std::nullopt);
    child<QCheckBox>(&form, "RuzezazTableBox")->setChecked(true);
    EXPECT_TRUE(MasterWordsInUse);
    EXPECT_FALSE(RussianData);
    click(&form, "SQLButton1");
    EXPECT_EQ(words, (std::vector<int>{1, 3}));
}

// The Italian layout's places: the number box's right edge on the English
// rectangle's with "Go to" one box height + 1 above it, "Copy English" at the
// x of "Italian data", button "3" as high as the walking buttons. They hold
// when the window changes size.
TEST_F(EditorSwitches, ItalianLayoutPlacesOfTheWordEditor) {
    master.exec(u("Update Tango set Quality=3, Utility=1, K2=1, Russian=''"));
    TTangoEditForm form(master, true);
    form.DataModule = dm.get();
    for (const QSize size : {QSize(1400, 800), QSize(1000, 700)}) {
        SCOPED_TRACE(size.width());
        form.resize(size);
        form.show();
        QApplication::processEvents();
        auto* edit = child(&form, "NomerEdit");
        auto* go = child(&form, "GotoLabel");
        const QRect english = child(&form, "EnglishRectangle")->geometry();
        EXPECT_EQ(edit->geometry().right(), english.right());
        EXPECT_LT(edit->geometry().bottom(), english.top());
        EXPECT_EQ(go->x(), edit->x() + 1);
        EXPECT_EQ(go->y(), edit->y() - edit->height() - 1);
        EXPECT_TRUE(go->isVisible());
        ASSERT_TRUE(child(&form, "CopyEnglishButton")->isVisible());
        EXPECT_EQ(child(&form, "CopyEnglishButton")->x(), child(&form, "RuzezazTableBox")->x());
        EXPECT_EQ(child(&form, "EditingButton3")->height(), child(&form, "PriorButton")->height());
    }
}

TEST_F(EditorSwitches, KanjiEditorItalianLayoutQualityAndCopyEnglish) {
    master.exec(u("Update Kanji set Meanings='#lit.#to eat', Russian='', ItalianQuality=0 where Nomer=1"));
    TKEFrame frame(master, true);
    frame.show();
    ASSERT_TRUE(frame.GotoNumber(1));
    for (const char* ro : {"UtilityEdit", "NickEdit", "OnEdit"}) EXPECT_TRUE(child<QLineEdit>(&frame, ro)->isReadOnly()) << ro;
    for (const char* ro : {"KunMemo", "MeaningMemo", "CompoundsMemo"})
        EXPECT_TRUE(child<QPlainTextEdit>(&frame, ro)->isReadOnly()) << ro;
    for (const char* hidden : {"StrEdit", "StrLabel", "LayoutEdit", "BushuLabel", "StrZEdit", "CompoundToAddEdit",
                               "DVTReadingEdit", "AllWordsButton", "AllNamesButton"})
        EXPECT_FALSE(child(&frame, hidden)->isVisible()) << hidden;
    EXPECT_EQ(child<QLabel>(&frame, "RusNickLabel")->text(), u("It:"));
    EXPECT_FALSE(child<QPlainTextEdit>(&frame, "RussianMemo")->isReadOnly());

    // The quality buttons write the mark and show it in red.
    click(&frame, "Button2");
    EXPECT_EQ(value(u("Select ItalianQuality from Kanji where Nomer=1")).toInt(), 2);
    EXPECT_TRUE(child(&frame, "Button2")->styleSheet().contains(u("#FF0000")));
    EXPECT_TRUE(child(&frame, "Button1")->styleSheet().contains(u("#808080")));
    click(&frame, "Button0");
    EXPECT_EQ(value(u("Select ItalianQuality from Kanji where Nomer=1")).toInt(), 0);
    EXPECT_TRUE(child(&frame, "Button2")->styleSheet().contains(u("#808080")));

    ASSERT_TRUE(child(&frame, "CopyEnglishButton")->isVisible());
    click(&frame, "CopyEnglishButton");
    EXPECT_EQ(child<QPlainTextEdit>(&frame, "RussianMemo")->toPlainText(), SubstitutePomety(u("#lit.#to eat")));
    EXPECT_FALSE(child(&frame, "CopyEnglishButton")->isVisible());
    ASSERT_TRUE(frame.post());
    EXPECT_EQ(value(u("Select Russian from Kanji where Nomer=1")).toString(), u("#scrit.#to eat"));
}

// In the Italian layout "All" takes the hidden word-number box's place and
// width; the group buttons follow it.
TEST_F(EditorSwitches, KanjiEditorItalianAllButtonAtTheWordNumberBox) {
    master.exec(u("Update Kanji set Compounds='1:10,1:11,2:12,N:13', Meanings='a|b/c', Kunyomi='' where Nomer=1"));
    TKEFrame russian(master, false), italian(master, true);
    for (TKEFrame* f : {&russian, &italian}) {
        f->resize(900, 700);
        f->show();
        ASSERT_TRUE(f->GotoNumber(1));
    }
    QApplication::processEvents();
    const QRect box = child(&russian, "CompoundToAddEdit")->geometry();
    auto* all = child(&italian, "CompoundButtonAll");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->x(), box.x());
    EXPECT_EQ(all->width(), box.width());
    EXPECT_LT(all->geometry().right(), child(&italian, "CompoundButton1")->x());
    EXPECT_EQ(russian.findChild<QWidget*>(u("CompoundButtonAll")), nullptr);
}

TEST_F(EditorSwitches, AllNamesOnlyWhileTheMasterDataAreInUse) {
    TKEFrame frame(master, false);
    std::vector<int> asked;
    frame.ShowAllNames = [&](int k) { asked.push_back(k); };
    frame.show();
    ASSERT_TRUE(frame.GotoNumber(2));
    EXPECT_FALSE(child(&frame, "Button1")->isVisible());
    click(&frame, "AllNamesButton");
    EXPECT_TRUE(asked.empty());
    ASSERT_TRUE(SwitchMasterData(*dm, true, false).isEmpty());
    click(&frame, "AllNamesButton");
    EXPECT_EQ(asked, std::vector<int>{2});
}

TEST_F(EditorSwitches, SaveTransparentImagesWritesTheFourGlyphSheets) {
    QTemporaryDir out;
    TTangoEditForm form(master, false);
    form.TransparentImagesFolder = out.path();
    form.show();
    click(&form, "SaveTransparentButton");
    for (const char* name : {"Transparent48.bmp", "Transparent24.bmp", "Transparent16.bmp", "Transparent48Rad.bmp"}) {
        const QImage img(QDir(out.path()).filePath(QLatin1String(name)));
        ASSERT_FALSE(img.isNull()) << name;
        EXPECT_TRUE(img.hasAlphaChannel()) << name;
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << name << ": the background stays transparent";
    }
    const QImage sheet48(QDir(out.path()).filePath(u("Transparent48.bmp")));
    EXPECT_EQ(sheet48.size(), QSize(3840, 3840));
    int opaque = 0;  // the first kanji's strokes
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) opaque += qAlpha(sheet48.pixel(x, y)) == 255;
    EXPECT_GT(opaque, 20);
    // A folder that cannot be written says so.
    form.TransparentImagesFolder = out.filePath(u("missing/folder"));
    click(&form, "SaveTransparentButton");
    EXPECT_TRUE(child<QLabel>(&form, "MessageLabel")->text().contains(u("Transparent48.bmp")));
}

}  // namespace
