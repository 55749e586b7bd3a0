/*
 * Turns the chosen scope into a numbered list of drill items, starts a run over it, and answers
 * the run's and the frame's questions about an item by its index. Kana and group scopes fill
 * Items, the kanji scopes fill KanjiRows, and Run receives the length of the list and calls back
 * through Facts and ItemValue. Indexes hold until the next StartRun rebuilds the lists, so
 * whatever must outlive a run (confident items, clip marks) is kept by value. Repeat therefore
 * reads the finished run first, extends Confident, and then calls StartRun, which hands Confident
 * to the list builders.
 */
#include "drills/DrillSession.h"

#include "drills/GroupWords.h"

#include "toolkit/Syllables.h"

#include <algorithm>

namespace drills {

namespace {

// Language 2 picks the Russian text and 3 the Italian; every other number falls back to English.
QString tr3(int lang, const char* ru, const char* en, const char* it) {
    return QString::fromUtf8(lang == 2 ? ru : lang == 3 ? it : en);
}

// On readings for display: "*a*,*aku*" -> "A, AKU".
QString onForDisplay(const QString& stored) {
    QStringList out;
    for (QString part : stored.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        part.remove(QLatin1Char('*'));
        // Checked again after the asterisks are gone: a part made of asterisks alone passes
        // SkipEmptyParts but would leave a stray comma in the joined text.
        if (!part.isEmpty()) out << part.toUpper();
    }
    return out.join(QStringLiteral(", "));
}

}  // namespace

// Two or more groups get one extra entry that stands for all of them: 3 groups give 4 entries, 1
// group gives 1.
int DrillSession::GroupBoxCount() const {
    const int n = Groups ? Groups->DGN() : 0;
    return n > 1 ? n + 1 : n;
}

// The index one past the last group means all groups: with 3 groups (0 to 2) that is S.group 3.
// With a single group there is no such choice.
bool DrillSession::allGroupsChosen() const { return Groups && Groups->DGN() > 1 && S.group == Groups->DGN(); }

// Comes back empty when there is no group file or S.group is not valid; StartRun reports that as
// NoGroups.
std::vector<int> DrillSession::chosenGroups() const {
    std::vector<int> g;
    if (!Groups) return g;
    if (allGroupsChosen()) {
        for (int i = 0; i < Groups->DGN(); ++i) g.push_back(i);
    } else if (Groups->valid(S.group)) {
        g.push_back(S.group);
    }
    return g;
}

// Resetting Run also discards its clip marks. Confident survives unless asked for, and as long as
// it does, the next StartRun still passes it to the list builders.
void DrillSession::Clear(bool confidentToo) {
    Run = DrillRun{};
    Items.clear();
    KanjiRows.clear();
    if (confidentToo) {
        Confident.clear();
        RunWasRepeated = false;
    }
}

// Builds the items of the scope, refuses with a message when there is nothing to ask, and
// otherwise sets up a new Run. Confident is read here but not changed; the callers decide what it
// holds.
DrillSession::Start DrillSession::StartRun(QString* message) {
    const int lang = interfaceLanguage;
    auto say = [message](const QString& m) {
        if (message) *message = m;
    };
    Items.clear();
    KanjiRows.clear();
    int knj = 0, wrd = 0;
    if (S.scope == ScopeKana) {
        Items = KanaItems(S.withVoiced, S.filter, S.kanaFilter, Marks, Confident);
        knj = int(Items.size());
    } else if (S.scope == ScopeGroup) {
        const std::vector<int> g = chosenGroups();
        if (g.empty()) {
            say(tr3(lang, "Ни одной группы не создано!", "No groups are available!", "Nessun gruppo disponibile!"));
            return Start::NoGroups;
        }
        Items = GroupItems(*Groups, g, S.filter, Utility, Confident);
        // The counts come from the groups themselves, not from Items, which the filter and the
        // confident list may have made shorter. A group of 12 entries with 5 words adds 5 to wrd
        // and 7 to knj.
        for (int i : g) {
            const int w = Groups->GroupContainsWords(i);
            wrd += w;
            knj += Groups->DG[size_t(i)].N() - w;
        }
    } else {
        KanjiScopeInput in;
        if (S.scope == ScopeSpecified) {
            in = SearchFields ? SearchFields() : KanjiScopeInput{};
            // A radical counts when its number is above 0, and text made of spaces counts as no
            // entry. Without a SearchFields callback the input is empty, so the start ends here
            // too.
            const bool any = std::any_of(in.selectedRadicals.begin(), in.selectedRadicals.end(), [](int r) { return r > 0; }) ||
                             !in.reading.trimmed().isEmpty() || !in.meaning.trimmed().isEmpty() ||
                             !in.strokes.text.trimmed().isEmpty();
            if (!any) {
                say(tr3(lang, "Пожалуйста, выберите параметры поиска\n(чтение, значение, радикалы...)",
                        "Please specify some search parameters\n(reading, meaning, radicals...)",
                        "Si prega di specificare alcuni parametri di ricerca\n(letture, significati, radicali...)"));
                return Start::NoSearchParameters;
            }
            in.specified = true;
        }
        // Set after the search fields were fetched, because that assignment replaces the whole of
        // in and would wipe anything filled earlier.
        in.filter = S.filter;
        if (UserScope) in.userScope = UserScope();
        in.interfaceLanguage = lang;
        in.russianEdition = russianEdition;
        // Confident words have Kanji 0 and no kanji to leave out, so they are passed over.
        for (const ConfidentItem& c : Confident)
            if (c.Kanji > 0) in.confident.push_back(c.Kanji);
        // Starts as false, so a session without a KanjiScope callback is refused instead of
        // running on an empty list.
        bool ok = false;
        QString why;
        if (KanjiScope) KanjiRows = KanjiScope(in, &ok, &why);
        if (!ok) {
            say(why);
            return Start::Refused;
        }
        knj = int(KanjiRows.size());
    }
    // A scope with entries can still end here, for instance when a repeat has moved the last of
    // them to the confident list.
    if (ItemCount() == 0) {
        if (S.scope == ScopeKana || S.scope == ScopeGroup)
            say(tr3(lang, "Группа пуста!", "The group is empty!", "Il gruppo è vuoto!"));
        else
            say(tr3(lang, "Иероглифов не найдено", "No kanji were found", "Nessun kanji è stato trovato"));
        return Start::Empty;
    }
    // Saved across the reset of Run, since Repeat puts the marks of the finished run there just
    // before calling StartRun.
    const std::vector<int> marked = Run.MarkedByClip;
    Run = DrillRun{};
    Run.MarkedByClip = marked;
    Run.Setup.mode = S.mode;
    Run.Setup.scope = S.scope;
    Run.Setup.guess = S.guess;
    Run.Setup.choices = S.choices;
    Run.Setup.attempts = S.attempts;
    Run.Setup.randomOrder = S.randomOrder;
    Run.Setup.randomizeEachRound = S.randomizeEachRound;
    Run.Setup.kanjiInGroup = knj;
    Run.Setup.wordsInGroup = wrd;
    // Both callbacks hold the address of this session, so the run must not outlive it, and a
    // copied session's run would go on asking the old one. They are set, like the setup and the
    // marks, before MakeTheList builds the options.
    Run.Facts = [this](int item) { return Facts(item); };
    Run.ItemValue = [this](int item) { return ItemValue(item); };
    Run.ConfidentCount = int(Confident.size());
    Run.MakeTheList(ItemCount(), Rng);
    return Start::Started;
}

// Gives 1 for a kanji scope that found nothing and 0 for every other outcome, an empty group or
// kana set included.
int DrillSession::MessageKind(Start r) const {
    return r == Start::Empty && S.scope != ScopeKana && S.scope != ScopeGroup ? 1 : 0;
}

// Words occur in the group scope alone. Negative codes such as an unfilled option or a confident
// one give false.
bool DrillSession::isWord(int item) const {
    return (S.scope == ScopeGroup) && item >= 0 && item < int(Items.size()) && Items[size_t(item)].isWord();
}

int DrillSession::wordNumberOf(int item) const {
    // Option -5 is entry 3 of the confident list (-2 - -5). An entry with Kanji 0 is a word; for a
    // kanji or an entry out of range the result is 0.
    if (isConfidentOption(item)) {
        const int e = confidentEntry(item);
        return e >= 0 && e < int(Confident.size()) && Confident[size_t(e)].Kanji == 0 ? Confident[size_t(e)].TI : 0;
    }
    return isWord(item) ? Items[size_t(item)].TI : 0;
}

// Gives 0 when the item has no kanji: kana, words, negative option codes and indexes past the end
// of the list.
int DrillSession::kanjiOf(int item) const {
    if (item < 0) return 0;
    if (S.scope == ScopeKana) return 0;
    if (S.scope == ScopeGroup) return item < int(Items.size()) ? std::max(0, Items[size_t(item)].Kanji) : 0;
    return item < int(KanjiRows.size()) ? KanjiRows[size_t(item)] : 0;
}

int DrillSession::kanaCodePoint(int item, bool* katakana) const {
    if (S.scope != ScopeKana || item < 0 || item >= int(Items.size())) return 0;
    const int e = Items[size_t(item)].N;
    // h is the number of syllables in one script. Under filter 2 the numbers 1 to h are hiragana
    // and the rest katakana: if h were 46, number 50 would be katakana syllable 4.
    const int h = KanaCount(S.withVoiced, 2) / 2;
    const bool kata = S.filter == 1 || (S.filter == 2 && e > h);
    const int i = S.filter == 2 && e > h ? e - h : e;
    // Written for a valid item only; an early return leaves the caller's variable as it was, so
    // callers set it to false first.
    if (katakana) *katakana = kata;
    return KanaBySyllableNumber(i, kata, 1);
}

CardData DrillSession::confidentCard(int entry) const {
    CardData c;
    if (entry < 0 || entry >= int(Confident.size())) return c;
    const ConfidentItem& e = Confident[size_t(entry)];
    // Tested before the scope, so a word entry shows as a word whatever the scope. For the other
    // entries the scope decides whether Kanji holds a kana number or a kanji.
    if (e.TI != 0) {
        c.kind = 1;
        c.glyph = e.TW;
        c.meaning = e.TM;
        // Keeps the part before the first asterisk: "abc*def" gives "abc".
        c.reading = e.TT.section(QLatin1Char('*'), 0, 0);
        return c;
    }
    if (S.scope == ScopeKana) {
        // The kana number as the items of this scope count it.
        c.kind = 2;
        const int h = KanaCount(S.withVoiced, 2) / 2;
        const bool kata = S.filter == 1 || (S.filter == 2 && e.Kanji > h);
        const int i = S.filter == 2 && e.Kanji > h ? e.Kanji - h : e.Kanji;
        const int cp = KanaBySyllableNumber(i, kata, 1);
        c.glyph = cp ? QString(QChar(cp)) : QString();
        // Katakana code points lie 96 above their hiragana (12450 for ア, 12354 for あ), so both
        // scripts go through the same hiragana notation.
        c.reading = NormalizeNotation(KanaToNotation(kata ? cp - 96 : cp)).toUpper();
        return c;
    }
    c.kind = 0;
    c.kanji = e.Kanji;
    if (Kanji) {
        const KanjiFacts f = Kanji(c.kanji);
        c.glyph = f.glyph;
        c.meanings = ShownMeaningVariants(f.nick);
        c.meaning = c.meanings.join(QStringLiteral(", "));
        // When no meaning variant is left to show, the stored text stands in, so the card is not
        // blank.
        if (c.meaning.isEmpty()) c.meaning = f.nick;
        c.on = onForDisplay(f.onyomi);
        c.kun = KunReadings(f.kunyomi).join(QStringLiteral(", "));
    }
    return c;
}

// Unlike an index, this value still names the same item after the lists are rebuilt. Confident
// kana and kanji and the clip marks are therefore stored by it.
int DrillSession::ItemValue(int item) const {
    if (S.scope == ScopeKana) return item >= 0 && item < int(Items.size()) ? Items[size_t(item)].N : 0;
    if (isWord(item)) return Items[size_t(item)].TI;
    return kanjiOf(item);
}

CardData DrillSession::Card(int item) const {
    CardData c;
    // Must come first: confident options are negative and would fail every index check below.
    if (isConfidentOption(item)) return confidentCard(confidentEntry(item));
    if (S.scope == ScopeKana) {
        c.kind = 2;
        bool kata = false;
        const int cp = kanaCodePoint(item, &kata);
        c.glyph = cp ? QString(QChar(cp)) : QString();
        const int hira = kata ? cp - 96 : cp;
        c.reading = NormalizeNotation(KanaToNotation(hira)).toUpper();
        if (item >= 0 && item < int(Items.size())) {
            c.difficult = Items[size_t(item)].Difficult;
            c.easy = Items[size_t(item)].Easy;
        }
        return c;
    }
    if (isWord(item)) {
        const DrillItem& it = Items[size_t(item)];
        c.kind = 1;
        c.glyph = it.TW;
        c.meaning = it.TM;
        c.reading = it.TT.section(QLatin1Char('*'), 0, 0);
        c.difficult = it.Difficult;
        c.easy = it.Easy;
        return c;
    }
    c.kind = 0;
    c.kanji = kanjiOf(item);
    if (Kanji) {
        const KanjiFacts f = Kanji(c.kanji);
        c.glyph = f.glyph;
        c.meanings = ShownMeaningVariants(f.nick);
        c.meaning = c.meanings.join(QStringLiteral(", "));
        if (c.meaning.isEmpty()) c.meaning = f.nick;
        c.on = onForDisplay(f.onyomi);
        c.kun = KunReadings(f.kunyomi).join(QStringLiteral(", "));
    }
    // Marks exist for items of a group; KanjiRows holds bare numbers, so cards of the other kanji
    // scopes keep the default flags.
    if (S.scope == ScopeGroup && item >= 0 && item < int(Items.size())) {
        c.difficult = Items[size_t(item)].Difficult;
        c.easy = Items[size_t(item)].Easy;
    }
    return c;
}

OptionFacts DrillSession::Facts(int item) const {
    OptionFacts f;
    if (isWord(item)) {
        const DrillItem& it = Items[size_t(item)];
        f.word = true;
        f.meaning = it.TM;
        // The bar keeps the two parts apart, so that "ab" with "c" does not compare equal to "a"
        // with "bc".
        f.reading = it.TT + QLatin1Char('|') + it.TH;
        return f;
    }
    f.kanji = kanjiOf(item);
    if (S.scope == ScopeKana) {
        // kanjiOf gives 0 for all kana, which would make them look alike to the option test; the
        // index keeps each one distinct.
        f.kanji = item;
        return f;
    }
    if (Kanji && f.kanji > 0) {
        const KanjiFacts k = Kanji(f.kanji);
        f.meaning = k.nick.section(QLatin1Char('*'), 0, 0);
        f.on = k.onyomi;
        const QStringList kun = KunReadings(k.kunyomi);
        f.firstKun = kun.isEmpty() ? QString() : kun.first();
    }
    return f;
}

TypedQuestion DrillSession::Question(int item) const {
    TypedQuestion q;
    q.guess = S.guess;
    q.direction = S.direction;
    q.interfaceLanguage = interfaceLanguage;
    q.russianEdition = russianEdition;
    q.wordInput = S.wordInput;
    if (S.scope == ScopeKana) {
        q.kind = TypedQuestion::Kana;
        bool kata = false;
        const int cp = kanaCodePoint(item, &kata);
        // The sound is passed on as hiragana for both scripts, while written keeps the character
        // as the card shows it.
        q.kana = kata ? cp - 96 : cp;
        q.written = cp ? QString(QChar(cp)) : QString();
    } else if (isWord(item)) {
        q.kind = TypedQuestion::Word;
        bool italic = false;  // the bar of an italic gloss is no part of the answer
        q.meaning = RefinedText(Items[size_t(item)].TM, italic);
        q.reading = Items[size_t(item)].TT;
        q.written = Items[size_t(item)].TW;
    } else {
        q.kind = TypedQuestion::Kanji;
        if (Kanji) {
            const KanjiFacts k = Kanji(kanjiOf(item));
            q.nick = k.nick;
            q.onyomi = k.onyomi;
            q.kunyomi = k.kunyomi;
            q.written = k.glyph;
        }
        q.noKunMessage = tr3(interfaceLanguage, "без куна", "no kun", "no Kun");
    }
    return q;
}

// Judges the typed text without recording it; the attempt and the counters change when the result
// is given to Run.Enter.
AnswerCheckResult DrillSession::CheckCurrent(const QString& typed) const {
    if (!Run.exists()) return {};
    return CheckAnswer(typed, Question(Run.node().Nomer));
}

// Finds the item in its own group (GN), which under all groups differs from item to item. A word
// is looked up by its key first and by its number TI if the key is not found. The result is -1 for
// other scopes and for items not found.
int DrillSession::PlaceInGroup(int item) const {
    if (S.scope != ScopeGroup || !Groups || item < 0 || item >= int(Items.size())) return -1;
    const DrillItem& it = Items[size_t(item)];
    if (!Groups->valid(it.GN)) return -1;
    if (it.isWord()) {
        const int byKey = Groups->FindK(it.GN, it.Key);
        return byKey >= 0 ? byKey : Groups->ThisKanjiIsHere(it.GN, -1, it.TI);
    }
    return Groups->FindK(it.GN, it.Kanji);
}

void DrillSession::MarkCurrent(int tag) {
    if (Run.exists()) MarkItem(Run.node().Nomer, tag);
}

// The index of an offer is the tag ChangeMarks takes; entry 0 stays false. An offer is on as soon
// as one question of the run would justify it.
std::array<bool, 7> DrillSession::MarkOffers() const {
    std::array<bool, 7> on{};
    if (!Run.exists() || (S.scope != ScopeGroup && S.scope != ScopeKana)) return on;
    const int correct = Run.CorrectlyChosenCounter, answered = Run.Answered();
    for (const RunNode* np : Run.ResultNodes()) {
        const RunNode& n = *np;
        if (n.Nomer < 0 || n.Nomer >= int(Items.size())) continue;
        const DrillItem& it = Items[size_t(n.Nomer)];
        const bool D = it.Difficult, E = it.Easy;
        if (Run.isCorrect(n)) {
            on[3] = on[3] || D;
            // Marking right answers as easy is offered only when some answers were wrong, and
            // marking wrong ones as difficult only when some were right. With 7 of 10 right both
            // can appear; with 10 of 10 or 0 of 10 neither does.
            on[2] = on[2] || (!D && !E && correct > 0 && correct < answered);
        } else if (Run.isWrong(n)) {
            on[4] = on[4] || E;
            on[1] = on[1] || (!E && !D && correct > 0);
        }
        // These two look at the mark alone, so skipped and unanswered questions count as well.
        on[5] = on[5] || D;
        on[6] = on[6] || E;
    }
    return on;
}

// Applies one offer to all questions of the run and returns how many items changed. Tags 1 and 2
// set a mark, 3 to 6 clear one; any other tag changes nothing.
int DrillSession::ChangeMarks(int tag) {
    if (!Run.exists() || (S.scope != ScopeGroup && S.scope != ScopeKana)) return 0;
    int changed = 0;
    std::vector<int> seen;
    for (const RunNode* np : Run.ResultNodes()) {
        const RunNode& n = *np;
        if (n.Nomer < 0 || n.Nomer >= int(Items.size())) continue;
        // An item met twice (a repeated question) is changed once.
        if (std::find(seen.begin(), seen.end(), n.Nomer) != seen.end()) continue;
        // Recorded before the tag is tested, so the first question asked about an item settles its
        // mark even if that one changes nothing.
        seen.push_back(n.Nomer);
        const DrillItem& it = Items[size_t(n.Nomer)];
        const bool correct = Run.isCorrect(n), wrong = Run.isWrong(n);
        int mark = -1;
        switch (tag) {
        case 1: if (wrong && !it.Difficult) mark = 1; break;
        case 2: if (correct && !it.Easy) mark = 2; break;
        case 3: if (correct && it.Difficult) mark = 0; break;
        case 4: if (wrong && it.Easy) mark = 0; break;
        case 5: if (it.Difficult) mark = 0; break;
        case 6: if (it.Easy) mark = 0; break;
        default: break;
        }
        if (mark < 0) continue;
        MarkItem(n.Nomer, mark);
        ++changed;
    }
    return changed;
}

void DrillSession::MarkItem(int item, int tag) {
    if (!Run.exists()) return;
    if (item < 0 || item >= int(Items.size())) return;
    DrillItem& it = Items[size_t(item)];
    // The two marks exclude each other: setting one clears the other, and a tag other than 1 or 2
    // clears both.
    it.Difficult = tag == 1;
    it.Easy = tag == 2;
    if (S.scope == ScopeKana) {
        // Marks is indexed from 0 while N counts from 1, and it stores the codes the other way
        // round: tag 1 is kept as 2 and tag 2 as 1. Kana number 5 marked difficult sets Marks[4]
        // to 2.
        if (it.N >= 1 && it.N <= int(Marks.size())) Marks[size_t(it.N - 1)] = tag == 1 ? 2 : tag == 2 ? 1 : 0;
    } else if (S.scope == ScopeGroup && Groups) {
        // The item's own group, also when the run takes all groups of the
        // file: a mark the drill shows but the file does not keep would be
        // lost at the next opening.
        const int k = PlaceInGroup(item);
        // GroupChanged is called only after Marking reports success.
        if (k >= 0 && Groups->Marking(it.GN, k, tag) && GroupChanged) GroupChanged();
    }
}

bool DrillSession::DeleteCurrentFromGroup() {
    if (!Run.exists() || !Groups) return false;
    const int item = Run.node().Nomer;
    const int k = PlaceInGroup(item);
    // Set before the deletion is tried, so the question leaves the run at the next round even if
    // the group gives up nothing. The entry in Items stays, because removing it would shift the
    // indexes the other nodes hold.
    Run.node().Dropped = 2;
    // From the item's own group, also under all groups: the group the editor
    // happens to show may lack the item (the card would say "Deleted" with
    // nothing deleted) or hold the same kanji for another purpose.
    if (k < 0 || !Groups->DeleteItem(Items[size_t(item)].GN, k)) return false;
    if (GroupChanged) GroupChanged();
    return true;
}

// Takes the question out of the coming rounds and leaves the group itself untouched.
void DrillSession::DropCurrent() {
    if (Run.exists()) Run.node().Dropped = 1;
}

void DrillSession::ToggleShowAgain() {
    if (Run.exists()) Run.node().ShowAgain = !Run.node().ShowAgain;
}

// Mode 0 or below starts afresh, without confident items or clip marks. Other modes add to
// Confident, so repeats narrow step by step: after 15 right and 5 wrong answers with nothing
// marked, mode 1 moves 15 items there and asks the other 5.
DrillSession::Start DrillSession::Repeat(int mode, QString* message) {
    if (mode <= 0) {
        Clear(true);
        return StartRun(message);
    }
    // The questions this mode leaves out join the confident ones; clip marks carry over.
    for (int item : Run.LeftOutBy(mode)) {
        ConfidentItem c;
        if (isWord(item)) {
            const DrillItem& it = Items[size_t(item)];
            c.TI = it.TI;
            c.TW = it.TW;
            c.TT = it.TT;
            c.TH = it.TH;
            c.TM = it.TM;
        } else {
            // In the kana scope this is the kana number, which confidentCard reads back from the
            // same field.
            c.Kanji = ItemValue(item);
        }
        Confident.push_back(c);
    }
    std::vector<int> marked;
    // Collected as values while Items still belongs to the finished run; StartRun renumbers the
    // items.
    for (int item : Run.Marked()) marked.push_back(ItemValue(item));
    Run.MarkedByClip = marked;
    RunWasRepeated = true;
    return StartRun(message);
}

// Adds nothing to Confident, unlike Repeat, so with the same settings the last selection is asked
// again, right answers included.
DrillSession::Start DrillSession::RepeatLast(QString* message) {
    // StartRun keeps the run's clip marks and leaves the confident items out.
    RunWasRepeated = true;
    return StartRun(message);
}

}  // namespace drills
