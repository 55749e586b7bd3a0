#pragma once
// The "Entry format" sub-page: which parts of a kanji entry are shown.
// Every change acts at once through LiveChanged; "Save" makes the choices
// the stored string (key EF), "Cancel" returns to it, "Default" ticks all.

#include "settings/EntryFormatSettings.h"

#include <QFrame>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TEFForm : public QFrame {
    Q_OBJECT
public:
    explicit TEFForm(QString* stored, QWidget* parent = nullptr);

    void FormatInitialSetting();
    void SwitchLanguage();
    EntryFormatSettings Controls() const;

    std::function<void(const EntryFormatSettings&)> LiveChanged;
    std::function<void()> Saved;

    std::array<QCheckBox*, 13> Boxes{};
    QCheckBox* ChineseBox = nullptr;
    QComboBox* ChineseComboBox = nullptr;
    QPushButton* FormatDefaultButton = nullptr;
    QPushButton* FormatOKButton = nullptr;
    QPushButton* FormatCancelButton = nullptr;

private:
    void setControls(const EntryFormatSettings& f);
    void changed();
    bool russian() const;

    QString* stored_;
    bool updating_ = false;
    std::array<QLabel*, 3> notes_{};
};
