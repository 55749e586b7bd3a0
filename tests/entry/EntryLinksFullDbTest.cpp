// Links to other kanji in the real main window on the full database: the
// pictures stand beside the big kanji, each shows its own kanji once, and a
// click opens it.
#include "common/FullDatabase.h"
#include "common/FullDatabaseWindow.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryPainter.h"
#include "entry/EntryText.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/os/Folders.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/Syllables.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QRegion>
#include <QTest>

#include <climits>
#include <memory>
#include <set>

#include <gtest/gtest.h>

namespace {

class EntryLinksFullDb : public testsupport::FullDatabaseWindowTest {};

// Where a link picture has ink, in its parent's coordinates.
QRect inkOf(QLabel* picture) {
    const QImage image = picture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    return ink.translated(picture->pos());
}

// Both editions: the Russian captions take second lines.
class EntryLinksFullDbEdition : public testsupport::FullDatabaseWindowTest,
                                public ::testing::WithParamInterface<const char*> {
protected:
    EntryLinksFullDbEdition() { edition = QString::fromLatin1(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Editions, EntryLinksFullDbEdition, ::testing::Values("zorvane", "velmora"));

TEST_P(EntryLinksFullDbEdition, PicturesBesideTheBigKanjiEachOnceAndClickable) {
    struct Case {
        char32_t kanji;
        std::vector<char32_t> linked;  // in any order
        int count;  // pictures shown
    };
    // 宝's two old forms are different characters; 國 links back to 国.
    const Case cases[] = {
        {U'国', {U'國', U'圀'}, 2},
        {U'宝', {U'寶', U'寳'}, 2},
        {U'國', {U'国'}, 1},  // drawn large, as the variant forms are
        {U'弁', {}, 5},      // five old forms close up in one row
    };
    // The silver link-kanji font's line height + 2, or the sheets' 49.
    const LinkPicture silver = LinkPictureOf(LinkGlyph::VariantForm);
    TEntry* entry = form->Entry;
    for (const Case& c : cases) {
        const int k = KanjiNumberOfCharacter(c.kanji);
        ASSERT_GT(k, 0);
        form->InsertEntry(k);
        ASSERT_EQ(entry->KAI, k);
        const QList<QLabel*> images = entry->linkImages();
        std::set<int> shown, wanted;
        for (char32_t w : c.linked) wanted.insert(KanjiNumberOfCharacter(w));
        const QRect big = entry->bigKanji()->geometry();
        for (QLabel* l : images) {
            const int target = l->property("kanji").toInt();
            EXPECT_TRUE(shown.insert(target).second) << "a link shown twice: " << target;
            // Five forms closed up in a narrow frame may be drawn smaller.
            if (c.count < 5) {
                EXPECT_EQ(l->width(), silver.Side);
            } else {
                EXPECT_LE(l->width(), silver.Side);
                EXPECT_GE(l->width(), 24);
            }
            // Beside the big kanji: right of it, level with it.
            EXPECT_GT(l->x(), big.right());
            EXPECT_LT(l->y(), big.bottom());
            EXPECT_GT(l->y() + l->height(), big.top());
            EXPECT_TRUE(entry->rect().contains(l->geometry()))
                << "inside the entry: " << CodeToText(k).toStdString() << " " << l->x() << "," << l->y() << " "
                << l->width() << " in " << entry->width() << "x" << entry->height();
            // It paints its glyph whole and none of the blank margin round it,
            // which would cover what a neighbour draws there.
            EXPECT_EQ(l->mask().boundingRect().translated(l->pos()), inkOf(l)) << CodeToText(target).toStdString();
        }
        for (int w : wanted) EXPECT_TRUE(shown.count(w)) << "missing link to " << CodeToText(w).toStdString();
        EXPECT_EQ(images.size(), c.count);
        // Nothing drawn over anything else: pictures, their captions, the readings.
        QList<QRect> taken;
        for (int i = 0; i < 8; ++i)
            if (!entry->linkCaption(i).isEmpty())
                taken << entry->findChild<QLabel*>(QStringLiteral("LinkLabel%1").arg(i + 1))->geometry();
        // A picture by what it draws: closed-up pictures and the captions
        // under them may share the blank margins.
        for (QLabel* l : images) taken << inkOf(l);
        for (qsizetype a = 0; a < taken.size(); ++a)
            for (qsizetype b = a + 1; b < taken.size(); ++b)
                EXPECT_FALSE(taken[a].intersects(taken[b]))
                    << CodeToText(k).toStdString() << " items " << a << " (" << taken[a].x() << "," << taken[a].y() << " "
                    << taken[a].width() << "x" << taken[a].height() << "), " << b << " (" << taken[b].x() << ","
                    << taken[b].y() << " " << taken[b].width() << "x" << taken[b].height() << ")";
    }

    // A click on the picture opens its kanji.
    form->InsertEntry(KanjiNumberOfCharacter(U'国'));
    const int old = KanjiNumberOfCharacter(U'國');
    QLabel* toOld = nullptr;
    for (QLabel* l : entry->linkImages())
        if (l->property("kanji").toInt() == old) toOld = l;
    ASSERT_NE(toOld, nullptr);
    QTest::mouseClick(toOld, Qt::LeftButton, Qt::NoModifier, toOld->rect().center());
    EXPECT_EQ(entry->KAI, old);
}

// 国's two old forms: the nick stands midway between the big kanji and the
// second form; a larger caption font draws the forms further apart and
// further from the right edge, still without overlap.
TEST_F(EntryLinksFullDb, NickBetweenAndSpacingGrowsWithTheCaptionFont) {
    TEntry* entry = form->Entry;
    const int k = KanjiNumberOfCharacter(U'国');
    struct Placed {
        int first = 0, second = 0;  // x of the first and second form (right to left)
        int nickMid = 0, nickLeft = 0, nickRight = 0;
        QList<QRect> taken;
    };
    auto place = [&] {
        form->InsertEntry(k);
        Placed p;
        QList<QLabel*> forms;
        for (int i = 0; i < entry->linkImages().size(); ++i) {
            QLabel* l = entry->findChild<QLabel*>(QStringLiteral("LinkImage%1").arg(i + 1));
            if (l && !l->isHidden() && l->width() == LinkPictureOf(LinkGlyph::VariantForm).Side) forms << l;
            QLabel* c = entry->findChild<QLabel*>(QStringLiteral("LinkLabel%1").arg(i + 1));
            if (c && !c->isHidden()) p.taken << c->geometry();
        }
        EXPECT_EQ(forms.size(), 2);
        if (forms.size() < 2) return p;
        p.first = forms[0]->x();
        p.second = forms[1]->x();
        const int blank = LinkPictureOf(LinkGlyph::VariantForm).FromSheets ? 0 : 2;  // under the glyph's square
        p.taken << forms[0]->geometry().adjusted(0, 0, -blank, -blank) << forms[1]->geometry().adjusted(0, 0, -blank, -blank);
        int left = INT_MAX, right = INT_MIN;
        for (QLabel* n : entry->findChildren<QLabel*>())
            if (n->objectName().startsWith(QLatin1String("NickLabel")) && !n->isHidden()) {
                left = std::min(left, n->x());
                right = std::max(right, n->x() + n->width());
                p.taken << n->geometry();
            }
        p.nickLeft = left;
        p.nickRight = right;
        p.nickMid = (left + right) / 2;
        return p;
    };
    auto noOverlap = [](const Placed& p) {
        for (qsizetype a = 0; a < p.taken.size(); ++a)
            for (qsizetype b = a + 1; b < p.taken.size(); ++b)
                EXPECT_FALSE(p.taken[a].intersects(p.taken[b])) << "items " << a << ", " << b;
    };
    const Placed before = place();
    ASSERT_GT(before.first, before.second) << "the forms stand right to left";
    noOverlap(before);
    const int wanted = (before.second - 70) / 2 + 73;
    const int bigRight = entry->bigKanji()->x() + entry->bigKanji()->width();
    if (before.nickLeft > bigRight + 4 && before.nickRight < before.second - 4)
        EXPECT_NEAR(before.nickMid, wanted, 1);
    else
        EXPECT_TRUE(before.nickLeft == bigRight + 4 || before.nickRight == before.second - 4) << "held off the big kanji or the forms";

    const TFontAndColor saved = DisplayFontsAndColors.Fonts[dfSilverLinkFont];
    DisplayFontsAndColors.Fonts[dfSilverLinkFont].Font.Size += 3;
    const Placed after = place();
    DisplayFontsAndColors.Fonts[dfSilverLinkFont] = saved;
    EXPECT_EQ(after.first, before.first - 18) << "6 pixels further in per point";
    const int gapBefore = before.first - before.second, gapAfter = after.first - after.second;
    // 8 pixels a point in the wide frame, the narrow frame's 70 stays.
    EXPECT_TRUE(gapBefore == 90 ? gapAfter == 114 : gapAfter == gapBefore) << gapBefore << " -> " << gapAfter;
    noOverlap(after);
}

// Three or more old forms (弁 has five): the nick keeps midway before the
// second form, then steps 15 to the left, clear of the big kanji.
TEST_F(EntryLinksFullDb, NickStepsLeftBesideThreeForms) {
    TEntry* entry = form->Entry;
    form->InsertEntry(KanjiNumberOfCharacter(U'弁'));
    QList<QLabel*> forms;
    for (int i = 0; i < 8; ++i) {
        QLabel* l = entry->findChild<QLabel*>(QStringLiteral("LinkImage%1").arg(i + 1));
        if (l && !l->isHidden()) forms << l;
    }
    ASSERT_GE(forms.size(), 3);
    int left = INT_MAX, right = INT_MIN;
    for (QLabel* n : entry->findChildren<QLabel*>())
        if (n->objectName().startsWith(QLatin1String("NickLabel")) && !n->isHidden()) {
            left = std::min(left, n->x());
            right = std::max(right, n->x() + n->width());
            for (QLabel* f : forms) EXPECT_FALSE(f->geometry().intersects(n->geometry()));
        }
    ASSERT_LT(left, right);
    const int bigRight = entry->bigKanji()->x() + entry->bigKanji()->width();
    int leftmost = INT_MAX;
    for (QLabel* f : forms) leftmost = std::min(leftmost, f->x());
    // Midway, but held between the big kanji and the forms; then 15 left.
    const double half = (right - left) / 2.0;
    const double lo = bigRight + 4 + half, hi = leftmost - 4 - half;
    const double midway = std::max(lo, std::min(hi, (forms[1]->x() - 70) / 2 + 73.0));
    ASSERT_GT(BasicCellCount, 9) << "the results row this test expects";
    EXPECT_NEAR((left + right) / 2.0, std::max(lo, midway - 15), 1.0);
}

// The step left comes from the forms in the data: with the rare forms hidden
// the nick still stands 15 further left in a long results row than in a row
// of 9; a form-of link or fewer than three forms leave it where it was.
TEST_F(EntryLinksFullDb, NickStepsLeftForThreeHiddenForms) {
    TEntry* entry = form->Entry;
    const EntryOptions savedOptions = CurrentEntryOptions;
    const int savedCells = BasicCellCount;
    auto nickLeft = [&](char32_t c, int cells) {
        BasicCellCount = cells;
        form->InsertEntry(KanjiNumberOfCharacter(c));
        int left = INT_MAX;
        for (QLabel* n : entry->findChildren<QLabel*>())
            if (n->objectName().startsWith(QLatin1String("NickLabel")) && !n->isHidden()) left = std::min(left, n->x());
        return left;
    };
    const struct {
        char32_t kanji;
        int step;  // how far the nick moves left
    } cases[] = {
        {U'剣', 15}, {U'鉄', 15}, {U'弁', 15},  // three or more forms, no form-of link
        {U'劍', 0},                           // forms beside a form-of link
        {U'国', 0},                           // two forms
    };
    CurrentEntryOptions.RareFormsBox = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUcs4(&c.kanji, 1).toStdString());
        const int inShortRow = nickLeft(c.kanji, 9);
        const int inLongRow = nickLeft(c.kanji, 12);
        ASSERT_NE(inShortRow, INT_MAX) << "no nick shown";
        EXPECT_TRUE(entry->linkImages().isEmpty() || c.kanji == U'劍') << "forms shown with the box off";
        EXPECT_EQ(inLongRow, inShortRow - c.step);
    }
    CurrentEntryOptions = savedOptions;
    BasicCellCount = savedCells;
}

// 國 is a form of 国, drawn large: a larger caption font lowers its caption
// 2 pixels a point, and the picture stays where it was.
TEST_F(EntryLinksFullDb, LargeFormOfCaptionLowersWithItsFont) {
    TEntry* entry = form->Entry;
    auto place = [&] {
        form->InsertEntry(KanjiNumberOfCharacter(U'國'));
        const QList<QLabel*> images = entry->linkImages();
        EXPECT_EQ(images.size(), 1);
        QLabel* caption = entry->findChild<QLabel*>(QStringLiteral("LinkLabel1"));
        EXPECT_TRUE(caption && !caption->isHidden());
        return images.isEmpty() || !caption ? std::pair<QRect, QRect>() : std::pair(caption->geometry(), images[0]->geometry());
    };
    const auto before = place();
    ASSERT_EQ(before.second.width(), LinkPictureOf(LinkGlyph::LargeFormOf).Side);
    const TFontAndColor saved = DisplayFontsAndColors.Fonts[dfBlueLinkFont];
    DisplayFontsAndColors.Fonts[dfBlueLinkFont].Font.Size += 3;
    const auto after = place();
    DisplayFontsAndColors.Fonts[dfBlueLinkFont] = saved;
    EXPECT_EQ(after.first.y(), before.first.y() + 6);
    EXPECT_EQ(after.second.y(), before.second.y());
    EXPECT_FALSE(after.first.intersects(after.second));
}

// Each edition in windows of several desktop sizes, one after another.
class EntryLinksFullDbSizes : public testsupport::FullDatabaseWindowTest,
                              public ::testing::WithParamInterface<const char*> {
protected:
    EntryLinksFullDbSizes() {
        edition = QString::fromLatin1(GetParam());
        startInSetUp = false;
    }
    void TearDown() override {
        closeWindow();
        CurrentEntryOptions = savedOptions;
        FullDatabaseWindowTest::TearDown();
    }
    void closeWindow() {
        if (!form) return;
        form->CloseConfirmed = true;
        form->close();
        form.reset();
    }
    // The entry of kanji c at size level `level`.
    TEntry* show(char32_t c, int level) {
        if (level != form->Entry->UnfoldingLevel) form->EntrySizeButtonClick(level);
        EXPECT_EQ(form->Entry->UnfoldingLevel, level);
        const int k = KanjiNumberOfCharacter(c);
        EXPECT_GT(k, 0);
        form->InsertEntry(k);
        QApplication::processEvents();
        EXPECT_EQ(form->Entry->KAI, k);
        return form->Entry;
    }
    EntryOptions savedOptions = CurrentEntryOptions;
};

INSTANTIATE_TEST_SUITE_P(Editions, EntryLinksFullDbSizes, ::testing::Values("zorvane", "velmora"));

// Three and four variant forms beside one or two form-of links, and five
// forms alone: every picture and caption inside the entry and off the lines
// between the columns (the forms stand left of the second column), at every
// desktop size and level, the kanji opened at its level or the level
// changed while it is shown (the line between a narrow first column and the
// second then stood over 辨's fourth form).
TEST_P(EntryLinksFullDbSizes, FormsAndTheirCaptionsStayInsideTheEntry) {
    const char32_t kanji[] = {U'劍', U'劔', U'辨', U'弁'};
    const struct {
        int width, height;
        std::vector<int> levels;
    } sizes[] = {{800, 600, {2, 3}}, {1600, 915, {2, 3, 4}}, {1600, 1000, {2, 3, 4}}};
    for (const auto& size : sizes) {
        startOnDesktop(size.width, size.height);
        if (HasFatalFailure()) return;
        // The window as the desktop gives it, not the offscreen screen's.
        form->resize(size.width, size.height);
        QApplication::processEvents();
        for (const int level : size.levels)
            for (const char32_t c : kanji)
                for (const bool changed : {false, true}) {
                    TEntry* entry = show(c, changed ? 2 : level);
                    if (changed) {
                        form->EntrySizeButtonClick(level);
                        QApplication::processEvents();
                        entry = form->Entry;
                        EXPECT_EQ(entry->UnfoldingLevel, level);
                    }
                    SCOPED_TRACE(QString::fromUcs4(&c, 1).toStdString() + " " + std::to_string(size.width) + "x" +
                                 std::to_string(size.height) + " level " + std::to_string(level) +
                                 (changed ? " (changed while shown)" : "") + ", entry " +
                                 std::to_string(entry->width()) + " wide");
                    EXPECT_GE(entry->linkImages().size(), 5);
                    QList<QRect> lines;
                    for (QFrame* line : entry->findChildren<QFrame*>())
                        if (line->objectName().startsWith(QLatin1String("Partition")) && line->isVisibleTo(entry))
                            lines << QRect(line->mapTo(entry, QPoint()), line->size());
                    for (int i = 1; i <= 8; ++i)
                        for (const char* name : {"LinkImage", "LinkLabel"}) {
                            auto* l = entry->findChild<QLabel*>(QString::fromLatin1(name) + QString::number(i));
                            if (!l || !l->isVisibleTo(entry)) continue;
                            const QRect r(l->mapTo(entry, QPoint()), l->size());
                            SCOPED_TRACE(std::string(name) + std::to_string(i) + " \"" + l->text().toStdString() + "\" at " +
                                         std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
                                         "x" + std::to_string(r.height()));
                            EXPECT_TRUE(entry->rect().contains(r));
                            for (const QRect& line : lines)
                                EXPECT_FALSE(r.intersects(line)) << "over the line at x " << line.x() << ", y " << line.y()
                                                                 << " to " << line.bottom();
                        }
                }
        closeWindow();
    }
}

// Forms hidden by the rare-forms box still count: 砿's one form-of link
// stays small beside its two forms, shown or not, and 崎's reference keeps
// its place when its two forms are hidden.
TEST_P(EntryLinksFullDbSizes, HiddenFormsKeepTheOtherLinksSizeAndPlace) {
    startOnDesktop(1600, 1000);
    if (HasFatalFailure()) return;
    const LinkPicture small = LinkPictureOf(LinkGlyph::FormOf);
    ASSERT_NE(small.Side, LinkPictureOf(LinkGlyph::LargeFormOf).Side);
    int referenceX[2] = {-1, -1};
    for (const bool rareForms : {true, false}) {
        SCOPED_TRACE(rareForms ? "rare forms shown" : "rare forms hidden");
        CurrentEntryOptions.RareFormsBox = rareForms;
        TEntry* entry = show(U'砿', 2);
        QList<QLabel*> images = entry->linkImages();
        ASSERT_EQ(images.size(), rareForms ? 3 : 1);
        QLabel* formOf = images.last();
        EXPECT_EQ(formOf->property("kanji").toInt(), KanjiNumberOfCharacter(U'鉱'));
        EXPECT_FALSE(formOf->property("large").toBool());
        EXPECT_EQ(formOf->width(), small.Side);

        entry = show(U'崎', 2);
        images = entry->linkImages();
        ASSERT_EQ(images.size(), rareForms ? 3 : 1);
        EXPECT_EQ(images.last()->property("kanji").toInt(), KanjiNumberOfCharacter(U'埼'));
        auto* caption = entry->findChild<QLabel*>(QStringLiteral("LinkLabel%1").arg(images.size()));
        ASSERT_TRUE(caption && caption->isVisibleTo(entry));
        referenceX[rareForms ? 0 : 1] = caption->x();
    }
    EXPECT_EQ(referenceX[1], referenceX[0]) << "the reference's caption moved when the forms were hidden";
}

}  // namespace
