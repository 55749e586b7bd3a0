// The word editor's two kanji dictionary imports, driven offscreen on a
// small master: they read their file from the working folder, move the
// progress bar row by row, show "DONE!" and list odd Kun characters in
// DOVRELMemo; a damaged or missing file changes nothing.

#include "data/ProgramState.h"
#include "editor/EditionSchema.h"
#include "editor/widgets/TangoEditForm.h"
#include "platform/db/Database.h"

#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

QByteArray fixture(const char* name) { return testsupport::readSourceFile(u("tests/fixtures/kanjidic/") + u(name)); }

template <typename T = QWidget>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A master with three kanji rows holding old values, two words, and the
// working folder set to an empty temporary folder.
class WordEditorKanjidic : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ASSERT_TRUE(dir.isValid());
        savedCurrent = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        master.setParams({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("RUZEZAZ.db"))});
        master.connect(true);
        CreateMasterTables(master);
        for (int nomer : {10, 20, 30})  // gaps: rows match by order, not by number
            master.exec(QStringLiteral("Insert into Kanji (Nomer,Pinyin,RefT,RefM,KanjidicMeaning,KanjidicOnyomi) "
                                       "values (%1,'old',9,'old','old','old')")
                            .arg(nomer));
        master.exec(u("Insert into Tango (Nomer,K1,Quality,Reading,Meaning,DVT) values "
                      "(1,10,9,'a','Asia','mine'),(2,20,9,'b','mute','')"));
        form = std::make_unique<TTangoEditForm>(master, false);
        form->show();
    }
    void TearDown() override {
        form.reset();
        QDir::setCurrent(savedCurrent);
        ResetProgramState();
    }
    void write(const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(u(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QVariant value(int nomer, const char* column) {
        db::Cursor c(master, u("Select ") + u(column) + u(" from Kanji where Nomer=?"), {nomer});
        return c.field(0).value();
    }
    QString kanjiDump() {
        QString s;
        db::Cursor c(master, u("Select * from Kanji order by Nomer"));
        for (c.first(); !c.eof(); c.next())
            for (int i = 0; i < c.fieldNames().size(); ++i) s += c.field(i).value().toString() + QLatin1Char('|');
        return s;
    }

    QTemporaryDir dir;
    QString savedCurrent;
    db::Connection master;
    std::unique_ptr<TTangoEditForm> form;
};

TEST_F(WordEditorKanjidic, Kanjidic2FillsRowsInOrderMovesTheBarAndShowsDone) {
    write("kanjidic2.xml", fixture("small_kanjidic2.xml"));
    auto* bar = child<QProgressBar>(form.get(), "ProgressBar");
    auto* done = child<QLabel>(form.get(), "DoneLabel");
    auto* memo = child<QPlainTextEdit>(form.get(), "DOVRELMemo");
    ASSERT_EQ(memo->toPlainText(), u("mine"));
    done->show();  // left over from an earlier pass
    std::vector<int> seen;
    int maximumSeen = 0;
    bool doneHiddenWhileRunning = true;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
        seen.push_back(v);
        maximumSeen = bar->maximum();
        doneHiddenWhileRunning = doneHiddenWhileRunning && done->isHidden();
    });

    auto* button = child<QPushButton>(form.get(), "Kanjidic2Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), u("Kanjidic2"));
    EXPECT_TRUE(button->isHidden());
    button->click();

    // Readings in notation, book indices and meanings joined by "/".
    EXPECT_EQ(value(10, "KanjidicOnyomi").toString(), u("ai*,*e*"));
    EXPECT_EQ(value(10, "KanjidicKunyomi").toString(), u("11*agaru*ageru*"));
    EXPECT_EQ(value(10, "RefM").toString(), u("272/1,525"));
    EXPECT_EQ(value(10, "RefT").toInt(), 4354);
    EXPECT_EQ(value(10, "KanjidicMeaning").toString(), u("Asia/rank next"));
    EXPECT_EQ(value(20, "KanjidicOnyomi").toString(), u("a"));
    EXPECT_EQ(value(20, "KanjidicMeaning").toString(), u("left & right/1/10 sen"));
    // The third character has no readings or meanings: its old values are emptied.
    EXPECT_EQ(value(30, "KanjidicOnyomi").toString(), QString());
    EXPECT_EQ(value(30, "Pinyin").toString(), QString());
    EXPECT_EQ(value(30, "RefT").toInt(), 0);

    EXPECT_EQ(maximumSeen, 13108);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));  // a step per row, then back to 0
    EXPECT_TRUE(doneHiddenWhileRunning);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(done->isHidden());
    EXPECT_EQ(done->text(), u("DONE!"));

    // The odd Kun character shows as a line of its own under the word's DVT ...
    EXPECT_EQ(memo->toPlainText(), u("mine\nx"));
    EXPECT_TRUE(child<QLabel>(form.get(), "MessageLabel")->text().contains(u("Odd characters in Kun readings: 1")));
    // ... and does not become part of the word's DVT when the word is left.
    child<QPushButton>(form.get(), "NextButton")->click();
    child<QPushButton>(form.get(), "PriorButton")->click();
    db::Cursor dvt(master, u("Select DVT from Tango where Nomer=1"));
    EXPECT_EQ(dvt.field(0).value().toString(), u("mine"));
    EXPECT_EQ(memo->toPlainText(), u("mine"));
}

TEST_F(WordEditorKanjidic, Kanjidic2FileThatCannotBeImportedChangesNothingAndSaysWhy) {
    const QByteArray xml = fixture("small_kanjidic2.xml");
    const struct {
        const char* what;
        QByteArray bytes;  // empty: no file at all
        const char* said;
    } cases[] = {
        {"missing", QByteArray(), "Cannot read"},
        // Cut after the first character: a line reader alone would empty rows 2 and 3.
        {"cut off", xml.left(xml.indexOf("</character>") + 13), "is damaged"},
        {"unclosed element", QByteArray(xml).replace("</literal>", ""), "is damaged"},
        {"no characters", QByteArray("<?xml version=\"1.0\"?>\n<kanjidic2>\n</kanjidic2>\n"), "holds no kanji"},
    };
    auto* bar = child<QProgressBar>(form.get(), "ProgressBar");
    auto* done = child<QLabel>(form.get(), "DoneLabel");
    auto* said = child<QLabel>(form.get(), "MessageLabel");
    const QString before = kanjiDump();
    for (const auto& c : cases) {
        QFile::remove(dir.filePath(u("kanjidic2.xml")));
        if (!c.bytes.isEmpty()) write("kanjidic2.xml", c.bytes);
        said->clear();
        form->Kanjidic2ButtonClick();
        EXPECT_EQ(kanjiDump(), before) << c.what;
        EXPECT_TRUE(said->text().contains(u(c.said))) << c.what << ": " << said->text().toStdString();
        EXPECT_TRUE(said->text().contains(u("Nothing was changed."))) << c.what;
        EXPECT_TRUE(done->isHidden()) << c.what;
        EXPECT_EQ(bar->value(), 0) << c.what;
    }

    // In the interface language of the user.
    InterfaceLanguage = LangRussian;
    form->Kanjidic2ButtonClick();
    EXPECT_TRUE(said->text().contains(u("База данных не изменилась."))) << said->text().toStdString();
    EXPECT_EQ(kanjiDump(), before);
}

TEST_F(WordEditorKanjidic, KanjidicTextImportNeedsItsFileAndFillsOnlyItsColumns) {
    auto* bar = child<QProgressBar>(form.get(), "ProgressBar");
    auto* done = child<QLabel>(form.get(), "DoneLabel");
    auto* said = child<QLabel>(form.get(), "MessageLabel");

    // Without the file nothing happens at all: not even "DONE!" is hidden.
    const QString before = kanjiDump();
    done->show();
    form->KanjidicButtonClick();
    EXPECT_EQ(kanjiDump(), before);
    EXPECT_FALSE(done->isHidden());
    EXPECT_TRUE(said->text().isEmpty()) << said->text().toStdString();

    write("kanjidic", fixture("small_kanjidic"));
    std::vector<int> seen;
    int maximumSeen = 0;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
        seen.push_back(v);
        maximumSeen = bar->maximum();
    });
    form->KanjidicButtonClick();
    EXPECT_EQ(value(10, "Pinyin").toString(), u("ya4"));
    EXPECT_EQ(value(10, "RefT").toInt(), 4354);
    EXPECT_EQ(value(10, "RefM").toString(), u("272/1.0525"));
    EXPECT_EQ(value(20, "RefT").toInt(), 0);  // no DP field
    EXPECT_EQ(value(10, "KanjidicMeaning").toString(), u("old"));  // not a column of this import
    EXPECT_EQ(maximumSeen, 6355);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_FALSE(done->isHidden());
    EXPECT_TRUE(said->text().contains(u("12x")));  // the value that is no number is told
}

}  // namespace
