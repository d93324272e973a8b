#pragma once
// A file mapped read-only into memory. Its pages are read when first touched and belong to the page cache,
// so a large font costs only the tables and glyphs that are used.
#include <cstddef>
#include <filesystem>

namespace engine {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False for a missing, unreadable or empty file.
    bool Open(const std::filesystem::path& file);
    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace engine
