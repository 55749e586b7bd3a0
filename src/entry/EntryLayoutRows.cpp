// The rows placed down the picture: a compound's word rows, the room between
// kuns, references that start a line, stand under the header or beside a
// bar; then the items drawn, and what the mouse may point at.
#include "entry/EntryLayoutParts.h"

#include "toolkit/ControlGeometry.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/TextHelpers.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace entrylayout {

void EntryLayout::placeWordRows() {
// A compound's word row: the word's square (the compounds' glyph size,
// its kanji centred in it) from the row's top; the readings beside it
// and the meaning text centred on the square's middle, 2 higher (the
// text a pixel lower again), each with its runs on one base line. Kept
// per row: the square's top, the readings' and the text's tops, and
// how low the text and readings reach.
    rows = int(rowHeight.size());
    squareTop = QList<int>(rows, kUnset);
    readTop = QList<int>(rows, kUnset);
    textTop = QList<int>(rows, kUnset);
    textBottom = QList<int>(rows, kUnset);
    // The text's top below the top of the word's square on its row.
    textOffset = compoundTextSize / 2 - 2 -
                 metrics[size_t(RunStyle::CompoundMeaning)].boundingRect(QLatin1Char('[')).height() / 2 + 1;
    const QFontMetrics& km = metrics[size_t(RunStyle::CompoundKanji)];
    const QRect ink = km.tightBoundingRect(QStringLiteral("\u56FD"));
    const int inkMiddle = km.ascent() + (ink.top() + ink.bottom()) / 2;
    const int readingBracket = metrics[size_t(RunStyle::CompoundTranscription)].boundingRect(QLatin1Char('[')).height();
    const int textBracket = metrics[size_t(RunStyle::CompoundMeaning)].boundingRect(QLatin1Char('[')).height();
    const auto isWord = [](RunStyle st) {
        return st == RunStyle::CompoundKanji || st == RunStyle::CompoundKana || st == RunStyle::Rhomb ||
               st == RunStyle::Triangle || st == RunStyle::UtilityDot;
    };
    QList<QList<qsizetype>> onRow(rows);
    for (qsizetype i = 0; i < pieces.size(); ++i)
        if (pieces[i].row >= 0 && pieces[i].row < rows && rowRole[pieces[i].row] == 'W' &&
            pieces[i].fixedTop == kUnset)
            onRow[pieces[i].row] << i;
    for (int r = 0; r < rows; ++r) {
        if (rowRole[r] != 'W') continue;
        int wordH = 0;
        for (qsizetype i : onRow[r])
            if (isWord(RunStyle(pieces[i].style))) wordH = std::max(wordH, height(pieces[i].style));
        if (wordH == 0) wordH = height(int(RunStyle::CompoundKanji));
        const bool kana = lines[rowLine[r]].KanaReadings;
        const int square = wordH - height(int(RunStyle::CompoundKanji)) + inkMiddle - compoundTextSize / 2;
        const int middle = square + compoundTextSize / 2;
        int reading = middle - (kana ? -2 : 2) - readingBracket / 2;
        int text = middle - 2 - textBracket / 2 + 1;
        const int readingAscent = metrics[size_t(RunStyle::CompoundTranscription)].ascent();
        const int textAscent = metrics[size_t(RunStyle::CompoundMeaning)].ascent();
        int lowest = 0, shift = 0;
        for (qsizetype i : onRow[r]) {
            Piece& pc = pieces[i];
            const RunStyle st = RunStyle(pc.style);
            if (st == RunStyle::Speaker) continue;
            if (isWord(st)) pc.relTop = wordH - height(pc.style);
            else if (readingStyle(st)) pc.relTop = reading + readingAscent - metrics[size_t(pc.style)].ascent();
            else pc.relTop = text + textAscent - metrics[size_t(pc.style)].ascent();
            shift = std::max(shift, -pc.relTop);
        }
        shift = std::max({shift, -reading, -text});
        int below = 0;
        for (qsizetype i : onRow[r]) {
            Piece& pc = pieces[i];
            if (RunStyle(pc.style) == RunStyle::Speaker) {
                const int h = height(int(RunStyle::CompoundTranscription));
                const int top = reading + shift + int(std::lround(h * (kana ? 0.4 : 0.6))) - 2 * speakerSize() - 4;
                lowest = std::max(lowest, top + speakerHeight());
                continue;
            }
            pc.relTop += shift;
            // The word's glyphs end with its square; below it their font keeps only blank room.
            const bool glyph = RunStyle(pc.style) == RunStyle::CompoundKanji || RunStyle(pc.style) == RunStyle::CompoundKana;
            lowest = std::max(lowest, glyph ? std::min(pc.relTop + height(pc.style), square + shift + compoundTextSize)
                                            : pc.relTop + height(pc.style));
            if (!isWord(RunStyle(pc.style))) below = std::max(below, pc.relTop + height(pc.style));
        }
        squareTop[r] = square + shift;
        readTop[r] = reading + shift;
        textTop[r] = text + shift;
        textBottom[r] = std::max(below, textTop[r] + height(int(RunStyle::CompoundMeaning)));
        rowHeight[r] = std::max(lowest, textBottom[r]);
    }
    for (int r = 0; r < rows; ++r)
        if (rowRole[r] == 'T' || rowRole[r] == 'M') {
            if (rowHeight[r] == 0) rowHeight[r] = height(int(RunStyle::CompoundMeaning));
            textTop[r] = rowHeight[r] - height(int(RunStyle::CompoundMeaning));
            textBottom[r] = rowHeight[r];
        }
}

void EntryLayout::placeRowsDown() {
    // A column whose first kun slot holds brackets starts a pixel higher.
    y = !lines.isEmpty() && lines.first().KunTextWithBracket ? 2 : 3;
    int lowest = 0;  // the lowest row bottom so far: a row never starts above it, but for text under text
    // The kun being laid out (index into kunStarts) and the top of its
    // written form before a bracket lowered it; the first kun's counts as 0.
    qsizetype kunIndex = -1;
    int kunTop = 0;
    const int kunKanjiLine = height(int(RunStyle::Kanji));
    // The line height of a row's readings: kana readings have the kana font's.
    const auto readingHeightOf = [&](int row) {
        return height(int(lines[rowLine[row]].KanaReadings ? RunStyle::CompoundKanaReading : RunStyle::CompoundTranscription));
    };
    const int textLine = height(int(RunStyle::CompoundMeaning));
    for (int i = 0; i < rowHeight.size(); ++i) {
        if (rowHeight[i] == 0) rowHeight[i] = height(int(RunStyle::Translation));
        if (i > 0 && rowPlace[i].set) {
            // The gap above is what puts this row's reading where it belongs
            // (rows never overlap).
            const int above = rowY[i - 1];
            int base = above + rowHeight[i - 1] -
                       (rowPlace[i].fromReading ? readingHeightOf(i - 1) : height(int(RunStyle::CompoundKanji)));
            const int wantedY = (rowRole[i - 1] == 'W' ? above + (rowPlace[i].fromReading ? readTop[i - 1]
                                                                                      : squareTop[i - 1])
                                                        : base) +
                                rowPlace[i].offset - (rowHeight[i] - readingHeightOf(i));
            // Under a word's row only its readings and text are in the way:
            // the word stands left of them.
            const bool fromReadings = rowRole[i - 1] == 'W' && rowPlace[i].fromReading;
            y = std::max(wantedY, fromReadings ? above + textBottom[i - 1] : std::max(lowest, above + rowHeight[i - 1]));
        } else if (i > 0 && rowRole[i] == 'M') {
            // The meaning on a line of its own: a text line and 3 under the
            // word's square (a line more under readings below the word).
            int w = i - 1;
            bool readingsBelow = false;
            for (; w > 0 && rowRole[w] != 'W'; --w)
                if (rowPlace[w].set) readingsBelow = true;
            if (rowRole[w] == 'W' && rowLine[w] == rowLine[i]) {
                const int wanted = rowY[w] + squareTop[w] + 3 + textLine * (readingsBelow ? 2 : 1) + textOffset - textTop[i];
                y = std::max(wanted, lowest);
            }
        } else if (i > 0 && rowRole[i] == 'T' && rowLine[i - 1] == rowLine[i] &&
                   (rowRole[i - 1] == 'W' || rowRole[i - 1] == 'T' || rowRole[i - 1] == 'M')) {
            // The meaning goes on a line lower, under the text above it.
            const int wanted = rowY[i - 1] + textTop[i - 1] + textLine - textTop[i];
            y = std::max(wanted, rowY[i - 1] + textBottom[i - 1]);
        } else if (i > 0 && rowRole[i] == 'W' && (rowRole[i - 1] == 'W' || rowRole[i - 1] == 'T' || rowRole[i - 1] == 'M') &&
                   rowLine[i - 1] + 1 == rowLine[i]) {
            // The next word 7 under the line after the last text (or after
            // the word's own row when its text stands higher).
            const int last = rowY[i - 1] + (rowRole[i - 1] == 'W' ? std::max(textTop[i - 1] - 1, squareTop[i - 1])
                                                                    : textTop[i - 1] - 1);
            y = std::max(last + textLine + 7 - squareTop[i], lowest);
        } else if (i > 0 && rowRole[i] == 'W' && rowPlace[i - 1].set && rowLine[i - 1] + 1 == rowLine[i]) {
            // After readings under the word (the text ending above their
            // bottom): the next word 1 under the readings' line step.
            const int readingTop = rowY[i - 1] + rowHeight[i - 1] - readingHeightOf(i - 1);
            const int step = lines[rowLine[i - 1]].KanaReadings ? int(std::lround(1.5 * compoundKanaLine))
                                                                  : int(std::lround(1.2 * compoundTextSize));
            y = std::max(readingTop + step + 1 - squareTop[i], lowest);
        }
        if (kunIndex + 1 < kunStarts.size() && kunStarts[kunIndex + 1].row == i) {
            // Measured at the written form's top (the row stands on its bottom).
            const int written = rowHeight[i] - kunKanjiLine;
            if (kunIndex >= 0) {
                const KunStart& previous = kunStarts[kunIndex];
                const int prevBottom = kunTop + (previous.brackets ? ScaleInt(6) : 0);
                int top = y + written;
                if (prevBottom + kunGlyphSize + int(std::lround(kunGlyphSize / 4.0)) > top)
                    top = int(std::lround(prevBottom + 1.25 * kunGlyphSize));
                if (previous.belowLine > 0 && ScaleInt(6) + prevBottom + kunGlyphSize + previous.belowLine > top)
                    top = ScaleInt(6) + prevBottom + kunGlyphSize + previous.belowLine;
                y = top - written;
                kunTop = top;
            }
            ++kunIndex;
        }
        y += rowExtraAbove.value(i);
        rowY << y;
        lowest = std::max(lowest, y + rowHeight[i]);
        y = lowest + rowGap[i];
    }
}

void EntryLayout::lowerLineStartReferences() {
    // References that start a line: a third of their kanji's size lower
    // (rows of their own already are), and their kanji 3 under the
    // header's bottom at the highest.
    for (const LineStartReference& ref : lineStartReferences) {
        const int refSize = lineHeightOfSize(fonts[size_t(RunStyle::RefKanji)].Font);
        const int headerTop = rowY[ref.headerRow] + rowHeight[ref.headerRow] - height(int(RunStyle::Kanji));
        const int headerBottom = headerTop + lineHeightOfSize(fonts[size_t(RunStyle::Kanji)].Font);
        int shift = ref.onHeader ? int(std::lround(refSize / 3.0)) : 0;
        const int kanjiTop = rowY[ref.row] + rowHeight[ref.row] - height(int(RunStyle::RefKanji)) + shift;
        if (kanjiTop < headerBottom + 3) shift += headerBottom + 3 - kanjiTop;
        if (shift <= 0) continue;
        for (qsizetype i = ref.pieceFrom; i < ref.pieceTo; ++i)
            pieces[i].fixedTop = rowY[ref.row] + rowHeight[ref.row] - height(pieces[i].style) + shift;
        for (int j = ref.onHeader ? ref.row + 1 : ref.row; j < rowY.size(); ++j) rowY[j] += shift;
        y += shift;
    }
}

void EntryLayout::placeLeftStrips() {
    // "^!" references: halfway between the header's bottom and the row the
    // kun had reached (their kanji never above the header's bottom), on
    // sub-meaning 2's row when the kun has two, 5 higher for "^!^"; the
    // rows below make room when the references reach past the kun's row.
    for (const LeftStrip& st : leftStrips) {
        const int labelHeight = height(int(RunStyle::RefLabel));
        const int refSize = lineHeightOfSize(fonts[size_t(RunStyle::RefKanji)].Font);
        const int headerTop = rowY[st.headerRow] + rowHeight[st.headerRow] - height(int(RunStyle::Kanji));
        const int headerBottom = headerTop + lineHeightOfSize(fonts[size_t(RunStyle::Kanji)].Font);
        const int Y = rowY[st.lastRow] + rowHeight[st.lastRow] - height(int(RunStyle::Translation));
        // The kanji's line: from the label's middle up two thirds of the
        // kanji's size, 2 lower; the kanji are drawn a pixel under it.
        const auto kanjiTop = [&](int refY) { return int(std::lround(labelHeight * 0.5 + refY - refSize * 2.0 / 3)) + 2 + 1; };
        int refY = 3 + (Y + headerBottom) / 2;
        if (labelHeight * 0.5 + refY - refSize * 2.0 / 3 < headerBottom)
            refY = int(std::lround(headerBottom - labelHeight * 0.5 + refSize * 2.0 / 3));
        if (st.raised) refY -= 5;
        if (st.secondSubRow >= 0)
            refY = rowY[st.secondSubRow] + rowHeight[st.secondSubRow] - height(int(RunStyle::Translation)) + 1;
        int top = 0, bottom = 0, stripRight = 0;
        const auto placeAt = [&](int labelTop) {
            top = std::numeric_limits<int>::max();
            bottom = 0;
            for (qsizetype i = st.pieceFrom; i < st.pieceTo; ++i) {
                Piece& pc = pieces[i];
                const bool glyph = pc.style == int(RunStyle::RefKanji) || pc.style == int(RunStyle::RefSlash);
                pc.fixedTop = glyph ? kanjiTop(labelTop) : labelTop;
                top = std::min(top, pc.fixedTop);
                bottom = std::max(bottom, pc.fixedTop + height(pc.style));
                stripRight = std::max(stripRight, pc.x + pieceWidth(pc));
            }
        };
        placeAt(refY);
        // Text of the kun already where they would stand (a row that starts
        // at the left): they go under the kun's row instead.
        const int below = rowY[st.lastRow] + rowHeight[st.lastRow];
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const Piece& pc = pieces[i];
            if ((i >= st.pieceFrom && i < st.pieceTo) || pc.fixedTop != std::numeric_limits<int>::min() ||
                pc.row < st.headerRow || pc.row > st.lastRow || pc.text.trimmed().isEmpty())
                continue;
            const int pt = rowY[pc.row] + rowHeight[pc.row] - height(pc.style);
            if (pc.x < stripRight && pc.x + pieceWidth(pc) > 0 && pt < bottom && pt + height(pc.style) > top) {
                placeAt(below + 2 + (refY - top));
                break;
            }
        }
        if (bottom + 2 > below) {
            const int shift = bottom + 2 - below;
            for (int j = st.lastRow + 1; j < rowY.size(); ++j) rowY[j] += shift;
            y += shift;
            rowGap[st.lastRow] += shift;
        }
    }
}

void EntryLayout::placeBars() {
    // The bars, and the references beside them centred on them.
    for (const Bar& b : bars) {
        const int y1 = rowY[b.fromRow] + 2;
        const int y2 = rowY[b.toRow] + rowHeight[b.toRow] - 1;
        int h = 0;
        for (qsizetype i = b.pieceFrom; i < b.pieceTo; ++i) h = std::max(h, height(pieces[i].style));
        const int stripTop = (y1 + y2 - h) / 2;
        for (qsizetype i = b.pieceFrom; i < b.pieceTo; ++i)
            pieces[i].fixedTop = stripTop + h - height(pieces[i].style);
        EntryPicture::Item bar;
        bar.style = int(RunStyle::RefLabel);
        bar.x = b.x;
        bar.top = y1;
        bar.bottom = y2;
        bar.bar = true;
        picture->m_items << bar;
    }
}

void EntryLayout::makeItems() {
    // Not filled: its rows are written when they are drawn.
    picture->m_image = QImage(std::max(1, width), std::max(1, y + 3), QImage::Format_ARGB32_Premultiplied);
    picture->m_background = background;
    QList<EntryPicture::Item>& items = picture->m_items;
    items.reserve(pieces.size());
    // The transcription of each line, for the hints over its kana.
    lineTranscription = QList<QString>(lastRowOfLine.size());
    if (out)
        for (const Piece& pc : pieces)
            if (transcriptionStyle(RunStyle(pc.style)) && lineTranscription[pc.line].isEmpty() &&
                !pc.text.contains(QChar(0x2460)))
                lineTranscription[pc.line] = pc.text.trimmed();
    if (out) out->SpeakerIconSize = speakerSide();
    for (const Piece& pc : pieces) {
        const RunStyle style = RunStyle(pc.style);
        if (style == RunStyle::Speaker) {
            speakerItem(pc);
            continue;
        }
        if (style == RunStyle::Arrow) {
            arrowItem(pc);
            continue;
        }
        if (transcriptionStyle(style) && (readingsRow != pc.row || readingsStart < 0)) {
            readingsStart = pc.x;
            readingsRow = pc.row;
        }
        const int top = pieceTop(pc, style);
        if (pc.run && pc.run->Readings) {
            readingsItem(pc, style, top);
            continue;
        }
        const EntryPicture::Item item = textItem(pc, style, top);
        if (!out) continue;
        recordText(pc, style, top, item);
    }
}

void EntryLayout::speakerItem(const Piece& pc) {
    QList<EntryPicture::Item>& items = picture->m_items;
    // Its middle 0.6 of a reading's height below the reading's top
    // (0.4 for kana readings), not above its row.
    const int h = height(int(RunStyle::CompoundTranscription));
    const int rowBottom = rowY[pc.row] + rowHeight[pc.row];
    const int readingTop = readTop[pc.row] != kUnset ? rowY[pc.row] + readTop[pc.row] : rowBottom - h;
    const int middle = readingTop + int(std::lround(h * (lines[pc.line].KanaReadings ? 0.4 : 0.6)));
    const int top = std::max(rowY[pc.row], middle - 2 * speakerSize() - 4);
    EntryPicture::Item item;
    item.style = pc.style;
    item.x = pc.x + kSpeakerGap;
    item.top = top;
    item.bottom = top + speakerHeight();
    item.speakerSide = speakerSize();
    items << item;
    if (out) {
        TTrHint h;
        h.X1 = readingsRow == pc.row && readingsStart >= 0 ? readingsStart : pc.x;
        h.X2 = pc.x;
        h.Y1 = top;
        h.Y2 = top + speakerHeight();
        h.Tr = pc.run->SpeakerHint;
        h.T = pc.run->SpeakerT;
        h.W = pc.run->SpeakerW;
        out->Records.Hints << h;
    }
    readingsStart = -1;
}

void EntryLayout::arrowItem(const Piece& pc) {
    QList<EntryPicture::Item>& items = picture->m_items;
    const int textHeight = height(int(RunStyle::CompoundMeaning));
    const int top = textTop[pc.row] != kUnset ? rowY[pc.row] + textTop[pc.row]
                                              : rowY[pc.row] + rowHeight[pc.row] - textHeight;
    // The arrow's line from the text's top by the size of the meanings' font.
    const QFont& af = fonts[size_t(RunStyle::Arrow)].Font;
    const int s = std::max(1, af.pixelSize() > 0 ? af.pixelSize() : int(std::lround(af.pointSizeF())));
    const double k = (s - 15) / 3.0 * 2;
    const int c = top + int(std::lround((s + k) / 2));
    EntryPicture::Item item;
    item.style = pc.style;
    item.x = pc.x + kArrowGap;
    item.baseline = c;
    item.top = c - 6;
    item.bottom = c + 10;
    item.arrow = pc.run->ArrowType;
    item.arrowColor = arrowColor(item.arrow);
    items << item;
    if (out && pc.run->ClickWord > 0)
        out->Records.Kanji << ClickableKanjiRecord{item.x - 6, c - 6, 16, -pc.run->ClickWord,
                                                   -pc.run->ClickWord, pc.run->ArrowType};
}

// Where a piece's text stands: on its row's bottom, or placed already.
int EntryLayout::pieceTop(const Piece& pc, RunStyle style) {
    int top = pc.fixedTop != kUnset ? pc.fixedTop
              : pc.relTop != kUnset ? rowY[pc.row] + pc.relTop
                                    : rowY[pc.row] + rowHeight[pc.row] - height(pc.style);
    // Tilde readings stand on the base line of the text around them (a
    // pixel higher when both are 11-point Times New Roman); kana 3 pixels
    // lower, and their brackets' base line 4 above the kana's.
    if (pc.fixedTop == std::numeric_limits<int>::min() && style >= RunStyle::Tilde &&
        style <= RunStyle::GreyMeaningTildeBracket) {
        const int text = lines[pc.line].LineKind == EntryLine::CompoundLine ? int(RunStyle::CompoundMeaning)
                                                                           : int(RunStyle::Translation);
        int base = textTop[pc.row] != kUnset ? rowY[pc.row] + textTop[pc.row] + metrics[text].ascent()
                                             : rowY[pc.row] + rowHeight[pc.row] - metrics[text].descent();
        const QFont& a = fonts[size_t(text)].Font;
        const QFont& b = fonts[size_t(pc.style)].Font;
        if (a.pointSize() == 11 && b.pointSize() == 11 && a.family() == QLatin1String("Times New Roman") &&
            b.family() == a.family())
            base -= 1;
        const bool kana = style == RunStyle::TildeKana || style == RunStyle::GreyTildeKana ||
                          style == RunStyle::TildeKanaBracket || style == RunStyle::GreyTildeKanaBracket;
        if (kana) base += 3;
        if (style == RunStyle::TildeKanaBracket || style == RunStyle::GreyTildeKanaBracket) base -= 4;
        top = base - metrics[pc.style].ascent();
    }
    if (style == RunStyle::RefKanji && referenceKanjiLower.value(pc.line)) top += 2;
    if (pc.run) top += pc.run->Lower;
    return top;
}

void EntryLayout::readingsItem(const Piece& pc, RunStyle style, int top) {
    QList<EntryPicture::Item>& items = picture->m_items;
    // Drawn by the readings' drawing: name readings a pixel above
    // their place; readings in a meaning from the meaning text's top,
    // a pixel higher (not for a font of 11 or smaller than the
    // meaning's), kana centred on the text's middle, 2 lower.
    const QFont& f = fonts[size_t(pc.style)].Font;
    const double size = readingsSizeOf(f);
    const bool kana = style == RunStyle::KanaReading || style == RunStyle::NamesKanaReading;
    int y = top - 1;
    if (style == RunStyle::Reading || style == RunStyle::KanaReading) {
        const int textTop = rowY[pc.row] + rowHeight[pc.row] - height(int(RunStyle::Meaning));
        const double meaningSize = readingsSizeOf(fonts[size_t(RunStyle::Meaning)].Font);
        if (kana)
            y = textTop + height(pc.style) / 2 - int(std::lround(size / 2)) + ScaleInt(2);
        else
            y = textTop - 1 + (std::lround(size) == 11 || size < meaningSize ? ScaleInt(1) : 0);
    }
    EntryPicture::Item item;
    item.text = pc.text;
    item.style = pc.style;
    item.x = pc.x;
    item.top = y;
    item.bottom = y + std::max(height(pc.style), int(std::lround(size)));
    item.baseline = y + metrics[pc.style].ascent();
    item.color = pc.run->Color;
    item.readingsWidth = std::max(1, readingsWidth(pc.style, pc.text));
    items << item;
    if (out && !pc.run->TildeHint.isEmpty()) {
        // From the old pen to the new, a line of the kana's size (the font's line in letters) down.
        TTrHint h;
        h.X1 = pc.x;
        h.X2 = pc.x + readingsWidth(pc.style, pc.text);
        h.Y1 = y;
        h.Y2 = y + (kana ? int(std::lround(size)) : height(pc.style));
        h.Tr = pc.run->TildeHint;
        h.T = pc.run->SpeakerT;
        h.W = pc.run->SpeakerW;
        out->Records.Hints << h;
    }
}

EntryPicture::Item EntryLayout::textItem(const Piece& pc, RunStyle style, int top) {
    QList<EntryPicture::Item>& items = picture->m_items;
    EntryPicture::Item item;
    item.text = pc.text;
    item.style = pc.style;
    item.x = pc.x;
    item.baseline = top + metrics[pc.style].ascent();
    if (pc.run) item.color = pc.run->Color;
    // Numbers of a kun's sub-meanings and of a compound's senses take a
    // smaller size of their font, set lower to keep the text's line.
    if (style == RunStyle::SubMeaningNumber ||
        (pc.run && lines[pc.line].LineKind == EntryLine::CompoundLine && isSenseNumber(*pc.run))) {
        QFont small = fonts[size_t(pc.style)].Font;
        item.smallNumber = true;
        item.baseline += FixSmallFontSize(small);
    }
    item.top = top;
    item.bottom = top + height(pc.style);
    if (style == RunStyle::Triangle || style == RunStyle::Rhomb) {
        // Outlines 11 wide and 10 high whose middle stands at the
        // glyph's; a triangle after a rhomb ("&") 12 right of it.
        item.sign = style == RunStyle::Triangle ? 1 : 2;
        item.top = (top + item.bottom) / 2 - 9;
        item.bottom = item.top + 15;
        if (style == RunStyle::Triangle && lastRhomb.row == pc.row && lastRhomb.line == pc.line)
            item.x = lastRhomb.x + 12;
        lastRhomb = style == RunStyle::Rhomb ? SignPlace{pc.x, pc.row, pc.line} : SignPlace{};
    } else {
        lastRhomb = SignPlace{};
    }
    if (pc.text == QStringLiteral("①")) {
        // A name written by a single kanji: a small rounded frame with a "1".
        item.sign = 3;
        item.top = (top + item.bottom) / 2 - 9;
        item.bottom = item.top + 15;
    }
    if (style == RunStyle::NamesHeading) {
        // The "In names:" heading stands 27 in from the box (37 from the
        // column's edge), a short dark goldenrod line on either side at
        // its middle - 1.
        item.x = kNamesHeadingX;
        EntryPicture::Item rule;
        rule.style = pc.style;
        rule.top = rule.bottom = top + height(pc.style) / 2 - 1;
        rule.rule = kHeadingRuleWidth;
        rule.ruleColor = kNamesRuleColor;
        rule.x = kNamesHeadingX - 26;
        items << rule;
        rule.x = kNamesHeadingX + advance(pc.style, pc.text) + 5;
        items << rule;
    }
    items << item;
    return item;
}

// What the mouse may point at in a text: kanji, the kana of a line with
// its transcription, tilde readings and the special marks.
void EntryLayout::recordText(const Piece& pc, RunStyle style, int top, const EntryPicture::Item& item) {
    if (kanjiStyle(style)) {
        int cx = pc.x;
        const QList<uint> ucs = pc.text.toUcs4();
        for (uint cp : ucs) {
            const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
            const int w = advance(pc.style, ch);
            const int code = KanjiNumberOfCharacter(cp);
            // The kanji of a reference to a word open that word.
            if (code > 0 && pc.run && pc.run->ClickWord > 0)
                out->Records.Kanji << ClickableKanjiRecord{cx, top, std::max(w, height(pc.style)), -pc.run->ClickWord,
                                                           code, QLatin1Char('A')};
            // The entry's own kanji only as the kanji of a reference.
            else if (code > 0 && (code != ownKanji || style == RunStyle::RefKanji))
                out->Records.Kanji << ClickableKanjiRecord{cx, top, std::max(w, height(pc.style)), code, code,
                                                           QLatin1Char('A')};
            cx += w;
        }
    }
    if ((kanaStyle(style) || kanjiStyle(style)) && !lineTranscription[pc.line].isEmpty() &&
        style != RunStyle::RefKanji) {
        // The written word's area shows its reading; no speaker follows it.
        TTrHint h;
        h.X1 = pc.x;
        h.X2 = pc.x + advance(pc.style, pc.text);
        h.Y1 = top;
        h.Y2 = top + height(pc.style);
        h.Tr = lineTranscription[pc.line];
        // Kanji squares come first in the hit test; the area serves the kana.
        out->Records.Hints << h;
    }
    if (!pc.run->TildeHint.isEmpty()) {
        // The area ends with the reading, not with the blank after it.
        QString shown = pc.text;
        while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
        TTrHint h;
        h.X1 = pc.x;
        h.X2 = pc.x + advance(pc.style, shown);
        h.Y1 = top;
        h.Y2 = top + height(pc.style);
        h.Tr = pc.run->TildeHint;
        h.T = pc.run->SpeakerT;
        h.W = pc.run->SpeakerW;
        out->Records.Hints << h;
    }
    if (item.sign > 0) {
        // The mark's square: 10 from 5 under the sign's top.
        out->Records.Marks << TSpecialMarks{item.x, item.top + 5, 10, item.sign == 3 ? 3 : markType(style, pc.text)};
    } else if (style == RunStyle::UtilityDot) {
        // The dot's own square (the mark's size and 2), not the glyph's
        // box, which would cover a sign beside it.
        const int side = UtilityMarkSize + 2;
        out->Records.Marks << TSpecialMarks{pc.x + (advance(pc.style, pc.text) - side) / 2,
                                            (top + item.bottom) / 2 - side / 2, side, 5};
    } else if (const int m = markType(style, pc.text)) {
        const int side = height(pc.style);
        out->Records.Marks << TSpecialMarks{pc.x, top, std::max(side, advance(pc.style, pc.text)), m};
    }
}

// The line bottoms, kun edges, reading ends and sub-meaning borders.
void EntryLayout::recordLines() {
    const QList<EntryPicture::Item>& items = picture->m_items;
    out->Reaches.clear();
    for (const EntryPicture::Item& item : items) {
        int r = item.x + 1;
        if (item.readingsWidth > 0) r = item.x + item.readingsWidth;
        else if (!item.text.isEmpty()) r = item.x + advance(item.style, item.text);
        else if (!item.arrow.isNull()) r = item.x + kArrowWidth;
        else if (item.speakerSide > 0) r = item.x + 4 * item.speakerSide + 13;
        else if (item.rule > 0) r = item.x + item.rule;
        out->Reaches << RightReach{item.top, r};
    }
    out->LineBottoms.clear();
    const auto rowBottom = [&](int row) { return rowY[row] + rowHeight[row] + rowGap[row] / 2; };
    for (int row : lastRowOfLine) out->LineBottoms << rowBottom(row);
    out->InnerKunEdges.clear();
    for (const auto& e : innerEdgeRows) out->InnerKunEdges << qMakePair(e.first, rowBottom(e.second));
    // A header's reading: its first row up to where the translation
    // starts on that row (a column that goes on inside the kun shows
    // only this part of the header).
    QList<int> firstRow(lastRowOfLine.size(), -1);
    out->ReadingEnds = QList<int>(lastRowOfLine.size(), -1);
    for (const Piece& pc : pieces)
        if (pc.line >= 0 && pc.line < firstRow.size() && (firstRow[pc.line] < 0 || pc.row < firstRow[pc.line]))
            firstRow[pc.line] = pc.row;
    out->FirstRowBottoms.clear();
    for (qsizetype i = 0; i < firstRow.size(); ++i) {
        out->FirstRowBottoms << (firstRow[i] >= 0 ? rowBottom(firstRow[i]) : out->LineBottoms[i]);
        if (lines[i].LineKind == EntryLine::Header) out->ReadingEnds[i] = width;
    }
    for (const Piece& pc : pieces) {
        if (pc.line < 0 || pc.line >= firstRow.size() || pc.row != firstRow[pc.line]) continue;
        const EntryLine& line = lines[pc.line];
        if (line.LineKind != EntryLine::Header || line.TranslationRunsFrom < 0 || !pc.run) continue;
        const qsizetype ri = pc.run - line.Runs.constData();
        if (ri < line.TranslationRunsFrom || ri >= line.Runs.size() || pc.text.trimmed().isEmpty()) continue;
        out->ReadingEnds[pc.line] = std::min(out->ReadingEnds[pc.line], pc.x);
    }
    out->SubMeaningBorders.clear();
    out->SubMeaningTops.clear();
    for (const auto& subs : blockSubRows) {
        QList<int> borders(int(subs.size()), 0);
        for (size_t sub = 2; sub < subs.size(); ++sub) {
            const int first = subs[sub].first;
            if (first < 0) continue;
            const bool shared = subs[sub - 1].last >= first || first == 0;
            borders[qsizetype(sub)] = rowBottom(shared ? first : first - 1);
        }
        out->SubMeaningBorders << borders;
        QList<int> tops(int(subs.size()), -1);
        for (size_t sub = 1; sub < subs.size(); ++sub)
            if (subs[sub].first >= 0) tops[qsizetype(sub)] = rowY[subs[sub].first];
        out->SubMeaningTops << tops;
    }
}

}  // namespace entrylayout
