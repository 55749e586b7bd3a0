// relatedradicals: the related-radical table the program carries, made from
// a default database (makedb's output) and the shipped code book.
//
//   relatedradicals --db FILE > data/related-radicals.txt
//
// The rows written by hand (RelatedRadicals.cpp) stay as they are; every other
// cell gets the forms of its classical radical, the table radicals its
// element is made of and those made of it (the database's Elements and
// Structure rows, standard decompositions only), the cells whose written
// rows name it, and, with nothing related, its neighbours in the column.
// Its last lines say how the table is shaped.

#include "data/CodeBook.h"
#include "data/KanjiArrays.h"
#include "platform/db/Database.h"
#include "search/RelatedRadicals.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || args[1] != QLatin1String("--db")) {
        std::fprintf(stderr, "usage: relatedradicals --db FILE\n");
        return 2;
    }
    db::Connection conn({QStringLiteral("Database=") + args[2]});
    conn.connect();
    if (!FormRadicalArray(conn) || !FormStructureArray(conn)) {
        std::fprintf(stderr, "relatedradicals: %s has no Elements or Structure table\n", qPrintable(args[2]));
        return 1;
    }
    const radtable::RelatedRadicalTable table = radtable::RelatedRadicalTable::build(ShippedCodeBook(), true);
    const radtable::RelatedTableShape shape = radtable::ShapeOf(table);
    QString out = QStringLiteral(
        "# The cells a right click on a radical table cell lights with it: a line\n"
        "# per cell, \"column.row\", a tab, the cells it lights. Made by\n"
        "# tools/relatedradicals from a default database (KanjiVG, cjk-decomp and\n"
        "# the code book, as makedb builds it); the rows written by hand in\n"
        "# src/search/RelatedRadicals.cpp are kept as they are.\n");
    out += QStringLiteral("# %1 rows, %2 entries, longest row %3, %4 pairs naming each other, %5 one-way\n")
               .arg(shape.rows)
               .arg(shape.entries)
               .arg(shape.longestRow)
               .arg(shape.mutualPairs)
               .arg(shape.oneWay);
    out += table.text();
    std::fputs(out.toUtf8().constData(), stdout);
    return 0;
}
