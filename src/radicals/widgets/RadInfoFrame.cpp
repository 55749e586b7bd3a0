/*
 * Shows one radical on a page with its picture, names and explanation rows, and stacks up to two
 * such pages, or one page and a decomposition tree, in a column. GiveInfo is where a page comes
 * from: it collects the data of a table cell or of a code outside the table, records the step in
 * the history, builds the page and hands it to RadicalPageView::setPage. The view turns it into
 * placed rectangles in layoutFor, and painting, hover and clicks then work from those rectangles.
 * Mouse actions go back to the frame through callbacks, most of which the surrounding window may
 * leave unset. Heights run the other way: the holder's arrange asks PanelHeightFor, which lays the
 * page out at the column's width before the frames get their geometry.
 */
#include "radicals/widgets/RadInfoFrame.h"

#include "data/SmartCursor.h"

#include "platform/os/WholeFileWrite.h"

#include "data/CloseFiles.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"
#include "radicals/widgets/DecompFrame.h"
#include "radicals/widgets/RadicalGlyphs.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"
#include "search/RadicalTableInfo.h"
#include "search/ReadingInput.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/EnglishStandIn.h"
#include "toolkit/FileDialogTexts.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/FloatingHint.h"
#include "toolkit/widgets/MessageForm.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPainter>
#include <QPushButton>
#include <QBuffer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

namespace {

// Italic is added but never taken away here: with italic false a font that is italic in the
// settings stays so.
QFont fontOf(const TFontAndColor& fc, bool italic = false) {
    QFont f = fc.Font.toQFont();
    if (italic) f.setItalic(true);
    return f;
}

// Numbers 8000 to 9999 are pictures of elements, not kanji: 7999 and 10000 give true, 8123 and 0
// give false. GiveInfo tests the same range before it looks for a kanji behind an element picture.
bool isKanjiGlyph(int g) { return g > 0 && (g < 8000 || g >= 10000); }

// Russian needs InterfaceLanguage 2 and Italian 3; any other value falls back to English. The
// literals are read as UTF-8, so the source must stay in that encoding.
QString tr3(const char* en, const char* ru, const char* it) {
    return QString::fromUtf8(InterfaceLanguage == 2 ? ru : InterfaceLanguage == 3 ? it : en);
}

}  // namespace

// ---------------------------------------------------------------------------
// The page.

RadicalPageView::RadicalPageView(QWidget* parent) : QWidget(parent) {
    // Without tracking Qt sends move events only while a button is held, and the hover hints and
    // the hand cursor would not work.
    setMouseTracking(true);
    setObjectName(QStringLiteral("ContainerPanel"));
}

// Replaces the page and lays it out at once, so the minimum height is right before the next paint.
// The main picture is rendered here and kept, and SaveBitmap reads the same copy.
void RadicalPageView::setPage(const radpage::Page& page, int mainSize, int code, int mainKanji) {
    // m_hovered points into m_areas, which the layout below clears and refills. It must be dropped
    // first, or a new area at the old address would count as already entered and get no hint.
    m_hovered = nullptr;
    m_onJapanese = false;
    m_page = page;
    m_mainSize = mainSize;
    m_code = code;
    m_mainKanji = mainKanji;
    m_mainPicture = RadicalGlyphImage(page.glyph, mainSize, RadKanjiColor, code);
    m_laidOutWidth = -1;
    RedFrameVisible = false;
    setMinimumWidth(0);  // the frame widens the new page again when its name asks
    setMinimumHeight(layoutFor(layoutWidth()));
    update();
}

// layoutFor measures with this font and paintEvent draws with it, so a change here keeps both in
// step.
QFont RadicalPageView::japaneseFont() const {
    return fontOf(m_page.japaneseKana ? RadJapaneseNickKanaFont : RadJapaneseNickFont, m_page.japaneseItalic);
}

// The width the text is wrapped to. The frame may widen the page past its viewport for a long
// Japanese name, and the rows should still wrap at what is in view: a page 500 wide in a viewport
// of 420 gives 420. Before the widget has a width, 440 stands in.
int RadicalPageView::layoutWidth() const {
    const int own = width() > 0 ? width() : 440;
    const QWidget* box = parentWidget();
    return box && box->width() > 0 ? std::min(own, box->width()) : own;
}

// The pointer refers to an element of m_areas and holds only until the next layoutFor. Where areas
// overlap the earlier one wins, and the main picture is the first of them.
const RadicalPageView::Area* RadicalPageView::areaAt(const QPoint& p) const {
    for (const Area& a : m_areas)
        if (a.rect.contains(p)) return &a;
    return nullptr;
}

// Reads the page data, not the layout, so a row comes out as one unwrapped line in its full form.
// Pictures appear as their number in brackets, such as [123].
QStringList RadicalPageView::texts() const {
    QStringList out;
    out << m_page.strokesText << m_page.nick;
    if (!m_page.japaneseNick.isEmpty()) out << m_page.japaneseNick;
    if (!m_page.bushuText.isEmpty()) out << m_page.bushuText;
    if (!m_page.notInTable.isEmpty()) out << m_page.notInTable;
    for (const radpage::Row& r : m_page.rows) {
        QString line;
        for (const radpage::Segment& s : r.segments)
            line += s.kind == radpage::Segment::Picture ? QStringLiteral("[%1]").arg(s.glyph) : s.text;
        if (!line.isEmpty()) out << line;
    }
    return out;
}

// The counterpart of texts() after layout: a wrapped text gives one entry for each piece, and a
// tight row gives its short forms. The header's texts are not in m_placed and so are missing here.
QVector<QPair<QString, QRect>> RadicalPageView::placedTexts() const {
    QVector<QPair<QString, QRect>> out;
    for (const Placed& pl : m_placed)
        if (pl.seg.kind != radpage::Segment::Picture) out.push_back({pl.seg.text, pl.rect});
    return out;
}

// Places the header and then the rows from top to bottom for the given width, and returns the
// height the page needs. It rebuilds m_placed, m_areas, the header rectangles and the two bottoms
// that PanelHeightFor reads, so pointers to areas from an earlier layout end here. It draws
// nothing and can be run again for another width.
int RadicalPageView::layoutFor(int width) {
    m_placed.clear();
    m_areas.clear();
    // Under 200 the layout stops following the width, so the sums below keep some room to work
    // with.
    const int W = std::max(width, 200);
    // The square around the main picture is 60 or 36 wide. The picture is centred in it and begins
    // at 15 either way: 9 + (60 - 48) / 2 and 9 + (36 - 24) / 2. paintEvent repeats these sizes
    // for the red frame.
    const int panel = m_mainSize == 48 ? 60 : 36;
    Area main;
    main.rect = QRect(9 + (panel - m_mainSize) / 2, 9 + (panel - m_mainSize) / 2, m_mainSize, m_mainSize);
    main.glyph = m_page.glyph;
    main.kanji = isKanjiGlyph(m_page.glyph);
    // The drawn picture stays the element's, but the area takes the number of the kanji it stands
    // for, so hints and clicks lead to that kanji.
    if (!main.kanji && m_mainKanji > 0) {
        main.glyph = m_mainKanji;
        main.kanji = true;
    }
    main.main = true;
    // Must stay the first area, because paintEvent takes front() as the main picture.
    m_areas.push_back(main);

    // Header.
    const int X = 9 + panel + 15;
    const QFontMetrics strokesFm(fontOf(RadStrokesNumberFont));
    // The stroke count is centred on y = 15: a font 16 high starts at 7. The bushu text follows 20
    // to its right on the same top.
    m_strokesRect = QRect(X, std::max(0, 15 - strokesFm.height() / 2), strokesFm.horizontalAdvance(m_page.strokesText),
                          strokesFm.height());
    const QFontMetrics bushuFm(fontOf(RadBushuFont));
    m_bushuRect = m_page.bushuText.isEmpty()
                      ? QRect()
                      : QRect(m_strokesRect.right() + 20, m_strokesRect.top(), bushuFm.horizontalAdvance(m_page.bushuText),
                              bushuFm.height());
    QFont nickFont = fontOf(RadNickFont, m_page.nickItalic);
    if (m_page.nickReduced) {
        // pixelSize() is -1 for a font that was set in points. The point size is then taken as a
        // number of pixels, so 14 points become 12 pixels, with 10 as the floor. paintEvent makes
        // the same reduction and must match it, or the text would not fit the rectangle measured
        // here.
        nickFont.setPixelSize(std::max(10, nickFont.pixelSize() > 0 ? nickFont.pixelSize() - 2 : int(nickFont.pointSizeF()) - 2));
        nickFont.setBold(false);
    }
    const QFontMetrics nickFm(nickFont);
    const int centre = m_mainSize == 48 ? 42 : 35;
    int nickTop = centre - nickFm.height() / 2;
    // The name is centred on 42 or 35, but with large fonts it is pushed down to stay clear of the
    // stroke count and the bushu text.
    nickTop = std::max(nickTop, std::max(m_strokesRect.bottom(), m_bushuRect.isNull() ? 0 : m_bushuRect.bottom()) + 1);
    m_nickRect = QRect(X, nickTop, nickFm.horizontalAdvance(m_page.nick), nickFm.height());
    int Y0 = 56;
    m_japRect = QRect();
    if (!m_page.japaneseNick.isEmpty()) {
        const QFontMetrics jfm(japaneseFont());
        const int jw = jfm.horizontalAdvance(m_page.japaneseNick);
        // The Japanese name stands beside the name if it leaves 35 free at the right. With W = 440
        // and the name ending at 200, a width of 150 gives 360 < 405 and fits; a width of 200
        // gives 410, so it goes on a line of its own and the rows start lower.
        if (m_nickRect.right() + 10 + jw < W - 35) {
            // Kana centred on the name; Latin letters a little lower, on its line.
            const int top = m_page.japaneseKana ? m_nickRect.center().y() - jfm.height() / 2
                                                : m_nickRect.center().y() - int(std::lround(0.4 * jfm.height()));
            m_japRect = QRect(m_nickRect.right() + 15, top, jw, jfm.height());
        } else {
            m_japRect = QRect(X, m_nickRect.bottom() + 2, jw, jfm.height());
            Y0 = m_japRect.bottom() + 3;
        }
    }
    // The rows begin below whichever reaches lowest. For the large picture that is at least 9 + 60
    // + 5 = 74; for the small one 50 is less than the 56 set above, so 56 holds.
    Y0 = std::max({Y0, 9 + panel + 5, m_nickRect.bottom() + 4});
    const QFontMetrics notFm(fontOf(RadStrokesNumberFont));
    m_notInTableRect = m_page.notInTable.isEmpty()
                           ? QRect()
                           : QRect(W - 10 - notFm.horizontalAdvance(m_page.notInTable), 14 - notFm.height() / 2,
                                   notFm.horizontalAdvance(m_page.notInTable), notFm.height());

    // The header row's right edge: a frame narrower than it moves some lines further left.
    int headerRight = std::max(m_strokesRect.right(), m_nickRect.right());
    if (!m_bushuRect.isNull()) headerRight = std::max(headerRight, m_bushuRect.right());
    // The Japanese name counts only when it stands beside the name. On its own line below, it does
    // not widen the header row.
    if (!m_japRect.isNull() && m_japRect.top() < m_nickRect.bottom()) headerRight = std::max(headerRight, m_japRect.right());
    const bool narrowerThanHeader = W < headerRight;

    // QRect::bottom() is the last pixel inside the rectangle; this gives the first one below it.
    // An absent text has a null rectangle and counts as 0, so it never sets the maximum.
    const auto bottomOf = [](const QRect& r) { return r.isNull() ? 0 : r.top() + r.height(); };
    // Labels and pictures are tracked apart because they keep different margins at the foot of the
    // page and PanelHeightFor passes them on separately.
    m_labelBottom = std::max({bottomOf(m_strokesRect), bottomOf(m_nickRect), bottomOf(m_japRect), bottomOf(m_bushuRect),
                              bottomOf(m_notInTableRect)});
    m_pictureBottom = bottomOf(main.rect);

    // Rows.
    const int exampleSize = ExampleKanjiSize();
    const QFont plain = fontOf(RadExplanationFont);
    // The line step of plain text: 1.2 times its font's size.
    const int L = int(std::lround(RadExplanationFont.Font.Size * 1.2));
    // State carried from row to row: the top of the previous row's first line, the bottom of its
    // last line, and the left edge of the first picture of the latest row that had one and was not
    // itself placed Beside.
    int prevTop = Y0, prevBottom = Y0, besideX = 0;
    bool first = true;
    for (const radpage::Row& row : m_page.rows) {
        if (row.segments.isEmpty()) continue;
        const bool note = row.style == radpage::Row::Note;
        const QFont base = note ? fontOf(RadCommentFont) : plain;
        const QFontMetrics fm(base);
        const bool pictures = std::any_of(row.segments.begin(), row.segments.end(),
                                          [](const radpage::Segment& s) { return s.kind == radpage::Segment::Picture; });
        const bool examples = std::any_of(row.segments.begin(), row.segments.end(),
                                          [](const radpage::Segment& s) { return s.kind == radpage::Segment::Picture && s.small; });
        // A line is as high as its tallest part: a picture of 24 needs 26, and an example needs
        // its size and 2 more. Texts and pictures are later centred within this height.
        const int lineH = std::max({fm.height(), pictures ? 26 : 0, examples ? exampleSize + 2 : 0});
        // Rows with a narrowX of 0 or more move to it when the page is narrower than its header; a
        // negative value means that the row has no such place.
        int x = narrowerThanHeader && row.narrowX >= 0 ? row.narrowX : row.x, y = 0;
        // A row that would pass the right edge takes the short forms of its texts.
        bool tight = false;
        if (std::any_of(row.segments.begin(), row.segments.end(),
                        [](const radpage::Segment& s) { return !s.tightText.isEmpty(); })) {
            // Adds up the row as if it stood on one line, with the full texts. The row turns tight
            // as a whole once the sum passes W - 8, for instance 433 on a page 440 wide, and the
            // texts that have a short form then use it.
            int w = x;
            for (const radpage::Segment& s : row.segments) {
                w += s.gapBefore;
                if (s.kind == radpage::Segment::Picture) {
                    w += (s.small ? exampleSize : 24) + 6;
                } else {
                    QFont f = s.kind == radpage::Segment::Sign ? fontOf(RadExclamationMarkFont) : base;
                    if (s.italic) f.setItalic(true);
                    w += QFontMetrics(f).horizontalAdvance(s.text) + 1;
                }
            }
            tight = w > W - 8;
        }
        // The first row always starts at Y0, whatever its gap says. A later FirstLine row shares
        // the top of the row before it and so continues the same line at its own x.
        if (first || row.gap == radpage::FirstLine) {
            y = first ? Y0 : prevTop;
            if (!first && row.gap == radpage::FirstLine) {
                // Continues the row before.
                y = prevTop;
            }
        } else if (row.gap == radpage::LineStep) {
            // The step is counted from the top of the row before, but a high or wrapped row pushes
            // this one down. With prevTop 74, L 12 and prevBottom 90 the result is 91, not 86.
            y = std::max(prevTop + L, prevBottom + 1);
        } else if (row.gap == radpage::Beside) {
            y = prevBottom + 4;
            // Lines the row up with the first picture above it instead of its own x.
            x = besideX;
        } else if (row.gap == radpage::BelowBottom) {
            y = prevBottom + 10;
        } else if (row.gap == radpage::UnderFirstPicture) {
            y = prevTop + 30;
            x = besideX - 2;  // pictures stand 2 right of their place
        } else {
            // Any other gap is a distance in pixels from top to top, and at least 5 are kept below
            // the previous row: prevTop 74, gap 30 and prevBottom 110 give 115.
            y = std::max(prevTop + row.gap, prevBottom + 5);
        }
        first = false;
        // A long note without pictures keeps 60 from the right edge; a long
        // tail after a note's picture wraps 10 from it.
        int textLength = 0;
        for (const radpage::Segment& s : row.segments)
            if (s.kind == radpage::Segment::Text) textLength += int(s.text.size());
        const int longNoteRight = note && !pictures && textLength > 70 ? W - 60 : W - 8;
        int lineTop = y;
        int cx = x;
        int rowBottom = y + lineH;
        bool sawPicture = false;
        // Continuation lines are indented 10 from the row's own x. rowBottom must move along,
        // because the next row's place is worked out from it.
        const auto newLine = [&] {
            lineTop += lineH + 2;
            cx = row.x + 10;
            rowBottom = lineTop + lineH;
        };
        int lastRight = -1;  // right edge of the last picture or label placed on this row
        for (const radpage::Segment& s : row.segments) {
            // Measures the gap from the visible edge of the last item, not from cx, which already
            // includes the spacing after it. A picture is drawn 2 right of cx, hence the 2 taken
            // off: after an edge at 100 with a gap of 8, cx is 107, the picture starts at 109 and
            // exactly 8 pixels stay free.
            if (s.gapFromEdge && lastRight >= 0)
                cx = lastRight + 1 + s.gapBefore - (s.kind == radpage::Segment::Picture ? 2 : 0);
            else
                cx += s.gapBefore;
            if (s.kind == radpage::Segment::Picture) {
                const int size = s.small ? exampleSize : 24;
                // A picture that does not fit moves to the next line, unless it already stands at
                // the start of one, where a further break would gain nothing.
                if (cx + size > W - 8 && cx > row.x + 10) newLine();
                Placed pl;
                pl.seg = s;
                pl.style = row.style;
                pl.rect = QRect(cx + 2, lineTop + (lineH - size) / 2, size, size);
                m_placed.push_back(pl);
                // Kept for the page height and for PanelHeightFor; the labels have their own
                // maximum in m_labelBottom.
                m_pictureBottom = std::max(m_pictureBottom, bottomOf(pl.rect));
                // Examples beside the sentence keep 1.9 picture heights below the last one's top.
                if (s.beside)
                    m_pictureBottom = std::max(m_pictureBottom, pl.rect.top() + int(std::lround(1.9 * size)) - 4);
                // Rows placed Beside do not change besideX, so several of them in a row stand in
                // one column.
                if (!sawPicture && row.gap != radpage::Beside) besideX = pl.rect.left();
                sawPicture = true;
                // Pictures of plain elements without a link get no area, so a click on one counts
                // as a click on the background. A link outranks the kanji: the area then leads to
                // the related radical and is not marked as a kanji.
                if (!s.link.isEmpty() || isKanjiGlyph(s.glyph)) {
                    Area a;
                    a.rect = pl.rect;
                    a.glyph = s.glyph;
                    a.link = s.link;
                    a.kanji = s.link.isEmpty() && isKanjiGlyph(s.glyph);
                    m_areas.push_back(a);
                }
                lastRight = pl.rect.right();
                cx = pl.rect.right() + 4;
                continue;
            }
            QFont f = base;
            if (s.kind == radpage::Segment::Sign) f = fontOf(RadExclamationMarkFont);
            if (s.italic) f.setItalic(true);
            const QFontMetrics sfm(f);
            // Words that pass the right edge go on the next line.
            QString rest = tight && !s.tightText.isEmpty() ? s.tightText : s.text;
            // Places the text piece by piece. It tries the whole remainder and falls back to the
            // previous space until the piece fits. The space stays at the end of its piece: "left
            // part of kanji" is tried as a whole, then as "left part of " with 13 characters, then
            // as "left part " with 10.
            while (!rest.isEmpty()) {
                int fit = int(rest.size());
                const int right = note && sawPicture && s.text.size() > 30 ? W - 10 : longNoteRight;
                while (fit > 0 && cx + sfm.horizontalAdvance(rest.left(fit)) > right) {
                    // The search starts at fit - 2 to pass over the space that ends the present
                    // piece. From fit - 1 it would find that same space again and the loop would
                    // not get shorter.
                    const qsizetype sp = rest.lastIndexOf(QLatin1Char(' '), fit - 2);
                    fit = sp > 0 ? int(sp + 1) : 0;
                }
                // Not even one word fits. Past the start of the line a new line is begun and the
                // same text tried again; at the start the whole remainder is placed and runs over
                // the edge. Without this a word wider than the line would loop for ever.
                if (fit == 0) {
                    if (cx > row.x + 10) {
                        newLine();
                        continue;
                    }
                    fit = int(rest.size());
                }
                Placed pl;
                pl.seg = s;
                // The placed copy carries just its own piece, which is what paintEvent draws and
                // placedTexts returns.
                pl.seg.text = rest.left(fit);
                pl.style = row.style;
                pl.rect = QRect(cx, lineTop + (lineH - sfm.height()) / 2, sfm.horizontalAdvance(pl.seg.text), sfm.height());
                m_placed.push_back(pl);
                m_labelBottom = std::max(m_labelBottom, bottomOf(pl.rect));
                lastRight = pl.rect.right();
                // The exclamation sign keeps 5 more pixels before the text that follows it.
                cx = pl.rect.right() + 1 + (s.kind == radpage::Segment::Sign ? 5 : 0);
                rest = rest.mid(fit);
                if (!rest.isEmpty()) newLine();
            }
        }
        // prevTop is the row's first line even when it wrapped, while prevBottom belongs to its
        // last line. The gap rules above depend on this difference.
        prevTop = y;
        prevBottom = rowBottom;
    }
    // The width as asked for is stored, not the clamped W, since paintEvent compares it with
    // layoutWidth(). With W a page narrower than 200 would be laid out again at each paint.
    m_laidOutWidth = width;
    // 8 pixels stay free below the lowest label and 4 below the lowest picture, whichever ends
    // further down.
    return std::max(m_labelBottom + 8, m_pictureBottom + 4);
}

void RadicalPageView::paintEvent(QPaintEvent*) {
    // A new width is noticed here, at the next paint, and not in a resize event. Other wrapping
    // can mean another height, so the minimum height follows; the scroll area goes by it.
    if (const int lw = layoutWidth(); m_laidOutWidth != lw) {
        const int h = layoutFor(lw);
        if (minimumHeight() != h) setMinimumHeight(h);
    }
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(RadFormColor));
    p.setPen(QColor(0x80, 0x80, 0x80));
    // QPainter::drawRect draws its right and bottom lines one pixel outside the given size, so the
    // rectangle is made smaller to keep the border visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const Area& main = m_areas.front();
    p.drawImage(main.rect.topLeft(), m_mainPicture);
    if (RedFrameVisible) {
        p.setPen(QPen(QColor(0xDC, 0x14, 0x3C), 2));
        const int panel = m_mainSize == 48 ? 60 : 36;
        p.drawRect(QRect(9, 9, panel, panel));
    }
    // A colour of 0 means the colour stored with the font settings. The font comes separately
    // because callers change its slant, weight or size. TextDontClip keeps strokes that lean out
    // of the measured rectangle, as italics do.
    const auto text = [&p](const QRect& r, const QString& t, const TFontAndColor& fc, QFont f, QRgb colour = 0) {
        p.setFont(f);
        p.setPen(QColor::fromRgba(colour ? colour : fc.Color));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, t);
    };
    text(m_strokesRect, m_page.strokesText, RadStrokesNumberFont, fontOf(RadStrokesNumberFont));
    if (!m_bushuRect.isNull()) text(m_bushuRect, m_page.bushuText, RadBushuFont, fontOf(RadBushuFont));
    QFont nickFont = fontOf(RadNickFont, m_page.nickItalic);
    // The same reduction as in layoutFor, where m_nickRect was measured.
    if (m_page.nickReduced) {
        nickFont.setPixelSize(std::max(10, nickFont.pixelSize() > 0 ? nickFont.pixelSize() - 2 : int(nickFont.pointSizeF()) - 2));
        nickFont.setBold(false);
    }
    text(m_nickRect, m_page.nick, RadNickFont, nickFont);
    if (!m_japRect.isNull())
        text(m_japRect, m_page.japaneseNick, m_page.japaneseKana ? RadJapaneseNickKanaFont : RadJapaneseNickFont,
             japaneseFont());
    if (!m_notInTableRect.isNull()) {
        QFont f = fontOf(RadStrokesNumberFont);
        f.setBold(false);
        text(m_notInTableRect, m_page.notInTable, RadStrokesNumberFont, f, 0xFF888888);
        // The small grey rhombus 14 to its left, as the tree marks its elements without a cell.
        const int d = 4, cx = m_notInTableRect.left() - 14, cy = m_notInTableRect.center().y();
        const QPoint pts[] = {{cx, cy}, {cx + d, cy - d}, {cx + 2 * d, cy}, {cx + d, cy + d}};
        p.setBrush(QColor::fromRgba(0xFF888888));
        p.setPen(Qt::NoPen);
        p.drawPolygon(pts, 4);
    }
    for (const Placed& pl : m_placed) {
        if (pl.seg.kind == radpage::Segment::Picture) {
            if (pl.seg.small) {
                // Examples take their colour from the example font, while the other pictures on
                // the page use RadKanjiColor.
                p.drawImage(pl.rect.topLeft(), ExampleKanjiImage(pl.seg.glyph, RadExampleFont.Color));
                continue;
            }
            p.drawImage(pl.rect.topLeft(), RadicalGlyphImage(pl.seg.glyph, 24, RadKanjiColor));
            continue;
        }
        // The choice of font must agree with the one layoutFor measured with: the sign's font
        // first, then the note's or the explanation's by the row's style.
        const TFontAndColor& fc = pl.seg.kind == radpage::Segment::Sign ? RadExclamationMarkFont
                                  : pl.style == radpage::Row::Note        ? RadCommentFont
                                                                          : RadExplanationFont;
        QFont f = fontOf(fc, pl.seg.italic);
        text(pl.rect, pl.seg.text, fc, f);
    }
}

// Acts on release and passes the button on, so the frame decides what each button means. A double
// click also sends its releases through here, so BackgroundClicked fires as well as
// BackgroundDoubleClicked.
void RadicalPageView::mouseReleaseEvent(QMouseEvent* e) {
    const Area* a = areaAt(e->position().toPoint());
    if (a && AreaClicked)
        AreaClicked(*a, e->button(), e->modifiers());
    else if (!a && BackgroundClicked)
        BackgroundClicked(e->button());
}

void RadicalPageView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!areaAt(e->position().toPoint()) && BackgroundDoubleClicked) BackgroundDoubleClicked();
}

// Forgetting the hovered area lets the same picture show its hint again when the pointer returns;
// the null tells the handler to hide the present one.
void RadicalPageView::leaveEvent(QEvent* e) {
    m_hovered = nullptr;
    m_onJapanese = false;
    if (AreaHovered) AreaHovered(nullptr);
    QWidget::leaveEvent(e);
}

// Sets the cursor and reports changes of the hovered place. With an AreaHovered handler the hints
// are the frame's work; without one the view shows simple hints itself.
void RadicalPageView::mouseMoveEvent(QMouseEvent* e) {
    const Area* a = areaAt(e->position().toPoint());
    setCursor(a && (a->kanji || !a->link.isEmpty()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const bool onJapanese = !a && !m_japRect.isNull() && m_japRect.contains(e->position().toPoint());
    if (AreaHovered) {
        // The program's own hints, once per picture entered.
        if (a != m_hovered || (!onJapanese && m_onJapanese)) {
            m_hovered = a;
            AreaHovered(a);
        }
        // Must come after AreaHovered: when the pointer goes from a picture to the name, the old
        // hint is hidden first and then the reading is shown.
        if (onJapanese && !m_onJapanese && JapaneseNameHovered) JapaneseNameHovered(m_japRect);
        m_onJapanese = onJapanese;
        return;
    }
    // A page without the window's handlers: the picture's own hint, in the
    // window's floating hint below the picture.
    if (a && a->kanji && a->glyph <= KanjiArrayCapacity && a->glyph < int(KanjiArray.size())) {
        const QString nick = KanjiArray[size_t(a->glyph)].Nick;
        ShowWindowHint(this, nick.isEmpty() ? QString::number(a->glyph) : WithEnglishMark(nick), mapToGlobal(QPoint(a->rect.left(), a->rect.bottom() + 6)));
    } else if (a && !a->link.isEmpty()) {
        ShowWindowHint(this, QString::number(a->glyph), mapToGlobal(QPoint(a->rect.left(), a->rect.bottom() + 6)));
    } else {
        HideWindowHint(this);
    }
}

// ---------------------------------------------------------------------------
// The frame.

TRadInfo::TRadInfo(QWidget* parent, int index) : QFrame(parent), TagFloat(index), m_index(index) {
    setObjectName(index == 0 ? QStringLiteral("RInf") : QStringLiteral("RInf2"));
    auto* buttons = new QFrame(this);
    buttons->setObjectName(QStringLiteral("ButtonsPanel"));
    buttons->setFixedHeight(58);
    TheCaption = new QLabel(buttons);
    TheCaption2 = new QLabel(buttons);
    TheCaption2->hide();
    TheCaption2->installEventFilter(this);  // the caption moves when it comes and goes
    QFont small = TheCaption2->font();
    small.setItalic(true);
    small.setPointSizeF(small.pointSizeF() * 0.9);
    TheCaption2->setFont(small);
    const auto tool = [buttons](const QString& text, const char* name) {
        auto* b = new QToolButton(buttons);
        b->setText(text);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(24, 24);
        b->setAutoRaise(true);
        QFont f = b->font();
        f.setPixelSize(15);
        b->setFont(f);
        return b;
    };
    // Pictures that read at a glance: "divide", a target, "word", "all", a list.
    DecompositionButton = tool(QStringLiteral("分"), "DecompositionButton");
    HighlightButton = tool(QStringLiteral("◎"), "HighlightButton");
    Radicals2WordsButton = tool(QStringLiteral("語"), "Radicals2WordsButton");
    FindAllKanjiButton = tool(QStringLiteral("全"), "FindAllKanjiButton");
    FindUnfoldedButton = tool(QStringLiteral("≡"), "FindUnfoldedButton");
    MenuButton = tool(QStringLiteral("…"), "MenuButton");
    BackButton = tool(QString(), "BackButton");
    ForwardButton = tool(QString(), "ForwardButton");
    BackButton->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    ForwardButton->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);
    // The order left, right, up, down must match radinfo::Left, Right, Up and Down, which index
    // Arrows for tooltips and positions, and the order of the targets that applyArrows copies by
    // number.
    const char* arrowText[] = {"←", "→", "↑", "↓"};
    const char* arrowName[] = {"LeftArrow", "RightArrow", "UpArrow", "DownArrow"};
    for (int k = 0; k < 4; ++k) {
        Arrows[k] = tool(QString::fromUtf8(arrowText[k]), arrowName[k]);
        Arrows[k]->setFixedSize(20, 20);
        Arrows[k]->setEnabled(false);
        connect(Arrows[k], &QToolButton::clicked, this, [this, k] { ArrowClick(k); });
    }

    ContainerScrollBox = new QScrollArea(this);
    ContainerScrollBox->setObjectName(QStringLiteral("ContainerScrollBox"));
    // The page follows the viewport's size down to its minimum, so its minimum width and height
    // alone decide whether scroll bars appear.
    ContainerScrollBox->setWidgetResizable(true);
    ContainerScrollBox->setFrameShape(QFrame::NoFrame);
    Page = new RadicalPageView;
    ContainerScrollBox->setWidget(Page);

    RenamingPanel = new QFrame(this);
    RenamingPanel->setObjectName(QStringLiteral("RenamingPanel"));
    RenamingPanel->setAutoFillBackground(true);
    RenamingEnglishLabel = new QLabel(RenamingPanel);
    RenamingEnglishEdit = new QLineEdit(RenamingPanel);
    RenamingEnglishEdit->setObjectName(QStringLiteral("RenamingEnglishEdit"));
    RenamingJapaneseLabel = new QLabel(RenamingPanel);
    RenamingJapaneseEdit = new QLineEdit(RenamingPanel);
    RenamingJapaneseEdit->setObjectName(QStringLiteral("RenamingJapaneseEdit"));
    RenamingButton = new QPushButton(RenamingPanel);
    RenamingButton->setEnabled(false);
    RenamingCancelButton = new QPushButton(RenamingPanel);
    // Each label right above its box and the buttons under them, at the top
    // of the panel however tall it is; a long label wraps in a narrow panel.
    for (QLabel* l : {RenamingEnglishLabel, RenamingJapaneseLabel}) {
        l->setWordWrap(true);
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    }
    auto* rl = new QVBoxLayout(RenamingPanel);
    rl->addWidget(RenamingEnglishLabel);
    rl->addWidget(RenamingEnglishEdit);
    rl->addSpacing(6);
    rl->addWidget(RenamingJapaneseLabel);
    rl->addWidget(RenamingJapaneseEdit);
    auto* rb = new QHBoxLayout;
    rb->addStretch();
    rb->addWidget(RenamingButton);
    rb->addWidget(RenamingCancelButton);
    rl->addLayout(rb);
    rl->addStretch(1);
    RenamingPanel->hide();
    for (QLineEdit* e : {RenamingEnglishEdit, RenamingJapaneseEdit}) {
        // The button follows the typing, and it also reacts when GiveInfo fills the boxes or
        // RenamingCancelButtonClick clears them.
        connect(e, &QLineEdit::textChanged, this, [this] { RenamingButton->setEnabled(RenamingAllowed()); });
        connect(e, &QLineEdit::returnPressed, this, [this] { RenamingButtonClick(); });
    }
    connect(RenamingButton, &QPushButton::clicked, this, [this] { RenamingButtonClick(); });
    connect(RenamingCancelButton, &QPushButton::clicked, this, [this] { RenamingCancelButtonClick(); });

    OptionsMenu = new QMenu(this);
    SelectForSearchAction = OptionsMenu->addAction(QString());
    RenameAction = OptionsMenu->addAction(QString());
    OneMorePanelAction = OptionsMenu->addAction(QString());
    SaveBitmapAction = OptionsMenu->addAction(QString());
    OptionsMenu->addSeparator();
    QMenu* sizeMenu = OptionsMenu->addMenu(QString());
    sizeMenu->setObjectName(QStringLiteral("MainBitmapSizeMenu"));
    BitmapSize48Action = sizeMenu->addAction(QStringLiteral("48x48"));
    BitmapSize24Action = sizeMenu->addAction(QStringLiteral("24x24"));
    // The two sizes are in no action group, and a click toggles the clicked item by itself.
    // SetBitmapSize sets both marks afterwards, so choosing the ticked size again leaves it
    // ticked.
    for (QAction* a : {BitmapSize48Action, BitmapSize24Action}) a->setCheckable(true);
    BitmapSize48Action->setChecked(true);
    OptionsMenu->addSeparator();
    HelpAction = OptionsMenu->addAction(QString());

    // Visibility is decided each time the menu opens, since the window can set its callbacks after
    // this constructor has run. The second panel never offers another one.
    connect(MenuButton, &QToolButton::clicked, this, [this] {
        OneMorePanelAction->setVisible(m_index == 0 && bool(OpenSecondPanel));
        HelpAction->setVisible(bool(ShowHelp));
        // Measured from the window's outer corner, with 31 pixels for its
        // title bar and border.
        const QPoint inWindow = MenuButton->mapTo(window(), QPoint(0, 0));
        const QRect outer = window()->frameGeometry();
        OptionsMenu->popup(QPoint(outer.left() + inWindow.x(), outer.top() + inWindow.y() + MenuButton->height() + 31));
    });
    connect(SelectForSearchAction, &QAction::triggered, this, [this] {
        if (SelectForSearch) SelectForSearch(m_index);
    });
    connect(RenameAction, &QAction::triggered, this, [this] { RenameClick(); });
    connect(OneMorePanelAction, &QAction::triggered, this, [this] {
        if (OpenSecondPanel) OpenSecondPanel();
    });
    connect(SaveBitmapAction, &QAction::triggered, this, [this] {
        const filedialogs::Texts d = filedialogs::For(filedialogs::Dialog::SaveRadicalPicture);
        const QString path = QFileDialog::getSaveFileName(this, d.title, Page->page().nick + QStringLiteral(".bmp"), d.filter);
        if (!path.isEmpty() && !SaveBitmap(path)) showMessage(Tr3(QStringLiteral("Не удаётся сохранить картинку: "), QStringLiteral("The picture could not be saved: "), QStringLiteral("Impossibile salvare l'immagine: ")) + path);
    });
    connect(BitmapSize48Action, &QAction::triggered, this, [this] { SetBitmapSize(true); });
    connect(BitmapSize24Action, &QAction::triggered, this, [this] { SetBitmapSize(false); });
    connect(HelpAction, &QAction::triggered, this, [this] {
        if (ShowHelp) ShowHelp(QStringLiteral("radinfo.htm"));
    });
    connect(BackButton, &QToolButton::clicked, this, [this] { BackButtonClick(); });
    connect(ForwardButton, &QToolButton::clicked, this, [this] { ForwardButtonClick(); });
    connect(FindAllKanjiButton, &QToolButton::clicked, this, [this] { FindAllKanjiClick(false); });
    connect(FindUnfoldedButton, &QToolButton::clicked, this, [this] { FindAllKanjiClick(true); });
    connect(HighlightButton, &QToolButton::clicked, this, [this] { HighlightButtonClick(); });
    connect(Radicals2WordsButton, &QToolButton::clicked, this, [this] {
        if (SetRadical) SetRadical(Tag);
    });
    connect(DecompositionButton, &QToolButton::clicked, this, [this] {
        if (ShowDecomposition) ShowDecomposition(Tag);
    });
    Page->BackgroundClicked = [this](Qt::MouseButton button) {
        // The red frame says the table lights this radical: a click beside
        // the pictures ends it (on a tablet any click).
        if ((button == Qt::LeftButton || IsTabletPC()) && RedFrameShown()) {
            if (BlackAll) BlackAll();
            HideRedFrame();
        }
    };
    Page->BackgroundDoubleClicked = [this] { ContainerPanelDblClick(); };
    // Needs a hint mode above 0, a handler and a reading. Both lower corners of the name are
    // passed in screen coordinates so that the hint can be placed against its width.
    Page->JapaneseNameHovered = [this](const QRect& r) {
        // Only with the transcription hints of the settings.
        if (TFloatingHint::TranscriptionHintMode() <= 0 || !ShowTranscriptionHint) return;
        const QString reading = Page->page().japaneseReading;
        if (reading.isEmpty()) return;
        ShowTranscriptionHint(reading, Page->mapToGlobal(QPoint(r.left(), r.bottom())),
                              Page->mapToGlobal(QPoint(r.right(), r.bottom())));
    };
    Page->AreaHovered = [this](const RadicalPageView::Area* a) {
        if (!a) {
            if (HideHints) HideHints();
            return;
        }
        if (!a->link.isEmpty()) {
            // A related radical: its name, strokes and page in the radical hint.
            if (MasterDatabaseInUse || !ShowRadicalHint) return;
            // The sign tells the two kinds of link apart: a negative number is the code of a
            // radical outside the table, a positive one packs a table cell. OtherRadical reads
            // links the same way.
            const int tag = a->link.toInt();
            int code = 0, strokes = 0;
            QString info;
            if (tag < 0) {
                code = -tag;
                if (RadInfoStringByCode) info = RadInfoStringByCode(code, strokes);
            } else if (tag > 0) {
                const QPoint c = radinfo::DecodeCellTag(tag);
                // Columns and rows count from 1. The test stands before the arrays are read, so a
                // link that decodes to no cell shows no hint.
                if (c.x() < 1 || c.x() > radtable::ColumnCount || c.y() < 1 || c.y() > radtable::RowCount) return;
                code = RadicalTableCodes[c.x()][c.y()];
                info = RadicalTableInfo[c.x()][c.y()];
                strokes = radtable::CellStrokes(c.x(), c.y());
            }
            if (code > 0) ShowRadicalHint(code, strokes, info, Page->mapToGlobal(QPoint(a->rect.left() - 5, a->rect.bottom() + 10)));
        } else if (a->kanji && ShowKanjiHint) {
            // Below the radical's own picture; below and left of an example.
            const QPoint at = a->main ? QPoint(a->rect.left(), a->rect.bottom() + 2) : QPoint(a->rect.left() - 10, a->rect.top() + 40);
            ShowKanjiHint(a->glyph, Page->mapToGlobal(at));
        }
    };
    // The order of the tests matters: links come first and react to any button, then a right click
    // on the main picture highlights, and only then do kanji clicks count. For these a plain click
    // opens the entry, Shift sends the kanji to positioning, Ctrl opens extra entry 1 and Ctrl
    // with Shift extra entry 2; Alt does nothing.
    Page->AreaClicked = [this](const RadicalPageView::Area& a, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
        const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier;
        if (!a.link.isEmpty()) {
            OtherRadical(a.link, shift || ctrl);
            return;
        }
        if (button == Qt::RightButton && a.main) {
            // Goes through the button, so the click has no effect while that button is disabled.
            HighlightButton->click();
            return;
        }
        if (button != Qt::LeftButton || !a.kanji || a.glyph <= 0 || !DatabaseSound) return;
        if (mods & Qt::AltModifier) return;
        if (!shift && !ctrl) {
            if (ShowEntry) ShowEntry(a.glyph);
        } else if (shift && !ctrl) {
            if (SendImageToPositioning) SendImageToPositioning(a.glyph);
        } else if (OpenInExtraEntry) {
            OpenInExtraEntry(a.glyph, shift ? 2 : 1);
        }
    };
    // The texts must be set before relayout, which centres the second caption by the measured
    // width of both.
    SwitchLanguage();
    relayout();
}

void TRadInfo::ShowCaption() {
    if (RadInfoEditorOpen && EditorModeOn) {
        // The maintainer reads the code the editor's rows are filed under.
        QFont f = font();
        f.setPointSize(18);
        TheCaption->setFont(f);
        TheCaption->setStyleSheet(QStringLiteral("color: #808080"));
        TheCaption->setText(QString::number(Tag));
        TheCaption2->hide();
    } else {
        // Undoes the large grey code of the editor mode, because the same label serves both.
        TheCaption->setFont(font());
        TheCaption->setStyleSheet(QString());
        const bool wide = width() > 460;
        TheCaption->setText(wide ? tr3("Info about a radical  (kanji element)", "Справка о радикале  (элементе иероглифа)",
                                       "Informazioni su un radicale  (elementi del kanji)")
                                 : tr3("Info about a radical", "Справка о радикале", "Informazioni su un radicale"));
    }
    placeCaption();
}

bool TRadInfo::eventFilter(QObject* watched, QEvent* e) {
    if (watched == TheCaption2 && (e->type() == QEvent::Show || e->type() == QEvent::Hide)) placeCaption();
    // The event is passed on, never swallowed, so the label still shows and hides as usual.
    return QFrame::eventFilter(watched, e);
}

void TRadInfo::placeCaption() {
    // Alone, the caption stands lower, half way down to the buttons.
    const int h = std::max(16, TheCaption->sizeHint().height());
    // isHidden() reports an explicit hide, also while the window itself is not yet on screen.
    // Alone, a caption 16 high stands at 14, one 24 high at 6 and a very high one at 1; above the
    // second caption it stands at 1.
    const int y = TheCaption2->isHidden() ? std::max(1, std::min(14, 30 - h)) : 1;
    TheCaption->setGeometry(8, y, std::max(100, width() - 100), h);
}

// Opens the editor for this radical, which takes the editor mode, another database than the
// Italian one, and a holder with an editor callback. The decomposition is hidden rather than
// closed, since closing could bring the second panel back.
void TRadInfo::ContainerPanelDblClick() {
    if (!EditorModeOn || ItalianDatabase) return;
    auto* panels = qobject_cast<RadInfoPanels*>(parentWidget());
    if (!panels || !panels->OpenRadicalEditor) return;
    panels->HideDecomposition();
    panels->OpenRadicalEditor(Tag);
}

// Sets the texts for the interface language. It also runs on each resize, because both captions
// have a long form for frames wider than 460 and a short one otherwise.
void TRadInfo::SwitchLanguage() {
    const bool wide = width() > 460;
    ShowCaption();
    TheCaption2->setText(wide ? tr3("randomly chosen from the table", "случайно выбранном из таблицы", "scelto casualmente dalla tavola")
                              : tr3("(randomly chosen)", "(случайно выбранном)", "(scelto casualmente)"));
    HighlightButton->setToolTip(tr3("Highlight", "Подсветка", "Evidenzia nella tavola"));
    DecompositionButton->setToolTip(tr3("Decomposition", "Декомпозиция", "Decomposizione"));
    MenuButton->setToolTip(tr3("Menu", "Меню", "Menu"));
    FindAllKanjiButton->setToolTip(tr3("All kanji with this radical", "Все иероглифы с этим радикалом", "Tutti i kanji con questo radicale"));
    FindUnfoldedButton->setToolTip(tr3("All kanji with this radical\nin an unfolded list", "Все иероглифы с этим радикалом\nразвернутым списком",
                                       "Tutti i kanji con questo radicale\nin una lista visualizzata"));
    Radicals2WordsButton->setToolTip(tr3("Search for compound words\nwith this radical", "Поиск составных слов\nс этим радикалом",
                                         "Ricerca parole composte per radicali"));
    Arrows[radinfo::Left]->setToolTip(tr3("Table radical on the left", "Радикал левее в таблице", "Tavola dei radicali sulla sinistra"));
    Arrows[radinfo::Right]->setToolTip(tr3("Table radical on the right", "Радикал правее в таблице", "Tavola dei radicali sulla destra"));
    Arrows[radinfo::Up]->setToolTip(tr3("Table radical above", "Радикал выше в таблице", "Tavola dei radicali in alto"));
    Arrows[radinfo::Down]->setToolTip(tr3("Table radical below", "Радикал ниже в таблице", "Tavola dei radicali in basso"));
    BackButton->setToolTip(tr3("Back", "Назад", "Indietro"));
    ForwardButton->setToolTip(tr3("Forward", "Вперед", "Inoltra"));
    SelectForSearchAction->setText(tr3("Select for search", "Выбрать для поиска", "Selezione per la ricerca"));
    RenameAction->setText(tr3("Rename", "Переименовать", "Rinomina"));
    OneMorePanelAction->setText(tr3("One more panel", "Еще одна панель", "One more panel"));
    SaveBitmapAction->setText(tr3("Save radical bitmap", "Сохранить изображение", "Salva la bitmap del radicale"));
    if (auto* m = OptionsMenu->findChild<QMenu*>(QStringLiteral("MainBitmapSizeMenu")))
        m->setTitle(tr3("Main bitmap size", "Размер изображения", "Dimensione principale della bitmap"));
    HelpAction->setText(tr3("Help", "Справка", "Aiuto"));
    RenamingEnglishLabel->setText(tr3("English name for the radical", "Русское название для радикала", "Nome inglese del radicale"));
    RenamingJapaneseLabel->setText(
        tr3("Japanese name for the radical (in romaji)", "Японское название для радикала (в ромадзи)", "Nome giapponese del radicale (in romaji)"));
    RenamingButton->setText(tr3("Rename", "Сохранить", "Rinomina"));
    RenamingCancelButton->setText(tr3("Cancel", "Отмена", "Cancella"));
}

void TRadInfo::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    SwitchLanguage();
    relayout();
}

void TRadInfo::relayout() {
    const int w = width();
    // Captions above, the buttons below them, the arrows' cross at the right.
    placeCaption();
    // The second caption centred under the first one's text.
    const int captionText = TheCaption->fontMetrics().horizontalAdvance(TheCaption->text());
    const int caption2Text = TheCaption2->fontMetrics().horizontalAdvance(TheCaption2->text());
    // With the first caption at 8, a text width of 200 above and 100 below puts the second at 58.
    // A second caption longer than the first may reach left, but not past 0.
    TheCaption2->setGeometry(std::max(0, TheCaption->x() + (captionText - caption2Text) / 2), 16, caption2Text + 4, 14);
    int x = 8;
    for (QToolButton* b : {DecompositionButton, HighlightButton, Radicals2WordsButton, FindAllKanjiButton, FindUnfoldedButton,
                           MenuButton, BackButton, ForwardButton}) {
        b->move(x, 31);
        // Buttons of 24 with 2 between them: the eight take x from 8 to 214 and end at y = 55,
        // inside the strip of 58.
        x += 26;
    }
    // The arrows as a cross at the right end of the strip.
    const int cx = w - 50;
    Arrows[radinfo::Up]->move(cx, 2);
    Arrows[radinfo::Down]->move(cx, 28);
    Arrows[radinfo::Left]->move(cx - 21, 15);
    Arrows[radinfo::Right]->move(cx + 21, 15);
    if (auto* strip = findChild<QFrame*>(QStringLiteral("ButtonsPanel"))) strip->setGeometry(0, 0, w, 58);
    ContainerScrollBox->setGeometry(0, 61, w, std::max(0, height() - 61));
    // The rename panel starts just under the main picture's square, 9 + 60 = 69 or 9 + 36 = 45
    // below the strip, so the radical being renamed stays in view.
    const int panelBottom = 61 + (bitmapSize48() ? 69 : 45);
    RenamingPanel->setGeometry(0, panelBottom, w, std::max(0, height() - panelBottom - 2));
}

bool TRadInfo::bitmapSize48() const { return BitmapSize48Action->isChecked(); }

// Switches the main picture between 48 and 24 and rebuilds the page on view. Note that
// BitmapSizeChanged receives true for the small size.
void TRadInfo::SetBitmapSize(bool size48) {
    BitmapSize48Action->setChecked(size48);
    BitmapSize24Action->setChecked(!size48);
    if (BitmapSizeChanged) BitmapSizeChanged(!size48);
    if (!IsFirstShow) {
        RadArrowClicked = true;
        // BackupH is 0 for a page from outside the table, which GiveInfo can rebuild only from its
        // info string. For a table cell the string must be empty.
        GiveInfo(BackupH, BackupV, BackupH == 0 ? TheHint : QString(), false);
    }
}

// Returns the height this frame wants at width w. It has side effects: it lays the page out at
// that width and sets the page's minimum width. Before the first page the answer is a fixed 355 or
// 331, by picture size.
int TRadInfo::PanelHeightFor(int w) {
    // The frame's own height below its buttons strip.
    const int scrollTop = 61, base = scrollTop + (bitmapSize48() ? 294 : 270);
    if (IsFirstShow) {
        Page->setMinimumWidth(0);
        return base;
    }
    // Must run before the bottoms and the Japanese name's right edge are read below, since those
    // are results of the layout.
    Page->layoutFor(w);
    const QWidget* column = parentWidget();
    const int columnWidth = column && qobject_cast<const RadInfoPanels*>(column) ? column->width() : w;
    const int scrollBar = std::max(15, ContainerScrollBox->horizontalScrollBar()->sizeHint().height());
    const radpage::FrameSize size = radpage::FinishedFrameSize(scrollTop, base, Page->lastLabelBottom(),
                                                               Page->lastPictureBottom(), w, columnWidth,
                                                               Page->japaneseRight(), scrollBar);
    // A minimum above the frame's width makes the scroll area show a horizontal bar for a name
    // that is too long. 0 lets the page shrink again.
    Page->setMinimumWidth(size.containerWidth > w ? size.containerWidth : 0);
    return size.height;
}

void TRadInfo::applyArrows(int H, int V) {
    const radinfo::ArrowTargets a = radinfo::AssignArrowTags(H, V);
    for (int k = 0; k < 4; ++k) {
        Arrows[k]->setEnabled(a.enabled[k]);
        // The target cell travels with the button as a property, and ArrowClick reads it back.
        Arrows[k]->setProperty("cellTag", a.tag[k]);
    }
}

// Shows one radical. With an empty ICode, H and V are a table cell and the rest is read from the
// tables; otherwise ICode is the info string, V the stroke count, and the caller must have set
// Tag. With m_redrawOnly the same page is redrawn without telling the window. calledFromButton is
// just handed on to PageShown.
void TRadInfo::GiveInfo(int H, int V, const QString& ICode, bool calledFromButton) {
    const auto busy = TSmartCursor::HourGlass();
    if (PreparingPage && !m_redrawOnly) PreparingPage(ICode.isEmpty());
    if (!IsFirstShow && !m_redrawOnly) TheCaption2->hide();
    // The maintainer sees pages in the language of the interface; otherwise the edition decides,
    // whatever the interface language is.
    const bool rus = EditorModeOn ? InterfaceLanguage == 2 : RussianEdition;
    InfoLanguage = rus ? radpage::Lang::Rus : radpage::Lang::Eng;
    QuoteOpen = rus ? QStringLiteral("«") : QStringLiteral("“");
    QuoteClose = rus ? QStringLiteral("»") : QStringLiteral("”");
    // Closes the rename strip before the page changes, and has to come before the boxes are filled
    // further down because it clears them. A mere redraw leaves an open strip open.
    if (!m_redrawOnly) RenamingCancelButtonClick();

    radpage::PageInput in;
    in.lang = InfoLanguage;
    const bool inTable = ICode.isEmpty();
    if (inTable) {
        // A cell outside the table ends here, before Tag, the history or the page have been
        // touched.
        if (H < 1 || H > radtable::ColumnCount || V < 1 || V > radtable::RowCount) return;
        in.info = RadicalTableInfo[H][V];
        in.strokes = radtable::CellStrokes(H, V);
        Tag = RadicalTableCodes[H][V];
        applyArrows(H, V);
    } else {
        in.info = ICode;
        in.strokes = V;
        for (QToolButton* a : Arrows) a->setEnabled(false);
    }
    in.inTable = inTable;
    Radicals2WordsButton->setEnabled(inTable);
    TheHint = in.info;
    // BackupH, BackupV and TheHint remember how to ask for this page again. SetBitmapSize and
    // RenamingButtonClick use them to rebuild it.
    BackupH = inTable ? H : 0;
    BackupV = V;
    // RadArrowClicked works for one call: set by whoever replays or redraws a page, it keeps the
    // step out of the history and is cleared right after. Table pages are stored with an empty
    // string so that a replay takes the table branch again. Tag must be final by now.
    if (!RadArrowClicked) RadRow.push({BackupH, V, Tag, inTable ? QString() : ICode});
    RadArrowClicked = false;
    BackButton->setEnabled(RadRow.canGoBack());
    ForwardButton->setEnabled(RadRow.canGoForward());

    if (const int i = FindCustomizedRadical(Tag); i >= 0) {
        in.customName = NewRadNames[i].Eng;
        in.customJapanese = NewRadNames[i].Jap;
    }
    const TranscriptionSettings& ts = CurrentTranscriptionSettings;
    in.kanaNames = ts.B_hiragana() || ts.B_katakana();
    in.cyrillic = ts.B_cyrillic();
    // The two flags are captured by value, so the function held in the page input does not depend
    // on that structure or on later changes of the settings.
    in.transcribe = [kana = in.kanaNames, kata = ts.B_katakana()](const QString& r) {
        return kana ? ReadingToKanaText(r, kata) : ApplyLongVowelMarks(TranscribeReading(r, 1));
    };
    in.kanjiMeaning = radpage::ExampleKanjiMeaning;
    const radpage::Page page = radpage::BuildPage(in);
    // A radical the user renamed offers the data's own names for renaming,
    // so that pressing "Rename" as it stands gives them back.
    if (!in.customName.isEmpty()) RenamingEnglishEdit->setText(page.trueNick);
    if (!in.customJapanese.isEmpty()) RenamingJapaneseEdit->setText(page.trueJapanese);
    // An element image that is also a kanji stands for that kanji.
    int mainKanji = 0;
    if (page.glyph >= 8000 && page.glyph < 10000 && Tag > 0 && TheDataModule && TheDataModule->FDConnection.connected()) {
        try {
            db::Cursor c(TheDataModule->FDConnection, QStringLiteral("Select KNomer from Elements where Radical=? and KNomer>0"),
                         {qint64(Tag)});
            // The first matching row is used. If the query fails, mainKanji stays 0 and the page
            // appears without the link to a kanji.
            if (!c.isEmpty()) mainKanji = int(c.field(0).asInteger());
        } catch (const db::Error&) {
        }
    }
    Page->setPage(page, bitmapSize48() ? 48 : 24, Tag, mainKanji);
    // Must be cleared before the sizes are worked out: while it is set PanelHeightFor returns its
    // fixed height and ignores the page.
    IsFirstShow = false;
    ShowCaption();
    // The frame takes the page's height and the page its Japanese name's
    // width; the panels below move with the frame's bottom.
    if (auto* panels = qobject_cast<RadInfoPanels*>(parentWidget())) {
        panels->AdjustRinf2();
    } else {
        resize(width(), PanelHeightFor(width()));
    }
    relayout();
    if (PageShown && !m_redrawOnly) PageShown(calledFromButton);
}

// Finds out whether the code has a cell in the table and shows it as such. For other codes the
// info string comes from RadInfoStringByCode, and if that gives none the present page stays.
void TRadInfo::GiveInfoByCode(int code) {
    const QPoint cell = radtable::ButtonByCode(code);
    if (cell.x() > 0) {
        // Opened from outside the table (pad, word history, editor): the
        // table shows where the radical stands.
        if (LeaveCompressedTable) LeaveCompressedTable();
        GiveInfo(cell.x(), cell.y(), QString(), false);
        // The table's marker follows the first panel only; the second one moves through radicals
        // without disturbing it.
        if (ShowTheInfoFrame && m_index == 0) ShowTheInfoFrame(cell.x(), cell.y());
        return;
    }
    int strokes = 0;
    const QString info = RadInfoStringByCode ? RadInfoStringByCode(code, strokes) : QString();
    if (info.isEmpty()) return;
    // GiveInfo reads Tag for the history and the user's own name and does not set it for radicals
    // outside the table.
    Tag = code;
    GiveInfo(0, strokes, info, false);
}

void TRadInfo::HighlightButtonClick() {
    if (HighLight) HighLight(m_index);
    ShowRedFrame();
}

void TRadInfo::ShowRedFrame() {
    Page->RedFrameVisible = true;
    Page->update();
}

void TRadInfo::HideRedFrame() {
    Page->RedFrameVisible = false;
    Page->update();
}

bool TRadInfo::RedFrameShown() const { return Page->RedFrameVisible; }

void TRadInfo::ArrowClick(int arrow) {
    // The method can be called without a click, so the range and the enabled state are checked
    // here too; a disabled arrow may still hold the target of an earlier page.
    if (arrow < 0 || arrow > 3 || !Arrows[arrow]->isEnabled()) return;
    if (LeaveCompressedTable) LeaveCompressedTable();
    const QPoint c = radinfo::DecodeCellTag(Arrows[arrow]->property("cellTag").toInt());
    GiveInfo(c.x(), c.y(), QString(), false);
    if (ShowTheInfoFrame && m_index == 0) ShowTheInfoFrame(c.x(), c.y());
}

void TRadInfo::BackButtonClick() { showHistoryEntry(RadRow.back()); }

void TRadInfo::ForwardButtonClick() { showHistoryEntry(RadRow.forward()); }

void TRadInfo::showHistoryEntry(const radinfo::HistoryEntry* e) {
    // Null means that there is no step in that direction.
    if (!e) return;
    // Taken as a copy because GiveInfo works with RadRow while the values are still needed.
    const radinfo::HistoryEntry entry = *e;
    RadArrowClicked = true;
    // GiveInfo replaces this for a table cell; for a radical outside the table it is the one
    // source of the code.
    Tag = entry.C;
    GiveInfo(entry.H, entry.V, entry.S, false);
    if (entry.H > 0 && ShowTheInfoFrame && m_index == 0) ShowTheInfoFrame(entry.H, entry.V);
}

// Shows the current history entry again in full: the rename strip closes and the window's
// callbacks run, unlike in TranscriptionChanged.
void TRadInfo::RefreshButtonClick() {
    const radinfo::HistoryEntry* e = RadRow.current();
    if (!e) return;
    const radinfo::HistoryEntry entry = *e;
    Tag = entry.C;
    RadArrowClicked = true;
    GiveInfo(entry.H, entry.V, entry.S, false);
}

void TRadInfo::TranscriptionChanged() {
    const radinfo::HistoryEntry* e = RadRow.current();
    if (!e || IsFirstShow) return;
    const radinfo::HistoryEntry entry = *e;
    Tag = entry.C;
    RadArrowClicked = true;  // the same page, not a new step in the history
    // While this is set GiveInfo leaves the second caption and the rename strip alone and skips
    // PreparingPage and PageShown, so a change of transcription does not look like a new page to
    // the window.
    m_redrawOnly = true;
    GiveInfo(entry.H, entry.V, entry.S, false);
    m_redrawOnly = false;
}

// Follows a link to a related radical. When OpenRelated is set it decides alone where the radical
// opens and gets the modifier keys; otherwise the radical replaces this page. Text that is no
// number, or 0, is ignored.
void TRadInfo::OtherRadical(const QString& link, bool ctrlOrShift) {
    bool ok = false;
    const int tag = link.toInt(&ok);
    if (!ok || tag == 0) return;
    if (OpenRelated) {
        OpenRelated(m_index, tag, ctrlOrShift);
        return;
    }
    if (tag < 0) {
        GiveInfoByCode(-tag);
        return;
    }
    const QPoint c = radinfo::DecodeCellTag(tag);
    GiveInfo(c.x(), c.y(), QString(), false);
    if (ShowTheInfoFrame && m_index == 0) ShowTheInfoFrame(c.x(), c.y());
}

void TRadInfo::FindAllKanjiClick(bool unfolded) { OneRadicalSearch(Tag, unfolded); }

// Several finds go to the list, a single one is opened directly, and with none nothing happens.
void TRadInfo::OneRadicalSearch(int code, bool unfolded) {
    if (!FindAllKanji || code <= 0) return;
    const std::vector<int> found = FindAllKanji(code);
    if (found.empty()) return;
    if (found.size() == 1) {
        if (ShowEntry) ShowEntry(found.front());
        return;
    }
    if (ShowFoundKanji) ShowFoundKanji(found, unfolded);
}

void TRadInfo::RenameClick() {
    // Stays disabled while the strip is open; RenamingCancelButtonClick enables it again on every
    // way out.
    RenameAction->setEnabled(false);
    // The strip stands on the page: the page's own fill, whatever colour
    // the user gave it since.
    QPalette strip = RenamingPanel->palette();
    strip.setColor(QPalette::Window, QColor::fromRgba(RadFormColor));
    RenamingPanel->setPalette(strip);
    RenamingPanel->show();
    RenamingPanel->raise();
    RenamingEnglishEdit->setFocus();
}

// One filled box is enough. The Japanese name may hold the letters a to z without l, q and x, and
// the signs space , - : ; in either case of letters: "sanzui-hen" passes, "san2" does not.
bool TRadInfo::RenamingAllowed() const {
    if (RenamingEnglishEdit->text().isEmpty() && RenamingJapaneseEdit->text().isEmpty()) return false;
    for (QChar c : RenamingJapaneseEdit->text().toLower()) {
        const char16_t u = c.unicode();
        const bool letter = u >= 'a' && u <= 'z' && u != 'l' && u != 'q' && u != 'x';
        if (!letter && u != ' ' && u != ',' && u != '-' && u != ':' && u != ';') return false;
    }
    return true;
}

void TRadInfo::showMessage(const QString& text) {
    m_lastMessage = text;
    ShowAppMessage(0, 0, text, text, text);
}

// Stores the names from the two boxes and redraws the page. A refused Japanese name gives a
// message and false, with the strip left open and nothing stored. Otherwise the strip closes and
// the result is true, even if both boxes were empty.
bool TRadInfo::RenamingButtonClick() {
    const QString english = RenamingEnglishEdit->text().trimmed();
    const QString japanese = RenamingJapaneseEdit->text().trimmed();
    QString reading;
    if (!japanese.isEmpty()) {
        search::ReadingCheckContext ctx;
        ctx.source = search::SourceRenameBox;
        ctx.interfaceLanguage = InterfaceLanguage;
        ctx.russianEdition = RussianEdition;
        const search::ReadingCheck check = search::ReadingPreAnalysis(japanese, ctx);
        if (check.ReadingErrorState != 0) {
            showMessage(check.ReadingErrorText);
            return false;
        }
        // The check leaves the letter rules out for this box, so Enter could
        // still store what the button refuses: "l", "q", "x", digits, kana.
        // A Cyrillic name that passed the check is a reading too.
        const QString lower = japanese.toLower();
        for (qsizetype k = 0; k < lower.size(); ++k) {
            const QChar c = lower[k];
            const char16_t u = c.unicode();
            if (IsCyrillicLetter(c)) continue;
            const bool refusedLetter = u == 'l' || u == 'q' || u == 'x';
            const bool letter = u >= 'a' && u <= 'z';
            if (refusedLetter || (!letter && u != ' ' && u != ',' && u != '-' && u != ':' && u != ';')) {
                // For "ichi2" the loop stops at k = 4 and passes message 9 with "2" and the letter
                // before it, "i"; a refused letter gives message 1. At k = 0 there is no character
                // before, so an empty one is passed.
                showMessage(search::ReadingErrorMessage(refusedLetter ? 1 : 9, c, k > 0 ? lower[k - 1] : QChar(), false,
                                                        InterfaceLanguage));
                return false;
            }
        }
        // Stores the analysed reading rather than the typed text, with doubled apostrophes made
        // single. If the analysis gives nothing, the typed name in small letters is kept.
        reading = search::ReadingAnalysis(japanese, search::SourceRenameBox, check).trueReading;
        reading.replace(QStringLiteral("''"), QStringLiteral("'"));
        if (reading.isEmpty()) reading = japanese.toLower();
    }
    if (!english.isEmpty() || !reading.isEmpty()) {
        // One entry serves both names of a radical. It is added on the first renaming and changed
        // afterwards.
        int i = FindCustomizedRadical(Tag);
        if (i < 0) {
            NewRadNames.append(TNewRadNames{Tag, QString(), QString()});
            i = int(NewRadNames.size()) - 1;
        }
        // A name equal to the data's own is stored as empty, which means not renamed. This is what
        // gives the original back when the offered names are confirmed unchanged. An empty box
        // leaves the stored name as it was.
        if (!english.isEmpty()) NewRadNames[i].Eng = english == Page->page().trueNick ? QString() : english;
        if (!reading.isEmpty()) NewRadNames[i].Jap = reading == Page->page().trueJapanese ? QString() : reading;
        NamesCustomized = true;
        if (Renamed) Renamed();
    }
    RenamingCancelButtonClick();
    // The page shows the names the user gave.
    RadArrowClicked = true;
    GiveInfo(BackupH, BackupV, BackupH == 0 ? TheHint : QString(), false);
    RenamingCancelButtonClick();  // the stored names are not offered again on this page
    return true;
}

// More than the Cancel button: GiveInfo and RenamingButtonClick use it as well to empty and close
// the strip. Clearing the boxes also disables the Rename button through textChanged.
void TRadInfo::RenamingCancelButtonClick() {
    RenamingEnglishEdit->clear();
    RenamingJapaneseEdit->clear();
    RenameAction->setEnabled(true);
    RenamingPanel->hide();
}

// Writes the main picture as a BMP of the size now chosen and returns false if encoding or writing
// fails.
bool TRadInfo::SaveBitmap(const QString& path) {
    const int size = bitmapSize48() ? 48 : 24;
    QImage out(size, size, QImage::Format_RGB32);
    // The format has no transparency, so the background has to be painted before the picture is
    // drawn on it.
    out.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved; a painter still active would
        // hold on to the image.
        QPainter p(&out);
        p.drawImage(QRect(0, 0, size, size), Page->mainPicture());
    }
    // The file is first encoded in memory, and WriteWholeFile is not called at all when the
    // encoding fails.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return out.save(&buffer, "BMP") && WriteWholeFile(path, bytes);
}

// ---------------------------------------------------------------------------
// The holder.

RadInfoPanels::RadInfoPanels(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("RInfPanels"));
    // The first panel is made when first asked for (NewRInf), not with the window.
}

// Returns the panel of that index and makes it on the first request; the holder has two at most,
// and other indexes give null. Later calls return the same frame with its page and history.
TRadInfo* RadInfoPanels::NewRInf(int index) {
    if (index < 0 || index > 1) return nullptr;
    if (RInf[index]) return RInf[index];
    RInf[index] = new TRadInfo(this, index);
    if (index == 1) {
        m_close2 = new QPushButton(QStringLiteral("×"), RInf[1]);
        m_close2->setObjectName(QStringLiteral("CloseButton"));
        m_close2->setFixedSize(20, 20);
        connect(m_close2, &QPushButton::clicked, this, [this] { CloseRInf2(); });
        // The second panel steps through no table cells: no arrows, its close button in their place.
        for (QToolButton* a : RInf[1]->Arrows) a->hide();
        RInf[1]->hide();
    } else {
        RInf[0]->show();  // made under panels that may already be on view
    }
    // Runs once per frame, right after it is made, so that the window can set the frame's
    // callbacks before a page is shown.
    if (ConnectFrame) ConnectFrame(RInf[index]);
    arrange();
    return RInf[index];
}

void RadInfoPanels::OpenRInf2() {
    NewRInf(0);
    NewRInf(1);
    // The second panel and the decomposition share the lower place. CloseDecomposition may call
    // this method again to restore a second panel; it clears both of its flags first, so the inner
    // call goes no deeper.
    if (m_decomposition) CloseDecomposition();
    // Standing where the second panel goes, the editors would hide it.
    if (m_editors && HideEditorsBelow) HideEditorsBelow();
    m_second = true;
    RInf[1]->show();
    RInf[0]->OneMorePanelAction->setEnabled(false);
    arrange();
}

// The panel is hidden, not deleted, so its page is still there when it is opened again.
void RadInfoPanels::CloseRInf2() {
    m_second = false;
    if (RInf[1]) RInf[1]->hide();
    if (RInf[0]) RInf[0]->OneMorePanelAction->setEnabled(true);
    arrange();
}

void RadInfoPanels::ShowRadicalDecomposition(int code) {
    if (m_second) {
        // Remembered so that CloseDecomposition brings the second panel back.
        m_secondClosedForDecomposition = true;
        CloseRInf2();
    }
    if (!DF2) {
        DF2 = new TDecompForm(this, true);
        DF2->setObjectName(QStringLiteral("DF2"));
        m_closeDecomposition = new QPushButton(QStringLiteral("×"), DF2);
        m_closeDecomposition->setObjectName(QStringLiteral("CloseButton"));
        m_closeDecomposition->setFixedSize(20, 20);
        connect(m_closeDecomposition, &QPushButton::clicked, this, [this] { CloseDecomposition(); });
        // Gives the tree the name shown on the first panel, but only if that panel shows this very
        // radical. Otherwise the answer is empty and italic is left untouched.
        DF2->RadicalPageNick = [this](int code, bool& italic) {
            const TRadInfo* f = RInf[0];
            if (!f || f->IsFirstShow || f->Tag != code) return QString();
            italic = f->Page->page().nickItalic;
            return f->Page->page().nick;
        };
        if (ConnectDecomposition) ConnectDecomposition(DF2);
    }
    m_decomposition = true;
    // The decomposition takes the radical editor's place.
    if (RadInfoEditorOpen && HideRadicalEditor) HideRadicalEditor();
    DF2->show();
    arrange();
    // Comes last, when the form is visible and has its place in the column.
    DF2->DecomposeKanji(code, false);
}

// Unlike CloseDecomposition this does not bring back a second panel that was closed for the tree;
// the flag for it stays set.
void RadInfoPanels::HideDecomposition() {
    if (!m_decomposition) return;
    m_decomposition = false;
    if (DF2) DF2->hide();
    arrange();
}

void RadInfoPanels::SetRoomForEditors(bool on) {
    // OpenRInf2 reads this to know whether editors stand in the place it needs.
    m_editors = on;
    arrange();
}

void RadInfoPanels::CloseDecomposition() {
    m_decomposition = false;
    if (DF2) DF2->hide();
    arrange();
    if (m_secondClosedForDecomposition) {
        // Both flags must be down before OpenRInf2 runs, because it calls this method while
        // m_decomposition is set.
        m_secondClosedForDecomposition = false;
        OpenRInf2();
    }
}

void RadInfoPanels::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    arrange();
}

// Divides the column between the first panel and whatever stands below it. Without a first panel
// there is nothing to place. It relies on m_second and m_decomposition, so the callers set these
// before they call it.
void RadInfoPanels::arrange() {
    if (!RInf[0]) return;
    const int w = width(), h = height();
    // The first panel is as high as its page asks; a page taller than the
    // column scrolls.
    const int first = RInf[0]->PanelHeightFor(w);
    if (!m_second && !m_decomposition) {
        RInf[0]->setGeometry(0, 0, w, std::min(first, h));
        return;
    }
    int top = 0, lowerHeight = 0;
    if (m_second) {
        // The first panel takes at most half the column; the second fills the
        // rest to 4 above the bottom.
        top = std::min(first, int(std::lround(h / 2.0)));
        lowerHeight = h - top - 10 - 4;
        RInf[1]->PanelHeightFor(w);  // its page widens to its Japanese name too
    } else {
        // The decomposition 10 below the first panel's bottom; on a short
        // column the panel leaves the tree at least 200 pixels or half.
        top = std::min(first, std::max(int(std::lround(h / 2.0)), h - 10 - 200));
        lowerHeight = h - top - 10;
    }
    RInf[0]->setGeometry(0, 0, w, top);
    // The decomposition stands inside the first panel's width, 1 in from each side.
    if (m_second) RInf[1]->setGeometry(0, top + 10, w, std::max(0, lowerHeight));
    else if (DF2) DF2->setGeometry(1, top + 10, std::max(0, w - 2), std::max(0, lowerHeight));
    // Placed after the geometry is set, since the position comes from the new width: the button of
    // 20 ends 4 from the right edge.
    if (m_close2 && RInf[1]) m_close2->move(RInf[1]->width() - 24, 2);
    if (m_closeDecomposition && DF2) m_closeDecomposition->move(DF2->width() - 24, 2);
}
