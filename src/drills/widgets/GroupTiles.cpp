// The tile view of one group: drawing, hit-testing, the hint, dragging and
// dropping tiles.
#include "drills/widgets/GroupTiles.h"
#include "drills/widgets/DGForm.h"

#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "entry/KanjiRenaming.h"
#include "entry/StrokeOrderLayout.h"
#include "entry/widgets/GradePicture.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontTable.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/FileDialogTexts.h"
#include "toolkit/TextHelpers.h"
#include "drills/GroupExport.h"
#include "drills/GroupTileTexts.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"
#include "drills/GroupWords.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingTexts.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/MessageForm.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDrag>
#include <QMimeData>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace {

constexpr int BoFFlashcardGroups = 8;  // the glyph settings' entry for flashcard groups
constexpr QRgb DifficultColor = 0xFFFF0000;
constexpr QRgb EasyColor = 0xFF808080;
constexpr QRgb SelectedColor = 0xFF0000FF;
constexpr QRgb LimeColor = 0xFF00E800;  // an offered item the group holds already
const char* const TileMime = "application/x-kd-group-tile";

// An unmarked tile is drawn in the colour of the list's kanji font.
QColor unmarkedTileColour() { return QColor::fromRgba(qAlpha(Kanji24Font.Color) ? Kanji24Font.Color : 0xFF000000); }
QColor fontColour(const TFontAndColor& f) { return QColor::fromRgba(qAlpha(f.Color) ? f.Color : 0xFF000000); }

}  // namespace

// ------------------------------------------------------------------ tiles

TGroupTiles::TGroupTiles(TDGForm* form, int view, QWidget* parent) : QWidget(parent), m_form(form), m_view(view) {
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

int TGroupTiles::cell() const {
    // Room is kept for the vertical bar, so the rows never scroll sideways.
    const QScrollArea* area = m_form->scrollOf(m_view);
    const int room = area->width() - 2 * area->frameWidth() - area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    // Small table buttons leave the tiles a little more space between them.
    const double perTile = RadicalButtonSize == 16 ? 10.5 : 10.3;
    return std::max(16, std::min(int(std::lround(area->width() / perTile)), room / 10));
}

int TGroupTiles::top() const { return cell() / 5; }

QRect TGroupTiles::tileRect(int k) const {
    // The rows start a fifth of a tile below the area's top.
    if (m_form->tileFormat(m_view) == TDGForm::Unfolded) return QRect(0, top() + k * cell(), width(), cell());
    const int perRow = 10, c = cell();
    return QRect((k % perRow) * c, top() + (k / perRow) * c, c, c);
}

QFont TGroupTiles::writingFont() const {
    // The list's kanji face at its line height, at most 0.8 of a tile.
    const QFont wordFont = Kanji24Font.Font.toQFont();
    const double wordSize = std::min(double(QFontMetrics(wordFont).height()), cell() * 0.8);
    QFont big = wordFont;
    big.setPixelSize(std::max(8, int(std::lround(wordSize))));
    return big;
}

QFont TGroupTiles::unfoldedWordFont() const {
    QFont wf = writingFont();
    wf.setPixelSize(std::max(8, int(std::lround(wf.pixelSize() * 0.8))));
    return wf;
}

int TGroupTiles::writingEnd(int k) const {
    const int g = m_form->groupOfView(m_view);
    if (!m_form->Groups.valid(g) || k < 0 || k >= m_form->Groups.DG[size_t(g)].N()) return 0;
    const drills::DGItem& it = m_form->Groups.DG[size_t(g)].Items[size_t(k)];
    if (!it.isWord()) return cell();
    return 10 + QFontMetrics(unfoldedWordFont()).horizontalAdvance(it.TW);
}

int TGroupTiles::itemAt(QPoint p, bool hover) const {
    const int g = m_form->groupOfView(m_view);
    if (!m_form->Groups.valid(g)) return -1;
    const int n = m_form->Groups.DG[size_t(g)].N();
    const int c = cell();
    if (p.y() < top() || p.x() < 0) return -1;
    const int row = (p.y() - top()) / c;
    const int y = (p.y() - top()) % c;
    // Only the inner part of a tile answers, so a press meant for the gap
    // between two tiles, or a row's reading and meaning, opens nothing.
    if (m_form->tileFormat(m_view) == TDGForm::Unfolded) {
        if (row >= n || p.x() < 10 || p.x() > writingEnd(row) || y <= 5 || y >= c - 9) return -1;
        return row;
    }
    const int column = p.x() / c, x = p.x() % c;
    if (column > 9 || x <= 7 || x >= c - 3 || y <= 3 || y >= c - 7 || (hover && p.x() <= 9)) return -1;
    const int k = row * 10 + column;
    return k < n ? k : -1;
}

int TGroupTiles::glyphX() const {
    const bool sheets = BoF[BoFFlashcardGroups] == GlyphSourceSheets;
    return sheets ? ScaleInt(10) : ScaleInt(8);
}

drills::TileDropView TGroupTiles::dropView() const {
    const int g = m_form->groupOfView(m_view);
    const int n = m_form->Groups.valid(g) ? m_form->Groups.DG[size_t(g)].N() : 0;
    const QScrollArea* area = m_form->scrollOf(m_view);
    drills::TileDropView v;
    v.cell = cell();
    v.top = top();
    v.glyphX = glyphX();
    v.unfolded = m_form->tileFormat(m_view) == TDGForm::Unfolded;
    v.rows = v.unfolded ? n : (n + 9) / 10;
    v.items = n;
    v.scroll = area->verticalScrollBar()->value();
    v.width = area->viewport()->width();
    v.height = area->viewport()->height();
    return v;
}

void TGroupTiles::relayout() {
    const int g = m_form->groupOfView(m_view);
    const int n = m_form->Groups.valid(g) ? m_form->Groups.DG[size_t(g)].N() : 0;
    const bool unfolded = m_form->tileFormat(m_view) == TDGForm::Unfolded;
    const int h = top() + (unfolded ? n * cell() : ((n + 9) / 10) * cell());
    const int w = unfolded ? std::max(300, parentWidget() ? parentWidget()->width() : 300) : 10 * cell();
    // At least as tall as the view, so a drop below the last row lands.
    const int viewH = parentWidget() ? parentWidget()->height() : 10;
    setFixedSize(w, std::max({h, viewH, 10}));
    update();
}

void TGroupTiles::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int g = m_form->groupOfView(m_view);
    if (!m_form->Groups.valid(g)) return;
    const drills::TDG& grp = m_form->Groups.DG[size_t(g)];
    const bool unfolded = m_form->tileFormat(m_view) == TDGForm::Unfolded;
    const int side = cell();
    QFont small(QStringLiteral("Noto Sans CJK JP"));
    small.setPixelSize(13);
    // Kanji and words: the list's kanji face at its line height, at most 0.8
    // of a tile; kanji come from the glyph sheets when the glyph settings
    // choose them for flashcard groups.
    const QFont wordFont = Kanji24Font.Font.toQFont();
    const double wordSize = std::min(double(QFontMetrics(wordFont).height()), side * 0.8);
    const bool sheets = BoF[BoFFlashcardGroups] == GlyphSourceSheets;
    const int glyphX = this->glyphX();
    const int glyphY = sheets ? ScaleInt(4) : ScaleInt(2);
    const QFont big = writingFont();
    // A kanji in the square of its glyph size at the glyph offsets of a tile
    // whose top left is `at`.
    const auto drawKanji = [&](const QPoint& at, int kanji, const QString& writing, const QColor& colour) {
        if (sheets && kanji > 0) {
            ImageSurface img(24, 24);
            PrepareImageBitmap(img, 0x00FFFFFF, 0);
            DrawKanji24(img, kanji, 0, 0, colour.rgba(), BoF[BoFFlashcardGroups]);
            EndImageScene(img);
            p.drawImage(at + QPoint(glyphX, glyphY), img.Bitmap);
            return;
        }
        p.setFont(big);
        p.setPen(colour);
        p.drawText(QRect(at.x() + glyphX, at.y() + glyphY, big.pixelSize(), big.pixelSize()), Qt::AlignCenter, writing);
    };
    for (int k = 0; k < grp.N(); ++k) {
        const drills::DGItem& it = grp.Items[size_t(k)];
        const QRect r = tileRect(k);
        QColor c = it.Difficult ? QColor::fromRgba(DifficultColor) : it.Easy ? QColor::fromRgba(EasyColor) : unmarkedTileColour();
        if (k == selected) {
            p.fillRect(r.adjusted(1, 1, -1, -1), QColor(0xE0, 0xE8, 0xFF));
            if (!it.Difficult && !it.Easy) c = QColor::fromRgba(SelectedColor);
        }
        if (k == limeItem) c = QColor::fromRgba(LimeColor);
        const bool moving = m_form->MovingView == m_view && m_form->MovingItem == k;
        if (moving) c = QColor::fromRgba(SelectedColor);
        p.setPen(QColor(0xD8, 0xD8, 0xD8));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (moving) {
            p.setPen(QPen(QColor::fromRgba(SelectedColor), 2));
            p.drawRect(r.adjusted(1, 1, -2, -2));
        }
        const QString writing = it.isWord() ? it.TW : KanjiText(int(it.Kanji));
        if (!unfolded && it.isWord()) {
            // Up to four characters over two lines, a longer word cut with "…".
            const drills::FoldedWordTile t = drills::FoldWordForTile(writing);
            QFont f = wordFont;
            f.setPixelSize(std::max(6, int(std::lround(wordSize * t.sizeFactor))));
            p.setFont(f);
            p.setPen(c);
            const QFontMetrics fm(f);
            const int h1 = fm.height();
            const int l = int(writing.size());
            const int x = l <= 1 ? (side - fm.horizontalAdvance(t.line1)) / 2 : glyphX;
            const int y = l == 1 ? int(std::lround(h1 / 5.0)) : l == 2 ? int(std::lround(h1 / 3.0)) : 0;
            p.drawText(QRect(r.x() + x, r.y() + y, side, h1), Qt::AlignLeft | Qt::AlignTop, t.line1);
            if (!t.line2.isEmpty())
                p.drawText(QRect(r.x() + x, r.y() + y + int(std::lround(h1 * 0.8)), side, h1), Qt::AlignLeft | Qt::AlignTop, t.line2);
            continue;
        }
        if (!unfolded) {
            drawKanji(r.topLeft(), int(it.Kanji), writing, c);
            continue;
        }
        if (!it.isWord()) {
            // A kanji: its glyph in a square cell at the row's left, then on
            // one line, as its hint shows them, the meaning, the On readings
            // in bold and the kun reading.
            const int side = r.height();
            drawKanji(r.topLeft(), int(it.Kanji), writing, c);
            if (it.Kanji <= 0 || it.Kanji >= qint64(KanjiArray.size())) continue;
            const TKanjiArrayElement& e = KanjiArray[size_t(it.Kanji)];
            const drills::KanjiRowTexts t = drills::KanjiRowTextsOf(e.Nick, e.Utility, e.Onyomi, e.KunText,
                                                                   m_form->KanjiHintChoices ? m_form->KanjiHintChoices() : HintChoices{});
            QFont rowFont = PhonTranscriptionFont.Font.toQFont();
            if (rowFont.pointSizeF() > 0) rowFont.setPointSizeF(std::max(6.0, std::round(rowFont.pointSizeF() * 0.9)));
            else rowFont.setPixelSize(std::max(8, int(std::lround(rowFont.pixelSize() * 0.9))));
            int x = r.x() + side + 10;
            const int y = r.y() + int(std::lround(side / 5.0));
            const auto piece = [&](const QString& text, const QColor& colour, bool bold, bool italic) {
                if (text.isEmpty() || x >= r.right()) return;
                QFont f = rowFont;
                f.setBold(bold);
                f.setItalic(italic);
                p.setFont(f);
                p.setPen(colour);
                const QFontMetrics fm(f);
                // Written whole: what passes the row's end is cut by the row.
                p.drawText(QRect(x, y, r.right() - x, fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
                x += fm.horizontalAdvance(text) + 10;
            };
            piece(t.meaning, Qt::black, false, t.meaningItalic);
            piece(t.on, fontColour(t.onKind == drills::KanjiRowTexts::Kokuji ? KokujiFont : t.onKind == drills::KanjiRowTexts::PaleOn ? OnyomiPaleFont : OnyomiFont),
                  true, false);
            piece(t.kun, fontColour(TranscriptionFont), false, false);
            continue;
        }
        // A word: its writing at (10, 4) at 0.8 of the tiles' size, then on
        // the same line its reading (its top 1.3 reading heights above the
        // writing's bottom) and its meaning. A reading that would start past a
        // third of the row is cut to 0.4 of the room left, the meaning to the
        // rest; each keeps to one line.
        const QFont wf = unfoldedWordFont();
        p.setFont(wf);
        p.setPen(c);
        const QFontMetrics wm(wf);
        // Unclipped: a writing that takes a fallback face (kana among kanji)
        // can stand lower than the writing font's own line.
        p.drawText(QRect(r.x() + 10, r.y() + 4, r.width() - 10, wm.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, writing);
        int x = r.x() + 10 + wm.horizontalAdvance(writing) + 10;
        bool italicMeaning = false;
        const QString meaning = drills::RefinedText(it.TM, italicMeaning);
        const bool kana = CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
        // The transcription font at 0.9 of its size; kana in the kana face.
        QFont rf = PhonTranscriptionFont.Font.toQFont();
        if (rf.pointSizeF() > 0) rf.setPointSizeF(std::max(6.0, std::round(rf.pointSizeF() * 0.9)));
        else rf.setPixelSize(std::max(8, int(std::lround(rf.pixelSize() * 0.9))));
        QFont readingFont = rf;
        if (kana) readingFont.setFamily(PhonKanaFont.Font.toQFont().family());
        const QFontMetrics rm(readingFont);
        const int y = r.y() + 4 + wm.height() - int(std::lround(rm.height() * 1.3));
        std::function<QString(const QString&)> cut;
        if (x - r.x() > r.width() / 3) {
            const double room = (r.right() - x) * 0.4;
            cut = [&readingFont, room](const QString& t) { return WrapTextToWidth(t, readingFont, room); };
        }
        const QString reading = drills::UnfoldedWordReading(it.TT, it.TH, drills::IsKatakanaWriting(it.TW), cut);
        p.setFont(readingFont);
        p.setPen(fontColour(PhonTranscriptionFont));
        p.drawText(QRect(x, y, std::max(1, r.right() - x), r.bottom() - y), Qt::AlignLeft | Qt::AlignTop, reading);
        x += rm.horizontalAdvance(reading) + 10;
        if (x < r.right()) {
            QFont mf = rf;
            mf.setItalic(italicMeaning);
            p.setFont(mf);
            p.setPen(fontColour(PhonTranslationFont));
            p.drawText(QRect(x, y + 1, r.right() - x, r.bottom() - y - 1), Qt::AlignLeft | Qt::AlignTop,
                       WrapTextToWidth(meaning, mf, r.right() - x));
        }
    }
}

void TGroupTiles::mousePressEvent(QMouseEvent* e) {
    if (m_form->HideHint) m_form->HideHint();
    if (m_form->HideWordCard) m_form->HideWordCard();
    selected = itemAt(e->position().toPoint());
    m_pressPos = e->position().toPoint();
    m_pressed = (e->button() == Qt::LeftButton || e->button() == Qt::RightButton || e->button() == Qt::MiddleButton) ? selected : -1;
    update();
    QWidget::mousePressEvent(e);
}

void TGroupTiles::mouseReleaseEvent(QMouseEvent* e) {
    const int pressed = m_pressed;
    m_pressed = -1;
    const int k = itemAt(e->position().toPoint());
    // A click beside the tiles ends moving mode.
    if (e->button() == Qt::LeftButton && k < 0) m_form->SwitchOffMovingMode();
    const bool middle = e->button() == Qt::MiddleButton;
    if (pressed < 0 || k < 0 || (e->button() != Qt::LeftButton && e->button() != Qt::RightButton && !middle)) return;
    // A click with the modifiers of a command runs it; any other click, of
    // any button, opens the tile's menu a little left of and below the pointer.
    if (!middle && m_form->TileClick(m_view, pressed, e->button() == Qt::RightButton, e->modifiers())) return;
    selected = pressed;
    update();
    const QPoint at = mapToGlobal(e->position().toPoint()) + QPoint(-int(std::lround(30 * WorkScale)), 40);
    m_form->itemMenu(m_view, pressed, at);
}

void TGroupTiles::mouseMoveEvent(QMouseEvent* e) {
    // A move of more than one unit over the pressed tile's row starts the drag.
    const QPoint at = e->position().toPoint();
    if (m_pressed < 0 || !(e->buttons() & Qt::LeftButton) || !MovedToDrag(m_pressPos, at)) return;
    const QRect row = tileRect(m_pressed);
    if (at.y() < row.top() || at.y() > row.bottom()) return;
    const int k = m_pressed;
    m_pressed = -1;
    // The drop places the tile by where its picture lies, so the picture's
    // hot spot travels with it.
    const QPoint hot = m_pressPos - tileRect(k).topLeft();
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(TileMime), QByteArray::number(m_view) + ':' + QByteArray::number(k) + ':' +
                                                     QByteArray::number(hot.x()) + ':' + QByteArray::number(hot.y()));
    QPixmap pic(tileRect(k).size());
    pic.fill(Qt::transparent);
    render(&pic, QPoint(), QRegion(tileRect(k)));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(pic);
    drag->setHotSpot(hot);
    drag->exec(Qt::MoveAction);
}

bool TGroupTiles::event(QEvent* e) {
    // The hints are the window's own (pointerOver), never the platform's.
    if (e->type() == QEvent::ToolTip) {
        e->ignore();
        return true;
    }
    if (e->type() == QEvent::MouseMove && !(static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton)) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        pointerOver(itemAt(p, true), p);
    }
    return QWidget::event(e);
}

void TGroupTiles::pointerOver(int k, QPoint p) {
    setCursor(k >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (k < 0) {
        if (m_form->HideHint) m_form->HideHint();
        return;
    }
    // The folded format shows what a tile holds; the unfolded rows show it already.
    if (m_form->tileFormat(m_view) != TDGForm::Folded) return;
    const int g = m_form->groupOfView(m_view);
    if (!m_form->Groups.valid(g) || k >= m_form->Groups.DG[size_t(g)].N()) return;
    const drills::DGItem& it = m_form->Groups.DG[size_t(g)].Items[size_t(k)];
    // Left of the pointer, below the tile's row.
    const QPoint at = mapToGlobal(QPoint(p.x() - 20, tileRect(k).top() + 52));
    if (it.isWord()) {
        if (m_form->ShowTangoHint) m_form->ShowTangoHint(it.TW, ShortReadingText(it.TT, it.TH), it.TM, at);
    } else if (m_form->ShowKanjiHint) {
        m_form->ShowKanjiHint(int(it.Kanji), at);
    }
}

void TGroupTiles::leaveEvent(QEvent* e) {
    if (m_form->HideHint) m_form->HideHint();
    QWidget::leaveEvent(e);
}

void TGroupTiles::keyPressEvent(QKeyEvent* e) {
    // The frame's keys, before the scroll area takes the arrows and pages.
    QCoreApplication::sendEvent(m_form, e);
    e->accept();
}

void TGroupTiles::dragLeaveEvent(QDragLeaveEvent* e) {
    m_form->StopDragScrolling();
    QWidget::dragLeaveEvent(e);
}

void TGroupTiles::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasFormat(QString::fromLatin1(TileMime))) e->acceptProposedAction();
}

void TGroupTiles::dragMoveEvent(QDragMoveEvent* e) {
    if (!e->mimeData()->hasFormat(QString::fromLatin1(TileMime))) return;
    e->acceptProposedAction();
    m_form->DragAutoScroll(m_view, e->position().toPoint());
}

void TGroupTiles::dropEvent(QDropEvent* e) {
    const QList<QByteArray> parts = e->mimeData()->data(QString::fromLatin1(TileMime)).split(':');
    if (parts.size() != 4) return;
    bool ok[4] = {};
    int v[4] = {};
    for (int i = 0; i < 4; ++i) v[i] = parts[i].toInt(&ok[i]);
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3]) return;
    e->acceptProposedAction();
    m_form->StopDragScrolling();
    // The glyph's box: a tile's glyph offset in (a row's whole width when
    // unfolded, from 1) and one below the picture's top.
    const QPoint picture = e->position().toPoint() - QPoint(v[2], v[3]);
    const int inset = m_form->tileFormat(m_view) == TDGForm::Unfolded ? 1 : glyphX();
    m_form->DropItem(v[0], v[1], m_view, picture + QPoint(inset, 1));
}

void TGroupTiles::contextMenuEvent(QContextMenuEvent* e) {
    // The mouse's clicks open the menu on release; the menu key opens it on the selected tile.
    e->accept();
    if (e->reason() == QContextMenuEvent::Mouse || selected < 0) return;
    m_form->itemMenu(m_view, selected, mapToGlobal(tileRect(selected).center()));
}
