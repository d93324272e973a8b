/*
 * Sends each line to the innermost capture, or to stderr when there is none. Captures form a stack
 * that LogCapture pushes to when built and pops when destroyed, so they must end in the reverse
 * order of their start. The debug pause is separate: a counter and an optional hook.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Lines may come from other threads (a device opening in the background, a file writer).
std::mutex gMutex;
// Borrowed pointers, the innermost last; a sink must stay alive until it is popped.
std::vector<std::vector<LogEntry>*> gCaptures;
std::function<void()> gPauseHook;
int gPauseCount = 0;

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // Held through the output, so a sink's vector is not changed by two writers at once.
    const std::lock_guard<std::mutex> lock(gMutex);
    if (!gCaptures.empty()) {
        gCaptures.back()->push_back({level, std::string(text)});
        return;
    }
    // A string_view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::RequestDebugPause() {
    // Counted first, so a hook that reads DebugPauseCount sees this request too.
    ++gPauseCount;
    if (gPauseHook) gPauseHook();
}

void Log::SetDebugPauseHook(std::function<void()> hook) { gPauseHook = std::move(hook); }
int Log::DebugPauseCount() { return gPauseCount; }

void Log::PushCapture(std::vector<LogEntry>* sink) {
    const std::lock_guard<std::mutex> lock(gMutex);
    gCaptures.push_back(sink);
}
void Log::PopCapture() {
    const std::lock_guard<std::mutex> lock(gMutex);
    if (!gCaptures.empty()) gCaptures.pop_back();
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : entries)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& e : entries)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries) n += e.level == level ? 1 : 0;
    return n;
}

} // namespace engine
