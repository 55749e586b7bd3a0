// The shared label tables in English, Russian and Italian, the grade
// captions and hints, grammar suffixes with the romaji choices, the Russian
// count endings and the small-font correction.
#include "data/ProgramState.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/DictionaryLabels.h"

#include <QFont>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Converts to UTF-8, so that expected texts can be plain literals and a failed check prints
// readable Cyrillic or kanji.
std::string show(const QString& s) { return s.toStdString(); }

// The three combinations of interface and data language that the tables are tested in. Mixed
// combinations are set by hand in the tests that need them.
enum class Lang { English, Russian, Italian };

// English: English interface, English data; Russian: Russian interface and
// data; Italian: Italian interface (data of the English edition).
void useLanguage(Lang lang) {
    // Interface and data language are two separate globals, and the labels consult one or the
    // other. Both are set on each call, so that switching from Russian to Italian does not leave
    // Russian data behind.
    InterfaceLanguage = lang == Lang::Russian ? LangRussian : lang == Lang::Italian ? LangItalian : LangEnglish;
    RussianData = lang == Lang::Russian;
}

// The label functions take their language, transcription and caption style from globals, not from
// arguments. The state is therefore reset on both sides of each test, so that neither an earlier
// test nor this one can influence another.
class LabelsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override {
        ResetProgramState();
        // These three are put back here only, not in SetUp. A test that expects "nothing chosen
        // yet" depends on the one before it having cleaned up.
        CurrentTranscriptionSettings = TranscriptionSettings{};
        KyoikuCaptionWord.clear();
        JoyoCaptionWord.clear();
    }
};

// One label call with its expected text in each language. The call is kept as a function and run
// after the language is set; a stored QString would be fixed in whatever language was active when
// the table was built.
struct LabelCase {
    const char* routine;
    std::function<QString()> label;
    const char* en;
    const char* ru;
    const char* it;
};

// Needed for codes with characters outside ASCII, such as "*-é", which must arrive as one
// character and not as two bytes.
QString q(const char* s) { return QString::fromUtf8(s); }

TEST_F(LabelsTest, TablesGiveTheTextsOfEachLanguage) {
    // Some rows hold details that look like slips but are part of the expected result: the leading
    // space in " female name", the double space in "Now  usu.", and the English common-word hint
    // under the Italian interface. LinkCaption replaces the text only when '^' comes first after
    // any spaces: "  ^12" becomes the word with "(link)", while "a^b" is returned as it is.
    const LabelCase cases[] = {
        {"VariantFormLabel 0", [] { return VariantFormLabel(u'0'); }, "Obsolete form", "Устаревшая", "Forma obsoleta"},
        {"VariantFormLabel 4", [] { return VariantFormLabel(u'4'); }, "Rare form", "Редкая форма", "Forma rara"},
        {"VariantFormLabel 6", [] { return VariantFormLabel(u'6'); }, "Synonym and", "Синоним", "Sinonimo e omonimo"},
        {"VariantFormLabel 7", [] { return VariantFormLabel(u'7'); }, "Erroneous form", "Ошибочная", "Forma errata"},
        {"VariantFormLabel 8", [] { return VariantFormLabel(u'8'); }, "??????", "??????", "??????"},
        {"VariantOfLabel 3", [] { return VariantOfLabel(u'3'); }, "Replaced by", "Заменён знаком", "Sostituito da"},
        {"VariantOfLabel 6", [] { return VariantOfLabel(u'6'); }, "Incorrect variant of",
         "Употребляется ошибочно вместо", "Variante errata di"},
        {"VariantOfLabel 8", [] { return VariantOfLabel(u'8'); }, "Formerly also", "Ранее также",
         "Precedentemente anche"},
        {"VariantOfLabel x", [] { return VariantOfLabel(u'x'); }, "??????", "??????", "??????"},
        {"ReferenceLabel 0", [] { return ReferenceLabel(u'0'); }, "See", "См.", "Vedere"},
        {"ReferenceLabel 8", [] { return ReferenceLabel(u'8'); }, "Not to be confused with", "Не путать с",
         "Da non essere confuso con"},
        {"ReferenceLabel ^", [] { return ReferenceLabel(u'^'); }, "Usu. in hiragana", "Чаще хираганой",
         "Gener. in hiragana"},
        {"ReferenceLabel S", [] { return ReferenceLabel(u'S'); }, "Synonym and omonym:", "Синоним и омоним:",
         "Sinonimo e omonimo:"},
        {"ReferenceLabel t", [] { return ReferenceLabel(u't'); }, "Now  usu.", "Теперь", "Adesso gener."},
        {"ReferenceLabel z", [] { return ReferenceLabel(u'z'); }, "Instead of", "Как замена", "Invece di"},
        {"ReferenceLabel 2", [] { return ReferenceLabel(u'2'); }, "??????", "??????", "??????"},
        {"UsageNoteLabel 1", [] { return UsageNoteLabel(u'1'); }, "Compounds are out of use",
         "Сочетания неупотребительны", "Le parole composte non vengono usate"},
        {"UsageNoteLabel 3", [] { return UsageNoteLabel(u'3'); }, "<unyielding>", "<непродуктивно>", "<inflessibile>"},
        {"UsageNoteLabel 9", [] { return UsageNoteLabel(u'9'); }, "<also a counter>", "<тж. счётный суффикс>",
         "<anche un contatore>"},
        {"UsageNoteLabel $", [] { return UsageNoteLabel(u'$'); }, "Used in names of years",
         "Употребляется в летосчислении", "Utilizzato nei nomi degli anni"},
        {"UsageNoteLabel #", [] { return UsageNoteLabel(u'#'); }, "", "", ""},
        {"StyleMarkLabel 1", [] { return StyleMarkLabel(u'1'); }, "#literal or fig. #", "#прям. и перен. #",
         "#letter. o figur. #"},
        {"StyleMarkLabel 3", [] { return StyleMarkLabel(u'3'); }, ", etc.", " и т.п.", ", ecc."},
        {"StyleMarkLabel 8", [] { return StyleMarkLabel(u'8'); }, "# (in idioms)#", "# (в идиомах)#",
         "# (in frasi fatte)#"},
        {"StyleMarkLabel @", [] { return StyleMarkLabel(u'@'); }, "#eleg. #", "#возвыш. #", "#eleg. #"},
        {"StyleMarkLabel a", [] { return StyleMarkLabel(u'a'); }, "", "", ""},
        {"NameTypeLabel 2", [] { return NameTypeLabel(2); }, " female name", "женское имя", "nome femminile"},
        {"NameTypeLabel 21", [] { return NameTypeLabel(21); }, " female or male name", "женское либо мужское имя",
         "nome maschile e femminile"},
        {"NameTypeLabel 50", [] { return NameTypeLabel(50); }, "male, female or place name", "имя либо топоним",
         "maschio, femmina o nome di luogo"},
        {"NameTypeLabel 99", [] { return NameTypeLabel(99); }, "proper name", "имя собственное", "nome proprio"},
        {"NameTypeLabel '5'", [] { return NameTypeLabel(QStringLiteral("5")); }, "place name", "топоним",
         "nome di luogo"},
        {"NameTypeLabel 'x3'", [] { return NameTypeLabel(QStringLiteral("x3")); }, "proper name",
         "имя собственное", "nome proprio"},
        {"NameTypeLabel '' bars", [] { return NameTypeLabel(QString(), true); }, "|proper name|",
         "|имя собственное|", "|nome proprio|"},
        {"NameTypeLabel 2 bars", [] { return NameTypeLabel(2, true); }, "| female name|", "|женское имя|",
         "|nome femminile|"},
        {"GradeCaption 16", [] { return GradeCaption(16); }, "N ++", "И ++", "N ++"},
        {"GradeCaption 18", [] { return GradeCaption(18); }, " +/x ", " +/x ", " +/x "},
        {"GradeCaption 40", [] { return GradeCaption(40); }, "F", "Ф", "F"},
        {"GradeCaption 55", [] { return GradeCaption(55); }, "Radical", "Радикал", "Radical"},
        {"GradeCaption 25", [] { return GradeCaption(25); }, " ", " ", " "},
        {"GradeHintText 13", [] { return GradeHintText(13); },
         "The character is less common but still<br>worth learning by the serious student.",
         "Иероглиф не очень употребим,<br>но знание его может пригодиться.",
         "Il carattere è poco comune ma vale comunque la pena<br>d'essere studiato dagli studenti seri."},
        {"GradeHintText 21", [] { return GradeHintText(21); }, "The character is nearly non-existent.",
         "Иероглиф можно считать<br>практически несуществующим.", "Il carattere è quasi inesistente."},
        {"GradeHintText 33", [] { return GradeHintText(33); }, "Form or variant of another kanji.",
         "Форма или вариант другого иероглифа", "Forma o variante di un'altro kanji."},
        {"GradeHintText 25", [] { return GradeHintText(25); }, "Grade", "Grade", "Grado"},
        {"GradeHintText 30", [] { return GradeHintText(30); }, "Grade", "Grade", "Grado"},
        {"CommonWordHint 1", [] { return CommonWordHint(1); },
         "The word is very common,<br>considered to be among<br>the first 2000",
         "Слово отнесено к числу<br>двух тысяч наиболее<br>употребимых",
         "The word is very common,<br>considered to be among<br>the first 2000"},
        {"CommonWordHint 0", [] { return CommonWordHint(0); }, "", "", ""},
        {"LinkCaption ^", [] { return LinkCaption(QStringLiteral("  ^12"), QStringLiteral("猫")); }, "猫(link)",
         "猫(ссылка)", "猫(link)"},
        {"LinkCaption text", [] { return LinkCaption(QStringLiteral("a^b"), QStringLiteral("猫")); }, "a^b", "a^b",
         "a^b"},
    };
    // The language is the outer loop, so the globals are switched three times and the whole table
    // is run under each setting.
    for (const Lang lang : {Lang::English, Lang::Russian, Lang::Italian}) {
        useLanguage(lang);
        for (const LabelCase& c : cases) {
            const char* want = lang == Lang::English ? c.en : lang == Lang::Russian ? c.ru : c.it;
            EXPECT_EQ(show(c.label()), want) << c.routine << " in language " << int(lang);
        }
    }
}

// Fixes the order of precedence for labels: the Italian interface comes first, then Russian data,
// then English. So the same data give "Gener." under the Italian interface but "Чаще" under the
// English one.
TEST_F(LabelsTest, ItalianInterfaceWinsOverRussianData) {
    InterfaceLanguage = LangItalian;
    RussianData = true;
    EXPECT_EQ(show(ReferenceLabel(u'5')), "Gener.");
    // The data decide the caption marks, not the interface.
    EXPECT_EQ(show(GradeCaption(17)), "И +");
    // Only the interface changes here. RussianData is still true from above, and that is what
    // makes the label Russian under an English interface.
    InterfaceLanguage = LangEnglish;
    EXPECT_EQ(show(ReferenceLabel(u'5')), "Чаще");
}

// While the edition is built the marks come out in another form. Key 8 loses the '#' signs and the
// space around its text, "# (in idioms)#" becoming "(in idioms)", and key 3 stays the code "@3"
// instead of turning into ", etc.".
TEST_F(LabelsTest, StyleMarksWhileTheEditionIsBuilt) {
    EditionBuildRunning = true;
    EXPECT_EQ(show(StyleMarkLabel(u'8')), "(in idioms)");
    EXPECT_EQ(show(StyleMarkLabel(u'3')), "@3");
    useLanguage(Lang::Russian);
    EXPECT_EQ(show(StyleMarkLabel(u'8')), "(в идиомах)");
    // The same as in English: a mark left as a code does not depend on the language.
    EXPECT_EQ(show(StyleMarkLabel(u'3')), "@3");
    // Not every mark changes during a build. Key 0 keeps its '#' signs.
    EXPECT_EQ(show(StyleMarkLabel(u'0')), "#уст. #");
}

// Grades 1 to 6 share one sentence in which only the school year changes, while 7, 9 and 10 speak
// of the daily-use list and each describe their own group. The line breaks are part of the text
// and are compared too.
TEST_F(LabelsTest, GradeHintsOfTheSchoolAndDailyUseGrades) {
    useLanguage(Lang::English);
    const std::string head = "The character belongs to \"Kyōiku kanji\" <i>(\"Education kanji\")</i><br>list, being "
                             "studied in the ";
    const std::string tail = " year of the Japanese<br>primary school.";
    // 1, 2 and 3 each have their own ordinal ending and 5 takes "th", so these four grades cover
    // all the English forms.
    EXPECT_EQ(show(GradeHintText(1)), head + "1st" + tail);
    EXPECT_EQ(show(GradeHintText(2)), head + "2nd" + tail);
    EXPECT_EQ(show(GradeHintText(3)), head + "3rd" + tail);
    EXPECT_EQ(show(GradeHintText(5)), head + "5th" + tail);
    EXPECT_EQ(show(GradeHintText(9)),
              "The character belongs to \"Jōyō kanji\" <i>(\"Kanji for daily use\")</i><br>list, taught in the "
              "secondary school. Zorvane grade 9 unites<br>characters with concrete, \"narrow\" meanings.");
    useLanguage(Lang::Russian);
    EXPECT_EQ(show(GradeHintText(4)), "Знак относится к списку «Кёику кандзи» <i>(«Учебные иероглифы»)</i><br>и "
                                      "входит в программу 4-го класса японской школы.");
    EXPECT_EQ(show(GradeHintText(7)),
              "Знак относится к списку «Дзёё кандзи» <i>(«Повседневные иероглифы»)</i><br>и изучается в средней "
              "школе. Условная градация 7 объединяет<br>наиболее употребимые знаки за рамками списка «Кёику кандзи».");
    useLanguage(Lang::Italian);
    // Italian puts the bare number before "anno", without an ordinal ending, unlike "1st" in
    // English and "4-го" in Russian.
    EXPECT_EQ(show(GradeHintText(6)), "Il carattere appartiene alla lista dei \"Kyōiku kanji\" <i>(\"Kanji "
                                      "dell'istruzione\")</i>,<br>studiati nel corso del 6 anno della scuola primaria.");
    EXPECT_EQ(show(GradeHintText(10)),
              "Il carattere appartiene alla lista dei \"Jōyō kanji\" <i>(\"Kanji di uso quotidiano\"),</i><br>insegnati "
              "nella scuola secondaria. In Zorvane, grado 10 raggruppa<br>i caratteri meno utili di questa lista.");
    // The hint follows the interface, not the data.
    InterfaceLanguage = LangEnglish;
    // With Russian data and an English interface the hint is English. ReferenceLabel gives Russian
    // for the same pair, so the two must not be made to share one language choice.
    RussianData = true;
    EXPECT_EQ(show(GradeHintText(19)), "The character is rare.");
}

// The chosen style is stored as a sample text written for grade 6 (Kyoiku) or grade 7 (Joyo). The
// caption is made from it by putting in the real grade and lowering the first letter: "Grade 7"
// gives "grade 8" for grade 8, and "- 6 -" gives "- 2 -" for grade 2. The two words are
// independent, so each group of grades follows its own sample.
TEST_F(LabelsTest, GradeCaptionsFollowTheChosenStyle) {
    useLanguage(Lang::English);
    // Nothing chosen yet: the first item of each list.
    EXPECT_EQ(show(GradeCaption(3)), "3 class");
    EXPECT_EQ(show(GradeCaption(8)), "8 class");
    JoyoCaptionWord = QStringLiteral("Grade 7");
    EXPECT_EQ(show(GradeCaption(8)), "grade 8");
    // Captions in romaji follow the transcription; the colons stay for the
    // long-vowel marks of the view.
    JoyoCaptionWord = QStringLiteral("Jo:yo: (7)");
    EXPECT_EQ(show(GradeCaption(8)), "jo:yo: (8)");
    // The romaji in a caption is respelled at the time of the call: "jo" becomes "zyo" although
    // the stored sample still says "Jo:yo: (7)".
    CurrentTranscriptionSettings.B_zya = true;
    EXPECT_EQ(show(GradeCaption(8)), "zyo:yo: (8)");
    // Back to the default spelling, so that the captions below are not affected by the choice
    // above.
    CurrentTranscriptionSettings = TranscriptionSettings{};
    KyoikuCaptionWord = QStringLiteral("- 6 -");
    EXPECT_EQ(show(GradeCaption(2)), "- 2 -");
    KyoikuCaptionWord = QStringLiteral("6 level");
    EXPECT_EQ(show(GradeCaption(4)), "4 level");
    KyoikuCaptionWord = QStringLiteral("Gakushu: 6");
    // The colon that belongs to the style survives; only the digit is exchanged.
    EXPECT_EQ(show(GradeCaption(1)), "gakushu: 1");
    useLanguage(Lang::Italian);
    KyoikuCaptionWord = QStringLiteral("Scuola (6)");
    EXPECT_EQ(show(GradeCaption(5)), "scuola (5)");
    // An empty word means the first item of the list for the current interface, here "grado", and
    // "класс" once the language is Russian.
    KyoikuCaptionWord.clear();
    EXPECT_EQ(show(GradeCaption(5)), "grado 5");
    useLanguage(Lang::Russian);
    EXPECT_EQ(show(GradeCaption(2)), "2 класс");
    JoyoCaptionWord = QStringLiteral("7 уровень");
    EXPECT_EQ(show(GradeCaption(9)), "9 уровень");
}

// The lists differ in length and order between interfaces, so a position in one means nothing in
// another: "Scuola (6)" is item 7 in Italian, while "Школа (6)" is item 2 in Russian. A choice can
// therefore not be carried over by its index.
TEST_F(LabelsTest, CaptionStyleListsOfEachInterface) {
    EXPECT_EQ(KyoikuCaptionItems(LangEnglish).size(), 19);
    // value() returns an empty string for an index out of range, so a list that became too short
    // fails the comparison instead of stopping the program.
    EXPECT_EQ(show(KyoikuCaptionItems(LangEnglish).value(3)), "Grade 6");
    EXPECT_EQ(show(KyoikuCaptionItems(LangRussian).value(2)), "Школа (6)");
    const QStringList it = KyoikuCaptionItems(LangItalian);
    EXPECT_EQ(it.size(), 16);
    EXPECT_EQ(show(it.value(7)), "Scuola (6)");
    EXPECT_EQ(show(it.value(12)), "Regolare (6)");
    EXPECT_EQ(show(it.value(13)), "6");
    const QStringList jit = JoyoCaptionItems(LangItalian);
    EXPECT_EQ(show(jit.value(5)), "Quotidiano (7)");
    EXPECT_EQ(show(jit.value(3)), "Jo:yo: (7)");
    EXPECT_EQ(JoyoCaptionItems(LangRussian).size(), 13);
}

// Valid numbers run from 1 to 9. 0 and 10 are the nearest values outside and must give an empty
// text, not a neighbouring year.
TEST_F(LabelsTest, ListYears) {
    EXPECT_EQ(show(ListYearText(1)), "1951");
    EXPECT_EQ(show(ListYearText(6)), "2004");
    EXPECT_EQ(show(ListYearText(9)), "2017");
    EXPECT_TRUE(ListYearText(0).isEmpty());
    EXPECT_TRUE(ListYearText(10).isEmpty());
}

// A suffix code with its text under two sets of romaji choices. Rows where both texts are equal
// matter as well: they show that a choice does not touch words it should leave alone.
struct SuffixCase {
    const char* code;
    const char* hepburn;  // default settings
    const char* kunrei;
};

// The shape of the code selects the table: "*" and one key, "*-" for suffixes in round brackets,
// "**" and one key, "*=" and two digits, and "**" with a marker and a key. A leading "[" puts
// square brackets around the result, so "*1" gives "~suru" and "[*1" gives "~[suru]". The
// backquote separates the words within a suffix and remains in the Latin text.
TEST_F(LabelsTest, GrammarSuffixesOfEveryTableInLatin) {
    const SuffixCase cases[] = {
        {"*1", "~suru", "~suru"},
        {"*9", "~shite`iru", "~site`iru"},
        {"[*1", "~[suru]", "~[suru]"},
        {"*-#", "~(he)", "~(he)"},
        {"*-_", "~(demo)", "~(demo)"},
        {"*-0", "~(wa)", "~(ha)"},
        {"*-7", "~(o)", "~(wo)"},
        {"*-9", "~(suru)", "~(suru)"},
        {"**0", "~o`suru", "~wo`suru"},
        {"**5", "~des", "~desu"},
        {"**9", "~to`shite", "~to`site"},
        {"*=00", "~!", "~!"},
        {"*=08", "~de`wa", "~de`ha"},
        {"*=11", "~des`ka?", "~desu`ka?"},
        {"*=29", "~ni`(wa)", "~ni`(ha)"},
        {"*=49", "~o`", "~wo`"},
        {"*=50", "~[o]`suru", "~[wo]`suru"},
        {"*=58", "~shimas", "~simasu"},
        {"*=77", "~mono`de", "~mono`de"},
        {"*=83", "~o`shinai", "~wo`sinai"},
        {"*=93", "~ni`oite", "~ni`oite"},
        {"**=4", "~wa", "~ha"},  // table E: a marker other than "=" at the second place
        {"**-7", "~ga`shite`iru", "~ga`site`iru"},
    };
    for (const SuffixCase& c : cases) {
        // Starts from clean settings for each code, because the second half of the loop body
        // leaves its own choices in the global.
        CurrentTranscriptionSettings = TranscriptionSettings{};
        // Set explicitly, so that the short "des" and "shimas" expected here do not depend on the
        // default of this choice.
        CurrentTranscriptionSettings.B_desu = false;
        EXPECT_EQ(show(ExpandGrammarSuffixes(q(c.code))), c.hepburn) << c.code;
        // Kunrei-like choices: si, -ha, -wo, desu.
        TranscriptionSettings k;
        // Each choice shows in its own rows: shi to si in "~site`iru", the particle wa to ha in
        // "~de`ha", the particle o to wo in "~wo`suru", and the full ending in "~desu" and
        // "~simasu". The o in "~ni`oite" belongs to the word itself and is not a particle, so it
        // stays.
        k.B_si = true;
        k.B_ha = true;
        k.B_wo = true;
        k.B_desu = true;
        CurrentTranscriptionSettings = k;
        EXPECT_EQ(show(ExpandGrammarSuffixes(q(c.code))), c.kunrei) << c.code;
    }
}

// For the Hiragana script the result is still in Latin letters, but the particles are spelled as
// kana writes them, ha and wo, without B_ha or B_wo being set by the test.
TEST_F(LabelsTest, GrammarSuffixesInKanaAndCyrillic) {
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    EXPECT_EQ(show(ExpandGrammarSuffixes(QStringLiteral("*=08"))), "~de`ha");
    EXPECT_EQ(show(ExpandGrammarSuffixes(QStringLiteral("*=49"))), "~wo`");
    EXPECT_EQ(show(ExpandGrammarSuffixes(QStringLiteral("**=4"))), "~ha");
    // Cyrillic only with Russian data and the Russian interface.
    CurrentTranscriptionSettings.Script = TranscriptionScript::Cyrillic;
    // The script alone is not enough: with the English interface the suffix falls back to the
    // Latin spelling.
    EXPECT_EQ(show(ExpandGrammarSuffixes(QStringLiteral("*8"))), "~shite");
    useLanguage(Lang::Russian);
    EXPECT_EQ(show(ExpandGrammarSuffixes(QStringLiteral("*8"))), "~ситэ");
    // The Cyrillic texts do not treat the word separator alike: a space here, nothing at the end
    // of "~о", but a backquote in "~[ни`ойтэ]" below. They cannot be derived from the Latin ones
    // by replacing letters.
    EXPECT_EQ(show(ExpandGrammarSuffixes(QStringLiteral("*=77"))), "~моно дэ");
    EXPECT_EQ(show(ExpandGrammarSuffixes(QStringLiteral("*=49"))), "~о");
    EXPECT_EQ(show(ExpandGrammarSuffixes(QStringLiteral("[*=93"))), "~[ни`ойтэ]");
    EXPECT_EQ(show(ExpandGrammarSuffixes(QStringLiteral("*-#"))), "~(э)");
}

// Whatever cannot be resolved gives a bare "~", with no brackets even for "[*" and no error.
// "*=94" lies just past "*=93", the highest number tested with a text, and the empty code gives
// the tilde too, so a caller who wants nothing shown has to check for that first.
TEST_F(LabelsTest, GrammarCodesOutsideTheTablesKeepTheTilde) {
    // Not numbers where numbers belong, keys no table has, wrong lengths.
    for (const char* code : {"*x", "*=9x", "*=94", "*=a1", "*-!", "**y", "*", "", "*=1234", "[*", "*-é"})
        EXPECT_EQ(show(ExpandGrammarSuffixes(q(code))), "~") << code;
}

// Endings follow the Russian rule: a number ending in 1 takes the singular, 3 the form for a few,
// 0, 5 and 7 the plural. The teens are an exception and take the plural, so 11 differs from 21 and
// 13 from 23, while 101 is singular again. Text that is not a whole number, "1x" included, is
// treated as plural.
TEST_F(LabelsTest, RussianCountEndings) {
    // The flag picks the kind of noun. For A, true suits знак, знака, знаков and false suits
    // слово, слова, слов. For Ka, true suits ссылка, ссылки, ссылок and false suits карта, карты,
    // карт.
    struct Case {
        const char* number;
        const char* aTrue;
        const char* aFalse;
        const char* kaTrue;
        const char* kaFalse;
    };
    const Case cases[] = {
        {"1", "", "о", "ка", "а"},       {"21", "", "о", "ка", "а"},    {"11", "ов", "", "ок", ""},
        {"3", "а", "а", "ки", "ы"},      {"23", "а", "а", "ки", "ы"},   {"13", "ов", "", "ок", ""},
        {"0", "ов", "", "ок", ""},       {"7", "ов", "", "ок", ""},     {"115", "ов", "", "ок", ""},
        {"101", "", "о", "ка", "а"},     {"x", "ов", "", "ок", ""},     {"", "ов", "", "ок", ""},
        {"1x", "ов", "", "ок", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(show(RussianCountEndingA(q(c.number), true)), c.aTrue) << c.number;
        EXPECT_EQ(show(RussianCountEndingA(q(c.number), false)), c.aFalse) << c.number;
        EXPECT_EQ(show(RussianCountEndingKa(q(c.number), true)), c.kaTrue) << c.number;
        EXPECT_EQ(show(RussianCountEndingKa(q(c.number), false)), c.kaFalse) << c.number;
    }
}

// The function reduces some fonts in place and returns a vertical shift to go with the new size.
// Whether it acts depends on both family and size: DejaVu Sans goes from 10 to 8 but is left alone
// at 11 and 12, Tahoma is changed at 11 and 12 but not at 7 or 14. A smaller size can come with a
// shift of 0, as Courier shows, so the shift does not tell whether the font was changed.
TEST_F(LabelsTest, SmallFontCorrection) {
    struct Case {
        const char* family;
        int size;
        int newSize;
        int shift;
    };
    const Case cases[] = {
        {"Georgia", 10, 10, 0},  {"Courier", 10, 8, 0},   {"Century", 10, 8, 1},  {"MS Mincho", 10, 8, 3},
        {"DejaVu Sans", 10, 8, 2}, {"Tahoma", 11, 9, 3}, {"Arial", 11, 9, 2},    {"DejaVu Sans", 11, 11, 0},
        {"Tahoma", 12, 10, 3},   {"Verdana", 12, 10, 2},  {"Antique Olive", 12, 10, 4},
        {"DejaVu Sans", 12, 12, 0}, {"Tahoma", 7, 7, 0},  {"Tahoma", 14, 14, 0},
    };
    for (const Case& c : cases) {
        // QFont reports the family that was asked for, whether or not it is installed, so the
        // cases do not depend on the fonts of the machine.
        QFont f(QString::fromLatin1(c.family));
        f.setPointSize(c.size);
        // This call is what changes the font, so it has to come before the size is read on the
        // next line.
        EXPECT_EQ(FixSmallFontSize(f), c.shift) << c.family << " " << c.size;  // WorkScale 1 in tests
        EXPECT_EQ(f.pointSize(), c.newSize) << c.family << " " << c.size;
        // Only the size may change; the requested family must come back as it was.
        EXPECT_EQ(f.family().toStdString(), c.family);
    }
}

}  // namespace
