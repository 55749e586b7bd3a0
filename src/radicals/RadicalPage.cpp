/*
 * Turns a radical's compact info string into a page of text and picture pieces in English or
 * Russian. The string is first parsed into names, class, count, examples and a list of keyed
 * items; a builder then writes the class sentence, the items in their order and the examples as
 * rows of segments. The class sentence must come first, as it sets a count that the
 * sound-component item compares with and may place the examples beside itself. Texts are literals
 * holding both languages, split by a backslash, and are cut to one half when added.
 */
#include "radicals/RadicalPage.h"

#include "data/CloseFiles.h"
#include "data/KanjiArrays.h"
#include "radicals/RadicalNotes.h"
#include "search/ResultCaptions.h"
#include "toolkit/RadicalNameText.h"
#include "toolkit/EnglishStandIn.h"
#include "toolkit/RadInfoString.h"
#include "toolkit/TextHelpers.h"

#include <algorithm>

namespace radpage {

// The first NewKanNames entry with this code and a non-empty Eng wins over the Nick in KanjiArray.
// Its text up to the first star gets a leading "|", which examples() strips and takes as the sign
// for italics. A number outside KanjiArray gives "---", for which examples() shows no meaning.
QString ExampleKanjiMeaning(int kanji) {
    for (const TNewKanNames& n : std::as_const(NewKanNames))
        if (n.Code == kanji && !n.Eng.isEmpty()) return QLatin1Char('|') + n.Eng.section(QLatin1Char('*'), 0, 0);
    if (kanji <= 0 || kanji >= int(KanjiArray.size())) return QStringLiteral("---");
    return search::NickForHint(ConvertDoubledQuotes(KanjiArray[size_t(kanji)].Nick, false));
}

// The cut is at the first backslash: "Cmp. \Ср. " gives "Cmp. " in English and "Ср. " in Russian.
// Without a backslash the literal serves both languages, and an empty Russian half falls back to
// the English one. An empty English half stays empty.
QString Half(const QString& literal, Lang lang) {
    const qsizetype b = literal.indexOf(QLatin1Char('\\'));
    if (b < 0) return literal;
    const QString ru = literal.mid(b + 1);
    if (lang == Lang::Rus && !ru.isEmpty()) return ru;
    return literal.left(b);
}

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isCyrillic(QChar c) { return c.unicode() >= 0x400 && c.unicode() <= 0x4FF; }
bool isLatin(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Reads up to n characters as a glyph field.
QString take(const QString& s, qsizetype& i, int n) {
    const QString r = s.mid(i, n);
    i += r.size();
    return r;
}

// Reads an optional minus and the digits after it. Without a digit the result is empty and i stays
// where it was, so a lone "-" is left for the caller, who may read it as the start of a note.
QString linkAt(const QString& s, qsizetype& i) {
    qsizetype j = i;
    if (j < s.size() && s[j] == QLatin1Char('-')) ++j;
    const qsizetype digits = j;
    while (j < s.size() && isDigit(s[j])) ++j;
    if (j == digits) return {};
    const QString r = s.mid(i, j - i);
    i = j;
    return r;
}

// A reference of a class 9x: glyph, link, note up to one of `ends`.
Reference classReference(const QString& s, qsizetype& i) {
    Reference r;
    r.glyph = take(s, i, 4);
    r.link = linkAt(s, i);
    // The first character is tested against a different set than those after it: a "#" here opens
    // the bushu item and means no note, while a "#" further on stays part of the note. A "*" or
    // "V" here passes the test but ends the loop at once, leaving the note empty.
    if (i < s.size() && !QStringLiteral("#+,QSU").contains(s[i])) {
        const qsizetype start = i;
        while (i < s.size() && !QStringLiteral("*+,QSUV").contains(s[i])) ++i;
        r.note = s.mid(start, i - start);
    }
    return r;
}

bool qNoteChar(QChar c) {
    if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\\')) return true;
    if (isCyrillic(c)) return true;
    if (!isLatin(c)) return false;
    return !QStringLiteral("DPQSV").contains(c);
}

}  // namespace

// One index moves forward through glyph digits, names, Japanese reading, class and count, and then
// through the items. An optional part is recognised by its first character, so a missing one
// leaves the index in place for the next test. Damaged input raises no error: a character that
// fits no item key is skipped in the item loop.
ParsedInfo ParseInfo(const QString& info) {
    ParsedInfo p;
    const QString& s = info;
    qsizetype i = 0;
    while (i < s.size() && i < InfoGlyphDigits && isDigit(s[i])) ++i;
    p.glyphText = s.left(i);
    p.glyph = p.glyphText.toInt();

    // Names: the English half up to "!", a digit, "@" or "\"; the Russian
    // half up to "!", a digit or "@".
    if (i < s.size() && !isDigit(s[i]) && s[i] != QLatin1Char('!') && s[i] != QLatin1Char('@')
        && s[i] != QLatin1Char('+')) {
        // A backslash also gets here, so a string with an empty English half still has its Russian
        // name read. Digits end both halves because the class number may follow directly.
        qsizetype j = i;
        while (j < s.size() && !isDigit(s[j]) && !QStringLiteral("!@\\").contains(s[j])) ++j;
        p.nameEn = s.mid(i, j - i);
        i = j;
        if (i < s.size() && s[i] == QLatin1Char('\\')) {
            ++i;
            j = i;
            while (j < s.size() && !isDigit(s[j]) && !QStringLiteral("!@").contains(s[j])) ++j;
            p.nameRu = s.mid(i, j - i);
            i = j;
        }
        p.hasNames = true;
    } else if (i < s.size() && s[i] == QLatin1Char('\\')) {
        p.hasNames = false;
    }
    if (i < s.size() && s[i] == QLatin1Char('@')) {
        ++i;
        qsizetype j = i;
        while (j < s.size() && !isDigit(s[j]) && s[j] != QLatin1Char('!') && s[j] != QLatin1Char('_')) ++j;
        p.japanese = s.mid(i, j - i);
        i = j;
        // The digit tells which й of the Russian transcription BuildPage() turns into и: "_2"
        // means the second.
        if (i + 1 < s.size() && s[i] == QLatin1Char('_') && isDigit(s[i + 1])) {
            p.japaneseYi = s[i + 1].digitValue();
            i += 2;
        }
    }

    // Class.
    if (i < s.size() && isDigit(s[i])) {
        p.cls = s[i].digitValue();
        ++i;
        // A first digit of 9 takes a second one: in "92012345" the class is 92, the next four
        // characters are the glyph "0123", and "45" is its link. Class 99 alone takes further
        // references, joined by commas.
        if (p.cls == 9 && i < s.size() && isDigit(s[i])) {
            p.cls = 90 + s[i].digitValue();
            ++i;
            p.classRefs << classReference(s, i);
            while (p.cls == 99 && i < s.size() && s[i] == QLatin1Char(',')) {
                ++i;
                p.classRefs << classReference(s, i);
            }
        }
    }
    if (i < s.size() && s[i] == QLatin1Char('U')) {
        ++i;
        const qsizetype start = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        p.count = s.mid(start, i - start);
        p.hasCount = true;
    }

    // Examples: the run that starts at the first "*" after the glyph field.
    const qsizetype exStart = s.indexOf(QLatin1Char('*'), InfoGlyphDigits + 1);
    qsizetype exEnd = exStart;
    if (exStart >= 0) {
        qsizetype k = exStart;
        while (k < s.size() && s[k] == QLatin1Char('*') && p.examples.size() < 10) {
            ++k;
            const qsizetype ns = k;
            while (k < s.size() && isDigit(s[k])) ++k;
            Example e;
            e.kanji = s.mid(ns, k - ns).toInt();
            // D, P, Q and S after the number open an item, so they cannot begin a meaning. Inside
            // a meaning Latin capitals are refused altogether: "*123treeS4" gives kanji 123 with
            // the meaning "tree", and the run ends at the S.
            const auto meaningStart = [](QChar c) {
                return isCyrillic(c) || (isLatin(c) && !QStringLiteral("DPQS").contains(c));
            };
            const auto meaningChar = [](QChar c) {
                return isCyrillic(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char(' ')
                       || c == QLatin1Char('-') || c == QLatin1Char('"');
            };
            if (k < s.size() && meaningStart(s[k])) {
                const qsizetype ms = k;
                ++k;
                while (k < s.size() && meaningChar(s[k])) ++k;
                // The Russian half is taken only when a letter that can begin a meaning follows
                // the backslash. Both halves stay in one string, such as "tree\дерево", for Half()
                // to split later.
                if (k + 1 < s.size() && s[k] == QLatin1Char('\\') && meaningStart(s[k + 1])) {
                    ++k;
                    while (k < s.size() && meaningChar(s[k])) ++k;
                }
                e.meaning = s.mid(ms, k - ms).trimmed();
            }
            if (e.kanji > 0) p.examples << e;
        }
        exEnd = k;
    }

    // Items. A "," joins one more reference to the item.
    const auto comma = [&s, &i] {
        if (i >= s.size() || s[i] != QLatin1Char(',')) return false;
        ++i;
        return true;
    };
    while (i < s.size()) {
        // exEnd lies at least one past exStart, as the star itself is consumed, so this jump moves
        // forward. The branches below all step over their key character first, so the loop ends on
        // any input.
        if (exStart >= 0 && i == exStart) {
            i = exEnd;
            continue;
        }
        const QChar c = s[i];
        Item it;
        it.key = c;
        if (c == QLatin1Char('!') || c == QLatin1Char('+')) {
            ++i;
            const int max = c == QLatin1Char('!') ? 3 : 2;
            const qsizetype start = i;
            while (i < s.size() && i - start < max && isDigit(s[i])) ++i;
            it.number = s.mid(start, i - start).toInt();
            p.items << it;
        } else if (c == QLatin1Char('#')) {
            ++i;
            const qsizetype start = i;
            while (i < s.size() && (isDigit(s[i]) || s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('/'))) ++i;
            it.text = s.mid(start, i - start);
            p.items << it;
        } else if (c == QLatin1Char('D')) {
            ++i;
            const qsizetype start = i;
            // The first character after D is the kind and is taken whatever it is; the position
            // letters follow. "DaLt" gives "aLt", which item() words as a common semantic
            // component, left and sometimes top.
            if (i < s.size()) ++i;
            while (i < s.size() && QStringLiteral("BETLRbetlr").contains(s[i])) ++i;
            it.text = s.mid(start, i - start);
            p.items << it;
        } else if (c == QLatin1Char('P')) {
            ++i;
            if (i < s.size() && s[i] == QLatin1Char('&')) {
                it.shared = true;
                ++i;
            }
            // A group is a run of readings up to the first digit and a count up to the next comma:
            // "Pkoku/goku12,ka3" gives koku and goku with 12, then ka with 3. A group without
            // readings is not kept, but its characters still move i, so the loop cannot stall.
            while (i < s.size() && !QStringLiteral("!*+DQSV").contains(s[i])) {
                SoundGroup g;
                qsizetype j = i;
                while (j < s.size() && !isDigit(s[j]) && !QStringLiteral("!*+,DQSV").contains(s[j])) ++j;
                g.readings = s.mid(i, j - i).split(QLatin1Char('/'), Qt::SkipEmptyParts);
                i = j;
                while (j < s.size() && !QStringLiteral("!*+,DQSV").contains(s[j])) ++j;
                g.count = s.mid(i, j - i);
                i = j;
                if (i < s.size() && s[i] == QLatin1Char(',')) ++i;
                if (!g.readings.isEmpty()) it.groups << g;
            }
            p.items << it;
        } else if (c == QLatin1Char('Q')) {
            ++i;
            if (i < s.size() && isDigit(s[i])) it.number = s[i++].digitValue();
            for (;;) {
                Reference r;
                r.glyph = take(s, i, 4);
                // These kinds name a kanji or character in their heading, and its number may have
                // a fifth digit. In the other kinds a fifth digit is not taken into the glyph.
                if ((it.number == 3 || it.number == 4 || it.number == 7) && i < s.size() && isDigit(s[i]))
                    r.glyph += s[i++];
                // A link needs its minus here, unlike in class references and V items, where
                // linkAt() also takes bare digits.
                if (i < s.size() && s[i] == QLatin1Char('-')) r.link = linkAt(s, i);
                const qsizetype ns = i;
                while (i < s.size() && qNoteChar(s[i])) ++i;
                r.note = s.mid(ns, i - ns);
                it.refs << r;
                if (!comma()) break;
            }
            p.items << it;
        } else if (c == QLatin1Char('V')) {
            ++i;
            if (i < s.size() && isDigit(s[i])) it.number = s[i++].digitValue();
            // The second digit is the closing remark and stands before the glyph, so it has to be
            // there whenever the glyph starts with a digit: "V180123" is kind 1, remark 8, glyph
            // "0123".
            if (i < s.size() && isDigit(s[i])) it.noteDigit = s[i++].digitValue();
            for (int n = 0; n < 3; ++n) {
                Reference r;
                r.glyph = take(s, i, 4);
                r.link = linkAt(s, i);
                it.refs << r;
                if (!comma()) break;
            }
            p.items << it;
        } else if (c == QLatin1Char('S')) {
            ++i;
            const qsizetype start = i;
            while (i < s.size() && i - start < 2 && isDigit(s[i])) ++i;
            it.number = s.mid(start, i - start).toInt();
            p.items << it;
        } else {
            ++i;
        }
    }
    return p;
}

// Russian picks among three forms by the last digits: 1 and 21 take "штрих", 2 to 4 and 22 to 24
// take "штриха", and 5 to 20 take "штрихов". The tests on n % 100 keep 11 to 14 out of the first
// two forms.
QString StrokesText(int n, Lang lang) {
    if (lang == Lang::Rus) {
        const int d = n % 10, dd = n % 100;
        const char* w = (d == 1 && dd != 11) ? "штрих" : (d >= 2 && d <= 4 && (dd < 12 || dd > 14)) ? "штриха" : "штрихов";
        return QString::number(n) + QStringLiteral("  ") + QString::fromUtf8(w);
    }
    return QString::number(n) + (n == 1 ? QStringLiteral("  stroke") : QStringLiteral("  strokes"));
}

namespace {

// Holds references to the input and the page, so both must outlive it. Pieces go to the last row,
// which makes the order of the calls the order in the page. C and examplesDone carry results from
// classSentence() to the later item() and examples() calls.
class Builder {
public:
    Builder(const PageInput& in, Page& page) : in(in), page(page) {
        const bool rus = in.lang == Lang::Rus;
        qo = rus ? QStringLiteral("«") : QStringLiteral("“");
        qc = rus ? QStringLiteral("»") : QStringLiteral("”");
    }

    QString h(const QString& literal) const {
        QString r = Half(literal, in.lang);
        r.replace(QLatin1String("{q}"), qo);
        r.replace(QLatin1String("{/q}"), qc);
        return r;
    }
    // The reference points into page.rows and is good only until the next row is added, since the
    // append may move the rows.
    Row& newRow(int x, int gap, Row::Style style = Row::Plain) {
        Row r;
        r.x = x;
        r.gap = gap;
        r.style = style;
        page.rows << r;
        return page.rows.last();
    }
    Row& row() {
        if (page.rows.isEmpty()) newRow(10, FirstLine);
        return page.rows.last();
    }
    // The literal is halved here even if it was put together from finished parts, so a backslash
    // left in such a part would cut the text there. An empty half adds no segment.
    void text(const QString& literal, bool italic = false) {
        const QString t = h(literal);
        if (t.isEmpty()) return;
        Segment s;
        s.text = t;
        s.italic = italic;
        row().segments << s;
    }
    // Callers may pass the number of an empty or unreadable field, as toInt() gives 0 for it and
    // no picture is added.
    void picture(int glyph, const QString& link = {}, bool small = false) {
        if (glyph <= 0) return;
        Segment s;
        s.kind = Segment::Picture;
        s.glyph = glyph;
        s.link = link;
        s.small = small;
        row().segments << s;
    }
    QString quoted(const QString& note) const { return qo + h(note) + qc; }
    QString russianCountWord(const QString& S) const {
        // Singular after 1, 21, 101…, but 11, 111, 211… take the plural in
        // Russian ("в 111 знаках"), whatever their last digit.
        return (S.endsWith(QLatin1Char('1')) && !S.endsWith(QLatin1String("11"))) ? QStringLiteral("знаке")
                                                                                   : QStringLiteral("знаках");
    }
    // "English\Russian" with the count spelled in.
    QString counted(const QString& en, const QString& ru, const QString& S) const {
        // With S = "21", class 0 gets "A radical used in 21 characters.\Радикал, встречающийся в
        // 21 знаке."; %2 is the noun in the form the number needs.
        return en.arg(S) + QLatin1Char('\\') + ru.arg(S, russianCountWord(S));
    }

    void classSentence(const ParsedInfo& p);
    void examples(const ParsedInfo& p, bool beside);
    void note(bool second, int number);
    void item(const ParsedInfo& p, int index);

    const PageInput& in;
    Page& page;
    QString qo, qc;
    int C = 0;
    bool examplesDone = false;
};

// Classes 0 to 8 have sentences of their own, while 90 and above build one around the picture of a
// related radical. For a count of 1 or 2, and for 3 with exactly three examples, many of the texts
// end in a colon, because the example pictures are then set beside them. A count of 3 with another
// number of examples is worded like the larger counts.
void Builder::classSentence(const ParsedInfo& p) {
    const int N = p.count.toInt();
    const QString& S = p.count;
    const int E = p.examples.size();
    const bool three = N == 3 && E == 3;
    newRow(10, FirstLine);
    const auto usedAsRadical = [&](int x) {
        if (N == 1)
            newRow(x, LineStep), text(QStringLiteral("Used in only one character as a radical:\\Как радикал встречается лишь в одном знаке:"));
        else if (N == 2)
            newRow(x, LineStep), text(QStringLiteral("Used in only two characters as a radical:\\Как радикал встречается лишь в двух знаках:"));
    };
    switch (p.cls) {
    case 0:
    case 8: {
        const bool comb = p.cls == 8;
        if (N == 1)
            text(comb ? QStringLiteral("Combination used in only one character:\\Комбинация, встречающаяся лишь в одном знаке:")
                      : QStringLiteral("A unique radical used in only one character:\\Уникальный радикал, встречающийся лишь в одном знаке:"));
        else if (N == 2)
            text(comb ? QStringLiteral("A combination used in only two characters:\\Комбинация, встречающаяся лишь в двух знаках:")
                      : QStringLiteral("A radical used in only two characters:\\Радикал, встречающийся лишь в двух знаках:"));
        else if (three)
            text(comb ? QStringLiteral("A combination used in three characters:\\Комбинация, встречающаяся в трёх знаках:")
                      : QStringLiteral("A radical used in three characters:\\Радикал, встречающийся в трёх знаках:"));
        else
            text(comb ? counted(QStringLiteral("A combination used in %1 characters."), QStringLiteral("Комбинация, встречающаяся в %1 %2."), S)
                      : counted(QStringLiteral("A radical used in %1 characters."), QStringLiteral("Радикал, встречающийся в %1 %2."), S));
        break;
    }
    case 1:
        if (N == 0)
            text(QStringLiteral("A kanji never used as a radical.\\Иероглиф, никогда не используемый как радикал."));
        else if (N == 1 || N == 2) {
            text(QStringLiteral("A kanji.\\Иероглиф."));
            usedAsRadical(10);
        } else if (three)
            text(QStringLiteral("A kanji. Used in three characters as a radical:\\Иероглиф. Как радикал встречается в трёх знаках:"));
        else
            text(counted(QStringLiteral("A kanji. Used in %1 characters as a radical."),
                         QStringLiteral("Иероглиф. Как радикал встречается в %1 %2."), S));
        break;
    case 2: text(QStringLiteral("One of the fundamental radicals.\\Один из основных радикалов.")); break;
    case 3: text(QStringLiteral("A kanji and one of the fundamental radicals.\\Иероглиф и один из основных радикалов.")); break;
    case 4:
        // A "+" as the first item brings a built-in note, and the stock sentence is left out in
        // its favour. The row opened above stays empty.
        if (p.items.isEmpty() || p.items.first().key != QLatin1Char('+'))
            text(QStringLiteral("A stroke usually considered a part of other radicals.\\Штрих, обычно используемый в других радикалах."));
        break;
    case 5:
        text(QStringLiteral("An uncommon kanji.\\Редкий иероглиф."));
        if (N == 1 || N == 2)
            usedAsRadical(10);
        else if (three)
            newRow(10, LineStep), text(QStringLiteral("Used in three characters as a radical:\\Как радикал встречается в трёх знаках:"));
        else if (N >= 1)
            newRow(10, LineStep), text(counted(QStringLiteral("Used in %1 characters as a radical."),
                                         QStringLiteral("Как радикал встречается в %1 %2."), S));
        break;
    case 6:
        text(QStringLiteral("A kanji. As a radical, it is used\\Иероглиф. Как радикал встречается только"));
        newRow(30, LineStep);
        text(QStringLiteral("only in very rare characters.\\в очень редких иероглифах."));
        break;
    case 7: text(QStringLiteral("Usually a part of a larger radical.\\Обычно часть более сложного радикала.")); break;
    default: break;
    }
    if (p.cls >= 90 && !p.classRefs.isEmpty()) {
        const Reference& r = p.classRefs.first();
        // quoted() has to pick the note's language half before the brackets are added; with the
        // backslash still inside, text() would cut off the closing quote and bracket on an English
        // page.
        const auto refPicture = [&](const Reference& ref) {
            picture(ref.glyph.toInt(), ref.link);
            if (!ref.note.isEmpty()) text(QStringLiteral(" (") + quoted(ref.note) + QStringLiteral(")"));
        };
        switch (p.cls) {
        case 90:
            text(QStringLiteral("Full form of radical \\Полная форма радикала "));
            refPicture(r);
            break;
        case 91:
            text(QStringLiteral("In its full form \\В полной форме "));
            refPicture(r);
            text(QStringLiteral(", is a kanji.\\ является иероглифом."));
            if (N == 1 || N == 2)
                usedAsRadical(20);
            else
                newRow(10, LineStep), text(counted(QStringLiteral("Used in %1 characters as a radical."),
                                             QStringLiteral("Как радикал встречается в %1 %2."), S));
            break;
        case 92: case 93: case 96: case 97: case 98: {
            // The five classes share one sentence that differs in its first words: 92 gives
            // "Reduced form of " or "Сокращённая форма радикала ", then the picture. The count
            // follows after a comma, and a count of 0 ends the sentence with the reference.
            const char* en = p.cls == 92 ? "Reduced form" : p.cls == 93 ? "Original form" : p.cls == 96 ? "Simplified form"
                             : p.cls == 97 ? "Variant" : "Rare form";
            const char* ru = p.cls == 92 ? "Сокращённая" : p.cls == 93 ? "Оригинальная" : p.cls == 96 ? "Упрощённая"
                             : p.cls == 97 ? "Вариантная" : "Редкая";
            text(QString::fromUtf8(en) + QStringLiteral(" of \\") + QString::fromUtf8(ru) + QStringLiteral(" форма радикала "));
            refPicture(r);
            if (N != 0) {
                text(QStringLiteral(","));
                newRow(20, LineStep);
                if (N == 1) text(QStringLiteral("used in only one character:\\встречающаяся лишь в одном знаке:"));
                else if (N == 2) text(QStringLiteral("used in only two characters:\\встречающаяся лишь в двух знаках:"));
                else if (three) text(QStringLiteral("used in three characters:\\встречающаяся в трёх знаках:"));
                else text(counted(QStringLiteral("used in %1 characters."), QStringLiteral("встречающаяся в %1 %2."), S));
            }
            break;
        }
        case 94: {
            text(QStringLiteral("A part of the combination \\Часть комбинации "));
            refPicture(r);
            if (N != 0) {
                // The combination named here is left out of the "other" ones, so N = 5 reads "used
                // in 4 other characters".
                const QString other = QString::number(N - 1);
                if (r.glyph.startsWith(QLatin1Char('8')) || r.glyph.startsWith(QLatin1Char('9'))) {
                    text(QStringLiteral("  used in ") + S + QStringLiteral(" characters\\,  встречающейся в ") + S
                         + QLatin1Char(' ') + russianCountWord(S));
                } else if (N != 2) {
                    const QString w = russianCountWord(other);
                    if (!r.note.isEmpty())
                        newRow(20, LineStep), text(QStringLiteral("used in ") + other + QStringLiteral(" other characters\\встречающейся ещё в ")
                                             + other + QLatin1Char(' ') + w);
                    else
                        text(QStringLiteral("  used in ") + other + QStringLiteral(" other characters\\,  встречающейся ещё в ")
                             + other + QLatin1Char(' ') + w + QLatin1Char(','));
                } else {
                    newRow(20, LineStep);
                    text(QStringLiteral("also used in the kanji\\которая также используется в знаке"));
                }
                if (N != 2) {
                    // Ends the clause written above: with a comma if a P item will carry the
                    // sentence on with "acting as the sound component", and with a full stop
                    // otherwise. The Russian text may already end in a comma, which is taken off
                    // first so that it is not doubled. The pointer to the last text piece holds
                    // because the row gets no new segment here.
                    bool pFollows = false;
                    for (const Item& it : p.items) pFollows = pFollows || it.key == QLatin1Char('P');
                    Segment* last = nullptr;
                    for (Segment& seg : row().segments)
                        if (seg.kind == Segment::Text) last = &seg;
                    if (last) {
                        if (last->text.endsWith(QLatin1Char(','))) last->text.chop(1);
                        last->text += pFollows ? QLatin1Char(',') : QLatin1Char('.');
                    }
                }
            }
            break;
        }
        case 95:
            text(QStringLiteral("Fragment of radical \\Фрагмент радикала "));
            refPicture(r);
            break;
        case 99:
            text(QStringLiteral("Fragment of radicals \\Фрагмент радикалов "));
            for (int k = 0; k < p.classRefs.size(); ++k) {
                if (k > 0) newRow(10, UnderFirstPicture);
                refPicture(p.classRefs[k]);
                if (k + 1 < p.classRefs.size()) text(QStringLiteral(","));
            }
            break;
        default: break;
        }
    }
    // A class 1 or 5 radical is a kanji itself and is counted along with the characters that use
    // it. With a count of 2, C is 3, and a first sound group of 3 is then worded as "In all
    // three".
    C = N + ((p.cls == 1 || p.cls == 5) ? 1 : 0);
    // The examples stand beside the sentence when they are few: one or two with a count of 1 or 2,
    // or three with a count of 3. This call sets examplesDone, so the one at the end of
    // BuildPage() adds nothing.
    const bool beside = !S.isEmpty() && S != QLatin1String("0") && E > 0 && ((N < 3 && E < 3) || three);
    if (beside) examples(p, true);
}

void Builder::examples(const ParsedInfo& p, bool beside) {
    if (examplesDone || p.examples.isEmpty()) return;
    examplesDone = true;
    if (!beside) {
        newRow(10, 30);
        text(QStringLiteral("Kanji:   \\Кандзи:   "));
        row().segments.last().tightText = h(QStringLiteral("Kanji: \\Кандзи: "));
    }
    for (int k = 0; k < p.examples.size(); ++k) {
        const Example& e = p.examples[k];
        if (beside && k > 0) newRow(-1, Beside);  // one under another, beside the sentence
        picture(e.kanji, {}, true);
        if (e.kanji > 0) row().segments.last().beside = beside;
        // The meaning from the info string comes first, and the kanjiMeaning callback fills in for
        // an empty one. A leading "|" asks for italics and is not shown, and "---" or an empty
        // result leaves the picture without a bracket.
        QString m = Half(e.meaning, in.lang);
        const bool kanjiName = m.isEmpty() && in.kanjiMeaning;
        if (kanjiName) m = in.kanjiMeaning(e.kanji);
        bool italic = false;
        if (m.startsWith(QLatin1Char('|'))) {
            m.remove(0, 1);
            italic = true;
        }
        if (m != QLatin1String("---") && !m.isEmpty()) {
            Segment s;
            // A kanji's name from the Russian data that is English is marked so, outside the quotes.
            const QString mark = kanjiName && !italic && WithEnglishMark(m) != m ? EnglishMark() + QLatin1Char(' ') : QString();
            s.text = QStringLiteral(" (") + mark + qo + m + qc + QLatin1Char(')');
            s.italic = italic;
            row().segments << s;
        }
        if (!beside && k + 1 < p.examples.size()) text(QStringLiteral(" ,"));
    }
}

void Builder::note(bool second, int number) {
    const auto& lines = BuiltInNotes().lines(second, number);
    for (const NoteLine& l : lines) {
        if (l.linkLastPicture) {
            // The picture meant may lie several rows up, so the rows are searched backwards for
            // one that holds a picture. The line changes that picture's link and adds nothing to
            // the page; with no picture so far it has no effect.
            for (auto r = page.rows.rbegin(); r != page.rows.rend(); ++r) {
                auto& segs = r->segments;
                auto it = std::find_if(segs.rbegin(), segs.rend(), [](const Segment& s) { return s.kind == Segment::Picture; });
                if (it != segs.rend()) {
                    it->link = QString::number(l.linkLastPicture);
                    break;
                }
            }
            continue;
        }
        // A text whose Russian half is "-" belongs to English pages only, one
        // whose English half is "-" to Russian pages only.
        if (in.lang == Lang::Rus && l.text.endsWith(QLatin1String("\\-"))) continue;
        if (in.lang != Lang::Rus && l.text.startsWith(QLatin1String("-\\"))) continue;
        // For a piece on the same row, the present number of segments is the index its first
        // segment will get. It must be taken before text() and picture() append, because the gap
        // is set on that segment afterwards.
        const int firstSegment = l.sameLine ? int(row().segments.size()) : -1;
        if (!l.sameLine) {
            Row& r = newRow(l.x, l.lineStep ? -1 : l.gap, l.note ? Row::Note : Row::Plain);
            if (l.note && l.x >= 10 && l.x <= 24) {
                Segment sign;
                sign.kind = Segment::Sign;
                sign.text = QStringLiteral("!");
                r.segments << sign;
            }
        }
        const int before = firstSegment;
        text(l.text);
        picture(l.glyph, l.link);
        text(l.tail);
        // When text, glyph and tail are all empty nothing was appended, and the index would lie
        // past the end of the row.
        if (before >= 0 && before < row().segments.size()) {
            Segment& s = row().segments[before];
            s.gapBefore = l.gap;
            s.gapFromEdge = true;
        }
    }
}

// Capitals are plain positions and small letters add "sometimes": "Lt" gives "left, sometimes
// top". An unknown letter is skipped and leaves no stray comma.
QString positionsText(const QString& letters, Lang lang) {
    QStringList out;
    for (QChar c : letters) {
        const bool sometimes = c.isLower();
        QString en, ru;
        switch (c.toUpper().unicode()) {
        case 'B': en = QStringLiteral("bottom"), ru = QStringLiteral("снизу"); break;
        case 'E': en = QStringLiteral("enclosing"), ru = QStringLiteral("охватом"); break;
        case 'L': en = QStringLiteral("left"), ru = QStringLiteral("слева"); break;
        case 'R': en = QStringLiteral("right"), ru = QStringLiteral("справа"); break;
        case 'T': en = QStringLiteral("top"), ru = QStringLiteral("сверху"); break;
        default: continue;
        }
        if (sometimes) en.prepend(QStringLiteral("sometimes ")), ru.prepend(QStringLiteral("иногда "));
        out << (lang == Lang::Rus ? ru : en);
    }
    return out.join(QStringLiteral(", "));
}

// Some keys add rows, while "#" and "S" fill fields of the page. The index is passed instead of
// the item because a V item looks at the one before it.
void Builder::item(const ParsedInfo& p, int index) {
    const Item& it = p.items[index];
    switch (it.key.unicode()) {
    case '!': note(false, it.number); break;
    case '+': note(true, it.number); break;
    case '#':
        page.bushuText = (in.lang == Lang::Rus ? QStringLiteral("Ключ  ") : QStringLiteral("Bushu  ")) + it.text;
        break;
    // Replaces the text BuildPage() made from in.strokes, so a count in the info string wins.
    case 'S': page.strokesText = StrokesText(it.number, in.lang); break;
    case 'D': {
        const QChar kind = it.text.isEmpty() ? QChar() : it.text[0];
        const char* lit = kind == QLatin1Char('a')   ? "Common semantic component \\Популярный детерминатив "
                          : kind == QLatin1Char('d') ? "Semantic component \\Детерминатив "
                          : kind == QLatin1Char('o') ? "Often acts as a semantic component \\Часто бывает детерминативом "
                          : kind == QLatin1Char('s') ? "Can be a semantic component \\Может выступать детерминативом "
                                                     : "";
        newRow(10, 30).narrowX = 3;
        text(QString::fromUtf8(lit));
        const QString pos = positionsText(it.text.mid(1), in.lang);
        if (in.lang == Lang::Rus)
            text(QStringLiteral(" (") + pos + QStringLiteral(")."));
        else
            text(QStringLiteral(" (position: ") + pos + QStringLiteral(")."));
        break;
    }
    case 'P': {
        if (it.groups.isEmpty()) break;
        const auto reading = [&](const SoundGroup& g) {
            QStringList r;
            for (const QString& x : g.readings) r << qo + (in.transcribe ? in.transcribe(x) : x) + qc;
            return r.join(QLatin1Char('/'));
        };
        // In Russian, numbers ending in 2 to 4 take "знака" unless the tens digit is 1: 23 gives
        // "23 знака", while 12 gives "12 знаков".
        const auto countText = [&](const QString& n) {
            if (in.lang == Lang::Eng) return QStringLiteral(" — ") + n + QStringLiteral(" kanji");
            const int v = n.toInt();
            const bool a = v % 10 >= 2 && v % 10 <= 4 && (v / 10) % 10 != 1;
            return QStringLiteral(" — ") + n + QStringLiteral(" знак") + (a ? QStringLiteral("а") : QStringLiteral("ов"));
        };
        // In these classes the row carries on the class sentence, so it has no heading of its own,
        // and just the first group is shown, without its count.
        if (p.cls == 94 || p.cls == 95) {
            newRow(30, LineStep);
            // The reading goes into both halves: Half() keeps only one side of the backslash.
            const QString r = QStringLiteral("(") + reading(it.groups.first()) + QStringLiteral(").");
            text(QStringLiteral("acting as the sound component  ") + r + QStringLiteral("\\будучи фонетиком  ") + r);
            break;
        }
        newRow(10, 30);
        // When the first group's count equals C, all the kanji counted use that sound; the heading
        // says so and the number is left out.
        bool skipFirstCount = false;
        if (it.shared)
            text(QStringLiteral("Can be a sound component: \\Может быть фонетиком: "));
        else if (it.groups.first().count.toInt() == C) {
            skipFirstCount = true;
            text(C == 3   ? QStringLiteral("In all three, acts as a sound component: \\Во всех трёх выступает фонетиком: ")
                 : C == 2 ? QStringLiteral("In both kanji, acts as a sound component: \\В обоих знаках выступает фонетиком: ")
                          : QStringLiteral("In all kanji, acts as a sound component: \\Во всех знаках выступает фонетиком: "));
        } else {
            text(QStringLiteral("Acts as a sound component: \\Выступает фонетиком: "));
        }
        // The pieces are appended directly and not through text(), as they are already in the
        // page's language. Untranscribed groups of koku with 12 and ka with 3 read “koku” — 12
        // kanji, “ka” — 3 kanji.
        for (int g = 0; g < it.groups.size(); ++g) {
            QString t = reading(it.groups[g]);
            const QString count = g == 0 && skipFirstCount ? QString() : countText(it.groups[g].count);
            t += count;
            t += g + 1 < it.groups.size() ? QStringLiteral(",") : QStringLiteral(".");
            t += in.lang == Lang::Rus && count.endsWith(QStringLiteral("знака")) ? QStringLiteral("  ")
                 : g + 1 < it.groups.size()                                       ? QStringLiteral(" ")
                                                                                  : QString();
            Segment s;
            s.text = t;
            row().segments << s;
        }
        break;
    }
    case 'Q': {
        const int kind = it.number;
        const bool many = it.refs.size() > 1;
        const auto heading = [&]() -> QString {
            switch (kind) {
            case 0: return QStringLiteral("Always in combination \\Всегда в составе комбинации ");
            case 1: return QStringLiteral("Also a part of \\Также является частью ");
            case 2: return QStringLiteral("May also be considered a part of \\Может также считаться частью ");
            case 3: return QStringLiteral("Also found in kanji \\Также входит в иероглиф ");
            case 4: return QStringLiteral("Also in character \\Также в иероглифе ");
            case 5: return QStringLiteral("As a radical, is always a part of \\Как радикал — всегда в комбинации ");
            case 6: return many ? QStringLiteral("Mainly in radicals \\Преимущественно в составе радикалов ")
                                : QStringLiteral("Mainly in radical \\Преимущественно в составе радикала ");
            case 7: return QStringLiteral("Not to be confused with kanji \\Не путать с иероглифом ");
            case 8: return many ? QStringLiteral("Including radicals \\Включая радикалы ")
                                : QStringLiteral("Including radical \\Включая радикал ");
            case 9: return QStringLiteral("Almost always in combination \\Почти всегда в составе комбинации ");
            default: return {};
            }
        };
        const bool plain = kind == 3 || kind == 4;
        newRow(10, plain ? 35 : 30, plain ? Row::Plain : Row::Note);
        text(heading());
        for (int k = 0; k < it.refs.size(); ++k) {
            const Reference& r = it.refs[k];
            picture(r.glyph.toInt(), r.link);
            const bool last = k + 1 == it.refs.size();
            // References are joined as a list: three give "A, B and C", or "A, B or C" for kinds
            // 0, 5 and 9. The note in brackets is that of the last reference.
            if (!last) {
                if (k + 2 < it.refs.size())
                    text(QStringLiteral(", \\, "));
                else
                    text((kind == 0 || kind == 5 || kind == 9) ? QStringLiteral(" or \\ или ") : QStringLiteral(" and \\ и "));
            } else if (!r.note.isEmpty()) {
                // The English note serves both halves when there is no Russian one.
                const QString n = r.note.trimmed();
                text(QStringLiteral(" (") + qo + Half(n, in.lang) + qc + QStringLiteral(")."));
            } else {
                text(QStringLiteral("."));
            }
        }
        break;
    }
    case 'V': {
        const int kind = it.number;
        const bool many = it.refs.size() > 1;
        const Item* prev = index > 0 ? &p.items[index - 1] : nullptr;
        // A full form (kind 8) without a remark leaves its row open, and the V item after it
        // continues there. With a remark the row is finished, and the next item goes below.
        const bool sameLine = prev && prev->key == QLatin1Char('V') && prev->number == 8 && prev->noteDigit == 0;
        if (sameLine) {
            // 30 pixels right of the last picture (the view leaves 4 after it).
            Segment gap;
            gap.gapBefore = 26;
            row().segments << gap;
        } else {
            newRow(10, BelowBottom);
        }
        switch (kind) {
        case 1: text(many ? QStringLiteral("Variants: \\Варианты: ") : QStringLiteral("Variant: \\Вариант: ")); break;
        case 2: text(QStringLiteral("Rare variant: \\Редкий вариант: ")); break;
        case 3: text(many ? QStringLiteral("Reduced forms: \\Сокращённые формы: ") : QStringLiteral("Reduced form: \\Сокращённая форма: ")); break;
        case 4: text(QStringLiteral("Cmp. \\Ср. ")); break;
        case 5: text(QStringLiteral("Original form: \\Оригинальная форма: ")); break;
        case 6: text(many ? QStringLiteral("Simplified forms: \\Упрощённые формы: ") : QStringLiteral("Simplified form: \\Упрощённая форма: ")); break;
        case 7: text(QStringLiteral("Handwritten variant: \\Рукописный вариант: ")); break;
        case 8: text(QStringLiteral("Full form: \\Полная форма: ")); break;
        case 9: text(QStringLiteral("Not to be confused with \\Не путать с радикалом ")); break;
        default: break;
        }
        for (int k = 0; k < it.refs.size(); ++k) {
            if (k > 0) text(QStringLiteral(", "));
            picture(it.refs[k].glyph.toInt(), it.refs[k].link);
        }
        switch (it.noteDigit) {
        case 1: text(QStringLiteral("(on the same button).\\(на той же кнопке).")); break;
        case 2: newRow(10, LineStep), text(QStringLiteral("(on the same button, but non-standard).\\(на той же кнопке, как нестандарт).")); break;
        case 3: text(QStringLiteral(" (on the same button).\\ (на той же кнопке).")); break;
        case 4: text(QStringLiteral("(interchangeable).\\(взаимозаменяемо).")); break;
        case 5: text(QStringLiteral("(when on the left).\\(на позиции слева).")); break;
        case 6: text(QStringLiteral("(often interchangeable).\\(часто взаимозаменяемо).")); break;
        case 7: text(QStringLiteral("(on its own button).\\(на собственной кнопке).")); break;
        case 8:
            if (kind == 3 || kind == 6)
                newRow(60, LineStep), text(QStringLiteral("(on their own buttons).\\(на собственных кнопках)."));
            else
                text(QStringLiteral(" (on their own buttons).\\ (на собственных кнопках)."));
            break;
        case 9: text(QStringLiteral("(not always).\\(не всегда).")); break;
        default: break;
        }
        break;
    }
    default: break;
    }
}

}  // namespace

// Fills the heading fields first and the rows after that. classSentence() has to run before the
// items, as it sets C and opens the first row; examples() comes last and does nothing if the
// examples already stand beside the sentence.
Page BuildPage(const PageInput& in) {
    Page page;
    const ParsedInfo p = ParseInfo(in.info);
    const Lang lang = in.lang;
    page.glyph = p.glyph;
    page.strokesText = StrokesText(in.strokes, lang);
    if (!in.inTable) page.notInTable = lang == Lang::Rus ? QStringLiteral("Не входит в таблицу") : QStringLiteral("Not in the table");

    // Names.
    QString en = p.nameEn, ru = p.nameRu;
    if (!p.hasNames || (en.isEmpty() && ru.isEmpty())) {
        en = QStringLiteral("unnamed");
        ru = QStringLiteral("не назван");
        page.nickReduced = true;
    }
    // Taken before a custom name and the capitals are applied, so trueNick keeps the name as the
    // info string has it, or the "unnamed" text if it has none.
    page.trueNick = lang == Lang::Rus ? ru : en;
    if (!in.customName.isEmpty()) {
        en = ru = in.customName;
        page.nickItalic = true;
    } else if (!page.nickReduced) {
        const auto cap = [](QString s) {
            if (!s.isEmpty()) s[0] = s[0].toUpper();
            return s;
        };
        en = cap(en);
        ru = cap(ru);
    }
    if (p.nameEn == QLatin1String("XXXXX") && in.customName.isEmpty()) {
        en = QStringLiteral("unnamed (not yet entered)");
        ru = QStringLiteral("не назван (не отредактирована статья)");
        page.nickReduced = true;
    }
    page.nick = lang == Lang::Rus ? ru : en;
    // A half that is only the other edition's placeholder ("x" / "г") is no
    // name: show the other half rather than a bare letter.
    if (lang == Lang::Eng && en == QLatin1String("X") && !ru.isEmpty()) page.nick = ru;
    // cap() has already run on names from the info string, so the placeholder letter is tested as
    // a capital. A missing Russian half also falls back to the English name here.
    if (lang == Lang::Rus && (ru.isEmpty() || ru == QStringLiteral("Г"))) page.nick = en;

    page.trueJapanese = p.japanese;
    const QString jap = in.customJapanese.isEmpty() ? p.japanese : in.customJapanese;
    page.japaneseItalic = !in.customJapanese.isEmpty();
    page.japaneseReading = jap;
    if (!jap.isEmpty()) {
        if (in.kanaNames) {
            page.japaneseNick = KanaName(jap, in.transcribe);
            page.japaneseKana = true;
        } else {
            QString t = in.transcribe ? in.transcribe(jap) : jap;
            // With japaneseYi = 2 the first й raises seen to 1 and stays, the second becomes и and
            // the loop ends. A transcription with fewer й is left as it is.
            if (lang == Lang::Rus && in.cyrillic && p.japaneseYi > 0) {
                int seen = 0;
                for (qsizetype k = 0; k < t.size(); ++k)
                    if (t[k] == QChar(0x439) && ++seen == p.japaneseYi) {
                        t[k] = QChar(0x438);
                        break;
                    }
            }
            page.japaneseNick = QLatin1Char('(') + t + QLatin1Char(')');
        }
    }

    Builder b(in, page);
    b.classSentence(p);
    for (int k = 0; k < p.items.size(); ++k) b.item(p, k);
    b.examples(p, false);
    return page;
}

// scrollTop is added to both bottoms to get their depth within the whole content. With scrollTop
// 0, a base of 300, a picture ending at 310 and a label at 320, the candidates are 300, 314 and
// 328, and the height is 328.
FrameSize FinishedFrameSize(int scrollTop, int baseHeight, int lastLabelBottom, int lastPictureBottom, int frameWidth,
                            int columnWidth, int japaneseRight, int scrollBarHeight) {
    FrameSize out;
    out.height = std::max({baseHeight, scrollTop + lastPictureBottom + 4, scrollTop + lastLabelBottom + 8});
    const bool grew = out.height > baseHeight;
    out.containerWidth = frameWidth;
    if (japaneseRight >= 0) out.containerWidth = std::max(out.containerWidth, japaneseRight + 10);
    // A page that would need more than two columns of width gives up its growth in height too and
    // keeps the base size.
    if (out.containerWidth > 2 * columnWidth) return {baseHeight, frameWidth};
    // Content wider than the frame needs a horizontal scroll bar, so a page that grew also gets
    // room for the bar. A page still at its base height gets no addition.
    if (grew && frameWidth < out.containerWidth) out.height += scrollBarHeight;
    return out;
}

}  // namespace radpage
