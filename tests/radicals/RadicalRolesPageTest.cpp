// The semantic and sound roles of elements on the radical information page
// of the real main window, on each edition's full default database.
#include "common/TestSupport.h"
#include "common/FullDatabase.h"
#include "common/ProgramGlobals.h"
#include "data/CodeBook.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/os/Folders.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "search/RadicalSelection.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/widgets/MessageForm.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class RadicalRolesPage : public ::testing::TestWithParam<const char*> {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    void SetUp() override {
        const QString edition = QString::fromLatin1(GetParam());
        const QString path = testsupport::FullDefaultDatabase(edition);
        if (path.isEmpty()) GTEST_SKIP() << "dictionary data not installed";
        ResetProgramState();
        ResetRadicalSelection();
        russian = edition == QLatin1String("velmora");
        RussianEdition = russian;
        folder = QDir(UserAppDataFolder()).filePath(russian ? u("Velmora") : u("Zorvane"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(path, QDir(folder).filePath(edition + u(".db"))));
        TheDataModule = new TTheDataModule();
        form = std::make_unique<TLookUp>();
        form->FormCreate();
        ASSERT_FALSE(form->StartAborted);
        form->JustBeforeFormShow();
        form->show();
        // Readings in katakana, as the sound part is heard in On readings.
        savedTranscription = CurrentTranscriptionSettings;
        CurrentTranscriptionSettings.Script = TranscriptionScript::Katakana;
    }
    void TearDown() override {
        if (form) {
            CurrentTranscriptionSettings = savedTranscription;
            form->CloseConfirmed = true;
            form->close();
            form.reset();
            delete TheDataModule;
            TheDataModule = nullptr;
        }
        RussianEdition = false;
        SetNextMessageAnswer(std::nullopt);
        if (!folder.isEmpty()) QDir(folder).removeRecursively();
        ResetRadicalSelection();
        ResetProgramState();
    }
    // The page's lines for the element of this shape (its table cell's code
    // when it has one), as the panel shows them.
    QString pageOf(const char* shape) {
        int code = 0;
        for (const CodeBookEntry* e : ShippedCodeBook().byShape(u(shape)))
            if (code == 0 || e->column > 0) code = e->code;
        EXPECT_GT(code, 0) << shape;
        TRadInfo* f = qobject_cast<RadInfoPanels*>(form->RInf)->NewRInf(0);
        f->GiveInfoByCode(code);
        EXPECT_EQ(f->Tag, code) << shape;
        return f->Page->texts().join(u("\n"));
    }
    bool russian = false;
    QString folder;
    TranscriptionSettings savedTranscription;
    std::unique_ptr<TLookUp> form;
};

TEST_P(RadicalRolesPage, SemanticPositionsAndSoundReadings) {
    const struct {
        const char* shape;
        const char* english;  // the start of a line of the page
        const char* russian;
        const char* reading;  // a sound reading that line names (long vowels as "ー"); "" for a semantic line
    } cases[] = {
        {"木", "Common semantic component  (position: left", "Популярный детерминатив  (слева", ""},
        {"亻", "Common semantic component  (position: left)", "Популярный детерминатив  (слева)", ""},
        {"口", "Common semantic component  (position: left", "Популярный детерминатив  (слева", ""},
        {"青", "Acts as a sound component: ", "Выступает фонетиком: ", "セイ"},
        {"工", "Acts as a sound component: ", "Выступает фонетиком: ", "コー"},
        {"皮", "Acts as a sound component: ", "Выступает фонетиком: ", "ヒ"},
        {"方", "Can be a sound component: ", "Может быть фонетиком: ", "ホー"},
        {"寺", "Can be a sound component: ", "Может быть фонетиком: ", "ジ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        const QStringList lines = pageOf(c.shape).split(QLatin1Char('\n'));
        const QString start = u(russian ? c.russian : c.english);
        QString line;
        for (const QString& l : lines)
            if (l.startsWith(start)) line = l;
        EXPECT_FALSE(line.isEmpty()) << "lacks \"" << start.toStdString() << "\" in\n"
                                     << lines.join(u("\n")).toStdString();
        if (*c.reading) {
            EXPECT_TRUE(line.contains((russian ? u("«%1»") : u("“%1”")).arg(u(c.reading)))) << line.toStdString();
        }
        // Readings shared by all kanji that hold an element are no sound part.
        bool sound = false;
        for (const QString& l : lines) sound = sound || l.contains(u("sound component")) || l.contains(u("фонетик"));
        EXPECT_EQ(sound, *c.reading != 0) << lines.join(u("\n")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, RadicalRolesPage, ::testing::Values("zorvane", "velmora"),
                         testsupport::ParamText());

}  // namespace
