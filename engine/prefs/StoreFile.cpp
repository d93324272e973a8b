#include "engine/prefs/StoreFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() { return std::strerror(errno); }

bool ReadWhole(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(text).str();
    return true;
}

// Moves without ever replacing an existing file; false with errno EEXIST when the target is taken.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two codes mean the flag or the call itself is unsupported; another error, such as a
    // taken target, is final and is passed on through errno.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot refuse a replace for us; check first (one process writes the data folder).
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// The rename is only durable once the folder's entry is on disk too.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

StoreFile::LoadResult StoreFile::Load(const fs::path& file, nlohmann::json& object) {
    object = nlohmann::json::object();
    std::error_code ec;
    // The status is that of the entry itself, not of a link's target, so a dangling link counts as
    // present and goes on to the read failure below instead of being reported as Missing.
    if (!fs::exists(fs::symlink_status(file, ec))) return LoadResult::Missing;

    std::string text;
    std::string problem;
    if (!ReadWhole(file, text)) {
        problem = "cannot be read";
    } else {
        // With exceptions turned off, bad input yields a discarded value, which is not an object;
        // valid JSON such as an array also falls through, with its own message.
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_object()) {
            object = std::move(parsed);
            return LoadResult::Loaded;
        }
        problem = parsed.is_discarded() ? "is truncated or corrupt" : "does not hold a JSON object";
    }

    fs::path movedTo;
    if (!SetAside(file, movedTo)) {
        Log::Error(file.string() + " " + problem + " and cannot be set aside; it will not be written over");
        return LoadResult::Unsafe;
    }
    Log::Warning(file.string() + " " + problem + "; set aside as " + movedTo.filename().string() + ", starting empty");
    return LoadResult::SetAside;
}

bool StoreFile::SetAside(const fs::path& file, fs::path& movedTo) {
    for (int n = 1; n < 100000; ++n) {
        fs::path target = file;
        target += ".corrupt-" + std::to_string(n);
        if (RenameNoReplace(file, target)) {
            movedTo = target;
            return true;
        }
        // Only a taken name is worth another try: with ".corrupt-1" present, n moves on to 2.
        // Other errors would repeat for every n.
        if (errno != EEXIST) break;
    }
    Log::Error("cannot set aside " + file.string() + ": " + ErrnoText());
    return false;
}

bool StoreFile::Write(const fs::path& file, const nlohmann::json& object, std::string& error) {
    std::error_code ec;
    const fs::path folder = file.parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }

    // Invalid UTF-8 in a key is replaced rather than failing the whole write.
    const std::string text = object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    fs::path tmp = file;
    tmp += ".tmp";

    std::FILE* out = std::fopen(tmp.c_str(), "wb");
    if (out == nullptr) {
        error = "cannot write " + tmp.string() + ": " + ErrnoText();
        return false;
    }
    // The reason is the first step's that failed: a full disk fails the flush, and the sync after it fails
    // for a reason of its own.
    std::string failure;
    const auto step = [&failure](bool done) {
        if (!done && failure.empty()) failure = ErrnoText();
        return done;
    };
    bool ok = step(std::fwrite(text.data(), 1, text.size(), out) == text.size());
    ok = step(std::fflush(out) == 0) && ok;
    ok = step(::fsync(::fileno(out)) == 0) && ok;
    ok = step(std::fclose(out) == 0) && ok;
    if (ok && std::rename(tmp.c_str(), file.c_str()) != 0) {
        ok = false;
        failure = ErrnoText();
    }
    if (!ok) {
        error = "cannot write " + file.string() + ": " + (failure.empty() ? ErrnoText() : failure);
        fs::remove(tmp, ec);
        return false;
    }
    SyncFolder(folder);
    return true;
}

} // namespace engine
