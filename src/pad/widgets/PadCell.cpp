// A result cell of the pad: one character drawn, clicked to act on it.
#include "pad/widgets/QZ.h"

#include "data/CodeBook.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "entry/KanjiRenaming.h"
#include "entry/widgets/GradePicture.h"
#include "recogniser/candidates/PadSearch.h"
#include "recogniser/RecogniserState.h"
#include "pad/KanaCellText.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/FileDialogTexts.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/MessageForm.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"

#include <QAction>
#include <QCheckBox>
#include <algorithm>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QWheelEvent>

namespace pad {

// The result cells.

TPadCell::TPadCell(int size, int fontSize, QWidget* parent) : QFrame(parent), m_fontSize(fontSize)
{
    setFixedSize(size, size);
    setFrameShape(QFrame::Box);
    SetFill(EntryColor ? EntryColor : DefaultEntryFill);
}

void TPadCell::SetFill(QRgb fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    setStyleSheet(QStringLiteral("background: %1; color: black; border: 1px solid #505050;")
                      .arg(QColor::fromRgba(fill).name()));
}

TFontAndColor BaseKanjiFont()
{
    TFontAndColor f = DefaultFonts.Records[ddDefaultKanjiFont60];
    // The records are made with the main window; a pad without one writes in Mincho.
    if (f.Font.Family.isEmpty())
        f.Font.Family = QStringLiteral("MS Mincho");
    f.Font.Bold = f.Font.Italic = false;
    f.Color = 0xFF000000;
    return f;
}

void TPadCell::SetCode(int code, const QString& text, const QString& tip)
{
    m_code = code;
    m_text = text;
    m_purged = false;
    setToolTip(tip);
    update();
}

void TPadCell::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    if (m_purged && (!m_picture.isNull() || !m_text.isEmpty()))
        return;
    if (!m_picture.isNull()) {
        QPainter p(this);
        p.drawImage(QPointF((width() - m_picture.width()) / 2.0, (height() - m_picture.height()) / 2.0), m_picture);
        return;
    }
    if (m_text.isEmpty() && m_code <= 0 && !Letter.isEmpty()) {
        QPainter p(this);
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(LetterPixels);
        p.setFont(f);
        p.setPen(QColor(0xE0, 0xE0, 0xE0));
        p.drawText(rect().translated(0, -LetterRaise), Qt::AlignCenter, Letter);
        return;
    }
    if (m_text.isEmpty()) {
        if (Caption.isEmpty())
            return;
        QPainter p(this);
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(CaptionPixels > 0 ? CaptionPixels : CaptionFit(Caption));
        p.setFont(f);
        p.setPen(QColor(0xE0, 0xE0, 0xE0));
        // Centred a little above the middle: the lower eighth is left out.
        p.drawText(QRect(0, 0, width() - 1, height() - height() / 8), Qt::AlignCenter, Caption);
        return;
    }
    QPainter p(this);
    // The cell's own family, not whatever the system falls back to (which
    // may be a brush font); the size follows the cell.
    QFont f = CellFont.Family.isEmpty() ? font() : CellFont.toQFont();
    int size = GlyphPixels();
    f.setPixelSize(size);
    // A radical without a character shows its code, which must fit too.
    while (size > 6 && QFontMetrics(f).horizontalAdvance(m_text) > width() - 4)
        f.setPixelSize(--size);
    // Centred by its ink: CJK fonts sit their glyphs high in the line, and
    // a Mincho one's ink may pass the em box; never closer than 4 to the frame.
    QPainterPath path;
    path.addText(0, 0, f, m_text);
    const QRectF b = path.boundingRect();
    if (b.isEmpty())
        return;
    const double room = std::max(4, width() - 8);
    const double scale = std::min(1.0, room / std::max(b.width(), b.height()));
    QTransform t;
    t.translate(width() / 2.0, height() / 2.0);
    t.scale(scale, scale);
    t.translate(-b.center().x(), -b.center().y());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(TextColour);
    p.drawPath(t.map(path));
}

int TPadCell::CaptionFit(const QString& text) const
{
    QFont f = font();
    f.setBold(true);
    int size = 36;
    f.setPixelSize(size);
    while (size > 5 && QFontMetrics(f).horizontalAdvance(text) >= width() - 20)
        f.setPixelSize(--size);
    return size;
}

int TPadCell::GlyphPixels() const
{
    if (WidthPerPixel > 0)
        return std::max(8, int(std::lround(width() / WidthPerPixel)));
    // The glyph follows the cell: radical cells are 48 or 24 wide.
    return std::max(8, std::min(m_fontSize, height() * 3 / 4));
}

void TPadCell::enterEvent(QEnterEvent* e)
{
    QFrame::enterEvent(e);
    if (Entered)
        Entered();
}

void TPadCell::leaveEvent(QEvent* e)
{
    QFrame::leaveEvent(e);
    if (Left)
        Left();
}

void TPadCell::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_code <= 0 || !rect().contains(e->position().toPoint()))
        return;
    if (ButtonClicked)
        ButtonClicked(e->button(), e->modifiers());
    // A tablet's pen may report any button.
    if ((e->button() == Qt::LeftButton || IsTabletPC()) && Clicked)
        Clicked(m_code, e->modifiers());
}

}  // namespace pad
