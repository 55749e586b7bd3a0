#pragma once
// The words of the default database: EDICT (and the Russian glosses) into the
// master's Tango, then for each edition the work table JWords and the
// edition's Tango. The default-database maker calls these steps; the figures
// and step times go back to makedb.

#include "editor/EdictImport.h"
#include "editor/TangoBuilder.h"
#include "editor/WordTable.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <utility>

namespace editor {

struct DefaultWordsInput {
    QByteArray edict;         // the EDICT file as it is (EUC-JP); empty: no words
    QByteArray russianDict;   // FreeDict jpn-rus .dict, unpacked; may be empty
    QByteArray russianIndex;  // its .index
};

struct DefaultWordsReport {
    bool imported = false;
    int russianArticles = 0;
    EdictReport edict;
    WordTableReport words;
    TangoReport tango;
    QStringList stepTimes;  // "step: N ms", in order
};

// Runs f and records its time under name.
template <typename F>
void TimedStep(QStringList* times, const QString& name, F&& f) {
    QElapsedTimer t;
    t.start();
    std::forward<F>(f)();
    if (times) *times << QStringLiteral("%1: %2 ms").arg(name).arg(t.elapsed());
}

// EDICT with the Russian glosses into master Tango (nothing when input.edict
// is empty).
void ImportDefaultWords(db::Connection& master, const DefaultWordsInput& input, DefaultWordsReport& report);

// Before the Kanji builder (it renumbers words through JWords): Fill JWords,
// Fill in A1-A6, Assign numbers.
void BuildDefaultWordTable(BuildContext& ctx, DefaultWordsReport& report);
// After the other tables: the Tango builder.
void BuildDefaultTango(BuildContext& ctx, const QString& dataDate, DefaultWordsReport& report);

struct UnfoldedReport;

// The edition file with its words (as BuildEditionFile with the unfolded
// report), the word figures and step times into words.
void BuildEditionFile(db::Connection& master, const QString& outPath, Edition edition, const QStringList& sodLines,
                      const QStringList& sod2Lines, QStringList* messages, UnfoldedReport* unfolded,
                      DefaultWordsReport* words);

// The figures as makedb prints them.
QStringList WordFigureLines(const DefaultWordsReport& report, bool velmora);

}  // namespace editor
