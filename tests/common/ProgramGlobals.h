#pragma once
// A started main window writes program-wide records that ResetProgramState
// leaves alone: the display environment, the fonts and colours read from the
// settings, the data folders, the entry options. A fixture that starts one
// holds a ProgramGlobalsScope, so the tests after it in the same process see
// what they see when run on their own. Every test program watches these
// records and fails the test that leaves them changed.

#include <QStringList>

#include <memory>

namespace testsupport {

class ProgramGlobalsScope {
public:
    ProgramGlobalsScope();   // copies the records
    ~ProgramGlobalsScope();  // puts them back
    ProgramGlobalsScope(const ProgramGlobalsScope&) = delete;
    ProgramGlobalsScope& operator=(const ProgramGlobalsScope&) = delete;

    // Names of the records that differ now from the copy.
    QStringList changed() const;

private:
    struct Saved;
    std::unique_ptr<Saved> m_saved;
};

// The watch every test program installs: fails a test that ends with the
// records changed from its start.
void InstallProgramGlobalsWatch();

}  // namespace testsupport
