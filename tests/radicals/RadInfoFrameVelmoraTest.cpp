// The radical pages of the Russian edition in the real main window on its
// full default database: Russian names and Russian example meanings.
#include "common/FullDatabase.h"
#include "data/CloseFiles.h"
#include "data/CodeBook.h"
#include "data/DataFolder.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/os/Folders.h"
#include "radicals/RadicalPage.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"
#include "search/RadicalTableInfo.h"
#include "search/widgets/RadicalTableFrame.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

bool hasLatinLetter(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < 0x80 && c.isLetter()) return true;
    return false;
}

// The meanings shown beside the example kanji: the text right after each
// small picture, " («...»)".
QStringList exampleMeanings(const radpage::Page& page, int* examples) {
    QStringList out;
    for (const radpage::Row& r : page.rows)
        for (int i = 0; i < r.segments.size(); ++i) {
            const radpage::Segment& s = r.segments[i];
            if (s.kind != radpage::Segment::Picture || !s.small) continue;
            ++*examples;
            if (i + 1 < r.segments.size() && r.segments[i + 1].kind == radpage::Segment::Text &&
                r.segments[i + 1].text.startsWith(u(" (")))
                out << r.segments[i + 1].text;
        }
    return out;
}

class VelmoraRadInfo : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = testsupport::FullDefaultDatabase(u("velmora"));
        if (path.isEmpty()) GTEST_SKIP() << "dictionary data not installed";
        ResetProgramState();
        ResetRadicalSelection();
        NewRadNames.clear();
        NewKanNames.clear();
        RussianEdition = true;
        folder = QDir(UserAppDataFolder()).filePath(u("Velmora"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(path, QDir(folder).filePath(u("velmora.db"))));
        TheDataModule = new TTheDataModule();
        form = std::make_unique<TLookUp>();
        form->ScreenQuestion = [] { return true; };
        form->TabletQuestion = [] { return 2; };
        form->DeviceLooksLikeTablet = [] { return false; };
        form->FormCreate();
        ASSERT_FALSE(form->StartAborted);
        form->JustBeforeFormShow();
        form->show();
    }
    void TearDown() override {
        if (form) {
            form->CloseConfirmed = true;
            form->close();
            form.reset();
            delete TheDataModule;
            TheDataModule = nullptr;
        }
        if (!folder.isEmpty()) QDir(folder).removeRecursively();
        ResetRadicalSelection();
        ResetProgramState();
        RussianEdition = false;
    }
    TRadInfo* first() { return qobject_cast<RadInfoPanels*>(form->RInf)->RInf[0]; }

    QString folder;
    std::unique_ptr<TLookUp> form;
};

}  // namespace

TEST_F(VelmoraRadInfo, EveryCellsPageIsRussianInNamesAndExampleMeanings) {
    TRadInfo* f = first();
    QStringList englishNames, englishMeanings;
    int examples = 0, meanings = 0;
    for (int h = 1; h <= radtable::ColumnCount; ++h)
        for (int v = 1; v <= radtable::RowCount; ++v) {
            if (radtable::CellCode(h, v) == 0) continue;
            f->GiveInfo(h, v, QString(), false);
            const radpage::Page& page = f->Page->page();
            const QString where = QStringLiteral("%1/%2").arg(h).arg(v);
            if (hasLatinLetter(page.nick)) englishNames << where + u(" ") + page.nick;
            const QStringList shown = exampleMeanings(page, &examples);
            meanings += int(shown.size());
            for (const QString& m : shown)
                if (hasLatinLetter(m)) englishMeanings << where + m;
        }
    EXPECT_TRUE(englishNames.isEmpty()) << englishNames.join(u(", ")).toStdString();
    EXPECT_TRUE(englishMeanings.isEmpty()) << englishMeanings.join(u(", ")).toStdString();
    // Most examples are common kanji, which have Russian data.
    EXPECT_GT(meanings, examples / 2) << meanings << " of " << examples;
}

TEST_F(VelmoraRadInfo, TheFirstRadicalsPagesNameThemInRussian) {
    TRadInfo* f = first();
    for (const char* shape : {"木", "亻", "口", "酉"}) {
        SCOPED_TRACE(shape);
        int code = 0;
        for (const CodeBookEntry* e : ShippedCodeBook().byShape(u(shape)))
            if (code == 0 || e->column > 0) code = e->code;
        const QPoint cell = radtable::ButtonByCode(code);
        ASSERT_GT(cell.x(), 0);
        f->GiveInfo(cell.x(), cell.y(), QString(), false);
        const radpage::Page& page = f->Page->page();
        EXPECT_EQ(page.nick, ShippedCodeBook().byCode(code)->russian);
        EXPECT_FALSE(page.nickReduced);
        int examples = 0;
        const QStringList shown = exampleMeanings(page, &examples);
        EXPECT_GT(examples, 0);
        EXPECT_FALSE(shown.isEmpty()) << "no example shows a meaning";
        for (const QString& m : shown) EXPECT_TRUE(m.contains(u("«"))) << m.toStdString();
    }
}
