// The kanji editor's texts and a row it writes, read back by the entry's
// decoder as the program reads the master database.

#include "data/ProgramState.h"
#include "editor/DecompositionEditing.h"
#include "editor/EditionSchema.h"
#include "editor/KanjiEditing.h"
#include "editor/MasterRowEditor.h"
#include "entry/KanjiRowDecoder.h"
#include "platform/db/Database.h"
#include "toolkit/TextHelpers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace editor;

namespace {

// The literals hold Cyrillic text, so they have to be decoded as UTF-8.
QString u(const char* s) { return QString::fromUtf8(s); }

// A word joins the end of its own group whatever its number: 500 goes behind 14923 in group 2 and
// before the first entry of group 3. Groups compare as numbers, so 10 follows 9, and N comes after
// the numbered ones. A blank word leaves the list as it was, and spaces round a typed one are
// dropped.
TEST(CompoundCodes, InsertedIntoItsGroupInOrder) {
    const struct {
        const char* compounds;
        const char* group;
        const char* word;
        const char* expected;
    } cases[] = {
        {"1:14900,2:14923,3:14916", "2", "500", "1:14900,2:14923,2:500,3:14916"},
        // No group 3 yet: still in order, not at the end behind group 4,
        // where the entry would count it as group 4's second compound.
        {"1:14900,4:14916", "2", "500", "1:14900,2:500,4:14916"},
        {"1:14900,3:14916", "2", "500", "1:14900,2:500,3:14916"},
        {"1:10,N:13", "2", "7", "1:10,2:7,N:13"},                 // before the names
        {"1:10,N:13", "N", "7", "1:10,N:13,N:7"},
        {"", "1", "5", "1:5"},
        {"2:8", "1", "5", "1:5,2:8"},
        {"9:1,10:2", "10", "3", "9:1,10:2,10:3"},                  // two-digit groups
        {"1:10", "1", "", "1:10"},                                 // nothing typed: unchanged
        {"1:10", "1", " 42 ", "1:10,1:42"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsertCompoundCode(u(c.compounds), u(c.group), u(c.word)), u(c.expected)) << c.compounds;
}

// The buttons can be counted from two sources. In the meanings, the parts between slashes after
// the bar count, so a/b/c gives three; text without a slash gives one and empty text none. Names
// are reported only when the second text has something behind its double bar.
TEST(CompoundCodes, GroupButtonsAndTheWordsOfAGroup) {
    MeaningGroupButtons b = GroupButtonsFromMeanings(u("*02984_|a/b/c"), u("0*kata*"));
    EXPECT_EQ(b.count, 3);
    EXPECT_FALSE(b.names);
    b = GroupButtonsFromMeanings(u("*02984_|a/b/c"), u("0*kata*||x"));
    EXPECT_TRUE(b.names);
    EXPECT_EQ(GroupButtonsFromMeanings(u("one"), QString()).count, 1);
    EXPECT_EQ(GroupButtonsFromMeanings(QString(), QString()).count, 0);
    // Four entries give two buttons: words 10 and 11 share group 1, and the N entry sets the names
    // flag without adding to the count.
    b = GroupButtonsFromCompounds(u("1:10,1:11,2:12,N:13"));
    EXPECT_EQ(b.count, 2);
    EXPECT_TRUE(b.names);
    EXPECT_EQ(CompoundWords(u("1:10,1:11,2:12,N:13"), u("1")), (std::vector<int>{10, 11}));
    // An empty group means no filter, so the word filed under N is returned too, in list order.
    EXPECT_EQ(CompoundWords(u("1:10,1:11,2:12,N:13"), QString()), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_TRUE(CompoundWords(u("1:10"), u("5")).empty());
}

// The glyph is padded to five digits, so 2244 becomes 02244. The English name, a backslash, the
// Russian name, an @ with the Japanese name and the info code follow. The generated meaning and
// info appear here where no typed ones are given.
TEST(ElementTexts, PreviewStringAndRuleLine) {
    ElementPreviewInput in;
    in.glyph = 2244;
    in.english = u("white");
    in.russian = u("белый");
    in.japanese = u("shiro");
    in.info = u("1U184");
    EXPECT_EQ(ElementPreviewString(in), u("02244white\\белый@shiro1U184"));
    ElementPreviewInput gen;
    gen.glyph = 12;
    gen.generatedMeaning = u("white");
    gen.generatedInfo = u("0U5");
    EXPECT_EQ(ElementPreviewString(gen), u("00012white\\г0U5"));
    // The same input is used again, so glyph and info stay. The generated meaning now moves behind
    // the backslash and x takes the English place, where г had stood for the Russian name before.
    gen.onlyRussian = true;
    gen.generatedMeaning = u("белый");
    EXPECT_EQ(ElementPreviewString(gen), u("00012x\\белый0U5"));
    // An input with nothing set gives no text at all, not a row of zeros for the glyph.
    EXPECT_TRUE(ElementPreviewString(ElementPreviewInput{}).isEmpty());
    // The name is written with a capital first letter; without a name the whole trailing remark is
    // left out.
    EXPECT_EQ(RecogniserRuleLine(u("8"), u("1"), u("белый"), QString()), u("8: MergeR(1,A,B,0,0); // 'Белый'"));
    EXPECT_EQ(RecogniserRuleLine(u("8"), u("1"), QString(), QString()), u("8: MergeR(1,A,B,0,0);"));
}

// "Show as it is": the stored main row, named in the edition the word
// editor's choice names, with its own info code even when that is empty
// (nothing generated); an edition file has only its own name column.
TEST(ElementTexts, StoredRowAsItIs) {
    // Declared before the connections, so it is destroyed after them and the directory outlives
    // both databases.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    db::Connection master({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("m.db"))});
    master.connect(true);
    CreateMasterTables(master);
    // Code 7 has two rows. The one with Altern 0 must be read, so glyph 99 and its 2 strokes
    // should never show up in the results.
    master.exec(u("Insert into Elements (Radical,Glyph,Str,Rus,Eng,Jap,Info,Altern) values "
                  "(7,2244,5,'белый','white','shiro','1U184',0),"
                  "(7,99,2,'другой','other','','0U1',1),"
                  "(8,12,3,'','tree','','',0)"));
    db::Connection zorvane({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("z.db"))});
    zorvane.connect(true);
    zorvane.exec(ElementsTableSql(false));
    zorvane.exec(u("Insert into Elements (Radical,Glyph,Altern,Str,Eng,Jap,Info) values (7,2244,0,5,'white','shiro','1U184')"));

    struct Case {
        db::Connection* conn;
        int code;
        bool onlyRussian, onlyEnglish;
        // The whole expected string from glyph to info code, not just the info column.
        const char* info;
    };
    const Case cases[] = {
        {&master, 7, true, false, "02244x\\белый@shiro1U184"},
        {&master, 7, false, true, "02244white\\г@shiro1U184"},
        {&master, 8, true, false, "00012"},      // no Russian name, no info: the bare row
        {&master, 8, false, true, "00012tree\\г"},
        {&zorvane, 7, true, false, "02244@shiro1U184"},  // the edition holds no Russian name
        {&zorvane, 7, false, true, "02244white\\г@shiro1U184"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        const StoredElementString got = ReadStoredElementString(*c.conn, c.code, c.onlyRussian, c.onlyEnglish);
        EXPECT_TRUE(got.found);
        EXPECT_EQ(got.info, u(c.info));
    }
    // The stroke count comes from the same main row: 5, where the alternative has 2. Code 9 has no
    // row, which is reported through found.
    EXPECT_EQ(ReadStoredElementString(master, 7, true, false).strokes, 5);
    EXPECT_FALSE(ReadStoredElementString(master, 9, true, false).found);
}

TEST(KanjiEditorRow, ACodedRowIsReadBackByTheEntryDecoder) {
    ResetProgramState();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    db::Connection master({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("RUZEZAZ.db"))});
    master.connect(true);
    CreateMasterTables(master);
    // The 5 in Updated is a marker: it has to survive the first post and be replaced by the
    // second.
    master.exec(u("Insert into Kanji (Nomer,Uncd,Updated) values (7,26085,5)"));

    MasterRowEditor row(master, u("Kanji"), u("Nomer"));
    bool dateTicked = false;
    // The hook runs as part of post() and holds dateTicked by reference, so changing the variable
    // later changes what the next post does.
    row.beforePost = [&](MasterRowEditor& r) {
        if (dateTicked) r.setValue(u("Updated"), TodayAsNumber());
    };
    ASSERT_TRUE(row.moveTo(7));
    row.setValue(u("Kunyomi"), u("2_*taberu*kashi*"));
    row.setValue(u("Meanings"), u("eat/ snack|first meaning/second"));
    // Each result feeds the next call. Word 11 arrives after group 2 exists and must still land in
    // group 1, giving 1:10,1:11,2:12.
    QString compounds = InsertCompoundCode(QString(), u("1"), u("10"));
    compounds = InsertCompoundCode(compounds, u("2"), u("12"));
    compounds = InsertCompoundCode(compounds, u("1"), u("11"));
    row.setValue(u("Compounds"), compounds);
    row.post();
    EXPECT_EQ(row.integer(u("Updated")), 5);  // "Date" not ticked: the stamp stays
    dateTicked = true;
    row.setValue(u("Concise"), u(""));
    row.setValue(u("Nick"), u("eat"));
    row.post();
    EXPECT_EQ(row.integer(u("Updated")), TodayAsNumber());

    // Read through a separate cursor, so the decoder gets what was stored and not the values held
    // by the row editor.
    db::Cursor c(master, u("Select * from Kanji where Nomer=7"));
    KanjiRowColumns cols;
    cols.Kunyomi = c.fieldByName(u("Kunyomi")).asString();
    cols.Compounds = c.fieldByName(u("Compounds")).asString();
    cols.MeaningsColumn = c.fieldByName(u("Meanings")).asString();
    cols.Meanings = cols.MeaningsColumn;
    cols.Nick = c.fieldByName(u("Nick")).asString();
    DecodeOptions o;
    o.MasterDatabaseInUse = true;
    o.EditorModeOn = true;
    // The text before the bar in Meanings supplies the translations of the readings, the text
    // behind it the meanings. The results are checked from index 1, and the compound list comes
    // back split by group.
    const DecodedKanji d = InitialDecoding(cols, o);
    EXPECT_FALSE(d.DataError) << d.ErrorText.toStdString();
    EXPECT_EQ(d.KunArray[1], u("ta.beru"));
    EXPECT_EQ(d.KunTranslationArray[1], u("eat"));
    EXPECT_EQ(d.MeaningArray[1], u("first meaning"));
    EXPECT_EQ(d.MeaningArray[2], u("second"));
    EXPECT_EQ(d.CompoundArray[1], u("1:10,1:11"));
    EXPECT_EQ(d.CompoundArray[2], u("2:12"));
    ResetProgramState();
}

// The editor works on one current row at a time: inserting makes the new row current, and edits
// stay pending until they are posted.
TEST(MasterRows, PendingEditsCancelInsertAndRemove) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    db::Connection master({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("m.db"))});
    master.connect(true);
    CreateMasterTables(master);
    MasterRowEditor el(master, u("Elements"), u("ID"));
    EXPECT_FALSE(el.hasRow());
    EXPECT_THROW(el.setValue(u("R1"), 3), db::Error);  // no row yet
    const qint64 a = el.insert(NewElementRowValues(12));
    const qint64 b = el.insert(NewElementRowValues(12));
    EXPECT_EQ(el.key(), b);
    EXPECT_EQ(el.integer(u("Decomp")), 6);
    // Unknown columns and the key column are both refused with an exception.
    EXPECT_THROW(el.setValue(u("NoSuchColumn"), 1), db::Error);
    EXPECT_THROW(el.setValue(u("ID"), 1), db::Error);
    el.setValue(u("R1"), 5);
    el.setValue(u("R1"), 0);  // back to the stored value: no edit
    EXPECT_FALSE(el.modified());
    el.setValue(u("Altern"), 1);
    ASSERT_TRUE(el.moveTo(a));  // posts b
    // Leaving b stored its Altern of 1, so a is the main row while both are still listed for code
    // 12.
    EXPECT_EQ(MainElementRow(master, 12), a);
    EXPECT_EQ(ElementRowsOf(master, 12), (std::vector<qint64>{a, b}));
    el.remove();
    EXPECT_EQ(el.key(), b);  // the next row
    el.remove();
    // With the last row gone there is no current row, the main row lookup gives 0, and moving to a
    // removed key returns false.
    EXPECT_FALSE(el.hasRow());
    EXPECT_EQ(MainElementRow(master, 12), 0);
    EXPECT_FALSE(el.moveTo(a));
}

}  // namespace
