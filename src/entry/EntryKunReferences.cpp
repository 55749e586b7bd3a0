// The references under a kun reading, and the kanji's links (variants and
// cross-references) with their plain text.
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
    // Only as many as the entry has pictures for: the copy listed kanji the
    // entry did not show.
    auto take = [&](const std::array<QString, MaxLinksPerKind + 1>& list, KanjiLink::Kind kind) {
        for (int j = 1; j <= MaxLinksPerKind && !list[j].isEmpty() && out.size() < MaxLinksShown; ++j) {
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
                // It and the later links are hidden by the reference boxes
                // alone: the box of the words with references like "Usu." is
                // about kun readings, and a link such as "Usu. in kana 水" stays.
                if (!refBoxesShow(l.Code, options, d.ConciseFormat)) break;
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
    if (code == QLatin1Char('6')) return QStringLiteral("homonym");
    return {};
}

QStringList LinksPlainText(const DecodedKanji& d, const EntryOptions& options, int entryKanji) {
    QStringList out;
    // The empty line comes with any link in the data, the ones the entry
    // format hides too.
    if (d.SilverLinks[1].isEmpty() && d.BigBlueLinks[1].isEmpty() && d.BlueLinks[1].isEmpty()) return out;
    out << QString();
    const QList<KanjiLink> links = KanjiLinks(d, options, entryKanji);
    QString blue;
    QString bigBlue;
    QChar prevBlue, prevBigBlue;
    for (const KanjiLink& l : links) {
        const QString glyph = CodeToText(l.Kanji);
        if (l.LinkKind == KanjiLink::Silver) {
            const QString second = SilverLinkSecondLine(l.Code);
            out << l.Caption + (second.isEmpty() ? QString() : QLatin1Char(' ') + second) + QStringLiteral(": ") + glyph;
        } else if (l.LinkKind == KanjiLink::BigBlue) {
            // A form of another kind has its own caption, as the entry draws it.
            if (bigBlue.isEmpty()) bigBlue = l.Caption + QLatin1Char(' ') + glyph;
            else if (l.Code == prevBigBlue) bigBlue += QStringLiteral(", ") + glyph;
            else bigBlue += QStringLiteral("  ") + l.Caption + QLatin1Char(' ') + glyph;
            prevBigBlue = l.Code;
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
