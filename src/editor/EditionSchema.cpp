/*
 * Supplies the SQL text for the edition and master tables, their indexes and the end-marker rows.
 * The functions only return strings, apart from CreateMasterTables, which runs the master
 * statements for tables that are not there yet. The builders insert without column names, so the
 * column order here is a contract with their bind positions and with the markers. Where an edition
 * has its own column names, a flag changes the name but not the position, so one insert fits both.
 */
#include "editor/EditionSchema.h"
#include "toolkit/RadInfoString.h"

#include "platform/db/Database.h"

namespace editor {

// Columns without a type, such as Onyomi, have no affinity in SQLite and keep a value in the type
// it was bound with. The flag decides which names exist, so a query on Meanings fails on a table
// made with RusNick and Russian.
QString KanjiTableSql(bool velmoraNames) {
    return QStringLiteral("Create table Kanji (Nomer integer primary key,") +
           (velmoraNames ? QStringLiteral("RusNick") : QStringLiteral("Nick")) +
           QStringLiteral(",Onyomi,Kunyomi,") +
           (velmoraNames ? QStringLiteral("Russian") : QStringLiteral("Meanings")) +
           QStringLiteral(
               ",Compounds,Str integer DEFAULT 0,Utility integer DEFAULT 0,KunUtility,Uncd integer,"
               "FrOfUse integer,Bushu,Pinyin,Dicts,Layout,StrZ integer DEFAULT 0,Concise,Yo,UC,UCN,"
               "SodZizazur integer DEFAULT 0,SodKakijun,SodWWWJDIC integer DEFAULT 0);");
}

QStringList KanjiIndexSql() { return {QStringLiteral("Create index kanji_k_index on Kanji (Nomer);")}; }

QString TangoTableSql(bool velmoraNames) {
    return QStringLiteral(
               "Create table Tango (Nomer integer primary key,Section integer DEFAULT 1,Anchor integer "
               "DEFAULT 0,K1 integer DEFAULT 0,K2 integer DEFAULT 0,K3 integer DEFAULT 0,K4 integer "
               "DEFAULT 0,Kana,Reading,") +
           (velmoraNames ? QStringLiteral("Russian") : QStringLiteral("Meaning")) +
           QStringLiteral(",Hyphens,Yo,MN integer DEFAULT 0,Utility integer DEFAULT 10,UC,MurmurHash BIGINT);");
}

// Index names share one namespace across a SQLite database, hence the table name at the front of
// each. The K1 to K4 index helps searches that fix K1, or K1 and K2, and so on from the left.
QStringList TangoIndexSql() {
    return {QStringLiteral("Create index tango_t_index on Tango (Nomer);"),
            QStringLiteral("Create index tango_k_index on Tango (K1,K2,K3,K4);"),
            QStringLiteral("Create index tango_h_index on Tango (MurmurHash);")};
}

// The defaults, such as 6 for Decomp, apply only to inserts that leave the column out.
// RuzezazToElements and the end marker give every column a value, so they do not take effect
// there.
QString ElementsTableSql(bool velmoraNames) {
    return QStringLiteral(
               "Create table Elements (ID integer primary key,Radical integer,R1 integer,R2 integer,R3 "
               "integer,R4 integer,R5 integer,R6 integer,R7 integer,R8 integer,Decomp integer DEFAULT "
               "6,Glyph integer,Altern integer,Str integer,") +
           (velmoraNames ? QStringLiteral("Rus") : QStringLiteral("Eng")) +
           QStringLiteral(",Jap,Info,KNomer integer);");
}

// Made after the rows are loaded, which spares SQLite from updating both indexes on each insert.
QStringList ElementsIndexSql() {
    return {QStringLiteral("Create index elements_n_index on Elements (Radical);"),
            QStringLiteral("Create index elements_r_index on Elements (R1,R2,R3,R4,R5,R6,R7,R8);")};
}

// `Layout` after `Substitute` is ours: each row's own layout code, which the
// pad's layout check reads for a kanji found through that row.
QString StructureTableSql() {
    return QStringLiteral(
        "Create table Structure (ID integer primary key,KNomer integer,R1 integer,R2 integer,R3 "
        "integer,R4 integer,R5 integer,R6 integer,R7 integer,R8 integer,R9 integer,Altern integer "
        "DEFAULT 0,Substitute,Layout);");
}

QStringList StructureIndexSql() {
    return {QStringLiteral("Create index structure_k_index on Structure (KNomer);"),
            QStringLiteral("Create index structure_r_index on Structure (R1,R2,R3,R4,R5,R6,R7,R8,R9);")};
}

// Both statements can be run again on a database that already has the list. The table has no key
// of its own, so one KNomer may appear in several rows.
QStringList DrawnCutStructureTableSql() {
    const QString table = QLatin1String(DrawnCutStructureTable);
    return {QStringLiteral("Create table if not exists %1 (KNomer integer,R1 integer,R2 integer,R3 integer,R4 "
                           "integer,R5 integer,R6 integer,R7 integer,R8 integer,R9 integer);")
                .arg(table),
            QStringLiteral("Create index if not exists drawn_cut_k_index on %1 (KNomer);").arg(table)};
}

// Has no "if not exists", unlike the list above: running it while the table exists is an error, so
// the table must be dropped or checked for first.
QString DrawnCutUnfoldedTableSql() {
    return QStringLiteral("Create table %1 (ID integer primary key);").arg(QLatin1String(DrawnCutUnfoldedTable));
}

// R1 to R19 have no type, so SQLite does not convert what is stored in them: a text '12' would not
// equal the integer 12. Whatever fills and searches these columns has to use the same type.
QString UnfoldedTableSql() {
    return QStringLiteral(
        "Create table Unfolded (ID integer primary key,KNomer integer,R1,R2,R3,R4,R5,R6,R7,R8,R9,R10,"
        "R11,R12,R13,R14,R15,R16,R17,R18,R19,DLevel integer DEFAULT 0,Altern integer DEFAULT "
        "0,Doubles);");
}

QStringList UnfoldedIndexSql() {
    return {QStringLiteral("Create index unfolded_k_index on Unfolded (KNomer);"),
            QStringLiteral("Create index unfolded_r_index on Unfolded "
                           "(R1,R2,R3,R4,R5,R6,R7,R8,R9,R10,R11,R12,R13,R14,R15,R16,R17,R18,R19);")};
}

// The values are positional and must match ElementsTableSql one for one, beginning with null for
// the automatic ID. The builder runs this after its row loop, so the marker gets the highest ID,
// and it is the only row when the master gave none. Radical -1 keeps it apart from real rows,
// which are selected with Radical>0.
QString ElementsEndMarkerSql() {
    return QStringLiteral("Insert into Elements values (null,-1,0,0,0,0,0,0,0,0,0,0,0,0,'','','',0);");
}

// Fourteen values for the fourteen columns of StructureTableSql: the ID, KNomer -1, ten zeros for
// R1 to R9 and Altern, and empty Substitute and Layout. A new column there needs a value here too.
QString StructureEndMarkerSql() {
    return QStringLiteral("Insert into Structure values (null,-1,0,0,0,0,0,0,0,0,0,0,'','');");
}

QString UnfoldedEndMarkerSql() {
    return QStringLiteral(
        "Insert into Unfolded values (null,-1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,'');");
}

// NewNomer has no default and is null until something fills it. JWordsLookup depends on this: a
// word whose number is still null gives 0, and a word that is not in the table gives no value.
QString JWordsTableSql() {
    return QStringLiteral(
        "Create table JWords (\"Nomer\" INTEGER PRIMARY KEY,K1 INTEGER,K2 INTEGER,K3 INTEGER,K4 "
        "INTEGER,Kana,Reading,Meaning,Russian,Quality INTEGER,Utility INTEGER,A1 INTEGER,A2 INTEGER,A3 "
        "INTEGER,A4 INTEGER,A5 INTEGER,A6 INTEGER,KG,NewNomer INTEGER);");
}

const DictsColumn* DictsColumns() {
    // Built once on the first call and kept for the life of the program, so callers may hold the
    // pointer; they must use DictsColumnCount as its length. The order of the entries is also the
    // order of these columns in a new master Kanji table.
    static const DictsColumn columns[DictsColumnCount] = {
        {QLatin1Char('A'), "RefA", false, false},  {QLatin1Char('B'), "RefB", false, false},
        {QLatin1Char('C'), "RefC", true, false},   {QLatin1Char('D'), "RefD", false, false},
        {QLatin1Char('E'), "Gakken", false, false}, {QLatin1Char('F'), "RefF", false, false},
        {QLatin1Char('G'), "RefG", false, false},  {QLatin1Char('H'), "RefH", false, false},
        {QLatin1Char('I'), "RefI", false, false},  {QLatin1Char('J'), "Jimmei", false, false},
        {QLatin1Char('K'), "RefK", false, false},  {QLatin1Char('L'), "RefL", false, false},
        {QLatin1Char('M'), "RefM", true, true},    {QLatin1Char('N'), "RefN", false, false},
        {QLatin1Char('O'), "RefO", true, true},    {QLatin1Char('P'), "RefP", false, false},
        {QLatin1Char('Q'), "RefQ", false, false},  {QLatin1Char('R'), "RefR", false, false},
        {QLatin1Char('S'), "RefS", false, false},  {QLatin1Char('T'), "RefT", false, false},
        {QLatin1Char('U'), "RefU", false, false},  {QLatin1Char('V'), "RefV", false, false},
        {QLatin1Char('W'), "RefW", false, false},  {QLatin1Char('X'), "RefX", false, false},
        {QLatin1Char('Y'), "KodanshaCompact", false, false},
        {QLatin1Char('Z'), "BusyPeople", true, true},
    };
    return columns;
}

// Each statement must begin "Create table Name (" with single spaces, because CreateMasterTables
// takes the third word as the table name.
QStringList MasterTableSql() {
    // Master Kanji: the columns the builders, the kanji editor, the imports and
    // the maintenance passes read or write. Texts default to '' so that a
    // fresh row reads as empty, never as null.
    QString kanji = QStringLiteral(
        "Create table Kanji (Nomer INTEGER PRIMARY KEY,Nick TEXT DEFAULT '',RusNick TEXT DEFAULT '',"
        "Onyomi TEXT DEFAULT '',Kunyomi TEXT DEFAULT '',Meanings TEXT DEFAULT '',Russian TEXT DEFAULT "
        "'',Compounds TEXT DEFAULT '',Str INTEGER DEFAULT 0,Utility INTEGER DEFAULT 0,KunUtility TEXT "
        "DEFAULT '',Uncd INTEGER DEFAULT 0,FrOfUse INTEGER DEFAULT 0,Bushu TEXT DEFAULT '',Pinyin TEXT "
        "DEFAULT ''");
    const DictsColumn* refs = DictsColumns();
    // Adds one column per entry: RefA becomes ",RefA INTEGER DEFAULT 0" and RefM becomes ",RefM
    // TEXT DEFAULT ''". A new entry therefore reaches newly created masters only, since existing
    // tables are not altered.
    for (int i = 0; i < DictsColumnCount; ++i)
        kanji += QLatin1Char(',') + QLatin1String(refs[i].column) +
                 (refs[i].isText ? QStringLiteral(" TEXT DEFAULT ''") : QStringLiteral(" INTEGER DEFAULT 0"));
    kanji += QStringLiteral(
        ",JLPT INTEGER DEFAULT 0,FreshChanges INTEGER DEFAULT -1,Layout TEXT DEFAULT '',StrZ INTEGER "
        "DEFAULT 0,Concise TEXT DEFAULT '',Korean TEXT DEFAULT '',JIScode TEXT DEFAULT '',Var0208 TEXT "
        "DEFAULT '',Var0212 TEXT DEFAULT '',Var2012 TEXT DEFAULT '',KanjidicOnyomi TEXT DEFAULT '',"
        "KanjidicKunyomi TEXT DEFAULT '',KanjidicMeaning TEXT DEFAULT '',KanjidicFrench TEXT DEFAULT "
        "'',KanjidicSpanish TEXT DEFAULT '',KanjidicPortugese TEXT DEFAULT '',Updated INTEGER DEFAULT "
        "0,DVTKun TEXT DEFAULT '',DVTRussian TEXT DEFAULT '',DVTUtility TEXT DEFAULT '',ItalianQuality "
        "INTEGER DEFAULT 0)");
    // In Elements, Str is left without a default on purpose of its reader: null reads as empty
    // text in RowReader, and RuzezazToElements then works the strokes out from the radical table.
    // A default of 0 would be taken as a real count.
    return {
        kanji,
        QStringLiteral(
            "Create table Tango (Nomer INTEGER PRIMARY KEY,K1 INTEGER DEFAULT 0,K2 INTEGER DEFAULT 0,K3 "
            "INTEGER DEFAULT 0,K4 INTEGER DEFAULT 0,Kana TEXT DEFAULT '',Reading TEXT DEFAULT '',Meaning "
            "TEXT DEFAULT '',Russian TEXT DEFAULT '',Quality INTEGER DEFAULT 0,ItalianQuality INTEGER "
            "DEFAULT 0,Utility INTEGER DEFAULT 0,Updated INTEGER DEFAULT 0,Used INTEGER DEFAULT 0,DVT "
            "TEXT DEFAULT '',MurmurHash BIGINT DEFAULT 0,A1 INTEGER DEFAULT 0)"),
        QStringLiteral(
            "Create table Elements (ID INTEGER PRIMARY KEY,Radical INTEGER DEFAULT 0,R1 INTEGER DEFAULT "
            "0,R2 INTEGER DEFAULT 0,R3 INTEGER DEFAULT 0,R4 INTEGER DEFAULT 0,R5 INTEGER DEFAULT 0,R6 "
            "INTEGER DEFAULT 0,R7 INTEGER DEFAULT 0,R8 INTEGER DEFAULT 0,Decomp INTEGER DEFAULT 6,Glyph "
            "INTEGER DEFAULT 0,Altern BOOLEAN DEFAULT 0,Str INTEGER,Rus TEXT DEFAULT '',Eng TEXT DEFAULT "
            "'',Jap TEXT DEFAULT '',Info TEXT DEFAULT '',KNomer INTEGER DEFAULT 0)"),
        QStringLiteral(
            "Create table Structure (ID INTEGER PRIMARY KEY,KNomer INTEGER DEFAULT 0,R1 INTEGER DEFAULT "
            "0,R2 INTEGER DEFAULT 0,R3 INTEGER DEFAULT 0,R4 INTEGER DEFAULT 0,R5 INTEGER DEFAULT 0,R6 "
            "INTEGER DEFAULT 0,R7 INTEGER DEFAULT 0,R8 INTEGER DEFAULT 0,R9 INTEGER DEFAULT 0,Altern "
            "BOOLEAN DEFAULT 0,Substitute TEXT DEFAULT '',Layout TEXT DEFAULT '')"),
        QStringLiteral(
            "Create table Vuzez (Nomer INTEGER PRIMARY KEY,K1 INTEGER DEFAULT 0,K2 INTEGER DEFAULT 0,K3 "
            "INTEGER DEFAULT 0,K4 INTEGER DEFAULT 0,Kana TEXT DEFAULT '',Reading TEXT DEFAULT '',Russian "
            "TEXT DEFAULT '')"),
        QStringLiteral(
            "Create table VuzezSamples (ID INTEGER PRIMARY KEY,Nomer INTEGER DEFAULT 0,MN INTEGER "
            "DEFAULT 0,K1 INTEGER DEFAULT 0,K2 INTEGER DEFAULT 0,K3 INTEGER DEFAULT 0,K4 INTEGER DEFAULT "
            "0,Kana TEXT DEFAULT '',Russian TEXT DEFAULT '',Mark INTEGER DEFAULT 0)"),
    };
}

void CreateMasterTables(db::Connection& master) {
    // Read once, before anything is created, so it keeps describing the database as it was found.
    // The index tests at the end rely on that.
    const QStringList existing = master.tableNames();
    for (const QString& sql : MasterTableSql()) {
        // Splits at spaces and takes the third word, counted from 0: "Create table Tango (Nomer
        // ..." gives "Tango".
        const QString name = sql.section(QLatin1Char(' '), 2, 2);
        if (!existing.contains(name)) master.exec(sql);
    }
    // The list still lacks a table that was created a moment ago, so the index is made together
    // with its table. For a table that was already there the statement is skipped, as creating an
    // index whose name exists would fail.
    if (!existing.contains(QStringLiteral("Elements")))
        master.exec(QStringLiteral("Create index master_elements_radical on Elements (Radical)"));
    if (!existing.contains(QStringLiteral("Structure")))
        master.exec(QStringLiteral("Create index master_structure_knomer on Structure (KNomer)"));
}

}  // namespace editor
