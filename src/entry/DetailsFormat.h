#pragma once
// The details tab without its widgets: the format chosen in its menu and the
// settings string (key AI) that keeps it, the JIS-set line, the four codes in
// the chosen notations and the rows of reference-book indices read from
// column Dicts.

#include <QList>
#include <QString>

#include <array>

struct DetailsFormat {
    bool JISset = true;
    bool JLPT = true;
    bool FrOfUse = true;
    int Unicode = 1;   // 0 decimal, 1 hexadecimal, 2 not shown
    int EUC = 1;       // 0 decimal, 1 hexadecimal, 2 not shown
    int JIS = 1;       // 0 decimal, 1 hexadecimal, 2 kuten, 3 not shown
    int ShiftJIS = 1;  // 0 decimal, 1 hexadecimal, 2 not shown
    bool GreatDict = true;
    int ClassicDict = 1;   // 0 classical, 1 new, 2 not shown
    int CharDict = 0;      // 0 1990, 1 2013, 2 learners' 1999, 3 learners' 2013, 4 not shown
    int PairDict = 0;      // 0 dictionary, 1 textbook 2nd edition, 2 textbook 2011, 3 not shown
    int MnemonicBook = 0;  // 0 1st edition, 1 6th edition, 2 not shown
    int GuideBook = 0;     // 0 1st edition, 1 3rd edition, 2 not shown
    // ReadingGuide, PictureBook, EssentialBook, NamesBook, Gakken, Kodansha,
    // ContextBook, BusyPeople, KanjiFlashcards, KanjiCards.
    std::array<bool, 10> Books{true, true, true, true, true, true, true, true, true, true};
    bool RussianDict = true;  // the Russian edition only
};

// The format kept in a settings string. Positions the string lacks, and
// characters out of a position's range, keep the design-time choice.
DetailsFormat DetailsFormatFromString(const QString& ai, bool russianEdition);
// All 24 positions; position 24 is "0" outside the Russian edition.
QString ComposeSettingString(const DetailsFormat& f, bool russianEdition);

// The JIS-set line of kanji n and its hint; empty text beyond 6355 when the
// utility group is none of 61, 62, 63. language: 1 English, 2 Russian, 3 Italian.
QString JisSetText(int n, int utility, int language, QString* hint = nullptr);

// The codes shown for kanji n with code point cp: empty where not shown
// (by the format, or beyond JIS X 0208 for the JIS-based ones).
struct DetailsCodes {
    QString Unicode, EUC, JIS, ShiftJIS;
};
DetailsCodes ComputeDetailsCodes(int n, int codePoint, const DetailsFormat& f);

// One row of the indices: the book's key name, caption, value and hint.
struct BookRow {
    QString Name;     // "GreatDict", "ClassicDict", ...
    QString Caption;
    QString Value;
    QString Hint;
    QString Extra;    // the volume and page beside the GreatDict value
    bool Shown = true;
};
QList<BookRow> BookRows(const QString& dicts, const DetailsFormat& f, int language);

// "(vol. 3, page 567)" from an M value "1234/3,567"; empty without "/".
QString GreatDictPage(const QString& mValue, int language);

// A caption of the format menu that names a book or one of its editions, in
// the interface language, by the menu item's or submenu's name ("BusyPeople",
// "ClassicDict", "NewClassicDict"); empty for a name that is not a book's.
QString FormatMenuBookCaption(const QString& name, int language);

// The note on the Japanese-Russian character dictionary for the H digit; empty for others.
QString RussianDictNote(int h);
