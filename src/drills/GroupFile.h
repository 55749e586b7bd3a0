#pragma once
// The flashcard group file (.kdg): UTF-8 text with a byte-order mark, CR LF
// lines; a title, a notice, then per group a "." name line, a description
// line and item lines of at most ten items ("*" difficult, "#" easy, "T" a
// word key, "," between items, "." after the last), and "END".
//
// The reader never stops on damage: a bad item marks its group's description
// and ends the group, and the reading goes on with the next line as a new group.
// Files are written to a temporary file and renamed over the old one.

#include "drills/FlashcardGroups.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace drills {

// Larger files are not read at all: no real group file comes near this.
constexpr qint64 MaxGroupFileBytes = 8 * 1024 * 1024;
constexpr int MaxGroupsInFile = 10000;

extern const QString CorruptedMark;     // "  CORRUPTED FILE!   "
extern const QString CorruptedName;     // "(corrupted name)"

// What the words table gives for a word key.
struct GroupWord {
    int Nomer = 0;
    QString TW, TT, TH, TM;
};
using WordLookup = std::function<std::optional<GroupWord>(qint64 key)>;

// The text of a whole file; russian picks the Russian title and notice.
QByteArray FormatGroupFile(const std::vector<TDG>& groups, bool russian);

enum class GroupFileProblem {
    None,
    Missing,        // no such file
    Unreadable,     // cannot be opened
    TooLarge,       // above MaxGroupFileBytes: nothing read
    NotText,        // NUL bytes: not a group file, nothing read
    NoGroups,       // text without any group (a wrong or foreign file)
    UnknownHeader,  // groups read, but the file does not begin with a group file's title
    Damaged,        // groups read, some marked as corrupted
};

struct GroupFileReport {
    GroupFileProblem problem = GroupFileProblem::None;
    bool headerKnown = false;     // the first line is one of the two titles
    int groupsRead = 0;
    int corruptedGroups = 0;
    int wordsKept = 0;            // word keys the words table does not have, kept for the file
    bool textAfterEnd = false;    // lines after "END" (damage: the reader does not take them)
    bool bad() const { return problem != GroupFileProblem::None && problem != GroupFileProblem::Missing; }
};

// Appends the groups of the text to groups (the caller empties it first when
// it replaces them). words may be empty: then every word key is kept unresolved.
GroupFileReport ParseGroupFile(const QByteArray& bytes, const WordLookup& words, std::vector<TDG>& groups);
GroupFileReport ReadGroupsFile(const QString& path, const WordLookup& words, std::vector<TDG>& groups);

// Writes through a temporary file renamed over path; false with the reason.
// The old file stays until the new one is whole: deleting it first would
// lose every group on a failed write.
bool SaveGroupsInFile(const QString& path, const std::vector<TDG>& groups, bool russian, QString* error = nullptr);

// The message for a read that had a problem, in the interface language
// (empty for none and for a missing file).
QString GroupFileMessage(const GroupFileReport& report, const QString& fileName);

// Copies a damaged file aside ("NAME.damaged", numbered when taken) before the
// first save over it, so nothing the reader could not take is lost. Returns the copy's path.
QString KeepDamagedCopy(const QString& path);

// Copies every *.kdg of fromDir into groupsDir (made when missing) unless a
// file of that name is there already. Returns how many were copied.
int InstallStockGroupFiles(const QString& fromDir, const QString& groupsDir);

// Where the maker leaves an edition's stock group files: a folder beside the
// database named after it ("zorvane-groups" for zorvane.db), so that both
// editions made into one folder keep their own samples.kdg and kotoba.kdg.
QString StockGroupsFolder(const QString& databasePath);
// The folder start-up copies the stock files from: the database's own, else
// (a database made before the files had one) the database's folder.
QString StockGroupsSource(const QString& databasePath);

// The other group files offered before a group run: of the first eight .kdg
// names of the folder's listing (without extension), samples, kotoba and JLPT
// first, then the rest in listing order; never the current file. Names
// compare without case. Empty when the folder holds fewer than two files.
QStringList OtherGroupFiles(const QStringList& listing, const QString& current);

// Whether two paths name the same group file: the file dialog writes a path
// in its own form (absolute, links resolved), the program keeps the form it
// built from the data folder.
bool SameGroupFile(const QString& a, const QString& b);

}  // namespace drills
