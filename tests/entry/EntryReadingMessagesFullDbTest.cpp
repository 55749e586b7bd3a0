// Every kanji entry of both full default databases, in each script the
// transcription settings offer, draws its readings and compounds without a
// reading message: a "Wrong syllable" or "Strange symbol" on public data
// would be a fault of the data or of the decoding, and the user would get a
// box for it.
#include "common/FullDatabase.h"
#include "common/ProgramGlobals.h"
#include "common/TestSupport.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/widgets/Entry.h"
#include "platform/db/Database.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/Syllables.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

struct Scope {
    testsupport::ProgramGlobalsScope globals;
    bool russianData = RussianData, russianEdition = RussianEdition;
    TranscriptionSettings transcription = CurrentTranscriptionSettings;
    Scope(bool velmora, TranscriptionScript script) {
        RussianData = RussianEdition = velmora;
        CurrentTranscriptionSettings = TranscriptionSettings{};
        CurrentTranscriptionSettings.Script = script;
        BoF.fill(GlyphSourceSheets);  // the sheets also check each code against their table
    }
    ~Scope() {
        SetReadingMessageSink({});
        RussianData = russianData;
        RussianEdition = russianEdition;
        CurrentTranscriptionSettings = transcription;
    }
};

using Param = std::tuple<const char*, TranscriptionScript>;

class FullEntryReadings : public ::testing::TestWithParam<Param> {};

TEST_P(FullEntryReadings, NoEntryReportsAMalformedReading) {
    const auto [edition, script] = GetParam();
    const QString path = testsupport::FullDefaultDatabase(u(edition));
    if (path.isEmpty()) GTEST_SKIP() << "kanjidic-xml or edict is not installed";
    Scope scope(QByteArray(edition) == "velmora", script);
    db::Connection conn({u("Database=") + path});
    conn.connect();
    FormKanjiArray(conn, false);
    QStringList messages;
    int current = 0;
    SetReadingMessageSink([&](const QString& m) {
        if (messages.size() < 20) messages << QStringLiteral("kanji %1: %2").arg(current).arg(m);
        else if (messages.size() == 20) messages << QStringLiteral("...");
    });
    TEntry entry;
    entry.resize(520, 700);
    entry.setConnection(&conn);
    DrawnKanaText.clear();
    db::Statement all(conn, u("Select Nomer from Kanji order by Nomer"));
    int kanji = 0;
    while (all.step()) {
        current = all.columnInt(0);
        ++kanji;
        entry.InsertEntry(current);
    }
    EXPECT_EQ(kanji, 13108);
    // In the kana scripts the readings were drawn as kana.
    if (script == TranscriptionScript::Hiragana || script == TranscriptionScript::Katakana) {
        EXPECT_GT(DrawnKanaText.size(), kanji);
    }
    DrawnKanaText.clear();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u("\n")).toStdString();
}

std::string paramName(const ::testing::TestParamInfo<Param>& info) {
    static const char* const names[] = {"Romaji", "Cyrillic", "Hiragana", "Katakana"};
    return std::string(std::get<0>(info.param)) + "_" + names[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EditionsAndScripts, FullEntryReadings,
                         ::testing::Combine(::testing::Values("zorvane", "velmora"),
                                            ::testing::Values(TranscriptionScript::Romaji, TranscriptionScript::Cyrillic,
                                                              TranscriptionScript::Hiragana,
                                                              TranscriptionScript::Katakana)),
                         paramName);

}  // namespace
