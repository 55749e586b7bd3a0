// What a learner sees first on the full default databases: the everyday word
// for an everyday query stands among the first few, and each word is listed
// once. An English verb is glossed "to eat", a noun "water (esp. cool ...)";
// neither may be buried under rare words or loan words glossed by the bare
// query. Skipped without the databases.

#include "common/FullDatabase.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"
#include "words/WordIndex.h"
#include "words/WordMarkup.h"
#include "words/WordSearch.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace words;

namespace {

struct Shown {
    QString writing;
    const WQType* word;
};

class Edition {
public:
    explicit Edition(const QString& name) {
        const QString path = testsupport::FullDefaultDatabase(name, &why);
        if (path.isEmpty()) return;
        conn.setDatabasePath(path);
        conn.connect(false);
        russian = db::Cursor(conn, QStringLiteral("Select * from Tango limit 0")).hasField(QStringLiteral("Russian"));
        RussianEdition = RussianData = russian;
        FormKanjiArray(conn, false);
        index.load(conn, russian ? QStringLiteral("Russian") : QStringLiteral("Meaning"));
        ready = true;
    }
    ~Edition() { RussianEdition = RussianData = false; }

    // The words in display order, with their writings.
    std::vector<Shown> search(const QString& reading, const QString& meaning, WordSearchOutcome& o) {
        RussianEdition = RussianData = russian;
        WordSearchInput in;
        in.reading = reading;
        in.meaning = meaning;
        in.russianData = in.russianEdition = russian;
        in.interfaceLanguage = russian ? 2 : 1;
        o = WordSearcher(conn, &index).run(in);
        std::vector<Shown> out;
        for (const int i : o.words.WQOrder) {
            const WQType& w = o.words.WQ[size_t(i)];
            out.push_back({DecodeWriting(w.Kana, w.K, w.Hyphens).text, &w});
        }
        return out;
    }

    bool ready = false;
    bool russian = false;
    QString why;
    db::Connection conn;
    WordIndex index;
};

std::string Head(const std::vector<Shown>& list, int n) {
    std::string s;
    for (int i = 0; i < n && i < int(list.size()); ++i) {
        const WQType& w = *list[size_t(i)].word;
        s += "\n  " + std::to_string(i + 1) + ". " + list[size_t(i)].writing.toStdString() + " [" +
             w.Reading.toStdString() + "] rank " + std::to_string(w.MngOrder ? w.MngOrder : w.RdgOrder) +
             ", utility " + std::to_string(w.Utility) + ": " + w.Meaning.left(70).toStdString();
    }
    return s;
}

struct Case {
    const char* reading;
    const char* meaning;
    const char* writings;  // "|"-separated: any of them counts
    int within;            // must stand among the first `within`
};

void Check(Edition& ed, const Case& c) {
    WordSearchOutcome o;
    const std::vector<Shown> list = ed.search(QString::fromUtf8(c.reading), QString::fromUtf8(c.meaning), o);
    const QStringList wanted = QString::fromUtf8(c.writings).split(QLatin1Char('|'));
    int at = -1;
    std::map<QString, int> times;
    for (int i = 0; i < int(list.size()); ++i) {
        if (!wanted.contains(list[size_t(i)].writing)) continue;
        if (at < 0) at = i;
        // The same writing and reading twice is one word shown twice.
        ++times[list[size_t(i)].writing + QLatin1Char('|') + list[size_t(i)].word->Reading];
    }
    const std::string query = std::string(c.reading) + c.meaning;
    EXPECT_TRUE(at >= 0 && at < c.within)
        << "\"" << query << "\": " << c.writings << " at " << at + 1 << ", not among the first " << c.within
        << Head(list, 10) << (at >= 0 ? "\n  ... " + Head(std::vector<Shown>(list.begin() + at, list.begin() + at + 1), 1) : "");
    for (const auto& [word, n] : times) EXPECT_EQ(n, 1) << "\"" << query << "\": " << word.toStdString() << " listed " << n << " times";
}

// Everyday verbs within the first five, everyday nouns within the first three.
TEST(FullDatabaseRanking, CommonEnglishWords) {
    Edition ed(QStringLiteral("zorvane"));
    if (!ed.ready) GTEST_SKIP() << ed.why.toStdString();
    const Case cases[] = {
        {"", "eat", "食べる", 5},
        {"", "eat", "食う", 5},
        {"", "to eat", "食べる", 5},
        {"", "sleep", "寝る", 5},
        {"", "walk", "歩く", 5},
        {"", "wait", "待つ", 5},
        {"", "go", "行く", 5},
        {"", "come", "来る", 5},
        {"", "read", "読む", 5},
        {"", "say", "言う|云う", 5},
        {"", "big", "大きい", 5},
        {"", "water", "水", 3},
        {"", "person", "人", 3},
        {"", "tree", "木", 3},
        {"", "fish", "魚", 3},
        {"", "study", "勉強", 3},
        {"", "dog", "犬", 3},
        // Readings.
        {"たべる", "", "食べる", 1},
        {"taberu", "", "食べる", 1},
        // The loan word ミズ "Ms" shares reading and utility with 水.
        {"みず", "", "水", 2},
        {"mizu", "", "水", 2},
        {"iku", "", "行く", 2},
    };
    for (const Case& c : cases) Check(ed, c);
}

// A common word whose first gloss is the query with synonyms after it
// ("rest; recess", "to see; to look; to watch") stands before the rarer words
// glossed by the query alone (レスト, 休符 ...).
TEST(FullDatabaseRanking, CommonWordsWithSynonyms) {
    Edition ed(QStringLiteral("zorvane"));
    if (!ed.ready) GTEST_SKIP() << ed.why.toStdString();
    const Case cases[] = {
        {"", "rest", "休み|休む", 5},
        {"", "see", "見る", 5},
        {"", "write", "書く", 5},
        {"", "mountain", "山", 3},
    };
    for (const Case& c : cases) Check(ed, c);
}

TEST(FullDatabaseRanking, RussianCommonWords) {
    Edition ed(QStringLiteral("velmora"));
    if (!ed.ready) GTEST_SKIP() << ed.why.toStdString();
    const Case cases[] = {
        {"", "есть", "食べる", 5},
        {"", "есть", "食らう", 1000},  // listed once, wherever it stands
        {"", "вода", "水", 3},
        {"", "человек", "人", 3},
        {"", "рыба", "魚", 3},
        {"", "гора", "山", 3},
        {"", "спать", "寝る", 5},
        {"", "идти", "行く", 5},
        {"", "говорить", "言う|云う", 5},
        {"たべる", "", "食べる", 1},
    };
    for (const Case& c : cases) Check(ed, c);
}

}  // namespace

