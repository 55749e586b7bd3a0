#include "platform/net/HttpBackend.h"
#include "platform/os/LoadableModule.h"
#include "platform/speech/SoundBackend.h"

#include <gtest/gtest.h>

namespace {

// The two modules the build makes are found and give their makers; what is
// not there gives nothing, again and again, and never stops the program.
TEST(LoadableModule, FindsTheBuiltModulesAndNothingElse) {
    struct Case {
        const char* module;
        const char* symbol;
        bool found;
    } cases[] = {
        {net::kNetworkModule, net::kMakeHttpBackend, true},
        {speech::kSoundModule, speech::kMakeSoundBackend, true},
        {speech::kSoundModule, speech::kHaveAudioOutput, true},
        {net::kNetworkModule, "kdNoSuchFunction", false},
        {"kd_no_such_module", "kdMakeHttpBackend", false},
        {"kd_no_such_module", "kdMakeHttpBackend", false},  // asked again: still nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.module) + " " + c.symbol);
        EXPECT_EQ(ResolveLoadable(c.module, c.symbol) != nullptr, c.found);
    }
}

}  // namespace
