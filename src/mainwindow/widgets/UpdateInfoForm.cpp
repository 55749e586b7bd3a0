#include "mainwindow/widgets/UpdateInfoForm.h"

#include "data/ProgramState.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Shell.h"
#include "settings/FontsAndColours.h"
#include "settings/widgets/OptionsFrame.h"
#include "toolkit/widgets/MessageForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>

#include <memory>

TUpdateInfoForm::TUpdateInfoForm(TLookUp& lu, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_lu(lu), m_check(m_client) {
    setObjectName(QStringLiteral("UpdateInfoForm"));
    resize(400, 311);
    m_memo = new QPlainTextEdit(this);
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_downloadLabel = new QLabel(this);
    m_linkLabel = new QLabel(this);
    m_linkLabel->setObjectName(QStringLiteral("LinkLabel"));
    m_linkLabel->setTextFormat(Qt::RichText);
    m_linkLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_linkLabel->setOpenExternalLinks(false);
    m_messageLabel = new QLabel(this);
    m_messageLabel->setObjectName(QStringLiteral("MessageLabel"));
    m_messageLabel->hide();
    CheckNowButton = new QPushButton(this);
    CheckNowButton->setObjectName(QStringLiteral("CheckNowButton"));
    m_closeButton = new QPushButton(this);
    m_dontShow = new QCheckBox(this);
    m_everyStart = new QCheckBox(this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_memo, 0, 0, 1, 3);
    grid->addWidget(m_downloadLabel, 1, 0);
    grid->addWidget(m_linkLabel, 1, 1, 1, 2);
    grid->addWidget(CheckNowButton, 2, 0);
    grid->addWidget(m_closeButton, 2, 2);
    grid->addWidget(m_messageLabel, 3, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(m_dontShow, 4, 0, 1, 3);
    grid->addWidget(m_everyStart, 5, 0, 1, 3);

    m_check.ShowNotice = [this](const mainwindow::UpdateNotice& n) { showNotice(n); };
    m_check.CheckNowResult = [this](int code) { MessageInLabel(code); };
    connect(CheckNowButton, &QPushButton::clicked, this, [this] { CheckNowButtonClick(); });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    switchLanguage();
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
    adjustSize();
    show();
    raise();
    m_closeButton->setFocus();
}

void TUpdateInfoForm::CheckNowButtonClick() {
    m_messageLabel->hide();
    CheckUpdate(true);
    m_closeButton->setFocus();
}

void TUpdateInfoForm::MessageInLabel(int code) {
    if (!m_checkNow) return;
    m_messageLabel->setText(code == 0 ? Tr3(QStringLiteral("Ошибка соединения."), QStringLiteral("Connection failure."),
                                            QStringLiteral("Connessione fallita."))
                                      : Tr3(QStringLiteral("Обновлений пока нет."), QStringLiteral("Sorry, no updates yet."),
                                            QStringLiteral("Siamo spiacenti, nessun aggiornamento disponibile.")));
    m_messageLabel->show();
}

QString TUpdateInfoForm::MessageText() const { return m_messageLabel->isVisible() ? m_messageLabel->text() : QString(); }

void TUpdateInfoForm::showNotice(const mainwindow::UpdateNotice& notice) {
    m_memo->setPlainText(mainwindow::NoticeMemoLines(notice).join(QLatin1Char('\n')));
    m_memo->show();
    m_linkLabel->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                             .arg(notice.link.toHtmlEscaped(), notice.link.toHtmlEscaped()));
    m_linkLabel->show();
    m_downloadLabel->show();
    m_dontShow->setChecked(m_lu.Settings.DontShowUntilNextUpdate);
    m_dontShow->show();
    m_everyStart->setChecked(m_lu.Settings.CheckUpdatesAtStart);
    m_messageLabel->hide();
    CheckNowButton->setVisible(false);
    switchLanguage();
    resize(400, std::max(height(), 311));
    show();
    raise();
}

void TUpdateInfoForm::showEvent(QShowEvent* e) {
    // The window has the entry's ground.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(EntryColor ? EntryColor : 0xFFF4F4F4));
    setPalette(pal);
    setAutoFillBackground(true);
    QDialog::showEvent(e);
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
