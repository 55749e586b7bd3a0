#pragma once
// The drawn list of past word searches, newest first: each row shows its
// number (the current one in red), the reading and meaning searched, the
// kanji of the Kanji => Words box, the count of words found and the first
// words, and a cross that removes it. A click on a row searches it again, a
// click on a word shows that word in the word card.

#include "words/WordHistory.h"

#include <QWidget>

#include <functional>

namespace words {

class WordHistoryView : public QWidget {
    Q_OBJECT
public:
    explicit WordHistoryView(WordHistory* history, QWidget* parent = nullptr);

    struct Cell {
        QRect rect;
        int sort = 0;   // 1 kanji, 3 count, 4 number, 5 delete, 11..15 word 1..5
        int code = 0;   // element index, or the kanji number
    };
    const QList<Cell>& cells() const { return m_cells; }
    void refresh();
    int language = 1;

    std::function<void(int index)> Rerun;
    std::function<void(int nomer, QPoint at)> ShowWord;
    std::function<void(int kanji)> OpenKanji;
    std::function<void()> Changed;
    // The main window's word hint (writing, reading, short meaning) below a
    // word of a row, at a screen point; and its hiding.
    std::function<void(const QString& writing, const QString& reading, const QString& meaning, QPoint global)>
        ShowTangoHint;
    std::function<void()> HideHint;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    WordHistory* m_history;
    QList<Cell> m_cells;
    Cell m_hintCell;  // the word whose hint shows (sort 0: none)
    void hideWordHint();
};

}  // namespace words
