#pragma once
// The one place that says which installed font stands for a font family the
// program's defaults and settings files name (Windows families, the
// calligraphy fonts under their Japanese or Latin names). Everything that
// turns a family name into a usable font goes through resolveFontFamily().

#include <QFont>
#include <QString>
#include <QSet>
#include <QStringList>

#include <functional>
#include <span>

namespace fonttable {

// What a row of the table stands for.
enum class FontRole {
    Mincho,       // serif kanji (MS Mincho)
    Gothic,       // sans kanji (MS Gothic)
    Kaisho,       // regular brush script
    Gyosho,       // semi-cursive brush script
    Sosho,        // cursive brush script
    Hand,         // decorative hand-written style
    StrokeOrder,  // kanji with numbered strokes
    LatinSerif,   // Times New Roman
    LatinSans,    // Arial, MS Sans Serif
    LatinUi,      // Tahoma
};

// An installed family and the Debian package that ships it.
struct Candidate {
    const char* family;
    const char* package;
};

struct FontRow {
    FontRole role;
    const char* roleName;          // for messages and tests
    std::span<const char* const> names;       // family names this row answers for
    std::span<const Candidate> candidates;    // in order of preference
};

// All rows.
std::span<const FontRow> rows();

// The row for a role, or for a family name (case-insensitive); null if none.
const FontRow* rowForRole(FontRole role);
const FontRow* rowForName(const QString& family);

// Whether a family is installed. The default asks QFontDatabase; tests
// replace it to simulate missing packages.
using InstalledPredicate = std::function<bool(const QString&)>;
bool isInstalledInFontDatabase(const QString& family);
// The database's answers are kept; a font the program adds itself clears them.
void forgetInstalledFamilies();

// The family names of a list, folded for a comparison that ignores case.
QSet<QString> foldedFamilyList(const QStringList& families);
// Whether a family is installed: a name of the database's list (folded) is;
// any other name (an alias such as "Sans Serif") is asked of databaseAnswer.
bool installedByList(const QString& family, const QSet<QString>& listed, const InstalledPredicate& databaseAnswer);

// The first installed candidate of a role; empty when none is installed.
QString resolveRole(FontRole role, const InstalledPredicate& installed = isInstalledInFontDatabase);

// A family name as the program stores it -> the family to draw with. A
// name the table knows maps to its first installed candidate (or, when none
// is installed, to its first candidate so that Qt's own fallback applies);
// any other name is returned unchanged.
QString resolveFontFamily(const QString& family, const InstalledPredicate& installed = isInstalledInFontDatabase);

// The family used for kanji and kana that a Latin family lacks (Windows
// links such fonts to a Japanese one; here it is a second family of QFont).
QString japaneseFallbackFamily(const InstalledPredicate& installed = isInstalledInFontDatabase);

// Packages whose every candidate of a role is missing, for a clear message.
QStringList packagesForRole(FontRole role);

// Whether a font draws every combining mark of a text over its letter within
// the line: a face without an anchor for a mark over some letter may put the
// mark far above the line, where a label cuts it off (DejaVu Sans over a
// Cyrillic у or ю). A text without combining marks passes.
bool drawsCombiningMarks(const QFont& font, const QString& text);

// The font when it draws the text's combining marks; else the same font in
// the first installed Latin candidate that does (those of the row the
// font's family is a candidate of first). Unchanged when none does.
QFont withFamilyDrawingMarks(const QFont& font, const QString& text,
                             const InstalledPredicate& installed = isInstalledInFontDatabase);

}  // namespace fonttable
