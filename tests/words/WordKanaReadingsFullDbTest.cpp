// The stored reading of every word of both full default databases drawn as
// kana, in hiragana and in katakana, from the sheets: no "Wrong syllable" or
// "Strange symbol". Public data that raised one would give the user a box
// for a fault of the data or of the decoding.
#include "common/FullDatabase.h"
#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/Syllables.h"
#include "toolkit/Transcription.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class FullWordKana : public ::testing::TestWithParam<const char*> {};

TEST_P(FullWordKana, EveryStoredReadingDrawsAsKanaWithoutAMessage) {
    const QString path = testsupport::FullDefaultDatabase(QString::fromLatin1(GetParam()));
    if (path.isEmpty()) GTEST_SKIP() << "kanjidic-xml or edict is not installed";
    testsupport::ProgramGlobalsScope globals;
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    db::Connection conn({QStringLiteral("Database=") + path});
    conn.connect();
    QStringList messages;
    QString current;
    SetReadingMessageSink([&](const QString& m) {
        if (messages.size() < 20) messages << current + QStringLiteral(": ") + m;
    });
    CurrentTextSize = 16;
    DrawnKanaText.clear();
    int words = 0;
    db::Statement all(conn, QStringLiteral("Select Kana from Tango order by Nomer"));
    while (all.step()) {
        current = all.columnText(0);
        ++words;
        for (const bool katakana : {false, true}) {
            CurrentTranscriptionSettings.Script = katakana ? TranscriptionScript::Katakana : TranscriptionScript::Hiragana;
            // As the word views set it: a word written wholly in katakana.
            KatakanaWord = current.contains(QLatin1Char('^')) && !current.contains(QLatin1Char('@'));
            ImageSurface image(400, 20);
            PrepareImageBitmap(image, 0x00000000, 0);
            int x = 0;
            DrawReadingAsKana(GlyphSourceSheets, image, x, 0, current, katakana, 0xFF000000);
            ReadingToKanaText(current, katakana);
            ResetReadingFlags();
        }
    }
    SetReadingMessageSink({});
    CurrentTranscriptionSettings = saved;
    EXPECT_GT(words, 100000);
    EXPECT_GT(DrawnKanaText.size(), words);  // the kana were drawn
    DrawnKanaText.clear();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Editions, FullWordKana, ::testing::Values("zorvane", "velmora"));

}  // namespace
