// The general settings' hints and marks on the full default database: the
// previews are the hints the program shows (kanji 1430, the radical of
// table cell 4/9), the sample word is kanji 1803 and 828 with the utility
// dot, whose hint shows under the pointer over the dot only.
#include "common/FullDatabaseWindow.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "search/RadicalTableInfo.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/GlyphPictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GeneralPageHints : public testsupport::FullDatabaseWindowTest {
protected:
    TGeneralSettingsPage* openPage() {
        ShowOptionsPage(*form);
        QApplication::processEvents();
        return GeneralSettingsPageOf(*form);
    }
};

// Each preview holds the texts its real hint shows; a box unticked takes
// its part away from both.
TEST_F(GeneralPageHints, ThePreviewsAreTheProgramsOwnHints) {
    TGeneralSettingsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    TFloatingHint* hint = FloatingHintOf(*form);
    ASSERT_NE(hint, nullptr);
    const QPoint at = form->mapToGlobal(QPoint(300, 200));

    form->LUR->ShowKanjiHint(1430, at);
    ASSERT_TRUE(hint->isVisible());
    const QString meaning = hint->FirstLabel->text(), on = hint->LabelA->text(), kun = hint->LabelB->text();
    ASSERT_FALSE(meaning.isEmpty());
    for (const QString& part : {meaning, on, kun})
        EXPECT_TRUE(page->KanjiHint->text().contains(part.toHtmlEscaped())) << part.toStdString();
    hint->HideHint();

    form->RM->ShowRadicalHint(2061, 4, RadicalTableInfo[4][9], at);
    ASSERT_TRUE(hint->isVisible());
    const QString name = hint->FirstLabel->text(), japanese = hint->LabelB->text();
    ASSERT_FALSE(name.isEmpty());
    for (const QString& part : {name, japanese})
        EXPECT_TRUE(page->RadicalHint->text().contains(part.toHtmlEscaped())) << part.toStdString();
    hint->HideHint();

    page->HintBoxes[0]->click();  // no meaning
    page->HintBoxes[4]->click();  // no radical name
    EXPECT_FALSE(page->KanjiHint->text().contains(meaning.toHtmlEscaped()));
    EXPECT_TRUE(page->KanjiHint->text().contains(on.toHtmlEscaped()));
    EXPECT_FALSE(page->RadicalHint->text().contains(name.toHtmlEscaped()));
    page->KHDefaultButton->click();
    EXPECT_TRUE(page->KanjiHint->text().contains(meaning.toHtmlEscaped()));
}

// The kanji preview's meaning is fixed by the interface language, whatever
// the database holds for 心; the radical preview keeps the table's name but
// in Italian, where it reads "Cuore".
TEST_F(GeneralPageHints, ThePreviewsMeaningFollowsTheInterfaceLanguage) {
    TGeneralSettingsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    TFloatingHint* hint = FloatingHintOf(*form);
    ASSERT_NE(hint, nullptr);
    form->RM->ShowRadicalHint(2061, 4, RadicalTableInfo[4][9], form->mapToGlobal(QPoint(300, 200)));
    const QString tableName = hint->FirstLabel->text();
    hint->HideHint();
    ASSERT_FALSE(tableName.isEmpty());
    ASSERT_NE(tableName, QStringLiteral("Cuore"));

    // A stored meaning of its own must not reach the preview.
    QString& nick = KanjiArray[1430].Nick;
    const QString storedNick = nick;
    nick = QStringLiteral("pump");
    struct Case {
        int language;
        const char16_t* kanji;
        const char16_t* radical;  // null: the table's name
    };
    const Case cases[] = {
        {LangEnglish, u"Heart", nullptr},
        {LangRussian, u"Сердце", nullptr},
        {LangItalian, u"Cuore", u"Cuore"},
    };
    for (const Case& c : cases) {
        InterfaceLanguage = c.language;
        page->SwitchLanguage();
        const QString kanjiText = page->KanjiHint->text(), radicalText = page->RadicalHint->text();
        const QString radical = c.radical ? QString::fromUtf16(c.radical) : tableName;
        EXPECT_TRUE(kanjiText.contains(QString::fromUtf16(c.kanji))) << c.language << kanjiText.toStdString();
        EXPECT_FALSE(kanjiText.contains(QStringLiteral("Pump"))) << c.language;
        EXPECT_TRUE(radicalText.contains(radical.toHtmlEscaped())) << c.language << radicalText.toStdString();
        if (c.radical) {
            EXPECT_FALSE(radicalText.contains(tableName.toHtmlEscaped())) << radicalText.toStdString();
        }
    }
    nick = storedNick;
    InterfaceLanguage = LangEnglish;
    page->SwitchLanguage();
}

// The sample word is as high as the lists' kanji font's line and twice as
// wide plus 20; the dot's hint shows over the dot and goes elsewhere and on
// leaving the sample.
TEST_F(GeneralPageHints, TheUtilityMarkSampleAndItsHint) {
    TGeneralSettingsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    QLabel* sample = page->UtilityMarkImage;
    ASSERT_TRUE(sample->isVisible());
    const double size = Kanji24Font.Font.Size;
    const double line = size < 16 ? size + 2 : size < 22 ? size + 1 : size;
    const QImage picture = sample->pixmap().toImage();
    EXPECT_EQ(picture.height(), int(std::lround(line + 10)));
    EXPECT_EQ(picture.width(), int(std::lround(2 * line + 20)));
    // Both kanji are drawn: ink in each half of the word.
    const auto inkIn = [&picture](int x0, int x1) {
        int n = 0;
        for (int y = 5; y < picture.height(); ++y)
            for (int x = x0; x < x1; ++x) n += qAlpha(picture.pixel(x, y)) > 128 && qGray(picture.pixel(x, y)) < 100;
        return n;
    };
    const int half = int(std::lround(line)) + UtilityMarkSize + 6;
    EXPECT_GT(inkIn(UtilityMarkSize + 4, half - 2), 20);
    EXPECT_GT(inkIn(half + 2, picture.width()), 20);

    TFloatingHint* hint = FloatingHintOf(*form);
    ASSERT_NE(hint, nullptr);
    hint->HideHint();
    const auto moveTo = [sample](QPoint p) {
        QMouseEvent move(QEvent::MouseMove, p, sample->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(sample, &move);
    };
    moveTo(QPoint(2, 2));
    ASSERT_TRUE(hint->isVisible());
    QString shown;
    for (const QLabel* l : hint->findChildren<QLabel*>())
        if (l->isVisible()) shown += l->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("2000"))) << shown.toStdString();
    moveTo(QPoint(picture.width() - 3, picture.height() - 3));
    EXPECT_FALSE(hint->isVisible());
    moveTo(QPoint(UtilityMarkSize + 3, UtilityMarkSize + 3));
    EXPECT_TRUE(hint->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(sample, &leave);
    EXPECT_FALSE(hint->isVisible());
}

// Where the page has no Italian text of its own the English stands.
TEST_F(GeneralPageHints, ItalianFallsBackToTheEnglishTexts) {
    TGeneralSettingsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    InterfaceLanguage = LangItalian;
    page->SwitchLanguage();
    EXPECT_EQ(page->VoiceLabel->text(), QStringLiteral("Voice:"));
    EXPECT_EQ(page->SpeakerColorButton->text(), QStringLiteral("Color"));
    EXPECT_EQ(page->SpeakerInPhD->text(), QStringLiteral("in the phonetic dictionary"));
    EXPECT_EQ(page->UtilityMarksInEntry->text(), QStringLiteral("in the kanji dictionary"));
    EXPECT_EQ(page->TranscriptionOnSpeaker->text(), QStringLiteral("Show transcriptions only as a popup hint on the icon"));
    EXPECT_EQ(page->PopupHintsForInterfaceElements->text(), QStringLiteral("Popup hints for interface elements"));
    EXPECT_EQ(page->KHDefaultButton->text(), QStringLiteral("Default"));
    EXPECT_EQ(page->HintBoxes[0]->text(), QStringLiteral("Significato"));
    InterfaceLanguage = LangEnglish;
    page->SwitchLanguage();
}

}  // namespace
