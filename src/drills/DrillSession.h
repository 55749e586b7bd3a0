#pragma once
// A drill from its set-up to its results, without widgets: chooses the items
// of the scope, builds the run, tells what a question shows and checks its
// answer, keeps the kana marks and the items a repeated run leaves out.

#include "drills/AnswerCheck.h"
#include "drills/DrillItems.h"
#include "drills/DrillRun.h"
#include "drills/DrillSettings.h"
#include "drills/FlashcardGroups.h"

#include <QRandomGenerator>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace drills {

// What the card of an item shows.
struct CardData {
    int kind = 0;         // 0 kanji, 1 word, 2 kana
    int kanji = 0;        // kanji number (kanji items)
    QString glyph;        // the kanji, the word's writing or the kana
    QString meaning;      // basic meaning / the word's meaning
    QStringList meanings; // a kanji's meaning variants as written
    QString on;           // On readings for display
    QString kun;          // kun readings for display
    QString reading;      // the word's reading, the kana's romaji
    bool difficult = false;
    bool easy = false;
};

class DrillSession {
public:
    DrillSettings S;
    KanaMarks Marks{};
    GroupSet* Groups = nullptr;
    UtilityOf Utility;
    int interfaceLanguage = 1;
    bool russianEdition = false;
    // The kanji scopes; the main window sets both (the search fields of the
    // radical table, and the query on the open database).
    std::function<KanjiScopeInput()> SearchFields;
    // The condition of the user's search scope, for the filter "As in search scope".
    std::function<QString()> UserScope;
    std::function<std::vector<int>(const KanjiScopeInput&, bool* ok, QString* message)> KanjiScope;
    // Kanji data for cards and options (the kanji array in the program).
    struct KanjiFacts {
        QString glyph, nick, onyomi, kunyomi;
        QString kunText;  // the prepared kun list; empty: the coded column stands
    };
    std::function<KanjiFacts(int kanji)> Kanji;

    std::vector<DrillItem> Items;  // kana and group scopes
    std::vector<int> KanjiRows;    // kanji scopes: the kanji of each row
    std::vector<ConfidentItem> Confident;
    bool RunWasRepeated = false;
    DrillRun Run;
    QRandomGenerator Rng{1};

    enum class Start { Started, NoGroups, NoSearchParameters, Refused, Empty };
    // Starts a run; the message for anything but Started.
    Start StartRun(QString* message = nullptr);
    // The message box kind of a refusal: an empty kanji scope is only a
    // message, every other refusal an error.
    int MessageKind(Start r) const;
    void Clear(bool confidentToo);
    bool running() const { return Run.exists(); }

    // Entries of the group box: the groups, and "All groups in the file" when there are two or more.
    int GroupBoxCount() const;
    bool allGroupsChosen() const;

    int ItemCount() const { return S.scope == ScopeKana || S.scope == ScopeGroup ? int(Items.size()) : int(KanjiRows.size()); }
    bool isWord(int item) const;
    int kanjiOf(int item) const;  // 0 for a word or kana
    int wordNumberOf(int item) const;  // a word's number, left-out words too; 0 for others
    int kanaCodePoint(int item, bool* katakana = nullptr) const;
    CardData Card(int item) const;
    OptionFacts Facts(int item) const;
    TypedQuestion Question(int item) const;
    // The value that identifies an item across runs (kanji or kana number, a word's TI).
    int ItemValue(int item) const;

    // Manual input on the current question, typed or drawn as its mode asks.
    AnswerCheckResult CheckCurrent(const QString& typed) const;

    // Marks of the current item: 1 difficult, 2 easy, anything else clears.
    // Kana marks stay here; group marks go to the group (groupChanged is called).
    void MarkCurrent(int tag);
    void MarkItem(int item, int tag);
    // The marking items of the results (tags 1-6, index by tag): 1 wrong ones
    // become difficult, 2 correct ones easy, 3 correct ones lose the difficult
    // mark, 4 wrong ones the easy mark, 5 every difficult mark goes, 6 every
    // easy mark. Which of them would change something; none outside the group
    // and kana scopes.
    std::array<bool, 7> MarkOffers() const;
    // Applies one of them; the number of items changed.
    int ChangeMarks(int tag);
    std::function<void()> GroupChanged;
    // The current item's place in its group, found by its value (positions
    // move when items are deleted or moved); -1 when the group lacks it.
    int PlaceInGroup(int item) const;
    // Deletes the current item from its own group; it leaves the run at the
    // next round. False when the group no longer holds it.
    bool DeleteCurrentFromGroup();
    // Hides the current item from the next round (plain run and slideshow).
    void DropCurrent();
    // The clip mark: the item comes again in a repeated run.
    void ToggleShowAgain();

    // A repeat mode of the results (1-6), or 0 for the whole test again.
    Start Repeat(int mode, QString* message = nullptr);
    // The last repeated run again: the same left-out items and clip marks.
    Start RepeatLast(QString* message = nullptr);

private:
    std::vector<int> chosenGroups() const;
    CardData confidentCard(int entry) const;
};

}  // namespace drills
