// The update window in the real main window: the options page's button
// opens it, and with no notice address (the default) the start-up check
// says nothing while "Check now" reports a connection failure at once.
#include "common/StartedProgram.h"
#include "common/LoopbackHttpServer.h"
#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "mainwindow/widgets/UpdateInfoForm.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "settings/FontsAndColours.h"
#include "toolkit/widgets/MessageForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <cmath>

#include <gtest/gtest.h>

namespace {

class UpdateWindow : public testsupport::StartedProgramTest {};

void runUntil(const std::function<bool()>& done, int ms = 10000) {
    QDeadlineTimer t(ms);
    while (!done() && !t.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The window runs modally: what a test looks at runs inside that run, once
// the window is the application's modal window, and the window is closed
// after it (if the test left it open), which ends the run.
class WhileModal {
public:
    explicit WhileModal(std::function<void(TUpdateInfoForm*)> inside) : m_inside(std::move(inside)) {
        m_poll.setInterval(0);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* w = qobject_cast<TUpdateInfoForm*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible()) return;
            m_poll.stop();
            m_inside(w);
            if (w->isVisible()) w->close();
            ran = true;
        });
        m_poll.start();
    }
    bool ran = false;

private:
    std::function<void(TUpdateInfoForm*)> m_inside;
    QTimer m_poll;
};

TEST_F(UpdateWindow, NoAddressSilentAtStartFailureOnCheckNow) {
    TLookUp form;
    form.show();
    EXPECT_EQ(form.findChild<TUpdateInfoForm*>(), nullptr) << "made before a check needs it";
    ASSERT_TRUE(bool(form.StartUpdateCheck));
    ASSERT_TRUE(form.Settings.UpdateNoticeAddress.isEmpty());

    form.StartUpdateCheck();
    auto* window = form.findChild<TUpdateInfoForm*>();
    ASSERT_NE(window, nullptr);
    runUntil([&] { return !window->pending(); });
    EXPECT_FALSE(window->isVisible());

    auto* general = GeneralSettingsPageOf(form);
    ASSERT_NE(general, nullptr);
    QPointer<TUpdateInfoForm> opened;
    WhileModal run([&](TUpdateInfoForm* w) {
        opened = w;
        w->CheckNowButton->click();
        runUntil([&] { return !w->MessageText().isEmpty(); }, 2000);
        EXPECT_EQ(w->MessageText(), QStringLiteral("Connection failure."));
    });
    general->CheckUpdatesButton->click();  // returns when the window is closed
    EXPECT_TRUE(run.ran);
    EXPECT_EQ(opened, window);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(UpdateWindow, NoticeFromTheServerIsShownAtStart) {
    testsupport::LoopbackHttpServer server;
    server.answer(QStringLiteral("/updateinfo.txt"), {200, "15/11/30*Data of 2030|More words*https://example.org*"});
    TLookUp form;
    form.show();
    form.Settings.UpdateNoticeAddress = server.url(QStringLiteral("/updateinfo.txt")).toString();
    WhileModal run([&](TUpdateInfoForm* w) {
        EXPECT_TRUE(w->isModal());
        EXPECT_EQ(server.requests(), 1);
    });
    form.StartUpdateCheck();
    QPointer<TUpdateInfoForm> window = form.findChild<TUpdateInfoForm*>();
    ASSERT_NE(window, nullptr);
    runUntil([&] { return run.ran; });
    EXPECT_TRUE(run.ran);
    // Released after its run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// A download link that cannot be opened says so in the interface language;
// the window stays open with its link.
TEST_F(UpdateWindow, FailedLinkSaysConnectionFailure) {
    const struct { int language; const char* text; } cases[] = {
        {LangEnglish, "Connection failure"}, {LangRussian, "Соединиться не удалось"}, {LangItalian, "Connection failure"}};
    for (const auto& c : cases) {
        testsupport::LoopbackHttpServer server;
        server.answer(QStringLiteral("/updateinfo.txt"), {200, "15/11/30*Data of 2030*https://example.org/data.zip*"});
        TLookUp form;
        form.show();
        form.Settings.UpdateNoticeAddress = server.url(QStringLiteral("/updateinfo.txt")).toString();
        InterfaceLanguage = c.language;  // the window takes its own at its start
        EntryColor = 0xFFE0F0D0;
        WhileModal run([&](TUpdateInfoForm* window) {
            // On the entry's ground.
            EXPECT_EQ(window->palette().color(QPalette::Window).rgba(), 0xFFE0F0D0u);
            auto* link = window->findChild<QLabel*>(QStringLiteral("LinkLabel"));
            ASSERT_NE(link, nullptr);
            ASSERT_TRUE(link->text().contains(QStringLiteral("https://example.org/data.zip")));
            SetNextMessageAnswer(MessageAnswer::OK);
            // A link the system cannot open (no host: no browser is started by the test).
            Q_EMIT link->linkActivated(QStringLiteral("https://"));
            ASSERT_NE(LastMessageForm(), nullptr);
            EXPECT_EQ(LastMessageForm()->Label1->text(), QString::fromUtf8(c.text)) << c.language;
            EXPECT_TRUE(window->isVisible()) << c.language;
        });
        form.StartUpdateCheck();
        runUntil([&] { return run.ran; });
        EXPECT_TRUE(run.ran) << c.language;
    }
}

// Every control on view lies inside the window and over no other.
void expectWholeAndApart(const QWidget* window, const char* what) {
    QList<QWidget*> shown;
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) shown << w;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(window->rect().contains(shown[i]->geometry()))
            << what << ": " << shown[i]->objectName().toStdString() << " passes the edge";
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << what << ": " << shown[i]->objectName().toStdString() << " over "
                << shown[j]->objectName().toStdString();
    }
}

// The notice's window: the memo 22 px a line from y 10, the link 10 under
// it, the two boxes under the link, "Close" at the right above the second
// box; 400 wide, the link's bottom + 112 high, over the main window's
// middle. From the options page: "Check now" and "Close" at y 20, 126 high;
// "Check now"'s result line 20 under them and the start box 22 under it.
TEST_F(UpdateWindow, LayoutOfTheNoticeAndOfTheOptionsCheck) {
    for (const int language : {LangEnglish, LangRussian, LangItalian}) {
        SCOPED_TRACE(language);
        testsupport::LoopbackHttpServer server;
        server.answer(QStringLiteral("/updateinfo.txt"), {200, "15/11/30*Data of 2030|More words*https://example.org/d.zip*"});
        TLookUp form;
        form.resize(1200, 800);
        form.show();
        form.Settings.UpdateNoticeAddress = server.url(QStringLiteral("/updateinfo.txt")).toString();
        InterfaceLanguage = language;
        QPointer<TUpdateInfoForm> window;
        WhileModal notice([&](TUpdateInfoForm* w) {
            window = w;
            EXPECT_TRUE(w->isModal());
            const auto* memo = w->findChild<QWidget*>(QStringLiteral("Memo"));
            const auto* link = w->findChild<QLabel*>(QStringLiteral("LinkLabel"));
            const auto* download = w->findChild<QLabel*>(QStringLiteral("DownloadLabel"));
            const auto* dontShow = w->findChild<QWidget*>(QStringLiteral("DontShowCheckBox"));
            const auto* everyStart = w->findChild<QWidget*>(QStringLiteral("EveryStartCheckBox"));
            const auto* close = w->findChild<QWidget*>(QStringLiteral("CloseButton"));
            ASSERT_TRUE(memo && link && download && dontShow && everyStart && close);
            EXPECT_EQ(w->focusWidget(), close);
            // The date's line, an empty one, the second; wider where "Close"
            // needs room beside a longer first box.
            EXPECT_EQ(memo->geometry().topLeft(), QPoint(10, 10));
            EXPECT_EQ(memo->height(), 3 * 22);
            if (language == LangEnglish) {
                EXPECT_EQ(memo->width(), 372);
            }
            EXPECT_EQ(link->y(), memo->geometry().bottom() + 1 + 10);
            EXPECT_EQ(link->x(), download->geometry().right() + 1 + 10);
            EXPECT_EQ(download->y(), link->y());
            EXPECT_EQ(dontShow->y(), link->geometry().bottom() + 1 + 30);
            EXPECT_EQ(everyStart->y(), dontShow->geometry().bottom() + 1 + 4);
            EXPECT_EQ(close->geometry().bottom() + 1, everyStart->y() - 4);
            EXPECT_EQ(close->geometry().right() + 1, memo->geometry().right() + 1 + 6);
            EXPECT_EQ(w->width(), std::max(400, memo->geometry().right() + 1 + 18));
            EXPECT_EQ(w->height(), link->geometry().bottom() + 1 + 112);
            EXPECT_FALSE(w->CheckNowButton->isVisible());
            expectWholeAndApart(w, "notice");
            const QRect main = form.frameGeometry();
            EXPECT_EQ(w->x(), main.left() + int(std::lround(0.5 * (main.width() - w->width()))));
        });
        form.StartUpdateCheck();
        runUntil([&] { return notice.ran; });
        ASSERT_TRUE(notice.ran);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "released once closed";

        // From the options page, with no address: "Check now" fails.
        form.Settings.UpdateNoticeAddress.clear();
        auto* general = GeneralSettingsPageOf(form);
        ASSERT_NE(general, nullptr);
        WhileModal options([&](TUpdateInfoForm* w) {
            window = w;
            const auto* now = w->CheckNowButton;
            EXPECT_EQ(now->pos(), QPoint(20, 20));
            const auto* close2 = w->findChild<QWidget*>(QStringLiteral("CloseButton"));
            EXPECT_EQ(close2->pos(), QPoint(now->geometry().right() + 1 + 20, 20));
            EXPECT_EQ(w->focusWidget(), close2);
            EXPECT_EQ(w->height(), 126);
            expectWholeAndApart(w, "options");
            w->CheckNowButton->click();
            runUntil([&] { return !w->MessageText().isEmpty(); }, 2000);
            const auto* message = w->findChild<QLabel*>(QStringLiteral("MessageLabel"));
            const auto* start2 = w->findChild<QWidget*>(QStringLiteral("EveryStartCheckBox"));
            EXPECT_EQ(message->y(), now->geometry().bottom() + 1 + 20);
            EXPECT_EQ(start2->y(), message->geometry().bottom() + 1 + 22);
            EXPECT_EQ(w->height(), message->geometry().bottom() + 1 + 90);
            expectWholeAndApart(w, "options after the check");
        });
        general->CheckUpdatesButton->click();  // returns when the window is closed
        EXPECT_TRUE(options.ran);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "released once closed";
    }
}

}  // namespace
