#pragma once
// The scoring wkseval prints, shared with bench_recogniser and the
// recogniser's accuracy floor test: a drawing run through the chain as the
// pad runs it, its candidates as characters, and top-1/5/10 over drawings
// named after the character they show ("休-01.wks").

#include "pad/DrawingFile.h"
#include "recogniser/RecognitionChain.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class TTheDataModule;

namespace wkseval {

// The character "休-01.wks" should be recognised as; empty for names that
// are not judged ("人-s2-01.wks", one stroke of 人, or several characters).
QString ExpectedCharacter(const QString& fileName);

// Feeds the strokes one by one as the pad sees them drawn, or through the
// pad's file-loading path. kindCounts, when given, counts the kind the
// classifier gave each stroke (0 for a stroke discarded as too small).
// afterStroke, when given, is called after each stroke's run with the
// stroke's number (not when loaded), while that run's state and trace stand.
recogniser::RecognitionResult RunDrawing(const pad::Drawing& drawing, bool asLoaded = false,
                                         std::map<int, int>* kindCounts = nullptr,
                                         const std::function<void(int stroke)>& afterStroke = {});

// A kanji number as its character; "#number" when the loaded kanji arrays
// do not know it.
QString KanjiText(int number);
// The first `limit` candidates as characters.
QStringList CandidateTexts(const recogniser::RecognitionResult& result, int limit = 10);

// Opens an edition database in the data module for the candidate stage and
// loads its kanji and radical arrays; false with the reason otherwise.
bool OpenDatabase(TTheDataModule& module, const QString& path, QString* message);

// Accuracy over judged drawings.
struct Score {
    int judged = 0;
    int top1 = 0, top5 = 0, top10 = 0;
    int none = 0;   // judged drawings without any candidate

    // Counts one drawing; candidates in rank order. Unjudged (empty
    // expected) drawings are not counted.
    void add(const QStringList& candidates, const QString& expected);
    void add(const Score& other);
    double percent(int count) const { return judged ? 100.0 * count / judged : 0.0; }
};

}  // namespace wkseval
