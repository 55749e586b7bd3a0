#pragma once
// The details tab of the entry area: the big kanji with its basic meaning,
// grade and strokes; its classical radical key or keys with the paper-
// dictionary index; its JIS set, JLPT level and frequency rank; its codes in
// four encodings and its indices in reference books. The format menu (the
// "F" button) chooses what is shown; its choice is the settings string AI.

#include "entry/ClassicalRadicals.h"
#include "entry/DetailsFormat.h"

#include <QFrame>
#include <QList>
#include <QPoint>

#include <functional>

class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;
class QActionGroup;

namespace db {
class Connection;
}

// The settings string of key AI; the main window reads and writes it.
extern QString DetailsSettingsString;

class TDetailsForm : public QFrame {
    Q_OBJECT
public:
    explicit TDetailsForm(QWidget* parent = nullptr);
    ~TDetailsForm() override;

    // TheDataModule's connection when none is set.
    void setConnection(db::Connection* connection) { m_connection = connection; }

    // Fills the tab for kanji number Code; a number the table lacks leaves it as it was.
    void ShowDetails(int Code);
    int shownKanji() const { return m_code; }
    void SwitchLanguage();
    // Lays the tab out again for the middle panel's cell count, which the
    // main window sets after giving the tab its new width.
    void SetSizes();

    // The radical table as the key row reads it; BushuArray is built from it
    // on the first ShowDetails (and again by FormBushuArray).
    RadicalTableSource Radicals;
    // Records the kanji in the browsing history (the main window's arrows).
    std::function<void(int nomer)> CheckArrowsAndHints;
    // The user's name of a kanji whose nick ends in "@".
    std::function<QString(int nomer)> UserName;
    // Opens a chapter of the help; set by the main window.
    std::function<void(const QString& chapter)> ShowHelpChapter;
    // Opens the radical-information page of a radical (Shift: the second
    // panel) and frames its cell of the radical table: column and row of the
    // cell, or column 0 with the radical's information string and strokes.
    std::function<void(int code, int column, int row, const QString& info, int strokes, Qt::KeyboardModifiers mods)>
        RadicalKeyClicked;

    // The red frame over the big kanji: its radicals are lit in the radical table.
    void ShowRedFrame();
    void HideRedFrame();
    bool redFrameShown() const;
    // A released button on a radical key picture (index 0 or 1).
    void BushuImageMouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // A released button on the tab's background.
    void FormMouseUp(Qt::MouseButton button, const QPoint& globalPos);

    // Read by tests.
    QString text(const QString& labelName) const;  // the text of a visible label, empty when hidden
    QMenu* formatMenu();
    const DetailsFormat& format();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void build();  // the labels, boxes and menu, made on first need
    void buildMenu();
    void menuChanged();
    void showIndices();
    void layout();
    QLabel* makeLabel(const QString& name, QWidget* parent = nullptr);

    db::Connection* m_connection = nullptr;
    int m_code = 0;
    int m_codePoint = 0;
    int m_utility = 0;
    int m_textsLanguage = 0;  // the interface language the fixed texts were last written in
    QString m_dicts;
    DetailsFormat m_format;
    bool m_menuBusy = false;

    QWidget* ContainerPanel = nullptr;
    QLabel* KanjiPanel = nullptr;
    QWidget* RedFrame = nullptr;
    QLabel* GradeImage = nullptr;
    QLabel* StrokesLabel = nullptr;
    QList<QLabel*> NickLabel;
    QLabel* BushuHeadingLabel = nullptr;
    QLabel* BushuImage = nullptr;
    QLabel* BushuLabel = nullptr;
    QLabel* BushuNameLabel = nullptr;
    QLabel* CodeLabel = nullptr;
    QLabel* OrLabel = nullptr;
    QLabel* Bushu2Image = nullptr;
    QLabel* Bushu2Label = nullptr;
    QLabel* Bushu2NameLabel = nullptr;
    QLabel* Code2Label = nullptr;
    QLabel* StandardSetLabel = nullptr;
    QLabel* FrOfUseLabel = nullptr;
    QLabel* JLPTLabel = nullptr;
    QLabel* CodesHeadingLabel = nullptr;
    QLabel* UnicodeLabel = nullptr;
    QLabel* UnicodeValueLabel = nullptr;
    QLabel* EUCLabel = nullptr;
    QLabel* EUCValueLabel = nullptr;
    QLabel* JISLabel = nullptr;
    QLabel* JISValueLabel = nullptr;
    QLabel* ShiftJISLabel = nullptr;
    QLabel* ShiftJISValueLabel = nullptr;
    QLabel* IndicesHeadingLabel = nullptr;
    QScrollArea* IndicesScrollBox = nullptr;
    QWidget* IndicesPanel = nullptr;
    QList<QLabel*> BookCaptions;
    QList<QLabel*> BookValues;
    QLabel* GreatDictPageLabel = nullptr;
    QLabel* RussianDictNoteLabel = nullptr;
    QToolButton* FButton = nullptr;
    QMenu* FormatMenu = nullptr;
};
