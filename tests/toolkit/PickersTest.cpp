// The colour and font pickers, driven offscreen as the user drives them.
#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/widgets/ColourPicker.h"
#include "toolkit/widgets/FontPicker.h"

#include <QComboBox>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Pickers : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }
};

QStringList itemsOf(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// The captions by interface language; Italian has the English ones.
TEST_F(Pickers, CaptionsByLanguage) {
    const struct { int language; const char *colour, *font, *cancel, *name; } cases[] = {
        {LangEnglish, "Color dialog", "Font dialog", "Cancel", "Font name"},
        {LangRussian, "Установка цвета", "Установка шрифта", "Отмена", "Шрифт"},
        {LangItalian, "Color dialog", "Font dialog", "Cancel", "Font name"},
    };
    for (const auto& c : cases) {
        InterfaceLanguage = c.language;
        TCDForm colour(0xFF336699);
        EXPECT_EQ(colour.windowTitle(), QString::fromUtf8(c.colour)) << c.language;
        EXPECT_EQ(colour.CancelButton->text(), QString::fromUtf8(c.cancel)) << c.language;
        EXPECT_EQ(colour.OKButton->text(), QStringLiteral("OK"));
        TFDForm font(QFont(), false);
        EXPECT_EQ(font.windowTitle(), QString::fromUtf8(c.font)) << c.language;
        EXPECT_EQ(font.CancelButton->text(), QString::fromUtf8(c.cancel)) << c.language;
        EXPECT_EQ(font.FontNameLabel->text(), QString::fromUtf8(c.name)) << c.language;
    }
}

// The start colour and a colour of the panel show their name in the list
// when they have one; a colour without a name clears nothing, a "#" code
// selects nothing.
TEST_F(Pickers, ColourListFollowsNamedColours) {
    EXPECT_EQ(ColourName(0xFF0000FF), QStringLiteral("blue"));
    EXPECT_EQ(ColourName(0xFF123456), QStringLiteral("#FF123456"));
    TCDForm picker(0xFF0000FF);
    ASSERT_NE(picker.ColorListBox->currentItem(), nullptr);
    EXPECT_EQ(picker.ColorListBox->currentItem()->text(), QStringLiteral("blue"));
    picker.SearchInColorListBox(QStringLiteral("#FF123456"));
    EXPECT_EQ(picker.ColorListBox->currentItem()->text(), QStringLiteral("blue"));
    picker.SearchInColorListBox(QStringLiteral("no such colour"));
    EXPECT_EQ(picker.ColorListBox->currentItem(), nullptr);
    picker.SearchInColorListBox(QStringLiteral("red"));
    ASSERT_NE(picker.ColorListBox->currentItem(), nullptr);
    EXPECT_EQ(picker.ColorListBox->currentItem()->text(), QStringLiteral("red"));
    TCDForm unnamed(0xFF123456);
    EXPECT_EQ(unnamed.ColorListBox->currentItem(), nullptr);

    // Clicked, then moved through by the keys: each colour reached is taken.
    picker.show();
    QListWidget* list = picker.ColorListBox;
    const int row = list->row(list->findItems(QStringLiteral("green"), Qt::MatchExactly).first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    EXPECT_EQ(picker.Colour(), QColor::fromString(QStringLiteral("green")).rgba());
    EXPECT_EQ(picker.GreenEdit->text(), QStringLiteral("80"));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(picker.Colour(), QColor::fromString(list->item(row + 1)->text()).rgba());
}

// The panel marks the colour in the box: a ring where its hue and lightness
// lie, following the list, the panel and the typed bytes.
TEST_F(Pickers, ColourPanelMarksTheColour) {
    TCDForm picker(0xFF00FF00);  // lime: a third across, half way down
    picker.show();
    QWidget* panel = reinterpret_cast<QWidget*>(picker.ColorPanel);
    // The ring: black and white pixels close to the point, where the
    // saturated panel has neither.
    const auto ringNear = [&](QPoint m) {
        const QImage img = panel->grab().toImage();
        bool dark = false, light = false;
        for (int y = m.y() - 6; y <= m.y() + 6; ++y)
            for (int x = m.x() - 6; x <= m.x() + 6; ++x) {
                if (!img.rect().contains(x, y)) continue;
                const int g = qGray(img.pixel(x, y));
                dark = dark || g < 30;
                light = light || g > 220;
            }
        return dark && light;
    };
    const auto ringAt = [&](double hue, double lightness) {
        return ringNear(QPoint(int(hue * panel->width()), int(std::lround((1 - lightness) * (panel->height() - 1)))));
    };
    EXPECT_TRUE(ringAt(1.0 / 3, 0.5));
    EXPECT_FALSE(ringAt(2.0 / 3, 0.5));
    QListWidget* list = picker.ColorListBox;
    QListWidgetItem* blue = list->findItems(QStringLiteral("blue"), Qt::MatchExactly).first();
    list->scrollToItem(blue);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(blue).center());
    ASSERT_EQ(picker.Colour(), 0xFF0000FFu);
    EXPECT_TRUE(ringAt(2.0 / 3, 0.5));
    EXPECT_FALSE(ringAt(1.0 / 3, 0.5));
    // The bytes typed move it as well.
    picker.RedEdit->selectAll();
    QTest::keyClicks(picker.RedEdit, QStringLiteral("00"));
    picker.GreenEdit->selectAll();
    QTest::keyClicks(picker.GreenEdit, QStringLiteral("FF"));
    picker.BlueEdit->selectAll();
    QTest::keyClicks(picker.BlueEdit, QStringLiteral("00"));
    ASSERT_EQ(picker.Colour(), 0xFF00FF00u);
    EXPECT_TRUE(ringAt(1.0 / 3, 0.5));
    EXPECT_FALSE(ringAt(2.0 / 3, 0.5));
}

// Typing the bytes: one digit is the low digit, an empty edit is 00, lower
// case turns upper; the edits keep what was typed.
TEST_F(Pickers, ColourFromTypedBytes) {
    TCDForm picker(0xFFFFFFFF);
    QTest::keyClick(picker.GreenEdit, Qt::Key_Backspace);
    QTest::keyClick(picker.GreenEdit, Qt::Key_Backspace);
    QTest::keyClicks(picker.GreenEdit, QStringLiteral("1"));
    EXPECT_EQ(picker.Colour(), 0xFFFF01FFu);
    EXPECT_EQ(picker.GreenEdit->text(), QStringLiteral("1"));
    picker.BlueEdit->selectAll();
    QTest::keyClick(picker.BlueEdit, Qt::Key_Delete);
    EXPECT_EQ(picker.Colour(), 0xFFFF0100u);
    QTest::keyClicks(picker.BlueEdit, QStringLiteral("ab"));
    EXPECT_EQ(picker.BlueEdit->text(), QStringLiteral("AB"));
    EXPECT_EQ(picker.Colour(), 0xFFFF01ABu);
    bool chosen = false;
    picker.Chosen = [&](QRgb c) { chosen = c == 0xFFFF01AB; };
    picker.OKButton->click();
    EXPECT_TRUE(chosen);
}

// The samples: the Latin verse, the Russian one only where the caller and the
// Russian edition's Russian interface allow it; a kanji word up to 50 points,
// one kanji above.
TEST_F(Pickers, FontSamples) {
    const QString snail = QStringLiteral("Oh snail!\nClimb Mount Fuji\nBut slowly, slowly...");
    const QString russian = QStringLiteral("Тихо, тихо ползи, улитка, по склону Фудзи, вверх, до самых высот!");
    const struct { bool russianSample, russianEdition; int language; bool expectRussian; } cases[] = {
        {true, true, LangRussian, true}, {false, true, LangRussian, false},
        {true, false, LangRussian, false}, {true, true, LangEnglish, false},
    };
    for (const auto& c : cases) {
        RussianEdition = c.russianEdition;
        InterfaceLanguage = c.language;
        TFDForm picker(QFont(), false, 7, 24, nullptr, 1, c.russianSample);
        EXPECT_EQ(picker.SampleLabel->text(), c.expectRussian ? russian : snail);
        EXPECT_FALSE(picker.SampleLabel->isHidden());
        EXPECT_TRUE(picker.JapSampleImage->isHidden());
    }
    TFDForm small(QFont(), true, 7, 50, nullptr, 1);
    EXPECT_EQ(small.JapaneseSampleText(), QStringLiteral("日本語の漢字"));
    EXPECT_FALSE(small.JapSampleImage->isHidden());
    EXPECT_TRUE(small.SampleLabel->isHidden());
    TFDForm large(QFont(), true, 50, 500, nullptr, 3);
    EXPECT_EQ(large.JapaneseSampleText(), QStringLiteral("字"));
    // The kanji is drawn: black ink on the sample's ground.
    const QImage img = large.JapSampleImage->pixmap().toImage();
    ASSERT_FALSE(img.isNull());
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 100) ++ink;
    EXPECT_GT(ink, 0);
}

// Above 200 points the sample is drawn at 200 and the scale shows; a size
// out of the range disables OK until it is corrected.
TEST_F(Pickers, FontSizeScaleAndRange) {
    EXPECT_EQ(ScaleText(200), QString());
    EXPECT_EQ(ScaleText(300), QStringLiteral("1 : 1.50"));
    EXPECT_EQ(ScaleText(500), QStringLiteral("1 : 2.50"));
    TFDForm picker(QFont(), true, 50, 500, nullptr, 3);
    picker.show();
    QApplication::processEvents();
    const QRect sample = picker.JapSampleImage->geometry();
    picker.SizeEdit->setValue(300);
    EXPECT_TRUE(picker.ScaleLabel->isVisible());
    EXPECT_EQ(picker.ScaleLabel->text(), QStringLiteral("1 : 1.50"));
    // Beside the size box, ending where the sample ends; the sample stays put.
    QApplication::processEvents();
    EXPECT_EQ(picker.JapSampleImage->geometry(), sample);
    EXPECT_EQ(picker.ScaleLabel->geometry().right(), sample.right());
    EXPECT_LT(picker.ScaleLabel->geometry().top(), sample.top());
    EXPECT_GT(picker.ScaleLabel->geometry().left(), picker.SizeEdit->geometry().right());
    picker.SizeEdit->setValue(150);
    EXPECT_FALSE(picker.ScaleLabel->isVisible());
    QLineEdit* typed = picker.SizeEdit->findChild<QLineEdit*>();
    ASSERT_NE(typed, nullptr);
    picker.SizeEdit->setFocus();
    typed->selectAll();
    QTest::keyClicks(picker.SizeEdit, QStringLiteral("20"));
    EXPECT_FALSE(picker.OKButton->isEnabled());
    QTest::keyClicks(picker.SizeEdit, QStringLiteral("0"));
    EXPECT_TRUE(picker.OKButton->isEnabled());
    EXPECT_EQ(picker.SizeEdit->value(), 200);
}

// The calligraphy view's targets take the family alone: no size, style or
// scale; a picker without a target keeps them.
TEST_F(Pickers, CalligraphyTargetsHideSizeAndStyle) {
    const struct { int target, minSize, maxSize; bool hidden; } cases[] = {
        {2, 100, 100, true}, {4, 100, 100, true}, {0, 100, 100, false}, {1, 7, 24, false}, {3, 50, 500, false}};
    for (const auto& c : cases) {
        TFDForm picker(QFont(QStringLiteral("Sans")), c.target != 1, c.minSize, c.maxSize, nullptr, c.target);
        picker.show();
        for (QWidget* w : {static_cast<QWidget*>(picker.SizeEdit), static_cast<QWidget*>(picker.FontSizeLabel),
                           static_cast<QWidget*>(picker.StyleBox), static_cast<QWidget*>(picker.FontStyleLabel)})
            EXPECT_EQ(w->isHidden(), c.hidden) << c.target;
        EXPECT_EQ(picker.Result().pointSize(), picker.SizeEdit->value()) << "the starting size goes with the family";
    }
}

// The Japanese list: the calligraphy view's fonts, the default ones not yet
// listed and installed, the interface font's stand-in and the first "Adobe
// Kaiti" font when they have Japanese, then the others, each once.
TEST_F(Pickers, JapaneseListOrder) {
    const QStringList japanese = {"Noto Sans CJK JP", "IPAmincho", "Adobe Kaiti Std", "Brush JP", "DejaVu Sans",
                                  "Adobe Kaiti Pro", "Stroke JP"};
    const auto resolve = [](const QString& f) {
        if (f == QLatin1String("Tahoma")) return QStringLiteral("DejaVu Sans");
        if (f == QLatin1String("MS Mincho")) return QStringLiteral("IPAmincho");
        return f;
    };
    const QStringList order = JapaneseFontOrder({"Brush JP", "Own Font"}, {"MS Mincho", "", "stroke jp", "Missing"},
                                                japanese, resolve);
    EXPECT_EQ(order, (QStringList{"Brush JP", "Own Font", "IPAmincho", "Stroke JP", "DejaVu Sans", "Adobe Kaiti Std",
                                  "Noto Sans CJK JP", "Adobe Kaiti Pro"}));
    // Vertical variants never; typing filters by the beginning, in any case.
    EXPECT_EQ(ListedFamilies({"@MS Gothic", "MS Gothic", "Ms Mincho", "Arial"}, QStringLiteral("ms")),
              (QStringList{"MS Gothic", "Ms Mincho"}));
    EXPECT_EQ(ListedFamilies({"@MS Gothic", "Arial"}, QString()), (QStringList{"Arial"}));
}

// Typing in the family box filters the list; Down takes its first family.
TEST_F(Pickers, TypingFiltersAndDownTakesTheFirst) {
    SystemFonts = {"Arial", "MS Gothic", "@MS Gothic", "ms Mincho", "Tahoma"};
    TFDForm picker(QFont(QStringLiteral("Tahoma")), false);
    picker.show();
    EXPECT_EQ(itemsOf(picker.FontListBox), (QStringList{"Arial", "MS Gothic", "ms Mincho", "Tahoma"}));
    EXPECT_EQ(picker.FamilyEdit->text(), QStringLiteral("Tahoma"));
    picker.FamilyEdit->clear();
    picker.FamilyEdit->setFocus();
    QTest::keyClicks(picker.FamilyEdit, QStringLiteral("mS"));
    EXPECT_EQ(itemsOf(picker.FontListBox), (QStringList{"MS Gothic", "ms Mincho"}));
    // Letters and Backspace filter; a digit or a blank leaves the list as it is.
    QTest::keyClicks(picker.FamilyEdit, QStringLiteral(" G"));
    EXPECT_EQ(itemsOf(picker.FontListBox), (QStringList{"MS Gothic"}));
    QTest::keyClick(picker.FamilyEdit, Qt::Key_Backspace);
    EXPECT_EQ(itemsOf(picker.FontListBox), (QStringList{"MS Gothic", "ms Mincho"}));
    QTest::keyClicks(picker.FamilyEdit, QStringLiteral("1"));
    EXPECT_EQ(itemsOf(picker.FontListBox), (QStringList{"MS Gothic", "ms Mincho"})) << "a digit filtered";
    QTest::keyClick(picker.FamilyEdit, Qt::Key_Backspace);
    QTest::keyClick(picker.FamilyEdit, Qt::Key_Backspace);
    ASSERT_EQ(picker.FamilyEdit->text(), QStringLiteral("mS"));
    // A click selects the whole text.
    QTest::mouseClick(picker.FamilyEdit, Qt::LeftButton);
    EXPECT_EQ(picker.FamilyEdit->selectedText(), QStringLiteral("mS"));
    QTest::keyClick(picker.FamilyEdit, Qt::Key_Down);
    EXPECT_EQ(picker.FamilyEdit->text(), QStringLiteral("MS Gothic"));
    QFont handed;
    picker.Chosen = [&](const QFont& f) { handed = f; };
    picker.OKButton->click();
    EXPECT_EQ(handed.family(), QStringLiteral("MS Gothic"));
}

// Asked for near the work area's bottom right corner, a picker opens 10
// pixels inside it; elsewhere where it was asked for.
TEST_F(Pickers, OpenInsideTheWorkArea) {
    WorkAreaLeft = WorkAreaTop = 0;
    WorkAreaWidth = 1600;
    WorkAreaHeight = 1000;
    EXPECT_EQ(PickerPlace(1500, 900, 391, 242), QPoint(1600 - 10 - 391, 1000 - 10 - 242));
    EXPECT_EQ(PickerPlace(100, 200, 391, 242), QPoint(100, 200));
    QWidget owner;
    owner.show();
    TCDForm colour(0xFF000000, &owner);
    colour.PlaceAt(QPoint(1590, 990));
    colour.show();
    EXPECT_LE(colour.frameGeometry().right(), 1600 - 10);
    EXPECT_LE(colour.frameGeometry().bottom(), 1000 - 10);
    // Shown, each picker holds the window behind until it closes.
    EXPECT_EQ(QApplication::activeModalWidget(), &colour);
    colour.close();
    TFDForm font(QFont(), false, 7, 24, &owner);
    font.PlaceAt(QPoint(50, 60));
    font.show();
    EXPECT_EQ(font.pos(), QPoint(50, 60));
    EXPECT_EQ(QApplication::activeModalWidget(), &font);
    font.close();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
