/*
 * Packs a text into one word, m_bits, whose value tells which of three forms it holds: 0 for
 * empty, odd for a small number, even for the address of a QString on the heap. A text goes in
 * through set, which picks the form, and text() turns any form back into a QString reference.
 * Copying duplicates a heap text and moving hands it over, so each one has a single owner that
 * release frees.
 */
#include "data/NumberText.h"

#include <array>
#include <utility>

namespace {

constexpr int HeldNumbers = 256;

// Made once, on first use, for every thread.
const std::array<QString, HeldNumbers>& NumberTexts()
{
    static const std::array<QString, HeldNumbers> texts = [] {
        std::array<QString, HeldNumbers> t;
        for (int n = 0; n < HeldNumbers; ++n)
            t[size_t(n)] = QString::number(n);
        return t;
    }();
    return texts;
}

// The number a text writes as QString::number would, or -1.
int HeldNumber(const QString& text)
{
    // The length test bounds n at 999, so it can't overflow. "0" is held, "007" is refused because
    // it would read back as "7", and "256" passes the digits but fails the last test.
    const qsizetype size = text.size();
    if (size < 1 || size > 3 || (size > 1 && text[0] == QLatin1Char('0')))
        return -1;
    int n = 0;
    for (const QChar c : text) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n < HeldNumbers ? n : -1;
}

const QString& EmptyText()
{
    static const QString empty;
    return empty;
}

}  // namespace

NumberText::NumberText(const NumberText& other)
{
    if (other.isEmpty() || other.isNumber())
        m_bits = other.m_bits;
    else
        m_bits = reinterpret_cast<std::uintptr_t>(new QString(other.text()));
}

NumberText& NumberText::operator=(const NumberText& other)
{
    if (this != &other) {
        // Copying first means that a failed allocation leaves this value as it was.
        NumberText copy(other);
        *this = std::move(copy);
    }
    return *this;
}

NumberText& NumberText::operator=(NumberText&& other) noexcept
{
    if (this != &other) {
        release();
        m_bits = other.m_bits;
        other.m_bits = 0;
    }
    return *this;
}

NumberText& NumberText::operator=(const QString& text)
{
    // `text` may be this value's own QString: set from a copy.
    const QString given = text;
    release();
    set(given);
    return *this;
}

// Overwrites m_bits without freeing it, so a value that may own a text must be released first.
// "12" becomes 12 * 2 + 1 = 25, and 25 >> 1 gives 12 back.
void NumberText::set(const QString& text)
{
    if (text.isEmpty()) {
        m_bits = 0;
        return;
    }
    const int n = HeldNumber(text);
    if (n >= 0)
        m_bits = (std::uintptr_t(n) << 1) | 1;
    else
        m_bits = reinterpret_cast<std::uintptr_t>(new QString(text));
}

void NumberText::release()
{
    if (!isEmpty() && !isNumber())
        delete reinterpret_cast<QString*>(m_bits);
    m_bits = 0;
}

const QString& NumberText::text() const
{
    if (isEmpty())
        return EmptyText();
    if (isNumber())
        return NumberTexts()[size_t(m_bits >> 1)];
    return *reinterpret_cast<const QString*>(m_bits);
}

int NumberText::toInt(bool* ok, int base) const
{
    // Another base must parse the digits: "12" in base 16 is 18, not the held 12.
    if (isNumber() && base == 10) {
        if (ok)
            *ok = true;
        return int(m_bits >> 1);
    }
    return text().toInt(ok, base);
}

double NumberText::toDouble(bool* ok) const
{
    if (isNumber()) {
        if (ok)
            *ok = true;
        return double(m_bits >> 1);
    }
    return text().toDouble(ok);
}
