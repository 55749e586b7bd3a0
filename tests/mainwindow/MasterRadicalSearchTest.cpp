// Radical searches while the program reads the master database ("Data from
// RUZEZAZ"): the Kanji => Words box in radical mode and the radical table.
// The master keeps no Unfolded table; both must answer as they do on the
// edition the master was made from.

#include "common/FullDatabase.h"
#include "common/ProgramGlobals.h"
#include "data/CodeBook.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "editor/EditionSchema.h"
#include "editor/widgets/TangoEditForm.h"
#include "mainwindow/widgets/EditorSetup.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/db/Database.h"
#include "platform/os/Folders.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/SearchInputBoxes.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordSearchBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Takes the first entry of that shape whose column is above 0 and passes over the rest. 0 means
// that there is none, so a caller has to check the result before searching with it.
int codeOf(const char* shape) {
    for (const CodeBookEntry* e : ShippedCodeBook().byShape(u(shape)))
        if (e->column > 0) return e->code;
    return 0;
}

QStringList columnsOf(db::Connection& c, const QString& schema, const QString& table) {
    QStringList out;
    db::Cursor t(c, QStringLiteral("Select name from pragma_table_info(?, ?)"), {table, schema});
    for (t.first(); !t.eof(); t.next()) out << t.field(0).asString();
    return out;
}

class MasterRadicalSearch : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    void SetUp() override {
        // A skip here leaves folder empty and form null, and TearDown still runs, so it has to
        // cope with both.
        const QString path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"));
        if (path.isEmpty()) GTEST_SKIP() << "the dictionary data to make the full database is missing";
        ResetProgramState();
        ResetRadicalSelection();
        folder = QDir(UserAppDataFolder()).filePath(QStringLiteral("Zorvane"));
        // QFile::copy does not overwrite, so a file left by an earlier run would make the copy
        // below fail.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString edition = QDir(folder).filePath(QStringLiteral("zorvane.db"));
        // The test works on a copy: one test writes to the words table, and the shared full
        // database must not change.
        ASSERT_TRUE(QFile::copy(path, edition));
        {
            // A master made from the edition: its own tables, the rows the
            // two share, and no Unfolded table.
            db::Connection m({u("Database=") + QDir(folder).filePath(u("RUZEZAZ.db"))});
            m.connect(true);
            editor::CreateMasterTables(m);
            // With the edition attached, a single insert-select can copy rows from file to file.
            db::Statement at(m, u("Attach database ? as ed"));
            at.bind(1, edition);
            at.run();
            for (const char* table : {"Kanji", "Elements", "Structure", "Tango"}) {
                const QString t = u(table);
                QStringList shared;
                const QStringList theirs = columnsOf(m, u("ed"), t);
                // Keeps the master's columns that the edition has too. With A,B,C in the master
                // and A,C,D in the edition, cols is "A,C". Naming it on both sides of the insert
                // pairs columns by name, not by position, and B takes its default.
                for (const QString& col : columnsOf(m, u("main"), t))
                    if (theirs.contains(col)) shared << col;
                const QString cols = shared.join(QLatin1Char(','));
                m.exec(u("Insert into main.") + t + u(" (") + cols + u(") select ") + cols + u(" from ed.") + t);
            }
            m.exec(u("Detach database ed"));
            ASSERT_FALSE(m.tableExists(u("Unfolded")));
        }
        // Stays on the edition's file whichever database the program reads, so expected values
        // never come from the master.
        check = std::make_unique<db::Connection>(QStringList{u("Database=") + edition});
        check->connect();
        TheDataModule = new TTheDataModule();
        form = std::make_unique<TLookUp>();
        form->FormCreate();
        ASSERT_FALSE(form->StartAborted);
        form->JustBeforeFormShow();
        form->show();
        StartUpDone = true;
        ASSERT_TRUE(EditorModeOn);
    }
    // Runs after a skipped or failed SetUp too, hence the null checks. The form goes before the
    // data module, and the check connection closes before its file is removed. The prepared
    // answers are reset so that none reaches the next test.
    void TearDown() override {
        if (form) {
            SetNextQuestionAnswer(std::make_pair(true, true));
            form->CloseConfirmed = true;
            form->close();
            form.reset();
        }
        check.reset();
        SetNextQuestionAnswer(std::nullopt);
        SetNextMessageAnswer(std::nullopt);
        delete TheDataModule;
        TheDataModule = nullptr;
        // QDir of an empty path means the current directory, so without this test a skipped run
        // would delete the working directory.
        if (!folder.isEmpty()) QDir(folder).removeRecursively();
        ResetRadicalSelection();
        ResetProgramState();
    }

    // A failed ASSERT leaves only this helper, not the test that called it. There is no helper for
    // going back to the edition, so a test gathers the edition's results before calling this.
    void useMaster() {
        QWidget* w = OpenWordEditor(*form);
        ASSERT_NE(w, nullptr);
        w->findChild<QCheckBox*>(u("RuzezazTableBox"))->setChecked(true);
        ASSERT_TRUE(MasterDatabaseInUse);
        form->activateWindow();
    }
    words::TPhonDict* phd() { return static_cast<words::TPhonDict*>(form->PhD); }

    // The box in radical mode, one list of radicals per cell.
    std::set<int> boxSearch(const std::vector<std::vector<int>>& cells, words::BoxMode mode) {
        words::TPhonDict* pd = phd();
        if (!pd->isVisible()) form->LeftToolBarButtons[0]->click();
        // Text left in these fields would narrow the search beyond what the cells ask for.
        pd->Reading->clear();
        pd->Meaning->clear();
        words::TWordSearch* box = pd->SbyKR;
        box->ClearAll();
        box->SwitchToRadicalMode();
        // The model counts cells from 1 and c from 0, so c = 1 wants cell 2, one key press on from
        // cell 1. The limit of four presses ends the loop if the selection does not move.
        for (size_t c = 0; c < cells.size(); ++c) {
            // The arrow key moves the selection on to this cell (cells wrap round).
            for (int tries = 0; tries < 4 && box->model().selectedCell() != int(c) + 1; ++tries)
                box->FormKeyDown(Qt::Key_Right);
            // EXPECT, because gtest's fatal assertions cannot be used in a function that returns a
            // value.
            EXPECT_EQ(box->model().selectedCell(), int(c) + 1);
            for (int code : cells[c]) box->SetRadical(code);
        }
        if (mode == words::BoxMode::Only) box->OnlyButtonClick();
        else if (mode == words::BoxMode::Tails) box->TailsButtonClick();
        else box->FreeButtonClick();
        using K = words::WordSearchOutcome::Kind;
        // Cancelled serves as the "not finished yet" mark: it is set before the click, and the
        // wait ends once the search reports another kind. A search that really ended as Cancelled
        // would therefore run into the one-minute limit.
        pd->LastOutcome.kind = K::Cancelled;
        QTest::mouseClick(pd->SearchButton, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return pd->LastOutcome.kind != K::Cancelled; }, 60000));
        // A set of word numbers leaves the order of the list out of the comparison.
        std::set<int> out;
        for (const words::WQType& q : pd->Found.WQ) out.insert(q.Nomer);
        return out;
    }

    // The kanji of the edition whose unfolded decompositions hold the code.
    std::set<int> kanjiWith(int code) {
        // Builds "R1=? or R2=? ... or R19=?" and binds the same code nineteen times, so the
        // radical counts in whichever place it stands.
        QStringList ors;
        for (int k = 1; k <= 19; ++k) ors << QStringLiteral("R%1=?").arg(k);
        QVariantList params(19, code);
        db::Cursor c(*check, u("Select distinct KNomer from Unfolded where ") + ors.join(u(" or ")), params);
        std::set<int> out;
        for (c.first(); !c.eof(); c.next()) out.insert(int(c.field(0).asInteger()));
        return out;
    }
    // Returns 0 when the edition has no word of that number.
    int firstKanjiOf(int nomer) {
        db::Cursor c(*check, u("Select K1 from Tango where Nomer=?"), {nomer});
        return c.isEmpty() ? 0 : int(c.field(0).asInteger());
    }

    void clickShape(int code) {
        // A code without a cell in the table ends the helper before the click. The test is marked
        // as failed but goes on with one radical fewer.
        const QPoint cell = radtable::ButtonByCode(code);
        ASSERT_GT(cell.x(), 0) << code;
        form->RM->ScrollTheMenu(cell.y());
        const QPoint at = form->RM->Pointer.geometry.cellRect(cell.x(), cell.y()).center();
        QTest::mousePress(form->RM->Canvas, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(form->RM->Canvas, Qt::LeftButton, Qt::NoModifier, at);
    }
    // Opens the table, empties the search boxes and clicks each code in turn, so a code listed
    // twice is clicked twice. The depth is written to the settings before ReadSettings and the
    // search. Sorting makes results comparable whatever order they were found in.
    std::vector<int> tableSearch(const std::vector<int>& codes, bool full, int depth) {
        form->RightToolBarButtons[1]->click();
        form->SearchBoxes->ClearAll();
        for (int c : codes) clickShape(c);
        form->Settings.DecompositionDepth = depth;
        form->SearchBoxes->ReadSettings();
        SetNextMessageAnswer(MessageAnswer::No);  // stay at the depth asked for
        // No kanji has the number -1, so a list still holding it shows that the search stored no
        // result, which an empty list could not tell apart from finding nothing.
        form->LastFoundKanji = {-1};
        form->RadicalSearch(full);
        std::vector<int> found = form->LastFoundKanji;
        std::sort(found.begin(), found.end());
        return found;
    }

    QString folder;
    std::unique_ptr<db::Connection> check;
    std::unique_ptr<TLookUp> form;
};

// The box finds on the master the words it finds on the edition, and each
// found word's first kanji holds the first cell's radical.
TEST_F(MasterRadicalSearch, KanjiToWordsBoxInRadicalModeReadsTheEditionsDecompositions) {
    const int mouth = codeOf("口"), tree = codeOf("木"), water = codeOf("氵");
    ASSERT_GT(mouth, 0);
    ASSERT_GT(tree, 0);
    ASSERT_GT(water, 0);
    // The inner braces are cells: {{tree, mouth}} puts two radicals into one cell, {{water},
    // {tree}} one into each of two.
    const struct {
        const char* what;
        std::vector<std::vector<int>> cells;
        words::BoxMode mode;
    } cases[] = {
        {"one radical, first place", {{water}}, words::BoxMode::Tails},
        {"two radicals in one cell, a one-kanji word", {{tree, mouth}}, words::BoxMode::Only},
        {"a radical twice", {{mouth, mouth}}, words::BoxMode::Tails},
        {"two cells", {{water}, {tree}}, words::BoxMode::Only},
    };
    std::vector<std::set<int>> onEdition;
    for (const auto& c : cases) {
        onEdition.push_back(boxSearch(c.cells, c.mode));
        // Without this, two searches that both found nothing would pass as equal.
        ASSERT_EQ(phd()->LastOutcome.kind, words::WordSearchOutcome::Kind::Found)
            << c.what << ": " << phd()->LastOutcome.message.toStdString();
    }
    useMaster();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::set<int> found = boxSearch(c.cells, c.mode);
        EXPECT_EQ(phd()->LastOutcome.kind, words::WordSearchOutcome::Kind::Found)
            << phd()->LastOutcome.message.toStdString();
        EXPECT_NE(phd()->TheCaption->text(), u("Word search failed."));
        EXPECT_EQ(found, onEdition[i]);
        // Checks the words against the edition's Unfolded table, independently of the search
        // itself. Only the first radical of the first cell is looked up: for {{tree, mouth}} that
        // is tree.
        const std::set<int> first = kanjiWith(c.cells[0][0]);
        for (int nomer : found) ASSERT_TRUE(first.count(firstKanjiOf(nomer))) << nomer;
    }
}

// The radical table's kanji search on the master gives the kanji it gives on
// the edition, at the depth the master sets and at the deepest one.
TEST_F(MasterRadicalSearch, RadicalTableFindsKanjiOnTheMaster) {
    const int mouth = codeOf("口"), tree = codeOf("木"), water = codeOf("氵");
    const struct {
        const char* what;
        std::vector<int> codes;
        bool full;
        int depth;
    } cases[] = {
        {"P, one radical, depth 1", {water}, false, 1},
        {"P, two radicals, depth 1", {tree, mouth}, false, 1},
        {"P, two radicals, deepest", {tree, mouth}, false, 4},
        {"F, three radicals, deepest", {mouth, mouth, mouth}, true, 4},
        {"P, a radical twice, deepest", {mouth, mouth}, false, 4},
    };
    std::vector<std::vector<int>> onEdition;
    for (const auto& c : cases) {
        // These lists are the reference for the master, so each must hold real finds: neither
        // empty nor the untouched -1.
        onEdition.push_back(tableSearch(c.codes, c.full, c.depth));
        ASSERT_FALSE(onEdition.back().empty()) << c.what;
        ASSERT_NE(onEdition.back(), std::vector<int>{-1}) << c.what;
    }
    useMaster();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(tableSearch(c.codes, c.full, c.depth), onEdition[i]) << c.what;
    }
}

}  // namespace

// A build of the edition in use stamps its day on the words table: the
// program's date of its data (the About box, the update check) follows it.
TEST_F(MasterRadicalSearch, RebuiltEditionInUseGivesItsDataDate) {
    auto* editor = qobject_cast<editor::TTangoEditForm*>(OpenWordEditor(*form));
    ASSERT_NE(editor, nullptr);
    const QString before = LastEditDate;
    // Picks whichever of two values differs from the present one, so the last check cannot pass on
    // an unchanged date.
    const QString stamped = before == u("3/4/26") ? u("4/4/26") : u("3/4/26");
    // The row with K1 = -1 carries the date in its Kana column. It is written through the test's
    // own connection, behind the program's back.
    db::Statement s(*check, u("Update Tango set Kana = ? where K1 = -1"));
    s.bind(1, stamped);
    s.run();
    // The program must still hold the old date here, which shows that the change below comes from
    // EditionRebuilt and not from the write.
    ASSERT_EQ(LastEditDate, before);
    editor->EditionRebuilt(editor::Edition::Zorvane);
    EXPECT_EQ(LastEditDate, stamped);
}
