#pragma once
// The update window: the newest notice with its download link, or, opened
// from the options page, "Check now" with its result line. The two choices
// it keeps (check at every start, hold notices back until the next update)
// go into the main window's settings when it closes.

#include "mainwindow/UpdateCheck.h"
#include "platform/net/HttpClient.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TLookUp;

class TUpdateInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TUpdateInfoForm(TLookUp& lu, QWidget* parent = nullptr);

    // Sends the request for the notice; `checkNow` for the button's check.
    void CheckUpdate(bool checkNow);
    // The small window of the options page, modal (the answer arrives
    // while it is open); released when closed.
    void ShowFromOpts();
    // Over the options page when opened from there, else over the middle
    // of the main window.
    void PositionTheCheckWindow();
    void MessageInLabel(int code);
    void CheckNowButtonClick();

    QString MessageText() const;
    QPushButton* CheckNowButton = nullptr;
    bool pending() const { return m_check.pending(); }

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showNotice(const mainwindow::UpdateNotice& notice);
    // Runs the window modally, then releases it.
    void showModally();
    void switchLanguage();

    TLookUp& m_lu;
    net::HttpClient m_client;  // before the check, which cancels through it when it goes
    mainwindow::UpdateCheck m_check;
    bool m_fromOptions = false;
    bool m_checkNow = false;
    QPlainTextEdit* m_memo = nullptr;
    QLabel* m_downloadLabel = nullptr;
    QLabel* m_linkLabel = nullptr;
    QLabel* m_messageLabel = nullptr;
    QPushButton* m_closeButton = nullptr;
    QCheckBox* m_dontShow = nullptr;
    QCheckBox* m_everyStart = nullptr;
};

// Connects "Check for updates" of the options page and the start-up check
// of the main window to the window, which the first of them makes.
void InstallUpdateCheck(TLookUp& lu);
