#include "engine/resources/AssetPath.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {
// The refused name goes into the log as written, except that control characters cannot forge log lines.
std::string Printable(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}
} // namespace

bool AssetPath::IsSafe(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool AssetPath::Resolve(const std::filesystem::path& root, std::string_view name, std::filesystem::path& out) {
    if (IsSafe(name)) {
        const std::filesystem::path base = root.lexically_normal();
        std::filesystem::path full = (root / std::filesystem::path(name)).lexically_normal();
        // "." or "./" name the folder itself, not an asset.
        const std::filesystem::path inside = full.lexically_relative(base);
        if (!inside.empty() && inside != "." && *inside.begin() != "..") {
            out = std::move(full);
            return true;
        }
    }
    Log::Error("refused asset name: " + Printable(name));
    return false;
}

} // namespace engine
