// The On line of a kanji's hint, composed from a small kanji array and
// shown on the floating hint of a bare host: readings are bold in the On
// colour (the pale one in its own), while a kanji made in Japan has the word
// "kokuji" there, regular, in the kokuji colour.
#include "common/ProgramGlobals.h"
#include "data/KanjiArrays.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/widgets/FloatingHint.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class KanjiHintReadings : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;
    std::vector<TKanjiArrayElement> savedArray = KanjiArray;
    TranscriptionSettings savedTranscription = CurrentTranscriptionSettings;
    QWidget host;
    TFloatingHint* hint = nullptr;
    void SetUp() override {
        KanjiArray.assign(10, TKanjiArrayElement{});
        host.resize(800, 600);
        hint = new TFloatingHint(&host);
        host.show();
    }
    void TearDown() override {
        KanjiArray = savedArray;
        CurrentTranscriptionSettings = savedTranscription;
    }
};

TEST_F(KanjiHintReadings, KokujiIsRegularInItsColourAndReadingsAreBold) {
    struct Case {
        const char* name;
        TranscriptionScript script;
        const char* onyomi;
        const char* shown;
        const QRgb* colour;
        bool bold;
    };
    const Case cases[] = {
        {"kokuji in romaji", TranscriptionScript::Romaji, "-", "Kokuji", &KokujiFont.Color, false},
        {"kokuji in kana", TranscriptionScript::Hiragana, "-", "国字", &KokujiFont.Color, false},
        {"On readings", TranscriptionScript::Romaji, "*shin*,*jin*", "SHIN, JIN", &OnyomiFont.Color, true},
        {"On reading in kana", TranscriptionScript::Katakana, "*shin*", "シン", &OnyomiFont.Color, true},
        {"a pale reading alone", TranscriptionScript::Romaji, "*shin**", "SHIN", &OnyomiPaleFont.Color, true},
    };
    // Three colours apart, so that a wrong one shows.
    KokujiFont.Color = 0xFFD90000;
    OnyomiFont.Color = 0xFF008080;
    OnyomiPaleFont.Color = 0xFF80A0A0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentTranscriptionSettings.Script = c.script;
        KanjiArray[7] = {QStringLiteral("heart"), QString::fromUtf8(c.onyomi), QStringLiteral("kokoro"),
                         NumberText(QStringLiteral("2")), NumberText(QStringLiteral("4")), QString()};
        const TFloatingHint::ItemHint item = KanjiHintItem(7, HintChoices{});
        hint->HideHint();
        hint->ShowItemHint(item, QPoint(10, 10));
        ASSERT_TRUE(hint->isVisible());
        const QLabel* on = hint->LabelA;
        EXPECT_EQ(on->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(on->font().bold(), c.bold);
        EXPECT_FALSE(on->font().italic());
        EXPECT_EQ(on->palette().color(QPalette::WindowText), QColor::fromRgba(*c.colour));
        // The kun reading stands beside it either way.
        EXPECT_EQ(hint->LabelB->y(), on->y());
        EXPECT_EQ(hint->LabelB->x(), on->x() + on->width() + 10);
    }
}

}  // namespace
