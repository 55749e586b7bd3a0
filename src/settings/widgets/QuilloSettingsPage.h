#pragma once
// The "Quillo settings" sub-page: the handwriting pad's options (stroke
// width, radical cells, unrecognised strokes, splitting, partial search,
// kana, macros, colour, grid, canvas position) and the eight click actions
// on recognised radicals. Every change is in force at once; "Default" and
// "Cancel" (back to the last saved string) as on the other pages.

#include "settings/QuilloSettings.h"

#include <QFrame>
#include <QPointer>

#include <array>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;

class TQuilloSettingsForm : public QFrame {
    Q_OBJECT
public:
    // `stored` is the settings string kept by the main window (key QZ).
    explicit TQuilloSettingsForm(QString* stored, QWidget* parent = nullptr);

    void MakeSettingsFromString();
    void FormShow();
    void SwitchLanguage();
    QuilloSettings Values() const;
    // The string the controls give now.
    QString FormQuilloString() const { return Values().ToString(); }

    // After any change: the settings in force (the pad reads them).
    std::function<void(const QuilloSettings&)> Changed;
    // The radical-button size the defaults follow.
    std::function<int()> RadicalButtonSize;

    QComboBox* LineWidthComboBox = nullptr;
    QComboBox* RadCellSizeComboBox = nullptr;
    QComboBox* BlinkingComboBox = nullptr;
    QComboBox* SplittingComboBox = nullptr;
    QComboBox* PartialComboBox = nullptr;
    QCheckBox* KanaCheckBox = nullptr;
    QCheckBox* KanaWordCheckBox = nullptr;
    QCheckBox* MacrosCheckBox = nullptr;
    QCheckBox* ColorCheckBox = nullptr;
    QCheckBox* GridCheckBox = nullptr;
    QComboBox* CellsBox = nullptr;
    QCheckBox* CanvasBelowCheckBox = nullptr;
    QGroupBox* HotKeysGroupBox = nullptr;
    std::array<QComboBox*, 8> ClickBoxes{};
    QCheckBox* MoveHereCheckBox = nullptr;
    // Copies of the pad's two instant boxes, shown while "Keep all
    // checkboxes in this panel" is checked.
    QCheckBox* QuilloPartialSearchCheckBox = nullptr;
    QCheckBox* QuilloShowEntriesCheckBox = nullptr;
    // The pad's own boxes changed: the copies and the values follow.
    void SetInstantBoxes(bool showEntries, bool partialSearch);
    QPushButton* DefaultButton = nullptr;
    QPushButton* CancelButton = nullptr;
    // The two columns stand side by side when the width there is takes
    // them (the Russian texts are long), else the second under the first.
    bool SideBySide() const;
    int SideBySideWidth() const;   // what the two columns take side by side

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void arrangeColumns();
    int availableWidth() const;
    QBoxLayout* columns_ = nullptr;
    QLayout* leftColumn_ = nullptr;
    QLayout* rightColumn_ = nullptr;
    QPointer<QWidget> watchedViewport_;
    void setValues(const QuilloSettings& q);
    void changed();
    QString* stored_;
    QuilloSettings instant_;  // the two instant boxes, kept as read
    std::array<QLabel*, 6> labels_{};
    std::array<QLabel*, 8> clickLabels_{};
    bool updating_ = false;
};
