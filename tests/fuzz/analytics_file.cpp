// analytics.jsonl as the game finds it when it appends: whatever the file holds, the next batch goes on after
// its whole lines, a cut-off last line is dropped, and reading it back gives those lines and the new one.
#include <fstream>

#include "engine/analytics/JsonLinesFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view found = fuzz::Text(data, size);
    const std::filesystem::path file = fuzz::ScratchDataFolder() / engine::JsonLinesFile::kFileName;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(found.data(), static_cast<std::streamsize>(size));

    std::vector<std::string> expected;
    for (std::size_t begin = 0, end; (end = found.find('\n', begin)) != std::string_view::npos; begin = end + 1)
        expected.emplace_back(found.substr(begin, end - begin));
    std::vector<std::string> read;
    fuzz::Require(engine::JsonLinesFile::ReadLines(file, read) && read == expected,
                  "reading gives the file's whole lines and leaves a cut-off one out");

    const std::vector<std::string> batch = {R"({"event":"LevelClear","parameters":{"level":1}})", "{}"};
    {
        engine::JsonLinesFile sink(file);
        std::string error;
        fuzz::Require(sink.Write(batch, error), "a batch is appended to any file found");
    }
    expected.insert(expected.end(), batch.begin(), batch.end());
    fuzz::Require(engine::JsonLinesFile::ReadLines(file, read) && read == expected,
                  "the batch follows the whole lines that were there, and a cut-off line is gone");
    return 0;
}
