#pragma once
// The builders that write the edition tables Kanji, Structure and Elements
// from the master database. Each one replaces its table inside one
// transaction on the edition database: a failure rolls back and leaves the
// previous table as it was. Every value reaches SQLite as a bound parameter;
// texts that the stored form keeps with doubled apostrophes get that form
// (a typed '"' is stored as two apostrophes), the rest go in as they are.

#include "editor/EditionSchema.h"
#include "platform/db/Database.h"

#include <QPoint>
#include <QStringList>

#include <functional>

// Set by "Stop"; the Structure and Elements builders end their row loop when
// they find it set after a row, and still write the end marker and commit.
extern bool BuildStopRequested;

namespace editor {

class BuildError : public db::Error {
public:
    using db::Error::Error;
};

// One master Elements row as the generated-info callback sees it.
struct ElementsSourceRow {
    int radical = 0;
    int knomer = 0;
    const db::Statement* row = nullptr;  // the master row, for further columns
};

// Produces the radical info string of an element (glyph, names, info code,
// strokes) for an element that has no Info of its own. It may change the
// stroke count. Supplied by the radical information code; without it such an
// element gets an empty name and info.
using RadInfoStringProvider = std::function<QString(int code, int& strokes, const ElementsSourceRow& row)>;

// What the word editor lends a build.
struct BuildHooks {
    // The raw Kunyomi and Onyomi of a kanji as the kanji array in memory holds
    // them, read by the i-marks of Velmora readings; unset: the master's
    // Kanji table.
    std::function<QString(int kanji)> kunyomiOf;
    std::function<QString(int kanji)> onyomiOf;
    // A note the maintainer must answer at once ("Dot on the end!  Nomer n");
    // the build goes on when it returns. Unset: the note joins the messages.
    std::function<void(const QString& text)> note;
    // Each part of the JWords step as it begins: "Fill JWords", "Fill in A1-A6",
    // "Assign numbers" (the form gives the part's button the focus).
    std::function<void(const QString& part)> partStarted;
};

struct BuildContext {
    db::Connection* master = nullptr;
    db::Connection* edition = nullptr;
    Edition target = Edition::Zorvane;  // OnlyRussian / OnlyEnglish
    bool italianMaster = false;         // ItalianDatabase
    // Stroke-order lists (SOD.txt, SOD2.txt lines); empty when the files are absent.
    QStringList sodLines;
    QStringList sod2Lines;
    RadInfoStringProvider radInfoString;
    // The date ("dd/mm/yy") of Tango's marker row 100001, which the program
    // shows as the date of its data: a maintainer's build writes its own
    // day; empty (the default database) the date of the master's data.
    QString buildDate;
    std::function<void(int position, int maximum)> progress;
    // Texts the form shows in its hidden message label, in order.
    QStringList messages;
    BuildHooks hooks;

    bool velmora() const { return target == Edition::Velmora; }
};

// The Kanji builder, then CountUtilityIndexes.
void RuzezazToKanji(BuildContext& ctx);
// Kanji counts of the 18 utility groups of the search scope, stored as
// "=" + counts into the Compounds of kanji 5526 of the edition table.
void CountUtilityIndexes(BuildContext& ctx);
void RuzezazToStructure(BuildContext& ctx);
void RuzezazToElements(BuildContext& ctx);
// The Russian edition's element name: the master's Russian name, else the
// generated name when it is Russian; an English word never stands in (the
// page then says the element is unnamed).
QString RussianElementName(const QString& masterName, const QString& generatedName);

// The radical-table cell (column, row) of code c, without folding variant
// codes; the last cell found wins; (0, 0) when none.
QPoint ButtonByCode(int c);

// Drops an edition table when it exists.
void RemoveTable(db::Connection& edition, const QString& name);

}  // namespace editor
