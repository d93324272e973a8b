// The kindling executable, run as a process: exit codes of a short headless run and of refused arguments.
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "AppFixture.h"

namespace {

// Runs the built program through a shell and checks how it ends. Each parameter row becomes one
// test, which throws the output away and compares the exit code; the second fixture keeps the
// output and searches it for text. Both pass the fixture's own data folder ahead of the given
// arguments. The rows expect 0 from a run that completes, 2 from refused arguments and 1 when the
// named level or scene does not exist.
struct ProcessCase {
    const char* name;
    std::string args;
    int exitCode;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProcessCase.
void PrintTo(const ProcessCase& c, std::ostream* os) { *os << c.name; }

class KindlingProcess : public apptest::AppFixture, public ::testing::WithParamInterface<ProcessCase> {};

TEST_P(KindlingProcess, ExitsWithItsCode) {
    const ProcessCase& c = GetParam();
    // The quotes keep a path with spaces whole; args stays unquoted so that the shell splits it
    // into options.
    std::string command = std::string("'") + KINDLING_EXECUTABLE + "' --data-dir '" + dataDir.string() + "' " + c.args +
                          " > /dev/null 2>&1";
    int status = std::system(command.c_str());
    // system() answers a wait status, not the exit code, and WEXITSTATUS means something only
    // after a normal exit.
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << command;
}

// Runs kindling in the test's data folder and answers what it wrote (stdout and stderr).
class KindlingProcessOutput : public apptest::AppFixture {
protected:
    std::string Run(const std::string& args) const {
        const std::string command =
            std::string("'") + KINDLING_EXECUTABLE + "' --data-dir '" + dataDir.string() + "' " + args + " 2>&1";
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            // Appends by count because the buffer has no terminator; zero bytes read means the
            // output has ended.
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
            ::pclose(pipe);
        }
        return out;
    }
};

// The row names become parts of test names, so they must be unique and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(
    App, KindlingProcess,
    ::testing::Values(ProcessCase{"ThreeHeadlessFrames", "--headless --frames 3", 0},
                      ProcessCase{"UnknownOption", "--headless --frames 3 --turbo", 2},
                      ProcessCase{"BadFrameCount", "--headless --frames -3", 2},
                      ProcessCase{"MissingAssetsFolder", "--headless --assets /nonexistent", 2},
                      ProcessCase{"Help", "--help", 0},
                      ProcessCase{"LevelPlayed", "--headless --level levels/mechanics/TL__Burn.txt", 0},
                      ProcessCase{"LevelMissing", "--headless --level levels/NoSuchLevel.txt", 1},
                      ProcessCase{"MovesRefused", "--headless --level TL__Burn --moves 1,0,UP", 2},
                      ProcessCase{"GalleryScene", "--headless --frames 3 --scene LocalisationGallery", 0},
                      ProcessCase{"SceneMissing", "--headless --frames 3 --scene NoSuchScene", 1},
                      ProcessCase{"LanguageRefused", "--headless --frames 3 --language fr_FR", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The language the device reports is the one --language names, whatever the machine's locale.
TEST_F(KindlingProcessOutput, LanguageOverridesTheSystemLanguage) {
    // With two languages, a machine whose own locale matches one of them still cannot pass both by
    // chance.
    for (const char* language : {"French", "ChineseSimplified"}) {
        const std::string log = Run(std::string("--headless --frames 2 --language ") + language);
        EXPECT_NE(log.find(std::string("Selected [") + language + "]"), std::string::npos) << log;
    }
}

} // namespace
