// What the pages of the full default database show a user: name readings and
// links to other kanji on the kanji entries, Japanese names, classical
// numbers and full forms on the radical pages. Skipped without the Debian
// dictionary files.
#include "data/CodeBook.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "editor/RadicalNames.h"
#include "entry/widgets/Entry.h"
#include "platform/db/Database.h"
#include "radicals/RadicalPage.h"
#include "toolkit/RadInfoString.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"

#include "common/FullDatabase.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class DefaultDatabasePages : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        path = testsupport::FullDefaultDatabase(u("zorvane"), &why);
        if (path.isEmpty()) GTEST_SKIP() << why.toStdString();
        conn = testsupport::ConnectedDatabase(path);
        FormKanjiArray(*conn, false);
    }
    int nomerOf(const char* kanji) {
        db::Cursor c(*conn, u("Select Nomer from Kanji where Uncd=?"), {qint64(u(kanji).toUcs4().value(0))});
        return c.isEmpty() ? 0 : int(c.field(0).asInteger());
    }
    // The plain-text copy of the kanji's entry as the entry view makes it.
    QString entryText(const char* kanji) {
        TEntry entry;
        entry.resize(620, 800);
        entry.setConnection(conn.get());
        const int n = nomerOf(kanji);
        EXPECT_GT(n, 0) << kanji;
        entry.InsertEntry(n);
        EXPECT_EQ(entry.CurrentKanji, n);
        return entry.PlainTextLines.join(u("\n"));
    }
    QString path;
    std::unique_ptr<db::Connection> conn;
};

TEST_F(DefaultDatabasePages, EntriesShowNameReadings) {
    // 生 and 国 have readings in names; 休's are none.
    for (const char* k : {"生", "国"}) {
        const QString text = entryText(k);
        EXPECT_TRUE(text.contains(u("In names:"))) << k << "\n" << text.toStdString();
    }
    EXPECT_FALSE(entryText("休").contains(u("In names:")));
}

TEST_F(DefaultDatabasePages, EntriesLinkOldAndNewForms) {
    struct Case {
        const char* kanji;
        const char* linked;
        const char* caption;
    };
    const Case cases[] = {
        {"国", "國", "Obsolete form"},
        {"國", "国", "Obsolete form of"},
        {"学", "學", "Obsolete form"},
    };
    for (const Case& c : cases) {
        const QString text = entryText(c.kanji);
        EXPECT_TRUE(text.contains(u(c.linked))) << c.kanji << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(u(c.caption))) << c.kanji << "\n" << text.toStdString();
    }
}

TEST_F(DefaultDatabasePages, RadicalPagesShowJapaneseNamesNumbersAndFullForms) {
    struct Case {
        const char* shape;
        const char* japanese;  // kana, names joined by "・"
        const char* bushu;
        const char* fullForm;  // the kanji a "Full form:" picture shows, "" none
    };
    const Case cases[] = {
        {"木", "きへん・き", "75", ""},
        {"口", "くちへん・くち", "30", ""},
        {"亻", "にんべん", "9", "人"},
        {"氵", "さんずい", "85", "水"},
    };
    TRadInfoStrings infos(*conn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        int code = 0;
        for (const CodeBookEntry* e : ShippedCodeBook().byShape(u(c.shape)))
            if (code == 0 || e->column > 0) code = e->code;
        ASSERT_GT(code, 0);
        int strokes = 0;
        const QString info = infos.RadInfoStringByCode(code, strokes);
        ASSERT_FALSE(info.isEmpty());
        radpage::PageInput in;
        in.info = info;
        in.transcribe = [](const QString& romaji) {
            QStringList words;
            for (const QString& w : romaji.split(u(",")))
                words << ReadingToKanaText(w, false);
            return words.join(u("・"));
        };
        in.kanaNames = true;
        const radpage::Page page = radpage::BuildPage(in);
        EXPECT_EQ(page.japaneseNick, u(c.japanese)) << info.toStdString();
        EXPECT_TRUE(page.bushuText.contains(u(c.bushu))) << page.bushuText.toStdString();
        bool full = false;
        for (const radpage::Row& r : page.rows) {
            bool heading = false;
            for (const radpage::Segment& s : r.segments) {
                if (s.kind == radpage::Segment::Text && s.text.contains(u("Full form"))) heading = true;
                if (heading && s.kind == radpage::Segment::Picture && s.glyph == nomerOf(c.fullForm)) full = true;
            }
        }
        EXPECT_EQ(full, *c.fullForm != 0) << info.toStdString();
    }
}

TEST_F(DefaultDatabasePages, EveryRadicalsNumberFullFormAndJapaneseNameAgreeWithTheirSources) {
    // The sources the maker reads: the code book (a form that is no kanji
    // belongs to the classical radical of its bushu field) and the list of
    // Japanese names (names per classical radical).
    QHash<int, QStringList> namesOfNumber;  // in reading notation
    QHash<QString, int> mainFormNumber;
    for (const editor::RadicalNameLine& l : editor::ShippedRadicalNames()) {
        for (const QString& n : l.names) namesOfNumber[l.number] << KanaTextToNotation(n);
        if (l.mainForm) mainFormNumber.insert(l.shape, l.number);
    }
    const CodeBook& book = ShippedCodeBook();
    QStringList wrong;
    int numbered = 0, fullForms = 0, named = 0;
    db::Statement st(*conn, u("Select Radical, Info, Jap from Elements group by Radical"));
    while (st.step()) {
        const CodeBookEntry* e = book.byCode(st.columnInt(0));
        if (!e) continue;
        const QString what = e->shape + u(" (code ") + QString::number(e->code) + u("): ");
        const radpage::ParsedInfo p = radpage::ParseInfo(st.columnText(1));
        QList<int> numbers;
        for (const radpage::Item& it : p.items)
            if (it.key == QLatin1Char('#'))
                for (const QString& n : it.text.split(QLatin1Char('/'))) numbers << n.toInt();
        if (numbers.isEmpty()) continue;
        ++numbered;
        if (e->kanji == 0 && e->bushu > 0 && numbers != QList<int>{e->bushu})
            wrong << what + u("Bushu %1, the code book %2").arg(numbers.value(0)).arg(e->bushu);
        // "Full form:" shows the radical itself, of the same number.
        for (const radpage::Item& it : p.items) {
            if (it.key != QLatin1Char('V') || it.number != 8 || it.refs.isEmpty()) continue;
            ++fullForms;
            // The picture's link is "-" and the full form's code.
            const CodeBookEntry* full = book.byCode(it.refs.first().link.mid(1).toInt());
            // An off-table code of a radical's own shape may lack its number (齒).
            const bool ofNumber = full && (full->bushu != 0 ? numbers.contains(full->bushu)
                                                            : numbers.contains(mainFormNumber.value(full->shape)));
            if (!full || full->glyph != it.refs.first().glyph.toInt() || !ofNumber)
                wrong << what + u("full form %1 is not the radical of Bushu %2")
                                    .arg(full ? full->shape : it.refs.first().link)
                                    .arg(numbers.value(0));
        }
        // Its Japanese name is a name of its radical (a kanji's own reading may follow).
        const QString first = st.columnText(2).section(QLatin1Char(','), 0, 0);
        if (first.isEmpty()) continue;
        ++named;
        bool known = false;
        for (int n : numbers) known = known || namesOfNumber.value(n).contains(first);
        if (!known && e->kanji == 0) wrong << what + u("Japanese name %1 is no name of Bushu %2").arg(first).arg(numbers.value(0));
    }
    // Each of the 214 radicals has its number and name; the check saw the forms' full forms.
    EXPECT_GE(numbered, 214);
    EXPECT_GE(named, 214);
    EXPECT_GT(fullForms, 0);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " radicals disagree with their sources:\n"
                                 << wrong.join(u("\n")).toStdString();
}

}  // namespace

namespace {

// The rows of a radical page as text, pictures as "[glyph]".
QString radicalPageText(const TRadInfoStrings& infos, const char* shape) {
    int code = 0;
    for (const CodeBookEntry* e : ShippedCodeBook().byShape(QString::fromUtf8(shape)))
        if (code == 0 || e->column > 0) code = e->code;
    int strokes = 0;
    radpage::PageInput in;
    in.info = const_cast<TRadInfoStrings&>(infos).RadInfoStringByCode(code, strokes);
    QStringList lines;
    for (const radpage::Row& r : radpage::BuildPage(in).rows) {
        QString line;
        for (const radpage::Segment& s : r.segments)
            line += s.kind == radpage::Segment::Picture ? QStringLiteral("[%1]").arg(s.glyph) : s.text;
        lines << line;
    }
    return lines.join(QStringLiteral("\n"));
}

TEST_F(DefaultDatabasePages, RadicalPagesShowSemanticRolesVariantsAndLookAlikes) {
    TRadInfoStrings infos(*conn);
    const struct {
        const char* shape;
        std::vector<const char*> lines;  // each the start of a line of the page
    } cases[] = {
        // 朩 is an element picture; 氵 and 忄 the pictures of their cells.
        {"木", {"Common semantic component  (position: left", "Variant: [8351]"}},
        {"亻", {"Common semantic component  (position: left).", "Full form: [1455]"}},
        {"口", {"Common semantic component  (position: left"}},
        {"水", {"Reduced forms: [8474]", "Not to be confused with kanji "}},
        {"心", {"Reduced forms: [7601]"}},
        {"土", {"Not to be confused with kanji "}},
    };
    for (const auto& c : cases) {
        const QString text = radicalPageText(infos, c.shape);
        for (const char* line : c.lines)
            EXPECT_TRUE(text.contains(QLatin1Char('\n') + u(line)) || text.startsWith(u(line)))
                << c.shape << " lacks \"" << line << "\" in\n" << text.toStdString();
    }
}

TEST_F(DefaultDatabasePages, RadicalPagesAreNamedForTheElementNotForTheKanjisMeaning) {
    // The kanji's first meaning ("west" for 酉, "month" for 月) is another word.
    const struct {
        const char* shape;
        const char* name;
    } cases[] = {
        {"酉", "Sake jar"}, {"隹", "Bird"}, {"辰", "Sign of the dragon"},
        {"戈", "Halberd"},  {"月", "Moon, flesh"}, {"歹", "Bad"},
    };
    TRadInfoStrings infos(*conn);
    for (const auto& c : cases) {
        int code = 0;
        for (const CodeBookEntry* e : ShippedCodeBook().byShape(u(c.shape)))
            if (code == 0 || e->column > 0) code = e->code;
        ASSERT_GT(code, 0) << c.shape;
        int strokes = 0;
        radpage::PageInput in;
        in.info = infos.RadInfoStringByCode(code, strokes);
        EXPECT_EQ(radpage::BuildPage(in).nick, u(c.name)) << c.shape << " " << in.info.toStdString();
    }
}

TEST_F(DefaultDatabasePages, EntriesShowEachOldFormOnceAndNoBareUnitReadings) {
    const QString treasure = entryText("宝");
    EXPECT_EQ(treasure.count(u("Obsolete form")), 1) << treasure.toStdString();
    EXPECT_TRUE(treasure.contains(u("寶"))) << treasure.toStdString();
    const QString flour = entryText("粉");
    EXPECT_FALSE(flour.contains(u("deshimetoru"))) << flour.toStdString();
    EXPECT_TRUE(flour.contains(u("[kona]"))) << flour.toStdString();
}

}  // namespace

namespace {



class VelmoraDatabasePages : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        const QString path = testsupport::FullDefaultDatabase(u("velmora"), &why);
        if (path.isEmpty()) GTEST_SKIP() << why.toStdString();
        conn = testsupport::ConnectedDatabase(path);
        ResetProgramState();
        RussianEdition = true;
        RussianData = true;
        FormKanjiArray(*conn, false);
    }
    void TearDown() override {
        ResetProgramState();
        RussianEdition = false;
        RussianData = false;
    }
    std::unique_ptr<db::Connection> conn;
};

TEST_F(VelmoraDatabasePages, NoKanjiWithRussianTextHasAnEnglishNick) {
    db::Statement st(*conn, u("Select Uncd, RusNick, Russian from Kanji where RusNick<>''"));
    QStringList english;
    int russianNicks = 0;
    while (st.step()) {
        const QString nick = st.columnText(1);
        if (ContainsCyrillicLetter(nick)) ++russianNicks;
        const char32_t kanji = char32_t(st.columnInt(0));
        // The label of an English kun translation is no Russian text.
        const QString russian = st.columnText(2).remove(u("англ."));
        if (ContainsLatinLetter(nick) && ContainsCyrillicLetter(russian))
            english << QString::fromUcs4(&kanji, 1) + u(" ") + nick;
    }
    EXPECT_GT(russianNicks, 0);
    EXPECT_TRUE(english.isEmpty()) << english.size() << " English nicks beside Russian meanings: "
                                   << english.mid(0, 30).join(u(", ")).toStdString();
}

TEST_F(VelmoraDatabasePages, EntryHeadersNameTheKanjiInRussian) {
    auto header = [&](const char* kanji) {
        db::Cursor c(*conn, u("Select Nomer from Kanji where Uncd=?"), {qint64(u(kanji).toUcs4().value(0))});
        EXPECT_FALSE(c.isEmpty()) << kanji;
        TEntry entry;
        entry.resize(620, 800);
        entry.setConnection(conn.get());
        entry.InsertEntry(int(c.field(0).asInteger()));
        return entry.PlainTextLines.value(0);
    };
    // 逢, 悪 and 休 have no Russian word of their own, only Russian kun
    // translations; 一 has its own.
    for (const char* k : {"逢", "悪", "休", "暗", "一"}) {
        const QString h = header(k);
        const QString nick = h.section(u(" | "), 0, 0);
        EXPECT_TRUE(ContainsCyrillicLetter(nick) && !ContainsLatinLetter(nick)) << k << ": " << h.toStdString();
    }
    // 映 has no Russian text at all in the data: its English nick stands in
    // rather than an empty header.
    db::Cursor c(*conn, u("Select Russian from Kanji where Uncd=?"), {qint64(0x6620)});
    ASSERT_FALSE(c.isEmpty());
    if (!ContainsCyrillicLetter(c.field(0).asString())) {
        const QString h = header("映");
        EXPECT_TRUE(h.section(u(" | "), 0, 0).contains(u("Reflect"), Qt::CaseInsensitive)) << h.toStdString();
    }
}

}  // namespace
