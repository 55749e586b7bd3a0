// The editor windows driven as a maintainer drives them, offscreen: the word
// editor with its input, query and build panels, the kanji editor, and the
// radical and structure editors.

#include "MasterFixture.h"

#include "data/CodeBook.h"
#include "data/ProgramState.h"
#include "editor/EditionSchema.h"
#include "editor/EditorBuild.h"
#include "editor/EditorText.h"
#include "editor/FreeSql.h"
#include "editor/MasterRowEditor.h"
#include "editor/WordEditorSession.h"
#include "editor/widgets/KanjiEditFrame.h"
#include "editor/widgets/RadInfoEditFrame.h"
#include "editor/widgets/StructureEditFrame.h"
#include "editor/widgets/TangoEditForm.h"
#include "entry/KanjiRowDecoder.h"
#include "platform/db/Database.h"
#include "search/Decomposition.h"
#include "search/RadicalSearch.h"
#include "settings/FontTable.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"

#include "common/ProgramGlobals.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

void type(QWidget* w, const char* name, const QString& text) {
    if (auto* e = w->findChild<QLineEdit*>(QLatin1String(name))) {
        e->setText(text);
        return;
    }
    auto* m = child<QPlainTextEdit>(w, name);
    ASSERT_NE(m, nullptr);
    m->setPlainText(text);
}

// A character drawn from a font as the big kanji are: centred in a square of the font's size.
QImage FontPicture(const QString& text, const QFont& font, int side) {
    ImageSurface image(side, side);
    PrepareImageBitmap(image, ImageClearColor, 0);
    DrawGlyphFromFont(image, text, font, 0, 0, MainKanjiImageColor ? MainKanjiImageColor : 0xFF000000);
    EndImageScene(image);
    return image.Bitmap;
}

class EditorWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ASSERT_TRUE(dir.isValid());
        master.setParams({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("RUZEZAZ.db"))});
        master.connect(true);
        CreateMasterTables(master);
        int n = 0;
        for (const char* k : {"食", "日", "学", "校"}) {
            db::Statement st(master, u("Insert into Kanji (Nomer,Uncd) values (?,?)"));
            st.bind(1, ++n).bind(2, int(u(k).toUcs4().value(0))).run();
        }
        for (int q : {9, 0, 9}) {
            db::Statement st(master, u("Insert into Tango (K1,K2,Quality,Reading,Meaning) values (3,4,?,'gakko:','school')"));
            st.bind(1, q).run();
        }
    }
    void TearDown() override { ResetProgramState(); }
    QVariant value(const QString& sql) {
        db::Cursor c(master, sql);
        return c.isEmpty() ? QVariant() : c.field(0).value();
    }
    QTemporaryDir dir;
    db::Connection master;
};

TEST_F(EditorWindows, WordEditorEditsMarksDeletesAndCancels) {
    TTangoEditForm form(master, false);
    form.show();
    ASSERT_EQ(form.session().listSize(), 2);  // quality above 8
    EXPECT_EQ(child<QLabel>(&form, "NomerLabel")->text(), u("1"));

    type(&form, "EnglishMemo", u("a school"));
    click(&form, "NextButton");
    EXPECT_EQ(value(u("Select Meaning from Tango where Nomer=1")).toString(), u("a school"));
    EXPECT_EQ(child<QLabel>(&form, "NomerLabel")->text(), u("3"));

    type(&form, "EnglishMemo", u("dropped"));
    click(&form, "CancelButton");
    EXPECT_EQ(child<QPlainTextEdit>(&form, "EnglishMemo")->toPlainText(), u("school"));

    // A number field that holds no number: nothing moves, nothing is written.
    type(&form, "QualityEdit", u("x"));
    click(&form, "PriorButton");
    EXPECT_EQ(child<QLabel>(&form, "NomerLabel")->text(), u("3"));
    EXPECT_FALSE(child<QLabel>(&form, "MessageLabel")->text().isEmpty());
    click(&form, "CancelButton");

    click(&form, "DeleteButton");
    EXPECT_EQ(value(u("Select Quality from Tango where Nomer=3")).toInt(), -1);
    // "Go to" with a typed filter that is no number.
    type(&form, "NomerEdit", u("2 or 1=1"));
    QTest::keyClick(child<QLineEdit>(&form, "NomerEdit"), Qt::Key_Return);
    EXPECT_EQ(child<QLabel>(&form, "NomerLabel")->text(), u("3"));
    type(&form, "NomerEdit", u("2"));
    QTest::keyClick(child<QLineEdit>(&form, "NomerEdit"), Qt::Key_Return);
    EXPECT_EQ(child<QLabel>(&form, "NomerLabel")->text(), u("2"));
    click(&form, "EditingButton2");
    EXPECT_EQ(value(u("Select Quality from Tango where Nomer=2")).toInt(), 2);
    EXPECT_EQ(child<QLineEdit>(&form, "CounterEdit")->text(), u("1"));
}

// Enter goes into no field of the word editor: the memos keep their lines,
// so no line break reaches the master; in the number box it still goes to
// the word, as a double click on "Go to" does. A double click on the number
// copies it.
TEST_F(EditorWindows, WordEditorSwallowsEnterAndGoesToAWord) {
    TTangoEditForm form(master, false);
    form.show();
    ASSERT_EQ(child<QLabel>(&form, "NomerLabel")->text(), u("1"));
    for (const char* name : {"EnglishMemo", "RussianMemo", "DOVRELMemo"}) {
        auto* memo = child<QPlainTextEdit>(&form, name);
        memo->setPlainText(u("ab"));
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClick(memo, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClicks(memo, u("c"));
        EXPECT_EQ(memo->toPlainText(), u("abc")) << name;
    }
    auto* reading = child<QLineEdit>(&form, "ReadingEdit");
    QTest::keyClick(reading, Qt::Key_Return);
    click(&form, "NextButton");
    EXPECT_EQ(value(u("Select Meaning from Tango where Nomer=1")).toString(), u("abc"));
    EXPECT_EQ(value(u("Select Russian from Tango where Nomer=1")).toString(), u("abc"));

    auto* nomer = child<QLineEdit>(&form, "NomerEdit");
    nomer->setText(u("2"));
    QTest::keyClick(nomer, Qt::Key_Return);
    EXPECT_EQ(child<QLabel>(&form, "NomerLabel")->text(), u("2"));
    nomer->setText(u("1"));
    QTest::mouseDClick(child(&form, "GotoLabel"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(&form, "NomerLabel")->text(), u("1"));

    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    clipboard->setText(u("kept"));
    form.GoToWord(3);
    QTest::mouseDClick(child(&form, "NomerLabel"), Qt::LeftButton);
    EXPECT_EQ(clipboard->text(), u("3"));
}

// "Edited:" counts the words marked for the first time from whatever number
// the maintainer typed there; a text that is no number stays.
TEST_F(EditorWindows, EditedCounterCountsOnFromATypedNumber) {
    master.exec(u("Update Tango set Quality=0"));
    master.exec(u("Update Tango set Quality=9 where Nomer=2"));
    TTangoEditForm form(master, false);
    form.show();
    auto* counter = child<QLineEdit>(&form, "CounterEdit");
    EXPECT_EQ(counter->text(), u("0"));
    EXPECT_FALSE(counter->isReadOnly());
    const struct {
        int word;
        const char* typed;
        const char* after;
    } cases[] = {{1, "41", "42"}, {3, "x7", "x7"}, {2, "41", "41"}};  // word 2 was marked before
    for (const auto& c : cases) {
        form.GoToWord(c.word);
        counter->setText(u(c.typed));
        click(&form, "EditingButton1");
        EXPECT_EQ(counter->text(), u(c.after)) << c.word;
    }
}

// Without a word in the default list the editor stands on the table's first
// word.
TEST_F(EditorWindows, EmptyDefaultListLeavesTheFirstWord) {
    master.exec(u("Update Tango set Quality=0"));
    TTangoEditForm form(master, false);
    form.show();
    EXPECT_EQ(form.session().listSize(), 0);
    EXPECT_EQ(child<QLabel>(&form, "NomerLabel")->text(), u("1"));
}

// A Post the database refuses (another program holds it, a read-only
// connection) keeps the edit and says why; the program goes on, and the same
// edit is written once the database lets it.
// The word editor's caption is the same in every interface language.
TEST_F(EditorWindows, WordEditorCaptionIsOneForEveryLanguage) {
    for (int language : {1, 2, 3}) {
        InterfaceLanguage = language;
        TTangoEditForm form(master, false);
        EXPECT_EQ(form.windowTitle(), u("Form1")) << language;
    }
}

TEST_F(EditorWindows, RefusedPostKeepsTheEditAndSaysWhy) {
    TTangoEditForm form(master, false);
    form.show();
    db::Connection other;
    other.setParams({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("RUZEZAZ.db"))});
    other.connect(false);
    // Each refused write waits out the busy time-out first: one button for the lock.
    struct Case {
        const char* name;
        std::function<void()> hold, release;
        std::vector<const char*> buttons;
    } cases[] = {
        {"another program's exclusive transaction", [&] { other.exec(u("BEGIN EXCLUSIVE")); },
         [&] { other.exec(u("ROLLBACK")); }, {"PostButton"}},
        {"a read-only connection", [&] { master.exec(u("PRAGMA query_only=1")); },
         [&] { master.exec(u("PRAGMA query_only=0")); }, {"PostButton", "NextButton", "EditingButton3", "DeleteButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type(&form, "EnglishMemo", u("kept edit"));
        c.hold();
        for (const char* button : c.buttons) {
            click(&form, button);
            EXPECT_TRUE(child<QLabel>(&form, "MessageLabel")->text().contains(u("not written"))) << button;
            EXPECT_EQ(child<QLabel>(&form, "NomerLabel")->text(), u("1")) << button;
        }
        c.release();
        EXPECT_EQ(child<QPlainTextEdit>(&form, "EnglishMemo")->toPlainText(), u("kept edit"));
        click(&form, "PostButton");
        EXPECT_EQ(value(u("Select Meaning from Tango where Nomer=1")).toString(), u("kept edit"));
        type(&form, "EnglishMemo", u("school"));
        click(&form, "PostButton");
    }
}

// The free SQL line: PRAGMAs that would change the connection are refused
// (the read-only switch is what made later Posts fail), reporting ones run;
// a query without end stops at the rows the grid shows or at the time limit.
TEST_F(EditorWindows, FreeSqlRefusesConnectionPragmasAndStopsEndlessQueries) {
    struct Case { const char* sql; bool ok; } cases[] = {
        {"PRAGMA query_only=1", false},        {"pragma QUERY_ONLY = ON", false},
        {"PRAGMA journal_mode=OFF", false},    {"PRAGMA writable_schema=1", false},
        {"PRAGMA user_version=7", false},      {"PRAGMA main.locking_mode=EXCLUSIVE", false},
        {"PRAGMA table_info(Tango)", true},    {"PRAGMA user_version", true},
        {"Select * from pragma_table_info('Kanji')", true},
    };
    FreeSqlSession sql(master, 5000, 300);
    for (const Case& c : cases) {
        const FreeSqlResult r = sql.run(u(c.sql));
        EXPECT_EQ(r.ok, c.ok) << c.sql << ": " << r.error.toStdString();
        db::Cursor q(master, u("Select query_only from pragma_query_only"));
        EXPECT_EQ(q.field(0).asInteger(), 0) << c.sql;
    }
    const FreeSqlResult rows =
        sql.run(u("With recursive t(n) as (Select 1 union all Select n+1 from t) Select n from t"));
    EXPECT_TRUE(rows.ok) << rows.error.toStdString();
    EXPECT_TRUE(rows.truncated);
    EXPECT_EQ(rows.rows.size(), size_t(5000));
    const FreeSqlResult endless =
        sql.run(u("With recursive t(n) as (Select 1 union all Select n+1 from t) Select count(*) from t"));
    EXPECT_FALSE(endless.ok);
    EXPECT_TRUE(endless.error.contains(u("stopped"))) << endless.error.toStdString();
    EXPECT_FALSE(master.inTransaction());
    const FreeSqlResult change = sql.run(
        u("Update Tango set Quality=Quality where Nomer in "
          "(With recursive t(n) as (Select 1 union all Select n+1 from t) Select count(*) from t)"));
    EXPECT_FALSE(change.ok);
    EXPECT_FALSE(master.inTransaction());
    EXPECT_EQ(sql.run(u("Select 1")).rows.size(), size_t(1));  // the session goes on
}

// "New SQL" of the word editor: a list query without end is refused instead
// of growing the list until memory runs out.
TEST_F(EditorWindows, EndlessWordListIsRefused) {
    WordEditorSession session(master, false);
    EXPECT_THROW(
        session.openList(u("With recursive t(n) as (Select 1 union all Select n+1 from t) Select n as Nomer from t")),
        db::Error);
    session.openList(u("Select Nomer from Tango order by Nomer"));
    EXPECT_EQ(session.listSize(), 3);
}

// The list query of "New SQL" runs while the window stays alive: its
// "Stop" ends an endless query at once, and the old list stays.
TEST_F(EditorWindows, NewSqlListQueryStopsOnStop) {
    TTangoEditForm form(master, false);
    form.show();
    click(&form, "NewSQLButton");
    type(&form, "NewSQLEdit", u("With recursive t(n) as (Select 1 union all Select n+1 from t) Select n as Nomer from t"));
    bool stopped = false;
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, &form, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box->objectName() != u("ListQueryBox")) return;
        if (auto* b = box->findChild<QPushButton*>(u("ListStopButton"))) {
            QTest::mouseClick(b, Qt::LeftButton);
            stopped = true;
            stopper.stop();
        }
    });
    stopper.start(10);
    const int before = form.session().listSize();
    click(&form, "NewSQLApplyButton");
    EXPECT_TRUE(stopped) << "no Stop box while the query ran";
    EXPECT_EQ(form.session().listSize(), before);
    EXPECT_TRUE(child<QLabel>(&form, "MessageLabel")->text().contains(u("stopped")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the busy cursor is gone
    // A query that ends gives its list.
    type(&form, "NewSQLEdit", u("Select Nomer from Tango order by Nomer"));
    click(&form, "NewSQLApplyButton");
    EXPECT_EQ(form.session().listSize(), 3);
}

// A statement of the query panel runs while the window stays alive: Stop
// or Esc in its box ends an endless one at once, a change it began is rolled
// back, and the panel goes on.
TEST_F(EditorWindows, QueryPanelStatementStopsOnStopOrEsc) {
    TTangoEditForm form(master, false);
    form.show();
    click(&form, "QueryButton");
    const struct {
        const char* name;
        const char* sql;
        bool escape;
    } cases[] = {
        {"query, Stop", "With recursive c(x) as (Select 1 union all Select x+1 from c) Select count(*) from c", false},
        {"change, Esc",
         "Update Tango set Quality=7 where Nomer in "
         "(With recursive c(x) as (Select 1 union all Select x+1 from c) Select count(*) from c)",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        type(&form, "SQLEdit1", u(c.sql));
        bool stopped = false;
        QTimer stopper;
        QObject::connect(&stopper, &QTimer::timeout, &form, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || box->objectName() != u("StatementBox")) return;
            stopper.stop();
            stopped = true;
            if (c.escape) QTest::keyClick(box, Qt::Key_Escape);
            else if (auto* b = box->findChild<QPushButton*>(u("StatementStopButton"))) QTest::mouseClick(b, Qt::LeftButton);
        });
        stopper.start(10);
        click(&form, "SQLButton1");
        EXPECT_TRUE(stopped) << "no box while the statement ran";
        EXPECT_TRUE(child<QLabel>(&form, "SQLSummaryLabel")->text().contains(u("stopped")))
            << child<QLabel>(&form, "SQLSummaryLabel")->text().toStdString();
        EXPECT_FALSE(master.inTransaction());
        EXPECT_FALSE(child(&form, "KeepChangeButton")->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(value(u("Select count(*) from Tango where Quality=7")).toInt(), 0);
    // A statement that ends shows its rows, with no box in the way.
    type(&form, "SQLEdit1", u("Select Nomer from Tango order by Nomer"));
    click(&form, "SQLButton1");
    EXPECT_EQ(child<QTableWidget>(&form, "QueryGrid")->rowCount(), 3);
}

TEST_F(EditorWindows, InputPanelRefusesAWordWithAnUnknownKanji) {
    TTangoEditForm form(master, false);
    form.show();
    click(&form, "InputButton");
    ASSERT_TRUE(child(&form, "InputRectangle")->isVisible());
    type(&form, "InputWordEdit", u("亜日"));
    type(&form, "InputEnglishEdit", u("x"));
    click(&form, "InputEnterButton");
    auto* problem = child<QLabel>(&form, "InputProblemLabel");
    EXPECT_TRUE(problem->isVisible());
    EXPECT_TRUE(problem->text().contains(u("亜")));
    EXPECT_EQ(child<QLineEdit>(&form, "InputWordEdit")->text(), u("亜日"));  // kept for correction
    EXPECT_EQ(value(u("Select count(*) from Tango")).toInt(), 3);

    type(&form, "InputWordEdit", u("食"));
    type(&form, "InputKanaEdit", u("beru"));
    click(&form, "InputHiraganaButton");
    EXPECT_EQ(child<QLineEdit>(&form, "InputWordEdit")->text(), u("食べる"));
    type(&form, "InputReadingEdit", u("taberu"));
    click(&form, "InputEnter2Button");
    EXPECT_FALSE(problem->isVisible());
    EXPECT_EQ(value(u("Select K1||','||Kana||','||Quality||','||Meaning from Tango where Nomer=4")).toString(),
              u("1,1beru,2,x"));
    EXPECT_TRUE(child<QLineEdit>(&form, "InputWordEdit")->text().isEmpty());
}

TEST_F(EditorWindows, QueryPanelShowsRowsAndKeepsOrDropsAChange) {
    TTangoEditForm form(master, false);
    form.show();
    click(&form, "QueryButton");
    type(&form, "SQLEdit2", QString());
    EXPECT_FALSE(child<QPushButton>(&form, "SQLButton2")->isEnabled());
    type(&form, "SQLEdit2", u("Select Nomer, Quality from Tango order by Nomer"));
    click(&form, "SQLButton2");
    auto* grid = child<QTableWidget>(&form, "QueryGrid");
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->columnCount(), 2);

    type(&form, "SQLEdit2", u("Update Tango set Quality=5"));
    click(&form, "SQLButton2");
    EXPECT_TRUE(child(&form, "DropChangeButton")->isVisible());
    EXPECT_TRUE(child<QLabel>(&form, "SQLSummaryLabel")->text().contains(u("3")));
    EXPECT_FALSE(child<QPushButton>(&form, "SQLButton1")->isEnabled());  // decide first
    click(&form, "DropChangeButton");
    EXPECT_EQ(value(u("Select count(*) from Tango where Quality=5")).toInt(), 0);
    click(&form, "SQLButton2");
    click(&form, "KeepChangeButton");
    EXPECT_EQ(value(u("Select count(*) from Tango where Quality=5")).toInt(), 3);
    EXPECT_FALSE(child(&form, "KeepChangeButton")->isVisible());

    // A transaction statement behind a semicolon is refused in red; the next change is the panel's own.
    type(&form, "SQLEdit3", u("BEGIN;"));
    click(&form, "SQLButton3");
    EXPECT_FALSE(master.inTransaction());
    EXPECT_FALSE(child(&form, "KeepChangeButton")->isVisible());
    EXPECT_FALSE(child<QLabel>(&form, "SQLSummaryLabel")->text().isEmpty());
    type(&form, "SQLEdit3", u("Update Tango set Quality=6"));
    click(&form, "SQLButton3");
    EXPECT_TRUE(child(&form, "DropChangeButton")->isVisible());
    click(&form, "DropChangeButton");
    EXPECT_FALSE(master.inTransaction());
    EXPECT_EQ(value(u("Select count(*) from Tango where Quality=6")).toInt(), 0);

    // "Outside": the kanji of a kanji query go to the main window.
    std::vector<int> sent;
    form.ShowKanjiList = [&](const std::vector<int>& k) { sent = k; };
    child<QCheckBox>(&form, "SQLCheckBox1")->setChecked(true);
    type(&form, "SQLEdit1", u("Select * from Kanji where Nomer>2"));
    click(&form, "SQLButton1");
    EXPECT_EQ(sent, (std::vector<int>{3, 4}));
}

TEST_F(EditorWindows, BuildPanelBuildsTheEditionWithItsProgressBar) {
    if (!testsupport::DecompositionDataInstalled()) GTEST_SKIP() << "the decomposition data are not installed";
    QString why;
    const testsupport::FixtureMaster f = testsupport::MakeFixtureMaster(dir.filePath(u("fx")), Edition::Zorvane, &why);
    ASSERT_FALSE(f.master.isEmpty()) << why.toStdString();
    db::Connection fm({u("DriverID=SQLite"), u("Database=") + f.master});
    fm.connect(false);
    TTangoEditForm form(fm, false);
    const QString out = dir.filePath(u("data/zorvane.db"));
    form.EditionPath = [&](Edition e) {
        EXPECT_EQ(e, Edition::Zorvane);
        return out;
    };
    int rebuilt = 0;
    form.EditionRebuilt = [&](Edition) { ++rebuilt; };
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    click(&form, "BuildButton");
    // "Vuzez" and "Samples" add to a Tango table: off until a build of this panel wrote one.
    const auto tangoAdders = [&form] {
        return std::pair{child<QPushButton>(&form, "RuzezazToVuzezButton")->isEnabled(),
                         child<QPushButton>(&form, "RuzezazToVuzezSamplesButton")->isEnabled()};
    };
    EXPECT_EQ(tangoAdders(), std::pair(false, false));
    child<QWidget>(&form, "OnlyEnglish")->setProperty("checked", true);
    // Each step's button takes the focus as its step begins, the JWords
    // step's three parts included, in the order the build runs them. The
    // step label names the running step (before the first step the focus
    // only leaves the buttons the build turns off).
    auto* stepLabel = child<QLabel>(&form, "StepLabel");
    ASSERT_TRUE(stepLabel->text().isEmpty());
    QStringList focused;
    const QMetaObject::Connection watch =
        QObject::connect(qApp, &QApplication::focusChanged, &form, [&](QWidget*, QWidget* now) {
            if (now && !stepLabel->text().isEmpty()) focused << stepLabel->text() + u(": ") + now->objectName();
        });
    click(&form, "BuildAllButton");
    QObject::disconnect(watch);
    EXPECT_EQ(focused, QStringList({u("JWords: FillJWordsButton"), u("JWords: FillA16Button"),
                                    u("JWords: NewNomerButton"), u("Kanji: RuzezazToKanjiButton"),
                                    u("Structure: RuzezazToStructureButton"), u("Elements: RuzezazToElementsButton"),
                                    u("Unfolded: UnfoldedButton"), u("Tango: RuzezazToTangoButton")}));
    EXPECT_TRUE(child(&form, "DoneLabel")->isVisible());
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(tangoAdders(), std::pair(true, true));
    click(&form, "BuildButton");
    click(&form, "BuildButton");  // opened again: off again
    EXPECT_EQ(tangoAdders(), std::pair(false, false));
    auto* bar = child<QWidget>(&form, "ProgressBar");
    EXPECT_EQ(bar->property("value"), bar->property("maximum"));
    // The marker row holds the day of the maintainer's build (the program's
    // date of its data), the default database the date of the master's data.
    const auto markerDate = [](const QString& file) {
        db::Connection c({u("DriverID=SQLite"), u("Database=") + file});
        c.connect(false);
        db::Cursor r(c, u("Select Kana from Tango where K1=-1"));
        return r.isEmpty() ? QString() : r.field(0).asString();
    };
    const auto setMarkerDate = [](const QString& file, const QString& date) {
        db::Connection c({u("DriverID=SQLite"), u("Database=") + file});
        c.connect(false);
        db::Statement st(c, u("Update Tango set Kana=? where K1=-1"));
        st.bind(1, date);
        st.run();
    };
    EXPECT_EQ(markerDate(out), EditorBuildDate());
    EXPECT_NE(markerDate(f.edition), EditorBuildDate());
    setMarkerDate(out, markerDate(f.edition));  // the rest is the default database's
    EXPECT_EQ(testsupport::DumpDatabase(out), testsupport::DumpDatabase(f.edition));
    EXPECT_FALSE(child<QPushButton>(&form, "StopButton")->isEnabled());

    // A single builder puts back the table the edition lost.
    {
        db::Connection ed({u("DriverID=SQLite"), u("Database=") + out});
        ed.connect(false);
        ed.exec(u("Drop table Structure"));
    }
    child(&form, "DoneLabel")->hide();
    click(&form, "RuzezazToStructureButton");
    EXPECT_TRUE(child(&form, "DoneLabel")->isVisible());
    EXPECT_EQ(rebuilt, 2);
    click(&form, "RuzezazToTangoButton");  // a single Tango build dates its marker too
    EXPECT_EQ(tangoAdders(), std::pair(true, true));
    EXPECT_EQ(markerDate(out), EditorBuildDate());
    setMarkerDate(out, markerDate(f.edition));
    EXPECT_EQ(testsupport::DumpDatabase(out), testsupport::DumpDatabase(f.edition));
    auto* note = child<QLabel>(&form, "HiddenMessageLabel");
    EXPECT_FALSE(note->isVisible());

    // A meaning naming a word the work table does not know: the build goes
    // on, keeps the number and tells the maintainer.
    qint64 nomer = 0;
    {
        db::Statement first(fm, u("Select Nomer from JWords where NewNomer=1"));
        ASSERT_TRUE(first.step());
        nomer = first.columnInt64(0);
        db::Statement st(fm, u("Update JWords set Meaning='water ^099999' where NewNomer=1"));
        st.run();
    }
    child(&form, "DoneLabel")->hide();
    click(&form, "RuzezazToTangoButton");
    EXPECT_TRUE(child(&form, "DoneLabel")->isVisible());
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), u("Wrong code: water ^099999    Nomer %1").arg(nomer));
    {
        db::Connection ed({u("DriverID=SQLite"), u("Database=") + out});
        ed.connect(false);
        db::Statement st(ed, u("Select Meaning from Tango where Nomer=1"));
        ASSERT_TRUE(st.step());
        EXPECT_TRUE(st.columnText(0).endsWith(u("^099999"))) << st.columnText(0).toStdString();
    }
}

// The Italian master keeps its Italian texts in the columns Russian and
// RusNick. Its layout ticks OnlyRussian, and a build from the panel then
// writes them into the Zorvane file's columns; with OnlyEnglish the English
// texts go there instead. Either way the file has the Zorvane tables.
TEST_F(EditorWindows, BuildPanelOfTheItalianMasterWritesTheChosenTexts) {
    if (!testsupport::DecompositionDataInstalled()) GTEST_SKIP() << "the decomposition data are not installed";
    QString why;
    const testsupport::FixtureMaster f = testsupport::MakeFixtureMaster(dir.filePath(u("fx")), Edition::Zorvane, &why);
    ASSERT_FALSE(f.master.isEmpty()) << why.toStdString();
    db::Connection fm({u("DriverID=SQLite"), u("Database=") + f.master});
    fm.connect(false);
    fm.exec(u("Update Kanji set RusNick='gatto'||Nomer, Russian='felino'||Nomer where Nick<>''"));
    fm.exec(u("Update Tango set Russian='parola'||Nomer"));
    const QString out = dir.filePath(u("data/zorvane.db"));
    TTangoEditForm form(fm, true);
    form.EditionPath = [&](Edition e) {
        EXPECT_EQ(e, Edition::Zorvane) << "the Italian master builds the Zorvane file";
        return out;
    };
    form.show();
    click(&form, "BuildButton");
    auto* onlyRussian = child<QRadioButton>(&form, "OnlyRussian");
    ASSERT_TRUE(onlyRussian->isChecked()) << "the Italian layout ticks OnlyRussian";
    const auto values = [&](const char* sql) {
        db::Connection ed({u("DriverID=SQLite"), u("Database=") + out});
        ed.connect(false);
        db::Cursor c(ed, u(sql));
        return c.isEmpty() ? QString() : c.field(0).asString();
    };
    const QString kanjiRows = [&] {
        db::Cursor c(fm, u("Select count(*) from Kanji where Nick<>''"));
        return c.field(0).asString();
    }();
    ASSERT_NE(kanjiRows, u("0"));
    const QString wordRows = u("Select count(*) from Tango where K1>=0 and Nomer<100000");
    for (const auto& [choice, italian] : {std::pair{"OnlyRussian", true}, std::pair{"OnlyEnglish", false}}) {
        SCOPED_TRACE(choice);
        child<QRadioButton>(&form, choice)->setChecked(true);
        child(&form, "DoneLabel")->hide();
        click(&form, "BuildAllButton");
        ASSERT_TRUE(child(&form, "DoneLabel")->isVisible()) << child<QLabel>(&form, "StepLabel")->text().toStdString();
        // The Zorvane tables, whatever the texts.
        EXPECT_EQ(values("Select count(*) from pragma_table_info('Kanji') where name in ('Nick','Meanings')"), u("2"));
        EXPECT_EQ(values("Select count(*) from pragma_table_info('Tango') where name='Meaning'"), u("1"));
        EXPECT_EQ(values("Select count(*) from pragma_table_info('Elements') where name='Eng'"), u("1"));
        const QString nicks = values("Select count(*) from Kanji where Nick like 'gatto%'");
        const QString meanings = values("Select count(*) from Kanji where Meanings like 'felino%'");
        // Kun words take their meanings from the kanji's coded texts, the others from the words.
        const QString words = values("Select count(*) from Tango where Meaning like '%parola%'");
        const QString dictionaryWords =
            values((wordRows + u(" and Meaning not like '$%'")).toUtf8().constData());
        ASSERT_NE(dictionaryWords, u("0"));
        EXPECT_EQ(nicks, italian ? kanjiRows : u("0"));
        EXPECT_EQ(meanings, italian ? kanjiRows : u("0"));
        EXPECT_EQ(words, italian ? dictionaryWords : u("0"));
    }
}

TEST_F(EditorWindows, BuildPanelPassesChangeTheMaster) {
    master.exec(JWordsTableSql());
    struct Case {
        const char* button;
        const char* prepare;
        const char* check;
        QVariant expected;
        bool done;
    };
    const std::vector<Case> cases = {
        // 学 is a first-grade kanji that lists word 1.
        {"UsageButton", "Update Kanji set Utility=1, Compounds='1:1' where Nomer=3",
         "Select group_concat(Used) from (Select Used from Tango order by Nomer)", u("3,0,0"), true},
        {"FreshChangesButton", "Update Kanji set Utility=5, FreshChanges=-1",
         "Select count(*) from Kanji where FreshChanges=16", 4, true},
        {"FillFreshChangesButton", "Update Kanji set Utility=case Nomer when 4 then 60 else 5 end, FreshChanges=-1",
         "Select count(*) from Kanji where FreshChanges=13", 3, false},
        {"AddBlankRecordsButton", "Select 1", "Select count(*) from Tango where Quality=-1 and Kana='0a'", 100, false},
        {"ClearJWordsButton", "Insert into JWords (Nomer) values (7)", "Select count(*) from JWords", 0, false},
    };
    TTangoEditForm form(master, false);
    form.show();
    click(&form, "BuildButton");
    for (const Case& c : cases) {
        master.exec(u(c.prepare));
        child(&form, "DoneLabel")->hide();
        click(&form, c.button);
        EXPECT_EQ(value(u(c.check)).toString(), c.expected.toString()) << c.button;
        EXPECT_EQ(child(&form, "DoneLabel")->isVisible(), c.done) << c.button;
    }
    // "Mark 1-kanji words": the unchecked words of one kanji get A1 100000000.
    master.exec(u("Update Tango set A1=7, Quality=0, K2=0, K3=0, Kana='a', Meaning='m'"));
    master.exec(u("Update Tango set Quality=3 where Nomer=(Select min(Nomer) from Tango)"));
    click(&form, "MarkOneKanjiWordsButton");
    EXPECT_EQ(value(u("Select count(*) from Tango where A1=100000000")).toInt(),
              value(u("Select count(*) from Tango where K1>=0 and Quality=0")).toInt());
    EXPECT_EQ(value(u("Select count(*) from Tango where A1=7")).toInt(), 0);
    EXPECT_GT(value(u("Select count(*) from Tango where Quality=0")).toInt(), 0);
    // "Fill JWords" alone copies the accepted master words (and makes the
    // kun words); "Fill in A1-A6" and "Assign numbers" alone: kana order
    // keys, then the numbers in that order for the rows that go into the
    // edition.
    master.exec(u("Update Tango set Quality=5 where Nomer=(Select max(Nomer) from Tango)"));
    click(&form, "FillJWordsButton");
    EXPECT_EQ(value(u("Select count(*) from JWords where Nomer in (Select Nomer from Tango)")).toInt(),
              value(u("Select count(*) from Tango where Quality in (1,2,3,4,7)")).toInt());
    EXPECT_GT(value(u("Select count(*) from JWords")).toInt(), 0);
    EXPECT_EQ(value(u("Select count(*) from JWords where NewNomer<>0 or A1<>0")).toInt(), 0);
    master.exec(u("Delete from JWords"));
    master.exec(u("Insert into JWords (Nomer,K1,K2,K3,K4,Reading,Quality,A1,A2,A3,A4,A5,A6,KG,NewNomer) values "
                  "(11,1,0,0,0,'kai',2,0,0,0,0,0,0,'',9),(12,1,0,0,0,'aka',2,0,0,0,0,0,0,'',9),"
                  "(13,1,0,0,0,'abu',7,0,0,0,0,0,0,'',9)"));
    click(&form, "FillA16Button");
    EXPECT_EQ(value(u("Select group_concat(A1 || ':' || KG) from (Select A1, KG from JWords order by Nomer)")).toString(),
              u("7020000:a,1070000:a,1470000:b"));
    click(&form, "NewNomerButton");
    EXPECT_EQ(value(u("Select group_concat(NewNomer) from (Select NewNomer from JWords order by Nomer)")).toString(),
              u("2,1,0"));
    // The fresh-change marks are not offered on the Italian master.
    TTangoEditForm italian(master, true);
    italian.show();
    click(&italian, "BuildButton");
    EXPECT_FALSE(child(&italian, "FreshChangesButton")->isVisible());
    EXPECT_TRUE(child(&italian, "ClearJWordsButton")->isVisible());
    // The usage pass is kept hidden, as the KANJIDIC2 import is.
    EXPECT_FALSE(child(&italian, "UsageButton")->isVisible());
}

TEST_F(EditorWindows, CopyEnglishStartsAnEmptyItalianMeaning) {
    master.exec(u("Update Tango set Quality=2, Meaning='(n) school', Russian='' where Nomer=1"));
    master.exec(u("Update Tango set Quality=2, Meaning='(n) school', Russian='scuola' where Nomer=2"));
    TTangoEditForm form(master, true);
    form.show();
    form.GoToWord(2);
    EXPECT_FALSE(child(&form, "CopyEnglishButton")->isVisible()) << "the word has its Italian meaning";
    form.GoToWord(1);
    ASSERT_TRUE(child(&form, "CopyEnglishButton")->isVisible());
    click(&form, "CopyEnglishButton");
    const QString italian = value(u("Select Russian from Tango where Nomer=1")).toString();
    EXPECT_EQ(italian, SubstitutePomety(u("(n) school")));
    EXPECT_TRUE(italian.contains(u("school")));
    EXPECT_FALSE(child(&form, "CopyEnglishButton")->isVisible());
    // The button follows the meaning as it is typed, on any row.
    auto* memo = child<QPlainTextEdit>(&form, "RussianMemo");
    memo->clear();
    EXPECT_TRUE(child(&form, "CopyEnglishButton")->isVisible());
    QTest::keyClicks(memo, u("s"));
    EXPECT_FALSE(child(&form, "CopyEnglishButton")->isVisible());
    master.exec(u("Update Tango set Russian='' where Nomer=3"));
    form.GoToWord(3);  // quality 9: not the translator's, its meaning still empty
    EXPECT_TRUE(child(&form, "CopyEnglishButton")->isVisible());
    // Not offered outside the Italian master.
    TTangoEditForm russian(master, false);
    russian.show();
    russian.GoToWord(3);
    EXPECT_FALSE(child(&russian, "CopyEnglishButton")->isVisible());
}

// Ctrl+B lends the clipboard a usage label for the text being typed, Ctrl+G
// gives the clipboard its own text back; a new showing forgets it.
TEST_F(EditorWindows, WordEditorKeysLendAUsageLabel) {
    TTangoEditForm form(master, false);
    form.show();
    QApplication::setActiveWindow(&form);
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    const struct {
        const char* focus;
        const char* label;
    } cases[] = {{"EnglishMemo", "#lit.#"}, {"RussianMemo", "#кн.#"}, {"ReadingEdit", "#кн.#"}};
    for (const auto& c : cases) {
        QWidget* box = child(&form, c.focus);
        box->setFocus();
        const QString before = box->property("plainText").isValid() ? box->property("plainText").toString()
                                                                     : box->property("text").toString();
        clipboard->setText(u("kept"));
        QTest::keyClick(box, Qt::Key_B, Qt::ControlModifier);
        EXPECT_EQ(clipboard->text(), u(c.label)) << c.focus;
        QTest::keyClick(box, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(clipboard->text(), u("kept")) << c.focus;
        const QString after = box->property("plainText").isValid() ? box->property("plainText").toString()
                                                                    : box->property("text").toString();
        EXPECT_EQ(after, before) << c.focus << ": the keys never reach the box";
    }
    // Only with Ctrl alone.
    child(&form, "EnglishMemo")->setFocus();
    clipboard->setText(u("kept"));
    QTest::keyClick(child(&form, "EnglishMemo"), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(clipboard->text(), u("kept"));
    // The label is the maintainer's to change.
    child<QLineEdit>(&form, "EnglishMacroEdit")->setText(u("#arch.#"));
    QTest::keyClick(child(&form, "EnglishMemo"), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), u("#arch.#"));
    // Shown again: what Ctrl+B kept is gone.
    form.hide();
    form.show();
    QTest::keyClick(child(&form, "EnglishMemo"), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QString());

    // The Italian layout has no labels to lend.
    TTangoEditForm italian(master, true);
    italian.show();
    for (const char* name : {"EnglishMacroEdit", "RussianMacroEdit"}) {
        EXPECT_FALSE(child(&italian, name)->isVisible()) << name;
        EXPECT_TRUE(child<QLineEdit>(&italian, name)->text().isEmpty()) << name;
    }
}

TEST_F(EditorWindows, KanjiEditorWritesARowTheDecoderReads) {
    TKEFrame frame(master, false);
    RussianData = false;  // the English meanings make the groups
    frame.show();
    ASSERT_TRUE(frame.GotoNumber(1));
    const QImage picture = child<QLabel>(&frame, "KanjiImage")->pixmap().toImage();
    EXPECT_EQ(picture, FontPicture(u("食"), Kanji48Font.Font.toQFont(), picture.width()));
    EXPECT_NE(picture, FontPicture(u("日"), Kanji48Font.Font.toQFont(), picture.width()));
    type(&frame, "KunMemo", u("2_*taberu*kashi*"));
    type(&frame, "MeaningMemo", u("eat/ snack|first meaning/second"));
    click(&frame, "PostButton");
    frame.DrawKanjiImageAndShowButtons();
    // Two meanings: two group buttons.
    EXPECT_NE(frame.findChild<QPushButton*>(u("CompoundButton2")), nullptr);
    EXPECT_EQ(frame.findChild<QPushButton*>(u("CompoundButton3")), nullptr);
    type(&frame, "CompoundToAddEdit", u("2"));
    click(&frame, "CompoundButton2");
    type(&frame, "CompoundToAddEdit", u("1"));
    click(&frame, "CompoundButton1");
    EXPECT_EQ(child<QPlainTextEdit>(&frame, "CompoundsMemo")->toPlainText(), u("1:1,2:2"));
    // Typed text that is no number never moves the editor.
    type(&frame, "NomerEdit", u("1;"));
    QTest::keyClicks(child<QLineEdit>(&frame, "NomerEdit"), u("x"));
    EXPECT_EQ(frame.row().key(), 1);
    // A click on the picture writes the row.
    int shown = 0;
    frame.KanjiPosted = [&](int k) { shown = k; };
    QTest::mouseClick(child(&frame, "KanjiImage"), Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    // So does a double click on the background, with what was typed.
    shown = 0;
    type(&frame, "NickEdit", u("to eat"));
    QTest::mouseDClick(&frame, Qt::LeftButton, {}, QPoint(frame.width() - 3, frame.height() - 3));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(value(u("Select Nick from Kanji where Nomer=1")).toString(), u("to eat"));

    db::Cursor c(master, u("Select * from Kanji where Nomer=1"));
    KanjiRowColumns cols;
    cols.Kunyomi = c.fieldByName(u("Kunyomi")).asString();
    cols.Compounds = c.fieldByName(u("Compounds")).asString();
    cols.MeaningsColumn = c.fieldByName(u("Meanings")).asString();
    DecodeOptions o;
    o.MasterDatabaseInUse = true;
    const DecodedKanji d = InitialDecoding(cols, o);
    EXPECT_FALSE(d.DataError) << d.ErrorText.toStdString();
    EXPECT_EQ(d.KunArray[1], u("ta.beru"));
    EXPECT_EQ(d.MeaningArray[2], u("second"));
    EXPECT_EQ(d.CompoundArray[1], u("1:1"));
    EXPECT_EQ(d.CompoundArray[2], u("2:2"));
}

// The kanji's picture uses the entry's big-kanji face, not whatever face the
// system falls back on (which may draw the rarer kanji blank).
TEST_F(EditorWindows, KanjiEditorDrawsTheKanjiInTheBigKanjiFace) {
    testsupport::ProgramGlobalsScope keep;
    TKEFrame frame(master, false);
    frame.show();
    const QString fallback = Kanji48Font.Font.toQFont().families().value(0);
    QString face;
    for (const QString& f : QFontDatabase::families(QFontDatabase::Japanese))
        if (f != fallback && fonttable::resolveFontFamily(f) != fallback) face = f;
    if (face.isEmpty()) GTEST_SKIP() << "no second Japanese face is installed";
    const QFont before = Kanji48Font.Font.toQFont();
    Kanji48Font.Font.Family = face;
    ASSERT_TRUE(frame.GotoNumber(2));
    const QImage picture = child<QLabel>(&frame, "KanjiImage")->pixmap().toImage();
    EXPECT_EQ(picture, FontPicture(u("日"), Kanji48Font.Font.toQFont(), picture.width()));
    EXPECT_NE(picture, FontPicture(u("日"), before, picture.width()));
}

// The kanji's frame is sized as the entry sizes its big kanji: by the
// big-kanji font when the entry draws it from a font, else the 48-pixel
// picture at 6 in a 60-pixel frame; the fields under it make room.
TEST_F(EditorWindows, KanjiEditorSizesThePictureByTheBigKanjiFont) {
    testsupport::ProgramGlobalsScope keep;
    WorkScale = 1;
    struct Case {
        int source, fontSize, buttonSize;
        int imageSide, imageOffset, panelSide;
    } const cases[] = {
        {GlyphSourceFont, 48, 24, 48, 2, 52},
        {GlyphSourceFont, 110, 24, 110, 2, 114},
        {GlyphSourceFont, 110, 16, 110, 1, 112},
        {GlyphSourceSheets, 110, 24, 48, 6, 60},
    };
    TKEFrame frame(master, false);
    frame.show();
    auto* panel = child<QLabel>(&frame, "KanjiPanel");
    auto* image = child<QLabel>(&frame, "KanjiImage");
    for (const Case& c : cases) {
        BoF[0] = c.source;
        Kanji48Font.Font.Size = c.fontSize;
        RadicalButtonSize = c.buttonSize;
        ASSERT_TRUE(frame.GotoNumber(3));
        frame.layout()->activate();
        const QString at = QStringLiteral("source %1 size %2").arg(c.source).arg(c.fontSize);
        EXPECT_EQ(panel->size(), QSize(c.panelSide, c.panelSide)) << at.toStdString();
        EXPECT_EQ(image->geometry(), QRect(c.imageOffset, c.imageOffset, c.imageSide, c.imageSide)) << at.toStdString();
        EXPECT_EQ(image->pixmap().size(), QSize(c.imageSide, c.imageSide)) << at.toStdString();
        EXPECT_GE(child(&frame, "OnEdit")->y(), panel->geometry().bottom()) << at.toStdString();
    }
    // Past the glyph pictures' kanji the glyph comes from the font whatever the choice.
    master.exec(u("Insert into Kanji (Nomer,Uncd) values (7000,") + QString::number(0x4E02) + u(")"));
    ASSERT_TRUE(frame.GotoNumber(7000));
    EXPECT_EQ(panel->width(), 114);
}

// The kanji and radical editors shown on their first rows, the structure
// editor on the rows of kanji `structureKanji`.
void ShowRowEditors(TKEFrame& kanji, TRIEFrame& rad, TSEFrame& structure, int structureKanji) {
    kanji.show();
    ASSERT_TRUE(kanji.GotoNumber(1));
    rad.show();
    ASSERT_TRUE(rad.GotoNumber(1));
    structure.show();
    structure.GotoNumber(structureKanji);
}

// The radical editor draws the row's glyph at 48 and 24 pixels in grey;
// glyph 8000 (no picture) hides both.
TEST_F(EditorWindows, RadicalEditorShowsTheGlyphUnlessItIsNone) {
    master.exec(u("Insert into Elements (Radical,R1,Glyph,Eng,Info,Str) values (1,0,2244,'white','1U184',5)"));
    master.exec(u("Insert into Elements (Radical,R1,Glyph,Eng,Info,Str) values (2,0,8000,'none','',1)"));
    TRIEFrame rad(master);
    rad.show();
    auto* image48 = child<QLabel>(&rad, "Image48");
    auto* image24 = child<QLabel>(&rad, "Image24");
    ASSERT_TRUE(rad.GotoNumber(1));
    ASSERT_TRUE(image48->isVisible() && image24->isVisible());
    int grey = 0;
    const QImage drawn = image48->pixmap().toImage();
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (QColor c = drawn.pixelColor(x, y); c.alpha() > 200 && c.red() == c.green() && c.green() == c.blue() && c.red() < 200) ++grey;
    EXPECT_GT(grey, 20) << "no glyph drawn";
    EXPECT_EQ(image24->pixmap().size(), QSize(24, 24));
    ASSERT_TRUE(rad.GotoNumber(2));
    EXPECT_FALSE(image48->isVisible());
    EXPECT_FALSE(image24->isVisible());
}

// A number field holding no number: the kanji, radical and structure editors
// name its column in red and write nothing; a number then goes in.
TEST_F(EditorWindows, EditorsNameTheFieldThatTookNoNumber) {
    master.exec(u("Insert into Elements (Radical,R1,R2,Glyph,Eng,Rus,Jap,Info,Str) values (1,0,8,2244,'white','белый','shiro','1U184',5)"));
    master.exec(u("Insert into Structure (KNomer,R1,R2,Altern) values (1,1,0,0)"));
    TKEFrame kanji(master, false);
    TRIEFrame rad(master);
    TSEFrame structure(master);
    ASSERT_NO_FATAL_FAILURE(ShowRowEditors(kanji, rad, structure, 1));
    ASSERT_EQ(structure.rowCount(), 1);
    const struct {
        QWidget* frame;
        const char* edit;
        const char* column;
        const char* stored;
    } rows[] = {
        {&kanji, "UtilityEdit", "Utility", "Select Utility from Kanji where Nomer=1"},
        {&rad, "StrEdit", "Str", "Select Str from Elements where Radical=1"},
        {&structure, "R2Edit", "R2", "Select R2 from Structure where KNomer=1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.column);
        const QVariant before = value(u(row.stored));
        type(row.frame, row.edit, u("12x"));
        click(row.frame, "PostButton");
        auto* message = child<QLabel>(row.frame, "MessageLabel");
        EXPECT_EQ(message->text(), u("Not a number: ") + u(row.column));
        EXPECT_TRUE(message->styleSheet().contains(u("red")));
        EXPECT_EQ(value(u(row.stored)), before);
        type(row.frame, row.edit, u("7"));
        click(row.frame, "PostButton");
        EXPECT_EQ(value(u(row.stored)).toInt(), 7);
    }
}

// The kanji, radical and structure editors write the row they leave: a
// write the database refuses (here a read-only connection) keeps the editor
// on its row with the edit and says why, for every button that moves, adds
// or deletes, instead of ending the program; the edit goes in once allowed.
TEST_F(EditorWindows, RowEditorsKeepTheEditWhenAMoveIsRefused) {
    master.exec(u("Insert into Elements (Radical,R1,R2,Glyph,Eng,Rus,Jap,Info,Str) values (1,0,8,2244,'white','белый','shiro','1U184',5)"));
    master.exec(u("Insert into Elements (Radical,R1,R2,Glyph,Eng,Rus,Jap,Info,Str) values (2,0,9,2245,'sun','солнце','hi','',4)"));
    master.exec(u("Insert into Structure (KNomer,R1,R2,Altern) values (2,1,0,0)"));
    master.exec(u("Insert into Structure (KNomer,R1,R2,Altern) values (2,3,0,1)"));
    TKEFrame kanji(master, false);
    TRIEFrame rad(master);
    TSEFrame structure(master);
    ASSERT_NO_FATAL_FAILURE(ShowRowEditors(kanji, rad, structure, 2));
    ASSERT_EQ(structure.rowCount(), 2);
    const std::function<qint64()> kanjiKey = [&] { return kanji.row().key(); };
    const std::function<qint64()> radKey = [&] { return rad.row().key(); };
    const std::function<qint64()> structureKey = [&] { return structure.row().key(); };
    const struct {
        QWidget* frame;
        const char* edit;
        std::vector<const char*> buttons;
        const std::function<qint64()>& key;
        const char* stored;
    } rows[] = {
        {&kanji, "ConciseEdit", {"NextButton", "PostButton"}, kanjiKey, "Select Concise from Kanji where Nomer=1"},
        {&rad, "EnglishEdit", {"NextButton", "PostButton", "InsertButton", "DeleteButton"}, radKey,
         "Select Eng from Elements where Radical=1"},
        {&structure, "SubstituteEdit", {"NextButton", "PostButton", "InsertButton", "DeleteButton"}, structureKey,
         "Select Substitute from Structure where KNomer=2 and R1=1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edit);
        if (auto* plusMinus = row.frame->findChild<QPushButton*>(u("PlusMinusButton")); plusMinus && !plusMinus->isChecked())
            click(row.frame, "PlusMinusButton");
        const qint64 at = row.key();
        type(row.frame, row.edit, u("kept 'edit'; drop table Kanji; --"));
        master.exec(u("PRAGMA query_only=1"));
        for (const char* button : row.buttons) {
            click(row.frame, button);
            EXPECT_TRUE(child<QLabel>(row.frame, "MessageLabel")->text().contains(u("not written"))) << button;
            EXPECT_EQ(row.key(), at) << button;
        }
        master.exec(u("PRAGMA query_only=0"));
        EXPECT_EQ(child<QLineEdit>(row.frame, row.edit)->text(), u("kept 'edit'; drop table Kanji; --"));
        click(row.frame, "PostButton");
        EXPECT_EQ(value(u(row.stored)).toString(), u("kept 'edit'; drop table Kanji; --"));
    }
    EXPECT_EQ(value(u("Select count(*) from Elements")).toInt(), 2);
    EXPECT_EQ(value(u("Select count(*) from Structure")).toInt(), 2);
}

TEST_F(EditorWindows, RadicalAndStructureEditors) {
    master.exec(u("Insert into Elements (Radical,R1,R2,Glyph,Eng,Rus,Jap,Info,Str) values (1,0,8,2244,'white','белый','shiro','1U184',5)"));
    master.exec(u("Insert into Structure (KNomer,R1,R2,Altern) values (2,1,0,0)"));
    master.exec(u("Insert into Structure (KNomer,R1,R2,Altern) values (2,3,0,1)"));
    master.exec(u("Insert into Structure (KNomer,R1,R2,Altern) values (2,4,0,1)"));

    TRIEFrame rad(master);
    rad.show();
    ASSERT_TRUE(rad.GotoNumber(1));
    QString shown;
    rad.ShowInfoString = [&](int code, int strokes, const QString& s) {
        EXPECT_EQ(code, 1);
        EXPECT_EQ(strokes, 5);
        shown = s;
    };
    click(&rad, "ShowButton");
    EXPECT_EQ(shown, u("02244white\\белый@shiro1U184"));
    EXPECT_EQ(rad.CodeLine(), u("8: MergeR(1,A,B,0,0); // 'Белый'"));
    // A double click on the glyph or kanji number opens that kanji; on a
    // part, that part's page; a part "0" and numbers past the kanji do nothing.
    std::vector<int> kanjiOpened, pagesShown;
    rad.ShowKanjiEntry = [&](int k) { kanjiOpened.push_back(k); };
    rad.ShowRadicalInfo = [&](int code) { pagesShown.push_back(code); };
    type(&rad, "KNomerEdit", u("13109"));
    for (const char* edit : {"GlyphEdit", "KNomerEdit", "R2Edit", "R3Edit"}) {
        QLineEdit* e = child<QLineEdit>(&rad, edit);
        QTest::mouseDClick(e, Qt::LeftButton, {}, e->rect().center());
    }
    EXPECT_EQ(kanjiOpened, std::vector<int>{2244});
    EXPECT_EQ(pagesShown, std::vector<int>{8});
    rad.ShowKanjiEntry = nullptr;
    rad.ShowRadicalInfo = nullptr;
    type(&rad, "KNomerEdit", u("0"));
    // "GO" with a number too long for a code does nothing.
    type(&rad, "NumberEdit", u("12345"));
    click(&rad, "GoButton");
    EXPECT_EQ(rad.CurrentRadical(), 1);
    click(&rad, "PlusMinusButton");
    click(&rad, "InsertButton");  // another decomposition of element 1
    EXPECT_EQ(value(u("Select count(*) from Elements where Radical=1")).toInt(), 2);
    EXPECT_EQ(rad.row().integer(u("Decomp")), 6);

    TSEFrame st(master);
    st.show();
    st.GotoNumber(2);
    EXPECT_TRUE(child(&st, "MoreThanOneLabel")->isVisible());
    click(&st, "NextButton");
    click(&st, "NextButton");
    EXPECT_FALSE(child<QPushButton>(&st, "NextButton")->isEnabled());
    EXPECT_TRUE(child(&st, "AlternLabel")->isVisible());
    type(&st, "R2Edit", u("7"));
    click(&st, "PriorButton");
    EXPECT_EQ(value(u("Select R2 from Structure where KNomer=2 and R1=4")).toInt(), 7);
    click(&st, "PlusMinusButton");
    click(&st, "DeleteButton");
    EXPECT_EQ(value(u("Select count(*) from Structure where KNomer=2")).toInt(), 2);
    // A kanji without a decomposition: "Insert" makes its standard row.
    st.GotoNumber(3);
    EXPECT_FALSE(child<QLineEdit>(&st, "R1Edit")->isEnabled());
    click(&st, "InsertButton");
    type(&st, "R1Edit", u("1"));
    click(&st, "PostButton");
    EXPECT_EQ(value(u("Select R1||','||Altern from Structure where KNomer=3")).toString(), u("1,0"));
}

// The radical editor's number boxes: a double click on KNomer or Glyph opens
// that kanji (numbers outside 1-13108 are ignored), on a part opens that
// element's page (0 does nothing); Enter in the Radical box runs "GO".
TEST_F(EditorWindows, RadicalEditorNumberBoxesOpenWhatTheyHold) {
    master.exec(u("Insert into Elements (Radical,R1,R2,Glyph,KNomer,Eng,Info,Str) values (1,0,8,2244,5,'white','1U184',5)"));
    master.exec(u("Insert into Elements (Radical,R1,R2,Glyph,Eng,Info,Str) values (2,0,0,2245,'sun','',4)"));
    TRIEFrame rad(master);
    rad.show();
    ASSERT_TRUE(rad.GotoNumber(1));
    int kanji = 0, page = 0;
    rad.ShowKanjiEntry = [&](int k) { kanji = k; };
    rad.ShowRadicalInfo = [&](int c) { page = c; };
    const struct {
        const char* edit;
        const char* text;
        int kanji;
        int page;
    } rows[] = {
        {"KNomerEdit", "5", 5, 0},     {"GlyphEdit", "2244", 2244, 0}, {"GlyphEdit", "13109", 0, 0},
        {"KNomerEdit", "0", 0, 0},     {"R2Edit", "8", 0, 8},          {"R1Edit", "0", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.edit) + " " + row.text);
        kanji = page = 0;
        auto* edit = child<QLineEdit>(&rad, row.edit);
        edit->setText(u(row.text));
        QTest::mouseDClick(edit, Qt::LeftButton);
        EXPECT_EQ(kanji, row.kanji);
        EXPECT_EQ(page, row.page);
    }
    ASSERT_TRUE(rad.GotoNumber(1));
    type(&rad, "NumberEdit", u("2"));
    QTest::keyClick(child<QLineEdit>(&rad, "RadicalEdit"), Qt::Key_Return);
    EXPECT_EQ(rad.CurrentRadical(), 2);
}

int tableCode(const char* shape) {
    for (const CodeBookEntry* e : ShippedCodeBook().byShape(u(shape)))
        if (e->column > 0) return e->code;
    return 0;
}

// The structure editor window changes a decomposition; the rebuilt edition
// lets the radical search find the kanji by the new part.
TEST_F(EditorWindows, StructureEditorChangeReachesTheRadicalSearch) {
    if (!testsupport::DecompositionDataInstalled()) GTEST_SKIP() << "the decomposition data are not installed";
    QString why;
    const testsupport::FixtureMaster f = testsupport::MakeFixtureMaster(dir.filePath(u("fx")), Edition::Zorvane, &why);
    ASSERT_FALSE(f.master.isEmpty()) << why.toStdString();
    db::Connection fm({u("DriverID=SQLite"), u("Database=") + f.master});
    fm.connect(false);
    const int wa = int(db::Cursor(fm, u("Select Nomer from Kanji where Uncd=?"), {0x5A03}).field(0).asInteger());
    const int mouth = tableCode("口");
    ASSERT_GT(mouth, 0);
    TSEFrame st(fm);
    st.show();
    st.GotoNumber(wa);
    ASSERT_GT(st.rowCount(), 0);
    int slot = 0;
    for (int i = 1; i <= 8 && !slot; ++i)
        if (child<QLineEdit>(&st, QStringLiteral("R%1Edit").arg(i).toLatin1().constData())->text() == u("0")) slot = i;
    ASSERT_GT(slot, 0);
    type(&st, QStringLiteral("R%1Edit").arg(slot).toLatin1().constData(), QString::number(mouth));
    click(&st, "PostButton");

    const QString out = dir.filePath(u("rebuilt/zorvane.db"));
    ASSERT_TRUE(BuildAllTables(fm, out, Edition::Zorvane, false, {}, {}, nullptr).built);
    db::Connection ed({u("DriverID=SQLite"), u("Database=") + out});
    ed.connect(false);
    search::DecompositionData data;
    data.load(ed);
    search::RadicalSearchInput in;
    in.selectedRadicals[0] = mouth;
    const search::RadicalSearchResult r = search::TheSearch(ed, data, in);
    ASSERT_FALSE(r.failed) << r.message.toStdString();
    EXPECT_NE(std::find(r.kanji.begin(), r.kanji.end(), wa), r.kanji.end());
}

}  // namespace
