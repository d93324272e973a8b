/*
 * Maps a regular file read-only and keeps the mapping until the object is destroyed, so pointers
 * into it must not outlive the object.
 */
#include "engine/text/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

MappedFile::~MappedFile() {
    if (data_) munmap(const_cast<unsigned char*>(data_), size_);
}

bool MappedFile::Open(const std::filesystem::path& file) {
    // One successful Open per object; a second would lose the first mapping's address.
    if (data_) return false;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    void* mapped = MAP_FAILED;
    // mmap refuses a zero length, so an empty file fails here.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        mapped = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd); // the mapping keeps the file
    if (mapped == MAP_FAILED) return false;
    data_ = static_cast<const unsigned char*>(mapped);
    size_ = static_cast<std::size_t>(info.st_size);
    return true;
}

} // namespace engine
