/*
 * Builds a small SQLite database from nothing, with one to three rows in each table. Each table
 * except the kanji one gets a row holding -1, and the options vary the row order, the kanji
 * table's name and the presence of Unfolded.
 */
#include "common/FixtureDb.h"

#include "platform/db/Database.h"

namespace testsupport {

void makeFixture(const QString& path, const FixtureOptions& o) {
    db::Connection c({QStringLiteral("Database=") + path});
    c.connect(true);
    c.exec(QStringLiteral("CREATE TABLE Elements (Radical INTEGER, R1 INTEGER)"));
    // Both branches insert the same three rows; otherwise -1 comes second and 2 is the last row.
    if (o.elementsMarkerLast) c.exec(QStringLiteral("INSERT INTO Elements VALUES (1,0),(2,0),(-1,0)"));
    else c.exec(QStringLiteral("INSERT INTO Elements VALUES (1,0),(-1,0),(2,0)"));
    c.exec(QStringLiteral("CREATE TABLE %1 (Nomer INTEGER, Uncd INTEGER)").arg(o.kanjiTableName));
    c.exec(QStringLiteral("INSERT INTO %1 VALUES (6355, 40845)").arg(o.kanjiTableName));
    c.exec(QStringLiteral("CREATE TABLE Structure (ID INTEGER, KNomer INTEGER)"));
    c.exec(QStringLiteral("INSERT INTO Structure VALUES (1,-1)"));
    c.exec(QStringLiteral("CREATE TABLE Tango (Nomer INTEGER, K1 INTEGER, Kana TEXT)"));
    c.exec(QStringLiteral("INSERT INTO Tango VALUES (100001,-1,'01/02/26')"));
    if (o.withUnfolded) {
        c.exec(QStringLiteral("CREATE TABLE Unfolded (KNomer INTEGER)"));
        c.exec(QStringLiteral("INSERT INTO Unfolded VALUES (-1)"));
    }
}

}  // namespace testsupport
