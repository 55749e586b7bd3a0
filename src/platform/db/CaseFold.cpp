#include "platform/db/CaseFold.h"

#include <QList>

#include <sqlite3.h>

#include <memory>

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

// The classic wildcard walk: on a mismatch the last "%" takes one more
// character and the rest is tried again; one backtrack point suffices.
bool FoldedLike::matches(std::string_view text) const {
    if (m_never) return false;
    const auto* t = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = t + text.size();
    const size_t np = m_pattern.size();
    size_t pi = 0;
    size_t star = size_t(-1);
    const unsigned char* starText = nullptr;
    const unsigned char* p = t;
    while (p < end) {
        if (pi < np && m_pattern[pi] == AnyRun) {
            star = ++pi;
            starText = p;
            if (pi == np) return true;  // a trailing "%" takes the rest
            continue;
        }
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
        starText += len;
        p = starText;
        pi = star;
    }
    while (pi < np && m_pattern[pi] == AnyRun) ++pi;
    return pi == np;
}

namespace {

struct CachedPattern {
    std::string text;
    FoldedLike like;
};

void FoldedLikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* pat = sqlite3_value_text(argv[0]);
    const int patLen = sqlite3_value_bytes(argv[0]);
    const auto* str = sqlite3_value_text(argv[1]);
    const int strLen = sqlite3_value_bytes(argv[1]);
    if (!pat || !str) return;  // NULL, as SQLite's own
    if (patLen > sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(ctx, "LIKE or GLOB pattern too complex", -1);
        return;
    }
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
    // A bound pattern stays the same for every row: it is folded once.
    auto* cached = static_cast<CachedPattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!cached || cached->text != patText || cached->like.escape() != escape) {
        auto fresh = std::make_unique<CachedPattern>(CachedPattern{std::string(patText), FoldedLike(patText, escape)});
        const FoldedLike like = fresh->like;
        sqlite3_set_auxdata(ctx, 0, fresh.release(), [](void* p) { delete static_cast<CachedPattern*>(p); });
        // set_auxdata may free it at once; the copy answers this row.
        sqlite3_result_int(ctx, like.matches({reinterpret_cast<const char*>(str), size_t(strLen)}) ? 1 : 0);
        return;
    }
    sqlite3_result_int(ctx, cached->like.matches({reinterpret_cast<const char*>(str), size_t(strLen)}) ? 1 : 0);
}

}  // namespace

int RegisterFoldedLike(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (const int argc : {2, 3}) {
        const int rc =
            sqlite3_create_function_v2(db, "like", argc, flags, nullptr, FoldedLikeFunction, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

}  // namespace db
