#include "engine/text/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using Config = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;

// Fontconfig's view of the system, read once and kept for the run; freed at exit, where fontconfig's own
// default would stay behind.
FcConfig* SystemConfig() {
    static const Config config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    if (!config) Log::Error("font: fontconfig would not start");
    return config.get();
}

} // namespace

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
