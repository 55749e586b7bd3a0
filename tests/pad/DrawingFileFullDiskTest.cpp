// A drawing saved onto a full disk: the message names the reason, in the
// interface language, and the old drawing file stays whole.

#include "common/TestSupport.h"
#include "data/ProgramState.h"
#include "pad/DrawingFile.h"
#include "recogniser/RecogniserState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DrawingFileFullDisk, SaveNamesTheReasonAndKeepsTheOldFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared after dir, so it is destroyed first, before the temporary folder around it is
    // removed.
    testsupport::FullDisk disk(dir.filePath(QStringLiteral("full")));
    if (!disk.ok()) GTEST_SKIP() << disk.whyNot.toStdString();
    const QString path = dir.filePath(QStringLiteral("full/x.wks"));
    pad::Drawing small;
    small.fieldWidth = small.fieldHeight = 236;
    small.hasField = true;
    small.strokes = {{{1, 2}, {3, 4}}};
    ASSERT_TRUE(pad::WriteDrawingFile(path, small));
    // The small file is written while there is still room; these bytes are what must survive the
    // failed saves.
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    disk.fill();
    pad::Drawing big = small;
    // 40 strokes of 200 points make about 50 KB of text, against less than 100 bytes for the small
    // drawing, so the new file cannot fit where the old one did.
    for (int s = 0; s < 40; ++s) {
        std::vector<recogniser::PadPoint> stroke;
        for (int i = 0; i < 200; ++i) stroke.push_back({i, s});
        big.strokes.push_back(stroke);
    }
    const int language = InterfaceLanguage;
    // The system's reason is looked for in the same English words under all three languages. The
    // checks are EXPECTs, so a failure still reaches the line that puts the global language back.
    for (int lang : {int(LangEnglish), int(LangItalian), int(LangRussian)}) {
        InterfaceLanguage = lang;
        QString message;
        EXPECT_FALSE(pad::WriteDrawingFile(path, big, &message));
        EXPECT_TRUE(message.contains(QStringLiteral("No space left on device"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("Unknown error"))) << message.toStdString();
    }
    InterfaceLanguage = language;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // Three failed saves must not leave a partly written file beside the old one.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("full"))).entryList(QDir::Files), QStringList{QStringLiteral("x.wks")});
}

}  // namespace
