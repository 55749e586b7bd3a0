#pragma once
// What the nothing-found panel says, without widgets: the heading for the
// kind of search, the restated conditions ("You specified: ..."), the kind
// of search, the scope and the decomposition options, and the offer to
// search the other dictionary.

#include <QString>

namespace search {

struct NothingFoundInput {
    int language = 1;              // 1 English, 2 Russian, 3 Italian
    bool fromRadicalTable = true;  // else the word dictionary
    bool fromPad = false;
    bool firstSearch = true;       // the user's own search, not the offered further one
    bool joint = false;            // kanji and words in one go
    QChar kind = QLatin1Char('N'); // 'P', 'F' or 'N' (no radicals)
    int radicals = 0;              // radicals searched
    QString strokes;               // the Strokes box as typed
    QString reading;
    QString meaning;
    bool readingInKana = false;    // typed in kana: restated without quotes
    bool onPressed = false, kunPressed = false;
    int scopeCount = 0;            // kanji in the scope
    int depth = 2;                 // 1 extra, 2 maximum, 3 minimum, 4 zero
    bool withNonStandard = false;
    bool offerEnabled = true;      // "Offer it when no kanji are found" (or "... no words ...")
    // A word search by kanji positions (the word dictionary's own search).
    bool positionSearch = false;
    bool positionRadicalMode = false;
    int positionCells = 0;         // cells with a kanji, or radical cells in radical mode
    bool positionKana = false;     // kana stand between the cells
    enum PositionMode { Only, Tails, Free };
    PositionMode positionMode = Only;
    int tailLength = -1;           // -1: any word length
};

struct NothingFoundText {
    QString heading;
    QString youSpecified;
    QString radicalsLine;  // empty when not shown
    QString strokesLine;
    QString readingLine;
    QString meaningLine;
    QString searchModeLabel, kindLetter, modeLine;  // mode line empty: the three hidden
    QString scopeLabel, scopeLine;
    QString depthLabel, depthLine;                  // depth line empty: both decomposition lines hidden
    QString nsLabel, nsLine;
    bool offer = false;
    QString offerLine, furtherButton, okButton, dontAsk, joint;
    QString autoClose1, autoClose2, after, sec;
};

// Heading by the three flags read as the digits of one number.
QString NothingFoundHeading(int language, bool fromRadicalTable, bool firstSearch, bool joint);

NothingFoundText ComposeNothingFound(const NothingFoundInput& in);

// Seconds of the auto-close box by item index (0 "0.5" .. 6 "10"); 0 for
// index 9, no automatic closing.
int NothingFoundCloseMs(int index);

}  // namespace search
