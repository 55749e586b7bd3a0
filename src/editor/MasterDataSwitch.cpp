#include "editor/MasterDataSwitch.h"

#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"

namespace editor {

namespace {

void applyChoice(bool masterInUse, bool italianMaster) {
    MasterDatabaseInUse = masterInUse;
    if (italianMaster) {
        RussianData = false;
        MasterWordsInUse = masterInUse;
    } else {
        // The Russian master's own texts while it is in use. Back on the
        // edition, the edition's own file and columns: in the English edition
        // the master's Russian choice would reopen velmora.db, not the
        // program's zorvane.db, whose tables have no Russian columns.
        RussianData = masterInUse ? true : RussianEdition;
        MasterWordsInUse = false;
    }
}

void reopen(TTheDataModule& dm, bool masterInUse) {
    SetDBLockingMode(dm, masterInUse ? QStringLiteral("Normal") : QStringLiteral("Exclusive"), false);
    ChooseDBFile(dm);
    DBTableNames = dm.FDConnection.tableNames();
}

}  // namespace

QString SwitchMasterData(TTheDataModule& dm, bool masterInUse, bool italianMaster) {
    const bool wasMaster = MasterDatabaseInUse, wasRussian = RussianData, wasWords = MasterWordsInUse;
    applyChoice(masterInUse, italianMaster);
    try {
        reopen(dm, masterInUse);
        return {};
    } catch (const db::Error& e) {
        const QString why = e.message();
        MasterDatabaseInUse = wasMaster;
        RussianData = wasRussian;
        MasterWordsInUse = wasWords;
        try {
            reopen(dm, wasMaster);
        } catch (const db::Error&) {
            // Nothing more to try: the caller shows the first reason.
        }
        return why;
    }
}

void SetEnglishData(bool englishData, bool italianMaster) {
    if (italianMaster) return;  // the Italian master has no Russian half
    RussianData = !englishData;
}

}  // namespace editor
