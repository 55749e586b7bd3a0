// fontcoverage: for each installed Japanese font, how many of the kanji of
// the dictionary it draws: the JIS X 0208 kanji (numbers 1 to 6355) and the
// others. "mapped" counts what the character map claims, "drawn" what
// leaves ink when rendered; the difference is what a map-only test would
// wrongly accept.
//
//   fontcoverage --db FILE [--family NAME]... [--blank N]
//
// Without --family every family of the font database that supports Japanese
// is measured. --blank N prints up to N characters per font that are mapped
// but drawn blank.

#include "platform/db/Database.h"
#include "toolkit/GlyphInk.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

namespace {

constexpr int JisKanjiCount = 6355;

struct Kanji {
    int number;
    char32_t codePoint;
};

std::vector<Kanji> readKanji(const QString& path) {
    db::Connection conn({QStringLiteral("Database=") + path});
    conn.connect();
    db::Statement st(conn, QStringLiteral("select Nomer, Uncd from Kanji where Uncd > 0 order by Nomer"));
    std::vector<Kanji> out;
    while (st.step()) out.push_back({st.columnInt(0), char32_t(st.columnInt(1))});
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts need a GUI application, but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString dbPath;
    QStringList families;
    int blankSamples = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--db") && i + 1 < args.size()) dbPath = args[++i];
        else if (args[i] == QLatin1String("--family") && i + 1 < args.size()) families << args[++i];
        else if (args[i] == QLatin1String("--blank") && i + 1 < args.size()) blankSamples = args[++i].toInt();
        else {
            std::fprintf(stderr, "usage: fontcoverage --db FILE [--family NAME]... [--blank N]\n");
            return 2;
        }
    }
    if (dbPath.isEmpty()) {
        std::fprintf(stderr, "usage: fontcoverage --db FILE [--family NAME]... [--blank N]\n");
        return 2;
    }
    std::vector<Kanji> kanji;
    try {
        kanji = readKanji(dbPath);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fontcoverage: %s\n", e.what());
        return 1;
    }
    int jisTotal = 0, otherTotal = 0;
    for (const Kanji& k : kanji) (k.number <= JisKanjiCount ? jisTotal : otherTotal)++;
    if (families.isEmpty()) families = QFontDatabase::families(QFontDatabase::Japanese);

    std::printf("%-32s %14s %14s %14s %14s\n", "font", "JIS mapped", "JIS drawn", "other mapped", "other drawn");
    std::printf("%-32s %14d %14d %14d %14d\n", "(kanji in the dictionary)", jisTotal, jisTotal, otherTotal,
                otherTotal);
    for (const QString& family : families) {
        const glyphink::FontInkTester tester(family);
        if (!tester.installed()) {
            std::printf("%-32s not installed\n", qPrintable(family));
            continue;
        }
        int jisMapped = 0, jisDrawn = 0, otherMapped = 0, otherDrawn = 0;
        QString blanks;
        int blankShown = 0;
        for (const Kanji& k : kanji) {
            const glyphink::GlyphVerdict v = tester.check(k.codePoint);
            const bool mapped = v == glyphink::GlyphVerdict::Drawn || v == glyphink::GlyphVerdict::Blank;
            const bool drawn = v == glyphink::GlyphVerdict::Drawn;
            if (k.number <= JisKanjiCount) {
                jisMapped += mapped;
                jisDrawn += drawn;
            } else {
                otherMapped += mapped;
                otherDrawn += drawn;
            }
            if (v == glyphink::GlyphVerdict::Blank && blankShown < blankSamples) {
                char32_t cp[1] = {k.codePoint};
                blanks += QString::fromUcs4(cp, 1);
                ++blankShown;
            }
        }
        std::printf("%-32s %14d %14d %14d %14d\n", qPrintable(family), jisMapped, jisDrawn, otherMapped,
                    otherDrawn);
        if (!blanks.isEmpty()) std::printf("    mapped but blank: %s\n", qPrintable(blanks));
    }
    return 0;
}
