// The Mandarin reading of the entry header: in the Russian edition with
// both forms chosen, the Cyrillic form follows the pinyin in the header and
// in the plain-text copy, each label with its own hint.
#include "EntryFixture.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/widgets/Entry.h"
#include "platform/db/Database.h"
#include "settings/TranscriptionSettings.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using entrytest::KanjiFixture;

QString u(const char* s) { return QString::fromUtf8(s); }

constexpr int kCountry = 1200;

class EntryMandarin : public ::testing::Test {
protected:
    void SetUp() override {
        saved = CurrentEntryOptions;
        ResetProgramState();
        ClearKanjiArrays();
        KanjiArray[kCountry].Nick = u("country*");
        KanjiCodePoints[kCountry] = 0x56FD;
        CurrentTranscriptionSettings = TranscriptionSettings{};
        CurrentEntryOptions.ChineseBox = true;
    }
    void TearDown() override {
        CurrentEntryOptions = saved;
        ResetProgramState();
        ClearKanjiArrays();
    }
    EntryOptions saved;
};

TEST_F(EntryMandarin, RussianEditionShowsPalladiusAfterThePinyin) {
    KanjiFixture f;
    f.addRow(kCountry, {{"Nick", "country*"},
                        {"Onyomi", "*KOKU*"},
                        {"Kunyomi", "0*kuni*"},
                        {"Meanings", "country"},
                        {"Str", "8"},
                        {"Utility", "2"},
                        {"Uncd", QString::number(0x56FD)},
                        {"Pinyin", "guo2 zhong1"}});
    struct Case {
        bool russianEdition;
        int language;
        int choice;
        const char* label;     // ChineseLabel
        const char* cyrillic;  // ChineseLabelRus; empty when hidden
        const char* hintHas;   // in ChineseLabel's hint
    } cases[] = {
        {true, LangRussian, 2, "guó, zhōng", "го́, чжӯн", "Латинская транскрипция (пиньинь)."},
        {true, LangRussian, 0, "guó, zhōng", "", ".<br>В русской транскрипции: го́, чжӯн"},
        {true, LangRussian, 1, "го́, чжӯн", "", "Чтения в современном"},
        {false, LangEnglish, 2, "guó, zhōng", "", "Readings in Mandarin Chinese"},
    };
    for (const Case& c : cases) {
        RussianEdition = c.russianEdition;
        InterfaceLanguage = c.language;
        CurrentEntryOptions.ChineseComboBox = c.choice;
        TEntry entry;
        entry.resize(480, 600);
        entry.setConnection(&f.connection());
        entry.show();
        entry.InsertEntry(kCountry);
        ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
        auto* latin = entry.findChild<QLabel*>(u("ChineseLabel"));
        auto* cyrillic = entry.findChild<QLabel*>(u("ChineseLabelRus"));
        ASSERT_TRUE(latin && cyrillic);
        const QString nfc = u(c.cyrillic).normalized(QString::NormalizationForm_C);
        EXPECT_EQ(latin->text(), u(c.label).normalized(QString::NormalizationForm_C)) << c.choice;
        EXPECT_TRUE(latin->toolTip().contains(u(c.hintHas).normalized(QString::NormalizationForm_C)))
            << c.choice << latin->toolTip().toStdString();
        EXPECT_EQ(cyrillic->isVisible(), !nfc.isEmpty()) << c.choice;
        const QString header = entry.PlainTextLines.value(0);
        if (!nfc.isEmpty()) {
            EXPECT_EQ(cyrillic->text(), nfc);
            EXPECT_TRUE(cyrillic->toolTip().contains(u(".<br>Кириллическая транскрипция Палладия.")));
            EXPECT_TRUE(cyrillic->toolTip().endsWith(u("<k>Чтобы убрать, нажмите Ctrl+Shift+C")));
            // Beside the pinyin, on its line, right of it.
            EXPECT_EQ(cyrillic->y(), latin->y());
            EXPECT_GE(cyrillic->x(), latin->x() + latin->width() + 20);
            EXPECT_TRUE(header.contains(u(" | guó, zhōng ").normalized(QString::NormalizationForm_C) + nfc + u(" | 8 ")))
                << header.toStdString();
        } else {
            EXPECT_FALSE(header.contains(u("чжу").normalized(QString::NormalizationForm_C)) && c.choice != 1)
                << header.toStdString();
        }
    }
}

}  // namespace
