// A section picture drawn part by part, as its boxes show it, has the very
// pixels of the picture drawn at once; the rows no box has shown yet are not
// drawn.
#include "entry/EntryComposer.h"
#include "entry/EntryCompounds.h"
#include "entry/EntryPainter.h"
#include "settings/FontsAndColours.h"

#include <QFontMetrics>
#include <QImage>
#include <QMap>

#include <gtest/gtest.h>

#include <climits>
#include <tuple>
#include <cmath>
#include <cstring>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Lines of every kind the painter places: a header, a kun block with its
// continuation, compounds with readings and speakers (one long enough to
// wrap), a meaning line.
QList<EntryLine> sectionLines() {
    QList<EntryLine> lines;
    EntryLine header;
    header.LineKind = EntryLine::Header;
    header.Runs << EntryRun{u("水"), RunStyle::Kanji} << EntryRun{u("[mizu]"), RunStyle::Transcription}
                << EntryRun{u("water; fluid; liquid"), RunStyle::Translation};
    lines << header;
    EntryLine more;
    more.LineKind = EntryLine::Continuation;
    more.Runs << EntryRun{u("(archaic) flood; high water; a watery thing of any kind at all"), RunStyle::Translation};
    lines << more;
    EntryLine meaning;
    meaning.LineKind = EntryLine::MeaningLine;
    meaning.Runs << EntryRun{u("1. "), RunStyle::MeaningNumber} << EntryRun{u("water"), RunStyle::Meaning};
    lines << meaning;
    for (int i = 0; i < 12; ++i) {
        EntryLine l;
        l.LineKind = EntryLine::CompoundLine;
        l.Runs << EntryRun{u("水曜日"), RunStyle::CompoundKanji};
        l.Runs << EntryRun{u("[suiyoubi]"), RunStyle::CompoundTranscription};
        l.Runs << SpeakerRun(u("suiyoubi"), u("すいようび"), u("[suiyoubi]"));
        l.Runs << EntryRun{i % 3 == 0 ? u("Wednesday; the day of the week after Tuesday and before Thursday, "
                                          "named after the planet Mercury")
                                      : u("Wednesday"),
                           RunStyle::CompoundMeaning};
        lines << l;
    }
    return lines;
}

TEST(EntryPicture, DrawnInPartsHasThePixelsOfThePictureDrawnAtOnce) {
    const QList<EntryLine> lines = sectionLines();
    const QImage whole = LayoutEntryLines(lines, 300, 0xFFF4F4F4)->image();
    ASSERT_GT(whole.height(), 200) << "the fixture is meant to be several boxes tall";
    // Where the parts end: inside a text row, on a row's edge, one row, all
    // but the last row.
    struct Case {
        const char* what;
        QList<int> through;
    };
    const QList<Case> cases = {
        {"one row, then the rest", {1}},
        {"through the middle of text rows", {17, 41, 97}},
        {"in steps of a box", {120, 240}},
        {"all but the last row", {whole.height() - 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto picture = LayoutEntryLines(lines, 300, 0xFFF4F4F4);
        for (int rows : c.through) {
            picture->imageThrough(rows);
            EXPECT_GE(picture->drawnRows(), rows);
        }
        const QImage parts = picture->image();
        ASSERT_EQ(parts.size(), whole.size());
        for (int y = 0; y < whole.height(); ++y)
            ASSERT_EQ(0, memcmp(parts.constScanLine(y), whole.constScanLine(y), size_t(whole.bytesPerLine())))
                << "row " << y;
    }
}

TEST(EntryPicture, RowsBelowThoseAskedForAreNotDrawnYet) {
    auto picture = LayoutEntryLines(sectionLines(), 300, 0xFFF4F4F4);
    ASSERT_GT(picture->height(), 300);
    EXPECT_EQ(picture->drawnRows(), 0) << "laying out draws nothing";
    picture->imageThrough(150);
    EXPECT_GE(picture->drawnRows(), 150);
    EXPECT_LT(picture->drawnRows(), picture->height());
    picture->image();
    EXPECT_EQ(picture->drawnRows(), picture->height());
}

// A picture made from a ready image is whole.
TEST(EntryPicture, FromAReadyImageIsWhole) {
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFF102030);
    auto picture = EntryPicture::fromImage(image);
    EXPECT_EQ(picture->drawnRows(), 30);
    EXPECT_EQ(picture->imageThrough(5).constBits(), image.constBits());
}

}  // namespace

namespace {

// A break falls after a ";" or ",", never before it: a continued line of a
// meaning does not begin with "; fresh" (the ";" right after an italic note).
TEST(EntryPicture, PunctuationStaysAtTheEndOfItsLine) {
    EntryLine l;
    l.LineKind = EntryLine::CompoundLine;
    l.Runs << EntryRun{u("徳"), RunStyle::CompoundKanji} << EntryRun{u("[toku]"), RunStyle::CompoundTranscription}
           << EntryRun{u(" "), RunStyle::CompoundMeaning}
           << EntryRun{u("англ. n "), RunStyle::CompoundStylistic}
           << EntryRun{u("moral principle; uprightness; goodness "), RunStyle::CompoundMeaning}
           << EntryRun{u("(esp. in Confucianism)"), RunStyle::CompoundItalic}
           << EntryRun{u("; fresh; virtue; benevolence"), RunStyle::CompoundMeaning};
    int wrapped = 0;
    for (int width = 200; width <= 560; ++width) {
        auto picture = LayoutEntryLines({l}, width, 0xFFFFFFFF);
        const QList<EntryPicture::PlacedText> texts = picture->placedTexts();
        for (int i = 1; i < texts.size(); ++i) {
            // A piece that starts a row: the piece before it ends on a row above.
            if (texts[i - 1].top + 8 >= texts[i].top) continue;
            ++wrapped;
            const QString start = texts[i].text.trimmed();
            EXPECT_FALSE(start.startsWith(QLatin1Char(';')) || start.startsWith(QLatin1Char(',')))
                << width << ": " << start.toStdString();
        }
    }
    EXPECT_GT(wrapped, 100);  // the widths do wrap the line
}

}  // namespace

namespace {

// The "In names:" heading stands 27 into the box between two short dark
// goldenrod lines at its middle - 1: one from 1, one 5 after its text.
TEST(NamesHeading, StandsBetweenTwoGoldenrodLines) {
    EntryLine head;
    head.LineKind = EntryLine::MeaningLine;
    head.Runs << EntryRun{u("In names:"), RunStyle::NamesHeading};
    const auto picture = LayoutEntryLines({head}, 300, 0xFFFFFFFF);
    const QList<EntryPicture::PlacedText> texts = picture->placedTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].x, 27);
    const QImage image = picture->image();
    const QRgb goldenrod = 0xFFB8860B;
    // Where the goldenrod lines run: the columns of each row holding it.
    QList<int> ys;
    int left = INT_MAX, right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == goldenrod) {
                if (!ys.contains(y)) ys << y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_EQ(ys.size(), 1) << "one row of line, both lines on it";
    EXPECT_EQ(left, 1);
    EXPECT_GT(right, 27 + 20) << "the second line stands after the text";
    EXPECT_EQ(image.pixel(1 + HeadingRuleWidth, ys[0]), 0xFFFFFFFFu) << "the first line is 22 long";
}

// The numbers of a kun's sub-meanings and of a compound's senses take the
// smaller size for small text (10 becomes 8) and stand 2 lower, so that
// they keep to the text's line; other numbers keep their font.
TEST(EntryPicture, SmallNumbersTakeASmallerSizeOnTheTextsLine) {
    const FontAndColorSet saved = DisplayFontsAndColors;
    // The user's set is in use once it names a nick font.
    for (int f : {dfNickFont, dfKunTranslationFont, dfMeaningFont, dfCompoundTranslationFont})
        DisplayFontsAndColors.Fonts[f].Font = TFontSpec{QStringLiteral("DejaVu Sans"), 10};
    const auto size = [](const QFont& f) { return f.pixelSize() > 0 ? f.pixelSize() : int(std::lround(f.pointSizeF())); };
    const struct {
        EntryLine::Kind kind;
        RunStyle number, text;
        bool small;
    } cases[] = {
        {EntryLine::Header, RunStyle::SubMeaningNumber, RunStyle::Translation, true},
        {EntryLine::CompoundLine, RunStyle::MeaningNumber, RunStyle::CompoundMeaning, true},
        {EntryLine::MeaningLine, RunStyle::MeaningNumber, RunStyle::Meaning, false},
    };
    for (const auto& c : cases) {
        EntryLine l;
        l.LineKind = c.kind;
        l.Runs << EntryRun{u("2. "), c.number} << EntryRun{u("water"), c.text};
        const QList<EntryPicture::PlacedText> placed = LayoutEntryLines({l}, 400, 0xFFFFFFFF)->placedTexts();
        ASSERT_EQ(placed.size(), 2) << int(c.kind);
        EXPECT_EQ(size(placed[0].font), c.small ? 8 : 10) << int(c.kind);
        EXPECT_EQ(size(placed[1].font), 10) << int(c.kind);
        EXPECT_EQ(placed[0].baseline - placed[1].baseline, c.small ? 2 : 0) << int(c.kind);
    }
    DisplayFontsAndColors = saved;
}

// A comment's broken lines: each lower than the one before, at the
// comment's start x, or at the left edge after "_".
TEST(EntryPicture, CommentLinesBreakBackToTheCommentsStart) {
    EntryLine l;
    l.LineKind = EntryLine::Header;
    l.Runs << EntryRun{u("water "), RunStyle::Translation};
    QString plain;
    ComposeComment(u("one+_two+three"), l, plain, EntryOptions{});
    const QList<EntryPicture::PlacedText> placed = LayoutEntryLines({l}, 400, 0xFFFFFFFF)->placedTexts();
    QMap<QString, EntryPicture::PlacedText> at;
    for (const auto& t : placed) at[t.text] = t;
    ASSERT_TRUE(at.contains(u("one")) && at.contains(u("two")) && at.contains(u("three")));
    EXPECT_GT(at[u("one")].x, at[u("water ")].x);
    EXPECT_EQ(at[u("two")].x, 0);
    EXPECT_GT(at[u("two")].top, at[u("one")].top);
    EXPECT_EQ(at[u("three")].x, at[u("one")].x);
    EXPECT_GT(at[u("three")].top, at[u("two")].top);
}

// The first rhomb-marked word of the last slot stands 6 and a glyph's height
// lower than it would without the gap.
TEST(EntryPicture, GapAboveTheFirstRhombWord) {
    const auto wordTop = [](bool gap) {
        EntryLine first, second;
        first.LineKind = second.LineKind = EntryLine::CompoundLine;
        first.Runs << EntryRun{u("水曜日"), RunStyle::CompoundKanji} << EntryRun{u(" Wednesday"), RunStyle::CompoundMeaning};
        second.Runs << EntryRun{u("◇"), RunStyle::Rhomb} << EntryRun{u("水"), RunStyle::CompoundKanji}
                    << EntryRun{u(" water"), RunStyle::CompoundMeaning};
        second.RhombGap = gap;
        for (const auto& t : LayoutEntryLines({first, second}, 400, 0xFFFFFFFF)->placedTexts())
            if (t.text == u(" water")) return t.top;
        return -1;
    };
    const int without = wordTop(false);
    ASSERT_GT(without, 0);
    const QFont kanji = EntryStyleFont(RunStyle::CompoundKanji).Font;
    const int size = kanji.pixelSize() > 0 ? kanji.pixelSize() : int(std::lround(kanji.pointSizeF()));
    const int glyph = size < 16 ? size + 2 : size < 22 ? size + 1 : size;
    EXPECT_EQ(wordTop(true) - without, 6 + glyph);
}

// Usual name readings alone stand centred under "In names:" and its lines;
// with an "also" group they start at the left.
TEST(EntryPicture, UsualNameReadingsAloneAreCentredUnderTheHeading) {
    const auto readingX = [](bool centred) {
        EntryLine head, names;
        head.LineKind = EntryLine::MeaningLine;
        head.Runs << EntryRun{u("In names:"), RunStyle::NamesHeading};
        names.LineKind = EntryLine::CompoundLine;
        names.Runs << EntryRun{u("Ki"), RunStyle::NamesReading};
        names.CenteredUnderHeading = centred;
        QList<EntryPicture::PlacedText> placed = LayoutEntryLines({head, names}, 400, 0xFFFFFFFF)->placedTexts();
        int headingRight = 0, x = -1, w = 0;
        for (const auto& t : placed) {
            const QFontMetrics fm(EntryStyleFont(t.text == u("Ki") ? RunStyle::NamesReading : RunStyle::NamesHeading).Font);
            if (t.text == u("In names:")) headingRight = t.x + fm.horizontalAdvance(t.text) + 5 + HeadingRuleWidth;
            if (t.text == u("Ki")) {
                x = t.x;
                w = fm.horizontalAdvance(t.text);
            }
        }
        return std::tuple{x, w, headingRight};
    };
    const auto [x, w, right] = readingX(true);
    // The heading's left line starts at 1.
    EXPECT_LE(std::abs((x - 1) - (right - (x + w))), 1) << x << " " << w << " " << right;
    EXPECT_LT(std::get<0>(readingX(false)), x);
}

// A narrow entry (the frame squeezed to a hundred pixels or less) still
// lays out: text that fits no row breaks where it must, and nothing is lost.
TEST(EntryPicture, NarrowPicturesStillLayOutEveryText) {
    QList<EntryLine> lines = sectionLines();
    // Meaning text with nothing to break at, after readings that fill the row.
    EntryLine unbroken;
    unbroken.LineKind = EntryLine::CompoundLine;
    unbroken.Runs << EntryRun{u("水曜日"), RunStyle::CompoundKanji}
                  << EntryRun{u("[suiyoubi]"), RunStyle::CompoundTranscription}
                  << EntryRun{u("  "), RunStyle::CompoundMeaning}
                  << EntryRun{u("Donaudampfschifffahrtsgesellschaftskapitän"), RunStyle::CompoundMeaning}
                  << EntryRun{u("; the same, long-winded-and-hyphenated-beyond-any-row"), RunStyle::CompoundMeaning};
    lines << unbroken;
    for (int width : {100, 80, 60, 40, 20, 1}) {
        SCOPED_TRACE(width);
        PaintedLines painted;
        auto picture = LayoutEntryLines(lines, width, 0xFFF4F4F4, &painted);
        ASSERT_TRUE(picture);
        QString shown;
        for (const auto& t : picture->placedTexts()) shown += t.text;
        shown.remove(QLatin1Char(' '));
        EXPECT_TRUE(shown.contains(u("Donaudampfschifffahrtsgesellschaftskapitän"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(u("long-winded-and-hyphenated-beyond-any-row"))) << shown.toStdString();
        EXPECT_EQ(painted.LineBottoms.size(), lines.size());
    }
}

}  // namespace
