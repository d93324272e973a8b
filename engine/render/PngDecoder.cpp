#include "engine/render/PngDecoder.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "engine/render/PngCheck.h"
#include "engine/render/Zlib.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192 // as PngCheck::kMaxSide; the decoder refuses larger ones itself too
#include <stb_image.h>

namespace engine {

namespace {

// The inflated rows of a picture, in a buffer kept from one picture to the next on each loading thread, so
// they reuse the pages the last picture touched instead of faulting fresh ones in. A picture larger than any
// the game ships gets a buffer of its own, so that one large picture does not hold its size for good.
class Scratch {
public:
    static constexpr std::size_t kKeptAtMost = std::size_t{4} << 20;

    // Null when the memory cannot be had.
    std::uint8_t* Get(std::size_t size, std::unique_ptr<std::uint8_t[]>& ownBuffer) {
        if (size > kKeptAtMost) {
            ownBuffer.reset(new (std::nothrow) std::uint8_t[size]);
            return ownBuffer.get();
        }
        if (size > capacity_) {
            kept_.reset(new (std::nothrow) std::uint8_t[size]);
            capacity_ = kept_ ? size : 0;
        }
        return kept_.get();
    }

private:
    std::unique_ptr<std::uint8_t[]> kept_;
    std::size_t capacity_ = 0;
};

// The row above the first one: filters read it as zeros.
const std::uint8_t* ZeroRow(std::size_t size) {
    thread_local std::vector<std::uint8_t> zeros;
    if (zeros.size() < size) zeros.resize(size, 0);
    return zeros.data();
}

// The portable way: one byte at a time. (Random-looking rows make its branches guess wrong often.)
int Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

template <std::size_t Bpp>
bool UnfilterBytes(unsigned filter, std::uint8_t* __restrict row, const std::uint8_t* __restrict above, std::size_t n) {
    switch (filter) {
    case 0: return true;
    case 1:
        for (std::size_t i = Bpp; i < n; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - Bpp]);
        return true;
    case 2:
        for (std::size_t i = 0; i < n; ++i) row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < n; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + (((i >= Bpp ? row[i - Bpp] : 0) + above[i]) >> 1));
        return true;
    case 4:
        for (std::size_t i = 0; i < n; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] +
                                               (i >= Bpp ? Paeth(row[i - Bpp], above[i], above[i - Bpp]) : above[i]));
        return true;
    default: return false; // the general decoder names the fault
    }
}

#if defined(__SSE2__)
// One pixel's channels side by side in an SSE register, 16 bits each: a left neighbour's bytes depend on
// the pixel before, so a row goes one pixel at a time, but all its channels at once and without branches.
template <std::size_t Bpp> __m128i LoadPixel(const std::uint8_t* p) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, Bpp);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), _mm_setzero_si128());
}

template <std::size_t Bpp> void StorePixel(std::uint8_t* p, __m128i wide) {
    const auto v = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(wide, wide)));
    std::memcpy(p, &v, Bpp);
}

__m128i Abs16(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }

__m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

template <std::size_t Bpp> bool UnfilterPixels(unsigned filter, std::uint8_t* __restrict row,
                                               const std::uint8_t* __restrict above, std::size_t n) {
    const __m128i lowByte = _mm_set1_epi16(0xff);
    __m128i left = _mm_setzero_si128(), upLeft = _mm_setzero_si128();
    switch (filter) {
    case 1: {
        std::size_t i = 0;
        if constexpr (Bpp == 4) {
            // Four pixels at a time: a running sum across the register, then the last pixel carried on.
            __m128i carry = _mm_setzero_si128();
            for (; i + 16 <= n; i += 16) {
                __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
                x = _mm_add_epi8(x, _mm_slli_si128(x, 4));
                x = _mm_add_epi8(x, _mm_slli_si128(x, 8));
                x = _mm_add_epi8(x, carry);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), x);
                carry = _mm_shuffle_epi32(x, 0xff);
            }
            left = _mm_unpacklo_epi8(carry, _mm_setzero_si128());
        }
        for (; i < n; i += Bpp) {
            left = _mm_and_si128(_mm_add_epi16(LoadPixel<Bpp>(row + i), left), lowByte);
            StorePixel<Bpp>(row + i, left);
        }
        return true;
    }
    case 2: {
        std::size_t i = 0;
        for (; i + 16 <= n; i += 16) {
            const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), sum);
        }
        for (; i < n; ++i) row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
        return true;
    }
    case 3:
        for (std::size_t i = 0; i < n; i += Bpp) {
            const __m128i mean = _mm_srli_epi16(_mm_add_epi16(left, LoadPixel<Bpp>(above + i)), 1);
            left = _mm_and_si128(_mm_add_epi16(LoadPixel<Bpp>(row + i), mean), lowByte);
            StorePixel<Bpp>(row + i, left);
        }
        return true;
    case 4:
        for (std::size_t i = 0; i < n; i += Bpp) {
            const __m128i up = LoadPixel<Bpp>(above + i);
            const __m128i toLeft = _mm_sub_epi16(up, upLeft), toUp = _mm_sub_epi16(left, upLeft);
            const __m128i pa = Abs16(toLeft), pb = Abs16(toUp), pc = Abs16(_mm_add_epi16(toLeft, toUp));
            // left when pa <= pb and pa <= pc, else up when pb <= pc, else upLeft
            const __m128i notLeft = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
            const __m128i upOrUpLeft = Select(_mm_cmpgt_epi16(pb, pc), upLeft, up);
            const __m128i nearest = Select(notLeft, upOrUpLeft, left);
            left = _mm_and_si128(_mm_add_epi16(LoadPixel<Bpp>(row + i), nearest), lowByte);
            upLeft = up;
            StorePixel<Bpp>(row + i, left);
        }
        return true;
    default: return UnfilterBytes<Bpp>(filter, row, above, n);
    }
}
#endif

// Undoes one row's filter in place: row[i] += the filter's prediction from the left neighbour (row[i - Bpp],
// already undone) and the row above.
bool portableFilters = false;

template <std::size_t Bpp>
bool Unfilter(unsigned filter, std::uint8_t* __restrict row, const std::uint8_t* __restrict above, std::size_t n) {
#if defined(__SSE2__)
    if (!portableFilters) return UnfilterPixels<Bpp>(filter, row, above, n);
#endif
    return UnfilterBytes<Bpp>(filter, row, above, n);
}

// Rows of filter byte + data in raw, undone in place; the picture's rows go into out bottom up, RGB ones
// widened with full alpha.
template <std::size_t Bpp>
bool UnfilterInto(std::uint8_t* raw, std::size_t width, std::size_t height, std::uint8_t* out) {
    const std::size_t n = width * Bpp, outRow = width * 4;
    const std::uint8_t* above = ZeroRow(n);
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = raw + y * (n + 1) + 1;
        if (!Unfilter<Bpp>(row[-1], row, above, n)) return false;
        std::uint8_t* dst = out + (height - 1 - y) * outRow;
        if constexpr (Bpp == 4) {
            std::memcpy(dst, row, n);
        } else {
            for (std::size_t x = 0; x < width; ++x) {
                dst[x * 4] = row[x * 3];
                dst[x * 4 + 1] = row[x * 3 + 1];
                dst[x * 4 + 2] = row[x * 3 + 2];
                dst[x * 4 + 3] = 255;
            }
        }
        above = row;
    }
    return true;
}

// A chunk a decoder must understand: bit 5 of its first byte clear (an upper-case letter, among others).
bool IsCritical(std::string_view type) { return (static_cast<unsigned char>(type[0]) & 0x20) == 0; }

} // namespace

void PngDecoder::UsePortableFilters(bool on) { portableFilters = on; }

bool PngDecoder::Decode(std::string_view bytes, DecodedPng& out, std::string& reason) {
    return DecodePlain(bytes, out) || DecodeGeneral(bytes, out, reason);
}

bool PngDecoder::DecodeGeneral(std::string_view bytes, DecodedPng& out, std::string& reason) {
    if (bytes.size() > INT_MAX) {
        reason = "not a PNG picture (too large a file)";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        reason = std::string("not a PNG picture (") + stbi_failure_reason() + ")";
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(w) * 4u;
    out.width = w;
    out.height = h;
    out.rgbaBottomUp.resize(row * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(&out.rgbaBottomUp[static_cast<std::size_t>(h - 1 - y) * row],
                    pixels + static_cast<std::size_t>(y) * row, row);
    stbi_image_free(pixels);
    return true;
}

bool PngDecoder::DecodePlain(std::string_view bytes, DecodedPng& out) {
    constexpr std::size_t kHeaderEnd = 33; // signature, then the 13-byte header chunk
    if (bytes.size() < kHeaderEnd || bytes.substr(12, 4) != "IHDR" || PngCheck::BigEndian32(bytes, 8) != 13)
        return false;
    const std::uint32_t width = PngCheck::BigEndian32(bytes, 16), height = PngCheck::BigEndian32(bytes, 20);
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned bitDepth = at(24), colourType = at(25);
    if (width == 0 || height == 0 || width > STBI_MAX_DIMENSIONS || height > STBI_MAX_DIMENSIONS || bitDepth != 8 ||
        (colourType != 2 && colourType != 6) || at(26) != 0 || at(27) != 0 || at(28) != 0)
        return false;

    // The picture data's pieces joined. Any other critical chunk, a second header or a transparent
    // colour is the general decoder's to judge.
    std::string compressed;
    bool ended = false;
    for (std::size_t pos = kHeaderEnd; !ended;) {
        if (bytes.size() - pos < 12) return false;
        const std::uint32_t length = PngCheck::BigEndian32(bytes, pos);
        if (length > bytes.size() - pos - 12) return false;
        const std::string_view type = bytes.substr(pos + 4, 4);
        if (type == "IDAT") compressed.append(bytes.substr(pos + 8, length));
        else if (type == "IEND") ended = true;
        else if (IsCritical(type) || type == "tRNS") return false;
        pos += 12 + std::size_t{length};
    }
    const std::size_t bpp = colourType == 6 ? 4 : 3;
    const std::size_t rawSize = (width * bpp + 1) * std::size_t{height};

    thread_local Scratch rows;
    std::unique_ptr<std::uint8_t[]> ownBuffer;
    std::uint8_t* raw = rows.Get(rawSize, ownBuffer);
    if (!raw) return false;
    // Exactly the rows, or it is not taken: data running short or long is the general decoder's to judge.
    if (!Zlib::InflateExactly(compressed, raw, rawSize)) return false;
    std::vector<std::uint8_t> pixels(std::size_t{width} * height * 4);
    if (!(bpp == 4 ? UnfilterInto<4>(raw, width, height, pixels.data())
                   : UnfilterInto<3>(raw, width, height, pixels.data())))
        return false;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgbaBottomUp = std::move(pixels);
    return true;
}

} // namespace engine
