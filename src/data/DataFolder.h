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

// Told about a small file that is too big to read (path, the cap in bytes).
using FileTooBig = std::function<void(const QString& path, qint64 maxBytes)>;

// Fills ExeDirectory-relative AppDataDirectory and DataDirectory. Returns
// false when the user chose "Exit" in the question. A remembered-folder file
// above its cap is not read (tooBig is told) and the question follows.
bool DiscoverDataFolder(const FolderQuestion& ask, const FileTooBig& tooBig = {});

// The edition database the search above will find without asking, judged
// before it runs and without changing anything; empty when only a remembered
// folder or the question can tell.
QString LikelyEditionDatabasePath();

// Opens and probes the edition database of DataDirectory; while that fails
// the question comes back with the damaged-database text. A database that
// failed is closed before the next folder is tried. Returns false on "Exit".
bool OpenEditionDatabase(const FolderQuestion& ask);

// The folder remembered by the question, in the working folder.
QString CustomFolderFile();
// Writes it through a temporary file (UTF-8 with a byte-order mark).
bool WriteCustomFolderAddress(const QString& folder);
