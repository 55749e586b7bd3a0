#include "entry/EntryCompounds.h"
#include "entry/EntryCompoundParts.h"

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

constexpr int kMaxItemsPerSlot = 20;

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
