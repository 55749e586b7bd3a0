#pragma once
// The history of word searches of this run: every search by reading and
// meaning, by the Kanji => Words box or by pasted text is an element; the
// arrows step through it and re-run an element; the history list shows it.
// A search that finds nothing, or repeats the one before, leaves no element.
// Nothing is kept between runs of the program.

#include <QString>

#include <array>
#include <vector>

namespace words {

struct SQHType {
    QString Reading;
    QString Meaning;
    std::array<int, 4> K{};                      // kanji of the box's four cells
    std::array<std::array<int, 4>, 4> R{};       // radicals per cell; R[3][3] the tail length in tails mode
    int TheMode = 0;                             // 0 only, 1 tails, 2 free
    QString Clpbrd;                              // pasted text searched
    int N = 0;                                   // words found
    static constexpr int Words = 5;
    std::array<int, Words> TI{};                 // first distinct words drawn (Nomer), 0 empty
    std::array<QString, Words> TW, TT, TM;       // their writing, reading and short meaning

    // Same query: kanji, radicals, texts, mode and pasted text.
    bool sameQueryAs(const SQHType& o) const;
    bool hasKanji() const;
    bool hasRadicals() const;
};

class WordHistory {
public:
    int top() const { return m_top; }               // HistoryTop, -1 when empty
    int size() const { return int(m_items.size()); }
    int last() const { return size() - 1; }
    bool empty() const { return m_items.empty(); }
    const SQHType& at(int i) const { return m_items.at(size_t(i)); }
    SQHType& current() { return m_items.at(size_t(m_top)); }

    // A new search (not a re-run): the newest element becomes current, then a
    // new empty element follows it. Returns it for the search to fill.
    SQHType& beginSearch();
    // A new search that keeps no element: the newest element becomes current,
    // and neither the outcome nor the words drawn are written into it.
    void passSearch();
    bool passed() const { return m_passed; }
    // The element after the current one becomes the new, empty top; later ones are dropped.
    SQHType& NewQueryRowElement();
    bool QueryWasTheSame() const;
    // After the search: with nothing found or a repeat the element is taken back,
    // otherwise it keeps the count.
    void finishSearch(int found);
    // One of the first words drawn for the current element: the first empty of
    // five slots, a word already there is not written twice.
    void recordWord(int nomer, const QString& writing, const QString& reading, const QString& meaning);

    bool canGoBack() const { return m_top > 0; }
    bool canGoForward() const { return m_top >= 0 && m_top < last(); }
    bool back();
    bool forward();
    bool select(int i);
    // Deletes element q; deleting the current one makes the newest current.
    void remove(int q);

    bool navigating = false;  // a past search is being re-run: nothing is recorded

private:
    std::vector<SQHType> m_items;
    int m_top = -1;
    bool m_passed = false;
};

// The readings and first gloss the history keeps for a word (the gloss as
// ExtractShortMeaning gives it).
QString HistoryReading(const QString& reading, const QString& hyphens);
QString HistoryMeaning(const QString& meaning);

}  // namespace words
