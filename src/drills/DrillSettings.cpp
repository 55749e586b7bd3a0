/*
 * Turns a drill's settings into a string of one-character fields and back, and maps stored codes
 * to attempts, delays and the steps in which data is shown. Composing appends the fields one after
 * another and parsing picks them by position, so a change to the order on one side needs the same
 * change on the other. Parsing first checks the characters of the whole string, then replaces
 * single digits that are out of range, so one odd field does not discard the rest. The functions
 * keep no state between calls.
 */
#include "drills/DrillSettings.h"

#include <algorithm>

namespace drills {

namespace {

// Clamping keeps a field one character wide: 12 is written as 9, a negative value as 0.
QChar digit(int v) { return QChar(u'0' + std::clamp(v, 0, 9)); }
QChar flag(bool b) { return b ? QLatin1Char('1') : QLatin1Char('0'); }

}  // namespace

// Above 3 the code is not the count: 4 stands for five attempts and 5 for ten. An unknown code
// gives one attempt.
int AttemptsFromCode(QChar c) {
    switch (c.unicode()) {
    case u'2': return 2;
    case u'3': return 3;
    case u'4': return 5;
    case u'5': return 10;
    case u'9': return UnlimitedAttempts;
    default: return 1;
    }
}

QChar AttemptsCode(int attempts) {
    switch (attempts) {
    case 5: return QLatin1Char('4');
    case 10: return QLatin1Char('5');
    case UnlimitedAttempts: return QLatin1Char('9');
    case 2: return QLatin1Char('2');
    case 3: return QLatin1Char('3');
    default: return QLatin1Char('1');
    }
}

int DelayAfterAnswerMs(int delayTag) {
    switch (delayTag) {
    case 1: return 1000;
    case 2: return 2000;
    case 3: return 3000;
    case 4: return 200;
    case 5: return 500;
    case 0:
    case 9: return 0;
    default: return 2000;  // a digit no menu item has
    }
}

// Tag 9 waits for Next after an answer, yet a wrong attempt is still shown for a fixed second.
int WrongAttemptMs(int delayTag) {
    switch (delayTag) {
    case 4: return 200;
    case 5: return 500;
    case 1:
    case 2:
    case 3:
    case 9: return 1000;
    default: return 2000;  // "Without delay" and digits no menu item has
    }
}

QString ComposeSettingString(const DrillSettings& s) {
    QString out;
    out += digit(s.direction);
    if (s.mode >= 0 && s.mode <= 3) out += digit(s.mode);
    if (s.scope >= 0 && s.scope <= 3) out += digit(s.scope);
    // Group 7 is written as 07, and an index of 123 is held at 99.
    const int g = std::clamp(s.group, 0, 99);
    out += digit(g / 10);
    out += digit(g % 10);
    out += digit(s.filter);
    out += flag(s.randomOrder);
    out += flag(s.showUtility);
    out += digit(s.guess);
    out += flag(s.withVoiced);
    out += digit(s.kanaFilter);
    out += flag(s.randomizeEachRound);
    out += flag(s.showImmediately);
    out += digit(s.choices);
    out += AttemptsCode(s.attempts);
    out += digit(s.delayTag);
    out += digit(s.wordInput >= 1 && s.wordInput <= 3 ? s.wordInput : 0);
    out += flag(s.enterWhenCorrect);
    out += flag(s.clearCanvas);
    out += flag(s.infiniteAfterWrong);
    for (bool b : s.resultFilters) out += flag(b);
    out += flag(s.listOnlyOnRequest);
    out += flag(s.fullDefWithReading);
    out += s.slideshowSeconds >= 1 && s.slideshowSeconds <= 9 ? digit(s.slideshowSeconds) : QLatin1Char('3');
    return out;
}

DrillSettings ParseSettingString(const QString& text, int groupCount, bool* usedDefaults) {
    const DrillSettings defaults;
    // Set before the checks, so that each early return reports defaults; only a full read clears
    // it.
    if (usedDefaults) *usedDefaults = true;
    if (text.size() < SettingStringLength) return defaults;
    // Every field is one digit; a string with anything else is not ours.
    for (int i = 0; i < SettingStringLength; ++i)
        if (!text[i].isDigit() || text[i].unicode() > 0x7F) return defaults;
    // Positions count from 1, and the digit check above guarantees a result from 0 to 9.
    auto at = [&text](int pos) { return int(text[pos - 1].unicode() - u'0'); };
    auto on = [&text](int pos) { return text[pos - 1] == QLatin1Char('1'); };
    DrillSettings s;
    s.direction = at(1) == 1 ? 1 : 0;
    s.mode = at(2) <= 3 ? at(2) : ModeNone;
    s.scope = at(3) <= 3 ? at(3) : ScopeNone;
    const int v = at(4) * 10 + at(5);
    s.group = v <= groupCount ? v : 0;
    s.filter = at(6);
    if (s.filter == 6 && s.scope != ScopeGroup) s.filter = 0;  // the other scopes have six entries
    if (s.filter > 8) s.filter = 0;
    s.randomOrder = on(7);
    s.showUtility = on(8);
    s.guess = at(9) <= 5 ? at(9) : 0;
    s.withVoiced = on(10);
    s.kanaFilter = at(11) <= 2 ? at(11) : 0;
    // Re-shuffling each round only means something with random order.
    s.randomizeEachRound = s.randomOrder && on(12);
    s.showImmediately = on(13);
    s.choices = at(14) >= 2 ? at(14) : 4;
    // Index 14 is position 15. It holds a code, not a count, so it is not read with at.
    s.attempts = AttemptsFromCode(text[14]);
    // A delay digit no menu item has is kept as it is: the menu then shows
    // "1 sec", the timer runs its default 2 s, and the digit is written back.
    s.delayTag = at(16);
    s.wordInput = at(17) <= 3 ? at(17) : 0;
    s.enterWhenCorrect = on(18);
    s.clearCanvas = on(19);
    s.infiniteAfterWrong = on(20);
    for (int i = 0; i < 6; ++i) s.resultFilters[size_t(i)] = on(21 + i);
    s.listOnlyOnRequest = on(27);
    s.fullDefWithReading = on(28);
    s.slideshowSeconds = at(29) >= 1 ? at(29) : 3;
    if (usedDefaults) *usedDefaults = false;
    return s;
}

// With guess 1 a kanji goes 1, 2, 0, 4 and stays at 4; a word goes 1, 4, 5, 4. The two word rules
// come first because they must win over the general rule that a first press returns the position
// unchanged.
int NextShowingPosition(int guess, int position, bool word, bool firstPressing) {
    if (word && position == 4 && (!firstPressing || guess == 4)) return 5;
    if (word && position == 5 && !firstPressing) return 4;
    if (firstPressing) return position;
    if (position == 4) return 4;
    switch (guess) {
    case 0: return position == 0 ? (word ? 4 : 1) : position == 1 ? 2 : 4;
    case 1: return position == 0 ? 4 : position == 1 ? (word ? 4 : 2) : 0;
    case 2: return position == 0 ? 4 : position == 1 ? 0 : 1;
    default: return 4;
    }
}

// Reverses the kanji walk of NextShowingPosition: with guess 1 it goes 4, 0, 2, 1 and stops there.
// A word steps from 5 to 4, then straight to the guess position.
int PreviousShowingPosition(int guess, int position, bool word) {
    if (word) return position == 5 ? 4 : position == 4 ? guess : position;
    const bool end = position == 3 || position == 4;
    switch (guess) {
    case 0: return position == 1 ? 0 : position == 2 ? 1 : end ? 2 : position;
    case 1: return position == 0 ? 2 : position == 2 ? 1 : end ? 0 : position;
    case 2: return position == 0 ? 1 : position == 1 ? 2 : end ? 0 : position;
    case 3: return position == 4 ? 3 : position;
    default: return position;
    }
}

}  // namespace drills
