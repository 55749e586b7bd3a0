// The options pages' settings: every page's keys go through the real
// settings file and come back; the rules that keep invalid values from
// being applied; the transcription presets as a rendered reading; the
// entry-format and glyph-source strings.

#include "settings/BmpOrFontSettings.h"
#include "settings/DisplayEnvironment.h"
#include "settings/EntryFormatSettings.h"
#include "settings/GeneralSettings.h"
#include "settings/OptionsPages.h"
#include "settings/SettingsFile.h"
#include "settings/TranscriptionSettings.h"
#include "data/ProgramState.h"
#include "toolkit/Transcription.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives both editions the same fixed panel count, button size and font scale, so a round trip can
// differ between them only through the edition flag and the interface language.
SettingsContext testContext(bool russianEdition) {
    SettingsContext c;
    c.russianEdition = russianEdition;
    c.interfaceLanguage = russianEdition ? LangRussian : LangEnglish;
    c.defaultPanelsN = 3;
    c.defaultRadicalButtonSize = 24;
    c.rightPanelMinimumWidth = 558;
    c.fontScale = {4, 1.0, 1.0};
    // InitializeFonts works from the scale, so fontScale has to be filled in before this call.
    c.defaults = InitializeFonts(c.fontScale);
    return c;
}

// One row of the round trip: set changes a default SettingsValues, and fileValue is the text that
// change must leave in the file under key. The page name serves only failure messages.
struct PageKeyCase {
    const char* page;
    const char* key;
    const char* fileValue;  // what the key's line must end with
    std::function<void(SettingsValues&)> set;
};

// Returns the first line of the settings file for a key, or an empty string if the file can't be
// opened or holds no such key. An empty result then fails the caller's endsWith check, so a
// missing key is not passed over.
QString lineOf(const QString& path, const QString& key) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // The space after the key keeps a short key from matching a longer one that starts with the
    // same letters.
    for (const QString& l : SplitSettingsLines(f.readAll()))
        if (l.startsWith(key + QLatin1Char(' '))) return l;
    return {};
}

}  // namespace

// Each row starts from the defaults, changes its own setting, saves, checks the raw line, then
// loads and compares the whole SettingsValues. Comparing everything also catches a key that
// disturbs another one.
TEST(OptionsSettings, EveryPageValueComesBackThroughTheSettingsFile) {
    TranscriptionSettings kunrei;
    kunrei.ApplyKunrei();
    TranscriptionSettings katakana;
    katakana.Script = TranscriptionScript::Katakana;
    katakana.NoSquareBrackets = false;
    katakana.TranscriptionHintComboBox = 1;
    EntryFormatSettings ef = EntryFormatSettings::FromString(EntryFormatSettings::DefaultString(), true);
    // Clearing RefBox alone is not enough: ApplyRefBox carries it to Ref1Box and Ref2Box. That
    // gives the three zeros in the sixth to eighth digits of 111110001111131, and the script
    // choice 1 gives its last digit.
    ef.RefBox = false;
    ef.ApplyRefBox();
    ef.ChineseComboBox = 1;
    BmpOrFontSettings bof;
    // Contexts count from 0 and a bitmap is written as 5, so choosing 0 and 8 gives 5000000050.
    bof.Choose(0, true);
    bof.Choose(8, true);
    // One HintChoices feeds two keys, KH and RH, and the same choices come out as different
    // strings: 1011 and 1110.
    HintChoices hints;
    hints.On = false;
    hints.Shadow = false;

    // Some lambdas capture the models above by reference, so those must outlive the table. The
    // Step rows also pin the limits: -2 with a step of -5 is stored as -3, and a mark size of 8
    // stepped up stays 8.
    const PageKeyCase cases[] = {
        {"options", "OT", "7", [](SettingsValues& v) { v.OptionsStartPage = OptionsSubPageSetting(OptionsSubPage::TTorBitmap); }},
        {"options", "OT", "8", [](SettingsValues& v) { v.OptionsStartPage = 8; }},
        {"general", "TP", "1", [](SettingsValues& v) { v.PanelsN = 1; }},
        {"general", "LR", "1", [](SettingsValues& v) { v.PanelsN = 3; v.LeftAndRightSwapped = true; }},
        {"general", "RS", "48", [](SettingsValues& v) { v.RadicalButtonSize = 48; }},
        {"general", "ZX", "150", [](SettingsValues& v) { v.CustomScalePercent = 150; v.ScalingCustomizedAtEnd = true; }},
        {"general", "TK", "0", [](SettingsValues& v) { v.TabKeyNavigation = false; }},
        {"general", "BW", "300", [](SettingsValues& v) { v.MaxBitmapWidth = 300; v.MaxBitmapHeight = 1000; }},
        {"general", "MH", "9999", [](SettingsValues& v) { v.MaxBitmapHeight = 9999; }},
        {"general", "sTA", "1", [](SettingsValues& v) { v.DeviceType = 1; }},
        {"hints", "KH", "1011", [&](SettingsValues& v) { v.KanjiHintSettings = hints.KanjiString(); }},
        {"hints", "RH", "1110", [&](SettingsValues& v) { v.RadicalHintSettings = hints.RadicalString(); }},
        {"hints", "HI", "-3", [](SettingsValues& v) { v.HintFontSizeIncrement = StepHintFontSizeIncrement(-2, -5); }},
        {"hints", "HI", "5", [](SettingsValues& v) { v.HintFontSizeIncrement = StepHintFontSizeIncrement(4, 1); }},
        {"hints", "CH", "0", [](SettingsValues& v) { v.PopupHintsForInterfaceElements = false; }},
        {"marks", "EU", "0", [](SettingsValues& v) { v.UtilityMarksInEntry = false; }},
        {"marks", "UM", "0", [](SettingsValues& v) { v.UtilityMarksInPhD = false; }},
        {"marks", "US", "8", [](SettingsValues& v) { v.UtilityMarkSize = StepUtilityMarkSize(8, 1); }},
        {"marks", "US", "3", [](SettingsValues& v) { v.UtilityMarkSize = StepUtilityMarkSize(3, -1); }},
        {"speaker", "SK", "0", [](SettingsValues& v) { v.SpeakerInEntry = false; }},
        {"speaker", "SI", "0", [](SettingsValues& v) { v.SpeakerInPhD = false; }},
        {"speaker", "TO", "1", [](SettingsValues& v) { v.TranscriptionOnSpeaker = true; }},
        {"transcription", "TR", "1111111111111100110", [&](SettingsValues& v) { v.TranscriptionSettingsString = kunrei.ToString(); }},
        {"transcription", "TR", "0000000000000030011", [&](SettingsValues& v) { v.TranscriptionSettingsString = katakana.ToString(); }},
        {"entry format", "EF", "111110001111131", [&](SettingsValues& v) { v.EntryFormatSettingsString = ef.ToString(true); }},
        {"glyph source", "FB", "5000000050", [&](SettingsValues& v) { v.BmpOrFontSettingsString = bof.ToString(); }},
    };

    // The edition decides the file path as well as the context, so every row runs once for each.
    for (const bool russian : {false, true}) {
        const SettingsContext ctx = testContext(russian);
        for (const PageKeyCase& c : cases) {
            // A new directory for each row means no line written by an earlier row can be found by
            // mistake.
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString path = SettingsFilePath(dir.path(), russian);
            SettingsValues v = DefaultSettings(ctx);
            c.set(v);
            // The snapshot repeats the screen size and scale already held in the values, with the
            // percentage turned into a factor, so saving sees no change of screen.
            const ScreenSnapshot screen{v.SavedScreenWidth, v.SavedScreenHeight, v.SavedWorkScalePercent / 100.0, 2, 16384};
            ASSERT_TRUE(SaveSettingsFile(path, v, ctx, screen)) << c.key;
            const QString line = lineOf(path, QString::fromLatin1(c.key));
            // The separator belongs to the expected ending so that the whole value is compared: a
            // stored 148 would not pass for 48.
            EXPECT_TRUE(line.endsWith(QStringLiteral("| ") + QString::fromLatin1(c.fileValue)))
                << c.page << " " << c.key << ": " << line.toStdString();
            const SettingsLoadResult r = LoadSettings({path, ctx, std::nullopt, {}});
            // A refused sum ends the whole test, while the EXPECT checks around it let the
            // remaining rows run.
            ASSERT_TRUE(r.sumAccepted) << c.key;
            EXPECT_TRUE(r.rejectedValues.isEmpty()) << c.key << ": " << r.rejectedValues.join(u';').toStdString();
            SettingsValues expected = v;
            // AutoWindowGeometry is taken from the loaded values, which leaves it out of the
            // comparison; every other compared field must equal what was saved.
            expected.AutoWindowGeometry = r.values.AutoWindowGeometry;
            EXPECT_TRUE(r.values == expected) << c.page << " " << c.key << (russian ? " (Russian edition)" : "");
        }
    }
    // The models read back what they wrote.
    EXPECT_EQ(TranscriptionSettings::FromString(kunrei.ToString()), kunrei);
    EXPECT_EQ(EntryFormatSettings::FromString(ef.ToString(true), true), ef);
    EXPECT_EQ(BmpOrFontSettings::FromString(bof.ToString()), bof);
    EXPECT_EQ(HintChoices::FromStrings(hints.KanjiString(), hints.RadicalString()), hints);
}

// A stored page number outside the known pages, such as 9, -1 or 63, must open General rather than
// select a page that does not exist.
TEST(OptionsSettings, SavedStartPage) {
    const struct { int ot; OptionsSubPage page; } cases[] = {
        {0, OptionsSubPage::General}, {1, OptionsSubPage::Transcription}, {8, OptionsSubPage::Statistics},
        {9, OptionsSubPage::General}, {-1, OptionsSubPage::General}, {63, OptionsSubPage::General},
    };
    for (const auto& c : cases) EXPECT_EQ(OptionsSubPageFromSetting(c.ot), c.page) << c.ot;
    // The Russian caption has a short form that gives way to the full one between 145 and 146 in
    // the last argument. The English caption stays whole even at 10.
    EXPECT_EQ(OptionsPageButtonCaption(OptionsSubPage::UtilityGroups, 2, 145), QStringLiteral("Употребимость"));
    EXPECT_EQ(OptionsPageButtonCaption(OptionsSubPage::UtilityGroups, 2, 146), QStringLiteral("Группы употребимости"));
    EXPECT_EQ(OptionsPageButtonCaption(OptionsSubPage::UtilityGroups, 1, 10), QStringLiteral("Utility groups"));
    EXPECT_TRUE(OptionsPageHeading(OptionsSubPage::Statistics, 4).isEmpty());
}

// Checks the rules as plain functions, without any widgets, mostly on both sides of each limit.
TEST(OptionsSettings, GeneralRulesKeepInvalidValuesOut) {
    // Scaling: three digits, 100..300, not the scale in force.
    const struct { const char* text; bool enabled; double scale; int accepted; } scaling[] = {
        {"150", true, 1.0, 150}, {"099", true, 1.0, 0}, {"301", true, 1.0, 0}, {"10a", true, 1.0, 0},
        {"1000", true, 1.0, 0},  {"125", true, 1.25, 0}, {"150", false, 1.0, 0}, {"300", true, 1.0, 300},
        {"", true, 1.0, 0},
    };
    // A result of 0 means refused, which can't be confused with a scale because accepted ones
    // start at 100. 125 fails only because 1.25 is already in force, and the second 150 only
    // because scaling is switched off.
    for (const auto& c : scaling)
        EXPECT_EQ(AcceptedCustomScaling(QString::fromLatin1(c.text), c.enabled, c.scale), c.accepted) << c.text;

    // The smallest accepted size is 300 by 1000: 299 and 999 each fail on one side. 4000x4000
    // repeats the last two arguments and is refused, while changing just the height to 3000
    // passes.
    const struct { const char* w; const char* h; bool ok; } bitmap[] = {
        {"300", "1000", true}, {"600", "999", false}, {"600", "600", false}, {"299", "3000", false},
        {"4000", "4000", false}, {"12345", "3000", false}, {"3000", "30000", false}, {"30a", "3000", false},
        {"4000", "3000", true},
    };
    for (const auto& c : bitmap)
        EXPECT_EQ(AcceptedMaxBitmap(QString::fromLatin1(c.w), QString::fromLatin1(c.h), 4000, 4000), c.ok)
            << c.w << "x" << c.h;

    // Radical buttons: nothing under 950; 48 needs 1200 logical pixels.
    EXPECT_TRUE(RadicalSizeApplyEnabled(24, 16, 1000, 1.0));
    EXPECT_FALSE(RadicalSizeApplyEnabled(24, 16, 949, 1.0));
    // The width is divided by the scale before the comparison: 1799 / 1.5 is just under 1200, 1800
    // / 1.5 is exactly 1200, and 1800 / 1.25 is 1440.
    EXPECT_FALSE(RadicalSizeApplyEnabled(48, 16, 1799, 1.5));
    EXPECT_TRUE(RadicalSizeApplyEnabled(48, 16, 1800, 1.5));
    EXPECT_TRUE(RadicalSizeApplyEnabled(48, 16, 1800, 1.25));
    // Choosing the size already in use leaves nothing to apply.
    EXPECT_FALSE(RadicalSizeApplyEnabled(16, 16, 1800, 1.0));
    EXPECT_FALSE(RadicalSizeApplyEnabled(32, 16, 1800, 1.0));

    // Panels: a refused 3 does not enable OK by itself; the swap box counts with three panels shown.
    EXPECT_TRUE(PanelApplyEnabled(1, false, 2, false, false));
    // Going from 2 to 3 panels would be a change, but the last flag marks the 3 as refused.
    EXPECT_FALSE(PanelApplyEnabled(3, false, 2, false, true));
    EXPECT_FALSE(PanelApplyEnabled(2, false, 2, false, false));
    EXPECT_TRUE(PanelApplyEnabled(3, true, 3, false, false));
    EXPECT_FALSE(PanelApplyEnabled(2, true, 2, false, false));

    // Ranges of the size buttons.
    EXPECT_EQ(StepHintFontSizeIncrement(5, 1), 5);
    EXPECT_EQ(StepHintFontSizeIncrement(-3, -1), -3);
    // A step of 0 is the reset: it returns 4 whatever direction the other buttons move in, here
    // from 7.
    EXPECT_EQ(StepUtilityMarkSize(7, 0), 4);
    EXPECT_EQ(StepUtilityMarkSize(3, -1), 3);

    // With both speaker places off, a transcription on the speaker has nowhere to appear, so
    // Normalize clears the flag. The entry format's ShortenBox behaves differently and keeps its
    // value while unavailable.
    SpeakerChoices sp{false, false, true};
    EXPECT_FALSE(sp.TranscriptionOnSpeakerEnabled());
    sp.Normalize();
    EXPECT_FALSE(sp.TranscriptionOnSpeaker);
}

// The same settings object passes through both presets in turn, so each preset must overwrite what
// the previous state left behind, the script included.
TEST(OptionsSettings, TranscriptionPresetsChangeTheRenderedReading) {
    TranscriptionSettings s;
    // Starting from Cyrillic shows that ApplyHepburn also brings the script back to Latin: the
    // verdict goes from 9 to 12 and the readings below are in Latin letters.
    s.Script = TranscriptionScript::Cyrillic;
    s.B_si = true;
    EXPECT_EQ(s.Verdict(), 9);
    s.ApplyHepburn();
    EXPECT_EQ(s.Verdict(), 12);
    // Hepburn writes n before b as m and drops the final u of desu; Kunrei below keeps both.
    EXPECT_EQ(TranscribeReading(u"shinbun desu", 0, s), QStringLiteral("shimbun des"));
    EXPECT_EQ(TranscribeReading(u"tsuduku", 0, s), QStringLiteral("tsuzuku"));
    s.ApplyKunrei();
    EXPECT_EQ(s.Verdict(), 8);
    EXPECT_EQ(TranscribeReading(u"shinbun desu", 0, s), QStringLiteral("sinbun desu"));
    EXPECT_EQ(TranscribeReading(u"tsuduku", 0, s), QStringLiteral("tuduku"));
    // The colon marks a long vowel and survives TranscribeReading; ApplyLongVowelMarks then turns
    // it into the accent. Normalizing to form C makes a letter with a combining accent equal to
    // the precomposed letter in the literal.
    EXPECT_EQ(ApplyLongVowelMarks(TranscribeReading(u"to:kyo:", 0, s), s).normalized(QString::NormalizationForm_C), QString::fromUtf16(u"tôkyô"));
    {
        TranscriptionSettings h;
        h.ApplyHepburn();
        EXPECT_EQ(ApplyLongVowelMarks(TranscribeReading(u"to:kyo:", 0, h), h).normalized(QString::NormalizationForm_C), QString::fromUtf16(u"tōkyō"));
    }
    // Only the script changes here. The Kunrei choices are still set, yet the Cyrillic reading is
    // the expected one.
    s.Script = TranscriptionScript::Cyrillic;
    EXPECT_EQ(TranscribeReading(u"tsuduku", 0, s), QString::fromUtf16(u"цудзуку"));

    // Verdicts between the presets.
    TranscriptionSettings v;
    // The checks from here on build on one another, so moving or removing one changes the verdicts
    // after it: 4, then 3, then 1 as Hepburn is altered step by step.
    v.ApplyHepburn();
    v.B_nma = true;
    EXPECT_EQ(v.Verdict(), 4);  // revised Hepburn
    v.LongVowel = LongVowelStyle::Ou;
    EXPECT_EQ(v.Verdict(), 3);
    v.B_desu = true;
    EXPECT_EQ(v.Verdict(), 1);
    v.ApplyKunrei();
    v.B_wo = false;
    EXPECT_EQ(v.Verdict(), 6);
    v.B_si = false;
    EXPECT_EQ(v.Verdict(), 0);
    // The mixed choices that just gave 0 are still in place; changing the script alone gives 10.
    v.Script = TranscriptionScript::Hiragana;
    EXPECT_EQ(v.Verdict(), 10);
    // The check box decides whether there is a hint, and the combo box which one: 0 gives mode 1,
    // 1 gives mode 2, and an unchecked box gives 0 even with the combo box at 1.
    EXPECT_EQ(v.HintMode(true), 1);
    v.TranscriptionHintComboBox = 1;
    EXPECT_EQ(v.HintMode(true), 2);
    v.TranscriptionHintCheckBox = false;
    EXPECT_EQ(v.HintMode(true), 0);
    EXPECT_FALSE(TranscriptionVerdictText(11, 2).isEmpty());
    EXPECT_TRUE(TranscriptionVerdictText(11, 4).isEmpty());
}

// The flag passed along stands for the Russian interface, and only there does the last digit, the
// script choice, have a meaning.
TEST(OptionsSettings, EntryFormatString) {
    const EntryFormatSettings def = EntryFormatSettings::FromString(EntryFormatSettings::DefaultString(), true);
    EXPECT_TRUE(def.IsDefault(true));
    EXPECT_EQ(def.ChineseComboBox, 2);
    // The model still holds 2, but without the Russian interface the last digit is written as 0.
    EXPECT_EQ(def.ToString(false), QStringLiteral("111111111111130"));
    EXPECT_EQ(EntryFormatSettings::FromString(EntryFormatSettings::DefaultString(), false).ChineseComboBox, 0);
    // An older 14-digit value leaves the script at "both".
    EXPECT_EQ(EntryFormatSettings::FromString(QStringLiteral("11111111111113"), true).ChineseComboBox, 2);
    // The fourteenth digit carries ChineseBox: 3 is on, 2 is off.
    EXPECT_FALSE(EntryFormatSettings::FromString(QStringLiteral("111111111111120"), true).ChineseBox);

    EntryFormatSettings f = def;
    f.RefBox = false;
    f.ApplyRefBox();
    EXPECT_FALSE(f.Ref1Box);
    EXPECT_FALSE(f.Ref2Box);
    EXPECT_FALSE(f.SameAs(EntryFormatSettings::DefaultString(), true));
    // Switching RefBox back on restores both dependent boxes too, otherwise the string would not
    // equal the default again.
    f.RefBox = true;
    f.ApplyRefBox();
    EXPECT_TRUE(f.SameAs(EntryFormatSettings::DefaultString(), true));
    f.CompoundWordsBox = false;
    EXPECT_FALSE(f.ShortenAvailable());
    EXPECT_TRUE(f.ShortenBox);  // unavailable, but kept
    // The script counts only in the Russian interface.
    f = def;
    f.ChineseComboBox = 0;
    EXPECT_TRUE(f.SameAs(EntryFormatSettings::DefaultString(), false));
    EXPECT_FALSE(f.SameAs(EntryFormatSettings::DefaultString(), true));

    // Just the twelfth digit, the one for ShortenBox, may change; the rest of the string must come
    // through untouched.
    EXPECT_EQ(ChangeAxeBit(QStringLiteral("111111111110132"), true), QStringLiteral("111111111111132"));
    EXPECT_EQ(ChangeAxeBit(QStringLiteral("111111111111132"), false), QStringLiteral("111111111110132"));
}

// Reading is forgiving and writing is strict: the output has ten digits, each 5 for a bitmap or 0
// for the font.
TEST(OptionsSettings, GlyphSourceString) {
    const struct { const char* in; const char* out; bool firstBitmap; } cases[] = {
        {"5555555555", "5555555555", true}, {"0050500050", "0050500050", false},
        {"5x", "5000000000", true}, {"", "0000000000", false},
    };
    // In 5x the unknown character counts as the font and the missing digits are filled with 0,
    // giving 5000000000.
    for (const auto& c : cases) {
        const BmpOrFontSettings b = BmpOrFontSettings::FromString(QString::fromLatin1(c.in));
        EXPECT_EQ(b.ToString(), QString::fromLatin1(c.out)) << c.in;
        EXPECT_EQ(b.IsBitmap(0), c.firstBitmap) << c.in;
    }
    // Contexts run from 0 to 9, so this is the name of the last one.
    EXPECT_EQ(BmpOrFontContextName(9, 2), QStringLiteral("Транскрипции каной"));
}
