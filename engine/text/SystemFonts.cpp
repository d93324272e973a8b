#include "engine/text/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <future>
#include <memory>
#include <mutex>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using Config = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;

// The read started ahead of the first look-up, if any; one never taken (no text was drawn) is freed at exit.
struct ReadingAhead {
    std::mutex mutex;
    bool started = false;
    std::future<FcConfig*> config;
    ~ReadingAhead() {
        if (!config.valid()) return;
        if (FcConfig* unused = config.get()) FcConfigDestroy(unused);
    }
};
ReadingAhead& Ahead() {
    static ReadingAhead ahead;
    return ahead;
}

FcConfig* ReadConfig() {
    ReadingAhead& ahead = Ahead();
    std::lock_guard lock(ahead.mutex);
    ahead.started = true;
    return ahead.config.valid() ? ahead.config.get() : FcInitLoadConfigAndFonts();
}

// Fontconfig's view of the system, read once and kept for the run; freed at exit, where fontconfig's own
// default would stay behind.
FcConfig* SystemConfig() {
    static const Config config(ReadConfig(), FcConfigDestroy);
    if (!config) Log::Error("font: fontconfig would not start");
    return config.get();
}

} // namespace

void SystemFonts::ReadAhead() {
    ReadingAhead& ahead = Ahead();
    std::lock_guard lock(ahead.mutex);
    if (ahead.started) return;
    ahead.started = true;
    ahead.config = std::async(std::launch::async, FcInitLoadConfigAndFonts);
}

fs::path SystemFonts::Find(std::string_view fileName) {
    if (fileName.empty() || fileName.find('/') != std::string_view::npos) return {};
    FcConfig* config = SystemConfig();
    if (!config) return {};
    // Every installed font's file, from fontconfig's cache; the first whose name matches wins.
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> all(FcPatternCreate(), FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> fields(FcObjectSetBuild(FC_FILE, nullptr),
                                                                       FcObjectSetDestroy);
    if (!all || !fields) return {};
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(FcFontList(config, all.get(), fields.get()),
                                                                  FcFontSetDestroy);
    if (!fonts) return {};
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file) continue;
        fs::path path(reinterpret_cast<const char*>(file));
        if (path.filename() == fileName) return path;
    }
    return {};
}

} // namespace engine
