#include "words/LikeMatcher.h"

#include "platform/db/CaseFold.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace words {

namespace {
int Utf8Len(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
}  // namespace

// Sixteen positions at a time are tested on the needle's first and last
// byte, and only where both agree are the bytes between compared.
const char* FindFolded(const char* p, const char* end, const std::string& needle) {
    const size_t n = needle.size();
    if (n == 0 || size_t(end - p) < n) return nullptr;
#if defined(__SSE2__)
    if (n >= 2) {
        const __m128i f1 = _mm_set1_epi8(needle[0]), f2 = _mm_set1_epi8(AsciiUpper(needle[0]));
        const __m128i l1 = _mm_set1_epi8(needle[n - 1]), l2 = _mm_set1_epi8(AsciiUpper(needle[n - 1]));
        while (p + n - 1 + 16 <= end) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 1));
            const __m128i fa = _mm_or_si128(_mm_cmpeq_epi8(a, f1), _mm_cmpeq_epi8(a, f2));
            const __m128i lb = _mm_or_si128(_mm_cmpeq_epi8(b, l1), _mm_cmpeq_epi8(b, l2));
            unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(fa, lb)));
            while (mask) {
                const int bit = __builtin_ctz(mask);
                if (SameFolded(p + bit, needle, 1)) return p + bit;
                mask &= mask - 1;
            }
            p += 16;
        }
    }
#endif
    for (; p + n <= end; ++p)
        if (AsciiLower(*p) == needle[0] && SameFolded(p, needle, 1)) return p;
    return nullptr;
}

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
// the classic wildcard matcher (one backtrack point suffices for "%"). A "%"
// before a literal retries only where that literal occurs, and one before
// the last literal only checks the text's end.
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
                if (k == nt) return true;  // a trailing "%" takes the rest
                const Tok& next = m_tokens[k];
                if (next.kind != Tok::Lit) continue;
                const std::string& s = next.lit;
                if (k + 1 == nt) return n - ti >= s.size() && SameFolded(t + n - s.size(), s);
                const char* hit = FindFolded(t + ti, t + n, s);
                if (!hit) return false;
                starText = ti = size_t(hit - t);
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
                if (ti + s.size() <= n && SameFolded(t + ti, s)) {
                    ti += s.size();
                    ++k;
                    continue;
                }
            }
        } else if (ti == n) {
            return true;
        }
        // Mismatch: let the last "%" take more: up to the next place of
        // the literal after it, else one more character.
        if (starTok == size_t(-1) || starText >= n) return false;
        const Tok& next = m_tokens[starTok + 1];
        if (next.kind == Tok::Lit) {
            const char* hit = FindFolded(t + starText + 1, t + n, next.lit);
            if (!hit) return false;
            starText = size_t(hit - t);
        } else {
            starText += Utf8Len(static_cast<unsigned char>(t[starText]));
            if (starText > n) return false;
        }
        ti = starText;
        k = starTok + 1;
    }
}

}  // namespace words
