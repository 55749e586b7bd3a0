#include "platform/db/CaseFold.h"

#include <QList>

#include <sqlite3.h>

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace db {

namespace {

constexpr char32_t AnyRun = 0xFFFFFFFF;   // "%": not a code point, so no literal can equal it
constexpr char32_t OneChar = 0xFFFFFFFE;  // "_"

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The character at p (at least one byte of [p, end)), and its length. A
// byte that starts no valid sequence stands for itself, as SQLite reads it.
char32_t Decode(const unsigned char* p, const unsigned char* end, size_t& len) {
    const unsigned char b = *p;
    len = 1;
    if (b < 0x80) return b;
    size_t need = 0;
    char32_t c = 0;
    if ((b & 0xE0) == 0xC0) need = 1, c = b & 0x1F;
    else if ((b & 0xF0) == 0xE0) need = 2, c = b & 0x0F;
    else if ((b & 0xF8) == 0xF0) need = 3, c = b & 0x07;
    else return b;
    if (size_t(end - p) <= need) return b;
    for (size_t k = 1; k <= need; ++k) {
        if (!IsContinuation(p[k])) return b;
        c = (c << 6) | (p[k] & 0x3F);
    }
    len = need + 1;
    return c;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

char32_t FoldCodePoint(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c > 0x10FFFF) return c;
    return QChar::toCaseFolded(c);
}

QString FoldCase(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (const char32_t c : s.toUcs4()) {
        const char32_t f = FoldCodePoint(c);
        if (QChar::requiresSurrogates(f)) {
            out += QChar(QChar::highSurrogate(f));
            out += QChar(QChar::lowSurrogate(f));
        } else {
            out += QChar(char16_t(f));
        }
    }
    return out;
}

std::string FoldUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        size_t len = 0;
        const char32_t c = Decode(p, end, len);
        // An undecodable byte is copied, not re-encoded.
        if (len == 1 && *p >= 0x80) out += char(*p);
        else Encode(FoldCodePoint(c), out);
        p += len;
    }
    return out;
}

bool FoldsBeyondAscii(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        size_t len = 0;
        const char32_t c = Decode(p, end, len);
        if (len > 1 && FoldCodePoint(c) != c) return true;
        p += len;
    }
    return false;
}

FoldedLike::FoldedLike(std::string_view pattern, char32_t escape) : m_escape(escape) {
    const auto* p = reinterpret_cast<const unsigned char*>(pattern.data());
    const auto* end = p + pattern.size();
    while (p < end) {
        size_t len = 0;
        char32_t c = Decode(p, end, len);
        p += len;
        if (escape && c == escape) {
            if (p >= end) {
                m_never = true;
                return;
            }
            c = Decode(p, end, len);
            p += len;
            m_pattern.push_back(FoldCodePoint(c));
        } else if (c == U'%') {
            if (m_pattern.empty() || m_pattern.back() != AnyRun) m_pattern.push_back(AnyRun);
        } else if (c == U'_') {
            m_pattern.push_back(OneChar);
        } else {
            m_pattern.push_back(FoldCodePoint(c));
        }
    }
}

namespace {

// The first place at or after p whose character folds to lit (end when
// none). For an ASCII letter only its two cases stop the scan, sixteen
// bytes at a time, and the lead byte of the two characters beyond ASCII
// that fold into ASCII (the Kelvin sign to "k", the long s to "s").
const unsigned char* Seek(const unsigned char* p, const unsigned char* end, char32_t lit) {
    if (lit < 0x80) {
        const auto lo = (unsigned char)lit;
        const auto up = (lo >= 'a' && lo <= 'z') ? (unsigned char)(lo - 32) : lo;
        const unsigned char lead = lo == 'k' ? 0xE2 : lo == 's' ? 0xC5 : lo;
        auto check = [&](const unsigned char* q, size_t& len) {
            len = 1;
            if (*q == lo || *q == up) return true;
            return *q == lead && lead != lo && FoldCodePoint(Decode(q, end, len)) == lit;
        };
#if defined(__SSE2__)
        const __m128i vlo = _mm_set1_epi8(char(lo)), vup = _mm_set1_epi8(char(up)), vlead = _mm_set1_epi8(char(lead));
        while (end - p >= 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            unsigned mask = unsigned(_mm_movemask_epi8(
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, vlo), _mm_cmpeq_epi8(a, vup)), _mm_cmpeq_epi8(a, vlead))));
            if (!mask) {
                p += 16;
                continue;
            }
            const unsigned char* q = p + __builtin_ctz(mask);
            size_t len = 0;
            if (check(q, len)) return q;
            p = q + 1;
        }
#endif
        for (; p < end; ++p) {
            size_t len = 0;
            if (check(p, len)) return p;
        }
        return end;
    }
    // Only characters beyond ASCII fold to one beyond ASCII.
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        size_t len = 0;
        if (FoldCodePoint(Decode(p, end, len)) == lit) return p;
        p += len;
    }
    return end;
}

}  // namespace

// The classic wildcard walk: on a mismatch the last "%" takes more of the
// text and the rest is tried again; one backtrack point suffices. Where a
// literal follows the "%", the text is skipped to its next occurrence.
bool FoldedLike::matches(std::string_view text) const {
    if (m_never) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    const size_t np = m_pattern.size();
    size_t pi = 0;
    size_t star = size_t(-1);
    const unsigned char* starText = nullptr;
    auto seek = [&](const unsigned char* q) {
        const char32_t t = m_pattern[star];
        return t == OneChar ? q : Seek(q, end, t);
    };
    while (true) {
        if (pi < np && m_pattern[pi] == AnyRun) {
            star = ++pi;
            if (pi == np) return true;  // a trailing "%" takes the rest
            starText = p = seek(p);
            if (p == end) break;
            continue;
        }
        if (p >= end) break;
        size_t len = 0;
        char32_t c;
        if (*p < 0x80) {
            c = (*p >= 'A' && *p <= 'Z') ? char32_t(*p + 32) : char32_t(*p);
            len = 1;
        } else {
            c = FoldCodePoint(Decode(p, end, len));
        }
        if (pi < np && (m_pattern[pi] == c || m_pattern[pi] == OneChar)) {
            ++pi;
            p += len;
            continue;
        }
        if (star == size_t(-1)) return false;
        Decode(starText, end, len);
        starText = p = seek(starText + len);
        pi = star;
        if (p == end) break;
    }
    // The text is used up: what is left of the pattern must be "%" only.
    while (pi < np && m_pattern[pi] == AnyRun) ++pi;
    return pi == np;
}

namespace {

// Folded patterns, per connection and form of like(): a search binds the
// same few patterns for every row, and SQLite's own per-statement cache
// (auxdata) is a list walked on every call. Entries are found by where
// SQLite keeps the pattern (a bound value stays put for every row) and
// checked by its text, since a freed place may come back holding another.
class PatternCache {
public:
    const FoldedLike* find(std::string_view text, char32_t escape) const {
        for (size_t i = slotOf(text.data()), n = 0; n < kSlots; i = (i + 1) % kSlots, ++n) {
            const Slot& s = m_slots[i];
            if (!s.where) return nullptr;
            if (s.where == text.data()) return s.escape == escape && s.text == text ? &s.like : nullptr;
        }
        return nullptr;
    }
    const FoldedLike& put(std::string_view text, char32_t escape) {
        if (m_used >= kSlots * 3 / 4) {
            // Full of patterns of searches long done: start again.
            for (Slot& s : m_slots) s = Slot();
            m_used = 0;
        }
        size_t i = slotOf(text.data());
        while (m_slots[i].where && m_slots[i].where != text.data()) i = (i + 1) % kSlots;
        Slot& s = m_slots[i];
        if (!s.where) ++m_used;
        s.where = text.data();
        s.text.assign(text);
        s.escape = escape;
        s.like = FoldedLike(text, escape);
        return s.like;
    }

private:
    struct Slot {
        const char* where = nullptr;
        std::string text;
        char32_t escape = 0;
        FoldedLike like;
    };
    static size_t slotOf(const char* where) {
        const auto a = uint64_t(reinterpret_cast<uintptr_t>(where));
        return size_t((a * 0x9E3779B97F4A7C15ull) >> 56);  // the top 8 bits: 256 slots
    }
    static constexpr size_t kSlots = 256;
    Slot m_slots[kSlots];
    size_t m_used = 0;
};

void FoldedLikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* pat = sqlite3_value_text(argv[0]);
    const int patLen = sqlite3_value_bytes(argv[0]);
    const auto* str = sqlite3_value_text(argv[1]);
    const int strLen = sqlite3_value_bytes(argv[1]);
    if (!pat || !str) return;  // NULL, as SQLite's own
    char32_t escape = 0;
    if (argc == 3) {
        const auto* esc = sqlite3_value_text(argv[2]);
        if (!esc) return;
        const int escLen = sqlite3_value_bytes(argv[2]);
        size_t len = 0;
        if (escLen > 0) escape = Decode(esc, esc + escLen, len);
        if (escLen == 0 || int(len) != escLen) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    const std::string_view patText(reinterpret_cast<const char*>(pat), size_t(patLen));
    auto* cache = static_cast<PatternCache*>(sqlite3_user_data(ctx));
    const FoldedLike* like = cache->find(patText, escape);
    if (!like) {
        if (patLen > sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
            sqlite3_result_error(ctx, "LIKE or GLOB pattern too complex", -1);
            return;
        }
        like = &cache->put(patText, escape);
    }
    sqlite3_result_int(ctx, like->matches({reinterpret_cast<const char*>(str), size_t(strLen)}) ? 1 : 0);
}

}  // namespace

int RegisterFoldedLike(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (const int argc : {2, 3}) {
        // SQLite frees the cache with the function, also when it fails to register it.
        const int rc = sqlite3_create_function_v2(db, "like", argc, flags, new PatternCache, FoldedLikeFunction,
                                                  nullptr, nullptr,
                                                  [](void* p) { delete static_cast<PatternCache*>(p); });
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

}  // namespace db
