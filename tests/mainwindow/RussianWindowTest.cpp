// The Russian edition's main window as a Russian user meets it: started on
// the full default database, in its own fresh data folder, with the settings
// an earlier run wrote where a test needs them.
#include "common/BoxAnswerer.h"
#include "common/FullDatabaseWindow.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/FittedHeading.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/WebPages.h"
#include "mainwindow/widgets/KanjiCommands.h"
#include "mainwindow/widgets/LanguageSwitch.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "platform/os/Folders.h"
#include "radicals/widgets/DecompFrame.h"
#include "settings/DisplayEnvironment.h"
#include "settings/SettingsFile.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/widgets/ElidedLabel.h"
#include "toolkit/widgets/MessageForm.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

class RussianWindow : public testsupport::FullDatabaseWindowTest {
protected:
    RussianWindow() {
        edition = QStringLiteral("velmora");
        startInSetUp = false;
    }
    // Closes as the user would, writing the settings file.
    void TearDown() override {
        closeWindow();
        FullDatabaseWindowTest::TearDown();
    }
    void start() {
        FullDatabaseWindowTest::start();
        if (HasFatalFailure()) return;
        QApplication::processEvents();
        ASSERT_EQ(InterfaceLanguage, LangRussian);
    }
};

bool saysRandom(const QLabel* l) { return l->text().endsWith(QStringLiteral("  (выбрана случайно)")); }

// What the heading shows at its width: the whole text, or a cut one.
QString shownOf(const QLabel* l) { return static_cast<const FittedHeading*>(l)->shownText(); }

// The start kanji's heading says it was chosen at random whenever the entry
// is not concise and the window is large enough (a 48-px table or more than
// eleven result cells), and shows it whole: the button row goes under the
// heading while it needs the room, and back beside it after the next kanji.
TEST_F(RussianWindow, StartKanjiHeadingSaysRandomAndShowsItWhole) {
    startOnDesktop(1024, 768);
    if (HasFatalFailure()) return;
    QApplication::processEvents();
    ASSERT_EQ(InterfaceLanguage, LangRussian);
    QLabel* heading = form->EntryHeadingLabel;
    QWidget* row = form->EntryButtonRow;
    const int k = form->RandomStartKanji;
    ASSERT_GT(k, 0);
    ASSERT_EQ(form->Entry->CurrentKanji, k);
    const QString plain = QStringLiteral(" Статья ") + QString::number(k);
    const auto apart = [&] { return !heading->geometry().intersects(row->geometry()); };

    struct Step {
        int windowWidth;
    } steps[] = {{0}, {1600}, {form->minimumWidth()}, {1900}};
    for (const Step& s : steps) {
        if (s.windowWidth > 0) form->resize(s.windowWidth, form->height());
        QApplication::processEvents();
        const bool says = panelrules::SaysRandomlyChosen(false, RadicalButtonSize, BasicCellCount);
        EXPECT_EQ(saysRandom(heading), says) << s.windowWidth << " " << heading->text().toStdString();
        EXPECT_TRUE(heading->text().startsWith(plain)) << heading->text().toStdString();
        EXPECT_TRUE(apart()) << s.windowWidth;
        // Whole wherever the middle column is as wide as the text.
        const int needs = heading->fontMetrics().horizontalAdvance(heading->text());
        if (says && needs < form->EntryTabControl->width() - 10) {
            EXPECT_EQ(shownOf(heading), heading->text()) << s.windowWidth;
        }
    }
    form->resize(1600, form->height());
    QApplication::processEvents();
    ASSERT_TRUE(saysRandom(heading));
    EXPECT_EQ(shownOf(heading), heading->text());

    // The concise format has no such heading; the full one brings it back.
    form->ConciseButton->click();
    EXPECT_FALSE(saysRandom(heading)) << heading->text().toStdString();
    form->ConciseButton->click();
    EXPECT_TRUE(saysRandom(heading)) << heading->text().toStdString();

    // A language switch writes the heading again and keeps it.
    InterfaceLanguage = LangEnglish;
    AllLanguageSwitches(*form);
    EXPECT_TRUE(heading->text().endsWith(QStringLiteral("  (randomly chosen)"))) << heading->text().toStdString();
    InterfaceLanguage = LangRussian;
    AllLanguageSwitches(*form);
    EXPECT_TRUE(saysRandom(heading)) << heading->text().toStdString();

    // Another kanji, and the start kanji again: no longer a random choice.
    const int other = k == 1 ? 2 : 1;
    form->InsertEntry(other);
    EXPECT_FALSE(saysRandom(heading));
    QApplication::processEvents();
    EXPECT_LT(row->y(), heading->geometry().bottom()) << "the row is back beside the heading";
    EXPECT_TRUE(apart());
    form->InsertEntry(k);
    EXPECT_EQ(form->Entry->CurrentKanji, k);
    EXPECT_EQ(heading->text(), plain);
    form->resize(1800, form->height());
    QApplication::processEvents();
    EXPECT_EQ(heading->text(), plain);
}

// With no flashcard group the results heading says so, and a switch of the
// interface language writes it again in the new language.
TEST_F(RussianWindow, NoGroupsHeadingFollowsTheLanguage) {
    start();
    if (HasFatalFailure()) return;
    QLabel* heading = form->LURHeadingLabel;
    ASSERT_EQ(heading->text(), QStringLiteral("(групп не найдено)"));
    InterfaceLanguage = LangEnglish;
    AllLanguageSwitches(*form);
    EXPECT_EQ(heading->text(), QStringLiteral("(no groups found)"));
    InterfaceLanguage = LangRussian;
    AllLanguageSwitches(*form);
    EXPECT_EQ(heading->text(), QStringLiteral("(групп не найдено)"));
}

// A switch of the interface language renames the application (the exit
// question keeps the edition's name) and writes an open extra entry again: its
// heading and its toolbar's hints in the new language.
TEST_F(RussianWindow, TitlesAndExtraEntriesFollowTheLanguage) {
    start();
    if (HasFatalFailure()) return;
    form->PanelsN = 3;
    form->ChangeLayoutMode(3, false);
    form->InsertEntry(100);
    form->CloneEntryClick(1);
    ASSERT_NE(form->ExtraEntry[0], nullptr);
    ASSERT_TRUE(form->ExtraEntryShown(1));
    const auto exitTitle = [this] {
        bool confirmed = false, withoutAsking = false, alwaysAsk = false;
        TQuestionForm q(confirmed, withoutAsking, alwaysAsk, form.get());
        SetNextQuestionAnswer(std::make_pair(false, false));
        q.AskTheLastQuestion();
        return std::make_pair(q.windowTitle(), q.TheLabel->text());
    };
    const struct {
        int language;
        const char* title;
        const char* question;
        const char* heading;
        const char* refreshHint;
    } steps[] = {
        {LangRussian, "ВЕЛМОРА", "Закрыть программу?", " Статья ", "Перезагрузить"},
        {LangEnglish, "VELMORA", "Close the program?", " Entry ", "Refresh"},
        {LangRussian, "ВЕЛМОРА", "Закрыть программу?", " Статья ", "Перезагрузить"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.title);
        InterfaceLanguage = s.language;
        AllLanguageSwitches(*form);
        EXPECT_EQ(ApplicationTitle, QString::fromUtf8(s.title));
        const auto [title, question] = exitTitle();
        // The exit question is titled by the edition, not the language.
        EXPECT_EQ(title, QStringLiteral("ВЕЛМОРА"));
        EXPECT_EQ(question, QString::fromUtf8(s.question));
        EXPECT_TRUE(form->ExtraEntryHeading[0]->text().startsWith(QString::fromUtf8(s.heading)))
            << form->ExtraEntryHeading[0]->text().toStdString();
        EXPECT_EQ(form->ExtraEntryRefreshButton[0]->toolTip(), QString::fromUtf8(s.refreshHint));
        EXPECT_EQ(form->ExtraEntry[0]->KAI, 100);
    }
}

// On the smallest desktop a long group name in the results heading goes onto
// two smaller lines rather than lose its end; a short one keeps one line.
TEST_F(RussianWindow, LongResultsHeadingStaysWholeOnASmallScreen) {
    RussianWindow::start();
    if (HasFatalFailure()) return;
    setWorkArea(800, 600);
    form->resize(800, 600);
    QApplication::processEvents();
    form->ArrangeLURHeading();
    auto* heading = static_cast<ElidedLabel*>(form->LURHeadingLabel);
    const QString longName = QStringLiteral("«JLPT, уровень 1, часть 1»  (учебная группа)");
    QFont smallest = form->font();
    smallest.setPointSizeF(7);
    ASSERT_GT(QFontMetrics(smallest).horizontalAdvance(longName), heading->width() - 2) << "the column is wide enough for one line";
    const struct {
        QString text;
        bool twoLines;
    } cases[] = {{longName, true}, {QStringLiteral("4-й класс  (учебная группа)"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        form->SetLURHeading(c.text);
        EXPECT_EQ(heading->wordWrap(), c.twoLines);
        EXPECT_EQ(heading->shownText(), c.text);
    }
}

// The left toolbar's five captions stay whole when the window narrows the
// left column: a caption too wide for its button takes a smaller font, and
// the other four the same one.
TEST_F(RussianWindow, LeftToolBarCaptionsFitTheirButtons) {
    start();
    // Three panels on a small laptop's desktop; the offscreen screen is smaller than any real one.
    setWorkArea(1600, 1000);
    arrangeThreePanels();
    const QFont normal = form->font();
    struct Case {
        int windowWidth;
        double pointSize;  // of the window's font; 0 keeps it
    } cases[] = {{1600, 0}, {1300, 0}, {1450, 0}, {1600, 14}, {1300, 18}};
    for (const Case& c : cases) {
        QFont f = normal;
        if (c.pointSize > 0) f.setPointSizeF(c.pointSize);
        form->setFont(f);
        form->resize(c.windowWidth, form->height());
        QApplication::processEvents();
        form->ArrangeLeftToolBar();  // a new font alone does not lay the window out again
        for (QPushButton* b : std::as_const(form->LeftToolBarButtons)) {
            ASSERT_TRUE(b->isVisible()) << c.windowWidth;
            const int text = b->fontMetrics().horizontalAdvance(b->text());
            EXPECT_LE(text + 8, b->width()) << c.windowWidth << " " << c.pointSize << " " << b->text().toStdString();
            EXPECT_EQ(b->font().pointSizeF(), form->LeftToolBarButtons[0]->font().pointSizeF());
        }
    }
    // With room to spare the captions are in the window's own font again.
    form->setFont(normal);
    form->resize(1900, form->height());
    QApplication::processEvents();
    EXPECT_EQ(form->LeftToolBarButtons[2]->font().pointSizeF(), normal.pointSizeF());
}

// Panels made before the start reads the interface language speak it from
// the first show on, hidden ones and menus included.
TEST_F(RussianWindow, PanelsMadeBeforeTheLanguageSpeakRussian) {
    // The stroke-order tab on the way fails to ask for its diagram: no address is set.
    testsupport::BoxAnswerer boxes;
    start();
    // The details and stroke-order tabs build themselves when first opened, as a user opens them.
    form->EntryTabControl->setCurrentWidget(form->MF);
    form->EntryTabControl->setCurrentWidget(form->EntryTabControl->findChild<QWidget*>(QStringLiteral("StrokeOrderTab")));
    form->EntryTabControl->setCurrentWidget(form->EntryTab);
    const auto named = [this](const char* parent, const char* name) -> QObject* {
        QObject* p = form->findChild<QObject*>(QString::fromLatin1(parent));
        return p ? p->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
    };
    enum What { Text, Hint, Title };
    struct Case {
        const char* parent;
        const char* name;
        What what;
        const char* russian;
    } cases[] = {
        {"PhD", "MeaningLabel", Text, "Значение:"},
        {"PhD", "SearchButton", Text, "Поиск"},
        {"PhD", "ScopeExpander", Text, "Поле поиска"},
        {"PhD", "OrderBy", Title, "Порядок вывода слов"},
        {"Results", "StopButton", Text, "Стоп"},
        {"MF", "FButton", Hint, "Формат кодов и индексов"},
        {"MF", "JISset", Text, "Стандарт JIS"},
        {"TheSODFrame", "InCycleCheckBox", Text, "В цикле"},
    };
    for (const Case& c : cases) {
        QObject* o = named(c.parent, c.name);
        ASSERT_NE(o, nullptr) << c.parent << "/" << c.name;
        QString shown;
        if (c.what == Hint) shown = qobject_cast<QWidget*>(o)->toolTip();
        else if (c.what == Title) shown = qobject_cast<QMenu*>(o)->title();
        else if (auto* b = qobject_cast<QAbstractButton*>(o)) shown = b->text();
        else if (auto* l = qobject_cast<QLabel*>(o)) shown = l->text();
        else if (auto* a = qobject_cast<QAction*>(o)) shown = a->text();
        EXPECT_EQ(shown, QString::fromUtf8(c.russian)) << c.parent << "/" << c.name;
    }
    // The results panel's order menu, every item.
    auto* order = form->findChild<QToolButton*>(QStringLiteral("LUROrderButton"));
    ASSERT_TRUE(order && order->menu());
    QStringList orders;
    for (QAction* a : order->menu()->actions())
        if (!a->isSeparator()) orders << a->text();
    EXPECT_EQ(orders, (QStringList{"по употребимости", "по номерам статей", "по числу штрихов",
                                   "по онным чтениям  (годзюон)", "по онным чтениям  (алфавит)", "как есть",
                                   "в прямом порядке", "в обратном порядке"}));
    // The decomposition tab's stroke count.
    auto* decomposition = form->findChild<TDecompForm*>(QStringLiteral("DF"));
    ASSERT_NE(decomposition, nullptr);
    EXPECT_EQ(decomposition->StrokesLabel->toolTip(), QStringLiteral("Число штрихов"));
}

// Qt's own dialogs and standard buttons follow the interface language: a
// Russian user's file dialog or message box says "Отмена", not "Cancel".
TEST_F(RussianWindow, StandardButtonsSpeakTheInterfaceLanguage) {
    start();
    const auto cancel = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text();
    };
    const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    EXPECT_EQ(cancel(), QStringLiteral("Отмена"));
    EXPECT_NE(lookIn(), QStringLiteral("Look in:"));
    InterfaceLanguage = LangEnglish;
    AllLanguageSwitches(*form);
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
    EXPECT_EQ(lookIn(), QStringLiteral("Look in:"));
    InterfaceLanguage = LangRussian;
    AllLanguageSwitches(*form);
    EXPECT_EQ(cancel(), QStringLiteral("Отмена"));
}

// The web pages' menu is written afresh in the language in force, and its
// submenu with it: no submenu of an earlier writing is left behind.
TEST_F(RussianWindow, WebPagesMenuKeepsOneSubmenuInTheLanguageInForce) {
    start();
    webpages::Addresses a;  // as a packager's web-pages.txt would give it
    a.set(webpages::Android, QUrl(QStringLiteral("https://example.org/android")));
    webpages::ProgramAddresses() = a;
    for (int language : {LangEnglish, LangRussian}) {
        InterfaceLanguage = language;
        QMenu* menu = kanjicommands::WebResourcesPopupMenu(*form);
        ASSERT_NE(menu, nullptr);
        const QList<QMenu*> subs = menu->findChildren<QMenu*>(QStringLiteral("OtherPlatforms"));
        ASSERT_EQ(subs.size(), 1) << language;
        EXPECT_EQ(subs[0]->title(), language == LangRussian ? QStringLiteral("Другие платформы")
                                                            : QStringLiteral("Other platforms"));
    }
    webpages::ProgramAddresses() = webpages::Addresses();
}

// "Справка" at the foot of the details tab's format menu opens the chapter
// on keys, codes and indices in the help panel.
TEST_F(RussianWindow, DetailsFormatMenuHelpOpensTheKeysChapter) {
    start();
    auto* details = form->findChild<TDetailsForm*>(QStringLiteral("MF"));
    ASSERT_NE(details, nullptr);
    const QList<QAction*> items = details->formatMenu()->actions();
    ASSERT_GE(items.size(), 2);
    QAction* help = items.last();
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    EXPECT_EQ(help->objectName(), QStringLiteral("HelpMenuItem"));
    EXPECT_EQ(help->text(), QStringLiteral("Справка"));
    form->LeftToolBarButtons[panelrules::LeftWords]->click();  // the help panel closed first
    help->trigger();
    QApplication::processEvents();
    THelpForm* frame = helpframe::FrameOf(*form);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->HelpPageName, QStringLiteral("keys.htm"));
}

}  // namespace
