// A line's runs placed on its rows: a compound's readings beside or under
// its word, numbered senses, references kept whole, unyielding notes, and
// text that wraps word by word, breaks at punctuation or is cut with an arrow.
#include "entry/EntryLayoutParts.h"

#include "data/ProgramState.h"
#include "entry/EntryCompounds.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "words/WordMarkup.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace entrylayout {

namespace {
// A number run: a compound's sense ("1. ") or a meaning's ("1)").
bool numberStyle(RunStyle s) { return s == RunStyle::MeaningNumber || s == RunStyle::CompoundMeaningNumber; }
}  // namespace

// The next row a wrapped line goes on: a new one, or the row beside readings
// under the word that was left to the meaning.
std::pair<int, int> EntryLayout::wrapRow() {
    if (sharedRow < 0) {
        // A header with its transcription under the written form: that
        // transcription keeps the row right under the header, beside the
        // wrapped text when it ends 8 before it, else on a row of its own
        // with the wrapped text under it.
        const bool transcriptionUnder = currentLine->LineKind == EntryLine::Header && belowTranscriptionEnd > 0 &&
                                        belowHeaderRow < 0 && lineIndex + 1 < lines.size() &&
                                        lines[lineIndex + 1].LineKind == EntryLine::BelowHeader;
        if (transcriptionUnder && indent < belowTranscriptionEnd + 8) belowHeaderRow = newRow(3);
        const int r = newRow(3);
        if (transcriptionUnder && belowHeaderRow < 0) belowHeaderRow = r;
        if (currentLine->LineKind == EntryLine::CompoundLine) rowRole[r] = 'T';
        return std::pair{r, indent};
    }
    return std::pair{std::exchange(sharedRow, -1), std::max(indent, sharedFrom)};
}

// One run of the line at the pen, on the row it fits.
void EntryLayout::placeRun(const EntryLine& line, qsizetype& ri) {
    const EntryRun& r = line.Runs[ri];
    if (r.CommentStart) commentX = x;
    if (r.BreakBefore > 0) {
        if (r.KunEdgeBefore) innerEdgeRows << qMakePair(lineIndex, row);
        // Each "+" one line of the comment's font lower.
        const int step = QFontMetrics(fonts[size_t(RunStyle::Comment)].Font).height();
        row = newRow((r.BreakBefore - 1) * step);
        x = r.FromLeftEdge ? 0 : commentX;
    }
    if (ri == readFrom) {
        placeCompoundReadings(line, ri);
        return;
    }
    if (r.Style == RunStyle::Arrow) {
        put(r, x, row, lineIndex);
        x += runWidth(r);
        afterArrow = true;
        return;
    }
    if (r.Style == RunStyle::UtilityDot && r.Text.isEmpty()) {
        x += runWidth(r);  // the dot's room, kept empty
        return;
    }
    if (r.Readings) {
        // A reading is not broken: one that does not fit its row starts the next.
        const int w = runWidth(r);
        // Name readings in kana start 5 lower and step a line of their kana and 7.
        const bool kanaNames = r.Style == RunStyle::NamesKanaReading;
        const int kanaLine = int(std::lround(readingsSizeOf(fonts[size_t(r.Style)].Font)));
        if (kanaNames && pieces.size() == linePieces) rowExtraAbove[row] = ScaleInt(5);
        if (wraps && x > indent && x + w - r.GapAfter > right) {
            std::tie(row, x) = wrapRow();
            if (kanaNames) rowExtraAbove[row] = std::max(0, ScaleInt(7) - (height(int(r.Style)) - kanaLine));
        }
        put(r, x + r.GapBefore, row, lineIndex);
        x += w;
        return;
    }
    // Folded: a part after an arrow, or one that does not fit whole after
    // the part before it, starts a line of its own. The first part has
    // none before it: it stays beside the word, cut to fit with its arrow.
    bool wrappedForPart = false;
    if (lineFolded && line.LineKind == EntryLine::CompoundLine && numberStyle(r.Style) && x > indent &&
        partSeen) {
        int partWidth = 0;
        for (qsizetype j = ri; j < line.Runs.size(); ++j) {
            const EntryRun& q = line.Runs[j];
            if (j > ri && numberStyle(q.Style)) break;
            partWidth += runWidth(q);
            if (q.Style == RunStyle::Arrow) break;
        }
        if (afterArrow || x + partWidth > right) {
            std::tie(row, x) = wrapRow();
            wrappedForPart = true;
        }
    }
    if (!r.Text.trimmed().isEmpty()) afterArrow = false;
    const int s = int(r.Style);
    // The blank between the word and its readings is not the meaning's
    // start: wrapped rows go back to where the meaning's text begins.
    const bool blankBeforeReadings = readFrom >= 0 && ri < readFrom && r.Text.trimmed().isEmpty();
    if (line.LineKind == EntryLine::CompoundLine && !meaningSeen && r.Style == RunStyle::CompoundMeaning &&
        !blankBeforeReadings) {
        indent = senseIndent >= 0 ? std::max(senseIndent, wrapFloor) : std::max(std::min(x, right / 2), wrapFloor);
        meaningSeen = true;
    }
    const int w = runWidth(r);
    startSense(line, r, ri, w, wrappedForPart);
    if (placeReferenceWhole(line, r, ri, w)) return;
    if (placeUnyieldingNote(line, r, s, w)) return;
    // What follows this text in its part, italics marked as in
    // the stored meaning: "|" around a label, "<" opening a group.
    QString following;
    for (qsizetype j = ri + 1; line.LineKind == EntryLine::CompoundLine && j < line.Runs.size(); ++j) {
        const EntryRun& q = line.Runs[j];
        if (q.Style == RunStyle::Arrow || numberStyle(q.Style)) break;
        const bool italic = q.Style == RunStyle::CompoundItalic ||
                            q.Style == RunStyle::CompoundLessImportantItalic ||
                            q.Style == RunStyle::CompoundStylistic;
        if (!italic) following += q.Text;
        else if (q.Text.startsWith(QLatin1Char('('))) following += QLatin1Char('<') + q.Text.mid(1);
        else following += QLatin1Char('|') + q.Text + QLatin1Char('|');
    }
    const bool italicText = r.Style == RunStyle::CompoundItalic ||
                            r.Style == RunStyle::CompoundLessImportantItalic ||
                            r.Style == RunStyle::CompoundStylistic;
    const int arrowWidth = lineFolded ? 12 : 0;
    // The room a line keeps free after character i of the text:
    // 5 pixels (25 after the headword), room for a bracketed
    // remark that follows, for an arrow and a blank after
    // punctuation or at the part's end, and for a one-word
    // italic label that follows.
    const auto roomAfter = [&](const QString& t, qsizetype i) {
        const QString ahead = t + following;
        const auto at = [&](qsizetype k) { return k < ahead.size() ? ahead[k] : QChar(); };
        const qsizetype left = ahead.size() - i - 1;
        int room = r.Text.startsWith(QLatin1Char('~')) ? 25 : 5;
        if (at(i + 1) == QLatin1Char(' ') && (at(i + 2) == QLatin1Char('(') || at(i + 2) == QLatin1Char('<')) &&
            left > 5)
            room += advance(int(r.Style), QStringLiteral(" (  )"));
        const QChar c = at(i);
        // Folded, a part cut at the "," or ";" after it ends in an arrow there.
        if (IsOneOf(c, ",;") || left == 0 || at(i + 1) == QLatin1Char('<') ||
            (lineFolded && IsOneOf(at(i + 1), ",;"))) {
            const bool wideGap = c == QLatin1Char(';') && left > 20 && at(i + 3) == QLatin1Char('|');
            room += arrowWidth + advance(int(r.Style), wideGap ? QStringLiteral("       ") : QStringLiteral(" "));
        }
        if (!italicText && at(i + 1) == QLatin1Char('|')) {
            qsizetype e = i + 2;
            while (e < ahead.size() && !IsOneOf(ahead[e], " ,;|")) ++e;
            if (e > i + 2 && at(e) == QLatin1Char('|'))
                room += advance(int(r.Style), QStringLiteral("  ") + ahead.mid(i + 2, e - i - 2));
        }
        return room + CyrillicWidthCorrection(t.left(i + 1));
    };
    // Folded text keeps room for the arrow that follows it.
    const bool arrowNext = lineFolded && ri + 1 < line.Runs.size() && line.Runs[ri + 1].Style == RunStyle::Arrow;
    const int arrowRoom = arrowNext ? kArrowGap + kArrowWidth : 0;
    if (line.LineKind == EntryLine::BelowHeader && r.Style == RunStyle::RefLabel && row == firstRow &&
        !r.Text.trimmed().isEmpty() && transcriptionEnd > 0 && x >= 1 && x < transcriptionEnd + 8)
        x = transcriptionEnd + 8;
    if (line.LineKind == EntryLine::BelowHeader && row == firstRow && transcriptionStyle(r.Style))
        transcriptionEnd = std::max(transcriptionEnd, x + w);
    if (ri == headerTranslationRun && x < headerTranslationX) x = headerTranslationX;
    // References on the header's row start 8 after a transcription under it.
    if (line.LineKind == EntryLine::Header && r.Style == RunStyle::RefLabel && belowTranscriptionEnd > 0 &&
        !r.Text.trimmed().isEmpty() && x >= 1 && x < belowTranscriptionEnd + 8)
        x = belowTranscriptionEnd + 8;
    // Folded or not, meaning text keeps its room at the end; folded,
    // that room holds the arrow after it or before an italic group.
    const bool meaningText = line.LineKind == EntryLine::CompoundLine && meaningSeen && !r.Text.isEmpty() &&
                             (r.Style == RunStyle::CompoundMeaning || r.Style == RunStyle::CompoundLessImportant ||
                              r.Style == RunStyle::CompoundLatin || italicText);
    const int endRoom = meaningText ? roomAfter(r.Text, r.Text.size() - 1) : arrowRoom;
    if (!wraps || x + w + endRoom <= right || r.Style == RunStyle::Speaker) {
        put(r, x + r.GapBefore, row, lineIndex);
        x += w;
        laterLinesFromHere(r);
        return;
    }
    // Blanks that do not fit end the row: they start no row of their own.
    if (r.Text.trimmed().isEmpty()) return;
    if (lineFolded && line.LineKind == EntryLine::CompoundLine && meaningSeen) {
        cutFoldedPart(line, r, ri, s);
        return;
    }
    if (line.LineKind == EntryLine::CompoundLine) {
        breakMeaningText(r, s, meaningText, roomAfter);
        laterLinesFromHere(r);
        return;
    }
    wrapWords(r, s);
}

// What a compound's readings and senses take.
EntryLayout::CompoundWidths EntryLayout::measureCompoundReadings(const EntryLine& line) {
    // Widths of the readings, one item per reading (a "," joins the one before).
    QList<QList<const EntryRun*>> items;
    const EntryRun* speaker = nullptr;
    for (qsizetype j = readFrom; j < readTo; ++j) {
        const EntryRun& q = line.Runs[j];
        if (q.Style == RunStyle::Speaker) speaker = &q;
        else if (readingStyle(q.Style)) {
            if (q.Text == QLatin1String(",") && !items.isEmpty()) items.last() << &q;
            else items << QList<const EntryRun*>{&q};
        }
    }
    // What the placement reckons each reading takes: kana by their
    // syllables at the kana font's size and the brackets' width;
    // letters by their width and the pixels their narrow letters
    // and brackets need besides.
    int M = -5, K = 0;
    for (const auto& item : items) {
        int w = 0;
        for (const EntryRun* q : item) w += runWidth(*q);
        const EntryRun* reading = item.first();
        if (line.KanaReadings && reading->TildeHint.endsWith(QLatin1Char('/'))) {
            ReadingParts parts;
            parts[0] = reading->TildeHint.chopped(1);
            const QFont& f = fonts[size_t(RunStyle::CompoundKanaReading)].Font;
            const int size = f.pixelSize() > 0 ? f.pixelSize() : int(std::lround(f.pointSizeF()));
            w = words::KanaAmount(parts) * size +
                (line.ReadingsWithoutBrackets ? 0 : advance(int(reading->Style), QStringLiteral("[]")) + 1);
        } else if (!line.KanaReadings) {
            w += words::ExtraPixels(reading->Text);
        }
        M += w + 5;
        K = std::max(K, w);
    }
    if (items.isEmpty()) M = 0;
    // The widest sub-meaning (with its number) and the label before the first.
    int label = 0, widest = 0, part = 0, parts = 0;
    bool skipTilde = false;  // a part in tilde mode is measured after its tilde word
    bool pastReference = false;  // a part is measured up to its first reference and that
    static const QRegularExpression partNumber(QStringLiteral("^\\d+\\. $"));
    for (qsizetype j = readTo; j < line.Runs.size(); ++j) {
        const EntryRun& q = line.Runs[j];
        if ((numberStyle(q.Style) || q.Style == RunStyle::CompoundLessImportant) &&
            partNumber.match(q.Text).hasMatch()) {
            widest = std::max(widest, part);
            part = 0;
            ++parts;
            skipTilde = q.TildeMode;
            pastReference = false;
        } else if (pastReference || (skipTilde && tildeStyle(q.Style))) {
            continue;
        } else {
            skipTilde = false;
        }
        if (q.ReferencePlaces >= 0) {
            part += referenceWidth(line.Runs, j);
            pastReference = true;
            continue;
        }
        if (parts == 0 && q.Style == RunStyle::CompoundStylistic) label += runWidth(q);
        else part += runWidth(q);
    }
    widest = std::max(widest, part);
    return {items, speaker, M, K, label, widest, parts};
}

// A compound's readings (and its speaker) beside the word or below it, and
// where its meaning then starts.
void EntryLayout::placeCompoundReadings(const EntryLine& line, qsizetype& ri) {
    const auto [items, speaker, M, K, label, widest, parts] = measureCompoundReadings(line);
    // The word ends before the gap that leads to its readings;
    // X stands 6 after the word.
    int wordRight = x;
    if (readFrom > 0 && line.Runs[readFrom - 1].Style == RunStyle::CompoundMeaning &&
        line.Runs[readFrom - 1].Text.trimmed().isEmpty())
        wordRight -= runWidth(line.Runs[readFrom - 1]);
    const int X = wordRight + 6;
    CompoundPlacementInput in;
    in.MeaningHasSecondPart = parts >= 2;
    in.X = X;
    in.M = M;
    in.K = K;
    in.S = speaker ? kSpeakerGap + speakerSide() : 0;
    in.MeaningWidth = widest + label;
    in.Usable = right;
    in.Width = width;
    in.Readings = int(items.size());
    in.Folded = lineFolded;
    in.MeaningBelow = line.MeaningBelow;
    CompoundPlacement pl = PlaceCompoundReadings(in);
    // A stylistic label that would run into the last 80 pixels
    // sends the meaning below the word.
    if (label > 0 && !pl.MeaningBelow) {
        const int meaningX = pl.Below ? wordRight + 6 : X + M + in.S + 6;
        if (meaningX + label > width - 80) {
            in.MeaningBelow = true;
            pl = PlaceCompoundReadings(in);
        }
    }
    // Beside the word from X (2 to the left for a bracket); below it
    // centred under the word, the kanji's size below the word's top.
    int rx = line.ReadingsWithoutBrackets ? X : X - 2;
    int rrow = row;
    if (pl.Below) {
        rrow = newRow(2);
        rowPlace[rrow] = RowPlace{true, false,
                                  compoundTextSize + (line.KanaReadings ? 2 : 0) +
                                      (line.WritingWithBrackets ? (line.KanaReadings ? 3 : 1) : 0)};
        const int span = pl.Stacked ? K : M;
        rx = (wordRight - 8) / 2 + 8 - span / 2;
    }
    rx = std::max(0, rx);
    // A word that ends near the right edge: its readings start at the left.
    if (X > right - 50) rx = 0;
    // Stacked readings step down from one to the next.
    const int step = line.KanaReadings ? int(std::lround(1.5 * compoundKanaLine - 3))
                                       : int(std::lround(1.2 * compoundTextSize - 3));
    const int startX = rx;
    int endX = rx;
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0 && pl.Stacked) {
            rrow = newRow(2);
            rowPlace[rrow] = RowPlace{true, true, step};
            rx = startX;
        } else if (i > 0) {
            rx += 5;
        }
        for (const EntryRun* q : items[i]) {
            // Side by side without brackets a comma parts the readings.
            if (q->Text == QLatin1String(",") && readingStyle(q->Style)) {
                if (pl.Stacked) continue;
                put(*q, rx + 1, rrow, lineIndex);
                rx += runWidth(*q);
                continue;
            }
            put(*q, rx, rrow, lineIndex);
            rx += runWidth(*q);
        }
        endX = std::max(endX, rx);
    }
    if (speaker) {
        put(*speaker, rx, rrow, lineIndex);
        endX = std::max(endX, rx + runWidth(*speaker));
    }
    // The meaning follows the word when the readings went below it.
    // Numbered senses keep one column right of both the word and
    // its readings, so no reading stands inside the gloss: 2 after
    // X, or 6 and 2 after readings reaching past X - 3; with too
    // little room left there they start under the readings.
    const int senseColumn = X - 3 < endX ? endX + 8 : wordRight + 8;
    if (pl.Below && in.MeaningHasSecondPart && !pl.MeaningBelow && X + 30 < endX) {
        // Readings reaching far past the word: the parts run on
        // beside the word as one text, its lines going on from
        // 10 after the readings' end.
        x = wordRight + 8;
        sharedRow = rrow;
        sharedFrom = endX + 10;
        // Every later line, not only the readings' row.
        indent = senseIndent = endX + 10;
        partsUnderReadings = true;
    } else if (pl.Below && in.MeaningHasSecondPart && !pl.MeaningBelow) {
        if (senseColumn > 2 * right / 3) {
            row = newRow(3);
            x = x0 + 20;
        } else {
            x = senseColumn;
            sharedRow = rrow;
            sharedFrom = senseColumn;
            // The senses' numbers stand in their column; the rows their
            // text wraps onto keep 10 right of the readings' end.
            wrapFloor = endX + 10;
        }
        senseIndent = x;
    } else if (pl.MeaningBelow) {
        // On a line of its own, 8 from the left.
        row = newRow(3);
        rowRole[row] = 'M';
        x = 8;
    } else if (pl.Below) {
        // 2 after X, beside the word; every later row 10 after the
        // readings' end, never over them. A meaning that does not fit on
        // the row whole, under readings reaching past its start by no more
        // than 30, starts right of them (6 and 2 after their end); readings
        // reaching further leave it beside the word.
        x = wordRight + 8;
        if (x - 5 < endX && x + widest + label > right && x - 2 + 30 >= endX) x = endX + 8;
        sharedRow = rrow;
        sharedFrom = wrapFloor = endX + 10;
    } else {
        // 6 after the readings' end and 2 more.
        x = endX + 8;
    }
    if (in.MeaningHasSecondPart && senseIndent < 0) senseIndent = std::min(x, right / 2);
    // Later rows of a meaning without numbered senses start where it
    // starts (a label or a suffix may come first).
    if (senseIndent < 0) {
        indent = std::max(std::min(x, right / 2), wrapFloor);
        meaningSeen = true;
    }
    ri = readTo - 1;
    // The meaning starts where it was placed, not with the gap
    // after the readings.
    while (ri + 1 < line.Runs.size() &&
           line.Runs[ri + 1].Style == RunStyle::CompoundMeaning &&
           line.Runs[ri + 1].Text.trimmed().isEmpty())
        ++ri;
}

void EntryLayout::startSense(const EntryLine& line, const EntryRun& r, qsizetype ri, int w, bool wrappedForPart) {
    // Numbered senses: each from the sense column on a row of its own,
    // unless it fits whole after a sense that took one row and holds
    // no reference (in the one-column entry with room for the bar only).
    if (senseIndent >= 0 && isSenseNumber(r) && r.Text != QLatin1String("1. ")) {
        indent = std::max(senseIndent, wrapFloor);
        int partWidth = 0;
        bool reference = false;
        for (qsizetype j = ri; j < line.Runs.size() && (j == ri || !isSenseNumber(line.Runs[j])); ++j) {
            partWidth += runWidth(line.Runs[j]);
            reference = reference || line.Runs[j].Style == RunStyle::RefLabel ||
                        line.Runs[j].Style == RunStyle::RefKanji;
        }
        // A row just taken for this part (begun, or beside the readings)
        // is its row: the part starts it without a second wrap.
        bool wrapped = wrappedForPart;
        if (wrappedForPart) x = std::max(x, indent);
        else if (partsUnderReadings) {
            // On the same line: the text wraps where it must.
        } else if (!sensesMayShareRow || row != senseRow || reference || x + partWidth > right - 20) {
            std::tie(row, x) = wrapRow();
            wrapped = true;
        }
        // A row of its own: the number stands in the senses' column.
        if (wrapped) x = senseIndent;
    }
    // A label before the first sense moves the column: the senses stand under each other.
    if (senseIndent >= 0 && !partsUnderReadings && r.Text == QLatin1String("1. ") && isSenseNumber(r) &&
        x <= 2 * right / 3) {
        senseIndent = x;
        indent = std::max(x, wrapFloor);
    }
    if (senseIndent >= 0 && isSenseNumber(r)) senseRow = row;
    // In tilde mode a part without a tilde word of its own starts a
    // line where the last tilde word ended.
    if (r.TildeMode && isSenseNumber(r) && x <= indent && ri + 1 < line.Runs.size() &&
        !tildeStyle(line.Runs[ri + 1].Style)) {
        int tildeEnd = 0;
        for (qsizetype i = linePieces; i < pieces.size(); ++i)
            if (tildeStyle(RunStyle(pieces[i].style))) {
                QString t = pieces[i].text;
                while (t.endsWith(QLatin1Char(' '))) t.chop(1);
                tildeEnd = pieces[i].x + advance(pieces[i].style, t);
            }
        if (tildeEnd > x) x = tildeEnd;
    }
    if (isSenseNumber(r)) partSeen = true;
    // A sub-meaning's number stays with its first word.
    if (wraps && numberStyle(r.Style) && ri + 1 < line.Runs.size() && x > indent) {
        const EntryRun& next = line.Runs[ri + 1];
        if (x + w + advance(int(next.Style), next.Text.section(QLatin1Char(' '), 0, 0)) > right)
            std::tie(row, x) = wrapRow();
    }
}

bool EntryLayout::placeReferenceWhole(const EntryLine& line, const EntryRun& r, qsizetype& ri, int w) {
    // A reference in a compound's meaning that does not fit on the
    // line moves whole to the next: its label stays with its word,
    // and a label without a word is not broken.
    if (line.LineKind == EntryLine::CompoundLine && r.Style == RunStyle::RefLabel && x > indent &&
        r.Text != QLatin1String(" ,  ")) {
        int whole = w;
        for (qsizetype j = ri + 1; j < line.Runs.size() && (line.Runs[j].Style == RunStyle::RefKanji ||
                                                            line.Runs[j].Style == RunStyle::RefTranscription);
             ++j)
            whole += runWidth(line.Runs[j]);
        if (r.ReferencePlaces >= 0) whole = referenceWidth(line.Runs, ri);
        if (x + whole > right) {
            std::tie(row, x) = wrapRow();
            // The blanks before the label stay at the end of the line left.
            qsizetype lead = 0;
            while (lead < r.Text.size() && r.Text[lead] == QLatin1Char(' ')) ++lead;
            const QString label = r.Text.mid(lead);
            pieces << Piece{label, int(r.Style), x, row, lineIndex, &r};
            rowHeight[row] = std::max(rowHeight[row], height(int(r.Style)));
            x += advance(int(r.Style), label);
            return true;
        }
        if (r.ReferencePlaces >= 0) {
            // Kept on the line by that reckoning: drawn whole there.
            put(r, x + r.GapBefore, row, lineIndex);
            x += w;
            while (ri + 1 < line.Runs.size() && (line.Runs[ri + 1].Style == RunStyle::RefKanji ||
                                                 line.Runs[ri + 1].Style == RunStyle::RefTranscription)) {
                const EntryRun& next = line.Runs[++ri];
                put(next, x + next.GapBefore, row, lineIndex);
                x += runWidth(next);
            }
            return true;
        }
    }
    return false;
}

bool EntryLayout::placeUnyieldingNote(const EntryLine& line, const EntryRun& r, int s, int w) {
    // An unyielding note keeps to its line: it moves left up to 8
    // pixels, and the two long Russian notes are shortened.
    if (r.Style == RunStyle::Unyielding && line.LineKind != EntryLine::CompoundLine) {
        const int usable = width - probableBarWidth;
        const int need = w + CyrillicWidthCorrection(r.Text);
        // A note that does not fit after the meaning's text even so
        // starts a row of its own, whole.
        if (meaningRows && x > indent && x - 8 + need > std::min(usable, right)) {
            std::tie(row, x) = wrapRow();
            qsizetype lead = 0;
            while (lead < r.Text.size() && r.Text[lead] == QLatin1Char(' ')) ++lead;
            const QString note = r.Text.mid(lead);
            pieces << Piece{note, s, x, row, lineIndex, &r};
            rowHeight[row] = std::max(rowHeight[row], height(s));
            x += advance(s, note);
            return true;
        }
        for (int shift = 0; shift < 8 && x + need > usable && x > 0; ++shift) --x;
        QString shown = r.Text;
        if (RussianData && x + need > usable - 10) {
            shown.replace(QStringLiteral("<тж. счётный суффикс>"), QStringLiteral("<тж. сч. суффикс>"));
            shown.replace(QStringLiteral("<непродуктивно>"), QStringLiteral("<непрод.>"));
            if (shown != r.Text) x += 3;
        }
        if (shown != r.Text || meaningRows) {
            pieces << Piece{shown, s, x, row, lineIndex, &r};
            rowHeight[row] = std::max(rowHeight[row], height(s));
            x += advance(s, shown);
            return true;
        }
    }
    return false;
}

// After a stylistic segment the kun's later lines start where it ends;
// after the label before a compound's meaning, so do the meaning's (numbered
// senses take their column from the first number).
void EntryLayout::laterLinesFromHere(const EntryRun& r) {
    if (r.MeaningLabel && senseIndent < 0) {
        indent = std::max(std::min(x, right / 2), wrapFloor);
        meaningSeen = true;
        return;
    }
    if (!r.LaterLinesFromEnd) return;
    translationX = x;
    indent = std::min(x, right / 2);
}

void EntryLayout::cutFoldedPart(const EntryLine& line, const EntryRun& r, qsizetype& ri, int s) {
    // Folded: the part is not broken; its text is cut at a blank where it
    // still fits with an arrow, and the arrow stands for the rest.
    const int room = right - kArrowGap - kArrowWidth;
    qsizetype overflow = 1;
    while (overflow < r.Text.size() && x + advance(s, r.Text.left(overflow + 1)) <= room) ++overflow;
    const qsizetype breakAt = FoldedBreak(r.Text, overflow);
    QString kept = r.Text.left(breakAt);
    while (!kept.isEmpty() && IsOneOf(kept.back(), " ,;:")) kept.chop(1);
    if (!kept.isEmpty()) {
        pieces << Piece{kept, s, x, row, lineIndex, &r};
        rowHeight[row] = std::max(rowHeight[row], height(s));
        x += advance(s, kept);
    }
    // The rest of the part: up to its own arrow, the next part's number or the end.
    static const QRegularExpression number(QStringLiteral("^\\d+\\. $"));
    qsizetype j = ri + 1;
    while (j < line.Runs.size() && line.Runs[j].Style != RunStyle::Arrow &&
           !(numberStyle(line.Runs[j].Style) && number.match(line.Runs[j].Text).hasMatch()))
        ++j;
    EntryRun arrow;
    arrow.Style = RunStyle::Arrow;
    arrow.ArrowType = QLatin1Char('G');
    arrow.ClickWord = line.Word;
    ri = j - 1;
    if (j < line.Runs.size() && line.Runs[j].Style == RunStyle::Arrow &&
        line.Runs[j].ArrowType != QLatin1Char('T')) {
        if (line.Runs[j].ArrowType == QLatin1Char('B')) arrow.ArrowType = QLatin1Char('B');
        ri = j;
    }
    if (out) {
        PaintedLines::FoldedCut cut;
        cut.Line = lineIndex;
        cut.RunText = r.Text;
        cut.Kept = kept;
        cut.UntilArrow = j < line.Runs.size() && line.Runs[j].Style == RunStyle::Arrow;
        if (j < line.Runs.size() && numberStyle(line.Runs[j].Style))
            cut.NextPart = line.Runs[j].Text.trimmed().chopped(1).toInt();
        out->FoldedCuts << cut;
    }
    // With nowhere to break, the arrow stands close after what the
    // line holds: 4 after it in a Latin name or before an italic
    // group, else 1 (not 7, as after kept text). A text that opens
    // with a blank breaks there: the arrow keeps its gap after what
    // stands before it ("(2)" and its arrow apart).
    int arrowX = x;
    if (breakAt == 0 && !r.Text.startsWith(QLatin1Char(' '))) {
        const bool group = r.Text.startsWith(QLatin1Char('(')) &&
                           (r.Style == RunStyle::CompoundItalic ||
                            r.Style == RunStyle::CompoundLessImportantItalic);
        arrowX = x - kArrowGap + (r.Style == RunStyle::CompoundLatin || group ? 4 : 1);
    }
    madeArrows.push_back(arrow);
    put(madeArrows.back(), arrowX, row, lineIndex);
    x = arrowX + runWidth(arrow);
    afterArrow = true;
}

void EntryLayout::breakMeaningText(const EntryRun& r, int s, bool meaningText,
                                   const std::function<int(const QString&, qsizetype)>& roomAfter) {
    // A meaning's text breaks at its latest ";", else ",", else
    // blank (an earlier kind wins in a long text when the later
    // lies far back); without one, at the overflowing blank, "," or
    // ";"; else the text moves whole to the next line, and what
    // does not fit a whole line breaks after a "-".
    QString rest = r.Text;
    // A row opened for this text that still takes none of it is
    // not given up for another: a narrow picture breaks the text there.
    bool freshRowEmpty = false;
    while (!rest.isEmpty()) {
        const int restWidth = advance(s, rest);
        const auto room = [&](qsizetype i) { return meaningText ? roomAfter(rest, i) : 0; };
        if (x + restWidth + room(rest.size() - 1) <= right) {
            pieces << Piece{rest, s, x, row, lineIndex, &r};
            rowHeight[row] = std::max(rowHeight[row], height(s));
            x += restWidth;
            break;
        }
        qsizetype overflow = 0;
        while (overflow < rest.size() && x + advance(s, rest.left(overflow + 1)) + room(overflow) <= right)
            ++overflow;
        qsizetype at = LineBreak(rest, overflow, false, r.Text.size());
        // A "," or ";" that overflows stays at the end of its line.
        if (at <= 0 && IsOneOf(rest[overflow], ",;")) at = overflow + 1;
        else if (at <= 0 && overflow > 0 && rest[overflow] == QLatin1Char(' ')) at = overflow;
        if (at <= 0 && x > indent && !freshRowEmpty) {
            // Nothing of it fits: it moves whole to the next line,
            // which starts where the meaning's rows do. A line that
            // took no text at all (a sense's number or the label at
            // most) would give it no more room there: that next line
            // starts 20 from the left (not beside readings under the
            // word).
            const bool fresh = sharedRow < 0;
            const bool nothingFit = !rowHoldsMeaningText();
            std::tie(row, x) = wrapRow();
            if (meaningText && fresh && nothingFit) x = 20;
            while (rest.startsWith(QLatin1Char(' '))) rest.remove(0, 1);
            freshRowEmpty = true;
            continue;
        }
        if (at <= 0) {
            qsizetype hyphen = overflow > 0 ? rest.lastIndexOf(QLatin1Char('-'), overflow - 1) : -1;
            if (hyphen <= 0) hyphen = rest.indexOf(QLatin1Char('-'), 1);
            at = hyphen > 0 ? hyphen + 1 : rest.size();
        }
        const QString kept = rest.left(at);
        if (!kept.trimmed().isEmpty()) {
            pieces << Piece{kept, s, x, row, lineIndex, &r};
            rowHeight[row] = std::max(rowHeight[row], height(s));
        }
        x += advance(s, kept);
        rest = rest.mid(at);
        freshRowEmpty = false;
        // Blanks, "," and ";" after the break do not start the next line.
        qsizetype skip = 0;
        while (skip < rest.size() && IsOneOf(rest[skip], " ,;_")) ++skip;
        rest = rest.mid(skip);
        if (!rest.isEmpty()) std::tie(row, x) = wrapRow();
    }
    // "also" and "seldom" keep their gap before the readings, wrapped or not.
    if (r.Style == RunStyle::AlsoSeldom) x += r.GapAfter;
}

// Whether the current row holds text of this compound's meaning: a sense's
// number and the label before the meaning are not its text, nor are the word
// and its readings.
bool EntryLayout::rowHoldsMeaningText() const {
    for (qsizetype i = linePieces; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (p.row != row || !p.run || p.text.trimmed().isEmpty()) continue;
        if (isSenseNumber(*p.run) || p.run->MeaningLabel) continue;
        switch (RunStyle(p.style)) {
        case RunStyle::CompoundKanji:
        case RunStyle::CompoundKana:
        case RunStyle::CompoundTranscription:
        case RunStyle::CompoundLessImpTranscription:
        case RunStyle::CompoundKanaReading:
        case RunStyle::CompoundLessImpKanaReading:
        case RunStyle::Rhomb:
        case RunStyle::Triangle:
        case RunStyle::UtilityDot:
        case RunStyle::Speaker:
        case RunStyle::Arrow: continue;
        default: return true;
        }
    }
    return false;
}

// Wrap word by word.
void EntryLayout::wrapWords(const EntryRun& r, int s) {
    QString chunk;
    int chunkX = x;
    const QStringList words = r.Text.split(QLatin1Char(' '));
    for (int i = 0; i < words.size(); ++i) {
        const QString word = (i + 1 < words.size()) ? words[i] + QLatin1Char(' ') : words[i];
        const int ww = advance(s, word);
        // Punctuation stays at the end of its line: the break comes after a ";".
        const bool punctuation = !words[i].isEmpty() && std::all_of(words[i].cbegin(), words[i].cend(), [](QChar ch) {
            return IsOneOf(ch, ",;:.");
        });
        if (x + ww > right && x > indent && !punctuation) {
            if (!chunk.isEmpty()) {
                pieces << Piece{chunk, s, chunkX, row, lineIndex, &r};
                rowHeight[row] = std::max(rowHeight[row], height(s));
            }
            chunk.clear();
            std::tie(row, x) = wrapRow();
            // "also" and "seldom" opening a row of name readings stand a little in.
            if (r.Style == RunStyle::AlsoSeldom) x += 3;
            chunkX = x;
        }
        chunk += word;
        x += ww;
    }
    if (!chunk.isEmpty()) {
        pieces << Piece{chunk, s, chunkX, row, lineIndex, &r};
        rowHeight[row] = std::max(rowHeight[row], height(s));
    }
    // The gap after a stylistic segment, or after "also" and "seldom" before their readings.
    if (r.LaterLinesFromEnd || r.Style == RunStyle::AlsoSeldom) x += r.GapAfter;
    laterLinesFromHere(r);
}

}  // namespace entrylayout
