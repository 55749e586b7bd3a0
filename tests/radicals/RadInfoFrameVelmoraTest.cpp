// The radical pages of the Russian edition in the real main window on its
// full default database: Russian names and Russian example meanings.
#include "common/FullDatabaseWindow.h"
#include "data/CloseFiles.h"
#include "data/CodeBook.h"
#include "data/DataFolder.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/db/Database.h"
#include "platform/os/Folders.h"
#include "radicals/RadicalPage.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"
#include "search/RadicalTableInfo.h"
#include "search/widgets/RadicalTableFrame.h"

#include <QDir>
#include <QFile>
#include <QPair>
#include <QTest>
#include <QVector>

#include "toolkit/TextHelpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Opens radical pages in the edition's main window and compares what they show with the edition's
// own data. A test turns a radical into a table cell, calls GiveInfo for that cell, then reads the
// finished page from the frame. Expected names come from the code book and expected meanings from
// a second connection to the same database file, so the page is not checked against itself. The
// fixture clears the global radical selection and name lists before the window is created.
QString u(const char* s) { return QString::fromUtf8(s); }



// The example kanji of a page with the meaning shown beside each (the text
// right after its small picture, " («...»)"; empty when none).
QVector<QPair<int, QString>> examplesOf(const radpage::Page& page) {
    QVector<QPair<int, QString>> out;
    for (const radpage::Row& r : page.rows)
        for (int i = 0; i < r.segments.size(); ++i) {
            // The meaning is a separate segment after the picture, so the loop needs the index to
            // look one segment ahead.
            const radpage::Segment& s = r.segments[i];
            if (s.kind != radpage::Segment::Picture || !s.small) continue;
            // The bound check covers a picture that ends its row. The " (" test keeps other text
            // after a picture, such as a separator, from being taken for a meaning.
            const bool meaning = i + 1 < r.segments.size() && r.segments[i + 1].kind == radpage::Segment::Text &&
                                 r.segments[i + 1].text.startsWith(u(" ("));
            out.append({s.glyph, meaning ? r.segments[i + 1].text : QString()});
        }
    return out;
}

class VelmoraRadInfo : public testsupport::FullDatabaseWindowTest {
protected:
    // With startInSetUp false, SetUp below creates the window itself, after the global state has
    // been cleared.
    VelmoraRadInfo() {
        edition = u("velmora");
        startInSetUp = false;
    }
    void SetUp() override {
        FullDatabaseWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // tested here before going on to the window. The same holds after createWindow.
        if (IsSkipped() || HasFatalFailure()) return;
        ResetRadicalSelection();
        NewRadNames.clear();
        NewKanNames.clear();
        createWindow();
        if (HasFatalFailure()) return;
        showWindow();
    }
    // GoogleTest runs TearDown even when SetUp returned early, so closeWindow can be reached
    // without a window having been created.
    void TearDown() override {
        closeWindow();
        FullDatabaseWindowTest::TearDown();
        ResetRadicalSelection();
    }
    TRadInfo* first() { return qobject_cast<RadInfoPanels*>(form->RInf)->NewRInf(0); }
};

}  // namespace

// Names are Russian; an example without its own meaning shows the kanji's
// basic meaning as the edition holds it, English nick or Russian.
TEST_F(VelmoraRadInfo, EveryCellsPageHasRussianNamesAndExampleMeanings) {
    TRadInfo* f = first();
    db::Connection check({u("Database=") + QDir(folder).filePath(u("velmora.db"))});
    check.connect();
    QStringList englishNames, missing;
    int examples = 0;
    for (int h = 1; h <= radtable::ColumnCount; ++h)
        for (int v = 1; v <= radtable::RowCount; ++v) {
            // Code 0 marks a cell without a radical, which has no page to check.
            if (radtable::CellCode(h, v) == 0) continue;
            f->GiveInfo(h, v, QString(), false);
            const radpage::Page& page = f->Page->page();
            const QString where = QStringLiteral("%1/%2 ").arg(h).arg(v);
            // Offending cells are gathered and reported together after the loops, so one run lists
            // them all as column/row and name.
            if (ContainsLatinLetter(page.nick)) englishNames << where + page.nick;
            for (const auto& [kanji, shown] : examplesOf(page)) {
                ++examples;
                db::Cursor c(check, u("Select RusNick from Kanji where Nomer=?"), {kanji});
                // An example on a page must have a Kanji row; a missing one ends the whole test,
                // since the field read below needs a row.
                ASSERT_FALSE(c.isEmpty()) << kanji;
                // This fails just when the page shows no meaning although RusNick holds one. The
                // wording of a shown meaning is not compared.
                if (shown.isEmpty() && !c.field(0).asString().isEmpty())
                    missing << where + QString::number(kanji) + u(" ") + c.field(0).asString();
            }
        }
    // Without this, pages with no examples would leave the missing list empty and the test would
    // pass having checked nothing.
    EXPECT_GT(examples, 0);
    EXPECT_TRUE(englishNames.isEmpty()) << englishNames.join(u(", ")).toStdString();
    EXPECT_TRUE(missing.isEmpty()) << "nick not shown: " << missing.join(u(", ")).toStdString();
}

// The page of 酉: its examples carry the edition's nicks in the Russian
// quote marks, an English one (the data have no Russian name) after the
// mark "англ.".
TEST_F(VelmoraRadInfo, ExamplesOfAPageShowTheEditionsNicks) {
    TRadInfo* f = first();
    int code = 0;
    // Several entries can share a shape. The first is taken as a fallback and any later one with a
    // table column replaces it: with columns 0, 3, 0 the second entry wins.
    for (const CodeBookEntry* e : ShippedCodeBook().byShape(u("酉")))
        if (code == 0 || e->column > 0) code = e->code;
    const QPoint cell = radtable::ButtonByCode(code);
    // Columns count from 1, so an x of 0 means that no cell was found for the code.
    ASSERT_GT(cell.x(), 0);
    f->GiveInfo(cell.x(), cell.y(), QString(), false);
    db::Connection check({u("Database=") + QDir(folder).filePath(u("velmora.db"))});
    check.connect();
    QStringList shownNicks;
    for (const auto& [kanji, shown] : examplesOf(f->Page->page())) {
        db::Cursor c(check, u("Select Uncd, RusNick from Kanji where Nomer=?"), {kanji});
        ASSERT_FALSE(c.isEmpty()) << kanji;
        // Uncd holds the code point; going through fromUcs4 also handles characters that need two
        // UTF-16 units.
        const char32_t cp = char32_t(c.field(0).asInteger());
        const QString glyph = QString::fromUcs4(&cp, 1);
        shownNicks << glyph + shown;
        // These two comparisons run just for kanji the page shows, and toLower makes them ignore
        // capitals. The check after the loop makes sure 酒 was among them.
        if (glyph == u("酒")) {
            EXPECT_EQ(shown.toLower(), u(" (англ. «sake»)"));
        }
        if (glyph == u("配")) {
            EXPECT_EQ(shown.toLower(), u(" (англ. «distribute»)"));
        }
    }
    EXPECT_TRUE(shownNicks.join(QString()).contains(u("酒"))) << shownNicks.join(u(",")).toStdString();
}

TEST_F(VelmoraRadInfo, TheFirstRadicalsPagesNameThemInRussian) {
    TRadInfo* f = first();
    for (const char* shape : {"木", "亻", "口", "酉", "隹", "辰", "戈"}) {
        // Adds the shape to any failure message from this pass of the loop.
        SCOPED_TRACE(shape);
        int code = 0;
        for (const CodeBookEntry* e : ShippedCodeBook().byShape(u(shape)))
            if (code == 0 || e->column > 0) code = e->code;
        const QPoint cell = radtable::ButtonByCode(code);
        ASSERT_GT(cell.x(), 0);
        f->GiveInfo(cell.x(), cell.y(), QString(), false);
        const radpage::Page& page = f->Page->page();
        // The page writes the name with a capital.
        EXPECT_EQ(page.nick.toLower(), ShippedCodeBook().byCode(code)->russian);
        EXPECT_FALSE(page.nickReduced);
        EXPECT_FALSE(examplesOf(page).isEmpty());
    }
}
