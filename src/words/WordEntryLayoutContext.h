#pragma once
// What the word entry layout's files share: the context of one layout and
// the sense text drawing.

#include "words/WordEntryLayout.h"

namespace words::entrylayout {

constexpr double kRightMargin = 30;

struct Ctx {
    const LayoutOptions& o;
    const WordFonts& f;
    const TargetLookup& lookup;
    EntryLayout& e;
    double W;
    double s;  // headword glyph size
    int quality = 1;  // the master's editing mark (kept in Anchor)
    bool sample = false;  // a sample's meaning: the translation fonts a pixel smaller
    // While the word's own senses are drawn: where the transcriptions end,
    // their bottom, and whether they stand on a line of their own (A) and
    // the senses below the headword (N). Broken lines keep clear of them.
    bool wordSenses = false;
    double E = 0, trBottom = 0;
    bool A = false, N = false;
    double tildaEndX = -1;  // where the last tilde reading ended
    double openingTildaEndX = -1;  // where the tilde reading opening the last text ended

    // The font a sense text takes for `r` in the row being drawn.
    WordFonts::Role text(WordFonts::Role r) const {
        if (!sample) return r;
        return r == WordFonts::Translation ? WordFonts::SampleTranslation
               : r == WordFonts::Italic    ? WordFonts::SampleItalic
                                           : r;
    }
};

QString bareTranscription(const QString& notation, const LayoutOptions& o, bool katakanaWord);
void putTranscriptionHint(EntryLayout& e, const LayoutOptions& o, HintArea h);
bool kanaScript(const LayoutOptions& o);

// One sense text from (x, y); y moves down with every line break.
void drawSenseText(Ctx& c, double x, double& y, const SenseText& st, int number, bool labelColour,
                   bool secondPart = false, bool lastOfSeveral = false);

double firstLineWidth(const WordFonts& f, const LayoutOptions& o, const TargetLookup& lookup, const QString& sense,
                      bool numbered, WordFonts::Role translation = WordFonts::Translation);

}  // namespace words::entrylayout
