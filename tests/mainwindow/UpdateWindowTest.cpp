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

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class UpdateWindow : public testsupport::StartedProgramTest {};

void runUntil(const std::function<bool()>& done, int ms = 10000) {
    QDeadlineTimer t(ms);
    while (!done() && !t.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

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
    general->CheckUpdatesButton->click();
    EXPECT_TRUE(window->isVisible());
    window->CheckNowButton->click();
    runUntil([&] { return !window->MessageText().isEmpty(); }, 2000);
    EXPECT_EQ(window->MessageText(), QStringLiteral("Connection failure."));
    window->close();
}

TEST_F(UpdateWindow, NoticeFromTheServerIsShownAtStart) {
    testsupport::LoopbackHttpServer server;
    server.answer(QStringLiteral("/updateinfo.txt"), {200, "15/11/30*Data of 2030|More words*https://example.org*"});
    TLookUp form;
    form.show();
    form.Settings.UpdateNoticeAddress = server.url(QStringLiteral("/updateinfo.txt")).toString();
    form.StartUpdateCheck();
    auto* window = form.findChild<TUpdateInfoForm*>();
    ASSERT_NE(window, nullptr);
    runUntil([&] { return window->isVisible(); });
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(server.requests(), 1);
    window->close();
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
        form.StartUpdateCheck();
        auto* window = form.findChild<TUpdateInfoForm*>();
        ASSERT_NE(window, nullptr);
        runUntil([&] { return window->isVisible(); });
        ASSERT_TRUE(window->isVisible());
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
        window->close();
    }
}

}  // namespace
