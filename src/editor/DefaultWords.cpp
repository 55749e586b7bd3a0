/*
 * Runs the word part of a default database build: the dictionary import into the master, then the
 * word table and Tango steps on an edition's build context, and finally the figures as text lines.
 * The steps share one DefaultWordsReport, which collects their counts and times, so
 * WordFigureLines is meaningful only after they have run.
 */
#include "editor/DefaultWords.h"

#include "editor/RussianGlosses.h"
#include "platform/db/Database.h"

namespace editor {

// With no EDICT data it returns before touching the master, and report.imported stays as it was,
// which later suppresses the dictionary lines in WordFigureLines.
void ImportDefaultWords(db::Connection& master, const DefaultWordsInput& input, DefaultWordsReport& report) {
    if (input.edict.isEmpty()) return;
    RussianGlosses russian;
    // The glosses need both the dictionary and its index; with either one empty, russian keeps no
    // loaded articles.
    if (!input.russianDict.isEmpty() && !input.russianIndex.isEmpty()) {
        TimedStep(&report.stepTimes, QStringLiteral("Russian glosses"),
                  [&] { russian.load(input.russianDict, input.russianIndex); });
        report.russianArticles = russian.articles();
    }
    TimedStep(&report.stepTimes, QStringLiteral("EDICT import"), [&] {
        // The import gets a null pointer instead of an empty gloss set, also when both inputs were
        // given but yielded no article.
        EdictImport(master, DecodeEucJp(input.edict), russian.articles() > 0 ? &russian : nullptr, report.edict);
    });
    report.imported = true;
}

void BuildDefaultWordTable(BuildContext& ctx, DefaultWordsReport& report) {
    // The hook runs before the timer starts, so its time is not counted in the step, and if it
    // throws, the step does not begin.
    const auto part = [&](const QString& name, void (*step)(BuildContext&, WordTableReport&)) {
        if (ctx.hooks.partStarted) ctx.hooks.partStarted(name);
        TimedStep(&report.stepTimes, name, [&] { step(ctx, report.words); });
    };
    part(QStringLiteral("Fill JWords"), FillJWords);
    part(QStringLiteral("Fill in A1-A6"), FillA1A6);
    part(QStringLiteral("Assign numbers"), AssignNumbers);
}

void BuildDefaultTango(BuildContext& ctx, const QString& dataDate, DefaultWordsReport& report) {
    TimedStep(&report.stepTimes, QStringLiteral("Tango builder"),
              [&] { RuzezazToTango(ctx, dataDate, &report.tango); });
}

QStringList WordFigureLines(const DefaultWordsReport& r, bool velmora) {
    QStringList out;
    if (r.imported) {
        const EdictReport& e = r.edict;
        QStringList reasons;
        for (auto it = e.skipped.cbegin(); it != e.skipped.cend(); ++it)
            reasons << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
        // The reasons go in as the last argument, so a percent sign with a digit in them cannot be
        // taken for a place marker.
        out << QStringLiteral("EDICT: %1 lines read, %2 words imported (%3 common), %4 skipped: %5")
                   .arg(e.linesRead)
                   .arg(e.imported)
                   .arg(e.common)
                   .arg(e.skippedTotal())
                   .arg(reasons.join(QStringLiteral(", ")));
        out << QStringLiteral("Russian glosses: %1 articles, %2 imported words with a Russian gloss; "
                              "(See ...) references %3 resolved, %4 not")
                   .arg(r.russianArticles)
                   .arg(e.withRussian)
                   .arg(e.referencesResolved)
                   .arg(e.referencesUnresolved);
    }
    const WordTableReport& w = r.words;
    out << QStringLiteral("JWords: %1 master words kept, %2 left out by their mark, %3 kun words generated "
                          "(numbered from %4), %5 kun words skipped as duplicates of dictionary words "
                          "(%6 dictionary words marked \"$\" as theirs), %7 numbered for the edition")
               .arg(w.masterWords)
               .arg(w.skippedByQuality)
               .arg(w.kunWords)
               .arg(w.kunWordBase)
               .arg(w.kunDuplicates)
               .arg(w.kunStandIns)
               .arg(w.numbered);
    // wordRows includes the kun words, so both they and the fallbacks are subtracted: 100 rows
    // with 10 kun words and 30 fallbacks give 60.
    if (velmora)
        out << QStringLiteral("Velmora: %1 dictionary words with a Russian gloss, %2 show the English one under "
                              "\"англ.\", %3 readings with i-marks")
                   .arg(r.tango.wordRows - r.tango.englishFallback - r.tango.kunWordRows)
                   .arg(r.tango.englishFallback)
                   .arg(w.iMarked);
    out << QStringLiteral("Tango: %1 word rows (%2 kun words, %3 common)")
               .arg(r.tango.wordRows)
               .arg(r.tango.kunWordRows)
               .arg(r.tango.commonRows);
    return out;
}

}  // namespace editor
