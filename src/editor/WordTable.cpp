/*
 * Builds the work table JWords from master Tango and numbers its words in Japanese syllable order.
 * BuildJWords runs the three steps: FillJWords copies the usable words and adds the kun words,
 * FillA1A6 turns each reading into numeric sort keys, and AssignNumbers sorts by those keys and
 * writes NewNomer. Each step commits separately and reads what the one before it left in JWords,
 * so the order is fixed and a later failure leaves the earlier results in place. The marks for the
 * letter "i" and the labelled English meanings are put in while copying. MarkOneKanjiWords stands
 * apart and touches only Tango.
 */
#include "editor/WordTable.h"

#include "editor/KunWords.h"
#include "platform/db/Database.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"

#include <QHash>

#include <vector>

namespace editor {

namespace {

constexpr qint64 kFirstMarkerNumber = 100001;
constexpr qint64 kFirstSampleNumber = 500000;

bool isVowel(QChar c) { return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u'; }
int RowCount(db::Connection& c, const QString& table) {
    db::Statement st(c, QStringLiteral("Select count(*) from ") + table);
    return st.step() ? st.columnInt(0) : 0;
}
bool oneOf(QChar c, const char* set) {
    for (const char* p = set; *p; ++p)
        if (c == QLatin1Char(*p)) return true;
    return false;
}
// Outside the string this gives a null character, which equals no letter or star. AddIMarks can
// therefore look several places back without checking bounds.
QChar at(const QString& s, qsizetype i) { return i >= 0 && i < s.size() ? s[i] : QChar(); }

// Restores KatakanaSection, which the reading decoder switches.
class KatakanaScope {
public:
    KatakanaScope() : m_saved(KatakanaSection) {}
    // Runs on an exception too, so a failing decoder cannot leave the global switched for the next
    // reading.
    ~KatakanaScope() { KatakanaSection = m_saved; }

private:
    bool m_saved;
};

}  // namespace

int KunWordBase(db::Connection& master) {
    db::Statement st(master, QStringLiteral("Select max(Nomer) from Tango"));
    const qint64 highest = st.step() && !st.isNull(0) ? st.columnInt64(0) : 0;
    // An empty table has a NULL maximum and gives 90001, as does any maximum up to 90000; a
    // maximum of 95000 gives 95001.
    return highest < 90001 ? 90001 : int(highest + 1);
}

// Gives a two-letter syllable a two-digit code whose order is the sort order. Plain, voiced and
// p-syllables of one kana share a code ("ha", "ba" and "pa" are all 41), so they fall together in
// A1 to A6; ModifyA1A6 keeps the difference in KG. The table is built once, on the first call.
QString KanaToDigits(QStringView syl, QStringView previous) {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        auto put = [&t](std::initializer_list<const char*> codes, const char* digits) {
            for (const char* c : codes)
                if (!t.contains(QLatin1String(c))) t.insert(QLatin1String(c), QLatin1String(digits));
        };
        put({" a", "Xa"}, "01");
        put({" i", "xi", "Xi"}, "02");
        put({" u", "Xu", "Ua"}, "03");
        put({"vi"}, "04");
        put({" e", "xe", "Xe"}, "05");
        put({" o", "Xo"}, "06");
        put({"ka", "ga"}, "07");
        put({"ki", "gi"}, "08");
        put({"ku", "gu"}, "10");
        put({"ke", "ge"}, "12");
        put({"ko", "go"}, "14");
        put({"sa", "za"}, "16");
        put({"si", "zi"}, "18");
        put({"su", "zu"}, "20");
        put({"se", "ze"}, "22");
        put({"so", "zo"}, "24");
        put({"ta", "da"}, "26");
        put({"ti", "di"}, "28");
        put({"tu", "ye", "du"}, "30");
        put({"te", "de"}, "32");
        put({"to", "do"}, "34");
        put({"na"}, "36");
        put({"ni"}, "37");
        put({"nu"}, "38");
        put({"ne"}, "39");
        put({"no"}, "40");
        put({"ha", "ba", "pa"}, "41");
        put({"hi", "bi", "pi"}, "44");
        put({"hu", "bu", "pu"}, "47");
        put({"he", "be", "pe"}, "50");
        put({"ho", "bo", "po"}, "53");
        put({"ma"}, "56");
        put({"mi"}, "57");
        put({"mu"}, "58");
        put({"me"}, "59");
        put({"mo"}, "60");
        put({"ya", "xa"}, "61");
        put({"yu", "xu"}, "62");
        put({"yo", "xo"}, "63");
        put({"ra"}, "64");
        put({"ri"}, "65");
        put({"ru"}, "66");
        put({"re"}, "67");
        put({"ro"}, "68");
        put({"wa"}, "69");
        put({"wi"}, "70");
        put({"wu"}, "71");
        put({"we"}, "72");
        put({"wo"}, "73");
        put({"yi"}, "74");
        put({"qe"}, "75");
        return t;
    }();
    // "qu" takes the vowel of the syllable before it, with "o" counted as "u": after "ka" it gives
    // 01 like " a", after "ko" 03 like " u". At the start of a reading there is no vowel and the
    // code is 00.
    if (syl == u"qu") {
        const QChar v = previous.size() >= 2 ? previous[1] : QChar();
        if (v == u'u' || v == u'o') return QStringLiteral("03");
        if (v == u'a') return QStringLiteral("01");
        if (v == u'i') return QStringLiteral("02");
        if (v == u'e') return QStringLiteral("05");
        return QStringLiteral("00");
    }
    // An unknown syllable gets the highest code and sorts after the known ones.
    return table.value(syl.toString(), QStringLiteral("99"));
}

KanaOrderKeys ModifyA1A6(const QString& reading, int quality) {
    KanaOrderKeys keys;
    QString notation;
    if (quality == -1) {
        // No "XX" is in the table, so a free record gets 99 four times, A1 = 99999999, and would
        // sort behind real readings.
        notation = QStringLiteral("XXXXXXXX");
    } else {
        // A leading star is dropped before the cut at the next one, otherwise "*kaku*kaki" would
        // be cut to nothing instead of "kaku".
        QString r = reading.startsWith(QLatin1Char('*')) ? reading.mid(1) : reading;
        const int star = r.indexOf(QLatin1Char('*'));
        if (star >= 0) r.truncate(star);
        QString cleaned;
        for (const QChar c : r)
            if (!oneOf(c, " ()-/[]^")) cleaned += c;
        // DecodeReadingParts may switch KatakanaSection; the scope puts it back when this block
        // ends.
        KatakanaScope scope;
        ReadingParts parts;
        ReadingNumbers numbers;
        DecodeReadingParts(cleaned.toLower(), parts, numbers);
        notation = parts[0];
    }
    QString previous;
    // Six keys of four syllables each cover 24 syllables. What follows them does not take part in
    // the order, neither in the keys nor in KG.
    for (int c = 0; c < 6; ++c) {
        const int start = 8 * c;
        if (start + 1 >= notation.size()) break;
        QString digits;
        for (int s = start; s < start + 8 && s + 1 < notation.size(); s += 2) {
            const QStringView syl = QStringView(notation).mid(s, 2);
            digits += KanaToDigits(syl, previous);
            const QChar first = syl[0];
            // KG breaks ties between readings with equal keys, plain before voiced before p.
            // "kaki" and "kagi" both have A1 = 7080000, but KG is "aa" for the first and "ab" for
            // the second, so "kaki" comes first.
            if (oneOf(first, "hkst")) keys.kg += QLatin1Char('a');
            else if (oneOf(first, "bdgz")) keys.kg += QLatin1Char('b');
            else if (first == u'p') keys.kg += QLatin1Char('c');
            // Kept across the group border, so a "qu" that opens a group still sees the last
            // syllable of the group before.
            previous = syl.toString();
        }
        while (digits.size() < 8) digits += QLatin1String("00");
        // Short groups are filled with zeros on the right, so each key stands for eight digits and
        // comparing numbers equals comparing texts: "ka" gives 7000000 and comes before "kaki"
        // with 7080000.
        keys.a[size_t(c)] = digits.toLongLong();
    }
    return keys;
}

// Appends "Q" and a number for each "i" after a vowel that the kanji texts show to be a syllable
// of its own kind, such as the ending of a verb form. For "kaimono" with the first kanji's text
// "kau*", the "i" after "ka" matches the verb "kau" and the result is "kaimono*Q1". A reading that
// already holds "L" or "Q" comes back unchanged, so a second run adds nothing.
QString AddIMarks(const QString& R, const std::array<int, 4>& k, const QString& kana, const KanjiText& kunText,
                  const QString& onOfSecond) {
    if (R.contains(QLatin1Char('L')) || R.contains(QLatin1Char('Q'))) return R;
    // A cheap way out: without a vowel followed by "i" no mark is possible and the kanji texts
    // need not be fetched.
    bool any = false;
    for (int j = 1; j < R.size(); ++j) any = any || (R[j] == u'i' && isVowel(R[j - 1]));
    if (!any) return R;

    const int n = int(R.size());
    QString marks;
    int ordinal = 0;
    for (int j = 0; j < n; ++j) {
        if (R[j] != u'i') continue;
        // Each "i" is counted, also those that cannot be marked, because the number in the mark is
        // the position among all of them: in "kirai" the last one is number 2.
        ++ordinal;
        if (j == 0) continue;
        const bool last = j == n - 1;
        const bool endsPart = last || oneOf(R[j + 1], " *-");
        const QChar before = R[j - 1];
        // Inside a part only "a", "e" and "u" before the "i" qualify; at the end of a part any
        // vowel does.
        const bool candidate = (!last && oneOf(before, "aeu")) || (endsPart && isVowel(before));
        if (!candidate) continue;
        const QChar sv = before;
        // The consonant in front of that vowel, or a space when there is none from this list. The
        // tests below treat the space as "no consonant".
        const QChar sc = j >= 2 && oneOf(R[j - 2], "bdghkmnprstwz") ? R[j - 2] : QLatin1Char(' ');
        const bool sIsSe = sc == u's' && sv == u'e';

        QString K;
        if (endsPart) {
            // An "i" that ends a part is looked up in the word's last kanji. One further inside is
            // looked up in the first kanji and the middle ones, never in the last of several.
            const int lastKanji = k[3] > 0 ? k[3] : k[2] > 0 ? k[2] : k[1] > 0 ? k[1] : k[0];
            K = kunText(lastKanji);
        } else {
            K = kunText(k[0]);
            if (k[2] > 0) K += kunText(k[1]);
            if (k[3] > 0) K += kunText(k[2]);
        }
        // Unlike endsPart this leaves out a following space, so the test for a bare "i" reading
        // does not apply there.
        const bool strictEnd = last || R[j + 1] == u'*' || R[j + 1] == u'-';
        QString CT, CO;
        bool decided = false;
        // Each star closes a reading that began after the star before it, or at the start of the
        // text. The tests look at that reading and stop at the first one that settles the
        // question.
        for (int p = 1; p < K.size() && !decided; ++p) {
            if (K[p] != u'*') continue;
            const QChar x = K[p - 1];
            const int from = int(K.lastIndexOf(QLatin1Char('*'), p - 1)) + 1;
            const QString readingHere = K.mid(from, p - from);
            // For a word of one kanji, readings ending in "i" are gathered and compared with the
            // whole word. With the text "koi*" the word "koi" equals CT and becomes "koi*Q1".
            if (x == u'i' && k[1] == 0) CT = readingHere + CT;
            if (x == u'i' && p < K.size() - 1) {
                QChar firstLatin;
                for (int q = p + 1; q < K.size(); ++q)
                    if (K[q].unicode() < 0x80 && K[q].isLetter()) {
                        firstLatin = K[q];
                        break;
                    }
                // CO gathers only readings in "i" whose first Latin letter after the star is "Q".
                if (firstLatin == u'Q') CO = readingHere + CO;
            }
            // A reading in "u" with the same vowel before it, like "kau" for "kai". The consonant
            // must agree too, or be the voiced form inside a compound: "k" for "g" and "h" for
            // "b", and then only where a star stands right before it.
            if (x == u'u' && at(K, p - 2) == sv) {
                const QChar b = at(K, p - 3);
                if (b == sc || (sc == u' ' && (b == u'*' || isVowel(b))) ||
                    (b == u'k' && at(K, p - 4) == u'*' && sc == u'g') ||
                    (b == u'h' && at(K, p - 4) == u'*' && sc == u'b'))
                    decided = true;
            }
            // A reading that is just "i" between two stars settles a final "i", except after "se".
            if (strictEnd && x == u'i' && at(K, p - 2) == u'*' && !sIsSe) decided = true;
            if (CT == R) decided = true;
            // The end of CO must fit the syllable before the "i": the same vowel, then the same
            // consonant, no consonant at all, or "k" for "g" and "t" for "d" in a three-letter
            // reading.
            if (!CO.isEmpty() && at(CO, CO.size() - 2) == sv &&
                (CO.size() == 2 || at(CO, CO.size() - 3) == sc ||
                 (CO.size() == 3 && ((CO[0] == u'k' && sc == u'g') || (CO[0] == u't' && sc == u'd')))) &&
                CO != QLatin1String("sakai"))
                decided = true;
        }
        // The last resort, for a word without kana whose final "i" no kun reading explained: the
        // second kanji's on text must begin with "i" as a complete reading, so "*i*" counts and
        // "*iku" does not.
        if (!decided && last && k[1] > 0 && kana.isEmpty()) {
            const QString& on = onOfSecond;
            const qsizetype s = on.startsWith(QLatin1String("*i")) ? 2 : on.startsWith(QLatin1Char('i')) ? 1 : -1;
            if (s > 0 && (s == on.size() || on[s] == u'*')) decided = true;
        }
        if (decided) marks += QLatin1Char('Q') + QString::number(ordinal);
    }
    if (marks.isEmpty()) return R;
    // A reading that already ends in a star gets no second one. Several marks follow each other
    // without a separator, as in "Q1Q2".
    return R.endsWith(QLatin1Char('*')) ? R + marks : R + QLatin1Char('*') + marks;
}

QString EnglishFallbackMeaning(const QString& english) {
    if (english.isEmpty()) return {};
    const QString label = QStringLiteral("#англ.#");
    // The label and the "&" must stay as IsEnglishFallbackMeaning tests them. "to eat" becomes
    // "#англ.#&to eat", and a text that already starts with "&" does not get another.
    return english.startsWith(QLatin1Char('&')) ? label + english : label + QLatin1Char('&') + english;
}

bool IsEnglishFallbackMeaning(const QString& russian) {
    // The edition's text carries word-boundary backslashes: "#\англ.#&".
    QString head = russian.left(13);
    // The label with its "&" is 8 characters, so the 13 taken leave room for five more, the "$"
    // and backslashes. Removing the backslashes first lets a "$" behind one be seen.
    head.remove(QLatin1Char('\\'));
    // A word that stands for a kun reading starts with the kun word's "$".
    if (head.startsWith(QLatin1Char('$'))) head.remove(0, 1);
    return head.startsWith(QStringLiteral("#англ.#&"));
}

void FillJWords(BuildContext& ctx, WordTableReport& report) {
    db::Connection& master = *ctx.master;
    const bool velmora = ctx.velmora() && !ctx.italianMaster;
    report.kunWordBase = KunWordBase(master);

    // The kanji texts the i-marks read: those of the kanji array in memory
    // when the editor lends them, else the master's, read once.
    QHash<int, QString> kun, on;
    // Both hooks are needed; with only one of them the two texts are read from the master.
    const bool fromArray = ctx.hooks.kunyomiOf && ctx.hooks.onyomiOf;
    if (velmora && !fromArray) {
        db::Statement st(master, QStringLiteral("Select Nomer, Kunyomi, Onyomi from Kanji"));
        while (st.step()) {
            kun.insert(st.columnInt(0), st.columnText(1));
            on.insert(st.columnInt(0), st.columnText(2));
        }
    }
    // The fallback lambdas hold references to the local tables, so these functions must not
    // outlive this call. An unknown kanji number gives an empty text.
    const KanjiText kunText = fromArray ? KanjiText(ctx.hooks.kunyomiOf) : KanjiText([&kun](int n) { return kun.value(n); });
    const KanjiText onText = fromArray ? KanjiText(ctx.hooks.onyomiOf) : KanjiText([&on](int n) { return on.value(n); });

    // Dropping, creating and filling the table, kun words included, belong to one transaction, so
    // the new table appears complete at the commit.
    db::Transaction tx(master);
    if (master.tableExists(QStringLiteral("JWords"))) master.exec(QStringLiteral("DROP TABLE JWords"));
    master.exec(JWordsTableSql());
    // Prepared after the table is created, since SQLite resolves the table at that point. The
    // values go by position and must follow the column order of JWordsTableSql; the sort keys and
    // NewNomer are filled in by the later steps.
    db::Statement ins(master, QStringLiteral("Insert into JWords values (?,?,?,?,?,?,?,?,?,?,?,0,0,0,0,0,0,'',0)"));
    db::Statement sel(master, QStringLiteral("Select Nomer,K1,K2,K3,K4,Kana,Reading,Meaning,Russian,Quality,Utility "
                                             "from Tango order by Nomer"));
    const int masterRows = ctx.progress ? RowCount(master, QStringLiteral("Tango")) : 0;
    int row = 0;
    while (sel.step()) {
        if (ctx.progress) ctx.progress(++row, masterRows);
        const int quality = sel.columnInt(9);
        // Quality 7 is copied along with 1 to 4, but AssignNumbers passes it over, so such a word
        // keeps NewNomer 0.
        if (!(quality >= 1 && quality <= 4) && quality != 7) {
            ++report.skippedByQuality;
            continue;
        }
        const std::array<int, 4> k = {sel.columnInt(1), sel.columnInt(2), sel.columnInt(3), sel.columnInt(4)};
        const QString kana = sel.columnText(5);
        QString reading = sel.columnText(6);
        const QString meaning = sel.columnText(7);
        QString russian = sel.columnText(8);
        if (velmora && k[0] > 0) {
            const QString marked = AddIMarks(reading, k, kana, kunText, onText(k[1]));
            if (marked != reading) ++report.iMarked;
            reading = marked;
        }
        // Cannot meet the English label below, because velmora is false for the Italian master.
        if (ctx.italianMaster && russian.isEmpty()) russian = meaning;
        // A word nobody has translated shows its English meaning, labelled.
        if (velmora && russian.trimmed().isEmpty()) {
            russian = EnglishFallbackMeaning(meaning);
            if (!russian.isEmpty()) ++report.englishFallback;
        }
        ins.reset();
        ins.bind(1, sel.columnInt64(0));
        for (int i = 0; i < 4; ++i) ins.bind(2 + i, k[size_t(i)]);
        ins.bind(6, kana);
        ins.bind(7, reading);
        ins.bind(8, meaning);
        ins.bind(9, russian);
        ins.bind(10, quality);
        ins.bind(11, sel.columnInt(10));
        ins.run();
        ++report.masterWords;
    }
    KunWordsReport kr;
    // Comes after the Tango rows and before the commit, with numbers based on the highest one in
    // Tango.
    AppendKunWords(ctx, report.kunWordBase, kr);
    report.kunWords = kr.words;
    report.kunDuplicates = kr.duplicates;
    report.kunStandIns = kr.standIns;
    report.messages << kr.messages;
    tx.commit();
}

void FillA1A6(BuildContext& ctx, WordTableReport& report) {
    Q_UNUSED(report);
    db::Connection& master = *ctx.master;
    struct Row {
        qint64 nomer;
        KanaOrderKeys keys;
    };
    // All keys are computed before the first UPDATE, so the table is not changed while a SELECT is
    // still walking through it.
    std::vector<Row> rows;
    {
        db::Statement sel(master, QStringLiteral("Select Nomer, Reading, Quality from JWords"));
        while (sel.step()) rows.push_back({sel.columnInt64(0), ModifyA1A6(sel.columnText(1), sel.columnInt(2))});
    }
    db::Transaction tx(master);
    db::Statement upd(master,
                      QStringLiteral("Update JWords set A1=?,A2=?,A3=?,A4=?,A5=?,A6=?,KG=? where Nomer=?"));
    int done = 0;
    for (const Row& r : rows) {
        upd.reset();
        for (int c = 0; c < 6; ++c) upd.bind(1 + c, r.keys.a[size_t(c)]);
        upd.bind(7, r.keys.kg);
        upd.bind(8, r.nomer);
        upd.run();
        // The bar moves and "Stop" is read after every row.
        if (ctx.progress) ctx.progress(++done, int(rows.size()));
        // A stop ends only this step. The keys written so far are committed and AssignNumbers
        // still runs; rows not reached keep the zeros from FillJWords and sort to the front.
        if (BuildStopRequested) break;
    }
    BuildStopRequested = false;
    tx.commit();
}

// Numbers the words from 1 in key order: syllables first, then KG, then the kanji numbers. The
// order is read completely before the updates begin.
void AssignNumbers(BuildContext& ctx, WordTableReport& report) {
    db::Connection& master = *ctx.master;
    std::vector<qint64> order;
    {
        // Nomer last: rows with equal keys keep a fixed order from build to build.
        db::Statement sel(master, QStringLiteral("Select Nomer, Quality from JWords where Nomer>0 order by A1, A2, A3, "
                                                 "A4, A5, A6, KG, K1, K2, K3, K4, Nomer"));
        while (sel.step())
            if (sel.columnInt(1) >= 0 && sel.columnInt(1) <= 4) order.push_back(sel.columnInt64(0));
    }
    db::Transaction tx(master);
    // Rows left out of the order, such as those with Quality 7, therefore end with 0 and not with
    // a number from before.
    master.exec(QStringLiteral("Update JWords set NewNomer = 0"));
    db::Statement upd(master, QStringLiteral("Update JWords set NewNomer=? where Nomer=?"));
    qint64 next = 0;
    int done = 0;
    for (const qint64 nomer : order) {
        // 100001 and 100002 are the marker rows of Tango, 500000 and up its
        // samples: a dictionary of EDICT's size reaches the first two.
        ++next;
        // After 100000 comes 100003.
        if (next == kFirstMarkerNumber) next = kFirstMarkerNumber + 2;
        // Thrown before the commit, so no half-finished numbering is committed.
        if (next >= kFirstSampleNumber) throw BuildError(QStringLiteral("Too many words for the word numbers"));
        upd.reset();
        upd.bind(1, next);
        upd.bind(2, nomer);
        upd.run();
        // The bar follows the rows and the window stays live (its "Stop", the
        // focus on the step's button).
        if (ctx.progress) ctx.progress(++done, int(order.size()));
    }
    tx.commit();
    // The count of words, not the highest number: past 100000 words the last number is two higher.
    report.numbered = int(order.size());
}

void BuildJWords(BuildContext& ctx, WordTableReport& report) {
    FillJWords(ctx, report);
    FillA1A6(ctx, report);
    AssignNumbers(ctx, report);
}

void MarkOneKanjiWords(db::Connection& master) {
    db::Transaction tx(master);
    // Wipes the marks of the last run, so a word that no longer qualifies loses its mark.
    master.exec(QStringLiteral("Update Tango set A1 = 0"));
    // Two equal kanji with no third count like a single one. The coalesce calls matter because a
    // comparison with NULL is not true in SQL, and a word with no Kana or Meaning would otherwise
    // drop out.
    master.exec(QStringLiteral(
        "Update Tango set A1 = 100000000 where (((K1>0) and (K2=0)) or ((K1=K2) and (K3=0))) and (Quality=0) "
        "and substr(coalesce(Kana,''),1,1)<>'0' and instr(coalesce(Kana,''),'^')=0 and substr(coalesce(Meaning,''),1,1)<>'>'"));
    tx.commit();
}

}  // namespace editor
