#pragma once
// The fonts and colours of every text the dictionary draws itself: 60
// display font records and 37 display colours, the default records they are
// restored from, and the routines that size and assign those defaults.
// Family names in the records are installed families (see FontTable.h).

#include <QFont>
#include <QRgb>
#include <QString>

#include <array>
#include <functional>

// A font as the program keeps it: family, size in logical pixels, style.
struct TFontSpec {
    QString Family;
    double Size = 12;
    bool Bold = false;
    bool Italic = false;

    // 0 regular, 1 italic, 2 bold, 3 bold italic (the settings file's codes).
    int styleCode() const { return (Italic ? 1 : 0) + (Bold ? 2 : 0); }
    void setStyleCode(int code);
    // A QFont with the family mapped to an installed one and a Japanese
    // fallback family for kanji and kana the first one lacks.
    QFont toQFont() const;
    bool operator==(const TFontSpec&) const = default;
};

struct TFontAndColor {
    TFontSpec Font;
    QRgb Color = 0xFF000000;
    bool operator==(const TFontAndColor&) const = default;
};

// Display fonts in settings-file order: key, record name.
#define KD_DISPLAY_FONTS(X)                                                                                    \
    X(fKN, NickFont) X(fKO, OnyomiFont) X(fKU, UtilityGradeFont) X(fKS, StrokesNumberFont)                     \
    X(fSL, SilverLinkFont) X(fBL, BlueLinkFont) X(fLL, RefFont) X(fTR, TranscriptionFont) X(fTL, TildaFont)    \
    X(fKT, KunTranslationFont) X(fKI, ItalicFont) X(fKK, KokujiFont) X(fMC, MandarinFont)                      \
    X(fIC, InCompoundsLabelFont) X(fMM, MeaningFont) X(fMI, MeaningItalicFont)                                 \
    X(fRI, ReadingsInCompoundsFont) X(fUY, UnyieldingFont) X(fCT, CompoundTranscriptionFont)                   \
    X(fCX, CompoundTranslationFont) X(fCI, CompoundItalicFont) X(fIN, InNamesLabelFont)                        \
    X(fNY, ReadingsInNamesFont) X(fAS, AlsoAndSeldomFont) X(fCM, CommentFont) X(fPT, PhonTranscriptionFont)    \
    X(fPD, PhonTildaFont) X(fPX, PhonTranslationFont) X(fPI, PhonItalicFont) X(fPR, PhonRefFont)               \
    X(fRS, RadStrokesNumberFont) X(fRN, RadNickFont) X(fRJ, RadJapaneseNickFont) X(fRB, RadBushuFont)          \
    X(fRX, RadExplanationFont) X(fRM, RadExclamationMarkFont) X(fRC, RadCommentFont) X(fRE, RadExampleFont)    \
    X(fZO, OnKanaFont) X(fZK, KunKanaFont) X(fZT, TangoKanaFont) X(fZD, TildaKanaFont)                         \
    X(fZR, ReadingsInCompoundsKanaFont) X(fZN, ReadingsInNamesKanaFont) X(fZP, PhonKanaFont)                   \
    X(fZX, PhonTildaKanaFont) X(fHB, Kanji48Font) X(fHM, Kanji24Font) X(fHS, KanjiKunFont)                     \
    X(fSQ, KanjiSilverRefFont) X(fBQ, KanjiBigBlueRefFont) X(fLQ, KanjiSmallBlueRefFont) X(fHT, KanjiTangoFont) \
    X(fHP, KanjiPhonFont) X(fHR, KanjiPhonRefFont) X(fJJ, RadJapaneseNickKanaFont)                             \
    X(fJE, KanjiRadInfoExampleFont) X(fOP, OnyomiPaleFont) X(fKP, OnKanaPaleFont) X(fDI, FlashcardKanjiFont)

// Display colours in settings-file order: key, name, default. The defaults
// that follow other records are noted; their values are constant here.
#define KD_DISPLAY_COLORS(X)                                                                                 \
    X(cKI, MainKanjiImageColor, 0xFF000000) X(cKK, KunKanjiColor, 0xFF000000)                                \
    X(cKC, CompoundKanjiColor, 0xFF000000) X(cKL, LatinColor, 0xFFA81090)                                    \
    X(cSL, StylisticLabelColor, 0xFF508555) X(cLK, LessImportantKanjiColor, 0xFF606060)                      \
    X(cLT, LessImpTranscrColor, 0xFFA86868) X(cLW, LessImportantColor, 0xFF606060)                           \
    X(cRB, RhombColor, 0xFF800000) /* DefaultTranscriptionFont */                                            \
    X(cTG, TriangleColor, 0xFF008080) /* DefaultOnyomiFont */                                                \
    X(cSI, SpeakerIconColor, 0xFFA86868) X(cEE, EntryColor, 0xFFF4F4F4)                                      \
    X(cEF, EnlargedFontColor, 0xFF202020) X(cPK, PhonKanjiColor, 0xFF000000)                                 \
    X(cPL, PhonLatinColor, 0xFFA81090) X(cSP, PhonStylisticLabelColor, 0xFF508555)                           \
    X(cLP, PhonLessImpTranscrColor, 0xFFA86868) X(cPF, PhonFormColor, 0xFFE4F4E4)                            \
    X(cRK, RadKanjiColor, 0xFFA52A2A) X(cRF, RadFormColor, 0xFFE8DABE)                                       \
    X(cMR, RadMenuRadColor, 0xFF000000) X(cMB, RadMenuButtonColor, 0xFFE9E9E9)                               \
    X(cMF, RadMenuBackgroundColor, 0xFFB0C4DE) X(cMN, RadMenuNoButtonsBackgroundColor, 0xFFE9E9E9)           \
    X(cMH, RadMenuHLRadColor, 0xFFB0B0B0) X(cEB, EnlargedBackgroundColor, 0xFFF9F9F9)                        \
    X(cDB, FlashcardBackgroundColor, 0xFFF4F4F4) /* the entry colour */                                      \
    X(cDE, FlashcardEasyKanjiColor, 0xFF808080) X(cDD, FlashcardDifficultKanjiColor, 0xFFFF0000)             \
    X(cDM, FlashcardMeaningColor, 0xFF505050) /* DefaultNickFont */                                          \
    X(cDO, FlashcardOnColor, 0xFF008080) X(cDK, FlashcardKunColor, 0xFF800000)                               \
    X(cDQ, FlashcardDataBackgroundColor, 0xFFF4F4F4) /* the entry colour */                                  \
    X(cOO, FlashcardChoiceOptionColor, 0xFFF5F5DC) X(cOH, FlashcardHighlightedOptionColor, 0xFFE6E6FA)       \
    X(cOC, FlashcardCorrectAnswerColor, 0xFFB0E0E6) X(cOW, FlashcardWrongAnswerColor, 0xFFFFB090)

// Default records: name, family as designed, design size, style code, colour.
#define KD_DEFAULT_FONTS(X)                                                                      \
    X(DefaultNickFont, "Times New Roman", 14, 0, 0xFF505050)                                     \
    X(DefaultUtilityGradeFont, "Arial", 11, 0, 0xFF404040)                                       \
    X(DefaultStrokesNumberFont, "Arial", 11, 0, 0xFF404040)                                      \
    X(DefaultOnyomiFont, "Tahoma", 16, 0, 0xFF008080)                                            \
    X(DefaultOnyomiPaleFont, "Tahoma", 16, 0, 0xFF80A0A0)                                        \
    X(DefaultKokujiFont, "Tahoma", 11, 0, 0xFFD90000)                                            \
    X(DefaultMandarinFont, "Tahoma", 14, 0, 0xFFBDB76B)                                          \
    X(DefaultSilverLinkFont, "Arial", 9, 0, 0xFF686868)                                          \
    X(DefaultBlueLinkFont, "Times New Roman", 12, 0, 0xFF6060B0)                                 \
    X(DefaultRefFont, "Times New Roman", 11, 0, 0xFF6060B0)                                      \
    X(DefaultTranscriptionFont, "Times New Roman", 13, 0, 0xFF800000)                            \
    X(DefaultTildaFont, "Times New Roman", 13, 2, 0xFF404040)                                    \
    X(DefaultKunTranslationFont, "Times New Roman", 13, 0, 0xFF000000)                           \
    X(DefaultInCompoundsLabelFont, "Arial", 11, 2, 0xFFC6631A)                                   \
    X(DefaultMeaningFont, "Times New Roman", 13, 2, 0xFF383838)                                  \
    X(DefaultReadingsInCompoundsFont, "Times New Roman", 13, 0, 0xFF008080)                      \
    X(DefaultUnyieldingFont, "Tahoma", 11, 0, 0xFF606060)                                        \
    X(DefaultCompoundTranscriptionFont, "Times New Roman", 13, 0, 0xFF800000)                    \
    X(DefaultCompoundTranslationFont, "Times New Roman", 13, 0, 0xFF000000)                      \
    X(DefaultInNamesLabelFont, "Arial", 11, 2, 0xFF707000)                                       \
    X(DefaultReadingsInNamesFont, "Times New Roman", 13, 2, 0xFF707000)                          \
    X(DefaultAlsoAndSeldomFont, "Times New Roman", 13, 1, 0xFF707000)                            \
    X(DefaultCommentFont, "Times New Roman", 13, 0, 0xFF6060B0)                                  \
    X(DefaultRadStrokesNumberFont, "Tahoma", 11, 0, 0xFF606060)                                  \
    X(DefaultRadNickFont, "Times New Roman", 19, 2, 0xFFC83C13)                                  \
    X(DefaultRadJapaneseNickFont, "Arial", 13, 2, 0xFF008000)                                    \
    X(DefaultRadBushuFont, "Tahoma", 11, 0, 0xFF4169E1)                                          \
    X(DefaultRadExplanationFont, "Times New Roman", 13, 0, 0xFF000000)                           \
    X(DefaultRadExclamationMarkFont, "MS Sans Serif", 16, 2, 0xFFFF0000)                         \
    X(DefaultRadCommentFont, "Times New Roman", 11, 0, 0xFF000000)                               \
    X(DefaultRadExampleFont, "Times New Roman", 13, 0, 0xFF4E304E)                               \
    X(DefaultKanjiFont60, "MS Mincho", 60, 0, 0xFF000000)                                        \
    X(DefaultKanjiFont40, "MS Mincho", 40, 0, 0xFF000000)                                        \
    X(DefaultKanjiFont28, "Tahoma", 28, 0, 0xFF000000)                                           \
    X(DefaultKanjiFont16, "Tahoma", 16, 0, 0xFF000000)                                           \
    X(DefaultKanjiFont26, "Tahoma", 26, 0, 0xFF000000)                                           \
    X(DefaultKanaFont12, "Tahoma", 12, 0, 0xFF800000)

#define KD_ENUM_ITEM(key, name, ...) df##name,
enum DisplayFontIndex : int { KD_DISPLAY_FONTS(KD_ENUM_ITEM) DisplayFontCount };
#undef KD_ENUM_ITEM
#define KD_ENUM_ITEM(key, name, ...) dc##name,
enum DisplayColorIndex : int { KD_DISPLAY_COLORS(KD_ENUM_ITEM) DisplayColorCount };
#undef KD_ENUM_ITEM
#define KD_ENUM_ITEM(name, ...) dd##name,
enum DefaultFontIndex : int { KD_DEFAULT_FONTS(KD_ENUM_ITEM) DefaultFontCount };
#undef KD_ENUM_ITEM

// Key and record name of each display font and colour, for the settings file.
const char* DisplayFontKey(int index);
const char* DisplayFontName(int index);
const char* DisplayColorKey(int index);
const char* DisplayColorName(int index);
QRgb DisplayColorDefault(int index);

// The 60 display fonts and 37 display colours.
struct FontAndColorSet {
    std::array<TFontAndColor, DisplayFontCount> Fonts;
    std::array<QRgb, DisplayColorCount> Colors{};
    bool operator==(const FontAndColorSet&) const = default;
};

// The default records, with the two kanji families in use.
struct DefaultFontSet {
    std::array<TFontAndColor, DefaultFontCount> Records;
    QString K1, K2;  // families of the large and the small kanji fonts
    bool operator==(const DefaultFontSet&) const = default;
};

// Default colours kept beside the records (read by the fonts page).
inline constexpr QRgb DefaultTextColor = 0xFF000000;
inline constexpr QRgb DefaultLessImportantKanjiColor = 0xFF606060;
inline constexpr QRgb DefaultLessImpTranscrColor = 0xFFA86868;
inline constexpr QRgb DefaultLessImportantColor = 0xFF606060;
inline constexpr QRgb DefaultLatinColor = 0xFFA81090;
inline constexpr QRgb DefaultStylisticLabelColor = 0xFF508555;
inline constexpr QRgb DefaultPhonFormColor = 0xFFE4F4E4;
inline constexpr QRgb DefaultRadKanjiColor = 0xFFA52A2A;
inline constexpr QRgb DefaultRadFormColor = 0xFFE8DABE;
inline constexpr QRgb DefaultRadMenuBackgroundColor = 0xFFB0C4DE;
// The fill of the entry's container panel as designed.
inline constexpr QRgb DefaultEntryFill = 0xFFF4F4F4;
// Width of the drill's kanji panel until the drill reports its own.
inline constexpr double DefaultFlashcardKanjiPanelWidth = 150;

// b, S and W of the size rules.
struct FontScale {
    int b = 1;         // TextSizeIncrease
    double S = 1.0;    // ScreenScale
    double W = 1.0;    // WorkScale
    static FontScale current();  // from the display environment
};

// Program-wide records; every panel reads these.
extern FontAndColorSet DisplayFontsAndColors;
extern DefaultFontSet DefaultFonts;
// The word card's background while the fonts page has a colour chosen for
// the word dictionary's that is not yet applied; 0: PhonFormColor.
extern QRgb SingleTangoRectangleColor;

#define KD_FONT_REF(key, name) inline TFontAndColor& name = DisplayFontsAndColors.Fonts[df##name];
KD_DISPLAY_FONTS(KD_FONT_REF)
#undef KD_FONT_REF
#define KD_COLOR_REF(key, name, def) inline QRgb& name = DisplayFontsAndColors.Colors[dc##name];
KD_DISPLAY_COLORS(KD_COLOR_REF)
#undef KD_COLOR_REF

// Default records from the designed families, sizes and colours; kanji
// families as at creation (Mincho for the large ones, Tahoma's stand-in for
// the others) and sizes for `scale`.
DefaultFontSet InitializeFonts(const FontScale& scale);
// Sizes of the default records for b, S and W.
void InitializeDefaultFontSizes(DefaultFontSet& defaults, const FontScale& scale);
// Every display font takes the size of its default; families, styles and
// colours stay. `kanjiPanelWidth` is the drill's kanji panel.
void SetFontSizesToNewDefaults(FontAndColorSet& display, const DefaultFontSet& defaults, const FontScale& scale,
                               double kanjiPanelWidth = DefaultFlashcardKanjiPanelWidth);
// All defaults into the display records and colours (the entry fill too),
// ending with the drill colours.
void SetDefaultFontsAndColors(FontAndColorSet& display, const DefaultFontSet& defaults, const FontScale& scale,
                              double kanjiPanelWidth = DefaultFlashcardKanjiPanelWidth);
void SetDefaultFontForEnlargedKanji(FontAndColorSet& display, const DefaultFontSet& defaults,
                                    const FontScale& scale, double kanjiPanelWidth = DefaultFlashcardKanjiPanelWidth);
// The default font of the drill's kanji side as a record of its own: the
// large kanji family (MS Mincho's stand-in while the defaults are not made
// yet), in the drill's kanji grey, 48 at the working scale, the size of the
// kanji the group editor offers for adding.
TFontAndColor DefaultFlashcardKanjiFont(const DefaultFontSet& defaults, double workScale);
// Flashcard colours; the two backgrounds take the entry colour in use.
void SetDefaultDrillColors(FontAndColorSet& display, const DefaultFontSet& defaults);
// Chooses K1 (MS Mincho, else Tahoma, else MS Gothic, else none) and K2
// (Tahoma, else MS Gothic, else none) by what is installed, and gives the
// kanji default records those families.
using FontFoundPredicate = std::function<bool(const QString&)>;
void CheckSomeKanjiFonts(DefaultFontSet& defaults, const FontFoundPredicate& found);
// The same with FontFoundInSystem.
void CheckSomeKanjiFonts(DefaultFontSet& defaults);
