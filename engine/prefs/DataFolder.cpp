#include "engine/prefs/DataFolder.h"

#include <cstdlib>

namespace engine {

namespace {
std::filesystem::path gPath;
int gGeneration = 0;

// XDG treats a relative XDG_DATA_HOME (or HOME) as unset; so do we.
std::filesystem::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return {};
    return value;
}
} // namespace

void DataFolder::Set(const std::filesystem::path& path) {
    gPath = path;
    ++gGeneration;
}

std::filesystem::path DataFolder::Get() { return gPath.empty() ? Default() : gPath; }

std::filesystem::path DataFolder::Default() {
    if (auto xdg = AbsoluteFromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "kindling";
    if (auto home = AbsoluteFromEnv("HOME"); !home.empty()) return home / ".local/share/kindling";
    // No usable home (a bare service account): keep the data beside the working directory.
    return std::filesystem::path("kindling-data");
}

int DataFolder::Generation() { return gGeneration; }

} // namespace engine
