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

QString baseName(const QString& path) { return QFileInfo(path).completeBaseName(); }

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

// ------------------------------------------------------------------ frame

TDGForm::TDGForm(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("DrG"));
    setAutoFillBackground(true);
    FileLabel = new QLabel(this);
    auto button = [this](const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    // The file buttons are small picture buttons; their hints name them.
    auto iconButton = [&button, this](QStyle::StandardPixmap pixmap) {
        QPushButton* b = button(QString());
        b->setIcon(style()->standardIcon(pixmap));
        return b;
    };
    NewFileButton = iconButton(QStyle::SP_FileIcon);
    OpenFileButton = iconButton(QStyle::SP_DialogOpenButton);
    SaveButton = iconButton(QStyle::SP_DialogSaveButton);
    SaveAsButton = iconButton(QStyle::SP_DriveFDIcon);
    CancelButton = iconButton(QStyle::SP_DialogResetButton);
    SwitchFileButton = button(QString());
    GroupsBox = new QListWidget(this);
    GroupLabel = new QLabel(this);
    for (QLabel* l : {FileLabel, GroupLabel}) l->setWordWrap(true);
    NoDescriptionLabel = new QLabel(this);
    NoDescriptionLabel->setStyleSheet(QStringLiteral("color: gray"));
    NewGroupButton = button(QStringLiteral("+"));
    DeleteButton = button(QStringLiteral("−"));
    MoveUpButton = button(QStringLiteral("↑"));
    MoveDownButton = button(QStringLiteral("↓"));
    UnfoldedListButton = button(QStringLiteral("☷"));
    connect(UnfoldedListButton, &QPushButton::clicked, this, [this] { ShowUnfoldedListClick(); });
    GroupMenuButton = new QToolButton(this);
    GroupMenuButton->setText(QStringLiteral("☰"));
    auto* menu = new QMenu(GroupMenuButton);
    menu->setObjectName(QStringLiteral("GroupMenu"));
    // Below the button, a little left of it.
    connect(GroupMenuButton, &QToolButton::clicked, this, [this, menu] {
        menu->popup(GroupMenuButton->mapToGlobal(QPoint(-int(std::lround(20 * WorkScale)), GroupMenuButton->height() + 33)));
    });
    RenameGroup = menu->addAction(QString(), this, [this] { renameGroup(); });
    AddDescription = menu->addAction(QString(), this, [this] {
        GroupMemo->clear();
        GroupMemo->show();
        GroupMemo->setFocus();
    });
    CopyGroup = menu->addAction(QString(), this, [this] { Groups.CopyGroup(G); PasteGroup->setEnabled(true); });
    PasteGroup = menu->addAction(QString(), this, [this] {
        int idx = -1;
        if (Groups.PasteGroup(&idx) == drills::GroupError::DuplicateName) {
            message(0, 0, QStringLiteral("Файл уже содержит группу с таким именем!"),
                    QStringLiteral("File already contains a group with this name!"),
                    QStringLiteral("Il file contiene già un gruppo con questo nome!"));
            return;
        }
        PasteGroup->setEnabled(false);
        FileWasChanged();
        ShowGroups(idx);
        CheckAddKanjiButton();
    });
    PasteGroup->setEnabled(false);
    UnfoldedList = menu->addAction(QString(), this, [this] { ShowUnfoldedListClick(); });
    QMenu* exportMenu = menu->addMenu(QString());
    exportMenu->setObjectName(QStringLiteral("ExportInTxt"));
    ETF1 = exportMenu->addAction(QString(), this, [this] { exportClick(1); });
    ETF2 = exportMenu->addAction(QString(), this, [this] { exportClick(2); });
    ETF3 = exportMenu->addAction(QString(), this, [this] { exportClick(3); });
    QMenu* marks = menu->addMenu(QString());
    marks->setObjectName(QStringLiteral("MarksMenu"));
    UnmarkAllDifficult = marks->addAction(QString(), this, [this] { Groups.UnmarkAll(G, 1); FileWasChanged(); refreshGroup(); });
    UnmarkAllEasy = marks->addAction(QString(), this, [this] { Groups.UnmarkAll(G, 2); FileWasChanged(); refreshGroup(); });
    GroupMemo = new QPlainTextEdit(this);
    GroupMemo->setMaximumBlockCount(200);
    FoldedFormatButton = button(QStringLiteral("字"));
    UnfoldedFormatButton = button(QStringLiteral("字 か A"));
    SplitFormatButton = button(QStringLiteral("⇅"));
    // The split button stays pressed while two groups are open; the button of
    // the format shown is disabled.
    SplitFormatButton->setCheckable(true);
    Scroll1 = new QScrollArea(this);
    Scroll2 = new QScrollArea(this);
    Tiles1 = new TGroupTiles(this, 1, Scroll1->viewport());
    Tiles2 = new TGroupTiles(this, 2, Scroll2->viewport());
    Scroll1->setWidget(Tiles1);
    Scroll2->setWidget(Tiles2);
    ExtraComboBox = new QComboBox(this);
    ExtraComboBoxLabel = new QLabel(this);
    Scroll2->hide();
    ExtraComboBox->hide();
    ExtraComboBoxLabel->hide();
    setMouseTracking(true);
    Tiles1->setMouseTracking(true);
    Tiles2->setMouseTracking(true);
    ScrollingTimer = new QTimer(this);
    connect(ScrollingTimer, &QTimer::timeout, this, &TDGForm::ScrollingTimerTimer);

    // The offered-item cell; a click on it takes the offer back or brings it again.
    KanjiPanel = new QFrame(this);
    KanjiPanel->setObjectName(QStringLiteral("KanjiPanel"));
    KanjiPanel->setFrameShape(QFrame::Box);
    KanjiPanel->setStyleSheet(QStringLiteral("QFrame#KanjiPanel { background: white; border: 1px solid #B0B0B0; }"));
    KanjiPanel->installEventFilter(this);
    GroupsBox->installEventFilter(this);
    KanjiImage = new QLabel(KanjiPanel);
    KanjiImage->setObjectName(QStringLiteral("KanjiImage"));
    KanjiImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    WordToAddLabel = new QLabel(KanjiPanel);
    WordToAddLabel->setAlignment(Qt::AlignCenter);
    WordToAddLabel->setWordWrap(true);
    // A Japanese family first: left to the system's fallback, a word could
    // come from a calligraphy font that draws some kanji (戌) as nothing.
    QFont wordFont = WordToAddLabel->font();
    wordFont.setFamilies({fonttable::japaneseFallbackFamily(), wordFont.family()});
    WordToAddLabel->setFont(wordFont);
    ListLabel = new QLabel(KanjiPanel);
    ListLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    QFont count = ListLabel->font();
    count.setPixelSize(18);
    count.setBold(true);
    ListLabel->setFont(count);
    ListKanjiLabel = new QLabel(KanjiPanel);
    ListKanjiLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (QLabel* l : {KanjiImage, WordToAddLabel, ListLabel, ListKanjiLabel}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The offered kanji's basic meaning under the cell, framed as the entry frames it.
    NickLabel = new QLabel(this);
    NickLabel->setObjectName(QStringLiteral("NickLabel"));
    NickLabel->setFrameShape(QFrame::Box);
    NickLabel->setFrameShadow(QFrame::Plain);
    NickLabel->setMargin(0);
    NickLabel->setAlignment(Qt::AlignCenter);
    NickLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* w : std::initializer_list<QWidget*>{WordToAddLabel, ListLabel, ListKanjiLabel, NickLabel}) w->hide();
    AddKanjiButton = button(QStringLiteral("⊕"));
    CancelAddingButton = button(QStringLiteral("↶"));
    HelpButton = iconButton(QStyle::SP_DialogHelpButton);
    AddKanjiButton->setEnabled(false);
    CancelAddingButton->setEnabled(false);
    connect(AddKanjiButton, &QPushButton::clicked, this, [this] { AddKanjiButtonClick(); });
    connect(CancelAddingButton, &QPushButton::clicked, this, [this] { CancelAddingButtonClick(); });
    connect(HelpButton, &QPushButton::clicked, this, [this] {
        if (ShowHelp) ShowHelp();
    });

    // The panel for a new group and for renaming.
    AddGroupRect = new QFrame(this);
    AddGroupRect->setObjectName(QStringLiteral("AddGroupRect"));
    AddGroupRect->setFrameShape(QFrame::StyledPanel);
    AddGroupRect->setAutoFillBackground(true);
    auto* caption = new QLabel(AddGroupRect);
    caption->setObjectName(QStringLiteral("AddingNewGroupLabel"));
    auto* nameLabel = new QLabel(AddGroupRect);
    nameLabel->setObjectName(QStringLiteral("NameLabel"));
    GroupNameEdit = new QLineEdit(AddGroupRect);
    NewDMemo = new QPlainTextEdit(AddGroupRect);
    AddGroupButton = new QPushButton(AddGroupRect);
    AddGroupCancelButton = new QPushButton(AddGroupRect);
    AddGroupRect->hide();
    connect(GroupNameEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { AddGroupButton->setEnabled(!t.isEmpty()); });
    connect(GroupNameEdit, &QLineEdit::returnPressed, this, [this] {
        if (AddGroupButton->isEnabled()) AddGroupButtonClick();
    });
    connect(AddGroupButton, &QPushButton::clicked, this, [this] { AddGroupButtonClick(); });
    connect(AddGroupCancelButton, &QPushButton::clicked, this, [this] { HideAddGroupRect(); });

    connect(GroupsBox, &QListWidget::currentRowChanged, this, [this] { groupsBoxChange(); });
    connect(ExtraComboBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_loading) return;
        G2 = i;
        Tiles2->selected = -1;
        Tiles2->relayout();
    });
    connect(NewFileButton, &QPushButton::clicked, this, [this] { createFile(); });
    connect(OpenFileButton, &QPushButton::clicked, this, [this] { openFile(); });
    connect(SwitchFileButton, &QPushButton::clicked, this, [this] { switchFile(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveGroupsInFile(CurrentFileName); });
    connect(SaveAsButton, &QPushButton::clicked, this, [this] { saveAs(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { cancelAllChanges(); });
    connect(NewGroupButton, &QPushButton::clicked, this, [this] { newGroup(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { deleteGroup(); });
    connect(MoveUpButton, &QPushButton::clicked, this, [this] { moveGroup(true); });
    connect(MoveDownButton, &QPushButton::clicked, this, [this] { moveGroup(false); });
    connect(FoldedFormatButton, &QPushButton::clicked, this, [this] { SetFormat(Folded); });
    connect(UnfoldedFormatButton, &QPushButton::clicked, this, [this] { SetFormat(Unfolded); });
    connect(SplitFormatButton, &QPushButton::clicked, this, [this] { SetSplitFormat(!SplitFormat); });
    connect(GroupMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading || !Groups.valid(G)) return;
        const QString d = drills::TakeDescription(GroupMemo->toPlainText().split(QLatin1Char('\n')));
        if (d == Groups.DG[size_t(G)].Description) return;
        Groups.DG[size_t(G)].Description = d;
        NoDescriptionLabel->setVisible(d.isEmpty());
        FileWasChanged();
    });
    ChangesUndone();
    SaveAsButton->setEnabled(false);
    NewGroupButton->setEnabled(false);
    Relabel();
}

void TDGForm::message(int kind, int buttons, const QString& ru, const QString& en, const QString& it) {
    const QPoint centre = Scroll1->mapToGlobal(QPoint(Scroll1->width() / 2, 86));
    ShowAppMessageAt(kind, buttons, ru, en, it, centre.x(), centre.y());
}

void TDGForm::Relabel() {
    NewFileButton->setToolTip(Tr3(QStringLiteral("Создать файл"), QStringLiteral("Create file"), QStringLiteral("Crea file")));
    OpenFileButton->setToolTip(Tr3(QStringLiteral("Открыть файл<k>Ctrl+O"), QStringLiteral("Open file<k>Ctrl+O"),
                                   QStringLiteral("Apri file<k>Ctrl+O")));
    SaveButton->setToolTip(Tr3(QStringLiteral("Сохранить все изменения<k>Ctrl+S"), QStringLiteral("Save all changes<k>Ctrl+S"),
                               QStringLiteral("Salva tutte le modifiche<k>Ctrl+S")));
    SaveAsButton->setToolTip(Tr3(QStringLiteral("Сохранить файл как...<k>Ctrl+Shift+S"),
                                 QStringLiteral("Save file as<k>Ctrl+Shift+S"), QStringLiteral("Salva file come<k>Ctrl+Shift+S")));
    CancelButton->setToolTip(Tr3(QStringLiteral("Отменить все изменения"), QStringLiteral("Cancel all changes"),
                                 QStringLiteral("Cancella tutte le modifiche")));
    NewGroupButton->setToolTip(Tr3(QStringLiteral("Новая группа"), QStringLiteral("New group"), QStringLiteral("Nuovo gruppo")));
    DeleteButton->setToolTip(Tr3(QStringLiteral("Удалить группу"), QStringLiteral("Delete group"), QStringLiteral("Cancella gruppo")));
    MoveUpButton->setToolTip(Tr3(QStringLiteral("Сдвинуть группу вверх"), QStringLiteral("Move group up"),
                                 QStringLiteral("Sposta il gruppo verso l'alto")));
    MoveDownButton->setToolTip(Tr3(QStringLiteral("Сдвинуть группу вниз"), QStringLiteral("Move group down"),
                                   QStringLiteral("Sposta il gruppo verso il basso")));
    GroupMenuButton->setToolTip(Tr3(QStringLiteral("Меню"), QStringLiteral("Menu"), QStringLiteral("Menu")));
    AddKanjiButton->setToolTip(Tr3(QStringLiteral("Добавить в группу"), QStringLiteral("Add to the group"), QStringLiteral("Aggiungi al gruppo")));
    CancelAddingButton->setToolTip(Tr3(QStringLiteral("Отменить добавление"), QStringLiteral("Cancel the adding"),
                                       QStringLiteral("Annulla l'aggiunta")));
    HelpButton->setToolTip(Tr3(QStringLiteral("Об учебных группах"), QStringLiteral("About flashcard groups"),
                               QStringLiteral("A proposito dei gruppi di flashcard")));
    AddGroupRect->findChild<QLabel*>(QStringLiteral("NameLabel"))
        ->setText(Tr3(QStringLiteral("Имя:"), QStringLiteral("Name:"), QStringLiteral("Nome:")));
    AddGroupCancelButton->setText(Tr3(QStringLiteral("Отмена"), QStringLiteral("Cancel"), QStringLiteral("Cancella")));
    UnfoldedList->setText(Tr3(QStringLiteral("Развернутый список"), QStringLiteral("Unfolded list"), QStringLiteral("Lista espansa")));
    UnfoldedList->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    UnfoldedList->setShortcutContext(Qt::WidgetShortcut);
    RenameGroup->setText(Tr3(QStringLiteral("Переименовать группу"), QStringLiteral("Rename group"), QStringLiteral("Rinomina il gruppo")));
    AddDescription->setText(Tr3(QStringLiteral("Добавить описание"), QStringLiteral("Add description"), QStringLiteral("Aggiungi descrizione")));
    CopyGroup->setText(Tr3(QStringLiteral("Скопировать группу"), QStringLiteral("Copy group"), QStringLiteral("Copia gruppo")));
    PasteGroup->setText(Tr3(QStringLiteral("Вставить группу"), QStringLiteral("Paste group"), QStringLiteral("Incolla gruppo")));
    if (auto* exportMenu = qobject_cast<QMenu*>(ETF1->parent())) {
        exportMenu->setWindowTitle(QString());
        exportMenu->setTitle(
            Tr3(QStringLiteral("Экспорт в текстовый файл"), QStringLiteral("Export into text file"), QStringLiteral("Esporta in file di testo")));
    }
    ETF2->setText(Tr3(QStringLiteral("со значениями"), QStringLiteral("with meanings"), QStringLiteral("con significati")));
    ETF3->setText(Tr3(QStringLiteral("с чтениями и значениями"), QStringLiteral("with readings and meanings"),
                      QStringLiteral("con letture e significati")));
    static_cast<QMenu*>(UnmarkAllDifficult->parent())->setTitle(Tr3(QStringLiteral("Метки"), QStringLiteral("Marks"), QStringLiteral("Segni")));
    UnmarkAllDifficult->setText(Tr3(QStringLiteral("Снять метки с трудных"), QStringLiteral("Remove difficult kanij marks"),
                                    QStringLiteral("Rimuovi i segni dei kanji difficili")));
    UnmarkAllEasy->setText(Tr3(QStringLiteral("Снять метки с легких"), QStringLiteral("Remove easy kanji marks"),
                               QStringLiteral("Rimuovi i segni dei kanji facili")));
    NoDescriptionLabel->setText(Tr3(QStringLiteral("Без описания"), QStringLiteral("No description"), QStringLiteral("Nessuna descrizione")));
    ExtraComboBoxLabel->setText(InterfaceLanguage == LangRussian ? QStringLiteral("2-я группа:") : QStringLiteral("2nd group:"));
    FoldedFormatButton->setToolTip(Tr3(QStringLiteral("Только начертание<br><i>(установка по умолчанию<br>для групп из иероглифов)</i>"),
                                       QStringLiteral("Only the characters<br><i>(default for a group of kanji)</i>"),
                                       QStringLiteral("Only the characters<br><i>(default for a list of kanji)</i>")));
    UnfoldedFormatButton->setToolTip(Tr3(QStringLiteral("Начертание + чтение + значение<br><i>(установка по умолчанию для<br>групп из слов)</i>"),
                                         QStringLiteral("Writing + reading + meaning<br><i>(default for a group of words)</i>"),
                                         QStringLiteral("Writing + reading + meaning<br><i>(default for a list of words)</i>")));
    SplitFormatButton->setToolTip(Tr3(QStringLiteral("Открыть две группы<br><i>(для перетаскивания)</i>"),
                                      QStringLiteral("Open two groups<br><i>(for drag and drop)</i>"),
                                      QStringLiteral("Open two groups<br><i>(for drag and drop)</i>")));
    // ETF1 follows the content of the shown group.
    const int words = Groups.GroupContainsWords(G);
    const bool kanji = Groups.valid(G) && Groups.GroupContainsKanji(G);
    if (words == 0) ETF1->setText(Tr3(QStringLiteral("только иероглифы"), QStringLiteral("only kanji"), QStringLiteral("solo kanji")));
    else if (kanji) ETF1->setText(Tr3(QStringLiteral("только иероглифы/слова"), QStringLiteral("only kanji/words"), QStringLiteral("solo kanji/parole")));
    else ETF1->setText(Tr3(QStringLiteral("только слова"), QStringLiteral("only words"), QStringLiteral("solo parole")));
    // Ctrl+L: a group of words only goes to the word dictionary, any other to the unfolded list.
    const bool onlyWords = Groups.valid(G) && !Groups.GroupContainsKanji(G);
    UnfoldedListButton->setToolTip(onlyWords ? Tr3(QStringLiteral("Вывод всех слов группы<br>в фонетическом словаре<k>Ctrl+L"),
                                                   QStringLiteral("See all the words from the group<br>in the phonetic dictionary<k>Ctrl+L"),
                                                   QStringLiteral("See all the words from the group<br>in the phonetic dictionary<k>Ctrl+L"))
                                             : Tr3(QStringLiteral("Развернутый список<k>Ctrl+L"), QStringLiteral("Unfolded list<k>Ctrl+L"),
                                                   QStringLiteral("Lista aperta<k>Ctrl+L")));
    switchSwitchButton();
    // The names take the program's quotation marks of the moment (« » by a Russian text).
    FileLabel->setText(AppendInQuotes(Tr3(QStringLiteral("Файл "), QStringLiteral("File "), QStringLiteral("File ")),
                                      CurrentFileName.isEmpty() ? QString() : baseName(CurrentFileName)));
    if (Groups.valid(G))
        GroupLabel->setText(AppendInQuotes(Tr3(QStringLiteral("Группа "), QStringLiteral("Group "), QStringLiteral("Gruppo ")),
                                           drills::WithoutBrackets(drills::GroupListLine(Groups.DG[size_t(G)]))));
}

void TDGForm::SwitchLanguage() {
    if (G < 0) {
        // Written here with one blank in Russian, where the no-group state itself writes two.
        m_loading = true;
        GroupsBox->clear();
        GroupsBox->addItem(Tr3(QStringLiteral(" (групп нет)"), QStringLiteral("  (no groups)"), QStringLiteral("  (nessun gruppo)")));
        m_loading = false;
    }
    // Only the prompt: a description being typed is kept.
    NewDMemo->setPlaceholderText(Tr3(QStringLiteral(" Описание (факультативно)"), QStringLiteral(" Description (optional)"),
                                     QStringLiteral(" Descrizione (opzionale)")));
    Relabel();
}

void TDGForm::switchSwitchButton() {
    const bool samples = CurrentFileName.endsWith(QStringLiteral("samples.kdg"));
    SwitchFileButton->setProperty("target", samples ? QStringLiteral("kotoba") : QStringLiteral("samples"));
    // The Italian interface reads the English caption; at a large working
    // scale the Russian one is shorter.
    const bool large = WorkScale >= 1.5;
    SwitchFileButton->setProperty("caption", samples ? Tr3(large ? QStringLiteral("Переключиться на слова из файла \"kotoba\"")
                                                                 : QStringLiteral("Переключиться на японские слова из файла \"kotoba\""),
                                                           QStringLiteral("Switch to Japanese words from \"kotoba\" file"),
                                                           QStringLiteral("Switch to Japanese words from \"kotoba\" file"))
                                                     : Tr3(large ? QStringLiteral("Переключиться на кандзи из файла \"samples\"")
                                                                 : QStringLiteral("Переключиться на иероглифы из файла \"samples\""),
                                                           QStringLiteral("Switch to kanji characters from \"samples\" file"),
                                                           QStringLiteral("Switch to kanji characters from \"samples\" file")));
    layoutControls();
}

namespace {

// A push button does not wrap: the words go on lines of the button's width.
QString wrappedCaption(const QString& text, const QFontMetrics& fm, int room) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString tried = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && fm.horizontalAdvance(tried) > room) {
            lines << line;
            line = word;
        } else {
            line = tried;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

QString ChooseGroupFile(const QString& folder, const QString& saved, QStringList* available) {
    QStringList files;
    for (const QString& f : QDir(folder).entryList({QStringLiteral("*.kdg")}, QDir::Files)) files << QDir(folder).filePath(f);
    if (available) *available = files;
    if (!saved.isEmpty() && QFileInfo::exists(saved)) return saved;
    if (QFileInfo::exists(folder + QStringLiteral("/samples.kdg"))) return folder + QStringLiteral("/samples.kdg");
    return files.isEmpty() ? QString() : files.first();
}

void TDGForm::CheckAvailableFiles() {
    AvailableFiles.clear();
    CurrentFileName = ChooseGroupFile(GroupsFolder ? GroupsFolder() : QString(), SavedGroupFileName, &AvailableFiles);
    Relabel();
}

void TDGForm::LoadCurrentFile() {
    // A name being given belongs to the file being left: a renaming must not
    // land on a group of the next one.
    HideAddGroupRect();
    // Another file (or the same read anew) opens with one view.
    SetSplitFormat(false);
    m_loading = true;
    Groups.DG.clear();
    G = G2 = -1;
    LastRead = drills::ReadGroupsFile(CurrentFileName, Words, Groups.DG);
    m_readWasDamaged = LastRead.bad();
    m_loading = false;
    ChangesUndone();
    WasClosedWithoutSaving = false;
    // A file that is not there takes no groups until one is created or opened.
    NewGroupButton->setEnabled(LastRead.problem != drills::GroupFileProblem::Missing);
    ShowGroupsAndReload();
    Relabel();
    const QString msg = drills::GroupFileMessage(LastRead, CurrentFileName);
    if (!msg.isEmpty()) message(0, 0, msg, msg, msg);
}

void TDGForm::ShowGroupsAndReload() {
    ShowGroups(Groups.ReloadSelection(LastSessionGroup, CurrentFileName == SavedGroupFileName));
    // The chosen group is shown in the format of its kind: characters only
    // for mostly kanji, writing + reading + meaning for words.
    if (Groups.valid(G)) SetFormat(Groups.MoreThanHalfAreKanji(G) ? Folded : Unfolded);
}

void TDGForm::ShowGroups(int select) {
    m_loading = true;
    GroupsBox->clear();
    ExtraComboBox->clear();
    for (const drills::TDG& g : Groups.DG) {
        GroupsBox->addItem(drills::GroupListLine(g));
        ExtraComboBox->addItem(drills::GroupListLine(g));
    }
    if (Groups.DGN() == 0)
        GroupsBox->addItem(Tr3(QStringLiteral("  (групп нет)"), QStringLiteral("  (no groups)"), QStringLiteral("  (nessun gruppo)")));
    m_loading = false;
    G = Groups.DGN() ? std::clamp(select, 0, Groups.DGN() - 1) : -1;
    if (!Groups.valid(G2)) G2 = Groups.DGN() > 1 ? (G == 0 ? 1 : 0) : -1;
    m_loading = true;
    ExtraComboBox->setCurrentIndex(G2);
    m_loading = false;
    if (G >= 0) GroupsBox->setCurrentRow(G);
    refreshGroup();
    if (GroupListChanged) GroupListChanged();
}

void TDGForm::groupsBoxChange() {
    if (m_loading) return;
    G = Groups.valid(GroupsBox->currentRow()) ? GroupsBox->currentRow() : -1;
    Tiles1->selected = -1;
    KanjiJustAdded = false;
    SwitchOffMovingMode();
    refreshGroup();
}

TDGForm::Format TDGForm::tileFormat(int view) const {
    (void)view;  // the format applies to both views
    return DisplayFormat;
}

void TDGForm::refreshGroup() {
    // The tiles are drawn anew: a hint of one of them would outlive it.
    if (HideHint) HideHint();
    const bool has = Groups.valid(G);
    for (QWidget* w : std::initializer_list<QWidget*>{DeleteButton, GroupMenuButton, UnfoldedListButton}) w->setEnabled(has);
    MoveUpButton->setEnabled(has && G > 0);
    MoveDownButton->setEnabled(has && G + 1 < Groups.DGN());
    SaveAsButton->setEnabled(has || SaveAsButton->isEnabled());
    SplitFormatButton->setEnabled(Groups.DGN() >= 2);
    GroupLabel->setVisible(has);
    m_loading = true;
    if (has) {
        const QString d = Groups.DG[size_t(G)].Description;
        GroupMemo->setPlainText(drills::DescriptionLines(d).join(QLatin1Char('\n')));
        GroupMemo->setVisible(!d.isEmpty());
        NoDescriptionLabel->setVisible(d.isEmpty());
        // A description shown needs no adding.
        AddDescription->setEnabled(d.isEmpty());
        UnmarkAllDifficult->setEnabled(Groups.HasDifficult(G));
        UnmarkAllEasy->setEnabled(Groups.HasEasy(G));
    } else {
        GroupMemo->clear();
        GroupMemo->hide();
        NoDescriptionLabel->hide();
        AddDescription->setEnabled(false);
    }
    if (Groups.DGN() == 0) {
        // Nothing to save under another name, nothing to move, nowhere to add.
        SaveAsButton->setEnabled(false);
        AddKanjiButton->setEnabled(false);
        SwitchOffMovingMode();
    }
    m_loading = false;
    Tiles1->relayout();
    Tiles2->relayout();
    Relabel();
    layoutControls();
}

void TDGForm::refreshCounts(std::initializer_list<int> changed) {
    m_loading = true;
    for (int i = 0; i < Groups.DGN(); ++i) {
        if (i < GroupsBox->count()) GroupsBox->item(i)->setText(drills::GroupListLine(Groups.DG[size_t(i)]));
        if (i < ExtraComboBox->count()) ExtraComboBox->setItemText(i, drills::GroupListLine(Groups.DG[size_t(i)]));
    }
    m_loading = false;
    if (GroupCountChanged)
        for (const int g : changed)
            if (Groups.valid(g)) GroupCountChanged(g);
    refreshGroup();
}

void TDGForm::SetFormat(Format f) {
    if (f == Split) return SetSplitFormat(true);
    DisplayFormat = f;
    FoldedFormatButton->setEnabled(f != Folded);
    UnfoldedFormatButton->setEnabled(f != Unfolded);
    // The disabled button's hint stands 6 below it, the others' where the window puts them.
    FoldedFormatButton->setProperty("hintGap", f == Folded ? QVariant(6) : QVariant());
    UnfoldedFormatButton->setProperty("hintGap", f == Unfolded ? QVariant(6) : QVariant());
    SetSplitFormat(SplitFormat);
}

void TDGForm::SetSplitFormat(bool on) {
    const bool was = SplitFormat;
    SplitFormat = on && Groups.DGN() >= 2;
    if (SplitFormat && !was) {
        // The lower view opens on the second group when the first is shown above, else on the first.
        G2 = G <= 0 ? 1 : 0;
        m_loading = true;
        ExtraComboBox->setCurrentIndex(G2);
        m_loading = false;
    }
    SplitFormatButton->setChecked(SplitFormat);
    Scroll2->setVisible(SplitFormat);
    ExtraComboBox->setVisible(SplitFormat);
    ExtraComboBoxLabel->setVisible(SplitFormat);
    refreshGroup();
}

void TDGForm::FileWasChanged() {
    CancelButton->setEnabled(true);
    SaveButton->setEnabled(true);
    SaveAsButton->setEnabled(true);
}

void TDGForm::ChangesUndone() {
    CancelButton->setEnabled(false);
    SaveButton->setEnabled(false);
    // Saved or dropped: the last adding can no longer be taken back.
    AddedNumber = 0;
}

bool TDGForm::SaveGroupsInFile(const QString& path) {
    if (path.isEmpty()) return false;
    SwitchOffMovingMode();
    // A file that was read with damage is kept aside before it is replaced.
    if (m_readWasDamaged && path == CurrentFileName && QFileInfo::exists(path) &&
        drills::KeepDamagedCopy(path).isEmpty()) {
        message(0, 0,
                QStringLiteral("Не удаётся сохранить копию повреждённого файла %1, поэтому он не перезаписан.")
                    .arg(baseName(path)),
                QStringLiteral("No copy of the damaged file %1 could be kept, so it was not written over.")
                    .arg(baseName(path)),
                QStringLiteral("Non è stato possibile conservare una copia del file danneggiato %1, quindi non è "
                               "stato sovrascritto.")
                    .arg(baseName(path)));
        return false;
    }
    QString error;
    if (!drills::SaveGroupsInFile(path, Groups.DG, InterfaceLanguage == LangRussian, &error)) {
        message(0, 0, QStringLiteral("Не удаётся записать файл %1: %2").arg(baseName(path), error),
                QStringLiteral("The file %1 cannot be written: %2").arg(baseName(path), error),
                QStringLiteral("Impossibile scrivere il file %1: %2").arg(baseName(path), error));
        return false;
    }
    if (path == CurrentFileName) m_readWasDamaged = false;
    ChangesUndone();
    return true;
}

void TDGForm::AskAboutChanges() {
    DontClose = false;
    if (!IsChanged() || WasClosedWithoutSaving) return;
    message(4, 3, QStringLiteral("Сохранить изменения в группах файла ") + baseName(CurrentFileName) + QStringLiteral(" ?"),
            QStringLiteral("Save changes in the groups of ") + baseName(CurrentFileName) + QStringLiteral(" ?"));
    if (MessageAnswerOK) {
        // A failed write keeps the program open, so nothing is lost.
        if (!SaveGroupsInFile(CurrentFileName)) DontClose = true;
    } else if (MessageAnswerNo) {
        // The unsaved groups are let go: nothing of them is shown or drilled any more.
        Groups.DG.clear();
        G2 = -1;
        ShowGroups(-1);
        WasClosedWithoutSaving = true;
    } else {
        DontClose = true;
    }
}

void TDGForm::newGroup() { ShowAddGroupRect(1); }

void TDGForm::renameGroup() {
    if (Groups.valid(G)) ShowAddGroupRect(4);
}

void TDGForm::ShowAddGroupRect(int mode) {
    auto* caption = AddGroupRect->findChild<QLabel*>(QStringLiteral("AddingNewGroupLabel"));
    if (mode == 4) {
        caption->setText(Tr3(QStringLiteral("Переименование группы"), QStringLiteral("Renaming the group"), QStringLiteral("Nome del nuovo gruppo")));
        AddGroupButton->setText(Tr3(QStringLiteral("Сохранить"), QStringLiteral("Save"), QStringLiteral("Salva")));
    } else {
        caption->setText(Tr3(QStringLiteral("  Новая группа"), QStringLiteral("  New group"), QStringLiteral(" Nuovo gruppo")));
        AddGroupButton->setText(Tr3(QStringLiteral("Создать"), QStringLiteral("Create"), QStringLiteral("Crea")));
    }
    AddGroupMode = mode;
    // Renaming asks for the new name from scratch and keeps the description.
    GroupNameEdit->clear();
    NewDMemo->setPlainText(mode == 4 ? drills::DescriptionLines(Groups.DG[size_t(G)].Description).join(QLatin1Char('\n')) : QString());
    NewDMemo->setPlaceholderText(Tr3(QStringLiteral(" Описание (факультативно)"), QStringLiteral(" Description (optional)"),
                                     QStringLiteral(" Descrizione (opzionale)")));
    AddGroupButton->setEnabled(!GroupNameEdit->text().isEmpty());
    if (CancelAddingButton->isEnabled() && AddKanjiButton->isEnabled()) CancelAddingButtonClick();
    AddGroupRect->show();
    AddGroupRect->raise();
    for (QWidget* w : std::initializer_list<QWidget*>{Scroll1, Scroll2, ExtraComboBox, ExtraComboBoxLabel, FoldedFormatButton, UnfoldedFormatButton, SplitFormatButton})
    {
        w->setProperty("hiddenByPanel", !w->isHidden());
        w->hide();
    }
    GroupsBox->setEnabled(false);
    layoutControls();
    GroupNameEdit->setFocus();
}

void TDGForm::HideAddGroupRect() {
    if (AddGroupRect->isHidden()) return;
    // The panel's box had the focus: it goes back to the list of groups,
    // not to whatever control comes next in the window.
    QWidget* focus = QApplication::focusWidget();
    const bool focusInPanel = !focus || AddGroupRect->isAncestorOf(focus);
    AddGroupMode = 0;
    AddGroupRect->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Scroll1, Scroll2, ExtraComboBox, ExtraComboBoxLabel, FoldedFormatButton, UnfoldedFormatButton, SplitFormatButton})
        if (w->property("hiddenByPanel").toBool()) w->show();
    GroupsBox->setEnabled(true);
    layoutControls();
    if (focusInPanel && GroupsBox->isVisible()) GroupsBox->setFocus();
}

void TDGForm::AddGroupButtonClick() {
    // The name as typed, blanks and all: the file keeps it so.
    const QString name = GroupNameEdit->text();
    if (name.isEmpty()) return;
    const QString description = drills::TakeDescription(NewDMemo->toPlainText().split(QLatin1Char('\n')));
    if (AddGroupMode == 4 && Groups.valid(G)) {
        Groups.Rename(G, name, description);
        HideAddGroupRect();
        FileWasChanged();
        const int keep = G;
        ShowGroups(keep);
        return;
    }
    int idx = -1;
    if (Groups.Adding(name, description, &idx) == drills::GroupError::DuplicateName) {
        message(0, 0, QStringLiteral("Файл уже содержит группу с таким именем!"),
                QStringLiteral("File already contains a group with this name!"),
                QStringLiteral("Il file contiene già un gruppo con questo nome!"));
        // The panel closes and the file counts as changed, as after any press of Create.
        HideAddGroupRect();
        FileWasChanged();
        return;
    }
    HideAddGroupRect();
    FileWasChanged();
    ShowGroups(idx);
    CheckAddKanjiButton();
}

void TDGForm::deleteGroup() {
    if (!Groups.valid(G)) return;
    const QString name = Groups.DG[size_t(G)].Name;
    message(3, 1, QStringLiteral("Удалить группу «") + name + QStringLiteral("»?"),
            QStringLiteral("Delete group \"") + name + QStringLiteral("\"?"),
            QStringLiteral("Eliminare il gruppo \"") + name + QStringLiteral("\"?"));
    if (!MessageAnswerOK) return;
    if (GroupDeleted) GroupDeleted(G);
    if (!Groups.DeleteThisGroup(G)) return;
    G2 = -1;
    if (SplitFormat && Groups.DGN() < 2) SetSplitFormat(false);
    ShowGroupsAndReload();
    message(1, 0, QStringLiteral("Группа удалена."), QStringLiteral("The group is deleted."), QStringLiteral("Il gruppo è cancellato."));
    FileWasChanged();
}

void TDGForm::moveGroup(bool up) {
    if (!(up ? Groups.MoveGroupUp(G) : Groups.MoveGroupDown(G))) return;
    FileWasChanged();
    // The drill's list is refilled too (ShowGroups tells it): it picks a group
    // by its place in the file and refills its list on showing only while no
    // run is under way, so with its old lines the two groups that changed
    // places would be drilled under each other's names.
    ShowGroups(up ? G - 1 : G + 1);
}

void TDGForm::createFile() {
    const QString folder = GroupsFolder ? GroupsFolder() : QString();
    QDir().mkpath(folder);
    const filedialogs::Texts d = filedialogs::For(filedialogs::Dialog::CreateGroupFile);
    QString name = QFileDialog::getSaveFileName(this, d.title, folder, d.filter);
    if (name.isEmpty()) return;
    if (!name.endsWith(QStringLiteral(".kdg"))) name += QStringLiteral(".kdg");
    for (const QString& f : AvailableFiles)
        if (f.toLower() == name.toLower()) {
            message(0, 0, QStringLiteral("Файл с таким именем уже есть!"), QStringLiteral("File with this name already exists!"));
            return;
        }
    AskAboutChanges();
    if (DontClose) return;
    SetFormat(Folded);
    CurrentFileName = name;
    AvailableFiles << name;
    Groups.DG.clear();
    SaveGroupsInFile(name);
    LoadCurrentFile();
    NewGroupButton->setEnabled(true);
    SaveAsButton->setEnabled(false);
}

void TDGForm::openFile() {
    const filedialogs::Texts d = filedialogs::For(filedialogs::Dialog::OpenGroupFile);
    const QString name = QFileDialog::getOpenFileName(this, d.title, GroupsFolder ? GroupsFolder() : QString(), d.filter);
    // Choosing the file already open does nothing.
    if (name.isEmpty() || drills::SameGroupFile(name, CurrentFileName)) return;
    AskAboutChanges();
    if (DontClose) return;
    SetFormat(Folded);
    CurrentFileName = name;
    LoadCurrentFile();
}

void TDGForm::switchFile() {
    const QString folder = GroupsFolder ? GroupsFolder() : QString();
    SwitchToFile(folder + QLatin1Char('/') + SwitchFileButton->property("target").toString() + QStringLiteral(".kdg"));
}

bool TDGForm::SwitchToFile(const QString& path) {
    AskAboutChanges();
    if (DontClose) return false;
    CurrentFileName = path;
    SetFormat(Folded);
    LoadCurrentFile();
    return true;
}

void TDGForm::saveAs() {
    const filedialogs::Texts d = filedialogs::For(filedialogs::Dialog::SaveGroupFile);
    const QString name = QFileDialog::getSaveFileName(this, d.title, GroupsFolder ? GroupsFolder() : QString(), d.filter);
    if (name.isEmpty()) return;
    if (!SaveGroupsInFile(name)) return;
    CurrentFileName = name;
    if (!AvailableFiles.contains(name)) AvailableFiles << name;
    Relabel();
}

void TDGForm::cancelAllChanges() { CancelAllChanges(true); }

bool TDGForm::CancelAllChanges(bool ask) {
    if (!IsChanged()) return false;
    if (ask) {
        message(3, 1, QStringLiteral("Отменить все изменения?"), QStringLiteral("Cancel all changes?"));
        if (!MessageAnswerOK) return false;
    }
    const int keep = G;
    LoadCurrentFile();
    if (Groups.DGN() && keep >= 0) ShowGroups(keep < Groups.DGN() ? keep : 0);
    return true;
}

void TDGForm::ExportGroup(int form, const QString& path) {
    if (!Groups.valid(G)) return;
    QString error;
    if (!drills::WriteExportFile(path, drills::GroupExportLines(Groups.DG[size_t(G)], form, drills::KanjiArrayExportSources()), &error))
        message(0, 0, QStringLiteral("Не удаётся записать файл %1: %2").arg(QFileInfo(path).fileName(), error),
                QStringLiteral("The file %1 cannot be written: %2").arg(QFileInfo(path).fileName(), error),
                QStringLiteral("Impossibile scrivere il file %1: %2").arg(QFileInfo(path).fileName(), error));
}

void TDGForm::exportClick(int form) {
    drills::SetExportQuoteMarks();  // set even when the dialog is cancelled
    const filedialogs::Texts d = filedialogs::For(filedialogs::Dialog::ExportGroup);
    const QString name = QFileDialog::getSaveFileName(this, d.title, GroupsFolder ? GroupsFolder() : QString(), d.filter);
    if (!name.isEmpty()) ExportGroup(form, name.endsWith(QStringLiteral(".txt")) ? name : name + QStringLiteral(".txt"));
}

void TDGForm::itemMenu(int view, int k, QPoint globalPos) {
    QMenu m(this);
    if (FillItemMenu(m, view, k)) m.exec(globalPos);
}

bool TDGForm::FillItemMenu(QMenu& m, int view, int k) {
    const int g = groupOfView(view);
    if (!Groups.valid(g) || k < 0 || k >= Groups.DG[size_t(g)].N()) return false;
    const drills::DGItem it = Groups.DG[size_t(g)].Items[size_t(k)];
    // The captions say what each entry does to this item; Russian speaks of a word in the neuter.
    const bool word = it.isWord();
    QAction* entry = m.addAction(word ? Tr3(QStringLiteral("Полное толкование"), QStringLiteral("Full definition"), QStringLiteral("Definizione completa"))
                                      : Tr3(QStringLiteral("Словарная статья"), QStringLiteral("Dictionary entry"), QStringLiteral("Voce del dizionario")),
                                 this, [this, it] {
                                     if (ShowEntry) ShowEntry(it, 0);
                                 });
    entry->setEnabled(ShowEntry != nullptr);
    m.addSeparator();
    const QString unmark = Tr3(QStringLiteral("Снять метку"), QStringLiteral("Unmark"), QStringLiteral("Non marcato"));
    m.addAction(it.Difficult ? unmark
                             : Tr3(word ? QStringLiteral("Пометить как трудное") : QStringLiteral("Пометить как трудный"),
                                   QStringLiteral("Mark as difficult"), QStringLiteral("Marca come difficile")),
                this, [=, this] { markItem(view, k, it.Difficult ? 0 : 1); });
    m.addAction(it.Easy ? unmark
                        : Tr3(word ? QStringLiteral("Пометить как легкое") : QStringLiteral("Пометить как легкий"),
                              QStringLiteral("Mark as easy"), QStringLiteral("Marca come facile")),
                this, [=, this] { markItem(view, k, it.Easy ? 0 : 2); });
    const bool moving = MovingView == view && MovingItem == k;
    m.addAction(moving ? Tr3(QStringLiteral("Закончить сдвиг"), QStringLiteral("Stop moving"), QStringLiteral("Ferma"))
                       : Tr3(QStringLiteral("Сдвинуть стрелками"), QStringLiteral("Move by arrows"), QStringLiteral("Muovi con le frecce")),
                this, [=, this] { MarkToMove(view, k); });
    if (SplitFormat)
        m.addAction(Tr3(QStringLiteral("Перенести в другую группу"), QStringLiteral("Move to the other group"), QStringLiteral("Sposta nell'altro gruppo")),
                    this, [=, this] { moveItemToOtherView(view, k); });
    m.addAction(Tr3(QStringLiteral("Удалить из группы"), QStringLiteral("Delete from group"), QStringLiteral("Elimina dal gruppo")), this,
                [=, this] { deleteItem(view, k); });
    return true;
}

void TDGForm::markItem(int view, int k, int tag) {
    if (!Groups.Marking(groupOfView(view), k, tag)) return;
    KanjiJustAdded = false;
    if (tag != 0 && MovingView == view && MovingItem == k) SwitchOffMovingMode();
    FileWasChanged();
    refreshGroup();
}

void TDGForm::deleteItem(int view, int k) {
    SwitchOffMovingMode();
    KanjiJustAdded = false;
    if (!Groups.DeleteItem(groupOfView(view), k)) return;
    (view == 2 ? Tiles2 : Tiles1)->selected = -1;
    FileWasChanged();
    refreshCounts({groupOfView(view)});
}

void TDGForm::moveItemToOtherView(int view, int k) {
    SwitchOffMovingMode();
    const int from = groupOfView(view), to = groupOfView(view == 1 ? 2 : 1);
    if (Groups.MoveItemToGroup(from, k, to) != drills::GroupError::None) return;
    Tiles1->selected = Tiles2->selected = -1;
    FileWasChanged();
    refreshCounts({from, to});
}

void TDGForm::keyPressEvent(QKeyEvent* e) {
    TGroupTiles* t = Tiles2->hasFocus() ? Tiles2 : Tiles1;
    const int view = t == Tiles2 ? 2 : 1;
    const int g = groupOfView(view);
    // A key the frame acts on is taken, so that it does not go on to the
    // frame's parents (the main window hands keys to the frame itself).
    e->accept();
    if (e->matches(QKeySequence::Save)) {
        SaveGroupsInFile(CurrentFileName);
    } else if (e->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && e->key() == Qt::Key_S) {
        saveAs();
    } else if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_L) {
        ShowUnfoldedListClick();
    } else if (e->matches(QKeySequence::Open)) {
        openFile();
    } else if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !AddGroupRect->isHidden()) {
        // The main window hands the panel's keys to the frame, not to the box that has the focus.
        if (AddGroupButton->isEnabled()) AddGroupButtonClick();
    } else if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && !AddGroupRect->isHidden()) {
        HideAddGroupRect();
    } else if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && CancelAddingButton->isEnabled()) {
        CancelAddingButtonClick();
    } else if (e->key() == Qt::Key_Delete && t->selected >= 0) {
        deleteItem(view, t->selected);
    } else if (PickUpLastAdded(e->key()) && MovingStep(e->key())) {
    } else if ((e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) &&
               MovingItem >= 0 && MovingStep(e->key())) {
    } else if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && MovingItem >= 0 && tileFormat(MovingView) == Unfolded) {
        // The unfolded moving tile at its first or last row: the key stays with it.
    } else if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && e->modifiers() == Qt::NoModifier &&
               !(GroupMemo->hasFocus() && GroupMemo->height() > 20)) {
        ScrollByKey(MovingItem >= 0 ? MovingView : view, e->key());
    } else if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown || e->key() == Qt::Key_Home || e->key() == Qt::Key_End) {
        ScrollByKey(view, e->key());
    } else if ((e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) && (e->modifiers() & Qt::ControlModifier) && t->selected >= 0) {
        // Ctrl+arrow moves the selected item one place along its group.
        const int to = t->selected + (e->key() == Qt::Key_Left ? -1 : 1);
        if (Groups.MoveItem(g, t->selected, to)) {
            t->selected = to;
            FileWasChanged();
            refreshGroup();
        }
    } else {
        QFrame::keyPressEvent(e);
    }
}

bool TDGForm::event(QEvent* e) {
    // Tab handed to the frame moves round the new-group panel and is taken
    // there, or it would go on to the parents and move the focus again.
    if (e->type() == QEvent::KeyPress && !AddGroupRect->isHidden()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            focusNextPrevChild(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
            k->accept();
            return true;
        }
    }
    return QFrame::event(e);
}

bool TDGForm::focusNextPrevChild(bool next) {
    if (AddGroupRect->isHidden()) return QFrame::focusNextPrevChild(next);
    // Tab and Shift+Tab stay inside the new-group panel.
    QList<QWidget*> ring = {GroupNameEdit, NewDMemo, AddGroupButton, AddGroupCancelButton};
    if (!AddGroupButton->isEnabled()) ring.removeOne(AddGroupButton);
    const qsizetype at = ring.indexOf(QApplication::focusWidget());
    const qsizetype n = ring.size();
    ring[at < 0 ? 0 : (at + (next ? 1 : n - 1)) % n]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Presses that no control takes (on the background, a label, the tile view
// beside its tiles) end here; taking them brings their release here too.
void TDGForm::mousePressEvent(QMouseEvent* e) {
    e->accept();
}

void TDGForm::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) ContainerPanelClick();
    e->accept();
}

void TDGForm::ContainerPanelClick() {
    if (HideHint) HideHint();
    if (HideWordCard) HideWordCard();
    SwitchOffMovingMode();
}

void TDGForm::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    layoutControls();
}

void TDGForm::layoutControls() {
    const int w = width(), h = height();
    // The group list is as wide as the table's buttons are large, narrower
    // when the offered cell, its buttons and a row of the six group buttons
    // (30 wide, 32 apart, from x 104, ending 6 left of the list, which ends
    // 6 left of the frame's edge) would not fit beside it. A very narrow
    // frame wraps those buttons instead, so the list keeps the smallest of its
    // widths there, wide enough for the names.
    int listW = RadicalButtonSize == 16 ? 140 : RadicalButtonSize == 48 ? 190 : 160;
    constexpr int besideList = 104 + 5 * 32 + 30 + 6 + 6;
    if (besideList + listW > w) listW = std::max(std::min(listW, 140), w - besideList);
    const int listX = w - listW - 6;
    // Whatever stands left of the list ends 6 left of it.
    const int leftOfList = listX - 6;
    // The offered-item cell, as big as the entry makes its kanji panel for
    // the drill's default kanji font (or for a sheet glyph), and its two
    // buttons, left of the file and group rows.
    const entry::KanjiPanelBox cell = offeredCellBox();
    KanjiPanel->setGeometry(4, 4, cell.panelSide, cell.panelSide);
    const int inner = std::max(1, cell.panelSide - 2);
    for (QLabel* l : {KanjiImage, WordToAddLabel}) l->setGeometry(1, 1, inner, inner);
    ListLabel->setGeometry(1, 4 * inner / 58, inner, 28 * inner / 58);
    ListKanjiLabel->setGeometry(1, 32 * inner / 58, inner, 22 * inner / 58);
    const int cellRight = KanjiPanel->x() + KanjiPanel->width();
    AddKanjiButton->setGeometry(cellRight + 4, 4, 30, 30);
    CancelAddingButton->setGeometry(cellRight + 4, 36, 30, 28);
    // The file and group buttons stand in two rows of equal width that end
    // 6 left of the list, each under its name. A frame too narrow for a row
    // beside the offered cell's buttons wraps it into further rows from x 104.
    const int left = 104;
    constexpr int buttonW = 30, buttonStep = 32, buttonH = 26;
    constexpr int rowWidth = 5 * buttonStep + buttonW;
    const int rowsX = std::max(left, leftOfList - rowWidth);
    // Lays a row out from y; returns the bottom of its last line.
    const auto buttonRows = [&](std::initializer_list<QWidget*> buttons, int top) {
        const int perRow = std::max(1, (leftOfList - rowsX - buttonW) / buttonStep + 1);
        int i = 0;
        for (QWidget* b : buttons) {
            if (i > 0 && i % perRow == 0) top += buttonH + 4;
            b->setGeometry(rowsX + (i % perRow) * buttonStep, top, buttonW, buttonH);
            ++i;
        }
        return top + buttonH;
    };
    // A name stands 8 right of its row's left edge, moved left to end 5 short
    // of the list when it is longer. It goes no further left than the row's
    // room, so a name longer than that wraps instead of running over the
    // offered cell's buttons. Returns the name's bottom.
    const auto placeName = [&](QLabel* label, int top) {
        const int room = leftOfList + 1 - left;
        const int natural = label->fontMetrics().horizontalAdvance(label->text()) + 2;
        const int lw = std::min(natural, room);
        const int lx = std::max(left, std::min(rowsX + 8, leftOfList + 1 - lw));
        const int lh = std::max(label->fontMetrics().height(), label->heightForWidth(lw));
        label->setGeometry(lx, top, lw, lh);
        return top + lh;
    };
    const int rowW = std::max(40, leftOfList - left);
    int y = placeName(FileLabel, 4) + 2;
    y = buttonRows({NewFileButton, OpenFileButton, SaveButton, SaveAsButton, CancelButton, HelpButton}, y) + 4;
    // The bottom line: the switch to the other stock file at the left (in the
    // split format the second group's selector in its place), the three
    // format buttons at the right, under the tile area's right edge. A frame
    // too narrow for both on one line keeps the switch under the file buttons
    // and the format buttons above the tiles, which then fill the frame.
    constexpr int formatW = 40 + 2 + 70 + 2 + 40;
    const bool narrow = w - 8 - formatW - 8 < 200;
    const int switchW = narrow ? std::max(60, rowW) : w - 8 - formatW - 8;
    SwitchFileButton->setText(wrappedCaption(SwitchFileButton->property("caption").toString(),
                                             SwitchFileButton->fontMetrics(), switchW - 12));
    const int switchLines = int(SwitchFileButton->text().count(QLatin1Char('\n'))) + 1;
    const int switchH = std::max(26, switchLines * SwitchFileButton->fontMetrics().lineSpacing() + 10);
    if (narrow) {
        SwitchFileButton->setGeometry(left, y, switchW, switchH);
        y += switchH + 4;
    }
    GroupsBox->setGeometry(listX, 4, listW, std::max(120, h / 3));
    const int listBottom = GroupsBox->y() + GroupsBox->height();
    y = placeName(GroupLabel, y) + 2;
    y = buttonRows({NewGroupButton, DeleteButton, UnfoldedListButton, GroupMenuButton, MoveUpButton, MoveDownButton}, y) + 6;
    // On a larger working scale the description starts a fixed step under the
    // offered cell, room for the kanji's meaning there. Below a scale of 2 that
    // step ends above the group buttons (at 1.5 it would cover them by 4), so
    // the description never starts less than 6 under them.
    if (WorkScale > 1) y = std::max(y, KanjiPanel->y() + KanjiPanel->height() + 6 + ScaleInt(15) + 6);
    // The description reaches down to the list's bottom, so a longer one is
    // read whole; button rows wrapped below the list still leave it three lines.
    const int memoW = listX - 14;
    if (!GroupMemo->isHidden()) {
        const int memoH = std::max(3 * GroupMemo->fontMetrics().lineSpacing() + 8, listBottom - y);
        GroupMemo->setGeometry(6, y, memoW, memoH);
        y += memoH + 10;
    } else {
        NoDescriptionLabel->setGeometry(8, y, memoW, 20);
        y += 24;
    }
    int x = 6;
    if (narrow) {
        for (QPushButton* b : {FoldedFormatButton, UnfoldedFormatButton, SplitFormatButton}) {
            b->setGeometry(x, y, b == UnfoldedFormatButton ? 70 : 40, 26);
            x += b == UnfoldedFormatButton ? 72 : 42;
        }
        y += 30;
    }
    const int tilesTop = std::max(y, listBottom + 10);
    const int lineY = narrow ? h : std::max(tilesTop + 40, h - 4 - switchH);
    if (!narrow) SwitchFileButton->setGeometry(4, lineY, switchW, switchH);
    SwitchFileButton->setVisible(!SplitFormat || narrow);
    // The tile area holds the group's rows and grows with them, as far as the
    // frame leaves room above its bottom line (a narrow frame: above its
    // bottom); further rows scroll. It always holds whole rows, one for an
    // empty group. The split format shares it between its two views, and a
    // narrow frame puts the second group's selector between them.
    Scroll1->setGeometry(6, tilesTop, w - 12, Scroll1->height());
    const int rowH = Tiles1->cell();
    const int n = Groups.valid(G) ? Groups.DG[size_t(G)].N() : 0;
    int rows = SplitFormat ? 50 : tileFormat(1) == Unfolded ? n : (n + 9) / 10;
    rows = std::max(1, rows);
    const int frame = 2 * Scroll1->frameWidth();
    const auto areaHeight = [&](int r) { return r * rowH + rowH / 4 + frame; };
    constexpr int selectorRow = 22;
    const int room = narrow ? h - 4 - (SplitFormat ? selectorRow : 0) : lineY - 8;
    while (rows > 1 && tilesTop + areaHeight(rows) > room) --rows;
    const int tilesH = areaHeight(rows);
    if (SplitFormat) {
        const int half = int(std::nearbyint(tilesH / 2.0)) - 5;
        Scroll1->setGeometry(6, tilesTop, w - 12, half);
        const int lowerY = tilesTop + tilesH - half + (narrow ? selectorRow : 0);
        ExtraComboBoxLabel->adjustSize();
        const int comboY = narrow ? (tilesTop + half + lowerY - 26) / 2 : lineY + 2;
        ExtraComboBoxLabel->setGeometry(narrow ? 4 : 14, comboY + (narrow ? 0 : 3), ExtraComboBoxLabel->width(), narrow ? 26 : 20);
        const int comboX = ExtraComboBoxLabel->geometry().right() + 10;
        ExtraComboBox->setGeometry(comboX, comboY, std::max(60, std::min(300, (narrow ? w - 4 : 4 + switchW) - comboX)), 26);
        Scroll2->setGeometry(6, lowerY, w - 12, half);
    } else {
        Scroll1->setGeometry(6, tilesTop, w - 12, tilesH);
    }
    if (!narrow) {
        // Under the tile area, or beside the switch button when the rows reach down to it.
        const int tilesBottom = tilesTop + tilesH;
        const int formatY = tilesBottom <= lineY - 40 ? tilesBottom + 6 : lineY + 3;
        x = w - 4 - formatW;
        for (QPushButton* b : {FoldedFormatButton, UnfoldedFormatButton, SplitFormatButton}) {
            b->setGeometry(x, formatY, b == UnfoldedFormatButton ? 70 : 40, 26);
            x += b == UnfoldedFormatButton ? 72 : 42;
        }
    }
    if (!AddGroupRect->isHidden()) {
        // From the list's top over everything left of it (the offered cell,
        // the file and group buttons and names, the description), so that no
        // command under it runs while a name is given: "Delete group" there
        // would ask about the group being renamed.
        const int ax = KanjiPanel->x(), ay = GroupsBox->y();
        const int aw = leftOfList - ax;
        const int ah = std::max(150, std::min(h - ay - 4, std::max(tilesTop - 10 - ay, 260)));
        AddGroupRect->setGeometry(ax, ay, aw, ah);
        AddGroupRect->findChild<QLabel*>(QStringLiteral("AddingNewGroupLabel"))->setGeometry(8, 6, aw - 16, 22);
        AddGroupRect->findChild<QLabel*>(QStringLiteral("NameLabel"))->setGeometry(8, 34, 50, 24);
        GroupNameEdit->setGeometry(60, 34, aw - 70, 24);
        NewDMemo->setGeometry(8, 64, aw - 16, ah - 64 - 40);
        const int bw = int(std::nearbyint((aw - 16) * 0.48));
        AddGroupButton->setGeometry(9, ah - 34, bw, 28);
        AddGroupCancelButton->setGeometry(aw - 8 - bw, ah - 34, bw, 28);
    }
    placeNickRectangle();
    Tiles1->relayout();
    Tiles2->relayout();
}


// ------------------------------------------------------------------ dropping tiles

bool TDGForm::DropItem(int from, int k, int to, QPoint glyph) {
    const int gs = groupOfView(from), gt = groupOfView(to);
    if (!Groups.valid(gs) || !Groups.valid(gt) || k < 0 || k >= Groups.DG[size_t(gs)].N()) return false;
    TGroupTiles* target = to == 2 ? Tiles2 : Tiles1;
    const bool crossing = from != to;
    if (crossing) {
        // The other view's group holds it already: nothing moves, and its
        // tile there is shown in lime.
        const qint64 value = Groups.DG[size_t(gs)].Items[size_t(k)].Kanji;
        const int there = Groups.FindK(gt, value);
        if (there >= 0) {
            if (gt != gs) {
                target->limeItem = there;
                target->update();
                const QPoint c = target->tileRect(there).center();
                scrollOf(to)->ensureVisible(c.x(), c.y());
            }
            return false;
        }
    }
    const int at = drills::TileDropIndex(target->dropView(), glyph, k, crossing);
    if (!crossing) {
        if (at == k) {
            FileWasChanged();  // a drop, even back onto its own place, counts as an edit
            return false;
        }
        if (!Groups.MoveItem(gs, k, at)) return false;
        Tiles1->selected = Tiles2->selected = -1;
        target->selected = at;
        FileWasChanged();
        refreshGroup();
        return true;
    }
    if (Groups.MoveItemToGroup(gs, k, gt, at) != drills::GroupError::None) return false;
    Tiles1->selected = Tiles2->selected = -1;
    target->selected = at;
    FileWasChanged();
    refreshCounts({gs, gt});
    return true;
}

// ------------------------------------------------------------------ the offered item

bool TDGForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == KanjiPanel && event->type() == QEvent::MouseButtonRelease) {
        KanjiImageClick();
        return true;
    }
    // Entering the group list with an offer waiting hands the focus on to "Add to the group".
    if (watched == GroupsBox && event->type() == QEvent::FocusIn && AddKanjiButton->isEnabled())
        QTimer::singleShot(0, AddKanjiButton, [b = AddKanjiButton] { if (b->isEnabled() && b->isVisible()) b->setFocus(); });
    return QFrame::eventFilter(watched, event);
}

void TDGForm::MarkWithLime(qint64 value) {
    Tiles1->limeItem = Groups.FindK(G, value);
    Tiles1->update();
    if (Tiles1->limeItem >= 0) {
        const QPoint c = Tiles1->tileRect(Tiles1->limeItem).center();
        Scroll1->ensureVisible(c.x(), c.y());
    }
}

void TDGForm::removeLime() {
    Tiles1->limeItem = Tiles2->limeItem = -1;
    Tiles1->update();
    Tiles2->update();
}

void TDGForm::clearOfferedCell() {
    KanjiImage->clear();
    WordToAddLabel->hide();
    HideNickRectangle();
    AddedObjectNumber = 0;
}

entry::KanjiPanelBox TDGForm::offeredCellBox() const {
    // A sheet glyph or the font's: the kanji offered, else the first one.
    const int kanji = AddedObjectNumber >= 1 && AddedObjectNumber <= drills::MaxKanjiNumber && !WordToAdd.isWord()
                          ? int(AddedObjectNumber)
                          : 1;
    const double size = DefaultFlashcardKanjiFont(DefaultFonts, WorkScale).Font.Size;
    // Line height from the size alone, as every view measures a font.
    const double height = size < 16 ? size + 2 : size < 22 ? size + 1 : size;
    return entry::KanjiPanelGeometry(GlyphComesFromFont(kanji, BoF[0]), height, RadicalButtonSize, WorkScale);
}

QPixmap TDGForm::offeredKanjiPicture(int n) const {
    const entry::KanjiPanelBox box = offeredCellBox();
    // The glyph in the drill's default kanji font, or from the sheets when the
    // large kanji of the entry come from them, in the entry's kanji colour.
    ImageSurface glyph(box.imageSide, box.imageSide);
    glyph.Font = DefaultFlashcardKanjiFont(DefaultFonts, WorkScale).Font.toQFont();
    PrepareImageBitmap(glyph, 0xFFFFFFFF, 0);
    DrawKanji48(glyph, n, 0, 0, MainKanjiImageColor ? MainKanjiImageColor : 0xFF000000, BoF[0]);
    EndImageScene(glyph);
    // The panel's border takes its outer pixel.
    const int inner = std::max(1, box.panelSide - 2);
    QImage picture(inner, inner, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const double side = box.imageSide / (WorkScale > 0 ? WorkScale : 1.0);
    painter.drawImage(QRectF(box.imageOffset - 1, box.imageOffset - 1, side, side), glyph.Bitmap);
    painter.end();
    return QPixmap::fromImage(picture);
}

void TDGForm::placeNickRectangle() {
    const QRect cell = KanjiPanel->geometry();
    if (!NickLabel->isHidden()) {
        // The frame 6 wider and 2 taller than its text, centred under the
        // cell but never left of it.
        const QFontMetrics fm(NickLabel->font());
        NickLabel->resize(fm.horizontalAdvance(NickLabel->text()) + 6, fm.height() + 2);
        const int x = int(std::lround(cell.x() + cell.width() / 2.0 - NickLabel->width() / 2.0));
        NickLabel->move(std::max(cell.x(), x), cell.y() + cell.height() + 6);
        NickLabel->raise();
    }
    // The group buttons the basic meaning covers are hidden while it shows.
    for (QWidget* b : std::initializer_list<QWidget*>{NewGroupButton, DeleteButton, UnfoldedListButton,
                                                      GroupMenuButton, MoveUpButton, MoveDownButton})
        b->setVisible(NickLabel->isHidden() || !b->geometry().intersects(NickLabel->geometry()));
}

void TDGForm::HideNickRectangle() {
    NickLabel->hide();
    placeNickRectangle();
}

void TDGForm::DrawKanjiImageToAdd(int n) {
    if (n < 1 || n > drills::MaxKanjiNumber) return;
    ListLabel->hide();
    ListKanjiLabel->hide();
    WordToAddLabel->hide();
    WordToAddLabel->clear();
    // A kanji taken back by a click must come back on the next click, not an older list.
    ListHiddenByClick = false;
    WordToAdd = {};
    AddedObjectNumber = n;
    ErasedObjectNumber = 0;
    KanjiImage->setPixmap(offeredKanjiPicture(n));
    // Only the first part of the basic meaning, three sizes under the entry's.
    const NickParts nick =
        SplitNick(n < int(KanjiArray.size()) ? KanjiArray[size_t(n)].Nick : QString(), UserNameOf(n));
    if (nick.Parts.isEmpty()) {
        NickLabel->hide();
    } else {
        ShowNickLabels(std::span<QLabel* const>(&NickLabel, 1), NickParts{{nick.Parts.front()}, nick.UserNamed});
        QFont f = NickLabel->font();
        if (f.pixelSize() > 0) f.setPixelSize(std::max(1, f.pixelSize() - 3));
        else f.setPointSizeF(std::max(1.0, f.pointSizeF() - 3));
        NickLabel->setFont(f);
    }
    CancelAddingButton->setEnabled(true);
    layoutControls();
    CheckAddKanjiButton();
}

void TDGForm::OfferWord(const drills::DGItem& word) {
    if (!word.isWord()) return;
    ListLabel->hide();
    ListKanjiLabel->hide();
    ListHiddenByClick = !OfferedList.empty();
    KanjiImage->clear();
    HideNickRectangle();
    WordToAdd = word;
    WordToAddLabel->setText(word.TW);
    WordToAddLabel->show();
    AddedObjectNumber = word.Kanji;
    ErasedObjectNumber = 0;
    CancelAddingButton->setEnabled(true);
    CheckAddKanjiButton();
}

void TDGForm::OfferWordList(const std::vector<drills::DGItem>& words) {
    // The cell's list machinery counts entries; the words themselves wait in OfferedWords.
    std::vector<int> keys;
    for (size_t i = 0; i < words.size(); ++i) keys.push_back(int(i) + 1);
    OfferList(keys, words.empty() ? 0 : 3);
    OfferedWords = words;
    if (words.empty()) return;
    const int n = int(words.size());
    QString noun = QStringLiteral("words");
    if (InterfaceLanguage == LangRussian) {
        const int h = n % 100, t = n % 10;
        noun = h >= 11 && h <= 14 ? QStringLiteral("слов") : t == 1 ? QStringLiteral("слово") : t >= 2 && t <= 4 ? QStringLiteral("слова") : QStringLiteral("слов");
    }
    ListKanjiLabel->setText(noun);
}

void TDGForm::OfferList(const std::vector<int>& kanji, int source) {
    // A single offered item is taken back first.
    clearOfferedCell();
    ErasedObjectNumber = 0;
    removeLime();
    OfferedWords.clear();
    OfferedList = kanji;
    ListSource = kanji.empty() ? 0 : source;
    ListHiddenByClick = false;
    if (kanji.empty()) {
        ListLabel->hide();
        ListKanjiLabel->hide();
        CancelAddingButton->setEnabled(false);
    } else {
        ListLabel->setText(QString::number(kanji.size()));
        ListKanjiLabel->setText(Tr3(QStringLiteral("кандзи"), QStringLiteral("kanji"), QStringLiteral("kanji")));
        ListLabel->show();
        ListKanjiLabel->show();
        CancelAddingButton->setEnabled(true);
    }
    CheckAddKanjiButton();
}

void TDGForm::CheckAddKanjiButton() {
    if (!Groups.valid(G) || (AddedObjectNumber == 0 && !listOffered())) {
        AddKanjiButton->setEnabled(false);
        return;
    }
    if (!listOffered()) {
        const int k = WordToAdd.isWord() ? Groups.FindK(G, AddedObjectNumber) : Groups.ThisKanjiIsHere(G, AddedObjectNumber, 0);
        if (k >= 0) {
            // Already there: its tile turns lime and the button keeps its state.
            Tiles1->limeItem = k;
            Tiles1->update();
            if (!SplitFormat) Scroll1->ensureVisible(Tiles1->tileRect(k).center().x(), Tiles1->tileRect(k).center().y());
            return;
        }
    }
    removeLime();
    AddKanjiButton->setEnabled(true);
    AddKanjiButton->setFocus();
}

void TDGForm::KanjiImageClick() {
    if (listOffered()) {
        ListLabel->hide();
        ListKanjiLabel->hide();
        ListHiddenByClick = true;
        CancelAddingButton->setEnabled(false);
    } else if (ListHiddenByClick && !OfferedList.empty() && AddedObjectNumber == 0 &&
               (!ResultsPanelVisible || ResultsPanelVisible())) {
        ListLabel->show();
        ListKanjiLabel->show();
        ListHiddenByClick = false;
        CancelAddingButton->setEnabled(true);
    } else if (AddedObjectNumber == 0 && ErasedObjectNumber != 0) {
        const qint64 item = ErasedObjectNumber;
        if (WordToAdd.isWord()) {
            AddedObjectNumber = item;
            WordToAddLabel->show();
        } else {
            DrawKanjiImageToAdd(int(item));
        }
        ErasedObjectNumber = 0;
        CancelAddingButton->setEnabled(true);
    } else if (AddedObjectNumber != 0) {
        ErasedObjectNumber = AddedObjectNumber;
        KanjiImage->clear();
        HideNickRectangle();
        WordToAddLabel->hide();
        AddedObjectNumber = 0;
        removeLime();
        CancelAddingButton->setEnabled(false);
    }
    CheckAddKanjiButton();
}

void TDGForm::AddKanjiButtonClick() {
    if (!Groups.valid(G)) return;
    SwitchOffMovingMode();
    AddedNumber = 0;
    const bool list = listOffered();
    const drills::UtilityOf utility = Utility ? Utility : drills::UtilityOf([](int k) {
        return k >= 0 && k < int(KanjiArray.size()) ? KanjiArray[size_t(k)].Utility.toInt() : drills::FirstUneditedUtility;
    });
    drills::AddResult r;
    const bool wordList = list && ListSource == 3;
    // A list shown again after its adding has no source left: there is nothing to add.
    const bool spentList = list && ListSource == 0;
    if (spentList) {
    } else if (wordList) {
        r = Groups.AddWords(G, OfferedWords);
    } else if (list) {
        r = Groups.AddKanji(G, OfferedList, utility);
    } else if (WordToAdd.isWord()) {
        r = Groups.AddWord(G, WordToAdd);
    } else {
        r = Groups.AddKanji(G, {int(AddedObjectNumber)}, utility);
    }
    const int c = spentList ? 0 : list ? int(OfferedList.size()) : 1;
    if (r.error == drills::GroupError::GroupFull) {
        message(1, 0, QStringLiteral("Группа не может содержать более 1000 иероглифов или слов."),
                QStringLiteral("A group cannot contain more than 1000 kanji or words."));
        return;
    }
    AddedNumber = r.added;
    if (!list) {
        if (r.error == drills::GroupError::NotAllowed) {
            message(1, 0, QStringLiteral("В учебные группы нельзя включать иероглифы,\nчьи статьи еще не отредактированы."),
                    QStringLiteral("Kanji whose entries are not yet edited\ncannot be included in flashcard groups."));
            return;
        }
        if (r.error == drills::GroupError::AlreadyThere) {
            if (WordToAdd.isWord())
                message(1, 0, QStringLiteral("Группа уже содержит это слово."), QStringLiteral("The group already contains this word."));
            else
                message(1, 0, QStringLiteral("Группа уже содержит этот иероглиф."), QStringLiteral("The group already contains this kanji."));
            // The item stays in the cell, its tile in lime; pressing again would only repeat the message.
            AddKanjiButton->setEnabled(false);
            return;
        }
        clearOfferedCell();
        WordToAdd = {};
    } else {
        const int n = r.refused;
        if (r.added == 0 && wordList) {
            message(1, 0, QStringLiteral("Группа уже содержит все эти слова."), QStringLiteral("The group already contains all these words."));
            CancelAddingButton->setEnabled(false);
        } else if (r.added == 0 && (n == 0 || n != c)) {
            message(1, 0, QStringLiteral("Группа уже содержит все эти иероглифы."), QStringLiteral("The group already contains all these kanji."));
            CancelAddingButton->setEnabled(false);
        } else if (n > 0 && n == c) {
            message(1, 0,
                    QStringLiteral("Ни один иероглиф в списке не имеет\nотредактированной словарной статьи.\n"
                                   "Такие иероглифы нельзя включать\nв учебные группы."),
                    QStringLiteral("No kanji in the list has an edited dictionary entry.\n"
                                   "Such characters cannot be included in flashcard groups."));
        } else if (n == 1) {
            message(1, 0,
                    QStringLiteral("У одного иероглифа в списке\nне отредактирована словарная статья.\n"
                                   "Этот иероглиф не был включен в группу."),
                    QStringLiteral("One character in the list is not yet provided\nwith an edited dictionary entry.\n"
                                   "It was not included in the group."));
        } else if (n > 1) {
            message(1, 0,
                    QStringLiteral("У %1 иероглифов в списке\nне отредактированы словарные статьи.\n"
                                   "Эти иероглифы не были включены в группу.").arg(n),
                    QStringLiteral("%1 characters in the list are not yet\nprovided with edited dictionary entries.\n"
                                   "They were not included in the group.").arg(n));
        }
        if (!(n > 0 && n == c)) {
            // The list is withdrawn; a click on the cell may show it again.
            ListLabel->hide();
            ListKanjiLabel->hide();
            ListHiddenByClick = true;
            ListSource = 0;
        }
    }
    AddKanjiButton->setEnabled(false);
    if (r.added > 0) {
        CancelAddingButton->setEnabled(true);
        FileWasChanged();
        refreshCounts({G});
        Scroll1->ensureVisible(0, Tiles1->height());
        KanjiJustAdded = true;  // the arrow may pick the new last item up
    }
}

void TDGForm::WithdrawOfferedList() {
    // Only an offer: after an adding the cancel button undoes it, and that stays.
    if (ListSource > 0 && CancelAddingButton->isEnabled()) CancelAddingButtonClick();
    ListHiddenByClick = false;
}

void TDGForm::CancelAddingButtonClick() {
    const bool lime = Tiles1->limeItem >= 0 || Tiles2->limeItem >= 0;
    if (!AddKanjiButton->isEnabled() && Groups.valid(G) && AddedNumber > 0 && (AddedObjectNumber == 0 || !lime)) {
        // Undo: the items of the last adding are at the group's end.
        Groups.RemoveLastItems(G, AddedNumber);
        AddedNumber = 0;
        refreshCounts({G});
    } else {
        // Take back: a list is hidden, a single item taken back (or offered again).
        KanjiImageClick();
    }
    CancelAddingButton->setEnabled(false);
}

#include <memory>

namespace {
QString groupsFolder() { return DataDirectory + QStringLiteral("/Groups"); }

void installStockGroups() {
    const QString from = TheDataModule ? drills::StockGroupsSource(TheDataModule->FDConnection.databasePath()) : DataDirectory;
    drills::InstallStockGroupFiles(from, groupsFolder());
}
}  // namespace

void PrepareGroupEditor(TDGForm* form) {
    if (form->property("prepared").toBool()) return;
    form->setProperty("prepared", true);
    form->GroupsFolder = groupsFolder;
    if (TheDataModule && TheDataModule->FDConnection.connected()) {
        // One per editor: a data module opened later must not meet the connection of an earlier one.
        auto words = std::make_shared<drills::TangoWords>(TheDataModule->FDConnection);
        form->Words = [words](qint64 key) { return words->byKey(key); };
    }
    installStockGroups();
    form->CheckAvailableFiles();
    form->LoadCurrentFile();
}

bool ReadStartGroups(const QString& savedFile, std::vector<drills::TDG>& groups) {
    installStockGroups();
    std::vector<drills::TDG> read;
    const drills::GroupFileReport r = drills::ReadGroupsFile(ChooseGroupFile(groupsFolder(), savedFile), {}, read);
    if (r.bad()) return false;
    groups = std::move(read);
    return true;
}

void ShowGroupEditor(TDGForm* form, QWidget* container) {
    PrepareGroupEditor(form);
    form->setParent(container);
    form->setGeometry(container->rect());
    form->show();
    form->SetFormat(form->DisplayFormat);
    form->raise();
}

// ------------------------------------------------------------------ shortcuts

bool TDGForm::TileClick(int view, int k, bool rightButton, Qt::KeyboardModifiers mods) {
    const int g = groupOfView(view);
    if (!Groups.valid(g) || k < 0 || k >= Groups.DG[size_t(g)].N()) return false;
    const Qt::KeyboardModifiers m = mods & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier;
    const drills::DGItem item = Groups.DG[size_t(g)].Items[size_t(k)];
    if (!rightButton) {
        if (m == all) deleteItem(view, k);
        else if (m == Qt::ShiftModifier) { if (ShowEntry) ShowEntry(item, 0); }
        else if (m == Qt::ControlModifier) { if (ShowEntry) ShowEntry(item, 1); }
        else if (m == (Qt::ControlModifier | Qt::ShiftModifier)) { if (ShowEntry) ShowEntry(item, 2); }
        else if (m == Qt::AltModifier) MarkToMove(view, k);
        else return false;
        return true;
    }
    if (m == all && SplitFormat) moveItemToOtherView(view, k);
    else if (m == Qt::ControlModifier) markItem(view, k, 1);
    else if (m == Qt::AltModifier) markItem(view, k, 2);
    else if (m == (Qt::ControlModifier | Qt::AltModifier)) markItem(view, k, 0);
    else return false;
    return true;
}

void TDGForm::MarkToMove(int view, int k) {
    if (MovingView == view && MovingItem == k) {
        SwitchOffMovingMode();
        return;
    }
    MovingView = view;
    MovingItem = k;
    (view == 2 ? Tiles2 : Tiles1)->setFocus();
    Tiles1->update();
    Tiles2->update();
}

void TDGForm::SwitchOffMovingMode() {
    if (MovingItem < 0) return;
    MovingView = 0;
    MovingItem = -1;
    Tiles1->update();
    Tiles2->update();
}

bool TDGForm::PickUpLastAdded(int key) {
    // Just after an adding, Left (folded) or Up (unfolded) takes the new last
    // item into moving mode; the same key then makes its first step.
    if (MovingItem >= 0 || !KanjiJustAdded || !Groups.valid(G) || Groups.DG[size_t(G)].N() < 2) return false;
    const bool unfolded = tileFormat(1) == Unfolded;
    if (key != (unfolded ? Qt::Key_Up : Qt::Key_Left)) return false;
    MarkToMove(1, Groups.DG[size_t(G)].N() - 1);
    return true;
}

bool TDGForm::MovingStep(int key) {
    const int g = groupOfView(MovingView);
    if (!Groups.valid(g) || MovingItem < 0) return false;
    auto& items = Groups.DG[size_t(g)].Items;
    const int n = int(items.size());
    const bool unfolded = tileFormat(MovingView) == Unfolded;
    int step = 0;
    if (unfolded) {
        if (key == Qt::Key_Up) step = -1;
        else if (key == Qt::Key_Down) step = 1;
    } else {
        step = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : key == Qt::Key_Up ? -10 : key == Qt::Key_Down ? 10 : 0;
    }
    const int to = MovingItem + step;
    if (step == 0 || to < 0 || to >= n) return false;
    // The moving item trades places with the one in the target cell.
    std::swap(items[size_t(MovingItem)], items[size_t(to)]);
    TGroupTiles* t = MovingView == 2 ? Tiles2 : Tiles1;
    if (t->limeItem == MovingItem) t->limeItem = to;
    else if (t->limeItem == to) t->limeItem = MovingItem;
    if (t->selected == MovingItem) t->selected = to;
    MovingItem = to;
    scrollOf(MovingView)->ensureVisible(t->tileRect(to).center().x(), t->tileRect(to).center().y(), 0, t->tileRect(to).height() / 2 + 1);
    const int view = MovingView;
    if (unfolded && (to == 0 || to == n - 1)) SwitchOffMovingMode();
    FileWasChanged();
    (view == 2 ? Tiles2 : Tiles1)->update();
    return true;
}

void TDGForm::ScrollByKey(int view, int key) {
    QScrollBar* bar = scrollOf(view)->verticalScrollBar();
    const int row = (view == 2 ? Tiles2 : Tiles1)->cell();
    const int page = std::max(1, int(std::lround(double(scrollOf(view)->viewport()->height()) / row))) * row;
    switch (key) {
    case Qt::Key_Up: bar->setValue(bar->value() - row); break;
    case Qt::Key_Down: bar->setValue(bar->value() + row); break;
    case Qt::Key_PageUp: bar->setValue(bar->value() - page); break;
    case Qt::Key_PageDown: bar->setValue(bar->value() + page); break;
    case Qt::Key_Home: bar->setValue(bar->minimum()); break;
    case Qt::Key_End: bar->setValue(bar->maximum()); break;
    default: break;
    }
}

void TDGForm::DragAutoScroll(int view, QPoint p) {
    // Where the dragged tile rests inside the visible part of the view.
    QScrollArea* area = scrollOf(view);
    const int y = p.y() - area->verticalScrollBar()->value();
    const int h = (view == 2 ? Tiles2 : Tiles1)->cell();
    const int height = area->viewport()->height();
    int step = 0, interval = 100;
    if (y < 10 + h / 2) step = h;
    else if (y > height - h / 2) step = -h;
    // Split: the outer edges scroll at half speed, and at the border between
    // the views slower still, so a drop across the border stays possible.
    if (SplitFormat && step != 0) {
        const bool atBorder = (view == 1 && step < 0) || (view == 2 && step > 0);
        interval = atBorder ? 1500 : 500;
    }
    BCtoScroll = view;
    if (step == 0) {
        StopDragScrolling();
        return;
    }
    if (step != DoDragScrolling || !ScrollingTimer->isActive()) {
        DoDragScrolling = step;
        ScrollingTimer->start(interval);
    }
}

void TDGForm::ScrollingTimerTimer() {
    if (DoDragScrolling == 0) {
        ScrollingTimer->stop();
        return;
    }
    QScrollBar* bar = scrollOf(BCtoScroll)->verticalScrollBar();
    bar->setValue(bar->value() - DoDragScrolling);
    ScrollingTimer->setInterval(100);
}

void TDGForm::StopDragScrolling() {
    DoDragScrolling = 0;
    ScrollingTimer->stop();
}

bool TDGForm::ShowUnfoldedListClick() {
    if (!Groups.valid(G)) return false;
    std::vector<int> kanji, words;
    for (const drills::DGItem& it : Groups.DG[size_t(G)].Items) {
        if (it.isWord()) words.push_back(it.TI);
        else if (it.Kanji > 0) kanji.push_back(int(it.Kanji));
    }
    if (kanji.empty() && words.empty()) return false;
    // Words first, so the unfolded list of the kanji is what stays in front.
    if (!words.empty() && ShowGroupWords) ShowGroupWords(words);
    if (!kanji.empty() && ShowUnfoldedList) ShowUnfoldedList(kanji, Groups.DG[size_t(G)].Name);
    return true;
}
