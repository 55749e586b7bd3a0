#pragma once
// SQLite's LIKE with ESCAPE, on UTF-8 bytes: "%" any run, "_" one character,
// ASCII letters compared without case, every other character exactly.

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace words {

class LikeMatcher {
public:
    LikeMatcher() = default;
    // escape 0: no escape character.
    explicit LikeMatcher(const QString& pattern, char32_t escape = U'\\');
    bool matches(const char* text, size_t len) const;
    // The longest run of plain characters, ASCII lower-cased; a row can only
    // match when its lower-cased text holds it.
    const std::string& longestLiteral() const { return m_longest; }
    bool anchoredStart() const { return !m_tokens.empty() && m_tokens.front().kind == Tok::Lit; }

private:
    struct Tok {
        enum Kind { Lit, Any, One } kind;
        std::string lit;  // lower-cased bytes of a literal run
    };
    std::vector<Tok> m_tokens;
    std::string m_longest;
};

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

}  // namespace words
