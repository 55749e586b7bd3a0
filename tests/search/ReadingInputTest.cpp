/*
 * Follows typed text from a search box to SQL. ReadingPreAnalysis judges a reading and gives a
 * state, a message and the On/Kun choice; ReadingAnalysis needs that result to make patterns, and
 * PutReadingIntoQuery turns the patterns into query lines. Meanings, stroke counts and single
 * keystrokes are checked by functions of their own. Many tests are a table of inputs and expected
 * results run through one loop, and a random test drives the whole path at once.
 */
#include "search/ReadingInput.h"
#include "search/SearchConditions.h"

#include "common/TestSupport.h"
#include "data/ProgramState.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <random>

using namespace search;

namespace {

// Sets only the source and the interface language; the other context fields keep their defaults.
// The message table below shows the languages: 1 is English, 2 Russian, 3 Italian.
ReadingCheck check(const QString& text, int source = SourceRadicalTable, int lang = 1)
{
    ReadingCheckContext ctx;
    ctx.source = source;
    ctx.interfaceLanguage = lang;
    return ReadingPreAnalysis(text, ctx);
}

// The check has to run on the same text and source, since its result decides whether patterns are
// made: 'kat' fails it and gives an empty list.
QStringList patternsOf(const QString& text, int source = SourceRadicalTable)
{
    return ReadingAnalysis(text, source, check(text, source)).patterns;
}

// The data are Russian while a test runs, so that Cyrillic lower-casing and
// letters count as input.
class RussianDataScope {
public:
    // The former value is saved, not assumed to be false, so scopes can nest. The destructor puts
    // it back even when a failed ASSERT leaves the test early.
    RussianDataScope() : m_saved(RussianData) { RussianData = true; }
    ~RussianDataScope() { RussianData = m_saved; }

private:
    bool m_saved;
};

}  // namespace

// State 0 accepts the reading; another number tells which rule was broken. Neighbouring cases mark
// where a rule begins: 'kka' passes but 'kkka' gives 15, 'kan' may end in 'n' but 'kat' gives 10.
// Where a text breaks several rules, the number also fixes which rule is reported, so reordering
// the checks can show up here.
TEST(ReadingCheck, StatesOfTheSoundRules)
{
    RussianDataScope russian;
    struct Case {
        const char16_t* text;
        int state;
    } cases[] = {
        {u"kanji", 0}, {u"shinbun", 0}, {u"gakkou", 0}, {u"matcha", 0}, {u"kyou", 0}, {u"ka.ri", 0},
        {u"kka", 0}, {u"kon'ya", 0}, {u"to:kyo:", 0}, {u"Kokoro", 0}, {u"tsu", 0}, {u"kan", 0},
        // The sounds of loanwords: 'w' and 'f' before any vowel, 'she', 'di'.
        {u"she", 0}, {u"fe", 0}, {u"fi", 0}, {u"fo", 0}, {u"wi", 0}, {u"we", 0}, {u"di", 0}, {u"firumu", 0},
        {u"la", 1}, {u"qi", 1}, {u"kta", 2}, {u"bra", 2}, {u"kye", 5}, {u"hune", 6}, {u"shu", 0},
        {u"ca", 7}, {u"ky", 8}, {u"ka1", 9}, {u":a", 9}, {u"ka%", 9}, {u"a_b", 9}, {u"ka'", 19},
        {u"kat", 10}, {u"k:a", 11}, {u"kkka", 15}, {u"kaд", 18}, {u"ka'a", 19},
        {u"кокоро", 0}, {u"дзя", 0}, {u"сэнсэй", 0}, {u"ся", 0}, {u"ла", 1}, {u"кта", 2},
        {u"за", 5}, {u"хуку", 6}, {u"йа", 8}, {u"кот", 10}, {u"кон", 0}, {u"кай", 0},
        // 'й' after a consonant: a forbidden pair first; after 'н' or 'й',
        // where the pair is allowed, its own rule.
        {u"кйа", 2}, {u"мйо", 2}, {u"канйа", 7}, {u"каййа", 7},
        {u"кокоrо", 18}, {u"ккка", 15}, {u"к:а", 11}, {u"каъ", 19},
        // 'е' after the consonants of the sounds with a small ェ.
        {u"се", 0}, {u"те", 0}, {u"дзе", 0}, {u"фе", 0}, {u"ве", 0}, {u"це", 0}, {u"де", 0}, {u"фейто", 0},
        {u"ке", 1}, {u"ме", 1}, {u"е", 1}, {u"зе", 5},
        {u"ふじ", 0}, {u"カタカナ", 0}, {u"ふじa", 9}, {u"aふじ", 9}, {u"ふじ山", 9}, {u"a山", 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(QString::fromUtf16(c.text)).ReadingErrorState, c.state)
            << QString::fromUtf16(c.text).toStdString();
}

// Whole messages are compared because they quote letters of the input: 'kta' has to name both 't'
// and 'k'. The mixed 'kaд' does not count as Cyrillic text and is answered in the interface
// language.
TEST(ReadingCheck, MessagesInThreeLanguages)
{
    RussianDataScope russian;
    struct Case {
        const char16_t* text;
        int lang;
        const char16_t* message;
    } cases[] = {
        {u"la", 1, u"Letter 'l' is not used in Japanese"},
        {u"la", 2, u"Буква 'l' не используется в транскрипциях японских слов"},
        {u"la", 3, u"La lettera 'l' non è usata in giapponese"},
        {u"kta", 1, u"Letter 't' cannot be next to 'k'"},
        {u"kta", 3, u"La lettera 't' non può essere vicino a 'k'"},
        {u"kye", 1, u"Letter 'y' can be followed only by 'a', 'u' or 'o'"},
        {u"hune", 2, u"Слог 'hu' должен записываться как 'fu'"},
        {u"ca", 3, u"La lettera 'c' può essere seguita solo da 'h'"},
        {u"ky", 1, u"'y' cannot be the last letter"},
        {u"ka1", 1, u"Invalid character in the 'Reading' field"},
        {u"ka1", 2, u"Неправильный символ в поле 'Чтение'"},
        {u"ka1", 3, u"Carattere non valido nel campo di 'Lettura'"},
        {u"kat", 1, u"The last letter must be a vowel or 'n'"},
        {u"kat", 3, u"L'ultima lettera dev'essere una vocale oppure 'n'"},
        {u"k:a", 1, u"Only vowels can be followed by a semicolon"},
        {u"kkka", 1, u"Three consonants 'k' next to each other"},
        {u"kkka", 2, u"Три согласных 'k' подряд"},
        {u"kaд", 1, u"Don't mix two alphabets"},
        {u"kaд", 3, u"Non mescolare i due alfabeti"},
        {u"ka'a", 1, u"Apostrophe simbol can only separate 'n' and a vowel"},
        // Cyrillic text: the Russian texts in every interface language.
        {u"за", 1, u"Буква 'з' может следовать только за 'д'"},
        {u"хуку", 3, u"Слог 'ху' должен записываться как 'фу'"},
        {u"кйа", 1, u"Буква 'й' не может следовать за 'к'"},
        {u"канйа", 3, u"Буква 'й' не может идти после согласного"},
        {u"йа", 1, u"Слово не может начинаться с 'й'"},
        {u"кот", 1, u"Слово должно оканчиваться на гласный, 'н' или 'й'"},
        {u"каъ", 3, u"Твердый знак должен разделять 'н' и гласный"},
        {u"ла", 1, u"Буква 'л' не используется в транскрипциях японских слов"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(QString::fromUtf16(c.text), SourceRadicalTable, c.lang).ReadingErrorText,
                  QString::fromUtf16(c.message))
            << QString::fromUtf16(c.text).toStdString() << " " << c.lang;
}

// Kanji alone are no error but ask for another kind of search, so the flag is set while the state
// stays 0. Mixed with kana or letters they are refused: 'ふじ山' gives 9 above.
TEST(ReadingCheck, KanjiInTheBoxGoToThePasteSearch)
{
    const ReadingCheck r = check(QStringLiteral("山川"));
    EXPECT_TRUE(r.ReadingHoldsKanji);
    EXPECT_EQ(r.ReadingErrorState, 0);
    EXPECT_FALSE(r.onPressed);
    EXPECT_FALSE(r.kunPressed);
}

// The choice has three outcomes: 'kyou' presses On, 'kokoro' presses Kun and 'kou' presses
// neither. It does not depend on a valid reading: 'kat' goes to Kun although the sound rules
// refuse it with state 10.
TEST(ReadingCheck, AutomaticOnKunChoice)
{
    struct Case {
        const char* text;
        bool kun;
        bool on;
    } cases[] = {
        // "kanji" looks like a kun reading by its letters, but is the word of two On readings.
        {"kanji", false, false}, {"hanasu", true, false}, {"kokoro", true, false},
        {"kou", false, false},  {"kyou", false, true},   {"kanjiru", false, false},
        {"mazuru", false, false}, {"kan", false, true},  {"shin", false, true},
        {"aki", true, false},   {"kat", true, false},
        // A final 'n' closes an On reading: it does not send the reading to Kun.
        {"hon", false, true},   {"san", false, true},   {"ten", false, false},
    };
    for (const Case& c : cases) {
        const ReadingCheck r = check(QString::fromUtf8(c.text));
        EXPECT_EQ(r.kunPressed, c.kun) << c.text;
        EXPECT_EQ(r.onPressed, c.on) << c.text;
    }
    // The Cyrillic forms in the Russian edition's Reading box, beside a word
    // that the same letter rules do send to Kun.
    {
        RussianDataScope russian;
        const struct {
            const char16_t* text;
            bool kun;
        } cyrillic[] = {{u"кандзи", false}, {u"кандзиру", false}, {u"хонсуру", false}, {u"ханасу", true},
                      {u"хон", false}, {u"тэн", false}, {u"син", false}};
        for (const auto& c : cyrillic) {
            ReadingCheckContext rc;
            rc.russianEdition = true;
            EXPECT_EQ(ReadingPreAnalysis(QString::fromUtf16(c.text), rc).kunPressed, c.kun)
                << QString::fromUtf16(c.text).toStdString();
        }
    }
    // The word dictionary's box makes no choice.
    ReadingCheckContext ctx;
    // From the radical table 'kokoro' would press Kun. For this source the buttons come back as
    // the caller set them.
    ctx.source = SourceWordDictionary;
    ctx.onPressed = true;
    const ReadingCheck w = ReadingPreAnalysis(QStringLiteral("kokoro"), ctx);
    EXPECT_TRUE(w.onPressed);
    EXPECT_FALSE(w.kunPressed);
}

// Only the first pattern, the main transliteration, is compared. A star stands at each end of the
// reading, and a dot at an end removes that star: '.ka' gives '%ka*%' and 'ka.' gives '%*ka%'. A
// dot inside becomes '%'. Different spellings meet in one form, as 'si' and 'shi' do, and 'm'
// before 'b' becomes 'n'. The long sign is written out in 'ka:' but kept in 'ko:', and an
// apostrophe comes out doubled.
TEST(ReadingPatterns, TransliterationAndWildcards)
{
    RussianDataScope russian;
    struct Case {
        const char16_t* text;
        const char16_t* first;
    } cases[] = {
        {u"shi", u"%*shi*%"},     {u"si", u"%*shi*%"},       {u"tu", u"%*tsu*%"},
        {u"ka.ri", u"%*ka%ri*%"}, {u".ka", u"%ka*%"},        {u"ka.", u"%*ka%"},
        {u"shinbun", u"%*shinbun*%"}, {u"shimbun", u"%*shinbun*%"}, {u"sya", u"%*sha*%"},
        {u"tya", u"%*cha*%"},     {u"zya", u"%*ja*%"},       {u"zi", u"%*ji*%"},
        {u"matcha", u"%*matcha*%"}, {u"kon'ya", u"%*kon''ya*%"}, {u"ka:", u"%*kaa*%"},
        {u"ko:", u"%*ko:*%"},     {u"Kokoro", u"%*kokoro*%"},
        {u"кокоро", u"%*kokoro*%"}, {u"сё:", u"%*sho:*%"},    {u"дзя", u"%*ja*%"},
        {u"тя", u"%*cha*%"},      {u"цу", u"%*tsu*%"},       {u"симбун", u"%*shinbun*%"},
        {u"ю", u"%*yu*%"},        {u"канъя", u"%*kan''ya*%"},
        {u"фе", u"%*fe*%"},       {u"ве", u"%*we*%"},        {u"це", u"%*tse*%"}, {u"де", u"%*de*%"},
        {u"ふじ", u"%*fuji*%"},    {u"しょう", u"%*shou*%"},
    };
    for (const Case& c : cases) {
        const QStringList p = patternsOf(QString::fromUtf16(c.text));
        // first() on an empty list is undefined, so a reading refused by mistake has to stop the
        // test here.
        ASSERT_FALSE(p.isEmpty()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(p.first(), QString::fromUtf16(c.first)) << QString::fromUtf16(c.text).toStdString();
    }
}

// The main form comes first and other spellings follow: 'tu' gives 'tsu', then 'tu' as typed.
// Comparing the whole list for 'shi' shows that nothing is added; contains() leaves the order and
// further variants open.
TEST(ReadingPatterns, VariantForms)
{
    EXPECT_EQ(patternsOf(QStringLiteral("shi")), QStringList{QStringLiteral("%*shi*%")});
    EXPECT_EQ(patternsOf(QStringLiteral("tu")), (QStringList{QStringLiteral("%*tsu*%"), QStringLiteral("%*tu*%")}));
    EXPECT_EQ(patternsOf(QStringLiteral("ryou")),
              (QStringList{QStringLiteral("%*ryou*%"), QStringLiteral("%*ryo:*%")}));
    EXPECT_TRUE(patternsOf(QStringLiteral("ko:")).contains(QStringLiteral("%*koo*%")));
    EXPECT_TRUE(patternsOf(QStringLiteral("zu")).contains(QStringLiteral("%*du*%")));
    EXPECT_TRUE(patternsOf(QStringLiteral("chi")).isEmpty() == false);
    EXPECT_TRUE(patternsOf(QStringLiteral("ti")).contains(QStringLiteral("%*chi*%")));
    EXPECT_TRUE(patternsOf(QStringLiteral("ji")).contains(QStringLiteral("%*di*%")));
    EXPECT_TRUE(patternsOf(QStringLiteral("kao")).contains(QStringLiteral("%*kawo*%")));

    // Many variable places: every pattern differs and there are at most 32.
    const QStringList many = patternsOf(QStringLiteral("ryouyoukyoujuuzuu"));
    // Variants multiply with each variable place: six places with two spellings each would already
    // make 64. The limit cuts this to 32, and the plain reading has to stay first so that the cut
    // cannot drop it.
    EXPECT_LE(many.size(), 32);
    EXPECT_EQ(many.first(), QStringLiteral("%*ryouyoukyoujuuzuu*%"));
    EXPECT_EQ(QSet<QString>(many.begin(), many.end()).size(), many.size());

    // Kana input keeps ti, ji and zu as they are.
    const QStringList kana = patternsOf(QStringLiteral("ふじ"));
    EXPECT_EQ(kana, QStringList{QStringLiteral("%*fuji*%")});
}

// The drill gets bare readings without the signs of a LIKE pattern. trueReading is plain too:
// 'ka.ri' becomes 'kari', while its pattern has '%' in place of the dot. A refused reading leaves
// the list empty.
TEST(ReadingPatterns, PlainReadingsForClipboardRenameAndDrill)
{
    EXPECT_EQ(patternsOf(QStringLiteral("tu"), SourceDrill),
              (QStringList{QStringLiteral("tsu"), QStringLiteral("tu")}));
    const ReadingPatterns p = ReadingAnalysis(QStringLiteral("ka.ri"), SourceRadicalTable,
                                              check(QStringLiteral("ka.ri")));
    EXPECT_EQ(p.trueReading, QStringLiteral("kari"));
    EXPECT_TRUE(ReadingAnalysis(QStringLiteral("kat"), SourceRadicalTable, check(QStringLiteral("kat")))
                    .patterns.isEmpty());
}

// A meaning is a number or words, not both: '123' and 'big dog' pass, '12a' does not. The one
// error state, 20, covers all these faults, and empty text is accepted.
TEST(MeaningCheck, WordsOrAnEntryNumber)
{
    struct Case {
        const char* text;
        int state;
    } cases[] = {
        {"123", 0}, {"big dog", 0}, {"dum.", 0}, {"12a", 20}, {"!", 20}, {"a!", 20}, {"-a", 20},
        {"a-", 20}, {"'a", 20}, {"a'", 20}, {"", 0},
        // A colon may stand at either end; no other sign may.
        {":a", 0}, {"a;", 0}, {"a?", 20}, {"(a", 20},
        // Accented Latin letters count as letters, at either end too: the
        // Italian dictionary's meanings hold them.
        {"città", 0}, {"èra", 0}, {"perché no", 0}, {"12à", 20}, {"à!", 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeaningPreAnalysis(QString::fromUtf8(c.text), 1).state, c.state) << c.text;
    EXPECT_EQ(MeaningPreAnalysis(QStringLiteral("12a"), 1).text, QStringLiteral("Incorrect specification of meaning"));
    EXPECT_EQ(MeaningPreAnalysis(QStringLiteral("12a"), 2).text, QStringLiteral("Значение задано некорректно"));
    EXPECT_EQ(MeaningPreAnalysis(QStringLiteral("12a"), 3).text, QStringLiteral("Specificazione di significato erratta"));
    EXPECT_EQ(MeaningPreAnalysis(QStringLiteral("山"), 1).state, 0);
}

// Checks rules that hold for any input instead of fixed results: a state above 0 goes with a
// message, at most 32 patterns come out, and each SQL line has one of a few known shapes.
TEST(ReadingInputFuzz, ArbitraryTextNeverBreaksTheAnalysisOrTheSql)
{
    RussianDataScope russian;
    // Besides letters of several scripts this holds signs with a meaning in SQL or in patterns,
    // and at the end a combining accent and half of a surrogate pair.
    const QString alphabet = QStringLiteral("aeioukstnhmyrwgzjdbpcfvlqx'.:-; %_\\\"()*|$0159"
                                            "аиоуэеёюядзйкнмстцхфъьл"
                                            "かなしゃっーアカ。山水")
                             + QChar(0x0301) + QChar(0xD83D) + QChar(0x2019) + QChar(0x014D);
    // The constant seed brings a failing text back on the next run. Adding or removing a draw
    // changes the texts that follow.
    std::mt19937 rng(2026);
    // A line may hold column names, brackets and a '?' placeholder; '-%' is the only pattern
    // written out. Typed text belongs in the bound values, so a line that contained it would not
    // match. The doubled backslash matches a single one in the SQL.
    const QRegularExpression safeLine(QStringLiteral(
        R"(^(and \(\(| or \(|or \(|and \()?(Onyomi|Kunyomi) like \? escape '\\'\)*$|^and Onyomi like '-%'$|^and \(\((Onyomi|Kunyomi) like \? escape '\\'\)( or \((Onyomi|Kunyomi) like \? escape '\\'\))*\)$)"));
    // Half the texts are built from syllables so that many pass the check
    // and reach the SQL builder; the rest are any characters.
    const QStringList syllables = {QStringLiteral("ka"), QStringLiteral("shi"), QStringLiteral("tsu"),
                                   QStringLiteral("n"),  QStringLiteral("o:"),  QStringLiteral("."),
                                   QStringLiteral("ryo"), QStringLiteral("u"),  QStringLiteral("zu"),
                                   QStringLiteral("ji"), QStringLiteral("n'a"), QStringLiteral("кё")};
    int withSql = 0;
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int len = int(rng() % 12);
        for (int i = 0; i < len; ++i)
            text += round % 2 ? syllables[qsizetype(rng() % syllables.size())]
                              : QString(alphabet[qsizetype(rng() % alphabet.size())]);
        for (int source = SourceRadicalTable; source <= SourceDrill; ++source) {
            ReadingCheckContext ctx;
            ctx.source = source;
            ctx.interfaceLanguage = 1 + int(rng() % 3);
            const ReadingCheck c = ReadingPreAnalysis(text, ctx);
            EXPECT_EQ(c.ReadingErrorState > 0, !c.ReadingErrorText.isEmpty()) << text.toStdString();
            const ReadingPatterns p = ReadingAnalysis(text, source, c);
            EXPECT_LE(p.patterns.size(), 32);
            if (source != SourceRadicalTable || p.patterns.isEmpty())
                continue;
            ReadingConditionInput in;
            in.patterns = p.patterns;
            in.readingBoxNonEmpty = true;
            in.onPressed = rng() % 3 == 0;
            // On and Kun are not pressed together. With On pressed, the second draw is skipped.
            in.kunPressed = !in.onPressed && rng() % 2;
            in.withGuard = rng() % 2;
            const SqlLines sql = PutReadingIntoQuery(in);
            ++withSql;
            for (const QString& line : sql.lines)
                EXPECT_TRUE(safeLine.match(line).hasMatch()) << line.toStdString() << " from " << text.toStdString();
        }
        const MeaningCheck m = MeaningPreAnalysis(text, 1);
        EXPECT_TRUE(m.state == 0 || m.state == MeaningErrorState);
        StrokeInput s;
        s.text = text;
        // StrokeTextError is a proper answer to text that is no stroke count. Any other exception
        // escapes and fails the test.
        try {
            const QString line = SQL_NumberOfStrokesPart(s, QString());
            // Only these letters and signs may occur: a quote, '%' or semicolon carried over from
            // the text would not match.
            EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^[()Str\-Z=<> 0-9and]*\)$)")).match(line).hasMatch())
                << line.toStdString();
        } catch (const StrokeTextError&) {
        }
    }
    // Keeps the test from passing when hardly any text gets as far as the SQL builder.
    EXPECT_GT(withSql, 300);
}

// The filter sees one key and the character before it, not the whole text. So ';' after 'k'
// becomes ':', although the reading check refuses 'k:a' with state 11. Box 1 takes readings and
// box 2 meanings, where the same ';' is swallowed.
TEST(BoxKeys, TypedCharactersAreFilteredByBoxAndPlace) {
    // The null character has two roles: as 'before' it means the start of the box, as 'result' a
    // swallowed key.
    const QChar none;
    struct Case {
        int box;
        QChar before;
        QChar typed;
        QChar result;  // null: swallowed
        const char* why;
    };
    const Case cases[] = {
        {1, u'k', u';', u':', "';' is the long-vowel sign"},
        {1, none, u';', none, "no long vowel at the start"},
        {1, none, u'-', none, "a leading hyphen is swallowed"},
        {1, u'-', u'\'', none, "nor after a character that is no query character"},
        {1, u'a', u'-', u'-', "a hyphen inside a word"},
        {1, none, u'.', u'.', "a leading dot is a wildcard"},
        {1, u'a', u'?', none, "other signs are refused"},
        {1, u'a', u'1', none, "no digit inside a reading"},
        {1, none, u'7', u'7', "a leading digit, for the Strokes box"},
        {1, u'a', QChar(0x3042), QChar(0x3042), "kana come from the input method"},
        {1, u'a', QChar(0x2019), QChar(0x2019), "the typographic apostrophe"},
        {1, u'a', QChar(0x0434), none, "Cyrillic only in the Russian edition"},
        {2, none, u' ', none, "a meaning starts with no blank"},
        {2, u'o', u' ', u' ', "blanks between words"},
        {2, u'o', u';', none, "no ';' in a meaning"},
        {2, u'o', u':', none, "nor ':'"},
        {2, u'1', u'2', u'2', "entry numbers"},
        {2, u' ', u'\'', none, "no apostrophe after a blank"},
    };
    for (const Case& c : cases) EXPECT_EQ(TypedBoxCharacter(c.box, c.before, c.typed, false), c.result) << c.why;
    EXPECT_EQ(TypedBoxCharacter(1, u'a', QChar(0x0434), true), QChar(0x0434));
}
