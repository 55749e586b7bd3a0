#pragma once
// The layout of an entry's lines into a picture, in steps that share one
// state (EntryLayout), so that each step reads as what it does:
//
// EntryLayoutLines.cpp  the fonts and measures of the styles, the loop over
//                       the lines, what a line does before its runs (a bar's
//                       references, references under or after the header, a
//                       kun's header and the transcription under it, the
//                       line's first row and how it wraps) and after them
//                       (alignment, the kun's sub-meaning rows); line breaks
//                       and the copy of folded lines
// EntryLayoutRuns.cpp   a line's runs placed on rows: a compound's readings,
//                       senses, references kept whole, unyielding notes, and
//                       text wrapped, broken or cut with an arrow
// EntryLayoutRows.cpp   the rows placed down the picture (a compound's word
//                       rows, the room between kuns, references that start a
//                       line, under the header or beside a bar), the items
//                       drawn and what the mouse may point at
//
// EntryPaintParts.h holds the run helpers they share with the row drawing.

#include "entry/EntryPaintParts.h"
#include "entry/EntryPainter.h"

#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

// Where a line of `text` breaks before `overflow`; `partLength` is the
// length of the whole text `text` is the rest of.
qsizetype LineBreak(const QString& text, qsizetype overflow, bool folded, qsizetype partLength);

namespace entrylayout {

struct EntryLayout {
    EntryLayout(const QList<EntryLine>& lines, int width, QRgb background, PaintedLines* out, int ownKanji,
                bool folded, int unfoldingLevel, int probableBarWidth);

    static constexpr int kStyles = RunStyleCount;
    static constexpr int kSpeakerGap = 5;
    static constexpr int kUnset = std::numeric_limits<int>::min();

    // What the layout was asked for.
    const QList<EntryLine>& lines;
    const int width;
    const QRgb background;
    PaintedLines* const out;
    const int ownKanji;
    const bool folded;
    const int unfoldingLevel;
    const int probableBarWidth;
    const bool sensesMayShareRow = unfoldingLevel == 2 && probableBarWidth > 3;

    std::shared_ptr<EntryPicture> picture = std::make_shared<EntryPicture>();
    std::array<EntryFontAndColor, kStyles>& fonts = picture->m_fonts;
    std::vector<QFontMetrics> metrics;
    // The compounds' glyph size and the line of their kana; the glyph sizes
    // of a kun's written form and of a reference's kanji.
    int compoundTextSize = 0;
    int compoundKanaLine = 0;
    int kunGlyphSize = 0;
    int refGlyphSize = 0;

    // Fonts and measures (EntryLayoutLines.cpp).
    static int lineHeightOfSize(const QFont& f);
    int height(int s);
    int speakerSize();
    int speakerSide();
    int speakerHeight();
    int advance(int s, const QString& text);
    int readingsWidth(int s, const QString& text);
    int runWidth(const EntryRun& r);
    int referenceWidth(const QList<EntryRun>& runs, qsizetype label);

    // Asked for on first use: a height loads its font, and an entry uses a
    // few of the styles only.
    std::array<int, kStyles> heights;
    int speakerSizeValue = -1;
    // Measuring shapes the text; the layout asks for the same runs again
    // and again (the header twice, a compound's readings three times).
    std::array<QHash<QString, int>, kStyles> measured;
    // Readings drawn as readings: measured by drawing them.
    std::array<QHash<QString, int>, kStyles> readingsMeasured;

    // Layout first: pieces of text placed on visual rows. Compound and kun
    // lines wrap at blanks (under the start of the meaning text, or of the
    // kun's translation); kun blocks keep their translation start for
    // continuation lines.
    struct Piece {
        QString text;
        int style;
        int x;
        int row;
        int line;
        const EntryRun* run;
        int fixedTop = std::numeric_limits<int>::min();  // beside a bar: placed after the rows are
        int relTop = std::numeric_limits<int>::min();    // on a compound's word row: its top in the row
    };
    QList<int> lastRowOfLine;
    QList<QPair<int, int>> innerEdgeRows;  // (line, row) before a "++" comment
    QList<Piece> pieces;
    std::deque<EntryRun> madeArrows;  // arrows of folded text cut here; pieces point at them
    QList<int> rowHeight;
    QList<int> rowGap;
    // A row of compound readings placed from the row above it: its reading's
    // top stands `offset` below the top of the reading above (stacked) or
    // below the top of the word (readings under the word).
    struct RowPlace {
        bool set = false;
        bool fromReading = false;
        int offset = 0;
    };
    QList<RowPlace> rowPlace;
    // Rows of a compound placed from its word: 'W' the word's row (the
    // readings beside it and the meaning share it), 'T' a row the meaning
    // text wraps onto. Other rows stand on their bottoms.
    QList<char> rowRole;
    QList<int> rowLine;
    int translationX = 4;
    // A kun's transcription under its header: where its row starts, and
    // where the transcription ends (while its header is laid out).
    int belowHeaderX0 = -1;
    int belowTranscriptionEnd = 0;
    // The row of such a transcription and its end, while the next line may share it.
    int belowRow = -1, belowRowEnd = 0;
    // The row right under a wrapping header that its transcription takes.
    int belowHeaderRow = -1;
    // Room for the vertical scroll bar: compound lines keep what the entry
    // expects a bar to take, the others a fixed margin.
    const int otherRight = std::max(40, width - 20);
    const int compoundRight = std::max(40, width - probableBarWidth);
    int right = otherRight;
    QList<int> rowExtraAbove;  // room kept above a row (the gap above the first rhomb-marked word)
    // The kun block being laid out (from its header line): how far right its
    // rows reach, and per sub-meaning the rows it takes and its right end.
    struct SubMeaningRows {
        int first = -1;
        int last = -1;
        int right = 0;
    };
    std::array<SubMeaningRows, 26> subRows{};
    std::vector<std::array<SubMeaningRows, 26>> blockSubRows;  // each kun's, as laid out
    int blockMaxX = 0, blockFirstRow = 0, blockLastSub = 0;
    // x of the kun's first reference kanji as the references are written;
    // their rows may come in another order ("^_d" after an earlier row).
    int blockFirstRefX = -1;
    // References beside a vertical bar: the bar's x, its rows, the pieces beside it.
    struct Bar {
        int x;
        int fromRow;
        int toRow;
        qsizetype pieceFrom;
        qsizetype pieceTo;
    };
    QList<Bar> bars;
    // "^!" references under the header at the left: their pieces, the
    // header row, the kun's last row when they were reached, and its
    // sub-meaning rows then.
    struct LeftStrip {
        qsizetype pieceFrom;
        qsizetype pieceTo;
        int headerRow;
        int lastRow;
        int secondSubRow;  // the last row of sub-meaning 2 when the kun has exactly two; -1 otherwise
        bool raised;
    };
    QList<LeftStrip> leftStrips;
    // References that start a line of a kun: the header's row when nothing
    // was drawn after the translation's start (its pieces from the label
    // on), or a row of their own. Their kanji stand no higher than the
    // header's bottom; what follows moves down with them.
    struct LineStartReference {
        qsizetype pieceFrom;
        qsizetype pieceTo;
        int headerRow;
        int row;
        bool onHeader;
    };
    QList<LineStartReference> lineStartReferences;
    qsizetype blockFirstPiece = 0;
    // Per line: whether its kun's reference kanji stand 2 lower.
    QList<bool> referenceKanjiLower;
    bool blockReferenceKanjiLower = false;
    int namesHeadingSpan = 0;  // the width of "In names:" with its lines, once placed
    bool meaningBlock = false;  // the lines from a meaning's first on
    // Each kun's header row, for the room between kuns: the next kun starts
    // no higher than 1.25 glyphs under this one's top (6 more after
    // brackets; a transcription under the header adds its line and 6).
    struct KunStart {
        int row;
        bool brackets;
        int belowLine;  // the height of the transcription under the header, 0 when none
    };
    QList<KunStart> kunStarts;

    int newRow(int gap);
    void put(const EntryRun& r, int x, int row, int lineIndex);
    int pieceWidth(const Piece& pc);
    void noteFirstReference(qsizetype from, qsizetype to);

    // The lines laid out on rows (EntryLayoutLines.cpp).
    void layOutLines();
    void beginLine(const EntryLine& line);
    bool placeBesideBar(const EntryLine& line);
    bool placeUnderHeaderAtLeft(const EntryLine& line);
    bool placeAfterFirstRow(const EntryLine& line);
    void startLine(const EntryLine& line);
    void placeHeaderStart(const EntryLine& line);
    void openFirstRow(const EntryLine& line);
    void setWrapping(const EntryLine& line);
    void endLine(const EntryLine& line);
    void alignUnderFirstReference(const EntryLine& line);
    void alignUnderNamesHeading(const EntryLine& line);
    void alignRightOrNoteSubMeanings(const EntryLine& line);

    // The line being laid out: its index, its first piece, and whether it
    // is folded (a word marked for its full meaning is not).
    const EntryLine* currentLine = nullptr;
    int lineIndex = 0;
    qsizetype linePieces = 0;
    bool lineFolded = false;
    // Where its text starts; the header's translation run and its x.
    int x0 = 4;
    qsizetype headerTranslationRun = -1;
    int headerTranslationX = 0;
    // The row being filled and the line's first; the pen's x.
    int row = 0, firstRow = 0, x = 0;
    // A transcription under the kun's header: references on its row
    // start 8 after it.
    int transcriptionEnd = 0;
    // Meaning rows wrap under the meaning's text; which lines wrap, and
    // the x their later rows start at.
    bool meaningRows = false, wraps = false;
    int indent = 0;
    bool meaningSeen = false, afterArrow = false;
    // Readings below the word leave the rest of their row to the meaning.
    int sharedRow = -1, sharedFrom = 0;
    // Readings below the word: the meaning's later rows start no further left.
    int wrapFloor = 0;
    // Numbered senses of a compound: the x they all start from, and the
    // row the last one started on.
    int senseIndent = -1, senseRow = -1;
    bool partsUnderReadings = false;  // the senses share their lines, wrapping right of the readings
    bool partSeen = false;  // a sub-meaning's number already placed on this line
    // A compound's readings (and its speaker) go beside the word or below it.
    qsizetype readFrom = -1, readTo = -1;
    int commentX = 0;  // where a comment's broken lines start again

    // A line's runs (EntryLayoutRuns.cpp).
    std::pair<int, int> wrapRow();
    void placeRun(const EntryLine& line, qsizetype& ri);
    void placeCompoundReadings(const EntryLine& line, qsizetype& ri);
    // What a compound's readings and senses take: one item per reading (a
    // "," joins the one before), its speaker, the readings side by side (M)
    // and the widest (K); the label before the first sense, the widest sense
    // with its number, and how many senses are numbered.
    struct CompoundWidths {
        QList<QList<const EntryRun*>> items;
        const EntryRun* speaker = nullptr;
        int M = 0, K = 0;
        int label = 0, widest = 0, parts = 0;
    };
    CompoundWidths measureCompoundReadings(const EntryLine& line);
    void startSense(const EntryLine& line, const EntryRun& r, qsizetype ri, int w, bool wrappedForPart);
    bool placeReferenceWhole(const EntryLine& line, const EntryRun& r, qsizetype& ri, int w);
    bool placeUnyieldingNote(const EntryLine& line, const EntryRun& r, int s, int w);
    void laterLinesFromHere(const EntryRun& r);
    bool rowHoldsMeaningText() const;
    void cutFoldedPart(const EntryLine& line, const EntryRun& r, qsizetype& ri, int s);
    void breakMeaningText(const EntryRun& r, int s, bool meaningText,
                          const std::function<int(const QString&, qsizetype)>& roomAfter);
    void wrapWords(const EntryRun& r, int s);

    // The rows placed down the picture (EntryLayoutRows.cpp).
    void placeWordRows();
    void placeRowsDown();
    void lowerLineStartReferences();
    void placeLeftStrips();
    void placeBars();
    // Per row of a compound's word: the square's top, the readings' and the
    // text's tops, and how low the text and readings reach; the text's top
    // below the top of the word's square.
    int rows = 0;
    QList<int> squareTop, readTop, textTop, textBottom;
    int textOffset = 0;
    QList<int> rowY;
    int y = 0;  // the picture's height so far

    // The items drawn and the records (EntryLayoutRows.cpp).
    void makeItems();
    void speakerItem(const Piece& pc);
    void arrowItem(const Piece& pc);
    int pieceTop(const Piece& pc, RunStyle style);
    void readingsItem(const Piece& pc, RunStyle style, int top);
    EntryPicture::Item textItem(const Piece& pc, RunStyle style, int top);
    void recordText(const Piece& pc, RunStyle style, int top, const EntryPicture::Item& item);
    void recordLines();
    // The transcription of each line, for the hints over its kana.
    QList<QString> lineTranscription;
    // Where the readings before a speaker start on its row.
    int readingsStart = -1, readingsRow = -1;
    struct SignPlace {
        int x = 0, row = -1, line = -1;
    } lastRhomb;
};

}  // namespace entrylayout
