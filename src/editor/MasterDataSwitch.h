#pragma once
// The word editor's program-wide switches: "Data from RUZEZAZ" makes every
// panel read the master database instead of the edition, "English data" the
// English half of a Russian master's texts.

#include <QString>

class TTheDataModule;

namespace editor {

// Sets MasterDatabaseInUse, RussianData and MasterWordsInUse for the choice
// and reopens the main connection on the master (normal locking, so the
// editor's own connection can write it) or on the edition (exclusive).
// Returns the reason when the file could not be opened; the program is then
// back on the database it had.
QString SwitchMasterData(TTheDataModule& dm, bool masterInUse, bool italianMaster);

// "English data" while the Russian master is in use.
void SetEnglishData(bool englishData, bool italianMaster);

}  // namespace editor
