#pragma once
// The analytics events in the player's data folder: one JSON object a line. A batch of lines is appended
// with one write and synced, so a crash loses at most the batch being written; a line cut off by a kill
// mid-write is removed before the next append, and readers skip it.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsSink.h"

namespace engine {

class JsonLinesFile : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}
    ~JsonLinesFile() override;
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    const std::filesystem::path& Path() const { return file_; }
    bool Write(std::span<const std::string> lines, std::string& error) override;

    // Every whole line of the file (a cut-off last line is left out); false when it cannot be read. A
    // missing file has no lines.
    static bool ReadLines(const std::filesystem::path& file, std::vector<std::string>& lines);

private:
    bool Open(std::string& error);

    std::filesystem::path file_;
    int fd_ = -1;
    std::string buffer_; // the batch as one block, reused
};

} // namespace engine
