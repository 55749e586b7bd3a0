// The help pages against the program itself: every page the source code
// opens exists in each language folder, and every command a page names in
// quotes is a text of the real window in that page's language.
#include "common/BoxAnswerer.h"
#include "common/FullDatabaseWindow.h"
#include "common/ProgramGlobals.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "drills/widgets/DGForm.h"
#include "mainwindow/HelpContents.h"
#include "mainwindow/widgets/LanguageSwitch.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/options/CalligraphySetup.h"
#include "platform/os/Folders.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "search/widgets/SearchInputBoxes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocumentFragment>

#include <functional>
#include <memory>
#include <set>

#include <gtest/gtest.h>

namespace {

const QString kFolders[] = {QStringLiteral("en"), QStringLiteral("it"), QStringLiteral("ru")};

QString readPage(const QString& folder, const QString& file) {
    QFile f(help::HelpDirectory(folder) + file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QStringList shippedPages(const QString& folder) {
    QStringList out;
    for (QDirIterator it(help::HelpDirectory(folder)); it.hasNext();) out << QFileInfo(it.next()).fileName();
    out.sort();
    return out;
}

// Every "name.htm" literal of the program's sources: the pages a Help button,
// a menu item or a key can open, whether or not a list was told about them.
std::set<QString> pagesNamedInSources() {
    std::set<QString> out;
    const QRegularExpression literal(QStringLiteral("\"([a-z]+\\.htm)(#[a-z0-9]+)?\""));
    for (QDirIterator it(QStringLiteral(KD_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                         QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = literal.globalMatch(text); m.hasNext();) out.insert(m.next().captured(1));
    }
    return out;
}

}  // namespace

class HelpTruth : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
};

TEST_F(HelpTruth, EveryPageTheSourcesOpenIsShippedInEachLanguage) {
    const std::set<QString> named = pagesNamedInSources();
    ASSERT_FALSE(named.empty()) << "no page literal found under " KD_SOURCE_DIR "/src";
    QStringList listed;
    for (const QString& p : help::AllNamedPages()) listed << p.section(QLatin1Char('#'), 0, 0);
    for (const QString& page : named) {
        // The contents tree and the combo box reach every page a button opens.
        EXPECT_TRUE(listed.contains(page)) << page.toStdString() << " is opened but not listed";
        for (const QString& folder : kFolders) {
            EXPECT_TRUE(readPage(folder, page).contains(QStringLiteral("<h1>")))
                << folder.toStdString() << "/" << page.toStdString();
        }
    }
    // The three folders hold the same pages, so a language never falls back to nothing.
    EXPECT_EQ(shippedPages(QStringLiteral("it")), shippedPages(QStringLiteral("en")));
    EXPECT_EQ(shippedPages(QStringLiteral("ru")), shippedPages(QStringLiteral("en")));
}

// The Help control of each panel not tried elsewhere opens that panel's own page.
TEST_F(HelpTruth, EachPanelsHelpOpensItsOwnPage) {
    ResetProgramState();
    StartUpDone = true;
    TLookUp form;
    form.show();
    auto* help = form.findChild<THelpForm*>();
    auto* groups = form.groupForm();
    auto* radical = qobject_cast<RadInfoPanels*>(form.RInf)->NewRInf(0);
    ASSERT_TRUE(help && groups && radical);
    const struct {
        const char* what;
        std::function<void()> press;
        const char* page;
    } cases[] = {
        {"the entry's ?", [&] { form.HelpButton->click(); }, "entry.htm"},
        {"the results' ?", [&] { form.LURHelpButton->click(); }, "results.htm"},
        {"the flashcard groups' ?", [&] { groups->HelpButton->click(); }, "drillgroups.htm"},
        {"the radical page's Help", [&] { radical->HelpAction->trigger(); }, "radinfo.htm"},
    };
    for (const auto& c : cases) {
        help->TheBrowser->clear();
        c.press();
        const QString source = help->TheBrowser->source().toString();
        EXPECT_EQ(help::PageNameOf(source), QString::fromLatin1(c.page)) << c.what;
        EXPECT_FALSE(help->TheBrowser->toPlainText().isEmpty()) << c.what;
    }
    ResetProgramState();
}

namespace {

// The commands a page names: its quoted texts ("..." in English and Italian,
// «...» in Russian), tags and entities resolved.
QStringList quotedNames(const QString& html, const QString& folder) {
    QString body = html.section(QStringLiteral("<body>"), 1);
    const QString text = QTextDocumentFragment::fromHtml(body).toPlainText();
    const QRegularExpression quote(folder == QLatin1String("ru") ? QStringLiteral("«([^»]+)»")
                                                                 : QStringLiteral("\"([^\"]+)\""));
    QStringList out;
    for (auto m = quote.globalMatch(text); m.hasNext();) out << m.next().captured(1).simplified();
    return out;
}

// A window text as the user reads it: mnemonics and rich text resolved,
// without a trailing ellipsis or colon, case folded.
QString shown(QString t) {
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}
QString folded(QString t) {
    t = t.simplified();
    for (const QString& tail : {QStringLiteral("..."), QStringLiteral("…"), QStringLiteral(":")})
        if (t.endsWith(tail)) t.chop(tail.size());
    return t.trimmed().toCaseFolded();
}

class HelpCommands : public testsupport::FullDatabaseWindowTest, public ::testing::WithParamInterface<int> {
protected:
    HelpCommands() {
        // The Russian interface is the Russian edition's.
        if (GetParam() == LangRussian) edition = QStringLiteral("velmora");
        startInSetUp = false;
    }
    void SetUp() override {
        FullDatabaseWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The window starts in the page's language, as a user's window would;
        // the Italian interface comes with the Italian master database, whose flag stands for it.
        ItalianDatabase = GetParam() == LangItalian;
        InterfaceLanguage = GetParam();
        start();
        if (HasFatalFailure()) return;
        // The stroke-order and calligraphy tabs build themselves when first
        // opened; the switch of language then gives their buttons their
        // first captions.
        form->EntryTabControl->setCurrentWidget(form->EntryTabControl->findChild<QWidget*>(QStringLiteral("StrokeOrderTab")));
        form->EntryTabControl->setCurrentWidget(CalligraphyTabOf(*form));
        form->EntryTabControl->setCurrentWidget(form->EntryTab);
        AllLanguageSwitches(*form);
        ASSERT_EQ(InterfaceLanguage, GetParam());
        form->InsertEntry(KanjiNumberOfCharacter(U'語'));
        QApplication::processEvents();
    }

    // The stroke-order tab, opened online with no address set, fails to ask
    // for its diagram and says so in a box.
    testsupport::BoxAnswerer boxes;

    // Every text the window can show: buttons, labels, tabs, boxes, menus
    // and hints, with each panel opened once so that it has built itself.
    std::set<QString> windowTexts() {
        for (int code = 0; code <= 4; ++code)
            if (QPushButton* b = form->LeftBarButton(code)) b->click();
        for (int code = 0; code <= 3; ++code)
            if (QPushButton* b = form->RightBarButton(code)) b->click();
        // The details tab builds itself when first opened.
        form->EntryTabControl->setCurrentWidget(form->MF);
        form->EntryTabControl->setCurrentWidget(form->EntryTab);
        // The entry's menu is made as it opens.
        form->Entry->PopupEntryMenu(QPoint(0, 0));
        for (QMenu* m : form->findChildren<QMenu*>()) {
            Q_EMIT m->aboutToShow();
            m->hide();
        }
        QApplication::processEvents();
        std::set<QString> out;
        auto add = [&out](QString t) {
            if (t.isEmpty()) return;
            // Hints hold several lines and their key after a "<k>" mark.
            t.replace(QStringLiteral("<k>"), QStringLiteral("<br>"));
            if (Qt::mightBeRichText(t)) t = QTextDocumentFragment::fromHtml(t).toPlainText();
            t = shown(t);
            out.insert(folded(t));
            static const QRegularExpression lines(QStringLiteral("[\\n\\x{2028}\\x{2029}]"));
            for (const QString& line : t.split(lines, Qt::SkipEmptyParts)) out.insert(folded(line));
        };
        for (QAction* a : form->findChildren<QAction*>()) {
            add(a->text());
            add(a->toolTip());
        }
        for (QWidget* w : form->findChildren<QWidget*>()) {
            add(w->toolTip());
            if (auto* l = qobject_cast<QLabel*>(w)) add(l->text());
            else if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text());
            else if (auto* g = qobject_cast<QGroupBox*>(w)) add(g->title());
            else if (auto* m = qobject_cast<QMenu*>(w)) add(m->title());
            else if (auto* e = qobject_cast<QLineEdit*>(w)) add(e->placeholderText());
            else if (auto* c = qobject_cast<QComboBox*>(w)) {
                for (int i = 0; i < c->count(); ++i) add(c->itemText(i));
            } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    add(tabs->tabText(i));
                    add(tabs->tabToolTip(i));
                }
            }
        }
        // The entry tabs' hints are the window's own, made when shown.
        for (int i = 0; i < form->EntryTabControl->count(); ++i) add(form->TabHint(i));
        // The search's Clear button reads "Restore" once it has emptied the boxes.
        form->SearchBoxes->ClearAll();
        add(form->SearchBoxes->ClearButton->text());
        return out;
    }
};

}  // namespace

TEST_P(HelpCommands, EveryQuotedCommandIsAWindowText) {
    const std::set<QString> texts = windowTexts();
    const QString lang = GetParam() == LangRussian ? QStringLiteral("ru")
                         : GetParam() == LangItalian ? QStringLiteral("it")
                                                     : QStringLiteral("en");
    for (const QString& page : shippedPages(lang)) {
        for (const QString& name : quotedNames(readPage(lang, page), lang)) {
            EXPECT_TRUE(texts.count(folded(name)))
                << lang.toStdString() << "/" << page.toStdString() << " names \"" << name.toStdString()
                << "\", which the window does not show";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpCommands, ::testing::Values(LangEnglish, LangRussian, LangItalian),
                         [](const auto& info) {
                             return std::string(info.param == LangRussian   ? "Russian"
                                                : info.param == LangItalian ? "Italian"
                                                                            : "English");
                         });
