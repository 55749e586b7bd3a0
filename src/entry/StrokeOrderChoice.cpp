#include "entry/StrokeOrderChoice.h"

#include "platform/db/Database.h"

#include <QDir>

#include <algorithm>

namespace entry {

namespace {

bool hasDiagram(int source, const StrokeOrderAvailability& a) {
    switch (source) {
    case SourceInstitute: return a.zizazur != 0;
    case SourceWwwjdic: return a.wwwjdic != 0;
    // An empty file name names no diagram on the site: its button is
    // disabled rather than offering a request that must fail.
    case SourceKakijun: return !a.kakijun.isEmpty();
    default: return false;
    }
}

const QString& baseOf(int source, const StrokeOrderAddresses& addresses) {
    static const QString none;
    switch (source) {
    case SourceInstitute: return addresses.institute;
    case SourceWwwjdic: return addresses.wwwjdic;
    case SourceKakijun: return addresses.kakijun;
    default: return none;
    }
}

// The outside source the preference names, falling back by what the kanji
// has: WWWJDIC, else the institute, else the site; with no preference (or
// the institute) the institute, else WWWJDIC, else the site.
int outsideChoice(int preference, const StrokeOrderAvailability& a) {
    switch (preference) {
    case PreferKakijun: return SourceKakijun;
    case PreferWwwjdic:
        if (a.wwwjdic != 0) return SourceWwwjdic;
        return a.zizazur == 1 ? SourceInstitute : SourceKakijun;
    default:
        if (a.zizazur == 1) return SourceInstitute;
        return a.wwwjdic != 0 ? SourceWwwjdic : SourceKakijun;
    }
}

QString withoutTrailingSlash(QString base) {
    base = base.trimmed();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base;
}

}  // namespace

std::optional<StrokeOrderAvailability> ReadStrokeOrderAvailability(db::Connection& conn, int kanji) {
    db::Statement st(conn, QStringLiteral("Select SodZizazur,SodKakijun,SodWWWJDIC,Uncd from Kanji where Nomer=?"));
    st.bind(1, kanji);
    if (!st.step()) return std::nullopt;
    StrokeOrderAvailability a;
    a.zizazur = st.isNull(0) ? 0 : st.columnInt(0);
    if (!st.isNull(1)) {
        a.kakijun = st.columnText(1);
        if (a.kakijun.isNull()) a.kakijun = QStringLiteral("");
    }
    a.wwwjdic = st.isNull(2) ? 0 : st.columnInt(2);
    a.codePoint = st.isNull(3) ? 0 : st.columnInt(3);
    return a;
}

StrokeOrderChoice ChooseStrokeOrderSource(int preference, const StrokeOrderAvailability& a, bool online,
                                          const StrokeOrderAddresses& addresses, bool ownDiagramCached) {
    StrokeOrderChoice c;
    if (!a.anyDiagram()) return c;
    for (int s : {SourceInstitute, SourceWwwjdic, SourceKakijun}) c.enabled[size_t(s)] = hasDiagram(s, a);
    c.enabled[SourceKanjiVG] = ownDiagramCached;

    if (preference == PreferOwn && ownDiagramCached) {
        c.source = SourceKanjiVG;
        return c;
    }
    const int outside = outsideChoice(preference, a);
    // The program's own diagram stands in for an outside one that cannot be
    // asked for here: online with no address set, or not in the database.
    // Without it the outside source is tried all the same: online its
    // failure is the request's, offline its file is not found.
    const bool askable = c.enabled[size_t(outside)] && (!online || !baseOf(outside, addresses).trimmed().isEmpty());
    c.source = askable || !ownDiagramCached ? outside : int(SourceKanjiVG);
    return c;
}

QString OnlineDiagramAddress(int source, const StrokeOrderAvailability& a, const StrokeOrderAddresses& addresses) {
    const QString base = withoutTrailingSlash(baseOf(source, addresses));
    if (base.isEmpty()) return {};
    switch (source) {
    case SourceInstitute:
        return base + QStringLiteral("/images/kanji/") +
               QStringLiteral("%1").arg(a.codePoint, 4, 16, QLatin1Char('0')).toUpper() + QStringLiteral(".gif");
    case SourceWwwjdic: return base + QStringLiteral("/cgi-bin/wwwjdic/dispgif?") + WwwjdicNumberText(a.wwwjdic);
    case SourceKakijun:
        // The file name comes from the database: keep it to one path segment.
        if (a.kakijun.isEmpty() || a.kakijun.contains(QLatin1Char('/')) || a.kakijun.contains(QLatin1Char('?')) ||
            a.kakijun.contains(QLatin1Char('#')) || a.kakijun.contains(QLatin1String("..")))
            return {};
        return base + QStringLiteral("/gif/") + a.kakijun + QStringLiteral(".gif");
    default: return {};
    }
}

QString CachedDiagramPath(const QString& cacheFolder, int source, int kanji) {
    return QDir(cacheFolder).filePath(CacheFileName(source, kanji));
}

QString ArchiveAddress(const QString& base, int part) {
    const QString b = withoutTrailingSlash(base);
    if (b.isEmpty()) return {};
    return b + QLatin1Char('/') + (part < 0 ? QStringLiteral("desc.txt") : QString::number(part));
}

QString ArchiveFolderOnServer(const QString& server) {
    const QString s = withoutTrailingSlash(server.trimmed());
    return s.isEmpty() ? QString() : s + QStringLiteral("/mobile/SOD");
}

double StrokeOrderSpeedup(int barValue) {
    const int v = std::clamp(barValue, 0, 10);
    return v > 5 ? (v - 5) * 0.6 + 1 : (v - 5) * 0.15 + 1;
}

QString WwwjdicNumberText(int number) { return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')); }

}  // namespace entry
