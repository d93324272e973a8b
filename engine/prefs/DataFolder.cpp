/*
 * Picks the data folder afresh on each Get: the path given to Set, or the environment's when that
 * is empty. CheckUsable tests that same folder by writing to it. The path and its generation count
 * are plain globals without a lock.
 */
#include "engine/prefs/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
std::filesystem::path gPath;
int gGeneration = 0;

// XDG treats a relative XDG_DATA_HOME (or HOME) as unset; so do we.
std::filesystem::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    // Also refuses an empty value, whose first character is the terminator.
    if (value == nullptr || value[0] != '/') return {};
    return value;
}
} // namespace

void DataFolder::Set(const std::filesystem::path& path) {
    gPath = path;
    // Counts up even when the path is the same as before.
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

bool DataFolder::CheckUsable(std::string& reason) {
    const std::filesystem::path folder = Get();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The second test of ec keeps a real error from is_directory from being replaced by "not a
    // directory".
    if (!ec && !std::filesystem::is_directory(folder, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        reason = ec.message();
        return false;
    }
    const std::filesystem::path probe = folder / ".write-check";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // A full disk may only show at the fsync.
    const bool written = ::write(fd, "x", 1) == 1 && ::fsync(fd) == 0;
    // Read errno before close and unlink, which may change it.
    if (!written) reason = std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return written;
}

} // namespace engine
