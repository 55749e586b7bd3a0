/*
 * Checks the texts, paging, row contents and layout figures of the unfolded kanji list against
 * fixed tables. Languages are passed as numbers: 1 English, 2 Russian, 3 Italian. For the rows,
 * data takes two steps: MakeUnfoldedRow parses the raw On and Kun fields of an array element into
 * lists, and UnfoldedPlainTextLine joins the columns that the options switch on. The tests share
 * only the small builders at the top and keep no state between them, so their order does not
 * matter.
 */
#include "search/UnfoldedList.h"

#include "data/KanjiArrays.h"

#include <gtest/gtest.h>

#include <vector>

using namespace search;

namespace {

// The literals hold Japanese and Cyrillic text, so they are decoded explicitly as UTF-8 on both
// the input and the expected side.
QString u(const char* s) { return QString::fromUtf8(s); }

TKanjiArrayElement element(const char* nick, const char* on, const char* kun, int utility) {
    TKanjiArrayElement e;
    e.Nick = u(nick);
    e.Onyomi = u(on);
    e.KunText = u(kun);
    // The array element keeps its utility group as text, so the number is converted here and the
    // tests can write plain integers.
    e.Utility = QString::number(utility);
    return e;
}

// Fills only the kind and the count. A test that needs a grade, a number of groups, captions or a
// group name sets it afterwards on its own copy.
UnfoldedHeadingInput heading(int mode, int n) {
    UnfoldedHeadingInput h;
    h.mode = mode;
    h.n = n;
    return h;
}

}  // namespace

TEST(UnfoldedList, UtilityMarks) {
    // The rows sit at the edges of the ranges: 10 and 30 are still plain numbers, while 11, 21, 31
    // and 51 already have marks. Group 52 is a number again and 55 has a letter of its own. The
    // Russian column differs only where the mark contains a letter; "+++" and "xxx" are the same
    // in both.
    const std::tuple<int, const char*, const char*> cases[] = {
        {1, "1", "1"},     {10, "10", "10"}, {11, "+++", "+++"}, {13, "+", "+"},   {16, "N++", "И++"},
        {17, "N+", "И+"},  {21, "xxx", "xxx"}, {30, "30", "30"}, {31, "F", "Ф"},  {51, "F", "Ф"},
        {52, "52", "52"},  {55, "R", "Р"},   {60, "60", "60"},
    };
    for (const auto& [g, en, ru] : cases) {
        SCOPED_TRACE(g);
        EXPECT_EQ(DecodedGrade(g, false), u(en));
        EXPECT_EQ(DecodedGrade(g, true), u(ru));
    }
}

TEST(UnfoldedList, HeadingsOfEachKind) {
    struct Case {
        UnfoldedHeadingInput in;
        const char *en, *ru, *it;
    };
    const UnfoldedHeadingInput imported = heading(UnfoldedImported, 21);
    const UnfoldedHeadingInput fresh = heading(UnfoldedFreshData, 3);
    const UnfoldedHeadingInput history = heading(UnfoldedHistory, 111);
    const UnfoldedHeadingInput clip = heading(UnfoldedClipboard, 4);
    // With a single utility group the heading shows the decoded mark, "++" for grade 12, and the
    // count of 255 appears nowhere.
    UnfoldedHeadingInput one = heading(UnfoldedUtility, 255);
    one.grade = 12;
    // With several groups it is their number, 3, that is shown, not the 700 kanji.
    UnfoldedHeadingInput many = heading(UnfoldedUtility, 700);
    many.groups = 3;
    UnfoldedHeadingInput search = heading(UnfoldedSearch, 5);
    // A search heading builds on the ready captions of the results, here for 5 kanji, and adds the
    // note about the unfolded list to each language.
    search.results = CaptionsFor(5, 1);
    UnfoldedHeadingInput group = heading(UnfoldedGroup, 5);
    group.groupName = u("Lesson 3");
    // The marks are the program's, whatever the caption's language.
    UnfoldedHeadingInput guillemets = group;
    guillemets.quoteOpen = u("«");
    guillemets.quoteClose = u("»");
    // The spaces before the bracket are part of the expected text: the Italian headings for
    // imported and fresh data have one, the other bracketed headings two.
    const Case cases[] = {
        {imported, "Unfolded list  (21 kanji)", "Развернутый список  (21 иероглиф)", "Lista aperta (21 kanji)"},
        {fresh, "Fresh dictionary data  (3 kanji)", "Новые словарные данные  (3 иероглифа)",
         "Dati recenti del dizionario (3 kanji)"},
        {history, "Session history  (111 kanji)", "История сеанса  (111 иероглифов)",
         "Cronologia della sessione  (111 kanji)"},
        {clip, "Kanji from the clipboard  (4)", "Иероглифы из буфера  (4)", "Kanji dagli appunti  (4)"},
        {one, "Unfolded list of a utility group ++", "Развернутый список группы употребимости ++",
         "Lista aperta d'un gruppo d'utilità ++"},
        {many, "Unfolded list of 3 utility groups", "Развернутый список 3 групп употребимости",
         "Lista aperta di 3 gruppi d'utilità"},
        {search, "5 characters found  (unfolded list)", "5 найденных иероглифов  (развернутый список)",
         "5 caratteri trovati  (lista aperta)"},
        {group, "“Lesson 3”  (flashcard group)", "“Lesson 3”  (учебная группа)", "“Lesson 3”  (gruppo di flashcard)"},
        {guillemets, "«Lesson 3»  (flashcard group)", "«Lesson 3»  (учебная группа)", "«Lesson 3»  (gruppo di flashcard)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        const ResultCaptions r = UnfoldedHeading(c.in);
        EXPECT_EQ(r.english, u(c.en));
        EXPECT_EQ(r.russian, u(c.ru));
        EXPECT_EQ(r.italian, u(c.it));
    }
    // The Russian word after the count.
    const std::pair<int, const char*> words[] = {{1, "иероглиф)"},  {21, "иероглиф)"},  {101, "иероглиф)"},
                                                 {2, "иероглифа)"}, {22, "иероглифа)"}, {5, "иероглифов)"},
                                                 {11, "иероглифов)"}, {12, "иероглифов)"}, {14, "иероглифов)"}};
    // The closing bracket is part of the compared ending, so the form for 1 cannot pass where the
    // longer form for 2 or 5 is due.
    for (const auto& [n, word] : words)
        EXPECT_TRUE(UnfoldedHeading(heading(UnfoldedImported, n)).russian.endsWith(u(word))) << n;
}

TEST(UnfoldedList, SubheadingNamesTheColumnsShown) {
    struct Case {
        const char* options;
        const char *en, *ru, *it;
    };
    // The four digits switch, in order, the utility index, the basic meaning, the On and the Kun
    // readings. When both kinds of reading are on they merge into one word, so "0011" speaks of
    // "readings" while "0110" names the On reading. The possessive goes with the first column
    // named, whichever that is.
    const Case cases[] = {
        {"1111", "A kanji, its utility index, basic meaning and readings",
         "Кандзи, индекс употребимости, базовое значение и чтения",
         "Un kanji, il suo indice d'utilità, il significato base e lettura"},
        {"1100", "A kanji, its utility index and basic meaning", "Кандзи, индекс употребимости и базовое значение",
         "Un kanji, il suo indice d'utilità e il significato base"},
        {"0110", "A kanji, its basic meaning and On reading", "Кандзи, базовое значение и онное чтение",
         "Un kanji, il suo significato base e lettura On"},
        {"1001", "A kanji, its utility index and Kun readings", "Кандзи, индекс употребимости и кунные чтения",
         "Un kanji, il suo indice d'utilità e lettura Kun"},
        {"0011", "A kanji and its readings", "Кандзи и чтения", "Un kanji e il suo lettura"},
        {"0100", "A kanji and its basic meaning", "Кандзи и базовое значение", "Un kanji e il suo significato base"},
        {"1000", "A kanji and its utility index", "Кандзи и индекс употребимости", "Un kanji e il suo indice d'utilità"},
        {"0000", "Just kanji", "Кандзи", "Solo kanji"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const UnfoldedOptions o = UnfoldedOptions::fromString(u(c.options));
        // Writing the options back must give the same four digits, which shows that no flag is
        // lost or swapped in parsing.
        EXPECT_EQ(o.toString(), u(c.options));
        EXPECT_EQ(UnfoldedSubheading(1, o), u(c.en));
        EXPECT_EQ(UnfoldedSubheading(2, o), u(c.ru));
        EXPECT_EQ(UnfoldedSubheading(3, o), u(c.it));
    }
    // A short or damaged key shows every column it does not switch off.
    EXPECT_EQ(UnfoldedOptions::fromString(u("0")).toString(), u("0111"));
}

TEST(UnfoldedList, LongListsArePaged) {
    struct Case {
        int total, start;
        bool plain;
        int first, count;
        bool more;
        const char* label;
    };
    // A list is cut only when it is clearly longer than a page: 219 kanji still come whole, 220
    // are split into 200 and 20. The plain variant has pages of 300 and splits from 330. The start
    // is counted from 0 but the label from 1, so start 400 with 200 kanji reads "from 401 to 600".
    // An unsplit list has an empty label.
    const Case cases[] = {
        {0, 0, false, 0, 0, false, ""},
        {219, 0, false, 0, 219, false, ""},
        {220, 0, false, 0, 200, true, "Characters from 1 to 200  (out of 220)"},
        {220, 200, false, 200, 20, false, "Characters from 201 to 220  (out of 220)"},
        {329, 0, true, 0, 329, false, ""},
        {330, 0, true, 0, 300, true, "Characters from 1 to 300  (out of 330)"},
        {650, 400, false, 400, 200, true, "Characters from 401 to 600  (out of 650)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        const UnfoldedPage p = UnfoldedPaging(c.total, c.start, c.plain, 1);
        EXPECT_EQ(p.start, c.first);
        EXPECT_EQ(p.count, c.count);
        EXPECT_EQ(p.more, c.more);
        EXPECT_EQ(p.label, u(c.label));
    }
    EXPECT_EQ(UnfoldedPaging(220, 0, false, 2).label, u("Знаки с 1 по 200  (из 220)"));
    // The Italian label ends after the range and does not mention the total.
    EXPECT_EQ(UnfoldedPaging(220, 0, false, 3).label, u("Caratteri dalla 1 alla 200"));
}

TEST(UnfoldedList, PlainTextQuoteMarksByEditionAndLocale) {
    // Guillemets need the Russian edition and a locale that is not Japanese; an empty locale
    // counts as not Japanese. "Japanese (Japan)" has to match as well, so comparing the whole name
    // with "Japanese" would not be enough.
    const struct {
        bool russianEdition;
        const char* locale;
        const char *open, *close;
    } cases[] = {
        {false, "English", "“", "”"},
        {false, "Russian", "“", "”"},
        {true, "Russian", "«", "»"},
        {true, "English", "«", "»"},
        {true, "Japanese", "“", "”"},
        {true, "Japanese (Japan)", "“", "”"},
        {true, "", "«", "»"},
    };
    for (const auto& c : cases) {
        const QuoteMarks q = PlainTextQuoteMarks(c.russianEdition, u(c.locale));
        EXPECT_EQ(q.open, u(c.open)) << c.russianEdition << " " << c.locale;
        EXPECT_EQ(q.close, u(c.close)) << c.russianEdition << " " << c.locale;
    }
}

TEST(UnfoldedList, RowsAndTheirPlainTextLines) {
    // The asterisks separate the On readings and also enclose them, so the empty pieces at both
    // ends must not become readings. The Kun readings are split at commas and lose the blank after
    // each.
    const UnfoldedRow tree = MakeUnfoldedRow(2000, u("木"), element("tree", "*moku*boku*", "ki, ko-", 1), false);
    EXPECT_EQ(tree.marks, u("1"));
    EXPECT_EQ(tree.on, (QStringList{u("moku"), u("boku")}));
    EXPECT_EQ(tree.kun, (QStringList{u("ki"), u("ko-")}));
    // The row keeps the On readings in lower case; capitals appear only when the line is written.
    // The gaps between columns are full-width spaces, the ones inside a column ordinary.
    EXPECT_EQ(UnfoldedPlainTextLine(tree, UnfoldedOptions{}, 1), u("木　tree　MOKU, BOKU　ki, ko-"));
    EXPECT_EQ(UnfoldedPlainTextLine(tree, UnfoldedOptions::fromString(u("1000")), 1), u("木　")) << "no marks as text";
    EXPECT_EQ(UnfoldedPlainTextLine(tree, UnfoldedOptions::fromString(u("0100")), 1), u("木　tree"));
    EXPECT_EQ(UnfoldedPlainTextLine(tree, UnfoldedOptions::fromString(u("0000")), 1), u("木　"));

    // Made in Japan: no On reading.
    const UnfoldedRow pass = MakeUnfoldedRow(3000, u("峠"), element("mountain pass", "-", "touge", 16), true);
    EXPECT_TRUE(pass.kokuji);
    EXPECT_EQ(pass.marks, u("И++"));
    // The word takes the place of the On readings, so the columns keep their order.
    EXPECT_EQ(UnfoldedPlainTextLine(pass, UnfoldedOptions{}, 2), u("峠　mountain pass　kokuji　touge"));

    // Unedited kanji show that, whatever the options.
    const UnfoldedRow raw = MakeUnfoldedRow(7000, u("丂"), element("", "**", "", 61), false);
    EXPECT_TRUE(raw.unedited);
    // The note replaces the columns altogether, and the next check shows that it follows the
    // language and appears even with all four columns off.
    EXPECT_EQ(UnfoldedPlainTextLine(raw, UnfoldedOptions{}, 1), u("丂　data not yet edited"));
    EXPECT_EQ(UnfoldedPlainTextLine(raw, UnfoldedOptions::fromString(u("0000")), 3), u("丂　dati non ancora modificati"));

    // Kun markup: leading "!", brackets and suffix marks are not copied; a
    // "/" between readings becomes " / "; more than ten parts are cut.
    const UnfoldedRow marked = MakeUnfoldedRow(1, u("亜"), element("Asia", "*a*", "!tsugu, a[ru]~, hi/bi, 1x", 8), false);
    // Four parts go in and three come out: "1x" is left out entirely, while "a[ru]~" loses only
    // its markup and becomes "aru".
    EXPECT_EQ(marked.kun, (QStringList{u("tsugu"), u("aru"), u("hi / bi")}));
    QString many;
    for (int i = 0; i < 14; ++i) many += u("ka,");
    // The byte array made by toUtf8() lives until the end of the full expression, and element()
    // copies the text into strings before that, so the pointer does not outlive its data.
    EXPECT_EQ(MakeUnfoldedRow(2, u("唖"), element("x", "*a*", many.toUtf8().constData(), 9), false).kun.size(), 10);
}

// The i-marks the kanji arrays put after a Kun reading ("Q" or "L" and a
// digit d): in Cyrillic its d-th i becomes и (Q) or й (L), counted within
// that reading; in any other script they are only left out.
TEST(UnfoldedList, KunReadingsTakeTheirCyrillicIMarks) {
    // Digits count the letters i as they stood before any replacement. In "ikii" mark 1 means the
    // first i and mark 3 the last, so "Q1L3" and "L3Q1" both give "иkiй"; counting only the Latin
    // i still left would make the result depend on the order of the marks.
    const struct {
        const char* kunText;
        std::vector<const char*> cyrillic, other;
    } cases[] = {
        {"oiruQ1, aoi", {"oиru", "aoi"}, {"oiru", "aoi"}},
        {"kaiL1", {"kaй"}, {"kai"}},
        {"ikiiQ1L3", {"иkiй"}, {"ikii"}},
        {"ikiiL3Q1", {"иkiй"}, {"ikii"}},
        // After a "/" the marks belong to the second reading.
        {"hi/biQ1", {"hi / bи"}, {"hi / bi"}},
        // No such i: nothing changes; the rest of the mark's token goes with it.
        {"ikuQ9", {"iku"}, {"iku"}},
        {"oiruQ1x, mi", {"oиru", "mi"}, {"oiru", "mi"}},
        // A capital not followed by a digit is no mark.
        {"miruLa", {"miruLa"}, {"miruLa"}},
    };
    const auto strings = [](const std::vector<const char*>& v) {
        QStringList l;
        for (const char* s : v) l << u(s);
        return l;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kunText);
        const TKanjiArrayElement e = element("x", "*a*", c.kunText, 8);
        // The two calls differ in the last argument alone, the one that asks for Cyrillic letters,
        // so a difference in the readings can come from nothing else.
        EXPECT_EQ(MakeUnfoldedRow(1, u("亜"), e, true, true).kun, strings(c.cyrillic));
        EXPECT_EQ(MakeUnfoldedRow(1, u("亜"), e, true, false).kun, strings(c.other));
    }
}

// In kana script the readings are written in kana: the On field as given by
// the entry's rendering, each Kun reading, and the sign of a kanji made in
// Japan; romaji rows stay as they were.
TEST(UnfoldedList, PlainTextLinesInKanaScript) {
    UnfoldedKanaText kana;
    QStringList onAsked;
    // Records what it was asked for and returns a fixed text, so the test can check both the
    // argument and that the answer is used unchanged. The list is captured by reference and must
    // outlive the calls.
    kana.on = [&](const QString& on) {
        onAsked << on;
        return u("モク, ボク");
    };
    kana.kun = [](const QString& kun) { return u("<") + kun + u(">"); };
    const UnfoldedRow tree = MakeUnfoldedRow(2000, u("木"), element("tree", "*moku*boku*", "ki, ko-", 1), false);
    EXPECT_EQ(UnfoldedPlainTextLine(tree, UnfoldedOptions{}, 1, nullptr, &kana),
              u("木　tree　モク, ボク　<ki> ,　<ko->"));
    // The raw field arrives with its asterisks, not the split readings, and comparing the whole
    // list also proves that it was asked for exactly once.
    EXPECT_EQ(onAsked, QStringList{u("*moku*boku*")});
    // On only, Kun only.
    EXPECT_EQ(UnfoldedPlainTextLine(tree, UnfoldedOptions::fromString(u("0010")), 1, nullptr, &kana), u("木　モク, ボク"));
    EXPECT_EQ(UnfoldedPlainTextLine(tree, UnfoldedOptions::fromString(u("0001")), 1, nullptr, &kana), u("木　<ki> ,　<ko->"));
    // Made in Japan: the sign, two gaps, and no On field to write.
    onAsked.clear();
    const UnfoldedRow pass = MakeUnfoldedRow(3000, u("峠"), element("mountain pass", "-", "touge", 16), false);
    // The sign stands in for the On field, yet the Kun reading still goes through its own function
    // and comes back in brackets.
    EXPECT_EQ(UnfoldedPlainTextLine(pass, UnfoldedOptions::fromString(u("0011")), 1, nullptr, &kana),
              u("峠　国字　　<touge>"));
    EXPECT_TRUE(onAsked.isEmpty());
    // ... and without kana the word, transcribed.
    EXPECT_EQ(UnfoldedPlainTextLine(pass, UnfoldedOptions::fromString(u("0011")), 1), u("峠　kokuji　touge"));
}

// A flashcard group's count under the heading, and the note on its words.
TEST(UnfoldedList, GroupCountAndTheNoteOnItsWords) {
    struct Count {
        int n, lang;
        const char* label;
    };
    // Zero gives a whole sentence in place of a number. The Russian noun follows the last digit,
    // except that 11 takes the form used for 5 to 20.
    const Count counts[] = {
        {12, 1, "12 kanji"},
        {0, 1, "The group contains no kanji."},
        {0, 2, "Группа не содержит иероглифов."},
        {21, 2, "21 иероглиф"},
        {3, 2, "3 иероглифа"},
        {11, 2, "11 иероглифов"},
    };
    for (const Count& c : counts) EXPECT_EQ(UnfoldedGroupCountLabel(c.n, c.lang), u(c.label)) << c.n;
    struct Note {
        int words, lang;
        const char *first, *second;
    };
    // Italian gets the English lines. In Russian the second line changes too: its participle is
    // singular for 1 and 21 and plural for 3 and 12, so both lines depend on the count.
    const Note notes[] = {
        {5, 1, "Also see 5 words from this group", "listed in the phonetic dictionary."},
        {1, 3, "Also see 1 words from this group", "listed in the phonetic dictionary."},
        {1, 2, "См. также 1 слово из этой группы,", "выведенное в фонетическом словаре."},
        {21, 2, "См. также 21 слово из этой группы,", "выведенное в фонетическом словаре."},
        {3, 2, "См. также 3 слова из этой группы,", "выведенных в фонетическом словаре."},
        {12, 2, "См. также 12 слов из этой группы,", "выведенных в фонетическом словаре."},
    };
    for (const Note& n : notes) {
        SCOPED_TRACE(n.words);
        const QStringList lines = UnfoldedGroupWordsNote(n.words, n.lang);
        // Stops the test here if the size is wrong, because the next two checks index the list
        // directly.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], u(n.first));
        EXPECT_EQ(lines[1], u(n.second));
    }
    // Without words there is no note at all, not two empty lines, so a caller can test for
    // emptiness.
    EXPECT_TRUE(UnfoldedGroupWordsNote(0, 1).isEmpty());
}

// The row's geometry by glyph source: the sheets' fixed cells, or the kanji
// font halfway between the results' and the entry's sizes, its step held to
// the default size's when larger and widened for a larger meaning font.
TEST(UnfoldedList, RowGeometryFollowsTheGlyphSourceAndTheFonts) {
    struct Case {
        const char* what;
        bool sheets;
        double kanji24, kanji48, nick, workScale;
        int glyphTop, textLeft, oneStep, littleMore, linkSize, wrapStep;
    };
    // The font rows start from g, the mean of the two kanji sizes: 28 and 60 give 44, which is the
    // link size, and 1.4 times 44 is 61.6, rounded to a text position of 62. Sizes 40 and 80 give
    // g = 60 and text at 84, but the step stays at 44. The wrap step depends on the meaning font
    // only, 20 for size 14 and 25 for 18. A work scale of 1.5 changes just the step, from 44 to
    // 26.
    const Case cases[] = {
        {"sheets", true, 28, 60, 14, 1, 8, 34, 38, 0, 24, 20},
        {"sheets, larger meaning font", true, 28, 60, 18, 1, 8, 34, 42, 0, 24, 25},
        {"font at the defaults", false, 28, 60, 14, 1, -2, 62, 44, 4, 44, 20},
        {"larger font: the default's step", false, 40, 80, 14, 1, 6, 84, 44, 4, 60, 20},
        {"larger font and meaning: no growth", false, 40, 80, 18, 1, 6, 84, 44, 4, 60, 25},
        {"smaller font, larger meaning", false, 20, 40, 18, 1, -9, 42, 34, 4, 30, 25},
        // g = 42.5: step and square round to 42; 1.4 g falls just below 59.5.
        {"halves to the even neighbour", false, 25, 60, 14, 1, -3, 59, 42, 4, 42, 20},
        {"scaled display", false, 28, 60, 14, 1.5, -2, 62, 26, 4, 44, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        search::UnfoldedFontSizes f;
        f.kanji24 = c.kanji24;
        f.kanji48 = c.kanji48;
        f.nick = c.nick;
        f.workScale = c.workScale;
        // The fonts are passed even for the sheets, where the kanji sizes do not matter but the
        // meaning font still does: going from 14 to 18 raises the step from 34 to 42.
        const search::UnfoldedRowGeometry g = search::UnfoldedGeometry(c.sheets, f);
        EXPECT_EQ(g.glyphTop, c.glyphTop);
        EXPECT_EQ(g.textLeft, c.textLeft);
        EXPECT_EQ(g.oneStep, c.oneStep);
        EXPECT_EQ(g.littleMore, c.littleMore);
        EXPECT_EQ(g.linkSize, c.linkSize);
        EXPECT_EQ(g.wrapStep, c.wrapStep);
    }
}
