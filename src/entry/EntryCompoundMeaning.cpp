// A compound's meaning text and a comment, composed into runs of the entry's
// styles.
#include "entry/EntryCompounds.h"
#include "entry/EntryCompoundParts.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QScopeGuard>

#include "data/CodedColumns.h"
#include "data/ProgramState.h"
#include "entry/EntryInteraction.h"
#include "entry/EntryLabels.h"
#include "entry/EntryPainter.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/ReadingTexts.h"
#include "toolkit/SpecialReadings.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "words/WordMarkup.h"

#include <cmath>
#include <utility>
#include <stdexcept>

namespace {

constexpr qsizetype kMaxStressDigits = 3;  // "(!" and at most this many digits before ")"

// The reference labels of a compound's meaning are Russian whenever the data
// are, even under the Italian interface.
QString RefText3(const QString& english, const QString& russian, const QString& italian) {
    return LabelText3(english, russian, italian, LabelOrder::RussianDataFirst);
}

// The word a reference points to, as runs of small kanji and kana.
// The kanji places and kana syllables of a referenced word: kanji numbers
// in its kana part the kana, the vowels and final "n" of each run of kana.
int referencePlaces(int nomer, const TangoLookup& lookup) {
    TangoRow row;
    if (!lookup || !lookup(nomer, row)) return 0;
    ReadingParts parts{};
    size_t i = 0;
    for (QChar c : row.Kana) {
        if (IsDigitChar(c) || c == QLatin1Char('#')) {
            if (!parts[i].isEmpty() && i + 1 < parts.size()) ++i;
            continue;
        }
        parts[i] += c;
    }
    return words::TangoWidth(row.K, row.Kana) + words::KanaAmount(parts);
}

QString referencedWord(int nomer, const TangoLookup& lookup) {
    TangoRow row;
    if (!lookup || !lookup(nomer, row)) return {};
    return ComposeWordWriting(row).Text;
}

}  // namespace

// ------------------------------------------------------------------ meaning text

namespace {

struct MeaningPart {
    QString Text;
    bool LessImportant = false;
    bool AfterDoubleAmpersand = false;  // "&&" before it (not a meaning less important as a whole)
    bool AfterAmpersand = false;        // its text follows an "&" straight away
};

// Blanks put after the punctuation at i when text runs straight on from it:
// two after ";", one after the others, none before a blank or closing
// punctuation, in abbreviations ("e.g.", "A.D.", "н.э."), in numbers,
// before a quote after "!", "." or "?", before a reference, and at the end.
int blanksAfterPunctuation(const QString& t, qsizetype i) {
    const QChar c = t[i];
    if (!IsOneOf(c, "!),.:;?") || i + 1 >= t.size()) return 0;
    const QChar next = t[i + 1];
    const QChar before = i > 0 ? t[i - 1] : QChar();
    if (IsOneOf(next, " &),.:;=]^")) return 0;
    if (c == QLatin1Char('.') && IsOneOf(next, "#'-")) return 0;
    if (c == QLatin1Char('.') && QStringLiteral("eAРн").contains(before) && QStringLiteral("gDРэ").contains(next))
        return 0;
    if (IsOneOf(c, ",.") && IsDigitChar(before) && IsDigitChar(next)) return 0;
    if (c == QLatin1Char('!') && before == QLatin1Char('(')) return 0;
    if (IsOneOf(c, "!.?") && (next == QLatin1Char('"') || next == QChar(0x00BB))) return 0;
    return c == QLatin1Char(';') ? 2 : 1;
}

// Whether the "#" at p opens an italic label drawn in the labels' colour
// rather than plain italics. It opens a label at the part's start, after
// the headword, after "&", "," or ";" (blanks and "+" between) or right
// after a digit; the label is coloured when text follows it (not "&", "+",
// ";", "(" or "^", nor "[" and a quote unless it ends with "."), it is no
// placeholder of the translation ("smth", "smb", "-л.", "'s", "some...")
// and it does not follow ", " unless it ends with ".".
bool italicLabel(const QString& part, qsizetype p, bool afterHeadword) {
    const qsizetype end = part.indexOf(QLatin1Char('#'), p + 1);
    if (end < 0) return false;
    bool opens = p == 0 || afterHeadword || (p > 0 && IsDigitChar(part[p - 1]));
    if (!opens) {
        qsizetype q = p - 1;
        while (q >= 0 && IsOneOf(part[q], " +")) --q;
        opens = q < 0 || IsOneOf(part[q], "&,;");
    }
    if (!opens) return false;
    const QString label = part.mid(p + 1, end - p - 1);
    const bool endsWithDot = label.endsWith(QLatin1Char('.'));
    qsizetype q = end + 1;
    while (q < part.size() && IsOneOf(part[q], " #")) ++q;
    if (q >= part.size() || IsOneOf(part[q], "&+;(^")) return false;
    if (part[q] == QLatin1Char('[') && IsOneOf(CharAt(part, q + 1), "\"") && !endsWithDot) return false;
    for (const char* placeholder : {"-л.", "smth", "smb", "'s"})
        if (label.contains(QString::fromUtf8(placeholder))) return false;
    if (label.trimmed().startsWith(QLatin1String("some"))) return false;
    if (p >= 2 && part[p - 2] == QLatin1Char(',') && !endsWithDot) return false;
    return true;
}

// A "(!n)" stress code at p: the digits, or -1 when it is not one. The scan
// never looks further than a few characters.
int stressAt(const QString& s, qsizetype p, qsizetype& end) {
    if (CharAt(s, p) != QLatin1Char('(') || CharAt(s, p + 1) != QLatin1Char('!')) return -1;
    qsizetype e = p + 2;
    while (e < s.size() && e - (p + 2) < kMaxStressDigits && IsDigitChar(s[e])) ++e;
    if (e == p + 2 || CharAt(s, e) != QLatin1Char(')')) return -1;
    end = e + 1;
    return s.mid(p + 2, e - p - 2).toInt();
}

// Where the grammar code ("*=" and two characters, or "*" and "-" and the
// character after them, "]" after it) starting at p ends; -1 when p holds none.
qsizetype grammarCodeEnd(const QString& part, qsizetype p) {
    const qsizetype n = part.size();
    if (CharAt(part, p) != QLatin1Char('*') || !IsOneOf(CharAt(part, p + 1), "*-=0123456789")) return -1;
    qsizetype e = p + 1;
    if (part[e] == QLatin1Char('=')) e = std::min(n, e + 3);
    else {
        while (e < n && IsOneOf(part[e], "*-")) ++e;
        if (e < n) ++e;
    }
    return e;
}

bool endsWithGrammarCode(const QString& part) {
    for (qsizetype p = part.indexOf(QLatin1Char('*')); p >= 0; p = part.indexOf(QLatin1Char('*'), p + 1)) {
        qsizetype e = grammarCodeEnd(part, p);
        if (e < 0) continue;
        if (CharAt(part, e) == QLatin1Char(']')) ++e;
        if (e >= part.size()) return true;
        p = e - 1;
    }
    return false;
}

// U+0301 after the n-th letter of the last word of the plain text.
void addStress(QString& plain, int n) {
    qsizetype start = plain.size();
    while (start > 0 && plain[start - 1].isLetter()) --start;
    const qsizetype at = start + n;
    if (n >= 1 && at <= plain.size()) plain.insert(at, QChar(0x0301));
}

// The readings of a referenced word after its kanji: in square brackets,
// joined by "] [" (by " / " in kana without brackets), in the reference
// colour (also without brackets: the compound's own readings keep theirs).
void addReferenceReadings(int word, const CompoundContext& ctx, EntryLine& line, QString& plain) {
    TangoRow row;
    if (!ctx.Lookup || !ctx.Lookup(word, row)) return;
    const bool kana = kanaOutput(ctx.Base);
    const bool brackets = !(kana && ctx.Base.NoSqBr);
    QStringList shown;
    for (const CompoundReading& r : SplitCompoundReadings(row.Reading, ParticleReadWa(CurrentTranscriptionSettings)))
        shown << (kana ? ReadingToKanaText(r.Reading, CurrentTranscriptionSettings.B_katakana())
                       : ApplyLongVowelMarks(ApplyCyrillicICode(TranscribeReading(r.Reading, 0), r)));
    if (shown.isEmpty()) return;
    const QString text = brackets ? QLatin1Char('[') + shown.join(QStringLiteral("] [")) + QLatin1Char(']')
                                  : shown.join(QStringLiteral(" / "));
    addRun(line, QStringLiteral("  ") + text, RunStyle::RefTranscription);
    // The copy: kana between its own brackets, letters as drawn.
    if (!kana) plain += QLatin1Char(' ') + text;
    else if (brackets) plain += ctx.Base.KanaBracketOpen + shown.join(ctx.Base.KanaBracketClose + ctx.Base.KanaBracketOpen) + ctx.Base.KanaBracketClose;
    else plain += ctx.Base.KanaBracketOpen + text + ctx.Base.KanaBracketClose;
}

// One part's runs. Italic groups are "(...)" and "#...#" ("(#...#)" is a
// plain parenthesis); grammar codes, style marks, Latin names and
// references are expanded.
// In a folded entry the part stops where its note, Latin name or first
// reference begins; hidden then tells which (G, L, R) for the arrow.
// afterAmpersand: the part follows "&" straight away; folded, a reference
// that opens it is drawn, any other reference is left out.
void composePart(const QString& part, const CompoundContext& ctx, bool lessImportant, bool afterAmpersand,
                 EntryLine& line, QString& plain, QChar& hidden) {
    const RunStyle roman = lessImportant ? RunStyle::CompoundLessImportant : RunStyle::CompoundMeaning;
    // A less important part is grey in its italics too.
    const RunStyle italicStyle = lessImportant ? RunStyle::CompoundLessImportantItalic : RunStyle::CompoundItalic;
    QString text;
    RunStyle style = roman;
    bool italic = false;
    bool partHasText = false;
    bool wordsSeen = false;  // letters of the meaning itself (not codes or labels)
    auto flush = [&] {
        if (text.isEmpty()) return;
        addRun(line, text, style);
        plain += text;
        partHasText = true;
        text.clear();
    };
    auto setStyle = [&](RunStyle s) {
        if (s == style) return;
        flush();
        style = s;
    };
    // A less important part is grey throughout: its labels and its Latin
    // name keep their fonts and places but take the grey ink. References
    // keep theirs: they are links.
    const qsizetype firstRun = line.Runs.size();
    const auto greyLabels = qScopeGuard([&] {
        if (!lessImportant) return;
        const QRgb grey = EntryStyleFont(RunStyle::CompoundLessImportant).Color;
        for (qsizetype i = firstRun; i < line.Runs.size(); ++i)
            if (line.Runs[i].Style == RunStyle::CompoundStylistic || line.Runs[i].Style == RunStyle::CompoundLatin)
                line.Runs[i].Color = grey;
    });
    const qsizetype n = part.size();
    qsizetype p = 0;
    int depth = 0;
    int plainGroups = 0;  // open "(#" groups
    // The kind of the reference drawn last ("^" with its digit for "^^1",
    // "^^2", "^^3"), and how many runs the line held after it: only a
    // reference that follows it with nothing but blanks between joins it.
    QString lastRefKind;
    qsizetype runsAfterRef = -1;
    bool afterHeadword = false;  // only blanks since a "~" word
    while (p < n) {
        const QChar c = part[p];
        if (c != QLatin1Char(' ') && c != QLatin1Char('~')) afterHeadword = afterHeadword && c == QLatin1Char('#');
        qsizetype end = 0;
        if (const int stress = stressAt(part, p, end); stress >= 0) {
            flush();
            addStress(plain, stress);
            if (!line.Runs.isEmpty()) {
                QString& last = line.Runs.last().Text;
                qsizetype start = last.size();
                while (start > 0 && last[start - 1].isLetter()) --start;
                if (stress >= 1 && start + stress <= last.size()) last.insert(start + stress, QChar(0x0301));
            }
            p = end;
            continue;
        }
        // (Not right after the grammar codes: "*6,*1" lists two suffixes before any meaning.)
        if (ctx.Folded && IsOneOf(c, ",;") && depth == 0 && p > 0 && wordsSeen) {
            // A note after "," or ";" ("*" or the in-compounds usage) is left for the full definition.
            qsizetype q = p + 1;
            while (q < n && part[q] == QLatin1Char(' ')) ++q;
            if (CharAt(part, q) == QLatin1Char('*') || IsInCompoundsMark(part, int(q))) {
                hidden = QLatin1Char('G');
                break;
            }
        }
        if (c == QLatin1Char('(') && CharAt(part, p + 1) == QLatin1Char('#')) {
            // "(#": a plain parenthesis, its text in the style around it, up to "#)".
            if (!text.isEmpty() && !text.endsWith(QLatin1Char(' '))) text += QLatin1Char(' ');
            ++plainGroups;
            text += c;
            p += 2;
            continue;
        }
        if (c == QLatin1Char('#') && plainGroups > 0 && CharAt(part, p + 1) == QLatin1Char(')')) {
            --plainGroups;
            text += QLatin1Char(')');
            p += 2;
            continue;
        }
        if (c == QLatin1Char('(')) {
            if (!text.isEmpty() && !text.endsWith(QLatin1Char(' '))) text += QLatin1Char(' ');
            if (depth == 0) setStyle(italicStyle);
            ++depth;
            text += c;
            ++p;
            continue;
        }
        if (c == QLatin1Char(')') && depth > 0) {
            text += c;
            ++p;
            if (--depth == 0) setStyle(italic ? italicStyle : roman);
            text += QString(blanksAfterPunctuation(part, p - 1), QLatin1Char(' '));
            continue;
        }
        if (c == QLatin1Char('#')) {
            // An italic label near the part's start that the meaning above
            // already shows is left out.
            if (italic && depth == 0 && p < 20 && !CommonKursivToOmit.isEmpty() &&
                text.trimmed() == CommonKursivToOmit) {
                text.clear();
                ++p;
                while (p < n && part[p] == QLatin1Char(' ')) ++p;
                italic = false;
                style = roman;
                continue;
            }
            italic = !italic;
            if (!italic) setStyle(depth > 0 ? italicStyle : roman);
            else setStyle(depth == 0 && italicLabel(part, p, afterHeadword) ? RunStyle::CompoundStylistic
                                                                             : italicStyle);
            ++p;
            continue;
        }
        if (qsizetype e = grammarCodeEnd(part, p); e >= 0) {
            const bool bracket = CharAt(part, e) == QLatin1Char(']');
            QString code = part.mid(p, e - p);
            if (bracket) {
                code.prepend(QLatin1Char('['));
                ++e;
            }
            flush();
            // The suffixes ("~suru", "~no") are tilde readings, in the tilde font.
            AddTildeRuns(line, ExpandGrammarSuffixes(code), lessImportant, plain, !ctx.NameWords);
            if (CharAt(part, e) != QLatin1Char(',')) {
                addRun(line, QStringLiteral(" "), roman);
                plain += QLatin1Char(' ');
            } else {
                // The "," that follows stands right after the suffix.
                if (!line.Runs.isEmpty() && line.Runs.last().Text == QLatin1String(" ")) line.Runs.removeLast();
                while (plain.endsWith(QLatin1Char(' '))) plain.chop(1);
            }
            partHasText = true;
            p = e;
            while (p < n && part[p] == QLatin1Char(' ')) ++p;
            continue;
        }
        if (c == QLatin1Char('@') && p + 1 < n) {
            QString label = StyleMarkLabel(part[p + 1]);
            label.remove(QLatin1Char('#'));
            flush();
            const RunStyle before = style;
            style = RunStyle::CompoundStylistic;
            text = label.trimmed() + QLatin1Char(' ');
            flush();
            style = before;
            p += 2;
            continue;
        }
        if (c == QLatin1Char(',') && (CharAt(part, p + 1) == QLatin1Char('=') ||
                                      (CharAt(part, p + 1) == QLatin1Char('+') && CharAt(part, p + 2) == QLatin1Char('=')))) {
            // A Latin name, up to the end of the part.
            qsizetype s = part.indexOf(QLatin1Char('='), p) + 1;
            qsizetype e = part.indexOf(QLatin1Char(';'), s);
            if (e < 0) e = n;
            if (ctx.Folded) {
                hidden = QLatin1Char('L');
                break;
            }
            if (ctx.Base.Options.LatinNamesBox) {
                flush();
                const RunStyle before = style;
                style = RunStyle::CompoundLatin;
                text = QStringLiteral("  ") + part.mid(s, e - s).trimmed();
                flush();
                style = before;
            }
            p = e;
            continue;
        }
        if (c == QLatin1Char('^') && p + 1 < n && ctx.Folded && (p > 0 || !afterAmpersand)) {
            // The rest of the part from the reference is left out, with the blank before it.
            while (text.endsWith(QLatin1Char(' '))) text.chop(1);
            hidden = QLatin1Char('R');
            break;
        }
        if (c == QLatin1Char('^') && p + 1 < n) {
            // A reference: label, then the word or kanji it points to.
            const QChar code = part[p + 1];
            qsizetype e = p + 2;
            QString label;
            int word = 0;
            int kanji = 0;
            QString kana, kanaNotation;
            bool withTranscription = false;  // "_" after the number: the word's readings follow it
            if (IsOneOf(code, "#@") || (code == QLatin1Char('^') && !IsOneOf(CharAt(part, p + 2), "123"))) {
                // The word's own labels: their Italian differs from the reference labels'.
                label = code == QLatin1Char('#')   ? RefText3(QStringLiteral("Usu. in kana"), QStringLiteral("Чаще каной"),
                                                                QStringLiteral("General. in kana"))
                        : code == QLatin1Char('@') ? RefText3(QStringLiteral("Usu. in katakana"),
                                                                QStringLiteral("Чаще катаканой"),
                                                                QStringLiteral("General. in katakana"))
                                                   : RefText3(QStringLiteral("Usu. in hiragana"),
                                                                QStringLiteral("Чаще хираганой"),
                                                                QStringLiteral("General. in hiragana"));
            } else {
                if (code == QLatin1Char('^')) {
                    const QChar k = part[p + 2];
                    label = k == QLatin1Char('1') ? RefText3(QStringLiteral("abbrev. of"), QStringLiteral("сокр. от"), QStringLiteral("abbrev. di"))
                          : k == QLatin1Char('2') ? RefText3(QStringLiteral("same as"), QStringLiteral("то же, что"), QStringLiteral("uguale a"))
                                                  : RefText3(QStringLiteral("not to be confused with"), QStringLiteral("не смешивать с"),
                                                               QStringLiteral("da non confondere con"));
                    ++e;
                } else {
                    label = ReferenceLabel(code, LabelOrder::RussianDataFirst);
                }
                if (CharAt(part, e) == QLatin1Char('-')) {
                    const QString digits = part.mid(e + 1, 5);
                    qsizetype k = 0;
                    while (k < digits.size() && IsDigitChar(digits[k])) ++k;
                    kanji = digits.left(k).toInt();
                    e += 1 + k;
                } else if (IsOneOf(CharAt(part, e), "\"") || CharAt(part, e) == QChar(0x201C) || CharAt(part, e) == QChar(0x00AB)) {
                    qsizetype q = e + 1;
                    const qsizetype limit = std::min(n, e + 40);
                    while (q < limit && !IsOneOf(part[q], "\"-") && part[q] != QChar(0x201D) && part[q] != QChar(0x00BB)) ++q;
                    kana = ReadingToKanaText(part.mid(e + 1, q - e - 1), false);
                    kanaNotation = part.mid(e + 1, q - e - 1);
                    e = q + 1;
                } else {
                    const QString digits = part.mid(e, 5);
                    if (isDigits(digits) && digits.size() == 5) {
                        word = digits.toInt();
                        e += 5;
                    } else {
                        // Malformed: the mark alone is passed, the text goes on.
                        p = e;
                        continue;
                    }
                }
                if (CharAt(part, e) == QLatin1Char('_')) {
                    withTranscription = true;
                    ++e;
                }
            }
            if (refEnabled(code, ctx.Base.Options, ctx.Base.ConciseFormat)) {
                // Text between two references starts a new labelled one;
                // the same kind straight after the last is joined to it.
                const QString kind = code == QLatin1Char('^') && IsOneOf(CharAt(part, p + 2), "123")
                                         ? part.mid(p + 1, 2)
                                         : QString(code);
                const bool joined = kind == lastRefKind && text.trimmed().isEmpty() && runsAfterRef == line.Runs.size();
                if (joined) text.clear();
                flush();
                // A reference that opens the part reads as its meaning, in
                // lower case; after text two blanks part it and its label
                // keeps its capital.
                const bool opensPart = !partHasText;
                if (joined) {
                    addRun(line, QStringLiteral(" ,  "), RunStyle::RefLabel);
                    plain += QStringLiteral(", ");
                } else {
                    const QString shownLabel = opensPart ? LowerCaseCyr(label) : QStringLiteral("  ") + label;
                    addRun(line, shownLabel + QLatin1Char(' '), RunStyle::RefLabel);
                    if (partHasText) plain += QStringLiteral("; ");
                    plain += (opensPart ? LowerCaseCyr(label) : label) + QLatin1Char(' ');
                }
                {
                    ReadingParts kanaParts{};
                    kanaParts[0] = kanaNotation;
                    line.Runs.last().ReferencePlaces = kanji > 0  ? 1
                                                       : word > 0 ? referencePlaces(word, ctx.Lookup)
                                                                  : words::KanaAmount(kanaParts);
                }
                lastRefKind = kind;
                QString target = kana;
                if (kanji > 0) target = CodeToText(kanji);
                if (word > 0) target = referencedWord(word, ctx.Lookup);
                if (!target.isEmpty()) {
                    addRun(line, target, RunStyle::RefKanji);
                    plain += target;
                }
                if (withTranscription && word > 0) addReferenceReadings(word, ctx, line, plain);
                runsAfterRef = line.Runs.size();
                // A label after it is no longer at the part's start.
                partHasText = true;
            }
            p = e;
            continue;
        }
        if (c == QLatin1Char('~')) {
            // The headword: the word from the tilde on is a tilde reading.
            flush();
            const qsizetype end = part.indexOf(QLatin1Char(' '), p);
            const QString word = part.mid(p, end < 0 ? -1 : end - p);
            AddTildeRuns(line, word, lessImportant, plain, !ctx.NameWords);
            partHasText = true;
            p = end < 0 ? n : end + 1;
            afterHeadword = true;
            continue;
        }
        if (c == QLatin1Char('_')) {
            text += QStringLiteral(", ");
            ++p;
            continue;
        }
        if (c == QLatin1Char('!') && CharAt(part, p + 1) == QLatin1Char('!')) {
            text += QLatin1Char('/');
            p += 2;
            continue;
        }
        text += c;
        if (c.isLetter() && !italic && depth == 0) wordsSeen = true;
        ++p;
        // Blanks after punctuation that runs into the next word.
        text += QString(blanksAfterPunctuation(part, p - 1), QLatin1Char(' '));
    }
    flush();
}

}  // namespace

bool ComposeCompoundMeaning(const QString& meaning, const CompoundContext& ctx, const CompoundMeaningFlags& flags,
                            EntryLine& line, QString& plain) {
    QString t = meaning;
    bool lessImportant = false;
    if (t.startsWith(QLatin1Char('!'))) {
        lessImportant = true;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1Char('@'))) {
        t.remove(0, 1);
    }
    QString nameLabel;
    if (t.startsWith(QLatin1String(">>"))) {
        t.remove(0, 2);
    } else if (t.startsWith(QLatin1Char('>')) && IsDigitChar(CharAt(t, 1))) {
        qsizetype e = 2;
        if (IsDigitChar(CharAt(t, 2))) ++e;
        nameLabel = NameTypeLabel(t.mid(1, e - 1).toInt()).trimmed();
        t.remove(0, e);
    }
    // The box hides the meanings of the compounds; the name words keep theirs.
    if (!ctx.Base.Options.CompoundTranslationsBox && !ctx.NameWords) t = QStringLiteral(" ");
    // A word whose meaning opens with a reference to the word just above:
    // its first sub-meaning reads "see above", the others stay.
    bool seeAbove = false;
    if (flags.PreviousWord > 0) {
        for (const char* head : {"^0", "^^1", "^^2"}) {
            const QString h = QString::fromLatin1(head);
            if (t.startsWith(h) && t.mid(h.size(), 5).toInt() == flags.PreviousWord && isDigits(t.mid(h.size(), 5))) {
                seeAbove = true;
                break;
            }
        }
    }
    // Parts.
    QList<MeaningPart> parts;
    QString stylistic;
    {
        bool nextLess = false;
        qsizetype p = 0;
        const qsizetype n = t.size();
        while (p <= n) {
            qsizetype e = t.indexOf(QLatin1Char('&'), p);
            if (e < 0) e = n;
            QString part = t.mid(p, e - p);
            const bool afterAmpersand = p > 0 && !part.isEmpty() && part[0] != QLatin1Char('_') && part[0] != QLatin1Char(' ');
            if (part.startsWith(QLatin1Char('_'))) {
                if (p == 0) line.MeaningBelow = true;
                part.remove(0, 1);
            }
            // A later part may name a kind of name too: its label leads the part.
            if (p > 0 && part.startsWith(QLatin1Char('>')) && IsDigitChar(CharAt(part, 1))) {
                const qsizetype digits = IsDigitChar(CharAt(part, 2)) ? 2 : 1;
                part = QLatin1Char('#') + NameTypeLabel(part.mid(1, digits).toInt()).trimmed() + QStringLiteral("# ") +
                       part.mid(1 + digits);
            }
            if (parts.isEmpty() && stylistic.isEmpty() && part.startsWith(QLatin1Char('#')) && e < n &&
                part.count(QLatin1Char('#')) <= 2 && part.endsWith(QLatin1Char('#'))) {
                stylistic = part.mid(1, part.size() - 2).trimmed();
            } else if (!part.trimmed().isEmpty()) {
                parts << MeaningPart{part.trimmed(), nextLess || lessImportant, nextLess, afterAmpersand};
            }
            nextLess = false;
            if (e + 1 < n && t[e + 1] == QLatin1Char('&')) {
                nextLess = true;
                ++e;
            }
            p = e + 1;
            if (e >= n) break;
        }
    }
    // Put in after the parts are read, so that it is never taken for a
    // stylistic label.
    if (seeAbove && !parts.isEmpty())
        parts[0].Text = RussianData ? QStringLiteral("#то же#") : QStringLiteral("#see above#");
    // Folded: two sub-meanings at most, one for single-meaning words. A
    // word marked for its full meaning is not folded at all.
    CompoundContext partCtx = ctx;
    partCtx.Folded = ctx.Folded && !flags.FullMeaning;
    int keep = int(parts.size());
    if (partCtx.Folded) {
        // The second part stays hidden when "&&" made it less important or it starts with a reference.
        const bool firstOnly = flags.SingleMeaning || (parts.size() >= 2 && (parts[1].AfterDoubleAmpersand ||
                                                                             parts[1].Text.startsWith(QLatin1Char('^'))));
        keep = std::min(keep, firstOnly ? 1 : 2);
    }
    const bool numbered = parts.size() >= 2 && keep >= 2;
    // The labels before the first part belong to the whole meaning: grey
    // with it when it is less important.
    const QRgb labelInk = lessImportant ? EntryStyleFont(RunStyle::CompoundLessImportant).Color : 0;
    if (!nameLabel.isEmpty()) {
        addRun(line, nameLabel + QLatin1Char(' '), RunStyle::CompoundStylistic);
        line.Runs.last().Color = labelInk;
        plain += nameLabel + QLatin1Char(' ');
    }
    if (!stylistic.isEmpty()) {
        addRun(line, stylistic + QLatin1Char(' '), RunStyle::CompoundStylistic);
        line.Runs.last().Color = labelInk;
        line.Runs.last().MeaningLabel = true;
        plain += stylistic + QLatin1Char(' ');
    }
    // A grammar code that ends a part puts the parts after it in tilde mode.
    bool tildeMode = false;
    for (int i = 0; i < keep; ++i) {
        if (numbered) {
            addRun(line, QStringLiteral("%1. ").arg(i + 1), parts[i].LessImportant ? RunStyle::CompoundLessImportant : RunStyle::CompoundMeaningNumber);
            line.Runs.last().TildeMode = tildeMode;
            plain += i == 0 ? QStringLiteral("1) ") : QStringLiteral("; %1) ").arg(i + 1);
        }
        tildeMode = tildeMode || endsWithGrammarCode(parts[i].Text);
        QChar hidden;
        composePart(parts[i].Text, partCtx, parts[i].LessImportant, parts[i].AfterAmpersand, line, plain, hidden);
        // The last part kept stands for the parts after it.
        if (i + 1 == keep && keep < parts.size()) hidden = QLatin1Char('B');
        if (!hidden.isNull() && flags.Word > 0) line.Runs << ArrowRun(hidden, flags.Word, plain);
        if (numbered && i + 1 < keep) addRun(line, QStringLiteral("  "), RunStyle::CompoundMeaning);
    }
    if (flags.ReadingsHidden && flags.Word > 0) line.Runs << ArrowRun(QLatin1Char('T'), flags.Word, plain);
    return seeAbove;
}

// ------------------------------------------------------------------ comments

void ComposeComment(const QString& comment, EntryLine& line, QString& plain, const EntryOptions& options,
                    bool conciseFormat) {
    QString c = comment;
    const RunStyle style = RunStyle::Comment;
    // "$": the comment's font stays, its ink is that of the name readings.
    QRgb ink = EntryStyleFont(RunStyle::Comment).Color;
    if (c.startsWith(QLatin1Char('$'))) {
        c.remove(0, 1);
        ink = EntryStyleFont(RunStyle::NamesReading).Color;
    }
    // "!": the heading "In compounds:" goes, and kanji take the kun kanji's font.
    RunStyle kanjiStyle = RunStyle::RefKanji;
    if (c.startsWith(QLatin1Char('!'))) {
        c.remove(0, 1);
        line.HidesHeading = true;
        kanjiStyle = RunStyle::Kanji;
    }
    // A line break ("+") and a start at the left edge ("_") go to the run
    // that follows them; the first run is where broken lines start again.
    int breaks = 0;
    bool leftEdge = false;
    bool first = true;
    const auto add = [&](const QString& text, RunStyle st) {
        if (text.isEmpty()) return;
        EntryRun r{text, st};
        if (st == style) r.Color = ink;
        r.BreakBefore = std::exchange(breaks, 0);
        r.FromLeftEdge = std::exchange(leftEdge, false);
        r.CommentStart = std::exchange(first, false);
        line.Runs << r;
    };
    QString text;
    auto flush = [&] {
        add(text, style);
        plain += text;
        text.clear();
    };
    const qsizetype n = c.size();
    qsizetype p = 0;
    bool referencesOff = false;
    while (p < n) {
        const QChar ch = c[p];
        if (ch == QLatin1Char('+')) {
            flush();
            while (p < n && c[p] == QLatin1Char('+')) {
                ++breaks;
                ++p;
            }
            // The copy breaks its line once for the group.
            plain += QLatin1Char('\n');
            if (CharAt(c, p) == QLatin1Char('_')) {
                leftEdge = true;
                ++p;
            }
            continue;
        }
        if (ch == QLatin1Char('_') && p == 0) {
            leftEdge = true;
            ++p;
            continue;
        }
        if (ch == QLatin1Char('^')) {
            qsizetype e = p + 1;
            QString label;
            bool shown = !referencesOff;
            if (CharAt(c, e) == QLatin1Char('^') && e + 1 < n) {
                label = ReferenceLabel(c[e + 1]);
                // A kind the entry format leaves out ends the comment's references.
                if (!refEnabled(c[e + 1], options, conciseFormat)) referencesOff = true;
                shown = !referencesOff;
                e += 2;
            }
            const QString digits = c.mid(e, 4);
            if (!shown) {
                if (digits.size() == 4 && isDigits(digits)) e += 4;
                p = e;
                continue;
            }
            if (digits.size() == 4 && isDigits(digits)) {
                flush();
                if (!label.isEmpty()) {
                    add(QStringLiteral("  ") + label + QLatin1Char(' '), RunStyle::RefLabel);
                    plain += QStringLiteral("  ") + label + QLatin1Char(' ');
                }
                const QString glyph = CodeToText(digits.toInt());
                add(glyph, label.isEmpty() ? kanjiStyle : RunStyle::RefKanji);
                // The kanji take the comment's own ink (the reference label's after a label).
                line.Runs.last().Color = label.isEmpty() ? ink : EntryStyleFont(RunStyle::RefLabel).Color;
                plain += glyph;
                p = e + 4;
                continue;
            }
            const QChar q = CharAt(c, e);
            if (q == QLatin1Char('"') || q == QChar(0x00AB) || q == QChar(0x00BB) || q == QChar(0x201C) || q == QChar(0x201D)) {
                qsizetype close = e + 1;
                const qsizetype limit = std::min(n, e + 40);
                while (close < limit && !IsOneOf(c[close], "\"") && c[close] != QChar(0x00BB) && c[close] != QChar(0x201D)) ++close;
                flush();
                const QString kana = ReadingToKanaText(c.mid(e + 1, close - e - 1), false);
                add(kana, RunStyle::CompoundKana);
                line.Runs.last().Color = ink;
                plain += kana;
                p = close + 1;
                continue;
            }
            // Malformed: the mark is dropped, the comment goes on.
            p = e;
            continue;
        }
        text += ch;
        ++p;
    }
    flush();
    // Breaks at the very end move nothing.
    while (plain.endsWith(QLatin1Char('\n'))) plain.chop(1);
}
