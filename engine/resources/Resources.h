#pragma once
// Loading assets by name from the assets folder, at once or asynchronously, one by one or by label.
//
// The assets folder defaults to share/kindling in the executable's prefix (an installed bin/kindling), else
// to the first "assets" folder found in the executable's folder or one or two levels above it
// (build/app/kindling finds the checkout's assets/), else in the working directory; SetRoot() overrides it.
//
// Asynchronous loads deliver only from Pump(), which the main loop calls between frames: requests in the
// order they were made, each one's assets in order, then its completion callback, which always comes
// (its flag is false when the label is unknown or any asset failed; the others are still delivered).
// Each asset kind has a loader; "text" (std::string) and "json" (nlohmann::json) are built in, others
// register theirs. A label's assets without an explicit kind get the kind their file extension is
// registered for.
#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/LoadHandle.h"

namespace engine {

class Resources {
public:
    // Loads the named asset into asset; logs its own failures.
    using Loader = std::function<bool(const std::string& name, std::any& asset)>;
    using AssetCallback = std::function<void(const std::string& name, const std::any& asset)>;
    using CompletionCallback = std::function<void(bool succeeded)>;

    // An empty path goes back to the default search.
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();
    // The default search from an executable's folder and a working folder; empty when it finds nothing.
    static std::filesystem::path FindRoot(const std::filesystem::path& executableDir,
                                          const std::filesystem::path& workingDir);
    static bool Resolve(std::string_view name, std::filesystem::path& out);

    // Every asset file is read whole; a larger one is refused with a message, long before it could
    // exhaust memory. The largest shipped asset is a few hundred kilobytes.
    static constexpr std::uintmax_t kMaxAssetBytes = 16u << 20;

    static bool LoadText(std::string_view name, std::string& out);
    // JSON with // and /* */ comments; a syntax error, or a number too large for a double, logs
    // "name:line: reason" and leaves out as it was.
    static bool LoadJson(std::string_view name, nlohmann::json& out);
    // The same parse for text from elsewhere; source names it in the error.
    static bool ParseJson(std::string_view text, std::string_view source, nlohmann::json& out);

    // The assets that carry label, from the catalogue "labels.json"; false (logged) for an unknown label.
    static bool LabelAssets(std::string_view label, std::vector<std::string>& names);

    // Replaces any loader of that kind; extensions (".level") are the files a label load gives this kind.
    // concurrent: the loader may run on other threads (it touches nothing but the file it reads and what it
    // makes), so asynchronous loads start it on a few workers at once; Pump still delivers in order.
    static void RegisterLoader(const std::string& kind, Loader loader, const std::vector<std::string>& extensions = {},
                               bool concurrent = false);

    static LoadHandle LoadAsync(const std::string& name, const std::string& kind, AssetCallback perAsset,
                                CompletionCallback completion);
    static LoadHandle LoadLabelAsync(const std::string& label, AssetCallback perAsset, CompletionCallback completion);
    static LoadHandle LoadLabelAsync(const std::string& label, const std::string& kind, AssetCallback perAsset,
                                     CompletionCallback completion);

    // Delivers everything requested so far, and what the callbacks request meanwhile.
    static void Pump();
    // Delivers the next asset or completion; false when nothing is waiting.
    static bool PumpOne();

    // Forgets pending loads (without calling them back), loaders, root and catalogue; for tests. Unlike the
    // engine's state of a world (EngineState), the assets are the process's: their folder is set from the
    // command line before any app exists and the loading workers outlive every world, so a test that points
    // them elsewhere puts them back with this.
    static void Reset();
};

} // namespace engine
