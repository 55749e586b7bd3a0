/*
 * Keeps the searches in a vector with a cursor, m_top, on the current one. A new search calls
 * beginSearch, fills the returned element and ends with finishSearch, which either drops the
 * element or stores its count. back, forward and select only move the cursor.
 */
#include "words/WordHistory.h"
#include "words/ShortMeaning.h"

#include "toolkit/ReadingTexts.h"
#include "toolkit/TextHelpers.h"

namespace words {

bool SQHType::sameQueryAs(const SQHType& o) const {
    return K == o.K && R == o.R && Reading == o.Reading && Meaning == o.Meaning && TheMode == o.TheMode &&
           Clpbrd == o.Clpbrd;
}

bool SQHType::hasKanji() const {
    for (int k : K)
        if (k > 0) return true;
    return false;
}

bool SQHType::hasRadicals() const {
    for (const auto& cell : R)
        for (int r : cell)
            if (r > 0) return true;
    return false;
}

SQHType& WordHistory::beginSearch() {
    m_top = last();
    m_passed = false;
    return NewQueryRowElement();
}

void WordHistory::passSearch() {
    m_top = last();
    m_passed = true;
}

SQHType& WordHistory::NewQueryRowElement() {
    // Cuts whatever follows the current element and leaves room for one more: with m_top 2 the
    // size becomes 4, with m_top -1 it becomes 1. An older element may survive in that last place,
    // hence the reset below.
    m_items.resize(size_t(m_top + 2));
    m_items.back() = SQHType();
    ++m_top;
    return m_items.back();
}

bool WordHistory::QueryWasTheSame() const {
    return m_top > 0 && m_items[size_t(m_top)].sameQueryAs(m_items[size_t(m_top - 1)]);
}

void WordHistory::finishSearch(int found) {
    if (m_top < 0) return;
    if (found <= 0 || QueryWasTheSame()) {
        m_items.resize(size_t(m_top));
        --m_top;
        return;
    }
    m_items[size_t(m_top)].N = found;
}

void WordHistory::recordWord(int nomer, const QString& writing, const QString& reading, const QString& meaning) {
    if (m_top < 0 || navigating || nomer <= 0) return;
    SQHType& q = m_items[size_t(m_top)];
    for (int i = 0; i < SQHType::Words; ++i) {
        if (q.TI[size_t(i)] == nomer) return;
        // Slots fill from the front, so the first 0 ends the used ones and no duplicate can follow
        // it.
        if (q.TI[size_t(i)] == 0) {
            q.TI[size_t(i)] = nomer;
            q.TW[size_t(i)] = writing;
            q.TT[size_t(i)] = reading;
            q.TM[size_t(i)] = meaning;
            return;
        }
    }
}

bool WordHistory::back() {
    if (!canGoBack()) return false;
    --m_top;
    return true;
}

bool WordHistory::forward() {
    if (!canGoForward()) return false;
    ++m_top;
    return true;
}

bool WordHistory::select(int i) {
    if (i < 0 || i > last()) return false;
    m_top = i;
    return true;
}

void WordHistory::remove(int q) {
    if (q < 0 || q > last()) return;
    const bool wasCurrent = q == m_top;
    m_items.erase(m_items.begin() + q);
    if (wasCurrent) m_top = last();
    else if (q < m_top) --m_top;
}

QString HistoryReading(const QString& reading, const QString& hyphens) {
    QString r = ShortReadingText(reading, hyphens);
    const bool more = r.endsWith(QLatin1String(" ..."));
    // The mark comes off before the spaces are removed, as it holds a space itself, and is put
    // back afterwards.
    if (more) r.chop(4);
    r.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    if (more) r += QStringLiteral(" ...");
    return r;
}

QString HistoryMeaning(const QString& meaning) {
    // The gloss the flashcard groups keep too: an italic one keeps its "|"
    // so that the word hint shows it in italics.
    return ExtractShortMeaning(meaning);
}

}  // namespace words
