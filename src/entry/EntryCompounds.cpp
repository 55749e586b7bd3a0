#include "entry/EntryCompounds.h"

#include <QFontMetrics>
#include <QRegularExpression>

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
constexpr int kMaxItemsPerSlot = 20;

// The reference labels of a compound's meaning are Russian whenever the data
// are, even under the Italian interface.
QString RefText3(const QString& english, const QString& russian, const QString& italian) {
    return LabelText3(english, russian, italian, LabelOrder::RussianDataFirst);
}

void addRun(EntryLine& line, const QString& text, RunStyle style) {
    if (!text.isEmpty()) line.Runs << EntryRun{text, style};
}

bool isDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!IsDigitChar(c)) return false;
    return true;
}

bool kanaOutput(const ComposeContext& ctx) { return ctx.KanaTranscription; }

// A reading shown in the entry's transcription: "[...]" or kana.
QString shownReading(const QString& reading, const ComposeContext& ctx, const CompoundReading* codes = nullptr) {
    if (kanaOutput(ctx)) return ReadingToKanaText(reading, CurrentTranscriptionSettings.B_katakana());
    QString t = TranscribeReading(reading, 0);
    if (codes && CurrentTranscriptionSettings.B_cyrillic()) t = ApplyCyrillicICode(t, *codes);
    t = ApplyLongVowelMarks(t);
    return ctx.NoSqBr ? t : QLatin1Char('[') + t + QLatin1Char(']');
}

// The copy writes a reading between blanks, without the square brackets
// the picture may put around it.
QString plainReading(const QString& shown, const ComposeContext& ctx) {
    if (kanaOutput(ctx)) return ctx.KanaBracketOpen + shown + ctx.KanaBracketClose;
    QString bare = shown;
    if (!ctx.NoSqBr && bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']'))) bare = bare.mid(1, bare.size() - 2);
    return QLatin1Char(' ') + bare + QLatin1Char(' ');
}

// Which references a kind code shows: each kind by its own box of the
// entry format; "usually written" references also need their box.
bool refEnabled(QChar code, const EntryOptions& o, bool conciseFormat) {
    RefOptions r;
    r.RefBox = o.RefBox;
    r.Ref1Box = o.Ref1Box;
    r.Ref2Box = o.Ref2Box;
    r.Concise = conciseFormat;
    if (!RefEnabled(QString(code), r)) return false;
    if (code == QLatin1Char('#') || code == QLatin1Char('@') || code == QLatin1Char('^')) return o.UsuallyBox;
    return true;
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

// ------------------------------------------------------------------ items

CompoundItem ParseCompoundItem(const QString& reference) {
    CompoundItem item;
    if (reference.startsWith(QLatin1Char('{'))) {
        const QChar d = CharAt(reference, 1);
        if (reference.size() == 2 && IsDigitChar(d) && d != QLatin1Char('0')) {
            item.ItemKind = CompoundItem::CommentRef;
            item.Number = d.unicode() - '0';
        }
        return item;
    }
    qsizetype e = 0;
    while (e < reference.size() && IsDigitChar(reference[e])) ++e;
    if (e == 0 || e > 9) return item;  // no number: the item is left out
    const QString marks = reference.mid(e);
    for (QChar c : marks)
        if (!IsOneOf(c, "!#&*@^")) return item;  // malformed marks: left out, the slot goes on
    item.ItemKind = CompoundItem::Word;
    item.Number = reference.left(e).toInt();
    if (marks.isEmpty() || marks.size() > 2) return item;
    if (marks.size() == 2 && marks[1] != QLatin1Char('#') && marks[1] != QLatin1Char('!')) return item;
    for (QChar c : marks) {
        if (c == QLatin1Char('!')) item.FullMeaning = true;
        if (c == QLatin1Char('#')) item.SingleMeaning = true;
    }
    const QChar first = marks[0];
    if (IsOneOf(first, "^*&@")) item.Sign = first;
    item.CopyWithoutSpace = first == QLatin1Char('!');
    return item;
}

// ------------------------------------------------------------------ writing

WordWriting ComposeWordWriting(const TangoRow& row) {
    WordWriting w;
    ReadingParts parts;
    ReadingNumbers numbers{};
    const bool section = KatakanaSection;
    KatakanaSection = false;
    DecodeReadingParts(row.Kana, parts, numbers);
    QList<int> kanji;
    for (int k : row.K)
        if (k > 0) kanji << k;
    for (int n : numbers)
        if (n > 0) kanji << n;
    for (int j = 1; j <= 4 && j < int(parts.size()); ++j)
        for (QChar c : parts[j])
            if (IsOneOf(c, "()[]")) w.Brackets = true;
    KatakanaSection = false;
    for (int j = 0; j <= kanji.size() && j < int(parts.size()); ++j) {
        if (j > 0) {
            const QString glyph = CodeToText(kanji[j - 1]);
            w.Runs << EntryRun{glyph, RunStyle::CompoundKanji};
            w.Text += glyph;
        }
        if (!parts[j].isEmpty()) {
            // Brackets around optional kana are drawn lines and arcs; the
            // copy has them full width.
            QString kana = KanaCodesToText(parts[j]);
            kana.replace(QLatin1Char('('), QChar(0xFF08))
                .replace(QLatin1Char(')'), QChar(0xFF09))
                .replace(QLatin1Char('['), QChar(0x3010))
                .replace(QLatin1Char(']'), QChar(0x3011));
            if (!kana.isEmpty()) {
                w.Runs << EntryRun{kana, RunStyle::CompoundKana};
                w.Text += kana;
            }
        }
    }
    KatakanaSection = section;
    return w;
}

// ------------------------------------------------------------------ readings

namespace {
QString cutReadingCodes(const QString& stored) {
    QString r = stored;
    if (r.endsWith(QLatin1Char('$'))) r.chop(std::min<qsizetype>(2, r.size()));
    // A trailing "*" and pairs of L/Q and a digit: the Cyrillic i code.
    if (r.size() >= 2 && (r[r.size() - 2] == QLatin1Char('L') || r[r.size() - 2] == QLatin1Char('Q'))) {
        const qsizetype star = r.lastIndexOf(QLatin1Char('*'));
        if (star >= 0) r.truncate(star);
    }
    return r;
}
}  // namespace

CompoundSpeaker CompoundSpeakerTexts(const TangoRow& row, const QString& writing) {
    CompoundSpeaker out;
    const QString& R = row.Reading;
    const bool recorded = (R.endsWith(QLatin1Char('$')) || row.Utility == 1 || row.Utility == 2) &&
                          !R.contains(QLatin1Char('*')) && !IsReadingException(R);
    QString r = cutReadingCodes(R);
    if (!MasterDatabaseInUse && !row.Hyphens.isEmpty()) r = InsertHyphens(r, row.Hyphens);
    out.Reading = StarsToSlashes(r);
    // The written form without the brackets around optional kana.
    QString w;
    for (QChar c : writing)
        if (!QStringLiteral("()〘〙（）【】").contains(c)) w += c;
    out.Word = w + (recorded ? QStringLiteral("$") : QString());
    return out;
}

CompoundPlacement PlaceCompoundReadings(const CompoundPlacementInput& in) {
    CompoundPlacement p;
    if (in.Readings == 0) return p;
    const auto sc = [&](int n) { return int(std::lround(n * in.Scale)); };
    const int U = in.Usable;
    const int X = in.X;
    const int mw = in.MeaningWidth;
    if (in.MeaningBelow) {
        p.MeaningBelow = true;
        p.Below = sc(5) + X + in.M + sc(7) > U;
    } else if (sc(5) + X + in.M + sc(7) + in.S + mw <= U) {
        // all on one line
    } else if (in.Folded && in.S + X < int(std::lround(in.Width / 3.0)) && X + in.M < 2 * int(std::lround(U / 3.0)) &&
               !in.MeaningHasSecondPart && in.Readings <= 2 &&
               U - (sc(5) + X + in.M + sc(7) + in.S) >= std::min(mw, int(std::lround(U / 2.0)))) {
        // A folded entry keeps short words on their line, where their
        // meaning is cut to the row: only while the row leaves the meaning
        // room (half the line, or all it needs). A long reading leaves too
        // little, and its label alone would stand before the arrow.

    } else if (in.MeaningHasSecondPart) {
        p.Stacked = true;
        p.Below = sc(5) + X + in.K + sc(7) + in.S + mw > U;
    } else {
        p.Below = true;
        p.Stacked = !in.Folded && sc(5) + X + mw > U && sc(30) + X < in.M;
    }
    if (0.75 * in.Width < in.S + X) {
        p.Below = true;
        p.Stacked = false;
        p.MeaningBelow = true;
    }
    return p;
}

namespace {
QList<CompoundReading> splitReadings(const QString& stored, bool particleWa, const QString& hyphens);

// The i code at the end of a stored reading ("...*Q2L3"): up to three pairs
// of L (й) or Q (и) and the number of the letter i; a first number 0 makes
// every i after a vowel и.
void applyICode(const QString& stored, QList<CompoundReading>& readings) {
    QString r = stored;
    if (r.endsWith(QLatin1Char('$'))) r.chop(std::min<qsizetype>(2, r.size()));
    if (r.size() < 2 || (r[r.size() - 2] != QLatin1Char('L') && r[r.size() - 2] != QLatin1Char('Q'))) return;
    const qsizetype star = r.lastIndexOf(QLatin1Char('*'));
    if (star < 0) return;
    const QString code = r.mid(star + 1);
    for (qsizetype p = 0; p + 1 < code.size() && p < 6; p += 2) {
        const QChar letter = code[p];
        if ((letter != QLatin1Char('L') && letter != QLatin1Char('Q')) || !IsDigitChar(code[p + 1])) return;
        const int n = code[p + 1].unicode() - '0';
        int k = 0;  // i letters counted over the readings in order
        for (CompoundReading& reading : readings) {
            int own = 0;
            for (qsizetype j = 0; j < reading.Reading.size(); ++j) {
                if (reading.Reading[j] != QLatin1Char('i')) continue;
                ++k;
                const bool afterVowel = j > 0 && QStringLiteral("aeiou").contains(reading.Reading[j - 1]);
                if (p == 0 && n == 0 && afterVowel) reading.CyrillicI << qMakePair(own, QChar(0x0438));
                else if (n > 0 && k == n)
                    reading.CyrillicI << qMakePair(own, letter == QLatin1Char('Q') ? QChar(0x0438) : QChar(0x0439));
                ++own;
            }
        }
    }
}
}  // namespace

QString ApplyCyrillicICode(const QString& cyrillic, const CompoundReading& reading) {
    if (reading.CyrillicI.isEmpty()) return cyrillic;
    QList<qsizetype> at;
    for (qsizetype j = 0; j < cyrillic.size(); ++j)
        if (cyrillic[j] == QChar(0x0438) || cyrillic[j] == QChar(0x0439)) at << j;
    if (at.size() != reading.Reading.count(QLatin1Char('i'))) return cyrillic;
    QString out = cyrillic;
    for (const auto& [k, form] : reading.CyrillicI)
        if (k >= 0 && k < at.size()) out[at[k]] = form;
    return out;
}

bool ParticleReadWa(const TranscriptionSettings& t) { return t.B_cyrillic() || (t.B_romaji() && t.B_wa()); }

QList<CompoundReading> SplitCompoundReadings(const QString& stored, bool particleWa, const QString& hyphens) {
    QList<CompoundReading> out = splitReadings(stored, particleWa, hyphens);
    applyICode(stored, out);
    return out;
}

namespace {
QList<CompoundReading> splitReadings(const QString& stored, bool particleWa, const QString& hyphens) {
    QString r = cutReadingCodes(stored);
    if (!hyphens.isEmpty() && !MasterDatabaseInUse) r = InsertHyphens(r, hyphens);
    QList<CompoundReading> out;
    qsizetype p = r.startsWith(QLatin1Char('*')) ? 1 : 0;
    QString current;
    // "**" after a reading makes that reading less important.
    auto flush = [&](bool lessImportant) {
        if (!current.isEmpty() && out.size() < 6) out << CompoundReading{current, lessImportant, {}};
        current.clear();
    };
    const qsizetype n = r.size();
    while (p < n) {
        const QChar c = r[p];
        if (c == QLatin1Char('*')) {
            const QChar next = CharAt(r, p + 1);
            if (next == QLatin1Char('(')) break;  // a note of fragments follows
            if (next == QLatin1Char('=')) {
                // The reading with the particle read "wa"; the readings end here.
                qsizetype e = r.indexOf(QLatin1Char('*'), p + 3);
                if (e < 0) e = n;
                if (particleWa && p + 3 <= e) current = r.mid(p + 3, e - p - 3);
                break;
            }
            const bool lessImportant = next == QLatin1Char('*');
            flush(lessImportant);
            p += lessImportant ? 2 : 1;
            continue;
        }
        if (c == QLatin1Char('/')) {
            if (CharAt(r, p + 1) == QLatin1Char('*')) ++p;
            ++p;
            continue;
        }
        if (c == QLatin1Char('@') || c == QLatin1Char('^')) {
            ++p;
            continue;
        }
        current += c;
        ++p;
    }
    flush(false);
    return out;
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
    const qsizetype n = part.size();
    qsizetype p = 0;
    int depth = 0;
    int plainGroups = 0;  // open "(#" groups
    QChar lastRefCode;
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
                flush();
                // A reference that opens the part reads as its meaning, in
                // lower case; after text two blanks part it and its label
                // keeps its capital.
                const bool opensPart = !partHasText;
                if (code == lastRefCode && !lastRefCode.isNull()) {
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
                lastRefCode = code;
                QString target = kana;
                if (kanji > 0) target = CodeToText(kanji);
                if (word > 0) target = referencedWord(word, ctx.Lookup);
                if (!target.isEmpty()) {
                    addRun(line, target, RunStyle::RefKanji);
                    plain += target;
                }
                if (withTranscription && word > 0) addReferenceReadings(word, ctx, line, plain);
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
    if (!nameLabel.isEmpty()) {
        addRun(line, nameLabel + QLatin1Char(' '), RunStyle::CompoundStylistic);
        plain += nameLabel + QLatin1Char(' ');
    }
    if (!stylistic.isEmpty()) {
        addRun(line, stylistic + QLatin1Char(' '), RunStyle::CompoundStylistic);
        plain += stylistic + QLatin1Char(' ');
    }
    // A grammar code that ends a part puts the parts after it in tilde mode.
    bool tildeMode = false;
    for (int i = 0; i < keep; ++i) {
        if (numbered) {
            addRun(line, QStringLiteral("%1. ").arg(i + 1), parts[i].LessImportant ? RunStyle::CompoundLessImportant : RunStyle::MeaningNumber);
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

// ------------------------------------------------------------------ slots

namespace {

void composeItems(const QString& slotText, const DecodedKanji& d, const CompoundContext& ctx, QList<EntryLine>& lines,
                  QStringList& plainText) {
    const QStringList items = slotText.split(QLatin1Char(','), Qt::SkipEmptyParts);
    int& previous = *ctx.PreviousTangoCode;
    // Each word sets the particle flag for its own readings; the word
    // dictionary's headword gets its value back afterwards.
    struct HaFlagKeeper {
        bool saved = WordHasHa;
        ~HaFlagKeeper() { WordHasHa = saved; }
    } haFlagKeeper;
    int drawn = 0;
    for (const QString& raw : items) {
        if (drawn >= kMaxItemsPerSlot) break;
        const qsizetype colon = raw.indexOf(QLatin1Char(':'));
        const CompoundItem item = ParseCompoundItem(colon >= 0 ? raw.mid(colon + 1) : raw);
        if (item.ItemKind == CompoundItem::Skip) continue;
        EntryLine line;
        line.LineKind = EntryLine::CompoundLine;
        if (item.ItemKind == CompoundItem::Word) line.Word = item.Number;
        QString plain;
        if (item.ItemKind == CompoundItem::CommentRef) {
            // The block number comes from the stored text: "{9" names no block.
            if (item.Number < 1 || item.Number > MaxCommentBlocks) continue;
            const QString block = d.CommentBlockArray[size_t(item.Number)];
            if (block.isEmpty()) continue;
            ComposeComment(block, line, plain, ctx.Base.Options, ctx.Base.ConciseFormat);
            lines << line;
            AddPT(plainText, plain);
            ++drawn;
            continue;
        }
        TangoRow row;
        // A number the table lacks draws nothing: no row of another word.
        if (!ctx.Lookup || !ctx.Lookup(item.Number, row)) continue;
        if ((item.Sign == QLatin1Char('*') || item.Sign == QLatin1Char('&')) && ctx.LastSlot && !*ctx.RhombGapGiven) {
            *ctx.RhombGapGiven = true;
            line.RhombGap = true;
            plainText << QString();
        }
        switch (item.Sign.unicode()) {
        case '^': addRun(line, QStringLiteral("△"), RunStyle::Triangle); plain += QStringLiteral("△"); break;
        case '*': addRun(line, QStringLiteral("◇"), RunStyle::Rhomb); plain += QStringLiteral("◇"); break;
        case '&':
            addRun(line, QStringLiteral("◇"), RunStyle::Rhomb);
            addRun(line, QStringLiteral("△"), RunStyle::Triangle);
            plain += QStringLiteral("◇△");
            break;
        case '@': addRun(line, QStringLiteral("①"), RunStyle::NamesReading); plain += QStringLiteral("① "); break;
        default:
            addRun(line, QStringLiteral("\u3000"), RunStyle::CompoundKana);
            if (!item.CopyWithoutSpace) plain += QChar(0x3000);
            break;
        }
        // Words without the dot keep its room: every word stands at one x.
        if (ctx.Base.Options.UtilityMarksInEntry)
            line.Runs.prepend(EntryRun{row.Utility == 1 ? QStringLiteral("•") : QString(), RunStyle::UtilityDot});
        const WordWriting w = ComposeWordWriting(row);
        line.Runs << w.Runs;
        plain += w.Text;
        // "-ha " in the readings is the particle only when the word's kana hold "ha".
        WordHasHa = row.Kana.contains(QLatin1String("ha"));
        // The meaning text as shown: quotes, capitals, ё.
        QString meaning = row.Meaning;
        KatakanaWord = meaning.size() >= 4 && meaning[meaning.size() - 3] == QLatin1Char('^') && meaning.back() == QLatin1Char('@');
        if (!MasterDatabaseInUse) {
            meaning = ConvertDoubledQuotes(meaning, false);
            // Damaged position lists in the word's row: the meaning is shown as stored.
            try {
                meaning = CapitalizeAtPositions(meaning, row.UC);
            } catch (const std::invalid_argument&) {
            }
            try {
                if (ctx.RussianEdition && !row.Yo.isEmpty()) meaning = RestoreYoAtPositions(meaning, row.Yo);
            } catch (const std::invalid_argument&) {
            }
        }
        if (meaning.isEmpty()) meaning = QStringLiteral(" ");
        addRun(line, QStringLiteral(" "), RunStyle::CompoundMeaning);
        const QList<CompoundReading> readings =
            SplitCompoundReadings(row.Reading, ParticleReadWa(CurrentTranscriptionSettings),
                                  row.Hyphens);
        const bool speakerOnly = ctx.Base.Options.TranscriptionOnSpeaker && ctx.Base.Options.SpeakerInEntry;
        line.KanaReadings = kanaOutput(ctx.Base);
        line.ReadingsWithoutBrackets = ctx.Base.NoSqBr;
        line.WritingWithBrackets = w.Brackets;
        bool first = true;
        bool readingsHidden = false;
        QString hint;
        // The readings drawn: folded, the first one and those after it up to
        // the next less important one.
        const bool folded = ctx.Folded && !item.FullMeaning;
        line.FullMeaning = item.FullMeaning;
        qsizetype shownCount = readings.isEmpty() ? 0 : 1;
        while (shownCount < readings.size() && !(readings[shownCount].LessImportant && folded)) ++shownCount;
        for (qsizetype ri = 0; ri < readings.size(); ++ri) {
            const CompoundReading& r = readings[ri];
            if (ri >= shownCount) {
                readingsHidden = true;
                break;
            }
            const QString shown = shownReading(r.Reading, ctx.Base, &r);
            if (!first && ctx.Base.NoSqBr) {
                if (!speakerOnly) addRun(line, QStringLiteral(","), RunStyle::CompoundTranscription);
                plain += QStringLiteral(", ");
            }
            // Shown only as the speaker's hint, the readings are not drawn.
            // The layout keeps the readings apart. Kana take their square
            // brackets in the picture only (the copy has its own).
            if (!speakerOnly) {
                // Kana readings in the word's kana font.
                const bool kana = kanaOutput(ctx.Base);
                addRun(line, kana && !ctx.Base.NoSqBr ? QLatin1Char('[') + shown + QLatin1Char(']') : shown,
                       kana ? (r.LessImportant ? RunStyle::CompoundLessImpKanaReading : RunStyle::CompoundKanaReading)
                            : (r.LessImportant ? RunStyle::CompoundLessImpTranscription : RunStyle::CompoundTranscription));
                // A reading in kana shows its transcription when pointed at.
                if (kanaOutput(ctx.Base)) {
                    const CompoundSpeaker sp = CompoundSpeakerTexts(row, w.Text);
                    line.Runs.last().TildeHint = r.Reading + QLatin1Char('/');
                    line.Runs.last().SpeakerT = sp.Reading;
                    line.Runs.last().SpeakerW = sp.Word;
                }
            }
            // In kana without brackets the copy's spaces stand before the
            // first reading and after the last only.
            if (kanaOutput(ctx.Base) && ctx.Base.NoSqBr)
                plain += (first ? ctx.Base.KanaBracketOpen : QString()) + shown +
                         (ri + 1 == shownCount ? ctx.Base.KanaBracketClose : QString());
            else
                plain += plainReading(shown, ctx.Base);
            hint += (first ? QString() : QStringLiteral(" ")) + shown;
            first = false;
        }
        if (ctx.Base.Options.SpeakerInEntry && !readings.isEmpty()) {
            const CompoundSpeaker sp = CompoundSpeakerTexts(row, w.Text);
            line.Runs << SpeakerRun(sp.Reading, sp.Word, hint);
        }
        addRun(line, QStringLiteral("  "), RunStyle::CompoundMeaning);
        plain += QLatin1Char(' ');
        CompoundMeaningFlags flags;
        flags.SingleMeaning = item.SingleMeaning || d.AllCompoundsWithSingleMeaning || d.ConciseFormat;
        flags.FullMeaning = item.FullMeaning;
        flags.PreviousWord = previous;
        flags.Word = item.Number;
        flags.ReadingsHidden = readingsHidden;
        // After a "see above" the words below still compare with the word it points to.
        const bool seeAbove = ComposeCompoundMeaning(meaning, ctx, flags, line, plain);
        KatakanaWord = false;
        if (!seeAbove) previous = item.Number;
        line.PlainLine = int(plainText.size());
        AddPT(plainText, plain);
        line.PlainCopy = plainText.last();
        lines << line;
        ++drawn;
    }
}

}  // namespace

void ComposeCompoundSlot(int slot, const DecodedKanji& d, const CompoundContext& ctx, QList<EntryLine>& lines,
                         QStringList& plainText) {
    if (slot < 1 || slot > NamesCompoundSlot) return;
    CompoundContext slotCtx = ctx;
    slotCtx.LastSlot = slot < NamesCompoundSlot - 1 && d.CompoundArray[slot + 1].isEmpty();
    composeItems(d.CompoundArray[slot], d, slotCtx, lines, plainText);
}

void ComposeNames(const DecodedKanji& d, const CompoundContext& ctx, QList<EntryLine>& lines,
                  QStringList& plainText) {
    if (!ctx.Base.Options.InNamesBox || d.ConciseWithoutNames) return;
    const QString& g1 = d.ReadingsInNames[1];
    if (g1.isEmpty() && d.ReadingsInNames[2].isEmpty() && d.ReadingsInNames[3].isEmpty() &&
        d.CompoundArray[NamesCompoundSlot].isEmpty())
        return;
    const QString heading = EntryText3(QStringLiteral("In names:"), QStringLiteral("В именах:"), QStringLiteral("Nei nomi:"));
    EntryLine head;
    head.LineKind = EntryLine::MeaningLine;
    addRun(head, heading, RunStyle::NamesHeading);
    lines << head;
    plainText << QString() << QStringLiteral("    == ") + heading + QStringLiteral(" ==") << QString();
    // Only the very first name reading takes a capital, as a list opening
    // with it; kana have none. Each reading keeps its stored form for the
    // transcription hint over it.
    struct NameReading {
        QString shown, stored;
    };
    auto groupReadings = [&](const QString& g, bool opensList) {
        QList<NameReading> out;
        for (const QString& r : g.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString reading = r.trimmed();
            if (reading.isEmpty()) continue;
            if (ctx.Base.KanaTranscription) {
                // The drawing writes the kana; the copy takes them as it does.
                out << NameReading{ReadingsTextInKana(reading), reading};
                continue;
            }
            const QString shown = ApplyLongVowelMarks(TranscribeReading(reading, 0));
            out << NameReading{opensList && out.isEmpty() ? UpperCaseCyr(shown.left(1)) + shown.mid(1) : shown, reading};
        }
        return out;
    };
    auto joined = [](const QList<NameReading>& group) {
        QStringList shown;
        for (const NameReading& r : group) shown << r.shown;
        return shown.join(QStringLiteral(", "));
    };
    // One run per reading, its comma with it, drawn as readings are (kana
    // pictures in the names' kana font under kana transcription), each
    // with its own hint area; 10 after it (6 in kana) the next one starts.
    const bool kana = ctx.Base.KanaTranscription;
    auto addReadings = [kana](EntryLine& line, const QList<NameReading>& group, bool commaAfter) {
        for (qsizetype i = 0; i < group.size(); ++i) {
            const QString comma = i + 1 < group.size() || commaAfter ? QStringLiteral(",") : QString();
            addRun(line, (kana ? group[i].stored : group[i].shown) + comma,
                   kana ? RunStyle::NamesKanaReading : RunStyle::NamesReading);
            EntryRun& r = line.Runs.last();
            r.Readings = true;
            r.GapAfter = ScaleInt(kana ? 6 : 10);
            r.TildeHint = group[i].stored + QLatin1Char('/');
            // Shown in the hint's own script, as a compound's reading is.
            r.SpeakerT = group[i].stored;
        }
    };
    const QList<NameReading> usualReadings = groupReadings(g1, true);
    const QList<NameReading> alsoReadings = groupReadings(d.ReadingsInNames[2], false);
    const QList<NameReading> seldomReadings = groupReadings(d.ReadingsInNames[3], false);
    const QString usual = joined(usualReadings);
    const QString also = joined(alsoReadings);
    const QString seldom = joined(seldomReadings);
    if (!usual.isEmpty() || !also.isEmpty() || !seldom.isEmpty()) {
        EntryLine l;
        l.LineKind = EntryLine::CompoundLine;
        l.CenteredUnderHeading = also.isEmpty() && seldom.isEmpty();
        // Readings that do not fit their row go on from the left edge.
        l.WrapIndent = 0;
        QString plain = QStringLiteral("\u3000");
        addReadings(l, usualReadings, !also.isEmpty() || !seldom.isEmpty());
        plain += usual;
        // "also" and "seldom" stand a blank's width left of where the next
        // reading would start; 7 and that blank after them the group goes on.
        const int blank = QFontMetrics(EntryStyleFont(RunStyle::AlsoSeldom).Font).horizontalAdvance(QLatin1Char(' '));
        auto addWord = [&](const QString& w) {
            addRun(l, w, RunStyle::AlsoSeldom);
            l.Runs.last().GapBefore = -blank;
            l.Runs.last().GapAfter = blank + ScaleInt(7);
        };
        if (!also.isEmpty()) {
            const QString w = EntryText3(QStringLiteral(" also"), QStringLiteral(" также"), QStringLiteral(" anche"));
            addWord(w);
            addReadings(l, alsoReadings, !seldom.isEmpty());
            plain += (usual.isEmpty() ? QString() : QStringLiteral(",")) + w + QLatin1Char(' ') + also;
        }
        if (!seldom.isEmpty()) {
            const QString w = EntryText3(QStringLiteral(" seldom"), QStringLiteral(" редко"), QStringLiteral(" raramente"));
            addWord(w);
            addReadings(l, seldomReadings, false);
            plain += (usual.isEmpty() && also.isEmpty() ? QString() : QStringLiteral(",")) + w + QLatin1Char(' ') + seldom;
        }
        lines << l;
        AddPT(plainText, plain);
    }
    CompoundContext names = ctx;
    names.NameWords = true;
    composeItems(d.CompoundArray[NamesCompoundSlot], d, names, lines, plainText);
}

// ------------------------------------------------------------------ kun references

void ComposeKunReferences(const QString& kunText, const ComposeContext& ctx, const TangoLookup& lookup,
                          EntryLine& line, QString& plain) {
    QList<EntryLine> lines{line};
    ComposeKunReferences(kunText, ctx, lookup, lines, 0, plain);
    line = lines.first();
}

namespace {
// Whether lines first .. end - 1 show sub-meaning number d.
bool hasNumber(const QList<EntryLine>& lines, qsizetype first, qsizetype end, int d) {
    const QString number = QString::number(d) + QLatin1Char('.');
    for (qsizetype i = first; i < end; ++i)
        for (const EntryRun& r : lines[i].Runs)
            if (r.Style == RunStyle::SubMeaningNumber && r.Text.trimmed() == number) return true;
    return false;
}
}  // namespace

void ComposeKunReferences(const QString& kunText, const ComposeContext& ctx, const TangoLookup& lookup,
                          QList<EntryLine>& lines, qsizetype first, QString& plain) {
    (void)lookup;
    qsizetype p = kunText.indexOf(QLatin1Char('^'));
    if (p < 0 || first < 0 || first >= lines.size()) return;
    const qsizetype n = kunText.size();
    QChar prev;
    bool lowerLabels = lines[first].LowerReferenceLabels;
    // The kun's okurigana follow the kanji of a reference written without "-"
    // (a quoted text after "-" takes their place for the rest of the kun).
    QString okurigana;
    {
        const QString o = ParseKunHeader(kunText, ctx.KanjiCode).OkuriganaKana;
        okurigana = o == QLatin1String("&&") ? QStringLiteral("々") : ReadingToKanaText(o, false);
    }
    // Brackets among the kana are drawn lines; the copy writes them "【" "】".
    const auto bracketsDrawn = [](QString kana) {
        return kana.replace(QLatin1Char('['), QChar(0x3010)).replace(QLatin1Char(']'), QChar(0x3011));
    };
    okurigana = bracketsDrawn(okurigana);
    // References follow the last line of the kun unless a modifier places them.
    qsizetype current = lines.size() - 1;
    qsizetype blockEnd = lines.size();  // the kun's lines before any line a reference adds
    bool kanjiComposed = false;          // a reference kanji of this kun is already placed
    while (p >= 0 && p + 1 < n && kunText[p] == QLatin1Char('^')) {
        qsizetype q = p + 1;
        // Placement: "_" and a sub-meaning, "!" or "-" the header line, "+" a line of
        // its own; "::" and two digits (the bar's sub-meanings) are passed.
        QChar place;
        bool raised = false;  // "^!^": a little higher
        int subMeaning = 0;
        int barFrom = 0, barTo = 0;  // "^:" and "^::" f l: after a bar right of those sub-meanings
        while (q < n && IsOneOf(kunText[q], "!+-:_")) {
            const QChar m = kunText[q];
            if (m == QLatin1Char('_') && IsDigitChar(CharAt(kunText, q + 1))) {
                subMeaning = kunText[q + 1].digitValue();
                ++q;
                if (CharAt(kunText, q + 1) == QLatin1Char('^')) ++q;
            } else if (m == QLatin1Char(':') && CharAt(kunText, q + 1) == QLatin1Char(':')) {
                // "^::" f l: the bar over some sub-meanings; not in the concise format.
                if (ctx.ConciseFormat) return;
                if (!IsDigitChar(CharAt(kunText, q + 2)) || !IsDigitChar(CharAt(kunText, q + 3))) return;
                barFrom = kunText[q + 2].digitValue();
                barTo = kunText[q + 3].digitValue();
                q += 3;
            } else if (m == QLatin1Char(':')) {
                barFrom = 1;
                barTo = 0;
            } else if (m == QLatin1Char('!') && CharAt(kunText, q + 1) == QLatin1Char('^')) {
                ++q;
                raised = true;
            }
            if (place.isNull()) place = m;
            ++q;
        }
        if (q >= n) break;
        const QChar code = kunText[q];
        const bool labelOnly = IsOneOf(code, "#@^");
        // "#", "@" and "^" are labels without kanji. At the very end of the
        // text the reference boxes show them; before another kind code they
        // are shown when that kind is.
        bool shown = false;
        if (!labelOnly) shown = refEnabled(code, ctx.Options, ctx.ConciseFormat);
        else if (q + 1 >= n) shown = ctx.Options.RefBox && ctx.Options.UsuallyBox;
        else shown = CharAt(kunText, q + 1) != QLatin1Char(':') && refEnabled(kunText[q + 1], ctx.Options, ctx.ConciseFormat);
        if (!shown) break;  // this and every later reference of the kun are hidden
        ++q;
        // The target first: a malformed one leaves this reference out.
        QString target;
        int word = 0;
        if (!labelOnly) {
            auto kanjiAt = [&](qsizetype at, qsizetype& end) -> int {
                qsizetype e = at;
                while (e < n && e - at < 5 && IsDigitChar(kunText[e])) ++e;
                if (e - at < 4) return -1;
                end = e;
                return kunText.mid(at, e - at).toInt();
            };
            auto quoted = [&](qsizetype at, qsizetype& end) -> QString {
                qsizetype e = at + 1;
                const qsizetype limit = std::min(n, at + 40);
                while (e < limit && kunText[e] != QLatin1Char('"')) ++e;
                end = std::min(n, e + 1);
                QString r = kunText.mid(at + 1, e - at - 1);
                const bool kata = r.startsWith(QLatin1Char('^'));
                if (kata) r.remove(0, 1);
                return bracketsDrawn(ReadingToKanaText(r, kata));
            };
            if (CharAt(kunText, q) == QLatin1Char('"')) target += quoted(q, q);
            qsizetype end = q;
            const int k = kanjiAt(q, end);
            if (k < 0) {
                p = kunText.indexOf(QLatin1Char('^'), q);
                continue;
            }
            target += CodeToText(k);
            q = end;
            bool hyphen = false;
            while (q < n && (kunText[q] == QLatin1Char('/') || kunText[q] == QLatin1Char('-'))) {
                const bool slash = kunText[q] == QLatin1Char('/');
                hyphen = hyphen || !slash;
                if (!slash && CharAt(kunText, q + 1) == QLatin1Char('"')) {
                    const QString kana = quoted(q + 1, q).toLower();
                    okurigana = kana;
                    if (kana != QLatin1String(" ")) target += kana;
                    continue;
                }
                const int more = kanjiAt(q + 1, end);
                if (more < 0) break;
                target += (slash ? QStringLiteral("／") : QString()) + CodeToText(more);
                q = end;
            }
            if (!hyphen) target += okurigana;
            if (CharAt(kunText, q) == QLatin1Char('=')) {
                // A word number: a click on the kanji of the reference opens that word.
                qsizetype e = q + 1;
                while (e < n && e - q <= 5 && IsDigitChar(kunText[e])) ++e;
                if (e - q == 6) word = kunText.mid(q + 1, 5).toInt();
                q = e;
            }
        }
        // The line the reference goes on.
        qsizetype plainAt = -1;  // where the copy takes it; -1 at its end
        if (subMeaning > 0) {
            // After the text of that sub-meaning; none drawn ends the references.
            const QString number = QString::number(subMeaning) + QLatin1Char('.');
            qsizetype found = -1;
            for (qsizetype i = first; i < blockEnd && found < 0; ++i)
                for (const EntryRun& r : lines[i].Runs)
                    if (r.Style == RunStyle::SubMeaningNumber && r.Text.trimmed() == number) {
                        found = i;
                        break;
                    }
            // A translation without numbers is sub-meaning 1.
            bool numbered = false;
            for (qsizetype i = first; i < blockEnd && !numbered; ++i)
                for (const EntryRun& r : lines[i].Runs) numbered = numbered || r.Style == RunStyle::SubMeaningNumber;
            if (found < 0 && subMeaning == 1 && !numbered) found = blockEnd - 1;
            if (found < 0) break;
            current = found;
            plainAt = plain.indexOf(QStringLiteral("; %1) ").arg(subMeaning + 1));
        } else if (place == QLatin1Char('!') || place == QLatin1Char('-')) {
            // On the kun's rows: the painter places them by the rows drawn.
            EntryLine placed;
            placed.LineKind = EntryLine::Continuation;
            placed.BelowHeaderAtLeft = place == QLatin1Char('!');
            placed.RaisedBelowHeader = raised;
            placed.AfterFirstRow = place == QLatin1Char('-');
            lines << placed;
            current = lines.size() - 1;
        } else if (place == QLatin1Char(':') && barFrom > 0 && hasNumber(lines, first, blockEnd, barFrom)) {
            // The painter puts the line beside the bar; "^::" also goes into the copy
            // after the text of its last sub-meaning. Without numbered
            // sub-meanings the ":" is only passed.
            EntryLine beside;
            beside.LineKind = EntryLine::Continuation;
            beside.BarFrom = barFrom;
            beside.BarTo = barTo;
            lines << beside;
            current = lines.size() - 1;
            if (barTo > 0) plainAt = plain.indexOf(QStringLiteral("; %1) ").arg(barTo + 1));
        } else if (place == QLatin1Char('+') && !prev.isNull()) {
            // Only after another reference: a "^+" that opens the kun's
            // references has nothing to line up under and simply follows.
            EntryLine own;
            own.LineKind = EntryLine::Continuation;
            own.UnderFirstReference = true;
            lines.insert(lines.size(), own);
            current = lines.size() - 1;
        }
        EntryLine& line = lines[current];
        QString copy;  // what the copy takes of this reference
        // The comma between references: 2 after the kanji before it, the
        // next kanji 11 after those; before a label of another kind 3 after
        // the kanji (1 after a label without kanji), the label 10 after it.
        auto comma = [&](int before, int step) {
            addRun(line, QStringLiteral(","), RunStyle::RefLabel);
            line.Runs.last().GapBefore = before;
            line.Runs.last().Advance = step;
            copy += QStringLiteral(", ");
        };
        if (code == prev && !labelOnly && place.isNull()) {
            comma(2, 9);
        } else {
            const bool lower = lowerLabels || (!prev.isNull() && place.isNull());
            const QString label = lower ? LowerCaseCyr(ReferenceLabel(code)) : ReferenceLabel(code);
            if (!prev.isNull() && place.isNull()) {
                comma(IsOneOf(prev, "#@^") ? 1 : 3, 10);
                lowerLabels = true;
            } else {
                // 10 after the text before it; 4 after the translation's
                // start when nothing was drawn from there; right at that
                // start after a kun without translation ("_").
                if (!line.Runs.isEmpty()) {
                    bool nothingDrawn = line.TranslationRunsFrom >= 0;
                    for (qsizetype i = std::max<qsizetype>(0, line.TranslationRunsFrom);
                         nothingDrawn && i < line.Runs.size(); ++i)
                        nothingDrawn = line.Runs[i].Text.trimmed().isEmpty() && line.Runs[i].Style != RunStyle::Speaker &&
                                       line.Runs[i].Style != RunStyle::Arrow;
                    EntryRun gap{QString(), RunStyle::RefLabel};
                    gap.GapBefore = !nothingDrawn ? 10 : line.WithoutTranslation ? 0 : 4;
                    line.Runs << gap;
                }
                const QString before = plainAt >= 0 ? plain.left(plainAt) : plain;
                // Not after a sub-meaning's number that the references make up ("&_").
                static const QRegularExpression number(QStringLiteral("(^|\\s)\\d+\\)$"));
                const QString b = before.trimmed();
                if (!b.isEmpty() && !b.endsWith(QLatin1Char(',')) && !lines[first].WithoutTranslation &&
                    !number.match(b).hasMatch())
                    copy += QStringLiteral("; ");
            }
            addRun(line, label + (labelOnly ? QString() : QStringLiteral(" ")), RunStyle::RefLabel);
            // In the copy a label without kanji takes a blank too, unless
            // another reference follows it straight away.
            const bool referenceFollows = CharAt(kunText, q) == QLatin1Char('^') && q + 3 < n;
            copy += label + (labelOnly && referenceFollows ? QString() : QStringLiteral(" "));
        }
        prev = code;
        if (!target.isEmpty()) {
            // Alternative forms apart, a grey stroke between them.
            const QStringList forms = target.split(QStringLiteral("／"));
            for (qsizetype i = 0; i < forms.size(); ++i) {
                if (i > 0) addRun(line, QStringLiteral("／"), RunStyle::RefSlash);
                if (forms[i].isEmpty()) continue;
                addRun(line, forms[i], RunStyle::RefKanji);
                line.Runs.last().ClickWord = word;
                line.Runs.last().FirstReferenceKanji = !std::exchange(kanjiComposed, true);
                if (subMeaning > 0) line.Runs.last().Lower = 1;
            }
            copy += target;
        }
        if (plainAt >= 0) plain.insert(plainAt, copy);
        else plain += copy;
        // After a label without kanji the references go on only when the
        // next one follows straight away.
        if (labelOnly && CharAt(kunText, q) != QLatin1Char('^')) break;
        p = kunText.indexOf(QLatin1Char('^'), q);
    }
}

// ------------------------------------------------------------------ links

QList<KanjiLink> KanjiLinks(const DecodedKanji& d, const EntryOptions& options, int entryKanji) {
    QList<KanjiLink> out;
    auto take = [&](const std::array<QString, MaxLinksPerKind + 1>& list, KanjiLink::Kind kind) {
        for (int j = 1; j <= MaxLinksPerKind && !list[j].isEmpty(); ++j) {
            const QString& s = list[j];
            const QString digits = s.mid(1);
            if (s.size() < 5 || !isDigits(digits)) continue;  // malformed: this link is left out
            KanjiLink l;
            l.LinkKind = kind;
            l.Code = s[0];
            l.Kanji = digits.toInt();
            if (kind == KanjiLink::Silver) l.Caption = VariantFormLabel(l.Code);
            else if (kind == KanjiLink::BigBlue)
                l.Caption = entryKanji != FiveFormsKanji ? VariantOfLabel(l.Code)
                            : RussianData ? QStringLiteral("Упрощённая форма пяти знаков:")
                                          : QStringLiteral("Simplified form of five characters:");
            else {
                if (!refEnabled(l.Code, options, d.ConciseFormat)) break;  // it and the later blue links are hidden
                l.Caption = ReferenceLabel(l.Code);
            }
            out << l;
        }
    };
    if (options.RareFormsBox) take(d.SilverLinks, KanjiLink::Silver);
    take(d.BigBlueLinks, KanjiLink::BigBlue);
    take(d.BlueLinks, KanjiLink::Blue);
    return out;
}

QString SilverLinkSecondLine(QChar code) {
    if (RussianData && code == QLatin1Char('6')) return QStringLiteral("и омоним");
    if (RussianData && code != QLatin1Char('4') && code != QLatin1Char('5')) return QStringLiteral("форма");
    // The Italian caption already says it.
    if (code == QLatin1Char('6') && VariantFormLabel(code).endsWith(QLatin1String(" and"))) return QStringLiteral("homonym");
    return {};
}

QStringList LinksPlainText(const QList<KanjiLink>& links) {
    QStringList out;
    if (links.isEmpty()) return out;
    out << QString();
    QString blue;
    QString bigBlue;
    QChar prevBlue;
    for (const KanjiLink& l : links) {
        const QString glyph = CodeToText(l.Kanji);
        if (l.LinkKind == KanjiLink::Silver) {
            const QString second = SilverLinkSecondLine(l.Code);
            out << l.Caption + (second.isEmpty() ? QString() : QLatin1Char(' ') + second) + QStringLiteral(": ") + glyph;
        } else if (l.LinkKind == KanjiLink::BigBlue) {
            if (bigBlue.isEmpty()) bigBlue = l.Caption + QLatin1Char(' ') + glyph;
            else bigBlue += QStringLiteral(", ") + glyph;
        } else {
            if (l.Code == prevBlue) blue += QStringLiteral(",  ") + glyph;
            else blue += (blue.isEmpty() ? QString() : QStringLiteral("  ")) + l.Caption + QLatin1Char(' ') + glyph;
            prevBlue = l.Code;
        }
    }
    QString line = bigBlue;
    if (!blue.isEmpty()) line += (line.isEmpty() ? QString() : QStringLiteral("  ")) + blue;
    if (!line.isEmpty()) out << line;
    return out;
}
