/*
 * Pins the easing curves by value and the numbers that stand for them. A table gives each ease its
 * midpoint, and two parameterized tests run over that table to check the ends, the middle and
 * clamping. Two plain tests then cover how the in-out curves are built from their halves and how a
 * number is turned into an ease.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <string>

using engine::EaseType;
namespace Ease = engine::Ease;

namespace {

struct EaseCase {
    const char* name;
    EaseType ease;
    // Both ends are the same for every curve, so the midpoint is what tells most of them apart.
    float half; // the value at t = 0.5, worked out by hand from the textbook curve
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, StartsAtZeroPassesTheMidpointValueAndEndsAtOne) {
    const EaseCase& c = GetParam();
    // The ends are compared exactly, since a finished tween must land on its target; the midpoint
    // gets a small tolerance for the trigonometry and powers.
    EXPECT_EQ(Ease::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(Ease::Evaluate(c.ease, 0.5f), c.half, 1e-5f);
    EXPECT_EQ(Ease::Evaluate(c.ease, 1.0f), 1.0f);
}

// Progress outside 0..1 holds the ends rather than extrapolating a curve that may explode (expo).
TEST_P(EaseCurve, ClampsProgressOutsideTheRun) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(Ease::Evaluate(c.ease, -3.0f), 0.0f);
    EXPECT_EQ(Ease::Evaluate(c.ease, 7.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseCurve,
    ::testing::Values(
        EaseCase{"Unset", EaseType::Unset, 0.75f}, // plays as the default, out-quad
        EaseCase{"Linear", EaseType::Linear, 0.5f}, EaseCase{"InSine", EaseType::InSine, 0.2928932f}, // 1 - cos 45°
        EaseCase{"OutSine", EaseType::OutSine, 0.7071068f}, EaseCase{"InOutSine", EaseType::InOutSine, 0.5f},
        EaseCase{"InQuad", EaseType::InQuad, 0.25f}, EaseCase{"OutQuad", EaseType::OutQuad, 0.75f},
        EaseCase{"InOutQuad", EaseType::InOutQuad, 0.5f}, EaseCase{"InCubic", EaseType::InCubic, 0.125f},
        EaseCase{"OutCubic", EaseType::OutCubic, 0.875f}, EaseCase{"InOutCubic", EaseType::InOutCubic, 0.5f},
        EaseCase{"InQuart", EaseType::InQuart, 0.0625f}, EaseCase{"OutQuart", EaseType::OutQuart, 0.9375f},
        EaseCase{"InOutQuart", EaseType::InOutQuart, 0.5f}, EaseCase{"InQuint", EaseType::InQuint, 0.03125f},
        EaseCase{"OutQuint", EaseType::OutQuint, 0.96875f}, EaseCase{"InOutQuint", EaseType::InOutQuint, 0.5f},
        EaseCase{"InExpo", EaseType::InExpo, 0.03125f}, // 2^-5
        EaseCase{"OutExpo", EaseType::OutExpo, 0.96875f}, EaseCase{"InOutExpo", EaseType::InOutExpo, 0.5f},
        EaseCase{"InCirc", EaseType::InCirc, 0.1339746f}, // 1 - sqrt(3/4)
        EaseCase{"OutCirc", EaseType::OutCirc, 0.8660254f}, EaseCase{"InOutCirc", EaseType::InOutCirc, 0.5f},
        EaseCase{"InElastic", EaseType::InElastic, -0.015625f}, // -2^-5 sin(-π/6 - 4π)
        EaseCase{"OutElastic", EaseType::OutElastic, 1.015625f}, EaseCase{"InOutElastic", EaseType::InOutElastic, 0.5f},
        EaseCase{"InBack", EaseType::InBack, -0.0876975f}, // dips below 0 before it goes
        EaseCase{"OutBack", EaseType::OutBack, 1.0876975f}, EaseCase{"InOutBack", EaseType::InOutBack, 0.5f},
        EaseCase{"InBounce", EaseType::InBounce, 0.234375f}, EaseCase{"OutBounce", EaseType::OutBounce, 0.765625f},
        EaseCase{"InOutBounce", EaseType::InOutBounce, 0.5f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

// Each in-out is its in ease at double speed for the first half and the out ease for the second:
// a swapped or unscaled half shows at the quarter points.
TEST(Ease, InOutRunsTheInHalfThenTheOutHalf) {
    // The step of 3 relies on the enum listing each family as in, out, in-out from InSine onward.
    // For quad, the in half gives 0.25 * 0.5 = 0.125 at a quarter, and the out half gives 0.5 +
    // 0.75 * 0.5 = 0.875 at three quarters.
    for (int family = static_cast<int>(EaseType::InSine); family < Ease::Count; family += 3) {
        const auto in = static_cast<EaseType>(family);
        const auto out = static_cast<EaseType>(family + 1);
        const auto inOut = static_cast<EaseType>(family + 2);
        SCOPED_TRACE(family);
        EXPECT_NEAR(Ease::Evaluate(inOut, 0.25f), Ease::Evaluate(in, 0.5f) * 0.5f, 1e-6f);
        EXPECT_NEAR(Ease::Evaluate(inOut, 0.75f), 0.5f + Ease::Evaluate(out, 0.5f) * 0.5f, 1e-6f);
    }
}

TEST(Ease, NumbersAreStableAndUnknownOnesAreRefused) {
    // Starts on a value that 0 does not map to, so the write of Unset can be seen.
    EaseType e = EaseType::InBack;
    EXPECT_TRUE(Ease::FromNumber(0, e));
    EXPECT_EQ(e, EaseType::Unset);
    EXPECT_TRUE(Ease::FromNumber(1, e));
    EXPECT_EQ(e, EaseType::Linear);
    // Pinning 31 as well as 0 and 1 catches an ease inserted in the middle of the enum, which
    // would shift every number after it.
    EXPECT_TRUE(Ease::FromNumber(31, e));
    EXPECT_EQ(e, EaseType::InOutBounce);
    EXPECT_FALSE(Ease::FromNumber(32, e));
    EXPECT_FALSE(Ease::FromNumber(-1, e));
    // A refused number leaves the output as it was.
    EXPECT_EQ(e, EaseType::InOutBounce);
}

} // namespace
