#pragma once
// The default edition database, made from the public kanji dictionary files
// by the editor's own import and builders. Every row is seeded as a "not yet
// edited" kanji: empty basic meaning, utility group 60 (JIS X 0208) or 61-64
// (outside it, by the JIS X 0212 and JIS X 0213 sets), and the readings and
// meanings of the import as the provisional data the entry shows for such
// kanji. The kanji entries step (KanjiEntries.h) then gives the kanji worth
// an entry their utility group and coded columns.

#include "editor/DefaultWords.h"
#include "editor/EditionSchema.h"
#include "editor/KanjiEntries.h"
#include "editor/KanjidicImport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

namespace editor {

struct DefaultDatabaseOptions {
    Edition edition = Edition::Zorvane;
    QString outPath;     // the edition database to write (replaced only when the build succeeds)
    QString masterPath;  // empty: a temporary master; an existing file: build from it as it is
    QByteArray kanjidic2Xml;  // kanjidic2.xml, unpacked
    QString kanjidicPath;     // the KANJIDIC text file; may be empty or absent
    QStringList sodLines;     // SOD.txt and SOD2.txt lines, when there are such lists
    QStringList sod2Lines;
    DefaultWordsInput words;  // EDICT and the Russian glosses; empty: no words
    QString groupsFolder;     // where the stock flashcard-group files go; empty: none
};

struct DefaultDatabaseReport {
    bool masterCreated = false;
    int kanjiRows = 0;
    ImportReport kanjidic;
    ImportReport kanjidic2;
    DefaultWordsReport words;  // word figures and the time of every step
    KanjiEntriesReport kanjiEntries;
    QStringList messages;
};

// Master rows 1..N, one per KANJIDIC2 character in file order, seeded with
// code point, strokes, classical radical, utility group, no fresh-change mark
// and the provisional readings and meanings.
void SeedMasterKanji(db::Connection& master, const Kanjidic2File& file);

// The stored forms of the import's readings and meanings for an unedited
// kanji: On readings "a*,*aku*", Kun readings "11*agaru*ageru*" (one stem
// code per reading: a digit, "^" + digit from 10 on), meanings joined by "/"
// with the part separators inside a meaning replaced by look-alikes.
QString ProvisionalOnyomi(const Kanjidic2Entry& e);
QString ProvisionalKunyomi(const Kanjidic2Entry& e);
QString ProvisionalMeanings(const QStringList& meanings);

// The history of data updates that the "Fresh data" page reads from the
// Compounds of kanji 4742 (Zorvane) and 5051 (Velmora): one batch 0 dated by
// the dictionary file. dateOfCreation is "YYYY-MM-DD".
void WriteUpdateHistory(db::Connection& master, const QString& dateOfCreation);
// After the kanji entries: the kanji that have one belong to batch 0 of the
// history (FreshChanges 0), whose row then gives their count.
void MarkFirstDataBatch(db::Connection& master);

// Builds the edition tables from the master into a temporary file beside
// outPath and renames it over outPath when everything succeeded.
// The data's date ("dd/mm/yy") from the master's update history; empty when unknown.
QString DataDateOfMaster(db::Connection& master);

void BuildEditionFile(db::Connection& master, const QString& outPath, Edition edition,
                      const QStringList& sodLines, const QStringList& sod2Lines, QStringList* messages);

// The steps of an edition build in their order, and one step on ctx (its
// edition connection open on the file being built): the table of that name
// replaced from the master. The editor's single builders run the same steps.
QStringList EditionBuildSteps();
void BuildEditionStep(BuildContext& ctx, const QString& step, DefaultWordsReport& words, UnfoldedReport* unfolded);

// What a build started from the editor watches: each builder's progress, and
// each step as it starts (step is then called once more with an empty name
// before the new file replaces the old). Either may throw to stop the build;
// the old file then stays as it was.
struct EditionBuildWatch {
    std::function<void(int position, int maximum)> progress;
    std::function<void(const QString& step)> step;
    QString buildDate;  // BuildContext::buildDate
    BuildHooks hooks;   // BuildContext::hooks
    bool italianMaster = false;  // BuildContext::italianMaster
};
void BuildEditionFile(db::Connection& master, const QString& outPath, Edition edition, const QStringList& sodLines,
                      const QStringList& sod2Lines, QStringList* messages, const EditionBuildWatch& watch);

// The whole run. Throws db::Error (or BuildError) on failure; outPath is then
// left as it was.
void MakeDefaultDatabase(const DefaultDatabaseOptions& options, DefaultDatabaseReport& report);

}  // namespace editor
