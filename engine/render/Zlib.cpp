#include "engine/render/Zlib.h"

#include <memory>

#include <libdeflate.h>

namespace engine {

namespace {
struct FreeDecompressor {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
} // namespace

bool Zlib::InflateExactly(std::string_view stream, std::uint8_t* out, std::size_t size) {
    // One per loading thread: pictures decode on several at once, and making one costs an allocation.
    thread_local std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor) return false;
    std::size_t used = 0;
    // Without an output count libdeflate insists on exactly size bytes; the input count shows bytes left over.
    return libdeflate_zlib_decompress_ex(decompressor.get(), stream.data(), stream.size(), out, size, &used, nullptr) ==
               LIBDEFLATE_SUCCESS &&
           used == stream.size();
}

std::uint32_t Zlib::Crc32(std::string_view bytes) { return libdeflate_crc32(0, bytes.data(), bytes.size()); }

} // namespace engine
