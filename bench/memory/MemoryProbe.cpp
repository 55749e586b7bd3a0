// The memory probe: the program built as the start benchmark builds it, but
// at the main window's first paint it prints where the resident memory is
// (by kind of mapping, and the C heap's own figures), then, when
// KD_MEMORY_SEARCH names a meaning, runs that word search through the word
// panel's Search button and prints the same after its outcome is drawn.
#include "FirstPaintProbe.h"
#include "MemoryMappings.h"

#include "mainwindow/widgets/LookUp.h"
#include "search/widgets/RadicalTableFrame.h"
#include "toolkit/GlyphCellCache.h"
#include "toolkit/GlyphSheets.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Ends the run at once, keeping the glyphs it rendered as the program's end
// would (the next run, like a user's next start, reads them back).
[[noreturn]] void ExitAsAtQuit()
{
    SaveGlyphSheetCaches();
    std::_Exit(0);
}

// Where the program's own glyph pictures are, beside the mappings.
void PrintGlyphMemory()
{
    std::printf("  glyph sheet strips %lld kB, kept glyph pictures %lld kB (%d, %lld rendered from the font), sheet cells "
                "rendered from the font %lld\n",
                (long long)(GlyphSheetBytes() / 1024), (long long)(GlyphCells().pictureBytes() / 1024),
                GlyphCells().size(), GlyphCells().rendered(), GlyphCellsRendered());
    std::fflush(stdout);
}

// The resident part of a block of memory, by the pages it spans.
qint64 ResidentBytes(const void* at, qint64 size)
{
    if (!at || size <= 0) return 0;
    const long page = sysconf(_SC_PAGESIZE);
    const auto first = reinterpret_cast<quintptr>(at) & ~quintptr(page - 1);
    const auto end = reinterpret_cast<quintptr>(at) + quintptr(size);
    std::vector<unsigned char> in((end - first + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(first), end - first, in.data()) != 0) return -1;
    qint64 n = 0;
    for (unsigned char c : in) n += (c & 1) ? page : 0;
    return n;
}

// The radical table's pictures: how big each is and how much of it is resident.
void PrintTableImages(QWidget* window)
{
    auto* form = dynamic_cast<TLookUp*>(window);
    if (!form || !form->RM || !qEnvironmentVariableIsSet("KD_MEMORY_DETAIL")) return;
    const TRM* rm = form->RM;
    const std::pair<const char*, const QImage*> images[] = {
        {"ground layer", &rm->BackgroundLayer}, {"faces layer", &rm->ButtonsLayer}, {"glyph layer", &rm->MenuImage},
        {"grey mask", &rm->Layer.AllHighlightedImage}, {"lit layer", &rm->Layer.HighlightedImage},
        {"packed view", &rm->CompressedImage}};
    for (const auto& [name, im] : images)
        if (!im->isNull())
            std::printf("  radical table %s %dx%d: %lld kB, resident %lld kB\n", name, im->width(), im->height(),
                        (long long)(im->sizeInBytes() / 1024), (long long)(ResidentBytes(im->constBits(), im->sizeInBytes()) / 1024));
    std::fflush(stdout);
}

qint64 StringBytes(const QString& s) { return s.isDetached() || s.isEmpty() ? 24 + s.capacity() * 2 : 0; }

// What the word panel keeps of a search: the words found and the page laid out.
void PrintWordMemory(const words::TPhonDict* phd)
{
    qint64 found = qint64(phd->Found.WQ.capacity() * sizeof(words::WQType) + phd->Found.WQOrder.capacity() * sizeof(int));
    for (const auto& w : phd->Found.WQ)
        for (const QString* s : {&w.Kana, &w.Reading, &w.Meaning, &w.Hyphens, &w.Yo, &w.UC}) found += StringBytes(*s);
    qint64 page = 0, items = 0, entries = 0, room = 0;
    for (const auto& im : phd->Results->page().images())
        for (const auto& e : im.entries) {
            ++entries;
            items += e.items.size();
            room += e.items.capacity();
            page += sizeof(e) + e.items.capacity() * sizeof(words::DrawItem) + e.chars.capacity() * sizeof(words::CharArea)
                    + e.refs.capacity() * sizeof(words::ReferenceArea) + e.hints.capacity() * sizeof(words::HintArea)
                    + e.marks.capacity() * sizeof(words::UtilitySpot) + StringBytes(e.plain) + StringBytes(e.hepburn);
            for (const auto& it : e.items) page += StringBytes(it.text);
            for (const auto& h : e.hints) page += StringBytes(h.tr);
        }
    std::printf("  words found %zu (%lld kB), page entries %lld with %lld items, room for %lld (%lld kB)\n",
                phd->Found.WQ.size(), (long long)(found / 1024), (long long)entries, (long long)items, (long long)room,
                (long long)(page / 1024));
    std::fflush(stdout);
}

void SearchThenExit(QWidget* window, const QString& meaning)
{
    auto* form = dynamic_cast<TLookUp*>(window);
    auto* phd = form ? qobject_cast<words::TPhonDict*>(form->PhD) : nullptr;
    if (!phd) {
        std::printf("no word panel\n");
        std::_Exit(1);
    }
    QObject::connect(phd, &words::TPhonDict::searchFinished, phd, [phd, meaning] {
        phd->Results->finishPage();
        QTimer::singleShot(0, [phd, meaning] {
            PrintMemoryMappings(qPrintable(QStringLiteral("after the word search \"%1\"").arg(meaning)));
            PrintGlyphMemory();
            PrintWordMemory(phd);
            ExitAsAtQuit();
        });
    });
    phd->Meaning->setText(meaning);
    phd->SearchButton->click();
    QTimer::singleShot(60000, [] {
        std::printf("no outcome in a minute\n");
        std::_Exit(1);
    });
}

}  // namespace

void WatchFirstPaint(QWidget* window)
{
    AfterFirstPaint(window, [window] {
        PrintMemoryMappings("first paint");
        PrintGlyphMemory();
        PrintTableImages(window);
        const QString meaning = qEnvironmentVariable("KD_MEMORY_SEARCH");
        if (meaning.isEmpty()) ExitAsAtQuit();
        SearchThenExit(window, meaning);
    });
}
