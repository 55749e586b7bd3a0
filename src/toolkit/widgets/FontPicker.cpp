/*
 * Fills a family list, draws a live sample of the chosen font and hands the font over on OK.
 * FamilyEdit, StyleBox and SizeEdit hold the choice; sampleFont() reads family and style from
 * them, and Result() and both samples build on it, so a pick from the list has to be written into
 * FamilyEdit before the samples are redrawn. Typing passes eventFilter() first, which arms
 * filterArmed_, and then the textEdited handler, which refills the list when it is armed. Size and
 * style changes pass sizeTextChanged(), which also switches the OK button.
 */
#include "toolkit/widgets/FontPicker.h"

#include "data/ProgramState.h"
#include "settings/FontTable.h"
#include "toolkit/widgets/ColourPicker.h"

#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

// FillFontListBox() tests the hook before calling it, so an unset one gives an empty calligraphy
// list instead of an exception.
std::function<QStringList()> FontPickerCalligraphyFonts;

namespace {

// Shared by three places: points in RenderTheLabel(), pixels in ShowJapSample() and the divisor in
// ScaleText(). They have to agree, or the scale shown would not match the sample.
constexpr int LargestDrawnSize = 200;
// The same grey as the #f0f0f0 in SampleLabel's style sheet, so both kinds of sample look alike.
const QColor SampleGround(0xF0, 0xF0, 0xF0);

// A list that keeps its first spelling of each family (compared in lower case).
struct FamilyList {
    // Insertion order is the order shown, which is why this is a plain list searched from the
    // start and not a set.
    QStringList names;
    bool has(const QString& f) const {
        const QString l = f.toLower();
        return std::any_of(names.begin(), names.end(), [&l](const QString& n) { return n.toLower() == l; });
    }
    void add(const QString& f) {
        // Empty names are dropped here, so callers may pass a failed lookup straight on.
        if (!f.isEmpty() && !has(f)) names << f;
    }
};

// The installed spelling of a family, or empty when it is not installed.
QString installedAs(const QString& family, const QStringList& installed) {
    // Returns the list's spelling, not the one asked for: "ms mincho" gives "MS Mincho" when that
    // is installed.
    const QString l = family.toLower();
    for (const QString& f : installed)
        if (f.toLower() == l) return f;
    return {};
}

QStringList japaneseFamilies() {
    // The program's own list wins once it is filled; until then Qt's font database is asked.
    return JapaneseFonts.isEmpty() ? QFontDatabase::families(QFontDatabase::Japanese) : JapaneseFonts;
}

}  // namespace

QStringList JapaneseFontOrder(const QStringList& calligraphy, const QStringList& defaults, const QStringList& japanese,
                              const std::function<QString(const QString&)>& resolve) {
    // The steps run from the most to the least preferred, and add() ignores repeats, so a family
    // stays at its first place. With calligraphy {B}, defaults {a, X}, japanese {A, B, C} and no
    // `resolve`, the result is B, A, C: "a" is found as "A", X is not installed, and the last loop
    // adds only C.
    FamilyList list;
    // These names are not checked against `japanese`; the caller passes installed ones.
    for (const QString& f : calligraphy) list.add(f);
    // The default calligraphy fonts the view does not hold, when installed.
    for (const QString& d : defaults) {
        if (d.isEmpty()) continue;
        QString found = installedAs(d, japanese);
        // The stored name is tried as it is first and resolved only when that fails. `resolve` may
        // be empty, and a name still not found is ignored by add().
        if (found.isEmpty() && resolve) found = installedAs(resolve(d), japanese);
        list.add(found);
    }
    // The interface font (Tahoma's place) when it has Japanese.
    if (resolve) list.add(installedAs(resolve(QStringLiteral("Tahoma")), japanese));
    for (const QString& f : japanese)
        if (f.contains(QStringLiteral("Adobe Kaiti"), Qt::CaseInsensitive)) {
            list.add(f);
            // Only the first such font moves up; further ones keep their place among the rest
            // below.
            break;
        }
    for (const QString& f : japanese) list.add(f);
    return list.names;
}

QStringList ListedFamilies(const QStringList& source, const QString& filter) {
    QStringList out;
    // An empty filter lets every name through but those with "@". The filter "ms" keeps "MS
    // Gothic" and drops "Comic MS", since only the beginning counts.
    const QString start = filter.toLower();
    for (const QString& f : source) {
        if (f.startsWith(QLatin1Char('@'))) continue;
        if (!start.isEmpty() && !f.toLower().startsWith(start)) continue;
        out << f;
    }
    return out;
}

QString ScaleText(int size) {
    if (size <= LargestDrawnSize) return {};
    // The cast keeps the division from being one of integers: 300 gives "1 : 1.50", not "1 :
    // 1.00".
    return QStringLiteral("1 : ") + QString::number(double(size) / LargestDrawnSize, 'f', 2);
}

TFDForm::TFDForm(const QFont& start, bool japaneseOnly, int minSize, int maxSize, QWidget* parent, int target,
                 bool russianSample)
    : QDialog(parent), japanese_(japaneseOnly), target_(target), minSize_(minSize), maxSize_(maxSize),
      russianSample_(russianSample) {
    setObjectName(QStringLiteral("FDForm"));
    setWindowFlag(Qt::Tool);
    // The window behind waits for the choice, however the dialog is shown.
    setWindowModality(Qt::ApplicationModal);
    // Order matters from here on: the controls are made first, then captioned and filled, then
    // given the starting font, and only then connected, so that setting the starting values runs
    // none of the handlers.
    auto* g = new QGridLayout(this);
    FontNameLabel = new QLabel(this);
    FontStyleLabel = new QLabel(this);
    FontSizeLabel = new QLabel(this);
    FamilyEdit = new QLineEdit(this);
    FamilyEdit->setObjectName(QStringLiteral("FamilyEdit"));
    FontListBox = new QListWidget(this);
    FontListBox->setObjectName(QStringLiteral("FontListBox"));
    FontListBox->setMinimumSize(203, 245);
    StyleBox = new QComboBox(this);
    // The index is read as two bits, 1 for bold and 2 for italic, so these four entries must keep
    // their order.
    StyleBox->addItems({QStringLiteral("Regular"), QStringLiteral("Bold"), QStringLiteral("Italic"),
                        QStringLiteral("Bold Italic")});
    SizeEdit = new QSpinBox(this);
    SizeEdit->setRange(minSize, maxSize);
    ScaleLabel = new QLabel(this);
    ScaleLabel->setObjectName(QStringLiteral("ScaleLabel"));
    ScaleLabel->hide();
    SampleLabel = new QLabel(this);
    SampleLabel->setAlignment(Qt::AlignCenter);
    SampleLabel->setWordWrap(true);
    SampleLabel->setFixedSize(236, 211);
    SampleLabel->setStyleSheet(QStringLiteral("background: #f0f0f0; border: 1px solid grey;"));
    JapSampleImage = new QLabel(this);
    JapSampleImage->setObjectName(QStringLiteral("JapSampleImage"));
    JapSampleImage->setFixedSize(236, 211);
    JapSampleImage->setStyleSheet(QStringLiteral("border: 1px solid grey;"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(this);
    g->addWidget(FontNameLabel, 0, 0);
    g->addWidget(FontStyleLabel, 0, 1);
    g->addWidget(FontSizeLabel, 0, 2);
    g->addWidget(FamilyEdit, 1, 0);
    g->addWidget(StyleBox, 1, 1);
    // The scale stands right of the size box, its right edge on the sample's,
    // so that the sample keeps its place when the scale appears.
    auto* size = new QHBoxLayout;
    SizeEdit->setFixedWidth(77);
    size->addWidget(SizeEdit);
    size->addStretch(1);
    size->addWidget(ScaleLabel);
    g->addLayout(size, 1, 2);
    g->addWidget(FontListBox, 2, 0, 2, 1);
    // Both samples share one grid cell; the mode decides below which of them is visible.
    g->addWidget(SampleLabel, 2, 1, 1, 2);
    g->addWidget(JapSampleImage, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CancelButton);
    buttons->addWidget(OKButton);
    g->addLayout(buttons, 3, 1, 1, 2);

    // Writes into the three labels and CancelButton, so they must exist by now.
    SwitchLanguage();
    FillFontListBox(false);
    JapSampleImage->setVisible(japanese_);
    SampleLabel->setVisible(!japanese_);
    // The sentence of the general mode: the Russian one only where the caller
    // allows it, in the Russian edition and interface.
    SampleLabel->setText(russianSample_ && RussianEdition && InterfaceLanguage == LangRussian
                             ? QStringLiteral("Тихо, тихо ползи, улитка, по склону Фудзи, вверх, до самых высот!")
                             : QStringLiteral("Oh snail!\nClimb Mount Fuji\nBut slowly, slowly..."));

    // The starting family when listed, else the first one.
    const QList<QListWidgetItem*> found = FontListBox->findItems(start.family(), Qt::MatchFixedString);
    if (!found.isEmpty()) FontListBox->setCurrentItem(found.first());
    else if (FontListBox->count() > 0) FontListBox->setCurrentRow(0);
    FamilyEdit->setText(FontListBox->currentItem() ? FontListBox->currentItem()->text() : start.family());
    // A font set in pixels reports a point size of -1; its pixel number is then used as it is,
    // without conversion. A font of 18 pixels starts the box at 18.
    const double startSize = start.pointSizeF() > 0 ? start.pointSizeF() : start.pixelSize();
    // When neither size is usable the box starts at minSize; otherwise the value is rounded and
    // held in the range, so 30 becomes 24 in the default 7 to 24.
    SizeEdit->setValue(std::clamp(int(std::lround(startSize > 0 ? startSize : minSize)), minSize, maxSize));
    // Bold and italic together give 1 + 2 = 3, the "Bold Italic" entry.
    StyleBox->setCurrentIndex((start.bold() ? 1 : 0) + (start.italic() ? 2 : 0));
    // The calligraphy view takes the family alone.
    if (target_ == 2 || target_ == 4)
        for (QWidget* w : {static_cast<QWidget*>(SizeEdit), static_cast<QWidget*>(FontSizeLabel),
                           static_cast<QWidget*>(StyleBox), static_cast<QWidget*>(FontStyleLabel),
                           static_cast<QWidget*>(ScaleLabel)})
            w->hide();

    // Letters, Backspace and Delete filter the list; other keys (digits,
    // blanks) leave it as it is.
    connect(FamilyEdit, &QLineEdit::textEdited, this, [this] {
        if (filterArmed_) FillFontListBox(true);
        // Each arming serves one edit. textEdited comes only from the user's changes, so the
        // setText() calls elsewhere never filter the list.
        filterArmed_ = false;
    });
    // The filter sees a key before the line edit does, so the flag is set by the time textEdited
    // arrives.
    FamilyEdit->installEventFilter(this);
    // A family reached by the keys or a click becomes the sample's.
    connect(FontListBox, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // Clearing and refilling the list also changes its current item, to null among others.
        // Without the focus test such a change could overwrite what is being typed.
        if (!item || !FontListBox->hasFocus()) return;
        FamilyEdit->setText(item->text());
        RenderTheLabel();
        ShowJapSample();
    });
    // A click on the item that is already current brings no currentItemChanged, so clicks are
    // handled on their own too.
    connect(FontListBox, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        FamilyEdit->setText(item->text());
        RenderTheLabel();
        ShowJapSample();
    });
    // A style change goes through the size check as well, so it redraws the samples without
    // enabling OK while the size is out of range.
    connect(StyleBox, &QComboBox::currentIndexChanged, this, [this] { sizeTextChanged(SizeEdit->text()); });
    connect(SizeEdit, &QSpinBox::textChanged, this, [this](const QString& t) { sizeTextChanged(t); });
    // What is typed counts before the box takes it (it takes only sizes in the range).
    if (auto* typed = SizeEdit->findChild<QLineEdit*>())
        connect(typed, &QLineEdit::textEdited, this, [this](const QString& t) { sizeTextChanged(t); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // The hook gets the font while the dialog is still open; without a hook the caller can use
        // Result() afterwards.
        if (Chosen) Chosen(Result());
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The starting values were set before the connections, so the first samples are drawn by hand.
    RenderTheLabel();
    ShowJapSample();
    if (QListWidgetItem* item = FontListBox->currentItem()) FontListBox->scrollToItem(item);
}

void TFDForm::SwitchLanguage() {
    // Every language but Russian gets the English captions, Italian included.
    const bool russian = InterfaceLanguage == LangRussian;
    setWindowTitle(russian ? QStringLiteral("Установка шрифта") : QStringLiteral("Font dialog"));
    FontNameLabel->setText(russian ? QStringLiteral("Шрифт") : QStringLiteral("Font name"));
    FontStyleLabel->setText(russian ? QStringLiteral("Стиль") : QStringLiteral("Style"));
    FontSizeLabel->setText(russian ? QStringLiteral("Размер") : QStringLiteral("Size"));
    CancelButton->setText(russian ? QStringLiteral("Отмена") : QStringLiteral("Cancel"));
}

QString TFDForm::JapaneseSampleText() const {
    // Depends on the dialog's largest size, not the current one, so the text stays the same while
    // the size is changed.
    return maxSize_ <= 50 ? QStringLiteral("日本語の漢字") : QStringLiteral("字");
}

// Rebuilds the list in the order of its source and leaves FamilyEdit alone. No item is selected
// here; the constructor does that after its first fill.
void TFDForm::FillFontListBox(bool Filtered) {
    QStringList source;
    if (japanese_) {
        QStringList defaults;
        for (const QString& d : DefaultKanjiFonts) defaults << d;
        source = JapaneseFontOrder(FontPickerCalligraphyFonts ? FontPickerCalligraphyFonts() : QStringList(), defaults,
                                   japaneseFamilies(), [](const QString& f) { return fonttable::resolveFontFamily(f); });
    } else {
        source = SystemFonts.isEmpty() ? QFontDatabase::families() : SystemFonts;
    }
    const QStringList shown = ListedFamilies(source, Filtered ? FamilyEdit->text() : QString());
    // Deletes the items, so no item pointer may be kept across a refill.
    FontListBox->clear();
    for (const QString& f : shown) {
        auto* item = new QListWidgetItem(f, FontListBox);
        // In the general mode each name is written in its own face; the Japanese mode uses the
        // list's font for all.
        QFont font = japanese_ ? FontListBox->font() : QFont(f);
        font.setPixelSize(13);
        item->setFont(font);
        item->setSizeHint(QSize(0, 30));
    }
}

QFont TFDForm::sampleFont() const {
    // The family is the text of the box, not the list's current item, since a name may be typed as
    // well as picked.
    QFont f(FamilyEdit->text());
    // Index 2 has only the second bit and gives plain italic; 3 has both.
    f.setBold(StyleBox->currentIndex() & 1);
    f.setItalic(StyleBox->currentIndex() & 2);
    return f;
}

QFont TFDForm::Result() const {
    QFont f = sampleFont();
    // sampleFont() leaves the size open; here it is the full size in points, not capped as in the
    // samples.
    f.setPointSize(SizeEdit->value());
    return f;
}

void TFDForm::sizeTextChanged(const QString& text) {
    bool ok = false;
    const int size = text.trimmed().toInt(&ok);
    // A size out of the range leaves nothing to hand over until corrected.
    if (!ok || size < minSize_ || size > maxSize_) {
        // The samples keep their last state meanwhile. With a range of 7 to 24, "30", "5" and an
        // empty text all end here.
        OKButton->setEnabled(false);
        return;
    }
    // The parsed number serves the check alone; the samples below read SizeEdit's value.
    OKButton->setEnabled(true);
    RenderTheLabel();
    ShowJapSample();
}

void TFDForm::RenderTheLabel() {
    QFont f = sampleFont();
    const int size = SizeEdit->value();
    // Above the largest drawn size the sample is drawn at it, with its scale.
    f.setPointSize(std::min(size, LargestDrawnSize));
    SampleLabel->setFont(f);
    const QString scale = ScaleText(size);
    ScaleLabel->setText(scale);
    // The target test repeats the constructor's choice: without it a size above 200 would show the
    // label again in the dialogs that offer no size.
    ScaleLabel->setVisible(!scale.isEmpty() && target_ != 2 && target_ != 4);
}

void TFDForm::ShowJapSample() {
    // The picture is hidden in the general mode, so nothing is drawn for it.
    if (!japanese_) return;
    QPixmap pm(JapSampleImage->size());
    pm.fill(SampleGround);
    QFont f = sampleFont();
    // setPixelSize() needs a size above zero, hence the lower bound of 1.
    f.setPixelSize(std::max(1, std::min(SizeEdit->value(), LargestDrawnSize)));
    QPainterPath path;
    // Drawn at the origin first, because the outline's extent is known only afterwards.
    path.addText(0, 0, f, JapaneseSampleText());
    const QRectF box = path.boundingRect();
    // Centres the inked shape, not the line of text. The picture is 236 by 211, so its centre is
    // (118, 105.5); an outline centred at (20, -19) moves by (98, 124.5).
    path.translate(pm.width() / 2.0 - box.center().x(), pm.height() / 2.0 - box.center().y());
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, Qt::black);
    // Painting has to end before the pixmap is handed to the label.
    p.end();
    JapSampleImage->setPixmap(pm);
}

void TFDForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // place_ is not cleared, so a point once given holds each time the dialog is shown.
    const QPoint want = place_.value_or(QCursor::pos() + QPoint(10, 10));
    // The size with the window frame, so that the frame is counted in the placing too.
    const QSize frame = frameGeometry().size();
    move(PickerPlace(want.x(), want.y(), frame.width(), frame.height()));
    if (QListWidgetItem* item = FontListBox->currentItem()) FontListBox->scrollToItem(item);
}

namespace {

bool filteringKey(const QKeyEvent* k) {
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) return true;
    const QString t = k->text();
    // Keys such as Shift alone carry no text and do not filter.
    if (t.size() != 1) return false;
    const QChar c = t.at(0);
    // The Cyrillic range runs from А to я; Ё and ё lie outside it and are named separately.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c.unicode() >= 0x0410 && c.unicode() <= 0x044F) || c.unicode() == 0x0401 || c.unicode() == 0x0451;
}

}  // namespace

bool TFDForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == FamilyEdit) {
        // Decided afresh at each key. Backspace in an empty box arms the flag without an edit
        // following; the next key or the loss of focus overwrites it.
        if (e->type() == QEvent::KeyPress) filterArmed_ = filteringKey(static_cast<QKeyEvent*>(e));
        else if (e->type() == QEvent::FocusOut) filterArmed_ = false;
        // A click in the family box selects its whole text, ready to be typed over.
        else if (e->type() == QEvent::MouseButtonRelease) FamilyEdit->selectAll();
    }
    // Down in the family box goes to the list's first family.
    if (watched == FamilyEdit && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down &&
        FontListBox->count() > 0) {
        FontListBox->setFocus();
        FontListBox->setCurrentRow(0);
        // When the first row is current already, no change signal comes, so the text and the
        // samples are brought up to date here.
        FamilyEdit->setText(FontListBox->item(0)->text());
        RenderTheLabel();
        ShowJapSample();
        // Keeps the key from the line edit, as the list has the focus now.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}
