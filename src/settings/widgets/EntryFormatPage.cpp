/*
 * Builds the tick boxes of the entry format and keeps them in step with an EntryFormatSettings
 * value. A click leads to changed(), which reads all controls afresh, greys what does not apply,
 * compares the choices with the stored string and reports them through LiveChanged. Only the OK
 * button writes the stored string; the constructor and the Cancel button load from it through
 * FormatInitialSetting. While code sets several boxes itself, updating_ silences their signals, so
 * that no half-made state is reported.
 */
#include "settings/widgets/EntryFormatPage.h"

#include "data/ProgramState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Boxes that depend on the one above them stand indented.
bool indented(int i) { return i == 6 || i == 7 || i == 10 || i == 11; }
}  // namespace

// The pointer is kept and not the text: it is read here and again on later clicks, so it must not
// be null and must outlive the form.
TEFForm::TEFForm(QString* stored, QWidget* parent) : QFrame(parent), stored_(stored) {
    setObjectName(QStringLiteral("EF"));
    auto* top = new QVBoxLayout(this);
    // Narrow side margins: the options page's scroll box has its own.
    top->setContentsMargins(2, top->contentsMargins().top(), 2, top->contentsMargins().bottom());
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel5"));
    panel->setFrameShape(QFrame::StyledPanel);
    // The light grey by palette: a style sheet would keep the page's font
    // from reaching the boxes when the options page narrows it.
    QPalette grey = panel->palette();
    grey.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
    panel->setPalette(grey);
    panel->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(panel);
    pl->setSpacing(3);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    // In the order of the digits of the stored string.
    static const char* const names[13] = {"MinorKunsBox",     "MinorMeaningsBox",        "LatinNamesBox",
                                          "ReduplicativeWordsBox", "RareFormsBox",       "RefBox",
                                          "Ref1Box",          "Ref2Box",                 "UsuallyBox",
                                          "CompoundWordsBox", "CompoundTranslationsBox", "ShortenBox",
                                          "InNamesBox"};
    // The index i ties everything together: the digit in the stored string, the place in Boxes,
    // the caption number and the indent. A new box in the middle shifts all of them.
    for (int i = 0; i < 13; ++i) {
        auto* b = new QCheckBox(panel);
        b->setObjectName(QString::fromLatin1(names[i]));
        Boxes[size_t(i)] = b;
        auto* row = new QHBoxLayout;
        row->addSpacing(indented(i) ? 20 : 0);
        row->addWidget(b);
        row->addStretch();
        pl->addLayout(row);
        // Boxes 6, 7 and 8 each have a small note underneath, kept as notes_ 0, 1 and 2; -1 means
        // no note.
        const int note = i == 6 ? 0 : i == 7 ? 1 : i == 8 ? 2 : -1;
        if (note >= 0) {
            auto* l = new QLabel(panel);
            l->setObjectName(QStringLiteral("Ref%1BoxLabel").arg(note + 1));
            l->setFont(small);
            notes_[size_t(note)] = l;
            auto* nr = new QHBoxLayout;
            nr->addSpacing(45);
            nr->addWidget(l);
            nr->addStretch();
            pl->addLayout(nr);
        }
        // toggled also fires when code calls setChecked, not just on a click, hence the test of
        // updating_ first.
        connect(b, &QCheckBox::toggled, this, [this, i](bool on) {
            if (updating_) return;
            // The references under RefBox follow it (rare forms re-tick them too).
            if (i == 4 || i == 5) {
                EntryFormatSettings f = Controls();
                f.ApplyRefBox();
                // Without the flag, setting box 6 would already run changed() while box 7 still
                // had its old tick.
                updating_ = true;
                Boxes[6]->setChecked(f.Ref1Box);
                Boxes[7]->setChecked(f.Ref2Box);
                updating_ = false;
            }
            (void)on;
            // Runs after the references are set, so the report carries the final state of all
            // boxes.
            changed();
        });
    }
    auto* cr = new QHBoxLayout;
    ChineseBox = new QCheckBox(panel);
    ChineseBox->setObjectName(QStringLiteral("ChineseBox"));
    ChineseComboBox = new QComboBox(panel);
    ChineseComboBox->setObjectName(QStringLiteral("ChineseComboBox"));
    // Filled before the signal is connected: the first item moves the index from -1 to 0, and
    // changed() would then use buttons that do not exist yet.
    for (int k = 0; k < 3; ++k) ChineseComboBox->addItem(EntryFormatScriptItem(k));
    cr->addWidget(ChineseBox);
    cr->addWidget(ChineseComboBox);
    cr->addStretch();
    pl->addLayout(cr);
    connect(ChineseBox, &QCheckBox::toggled, this, [this] { changed(); });
    connect(ChineseComboBox, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    top->addWidget(panel);

    auto* br = new QHBoxLayout;
    FormatDefaultButton = new QPushButton(this);
    FormatDefaultButton->setObjectName(QStringLiteral("FormatDefaultButton"));
    FormatOKButton = new QPushButton(this);
    FormatOKButton->setObjectName(QStringLiteral("FormatOKButton"));
    FormatCancelButton = new QPushButton(this);
    FormatCancelButton->setObjectName(QStringLiteral("FormatCancelButton"));
    // The three share the row equally, so that it narrows with the column
    // (as designed they are 115 wide, which is their width on a page of 372).
    for (QPushButton* b : {FormatDefaultButton, FormatOKButton, FormatCancelButton}) br->addWidget(b, 1);
    top->addLayout(br);
    // Loads the defaults into the controls only. The stored string stays as it is until the OK
    // button is pressed, so Cancel can still undo this.
    connect(FormatDefaultButton, &QPushButton::clicked, this, [this] {
        setControls(EntryFormatSettings::FromString(EntryFormatSettings::DefaultString(), russian()));
        changed();
    });
    connect(FormatOKButton, &QPushButton::clicked, this, [this] {
        *stored_ = Controls().ToString(russian());
        // Called after the store, so that the comparison with the stored string now matches and
        // both OK and Cancel go grey.
        changed();
        if (Saved) Saved();
    });
    connect(FormatCancelButton, &QPushButton::clicked, this, [this] {
        FormatInitialSetting();
    });
    setMaximumWidth(520);
    SwitchLanguage();
    // LiveChanged cannot be set yet while the constructor runs, so this first pass arranges the
    // controls without reporting to anyone.
    FormatInitialSetting();
}

bool TEFForm::russian() const { return InterfaceLanguage == LangRussian; }

EntryFormatSettings TEFForm::Controls() const {
    EntryFormatSettings f;
    // Boxes() gives pointers into f, so the loop writes straight into the value that is returned.
    auto boxes = f.Boxes();
    for (int i = 0; i < 13; ++i) *boxes[size_t(i)] = Boxes[size_t(i)]->isChecked();
    f.ChineseBox = ChineseBox->isChecked();
    // The script list is shown for Russian only; in the other languages its index is ignored and 0
    // is used.
    f.ChineseComboBox = russian() ? ChineseComboBox->currentIndex() : 0;
    return f;
}

// Sets all controls silently and does not call changed() itself. Each caller must do so
// afterwards, or the greyed boxes and the buttons would keep their old state.
void TEFForm::setControls(const EntryFormatSettings& f) {
    updating_ = true;
    const auto v = f.BoxValues();
    for (int i = 0; i < 13; ++i) Boxes[size_t(i)]->setChecked(v[size_t(i)]);
    ChineseBox->setChecked(f.ChineseBox);
    ChineseComboBox->setCurrentIndex(f.ChineseComboBox);
    updating_ = false;
}

void TEFForm::FormatInitialSetting() {
    setControls(EntryFormatSettings::FromString(*stored_, russian()));
    changed();
}

// The one place that derives the look of the page from the ticks. It starts from the controls each
// time and not from what was toggled, so it can be called after any change.
void TEFForm::changed() {
    if (updating_) return;
    const EntryFormatSettings f = Controls();
    // One condition governs both references and their notes; the third note belongs to box 8 and
    // is never greyed here.
    Boxes[6]->setEnabled(f.Ref1Available());
    Boxes[7]->setEnabled(f.Ref1Available());
    notes_[0]->setEnabled(f.Ref1Available());
    notes_[1]->setEnabled(f.Ref1Available());
    Boxes[10]->setEnabled(f.CompoundTranslationsAvailable());
    Boxes[11]->setEnabled(f.ShortenAvailable());
    ChineseComboBox->setVisible(russian() && f.ChineseBox);
    FormatDefaultButton->setEnabled(!f.IsDefault(russian()));
    // Choices equal to the stored string leave nothing to save or to cancel, so both buttons
    // follow this one test. Ticking a box and unticking it again greys them once more.
    const bool actual = f.SameAs(*stored_, russian());
    FormatOKButton->setEnabled(!actual);
    FormatCancelButton->setEnabled(!actual);
    // Reported on Cancel and Default too, so the listener also sees the choices being taken back.
    if (LiveChanged) LiveChanged(f);
}

// Captions are numbered in one run: 0-12 the boxes, 13-15 the notes, 16 the Chinese box, 17-19 the
// buttons. Only texts are set here; what is enabled or visible is decided in changed().
void TEFForm::SwitchLanguage() {
    const int lang = InterfaceLanguage;
    for (int i = 0; i < 13; ++i) Boxes[size_t(i)]->setText(EntryFormatCaption(i, lang));
    for (int k = 0; k < 3; ++k) notes_[size_t(k)]->setText(EntryFormatCaption(13 + k, lang));
    ChineseBox->setText(EntryFormatCaption(16, lang));
    FormatOKButton->setText(EntryFormatCaption(17, lang));
    FormatCancelButton->setText(EntryFormatCaption(18, lang));
    FormatDefaultButton->setText(EntryFormatCaption(19, lang));
    ChineseBox->setToolTip(lang == LangRussian ? QStringLiteral("Путунхуа — пекинский диалект\nсовременного китайского языка")
                                               : QString());
}
