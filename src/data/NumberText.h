#pragma once
// A text that is nearly always a small whole number ("12"), held in 8 bytes
// instead of a QString's 24: the kanji array keeps two of them for each of
// its 13000 kanji. A number from 0 to 255 written as QString::number writes
// it is held as its value and reads back as one shared QString; any other
// text (a leading zero, a sign, letters, a larger number) keeps a QString of
// its own. Either way it reads as the QString it was given.

#include <QLatin1String>
#include <QString>

#include <cstdint>
#include <string>

class NumberText {
public:
    NumberText() = default;
    NumberText(const NumberText& other);
    NumberText(NumberText&& other) noexcept : m_bits(other.m_bits) { other.m_bits = 0; }
    explicit NumberText(const QString& text) { set(text); }
    ~NumberText() { release(); }

    NumberText& operator=(const NumberText& other);
    NumberText& operator=(NumberText&& other) noexcept;
    NumberText& operator=(const QString& text);

    // The text as given; a reference that lives as long as this value, unchanged.
    const QString& text() const;
    operator const QString&() const { return text(); }

    bool isEmpty() const { return m_bits == 0; }
    qsizetype size() const { return text().size(); }
    // As QString's own, without making a text for a held number.
    int toInt(bool* ok = nullptr, int base = 10) const;
    double toDouble(bool* ok = nullptr) const;
    std::string toStdString() const { return text().toStdString(); }

    friend bool operator==(const NumberText& a, const NumberText& b) { return a.text() == b.text(); }
    friend bool operator==(const NumberText& a, const QString& b) { return a.text() == b; }
    friend bool operator==(const NumberText& a, QLatin1String b) { return a.text() == b; }

private:
    void set(const QString& text);
    void release();
    bool isNumber() const { return m_bits & 1; }

    // 0: empty; odd: a number (value << 1 | 1); else a QString* of its own.
    std::uintptr_t m_bits = 0;
};
