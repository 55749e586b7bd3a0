#pragma once
// The drawn list of past word searches, newest first, a page at a time:
// each row shows its number (the current one in red), the kanji or
// radicals of the Kanji => Words box as the box held them, the reading and
// meaning searched, the count of words found and the first words, and a
// cross that removes it. A click on a row's number or count searches it
// again, on a kanji opens its entry, on a radical its information, on a
// word shows the word in the word card; links below the rows turn the pages.

#include "words/WordHistory.h"

#include <QFont>
#include <QWidget>

class QScrollBar;

#include <functional>

namespace words {

class WordHistoryView : public QWidget {
    Q_OBJECT
public:
    explicit WordHistoryView(WordHistory* history, QWidget* parent = nullptr);

    struct Cell {
        QRect rect;
        // 1 kanji, 2 radical, 3 count, 4 number, 5 delete, 7 page link, 11..15 word 1..5
        int sort = 0;
        int code = 0;   // element index, the kanji number, the radical code, or the page's first element
    };
    const QList<Cell>& cells() const { return m_cells; }
    // From the newest element on.
    void refresh();
    int firstShown() const { return m_firstQ; }  // FirstQ: the element of the top row
    int lastShown() const { return m_lastQ; }    // LastQ: the oldest element drawn
    int language = 1;

    // The list's fonts, read from the display records at each drawing so
    // that a change in Options shows at the next one: the title and the
    // page links in the radical-name font 3 and 6 smaller, the words in the
    // compound-translation font, the rows in `readingBox`.
    struct Fonts {
        QFont title, rows, words, links;
    };
    static Fonts CurrentFonts(const QFont& readingBox);
    // The Reading box's font (unset: this widget's own).
    std::function<QFont()> ReadingBoxFont;

    static constexpr int RowHeight = 50;  // HistoryTStep
    static constexpr int FirstRowTop = 60;
    // The drawn list's height limit (the working bitmap height): the rows
    // of a page beyond the box's height are scrolled to.
    static int PoleHeight();
    static constexpr int WheelStep = 20;  // pixels a wheel notch scrolls
    // Draws again, the image cut to the rows it holds.
    void redraw();

    std::function<void(int index)> Rerun;
    std::function<void(int nomer, QPoint at)> ShowWord;
    std::function<void(int kanji)> OpenKanji;
    std::function<void(int radical)> OpenRadicalInfo;
    std::function<void()> Changed;
    // The word card: the word it shows (0 none), and hiding it.
    std::function<int()> CardWord;
    std::function<void()> HideCard;
    // The main window's hints, at screen points: a word's (writing,
    // reading, short meaning), a kanji's, a radical's, a plain text's; and
    // their hiding.
    std::function<void(const QString& writing, const QString& reading, const QString& meaning, QPoint global)>
        ShowTangoHint;
    std::function<void(int kanji, QPoint global)> ShowKanjiHint;
    std::function<void(int radical, QPoint global)> ShowRadicalHint;
    std::function<void(const QString& text, QPoint global)> ShowCommonHint;
    std::function<void()> HideHint;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    WordHistory* m_history;
    QList<Cell> m_cells;
    int m_firstQ = 0;
    int m_lastQ = 0;
    Cell m_hintCell;  // the cell whose hint shows (sort 0: none)
    void hideHint();
    int rowsPerPage() const;
    int usedHeight() const;
    void fitHeight();
    QScrollBar* scrollBar() const;
};

}  // namespace words
