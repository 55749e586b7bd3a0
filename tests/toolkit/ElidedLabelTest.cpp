// A label given less room than its text: it ends what it shows with an
// ellipsis, draws nothing past its edge, keeps its whole text, and shows the
// text whole again when it has the room.
#include "common/TestSupport.h"
#include "toolkit/widgets/ElidedLabel.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The rightmost column of the label's picture that holds ink, or -1.
int LastInkColumn(QLabel& label) {
    const QImage image = label.grab().toImage();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background) return x;
    return -1;
}

TEST(ElidedLabel, EndsWithAnEllipsisWhereTheTextDoesNotFit) {
    const QString caption = QString::fromUtf8("«JLPT, уровень 1, часть 1»  (учебная группа)");
    ElidedLabel label;
    label.setText(caption);
    const int whole = QFontMetrics(label.font()).horizontalAdvance(caption);
    const struct {
        int width;
        bool elided;
    } cases[] = {{whole / 3, true}, {whole * 2 / 3, true}, {whole + 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        label.resize(c.width, 24);
        EXPECT_EQ(label.text(), caption);
        const QString shown = label.shownText();
        if (c.elided) {
            ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(caption.startsWith(shown.chopped(1).trimmed())) << shown.toStdString();
            EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(shown), label.contentsRect().width());
        } else {
            EXPECT_EQ(shown, caption);
        }
        const int ink = LastInkColumn(label);
        EXPECT_GT(ink, 0);
        // A cut text draws up to the edge; an ellipsis ends inside it.
        if (c.elided) {
            EXPECT_LT(ink, label.width() - 1);
        }
    }
}

}  // namespace
