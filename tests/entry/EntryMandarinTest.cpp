// The Mandarin reading of the entry header: in the Russian edition with
// both forms chosen, the Cyrillic form follows the pinyin in the header and
// in the plain-text copy, each label with its own hint.
#include "EntryFixture.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/widgets/Entry.h"
#include "platform/db/Database.h"
#include "settings/FontTable.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using entrytest::KanjiFixture;

QString u(const char* s) { return QString::fromUtf8(s); }

constexpr int kCountry = 1200;

// Both tests change program-wide settings, so the fixture copies the entry options and the edition
// before touching them and writes them back in TearDown.
class EntryMandarin : public ::testing::Test {
protected:
    void SetUp() override {
        saved = CurrentEntryOptions;
        savedEdition = RussianEdition;
        ResetProgramState();
        ClearKanjiArrays();
        // The kanji's nick and code point go straight into the cleared arrays, so they are there
        // before any entry is opened.
        KanjiArray[kCountry].Nick = u("country*");
        KanjiCodePoints[kCountry] = 0x56FD;
        CurrentTranscriptionSettings = TranscriptionSettings{};
        // Switches the Mandarin reading on for both tests; which form is shown is left to
        // ChineseComboBox, set in each pass.
        CurrentEntryOptions.ChineseBox = true;
    }
    void TearDown() override {
        CurrentEntryOptions = saved;
        RussianEdition = savedEdition;
        ResetProgramState();
        ClearKanjiArrays();
    }
    EntryOptions saved;
    bool savedEdition = false;
};

TEST_F(EntryMandarin, RussianEditionShowsPalladiusAfterThePinyin) {
    KanjiFixture f;
    // The Pinyin column holds syllables with tone digits, parted by a blank. The cases expect
    // "guo2 zhong1" to come out as "guó, zhōng" in Latin and "го́, чжӯн" in Cyrillic.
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
        // ChineseComboBox: 0 shows the pinyin and moves the Cyrillic into its hint, 1 puts the
        // Cyrillic in ChineseLabel itself, 2 fills both labels.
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
        // A new entry for each case, so no label text or visibility is left over from the case
        // before.
        TEntry entry;
        entry.resize(480, 600);
        entry.setConnection(&f.connection());
        // The frame has to be shown, because isVisible() below is false for any child of a hidden
        // parent.
        entry.show();
        entry.InsertEntry(kCountry);
        ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
        auto* latin = entry.findChild<QLabel*>(u("ChineseLabel"));
        auto* cyrillic = entry.findChild<QLabel*>(u("ChineseLabelRus"));
        ASSERT_TRUE(latin && cyrillic);
        // Composed and decomposed spellings look alike but compare unequal, so the expected texts
        // are brought to NFC. The label's own text is compared as it is, so the entry must deliver
        // NFC itself.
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
            // In the copy one blank parts the two forms, and the field after them is the stroke
            // count, 8 from the Str column.
            EXPECT_TRUE(header.contains(u(" | guó, zhōng ").normalized(QString::NormalizationForm_C) + nfc + u(" | 8 ")))
                << header.toStdString();
        } else {
            EXPECT_FALSE(header.contains(u("чжу").normalized(QString::NormalizationForm_C)) && c.choice != 1)
                << header.toStdString();
        }
    }
}

// The tone marks of the Cyrillic form sit over letters no precomposed
// character has (у with a caron or grave): the label's face must draw them
// within the label, in either form of the choice and at any size; shown
// together, the two forms share that face.
TEST_F(EntryMandarin, EveryShownFormDrawsItsToneMarks) {
    KanjiFixture f;
    // Third and fourth tones on "shu" give у with a caron and у with a grave, the two combinations
    // that need a combining mark.
    f.addRow(kCountry, {{"Nick", "country*"},
                        {"Onyomi", "*SHO*"},
                        {"Str", "8"},
                        {"Utility", "2"},
                        {"Uncd", QString::number(0x56FD)},
                        {"Pinyin", "shu3 shu4 xue2"}});
    RussianEdition = true;
    InterfaceLanguage = LangRussian;
    // Choice 0 is left out because it shows no Cyrillic in a label.
    for (const int choice : {1, 2})
        for (const double size : {14.0, 22.0}) {
            CurrentEntryOptions.ChineseComboBox = choice;
            const FontScale scale;
            SetDefaultFontsAndColors(DisplayFontsAndColors, InitializeFonts(scale), scale);
            // The size is set after the defaults are filled in, which would otherwise overwrite
            // it, and before the entry that uses it is made.
            DisplayFontsAndColors.Fonts[dfMandarinFont].Font.Size = size;
            TEntry entry;
            entry.resize(480, 600);
            entry.setConnection(&f.connection());
            entry.show();
            entry.InsertEntry(kCountry);
            ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
            int cyrillicLabels = 0;
            QList<QFont> fonts;
            for (const char* name : {"ChineseLabel", "ChineseLabelRus"}) {
                auto* label = entry.findChild<QLabel*>(u(name));
                ASSERT_NE(label, nullptr);
                if (!label->isVisible()) continue;
                fonts << label->font();
                // The tone mark is a separate character after the у, so the plain "шу" is still
                // found in the marked text.
                if (label->text().contains(u("шу"))) ++cyrillicLabels;
                EXPECT_TRUE(fonttable::drawsCombiningMarks(label->font(), label->text()))
                    << name << " " << label->font().family().toStdString() << " " << size;
                EXPECT_EQ(label->font().pixelSize(), int(size)) << name;
            }
            // One in either case: with choice 1 it is ChineseLabel, with choice 2 ChineseLabelRus,
            // as ChineseLabel then holds the pinyin.
            EXPECT_EQ(cyrillicLabels, 1) << choice;
            // Both forms in one face.
            EXPECT_EQ(fonts.size(), choice == 2 ? 2 : 1);
            // A failed EXPECT does not end the test, so the size is checked again before the
            // second font is read.
            if (fonts.size() == 2) {
                EXPECT_EQ(fonts[0], fonts[1]);
            }
            // The font set is global; emptying it keeps this pass's size from reaching later code.
            DisplayFontsAndColors = FontAndColorSet{};
        }
}

}  // namespace
