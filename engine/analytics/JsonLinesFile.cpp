/*
 * Appends batches of lines to one file and syncs a batch to disk before reporting it as written.
 * The first Write that has lines opens the file, and Open cuts off an unfinished last line so that
 * new text starts on a line of its own. The descriptor then stays open until the destructor.
 * ReadLines works apart from this state and returns complete lines only.
 */
#include "engine/analytics/JsonLinesFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {
// Reads errno, so it has to be called before close or ftruncate can overwrite the cause.
std::string Why(const std::filesystem::path& file, const char* what) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

// The length of the file up to and including its last line end: what is left after a cut-off line goes.
bool WholeLinesLength(int fd, off_t& length) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return false;
    length = info.st_size;
    char c = '\n';
    // Steps back a byte at a time: the five bytes of "ab\ncd" give 3, and a file with no line end
    // gives 0.
    while (length > 0) {
        if (pread(fd, &c, 1, length - 1) != 1) return false;
        if (c == '\n') break;
        --length;
    }
    return true;
}
} // namespace

JsonLinesFile::~JsonLinesFile() {
    if (fd_ >= 0) close(fd_);
}

bool JsonLinesFile::Open(std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // The repair reads the file, hence O_RDWR; O_APPEND puts each write at the current end, also
    // after a truncation has moved it.
    fd_ = open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error = Why(file_, "cannot open");
        return false;
    }
    off_t whole = 0;
    struct stat info {};
    if (!WholeLinesLength(fd_, whole) || fstat(fd_, &info) != 0 ||
        (whole != info.st_size && ftruncate(fd_, whole) != 0)) {
        error = Why(file_, "cannot repair");
        close(fd_);
        // Back to -1 so that the next Write opens and repairs again, and the destructor does not
        // close the descriptor twice.
        fd_ = -1;
        return false;
    }
    return true;
}

bool JsonLinesFile::Write(std::span<const std::string> lines, std::string& error) {
    if (lines.empty()) return true;
    if (fd_ < 0 && !Open(error)) return false;
    buffer_.clear();
    for (const std::string& line : lines) {
        buffer_ += line;
        buffer_ += '\n';
    }
    // The size before the batch is the point a failed write is cut back to.
    struct stat before {};
    if (fstat(fd_, &before) != 0) {
        error = Why(file_, "cannot read the size of");
        return false;
    }
    const char* at = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        const ssize_t n = write(fd_, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = Why(file_, "cannot write");
            // Whatever part of the batch went out is cut off again, so the retry doubles no line.
            (void)!ftruncate(fd_, before.st_size);
            return false;
        }
        // write may take only part of the buffer, so the loop carries on from the first byte not
        // yet accepted.
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    if (fdatasync(fd_) != 0) {
        error = Why(file_, "cannot sync");
        return false;
    }
    return true;
}

bool JsonLinesFile::ReadLines(const std::filesystem::path& file, std::vector<std::string>& lines) {
    lines.clear();
    std::error_code ec;
    // A missing file counts as success with no lines; false here means that the check itself
    // failed.
    if (!std::filesystem::exists(file, ec)) return !ec;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::size_t begin = 0;
    for (std::size_t end = all.find('\n'); end != std::string::npos; end = all.find('\n', begin)) {
        lines.push_back(all.substr(begin, end - begin));
        begin = end + 1;
    }
    return true;
}

} // namespace engine
