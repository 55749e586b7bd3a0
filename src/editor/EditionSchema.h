#pragma once
// The statements that create the edition database's five tables and their
// indexes, and the master database's tables as far as the editors and the
// builders read and write them. Readers everywhere rely on the exact column
// order, so these texts are the one place that fixes it.

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace editor {

// Which edition a build writes: Velmora takes the Russian columns
// (RusNick, Russian, Rus), Zorvane the English ones (Nick, Meanings, Eng).
enum class Edition { Velmora, Zorvane };

// Edition tables. velmoraNames picks the edition's column names; an Italian
// master always builds with the Zorvane names.
QString KanjiTableSql(bool velmoraNames);
QStringList KanjiIndexSql();
QString TangoTableSql(bool velmoraNames);
QStringList TangoIndexSql();
QString ElementsTableSql(bool velmoraNames);
QStringList ElementsIndexSql();
QString StructureTableSql();
QStringList StructureIndexSql();
// The list of the pad's drawn-cut rows of Structure (DrawnCutStructureTable),
// in the master and the edition alike; readers that do not know it are
// unaffected.
QStringList DrawnCutStructureTableSql();
// The list of the Unfolded rows that only the pad's drawn-cut rows give
// (DrawnCutUnfoldedTable), by the Unfolded row's ID.
QString DrawnCutUnfoldedTableSql();
QString UnfoldedTableSql();
QStringList UnfoldedIndexSql();

// End markers, the last rows of their tables; the start-up probes look for them.
QString ElementsEndMarkerSql();
QString StructureEndMarkerSql();
QString UnfoldedEndMarkerSql();

// Work table of the word builders, created in the master database.
QString JWordsTableSql();

// The 26 reference-book columns of master Kanji in the order of their
// letters A-Z in the edition's Dicts column.
struct DictsColumn {
    QChar letter;
    const char* column;
    bool isText;       // text column: an item when not empty
    bool lowerCased;   // written through LowerCaseCyr
};
const DictsColumn* DictsColumns();  // 26 entries
constexpr int DictsColumnCount = 26;

// Creates every master table (Kanji, Tango, Elements, Structure, Vuzez,
// VuzezSamples) that does not exist yet.
void CreateMasterTables(db::Connection& master);
QStringList MasterTableSql();

}  // namespace editor
