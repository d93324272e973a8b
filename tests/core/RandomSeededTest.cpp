// Seeded streams: a stream's sequence depends on its seed and its own draws only.
#include "core/RandomSeeded.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"

namespace {

// The global generator is drawn from between b's draws but not between a's, so equal lists show
// that a stream takes nothing from it.
TEST(RandomSeededTest, SameSeedSameSequenceWhateverTheGlobalGeneratorDoes) {
    engine::Random::InitState(99);
    RandomSeeded a(7), b(7);
    std::vector<int> fromA, fromB;
    for (int i = 0; i < 50; ++i) fromA.push_back(a.RandomInt(0, 1000));
    for (int i = 0; i < 50; ++i) {
        engine::Random::Range(0, 10); // draws between the stream's draws
        fromB.push_back(b.RandomInt(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    // A neighbouring seed has to give another list. Over fifty draws a match by chance is
    // negligible.
    RandomSeeded other(8);
    std::vector<int> fromOther;
    for (int i = 0; i < 50; ++i) fromOther.push_back(other.RandomInt(0, 1000));
    EXPECT_NE(fromA, fromOther);
}

TEST(RandomSeededTest, ItsDrawsLeaveTheGlobalSequenceAlone) {
    engine::Random::InitState(5);
    std::vector<float> plain;
    for (int i = 0; i < 10; ++i) plain.push_back(engine::Random::Value());
    // Seeding with 5 again replays the global sequence, so the stream's draws are the one
    // difference between the two runs.
    engine::Random::InitState(5);
    RandomSeeded stream(3);
    std::vector<float> interleaved;
    for (int i = 0; i < 10; ++i) {
        const float f = stream.RandomFloat(2.0f, 3.0f);
        EXPECT_TRUE(f >= 2.0f && f <= 3.0f) << f;
        // The whole-number range leaves out its upper end: 4 to 6 gives 4 or 5.
        EXPECT_LT(stream.RandomInt(4, 6), 6);
        interleaved.push_back(engine::Random::Value());
    }
    EXPECT_EQ(plain, interleaved);
}

TEST(RandomSeededTest, InitStartsTheStreamAgain) {
    RandomSeeded stream(11);
    const int first = stream.RandomInt(0, 1 << 30);
    // Moves the stream past its first value, so that a repeat below points to Init.
    stream.RandomInt(0, 1 << 30);
    stream.Init(11);
    EXPECT_EQ(stream.RandomInt(0, 1 << 30), first);
}

} // namespace
