#pragma once
// The flashcard groups of one open group file and what the group editor does
// with them: create, rename, move, copy and paste, delete, marks, adding and
// moving items, and the queries the drill and the editor ask. No widgets here;
// the editor frame calls these and redraws.

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

namespace drills {

constexpr int MaxKanjiNumber = 13108;
constexpr int MaxGroupItems = 1000;
// Kanji whose entry is not edited yet (this utility group or above) never go into a group.
constexpr int FirstUneditedUtility = 60;

// One item of a group. A word item has TI (its row in the words table) above 0;
// Kanji is the kanji number of a kanji item or the word key of a word item.
struct DGItem {
    qint64 Kanji = 0;
    bool Difficult = false;
    bool Easy = false;
    int TI = 0;
    QString TW;  // written form of a word
    QString TT;  // its reading (Reading column)
    QString TH;  // its Hyphens column
    QString TM;  // its short meaning
    bool isWord() const { return TI != 0; }
    bool operator==(const DGItem&) const = default;
    static DGItem OfKanji(qint64 k) {
        DGItem i;
        i.Kanji = k;
        return i;
    }
};

// A word item whose key the words table does not have (the database was
// rebuilt without it). It is not shown, but the file keeps it, so a later
// database that has the word again finds it in its group.
struct KeptWord {
    qint64 Key = 0;
    bool Difficult = false;
    bool Easy = false;
    // Its place: the index of the shown item it stood before (the group's
    // size: after the last), so that a save writes it where it was read.
    int At = 0;
    bool operator==(const KeptWord&) const = default;
};

struct TDG {
    QString Name;
    QString Description;  // one line: "\n" for a line break, backslashes doubled
    std::vector<DGItem> Items;
    std::vector<KeptWord> Kept;
    int N() const { return int(Items.size()); }
    bool operator==(const TDG&) const = default;
};

// The memo's lines as one stored description (TakeDescription) and back.
QString TakeDescription(const QStringList& lines);
QStringList DescriptionLines(const QString& stored);

// "Name [N]", the line of the group list.
QString GroupListLine(const TDG& g);
// The text before the last "[" of a line that ends with "]", without trailing blanks.
QString WithoutBrackets(const QString& s);

enum class GroupError { None, EmptyName, DuplicateName, NoSuchGroup, NothingCopied, GroupFull, NotAllowed, AlreadyThere };

// What an adding of items gives.
struct AddResult {
    GroupError error = GroupError::None;
    int added = 0;         // items put into the group
    int alreadyThere = 0;  // offered items the group holds already (not added again)
    int refused = 0;       // kanji without an edited entry, or out of range
};

// Answers the utility group of a kanji number (the kanji array); groups refuse
// kanji at FirstUneditedUtility or above.
using UtilityOf = std::function<int(int kanji)>;

class GroupSet {
public:
    std::vector<TDG> DG;
    int DGN() const { return int(DG.size()); }
    bool valid(int g) const { return g >= 0 && g < DGN(); }

    // New group with this name at the end; the name must not equal another
    // group's name without regard to case. Returns the error, or None and the index.
    GroupError Adding(const QString& name, const QString& description, int* index = nullptr);
    // Renaming does not test the name against the other groups.
    GroupError Rename(int g, const QString& name, const QString& description);
    // Exchanges group g with its neighbour; false at the end of the list.
    bool MoveGroupUp(int g);
    bool MoveGroupDown(int g);
    // The copy buffer lives for the whole run, across files.
    GroupError CopyGroup(int g);
    GroupError PasteGroup(int* index = nullptr);
    bool HasCopiedGroup() const { return m_buffer.has_value(); }
    // Removes group g; false when there is no such group.
    bool DeleteThisGroup(int g);
    // The group a refilled list selects: the previous run's group when it is
    // this file's and still there, else the first (-1 with none).
    int ReloadSelection(int lastSessionGroup, bool previousRunsFile) const;

    // Marks of item k of group g: 1 difficult, 2 easy, any other tag clears both.
    bool Marking(int g, int k, int tag);
    // Clears every difficult (which 1) or easy (which 2) mark; how many were cleared.
    int UnmarkAll(int g, int which);
    bool HasDifficult(int g) const;
    bool HasEasy(int g) const;

    // Queries the drill and the editor ask.
    bool GroupContainsKanji(int g) const;   // true for an invalid index
    int GroupContainsWords(int g) const;    // number of word items
    bool MoreThanHalfAreKanji(int g, int* kanji = nullptr, int* words = nullptr) const;
    // Index of the last item with this kanji number or word key (ti 0), or of
    // the last word item of row ti (kanji -1); -1 when there is none.
    int ThisKanjiIsHere(int g, qint64 kanji, int ti) const;
    int FindK(int g, qint64 value) const;  // first item with this Kanji value, -1 when none

    // Adding: a kanji, a word, or a list of kanji. The whole adding is refused
    // when it would pass MaxGroupItems.
    AddResult AddKanji(int g, const std::vector<int>& kanji, const UtilityOf& utility);
    AddResult AddWord(int g, const DGItem& word);
    // A list of words in its order; words the group holds already (or met
    // earlier in the list) pass silently. The whole list is refused when it
    // would take the group past MaxGroupItems.
    AddResult AddWords(int g, const std::vector<DGItem>& words);
    // Takes back the last n items (the "Cancel the adding" command).
    int RemoveLastItems(int g, int n);

    // Moving items: within a group (to index to, counted after taking it out)
    // and to the end or a place of another group.
    bool DeleteItem(int g, int k);
    bool MoveItem(int g, int from, int to);
    GroupError MoveItemToGroup(int g, int k, int target, int to = -1);

private:
    bool nameTaken(const QString& name) const;
    std::optional<TDG> m_buffer;
};

}  // namespace drills
