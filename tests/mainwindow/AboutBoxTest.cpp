// The about box: opened from the help panel of the real window it is no
// longer the splash screen, shows the date of the database and closes on a
// click; its site and e-mail lines open their addresses when given.
#include "common/FullDatabase.h"
#include "common/FullDatabaseWindow.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "settings/DisplayEnvironment.h"
#include "mainwindow/WebPages.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "platform/os/Folders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

TEST_F(AboutBoxLinks, SiteAndMailLinesActOnlyInTheAboutBox) {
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
        // Year and maker on one line, each caption straight before its value,
        // every pair centred in the box.
        const std::pair<QLabel*, QLabel*> pairs[] = {
            {about.YearLabel, about.AuthorLabel}, {about.UpdatesLabel, about.WWWLabel}, {about.SendToLabel, about.EMailLabel}};
        for (const auto& [first, second] : pairs) {
            SCOPED_TRACE(first->text().toStdString());
            EXPECT_EQ(first->geometry().center().y(), second->geometry().center().y());
            EXPECT_LE(first->geometry().right(), second->geometry().left());
            EXPECT_LE(second->geometry().left() - first->geometry().right(), 8);
            const int middle = (first->geometry().left() + second->geometry().right()) / 2;
            EXPECT_NEAR(middle, about.width() / 2, 2);
        }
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

    // A mail address that carries more than an address is refused: the
    // line keeps its caption and shows no address.
    QStringList rejected;
    webpages::ProgramAddresses() = webpages::Addresses::Parse(
        {QStringLiteral("email = a@example.org?cc=b@example.org"), QStringLiteral("email = not an address")}, &rejected);
    EXPECT_EQ(rejected.size(), 2);
    TAboutForm about;
    about.ShowIt();
    EXPECT_TRUE(about.SendToLabel->isVisible());
    EXPECT_EQ(about.EMailLabel->text(), QStringLiteral("—"));
}

// The splash screen and the about box stand centred on the work area with
// their frame, title bar included: centring the inner part alone leaves
// the box low by half the title bar; the date shown later moves nothing.
TEST_F(AboutBoxLinks, CentredOnTheWorkAreaWithItsFrame) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    for (const bool splashScreen : {true, false}) {
        SCOPED_TRACE(splashScreen);
        SplashMode = splashScreen;
        TAboutForm about;
        about.ShowIt();
        const QRect outer = about.frameGeometry();
        EXPECT_LE(std::abs(outer.center().x() - area.center().x()), 1) << outer.x() << " of " << area.width();
        EXPECT_LE(std::abs(outer.center().y() - area.center().y()), 1) << outer.y() << " of " << area.height();
        // The start shows the data's date on the splash later: it stays put.
        const QString savedDate = LastEditDate;
        LastEditDate = QStringLiteral("2/11/21");
        about.ShowLastEditDate();
        LastEditDate = savedDate;
        EXPECT_TRUE(about.DatabaseLabel->isVisible());
        EXPECT_EQ(about.frameGeometry(), outer);
    }
}

// The other platforms between the two bevels: one line on the splash
// screen, a caption and three labels in the about box, which open their
// pages under the site; without a site they are plain labels.
TEST_F(AboutBoxLinks, PlatformLabelsBetweenTheBevels) {
    const struct { bool russian; const char* line; const char* caption; } editions[] = {
        {false, "Also for iOS, Android, WinPhone, bada", "Also for"},
        {true, "Также для iOS, Android, WinPhone, bada", "Также для"}};
    for (const auto& edition : editions) {
        RussianEdition = edition.russian;
        for (const bool withSite : {true, false}) {
            webpages::ProgramAddresses() = withSite ? webpages::Addresses::Parse({QStringLiteral("site = https://example.org/kanji/")})
                                                    : webpages::Addresses();
            for (const bool splashScreen : {true, false}) {
                SCOPED_TRACE(::testing::Message() << "russian " << edition.russian << ", site " << withSite << ", splash "
                                                  << splashScreen);
                SplashMode = splashScreen;
                TAboutForm about;
                about.ShowIt();
                EXPECT_FALSE(about.Image1->pixmap().isNull());
                EXPECT_EQ(about.AlsoAvailableLabel->text(), QString::fromUtf8(edition.line));
                EXPECT_EQ(about.AlsoAvailableLabel2->text(), QString::fromUtf8(edition.caption));
                EXPECT_EQ(about.AlsoAvailableLabel->isVisible(), splashScreen);
                EXPECT_EQ(about.PlatformRow->isVisible(), !splashScreen);
                // The line stands 10 below the first bevel; the bevels, 36
                // apart, reach 10 beyond it on both sides.
                QWidget* line = splashScreen ? static_cast<QWidget*>(about.AlsoAvailableLabel) : about.PlatformRow;
                ASSERT_TRUE(about.Bevel1->isVisible());
                ASSERT_TRUE(about.Bevel2->isVisible());
                EXPECT_EQ(line->y() - about.Bevel1->y(), 10);
                EXPECT_EQ(about.Bevel2->y() - about.Bevel1->y(), 36);
                EXPECT_EQ(about.Bevel1->x(), line->x() - 10);
                EXPECT_EQ(about.Bevel1->width(), line->width() + 20);
                EXPECT_EQ(about.Bevel2->geometry().left(), about.Bevel1->geometry().left());
                EXPECT_EQ(about.Bevel2->width(), about.Bevel1->width());
                EXPECT_GT(about.Bevel1->width(), 40);
                if (splashScreen) continue;
                // The caption and the three labels one after another, 10 apart.
                EXPECT_EQ(about.iPhoneLabel->x(), about.AlsoAvailableLabel2->geometry().right() + 1 + 10);
                EXPECT_EQ(about.PocketPCLabel->geometry().right() + 1, about.PlatformRow->width());
                const struct { QLabel* label; const char* page; } cases[] = {
                    {about.iPhoneLabel, "https://example.org/kanji/iphone"},
                    {about.AndroidLabel, "https://example.org/kanji/android"},
                    {about.PocketPCLabel, "https://example.org/kanji/wp"}};
                for (const auto& c : cases) {
                    opened.clear();
                    QTest::mouseClick(c.label, Qt::LeftButton);
                    if (withSite) {
                        ASSERT_EQ(opened.size(), 1) << c.page;
                        EXPECT_EQ(opened[0], QUrl(QString::fromLatin1(c.page)));
                        EXPECT_EQ(c.label->cursor().shape(), Qt::PointingHandCursor);
                    } else {
                        // Nothing to open: no page in the hint, no hand over it.
                        EXPECT_TRUE(opened.isEmpty()) << c.page;
                        EXPECT_TRUE(c.label->toolTip().isEmpty()) << c.page;
                        EXPECT_EQ(c.label->cursor().shape(), Qt::ArrowCursor);
                    }
                }
            }
        }
    }
}

// The splash's questions are made with the first one asked: a plain splash
// holds none of their controls. Asked, each shows alone in the box, above
// nothing else, and its buttons give their answer; a later question hides
// an earlier one.
TEST_F(AboutBoxLinks, SplashQuestionsAreMadeWhenFirstAsked) {
    SplashMode = true;
    TAboutForm about;
    about.ShowIt();
    EXPECT_EQ(about.DirectoryRectangle, nullptr);
    EXPECT_TRUE(about.findChildren<QPushButton*>().isEmpty());
    EXPECT_TRUE(about.findChildren<QLineEdit*>().isEmpty());
    const int splashHeight = about.height();

    struct Case {
        const char* name;
        void (TAboutForm::*ask)();
        QFrame* TAboutForm::*panel;
        QPushButton* TAboutForm::*button;
        const char* text;  // the question's first words
        int state;         // AboutFormState after the button
    };
    const Case cases[] = {
        {"tablet", &TAboutForm::ShowTabletPCQuestionRectangle, &TAboutForm::TabletPCQuestionRectangle,
         &TAboutForm::IsTabletPCButton, "You run Zorvane on a device", 1},
        {"screen", &TAboutForm::ShowNewScreenParametersRectangle, &TAboutForm::NewScreenParametersRectangle,
         &TAboutForm::NewScreenParametersNoButton, "The screen parameters have changed", 2},
        {"folder", &TAboutForm::ShowDirectoryRectangle, &TAboutForm::DirectoryRectangle, &TAboutForm::ExitButton,
         "Zorvane couldn't find the folder", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AboutFormState = 0;
        ExitChosenInAbout = false;
        about.show();
        (about.*c.ask)();
        QFrame* panel = about.*c.panel;
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        for (QFrame* other : {about.DirectoryRectangle, about.TabletPCQuestionRectangle, about.NewScreenParametersRectangle})
            if (other != panel) {
                EXPECT_FALSE(other->isVisible());
            }
        // The question stands below the splash's lines and the box grew for it.
        EXPECT_GT(panel->y(), about.YearLabel->y());
        EXPECT_GT(about.height(), splashHeight);
        QString question;
        for (QLabel* l : panel->findChildren<QLabel*>()) question += l->text();
        EXPECT_TRUE(question.contains(QString::fromLatin1(c.text))) << question.toStdString();
        QPushButton* button = about.*c.button;
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(AboutFormState, c.state);
        EXPECT_EQ(ExitChosenInAbout, button == about.ExitButton);
        EXPECT_FALSE(about.isVisible());  // the answer closes the question
    }
    // The panels are made once.
    EXPECT_EQ(about.findChildren<QLineEdit*>().size(), 1);
}

// The folder question stands whole on the smallest screen, a work area of
// 800x600, and on a large one: every line of its message, the folder box,
// the found / not-found line after Browse and the three buttons inside the
// box, and the box inside the work area, in both editions, for both of its
// texts and before and after a pick.
TEST_F(AboutBoxLinks, FolderQuestionIsWholeOnEveryScreen) {
    const QRect saved(WorkAreaLeft, WorkAreaTop, WorkAreaWidth, WorkAreaHeight);
    const auto savedChoose = TAboutForm::ChooseFile;
    QString picked;
    TAboutForm::ChooseFile = [&picked](const QString&, const QString&) { return picked; };
    enum class Pick { None, Found, NotFound };
    for (const QRect area : {QRect(0, 0, 800, 600), QRect(0, 0, 1600, 1000)}) {
        WorkAreaLeft = area.left();
        WorkAreaTop = area.top();
        WorkAreaWidth = area.width();
        WorkAreaHeight = area.height();
        for (const bool russian : {false, true})
            for (const bool damaged : {false, true})
                for (const Pick pick : {Pick::None, Pick::Found, Pick::NotFound}) {
                    SCOPED_TRACE(std::to_string(area.width()) + (russian ? " velmora" : " zorvane") +
                                 (damaged ? ", damaged" : ", not found") + ", pick " + std::to_string(int(pick)));
                    RussianEdition = russian;
                    SplashMode = true;
                    TAboutForm about;
                    about.ShowIt();
                    DatabaseDamaged = damaged;
                    about.ShowDirectoryRectangle();
                    const QString last = QString::fromUtf8(russian ? "переустановите ее." : "reinstall it.");
                    ASSERT_TRUE(about.DirectoryMessageLabel->text().endsWith(last));
                    std::vector<QWidget*> parts{about.DirectoryMessageLabel, about.DirectoryEdit, about.BrowseButton,
                                                about.OKButton, about.ExitButton};
                    if (pick != Pick::None) {
                        const QString name = russian ? QStringLiteral("velmora.db") : QStringLiteral("zorvane.db");
                        picked = QStringLiteral("/some/folder/") + (pick == Pick::Found ? name : name.toUpper());
                        QTest::mouseClick(about.BrowseButton, Qt::LeftButton);
                        const QString said = about.DirectoryFoundLabel->text();
                        ASSERT_EQ(said.contains(QStringLiteral("не найден")) || said.contains(QStringLiteral("not found")),
                                  pick == Pick::NotFound)
                            << said.toStdString();
                        EXPECT_TRUE(about.DirectoryFoundLabel->isVisible());
                        EXPECT_GE(about.DirectoryFoundLabel->height(), about.DirectoryFoundLabel->sizeHint().height());
                        parts.push_back(about.DirectoryFoundLabel);
                    }
                    EXPECT_TRUE(area.contains(about.frameGeometry()))
                        << about.frameGeometry().height() << " high on " << area.height();
                    QLabel* message = about.DirectoryMessageLabel;
                    EXPECT_GE(message->height(), message->heightForWidth(message->width())) << "lines of the message cut";
                    for (QWidget* w : parts) {
                        const QRect inBox(w->mapTo(&about, QPoint(0, 0)), w->size());
                        EXPECT_TRUE(about.rect().contains(inBox)) << w->metaObject()->className();
                    }
                }
    }
    TAboutForm::ChooseFile = savedChoose;
    WorkAreaLeft = saved.left();
    WorkAreaTop = saved.top();
    WorkAreaWidth = saved.width();
    WorkAreaHeight = saved.height();
}

}  // namespace
