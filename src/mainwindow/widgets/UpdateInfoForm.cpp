#include "mainwindow/widgets/UpdateInfoForm.h"

#include "data/ProgramState.h"
#include "data/SmartCursor.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Shell.h"
#include "settings/FontsAndColours.h"
#include "settings/widgets/OptionsFrame.h"
#include "toolkit/widgets/MessageForm.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
QFont tahoma13() {
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    return f;
}
}  // namespace

TUpdateInfoForm::TUpdateInfoForm(TLookUp& lu, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_lu(lu), m_check(m_client) {
    setObjectName(QStringLiteral("UpdateInfoForm"));
    // Modal while on view, and gone once closed: the next check makes it anew
    // (released after its modal run, see showModally).
    setWindowModality(Qt::ApplicationModal);
    resize(400, 311);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setFrameShape(QFrame::NoFrame);
    m_downloadLabel = new QLabel(this);
    m_downloadLabel->setObjectName(QStringLiteral("DownloadLabel"));
    m_linkLabel = new QLabel(this);
    m_linkLabel->setObjectName(QStringLiteral("LinkLabel"));
    m_linkLabel->setTextFormat(Qt::RichText);
    m_linkLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_linkLabel->setOpenExternalLinks(false);
    m_linkLabel->setFont(tahoma13());
    m_linkLabel->setCursor(Qt::PointingHandCursor);
    m_messageLabel = new QLabel(this);
    m_messageLabel->setObjectName(QStringLiteral("MessageLabel"));
    m_messageLabel->setFont(tahoma13());
    m_messageLabel->hide();
    CheckNowButton = new QPushButton(this);
    CheckNowButton->setObjectName(QStringLiteral("CheckNowButton"));
    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    m_dontShow = new QCheckBox(this);
    m_dontShow->setObjectName(QStringLiteral("DontShowCheckBox"));
    m_everyStart = new QCheckBox(this);
    m_everyStart->setObjectName(QStringLiteral("EveryStartCheckBox"));
    // The memo stands at the design place until a notice places it.
    m_memo->setGeometry(10, 10, 372, 200);

    m_check.ShowNotice = [this](const mainwindow::UpdateNotice& n) { showNotice(n); };
    m_check.CheckNowResult = [this](int code) { MessageInLabel(code); };
    m_check.RetrieveOldDates = [this] {
        m_lu.RetrieveOldDates();
        return LastEditDate;
    };
    connect(CheckNowButton, &QPushButton::clicked, this, [this] { CheckNowButtonClick(); });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    switchLanguage();
}

namespace {
int bottomOf(const QWidget* w) { return w->y() + w->height(); }
int rightOf(const QWidget* w) { return w->x() + w->width(); }
void fit(QWidget* w) { w->resize(w->sizeHint()); }
}  // namespace

void TUpdateInfoForm::PositionTheCheckWindow() {
    const QRect main = m_lu.frameGeometry();
    if (m_fromOptions) {
        // Over the options page, near its top.
        const QWidget* left = m_lu.LeftContainer;
        const QWidget* frame = m_lu.OptionsPanel.built();
        const QScrollArea* box = frame ? frame->findChild<QScrollArea*>() : nullptr;
        const int boxY = box ? box->mapTo(left, QPoint(0, 0)).y() : 0;
        move(main.left() + (left->width() - width()) / 2 + left->x() + 10, main.top() + left->y() + boxY + 30);
    } else {
        move(main.left() + int(std::lround(0.5 * (main.width() - width()))),
             main.top() + int(std::lround(0.4 * (main.height() - height()))));
    }
}

void TUpdateInfoForm::switchLanguage() {
    const bool options = m_fromOptions;
    setWindowTitle(options ? Tr3(QStringLiteral("Проверка обновлений"), QStringLiteral("Checking for updates"),
                                 QStringLiteral("Verifica aggiornamenti"))
                           : Tr3(QStringLiteral("  Информация"), QStringLiteral("  Information"),
                                 QStringLiteral(" Informazioni")));
    m_dontShow->setText(Tr3(QStringLiteral("Не показывать до следующего обновления"),
                            QStringLiteral("Don't show until next update"),
                            QStringLiteral("Non mostrare fino al prossimo aggiornamento")));
    m_everyStart->setText(Tr3(QStringLiteral("Проверять при каждом запуске"), QStringLiteral("Check at every start"),
                              QStringLiteral("Controlla ad ogni avvio")));
    m_closeButton->setText(Tr3(QStringLiteral("Закрыть"), QStringLiteral("Close"), QStringLiteral("Chiudi")));
    CheckNowButton->setText(Tr3(QStringLiteral("Проверить"), QStringLiteral("Check now"),
                                QStringLiteral("Controlla adesso")));
    m_downloadLabel->setText(Tr3(QStringLiteral("Скачать: "), QStringLiteral("Download: "), QStringLiteral("Scarica: ")));
}

void TUpdateInfoForm::CheckUpdate(bool checkNow) {
    // The special radical-information mode checks only when asked from the options page.
    if (SpecialRadInfoMode && !m_fromOptions) return;
    m_checkNow = checkNow;
    mainwindow::UpdateCheck::Context ctx;
    ctx.address = m_lu.Settings.UpdateNoticeAddress;
    ctx.lastEditDate = LastEditDate;
    ctx.russianEdition = RussianEdition;
    ctx.dontShowUntilNextUpdate = m_lu.Settings.DontShowUntilNextUpdate;
    ctx.readyUpdateDate = m_lu.Settings.ReadyUpdateDate;
    m_check.check(ctx, checkNow);
}

void TUpdateInfoForm::ShowFromOpts() {
    m_fromOptions = true;
    switchLanguage();
    m_memo->hide();
    m_dontShow->hide();
    m_downloadLabel->hide();
    m_linkLabel->hide();
    m_messageLabel->hide();
    CheckNowButton->show();
    m_everyStart->setChecked(m_lu.Settings.CheckUpdatesAtStart);
    // "Check now" and "Close" side by side, the start box under them.
    fit(CheckNowButton);
    fit(m_closeButton);
    fit(m_everyStart);
    CheckNowButton->move(20, 20);
    m_closeButton->move(rightOf(CheckNowButton) + 20, 20);
    m_everyStart->move(20, bottomOf(CheckNowButton) + 20);
    resize(std::max(rightOf(m_closeButton) + 40, rightOf(m_everyStart) + 20), 126);
    PositionTheCheckWindow();
    showModally();
}

void TUpdateInfoForm::showModally() {
    exec();
    // Not deleted at once: the answer that opened the window is still
    // being handled by its own member.
    deleteLater();
}

void TUpdateInfoForm::CheckNowButtonClick() {
    m_messageLabel->hide();
    CheckUpdate(true);
    m_closeButton->setFocus();
}

void TUpdateInfoForm::MessageInLabel(int code) {
    if (!m_checkNow) return;
    const auto normal = TSmartCursor::DefaultCursor();
    m_messageLabel->setText(code == 0 ? Tr3(QStringLiteral("Ошибка соединения."), QStringLiteral("Connection failure."),
                                            QStringLiteral("Connessione fallita."))
                                      : Tr3(QStringLiteral("Обновлений пока нет."), QStringLiteral("Sorry, no updates yet."),
                                            QStringLiteral("Siamo spiacenti, nessun aggiornamento disponibile.")));
    fit(m_messageLabel);
    // Under the buttons, centred (10 to the left); the window grows to hold it.
    const int w = std::max(width(), m_messageLabel->width() + 40);
    m_messageLabel->move((w - m_messageLabel->width()) / 2 - 10, bottomOf(CheckNowButton) + 20);
    m_messageLabel->show();
    m_everyStart->move(m_everyStart->x(), bottomOf(m_messageLabel) + 22);
    resize(w, bottomOf(m_messageLabel) + 90);
}

QString TUpdateInfoForm::MessageText() const { return m_messageLabel->isVisible() ? m_messageLabel->text() : QString(); }

void TUpdateInfoForm::showNotice(const mainwindow::UpdateNotice& notice) {
    const QStringList lines = mainwindow::NoticeMemoLines(notice);
    m_memo->setPlainText(lines.join(QLatin1Char('\n')));
    m_linkLabel->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                             .arg(notice.link.toHtmlEscaped(), notice.link.toHtmlEscaped()));
    m_dontShow->setChecked(m_lu.Settings.DontShowUntilNextUpdate);
    m_everyStart->setChecked(m_lu.Settings.CheckUpdatesAtStart);
    m_messageLabel->hide();
    CheckNowButton->setVisible(false);
    switchLanguage();
    // 22 pixels a memo line; the link under the memo, the two boxes under
    // the link, "Close" at the right beside the first box.
    // A line that wraps takes as many more rows as it fills, so no word is
    // cut off below the memo's edge.
    fit(m_dontShow);
    fit(m_closeButton);
    // "Close" ends 6 beyond the memo and stands beside the first box: where
    // the box's text is longer (Russian, Italian), memo and window widen.
    const int memoWidth = std::max(372, m_dontShow->width() + 10 + m_closeButton->width() - 6);
    m_memo->setGeometry(10, 10, memoWidth, 22 * int(lines.size()));
    const int rows = int(std::ceil(m_memo->document()->documentLayout()->documentSize().height()));
    if (rows > lines.size()) m_memo->resize(m_memo->width(), 22 * rows);
    fit(m_downloadLabel);
    fit(m_linkLabel);
    fit(m_dontShow);
    fit(m_everyStart);
    fit(m_closeButton);
    m_downloadLabel->move(10, bottomOf(m_memo) + 10);
    m_linkLabel->move(rightOf(m_downloadLabel) + 10, bottomOf(m_memo) + 10);
    m_downloadLabel->move(m_downloadLabel->x(), m_linkLabel->y());
    m_dontShow->move(10, bottomOf(m_linkLabel) + 30);
    m_everyStart->move(10, bottomOf(m_dontShow) + 4);
    m_closeButton->move(rightOf(m_memo) + 6 - m_closeButton->width(), m_everyStart->y() - 4 - m_closeButton->height());
    resize(std::max({400, rightOf(m_linkLabel) + 10, rightOf(m_memo) + 18}), bottomOf(m_linkLabel) + 112);
    for (QWidget* w : {static_cast<QWidget*>(m_memo), static_cast<QWidget*>(m_linkLabel),
                       static_cast<QWidget*>(m_downloadLabel), static_cast<QWidget*>(m_dontShow)})
        w->show();
    m_memo->moveCursor(QTextCursor::Start);
    PositionTheCheckWindow();
    // Opened from the options page, the window is already running and only
    // takes the notice's layout.
    if (!isVisible()) showModally();
}

void TUpdateInfoForm::showEvent(QShowEvent* e) {
    // The window has the entry's ground.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(EntryColor ? EntryColor : 0xFFF4F4F4));
    setPalette(pal);
    setAutoFillBackground(true);
    QDialog::showEvent(e);
    m_closeButton->setFocus();
}

void TUpdateInfoForm::closeEvent(QCloseEvent* e) {
    m_messageLabel->hide();
    m_lu.Settings.CheckUpdatesAtStart = m_everyStart->isChecked();
    if (m_dontShow->isVisible()) m_lu.Settings.DontShowUntilNextUpdate = m_dontShow->isChecked();
    m_fromOptions = false;
    QDialog::closeEvent(e);
}

void TUpdateInfoForm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) close();
    else QDialog::keyPressEvent(e);
}

void InstallUpdateCheck(TLookUp& lu) {
    // The window is made when a check or the options page first needs it.
    const auto form = std::make_shared<QPointer<TUpdateInfoForm>>();
    const auto window = [&lu, form]() -> TUpdateInfoForm* {
        if (*form) return *form;
        auto* made = new TUpdateInfoForm(lu, &lu);
        *form = made;
        // A click on the link opens it; the window closes when that worked.
        QObject::connect(made->findChild<QLabel*>(QStringLiteral("LinkLabel")), &QLabel::linkActivated, made,
                         [made](const QString& link) {
                             // The notice comes from the network: it may link a page, never a local file.
                             if (OpenWebLink(QUrl(link))) {
                                 made->close();
                                 return;
                             }
                             // The window stays, so that the link can be tried again or copied.
                             ShowAppMessage(0, 0, QStringLiteral("Соединиться не удалось"),
                                            QStringLiteral("Connection failure"), QStringLiteral("Connection failure"));
                         });
        return made;
    };
    lu.OptionsPanel.whenBuilt([&lu, window](TOptsFrame* frame) {
        auto* general = qobject_cast<TGeneralSettingsPage*>(frame->SubPage(OptionsSubPage::General));
        if (general && general->CheckUpdatesButton)
            QObject::connect(general->CheckUpdatesButton, &QPushButton::clicked, &lu, [window] { window()->ShowFromOpts(); });
    });
    lu.StartUpdateCheck = [window] { window()->CheckUpdate(false); };
}
