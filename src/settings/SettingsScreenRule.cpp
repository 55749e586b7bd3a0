/*
 * Judges whether saved window and panel widths still suit the present screen, and corrects them
 * where they don't. DecideScreenChange leaves the settings alone and returns a decision with its
 * figures, while ClampWindowToWorkArea and RestoreScreenDefaults modify the settings they are
 * given. Screen facts arrive in ScreenCheckInput, so the rules can be run with made-up
 * measurements.
 */
#include "settings/SettingsScreenRule.h"

#include "settings/DisplayEnvironment.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// An unset callback counts as a minimum of 0, which no non-negative panel width can fall below.
int rightMinimumFor(const ScreenCheckInput& in, int radicalButtonSize) {
    return in.rightPanelMinimumWidth ? in.rightPanelMinimumWidth(radicalButtonSize) : 0;
}
}  // namespace

ScreenCheck DecideScreenChange(const SettingsValues& v, const ScreenCheckInput& in) {
    ScreenCheck r;
    // Comes before all measuring, so freeLeftWidth keeps its initial value in this case.
    if (v.ScalingCustomizedAtEnd) {
        r.decision = ScreenDecision::QuietDefaults;
        return r;
    }
    // A maximized window fills the work area, so its saved width says nothing about the room
    // available.
    const int windowWidth = v.ShouldBeMaximized ? in.workAreaWidth : v.WindowWidth;
    const bool lrSwapped = v.PanelsN == 3 && v.LeftAndRightSwapped;
    const int rightMinimum = rightMinimumFor(in, v.RadicalButtonSize);
    PanelMinimumWidths mins =
        ComputePanelMinimumWidths(in.entryButtonLayoutWidth, rightMinimum, in.defaultRadicalButtonSize,
                                  v.RadicalButtonSize, in.wordDictionaryWidth, lrSwapped);
    int rightLimit = rightMinimum;
    if (v.PanelsN == 2 && v.LayoutMode >= 4 && v.LayoutMode <= 6 && in.radicalCellPitch) {
        // On a narrow work area the default two-panel layout itself narrows
        // the side column and gives the middle what is left: widths that
        // layout makes pass here, or every start would reset them again.
        // So too where the two columns show one at a time (modes 5 and 6).
        const double side =
            TwoPanelSideColumnWidth(in.workAreaWidth, mins, rightMinimum, in.radicalCellPitch(v.RadicalButtonSize));
        mins.left = std::min(mins.left, side);
        mins.mid = std::min(mins.mid, double(in.workAreaWidth) - TwoPanelMargins - side);
        mins.right = std::min(mins.right, side);
        rightLimit = std::min(rightLimit, RoundHalfEven(side));
    }

    // In modes other than 3 and 4 no left width is computed, and this large number lets the
    // left-panel tests pass. In mode 4, a window of 1100 with a middle panel of 600 leaves 1100 -
    // 600 - 28 = 472.
    int l = 10000;
    if (v.LayoutMode == 3)
        l = RoundHalfEven(double(windowWidth) - v.RightPanelWidth - v.MidPanelWidth - 19 - 19);
    else if (v.LayoutMode == 4)
        l = RoundHalfEven(double(windowWidth) - v.MidPanelWidth - 19 - 9);
    r.freeLeftWidth = l;

    // A saved scale equal to the customized one is no change, even if the system scale is
    // different.
    const bool scaleDiffers = v.SavedWorkScalePercent != RoundHalfEven(in.workScale * 100) &&
                              v.SavedWorkScalePercent != v.CustomScalePercent;
    // With a saved width of 1920, a work area above 2304 or below 1916 counts as changed. A saved
    // width of 0 makes any positive width a change.
    r.screenChanged = in.workAreaWidth > 1.2 * v.SavedScreenWidth || in.workAreaWidth < qint64(v.SavedScreenWidth) - 4 ||
                      scaleDiffers;

    if (!r.screenChanged) {
        // The conditions after the width test excuse only a narrow right panel; the other problems
        // still count.
        const bool rightTooNarrow = v.RightPanelWidth < rightLimit &&
                                    v.RadicalButtonSize == in.defaultRadicalButtonSize &&
                                    !(v.LayoutMode == 6 && v.LeftAndRightSwapped) && !in.alwaysRunWithMySettings &&
                                    !in.useNamedSettingsFile;
        const bool problem = (windowWidth > in.workAreaWidth && !v.ShouldBeMaximized && in.monitorCount == 1) ||
                             v.MidPanelWidth < mins.mid || (l < mins.left && v.LeftPanelTab >= 0) || rightTooNarrow;
        if (!problem) return r;  // Keep
    }

    // Applies when the middle can give the left what it lacks and stay above its own minimum. With
    // l = 300, minimums of 400 and 500 and a middle of 700, 500 > 400 holds and the middle becomes
    // 600.
    if (!r.screenChanged && l < mins.left && double(l) + v.MidPanelWidth - mins.mid > mins.left) {
        r.decision = ScreenDecision::NarrowMiddle;
        r.newMidPanelWidth = RoundHalfEven(double(v.MidPanelWidth) - mins.left + l);
    } else if ((v.MidPanelWidth >= mins.mid && l >= mins.left && mins.right <= v.RightPanelWidth) ||
               r.screenChanged) {
        r.decision = ScreenDecision::Ask;
    } else {
        r.decision = ScreenDecision::RestoreDefaults;
    }
    return r;
}

// Moves the window but never resizes it. With several monitors the position is left alone, since
// it may lie on another screen.
void ClampWindowToWorkArea(SettingsValues& v, const ScreenCheckInput& in) {
    if (in.monitorCount != 1) return;
    // In 64 bits: position plus size of any two ints cannot overflow.
    const qint64 w = v.WindowWidth, h = v.WindowHeight;
    const qint64 areaW = in.workAreaWidth, areaH = in.workAreaHeight;
    qint64 left = v.WindowLeft, top = v.WindowTop;
    // Small overhangs are tolerated. In an area 1920 wide starting at 0, a window 1000 wide at
    // 1500 ends at 2500, beyond 1930, and is centred at 460.
    if (left + w > areaW + 10 || left < qint64(in.workAreaLeft) - 20) {
        if (w < areaW) left = (areaW - w) / 2;
        if (left + w > areaW + 10) left = areaW - w;
        if (left < qint64(in.workAreaLeft) - 20) left = in.workAreaLeft;
    }
    if (top + h > areaH + 10 || top < qint64(in.workAreaTop) - 10) {
        if (h < areaH) top = (areaH - h) / 2;
        if (top + h > areaH + 10) top = areaH - h;
        if (top < qint64(in.workAreaTop) - 10) top = in.workAreaTop;
    }
    v.WindowLeft = int(std::clamp<qint64>(left, INT_MIN, INT_MAX));
    v.WindowTop = int(std::clamp<qint64>(top, INT_MIN, INT_MAX));
}

int RestoreScreenDefaults(SettingsValues& v, const ScreenCheckInput& in, DefaultFontSet& defaults,
                          double flashcardKanjiPanelWidth, bool utilityMarkToo) {
    v.AutoWindowGeometry = true;
    v.RadicalButtonSize = in.defaultRadicalButtonSize;
    // Index 23 exists only in a string of at least 24 characters; a shorter one is left as it is.
    // The button size must already be reset here.
    if (utilityMarkToo && v.QuilloSettingsString.size() >= 24)
        v.QuilloSettingsString[23] = v.RadicalButtonSize == 16 ? QLatin1Char('1') : QLatin1Char('0');
    v.PanelsN = in.defaultPanelsN;
    v.LayoutMode = v.PanelsN == 2 ? 4 : 3;
    const FontScale scale{AutoTextSizeIncrease(in.defaultRadicalButtonSize, in.workScale, in.workAreaWidth),
                          in.screenScale, in.workScale};
    // Recalculates the caller's records in place, before the next call applies them to the saved
    // fonts.
    InitializeDefaultFontSizes(defaults, scale);
    SetFontSizesToNewDefaults(v.FontsAndColors, defaults, scale, flashcardKanjiPanelWidth);
    if (utilityMarkToo) v.UtilityMarkSize = 4;
    return scale.b;
}

ScreenQuestionTexts ScreenChangeQuestionTexts(int interfaceLanguage, bool russianEdition) {
    // The edition is tested first and outranks the language number.
    if (russianEdition)
        return {QStringLiteral("Параметры экрана изменились.\nВаши настройки могут нарушить работу программы."),
                QStringLiteral("Принять настройки по умолчанию"),
                QStringLiteral("Использовать настройки последнего сеанса")};
    if (interfaceLanguage == 3)
        return {QStringLiteral("I parametri dello schermo sono cambiati.\nLe impostazioni salvate possono causare un "
                               "errore."),
                QStringLiteral("Passa alle impostazioni predefinite"),
                QStringLiteral("Usa le impostazioni dell'ultima sessione")};
    return {QStringLiteral("The screen parameters have changed.\nYour saved settings can cause a failure."),
            QStringLiteral("Switch to the default settings"), QStringLiteral("Use the settings from the last session")};
}

bool AlwaysRunWithMySettings(const QString& dataDirectory) {
    // The empty check matters because QDir treats an empty path as the current directory.
    return !dataDirectory.isEmpty() &&
           QFile::exists(QDir(dataDirectory).filePath(QStringLiteral("AlwaysRunWithMySettings.txt")));
}
