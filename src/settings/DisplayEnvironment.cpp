/*
 * Measures the screen, scale, fonts and input devices, keeps the results in program-wide
 * variables, and derives default sizes and panel widths from them. The start-up order matters:
 * TakeScalingFactor sets WorkScale, GetScreenParameters divides the work area by it,
 * SetDefaultButtonSizeAndPanels reads both, and SetAutoTextSizeIncrease reads the button size that
 * follows. FillSystemFontLists has to run before FontFoundInSystem can find anything. The snap,
 * panel-width and pointer functions work on their arguments alone and touch none of these
 * variables.
 */
#include "settings/DisplayEnvironment.h"

#include "settings/FontTable.h"
#include "data/ProgramState.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputDevice>
#include <QRawFont>
#include <QScreen>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <cmath>

// These starting values are repeated in ResetDisplayEnvironment; a change here needs the same
// change there.
int WorkAreaWidth = 1100;
int WorkAreaHeight = 800;
int WorkAreaLeft = 0;
int WorkAreaTop = 0;
int MonitorCount = 1;
int MaxBitmapSize = 0;
QString CanvasClassName;
double ScreenScale = 1.0;
double WorkScale = 1.0;
double SavedScale = 0.0;
int TextSizeIncrease = 1;
int BasicWidth = 0;
int BasicCellCount = 0;
int DefaultRadicalButtonSize = 16;
int DefaultPanelsN = 2;
int ThisIsAero = 0;
int ThisDeviceIsTabletPC = 0;

namespace {
// Sizes used when no screen can be asked.
constexpr int kFallbackWorkAreaWidth = 1100;
constexpr int kFallbackWorkAreaHeight = 800;
// QImage/QPainter have no fixed side limit; this keeps 32-bit images far
// below the image allocation limit while covering any real screen.
constexpr int kMaxBitmapSide = 16384;

// Gives null when there is no GUI application, so callers can run without a screen and use their
// fallbacks.
QScreen* screenOrPrimary(QScreen* screen) {
    if (screen) return screen;
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                        : nullptr;
}
}  // namespace

int RoundHalfEven(double x) {
    // Converting a double outside int's range is undefined: saturate instead.
    if (std::isnan(x)) return 0;
    // In the default rounding mode nearbyint sends halves to the even neighbour: 2.5 gives 2 and
    // 3.5 gives 4.
    const double r = std::nearbyint(x);
    if (r >= 2147483647.0) return INT_MAX;
    if (r <= -2147483648.0) return INT_MIN;
    return static_cast<int>(r);
}

// WorkScale must be current before this runs, and a later change of scale needs another call,
// because the work area is stored already divided.
void GetScreenParameters(QScreen* screen) {
    screen = screenOrPrimary(screen);
    MonitorCount = screen ? static_cast<int>(QGuiApplication::screens().size()) : 1;
    double w = kFallbackWorkAreaWidth, h = kFallbackWorkAreaHeight;
    WorkAreaLeft = 0;
    WorkAreaTop = 0;
    if (screen) {
        // Qt reports logical pixels; the work area is kept in device pixels
        // divided by the program's own scale, which may be a custom one.
        const QRect area = screen->availableGeometry();
        const double dpr = screen->devicePixelRatio();
        // An empty geometry keeps the fallback size and a zero origin.
        if (area.width() > 0 && area.height() > 0) {
            w = area.width() * dpr;
            h = area.height() * dpr;
            WorkAreaLeft = RoundHalfEven(area.left() * dpr);
            WorkAreaTop = RoundHalfEven(area.top() * dpr);
        }
    }
    // A width of 1280 logical pixels at ratio 1.5 is 1920 device pixels; with WorkScale 1.25 it is
    // stored as 1536. The fallback sizes are divided in the same way, and a scale of zero or less
    // counts as 1.
    const double scale = WorkScale > 0 ? WorkScale : 1.0;
    WorkAreaWidth = RoundHalfEven(w / scale);
    WorkAreaHeight = RoundHalfEven(h / scale);
    MaxBitmapSize = kMaxBitmapSide;
    CanvasClassName = QStringLiteral("QImage/QPainter (%1)")
                          .arg(qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                   ? QGuiApplication::platformName()
                                   : QStringLiteral("no GUI"));
}

bool IsThisAero() {
    // Qt composes and scales every window itself: there is no unscaled,
    // uncomposed mode to adjust for.
    ThisIsAero = 1;
    return true;
}

void TakeScalingFactor(QScreen* screen) {
    // Zero means that the user has set no scale; any other value wins over the screen's own ratio.
    if (SavedScale != 0) {
        ScreenScale = SavedScale;
    } else {
        screen = screenOrPrimary(screen);
        ScreenScale = screen ? screen->devicePixelRatio() : 1.0;
    }
    WorkScale = IsThisAero() ? ScreenScale : 1.0;
}

int ComputeDefaultRadicalButtonSize(int workAreaWidth, int workAreaHeight, double workScale) {
    // Multiplying by the scale undoes the division in GetScreenParameters, so the limits apply to
    // device pixels: 1536 x 864 at 1.25 is 1920 x 1080 and gives 24. Both sides must exceed their
    // limit, so a wide but low area gets the smaller size.
    const long long h = std::llround(workAreaHeight * workScale);
    const long long w = std::llround(workAreaWidth * workScale);
    if (h > 1485 && w > 2200) return 48;
    if (h > 840 && w > 1400) return 24;
    return 16;
}

int ComputeDefaultPanelsN(int workAreaWidth) { return workAreaWidth >= 1300 ? 3 : 2; }

void SetDefaultButtonSizeAndPanels() {
    DefaultRadicalButtonSize = ComputeDefaultRadicalButtonSize(WorkAreaWidth, WorkAreaHeight, WorkScale);
    DefaultPanelsN = ComputeDefaultPanelsN(WorkAreaWidth);
}

int AutoTextSizeIncrease(int defaultRadicalButtonSize, double workScale, int workAreaWidth) {
    // A large screen at a high scale has fewer program units to spare: 3840 device pixels at 2.5
    // leave a width of 1536 and give 4, while at 2 they leave 1920 and give 8.
    if (defaultRadicalButtonSize == 48) return (workScale > 2 && workAreaWidth < 1700) ? 4 : 8;
    if (defaultRadicalButtonSize == 24) return 4;
    return 1;
}

void SetAutoTextSizeIncrease() {
    TextSizeIncrease = AutoTextSizeIncrease(DefaultRadicalButtonSize, WorkScale, WorkAreaWidth);
}

QStringList CollectFonts(bool takeOnlyJapFonts) {
    return RemoveRepeatedFamilies(
        QFontDatabase::families(takeOnlyJapFonts ? QFontDatabase::Japanese : QFontDatabase::Any));
}

QStringList RemoveRepeatedFamilies(const QStringList& families) {
    QStringList result;
    for (const QString& f : families) {
        // Only the last kept name is compared, so Arial, arial, Meiryo, Arial becomes Arial,
        // Meiryo, Arial, with the first spelling kept.
        if (!result.isEmpty() && result.last().compare(f, Qt::CaseInsensitive) == 0) continue;
        result << f;
    }
    return result;
}

void FillSystemFontLists() {
    SystemFonts = CollectFonts(false);
    JapaneseFonts = CollectFonts(true);
}

bool FontFoundInSystem(const QString& fontToFind, bool onlyJapanese) {
    if (fontToFind.isEmpty()) return false;
    const auto inLists = [onlyJapanese](const QString& family) {
        return (!onlyJapanese && SystemFonts.contains(family)) || JapaneseFonts.contains(family);
    };
    // The name is tried as given first, with case mattering. Only a name that has a row in the
    // font table goes on to be resolved to another family.
    if (inLists(fontToFind)) return true;
    if (!fonttable::rowForName(fontToFind)) return false;
    return inLists(fonttable::resolveFontFamily(fontToFind, inLists));
}

bool FontHasGlyph(const QString& family, char32_t ch) {
    if (family.isEmpty()) return false;
    QFont font(fonttable::resolveFontFamily(family));
    // Without this Qt answers for whatever fallback font would draw the glyph.
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font);
    // When the family is not installed Qt hands back a substitute, so the name is compared as
    // well; otherwise the substitute's glyphs would count as the family's own.
    return raw.isValid() && raw.familyName().compare(font.family(), Qt::CaseInsensitive) == 0 &&
           raw.supportsCharacter(static_cast<uint>(ch));
}

int InstallFontsFromPackage(const QString& exeDirectory) {
    if (!UWPPackage) return 0;
    int added = 0;
    for (int slot = 2; slot <= 6; ++slot) {
        const QString family = DefaultKanjiFonts[slot];
        if (family.isEmpty() || FontFoundInSystem(family, true)) continue;
        const QString path = exeDirectory + QLatin1Char('/') + family + QStringLiteral(".ttf");
        if (!QFile::exists(path)) continue;
        // An application font is private to this process, as wanted.
        if (QFontDatabase::addApplicationFont(path) < 0) continue;
        fonttable::forgetInstalledFamilies();
        // Adding the name here lets FontFoundInSystem find it without refilling the lists, and a
        // later slot with the same family is then skipped instead of loaded again.
        JapaneseFonts << family;
        PackageFontInstalled[slot] = true;
        ++added;
    }
    return added;
}

bool IsWindowsSnap(const SnapTestInput& in) {
    if (in.panelCountChanging) return false;
    // Left and top are compared with 0, so they must be measured from the corner of the work area.
    const double waw = in.workAreaWidth;
    if (std::abs(in.height - in.workAreaHeight) >= 20) return false;
    // On a work area 1920 wide, a width within 25 of 960 passes. With three panels, any width
    // above 640 and below about 1745 passes too.
    const bool halfWidth = std::abs(2 * in.width - waw) < 50 ||
                           (in.panelsN == 3 && waw / 2 < 1.5 * in.width && waw > 1.1 * in.width);
    if (!halfWidth) return false;
    const bool atSide = std::abs(in.left) < 20 || std::abs(in.width + in.left - waw) < 20;
    return atSide && std::abs(in.top) < 20;
}

void SetBasicWidth(int w, int radicalTableBaseWidth, int radicalCellWidth) {
    BasicWidth = w;
    // Nine cells belong to the base width, and each whole cell of extra width adds one: w 500,
    // base 400 and cell 30 give 3 + 9 = 12. A w below the base takes cells away.
    BasicCellCount = radicalCellWidth > 0 ? (w - radicalTableBaseWidth) / radicalCellWidth + 9 : 9;
}

PanelMinimumWidths ComputePanelMinimumWidths(double entryButtonLayoutWidth, int rightPanelMinimum,
                                             int defaultRadicalButtonSize, int radicalButtonSize,
                                             double wordDictionaryWidth, bool lrSwapped) {
    PanelMinimumWidths m;
    m.mid = entryButtonLayoutWidth + 130;
    double r = rightPanelMinimum;
    // Buttons set larger than the default lower the right panel's minimum to two thirds, so 300
    // becomes 200.
    if (defaultRadicalButtonSize < radicalButtonSize) r = r * 2 / 3;
    const double d = wordDictionaryWidth + 120;
    // The minimums change sides with the panels; the extra 20 is added only when the right panel's
    // content stands on the left.
    if (lrSwapped) {
        m.left = r + 20;
        m.right = d;
    } else {
        m.left = d;
        m.right = r;
    }
    return m;
}

double TwoPanelSideColumnWidth(int workAreaWidth, const PanelMinimumWidths& mins, double rightBase,
                               int radicalCellPitch) {
    // Without a pitch there is no step to divide by, so the base width stands.
    if (radicalCellPitch <= 0) return rightBase;
    const int step = radicalCellPitch / 2 + radicalCellPitch;
    // The table frame in whole steps, less a third of the pitch, and the
    // container's border of 2: as many steps as the room beside the middle's
    // minimum and the window's margins holds.
    const int trim = radicalCellPitch / 3 - 2;
    // With a work area of 1000, a middle minimum of 500 and a pitch of 16, step is 24 and trim 3:
    // room is 471 + 3 = 474, which holds 19 steps or 456, and the table gets 456 - 3 = 453.
    const int room = int(std::floor(workAreaWidth - TwoPanelMargins - mins.mid)) + trim;
    const double table = room >= 0 ? double(room / step * step - trim) : 0.0;
    // The cap is applied last, so rightBase wins even over the left panel's minimum.
    return std::min(rightBase, std::max(table, mins.left));
}

bool TwoPanelColumnsFit(int workAreaWidth, const PanelMinimumWidths& mins) {
    return workAreaWidth >= mins.left + mins.mid + TwoPanelMargins;
}

namespace {
bool hasFocus(const QObject* o) {
    if (!o || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QGuiApplication::focusObject() == o;
}
}  // namespace

bool EditIsActive(const QObject* edit, bool editCanBeEmpty) {
    if (!hasFocus(edit)) return false;
    if (editCanBeEmpty) return true;
    QVariant text = edit->property("text");
    // An object without a "text" property returns an invalid value, and the plain text is tried
    // instead. With neither property the text is empty and the edit does not count as active.
    if (!text.isValid()) text = edit->property("plainText");
    return !text.toString().isEmpty();
}

bool MemoIsActive(const QObject* memo) { return hasFocus(memo); }

bool CursorOverPanel(const CursorPanelTest& t) {
    if (!t.panelShown) return false;
    switch (t.panelsN) {
    case 1:
        return true;
    case 3:
        // Container edges are relative to the form, so formLeft moves them to the cursor's screen
        // coordinates. Both edges count as inside here, while the two-panel test leaves its edge
        // out.
        return t.cursorX >= t.formLeft + t.containerLeft && t.cursorX <= t.formLeft + t.containerRight;
    case 2:
        return t.cursorX > t.formLeft + t.subContainerLeft;
    default:
        return false;
    }
}

int CursorOverThisEntry(const CursorEntryTest& t) {
    // With formLeft 100, a container from 800 to 1200 covers cursor positions 900 to 1300, both
    // ends included. The right side is tested first and wins where the two overlap.
    const auto within = [&t](double l, double r) { return t.cursorX >= t.formLeft + l && t.cursorX <= t.formLeft + r; };
    // With two panels too: the right extra entry then covers the side column,
    // and taking the main entry would copy or replace a kanji the mouse is
    // not on.
    if (t.rightExtraVisible && t.rightContainerVisible && t.panelsN >= 2 &&
        within(t.rightContainerLeft, t.rightContainerRight))
        return 2;
    if (t.leftExtraVisible && t.leftContainerVisible && t.panelsN > 1 &&
        within(t.leftContainerLeft, t.leftContainerRight))
        return 1;
    return 0;
}

bool IsTabletPC() {
    if (ThisDeviceIsTabletPC == 0) {
        bool touch = false, mouse = false;
        for (const QInputDevice* d : QInputDevice::devices()) {
            if (d->type() == QInputDevice::DeviceType::TouchScreen) touch = true;
            if (d->type() == QInputDevice::DeviceType::Mouse || d->type() == QInputDevice::DeviceType::TouchPad)
                mouse = true;
        }
        // The answer is stored, so devices connected later do not change it. A touch screen
        // together with a touchpad gives 2, as does a machine that reports no devices.
        ThisDeviceIsTabletPC = (touch && !mouse) ? 1 : 2;
    }
    return ThisDeviceIsTabletPC == 1;
}

// The font lists and the package font marks are not touched here and keep their contents.
void ResetDisplayEnvironment() {
    WorkAreaWidth = 1100;
    WorkAreaHeight = 800;
    WorkAreaLeft = WorkAreaTop = 0;
    MonitorCount = 1;
    MaxBitmapSize = 0;
    CanvasClassName.clear();
    ScreenScale = WorkScale = 1.0;
    SavedScale = 0.0;
    TextSizeIncrease = 1;
    BasicWidth = BasicCellCount = 0;
    DefaultRadicalButtonSize = 16;
    DefaultPanelsN = 2;
    ThisIsAero = ThisDeviceIsTabletPC = 0;
}
