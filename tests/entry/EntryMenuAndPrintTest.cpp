// The entry's menu (its own items in the three languages, the entry format,
// printing), the printed picture and its pages, and Ctrl+Home / Ctrl+End
// through an extra entry's history.
#include "EntryFixture.h"
#include "common/ProgramGlobals.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/EntryPrinting.h"
#include "platform/print/PagedPicture.h"
#include "settings/TranscriptionSettings.h"
#include "entry/EntryText.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using entrytest::KanjiFixture;

constexpr int kWater = 1;  // 水
constexpr int kEat = 2;    // 食

QString u(const char* s) { return QString::fromUtf8(s); }

class EntryMenuAndPrint : public entrytest::FreshEntryState {
protected:
    static void addEat(KanjiFixture& f) {
        f.addRow(kEat, {{"Nick", "eat*"},
                        {"Onyomi", "*SHOKU*"},
                        {"Kunyomi", "2*taberu*"},
                        {"Meanings", "to rest&to be absent|meal"},
                        {"Str", "9"},
                        {"Utility", "2"},
                        {"Uncd", QString::number(0x98DF)}});
    }
};

QString actionText(QMenu* menu, const char* name) {
    QAction* a = menu->findChild<QAction*>(QString::fromLatin1(name));
    return a ? a->text() : QStringLiteral("<missing>");
}

TEST_F(EntryMenuAndPrint, OwnItemsInEveryLanguageAndTheEntryFormatItem) {
    KanjiFixture f;
    addEat(f);
    const struct {
        int language;
        const char *print, *colour, *format, *rename, *copy;
    } cases[] = {
        {1, "Print out", "Print in color", "Edit entry format", "Rename", "Copy to clipboard"},
        {2, "Распечатать", "Цветная печать", "Формат статьи", "Переименовать", "Скопировать знак в буфер"},
        {3, "Stampare", "Stampa a colori", "Modifica il formato della voce", "Rinomina", "Copia negli appunti"},
    };
    for (const auto& c : cases) {
        InterfaceLanguage = c.language;
        TEntry entry;
        entry.resize(420, 600);
        entry.setConnection(&f.connection());
        entry.InsertEntry(kEat);
        // Without the options page there is no format item.
        entry.PopupEntryMenu(QPoint(10, 10));
        QMenu* menu = entry.entryMenu();
        EXPECT_EQ(menu->findChild<QAction*>(u("EntryFormat")), nullptr);
        menu->hide();
        int opened = 0;
        entry.services.EntryFormatClick = [&opened] { ++opened; };
        entry.PopupEntryMenu(QPoint(10, 10));
        EXPECT_EQ(actionText(menu, "BWPrintFromMenu"), u(c.print));
        EXPECT_EQ(actionText(menu, "ColorPrintFromMenu"), u(c.colour));
        EXPECT_EQ(actionText(menu, "EntryFormat"), u(c.format));
        EXPECT_EQ(actionText(menu, "RenameMenuItem"), u(c.rename));
        EXPECT_EQ(actionText(menu, "CopyToClipboard"), u(c.copy));
        EXPECT_TRUE(menu->findChild<QAction*>(u("BWPrintFromMenu"))->isEnabled());
        menu->findChild<QAction*>(u("EntryFormat"))->trigger();
        menu->hide();
        EXPECT_EQ(opened, 1);
    }
}

TEST_F(EntryMenuAndPrint, PrintedPictureHoldsTheWholeSectionsAndPagesEndBetweenLines) {
    KanjiFixture f;
    addLongWater(f, 40, false);
    TEntry entry;
    entry.resize(420, 360);  // the boxes show a part of their lines
    entry.setConnection(&f.connection());
    entry.InsertEntry(kWater);
    ASSERT_FALSE(entry.kunImage().isNull());
    ASSERT_FALSE(entry.meaningImage().isNull());
    const printing::PagedPicture doc = entryprint::EntryPrintPicture(entry, true);
    EXPECT_EQ(doc.title, u("水"));
    // Every line of both sections is on the picture, not only what the boxes show.
    EXPECT_GT(doc.picture.height(), entry.kunImage().height() + entry.meaningImage().height());
    EXPECT_GT(doc.picture.height(), entry.height());
    EXPECT_GE(doc.breaks.size(), entry.kunPaint().LineBottoms.size() + entry.meaningPaint().LineBottoms.size());
    EXPECT_TRUE(std::is_sorted(doc.breaks.begin(), doc.breaks.end()));
    EXPECT_LE(doc.breaks.last(), doc.picture.height());
    // The big kanji of the header is on it: dark pixels in the top rows.
    int dark = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) dark += qGray(doc.picture.pixel(x, y)) < 80;
    EXPECT_GT(dark, 30);
    EXPECT_FALSE(entryprint::EntryPrintPicture(entry, false).colour);

    // Pages end on a break that fits, or where the page ends when none does.
    const auto slices = printing::PageSlices({100, 250, 380, 600}, 600, 300);
    ASSERT_EQ(slices.size(), 3);
    EXPECT_EQ(slices[0], qMakePair(0, 250));
    EXPECT_EQ(slices[1], qMakePair(250, 380));
    EXPECT_EQ(slices[2], qMakePair(380, 600));
    EXPECT_EQ(printing::PageSlices({}, 700, 300), (QList<QPair<int, int>>{{0, 300}, {300, 600}, {600, 700}}));
    EXPECT_TRUE(printing::PageSlices({10}, 0, 300).isEmpty());

    // The PDF file has as many pages as the slices say, and nothing is left
    // beside it.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u("water.pdf"));
    printing::PagedPicture tall = doc;
    tall.picture = doc.picture.scaled(doc.picture.width(), doc.picture.height() * 6);
    tall.breaks.clear();
    ASSERT_TRUE(printing::WritePdf(tall, pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    const qsizetype pages = QString::fromLatin1(bytes).count(QRegularExpression(u("/Type\\s*/Page[^s]")));
    EXPECT_GE(pages, 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u("water.pdf")});
    EXPECT_FALSE(printing::WritePdf(printing::PagedPicture{}, dir.filePath(u("empty.pdf"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(u("empty.pdf"))));
}

TEST_F(EntryMenuAndPrint, CtrlHomeAndCtrlEndStepToTheEndsOfAnExtraEntrysHistory) {
    KanjiFixture f;
    addLongWater(f, 40, false);
    addEat(f);
    TEntry extra(nullptr, 1);
    extra.resize(420, 600);
    extra.setConnection(&f.connection());
    extra.InsertEntry(kWater);
    extra.InsertEntry(kEat);
    ASSERT_EQ(extra.KanjiRow, (QList<int>{0, kWater, kEat}));
    EXPECT_TRUE(extra.FormKeyDown(Qt::Key_Home, Qt::ControlModifier));
    EXPECT_EQ(extra.KAI, kWater);
    EXPECT_EQ(extra.KanjiRowPointer, 1);
    EXPECT_TRUE(extra.FormKeyDown(Qt::Key_End, Qt::ControlModifier));
    EXPECT_EQ(extra.KAI, kEat);
    EXPECT_EQ(extra.KanjiRowPointer, 2);
    // Stepping keeps the history as it was.
    EXPECT_EQ(extra.KanjiRow, (QList<int>{0, kWater, kEat}));

    // The main entry keeps no such history: the keys are not its own.
    TEntry main;
    main.resize(420, 600);
    main.setConnection(&f.connection());
    main.InsertEntry(kWater);
    main.InsertEntry(kEat);
    EXPECT_FALSE(main.FormKeyDown(Qt::Key_Home, Qt::ControlModifier));
    EXPECT_EQ(main.KAI, kEat);
}

}  // namespace
