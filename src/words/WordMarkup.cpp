/*
 * Turns the coded strings of dictionary entries into structures ready for drawing. A writing
 * becomes units of kanji, kana, signs and brackets; a reading becomes a list of variants; a
 * meaning becomes senses, and a sense becomes styled segments. ParseMeaning and SegmentSense share
 * a small markup: the first writes "|" for an italic switch, "<" and ">" for a comment, ",," for a
 * blank and a leading "&" for a less important sense, and the second reads these marks back, so a
 * change to one needs a change to the other. Results also depend on global settings such as
 * InterfaceLanguage, CurrentTranscriptionSettings, RussianEdition and the KatakanaSection switch,
 * which DecodeWriting saves and restores.
 */
#include "words/WordMarkup.h"

#include "data/CodedColumns.h"
#include "data/ProgramState.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"

#include <stdexcept>

namespace words {

namespace {

// The language is looked up at every call, so a label built after InterfaceLanguage changes comes
// out in the new language. The three literals must be UTF-8.
QString T3(const char* en, const char* ru, const char* it) {
    switch (InterfaceLanguage) {
    case LangRussian: return QString::fromUtf8(ru);
    case LangItalian: return QString::fromUtf8(it);
    default: return QString::fromUtf8(en);
    }
}

bool isLowerLatin(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }

// Restores KatakanaSection on leaving: the decoders switch it as a side effect.
struct KatakanaSectionGuard {
    // Read when the guard is constructed, so the guard must be declared before the first write to
    // KatakanaSection. The destructor then also covers leaving by an exception.
    bool saved = KatakanaSection;
    ~KatakanaSectionGuard() { KatakanaSection = saved; }
};

// Must have a case for every sign that decodePart accepts; a sign missing here would give a unit
// with empty plain text.
QString signPlain(QChar c) {
    switch (c.unicode()) {
    case '!': return QStringLiteral("！");
    case '?': return QStringLiteral("？");
    case ',': return QStringLiteral("､");
    case '-': return QStringLiteral("－");
    case ';': return QStringLiteral(", ");
    case '*':
    case '|': return QStringLiteral("・");
    case '=': return QStringLiteral("…");
    case 'I': return QStringLiteral("I");
    case 'V': return QStringLiteral("V");
    default: return QString();
    }
}

// The default stands for "/", the one other bracket character that decodePart passes in.
QString bracketPlain(QChar c) {
    switch (c.unicode()) {
    case '(': return QStringLiteral("（");
    case ')': return QStringLiteral("）");
    case '[': return QStringLiteral("【");
    case ']': return QStringLiteral("】");
    default: return QStringLiteral("/");
    }
}

// A reading written inside the writing, as the readings list draws it: kana
// when a kana script is chosen, else romaji or Cyrillic with the chosen
// long-vowel marks.
QString inlineReadingText(const QString& code, bool katakanaWord) {
    // A katakana word asks for katakana even when hiragana is the chosen script.
    const TranscriptionSettings& t = CurrentTranscriptionSettings;
    if (t.B_hiragana() || t.B_katakana()) return ReadingToKanaText(code, katakanaWord || t.B_katakana());
    return ApplyLongVowelMarks(TranscribeReading(code, 1));
}

// Walks one part in cells of two characters and appends a unit and its plain text for each cell
// that draws something. The katakana flag is a reference, so a script switched in one part stays
// in force in the next one.
void decodePart(const QString& part, bool& katakana, DecodedWriting& out) {
    const qsizetype n = part.size();
    int unitsInPart = 0;
    // A part of odd length still has its last character handled, as a cell of its own.
    for (qsizetype i = 0; i + 1 < n || i < n; i += 2) {
        const QChar c = part[i];
        ++unitsInPart;
        // The loop step also passes the character after the mark, as a mark fills a whole cell.
        if (c == QLatin1Char('^')) { katakana = true; continue; }
        if (c == QLatin1Char('@')) { katakana = false; continue; }
        // An inline reading is told from a plain "/" by "^" two places on and a lower-case letter
        // five places on, which is the second character of the reading's first cell. The reading
        // itself starts four places after the "/".
        if (c == QLatin1Char('/') && CharAt(part, i + 2) == QLatin1Char('^') && isLowerLatin(CharAt(part, i + 5))) {
            const qsizetype start = i + 4;
            qsizetype end = part.indexOf(QLatin1Char('/'), start);
            // Without a closing "/" the reading runs to the end of the part.
            if (end < 0) end = n;
            WritingUnit u;
            u.kind = WritingUnit::InlineReading;
            u.code = NormalizeNotation(QStringView(part).mid(start, end - start));
            // Drawn between its two strokes, and copied as drawn.
            u.plain = QLatin1Char('/') + inlineReadingText(u.code, out.katakanaWord) + QLatin1Char('/');
            out.units.append(u);
            out.text += u.plain;
            i = end + 1 - 2;  // the loop adds 2; the closing "/" is one character
            // A doubled closing "/" is passed as a whole. With the reading at 4 to 7 and "/" at 8,
            // i becomes 7 and the loop resumes at 9; if 9 is also "/", i becomes 8 and it resumes
            // at 10.
            if (i + 2 < n && part[i + 2] == QLatin1Char('/')) ++i;
            continue;
        }
        if (IsOneOf(c, "()[]/")) {
            WritingUnit u;
            u.kind = WritingUnit::Bracket;
            u.code = c;
            u.plain = bracketPlain(c);
            out.units.append(u);
            out.text += u.plain;
            continue;
        }
        if (IsOneOf(c, "!?,-;*|=IV")) {
            WritingUnit u;
            u.kind = WritingUnit::Sign;
            u.code = c;
            u.plain = signPlain(c);
            // Set only for an "I" that has another cell after it in the same part.
            u.backStep = c == QLatin1Char('I') && i + 2 < n;
            out.units.append(u);
            // Recorded before the text is appended, so the stored number is the index of the dot
            // itself in out.text.
            if (c == QLatin1Char('*')) out.hollowDots.append(out.text.size());
            out.text += u.plain;
            continue;
        }
        // These marks take up a cell but leave no unit.
        if (IsOneOf(c, "<>")) continue;
        const QString code = part.mid(i, 2);
        // Set again before each lookup, because the decoders can switch the global and the local
        // flag holds the script that applies here.
        KatakanaSection = katakana;
        const int cp = NotationToKana(code);
        // Zero means the cell has no kana; it is dropped and the walk goes on.
        if (cp == 0) continue;
        WritingUnit u;
        u.kind = WritingUnit::Syllable;
        u.code = code;
        u.katakana = katakana;
        u.plain = QString(QChar(cp));
        if (code == QLatin1String("ha")) out.hasHa = true;
        out.units.append(u);
        out.text += u.plain;
    }
}

}  // namespace

// Gives the highest filled kanji slot, not the number of filled ones: {5, 0, 7, 0} gives 3.
// DecodeWriting relies on this to reach kanji that stand after an empty slot.
int TangoWidth(const std::array<int, 4>& k, const QString& kana) {
    int r = k[3] > 0 ? 4 : k[2] > 0 ? 3 : k[1] > 0 ? 2 : k[0] > 0 ? 1 : 0;
    // Kanji beyond the fourth are counted from pairs of "#" in the kana: four "#" give 4 + 2 = 6,
    // and an odd "#" left over is ignored.
    if (r == 4) r += int(kana.count(QLatin1Char('#'))) / 2;
    return r;
}

// Counts kana from the notation without decoding it: one for each vowel, one for each opening
// bracket, and one for an "n" that ends a part. "hon" gives 2, and "(ka)" also gives 2.
int KanaAmount(const std::array<QString, 11>& parts) {
    int n = 0;
    for (const QString& s : parts) {
        for (QChar c : s)
            if (IsOneOf(c, "aeiou([")) ++n;
        if (!s.isEmpty() && s.back() == QLatin1Char('n')) ++n;
    }
    return n;
}

// Sums width corrections for single characters and their neighbours. "a(ki)b" gives 3 for the "("
// that follows, 1 for "k" after the bracket, 2 for "i" and 2 for ")", so 8.
int ExtraPixels(const QString& p) {
    int x = 0;
    const qsizetype n = p.size();
    // The last character is read only as a neighbour of the one before it, so an "i" or ")" in
    // last place adds nothing.
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char('i')) x += 2;
        // A "k" or "r" before "u" or "y" counts only when the pair is not the last two characters.
        if ((c == QLatin1Char('k') || c == QLatin1Char('r')) && i != n - 2 &&
            (p[i + 1] == QLatin1Char('u') || p[i + 1] == QLatin1Char('y')))
            x += 1;
        if (i > 0 && (p[i - 1] == QLatin1Char('(') || p[i - 1] == QLatin1Char('[')) && IsOneOf(c, "bfhjkpty")) x += 1;
        if (c == QLatin1Char(')')) x += 2;
        if (p[i + 1] == QLatin1Char('(')) x += 3;
    }
    return x;
}



// Splits the kana into the part before the first kanji and one part after each kanji place, then
// joins parts and kanji again in order as units. The units and out.text grow together, so the text
// is the plain forms of the units in a row.
DecodedWriting DecodeWriting(const QString& kanaIn, const std::array<int, 4>& k, const QString& hyphens, bool asTarget) {
    KatakanaSectionGuard guard;
    DecodedWriting out;
    QString kana = kanaIn;
    // Parts are numbered 0 to 10, so ten places is the most the loop below can index. The width is
    // taken before any reading marks are expanded.
    out.kanjiPlaces = std::min(TangoWidth(k, kana), 10);
    if (asTarget) {
        const QString t = kana.trimmed();
        // A target counts as a katakana word only if it opens with "0^" and no "@" switches it
        // back later; otherwise any "^" without an "@" is enough.
        out.katakanaWord = t.startsWith(QStringLiteral("0^")) && !t.mid(2).contains(QLatin1Char('@'));
        if (out.katakanaWord && out.kanjiPlaces == 0 && !hyphens.isEmpty() && !MasterDatabaseInUse)
            kana = ExpandReadingMarks(kana, hyphens);
    } else {
        out.katakanaWord = kana.contains(QLatin1Char('^')) && !kana.contains(QLatin1Char('@'));
        if (out.katakanaWord && !hyphens.isEmpty()) kana = ExpandReadingMarks(kana, hyphens);
    }
    ReadingParts parts;
    ReadingNumbers numbers;
    // Starts the decoder from a known script, whatever an earlier call left in the global.
    KatakanaSection = false;
    DecodeReadingParts(kana, parts, numbers);
    out.kanaAmount = KanaAmount(parts);
    // Declared outside the loop so that the script carries over a kanji into the kana after it.
    bool katakana = false;
    decodePart(parts[0], katakana, out);
    for (int i = 1; i <= out.kanjiPlaces; ++i) {
        // Places 1 to 4 come from k and places 5 to 10 from numbers: the fifth kanji is
        // numbers[0], the tenth numbers[5].
        const int kanji = i <= 4 ? k[size_t(i - 1)] : numbers[size_t(i - 5)];
        // An empty slot adds no kanji unit, but the kana part that follows it is still decoded.
        if (kanji > 0) {
            WritingUnit u;
            u.kind = WritingUnit::Kanji;
            u.kanji = kanji;
            u.plain = CodeToText(kanji);
            out.units.append(u);
            out.text += u.plain;
        }
        decodePart(parts[size_t(i)], katakana, out);
    }
    out.katakanaAtEnd = katakana;
    return out;
}

// ------------------------------------------------------------------ readings

QList<ReadingVariant> SplitReadingVariants(const QString& readingIn, const QString& hyphens,
                                           const TranscriptionSettings& settings) {
    // Reads the notation from left to right, gathering characters into cur until a "*" code
    // decides what happens to it. A single "*" parts two variants; the other codes are handled in
    // the loop.
    QString r = readingIn;
    // Takes off the "$" together with the character before it.
    if (r.endsWith(QLatin1Char('$'))) r.chop(2);
    r = ApplyCyrillicIMarks(r, settings.B_cyrillic());
    if (!hyphens.isEmpty()) r = InsertHyphens(r, hyphens);
    QList<ReadingVariant> out;
    ReadingVariant cur;
    const qsizetype n = r.size();
    qsizetype i = (n > 0 && r[0] == QLatin1Char('*')) ? 1 : 0;
    // Empty variants and those beyond MaxReadingVariants are dropped. cur is reset either way, so
    // a less important mark cannot pass to the next variant.
    auto close = [&] {
        if (out.size() < MaxReadingVariants && !cur.notation.isEmpty()) out.append(cur);
        cur = {};
    };
    while (i < n) {
        const QChar c = r[i];
        // A "*" right after "/" is skipped with it and does not part variants.
        if (c == QLatin1Char('/') ) {
            ++i;
            if (i < n && r[i] == QLatin1Char('*')) ++i;
            continue;
        }
        if (c == QLatin1Char('@') || c == QLatin1Char('^')) { ++i; continue; }
        if (c != QLatin1Char('*')) {
            cur.notation += c;
            ++i;
            continue;
        }
        const QChar next = CharAt(r, i + 1);
        // Ends the reading; the variant gathered so far is still added by the close() after the
        // loop.
        if (next == QLatin1Char('(') || next == QLatin1Char('$')) break;
        // The doubled "*" marks the variant before it, not the one after: "kasa**ame*yuki" gives a
        // less important "kasa", then "ame" and "yuki".
        if (next == QLatin1Char('*')) {
            cur.lessImportant = true;
            close();
            i += 2;
            continue;
        }
        // Holds another spelling of the current variant, which starts one character after the "="
        // and ends at the next "*". It replaces the main spelling only under the Cyrillic setting,
        // or under romaji together with the wa setting. Anything after it is left unread in either
        // case.
        if (next == QLatin1Char('=')) {
            qsizetype e = r.indexOf(QLatin1Char('*'), i + 3);
            if (e < 0) e = n;
            if (settings.B_cyrillic() || (settings.B_romaji() && settings.B_wa())) {
                QString alt = r.mid(i + 3, e - (i + 3));
                alt.remove(QLatin1Char('/')).remove(QLatin1Char('@')).remove(QLatin1Char('^'));
                cur.notation = alt;
            }
            i = n;
            break;
        }
        close();
        ++i;
        if (out.size() >= MaxReadingVariants) return out;
    }
    close();
    return out;
}

// ------------------------------------------------------------------ meaning

namespace {

bool isClosingQuote(QChar c) { return c == QLatin1Char('"') || c == QChar(0x201D) || c == QChar(0xBB); }

// Whether the blank after the mark at i (a "!", ")", ",", ".", ":", ";", "?")
// is left out.
bool noBlankAfter(const QString& s, qsizetype i) {
    const QChar c = s[i];
    const QChar next = CharAt(s, i + 1), prev = CharAt(s, i - 1);
    // Either the text or sense ends here, or the next character brings its own spacing.
    if (next.isNull() || IsOneOf(next, " &),.:;=]")) return true;
    if (c == QLatin1Char('.')) {
        // Abbreviations such as "e.g", "A.D" and "н.э" stay closed.
        const bool before = IsOneOf(prev, "eA") || prev == QChar(0x420) || prev == QChar(0x43D);
        const bool after = IsOneOf(next, "gD") || next == QChar(0x420) || next == QChar(0x44D);
        if (before && after) return true;
        if (IsOneOf(next, "#'-")) return true;
    }
    // Keeps numbers such as "1,000" and "2.5" in one piece.
    if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && prev.isDigit() && next.isDigit()) return true;
    // "(!3)" becomes the stress mark "<!3>", and SegmentSense knows it only if the digit follows
    // the "!" directly.
    if (c == QLatin1Char('!') && prev == QLatin1Char('(')) return true;
    // The end of a stress mark with one or two digits, as in "(!3)" or "(!12)". A blank here would
    // cut the stressed word in two.
    if (c == QLatin1Char(')') && (CharAt(s, i - 2) == QLatin1Char('!') || CharAt(s, i - 3) == QLatin1Char('!')))
        return true;
    if (IsOneOf(c, "!.?") && isClosingQuote(next)) return true;
    if (next == QLatin1Char('^')) return true;
    return false;
}

// A "_" right after a reference's target is its transcription flag, also
// when the target has six digits (word numbers above 99999), where the
// fixed distance from the "^" no longer holds.
bool closesTarget(const QString& s, qsizetype p) {
    // Steps back over at most seven digits and an optional "-" to the code character, and accepts
    // if "^" stands before that. In "^a123456_" six digits lead back to "a", which has "^" before
    // it.
    qsizetype q = p - 1;
    int digits = 0;
    while (q >= 0 && s[q].isDigit() && digits < 7) --q, ++digits;
    if (digits < 4) return false;
    if (q >= 0 && s[q] == QLatin1Char('-')) --q;
    // the code character (and the digit of a numbered code) before the target
    return (q >= 1 && s[q - 1] == QLatin1Char('^')) || (q >= 2 && s[q - 2] == QLatin1Char('^') && s[q - 1] == QLatin1Char('^'));
}

}  // namespace

// Cleans the text first, then takes off a label common to all senses, then walks the rest once and
// splits it at "&". The result has at least one sense, even for an empty meaning.
ParsedMeaning ParseMeaning(const QString& meaning, const MeaningContext& ctx) {
    ParsedMeaning pm;
    QString s = meaning;
    if (ctx.sampleRow) {
        s = ConvertDoubledQuotes(s, false);
    }
    if (!ctx.uc.isEmpty()) {
        try {
            // Runs while the opening mark is still in place, whereas the yo positions are applied
            // after it is removed. Moving either step would shift the letters the positions point
            // at.
            s = CapitalizeAtPositions(s, ctx.uc);
        } catch (const std::exception&) {
            // A damaged position list leaves the letters as they are.
        }
    }
    if (s.size() >= 3 && s[s.size() - 3] == QLatin1Char('^') && s.back() == QLatin1Char('@')) pm.katakanaMeaning = true;
    // The checks below read s[0], so an empty meaning is given one blank.
    if (s.isEmpty()) s = QStringLiteral(" ");
    // Any of the three marks is taken off, but only "!" sets a flag.
    if (IsOneOf(s[0], "!$@")) {
        if (s[0] == QLatin1Char('!')) pm.allLessImportant = true;
        s.remove(0, 1);
        if (s.startsWith(QStringLiteral(">>"))) s.remove(0, 2);
    }
    if (ctx.russianEdition && !ctx.yo.isEmpty()) {
        try {
            s = RestoreYoAtPositions(s, ctx.yo);
        } catch (const std::exception&) {
        }
    }
    pm.text = s;

    const qsizetype n = s.size();
    qsizetype p = 0;
    if (CharAt(s, 0) == QLatin1Char('_')) {
        if (!ctx.wideMaximised) pm.sensesBelow = true;
        p = 1;
    }
    // A common label: the first "sense" of a meaning that opens with "#" or "(".
    if ((CharAt(s, p) == QLatin1Char('#') || CharAt(s, p) == QLatin1Char('(')) && s.indexOf(QLatin1Char('&'), p) > 0) {
        const qsizetype amp = s.indexOf(QLatin1Char('&'), p);
        const QString raw = s.mid(p, amp - p);
        QString label;
        const bool paren = raw.startsWith(QLatin1Char('('));
        const qsizetype close = raw.indexOf(QLatin1Char(')'));
        // In "(#abc#)" and "(abc#)" alike the label becomes "(|abc)": the "#" before the bracket
        // is dropped, and a "|" is put after "(" if no "#" supplies one.
        const bool hashBeforeClose = paren && close > 0 && raw[close - 1] == QLatin1Char('#');
        for (qsizetype i = 0; i < raw.size(); ++i) {
            const QChar c = raw[i];
            if (hashBeforeClose && c == QLatin1Char('#') && CharAt(raw, i + 1) == QLatin1Char(')')) {
                label += QLatin1Char(')');
                ++i;
            } else if (hashBeforeClose && c == QLatin1Char('(') && CharAt(raw, i + 1) != QLatin1Char('#')) {
                label += QStringLiteral("(|");
            } else if (c == QLatin1Char('#')) {
                label += QLatin1Char('|');
            } else {
                label += c;
            }
        }
        pm.commonLabel = label;
        // Stops on the "&", not after it, so that the loop opens the first sense as usual.
        p = amp;
    }

    QString cur;
    bool lastMarkWasLess = false;
    std::vector<QChar> openMarks;  // "<" and "(" written, to close ")" after "#"
    // Senses beyond MaxSenses are dropped, but the buffer and the open brackets are still cleared
    // so that nothing runs into the next sense.
    auto endSense = [&] {
        if (pm.senses.size() < MaxSenses) pm.senses.append(cur);
        cur.clear();
        openMarks.clear();
    };
    bool senseOpen = false;
    while (p < n) {
        if (!senseOpen) {
            // Sense opening: "&" once, a second "&" for a less important sense.
            if (s[p] == QLatin1Char('&')) {
                ++p;
                // The second "&" stays in the sense as its first character, where SegmentSense
                // reads it as less important: "a&&b" gives "a" and "&b".
                if (CharAt(s, p) == QLatin1Char('&')) {
                    cur += QLatin1Char('&');
                    ++p;
                }
            }
            senseOpen = true;
            if (CharAt(s, p) == QLatin1Char('>') && CharAt(s, p + 1).isDigit()) {
                int code = s[p + 1].digitValue();
                qsizetype e = p + 2;
                if (CharAt(s, e).isDigit()) code = code * 10 + s[e++].digitValue();
                // the plural form of the kind
                const int plural = code < 10 ? code * 10 + code : code;
                QString label = NameTypeLabel(plural);
                // NameTypeLabel(-1) serves as the answer for an unknown code. Code 5 is tried as
                // 55 first and falls back to 5 if 55 has no label of its own.
                if (label == NameTypeLabel(-1)) label = NameTypeLabel(code);
                cur += QLatin1Char('|') + label.trimmed() + QLatin1Char('|');
                p = e;
                // Before a reference the sense goes on with the label at its head; otherwise the
                // label is closed as a sense of its own.
                if (CharAt(s, p) == QLatin1Char('^')) continue;
                while (CharAt(s, p) == QLatin1Char(' ')) ++p;
                endSense();
                senseOpen = false;
                continue;
            }
        }
        // The sense opening may have used up the last character.
        if (p >= n) break;
        const QChar c = s[p];
        // p stays on the "&", which the sense opening consumes on the next pass.
        if (c == QLatin1Char('&')) {
            endSense();
            senseOpen = false;
            continue;
        }
        // A "_" after a reference target must survive, since SegmentSense reads it there as the
        // transcription flag. In "^a12345_" the "^" is exactly seven places back. Elsewhere it is
        // a blank, written as ",,".
        if (c == QLatin1Char('_') && !(p >= 7 && s[p - 7] == QLatin1Char('^')) && !closesTarget(s, p)) {
            cur += QStringLiteral(",,");
            ++p;
            continue;
        }
        // After "^" an "@" is a reference code, not a style mark, and is left for SegmentSense.
        if (c == QLatin1Char('@') && CharAt(s, p - 1) != QLatin1Char('^') && p + 1 < n) {
            cur += StyleMarkLabel(s[p + 1]).replace(QLatin1Char('#'), QLatin1Char('|'));
            p += 2;
            continue;
        }
        if (c == QLatin1Char('*') && IsOneOf(CharAt(s, p + 1), "*-=0123456789")) {
            QString code;
            qsizetype e;
            // This form has a fixed length of four characters; the others are a run of "*" and "-"
            // plus the one character after it.
            if (s[p + 1] == QLatin1Char('=')) {
                code = s.mid(p, 4);
                e = p + 4;
            } else {
                e = p;
                while (e < n && (s[e] == QLatin1Char('*') || s[e] == QLatin1Char('-'))) ++e;
                if (e < n) ++e;
                code = s.mid(p, e - p);
            }
            if (CharAt(s, e) == QLatin1Char(']')) code.prepend(QLatin1Char('['));
            const bool opens = p == 0 || (p == 1 && s[0] == QLatin1Char('&'));
            // "`" joins the words of the suffix into one tilde reading; it is drawn as a blank.
            cur += ExpandGrammarSuffixes(code);
            if (CharAt(s, e) == QLatin1Char('!')) cur += QLatin1Char('!'), ++e;
            if (CharAt(s, e) != QLatin1Char(',')) cur += QStringLiteral("  ");
            // The code's tilde reading stands for every sense after it.
            if (opens && CharAt(s, e) == QLatin1Char('&')) pm.grammarOpened = true;
            // A label right after an opening code applies to all senses: in "*3#abc#&def" the
            // common label is "|abc|" and the sense goes on with "def", its "&" already passed.
            if (opens && CharAt(s, e) == QLatin1Char('#')) {
                const qsizetype end = s.indexOf(QStringLiteral("#&"), e + 1);
                if (end > e) {
                    pm.commonLabel = QLatin1Char('|') + s.mid(e + 1, end - e - 1) + QLatin1Char('|');
                    pm.grammarOpened = true;
                    // the sense goes on after the label
                    p = end + 2;
                    continue;
                }
            }
            p = e;
            continue;
        }
        // "(" opens a comment, which SegmentSense draws in italics, while "(#" opens an upright
        // bracket and swallows its "#". The kind is kept in openMarks because both close with ")".
        if (c == QLatin1Char('(')) {
            if (p > 0 && CharAt(s, p + 1) != QLatin1Char('!')) cur += QStringLiteral("  ");
            if (CharAt(s, p + 1) == QLatin1Char('#')) {
                cur += QLatin1Char('(');
                openMarks.push_back(QLatin1Char('('));
                p += 2;
            } else {
                cur += QLatin1Char('<');
                openMarks.push_back(QLatin1Char('<'));
                ++p;
            }
            lastMarkWasLess = false;
            continue;
        }
        if (c == QLatin1Char(')')) {
            // "(#abc#)" comes out as "(abc)", its closing "|" overwritten by the bracket, while
            // "(abc#)" comes out as "<abc|>".
            if (CharAt(s, p - 1) == QLatin1Char('#')) {
                if (!openMarks.empty() && openMarks.back() == QLatin1Char('<')) cur += QLatin1Char('>');
                // The "|" of that "#" becomes the bracket; a "#" kept for a
                // reference code stays and the bracket follows it.
                else if (cur.endsWith(QLatin1Char('|'))) cur.back() = QLatin1Char(')');
                else cur += QLatin1Char(')');
            } else {
                cur += QLatin1Char('>');
            }
            if (!openMarks.empty()) openMarks.pop_back();
        } else if (c == QLatin1Char('#')) {
            // Right after "^" the "#" is a reference code and must stay; elsewhere it is an italic
            // switch.
            cur += CharAt(s, p - 1) == QLatin1Char('^') ? c : QChar(QLatin1Char('|'));
        } else {
            cur += c;
        }
        // The neighbours are tested in the source text, not in cur, where marks have already been
        // rewritten.
        if (IsOneOf(c, "!),.:;?") && p + 1 < n && !noBlankAfter(s, p)) {
            cur += QLatin1Char(' ');
            // A wider gap after a comment or a ";" reads better on screen.
            if (IsOneOf(c, ");") && !ctx.plainTextView) cur += QLatin1Char(' ');
        }
        ++p;
    }
    if (senseOpen || !cur.isEmpty() || pm.senses.isEmpty()) endSense();
    // Senses that came out empty (a trailing "&") are left out.
    for (qsizetype i = pm.senses.size() - 1; i >= 0 && pm.senses.size() > 1; --i)
        if (pm.senses[i].trimmed().isEmpty() || pm.senses[i] == QLatin1String("&")) pm.senses.removeAt(i);
    (void)lastMarkWasLess;
    return pm;
}

// ------------------------------------------------------------------ sense text

QString ReferenceCodeLabel(QChar c, QChar d) {
    // The second character counts only after "^". Labels that lead to a target end in two blanks;
    // the usage notes stand alone and have none.
    if (c == QLatin1Char('^')) {
        switch (d.unicode()) {
        case '1': return T3("abbrev. of  ", "сокр. от  ", "abbrev. di  ");
        case '2': return T3("same as  ", "то же, что  ", "Uguale a  ");
        case '3': return T3("Not to be confused with  ", "Не смешивать с  ", "Da non essere confuso con  ");
        default: return T3("Usu. in hiragana", "Чаще хираганой", "Gener. in hiragana");
        }
    }
    if (c == QLatin1Char('@')) return T3("Usu. in katakana", "Чаще катаканой", "Gener. in katakana");
    if (c == QLatin1Char('#')) return T3("Usu. in kana", "Чаще каной", "Gener. in kana");
    if (c == QLatin1Char('6')) return T3("Synonyms:  ", "Синонимы:  ", "Sinonimi:  ");
    if (c == QLatin1Char('7')) return T3("Antonyms:  ", "Антонимы:  ", "Antonimi:  ");
    return ReferenceLabel(c) + QStringLiteral("  ");
}

namespace {

bool isOpeningQuote(QChar c) { return c == QLatin1Char('"') || c == QChar(0x201C) || c == QChar(0xAB); }
bool isClosingKanaMark(QChar c) {
    return c == QLatin1Char('"') || c == QLatin1Char('-') || c == QChar(0x201D) || c == QChar(0xBB);
}

// A "6" or "7" code that opens a list: digits and "_" up to "^" and the same digit.
bool isSynonymList(const QString& s, qsizetype codePos) {
    // At least two characters must follow the closing pair's digit, so the list has to go on:
    // "^612345^623456" is a list, but "^612345^6" is a single item.
    const QChar d = s[codePos];
    qsizetype i = codePos + 1;
    while (i < s.size() && (s[i].isDigit() || s[i] == QLatin1Char('_'))) ++i;
    return CharAt(s, i) == QLatin1Char('^') && CharAt(s, i + 1) == d && s.size() - (i + 1) >= 3;
}

// Finds words that stand for a grammatical object, such as "smth" or "someone", which must not
// take the colour of a style label.
bool objectWord(const QString& t) {
    return t.contains(QStringLiteral("-л.")) || t.contains(QStringLiteral("smth")) || t.contains(QStringLiteral("smb")) ||
           t.contains(QStringLiteral("'s")) || t.startsWith(QStringLiteral("some"));
}

}  // namespace

// Gathers plain characters into a run and closes it whenever the style changes or a special
// segment begins, so the segments keep the order of the text.
SenseText SegmentSense(const QString& textIn, bool allLessImportant) {
    SenseText st;
    QString s = textIn;
    st.lessImportant = allLessImportant;
    if (s.startsWith(QLatin1Char('&'))) {
        st.lessImportant = true;
        s.remove(0, 1);
    }
    if (s.endsWith(QLatin1Char('|'))) s.chop(1);
    st.opensWithBar = s.startsWith(QLatin1Char('|'));
    const qsizetype n = s.size();
    bool italic = false, latin = false;
    bool shortLabelOpen = false, labelColourOpen = false;
    QChar lastRefCode;
    QString run;
    // Stamps the run with the style in force now, so it must be called before italic, latin or the
    // label flags change.
    auto flush = [&] {
        if (run.isEmpty()) return;
        SenseSegment g;
        g.kind = SenseSegment::Run;
        g.text = run;
        g.italic = italic;
        g.latin = latin;
        g.shortLabel = italic && shortLabelOpen;
        g.labelColour = g.shortLabel && labelColourOpen;
        st.segments.append(g);
        run.clear();
    };
    // A short italic label at the start: "|...|" closed early. It takes the
    // label colour only where it reads as a style label: not joined to what
    // follows, not an object word, not beside a source reading.
    if (s.startsWith(QLatin1Char('|'))) {
        const qsizetype close = s.indexOf(QLatin1Char('|'), 1);
        const QChar after = CharAt(s, close + 1);
        // The label must close within 50 characters and have at least three characters after its
        // bar. Before a "^" it must be shorter still.
        if (close > 0 && close <= 50 && close < n - 3 && !IsOneOf(after, ",(") &&
            (close + 1 < 21 || after != QLatin1Char('^'))) {
            shortLabelOpen = true;
            const QString t = s.mid(1, close - 1);
            const bool dot = t.endsWith(QLatin1Char('.'));
            const qsizetype gap = after == QLatin1Char(' ') ? close + 2 : close + 1;
            const bool besideSource = CharAt(s, gap) == QLatin1Char('[') && CharAt(s, gap + 1) == QLatin1Char('"');
            // A full stop at the end of the label lifts the length limit before "^" and the bar
            // beside a source reading, but not the test on the next character or on object words.
            labelColourOpen = !IsOneOf(after, "&+;<") && (after != QLatin1Char('^') || t.size() < 10 || dot) &&
                              (!besideSource || dot) && (CharAt(s, 1 - 3) != QLatin1Char(',') || dot) && !objectWord(t);
        }
    }
    qsizetype p = 0;
    while (p < n) {
        const QChar c = s[p];
        if (c == QLatin1Char('|')) {
            // Noted before flush() empties the run. Only then is the last segment the one this bar
            // ends.
            const bool endsRun = !run.isEmpty();
            flush();
            if (endsRun) {
                SenseSegment& g = st.segments.back();
                g.barFollows = true;
                // In "|abc|def" the bar has "c" before it and "d" after it, so the italic part
                // ends inside a word; in "|abc| def" the blank prevents that.
                g.afterBar = CharAt(s, p + 1);
                // An italic part that ends inside a word is kept apart from
                // the rest of the word.
                g.endsInsideWord = italic && !IsOneOf(CharAt(s, p - 1), " (<[") && !IsOneOf(g.afterBar, " ,:;>]");
            }
            italic = !italic;
            // Only the first italic part can be the short label.
            if (!italic) shortLabelOpen = false;
            ++p;
            continue;
        }
        if (c == QLatin1Char('<')) {
            // "<!n>": a stress mark over the n-th letter of the last word.
            if (CharAt(s, p + 1) == QLatin1Char('!') && CharAt(s, p + 2).isDigit()) {
                qsizetype e = p + 2;
                int v = 0;
                while (e < n && s[e].isDigit() && e < p + 5) v = v * 10 + s[e++].digitValue();
                // Up to three digits are read. Without the ">" the text is taken as an ordinary
                // comment.
                if (CharAt(s, e) == QLatin1Char('>')) {
                    // The word gathered so far has to become a segment first, since the mark is
                    // stored on it: "slovo<!3>" gives the run "slovo" with stressLetter 3.
                    flush();
                    if (!st.segments.isEmpty() && st.segments.back().kind == SenseSegment::Run) {
                        st.segments.back().stressLetter = v;
                        st.segments.back().barAfterStress = CharAt(s, e + 1) == QLatin1Char('|');
                    }
                    p = e + 1;
                    continue;
                }
            }
            flush();
            italic = true;
            run += QLatin1Char('(');
            ++p;
            continue;
        }
        if (c == QLatin1Char('>')) {
            // Added before the flush so that the closing bracket is italic like the opening one.
            // The text after a comment is upright, even if it was italic before.
            run += QLatin1Char(')');
            flush();
            italic = false;
            ++p;
            continue;
        }
        if (c == QLatin1Char(',') && CharAt(s, p + 1) == QLatin1Char(',')) {
            run += QLatin1Char(' ');
            p += 2;
            continue;
        }
        // Starts Latin text only at the head of a run or after a comma; elsewhere "=" is an
        // ordinary character.
        if (c == QLatin1Char('=') && (run.isEmpty() || run.endsWith(QLatin1Char(',')))) {
            flush();
            latin = true;
            run += QStringLiteral("  ");
            ++p;
            continue;
        }
        if (latin && (c == QLatin1Char(';') || c == QLatin1Char('<'))) {
            flush();
            latin = false;
            // p is not moved, so the ";" or "<" is read again with latin switched off.
            continue;
        }
        // Only a tilde at the start of a word opens a tilde reading, which lasts to the next
        // blank, comma or semicolon.
        if (c == QLatin1Char('~') && (run.isEmpty() || run.endsWith(QLatin1Char(' ')))) {
            flush();
            qsizetype e = p;
            while (e < n && s[e] != QLatin1Char(' ') && s[e] != QLatin1Char(',') && s[e] != QLatin1Char(';')) ++e;
            SenseSegment g;
            g.kind = SenseSegment::Tilde;
            g.text = s.mid(p, e - p);
            st.segments.append(g);
            p = e;
            continue;
        }
        if (c == QLatin1Char('[') && CharAt(s, p + 1) == QLatin1Char('"')) {
            flush();
            qsizetype q = p + 2;
            QString prefix;
            // The character after the quote picks the lead-in. "-" gives none; the others open a
            // bracket that is closed after the reading.
            const QChar pc = CharAt(s, q);
            if (pc == QLatin1Char('^')) prefix = RussianEdition ? QStringLiteral("(от ") : QStringLiteral("(see "), ++q;
            else if (pc == QLatin1Char('=')) prefix = QStringLiteral("( = "), ++q;
            else if (pc == QLatin1Char('-')) ++q;
            else prefix = QStringLiteral("(");
            qsizetype e = s.indexOf(QStringLiteral("\"]"), q);
            qsizetype after = e + 2;
            if (e < 0) {
                // A missing quote before the "]" is tolerated, and with no "]" at all the reading
                // takes the rest of the text.
                e = s.indexOf(QLatin1Char(']'), q);
                after = e + 1;
            }
            if (e < 0) e = n, after = n;
            QString reading = s.mid(q, e - q).toLower();
            bool open = true;
            // The ">" marks stand for brackets in turn, opening then closing: "ka>i>" becomes
            // "ka[i]".
            for (QChar& ch : reading)
                if (ch == QLatin1Char('>')) ch = open ? QLatin1Char('[') : QLatin1Char(']'), open = !open;
            QString shown = prefix + QLatin1Char('"') + ApplyLongVowelMarks(TranscribeReading(reading, 1)) + QLatin1Char('"');
            if (CharAt(shown, 0) == QLatin1Char('(') || CharAt(shown, 1) == QLatin1Char('(')) shown += QLatin1Char(')');
            SenseSegment g;
            g.kind = SenseSegment::SourceReading;
            g.text = shown;
            st.segments.append(g);
            p = after;
            continue;
        }
        if (c == QLatin1Char('^')) {
            flush();
            SenseSegment g;
            g.kind = SenseSegment::Reference;
            // Counted from 1, in the text after a leading "&" and a closing "|" have been taken
            // off.
            g.position = int(p) + 1;
            g.afterBlank = p > 0 && s[p - 1] == QLatin1Char(' ');
            const QChar code = CharAt(s, p + 1);
            g.code = code;
            qsizetype t;  // where the target starts
            const bool numbered = code == QLatin1Char('^') && IsOneOf(CharAt(s, p + 2), "123");
            // "^^" without 1 to 3, "^@", "^#" and a "^" at the very end are notes on usage and
            // lead to no target.
            const bool usage = (code == QLatin1Char('^') && !numbered) || code == QLatin1Char('@') ||
                               code == QLatin1Char('#') || code.isNull();
            if (usage) {
                g.kind = SenseSegment::UsageMark;
                g.text = ReferenceCodeLabel(code.isNull() ? QChar(QLatin1Char('^')) : code, CharAt(s, p + 2));
                // The mark takes a reference's room: its code and six more
                // characters (seven when the seventh is a digit), or only the
                // code before another "^".
                if (CharAt(s, p + 2) == QLatin1Char('^')) p += 2;
                else {
                    qsizetype e = p + 2 + 6;
                    if (CharAt(s, e).isDigit()) ++e;
                    p = std::min(e, n);
                }
                lastRefCode = QChar();
                st.segments.append(g);
                continue;
            }
            if (numbered) {
                g.text = ReferenceCodeLabel(code, s[p + 2]);
                t = p + 3;
            } else if ((code == QLatin1Char('6') || code == QLatin1Char('7')) && isSynonymList(s, p + 1)) {
                g.text = ReferenceCodeLabel(code, QChar());
                g.synonymList = true;
                t = p + 2;
            } else {
                g.text = ReferenceCodeLabel(code == QLatin1Char('6') || code == QLatin1Char('7') ? QChar(QLatin1Char('?')) : code, QChar());
                // A lone synonym or antonym takes the wording of ReferenceLabel instead of the
                // list heading.
                if (code == QLatin1Char('6') || code == QLatin1Char('7')) g.text = ReferenceLabel(code) + QStringLiteral("  ");
                t = p + 2;
            }
            // A target has five characters, or six if the sixth is a digit; the scan below then
            // shortens it to the digits really there.
            qsizetype e = t + 5;
            if (CharAt(s, e).isDigit()) ++e;
            e = std::min(e, n);
            QString target = s.mid(t, e - t);
            if (target.startsWith(QLatin1Char('-'))) {
                qsizetype q = 1;
                while (q < target.size() && target[q].isDigit()) ++q;
                // A "-" before the number is kept as a negative target, which marks a kanji.
                g.target = -target.mid(1, q - 1).toInt();
                e = t + q;
            } else {
                qsizetype q = 0;
                while (q < target.size() && target[q].isDigit()) ++q;
                // Without digits the target is 0 and e falls back to t, so the text after the code
                // is still read.
                g.target = target.left(q).toInt();
                e = t + q;
            }
            // Quoted kana before a kanji target, and a second quoted kana
            // after it, read only in a text long enough to hold them.
            // A closing "-" is also the "-" of the second.
            bool hyphenClosed = false;
            const auto quotedKana = [&](QString& into) {
                // With -"ka"-"ki" each quote has its own "-" before it. With -"ka-"ki" the first
                // kana ends at the "-", so e already stands on the second quote.
                const qsizetype open = hyphenClosed ? e : e + 1;
                if (!hyphenClosed && CharAt(s, e) != QLatin1Char('-')) return false;
                if (!isOpeningQuote(CharAt(s, open))) return false;
                qsizetype q = open + 1;
                while (q < n && !isClosingKanaMark(s[q])) ++q;
                into = s.mid(open + 1, q - open - 1);
                hyphenClosed = CharAt(s, q) == QLatin1Char('-');
                // An unclosed quote runs to the end, and e must not pass n.
                e = std::min(q + 1, n);
                return true;
            };
            // A reference followed by "-" or a quotation mark ends the text.
            const auto endsText = [&](QChar m) {
                return m == QLatin1Char('-') || m == QLatin1Char('"') || m == QChar(0xAB) || m == QChar(0xBB) ||
                       m == QChar(0x201C) || m == QChar(0x201D);
            };
            // Tested before quotedKana moves e: the "-" that brings in the kana is itself what
            // ends the text.
            bool last = endsText(CharAt(s, e));
            // The first call runs for any target; only a kanji target in a long enough text tries
            // for the second kana.
            if (quotedKana(g.targetKana) && g.target < 0 && n - (p + 1) >= 10) quotedKana(g.targetKanaAfter);
            if (CharAt(s, e) == QLatin1Char('_')) {
                g.withTranscription = true;
                ++e;
                last = last || endsText(CharAt(s, e));
            }
            // A synonym list closes with "^" and its digit; the same pair
            // before another target only parts the items.
            const bool listCode = code == QLatin1Char('6') || code == QLatin1Char('7');
            if (listCode && CharAt(s, e) == QLatin1Char('^') && CharAt(s, e + 1) == code &&
                !(CharAt(s, e + 2).isDigit() || CharAt(s, e + 2) == QLatin1Char('-')))
                e += 2;
            // Plain text between two references does not reset this; a usage mark does.
            g.sameAsBefore = !lastRefCode.isNull() && lastRefCode == code;
            lastRefCode = code;
            st.segments.append(g);
            p = last ? n : e;
            continue;
        }
        run += c;
        ++p;
    }
    flush();
    return st;
}

}  // namespace words
