#pragma once
// Every value the settings file keeps, with its default, and the table of
// the general keys in file order. The main form copies these values into its
// panels after reading and back before writing; panels that keep their
// settings as one string (drill, pad, calligraphy, entry format ...) are
// held here as that string.

#include "settings/FontsAndColours.h"

#include <QString>

#include <span>
#include <variant>

// Click functions of the kanji images, in the order of the mouse menus.
enum ClickFunction : int {
    ClickSearchCompounds = 0,     // SC
    ClickSearchAllCompounds = 1,  // SAC
    ClickHighlightRadicals = 2,   // HR
    ClickCopyKanji = 3,           // CC
    ClickAddKanji = 4,            // AC
    ClickFunctionCount = 5
};

struct SettingsValues {
    // Interface language (key IL, Russian edition only): 1 English, 2 Russian, 3 Italian.
    int InterfaceLanguage = 1;

    // Window and layout.
    bool ShouldBeMaximized = false;    // FC
    int PanelsN = 2;                   // TP, 1..3
    bool LeftAndRightSwapped = false;  // LR
    int LayoutMode = 4;                // LM, 1..6
    bool LeftSubpanelActive = true;    // VT: LeftContainer visible in two-panel mode
    int MaxBitmapWidth = 4000;         // BW
    int MaxBitmapHeight = 4000;        // MH
    int SavedScreenWidth = 0;          // SW
    int SavedScreenHeight = 0;         // SH
    int SavedWorkScalePercent = 0;     // CS
    int CustomScalePercent = 0;        // ZX: SavedScale x 100, 0 for none
    bool ScalingCustomizedAtEnd = false;  // ZY
    int WindowLeft = 0;                // LL
    int WindowTop = 0;                 // TT
    int WindowWidth = 1100;            // WW
    int WindowHeight = 800;            // HH
    int MidPanelWidth = 0;             // MW
    int RightPanelWidth = 0;           // RW
    int RadicalButtonSize = 16;        // RS: 16, 24 or 48
    bool DrawRadicalButtons = true;    // VB
    int LeftPanelTab = 4;              // LO
    int RightPanelTab = 0;             // RO
    int OptionsStartPage = 0;          // OT
    int FontsPageTab = 0;              // FT
    bool LURisHidden = false;          // LH

    // Radical table and kanji search.
    QString SearchScope = QStringLiteral("1111111111111111111111100110111");  // SS
    int DecompositionDepth = 2;        // DD: 1 extra, 2 maximum, 3 minimum, 4 off
    bool WithNS = false;               // NS
    int BushuSearch = 0;               // BS: 0 disabled, 1 as option, 2 default
    bool ClearAfterSearch = false;     // CK
    bool BackToTopAfterSearch = false; // BT
    bool ShowAsUnfoldedList = false;   // RL
    int KanjiOrder = 1;                // KO: the order number ...
    bool KanjiOrderDescending = false; //     ... and its direction
    int UnfoldedOrder = 1;             // UO
    bool UnfoldedOrderDescending = false;
    bool OfferWordSearch = true;       // WX: ticked with joint search off (the item's own start state)
    bool OfferKanjiSearch = false;     // KX
    bool JointSearchKanjiFirst = false;  // JK
    bool JointSearchWordsFirst = false;  // JW
    QString TranscriptionSettingsString = QStringLiteral("0000000000000000110");  // TR
    QString EntryFormatSettingsString = QStringLiteral("111111111111132");        // EF
    int SelectedCellsTag = 4;          // SC
    bool ColumnNumbersOnTopAndBottom = false;  // TB
    QString QuilloSettingsString = QStringLiteral("0");  // QZ
    QString KanjiHintSettings = QStringLiteral("1111");  // KH: meaning, On, kun, grade
    QString RadicalHintSettings = QStringLiteral("1111"); // RH: name, Japanese, strokes, shadow
    bool PopupHintsForInterfaceElements = true;  // CH
    int HintFontSizeIncrement = 0;     // HI
    QString KyoikuWord;                // KK
    QString JoyoWord;                  // JJ
    bool OneClickCompression = false;  // OC
    bool RestoreAfterSelection = false;  // QS
    bool RestoreAfterSearch = false;   // QP
    bool CloseWithoutAsking = false;   // DA
    int NothingFoundSeconds = 9;       // NR
    QString GroupFileName;             // GF
    int LastSessionGroup = -1;         // GN
    int LeftClickFunction = ClickSearchCompounds;     // LC
    int MiddleClickFunction = ClickCopyKanji;         // MC
    int RightClickFunction = ClickHighlightRadicals;  // RC
    bool RadInfoSmallBitmap = false;   // RI
    bool StrokeDiagramsInCycle = true; // DC
    int StrokeDiagramSpeed = 5;        // DV
    bool StrokeOrderOffline = false;   // OF
    int StrokeDiagramSource = 0;       // SY: 0 own diagrams first, 1 WWWJDIC, 2 Kakijun, 3 the institute
    // Base addresses of the diagram archive and the outside diagram sources;
    // empty: the build's own archive, and the source is never asked.
    QString StrokeOrderArchiveAddress;    // SA
    QString StrokeOrderInstituteAddress;  // S0
    QString StrokeOrderWwwjdicAddress;    // S1
    QString StrokeOrderKakijunAddress;    // S2
    QString DetailsSettingsString;     // AI
    QString CalligraphySettingsString; // CX
    QString DrillSettingsString = QStringLiteral("0");  // DS
    int KanjiDecompositionSize = 0;    // DX
    int RadicalDecompositionSize = 0;  // DY
    QString UnfoldedListFormat = QStringLiteral("1111");    // UF
    QString WordSearchScope = QStringLiteral("11111111");   // WS
    int WordOrderTag = 0;              // WO
    bool CommonWordsFirst = true;      // CF
    bool UtilityMarksInEntry = true;   // EU
    bool UtilityMarksInPhD = true;     // UM
    int UtilityMarkSize = 4;           // US
    QString ChosenVoiceID;             // VC
    QString OnlineVoiceAddress;        // VO: the online voice's address; empty: it is never asked
    QString OnlineVoiceKey;            // VK: the key that service issued
    bool SpeakerInPhD = true;          // SI
    bool SpeakerInEntry = true;        // SK
    bool TranscriptionOnSpeaker = false;  // TO
    bool SetByHand = true;             // WB
    bool PriorityRM = true;            // WP: radical table first
    QString WordClearSettings = QStringLiteral("1111");  // WC
    bool OpenHelpAtStart = true;       // OH
    bool CheckUpdatesAtStart = true;   // CU
    bool DontShowUntilNextUpdate = false;  // NU
    QString ReadyUpdateDate;           // UD
    QString UpdateNoticeAddress;       // NA: empty: no update check is ever sent
    QString BmpOrFontSettingsString = QStringLiteral("0000000000");  // FB
    int ClipboardPasteAction = 0;      // CC
    bool TabKeyNavigation = true;      // TK
    int SnapPanelCount = 0;            // FS
    int StartFocusBox = 0;             // LF

    // Usage statistics.
    int DeviceType = 0;                // sTA: 0 unknown, 1 tablet, 2 usual computer
    int RunsWithoutDecomposition = -1; // sND
    int RunsWithoutRadicalInfo = -1;   // sNR
    int ConciseRuns = 0;               // sCF
    int UnfoldedTranslationRuns = 0;   // sUT
    int DonationRunCounter = 0;        // sDM

    // Fonts and colours.
    QString CalligraphyFonts;          // FF
    QString CalligraphyDefaultFonts;   // FD
    QString DrillCursiveFont;          // nDC
    FontAndColorSet FontsAndColors;

    // Not stored: the window geometry is to be laid out afresh.
    bool AutoWindowGeometry = true;

    bool operator==(const SettingsValues&) const = default;
};

// What the defaults and the reading rules depend on besides the file.
struct SettingsContext {
    bool russianEdition = false;
    bool italianDatabase = false;
    bool linuxMode = false;
    bool editorMode = false;
    bool useNamedSettingsFile = false;
    int interfaceLanguage = 1;          // in effect before reading
    int defaultPanelsN = 2;
    int defaultRadicalButtonSize = 16;
    int rightPanelMinimumWidth = 413;   // for the default glyph size
    QString drillCursiveFont;           // start value of nDC
    FontScale fontScale;
    double flashcardKanjiPanelWidth = DefaultFlashcardKanjiPanelWidth;
    DefaultFontSet defaults;            // sizes follow fontScale

    // From the program-wide state; `rightPanelMinimumWidth` is the caller's.
    static SettingsContext current(int rightPanelMinimumWidth);
};

// The settings a first start (or a rejected file) uses.
SettingsValues DefaultSettings(const SettingsContext& ctx);

// One general or statistics key: key, form (T text, I integer, B Boolean),
// descriptions, and the value it reads and writes.
using SettingsField =
    std::variant<std::monostate, QString SettingsValues::*, int SettingsValues::*, bool SettingsValues::*>;
struct SettingsKey {
    const char* key;
    char form;
    const char* english;
    const char* russian;
    SettingsField field;  // monostate: read and written by hand (IL, NM, MB, KO, UO)
    // Every number key: the values the program can work with. A number
    // outside them in the file is damage and fails the whole reading.
    int low = 0;
    int high = 0;
    // CC and sTA: a negative number is read as 0, not as damage.
    bool negativeIsZero = false;
    // Absent from the file, the key keeps its value; every other key reads
    // as empty text, -1 or false then.
    bool onlyWhenPresent = false;
};

// General keys in file order.
std::span<const SettingsKey> GeneralSettingsKeys();
// Statistics keys in file order.
std::span<const SettingsKey> StatisticsSettingsKeys();
// FF, FD and nDC of the fonts section.
std::span<const SettingsKey> FontSectionTextKeys();
