// The kindling executable, run as a process: exit codes of a short headless run and of refused arguments.
#include <cstdlib>
#include <ostream>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "AppFixture.h"

namespace {

struct ProcessCase {
    const char* name;
    std::string args;
    int exitCode;
};
void PrintTo(const ProcessCase& c, std::ostream* os) { *os << c.name; }

class KindlingProcess : public apptest::AppFixture, public ::testing::WithParamInterface<ProcessCase> {};

TEST_P(KindlingProcess, ExitsWithItsCode) {
    const ProcessCase& c = GetParam();
    std::string command = std::string("'") + KINDLING_EXECUTABLE + "' --data-dir '" + dataDir.string() + "' " +
                          c.args + " > /dev/null 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << command;
}

INSTANTIATE_TEST_SUITE_P(App, KindlingProcess,
                         ::testing::Values(ProcessCase{"ThreeHeadlessFrames", "--headless --frames 3", 0},
                                           ProcessCase{"UnknownOption", "--headless --frames 3 --turbo", 2},
                                           ProcessCase{"BadFrameCount", "--headless --frames -3", 2},
                                           ProcessCase{"MissingAssetsFolder", "--headless --assets /nonexistent", 2},
                                           ProcessCase{"Help", "--help", 0},
                                           ProcessCase{"LevelPlayed", "--headless --level levels/mechanics/TL__Burn.txt", 0},
                                           ProcessCase{"LevelMissing", "--headless --level levels/NoSuchLevel.txt", 1},
                                           ProcessCase{"MovesRefused", "--headless --level TL__Burn --moves 1,0,UP", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
