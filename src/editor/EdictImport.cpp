/*
 * Turns EDICT lines into rows of the master's Tango. Each line is parsed into an entry, and the
 * entry becomes a word: kanji numbers, kana notation, reading and meaning markup. The words gather
 * in memory, where an entry's place decides its word number, because a "(See X)" may point forward
 * to a word further down the file. Once the lines are through, such targets are looked up and the
 * meanings that carry them are built a second time with the numbers in place. After that the old
 * rows are deleted and the new ones inserted; counts and skip reasons collect in the caller's
 * report.
 */
#include "editor/EdictImport.h"

#include <QHash>

#include "editor/EditorText.h"

#include "editor/RussianGlosses.h"
#include "data/SmallTextFile.h"
#include "platform/db/Database.h"
#include "toolkit/Syllables.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace editor {

namespace {

constexpr int kMaxKanjiPlaces = 10;  // 4 columns and 6 "#n#" numbers
constexpr int kImportQuality = 2;    // accepted for the edition, as the word editor's "2" marks it

// Decides where ParseEdictLine puts a tag: a token in this set goes to partsOfSpeech, any other to
// tags. MeaningMarkup asks grammarCode about the first list and styleMark about the second, so a
// new grammar code also needs its part of speech listed here, or it would be shown as a plain
// label.
const QSet<QString>& knownPartsOfSpeech() {
    static const QSet<QString> set = [] {
        QSet<QString> s;
        for (const char* p :
             {"n", "exp", "vs", "adj-no", "adj-na", "vt", "v1", "adv", "vi", "v5r", "adj-i", "v5s", "adv-to", "v5k",
              "v5u", "adj-f", "v5m", "int", "n-adv", "adj-t", "n-t", "n-suf", "v5t", "pn", "suf", "num", "vs-s", "vs-i",
              "conj", "pref", "v5g", "adj-pn", "prt", "adj-ix", "ctr", "v5b", "n-pref", "v5k-s", "vz", "aux-v", "vk",
              "v5r-i", "aux", "vs-c", "v4r", "adj-ku", "v4k", "v2r-s", "v5u-s", "adj-nari", "v5n", "v4h", "v4s", "v2m-s",
              "v5aru", "vr", "v2h-k", "adj-shiku", "v2r-k", "v2k-s", "aux-adj", "vn", "v4t", "v2y-k", "v2t-s", "v2h-s",
              "v4b", "v2t-k", "v2z-s", "v2y-s", "v2n-s", "v2k-k", "v2b-k", "v2a-s", "v2g-k", "v2g-s", "v2b-s", "v2d-k",
              "v2d-s", "v2s-s", "v2w-s", "v2z-k", "v4g", "v4m", "v4n", "v1-s", "v5", "adj-kari", "n-pr", "cop",
              "cop-da", "unc", "vs-c", "v2a-s", "adj"})
            s.insert(QString::fromLatin1(p));
        return s;
    }();
    return set;
}

// Parts of speech that the markup writes as grammar codes (the suffix the
// word takes: ~suru, ~na, ~no, ~to, ~taru).
QString grammarCode(const QString& pos) {
    // An empty result means there is no code, and MeaningMarkup then writes the part of speech in
    // the sense's label section.
    if (pos == QLatin1String("vs")) return QStringLiteral("*1");
    if (pos == QLatin1String("adj-na")) return QStringLiteral("*2");
    if (pos == QLatin1String("adj-no")) return QStringLiteral("*3");
    if (pos == QLatin1String("adv-to")) return QStringLiteral("*6");
    if (pos == QLatin1String("adj-t")) return QStringLiteral("*7");
    return {};
}

// Tags that the markup writes as style marks.
QString styleMark(const QString& tag) {
    // An empty result sends the tag to the labels. "uk" is not listed because MeaningMarkup takes
    // it out beforehand and writes it after the glosses.
    if (tag == QLatin1String("obs")) return QStringLiteral("@0");
    if (tag == QLatin1String("fig")) return QStringLiteral("@2");
    if (tag == QLatin1String("col")) return QStringLiteral("@4");
    if (tag == QLatin1String("id")) return QStringLiteral("@8");
    if (tag == QLatin1String("arch")) return QStringLiteral("@9");
    return {};
}

// Separates tag groups from ordinary remarks in parentheses: a token is 1 to 12 ASCII letters,
// digits or hyphens and starts with a letter. "(comp,ling)" gives two tokens that pass; "(esp. in
// Kyoto)" fails on the period and the blanks, so ParseEdictLine leaves it in the gloss.
bool isTagToken(QStringView t) {
    if (t.isEmpty() || t.size() > 12) return false;
    if (!((t[0] >= QLatin1Char('a') && t[0] <= QLatin1Char('z')) || (t[0] >= QLatin1Char('A') && t[0] <= QLatin1Char('Z'))))
        return false;
    for (const QChar c : t)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('-')) return false;
    return true;
}

// ASCII digits only, and false for an empty text. It recognises both the "(2)" that numbers a
// sense and the number at the end of a "(See X)" target.
bool isDigits(QStringView t) {
    if (t.isEmpty()) return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

bool isHiragana(uint cp) { return cp >= 0x3041 && cp <= 0x3096; }
bool isKatakana(uint cp) { return cp >= 0x30A1 && cp <= 0x30FA; }
bool isKanaMark(uint cp) { return cp == 0x30FC || cp == 0x30FB; }  // ー and ・
// Wider than writableKana on purpose of the report: the iteration marks ゝ ゞ ヽ ヾ count as kana here
// but have no code there, so a word with one is skipped as UnwritableKana and not as
// NotKanjiOrKana.
bool isKanaLike(uint cp) {
    return isHiragana(cp) || isKatakana(cp) || isKanaMark(cp) || cp == 0x309D || cp == 0x309E || cp == 0x30FD ||
           cp == 0x30FE;
}
// Asked only after the kanji table did not know the character, to tell an unknown kanji from a
// letter, digit or symbol in the skip reason.
bool isIdeograph(uint cp) {
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}
// Katakana is tested through the hiragana 96 code points below it: ア U+30A2 becomes あ U+3042. The
// limit U+30F4 is ヴ, which maps to ゔ U+3094; ヵ, ヶ and the katakana after them are refused.
bool writableKana(uint cp) {
    if (isKanaMark(cp)) return true;
    if (isHiragana(cp)) return !KanaToNotation(int(cp)).isEmpty();
    if (isKatakana(cp)) return cp <= 0x30F4 && !KanaToNotation(int(cp) - 96).isEmpty();
    return false;
}

// One kana run in the notation; katakana carries the script across runs so
// that a run after a katakana run switches back with "@".
QString kanaRunNotation(const QString& run, bool& katakana) {
    QString codes;
    QString segment;
    // Converts what has gathered in one script. It has to run before a "^" or "@" is added, or the
    // kana of the old script would land behind the switch.
    auto flush = [&] {
        if (!segment.isEmpty()) codes += KanaTextToCodes(segment, false);
        segment.clear();
    };
    for (const QChar ch : run) {
        const uint cp = ch.unicode();
        // The long-vowel mark follows the kana before it; starting a run it
        // is katakana, the script it belongs to.
        const bool leadingMark = cp == 0x30FC && codes.isEmpty() && segment.isEmpty();
        // "・", and a "ー" inside a run, are of neither script here: they join the current segment
        // without a switch. For あア starting in hiragana the result is the code of あ, "^", then the
        // code of ア, and katakana stays true for the caller's next run.
        if (isHiragana(cp) || isKatakana(cp) || leadingMark) {
            const bool k = isKatakana(cp) || leadingMark;
            if (k != katakana) {
                flush();
                codes += k ? QLatin1Char('^') : QLatin1Char('@');
                katakana = k;
            }
        }
        segment += ch;
    }
    flush();
    return NormalizeNotation(codes);
}

// The reading in romaji; "・" becomes a blank, a separator of the reading.
QString readingNotation(const QString& reading) {
    // Empty pieces are dropped, so a "・" at either end or a doubled one adds no extra blank. The
    // pieces do not pass through kanaRunNotation, so no script switch is added here.
    QStringList parts;
    for (const QString& piece : reading.split(QChar(0x30FB), Qt::SkipEmptyParts))
        parts << NormalizeNotation(KanaTextToCodes(piece, false));
    return parts.join(QLatin1Char(' '));
}

// "(See X)" inside a gloss, anywhere.
void takeSeeReferences(QString& gloss, QStringList& see) {
    // Each round cuts out one reference, so the loop ends when none is left or when one has no
    // closing parenthesis, which then stays in the text. "(See X,Y)" yields two targets.
    // ParseEdictLine has already taken the references that open a field; this finds those behind
    // gloss text.
    for (;;) {
        const int at = gloss.indexOf(QLatin1String("(See "));
        if (at < 0) return;
        const int close = gloss.indexOf(QLatin1Char(')'), at);
        if (close < 0) return;
        for (const QString& t : gloss.mid(at + 5, close - at - 5).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!t.trimmed().isEmpty()) see << t.trimmed();
        gloss.remove(at, close - at + 1);
        gloss = gloss.trimmed();
    }
}

// EDICT's field tags as the Russian edition names them; a Russian sense
// shows these instead of the English tags.
QString russianFieldTag(const QString& tag) {
    static const QHash<QString, QString> fields{
        {QStringLiteral("comp"), QStringLiteral("комп.")},     {QStringLiteral("ling"), QStringLiteral("лингв.")},
        {QStringLiteral("math"), QStringLiteral("матем.")},    {QStringLiteral("physics"), QStringLiteral("физ.")},
        {QStringLiteral("food"), QStringLiteral("кулин.")},    {QStringLiteral("music"), QStringLiteral("муз.")},
        {QStringLiteral("MA"), QStringLiteral("боев. иск.")},  {QStringLiteral("anat"), QStringLiteral("анат.")},
        {QStringLiteral("sports"), QStringLiteral("спорт.")},  {QStringLiteral("sumo"), QStringLiteral("сумо")},
        {QStringLiteral("mil"), QStringLiteral("воен.")},      {QStringLiteral("archit"), QStringLiteral("архит.")},
        {QStringLiteral("astron"), QStringLiteral("астр.")},   {QStringLiteral("med"), QStringLiteral("мед.")},
        {QStringLiteral("law"), QStringLiteral("юр.")},        {QStringLiteral("Buddh"), QStringLiteral("будд.")},
        {QStringLiteral("Shinto"), QStringLiteral("синто")},   {QStringLiteral("geol"), QStringLiteral("геол.")},
        {QStringLiteral("biol"), QStringLiteral("биол.")},     {QStringLiteral("bot"), QStringLiteral("бот.")},
        {QStringLiteral("zool"), QStringLiteral("зоол.")},     {QStringLiteral("chem"), QStringLiteral("хим.")},
        {QStringLiteral("econ"), QStringLiteral("экон.")},     {QStringLiteral("geom"), QStringLiteral("геом.")},
        {QStringLiteral("gram"), QStringLiteral("грам.")},     {QStringLiteral("baseb"), QStringLiteral("бейсб.")},
        {QStringLiteral("finc"), QStringLiteral("фин.")},      {QStringLiteral("engr"), QStringLiteral("техн.")},
        {QStringLiteral("bus"), QStringLiteral("бизн.")},
    };
    // A tag that is not in the table gives an empty string, which russianFields takes as "leave
    // this tag as it is".
    return fields.value(tag);
}

// A Russian sense: EDICT's field tags in Russian, and the gloss without a
// leading note ("(комп.) ...") that one of them already says.
void russianFields(EdictSense& s) {
    // The tags are translated first, so that the notes are complete before a gloss is compared
    // with them. The 3 added to the length covers the two parentheses and the blank: for "(комп.)
    // сеть" the note has 5 characters, and the gloss is kept from position 8, "сеть". The sense is
    // changed in place, so the caller hands over a copy.
    QStringList notes;
    for (QString& t : s.tags)
        if (const QString r = russianFieldTag(t); !r.isEmpty()) {
            t = r;
            notes << r;
        }
    for (QString& g : s.glosses)
        for (const QString& n : notes)
            if (g.startsWith(QLatin1Char('(') + n + QStringLiteral(") "))) g = g.mid(n.size() + 3);
}

}  // namespace

QString DecodeEucJp(QByteArrayView bytes) {
    // UTF-16LE, unlike plain UTF-16, makes iconv write no byte order mark. The bytes are then the
    // code units that fromUtf16 reads on a little-endian machine.
    iconv_t cd = iconv_open("UTF-16LE", "EUC-JP");
    // Without a converter the bytes are taken as Latin-1: ASCII parts stay readable, Japanese does
    // not.
    if (cd == iconv_t(-1)) return QString::fromLatin1(bytes.data(), bytes.size());
    QByteArray out;
    // An ASCII byte grows to one unit of two bytes, so twice the input holds the usual result. The
    // extra 16 keep the buffer from being empty, which doubling could not enlarge.
    out.resize(bytes.size() * 2 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char* o = out.data();
    size_t oLeft = size_t(out.size());
    while (inLeft > 0) {
        const size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
        if (rc != size_t(-1)) break;
        if (errno == E2BIG) {
            // Resizing may move the buffer, so the write position is kept as an offset and the
            // pointer is made anew from it. The input pointer is not affected, and the conversion
            // goes on where it stopped.
            const qsizetype used = o - out.data();
            out.resize(out.size() * 2);
            o = out.data() + used;
            oLeft = size_t(out.size() - used);
            continue;
        }
        // EILSEQ or EINVAL (a sequence cut off at the end): one byte is lost.
        if (oLeft < 2) {
            const qsizetype used = o - out.data();
            out.resize(out.size() + 64);
            o = out.data() + used;
            oLeft = size_t(out.size() - used);
        }
        *o++ = char(0xFD);
        *o++ = char(0xFF);
        // The two bytes just written are U+FFFD, low byte first. The input moves on by a single
        // byte, so the second byte of a broken pair is tried again as the start of a character.
        oLeft -= 2;
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    const qsizetype used = o - out.data();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(out.constData()), used / 2);
}

// Works in two passes: the first marks the parentheses that may stay, the second copies the text
// and replaces characters. The marks are needed beforehand because at a "(" it is not yet known
// whether it gets closed.
QString EscapeGloss(const QString& gloss) {
    QString s;
    s.reserve(gloss.size() + 4);
    // Parentheses that pair at the first level stay as italic comments.
    std::vector<bool> keep(size_t(gloss.size()), false);
    {
        // Positions of the parentheses still open. In "a (b (c) d)" the inner pair closes while
        // the outer is open and is not kept; the outer one is. In "(a (b)" the first never closes,
        // so the pair after it is not at the first level either, and all three become full-width.
        std::vector<int> open;
        for (int i = 0; i < gloss.size(); ++i) {
            if (gloss[i] == QLatin1Char('(')) {
                open.push_back(i);
            } else if (gloss[i] == QLatin1Char(')') && !open.empty()) {
                const int o = open.back();
                open.pop_back();
                // "(!" reads as a stress mark, "()" is nothing to show.
                if (open.empty() && i > o + 1 && gloss[o + 1] != QLatin1Char('!')) keep[size_t(o)] = keep[size_t(i)] = true;
            }
        }
    }
    // Straight quotation marks alternate between opening and closing, beginning anew with each
    // gloss: "a" "b" becomes “a” “b”.
    bool openQuote = true;
    for (int i = 0; i < gloss.size(); ++i) {
        const QChar c = gloss[i];
        // Runs before the switch, so a character that has a look-alike here never reaches the
        // cases below.
        if (const QChar alike = MarkupLookAlike(c); !alike.isNull()) {
            s += alike;
            continue;
        }
        switch (c.unicode()) {
        case '"':
            s += openQuote ? QChar(0x201C) : QChar(0x201D);
            openQuote = !openQuote;
            break;
        // Of two apostrophes the first turns into ’ and the second stays, so no plain pair is left
        // in the result.
        case '\'':
            // Two apostrophes in a row are the stored form of a quotation mark.
            s += (i + 1 < gloss.size() && gloss[i + 1] == QLatin1Char('\'')) ? QChar(0x2019) : c;
            break;
        case '(':
            s += keep[size_t(i)] ? c : QChar(0xFF08);
            break;
        case ')':
            s += keep[size_t(i)] ? c : QChar(0xFF09);
            break;
        case '\r':
        case '\n':
        case '\t':
            s += QLatin1Char(' ');
            break;
        default:
            s += c;
        }
    }
    // A leading "!" would make the whole meaning less important.
    if (s.startsWith(QLatin1Char('!'))) s[0] = QChar(0xFF01);
    return s.trimmed();
}

// The part before the first " /" holds the writing and the reading, the rest the fields. In "網
// [あみ] /(n) (1) net/netting/(2) (comp) network/(P)/" the first sense gets "n" with "net" and
// "netting", the second "comp" with "network", and "(P)" sets common. The entry is reset at the
// start, but after a failure it may be partly filled, so use it only when the result is true.
bool ParseEdictLine(QStringView lineView, EdictEntry& entry, QString* error) {
    entry = EdictEntry();
    auto fail = [error](const char* why) {
        if (error) *error = QString::fromLatin1(why);
        return false;
    };
    QString line = lineView.toString();
    while (line.endsWith(QLatin1Char('\r')) || line.endsWith(QLatin1Char('\n'))) line.chop(1);
    const int slash = line.indexOf(QLatin1String(" /"));
    if (slash <= 0) return fail("no gloss fields");
    const QString head = line.left(slash).trimmed();
    QString body = line.mid(slash + 2);
    // A line cut off in the middle lacks the final "/" and is refused, so that half a gloss is not
    // stored as a whole one.
    if (!body.endsWith(QLatin1Char('/'))) return fail("the gloss fields are not closed by /");
    body.chop(1);

    const int bracket = head.indexOf(QLatin1Char('['));
    if (bracket >= 0) {
        const int close = head.indexOf(QLatin1Char(']'), bracket);
        if (close < 0) return fail("the reading is not closed by ]");
        entry.writing = head.left(bracket).trimmed();
        entry.reading = head.mid(bracket + 1, close - bracket - 1).trimmed();
        // An empty reading has a meaning of its own further on: WordFromEdict then reads the
        // writing itself. "[]" must therefore not pass as if the brackets were absent.
        if (entry.reading.isEmpty()) return fail("empty reading");
    } else {
        entry.writing = head;
    }
    if (entry.writing.isEmpty() || entry.writing.contains(QLatin1Char(' '))) return fail("no single headword");

    EdictSense current;
    bool started = false;
    for (const QString& rawField : body.split(QLatin1Char('/'))) {
        QString field = rawField.trimmed();
        if (field.isEmpty()) continue;
        if (field == QLatin1String("(P)")) {
            entry.common = true;
            continue;
        }
        if (field.startsWith(QLatin1String("EntL"))) continue;
        QStringList pos, tags, see;
        bool numbered = false;
        // Takes the groups at the start of a field one after another, so "(n) (1) net" yields a
        // part of speech and a sense number before the gloss "net" remains.
        while (field.startsWith(QLatin1Char('('))) {
            const int close = field.indexOf(QLatin1Char(')'));
            if (close < 0) break;
            const QString group = field.mid(1, close - 1).trimmed();
            if (isDigits(group)) {
                numbered = true;
            } else if (group.startsWith(QLatin1String("See "))) {
                for (const QString& t : group.mid(4).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    if (!t.trimmed().isEmpty()) see << t.trimmed();
            } else {
                const QStringList tokens = group.split(QLatin1Char(','));
                bool allTags = !tokens.isEmpty();
                for (const QString& t : tokens) allTags = allTags && isTagToken(QStringView(t).trimmed());
                // The group is a remark that belongs to the gloss. Leaving the loop before the
                // field is shortened keeps it there with its parentheses, which EscapeGloss can
                // keep as an italic comment.
                if (!allTags) break;
                for (const QString& t : tokens) {
                    const QString tt = t.trimmed();
                    (knownPartsOfSpeech().contains(tt) ? pos : tags) << tt;
                }
            }
            field = field.mid(close + 1).trimmed();
        }
        // A number opens a new sense only when the current one already has a gloss; the "(1)" of
        // the first sense closes nothing. This must come before the lists are appended, because
        // tags in the same field as the number belong to the new sense. A field without a number
        // adds its gloss to the current sense.
        if (numbered && started && !current.glosses.isEmpty()) {
            entry.senses.push_back(current);
            current = EdictSense();
        }
        current.partsOfSpeech << pos;
        current.tags << tags;
        current.see << see;
        takeSeeReferences(field, current.see);
        // A field made up only of tags or references leaves no gloss, yet what it carried has been
        // added to the current sense above.
        if (!field.isEmpty()) {
            current.glosses << field;
            started = true;
        }
    }
    // The last sense has no number after it to close it, so it is stored here. Without a gloss it
    // is dropped together with its tags and references.
    if (!current.glosses.isEmpty()) entry.senses.push_back(current);
    if (entry.senses.empty()) return fail("no gloss");
    return true;
}

// The names are also the keys of EdictReport::skipped, so two reasons with the same name would be
// counted as one.
QString EdictSkipName(EdictSkip reason) {
    switch (reason) {
    case EdictSkip::None: return QStringLiteral("none");
    case EdictSkip::Malformed: return QStringLiteral("malformed line");
    case EdictSkip::TooManyKanji: return QStringLiteral("more kanji than the writing's places");
    case EdictSkip::UnknownKanji: return QStringLiteral("kanji outside the kanji table");
    case EdictSkip::NotKanjiOrKana: return QStringLiteral("characters that are neither kanji nor kana");
    case EdictSkip::UnwritableKana: return QStringLiteral("kana without a syllable code");
    case EdictSkip::RepeatWithoutKanji: return QStringLiteral("repeat mark without a kanji before it");
    case EdictSkip::SameWord: return QStringLiteral("the same word as an earlier entry");
    }
    return {};
}

// Walks through the writing, gathering kana in run and writing it out when a kanji or the end
// comes. 食べ物 puts the numbers of 食 and 物 into k[0] and k[1], and kana becomes "1" followed by the
// notation of べ, as one kanji stands before it. When reason is not None the returned word is
// incomplete and must not be stored.
MasterWord WordFromEdict(const EdictEntry& entry, const KanjiNumbers& kanji, EdictSkip& reason) {
    MasterWord w;
    reason = EdictSkip::None;
    int kanjiCount = 0;
    int previous = 0;
    bool katakana = false;
    QString run;
    auto flushRun = [&] {
        if (run.isEmpty()) return;
        // Kana parts are numbered by one digit: none after the tenth kanji.
        if (kanjiCount >= kMaxKanjiPlaces) {
            reason = EdictSkip::TooManyKanji;
            return;
        }
        w.kana += QString::number(kanjiCount) + kanaRunNotation(run, katakana);
        run.clear();
    };
    // The waiting kana must be written before the count goes up, since its digit is the number of
    // kanji in front of it. Kanji one to four fill k; the fifth to the tenth go into kana as
    // "#n#", in their place among the runs.
    auto addKanji = [&](int n) {
        flushRun();
        ++kanjiCount;
        if (kanjiCount <= 4) w.k[kanjiCount - 1] = n;
        else if (kanjiCount <= kMaxKanjiPlaces) w.kana += QLatin1Char('#') + QString::number(n) + QLatin1Char('#');
        else reason = EdictSkip::TooManyKanji;
        // Kept for a following 々: 人々 gets the number of 人 twice, the same as 人人. Zero means that
        // no kanji has come yet.
        previous = n;
    };
    const QList<uint> cps = entry.writing.toUcs4();
    for (const uint cp : cps) {
        // The lambdas can only set reason, not leave the function, so the loop looks at it before
        // each character. A reason set by the last character is caught after the final flushRun.
        if (reason != EdictSkip::None) return w;
        if (cp == 0x3005) {  // 々 repeats the kanji before it
            if (previous == 0) reason = EdictSkip::RepeatWithoutKanji;
            else addKanji(previous);
        } else if (const auto it = kanji.constFind(int(cp)); it != kanji.constEnd()) {
            addKanji(*it);
        } else if (isKanaLike(cp)) {
            if (!writableKana(cp)) reason = EdictSkip::UnwritableKana;
            else run += QChar(char16_t(cp));
        } else if (isIdeograph(cp)) {
            reason = EdictSkip::UnknownKanji;
        } else {
            reason = EdictSkip::NotKanjiOrKana;
        }
    }
    // Kana after the last kanji, or a word wholly in kana, is still waiting in run at this point.
    flushRun();
    if (reason != EdictSkip::None) return w;
    // A word wholly in katakana gets its "・" back from the blanks of its
    // reading (the Hyphens of the edition): the writing leaves them out.
    if (w.kana.startsWith(QLatin1String("0^")) && !w.kana.contains(QLatin1Char('@')) &&
        !w.kana.contains(QRegularExpression(QStringLiteral("[1-4]"))))
        w.kana.remove(QLatin1Char('|'));

    // An entry without brackets is read by its writing. If that holds a kanji, the check below
    // skips it as NotKanjiOrKana, since the reading can only be built from kana.
    const QString reading = entry.reading.isEmpty() ? entry.writing : entry.reading;
    for (const uint cp : reading.toUcs4()) {
        if (!isKanaLike(cp)) {
            reason = EdictSkip::NotKanjiOrKana;
            return w;
        }
        if (!writableKana(cp)) {
            reason = EdictSkip::UnwritableKana;
            return w;
        }
    }
    w.reading = readingNotation(reading);
    w.utility = entry.common ? 1 : 0;
    // A first version without references, because the numbers of later words are not known yet.
    // EdictImport compares words by this text and afterwards builds it again for those with "(See
    // X)" targets.
    w.meaning = MeaningMarkup(entry.senses);
    // see is either empty or has one item for each sense, blank where a sense refers to nothing.
    // EdictImport depends on this to put each reference back at its own sense. Of several targets
    // in a sense the first is used.
    bool anySee = false;
    for (const EdictSense& s : entry.senses) anySee = anySee || !s.see.isEmpty();
    if (anySee)
        for (const EdictSense& s : entry.senses) w.see << (s.see.isEmpty() ? QString() : s.see.first());
    return w;
}

// Two senses, both "n" and "comp", with the glosses "network", "net" and then "mesh", give "&#n,
// comp# network; net&mesh": the second has the same head, so it is left out. A single sense gets
// no "&".
QString MeaningMarkup(const std::vector<EdictSense>& senses, const QStringList& references) {
    QString out;
    const bool many = senses.size() > 1;
    QString previousHead;
    for (size_t i = 0; i < senses.size(); ++i) {
        const EdictSense& s = senses[i];
        QStringList labels, codes, marks;
        bool usuallyKana = false;
        for (const QString& p : s.partsOfSpeech) {
            const QString code = grammarCode(p);
            if (!code.isEmpty()) {
                // Fields of one sense may repeat a part of speech; each code and label is written
                // once, in the order of first appearance.
                if (!codes.contains(code)) codes << code;
            } else if (!labels.contains(p)) {
                labels << p;
            }
        }
        for (const QString& t : s.tags) {
            if (t == QLatin1String("uk")) {
                usuallyKana = true;
                continue;
            }
            const QString m = styleMark(t);
            if (!m.isEmpty()) {
                if (!marks.contains(m)) marks << m;
            } else if (!labels.contains(t)) {
                labels << t;
            }
        }
        // The sense opens with its labels, so that the gloss starts the
        // meaning: the label section "#...#" (drawn in italics), then the
        // grammar codes (~suru, ~na ...) and the style marks. EDICT repeats
        // the parts of speech in every sense; they are shown where they change.
        QString head;
        if (!labels.isEmpty()) head += QLatin1Char('#') + labels.join(QStringLiteral(", ")) + QStringLiteral("# ");
        head += codes.join(QLatin1Char(','));
        QString text;
        if (i == 0 || head != previousHead) text += head;
        // Set for each sense, also when the head was not written, so the comparison is with the
        // sense directly before: heads A, A, B, A are shown as A, nothing, B, A.
        previousHead = head;
        // Style marks are not part of the head, so they are written in each sense that has them,
        // even where the head is left out.
        text += marks.join(QString());
        QStringList glosses;
        for (const QString& g : s.glosses) {
            const QString e = EscapeGloss(g);
            if (!e.isEmpty()) glosses << e;
        }
        text += glosses.join(QStringLiteral("; "));
        if (usuallyKana) text += QStringLiteral("^#");
        // The references go last, after "^#". The list may be shorter than the senses; it is empty
        // in the first build and for Russian meanings.
        if (int(i) < references.size()) text += references[int(i)];
        if (many) out += QLatin1Char('&');
        out += text.trimmed();
    }
    return out;
}

// Includes the file's header line and the entries merged as the same word. For a report that
// starts empty, linesRead therefore equals imported plus this total after an import.
int EdictReport::skippedTotal() const {
    int n = 0;
    for (const int v : skipped) n += v;
    return n;
}

KanjiNumbers MasterKanjiNumbers(db::Connection& master) {
    KanjiNumbers map;
    db::Statement st(master, QStringLiteral("Select Nomer, Uncd from Kanji order by Nomer"));
    while (st.step()) {
        const int cp = st.columnInt(1);
        // The rows come in order of number, so when two share a code point the lowest number is
        // kept. Rows without a positive code point are passed over.
        if (cp > 0 && !map.contains(cp)) map.insert(cp, st.columnInt(0));
    }
    return map;
}

void EdictImport(db::Connection& master, const QString& text, const RussianGlosses* russian, EdictReport& report) {
    const KanjiNumbers kanji = MasterKanjiNumbers(master);
    // The position in this vector fixes the word number: words[i] is stored as Nomer i + 1.
    // References are written with these numbers before the insert, so nothing may be removed or
    // reordered in between.
    std::vector<MasterWord> words;
    // Writing and reading of every entry with the number of its word, for
    // the "(See X)" targets; the senses only of the words that refer to another.
    struct Head {
        QString writing, reading;
        // Counted from 1, as in Tango, while the keys of referringSenses and the values of
        // wordOfRow are positions from 0.
        int number;
    };
    std::vector<Head> heads;
    QHash<int, std::vector<EdictSense>> referringSenses;
    // EDICT lists a word written with "々" and written out (人々, 人人) as two
    // entries, which the word table stores as one and the same row: the
    // first one is kept, common when either is.
    QHash<QString, int> wordOfRow;
    auto rowKey = [](const MasterWord& w) {
        // The separators keep neighbouring fields apart: kanji 1, 23 and 12, 3 would otherwise
        // give the same digits. The meaning is part of the key, so entries written and read alike
        // but with different glosses stay two words. Utility and the Russian text are left out, as
        // merging combines them.
        QString key;
        for (const int k : w.k) key += QString::number(k) + QLatin1Char(',');
        return key + w.kana + QChar(0) + w.reading + QChar(0) + w.meaning + QChar(0) + w.see.join(QChar(1));
    };
    // Only spares the vectors from growing step by step; a longer file is still read in full.
    words.reserve(270000);
    heads.reserve(270000);

    auto skip = [&report](EdictSkip reason, int lineNumber, const QString& line) {
        // Each skipped line is counted, but only the first 12 are quoted, cut to 80 characters, so
        // a wrong file cannot flood the log.
        report.skipped[EdictSkipName(reason)] += 1;
        if (report.messages.size() < 12)
            report.messages << QStringLiteral("EDICT line %1 skipped (%2): %3")
                                   .arg(lineNumber)
                                   .arg(EdictSkipName(reason), line.left(80));
    };

    qsizetype pos = 0;
    int lineNumber = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), pos);
        // The last line may come without a line end. Setting pos behind the end then finishes the
        // loop.
        if (end < 0) end = text.size();
        const QStringView line = QStringView(text).mid(pos, end - pos);
        pos = end + 1;
        // Blank lines are counted here but not in linesRead, so the numbers in the messages match
        // the lines of the file.
        ++lineNumber;
        if (line.trimmed().isEmpty()) continue;
        ++report.linesRead;
        // The first line describes the file.
        if (lineNumber == 1 && line.contains(QLatin1String("/EDICT"))) {
            report.skipped[QStringLiteral("the file's header line")] += 1;
            continue;
        }
        EdictEntry e;
        if (!ParseEdictLine(line, e)) {
            skip(EdictSkip::Malformed, lineNumber, line.toString());
            continue;
        }
        EdictSkip reason;
        MasterWord w = WordFromEdict(e, kanji, reason);
        if (reason != EdictSkip::None) {
            skip(reason, lineNumber, line.toString());
            continue;
        }
        if (russian) {
            const QStringList ru = russian->glosses(e.writing, e.reading);
            if (!ru.isEmpty()) {
                std::vector<EdictSense> senses;
                for (const QString& g : ru) {
                    EdictSense s;
                    // The article is one sense of the word; it takes the word's first parts of speech.
                    if (senses.empty() && !e.senses.empty()) {
                        // Copied, not moved: russianFields rewrites the tags of the Russian sense,
                        // while the English senses may be needed again when references are
                        // resolved.
                        s.partsOfSpeech = e.senses.front().partsOfSpeech;
                        s.tags = e.senses.front().tags;
                    }
                    s.glosses << g;
                    russianFields(s);
                    senses.push_back(s);
                }
                w.russian = MeaningMarkup(senses);
            }
        }
        const QString key = rowKey(w);
        if (const auto same = wordOfRow.constFind(key); same != wordOfRow.constEnd()) {
            MasterWord& kept = words[size_t(*same)];
            kept.utility = std::max(kept.utility, w.utility);
            if (kept.russian.isEmpty()) kept.russian = w.russian;
            // The second spelling is recorded with the number of the kept word, so a "(See X)"
            // that names either 人々 or 人人 finds it.
            heads.push_back({std::move(e.writing), std::move(e.reading), *same + 1});
            report.skipped[EdictSkipName(EdictSkip::SameWord)] += 1;
            continue;
        }
        // Before push_back words.size() is the position of the new word, after it the word number.
        // The two inserts above the push and the entry in heads below it rely on this order.
        wordOfRow.insert(key, int(words.size()));
        if (!w.see.isEmpty()) referringSenses.insert(int(words.size()), e.senses);
        words.push_back(std::move(w));
        heads.push_back({std::move(e.writing), std::move(e.reading), int(words.size())});
    }

    // "(See X)": X is a writing, a reading, or "writing・reading"; it must
    // name exactly one word.
    QHash<QString, QList<int>> byWriting, byPair;
    if (!referringSenses.isEmpty()) {
        for (const Head& h : heads) {
            // Writings and readings share one table because a target without "・" may be either. A
            // reading that several words have collects several numbers and so resolves to none.
            byWriting[h.writing] << h.number;
            if (!h.reading.isEmpty()) {
                byWriting[h.reading] << h.number;
                byPair[h.writing + QChar(0x30FB) + h.reading] << h.number;
            }
        }
    }
    for (auto it = referringSenses.cbegin(); it != referringSenses.cend(); ++it) {
        const size_t i = size_t(it.key());
        MasterWord& w = words[i];
        QStringList refs;
        for (const QString& target : w.see) {
            // The blank keeps refs in step with the senses; without it a later reference would
            // move to an earlier sense.
            if (target.isEmpty()) {
                refs << QString();
                continue;
            }
            QString t = target;
            // A sense number after the target ("漢字・かんじ・2") does not matter here.
            const QStringList parts = t.split(QChar(0x30FB));
            // "漢字・かんじ・2" becomes "漢字・かんじ" and is looked up as a pair; "漢字・2" becomes "漢字" and is
            // looked up as a writing or reading.
            if (parts.size() >= 2 && isDigits(parts.last())) t = parts.mid(0, parts.size() - 1).join(QChar(0x30FB));
            const QList<int> hits = t.contains(QChar(0x30FB)) ? byPair.value(t) : byWriting.value(t);
            // Merged spellings with the same reading put one word number into the list twice; the
            // set makes that count as a single hit.
            QSet<int> unique(hits.begin(), hits.end());
            // A word must not refer to itself. Word 42 is written as "^000042": "^0" and the
            // number filled up to five digits.
            if (unique.size() == 1 && *unique.begin() != int(i + 1)) {
                refs << QStringLiteral("^0") + QString::number(*unique.begin()).rightJustified(5, QLatin1Char('0'));
                ++report.referencesResolved;
            } else {
                // A target that names no word or several stays visible as text, escaped like a
                // gloss.
                refs << QStringLiteral(" (see ") + EscapeGloss(target) + QLatin1Char(')');
                ++report.referencesUnresolved;
            }
        }
        w.meaning = MeaningMarkup(it.value(), refs);
    }

    // The delete and the inserts share this transaction, so the emptied table is not committed
    // without its new rows.
    db::Transaction tx(master);
    master.exec(QStringLiteral("Delete from Tango"));
    db::Statement ins(master, QStringLiteral("Insert into Tango (Nomer,K1,K2,K3,K4,Kana,Reading,Meaning,Russian,"
                                             "Quality,Utility,MurmurHash) values (?,?,?,?,?,?,?,?,?,?,?,?)"));
    int nomer = 0;
    for (const MasterWord& w : words) {
        // Runs in step with the vector, which gives each row the number already used in the "^0"
        // references.
        ++nomer;
        ins.reset();
        ins.bind(1, nomer);
        for (int k = 0; k < 4; ++k) ins.bind(2 + k, w.k[k]);
        ins.bind(6, w.kana);
        ins.bind(7, w.reading);
        ins.bind(8, w.meaning);
        ins.bind(9, w.russian);
        ins.bind(10, kImportQuality);
        ins.bind(11, w.utility);
        // A placeholder until the Tango builder computes the word key.
        ins.bind(12, qint64(nomer));
        ins.run();
        ++report.imported;
        if (w.utility == 1) ++report.common;
        if (!w.russian.isEmpty()) ++report.withRussian;
    }
    tx.commit();
}

bool EdictImportFile(db::Connection& master, const QString& path, const RussianGlosses* russian,
                     EdictReport& report) {
    const PackageFile file = ReadPackageFile(path, EdictMaxBytes);
    if (file.status != PackageFileStatus::Read) {
        report.messages << PackageFileMessage(path, file.status, EdictMaxBytes).english;
        return false;
    }
    // An empty file ends here with the table untouched; passed on, it would delete the old words
    // and put none in their place.
    if (file.bytes.isEmpty()) return false;
    EdictImport(master, DecodeEucJp(file.bytes), russian, report);
    // True says that the import ran, not that words were stored; report.imported tells how many
    // were.
    return true;
}

}  // namespace editor
