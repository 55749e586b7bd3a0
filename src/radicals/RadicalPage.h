#pragma once
// The radical information page without widgets: the radical info string
// (RadInfoString.h) read into its parts, and the page those parts make: the
// header (picture, stroke count, names, classical index) and rows of text
// and pictures in the page's language. The frame only measures and paints
// the rows.

#include "toolkit/RadicalNameText.h"
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>


namespace radpage {

enum class Lang { Eng, Rus };

// The half of a two-language literal ("English\Russian") for a language:
// the English half when the Russian one is empty.
QString Half(const QString& literal, Lang lang);

// A reference to another radical inside an info code: its 4-character glyph
// number, an optional link value and an optional two-language note.
struct Reference {
    QString glyph;
    QString link;
    QString note;
};

struct Example {
    int kanji = 0;
    QString meaning;  // two-language when it holds "\"
};

struct SoundGroup {
    QStringList readings;  // alternatives
    QString count;
};

// One item of the info code, in the order of the string.
struct Item {
    QChar key;                  // '!', '+', '#', 'D', 'P', 'Q', 'V', 'S'
    int number = 0;             // note number, stroke count, kind digit
    int noteDigit = 0;          // 'V'
    QString text;               // '#': the index text; 'D': kind and positions
    bool shared = false;        // 'P&'
    QVector<SoundGroup> groups; // 'P'
    QVector<Reference> refs;    // 'Q', 'V'
};

struct ParsedInfo {
    int glyph = 0;
    QString glyphText;
    bool hasNames = false;
    QString nameEn, nameRu;
    QString japanese;
    int japaneseYi = 0;   // the "_N" after the Japanese name, 0 when none
    int cls = -1;         // 0-8, 90-99; -1 when the code starts with a note
    QVector<Reference> classRefs;
    bool hasCount = false;
    QString count;
    QVector<Example> examples;
    QVector<Item> items;
};

// Reads an info string. Never reads out of bounds; unknown characters are
// skipped one by one.
ParsedInfo ParseInfo(const QString& info);

// One piece of a page row.
struct Segment {
    enum Kind { Text, Picture, Sign } kind = Text;
    QString text;
    int glyph = 0;        // Picture: glyph number (below 8000 or from 10000: a kanji)
    bool small = false;   // Picture: an example kanji
    bool beside = false;  // Picture: an example beside the class sentence
    QString link;         // Picture: "-N" a radical code, else a table cell H*100+V
    bool italic = false;
    int gapBefore = 0;    // pixels left free before the segment
    bool gapFromEdge = false;  // gapBefore counts from the right edge of the last picture or label
    QString tightText;    // Text: the shorter form used when the row does not fit the frame
};

struct Row {
    enum Style { Plain, Note } style = Plain;
    int x = 10;          // left edge (unscaled units); Beside: under the previous row's first picture
    int gap = 30;        // pixels below the previous row's top, or one of the gaps below
    int narrowX = -1;    // the left edge when the frame is narrower than the page's header (-1: x)
    QVector<Segment> segments;
};
inline constexpr int FirstLine = 0;       // the page's first text line
inline constexpr int LineStep = -1;       // one line step below the previous row
inline constexpr int Beside = -2;         // examples one under another beside the sentence
inline constexpr int BelowBottom = -3;    // 10 below the previous row's bottom
inline constexpr int UnderFirstPicture = -4;  // 30 below the previous row, under its first picture

struct PageInput {
    QString info;          // the radical info string
    Lang lang = Lang::Eng;
    int strokes = 0;       // from the cell's column (or the caller)
    bool inTable = true;   // false: shown by its string ("Not in the table")
    // The kanji's basic meaning (for examples without one) and the user's
    // own radical names; empty when none.
    std::function<QString(int kanji)> kanjiMeaning;
    QString customName, customJapanese;
    // The transcription of a romaji Japanese name, and whether it is kana.
    std::function<QString(const QString& romaji)> transcribe;
    bool kanaNames = false;
    bool cyrillic = false;
};

struct Page {
    int glyph = 0;
    QString strokesText;
    QString nick;
    bool nickReduced = false;   // no name, or not written yet
    bool nickItalic = false;
    QString japaneseNick;
    bool japaneseItalic = false;  // the user's own Japanese name
    bool japaneseKana = false;    // written in kana (its own font), not in Latin or Cyrillic letters
    QString japaneseReading;      // the name in the reading notation, for its transcription hint
    QString bushuText;          // "Bushu  " + numbers, empty when none
    QString notInTable;
    QString trueNick, trueJapanese;  // the data's names before the user's
    QVector<Row> rows;
};

QString StrokesText(int n, Lang lang);

// The meaning of an example kanji whose info string gives none: "|" and the
// user's own name of the kanji, else its basic meaning from KanjiArray as
// the hints show it ("---" when it has none).
QString ExampleKanjiMeaning(int kanji);

// The page of an info string.
Page BuildPage(const PageInput& input);

// The size of the frame around a page once the page is built. The frame
// starts at its own height (baseHeight) and the page container at the
// frame's width; the frame grows to hold the page's last picture and label
// below the scroll box's top; the container widens to the Japanese name
// (japaneseRight: its right edge, negative when none is shown), unless that
// makes it more than twice as wide as the column, which sizes the frame
// afresh; a frame that grew and now scrolls sideways gets room for the
// scroll bar.
struct FrameSize {
    int height = 0;
    int containerWidth = 0;
};
FrameSize FinishedFrameSize(int scrollTop, int baseHeight, int lastLabelBottom, int lastPictureBottom, int frameWidth,
                            int columnWidth, int japaneseRight, int scrollBarHeight = 15);

}  // namespace radpage
