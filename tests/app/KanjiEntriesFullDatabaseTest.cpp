// Kanji entries of the full default databases, made by the program's own
// maker from the Debian dictionary files: groups, readings, meanings and
// compounds of known kanji, and readings shown once on every entry.
#include "entry/EntryComposer.h"
#include "entry/EntryText.h"
#include "entry/KanjiRowDecoder.h"
#include "entry/widgets/Entry.h"
#include "platform/db/Database.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "toolkit/Syllables.h"
#include "toolkit/Transcription.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include "common/FullDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }


class FullKanjiEntries : public ::testing::Test {
protected:
    // False when the test must stop: skipped (no dictionary data) or failed
    // (the maker failed); the caller returns at once, before any query.
    [[nodiscard]] bool open(const char* edition) {
        QString why;
        path = testsupport::FullDefaultDatabase(u(edition), &why);
        if (path.isEmpty()) {
            if (!HasFailure()) [&] { GTEST_SKIP() << why.toStdString(); }();
            return false;
        }
        conn = testsupport::ConnectedDatabase(path);
        FormKanjiArray(*conn, false);  // the kanji of every number, as the main window has them
        return true;
    }
    int nomerOf(const char* kanji) {
        db::Cursor c(*conn, u("Select Nomer from Kanji where Uncd=?"), {qint64(u(kanji).toUcs4().value(0))});
        return c.isEmpty() ? 0 : c.field(0).asInteger();
    }
    QString column(int nomer, const char* name) {
        db::Cursor c(*conn, u("Select ") + u(name) + u(" from Kanji where Nomer=?"), {nomer});
        return c.isEmpty() ? QString() : c.field(0).asString();
    }
    DecodedKanji decode(int nomer, bool velmora) {
        KanjiRowColumns row;
        row.Compounds = column(nomer, "Compounds");
        row.Kunyomi = column(nomer, "Kunyomi");
        row.MeaningsColumn = column(nomer, velmora ? "Russian" : "Meanings");
        row.UC = column(nomer, "UC");
        row.Yo = column(nomer, "Yo");
        row.KunUtility = column(nomer, "KunUtility");
        DecodeOptions o;
        o.RussianEdition = o.RussianData = velmora;
        return InitialDecoding(row, o);
    }

    QString path;
    std::unique_ptr<db::Connection> conn;
};

TEST_F(FullKanjiEntries, RestHasItsGradeReadingsMeaningAndCompounds) {
    if (!open("zorvane")) return;
    const int yasumu = nomerOf("休");
    ASSERT_GT(yasumu, 0);
    EXPECT_EQ(column(yasumu, "Utility"), u("1"));
    EXPECT_FALSE(column(yasumu, "Nick").isEmpty());

    // On キュウ, its only On reading.
    EXPECT_EQ(column(yasumu, "Onyomi"), u("*") + KanaTextToNotation(u("きゅう")) + u("*"));
    EXPECT_EQ(ReadingToKanaText(u("kyu:"), false), u("きゅう"));

    const DecodedKanji d = decode(yasumu, false);
    ASSERT_FALSE(d.DataError) << d.ErrorText.toStdString();
    // Kun やす.む: the kanji with the okurigana む.
    bool yasuMu = false;
    for (int k = 1; k <= d.kunCount(); ++k) {
        const KunHeader h = ParseKunHeader(d.KunArray[k], yasumu);
        if (h.WrittenWord == u("休") && ReadingToKanaText(h.OkuriganaKana, false) == u("む") &&
            d.KunArray[k].startsWith(u("yasu.mu")))
            yasuMu = true;
    }
    EXPECT_TRUE(yasuMu) << column(yasumu, "Kunyomi").toStdString();
    // The meaning "rest".
    bool rest = false;
    for (int m = 1; m <= d.meaningCount(); ++m) rest = rest || d.MeaningArray[m] == u("rest");
    EXPECT_TRUE(rest) << column(yasumu, "Meanings").toStdString();
    // At least three compounds, each a word of Tango written with 休.
    int compounds = 0;
    for (int slot = 1; slot <= MaxMeanings; ++slot) {
        if (d.CompoundArray[slot].isEmpty()) continue;
        for (const QString& item : d.CompoundArray[slot].split(u(","))) {
            const qint64 word = item.section(u(":"), 1).toLongLong();
            db::Cursor w(*conn, u("Select K1,K2,K3,K4 from Tango where Nomer=?"), {word});
            ASSERT_FALSE(w.isEmpty()) << item.toStdString();
            bool has = false;
            for (int i = 0; i < 4; ++i) has = has || w.field(i).asInteger() == yasumu;
            EXPECT_TRUE(has) << item.toStdString();
            ++compounds;
        }
    }
    EXPECT_GE(compounds, 3);
    EXPECT_LE(compounds, 10);

    // The entry itself: an edited one, not the provisional notice.
    TEntry entry;
    entry.resize(520, 700);
    entry.setConnection(conn.get());
    entry.InsertEntry(yasumu);
    ASSERT_EQ(entry.CurrentKanji, yasumu);
    EXPECT_FALSE(entry.findChild<QFrame*>(u("NotInDBRectangle"))->isVisibleTo(&entry));
    EXPECT_TRUE(entry.PlainTextLines.join(u("\n")).contains(u("rest"))) << entry.PlainTextLines.join(u("\n")).toStdString();
}

TEST_F(FullKanjiEntries, GroupsOfJoyoAndRareKanji) {
    if (!open("zorvane")) return;
    // Jouyou kanji outside the grades: levels 7-10.
    for (const char* k : {"亜", "嵐", "曖", "拶"}) {
        const int g = column(nomerOf(k), "Utility").toInt();
        EXPECT_TRUE(g >= 7 && g <= 10) << k << " " << g;
    }
    // A rare kanji is not yet edited and shows the provisional notice.
    db::Cursor rare(*conn, u("Select Nomer from Kanji where Utility between 60 and 63 and Nomer>3000 order by Nomer"));
    ASSERT_FALSE(rare.isEmpty());
    const int r = rare.field(0).asInteger();
    EXPECT_TRUE(column(r, "Nick").isEmpty());
    TEntry entry;
    entry.resize(520, 700);
    entry.setConnection(conn.get());
    entry.InsertEntry(r);
    ASSERT_EQ(entry.CurrentKanji, r);
    EXPECT_TRUE(entry.findChild<QFrame*>(u("NotInDBRectangle"))->isVisibleTo(&entry));

    // The scope counts: the edited kanji are many, the Jouyou levels full.
    db::Cursor levels(*conn, u("Select count(*) from Kanji where Utility between 7 and 10"));
    EXPECT_EQ(levels.field(0).asInteger(), 1110);
    db::Cursor grades(*conn, u("Select count(*) from Kanji where Utility between 1 and 6"));
    EXPECT_EQ(grades.field(0).asInteger(), 1026);
    db::Cursor edited(*conn, u("Select count(*) from Kanji where Nick<>''"));
    EXPECT_GT(edited.field(0).asInteger(), 2500);
}

// Every kanji, edited or not: no reading stands twice among its On readings
// or among its kun readings as the entry shows them.
TEST_F(FullKanjiEntries, NoKanjiShowsTheSameReadingTwice) {
    if (!open("zorvane")) return;
    db::Statement all(*conn, u("Select Nomer,Onyomi,Kunyomi from Kanji order by Nomer"));
    int kanji = 0;
    int failures = 0;
    while (all.step()) {
        ++kanji;
        const int nomer = all.columnInt(0);
        QSet<QString> seen;
        const OnReadings on = ParseOnReadings(all.columnText(1), false);
        for (const OnItem& item : on.Items) {
            if (item.Punctuation) continue;
            if (seen.contains(item.Text) && ++failures < 10) ADD_FAILURE() << "On twice in kanji " << nomer;
            seen.insert(item.Text);
        }
        KanjiRowColumns row;
        row.Kunyomi = all.columnText(2);
        const DecodedKanji d = InitialDecoding(row, DecodeOptions());
        QSet<QString> kuns;
        for (int k = 1; k <= d.kunCount(); ++k) {
            // What the entry shows of a kun: its written form and its transcription.
            const KunHeader h = ParseKunHeader(d.KunArray[k], nomer);
            const QString shown = h.PrefixKana + h.WrittenWord + h.OkuriganaKana + u("|") + h.TranscriptionSource;
            if (kuns.contains(shown) && ++failures < 10)
                ADD_FAILURE() << "kun " << shown.toStdString() << " twice in kanji " << nomer;
            kuns.insert(shown);
        }
    }
    EXPECT_EQ(kanji, 13108);
    EXPECT_EQ(failures, 0);
}

TEST_F(FullKanjiEntries, VelmoraShowsRussianMeaningsWhereTheWordsGiveThem) {
    if (!open("velmora")) return;
    auto cyrillic = [](const QString& s) {
        for (const QChar c : s)
            if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
        return false;
    };
    const int yasumu = nomerOf("休");
    EXPECT_EQ(column(yasumu, "Utility"), u("1"));
    EXPECT_FALSE(column(yasumu, "RusNick").isEmpty());
    int russian = 0;
    db::Statement all(*conn, u("Select Nomer from Kanji where RusNick<>''"));
    while (all.step()) {
        const DecodedKanji d = decode(all.columnInt(0), true);
        ASSERT_FALSE(d.DataError) << all.columnInt(0);
        if (cyrillic(d.MeaningArray[1])) ++russian;
    }
    EXPECT_GT(russian, 100);

    TEntry entry;
    entry.resize(520, 700);
    entry.setConnection(conn.get());
    const bool saved = RussianData;
    RussianData = true;
    entry.InsertEntry(nomerOf("親"));
    RussianData = saved;
    EXPECT_FALSE(entry.findChild<QFrame*>(u("NotInDBRectangle"))->isVisibleTo(&entry));
    EXPECT_FALSE(entry.PlainTextLines.isEmpty());
}

}  // namespace
