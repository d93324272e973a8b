#include "engine/render/PngCheck.h"

#include <cstdint>

#include "engine/render/Zlib.h"

namespace engine {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::size_t kChunkHeader = 8;    // length and type before a chunk's data
constexpr std::size_t kChunkOverhead = 12; // and its checksum after it
// Deflate's largest output per compressed byte: one 258-byte match coded in two bits.
constexpr std::uint64_t kMaxInflateRatio = 1032;

// A chunk type for a message: its four letters, or '?' for bytes that are not letters.
std::string TypeName(std::string_view type) {
    std::string name(type);
    for (char& c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) c = '?';
    return name;
}

// Samples per pixel of a colour type; 0 for one the decoder will refuse by itself.
unsigned SamplesOf(unsigned colourType) {
    switch (colourType) {
    case 0: return 1; // grey
    case 2: return 3; // RGB
    case 3: return 1; // palette index
    case 4: return 2; // grey and alpha
    case 6: return 4; // RGBA
    default: return 0;
    }
}

bool CutShort(std::size_t at, std::string& reason) {
    reason = "the chunk at byte " + std::to_string(at) + " is cut short";
    return false;
}

} // namespace

std::uint32_t PngCheck::BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

bool PngCheck::Check(std::string_view& bytes, std::string& storage, std::string& reason) {
    if (!bytes.starts_with(kSignature)) {
        reason = "not a PNG picture (no PNG signature)";
        return false;
    }
    const std::size_t headerEnd = kSignature.size() + kChunkOverhead + 13;
    if (bytes.size() < headerEnd || BigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") {
        reason = "not a PNG picture (no header chunk)";
        return false;
    }
    const std::uint32_t width = BigEndian32(bytes, 16), height = BigEndian32(bytes, 20);
    const unsigned bitDepth = static_cast<unsigned char>(bytes[24]);
    const unsigned samples = SamplesOf(static_cast<unsigned char>(bytes[25]));
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        reason = "the picture is " + std::to_string(width) + "x" + std::to_string(height) + " pixels; at most " +
                 std::to_string(kMaxSide) + " a side is drawn";
        return false;
    }

    std::uint64_t dataBytes = 0;
    bool emptyData = false;
    for (std::size_t at = kSignature.size(); at < bytes.size();) {
        const std::size_t left = bytes.size() - at;
        if (left < kChunkHeader) return CutShort(at, reason);
        const std::uint32_t length = BigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::size_t room = left - kChunkHeader;
        if (length > room) {
            reason = "chunk " + TypeName(type) + " declares " + std::to_string(length) + " bytes, but only " +
                     std::to_string(room) + " follow";
            return false;
        }
        if (room - length < kChunkOverhead - kChunkHeader) return CutShort(at, reason); // no checksum
        // Over the type and the data: a damaged file is refused here rather than decoded into wrong pixels.
        if (Zlib::Crc32(bytes.substr(at + 4, 4 + std::size_t{length})) !=
            BigEndian32(bytes, at + kChunkHeader + length)) {
            reason = "chunk " + TypeName(type) + " at byte " + std::to_string(at) + " fails its checksum";
            return false;
        }
        if (type == "IDAT") {
            dataBytes += length;
            emptyData = emptyData || length == 0;
        }
        at += kChunkOverhead + length;
        if (type == "IEND") break;
    }
    // The least the picture's rows can hold (without their filter bytes) against the most its data inflates to.
    const std::uint64_t rowBytes = (std::uint64_t{width} * samples * bitDepth + 7) / 8;
    if (rowBytes * height > dataBytes * kMaxInflateRatio) {
        reason = "a " + std::to_string(width) + "x" + std::to_string(height) + " picture cannot come from " +
                 std::to_string(dataBytes) + " bytes of picture data";
        return false;
    }

    if (emptyData) {
        storage.assign(bytes.substr(0, kSignature.size()));
        for (std::size_t at = kSignature.size(); at < bytes.size();) {
            const std::size_t size = kChunkOverhead + BigEndian32(bytes, at);
            if (size > kChunkOverhead || bytes.substr(at + 4, 4) != "IDAT") storage.append(bytes.substr(at, size));
            if (bytes.substr(at + 4, 4) == "IEND") break;
            at += size;
        }
        bytes = storage;
    }
    return true;
}

} // namespace engine
