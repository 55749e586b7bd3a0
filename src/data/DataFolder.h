#pragma once
// Finding the data folder at start-up: a marker beside the program, the
// user's or the common data folder, a folder remembered from an earlier
// question, else the user is asked.

#include <QString>

#include <functional>

// "Velmora" or "Zorvane", by edition.
QString EditionFolderName();

// Asks the user for a folder (damaged: the database found was unusable).
// Returns false when the user chose to exit; otherwise DataDirectory holds
// the chosen folder.
using FolderQuestion = std::function<bool(bool damaged)>;

// Fills ExeDirectory-relative AppDataDirectory and DataDirectory. Returns
// false when the user chose "Exit" in the question.
bool DiscoverDataFolder(const FolderQuestion& ask);

// Opens and probes the edition database of DataDirectory; while that fails
// the question comes back with the damaged-database text. A database that
// failed is closed before the next folder is tried. Returns false on "Exit".
bool OpenEditionDatabase(const FolderQuestion& ask);

// The folder remembered by the question, in the working folder.
QString CustomFolderFile();
// Writes it through a temporary file (UTF-8 with a byte-order mark).
bool WriteCustomFolderAddress(const QString& folder);
