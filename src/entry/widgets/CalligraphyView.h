#pragma once
// The calligraphy tab: the current kanji in a row of 3 to 12 small cells,
// one per font of the user's list, and large in the font of the chosen
// cell, with an optional grid, the basic meaning, the font's name and a
// comment on its style. The options menu changes, adds, removes and moves
// fonts, sets the colours and the grid and saves the big kanji as a file.

#include "entry/CalligraphyFonts.h"

#include <QFrame>
#include <QImage>
#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QMenu;
class QAction;
class QActionGroup;
class QTextEdit;
class QToolButton;

class TClgrCell;

class TClgrFrame : public QFrame {
    Q_OBJECT
public:
    explicit TClgrFrame(QWidget* parent = nullptr);

    // First set-up from the settings file's FF, FD and CX values.
    void StartingOperations(const QString& ff, const QString& fd, const QString& cx);
    bool Started() const { return started_; }
    // Lays out and draws everything for a kanji number (0: none).
    void DrawAll(int code);
    void DrawTheKanji(int code);
    void SwitchLanguage();

    // The values the settings file keeps.
    QString FontListSetting() const { return calligraphy::FontListSetting(cells_); }
    QString DefaultFontListSetting() const { return calligraphy::DefaultFontListSetting(cells_); }
    QString FormClgrSettings() const;
    bool SettingsDone() const { return settingsDone_; }

    // Menu actions, also for tests.
    void SetCurrentFont(int cell);
    void SettingTheFont(const QString& family);
    void AddFont(const QString& family);
    void FontDefaultClick();
    void MoveFont(int direction);
    void FontRemoveClick();
    void AllDefaultsClick();
    void SetGrid(int count);
    void SetDisplay(bool meaning, bool fontName, bool comments);
    void SetColours(QRgb kanji, QRgb background);
    bool SaveImage(const QString& path) const;

    int CellCount() const { return int(cells_.size()); }
    int CurrentCell() const { return current_; }
    const std::vector<calligraphy::Cell>& Cells() const { return cells_; }
    // What a cell shows: the kanji, a red cross (font missing) or a black
    // cross (the font does not draw the kanji).
    enum class CellState { Drawn, MissingFont, MissingGlyph };
    CellState StateOfCell(int cell) const;
    QImage CellImage(int cell) const;
    const QImage& EnlargedImage() const { return big_; }
    QString FontLine() const;
    QString NoFontNote() const;
    QString Comment() const;
    QMenu* OptionsMenu() const { return menu_; }
    QRect KanjiPanel() const { return panel_; }  // the big kanji's panel
    // The cell under a point of the frame (-1 none) and its hint: the style
    // of its font.
    int CellAt(QPoint p) const;
    QString CellHint(int cell) const;
    bool RemoveEnabled() const;
    bool AddEnabled() const;

    // The kanji's stored basic meaning for the framed labels over the big kanji.
    std::function<QString(int)> NickOf;
    QStringList NickTexts() const;  // the labels shown
    // The window's kanji hint at a screen point while the pointer is on a
    // nick label, and its hiding.
    std::function<void(int code, QPoint globalPos)> ShowKanjiHint;
    std::function<void()> HideKanjiHint;
    // Opens a chapter of the help ("enlarge.htm"); the menu's "Help" is
    // enabled once it is set.
    std::function<void(const QString& chapter)> ShowHelpChapter;
    void HelpMenuItemClick();

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;
    bool event(QEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenu();
    void showNick(const QString& storedNick);
    void adjustSizes();
    void enlargeFontMemoIfNecessary();
    void drawCells();
    void writeHintsAndComments();
    void checkDefaults();
    void afterFontChange();
    QString plainFamily(int cell) const;
    bool kanjiNotInTheFont(int code, int cell) const;
    QRect kanjiPanelRect() const;

    std::vector<calligraphy::Cell> cells_;
    std::vector<QRect> cellRects_;
    std::vector<QImage> cellImages_;
    std::vector<CellState> cellStates_;
    calligraphy::ViewSettings view_;
    int current_ = 0;
    int code_ = 0;
    bool started_ = false;
    bool settingsDone_ = false;
    QImage big_;
    QString noFontNote_;
    std::vector<QLabel*> nickLabels_;
    QLabel* fontLabel_ = nullptr;
    QLabel* noFontLabel_ = nullptr;
    QTextEdit* fontMemo_ = nullptr;
    QToolButton* fButton_ = nullptr;
    QMenu* menu_ = nullptr;
    QMenu* fontMenu_ = nullptr;
    QMenu* colorMenu_ = nullptr;
    QMenu* gridMenu_ = nullptr;
    QAction *fontChange_ = nullptr, *fontDefault_ = nullptr, *moveLeft_ = nullptr, *moveRight_ = nullptr,
            *fontRemove_ = nullptr, *fontAdd_ = nullptr, *colorKanji_ = nullptr, *colorBackground_ = nullptr,
            *colorDefault_ = nullptr, *showMeaning_ = nullptr, *showFontName_ = nullptr, *boxComments_ = nullptr,
            *save_ = nullptr, *allDefaults_ = nullptr, *help_ = nullptr;
    std::vector<QAction*> gridItems_;
    QRect panel_;
    static constexpr int Gap = 3;
    static constexpr int LeftPos = 5;
};
