#pragma once
// Case-insensitive text matching for the searches. SQLite's own LIKE folds
// ASCII letters only, so "рак" would miss "Рак" and "città" miss "Città".
// Here every character is folded (Unicode simple case folding, one code
// point for one), and the connection's like() is replaced by the same
// matcher, so the SQL stays as it is and typed text stays a bound value.

#include <QString>

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace db {

char32_t FoldCodePoint(char32_t c);
QString FoldCase(const QString& s);
// UTF-8 in and out; a byte that starts no valid sequence is kept as it is.
std::string FoldUtf8(std::string_view s);
// Whether folding changes a non-ASCII character of s (ASCII letters the
// byte matchers fold on their own).
bool FoldsBeyondAscii(std::string_view s);

// LIKE on UTF-8 with every character folded: "%" any run, "_" one
// character, the escape character (0: none) takes the next one literally;
// an escape at the very end matches nothing, as in SQLite.
class FoldedLike {
public:
    FoldedLike() = default;
    explicit FoldedLike(std::string_view pattern, char32_t escape = 0);
    bool matches(std::string_view text) const;
    char32_t escape() const { return m_escape; }

private:
    std::vector<char32_t> m_pattern;  // folded; AnyRun and OneChar for the wildcards
    char32_t m_escape = 0;
    bool m_never = false;
};

// Puts FoldedLike behind "X like Y" and "X like Y escape Z" on the
// connection (SQLite's result code). Connection::connect calls it for every
// database it opens.
int RegisterFoldedLike(sqlite3* db);

}  // namespace db
