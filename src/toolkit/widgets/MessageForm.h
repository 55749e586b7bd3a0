#pragma once
// The program's own message box and the exit question. Every message goes
// through ShowAppMessage / ShowAppMessageAt with a kind, a button set and the
// Russian, English and Italian texts; the answer comes back in
// MessageAnswerOK / MessageAnswerNo (toolkit/ProgramState.h).

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRect>

#include <functional>
#include <optional>

// Requested centre and top of the next box; X <= 0 centres it on the work area.
extern int MessagePosX;
extern int MessagePosY;
// A reading box had the focus when the last message was raised.
extern bool ReadingBoxFocused;

// What the box needs of the main window and its panels. The main window fills
// these in; until then they do nothing.
struct MessageBoxServices {
    std::function<bool()> wordDictReadingFocused;
    std::function<bool()> radicalTableReadingFocused;
    std::function<void(bool)> formTheCaption;     // rebuild the main caption
    std::function<void()> enableDeferredTimer;    // the main form's Timer1
    std::function<void()> showAaTab;              // kind 14
    std::function<void()> wordDictPlainText;      // kind 24
};
extern MessageBoxServices MessageServices;

// Test seam: the next modal message is answered as given without waiting
// for the user (it is still laid out, so its geometry can be checked).
enum class MessageAnswer { OK, No, Cancel, Escape };
void SetNextMessageAnswer(std::optional<MessageAnswer> answer);

class TMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TMessageForm(QWidget* parent = nullptr);

    void ShowMessage(int N, int C, const QString& R, const QString& E, const QString& Ital);
    void ShowMessageWithPos(int N, int C, const QString& R, const QString& E, const QString& Ital, int X, int Y);

    QLabel* Label1;
    QPushButton* NoButton;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    bool IsModal = false;

    void OKButtonClick();
    void NoButtonClick();
    void CancelButtonClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void layoutBox(int N, int C, const QString& text);
    void FormDeactivate();
    bool m_theySaidReadingBoxWasFocused = false;
    int m_kind = 0;
};

// Where a box of `size` goes on the work area `area`: its centre at the
// requested point's x and its top at its y (ending 50 pixels above the work
// area's bottom at the lowest); else centred on the work area. Either way
// it stays wholly on the work area.
QPoint MessageBoxPlace(QSize size, const QRect& area, std::optional<QPoint> requested);

// While the program starts, its splash screen. A box raised then stands
// centred on the work area, as the splash does, whatever place was asked
// for: the window that place belongs to is not on the screen yet.
// A modal box is the splash's own window, so it stays above it. The splash
// is forgotten when it goes.
void SetStartScreen(QWidget* splash);

// The latest box (modeless ones stay until they lose activation).
TMessageForm* LastMessageForm();

void ShowAppMessage(int N, int C, const QString& R, const QString& E, const QString& Ital);
void ShowAppMessageAt(int N, int C, const QString& R, const QString& E, const QString& Ital, int X, int Y);

// The "Close the program?" question of the close sequence.
class TQuestionForm : public QDialog {
    Q_OBJECT
public:
    // The three flags of the main window the question works on.
    TQuestionForm(bool& closeConfirmed, bool& closeWithoutAsking, bool& alwaysAskOnClose,
                  QWidget* mainWindow = nullptr);

    void AskTheLastQuestion();

    QLabel* TheLabel;
    QPushButton* YesButton;
    QPushButton* NoButton;
    QCheckBox* RememberBox;

    void YesButtonClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool& m_closeConfirmed;
    bool& m_closeWithoutAsking;
    bool& m_alwaysAskOnClose;
    QWidget* m_mainWindow;
};

// Test seam for the exit question: the next question is answered as given
// (true: Yes, false: No) with the box ticked or not.
void SetNextQuestionAnswer(std::optional<std::pair<bool, bool>> yesAndRemember);
