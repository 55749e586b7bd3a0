// The general settings' hints and marks on the full default database: the
// previews are the hints the program shows, laid out as they are (kanji
// 1430, the radical of table cell 4/9), the sample word is kanji 1803 and 828 with the utility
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
#include "toolkit/widgets/FloatingHint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

class GeneralPageHints : public testsupport::FullDatabaseWindowTest {
protected:
    TGeneralSettingsPage* openPage() {
        ShowOptionsPage(*form);
        QApplication::processEvents();
        return GeneralSettingsPageOf(*form);
    }
};

// A card's four labels as they stand: text, face, colour and place, and the
// card's own size. Hidden labels count by their text only.
QStringList cardLayout(const TItemHintCard& card) {
    QStringList out{QStringLiteral("size %1x%2").arg(card.width()).arg(card.height())};
    const char* names[] = {"first", "corner", "A", "B"};
    const QLabel* labels[] = {card.FirstLabel, card.CornerLabel, card.LabelA, card.LabelB};
    for (int i = 0; i < 4; ++i) {
        const QLabel* l = labels[i];
        if (l->isHidden()) {
            out << QStringLiteral("%1 hidden '%2'").arg(QLatin1String(names[i]), l->text());
            continue;
        }
        const QFont f = l->font();
        out << QStringLiteral("%1 '%2' %3pt bold %4 italic %5 %6 at %7,%8 %9x%10")
                   .arg(QLatin1String(names[i]), l->text())
                   .arg(f.pointSize())
                   .arg(f.bold())
                   .arg(f.italic())
                   .arg(l->palette().color(QPalette::WindowText).name())
                   .arg(l->x())
                   .arg(l->y())
                   .arg(l->width())
                   .arg(l->height());
    }
    return out;
}

// Each preview is laid out as its real hint: the same labels with the same
// texts, faces and colours in the same places (the grade or strokes at the
// right of the first line, On and kun side by side below it), the card of
// the same size, whichever parts are asked for.
TEST_F(GeneralPageHints, ThePreviewsAreLaidOutAsTheRealHints) {
    TGeneralSettingsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    TFloatingHint* hint = FloatingHintOf(*form);
    ASSERT_NE(hint, nullptr);
    const QPoint at = form->mapToGlobal(QPoint(300, 200));
    // The sample kanji's meaning is the interface language's: the real hint
    // reads the same here.
    const QString storedNick = std::exchange(KanjiArray[1430].Nick, QStringLiteral("heart"));
    struct Case {
        const char* name;
        std::vector<int> unticked;  // HintBoxes: meaning, On, kun, utility; name, Japanese, strokes
    };
    const Case cases[] = {
        {"every part", {}},
        {"no meaning, no radical name", {0, 4}},
        {"no On reading", {1}},
        {"no kun reading, no Japanese name", {2, 5}},
        {"no grade, no strokes", {3, 6}},
        {"the meaning and the name alone", {1, 2, 3, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->KHDefaultButton->click();
        for (int box : c.unticked) page->HintBoxes[box]->click();
        QApplication::processEvents();

        hint->HideHint();
        form->LUR->ShowKanjiHint(1430, at);
        ASSERT_TRUE(hint->isVisible());
        ASSERT_TRUE(page->KanjiHint->isVisible());
        EXPECT_EQ(cardLayout(*page->KanjiHint), cardLayout(*hint));

        hint->HideHint();
        form->RM->ShowRadicalHint(2061, 4, RadicalTableInfo[4][9], at);
        ASSERT_TRUE(hint->isVisible());
        ASSERT_TRUE(page->RadicalHint->isVisible());
        EXPECT_EQ(cardLayout(*page->RadicalHint), cardLayout(*hint));
        // The layout stands in the page: the preview is its card's size.
        for (const TItemHintCard* preview : {page->KanjiHint, page->RadicalHint})
            EXPECT_EQ(preview->size(), preview->sizeHint());
    }
    hint->HideHint();
    page->KHDefaultButton->click();
    // Every part: the grade at the right of the meaning line, On and kun
    // side by side under it, not one line under another.
    const TItemHintCard* k = page->KanjiHint;
    ASSERT_FALSE(k->LabelA->text().isEmpty());
    ASSERT_FALSE(k->LabelB->text().isEmpty());
    EXPECT_EQ(k->LabelA->y(), k->FirstLabel->y() + k->FirstLabel->height());
    EXPECT_EQ(k->LabelB->y(), k->LabelA->y());
    EXPECT_EQ(k->LabelB->x(), k->LabelA->x() + k->LabelA->width() + 10);
    EXPECT_EQ(k->CornerLabel->x() + k->CornerLabel->width(), k->width() - 5);
    EXPECT_LT(k->CornerLabel->y(), k->LabelA->y());
    // All kanji parts off: no kanji preview, the radical one stays.
    for (int box : {0, 1, 2, 3}) page->HintBoxes[box]->click();
    EXPECT_FALSE(page->KanjiHint->isVisible());
    EXPECT_TRUE(page->RadicalHint->isVisible());
    page->KHDefaultButton->click();
    EXPECT_TRUE(page->KanjiHint->isVisible());
    KanjiArray[1430].Nick = storedNick;
}

// The kanji preview's meaning is fixed by the interface language, whatever
// the database holds for 心; the radical preview shows the name the real
// radical hint shows in that language (the table's, also in Italian, whose
// interface has no radical names of its own).
TEST_F(GeneralPageHints, ThePreviewsMeaningFollowsTheInterfaceLanguage) {
    TGeneralSettingsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    TFloatingHint* hint = FloatingHintOf(*form);
    ASSERT_NE(hint, nullptr);
    auto realRadicalName = [&] {
        form->RM->ShowRadicalHint(2061, 4, RadicalTableInfo[4][9], form->mapToGlobal(QPoint(300, 200)));
        const QString name = hint->FirstLabel->text();
        hint->HideHint();
        return name;
    };

    // A stored meaning of its own must not reach the preview.
    QString& nick = KanjiArray[1430].Nick;
    const QString storedNick = nick;
    nick = QStringLiteral("pump");
    struct Case {
        int language;
        const char16_t* kanji;
    };
    const Case cases[] = {
        {LangEnglish, u"Heart"},
        {LangRussian, u"Сердце"},
        {LangItalian, u"Cuore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        InterfaceLanguage = c.language;
        page->SwitchLanguage();
        const QString real = realRadicalName();
        ASSERT_FALSE(real.isEmpty());
        EXPECT_EQ(page->KanjiHint->FirstLabel->text(), QString::fromUtf16(c.kanji));
        EXPECT_EQ(page->RadicalHint->FirstLabel->text(), real);
    }
    // The Italian preview reads the data's name, as the hint itself does.
    EXPECT_EQ(page->RadicalHint->FirstLabel->text(), QStringLiteral("Heart"));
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

// The hint-size row in each interface language: the label and the three
// buttons 8 apart, none over another and each one the pointer reaches; in
// Italian "Default" is 50 wide and ends 8 in from the group's right edge,
// elsewhere the row starts under the boxes. The speaker boxes stand 2 left
// of the voice list in every language.
TEST_F(GeneralPageHints, TheHintSizeRowInEachLanguage) {
    TGeneralSettingsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    QWidget* group = page->KHDefaultButton->parentWidget();
    QLabel* label = nullptr;
    for (QLabel* l : group->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->text() == QStringLiteral("Font size:")) label = l;
    ASSERT_NE(label, nullptr);
    const struct {
        int language;
        const char* label;
        int defaultWidth;
    } cases[] = {
        {LangEnglish, "Font size:", 80},
        {LangRussian, "Шрифты:", 80},
        {LangItalian, "Dimensione del font:", 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        InterfaceLanguage = c.language;
        page->SwitchLanguage();
        QApplication::processEvents();
        ASSERT_EQ(label->text(), QString::fromUtf8(c.label));
        const QWidget* row[] = {label, page->KHMinusOneButton, page->KHPlusOneButton, page->KHDefaultButton};
        // The label shows its whole text.
        EXPECT_GE(label->width(), label->sizeHint().width());
        for (int i = 0; i + 1 < 4; ++i) EXPECT_EQ(row[i]->geometry().right() + 1 + 8, row[i + 1]->x()) << i;
        for (int i = 0; i < 4; ++i) {
            for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(row[i]->geometry().intersects(row[j]->geometry())) << i << j;
            EXPECT_TRUE(row[i]->isVisible());
            EXPECT_GE(row[i]->x(), 0);
            EXPECT_LE(row[i]->geometry().right(), group->width() - 1);
            if (i > 0) {
                EXPECT_EQ(group->childAt(row[i]->geometry().center()), row[i]) << i;
            }
        }
        EXPECT_EQ(page->KHDefaultButton->width(), c.defaultWidth);
        if (c.language == LangItalian) {
            EXPECT_EQ(page->KHDefaultButton->geometry().right() + 1, group->width() - 8);
        } else {
            EXPECT_EQ(label->x(), page->HintBoxes[0]->x());
        }
        // The row's line stays clear of the box above it and the one below.
        for (const QWidget* w : row) {
            EXPECT_GE(w->y(), page->HintBoxes[7]->geometry().bottom());
            EXPECT_LE(w->geometry().bottom(), page->PopupHintsForInterfaceElements->y());
        }
        const int voiceX = page->VoiceComboBox->mapTo(page, QPoint(0, 0)).x();
        for (const QCheckBox* b : {page->SpeakerInEntry, page->SpeakerInPhD})
            EXPECT_EQ(b->mapTo(page, QPoint(0, 0)).x(), voiceX - 2);
    }
    InterfaceLanguage = LangEnglish;
    page->SwitchLanguage();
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
