#include "engine/render/Inflater.h"

#include <bit>
#include <cstring>

namespace engine {

namespace {

constexpr int kFastBits = 10; // codes this long or shorter are found with one look-up
constexpr std::uint64_t kFastMask = (1u << kFastBits) - 1;
constexpr int kMaxCodeLength = 15;

constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                             33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                             1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order a dynamic block gives its code-length code's lengths in.
constexpr std::uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// A canonical Huffman code: a table for the short codes, and counts and symbols in code order for the
// long ones (decoded a bit at a time).
struct HuffmanCode {
    std::uint16_t fast[1u << kFastBits]; // symbol << 4 | length; 0: a longer code, or none
    std::uint16_t count[kMaxCodeLength + 1];
    std::uint16_t symbols[288];

    // False for an over-full code. A code with gaps is kept: bits that fall in a gap are refused when met.
    bool Build(const std::uint8_t* lengths, int n) {
        std::memset(count, 0, sizeof count);
        for (int i = 0; i < n; ++i) ++count[lengths[i]];
        count[0] = 0;
        int left = 1;
        for (int len = 1; len <= kMaxCodeLength; ++len) {
            left = (left << 1) - count[len];
            if (left < 0) return false;
        }
        std::uint16_t offset[kMaxCodeLength + 2] = {};
        for (int len = 1; len <= kMaxCodeLength; ++len) offset[len + 1] = offset[len] + count[len];
        for (int s = 0; s < n; ++s)
            if (lengths[s]) symbols[offset[lengths[s]]++] = static_cast<std::uint16_t>(s);

        std::memset(fast, 0, sizeof fast);
        unsigned code = 0;
        for (int len = 1, at = 0; len <= kFastBits; ++len) {
            for (int i = 0; i < count[len]; ++i, ++code, ++at) {
                // The stream sends a code's first bit first, so its table index is the code reversed.
                unsigned reversed = 0;
                for (int b = 0; b < len; ++b) reversed |= ((code >> b) & 1u) << (len - 1 - b);
                const auto entry = static_cast<std::uint16_t>(symbols[at] << 4 | len);
                for (unsigned j = reversed; j < (1u << kFastBits); j += 1u << len) fast[j] = entry;
            }
            code <<= 1;
        }
        return true;
    }
};

// The stream's bits, the first one lowest. Kept by value in the decoding loop: the bytes it writes could
// alias a member, so state left in the object would go to memory after every byte.
struct BitReader {
    const std::uint8_t* in;
    const std::uint8_t* end;
    std::uint64_t bits = 0;
    int count = 0;   // bits in hand
    int padding = 0; // bytes of zeros taken in past the stream's end

    // At least 56 bits in hand afterwards. Past the stream's end zeros come in, counted; a little of that
    // is a decoder reading ahead, more is a stream cut short.
    bool Refill() {
        if (end - in >= 8) {
            std::uint64_t word;
            std::memcpy(&word, in, 8);
            if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
            // The bits above the new count are the next bytes' own, so OR-ing them in again later is harmless.
            bits |= word << count;
            in += (63 - count) >> 3;
            count |= 56;
            return true;
        }
        for (; count < 56; count += 8) {
            if (in < end) bits |= std::uint64_t{*in++} << count;
            else ++padding;
        }
        return padding <= 8;
    }

    unsigned Take(int n) {
        const auto v = static_cast<unsigned>(bits & ((std::uint64_t{1} << n) - 1));
        bits >>= n;
        count -= n;
        return v;
    }

    // The next symbol of code; -1 for bits that are no code of it.
    int Decode(const HuffmanCode& code) {
        const unsigned entry = code.fast[bits & kFastMask];
        if (entry & 15) {
            Take(static_cast<int>(entry & 15));
            return static_cast<int>(entry >> 4);
        }
        int first = 0, index = 0, value = 0;
        for (int len = 1; len <= kMaxCodeLength; ++len) {
            value |= static_cast<int>((bits >> (len - 1)) & 1u);
            const int n = code.count[len];
            if (value - first < n) {
                Take(len);
                return code.symbols[index + value - first];
            }
            index += n;
            first = (first + n) << 1;
            value <<= 1;
        }
        return -1;
    }

    // No bit was read from past the stream's end: the zeros are the highest bits in hand.
    bool WithinStream() const { return padding * 8 <= count; }
};

class Stream {
public:
    Stream(std::string_view in, std::uint8_t* out, std::size_t size)
        : r_{reinterpret_cast<const std::uint8_t*>(in.data()),
             reinterpret_cast<const std::uint8_t*>(in.data()) + in.size()},
          out_(out), outStart_(out), outEnd_(out + size) {}

    bool Inflate() {
        if (!r_.Refill()) return false;
        const unsigned cmf = r_.Take(8), flg = r_.Take(8);
        if ((cmf & 15) != 8 || (cmf >> 4) > 7 || (cmf << 8 | flg) % 31 != 0 || (flg & 32)) return false;
        for (bool last = false; !last;) {
            if (!r_.Refill()) return false;
            last = r_.Take(1);
            switch (r_.Take(2)) {
            case 0:
                if (!StoredBlock()) return false;
                break;
            case 1:
                if (!CodedBlock(FixedLiterals(), FixedDistances())) return false;
                break;
            case 2:
                if (!DynamicBlock()) return false;
                break;
            default: return false;
            }
        }
        // Filled exactly, and no bit read from past the stream's end.
        return out_ == outEnd_ && r_.WithinStream();
    }

private:
    bool StoredBlock() {
        r_.Take(r_.count & 7);
        // The whole bytes still in hand go back to the stream; the zeros read past its end were never in it.
        const int held = r_.count / 8 - r_.padding;
        if (held < 0) return false;
        const std::uint8_t* in = r_.in - held;
        r_ = BitReader{in, r_.end};
        if (r_.end - in < 4) return false;
        const unsigned len = in[0] | in[1] << 8, nlen = in[2] | in[3] << 8;
        in += 4;
        if (len != (~nlen & 0xffffu) || static_cast<std::size_t>(r_.end - in) < len ||
            static_cast<std::size_t>(outEnd_ - out_) < len)
            return false;
        std::memcpy(out_, in, len);
        r_.in = in + len;
        out_ += len;
        return true;
    }

    bool DynamicBlock() {
        const int literals = static_cast<int>(r_.Take(5)) + 257, distances = static_cast<int>(r_.Take(5)) + 1;
        const int codeLengths = static_cast<int>(r_.Take(4)) + 4;
        if (literals > 286 || distances > 30) return false;
        std::uint8_t lengths[286 + 30] = {};
        for (int i = 0; i < codeLengths; ++i) {
            if (!r_.Refill()) return false;
            lengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(r_.Take(3));
        }
        if (!lengthCode_.Build(lengths, 19)) return false;
        std::memset(lengths, 0, 19);
        for (int n = 0, total = literals + distances; n < total;) {
            if (!r_.Refill()) return false;
            const int symbol = r_.Decode(lengthCode_);
            if (symbol < 0) return false;
            if (symbol < 16) {
                lengths[n++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t value = 0;
            int repeat;
            if (symbol == 16) {
                if (n == 0) return false;
                value = lengths[n - 1];
                repeat = 3 + static_cast<int>(r_.Take(2));
            } else if (symbol == 17) {
                repeat = 3 + static_cast<int>(r_.Take(3));
            } else {
                repeat = 11 + static_cast<int>(r_.Take(7));
            }
            if (repeat > total - n) return false;
            std::memset(lengths + n, value, static_cast<std::size_t>(repeat));
            n += repeat;
        }
        if (!literals_.Build(lengths, literals) || !distances_.Build(lengths + literals, distances)) return false;
        return CodedBlock(literals_, distances_);
    }

    bool CodedBlock(const HuffmanCode& literals, const HuffmanCode& distances) {
        BitReader r = r_;
        std::uint8_t* out = out_;
        const bool ok = Decode(literals, distances, r, out);
        r_ = r;
        out_ = out;
        return ok;
    }

    bool Decode(const HuffmanCode& literals, const HuffmanCode& distances, BitReader& r, std::uint8_t*& out) const {
        for (;;) {
            // One refill covers a whole match: 15 + 5 bits of length, 15 + 13 of distance.
            if (!r.Refill()) return false;
            int symbol = r.Decode(literals);
            if (symbol < 256) {
                if (symbol < 0 || out == outEnd_) return false;
                *out++ = static_cast<std::uint8_t>(symbol);
                continue;
            }
            if (symbol == 256) return true;
            symbol -= 257;
            if (symbol >= 29) return false;
            const std::size_t length = kLengthBase[symbol] + r.Take(kLengthExtra[symbol]);
            const int d = r.Decode(distances);
            if (d < 0 || d >= 30) return false;
            const std::size_t distance = kDistanceBase[d] + r.Take(kDistanceExtra[d]);
            if (distance > static_cast<std::size_t>(out - outStart_) ||
                length > static_cast<std::size_t>(outEnd_ - out))
                return false;
            out = Copy(out, distance, length);
        }
    }

    // length bytes from distance back, to just after them; the pieces may overlap what they write.
    std::uint8_t* Copy(std::uint8_t* out, std::size_t distance, std::size_t length) const {
        const std::uint8_t* from = out - distance;
        std::uint8_t* const stop = out + length;
        const std::size_t room = static_cast<std::size_t>(outEnd_ - out);
        if (distance >= 16 && room >= length + 15) {
            for (; out < stop; out += 16, from += 16) std::memcpy(out, from, 16);
        } else if (distance >= 8 && room >= length + 7) {
            for (; out < stop; out += 8, from += 8) std::memcpy(out, from, 8);
        } else if (distance == 1) {
            std::memset(out, out[-1], length);
        } else {
            for (; out < stop; ++out, ++from) *out = *from;
        }
        return stop;
    }

    static const HuffmanCode& FixedLiterals() {
        static const HuffmanCode code = [] {
            std::uint8_t lengths[288];
            std::memset(lengths, 8, 144);
            std::memset(lengths + 144, 9, 112);
            std::memset(lengths + 256, 7, 24);
            std::memset(lengths + 280, 8, 8);
            HuffmanCode c;
            c.Build(lengths, 288);
            return c;
        }();
        return code;
    }

    static const HuffmanCode& FixedDistances() {
        static const HuffmanCode code = [] {
            std::uint8_t lengths[32];
            std::memset(lengths, 5, 32);
            HuffmanCode c;
            c.Build(lengths, 32);
            return c;
        }();
        return code;
    }

    BitReader r_;
    std::uint8_t* out_;
    std::uint8_t* const outStart_;
    std::uint8_t* const outEnd_;
    HuffmanCode lengthCode_, literals_, distances_;
};

} // namespace

bool Inflater::InflateExactly(std::string_view stream, std::uint8_t* out, std::size_t size) {
    Stream s(stream, out, size);
    return s.Inflate();
}

} // namespace engine
