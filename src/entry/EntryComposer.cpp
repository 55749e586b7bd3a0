#include "entry/EntryComposer.h"

#include "entry/EntryLabels.h"
#include "entry/EntryPainter.h"
#include "data/ProgramState.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/EnglishStandIn.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/SpecialReadings.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/TildeReading.h"
#include "toolkit/Transcription.h"

#include <algorithm>

QString CommonKursivToOmit;

namespace {

// An italic label at a sub-meaning's start takes the stylistic colour when
// words follow it; a label that stands for an object ("smth", "smb",
// "someone", a possessive, a Russian past form) or one before a bracket, a
// reference or the next sub-meaning stays in the meaning's colour.
bool italicLabelIsStylistic(const QString& segment, const QString& T, qsizetype p) {
    if (p >= T.size() - 1) return false;
    qsizetype q = p;
    while (q < T.size() && T[q] == QLatin1Char(' ')) ++q;
    if (q < T.size() && IsOneOf(T[q], "&(+,;<^")) return false;
    if (segment.endsWith(QLatin1Char(')'))) return false;
    if (CharAt(T, q) == QLatin1Char('[') && CharAt(T, q + 1) == QLatin1Char('"') && !segment.endsWith(QLatin1Char('.')))
        return false;
    const QString s = segment.trimmed();
    return !(s.endsWith(QStringLiteral("-л.")) || s.endsWith(QStringLiteral("'s")) || s.contains(QStringLiteral("smth")) ||
             s.contains(QStringLiteral("smb")) || s.startsWith(QStringLiteral("some")));
}

bool isQuote(QChar c) {
    return c == QLatin1Char('"') || c == QChar(0x00AB) || c == QChar(0x00BB) || c == QChar(0x201C) ||
           c == QChar(0x201D);
}

// Kana written beside the kanji of a kun header (prefix, okurigana, the kana
// of a word group): hiragana whatever script the transcriptions take; a "^"
// in the text switches to katakana. "&&" is the iteration mark. Brackets
// around kana become "【" and "】": the painter draws them as thin lines,
// and the copy keeps them apart from the font's own square brackets.
QString kanaOf(const QString& notation) {
    if (notation == QLatin1String("&&")) return QStringLiteral("々");
    QString kana = ReadingToKanaText(notation, false);
    kana.replace(QLatin1Char('['), QChar(0x3010));
    kana.replace(QLatin1Char(']'), QChar(0x3011));
    return kana;
}

void addRun(EntryLine& line, const QString& text, RunStyle style) {
    if (!text.isEmpty()) line.Runs << EntryRun{text, style};
}

}  // namespace

void AddTildeRuns(EntryLine& line, const QString& text, bool grey, QString& plain, bool inMeanings) {
    QString rest = text;
    while (!rest.trimmed().isEmpty()) {
        const TildeReading t = TakeTildeReading(rest, CurrentTranscriptionSettings, &rest);
        for (const TildePiece& p : t.pieces) {
            int style = int(t.kana ? RunStyle::TildeKana : RunStyle::Tilde) + (p.bracket ? 2 : 0) + (grey ? 4 : 0);
            if (inMeanings && !t.kana)
                style = int(RunStyle::MeaningTilde) + (p.bracket ? 1 : 0) + (grey ? 2 : 0);
            EntryRun r{p.text, RunStyle(style)};
            r.TildeHint = t.hint;
            r.GapBefore = p.gapBefore;
            r.GapAfter = p.gapAfter;
            line.Runs << r;
        }
        if (inMeanings)
            line.Runs << EntryRun{QStringLiteral(" "), grey ? RunStyle::CompoundLessImportant : RunStyle::CompoundMeaning};
        else
            line.Runs << EntryRun{QStringLiteral(" "), grey ? RunStyle::LessImportant : RunStyle::Translation};
        plain += t.plain;
    }
}

namespace {

// The closing character from `from` on, looked for within `limit` characters
// and never past the next sub-meaning ("&"); digitsOnly also stops at the
// first character that is no digit. -1 when there is none.
// Set by the kun composition where the notation holds something else than
// the digits it needs there; the composition stops at once.
QString kunDataError;

qsizetype boundedClose(const QString& s, qsizetype from, QChar close, qsizetype limit, bool digitsOnly) {
    const qsizetype end = std::min(s.size(), from + limit + 1);
    for (qsizetype i = from; i < end; ++i) {
        if (s[i] == close) return (digitsOnly && i == from) ? -1 : i;
        if (s[i] == QLatin1Char('&') || (digitsOnly && !IsDigitChar(s[i]))) return -1;
    }
    return -1;
}
}  // namespace

QString EntryLine::text() const {
    QString s;
    for (const EntryRun& r : Runs) s += r.Text;
    return s;
}

void AddPT(QStringList& plainText, const QString& line) { plainText << TrimAndCollapseBlanks(line); }

EntryRun SpeakerRun(const QString& transcriptionSource, const QString& word, const QString& hint) {
    EntryRun r;
    r.Style = RunStyle::Speaker;
    r.SpeakerT = transcriptionSource;
    r.SpeakerW = word;
    r.SpeakerHint = hint;
    return r;
}

EntryRun ArrowRun(QChar type, int word, QString& plain) {
    EntryRun r;
    r.Style = RunStyle::Arrow;
    r.ArrowType = type;
    r.ClickWord = word;
    if (!plain.endsWith(QChar(0x21E8))) plain += QStringLiteral(" \u21E8");
    return r;
}

// ------------------------------------------------------------------ kun header

KunHeader ParseKunHeader(const QString& t, int kanjiCode) {
    KunHeader h;
    qsizetype pos = 0;
    h.HasDoubleBang = t.startsWith(QLatin1String("!!"));
    h.HasBang = !h.HasDoubleBang && t.startsWith(QLatin1Char('!'));
    if (h.HasDoubleBang) pos = 2;
    else if (h.HasBang) pos = 1;
    if ((pos == 0 && CharAt(t, 0) == QLatin1Char('+')) || (pos == 2 && CharAt(t, 2) == QLatin1Char('+'))) ++pos;
    if (CharAt(t, pos) == QLatin1Char('*')) {
        h.LessImportant = true;
        ++pos;
    }
    QString reading = t;
    if (reading.endsWith(QLatin1Char('$'))) reading.chop(1);
    reading = reading.toLower();
    for (QChar& c : reading)
        if (isQuote(c)) c = QLatin1Char('"');
    // Verb class.
    if (reading.size() >= 6 && reading[reading.size() - 3] == QLatin1Char('_')) {
        const qsizetype v = reading.indexOf(QLatin1String("_v"));
        if (v >= 0) {
            const QChar c = CharAt(reading, v + 2);
            h.VerbMark = c == QLatin1Char('2') ? QStringLiteral("vi & vt") : QStringLiteral("v") + c;
            reading.truncate(v);
        }
    }
    // Suffix shown after the transcription.
    const qsizetype hash = reading.indexOf(QLatin1Char('#'), 1);
    if (hash >= 1 && hash < reading.size() - 1) {
        qsizetype e = hash + 1;
        while (e < t.size() && !IsOneOf(t[e], "$^/_")) ++e;
        h.Suffix = QStringLiteral("~") + t.mid(hash + 1, e - hash - 1);  // notation: drawn as a tilde reading
        reading.truncate(hash);
    }
    // The kanji's own reading, with kana written before the kanji at "~".
    qsizetype p = pos;
    QString prefix;
    const qsizetype n = reading.size();
    do {
        if (p >= n) break;
        const QChar c = reading[p];
        h.TranscriptionSource += c;
        if (c == QLatin1Char('~')) {
            h.PrefixKana += prefix;
            prefix.clear();
        } else if (c != QLatin1Char('-')) {
            prefix += c;
        }
        ++p;
    } while (p < n && !IsOneOf(reading[p], "$+.^"));
    // Okurigana.
    if (CharAt(reading, p) == QLatin1Char('+') && p < n - 1) {
        h.OkuriganaKana = QStringLiteral("&&");
        ++p;
    } else if (CharAt(reading, p) == QLatin1Char('.') && p < n - 1) {
        h.TranscriptionSource += QLatin1Char('.');
        ++p;
        if (CharAt(reading, p) == QLatin1Char('+')) {
            h.OkuriganaKana = QStringLiteral("&&");
            ++p;
        }
        bool slash = false;
        do {
            if (p >= n) break;
            const QChar c = reading[p];
            if (c == QLatin1Char('/')) slash = true;
            const bool secondH = c == QLatin1Char('h') && CharAt(reading, p - 1) == QLatin1Char('h');
            if (!slash && h.OkuriganaKana != QLatin1String("&&") && !IsOneOf(c, "-~") && !secondH)
                h.OkuriganaKana += c;
            if (c != QLatin1Char('[') && c != QLatin1Char(']')) h.TranscriptionSource += c;
            ++p;
        } while (p < n && !IsOneOf(reading[p], "$+^"));
    }
    if (reading.endsWith(QLatin1Char('+'))) h.OkuriganaKana = QStringLiteral("&&");
    if (CharAt(reading, p) == QLatin1Char('/') && h.OkuriganaKana != QLatin1String("&&")) {
        while (p < n && !IsOneOf(reading[p], "$+^")) h.TranscriptionSource += reading[p++];
    }
    // The written word: the kanji and the other kanji of a word of several.
    QString before, after;
    while (CharAt(reading, p) == QLatin1Char('$') && p < n - 1) {
        ++p;
        if (!IsDigitChar(CharAt(reading, p))) {
            h.MalformedWordGroup = true;
            break;
        }
        const int slot = reading[p++].unicode() - '0';
        QString piece;
        if (CharAt(reading, p) == QLatin1Char('[')) {
            piece += QStringLiteral("【");
            h.WordBracket = true;
            ++p;
        }
        auto quoted = [&]() {
            if (CharAt(reading, p) != QLatin1Char('"')) return;
            const qsizetype close = reading.indexOf(QLatin1Char('"'), p + 1);
            if (close < 0) {
                h.MalformedWordGroup = true;
                p = n;
                return;
            }
            piece += kanaOf(reading.mid(p + 1, close - p - 1));
            p = close + 1;
        };
        quoted();
        qsizetype e = p;
        while (e < n && e - p < 5 && IsDigitChar(reading[e])) ++e;
        if (e - p < 4) {
            h.MalformedWordGroup = true;
            break;
        }
        piece += CodeToText(reading.mid(p, e - p).toInt());
        p = e;
        if (CharAt(reading, p) == QLatin1Char(']')) {
            piece += QStringLiteral("】");
            ++p;
        }
        quoted();
        if (CharAt(reading, p) == QLatin1Char('+')) {
            piece += QStringLiteral("々");
            ++p;
        }
        if (slot == 0) before += piece;
        else after += piece;
    }
    h.OtherKanjiFirst = !before.isEmpty();
    h.WrittenWord = before + CodeToText(kanjiCode) + after;
    return h;
}

// ------------------------------------------------------------------ kun translation

namespace {

// U+0301 after the n-th letter of the last word drawn and copied; the
// painter turns it into the accent triangle over that letter.
void stressLastWord(QList<EntryLine>& lines, QString& plain, int n) {
    if (n < 1) return;
    auto insert = [n](QString& s) {
        qsizetype start = s.size();
        while (start > 0 && s[start - 1].isLetter()) --start;
        if (start + n <= s.size() && start < s.size()) s.insert(start + n, QChar(0x0301));
    };
    insert(plain);
    for (auto l = lines.rbegin(); l != lines.rend(); ++l)
        if (!l->Runs.isEmpty()) {
            insert(l->Runs.last().Text);
            return;
        }
}

// The translation of one kun into the current line and its continuations.
// soleTranslation: the kanji has one kun translation, whose italic lead its
// compounds leave out.
void composeTranslation(const QString& T, bool lessImportantKun, const ComposeContext& ctx,
                        const ComposeServices& services, QList<EntryLine>& lines, QString& plain,
                        bool soleTranslation, int firstSubMeaning = 0) {
    if (!soleTranslation) CommonKursivToOmit.clear();
    if (T.isEmpty() || T == QLatin1String("_")) return;
    const qsizetype n = T.size();
    qsizetype p = 0;
    if (T.startsWith(QLatin1Char('&')) && T.indexOf(QLatin1Char('&'), 1) < 0) p = 1;
    int subMeaning = firstSubMeaning;
    QString numberShown;  // the sub-meaning number drawn last
    const qsizetype plainStart = plain.size();
    RunStyle meaningStyle = lessImportantKun ? RunStyle::LessImportant : RunStyle::Translation;
    auto current = [&]() -> EntryLine& { return lines.last(); };
    auto newLine = [&]() {
        EntryLine l;
        l.LineKind = EntryLine::Continuation;
        lines << l;
    };
    while (p < n) {
        const qsizetype passStart = p;
        bool stylistic = false, italic = false, latin = false;
        QString segment, word, comment;
        if (T[p] == QLatin1Char('>')) {
            stylistic = true;
            ++p;
        }
        if (CharAt(T, p) == QLatin1Char('&')) {
            meaningStyle = lessImportantKun ? RunStyle::LessImportant : RunStyle::Translation;
            if (CharAt(T, p + 1) == QLatin1Char('&')) {
                meaningStyle = RunStyle::LessImportant;
                ++p;
            }
            ++subMeaning;
            if (subMeaning == 1) {
                // Text before the first sub-meaning stays apart from it: "to rest; 1) to be absent".
                while (plain.size() > plainStart && plain.endsWith(QLatin1Char(' '))) plain.chop(1);
                if (plain.size() > plainStart && !plain.endsWith(QLatin1Char(';'))) plain += QStringLiteral("; ");
                else if (plain.size() > plainStart) plain += QLatin1Char(' ');
                else if (!plain.isEmpty() && !plain.endsWith(QLatin1Char(' '))) plain += QLatin1Char(' ');
                plain += QStringLiteral("1) ");
            } else {
                plain += QStringLiteral("; %1) ").arg(subMeaning);
            }
            numberShown = QStringLiteral("%1. ").arg(subMeaning);
            addRun(current(), numberShown, RunStyle::SubMeaningNumber);
            // The number takes its sub-meaning's colour: grey in a less
            // important kun or after "&&".
            if (meaningStyle == RunStyle::LessImportant)
                current().Runs.last().Color = EntryStyleFont(RunStyle::LessImportant).Color;
            // Two-digit numbers stand further left so that their text stays in line.
            if (subMeaning >= 10) current().Runs.last().GapBefore = -TwoDigitNumberShift;
            if (CharAt(T, p + 1) == QLatin1Char('_')) {
                if (!(CharAt(T, p + 2) == QLatin1Char('&') && p + 2 < n - 1)) break;  // an empty last sub-meaning
                ++p;
            }
        }
        if (CharAt(T, p) == QLatin1Char('~')) {
            // A word example; the word dictionary draws the tilde for the kun.
            QString example;
            while (p < n) {
                const QChar c = T[p];
                example += c;
                ++p;
                if (IsDigitChar(c) && !IsDigitChar(CharAt(T, p))) break;
                if (IsOneOf(c, "+=@_") && CharAt(T, p - 2) == QLatin1Char('-')) break;
            }
            if (CharAt(T, p) == QLatin1Char(']')) {
                example.prepend(QLatin1Char('['));
                ++p;
            }
            AddTildeRuns(current(), ExpandGrammarSuffixes(example), meaningStyle == RunStyle::LessImportant, plain);
        }
        bool label = false;
        if (CharAt(T, p) == QLatin1Char('#')) {
            italic = true;
            qsizetype b = p - 1;
            while (b >= 0 && IsOneOf(T[b], " +")) --b;
            label = p == 0 || (b >= 0 && IsOneOf(T[b], "#&,;")) || IsDigitChar(CharAt(T, p - 1));
            ++p;
        }
        if (CharAt(T, p) == QLatin1Char('(')) {
            if (CharAt(T, p + 1) == QLatin1Char('!')) {
                // Accent sign over the text before: no text of its own.
                // Anything but digits up to ")" is a data error.
                const qsizetype close = T.indexOf(QLatin1Char(')'), p + 2);
                const QString digits = close < 0 ? QString() : T.mid(p + 2, close - p - 2);
                if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), IsDigitChar)) {
                    kunDataError = T.mid(p, close < 0 ? -1 : close - p + 1);
                    return;
                }
                stressLastWord(lines, plain, digits.toInt());
                p = close + 1;
                if (CharAt(T, p) == QLatin1Char('#')) {
                    italic = !italic;
                    ++p;
                }
            } else if (CharAt(T, p + 1) == QLatin1Char('#')) {
                segment = QStringLiteral("(");
                ++p;
                while (p < n && IsOneOf(T[p], " #(")) ++p;
            } else {
                italic = true;
            }
        }
        if (CharAt(T, p) == QLatin1Char('=')) {
            latin = true;
            ++p;
        }
        if (CharAt(T, p) == QLatin1Char('{')) {
            // A comment ends at its "}" inside the sub-meaning; an unclosed "{" is dropped.
            const qsizetype close = boundedClose(T, p + 1, QLatin1Char('}'), 400, false);
            if (close >= 0) {
                comment = T.mid(p + 1, close - p - 1);
                p = close + 1;
            } else {
                ++p;
            }
        }
        bool collect = true;
        if (CharAt(T, p) == QLatin1Char('[') && CharAt(T, p + 1) == QLatin1Char('"')) {
            QString prefix = CharAt(T, p - 1) == QLatin1Char('+') ? QString() : QStringLiteral(" ");
            p += 2;
            const QChar c = CharAt(T, p);
            if (c == QLatin1Char('^')) {
                prefix += RussianData ? QStringLiteral("(от ")
                          : InterfaceLanguage == LangItalian ? QStringLiteral("(da ")
                                                             : QStringLiteral("(see ");
                ++p;
            } else if (c == QLatin1Char('=')) {
                prefix += QStringLiteral("( = ");
                ++p;
            } else if (c == QLatin1Char('-')) {
                ++p;
            } else {
                prefix += QLatin1Char('(');
            }
            QString text;
            bool opened = false;
            while (p < n && T[p] != QLatin1Char(']') &&
                   !(T[p] == QLatin1Char('"') && CharAt(T, p + 1) == QLatin1Char(']'))) {
                if (T[p] == QLatin1Char('>')) {
                    text += opened ? QLatin1Char(']') : QLatin1Char('[');
                    opened = true;
                } else {
                    text += T[p].toLower();
                }
                ++p;
            }
            if (CharAt(T, p) == QLatin1Char('"')) ++p;
            if (CharAt(T, p) == QLatin1Char(']')) ++p;
            word = prefix + QLatin1Char('"') + TranscribeReading(text, 0) + QLatin1Char('"');
            if (CharAt(word, 0) == QLatin1Char('(') || CharAt(word, 1) == QLatin1Char('(')) word += QLatin1Char(')');
            if (IsOneOf(CharAt(T, p), "&+")) collect = false;
        }
        if (collect && word.isEmpty()) {
            bool first = true;
            if (CharAt(T, p) == QLatin1Char('&')) {
                ++p;
                // A mark right after the sub-meaning's "&" is read by the next pass.
                first = false;
            }
            // A line break left by a stylistic segment is a line break, not text.
            if (first && CharAt(T, p) == QLatin1Char('+')) first = false;
            while (p < n) {
                const QChar c = T[p];
                if (!first && (IsOneOf(c, "#&(+={~") || (c == QLatin1Char('[') && CharAt(T, p + 1) == QLatin1Char('"'))))
                    break;
                if (c == QLatin1Char('!') && CharAt(T, p + 1) == QLatin1Char('!')) {
                    segment += QLatin1Char('/');
                    p += 2;
                } else {
                    segment += c;
                    ++p;
                }
                first = false;
                if (c == QLatin1Char(')')) break;
            }
            if (italic && CharAt(T, p) == QLatin1Char('#')) ++p;
        }
        if (!segment.isEmpty()) {
            if (segment != QLatin1String("_")) plain += segment;
            // An italic lead that ends within the translation's first 19
            // characters (p is where the collection stopped, 0-based).
            if (italic && p < 19 && subMeaning == 0 && soleTranslation)
                CommonKursivToOmit = segment.trimmed();
            RunStyle style = italic ? RunStyle::Italic : meaningStyle;
            if (latin) style = RunStyle::Latin;
            if (italic && label && italicLabelIsStylistic(segment, T, p)) style = RunStyle::Stylistic;
            // A stylistic segment keeps the translation's font (italic only
            // after "#" or "("); a gap follows it, and the kun's later lines
            // start where it ends.
            if (stylistic) style = italic ? RunStyle::Stylistic : RunStyle::StylisticSegment;
            if (segment == QLatin1String("vi") || segment == QLatin1String("vt")) style = RunStyle::LessImportant;
            if (segment != QLatin1String("_")) {
                addRun(current(), segment, style);
                // Italics keep the sub-meaning's colour (grey in a less important one).
                if (style == RunStyle::Italic) current().Runs.last().Color = EntryStyleFont(meaningStyle).Color;
                if (stylistic) {
                    current().Runs.last().GapAfter = ScaleInt(4);
                    current().Runs.last().LaterLinesFromEnd = true;
                }
            }
        }
        if (!word.isEmpty()) {
            // In the translation's font; the transcription's colour only for
            // a reference in brackets (a "-" reference keeps the meaning's).
            // Nothing drawn before it on the line but the number: 3 after
            // the line's start; else 3 after a blank-led bracket, 7 back
            // into the blank of the text before otherwise.
            const bool bracketed = CharAt(word, 0) == QLatin1Char('(') || CharAt(word, 1) == QLatin1Char('(');
            const EntryLine& l = current();
            bool lineStart = true;
            for (qsizetype i = std::max<qsizetype>(0, l.TranslationRunsFrom); i < l.Runs.size(); ++i)
                if (l.Runs[i].Style != RunStyle::SubMeaningNumber && !l.Runs[i].Text.trimmed().isEmpty())
                    lineStart = false;
            const RunStyle font = italic ? RunStyle::Italic : meaningStyle;
            addRun(current(), word, font);
            EntryRun& r = current().Runs.last();
            r.GapBefore = lineStart || CharAt(word, 1) == QLatin1Char('(') ? ScaleInt(3) : -ScaleInt(7);
            if (bracketed)
                r.Color = EntryStyleFont(meaningStyle == RunStyle::LessImportant ? RunStyle::LessImportantTranscription
                                                                                 : RunStyle::Transcription).Color;
            else if (latin)
                r.Color = EntryStyleFont(RunStyle::Latin).Color;
            else
                r.Color = EntryStyleFont(meaningStyle).Color;
            plain += word;
        }
        if (!comment.isEmpty()) {
            const qsizetype before = current().Runs.size();
            if (services.ShowComment) {
                addRun(current(), QStringLiteral(" "), RunStyle::Comment);
                plain += QLatin1Char(' ');
                services.ShowComment(comment, current(), plain);
            } else {
                addRun(current(), comment, RunStyle::Comment);
                plain += QLatin1Char(' ') + comment;
            }
            // A block set off by two breaks may start a box or column of its own.
            if (comment.startsWith(QLatin1String("++")))
                for (qsizetype i = before; i < current().Runs.size(); ++i)
                    if (current().Runs[i].BreakBefore > 0) {
                        current().Runs[i].KunEdgeBefore = true;
                        break;
                    }
        }
        if (IsOneOf(CharAt(T, p), "&+") && !stylistic) {
            const bool plus = T[p] == QLatin1Char('+');
            if (plus && p < n - 1) plain += QLatin1Char(' ');
            newLine();
            if (plus && subMeaning > 0) current().IndentNumber = numberShown;
            if (plus) {
                if (p == n - 1) ++subMeaning;
                ++p;
            }
        }
        if (CharAt(T, p) == QLatin1Char(':') && current().Runs.isEmpty()) {
            // After a line break: the kun's references go right-aligned on that line.
            if (current().LineKind == EntryLine::Continuation) current().RightAligned = true;
            ++p;
        }
        if (p == passStart) ++p;  // never stand still on a character no step takes
    }
    // An empty last line goes, unless it waits for the right-aligned references
    // or a final "+" opened it for the references.
    const bool referencesBelow = T.endsWith(QLatin1Char('+'));
    if (!lines.isEmpty() && lines.last().Runs.isEmpty() && lines.last().LineKind == EntryLine::Continuation &&
        !lines.last().RightAligned && !referencesBelow)
        lines.removeLast();
}

bool usuallyReference(const QString& t) {
    for (qsizetype i = 0; i + 1 < t.size(); ++i)
        if (t[i] == QLatin1Char('^') && IsOneOf(t[i + 1], "#05@^mt")) return true;
    return false;
}

}  // namespace

QString ComposeKuns(const DecodedKanji& d, const ComposeContext& ctx, const ComposeServices& services,
                    QList<EntryLine>& lines, QStringList& plainText) {
    CommonKursivToOmit.clear();  // a new entry
    kunDataError.clear();
    const auto& K = d.KunArray;
    if (K[1].isEmpty()) return QString();
    plainText << QString();
    const qsizetype firstLine = lines.size();
    int k = 1;
    if (K[k].startsWith(QLatin1Char('_'))) ++k;
    if (k <= MaxKuns && K[k] == QLatin1String(" ")) {
        // A first kun of one blank has no header: only the comment of its
        // translation is shown, from the left edge.
        const QString& T = d.KunTranslationArray[k];
        const qsizetype brace = T.indexOf(QLatin1Char('{'));
        if (brace >= 0) {
            EntryLine holder;
            holder.TranslationRunsFrom = 0;
            lines << holder;
            QString plain;
            composeTranslation(T.mid(brace), false, ctx, services, lines, plain, false, 1);
            if (!kunDataError.isEmpty()) return kunDataError;
            AddPT(plainText, plain);
        }
        ++k;
    }
    // Every kun leaves the utility dot's room when any kun has a dot, so
    // that the written forms stand in line.
    const bool utilityMargin = ctx.Options.UtilityMarksInEntry &&
                               std::any_of(d.KunUtilityString.cbegin(), d.KunUtilityString.cend(),
                                           [](QChar c) { return c != QLatin1Char('0'); });
    while (k <= MaxKuns && !K[k].isEmpty()) {
        const QString& t0 = K[k];
        if (t0.startsWith(QLatin1Char('*')) && !ctx.Options.MinorKunsBox) {
            ++k;
            continue;
        }
        const bool redup = t0.startsWith(QLatin1Char('+')) || (t0.startsWith(QLatin1Char('!')) && CharAt(t0, 2) == QLatin1Char('+'));
        if (redup && !(ctx.Options.ReduplicativeWordsBox || K[2].isEmpty())) {
            ++k;
            continue;
        }
        if (!ctx.Options.UsuallyBox) {
            while (k <= MaxKuns && !K[k].isEmpty() && usuallyReference(K[k])) ++k;
            if (k > MaxKuns || K[k].isEmpty()) break;
        }
        const QString& t = K[k];
        if (t == QLatin1String(" ")) {
            ++k;
            continue;  // a comment-only kun: the comment renderer draws it
        }
        const KunHeader h = ParseKunHeader(t, ctx.KanjiCode);
        if (h.MalformedWordGroup) return t;
        EntryLine header;
        header.WordBracketLowers = h.WordBracket;
        QString plain;
        // A kun among the most common words carries the utility dot.
        if (utilityMargin) {
            const bool dot = k - 1 < d.KunUtilityString.size() && d.KunUtilityString[k - 1] == QLatin1Char('1');
            header.Runs << EntryRun{dot ? QStringLiteral("•") : QString(), RunStyle::UtilityDot};
        }
        const RunStyle kanjiStyle = h.LessImportant ? RunStyle::LessImportantKanji : RunStyle::Kanji;
        if (!h.PrefixKana.isEmpty()) {
            const QString kana = kanaOf(h.PrefixKana);
            addRun(header, kana, RunStyle::Kana);
            // Drawn before a word group's bracket lowers the header: the
            // kana stay where the row stood.
            if (h.WordBracket) header.Runs.last().Lower = -ScaleInt(2);
            plain += kana;
        }
        addRun(header, h.WrittenWord, kanjiStyle);
        plain += h.WrittenWord;
        if (!h.OkuriganaKana.isEmpty()) {
            const QString kana = kanaOf(h.OkuriganaKana);
            addRun(header, kana, RunStyle::Kana);
            plain += kana;
        }
        const qsizetype blockStart = lines.size();
        lines << header;
        EntryLine below;
        below.LineKind = EntryLine::BelowHeader;
        const bool speakerOnly = ctx.Options.TranscriptionOnSpeaker && ctx.Options.SpeakerInEntry;
        const bool doubleBang = h.HasDoubleBang && !speakerOnly;
        // The word handed to the speaker: as written, with "$" for a word
        // that has its own recording (not for one with alternative readings).
        const QChar utility = k - 1 < d.KunUtilityString.size() ? d.KunUtilityString[k - 1] : QLatin1Char('0');
        const bool speakerFlag =
            !t.contains(QLatin1Char('/')) &&
            (t.endsWith(QLatin1Char('$')) ||
             ((utility == QLatin1Char('1') || utility == QLatin1Char('2')) && !IsSpecialKanjiNumber(ctx.KanjiCode)));
        const QString speakerWord = plain + (speakerFlag ? QStringLiteral("$") : QString());
        QString speakerHint;
        if (!h.HasBang) {
            // The transcription's colour: a reading in capitals is written like an On reading.
            RunStyle trStyle = RunStyle::Transcription;
            if (h.LessImportant) {
                const qsizetype star = t.indexOf(QLatin1Char('*'));
                const QChar next = CharAt(t, star + 1);
                trStyle = next >= QLatin1Char('A') && next <= QLatin1Char('Z') ? RunStyle::PaleOnTranscription
                                                                              : RunStyle::LessImportantTranscription;
            } else {
                qsizetype e = 1;
                while (e < t.size() && !IsOneOf(t[e], " #$-/_")) ++e;
                bool lower = false;
                for (qsizetype i = 0; i <= e && i < t.size(); ++i)
                    if (t[i] >= QLatin1Char('a') && t[i] <= QLatin1Char('z') && t[i] != QLatin1Char('n')) lower = true;
                if (!lower) trStyle = RunStyle::OnTranscription;
            }
            const QStringList parts = h.TranscriptionSource.split(QLatin1Char('/'));
            // The source is lower-cased: the colours are read from the kun as typed.
            qsizetype slash = -1;
            for (int i = 0; i < parts.size(); ++i) {
                QString part = parts[i];
                if (i > 0) {
                    slash = t.indexOf(QLatin1Char('/'), slash + 1);
                    const QChar after = slash < 0 ? QChar() : CharAt(t, slash + 1);
                    if (part.startsWith(QLatin1Char('*'))) {
                        if (!ctx.Options.MinorKunsBox) break;
                        const QChar next = slash < 0 ? QChar() : CharAt(t, slash + 3);
                        const bool paleOn = CharAt(t, slash + 2) == QLatin1Char(' ') &&
                                            (next == QLatin1Char('-') || (next >= QLatin1Char('a') && next <= QLatin1Char('z')));
                        trStyle = paleOn ? RunStyle::PaleOnTranscription : RunStyle::LessImportantTranscription;
                        part.remove(0, 1);
                        if (part.startsWith(QLatin1Char(' '))) part.remove(0, 1);
                    } else {
                        trStyle = after >= QLatin1Char('A') && after <= QLatin1Char('Z') ? RunStyle::OnTranscription
                                                                                       : RunStyle::Transcription;
                    }
                }
                if (part.isEmpty()) continue;
                EntryLine& target = doubleBang ? below : lines.last();
                QString shown, drawn;
                if (ctx.KanaTranscription) {
                    // Kana take their square brackets in the picture; the
                    // copy has its own ("〘" "〙").
                    shown = ReadingsTextInKana(TranscribeReading(part, 0));
                    drawn = ctx.NoSqBr ? shown : QLatin1Char('[') + shown + QLatin1Char(']');
                    plain += ctx.KanaBracketOpen + shown + ctx.KanaBracketClose;
                } else {
                    shown = TranscribeReading(part, 0);
                    if (!ctx.NoSqBr) shown = QLatin1Char('[') + shown + QLatin1Char(']');
                    shown = ApplyLongVowelMarks(shown);
                    plain += QLatin1Char(' ') + shown + QLatin1Char(' ');
                    drawn = shown;
                }
                // Shown only as the speaker's hint, the reading is not drawn.
                if (!speakerOnly) addRun(target, QStringLiteral(" ") + drawn, trStyle);
                speakerHint += (speakerHint.isEmpty() ? QString() : QStringLiteral(" ")) + shown;
            }
            if (ctx.Options.SpeakerInEntry)
                (doubleBang ? below : lines.last()).Runs << SpeakerRun(h.TranscriptionSource, speakerWord, speakerHint);
        }
        // The translation starts 8 after the reading, 6 after a verb mark,
        // or right after a suffix, which stands 2 into that gap and ends
        // with its own blank. Gaps of fixed width, not blanks of the font:
        // every later row of the translation starts at the same x.
        const auto gap = [&](int width) {
            EntryRun r{QStringLiteral(" "), RunStyle::Translation};
            r.Advance = width;
            lines.last().Runs << r;
        };
        int translationGap = 8;
        if (!h.VerbMark.isEmpty() && !ctx.RussianData) {
            gap(translationGap);
            addRun(lines.last(), h.VerbMark, RunStyle::VerbMark);
            plain += h.VerbMark + QLatin1Char(' ');
            translationGap = ScaleInt(6);
        }
        if (!h.Suffix.isEmpty()) {
            gap(translationGap - ScaleInt(2));
            AddTildeRuns(lines.last(), h.Suffix, h.LessImportant, plain);
        } else {
            gap(translationGap);
        }
        lines.last().TranslationRunsFrom = lines.last().Runs.size();
        plain += QLatin1Char(' ');
        // A transcription under the header leaves the translation on the
        // header's row: after the written form, or after the transcription
        // when sub-meanings or references on rows of their own follow. A
        // kun without translation ("_") has its references there.
        const QString& translation = d.KunTranslationArray[k];
        const bool translationOnHeader = !below.Runs.isEmpty() && !translation.isEmpty();
        if (!below.Runs.isEmpty()) {
            below.KanaReadings = ctx.KanaTranscription;
            below.ReadingsWithoutBrackets = ctx.NoSqBr;
            const QString beforeLast = translation.left(translation.size() - 1);
            lines[blockStart].TranslationAfterBelowTranscription =
                beforeLast.contains(QLatin1Char('&')) || beforeLast.contains(QLatin1Char('+'));
            if (!translationOnHeader) lines << below;
        }
        composeTranslation(translation, h.LessImportant, ctx, services, lines, plain,
                           d.KunTranslationArray[2].isEmpty());
        if (!kunDataError.isEmpty()) return kunDataError;
        {
            const QString& tr = d.KunTranslationArray[k];
            lines[blockStart].LowerReferenceLabels = tr == QLatin1String("_") || tr.contains(QLatin1String("&_"));
            lines[blockStart].WithoutTranslation = tr == QLatin1String("_");
            lines[blockStart].ReferenceKanjiLower = k >= 2 && tr.endsWith(QLatin1Char('_'));
        }
        // A final "+" leaves an empty line for the references.
        const qsizetype referencesLine =
            lines.size() - 1 > blockStart && lines.last().Runs.isEmpty() && !lines.last().RightAligned &&
                    lines.last().LineKind == EntryLine::Continuation && translation.endsWith(QLatin1Char('+'))
                ? lines.size() - 1
                : -1;
        if (services.ShowKunReferences) services.ShowKunReferences(t, lines, blockStart, plain);
        // A right-aligned line, or the line a final "+" opened, that no reference took.
        for (qsizetype i = lines.size() - 1; i > blockStart; --i)
            if (lines[i].Runs.isEmpty() && (lines[i].RightAligned || i == referencesLine)) lines.removeAt(i);
        if (translationOnHeader) lines.insert(blockStart + 1, below);
        // Brackets drawn anywhere in the kun (its written form, the kana of
        // its references) leave more room before the next kun.
        for (qsizetype i = blockStart; i < lines.size() && !lines[blockStart].KunWithBrackets; ++i)
            for (const EntryRun& r : lines[i].Runs)
                if ((r.Style == RunStyle::Kana || r.Style == RunStyle::Kanji ||
                     r.Style == RunStyle::LessImportantKanji || r.Style == RunStyle::RefKanji) &&
                    (r.Text.contains(QChar(0x3010)) || r.Text.contains(QChar(0x3011)))) {
                    lines[blockStart].KunWithBrackets = true;
                    break;
                }
        AddPT(plainText, plain);
        ++k;
        if (k < MaxKuns && K[k].startsWith(QLatin1Char('_'))) ++k;
    }
    // The column's first slot, drawn or not, decides whether the column
    // starts a pixel higher.
    if (firstLine < lines.size()) lines[firstLine].KunTextWithBracket = K[1].contains(QLatin1Char('['));
    return QString();
}

// ------------------------------------------------------------------ meanings

namespace {

// "[!" label "]" at `at`: the label, trailing blanks cut, is what the
// compounds leave out. Returns the position of the "]" (-1 when none).
qsizetype labelToOmit(const QString& f, qsizetype at) {
    const qsizetype close = f.indexOf(QLatin1Char(']'), at);
    QString omit = f.mid(at + 2, close < 0 ? -1 : close - at - 2);
    while (omit.endsWith(QLatin1Char(' '))) omit.chop(1);
    CommonKursivToOmit = omit;
    return close;
}

QString quoteReadings(const QString& transcribed, bool kana) {
    QString out;
    for (qsizetype i = 0; i < transcribed.size(); ++i) {
        const QChar c = transcribed[i];
        if (c != QLatin1Char('"')) {
            out += c;
            continue;
        }
        if (kana) continue;
        const bool opening = i <= 1 || (i >= 5 && transcribed.mid(i - 2, 2) == QLatin1String(", "));
        out += opening ? QuoteOpen : QuoteClose;
    }
    return out;
}

QString seldomExpanded(const QString& s) {
    QString seldom = RussianData ? QStringLiteral(", реже ") : QStringLiteral(", seldom ");
    QString out = s;
    out.replace(QLatin1Char('_'), QuoteClose + seldom + QuoteOpen);
    return out;
}

}  // namespace

void ComposeMeanings(const DecodedKanji& d, const ComposeContext& ctx, const ComposeServices& services,
                     QList<EntryLine>& lines, QString& heading, QStringList& plainText,
                     QString* headingReadings) {
    const auto& M = d.MeaningArray;
    const qsizetype linesBefore = lines.size();
    heading.clear();
    if (headingReadings) headingReadings->clear();
    int i = 1;
    if (M[1].startsWith(QLatin1Char('='))) {
        const QString rest = M[1].mid(1);
        QString text;
        switch (EntryTextLanguage()) {
        case 3: text = QStringLiteral("Significato nominale: \"") + rest + QStringLiteral("\"."); break;
        case 2: text = QStringLiteral("Номинальное значение: ") + QuoteOpen + rest + QuoteClose + QLatin1Char('.'); break;
        default: text = QStringLiteral("Nominal meaning: \"") + rest + QStringLiteral("\"."); break;
        }
        EntryLine l;
        l.LineKind = EntryLine::MeaningLine;
        addRun(l, text, RunStyle::Comment);
        lines << l;
        AddPT(plainText, text);
        i = 2;
    } else if (UsageNoteHeading(d)) {
        heading = UsageNoteLabel(M[1][1]);
        QString line = QStringLiteral("       ") + heading;
        if (M[1].size() > 3 && M[1][3] == QLatin1Char('(')) {
            const QString group = M[1].mid(2).trimmed();
            const QString quoted = quoteReadings(TranscribeReading(group, 0), ctx.KanaTranscription);
            if (!ctx.KanaTranscription) line += QLatin1Char(' ') + seldomExpanded(quoted);
            if (headingReadings) *headingReadings = quoted;
        }
        plainText << line;
    } else if (!(M[2].isEmpty() && (M[1].startsWith(QLatin1Char('@')) || M[1].startsWith(QLatin1String("{!"))))) {
        heading = EntryText3(QStringLiteral("In compounds:"), QStringLiteral("В сочетаниях:"),
                             QStringLiteral("Nelle parole composte:"));
        plainText << QString() << QStringLiteral("    == ") + heading + QStringLiteral(" ==") << QString();
    }
    const bool single = M[2].isEmpty() || M[2].startsWith(QLatin1String("{-")) || M[1].startsWith(QLatin1Char('='));
    for (; i <= MaxMeanings && !M[i].isEmpty(); ++i) {
        QString f = M[i];
        bool skipText = false;
        if (f.startsWith(QLatin1Char('@'))) {
            // A meaning the heading stands for still names the label its compounds leave out.
            if (f.size() >= 5 && f[2] == QLatin1Char('[') && f[3] == QLatin1Char('!')) labelToOmit(f, 2);
            if (i == 1 && M[2].isEmpty()) skipText = true;
            else if (CharAt(f, 1) == QLatin1Char('0'))
                f = QStringLiteral("#") + LowerCaseCyr(UsageNoteLabel(QLatin1Char('0'))) + QStringLiteral("#") + f.mid(2);
        }
        if (d.ConciseFormat && (i + 1 > MaxMeanings || M[i + 1].isEmpty()) && !d.CompoundArray[i].isEmpty()) {
            const QString& c = d.CompoundArray[i];
            const qsizetype comma = c.indexOf(QLatin1Char(','));
            const QChar last = comma < 0 ? c.back() : CharAt(c, comma - 1);
            if (last == QLatin1Char('&') || last == QLatin1Char('*')) skipText = true;
        }
        if (!skipText) {
            EntryLine line;
            line.LineKind = EntryLine::MeaningLine;
            QString plain;
            qsizetype p = 0;
            const qsizetype n = f.size();
            while (p < n && f[p] == QLatin1Char(' ')) ++p;
            bool italic = false;
            if (CharAt(f, p) == QLatin1Char('#')) {
                italic = true;
                ++p;
                while (p < n && f[p] == QLatin1Char(' ')) ++p;
            }
            bool readingMode = false;
            bool lineStart = true;
            bool firstRun = true;
            while (p < n) {
                const qsizetype passStart = p;
                QString e;
                QString pendingComment;
                if (f[p] == QLatin1Char('@') && p + 1 < n) {
                    e = UsageNoteLabel(f[p + 1]);
                    p += 2;
                } else if (f[p] != QLatin1Char('{')) {
                    while (p < n) {
                        const QChar c = f[p];
                        if (c == QLatin1Char('[') && CharAt(f, p + 1) == QLatin1Char('!')) {
                            // Not drawn: the compounds leave this italic label out.
                            const qsizetype close = labelToOmit(f, p);
                            p = close < 0 ? n : close + 1;
                            while (p < n && f[p] == QLatin1Char(' ')) ++p;
                            continue;
                        }
                        if (c == QLatin1Char('!') && CharAt(f, p + 1) == QLatin1Char('!')) {
                            e += QLatin1Char('/');
                            p += 2;
                        } else {
                            e += c;
                            ++p;
                        }
                        if (c == QLatin1Char(')') || p >= n || IsOneOf(f[p], "#(+@{")) break;
                    }
                }
                if (CharAt(f, p) == QLatin1Char('{')) {
                    const qsizetype close = boundedClose(f, p + 1, QLatin1Char('}'), 400, false);
                    if (close >= 0) {
                        pendingComment = f.mid(p + 1, close - p - 1);
                        p = close + 1;
                    } else {
                        ++p;  // an unclosed "{" is dropped, the text goes on
                    }
                }
                if (CharAt(f, p) == QLatin1Char('#')) ++p;
                if (lineStart && firstRun) {
                    if (single) {
                        if (!e.isEmpty() && !e.startsWith(QLatin1Char('('))) {
                            qsizetype c0 = e.startsWith(QLatin1Char('"')) || e.startsWith(QLatin1Char('[')) ? 1 : 0;
                            e = e.left(c0) + UpperCaseCyr(e.mid(c0, 1)) + e.mid(c0 + 1);
                            if (c0 == 1) e = UpperCaseCyr(e.left(1)) + e.mid(1);
                        }
                    } else {
                        addRun(line, QStringLiteral("%1)").arg(i), RunStyle::MeaningNumber);
                        plain += QStringLiteral("%1)").arg(i);
                    }
                }
                firstRun = false;
                lineStart = false;
                if (e.startsWith(QLatin1String("(\""))) readingMode = true;
                if (!e.isEmpty()) {
                    if (readingMode) {
                        // Drawn as readings are: kana pictures under kana
                        // transcription, long-vowel marks, "_" as "seldom".
                        const QString shown = quoteReadings(TranscribeReading(e, 0), ctx.KanaTranscription);
                        addRun(line, QStringLiteral(" "), RunStyle::Meaning);
                        addRun(line, shown, ctx.KanaTranscription ? RunStyle::KanaReading : RunStyle::Reading);
                        line.Runs.last().Readings = true;
                        line.Runs.last().TildeHint = shown;
                        plain += QLatin1Char(' ') + seldomExpanded(shown);
                    } else if (e.startsWith(QLatin1Char('<'))) {
                        addRun(line, QStringLiteral(" ") + e, RunStyle::Unyielding);
                        plain += QLatin1Char(' ') + e;
                    } else if (italic || e.startsWith(QLatin1Char('('))) {
                        addRun(line, QStringLiteral(" ") + e, RunStyle::MeaningItalic);
                        plain += QLatin1Char(' ') + e;
                        CommonKursivToOmit = e.trimmed();
                    } else {
                        addRun(line, QStringLiteral(" ") + e, RunStyle::Meaning);
                        const bool glue = e.startsWith(QLatin1Char(' ')) || e.startsWith(QLatin1Char('"')) ||
                                          plain.endsWith(QLatin1Char('"')) || plain.endsWith(QLatin1Char('['));
                        plain += (glue ? QString() : QStringLiteral(" ")) + e;
                    }
                }
                if (!pendingComment.isEmpty()) {
                    // The comment's own marks (small kanji, kana words, references) are drawn as such.
                    addRun(line, QStringLiteral(" "), RunStyle::Comment);
                    plain += QLatin1Char(' ');
                    if (services.ShowComment) services.ShowComment(pendingComment, line, plain);
                    else {
                        addRun(line, pendingComment, RunStyle::Comment);
                        plain += pendingComment;
                    }
                }
                italic = !italic;
                if (CharAt(f, p) == QLatin1Char('(') && CharAt(f, p + 1) == QLatin1Char('"')) italic = false;
                const bool keepReading = CharAt(f, p) == QLatin1Char('+') && readingMode;
                if (!keepReading) readingMode = false;
                if (CharAt(f, p) == QLatin1Char('+')) {
                    lines << line;
                    line = EntryLine();
                    line.LineKind = EntryLine::Continuation;
                    // The next line starts where the text after the number did.
                    if (!single) line.IndentNumber = QStringLiteral("%1)").arg(i);
                    italic = !italic;
                    ++p;
                }
                if (p == passStart) ++p;
            }
            lines << line;
            AddPT(plainText, plain);
        } else {
            AddPT(plainText, QString());
        }
        if (!d.CompoundArray[i].isEmpty() && ctx.Options.CompoundWordsBox && services.ShowCompounds)
            services.ShowCompounds(i, lines, plainText);
    }
    if (i <= MaxMeanings && !d.CompoundArray[i].isEmpty() && services.ShowCompounds)
        services.ShowCompounds(i, lines, plainText);
    // A usage note in the heading stands even when nothing is drawn under it:
    // the section keeps an empty line for the heading to be laid out above.
    if (lines.size() == linesBefore && !heading.isEmpty() && UsageNoteHeading(d)) {
        EntryLine empty;
        empty.LineKind = EntryLine::MeaningLine;
        lines << empty;
    }
}

bool UsageNoteHeading(const DecodedKanji& d) {
    return d.MeaningArray[2].isEmpty() && d.MeaningArray[1].startsWith(QLatin1Char('@')) && d.MeaningArray[1].size() >= 2;
}

bool UsageNoteInNamesColour(const DecodedKanji& d) {
    return UsageNoteHeading(d) && IsOneOf(d.MeaningArray[1][1], "5@");
}

// ------------------------------------------------------------------ header line

QString PlainTextHeaderLine(const HeaderLineInput& in) {
    // The copy quotes as its data's language does, whatever the interface.
    QuoteOpen = in.RussianData ? QStringLiteral("«") : QStringLiteral("“");
    QuoteClose = in.RussianData ? QStringLiteral("»") : QStringLiteral("”");
    QString nick = PTNick(in.Nick, in.UserName);
    // English standing in for a missing Russian name carries the mark the
    // name box shows, inside the first quote as the box holds it; a name the
    // user gave is his own.
    const bool userNamed = in.Nick.endsWith(QLatin1Char('@')) && !in.UserName.isEmpty();
    if (!userNamed && in.RussianData && nick.startsWith(QuoteOpen) && IsEnglishStandIn(nick))
        nick.insert(QuoteOpen.size(), EnglishMark() + QLatin1Char(' '));
    QString line = CodeToText(in.KanjiCode) + QStringLiteral("　") + nick + QStringLiteral(" | ");
    const bool kokuji = in.Onyomi.startsWith(QLatin1Char('-'));
    QString on;
    if (in.Onyomi != QLatin1String("-") && !in.Onyomi.isEmpty()) {
        if (in.KanaTranscription && !in.KanaOn.isNull()) {
            on = in.KanaOn;
        } else if (in.KanaTranscription) {
            const OnReadings r = ParseOnReadings(in.Onyomi, true);
            for (const OnItem& item : r.Items) on += item.PlainText;
        } else {
            on = UpperCaseCyr(PTOnyomi(ApplyLongVowelMarks(TranscribeReading(in.Onyomi, 0))));
        }
    }
    line += on;
    if (kokuji) {
        if (!on.isEmpty()) line += QStringLiteral("　");
        line += in.KanaTranscription ? QStringLiteral("国字") : TranscribeReading(QStringLiteral("kokuji"), 0);
    }
    const QString strokes = QString::number(in.Strokes) + StrokeWord(in.Strokes, in.RussianData);
    if (in.Provisional) return line + QStringLiteral("   ") + strokes;
    if (!in.ChineseText.isEmpty()) line += QStringLiteral(" | ") + in.ChineseText;
    line += QStringLiteral(" | ") + strokes + QStringLiteral(" | ") + CapitalizeFirstLetter(GradeCaption(in.Utility));
    return line;
}
