/*
 * Checks the texts shown when a kanji or word search finds nothing. Most tests fill a
 * NothingFoundInput, pass it to ComposeNothingFound and compare single lines of the
 * NothingFoundText it returns; headings and closing delays also have functions of their own,
 * called directly. Fields a test leaves alone keep their defaults, so many expectations rest on
 * these, such as English texts and a search from the radical table. The tests share no state and
 * can run in any order.
 */
#include "search/NothingFound.h"

#include <gtest/gtest.h>

using namespace search;

namespace {
// Decodes as UTF-8 because the expected texts hold Cyrillic, kana and accented letters, which a
// Latin-1 conversion would garble.
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TEST(NothingFound, HeadingsByKindOfSearch) {
    struct Case {
        // table puts kanji first, otherwise words; first being false means an earlier search
        // already failed, hence "either"; joint means both kinds were searched.
        bool table, first, joint;
        const char *en, *ru, *it;
    };
    // With joint set, a first search names both kinds in the order table gives, while a further
    // one names neither: {true, false, true} gives "Nothing was found".
    const Case cases[] = {
        {true, true, false, "No kanji were found", "Иероглифов не найдено", "Non sono stati trovati kanji"},
        {true, true, true, "No kanji or words were found", "Иероглифов или слов не найдено",
         "Nessun kanji o parola sono stati trovati"},
        {true, false, false, "No words, either", "Слов тоже не найдено", "Neanche una parola"},
        {false, true, false, "No words were found", "Слов не найдено", "Non sono state trovate parole"},
        {false, true, true, "No words or kanji were found", "Слов или иероглифов не найдено",
         "Nessuna parola o kanji sono stati trovati"},
        {false, false, false, "No kanji, either", "Иероглифов тоже не найдено", "Neanche un kanji"},
        {true, false, true, "Nothing was found", "Ничего не найдено", "Non è stato trovato nulla"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        // Languages are numbered 1 English, 2 Russian, 3 Italian.
        EXPECT_EQ(NothingFoundHeading(1, c.table, c.first, c.joint), u(c.en));
        EXPECT_EQ(NothingFoundHeading(2, c.table, c.first, c.joint), u(c.ru));
        EXPECT_EQ(NothingFoundHeading(3, c.table, c.first, c.joint), u(c.it));
    }
}

TEST(NothingFound, FullSearchRestatesOnlyTheRadicals) {
    NothingFoundInput in;
    in.kind = QLatin1Char('F');
    in.radicals = 2;
    // The boxes are filled on purpose: only then do the empty lines below prove that a search of
    // kind F leaves them out.
    in.strokes = u("7");
    in.reading = u("ka");
    in.meaning = u("tree");
    in.scopeCount = 4612;
    in.depth = 3;
    const NothingFoundText t = ComposeNothingFound(in);
    EXPECT_EQ(t.radicalsLine, u("2 radicals"));  // no comma: nothing else is restated
    EXPECT_TRUE(t.strokesLine.isEmpty());
    EXPECT_TRUE(t.readingLine.isEmpty());
    EXPECT_TRUE(t.meaningLine.isEmpty());
    EXPECT_EQ(t.kindLetter, u("F"));
    EXPECT_EQ(t.modeLine, u("(fully specified kanji)"));
    EXPECT_EQ(t.scopeLine, u("4612 characters"));
    EXPECT_EQ(t.depthLine, u("minimum"));
    // withNonStandard was not set, so this is the text for its default.
    EXPECT_EQ(t.nsLine, u("disabled"));
    // A reading and a meaning are filled in, yet a search by radicals gets no offer, so the only
    // button stays a plain "OK".
    EXPECT_FALSE(t.offer);
    EXPECT_EQ(t.okButton, u("OK"));
}

TEST(NothingFound, PartialSearchRestatesEverythingWithCommas) {
    NothingFoundInput in;
    in.language = 2;
    in.kind = QLatin1Char('P');
    in.radicals = 3;
    // The stroke text is restated as typed, bracketed part included, not parsed into a number.
    in.strokes = u("7 [+9]");
    in.reading = u("ka");
    in.onPressed = true;
    in.meaning = u("дерево");
    in.scopeCount = 13108;
    in.withNonStandard = true;
    const NothingFoundText t = ComposeNothingFound(in);
    // Every restated line but the last ends in a comma, so the four read as one list.
    EXPECT_EQ(t.radicalsLine, u("3 радикала,"));
    EXPECT_EQ(t.strokesLine, u("число штрихов (7 [+9]),"));
    EXPECT_EQ(t.readingLine, u("онное чтение («ka»),"));
    EXPECT_EQ(t.meaningLine, u("значение («дерево»)"));
    // The kind letter is translated as well: P becomes Ч in Russian.
    EXPECT_EQ(t.kindLetter, u("Ч"));
    EXPECT_EQ(t.scopeLine, u("все 13108 кандзи"));
    EXPECT_EQ(t.nsLine, u("разрешены"));
}

TEST(NothingFound, RadicalCountsAndQuotes) {
    // Russian has three plural forms here; 4 and 5 lie on either side of the border between the
    // second and the third.
    const std::pair<int, const char*> russian[] = {{1, "1 радикал"}, {4, "4 радикала"}, {5, "5 радикалов"}};
    for (const auto& [n, text] : russian) {
        NothingFoundInput in;
        in.language = 2;
        in.kind = QLatin1Char('F');
        in.radicals = n;
        EXPECT_EQ(ComposeNothingFound(in).radicalsLine, u(text));
    }
    NothingFoundInput kana;
    kana.kind = QLatin1Char('N');
    kana.reading = u("かき");
    // A reading typed in kana is shown without the quotes that a Latin one gets, as in «ka» above.
    kana.readingInKana = true;
    kana.kunPressed = true;
    EXPECT_EQ(ComposeNothingFound(kana).readingLine, u("KUN reading (かき)"));
    EXPECT_TRUE(ComposeNothingFound(kana).radicalsLine.isEmpty());
}

TEST(NothingFound, OfferOfTheOtherDictionary) {
    struct Case {
        const char* name;
        QChar kind;
        const char* reading;
        const char* meaning;
        bool first, joint, offerEnabled, pad;
        bool offer;
        const char* line;
    };
    // The first three rows get the offer and differ in which boxes are filled. Each later row
    // breaks one condition: kind, first search, joint search, the switch, a filled box, or the
    // pad.
    const Case cases[] = {
        {"reading only", QLatin1Char('N'), "kaki", "", true, false, true, false, true,
         "By this reading, you can also search for words in the phonetic dictionary."},
        {"meaning only", QLatin1Char('N'), "", "tree", true, false, true, false, true,
         "By this meaning, you can also search for words in the phonetic dictionary."},
        {"both", QLatin1Char('N'), "ki", "tree", true, false, true, false, true,
         "By these reading and meaning, you can also search for words in the phonetic dictionary."},
        {"with radicals", QLatin1Char('P'), "ki", "", true, false, true, false, false, ""},
        {"further search", QLatin1Char('N'), "ki", "", false, false, true, false, false, ""},
        {"joint", QLatin1Char('N'), "ki", "", true, true, true, false, false, ""},
        {"switched off", QLatin1Char('N'), "ki", "", true, false, false, false, false, ""},
        {"strokes only", QLatin1Char('N'), "", "", true, false, true, false, false, ""},
        {"from the pad", QLatin1Char('N'), "ki", "", true, false, true, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NothingFoundInput in;
        in.kind = c.kind;
        in.reading = u(c.reading);
        in.meaning = u(c.meaning);
        in.firstSearch = c.first;
        in.joint = c.joint;
        in.offerEnabled = c.offerEnabled;
        in.fromPad = c.pad;
        const NothingFoundText t = ComposeNothingFound(in);
        EXPECT_EQ(t.offer, c.offer);
        EXPECT_EQ(t.offerLine, u(c.line));
        // With an offer the closing button becomes a refusal, so its text has to change together
        // with the offer line.
        EXPECT_EQ(t.okButton, c.offer ? u("No, thanks") : u("OK"));
    }
    // The offer also works the other way: a failed word search by reading proposes the kanji
    // search.
    NothingFoundInput words;
    words.fromRadicalTable = false;
    words.reading = u("kaki");
    words.language = 3;
    const NothingFoundText t = ComposeNothingFound(words);
    EXPECT_EQ(t.offerLine, u("Con questa lettura, puoi anche cercare kanji."));
    EXPECT_EQ(t.furtherButton, u("Cerca kanji"));
    EXPECT_TRUE(t.modeLine.isEmpty());  // no mode or scope lines for the word dictionary
}

TEST(NothingFound, PadSearchShowsNoKindOrDecomposition) {
    NothingFoundInput in;
    in.fromPad = true;
    // Kind and reading are set although a pad search must ignore them; left empty, they would
    // prove nothing.
    in.kind = QLatin1Char('P');
    in.radicals = 2;
    in.reading = u("ka");
    const NothingFoundText t = ComposeNothingFound(in);
    EXPECT_EQ(t.modeLine, u("from Quillo"));
    EXPECT_TRUE(t.kindLetter.isEmpty());
    EXPECT_TRUE(t.depthLine.isEmpty());
    EXPECT_TRUE(t.readingLine.isEmpty());  // the pad's search has no reading box
}

TEST(NothingFound, AutoCloseDelays) {
    // The argument is a setting's index, not a time: 3 gives 3000 ms and 6 gives 10000. A negative
    // index gives 0, like 9.
    EXPECT_EQ(NothingFoundCloseMs(0), 500);
    EXPECT_EQ(NothingFoundCloseMs(3), 3000);
    EXPECT_EQ(NothingFoundCloseMs(6), 10000);
    EXPECT_EQ(NothingFoundCloseMs(9), 0);
    EXPECT_EQ(NothingFoundCloseMs(-1), 0);
}

TEST(NothingFound, WordSearchByKanjiPositionsIsRestated) {
    using M = search::NothingFoundInput::PositionMode;
    struct Case {
        int cells;
        bool radicalMode, kana;
        M mode;
        // -1 means no word length was given.
        int tail;
        const char *first, *second;
    };
    // Only takes the count from the cells, so 2 cells give 2. Tails takes it from the tail length,
    // so 1 cell with tail 3 gives 3, and without a length it says "at fixed positions". No cells
    // leave the second line empty.
    const Case cases[] = {
        {2, false, false, M::Only, -1, "2 kanji", "number of kanji in a word: 2"},
        {1, false, true, M::Free, -1, "1 kanji with hiragana", "at any position"},
        {2, false, false, M::Tails, -1, "2 kanji", "at fixed positions"},
        {1, false, false, M::Tails, 3, "1 kanji", "number of kanji in a word: 3"},
        {3, true, false, M::Only, -1, "3 radicals", "number of kanji in a word: 3"},
        {0, false, true, M::Only, -1, "hiragana", ""},
    };
    for (const Case& c : cases) {
        search::NothingFoundInput in;
        in.fromRadicalTable = false;
        in.positionSearch = true;
        in.positionCells = c.cells;
        in.positionRadicalMode = c.radicalMode;
        in.positionKana = c.kana;
        in.positionMode = c.mode;
        in.tailLength = c.tail;
        const search::NothingFoundText t = search::ComposeNothingFound(in);
        EXPECT_EQ(t.heading, QStringLiteral("No words were found"));
        // A search by positions has no lines of its own: it reuses the radicals line for the cells
        // and the strokes line for their placing.
        EXPECT_EQ(t.radicalsLine, QString::fromUtf8(c.first));
        EXPECT_EQ(t.strokesLine, QString::fromUtf8(c.second));
        EXPECT_FALSE(t.offer);  // the kanji search is offered for a reading or meaning only
    }
}
