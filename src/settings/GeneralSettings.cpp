/*
 * Decides whether a choice or typed text on a settings page may be applied, and converts between
 * stored text and checked values. The functions keep no state: the caller passes in both the new
 * choice and the value in force. The text checks run allDigits first, so toInt sees only short
 * runs of plain digits. A refusal comes back as false or 0, and the step functions clamp instead
 * of refusing.
 */
#include "settings/GeneralSettings.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

bool PanelApplyEnabled(int chosenCount, bool swapChecked, int shownCount, bool swappedNow, bool alwaysTwoPanels) {
    if (chosenCount < 1 || chosenCount > 3) return false;
    // A refused 3 falls through to the swap test below. With 3 chosen, 2 shown and alwaysTwoPanels
    // set, the result is false because shownCount is not 3.
    const bool refused = chosenCount == 3 && alwaysTwoPanels;
    if (chosenCount != shownCount && !refused) return true;
    return shownCount == 3 && swapChecked != swappedNow;
}

bool RadicalSizeApplyEnabled(int chosenSize, int sizeInForce, int workAreaWidth, double workScale) {
    if (chosenSize != 16 && chosenSize != 24 && chosenSize != 48) return false;
    if (chosenSize == sizeInForce || workAreaWidth < 950) return false;
    // The 950 limit above is in unscaled pixels, this one is divided by the scale: 1500 wide at
    // 1.5 gives 1000 and refuses 48, while 1800 gives 1200 and passes. A scale of zero or less
    // counts as 1, which also avoids dividing by zero.
    if (chosenSize == 48 && workAreaWidth / (workScale > 0 ? workScale : 1.0) < 1200) return false;
    return true;
}

// Accepts ASCII digits only, so signs, blanks and digits of other scripts fail. With the lengths
// used here, at most four digits, toInt cannot overflow.
static bool allDigits(const QString& s, int minLen, int maxLen) {
    if (s.size() < minLen || s.size() > maxLen) return false;
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int AcceptedCustomScaling(const QString& text, bool editEnabled, double workScale) {
    if (!editEnabled || !allDigits(text, 3, 3)) return 0;
    const int v = text.toInt();
    if (v < 100 || v > 300) return 0;
    // The scale is rounded to a percent before comparing: at 1.25 the text "125" changes nothing
    // and is refused.
    if (v == int(std::lround(workScale * 100))) return 0;
    return v;
}

QString ScalingEditText(int customScalePercent, double workScale) {
    return QString::number(customScalePercent != 0 ? customScalePercent : int(std::lround(workScale * 100)));
}

bool AcceptedMaxBitmap(const QString& widthText, const QString& heightText, int widthInForce, int heightInForce,
                       BitmapLimit* out) {
    if (!allDigits(widthText, 3, 4) || !allDigits(heightText, 4, 4)) return false;
    const int w = widthText.toInt(), h = heightText.toInt();
    // The height needs this test too, because leading zeros pass the digit check: "0299" has four
    // digits but is 299.
    if (w < 300 || h < 300) return false;
    if (w == widthInForce && h == heightInForce) return false;
    // Written only on acceptance; after a false result *out still holds what the caller put there.
    if (out) *out = {w, h};
    return true;
}

HintChoices HintChoices::FromStrings(const QString& kh, const QString& rh) {
    // A missing character keeps its default (ticked); anything but '0' ticks.
    auto at = [](const QString& s, int i) { return i >= s.size() || s[i] != u'0'; };
    HintChoices c;
    c.Meaning = at(kh, 0);
    c.On = at(kh, 1);
    c.Kun = at(kh, 2);
    c.Grade = at(kh, 3);
    c.Name = at(rh, 0);
    c.Japanese = at(rh, 1);
    c.Strokes = at(rh, 2);
    c.Shadow = at(rh, 3);
    return c;
}

static QChar digit(bool b) { return b ? u'1' : u'0'; }

QString HintChoices::KanjiString() const {
    return QString() + digit(Meaning) + digit(On) + digit(Kun) + digit(Grade);
}
QString HintChoices::RadicalString() const {
    return QString() + digit(Name) + digit(Japanese) + digit(Strokes) + digit(Shadow);
}

int StepHintFontSizeIncrement(int current, int step) {
    return std::clamp(current + step, HintFontSizeIncrementMin, HintFontSizeIncrementMax);
}

int StepUtilityMarkSize(int current, int tag) {
    // Tested before the clamp, since adding 0 would just keep the current size.
    if (tag == 0) return UtilityMarkSizeDefault;
    return std::clamp(current + tag, UtilityMarkSizeMin, UtilityMarkSizeMax);
}
