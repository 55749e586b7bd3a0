#pragma once
// The main window. It finds the data folder, opens the dictionary, reads the
// settings and hosts every panel in up to three columns; the panels reach
// each other through the one instance LookUp.

#include "core/CloseFiles.h"
#include "core/SettingsKeys.h"

#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <functional>

class TLookUp : public QMainWindow {
    Q_OBJECT
public:
    explicit TLookUp(QWidget* parent = nullptr);
    ~TLookUp() override;

    // Start-up while the splash screen shows: data folder, database, settings.
    void FormCreate();
    // Set-up of the panels right before the window is first shown.
    void JustBeforeFormShow();
    void RetrieveOldDates();
    void ShowDebuggingCount(int n);
    void SetupAllParameters();
    void SaveAllSettings();
    void LastOperations();
    void WriteZorvaneLog();
    void DisableAllTimers();
    bool FormCloseQuery();
    void Timer1Timer();

    // The data-folder question; by default the splash screen's question panel.
    std::function<bool(bool damaged)> FolderQuestion;
    // The changed-screen question; true for "Switch to the default settings".
    std::function<bool()> ScreenQuestion;

    // Hooks of panels that later parts of the program fill in. Until then
    // they are stand-ins that do nothing (the entry just marks the start done).
    std::function<void(int kanji)> InsertEntry;
    std::function<bool()> AskAboutGroupChanges;  // false: the user cancelled the close
    std::function<QString()> RadicalTableMeaningText;
    std::function<KanaMarks()> DrillKanaMarks;

    // Start and close state.
    bool StartAborted = false;
    bool CloseConfirmed = false;
    bool CloseWithoutAsking = false;
    bool AlwaysAskOnClose = false;
    bool FirstTimerTickDone = false;
    bool RestoreFocusPending = false;
    bool UpdateCheckPending = false;
    bool SearchRetryPending = false;
    int ResizeFailureCount = 0;
    bool SettingsFileFound = false;
    bool ScreenDefaultsRestored = false;
    QString SavedVersion;
    int RandomStartKanji = 0;

    // Layout state.
    int PanelsN = 2;
    int LayoutMode = 3;
    bool LeftAndRightSwapped = false;
    bool ShouldBeMaximized = false;
    bool IsActuallyMaximized = false;
    bool LURisHidden = false;
    bool EntryIsHidden = false;
    bool StripMoving = false;
    double LeftPanelRatio = 0;
    int ExtraEntryN = 2;

    SettingsValues Settings;
    QTimer* Timer1;
    QTimer* TimerNoRes;
    QStringList RunLog;

    // Columns: left frames, the middle (results above the entry) and right frames.
    QFrame* LeftContainer;
    QFrame* RightContainer;
    QFrame* LeftToolBar;
    QFrame* RightToolBar;
    QFrame* LURHeading;
    QLabel* LURHeadingLabel;
    QFrame* LUR;  // the search-results panel
    QLabel* EntryHeadingLabel;
    QTabWidget* EntryTabControl;
    QWidget* EntryTab;
    QWidget* AaTab;

    // The panels. Until their own code arrives they are empty frames in their places.
    QFrame* RM;    // radical table
    QFrame* QZ;    // handwriting pad
    QFrame* KDr;   // flashcards
    QFrame* DrG;   // flashcard groups
    QFrame* PhD;   // word dictionary
    QFrame* UnR;   // unfolded list
    QFrame* RInf;  // radical information
    QFrame* Opts;  // options
    QFrame* Hlp;   // help

    QList<QPushButton*> LeftToolBarButtons;   // Words, List, Radical, Options, Help
    QList<QPushButton*> RightToolBarButtons;  // entry (one panel), table, pad, flashcards, groups

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    bool askFolderInSplash(bool damaged);
    bool askScreenInSplash();
    void buildPanels();
    void showStartKanji();
};

extern TLookUp* LookUp;
