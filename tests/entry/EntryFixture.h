#pragma once
// Small edition databases for the entry tests: table Kanji as the builders
// create it (the Zorvane or the Velmora column names) and rows given per test.

#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "entry/widgets/Entry.h"
#include "platform/db/Database.h"
#include "settings/TranscriptionSettings.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace db {
class Connection;
}

namespace entrytest {

// Column values of one Kanji row by column name; the rest stay NULL/default.
using KanjiRowValues = std::map<QString, QString>;

class KanjiFixture {
public:
    explicit KanjiFixture(bool velmoraNames = false);
    ~KanjiFixture();
    void addRow(int nomer, const KanjiRowValues& values);
    db::Connection& connection() { return *m_conn; }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<db::Connection> m_conn;
};

// An entry test's program state: nothing left by another test, English,
// the default transcription and entry options, no session history.
class FreshEntryState : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ClearKanjiArrays();
        SessionHistory.clear();
        CurrentTranscriptionSettings = TranscriptionSettings{};
        CurrentEntryOptions = EntryOptions{};
        InterfaceLanguage = LangEnglish;
    }
    void TearDown() override {
        ResetProgramState();
        ClearKanjiArrays();
    }
    // 水 (kanji 1) with ten kuns and this many meanings: too tall for one
    // column; with the compounds, its words are those of the table above.
    static void addLongWater(KanjiFixture& f, int meaningCount = 30, bool withCompounds = true);
    // A words table holding 水食 "suishoku" (kanji 1 and 2).
    static void addWords(db::Connection& c) {
        c.exec(QStringLiteral(
            "Create table Tango (Nomer integer primary key, Section integer default 1, Anchor integer "
            "default 0, K1 integer default 0, K2 integer default 0, K3 integer default 0, K4 integer "
            "default 0, Kana, Reading, Meaning, Hyphens, Yo, MN integer default 0, Utility integer "
            "default 10, UC, MurmurHash bigint)"));
        c.exec(QStringLiteral(
            "Insert into Tango (Nomer,K1,K2,Kana,Reading,Meaning) values (100,1,2,'12','suishoku','water and food')"));
    }
};

}  // namespace entrytest
