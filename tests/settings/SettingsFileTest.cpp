// Settings file: round trip, control sum, value forms, per-key reading rules
// and damaged files. Everything runs in temporary folders.

#include "common/TestSupport.h"
#include "settings/DisplayEnvironment.h"
#include "settings/SettingsFile.h"
#include "data/ProgramState.h"
#include "platform/os/ProcessSignals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <csignal>
#include <functional>
#include <random>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Builds the fixed context the tests share, so results do not depend on the machine's screen or on
// program globals. The numbers come back in expectations: 558 is the right panel's width both by
// default and when RW reads 0, and PanelsN starts from 3.
SettingsContext testContext(bool russianEdition = false) {
    SettingsContext c;
    c.russianEdition = russianEdition;
    c.interfaceLanguage = russianEdition ? LangRussian : LangEnglish;
    c.defaultPanelsN = 3;
    c.defaultRadicalButtonSize = 24;
    c.rightPanelMinimumWidth = 558;
    c.drillCursiveFont = QStringLiteral("KouzanBrushFontSousyo");
    c.fontScale = {4, 1.0, 1.0};
    // Needs fontScale from the line above: the default font table is worked out from it, and
    // DefaultSettings takes its fonts from this table.
    c.defaults = InitializeFonts(c.fontScale);
    return c;
}

// A snapshot that writes back the saved screen values of `v`.
ScreenSnapshot snapshotOf(const SettingsValues& v, int monitors = 2) {
    // The saved scale is a whole percent while the snapshot wants a factor, so 150 becomes 1.5.
    // With a snapshot of some other screen, the text written would no longer match `v` and the
    // round trip comparisons would fail.
    return {v.SavedScreenWidth, v.SavedScreenHeight, v.SavedWorkScalePercent / 100.0, monitors, 16384};
}

// Every kind of value away from its default.
SettingsValues unusualValues(const SettingsContext& ctx) {
    // Starts from the defaults, so a field not set below goes through the round trip at its
    // default, where a key lost by the writer or the reader would not show. A new setting needs
    // its own line here to be covered. InterfaceLanguage is left to the callers.
    SettingsValues v = DefaultSettings(ctx);
    v.AutoWindowGeometry = false;
    v.ShouldBeMaximized = true;
    v.PanelsN = 3;
    v.LeftAndRightSwapped = true;
    v.LayoutMode = 5;
    v.LeftSubpanelActive = false;
    v.MaxBitmapWidth = 8000;
    v.MaxBitmapHeight = 2500;
    v.SavedScreenWidth = 2560;
    v.SavedScreenHeight = 1400;
    v.SavedWorkScalePercent = 150;
    v.CustomScalePercent = 125;
    v.WindowLeft = -7;
    v.WindowTop = 12;
    v.WindowWidth = 1900;
    v.WindowHeight = 1200;
    v.MidPanelWidth = 640;
    v.RightPanelWidth = 700;
    v.RadicalButtonSize = 48;
    v.DrawRadicalButtons = false;
    v.LeftPanelTab = 2;
    v.RightPanelTab = 3;
    v.SearchScope = QStringLiteral("0101010101010101010101010101011");
    v.DecompositionDepth = 3;
    v.BushuSearch = 2;
    v.KanjiOrder = 7;
    v.KanjiOrderDescending = true;
    v.UnfoldedOrder = 3;
    v.TranscriptionSettingsString = QStringLiteral("1010101010101010101");
    // Given at its full 15 digits. A 14-digit string ending in 0 would be widened while reading
    // and would not compare equal after a round trip.
    v.EntryFormatSettingsString = QStringLiteral("101010101010130");
    v.QuilloSettingsString = QStringLiteral("11000000000000000000001100");
    v.KanjiHintSettings = QStringLiteral("0101");
    v.KyoikuWord = QStringLiteral("教育 | with a bar");
    v.JoyoWord = QStringLiteral("  padded  ");
    v.GroupFileName = QStringLiteral("/home/ü/Groups/my groups.kdg");
    v.LastSessionGroup = 12;
    v.LeftClickFunction = ClickAddKanji;
    v.MiddleClickFunction = ClickSearchAllCompounds;
    v.RightClickFunction = ClickCopyKanji;
    v.RadInfoSmallBitmap = true;
    v.StrokeDiagramsInCycle = false;
    v.StrokeDiagramSpeed = 9;
    v.StrokeDiagramSource = 2;
    v.DetailsSettingsString = QStringLiteral("A1B2");
    v.DrillSettingsString = QStringLiteral("0123456789");
    v.WordSearchScope = QStringLiteral("10100110");
    v.CommonWordsFirst = false;
    v.UtilityMarkSize = 7;
    v.ChosenVoiceID = QStringLiteral("open-jtalk");
    v.BmpOrFontSettingsString = QStringLiteral("5050505050");
    v.ClipboardPasteAction = 3;
    v.TabKeyNavigation = false;
    v.StartFocusBox = 5;
    v.DeviceType = 2;
    v.RunsWithoutDecomposition = 17;
    v.DonationRunCounter = 100;
    v.CalligraphyFonts = QStringLiteral("SetoFont / KouzanBrushFont");
    v.DrillCursiveFont = QStringLiteral("AoyagiSosekiFont2");
    auto& f = v.FontsAndColors;
    f.Fonts[dfNickFont] = {{QStringLiteral("DejaVu Serif"), 31, true, true}, 0x80123456};
    f.Fonts[dfKanji48Font] = {{QString(), 72, false, false}, 0xFF000000};  // no kanji family found
    // A large size that still has to be read; 5000 is refused in DamagedValueFailsTheWholeReading.
    f.Fonts[dfFlashcardKanjiFont].Font.Size = 999;
    f.Colors[dcEntryColor] = 0xFFFFFFFF;       // has a name: White
    f.Colors[dcRadMenuHLRadColor] = 0x00000000; // Null
    f.Colors[dcLatinColor] = 0xFE010203;       // no name
    return v;
}

// Takes text through the same steps as a file, from UTF-8 to lines to control sum to values, but
// without LoadSettings and its fallback to the defaults. A wrong sum is recorded as a test failure
// and the reading still goes on.
SettingsValues readBack(const QString& text, const SettingsContext& ctx) {
    const QStringList lines = SplitSettingsLines(text.toUtf8());
    EXPECT_TRUE(SettingsControlSumAccepted(lines));
    return ReadSettingsValues(SettingsFileReader(lines), ctx);
}

QString composed(const SettingsValues& v, const SettingsContext& ctx) {
    return ComposeSettingsText(v, ctx, snapshotOf(v));
}

// Replaces the value of one key line and fixes the sum, so the reader sees it.
QString withValue(QString text, const QString& key, const std::optional<QString>& value) {
    // The search starts at the fourth line, past the sum, the blank line and the first line of
    // description. Only the first line with the key followed by a blank is changed. A null value
    // takes the whole line out, while an empty string leaves the key with nothing after its bar. A
    // key that is not there gives the text back as it was, which callers rule out by comparing the
    // two.
    QStringList lines = SplitSettingsLines(text.toUtf8());
    for (qsizetype i = 3; i < lines.size(); ++i) {
        if (!lines[i].startsWith(key + QLatin1Char(' '))) continue;
        // The cut is at the first " | ", so a value with a bar of its own, such as the KK text in
        // unusualValues, is replaced whole. The 3 keeps the separator itself.
        if (value)
            lines[i] = lines[i].left(lines[i].indexOf(QLatin1String(" | ")) + 3) + *value;
        else
            lines.removeAt(i);
        break;
    }
    // Worked out after the edit. The old sum would get the file rejected before any key was looked
    // at, and the test would see the defaults for the wrong reason.
    lines[0] = QString::number(SettingsControlSum(lines));
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Gives each test its own temporary folder with a settings path in it and resets the program
// state, so no test sees the files or globals of another. Tests either put bytes at the path and
// call load, or skip the file and use readBack.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so nothing is written when
        // there is no folder.
        ASSERT_TRUE(dir.isValid());
        path = SettingsFilePath(dir.path(), false);
        ResetProgramState();
    }
    // Passes no screen, so window positions and sizes come back as the file has them. Tests of the
    // screen rule call LoadSettings themselves.
    SettingsLoadResult load(const SettingsContext& ctx) { return LoadSettings({path, ctx, std::nullopt, {}}); }
    // Puts the bytes down exactly as given, with no BOM or sum added, and replaces what was there.
    // The file is closed when `f` goes out of scope, so a load that follows sees all of it. A
    // failed open ends this helper but not the calling test.
    void writeBytes(const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(SettingsFileTest, RoundTripGivesIdenticalSettings) {
    for (const bool russianEdition : {false, true}) {
        for (const int language : {LangEnglish, LangRussian}) {
            SCOPED_TRACE(testing::Message() << "russianEdition " << russianEdition << " language " << language);
            SettingsContext ctx = testContext(russianEdition);
            // The edition that is not Russian writes no IL line, so there the language read back
            // can come only from the context. It has to agree with the value set in `v`, or the
            // comparison fails for Russian.
            ctx.interfaceLanguage = language;
            SettingsValues v = unusualValues(ctx);
            v.InterfaceLanguage = language;
            EXPECT_EQ(readBack(composed(v, ctx), ctx), v);
        }
    }
}

TEST_F(SettingsFileTest, RoundTripThroughTheFileAndWritingAgainGivesTheSameText) {
    const SettingsContext ctx = testContext();
    const SettingsValues v = unusualValues(ctx);
    QStringList log;
    ASSERT_TRUE(SaveSettingsFile(path, v, ctx, snapshotOf(v), &log));
    EXPECT_EQ(log.last(), QStringLiteral("File written to ") + path);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.contains("\r\n\n")) << "line ends are CR LF only";

    const SettingsLoadResult r = load(ctx);
    EXPECT_TRUE(r.sumAccepted);
    EXPECT_FALSE(r.usedDefaults);
    EXPECT_EQ(r.savedVersion, QStringLiteral("8.4"));
    EXPECT_EQ(r.values, v);
    // Writing what was just read gives the same bytes, sum included, so saving again and again
    // does not make the file drift.
    EXPECT_EQ(QByteArray("\xEF\xBB\xBF") + composed(r.values, ctx).toUtf8(), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()})
        << "no temporary file is left behind";
    // The folder does not exist: the save reports failure and is not expected to create it.
    EXPECT_FALSE(SaveSettingsFile(dir.filePath(QStringLiteral("missing/folder/x.txt")), v, ctx, snapshotOf(v)));
}

TEST_F(SettingsFileTest, LayoutOfTheWrittenFile) {
    const SettingsContext ctx = testContext();
    const QStringList lines = SplitSettingsLines(composed(DefaultSettings(ctx), ctx).toUtf8());
    // Guards the fixed indexes below. The lines run from the sum at 0 and a blank at 1 through the
    // description to the *** at 7, after which the keys begin.
    ASSERT_GT(lines.size(), 200);
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QStringLiteral("This file stores user's settings for Zorvane kanji dictionary software."));
    EXPECT_EQ(lines[6], QString());
    EXPECT_EQ(lines[7], QStringLiteral("***"));
    EXPECT_EQ(lines[8], QStringLiteral("VN  Version number | 8.4"));
    EXPECT_EQ(lines[9], QStringLiteral("FC  Full screen mode | 0")) << "IL is written only by the Russian edition";
    EXPECT_TRUE(lines.contains(QStringLiteral("USAGE STATISTICS")));
    EXPECT_TRUE(lines.contains(QStringLiteral("sND  Sessions without decomposition | -1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("fKN  NickFont | Liberation Serif / 18 / 0 / #FF505050")));
    EXPECT_TRUE(lines.contains(QStringLiteral("cKI  MainKanjiImageColor | Black")));
    EXPECT_TRUE(lines.contains(QStringLiteral("cTG  TriangleColor | Teal")));
    EXPECT_EQ(lines.last(), QStringLiteral("cOW  FlashcardWrongAnswerColor | #FFFFB090"));
    // The font section: FF, FD, 60 fonts, nDC, 37 colours.
    const qsizetype ff = lines.indexOf(QStringLiteral("FF  Fonts for the tab with calligraphy | "));
    // The offsets below count from this line: FF is at ff, FD at ff + 1, the 60 fonts at ff + 2 to
    // ff + 61, nDC at ff + 62 and the colours from ff + 63 to the end. A new font key moves the
    // last two, so these numbers have to change with it.
    ASSERT_GE(ff, 0);
    EXPECT_TRUE(lines[ff + 2].startsWith(QLatin1String("fKN  ")));
    EXPECT_TRUE(lines[ff + 62].startsWith(QLatin1String("nDC  Cursive font for drill | ")));
    EXPECT_EQ(lines.size() - (ff + 63), 37);
}

TEST_F(SettingsFileTest, ControlSumOfTheExample) {
    // The letters give 97 + 98 + 99 = 294. The other 46 is 23 for each of the two lines from the
    // third on, and 23 is also what the codes of CR and LF, 13 and 10, add up to. The "x" of the
    // first line does not count, since a sum cannot include itself.
    EXPECT_EQ(SettingsControlSum({QStringLiteral("x"), QString(), QStringLiteral("ab"), QStringLiteral("c")}), 340);
}

TEST_F(SettingsFileTest, ControlSumLineRules) {
    const QStringList body = {QString(), QStringLiteral("ab"), QStringLiteral("c")};  // sum 340
    const struct {
        // The first line must be plain digits with the right value. Leading zeros pass, while a
        // blank on either side, a plus sign, an empty line or a number too large to hold is
        // refused.
        const char* first;
        bool accepted;
    } cases[] = {
        {"340", true},   {"0000340", true}, {"341", false}, {" 340", false}, {"340 ", false},
        {"+340", false}, {"", false},       {"34", false},  {"99999999999999999999", false},
    };
    for (const auto& c : cases) {
        QStringList lines = body;
        lines.prepend(QString::fromLatin1(c.first));
        EXPECT_EQ(SettingsControlSumAccepted(lines), c.accepted) << c.first;
    }
    // Two digits are rejected even when they equal the sum.
    EXPECT_FALSE(SettingsControlSumAccepted({QStringLiteral("23"), QString(), QString()}));
    // One empty line after the second gives 23, so the sum is right here and the refusal above
    // comes from its length alone.
    EXPECT_EQ(SettingsControlSum({QStringLiteral("23"), QString(), QString()}), 23);
}

TEST_F(SettingsFileTest, AnyChangedCharacterAfterLineTwoRejectsTheFile) {
    const SettingsContext ctx = testContext();
    const QString text = composed(unusualValues(ctx), ctx);
    QStringList lines = SplitSettingsLines(text.toUtf8());
    // A description line, which the reader otherwise ignores, and a value.
    for (const int index : {3, static_cast<int>(lines.size()) - 1}) {
        QStringList changed = lines;
        // One code higher makes the true sum exactly one more than the stored one, the smallest
        // difference the check can meet.
        changed[index][2] = QChar(changed[index][2].unicode() + 1);
        writeBytes(changed.join(QStringLiteral("\r\n")).toUtf8());
        const SettingsLoadResult r = load(ctx);
        // The file was found and refused, which the result keeps apart from a file that is not
        // there, although both end in the defaults.
        EXPECT_TRUE(r.settingsFileFound);
        EXPECT_FALSE(r.sumAccepted);
        EXPECT_TRUE(r.usedDefaults);
        EXPECT_EQ(r.values, DefaultSettings(ctx));
        EXPECT_TRUE(r.log.contains(QStringLiteral("Settings by default")));
    }
}

TEST_F(SettingsFileTest, DamagedFilesGiveTheDefaults) {
    const SettingsContext ctx = testContext();
    // Begins with the BOM, as a saved file does. The KK value starts with 教, in UTF-8 E6 95 99, so
    // a byte E6 is sure to be found and a cut right after it leaves a sequence without its end.
    const QByteArray good = QByteArray("\xEF\xBB\xBF") + composed(unusualValues(ctx), ctx).toUtf8();
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"only a BOM", QByteArray("\xEF\xBB\xBF")},
        {"truncated", good.left(good.size() / 2)},
        {"cut in a UTF-8 sequence", good.left(good.indexOf("\xE6") + 1)},
        {"garbage lines", QByteArray("garbage\r\n") + QByteArray(3, '\0') + "\r\n|||\r\n***\r\nFC  | 1\r\n"},
        {"garbage appended", good + "more garbage\r\n"},
        {"binary", QByteArray(4096, '\xFF')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(c.bytes);
        const SettingsLoadResult r = load(ctx);
        EXPECT_TRUE(r.usedDefaults);
        EXPECT_EQ(r.values, DefaultSettings(ctx));
    }
}

TEST_F(SettingsFileTest, MissingFileGivesTheDefaults) {
    const SettingsLoadResult r = load(testContext());
    EXPECT_FALSE(r.settingsFileFound);
    EXPECT_TRUE(r.usedDefaults);
    EXPECT_TRUE(r.values.AutoWindowGeometry);
    // The log is compared whole: a first start names the path and the defaults, with no line about
    // a failure or a file kept aside.
    EXPECT_EQ(r.log, (QStringList{QStringLiteral("FN:   ") + path, QStringLiteral("Settings by default")}));
}

TEST_F(SettingsFileTest, ContextFromProgramStateHasDefaultFonts) {
    // Empties the global font table first. The context must still come out with real families,
    // because DefaultSettings copies its fonts from there.
    DefaultFonts = {};
    const SettingsContext ctx = SettingsContext::current(413);
    EXPECT_EQ(ctx.defaults.Records[ddDefaultNickFont].Font.Family, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(DefaultSettings(ctx).FontsAndColors.Fonts[dfNickFont].Font.Family, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(ctx.rightPanelMinimumWidth, 413);
}

TEST_F(SettingsFileTest, DefaultsFollowTheScreen) {
    SettingsContext ctx = testContext();
    ctx.defaultPanelsN = 2;
    ctx.defaultRadicalButtonSize = 16;
    ctx.linuxMode = true;
    SettingsValues v = DefaultSettings(ctx);
    // The layout follows the number of panels: two give layout 4 here, and three give layout 3
    // below. The button size and the panel width are taken over from the context unchanged.
    EXPECT_EQ(v.PanelsN, 2);
    EXPECT_EQ(v.LayoutMode, 4);
    EXPECT_EQ(v.RadicalButtonSize, 16);
    EXPECT_EQ(v.RightPanelWidth, 558);
    EXPECT_EQ(v.BmpOrFontSettingsString, QStringLiteral("5555555555"));
    EXPECT_EQ(v.DrillCursiveFont, QStringLiteral("KouzanBrushFontSousyo"));
    ctx.defaultPanelsN = 3;
    EXPECT_EQ(DefaultSettings(ctx).LayoutMode, 3);
    EXPECT_EQ(DefaultSettings(testContext(true)).InterfaceLanguage, LangRussian);
}

TEST_F(SettingsFileTest, KeyReadingRules) {
    const SettingsContext ctx = testContext();
    const QString base = composed(DefaultSettings(ctx), ctx);
    // Each row changes one value in a file of defaults. TR with 17 digits gets "10" added to make
    // 19, while a 19-digit string stays. EF with 14 digits ending in 0 has that 0 replaced by
    // "30", but one ending in 5 is left alone. WS "10101" is filled up with ones to eight digits.
    // KO "41" is order 4 with descending set, and UO "20" is order 2 without it.
    const struct {
        const char* key;
        const char* value;
        std::function<bool(const SettingsValues&)> check;
    } cases[] = {
        {"TR", "00000000000000001", [](auto& v) { return v.TranscriptionSettingsString == "0000000000000000110"; }},
        {"TR", "0000000000000000111", [](auto& v) { return v.TranscriptionSettingsString == "0000000000000000111"; }},
        {"EF", "11111111111110", [](auto& v) { return v.EntryFormatSettingsString == "111111111111130"; }},
        {"EF", "11111111111115", [](auto& v) { return v.EntryFormatSettingsString == "11111111111115"; }},
        {"WS", "10101", [](auto& v) { return v.WordSearchScope == "10101111"; }},
        {"KO", "41", [](auto& v) { return v.KanjiOrder == 4 && v.KanjiOrderDescending; }},
        {"UO", "20", [](auto& v) { return v.UnfoldedOrder == 2 && !v.UnfoldedOrderDescending; }},
        {"CC", "-3", [](auto& v) { return v.ClipboardPasteAction == 0; }},
        {"sTA", "-1", [](auto& v) { return v.DeviceType == 0; }},
        {"RW", "0", [](auto& v) { return v.RightPanelWidth == 558; }},
        {"RI", "1", [](auto& v) { return v.RadInfoSmallBitmap; }},
        {"CU", "true", [](auto& v) { return !v.CheckUpdatesAtStart; }},  // only exactly "1" is true
        {"GF", "", [](auto& v) { return v.GroupFileName.isEmpty(); }},
        {"NR", "0", [](auto& v) { return v.NothingFoundSeconds == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        EXPECT_TRUE(c.check(readBack(withValue(base, QLatin1String(c.key), QString::fromLatin1(c.value)), ctx)));
    }
}

TEST_F(SettingsFileTest, EntryFormatWidensByTheInterfaceLanguage) {
    SettingsContext ctx = testContext(true);
    SettingsValues v = DefaultSettings(ctx);
    v.EntryFormatSettingsString = QStringLiteral("11111111111110");
    v.InterfaceLanguage = LangRussian;
    // The same 14 digits end in "30" under the English interface. With Russian the last 0 becomes
    // "32", so the result depends on the language as well as on the string.
    EXPECT_EQ(readBack(composed(v, ctx), ctx).EntryFormatSettingsString, QStringLiteral("111111111111132"));
}

TEST_F(SettingsFileTest, InterfaceLanguageOfTheRussianEdition) {
    const SettingsContext ctx = testContext(true);
    const QString base = composed(DefaultSettings(ctx), ctx);
    EXPECT_EQ(readBack(withValue(base, QStringLiteral("IL"), QStringLiteral("0")), ctx).InterfaceLanguage, LangRussian);
    EXPECT_EQ(readBack(withValue(base, QStringLiteral("IL"), QStringLiteral("1")), ctx).InterfaceLanguage, LangEnglish);
    // Absent counts as not 0: English.
    EXPECT_EQ(readBack(withValue(base, QStringLiteral("IL"), std::nullopt), ctx).InterfaceLanguage, LangEnglish);
    // The other edition neither writes nor reads it.
    const SettingsContext other = testContext(false);
    EXPECT_EQ(readBack(withValue(base, QStringLiteral("IL"), QStringLiteral("0")), other).InterfaceLanguage,
              LangEnglish);
}

TEST_F(SettingsFileTest, StrokeSpeedAbsentSwitchesTheCycleOn) {
    const SettingsContext ctx = testContext();
    SettingsValues v = DefaultSettings(ctx);
    // The file says the cycle is off. With DV missing the reader gives speed 5 and turns the cycle
    // on all the same, so the missing speed outweighs the cycle's own key.
    v.StrokeDiagramsInCycle = false;
    v.StrokeDiagramSpeed = 2;
    const SettingsValues r = readBack(withValue(composed(v, ctx), QStringLiteral("DV"), std::nullopt), ctx);
    EXPECT_EQ(r.StrokeDiagramSpeed, 5);
    EXPECT_TRUE(r.StrokeDiagramsInCycle);
}

TEST_F(SettingsFileTest, GlyphSourceFallsBackToTheOldKey) {
    const SettingsContext ctx = testContext();
    const QString noFB = withValue(composed(DefaultSettings(ctx), ctx), QStringLiteral("FB"), std::nullopt);
    QStringList lines = SplitSettingsLines(noFB.toUtf8());
    lines.insert(10, QStringLiteral("BF  Old glyph source | 5500000000"));
    lines[0] = QString::number(SettingsControlSum(lines));
    EXPECT_EQ(ReadSettingsValues(SettingsFileReader(lines), ctx).BmpOrFontSettingsString,
              QStringLiteral("5500000000"));
}

// A file that cannot be opened gives an empty array, so a match with bytes that are not empty also
// shows that the file is there.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One damaged value fails the whole reading: "Failure in reading the file",
// every setting at its default, and the file as it was kept beside the one
// written at close. A menu index or a text read character by character that
// is missing fails in the same way.
// An absent key reads as empty text, -1 or false; a -1 outside the key's
// range, an absent font line and a key read box by box fail the whole
// reading. Colours default to opaque black; the keys read only when present,
// the speaker icons' colour and the Mandarin font keep their own rules.
TEST_F(SettingsFileTest, AbsentKeysReadAsEmptyMinusOneFalseOrBlack) {
    const SettingsContext ctx = testContext();
    // Starts from unusual values so that a missing key can be told from one that was read. Keys
    // that should stay at their default are compared with `defaults`, and the rest of the file
    // with `base`.
    const SettingsValues unusual = unusualValues(ctx);
    const SettingsValues defaults = DefaultSettings(ctx);
    const QString text = composed(unusual, ctx);
    const SettingsValues base = readBack(text, ctx);
    using Check = std::function<bool(const SettingsValues&)>;
    const struct {
        const char* key;
        bool fails;
        // Left empty in the rows that fail. Calling an empty std::function throws, so the loop has
        // to go on to the next row before it gets to the check.
        Check check;  // on a reading that did not fail
    } cases[] = {
        // Integers with -1 in their range.
        {"GN", false, [](auto& v) { return v.LastSessionGroup == -1; }},
        {"HI", false, [](auto& v) { return v.HintFontSizeIncrement == -1; }},
        {"sND", false, [](auto& v) { return v.RunsWithoutDecomposition == -1; }},
        {"CC", false, [](auto& v) { return v.ClipboardPasteAction == 0; }},  // negative is 0
        // Integers whose range holds no -1.
        {"TP", true, {}}, {"RW", true, {}}, {"FS", true, {}}, {"NR", true, {}}, {"sDM", true, {}}, {"BS", true, {}},
        // Booleans, also those whose default is true.
        {"CU", false, [](auto& v) { return !v.CheckUpdatesAtStart; }},
        {"WB", false, [](auto& v) { return !v.SetByHand; }},
        {"FC", false, [](auto& v) { return !v.ShouldBeMaximized; }},
        // Text.
        {"KK", false, [](auto& v) { return v.KyoikuWord.isEmpty(); }},
        {"GF", false, [](auto& v) { return v.GroupFileName.isEmpty(); }},
        {"WS", true, {}},
        // Read only when present: the value before the reading stays.
        {"LR", false, [&](auto& v) { return v.LeftAndRightSwapped == defaults.LeftAndRightSwapped; }},
        {"US", false, [&](auto& v) { return v.UtilityMarkSize == defaults.UtilityMarkSize; }},
        {"BW", false, [](auto& v) { return v.MaxBitmapWidth == 4000; }},
        {"ZX", false, [](auto& v) { return v.CustomScalePercent == 0; }},
        {"DV", false, [](auto& v) { return v.StrokeDiagramSpeed == 5 && v.StrokeDiagramsInCycle; }},
        // Colours.
        {"cKI", false, [](auto& v) { return v.FontsAndColors.Colors[dcMainKanjiImageColor] == 0xFF000000; }},
        {"cEE", false, [](auto& v) { return v.FontsAndColors.Colors[dcEntryColor] == 0xFF000000; }},
        {"cSI", false, [&](auto& v) {
             return v.FontsAndColors.Colors[dcSpeakerIconColor] == defaults.FontsAndColors.Colors[dcSpeakerIconColor];
         }},
        // Fonts.
        {"fKN", true, {}}, {"fDI", true, {}},
        {"fMC", false, [&](auto& v) {
             // Without its own line the Mandarin font takes nine tenths of the onyomi size,
             // rounded: 18 would give 16.2 and so 16. The size is taken from the values in the
             // file, not from the defaults.
             return v.FontsAndColors.Fonts[dfMandarinFont].Font.Size ==
                    RoundHalfEven(unusual.FontsAndColors.Fonts[dfOnyomiFont].Font.Size * 0.9);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QByteArray file = withValue(text, QLatin1String(c.key), std::nullopt).toUtf8();
        // withValue returns the text unchanged for a key it cannot find. This stops a misspelt key
        // in the table from passing as one that is absent.
        ASSERT_NE(file, text.toUtf8());
        writeBytes(file);
        const SettingsLoadResult r = load(ctx);
        ASSERT_TRUE(r.sumAccepted);
        EXPECT_EQ(r.readFailed, c.fails);
        if (c.fails) {
            EXPECT_EQ(r.values, defaults);
            EXPECT_TRUE(r.log.contains(QStringLiteral("Failure in reading the file")));
            EXPECT_EQ(fileBytes(RejectedSettingsPath(path)), file) << "kept aside";
            EXPECT_FALSE(SettingsRejectedMessage(r).english.isEmpty()) << "the user is told";
            // Clears the kept copy, so that the next failing row finds only what its own load put
            // there.
            QFile::remove(RejectedSettingsPath(path));
            continue;
        }
        EXPECT_TRUE(c.check(r.values));
        // The rest of the file is read as it stands.
        EXPECT_EQ(r.values.WindowWidth, base.WindowWidth);
        EXPECT_EQ(r.values.KanjiOrder, base.KanjiOrder);
        EXPECT_EQ(r.values.FontsAndColors.Fonts[dfNickFont], base.FontsAndColors.Fonts[dfNickFont]);
    }
}

TEST_F(SettingsFileTest, DamagedValueFailsTheWholeReading) {
    const SettingsContext ctx = testContext();
    const SettingsValues defaults = DefaultSettings(ctx);
    const QString base = composed(unusualValues(ctx), ctx);
    const struct {
        const char* key;
        // The rows take each kind of damage in turn: text where a number belongs, numbers just
        // outside the range (TP takes 1 to 3, so 0 and 4 fail), sizes not on offer such as 17 for
        // RS, digit strings that are too short such as KO "4", and font or colour texts that do
        // not parse.
        std::optional<QString> value;  // none: the key's line is left out
    } cases[] = {
        {"TP", "two"},   {"TP", "0"},         {"TP", "4"},       {"LM", "9"},       {"WW", "-1"},
        {"RS", "17"},    {"LC", "5"},         {"MC", "-1"},      {"RI", "2"},       {"DD", "0"},
        {"KO", "x1"},    {"KO", "4"},         {"KH", "111"},     {"MH", "4000.5"},
        {"SW", ""},      {"NR", "99999999999"}, {"fKN", "Arial / 12 / 0"},          {"fKN", "Arial / 0 / 0 / Black"},
        {"fKN", "Arial / 12 / x / Black"},    {"fKN", "Arial / 5000 / 0 / Black"},  {"cKI", "Blackish"},
        {"cKI", "#FF00000"},                  {"cKI", "#GG000000"},  {"SY", "7"},  {"BS", "5"},
        {"LC", std::nullopt}, {"MC", std::nullopt}, {"RC", std::nullopt}, {"RI", std::nullopt},
        {"KO", std::nullopt}, {"UO", std::nullopt}, {"KH", std::nullopt}, {"RH", std::nullopt},
        {"UF", std::nullopt}, {"WC", std::nullopt},
    };
    writeBytes(base.toUtf8());
    // Learns the version from the undamaged file, to compare with what is left after each failed
    // reading.
    const QString version = load(ctx).savedVersion;
    ASSERT_FALSE(version.isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.value ? " = " + c.value->toStdString() : " absent"));
        const QByteArray damaged = withValue(base, QLatin1String(c.key), c.value).toUtf8();
        ASSERT_NE(damaged, base.toUtf8());
        writeBytes(damaged);
        const SettingsLoadResult r = load(ctx);
        EXPECT_TRUE(r.sumAccepted);
        EXPECT_TRUE(r.readFailed);
        EXPECT_TRUE(r.usedDefaults);
        EXPECT_TRUE(r.log.contains(QStringLiteral("Failure in reading the file")));
        EXPECT_TRUE(r.log.contains(QStringLiteral("Settings by default")));
        // One damaged value gives one entry, so the list names the cause and not every setting
        // that went back to its default.
        EXPECT_EQ(r.rejectedValues.size(), 1);
        EXPECT_EQ(r.values, defaults);
        EXPECT_EQ(r.rejectedFileKeptAs, RejectedSettingsPath(path));
        // The copy from the row before is not removed in this loop, so each load has to replace it
        // with the file it has just refused.
        EXPECT_EQ(fileBytes(RejectedSettingsPath(path)), damaged);
        EXPECT_FALSE(QFile::exists(path)) << "the file written at close takes its place";
        EXPECT_FALSE(SettingsRejectedMessage(r).english.isEmpty()) << "the user is told";
        // The version line was read before the failure and stays.
        EXPECT_EQ(r.savedVersion, version);
    }
    // An absent Boolean reads false, and the rest is read.
    SettingsValues expected = readBack(base, ctx);
    // The key must be true in the file to begin with, or leaving it out would change nothing that
    // could be seen.
    ASSERT_TRUE(expected.CheckUpdatesAtStart);
    expected.CheckUpdatesAtStart = false;
    writeBytes(withValue(base, QStringLiteral("CU"), std::nullopt).toUtf8());
    const SettingsLoadResult r = load(ctx);
    EXPECT_FALSE(r.readFailed);
    EXPECT_EQ(r.values, expected);
}

// Every number key has a range, and its default lies in it.
TEST_F(SettingsFileTest, EveryNumberKeyHasARangeHoldingItsDefault) {
    const SettingsValues d = DefaultSettings(testContext());
    int numberKeys = 0;
    for (const auto& keys : {GeneralSettingsKeys(), StatisticsSettingsKeys()}) {
        for (const SettingsKey& k : keys) {
            const bool intField = std::holds_alternative<int SettingsValues::*>(k.field);
            // Takes in keys with number form 'I' as well as those stored in an int field. For a
            // key that has the form but no int field, only the order of its limits is checked, as
            // there is no int default to compare.
            if (k.form != 'I' && !intField) continue;
            ++numberKeys;
            SCOPED_TRACE(k.key);
            EXPECT_LT(k.low, k.high);
            if (intField) {
                const int value = d.*std::get<int SettingsValues::*>(k.field);
                EXPECT_GE(value, k.low);
                EXPECT_LE(value, k.high);
            }
        }
    }
    // Keeps the test from passing on empty or badly shrunken key tables, where the loops would
    // check next to nothing.
    EXPECT_GT(numberKeys, 40);
}

// Numbers past a key's range, up to the ends of int, never reach the
// program: the reading fails and the defaults stand (NR x 1000, LL + WW ...
// cannot overflow).
TEST_F(SettingsFileTest, NumbersOutOfRangeFailTheReading) {
    const SettingsContext ctx = testContext();
    const SettingsValues defaults = DefaultSettings(ctx);
    const QString base = composed(unusualValues(ctx), ctx);
    const SettingsValues expectedBase = readBack(base, ctx);
    int tried = 0;
    for (const auto& keys : {GeneralSettingsKeys(), StatisticsSettingsKeys()}) {
        for (const SettingsKey& k : keys) {
            if (!std::holds_alternative<int SettingsValues::*>(k.field)) continue;
            // Held in 64 bits because the next two lines step one past a limit, and near the ends
            // of int that step would overflow.
            QList<qint64> values = {qint64(INT_MAX), qint64(INT_MIN)};
            if (k.high < INT_MAX) values << qint64(k.high) + 1;
            if (k.low > INT_MIN) values << qint64(k.low) - 1;
            for (const qint64 value : values) {
                // An end of int can lie inside a key's range, as INT_MAX does for the run
                // counters, and then it is a good value with nothing to refuse.
                if (value >= k.low && value <= k.high) continue;
                if (k.negativeIsZero && value < 0) continue;  // read as 0, below
                SCOPED_TRACE(std::string(k.key) + " = " + std::to_string(value));
                writeBytes(withValue(base, QLatin1String(k.key), QString::number(value)).toUtf8());
                const SettingsLoadResult r = load(ctx);
                ASSERT_TRUE(r.sumAccepted);
                EXPECT_TRUE(r.readFailed);
                EXPECT_EQ(r.values, defaults);
                QFile::remove(RejectedSettingsPath(path));
                ++tried;
            }
        }
    }
    // The loop passes over many values, so this makes sure that enough of them did reach the
    // reader.
    EXPECT_GT(tried, 100);
}

// CC and sTA: a negative number is 0, not damage: the file is taken whole,
// nothing is set aside; a number past the top fails the reading.
TEST_F(SettingsFileTest, NegativeClipboardActionAndDeviceTypeAreZero) {
    const SettingsContext ctx = testContext();
    const QString base = composed(unusualValues(ctx), ctx);
    const SettingsValues expectedBase = readBack(base, ctx);
    // Both values must differ from 0 in the file, or a negative number read as 0 could not be told
    // from a line that was never changed.
    ASSERT_NE(expectedBase.ClipboardPasteAction, 0);
    ASSERT_NE(expectedBase.DeviceType, 0);
    const struct {
        const char* key;
        const char* value;
        bool damaged;
        // What the two settings should be after a reading that succeeds. Damaged rows are compared
        // with the defaults instead and do not use these.
        int clipboard, device;
    } cases[] = {
        {"CC", "-1", false, 0, expectedBase.DeviceType},
        {"CC", "-2147483648", false, 0, expectedBase.DeviceType},
        {"sTA", "-7", false, expectedBase.ClipboardPasteAction, 0},
        {"sTA", "3", true, expectedBase.ClipboardPasteAction, 0},
        {"CC", "65", true, 0, expectedBase.DeviceType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        writeBytes(withValue(base, QLatin1String(c.key), QString::fromLatin1(c.value)).toUtf8());
        const SettingsLoadResult r = load(ctx);
        ASSERT_TRUE(r.sumAccepted);
        EXPECT_EQ(r.readFailed, c.damaged) << r.rejectedValues.join(QLatin1Char(';')).toStdString();
        EXPECT_EQ(r.rejectedFileKeptAs.isEmpty(), !c.damaged);
        // Either path may hold the file now: an accepted one stays where it was and a refused one
        // has been moved. Removing both gives the next row an empty folder.
        QFile::remove(path);
        QFile::remove(RejectedSettingsPath(path));
        if (c.damaged) {
            EXPECT_EQ(r.values, DefaultSettings(ctx));
            continue;
        }
        EXPECT_EQ(r.values.ClipboardPasteAction, c.clipboard);
        EXPECT_EQ(r.values.DeviceType, c.device);
        // Puts the two settings under test back to their old values in a copy, so that one
        // comparison covers all the others.
        SettingsValues rest = r.values;
        rest.ClipboardPasteAction = expectedBase.ClipboardPasteAction;
        rest.DeviceType = expectedBase.DeviceType;
        EXPECT_EQ(rest, expectedBase) << "every other key as written";
        QFile::remove(path);
        QFile::remove(RejectedSettingsPath(path));
    }
}

// Window values at the ends of int go through the whole load with the
// screen rule: whatever was kept lies on the screen.
TEST_F(SettingsFileTest, WindowValuesAtTheEndsOfIntStartOnTheScreen) {
    const SettingsContext ctx = testContext();
    SettingsValues v = DefaultSettings(ctx);
    // With automatic geometry on, the saved position and size would not have to be used, and the
    // extreme numbers would prove nothing.
    v.AutoWindowGeometry = false;
    const QString base = composed(v, ctx);
    ScreenCheckInput screen;
    screen.workAreaWidth = 1920;
    screen.workAreaHeight = 1040;
    screen.rightPanelMinimumWidth = [](int) { return 413; };
    for (const char* key : {"LL", "TT", "WW", "HH", "MW", "RW", "SW", "SH", "CS", "ZX"}) {
        for (const char* value : {"2147483647", "-2147483648", "2147483646", "-2147483647"}) {
            SCOPED_TRACE(std::string(key) + " = " + value);
            writeBytes(withValue(base, QLatin1String(key), QLatin1String(value)).toUtf8());
            const SettingsLoadResult r = LoadSettings({path, ctx, screen, [] { return false; }});
            EXPECT_GE(r.values.WindowLeft, -20);
            // Added in 64 bits so that the sum cannot overflow in the test itself. The bounds
            // leave a small margin past the work area and hold on both ways through the load: the
            // defaults after a refused number, or a number that was read and then fitted to the
            // screen.
            EXPECT_LE(r.values.WindowLeft + qint64(r.values.WindowWidth), 1920 + 10);
            EXPECT_GE(r.values.WindowTop, -10);
            EXPECT_LE(r.values.WindowTop + qint64(r.values.WindowHeight), 1040 + 10);
            EXPECT_LE(r.values.MidPanelWidth, 100000);
            EXPECT_LE(r.values.RightPanelWidth, 100000);
        }
    }
}

TEST_F(SettingsFileTest, KeyLookUp) {
    // Put together by hand with a sum of "0", which the reader itself does not check. Each line
    // tries one rule of the key search, and the first *** marks where keys begin to count.
    const QStringList lines = {
        QStringLiteral("0"),
        QString(),
        QStringLiteral("FC  before the section | 1"),  // not read: before the first ***
        QStringLiteral("***"),
        QStringLiteral("VN  Version number | 8.4 beta"),
        QStringLiteral("KK  first | one"),
        QStringLiteral("KK  second | two"),
        QStringLiteral("fCT  CompoundTranscriptionFont | x"),
        QStringLiteral("USAGE STATISTICS"),
        QStringLiteral("DA  no bar here"),
        QStringLiteral("GF| | a|b"),
        QStringLiteral("JJ  x |"),
    };
    const SettingsFileReader r(lines);
    EXPECT_FALSE(r.Has(QStringLiteral("FC")));
    EXPECT_EQ(r.GetValue(QStringLiteral("KK")), QStringLiteral("one")) << "the first occurrence counts";
    EXPECT_FALSE(r.Has(QStringLiteral("FC"))) << "letter case counts: fC is not FC";
    EXPECT_FALSE(r.Has(QStringLiteral("US"))) << "a section title is not a key line";
    // A key line without a bar is damage and throws, unlike a missing key, which Has reports as
    // false and GetInt as no value.
    EXPECT_THROW(r.GetValue(QStringLiteral("DA")), SettingsFormatError);
    EXPECT_FALSE(r.Has(QStringLiteral("GF"))) << "a key is followed by a blank";
    EXPECT_EQ(r.GetValue(QStringLiteral("JJ")), QString());
    EXPECT_EQ(r.GetInt(QStringLiteral("XX")), std::nullopt);
    QString version;
    const SettingsContext ctx = testContext();
    const QString file = withValue(composed(DefaultSettings(ctx), ctx), QStringLiteral("VN"), QStringLiteral("8.4.1 (build 7)"));
    ReadSettingsValues(SettingsFileReader(SplitSettingsLines(file.toUtf8())), ctx, &version);
    // The version ends at the first blank, so the build note after 8.4.1 is dropped.
    EXPECT_EQ(version, QStringLiteral("8.4.1"));
}

TEST_F(SettingsFileTest, OldVersionGetsTheTraditionalKeyColourBack) {
    const SettingsContext ctx = testContext();
    SettingsValues v = DefaultSettings(ctx);
    auto& fonts = v.FontsAndColors.Fonts;
    // Writes the two fonts with the same colour. Both readings below get these same font lines, so
    // the version decides alone: 8.4 gets 0xFF4169E1 put in, while 9.0 keeps the colour in the
    // file.
    fonts[dfRadBushuFont].Color = fonts[dfRadStrokesNumberFont].Color;
    const QString text = composed(v, ctx);
    EXPECT_EQ(readBack(text, ctx).FontsAndColors.Fonts[dfRadBushuFont].Color, 0xFF4169E1);
    const QString v9 = withValue(text, QStringLiteral("VN"), QStringLiteral("9.0"));
    EXPECT_EQ(readBack(v9, ctx).FontsAndColors.Fonts[dfRadBushuFont].Color, fonts[dfRadStrokesNumberFont].Color);
}

TEST_F(SettingsFileTest, ColourValueForms) {
    // These go both ways: the text written for a colour is the text that reads back as it. The
    // alpha counts when a name is chosen, so 0x00FFFFFF is written in digits although 0xFFFFFFFF
    // is White.
    const struct {
        QRgb color;
        const char* written;
    } named[] = {
        {0xFF000000, "Black"}, {0xFFFFFFFF, "White"}, {0xFF808080, "Gray"},     {0xFF008080, "Teal"},
        {0xFF800000, "Maroon"}, {0xFFBDB76B, "Darkkhaki"}, {0xFF00FFFF, "Aqua"}, {0x00000000, "Null"},
        {0xFF505050, "#FF505050"}, {0x80FF0000, "#80FF0000"}, {0x00FFFFFF, "#00FFFFFF"},
    };
    for (const auto& c : named) {
        EXPECT_EQ(ColorToSettingsText(c.color), QLatin1String(c.written));
        EXPECT_EQ(ColorFromSettingsText(QLatin1String(c.written)), c.color) << c.written;
    }
    // Forms that are read but not written: any letter case, the prefix "cla", and the second names
    // Cyan and Grey for what is saved as Aqua and Gray. The # form needs exactly eight hex digits,
    // and a blank in front is not skipped.
    const struct {
        const char* text;
        std::optional<QRgb> color;
    } read[] = {
        {"black", 0xFF000000}, {"BLACK", 0xFF000000}, {"claBlack", 0xFF000000}, {"Cyan", 0xFF00FFFF},
        {"Grey", 0xFF808080},  {"#ff4169e1", 0xFF4169E1}, {"#FF4169E1", 0xFF4169E1},
        {"", std::nullopt},    {"#", std::nullopt},     {"#FF4169E", std::nullopt}, {"#FF4169E1F", std::nullopt},
        {"#FF4169EZ", std::nullopt}, {"Transparent", std::nullopt}, {" Black", std::nullopt},
        {"4169E1", std::nullopt},
    };
    for (const auto& c : read) EXPECT_EQ(ColorFromSettingsText(QString::fromUtf8(c.text)), c.color) << c.text;
    // Every colour comes back as itself.
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        // The generator gives 32 bits, so the alpha varies along with the colour. The seed is
        // fixed, so a failure comes up again on the next run.
        const QRgb c = rng();
        EXPECT_EQ(ColorFromSettingsText(ColorToSettingsText(c)), c);
    }
}

TEST_F(SettingsFileTest, FontValueForm) {
    TFontAndColor rec{{QStringLiteral("Noto Serif CJK JP"), 27.5, true, false}, 0xFF6060B0};
    // The size is written as a whole number, 27.5 as 28, so a fractional size does not survive a
    // save. The third part joins both style flags in one digit: the first flag alone gives 2, and
    // both give 3, as in the next text.
    EXPECT_EQ(FontToSettingsText(rec), QStringLiteral("Noto Serif CJK JP / 28 / 2 / #FF6060B0"));

    TFontAndColor read;
    ASSERT_TRUE(FontFromSettingsText(QStringLiteral("Liberation Serif / 15 / 3 / Teal"), read));
    EXPECT_EQ(read, (TFontAndColor{{QStringLiteral("Liberation Serif"), 15, true, true}, 0xFF008080}));

    // A style digit above 3 keeps the style; a family with "/" but no " /" is fine.
    TFontAndColor kept{{QStringLiteral("x"), 9, true, false}, 0};
    ASSERT_TRUE(FontFromSettingsText(QStringLiteral("A/B / 11 / 7 / #01020304"), kept));
    EXPECT_EQ(kept, (TFontAndColor{{QStringLiteral("A/B"), 11, true, false}, 0x01020304}));

    // A family with " /" in it is written so that it reads back.
    TFontAndColor odd{{QStringLiteral("Odd /Family"), 12, false, true}, 0xFF000000};
    TFontAndColor back;
    ASSERT_TRUE(FontFromSettingsText(FontToSettingsText(odd), back));
    EXPECT_EQ(back.Font.Size, 12);
    EXPECT_TRUE(back.Font.Italic);

    for (const char* bad : {"", "Arial", "Arial / 12", "Arial / 12 / 0", "Arial / 12 / 0 / ", "Arial /12 / 0 / Black",
                            "Arial / 12 /0 / Black", "Arial / -1 / 0 / Black", "Arial / 1e3 / 0 / Black"}) {
        // A refused text must leave the record as it was, even when its first parts could be read.
        // Otherwise a family or size from a damaged line would be mixed with the old colour.
        TFontAndColor untouched = rec;
        EXPECT_FALSE(FontFromSettingsText(QString::fromLatin1(bad), untouched)) << bad;
        EXPECT_EQ(untouched, rec) << bad;
    }
}

TEST_F(SettingsFileTest, LineBreaksInTextValuesDoNotMakeLinesOfTheirOwn) {
    const SettingsContext ctx = testContext();
    SettingsValues v = DefaultSettings(ctx);
    v.KyoikuWord = QStringLiteral("a\r\nFC  injected | 1");
    const SettingsValues r = readBack(composed(v, ctx), ctx);
    EXPECT_FALSE(r.ShouldBeMaximized);
    // CR and LF each turn into one blank, which is why two stand between "a" and "FC". The bar
    // further on stays part of the value.
    EXPECT_EQ(r.KyoikuWord, QStringLiteral("a  FC  injected | 1"));
}

TEST_F(SettingsFileTest, PrepareForSaveUpdatesTheRunCounters) {
    SettingsContext ctx = testContext();
    SettingsValues v = DefaultSettings(ctx);
    v.ConciseRuns = 3;
    v.UnfoldedTranslationRuns = 5;
    v.DonationRunCounter = 99;
    v.EntryFormatSettingsString = QStringLiteral("111111111110132");
    // With the third argument true the counters go up by one: the sessions without decomposition
    // from their default -1 to 0, the concise runs from 3 to 4. The fourth is false, so the entry
    // format string stays as it is.
    PrepareSettingsForSave(v, ctx, true, false);
    EXPECT_EQ(v.RunsWithoutDecomposition, 0);
    EXPECT_EQ(v.RunsWithoutRadicalInfo, 0);
    EXPECT_EQ(v.ConciseRuns, 4);
    EXPECT_EQ(v.UnfoldedTranslationRuns, 6);
    EXPECT_EQ(v.DonationRunCounter, 100);
    EXPECT_EQ(v.EntryFormatSettingsString, QStringLiteral("111111111110132"));
    PrepareSettingsForSave(v, ctx, false, true);
    EXPECT_EQ(v.ConciseRuns, 0);
    EXPECT_EQ(v.UnfoldedTranslationRuns, 0);
    EXPECT_EQ(v.DonationRunCounter, 100) << "stops at 100";
    // With the fourth argument true the two translation counters go back to 0 and the twelfth
    // digit changes from 0 to 1. The digits around it stay.
    EXPECT_EQ(v.EntryFormatSettingsString, QStringLiteral("111111111111132")) << "shortening digit set";

    v.DecompositionDepth = 1;
    PrepareSettingsForSave(v, ctx, false, false);
    EXPECT_EQ(v.DecompositionDepth, 1);
    // Editor mode sets the depth to 4 at each save, whatever it was. Without it the chosen 1
    // stays, as the call before shows.
    ctx.editorMode = true;
    PrepareSettingsForSave(v, ctx, false, false);
    EXPECT_EQ(v.DecompositionDepth, 4);
}

// Counters at the top of int stay there instead of wrapping to negative
// numbers, and such a file reads back.
TEST_F(SettingsFileTest, RunCountersSaturate) {
    const SettingsContext ctx = testContext();
    SettingsValues v = DefaultSettings(ctx);
    v.RunsWithoutDecomposition = INT_MAX;
    v.RunsWithoutRadicalInfo = INT_MAX;
    v.ConciseRuns = INT_MAX;
    v.UnfoldedTranslationRuns = INT_MAX;
    v.DonationRunCounter = 100;
    PrepareSettingsForSave(v, ctx, true, false);
    EXPECT_EQ(v.RunsWithoutDecomposition, INT_MAX);
    EXPECT_EQ(v.RunsWithoutRadicalInfo, INT_MAX);
    EXPECT_EQ(v.ConciseRuns, INT_MAX);
    EXPECT_EQ(v.UnfoldedTranslationRuns, INT_MAX);
    EXPECT_EQ(v.DonationRunCounter, 100);
    // INT_MAX must also lie inside the range of these keys. Were it outside, the program would
    // refuse its own file at the next start and lose all settings.
    ASSERT_TRUE(SaveSettingsFile(path, v, ctx, snapshotOf(v)));
    const SettingsLoadResult r = load(ctx);
    EXPECT_TRUE(r.rejectedValues.isEmpty()) << r.rejectedValues.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(r.values.RunsWithoutDecomposition, INT_MAX);
    EXPECT_EQ(r.values.ConciseRuns, INT_MAX);
}

// Long values (tens of thousands of CJK characters) push the sum past the
// top of a signed 32-bit number; the writer must still write a sum its own
// reader accepts.
TEST_F(SettingsFileTest, VeryLongValuesKeepTheFileReadable) {
    const SettingsContext ctx = testContext();
    // One character adds 40845 to the sum, so 55000 of them make 2246475000, already past
    // 2147483647. With 300000 the sum is about 12.25 thousand million, past 32 bits without a sign
    // as well.
    for (const int length : {55000, 60000, 300000}) {
        SCOPED_TRACE(length);
        SettingsValues v = unusualValues(ctx);
        v.KyoikuWord = QString(length, QChar(0x9F8D));  // 龍
        ASSERT_TRUE(SaveSettingsFile(path, v, ctx, snapshotOf(v)));
        const QStringList lines = SplitSettingsLines(fileBytes(path));
        ASSERT_FALSE(lines.isEmpty());
        // A sum that had wrapped below zero would begin with a minus sign, and the reader takes
        // digits only.
        EXPECT_TRUE(std::all_of(lines[0].begin(), lines[0].end(), [](QChar c) { return c.isDigit(); }))
            << lines[0].toStdString();
        const SettingsLoadResult r = load(ctx);
        EXPECT_TRUE(r.sumAccepted);
        EXPECT_FALSE(r.usedDefaults);
        // Compared inside EXPECT_TRUE, so that a failure does not print hundreds of thousands of
        // characters.
        EXPECT_TRUE(r.values.KyoikuWord == v.KyoikuWord);
    }
    // Values too long for any file the reader takes: the save fails and says
    // so, and the last file stays.
    const QByteArray before = fileBytes(path);
    SettingsValues v = unusualValues(ctx);
    // Each character takes three bytes in UTF-8. The 300000 above make about 900 KB and are still
    // saved, while these 400000 make about 1.2 MB and must be turned down before the old file is
    // touched.
    v.KyoikuWord = QString(400000, QChar(0x9F8D));
    QString error;
    EXPECT_FALSE(SaveSettingsFile(path, v, ctx, snapshotOf(v), nullptr, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("KB"))) << error.toStdString();
    EXPECT_EQ(fileBytes(path), before);
}

// Files the reader cannot take: the defaults are used, and the file is kept
// beside the new one, untouched by the save at close.
TEST_F(SettingsFileTest, RejectedFileIsKeptAndNotOverwritten) {
    const SettingsContext ctx = testContext();
    const QByteArray good = QByteArray("\xEF\xBB\xBF") + composed(unusualValues(ctx), ctx).toUtf8();
    QByteArray wrongSum = good;
    // Position 3 is the first digit of the sum, right after the three bytes of the BOM. Choosing
    // between 1 and 2 makes sure that the digit really changes.
    wrongSum[3] = wrongSum[3] == '1' ? '2' : '1';
    QByteArray noise(20000, '\0');
    std::mt19937 rng(14);
    for (char& c : noise) c = char(rng());
    QByteArray enormous = good;
    while (enormous.size() < 3 * 1024 * 1024) enormous += good;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated", good.left(good.size() / 3)},
        {"random bytes", noise},
        {"wrong sum", wrongSum},
        {"enormous", enormous},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the copy kept for the case before could pass for the one this load should
        // make.
        QFile::remove(RejectedSettingsPath(path));
        writeBytes(c.bytes);
        const SettingsLoadResult r = load(ctx);
        EXPECT_TRUE(r.usedDefaults);
        EXPECT_EQ(r.rejectedFileKeptAs, RejectedSettingsPath(path));
        EXPECT_TRUE(r.log.contains(QStringLiteral("Rejected settings file kept as ") + RejectedSettingsPath(path)));
        // The user is told where the file went, in each language.
        const SettingsMessage said = SettingsRejectedMessage(r);
        // The path has to stand on a line of its own in each message, written with the separators
        // of the platform.
        for (const QString& text : {said.russian, said.english, said.italian})
            EXPECT_TRUE(text.contains(u'\n' + QDir::toNativeSeparators(RejectedSettingsPath(path)) + u'\n'))
                << text.toStdString();
        EXPECT_TRUE(said.italian.startsWith(QStringLiteral("Il file delle impostazioni è danneggiato")));
        // Does what the program does at close: writes the defaults to the path that the load has
        // just cleared. The kept copy must come through this, and through the load that follows,
        // byte for byte.
        ASSERT_TRUE(SaveSettingsFile(path, r.values, ctx, snapshotOf(r.values)));
        EXPECT_EQ(fileBytes(RejectedSettingsPath(path)), c.bytes);
        const SettingsLoadResult again = load(ctx);
        EXPECT_TRUE(again.sumAccepted) << "the new file is whole";
        EXPECT_TRUE(SettingsRejectedMessage(again).english.isEmpty()) << "nothing to tell";
        EXPECT_EQ(fileBytes(RejectedSettingsPath(path)), c.bytes) << "a good file is not moved";
    }
}

// Something other than a file at the settings path (a folder, a pipe): the
// start does not wait on it, uses the defaults, says so in each language,
// and leaves the path as it was; a save at close cannot replace it.
TEST_F(SettingsFileTest, PathThatHoldsNoFileIsSaidAndLeftAlone) {
    const SettingsContext ctx = testContext();
    const struct {
        const char* name;
        std::function<bool()> make;
        // Checks for the very thing that `make` put there, down to the inner folder, so that a
        // path emptied or replaced on the way is noticed.
        std::function<bool()> stillThere;
    } cases[] = {
        {"folder", [this] { return QDir().mkpath(path + QStringLiteral("/inside")); },
         [this] { return QFileInfo(path).isDir() && QFileInfo::exists(path + QStringLiteral("/inside")); }},
        {"pipe", [this] { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         [this] { return QFileInfo::exists(path) && !QFileInfo(path).isFile() && !QFileInfo(path).isDir(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left: the first call takes away a folder with its contents,
        // the second a pipe or a file.
        QDir(path).removeRecursively();
        QFile::remove(path);
        ASSERT_TRUE(c.make());
        // Opening a pipe for reading normally waits until someone opens it for writing, and no one
        // does here. The load has to see what kind of entry it is before opening it, or the test
        // would hang.
        const SettingsLoadResult r = load(ctx);
        EXPECT_TRUE(r.usedDefaults);
        EXPECT_TRUE(r.notAFile);
        EXPECT_TRUE(r.rejectedFileKeptAs.isEmpty());
        const SettingsMessage said = SettingsRejectedMessage(r);
        for (const QString& text : {said.russian, said.english, said.italian})
            EXPECT_TRUE(text.contains(u'\n' + QDir::toNativeSeparators(path) + u'\n')) << text.toStdString();
        EXPECT_TRUE(said.english.startsWith(QStringLiteral("The settings file\n"))) << said.english.toStdString();
        EXPECT_FALSE(SaveSettingsFile(path, r.values, ctx, snapshotOf(r.values)));
        EXPECT_TRUE(c.stillThere());
        EXPECT_FALSE(QFileInfo::exists(RejectedSettingsPath(path)));
    }
    // An ordinary file there again is read as before, with nothing to say.
    QDir(path).removeRecursively();
    QFile::remove(path);
    ASSERT_TRUE(SaveSettingsFile(path, DefaultSettings(ctx), ctx, snapshotOf(DefaultSettings(ctx))));
    const SettingsLoadResult again = load(ctx);
    EXPECT_FALSE(again.notAFile);
    EXPECT_TRUE(SettingsRejectedMessage(again).english.isEmpty());
}

// Runs `body` in a forked child; its exit code, or minus the signal that
// ended it.
int inChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    // _exit ends the child without running exit handlers or flushing output buffers inherited from
    // the parent, which would otherwise happen twice. Assertions made in the child would not reach
    // the parent, so a body reports through its exit code, and a code holds only 0 to 255.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives a negative number, which cannot be mistaken for any of the
    // outcomes.
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

// A save that cannot be written says so, with the reason, and the file on
// disk stays as it was: a folder without write rights, and a full disk (a
// file-size limit in a child process, which the program survives because it
// ignores SIGXFSZ as main() does).
TEST_F(SettingsFileTest, FailedSaveIsReportedAndTheOldFileStays) {
    const SettingsContext ctx = testContext();
    const SettingsValues v = unusualValues(ctx);
    ASSERT_TRUE(SaveSettingsFile(path, v, ctx, snapshotOf(v)));
    const QByteArray before = fileBytes(path);
    // The file has to be well above the 2000 bytes allowed further down, so that the limit cuts a
    // write short.
    ASSERT_GT(before.size(), 4000);
    enum Outcome { Reported = 0, ReportedSuccess = 1, NoReason = 2, NoLogLine = 3 };
    // Saves other values than those on disk, so a file that was replaced after all would show in
    // the comparison. Each way to fall short has its own number, since that is all the parent gets
    // to see.
    const auto saveDefaults = [&] {
        QStringList log;
        QString error;
        const bool ok = SaveSettingsFile(path, DefaultSettings(ctx), ctx, snapshotOf(v), &log, &error);
        if (ok) return int(ReportedSuccess);
        if (error.isEmpty()) return int(NoReason);
        if (!log.contains(QStringLiteral("Writing the settings failed: ") + error)) return int(NoLogLine);
        return int(Reported);
    };

    // Read-only folder (as root, the child gives up its rights first).
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    EXPECT_EQ(inChild([&] {
                  // Root may write to a folder whatever its permission bits say, so the child
                  // first becomes an ordinary user. The group goes first, because after setuid
                  // there would be no right left to change it. The 9 means that the preparation
                  // failed, not the save.
                  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 9;
                  return saveDefaults();
              }),
              int(Reported));
    // Gives the owner the right to write again, which the next save and the removal of the
    // temporary folder both need.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(fileBytes(path), before);

    // Full disk.
    EXPECT_EQ(inChild([&] {
                  // Has to come before the limit is met: by default the signal ends the process,
                  // and once ignored the write fails with EFBIG instead. The limit is set in the
                  // child and goes away with it.
                  IgnoreFileSizeLimitSignal();
                  rlimit small{};
                  getrlimit(RLIMIT_FSIZE, &small);
                  small.rlim_cur = 2000;
                  if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 9;
                  return saveDefaults();
              }),
              int(Reported));
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

TEST_F(SettingsFileTest, SaveFailureMessageNamesFileAndReasonInEveryLanguage) {
    const SettingsMessage m = SettingsSaveFailedMessage(QStringLiteral("/data/ZorvaneSettings.txt"),
                                                        QStringLiteral("File too large"));
    for (const QString& text : {m.russian, m.english, m.italian}) {
        EXPECT_TRUE(text.contains(QStringLiteral("/data/ZorvaneSettings.txt"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("File too large"))) << text.toStdString();
    }
    // Keeps one text from standing in for another language, which the checks for path and reason
    // alone would let pass.
    EXPECT_NE(m.russian, m.english);
    EXPECT_NE(m.italian, m.english);
}

TEST_F(SettingsFileTest, FailedWriteLeavesTheOldFileWhole) {
    const SettingsContext ctx = testContext();
    const SettingsValues v = unusualValues(ctx);
    ASSERT_TRUE(SaveSettingsFile(path, v, ctx, snapshotOf(v)));
    const auto contents = [this] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = contents();
    ASSERT_GT(before.size(), 4000);

    // A file-size limit makes the write fail half-way, whatever our rights.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Lowers only the soft limit. A process without special rights can raise that again up to the
    // hard one, and this is what lets the old value be put back below.
    small.rlim_cur = 2000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QStringList log;
    QString error;
    const bool ok = SaveSettingsFile(path, DefaultSettings(ctx), ctx, snapshotOf(v), &log, &error);
    // Put back before any assertion: while the limit stands, it holds for every file this process
    // writes, including test output sent to a file. The old signal handling returns after the
    // limit, so no write meets the limit without the signal being ignored.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    // The message names the cause, not Qt's "Unknown error".
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
    ASSERT_EQ(log.size(), 2) << "the log line is written either way, and the failure";
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("File written to ")));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("Writing the settings failed: ")));
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

TEST_F(SettingsFileTest, FullDiskNamesTheCauseAndKeepsTheOldFile) {
    const SettingsContext ctx = testContext();
    const SettingsValues v = unusualValues(ctx);
    QString error;
    // The helper is given a folder, a file name, the old contents and the save to try. It hands
    // back what was left on the disk, so the checks below need not look at the file system again.
    const testsupport::FullDiskOutcome r = testsupport::WriteOnFullDisk(
        dir.filePath(QStringLiteral("full")), QStringLiteral("ZorvaneSettings.txt"), "old settings",
        [&](const QString& p) { return SaveSettingsFile(p, v, ctx, snapshotOf(v), nullptr, &error); });
    // Where a full disk cannot be set up, the test is skipped with the reason and does not count
    // as a failure.
    if (!r.whyNot.isEmpty()) GTEST_SKIP() << r.whyNot.toStdString();
    EXPECT_FALSE(r.written);
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_EQ(r.after, QByteArray("old settings"));
    EXPECT_EQ(r.files, QStringList{QStringLiteral("ZorvaneSettings.txt")});
}

TEST_F(SettingsFileTest, NamedSettingsFileIsReadWithoutSumAndNotWritten) {
    SettingsContext ctx = testContext();
    ctx.useNamedSettingsFile = true;
    SettingsValues v = DefaultSettings(ctx);
    v.JoyoWord = QStringLiteral("maintainer");
    QString text = composed(v, ctx);
    text[0] = QLatin1Char('9');  // the sum no longer matches
    writeBytes(text.toUtf8());
    const SettingsLoadResult r = load(ctx);
    // The sum is still worked out and reported as wrong, but with a named settings file this does
    // not stop the values from being read.
    EXPECT_FALSE(r.sumAccepted);
    EXPECT_FALSE(r.usedDefaults);
    EXPECT_EQ(r.values.JoyoWord, QStringLiteral("maintainer"));
    // The save returns false and leaves the file alone, so a settings file named by the user keeps
    // its contents and its wrong sum.
    EXPECT_FALSE(SaveSettingsFile(path, v, ctx, snapshotOf(v)));
    EXPECT_EQ(QFile(path).size(), text.toUtf8().size());
}

// Random bytes, and random changes to a real file with its sum made right
// again so that the key reader sees them: no crash, and whatever comes out
// is something the layout can use.
TEST_F(SettingsFileTest, FuzzedFilesNeverCrashTheReader) {
    const SettingsContext ctx = testContext();
    const QByteArray good = composed(unusualValues(ctx), ctx).toUtf8();
    std::mt19937 rng(20261213);
    // Writes the bytes, loads them and checks the limits the layout relies on. Where defaults were
    // used they must be complete, with nothing left over from the damaged file. A failed ASSERT
    // leaves this lambda only, so the loops go on to the next input.
    const auto check = [&](const QByteArray& bytes) {
        writeBytes(bytes);
        const SettingsLoadResult r = load(ctx);
        ASSERT_GE(r.values.PanelsN, 1);
        ASSERT_LE(r.values.PanelsN, 3);
        ASSERT_TRUE(r.values.RadicalButtonSize == 16 || r.values.RadicalButtonSize == 24 ||
                    r.values.RadicalButtonSize == 48);
        for (const auto& f : r.values.FontsAndColors.Fonts) ASSERT_GE(f.Font.Size, 1);
        if (r.usedDefaults) {
            ASSERT_EQ(r.values, DefaultSettings(ctx));
        }
    };
    for (int i = 0; i < 300; ++i) {
        QByteArray bytes(int(rng() % 3000), '\0');
        for (char& c : bytes) c = char(rng());
        check(bytes);
    }
    // Mostly characters with a meaning in the file: digits, the separators, line ends and the
    // first letters of keys. The last two bytes make up one Cyrillic letter; put in singly, they
    // give broken UTF-8. The "- 1" where a character is drawn leaves out the closing zero of the
    // string.
    const char alphabet[] = "0123456789 /|*#-\r\nABCfcs\xD0\x96";
    int accepted = 0;
    for (int i = 0; i < 300; ++i) {
        QByteArray bytes = good;
        const int edits = 1 + int(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            // The size cannot reach zero here: eight edits take out at most 312 bytes, and the
            // file has thousands.
            const int at = int(rng() % bytes.size());
            switch (rng() % 3) {
            case 0: bytes[at] = alphabet[rng() % (sizeof alphabet - 1)]; break;
            case 1: bytes.remove(at, int(rng() % 40)); break;
            default: bytes.insert(at, alphabet[rng() % (sizeof alphabet - 1)]); break;
            }
        }
        QStringList lines = SplitSettingsLines(bytes);
        if (lines.size() > 2) {
            // The sum is made from the decoded lines, and the bytes are then built from those same
            // lines. Summing up the raw bytes could disagree with the reader wherever an edit had
            // broken a UTF-8 sequence.
            lines[0] = QString::number(SettingsControlSum(lines));
            bytes = lines.join(QStringLiteral("\r\n")).toUtf8();
        }
        writeBytes(bytes);
        if (load(ctx).sumAccepted) ++accepted;
        // Writes the same bytes once more, because the load just above moves a file it refuses
        // away from the path.
        check(bytes);
    }
    EXPECT_GT(accepted, 200) << "the mutated files should mostly reach the key reader";
}

}  // namespace
