// The events file: whole lines only, whatever a kill in the middle of a write left.
#include "engine/analytics/JsonLinesFile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/TempDataFolder.h"

namespace {

using engine::JsonLinesFile;
using JsonLinesFileTest = TempDataFolder;

TEST_F(JsonLinesFileTest, ACutOffLastLineIsSkippedByReadersAndRemovedBeforeTheNextAppend) {
    const auto file = dir / "events" / "a.jsonl"; // the folder is made on first write
    {
        JsonLinesFile sink(file);
        std::string error;
        const std::vector<std::string> batch = {R"({"n":1})", R"({"n":2})"};
        ASSERT_TRUE(sink.Write(batch, error)) << error;
    }
    WriteFile(file, ReadFile(file) + R"({"n":3,"cut)"); // a kill in the middle of a write
    std::vector<std::string> lines;
    ASSERT_TRUE(JsonLinesFile::ReadLines(file, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"n":1})", R"({"n":2})"}));

    JsonLinesFile again(file);
    std::string error;
    const std::vector<std::string> next = {R"({"n":4})"};
    ASSERT_TRUE(again.Write(next, error)) << error;
    // Left in place, the cut-off record would run straight into {"n":4} and spoil that line too.
    EXPECT_EQ(ReadFile(file), "{\"n\":1}\n{\"n\":2}\n{\"n\":4}\n");
}

TEST_F(JsonLinesFileTest, AWriterKilledAtAnyMomentLeavesOnlyWholeLines) {
    const auto file = dir / "killed.jsonl";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Batches big enough to span pages, so a kill can land inside one write.
        JsonLinesFile sink(file);
        // Each line is 8 + 300 + 2 = 310 bytes, 311 with its newline, so a batch of 64 comes to
        // 19904 bytes.
        std::vector<std::string> batch(64, std::string(R"({"pad":")") + std::string(300, 'x') + "\"}");
        std::string error;
        // The child must not fall out of this block, or it would run the rest of the test as a
        // second parent. A failed write leaves through _exit, which skips the exit handlers
        // inherited from the test process and makes the WIFSIGNALED check below fail.
        for (;;)
            if (!sink.Write(batch, error)) _exit(1);
    }
    // Until the child's first write there may be no file; the error_code overload lets that count
    // as size 0 instead of throwing.
    const auto size = [&] {
        std::error_code ec;
        const auto n = std::filesystem::file_size(file, ec);
        return ec ? 0 : n;
    };
    // Waits for 21 full batches, or gives up after 50000 sleeps of 100 us, at least 5 s. The child
    // is killed either way.
    for (int i = 0; i < 50000 && size() < 400000; ++i) usleep(100);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    {
        JsonLinesFile sink(file);
        std::string error;
        const std::vector<std::string> last = {R"({"after":true})"};
        ASSERT_TRUE(sink.Write(last, error)) << error;
    }
    std::vector<std::string> lines;
    ASSERT_TRUE(JsonLinesFile::ReadLines(file, lines));
    // A single line would be just the one appended above; a second proves that something the child
    // wrote survived.
    ASSERT_GT(lines.size(), 1u);
    for (const std::string& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line.substr(0, 40);
    EXPECT_EQ(lines.back(), R"({"after":true})");
}

} // namespace
