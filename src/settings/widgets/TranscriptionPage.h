#pragma once
// The "Transcription" sub-page: thirteen romaji choices and the long vowel,
// the script (romaji, Cyrillic in the Russian edition, hiragana, katakana),
// the kana options, a verdict naming the standard the choices match, the
// Hepburn and Kunrei presets, "Save" and "Cancel". Every change acts at once
// on CurrentTranscriptionSettings; "Save" makes it the stored string.

#include "settings/TranscriptionSettings.h"

#include <QFrame>
#include <QPixmap>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TTranscriptionForm : public QFrame {
    Q_OBJECT
public:
    // `stored` is the settings string the page saves into (key TR).
    explicit TTranscriptionForm(QString* stored, QWidget* parent = nullptr);

    void JustBeforeFrameShow();
    void SwitchLanguage();

    // Re-render what shows readings (the main window's entry, lists ...).
    std::function<void()> SettingsChanged;
    // A sample reading in the live settings, shown under the verdict; the
    // reading converters live above this layer, so the main window sets it.
    std::function<QString()> SampleText;
    // The same sample drawn as kana pictures while kana are chosen; a null
    // picture shows SampleText instead.
    std::function<QPixmap()> SamplePicture;

    QPushButton* HepburnButton = nullptr;
    QPushButton* KunreiButton = nullptr;
    QPushButton* TrOKButton = nullptr;
    QPushButton* TrCancelButton = nullptr;
    QLabel* TrCommonLabel = nullptr;
    QLabel* SampleLabel = nullptr;  // a reading in the chosen settings
    std::array<QRadioButton*, 4> SystemButtons{};  // romaji, Cyrillic, hiragana, katakana

private:
    void fromSettings(const TranscriptionSettings& s);
    TranscriptionSettings fromControls() const;
    void changed();
    void applySystemLayout();

    QString* stored_;
    bool updating_ = false;
    TranscriptionScript lastScript_ = TranscriptionScript::Romaji;
    std::array<QRadioButton*, 13> first_{};
    std::array<QRadioButton*, 13> second_{};
    std::array<QGroupBox*, 14> sections_{};
    std::array<QLabel*, 14> kana_{};  // Kana_shi ... Kana_o, shown with the kana scripts
    std::array<QGridLayout*, 14> radioGrids_{};
    bool centred_ = false;  // the sections' one row is in the middle (not romaji)
    std::array<QRadioButton*, 4> longVowel_{};  // ō ô o: ou
    QCheckBox* onByKatakana_ = nullptr;
    QCheckBox* noSquareBrackets_ = nullptr;
    QCheckBox* hintCheck_ = nullptr;
    QComboBox* hintCombo_ = nullptr;
    QGroupBox* systemBox_ = nullptr;
};
