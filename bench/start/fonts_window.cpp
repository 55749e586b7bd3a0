// A second reference for the start benchmark: the minimal window again, with
// one label in each font that zorvane's first paint loads at 800x600 with
// the default settings (family, pixel size, weight, slant, merging), each
// showing a few characters. It reads no array, builds no panel and draws no
// table: the time it takes beyond the minimal window is what Qt and
// fontconfig take for these fonts alone (fontconfig is asked to match every
// new size of a family, and for the fallbacks of every family, under the font
// database's one lock). Larger screens load as many fonts or more.
// List gathered with a breakpoint on the font engines' set-up in the probe.
#include "ReferenceWindow.h"

#include <QGridLayout>
#include <QLabel>

namespace {

struct FontUse {
    const char* family;
    int pixels;
    bool bold = false;
    bool italic = false;
    bool ownGlyphsOnly = false;  // drawn without fallback fonts
};

const FontUse kFirstPaintFonts[] = {
    {"Noto Sans CJK JP", 42},         {"DejaVu Sans", 12},
    {"DejaVu Sans", 28, true},        {"DejaVu Sans", 13},
    {"Noto Serif CJK JP", 52},        {"DejaVu Sans", 24, true},
    {"Liberation Serif", 14},         {"Liberation Sans", 12},
    {"DejaVu Sans", 17},              {"DejaVu Sans", 15},
    {"Liberation Serif", 15},         {"Liberation Sans", 12, true},
    {"DejaVu Sans", 16},              {"Noto Sans CJK JP", 16, false, false, true},
    {"Noto Sans CJK JP", 13, false, false, true},
    {"Liberation Serif", 14, true},   {"Liberation Serif", 14, false, true},
    {"Noto Sans CJK JP", 12},         {"DejaVu Sans", 24},
    {"Noto Sans CJK JP", 24, false, false, true},
};

}  // namespace

int main(int argc, char** argv) {
    return RunReferenceWindow(argc, argv, [](long long tables) {
        auto* central = new QWidget;
        auto* grid = new QGridLayout(central);
        int i = 0;
        for (const FontUse& use : kFirstPaintFonts) {
            const bool japanese = QByteArray(use.family).contains("CJK");
            auto* label =
                new QLabel(japanese ? QStringLiteral("水火木 みず") : QStringLiteral("%1 tables").arg(tables));
            QFont font(QString::fromLatin1(use.family));
            font.setPixelSize(use.pixels);
            font.setBold(use.bold);
            font.setItalic(use.italic);
            if (use.ownGlyphsOnly) font.setStyleStrategy(QFont::NoFontMerging);
            label->setFont(font);
            grid->addWidget(label, i % 10, i / 10);
            ++i;
        }
        return central;
    });
}
