#pragma once
// Tests of the main window without a database: the program-wide state as a
// finished start leaves it, and put back after each test.

#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"

#include <gtest/gtest.h>

namespace testsupport {

class StartedProgramTest : public ::testing::Test {
protected:
    ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    void SetUp() override {
        ResetProgramState();
        StartUpDone = true;
    }
    void TearDown() override { ResetProgramState(); }
};

}  // namespace testsupport
