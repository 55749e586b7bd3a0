#pragma once
// The word editor: the maintainers' window over master table Tango. It walks
// a list of words, shows and edits the current one, marks it with one click
// and goes on; its panels add new words, run free SQL and build the edition
// database from the master. Exists only when a master database is present.
//
// TangoEditForm.cpp         the form, its panels, the current word, keys,
//                           the language layout and the waits with Stop
// TangoEditFormCommands.cpp queries and SQL lines, builders, word passes,
//                           KANJIDIC imports

#include "editor/EditionSchema.h"

#include <QImage>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TTheDataModule;

namespace db {
class Connection;
}

namespace words {
struct WQType;
}

namespace editor {

class FreeSqlSession;
class RowBinding;
struct BuildContext;
struct BuildHooks;
class WordEditorSession;

class TTangoEditForm : public QWidget {
    Q_OBJECT
public:
    TTangoEditForm(db::Connection& master, bool italianMaster, QWidget* parent = nullptr);
    ~TTangoEditForm() override;

    // Hooks the main window sets. Unset ones do nothing.
    // The current word drawn by the word dictionary into a picture of `size`;
    // `written` gets the word's written form as drawn.
    std::function<QImage(const words::WQType& word, QSize size, QString* written)> WordPicture;
    std::function<void(const std::vector<int>& kanji)> ShowKanjiList;  // "Outside" kanji queries
    std::function<void(const std::vector<int>& words)> ShowWordList;    // "Outside" word queries
    std::function<void(int kanji)> ShowKanjiEntry;                      // double click on K1..K4
    std::function<void()> BringMainWindowForward;
    // F11: the kanji editor shown or hidden.
    std::function<void()> ToggleKanjiEditor;
    // Where "Build all tables" writes the edition of each choice.
    std::function<QString(Edition edition)> EditionPath;
    // After a build replaced the edition file in use.
    std::function<void(Edition edition)> EditionRebuilt;
    QStringList SodLines, Sod2Lines;
    // The program's data module: "Data from RUZEZAZ" reopens its connection
    // and the "Outside" queries read the database it has open. Null: the
    // switch does nothing and those queries read the master.
    TTheDataModule* DataModule = nullptr;
    // After the program changed database or the half of the master it reads.
    std::function<void()> DataSwitched;
    // "Refresh": the program's views read the words again.
    std::function<void()> RefreshWords;
    // Where "Save transparent images" writes; empty: the working folder.
    QString TransparentImagesFolder;

    // The first showing opens the default list.
    void FormShow();
    // Where the window opens: the top left of its screen, the screen's width
    // and its height less 40 (the openers then maximise it).
    void PlaceOnScreen();
    void GoToWord(int nomer);
    // "Go to": the word whose number NomerEdit holds (the word dictionary sets it too).
    void NomerEditChange();
    // The word becomes a free record (Quality -1), as "Delete" makes it, and
    // is shown; false (with the reason shown) when it could not.
    bool FreeWord(int nomer);
    WordEditorSession& session() { return *m_session; }
    void ShowCurrentWord();
    // At the program's close: the word's edits written; false (said in the
    // message line) when they could not be.
    bool WriteBeforeClose();

    // Panels; each opening closes the others.
    void QueryButtonClick();
    void InputButtonClick();
    void BuildButtonClick();
    void NewSQLButtonClick();

    void SQLButtonClick(int line);  // 1..3
    void BuildAllTablesClick();
    // "Kanji", "Structure", ...: one edition builder of SingleBuilderSteps().
    void SingleBuilderClick(const QString& step);
    void StopButtonClick();
    // The work table JWords of the master, step by step or all three in order.
    void FillJWordsButtonClick();
    void BuildJWordsButtonClick();
    // Passes over the master; a database error shows in the build panel.
    void UsageButtonClick();
    void FreshChangesButtonClick(int value);  // 16, or 13 for the quiet twin
    void AddBlankRecordsButtonClick();
    void ClearJWordsButtonClick();
    void CopyEnglishButtonClick();
    void RussianMemoChange();
    void CopyNumberButtonClick();
    void IncCounterEdit();
    void RuzezazTableBoxChange(bool on);   // "Data from RUZEZAZ" / "Italian data"
    void EnglishDataCheckBoxChange(bool on);
    void TangoRefreshButtonClick();
    void SaveTransparentButtonClick();
    // A builder's note to the maintainer (an unknown word reference and the like).
    void ShowHiddenMessageLabel(const QString& text);
    // A note the maintainer must answer before the build goes on, in a modal box.
    void ShowBuildNote(const QString& text);
    // The published kanji dictionary files of the working folder into master
    // Kanji: kanjidic2.xml (the hidden "Kanjidic2" button) and the text file
    // kanjidic (no control; nothing happens without the file).
    void Kanjidic2ButtonClick();
    void KanjidicButtonClick();
    // The Italian translators' layout (Italian master only).
    void ArrangeForNewLanguage();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void waitForList(const std::atomic<bool>& finished, std::atomic<bool>& stop);
    void waitForStatement(const std::atomic<bool>& finished, std::atomic<bool>& stop);
    // A box with "Stop" while a query runs off the window's thread; Esc stops too.
    void waitWithStop(const std::atomic<bool>& finished, std::atomic<bool>& stop, const QString& boxName,
                      const QString& title, const QString& text, const QString& stopName);
    void build();
    QWidget* buildQueryPanel();
    QWidget* buildInputPanel();
    QWidget* buildBuildPanel();
    bool collectEdits();
    // Runs a step that writes the current word; a refused write (a locked
    // or full database) keeps the edit and says why instead of ending the program.
    bool written(const std::function<void()>& step);
    void afterMove();
    void refreshCounters();
    void message(const QString& text, bool problem = false);
    void closePanels(QWidget* except);
    void showPending(bool pending, const QString& summary);
    void runSqlLine(int line);
    void runBuild(const QString& step);  // empty: every table
    bool runPass(const std::function<void()>& pass);
    // For a pass that walks rows: the bar follows them and "Stop" can be pressed.
    std::function<void(int position, int maximum)> passProgress();
    // The kanji array's texts and the modal notes, for the builds started here.
    BuildHooks buildHooks();
    // A JWords step on the master for the edition chosen.
    BuildContext wordTableContext();
    void runKanjidicImport(bool xml);
    void updateBuilderButtons();
    db::Connection& inUse();

    db::Connection& m_master;
    bool m_italian;
    std::unique_ptr<WordEditorSession> m_session;
    std::unique_ptr<RowBinding> m_binding;
    std::unique_ptr<FreeSqlSession> m_sql;
    bool m_listOpened = false;
    QString m_savedClipboard;  // Ctrl+B's, given back by Ctrl+G
    bool m_building = false;
    // The odd Kun characters listed in DOVRELMemo, and the memo's text before
    // them: the listing is no part of the word's DVT.
    QString m_oddListing, m_dvtBeforeListing;

    QLabel* m_wordLabel;
    QLabel* m_nomerLabel;
    QString m_wordForClipboard;  // the written form of the word drawn in Pole
    QFrame* m_englishRect;
    QFrame* m_russianRect;
    QLabel* m_messageLabel;
    QLineEdit* m_nomerEdit;
    QLineEdit* m_counterEdit;
    QLineEdit* m_leftEdit;
    QCheckBox* m_dates;
    QLineEdit* m_kanjiEdits[4];
    QWidget* m_newSqlRow;
    QLineEdit* m_newSqlEdit;
    QWidget* m_queryPanel;
    QWidget* m_inputPanel;
    QWidget* m_buildPanel;
    QLineEdit* m_sqlEdits[3];
    QPushButton* m_sqlButtons[3];
    QCheckBox* m_outside[3];
    QTableWidget* m_grid;
    QLabel* m_sqlSummary;
    QPushButton* m_keepButton;
    QPushButton* m_dropButton;
    QLineEdit* m_inputWord;
    QLineEdit* m_inputReading;
    QLineEdit* m_inputEnglish;
    QLineEdit* m_inputRussian;
    QLineEdit* m_inputKana;
    QLabel* m_problemLabel;
    QProgressBar* m_progress;
    QLabel* m_stepLabel;
    QLabel* m_doneLabel;
    QLabel* m_hiddenMessageLabel;
    QPushButton* m_buildAll;
    QPushButton* m_stop;
    std::vector<QPushButton*> m_singleBuilders;
    QPushButton* m_buildJWords;
    QPushButton* m_fillJWords;
    QPushButton* m_fillA16;
    QPushButton* m_newNomer;
    QPushButton* m_copyEnglish;
    // The Italian layout's places: "Go to" and its number box over the end
    // of the English text, "Copy English" under the data switch.
    QLabel* m_gotoLabel = nullptr;
    QHBoxLayout* m_topRow = nullptr;
    QHBoxLayout* m_walkRow = nullptr;
    QHBoxLayout* m_copyEnglishRow = nullptr;
    bool m_italianPlaces = false;
    void placeNumberBox();
    QRadioButton* m_onlyRussian;
    QRadioButton* m_onlyEnglish;
    QCheckBox* m_ruzezazBox;
    QCheckBox* m_englishData;
    QLabel* m_leftLabel;
    QLabel* m_dvtLabel;
    QPushButton* m_inputButton;
    QPushButton* m_buildButton;
    std::vector<QPushButton*> m_lockedBuilders;    // Italian layout: never enabled
    std::vector<QPushButton*> m_editionBuilders;   // off while the master is in use
    // "Vuzez" and "Samples" add to the Tango table a build of this panel wrote.
    std::vector<QPushButton*> m_tangoAdders;
    bool m_tangoWritten = false;
};

}  // namespace editor
