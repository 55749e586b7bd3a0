#pragma once
// The Kanji => Words box: four cells for the kanji of a compound word, kana
// syllables typed in romaji between them, small-tsu marks, the word length
// and the three position modes; in radical mode up to four radicals per
// cell. Kanji arrive from every kanji picture of the program
// (SendImageToPositioning), radicals from the radical table (SetRadical).
// What each click and key does lives in words/KanjiBoxModel; this widget
// draws the model and forwards its events.

#include "words/KanjiBoxModel.h"
#include "words/WordQuery.h"

#include <QGroupBox>
#include <QPoint>

#include <functional>
#include <utility>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace words {

class TWordSearch : public QGroupBox {
    Q_OBJECT
public:
    explicit TWordSearch(QWidget* parent = nullptr);

    void SendImageToPositioning(int code);
    void SendImageToThisPosition(int code, int cell);  // cell 1..4
    void SetRadical(int code);
    void SelectCell(int cell);       // radical mode: where SetRadical puts the next
    void SetTailLength(int length);  // as a digit typed into the kana input
    void ClearAll();
    void OnlyButtonClick();
    void TailsButtonClick();
    void FreeButtonClick();
    void SwitchToRadicalMode();
    void SwitchToNormalMode();
    void SwitchLanguage(int language);
    // Left and right arrows move the selected radical cell.
    bool FormKeyDown(int key);

    bool IsSpecified() const { return m_model.isSpecified(); }
    const BoxState& state() const { return m_model.state(); }
    const KanjiBoxModel& model() const { return m_model; }
    // A kanji shown elsewhere ends the arrows' hold on the radical just set.
    void ClearRadicalJustSet() { m_model.clearRadicalJustSet(); }
    // A search started: the arrows go back to the kanji results, and a search
    // by the radicals leaves no cell framed.
    void SearchStarted(bool byTheBox);
    // Before a search by the box: its gaps close where the search closes them.
    void CloseGaps();

    // The box's design size; radical mode's grids make it 2 taller (the
    // panel raises it by as much).
    static constexpr int DesignWidth = 256, DesignHeight = 64, RadicalHeight = 66;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Geometry of the drawn row, in the coordinates of Cells (for the
    // mouse and for tests).
    QRect cellRect(int cell) const;          // 1..4
    QPoint gapPoint(int gap) const;          // the small-tsu mark 1..3
    QRect quarterRect(int cell, int quarter) const;  // radical mode
    // Where a radical dragged to (x, y) lands, with x and y its picture's
    // top left in the box's own units (the first grid at x -2): cell, quarter.
    static std::pair<int, int> RadicalDropPlace(int x, int y);

    QWidget* Cells = nullptr;      // the drawn cell row
    QLineEdit* KanaInput = nullptr;
    QPushButton *OnlyButton, *TailsButton, *FreeButton, *ClearButton, *HelpButton;
    QLabel* ModeLabel = nullptr;
    QAction* CancelInput = nullptr;  // the kana input's menu
    // The window's floating hints: a kanji cell shows the kanji's hint, a
    // radical quarter the radical's name (the points are global).
    std::function<void(int kanji, QPoint global)> ShowKanjiHint;
    std::function<void(int radical, QPoint global)> ShowRadicalHint;
    std::function<void()> HideHint;
    // "About search for compound words": the help panel's chapter.
    std::function<void(const QString& chapter)> ShowHelpChapter;
    // The panel's Search button: it takes the focus when the box is ready.
    std::function<QWidget*()> SearchButton;
    // Where the picture of a cell being dragged stands now (null when none).
    QRect draggedCellRect() const;

Q_SIGNALS:
    void changed();
    // Something was put in from outside: the panel wants to be seen.
    void wantsShow();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class CellRow;
    void paintCells(QWidget* w);
    void updateAll();
    // updateAll, then the focus to the Search button or the kana input.
    void buttonCheck();
    void placeInput();
    void placeContents();
    void captions();
    int cellAt(QPoint p) const;
    int gapAt(QPoint p) const;
    int freeCellAt(QPoint p) const;
    QRect freeRect(int cell) const;
    bool kanaKey(int key, const QString& text);
    void hover(QPoint p);
    void hideHint();

    KanjiBoxModel m_model;
    int m_language = 1;
    // Mouse: the cell pressed, where, and a drag in progress.
    int m_pressCell = 0, m_pressQuarter = 0;
    QPoint m_pressPos, m_dragPos;
    bool m_dragging = false;
    int m_hinted = 0;  // the kanji or radical whose hint is shown; 0 none
    QRect m_hintedRect;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    bool m_placedRadical = false;  // the contents stand where radical mode has them
};

}  // namespace words
