#include "settings/widgets/TranscriptionPage.h"

#include "data/ProgramState.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

struct Section {
    const char* name;  // of the kana caption, "Kana_" + name
    const char16_t* sample;
    const char* first;
    const char* second;
    const char* cyrillic;  // the trailing blanks keep the captions apart
    const char16_t* hiragana;
    const char16_t* katakana;
};
// Row by row as the digits 1-13 run.
const Section kSections[13] = {
    {"shi", u"シ", "shi", "si", "си ", u"し", u"シ"},
    {"sha", u"シャ", "sha", "sya", "ся ", u"しゃ", u"シャ"},
    {"tsu", u"ツ", "tsu", "tu", "цу", u"つ", u"ツ"},
    {"ji", u"ジ", "ji", "zi", "дзи ", u"じ", u"ジ"},
    {"ja", u"ジャ", "ja", "zya", "дзя ", u"じゃ", u"ジャ"},
    {"zu", u"ヅ", "zu", "du", "дзу ", u"づ", u"ヅ"},
    {"chi", u"チ", "chi", "ti", "ти ", u"ち", u"チ"},
    {"cha", u"チャ", "cha", "tya", "тя ", u"ちゃ", u"チャ"},
    {"fu", u"フ", "fu", "hu", "фу ", u"ふ", u"フ"},
    {"mma", u"ンマ", "mma", "nma", "мма ", u"んま", u"ンマ"},
    {"ha", u"は", "-wa", "-ha", "-ва ", u"は", u"ハ"},
    {"wo", u"を", "-o", "-wo", "-o ", u"を", u"ヲ"},
    {"des", u"です", "des", "desu", "дэс ", u"です", u"デス"},
};
// The long o as the kana scripts write it.
constexpr const char16_t* kLongOHiragana = u"おう";
constexpr const char16_t* kLongOKatakana = u"オー";

bool* pairDigit(TranscriptionSettings& s, int i) {
    bool* d[13] = {&s.B_si, &s.B_sya, &s.B_tu, &s.B_zi, &s.B_zya, &s.B_du, &s.B_ti,
                   &s.B_tya, &s.B_hu, &s.B_nma, &s.B_ha, &s.B_wo, &s.B_desu};
    return d[i];
}

QString tr3(const char* en, const char* ru, const char* it) {
    return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it));
}

// The sample line: wrapped text, or the kana picture at its own size when
// the page has room and drawn smaller when it has not, so that a narrow
// options column neither cuts it at both ends nor scrolls sideways.
class SampleLine : public QLabel {
public:
    using QLabel::QLabel;
    void setSample(const QPixmap& picture, const QString& text) {
        picture_ = picture;
        // A wrapping label asks its height of the text alone: none for a picture.
        setWordWrap(picture_.isNull());
        if (picture_.isNull()) setText(text);
        else fit();
        updateGeometry();
    }
    // The picture's own width is wished for, none is needed. The line never
    // gets lower than it has been (two lines at least), so that a change of
    // script does not move the buttons below it under the pointer.
    QSize sizeHint() const override {
        QSize s = QLabel::sizeHint();
        if (!picture_.isNull()) {
            const QMargins m = contentsMargins();
            s = picture_.size() + QSize(m.left() + m.right(), m.top() + m.bottom());
        }
        return QSize(s.width(), keptHeight(s.height()));
    }
    QSize minimumSizeHint() const override {
        if (picture_.isNull()) {
            const QSize s = QLabel::minimumSizeHint();
            return QSize(s.width(), keptHeight(s.height()));
        }
        return QSize(1, sizeHint().height());
    }
    int heightForWidth(int w) const override { return keptHeight(QLabel::heightForWidth(w)); }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        if (!picture_.isNull()) fit();
    }

private:
    int keptHeight(int h) const {
        tallest_ = std::max({tallest_, h, 2 * fontMetrics().lineSpacing() + 4});
        return tallest_;
    }
    void fit() {
        const int room = contentsRect().width();
        setPixmap(room > 0 && picture_.width() > room ? picture_.scaledToWidth(room, Qt::SmoothTransformation)
                                                      : picture_);
    }
    QPixmap picture_;
    mutable int tallest_ = 0;
};

}  // namespace

TTranscriptionForm::TTranscriptionForm(QString* stored, QWidget* parent) : QFrame(parent), stored_(stored) {
    setObjectName(QStringLiteral("Tr"));
    auto* top = new QVBoxLayout(this);
    // Narrow side margins: the options page's scroll box has its own.
    top->setContentsMargins(2, top->contentsMargins().top(), 2, top->contentsMargins().bottom());
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    QFont sampleFont = font();
    sampleFont.setPointSize(18);
    QFont kanaFont = font();
    kanaFont.setPointSize(10);
    for (int i = 0; i < 14; ++i) {
        auto* box = new QGroupBox(this);
        sections_[size_t(i)] = box;
        auto* bl = new QHBoxLayout(box);
        bl->setContentsMargins(4, 2, 4, 2);
        auto* sample = new QLabel(i < 13 ? QString::fromUtf16(kSections[i].sample) : QStringLiteral("おう"), box);
        sample->setFont(sampleFont);
        sample->setStyleSheet(QStringLiteral("color: #800000"));
        bl->addWidget(sample);
        // The kana scripts name the section's syllable beside its one button.
        auto* kana = new QLabel(box);
        kana->setObjectName(QStringLiteral("Kana_") + QString::fromLatin1(i < 13 ? kSections[i].name : "o"));
        kana->setFont(kanaFont);
        // Its rows are the buttons' rows: a taller kana face must not heighten them.
        kana->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        kana->hide();
        kana_[size_t(i)] = kana;
        auto* radios = new QGridLayout;
        // The one-blank caption of a kana button is the gap before its kana.
        radios->setHorizontalSpacing(0);
        radioGrids_[size_t(i)] = radios;
        auto* group = new QButtonGroup(box);
        if (i < 13) {
            first_[size_t(i)] = new QRadioButton(QString::fromLatin1(kSections[i].first), box);
            second_[size_t(i)] = new QRadioButton(QString::fromLatin1(kSections[i].second), box);
            group->addButton(first_[size_t(i)]);
            group->addButton(second_[size_t(i)]);
            radios->addWidget(first_[size_t(i)], 0, 0);
            radios->addWidget(kana, 0, 1);
            radios->addWidget(second_[size_t(i)], 1, 0, 1, 2);
        } else {
            // ō ô in the first column, o: ou in the last; the kana between.
            const char16_t* marks[] = {u"ō", u"ô", u"o:", u"ou"};
            for (int k = 0; k < 4; ++k) {
                longVowel_[size_t(k)] = new QRadioButton(QString::fromUtf16(marks[k]), box);
                group->addButton(longVowel_[size_t(k)]);
                radios->addWidget(longVowel_[size_t(k)], k % 2, k / 2 * 2);
            }
            radios->addWidget(kana, 0, 1);
        }
        bl->addLayout(radios);
        // The box keeps the height of its two rows when one button spans them.
        box->setMinimumHeight(box->sizeHint().height());
        connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
            if (on) changed();
        });
        if (i < 13) grid->addWidget(box, i / 3, i % 3);
        else grid->addWidget(box, 4, 1, 1, 2);
    }
    top->addLayout(grid);

    TrCommonLabel = new QLabel(this);
    TrCommonLabel->setObjectName(QStringLiteral("TrCommonLabel"));
    TrCommonLabel->setWordWrap(true);
    TrCommonLabel->setAlignment(Qt::AlignCenter);
    QFont vf(QStringLiteral("Liberation Serif"));
    vf.setPointSize(12);
    TrCommonLabel->setFont(vf);
    TrCommonLabel->setMinimumHeight(44);
    top->addWidget(TrCommonLabel);
    SampleLabel = new SampleLine(this);
    SampleLabel->setObjectName(QStringLiteral("TrSampleLabel"));
    SampleLabel->setAlignment(Qt::AlignCenter);
    top->addWidget(SampleLabel);

    onByKatakana_ = new QCheckBox(this);
    noSquareBrackets_ = new QCheckBox(this);
    hintCheck_ = new QCheckBox(this);
    hintCombo_ = new QComboBox(this);
    auto* hintRow = new QHBoxLayout;
    hintRow->addWidget(hintCheck_);
    hintRow->addWidget(hintCombo_);
    hintRow->addStretch();
    top->addWidget(onByKatakana_);
    top->addWidget(noSquareBrackets_);
    top->addLayout(hintRow);
    for (QCheckBox* c : {onByKatakana_, noSquareBrackets_, hintCheck_})
        connect(c, &QCheckBox::toggled, this, [this] { changed(); });
    connect(hintCombo_, &QComboBox::currentIndexChanged, this, [this] { changed(); });

    auto* bottom = new QHBoxLayout;
    systemBox_ = new QGroupBox(this);
    auto* sl = new QVBoxLayout(systemBox_);
    auto* sg = new QButtonGroup(systemBox_);
    const char* systems[] = {"romaji", "cyrillic", "hiragana", "katakana"};
    for (int k = 0; k < 4; ++k) {
        SystemButtons[size_t(k)] = new QRadioButton(QString::fromLatin1(systems[k]), systemBox_);
        SystemButtons[size_t(k)]->setStyleSheet(QStringLiteral("color: #800000"));
        sg->addButton(SystemButtons[size_t(k)]);
        sl->addWidget(SystemButtons[size_t(k)]);
    }
    // Cyrillic is offered by the Russian edition only.
    SystemButtons[1]->setVisible(RussianEdition);
    connect(sg, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on) changed();
    });
    bottom->addWidget(systemBox_);
    auto* buttons = new QGridLayout;
    HepburnButton = new QPushButton(this);
    KunreiButton = new QPushButton(this);
    TrOKButton = new QPushButton(this);
    TrCancelButton = new QPushButton(this);
    buttons->addWidget(HepburnButton, 0, 0, 1, 2);
    buttons->addWidget(KunreiButton, 1, 0, 1, 2);
    buttons->addWidget(TrOKButton, 2, 0);
    buttons->addWidget(TrCancelButton, 2, 1);
    bottom->addLayout(buttons);
    top->addLayout(bottom);

    connect(HepburnButton, &QPushButton::clicked, this, [this] {
        TranscriptionSettings s = fromControls();
        s.ApplyHepburn();
        fromSettings(s);
        changed();
    });
    connect(KunreiButton, &QPushButton::clicked, this, [this] {
        TranscriptionSettings s = fromControls();
        s.ApplyKunrei();
        fromSettings(s);
        changed();
    });
    connect(TrOKButton, &QPushButton::clicked, this, [this] {
        // "Cancel" keeps its state; now it would only put back what was saved.
        const bool cancel = TrCancelButton->isEnabled();
        *stored_ = CurrentTranscriptionSettings.ToString();
        changed();
        // Saved, so nothing is left to save, even where a kana page cannot
        // show the stored romaji forms it kept.
        TrOKButton->setEnabled(false);
        TrCancelButton->setEnabled(cancel);
    });
    connect(TrCancelButton, &QPushButton::clicked, this, [this] {
        fromSettings(TranscriptionSettings::FromString(*stored_));
        changed();
        // The stored settings are back: nothing to save (as after "Save").
        TrOKButton->setEnabled(false);
    });
    // What a change of script hides keeps its room: the rows below (and the
    // Save and Cancel buttons) stay where the pointer left them.
    std::vector<QWidget*> changing = {onByKatakana_, noSquareBrackets_, hintCheck_, hintCombo_};
    for (int i = 0; i < 13; ++i) changing.push_back(second_[size_t(i)]);
    for (QRadioButton* r : longVowel_) changing.push_back(r);
    for (QWidget* w : changing) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    setMaximumWidth(520);
    SwitchLanguage();
    fromSettings(TranscriptionSettings::FromString(*stored_));
}

void TTranscriptionForm::fromSettings(const TranscriptionSettings& s0) {
    updating_ = true;
    TranscriptionSettings s = s0;
    for (int i = 0; i < 13; ++i) {
        const bool second = *pairDigit(s, i);
        (second ? second_ : first_)[size_t(i)]->setChecked(true);
    }
    longVowel_[size_t(s.LongVowel)]->setChecked(true);
    SystemButtons[size_t(s.Script)]->setChecked(true);
    onByKatakana_->setChecked(s.OnByKatakana);
    noSquareBrackets_->setChecked(s.NoSquareBrackets);
    hintCheck_->setChecked(s.TranscriptionHintCheckBox);
    hintCombo_->setCurrentIndex(s.TranscriptionHintComboBox == 1 ? 1 : 0);
    lastScript_ = s.Script;
    updating_ = false;
}

TranscriptionSettings TTranscriptionForm::fromControls() const {
    TranscriptionSettings s;
    for (int i = 0; i < 13; ++i) *pairDigit(s, i) = second_[size_t(i)]->isChecked();
    for (int k = 0; k < 4; ++k)
        if (longVowel_[size_t(k)]->isChecked()) s.LongVowel = static_cast<LongVowelStyle>(k);
    for (int k = 0; k < 4; ++k)
        if (SystemButtons[size_t(k)]->isChecked()) s.Script = static_cast<TranscriptionScript>(k);
    s.OnByKatakana = onByKatakana_->isChecked();
    s.NoSquareBrackets = noSquareBrackets_->isChecked();
    s.TranscriptionHintCheckBox = hintCheck_->isChecked();
    s.TranscriptionHintComboBox = hintCombo_->currentIndex() == 1 ? 1 : 0;
    return s;
}

void TTranscriptionForm::applySystemLayout() {
    const TranscriptionSettings s = fromControls();
    const bool romaji = s.B_romaji(), cyr = s.B_cyrillic(), kana = s.B_hiragana() || s.B_katakana();
    // Outside romaji only the first forms exist; their captions name the script's own forms.
    for (int i = 0; i < 13; ++i) {
        second_[size_t(i)]->setVisible(romaji);
        first_[size_t(i)]->setText(cyr ? QString::fromUtf8(kSections[i].cyrillic)
                                       : kana ? QStringLiteral(" ") : QString::fromLatin1(kSections[i].first));
    }
    longVowel_[1]->setVisible(romaji);
    longVowel_[3]->setVisible(romaji);
    longVowel_[2]->setVisible(!kana);
    // The kana scripts caption each section by its kana in the chosen script.
    const bool katakana = s.B_katakana();
    for (int i = 0; i < 14; ++i) {
        const char16_t* k = i < 13 ? (katakana ? kSections[i].katakana : kSections[i].hiragana)
                                   : (katakana ? kLongOKatakana : kLongOHiragana);
        kana_[size_t(i)]->setText(QString::fromUtf16(k));
        kana_[size_t(i)]->setVisible(kana);
    }
    // Outside romaji each section's one row stands in the middle of its box.
    if (centred_ != !romaji) {
        centred_ = !romaji;
        const Qt::Alignment middle = centred_ ? Qt::Alignment(Qt::AlignVCenter) : Qt::Alignment();
        const int rows = centred_ ? 2 : 1;
        const auto place = [&](QGridLayout* g, QWidget* w, int column) {
            g->removeWidget(w);
            g->addWidget(w, 0, column, rows, 1, middle);
        };
        for (int i = 0; i < 13; ++i) {
            place(radioGrids_[size_t(i)], first_[size_t(i)], 0);
            place(radioGrids_[size_t(i)], kana_[size_t(i)], 1);
        }
        place(radioGrids_[13], longVowel_[0], 0);
        place(radioGrids_[13], kana_[13], 1);
        place(radioGrids_[13], longVowel_[2], 2);
    }
    onByKatakana_->setVisible(s.B_hiragana());
    noSquareBrackets_->setVisible(kana);
    hintCheck_->setVisible(kana);
    hintCombo_->setVisible(RussianEdition && kana && s.TranscriptionHintCheckBox);
}

void TTranscriptionForm::changed() {
    if (updating_) return;
    TranscriptionSettings s = fromControls();
    TranscriptionSettings kept = TranscriptionSettings::FromString(*stored_);
    {
        // Outside romaji each section keeps only its first form, checked; back
        // in romaji the stored romaji choices return.
        const bool switched = s.Script != lastScript_;
        updating_ = true;
        for (int i = 0; i < 13; ++i) {
            const bool second =
                s.B_romaji() && (switched ? *pairDigit(kept, i) : second_[size_t(i)]->isChecked());
            (second ? second_ : first_)[size_t(i)]->setChecked(true);
        }
        // A new script sets the long vowel once: romaji takes the stored one
        // back; the others offer "ō" (an "o:" already chosen stays, hidden in
        // kana). Later, what the buttons show is what is in force and saved.
        if (switched && s.B_romaji()) longVowel_[size_t(kept.LongVowel)]->setChecked(true);
        else if (switched && !longVowel_[2]->isChecked()) longVowel_[0]->setChecked(true);
        updating_ = false;
        lastScript_ = s.Script;
        s = fromControls();
    }
    // Outside romaji the stored romaji forms are kept, as they come back with it.
    if (!s.B_romaji())
        for (int i = 0; i < 13; ++i) *pairDigit(s, i) = *pairDigit(kept, i);
    CurrentTranscriptionSettings = s;
    applySystemLayout();
    const int v = s.Verdict();
    TrCommonLabel->setText(TranscriptionVerdictText(v, InterfaceLanguage));
    // The verdict keeps the height of its longest text so far.
    if (TrCommonLabel->width() > 0)
        TrCommonLabel->setMinimumHeight(std::max(TrCommonLabel->minimumHeight(), TrCommonLabel->heightForWidth(TrCommonLabel->width())));
    HepburnButton->setEnabled(v != 4);
    KunreiButton->setEnabled(v != 8);
    // The comparison reads each section's buttons as they stand, so a script
    // without romaji forms differs from a stored second form.
    TranscriptionSettings shown = s;
    for (int i = 0; i < 13; ++i) *pairDigit(shown, i) = second_[size_t(i)]->isChecked();
    const bool actual = shown.ToString() == *stored_;
    TrOKButton->setEnabled(!actual);
    TrCancelButton->setEnabled(!actual);
    static_cast<SampleLine*>(SampleLabel)
        ->setSample(SamplePicture ? SamplePicture() : QPixmap(), SampleText ? SampleText() : QString());
    if (SettingsChanged) SettingsChanged();
}

void TTranscriptionForm::JustBeforeFrameShow() {
    SwitchLanguage();
    // Choices left unsaved when the page was left are dropped: the saved
    // settings are in force again.
    fromSettings(TranscriptionSettings::FromString(*stored_));
    changed();
    if (TrOKButton->isEnabled()) TrOKButton->setFocus();
}

void TTranscriptionForm::SwitchLanguage() {
    HepburnButton->setText(tr3("Hepburn romaji settings", "Установки Хэпберна", "Impostazioni Hepburn romaji"));
    KunreiButton->setText(tr3("Kunrei romaji settings", "Установки Кунрэй", "Impostazioni Kunrei romaji"));
    TrOKButton->setText(tr3("Save", "Сохранить", "Salva"));
    TrCancelButton->setText(tr3("Cancel", "Отмена", "Cancella"));
    SystemButtons[0]->setText(tr3("romaji", "латиница", "romaji"));
    SystemButtons[1]->setText(tr3("cyrillics", "кириллица", "alfabeto cirillico"));
    SystemButtons[2]->setText(tr3("hiragana", "хирагана", "hiragana"));
    SystemButtons[3]->setText(tr3("katakana", "катакана", "katakana"));
    onByKatakana_->setText(tr3("except single Chinese readings  (katakana)", "кроме одиночных онъёми (катаканой)",
                               "tranne le singole letture cinesi  (katakana)"));
    noSquareBrackets_->setText(tr3("without square brackets", "без квадратных скобок", "senza parentesi quadre"));
    const char* hintEn = RussianEdition ? "show popup hints" : "show popup hints with romaji transcription";
    hintCheck_->setText(tr3(hintEn, "всплывающие подсказки", "show popup hints with romaji transcription"));
    const int idx = hintCombo_->currentIndex();
    hintCombo_->blockSignals(true);
    hintCombo_->clear();
    if (InterfaceLanguage == LangRussian)
        hintCombo_->addItems({QStringLiteral("кириллицей"), QStringLiteral("латиницей")});
    else
        hintCombo_->addItems({QStringLiteral("in cyrillic"), QStringLiteral("in romaji")});
    hintCombo_->setCurrentIndex(idx < 0 ? 0 : idx);
    hintCombo_->blockSignals(false);
    TrCommonLabel->setText(TranscriptionVerdictText(CurrentTranscriptionSettings.Verdict(), InterfaceLanguage));
}
