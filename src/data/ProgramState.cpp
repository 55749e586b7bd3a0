/*
 * Defines the program-wide flags, texts and font tables as plain globals, with the values they
 * have at start. Two functions derive something from them: one fills the default font tables from
 * a locale name, the other picks a text by InterfaceLanguage. ResetProgramState puts the starting
 * values back, so a global added here with a changing value needs its line there too. Nothing here
 * locks, so a thread that needs such a flag is better given a copy, as KanjiArraysReading does for
 * the kanji array.
 */
#include "data/ProgramState.h"

bool RussianEdition = false;
bool UWPPackage = false;
bool RussianData = false;

bool EditorModeOn = false;
bool ItalianDatabase = false;
bool MasterDatabaseInUse = false;
bool EditionBuildRunning = false;
bool MasterWordsInUse = false;
bool KanjiEditorOpen = false;
bool WordEditorOpen = false;
bool RadInfoEditorOpen = false;
bool StructureEditorOpen = false;
bool AllNamesSearchRunning = false;
bool UseNamedSettingsFile = false;
// The same name is written again in ResetProgramState; change both together.
QString SettingsFileName = QStringLiteral("VelmoraSettingsZver4.txt");

bool DebugCountingMode = false;
bool SpecialRadInfoMode = false;
int AboutFormState = 0;
bool ExitChosenInAbout = false;
bool LinuxMode = false;
bool StartUpDone = false;

bool ElementsProbeOK = false;
bool StructureProbeOK = false;
bool KanjiProbeOK = false;
bool TangoProbeOK = false;
bool UnfoldedProbeOK = false;
bool DatabaseSound = false;
QStringList DBTableNames;

bool MessageAnswerOK = false;
bool MessageAnswerNo = false;

QString QuoteOpen;
QString QuoteClose;
QStringList SystemFonts;
QStringList JapaneseFonts;
QString LocaleLanguageName;
qint64 StartTickCount = 0;
qint64 LastTickCount = 0;
// Empty until SetDefaultKanjiFonts runs, and empty again after a reset. Slot i of both tables
// names the same font choice, once in each spelling.
std::array<QString, 7> DefaultKanjiFonts;
std::array<QString, 7> DefaultKanjiFontsAlt;
std::array<bool, 7> PackageFontInstalled{};
QString LinuxFontFamily;
QRgb ImageClearColor = 0;
QRgb WhiteReplacementColor = 0;
QString LastEditDate;
QString SyllableBuffer;

int InterfaceLanguage = LangEnglish;
QString ApplicationTitle;

// Puts the Japanese spellings in the main table and the Latin ones in the alternative when the
// locale name starts with "Japanese", as "Japanese (Japan)" does; the match is case-sensitive. Any
// other name, an empty one included, swaps them. The two lists must keep the same order, since
// they are paired by index.
void SetDefaultKanjiFonts(const QString& localeLanguageName) {
    static const std::array<const char*, 7> japanese = {
        "ＭＳ 明朝", "ＭＳ ゴシック", "英椎楷書", "英椎行書",
        "衡山毛筆フォント草書", "美人の字", "KanjiStrokeOrders"};
    static const std::array<const char*, 7> latin = {
        "MS Mincho", "MS Gothic", "ackaisyo", "acgyosyo",
        "KouzanBrushFontSousyo", "beautiful font", "KanjiStrokeOrders"};
    const bool japaneseFirst = localeLanguageName.trimmed().startsWith(QLatin1String("Japanese"));
    for (size_t i = 0; i < 7; ++i) {
        const QString j = QString::fromUtf8(japanese[i]);
        const QString l = QString::fromUtf8(latin[i]);
        DefaultKanjiFonts[i] = japaneseFirst ? j : l;
        DefaultKanjiFontsAlt[i] = japaneseFirst ? l : j;
    }
}

// A missing Italian text falls back to English, but an empty Russian one is returned empty. Any
// other language value reads as English.
QString Tr3(const QString& russian, const QString& english, const QString& italian) {
    switch (InterfaceLanguage) {
    case LangRussian: return russian;
    case LangItalian: return italian.isEmpty() ? english : italian;
    default: return english;
    }
}

// RussianEdition and UWPPackage are not touched, so they keep their values across a reset. The
// font tables end up empty rather than at their defaults, so SetDefaultKanjiFonts has to be called
// again before they are read.
void ResetProgramState() {
    RussianData = false;
    EditorModeOn = ItalianDatabase = MasterDatabaseInUse = EditionBuildRunning = false;
    MasterWordsInUse = KanjiEditorOpen = WordEditorOpen = RadInfoEditorOpen = false;
    StructureEditorOpen = AllNamesSearchRunning = UseNamedSettingsFile = false;
    SettingsFileName = QStringLiteral("VelmoraSettingsZver4.txt");
    DebugCountingMode = SpecialRadInfoMode = ExitChosenInAbout = LinuxMode = StartUpDone = false;
    AboutFormState = 0;
    ElementsProbeOK = StructureProbeOK = KanjiProbeOK = TangoProbeOK = UnfoldedProbeOK = false;
    DatabaseSound = false;
    DBTableNames.clear();
    MessageAnswerOK = MessageAnswerNo = false;
    QuoteOpen.clear();
    QuoteClose.clear();
    SystemFonts.clear();
    JapaneseFonts.clear();
    LocaleLanguageName.clear();
    StartTickCount = LastTickCount = 0;
    DefaultKanjiFonts = {};
    DefaultKanjiFontsAlt = {};
    PackageFontInstalled = {};
    LinuxFontFamily.clear();
    ImageClearColor = WhiteReplacementColor = 0;
    LastEditDate.clear();
    SyllableBuffer.clear();
    InterfaceLanguage = LangEnglish;
    ApplicationTitle.clear();
}
