#pragma once
// A real main window started on a fixture database in a folder of its own,
// for the tests that save settings at close and read them at the next start.

#include "common/FreshStart.h"

class WindowRestartFixture : public testsupport::FreshStartTest {
protected:
    void SetUp() override {
        FreshStartTest::SetUp();
        makeUserDatabase();
    }
};
