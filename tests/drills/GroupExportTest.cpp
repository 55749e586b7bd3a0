// Export of a group as text: the three forms.

#include "drills/GroupExport.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "toolkit/GlyphCharacters.h"
#include "settings/TranscriptionSettings.h"

#include "common/FullDatabase.h"
#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <memory>

using namespace drills;

namespace {
ExportSources fake() {
    ExportSources s;
    s.character = [](int k) { return QString(QChar(0x4E00 + k)); };
    s.nick = [](int k) { return QStringLiteral("m%1").arg(k); };
    s.readings = [](int k) { return QStringLiteral(" R%1").arg(k); };
    s.wordReading = [](const DGItem& it) { return it.TT.toUpper(); };
    return s;
}
}  // namespace

TEST(GroupExport, ThreeForms) {
    ResetProgramState();
    InterfaceLanguage = LangEnglish;
    TDG g;
    g.Name = QStringLiteral("G");
    for (int k = 1; k <= 25; ++k) {
        DGItem it;
        it.Kanji = k;
        g.Items.push_back(it);
    }
    QStringList one = GroupExportLines(g, 1, fake());
    ASSERT_EQ(one.size(), 2 + 5);  // title, empty, three item lines with empty lines between
    EXPECT_EQ(one[0], QStringLiteral("G (Zorvane flashcard group)"));
    EXPECT_EQ(one[2].split(QChar(0x3000)).size(), 10);
    EXPECT_TRUE(one[3].isEmpty());
    EXPECT_EQ(one[6].split(QChar(0x3000)).size(), 5);

    TDG w;
    w.Name = QStringLiteral("W");
    w.Description = QStringLiteral("a\\nb");
    DGItem word;
    word.Kanji = 5;
    word.TI = 9;
    word.TW = QStringLiteral("言葉");
    word.TT = QStringLiteral("kotoba");
    word.TM = QStringLiteral("word");
    DGItem kanji;
    kanji.Kanji = 3;
    w.Items = {word, kanji};
    const QStringList two = GroupExportLines(w, 2, fake());
    EXPECT_EQ(two, (QStringList{QStringLiteral("W (Zorvane flashcard group)"), {}, QStringLiteral("a\\nb"), {},
                                QStringLiteral("言葉　\u201Cword\u201D　"), {}, QStringLiteral("七　m3　"), {}}));
    const QStringList three = GroupExportLines(w, 3, fake());
    EXPECT_EQ(three[4], QStringLiteral("言葉　[KOTOBA]　\u201Cword\u201D　"));
    EXPECT_EQ(three[6], QStringLiteral("七　m3　 R3"));
    // The short meaning goes out as the group keeps it, not as a tile shows it.
    w.Items[0].TM = QStringLiteral("|a kind of tree");
    EXPECT_EQ(GroupExportLines(w, 2, fake())[4], QStringLiteral("言葉　\u201C|a kind of tree\u201D　"));

    InterfaceLanguage = LangRussian;
    EXPECT_EQ(GroupExportLines(w, 1, fake())[0], QStringLiteral("W (учебная группа ВЕЛМОРА)"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("g.txt"));
    ASSERT_TRUE(WriteExportFile(path, two));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFW (Zorvane flashcard group)\r\n\r\na\\nb\r\n"));
    ResetProgramState();
}

// The kun part of the readings from decoded kun slots: marks dropped,
// variants kept, readings joined by "; ", slots that are no reading skipped.
TEST(GroupExport, KunReadingsFromDecodedSlots) {
    ResetProgramState();
    struct Case {
        QStringList slots;
        const char* romaji;
    };
    const Case cases[] = {
        {{QStringLiteral("i.ku"), QStringLiteral("yu.ku")}, "iku; yuku"},
        {{QStringLiteral("!!okona[u]"), QStringLiteral("")}, "okonau"},
        {{QStringLiteral("ta~tsu/da.tsu")}, "tatsu / datsu"},
        {{QStringLiteral("ki/*comment")}, "ki"},
        {{QStringLiteral("ki/Tsu")}, "ki"},
        {{QStringLiteral("Latin"), QStringLiteral("mi")}, "mi"},
        {{QStringLiteral(""), QStringLiteral("mi")}, ""},
        {{QStringLiteral("-yuki"), QStringLiteral("yuki-"), QStringLiteral("iki")}, "yuki; yuki; iki"},  // every reading, prefix and suffix forms too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots.join(QLatin1Char('|')).toStdString());
        // Romaji as the transcription renders it; compared without case.
        EXPECT_EQ(KunReadingsForFile(c.slots, false).toLower(), QString::fromUtf8(c.romaji));
    }
    EXPECT_EQ(KunReadingsForFile({QStringLiteral("i.ku")}, true), QStringLiteral("いく"));
}

// The export's own sources: a word's reading is its short reading with only
// the long-vowel marks (kana chosen: as held), its meaning in the edition's
// quotation marks, which the export sets program-wide.
TEST(GroupExport, WordReadingAndQuoteMarksOfTheRealSources) {
    const struct {
        bool russian;
        TranscriptionScript script;
        const char* reading;  // of gakko:
        const char* open;
        const char* close;
    } cases[] = {
        {false, TranscriptionScript::Romaji, "gakko\u0304", "\u201C", "\u201D"},
        {true, TranscriptionScript::Romaji, "gakko\u0304", "«", "»"},
        {false, TranscriptionScript::Hiragana, "gakko:", "\u201C", "\u201D"},
    };
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reading);
        ResetProgramState();
        RussianEdition = c.russian;
        CurrentTranscriptionSettings.Script = c.script;
        DGItem word;
        word.TW = QStringLiteral("学校");
        word.TT = QStringLiteral("gakko:");
        const ExportSources s = KanjiArrayExportSources();
        EXPECT_EQ(s.wordReading(word), QString::fromUtf8(c.reading));
        EXPECT_EQ(QuoteOpen, QString::fromUtf8(c.open));
        EXPECT_EQ(QuoteClose, QString::fromUtf8(c.close));
        EXPECT_EQ(s.quoteOpen, QuoteOpen);
    }
    ResetProgramState();
    CurrentTranscriptionSettings = saved;
}

// On the full database the export takes a kanji's kun readings from the
// entry's concise decoding, and from the full one only when the concise one
// has none: 行 lists the concise readings; a kanji without concise kun
// readings lists its full ones.
TEST(GroupExport, KunReadingsConciseFirstOnTheFullDatabase) {
    const QString path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"));
    if (path.isEmpty()) GTEST_SKIP() << "dictionary data not installed";
    ResetProgramState();
    auto module = std::make_unique<TTheDataModule>();
    module->FDConnection.setDatabasePath(path);
    module->FDConnection.connect(true);
    TheDataModule = module.get();
    ASSERT_TRUE(FormKanjiArray(module->FDConnection, false));
    auto kunOf = [](int k) { return ReadingsForFile(k).section(QStringLiteral("  |  "), 1); };
    int iku = 0;
    for (int k = 1; k < int(KanjiArray.size()) && !iku; ++k)
        if (KanjiText(k) == QStringLiteral("行")) iku = k;
    ASSERT_GT(iku, 0);
    const QString concise = KunReadingsForFile(DecodedKunSlots(iku, true), false);
    const QString full = KunReadingsForFile(DecodedKunSlots(iku, false), false);
    ASSERT_FALSE(concise.isEmpty());
    EXPECT_EQ(kunOf(iku), concise);
    EXPECT_TRUE(concise.contains(QStringLiteral("iku")));
    for (QChar c : concise) EXPECT_FALSE(QStringLiteral("*!.[]~+0123456789").contains(c)) << QString(c).toStdString();
    // A kanji whose concise decoding keeps no kun reading falls back on the full one.
    int bare = 0;
    for (int k = 1; k < int(KanjiArray.size()) && !bare; ++k)
        if (!KanjiArray[size_t(k)].Onyomi.isEmpty() && KunReadingsForFile(DecodedKunSlots(k, true), false).isEmpty() &&
            !KunReadingsForFile(DecodedKunSlots(k, false), false).isEmpty())
            bare = k;
    if (bare > 0) {
        EXPECT_EQ(kunOf(bare), KunReadingsForFile(DecodedKunSlots(bare, false), false));
    }
    TheDataModule = nullptr;
}

// A full disk: the export is reported as not written, with the cause, and
// an earlier export of the same name stays whole.
TEST(GroupExport, FullDiskIsReportedAndKeepsTheOldFile) {
    QTemporaryDir dir;
    QString error;
    const QStringList lines(20000, QStringLiteral("日本 [nihon] Japan"));
    const testsupport::FullDiskOutcome r = testsupport::WriteOnFullDisk(
        dir.filePath(QStringLiteral("out")), QStringLiteral("group.txt"), "old export",
        [&](const QString& path) { return WriteExportFile(path, lines, &error); });
    if (!r.whyNot.isEmpty()) GTEST_SKIP() << r.whyNot.toStdString();
    EXPECT_FALSE(r.written);
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_EQ(r.after, QByteArray("old export"));
    EXPECT_EQ(r.files, QStringList{QStringLiteral("group.txt")});
}
