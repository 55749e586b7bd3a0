// Sheet cells kept on disk: a run that reads them draws exactly what a run
// that renders them draws, whatever state the file is in.

#include "GlyphTestSupport.h"

#include "data/CodeBook.h"
#include "toolkit/GlyphCellCache.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphSheetCache.h"
#include "toolkit/GlyphSheets.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QRawFont>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct Cell {
    int key;
    int cell;
};
// Kanji, elements (their shapes come from the code book), a cell past the
// kanji of Glyphs48 and kana: both placements and three sizes.
const std::vector<Cell> kCells = {
    {SheetGlyphs24, 0}, {SheetGlyphs24, 1500}, {SheetGlyphs24, 6355}, {SheetGlyphs24, 6400},
    {SheetGlyphs48, 99}, {SheetGlyphs48Rad, 40}, {SheetHiragana, 2}, {SheetKatakana16, 20},
};
// Drawn through a coloured copy that keeps no cells, as the radical table does.
const std::vector<Cell> kUnkeptCells = {{SheetGlyphs24, 3000}, {SheetGlyphs48, 4000}};
constexpr QRgb kColour = 0xFF2040A0;

// Every test cell from fresh sheets, kept and unkept.
std::vector<QImage> DrawCells()
{
    ResetGlyphSheets();
    std::vector<QImage> images;
    for (const Cell& c : kCells)
        images.push_back(GlyphSheetFor(c.key)->cellImage(c.cell));
    for (const Cell& c : kUnkeptCells) {
        GlyphSheet* sheet = GlyphSheetInColor(c.key, kColour);
        QImage image(sheet->cellSize(), sheet->cellSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        sheet->drawCellUnkept(p, c.cell, QRectF(image.rect()));
        p.end();
        images.push_back(image);
    }
    return images;
}

QString CellFile(const QString& folder, const char* sheet) { return folder + QLatin1Char('/') + sheet + ".cells"; }

void Overwrite(const QString& path, qint64 at, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(at));
    f.write(bytes);
}

class GlyphSheetCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ClearElementGlyphShapes();
        FillElementGlyphShapes(ShippedCodeBook());
    }
    void TearDown() override
    {
        SetGlyphSheetCacheFolder(QString());
        SetGlyphSheetFamily(QString());
        ClearElementGlyphShapes();
    }
    QTemporaryDir m_dir;
};

TEST_F(GlyphSheetCache, CellsReadBackDrawAsRenderedWhateverTheFileHolds)
{
    const int allCells = int(kCells.size() + kUnkeptCells.size());
    struct Case {
        const char* what;
        // Damages the files an earlier run left, or changes what the cells show.
        std::function<void(const QString& folder)> before;
        // Cells rendered from the font in the run that reads the files.
        int rendered;
        // Every cell is drawn by the sheets' font: the files keep them all.
        bool allKept = true;
    };
    const std::vector<Case> cases = {
        {"no file yet", [](const QString& folder) { QFile::remove(CellFile(folder, "Glyphs24")); }, 5},
        {"the files of an earlier run", [](const QString&) {}, 0},
        {"a file cut short",
         [](const QString& folder) {
             QFile f(CellFile(folder, "Glyphs24"));
             ASSERT_TRUE(f.resize(f.size() - 100));
         },
         1},
        {"one cell's pixels changed",
         [](const QString& folder) {
             QFile f(CellFile(folder, "Glyphs48"));
             Overwrite(CellFile(folder, "Glyphs48"), f.size() - 1000, "\x7f\x01");
         },
         1},
        {"a damaged header",
         [](const QString& folder) { Overwrite(CellFile(folder, "Glyphs24"), 20, "XX"); }, 5},
        {"not a cell file at all",
         [](const QString& folder) {
             QFile f(CellFile(folder, "Hiragana"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(300, '\x55'));
         },
         1},
        {"an element drawn with another shape",
         [](const QString&) { SetElementGlyphShape(GlyphSheetNumber(SheetGlyphs48Rad, 40), QStringLiteral("口")); },
         1},
        // It lacks some element shapes, which other fonts draw; those are never kept.
        {"another font", [](const QString&) { SetGlyphSheetFamily(QStringLiteral("IPAexGothic")); }, allCells,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier run leaves its files.
        SetGlyphSheetFamily(QString());
        ClearElementGlyphShapes();
        FillElementGlyphShapes(ShippedCodeBook());
        SetGlyphSheetCacheFolder(m_dir.path());
        DrawCells();
        SaveGlyphSheetCaches();
        ASSERT_TRUE(QFile::exists(CellFile(m_dir.path(), "Glyphs24")));
        c.before(m_dir.path());
        SetGlyphSheetCacheFolder(QString());
        const std::vector<QImage> rendered = DrawCells();

        SetGlyphSheetCacheFolder(m_dir.path());
        const long long before = GlyphCellsRendered();
        const std::vector<QImage> read = DrawCells();
        EXPECT_EQ(GlyphCellsRendered() - before, c.rendered);
        ASSERT_EQ(read.size(), rendered.size());
        for (size_t i = 0; i < read.size(); ++i) {
            EXPECT_FALSE(read[i].isNull());
            EXPECT_TRUE(read[i] == rendered[i]) << "cell " << i;
        }
        // What was rendered is written back: the next run renders nothing.
        SaveGlyphSheetCaches();
        const long long again = GlyphCellsRendered();
        EXPECT_TRUE(DrawCells() == rendered);
        if (c.allKept) {
            EXPECT_EQ(GlyphCellsRendered(), again);
        }
    }
}

// Stored pixel values of two pictures that differ.
int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += reinterpret_cast<const QRgb*>(a.constScanLine(y))[x] !=
                 reinterpret_cast<const QRgb*>(b.constScanLine(y))[x];
    return n;
}

// Cells drawn unkept from the kept files leave on a clear picture what the
// painter leaves drawing the kept cell, in either picture format, and read
// nothing from the font.
TEST_F(GlyphSheetCache, UnkeptCellsFromTheFilesLeaveWhatThePainterLeaves)
{
    SetGlyphSheetCacheFolder(m_dir.path());
    DrawCells();
    SaveGlyphSheetCaches();
    const QImage::Format formats[] = {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied};
    const QRgb colours[] = {kColour, 0x80C03010, 0xFF000000};
    for (const Cell& c : kCells) {
        if (IsKanaSheetKey(c.key))
            continue;
        for (QImage::Format format : formats)
            for (QRgb colour : colours) {
                SCOPED_TRACE(testing::Message() << c.key << " " << c.cell << " " << format << " " << colour);
                ResetGlyphSheets();
                GlyphSheet* sheet = GlyphSheetInColor(c.key, colour);
                const QRectF target(2, 3, sheet->cellSize(), sheet->cellSize());
                auto drawn = [&](bool keep) {
                    const QSize size(sheet->cellSize() + 6, sheet->cellSize() + 6);
                    return glyphtest::drawnCell(sheet, c.cell, target, size, format, keep);
                };
                const long long before = GlyphCellsRendered();
                const QImage unkept = drawn(false);
                EXPECT_EQ(GlyphCellsRendered(), before);
                EXPECT_EQ(DifferingPixels(unkept, drawn(true)), 0);
            }
    }
}

// The loose glyph pictures (cells the sheets do not hold, glyphs of a display
// font) read back from their files are the pictures rendered from the font.
struct LooseCase {
    QString text;
    int cellSize;  // a loose sheet cell; 0: a glyph of kDisplayFont
};
const std::vector<LooseCase> kLoose = {
    {QStringLiteral("語"), 24}, {QStringLiteral("鬱"), 48}, {QStringLiteral("ゐ"), 16},
    {QStringLiteral(" "), 24},  // no ink: an empty picture
    {QStringLiteral("語"), 0},  {QStringLiteral("ぎ"), 0},  {QStringLiteral("Ag"), 0},
};

QFont DisplayFont()
{
    QFont f(QStringLiteral("Noto Serif CJK JP"));
    f.setPixelSize(22);
    return f;
}

struct LoosePicture {
    QImage coverage;
    QPointF origin;
    bool operator==(const LoosePicture&) const = default;
};

std::vector<LoosePicture> DrawLoose()
{
    GlyphCells().clear();
    std::vector<LoosePicture> out;
    for (const LooseCase& c : kLoose) {
        const GlyphCellCache::Cell& cell =
            c.cellSize > 0 ? GlyphCells().sheetCell(c.text, c.cellSize) : GlyphCells().fontCell(c.text, DisplayFont());
        out.push_back({cell.coverage, cell.origin});
    }
    return out;
}

TEST_F(GlyphSheetCache, LooseGlyphPicturesReadBackAsRendered)
{
    SetGlyphSheetCacheFolder(QString());
    const std::vector<LoosePicture> rendered = DrawLoose();
    ASSERT_FALSE(rendered[0].coverage.isNull());
    EXPECT_TRUE(rendered[3].coverage.isNull());
    const auto files = [this] {
        return QDir(m_dir.path()).entryList({QStringLiteral("Loose*.cells"), QStringLiteral("Font-*.cells")}).size();
    };
    struct Case {
        const char* what;
        std::function<void(const QString& folder)> before;
        long long renderedAgain;
    };
    const std::vector<Case> cases = {
        {"the files of an earlier run", [](const QString&) {}, 0},
        {"a picture's bytes changed",
         [](const QString& folder) {
             const QString path = folder + QStringLiteral("/Loose48.cells");
             QFile f(path);
             Overwrite(path, f.size() - 300, "\x01\x02\x03");
         },
         1},
        {"a file cut short",
         [](const QString& folder) {
             const QStringList fonts = QDir(folder).entryList({QStringLiteral("Font-*.cells")});
             ASSERT_EQ(fonts.size(), 1);
             QFile f(folder + QLatin1Char('/') + fonts.front());
             ASSERT_TRUE(f.resize(f.size() - 10));
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drawing without a folder closes the files of the last one.
        SetGlyphSheetCacheFolder(QString());
        DrawLoose();
        for (const QString& f : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.path() + QLatin1Char('/') + f);
        SetGlyphSheetCacheFolder(m_dir.path());
        EXPECT_TRUE(DrawLoose() == rendered);
        SaveGlyphSheetCaches();
        // Three loose cell sizes and one font.
        EXPECT_EQ(files(), 4);
        c.before(m_dir.path());
        // A later run opens them anew.
        SetGlyphSheetCacheFolder(QString());
        DrawLoose();
        SetGlyphSheetCacheFolder(m_dir.path());
        const long long before = GlyphCells().rendered();
        EXPECT_TRUE(DrawLoose() == rendered);
        EXPECT_EQ(GlyphCells().rendered() - before, c.renderedAgain);
    }
}

// A text the sheets' font lacks is drawn by another font, which the file's
// key does not name: never kept, rendered every time.
TEST_F(GlyphSheetCache, LooseCellsOfAnotherFontAreNotKept)
{
    SetGlyphSheetCacheFolder(m_dir.path());
    const QString text = QStringLiteral("א");
    GlyphCells().clear();
    const QImage first = GlyphCells().sheetCell(text, 24).coverage;
    ASSERT_FALSE(first.isNull());
    SaveGlyphSheetCaches();
    SetGlyphSheetCacheFolder(QString());
    GlyphCells().sheetCell(text, 24);
    SetGlyphSheetCacheFolder(m_dir.path());
    GlyphCells().clear();
    const long long before = GlyphCells().rendered();
    EXPECT_TRUE(GlyphCells().sheetCell(text, 24).coverage == first);
    EXPECT_EQ(GlyphCells().rendered() - before, 1);
}

// A kept glyph picture copied onto a clear picture leaves what the painter
// leaves (a clip over the whole picture makes the painter blend it).
TEST_F(GlyphSheetCache, KeptGlyphPicturesLeaveWhatThePainterLeaves)
{
    const QImage::Format formats[] = {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied};
    const QRgb colours[] = {kColour, 0x80C03010, 0xFF000000};
    for (const LooseCase& c : kLoose)
        for (QImage::Format format : formats)
            for (QRgb colour : colours) {
                SCOPED_TRACE(testing::Message() << c.text.toStdString() << " " << c.cellSize << " " << format << " "
                                                << colour);
                const GlyphCellCache::Cell cell =
                    c.cellSize > 0 ? GlyphCells().sheetCell(c.text, c.cellSize) : GlyphCells().fontCell(c.text, DisplayFont());
                auto drawn = [&](bool clipped) {
                    QImage image(60, 60, format);
                    image.fill(Qt::transparent);
                    QPainter p(&image);
                    if (clipped)
                        p.setClipRect(image.rect());
                    if (c.cellSize > 0)
                        GlyphCellCache::drawScaled(p, cell, c.cellSize, QRectF(4, 5, c.cellSize, c.cellSize), colour);
                    else
                        GlyphCellCache::draw(p, cell, QPointF(4, 5), colour);
                    return image;
                };
                const QImage direct = drawn(false);
                EXPECT_EQ(DifferingPixels(direct, drawn(true)), 0);
                EXPECT_EQ(glyphtest::inkBounds(direct, 0).isEmpty(), cell.coverage.isNull());
            }
}

// The raw font the glyph pictures and the kept files' keys are made from is
// the one Qt gives for Japanese text in that font: the same face at the same
// size, the same outlines; also for a family without Japanese, whose raw
// font is another family's.
TEST_F(GlyphSheetCache, RawFontsAreTheOnesQtGivesForJapanese)
{
    auto font = [](QStringList families, int pixelSize, bool bold = false, bool noHinting = false) {
        QFont f;
        f.setFamilies(families);
        f.setPixelSize(pixelSize);
        f.setBold(bold);
        if (noHinting)
            f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    };
    const QString sheets = GlyphSheetFamily();
    const QFont fonts[] = {
        font({sheets, QStringLiteral("Noto Sans CJK JP")}, 24, false, true),
        font({sheets}, 48, false, true),
        font({QStringLiteral("Noto Serif CJK JP")}, 22),
        font({QStringLiteral("Noto Sans CJK JP")}, 24, true),
        font({QStringLiteral("DejaVu Sans")}, 24),
        font({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Serif CJK JP")}, 16),
    };
    for (const QFont& f : fonts) {
        SCOPED_TRACE(f.key().toStdString());
        const QRawFont ours = JapaneseRawFont(f);
        const QRawFont qts = QRawFont::fromFont(f, QFontDatabase::Japanese);
        ASSERT_TRUE(qts.isValid());
        ASSERT_TRUE(ours.isValid());
        EXPECT_EQ(ours.familyName(), qts.familyName());
        EXPECT_EQ(ours.styleName(), qts.styleName());
        EXPECT_EQ(ours.pixelSize(), qts.pixelSize());
        EXPECT_EQ(ours.weight(), qts.weight());
        EXPECT_EQ(ours.hintingPreference(), qts.hintingPreference());
        EXPECT_EQ(ours.fontTable("head"), qts.fontTable("head"));
        const QString text = QStringLiteral("語あ⺩罒");
        for (char32_t u : text.toUcs4())
            EXPECT_EQ(ours.supportsCharacter(u), qts.supportsCharacter(u)) << int(u);
        const QList<quint32> glyphs = qts.glyphIndexesForString(text);
        EXPECT_EQ(ours.glyphIndexesForString(text), glyphs);
        for (quint32 g : glyphs)
            EXPECT_TRUE(ours.pathForGlyph(g) == qts.pathForGlyph(g)) << g;
        EXPECT_EQ(ours.advancesForGlyphIndexes(glyphs), qts.advancesForGlyphIndexes(glyphs));
    }
}

// Cells rendered after the last save reach the file when the program ends.
TEST_F(GlyphSheetCache, TheProgramsEndWritesWhatWasRendered)
{
    SetGlyphSheetCacheFolder(m_dir.path());
    const std::vector<QImage> rendered = DrawCells();
    EXPECT_FALSE(QFile::exists(CellFile(m_dir.path(), "Glyphs24")));
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_TRUE(QFile::exists(CellFile(m_dir.path(), "Glyphs24")));
    const long long before = GlyphCellsRendered();
    EXPECT_TRUE(DrawCells() == rendered);
    EXPECT_EQ(GlyphCellsRendered(), before);
}

// A folder that cannot be written leaves the drawing as it is.
TEST_F(GlyphSheetCache, AnUnwritableFolderChangesNothing)
{
    SetGlyphSheetCacheFolder(QString());
    const std::vector<QImage> rendered = DrawCells();
    const QString blocked = m_dir.path() + QStringLiteral("/blocked");
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));  // a file where the folder would be
    f.close();
    SetGlyphSheetCacheFolder(blocked + QStringLiteral("/glyphs"));
    EXPECT_TRUE(DrawCells() == rendered);
    SaveGlyphSheetCaches();
    const long long before = GlyphCellsRendered();
    EXPECT_TRUE(DrawCells() == rendered);
    EXPECT_EQ(GlyphCellsRendered() - before, static_cast<long long>(kCells.size() + kUnkeptCells.size()));
}

}  // namespace

namespace {

// Cells drawn within a run of cells read the kept files as cells drawn one
// by one do, and the files a run found are forgotten when it ends.
TEST_F(GlyphSheetCache, ARunOfCellsReadsTheKeptFilesOnlyWhileItLasts)
{
    const long long allCells = static_cast<long long>(kCells.size() + kUnkeptCells.size());
    SetGlyphSheetCacheFolder(QString());
    const std::vector<QImage> rendered = DrawCells();
    SetGlyphSheetCacheFolder(m_dir.path());
    DrawCells();
    SaveGlyphSheetCaches();

    struct Case {
        const char* what;
        QString folder;   // the cache folder the run is drawn with
        int runs;         // runs open around the drawing (nested)
        long long fromFont;
    };
    const std::vector<Case> cases = {
        {"one run, kept files", m_dir.path(), 1, 0},
        {"nested runs, kept files", m_dir.path(), 2, 0},
        {"one run, no folder", QString(), 1, allCells},
        {"after a run, kept files again", m_dir.path(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetGlyphSheetCacheFolder(c.folder);
        std::vector<std::unique_ptr<GlyphSheetCellRun>> runs;
        for (int i = 0; i < c.runs; ++i)
            runs.push_back(std::make_unique<GlyphSheetCellRun>());
        const long long before = GlyphCellsRendered();
        const std::vector<QImage> drawn = DrawCells();
        EXPECT_EQ(GlyphCellsRendered() - before, c.fromFont);
        EXPECT_TRUE(drawn == rendered);
        runs.clear();
        // Ended: the next cell looks the folder up again.
        SetGlyphSheetCacheFolder(c.folder.isEmpty() ? m_dir.path() : QString());
        const long long after = GlyphCellsRendered();
        DrawCells();
        EXPECT_EQ(GlyphCellsRendered() - after, c.folder.isEmpty() ? 0 : allCells);
    }
}

}  // namespace
