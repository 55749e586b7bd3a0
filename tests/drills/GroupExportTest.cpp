// Export of a group as text: the three forms.

#include "drills/GroupExport.h"
#include "data/ProgramState.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace drills;

namespace {
ExportSources fake() {
    ExportSources s;
    s.character = [](int k) { return QString(QChar(0x4E00 + k)); };
    s.nick = [](int k) { return QStringLiteral("m%1").arg(k); };
    s.readings = [](int k) { return QStringLiteral(" R%1").arg(k); };
    s.wordReading = [](const DGItem& it) { return it.TT.toUpper(); };
    return s;
}
}  // namespace

TEST(GroupExport, ThreeForms) {
    ResetProgramState();
    InterfaceLanguage = LangEnglish;
    TDG g;
    g.Name = QStringLiteral("G");
    for (int k = 1; k <= 25; ++k) {
        DGItem it;
        it.Kanji = k;
        g.Items.push_back(it);
    }
    QStringList one = GroupExportLines(g, 1, fake());
    ASSERT_EQ(one.size(), 2 + 5);  // title, empty, three item lines with empty lines between
    EXPECT_EQ(one[0], QStringLiteral("G (Zorvane flashcard group)"));
    EXPECT_EQ(one[2].split(QChar(0x3000)).size(), 10);
    EXPECT_TRUE(one[3].isEmpty());
    EXPECT_EQ(one[6].split(QChar(0x3000)).size(), 5);

    TDG w;
    w.Name = QStringLiteral("W");
    w.Description = QStringLiteral("a\\nb");
    DGItem word;
    word.Kanji = 5;
    word.TI = 9;
    word.TW = QStringLiteral("言葉");
    word.TT = QStringLiteral("kotoba");
    word.TM = QStringLiteral("word");
    DGItem kanji;
    kanji.Kanji = 3;
    w.Items = {word, kanji};
    const QStringList two = GroupExportLines(w, 2, fake());
    EXPECT_EQ(two, (QStringList{QStringLiteral("W (Zorvane flashcard group)"), {}, QStringLiteral("a\\nb"), {},
                                QStringLiteral("言葉　\u201Cword\u201D　"), {}, QStringLiteral("七　m3　"), {}}));
    const QStringList three = GroupExportLines(w, 3, fake());
    EXPECT_EQ(three[4], QStringLiteral("言葉　[KOTOBA]　\u201Cword\u201D　"));
    EXPECT_EQ(three[6], QStringLiteral("七　m3　 R3"));

    InterfaceLanguage = LangRussian;
    EXPECT_EQ(GroupExportLines(w, 1, fake())[0], QStringLiteral("W (учебная группа ВЕЛМОРА)"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("g.txt"));
    ASSERT_TRUE(WriteExportFile(path, two));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFW (Zorvane flashcard group)\r\n\r\na\\nb\r\n"));
    ResetProgramState();
}
