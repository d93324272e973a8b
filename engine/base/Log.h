#pragma once
// The engine's log sink: every line goes to stderr unless a test captures it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel {
    Info,
    Warning,
    Error
};

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // The editor's debug pause: outside an editor nothing pauses, but tests can observe the request.
    static void RequestDebugPause();
    static void SetDebugPauseHook(std::function<void()> hook);
    static int DebugPauseCount();

    // Lines written while a capture is installed go to it instead of stderr (the innermost capture wins).
    static void PushCapture(std::vector<LogEntry>* sink);
    static void PopCapture();
};

// Captures the log for the lifetime of the object; for tests.
class LogCapture {
public:
    LogCapture() { Log::PushCapture(&entries); }
    ~LogCapture() { Log::PopCapture(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { entries.clear(); }

    std::vector<LogEntry> entries;
};

} // namespace engine
