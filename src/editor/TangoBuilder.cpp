/*
 * Copies word rows from the master database into the edition's Tango table, reshaping readings and
 * meanings for display and search on the way. RuzezazToTango drops and recreates the table, so it
 * has to run first; RuzezazToVuzez and RuzezazToVuzezSamples append to it under other Section
 * values and throw when it is absent. Meanings go through FormattedMeaning, which swaps the
 * master's word numbers for the edition's using the map from LoadWordRenumbering, and readings
 * through FormattedOnyomi. Each builder works in one transaction that it commits as its last step.
 */
#include "editor/TangoBuilder.h"

#include "editor/EditorText.h"
#include "editor/WordKey.h"
#include "editor/WordTable.h"
#include "platform/db/Database.h"
#include "toolkit/TextHelpers.h"
#include "words/WordIndex.h"

#include <vector>

namespace editor {

namespace {

constexpr int kMaxParts = 20;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// Ё lies outside the run from А to Я and needs its own test.
bool isCyrillicCapital(QChar c) { return (c >= QChar(0x0410) && c <= QChar(0x042F)) || c == QChar(0x0401); }

// Rows of "table where ...", for the progress bar's end.
int countRows(db::Connection& c, const QString& tableAndCondition) {
    // The argument is pasted into the SQL unescaped, so pass literal text, as the callers here do.
    db::Statement st(c, QStringLiteral("Select count(*) from ") + tableAndCondition);
    return st.step() ? st.columnInt(0) : 0;
}

void requireConnections(const BuildContext& ctx) {
    if (!ctx.master || !ctx.master->connected() || !ctx.edition || !ctx.edition->connected())
        throw BuildError(QStringLiteral("The master and the edition database must both be open"));
}

// Word references "^" (one or more) + code + number: the number is the
// master's; the edition's number replaces it. Five characters, six when the
// sixth is a digit: an EDICT-sized master numbers its words past 99999 and
// the kun words after them, and their references are written with six digits
// (BuildKunWord); five would look up another word and leave a stray digit.
QString renumberReferences(const QString& t, qint64 rowNumber, const MeaningFormat& f) {
    // Without a "^" or a number map there is nothing to replace, and no message is written.
    if (!t.contains(QLatin1Char('^')) || !f.numbers) return t;
    QString out;
    out.reserve(t.size() + 8);
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n) {
        if (t[i] != u'^') {
            out += t[i++];
            continue;
        }
        qsizetype j = i;
        while (j < n && t[j] == u'^') ++j;
        // The places are counted from the first "^" of the run, not the last: a digit must stand
        // one or two places after it, and no hyphen two or three places after it. Other uses of
        // "^" are copied unchanged.
        const bool looksLikeReference = (isDigit(CharAt(t, i + 1)) || isDigit(CharAt(t, i + 2))) && CharAt(t, i + 2) != u'-' &&
                                        CharAt(t, i + 3) != u'-';
        if (!looksLikeReference || j >= n) {
            out += t.mid(i, j - i);
            i = j;
            continue;
        }
        // j: the code character; the number follows it.
        const qsizetype start = j + 1;
        qsizetype len = 5;
        // Fewer than five characters after the code cannot be a reference; the "^"s are copied and
        // the rest follows as ordinary text.
        if (start + len > n) {
            out += t.mid(i, j - i);
            i = j;
            continue;
        }
        if (isDigit(CharAt(t, start + 5))) len = 6;
        const QString number = t.mid(start, len);
        bool ok = false;
        const qint64 old = number.toLongLong(&ok);
        out += t.mid(i, start - i);  // the "^"s and the code
        // Text that is not a number takes the same way as an unknown number: it stays as it was
        // and is reported.
        const auto it = ok ? f.numbers->constFind(old) : f.numbers->constEnd();
        if (it != f.numbers->constEnd()) {
            // Padding is to at least five digits and cuts nothing: if 123 maps to 45, "^a00123"
            // becomes "^a00045", while a new number of six digits is written in full.
            out += QString::number(*it).rightJustified(5, QLatin1Char('0'));
        } else {
            out += number;
            if (f.messages)
                *f.messages << QStringLiteral("Wrong code: ") + t + QStringLiteral("    Nomer ") +
                                   QString::number(rowNumber);
        }
        // Continues behind the old digits, so the inserted number is not scanned again.
        i = start + len;
    }
    return out;
}

}  // namespace

// Returns the value to store in K4: -1 when there is no first kanji and the kana has no "^",
// otherwise K4 unchanged. Mind the order of the arguments, k4 before k1.
int PossibleFlagOfHiraganaWord(const QString& kana, int k4, int k1) {
    if (k1 == 0 && !kana.isEmpty() && !kana.contains(QLatin1Char('^'))) return -1;
    return k4;
}

// Builds the joined reading F, then "(*" and the variants V, each closed by "*", when there are
// any. "shin-bun" gives "shinbun*(*shin*bun*" with hyphenPart "-4"; "shimbun" has no variants and
// gives plain "shinbun". hyphenPart lists each separator with the count of letters before it.
QString FormattedOnyomi(const QString& reading, QString& hyphenPart, bool zorvaneOrItalian) {
    QString r = reading;
    hyphenPart.clear();
    const auto isMark = [](QChar c) { return c == u'L' || c == u'Q'; };
    // Here a three-character tail such as "*L1" is dropped for good, so "kaisha*L1" becomes
    // "kaisha". Otherwise the block below sets the tail aside in mk, and it returns at the very
    // end.
    if (zorvaneOrItalian && r.size() > 4 && r[r.size() - 3] == u'*' && isMark(r[r.size() - 2])) r.chop(3);
    QString mk;
    if (r.size() > 4 && isMark(r[r.size() - 2])) {
        const qsizetype cut = r.lastIndexOf(QLatin1Char('*'));
        if (cut >= 0) {
            mk = r.mid(cut);
            r.truncate(cut);
        }
    }

    // F is the full reading without separators, S the same without bracketed text and without the
    // added apostrophe.
    QString F, S;
    // Parts are numbered from 1, hence the extra element; past the limit, further text is added to
    // the last part.
    std::vector<QString> parts(kMaxParts + 1);
    int part = 1;
    int c = 0;
    bool bracket = false;
    bool doubleH = false;
    bool separatorSeen = false;
    const qsizetype n = r.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = r[i];
        if (IsOneOf(ch, " ()-")) {
            if (ch == u'(') bracket = true;
            if (ch == u')') bracket = false;
            separatorSeen = true;
            hyphenPart += ch + QString::number(c);
            // A bracket around a single character does not split the word: "ka(n)" stays the one
            // part "kan", and S adds the short form "ka".
            const bool oneCharGroupOpen = ch == u'(' && CharAt(r, i + 2) == u')';
            const bool oneCharGroupClose = ch == u')' && CharAt(r, i - 2) == u'(';
            if (!oneCharGroupOpen && !oneCharGroupClose && part < kMaxParts) ++part;
            continue;
        }
        QString& cur = parts[size_t(part)];
        // An n before a separator and a vowel or y gets an apostrophe in F, as the joined text
        // would otherwise read as another syllable. "hon-ya" gives "hon'ya*(*hon*ya*honya*", where
        // S supplies the form without it.
        if (ch == u'n' && i < n - 2 && IsOneOf(r[i + 1], " (-") && IsOneOf(r[i + 2], "y:Oaeiou")) {
            F += QStringLiteral("n'");
            cur += QLatin1Char('n');
            if (!bracket) S += QLatin1Char('n');
        } else if (ch == u'm' && i < n - 2 && IsOneOf(r[i + 1], "bmp")) {
            // An m before b, m or p is written n in all forms.
            F += QLatin1Char('n');
            cur += QLatin1Char('n');
            if (!bracket) S += QLatin1Char('n');
        } else {
            // F holds no separators, so an h on either side of a hyphen counts as a double h too.
            if (ch == u'h' && F.endsWith(QLatin1Char('h'))) doubleH = true;
            F += ch;
            cur += ch;
            // Leaving out bracketed text can bring two "*" together; the second is not added.
            if (!bracket && !(ch == u'*' && S.endsWith(QLatin1Char('*')))) S += ch;
        }
        // Two apostrophes in a row count as one character, so the positions in hyphenPart fit a
        // quote stored as a pair.
        if (!(ch == u'\'' && CharAt(r, i + 1) == u'\'')) ++c;
        // A new reading starts after "*", and its positions count from 0 again: "hon-ya*sho-ten"
        // gives "-3*-3".
        if (ch == u'*' && i + 1 < n && r[i + 1] != u'*' && r[i + 1] != u'$') {
            hyphenPart += QLatin1Char('*');
            c = 0;
        }
    }
    // A reading with several "*" but no separator would leave bare "*" marks here.
    if (!separatorSeen) hyphenPart.clear();

    std::vector<QString> list;
    for (int p = 1; p <= kMaxParts && !parts[size_t(p)].isEmpty(); ++p) list.push_back(parts[size_t(p)]);
    // A double h is offered once as h and once as w: "kohha" adds "koha" and "kowa".
    if (doubleH) {
        QString plain;
        for (const QChar ch : r)
            if (!IsOneOf(ch, " ()-")) plain += ch;
        QString h = plain, w = plain;
        h.replace(QLatin1String("hh"), QLatin1String("h"));
        w.replace(QLatin1String("hh"), QLatin1String("w"));
        list.push_back(h);
        list.push_back(w);
    }
    QString V;
    for (size_t k = 0; k < list.size(); ++k) {
        const QString& p = list[k];
        // A part equal to the full or the short form would repeat it; S is added below when it
        // differs in length.
        if (p == F || p == S) continue;
        V += p;
        // The tail mk begins with its own "*", so the last variant needs none before it.
        const bool lastWithTail = k + 1 == list.size() && !mk.isEmpty();
        if (!V.endsWith(QLatin1Char('*')) && !lastWithTail) V += QLatin1Char('*');
    }
    if (S.size() < F.size()) {
        V += S;
        if (!V.endsWith(QLatin1Char('*'))) V += QLatin1Char('*');
    }
    if (!V.isEmpty()) {
        if (!F.endsWith(QLatin1Char('*'))) F += QLatin1Char('*');
        F += QStringLiteral("(*") + V;
    }
    return F + mk;
}

// Maps the master's Nomer to NewNomer, the number the word has in the edition. Without JWords the
// map is empty, and references are then reported as wrong codes.
WordRenumbering LoadWordRenumbering(db::Connection& master) {
    WordRenumbering map;
    if (!master.tableExists(QStringLiteral("JWords"))) return map;
    db::Statement st(master, QStringLiteral("Select Nomer, NewNomer from JWords"));
    while (st.step()) map.insert(st.columnInt64(0), st.columnInt64(1));
    return map;
}

// The steps depend on their order: numbers are replaced first, the "$" or "!" prefix is added
// next, and positions are taken after that, so those in uc count the prefix. sourceRow is used for
// messages alone; a negative value means n.
QString FormattedMeaning(qint64 n, int quality, const QString& english, const QString& russian, QString& yo,
                         QString& uc, const MeaningFormat& f, qint64 sourceRow) {
    yo.clear();
    uc.clear();
    QString t = f.velmora || f.italian ? russian : english;
    if (f.velmora || f.italian) {
        t.remove(QLatin1Char('\r'));
        t.remove(QLatin1Char('\n'));
    }
    t = renumberReferences(t, sourceRow < 0 ? n : sourceRow, f);
    t = LongerHyphens(t);
    // Kun words come after the master's own words (KunWordBase); a fixed 90000
    // would mark every word of an EDICT-sized master past that number.
    if (n >= f.kunWordBase) t.prepend(QLatin1Char('$'));
    else if (quality == 0) t.prepend(QLatin1Char('!'));
    // From here yo and uc stay empty for the other editions, whose letters are stored as they are.
    if (!f.velmora) return PlusSpecialSymbols(t);

    // Velmora: ё is stored as е with its ordinal among е/Е/ё/Ё in Yo,
    // Cyrillic capitals lowered with their positions in UC. A run of two or
    // four apostrophes (a stored quote) shows as fewer characters.
    const QChar yoSmall(0x0451), yoCapital(0x0401), ye(0x0435), yeCapital(0x0415);
    QString out;
    out.reserve(t.size());
    int eCount = 0, shift = 0, apostrophes = 0;
    // "Её дом" is stored as "ее дом" with yo "2" (the second е is a ё) and uc "1*" (the first
    // character is a capital).
    for (qsizetype k = 0; k < t.size(); ++k) {
        QChar c = t[k];
        if (c == u'\'') {
            ++apostrophes;
            out += c;
            continue;
        }
        // A run of apostrophes is settled at the first character after it. In "''А" the capital
        // has index 2, and 2 + 1 - 1 gives position 2, since the pair shows as one character.
        if (apostrophes == 2) shift += 1;
        else if (apostrophes == 4) shift += 3;
        apostrophes = 0;
        if (c == ye || c == yeCapital || c == yoSmall || c == yoCapital) ++eCount;
        // Must come before the capital test: Ё becomes Е here and is then lowered there, which
        // records it in both yo and uc.
        if (c == yoSmall || c == yoCapital) {
            if (!yo.isEmpty()) yo += QLatin1Char(',');
            yo += QString::number(eCount);
            c = c == yoCapital ? yeCapital : ye;
        }
        if (isCyrillicCapital(c)) {
            uc += QString::number(k + 1 - shift) + QLatin1Char('*');
            c = c.toLower();
        }
        out += c;
    }
    return PlusSpecialSymbols(out);
}

// Fills Section 1 of a new table. Dropping the old table, the rows, the marker, the indexes and
// the word stamp all belong to one transaction, so they are committed together.
void RuzezazToTango(BuildContext& ctx, const QString& dataDate, TangoReport* report) {
    requireConnections(ctx);
    db::Connection& master = *ctx.master;
    db::Connection& edition = *ctx.edition;
    const bool velmoraNames = ctx.velmora() && !ctx.italianMaster;
    const WordRenumbering numbers = LoadWordRenumbering(master);
    MeaningFormat format;
    format.velmora = velmoraNames;
    format.italian = ctx.italianMaster && ctx.velmora();
    format.kunWordBase = KunWordBase(master);
    format.numbers = &numbers;
    format.messages = &ctx.messages;

    db::Transaction tx(edition);
    RemoveTable(edition, QStringLiteral("Tango"));
    edition.exec(TangoTableSql(velmoraNames));
    db::Statement sel(master, QStringLiteral("Select NewNomer,Nomer,K1,K2,K3,K4,Kana,Reading,Meaning,Russian,"
                                             "Quality,Utility from JWords where NewNomer>0 order by NewNomer"));
    // The values carry no column names, so their order must follow TangoTableSql in both of its
    // forms; a column added there needs a value here and in the marker row.
    db::Statement ins(edition, QStringLiteral("Insert into Tango values (?,1,0,?,?,?,?,?,?,?,?,?,0,?,?,?)"));
    // The count serves the progress call alone and is not queried without one.
    const int total = ctx.progress ? countRows(master, QStringLiteral("JWords where NewNomer>0")) : 0;
    int rows = 0;
    while (sel.step()) {
        const qint64 nomer = sel.columnInt64(1);
        const int k1 = sel.columnInt(2), k2 = sel.columnInt(3), k3 = sel.columnInt(4), k4 = sel.columnInt(5);
        const QString kana = sel.columnText(6);
        QString hy;
        const QString rd = FormattedOnyomi(sel.columnText(7), hy, !velmoraNames);
        QString yo, uc;
        const QString russian = sel.columnText(9);
        // Gets the master's Nomer, not NewNomer, because kunWordBase is a limit in the master's
        // numbering.
        const QString mt = FormattedMeaning(nomer, sel.columnInt(10), sel.columnText(8), russian, yo, uc, format);
        int utility = sel.isNull(11) ? 0 : sel.columnInt(11);
        // A missing or zero utility becomes 10 and 7 becomes 2. A value of 1 passes through and
        // marks the common words StockWordGroups selects.
        if (utility == 0) utility = 10;
        else if (utility == 7) utility = 2;
        // Computed from the formatted reading and meaning but before quotes are doubled, and from
        // K4 before the kana flag replaces it. StockWordGroups puts this key into group items, so
        // a change to the formatting above can change the keys there.
        const qint64 key = WordKey(k1, k2, k3, k4, kana, rd, mt);
        ins.reset();
        ins.bind(1, sel.columnInt64(0));
        ins.bind(2, k1);
        ins.bind(3, k2);
        ins.bind(4, k3);
        ins.bind(5, PossibleFlagOfHiraganaWord(kana, k4, k1));
        // Bound, the texts are stored as the escaped SQL text would store them:
        // a quote as two apostrophes, which the word display shows as quotes.
        ins.bind(6, TypedQuotesToStored(kana));
        ins.bind(7, TypedQuotesToStored(rd));
        ins.bind(8, TypedQuotesToStored(mt));
        ins.bind(9, hy);
        ins.bind(10, yo);
        ins.bind(11, utility);
        ins.bind(12, uc);
        ins.bind(13, key);
        ins.run();
        ++rows;
        if (report) {
            ++report->wordRows;
            if (nomer >= format.kunWordBase) ++report->kunWordRows;
            if (utility == 1) ++report->commonRows;
            if (velmoraNames && IsEnglishFallbackMeaning(russian)) ++report->englishFallback;
        }
        if (ctx.progress) ctx.progress(rows, total);
    }
    // The marker row has K1 = -1 and carries dataDate in Kana. Its Utility and key are 0, which
    // keeps it out of the stock word groups.
    db::Statement marker(edition, QStringLiteral("Insert into Tango values (100001,1,0,-1,0,0,0,?,'','','','',0,0,'',0)"));
    marker.bind(1, dataDate).run();
    // Creating the indexes after the rows spares updating them at every insert.
    for (const QString& s : TangoIndexSql()) edition.exec(s);
    // A file whose word index is kept beside it: the new table is new words
    // (the old table's change counters went with it).
    if (edition.tableExists(QStringLiteral("WordStamp"))) words::KeepWordStamp(edition);
    tx.commit();
}

// Appends the Vuzez rows as Section 2 under their own numbers; only the first five columns after
// Section and Anchor, the texts and the marks are set, with no word key.
void RuzezazToVuzez(BuildContext& ctx, TangoReport* report) {
    requireConnections(ctx);
    db::Connection& edition = *ctx.edition;
    if (!edition.tableExists(QStringLiteral("Tango"))) throw BuildError(QStringLiteral("Build Tango first"));
    const bool velmoraNames = ctx.velmora() && !ctx.italianMaster;
    const QString meaning = velmoraNames ? QStringLiteral("Russian") : QStringLiteral("Meaning");
    const WordRenumbering numbers = LoadWordRenumbering(*ctx.master);
    MeaningFormat format;
    format.velmora = velmoraNames;
    format.italian = ctx.italianMaster && ctx.velmora();
    // Matches the n of 90001 given to one-kanji rows below, which earns them the "$" prefix; other
    // rows pass 0 with quality 3 and get no prefix.
    format.kunWordBase = 90001;
    format.numbers = &numbers;
    format.messages = &ctx.messages;

    db::Transaction tx(edition);
    db::Statement sel(*ctx.master, QStringLiteral("Select Nomer,K1,K2,K3,K4,Kana,Reading,Russian from Vuzez "
                                                  "where Nomer>0 order by Nomer"));
    db::Statement ins(edition, QStringLiteral("Insert into Tango (Nomer,Section,Anchor,K1,K2,K3,K4,Kana,Reading,") +
                                   meaning + QStringLiteral(",Hyphens,Yo,MN,UC) values (?,2,0,?,?,?,?,?,?,?,?,?,0,?)"));
    const int total = ctx.progress ? countRows(*ctx.master, QStringLiteral("Vuzez where Nomer>0")) : 0;
    int rows = 0;
    while (sel.step()) {
        if (ctx.progress) ctx.progress(++rows, total);
        const int k1 = sel.columnInt(1), k2 = sel.columnInt(2);
        QString hy, yo, uc;
        const QString rd = FormattedOnyomi(sel.columnText(6), hy, !velmoraNames);
        // A one-kanji row is shown like a kun word.
        const qint64 n = k1 >= 1 && k2 == 0 ? 90001 : 0;
        // Vuzez is read for its Russian text alone, so where the English text would be chosen the
        // meaning comes from a single space. The real row number goes in last for messages, as n
        // is artificial.
        const QString mt =
            FormattedMeaning(n, 3, QStringLiteral(" "), sel.columnText(7), yo, uc, format, sel.columnInt64(0));
        ins.reset();
        ins.bind(1, sel.columnInt64(0));
        ins.bind(2, k1);
        ins.bind(3, k2);
        ins.bind(4, sel.columnInt(3));
        ins.bind(5, PossibleFlagOfHiraganaWord(sel.columnText(5), sel.columnInt(4), k1));
        ins.bind(6, TypedQuotesToStored(sel.columnText(5)));
        ins.bind(7, TypedQuotesToStored(rd));
        ins.bind(8, TypedQuotesToStored(mt));
        ins.bind(9, hy);
        ins.bind(10, yo);
        ins.bind(11, uc);
        ins.run();
        if (report) ++report->vuzezRows;
    }
    // The marker of this section has K1 = -2, where the one for Section 1 has -1.
    db::Statement marker(edition, QStringLiteral("Insert into Tango (Nomer,Section,Anchor,K1,K2,K3,K4,Kana,Reading,") +
                                      meaning +
                                      QStringLiteral(",Hyphens,Yo,MN,Utility,UC) values "
                                                     "(100002,2,0,-2,0,0,0,'','','','','',0,0,'')"));
    marker.run();
    tx.commit();
}

// Appends the samples as Section 8. They have no reading, so FormattedOnyomi is not called and
// Reading is stored empty.
void RuzezazToVuzezSamples(BuildContext& ctx, TangoReport* report) {
    requireConnections(ctx);
    db::Connection& edition = *ctx.edition;
    if (!edition.tableExists(QStringLiteral("Tango"))) throw BuildError(QStringLiteral("Build Tango first"));
    const bool velmoraNames = ctx.velmora() && !ctx.italianMaster;
    const QString meaning = velmoraNames ? QStringLiteral("Russian") : QStringLiteral("Meaning");
    const WordRenumbering numbers = LoadWordRenumbering(*ctx.master);
    MeaningFormat format;
    format.velmora = velmoraNames;
    format.italian = ctx.italianMaster && ctx.velmora();
    format.numbers = &numbers;
    format.messages = &ctx.messages;

    db::Transaction tx(edition);
    db::Statement sel(*ctx.master, QStringLiteral("Select Nomer,K1,K2,K3,K4,Kana,Russian,Mark,MN from VuzezSamples "
                                                  "where Nomer>0 order by Nomer, MN, ID"));
    db::Statement ins(edition, QStringLiteral("Insert into Tango (Nomer,Section,Anchor,K1,K2,K3,K4,Kana,Reading,") +
                                   meaning + QStringLiteral(",Hyphens,Yo,MN,UC) values (?,8,?,?,?,?,?,?,'',?,?,?,?,?)"));
    const int total = ctx.progress ? countRows(*ctx.master, QStringLiteral("VuzezSamples where Nomer>0")) : 0;
    int rows = 0;
    // Samples are numbered from 500000 in the order read, which keeps those of one word together;
    // the master's word number goes into Anchor.
    qint64 n = 500000;
    while (sel.step()) {
        if (ctx.progress) ctx.progress(++rows, total);
        QString yo, uc;
        const QString mt =
            FormattedMeaning(0, 3, QStringLiteral(" "), sel.columnText(6), yo, uc, format, sel.columnInt64(0));
        const int k1 = sel.columnInt(1);
        ins.reset();
        ins.bind(1, n++);
        ins.bind(2, sel.columnInt64(0));
        ins.bind(3, k1);
        ins.bind(4, sel.columnInt(2));
        ins.bind(5, sel.columnInt(3));
        ins.bind(6, PossibleFlagOfHiraganaWord(sel.columnText(5), sel.columnInt(4), k1));
        ins.bind(7, TypedQuotesToStored(sel.columnText(5)));
        ins.bind(8, TypedQuotesToStored(mt));
        // With no reading there are no hyphen positions, and the Hyphens column carries the
        // sample's Mark: "1" or empty.
        ins.bind(9, sel.columnInt(7) == 1 ? QStringLiteral("1") : QString());
        ins.bind(10, yo);
        ins.bind(11, sel.columnInt(8));
        ins.bind(12, uc);
        ins.run();
        if (report) ++report->sampleRows;
    }
    tx.commit();
}

}  // namespace editor
