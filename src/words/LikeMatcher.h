#pragma once
// SQLite's LIKE with ESCAPE, on UTF-8 bytes: "%" any run, "_" one character,
// letters compared without case. The pattern is case-folded here and ASCII
// letters of the text as they are compared; a text with other capitals
// ("Città", "Ёж") must be handed over folded (WordIndex keeps such rows
// folded beside the originals).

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
    // The longest run of plain characters, case-folded; a row can only
    // match when its folded text holds it.
    const std::string& longestLiteral() const { return m_longest; }
    bool anchoredStart() const { return !m_tokens.empty() && m_tokens.front().kind == Tok::Lit; }
    // The plain run a match must begin (end) with, case-folded; empty when
    // the pattern begins (ends) with a wildcard.
    const std::string& leadingLiteral() const { return anchoredStart() ? m_tokens.front().lit : m_none; }
    const std::string& trailingLiteral() const {
        return (!m_tokens.empty() && m_tokens.back().kind == Tok::Lit) ? m_tokens.back().lit : m_none;
    }

private:
    struct Tok {
        enum Kind { Lit, Any, One } kind;
        std::string lit;  // case-folded bytes of a literal run
    };
    std::vector<Tok> m_tokens;
    std::string m_longest;
    std::string m_none;
};

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// Whether text[from..) equals lowNeedle[from..) with the text's ASCII letters
// folded; text must hold lowNeedle.size() bytes.
inline bool SameFolded(const char* text, const std::string& lowNeedle, size_t from = 0) {
    for (size_t k = from; k < lowNeedle.size(); ++k)
        if (AsciiLower(text[k]) != lowNeedle[k]) return false;
    return true;
}

// The first place in [p, end) that holds lowNeedle (case-folded) with ASCII
// letters of the text in either case, or nullptr. A hit always begins a
// character: the needle begins with a lead byte.
const char* FindFolded(const char* p, const char* end, const std::string& lowNeedle);

}  // namespace words
