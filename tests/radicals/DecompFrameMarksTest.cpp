// The decomposition tab of the main window on the full database: the marks
// left of the glyphs and the hints they show, the count of a repeated part,
// and the entry's menu on a right click.

#include "common/FullDatabaseWindow.h"
#include "common/TestSupport.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/LookUp.h"
#include "radicals/widgets/DecompFrame.h"
#include "toolkit/widgets/FloatingHint.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

int kanjiOf(char32_t c) {
    for (size_t k = 1; k < KanjiCodePoints.size(); ++k)
        if (KanjiCodePoints[k] == int(c)) return int(k);
    return 0;
}

class DecompFrameMarks : public testsupport::FullDatabaseWindowTest {
protected:
    void SetUp() override {
        FullDatabaseWindowTest::SetUp();
        if (!started()) return;
        df = form->EntryTabControl->findChild<TDecompForm*>(QStringLiteral("DF"));
        ASSERT_NE(df, nullptr);
    }
    void show(int kanji) {
        form->InsertEntry(kanji);
        form->EntryTabControl->setCurrentWidget(df);
        QApplication::processEvents();
        ASSERT_EQ(df->CurrentCode, kanji);
    }
    const TDecompForm::Mark* mark(TDecompForm::MarkKind kind) const {
        for (const TDecompForm::Mark& m : df->Marks)
            if (m.Kind == kind) return &m;
        return nullptr;
    }
    // The mouse comes to rest at a point of the picture (which may lie
    // outside the scrolled view): the hint that shows.
    // It is the window's floating hint, not the platform's tooltip.
    QString hoverHint(const QPoint& at) {
        TFloatingHint* hint = FloatingHintOf(*form);
        hint->HideHint();
        QToolTip::hideText();
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(df->Pole->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(df->Pole, &move);
        QApplication::processEvents();
        EXPECT_TRUE(QToolTip::text().isEmpty());
        QString text;
        if (hint->isVisible())
            for (QLabel* l : hint->HintLabel)
                if (!l->isHidden()) text += l->text();
        return text;
    }
    // The first kanji of the table whose tree carries the mark.
    int firstWith(TDecompForm::MarkKind kind) {
        for (int k = 1; k < 3000; ++k) {
            df->DecomposeKanji(k, false);
            if (mark(kind)) return k;
        }
        return 0;
    }
    TDecompForm* df = nullptr;
};

TEST_F(DecompFrameMarks, KeyAndSoundMarksShowTheirHints) {
    if (!started()) return;
    const int kanji = kanjiOf(U'語');  // 言 the key radical, 吾 gives GO
    ASSERT_GT(kanji, 0);
    show(kanji);
    const TDecompForm::Mark* key = mark(TDecompForm::MarkKey);
    const TDecompForm::Mark* sound = mark(TDecompForm::MarkSound);
    ASSERT_NE(key, nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_NE(key->node, sound->node);
    EXPECT_EQ(hoverHint(key->Rect.center()), QStringLiteral("Traditional key radical"));
    EXPECT_EQ(hoverHint(sound->Rect.center()), QStringLiteral("Sound component"));
    InterfaceLanguage = LangRussian;
    EXPECT_EQ(df->HintAt(key->Rect.center()), QStringLiteral("Традиционный ключ"));
    EXPECT_EQ(df->HintAt(sound->Rect.center()), QStringLiteral("Фонетик"));
    InterfaceLanguage = LangEnglish;
}

TEST_F(DecompFrameMarks, AnElementWithoutATableCellCarriesTheRhombus) {
    if (!started()) return;
    const int kanji = firstWith(TDecompForm::MarkRhombus);
    ASSERT_GT(kanji, 0) << "no kanji of the first 3000 has an element without a table cell";
    const TDecompForm::Mark* r = mark(TDecompForm::MarkRhombus);
    EXPECT_EQ(hoverHint(r->Rect.center()), QStringLiteral("Not included in the radical table"));
    InterfaceLanguage = LangRussian;
    EXPECT_EQ(df->HintAt(r->Rect.center()), QStringLiteral("Не входит в таблицу радикалов"));
    InterfaceLanguage = LangEnglish;
}

TEST_F(DecompFrameMarks, AlternativeMarksNameTheStandardAndTheOtherDecompositions) {
    if (!started()) return;
    int kanji = 0;
    for (int k = 1; k < 3000 && !kanji; ++k) {
        df->DecomposeKanji(k, false);
        for (const TDecompForm::ClickableArea& a : df->Areas)
            if (a.markRow > 0 && a.markColumn == 2) kanji = k;
    }
    ASSERT_GT(kanji, 0) << "no kanji of the first 3000 has an alternative decomposition";
    for (const TDecompForm::ClickableArea& a : df->Areas) {
        if (a.markRow == 0) continue;
        EXPECT_EQ(hoverHint(a.rect.center()), a.markColumn == 1 ? QStringLiteral("Standard decomposition")
                                                                : QStringLiteral("Alternative non-standard decomposition"));
    }
}

TEST_F(DecompFrameMarks, ARepeatedPartShowsItsCount) {
    if (!started()) return;
    const int kanji = kanjiOf(U'品');  // 口 three times
    ASSERT_GT(kanji, 0);
    show(kanji);
    int node = 0;
    for (int i = 1; i < radinfo::MaxNodes && df->Tree.DR[size_t(i)].Code; ++i)
        if (df->Tree.DR[size_t(i)].M == 3 && df->Tree.DR[size_t(i)].T >= 0) node = i;
    ASSERT_GT(node, 0);
    const TDecompForm::ClickableArea* glyph = nullptr;
    for (const TDecompForm::ClickableArea& a : df->Areas)
        if (a.node == node && a.Code > 0) glyph = &a;
    ASSERT_NE(glyph, nullptr);
    // The cross and the count stand right of the glyph's top, in grey.
    const QImage picture = df->Pole->grab().toImage();
    const QRect place(glyph->rect.right() + 4, glyph->rect.top() - 9, 26, 15);
    int grey = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() < 200 && std::abs(c.red() - c.green()) < 16 && std::abs(c.green() - c.blue()) < 16) ++grey;
        }
    EXPECT_GT(grey, 8);
}

// The tree hangs from the kanji: the parts of the first level stand one
// level distance apart in rows a row distance apart; a fold box unfolds its
// element, whose parts then stand one level to the right; a long name
// breaks at its middle blank into two lines, the second centred under the
// first.
TEST_F(DecompFrameMarks, FoldBoxesUnfoldAndLongNamesBreak) {
    if (!started()) return;
    show(kanjiOf(U'詳'));  // 言 and 羊, both folded
    const auto areaOf = [this](int node, bool box) -> const TDecompForm::ClickableArea* {
        for (const TDecompForm::ClickableArea& a : df->Areas)
            if (a.node == node && (box ? a.Code < 0 : a.Code > 0)) return &a;
        return nullptr;
    };
    int say = 0;
    for (int i = 1; i < radinfo::MaxNodes && df->Tree.DR[size_t(i)].Code; ++i)
        if (df->Tree.DR[size_t(i)].L == 0 && df->Tree.DR[size_t(i)].T == 0) say = i;
    ASSERT_GT(say, 0);
    const TDecompForm::ClickableArea* glyph = areaOf(say, false);
    const TDecompForm::ClickableArea* box = areaOf(say, true);
    ASSERT_TRUE(glyph && box);
    EXPECT_EQ(glyph->rect.left(), df->HD / 2 - (df->TheSize == 48 ? 12 : 0));
    EXPECT_FALSE(df->Tree.DR[size_t(say)].IsOpen);
    QTest::mouseClick(df->Pole, Qt::LeftButton, {}, box->rect.center());
    ASSERT_TRUE(df->Tree.DR[size_t(say)].IsOpen);
    // Its first part shares its row, a level to the right.
    const int firstPart = df->Tree.DR[size_t(say)].RN[1];
    const TDecompForm::ClickableArea* part = areaOf(firstPart, false);
    glyph = areaOf(say, false);
    ASSERT_TRUE(part && glyph);
    EXPECT_EQ(part->rect.top(), glyph->rect.top());
    EXPECT_GE(part->rect.left() - glyph->rect.left(), df->HD);
    // A name longer than 11 characters with a blank is on two lines.
    const QString name = df->Tree.DR[size_t(firstPart)].Name;
    ASSERT_GT(name.size(), 11) << name.toStdString();
    ASSERT_FALSE(name.contains(QStringLiteral(" / ")));
    std::vector<const TDecompForm::Text*> lines;
    for (const TDecompForm::Text& t : df->Texts)
        if (!t.count && t.at.y() > part->rect.bottom() && t.at.y() < part->rect.bottom() + 3 * df->VD / 4 &&
            std::abs(t.at.x() - part->rect.left()) < df->HD / 2)
            lines.push_back(&t);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->text + QLatin1Char(' ') + lines[1]->text, name);
    const QFontMetrics fm(df->PoleFont());
    EXPECT_NEAR(lines[0]->at.x() + fm.horizontalAdvance(lines[0]->text) / 2.0,
                lines[1]->at.x() + fm.horizontalAdvance(lines[1]->text) / 2.0, 1.0);
    EXPECT_GT(lines[1]->at.y(), lines[0]->at.y());
}

// The sentence stands beside the kanji; in a narrow frame its last words
// go to a second line, and the first line ends inside the frame.
TEST_F(DecompFrameMarks, ALongSentenceContinuesOnASecondLine) {
    if (!started()) return;
    show(kanjiOf(U'従'));
    EXPECT_GE(df->MainLabel->x(), df->KanjiImage->geometry().right() + 15);
    const QString whole = df->Tree.WriteMainLabel(InterfaceLanguage);
    df->resize(230, df->height());
    QApplication::processEvents();
    ASSERT_TRUE(df->ExtraLabel->isVisibleTo(df));
    EXPECT_LE(df->MainLabel->x() + QFontMetrics(df->MainLabel->font()).horizontalAdvance(df->MainLabel->text()),
              df->width() - 5);
    EXPECT_EQ(df->MainLabel->text() + QLatin1Char(' ') + df->ExtraLabel->text(), whole);
    EXPECT_GT(df->ExtraLabel->y(), df->MainLabel->y());
    EXPECT_GE(df->ScrollB->y(), df->ExtraLabel->geometry().bottom());
}

TEST_F(DecompFrameMarks, ARightClickOpensTheEntryMenu) {
    if (!started()) return;
    show(kanjiOf(U'語'));
    QTest::mouseClick(df->Pole, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QApplication::processEvents();
    ASSERT_NE(form->Entry->entryMenu(), nullptr);
    EXPECT_TRUE(form->Entry->entryMenu()->isVisible());
    form->Entry->entryMenu()->hide();
    QTest::mouseClick(df, Qt::RightButton, Qt::NoModifier, QPoint(df->width() / 2, 70));
    QApplication::processEvents();
    EXPECT_TRUE(form->Entry->entryMenu()->isVisible());
    form->Entry->entryMenu()->hide();
}

}  // namespace
