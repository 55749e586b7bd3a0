#pragma once
// The "General settings" sub-page: panels, radical-button size, popup hints
// with their preview, word utility marks, speaker icons, and the commands
// group (data folder, updates, custom scaling, interface language, Tab key,
// maximum bitmap, device type). Settings without an "OK" apply at once.

#include <QFrame>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TItemHintCard;
class TLookUp;

class TGeneralSettingsPage : public QFrame {
    Q_OBJECT
public:
    explicit TGeneralSettingsPage(TLookUp& lu, QWidget* parent = nullptr);

    void JustBeforeShow();
    void SwitchLanguage();

    // After the interface language changed here (the main window switches its texts).
    std::function<void()> LanguageChanged;
    // After a speaker or utility-mark box changed (the views re-render).
    std::function<void()> SpeakersChanged;

    QComboBox* PanelNumberBox = nullptr;
    QCheckBox* SwapPanelsCheckBox = nullptr;
    QPushButton* PanelNumberApplyButton = nullptr;
    QComboBox* TableButtonBox = nullptr;
    QPushButton* TableButtonApplyButton = nullptr;
    // The picture of the layout of 1, 2 or 3 panels and the sample of the
    // radical buttons at 16, 24 and 48 pixels: only the chosen one shows.
    QLabel* PanelImages[3] = {};
    QLabel* ButtonImages[3] = {};
    QCheckBox* HintBoxes[8] = {};  // meaning, On, kun, utility; name, Japanese, strokes, shadow
    QPushButton* KHMinusOneButton = nullptr;
    QPushButton* KHPlusOneButton = nullptr;
    QPushButton* KHDefaultButton = nullptr;
    QCheckBox* PopupHintsForInterfaceElements = nullptr;
    // The previews of the kanji hint and the radical hint.
    TItemHintCard* KanjiHint = nullptr;
    TItemHintCard* RadicalHint = nullptr;
    QCheckBox* UtilityMarksInEntry = nullptr;
    QCheckBox* UtilityMarksInPhD = nullptr;
    QPushButton* UtilityMarkMinusButton = nullptr;
    QPushButton* UtilityMarkPlusButton = nullptr;
    QPushButton* UtilityMarkSizeDefaultButton = nullptr;
    QLabel* UtilityMarkImage = nullptr;
    QCheckBox* SpeakerInEntry = nullptr;
    QCheckBox* SpeakerInPhD = nullptr;
    QCheckBox* TranscriptionOnSpeaker = nullptr;
    QLabel* SpeakerImage = nullptr;
    QPushButton* SpeakerColorButton = nullptr;
    QPushButton* DefaultSpeakerColorButton = nullptr;
    QPushButton* OpenDataFolderButton = nullptr;
    QPushButton* CheckUpdatesButton = nullptr;
    QLineEdit* CustomScalingEdit = nullptr;
    QPushButton* CustomScalingSaveButton = nullptr;
    QComboBox* InterfaceLanguageBox = nullptr;
    QCheckBox* TabKeyCheckBox = nullptr;
    QLineEdit* MaxBmpWEdit = nullptr;
    QLineEdit* MaxBmpHEdit = nullptr;
    QPushButton* MaxBmpSaveButton = nullptr;
    QRadioButton* DeviceIsComputerRB = nullptr;
    QRadioButton* DeviceIsTabletRB = nullptr;
    // The Japanese voices of this machine and the online service (key VC).
    QLabel* VoiceLabel = nullptr;
    QComboBox* VoiceComboBox = nullptr;
    // The online voice's address (key VO) and key (key VK); used only
    // while the online voice is chosen.
    QLabel* OnlineAddressLabel = nullptr;
    QLineEdit* OnlineAddressEdit = nullptr;
    QLabel* OnlineKeyLabel = nullptr;
    QLineEdit* OnlineKeyEdit = nullptr;
    void checkOnlineFields();
    void FillVoiceList();
    // The work area is too narrow for the three panels' minimum widths.
    bool AlwaysTwoPanels() const;
    // The work area's width each panel count needs (said in the panel box's hint).
    struct PanelScreenWidths {
        int three = 0, two = 0;
    };
    PanelScreenWidths PanelScreenWidthsNeeded() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void panelsChanged();
    void writeDefaultLabels();
    void applyPanels();
    void tableButtonChanged();
    void applyTableButton();
    void hintsChanged();
    void redrawHintPreview();
    void drawUtilityMark();
    void drawSpeaker();
    void speakersChanged();
    void scalingChanged();
    void saveScaling();
    void bitmapChanged();
    void saveBitmap();
    bool ask(const QString& text);

    TLookUp& lu_;
    bool updating_ = false;
    QGroupBox* groups_[6] = {};
    QWidget* hintSizeRow_ = nullptr;  // places the label and buttons of the hint size
    QLabel* labels_[16] = {};
};
