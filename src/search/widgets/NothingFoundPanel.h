#pragma once
// The nothing-found panel: pops up over the entry area when a kanji search
// (or a word search) finds nothing, restates what was asked, offers the
// search in the other dictionary and closes itself after a chosen delay.

#include "search/NothingFound.h"

#include <QFrame>
#include <QSpacerItem>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

class TNothingFoundPanel : public QFrame {
    Q_OBJECT
public:
    explicit TNothingFoundPanel(QWidget* parent = nullptr);

    // The lines, buttons and boxes are made by the first ShowMessage; null before.

    QLabel* MainLabel = nullptr;
    QLabel* YouSpecifiedLabel = nullptr;
    QLabel* RadicalLabel = nullptr;
    QLabel* StrokesLabel = nullptr;
    QLabel* ReadingLabel = nullptr;
    QLabel* MeaningLabel = nullptr;
    QLabel* SearchModeLabel = nullptr;
    QLabel* LetterLabel = nullptr;
    QLabel* ModeLabel = nullptr;
    QLabel* SearchScopeLabel = nullptr;
    QLabel* ScopeLabel = nullptr;
    QLabel* DeepLabel = nullptr;
    QLabel* DeepEnabledLabel = nullptr;
    QLabel* DecompositionLabel = nullptr;
    QLabel* EnabledLabel = nullptr;
    QLabel* FurtherSearchLabel = nullptr;
    QPushButton* FurtherSearchButton = nullptr;
    QPushButton* OKButton = nullptr;
    QCheckBox* DontAskBox = nullptr;
    QCheckBox* JointSearchBox = nullptr;
    QCheckBox* TheCheckBox = nullptr;  // "Automatically close this"
    QLabel* AutoCloseLabel2 = nullptr;  // "and all similar messages", on the line below
    QLabel* AfterLabel = nullptr;
    QComboBox* SecBox = nullptr;
    QLabel* SecLabel = nullptr;
    QTimer* TimerNoRes = nullptr;

    // Settings key NR: the index of the seconds box, 9 for no closing.
    int CloseIndex = 3;
    search::NothingFoundInput Shown;
    // False while the search this panel offered runs.
    bool SearchWasFirst = true;

    // The search in the other dictionary; the further panel is the caller's.
    std::function<void(const search::NothingFoundInput& in)> FurtherSearch;
    std::function<void()> OpenScopePage;
    // "Don't offer" and "in one go": the radical table's menu items.
    std::function<void(bool offer)> SetOfferWordSearch;
    std::function<void(bool joint)> SetJointSearch;
    std::function<void()> Hidden;  // the focus goes back where it was

    void ShowMessage(const search::NothingFoundInput& in);
    void OKButtonClick();
    void CheckTheCheckBox();
    void SetTimerNoRes();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QSpacerItem* m_buttonGap = nullptr;  // between the two buttons; none when OK is alone
    void build();
    void place(QLabel* label, const QString& text);
    void fitLongLines();
};
