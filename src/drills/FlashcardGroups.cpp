/*
 * Keeps the groups of flashcards in one vector and carries out the editor's changes and queries on
 * them. Groups and items are addressed by index, so deleting or moving one changes what later
 * indices mean, and callers must look them up again. Methods check their indices before touching
 * the vector and answer a bad one with an error, false or a neutral value. The adding methods
 * share FindK to keep out values the group already holds, and append at the end, which is what
 * RemoveLastItems relies on. The copied group is held apart from the vector, so it survives
 * changes to the list.
 */
#include "drills/FlashcardGroups.h"

#include <QStringList>

#include <algorithm>

namespace drills {

QString TakeDescription(const QStringList& lines) {
    QString out;
    for (const QString& line : lines) {
        if (!out.isEmpty()) out += QStringLiteral("\\n");
        QString l = line;
        // Doubling the backslashes keeps typed text apart from the break mark: a typed backslash
        // followed by n is stored with two backslashes, so DescriptionLines does not split the
        // line there.
        l.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        out += l;
    }
    return out;
}

QStringList DescriptionLines(const QString& stored) {
    QStringList lines;
    QString cur;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored[i];
        // A backslash that ends the text, or stands before anything but a backslash or n, falls
        // through and is kept as an ordinary character. The doubled form is tested first and skips
        // both characters, so its second half cannot start a break.
        if (c == QLatin1Char('\\') && i + 1 < stored.size()) {
            const QChar d = stored[i + 1];
            if (d == QLatin1Char('\\')) {
                cur += d;
                ++i;
                continue;
            }
            if (d == QLatin1Char('n')) {
                lines << cur;
                cur.clear();
                ++i;
                // A break at the very end opens no empty line after it.
                if (i + 1 == stored.size()) return lines;
                continue;
            }
        }
        cur += c;
    }
    lines << cur;
    return lines;
}

QString GroupListLine(const TDG& g) { return g.Name + QStringLiteral(" [") + QString::number(g.N()) + QLatin1Char(']'); }

QString WithoutBrackets(const QString& s) {
    QString r = s;
    if (r.endsWith(QLatin1Char(']'))) {
        // Searching from the end removes only the count added by GroupListLine: "Verbs [old] [12]"
        // gives "Verbs [old]".
        const qsizetype p = r.lastIndexOf(QLatin1Char('['));
        if (p >= 0) r = r.left(p);
    }
    while (!r.isEmpty() && r.back().isSpace()) r.chop(1);
    return r;
}

bool GroupSet::nameTaken(const QString& name) const {
    // Blanks at the end of a name are not seen in the lists, so they do not
    // tell two names apart: "Verbs " is taken by "Verbs" and by "Verbs ".
    const auto shown = [](QString s) {
        while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
        return s.toLower();
    };
    // Both sides go through the same trimming and lower-casing, while the stored names stay as
    // they were typed.
    const QString n = shown(name);
    return std::any_of(DG.begin(), DG.end(), [&](const TDG& g) { return shown(g.Name) == n; });
}

// The index is written only on success; after an error the caller's variable keeps its old value.
GroupError GroupSet::Adding(const QString& name, const QString& description, int* index) {
    if (name.isEmpty()) return GroupError::EmptyName;
    if (nameTaken(name)) return GroupError::DuplicateName;
    TDG g;
    g.Name = name;
    g.Description = description;
    DG.push_back(std::move(g));
    if (index) *index = DGN() - 1;
    return GroupError::None;
}

GroupError GroupSet::Rename(int g, const QString& name, const QString& description) {
    if (!valid(g)) return GroupError::NoSuchGroup;
    if (name.isEmpty()) return GroupError::EmptyName;
    DG[size_t(g)].Name = name;
    DG[size_t(g)].Description = description;
    return GroupError::None;
}

// The whole group is exchanged, with its items, marks and kept words. A caller that follows the
// group must go on with g - 1.
bool GroupSet::MoveGroupUp(int g) {
    if (!valid(g) || g == 0) return false;
    std::swap(DG[size_t(g)], DG[size_t(g - 1)]);
    return true;
}

bool GroupSet::MoveGroupDown(int g) {
    if (!valid(g) || g + 1 >= DGN()) return false;
    std::swap(DG[size_t(g)], DG[size_t(g + 1)]);
    return true;
}

GroupError GroupSet::CopyGroup(int g) {
    if (!valid(g)) return GroupError::NoSuchGroup;
    // A full copy by value, so later edits to the group, or its deletion, do not reach the buffer.
    // A failed call leaves an earlier copy in place.
    m_buffer = DG[size_t(g)];
    return GroupError::None;
}

GroupError GroupSet::PasteGroup(int* index) {
    if (!m_buffer) return GroupError::NothingCopied;
    // The buffer keeps the name it was copied with, so a paste beside the original is refused
    // until one of the names differs. A refusal leaves the buffer filled for another try.
    if (nameTaken(m_buffer->Name)) return GroupError::DuplicateName;
    DG.push_back(*m_buffer);
    if (index) *index = DGN() - 1;
    m_buffer.reset();  // "Paste group" stays available until one paste succeeds
    return GroupError::None;
}

bool GroupSet::DeleteThisGroup(int g) {
    if (!valid(g)) return false;
    DG.erase(DG.begin() + g);
    return true;
}

int GroupSet::ReloadSelection(int lastSessionGroup, bool previousRunsFile) const {
    if (DGN() == 0) return -1;
    return previousRunsFile && valid(lastSessionGroup) ? lastSessionGroup : 0;
}

bool GroupSet::Marking(int g, int k, int tag) {
    if (!valid(g) || k < 0 || k >= DG[size_t(g)].N()) return false;
    DGItem& it = DG[size_t(g)].Items[size_t(k)];
    // Both flags are assigned from the one tag, so an item marked here is never difficult and easy
    // at once.
    it.Difficult = tag == 1;
    it.Easy = tag == 2;
    return true;
}

int GroupSet::UnmarkAll(int g, int which) {
    if (!valid(g)) return 0;
    int n = 0;
    for (DGItem& it : DG[size_t(g)].Items) {
        // Taken by reference, so that clearing it changes the item itself. Any value of which
        // other than 1 means the easy marks.
        bool& mark = which == 1 ? it.Difficult : it.Easy;
        if (mark) {
            mark = false;
            ++n;
        }
    }
    return n;
}

bool GroupSet::HasDifficult(int g) const {
    return valid(g) && std::any_of(DG[size_t(g)].Items.begin(), DG[size_t(g)].Items.end(),
                                   [](const DGItem& i) { return i.Difficult; });
}

bool GroupSet::HasEasy(int g) const {
    return valid(g) && std::any_of(DG[size_t(g)].Items.begin(), DG[size_t(g)].Items.end(),
                                   [](const DGItem& i) { return i.Easy; });
}

bool GroupSet::GroupContainsKanji(int g) const {
    if (!valid(g)) return true;
    const auto& items = DG[size_t(g)].Items;
    return std::any_of(items.begin(), items.end(), [](const DGItem& i) { return !i.isWord(); });
}

int GroupSet::GroupContainsWords(int g) const {
    if (!valid(g)) return 0;
    const auto& items = DG[size_t(g)].Items;
    return int(std::count_if(items.begin(), items.end(), [](const DGItem& i) { return i.isWord(); }));
}

bool GroupSet::MoreThanHalfAreKanji(int g, int* kanji, int* words) const {
    int a = 0, n = 0;
    if (valid(g)) {
        n = DG[size_t(g)].N();
        a = n - GroupContainsWords(g);
    }
    // The counts are written before the test for an empty group, so the caller gets zeros even for
    // an invalid index.
    if (kanji) *kanji = a;
    if (words) *words = n - a;
    if (n == 0) return true;
    // A strict majority: 3 kanji of 5 items give 6 > 5, true; 2 of 4 give 4 > 4, false.
    return 2 * a > n;
}

int GroupSet::ThisKanjiIsHere(int g, qint64 kanji, int ti) const {
    if (!valid(g)) return -1;
    const auto& items = DG[size_t(g)].Items;
    int found = -1;
    for (int i = 0; i < int(items.size()); ++i) {
        // The two kinds of search exclude each other: ti 0 with a value, or a positive ti with -1.
        // Other combinations match nothing. The loop runs on after a match, so the last one wins,
        // whereas FindK returns the first.
        if (ti == 0 && kanji != -1 && items[size_t(i)].Kanji == kanji) found = i;
        else if (ti > 0 && kanji == -1 && items[size_t(i)].TI == ti) found = i;
    }
    return found;
}

int GroupSet::FindK(int g, qint64 value) const {
    if (!valid(g)) return -1;
    const auto& items = DG[size_t(g)].Items;
    for (int i = 0; i < int(items.size()); ++i)
        if (items[size_t(i)].Kanji == value) return i;
    return -1;
}

AddResult GroupSet::AddKanji(int g, const std::vector<int>& kanji, const UtilityOf& utility) {
    AddResult r;
    if (!valid(g)) {
        r.error = GroupError::NoSuchGroup;
        return r;
    }
    TDG& grp = DG[size_t(g)];
    // The limit counts every offered kanji, before duplicates and refused ones are sorted out: 11
    // offered to a group of 990 make 1001, and nothing is added.
    if (int(kanji.size()) + grp.N() > MaxGroupItems) {
        r.error = GroupError::GroupFull;
        return r;
    }
    for (int k : kanji) {
        // The range is tested before utility is called, so the callback sees only valid kanji
        // numbers. With an empty callback only the range counts.
        if (k < 1 || k > MaxKanjiNumber || (utility && utility(k) >= FirstUneditedUtility)) {
            ++r.refused;
            continue;
        }
        // The search covers items added earlier in this loop, so a list of 5, 5 gives one added
        // and one already there.
        if (FindK(g, k) >= 0) {
            ++r.alreadyThere;
            continue;
        }
        DGItem it;
        it.Kanji = k;
        grp.Items.push_back(it);
        ++r.added;
    }
    // An error is set only when nothing went in; after a partial success the counts tell what was
    // left out.
    if (r.added == 0) {
        if (kanji.size() == 1 && r.refused == 1) r.error = GroupError::NotAllowed;
        else if (r.alreadyThere > 0) r.error = GroupError::AlreadyThere;
    }
    return r;
}

AddResult GroupSet::AddWords(int g, const std::vector<DGItem>& words) {
    AddResult r;
    if (!valid(g)) {
        r.error = GroupError::NoSuchGroup;
        return r;
    }
    // Testing the whole list first means AddWord cannot meet the limit halfway and leave part of
    // the list in the group.
    if (int(words.size()) + DG[size_t(g)].N() > MaxGroupItems) {
        r.error = GroupError::GroupFull;
        return r;
    }
    for (const DGItem& w : words) {
        const AddResult one = AddWord(g, w);
        r.added += one.added;
        r.alreadyThere += one.alreadyThere;
        r.refused += one.refused;
    }
    if (r.added == 0 && r.alreadyThere > 0) r.error = GroupError::AlreadyThere;
    return r;
}

AddResult GroupSet::AddWord(int g, const DGItem& word) {
    AddResult r;
    if (!valid(g)) {
        r.error = GroupError::NoSuchGroup;
        return r;
    }
    TDG& grp = DG[size_t(g)];
    if (grp.N() + 1 > MaxGroupItems) {
        r.error = GroupError::GroupFull;
        return r;
    }
    if (!word.isWord()) {
        r.error = GroupError::NotAllowed;
        r.refused = 1;
        return r;
    }
    // A word counts as present if either its key or its row in the words table matches an item.
    if (FindK(g, word.Kanji) >= 0 || ThisKanjiIsHere(g, -1, word.TI) >= 0) {
        r.error = GroupError::AlreadyThere;
        r.alreadyThere = 1;
        return r;
    }
    DGItem it = word;
    it.Difficult = it.Easy = false;
    grp.Items.push_back(it);
    r.added = 1;
    return r;
}

int GroupSet::RemoveLastItems(int g, int n) {
    if (!valid(g) || n <= 0) return 0;
    auto& items = DG[size_t(g)].Items;
    // Asking for more than the group holds empties it: 8 from a group of 5 removes 5 and returns
    // 5.
    const int take = std::min<int>(n, int(items.size()));
    items.erase(items.end() - take, items.end());
    return take;
}

bool GroupSet::DeleteItem(int g, int k) {
    if (!valid(g) || k < 0 || k >= DG[size_t(g)].N()) return false;
    DG[size_t(g)].Items.erase(DG[size_t(g)].Items.begin() + k);
    return true;
}

bool GroupSet::MoveItem(int g, int from, int to) {
    if (!valid(g)) return false;
    auto& items = DG[size_t(g)].Items;
    const int n = int(items.size());
    if (from < 0 || from >= n || to < 0 || to >= n) return false;
    if (from == to) return true;
    DGItem it = items[size_t(from)];
    items.erase(items.begin() + from);
    // The index to is the item's final place: moving A from 0 to 2 in A B C D first leaves B C D,
    // then gives B C A D. The last index is valid too, as it is then the end of the shortened
    // list.
    items.insert(items.begin() + to, it);
    return true;
}

GroupError GroupSet::MoveItemToGroup(int g, int k, int target, int to) {
    if (!valid(g) || !valid(target) || k < 0 || k >= DG[size_t(g)].N()) return GroupError::NoSuchGroup;
    if (target == g) return GroupError::AlreadyThere;
    // A copy is needed because the erase below destroys the original. It comes after the last
    // check, so a refused move changes neither group.
    DGItem it = DG[size_t(g)].Items[size_t(k)];
    if (FindK(target, it.Kanji) >= 0) return GroupError::AlreadyThere;
    // An item that changes group starts afresh, without its marks.
    it.Difficult = it.Easy = false;
    DG[size_t(g)].Items.erase(DG[size_t(g)].Items.begin() + k);
    auto& dest = DG[size_t(target)].Items;
    // The default of -1, or a place beyond the end, appends the item. The target is a different
    // group, so taking the item out of its old one has not shifted this index.
    if (to < 0 || to > int(dest.size())) dest.push_back(it);
    else dest.insert(dest.begin() + to, it);
    return GroupError::None;
}

}  // namespace drills
