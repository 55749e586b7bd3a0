// The about box: opened from the help panel of the real window it is no
// longer the splash screen, shows the date of the database and closes on a
// click; its site and e-mail lines show only with an address and open it.
#include "common/FullDatabase.h"
#include "common/FullDatabaseWindow.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "mainwindow/WebPages.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "platform/os/Folders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

TAboutForm* openAboutBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<TAboutForm*>(w); a && a->isVisible() && a != AboutForm) return a;
    return nullptr;
}

class AboutBoxFromHelp : public testsupport::FullDatabaseWindowTest {
protected:
    void beforeStart() override { SplashMode = true; }
    void TearDown() override {
        closeWindow();
        webpages::ProgramAddresses() = webpages::Addresses();
        FullDatabaseWindowTest::TearDown();
    }
};

TEST_F(AboutBoxFromHelp, ShowsTheDatabaseDateAndClosesOnAClick) {
    // The start is over: the splash is gone.
    EXPECT_FALSE(SplashMode);
    auto* help = form->findChild<THelpForm*>();
    ASSERT_NE(help, nullptr);
    LastEditDate.clear();
    QTest::mouseClick(help->AboutButton, Qt::LeftButton);
    QPointer<TAboutForm> about = openAboutBox();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("  About"));
    // The date comes from the database's date row.
    EXPECT_FALSE(LastEditDate.isEmpty());
    EXPECT_TRUE(about->DatabaseLabel->isVisible());
    EXPECT_EQ(about->DatabaseLabel->text(), QStringLiteral("Database edited  ") + TAboutForm::NoFirstZero(LastEditDate));

    QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(about.isNull());
}

class AboutBoxLinks : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        splash = SplashMode;
        russian = RussianEdition;
        RussianEdition = false;
        TAboutForm::OpenAddress = [this](const QUrl& u) {
            opened << u;
            return true;
        };
    }
    void TearDown() override {
        TAboutForm::OpenAddress = saved;
        webpages::ProgramAddresses() = webpages::Addresses();
        SplashMode = splash;
        RussianEdition = russian;
        ResetProgramState();
    }
    std::function<bool(const QUrl&)> saved = TAboutForm::OpenAddress;
    QList<QUrl> opened;
    bool splash = true, russian = false;
};

TEST_F(AboutBoxLinks, SiteAndMailLinesShowOnlyWithAnAddressAndActOnlyInTheAboutBox) {
    webpages::ProgramAddresses() = webpages::Addresses::Parse(
        {QStringLiteral("site = https://example.org/kanji/"), QStringLiteral("email = help@example.org")});
    for (const bool splashScreen : {true, false}) {
        SCOPED_TRACE(splashScreen);
        SplashMode = splashScreen;
        opened.clear();
        TAboutForm about;
        about.ShowIt();
        EXPECT_TRUE(about.EMailLabel->isVisible());
        EXPECT_EQ(about.EMailLabel->text(), QStringLiteral("help@example.org"));
        EXPECT_EQ(about.SendToLabel->text(), QStringLiteral("Send comments to  "));
        QTest::mouseClick(about.WWWLabel, Qt::LeftButton);
        QTest::mouseClick(about.EMailLabel, Qt::LeftButton);
        if (splashScreen) {
            EXPECT_TRUE(opened.isEmpty());
        } else {
            ASSERT_EQ(opened.size(), 2);
            EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://example.org/kanji/")));
            EXPECT_EQ(opened[1], QUrl(QStringLiteral("mailto:help@example.org")));
            EXPECT_FALSE(about.isVisible());  // the mail click closes the box
        }
    }

    // Without addresses neither line shows; a mail address that carries
    // more than an address is refused.
    QStringList rejected;
    webpages::ProgramAddresses() = webpages::Addresses::Parse(
        {QStringLiteral("email = a@example.org?cc=b@example.org"), QStringLiteral("email = not an address")}, &rejected);
    EXPECT_EQ(rejected.size(), 2);
    TAboutForm about;
    about.ShowIt();
    EXPECT_FALSE(about.EMailLabel->isVisible());
    EXPECT_FALSE(about.SendToLabel->isVisible());
    EXPECT_FALSE(about.WWWLabel->isVisible());
}

// The other platforms: one line on the splash screen, labels that open
// their pages under the site in the about box; nothing without a site.
TEST_F(AboutBoxLinks, PlatformLabelsFollowTheSite) {
    webpages::ProgramAddresses() = webpages::Addresses::Parse({QStringLiteral("site = https://example.org/kanji/")});
    for (const bool splashScreen : {true, false}) {
        SCOPED_TRACE(splashScreen);
        SplashMode = splashScreen;
        opened.clear();
        TAboutForm about;
        about.ShowIt();
        EXPECT_EQ(about.AlsoAvailableLabel->isVisible(), splashScreen);
        EXPECT_EQ(about.PlatformRow->isVisible(), !splashScreen);
        EXPECT_EQ(about.AlsoAvailableLabel->text(), QStringLiteral("Also for iOS, Android, WinPhone, bada"));
        EXPECT_TRUE(about.Bevel1->isVisible());
        EXPECT_FALSE(about.Image1->pixmap().isNull());
        if (splashScreen) continue;
        const struct { QLabel* label; const char* page; } cases[] = {{about.iPhoneLabel, "https://example.org/kanji/iphone"},
                                                                     {about.AndroidLabel, "https://example.org/kanji/android"},
                                                                     {about.PocketPCLabel, "https://example.org/kanji/wp"}};
        for (const auto& c : cases) {
            opened.clear();
            QTest::mouseClick(c.label, Qt::LeftButton);
            ASSERT_EQ(opened.size(), 1) << c.page;
            EXPECT_EQ(opened[0], QUrl(QString::fromLatin1(c.page)));
        }
    }
    webpages::ProgramAddresses() = webpages::Addresses();
    SplashMode = false;
    TAboutForm about;
    about.ShowIt();
    EXPECT_FALSE(about.AlsoAvailableLabel->isVisible());
    EXPECT_FALSE(about.PlatformRow->isVisible());
}

}  // namespace
