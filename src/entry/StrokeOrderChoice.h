#pragma once
// Which source shows a kanji's stroke-order diagram, where its file or
// address is, and how fast it plays. No widgets: the stroke-order tab asks
// these functions and shows their answers.

#include "entry/StrokeOrderArchive.h"

#include <QString>

#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace entry {

// What the kanji table says about a kanji's diagrams.
struct StrokeOrderAvailability {
    int zizazur = 0;       // 1: the institute has a picture
    int wwwjdic = 0;       // WWWJDIC's picture number, 0 none
    QString kakijun;       // the site's file name; null: no diagram from any source
    int codePoint = 0;     // of the kanji itself
    bool anyDiagram() const { return !kakijun.isNull(); }
};

// The kanji table's row for a kanji; nullopt when there is none.
std::optional<StrokeOrderAvailability> ReadStrokeOrderAvailability(db::Connection& conn, int kanji);

// Base addresses ("https://host"); the fixed paths are added to them. An
// empty base means the source is not asked over the network at all.
struct StrokeOrderAddresses {
    QString institute;
    QString wwwjdic;
    QString kakijun;
    QString archive;  // the archive's folder: "<base>/desc.txt", "<base>/0", ...
};

// The preferred source as the settings keep it.
enum StrokeOrderPreference : int {
    PreferOwn = 0,        // this program's diagrams first
    PreferWwwjdic = 1,
    PreferKakijun = 2,
    PreferInstitute = 3,
};

struct StrokeOrderChoice {
    int source = -1;                     // -1: none can be shown
    std::array<bool, SourceCount> enabled{};  // buttons the user may pick
};

// The program's own diagram when it is preferred and cached; else the
// outside source the preference and the kanji's diagrams name (WWWJDIC
// preferred: WWWJDIC, the institute, the site; none or the institute
// preferred: the institute, WWWJDIC, the site; the site preferred: the site).
// When that one cannot be asked for (online with no address) or the kanji
// lacks it, the own diagram stands in if cached; else that outside source is
// still the choice. -1 only when the kanji has no diagram at all.
StrokeOrderChoice ChooseStrokeOrderSource(int preference, const StrokeOrderAvailability& a, bool online,
                                          const StrokeOrderAddresses& addresses, bool ownDiagramCached);

// The network address of a source's diagram; empty when its base is empty
// or the source is the program's own.
QString OnlineDiagramAddress(int source, const StrokeOrderAvailability& a, const StrokeOrderAddresses& addresses);

// "<cacheFolder>/<source>_<kanji>.gif".
QString CachedDiagramPath(const QString& cacheFolder, int source, int kanji);

// The path of one archive part or the description under the archive's base.
QString ArchiveAddress(const QString& base, int part);  // part -1: the description
// The archive's folder on the server the setting names; empty without one.
QString ArchiveFolderOnServer(const QString& server);

// The playing speed for the speed bar's value 0..10: 0.25 at 0, 1 at 5, 4 at 10.
double StrokeOrderSpeedup(int barValue);

// WWWJDIC's number as its address writes it: at least four digits.
QString WwwjdicNumberText(int number);

}  // namespace entry
