/*
 * Shows the program's message boxes and the question asked on closing. A message goes through
 * launch(), which notes whether a reading box has the focus, makes the form and calls
 * ShowMessage(); layoutBox() then sizes and places it. Modal kinds block in exec() until answered
 * and leave the answer in MessageAnswerOK and MessageAnswerNo; modeless kinds return at once, act
 * through the MessageServices hooks and delete themselves on closing. TQuestionForm writes its
 * answer into flags that its maker passed by reference.
 */
#include "toolkit/widgets/MessageForm.h"

#include "settings/DisplayEnvironment.h"
#include "data/ProgramState.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

// The place asked for the next box, shared by all forms. An X above 0 counts as a request;
// otherwise the box is centred.
int MessagePosX = 0;
int MessagePosY = 0;
// Set by launch() before the box exists and copied into the form by ShowMessage(), since a later
// box overwrites it.
bool ReadingBoxFocused = false;
MessageBoxServices MessageServices;

namespace {

// An answer prepared for the next modal box, used once.
std::optional<MessageAnswer> g_nextAnswer;
// The same for the closing question: first whether to say yes, second whether to tick the box that
// remembers it.
std::optional<std::pair<bool, bool>> g_nextQuestionAnswer;
// QPointer turns null when the form is deleted, so LastMessageForm() gives null after a modeless
// box has closed and gone.
QPointer<TMessageForm> g_lastForm;
QPointer<QWidget> g_startScreen;

// The splash screen while it is on the screen.
QWidget* shownStartScreen() { return g_startScreen && g_startScreen->isVisible() ? g_startScreen.data() : nullptr; }

// Rounds halves to the even number in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundInt(double v) { return int(std::nearbyint(v)); }

// The work area a box over `window` goes on: the one the program measured
// on the primary screen, or the window's own screen's when it is on another.
QRect workAreaOf(const QWidget* window) {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (window)
        if (QScreen* s = window->screen(); s && s != primary) return s->availableGeometry();
    // The measured area counts only when both sides are above zero; until then the primary
    // screen's own is used, and a fixed size when there is no screen at all.
    if (WorkAreaWidth > 0 && WorkAreaHeight > 0) return {WorkAreaLeft, WorkAreaTop, WorkAreaWidth, WorkAreaHeight};
    if (primary) return primary->availableGeometry();
    return {0, 0, 1024, 768};
}

// The size of a box with its window frame, which must stay on the work area
// too: the frame's margins are known once the window exists (under X11 once
// the window manager framed it).
QSize withFrame(QWidget* box) {
    // Called for its side effect: it creates the native window, without which windowHandle() would
    // be null and the frame unknown.
    box->winId();
    const QWindow* w = box->windowHandle();
    return w ? box->size().grownBy(w->frameMargins()) : box->size();
}

// The start of a span of `length` inside [from, from + room), as near `at` as
// it goes; a span longer than the room starts at its start.
int keptInside(int at, int length, int from, int room) {
    // In a room of 1024 from 0, a span of 300 asked at 900 starts at 724. A span of 1200 would
    // have to start at -176, and the outer max brings it back to 0.
    return std::max(from, std::min(at, from + room - length));
}

// Kinds 14 and 24 are in both lists: they ask a question, yet ShowMessage() returns before the
// answer, so OKButtonClick() has to act on it.
bool isModeless(int kind) { return kind == 6 || kind == 14 || kind == 15 || kind == 24; }
bool isYesKind(int kind) { return kind == 4 || kind == 7 || kind == 14 || kind == 24; }

QString kindCaption(int kind) {
    switch (kind) {
    case 0: return Tr3(QStringLiteral("Ошибка"), QStringLiteral("Error"), QStringLiteral("Errore"));
    case 1: return Tr3(QStringLiteral("Сообщение"), QStringLiteral("Message"), QStringLiteral("Messaggio"));
    case 2:
    case 7: return Tr3(QStringLiteral("Предупреждение"), QStringLiteral("Warning"), QStringLiteral("Attenzione"));
    case 3: return Tr3(QStringLiteral("Подтверждение"), QStringLiteral("Confirmation"), QStringLiteral("Conferma"));
    case 4:
    case 14:
    case 24: return Tr3(QStringLiteral("Вопрос"), QStringLiteral("Question"), QStringLiteral("Domanda"));
    case 5:
    case 15: return Tr3(QStringLiteral("Уведомление"), QStringLiteral("Information"), QStringLiteral("Informazioni"));
    case 6: return Tr3(QStringLiteral("Анонс"), QStringLiteral("Announcement"), QStringLiteral("Avviso"));
    case 9: return QStringLiteral("Informazioni interne");
    default: return QStringLiteral("  Message");
    }
}

}  // namespace

void SetNextMessageAnswer(std::optional<MessageAnswer> answer) { g_nextAnswer = answer; }
void SetNextQuestionAnswer(std::optional<std::pair<bool, bool>> a) { g_nextQuestionAnswer = a; }
TMessageForm* LastMessageForm() { return g_lastForm.data(); }
void SetStartScreen(QWidget* splash) { g_startScreen = splash; }

// A requested point is the middle of the box's top edge. On an area of 1024 by 768 at the origin,
// a box of 300 by 150 asked at (100, 700) goes to (10, 568): 100 - 150 is raised to the left
// margin of 10, and 700 is lowered to 768 - 50 - 150. Without a request it is centred at (362,
// 309).
QPoint MessageBoxPlace(QSize size, const QRect& area, std::optional<QPoint> requested) {
    const int width = size.width(), height = size.height();
    int left, top;
    if (requested) {
        left = std::max(area.left() + 10, roundInt(requested->x() - width / 2.0));
        top = std::max(area.top() + 10, requested->y());
        top = std::min(top, area.top() + area.height() - 50 - height);
    } else {
        left = area.left() + roundInt((area.width() - width) / 2.0);
        top = area.top() + roundInt((area.height() - height) / 2.0);
    }
    // Applied last, so staying on the area wins over the margins above when the box is too large
    // for both.
    return {keptInside(left, width, area.left(), area.width()), keptInside(top, height, area.top(), area.height())};
}

TMessageForm::TMessageForm(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowTitleHint) {
    // Sizes and places here are only a start; layoutBox() sets them anew for each message, but
    // keeps the label's top and the buttons' height.
    resize(318, 87);
    Label1 = new QLabel(this);
    QFont f = Label1->font();
    f.setPixelSize(14);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(false);
    Label1->move(134, 11);
    NoButton = new QPushButton(QStringLiteral("No"), this);
    NoButton->setGeometry(34, 54, 61, 25);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(124, 54, 61, 25);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setGeometry(200, 54, 61, 25);
    for (QPushButton* b : {NoButton, OKButton, CancelButton}) {
        // Keeps QDialog from choosing a default button for Enter; keyPressEvent() presses the
        // focused one itself.
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    connect(OKButton, &QPushButton::clicked, this, &TMessageForm::OKButtonClick);
    connect(NoButton, &QPushButton::clicked, this, &TMessageForm::NoButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TMessageForm::CancelButtonClick);
    setWindowTitle(QStringLiteral("  Message"));
    // FormCreate
    MessagePosX = 0;
    MessagePosY = 0;
    IsModal = false;
}

void TMessageForm::ShowMessageWithPos(int N, int C, const QString& R, const QString& E, const QString& Ital,
                                      int X, int Y) {
    // Must come after the constructor, which sets both to 0, and before ShowMessage(), whose
    // layout reads them.
    MessagePosX = X;
    MessagePosY = Y;
    ShowMessage(N, C, R, E, Ital);
}

// Each step needs the ones before it: the text's width decides the wrapping, the captions decide
// the buttons' widths, both decide the width of the box, and the finished size decides its place.
void TMessageForm::layoutBox(int N, int C, const QString& text) {
    setWindowTitle(kindCaption(N));
    QFont f = Label1->font();
    // Set before the text is measured, as bold text is wider.
    f.setBold(N == 5);
    Label1->setFont(f);
    Label1->setText(text);
    // Turned off again before measuring, so that adjustSize() gives the text's natural width.
    Label1->setWordWrap(false);
    Label1->adjustSize();
    // The text keeps its own lines; a line too long for the work area is
    // wrapped there, so that no part of the box is off the screen.
    // While the start runs the box belongs over the splash.
    const QWidget* splash = shownStartScreen();
    const QWidget* owner = splash ? splash : parentWidget() ? parentWidget()->window() : nullptr;
    // The splash is centred on its screen's work area as the system gives it
    // (the program's own measure comes later in the start): the box too.
    const QRect area = splash && splash->screen() ? splash->screen()->availableGeometry() : workAreaOf(owner);
    // What a line may take: the area less the 80 pixels added around the text below and less the
    // frame's own width. With an area of 1024 and a frame of 8 that is 936.
    const int room = area.width() - 80 - (withFrame(this).width() - width());
    if (Label1->width() > room && room > 100) {
        Label1->setWordWrap(true);
        // heightForWidth() gives a height only with wrapping on, so the line above must come
        // first.
        Label1->resize(room, Label1->heightForWidth(room));
    }
    CancelButton->setText(Tr3(QStringLiteral("Отмена"), QStringLiteral("Cancel"), QStringLiteral("Cancel")));
    // The kind decides whether No is shown; C decides where the buttons stand.
    if (isYesKind(N)) {
        OKButton->setText(Tr3(QStringLiteral("Да"), QStringLiteral("Yes"), QStringLiteral("Si")));
        NoButton->setText(Tr3(QStringLiteral("Нет"), QStringLiteral("No"), QStringLiteral("No")));
        NoButton->setVisible(true);
    } else {
        OKButton->setText(QStringLiteral("OK"));
        NoButton->setVisible(false);
    }
    // The design's 61 pixels, widened where a caption needs more (Russian "Отмена").
    for (QPushButton* b : {OKButton, NoButton, CancelButton})
        b->resize(std::max(61, b->fontMetrics().horizontalAdvance(b->text()) + 20), b->height());
    // Read after the wrapping, which may have narrowed the label.
    const int lw = Label1->width();
    // Forty pixels at each side of the text, but at least 140 in all: a text of 30 gives 110 and
    // so 140.
    int width = std::max(roundInt(lw + 80.0), 140);
    const int ok = OKButton->width(), no = NoButton->width(), cancel = CancelButton->width();
    // 0 places OK alone, 1 OK and Cancel, 2 OK and No, 3 all three. The buttons stand 20 apart and
    // the row is centred.
    switch (C) {
    case 0:
        OKButton->move((width - ok) / 2, OKButton->y());
        CancelButton->setVisible(false);
        break;
    case 1:
    case 2: {
        QPushButton* second = C == 1 ? CancelButton : NoButton;
        // For two buttons of 61 the box is at least 182 wide. With a text of 200 it is 280: OK
        // starts at (280 - 61 - 61 - 20) / 2 = 69 and the second at 150, ending 69 short of the
        // right edge.
        if (width < ok + second->width() + 60) width = ok + second->width() + 60;
        const int okX = (width - ok - second->width() - 20) / 2;
        OKButton->move(okX, OKButton->y());
        second->move(okX + ok + 20, second->y());
        CancelButton->setVisible(C == 1);
        break;
    }
    case 3: {
        if (width < ok + no + cancel + 80) width = ok + no + cancel + 80;
        // Three buttons of 61 need at least 263, which leaves (263 - 183 - 40) / 2 = 20 at each
        // side.
        const int okX = (width - ok - no - cancel - 40) / 2;
        OKButton->move(okX, OKButton->y());
        NoButton->move(okX + ok + 20, NoButton->y());
        CancelButton->move(NoButton->x() + no + 20, CancelButton->y());
        CancelButton->setVisible(true);
        break;
    }
    default:
        break;
    }
    // The label waits for the final width, which the buttons may have raised.
    Label1->move((width - lw) / 2, Label1->y());
    // With the label at 11 and a text 17 high, the buttons start at 44, and the height is 44 + 25
    // + 40 = 109.
    const int buttonsY = Label1->y() + Label1->height() + 16;
    for (QPushButton* b : {OKButton, NoButton, CancelButton}) b->move(b->x(), buttonsY);
    const int height = buttonsY + OKButton->height() + 40;
    // Fixed before the placing below, which reads the form's size.
    setFixedSize(width, height);

    // Over the splash a requested place is ignored and the box is centred.
    const bool requested = MessagePosX > 0 && !splash;
    move(MessageBoxPlace(withFrame(this), area,
                         requested ? std::optional<QPoint>(QPoint(MessagePosX, MessagePosY)) : std::nullopt));
}

void TMessageForm::ShowMessage(int N, int C, const QString& R, const QString& E, const QString& Ital) {
    m_theySaidReadingBoxWasFocused = ReadingBoxFocused;
    m_kind = N;
    // Carries the kind to OKButtonClick(), which decides by it what else to do.
    OKButton->setProperty("Tag", N);
    // An empty Italian text falls back to the English one.
    const QString text = InterfaceLanguage == LangRussian ? R
                         : InterfaceLanguage == LangItalian ? (Ital.isEmpty() ? E : Ital)
                                                            : E;
    layoutBox(N, C, text);
    // Both are cleared first, so a box dismissed with Escape leaves both false, as Cancel does.
    MessageAnswerOK = false;
    MessageAnswerNo = false;
    // Makes Enter answer OK unless the user moves the focus.
    OKButton->setFocus();

    if (isModeless(N)) {
        IsModal = false;
        // Nobody waits for a modeless box, so it deletes itself on closing; a pointer to it must
        // not be used afterwards.
        setAttribute(Qt::WA_DeleteOnClose);
        show();
        // Lets the box appear before the caller goes on with its work.
        QCoreApplication::processEvents();
        return;
    }
    IsModal = true;
    if (g_nextAnswer) {
        const MessageAnswer a = *g_nextAnswer;
        // Cleared before the loop starts, so a box opened from within this one does not take the
        // same answer.
        g_nextAnswer.reset();
        // Answer on the first turn of the modal loop, as a user's click would.
        QTimer::singleShot(0, this, [this, a] {
            switch (a) {
            case MessageAnswer::OK: OKButtonClick(); break;
            case MessageAnswer::No: NoButtonClick(); break;
            case MessageAnswer::Cancel: CancelButtonClick(); break;
            case MessageAnswer::Escape: reject(); break;
            }
        });
    }
    exec();
    QCoreApplication::processEvents();
    // Whatever was pressed, the dialog's result ends as Accepted; callers tell the answers apart
    // by the two flags.
    setResult(QDialog::Accepted);
    // Released when the next box is made (the latest box stays inspectable).
    if (m_theySaidReadingBoxWasFocused && MessageServices.formTheCaption) MessageServices.formTheCaption(true);
}

void TMessageForm::OKButtonClick() {
    const int tag = OKButton->property("Tag").toInt();
    // These kinds are modeless, so the caller has gone on already and the consequence of a yes is
    // carried out here, before the box closes.
    if (tag == 14 && MessageServices.showAaTab) MessageServices.showAaTab();
    if (tag == 24 && MessageServices.wordDictPlainText) MessageServices.wordDictPlainText();
    MessageAnswerOK = true;
    // The requested place is used up and must not carry over.
    MessagePosX = 0;
    MessagePosY = 0;
    if (MessageServices.enableDeferredTimer) MessageServices.enableDeferredTimer();
    // accept() ends the exec() of a modal box; close() lets a modeless one delete itself. The
    // other handlers make the same distinction.
    if (IsModal) accept();
    else close();
}

void TMessageForm::NoButtonClick() {
    // Tells No from Cancel, as both end with reject().
    MessageAnswerNo = true;
    if (IsModal) reject();
    else close();
}

void TMessageForm::CancelButtonClick() {
    MessageAnswerOK = false;
    if (IsModal) reject();
    else close();
}

// Losing the activation dismisses the box without setting an answer flag. The place asked for is
// dropped too, and the reading box's hook is called when that box had the focus at launch.
void TMessageForm::FormDeactivate() {
    MessagePosX = 0;
    MessagePosY = 0;
    if (IsModal) reject();
    else close();
    if (m_theySaidReadingBoxWasFocused && MessageServices.formTheCaption) MessageServices.formTheCaption(true);
    ReadingBoxFocused = false;
}

void TMessageForm::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // The box must have been active once before losing the activation counts, or it could be
    // dismissed while still opening. The visibility test keeps a box that is already closing from
    // being dismissed a second time.
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() &&
        property("wasActive").toBool())
        FormDeactivate();
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) setProperty("wasActive", true);
}

bool TMessageForm::eventFilter(QObject* watched, QEvent* e) {
    // A button would move the focus along the tab order on an arrow and ignore
    // Enter; the box's own keys come first.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Return ||
            k->key() == Qt::Key_Enter) {
            // Escape needs no place in this list: a button that is not held down ignores it, and
            // the key reaches the dialog by itself.
            keyPressEvent(k);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TMessageForm::keyPressEvent(QKeyEvent* e) {
    QWidget* focus = focusWidget();
    switch (e->key()) {
    case Qt::Key_Escape:
        // Sets no flag, so both stay as ShowMessage() cleared them.
        if (IsModal) reject();
        else close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the button that has the focus (OK when none has).
        if (auto* b = qobject_cast<QPushButton*>(focus); b && b->isVisible()) b->click();
        else if (OKButton->isVisible()) OKButton->click();
        return;
    case Qt::Key_Left:
        // The focus moves along OK, No, Cancel and only to a visible button; at the ends it stays,
        // so Left on OK does nothing.
        if (focus == CancelButton && NoButton->isVisible()) NoButton->setFocus();
        else if (focus == NoButton && OKButton->isVisible()) OKButton->setFocus();
        return;
    case Qt::Key_Right:
        if (focus == OKButton && NoButton->isVisible()) NoButton->setFocus();
        else if (focus == NoButton && CancelButton->isVisible()) CancelButton->setFocus();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

static void launch(int kind, const std::function<void(TMessageForm*)>& show) {
    // Asked before the new form exists, since showing it takes the focus away. An unset hook
    // counts as no, and the second one is asked only when the first says no.
    ReadingBoxFocused = MessageServices.wordDictReadingFocused && MessageServices.wordDictReadingFocused();
    if (!ReadingBoxFocused)
        ReadingBoxFocused = MessageServices.radicalTableReadingFocused && MessageServices.radicalTableReadingFocused();
    // Only a modal box is released here. A modeless one may still be open, and it deletes itself.
    if (g_lastForm && g_lastForm->IsModal) delete g_lastForm.data();
    // A modal box at start is the splash's, above it; a modeless one would
    // go with the splash when the start ends, so it only stands over it.
    QWidget* splash = isModeless(kind) ? nullptr : shownStartScreen();
    // The parent owns the form, so a box also goes when its window is destroyed. Without an active
    // window it has no parent.
    auto* form = new TMessageForm(splash ? splash : QApplication::activeWindow());
    // Stored before show(), which does not return for a modal box until it is answered; code
    // running meanwhile can already find the form.
    g_lastForm = form;
    show(form);
}

void ShowAppMessage(int N, int C, const QString& R, const QString& E, const QString& Ital) {
    // Capturing by reference is enough, because launch() runs the function before it returns.
    launch(N, [&](TMessageForm* f) { f->ShowMessage(N, C, R, E, Ital); });
}

void ShowAppMessageAt(int N, int C, const QString& R, const QString& E, const QString& Ital, int X, int Y) {
    launch(N, [&](TMessageForm* f) { f->ShowMessageWithPos(N, C, R, E, Ital, X, Y); });
}

// ------------------------------------------------------------------ TQuestionForm

TQuestionForm::TQuestionForm(bool& closeConfirmed, bool& closeWithoutAsking, bool& alwaysAskOnClose,
                             QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint),
      m_closeConfirmed(closeConfirmed),
      m_closeWithoutAsking(closeWithoutAsking),
      m_alwaysAskOnClose(alwaysAskOnClose),
      m_mainWindow(mainWindow) {
    // The form holds references to the three flags, so they must outlive it.
    resize(190, 106);
    TheLabel = new QLabel(QStringLiteral("Close the program?"), this);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(15);
    TheLabel->setFont(f);
    TheLabel->setAlignment(Qt::AlignCenter);
    TheLabel->setGeometry(0, 10, 190, 24);
    YesButton = new QPushButton(QStringLiteral("&Yes"), this);
    YesButton->setGeometry(10, 42, 80, 25);
    YesButton->setDefault(true);
    NoButton = new QPushButton(QStringLiteral("&No"), this);
    NoButton->setGeometry(100, 42, 80, 25);
    RememberBox = new QCheckBox(QStringLiteral("Close without asking"), this);
    RememberBox->setGeometry(10, 76, 169, 19);
    connect(YesButton, &QPushButton::clicked, this, &TQuestionForm::YesButtonClick);
    connect(NoButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Only a yes writes to the caller's flags; No and Escape leave m_closeConfirmed as it was.
void TQuestionForm::YesButtonClick() {
    m_closeConfirmed = true;
    // Must be read before accept(), which hides the form and with it the box. The visibility test
    // makes an old tick count for nothing when the box was not offered.
    if (RememberBox->isVisible() && RememberBox->isChecked()) m_closeWithoutAsking = true;
    accept();
}

void TQuestionForm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) reject();
    else if (e->key() == Qt::Key_Left && focusWidget() == NoButton) YesButton->setFocus();
    else if (e->key() == Qt::Key_Right && focusWidget() == YesButton) NoButton->setFocus();
    else QDialog::keyPressEvent(e);
}

void TQuestionForm::AskTheLastQuestion() {
    const QRect area = workAreaOf(m_mainWindow);
    // Without a main window the work area stands in for it.
    const QRect main = m_mainWindow ? m_mainWindow->geometry() : area;
    // The edition's own name, whatever the interface language.
    setWindowTitle(RussianEdition ? QStringLiteral("ВЕЛМОРА") : QStringLiteral("Zorvane"));
    switch (InterfaceLanguage) {
    case LangRussian:
        TheLabel->setText(QStringLiteral("Закрыть программу?"));
        YesButton->setText(QStringLiteral("Да"));
        NoButton->setText(QStringLiteral("Нет"));
        RememberBox->setText(QStringLiteral("Закрывать, не спрашивая"));
        break;
    case LangItalian:
        TheLabel->setText(QStringLiteral("Chiudere il programma?"));
        YesButton->setText(QStringLiteral("Si"));
        NoButton->setText(QStringLiteral("No"));
        RememberBox->setText(QStringLiteral("Chiudi senza chiedere"));
        break;
    default:
        TheLabel->setText(QStringLiteral("Close the program?"));
        YesButton->setText(QStringLiteral("Yes"));
        NoButton->setText(QStringLiteral("No"));
        RememberBox->setText(QStringLiteral("Close without asking"));
    }
    YesButton->setFocus();
    // The design's 190 pixels, widened so that every text of the language fits.
    const int buttonW = std::max({80, YesButton->sizeHint().width(), NoButton->sizeHint().width()});
    const int boxW = std::max(169, RememberBox->sizeHint().width());
    // The widest need wins: the text with 20 around it, both buttons with 30 for edges and gap,
    // and the tick box unless it is left out. With buttons of 80, a text of 130 and a tick box of
    // 169 these are 150, 190 and 189, so the width stays 190.
    const int w = std::max({190, TheLabel->sizeHint().width() + 20, 2 * buttonW + 30,
                            m_alwaysAskOnClose ? 0 : boxW + 20});
    TheLabel->setGeometry(0, 10, w, std::max(24, TheLabel->sizeHint().height()));
    // At a width of 190 with buttons of 80 this gives 10 and puts No at 100, the places set in the
    // constructor.
    const int buttonsLeft = (w - 2 * buttonW - 10) / 2;
    YesButton->setGeometry(buttonsLeft, 42, buttonW, 25);
    NoButton->setGeometry(buttonsLeft + buttonW + 10, 42, buttonW, 25);
    RememberBox->setGeometry(10, 76, boxW, std::max(19, RememberBox->sizeHint().height()));
    int h;
    if (m_alwaysAskOnClose) {
        RememberBox->setVisible(false);
        // QRect's bottom() is the last row inside, hence the + 1. The buttons end at 67, which
        // gives a height of 115.
        h = YesButton->geometry().bottom() + 1 + 48;
    } else {
        // Shown explicitly, as an earlier question may have hidden it. With its usual height of 19
        // it ends at 95, and the form is 141 high.
        RememberBox->setVisible(true);
        h = RememberBox->geometry().bottom() + 1 + 46;
    }
    setFixedSize(w, h);
    // Under the main window's top, centred across it; where that leaves the
    // work area's first nine tenths, centred on the work area.
    const QSize outer = withFrame(this);
    int left = main.left() + (main.width() - outer.width()) / 2;
    // On an area 1920 wide the limit is 1728. A box of 200 centred on a window at 1600 that is 400
    // wide would span 1700 to 1900, so it goes to the middle at 860.
    if (left < area.left() || left + outer.width() > area.left() + 0.9 * area.width())
        left = area.left() + (area.width() - outer.width()) / 2;
    int top = main.top() + 200;
    if (top < area.top() || top + outer.height() > area.top() + 0.9 * area.height())
        top = area.top() + (area.height() - outer.height()) / 2;
    // Holds even a box larger than the area at its top left corner, where its title can be
    // reached.
    move(keptInside(left, outer.width(), area.left(), area.width()), keptInside(top, outer.height(), area.top(), area.height()));
    // Holds for one question only. It is cleared after the width and height have used it, and the
    // next question offers the tick box again.
    m_alwaysAskOnClose = false;
    if (g_nextQuestionAnswer) {
        const auto [yes, remember] = *g_nextQuestionAnswer;
        // Cleared before exec(), so it answers this question alone.
        g_nextQuestionAnswer.reset();
        QTimer::singleShot(0, this, [this, yes = yes, remember = remember] {
            // Runs once exec() has shown the form, as YesButtonClick() counts the tick only while
            // the box is visible, and before that call, which reads it.
            RememberBox->setChecked(remember);
            if (yes) YesButtonClick();
            else reject();
        });
    }
    // The result is not used: the caller finds the answer in the flags it passed.
    exec();
}
