/*
 * Builds a throwaway database holding one filled Tango table for word tests. Constructing Db makes
 * a temporary directory, opens a connection to a file in it and passes that connection to Fill,
 * which creates the table, then its indexes, then inserts kRows in array order. The russian flag
 * travels from Db through Fill into both the schema and the insert, so the two agree on the name
 * of the meaning column.
 */
#pragma once
// A small Tango table with the row kinds the word search tells apart: kanji
// words, hiragana and katakana words, names, made-up examples, long readings
// with their fragment section, a sub-row standing for its main row, words
// with more than four kanji, NULL and empty kana.

#include "editor/EditionSchema.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <memory>

namespace wordsfixture {

// The rows of kRows are initialised by position, so a field added or moved here shifts the values
// in every row, and a swap between two ints still compiles. An anchor other than 0 is the nomer of
// the main row: 183848 points to 183847. Unused kanji places hold 0, but rows without kanji whose
// kana has no ^ carry -1 in k4.
struct Row {
    int nomer, section, anchor, k1, k2, k3, k4;
    const char* kana;  // nullptr: NULL
    const char* reading;
    // Holds the same English text for either table; only the column it goes into changes.
    const char* meaning;
    int mn, utility;
    const char* yo;
};

// Kanji numbers as in the full database: 日 2160, 水 1479, 食 1419, 本 2598.
inline const Row kRows[] = {
    {2, 1, 0, 0, 0, 0, -1, "0a", "a", "&(\\int\\)\\ ah\\;\\ oh\\&\\hey\\!", 0, 10, ""},
    {43, 1, 0, 0, 0, 0, 0, "0^a:kaibarufairu", "a:kaibarufairu*(*a:kaibaru*fairu*",
     "(\\n\\,\\ comp\\)\\ archival file", 0, 10, ""},
    {80969, 1, 0, 0, 0, 0, 0, "0^ko:", "ko:", "(\\n\\)\\ ko \\(\\in go\\)", 0, 10, ""},
    {80970, 1, 0, 832, 0, 0, 0, "1u", "ko:", "(\\v5\\u\\-\\s\\,\\ vt\\)\\ to beg\\;\\ to ask", 0, 10, ""},
    {80984, 1, 0, 858, 0, 0, 0, "", "ko:", "(\\n\\)\\ good luck\\;\\ fortune\\;\\ happiness", 0, 10, ""},
    {80994, 1, 0, 883, 0, 0, 0, "", "ko:", "(\\n\\)\\ hardness", 0, 1, ""},
    {81007, 1, 0, 912, 0, 0, 0, "", "ko:", "&(\\n\\,\\ pref\\)\\ high\\&(\\suf\\)\\ high school", 0, 10, ""},
    {90001, 1, 0, 0, 0, 0, -1, "0kou", "kou", "(\\v5\\)\\ to ask humbly", 0, 10, ""},
    {150194, 1, 0, 648, 0, 0, 0, "1beru", "taberu", "&(\\v1,\\ vt\\)\\ to eat\\&\\to live on", 0, 10, ""},
    {150195, 1, 0, 1419, 0, 0, 0, "1beru", "taberu", "&(\\v1,\\ vt\\)\\ to eat\\&\\to live on \\(\\e.\\g.\\ a salary\\)", 0, 1, ""},
    {150196, 1, 0, 1419, 2598, 0, 0, "2", "tabemono", "(\\n\\)\\ food\\;\\ something to eat", 0, 1, ""},
    {54566, 1, 0, 1419, 0, 0, 0, "0gangan1beru", "gangantaberu", "(\\exp\\,\\ v1\\)\\ to pig out\\;\\ to chow down", 0, 10, ""},
    {160000, 1, 0, 0, 0, 0, -1, "0taberu", "taberu", "@\\to eat \\(\\made-up example\\)", 0, 10, ""},
    {237326, 1, 0, 1479, 0, 0, 0, "", "mizu", "&(\\n\\)\\ water \\(\\esp.\\ cool\\,\\ fresh water\\)", 0, 1, ""},
    {237330, 1, 0, 1479, 2160, 0, 0, "", "mizuhi", "(\\n\\)\\ waterworks\\;\\ hydrant", 0, 10, ""},
    {237331, 1, 0, 0, 0, 0, 0, "0^wo:ta:", "wo:ta:", "(\\n\\)\\ water\\;\\ drinking water", 0, 10, ""},
    {237332, 1, 0, 1479, 0, 0, 0, "1umi", "mizuumi", "(\\n\\)\\ lake", 0, 1, ""},
    {237333, 1, 0, 2160, 1479, 0, 0, "", "nisui", "(\\n\\)\\ Monday and Wednesday \\(\\water day\\)", 0, 10, ""},
    {201765, 1, 0, 2160, 0, 0, 0, "", "hi", "&(\\n\\)\\ day\\;\\ days\\&\\sun\\;\\ sunshine", 0, 1, ""},
    {183842, 1, 0, 2160, 2598, 0, 0, "", "nihon*nippon", "(\\n\\)\\ Japan", 0, 1, ""},
    {183843, 1, 0, 2160, 2598, 1419, 0, "", "nihonshoku", "(\\n\\)\\ Japanese food", 0, 10, ""},
    {183844, 1, 0, 1036, 2160, 0, 0, "", "mainichi", "(\\n\\)\\ every day", 0, 1, ""},
    {183845, 1, 0, 7, 1036, 2160, 1099, "#2160#", "aaaaaaaa", "(\\n\\)\\ five kanji word ending in day", 0, 10, ""},
    {183846, 1, 0, 2160, 0, 0, 0, nullptr, "nichi", ">\\Nichi \\(\\a name\\)", 0, 10, ""},
    {183847, 1, 0, 2160, 0, 0, 0, "1yo:bi", "nichiyo:bi", "(\\n\\)\\ Sunday", 0, 1, ""},
    {183848, 1, 183847, 2160, 0, 0, 0, "1yo:", "nichiyo:", "(\\n\\)\\ Sunday \\(\\short\\)", 200, 10, ""},
    {183849, 1, 0, 0, 0, 0, -1, "0hi", "hi", "(\\prt\\)\\ particle hi", 0, 10, ""},
    {183850, 1, 0, 0, 0, 0, 0, "0^hi:ta:", "hi:ta:", "(\\n\\)\\ heater", 0, 10, ""},
    {183851, 1, 0, 2160, 0, 0, 0, "1ni", "hini", "(\\adv\\)\\ daily\\;\\ 100% sure_thing", 0, 10, ""},
    {183852, 1, 0, 0, 0, 0, 0, "0^fairu", "fairu", "(\\n\\)\\ file \\(\\O'Brien's\\)", 0, 10, ""},
};

// Creates the table with the editor's own schema and fills it.
inline void Fill(db::Connection& c, bool russian = false) {
    // The table has to exist before the indexes are made and before the insert names its columns.
    c.exec(editor::TangoTableSql(russian));
    for (const QString& s : editor::TangoIndexSql()) c.exec(s);
    // The thirteen placeholders are bound by number below, so a new column needs its own
    // placeholder and bind, and shifts the numbers after it.
    db::Statement st(c, QStringLiteral("insert into Tango (Nomer,Section,Anchor,K1,K2,K3,K4,Kana,Reading,%1,MN,Utility,Yo) "
                                       "values (?,?,?,?,?,?,?,?,?,?,?,?,?)")
                            .arg(russian ? QStringLiteral("Russian") : QStringLiteral("Meaning")));
    for (const Row& r : kRows) {
        // One statement serves all rows, so it is reset before the next row's values are bound.
        st.reset();
        st.bind(1, r.nomer).bind(2, r.section).bind(3, r.anchor).bind(4, r.k1).bind(5, r.k2).bind(6, r.k3).bind(7, r.k4);
        // Both branches set parameter 8, so no kana is carried over from the row before. An empty
        // string takes the first branch and stays distinct from nullptr, as in 237326 against
        // 183846.
        if (r.kana) st.bind(8, QString::fromUtf8(r.kana));
        else st.bindNull(8);
        st.bind(9, QString::fromUtf8(r.reading)).bind(10, QString::fromUtf8(r.meaning)).bind(11, r.mn).bind(12, r.utility);
        st.bind(13, QString::fromUtf8(r.yo));
        st.run();
    }
}

struct Db {
    // Declared before conn and so destroyed after it: the directory outlives the connection that
    // uses a file inside it.
    QTemporaryDir dir;
    db::Connection conn;
    QString path;
    explicit Db(bool russian = false) {
        path = dir.filePath(QStringLiteral("zorvane.db"));
        // The path must be set before connect, which takes none itself.
        conn.setDatabasePath(path);
        conn.connect(true);
        // Fill creates the table afresh, which works because a new directory holds no earlier
        // database.
        Fill(conn, russian);
    }
};

}  // namespace wordsfixture
