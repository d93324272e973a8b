#pragma once
// Turns an asset name (as data files write it, "levels/TL_001.txt") into a file inside the assets folder.
// Names come from data, so a name that could reach outside the folder is refused, never repaired.
#include <filesystem>
#include <string_view>

namespace engine {

class AssetPath {
public:
    // A relative name with '/' separators that stays inside the folder: not empty, no "..", no leading '/',
    // no backslash, no NUL.
    static bool IsSafe(std::string_view name);
    // root/name, normalised; a refused name logs "refused asset name: <name>" and returns false.
    static bool Resolve(const std::filesystem::path& root, std::string_view name, std::filesystem::path& out);
};

} // namespace engine
