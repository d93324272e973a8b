// Inflating a picture's rows into a buffer of known size: every way a match is copied, against a plain
// byte-by-byte copy; and the streams that must be refused rather than guessed at.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Zlib.h"
#include "tests/support/RenderKit.h"

using namespace engine;

namespace {

// Bits as a deflate stream packs them: values first bit lowest, Huffman codes most significant bit first.
class BitWriter {
public:
    void Put(unsigned value, unsigned n) {
        for (unsigned i = 0; i < n; ++i) Bit((value >> i) & 1u);
    }
    void Code(unsigned code, unsigned n) {
        for (unsigned i = n; i-- > 0;) Bit((code >> i) & 1u);
    }
    std::string Bytes() const { return count_ ? bytes_ + static_cast<char>(pending_) : bytes_; }

private:
    void Bit(unsigned bit) {
        pending_ |= bit << count_;
        if (++count_ == 8) {
            bytes_ += static_cast<char>(pending_);
            pending_ = 0;
            count_ = 0;
        }
    }

    std::string bytes_;
    unsigned pending_ = 0, count_ = 0;
};

// A zlib stream of one block in the fixed code, written literal by literal and match by match: a reference
// encoder that shares nothing with the decoder.
class FixedCodeWriter {
public:
    FixedCodeWriter() {
        bits_.Put(0x78, 8);
        bits_.Put(0x01, 8);
        bits_.Put(1, 1); // the last block
        bits_.Put(1, 2); // in the fixed code
    }

    void Literal(unsigned byte) {
        if (byte < 144) bits_.Code(0x30 + byte, 8);
        else bits_.Code(0x190 + byte - 144, 9);
    }

    void Match(unsigned length, unsigned distance) {
        static const unsigned lengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const unsigned lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        int l = 28;
        while (lengthBase[l] > length) --l;
        const unsigned symbol = 257 + static_cast<unsigned>(l);
        if (symbol < 280) bits_.Code(symbol - 256, 7);
        else bits_.Code(0xc0 + symbol - 280, 8);
        bits_.Put(length - lengthBase[l], lengthExtra[l]);
        // Distance codes come in pairs from 4 on, each pair with one more extra bit than the one before.
        unsigned code = 0, base = 1, extra = 0;
        while (distance >= base + (1u << extra)) {
            base += 1u << extra;
            ++code;
            if (code >= 4 && code % 2 == 0) ++extra;
        }
        bits_.Code(code, 5);
        bits_.Put(distance - base, extra);
    }

    // Ends the block, then the checksum of what the stream inflates to.
    std::string Finish(const std::vector<std::uint8_t>& data) {
        bits_.Code(0, 7);
        return bits_.Bytes() + kit::Be32(kit::Adler32(std::string(data.begin(), data.end())));
    }

private:
    BitWriter bits_;
};

bool Inflate(const std::string& stream, std::vector<std::uint8_t>& out) {
    return Zlib::InflateExactly(stream, out.data(), out.size());
}

} // namespace

// Distances below, at and above the copy widths, long and short, ending the output or followed by more.
TEST(Zlib, EveryWayOfCopyingAMatchGivesThePlainCopy) {
    for (unsigned distance : {1u, 2u, 3u, 4u, 7u, 8u, 9u, 15u, 16u, 17u, 40u})
        for (unsigned length : {3u, 10u, 17u, 100u, 258u})
            for (unsigned after : {0u, 30u}) {
                FixedCodeWriter writer;
                std::vector<std::uint8_t> expected;
                for (unsigned i = 0; i < distance; ++i) {
                    expected.push_back(static_cast<std::uint8_t>(i * 37 + 11));
                    writer.Literal(expected.back());
                }
                writer.Match(length, distance);
                for (unsigned i = 0; i < length; ++i) expected.push_back(expected[expected.size() - distance]);
                for (unsigned i = 0; i < after; ++i) {
                    expected.push_back(static_cast<std::uint8_t>(200 + i));
                    writer.Literal(expected.back());
                }
                std::vector<std::uint8_t> out(expected.size());
                ASSERT_TRUE(Inflate(writer.Finish(expected), out))
                    << "distance " << distance << ", length " << length << ", " << after << " after";
                EXPECT_EQ(out, expected) << "distance " << distance << ", length " << length << ", " << after
                                         << " after";
            }
}

// Streams in the fixed code with the encoder's own matches, and in stored blocks (several, past 64 KiB).
TEST(Zlib, InflatesWhatTheEncodersWrite) {
    for (int size : {1, 100, 70000}) {
        std::string data;
        for (int i = 0; i < size; ++i) data += static_cast<char>((i % 251) ^ (i / 300));
        for (bool stored : {false, true}) {
            const std::string stream = stored ? kit::StoredZlib(data) : kit::Deflate(data);
            std::vector<std::uint8_t> out(data.size());
            ASSERT_TRUE(Inflate(stream, out)) << size << " bytes, stored " << stored;
            EXPECT_EQ(std::string(out.begin(), out.end()), data) << size << " bytes, stored " << stored;
        }
    }
}

TEST(Zlib, RefusesWhatItCannotBeSureOf) {
    FixedCodeWriter good;
    std::vector<std::uint8_t> data = {1, 2, 3, 250};
    for (unsigned byte : data) good.Literal(byte);
    good.Match(20, 4);
    for (int i = 0; i < 20; ++i) data.push_back(data[data.size() - 4]);
    const std::string stream = good.Finish(data);
    std::vector<std::uint8_t> out(24);
    ASSERT_TRUE(Inflate(stream, out));
    EXPECT_EQ(out, data);

    // Every cut of the stream is refused: none may be finished with made-up zeros or a missing checksum.
    for (std::size_t cut = 0; cut < stream.size(); ++cut)
        EXPECT_FALSE(Inflate(stream.substr(0, cut), out)) << "cut to " << cut << " bytes";

    FixedCodeWriter tooFar;
    tooFar.Literal(9);
    tooFar.Match(5, 2); // one byte written, two back asked for
    std::string wrongSum = stream;
    wrongSum.back() = static_cast<char>(wrongSum.back() ^ 1);
    // A dynamic block whose distance code is incomplete, and which would inflate to one byte (a fuzzing finding).
    std::ifstream finding(KINDLING_SOURCE_DIR "/tests/engine/render/data/incomplete-distance-code.z", std::ios::binary);
    const std::string incompleteDistances{std::istreambuf_iterator<char>(finding), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(incompleteDistances.empty());
    // A dynamic block whose code-length code has 19 codes of one bit, where two would fill it.
    BitWriter overFull;
    overFull.Put(0x78, 8);
    overFull.Put(0x01, 8);
    overFull.Put(1, 1);
    overFull.Put(2, 2);
    overFull.Put(0, 5);
    overFull.Put(0, 5);
    overFull.Put(15, 4);
    for (int i = 0; i < 19; ++i) overFull.Put(1, 3);

    struct Case {
        const char* name;
        std::string stream;
        std::size_t size;
    };
    const Case cases[] = {
        {"more data than the buffer", stream, 23},
        {"less data than the buffer", stream, 25},
        {"a distance before the start", tooFar.Finish({9, 9, 9, 9, 9, 9}), 6},
        {"a wrong checksum", wrongSum, 24},
        {"bytes after the checksum", stream + "x", 24},
        {"an incomplete distance code", incompleteDistances, 1},
        {"a preset dictionary", std::string("\x78\x20", 2) + stream.substr(2), 24},
        {"a header that fails its check", std::string("\x78\x02", 2) + stream.substr(2), 24},
        {"not deflate", std::string("\x79\x01", 2) + stream.substr(2), 24},
        {"the reserved block type", std::string("\x78\x01\x07", 3) + std::string(8, '\0'), 24},
        {"a stored block whose length fails its check", std::string("\x78\x01\x01\x04\x00\x00\x00", 7) + "abcd", 4},
        {"a stored block longer than the stream", std::string("\x78\x01\x01\x08\x00\xf7\xff", 7) + "abcd", 8},
        {"an over-full code", overFull.Bytes() + std::string(8, '\0'), 24},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> buffer(c.size);
        EXPECT_FALSE(Inflate(c.stream, buffer)) << c.name;
    }
}
