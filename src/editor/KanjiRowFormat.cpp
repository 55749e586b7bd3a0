/*
 * Converts single columns of a master kanji row into the text an edition stores, and reads the
 * stroke order lines. The converters do not depend on one another: each takes column text and
 * returns new text, with side columns such as UCN, UC and Yo where lowering letters would lose
 * information. Word references go through a lookup supplied by the caller, and numbers it does not
 * know are reported in an optional message list. StrokeOrderList writes its replacement lines in
 * the form ParseStrokeOrderLine reads.
 */
#include "editor/KanjiRowFormat.h"

#include "editor/EditionSchema.h"
#include "editor/EditorText.h"
#include "toolkit/TextHelpers.h"

namespace editor {

namespace {

const QChar kYo(0x0451);
const QChar kYoCapital(0x0401);
const QChar kYe(0x0435);
const QChar kYeCapital(0x0415);

bool isLQV(QChar c) { return c == QLatin1Char('L') || c == QLatin1Char('Q') || c == QLatin1Char('V'); }

QString notFoundMessage(const QString& number, int nomer) {
    return QStringLiteral("No such word: ") + number + QStringLiteral(" (in kanji ") + QString::number(nomer) +
           QLatin1Char(')');
}

}  // namespace

// Alternative spellings are appended after the nick as "#*...*". With velmora set and no Italian
// master, "-ёж" becomes "-ёж*#*-еж*#*ёж*": first the form with е, then the one without the dash.
NickResult NickForEdition(const QString& masterNickColumnText, const QString& masterNick, bool velmora,
                          bool italianMaster) {
    NickResult r;
    if (!velmora || italianMaster) {
        r.nick = masterNickColumnText;
        if (italianMaster && r.nick.isEmpty()) r.nick = masterNick;
    } else {
        const QString& raw = masterNickColumnText;
        // Positions count from 1 in the raw text, so they must be taken before it is lowered. The
        // variants are only appended and do not move them.
        for (int i = 0; i < raw.size(); ++i)
            if (IsCyrillicUpper(raw[i])) r.ucn += QString::number(i + 1) + QLatin1Char('*');
        r.nick = LowerCaseCyr(raw);
        if (r.nick.contains(kYo)) {
            QString variant = r.nick;
            variant.replace(kYo, kYe);
            if (!r.nick.endsWith(QLatin1Char('*'))) r.nick += QLatin1Char('*');
            r.nick += QLatin1String("#*") + variant + QLatin1Char('*');
        }
    }
    const QString& t = masterNickColumnText;
    // Done for all editions. The closing "*" is added only if an earlier variant has not already
    // left one.
    if (StartsWithSkippingBlanks(t, QStringLiteral("-")) || t.endsWith(QLatin1Char('-'))) {
        if (!r.nick.endsWith(QLatin1Char('*'))) r.nick += QLatin1Char('*');
        QString v = t;
        if (v.startsWith(QLatin1Char('-'))) v.remove(0, 1);
        // A nick that is just "-" is already empty after the first removal, so there is nothing
        // more to cut.
        if (t.endsWith(QLatin1Char('-')) && !v.isEmpty()) v.chop(1);
        r.nick += QLatin1String("#*") + v + QLatin1Char('*');
    }
    return r;
}

MeaningsResult MeaningsForEdition(int nomer, const QString& masterMeaningsColumnText,
                                  const QString& masterMeanings, bool velmora, bool italianMaster) {
    MeaningsResult r;
    if (!velmora || italianMaster || nomer >= 6356) {
        QString m = masterMeaningsColumnText;
        // The second text stands in only for an Italian master or the numbers from 6356 up;
        // otherwise an empty column stays empty.
        if (m.isEmpty() && (italianMaster || nomer >= 6356)) m = masterMeanings;
        r.meanings = PlusSpecialSymbols(LongerHyphens(m));
        return r;
    }
    // Velmora, JIS X 0208 kanji: ё is stored as е with its ordinal in Yo, and
    // capitals are lowered with their positions in UC. A run of two or four
    // apostrophes (a stored quote) shows as fewer characters, hence the shift.
    const QString t = LongerHyphens(masterMeaningsColumnText);
    QString out;
    out.reserve(t.size());
    int eCount = 0;
    int shift = 0;
    int apostrophes = 0;
    for (int k = 0; k < t.size(); ++k) {
        QChar c = t[k];
        if (c == QLatin1Char('\'')) {
            ++apostrophes;
            out += c;
            continue;
        }
        // The run is settled at the first character after it, before that character's position is
        // used: in "''А" the capital is at 3, the shift is 1, and UC gets "2*".
        if (apostrophes == 2) shift += 1;
        else if (apostrophes == 4) shift += 3;
        apostrophes = 0;
        // Counts е and ё of both cases, so Yo says which of them was a ё: "Ещё" gives "2".
        if (c == kYe || c == kYeCapital || c == kYo || c == kYoCapital) ++eCount;
        // Has to see the letter before the replacement below, which would turn a capital Ё into a
        // small е.
        if (IsCapitalLetter(c)) r.uc += QString::number(k + 1 - shift) + QLatin1Char('*');
        if (c == kYo || c == kYoCapital) {
            if (!r.yo.isEmpty()) r.yo += QLatin1Char(',');
            r.yo += QString::number(eCount);
            c = kYe;
        }
        out += c;
    }
    r.meanings = PlusSpecialSymbols(LowerCaseCyr(out));
    return r;
}

// Both ends are tested on the original text, so an empty reading becomes "**". Text starting with
// "-" is not framed.
QString FrameOnyomi(const QString& onyomi) {
    if (onyomi.startsWith(QLatin1Char('-'))) return onyomi;
    QString out = onyomi;
    if (!onyomi.startsWith(QLatin1Char('*'))) out.prepend(QLatin1Char('*'));
    if (!onyomi.endsWith(QLatin1Char('*'))) out += QLatin1Char('*');
    return out;
}

QString RewriteKunyomi(const QString& kunyomi, int nomer, const WordNumberLookup& lookup,
                       QStringList* messages) {
    QString k = kunyomi;
    const int n = k.size();
    // Writes n for m before b, m or p, as in "kammuri" to "kanmuri". The length does not change,
    // so n stays valid for the main loop.
    for (int i = 0; i < n - 2; ++i) {
        if ((k[i] == QLatin1Char('M') || k[i] == QLatin1Char('m')) && IsCharIn(k[i + 1], QStringLiteral("BMPbmp")))
            k[i] = k[i] == QLatin1Char('M') ? QLatin1Char('N') : QLatin1Char('n');
    }
    QString out;
    out.reserve(n + 8);
    int i = 0;
    while (i < n) {
        // A reference is "=" and five characters, of which only the first is checked to be a
        // digit.
        if (k[i] == QLatin1Char('=') && i + 1 < n && IsDigitChar(k[i + 1]) && n - (i + 1) >= 5) {
            const QString number = k.mid(i + 1, 5);
            const std::optional<qint64> found = lookup ? lookup(number) : std::nullopt;
            if (found) {
                // Padded to five digits to keep the fixed width: word 45 is written "=00045".
                out += QLatin1Char('=') + QString::number(*found).rightJustified(5, QLatin1Char('0'));
            } else {
                if (messages) *messages << notFoundMessage(number, nomer);
                // An unknown word keeps its place as zeros, so the rest of the column is not
                // shifted.
                out += QLatin1String("=00000");
            }
            i += 6;
            continue;
        }
        const QChar c = k[i];
        // Neighbours are read from k, not from out, so blanks already inserted do not affect the
        // tests.
        const QChar prev = i > 0 ? k[i - 1] : QChar();
        const QChar prev2 = i > 1 ? k[i - 2] : QChar();
        // These tests set single capitals apart from the stars: "*A*" becomes "* A *", while
        // "*QA*" stays as it is because of the Q.
        if (IsCapitalLetter(c) && !isLQV(c) && prev == QLatin1Char('*')) out += QLatin1Char(' ');
        if (c == QLatin1Char('*') && i > 0 && IsCapitalLetter(prev) && !(i > 1 && isLQV(prev2)))
            out += QLatin1Char(' ');
        if (c == QLatin1Char('*') && prev == QLatin1Char(':') && (prev2 == QLatin1Char('O') || prev2 == QLatin1Char('U')))
            out += QLatin1Char(' ');
        out += c;
        // The character before ">" is kept, and everything from ">" through the next "*" is
        // dropped: "a>xyz*b" gives "ab". Without a star the rest of the column goes.
        if (i + 1 < n && k[i + 1] == QLatin1Char('>')) {
            const int star = k.indexOf(QLatin1Char('*'), i + 2);
            i = star < 0 ? n : star + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// Unlike in RewriteKunyomi, an unknown number disappears together with its colon, and new numbers
// are not padded. If 123 maps to 7 and 456 is unknown, ":123,:456" becomes ":7,".
QString RewriteCompounds(const QString& compounds, int nomer, const WordNumberLookup& lookup,
                         QStringList* messages) {
    if (compounds.startsWith(QLatin1Char('='))) return compounds;
    const int n = compounds.size();
    QString out;
    out.reserve(n);
    int i = 0;
    while (i < n) {
        const QChar c = compounds[i];
        if (c == QLatin1Char(':') && i + 1 < n && compounds[i + 1] != QLatin1Char('/') &&
            compounds[i + 1] != QLatin1Char('{')) {
            int j = i + 1;
            while (j < n && !IsCharIn(compounds[j], QStringLiteral("!#&*,@^"))) ++j;
            const QString number = compounds.mid(i + 1, j - i - 1);
            const std::optional<qint64> found = lookup ? lookup(number) : std::nullopt;
            if (found) out += QLatin1Char(':') + QString::number(*found);
            else if (messages) *messages << notFoundMessage(number, nomer);
            // Stops on the delimiter, which the next pass copies.
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// An empty column still gives "**".
QString BushuForEdition(const QString& bushu) {
    QString b = bushu;
    // One "*" between the keys: the details tab reads "*12*85*".
    b.replace(QLatin1Char('/'), QLatin1Char('*'));
    return QLatin1Char('*') + b + QLatin1Char('*');
}

QString LayoutForEdition(const QString& layout) {
    // Whole codes only: the pad has rows of their own for HV3, V3H, EV3 …,
    // which shortened inside would ask for fewer parts than the kanji has.
    QString l = layout;
    // "H4" is not shortened with "H3": in LayoutCodeOf it means one part beside two pairs, not a
    // row of four.
    if (l == u"V3" || l == u"V4" || l == u"V5") l = QStringLiteral("V");
    else if (l == u"H3") l = QStringLiteral("H");
    return l.toLower();
}

QString DictsForEdition(const ColumnText& column) {
    QString out;
    const DictsColumn* cols = DictsColumns();
    for (int i = 0; i < DictsColumnCount; ++i) {
        const QString v = column(cols[i].column);
        if (cols[i].isText) {
            // Text columns are written when not empty, number columns only when above zero; the
            // letter in front is what separates the values.
            if (!v.isEmpty()) out += cols[i].letter + (cols[i].lowerCased ? LowerCaseCyr(v) : v);
        } else if (v.trimmed().toLongLong() > 0) {
            out += cols[i].letter + v;
        }
    }
    const QString jlpt = column("JLPT");
    if (jlpt.trimmed().toLongLong() > 0) out += QLatin1Char('#') + jlpt;
    const QString fresh = column("FreshChanges");
    // Zero counts here, unlike for JLPT. Text that is not a number also reads as 0, so an empty
    // column leaves a bare "*".
    if (fresh.trimmed().toLongLong() >= 0) out += QLatin1Char('*') + fresh;
    return out;
}

// Reads "digit,text,number". A faulty field clears valid but does not stop the parsing: "3,abc"
// still yields 3 and "abc". Only an empty line leaves kakijun null.
StrokeOrderValues ParseStrokeOrderLine(const QString& line) {
    StrokeOrderValues v;
    if (line.isEmpty()) return v;  // 0, null, 0
    const QChar first = line[0];
    if (IsDigitChar(first)) v.zizazur = first.digitValue();
    else v.valid = false;
    const int c1 = line.indexOf(QLatin1Char(','));
    const int c2 = c1 < 0 ? -1 : line.indexOf(QLatin1Char(','), c1 + 1);
    if (c1 < 0) {
        v.kakijun = QStringLiteral("");
        v.valid = false;
        return v;
    }
    v.kakijun = c2 < 0 ? line.mid(c1 + 1) : line.mid(c1 + 1, c2 - c1 - 1);
    // Keeps an empty field distinct from the null of an empty line.
    if (v.kakijun.isNull()) v.kakijun = QStringLiteral("");
    bool ok = false;
    const int rest = c2 < 0 ? 0 : line.mid(c2 + 1).trimmed().toInt(&ok);
    if (ok) v.wwwjdic = rest;
    else v.valid = false;
    return v;
}

QStringList StrokeOrderList(const QStringList& sodLines, const QStringList& sod2Lines, int count) {
    QStringList list = sodLines;
    // Room behind the first list, so that numbers beyond its end can be filled in below.
    for (int i = 0; i < 6753; ++i) list << QString();
    while (list.size() < count) list << QString();
    for (const QString& line : sod2Lines) {
        const int bar = line.indexOf(QLatin1Char('|'));
        if (bar < 0) continue;
        bool ok = false;
        const int n = line.left(bar).trimmed().toInt(&ok);
        if (!ok || n < 1 || n > list.size()) continue;
        // Replaces whatever stood there, so the last line for a number wins: "7000|abc" puts
        // "0,abc,0" at index 6999. Lines without a bar or with a number outside the list are
        // skipped.
        list[n - 1] = QStringLiteral("0,") + line.mid(bar + 1) + QStringLiteral(",0");
    }
    return list;
}

}  // namespace editor
