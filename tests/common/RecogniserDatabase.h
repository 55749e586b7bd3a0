#pragma once
// The full default database opened once per test suite for the recogniser's
// searches (radical arrays, kanji arrays, the pad search's rows), and the
// number of a kanji in it. Skips when the dictionary data are not installed.

#include "common/FullDatabase.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "platform/db/Database.h"
#include "recogniser/candidates/PadSearch.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

namespace testsupport {

class RecogniserDatabase {
public:
    static inline std::unique_ptr<TTheDataModule> module;

    static void Open()
    {
        const QString path = FullDefaultDatabase(QStringLiteral("zorvane"));
        if (path.isEmpty())
            return;
        module = std::make_unique<TTheDataModule>();
        module->FDConnection.setDatabasePath(path);
        module->FDConnection.connect();
        TheDataModule = module.get();
        FormKanjiArray(module->FDConnection, false);
        FormRadicalArray(module->FDConnection);
    }
    static void Close()
    {
        TheDataModule = nullptr;
        module.reset();
        ClearRadicalArrays();
        ClearKanjiArrays();
        recogniser::ForgetPadSearchRows();
    }
    static bool Opened() { return module != nullptr; }
    // The number of a kanji given as its character; -1 when unknown.
    static int Kanji(const char* character)
    {
        db::Statement st(module->FDConnection, QStringLiteral("SELECT Nomer FROM Kanji WHERE Uncd = ?"));
        st.bind(1, int(QString::fromUtf8(character).toUcs4().at(0)));
        return st.step() ? st.columnInt(0) : -1;
    }
};

}  // namespace testsupport
