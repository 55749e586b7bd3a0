#pragma once
// Where-conditions of the kanji searches for the Strokes, Reading and Meaning
// boxes of the radical table. Each builder appends whole lines to an SQL text
// that the caller opened ("Select Distinct Nomer from Kanji where (" ...); the
// caller adds the scope and runs it.
//
// Safety: typed text never becomes SQL text. Reading patterns and meanings go
// in as bound LIKE values (placeholders "?", ESCAPE '\'); stroke counts are
// parsed as integers and written back as numbers, and a stroke text that does
// not parse is refused (StrokeTextError) before any SQL is made.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <stdexcept>

namespace search {

// SQL lines (joined with line breaks, so a line boundary separates tokens)
// and the values of their "?" placeholders in order.
struct SqlLines {
    QStringList lines;
    QVariantList params;

    void add(const QString& line) { lines << line; }
    void add(const QString& line, const QVariantList& values)
    {
        lines << line;
        params << values;
    }
    void append(const SqlLines& other)
    {
        lines << other.lines;
        params << other.params;
    }
    QString text() const { return lines.join(QLatin1Char('\n')); }
};

// A stroke text that is not a number where one is needed; the search reports
// it as its own failure.
class StrokeTextError : public std::runtime_error {
public:
    explicit StrokeTextError(const QString& text)
        : std::runtime_error("bad stroke count: " + text.toStdString()) {}
};

// What the stroke condition reads of the panel.
struct StrokeInput {
    QString text;                               // the Strokes box
    bool plusPressed = false;                   // PlusButton: add the selected radicals' strokes
    std::array<int, 9> selectedRadicals{};      // SelectedRadicals, 0 for an empty cell
    std::array<int, 9> selectedRadicalStrokes{};  // SelectedRadicalStrokes
};

// The box text normalised before a search: a bare comparison sign is
// emptied, a trailing "-" (or "-" before a blank) cuts the text there.
QString StrokesNumberAnalysis(const QString& text);

// +1 for each cell holding 426, 460, 483 or 2162, -1 for each holding 388,
// 521, 522, 959 or 1028: not 0 means the kanji may also be counted as
// Str - StrZ.
int FindStrZIndex(const std::array<int, 9>& selectedRadicals);

// The line headPart + stroke condition, always ending with ")". Throws
// StrokeTextError when the text is not a number, a comparison with a number
// or a range a-b.
QString SQL_NumberOfStrokesPart(const StrokeInput& input, const QString& headPart);

// What the reading condition reads of the panel.
struct ReadingConditionInput {
    QStringList patterns;        // ReadingPatterns, without the ending empty entry
    bool readingBoxNonEmpty = false;
    bool onPressed = false;
    bool kunPressed = false;
    bool plusNames = false;      // "+names"
    bool isJoint = false;
    // Put the implied guard line (ImpliedLikeGuard) before the condition.
    bool withGuard = false;
    QString onColumn = QStringLiteral("Onyomi");
    QString kunColumn = QStringLiteral("Kunyomi");
};

// A like-pattern of the reading analysis as a bound LIKE value: "%" stays
// the wildcard, the SQL-quoted apostrophe ("''") becomes one apostrophe,
// every other character is literal.
QString ReadingPatternToLikeValue(const QString& pattern);

// The pattern as the Kunyomi column writes readings next to capital marks:
// "%*" becomes "%* ", "*%" becomes " *%".
QString SpacedKunPattern(const QString& pattern);

// The reading condition lines (the caller makes sure there is a reading or
// passes isJoint). Empty when there are no patterns.
SqlLines PutReadingIntoQuery(const ReadingConditionInput& input);

// The meaning condition for the typed meaning. russianEdition chooses the
// columns Russian/RusNick or Meanings/Nick; withStress keeps the stress
// suffixes of a Russian meaning. withGuard puts the implied guard line
// (ImpliedLikeGuard) before the condition of a plain meaning.
SqlLines PutMeaningIntoQuery(const QString& theMeaning, bool withStress, bool russianEdition,
                             bool withGuard = false);

// A cheap condition that every row matching any of `likeValues` (LIKE
// values with ESCAPE '\', each tested on one of `columns`) also matches:
// "and ((c1 like '%s%') or (c2 like '%s%') ...)" for the longest run s of
// letters and digits found literally in every value. A full-table search
// then runs one or two LIKEs per row instead of a dozen, and only rows that
// pass run the whole condition; the rows found are the same. Empty when the
// values share no run of two or more characters.
SqlLines ImpliedLikeGuard(const QStringList& columns, const QVariantList& likeValues);

// The meaning text holds the combining stress accent U+0301.
bool MeaningHasStress(const QString& meaning);

}  // namespace search
