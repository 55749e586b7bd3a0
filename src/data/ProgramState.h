#pragma once
// Program-wide switches and small shared values. They are plain globals on
// purpose: every panel reads them directly, all on the main thread.

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>

// Edition and data language.
extern bool RussianEdition;     // fixed per executable; see app/main.cpp
extern bool UWPPackage;         // store-packaged build; never on this platform
extern bool RussianData;        // the data in use are the Russian edition's

// Editor mode.
extern bool EditorModeOn;
extern bool ItalianDatabase;
extern bool MasterDatabaseInUse;
extern bool EditionBuildRunning;
extern bool MasterWordsInUse;
extern bool KanjiEditorOpen;
extern bool WordEditorOpen;
extern bool RadInfoEditorOpen;
extern bool StructureEditorOpen;
extern bool AllNamesSearchRunning;
extern bool UseNamedSettingsFile;
extern QString SettingsFileName;

// Start-up and special modes.
extern bool DebugCountingMode;
extern bool SpecialRadInfoMode;
extern int AboutFormState;
extern bool ExitChosenInAbout;
extern bool LinuxMode;
extern bool StartUpDone;

// Database probes.
extern bool ElementsProbeOK;
extern bool StructureProbeOK;
extern bool KanjiProbeOK;
extern bool TangoProbeOK;
extern bool UnfoldedProbeOK;
extern bool DatabaseSound;
extern QStringList DBTableNames;

// Message box answers.
extern bool MessageAnswerOK;
extern bool MessageAnswerNo;

// Shared values.
extern QString QuoteOpen;
extern QString QuoteClose;
extern QStringList SystemFonts;
extern QStringList JapaneseFonts;
extern QString LocaleLanguageName;
extern qint64 StartTickCount;
extern qint64 LastTickCount;
extern std::array<QString, 7> DefaultKanjiFonts;
extern std::array<QString, 7> DefaultKanjiFontsAlt;
extern std::array<bool, 7> PackageFontInstalled;
extern QString LinuxFontFamily;
extern QRgb ImageClearColor;
extern QRgb WhiteReplacementColor;
extern QString LastEditDate;
extern QString SyllableBuffer;

// Interface language: 1 English, 2 Russian, 3 Italian.
enum : int { LangEnglish = 1, LangRussian = 2, LangItalian = 3 };
extern int InterfaceLanguage;
// The application's title: the edition's name at start, then in the
// interface language (ВЕЛМОРА / VELMORA); the exit question carries it.
extern QString ApplicationTitle;

// Fills DefaultKanjiFonts / DefaultKanjiFontsAlt: Japanese names first when
// the locale's language name begins with "Japanese", Latin names otherwise.
void SetDefaultKanjiFonts(const QString& localeLanguageName);

// Picks the text of the interface language; Italian falls back to English
// when no Italian text is given.
QString Tr3(const QString& russian, const QString& english, const QString& italian = QString());

// Resets every value to its start-of-program state (tests use it).
void ResetProgramState();
