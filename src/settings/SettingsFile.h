#pragma once
// The settings text file: layout, control sum, value forms, reader and
// writer. Headless: the main form reads at start with LoadSettings() and
// writes at close with PrepareSettingsForSave() + SaveSettingsFile().
//
// File: a control-sum line, an empty line, description lines, "***", the
// version line, one "KEY  description | value" line per key, then the
// statistics and the fonts-and-colours sections. UTF-8 with BOM, CR LF.

#include "settings/SettingsKeys.h"
#include "settings/SettingsScreenRule.h"

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// Settings file of the edition in `dataDirectory`.
QString SettingsFilePath(const QString& dataDirectory, bool russianEdition);

// Value forms ---------------------------------------------------------------

// A colour as the file stores it: a colour name when the colour has one
// ("Black", "Teal", "Null" for transparent), else "#AARRGGBB".
QString ColorToSettingsText(QRgb color);
// Names (any letter case, with or without a "cla" prefix) and "#AARRGGBB".
std::optional<QRgb> ColorFromSettingsText(const QString& text);
// family " / " size " / " style " / " colour.
QString FontToSettingsText(const TFontAndColor& rec);
// Fills `rec` from a font value; false (and `rec` unchanged) when the value
// is not in that form. A style digit other than 0-3 keeps the record's style.
bool FontFromSettingsText(const QString& value, TFontAndColor& rec);

// Control sum ---------------------------------------------------------------

// Sum of the UTF-16 code units of lines[2..], each followed by CR LF,
// modulo 2^32. Unsigned, so that line 1 never needs a sign.
quint32 SettingsControlSum(const QStringList& lines);
// Line 1 holds at least 3 digits and nothing else, and equals the sum.
bool SettingsControlSumAccepted(const QStringList& lines);
// File bytes -> lines: UTF-8 (BOM skipped), split at CR LF, LF or CR.
QStringList SplitSettingsLines(const QByteArray& bytes);

// Thrown by the key reader for a value that does not convert, lies out of
// its key's range, or is missing where it is read character by character.
class SettingsFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Key look-up over the lines of a loaded file, from the line after the
// first "***" on. A line matches a key when it starts with the key (letter
// case counts) followed by a blank; the value starts two characters after
// the first "|" at position 4 or later.
class SettingsFileReader {
public:
    explicit SettingsFileReader(QStringList lines);

    bool Has(const QString& key) const;
    QString GetValue(const QString& key) const;           // empty when absent
    std::optional<int> GetInt(const QString& key) const;  // nullopt when absent
    bool GetBool(const QString& key) const;               // exactly "1"
    // Fills `rec` when the key is present; false when absent.
    bool GetFont(const QString& key, TFontAndColor& rec) const;
    std::optional<QRgb> GetColor(const QString& key) const;

private:
    int find(const QString& key) const;  // line index or -1
    QString valueAt(int line) const;

    QStringList lines_;
    int start_ = 0;
};

// Reading ---------------------------------------------------------------------

// Values of a file whose sum was accepted, starting from the defaults: a
// key that is absent keeps its default, except the click functions, RI and
// the keys read character by character, whose absence fails the reading.
// Throws SettingsFormatError at the first damaged value: the whole file
// then gives way to the defaults.
SettingsValues ReadSettingsValues(const SettingsFileReader& reader, const SettingsContext& ctx,
                                  QString* savedVersion = nullptr);

// Where a settings file that was not taken whole is kept: beside it, ".bad".
QString RejectedSettingsPath(const QString& path);

// Asks "The screen parameters have changed"; true for "Switch to the default
// settings", false for "Use the settings from the last session".
using ScreenQuestionHook = std::function<bool()>;

struct SettingsLoadRequest {
    QString path;                   // the settings file; may not exist
    SettingsContext ctx;
    std::optional<ScreenCheckInput> screen;  // none: no window clamp, no screen rule
    ScreenQuestionHook askScreenQuestion;    // none: the settings are kept
};

struct SettingsLoadResult {
    SettingsValues values;
    DefaultFontSet defaults;        // sized for the values; becomes DefaultFonts
    int textSizeIncrease = 1;       // becomes TextSizeIncrease
    bool settingsFileFound = false;
    bool sumAccepted = false;
    bool readFailed = false;
    bool notAFile = false;          // something else at the path (a folder, a pipe): not read, left as it is
    QString path;                   // the settings file asked for
    bool usedDefaults = false;      // no accepted file, or the reading failed
    QStringList rejectedValues;     // the damaged value that failed the reading
    QString rejectedFileKeptAs;     // the rejected file moved here; empty if none
    bool screenDefaultsRestored = false;
    ScreenDecision screenDecision = ScreenDecision::Keep;
    QString savedVersion;           // "8.4" ..., empty with the defaults
    QStringList log;                // lines for the run log
};

// Reads the file, checks its sum, reads every key, clamps the window to the
// work area and applies the screen-change rule. Never throws; a missing or
// rejected file gives the default settings, a damaged value its key's
// default. A file not taken whole is moved to RejectedSettingsPath(), so
// nothing it held is overwritten at close.
SettingsLoadResult LoadSettings(const SettingsLoadRequest& request);

// Writing ---------------------------------------------------------------------

// Screen values the file records at close.
struct ScreenSnapshot {
    int workAreaWidth = 1100;
    int workAreaHeight = 800;
    double workScale = 1.0;
    int monitorCount = 1;
    int maxBitmapSize = 0;
    static ScreenSnapshot current();
};

// Updates done once per save: the run counters, the depth written in
// editor mode and the entry format's shortening digit.
void PrepareSettingsForSave(SettingsValues& values, const SettingsContext& ctx, bool conciseButtonPressed,
                            bool shortenBoxChecked);

// Lines 3 and following (descriptions in the values' interface language).
QStringList ComposeSettingsLines(const SettingsValues& values, const SettingsContext& ctx,
                                 const ScreenSnapshot& screen);
// The whole file text: sum, empty line, the lines above; CR LF after each.
QString ComposeSettingsText(const SettingsValues& values, const SettingsContext& ctx, const ScreenSnapshot& screen);

// Writes through a temporary file renamed over the old one, so a failed
// write leaves the previous file whole. Not written in the named-file mode.
// Appends "File written to <path>" to `log` either way, and the reason when
// the write failed; `error` gets that reason (empty on success).
bool SaveSettingsFile(const QString& path, const SettingsValues& values, const SettingsContext& ctx,
                      const ScreenSnapshot& screen, QStringList* log = nullptr, QString* error = nullptr);

// The message the main window shows when the settings could not be saved.
struct SettingsMessage {
    QString russian, english, italian;
};
SettingsMessage SettingsSaveFailedMessage(const QString& path, const QString& reason);
// The message at start when the file was not taken as it stood and was kept
// aside as `keptAs`: read whole but with damaged values (their defaults are
// used), or not read at all (the default settings are used). Empty texts
// when nothing was kept aside. Also the message for a path that holds no
// ordinary file (read nothing, left as it is).
SettingsMessage SettingsRejectedMessage(const SettingsLoadResult& loaded);
