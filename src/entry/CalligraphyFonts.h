#pragma once
// The calligraphy view's font list and settings without widgets: the cells'
// font entries with their flags, the " / " lists of the settings file, the
// substitution of missing families, the style of each font with its hint
// and comment, and the view's settings string (grid, display switches,
// current cell).

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace calligraphy {

constexpr int MinCells = 3;
constexpr int MaxCells = 12;
constexpr int DefaultCellCount = 7;
// Kanji numbers up to this are JIS X 0208 kanji, taken to be in every font.
constexpr int LastJisKanji = 6355;

// Flag characters in front of a font entry.
inline constexpr QChar SubstitutedFlag = u']';  // the rest is an installed stand-in
inline constexpr QChar MissingFlag = u'}';      // the rest is not installed, no stand-in

// An entry without its flag.
QString FlagsRemoved(const QString& entry);
bool IsMissing(const QString& entry);
bool IsSubstituted(const QString& entry);

// " / " lists of the settings file (FF and FD).
QStringList SplitFontList(const QString& list);
QString JoinFontList(const QStringList& entries);

// The seven default fonts as the settings file names them.
QStringList DefaultClgrFonts();

using InstalledPredicate = std::function<bool(const QString&)>;

// One cell of the view.
struct Cell {
    QString font;         // entry, possibly flagged
    QString defaultFont;  // empty for a cell the user added
};

// The cells from FF and FD as read at start: an empty FF gives the seven
// default fonts; an FD entry "0" is a cell without default font.
std::vector<Cell> CellsFromSettings(const QString& ff, const QString& fd);
// FF and FD to write: substituted cells are written as their default font,
// so that the substitution is made again at the next start.
QString FontListSetting(const std::vector<Cell>& cells);
QString DefaultFontListSetting(const std::vector<Cell>& cells);

// Every cell whose family is not installed gets a stand-in ("]") or the
// missing flag ("}"). `japaneseFamilies` are the installed Japanese
// families searched for a Mincho or Gothic stand-in; a Mincho cell takes the
// preferred Mincho stand-in first when it is installed.
void FormFontArray(std::vector<Cell>& cells, const InstalledPredicate& installed,
                   const QStringList& japaneseFamilies, bool japaneseLocale = false);

enum class FontStyle { Ming, Gothic, Kaisho, Gyosho, Sosho, BallPen, StrokeOrder, Other };
// The style of a cell's font; `family` is the plain entry.
FontStyle StyleOf(const QString& family);
// Hint (shown on the cell; may hold "<br>") and comment (the box under the
// big kanji) for a style; `fontWord` is "Font " in the interface language.
QString StyleHint(FontStyle style, const QString& family, int language, const QString& fontWord);
QString StyleComment(FontStyle style, int language);

// The note shown instead of the big kanji when its font is missing.
QString MissingFontNote(const QString& family, bool isDefaultFont, int cellIndex, int language);

// The file name the save dialog proposes for a kanji's nick: the nick with
// its first letter in capitals and ".bmp", without double quotes (the
// Russian edition's stored doubled apostrophes are quotes too).
QString SaveFileName(const QString& nick, bool russianEdition);

// The view's settings string (CX): grid digit, three display switches,
// current cell.
struct ViewSettings {
    int gridCount = 0;  // 0, 2, 4, 8, 16 or 32
    bool showKanjiMeaning = true;
    bool showFontName = true;
    bool boxWithComments = true;
    int currentCell = 0;
    bool operator==(const ViewSettings&) const = default;
};
// A string of four characters or fewer leaves the defaults; a current cell
// beyond the cells is cell 0. The cell number is read whole.
ViewSettings ParseViewSettings(const QString& cx, int cellCount);
QString FormViewSettings(const ViewSettings& s);

// The lines of a grid of n x n squares over a side of `side` pixels: below 8
// squares all dark, at 8 the middle one, from 16 on the middle and the
// quarter ones.
struct GridLine {
    double at;
    bool dark;
};
std::vector<GridLine> GridLines(int n, double side);

}  // namespace calligraphy
