/*
 * Maps family names from settings to fonts that are installed, and checks by drawing whether a
 * font places combining marks properly. A name leads to a row of a constant table, and the row's
 * candidates are tried in order against a predicate, which by default is a cached question to Qt's
 * font database. The cached answers are shared by all callers and guarded by mutexes; they have to
 * be forgotten when the program adds a font. The mark check uses the same table to find a
 * replacement family. Drawing and font queries need a running Qt GUI application.
 */
#include "settings/FontTable.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <array>

namespace fonttable {
namespace {

// Family names that stand for a role, as the defaults and older settings
// files spell them.
constexpr std::array<const char*, 3> kMinchoNames = {"MS Mincho", "ＭＳ 明朝", "MS PMincho"};
// Case folding does not turn full-width letters into ASCII ones, so the Japanese spelling needs
// its own entry beside "MS Gothic".
constexpr std::array<const char*, 4> kGothicNames = {"MS Gothic", "ＭＳ ゴシック", "MS PGothic", "MS UI Gothic"};
constexpr std::array<const char*, 2> kKaishoNames = {"ackaisyo", "英椎楷書"};
constexpr std::array<const char*, 2> kGyoshoNames = {"acgyosyo", "英椎行書"};
// The first name is also the first candidate of its row, so resolving it again after it has been
// resolved gives the same family.
constexpr std::array<const char*, 2> kSoshoNames = {"KouzanBrushFontSousyo", "衡山毛筆フォント草書"};
constexpr std::array<const char*, 2> kHandNames = {"beautiful font", "美人の字"};
constexpr std::array<const char*, 1> kStrokeOrderNames = {"KanjiStrokeOrders"};
constexpr std::array<const char*, 1> kSerifNames = {"Times New Roman"};
constexpr std::array<const char*, 2> kSansNames = {"Arial", "MS Sans Serif"};
constexpr std::array<const char*, 2> kUiNames = {"Tahoma", "Segoe UI"};

// Installed families, best first.
constexpr std::array<Candidate, 2> kMincho = {{{"Noto Serif CJK JP", "fonts-noto-cjk"},
                                               {"IPAexMincho", "fonts-ipaexfont"}}};
constexpr std::array<Candidate, 2> kGothic = {{{"Noto Sans CJK JP", "fonts-noto-cjk"},
                                               {"IPAexGothic", "fonts-ipaexfont"}}};
constexpr std::array<Candidate, 2> kKaisho = {{{"KouzanBrushFont", "fonts-kouzan-mouhitsu"},
                                               {"AoyagiKouzanFontT", "fonts-aoyagi-kouzan-t"}}};
// The second candidate is the same as for Kaisho, so with only that font installed both roles are
// drawn alike.
constexpr std::array<Candidate, 2> kGyosho = {{{"KouzanBrushFontGyousyo", "fonts-kouzan-mouhitsu"},
                                               {"AoyagiKouzanFontT", "fonts-aoyagi-kouzan-t"}}};
constexpr std::array<Candidate, 2> kSosho = {{{"KouzanBrushFontSousyo", "fonts-kouzan-mouhitsu"},
                                              {"AoyagiSosekiFont2", "fonts-aoyagi-soseki"}}};
constexpr std::array<Candidate, 2> kHand = {{{"SetoFont", "fonts-seto"},
                                             {"AoyagiSosekiFont2", "fonts-aoyagi-soseki"}}};
constexpr std::array<Candidate, 1> kStrokeOrder = {{{"KanjiStrokeOrders", "fonts-kanjistrokeorders"}}};
constexpr std::array<Candidate, 2> kSerif = {{{"Liberation Serif", "fonts-liberation2"},
                                              {"DejaVu Serif", "fonts-dejavu-core"}}};
constexpr std::array<Candidate, 2> kSans = {{{"Liberation Sans", "fonts-liberation2"},
                                             {"DejaVu Sans", "fonts-dejavu-core"}}};
// The same two families as in kSans, but in the opposite order: with both installed, "Tahoma" and
// "Arial" give different fonts.
constexpr std::array<Candidate, 2> kUi = {{{"DejaVu Sans", "fonts-dejavu-core"},
                                           {"Liberation Sans", "fonts-liberation2"}}};

// The rows hold spans over the constant arrays above, not copies, and pointers to rows are handed
// out, so all of this has to live as long as the program. Each FontRole has one row here;
// withFamilyDrawingMarks() relies on that and uses the Latin rows without a null check.
const std::array<FontRow, 10> kRows = {{
    {FontRole::Mincho, "Mincho", kMinchoNames, kMincho},
    {FontRole::Gothic, "Gothic", kGothicNames, kGothic},
    {FontRole::Kaisho, "Kaisho", kKaishoNames, kKaisho},
    {FontRole::Gyosho, "Gyosho", kGyoshoNames, kGyosho},
    {FontRole::Sosho, "Sosho", kSoshoNames, kSosho},
    {FontRole::Hand, "Hand", kHandNames, kHand},
    {FontRole::StrokeOrder, "StrokeOrder", kStrokeOrderNames, kStrokeOrder},
    {FontRole::LatinSerif, "LatinSerif", kSerifNames, kSerif},
    {FontRole::LatinSans, "LatinSans", kSansNames, kSans},
    {FontRole::LatinUi, "LatinUi", kUiNames, kUi},
}};

}  // namespace

std::span<const FontRow> rows() { return kRows; }

const FontRow* rowForRole(FontRole role) {
    for (const FontRow& row : kRows)
        if (row.role == role) return &row;
    return nullptr;
}

namespace {
// The rows' names folded once: the defaults resolve every record's family
// at each start, and decoding the names again for each was a good part of it.
struct FoldedName {
    QString name;
    // Points into kRows, which is never changed, so it stays valid.
    const FontRow* row;
};
// Built at the first call, which C++ makes safe for several threads at once. The list keeps the
// order of the rows, so a name entered in two rows would go to the earlier one.
const QList<FoldedName>& foldedNames() {
    static const QList<FoldedName> names = [] {
        QList<FoldedName> list;
        for (const FontRow& row : kRows)
            for (const char* n : row.names) list << FoldedName{QString::fromUtf8(n).toCaseFolded(), &row};
        return list;
    }();
    return names;
}
}  // namespace

const FontRow* rowForName(const QString& family) {
    // Outer spaces and case are ignored: " ms gothic " finds the Gothic row. Names are otherwise
    // compared whole, so "MS Gothic Bold" finds none.
    const QString name = family.trimmed().toCaseFolded();
    for (const FoldedName& n : foldedNames())
        if (n.name == name) return n.row;
    return nullptr;
}

QSet<QString> foldedFamilyList(const QStringList& families) {
    QSet<QString> folded;
    folded.reserve(families.size());
    for (const QString& f : families) folded.insert(f.toCaseFolded());
    return folded;
}

bool installedByList(const QString& family, const QSet<QString>& listed, const InstalledPredicate& databaseAnswer) {
    // An empty name is refused before the predicate is asked, so the answer does not depend on
    // what the predicate makes of it.
    if (family.isEmpty()) return false;
    if (listed.contains(family.toCaseFolded())) return true;
    // An empty predicate counts as "not installed"; calling an empty std::function would throw.
    return databaseAnswer && databaseAnswer(family);
}

namespace {
// Each answer of QFontDatabase::hasFamily costs a fontconfig substitution
// (it resolves the name as an alias first, even a family's own name); the
// installed families do not change while the program runs, but for its own
// fonts. The database's list of names answers for the families in it.
struct InstalledFamilies {
    // Guards the three members below; hold it for every access to them.
    QMutex mutex;
    // Keyed by the name exactly as asked, so two spellings of one family have an entry each.
    QHash<QString, bool> known;
    QSet<QString> listed;
    // Tells a list that was read from one that was not, so that the list is stored only once until
    // it is forgotten.
    bool listRead = false;
};
InstalledFamilies& installedFamilies() {
    static InstalledFamilies f;
    return f;
}
bool askDatabase(const QString& family) { return QFontDatabase::hasFamily(family); }
// The database's names, but for the generic families Qt lists beside the
// installed ones (hasFamily does not count them as installed).
QSet<QString> databaseFamilyNames() {
    QSet<QString> names = foldedFamilyList(QFontDatabase::families());
    // The set is already folded, so the names to remove have to be in lower case.
    for (const char* generic : {"serif", "sans serif", "monospace"}) names.remove(QString::fromLatin1(generic));
    return names;
}
}  // namespace

// Looks in the cache under the lock, asks the database without it, then locks again to store the
// answer. The slow question thus does not hold up other threads; two of them may ask for the same
// family at once, and both then store an answer.
bool isInstalledInFontDatabase(const QString& family) {
    if (family.isEmpty()) return false;
    InstalledFamilies& f = installedFamilies();
    QSet<QString> listed;
    {
        const QMutexLocker lock(&f.mutex);
        if (const auto it = f.known.constFind(family); it != f.known.cend()) return *it;
        // The copy shares its data with the stored set, so it is cheap, and it can be used after
        // the lock is released.
        if (f.listRead) listed = f.listed;
    }
    if (listed.isEmpty()) listed = databaseFamilyNames();
    const bool installed = installedByList(family, listed, askDatabase);
    const QMutexLocker lock(&f.mutex);
    if (!f.listRead) {
        f.listed = listed;
        f.listRead = true;
    }
    f.known.insert(family, installed);
    return installed;
}

// To be called after a font is added at run time: a family asked for earlier would otherwise go on
// being reported as missing. The list is dropped too and read afresh at the next question.
void forgetInstalledFamilies() {
    InstalledFamilies& f = installedFamilies();
    const QMutexLocker lock(&f.mutex);
    f.known.clear();
    f.listed.clear();
    f.listRead = false;
}

static QString firstInstalled(const FontRow& row, const InstalledPredicate& installed) {
    for (const Candidate& c : row.candidates) {
        const QString f = QString::fromUtf8(c.family);
        if (installed(f)) return f;
    }
    return {};
}

QString resolveRole(FontRole role, const InstalledPredicate& installed) {
    const FontRow* row = rowForRole(role);
    return row ? firstInstalled(*row, installed) : QString();
}

// With only IPAexGothic installed, "MS Gothic" gives "IPAexGothic"; with neither candidate
// installed it gives "Noto Sans CJK JP". For a name outside the table the predicate is not asked
// at all. A resolved name may be passed in again, as TFontSpec::toQFont() does with the families
// InitializeFonts() has stored.
QString resolveFontFamily(const QString& family, const InstalledPredicate& installed) {
    const FontRow* row = rowForName(family);
    if (!row) return family;
    const QString found = firstInstalled(*row, installed);
    // Needs a row with at least one candidate, since front() of an empty span is undefined.
    return found.isEmpty() ? QString::fromUtf8(row->candidates.front().family) : found;
}

QString japaneseFallbackFamily(const InstalledPredicate& installed) {
    return resolveRole(FontRole::Gothic, installed);
}

// Collects the packages in order of preference without asking what is installed; a package
// shipping two candidates of the role would be named once.
QStringList packagesForRole(FontRole role) {
    QStringList packages;
    if (const FontRow* row = rowForRole(role))
        for (const Candidate& c : row->candidates)
            if (!packages.contains(QString::fromUtf8(c.package))) packages << QString::fromUtf8(c.package);
    return packages;
}

namespace {

// The pixels a text adds to those of its first character when both are
// drawn on one baseline: inside the line (ascent to descent) and outside.
struct AddedInk {
    int inside = 0;
    int outside = 0;
};

AddedInk inkAddedByMark(const QFont& font, const QString& cluster) {
    const QFontMetrics fm(font);
    // At least 1, so that the picture below always has some rows even for a font reporting no
    // height.
    const int h = std::max(1, fm.height());
    const auto draw = [&](const QString& text) {
        // A line of room above and below, where a misplaced mark lands.
        QImage image(fm.horizontalAdvance(cluster) + 2 * h, 3 * h, QImage::Format_RGB32);
        // A new QImage holds undefined pixels; without the fill the two pictures could differ by
        // chance.
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        // The line takes up the middle third of the picture. With a height of 20 and an ascent of
        // 16 the baseline is at 36, and rows 20 to 39 are the line.
        p.drawText(h, h + fm.ascent(), text);
        return image;
    };
    const QImage with = draw(cluster);
    // The picture's size comes from the whole cluster in both calls, so the two can be compared
    // pixel by pixel.
    const QImage without = draw(cluster.left(1));
    AddedInk ink;
    for (int y = 0; y < with.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(with.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(without.constScanLine(y));
        // Any differing pixel counts as ink of the mark, also where the font draws letter and mark
        // as one changed glyph.
        for (int x = 0; x < with.width(); ++x)
            if (a[x] != b[x]) ++(y >= h && y < 2 * h ? ink.inside : ink.outside);
    }
    return ink;
}

// Each letter of the text with the combining marks that follow it.
QStringList markedClusters(const QString& text) {
    QStringList clusters;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i + 1;
        while (end < text.size() && text.at(end).category() == QChar::Mark_NonSpacing) ++end;
        // Letters without a mark are left out, and so is a mark at the start of the text that has
        // no letter before it.
        if (end > i + 1 && text.at(i).category() != QChar::Mark_NonSpacing) clusters << text.mid(i, end - i);
        i = end;
    }
    clusters.removeDuplicates();
    return clusters;
}

}  // namespace

bool drawsCombiningMarks(const QFont& font, const QString& text) {
    // A few tiny pictures per letter and size, asked again at each kanji.
    static QMutex mutex;
    static QHash<QString, bool> known;
    for (const QString& cluster : markedClusters(text)) {
        // The font's key includes size and style, so each size of a family is tested on its own.
        const QString key = font.key() + QLatin1Char('|') + cluster;
        {
            // Held for the lookup only; the drawing below runs without it.
            const QMutexLocker lock(&mutex);
            if (const auto it = known.constFind(key); it != known.cend()) {
                if (!*it) return false;
                continue;
            }
        }
        const AddedInk ink = inkAddedByMark(font, cluster);
        // No added ink at all means the mark was not drawn, and a single pixel outside the line
        // already fails: 12 inside and 0 outside passes, 12 and 1 does not.
        const bool drawn = ink.inside > 0 && ink.outside == 0;
        const QMutexLocker lock(&mutex);
        known.insert(key, drawn);
        if (!drawn) return false;
    }
    return true;
}

QFont withFamilyDrawingMarks(const QFont& font, const QString& text, const InstalledPredicate& installed) {
    if (drawsCombiningMarks(font, text)) return font;
    const QStringList families = font.families().isEmpty() ? QStringList{font.family()} : font.families();
    const QString own = families.value(0);
    QList<const FontRow*> latin = {rowForRole(FontRole::LatinUi), rowForRole(FontRole::LatinSans),
                                   rowForRole(FontRole::LatinSerif)};
    // Looks for the row the current family is a candidate of. "DejaVu Sans" stands in two rows and
    // is found in LatinUi, which comes first.
    const auto ownRow = std::find_if(latin.cbegin(), latin.cend(), [&](const FontRow* row) {
        return std::any_of(row->candidates.begin(), row->candidates.end(), [&](const Candidate& c) {
            return own.compare(QString::fromUtf8(c.family), Qt::CaseInsensitive) == 0;
        });
    });
    // For "Liberation Serif" the order becomes LatinSerif, LatinUi, LatinSans, so a similar face
    // is tried before the others.
    if (ownRow != latin.cend()) latin.move(ownRow - latin.cbegin(), 0);
    for (const FontRow* row : latin)
        for (const Candidate& c : row->candidates) {
            const QString family = QString::fromUtf8(c.family);
            // The font's own family has just failed the test above, so trying it again would be
            // wasted.
            if (family.compare(own, Qt::CaseInsensitive) == 0 || !installed(family)) continue;
            QFont other = font;
            QStringList others = families;
            // Only the first family is replaced; the rest, such as the Japanese fallback, stays
            // behind it.
            others[0] = family;
            other.setFamilies(others);
            if (drawsCombiningMarks(other, text)) return other;
        }
    return font;
}

}  // namespace fonttable
