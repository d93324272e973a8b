// The quick PNG way against the general decoder: the same pixels for every file it takes, and every file
// it leaves decoded (or refused, with the same reason) exactly as the general decoder does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/render/PngCheck.h"
#include "engine/render/PngDecoder.h"
#include "engine/resources/Resources.h"
#include "tests/support/RenderKit.h"

using namespace engine;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Decode and DecodeGeneral agree on the verdict, the reason and the pixels.
void ExpectSameAsGeneral(std::string_view bytes, const std::string& name) {
    DecodedPng quick, general;
    std::string quickReason, generalReason;
    const bool ok = PngDecoder::Decode(bytes, quick, quickReason);
    ASSERT_EQ(ok, PngDecoder::DecodeGeneral(bytes, general, generalReason)) << name;
    EXPECT_EQ(quickReason, generalReason) << name;
    if (!ok) return;
    EXPECT_EQ(quick.width, general.width) << name;
    EXPECT_EQ(quick.height, general.height) << name;
    EXPECT_TRUE(quick.rgbaBottomUp == general.rgbaBottomUp) << name << ": the pixels differ";
}

using kit::Be32;
using kit::Chunk;

std::string HandMadePng(std::uint32_t w, std::uint32_t h, int depth, int colourType, const std::string& raw,
                        const std::string& extraChunks = "") {
    const std::string header =
        Be32(w) + Be32(h) + static_cast<char>(depth) + static_cast<char>(colourType) + std::string(3, '\0');
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + extraChunks +
           Chunk("IDAT", kit::StoredZlib(raw)) + Chunk("IEND", "");
}

// h rows of w * bytesPerPixel noise, each behind the filter byte given.
std::string NoiseRows(std::uint32_t w, std::uint32_t h, int bytesPerPixel, char filter) {
    std::mt19937 random(7);
    std::string raw;
    for (std::uint32_t y = 0; y < h; ++y) {
        raw += filter;
        for (std::uint32_t i = 0; i < w * bytesPerPixel; ++i) raw += static_cast<char>(random() & 0xff);
    }
    return raw;
}

} // namespace

// Every filter on RGB and RGBA rows, at widths that leave odd tails, with SSE2 and byte by byte: the pixels
// come back as they went in.
TEST(PngDecoder, EveryFilterComesBackAsItWentIn) {
    std::mt19937 random(1);
    for (bool portable : {false, true})
        for (int channels : {3, 4})
            for (int filter = 0; filter <= 4; ++filter)
                for (auto [w, h] : {std::pair{1, 1}, std::pair{5, 3}, std::pair{37, 9}}) {
                    std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * channels));
                    // Smooth runs with jumps, so each filter meets small and large differences.
                    for (std::size_t i = 0; i < pixels.size(); ++i)
                        pixels[i] = static_cast<unsigned char>(random() % 4 ? (i * 7) & 0xff : random() & 0xff);
                    const std::string png = kit::EncodePng(w, h, channels, pixels.data(), filter);
                    const std::string name = std::string(portable ? "byte by byte, " : "") + std::to_string(channels) +
                                             " channels, filter " + std::to_string(filter) + ", " + std::to_string(w) +
                                             "x" + std::to_string(h);
                    PngDecoder::UsePortableFilters(portable);
                    DecodedPng out;
                    const bool taken = PngDecoder::DecodePlain(png, out);
                    PngDecoder::UsePortableFilters(false);
                    ASSERT_TRUE(taken) << name;
                    ASSERT_EQ(out.width, w);
                    ASSERT_EQ(out.height, h);
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            for (int k = 0; k < 4; ++k) {
                                const auto at = static_cast<std::size_t>(((h - 1 - y) * w + x) * 4 + k);
                                const int expected =
                                    k < channels ? pixels[static_cast<std::size_t>((y * w + x) * channels + k)] : 255;
                                ASSERT_EQ(out.rgbaBottomUp[at], expected)
                                    << name << " at " << x << "," << y << " channel " << k;
                            }
                    ASSERT_NO_FATAL_FAILURE(ExpectSameAsGeneral(png, name));
                }
}

// The quick way is what loads the game's pictures, and it loads them as the general decoder does.
TEST(PngDecoder, EveryShippedPictureTakesTheQuickWay) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Resources::Root() / "pictures")) {
        if (entry.path().extension() != ".png") continue;
        const std::string bytes = ReadFile(entry.path());
        DecodedPng out;
        EXPECT_TRUE(PngDecoder::DecodePlain(bytes, out)) << entry.path();
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsGeneral(bytes, entry.path().string()));
        ++pictures;
    }
    EXPECT_GT(pictures, 30);
}

// What the quick way leaves to the general decoder ends as the general decoder says, refusals included.
TEST(PngDecoder, OtherKindsAndFaultsAreTheGeneralDecodersToJudge) {
    struct Case {
        const char* name;
        std::string png;
    };
    const std::string rgba = NoiseRows(6, 4, 4, 4);
    const Case cases[] = {
        {"grey", HandMadePng(6, 4, 8, 0, NoiseRows(6, 4, 1, 1))},
        {"grey and alpha", HandMadePng(6, 4, 8, 4, NoiseRows(6, 4, 2, 3))},
        {"16 bits a sample", HandMadePng(6, 4, 16, 6, NoiseRows(6, 4, 8, 2))},
        {"palette", HandMadePng(6, 4, 8, 3, std::string(4 * 7, '\0'), Chunk("PLTE", std::string(6, '\x40')))},
        {"transparent colour", HandMadePng(6, 4, 8, 2, NoiseRows(6, 4, 3, 0), Chunk("tRNS", std::string(6, '\0')))},
        {"rows padded at the end", HandMadePng(6, 4, 8, 6, rgba + std::string(9, '\0'))},
        {"rows cut short", HandMadePng(6, 4, 8, 6, rgba.substr(0, rgba.size() - 5))},
        {"unknown filter", HandMadePng(6, 4, 8, 6, NoiseRows(6, 4, 4, 5))},
        {"unknown critical chunk", HandMadePng(6, 4, 8, 6, rgba, Chunk("ZZZZ", "x"))},
        {"critical chunk named by no letter", HandMadePng(6, 4, 8, 6, rgba, Chunk("@DAT", "x"))},
        {"no end chunk", HandMadePng(6, 4, 8, 6, rgba).substr(0, HandMadePng(6, 4, 8, 6, rgba).size() - 12)},
        {"broken picture data", std::string("\x89PNG\r\n\x1a\n", 8) +
                                    Chunk("IHDR", Be32(6) + Be32(4) + std::string("\x08\x06\0\0\0", 5)) +
                                    Chunk("IDAT", "\x78\x01\xff\xff\xff") + Chunk("IEND", "")},
    };
    for (const Case& c : cases) {
        std::string_view bytes = c.png;
        std::string storage, reason;
        ASSERT_TRUE(PngCheck::Check(bytes, storage, reason)) << c.name << ": " << reason;
        DecodedPng out;
        EXPECT_FALSE(PngDecoder::DecodePlain(bytes, out)) << c.name;
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsGeneral(bytes, c.name));
    }
}
