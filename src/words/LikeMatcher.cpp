#include "words/LikeMatcher.h"

#include "platform/db/CaseFold.h"

#include <cstring>

namespace words {

namespace {
int Utf8Len(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}
}  // namespace

LikeMatcher::LikeMatcher(const QString& pattern, char32_t escape) {
    const std::u32string p = pattern.toStdU32String();
    std::string lit;
    auto flush = [&] {
        if (lit.empty()) return;
        if (lit.size() > m_longest.size()) m_longest = lit;
        m_tokens.push_back({Tok::Lit, lit});
        lit.clear();
    };
    for (size_t i = 0; i < p.size(); ++i) {
        char32_t c = p[i];
        if (escape && c == escape && i + 1 < p.size()) {
            c = p[++i];
        } else if (c == U'%') {
            flush();
            if (m_tokens.empty() || m_tokens.back().kind != Tok::Any) m_tokens.push_back({Tok::Any, {}});
            continue;
        } else if (c == U'_') {
            flush();
            m_tokens.push_back({Tok::One, {}});
            continue;
        }
        c = db::FoldCodePoint(c);
        lit += QString::fromUcs4(&c, 1).toStdString();
    }
    flush();
}

// Tokens are matched left to right; "%" remembers where to retry from, as in
// the classic wildcard matcher (one backtrack point suffices for "%").
bool LikeMatcher::matches(const char* t, size_t n) const {
    size_t ti = 0, k = 0;
    size_t starTok = size_t(-1), starText = 0;
    const size_t nt = m_tokens.size();
    while (true) {
        if (k < nt) {
            const Tok& tok = m_tokens[k];
            if (tok.kind == Tok::Any) {
                starTok = k++;
                starText = ti;
                continue;
            }
            if (tok.kind == Tok::One) {
                if (ti < n) {
                    ti += Utf8Len(static_cast<unsigned char>(t[ti]));
                    if (ti > n) ti = n;
                    ++k;
                    continue;
                }
            } else {
                const std::string& s = tok.lit;
                if (ti + s.size() <= n) {
                    bool ok = true;
                    for (size_t j = 0; j < s.size(); ++j)
                        if (AsciiLower(t[ti + j]) != s[j]) { ok = false; break; }
                    if (ok) {
                        ti += s.size();
                        ++k;
                        continue;
                    }
                }
            }
        } else if (ti == n) {
            return true;
        } else if (starTok != size_t(-1) && starTok + 1 == nt) {
            return true;  // a trailing "%" takes the rest
        }
        // Mismatch: let the last "%" take one more character.
        if (starTok == size_t(-1) || starText >= n) return false;
        starText += Utf8Len(static_cast<unsigned char>(t[starText]));
        if (starText > n) return false;
        ti = starText;
        k = starTok + 1;
    }
}

}  // namespace words
