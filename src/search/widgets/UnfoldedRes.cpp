/*
 * Shows a list of kanji as rows of glyph, marks, meaning and readings, spread over as many columns
 * as the frame holds, or as plain text in a memo. ShowList takes the codes and a heading, fill
 * stores and sorts them, and render cuts one page of SortedCodes into ShownRows, sets the row
 * metrics on Rows and lets layoutColumns deal the rows out. Each column widget holds only a range
 * of indices into the owner's ShownRows and RowHeights and calls back to RenderRow to paint.
 * RenderRow is also run on scratch pictures to measure the rows, so measuring and painting must
 * see the same fonts, metrics and width. Fonts, colours and glyph sources are globals read while
 * drawing, some of them changed for the length of one row and then put back.
 */
#include "search/widgets/UnfoldedRes.h"

#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "data/SmartCursor.h"
#include "settings/DisplayEnvironment.h"
#include "search/ResultSorter.h"
#include "search/SearchScope.h"
#include "search/widgets/LookUpRes.h"
#include "toolkit/GlyphCharacters.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/FloatingHint.h"
#include "toolkit/ControlGeometry.h"

#include <QActionGroup>
#include <cmath>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Callers write the texts in the order English, Russian, Italian, while Tr3 takes Russian first,
// so the first two arguments change places here. The literals are read as UTF-8.
QString t3(const char* en, const char* ru, const char* it) {
    return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it));
}

// A group's name is quoted with the program's current marks.
search::UnfoldedHeadingInput withQuotes(search::UnfoldedHeadingInput h) {
    // Both marks must be set: with only one of them the heading keeps the pair it already has, so
    // an opening mark is not matched with a foreign closing one.
    if (!QuoteOpen.isEmpty() && !QuoteClose.isEmpty()) {
        h.quoteOpen = QuoteOpen;
        h.quoteClose = QuoteClose;
    }
    return h;
}

QToolButton* bar(QWidget* parent, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    // Without focus of its own, a clicked button leaves the keyboard where it was, in the list or
    // in the memo.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

QFont marksFont() {
    QFont marks(QStringLiteral("Arial"));
    // One point below the utility font, its fraction cut off first, and kept within 6 to 10: 9.75
    // gives 9 - 1 = 8, while 14 gives 13 and is held at 10.
    marks.setPointSize(std::clamp(int(UtilityGradeFont.Font.Size) - 1, 6, 10));
    return marks;
}

// Left offset of the glyph within its row. RenderRow draws at it and KanjiAt tests clicks against
// it, so the two must go on sharing it.
constexpr int GlyphLeft = 5;
// The list's row of the bitmap-or-font page.
constexpr int BoFUnfoldedList = 3;

// A font's size grown by some points; fonts may be sized in pixels.
QFont grown(QFont f, double points) {
    // Qt reports a point size of -1 for a font sized in pixels. Such a font grows by 4/3 pixel a
    // point: 2 points become 2.67, rounded to 3 pixels.
    if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() + points);
    else if (f.pixelSize() > 0) f.setPixelSize(f.pixelSize() + int(std::lround(points * 4 / 3)));
    return f;
}

// Kun readings: the kana font two points larger, regular.
QFont kunFont() {
    // Reads the global font at the moment of the call: 12 points give 14, but 16 if called while
    // ListLookWhileDrawing is alive, since that has already added its own 2.
    QFont f = grown(OnKanaFont.Font.toQFont(), 2);
    f.setBold(false);
    f.setItalic(false);
    return f;
}

// While the list draws, meanings take the meaning colour instead of the
// entry's nick colour and the On kana grow by 2 points; the entry's own look
// comes back when the drawing ends.
class ListLookWhileDrawing {
public:
    // The saved copies are made in the initialiser list, before the body touches the globals;
    // taking them later would save the changed look.
    ListLookWhileDrawing() : nick_(NickFont), kana_(OnKanaFont) {
        NickFont.Color = MeaningFont.Color;
        OnKanaFont.Font.Size += 2;
    }
    // Runs on each way out of RenderRow, its early return for unedited kanji included. It restores
    // the whole records, so a change of size made to NickFont during the drawing is undone as
    // well.
    ~ListLookWhileDrawing() {
        NickFont = nick_;
        OnKanaFont = kana_;
    }
    // A copy would write the saved fonts back a second time when it is destroyed, perhaps after
    // the globals had been given new values.
    ListLookWhileDrawing(const ListLookWhileDrawing&) = delete;
    ListLookWhileDrawing& operator=(const ListLookWhileDrawing&) = delete;

private:
    const TFontAndColor nick_;
    const TFontAndColor kana_;
};

}  // namespace

// Rows ----------------------------------------------------------------------------

UnfoldedRowsView::UnfoldedRowsView(TUnfoldedRes* owner) : QWidget(nullptr), m_owner(owner) {
    // Without tracking Qt sends move events only while a button is held, and then neither the hand
    // cursor nor the hints would follow a free pointer.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// One past the last row of this column. A negative EndRow means up to the end of the list; any
// other is cut to the rows present, since ShownRows can shrink before the range is dealt anew:
// EndRow 20 with 12 rows gives 12.
int UnfoldedRowsView::rangeEnd() const {
    const int count = int(m_owner->ShownRows.size());
    return EndRow < 0 ? count : std::min(EndRow, count);
}

// The index counts in the owner's ShownRows, not within the column, and the column's own FirstRow
// stands at y = 4. With FirstRow 5 and heights 38 and 60 for rows 5 and 6, row 7 starts at 4 + 38
// + 60 = 102.
QRect UnfoldedRowsView::RowRect(int i) const {
    const auto height = [this](int row) {
        // render refills ShownRows before layoutColumns refills the heights, so a row may have no
        // height yet; it then counts as one plain RowHeight.
        const std::vector<int>& h = m_owner->RowHeights;
        return row >= 0 && row < int(h.size()) ? h[size_t(row)] : RowHeight;
    };
    int top = 4;
    for (int row = FirstRow; row < i; ++row) top += height(row);
    return QRect(0, top, width(), height(i));
}

// An empty result means no note, which is what relayout and paintEvent test for. Only the
// scrolling column writes one, and only on the last page: of 45 kanji, a page of 20 from 20 ends
// at 40 and has none, while the page of 5 from 40 ends the list and has it.
QStringList UnfoldedRowsView::NoteLines() const {
    const int mode = m_owner->BackupedSource;
    if (mode != search::UnfoldedGroup && mode != search::UnfoldedRandomGroup) return {};
    if (this != m_owner->Rows) return {};
    // After the last row of the whole list only.
    if (m_owner->StartPoint + int(m_owner->ShownRows.size()) < m_owner->TotalChislo) return {};
    return search::UnfoldedGroupWordsNote(m_owner->Heading.groupWords, InterfaceLanguage);
}

QFont UnfoldedRowsView::noteFont() const {
    QFont f = NickFont.Font.toQFont();
    // Larger meaning fonts are held at 12 points. relayout measures with this same font, so the
    // room it reserves fits what paintEvent writes.
    if (f.pointSizeF() > 12) f.setPointSizeF(12);
    f.setItalic(true);
    return f;
}

// Makes the widget exactly as tall as its rows, with 4 pixels above and 4 below. QRect::bottom()
// is the last pixel inside, hence the extra 1: two rows of 38 end at 79 and give a height of 84.
// It needs the row range, the heights and the metrics to be set already.
void UnfoldedRowsView::relayout() {
    const int end = rangeEnd();
    int height = 8;
    if (end > FirstRow) height = RowRect(end - 1).bottom() + 1 + 4;
    if (const QStringList note = NoteLines(); !note.isEmpty())
        height += RowHeight / 2 + 10 + QFontMetrics(noteFont()).height() * int(note.size());
    // The scrolling column takes the viewport's width but at least 200, the fixed ones
    // ColumnWidth. layoutColumns measures the rows at these same widths; if they differed, lines
    // would wrap at other places than the heights allow for.
    const int w = this == m_owner->Rows ? std::max(200, m_owner->ScrollB->viewport()->width())
                                        : std::max(1, m_owner->ColumnWidth);
    resize(w, std::max(1, height));
    update();
}

// Returns 0 where there is no glyph. Only the inside of the glyph's square counts: with a LinkSize
// of 24 and the left edge at 5, x must be from 6 to 28. The rest of the row, its text included,
// gives 0.
int UnfoldedRowsView::KanjiAt(const QPoint& p) const {
    for (int i = FirstRow; i < rangeEnd(); ++i) {
        const QRect r = RowRect(i);
        if (!r.contains(p)) continue;
        const int top = r.y() + GlyphTop;
        const int left = r.x() + GlyphLeft;
        if (p.x() > left && p.x() < left + LinkSize && p.y() > top && p.y() < top + LinkSize)
            return m_owner->ShownRows[size_t(i)].kanji;
        return 0;
    }
    return 0;
}

void UnfoldedRowsView::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), Qt::white);
    const bool boxes = TFloatingHint::TranscriptionHintMode() > 0;
    for (int i = FirstRow; i < rangeEnd(); ++i) {
        const QRect cell = RowRect(i);
        // Rows outside the area to be redrawn are skipped and keep the reading boxes of their last
        // painting.
        if (!cell.intersects(e->rect())) continue;
        // Each row is drawn into a picture of its own, as the entry draws.
        ImageSurface row(cell.width(), cell.height());
        PrepareImageBitmap(row, 0xFFFFFFFF, 0);
        // The boxes for the reading hints come as a by-product of the drawing, so a row has them
        // only once it has been painted. They are cleared first, or a repaint would add them
        // again.
        std::vector<std::pair<QRect, QString>>& spans = m_readingSpans[i];
        spans.clear();
        m_owner->RenderRow(row, m_owner->ShownRows[size_t(i)], boxes ? &spans : nullptr);
        EndImageScene(row);
        p.drawImage(cell.topLeft(), row.Bitmap);
        // RenderRow gives the boxes relative to the row's own picture; mouseMoveEvent compares
        // them with positions in the widget.
        for (auto& span : spans) span.first.translate(cell.topLeft());
    }
    // The group's words are listed in the word dictionary, not here.
    if (const QStringList note = NoteLines(); !note.isEmpty()) {
        const int count = int(m_owner->ShownRows.size());
        // When the fixed columns have taken every row, this column has none of its own, and the
        // note starts from its top instead of below a row.
        const QRect last = count > FirstRow ? RowRect(count - 1) : QRect(0, 0, 0, 4);
        const QFont f = noteFont();
        p.setFont(f);
        p.setPen(QColor(0x80, 0x80, 0x80));
        // The gap of half a row and 10 pixels is the one relayout adds to the height; changed in
        // one place only, the note would be cut off or leave a blank strip.
        int y = last.bottom() + RowHeight / 2 + 10;
        for (const QString& line : note) {
            p.drawText(QRect(last.x() + 10, y, width() - last.x() - 10, QFontMetrics(f).height()),
                       Qt::AlignLeft | Qt::AlignTop, line);
            y += QFontMetrics(f).height();
        }
    }
}

// Zero when the marks are switched off, so that TextTop lets the text line rise. Otherwise 3
// pixels less than the font's height, which draws the text closer under the marks.
int TUnfoldedRes::MarksLineHeight() const {
    return Options().utility ? QFontMetrics(marksFont()).height() - 3 : 0;
}

// Gathers the present global font sizes and the scale. render keeps the result in Rows->Geometry,
// so a changed font reaches the list with the next render and not before.
search::UnfoldedRowGeometry TUnfoldedRes::CurrentGeometry() {
    const auto& d = DefaultFonts.Records;
    search::UnfoldedFontSizes f;
    f.kanji24 = Kanji24Font.Font.Size;
    f.kanji48 = Kanji48Font.Font.Size;
    f.default28 = d[ddDefaultKanjiFont28].Font.Size;
    f.default60 = d[ddDefaultKanjiFont60].Font.Size;
    f.nick = NickFont.Font.Size;
    f.defaultNick = d[ddDefaultNickFont].Font.Size;
    f.workScale = WorkScale;
    return search::UnfoldedGeometry(BoF[BoFUnfoldedList] == GlyphSourceSheets, f);
}

// The Kun font counts only while Kun readings are shown; otherwise the meaning's font alone
// decides.
int TUnfoldedRes::LineHeight() const {
    const int nick = QFontMetrics(NickFont.Font.toQFont()).height();
    return Options().kun ? std::max(nick, QFontMetrics(kunFont()).height()) : nick;
}

// Used both for the row height and for the drawing. ListLookWhileDrawing changes the meaning
// font's colour but not its size, so both get the same answer.
int TUnfoldedRes::TextTop() const {
    const search::UnfoldedRowGeometry g = Rows ? Rows->Geometry : search::UnfoldedRowGeometry{};
    const double screen = ScreenScale > 0 ? ScreenScale : 1.0;
    // Below the glyph's top by the glyph's size less the meaning's, and
    // under the marks' line.
    const int source = Rows ? Rows->GlyphSource : BoF[BoFUnfoldedList];
    // For glyphs not taken from sheets, with a glyph of 24, both meaning sizes 10 and a screen
    // scale of 1, this is 24 - 5 - 10 = 9. A marks line of 11 pixels would then push the text down
    // to 11.
    const int below = source == GlyphSourceSheets
                          ? 14
                          : RoundHalfEven((g.glyphSize - 0.5 * NickFont.Font.Size -
                                           DefaultFonts.Records[ddDefaultNickFont].Font.Size) * screen);
    return std::max({0, below, MarksLineHeight()});
}

// The least height of a row; RenderRow may report more when readings wrap. With a step of 38, a
// glyph ending at 32 and text at 14 with a line of 26, the text needs 14 + 26 + 2 = 42 and wins.
// Rows must already hold its geometry, glyph source, GlyphTop and LinkSize.
int TUnfoldedRes::RowHeightNeeded() const {
    const int step = Rows ? Rows->Geometry.oneStep : 38;
    const int glyph = Rows ? Rows->GlyphTop + Rows->LinkSize : 32;
    // Fonts larger than the step still get their line.
    return std::max({step, glyph, TextTop() + LineHeight() + 2});
}

// Draws one row and returns the height it needs, never less than RowHeight. The pen (x, lineTop)
// moves on through meaning, On and Kun, each part starting where the last one stopped, so their
// order matters. layoutColumns calls it with no boxes just to get the height; paintEvent calls it
// to draw and may collect the boxes.
int TUnfoldedRes::RenderRow(ImageSurface& row, const search::UnfoldedRow& r,
                            std::vector<std::pair<QRect, QString>>* boxes) const {
    const search::UnfoldedOptions o = Options();
    // Taken before the list's look applies: the kun kana are grown from the
    // entry's kana font, as the row heights were measured.
    const QFont kunKana = kunFont();
    const ListLookWhileDrawing look;
    const int rowHeight = Rows ? Rows->RowHeight : 38;
    const int link = Rows ? Rows->LinkSize : 24;
    const search::UnfoldedRowGeometry geo = Rows ? Rows->Geometry : search::UnfoldedRowGeometry{};
    const int textLeft = geo.textLeft;
    // Readings keep 20 pixels from the column's edge; a longer line wraps.
    const int right = int(row.Width) - 20;
    const TranscriptionSettings& t = CurrentTranscriptionSettings;
    const bool kana = t.B_hiragana() || t.B_katakana();
    // From the sheets' 24-pixel cells, or the results' kanji font at the glyph size.
    QFont glyph = Kanji24Font.Font.toQFont();
    glyph.setBold(false);
    glyph.setItalic(false);
    // Drawn from a font, the glyph is sized to fill the LinkSize square, the same square KanjiAt
    // takes for a click. Qt refuses a pixel size of 0, hence the floor of 1.
    glyph.setPixelSize(std::max(1, link));
    DrawKanji24(row, r.kanji, GlyphLeft, Rows ? Rows->GlyphTop : 8, Kanji24Font.Color ? Kanji24Font.Color : 0xFF000000,
                Rows ? Rows->GlyphSource : BoF[BoFUnfoldedList], &glyph);
    const QFont text = NickFont.Font.toQFont();
    // The marks' line above, the text line below it.
    const int textTop = TextTop();
    int x = textLeft;
    int lineTop = textTop;
    const int step = geo.wrapStep;
    int bottom = rowHeight;
    // Writes at the pen and moves it on by the text's width and the gap. It refuses empty text and
    // a pen within 2 pixels of the right limit, and tells the caller, who must not add a box or a
    // gap for something not drawn. It does not wrap or shorten a text that is too long.
    const auto put = [&](const QString& s, const QFont& f, QRgb colour, int gap) {
        if (s.isEmpty() || x >= right - 2) return false;
        row.Font = f;
        FillTextOnCanvas(row, s, colour, x, lineTop);
        x += QFontMetrics(f).horizontalAdvance(s) + gap;
        return true;
    };
    // An unedited kanji shows its glyph and this notice alone, whatever the options say, and has
    // no reading boxes.
    if (r.unedited) {
        QFont italic = text;
        italic.setItalic(true);
        put(t3("data not yet edited", "данные не отредактированы", "dati non ancora modificati"), italic,
            UtilityGradeFont.Color ? UtilityGradeFont.Color : 0xFF808080, 0);
        return bottom;
    }
    // The marks stand on a line of their own at the very top and leave the pen alone, so the
    // meaning still starts at textLeft.
    if (o.utility) {
        row.Font = marksFont();
        FillTextOnCanvas(row, r.marks, UtilityGradeFont.Color ? UtilityGradeFont.Color : 0xFF1E641E, x + 5, 0);
    }
    if (o.meaning) {
        // The meaning one point larger than the entry draws it.
        if (DrawNick) {
            // The entry's own drawing of a basic meaning, inline.
            int L = std::max(2, x);
            // DrawNick is given no font, so the extra point goes through the global. It must be
            // taken off again at once: the On readings below are measured from this same size plus
            // 1.
            NickFont.Font.Size += 1;
            DrawNick(row, r.kanji, L, textTop);
            NickFont.Font.Size -= 1;
            x = L;
        } else {
            put(r.meaning, grown(text, 1), NickFont.Color, 0);
        }
    }
    // The On readings keep a gap from what stands before them, or start a
    // new line when they would not fit after it; measured in the On font at
    // the meaning's size (kana keep the meaning's font).
    const double ws = WorkScale > 0 ? WorkScale : 1.0;
    {
        // Measured in the form in which put would write them, transcribed and in capitals, since
        // capitals are wider.
        QStringList up;
        for (const QString& one : r.on) up << (Transcribe ? Transcribe(one) : one).toUpper();
        QFont measure = grown(text, 1);
        if (!kana) {
            measure = OnyomiFont.Font.toQFont();
            measure.setPointSizeF(NickFont.Font.Size + 1);
        }
        // In a row 400 wide, readings of 150 pixels may start at 400 - 150 - 20 = 230 at the
        // latest: a pen at 240 goes to a new line, one at 200 stays and only adds the gap. A pen
        // still at textLeft never wraps, as that would leave an empty line above.
        if (x > textLeft && x > int(row.Width) - QFontMetrics(measure).horizontalAdvance(up.join(QStringLiteral(", "))) - 20) {
            x = textLeft;
            lineTop += step;
            // The row grows so that the new line lies inside it; otherwise the picture would end
            // before the text does.
            bottom = std::max(bottom, lineTop + QFontMetrics(text).height() + 2);
        } else {
            x += RoundHalfEven((kana ? 16 : 12) * ws);
        }
    }
    // After the On readings: a little more on a scaled screen and in kana.
    const int afterOn = (ws > 1 ? RoundHalfEven(2 * ws) : 0) + (kana ? RoundHalfEven(4 * ws) : 0);
    if (o.on) {
        // A stored "-" is not passed on for drawing. DrawOn, where set, gets the stored string and
        // draws it by itself; the branch below writes the transcribed readings in bold only when
        // there is no DrawOn.
        if (!r.onStored.isEmpty() && r.onStored != QLatin1String("-") && DrawOn) {
            int L = x;
            DrawOn(row, r.onStored, L, lineTop);
            // A box is kept only if the drawing moved the pen, so no empty rectangle can catch the
            // pointer.
            if (boxes && L > x)
                boxes->emplace_back(QRect(x, lineTop, L - x, QFontMetrics(text).height()), r.onStored + u'/');
            x = L + afterOn;
        } else if (!r.on.isEmpty() && !DrawOn) {
            QStringList up;
            for (const QString& s : r.on) up << (Transcribe ? Transcribe(s) : s).toUpper();
            QFont bold = text;
            bold.setBold(true);
            const int from = x;
            if (put(up.join(QStringLiteral(", ")), bold, OnyomiFont.Color, 0)) {
                if (boxes) boxes->emplace_back(QRect(from, lineTop, x - from, QFontMetrics(text).height()), r.onStored + u'/');
                x += afterOn;
            }
        }
        // A kanji made in Japan: the mark in words unless kana draw it.
        if (r.kokuji && !(kana && DrawOn)) {
            // With "-" stored no reading was drawn before the mark, so it gets a gap of its own
            // here.
            if (r.onStored == QLatin1String("-")) x += 10;
            QFont k = text;
            // One point below the meaning's font but never under 6.
            k.setPointSizeF(std::max(6.0, text.pointSizeF() - 1));
            put(TranscribeReading(QStringLiteral("kokuji"), 0), k, KokujiFont.Color, 4);
        }
    }
    if (o.kun) {
        // Measured in the transcription font two points larger, drawn in the
        // kana font two points larger (kana from the kana glyph source).
        const QFont measure = grown(TranscriptionFont.Font.toQFont(), 2);
        const QFont& kanaFont = kunKana;
        // The size is handed on in pixels: a font of 12 points becomes 16.
        const double size = kanaFont.pixelSize() > 0 ? kanaFont.pixelSize() : kanaFont.pointSizeF() * 4.0 / 3.0;
        const int kunHeight = QFontMetrics(kanaFont).height();
        const bool kanaSheets = BoF[BoFCount - 1] == GlyphSourceSheets;
        // Vertical shift that lines the readings up with the text: up by 1 for transcription, down
        // by 2 for kana from sheets, none for kana from a font.
        const int dy = !kana ? -1 : kanaSheets ? 2 : 0;
        const QRgb colour = TranscriptionFont.Color ? TranscriptionFont.Color : 0xFF800000;
        // The list's readings stay out of any view's plain-text copy.
        ReadingPlainCopy* const copy = std::exchange(ReadingCopy, nullptr);
        // The drill's wanted kana height is the list's while its Kun readings are drawn.
        if (SetWantedKanaHeight && !r.kun.isEmpty()) SetWantedKanaHeight(16);
        // Sets the wanted height back to 0 when the block ends, under the same condition as the
        // call above, so that the two calls come in pairs.
        const auto wanted = qScopeGuard([this, &r] {
            if (SetWantedKanaHeight && !r.kun.isEmpty()) SetWantedKanaHeight(0);
        });
        bool first = true;
        for (const QString& part : r.kun) {
            // Kana readings go on as stored. Transcribed ones go to the drawing without long vowel
            // marks; the marks are added below only for the text that is measured.
            const QString shown = kana ? part : (TranscribeForPictures ? TranscribeForPictures(part) : part);
            // Measured in the font it is drawn in too, where that is the wider:
            // a reading must not run past the column.
            const QString asText = kana ? ReadingsTextInKana(part) : ApplyLongVowelMarks(shown);
            const int w = std::max(QFontMetrics(measure).horizontalAdvance(asText),
                                   QFontMetrics(kanaFont).horizontalAdvance(asText));
            // The comma is written before the wrap is decided, so it stays at the end of the line
            // it closes and does not open the next one.
            if (!first) {
                row.Font = kanaFont;
                FillTextOnCanvas(row, QStringLiteral(","), colour, x, lineTop + dy);
                x += kana ? 2 : 1;
            }
            // A reading that would pass the edge goes to a line of its own.
            if (x + 8 + w > right && x > textLeft + 5) {
                // With the right limit at 380, a pen at 300 and a reading of 80 reach 300 + 8 + 80
                // = 388 and wrap, while a pen at 290 reaches 378 and stays. A pen already at the
                // line's start does not wrap again, so a reading wider than the column is drawn
                // there as it is.
                lineTop += step + 2;
                x = textLeft + 5;
            } else {
                x += 7;
            }
            const int from = x;
            DrawReadingsText(row, x, lineTop + dy, shown, colour, kanaFont, size);
            // An upward shift is not taken off the height; only a downward one adds to it.
            bottom = std::max(bottom, lineTop + std::max(0, dy) + kunHeight + 2);
            if (boxes) boxes->emplace_back(QRect(from, lineTop, x - from, kunHeight), part + u'/');
            first = false;
        }
        // Put back by hand, unlike the wanted height above: a return added between here and the
        // exchange would leave the global empty for the other views.
        ReadingCopy = copy;
    }
    return bottom;
}

// Three outcomes in a fixed order: over a glyph the kanji's hint, over a reading its own hint,
// anywhere else the hint is hidden. The first two return early so that they do not reach the
// hiding at the end.
void UnfoldedRowsView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    const int kanji = KanjiAt(at);
    setCursor(kanji > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (kanji > 0 && m_owner->ShowKanjiHint) {
        // Below the glyph, where the pointer is along the row.
        for (int i = FirstRow; i < rangeEnd(); ++i)
            if (const QRect r = RowRect(i); r.contains(at)) {
                m_owner->ShowKanjiHint(kanji, mapToGlobal(QPoint(at.x(), r.bottom() + 4)));
                break;
            }
        return;
    }
    // Over a reading box the hint stays while the pointer moves along it.
    if (kanji == 0 && m_owner->ShowReadingHint && TFloatingHint::TranscriptionHintMode() > 0)
        for (const auto& [row, spans] : m_readingSpans)
            for (const auto& [rect, reading] : spans)
                if (row >= FirstRow && row < rangeEnd() && rect.contains(at)) {
                    // Rows painted here under an earlier layout may still have boxes in the map,
                    // which is why the row is checked against the present range first. Both lower
                    // corners of the reading are given, in screen coordinates.
                    m_owner->ShowReadingHint(reading, mapToGlobal(QPoint(rect.left(), rect.bottom())),
                                             mapToGlobal(QPoint(rect.right(), rect.bottom())));
                    return;
                }
    if (m_owner->HideKanjiHint) m_owner->HideKanjiHint();
}

void UnfoldedRowsView::leaveEvent(QEvent*) {
    // A pointer that leaves straight from a glyph or a reading sends no further move event here,
    // so the hint has to be hidden here too.
    if (m_owner->HideKanjiHint) m_owner->HideKanjiHint();
}

// Acts on release, and only if the pointer is over a glyph at that moment. The modifier keys
// choose what happens with the kanji, see showEntryOf.
void UnfoldedRowsView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const int k = KanjiAt(e->position().toPoint());
    if (k > 0) m_owner->showEntryOf(k, e->modifiers());
}

// The frame ------------------------------------------------------------------------

namespace {

// The caption's size before any shrinking, used for the first set-up and as the start of each new
// fit.
constexpr qreal CaptionPointSize = 13;

// The caption shrinks until it fits its width: a long Russian caption at
// the largest interface size needs less than 7 points.
void fitCaption(QLabel* l) {
    QFont f = l->font();
    // Starts from the full size each time, not from the last result, so that a caption made small
    // in a narrow frame grows again in a wide one.
    f.setPointSizeF(CaptionPointSize);
    // Goes down by half points and stops at 5 even if the text is still too wide, so the loop ends
    // for a label of no width too.
    while (f.pointSizeF() > 5 && QFontMetrics(f).horizontalAdvance(l->text()) > l->width())
        f.setPointSizeF(f.pointSizeF() - 0.5);
    l->setFont(f);
}

}  // namespace

TUnfoldedRes::TUnfoldedRes(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("UnR"));
    // Two forms of one reading: this one carries long vowel marks and serves plain text and the On
    // readings, the next one leaves them out for DrawReadingsText. RenderRow adds the marks itself
    // when it measures.
    Transcribe = [](const QString& r) { return ApplyLongVowelMarks(TranscribeReading(r, 1)); };
    TranscribeForPictures = [](const QString& r) { return TranscribeReading(r, 1); };
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(8, 4, 8, 4);
    top->setSpacing(2);
    auto* head = new QHBoxLayout;
    auto* captions = new QVBoxLayout;
    CaptionLabel = new QLabel(this);
    CaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
    QFont big = CaptionLabel->font();
    big.setPointSizeF(CaptionPointSize);
    CaptionLabel->setFont(big);
    // A flashcard group's name can be long: the caption takes the room it is
    // given and a smaller font (fitCaption) rather than widening the panel.
    CaptionLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    CaptionLabel2 = new QLabel(this);
    CaptionLabel2->setWordWrap(true);
    captions->addWidget(CaptionLabel);
    captions->addWidget(CaptionLabel2);
    // Narrowed to the first column, the headings keep to the left: the room
    // beyond them goes to a spacer (a narrowed label alone would be centred).
    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(0, 0, 0, 0);
    captionRow->setSpacing(0);
    captionRow->addLayout(captions, 1);
    captionRow->addStretch(0);
    head->addLayout(captionRow, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    TButton = bar(this, QStringLiteral("T"));
    TButton->setCheckable(true);
    HistoryButton = bar(this, QStringLiteral("H"));
    OptionsButton = bar(this, QStringLiteral("⚙"));
    OrderButton = bar(this, QStringLiteral("↕"));
    ExportButton = bar(this, QStringLiteral("→"));
    ImportButton = bar(this, QStringLiteral("←"));
    GButton = bar(this, QStringLiteral("G+"));
    MaximizeButton = bar(this, QStringLiteral("⇔"));
    MinimizeButton = bar(this, QStringLiteral("⇥"));
    TButton->setObjectName(QStringLiteral("TButton"));
    HistoryButton->setObjectName(QStringLiteral("HistoryButton"));
    GButton->setObjectName(QStringLiteral("GButton"));
    MaximizeButton->setObjectName(QStringLiteral("MaximizeButton"));
    MinimizeButton->setObjectName(QStringLiteral("MinimizeButton"));
    OptionsButton->setObjectName(QStringLiteral("OptionsButton"));
    OrderButton->setObjectName(QStringLiteral("OrderButton"));
    ExportButton->setObjectName(QStringLiteral("ExportButton"));
    ImportButton->setObjectName(QStringLiteral("ImportButton"));
    // Of the two buttons just one is on view at a time; the frame starts folded, so this one waits
    // until MaximizeButtonClick shows it.
    MinimizeButton->hide();
    row1->addWidget(TButton);
    row1->addWidget(HistoryButton);
    row1->addWidget(GButton);
    row1->addWidget(MaximizeButton);
    row1->addWidget(MinimizeButton);
    row2->addWidget(OptionsButton);
    row2->addWidget(OrderButton);
    row2->addWidget(ExportButton);
    row2->addWidget(ImportButton);
    buttons->addLayout(row1);
    buttons->addLayout(row2);
    head->addLayout(buttons);
    top->addLayout(head);
    auto* pageRow = new QHBoxLayout;
    ShownNumbersLabel = new QLabel(this);
    ShowMoreButton = new QPushButton(this);
    pageRow->addWidget(ShownNumbersLabel);
    pageRow->addWidget(ShowMoreButton);
    pageRow->addStretch(1);
    // This row has to stay the second item of the layout: layoutColumns asks for itemAt(1) to find
    // where the heading ends.
    top->addLayout(pageRow);
    ScrollB = new QScrollArea(this);
    // The scroll area must not stretch the rows; relayout gives the widget its size itself.
    ScrollB->setWidgetResizable(false);
    Rows = new UnfoldedRowsView(this);
    ScrollB->setWidget(Rows);
    // One wheel notch is one row (the box's own wheel step is off).
    ScrollB->viewport()->installEventFilter(this);
    top->addWidget(ScrollB, 1);
    // The memo and the scroll box share one place, and render shows one and hides the other.
    // layoutColumns also uses the memo's position to put the scroll box back into the layout.
    PTRE = new QPlainTextEdit(this);
    PTRE->setReadOnly(true);
    PTRE->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    PTRE->hide();
    top->addWidget(PTRE, 1);
    // Takes the room below the heading while the scroll box stands apart.
    top->addStretch(0);
    ShownNumbersLabel->hide();
    ShowMoreButton->hide();

    SettingsPopupMenu = new QMenu(this);
    const auto option = [this](QMenu* m) {
        QAction* a = m->addAction(QString());
        a->setCheckable(true);
        a->setChecked(true);
        // Connected to triggered, which Qt emits for the user's choice but not for setChecked, so
        // SetOptions can set the checks without a redraw for each.
        connect(a, &QAction::triggered, this, [this] { Redisplay(); });
        return a;
    };
    ShowUtilityIndex = option(SettingsPopupMenu);
    ShowMeaning = option(SettingsPopupMenu);
    ShowOnyomi = option(SettingsPopupMenu);
    ShowKunyomi = option(SettingsPopupMenu);
    SettingsPopupMenu->addSeparator();
    Reload = SettingsPopupMenu->addAction(QString());
    // Sorts and draws the codes already held, from the first page; the list's source is not asked
    // again.
    connect(Reload, &QAction::triggered, this, [this] { Redisplay(); });
    OptionsButton->setMenu(SettingsPopupMenu);
    OptionsButton->setPopupMode(QToolButton::InstantPopup);

    ulOrderMenu = new QMenu(this);
    auto* orders = new QActionGroup(this);
    const auto order = [&](int tag) {
        QAction* a = ulOrderMenu->addAction(QString());
        a->setCheckable(true);
        // The order's number travels as the action's data. sortCodes reads it back and tells
        // orders from the two directions by it, since those carry none.
        a->setData(tag);
        orders->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] {
            // A list with its own order (history, groups) only remembers whether it is kept
            // as it is; the order for other lists stays the user's earlier choice.
            if (ulResultsAsTheyAre->isVisible())
                OriginalOrderByDefault = a == ulResultsAsTheyAre;
            else
                OrderWhenNotOriginal = a->data().toInt();
            Redisplay();
        });
        return a;
    };
    ulResultsByUtility = order(search::OrderByUtility);
    ulResultsByEntryNumber = order(search::OrderByEntryNumber);
    ulResultsByStrokesNumber = order(search::OrderByStrokes);
    ulResultsByOnyomiGojuon = order(search::OrderByOnGojuon);
    ulResultsByOnyomiRomaji = order(search::OrderByOnRomaji);
    ulResultsAsTheyAre = order(search::OrderAsTheyAre);
    // Hidden until setupAsTheyAreItem finds a list with an order of its own. Its visibility is
    // also the test for such a list, here in the menu and in sortCodes.
    ulResultsAsTheyAre->setVisible(false);
    ulResultsByUtility->setChecked(true);
    ulOrderMenu->addSeparator();
    // A group of its own, so that choosing a direction does not uncheck the chosen order.
    auto* direction = new QActionGroup(this);
    ulAscendingOrder = ulOrderMenu->addAction(QString());
    ulDescendingOrder = ulOrderMenu->addAction(QString());
    for (QAction* a : {ulAscendingOrder, ulDescendingOrder}) {
        a->setCheckable(true);
        direction->addAction(a);
        connect(a, &QAction::triggered, this, [this] { Redisplay(); });
    }
    ulAscendingOrder->setChecked(true);
    OrderButton->setMenu(ulOrderMenu);
    OrderButton->setPopupMode(QToolButton::InstantPopup);

    connect(TButton, &QToolButton::clicked, this, [this] { TButtonClick(); });
    connect(HistoryButton, &QToolButton::clicked, this, [this] { HistoryButtonClick(); });
    connect(ExportButton, &QToolButton::clicked, this, [this] { ExportButtonClick(); });
    connect(ImportButton, &QToolButton::clicked, this, [this] { ImportButtonClick(); });
    connect(ShowMoreButton, &QPushButton::clicked, this, [this] { ShowMoreButtonClick(); });
    connect(GButton, &QToolButton::clicked, this, [this] { GButtonClick(); });
    connect(MaximizeButton, &QToolButton::clicked, this, [this] { MaximizeButtonClick(); });
    connect(MinimizeButton, &QToolButton::clicked, this, [this] { MinimizeButtonClick(); });
    ExportButton->setEnabled(false);
    GButton->setEnabled(false);
    // Comes last because it writes to the labels, buttons and menu actions, all of which must
    // exist by now.
    SwitchLanguage();
}

void TUnfoldedRes::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    SetSizes();
}

// Works out from the frame's width how many columns there are and how wide, then lays them out.
// Called on each resize, at the start of render and whenever the panel is widened or folded.
void TUnfoldedRes::SetSizes() {
    if (!Rows) return;
    // Columns of the basic width, as many as the frame holds; one column
    // whatever the frame is narrower than.
    const int b = std::min(std::clamp(BasicWidth > 0 ? BasicWidth : 400, 150, 4000), std::max(1, MaxBitmapWidth));
    const int before = Rows->NumberOfColumns;
    // Whole columns only: a frame of 900 with a basic width of 400 holds 2. A frame narrower than
    // one column still gets one, which then takes the frame's width less 20.
    const int n = std::max(1, width() / b);
    Rows->NumberOfColumns = n;
    if (n == 1) {
        MarginWidth = 0;
        ColumnWidth = width() - 20;
    } else {
        // The room left over beyond the margins widens every column alike.
        MarginWidth = 20;
        // For 2 columns of 400 in a frame of 900 the spare is 100; less one margin of 20 that
        // leaves 80, so each column becomes 440, and 440 + 20 + 440 fills the frame. In a frame of
        // 810 the spare 10 does not cover the margin and the columns stay at 400.
        const int spare = width() - n * b;
        ColumnWidth = spare > MarginWidth * (n - 1) ? b + (spare - MarginWidth * (n - 1)) / n : b;
    }
    Rows->LinesInImage = PlainTextMode ? 30 : 20;
    // The heading keeps to the first column when others stand beside it.
    const int captionWidth = n > 1 ? ColumnWidth : QWIDGETSIZE_MAX;
    CaptionLabel->setMaximumWidth(captionWidth);
    CaptionLabel2->setMaximumWidth(captionWidth);
    layoutColumns();
    fitCaption(CaptionLabel);
    // A list on view is drawn again, from its first page, in its new columns.
    if (isVisible() && !m_rendering && before > 0 && Rows->NumberOfColumns != before) Redisplay();
}

// Brings the number of fixed columns to one less than the total, places the scroll box, measures
// the rows and deals them out from the left; whatever does not fit goes to Rows, the scrolling
// last column. The metrics on Rows must be up to date before the call, as the heights rest on them
// and the other columns copy them.
void TUnfoldedRes::layoutColumns() {
    if (!Rows) return;
    const int n = PlainTextMode ? 1 : Rows->NumberOfColumns;
    while (int(FixedColumns.size()) < n - 1) {
        auto* column = new UnfoldedRowsView(this);
        // The view's constructor gives it no Qt parent, so the frame becomes the parent here. A
        // child added to a frame already on view stays hidden until setVisible below.
        column->setParent(this);
        column->installEventFilter(this);
        FixedColumns.push_back(column);
    }
    while (int(FixedColumns.size()) > n - 1) {
        delete FixedColumns.back();
        FixedColumns.pop_back();
    }
    auto* top = static_cast<QVBoxLayout*>(layout());
    // The result is -1 while the scroll box stands apart from the layout, as it does with several
    // columns.
    const int inLayout = top->indexOf(ScrollB);
    if (n > 1) {
        // Only the last column scrolls; it stands at the frame's right, under
        // the two rows of buttons (at 32 the second row would lie on its top
        // edge and the Import button on its scroll bar's arrow).
        if (inLayout >= 0) top->removeWidget(ScrollB);
        // Forces the layout to be worked out now; otherwise the Import button's geometry read next
        // could still be the old one.
        top->activate();
        // With the Import button ending at 47, the box starts at 47 + 1 + 4 = 52; 32 is only the
        // least value.
        const int scrollTop = std::max(32, ImportButton->geometry().bottom() + 1 + 4);
        ScrollB->setGeometry(width() - ColumnWidth - 7, scrollTop, ColumnWidth, std::max(1, height() - scrollTop - 4));
        // Qt stacks children made later above earlier ones, so without this a column widget could
        // cover the buttons.
        for (QToolButton* b : {TButton, HistoryButton, GButton, MaximizeButton, MinimizeButton, OptionsButton,
                               OrderButton, ExportButton, ImportButton})
            b->raise();
    } else if (inLayout < 0) {
        top->insertWidget(top->indexOf(PTRE), ScrollB, 1);
    }
    const int count = int(ShownRows.size());
    const int lines = Rows->LinesInImage;
    // Draws rows into throwaway pictures just to learn their heights. The list of heights must
    // already have its full length, and the width must be the one the row will be painted with.
    const auto measure = [this](int from, int to, int w) {
        for (int i = from; i < to; ++i) {
            ImageSurface scratch(w, Rows->RowHeight * 6);
            PrepareImageBitmap(scratch, 0xFFFFFFFF, 0);
            // Held to 6 plain rows, which is as tall as the scratch picture is.
            RowHeights[size_t(i)] = std::min(Rows->RowHeight * 6, RenderRow(scratch, ShownRows[size_t(i)], nullptr));
            EndImageScene(scratch);
        }
    };
    // Each row starts at the plain height, which is also what stays when nothing is measured, as
    // in plain text mode.
    RowHeights.assign(size_t(count), Rows->RowHeight);
    const bool pictures = count > 0 && !PlainTextMode;
    int next = 0;
    if (n > 1) {
        // It is not known yet which rows land in the fixed columns, so all are measured at their
        // width; the rest are measured again below at the scroll box's width.
        if (pictures) measure(0, count, std::max(1, ColumnWidth));
        top->activate();
        const int belowHeading = top->itemAt(1) ? top->itemAt(1)->geometry().bottom() + 4 : 0;
        for (int c = 0; c < n - 1; ++c) {
            UnfoldedRowsView* column = FixedColumns[size_t(c)];
            const int y = c == 0 ? std::max(FirstColumnTop, belowHeading) : 5;
            // These columns do not scroll: a row that would pass the frame's
            // bottom goes on in the next column.
            const int room = height() - y - 4;
            // Starting at 4 and asking for 4 more below repeats the margins of RowRect and
            // relayout. With a room of 300 and rows of 38, seven rows need 4 + 266 + 4 = 274 and
            // fit, while the eighth would need 312 and goes on to the next column.
            int used = 4, rows = 0;
            column->FirstRow = next;
            while (pictures && next < count && rows < lines && used + RowHeights[size_t(next)] + 4 <= room) {
                used += RowHeights[size_t(next)];
                ++next;
                ++rows;
            }
            // The end is exclusive and the next column starts at the same index, so no row is
            // shown twice or left out.
            column->EndRow = next;
            column->RowHeight = Rows->RowHeight;
            column->LinkSize = Rows->LinkSize;
            column->GlyphTop = Rows->GlyphTop;
            column->GlyphSource = Rows->GlyphSource;
            column->Geometry = Rows->Geometry;
            column->move((ColumnWidth + MarginWidth) * c, y);
            column->relayout();
            column->setVisible(!PlainTextMode);
        }
    }
    Rows->FirstRow = next;
    // The scrolling column takes all that is left, however much; -1 is read by rangeEnd as the end
    // of the list.
    Rows->EndRow = -1;
    if (pictures) measure(next, count, std::max(200, ScrollB->viewport()->width()));
    Rows->relayout();
}

// True when nothing has been listed yet or when the last render was made for another number of
// columns. A frame on view is redrawn by SetSizes itself, which brings the remembered number up to
// date; so a change of columns is mostly reported for a hidden frame.
bool TUnfoldedRes::RefillDue() {
    SetSizes();  // the columns of the frame's present width, shown or not
    return TotalChislo == 0 || (Rows && Rows->NumberOfColumns != OldNumberOfColumns);
}

void TUnfoldedRes::showEvent(QShowEvent* e) {
    QFrame::showEvent(e);
    // While the frame was hidden, the positions of the buttons and the viewport's size may not
    // have been final, so the rows are dealt out once more.
    layoutColumns();
}

// Rewrites the frame's own texts but not the rows: meanings already taken into ShownRows stay in
// the language they were made in until the next render, which calls this too.
void TUnfoldedRes::SwitchLanguage() {
    TButton->setToolTip(t3("Plain text output<br>for selecting and copying",
                           "Текстовый вывод с возможностью<br>выделения и копирования", "Testo normale"));
    HistoryButton->setToolTip(t3("Session history<br>(all shown characters)",
                                 "История сеанса<br>(все просмотренные иероглифы)",
                                 "Cronologia della sessione<br>(tutti i caratteri mostrati)"));
    OptionsButton->setToolTip(t3("Settings and options", "Установки и опции", "Impostazioni e opzioni"));
    OrderButton->setToolTip(t3("Arrange characters by...", "Расположение иероглифов", "Ordina caratteri per..."));
    ExportButton->setToolTip(t3("Send to search results", "Вывести в результатах поиска", "Invia a risultati di ricerca"));
    ImportButton->setToolTip(t3("Import from search results", "Взять из результатов поиска",
                                "Importa dai risultati di ricerca"));
    GButton->setToolTip(t3("Add all to a flashcard group", "Добавить все в учебную группу",
                           "Aggiungi tutti a un gruppo di flashcard"));
    MaximizeButton->setToolTip(t3("Expand", "Развернуть на все окно", "Espandi"));
    MinimizeButton->setToolTip(t3("Fold back", "Свернуть в одну колонку", "Richiudi"));
    ShowUtilityIndex->setText(t3("Show utility indexes", "Выводить индексы употребимости", "Mostra l'indice delle utilità"));
    ShowMeaning->setText(t3("Show meanings", "Выводить значения", "Mostra i significati"));
    ShowOnyomi->setText(t3("Show On readings", "Выводить онъёми", "Mostra la lettura On"));
    ShowKunyomi->setText(t3("Show Kun readings", "Выводить кунъёми", "Mostra la lettura Kun"));
    ShowMoreButton->setText(t3("Show more...", "Показать еще...", "Mostra di più..."));
    Reload->setText(t3("Reload", "Перезагрузить", "Ricarica"));
    ulResultsByEntryNumber->setText(t3("by entry numbers", "по номерам статей", "per numero della voce"));
    ulResultsByStrokesNumber->setText(t3("by number of strokes", "по числу штрихов", "per numero di tratti"));
    ulResultsByUtility->setText(t3("by utility", "по употребимости", "per utilità"));
    ulResultsByOnyomiGojuon->setText(t3("by On readings  (gojuon)", "по онным чтениям  (годзюон)", "per lettura On  (gojuon)"));
    ulResultsByOnyomiRomaji->setText(t3("by On readings  (alphabet)", "по онным чтениям  (алфавит)", "per lettura On  (alfabeto)"));
    ulAscendingOrder->setText(t3("in ascending order", "в прямом порядке", "in ordine ascendente"));
    ulDescendingOrder->setText(t3("in descending order", "в обратном порядке", "in ordine discendente"));
    setupAsTheyAreItem();
    CaptionLabel2->setText(search::UnfoldedSubheading(InterfaceLanguage, Options()));
    // The marks of a utility group's heading follow the interface too, and a
    // group's quotation marks the program's present ones.
    if (!EnglishCaption.isEmpty()) {
        // The captions are made anew from the kept Heading instead of being translated, which is
        // why fill stores it together with the count.
        Heading.russianInterface = InterfaceLanguage == LangRussian;
        const search::ResultCaptions c = search::UnfoldedHeading(withQuotes(Heading));
        EnglishCaption = c.english;
        RussianCaption = c.russian;
        ItalianCaption = c.italian;
    }
    CaptionLabel->setText(Caption());
    fitCaption(CaptionLabel);
    writeShownNumbers();
}

void TUnfoldedRes::writeShownNumbers() {
    const search::UnfoldedPage page = search::UnfoldedPaging(TotalChislo, StartPoint, PlainTextMode, InterfaceLanguage);
    // A flashcard group says how many kanji it holds, unless a page is named.
    const bool group = BackupedSource == search::UnfoldedGroup || BackupedSource == search::UnfoldedRandomGroup;
    const QString label = !page.label.isEmpty() || !group ? page.label
                                                          : search::UnfoldedGroupCountLabel(TotalChislo, InterfaceLanguage);
    ShownNumbersLabel->setText(label);
    ShownNumbersLabel->setVisible(!label.isEmpty());
}

// The menu's check marks are the options themselves; no second copy exists that could differ from
// them.
search::UnfoldedOptions TUnfoldedRes::Options() const {
    search::UnfoldedOptions o;
    o.utility = ShowUtilityIndex->isChecked();
    o.meaning = ShowMeaning->isChecked();
    o.on = ShowOnyomi->isChecked();
    o.kun = ShowKunyomi->isChecked();
    return o;
}

// Changes the menu only. The list on view stays as it is until something draws it again, such as
// Redisplay.
void TUnfoldedRes::SetOptions(const search::UnfoldedOptions& o) {
    ShowUtilityIndex->setChecked(o.utility);
    ShowMeaning->setChecked(o.meaning);
    ShowOnyomi->setChecked(o.on);
    ShowKunyomi->setChecked(o.kun);
}

QString TUnfoldedRes::Caption() const { return Tr3(RussianCaption, EnglishCaption, ItalianCaption); }

// Names the "as they are" item after the list's source and shows it for sources with an order of
// their own. ExportButtonClick tests the same four numbers, so the two belong together. It reads
// BackupedSource, which must be set before the call.
void TUnfoldedRes::setupAsTheyAreItem() {
    const int m = BackupedSource;
    const bool natural = m == 2 || m == 5 || m == 6 || m == 7;
    if (m == 2 || m == 5) ulResultsAsTheyAre->setText(t3("as they are in the group", "как в группе", "come essi sono nel gruppo"));
    else if (m == 6) ulResultsAsTheyAre->setText(t3("by time of browsing", "по времени просмотра", "per tempo di navigazione"));
    else if (m == 7) ulResultsAsTheyAre->setText(t3("as in the clipboard", "как в буфере", "come negli appunti"));
    ulResultsAsTheyAre->setVisible(natural);
}

// First brings the menu in line with the kept preferences and the kind of list, then reads the
// order back from the menu and sorts. What is checked in the menu therefore decides.
void TUnfoldedRes::sortCodes() {
    const auto check = [this](int tag) {
        for (QAction* a : ulOrderMenu->actions())
            if (a->isCheckable() && a->data().isValid() && a->data().toInt() == tag) a->setChecked(true);
    };
    // An order read from the settings shows in the menu.
    if (OrderWhenNotOriginal != m_menuOrder) {
        // Remembers the order last shown in the menu, so that the kept order is put into it only
        // when it has changed and not over the user's choice at each sort.
        m_menuOrder = OrderWhenNotOriginal;
        check(OrderWhenNotOriginal);
    }
    // Lists with an order of their own keep it while the user prefers that;
    // other lists leave "as they are" for the order kept for them.
    if (ulResultsAsTheyAre->isVisible() && OriginalOrderByDefault)
        ulResultsAsTheyAre->setChecked(true);
    else if (!ulResultsAsTheyAre->isVisible() && ulResultsAsTheyAre->isChecked())
        check(OrderWhenNotOriginal);
    int order = OrderWhenNotOriginal;
    // If the user picks strokes for a list with its own order, only OriginalOrderByDefault turns
    // false; the sort still goes by strokes, because it is taken from the checked item and not
    // from OrderWhenNotOriginal.
    for (QAction* a : ulOrderMenu->actions())
        if (a->isCheckable() && a->isChecked() && a->data().isValid()) order = a->data().toInt();
    // The result goes to a list of its own and TheCodes keeps the order of the source, without
    // which "as they are" could not be offered again.
    SortedCodes = search::SortResults(search::PutToSorter(TheCodes), order, ulDescendingOrder->isChecked());
}

// The way in for each new list. The panel is folded first so that the list is drawn at the width
// it will have, and shown only after it has been drawn.
void TUnfoldedRes::ShowList(const std::vector<int>& kanji, const search::UnfoldedHeadingInput& heading,
                            SourceFetch again, int source) {
    // A long list takes a while to read and draw.
    ISmartCursor busy = TSmartCursor::HourGlass();
    // A new list comes folded back.
    foldBack();
    // A source of its own is given where the heading's mode does not tell it: a random choice may
    // end up with the heading of a utility group, and an imported list takes the heading of what
    // was imported.
    SourceTag = source >= 0 ? source : heading.mode;
    m_again = std::move(again);
    fill(kanji, heading);
    render();
    if (ShowPanel) ShowPanel();
}

void TUnfoldedRes::fill(const std::vector<int>& kanji, const search::UnfoldedHeadingInput& heading) {
    TheCodes = kanji;
    TotalChislo = int(kanji.size());
    StartPoint = 0;
    BackupedSource = heading.mode;
    Heading = heading;
    Heading.n = TotalChislo;
    // The order of these two calls matters: this one shows or hides the "as they are" item by the
    // new source, and sortCodes then looks at whether it is visible.
    setupAsTheyAreItem();
    sortCodes();
    Heading.russianInterface = InterfaceLanguage == LangRussian;
    const search::ResultCaptions c = search::UnfoldedHeading(withQuotes(Heading));
    EnglishCaption = c.english;
    RussianCaption = c.russian;
    ItalianCaption = c.italian;
}

// Asks the source once more and falls back on the kanji at hand. The source works on a local list
// and a copy of the heading, so one that returns false leaves the present list untouched. Either
// way the first page is shown.
void TUnfoldedRes::ShowFromOwnSource() {
    ISmartCursor busy = TSmartCursor::HourGlass();
    std::vector<int> kanji;
    search::UnfoldedHeadingInput h = Heading;
    // A source that cannot be asked again keeps the kanji it gave.
    if (m_again && m_again(kanji, h)) {
        fill(kanji, h);
    } else {
        StartPoint = 0;
        sortCodes();
    }
    render();
}

// Gives a loaded flashcard group or, failing that, a utility group. RandomlyChosen has two
// meanings: an index into the loaded groups while RandomFellBack is false, a utility number once
// it is true. Both are kept between calls so that a repeated call finds the same group.
bool TUnfoldedRes::fetchRandomGroup(bool again, std::vector<int>& kanji, search::UnfoldedHeadingInput& h) {
    const auto draw = [this](int bound) {
        // Draw replaces Qt's generator where it is set, and its answer is forced into 0 to bound -
        // 1, so it can serve as an index without a further test.
        return Draw ? std::clamp(Draw(bound), 0, bound - 1) : int(QRandomGenerator::global()->bounded(bound));
    };
    const std::vector<LoadedGroup> groups = LoadedGroups ? LoadedGroups() : std::vector<LoadedGroup>{};
    h = search::UnfoldedHeadingInput{};
    h.mode = search::UnfoldedRandomGroup;
    kanji.clear();
    // Shown again, the list keeps the group it drew.
    if (!again) {
        RandomFellBack = false;
        RandomlyChosen = groups.empty() ? -1 : draw(int(groups.size()));
    }
    if (!RandomFellBack) {
        // The index is tested anew because the loaded groups may have changed since it was drawn.
        // If its group is gone or empty, a repeated call too goes on to draw a utility group.
        if (RandomlyChosen >= 0 && RandomlyChosen < int(groups.size()) && !groups[size_t(RandomlyChosen)].kanji.empty()) {
            const LoadedGroup& g = groups[size_t(RandomlyChosen)];
            kanji = g.kanji;
            h.groupName = g.name;
            h.groupWords = g.words;
            return true;
        }
        // No group, or one without kanji: a utility group drawn at random.
        RandomlyChosen = draw(14);
        RandomFellBack = true;
    }
    h.mode = search::UnfoldedUtility;
    h.grade = RandomlyChosen;
    h.groups = 1;
    // Without a database the heading still stands, over an empty list.
    if (!TheDataModule) return true;
    try {
        db::Statement st(TheDataModule->FDConnection,
                         QStringLiteral("Select Nomer from Kanji where Utility=? order by Nomer"));
        st.bind(1, RandomlyChosen);
        while (st.step()) kanji.push_back(st.columnInt(0));
    } catch (const db::Error&) {
        // An unreadable table shows as an empty group.
        kanji.clear();
    }
    return true;
}

// Only the first call draws; the source handed to ShowList passes true, so switching to plain text
// or widening the panel does not change the group.
void TUnfoldedRes::ShowRandomGroup() {
    std::vector<int> kanji;
    search::UnfoldedHeadingInput h;
    fetchRandomGroup(false, kanji, h);
    ShowList(kanji, h, [this](std::vector<int>& k, search::UnfoldedHeadingInput& hh) {
        return fetchRandomGroup(true, k, hh);
    }, search::UnfoldedRandomGroup);
}

// For changes of order or options: the codes stay, but they are sorted again and the page goes
// back to the first.
void TUnfoldedRes::Redisplay() {
    StartPoint = 0;
    sortCodes();
    render();
}

// Keeps both the page and the scroll position. render moves the list to the top and refills the
// memo, so the positions are taken before it and set after it.
void TUnfoldedRes::TranscriptionChanged() {
    if (ShownRows.empty()) return;
    const int scrolled = ScrollB->verticalScrollBar()->value();
    const int textScrolled = PTRE->verticalScrollBar()->value();
    render();
    ScrollB->verticalScrollBar()->setValue(scrolled);
    PTRE->verticalScrollBar()->setValue(textScrolled);
}

// Turns one page of SortedCodes into ShownRows and puts it on view, as text or in columns. It does
// not sort, so a caller that changes the codes or the order must run sortCodes first.
void TUnfoldedRes::render() {
    // Drawn in the columns of the frame's present width.
    m_rendering = true;
    // The flag keeps SetSizes from calling Redisplay when the number of columns has changed, which
    // would enter render a second time from within.
    SetSizes();
    m_rendering = false;
    const search::UnfoldedPage page = search::UnfoldedPaging(TotalChislo, StartPoint, PlainTextMode, InterfaceLanguage);
    ShownRows.clear();
    const bool ru = InterfaceLanguage == LangRussian;
    const bool iMarks = RussianEdition && CurrentTranscriptionSettings.B_cyrillic();
    for (int i = page.start; i < page.start + page.count && i < int(SortedCodes.size()); ++i) {
        const int k = SortedCodes[size_t(i)];
        // A code outside the array still gets a row, made from this empty element, so the rows
        // keep step with the page's count. Code 0 counts as outside.
        static const TKanjiArrayElement none;
        const TKanjiArrayElement& e = (k > 0 && k < int(KanjiArray.size())) ? KanjiArray[size_t(k)] : none;
        ShownRows.push_back(search::MakeUnfoldedRow(k, KanjiText(k), e, ru, iMarks));
    }
    // Every rendering writes the frame's texts in the interface language.
    SwitchLanguage();
    ShowMoreButton->setVisible(page.more);
    // Export sends the whole list and so depends on the total; the group button adds the page on
    // view and also needs its callback.
    ExportButton->setEnabled(TotalChislo > 0);
    GButton->setEnabled(!ShownRows.empty() && bool(AddToFlashcardGroup));
    if (PlainTextMode) {
        // The memo's own font, with the Japanese fallback that draws every kanji at the text's height.
        TFontSpec memo = KunTranslationFont.Font;
        if (!LinuxFontFamily.isEmpty()) memo.Family = LinuxFontFamily;
        // Three points larger, freed of the scale and rounded to a whole number: 12 points at a
        // scale of 1.25 give 15 / 1.25 = 12.
        memo.Size = std::nearbyint((KunTranslationFont.Font.Size + 3) / (WorkScale > 0 ? WorkScale : 1.0));
        memo.Bold = memo.Italic = false;
        PTRE->setFont(memo.toQFont());
        PTRE->setPlainText(PlainTextLines().join(QLatin1Char('\n')));
        ScrollB->hide();
        PTRE->show();
        for (UnfoldedRowsView* column : FixedColumns) column->hide();
    } else {
        PTRE->hide();
        ScrollB->show();
        // These steps build on one another: RowHeightNeeded reads the glyph source, the geometry,
        // LinkSize and GlyphTop from Rows, and layoutColumns then measures with all of them and
        // copies them to the other columns.
        Rows->GlyphSource = BoF[BoFUnfoldedList];
        Rows->Geometry = CurrentGeometry();
        Rows->LinkSize = Rows->Geometry.linkSize;
        // The glyph keeps inside its row's picture.
        Rows->GlyphTop = std::max(0, RoundHalfEven(Rows->Geometry.glyphTop * (WorkScale > 0 ? WorkScale : 1.0)));
        Rows->RowHeight = RowHeightNeeded();
        layoutColumns();
        ScrollB->ensureVisible(0, 0);
    }
    // Noted only here, at the end of a full drawing, so that RefillDue can tell whether the frame
    // has since come to hold another number of columns.
    if (Rows) OldNumberOfColumns = Rows->NumberOfColumns;
}

// Covers the page on view, in its order. The result is one string a row, which render joins for
// the memo.
QStringList TUnfoldedRes::PlainTextLines() const {
    QStringList lines;
    const search::UnfoldedOptions o = Options();
    const TranscriptionSettings& t = CurrentTranscriptionSettings;
    search::UnfoldedKanaText kana;
    if (t.B_hiragana() || t.B_katakana()) {
        kana.on = OnPlainText;
        const bool katakana = t.B_katakana();
        // The choice of kana is captured by value, as the lambda is run later by
        // UnfoldedPlainTextLine.
        kana.kun = [katakana](const QString& kun) { return ReadingToKanaText(kun, katakana); };
    }
    // Kun kana are set only for hiragana or katakana, so their presence marks the kana mode; a
    // null pointer leaves the line to Transcribe.
    const search::UnfoldedKanaText* inKana = kana.kun ? &kana : nullptr;
    for (const search::UnfoldedRow& r : ShownRows)
        lines << search::UnfoldedPlainTextLine(r, o, InterfaceLanguage, Transcribe, inKana);
    return lines;
}

void TUnfoldedRes::ShowMoreButtonClick() {
    const search::UnfoldedPage page = search::UnfoldedPaging(TotalChislo, StartPoint, PlainTextMode, InterfaceLanguage);
    if (!page.more) return;
    ISmartCursor busy = TSmartCursor::HourGlass();
    // The next page replaces the present one and is not added to it: after a page of 20 from 0 the
    // list shows what starts at 20. The order was fixed by the last sort and is not worked out
    // again.
    StartPoint = page.start + page.count;
    render();
}

void TUnfoldedRes::TButtonClick() {
    PlainTextMode = TButton->isChecked();
    if (PlainTextMode) {
        // Must come before the list is fetched again, since the heading made then is written with
        // these marks. They stay in force after plain text mode is left.
        const search::QuoteMarks q = search::PlainTextQuoteMarks(RussianEdition, LocaleLanguageName);
        QuoteOpen = q.open;
        QuoteClose = q.close;
    }
    // The page length differs between text and pictures, so a list starts again from its first
    // page. An empty one is still rendered, to exchange the scroll box and the memo.
    if (TotalChislo > 0) ShowFromOwnSource();
    else render();
    if (PlainTextMode) PTRE->setFocus();
}

namespace {

// The results panel's kanji as shown there, and the kind of list they make.
bool fromResults(const TLookUpRes* results, std::vector<int>& kanji, search::UnfoldedHeadingInput& h) {
    if (!results) return false;
    // The panel's count and its list of codes are separate fields, so the smaller of the two is
    // taken; a negative count ends as an empty list through the max below.
    const int n = std::min<int>(results->Chislo, int(results->KanjiTags.size()));
    h = search::UnfoldedHeadingInput{};
    // Each case fills only the heading fields its kind of list needs, and the rest keep their
    // defaults. An unlisted type counts as a plain import.
    switch (results->BackupedCaptionType) {
    case 2: h.mode = search::UnfoldedClipboard; break;
    case 3:
        h.mode = search::UnfoldedGroup;
        h.groupName = results->GroupName;
        break;
    case 5: h.mode = search::UnfoldedHistory; break;
    case 6:
        h.mode = search::UnfoldedUtility;
        h.grade = results->GradeForList;
        h.groups = results->CheckedGroups;
        break;
    case 7: h.mode = search::UnfoldedFreshData; break;
    default: h.mode = search::UnfoldedImported; break;
    }
    kanji.assign(results->KanjiTags.begin(), results->KanjiTags.begin() + std::max(0, n));
    return true;
}

}  // namespace

void TUnfoldedRes::ImportButtonClick() {
    if (!Results) return;
    std::vector<int> kanji;
    search::UnfoldedHeadingInput h;
    fromResults(Results, kanji, h);
    // Shown again, the list takes what the panel shows then.
    ShowList(kanji, h, [this](std::vector<int>& k, search::UnfoldedHeadingInput& hh) {
        return fromResults(Results, k, hh);
    }, search::UnfoldedImported);
}

void TUnfoldedRes::HistoryButtonClick() {
    search::UnfoldedHeadingInput h;
    h.mode = search::UnfoldedHistory;
    ShowList(SessionHistory ? SessionHistory() : std::vector<int>{}, h,
             [this](std::vector<int>& k, search::UnfoldedHeadingInput& hh) {
                 // Returning false makes ShowFromOwnSource keep the kanji it has, where an empty
                 // result would wipe the list.
                 if (!SessionHistory) return false;
                 k = SessionHistory();
                 hh = search::UnfoldedHeadingInput{};
                 hh.mode = search::UnfoldedHistory;
                 return true;
             });
}

void TUnfoldedRes::ExportButtonClick() {
    if (!Results || TheCodes.empty()) return;
    // The heading's details go to the panel before the kanji do. The grade, the group count and
    // the group name are the same fields fromResults reads when a list is taken back from there.
    Results->UnfoldedBackupedSource = BackupedSource;
    Results->SearchOutsideScope = false;
    Results->GradeForList = Heading.grade;
    Results->GradeCaption = search::UtilityGroupCaption(Heading.grade);
    Results->CheckedGroups = Heading.groups;
    Results->GroupName = Heading.groupName;
    const bool natural = BackupedSource == 2 || BackupedSource == 5 || BackupedSource == 6 || BackupedSource == 7;
    // Sends the whole list and not just the page, in the source's order rather than the sorted
    // one; the last argument says whether that order has a meaning of its own.
    Results->ShowKanji(TheCodes, TLookUpRes::ModeUnfolded, natural);
}

void TUnfoldedRes::MaximizeButtonClick() {
    if (Widened) return;
    // The panel is widened before SetSizes counts the columns; the other way round they would be
    // counted for the old width.
    if (WidenPanel) WidenPanel(true);
    Widened = true;
    MaximizeButton->hide();
    MinimizeButton->show();
    SetSizes();
    if (TotalChislo > 0) ShowFromOwnSource();
}

// Does nothing when the panel is not widened, so ShowList and showEntryOf can call it without
// asking. It does not ask the source again; MinimizeButtonClick adds that.
void TUnfoldedRes::foldBack() {
    if (!Widened) return;
    if (WidenPanel) WidenPanel(false);
    Widened = false;
    MinimizeButton->hide();
    MaximizeButton->show();
    SetSizes();
}

void TUnfoldedRes::MinimizeButtonClick() {
    if (!Widened) return;
    foldBack();
    if (TotalChislo > 0) ShowFromOwnSource();
}

// Takes the kanji of the page on view, in their present order, unlike the export, which sends the
// whole list. Codes of 0 or less are left out.
void TUnfoldedRes::GButtonClick() {
    if (!AddToFlashcardGroup || ShownRows.empty()) return;
    std::vector<int> kanji;
    kanji.reserve(ShownRows.size());
    for (const search::UnfoldedRow& r : ShownRows)
        if (r.kanji > 0) kanji.push_back(r.kanji);
    AddToFlashcardGroup(kanji);
}

void TUnfoldedRes::showEntryOf(int kanji, Qt::KeyboardModifiers m) {
    // A click on a glyph folds a widened list back first.
    foldBack();
    // Other modifiers, such as that of the numeric keypad, are masked out first. The rest must
    // match exactly: Shift with Alt fits no branch and does nothing beyond folding the list back.
    const Qt::KeyboardModifiers keys = m & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
    if (keys == Qt::NoModifier) {
        if (ShowEntry) ShowEntry(kanji);
    } else if (keys == Qt::ShiftModifier) {
        if (SendImageToPositioning) SendImageToPositioning(kanji);
    } else if (keys == Qt::AltModifier) {
        if (AddKanjiToDrill) AddKanjiToDrill(kanji);
    } else if (keys == Qt::ControlModifier) {
        if (OpenInExtraEntry) OpenInExtraEntry(kanji, 1);
    } else if (keys == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (OpenInExtraEntry) OpenInExtraEntry(kanji, 2);
    }
}

// The distance of one arrow key or wheel notch. It comes from the geometry and not from the
// measured heights, so a row with wrapped readings takes more than one step.
int TUnfoldedRes::OneStep() const {
    const search::UnfoldedRowGeometry g = Rows ? Rows->Geometry : CurrentGeometry();
    return g.oneStep + g.littleMore;
}

void TUnfoldedRes::keyPressEvent(QKeyEvent* e) {
    QScrollBar* bar = ScrollB->verticalScrollBar();
    switch (e->key()) {
    // Two pixels less than the box's height, so that a sliver of the last view stays visible.
    case Qt::Key_PageUp: bar->setValue(bar->value() - (ScrollB->height() - 2)); break;
    case Qt::Key_PageDown: bar->setValue(bar->value() + ScrollB->height() - 2); break;
    // The scroll bar holds any value within its range, so these large jumps stop at the top or the
    // bottom.
    case Qt::Key_Home: bar->setValue(bar->value() - 20000); break;
    case Qt::Key_End: bar->setValue(bar->value() + 20000); break;
    case Qt::Key_Up: bar->setValue(bar->value() - OneStep()); break;
    case Qt::Key_Down: bar->setValue(bar->value() + OneStep()); break;
    // Keys not handled here go to the base class and must not be accepted below, or the parents
    // would never see them.
    default: QFrame::keyPressEvent(e); return;
    }
    e->accept();
}

bool TUnfoldedRes::eventFilter(QObject* watched, QEvent* e) {
    // The wheel over any column scrolls the last one: the others stand.
    const bool column = std::find(FixedColumns.begin(), FixedColumns.end(), watched) != FixedColumns.end();
    // The filter sits on the scroll box's viewport and on each fixed column. Wheel events over the
    // rows themselves reach the viewport because the row widget does not handle them.
    if (ScrollB && (watched == ScrollB->viewport() || column) && e->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(e)->angleDelta().y();
        QScrollBar* bar = ScrollB->verticalScrollBar();
        // Qt gives a positive delta when the wheel is turned away from the user, which moves the
        // list up. Each event counts as one step whatever the size of its delta.
        if (delta != 0) bar->setValue(bar->value() + (delta < 0 ? OneStep() : -OneStep()));
        // Stops the event even when it has no vertical part; otherwise the scroll area would add
        // its own scrolling to the step made here.
        return true;
    }
    return QFrame::eventFilter(watched, e);
}
