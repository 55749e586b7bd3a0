/*
 * Reads, checks and writes the program's settings as a text file with one "key  description |
 * value" line per setting. LoadSettings splits the file, compares its control sum and has
 * ReadSettingsValues convert the values. The first damaged value throws SettingsFormatError, which
 * LoadSettings turns into a full set of defaults while the old file is renamed. Saving goes the
 * other way: ComposeSettingsLines lays out the sections, ComposeSettingsText adds the sum, and
 * SaveSettingsFile writes the bytes. Both directions walk the same key tables, so a change of
 * value form needs both sides.
 */
#include "settings/SettingsFile.h"

#include "platform/os/ReadAtMost.h"
#include "platform/os/WholeFileWrite.h"

#include "settings/DisplayEnvironment.h"
#include "data/ProgramState.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Marks the end of the preamble and frames the section titles. The reader looks for a line equal
// to it, so the writer must add nothing to that line.
const QString kSection = QStringLiteral("***");
// A real file is some 15 KB; anything this large is not ours.
constexpr qint64 kMaxSettingsFileSize = 1 << 20;

// Colour names ------------------------------------------------------------

struct ColorNames {
    QHash<QString, QRgb> byName;      // lower case
    QHash<QRgb, QString> byColor;     // first name in Qt's (alphabetical) list
};

// The tables are built on the first call and shared from then on; initialisation of a local static
// is thread-safe.
const ColorNames& colorNames() {
    static const ColorNames names = [] {
        ColorNames n;
        const QStringList qtNames = QColor::colorNames();
        for (const QString& name : qtNames) {
            const QColor c = QColor::fromString(name);
            if (!c.isValid() || c.alpha() != 255) continue;  // "transparent" is written as Null
            const QRgb rgb = c.rgba();
            n.byName.insert(name.toLower(), rgb);
            // Several names can share one colour. The first one is written and all are read:
            // opaque cyan is written as "Aqua", but "cyan" is understood as well.
            if (!n.byColor.contains(rgb)) {
                QString shown = name.toLower();
                shown[0] = shown[0].toUpper();
                n.byColor.insert(rgb, shown);
            }
        }
        // Null stands for the value 0, which has zero alpha. It is entered in both tables so that
        // it survives writing and reading.
        n.byName.insert(QStringLiteral("null"), 0u);
        n.byColor.insert(0u, QStringLiteral("Null"));
        return n;
    }();
    return names;
}

// Integers as the file writes them: an optional "-", decimal digits.
std::optional<int> parseInt(const QString& s) {
    // The length limit refuses long runs of digits before any arithmetic; the longest int,
    // "-2147483648", has 11 characters.
    if (s.isEmpty() || s.size() > 12) return std::nullopt;
    int i = 0;
    const bool negative = s[0] == QLatin1Char('-');
    if (negative || s[0] == QLatin1Char('+')) i = 1;
    if (i >= s.size()) return std::nullopt;
    qint64 value = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        // One more than INT_MAX passes here because it is the magnitude of INT_MIN. The check
        // after the sign is applied refuses it for a positive number.
        if (value > qint64(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<int>(value);
}

// Font sizes outside this range are damage, not a choice.
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 1000;

// Ends the whole reading, not just one value: LoadSettings catches the exception, logs the text
// and uses the defaults.
[[noreturn]] void fail(const QString& what) { throw SettingsFormatError(what.toStdString()); }

// A value written on one line: line breaks would start lines of their own.
QString oneLine(QString s) {
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

}  // namespace

QString SettingsFilePath(const QString& dataDirectory, bool russianEdition) {
    return QDir(dataDirectory)
        .filePath(russianEdition ? QStringLiteral("VelmoraSettings.txt") : QStringLiteral("ZorvaneSettings.txt"));
}

// Value forms ---------------------------------------------------------------

QString ColorToSettingsText(QRgb color) {
    // A colour without a name is written with its alpha as eight hex digits, for example
    // 0xFFA86868 as "#FFA86868". The reader insists on exactly that length.
    const auto& names = colorNames();
    const auto it = names.byColor.constFind(color);
    if (it != names.byColor.constEnd()) return it.value();
    return QStringLiteral("#%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<QRgb> ColorFromSettingsText(const QString& text) {
    if (text.startsWith(QLatin1Char('#'))) {
        if (text.size() != 9) return std::nullopt;
        QRgb value = 0;
        for (int i = 1; i < 9; ++i) {
            const char16_t c = text[i].unicode();
            int digit = -1;
            if (c >= u'0' && c <= u'9') digit = c - u'0';
            else if (c >= u'a' && c <= u'f') digit = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
            if (digit < 0) return std::nullopt;
            value = (value << 4) | QRgb(digit);
        }
        return value;
    }
    QString name = text.toLower();
    // A name may carry the prefix "cla": "claRed" is looked up as "red". Without this step it
    // would count as a malformed colour.
    if (name.startsWith(QLatin1String("cla"))) name = name.mid(3);
    const auto& names = colorNames();
    const auto it = names.byName.constFind(name);
    if (it == names.byName.constEnd()) return std::nullopt;
    return it.value();
}

QString FontToSettingsText(const TFontAndColor& rec) {
    QString family = oneLine(rec.Font.Family);
    // " /" ends the family on reading.
    family.replace(QLatin1String(" /"), QLatin1String("/"));
    // Gives text such as "Mincho / 12 / 0 / Black". The size is rounded because the reader takes
    // only whole numbers.
    return family + QStringLiteral(" / ") + QString::number(RoundHalfEven(rec.Font.Size)) + QStringLiteral(" / ") +
           QString::number(rec.Font.styleCode()) + QStringLiteral(" / ") + ColorToSettingsText(rec.Color);
}

bool FontFromSettingsText(const QString& v, TFontAndColor& rec) {
    const QString sep = QStringLiteral(" / ");
    // In "Mincho / 12 / 0 / Black" the family ends at index 6, the size runs from 9 to 11, the
    // style digit is at 14 and the colour starts at 18.
    const qsizetype familyEnd = v.indexOf(QLatin1String(" /"));
    if (familyEnd < 0 || v.mid(familyEnd, 3) != sep) return false;
    const qsizetype sizeStart = familyEnd + 3;
    const qsizetype sizeEnd = v.indexOf(QLatin1String(" /"), sizeStart);  // one past the size
    if (sizeEnd < 0 || v.mid(sizeEnd, 3) != sep) return false;
    const auto size = parseInt(v.mid(sizeStart, sizeEnd - sizeStart));
    if (!size || *size < kMinFontSize || *size > kMaxFontSize) return false;
    const qsizetype styleAt = sizeEnd + 3;
    // The style is a single ASCII digit. isDigit alone would also admit digits of other scripts,
    // which the comparison with '9' keeps out.
    if (styleAt >= v.size() || !v[styleAt].isDigit() || v[styleAt].unicode() > u'9') return false;
    if (v.mid(styleAt + 1, 3) != sep) return false;
    const auto color = ColorFromSettingsText(v.mid(styleAt + 4));
    if (!color) return false;

    // Nothing is assigned until all four parts have been checked, so a false result leaves `rec`
    // untouched.
    rec.Font.Family = v.left(familyEnd);
    rec.Font.Size = *size;
    const int style = v[styleAt].unicode() - u'0';
    // A digit from 4 to 9 is not an error; the record then keeps the style it came with.
    if (style <= 3) rec.Font.setStyleCode(style);
    rec.Color = *color;
    return true;
}

// Control sum ---------------------------------------------------------------

quint32 SettingsControlSum(const QStringList& lines) {
    quint32 sum = 0;  // wraps modulo 2^32; written and compared unsigned
    for (qsizetype i = 2; i < lines.size(); ++i) {
        for (const QChar c : lines[i]) sum += c.unicode();
        sum += 13 + 10;
    }
    return sum;
}

bool SettingsControlSumAccepted(const QStringList& lines) {
    if (lines.isEmpty()) return false;
    const QString& first = lines[0];
    // A first line of fewer than three characters is refused without computing anything.
    if (first.size() < 3) return false;
    qint64 number = 0;
    for (const QChar c : first) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        number = number * 10 + (c.unicode() - u'0');
        if (number > qint64(UINT_MAX)) return false;  // does not fit: cannot equal the sum
    }
    // Compared as numbers in 64 bits. The limit tested after each digit keeps `number` from
    // overflowing, however long the line is.
    return number == qint64(SettingsControlSum(lines));
}

QStringList SplitSettingsLines(const QByteArray& bytes) {
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    const QString text = QString::fromUtf8(data);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    // A last line without a line end still counts, while a final line end does not produce an
    // extra empty line.
    if (start < text.size()) lines << text.mid(start);
    return lines;
}

// Reader --------------------------------------------------------------------

SettingsFileReader::SettingsFileReader(QStringList lines) : lines_(std::move(lines)) {
    // Without a section marker the search starts past the last line, so no key is ever found.
    start_ = static_cast<int>(lines_.size());
    for (qsizetype i = 1; i < lines_.size(); ++i) {
        if (lines_[i] == kSection) {
            start_ = static_cast<int>(i + 1);
            break;
        }
    }
}

int SettingsFileReader::find(const QString& key) const {
    // The first matching line wins, so a repeated key further down is ignored.
    for (qsizetype i = start_; i < lines_.size(); ++i) {
        const QString& line = lines_[i];
        // The blank after the key keeps section titles ("USAGE STATISTICS")
        // from passing for the key US.
        if (line.startsWith(key) && line.size() > key.size() && line[key.size()] == QLatin1Char(' '))
            return static_cast<int>(i);
    }
    return -1;
}

QString SettingsFileReader::valueAt(int line) const {
    const QString& text = lines_[line];
    // The first bar after the key separates the value, so a value may contain "|" but a
    // description must not. In "VN  Version number | 8.4" the value starts two characters after
    // the bar, past the blank.
    const qsizetype bar = text.indexOf(QLatin1Char('|'), 3);
    if (bar < 0) fail(QStringLiteral("no value in line %1").arg(line + 1));
    return text.mid(bar + 2);
}

bool SettingsFileReader::Has(const QString& key) const { return find(key) >= 0; }

QString SettingsFileReader::GetValue(const QString& key) const {
    const int line = find(key);
    // An absent key and an empty value look the same here; code that must tell them apart asks
    // Has().
    return line < 0 ? QString() : valueAt(line);
}

std::optional<int> SettingsFileReader::GetInt(const QString& key) const {
    const int line = find(key);
    // Absence is reported as nullopt and left to the caller, whereas text that is present but not
    // a number throws.
    if (line < 0) return std::nullopt;
    const QString value = valueAt(line);
    const auto n = parseInt(value);
    if (!n) fail(QStringLiteral("%1: not a number: %2").arg(key, value.left(40)));
    return n;
}

// Only the exact text "1" is true. An absent key or any other text reads as false and does not
// fail.
bool SettingsFileReader::GetBool(const QString& key) const { return GetValue(key) == QLatin1String("1"); }

bool SettingsFileReader::GetFont(const QString& key, TFontAndColor& rec) const {
    const int line = find(key);
    // False means absent, with `rec` unchanged; a font that is there but malformed throws.
    if (line < 0) return false;
    if (!FontFromSettingsText(valueAt(line), rec)) fail(QStringLiteral("%1: malformed font").arg(key));
    return true;
}

std::optional<QRgb> SettingsFileReader::GetColor(const QString& key) const {
    const int line = find(key);
    if (line < 0) return std::nullopt;
    const auto color = ColorFromSettingsText(valueAt(line));
    if (!color) fail(QStringLiteral("%1: malformed colour").arg(key));
    return color;
}

// Reading values ----------------------------------------------------------

namespace {

void requireRange(const char* key, int value, int low, int high);

// Assigns only a value that converts and lies in the key's range. An absent
// key reads as empty text, -1 or false, and a -1 outside the key's range
// fails like a damaged number.
void readField(const SettingsFileReader& r, const SettingsKey& k, SettingsValues& v) {
    const QString key = QString::fromLatin1(k.key);
    // An optional key that is absent leaves the value already in `v`, which ReadSettingsValues has
    // filled with the default.
    if (k.onlyWhenPresent && !r.Has(key)) return;
    // The type of the member pointer selects the conversion. A field of any other type matches no
    // branch and leaves `v` alone; fieldText in the writer gives empty text for it.
    std::visit(
        [&](auto field) {
            using F = decltype(field);
            if constexpr (std::is_same_v<F, QString SettingsValues::*>) {
                v.*field = r.GetValue(key);
            } else if constexpr (std::is_same_v<F, int SettingsValues::*>) {
                int n = r.GetInt(key).value_or(-1);
                // Done before the range check, so for such a key an absent line, read as -1,
                // becomes 0 as well.
                if (k.negativeIsZero && n < 0) n = 0;
                requireRange(k.key, n, k.low, k.high);
                v.*field = n;
            } else if constexpr (std::is_same_v<F, bool SettingsValues::*>) {
                v.*field = r.GetBool(key);
            }
        },
        k.field);
}

void requireRange(const char* key, int value, int low, int high) {
    // Both ends of the range are allowed.
    if (value < low || value > high) fail(QStringLiteral("%1 out of range: %2").arg(QLatin1String(key)).arg(value));
}

// "KO"/"UO": the order number, then "1" for descending.
void readOrder(const SettingsFileReader& r, const char* key, int& order, bool& descending) {
    if (!r.Has(QLatin1String(key))) return;
    const QString s = r.GetValue(QLatin1String(key));
    if (s.size() < 2 || !s[0].isDigit() || s[0].unicode() > u'9')
        fail(QStringLiteral("%1: malformed order").arg(QLatin1String(key)));
    // "31" means order 3, descending. Any second character other than '1' means ascending, and
    // further characters are ignored.
    order = s[0].unicode() - u'0';
    descending = s[1] == QLatin1Char('1');
}

}  // namespace

SettingsValues ReadSettingsValues(const SettingsFileReader& r, const SettingsContext& ctx, QString* savedVersion) {
    // The defaults go in first, so whatever no key sets keeps its default. An exception discards
    // `v` as a whole, so the caller never sees a mixture of good and failed values.
    const SettingsValues defaults = DefaultSettings(ctx);
    SettingsValues v = defaults;
    v.AutoWindowGeometry = false;
    // Any damaged value fails the whole reading (the caller falls back to
    // the defaults and keeps the file aside); the key is named for the log.
    const auto guarded = [](const char* key, const auto& read) {
        static_cast<void>(key);
        read();
    };
    // A missing menu index reads as -1, out of range; a missing text read
    // character by character is too short.
    // The saved version is taken first and kept even when a later value
    // fails the reading.
    QString version;
    guarded("VN", [&] { version = r.GetValue(QStringLiteral("VN")); });
    // Cuts the version at the first blank; without a blank, indexOf gives -1 and left() returns
    // the whole text. It is stored here so that the caller has it even if a later key throws.
    if (savedVersion) *savedVersion = version.left(version.indexOf(QLatin1Char(' ')));
    // Checked up front because later code would not always notice the absence: readOrder, for one,
    // returns silently when its key is missing.
    for (const char* key : {"LC", "MC", "RC", "RI", "KO", "UO", "KH", "RH", "UF", "WC"})
        if (!r.Has(QLatin1String(key))) fail(QStringLiteral("%1: absent").arg(QLatin1String(key)));

    for (const auto& keys : {GeneralSettingsKeys(), StatisticsSettingsKeys(), FontSectionTextKeys()})
        for (const SettingsKey& k : keys) guarded(k.key, [&] { readField(r, k, v); });

    // Interface language: Russian edition only; absent or any other number
    // means English.
    if (ctx.russianEdition && !ctx.italianDatabase) {
        // The language has to be settled before the entry format string is extended below, as the
        // added digit depends on it.
        guarded("IL", [&] {
            const auto il = r.GetInt(QStringLiteral("IL"));
            v.InterfaceLanguage = il && *il == 0 ? LangRussian : LangEnglish;
        });
    }

    if (v.RadicalButtonSize != 16 && v.RadicalButtonSize != 24 && v.RadicalButtonSize != 48) {
        v.RadicalButtonSize = defaults.RadicalButtonSize;
        guarded("RS", [] { fail(QStringLiteral("RS: no such glyph size")); });
    }
    guarded("RI", [&] {
        if (const auto ri = r.GetInt(QStringLiteral("RI"))) {
            requireRange("RI", *ri, 0, 1);
            v.RadInfoSmallBitmap = *ri == 1;
        }
    });

    // A stored width of 0 is replaced by the smallest width the context allows.
    if (r.Has(QStringLiteral("RW")) && v.RightPanelWidth == 0) v.RightPanelWidth = ctx.rightPanelMinimumWidth;
    guarded("KO", [&] { readOrder(r, "KO", v.KanjiOrder, v.KanjiOrderDescending); });
    guarded("UO", [&] { readOrder(r, "UO", v.UnfoldedOrder, v.UnfoldedOrderDescending); });

    // A string of 17 characters is brought to 19; other lengths pass through unchanged.
    if (v.TranscriptionSettingsString.size() == 17) v.TranscriptionSettingsString += QStringLiteral("10");
    {
        QString& ef = v.EntryFormatSettingsString;
        // A 14-character string ending in 0 or 1 loses that digit and gains two: "32" for Russian,
        // "30" otherwise. The result has 15 characters, so it is not converted again at the next
        // reading.
        if (ef.size() == 14 && (ef[13] == QLatin1Char('0') || ef[13] == QLatin1Char('1')))
            ef = ef.left(13) + QLatin1Char('3') + (v.InterfaceLanguage == LangRussian ? QLatin1Char('2') : QLatin1Char('0'));
    }
    // A key too short to read box by box (absent ones failed above).
    const auto fixedLength = [&](const char* key, QString& value, const QString& fallback) {
        guarded(key, [&] {
            if (value.size() >= 4) return;
            value = fallback;
            fail(QStringLiteral("%1: shorter than 4 characters").arg(QLatin1String(key)));
        });
    };
    fixedLength("KH", v.KanjiHintSettings, defaults.KanjiHintSettings);
    fixedLength("RH", v.RadicalHintSettings, defaults.RadicalHintSettings);
    fixedLength("UF", v.UnfoldedListFormat, defaults.UnfoldedListFormat);
    fixedLength("WC", v.WordClearSettings, defaults.WordClearSettings);
    // Read box by box: absent it is too short.
    guarded("WS", [&] {
        // The padding supplies up to three missing characters: five stored ones become eight and
        // pass, four become seven and fail. With eight or more stored, left(8) drops the padding
        // again.
        const QString ws = r.GetValue(QStringLiteral("WS")) + QStringLiteral("111");
        if (ws.size() < 8) fail(QStringLiteral("WS: too short"));
        v.WordSearchScope = ws.left(8);
    });
    if (!r.Has(QStringLiteral("ZX"))) v.CustomScalePercent = 0;
    if (!r.Has(QStringLiteral("DV"))) {
        v.StrokeDiagramSpeed = 5;
        v.StrokeDiagramsInCycle = true;
    }
    // BF is consulted only when FB is absent, and ten zeros stand in when BF gives nothing either.
    if (!r.Has(QStringLiteral("FB"))) {
        guarded("BF", [&] { v.BmpOrFontSettingsString = r.GetValue(QStringLiteral("BF")); });
        if (v.BmpOrFontSettingsString.isEmpty()) v.BmpOrFontSettingsString = QStringLiteral("0000000000");
    }

    // Fonts and colours.
    DefaultFontSet fontDefaults = ctx.defaults;
    // Works on a copy, because the context is const and its default records are not to be changed
    // here.
    InitializeDefaultFontSizes(fontDefaults, ctx.fontScale);
    auto& fonts = v.FontsAndColors.Fonts;
    for (int i = 0; i < DisplayFontCount; ++i) {
        bool present = false;
        guarded(DisplayFontKey(i), [&] { present = r.GetFont(QLatin1String(DisplayFontKey(i)), fonts[i]); });
        if (present) continue;
        // Only the Mandarin font came later than the others: a file without
        // it is an older one, anything else missing is damage.
        if (i != dfMandarinFont) fail(QStringLiteral("%1: absent").arg(QLatin1String(DisplayFontKey(i))));
        fonts[i] = fontDefaults.Records[ddDefaultMandarinFont];
        // Nine tenths of the onyomi size, so 20 gives 18. It uses the onyomi entry as it stands at
        // this point of the loop, so that font must come earlier in the order for the file's size
        // to count.
        fonts[i].Font.Size = RoundHalfEven(fonts[dfOnyomiFont].Font.Size * 0.9);
    }
    // One key answers for all four flashcard choice colours. Without cOO they keep their defaults;
    // with it, any of the other three that is absent becomes opaque black like an ordinary colour.
    const bool choiceColorsPresent = r.Has(QStringLiteral("cOO"));
    for (int i = 0; i < DisplayColorCount; ++i) {
        const bool choiceColor = i == dcFlashcardChoiceOptionColor || i == dcFlashcardHighlightedOptionColor ||
                                 i == dcFlashcardCorrectAnswerColor || i == dcFlashcardWrongAnswerColor;
        if (choiceColor && !choiceColorsPresent) continue;
        guarded(DisplayColorKey(i), [&] {
            const auto c = r.GetColor(QLatin1String(DisplayColorKey(i)));
            // The speaker icons' colour keeps its default when absent; any
            // other absent colour is opaque black.
            if (c) v.FontsAndColors.Colors[i] = *c;
            else if (i != dcSpeakerIconColor) v.FontsAndColors.Colors[i] = 0xFF000000;
        });
    }
    // Files of 8.x could hold the strokes colour for the traditional key.
    if (version.startsWith(QLatin1String("8.")) &&
        fonts[dfRadBushuFont].Color == fonts[dfRadStrokesNumberFont].Color)
        fonts[dfRadBushuFont].Color = fontDefaults.Records[ddDefaultRadBushuFont].Color;
    return v;
}

// Loading -------------------------------------------------------------------

QString RejectedSettingsPath(const QString& path) { return path + QStringLiteral(".bad"); }

namespace {
// Moves a file the reader could not take whole out of the way, so the file
// written at close does not replace what the user had. An older copy gives
// way to the newer one.
bool keepRejectedFile(const QString& path, QStringList& log) {
    const QString bad = RejectedSettingsPath(path);
    // The plain rename replaces an existing target on POSIX systems, whereas QFile::rename refuses
    // when the target exists and an older copy would block the newer one.
    const bool ok = ::rename(QFile::encodeName(path).constData(), QFile::encodeName(bad).constData()) == 0;
    log << (ok ? QStringLiteral("Rejected settings file kept as ") + bad
               : QStringLiteral("Could not keep the rejected settings file as ") + bad + QStringLiteral(": ") +
                     QString::fromLocal8Bit(std::strerror(errno)));
    return ok;
}
}  // namespace

SettingsLoadResult LoadSettings(const SettingsLoadRequest& req) {
    // The result holds a complete set of values on either path, from the file or from the
    // defaults. The flags beside them tell the caller what happened and what to report.
    SettingsLoadResult res;
    const SettingsContext& ctx = req.ctx;
    res.defaults = ctx.defaults;
    res.textSizeIncrease = ctx.fontScale.b;
    res.log << QStringLiteral("FN:   ") + req.path;
    res.path = req.path;

    QStringList lines;
    QFile file(req.path);
    if (!req.path.isEmpty() && file.exists()) {
        res.settingsFileFound = true;
        // A folder or a pipe at the path is not opened (a pipe would wait for
        // a writer) and not moved: it is not the program's to touch.
        if (!QFileInfo(req.path).isFile()) {
            res.notAFile = true;
            res.log << QStringLiteral("The settings file is not a regular file and is not read");
        } else if (file.size() <= kMaxSettingsFileSize && file.open(QIODevice::ReadOnly)) {
            // The limit is passed again because the file may grow between the size check and the
            // read. If the file is too large or cannot be opened, `lines` stays empty.
            lines = SplitSettingsLines(ReadAtMost(file, kMaxSettingsFileSize));
            res.sumAccepted = SettingsControlSumAccepted(lines);
        }
        file.close();
    }

    bool fromFile = false;
    // A settings file named by the user is read without a matching sum, so it may be edited by
    // hand. Its values are still checked: a malformed one, or an empty list of lines, throws and
    // leads to the defaults.
    if (res.sumAccepted || (ctx.useNamedSettingsFile && res.settingsFileFound && !res.notAFile)) {
        res.log << QStringLiteral("Settings taken from the file");
        try {
            const SettingsFileReader reader(lines);
            res.values = ReadSettingsValues(reader, ctx, &res.savedVersion);
            // The defaults get their sizes once on each path, here after a successful reading or
            // further down when the file is not used.
            InitializeDefaultFontSizes(res.defaults, ctx.fontScale);
            if (req.screen) {
                const ScreenCheckInput& in = *req.screen;
                // The window is clamped first, so the decision about the screen works on the
                // adjusted values.
                ClampWindowToWorkArea(res.values, in);
                const ScreenCheck check = DecideScreenChange(res.values, in);
                res.screenDecision = check.decision;
                bool restore = false;
                switch (check.decision) {
                case ScreenDecision::QuietDefaults:
                    // The quiet case restores without setting screenDefaultsRestored and without a
                    // log line, unlike the `restore` branch below.
                    res.textSizeIncrease =
                        RestoreScreenDefaults(res.values, in, res.defaults, ctx.flashcardKanjiPanelWidth, false);
                    res.values.ScalingCustomizedAtEnd = false;
                    break;
                case ScreenDecision::NarrowMiddle:
                    res.values.MidPanelWidth = check.newMidPanelWidth;
                    break;
                case ScreenDecision::Ask:
                    // Without a callback the answer counts as no, and the values from the file
                    // stay.
                    restore = req.askScreenQuestion && req.askScreenQuestion();
                    break;
                case ScreenDecision::RestoreDefaults:
                    restore = true;
                    break;
                case ScreenDecision::Keep:
                    break;
                }
                if (restore) {
                    res.screenDefaultsRestored = true;
                    res.log << QStringLiteral("Screen size is different; default settings restored.");
                    res.textSizeIncrease =
                        RestoreScreenDefaults(res.values, in, res.defaults, ctx.flashcardKanjiPanelWidth, true);
                }
            }
            // Set as the last step of the try block, so an exception from any step before it leads
            // to the defaults.
            fromFile = true;
        } catch (const SettingsFormatError& e) {
            res.log << QStringLiteral("Failure in reading the file");
            res.log << QString::fromUtf8(e.what());
            res.rejectedValues = {QString::fromUtf8(e.what())};
            res.readFailed = true;
            res.screenDefaultsRestored = false;
            res.screenDecision = ScreenDecision::Keep;
            // Goes back to the untouched records, because the default branch below sets the sizes
            // again; records already scaled must not go through that twice. The screen results
            // above are reset for the same reason: they belong to values that are now dropped.
            res.defaults = ctx.defaults;
            res.textSizeIncrease = ctx.fontScale.b;
        }
    }
    if (!fromFile) {
        res.log << QStringLiteral("Settings by default");
        res.usedDefaults = true;
        res.values = DefaultSettings(ctx);
        InitializeDefaultFontSizes(res.defaults, ctx.fontScale);
    }
    // Anything the file held that is not taken as it stands is kept beside it.
    const bool rejected = res.settingsFileFound && !ctx.useNamedSettingsFile && QFileInfo(req.path).isFile() &&
                          (!fromFile || !res.rejectedValues.isEmpty());
    // The new path is reported only if the renaming worked, since SettingsRejectedMessage promises
    // the user a kept copy. A file named by the user is not moved.
    if (rejected && keepRejectedFile(req.path, res.log)) res.rejectedFileKeptAs = RejectedSettingsPath(req.path);
    // Applied last, so it overrides the layout from the file as well as the default one. Without
    // screen data the layout stays as it is.
    if (req.screen && req.screen->workAreaWidth < 650) res.values.LayoutMode = 6;
    return res;
}

// Writing -------------------------------------------------------------------

ScreenSnapshot ScreenSnapshot::current() {
    // Takes the shared display values once, so that the composing functions work on a fixed copy
    // passed to them.
    return {WorkAreaWidth, WorkAreaHeight, WorkScale, MonitorCount, MaxBitmapSize};
}

void PrepareSettingsForSave(SettingsValues& v, const SettingsContext& ctx, bool conciseButtonPressed,
                            bool shortenBoxChecked) {
    // Changes `v` in place and is meant to run once per save: a second call would count the same
    // run twice. In editor mode a depth of 1 is saved as 4.
    if (ctx.editorMode && v.DecompositionDepth == 1) v.DecompositionDepth = 4;
    QString& ef = v.EntryFormatSettingsString;
    // The twelfth character is raised from '0' to '1'; any other character there is kept. The
    // length test guards the index.
    if (shortenBoxChecked && ef.size() >= 12 && ef[11] == QLatin1Char('0')) ef[11] = QLatin1Char('1');
    // Counters stop at their largest value instead of wrapping round.
    const auto count = [](int& n) {
        if (n < INT_MAX) ++n;
    };
    count(v.RunsWithoutDecomposition);
    count(v.RunsWithoutRadicalInfo);
    // This counter rests at 100: 99 becomes 100, and from then on it no longer moves.
    if (v.DonationRunCounter < 100) count(v.DonationRunCounter);
    // Counts runs in a row: one save without the button pressed starts again from 0. The counter
    // below works the other way round, with the ticked box resetting it.
    if (conciseButtonPressed) count(v.ConciseRuns);
    else v.ConciseRuns = 0;
    if (shortenBoxChecked) v.UnfoldedTranslationRuns = 0;
    else count(v.UnfoldedTranslationRuns);
}

QStringList ComposeSettingsLines(const SettingsValues& v, const SettingsContext& ctx, const ScreenSnapshot& screen) {
    // Only the descriptions, titles and preamble follow the interface language. Keys and value
    // forms are the same in each, so a file can be read after the language has changed.
    const bool russian = v.InterfaceLanguage == LangRussian;
    QStringList out;
    const auto line = [&out](const QString& key, const QString& description, const QString& value) {
        // The blanks after the key are needed by SettingsFileReader::find, and the " | " by
        // valueAt. A line break inside a value would split the line and lose the rest, hence
        // oneLine.
        out << key + QStringLiteral("  ") + description + QStringLiteral(" | ") + oneLine(value);
    };
    const auto keyLine = [&](const SettingsKey& k, const QString& value) {
        line(QLatin1String(k.key), QString::fromUtf8(russian ? k.russian : k.english), value);
    };
    const auto fieldText = [&v](const SettingsKey& k) {
        // The counterpart of readField: each kind of field must be written in the form that
        // function reads.
        return std::visit(
            [&v](auto field) -> QString {
                using F = decltype(field);
                if constexpr (std::is_same_v<F, QString SettingsValues::*>)
                    return v.*field;
                else if constexpr (std::is_same_v<F, int SettingsValues::*>)
                    return QString::number(v.*field);
                else if constexpr (std::is_same_v<F, bool SettingsValues::*>)
                    return (v.*field) ? QStringLiteral("1") : QStringLiteral("0");
                else
                    return QString();
            },
            k.field);
    };
    const auto order = [](int n, bool descending) {
        // The inverse of readOrder: 3 and descending give "31". The number must stay a single
        // digit, because the reader takes only the first character.
        return QString::number(n) + (descending ? QLatin1Char('1') : QLatin1Char('0'));
    };

    if (russian) {
        out << QStringLiteral("Файл хранит пользовательские установки словаря иероглифов")
            << QStringLiteral("ВЕЛМОРА для Windows. Он создается при каждом закрытии программы.")
            << QStringLiteral("Контрольная сумма защищает файл от редактирования вручную:")
            << QStringLiteral("попытка такого редактирования, равно как и удаление файла,")
            << QStringLiteral("приведет к замене всех установок на принятые по умолчанию.");
    } else {
        out << QStringLiteral("This file stores user's settings for Zorvane kanji dictionary software.")
            << QStringLiteral("It is created every time you close the program. A control sum protects")
            << QStringLiteral("the file from editing. If you edit the file manually or delete it,")
            << QStringLiteral("all your settings will be replaced by the default ones.");
    }
    // The marker must follow the preamble directly before the first key, as the reader starts its
    // search right after it.
    out << QString() << kSection;
    if (russian)
        out << QStringLiteral("VN  Номер версии | 8.4.1");
    else
        out << (ctx.russianEdition ? QStringLiteral("VN  Version number | 8.4.1")
                                   : QStringLiteral("VN  Version number | 8.4"));

    for (const SettingsKey& k : GeneralSettingsKeys()) {
        // Wrapped so that == compares the characters; with the bare pointer and a literal it would
        // compare addresses.
        const QByteArray key(k.key);
        if (key == "IL") {
            if (!ctx.russianEdition) continue;
            // The numbers are 0 for Russian, 1 for English and 2 for Italian. ReadSettingsValues
            // takes 0 as Russian and any other number as English.
            const int boxIndex = v.InterfaceLanguage == LangRussian ? 0 : v.InterfaceLanguage == LangItalian ? 2 : 1;
            keyLine(k, QString::number(boxIndex));
        } else if (key == "NM") {
            // This key and the four after it come from the snapshot instead of `v`, which may
            // still hold the values of an earlier session.
            keyLine(k, QString::number(screen.monitorCount));
        } else if (key == "MB") {
            keyLine(k, QString::number(screen.maxBitmapSize));
        } else if (key == "SW") {
            keyLine(k, QString::number(screen.workAreaWidth));
        } else if (key == "SH") {
            keyLine(k, QString::number(screen.workAreaHeight));
        } else if (key == "CS") {
            // The scale is saved as a whole percent, 1.25 as 125.
            keyLine(k, QString::number(RoundHalfEven(screen.workScale * 100)));
        } else if (key == "KO") {
            keyLine(k, order(v.KanjiOrder, v.KanjiOrderDescending));
        } else if (key == "UO") {
            keyLine(k, order(v.UnfoldedOrder, v.UnfoldedOrderDescending));
        } else {
            keyLine(k, fieldText(k));
        }
    }

    // The title stands between two markers for the human reader; the search for keys passes over
    // all three lines.
    out << kSection << (russian ? QStringLiteral("СТАТИСТИКА ПОЛЬЗОВАНИЯ") : QStringLiteral("USAGE STATISTICS"))
        << kSection;
    for (const SettingsKey& k : StatisticsSettingsKeys()) keyLine(k, fieldText(k));

    out << kSection << (russian ? QStringLiteral("ШРИФТЫ И ЦВЕТА") : QStringLiteral("FONTS AND COLORS")) << kSection;
    // The entries are used by position, so the table has to keep FF, FD and nDC in this order. The
    // third goes between the fonts and the colours.
    const auto text = FontSectionTextKeys();
    keyLine(text[0], fieldText(text[0]));  // FF
    keyLine(text[1], fieldText(text[1]));  // FD
    for (int i = 0; i < DisplayFontCount; ++i)
        line(QLatin1String(DisplayFontKey(i)), QLatin1String(DisplayFontName(i)),
             FontToSettingsText(v.FontsAndColors.Fonts[i]));
    keyLine(text[2], fieldText(text[2]));  // nDC
    for (int i = 0; i < DisplayColorCount; ++i)
        line(QLatin1String(DisplayColorKey(i)), QLatin1String(DisplayColorName(i)),
             ColorToSettingsText(v.FontsAndColors.Colors[i]));
    return out;
}

QString ComposeSettingsText(const SettingsValues& values, const SettingsContext& ctx, const ScreenSnapshot& screen) {
    QStringList lines = ComposeSettingsLines(values, ctx, screen);
    lines.prepend(QString());
    lines.prepend(QString());  // the sum needs lines 3 and on
    const quint32 sum = SettingsControlSum(lines);
    lines[0] = QString::number(sum);
    // The final line end adds no line when the text is split again, so the reader sums the same
    // lines as were summed here.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool SaveSettingsFile(const QString& path, const SettingsValues& values, const SettingsContext& ctx,
                      const ScreenSnapshot& screen, QStringList* log, QString* error) {
    // With a settings file named by the user nothing is written. False is returned with *log and
    // *error untouched, so a caller that needs to tell this from a failed write must clear *error
    // beforehand.
    if (ctx.useNamedSettingsFile && !SettingsFileName.isEmpty()) return false;
    // The old file is replaced only once the new one is complete on disk; a
    // file the reader would refuse as too big is not written at all.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + ComposeSettingsText(values, ctx, screen).toUtf8();
    QString why;
    bool ok = false;
    const QFileInfo there(path);
    if (bytes.size() > kMaxSettingsFileSize)
        why = QStringLiteral("the settings would take more than %1 KB").arg(kMaxSettingsFileSize / 1024);
    else if (there.exists() && !there.isFile())
        why = QStringLiteral("something other than a file is there, and is left as it is");  // a folder, a pipe
    else
        ok = WriteWholeFile(path, bytes, &why);
    if (log) {
        *log << QStringLiteral("File written to ") + QFileInfo(path).absoluteFilePath();
        if (!ok) *log << QStringLiteral("Writing the settings failed: ") + why;
    }
    // Success clears the text, so a reason from an earlier attempt does not linger.
    if (error) *error = ok ? QString() : why;
    return ok;
}

SettingsMessage SettingsSaveFailedMessage(const QString& path, const QString& reason) {
    const QString file = QDir::toNativeSeparators(path);
    // The texts go in the order Russian, English, Italian. Passing both arguments to one arg()
    // call fills them in together, so a "%2" inside the path is not taken for a placeholder.
    return {QStringLiteral("Не удалось сохранить настройки в файл\n%1\n(%2).\nИзменения этого сеанса не сохранены.")
                .arg(file, reason),
            QStringLiteral("The settings could not be saved to\n%1\n(%2).\nThe changes of this session are lost.")
                .arg(file, reason),
            QStringLiteral("Impossibile salvare le impostazioni nel file\n%1\n(%2).\nLe modifiche di questa sessione "
                           "sono perse.")
                .arg(file, reason)};
}

SettingsMessage SettingsRejectedMessage(const SettingsLoadResult& loaded) {
    // Handled first because such an object is left in place and has no kept copy, which would make
    // the test below return an empty message.
    if (loaded.notAFile) {
        const QString path = QDir::toNativeSeparators(loaded.path);
        return {QStringLiteral("Файл настроек\n%1\nне читается: это не обычный файл. Взяты настройки по умолчанию; "
                               "сам он оставлен как есть.")
                    .arg(path),
                QStringLiteral("The settings file\n%1\ncannot be read: it is not an ordinary file. The default "
                               "settings are used, and it is left as it is.")
                    .arg(path),
                QStringLiteral("Il file delle impostazioni\n%1\nnon si può leggere: non è un file normale. Si usano "
                               "le impostazioni predefinite, e il file resta com'è.")
                    .arg(path)};
    }
    // No copy was kept, either because nothing was rejected or because the renaming failed; the
    // empty message means there is nothing to show.
    if (loaded.rejectedFileKeptAs.isEmpty()) return {};
    const QString kept = QDir::toNativeSeparators(loaded.rejectedFileKeptAs);
    return {QStringLiteral("Файл настроек повреждён или изменён вручную, поэтому взяты настройки по умолчанию.\n"
                           "Прежний файл сохранён как\n%1\nи не будет перезаписан.")
                .arg(kept),
            QStringLiteral("The settings file is damaged or was changed by hand, so the default settings are used.\n"
                           "The old file is kept as\n%1\nand will not be written over.")
                .arg(kept),
            QStringLiteral("Il file delle impostazioni è danneggiato o è stato modificato a mano, quindi si usano le "
                           "impostazioni predefinite.\nIl vecchio file è stato conservato come\n%1\ne non verrà "
                           "sovrascritto.")
                .arg(kept)};
}
