// The entry's lines laid out: the fonts and measures of the styles, the loop
// over the lines, and what a line does before and after its runs are placed;
// where a line breaks, and the copy of the lines cut while folded.
#include "entry/EntryLayoutParts.h"

#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/TextHelpers.h"
#include "words/WordMarkup.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <utility>

qsizetype FoldedBreak(const QString& text, qsizetype overflow) { return LineBreak(text, overflow, true); }

qsizetype LineBreak(const QString& text, qsizetype overflow, bool folded) {
    return LineBreak(text, overflow, folded, text.size());
}

// partLength: the whole text's length when `text` is what is left of it
// after earlier rows; whether it is long is a matter of the whole.
qsizetype LineBreak(const QString& text, qsizetype overflow, bool folded, qsizetype partLength) {
    if (overflow >= text.size()) return text.size();  // all of it fits
    qsizetype blank = -1, comma = -1, semicolon = -1, bracket = -1;
    int depth = 0;
    for (qsizetype i = 0; i < overflow; ++i) {
        const QChar c = text[i];
        const bool opens = c == QLatin1Char('(') || c == QLatin1Char('<') ||
                           (c == QLatin1Char('[') && i > 0 && text[i - 1] == QLatin1Char(' '));
        if (opens) {
            if (folded && i > 0 && text[i - 1] != QLatin1Char('~') && text[i - 1] != QChar(0x0300) &&
                text[i - 1] != QLatin1Char('`'))
                bracket = i;
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char('>') || c == QLatin1Char(']')) {
            depth = std::max(0, depth - 1);
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('_')) {
            blank = i;
        } else if (c == QLatin1Char(',') && depth == 0) {
            comma = i + 1;
        } else if (c == QLatin1Char(';') && depth == 0) {
            semicolon = i + 1;
        }
    }
    // The overflowing character itself may be where the line ends.
    if (text[overflow] == QLatin1Char(' ') && blank < 0) blank = overflow;
    const bool longText = std::max(partLength, text.size()) >= 76;
    qsizetype chosen = -1;
    for (qsizetype at : {blank, bracket, comma, semicolon}) {
        if (at <= 0) continue;
        if (chosen > 0 && longText && overflow - at > 20) continue;
        chosen = at;
    }
    return std::max<qsizetype>(chosen, 0);
}

namespace entrylayout {

EntryLayout::EntryLayout(const QList<EntryLine>& lines, int width, QRgb background, PaintedLines* out, int ownKanji,
                         bool folded, int unfoldingLevel, int probableBarWidth)
    : lines(lines), width(width), background(background), out(out), ownKanji(ownKanji), folded(folded),
      unfoldingLevel(unfoldingLevel), probableBarWidth(probableBarWidth) {
    metrics.reserve(kStyles);
    // Small kanji from the 16-pixel glyph sheet take its size.
    picture->m_smallGlyphSource = BoF[1];
    const bool smallFromSheets = !GlyphComesFromFont(1, BoF[1]);
    for (int s = 0; s < kStyles; ++s) {
        fonts[s] = EntryStyleFont(RunStyle(s));
        if (smallFromSheets && (kanjiStyle(RunStyle(s)) || kanaStyle(RunStyle(s)))) fonts[s].Font.setPixelSize(16);
        metrics.emplace_back(fonts[s].Font);
    }
    // The glyph size of the compounds' kanji and the line height of their
    // kana: a line height from a font's size alone.
    compoundTextSize = lineHeightOfSize(fonts[size_t(RunStyle::CompoundKanji)].Font);
    compoundKanaLine = lineHeightOfSize(fonts[size_t(RunStyle::CompoundKana)].Font);
    picture->m_compoundGlyphSize = compoundTextSize;
    // The glyph size of a kun's written form (16 from the sheet): brackets
    // between its kana span it, and the kuns' spacing grows with it.
    kunGlyphSize = smallFromSheets ? 16 : lineHeightOfSize(fonts[size_t(RunStyle::Kanji)].Font);
    picture->m_kunGlyphSize = kunGlyphSize;
    // The glyph size of a reference's kanji: 16 from the sheet, else the
    // line height its font's size gives. The grey stroke between
    // alternative kanji takes 11/16 of it.
    refGlyphSize = smallFromSheets ? 16 : lineHeightOfSize(fonts[size_t(RunStyle::RefKanji)].Font);
    picture->m_refGlyphSize = refGlyphSize;
    heights.fill(-1);
}

int EntryLayout::lineHeightOfSize(const QFont& f) {
    const int size = f.pixelSize() > 0 ? f.pixelSize() : int(std::lround(f.pointSizeF()));
    return size < 16 ? size + 2 : size < 22 ? size + 1 : size;
}

int EntryLayout::height(int s) {
    if (heights[s] < 0) heights[s] = metrics[s].height();
    return heights[s];
}

// The speaker icon grows with the line height h of the readings' font:
// size c = (h - 10) / 5, at least 1, makes it 4c + 13 wide and 4c + 9 high.
int EntryLayout::speakerSize() {
    if (speakerSizeValue < 0)
        speakerSizeValue = std::max(1, (metrics[int(RunStyle::CompoundTranscription)].height() - 10) / 5);
    return speakerSizeValue;
}

int EntryLayout::speakerSide() { return 4 * speakerSize() + 13; }

int EntryLayout::speakerHeight() { return 4 * speakerSize() + 9; }

int EntryLayout::advance(int s, const QString& text) {
    auto it = measured[s].constFind(text);
    if (it == measured[s].cend())
        it = measured[s].insert(text, RunStyle(s) == RunStyle::RefKanji ? refKanjiAdvance(metrics[s], refGlyphSize, text)
                                      : kanjiStyle(RunStyle(s))          ? KanjiTextAdvance(metrics[s], text)
                                      : RunStyle(s) == RunStyle::RefSlash ? slashAdvance(refGlyphSize, text)
                                      : RunStyle(s) == RunStyle::CompoundKana
                                          ? KanaTextAdvance(metrics[s], text, compoundTextSize)
                                      : RunStyle(s) == RunStyle::Kana ? KanaTextAdvance(metrics[s], text, kunGlyphSize)
                                                                      : metrics[s].horizontalAdvance(text));
    return *it;
}

int EntryLayout::readingsWidth(int s, const QString& text) {
    auto it = readingsMeasured[s].constFind(text);
    if (it == readingsMeasured[s].cend()) it = readingsMeasured[s].insert(text, readingsAdvance(fonts[s].Font, text));
    return *it;
}

int EntryLayout::runWidth(const EntryRun& r) {
    if (r.Style == RunStyle::Arrow) return kArrowGap + kArrowWidth;
    if (r.Readings) return r.GapBefore + readingsWidth(int(r.Style), r.Text) + r.GapAfter;
    if (r.Style == RunStyle::Speaker) return kSpeakerGap + speakerSide();
    if (r.Advance >= 0) return r.GapBefore + r.Advance;
    // Lines without the dot keep its room, so the words stand in line.
    if (r.Style == RunStyle::UtilityDot) return UtilityMarkSize + 3;
    return r.GapBefore + advance(int(r.Style), r.Text) + r.GapAfter;
}

// What a reference in a compound's meaning is reckoned to take: its
// label, a line of the reference kanji per kanji place and kana syllable
// less 2, and the referenced word's readings with their narrow letters.
int EntryLayout::referenceWidth(const QList<EntryRun>& runs, qsizetype label) {
    const EntryRun& r = runs[label];
    int w = advance(int(RunStyle::RefLabel), r.Text) +
            r.ReferencePlaces * lineHeightOfSize(fonts[size_t(RunStyle::RefKanji)].Font) - 2;
    for (qsizetype j = label + 1; j < runs.size() && (runs[j].Style == RunStyle::RefKanji ||
                                                      runs[j].Style == RunStyle::RefTranscription);
         ++j)
        if (runs[j].Style == RunStyle::RefTranscription)
            w += advance(int(RunStyle::Transcription), runs[j].Text) + words::ExtraPixels(runs[j].Text);
    return w;
}

int EntryLayout::newRow(int gap) {
    rowHeight << 0;
    rowExtraAbove << 0;
    rowGap << gap;
    rowPlace << RowPlace();
    rowRole << 0;
    rowLine << int(lastRowOfLine.size());
    return int(rowHeight.size()) - 1;
}

void EntryLayout::put(const EntryRun& r, int x, int row, int lineIndex) {
    const int s = int(r.Style);
    if (r.Style == RunStyle::UtilityDot && r.Text.isEmpty()) return;  // the dot's room only: nothing drawn
    pieces << Piece{r.Text, s, x, row, lineIndex, &r};
    rowHeight[row] = std::max(rowHeight[row], r.Style == RunStyle::Speaker ? speakerHeight() : height(s));
}

int EntryLayout::pieceWidth(const Piece& pc) {
    if (pc.style == int(RunStyle::Arrow)) return kArrowGap + kArrowWidth;
    if (pc.run && pc.run->Readings) return readingsWidth(pc.style, pc.text);
    if (pc.style == int(RunStyle::Speaker)) return kSpeakerGap + speakerSide();
    return advance(pc.style, pc.text);
}

void EntryLayout::noteFirstReference(qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to && blockFirstRefX < 0; ++i)
        if (pieces[i].run && pieces[i].run->FirstReferenceKanji) blockFirstRefX = pieces[i].x;
}

// Each line's pieces placed on rows, in order.
void EntryLayout::layOutLines() {
    for (const EntryLine& line : lines) {
        beginLine(line);
        if (placeBesideBar(line) || placeUnderHeaderAtLeft(line) || placeAfterFirstRow(line)) continue;
        startLine(line);
        for (qsizetype ri = 0; ri < line.Runs.size(); ++ri) placeRun(line, ri);
        endLine(line);
    }
}

// A line's index and first piece; a kun's header opens a new block.
void EntryLayout::beginLine(const EntryLine& line) {
    currentLine = &line;
    lineIndex = int(lastRowOfLine.size());
    linePieces = pieces.size();
    right = line.LineKind == EntryLine::CompoundLine ? compoundRight : otherRight;
    // A word marked for its full meaning is not folded.
    lineFolded = folded && !line.FullMeaning;
    if (line.LineKind == EntryLine::Header) blockReferenceKanjiLower = line.ReferenceKanjiLower;
    else if (line.LineKind == EntryLine::MeaningLine || line.LineKind == EntryLine::CompoundLine)
        blockReferenceKanjiLower = false;
    referenceKanjiLower << blockReferenceKanjiLower;
    if (line.LineKind != EntryLine::Continuation) meaningBlock = line.LineKind == EntryLine::MeaningLine;
    if (line.LineKind == EntryLine::Header) {
        blockSubRows.emplace_back();
        subRows.fill(SubMeaningRows());
        blockMaxX = 0;
        blockFirstRow = int(rowHeight.size());
        blockFirstPiece = pieces.size();
        blockLastSub = 0;
        blockFirstRefX = -1;
    }
}

// References beside a bar over the sub-meanings they span; false when they
// take a row of their own.
bool EntryLayout::placeBesideBar(const EntryLine& line) {
    if (line.BarFrom > 0) {
        // After a bar right of the sub-meanings it spans, halfway down it;
        // where that leaves too little room, a row of its own below.
        const int f = line.BarFrom;
        const int l = line.BarTo > 0 ? std::min(line.BarTo, blockLastSub) : blockLastSub;
        int barX = 0, w = 0;
        for (int i = f; i <= l; ++i) barX = std::max(barX, subRows[size_t(i)].right);
        for (const EntryRun& r : line.Runs) w += runWidth(r);
        barX += 7;
        if (f <= l && subRows[size_t(f)].first >= 0 && subRows[size_t(l)].last >= 0 && barX + 8 + w <= right) {
            Bar b{barX, line.BarTo > 0 ? subRows[size_t(f)].last : blockFirstRow, subRows[size_t(l)].last,
                  pieces.size(), 0};
            int x = barX + 8;
            for (const EntryRun& r : line.Runs) {
                pieces << Piece{r.Text, int(r.Style), x, b.toRow, lineIndex, &r};
                x += runWidth(r);
            }
            b.pieceTo = pieces.size();
            noteFirstReference(b.pieceFrom, b.pieceTo);
            bars << b;
            lastRowOfLine << int(rowHeight.size()) - 1;
            return true;
        }
    }
    return false;
}

// "^!" references under the header at the left.
bool EntryLayout::placeUnderHeaderAtLeft(const EntryLine& line) {
    if (line.BelowHeaderAtLeft && rowHeight.size() > blockFirstRow) {
        // From the left edge; the rows are known only when all are laid out.
        LeftStrip strip{pieces.size(), 0, blockFirstRow, int(rowHeight.size()) - 1, -1, line.RaisedBelowHeader};
        if (subRows[2].last >= 0 && subRows[3].first < 0) strip.secondSubRow = subRows[2].last;
        int x = 0;
        for (const EntryRun& r : line.Runs) {
            pieces << Piece{r.Text, int(r.Style), x + r.GapBefore, strip.lastRow, lineIndex, &r};
            x += runWidth(r);
        }
        strip.pieceTo = pieces.size();
        noteFirstReference(strip.pieceFrom, strip.pieceTo);
        leftStrips << strip;
        lastRowOfLine << int(rowHeight.size()) - 1;
        return true;
    }
    return false;
}

// References after the end of the translation's first row, when they fit there.
bool EntryLayout::placeAfterFirstRow(const EntryLine& line) {
    int firstRowEnd = 0;
    for (qsizetype i = blockFirstPiece; line.AfterFirstRow && i < pieces.size(); ++i)
        if (pieces[i].row == blockFirstRow) firstRowEnd = std::max(firstRowEnd, pieces[i].x + pieceWidth(pieces[i]));
    int afterFirstRowWidth = 0;
    for (const EntryRun& r : line.Runs) afterFirstRowWidth += runWidth(r);
    // Where the first row has no room left, they take a row of their own.
    if (line.AfterFirstRow && rowHeight.size() > blockFirstRow && firstRowEnd + 10 + afterFirstRowWidth <= right) {
        // 10 after the end of the translation's first row, on that row.
        int x = firstRowEnd + 10;
        for (const EntryRun& r : line.Runs) {
            put(r, x + r.GapBefore, blockFirstRow, lineIndex);
            x += runWidth(r);
        }
        blockMaxX = std::max(blockMaxX, x);
        noteFirstReference(linePieces, pieces.size());
        lastRowOfLine << int(rowHeight.size()) - 1;
        return true;
    }
    return false;
}

// Where the line's text starts, its first row, and how it wraps.
void EntryLayout::startLine(const EntryLine& line) {
    x0 = 4;
    if (line.LineKind == EntryLine::Continuation) {
        x0 = translationX;
        // After a kun's sub-meaning number, or after a meaning's number.
        if (!line.IndentNumber.isEmpty() && meaningBlock)
            x0 = 4 + advance(int(RunStyle::MeaningNumber), line.IndentNumber);
        else if (!line.IndentNumber.isEmpty())
            x0 += advance(int(RunStyle::SubMeaningNumber), line.IndentNumber) -
                  (line.IndentNumber.size() > 3 ? TwoDigitNumberShift : 0);
    }
    if (line.LineKind == EntryLine::BelowHeader && belowHeaderX0 >= 0) x0 = std::exchange(belowHeaderX0, -1);
    headerTranslationRun = -1;
    headerTranslationX = 0;
    belowTranscriptionEnd = 0;
    if (line.LineKind == EntryLine::Header) placeHeaderStart(line);
    openFirstRow(line);
    setWrapping(line);
}

// A kun's header: where its translation starts (sub-meaning numbers and the
// translation's later rows start there too), and where the transcription
// under its written form goes.
void EntryLayout::placeHeaderStart(const EntryLine& line) {
    int x = 4;
    bool found = false;
    int writtenEnd = 4;
    bool written = true;
    // Sub-meaning numbers and the translation's later rows start
    // where its first text does: after the gap that ends the header.
    int translationStart = -1;
    for (qsizetype i = 0; i < line.Runs.size(); ++i) {
        const EntryRun& r = line.Runs[i];
        if (i == line.TranslationRunsFrom) translationStart = x;
        const bool translation = r.Style != RunStyle::Kanji && r.Style != RunStyle::LessImportantKanji &&
                                 r.Style != RunStyle::Kana && r.Style != RunStyle::Transcription &&
                                 r.Style != RunStyle::OnTranscription &&
                                 r.Style != RunStyle::LessImportantTranscription &&
                                 r.Style != RunStyle::PaleOnTranscription &&
                                 r.Style != RunStyle::VerbMark && r.Style != RunStyle::UtilityDot &&
                                 r.Style != RunStyle::Speaker;
        if (translation && !found) {
            translationX = x;
            headerTranslationRun = i;
            found = true;
        }
        x += runWidth(r);
        written = written && (r.Style == RunStyle::Kanji || r.Style == RunStyle::LessImportantKanji ||
                              r.Style == RunStyle::Kana || r.Style == RunStyle::UtilityDot);
        if (written) writtenEnd = x;
    }
    if (!found) translationX = x;
    if (line.TranslationRunsFrom >= line.Runs.size()) translationStart = x;
    // Where the header's translation part is moved right, its start moves with it.
    const int headerTranslationFrom = translationX;
    if (translationStart >= 0) translationX = translationStart;
    const qsizetype next = lineIndex + 1;
    if (next < lines.size() && lines[next].LineKind == EntryLine::BelowHeader) {
        // The transcription under the written form: one reading
        // centred under it, several from the left edge; in kana
        // with brackets from the edge (6 left of the centre with a
        // small kana font).
        const EntryLine& below = lines[next];
        int parts = 0, width = 0, lead = -1;
        for (const EntryRun& r : below.Runs) {
            if (r.Style == RunStyle::Speaker) continue;
            if (lead < 0) {
                qsizetype blanks = 0;
                while (blanks < r.Text.size() && r.Text[blanks] == QLatin1Char(' ')) ++blanks;
                lead = r.GapBefore + advance(int(r.Style), r.Text.left(blanks));
            }
            if (transcriptionStyle(r.Style)) ++parts;
            width += runWidth(r);
        }
        if (lead < 0) lead = 0;
        width -= lead;
        int trX = parts == 1 ? std::max(0, (writtenEnd - 4 - 2 - width) / 2) : 0;
        if (below.KanaReadings && !below.ReadingsWithoutBrackets)
            trX = metrics[size_t(RunStyle::Kana)].height() >= 16 ? 0 : std::max(-1, trX - 6);
        belowHeaderX0 = 4 + trX - lead;
        int end = 4 + trX;
        for (const EntryRun& r : below.Runs) end += runWidth(r);
        belowTranscriptionEnd = end - lead;
        // The translation stays on the header's row, 8 after the
        // transcription's end when sub-meanings follow.
        if (line.TranslationAfterBelowTranscription && headerTranslationRun >= 0) {
            const EntryRun& r = line.Runs[headerTranslationRun];
            const int blanks = r.Text.trimmed().isEmpty() ? runWidth(r) : 0;
            headerTranslationX = belowTranscriptionEnd + 8 - blanks;
            if (translationStart >= 0)
                translationX += std::max(0, headerTranslationX - headerTranslationFrom);
            else
                translationX = std::max(translationX, belowTranscriptionEnd + 8);
        }
    }
}

// The line's first row: a new one, or the row of the transcription under
// the header beside it; the room a kun's header and references keep.
void EntryLayout::openFirstRow(const EntryLine& line) {
    // A sub-meaning after a transcription under the header stands on
    // the transcription's row when it starts right of it.
    const auto firstRun = std::find_if(line.Runs.cbegin(), line.Runs.cend(),
                                       [](const EntryRun& r) { return !r.Text.trimmed().isEmpty(); });
    const bool besideBelow = line.LineKind == EntryLine::Continuation && belowRow >= 0 &&
                             belowRow == int(rowHeight.size()) - 1 && firstRun != line.Runs.cend() &&
                             firstRun->Style == RunStyle::SubMeaningNumber && x0 >= belowRowEnd + 8;
    if (line.LineKind == EntryLine::BelowHeader && belowHeaderRow >= 0)
        row = belowHeaderRow;
    else
        row = besideBelow ? belowRow : newRow(line.LineKind == EntryLine::MeaningLine ? 6 : 3);
    belowHeaderRow = -1;
    belowRow = -1;
    // 6 and a glyph's height above the first word marked with a rhomb in the last slot.
    if (line.RhombGap && !besideBelow) rowExtraAbove[row] = 6 + compoundTextSize;
    if (line.LineKind == EntryLine::Header && line.TranslationRunsFrom >= 0) {
        KunStart k{row, line.KunWithBrackets, 0};
        if (lineIndex + 1 < lines.size() && lines[lineIndex + 1].LineKind == EntryLine::BelowHeader)
            for (const EntryRun& r : lines[lineIndex + 1].Runs)
                if (transcriptionStyle(r.Style)) k.belowLine = std::max(k.belowLine, height(int(r.Style)));
        kunStarts << k;
        // A word that opens a bracket before its other kanji lowers its header.
        if (line.WordBracketLowers) rowExtraAbove[row] = ScaleInt(2);
    }
    if (line.LineKind == EntryLine::CompoundLine) rowRole[row] = 'W';
    // References that start a row of a kun (not one under the first
    // reference kanji) stand a third of their kanji's size lower.
    if (line.LineKind == EntryLine::Continuation && !line.UnderFirstReference && row > 0) {
        const auto first = std::find_if(line.Runs.cbegin(), line.Runs.cend(),
                                        [](const EntryRun& r) { return !r.Text.trimmed().isEmpty(); });
        if (first != line.Runs.cend() && first->Style == RunStyle::RefLabel) {
            rowGap[row - 1] += int(std::lround(lineHeightOfSize(fonts[size_t(RunStyle::RefKanji)].Font) / 3.0));
            if (!line.BarFrom && row > blockFirstRow)
                lineStartReferences << LineStartReference{0, 0, blockFirstRow, row, false};
        }
    }
}

// Where the line's runs start and where its rows wrap to.
void EntryLayout::setWrapping(const EntryLine& line) {
    transcriptionEnd = 0;
    firstRow = row;
    x = x0;
    // Compound lines wrap under their meaning text, kun lines under their
    // translation. Kun translations wrap at the column's width, not only
    // at their "+" and "&": the default databases' translations come
    // from public data with no "+" breaks, and unbroken they would run
    // past the column and be cut.
    // Meaning lines wrap the same way, under the meaning's text after its
    // number: the rules break them only at "+", which the public data
    // never holds, and a long meaning would run past its column.
    meaningRows = meaningBlock && (line.LineKind == EntryLine::MeaningLine ||
                                              line.LineKind == EntryLine::Continuation);
    wraps = line.LineKind == EntryLine::CompoundLine || line.LineKind == EntryLine::Header ||
                       line.LineKind == EntryLine::Continuation || line.LineKind == EntryLine::MeaningLine;
    int meaningTextX = 4;
    if (meaningRows) {
        QString number = line.IndentNumber;
        if (line.LineKind == EntryLine::MeaningLine && !line.Runs.isEmpty() &&
            line.Runs.first().Style == RunStyle::MeaningNumber)
            number = line.Runs.first().Text;
        if (!number.isEmpty()) meaningTextX += advance(int(RunStyle::MeaningNumber), number);
        meaningTextX += advance(int(RunStyle::Meaning), QStringLiteral(" "));
    }
    indent = line.WrapIndent >= 0                        ? line.WrapIndent
             : line.LineKind == EntryLine::CompoundLine ? 40
             : meaningRows                              ? std::min(meaningTextX, right / 2)
                                                         : std::min(translationX, right / 2);
    meaningSeen = false;
    afterArrow = false;
    sharedRow = -1;
    sharedFrom = 0;
    wrapFloor = 0;
    senseIndent = -1;
    senseRow = -1;
    partsUnderReadings = false;
    partSeen = false;
    readFrom = -1;
    readTo = -1;
    if (line.LineKind == EntryLine::CompoundLine) {
        for (qsizetype i = 0; i < line.Runs.size(); ++i) {
            const RunStyle st = line.Runs[i].Style;
            if (readingStyle(st) || st == RunStyle::Speaker) {
                if (readFrom < 0) readFrom = i;
                readTo = i + 1;
            } else if (readFrom >= 0 && st != RunStyle::CompoundMeaning) {
                break;
            }
        }
    }
    commentX = 0;
}

// After a line's runs: its pieces aligned, the references that start it,
// and its last row.
void EntryLayout::endLine(const EntryLine& line) {
    alignUnderFirstReference(line);
    noteFirstReference(linePieces, pieces.size());
    alignUnderNamesHeading(line);
    alignRightOrNoteSubMeanings(line);
    row = std::max(row, int(rowHeight.size()) - 1);
    if (line.LineKind == EntryLine::CompoundLine) rowGap.last() = 5;
    // Nothing drawn on the header's row after the translation's start:
    // references there start the line. A kun without translation ("_")
    // has them follow its header on its own row.
    if (line.LineKind == EntryLine::Header && line.TranslationRunsFrom >= 0 && belowTranscriptionEnd == 0 &&
        !line.WithoutTranslation &&
        !(lineIndex + 1 < lines.size() && lines[lineIndex + 1].LineKind == EntryLine::BelowHeader)) {
        for (qsizetype i = linePieces; i < pieces.size(); ++i) {
            const Piece& pc = pieces[i];
            const qsizetype ri = pc.run - line.Runs.constData();
            if (ri < line.TranslationRunsFrom || ri >= line.Runs.size()) continue;
            if (pc.text.trimmed().isEmpty() && pc.style != int(RunStyle::Speaker)) continue;
            if (pc.style == int(RunStyle::RefLabel) && pc.row == firstRow) {
                qsizetype to = i;
                while (to < pieces.size() && pieces[to].row == firstRow) ++to;
                lineStartReferences << LineStartReference{i, to, firstRow, firstRow, true};
            }
            break;
        }
    }
    if (line.LineKind == EntryLine::BelowHeader && row == firstRow) {
        belowRow = row;
        belowRowEnd = 0;
        // The header's wrapped text may share the row: all of it counts.
        for (const Piece& pc : pieces)
            if (pc.row == row) belowRowEnd = std::max(belowRowEnd, pc.x + pieceWidth(pc));
    }
    lastRowOfLine << row;
}

void EntryLayout::alignUnderFirstReference(const EntryLine& line) {
    if (line.UnderFirstReference && blockFirstRefX >= 0) {
        // The kanji under the first reference kanji, when the line stays whole and inside.
        qsizetype kanji = -1;
        int left = std::numeric_limits<int>::max(), stripRight = 0;
        bool oneRow = true;
        for (qsizetype i = linePieces; i < pieces.size(); ++i) {
            if (kanji < 0 && pieces[i].style == int(RunStyle::RefKanji)) kanji = i;
            left = std::min(left, pieces[i].x);
            stripRight = std::max(stripRight, pieces[i].x + pieceWidth(pieces[i]));
            oneRow = oneRow && pieces[i].row == pieces[linePieces].row;
        }
        const int shift = kanji >= 0 ? blockFirstRefX - pieces[kanji].x : 0;
        if (oneRow && shift != 0 && left + shift >= 4 && stripRight + shift <= right)
            for (qsizetype i = linePieces; i < pieces.size(); ++i) pieces[i].x += shift;
    }
}

// The width of "In names:" with its lines, and the usual name readings
// centred under it.
void EntryLayout::alignUnderNamesHeading(const EntryLine& line) {
    for (qsizetype i = linePieces; i < pieces.size(); ++i)
        if (pieces[i].style == int(RunStyle::NamesHeading))
            // The heading with its lines: from the left line's start to the right line's end.
            namesHeadingSpan = kNamesHeadingX + pieceWidth(pieces[i]) + 5 + kHeadingRuleWidth - (kNamesHeadingX - 26);
    if (line.CenteredUnderHeading && namesHeadingSpan > 0 && linePieces < pieces.size()) {
        // Usual name readings alone stand centred under "In names:" when narrower.
        int left = std::numeric_limits<int>::max(), lineRight = 0;
        bool oneRow = true;
        for (qsizetype i = linePieces; i < pieces.size(); ++i) {
            left = std::min(left, pieces[i].x);
            lineRight = std::max(lineRight, pieces[i].x + pieceWidth(pieces[i]));
            oneRow = oneRow && pieces[i].row == pieces[linePieces].row;
        }
        const int target = (kNamesHeadingX - 26) + (namesHeadingSpan - (lineRight - left)) / 2;
        if (oneRow && lineRight - left < namesHeadingSpan && target > left)
            for (qsizetype i = linePieces; i < pieces.size(); ++i) pieces[i].x += target - left;
    }
}

// References aligned right, or the rows and right ends of the kun's
// sub-meanings noted.
void EntryLayout::alignRightOrNoteSubMeanings(const EntryLine& line) {
    if (line.RightAligned && linePieces < pieces.size()) {
        // References that end where the widest row of the translation ends.
        int left = std::numeric_limits<int>::max(), stripRight = 0;
        bool oneRow = true;
        for (qsizetype i = linePieces; i < pieces.size(); ++i) {
            left = std::min(left, pieces[i].x);
            stripRight = std::max(stripRight, pieces[i].x + pieceWidth(pieces[i]));
            oneRow = oneRow && pieces[i].row == pieces[linePieces].row;
        }
        const int shift = std::min(blockMaxX, right) - stripRight;
        if (oneRow && shift > 0)
            for (qsizetype i = linePieces; i < pieces.size(); ++i) pieces[i].x += shift;
    } else if (line.LineKind == EntryLine::Header || line.LineKind == EntryLine::Continuation ||
               line.LineKind == EntryLine::BelowHeader) {
        int sub = 0;
        for (qsizetype i = linePieces; i < pieces.size(); ++i) {
            const Piece& pc = pieces[i];
            if (pc.style == int(RunStyle::SubMeaningNumber)) {
                QString number = pc.text.trimmed();
                if (number.endsWith(QLatin1Char('.'))) number.chop(1);
                bool ok = false;
                const int d = number.toInt(&ok);
                if (ok && d >= 1 && d <= 25) sub = d;
            }
            const int end = pc.x + pieceWidth(pc);
            blockMaxX = std::max(blockMaxX, end);
            if (sub == 0) continue;
            SubMeaningRows& m = subRows[size_t(sub)];
            if (m.first < 0) m.first = pc.row;
            m.last = std::max(m.last, pc.row);
            m.right = std::max(m.right, end);
            blockLastSub = std::max(blockLastSub, sub);
        }
        if (!blockSubRows.empty()) blockSubRows.back() = subRows;
    }
}

}  // namespace entrylayout

std::shared_ptr<EntryPicture> LayoutEntryLines(const QList<EntryLine>& lines, int width, QRgb background,
                                               PaintedLines* out, int ownKanji, bool folded, int unfoldingLevel,
                                               int probableBarWidth) {
    entrylayout::EntryLayout layout(lines, width, background, out, ownKanji, folded, unfoldingLevel, probableBarWidth);
    layout.layOutLines();
    layout.placeWordRows();
    layout.placeRowsDown();
    layout.lowerLineStartReferences();
    layout.placeLeftStrips();
    layout.placeBars();
    layout.makeItems();
    if (out) layout.recordLines();
    return layout.picture;
}

void FollowFoldedCuts(const QList<EntryLine>& lines, const PaintedLines& painted, QStringList& plainText) {
    for (const EntryLine& line : lines)
        if (line.PlainLine >= 0 && line.PlainLine < plainText.size()) plainText[line.PlainLine] = line.PlainCopy;
    QHash<int, qsizetype> searchFrom;  // a line cut twice: the second cut lies after the first
    for (const PaintedLines::FoldedCut& cut : painted.FoldedCuts) {
        if (cut.Line < 0 || cut.Line >= lines.size()) continue;
        const int at = lines[cut.Line].PlainLine;
        if (at < 0 || at >= plainText.size()) continue;
        QString& s = plainText[at];
        const QString full = TrimAndCollapseBlanks(cut.RunText);
        const qsizetype start = full.isEmpty() ? -1 : s.indexOf(full, searchFrom.value(at));
        if (start < 0) continue;  // written otherwise in the copy: left as composed
        QString kept = TrimAndCollapseBlanks(cut.Kept);
        while (!kept.isEmpty() && IsOneOf(kept.back(), " ,;:")) kept.chop(1);
        const qsizetype from = start + kept.size();
        qsizetype to = s.size();
        QString arrow = QStringLiteral(" \u21E8");
        if (cut.UntilArrow) {
            // The arrow's own "⇨" stays.
            const qsizetype a = s.indexOf(QChar(0x21E8), from);
            if (a >= 0) {
                to = a > from && s[a - 1] == QLatin1Char(' ') ? a - 1 : a;
                arrow = QStringLiteral(" ");
                if (to < a) arrow.clear();
            }
        } else if (cut.NextPart > 0) {
            const qsizetype n = s.indexOf(QStringLiteral("; %1) ").arg(cut.NextPart), from);
            if (n >= 0) to = n;
        }
        s = s.left(from) + arrow + s.mid(to);
        searchFrom[at] = from + arrow.size();
    }
}

QImage PaintEntryLines(const QList<EntryLine>& lines, int width, QRgb background, PaintedLines* out,
                       int ownKanji, bool folded) {
    return LayoutEntryLines(lines, width, background, out, ownKanji, folded)->image();
}
