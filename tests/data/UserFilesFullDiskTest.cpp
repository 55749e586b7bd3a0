// The small files of the data folder on a full disk: each writer answers
// false with the cause, the old file stays whole and no temporary is left.

#include "common/TestSupport.h"
#include "data/CloseFiles.h"
#include "data/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

TEST(UserFilesFullDisk, WritersKeepTheOldFileAndNameTheCause) {
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    struct Case {
        const char* file;
        QByteArray old;  // a file the writer would take as its own
        // Writes at `path`; the reason, when the writer gives one, into *why.
        std::function<bool(const QString& path, QString* why)> write;
    } cases[] = {
        {"KanaDEMarks.txt", "\xEF\xBB\xBF" "0102\r\n",
         [](const QString& path, QString* why) {
             KanaMarks marks{};
             marks.fill(2);
             return WriteKanaMarks(path, marks, why);
         }},
        {"NewNames.txt", "old content",
         [](const QString& path, QString* why) {
             NewKanNames.clear();
             for (int k = 1; k < 4000; ++k) NewKanNames.append({k, QStringLiteral("a customized name")});
             const bool ok = WriteNewNames(path, 1, why);
             NewKanNames.clear();
             return ok;
         }},
        {"CustomFolderAddress.txt", "old content",
         [&noSpace](const QString& path, QString* why) {
             // The address file lives in the working folder.
             const QString was = QDir::currentPath();
             QDir::setCurrent(QFileInfo(path).absolutePath());
             const bool ok = WriteCustomFolderAddress(QString(200000, QLatin1Char('d')));
             QDir::setCurrent(was);
             *why = noSpace;  // this writer gives no reason; its answer is what counts
             return ok;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        QString why;
        const testsupport::FullDiskOutcome r = testsupport::WriteOnFullDisk(
            dir.filePath(QStringLiteral("full")), QString::fromUtf8(c.file), c.old,
            [&](const QString& path) { return c.write(path, &why); });
        if (!r.whyNot.isEmpty()) GTEST_SKIP() << r.whyNot.toStdString();
        EXPECT_FALSE(r.written);
        EXPECT_EQ(why, noSpace);
        EXPECT_EQ(r.after, c.old);
        EXPECT_EQ(r.files, QStringList{QString::fromUtf8(c.file)});
    }
}

}  // namespace
