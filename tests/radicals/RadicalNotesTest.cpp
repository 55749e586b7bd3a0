// The shipped radical notes and the elements that carry them: the notes file
// complete in both languages, every picture and link pointing at a real
// element or cell, the maker's placement of the notes in an info string, and
// the notes on real radical pages of the full default databases.
#include "common/FullDatabase.h"
#include "common/FullDatabaseWindow.h"
#include "data/CodeBook.h"
#include "data/DataFolder.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "editor/RadicalNoteUses.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/db/Database.h"
#include "platform/os/Folders.h"
#include "radicals/RadicalNotes.h"
#include "radicals/RadicalPage.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"
#include "search/RadicalTableInfo.h"
#include "toolkit/widgets/MessageForm.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

using namespace radpage;

namespace {

// Follows the radical notes from their text file to the finished page. The first tests parse the
// notes and check their wording, pictures and links against the code book. The next ones take the
// list that assigns notes to radical codes, and the placement of those notes inside an info
// string, which is parsed again to see what a page would read. The last ones look at real pages in
// the window and at the Elements rows of both editions. In info strings the key "!" refers to the
// first note table and "+" to the second.
QString u(const char* s) { return QString::fromUtf8(s); }

// Gives an empty string when the resource cannot be opened, so a missing file shows up as failed
// size or emptiness checks in the callers.
QString resourceText(const char* path) {
    QFile f(QString::fromLatin1(path));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Names a note by table and number, because the two tables number their notes independently: first
// 1 and second 1 are different notes.
struct NoteRef {
    bool second;
    int number;
};

std::string name(NoteRef n) { return (n.second ? "second " : "first ") + std::to_string(n.number); }

// What a note shows on a page of one language: its texts and pictures.
QString shown(const QVector<NoteLine>& lines, Lang lang) {
    QString out;
    for (const NoteLine& l : lines) {
        // A text is written as English half, backslash, Russian half, and a lone "-" stands for a
        // language that leaves the line out. The whole line is then skipped, with its picture and
        // tail.
        if (lang == Lang::Rus && l.text.endsWith(QLatin1String("\\-"))) continue;
        if (lang == Lang::Eng && l.text.startsWith(QLatin1String("-\\"))) continue;
        out += Half(l.text, lang);
        // A picture becomes its number in brackets, such as [9069], so that text and pictures can
        // be compared as one string. Glyph 0 means the line has no picture.
        if (l.glyph) out += QStringLiteral("[%1]").arg(l.glyph);
        out += Half(l.tail, lang);
    }
    return out;
}

// Looks through the code book for the entry placed at this cell and gives null when there is none.
const CodeBookEntry* cellEntry(int column, int row) {
    for (const CodeBookEntry& e : ShippedCodeBook().entries())
        if (e.column == column && e.row == row) return &e;
    return nullptr;
}

// Uses the same bracket form for pictures as shown, here for the rows of a built page.
QString rowText(const Row& r) {
    QString out;
    for (const Segment& s : r.segments)
        out += s.kind == Segment::Picture ? QStringLiteral("[%1]").arg(s.glyph) : s.text;
    return out;
}

}  // namespace

TEST(RadicalNotesFile, EveryNoteIsWrittenInBothLanguages) {
    QStringList errors;
    const NoteTables t = ParseNotes(resourceText(":/data/radical-notes.txt"), &errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Index 0 is not a note, so 110 entries hold notes 1 to 109 and 100 entries hold notes 1 to
    // 99.
    EXPECT_EQ(t.first.size(), 110);
    EXPECT_EQ(t.second.size(), 100);

    const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (bool second : {false, true}) {
        for (int n = 1; n <= (second ? 99 : 109); ++n) {
            const NoteRef ref{second, n};
            const auto& lines = t.lines(second, n);
            // A note without lines ends the test here, before its texts are examined.
            ASSERT_FALSE(lines.isEmpty()) << name(ref);
            if (!second && n == 69) continue;  // acts on the page, draws nothing
            const QString en = shown(lines, Lang::Eng), ru = shown(lines, Lang::Rus);
            // The length limit catches a note reduced to a stray mark or a bare picture: "[9069]"
            // alone has six characters.
            EXPECT_GT(en.size(), 8) << name(ref);
            if (second || n != 23) {  // first 23: English pages only
                EXPECT_GT(ru.size(), 8) << name(ref);
            }
            // Cyrillic in the English text points to swapped halves or to a half left
            // untranslated.
            EXPECT_FALSE(en.contains(cyrillic)) << name(ref) << ": " << en.toStdString();
            EXPECT_FALSE(en.contains(QLatin1String("{q}"))) << name(ref);
            // Russian halves quote with the page's marks, never with plain
            // quotes, but for the position word of first 4.
            if (second || n != 4) {
                EXPECT_FALSE(ru.contains(QLatin1Char('"'))) << name(ref) << ": " << ru.toStdString();
            }
            for (const NoteLine& l : lines) {
                // Every text carries both halves: a half missing from a line
                // would show the other language in its place.
                for (const QString& s : {l.text, l.tail}) {
                    // A line may have no text or no tail, and a blank one has no halves to check.
                    if (s.trimmed().isEmpty()) continue;
                    // Exactly one backslash gives two halves. A text with none gives one part and
                    // a text with two gives three, and both fail. The "-" of a line for one
                    // language counts as a filled half.
                    const QStringList halves = s.split(QLatin1Char('\\'));
                    ASSERT_EQ(halves.size(), 2) << name(ref) << ": " << s.toStdString();
                    EXPECT_FALSE(halves[0].trimmed().isEmpty()) << name(ref) << ": " << s.toStdString();
                    EXPECT_FALSE(halves[1].trimmed().isEmpty()) << name(ref) << ": " << s.toStdString();
                }
            }
        }
    }
}

TEST(RadicalNotesFile, KeysOpeningWordsAndTellingRows) {
    // These checks use the built-in tables, the ones the page and uses tests below rely on, where
    // the test above parses the resource text itself.
    const NoteTables& t = BuiltInNotes();
    struct Opening {
        NoteRef note;
        const char* english;
    };
    const Opening openings[] = {
        {{false, 5}, "Drawn from right to left."},
        {{false, 16}, "There must be other elements inside the rectangle."},
        {{false, 19}, "As a character, means not \"sake\" but \"the Rooster\""},
        {{false, 21}, "(\"corpse\")"},
        {{false, 55}, "The variant is bushu no.23"},
        {{false, 95}, "1. \"Moon\". A kanji and a radical. Bushu 74."},
        {{false, 109}, "(\"wind\")"},
        {{true, 10}, "\"To-masu\" means a measuring box of one \"to\". See"},
        {{true, 48}, "Names \"iri-yane\" and \"iri-gashira\" assume the upper position."},
        {{true, 96}, "Used only in characters outside Zorvane."},
        {{true, 99}, "The combination of"},
    };
    // Just the opening words are fixed here, so the rest of a note can be reworded without
    // touching this list.
    for (const Opening& o : openings)
        EXPECT_TRUE(shown(t.lines(o.note.second, o.note.number), Lang::Eng).startsWith(u(o.english)))
            << name(o.note) << ": " << shown(t.lines(o.note.second, o.note.number), Lang::Eng).toStdString();
    // The two notes that name the dictionary name it in each language.
    EXPECT_TRUE(shown(t.lines(false, 55), Lang::Eng).contains(u("Zorvane")));
    EXPECT_TRUE(shown(t.lines(false, 55), Lang::Rus).contains(u("ВЕЛМОР")));
    EXPECT_TRUE(shown(t.lines(true, 96), Lang::Rus).contains(u("ВЕЛМОР")));

    // A null link means the link is not compared, just the presence of the picture.
    struct Picture {
        NoteRef note;
        int glyph;
        const char* link;
    };
    const Picture pictures[] = {
        {{false, 1}, 9069, "-3705"}, {{false, 1}, 9068, "-3704"}, {{false, 3}, 3187, "570"},
        {{false, 3}, 2690, "401"},   {{false, 4}, 1084, "311"},   {{false, 16}, 845, "308"},
        {{false, 57}, 8030, "222"},  {{false, 57}, 1847, "604"},  {{false, 57}, 4254, "420"},
        {{true, 1}, 8053, "305"},    {{true, 10}, 2019, nullptr}, {{true, 10}, 1319, nullptr},
    };
    for (const Picture& p : pictures) {
        const auto& lines = t.lines(p.note.second, p.note.number);
        // Glyph and link must match on the same line; a right link beside another picture does not
        // count.
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const NoteLine& l) {
            return l.glyph == p.glyph && (!p.link || l.link == u(p.link));
        });
        EXPECT_TRUE(found) << name(p.note) << " picture " << p.glyph;
    }
    // Notes whose every item is fixed: nothing more, nothing less.
    struct Whole {
        NoteRef note;
        const char* english;
        const char* russian;
    };
    const Whole wholes[] = {
        {{false, 1}, " Also[9069]and [9068]", " Также[9069]и [9068]"},
        {{false, 2}, " (in the combination[8409])", " (в комбинации[8409])"},
        {{false, 3}, "Formed by radicals [3187] and  [2690].", " Построен на радикалах [3187] и  [2690]."},
        {{false, 4}, "Can resemble radical [1084] when it is on the left.",
         " Визуально совпадает с радикалом [1084], когда стоит \"слева\"."},
        {{false, 5}, "Drawn from right to left.", "Проводится справа налево."},
        {{true, 1}, "Is also the full form of radical [8053]", "Является полной формой радикала [8053]"},
    };
    // The strings are compared whole, spaces included, so a changed space at the start or between
    // text and picture fails as well.
    for (const Whole& w : wholes) {
        const auto& lines = t.lines(w.note.second, w.note.number);
        EXPECT_EQ(shown(lines, Lang::Eng), u(w.english)) << name(w.note);
        EXPECT_EQ(shown(lines, Lang::Rus), u(w.russian)) << name(w.note);
    }
    // First 57: fourteen linked pictures in rows of five.
    const auto& examples = t.lines(false, 57);
    EXPECT_EQ(std::count_if(examples.begin(), examples.end(), [](const NoteLine& l) { return l.glyph && !l.link.isEmpty(); }),
              14);
    // A line without sameLine starts a new row. Three rows fit the fourteen pictures as 5 + 5 + 4.
    EXPECT_EQ(std::count_if(examples.begin(), examples.end(), [](const NoteLine& l) { return !l.sameLine; }), 3);
    ASSERT_EQ(t.lines(false, 69).size(), 1);
    // The value is a cell in tag form: 219 is column 2, row 19.
    EXPECT_EQ(t.lines(false, 69)[0].linkLastPicture, 219);
}

TEST(RadicalNotesFile, EveryPictureAndLinkResolves) {
    const CodeBook& book = ShippedCodeBook();
    // The glyphs of all code book entries, used below to decide whether an element picture exists.
    QSet<int> elementPictures;
    for (const CodeBookEntry& e : book.entries()) elementPictures.insert(e.glyph);
    const NoteTables& t = BuiltInNotes();
    for (bool second : {false, true}) {
        const auto& table = second ? t.second : t.first;
        // The bound comes from the table itself, so added notes are covered without a change here.
        // Index 0 is passed over because notes count from 1.
        for (int n = 1; n < table.size(); ++n) {
            const NoteRef ref{second, n};
            for (const NoteLine& l : table[n]) {
                // Such a line supplies a cell for linking a picture drawn earlier and is checked
                // for that cell alone, so the picture and link checks below are skipped.
                if (l.linkLastPicture) {
                    EXPECT_NE(cellEntry(l.linkLastPicture / 100, l.linkLastPicture % 100), nullptr) << name(ref);
                    continue;
                }
                if (l.glyph) {
                    // 8000-9999 are element pictures; the rest kanji numbers.
                    const bool picture = l.glyph >= 8000 && l.glyph <= 9999;
                    // An element picture has to belong to a code book entry. A kanji number is
                    // only held to the upper limit and not looked up.
                    EXPECT_TRUE(picture ? elementPictures.contains(l.glyph) : l.glyph <= 13108)
                        << name(ref) << " glyph " << l.glyph;
                }
                if (l.link.isEmpty()) continue;
                ASSERT_GT(l.glyph, 0) << name(ref) << ": a link without a picture";
                const int v = l.link.toInt();
                const CodeBookEntry* e = nullptr;
                // A negative link is a radical code, not a cell: "-3705" opens the entry with code
                // 3705.
                if (v < 0) {
                    e = book.byCode(-v);
                } else {
                    // Other links are cell tags, where a value below 100 is a row in column 4. So
                    // "570" is column 5, row 70, and "401" is column 4, row 1.
                    e = v < 100 ? cellEntry(4, v) : cellEntry(v / 100, v % 100);
                }
                // The checks below read through this pointer, so a link to nowhere has to stop the
                // test.
                ASSERT_NE(e, nullptr) << name(ref) << " link " << l.link.toStdString();
                // The picture shows the radical the link opens, or the kanji
                // it is a form of (竹 for the bamboo top).
                const bool fullForm = e->bushu && std::any_of(book.entries().begin(), book.entries().end(),
                                                              [&](const CodeBookEntry& k) {
                                                                  // Looks for any entry whose kanji is the picture and
                                                                  // whose bushu number equals that of the linked
                                                                  // entry. The test for a nonzero bushu beforehand
                                                                  // keeps two entries without a number from counting
                                                                  // as related.
                                                                  return k.kanji == l.glyph && k.bushu == e->bushu;
                                                              });
                EXPECT_TRUE(e->glyph == l.glyph || e->kanji == l.glyph || fullForm)
                    << name(ref) << " link " << l.link.toStdString() << " shows " << l.glyph << ", opens "
                    << e->shape.toStdString();
            }
        }
    }
}

TEST(RadicalNoteUses, ShippedListNamesElementsAndNotes) {
    QStringList errors;
    const editor::RadicalNoteUses uses =
        editor::ParseRadicalNoteUses(resourceText(":/data/radical-note-uses.txt"), &errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(uses.keys.isEmpty());
    // Splits a value into its items: "!3+4" gives "!" with 3 and "+" with 4.
    const QRegularExpression item(QStringLiteral("([!+])([0-9]+)"));
    for (auto it = uses.keys.begin(); it != uses.keys.end(); ++it) {
        // A key that is not a code of the code book would name no radical.
        EXPECT_NE(ShippedCodeBook().byCode(it.key()), nullptr) << it.key();
        for (auto m = item.globalMatch(it.value()); m.hasNext();) {
            const auto k = m.next();
            // The captured sign chooses the table, "+" being the second, and a number without a
            // note gives no lines.
            EXPECT_FALSE(BuiltInNotes().lines(k.captured(1) == u("+"), k.captured(2).toInt()).isEmpty())
                << it.key() << " " << k.captured(0).toStdString();
        }
    }
    // Spot checks of radicals whose notes are about them.
    EXPECT_TRUE(uses.keys.value(444).contains(u("!19")));   // 酉: the Rooster
    EXPECT_TRUE(uses.keys.value(121).contains(u("!103")));  // 木: examples
    EXPECT_TRUE(uses.keys.value(30).contains(u("!21")));    // 尸: corpse
}

TEST(RadicalNoteUses, ParserSkipsMalformedLines) {
    QStringList errors;
    // The "#" line is passed over without an error, and the third column of the first "12" line is
    // ignored. Three lines are rejected with one error apiece: "13" has no note number, "-1" is
    // negative and "abc" is no number.
    const auto uses = editor::ParseRadicalNoteUses(u("# header\n12\t!3+4\tx\n13\t!\n-1\t!2\nabc\t+1\n12\t!9\n"), &errors);
    // The second line for 12 is joined to the first in file order, not put in its place.
    EXPECT_EQ(uses.keys.value(12), u("!3+4!9"));
    // Rejected lines must leave no key behind, so 12 is the only one.
    EXPECT_EQ(uses.keys.size(), 1);
    EXPECT_EQ(errors.size(), 3);
}

TEST(RadicalNoteUses, NotesGoWhereThePageDrawsThem) {
    editor::RadicalNoteUses uses;
    uses.keys[1] = u("!103");     // a note on its own lines
    uses.keys[2] = u("!95!1");    // "!1" goes on with the class sentence's line
    uses.keys[3] = u("!1+10");
    struct Case {
        const char* info;
        // How many characters at the start of the string belong to the glyph number: 4 for
        // "2690tree" and 5 for "12924grass".
        int digits;
        int code;
        const char* expected;
        const char* notesRead;  // the note items the page reads, in order
    };
    // For code 2 the list order "!95!1" is not kept. In "3U12*1234#74" the "!1" goes straight
    // after the class part "3U12", before "*1234", while "!95" goes to the end. In the fourth case
    // nothing follows the class, so both land at the end, "!1" still first. Code 9 has no uses and
    // its string comes back unchanged.
    const Case cases[] = {
        {"2690tree\\г3U1686P&sho:73*0527#75", 4, 1, "2690tree\\г3U1686P&sho:73*0527#75!103", "!103"},
        {"0736moon\\г3U12*1234#74", 4, 2, "0736moon\\г3U12!1*1234#74!95", "!1!95"},
        {"12924grass\\г2U5#140", 5, 2, "12924grass\\г2U5!1#140!95", "!1!95"},
        {"0736moon\\г@tsukiy_13U0", 4, 2, "0736moon\\г@tsukiy_13U0!1!95", "!1!95"},
        // A class with a reference: its note would swallow a "!" item put
        // right after it, so every note goes to the end.
        {"8053a\\г900845U135P&in14", 4, 3, "8053a\\г900845U135P&in14!1+10", "!1+10"},
        {"0736moon\\г3U12", 4, 9, "0736moon\\г3U12", ""},
    };
    for (const Case& c : cases) {
        const QString out = editor::WithRadicalNotes(u(c.info), c.digits, c.code, uses);
        EXPECT_EQ(out, u(c.expected)) << c.info;
        QString items;
        // Parsing the result again shows that the notes are read as items of their own. A note
        // swallowed by the text before it would be missing here even if the string looked right.
        for (const Item& i : ParseInfo(out).items)
            if (i.key == QLatin1Char('!') || i.key == QLatin1Char('+')) items += i.key + QString::number(i.number);
        EXPECT_EQ(items, u(c.notesRead)) << c.info;
    }
}

TEST(RadicalNotesPage, TextsForOneLanguageOnly) {
    // First 6 picks its sentence by the page's language; the picture follows
    // on the same row in both.
    PageInput in;
    in.info = u("01000a\\г2!6");
    // The callback supplies an empty meaning, so the page can be built without a database.
    in.kanjiMeaning = [](int) { return QString(); };
    for (Lang lang : {Lang::Eng, Lang::Rus}) {
        in.lang = lang;
        const Page p = BuildPage(in);
        // Row 1 is read next, so the number of rows has to be settled first.
        ASSERT_EQ(p.rows.size(), 2);
        const QString note = rowText(p.rows[1]);
        // Comparing contains with the language checks both directions: the sentence must be on the
        // page of its own language and absent from the other.
        EXPECT_EQ(note.contains(u("The original form is written in 9 strokes")), lang == Lang::Eng) << note.toStdString();
        EXPECT_EQ(note.contains(u("В оригинальной форме пишется в 9 штрихов")), lang == Lang::Rus) << note.toStdString();
        EXPECT_TRUE(note.contains(u("[1419]"))) << note.toStdString();
    }
}

namespace {

// Unlike a fixture that creates its window in its own SetUp, this one leaves the start to the base
// class and uses the beforeStart hook to clear the selection.
class RadicalNotesWindow : public testsupport::FullDatabaseWindowTest {
protected:
    void beforeStart() override { ResetRadicalSelection(); }
    void TearDown() override {
        // The window is closed before the selection is reset, so it is no longer open when that
        // shared state changes.
        closeWindow();
        ResetRadicalSelection();
        FullDatabaseWindowTest::TearDown();
    }
    // The page of the table cell that holds this code.
    QStringList pageOf(int code) {
        TRadInfo* f = qobject_cast<RadInfoPanels*>(form->RInf)->NewRInf(0);
        // Scans the cells column by column and opens the first that holds the code. A code without
        // a cell gives an empty list, which the caller treats as a failure.
        for (int h = 1; h <= radtable::ColumnCount; ++h)
            for (int v = 1; v <= radtable::RowCount; ++v)
                if (radtable::CellCode(h, v) == code) {
                    f->GiveInfo(h, v, QString(), false);
                    return f->Page->texts();
                }
        return {};
    }
};

// Joining with spaces and collapsing white space lets a phrase be found when it is split over
// several texts or lines: "Bushu" and "74." together match "Bushu 74.".
bool hasText(const QStringList& texts, const QString& part) {
    return texts.join(QLatin1Char(' ')).simplified().contains(part);
}

}  // namespace

TEST_F(RadicalNotesWindow, TreeAndRoosterPagesShowTheirNotes) {
    struct Case {
        int code;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {121, "Examples of radicals:", "Примеры радикалов:"},                         // 木
        {444, "As a character, means not", "Как иероглиф означает не"},               // 酉
        {444, "the wine jar", "кувшин для вина"},
        {722, "Bushu 74.", "Ключ 74."},                                                // 月
    };
    for (bool russian : {false, true}) {
        // The language has to be set before pageOf, since GiveInfo builds the page there. Both
        // languages are shown in the same window.
        RussianEdition = russian;
        for (const Case& c : cases) {
            const QStringList texts = pageOf(c.code);
            // Empty means that the code has no table cell or that its page has no texts, which is
            // reported apart from a missing phrase.
            ASSERT_FALSE(texts.isEmpty()) << c.code;
            EXPECT_TRUE(hasText(texts, u(russian ? c.russian : c.english)))
                << c.code << ": " << texts.join(QLatin1Char('|')).toStdString();
        }
    }
}

TEST(RadicalNotesDatabase, BothEditionsCarryTheNotes) {
    for (const char* edition : {"zorvane", "velmora"}) {
        const QString path = testsupport::FullDefaultDatabase(QString::fromLatin1(edition));
        // Skipping leaves the whole test, so a missing database for the first edition also ends
        // the run for the second.
        if (path.isEmpty()) GTEST_SKIP() << "dictionary data not installed";
        db::Connection c({QStringLiteral("Database=") + path});
        c.connect();
        const auto infoOf = [&](int code) {
            // Restricts the lookup to the row with Altern 0, so a variant row of the same radical
            // is not read by mistake. A code without such a row gives an empty string.
            db::Cursor cur(c, u("Select Info from Elements where Radical=? and Altern=0"), {qint64(code)});
            return cur.isEmpty() ? QString() : cur.field(0).asString();
        };
        // The note must be the last thing in the stored string, whereas 酉's is accepted at any
        // position.
        EXPECT_TRUE(infoOf(121).endsWith(u("!103"))) << edition << ": " << infoOf(121).toStdString();
        EXPECT_TRUE(infoOf(444).contains(u("!19"))) << edition << ": " << infoOf(444).toStdString();
        // "Also" and its pictures go on with the class sentence of 月.
        const ParsedInfo moon = ParseInfo(u("0736moon\\г") + infoOf(722));
        ASSERT_FALSE(moon.items.isEmpty()) << edition;
        EXPECT_EQ(moon.items.first().key, QLatin1Char('!')) << edition;
        EXPECT_EQ(moon.items.first().number, 1) << edition;
        // Every element of the list got its notes.
        const auto& uses = editor::ShippedRadicalNoteUses();
        int carried = 0;
        for (auto it = uses.keys.begin(); it != uses.keys.end(); ++it) {
            const QString info = infoOf(it.key());
            // The list serves both editions, so a code without stored info is passed over and not
            // counted.
            if (info.isEmpty()) continue;  // an element the edition does not build
            QString items;
            for (const Item& i : ParseInfo(u("0001a\\г") + info).items)
                if (i.key == QLatin1Char('!') || i.key == QLatin1Char('+')) items += i.key + QString::number(i.number);
            // The items are written back in the form of the list, so a lost note, an extra one or
            // a changed order makes the strings differ.
            EXPECT_EQ(items, it.value()) << edition << " " << it.key() << ": " << info.toStdString();
            ++carried;
        }
        // Makes sure the loop compared at least one element and did not skip its way through the
        // list.
        EXPECT_GT(carried, 0) << edition;
    }
}
