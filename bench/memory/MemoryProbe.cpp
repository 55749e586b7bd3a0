// The memory probe: the program built as the start benchmark builds it, but
// at the main window's first paint it prints where the resident memory is
// (by kind of mapping, and the C heap's own figures), then, when
// KD_MEMORY_SEARCH names a meaning, runs that word search through the word
// panel's Search button and prints the same after its outcome is drawn.
#include "FirstPaintProbe.h"
#include "MemoryMappings.h"

#include "mainwindow/widgets/LookUp.h"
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

namespace {

// Where the program's own glyph pictures are, beside the mappings.
void PrintGlyphMemory()
{
    std::printf("  glyph sheet strips %lld kB, kept glyph pictures %lld kB (%d), sheet cells rendered from the font %lld\n",
                (long long)(GlyphSheetBytes() / 1024), (long long)(GlyphCells().pictureBytes() / 1024),
                GlyphCells().size(), GlyphCellsRendered());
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
        QTimer::singleShot(0, [meaning] {
            PrintMemoryMappings(qPrintable(QStringLiteral("after the word search \"%1\"").arg(meaning)));
            PrintGlyphMemory();
            std::_Exit(0);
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
        const QString meaning = qEnvironmentVariable("KD_MEMORY_SEARCH");
        if (meaning.isEmpty()) std::_Exit(0);
        SearchThenExit(window, meaning);
    });
}
