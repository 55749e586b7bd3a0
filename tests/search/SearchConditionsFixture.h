/*
 * Feeds the search tests from a single row list that goes into two stores: an SQLite file made
 * anew for each FixtureDatabase object, and the global KanjiArray. The constructor creates the
 * table and its indexes and inserts the rows. The static fillKanjiArray copies readings, strokes
 * and utility into the array, so both stores agree number by number. Constructing the fixture does
 * not fill the array, so a test that needs it makes both calls, and the array stays filled after
 * the fixture is gone.
 */
#pragma once
// A small Zorvane-edition Kanji table for the search tests: a few rows in the
// stored codes of the default database (On readings framed by "*", kun
// readings after a count digit, meanings separated by "\/\").

#include "data/KanjiArrays.h"
#include "editor/EditionSchema.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <memory>

namespace searchtest {

struct KanjiRow {
    int nomer;
    const char16_t* nick;
    const char16_t* onyomi;
    const char16_t* kunyomi;
    const char16_t* meanings;
    int str;
    // Strokes to take off str for the second way of counting: row 3 has 12 and 3, so it also
    // counts as 9. Zero means there is no second count.
    int strZ;
    int utility;
};

inline const std::vector<KanjiRow>& fixtureRows()
{
    // Tests name these rows by nomer in their expected lists, so a changed reading, meaning or
    // stroke count changes results there too.
    static const std::vector<KanjiRow> rows = {
        {1, u"", u"*a*", u"3*tsugu*", u"Asia\\/\\rank next\\/\\come after", 7, 0, 1},
        {2, u"", u"*a*,*aku*", u"0*oshi*", u"mute\\/\\dumb", 10, 0, 2},
        {3, u"", u"*sho:*", u"", u"sparkle\\/\\clear\\/\\crystal", 12, 3, 1},
        {4, u"", u"-", u"0*hatake*", u"field\\/\\farm", 9, 0, 3},
        {5, u"", u"*kan*", u"0*kokoro*", u"heart\\/\\mind", 4, 0, 2},
        {6, u"", u"*ryo:*", u"0*yoshi*", u"good", 7, 0, 1},
        {7, u"", u"*tsu*", u"0*kasa*tori*", u"umbrella", 12, 0, 2},
        {8, u"", u"*shi*", u"0*akari*", u"light", 6, 0, 2},
        {9, u"", u"*sha*", u"0* KAKU *", u"write", 10, 0, 1},
        {10, u"", u"*ji*", u"0*o'clock*", u"o'clock\\/\\100% sure\\/\\snake_case", 5, 0, 4},
        {11, u"", u"*ken*", u"0*kanjiru*", u"feel", 13, 0, 1},
        {12, u"", u"*mai*", u"0* MAJIRU *", u"mix", 14, 0, 1},
        {13, u"", u"*hen*", u"", u"counter for flat things", 8, 0, 1},
        {14, u"", u"*mai*", u"", u"sheet|@9", 8, 0, 1},
        {15, u"sun*", u"*nichi*,*jitsu*", u"0*hi*", u"day", 4, 0, 1},
        {16, u"", u"*kyo:*", u"0*kakari*", u"hook", 11, 0, 3},
        {17, u"", u"*kaku*", u"0*kado*", u"angle\\/\\corner", 7, 0, 2},
    };
    return rows;
}

// A temporary database file with the fixture table, kept open.
class FixtureDatabase {
public:
    FixtureDatabase()
    {
        path = dir.filePath(QStringLiteral("fixture.db"));
        conn.setDatabasePath(path);
        conn.connect(true);
        conn.exec(editor::KanjiTableSql(false));
        for (const QString& s : editor::KanjiIndexSql())
            conn.exec(s);
        db::Statement st(conn, QStringLiteral("insert into Kanji (Nomer,Nick,Onyomi,Kunyomi,Meanings,Str,StrZ,"
                                              "Utility,Yo) values (?,?,?,?,?,?,?,?,'')"));
        for (const KanjiRow& r : fixtureRows()) {
            // SQLite refuses new values on a statement that has been stepped until it is reset.
            st.reset();
            st.bind(1, r.nomer)
                .bind(2, QString::fromUtf16(r.nick))
                .bind(3, QString::fromUtf16(r.onyomi))
                .bind(4, QString::fromUtf16(r.kunyomi))
                .bind(5, QString::fromUtf16(r.meanings))
                .bind(6, r.str)
                .bind(7, r.strZ)
                .bind(8, r.utility);
            st.run();
        }
    }

    // Fills KanjiArray with the readings and keys the searches read there.
    static void fillKanjiArray()
    {
        // One slot more than the capacity lets a kanji number serve as the index. The assign also
        // wipes what an earlier test left.
        KanjiArray.assign(size_t(KanjiArrayCapacity) + 1, TKanjiArrayElement{});
        for (const KanjiRow& r : fixtureRows()) {
            TKanjiArrayElement& e = KanjiArray[size_t(r.nomer)];
            e.Onyomi = QString::fromUtf16(r.onyomi);
            e.Kunyomi = QString::fromUtf16(r.kunyomi);
            e.Str = QString::number(r.str);
            e.Utility = QString::number(r.utility);
        }
    }

    // Declared before conn: members are destroyed in reverse order, so the connection goes before
    // its directory is deleted.
    QTemporaryDir dir;
    QString path;
    db::Connection conn;
};

}  // namespace searchtest
