#include "entry/EntryPainter.h"

#include "settings/FontsAndColours.h"

#include <QFontMetrics>
#include <QPainter>

#include <array>
#include <vector>

namespace {

// The display records, or the designed defaults while the main window has
// not given the display records their values yet (tests, benchmarks).
const FontAndColorSet& displaySet() {
    if (!DisplayFontsAndColors.Fonts[dfNickFont].Font.Family.isEmpty()) return DisplayFontsAndColors;
    static const FontAndColorSet defaults = [] {
        FontAndColorSet s;
        const FontScale scale;
        SetDefaultFontsAndColors(s, InitializeFonts(scale), scale);
        return s;
    }();
    return defaults;
}

// Resolving a family is not free; the QFont of a record is kept until the
// record changes.
const QFont& qfontOf(int index, const TFontSpec& spec) {
    static std::array<std::pair<TFontSpec, QFont>, DisplayFontCount> cache;
    static std::array<bool, DisplayFontCount> filled{};
    if (!filled[index] || !(cache[index].first == spec)) {
        cache[index] = {spec, spec.toQFont()};
        filled[index] = true;
    }
    return cache[index].second;
}

EntryFontAndColor fromRecord(int font, int colorOverride = -1) {
    const FontAndColorSet& s = displaySet();
    EntryFontAndColor f;
    f.Font = qfontOf(font, s.Fonts[font].Font);
    f.Color = colorOverride >= 0 ? s.Colors[colorOverride] : s.Fonts[font].Color;
    return f;
}

}  // namespace

EntryFontAndColor EntryHeaderFont(int displayFontIndex) { return fromRecord(displayFontIndex); }

EntryFontAndColor EntryStyleFont(RunStyle style) {
    switch (style) {
    case RunStyle::Kanji: return fromRecord(dfKanjiKunFont, dcKunKanjiColor);
    case RunStyle::LessImportantKanji: return fromRecord(dfKanjiKunFont, dcLessImportantKanjiColor);
    case RunStyle::Kana: return fromRecord(dfKunKanaFont, dcKunKanjiColor);
    case RunStyle::Transcription: return fromRecord(dfTranscriptionFont);
    case RunStyle::OnTranscription: {
        EntryFontAndColor f = fromRecord(dfTranscriptionFont);
        f.Color = displaySet().Fonts[dfOnyomiFont].Color;
        return f;
    }
    case RunStyle::LessImportantTranscription: return fromRecord(dfTranscriptionFont, dcLessImpTranscrColor);
    case RunStyle::VerbMark: return fromRecord(dfKunTranslationFont, dcLessImportantColor);
    case RunStyle::Translation: return fromRecord(dfKunTranslationFont);
    case RunStyle::LessImportant: return fromRecord(dfKunTranslationFont, dcLessImportantColor);
    case RunStyle::Italic: return fromRecord(dfItalicFont);
    case RunStyle::Latin: return fromRecord(dfKunTranslationFont, dcLatinColor);
    case RunStyle::Stylistic: return fromRecord(dfItalicFont, dcStylisticLabelColor);
    case RunStyle::SubMeaningNumber: return fromRecord(dfKunTranslationFont);
    case RunStyle::MeaningNumber: return fromRecord(dfMeaningFont);
    case RunStyle::Meaning: return fromRecord(dfMeaningFont);
    case RunStyle::MeaningItalic: return fromRecord(dfMeaningItalicFont);
    case RunStyle::Reading: return fromRecord(dfReadingsInCompoundsFont);
    case RunStyle::Unyielding: return fromRecord(dfUnyieldingFont);
    case RunStyle::Comment: return fromRecord(dfCommentFont);
    }
    return fromRecord(dfKunTranslationFont);
}

QImage PaintEntryLines(const QList<EntryLine>& lines, int width, QRgb background) {
    constexpr int kStyles = int(RunStyle::Comment) + 1;
    std::array<EntryFontAndColor, kStyles> fonts;
    std::vector<QFontMetrics> metrics;
    metrics.reserve(kStyles);
    std::array<int, kStyles> heights{};
    for (int s = 0; s < kStyles; ++s) {
        fonts[s] = EntryStyleFont(RunStyle(s));
        metrics.emplace_back(fonts[s].Font);
        heights[s] = metrics[s].height();
    }
    // Layout first: each line's height and, for kun blocks, the translation start.
    struct Placed {
        int y, h, x0;
    };
    QList<Placed> placed;
    int y = 3;
    int translationX = 4;
    for (const EntryLine& line : lines) {
        int h = 0;
        for (const EntryRun& r : line.Runs) h = std::max(h, heights[int(r.Style)]);
        if (h == 0) h = heights[int(RunStyle::Translation)];
        int x0 = 4;
        if (line.LineKind == EntryLine::Continuation) x0 = translationX;
        if (line.LineKind == EntryLine::Header) {
            int x = 4;
            bool found = false;
            for (const EntryRun& r : line.Runs) {
                const bool translation = r.Style != RunStyle::Kanji && r.Style != RunStyle::LessImportantKanji &&
                                         r.Style != RunStyle::Kana && r.Style != RunStyle::Transcription &&
                                         r.Style != RunStyle::OnTranscription &&
                                         r.Style != RunStyle::LessImportantTranscription &&
                                         r.Style != RunStyle::VerbMark;
                if (translation && !found) {
                    translationX = x;
                    found = true;
                }
                x += metrics[int(r.Style)].horizontalAdvance(r.Text);
            }
            if (!found) translationX = x;
        }
        placed << Placed{y, h, x0};
        y += h + (line.LineKind == EntryLine::MeaningLine ? 6 : 3);
    }
    QImage image(std::max(1, width), std::max(1, y + 3), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    for (int i = 0; i < lines.size(); ++i) {
        int x = placed[i].x0;
        for (const EntryRun& r : lines[i].Runs) {
            const EntryFontAndColor& f = fonts[int(r.Style)];
            painter.setFont(f.Font);
            painter.setPen(QColor::fromRgba(f.Color));
            const int top = placed[i].y + placed[i].h - heights[int(r.Style)];
            painter.drawText(QPoint(x, top + metrics[int(r.Style)].ascent()), r.Text);
            x += metrics[int(r.Style)].horizontalAdvance(r.Text);
        }
    }
    return image;
}

QImage PaintKanjiGlyph(const QString& glyph, int side, QRgb color, QRgb background) {
    QImage image(std::max(1, side), std::max(1, side), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    if (glyph.isEmpty()) return image;
    QPainter painter(&image);
    QFont font = EntryHeaderFont(dfKanji48Font).Font;
    font.setPixelSize(std::max(1, side - 4));
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(color));
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, glyph);
    return image;
}
