#include "data/KanjiArrays.h"
#include "editor/DefaultDatabase.h"
#include "editor/DefaultWords.h"
#include "editor/EdictImport.h"
#include "editor/EditionSchema.h"
#include "editor/KunWords.h"
#include "editor/TangoBuilder.h"
#include "editor/WordKey.h"
#include "editor/WordMaintenance.h"
#include "editor/WordTable.h"
#include "editor/widgets/TangoEditForm.h"
#include "platform/db/Database.h"
#include "toolkit/TextHelpers.h"
#include "words/WordIndex.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QRadioButton>
#include <QPair>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(FormattedOnyomi, SeparatorsVariantsAndMarks) {
    struct Case {
        const char* reading;
        bool zorvane;
        const char* expected;
        const char* hyphens;
    };
    const Case cases[] = {
        {"kan-i", true, "kan'i*(*kan*i*kani*", "-3"},
        {"kanji", true, "kanji", ""},
        {"kai*Q1", true, "kai", ""},      // Zorvane drops the i-mark
        {"kai*Q1", false, "kai*Q1", ""},  // Velmora keeps it as the mark tail
        {"shimbun", true, "shinbun", ""},
        {"jo:ho: gijutsu", true, "jo:ho:gijutsu*(*jo:ho:*gijutsu*", " 6"},
        {"a(b)c", true, "abc*(*ac*", "(1)2"},  // a one-character bracket group makes no part of its own
    };
    for (const Case& c : cases) {
        QString hy;
        EXPECT_EQ(FormattedOnyomi(u(c.reading), hy, c.zorvane), u(c.expected)) << c.reading;
        EXPECT_EQ(hy, u(c.hyphens)) << c.reading;
    }
}

TEST(PossibleFlagOfHiraganaWord, OnlyKanaWordsWithoutKatakana) {
    EXPECT_EQ(PossibleFlagOfHiraganaWord(u("0abekobe"), 0, 0), -1);
    EXPECT_EQ(PossibleFlagOfHiraganaWord(u("0^ko:hi:"), 0, 0), 0);
    EXPECT_EQ(PossibleFlagOfHiraganaWord(u("1garu"), 0, 553), 0);
    EXPECT_EQ(PossibleFlagOfHiraganaWord(QString(), 7, 0), 7);
}

TEST(FormattedMeaning, MarksReferencesAndRussianLetters) {
    WordRenumbering numbers{{12, 3}, {123456, 77}};
    QStringList messages;
    MeaningFormat zf;
    zf.kunWordBase = 264608;
    zf.numbers = &numbers;
    zf.messages = &messages;
    QString yo, uc;
    // A kun word starts with "$", an unchecked word with "!".
    EXPECT_TRUE(FormattedMeaning(264608, 3, u("word"), QString(), yo, uc, zf).startsWith(u("$")));
    EXPECT_TRUE(FormattedMeaning(5, 0, u("word"), QString(), yo, uc, zf).startsWith(u("!")));
    // A master word numbered past 90000 is not a kun word.
    EXPECT_EQ(FormattedMeaning(150000, 3, u("word"), QString(), yo, uc, zf), u("word"));
    // Word references take the edition's numbers, six-digit master numbers too.
    EXPECT_EQ(FormattedMeaning(5, 2, u("x^000012"), QString(), yo, uc, zf), u("x\\^000003"));
    EXPECT_EQ(FormattedMeaning(5, 2, u("x^0123456"), QString(), yo, uc, zf), u("x\\^000077"));
    EXPECT_TRUE(messages.isEmpty());
    // A kanji reference is left alone; an unknown word is reported and kept.
    EXPECT_EQ(FormattedMeaning(5, 2, u("^0-2403"), QString(), yo, uc, zf), u("^0-2403"));
    FormattedMeaning(9, 2, u("y^099999"), QString(), yo, uc, zf);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(u("Wrong code: y^099999    Nomer 9")));

    MeaningFormat vf = zf;
    vf.velmora = true;
    const QString m = FormattedMeaning(5, 2, u("english"), u("Ёлка и Ель, New"), yo, uc, vf);
    EXPECT_EQ(m, u("елка и ель\\,\\ New"));
    EXPECT_EQ(yo, u("1"));
    EXPECT_EQ(uc, u("1*8*"));  // Cyrillic capitals only
}

// A master with a few kanji, EDICT words, JWords and an edition database.
class TangoBuild : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        open(master, u("master.db"));
        open(edition, u("edition.db"));
        CreateMasterTables(master);
        int n = 0;
        for (const char* k : {"漢", "字", "上", "人", "会"}) {
            ++n;
            master.exec(QStringLiteral("Insert into Kanji (Nomer,Uncd,Utility,Kunyomi) values (%1,%2,60,'')")
                            .arg(n)
                            .arg(QString::fromUtf8(k).toUcs4().first()));
        }
        ctx.master = &master;
        ctx.edition = &edition;
    }
    void open(db::Connection& c, const QString& name) {
        c.setParams({u("DriverID=SQLite"), u("Database=") + dir.filePath(name)});
        c.connect(true);
    }
    void importWords(const char* text) {
        EdictReport r;
        EdictImport(master, u(text), nullptr, r);
    }
    QStringList column(db::Connection& c, const QString& sql) {
        QStringList out;
        db::Statement st(c, sql);
        while (st.step()) out << st.columnText(0);
        return out;
    }

    QTemporaryDir dir;
    db::Connection master, edition;
    BuildContext ctx;
};

TEST_F(TangoBuild, WordsInDictionaryOrderWithKeysAndMarker) {
    importWords(
        "漢字 [かんじ] /(n) kanji/Chinese characters/(P)/\n"
        "会う [あう] /(v5u) to meet/(P)/\n"
        "がき /(n) brat/\n"
        "かき /(n) persimmon/\n"
        "あい /(n) love/\n"
        "コーヒー /(n) coffee/\n"
        "人 [ひと] /(n) person/\n");
    WordTableReport wr;
    BuildJWords(ctx, wr);
    EXPECT_EQ(wr.masterWords, 7);
    EXPECT_EQ(wr.numbered, 7);
    TangoReport tr;
    RuzezazToTango(ctx, u("03/02/21"), &tr);
    EXPECT_EQ(tr.wordRows, 7);
    EXPECT_EQ(tr.commonRows, 2);

    // Japanese dictionary order: あい あう かき がき かんじ コーヒー ひと.
    EXPECT_EQ(column(edition, u("Select Reading from Tango where Section=1 and K1<>-1 order by Nomer")),
              QStringList({u("ai"), u("au"), u("kaki"), u("gaki"), u("kanji"), u("ko:hi:"), u("hito")}));

    // 漢字 is found by its two kanji numbers.
    db::Statement st(edition, u("Select Nomer,Kana,Reading,Meaning,Utility,MurmurHash,K4 from Tango where K1=? and K2=?"));
    st.bind(1, 1).bind(2, 2);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columnInt(0), 5);
    EXPECT_EQ(st.columnInt(4), 1);
    EXPECT_EQ(st.columnInt64(5), WordKey(1, 2, 0, 0, QString(), u("kanji"), st.columnText(3)));
    EXPECT_FALSE(st.step());

    // Hiragana words get K4 -1, katakana ones keep 0; uncommon words utility 10.
    EXPECT_EQ(column(edition, u("Select K4 from Tango where Reading='kaki'")), QStringList({u("-1")}));
    EXPECT_EQ(column(edition, u("Select K4 from Tango where Reading='ko:hi:'")), QStringList({u("0")}));
    EXPECT_EQ(column(edition, u("Select Utility from Tango where Reading='hito'")), QStringList({u("10")}));
    // A katakana word's "・" is a blank of its reading, inserted into the kana by the renderer.
    importWords("ディスプレー・アダプタ /(n) display adapter/\n");
    BuildJWords(ctx, wr);
    RuzezazToTango(ctx, u("03/02/21"));
    EXPECT_EQ(column(edition, u("Select Kana||'|'||Reading||'|'||Hyphens from Tango where K1=0 and K4=0")),
              QStringList({u("0^disupure:adaputa|disupure:adaputa*(*disupure:*adaputa*| 9")}));
    // The marker row carries the data's date.
    EXPECT_EQ(column(edition, u("Select Kana from Tango where K1=-1")), QStringList({u("03/02/21")}));
}

// Texts are bound, not pasted into SQL: what is stored must be what the
// escaped SQL text stores (a quote as two apostrophes, an apostrophe as
// itself), since the word display turns two apostrophes back into a quote.
TEST_F(TangoBuild, QuotesAreStoredAsTheEscapedSqlTextStoresThem) {
    importWords("あい /(n) love/\n");
    WordTableReport wr;
    BuildJWords(ctx, wr);
    const QString meaning = u("say \"hi\", it's");
    db::Statement up(master, u("Update JWords set Meaning=?, Kana=? where NewNomer>0"));
    up.bind(1, meaning).bind(2, u("0\"a'"));
    up.run();
    RuzezazToTango(ctx, QString());

    MeaningFormat zf;
    zf.kunWordBase = KunWordBase(master);
    QString yo, uc;
    const QString formatted = FormattedMeaning(1, 3, meaning, QString(), yo, uc, zf);
    const auto throughSqlText = [&](const QString& s) {
        return column(edition, u("Select '") + EscapeSqlQuotes(s) + u("'")).value(0);
    };
    const QStringList stored = column(edition, u("Select Kana||'|'||Meaning from Tango where K1<>-1"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0], throughSqlText(u("0\"a'")) + u("|") + throughSqlText(formatted));
    EXPECT_TRUE(stored[0].startsWith(u("0''a'|"))) << stored[0].toStdString();
    EXPECT_TRUE(ConvertDoubledQuotes(stored[0], true).contains(u("\"hi\""))) << stored[0].toStdString();
}

TEST_F(TangoBuild, QualityAndUtilityRules) {
    importWords("あい /(n) a/\nあう /(n) b/\nあお /(n) c/\nあか /(n) d/\n");
    master.exec(u("Update Tango set Quality=5 where Nomer=1"));
    master.exec(u("Update Tango set Quality=7 where Nomer=2"));
    master.exec(u("Update Tango set Utility=7 where Nomer=3"));
    master.exec(u("Update Tango set Quality=0, Utility=0 where Nomer=4"));  // not taken: 0 is not accepted
    WordTableReport wr;
    BuildJWords(ctx, wr);
    EXPECT_EQ(wr.masterWords, 2);  // Quality 5 and 0 never reach JWords
    EXPECT_EQ(column(master, u("Select NewNomer from JWords where Nomer=2")), QStringList({u("0")}));
    RuzezazToTango(ctx, QString());
    EXPECT_EQ(column(edition, u("Select Reading||':'||Utility from Tango where K1<>-1")), QStringList({u("ao:2")}));
}

TEST_F(TangoBuild, VelmoraLabelsEnglishMeaningsAndMarksReadings) {
    importWords("会い [あい] /(n) meeting/\n人 [ひと] /(n) person/\n");
    master.exec(u("Update Tango set Russian='встреча' where Nomer=1"));
    master.exec(u("Update Kanji set Kunyomi='1*au*' where Nomer=5"));
    ctx.target = Edition::Velmora;
    WordTableReport wr;
    BuildJWords(ctx, wr);
    EXPECT_EQ(wr.englishFallback, 1);
    TangoReport tr;
    RuzezazToTango(ctx, QString(), &tr);
    EXPECT_EQ(tr.englishFallback, 1);
    // The edition's rows say which ones show the English meaning.
    int marked = 0;
    for (const QString& m : column(edition, u("Select Russian from Tango where K1>0"))) marked += IsEnglishFallbackMeaning(m);
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(column(edition, u("Select Reading||'|'||Russian from Tango where K1>0 order by Nomer")),
              QStringList({u("ai*Q1|встреча"), u("hito|#\\англ.#&#\\n\\#\\ person")}));
}

TEST_F(TangoBuild, RebuildIsIdenticalAndFailureRollsBack) {
    importWords("漢字 [かんじ] /(n) kanji/\nあい /(n) love/\n");
    WordTableReport wr;
    BuildJWords(ctx, wr);
    RuzezazToTango(ctx, u("01/01/21"));
    const QString dump = u("Select group_concat(Nomer||K1||K2||Kana||Reading||Meaning||Hyphens||Utility||MurmurHash) "
                           "from (select * from Tango order by Nomer)");
    const QStringList first = column(edition, dump);
    RuzezazToTango(ctx, u("01/01/21"));
    EXPECT_EQ(column(edition, dump), first);

    // A JWords row the builder cannot write (a duplicate number) leaves the old table.
    master.exec(u("Update JWords set NewNomer=1"));
    EXPECT_THROW(RuzezazToTango(ctx, u("02/02/22")), db::Error);
    EXPECT_EQ(column(edition, dump), first);
}

// An edition whose word index is kept beside it gets a new word stamp with
// a new Tango, and changes to the new table count again: an index made for
// the old words is not taken for the new ones.
TEST_F(TangoBuild, ANewTangoRenewsTheWordStamp) {
    importWords("漢字 [かんじ] /(n) kanji/\nあい /(n) love/\n");
    WordTableReport wr;
    BuildJWords(ctx, wr);
    RuzezazToTango(ctx, u("01/01/21"));
    EXPECT_TRUE(words::WordStamp(edition).isEmpty()) << "no stamp where none was kept";
    words::KeepWordStamp(edition);
    const QString before = words::WordStamp(edition);
    RuzezazToTango(ctx, u("01/01/21"));
    const QString after = words::WordStamp(edition);
    EXPECT_NE(after, before);
    ASSERT_FALSE(after.isEmpty());
    RuzezazToVuzez(ctx);  // rows added to the new table
    EXPECT_NE(words::WordStamp(edition), after);
}

TEST_F(TangoBuild, NumbersPassOverTheMarkerRows) {
    master.exec(JWordsTableSql());
    master.exec(u("With recursive n(i) as (select 1 union all select i+1 from n where i<100003) "
                  "Insert into JWords (Nomer,Quality,A1,A2,A3,A4,A5,A6,KG,K1,K2,K3,K4) "
                  "select i,2,i,0,0,0,0,0,'',0,0,0,0 from n"));
    WordTableReport wr;
    AssignNumbers(ctx, wr);
    EXPECT_EQ(wr.numbered, 100003);
    EXPECT_EQ(column(master, u("Select count(*) from JWords where NewNomer in (100001,100002)")), QStringList({u("0")}));
    EXPECT_EQ(column(master, u("Select max(NewNomer) from JWords")), QStringList({u("100005")}));
}

TEST_F(TangoBuild, VuzezAndSamplesAfterTheWords) {
    importWords("あい /(n) love/\n");
    master.exec(u("Insert into Vuzez values (7,3,0,0,0,'1garu','agaru','Подниматься')"));
    master.exec(u("Insert into Vuzez values (8,0,0,0,0,'0sore','sore','это')"));
    master.exec(u("Insert into VuzezSamples values (null,7,2,3,0,0,0,'1garu','Пример ё',1)"));
    master.exec(u("Insert into VuzezSamples values (null,7,1,3,0,0,0,'1garu','первый',0)"));
    ctx.target = Edition::Velmora;
    WordTableReport wr;
    BuildJWords(ctx, wr);
    RuzezazToTango(ctx, QString());
    TangoReport tr;
    RuzezazToVuzez(ctx, &tr);
    RuzezazToVuzezSamples(ctx, &tr);
    EXPECT_EQ(tr.vuzezRows, 2);
    EXPECT_EQ(tr.sampleRows, 2);
    EXPECT_EQ(column(edition, u("Select Nomer||':'||K4||':'||Russian||':'||UC from Tango where Section=2 order by Nomer")),
              QStringList({u("7:0:$\\подниматься:2*"), u("8:-1:это:"), u("100002:0::")}));
    // Samples: numbered from 500000 in the order of their sense, marked in Hyphens.
    EXPECT_EQ(column(edition, u("Select Nomer||':'||Anchor||':'||MN||':'||Russian||':'||Hyphens||':'||Yo from Tango "
                                "where Section=8 order by Nomer")),
              QStringList({u("500000:7:1:первый::"), u("500001:7:2:пример е:1:2")}));
}

// Every builder of the word tables moves the progress bar row by row up to
// its end (the editor's "Stop" is read there), and "Stop" during the kana
// keys ends them after the row it came in, keeping the rows done.
TEST_F(TangoBuild, ProgressRunsOverTheRowsAndStopEndsTheKanaKeys) {
    importWords("あい /(n) a/\nあう /(n) b/\nあお /(n) c/\nあか /(n) d/\n");
    master.exec(u("Insert into Vuzez values (7,3,0,0,0,'1garu','agaru','Подниматься')"));
    master.exec(u("Insert into VuzezSamples values (null,7,1,3,0,0,0,'1garu','первый',0)"));
    master.exec(u("Insert into VuzezSamples values (null,7,2,3,0,0,0,'1garu','второй',0)"));
    ctx.target = Edition::Velmora;
    QList<QPair<int, int>> reports;
    ctx.progress = [&](int position, int maximum) { reports << qMakePair(position, maximum); };
    // The bar's last position for each end it was given.
    const auto ends = [&] {
        QMap<int, int> last;
        for (const auto& r : std::as_const(reports)) {
            EXPECT_LE(r.first, r.second) << "past the end";
            last[r.second] = std::max(last.value(r.second), r.first);
        }
        reports.clear();
        return last;
    };
    WordTableReport wr;
    FillJWords(ctx, wr);
    // The master's words, then the kanji by number.
    EXPECT_EQ(ends(), (QMap<int, int>{{4, 4}, {13108, 5}}));
    FillA1A6(ctx, wr);
    EXPECT_EQ(ends(), (QMap<int, int>{{4, 4}}));
    AssignNumbers(ctx, wr);
    EXPECT_EQ(ends(), (QMap<int, int>{{4, 4}}));
    RuzezazToTango(ctx, u("01/01/21"));
    EXPECT_EQ(ends(), (QMap<int, int>{{4, 4}}));
    RuzezazToVuzez(ctx);
    EXPECT_EQ(ends(), (QMap<int, int>{{1, 1}}));
    RuzezazToVuzezSamples(ctx);
    EXPECT_EQ(ends(), (QMap<int, int>{{2, 2}}));

    master.exec(u("Update JWords set A1=0, KG=''"));
    ctx.progress = [](int position, int) {
        if (position == 2) BuildStopRequested = true;
    };
    FillA1A6(ctx, wr);
    EXPECT_EQ(column(master, u("Select count(*) from JWords where A1>0")), QStringList({u("2")}));
    EXPECT_FALSE(BuildStopRequested);
    ctx.progress = nullptr;
    FillA1A6(ctx, wr);
    EXPECT_EQ(column(master, u("Select count(*) from JWords where A1>0")), QStringList({u("4")}));
}

// The editor's single "Fill in A1-A6" runs with the bar following the rows,
// and "Stop" pressed while it runs ends it; afterwards only the builders'
// buttons and not "Stop" are enabled again.
TEST_F(TangoBuild, TheSinglePassButtonTakesStop) {
    importWords("あい /(n) a/\nあう /(n) b/\nあお /(n) c/\nあか /(n) d/\n");
    WordTableReport wr;
    FillJWords(ctx, wr);
    master.exec(u("Update JWords set A1=0, KG=''"));
    TTangoEditForm form(master, false);
    form.show();
    auto* fill = form.findChild<QPushButton*>(u("FillA16Button"));
    auto* stop = form.findChild<QPushButton*>(u("StopButton"));
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(stop, nullptr);
    ASSERT_FALSE(stop->isEnabled());
    bool stopWasEnabled = false;
    QTimer::singleShot(0, &form, [&] {
        stopWasEnabled = stop->isEnabled();
        stop->click();
    });
    fill->click();
    EXPECT_TRUE(stopWasEnabled);
    const int filled = column(master, u("Select count(*) from JWords where A1>0")).value(0).toInt();
    EXPECT_GE(filled, 1);
    EXPECT_LT(filled, 4) << "Stop did not end the pass";
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(fill->isEnabled());
    EXPECT_FALSE(BuildStopRequested);
}

// A kun reading written with a dot at its end is the maintainer's to mend:
// the JWords step of a build passes the note on with the builders' others.
TEST_F(TangoBuild, TheJWordsStepPassesOnTheKunReadingsNotes) {
    importWords("あい /(n) a/\n");
    master.exec(u("Update Kanji set Utility=1, Kunyomi='1*taka.*', Meanings='high|tall', Russian='высокий|высокий' "
                  "where Nomer=3"));
    DefaultWordsReport words;
    BuildEditionStep(ctx, u("JWords"), words, nullptr);
    EXPECT_EQ(ctx.messages, QStringList({u("Dot on the end!  Nomer 3")}));
    EXPECT_EQ(words.words.messages, ctx.messages);

    // The editor shows each note as it comes; then none waits in the messages.
    QStringList shown;
    ctx.messages.clear();
    ctx.hooks.note = [&shown](const QString& text) { shown << text; };
    DefaultWordsReport again;
    BuildEditionStep(ctx, u("JWords"), again, nullptr);
    EXPECT_EQ(shown, QStringList({u("Dot on the end!  Nomer 3")}));
    EXPECT_TRUE(ctx.messages.isEmpty());
    EXPECT_TRUE(again.words.messages.isEmpty());
}

// The i-marks of Velmora readings read the kanji texts the editor lends (the
// kanji array in memory) when it lends them, else the master's.
TEST_F(TangoBuild, IMarksReadTheLentKanjiTextsElseTheMasters) {
    importWords("会い [あい] /(n) meeting/\n");
    ctx.target = Edition::Velmora;
    struct Case {
        const char* master;
        const char* lent;  // nullptr: nothing lent
        const char* reading;
    };
    const Case cases[] = {
        {"1*au*", nullptr, "ai*Q1"},
        {"", nullptr, "ai"},
        {"", "1*au*", "ai*Q1"},
        {"1*au*", "", "ai"},
    };
    for (const Case& c : cases) {
        db::Statement st(master, u("Update Kanji set Kunyomi=? where Nomer=5"));
        st.bind(1, u(c.master)).run();
        ctx.hooks = BuildHooks();
        if (c.lent) {
            const QString lent = u(c.lent);
            ctx.hooks.kunyomiOf = [lent](int n) { return n == 5 ? lent : QString(); };
            ctx.hooks.onyomiOf = [](int) { return QString(); };
        }
        WordTableReport wr;
        FillJWords(ctx, wr);
        EXPECT_EQ(column(master, u("Select Reading from JWords where Nomer=1")), QStringList({u(c.reading)}))
            << c.master << " / " << (c.lent ? c.lent : "(none)");
    }
}

// An unknown word reference in a row of Vuzez or of its samples is reported
// with the number of that row.
TEST_F(TangoBuild, AnUnknownReferenceNamesTheRowItCameFrom) {
    importWords("あい /(n) love/\n");
    master.exec(u("Insert into Vuzez values (7,3,0,0,0,'1garu','agaru','см. ^012345')"));
    master.exec(u("Insert into Vuzez values (8,3,4,0,0,'','agaru','см. ^012346')"));
    master.exec(u("Insert into VuzezSamples values (null,9,1,3,0,0,0,'1garu','см. ^054321',0)"));
    ctx.target = Edition::Velmora;
    WordTableReport wr;
    BuildJWords(ctx, wr);
    RuzezazToTango(ctx, QString());
    ctx.messages.clear();
    RuzezazToVuzez(ctx);
    RuzezazToVuzezSamples(ctx);
    EXPECT_EQ(ctx.messages, QStringList({u("Wrong code: см. ^012345    Nomer 7"), u("Wrong code: см. ^012346    Nomer 8"),
                                         u("Wrong code: см. ^054321    Nomer 9")}));
}

// Answers the build panel's modal notes with OK and keeps their texts.
class NoteBoxes {
public:
    explicit NoteBoxes(QObject* owner) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, owner, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible() || box->objectName() != QLatin1String("BuildNoteBox")) continue;
                texts << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};

// "Fill JWords" and "Build JWords" of the form: a kun reading's note comes
// in a modal box, one per note, as the scan meets it; the i-marks read the
// kanji array the program holds; "Build JWords" runs the three steps on the
// master alone (no edition file needed), each step's button taking the focus.
TEST_F(TangoBuild, TheFormsWordTableStepsShowNotesInBoxesAndNeedNoEditionFile) {
    importWords("会い [あい] /(n) meeting/\n");
    master.exec(u("Update Kanji set Utility=1, Kunyomi='1*taka.*', Meanings='high|tall', Russian='высокий|высокий' "
                  "where Nomer in (3,4)"));
    // The program holds kanji 5's kun text in memory; the master has none.
    KanjiArray.assign(KanjiArrayCapacity + 1, TKanjiArrayElement());
    KanjiArray[5].Kunyomi = u("1*au*");
    const QString editionPath = dir.filePath(u("editions/velmora.db"));
    TTangoEditForm form(master, false);
    form.EditionPath = [&](Edition) { return editionPath; };
    form.show();
    form.BuildButtonClick();
    form.findChild<QRadioButton*>(u("OnlyRussian"))->setChecked(true);
    auto* hidden = form.findChild<QLabel*>(u("HiddenMessageLabel"));
    auto* done = form.findChild<QLabel*>(u("DoneLabel"));
    auto* buildJWords = form.findChild<QPushButton*>(u("BuildJWordsButton"));
    auto* buildAll = form.findChild<QPushButton*>(u("BuildAllButton"));
    auto* newNomer = form.findChild<QPushButton*>(u("NewNomerButton"));
    ASSERT_TRUE(hidden && done && buildJWords && buildAll && newNomer);
    const QStringList notes = {u("Dot on the end!  Nomer 3"), u("Dot on the end!  Nomer 4")};

    NoteBoxes boxes(&form);
    form.findChild<QPushButton*>(u("FillJWordsButton"))->click();
    EXPECT_EQ(boxes.texts, notes);
    EXPECT_EQ(column(master, u("Select Reading from JWords where Nomer=1")), QStringList({u("ai*Q1")}));
    EXPECT_FALSE(hidden->isVisible() && hidden->text().contains(u("Dot")));

    boxes.texts.clear();
    master.exec(u("Update JWords set A1=0, NewNomer=0"));
    ASSERT_TRUE(buildJWords->isEnabled());
    buildJWords->click();
    EXPECT_EQ(boxes.texts, notes);
    const QStringList rows = column(master, u("Select count(*) from JWords"));
    EXPECT_EQ(column(master, u("Select count(*) from JWords where A1>0 and NewNomer>0")), rows);
    EXPECT_GE(rows.value(0).toInt(), 3);  // the word and the two kun words
    EXPECT_TRUE(done->isVisible());
    EXPECT_EQ(form.focusWidget(), newNomer);
    EXPECT_TRUE(buildJWords->isEnabled());
    EXPECT_TRUE(buildAll->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(editionPath));
    KanjiArray.clear();
}

// From an Italian master with OnlyRussian ticked (as its layout does) the
// rows of Vuzez and its samples keep their Italian text (the master's column
// Russian) in the edition's meanings.
TEST_F(TangoBuild, VuzezFromAnItalianMasterKeepsTheItalianText) {
    importWords("あい /(n) love/\n");
    master.exec(u("Insert into Vuzez values (7,3,0,0,0,'1garu','agaru','salire')"));
    master.exec(u("Insert into VuzezSamples values (null,7,1,3,0,0,0,'1garu','un esempio',0)"));
    ctx.italianMaster = true;
    ctx.target = Edition::Velmora;
    WordTableReport wr;
    BuildJWords(ctx, wr);
    RuzezazToTango(ctx, QString());
    RuzezazToVuzez(ctx);
    RuzezazToVuzezSamples(ctx);
    EXPECT_EQ(column(edition, u("Select Section||':'||Meaning from Tango where Section in (2,8) and length(Meaning)>0 "
                                "order by Nomer")),
              QStringList({u("2:$\\salire"), u("8:un esempio")}));
}

TEST_F(TangoBuild, MaintenancePasses) {
    importWords("あい /(n) a/\nあう /(n) b/\nあお /(n) c/\nあか /(n) d/\n");
    master.exec(u("Update Kanji set Utility=1, Compounds='1:1,2:2' where Nomer=1"));
    master.exec(u("Update Kanji set Utility=8, Compounds='1:1,2:3' where Nomer=2"));
    master.exec(u("Update Kanji set Utility=12, Compounds='1:4,1:/5' where Nomer=3"));
    EXPECT_EQ(UsagePass(master), 4);
    EXPECT_EQ(column(master, u("Select Used from Tango order by Nomer")),
              QStringList({u("3"), u("3"), u("2"), u("1")}));

    master.exec(u("Update Kanji set FreshChanges=5 where Nomer=2"));
    EXPECT_EQ(MarkFreshChanges(master, 16), 2);  // kanji 1 and 3; 2 keeps its mark, 4 and 5 have Utility 60
    EXPECT_EQ(column(master, u("Select FreshChanges from Kanji order by Nomer")),
              QStringList({u("16"), u("5"), u("16"), u("-1"), u("-1")}));

    AddBlankRecords(master);
    EXPECT_EQ(column(master, u("Select count(*) from Tango where Quality=-1 and MurmurHash=Nomer and Kana='0a'")),
              QStringList({u("100")}));
    // Free records sort last in the work table.
    EXPECT_EQ(ModifyA1A6(u("a"), -1).a[0], 99999999);

    MarkOneKanjiWords(master);
    ClearJWords(master);
}

TEST(KanaOrder, KeysAndVoicing) {
    const KanaOrderKeys k = ModifyA1A6(u("aika"), 2);
    EXPECT_EQ(k.a[0], 1020700);
    EXPECT_EQ(k.a[1], 0);
    EXPECT_EQ(k.kg, u("a"));
    EXPECT_EQ(ModifyA1A6(u("ga"), 2).a[0], ModifyA1A6(u("ka"), 2).a[0]);
    EXPECT_EQ(ModifyA1A6(u("ga"), 2).kg, u("b"));
    EXPECT_EQ(KanaToDigits(u("qu"), u("ko")), u("03"));
    EXPECT_EQ(KanaToDigits(u("qu"), QString()), u("00"));
    // Only the first variant counts; a long reading fills A2.
    EXPECT_EQ(ModifyA1A6(u("*ai*kai"), 2).a[0], 1020000);
    EXPECT_GT(ModifyA1A6(u("aiueokakikukeko"), 2).a[1], 0);
}

TEST(IMarks, KunTextsDecide) {
    const KanjiText kun = [](int n) { return n == 2 ? u("1*kau*") : n == 3 ? u("0*kai*") : QString(); };
    EXPECT_EQ(AddIMarks(u("kai"), {1, 2, 0, 0}, QString(), kun, QString()), u("kai*Q1"));
    EXPECT_EQ(AddIMarks(u("kai"), {3, 0, 0, 0}, QString(), kun, QString()), u("kai*Q1"));
    EXPECT_EQ(AddIMarks(u("kai"), {1, 0, 0, 0}, QString(), kun, QString()), u("kai"));
    EXPECT_EQ(AddIMarks(u("kanji"), {1, 2, 0, 0}, QString(), kun, QString()), u("kanji"));
    EXPECT_EQ(AddIMarks(u("kai*Q1"), {3, 0, 0, 0}, QString(), kun, QString()), u("kai*Q1"));
}

TEST(KunWords, ReadingKanaAndMeaningOfOneKunReading) {
    struct Case {
        int kanji;
        const char* kun;
        const char* english;
        int sameAsAbove;
        const char* reading;
        const char* kana;
        const char* meaning;
        bool excluded;
    };
    const Case cases[] = {
        {100, "taka.i", "high", 0, "takai", "1i", "high", false},
        {100, "a.garu", "to rise", 0, "agaru", "1garu", "to rise", false},
        {100, "ao#no*", "blue", 0, "ao", "", "*3blue", false},           // particle code before the meaning
        {100, "mizu$", "water", 0, "mizu*$", "", "water", false},        // pronunciation mark kept
        {100, "mi$zu", "water", 0, "mi", "", "water", true},             // "$" inside: not a word
        {2262, "hazu", "reason", 0, "hazu", "", "reason", true},         // a fixed exclusion
        {100, "kai*Q1", "shell", 0, "kai*Q1", "", "shell", false},       // i-marks after the reading
        {100, "taka.i*Q1", "high", 0, "takai*Q1", "1i", "high", false},  // ... after the okurigana
        {100, "taka.iQ1", "high", 0, "takai*Q1", "1i", "high", false},
        {100, "ue", "#see above#", 90005, "ue", "", "^090005_", false},  // the kun before made a word
        {100, "ue", "#see above#", 0, "ue", "", "", true},               // ... or did not
        {100, "ki", "x~y!!z {hidden} w", 0, "ki", "", "x*y/z w", false},
        // Two readings carry fixed meanings; the same reading of another kanji does not.
        {2704, "momme", "unit", 0, "momme", "", "&unit of weight(3.75 g)&old monetary unit(1/60 ryo) ^427218", false},
        {2403, "tsuki", "luck", 0, "tsuki", "", "&luck^^&^0-2403-\"ite\"", false},
        {100, "tsuki", "luck", 0, "tsuki", "", "luck", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kun);
        const KunWord w = BuildKunWord(c.kanji, u(c.kun), u("ru"), u(c.english), c.sameAsAbove, nullptr);
        EXPECT_EQ(w.excluded, c.excluded);
        if (c.excluded) continue;
        EXPECT_EQ(w.reading, u(c.reading));
        EXPECT_EQ(w.kana, u(c.kana));
        EXPECT_EQ(w.english, u(c.meaning));
        if (c.kanji == 2403) {
            EXPECT_EQ(w.russian, u("&удача,везение^^&^0-2403-\"ite\""));
        }
    }
    QStringList messages;
    BuildKunWord(77, u("sora."), u("небо"), u("sky"), 0, &messages);
    EXPECT_EQ(messages, QStringList({u("Dot on the end!  Nomer 77")}));
}

// References in a kun text: those written after the reading follow the
// whole meaning; "^_" d and "^::" f l ones follow the text of their
// sub-meanings. Kanji references read "^" kind "-" number (with the
// okurigana), words "^" kind and their number.
TEST(KunWords, ReferencesOfTheWordAndOfItsSubMeanings) {
    struct Case {
        const char* kun;
        const char* english;
        const char* meaning;
    };
    const Case cases[] = {
        // Sub-meanings: the kun's okurigana, a label, a section's own okurigana.
        {"taka.i^_2s1234", "&high&tall", "&high&tall^s-1234-\"i\""},
        {"ao^_1^#", "&blue&green", "&blue^#&green"},
        {"ao^_1s1234-\"ku\"^::23a2345", "&a&b&c", "&a^s-1234-\"ku\"&b^a-2345-\"ku\"&c^a-2345-\"ku\""},
        // Katakana before the kanji is passed; further kanji only by the word's number.
        {"ao^_2s\"^ka\"1234", "&a&b", "&a&b^s-1234"},
        {"ao^_1s1234-5678=12345", "&a&b", "&a^s-1234^s12345&b"},
        {"ao^_1s1234-5678", "&a&b", "&a&b"},
        {"ao^_1s1234^31235", "&a&b", "&a^s-1234^3-1235&b"},
        {"ao^::12s1234-5678=12345", "&a&b", "&a^s12345&b^s12345"},
        {"ao^::12s1234-5678", "&a&b", "&a&b"},
        // One meaning: the addendum of a single part is not written.
        {"ao^_1s1234", "blue", "blue"},
        // After the reading: alternatives, words of several kanji, own okurigana.
        {"taka.i^01234/5678", "high", "high^0-1234-\"i\"^0-5678-\"i\""},
        {"ao^01234-5678=12345", "blue", "blue^012345"},
        {"ao^01234-\"ku\"", "blue", "blue^0-1234-\"ku\""},
        {"ao^01234-\"ku\"-5678", "blue", "blue"},
        {"ao^+s1234^-31235^:a2345", "blue", "blue^s-1234^3-1235^a-2345"},
        {"ao^!#^!01234", "blue", "blue^#^0-1234"},
        // A "+" before the reading gives the reference the okurigana い.
        {"+taka^01234", "high", "high^0-1234-\"qi\""},
        {"+taka^01234-5678=12345", "high", "high^012345"},
        // Kana before a kanji, or a "^::" section, ends the references after the reading.
        {"ao^01234^0\"ka\"1235^31236", "blue", "blue^0-1234"},
        {"ao^s\"ka\"1234", "blue", "blue"},
        {"ao^01234^::12s2345", "&a&b", "&a^s-2345&b^s-2345 ^0-1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kun);
        const KunWord w = BuildKunWord(100, u(c.kun), u("ru"), u(c.english), 0, nullptr);
        ASSERT_FALSE(w.excluded);
        EXPECT_EQ(w.english, u(c.meaning));
    }
    // The okurigana a section brings is the word's too.
    EXPECT_EQ(BuildKunWord(100, u("+taka^01234"), u("ru"), u("high"), 0, nullptr).kana, u("1qi"));
}

TEST(KunWords, MeaningRewriterBracketsAndAddenda) {
    struct Case {
        const char* meaning;
        const char* expected;
    };
    KunAddenda ad;
    ad[1] = u("^0-1234");
    const Case cases[] = {
        {"&a&b", "&a^0-1234&b"},
        {"(#rare) word", "(#rare#)word"},     // "(#" closes the italics at its ")"
        {"big+:small", "big small"},          // the right-aligned references' ":"
        {"(a#+#b)", "(a b)"},                 // an italic label's "#"s inside brackets
        {"a#b", "a#b"},
    };
    for (const Case& c : cases) {
        bool parts = false, excluded = false;
        EXPECT_EQ(RewriteKunMeaning(u(c.meaning), 0, QString(), ad, parts, excluded), u(c.expected)) << c.meaning;
        EXPECT_FALSE(excluded);
    }
}

}  // namespace
