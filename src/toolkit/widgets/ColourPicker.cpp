/*
 * Builds the colour dialog and keeps its three ways of choosing a colour in step: the list of
 * names, the panel of hues and lightness, and the three hexadecimal edits. A choice made in any of
 * them ends in SetColour, which stores the colour as opaque, moves the panel's mark and fills the
 * sample box. Choices from the list or the panel also rewrite the edits, while typing leaves them
 * alone. The list reports its current item even when the dialog itself moved it, so selecting_
 * marks those moves and they are not taken as choices. The caller receives the colour through
 * Chosen, on OK only.
 */
#include "toolkit/widgets/ColourPicker.h"

#include "data/ProgramState.h"
#include "settings/DisplayEnvironment.h"

#include <QColor>
#include <QScopedValueRollback>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QRegularExpressionValidator>

// The length limit comes before the conversion and keeps the result within a byte: "FF" gives 255,
// while "100" is refused instead of giving 256. Empty text gives -1 too, so editsChanged handles
// an empty edit before calling this.
int HexByte(const QString& text) {
    if (text.isEmpty() || text.size() > 2) return -1;
    bool ok = false;
    const int v = text.toInt(&ok, 16);
    return ok ? v : -1;
}

// With a work area from 0 and 1920 wide the right limit is 1910: a picker 400 wide asked for at
// 1600 would end at 2000, so it opens at 1510.
QPoint PickerPlace(int left, int top, int w, int h) {
    if (left + w > WorkAreaLeft + WorkAreaWidth - 10) left = WorkAreaLeft + WorkAreaWidth - 10 - w;
    if (top + h > WorkAreaTop + WorkAreaHeight - 10) top = WorkAreaTop + WorkAreaHeight - 10 - h;
    return {left, top};
}

QString ColourName(QRgb c) {
    const QRgb opaque = c | 0xFF000000;
    // A colour that is not fully opaque skips the names, because a name would lose its alpha:
    // 0x80FF0000 gives "#80FF0000", not "red".
    if (qAlpha(c) == 0xFF)
        for (const QString& name : QColor::colorNames())
            if (QColor::fromString(name).rgba() == opaque) return name;
    return QStringLiteral("#%1").arg(quint32(c), 8, 16, QLatin1Char('0')).toUpper();
}

// Hue across, lightness down; a click picks the colour under it.
class TColourPanel : public QWidget {
public:
    // The fixed size also keeps the divisions by width() and height() - 1 in at() away from zero.
    explicit TColourPanel(QWidget* parent) : QWidget(parent) { setFixedSize(234, 142); }
    // Called on a press and on each move with the button held, so a drag picks continuously. While
    // it is empty, clicks do nothing.
    std::function<void(QRgb)> Picked;
    // The colour the panel marks: a ring where its hue and lightness lie.
    void SetCurrent(QRgb c) {
        current_ = c;
        update();
    }
    // The reverse of at(): white has no hue and lightness 1, so it is marked in the top left
    // corner. Saturation has no axis here, so a muted colour is marked where the full colour of
    // the same hue and lightness lies.
    QPoint Mark() const {
        const QColor c = QColor::fromRgb(current_);
        const float h = std::max(0.0f, c.hslHueF());  // -1 for greys: the left edge
        return {std::clamp(int(h * width()), 0, width() - 1),
                std::clamp(int(std::lround((1.0 - c.lightnessF()) * (height() - 1))), 0, height() - 1)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The colour field is computed pixel by pixel only when the size differs from the cached
        // one; a repaint for a moved mark just draws the image and the rings.
        if (cache_.size() != size()) {
            cache_ = QImage(size(), QImage::Format_RGB32);
            for (int y = 0; y < height(); ++y)
                for (int x = 0; x < width(); ++x) cache_.setPixel(x, y, at(x, y));
        }
        QPainter p(this);
        p.drawImage(0, 0, cache_);
        p.setRenderHint(QPainter::Antialiasing);
        const QPoint m = Mark();
        p.setBrush(Qt::NoBrush);
        // A black ring around a white one keeps the mark visible on both light and dark colours.
        p.setPen(QPen(Qt::black, 1.5));
        p.drawEllipse(QPointF(m), 5, 5);
        p.setPen(QPen(Qt::white, 1));
        p.drawEllipse(QPointF(m), 3.5, 3.5);
    }
    void mousePressEvent(QMouseEvent* e) override { pick(e->position().toPoint()); }
    void mouseMoveEvent(QMouseEvent* e) override { pick(e->position().toPoint()); }

private:
    // Hue divides by the full width, so the last column is 233/234 and never reaches 1, which
    // would be red again. Lightness divides by height() - 1, so the top row is exactly white and
    // the bottom row exactly black.
    QRgb at(int x, int y) const {
        const double h = double(std::clamp(x, 0, width() - 1)) / width();
        const double l = 1.0 - double(std::clamp(y, 0, height() - 1)) / (height() - 1);
        return QColor::fromHslF(float(h), 1.0f, float(l)).rgb();
    }
    // While a button is held, Qt keeps sending moves from outside the panel; those are ignored,
    // and the last colour inside stays chosen.
    void pick(QPoint p) {
        if (Picked && rect().contains(p)) Picked(at(p.x(), p.y()));
    }
    QImage cache_;
    QRgb current_ = 0xFFFFFFFF;
};

TCDForm::TCDForm(QRgb start, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDForm"));
    setWindowFlag(Qt::Tool);
    // The window behind waits for the choice, however the dialog is shown.
    setWindowModality(Qt::ApplicationModal);
    auto* g = new QGridLayout(this);
    ColorListBox = new QListWidget(this);
    ColorListBox->setFixedWidth(138);
    // The item's text is the key to its colour: it is turned back into a colour when chosen, and
    // SearchInColorListBox looks for it by exact match.
    for (const QString& name : QColor::colorNames()) {
        auto* item = new QListWidgetItem(name, ColorListBox);
        QPixmap sw(12, 12);
        sw.fill(QColor::fromString(name));
        item->setIcon(QIcon(sw));
    }
    ColorPanel = new TColourPanel(this);
    ColorBox = new QLabel(this);
    ColorBox->setFixedSize(103, 81);
    RedEdit = new QLineEdit(this);
    GreenEdit = new QLineEdit(this);
    BlueEdit = new QLineEdit(this);
    // No digits at all must be allowed, or the user could not clear an edit before typing a new
    // value.
    const QRegularExpression hex(QStringLiteral("[0-9a-fA-F]{0,2}"));
    const char* colours[] = {"red", "#00a000", "blue"};
    int k = 0;
    for (QLineEdit* e : {RedEdit, GreenEdit, BlueEdit}) {
        e->setValidator(new QRegularExpressionValidator(hex, e));
        e->setFixedWidth(34);
        e->setAlignment(Qt::AlignCenter);
        e->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colours[k++])));
        // textEdited reports typing only, not setText, so the values SetColour writes do not come
        // back as edits.
        connect(e, &QLineEdit::textEdited, this, [this] { editsChanged(); });
    }
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(this);
    g->addWidget(ColorListBox, 0, 0, 4, 1);
    g->addWidget(ColorPanel, 0, 1, 1, 4);
    g->addWidget(ColorBox, 1, 1, 3, 1);
    g->addWidget(RedEdit, 1, 2);
    g->addWidget(GreenEdit, 1, 3);
    g->addWidget(BlueEdit, 1, 4);
    g->addWidget(CancelButton, 2, 2, 1, 3);
    g->addWidget(OKButton, 3, 2, 1, 3);
    // Only the user's choice in the list counts: the list itself makes an item
    // current when it first takes the focus.
    ColorListBox->setFocusPolicy(Qt::ClickFocus);
    // A click on the item that is already current changes no current item, so the handler below
    // would miss it. This matters after a code was typed: the list still stands on the old name,
    // and a click takes that colour again.
    connect(ColorListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { SetColour(QColor::fromString(item->text()).rgb()); });
    // The keys move through the list too: each colour reached is taken (not
    // the item the dialog itself selects for a colour).
    connect(ColorListBox, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The item is null when the current item is cleared.
        if (item && !selecting_) SetColour(QColor::fromString(item->text()).rgb());
    });
    // A colour of the panel that has a name shows that name in the list.
    ColorPanel->Picked = [this](QRgb c) {
        // SetColour goes first because the search reads colour_, which it has just made opaque.
        SetColour(c);
        SearchInColorListBox(ColourName(colour_));
    };
    // The hook runs before accept(), so the caller's colour is already written when the dialog
    // reports its result.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (Chosen) Chosen(colour_);
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // These calls use the buttons, panel, box, edits and list, so they must stay after all of them
    // are created.
    SwitchLanguage();
    SetColour(start);
    SearchInColorListBox(ColourName(colour_));
}

// The place is worked out at show time, when the dialog has its size. Without PlaceAt each showing
// follows the pointer anew; a place once given is kept for later showings.
void TCDForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    const QPoint want = place_.value_or(QCursor::pos() + QPoint(10, 10));
    const QSize frame = frameGeometry().size();
    move(PickerPlace(want.x(), want.y(), frame.width(), frame.height()));
}

void TCDForm::SwitchLanguage() {
    const bool russian = InterfaceLanguage == LangRussian;
    setWindowTitle(russian ? QStringLiteral("Установка цвета") : QStringLiteral("Color dialog"));
    CancelButton->setText(russian ? QStringLiteral("Отмена") : QStringLiteral("Cancel"));
    OKButton->setText(QStringLiteral("OK"));
}

void TCDForm::SearchInColorListBox(const QString& ColorName) {
    if (ColorName.startsWith(QLatin1Char('#'))) return;
    // setCurrentItem signals the change before it returns, so the flag must be up around it; the
    // rollback restores it on both ways out.
    const QScopedValueRollback<bool> selecting(selecting_, true);
    const QList<QListWidgetItem*> found = ColorListBox->findItems(ColorName, Qt::MatchExactly);
    if (found.isEmpty()) {
        ColorListBox->clearSelection();
        ColorListBox->setCurrentItem(nullptr);
        return;
    }
    ColorListBox->setCurrentItem(found.first());
    ColorListBox->scrollToItem(found.first());
}

// rewriteEdits is false while the user types: otherwise a first "F" would at once become "0F"
// under the cursor.
void TCDForm::SetColour(QRgb c, bool rewriteEdits) {
    colour_ = c | 0xFF000000;
    ColorPanel->SetCurrent(colour_);
    ColorBox->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #606060;").arg(QColor(colour_).name()));
    if (rewriteEdits) {
        tracking_ = false;
        RedEdit->setText(QStringLiteral("%1").arg(qRed(colour_), 2, 16, QLatin1Char('0')).toUpper());
        GreenEdit->setText(QStringLiteral("%1").arg(qGreen(colour_), 2, 16, QLatin1Char('0')).toUpper());
        BlueEdit->setText(QStringLiteral("%1").arg(qBlue(colour_), 2, 16, QLatin1Char('0')).toUpper());
        tracking_ = true;
    }
}

void TCDForm::editsChanged() {
    if (!tracking_) return;
    // Typed in either case, shown in upper case; an empty edit counts as 00.
    for (QLineEdit* e : {RedEdit, GreenEdit, BlueEdit}) {
        if (e->text() == e->text().toUpper()) continue;
        // setText moves the cursor to the end, so its place is kept for someone typing in the
        // middle.
        const int at = e->cursorPosition();
        e->setText(e->text().toUpper());
        e->setCursorPosition(at);
    }
    // Edits holding "1", nothing and "FF" give red 1, green 0 and blue 255.
    const auto byte = [](const QLineEdit* e) { return e->text().isEmpty() ? 0 : HexByte(e->text()); };
    const int r = byte(RedEdit), g = byte(GreenEdit), b = byte(BlueEdit);
    if (r < 0 || g < 0 || b < 0) return;
    // The code typed names no item: the list stays as it is.
    SetColour(qRgb(r, g, b), false);
}
