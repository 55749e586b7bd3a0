#pragma once

#include <memory>
// Compound words under the meanings and name words under "In names:": each
// item of a compound slot becomes a line with its sign, the word as written,
// its readings and its meaning text, read from table Tango through a lookup
// the caller gives. Also the kun references, the links to other kanji and
// the comment blocks, which share the reference labels and the small-kanji
// runs. Headless: lines for the painter and the plain-text copy in one pass.

#include "entry/EntryComposer.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/DictionaryLabels.h"

#include <QPair>

#include <array>
#include <functional>

// One item of a compound slot, the text after its ":".
struct CompoundItem {
    enum Kind { Word, CommentRef, Skip } ItemKind = Skip;
    int Number = 0;  // the word number, or the comment block for CommentRef
    QChar Sign;      // '^' triangle, '*' rhomb, '&' both, '@' circled one; null for none
    bool SingleMeaning = false;
    bool FullMeaning = false;
    bool CopyWithoutSpace = false;  // "!" as the mark: no ideographic space in the plain-text copy
};
// A reference that is neither a word number nor "{" and a digit is Skip: the
// item is left out and the rest of the slot is drawn.
CompoundItem ParseCompoundItem(const QString& reference);

// The columns of a Tango row that the entry reads.
struct TangoRow {
    int Nomer = 0;
    std::array<int, 4> K{};  // kanji at positions 1..4
    QString Kana;
    QString Reading;
    QString Hyphens;
    QString Meaning;  // Meaning, or Russian with the Russian data
    QString UC;
    QString Yo;
    int Utility = 10;
};
// Finds a word by its number; false when the table lacks it.
using TangoLookup = std::function<bool(int nomer, TangoRow& row)>;

// The written form: kanji and the kana between them.
struct WordWriting {
    QList<EntryRun> Runs;
    QString Text;
    bool Brackets = false;
};
WordWriting ComposeWordWriting(const TangoRow& row);

// The readings of a stored Reading column, in order.
struct CompoundReading {
    QString Reading;  // notation
    bool LessImportant = false;
    // The stored i code: the form the Cyrillic transcription gives the
    // reading's k-th letter i (0-based), 'и' or 'й'.
    QList<QPair<int, QChar>> CyrillicI;
};
// The Cyrillic transcription of a reading with its stored i code applied:
// the k-th и or й of cyrillic (the k-th i of the reading) takes the form the
// code gives it. Left as it is when the letters do not pair up.
QString ApplyCyrillicICode(const QString& cyrillic, const CompoundReading& reading);
// Whether a reading's "*=" alternative (the particle は read "wa") is
// shown: always in Cyrillic, in romaji with the "wa" option, never in kana.
bool ParticleReadWa(const TranscriptionSettings& t);
// hyphens: the word's Hyphens column, put into the reading after the cuts.
QList<CompoundReading> SplitCompoundReadings(const QString& stored, bool particleWa, const QString& hyphens = {});

// What the speaker of a compound hands on: the reading with its variants
// joined by "/", and the word as written with "$" when it has a recording.
struct CompoundSpeaker {
    QString Reading;
    QString Word;
};
CompoundSpeaker CompoundSpeakerTexts(const TangoRow& row, const QString& writing);

// Where the readings of a compound go: beside the word or below it, side
// by side or one per line. Widths in picture pixels.
struct CompoundPlacementInput {
    int X = 0;             // right end of the written word
    int M = 0;             // the readings side by side (-5 plus each width and 5)
    int K = 0;             // the widest reading
    int S = 0;             // room of the speaker icon
    int MeaningWidth = 0;  // the widest part of the meaning with its label
    int Usable = 0;        // picture width less the scroll bar
    int Width = 0;         // picture width
    int Readings = 0;
    bool MeaningBelow = false;
    bool MeaningHasSecondPart = false;
    bool Folded = false;
    double Scale = 1.0;
};
struct CompoundPlacement {
    bool Below = false;    // the readings under the word, centred
    bool Stacked = false;  // one reading per line
    bool MeaningBelow = false;
};
CompoundPlacement PlaceCompoundReadings(const CompoundPlacementInput& in);

// What compound lines read besides the decoded arrays.
struct CompoundContext {
    ComposeContext Base;
    bool Folded = false;  // short meanings: two sub-meanings at most, less important readings hidden
    bool RussianEdition = false;
    TangoLookup Lookup;
    // The name words: tilde readings in letters there take the size of the
    // compounds' translations, as in the kun section.
    bool NameWords = false;
    // The word a "see above" compares with. It lasts for the whole entry:
    // every slot composed with this context (and its copies) shares it.
    std::shared_ptr<int> PreviousTangoCode = std::make_shared<int>(0);
    // The slot composed is the last one with compounds before an empty slot;
    // the first rhomb-marked word there gets a gap above it, once per entry.
    bool LastSlot = false;
    std::shared_ptr<bool> RhombGapGiven = std::make_shared<bool>(false);
};

// The meaning text of one word as runs and plain text.
struct CompoundMeaningFlags {
    bool SingleMeaning = false;  // this word, or all words of the kanji
    bool FullMeaning = false;
    int PreviousWord = 0;        // the word drawn above, or the one a "see above" above points to
    int Word = 0;                // this word's number: the arrows open it
    bool ReadingsHidden = false; // less important readings left out (folded)
};
// True when the meaning only repeated the previous word's and "see above"
// stands for it: the word after it is then compared with that word too.
bool ComposeCompoundMeaning(const QString& meaning, const CompoundContext& ctx, const CompoundMeaningFlags& flags,
                            EntryLine& line, QString& plain);

// The lines of one compound slot (1..31) or of the names slot.
void ComposeCompoundSlot(int slot, const DecodedKanji& d, const CompoundContext& ctx, QList<EntryLine>& lines,
                         QStringList& plainText);

// The "In names:" section: heading, the name readings and the name words.
void ComposeNames(const DecodedKanji& d, const CompoundContext& ctx, QList<EntryLine>& lines,
                  QStringList& plainText);

// A comment (the text of a comment block or between braces).
// A reference ("^^", its kind and a kanji) of a kind the entry format
// leaves out is not drawn, nor are the comment's references after it;
// conciseFormat: the kanji is shown in the concise format.
void ComposeComment(const QString& comment, EntryLine& line, QString& plain, const EntryOptions& options,
                    bool conciseFormat = false);

// The references at the end of a kun text, from its first "^".
void ComposeKunReferences(const QString& kunText, const ComposeContext& ctx, const TangoLookup& lookup,
                          EntryLine& line, QString& plain);
// The same for a kun drawn as lines[first] (its header) to the end: "^_d"
// puts a reference after sub-meaning d (and its copy after that sub-meaning's
// text), "^!" and "^-" on the header line, "^+" on a line of its own; the
// others follow the last line.
void ComposeKunReferences(const QString& kunText, const ComposeContext& ctx, const TangoLookup& lookup,
                          QList<EntryLine>& lines, qsizetype first, QString& plain);

// The links to other kanji: one caption and kanji per link, in the order
// silver (variant forms), big blue (this kanji is a form of), blue (see...).
struct KanjiLink {
    enum Kind { Silver, BigBlue, Blue } LinkKind = Blue;
    QChar Code;
    int Kanji = 0;
    QString Caption;
};
// Kanji 2503 is the simplified form of five kanji: its forms share one caption.
constexpr int FiveFormsKanji = 2503;
// The entry has pictures for this many links; the links after them are left
// out of the entry and its copy alike.
constexpr int MaxLinksShown = 8;
QList<KanjiLink> KanjiLinks(const DecodedKanji& d, const EntryOptions& options, int entryKanji = 0);
// The second caption line of a silver link ("форма", "и омоним",
// "homonym"); empty when its caption has one line.
QString SilverLinkSecondLine(QChar code);
// The plain-text lines of the links shown (KanjiLinks): an empty line
// whenever the data holds a link, then the lines of those shown.
QStringList LinksPlainText(const DecodedKanji& d, const EntryOptions& options, int entryKanji = 0);

