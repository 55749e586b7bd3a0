#pragma once
// The drill's set-up as one string of 29 one-character fields (settings key
// DS): direction, mode, scope, group, filters, menus. The drill frame reads
// it at its first showing and writes it back at close.

#include <QString>

#include <array>

namespace drills {

enum DrillMode : int { ModeMultipleChoice = 0, ModeManualInput = 1, ModePlainRun = 2, ModeSlideshow = 3, ModeNone = -1 };
enum DrillScope : int { ScopeAllKanji = 0, ScopeSpecified = 1, ScopeGroup = 2, ScopeKana = 3, ScopeNone = -1 };
enum WordInput : int { WimQuilloKanji = 0, WimQuilloTranscription = 1, WimTyping = 2, WimTypingRM = 3 };
// What the data side shows (the guess box).
enum GuessData : int { GuessMeaning = 0, GuessKun = 1, GuessOn = 2, GuessOnKun = 3, GuessAll = 4, GuessCursive = 5 };

struct DrillSettings {
    int direction = 0;  // 0 Kanji -> Data, 1 Data -> Kanji
    int mode = ModeMultipleChoice;
    int scope = ScopeGroup;
    int group = 0;      // index in the group box (the last entry may be "All groups in the file")
    int filter = 0;     // index in the filter box of the scope
    bool randomOrder = true;
    bool showUtility = true;
    int guess = GuessMeaning;
    bool withVoiced = true;  // kana with voiced marks
    int kanaFilter = 0;      // 0 all, 1 only difficult, 2 except easy
    bool randomizeEachRound = true;
    bool showImmediately = false;
    int choices = 4;         // 2..9
    int attempts = 1;        // 1, 2, 3, 5, 10, or 100 for unlimited
    int delayTag = 2;        // 0 none, 1 1 s, 2 2 s, 3 3 s, 4 0.2 s, 5 0.5 s, 9 until Next
    int wordInput = WimQuilloKanji;
    bool enterWhenCorrect = false;
    bool clearCanvas = true;
    bool infiniteAfterWrong = false;
    // Results list: correct, wrong, failed, hinted, skipped, marked.
    std::array<bool, 6> resultFilters{false, true, true, true, true, true};
    bool listOnlyOnRequest = false;
    bool fullDefWithReading = true;
    int slideshowSeconds = 3;  // 1..9
    bool operator==(const DrillSettings&) const = default;
};

inline constexpr int SettingStringLength = 29;
inline constexpr int UnlimitedAttempts = 100;

// The settings as the 29-character string. The group index is written as two
// digits and kept below 100, so every later field stays in its place.
QString ComposeSettingString(const DrillSettings& s);

// Reads a string back. groupCount is the number of entries the group box
// may select (an index above it leaves the group at 0). A string shorter than
// 29 characters, or with a non-digit where a number belongs, gives the
// defaults (usedDefaults true).
DrillSettings ParseSettingString(const QString& text, int groupCount, bool* usedDefaults = nullptr);

// The allowed attempts from their one-digit code and back.
int AttemptsFromCode(QChar c);
QChar AttemptsCode(int attempts);

// Milliseconds of the delay after an answer (0: none or until Next) and of
// the wrong-attempt indication for a delay tag.
int DelayAfterAnswerMs(int delayTag);
int WrongAttemptMs(int delayTag);

// The part of the data a Show press brings in a plain run or slideshow:
// 0 meaning, 1 kun, 2 On, 3 On and kun, 4 all, 5 a word's full definition.
// The first press shows the data to show (a word's full definition at once
// when that is chosen); later ones walk on; a kanji ends at all the data, a
// word goes between all its data and its full definition.
int NextShowingPosition(int guess, int position, bool word, bool firstPressing);

// The Up key in Kanji -> Data: one step back in that walk; the position
// itself when there is no step back.
int PreviousShowingPosition(int guess, int position, bool word);

}  // namespace drills
