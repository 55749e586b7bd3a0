#include "toolkit/widgets/ColourPicker.h"

#include "data/ProgramState.h"

#include <QColor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>

int HexByte(const QString& text) {
    if (text.isEmpty() || text.size() > 2) return -1;
    bool ok = false;
    const int v = text.toInt(&ok, 16);
    return ok ? v : -1;
}

// Hue across, lightness down; a click picks the colour under it.
class TColourPanel : public QWidget {
public:
    explicit TColourPanel(QWidget* parent) : QWidget(parent) { setFixedSize(234, 142); }
    std::function<void(QRgb)> Picked;

protected:
    void paintEvent(QPaintEvent*) override {
        if (cache_.size() != size()) {
            cache_ = QImage(size(), QImage::Format_RGB32);
            for (int y = 0; y < height(); ++y)
                for (int x = 0; x < width(); ++x) cache_.setPixel(x, y, at(x, y));
        }
        QPainter(this).drawImage(0, 0, cache_);
    }
    void mousePressEvent(QMouseEvent* e) override { pick(e->position().toPoint()); }
    void mouseMoveEvent(QMouseEvent* e) override { pick(e->position().toPoint()); }

private:
    QRgb at(int x, int y) const {
        const double h = double(std::clamp(x, 0, width() - 1)) / width();
        const double l = 1.0 - double(std::clamp(y, 0, height() - 1)) / (height() - 1);
        return QColor::fromHslF(float(h), 1.0f, float(l)).rgb();
    }
    void pick(QPoint p) {
        if (Picked && rect().contains(p)) Picked(at(p.x(), p.y()));
    }
    QImage cache_;
};

TCDForm::TCDForm(QRgb start, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDForm"));
    setWindowTitle(Tr3(QStringLiteral("Выбор цвета"), QStringLiteral("Color dialog"), QStringLiteral("Color dialog")));
    setWindowFlag(Qt::Tool);
    auto* g = new QGridLayout(this);
    ColorListBox = new QListWidget(this);
    ColorListBox->setFixedWidth(138);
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
    const QRegularExpression hex(QStringLiteral("[0-9a-fA-F]{0,2}"));
    const char* colours[] = {"red", "#00a000", "blue"};
    int k = 0;
    for (QLineEdit* e : {RedEdit, GreenEdit, BlueEdit}) {
        e->setValidator(new QRegularExpressionValidator(hex, e));
        e->setFixedWidth(34);
        e->setAlignment(Qt::AlignCenter);
        e->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colours[k++])));
        connect(e, &QLineEdit::textEdited, this, [this] { editsChanged(); });
    }
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(Tr3(QStringLiteral("Отмена"), QStringLiteral("Cancel"), QStringLiteral("Annulla")), this);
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
    connect(ColorListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { SetColour(QColor::fromString(item->text()).rgb()); });
    ColorPanel->Picked = [this](QRgb c) { SetColour(c); };
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (Chosen) Chosen(colour_);
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    SetColour(start);
}

void TCDForm::SetColour(QRgb c, bool rewriteEdits) {
    colour_ = c | 0xFF000000;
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
    const int r = HexByte(RedEdit->text()), g = HexByte(GreenEdit->text()), b = HexByte(BlueEdit->text());
    // An incomplete byte keeps the colour until it is a byte again.
    if (r < 0 || g < 0 || b < 0) return;
    SetColour(qRgb(r, g, b), false);
}
