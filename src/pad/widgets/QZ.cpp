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

namespace {

constexpr int CanvasX = 10;
constexpr int CanvasY = 17;
constexpr int CanvasSide = 240;     // the rectangle as first made; the layout sizes it
constexpr int FieldSide = CanvasSide - 2;
constexpr int TheT = 10;            // the top margin

// The outline of a shape's character. The sheets' font (with the fonts Qt
// merges in) lacks some rare characters of CJK extension B; those are taken
// from any installed font that has them, and as a last resort the cell
// shows the geta mark for a missing character.
QPainterPath shapePath(const QString& text, int pixels)
{
    QPainterPath path = GlyphSheetPath(text, pixels);
    if (!path.boundingRect().isEmpty() || text.isEmpty())
        return path;
    path = QPainterPath();
    static const std::vector<QString> families = [] {
        std::vector<QString> v;
        for (const QString& f : QFontDatabase::families())
            v.push_back(f);
        return v;
    }();
    static std::vector<QRawFont> fonts;
    if (fonts.empty())
        for (const QString& f : families) {
            QFont font(f);
            font.setPixelSize(48);
            fonts.push_back(QRawFont::fromFont(font));
        }
    static QHash<QString, QString> familyOf;
    auto it = familyOf.find(text);
    if (it == familyOf.end()) {
        const char32_t c = text.toUcs4().value(0);
        QString found;
        // A font may list the character yet hold an empty outline for it.
        for (size_t i = 0; i < fonts.size() && found.isEmpty(); ++i)
            if (fonts[i].isValid() && fonts[i].supportsCharacter(c)
                && !fonts[i].pathForGlyph(fonts[i].glyphIndexesForString(text).value(0)).boundingRect().isEmpty())
                found = families[i];
        it = familyOf.insert(text, found);
    }
    QFont font(it->isEmpty() ? GlyphSheetFamily() : *it);
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::NoFontMerging);
    path.addText(0, 0, font, it->isEmpty() ? QStringLiteral("〓") : text);
    return path;
}

bool hasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                return true;
    return false;
}

// The hint's bracket: a line down its left side and along its foot.
class BracketShape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(0x80, 0, 0), 1));
        p.drawLine(0, 0, 0, height() - 1);
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
};

QString tr3(int language, const char* en, const char* ru, const char* it)
{
    return QString::fromUtf8(language == 2 ? ru : language == 3 ? it : en);
}

}  // namespace

// The canvas.

TGamen::TGamen(PadSession& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("Gamen"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    connect(&m_session, &PadSession::LayersChanged, this, &TGamen::InvalidatePicture);
}

// The colours of highlighted radicals, group 1..7; groups 8 to 10 are black.
QColor TGamen::HighlightColour(int n)
{
    static const QRgb colours[] = {0xFF000000, 0xFFFF00FF, 0xFF0000FF, 0xFF32CD32, 0xFF808000,
                                   0xFFFF0000, 0xFF808080, 0xFF800080};
    return QColor::fromRgba(n >= 1 && n <= 7 ? colours[n] : colours[0]);
}

// The grid: the middle line and, at 16 cells, the quarter lines darker.
void TGamen::drawGrid(QPainter& p) const
{
    if (!ShowGrid || GridCells < 2)
        return;
    const int n = GridCells;
    const int stepX = int(std::lround(width() / double(n)));
    const int stepY = int(std::lround(height() / double(n)));
    for (int i = 1; i < n; ++i) {
        const bool dark = n < 8 || (n > 4 && i == n / 2) || (n > 8 && (i == n / 4 || i == n - n / 4));
        p.setPen(QPen(dark ? QColor(0xE0, 0xE0, 0xE0) : QColor(0xF0, 0xF0, 0xF0), 1));
        p.drawLine(i * stepX, 1, i * stepX, height() - 1);
        p.drawLine(1, i * stepY, width() - 1, i * stepY);
    }
}

QPen TGamen::strokePen(const QColor& c, int width) const
{
    return QPen(c, width > 0 ? width : LineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// One stroke, its points thinned to what shows on the canvas: a point less
// than a pixel from the last one drawn adds nothing but time.
void TGamen::drawLayer(QPainter& p, const PadLayer& l) const
{
    p.setPen(strokePen(l.unrecognised ? QColor(0xFF, 0, 0) : HighlightColour(l.highlight), l.width));
    if (!l.macroLines.empty()) {
        for (const PadSegment& s : l.macroLines)
            p.drawLine(s.x1, s.y1, s.x2, s.y2);
        return;
    }
    if (l.points.empty())
        return;
    if (l.points.size() == 1) {
        p.drawPoint(QPointF(l.points[0].X, l.points[0].Y));
        return;
    }
    QPainterPath path(QPointF(l.points[0].X, l.points[0].Y));
    QPointF last = path.currentPosition();
    for (size_t k = 1; k < l.points.size(); ++k) {
        const QPointF q(l.points[k].X, l.points[k].Y);
        if (k + 1 < l.points.size() && std::abs(q.x() - last.x()) < 1.0 && std::abs(q.y() - last.y()) < 1.0)
            continue;
        path.lineTo(q);
        last = q;
    }
    p.drawPath(path);
}

void TGamen::InvalidatePicture()
{
    m_pictureValid = false;
    update();
}

// The grid and every shown stroke, drawn once into a picture that later
// paints copy; the red stroke that blinks stays out of it.
void TGamen::buildPicture()
{
    const qreal dpr = devicePixelRatioF();
    if (m_picture.size() != size() * dpr)
        m_picture = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    m_picture.setDevicePixelRatio(dpr);
    m_picture.fill(Qt::white);
    QPainter p(&m_picture);
    drawGrid(p);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& layers = m_session.Layers();
    for (size_t i = 0; i < layers.size() && !StrokesHidden; ++i)
        if (!layers[i].hidden() && !blinks(i))
            drawLayer(p, layers[i]);
    m_pictureValid = true;
    ++m_pictureBuilds;
}

bool TGamen::blinks(size_t layer) const
{
    const auto& layers = m_session.Layers();
    return layer + 1 == layers.size() && layers[layer].unrecognised && !layers[layer].hidden();
}

void TGamen::paintEvent(QPaintEvent*)
{
    if (!m_pictureValid || m_picture.size() != size() * devicePixelRatioF())
        buildPicture();
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_picture);
    const auto& layers = m_session.Layers();
    // Every stroke erased shows the caption again, as an empty canvas does.
    const bool empty = m_session.ShownStrokeCount() == 0 && !m_session.PenIsDown();
    if (empty) {
        QFont f = font();
        f.setBold(true);
        f.setItalic(true);
        if (ShowCaption) {
            // The large caption stands on white: the grid shows from the first stroke on.
            p.fillRect(rect(), Qt::white);
            // The name at the top of the band from a tenth to a half of the height.
            f.setPixelSize(32);
            p.setFont(f);
            p.setPen(QColor(0xE8, 0xE8, 0xE8));
            p.drawText(QRect(0, height() / 10, width(), height() * 4 / 10), Qt::AlignHCenter | Qt::AlignTop,
                       QStringLiteral("Quillo"));
            f.setItalic(false);
            // As large as fits the canvas.
            int size = 22;
            f.setPixelSize(size);
            while (size > 8 && QFontMetrics(f).horizontalAdvance(Caption) > width() - 20)
                f.setPixelSize(--size);
            p.setFont(f);
            p.drawText(rect(), Qt::AlignCenter, Caption);
        } else {
            f.setPixelSize(14);
            p.setFont(f);
            p.setPen(QColor(0xE8, 0xE8, 0xE8));
            p.drawText(rect().adjusted(width() / 30, width() / 30, -width() / 15, 0), Qt::AlignRight | Qt::AlignTop,
                       QStringLiteral("- Quillo -"));
        }
    }
    p.setRenderHint(QPainter::Antialiasing);
    if (!layers.empty() && blinks(layers.size() - 1) && !BlinkHidden && !StrokesHidden)
        drawLayer(p, layers.back());
    if (m_session.PenIsDown()) {
        const auto& c = m_session.CurrentStroke();
        if (m_session.StraightLineMode() && !c.empty()) {
            p.setPen(strokePen(QColor(0, 0x80, 0)));
            p.drawLine(QPointF(c.front().X, c.front().Y), m_session.StraightLineEnd());
        } else if (!c.empty()) {
            p.setPen(strokePen(m_session.ErasingMode() ? QColor(0xFF, 0, 0) : Qt::black));
            QPainterPath path(QPointF(c.front().X, c.front().Y));
            for (const auto& q : c)
                path.lineTo(q.X, q.Y);
            p.drawPath(path);
        }
    }
}

void TGamen::mousePressEvent(QMouseEvent* e)
{
    if (PressTaken && PressTaken(e))
        return;
    // On a tablet whatever the pen gives draws.
    if (e->button() != Qt::LeftButton && !IsTabletPC())
        return;
    StartStroke(e->position(), e->modifiers());
}

bool TGamen::StartStroke(QPointF p, Qt::KeyboardModifiers mods)
{
    // A refused pen-down leaves the window's hints as they are.
    if (m_session.PenDownRefused())
        return false;
    if (PenPressed)
        PenPressed();
    if (!m_session.PenDown(p, mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::ShiftModifier)))
        return false;
    update();
    return true;
}

void TGamen::mouseMoveEvent(QMouseEvent* e)
{
    ContinueStroke(e->position());
}

void TGamen::ContinueStroke(QPointF p)
{
    if (!m_session.PenIsDown())
        return;
    // Off the canvas the pen draws nothing; back on it, the stroke goes on
    // straight from where it left.
    if (!rect().contains(p.toPoint())) {
        if (NearWindowEdge(mapToGlobal(p.toPoint()), window()->frameGeometry()))
            FinishStroke(p);
        return;
    }
    m_session.PenMove(p);
    update();
}

bool TGamen::NearWindowEdge(QPoint global, const QRect& frame)
{
    return global.x() < frame.left() + 20 || global.x() > frame.left() + frame.width() - 20 ||
           global.y() < frame.top() + 50 || global.y() > frame.top() + frame.height() - 20;
}

void TGamen::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton && !IsTabletPC())
        return;
    if (Released)
        Released();
    // The release may lie outside the canvas: it still ends the stroke.
    FinishStroke(e->position());
}

void TGamen::FinishStroke(QPointF p)
{
    if (!m_session.PenIsDown())
        return;
    const auto& c = m_session.CurrentStroke();
    const auto at = [](QPointF q) { return QPoint(int(std::lround(q.x())), int(std::lround(q.y()))); };
    // Released off the canvas, the stroke ends where it left it.
    const bool onCanvas = rect().contains(p.toPoint());
    const QPointF end = onCanvas ? p : m_session.StraightLineMode() ? m_session.StraightLineEnd() : QPointF(-1, -1);
    bool moved = !c.empty() && end.x() >= 0 && at(end) != QPoint(c.front().X, c.front().Y);
    for (const auto& q : c)
        moved = moved || q.X != c.front().X || q.Y != c.front().Y;
    if (moved && StrokeEnding)
        StrokeEnding();
    if (onCanvas)
        m_session.PenUp(p);
    else
        m_session.PenLeave();
    update();
}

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

// The frame.

TQZ::TQZ(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("QZPad"));
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xEC, 0xEC, 0xEC));
    setPalette(pal);

    m_canvasFrame = new QFrame(this);
    m_canvasFrame->setObjectName(QStringLiteral("GamenRectangle"));
    m_canvasFrame->setGeometry(CanvasX, CanvasY, CanvasSide, CanvasSide);
    m_canvasFrame->setStyleSheet(QStringLiteral("border: 1px solid #505050;"));
    Gamen = new TGamen(Session, this);
    Gamen->setGeometry(CanvasX + 1, CanvasY + 1, FieldSide, FieldSide);
    Session.SetFieldSize(FieldSide, FieldSide);
    NumberInWordLabel = new QLabel(this);
    NumberInWordLabel->setObjectName(QStringLiteral("NumberInWordLabel"));
    {
        QFont f = NumberInWordLabel->font();
        f.setPixelSize(std::max(10, FieldSide / 10));
        NumberInWordLabel->setFont(f);
    }
    // Crimson at a quarter's opacity: the number must not hide the strokes under it.
    NumberInWordLabel->setStyleSheet(QStringLiteral("color: rgba(220, 20, 60, 64); background: transparent;"));
    NumberInWordLabel->setGeometry(CanvasX + 6, CanvasY + 2, FieldSide / 4, FieldSide / 8);
    NumberInWordLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    NumberInWordLabel->hide();

    const auto button = [this](const char* name, int x, int y, int w) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, y, w, 25);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    QuilloRedoButton = button("QuilloRedoButton", 10, 267, 61);
    QuilloUndoButton = button("QuilloUndoButton", 78, 267, 61);
    QuilloClearButton = button("QuilloClearButton", 146, 267, 104);
    QuilloSearchButton = button("QuilloSearchButton", 10, 298, 61);
    // In Search's place while a drill has a word drawn character by character.
    DrawNextKanjiButton = button("DrawNextKanjiButton", 10, 298, 61);
    DrawNextKanjiButton->setStyleSheet(
        QStringLiteral("QPushButton { color: crimson; } QPushButton:disabled { color: palette(mid); }"));
    {
        QFont f = DrawNextKanjiButton->font();
        f.setPointSize(f.pointSize() + 2);
        DrawNextKanjiButton->setFont(f);
    }
    DrawNextKanjiButton->setEnabled(false);
    DrawNextKanjiButton->hide();
    QuilloSaveButton = button("QuilloSaveButton", 78, 298, 61);
    QuilloOptionsButton = button("QuilloOptionsButton", 146, 298, 104);

    for (int i = 0; i < 12; ++i) {
        auto* c = new TPadCell(48, 36, this);
        c->setObjectName(QStringLiteral("RadImage%1").arg(i + 1));
        c->move(258, TheT + i * 50);
        c->setVisible(i < 8);
        c->ButtonClicked = [this, i](Qt::MouseButton b, Qt::KeyboardModifiers m) { radicalClicked(i, b, m); };
        c->Entered = [this, i] { radicalHover(i); };
        c->Left = [this] {
            if (HideRadicalHint)
                HideRadicalHint();
        };
        RadCells.push_back(c);
    }
    KanjiImage = new TPadCell(58, 46, this);
    KanjiImage->setObjectName(QStringLiteral("KanjiImage"));
    KanjiImage->WidthPerPixel = 1.2;
    KanjiImage->move(10, 330);
    for (size_t i = 0; i < NickLabel.size(); ++i) {
        QLabel* l = new QLabel(this);
        l->setObjectName(QStringLiteral("NickLabel%1").arg(i));
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setMargin(0);
        l->setAlignment(Qt::AlignCenter);
        l->hide();
        NickLabel[i] = l;
    }
    KanaImage = new TPadCell(44, 34, this);
    KanaImage->setObjectName(QStringLiteral("KanaImage"));
    KanaImage->WidthPerPixel = 1.2;
    KanaImage->move(210, 337);
    KanaImage->hide();
    QuilloKanaLabel = new QLabel(this);
    QuilloKanaLabel->setObjectName(QStringLiteral("QuilloKanaLabel"));
    {
        QFont f = QuilloKanaLabel->font();
        f.setFamily(QStringLiteral("Tahoma"));
        f.setPixelSize(15);
        QuilloKanaLabel->setFont(f);
    }
    QuilloKanaLabel->hide();
    QuilloKanaLabel2 = new QLabel(this);
    QuilloKanaLabel2->setObjectName(QStringLiteral("QuilloKanaLabel2"));
    QuilloKanaLabel2->hide();
    ClickOnKanjiShape = new BracketShape(this);
    ClickOnKanjiShape->setObjectName(QStringLiteral("ClickOnKanjiShape"));
    ClickOnKanjiShape->setAttribute(Qt::WA_TransparentForMouseEvents);
    ClickOnKanjiShape->hide();
    ClickOnKanjiLabel = new QLabel(this);
    ClickOnKanjiLabel->setObjectName(QStringLiteral("ClickOnKanjiLabel"));
    ClickOnKanjiLabel->setStyleSheet(QStringLiteral("color: maroon; background: transparent;"));
    ClickOnKanjiLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    ClickOnKanjiLabel->hide();
    {
        // The cells' font: without it they show glyph pictures.
        const QString family = BaseKanjiFont().Font.Family;
        KanaFontMissing = !family.isEmpty() && !FontFoundInSystem(family, false);
    }
    QuilloOrLabel = new QLabel(this);
    QuilloOrLabel->setFont(QFont(QStringLiteral("Tahoma"), 11));
    QuilloOrLabel->setGeometry(10, 404, 20, 20);
    QuilloOrLabel->hide();
    for (int i = 0; i < 4; ++i) {
        auto* c = new TPadCell(36, 35, this);
        c->setObjectName(QStringLiteral("TwinKanjiImage%1").arg(i + 1));
        // The kanji as large as the cell lets it be (35 pixels, less when wider).
        c->WidthPerPixel = 36.0 / 35.0;
        c->CellFont.Family = QStringLiteral("Tahoma");
        c->move(32 + i * 46, 396);
        c->hide();
        TwinKanjiImage[size_t(i)] = c;
    }
    KanaWordLayout = new QWidget(this);
    KanaWordLayout->setObjectName(QStringLiteral("KanaWordLayout"));
    // It covers the cells it stands in for.
    KanaWordLayout->setAutoFillBackground(true);
    KanaWordLayout->hide();
    KanaWordLabel = new QLabel(KanaWordLayout);
    KanaWordLabel->setObjectName(QStringLiteral("KanaWordLabel"));
    KanaWordTranscriptionLabel = new QLabel(KanaWordLayout);
    KanaWordTranscriptionLabel->setObjectName(QStringLiteral("KanaWordTranscriptionLabel"));
    KanaTypeLabel = new QLabel(KanaWordLayout);
    KanaTypeLabel->setObjectName(QStringLiteral("KanaTypeLabel"));
    KanaWordSearchButton = new QPushButton(KanaWordLayout);
    KanaWordSearchButton->setObjectName(QStringLiteral("KanaWordSearchButton"));
    KanaWordSearchButton->setFocusPolicy(Qt::NoFocus);
    connect(KanaWordSearchButton, &QPushButton::clicked, this, [this] { KanaWordSearchButtonClick(); });
    QuilloPartialSearchCheckBox = new QCheckBox(this);
    QuilloPartialSearchCheckBox->setObjectName(QStringLiteral("QuilloPartialSearchCheckBox"));
    QuilloPartialSearchCheckBox->setGeometry(10, 444, 300, 20);
    QuilloPartialSearchCheckBox->setFocusPolicy(Qt::NoFocus);
    QuilloShowEntriesCheckBox = new QCheckBox(this);
    QuilloShowEntriesCheckBox->setObjectName(QStringLiteral("QuilloShowEntriesCheckBox"));
    QuilloShowEntriesCheckBox->setGeometry(10, 464, 300, 20);
    QuilloShowEntriesCheckBox->setFocusPolicy(Qt::NoFocus);
    setMinimumSize(310, 490);

    QuilloOptionsMenu = new QMenu(this);
    // Connected once: the items are made anew at every language switch.
    connect(QuilloOptionsMenu, &QMenu::aboutToShow, this, [this] { updateOptionsMenuItems(); });
    QuilloPopupMenu = new QMenu(this);
    QuilloOptionsButton->setMenu(nullptr);

    connect(QuilloUndoButton, &QPushButton::clicked, this, [this] {
        QuilloStopClickOnKanjiLabel();
        Session.Undo();
    });
    connect(QuilloRedoButton, &QPushButton::clicked, this, [this] {
        QuilloStopClickOnKanjiLabel();
        Session.Restore();
    });
    Gamen->PenPressed = [this] {
        if (HideWindowHints)
            HideWindowHints();
        QuilloStopClickOnKanjiLabel();
    };
    Gamen->PressTaken = [this](QMouseEvent* e) { return GamenMouseDown(e); };
    Gamen->Released = [this] {
        if (!m_advanceClick)
            return;
        m_advanceClick = false;
        UnderlyingLayerMouseUp();
    };
    Gamen->StrokeEnding = [this] {
        // Drawn while an answered question shows: the drill goes on to its open one.
        if (m_drillMode && DrillPenLifted)
            DrillPenLifted();
    };
    connect(QuilloClearButton, &QPushButton::clicked, this, [this] {
        ClearAll();
        if (m_drillMode && DrillCleared)
            DrillCleared();
    });
    connect(DrawNextKanjiButton, &QPushButton::clicked, this, [this] { DrawNextKanjiButtonClick(); });
    connect(QuilloSearchButton, &QPushButton::clicked, this, [this] {
        if (m_drillMode) {
            // "Entry": the entry of the kanji drawn.
            if (InsertEntry && Session.Result().bestKanji > 0)
                InsertEntry(Session.Result().bestKanji);
            return;
        }
        QuilloSearchButtonClick();
    });
    connect(QuilloSaveButton, &QPushButton::clicked, this, [this] { QuilloSaveButtonClick(); });
    connect(QuilloOptionsButton, &QPushButton::clicked, this, [this] {
        // Left of the button and below it, so the menu does not hide the pad's buttons.
        const QPoint b = QuilloOptionsButton->mapTo(window(), QPoint(0, 0));
        QuilloOptionsMenu->popup(window()->mapToGlobal(QPoint(b.x() - 50, b.y() + 60)));
    });
    connect(QuilloPartialSearchCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        QuilloSettings s = Session.Settings();
        s.PartialSearch = on;
        Session.SetSettings(s);
        if (SettingsChanged)
            SettingsChanged(s);
    });
    connect(QuilloShowEntriesCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        QuilloSettings s = Session.Settings();
        s.ShowEntries = on;
        Session.SetSettings(s);
        if (SettingsChanged)
            SettingsChanged(s);
    });
    const auto kanjiClick = [this](int kanji, Qt::KeyboardModifiers mods) { kanjiClicked(kanji, mods); };
    KanjiImage->Clicked = kanjiClick;
    for (TPadCell* c : TwinKanjiImage)
        c->Clicked = kanjiClick;

    connect(&Session, &PadSession::LayersChanged, this, [this] { showLayers(); });
    connect(&Session, &PadSession::ResultChanged, this, [this] { showResult(); });
    // The red unrecognised stroke vanishes in a second, or blinks and vanishes.
    QuilloTimer.setInterval(200);
    connect(&Session, &PadSession::UnrecognisedStroke, this, [this] {
        m_blinkTicks = 0;
        if (Session.Settings().Blinking == 0 || Session.Settings().Blinking == 1) {
            m_strokeBlinking = true;
            QuilloTimer.start();
        }
    });
    connect(&QuilloTimer, &QTimer::timeout, this, [this] { QuilloTimerTick(); });
    retranslate();
    ApplySettings(QuilloSettings{});
    updateButtons();
}

void TQZ::retranslate()
{
    const int l = InterfaceLanguage;
    QuilloRedoButton->setText(tr3(l, "Restore", "Восстановить", "Ripristina"));
    QuilloUndoButton->setText(tr3(l, "Erase", "Стереть", "Cancella"));
    QuilloClearButton->setText(tr3(l, "Clear", "Очистить", "Pulisci"));
    writeSearchButtonText();
    DrawNextKanjiButton->setText(tr3(l, "Next", "Дальше", "Next"));
    DrawNextKanjiButton->setToolTip(
        tr3(l, "Save it and draw the next kanji<br>or kana character in the word<k>Ctrl+Space",
            "Запомнить и перейти к рисованию<br>следующего иероглифа или знака<br>каны в этом слове<k>Ctrl+Space",
            "Save it and draw the next kanji<br>or kana character in the word<k>Ctrl+Space"));
    QuilloSaveButton->setText(tr3(l, "Save", "Сохранить", "Salva"));
    QuilloOptionsButton->setText(tr3(l, "Options", "Опции", "Opzioni"));
    QuilloOrLabel->setText(tr3(l, "Or:", "Либо:", "Oppure:"));
    QuilloRedoButton->setToolTip(tr3(l, "Restoring the erased stroke<k>Ctrl+Shift+Z",
                                     "Возвращение стертого штриха<k>Ctrl+Shift+Z",
                                     "Ripristina i tratti cancellati<k>Ctrl+Shift+Z"));
    QuilloUndoButton->setToolTip(tr3(l, "Deleting the last stroke<k>Ctrl+Z", "Удаление последнего штриха<k>Ctrl+Z",
                                     "Elimina l'ultimo tratto<k>Ctrl+Z"));
    QuilloClearButton->setToolTip(tr3(l, "Deleting all the strokes<k>Esc", "Удаление всех штрихов<k>Esc",
                                      "Elimina tutti i tratti<k>Esc"));
    QuilloSaveButton->setToolTip(tr3(l, "Saving the drawn strokes<br>in a WKS file",
                                     "Сохранение нарисованного<br>в файле формата WKS",
                                     "Salva i tratti disegnati<br>in un file WKS"));
    KanaWordSearchButton->setText(tr3(l, "Search for words with this reading", "Искать слова с таким чтением",
                                      "Search for words with this reading"));
    // The script label and the sizes follow the language.
    if (!m_shownWord.isEmpty())
        DrawKanaWord(m_shownWord, m_shownScripts);
    Gamen->Caption = tr3(l, "Draw your kanji here", "Рисуйте здесь", "Disegna qui");
    KanjiImage->Caption = l == 2 ? QStringLiteral("Кандзи") : QStringLiteral("Kanji");
    KanaImage->Caption = l == 2 ? QStringLiteral("Кана") : QStringLiteral("Kana");
    KanaImage->CaptionPixels = KanjiImage->CaptionFit(KanjiImage->Caption);
    KanjiImage->update();
    KanaImage->update();
    showRadicalLetters();
    if (ClickOnKanjiTag >= -3) {
        // The running hint in the new language.
        ClickOnKanjiLabel->setText(l == 2 ? QStringLiteral(" Статья открывается по щелчку")
                                          : QStringLiteral(" Click on kanji to see its entry"));
        ClickOnKanjiLabel->adjustSize();
    }
    QuilloPartialSearchCheckBox->setText(tr3(l, "Instantly search for kanji by radicals",
                                             "Сразу искать иероглифы по радикалам",
                                             "Ricerca istantanea dei kanji per radicali"));
    QuilloShowEntriesCheckBox->setText(tr3(l, "Instantly show dictionary entries",
                                           "Сразу выводить словарные статьи",
                                           "Mostra istantaneamente le voci del dizionario"));
    QuilloOptionsMenu->clear();
    QAction* settings = QuilloOptionsMenu->addAction(tr3(l, "Quillo settings", "Установки Quillo", "Impostazioni Quillo"));
    settings->setObjectName(QStringLiteral("QuilloOMSettings"));
    connect(settings, &QAction::triggered, this, [this] {
        if (OpenSettings)
            OpenSettings();
    });
    QuilloOptionsMenu->addSeparator();
    QuilloOMSplit = QuilloOptionsMenu->addAction(tr3(l, "Split radicals", "Разбить радикалы на мелкие", "Scomponi i radicali"));
    QuilloOMSplit->setObjectName(QStringLiteral("QuilloOMSplit"));
    connect(QuilloOMSplit, &QAction::triggered, this, [this] { QuilloOMSplitClick(); });
    // The language's own wording; opening the menu rewrites it for the
    // pad's state.
    QuilloOMColor = QuilloOptionsMenu->addAction(
        tr3(l, "Highlight radicals by colors", "Выделить радикалы цветами", "Evidenzia radicali per colore"));
    QuilloOMColor->setObjectName(QStringLiteral("QuilloOMColor"));
    connect(QuilloOMColor, &QAction::triggered, this, [this] { QuilloOMColorClick(); });
    QuilloOMRebuild = QuilloOptionsMenu->addAction(tr3(l, "Rebuild all radicals", "Укрупнить радикалы", "Riassembla tutti i radicali"));
    QuilloOMRebuild->setObjectName(QStringLiteral("QuilloOMRebuild"));
    connect(QuilloOMRebuild, &QAction::triggered, this, [this] { Session.RebuildAll(); });
    QuilloOMAllow = QuilloOptionsMenu->addAction(tr3(l, "Remove disallowance", "Убрать все блокировки", "Rimuovi la negazione"));
    QuilloOMAllow->setObjectName(QStringLiteral("QuilloOMAllow"));
    connect(QuilloOMAllow, &QAction::triggered, this, [this] { Session.AllowAll(); });
    QAction* load = QuilloOptionsMenu->addAction(tr3(l, "Load from file", "Загрузить из файла", "Carica da file"));
    load->setObjectName(QStringLiteral("QuilloOMLoad"));
    connect(load, &QAction::triggered, this, [this] {
        const QString path = AskOpenPath ? AskOpenPath()
                                         : QFileDialog::getOpenFileName(this, filedialogs::For(filedialogs::Dialog::OpenDrawing).title, QString(),
                                                                        filedialogs::For(filedialogs::Dialog::OpenDrawing).filter);
        if (!path.isEmpty())
            OpenDrawing(path);
    });
    QAction* helpSeparator = QuilloOptionsMenu->addSeparator();
    QAction* help = QuilloOptionsMenu->addAction(tr3(l, "Help", "Справка", "Aiuto"));
    help->setObjectName(QStringLiteral("QuilloOMHelp"));
    connect(help, &QAction::triggered, this, [this] {
        if (ShowHelpChapter)
            ShowHelpChapter(QStringLiteral("quillo.htm"));
    });
    QAction* cursive = QuilloOptionsMenu->addAction(tr3(l, "List of cursive", "Список скорописи", "Lista di corsivo"));
    cursive->setObjectName(QStringLiteral("QuilloOMCursive"));
    connect(cursive, &QAction::triggered, this, [this] {
        if (ShowHelpDocument)
            ShowHelpDocument(3);
    });
    QAction* macros = QuilloOptionsMenu->addAction(tr3(l, "List of macros", "Список макросов", "Lista di tracce grafiche"));
    macros->setObjectName(QStringLiteral("QuilloOMMacros"));
    connect(macros, &QAction::triggered, this, [this] {
        if (ShowHelpDocument)
            ShowHelpDocument(4);
    });
    m_helpItems = {helpSeparator, help, cursive, macros};
    updateOptionsMenuItems();
}

void TQZ::writeSearchButtonText()
{
    const int l = InterfaceLanguage;
    if (m_drillMode) {
        QuilloSearchButton->setText(tr3(l, "Entry", "Статья", "Voce"));
        QuilloSearchButton->setToolTip(tr3(l, "Kanji dictionary entry", "Словарная статья словаря иероглифов",
                                           "Voce kanji del dizionario"));
    } else {
        QuilloSearchButton->setText(tr3(l, "Search", "Поиск", "Cerca"));
        QuilloSearchButton->setToolTip(tr3(l, "Search by radicals drawn in Quillo<k>Ctrl+K",
                                           "Поиск по радикалам,<br>нарисованным в Quillo<k>Ctrl+K",
                                           "Cerca per radicali disegnando in Quillo<k>Ctrl+K"));
    }
}

QString TQZ::KanaText(const QString& syllable)
{
    if (syllable.isEmpty())
        return {};
    const int cp = NotationToKana(syllable);
    return cp > 0 ? QString(QChar(cp)) : syllable;
}

void TQZ::SetDrillMode(bool on, bool byCharacters, bool wantsKana, bool kanaWord, bool keepStrokes)
{
    // A stroke under way is never wiped from under the pen.
    const bool keep = on && m_drillMode && (keepStrokes || Session.PenIsDown()) && !Session.Layers().empty();
    m_drillMode = on;
    m_kanaWord = on && wantsKana && kanaWord;
    m_byCharacters = on && byCharacters;
    m_wantsKana = on && wantsKana;
    if (!keep) {
        m_reportedKanji = 0;
        m_reportedKana.clear();
    }
    recogniser::DrillWantsKana = m_wantsKana;
    // Read by the recogniser between runs: no twin kanji, no partial search.
    recogniser::QuilloDrillMode = on;
    recogniser::DrillWordByCharacters = m_byCharacters;
    if (!keep)
        ClearAll();
    Gamen->StrokesHidden = false;
    NextClickAdvancesDrill = false;
    Gamen->InvalidatePicture();
    // The drill shows the answer; the pad's own result cells stay empty.
    KanjiImage->setVisible(!on);
    setNickLabelsShown(!on);
    QuilloPartialSearchCheckBox->setVisible(!on);
    QuilloShowEntriesCheckBox->setVisible(!on);
    DrawNextKanjiButton->setVisible(m_byCharacters);
    NumberInWordLabel->setVisible(m_byCharacters);
    QuilloSearchButton->setVisible(!m_byCharacters);
    writeSearchButtonText();
    QuilloSetSizes();
    showLargeCaptionIfEmpty();
    if (m_byCharacters && !keep) {
        PrepareForNextKanji(1);
    } else if (m_byCharacters) {
        NumberInWordLabel->setProperty("position", 1);
        NumberInWordLabel->setText(QStringLiteral("1"));
    }
    showResult();
}

bool TQZ::GamenMouseDown(QMouseEvent* e)
{
    if (!m_drillMode)
        return false;
    // After input a right click hides the strokes (the next click moves on),
    // or moves the drill on at once. Otherwise it is any other button: it
    // draws on a tablet, whose pen may report it.
    if (e->button() == Qt::RightButton && Session.ShownStrokeCount() >= 1 && !Session.PenIsDown() && DrillNextEnabled &&
        DrillNextEnabled()) {
        if (DrillClearsCanvas && DrillClearsCanvas())
            HideAllGamenLayers();
        else if (DrillAdvance)
            DrillAdvance();
        return true;
    }
    if (e->button() == Qt::LeftButton && NextClickAdvancesDrill) {
        m_advanceClick = true;
        return true;
    }
    // No drawing while the drill shows a chosen plate.
    if (DrillTimerRuns && DrillTimerRuns()) {
        NextClickAdvancesDrill = false;
        return true;
    }
    return false;
}

void TQZ::HideAllGamenLayers()
{
    Gamen->StrokesHidden = true;
    Gamen->InvalidatePicture();
    NextClickAdvancesDrill = true;
}

void TQZ::UnderlyingLayerMouseUp()
{
    if (!NextClickAdvancesDrill)
        return;
    NextClickAdvancesDrill = false;
    // The hidden strokes were the answer given: the canvas starts empty.
    ClearAll();
    if (DrillAdvance)
        DrillAdvance();
}

void TQZ::FrameMouseDown(QMouseEvent* e)
{
    if (HideWindowHints)
        HideWindowHints();
    m_pressedOutside = (e->button() == Qt::LeftButton || IsTabletPC()) && !Gamen->geometry().contains(e->position().toPoint());
    m_strokeFromOutside = false;
}

void TQZ::FrameMouseMove(QMouseEvent* e)
{
    const QPointF at = e->position() - QPointF(Gamen->pos());
    if (m_strokeFromOutside) {
        Gamen->ContinueStroke(at);
        return;
    }
    const bool held = (e->buttons() & Qt::LeftButton) || (e->buttons() != Qt::NoButton && IsTabletPC());
    if (!m_pressedOutside || !held || !Gamen->rect().contains(at.toPoint()))
        return;
    // Dragged onto the canvas: the stroke starts where it came in.
    m_pressedOutside = false;
    QMouseEvent press(QEvent::MouseButtonPress, at, e->globalPosition(), Qt::LeftButton, Qt::LeftButton, e->modifiers());
    if (GamenMouseDown(&press))
        return;
    m_strokeFromOutside = Gamen->StartStroke(at, e->modifiers());
}

void TQZ::FrameMouseUp(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton && !IsTabletPC())
        return;
    if (m_strokeFromOutside)
        Gamen->FinishStroke(e->position() - QPointF(Gamen->pos()));
    m_pressedOutside = m_strokeFromOutside = false;
}

void TQZ::mousePressEvent(QMouseEvent* e)
{
    FrameMouseDown(e);
    // Taken only to follow a stroke that may come onto the canvas.
    if (m_pressedOutside)
        e->accept();
    else
        QFrame::mousePressEvent(e);
}

void TQZ::mouseMoveEvent(QMouseEvent* e)
{
    FrameMouseMove(e);
}

void TQZ::mouseReleaseEvent(QMouseEvent* e)
{
    FrameMouseUp(e);
}

void TQZ::PrepareForNextKanji(int n)
{
    ClearAll();
    m_reportedKanji = 0;
    m_reportedKana.clear();
    NumberInWordLabel->setProperty("position", n);
    NumberInWordLabel->setText(QString::number(n));
    DrawNextKanjiButton->setEnabled(false);
}

void TQZ::DrawNextKanjiButtonClick()
{
    if (!m_drillMode || !m_byCharacters || !DrawNextKanjiButton->isEnabled())
        return;
    if (DrillNext)
        DrillNext();
    PrepareForNextKanji(NumberInWordLabel->property("position").toInt() + 1);
}

void TQZ::SetInterfaceLanguage(int language)
{
    if (language == InterfaceLanguage)
        return;
    InterfaceLanguage = language;
    retranslate();
    Gamen->update();
}

void TQZ::radicalClicked(int cell, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    mods &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Which list of the settings serves this button and these keys.
    int list = -1;
    if (mods == Qt::NoModifier && IsTabletPC())
        list = 0;   // a pen's buttons all act as its tip
    else if (mods == Qt::NoModifier)
        list = button == Qt::LeftButton ? 0 : button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : -1;
    else if (button == Qt::RightButton)
        list = mods == Qt::ShiftModifier ? 3 : mods == Qt::ControlModifier ? 4 : mods == Qt::AltModifier ? 5 : -1;
    else if (button == Qt::LeftButton)
        list = mods == Qt::ShiftModifier ? 6 : mods == Qt::ControlModifier ? 7 : -1;
    if (list < 0)
        return;
    radicalAction(cell, Session.Settings().Clicks[size_t(list)]);
}

void TQZ::radicalAction(int cell, int action)
{
    if (cell < 0 || cell >= int(Session.Result().radicals.size()))
        return;
    const int code = std::abs(Session.Result().radicals[size_t(cell)].code);
    switch (action) {
    case 0: popupRadicalMenu(cell); break;
    case 1: toggleColour(cell); break;
    case 2: if (SelectRadicalForSearch && code < 6000) SelectRadicalForSearch(code); break;
    case 3: if (ShowRadicalInfo && code < 6000) ShowRadicalInfo(ShippedCodeBook().shownCode(code)); break;
    case 4: Session.DeleteRadical(cell); break;
    case 5: if (HighlightRadicalInTable && code < 6000) HighlightRadicalInTable(code); break;
    case 6: Session.SplitRadical(cell); break;
    case 7: if (Session.CanDisallow(cell)) Session.DisallowRadical(cell); break;
    default: break;
    }
}

void TQZ::toggleColour(int cell)
{
    if (Session.RadicalHighlight(cell) > 0) {
        Session.HighlightRadical(cell, 0);
        return;
    }
    Session.HighlightRadicalInFreeGroup(cell);
}

void TQZ::popupRadicalMenu(int cell)
{
    const int l = InterfaceLanguage;
    const int code = std::abs(Session.Result().radicals[size_t(cell)].code);
    m_menuCell = cell;
    QuilloPopupMenu->clear();
    const auto item = [&](const char* name, const QString& text, bool enabled, std::function<void()> run) {
        QAction* a = QuilloPopupMenu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(enabled && !Session.Busy());
        connect(a, &QAction::triggered, this, std::move(run));
    };
    const bool notKana = code < 6000;
    item("QuilloMenuInfo", tr3(l, "Info about the radical", "Справка о радикале", "Informazioni sul radicale"),
         notKana && ShowRadicalInfo, [this, code] { ShowRadicalInfo(ShippedCodeBook().shownCode(code)); });
    item("QuilloMenuHighlightInTheTable", tr3(l, "Highlight in the table", "Подсветка в таблице", "Evidenzia nella tavola"),
         notKana && HighlightRadicalInTable, [this, code] { HighlightRadicalInTable(code); });
    item("QuilloMenuSearch", tr3(l, "Select for search", "Выбрать для поиска", "Seleziona per la ricerca"),
         notKana && SelectRadicalForSearch, [this, code] { SelectRadicalForSearch(code); });
    QuilloPopupMenu->addSeparator();
    const bool lit = Session.RadicalHighlight(cell) > 0;
    item("QuilloMenuColor",
         lit ? (l == 2 ? QStringLiteral("Убрать выделение") : QStringLiteral("Dehighlight"))
             : (l == 2 ? QStringLiteral("Выделить цветом") : QStringLiteral("Highlight by color")),
         true, [this, cell] { toggleColour(cell); });
    item("QuilloMenuSplit", tr3(l, "Split", "Разбить", "Scomponi"), Session.CanSplit(cell),
         [this, cell] { Session.SplitRadical(cell); });
    item("QuilloMenuDelete", tr3(l, "Delete", "Удалить", "Elimina"), true, [this, cell] { Session.DeleteRadical(cell); });
    item("QuilloMenuDisallow", tr3(l, "Disallow", "Блокировать", "Rifiuta"), Session.CanDisallow(cell),
         [this, cell] { Session.DisallowRadical(cell); });
    TPadCell* c = RadCells[size_t(cell)];
    QuilloPopupMenu->popup(c->mapToGlobal(QPoint(-115, c->height() - 2)));
}

void TQZ::ApplySettings(const QuilloSettings& s)
{
    const QuilloSettings before = Session.Settings();
    Session.SetSettings(s);
    Gamen->ShowGrid = s.Grid;
    Gamen->GridCells = 2 << std::clamp(s.Cells, 0, 3);
    // The stroke drawn next; those on the canvas keep the width they were drawn at.
    Gamen->LineWidth = Session.StrokeWidth();
    Gamen->InvalidatePicture();
    const QSignalBlocker b1(QuilloPartialSearchCheckBox), b2(QuilloShowEntriesCheckBox);
    QuilloPartialSearchCheckBox->setChecked(s.PartialSearch);
    QuilloShowEntriesCheckBox->setChecked(s.ShowEntries);
    // Another cell size or canvas place empties the pad before it is laid out again.
    const bool laidOutAnew =
        m_settingsApplied && (before.RadCellSize != s.RadCellSize || before.CanvasBelow != s.CanvasBelow);
    if (laidOutAnew)
        ClearAll();
    m_settingsApplied = true;
    QuilloSetSizes();
    if (laidOutAnew)
        showLargeCaptionIfEmpty();
    if (!Session.Busy())
        showResult();
    Gamen->update();
}

void TQZ::FillCellsWithEntryColour()
{
    const QRgb fill = EntryColor ? EntryColor : DefaultEntryFill;
    for (TPadCell* c : RadCells)
        c->SetFill(fill);
    for (TPadCell* c : TwinKanjiImage)
        if (c)
            c->SetFill(fill);
    KanjiImage->SetFill(fill);
    KanaImage->SetFill(fill);
}

void TQZ::showEvent(QShowEvent* e)
{
    QFrame::showEvent(e);
    // The entry's colour may have changed on the fonts page since the pad was last open.
    FillCellsWithEntryColour();
}

void TQZ::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    QuilloSetSizes();
    showLargeCaptionIfEmpty();
}

// A new layout of an empty canvas shows the large caption again (Clear and
// Erase leave the small one until then); a drawing kept through the layout
// is not covered by it.
void TQZ::showLargeCaptionIfEmpty()
{
    if (Gamen->ShowCaption || Session.ShownStrokeCount() > 0 || Session.PenIsDown())
        return;
    Gamen->ShowCaption = true;
    // The empty cells spell the word for radicals again.
    m_radicalLetters = true;
    showRadicalLetters();
    Gamen->update();
}

void TQZ::QuilloSetSizes()
{
    const QuilloSettings& q = Session.Settings();
    const int W = width();
    const int H = height();
    // Radical cells of 48 or 24 pixels, or none; the width they keep and the
    // button height go with them.
    const int radCell = q.RadCellSize == 0 ? 48 : q.RadCellSize == 1 ? 24 : 0;
    const int kept = radCell == 48 ? 48 + 38 : radCell == 24 ? 24 + 36 : 20;
    const int a = radCell == 48 ? 35 : 25;
    const int gap = RadicalButtonSize == 48 ? 14 : 10;
    const bool boxesShown = !m_drillMode && !q.MoveHere;
    const int boxY = H - 44;   // the two boxes keep to the bottom

    const int canvasX = 10;
    const int canvasY = q.CanvasBelow ? TheT + 2 * a + 2 * gap : TheT;
    const int canvasW = std::max(60, W - kept);
    int canvasH = canvasW;
    DrawNextKanjiButton->setVisible(m_byCharacters);
    if (m_drillMode && m_wantsKana && m_kanaWord) {
        // A kana word is drawn in a row: the canvas takes the height there is.
        canvasH = std::max(60, H - 20 - 2 * a - 2 * gap);
    } else if (!m_drillMode) {
        const int under = 2 * a + canvasY + 3 * gap + (boxesShown ? H - boxY : 0) + (RadicalButtonSize == 16 ? 102 : 206)
                          + nickGrowth();
        if (canvasW + under > H)
            canvasH = std::max(60, H - under);
    }

    // Radical cells right of the canvas, as many as fit.
    const int box = radCell == 48 ? 56 : 32;
    const int z = radCell == 48 ? 4 : 2;
    for (size_t i = 0; i < RadCells.size(); ++i) {
        TPadCell* c = RadCells[i];
        c->setFixedSize(box, box);
        c->move(canvasX + canvasW + 6 + z, (box + z + 5) * int(i) + TheT);
        const int bottom = c->y() + box;
        const bool fits = radCell != 0 && H >= bottom + gap;
        // Cells past the eighth are made when a drawing first needs them and stay.
        const bool made = int(i) < m_radCellN;
        c->setVisible(fits && made);
        // A square canvas reaching almost to a cell's bottom ends with it.
        if (fits && made && canvasH == canvasW && !q.CanvasBelow && bottom > canvasY + canvasH
            && bottom - (canvasY + canvasH) < 20)
            canvasH = bottom - canvasY;
    }
    m_canvasFrame->setGeometry(canvasX, canvasY, canvasW, canvasH);
    Gamen->setGeometry(canvasX + 1, canvasY + 1, canvasW - 2, canvasH - 2);
    Session.SetFieldSize(canvasW - 2, canvasH - 2);
    NumberInWordLabel->setGeometry(canvasX + 10, canvasY, canvasW / 4, canvasW / 8);
    {
        QFont f = NumberInWordLabel->font();
        f.setPixelSize(std::max(10, canvasW / 10));
        NumberInWordLabel->setFont(f);
    }

    // Two rows of buttons, under the canvas or above it.
    const int rowY = q.CanvasBelow ? TheT : canvasY + canvasH + gap;
    const int searchY = rowY + a + gap;
    const int g = int(std::lround(canvasW / 3.0 - gap / 2.0));
    const int wide = canvasW - 2 * g - 2 * gap;
    const int right = canvasX + canvasW;
    QuilloRedoButton->setGeometry(canvasX, rowY, g, a);
    QuilloUndoButton->setGeometry(canvasX + g + gap, rowY, g, a);
    QuilloClearButton->setGeometry(right - wide, rowY, wide, a);
    QuilloSearchButton->setGeometry(canvasX, searchY, g, a);
    DrawNextKanjiButton->setGeometry(canvasX, searchY, g, a);
    QuilloSaveButton->setGeometry(canvasX + g + gap, searchY, g, a);
    QuilloOptionsButton->setGeometry(right - wide, searchY, wide, a);

    // The kanji and kana cells, smaller when the room below is short.
    int x = int(std::lround(canvasW / 3.0));
    const int o = (RadicalButtonSize == 16 ? 62 : 100) + nickGrowth() + (boxesShown ? H - boxY : 0);
    if (H < canvasY + canvasH + 2 * a + 3 * gap + o + x)
        x = std::max(24, H - canvasY - canvasH - 2 * a - 3 * gap - o);
    const int cellsY = int(std::lround((q.CanvasBelow ? canvasY + canvasH : searchY + a) + gap + gap / 3.0));
    const int v = int(std::lround((canvasW - 2 * x) / 3.0));
    KanjiImage->setFixedSize(x, x);
    KanaImage->setFixedSize(x, x);
    KanaImage->CaptionPixels = KanjiImage->CaptionFit(KanjiImage->Caption);
    const bool kanaShown = q.Kana && !m_drillMode;
    if (kanaShown) {
        KanjiImage->move(canvasX + v, cellsY);
        KanaImage->move(right - v - x, cellsY);
    } else {
        KanjiImage->move(canvasX + (canvasW - x) / 2, cellsY);
    }
    KanjiImage->setVisible(!m_drillMode && m_shownWord.isEmpty());
    KanaImage->setVisible(kanaShown && m_shownWord.isEmpty());
    if (!kanaShown) {
        // Without the cell its labels go too: left over from before a drill
        // they stood over the drill pad's buttons.
        QuilloKanaLabel->hide();
        QuilloKanaLabel2->hide();
    }
    QuilloOrLabel->adjustSize();
    placeUnderKanjiCell();
    QuilloPartialSearchCheckBox->setGeometry(10, boxY, std::max(100, W - 20), 20);
    QuilloShowEntriesCheckBox->setGeometry(10, boxY + 20, std::max(100, W - 20), 20);
    QuilloAdjustCheckBoxesAndMenuItems();
    if (!m_shownWord.isEmpty())
        DrawKanaWord(m_shownWord, m_shownScripts);
    else if (kanaShown && KanaImage->Code() > 0) {
        // Its labels follow the cell; a wiped cell stays wiped.
        const bool wiped = KanaImage->Purged();
        drawKanaCell(Session.Result().kana);
        if (wiped)
            KanaImage->Purge();
    }
    showRadicalLetters();
    refreshRadicalPictures();
    // Both cells write in the base kanji family, whatever font the entry's
    // main kanji image was given.
    KanjiImage->CellFont = KanaImage->CellFont = BaseKanjiFont().Font;
    // A new cell width wipes both cells: what they showed was drawn for the
    // old size, and the next result draws them again.
    if (KanjiImage->width() != m_kanjiCellWidth) {
        m_kanjiCellWidth = KanjiImage->width();
        KanjiImage->Purge();
        KanaImage->Purge();
    }
}

int TQZ::nickGrowth()
{
    // How much larger the meaning font is than its default.
    const TFontSpec& def = DefaultFonts.Records[ddDefaultNickFont].Font;
    if (def.Family.isEmpty())
        return 0;
    return int(std::lround(NickFont.Font.Size - def.Size));
}

void TQZ::showNickLabels(int kanji)
{
    const bool known = kanji > 0 && size_t(kanji) < KanjiArray.size();
    const NickParts parts = SplitNick(known ? KanjiArray[size_t(kanji)].Nick : QString(),
                                      known ? UserNameOf(kanji) : QString());
    ShowNickLabels(NickLabel, parts);
    // A hidden frame keeps no text, so showing the pad again shows only the parts.
    for (qsizetype i = parts.Parts.size(); i < qsizetype(NickLabel.size()); ++i)
        NickLabel[size_t(i)]->clear();
    if (m_drillMode || !KanjiImage->isVisibleTo(this))
        setNickLabelsShown(false);
}

void TQZ::setNickLabelsShown(bool shown)
{
    for (QLabel* l : NickLabel)
        l->setVisible(shown && !l->text().isEmpty());
}

// The frames centred under the kanji cell, 10 below it; a part marked to
// share its line with the next one has it 10 to its right, the others start
// lines of their own 5 apart.
void TQZ::placeNickLabels()
{
    int widest = 0;
    for (QLabel* l : NickLabel) {
        if (l->text().isEmpty())
            continue;
        const QFontMetrics fm(l->font());
        l->resize(fm.horizontalAdvance(l->text()) + 12, fm.height() + 2);
        widest = std::max(widest, l->width());
    }
    const QRect kanji = KanjiImage->geometry();
    const int x = std::max(4, int(std::lround(kanji.x() + kanji.width() / 2.0 - widest / 2.0)));
    QLabel* prev = nullptr;
    for (QLabel* l : NickLabel) {
        if (l->text().isEmpty())
            break;
        if (!prev)
            l->move(x, kanji.y() + kanji.height() + 10);
        else if (prev->property("sameLine").toBool())
            l->move(prev->x() + prev->width() + 10, prev->y());
        else
            l->move(x, prev->y() + prev->height() + 5);
        prev = l;
    }
}

void TQZ::placeUnderKanjiCell()
{
    placeNickLabels();
    // 44 under the kanji cell, further when a larger meaning font needs it;
    // below the lowest meaning frame, which they would otherwise cover.
    int twinY = KanjiImage->y() + KanjiImage->height() + 44 + nickGrowth();
    for (QLabel* l : NickLabel)
        if (l->isVisibleTo(this))
            twinY = std::max(twinY, l->y() + l->height() + 5);
    for (size_t i = 0; i < TwinKanjiImage.size(); ++i)
        TwinKanjiImage[i]->move(KanjiImage->x() + int(i) * (TwinKanjiImage[i]->width() + 12), twinY);
    // "Or:" left of the first further candidate, its foot a tenth of the cell above the cell's foot.
    // Radical cells of 48 or 24 pixels keep the wider gap; without cells only English does.
    const int gap = InterfaceLanguage == 1 || Session.Settings().RadCellSize != 2 ? 10 : 4;
    const int twinH = TwinKanjiImage.empty() ? 36 : TwinKanjiImage[0]->height();
    QuilloOrLabel->move(std::max(4, KanjiImage->x() - QuilloOrLabel->width() - gap),
                        twinY + twinH - QuilloOrLabel->height() - int(std::lround(twinH / 10.0)));
}

void TQZ::QuilloAdjustCheckBoxesAndMenuItems()
{
    // "Keep all checkboxes in this panel": the settings page shows them instead.
    const bool shown = !Session.Settings().MoveHere && !m_drillMode;
    // A further candidate reaching down to a box hides that box; the
    // kana's name label reaching the lower one hides both.
    bool partialCovered = false, entriesCovered = false;
    for (TPadCell* c : TwinKanjiImage) {
        if (!c->isVisibleTo(this))
            continue;
        const int foot = c->y() + c->height() + 10;
        partialCovered = partialCovered || foot > QuilloPartialSearchCheckBox->y();
        entriesCovered = entriesCovered || foot > QuilloShowEntriesCheckBox->y();
    }
    if (QuilloKanaLabel2->isVisibleTo(this) && QuilloKanaLabel2->y() + QuilloKanaLabel2->height() + 5 > QuilloShowEntriesCheckBox->y())
        partialCovered = entriesCovered = true;
    // So does a second or third line of the meaning.
    for (size_t i = 1; i < 3; ++i)
        if (NickLabel[i]->isVisibleTo(this) && NickLabel[i]->y() + NickLabel[i]->height() + 5 > QuilloShowEntriesCheckBox->y())
            partialCovered = entriesCovered = true;
    QuilloPartialSearchCheckBox->setVisible(shown && !partialCovered);
    QuilloShowEntriesCheckBox->setVisible(shown && !entriesCovered);
}

void TQZ::QuilloSearchButtonClick()
{
    if (m_drillMode) {
        // "Entry": the entry of the kanji drawn.
        if (InsertEntry && Session.Result().bestKanji > 0)
            InsertEntry(Session.Result().bestKanji);
        return;
    }
    if (!QuilloSearchButton->isEnabled())
        return;
    Session.PartialSearch();
}

void TQZ::updateOptionsMenuItems()
{
    const PadResult& r = Session.Result();
    const int l = InterfaceLanguage;
    bool canSplit = false;
    bool anyLit = false;
    // Radicals of record 1 are left out: a joined radical always lies after
    // its sources, so record 1 has no parts, and its colour alone does not
    // turn the item into "Remove".
    for (int i = 0; i < int(r.radicals.size()); ++i) {
        if (r.radicals[size_t(i)].record <= 1)
            continue;
        canSplit = canSplit || Session.CanSplit(i);
        anyLit = anyLit || Session.RadicalHighlight(i) > 0;
    }
    const bool busy = Session.Busy();
    QuilloOMSplit->setEnabled(canSplit && !busy);
    const bool colour = (canSplit || r.radicals.size() >= 2) && !busy;
    QuilloOMColor->setEnabled(colour);
    // The item takes the colours away again while they are on.
    QuilloOMColor->setProperty("tag", colour && anyLit ? 1 : 0);
    QuilloOMColor->setText(colour && anyLit ? tr3(l, "Remove color highlighting", "Убрать цветовые выделения",
                                                  "Rimuovi il colore dell'evidenziazione")
                                            : tr3(l, "Highlight radicals by colors", "Выделить радикалы цветами",
                                                  "Evidenzia radicali per colore"));
    QuilloOMRebuild->setEnabled(r.anySplit && !busy);
    QuilloOMAllow->setEnabled(Session.HasDisallowances());
    if (m_helpItems[0]) {
        m_helpItems[1]->setVisible(bool(ShowHelpChapter));
        m_helpItems[2]->setVisible(bool(ShowHelpDocument));
        m_helpItems[3]->setVisible(bool(ShowHelpDocument));
        m_helpItems[0]->setVisible(ShowHelpChapter || ShowHelpDocument);
    }
}

void TQZ::QuilloOMSplitClick()
{
    updateOptionsMenuItems();
    if (QuilloOMSplit->isEnabled())
        Session.SplitAll();
}

void TQZ::QuilloOMColorClick()
{
    updateOptionsMenuItems();
    if (!QuilloOMColor->isEnabled())
        return;
    if (QuilloOMColor->property("tag").toInt() == 1) {
        Session.ClearHighlights();
        updateOptionsMenuItems();
        return;
    }
    // Every radical split first, then each cell in a colour of its own.
    Session.ClearHighlights();
    m_colourAfterSplit = true;
    Session.SplitAll();
}

void TQZ::colourAllCells()
{
    const int n = int(Session.Result().radicals.size());
    for (int i = 0; i < n; ++i)
        Session.HighlightRadicalInFreeGroup(i);
    updateOptionsMenuItems();
}

QString TQZ::KanjiText(int kanji)
{
    if (kanji >= 1 && kanji <= KanjiArrayCapacity && KanjiCodePoints[size_t(kanji)] > 0) {
        const char32_t c = char32_t(KanjiCodePoints[size_t(kanji)]);
        return QString::fromUcs4(&c, 1);
    }
    return {};
}

QString TQZ::KanaCodeText(int code)
{
    // Hiragana 6001.., katakana 7001..: the kana sheets' cells counted down
    // each column of five (a i u e o), a column per consonant of the
    // notation. 7000 and 7051 are kana strokes, not kana.
    const int c = std::abs(code);
    const bool katakana = c >= 7001 && c <= 7999 && c != 7051;
    if (!katakana && !(c >= 6001 && c <= 6999))
        return {};
    const int a = c - (katakana ? 7000 : 6000);
    if (a > KanaSheetColumns * KanaSheetRows)
        return {};
    return KanaSheetText(katakana, (a - 1) % KanaSheetRows * KanaSheetColumns + (a - 1) / KanaSheetRows);
}

QString TQZ::RadicalText(int code)
{
    const int c = std::abs(code);
    if (const QString kana = KanaCodeText(c); !kana.isEmpty())
        return kana;
    // The shape the rules build the code from, as the code book's census
    // evidence has it; the database's kanji for a code the book does not know.
    if (const QString shown = ShippedCodeBook().shownShape(c); !shown.isEmpty())
        return shown;
    const QString t = KanjiText(recogniser::RadicalKanjiNumber(c));
    return t.isEmpty() ? QString::number(c) : t;
}

QImage TQZ::RadicalPicture(int code, int side, QRgb colour)
{
    const int c = std::abs(code);
    if (c == 0 || side <= 0)
        return {};
    ImageSurface image(side, side);
    PrepareImageBitmap(image, 0x00000000, 0);
    // The picture of the shape shown (RadicalText): the line of the drawn
    // shape where the code is shown as one; a drawn shape the book has no
    // line for is drawn from its character.
    const int shown = c < 6000 ? ShippedCodeBook().shownCode(c) : c;
    const CodeBookEntry* e = ShippedCodeBook().byCode(shown);
    const bool lineShown = !e || e->shape == RadicalText(c);
    int glyph = c < 6000 && e && lineShown ? e->glyph : 0;
    if (c < 6000 && glyph <= 0 && lineShown)
        glyph = recogniser::RadicalKanjiNumber(shown);
    if (glyph >= FirstElementGlyph && glyph <= LastElementPicture && ElementGlyphShape(glyph).isEmpty()) {
        // The element pictures take their shapes from the code book; the
        // main window fills them at start, a pad on its own does it here.
        FillElementGlyphShapes(ShippedCodeBook());
    }
    // A kanji past the JIS range needs the database's code point; without
    // it (and for kana and marks) the shape's own character is drawn.
    if (glyph > 0 && !GlyphText(glyph).isEmpty())
        DrawGlyph48FromAtlas(image, glyph, 0, 0, colour, side);
    if (!hasInk(image.Bitmap)) {
        const QString text = RadicalText(c);
        const int pixels = std::max(6, side * 5 / 6);
        const QPainterPath path = shapePath(text, pixels);
        const QRectF b = path.boundingRect();
        SceneGuard scene(image);
        if (QPainter* p = scene.painter(); p && !b.isEmpty()) {
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(QColor::fromRgba(colour));
            // Centred, and never larger than the cell.
            const double scale = std::min(1.0, (side - 2) / std::max(b.width(), b.height()));
            QTransform t;
            t.translate(side / 2.0, side / 2.0);
            t.scale(scale, scale);
            t.translate(-b.center().x(), -b.center().y());
            p->drawPath(t.map(path));
        }
    }
    image.endScene();
    return image.Bitmap;
}

QRgb TQZ::KanaInk(int code, int kanaWordScripts)
{
    // Katakana blue, hiragana brown; two marks keep their black. The kana-stroke
    // marks 7000 and 7051 go with hiragana unless the word is all katakana.
    if (code == 6047 || code == 8029)
        return 0xFF000000;
    const bool katakana =
        (code > 7000 && code < 8000 && code != 7051) || code == 8028 || kanaWordScripts == 2;
    return katakana ? 0xFF0000CD : 0xFFCD853F;
}

QRgb TQZ::radicalColour(int cell) const
{
    const PadResult& r = Session.Result();
    const int code = cell < int(r.radicalCodes.size()) ? std::abs(r.radicalCodes[size_t(cell)]) : 0;
    if (code >= 6000)
        return KanaInk(code, r.kanaWordScripts);
    const int lit = Session.RadicalHighlight(cell);
    return lit > 0 ? TGamen::HighlightColour(lit).rgba() : RadKanjiColor;
}

void TQZ::refreshRadicalPictures()
{
    for (size_t i = 0; i < RadCells.size(); ++i) {
        TPadCell* c = RadCells[i];
        c->SetPicture(c->Code() > 0 ? RadicalPicture(c->Code(), c->width() - 8, radicalColour(int(i))) : QImage());
    }
}

void TQZ::showLayers()
{
    if (!Session.Layers().empty() && Gamen->ShowCaption) {
        Gamen->ShowCaption = false;
        showRadicalLetters();
    }
    // A highlight changed the colour of the strokes and of their cells.
    refreshRadicalPictures();
    updateButtons();
    Gamen->update();
}

void TQZ::showResult()
{
    const PadResult& r = Session.Result();
    // A result of strokes fills the cells: the letters go until Clear.
    if (!Session.Layers().empty() && m_radicalLetters) {
        m_radicalLetters = false;
        showRadicalLetters();
    }
    const bool hide = Session.Settings().RadCellSize == 2;
    for (size_t i = 0; i < RadCells.size(); ++i) {
        const int code = hide || i >= r.radicalCodes.size() ? 0 : std::abs(r.radicalCodes[i]);
        RadCells[i]->SetCode(code, code > 0 ? RadicalText(code) : QString());
        if (code > 0 && int(i) >= m_radCellN)
            m_radCellN = int(i) + 1;   // the layout shows it where it fits
    }
    if (!Session.Busy() && m_colourAfterSplit) {
        // "Highlight radicals by colors" after its split.
        m_colourAfterSplit = false;
        m_autoColouredSerial = r.serial;
        colourAllCells();
    } else if (!Session.Busy() && r.serial != m_autoColouredSerial) {
        // "Automatically highlight by color" with two radicals or more, once
        // a result: the same result shown again (a settings change, a new
        // layout) keeps the colours it has.
        m_autoColouredSerial = r.serial;
        if (Session.Settings().Colour && r.radicals.size() >= 2)
            for (int i = 0; i < int(r.radicals.size()); ++i)
                Session.HighlightRadicalInFreeGroup(i);
    }
    QuilloSetSizes();
    updateOptionsMenuItems();
    if (m_drillMode) {
        // The drill's answer plate shows what was recognised, not the pad.
        for (TPadCell* c : TwinKanjiImage)
            c->hide();
        QuilloOrLabel->hide();
        KanaImage->hide();
        QuilloKanaLabel->hide();
        QuilloKanaLabel2->hide();
        // A kana answer; otherwise the kanji, or within a word drawn by
        // characters a kana when no kanji was found.
        HideKanaWordLayout();
        if (!Session.Busy() && m_wantsKana && !r.kanaWord.isEmpty()) {
            // A kana word is the drill's answer as it stands.
            if (r.kanaWord != m_reportedWord) {
                m_reportedWord = r.kanaWord;
                if (DrillResult)
                    DrillResult(KanaWordText(r.kanaWord), 0);
            }
        } else if (!Session.Busy()) {
            QString text;
            int kanji = 0;
            if (m_wantsKana || (m_byCharacters && r.bestKanji <= 0)) {
                if (!r.kana.isEmpty() && r.kana != m_reportedKana)
                    text = KanaText(r.kana);
            } else if (r.bestKanji > 0 && r.bestKanji != m_reportedKanji) {
                text = KanjiText(r.bestKanji);
                kanji = r.bestKanji;
            }
            if (!text.isEmpty()) {
                m_reportedKana = r.kana;
                m_reportedKanji = r.bestKanji;
                if (m_byCharacters)
                    DrawNextKanjiButton->setEnabled(true);
                if (DrillResult)
                    DrillResult(text, kanji);
            }
        }
        if (r.kanaWord.isEmpty())
            m_reportedWord.clear();
        if (r.bestKanji <= 0 && r.kana.isEmpty()) {
            m_reportedKanji = 0;
            m_reportedKana.clear();
            DrawNextKanjiButton->setEnabled(false);
        }
        updateButtons();
        return;
    }
    // "Recognize and show kana characters": the kana cell, and only with it.
    if (Session.Settings().Kana && !r.kana.isEmpty())
        drawKanaCell(r.kana);
    else
        clearKanaCell();
    const bool changed = KanjiImage->Code() != r.bestKanji;
    KanjiImage->SetCode(r.bestKanji, KanjiText(r.bestKanji), KanjiMeaning ? KanjiMeaning(r.bestKanji) : QString());
    KanjiImage->SetPicture(pictureMode() && r.bestKanji > 0 ? kanjiPicture(r.bestKanji, KanjiImage->width() - 2)
                                                               : QImage());
    showNickLabels(r.bestKanji);
    placeUnderKanjiCell();
    for (size_t i = 0; i < 4; ++i) {
        const int k = r.twinKanji[i];
        // Further candidates hint with the basic meaning only.
        TwinKanjiImage[i]->SetCode(k, KanjiText(k),
                                   k > 0 ? ConvertDoubledQuotes(KanjiArray[size_t(k)].Nick, false) : QString());
        TwinKanjiImage[i]->SetPicture(pictureMode() && k > 0 ? kanjiPicture(k, TwinKanjiImage[i]->width() - 6) : QImage());
        TwinKanjiImage[i]->setVisible(k > 0);
    }
    // The hint beside the kanji cell: counted once per kanji drawn there.
    if (r.bestKanji <= 0) {
        QuilloStopClickOnKanjiLabel();
    } else if (r.serial != m_countedSerial && !Session.Busy()) {
        m_countedSerial = r.serial;
        ++QuilloNumberOrDrawnCharacters;
        QuilloStartClickOnKanjiLabel();
    }
    QuilloOrLabel->setVisible(r.twinKanji[0] > 0);
    // The further candidates just shown may reach down over the check boxes.
    QuilloAdjustCheckBoxesAndMenuItems();
    if (r.kanaWord.isEmpty())
        HideKanaWordLayout();
    else
        DrawKanaWord(r.kanaWord, r.kanaWordScripts);
    if (changed && r.bestKanji > 0 && Session.Settings().ShowEntries && InsertEntry)
        InsertEntry(r.bestKanji);
    // The kanji holding the radicals drawn: asked for by Search, or after
    // every run with "Instantly search for kanji by radicals".
    if (r.partialSearched && (r.searchRequested || Session.Settings().PartialSearch) && ShowKanjiList
        && r.serial != m_partialShownFor) {
        m_partialShownFor = r.serial;   // once per run, however often the cells are redrawn
        ShowKanjiList(r.partialKanji);
    }
    updateButtons();
}

void TQZ::ClearAll()
{
    QuilloStopClickOnKanjiLabel();
    Session.Clear();
    m_radicalLetters = true;
    showRadicalLetters();
    if (Gamen->StrokesHidden) {
        Gamen->StrokesHidden = false;
        Gamen->InvalidatePicture();
    }
    NextClickAdvancesDrill = false;
}

bool TQZ::pictureMode() const
{
    // Without the cells' font, or with bitmap glyphs chosen for the program.
    return KanaFontMissing || (LinuxMode && BoF[0] != GlyphSourceFont);
}

QImage TQZ::kanjiPicture(int kanji, int side) const
{
    if (kanji <= 0 || side <= 0)
        return {};
    ImageSurface image(side, side);
    PrepareImageBitmap(image, 0x00000000, 0);
    DrawGlyph48FromAtlas(image, kanji, 0, 0, 0xFF000000, side);
    image.endScene();
    return image.Bitmap;
}

void TQZ::drawKanaCell(const QString& syllable)
{
    const KanaCellText t = KanaCellTextFor(syllable, InterfaceLanguage == 2);
    KanaImage->TextColour = QColor::fromRgba(t.colour);
    KanaImage->SetCode(1, KanaText(syllable));
    if (pictureMode()) {
        // The kana pictures; the marks that have none leave the cell empty.
        const int side = KanaImage->width() - 2;
        ImageSurface image(side, side);
        PrepareImageBitmap(image, 0x00000000, 0);
        if (!t.noPicture) {
            const double size = CurrentTextSize;
            const bool bitmap = DrawThisAsBitmap;
            const bool section = KatakanaSection;
            CurrentTextSize = 48;
            DrawThisAsBitmap = true;
            KatakanaSection = false;
            int x = int(std::lround((side - 48) / 2.0));
            {
                SceneGuard scene(image);
                DrawKanaReading(GlyphSourceSheets, image, x, std::max(0, (side - 48) / 2), syllable, t.colour);
            }
            CurrentTextSize = size;
            DrawThisAsBitmap = bitmap;
            KatakanaSection = section;
        }
        image.endScene();
        KanaImage->SetPicture(image.Bitmap);
    } else {
        KanaImage->SetPicture(QImage());
    }
    const QString style = QStringLiteral("color: %1; background: transparent;").arg(QColor::fromRgba(t.colour).name());
    QuilloKanaLabel->setStyleSheet(style);
    QuilloKanaLabel2->setStyleSheet(style);
    QuilloKanaLabel->setText(t.reading);
    QuilloKanaLabel2->setText(t.name);
    QuilloKanaLabel->adjustSize();
    QuilloKanaLabel2->adjustSize();
    const QRect cell = KanaImage->geometry();
    QuilloKanaLabel->move(cell.center().x() + 1 - QuilloKanaLabel->width() / 2, cell.bottom() + 1 + 6);
    const int gap = QuilloKanaLabel2->width() > 130 ? 10 : 3;
    QuilloKanaLabel2->move(std::max(0, cell.center().x() + 1 - QuilloKanaLabel2->width() / 2),
                           QuilloKanaLabel->geometry().bottom() + 1 + gap);
    const bool shown = m_shownWord.isEmpty() && !m_drillMode;
    QuilloKanaLabel->setVisible(shown && !t.reading.isEmpty());
    QuilloKanaLabel2->setVisible(shown);
    QuilloKanaLabel->raise();
    QuilloKanaLabel2->raise();
    QuilloAdjustCheckBoxesAndMenuItems();
}

void TQZ::clearKanaCell()
{
    KanaImage->TextColour = Qt::black;
    KanaImage->SetCode(0, QString());
    KanaImage->SetPicture(QImage());
    QuilloKanaLabel->hide();
    QuilloKanaLabel2->hide();
}

void TQZ::showRadicalLetters()
{
    // Before the first result, and after Clear, the empty radical cells spell "radicals".
    const int l = InterfaceLanguage;
    const QString word = tr3(l, "radicals", "радикалы", "radicali");
    const bool shown = m_radicalLetters && Session.Settings().RadCellSize != 2;
    const bool big = Session.Settings().RadCellSize == 0;
    const int pixels = big && RadicalButtonSize == 48 ? 34 : big ? 28 : 20;
    const int raise = big && RadicalButtonSize == 48 ? 5 : big ? 4 : 2;
    for (size_t i = 0; i < RadCells.size(); ++i) {
        TPadCell* c = RadCells[i];
        c->Letter = shown && i < 8 && i < size_t(word.size()) ? QString(word[qsizetype(i)]) : QString();
        c->LetterPixels = pixels;
        c->LetterRaise = raise;
        c->update();
    }
}

void TQZ::radicalHover(int cell)
{
    if (cell < 0 || cell >= int(RadCells.size()))
        return;
    // Kana and marks have no radical page to hint at.
    const TPadCell* c = RadCells[size_t(cell)];
    const int code = c->Code();
    if (code <= 0 || code >= 6000 || !ShowRadicalHint)
        return;
    // A pen hovers while it aims at a cell: the hint would only cover the pad.
    if (IsTabletPC())
        return;
    // The hint names the shape the cell shows.
    ShowRadicalHint(ShippedCodeBook().shownCode(code), c->mapToGlobal(QPoint(-5, c->height() + 5)));
}

void TQZ::QuilloStartClickOnKanjiLabel()
{
    if (!m_neverClicked || Session.Settings().ShowEntries || QuilloNumberOrDrawnCharacters < 5 || m_drillMode)
        return;
    const QRect kanji = KanjiImage->geometry();
    // Not over the meaning under the cell nor over the kana's reading.
    if (NickLabel[0]->isVisible() && NickLabel[0]->x() + NickLabel[0]->width() + 4 >= kanji.x() + kanji.width())
        return;
    if (NickLabel[1]->isVisible() || QuilloKanaLabel->isVisible())
        return;
    ClickOnKanjiLabel->setText(InterfaceLanguage == 2 ? QStringLiteral(" Статья открывается по щелчку")
                                                      : QStringLiteral(" Click on kanji to see its entry"));
    ClickOnKanjiLabel->adjustSize();
    ClickOnKanjiShape->setGeometry(kanji.right() + 1 - 8, kanji.bottom() + 1 - 40 / 3, ClickOnKanjiLabel->width() + 9, 40);
    ClickOnKanjiLabel->move(ClickOnKanjiShape->x() + 7,
                            ClickOnKanjiShape->geometry().bottom() + 1 - ClickOnKanjiLabel->height() - 1);
    ClickOnKanjiTag = -3;
    QuilloNumberOrDrawnCharacters = 0;
    QuilloTimer.start();
}

void TQZ::QuilloStopClickOnKanjiLabel()
{
    if (ClickOnKanjiTag < -3)
        return;
    ClickOnKanjiTag = -4;
    ClickOnKanjiLabel->hide();
    ClickOnKanjiShape->hide();
    if (!m_strokeBlinking)
        QuilloTimer.stop();
}

void TQZ::QuilloTimerTick()
{
    // One timer serves both: while the hint under the kanji cell runs, the
    // red stroke waits, its count of ticks standing still.
    if (m_strokeBlinking && ClickOnKanjiTag < -3) {
        ++m_blinkTicks;
        const int blinking = Session.Settings().Blinking;
        if ((blinking == 0 && m_blinkTicks > 6) || (blinking == 1 && m_blinkTicks > 10) || blinking > 1) {
            m_strokeBlinking = false;
            Gamen->BlinkHidden = false;
            Session.DropUnrecognisedStroke();
        } else {
            Gamen->BlinkHidden = blinking == 1 && m_blinkTicks % 2 == 1;
            Gamen->update();
        }
    }
    if (ClickOnKanjiTag >= -3) {
        // A 0.8 s pause, two blinks, then it stays until six seconds are up.
        ++ClickOnKanjiTag;
        if (ClickOnKanjiTag > 0) {
            if (ClickOnKanjiTag % 30 == 0) {
                QuilloStopClickOnKanjiLabel();
            } else {
                const bool visible = ClickOnKanjiTag != 6 && ClickOnKanjiTag != 12;
                ClickOnKanjiShape->setVisible(visible);
                ClickOnKanjiLabel->setVisible(visible);
                ClickOnKanjiShape->raise();
                ClickOnKanjiLabel->raise();
            }
        }
    }
    if (!m_strokeBlinking && ClickOnKanjiTag < -3)
        QuilloTimer.stop();
}

QString TQZ::KanaWordText(const QString& word)
{
    QString text;
    for (qsizetype i = 0; i < word.size();) {
        const bool katakana = word[i] == u'^';
        if (katakana)
            ++i;
        if (i + 2 > word.size())
            break;
        const QString code = word.mid(i, 2);
        i += 2;
        const int cp = NotationToKana(katakana ? QStringLiteral("^") + code : code);
        if (cp > 0)
            text += QChar(cp);
    }
    return text;
}

QString TQZ::KanaWordReading(const QString& word)
{
    // Syllable by syllable without the script marks; the long-vowel bar is ":".
    QString codes;
    for (qsizetype i = 0; i < word.size();) {
        if (word[i] == u'^') {
            ++i;
            continue;
        }
        const QString code = word.mid(i, 2);
        i += 2;
        codes += code == QStringLiteral("qu") ? QStringLiteral(":") : code;
    }
    return NormalizeNotation(codes);
}

void TQZ::DrawKanaWord(const QString& word, int scripts)
{
    m_shownWord = word;
    m_shownScripts = scripts;
    if (word.isEmpty() || m_drillMode) {
        HideKanaWordLayout();
        return;
    }
    KanjiImage->hide();
    KanaImage->hide();
    QuilloKanaLabel->hide();
    QuilloKanaLabel2->hide();
    setNickLabelsShown(false);
    const int width = m_canvasFrame->width();
    KanaWordLayout->setGeometry(m_canvasFrame->x(), KanjiImage->y() - 4, width, 109);

    QFont kanaFont = KanaWordLabel->font();
    if (!Kanji48Font.Font.Family.isEmpty())
        kanaFont.setFamily(Kanji48Font.Font.Family);
    const QString kana = KanaWordText(word);
    int size = std::max(8, (KanjiImage->height() + 1) / 2);
    kanaFont.setPixelSize(size);
    while (size > 6 && QFontMetrics(kanaFont).horizontalAdvance(kana) > width - 4)
        kanaFont.setPixelSize(--size);
    KanaWordLabel->setFont(kanaFont);
    KanaWordLabel->setText(kana);
    KanaWordLabel->adjustSize();

    const TFontAndColor& tf = PhonTranscriptionFont;
    QFont trFont = KanaWordTranscriptionLabel->font();
    if (!tf.Font.Family.isEmpty())
        trFont = tf.Font.toQFont();
    // Shown with the user's long-vowel mark; the word search takes the
    // reading with the notation's ":", which no mark style makes ambiguous
    // (the "ou" style would read ロー as ろう).
    m_kanaWordReading = TranscribeReading(KanaWordReading(word), 0);
    const QString reading = ApplyLongVowelMarks(m_kanaWordReading);
    KanaWordTranscriptionLabel->setFont(trFont);
    KanaWordTranscriptionLabel->setStyleSheet(QStringLiteral("color: %1").arg(QColor::fromRgba(tf.Color).name()));
    KanaWordTranscriptionLabel->setToolTip(reading);
    KanaWordTranscriptionLabel->setText(QStringLiteral("[") + reading + QStringLiteral("]"));
    KanaWordTranscriptionLabel->adjustSize();
    const TranscriptionSettings& ts = CurrentTranscriptionSettings;
    const bool showReading = !(ts.B_hiragana() && !ts.B_katakana());
    KanaWordTranscriptionLabel->setVisible(showReading);

    QFont typeFont = KanaTypeLabel->font();
    typeFont.setPixelSize(std::max(8, int(std::lround(tf.Font.Size))));
    KanaTypeLabel->setFont(typeFont);
    const bool russian = InterfaceLanguage == 2;
    QString type;
    QRgb colour;
    if (scripts == 1) {
        type = russian ? QStringLiteral("Хирагана") : QStringLiteral("Hiragana");
        colour = 0xFFA52A2A;
    } else if (scripts == 2) {
        type = russian ? QStringLiteral("Катакана") : QStringLiteral("Katakana");
        colour = 0xFF0000CD;
    } else {
        type = russian ? QStringLiteral("Смешанная кана") : QStringLiteral("Mixed kana");
        colour = 0xFF008000;
    }
    KanaTypeLabel->setText(type);
    KanaTypeLabel->setStyleSheet(QStringLiteral("color: %1").arg(QColor::fromRgba(colour).name()));
    KanaTypeLabel->adjustSize();
    KanaTypeLabel->move(0, 0);

    KanaWordSearchButton->adjustSize();
    KanaWordSearchButton->resize(std::min(KanaWordSearchButton->width(), width), KanaWordSearchButton->height());
    // The kana go under the script label when they would run into it.
    const int kanaX = (width - KanaWordLabel->width()) / 2;
    const int kanaY = KanaTypeLabel->geometry().right() + 10 > kanaX ? KanaTypeLabel->geometry().bottom() + 1 : 0;
    KanaWordLabel->move(kanaX, kanaY);
    const int kanaBottom = KanaWordLabel->geometry().bottom() + 1;
    KanaWordTranscriptionLabel->move((width - KanaWordTranscriptionLabel->width()) / 2, kanaBottom);
    const int buttonY = showReading
                            ? KanaWordTranscriptionLabel->geometry().bottom() + 1 + KanaWordTranscriptionLabel->height() / 2
                            : kanaBottom + KanaWordLabel->height() / 4;
    KanaWordSearchButton->move((width - KanaWordSearchButton->width()) / 2, buttonY);
    KanaWordLayout->resize(width, KanaWordSearchButton->geometry().bottom() + 1);
    KanaWordLayout->raise();
    KanaWordLayout->show();
}

void TQZ::HideKanaWordLayout()
{
    m_shownWord.clear();
    m_shownScripts = 0;
    m_kanaWordReading.clear();
    KanaWordLayout->hide();
    if (m_drillMode)
        return;
    KanjiImage->show();
    setNickLabelsShown(true);
    KanaImage->setVisible(Session.Settings().Kana);
}

void TQZ::KanaWordSearchButtonClick()
{
    if (!KanaWordLayout->isVisible() || m_kanaWordReading.isEmpty() || !SearchKanaWord)
        return;
    SearchKanaWord(m_kanaWordReading);
}

void TQZ::kanjiClicked(int kanji, Qt::KeyboardModifiers mods)
{
    mods &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    QuilloStopClickOnKanjiLabel();
    if (mods == Qt::NoModifier) {
        m_neverClicked = false;
        if (InsertEntry)
            InsertEntry(kanji);
    } else if (mods == Qt::ShiftModifier) {
        if (SendToWordsBox)
            SendToWordsBox(kanji);
    } else if (mods == Qt::AltModifier) {
        if (AddToFlashcards)
            AddToFlashcards(kanji);
    } else if (mods == Qt::ControlModifier) {
        if (OpenInExtraEntry)
            OpenInExtraEntry(kanji, 1);
    } else if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (OpenInExtraEntry)
            OpenInExtraEntry(kanji, 2);
    }
}

void TQZ::updateButtons()
{
    const bool any = Session.ShownStrokeCount() > 0;
    QuilloUndoButton->setEnabled(any);
    // With every stroke erased there is nothing to clear: the next stroke drops them.
    QuilloClearButton->setEnabled(any);
    QuilloSaveButton->setEnabled(any);
    QuilloSearchButton->setEnabled(any && (m_drillMode ? Session.Result().bestKanji > 0 : !Session.Result().radicalCodes.empty()));
    QuilloRedoButton->setEnabled(Session.CanRestore());
}

bool TQZ::OpenDrawing(const QString& path)
{
    const DrawingReadResult r = ReadDrawingFile(path);
    if (!r.ok) {
        if (ShowError)
            ShowError(r.message);
        else
            QMessageBox::warning(this, QString(), r.message);
        return false;
    }
    // Read whole, the drawing replaces the pad: emptied as Clear empties it
    // (letters back, hint stopped, hidden strokes shown again) before the
    // strokes are placed. A file that fails leaves the drawing alone.
    ClearAll();
    Gamen->ShowCaption = false;
    Session.LoadDrawing(r.drawing);
    return true;
}

void TQZ::QuilloSaveButtonClick()
{
    QString chosen;
    if (AskSavePath) {
        chosen = AskSavePath();
    } else {
        const filedialogs::Texts d = filedialogs::For(filedialogs::Dialog::SaveDrawing);
        QFileDialog dialog(this, d.title, QString(), d.filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("wks"));
        // Some platform dialogs ask about the name as typed and have the
        // extension added after they close: the pad asks itself, about the
        // name that is written.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    if (chosen.isEmpty())
        return;
    const QString path = DrawingFileName(chosen);
    if (QFileInfo::exists(path)) {
        bool replace = false;
        if (AskOverwrite) {
            replace = AskOverwrite(path);
        } else {
            const QString name = QFileInfo(path).fileName();
            ShowAppMessage(4, 2, QStringLiteral("Файл %1 уже существует.\nЗаменить его?").arg(name),
                           QStringLiteral("The file %1 already exists.\nReplace it?").arg(name),
                           QStringLiteral("Il file %1 esiste già.\nSostituirlo?").arg(name));
            replace = MessageAnswerOK;
        }
        if (!replace)
            return;
    }
    SaveDrawing(path);
}

bool TQZ::SaveDrawing(const QString& path)
{
    // The file holds the strokes as the recogniser keeps them: the runs
    // still queued finish first.
    if (Session.Busy()) {
        QEventLoop wait;
        connect(&Session, &PadSession::Idle, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    QString message;
    if (WriteDrawingFile(path, Session.CurrentDrawing(), &message))
        return true;
    if (ShowError)
        ShowError(message);
    else
        QMessageBox::warning(this, QString(), message);
    return false;
}

void TQZ::keyPressEvent(QKeyEvent* e)
{
    const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (e->key() == Qt::Key_Z && mods == Qt::ControlModifier && QuilloUndoButton->isEnabled())
        QuilloUndoButton->click();
    else if (e->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier) && QuilloRedoButton->isEnabled())
        QuilloRedoButton->click();
    else if (e->key() == Qt::Key_Escape && QuilloClearButton->isEnabled())
        QuilloClearButton->click();   // as the button: a drill hears of it
    else
        QFrame::keyPressEvent(e);
}

void TQZ::wheelEvent(QWheelEvent* e)
{
    // Down restores; up, and a sideways turn, erase. An event that turns
    // nothing (a touchpad's start or end of scrolling) does neither.
    const QPoint turn = e->angleDelta();
    if (turn.y() < 0) {
        if (QuilloRedoButton->isEnabled())
            QuilloRedoButton->click();
    } else if ((turn.y() > 0 || turn.x() != 0) && QuilloUndoButton->isEnabled()) {
        QuilloUndoButton->click();
    }
    e->accept();
}

}  // namespace pad
