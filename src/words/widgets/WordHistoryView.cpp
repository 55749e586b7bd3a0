/*
 * Draws the search history row by row and answers the mouse from what was drawn. Painting walks
 * down from the top element and records a cell with a rectangle, a sort and a code for each spot
 * that reacts; the mouse handlers look the pointer up in those cells and call the matching
 * callback. The cells therefore describe the last painting, and a change to the history or to the
 * top element has to be followed by a redraw. The height calculation repeats the painting's row
 * rule, so the two must change together.
 */
#include "words/widgets/WordHistoryView.h"

#include "words/widgets/CompoundKanji.h"

#include "search/RadicalTableDrawing.h"
#include "settings/FontsAndColours.h"
#include "search/RadicalTableGeometry.h"
#include "search/RadicalTableInfo.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace words {

namespace {
constexpr int kCell = 34;      // a kanji cell of the row: the box's cell
constexpr int kKanjiGap = 4;
// Holds four quarters of 20 pixels in two rows of two, plus one pixel for the frame's left and top
// line.
constexpr int kRadicalCell = 41;
constexpr int kRadicalGap = 6;
const QColor kGround(0xF5, 0xF5, 0xDC);
QString T2(int l, const char* en, const char* ru) { return QString::fromUtf8(l == 2 ? ru : en); }

// A radical's picture from the table's glyph sheet, or the code book's
// shape for a code the table lacks.
void drawRadical(QPainter& p, int code, const QRect& square) {
    // A point with x above 0 means that the table has a button for the code; otherwise the number
    // stays 0 and the code book's shape is drawn below.
    const QPoint at = radtable::ButtonByCode(code);
    const int number = at.x() > 0 ? CellGlyphNumber(at.x(), at.y()) : 0;
    if (number > 0) {
        ImageSurface s(square.width(), square.height());
        s.Bitmap = QImage(square.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels; clearing them lets the quarter's ground show around
        // the glyph.
        s.Bitmap.fill(Qt::transparent);
        {
            // The inner block ends the guard's life, and so the scene, before the bitmap is copied
            // to the painter.
            SceneGuard scene(s);
            DrawGlyph48FromAtlas(s, number, 1, 1, 0xFF000000, square.width() - 2);
        }
        p.drawImage(square.topLeft(), s.Bitmap);
        return;
    }
    radtable::DrawCodeBookShape(p, code, QRectF(square), square.width() - 2, 0xFF000000);
}

// A display record's font `smaller` units below its size; a record never
// read from a settings file has no size and takes its default's.
QFont recordFont(const TFontAndColor& record, int defaultIndex, double smaller) {
    // Works on a copy, so the shared display record keeps its size. The fallbacks come before the
    // subtraction: with no size in the record or in its default, 13 is taken, and 6 smaller gives
    // 7. The result is at least 1.
    TFontSpec spec = record.Font;
    if (spec.Size <= 0) spec.Size = DefaultFonts.Records[size_t(defaultIndex)].Font.Size;
    if (spec.Size <= 0) spec.Size = 13;
    spec.Size = std::max(1.0, spec.Size - smaller);
    return spec.toQFont();
}
}  // namespace

WordHistoryView::Fonts WordHistoryView::CurrentFonts(const QFont& readingBox) {
    Fonts f;
    f.title = recordFont(RadNickFont, ddDefaultRadNickFont, 3);
    f.links = recordFont(RadNickFont, ddDefaultRadNickFont, 6);
    f.links.setBold(true);
    f.links.setUnderline(true);
    f.words = recordFont(CompoundTranslationFont, ddDefaultCompoundTranslationFont, 0);
    f.rows = readingBox;
    return f;
}

// The history is kept by pointer and is not deleted here, so it must outlive the view.
WordHistoryView::WordHistoryView(WordHistory* history, QWidget* parent) : QWidget(parent), m_history(history) {
    setObjectName(QStringLiteral("PhDHistory"));
    // Without tracking, Qt sends move events only while a button is held, and the hints would not
    // follow a free pointer.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kGround);
    setPalette(pal);
}

// Goes back to the newest element, while redraw alone keeps the page that is shown.
void WordHistoryView::refresh() {
    m_firstQ = m_history->last();
    redraw();
}

void WordHistoryView::redraw() {
    // The height is set first, so that the scroll area can adapt its range to the new number of
    // rows before the painting.
    fitHeight();
    update();
}

int WordHistoryView::PoleHeight() { return WorkingBitmapHeightLimit; }

// One more than a full page draws, because a row also needs room for the links' line below it.
// With a limit of 1000 this gives (1000 - 60) / 50 = 18, while the painting stops after 17 rows;
// hence the perPage - 1 in the page links.
int WordHistoryView::rowsPerPage() const { return std::max(1, (PoleHeight() - FirstRowTop) / RowHeight); }

// The rows from the top one down while a row and the links' line fit into
// the image; the image ends after the links.
int WordHistoryView::usedHeight() const {
    int rows = 0;
    // The top is capped here too, since this runs before the painting caps m_firstQ. An empty
    // history gives -1 and no rows.
    for (int t = std::min(m_firstQ, m_history->last()), y = FirstRowTop; t >= 0; --t, y += RowHeight) {
        // The first row is counted however low the limit is, as paintEvent also draws it without a
        // test.
        if (rows > 0 && y + 2 * RowHeight > PoleHeight()) break;
        ++rows;
    }
    // Three rows give 60 + 150 + 30 = 240: the links start 10 pixels below the last row's step and
    // have 20 for themselves.
    return FirstRowTop + rows * RowHeight + 30;
}

void WordHistoryView::fitHeight() {
    const int h = usedHeight();
    // A scroll area with a resizable widget keeps to its minimum height, and that is what makes a
    // long page scroll. An unchanged height is not set again.
    if (minimumHeight() != h) setMinimumHeight(h);
}

QScrollBar* WordHistoryView::scrollBar() const {
    // Inside a scroll area the parent is the viewport and the area is the parent's parent.
    // Elsewhere the result is null, and the callers must test for it.
    auto* box = parentWidget() ? qobject_cast<QAbstractScrollArea*>(parentWidget()->parentWidget()) : nullptr;
    return box ? box->verticalScrollBar() : nullptr;
}

void WordHistoryView::wheelEvent(QWheelEvent* e) {
    QScrollBar* sb = scrollBar();
    if (!sb) return QWidget::wheelEvent(e);
    // A notch is 120 units, so turning one notch towards the user (-120) adds 20 pixels. The
    // scroll bar itself keeps the value within its range.
    sb->setValue(sb->value() - e->angleDelta().y() * WheelStep / 120);
    e->accept();
}

// Home, End, the pages by the box's height and the rows one by one; Home and
// End stay with a focused text box whose caret is not at that end.
void WordHistoryView::keyPressEvent(QKeyEvent* e) {
    QScrollBar* sb = scrollBar();
    const int key = e->key();
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            const int c = box->cursorPosition();
            // With the caret at 2 of 5 characters both keys are passed on; at 0 Home scrolls the
            // list and End is passed on. An empty box holds back neither key.
            if (!box->text().isEmpty() && (key == Qt::Key_Home ? c != 0 : c != box->text().size()))
                return QWidget::keyPressEvent(e);
        }
    }
    if (!sb) return QWidget::keyPressEvent(e);
    // The parent is the scroll area's viewport, so a page is the part of the list on view and not
    // the list's whole height.
    const int page = parentWidget() ? parentWidget()->height() : height();
    switch (key) {
    case Qt::Key_Home: sb->setValue(0); break;
    case Qt::Key_End: sb->setValue(sb->maximum()); break;
    case Qt::Key_PageDown: sb->setValue(sb->value() + page); break;
    case Qt::Key_PageUp: sb->setValue(sb->value() - page); break;
    case Qt::Key_Down: sb->setValue(sb->value() + RowHeight); break;
    case Qt::Key_Up: sb->setValue(sb->value() - RowHeight); break;
    default: return QWidget::keyPressEvent(e);
    }
    e->accept();
}

void WordHistoryView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kGround);
    // The cells are rebuilt along with the drawing. The handlers take the first cell that contains
    // the point, so the order of appending decides where cells overlap.
    m_cells.clear();
    // Capped at the newest element: -1 once the last one is deleted, so that
    // neither a row nor a page link is drawn for an empty history.
    m_firstQ = std::min(m_firstQ, m_history->last());
    const Fonts fonts = CurrentFonts(ReadingBoxFont ? ReadingBoxFont() : font());
    const QFont text = fonts.rows;
    // The numbers end 10 pixels before the margin; the widest, bold, must fit.
    QFont boldNumber = text;
    boldNumber.setBold(true);
    const int widest = QFontMetrics(boldNumber).horizontalAdvance(QString::number(m_history->size()) + QLatin1Char('.'));
    // The edge leaves 10 pixels after the number and at least 4 before it: a widest number of 31
    // pixels moves it to 45, and the number starts at 4.
    const int leftEdge = std::max(m_history->size() > 1000 ? 40 : m_history->size() > 100 ? 35 : 30, widest + 14);
    p.setFont(fonts.title);
    p.setPen(QColor(0xD2, 0x69, 0x1E));
    // Drawing at a point sets the baseline, so the ascent is added to put the top of the text at
    // 10.
    p.drawText(QPointF(leftEdge, 10 + p.fontMetrics().ascent()), T2(language, "History of search for words", "История поиска слов"));
    int y = FirstRowTop;
    // After the loop, t is the newest element that did not fit, or -1 when the rows reached the
    // oldest. The page links and m_lastQ rely on this.
    int t = m_firstQ;
    for (; t >= 0; --t, y += RowHeight) {
        // A row is drawn while it and one more line (the page links) fit.
        if (t != m_firstQ && y + 2 * RowHeight > PoleHeight()) break;
        const SQHType& q = m_history->at(t);
        const QString num = QString::number(t + 1) + QLatin1Char('.');
        const bool current = t == m_history->top();
        QFont nf = text;
        nf.setBold(current);
        p.setFont(nf);
        p.setPen(current ? QColor(0xFF, 0, 0) : QColor(0x80, 0x80, 0x80));
        const int nw = p.fontMetrics().horizontalAdvance(num);
        const QRect numRect(leftEdge - 10 - nw, y + 6, nw, 18);
        p.drawText(numRect, Qt::AlignLeft | Qt::AlignVCenter, num);
        m_cells.append({numRect, 4, t});
        int x = leftEdge + 4;
        const bool tails = q.TheMode == 1;
        if (q.hasKanji()) {
            // The kanji as the box held them.
            const QColor outline(0x60, 0x60, 0x60), inside(0xF2, 0xF2, 0xF2);
            auto glyph = [&](int k, const QRect& r) {
                DrawCompoundKanji(p, k, r);
                // The code is the kanji's own number, unlike the row's other cells, which carry
                // the element index. The area that reacts is 3 pixels smaller on each side than
                // the drawn cell.
                m_cells.append({r.adjusted(3, 3, -3, -3), 1, k});
            };
            if (q.TheMode == 2) {
                // One frame with the kanji spread out, as in the box's free mode.
                const int w = 4 * kCell + 3 * kKanjiGap;
                p.setPen(outline);
                p.setBrush(inside);
                p.drawRect(QRect(x, y, w, kCell));
                p.setBrush(Qt::NoBrush);
                // Only the filled places are collected, so empty ones between the kanji leave no
                // gap in the frame.
                std::vector<int> ks;
                for (int k : q.K)
                    if (k > 0) ks.push_back(k);
                // Left offsets for one to four kanji in a frame 148 pixels wide. A single one
                // stands at (148 - 34) / 2 = 57; four stand 38 apart, a cell and a gap, and end at
                // 114 + 34 = 148. With no kanji the loop below does not run, so row -1 is not
                // read.
                static const int spread[4][4] = {{57}, {29, 80}, {11, 58, 104}, {0, 38, 76, 114}};
                const int n = std::min<int>(int(ks.size()), 4);
                for (int i = 0; i < n; ++i) {
                    const int cx = x + spread[n - 1][i];
                    glyph(ks[size_t(i)], QRect(cx, y, kCell, kCell));
                }
                x += w + 8;
            } else {
                // With kanji in the row, this last place of R is read as a number that steers the
                // marks in empty cells. Below 1, each empty cell gets a dash; 2 gives dashes only
                // in cells one and two; 6 gives them in the first three and writes 6 in the
                // fourth, if that is empty.
                const int tail = q.R[3][3];
                for (int c = 0; c < 4; ++c) {
                    const QRect r(x, y, kCell, kCell);
                    p.setPen(outline);
                    p.setBrush(inside);
                    p.drawRect(r);
                    p.setBrush(Qt::NoBrush);
                    const int k = q.K[size_t(c)];
                    if (k > 0) {
                        glyph(k, r);
                    } else if (tails && (tail < 1 || tail >= c + 1) && !(c == 3 && tail > 3)) {
                        // An empty cell the word may fill (the fourth shows a long word's length instead).
                        p.fillRect(QRect(r.center().x() - 3, r.center().y(), 8, 2), Qt::black);
                    }
                    if (c == 3 && tails && tail > 3 && k == 0) {
                        QFont b = text;
                        b.setBold(true);
                        p.setFont(b);
                        p.setPen(Qt::black);
                        p.drawText(r, Qt::AlignCenter, QString::number(tail));
                    }
                    x += kCell + kKanjiGap;
                }
                // Together with the four steps of 38 this makes 156, the same advance as the
                // single frame's 148 + 8, so what follows lines up in both modes.
                x += 4;
            }
        } else if (q.hasRadicals()) {
            // Trailing empty cells are dropped but inner ones are kept: radicals in cells one and
            // three draw three frames, the second without pictures.
            int lastCell = 0;
            for (int c = 0; c < 4; ++c)
                for (int r : q.R[size_t(c)])
                    if (r > 0) lastCell = c + 1;
            for (int c = 0; c < lastCell; ++c) {
                const QRect frame(x, y, kRadicalCell, kRadicalCell);
                p.setPen(QColor(0x80, 0x80, 0x80));
                p.setBrush(Qt::NoBrush);
                p.drawRect(frame);
                for (int quarter = 0; quarter < 4; ++quarter) {
                    // Quarters run left to right and then down: quarter 3 starts at x + 21, y +
                    // 21.
                    const QRect qr(x + 1 + (quarter % 2) * 20, y + 1 + (quarter / 2) * 20, 20, 20);
                    // Filling one pixel less to the right and below leaves a thin line between the
                    // quarters.
                    p.fillRect(qr.adjusted(0, 0, -1, -1), QColor(0xF2, 0xF2, 0xF2));
                    const int code = q.R[size_t(c)][size_t(quarter)];
                    if (code <= 0) continue;
                    drawRadical(p, code, qr.adjusted(2, 2, -2, -2));
                    m_cells.append({qr, 2, code});
                }
                x += kRadicalCell + kRadicalGap;
            }
            if (tails) {
                for (int d = 0; d < 3; ++d) p.fillRect(QRect(x + d * 6, y + kRadicalCell / 2, 3, 3), Qt::black);
                x += 20;
            }
        }
        // Texts searched, in boxes of one width.
        p.setFont(text);
        // The wider of the two texts sets the width, with 4 pixels to spare on each side. An empty
        // text measures 0 and has no effect.
        const int boxW = std::max(p.fontMetrics().horizontalAdvance(q.Reading), p.fontMetrics().horizontalAdvance(q.Meaning)) + 8;
        auto box = [&](const QString& s, QColor c, int top) {
            const QRect r(x, top, boxW, 20);
            p.setPen(QColor(0x60, 0x60, 0x60));
            p.setBrush(Qt::white);
            p.drawRect(r);
            p.setPen(c);
            p.drawText(r, Qt::AlignCenter, s);
            p.setBrush(Qt::NoBrush);
        };
        int tw = 0;
        if (!q.Reading.isEmpty() && !q.Meaning.isEmpty()) {
            // Two boxes of 20 stand directly one under the other, from y - 2 and y + 18; a single
            // one takes the middle, y + 8.
            box(q.Reading, QColor(0, 0, 0x80), y - 2);
            box(q.Meaning, QColor(0xB2, 0x22, 0x22), y + 18);
            tw = boxW;
        } else if (!q.Reading.isEmpty() || !q.Meaning.isEmpty()) {
            const bool r = !q.Reading.isEmpty();
            box(r ? q.Reading : q.Meaning, r ? QColor(0, 0, 0x80) : QColor(0xB2, 0x22, 0x22), y + 8);
            tw = boxW;
        } else if (!q.Clpbrd.isEmpty() && !q.hasKanji()) {
            p.setPen(QColor(0x80, 0x80, 0x80));
            const QString d = T2(language, "Direct input", "Прямой ввод");
            p.drawText(QPointF(x, y + 22), d);
            tw = p.fontMetrics().horizontalAdvance(d);
        }
        x += tw + (tw ? 8 : 0);
        // Count circle.
        const QRect circle(x, y - 2, 36, 36);
        p.setPen(QColor(0x6A, 0x5A, 0xCD));
        p.setBrush(QColor(0xE6, 0xE6, 0xFA));
        p.drawEllipse(circle);
        p.setBrush(Qt::NoBrush);
        p.setPen(QColor(0x2F, 0x4F, 0x4F));
        // The count one size below the row's text, "words" two below.
        auto smaller = [&](int by) {
            QFont f = text;
            // A font sized in points reports a pixel size of -1, so the size is reduced in the
            // unit the font was set in. It stays at 1 or more, as Qt refuses sizes of zero or
            // less.
            if (f.pixelSize() > 0) f.setPixelSize(std::max(1, f.pixelSize() - by));
            else f.setPointSizeF(std::max(1.0, f.pointSizeF() - by));
            return f;
        };
        p.setFont(smaller(1));
        // The count is set against the bottom of its part and the unit against the top of the
        // next, so they meet 20 pixels below the circle's top.
        p.drawText(circle.adjusted(0, 4, 0, -16), Qt::AlignHCenter | Qt::AlignBottom, QString::number(q.N));
        p.setFont(smaller(2));
        const QString unit = language == 2 ? QStringLiteral("слов") + RussianCountEndingA(QString::number(q.N), false)
                                           : QStringLiteral("words");
        p.drawText(circle.adjusted(0, 20, 0, 0), Qt::AlignHCenter | Qt::AlignTop, unit);
        m_cells.append({circle, 3, t});
        x += 44;
        // First words.
        p.setFont(fonts.words);
        p.setPen(QColor(0x30, 0x30, 0x30));
        // The space between words follows the font: 0.8 of the width of one kanji.
        const int gap = int(0.8 * p.fontMetrics().horizontalAdvance(QChar(0x6F22)));
        int drawnWords = 0;
        for (int i = 0; i < SQHType::Words && q.TI[size_t(i)] > 0; ++i) {
            const int w = p.fontMetrics().horizontalAdvance(q.TW[size_t(i)]);
            // Keeps the right end of the row free for the dots and the delete cross. The loop ends
            // here instead of trying a shorter word, so the words shown are the first ones, in
            // order.
            if (x + w > width() - 40) break;
            const QRect r(x, y, w, 30);
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, q.TW[size_t(i)]);
            // The sort carries the word's place and the code its element; the handlers take 11 off
            // again to find the word in TI, TW, TT and TM.
            m_cells.append({r, 11 + i, t});
            x += w + gap;
            ++drawnWords;
        }
        // The dots tell that more words were found than are drawn, whether the width or the number
        // of stored words ended the loop.
        if (drawnWords < q.N) {
            // After the last word drawn, or after the count when none was.
            const int dx = drawnWords > 0 ? x - gap + 2 : x;
            for (int d = 0; d < 3; ++d) p.fillRect(QRect(dx + d * 4, y + 22, 2, 2), QColor(0x30, 0x30, 0x30));
        }
        // Delete cross.
        QFont bold = text;
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(QColor(0xB2, 0x22, 0x22));
        const QRect cross(width() - 20, y - 4, 12, 14);
        p.drawText(cross, Qt::AlignCenter, QStringLiteral("×"));
        m_cells.append({cross.adjusted(2, 3, -2, -3), 5, t});
    }
    // One above the element at which the loop stopped. It is 0 both when the oldest element was
    // drawn and when the history is empty.
    m_lastQ = t + 1;
    // Page links: the older and the newer queries.
    p.setFont(fonts.links);
    p.setPen(QColor(0xA5, 0x2A, 0x2A));
    const QString queries = T2(language, "Queries ", "Запросы ");
    const int perPage = rowsPerPage();
    const int linkY = y + 10;
    int lx = leftEdge;
    if (t >= 0) {
        // With 50 elements, 17 rows to a page and the top at 49, t is 32: P is 17 and the link
        // reads 17 - 33. Its code, 32, becomes the next page's top element.
        const int P = std::min(t + 1, perPage - 1 > 0 ? perPage - 1 : 1);
        const QString s = queries + QString::number(t - P + 2) + QStringLiteral(" - ") + QString::number(t + 1);
        const QRect r(lx, linkY, p.fontMetrics().horizontalAdvance(s), p.fontMetrics().height());
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, s);
        m_cells.append({r, 7, t});
        lx = r.right() + 40;
    }
    if (m_firstQ < m_history->last()) {
        // From the top element 32 of 50, L is min(32 + 17, 49) = 49 and the link reads 34 - 50.
        // The page is named by its newest element, since rows run downwards from there.
        const int L = std::min(m_firstQ + perPage - 1, m_history->last());
        const QString s = queries + QString::number(m_firstQ + 2) + QStringLiteral(" - ") + QString::number(L + 1);
        const QRect r(lx, linkY, p.fontMetrics().horizontalAdvance(s), p.fontMetrics().height());
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, s);
        m_cells.append({r, 7, L});
    }
}

void WordHistoryView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    for (const Cell& c : m_cells) {
        if (!c.rect.contains(pos)) continue;
        // The count answers only inside its disc.
        if (c.sort == 3) {
            // The cell is the square around the circle. With a radius of 18 the limit is 324, so a
            // point 15 right of and 15 below the centre (450) falls through to the cells after it.
            const QPointF d = QPointF(pos) - QRectF(c.rect).center();
            if (d.x() * d.x() + d.y() * d.y() > c.rect.width() * c.rect.width() / 4.0) continue;
        }
        setCursor(Qt::PointingHandCursor);
        // Stops a hint from being shown again at each small move. The rectangle is compared as
        // well, because the same kanji or radical may stand in two rows with equal sort and code.
        if (m_hintCell.sort == c.sort && m_hintCell.code == c.code && m_hintCell.rect == c.rect) return;
        hideHint();
        const QPoint below = mapToGlobal(c.rect.bottomLeft());
        if (c.sort >= 11) {
            const SQHType& q = m_history->at(c.code);
            const size_t i = size_t(c.sort - 11);
            // The card already standing at the word says more than the hint.
            const bool onCard = CardWord && CardWord() == q.TI[i];
            if (ShowTangoHint && !onCard) ShowTangoHint(q.TW[i], q.TT[i], q.TM[i], below + QPoint(0, 20));
        } else if (c.sort == 1) {
            if (ShowKanjiHint) ShowKanjiHint(c.code, below + QPoint(-5, 16));
        } else if (c.sort == 2) {
            if (ShowRadicalHint) ShowRadicalHint(c.code, below + QPoint(-5, 18));
        } else if (c.sort == 3 || c.sort == 4 || c.sort == 5) {
            const QString tip = c.sort == 5 ? T2(language, "Remove from history", "Удалить из истории")
                                            : T2(language, "Show", "Вывести");
            const QPoint at = below + (c.sort == 3 ? QPoint(0, 14) : c.sort == 4 ? QPoint(-2, 30) : QPoint(-40, 30));
            if (ShowCommonHint) ShowCommonHint(tip, at);
        }
        // Kept as a copy, since the next painting clears the list that c refers to. It is also set
        // for a page link, which shows no hint.
        m_hintCell = c;
        return;
    }
    hideHint();
    unsetCursor();
}

void WordHistoryView::hideHint() {
    // Sort 0 means that no cell is held, so moves over empty ground do not call HideHint again and
    // again.
    if (m_hintCell.sort == 0) return;
    m_hintCell = Cell();
    if (HideHint) HideHint();
}

void WordHistoryView::mousePressEvent(QMouseEvent* e) {
    hideHint();
    // The card goes at the press, so the release that follows can open a new one without its being
    // hidden again.
    if (HideCard) HideCard();
    QWidget::mousePressEvent(e);
}

void WordHistoryView::leaveEvent(QEvent* e) {
    hideHint();
    QWidget::leaveEvent(e);
}

void WordHistoryView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    for (const Cell& c : m_cells) {
        // The point of release decides, and the first cell found there takes the click.
        if (!c.rect.contains(e->position().toPoint())) continue;
        if (c.sort == 1) {
            if (OpenKanji) OpenKanji(c.code);
        } else if (c.sort == 2) {
            if (OpenRadicalInfo) OpenRadicalInfo(c.code);
        } else if (c.sort == 3 || c.sort == 4) {
            if (Rerun) Rerun(c.code);
        } else if (c.sort == 5) {
            m_history->remove(c.code);
            // The top element may have been the one removed, or the last one left, which gives -1.
            // Changed is called after this, so the owner sees the shortened history.
            m_firstQ = std::min(m_firstQ, m_history->last());
            redraw();
            if (Changed) Changed();
        } else if (c.sort == 7) {
            m_firstQ = c.code;
            redraw();
            // The new page starts at its top row, wherever the old one had been scrolled to.
            if (QScrollBar* sb = scrollBar()) sb->setValue(0);
        } else if (c.sort >= 11) {
            const int nomer = m_history->at(c.code).TI[size_t(c.sort - 11)];
            // The card's place is given in the window's coordinates, while the hints above get
            // screen points.
            if (ShowWord) ShowWord(nomer, mapTo(window(), c.rect.bottomLeft() + QPoint(0, 20)));
        }
        // One click serves one cell. Leaving here also keeps the loop from going on after a
        // callback or a removal has changed the history.
        return;
    }
}

}  // namespace words
