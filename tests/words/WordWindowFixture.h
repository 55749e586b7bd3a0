#pragma once
// The main window on the full database with its word dictionary at hand,
// and a search through the panel's own Search button.

#include "common/FullDatabaseWindow.h"
#include "mainwindow/widgets/LookUp.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

class WordWindowTest : public FullDatabaseWindowTest {
protected:
    void SetUp() override {
        FullDatabaseWindowTest::SetUp();
        if (!started()) return;
        phd = qobject_cast<words::TPhonDict*>(form->PhD);
        ASSERT_NE(phd, nullptr);
    }
    // Searches the reading and meaning; false when no outcome came.
    bool search(const QString& reading, const QString& meaning) {
        phd->Reading->setText(reading);
        phd->Meaning->setText(meaning);
        QSignalSpy finished(phd, &words::TPhonDict::searchFinished);
        phd->SearchButton->click();
        // The first search reads the word index: slow on a busy machine.
        if (finished.count() == 0 && !finished.wait(60000)) return false;
        phd->Results->finishPage();
        QCoreApplication::processEvents();
        return true;
    }
    // Refreshes the shown words with the scope and order in force.
    bool refresh() {
        QSignalSpy finished(phd, &words::TPhonDict::searchFinished);
        QTest::mouseClick(phd->RefreshButton, Qt::LeftButton);
        if (finished.count() == 0 && !finished.wait(60000)) return false;
        phd->Results->finishPage();
        QCoreApplication::processEvents();
        return true;
    }
    words::TPhonDict* phd = nullptr;
};

}  // namespace testsupport
