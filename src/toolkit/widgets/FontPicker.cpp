#include "toolkit/widgets/FontPicker.h"

#include "data/ProgramState.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

TFDForm::TFDForm(const QFont& start, bool japaneseOnly, int minSize, int maxSize, QWidget* parent)
    : QDialog(parent), japanese_(japaneseOnly) {
    setObjectName(QStringLiteral("FDForm"));
    setWindowTitle(Tr3(QStringLiteral("Выбор шрифта"), QStringLiteral("Font dialog"), QStringLiteral("Font dialog")));
    setWindowFlag(Qt::Tool);
    auto* g = new QGridLayout(this);
    FamilyEdit = new QLineEdit(this);
    FontListBox = new QListWidget(this);
    StyleBox = new QComboBox(this);
    StyleBox->addItems({QStringLiteral("Regular"), QStringLiteral("Bold"), QStringLiteral("Italic"),
                        QStringLiteral("Bold Italic")});
    SizeEdit = new QSpinBox(this);
    SizeEdit->setRange(minSize, maxSize);
    SampleLabel = new QLabel(this);
    SampleLabel->setAlignment(Qt::AlignCenter);
    SampleLabel->setWordWrap(true);
    SampleLabel->setMinimumSize(236, 211);
    SampleLabel->setStyleSheet(QStringLiteral("background: #f0f0f0; border: 1px solid grey;"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(Tr3(QStringLiteral("Отмена"), QStringLiteral("Cancel"), QStringLiteral("Annulla")), this);
    g->addWidget(new QLabel(Tr3(QStringLiteral("Шрифт"), QStringLiteral("Font name"), QStringLiteral("Font name")), this), 0, 0);
    g->addWidget(new QLabel(Tr3(QStringLiteral("Стиль"), QStringLiteral("Style"), QStringLiteral("Style")), this), 0, 1);
    g->addWidget(new QLabel(Tr3(QStringLiteral("Размер"), QStringLiteral("Size"), QStringLiteral("Size")), this), 0, 2);
    g->addWidget(FamilyEdit, 1, 0);
    g->addWidget(StyleBox, 1, 1);
    g->addWidget(SizeEdit, 1, 2);
    g->addWidget(FontListBox, 2, 0, 2, 1);
    g->addWidget(SampleLabel, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CancelButton);
    buttons->addWidget(OKButton);
    g->addLayout(buttons, 3, 1, 1, 2);

    QStringList families = QFontDatabase::families(japaneseOnly ? QFontDatabase::Japanese : QFontDatabase::Any);
    FontListBox->addItems(families);
    connect(FamilyEdit, &QLineEdit::textEdited, this, [this](const QString& t) { filter(t); });
    connect(FontListBox, &QListWidget::currentTextChanged, this, [this](const QString& f) {
        if (f.isEmpty()) return;
        FamilyEdit->setText(f);
        updateSample();
    });
    connect(StyleBox, &QComboBox::currentIndexChanged, this, [this] { updateSample(); });
    connect(SizeEdit, &QSpinBox::valueChanged, this, [this] { updateSample(); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (Chosen) Chosen(Result());
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    FamilyEdit->setText(start.family());
    StyleBox->setCurrentIndex((start.bold() ? 1 : 0) + (start.italic() ? 2 : 0));
    SizeEdit->setValue(std::clamp(start.pointSize() > 0 ? start.pointSize() : minSize, minSize, maxSize));
    const auto found = FontListBox->findItems(start.family(), Qt::MatchFixedString);
    if (!found.isEmpty()) FontListBox->setCurrentItem(found.first());
    updateSample();
}

QFont TFDForm::Result() const {
    QFont f(FamilyEdit->text());
    f.setPointSize(SizeEdit->value());
    f.setBold(StyleBox->currentIndex() & 1);
    f.setItalic(StyleBox->currentIndex() & 2);
    return f;
}

void TFDForm::filter(const QString& text) {
    // Typing narrows the list to the families that start with the text.
    for (int i = 0; i < FontListBox->count(); ++i)
        FontListBox->item(i)->setHidden(!FontListBox->item(i)->text().startsWith(text, Qt::CaseInsensitive));
    updateSample();
}

void TFDForm::updateSample() {
    QFont f = Result();
    // Very large sizes are shown reduced so the sample fits.
    if (f.pointSize() > 200) f.setPointSize(200);
    SampleLabel->setFont(f);
    SampleLabel->setText(japanese_ ? QStringLiteral("漢字")
                         : InterfaceLanguage == LangRussian ? QStringLiteral("Съешь же ещё этих мягких французских булок.")
                                                            : QStringLiteral("The quick brown fox jumps over the lazy dog."));
    OKButton->setEnabled(!FamilyEdit->text().trimmed().isEmpty());
}
