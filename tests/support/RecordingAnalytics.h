#pragma once
// An analytics client for tests: current while it lives, collecting from the start, writing into memory
// instead of a file. Text() shows each event as "LevelClear LevelID=L02 LevelIndex=1 Tries=3".
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analytics/Analytics.h"

namespace analyticstest {

// Keeps what the client writes; can be told to fail.
class MemorySink : public engine::AnalyticsSink {
public:
    struct Lines {
        std::mutex mutex;
        std::vector<std::string> lines;
        bool fail = false;
    };
    explicit MemorySink(Lines& shared) : shared(shared) {}
    bool Write(std::span<const std::string> lines, std::string& error) override {
        std::lock_guard lock(shared.mutex);
        if (shared.fail) {
            error = "disk full";
            return false;
        }
        shared.lines.insert(shared.lines.end(), lines.begin(), lines.end());
        return true;
    }
    Lines& shared;
};

class RecordingAnalytics {
public:
    explicit RecordingAnalytics(bool collecting = true) {
        if (collecting) client.StartDataCollection();
    }

    // Every event written so far, parsed, after the client has handed over what it holds.
    std::vector<nlohmann::ordered_json> Events() {
        client.Flush();
        std::lock_guard lock(written.mutex);
        std::vector<nlohmann::ordered_json> out;
        for (const std::string& line : written.lines) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }
    std::string Text() {
        std::string text;
        for (const auto& event : Events()) {
            text += event["event"].get<std::string>();
            for (const auto& [name, value] : event["parameters"].items())
                text += " " + name + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
            text += "\n";
        }
        return text;
    }
    bool Contains(std::string_view fragment) { return Text().find(fragment) != std::string::npos; }
    void Clear() {
        client.Flush();
        std::lock_guard lock(written.mutex);
        written.lines.clear();
    }

    MemorySink::Lines written;
    engine::Analytics client{std::make_unique<MemorySink>(written)};
};

} // namespace analyticstest
