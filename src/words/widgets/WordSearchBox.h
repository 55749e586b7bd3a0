#pragma once
// The Kanji => Words box: four cells for the kanji of a compound word and
// the three position modes. Kanji arrive from every kanji picture of the
// program (SendImageToPositioning); a click on a filled cell empties it and
// a click on an emptied cell brings its kanji back.
//
// Stand-in: kana typed into a cell, the small-tsu marks, the word length,
// dragging between cells and the radical mode are not built yet; the
// position search itself (words/WordQuery) already reads all of them.

#include "words/WordQuery.h"

#include <QGroupBox>

#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace words {

class TWordSearch : public QGroupBox {
    Q_OBJECT
public:
    explicit TWordSearch(QWidget* parent = nullptr);

    void SendImageToPositioning(int code);
    void SendImageToThisPosition(int code, int cell);  // cell 1..4
    void ClearAll();
    void OnlyButtonClick();
    void TailsButtonClick();
    void FreeButtonClick();
    void SwitchLanguage(int language);

    bool IsSpecified() const { return m_state.isSpecified(); }
    const BoxState& state() const { return m_state; }
    std::function<QString(int)> kanjiText;  // character of a kanji number

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void redraw();
    void setMode(BoxMode m);
    BoxState m_state;
    std::array<int, 4> m_old{};
    std::array<QLabel*, 4> m_cells{};
    QPushButton *m_only, *m_tails, *m_free, *m_clear;
};

}  // namespace words
