#pragma once
// The main window. It finds the data folder, opens the dictionary and hosts
// every panel; the panels reach each other through the one instance LookUp.

#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <functional>

class TLookUp : public QMainWindow {
    Q_OBJECT
public:
    explicit TLookUp(QWidget* parent = nullptr);
    ~TLookUp() override;

    // Start-up while the splash screen shows: data folder, database, probes.
    void FormCreate();
    // Set-up of the panels right before the window is first shown.
    void JustBeforeFormShow();
    void RetrieveOldDates();
    void ShowDebuggingCount(int n);

    // The data-folder question; by default the splash screen's question panel.
    std::function<bool(bool damaged)> FolderQuestion;

    bool StartAborted = false;
    bool CloseConfirmed = false;
    bool CloseWithoutAsking = false;
    bool AlwaysAskOnClose = false;

    QTimer* Timer1;
    QStringList RunLog;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool askFolderInSplash(bool damaged);
    void Timer1Timer();
};

extern TLookUp* LookUp;
