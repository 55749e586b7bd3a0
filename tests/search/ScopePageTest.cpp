// The scope page's captions and marks: the caption styles of the grades
// (KK, JJ) and the style of the 2004 Jinmei-yō marks (the scope string's
// 28th character) are saved and cancelled with the boxes; the mark pictures
// carry their hints; Help opens the page's chapter.
#include "platform/db/Database.h"
#include "data/ProgramState.h"
#include "data/SmartCursor.h"
#include "search/SearchScope.h"
#include "search/widgets/ScopePage.h"
#include "settings/SettingsKeys.h"
#include "toolkit/DictionaryLabels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class ScopePage : public ::testing::Test {
protected:
    void SetUp() override {
        savedLanguage = InterfaceLanguage;
        savedSound = DatabaseSound;
        savedKyoiku = KyoikuCaptionWord;
        savedJoyo = JoyoCaptionWord;
        InterfaceLanguage = LangEnglish;
        DatabaseSound = true;
        settings.SearchScope = search::DefaultSearchScope;
        settings.KyoikuWord = u("Grade 6");
        settings.JoyoWord = u("Level 7");
        KyoikuCaptionWord = settings.KyoikuWord;
        JoyoCaptionWord = settings.JoyoWord;
    }
    void TearDown() override {
        InterfaceLanguage = savedLanguage;
        DatabaseSound = savedSound;
        KyoikuCaptionWord = savedKyoiku;
        JoyoCaptionWord = savedJoyo;
    }
    std::unique_ptr<TScopeForm> makePage() {
        auto page = std::make_unique<TScopeForm>();
        page->SearchScopeString = &settings.SearchScope;
        page->Settings = &settings;
        page->FillInLabels();
        page->resize(560, 900);
        page->show();
        return page;
    }
    SettingsValues settings;
    int savedLanguage = 1;
    bool savedSound = true;
    QString savedKyoiku, savedJoyo;
};

// A Kanji table with the count row (its groups promise kanji) and the
// kanji given as (Nomer, Utility).
std::unique_ptr<db::Connection> countsDatabase(const QTemporaryDir& dir, const std::vector<std::pair<int, int>>& kanji) {
    auto conn = std::make_unique<db::Connection>(QStringList{QStringLiteral("Database=") + dir.filePath(QStringLiteral("k.db"))});
    conn->connect(true);
    conn->exec(QStringLiteral("create table Kanji (Nomer integer primary key, Utility integer, Compounds text)"));
    conn->exec(QStringLiteral("insert into Kanji (Nomer, Utility, Compounds) values "
                              "(5526, null, '=10,20,30,40,50,60,70,80,90,100,110,120,130,140,150,160,170,180')"));
    db::Statement ins(*conn, QStringLiteral("insert into Kanji (Nomer, Utility) values (?, ?)"));
    for (const auto& [nomer, utility] : kanji) {
        ins.reset();
        ins.bind(1, nomer).bind(2, utility).run();
    }
    return conn;
}

// "View" waits for a database that passed its start-up checks, whatever
// the boxes and counts say.
TEST_F(ScopePage, ViewOnlyOnASoundDatabase) {
    QTemporaryDir caseDir;
    auto conn = countsDatabase(caseDir, {{1, 1}, {2, 3}});
    for (const bool sound : {true, false}) {
        DatabaseSound = sound;
        auto page = std::make_unique<TScopeForm>();
        page->SearchScopeString = &settings.SearchScope;
        page->Settings = &settings;
        page->Connection = conn.get();
        page->FillInLabels();
        EXPECT_EQ(page->SearchButton->isEnabled(), sound);
        page->Box[1]->click();
        page->Box[1]->click();
        EXPECT_EQ(page->SearchButton->isEnabled(), sound);
    }
}

// "View": the hourglass while the checked groups are read and listed; the
// nothing-found panel when the stored counts promise kanji the table does
// not hold.
TEST_F(ScopePage, ViewListsTheGroupsOrSaysNothingWasFound) {
    struct Case {
        std::vector<std::pair<int, int>> kanji;
        std::vector<int> listed;  // empty: the nothing-found panel
    } cases[] = {
        {{{1, 1}, {2, 3}, {3, 60}}, {1, 2}},  // grade 1 and 3 in scope, the unedited one out
        {{{3, 60}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        QTemporaryDir caseDir;
        auto conn = countsDatabase(caseDir, c.kanji);
        auto page = std::make_unique<TScopeForm>();
        page->SearchScopeString = &settings.SearchScope;
        page->Settings = &settings;
        page->Connection = conn.get();
        page->FillInLabels();
        page->show();
        Qt::CursorShape during = Qt::ArrowCursor;
        int groups = 0, nothingFound = 0;
        std::vector<int> listed;
        page->ShowList = [&](const std::vector<int>& kanji, int, int checked) {
            during = TSmartCursor::current();
            groups = checked;
            listed = kanji;
        };
        page->ShowNothingFound = [&] {
            during = TSmartCursor::current();
            ++nothingFound;
        };
        ASSERT_TRUE(page->SearchButton->isEnabled());
        QTest::mouseClick(page->SearchButton, Qt::LeftButton);
        EXPECT_EQ(during, Qt::WaitCursor);
        EXPECT_EQ(TSmartCursor::current(), Qt::ArrowCursor);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(nothingFound, c.listed.empty() ? 1 : 0);
        EXPECT_EQ(groups, c.listed.empty() ? 0 : 23);
    }
}

TEST_F(ScopePage, CaptionStylesAreSavedAndCancelledLikeTheBoxes) {
    auto page = makePage();
    EXPECT_EQ(page->KyoikuCaptionBox->currentText(), u("Grade 6"));
    EXPECT_EQ(page->JoyoCaptionBox->currentText(), u("Level 7"));
    EXPECT_FALSE(page->SaveButton->isEnabled());
    // With no group checked only a changed style can be saved.
    QTest::mouseClick(page->UncheckAllButton, Qt::LeftButton);
    EXPECT_FALSE(page->SaveButton->isEnabled());
    EXPECT_FALSE(page->CancelButton->isEnabled());  // Cancel goes with Save
    page->KyoikuCaptionBox->setCurrentIndex(page->KyoikuCaptionBox->findText(u("Kyo:iku (6)")));
    Q_EMIT page->KyoikuCaptionBox->activated(page->KyoikuCaptionBox->currentIndex());
    EXPECT_TRUE(page->SaveButton->isEnabled());
    EXPECT_TRUE(page->CancelButton->isEnabled());
    // Cancel brings the saved style and the boxes back.
    QTest::mouseClick(page->CancelButton, Qt::LeftButton);
    EXPECT_EQ(page->KyoikuCaptionBox->currentText(), u("Grade 6"));
    EXPECT_EQ(page->CurrentString(), search::DefaultSearchScope);
    EXPECT_FALSE(page->SaveButton->isEnabled());
    // Save keeps both words, for the settings file and for the entry at once.
    page->JoyoCaptionBox->setCurrentIndex(page->JoyoCaptionBox->findText(u("Regular (7)")));
    Q_EMIT page->JoyoCaptionBox->activated(page->JoyoCaptionBox->currentIndex());
    ASSERT_TRUE(page->SaveButton->isEnabled());
    QTest::mouseClick(page->SaveButton, Qt::LeftButton);
    EXPECT_EQ(settings.JoyoWord, u("Regular (7)"));
    EXPECT_EQ(JoyoCaptionWord, u("Regular (7)"));
    EXPECT_EQ(settings.KyoikuWord, u("Grade 6"));
    EXPECT_FALSE(page->SaveButton->isEnabled());
    // No saved word yet: the first items stand, and nothing is to be saved.
    settings.KyoikuWord.clear();
    settings.JoyoWord.clear();
    auto fresh = makePage();
    EXPECT_EQ(fresh->KyoikuCaptionBox->currentIndex(), 0);
    EXPECT_FALSE(fresh->SaveButton->isEnabled());
    // An unknown saved word picks the first item.
    TScopeForm::SetCaptionInBox(page->KyoikuCaptionBox, u("no such style"));
    EXPECT_EQ(page->KyoikuCaptionBox->currentIndex(), 0);
}

// The entry's grade captions are in the style the page shows: its first
// items when nothing was saved, a new choice at once (Cancel brings the
// saved one back), the same place of the list in another language.
TEST_F(ScopePage, GradeCaptionsAreInTheStyleThePageShows) {
    settings.KyoikuWord.clear();
    settings.JoyoWord.clear();
    KyoikuCaptionWord.clear();
    JoyoCaptionWord.clear();
    auto page = makePage();
    const auto choose = [&](QComboBox* box, const char* item) {
        box->setCurrentIndex(box->findText(u(item)));
        ASSERT_GE(box->currentIndex(), 0) << item;
        Q_EMIT box->activated(box->currentIndex());
    };
    EXPECT_EQ(page->KyoikuCaptionBox->currentText(), u("6 class"));
    EXPECT_EQ(page->JoyoCaptionBox->currentText(), u("7 class"));
    EXPECT_EQ(GradeCaption(4), u("4 class"));
    EXPECT_EQ(GradeCaption(8), u("8 class"));
    choose(page->KyoikuCaptionBox, "Level 6");
    choose(page->JoyoCaptionBox, "- 7 -");
    EXPECT_EQ(GradeCaption(4), u("level 4"));
    EXPECT_EQ(GradeCaption(8), u("- 8 -"));
    QTest::mouseClick(page->CancelButton, Qt::LeftButton);
    EXPECT_EQ(GradeCaption(4), u("4 class"));
    EXPECT_EQ(GradeCaption(8), u("8 class"));
    choose(page->KyoikuCaptionBox, "6 level");
    InterfaceLanguage = LangRussian;
    page->SwitchLanguage();
    EXPECT_EQ(page->KyoikuCaptionBox->currentText(), u("6 уровень"));
    EXPECT_EQ(GradeCaption(4), u("4 уровень"));
    // Nothing of it was saved.
    EXPECT_TRUE(settings.KyoikuWord.isEmpty());
}

TEST_F(ScopePage, TheStyleOfThe2004MarksIsTheStringsTwentyEighthCharacter) {
    auto page = makePage();
    EXPECT_EQ(page->JinBevelPos, 0);
    EXPECT_TRUE(page->JinBevel->isVisible());
    EXPECT_TRUE(page->JinBevel->geometry().contains(page->Jimmei6Image->geometry()));
    QTest::mouseClick(page->Jimmei6Image2, Qt::LeftButton);
    EXPECT_EQ(page->JinBevelPos, 1);
    EXPECT_TRUE(page->JinBevel->geometry().contains(page->Jimmei6Image2->geometry()));
    EXPECT_FALSE(page->JinBevel->geometry().contains(page->Jimmei6Image->geometry()));
    ASSERT_TRUE(page->SaveButton->isEnabled());
    QTest::mouseClick(page->SaveButton, Qt::LeftButton);
    EXPECT_EQ(settings.SearchScope.at(27), QLatin1Char('1'));
    EXPECT_EQ(settings.SearchScope.left(27), search::DefaultSearchScope.left(27));
    // Back to the pale style and cancelled: the saved style returns.
    QTest::mouseClick(page->Jimmei6Image, Qt::LeftButton);
    EXPECT_EQ(page->JinBevelPos, 0);
    EXPECT_TRUE(page->SaveButton->isEnabled());
    QTest::mouseClick(page->CancelButton, Qt::LeftButton);
    EXPECT_EQ(page->JinBevelPos, 1);
    // A page made from the saved string starts with that style.
    auto again = makePage();
    EXPECT_EQ(again->JinBevelPos, 1);
    // The frame shows only while the 2004 marks are on.
    again->Box[27]->click();
    EXPECT_FALSE(again->JinBevel->isVisible());
}

TEST_F(ScopePage, TextsHintsAndHelpInEveryLanguage) {
    const struct {
        int language;
        const char *group, *kyoiku, *rest, *help, *pale, *firstKyoikuItem;
    } cases[] = {
        {LangEnglish, "Kyōiku (Gakushu) kanji", "Kyōiku kanji:", "Rest of Jōyō kanji:", "Help", " <i>(in pale color)</i>",
         "6 class"},
        {LangRussian, "Кёику кандзи", "Кёику кандзи:", "Прочие Дзёё кандзи:", "Справка", " <i>(бледным цветом)</i>",
         "6 класс"},
        {LangItalian, "Kyōiku kanji", "Kyōiku kanji:", "Resto dei Jōyō kanji:", "Aiuto", " <i>(in colore pallido)</i>",
         "Grado 6"},
    };
    for (const auto& c : cases) {
        InterfaceLanguage = c.language;
        auto page = makePage();
        auto* group = page->findChild<QGroupBox*>(u("KyoikuGroupBox"));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), u(c.group));
        QStringList labels;
        for (QLabel* l : page->findChildren<QLabel*>()) labels << l->text();
        EXPECT_TRUE(labels.contains(u(c.kyoiku))) << c.kyoiku;
        EXPECT_TRUE(labels.contains(u(c.rest))) << c.rest;
        EXPECT_EQ(page->HelpButton->text(), u(c.help));
        EXPECT_TRUE(page->Jimmei6Image->toolTip().endsWith(u(c.pale))) << page->Jimmei6Image->toolTip().toStdString();
        EXPECT_EQ(page->KyoikuCaptionBox->itemText(0), u(c.firstKyoikuItem));
        for (QLabel* image : {page->NewJoyoImage, page->RemovedFromJoyoImage, page->JimmeiImage, page->Jimmei6Image2})
            EXPECT_FALSE(image->toolTip().isEmpty()) << image->objectName().toStdString();
    }
    InterfaceLanguage = LangEnglish;
    auto page = makePage();
    EXPECT_TRUE(page->NewJoyoImage->toolTip().startsWith(u("Mark for 196 characters added")));
    EXPECT_TRUE(page->RemovedFromJoyoImage->toolTip().contains(u("5 characters removed")));
    EXPECT_TRUE(page->JimmeiImage->toolTip().contains(u("285 characters")));
    EXPECT_TRUE(page->Jimmei6Image2->toolTip().endsWith(u(" <i>(in the same color)</i>")));
    QString chapter;
    page->ShowHelpChapter = [&chapter](const QString& c) { chapter = c; };
    QTest::mouseClick(page->HelpButton, Qt::LeftButton);
    EXPECT_EQ(chapter, u("utility.htm"));
}

}  // namespace
