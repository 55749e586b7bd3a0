#pragma once
// The search scope by utility groups: the 31 boxes of the scope page kept as
// one string of "1"/"0" (settings key SS), the SQL condition on column
// Utility that every kanji search adds, and the group counts the database
// stores for the page.

#include <QString>

#include <array>
#include <vector>

namespace db {
class Connection;
}

namespace search {

inline constexpr int ScopeBoxCount = 31;
inline constexpr int ScopeGroupBoxes = 25;     // boxes 1-25 are utility groups
inline constexpr int ScopeFormsBox = 22;       // "F": forms and variants (group + 30)
inline constexpr int ScopeOutsideScopeBox = 29;
inline constexpr int ScopeAllKanji = 13108;
inline const QString DefaultSearchScope = QStringLiteral("1111111111111111111111100110111");

// Utility value a box stands for: 1-21 the groups, 22 -> 50 (forms), 23 ->
// 55 (separate radicals), 24 -> 60 (unedited), 25 -> 61 (outside JIS X 0208).
int ScopeBoxTag(int box);

// A scope string as the page reads it by position: 31 characters, every
// one "0" or "1"; a damaged or short string keeps the default's characters
// where it has none of its own.
QString NormalizedScope(const QString& s);

bool ScopeBoxChecked(const QString& scope, int box);

struct ScopeClause {
    QString clause;        // program text, e.g. "Utility in (1,2)"
    int gradeForList = 0;  // the one checked group (only when asked), else 0
};

// The condition for the checked groups. `rememberGrade` notes the group when
// exactly one is checked; `includeUnedited` lets box 25 into the scope;
// `viewListing` is the page's own listing, which takes the forms of every
// group when "F" is checked.
ScopeClause UtilityClause(const QString& scope, bool rememberGrade, bool includeUnedited, bool viewListing = false);

// The scope of every kanji search (radical table, search without radicals).
inline QString SearchScopeClause(const QString& scope) { return UtilityClause(scope, false, true).clause; }

// "If no kanji are found, search outside the scope".
inline bool SearchOutsideScopeWanted(const QString& scope) { return ScopeBoxChecked(scope, ScopeOutsideScopeBox); }

// Kanji in each group box 1-25 (index 0 unused): 1-6 the fixed Kyōiku
// counts, 7-24 from the stored count row ("=" then 18 numbers each
// followed by ","), 25 the fixed count outside JIS X 0208. `ok` is false
// when the row does not begin with "="; the counts 7-24 are 0 then.
// Short caption of a utility group as the scope page lists it: "1".."10",
// "+++", "++", "+", "(++)", "(+)", "N++", "N+", "+/x", "x", "xx", "xxx".
QString UtilityGroupCaption(int group);

struct ScopeCounts {
    std::array<int, ScopeGroupBoxes + 1> n{};
    bool ok = false;
    // Sum over the checked boxes 1-25.
    int inScope(const QString& scope) const;
    // Kanji of groups 1-13 ("Joyo Plus"); 0 while the counts are unknown.
    int joyoPlus() const;
    // Kanji with an edited entry: the six grades (1026) and boxes 7-23; 0 while unknown.
    int editedTotal() const;
};
ScopeCounts ParseScopeCounts(const QString& compoundsRow);
// The counts as the database holds them (column Compounds of Kanji row 5526).
ScopeCounts ReadScopeCounts(db::Connection& connection);

}  // namespace search
