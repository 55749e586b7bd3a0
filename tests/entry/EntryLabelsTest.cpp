// The entry's labels in English, Italian and Russian: the grade caption
// with its hint, and the On readings of a kanji not yet edited drawn as
// kana pictures when kana are chosen (offscreen platform).

#include "EntryFixture.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/widgets/Entry.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/ReadingPictures.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>

namespace {

using entrytest::KanjiFixture;

// The tests steer the entry through process-wide settings rather than arguments, so the fixture
// puts these back to defaults around each test; a test sets what it needs after SetUp and before
// InsertEntry.
class EntryLabels : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ClearKanjiArrays();
        CurrentTranscriptionSettings = TranscriptionSettings{};
        CurrentEntryOptions = EntryOptions{};
        // The kana test checks how this text begins, so kana left by an earlier drawing would make
        // it fail.
        DrawnKanaText.clear();
    }
    void TearDown() override {
        ResetProgramState();
        ClearKanjiArrays();
        CurrentTranscriptionSettings = TranscriptionSettings{};
        // One test sets this word; left in place it would carry over into the captions of later
        // tests.
        KyoikuCaptionWord.clear();
    }
    // Adds the kanji as number 1, the number the tests pass to InsertEntry. The velmora flag picks
    // the columns for the nickname and meanings, so it must agree with the flag the KanjiFixture
    // was built with.
    static void addWater(KanjiFixture& f, const char* utility, bool velmora = false) {
        f.addRow(1, {{velmora ? "RusNick" : "Nick", "water*"},
                     {"Onyomi", "*SUI*"},
                     {"Kunyomi", "0*mizu*"},
                     {velmora ? "Russian" : "Meanings", "water (liquid)|water/aqueous"},
                     {"Str", "4"},
                     {"Utility", QString::fromLatin1(utility)},
                     {"Uncd", QString::number(0x6C34)}});
    }
};

TEST_F(EntryLabels, GradeCaptionAndItsHintInEachLanguage) {
    struct Case {
        int interfaceLanguage;
        bool russianData;
        const char* utility;
        const char* caption;
        // Only the beginning of the hint, compared with startsWith; the caption is compared whole,
        // after trimming.
        const char* hintStart;
    };
    const Case cases[] = {
        {LangEnglish, false, "1", "1 class", "The character belongs to \"Kyōiku kanji\""},
        {LangItalian, false, "1", "Grado 1", "Il carattere appartiene alla lista dei \"Kyōiku kanji\""},
        {LangRussian, true, "1", "1 класс", "Знак относится к списку «Кёику кандзи»"},
        {LangEnglish, false, "19", "x", "The character is rare."},
        {LangRussian, true, "16", "И ++", "Иероглиф часто используется"},
        {LangItalian, false, "40", "F", "Forma o variante di un'altro kanji."},
    };
    for (const Case& c : cases) {
        InterfaceLanguage = c.interfaceLanguage;
        RussianData = c.russianData;
        // A new fixture for each case, so that every case can add its row under number 1 again.
        KanjiFixture f(c.russianData);
        addWater(f, c.utility, c.russianData);
        RussianEdition = c.russianData;
        TEntry entry;
        entry.resize(420, 600);
        entry.setConnection(&f.connection());
        entry.InsertEntry(1);
        ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
        EXPECT_EQ(entry.gradeCaption().trimmed().toStdString(), c.caption) << c.utility;
        const QLabel* grade = entry.findChild<QLabel*>(QStringLiteral("GradeImage"));
        // The pointer is dereferenced below, so a missing label ends the test here.
        ASSERT_NE(grade, nullptr);
        EXPECT_TRUE(grade->toolTip().startsWith(QString::fromUtf8(c.hintStart)))
            << c.utility << ": " << grade->toolTip().toStdString();
        // The prefix above pins the language; this pins the whole text to the hint for the row's
        // number, so "19" must give GradeHintText(19).
        EXPECT_EQ(grade->toolTip(), GradeHintText(c.utility[0] == '4' ? 40 : QString::fromLatin1(c.utility).toInt()));
    }
}

TEST_F(EntryLabels, ChosenCaptionStyleReachesTheEntry) {
    InterfaceLanguage = LangEnglish;
    // The 6 stands in the place of the grade: with Utility 3 the caption comes out as "School
    // (3)".
    KyoikuCaptionWord = QStringLiteral("School (6)");
    KanjiFixture f;
    addWater(f, "3");
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&f.connection());
    entry.InsertEntry(1);
    EXPECT_EQ(entry.gradeCaption().toStdString(), "School (3)");
}

TEST_F(EntryLabels, UneditedOnReadingsDrawnAsKanaPictures) {
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    KanjiFixture f;
    // Unlike addWater's rows this one has no Nick, and its meanings have no "|" part; the entry
    // must report it as NotInTheDatabase.
    f.addRow(3, {{"Onyomi", "*HYO:*"},
                 {"Kunyomi", "0*koori*"},
                 {"Meanings", "icicle; ice"},
                 {"Str", "5"},
                 {"Utility", "60"},
                 {"Uncd", QString::number(0x6C37)}});
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&f.connection());
    entry.InsertEntry(3);
    EXPECT_TRUE(entry.NotInTheDatabase);
    // The kana drawn syllable by syllable are the kana of the readings: the
    // provisional kun list's first, then the On image's.
    EXPECT_TRUE(DrawnKanaText.startsWith(QStringLiteral("こおり"))) << DrawnKanaText.toStdString();
    // The first three characters are the kun reading こおり, one QChar each, so mid(3) leaves what
    // was drawn after it. HYO: must appear there as ひょ; the long vowel is not checked.
    EXPECT_TRUE(DrawnKanaText.mid(3).contains(QStringLiteral("ひょ"))) << DrawnKanaText.toStdString();
    const QLabel* on = entry.findChild<QLabel*>(QStringLiteral("OnImage"));
    ASSERT_NE(on, nullptr);
    EXPECT_FALSE(on->pixmap().isNull());
    // A pixmap can be non-null and still hardly have any width, so the picture must also be wider
    // than 20 pixels.
    EXPECT_GT(on->pixmap().width(), 20);
}

}  // namespace
