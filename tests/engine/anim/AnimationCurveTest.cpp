/*
 * Checks keyframe curves against values worked out by hand: evaluation, the order of keys, and
 * reading and writing them as JSON. Evaluation runs from a table, where each row becomes its own
 * named test and holds a curve, a time and the expected value. The key tests cover sorting,
 * insertion and two keys at one time. The JSON tests read each accepted key form, write the curve
 * back and read it again, then feed malformed input and expect an exact message with the target
 * curve unchanged.
 */
#include "engine/anim/AnimationCurve.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

struct EvalCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

class CurveEvaluate : public testing::TestWithParam<EvalCase> {};

TEST_P(CurveEvaluate, MatchesHandComputedValue) {
    const EvalCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

// Hermite basis at s = 0.5: h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125; at s = 0.25: h01 = 0.15625.
const AnimationCurve kTangents({{0, 0, 0, 1}, {2, 0, -1, 0}});
// Spans of different length, 1 and 2, with flat tangents. Time 0.5 is the middle of the first span
// and gives 5; time 2 lies in the second, where both ends are 10.
const AnimationCurve kThreeKeys({{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 10, 0, 0}});

// Outside its keys a curve holds the nearest end value. Inside, time is first scaled to the span:
// for EaseInOut(2, 10, 6, 20) at 3, s = (3 - 2) / 4 = 0.25, so the value is 10 + 10 * 0.15625 =
// 11.5625.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveEvaluate,
    testing::Values(EvalCase{"no keys is zero", AnimationCurve(), 0.5f, 0},
                    EvalCase{"one key is constant before", AnimationCurve({{1, 5, 3, 3}}), -10, 5},
                    EvalCase{"one key is constant after", AnimationCurve({{1, 5, 3, 3}}), 10, 5},
                    EvalCase{"linear inside", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1},
                    EvalCase{"linear middle", AnimationCurve::Linear(0, 0, 2, 4), 1, 2},
                    EvalCase{"linear clamps before", AnimationCurve::Linear(0, 0, 2, 4), -1, 0},
                    EvalCase{"linear clamps after", AnimationCurve::Linear(0, 0, 2, 4), 3, 4},
                    EvalCase{"at the last key", AnimationCurve::Linear(0, 0, 2, 4), 2, 4},
                    EvalCase{"ease in-out middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
                    EvalCase{"ease in-out quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
                    EvalCase{"ease in-out over a span", AnimationCurve::EaseInOut(2, 10, 6, 20), 3, 11.5625f},
                    EvalCase{"constant", AnimationCurve::Constant(0, 1, 3), 0.7f, 3},
                    // 0.125 * span 2 * out 1 + (-0.125) * span 2 * in -1: tangents scale with the span.
                    EvalCase{"tangents scale with the span", kTangents, 1, 0.5f},
                    EvalCase{"second segment", kThreeKeys, 2, 10}, EvalCase{"first segment", kThreeKeys, 0.5f, 5},
                    EvalCase{"NaN reads the first value", AnimationCurve::Linear(0, 7, 1, 9),
                             std::numeric_limits<float>::quiet_NaN(), 7}),
    [](const testing::TestParamInfo<EvalCase>& info) {
        // Test names may not contain spaces or punctuation, so "ease in-out middle" becomes
        // "ease_in_out_middle". Rows must still differ after this replacement, as names have to be
        // unique.
        std::string n = info.param.name;
        // The cast below matters because isalnum is undefined for negative values, which a plain
        // char can hold.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(AnimationCurve, KeysAreSortedByTimeAndAddKeyKeepsTheOrder) {
    // Given in the wrong order on purpose. The two AddKey calls then cover an insertion between
    // keys and one at the end, so each key's time should equal its index.
    AnimationCurve curve({{2, 20, 0, 0}, {0, 0, 0, 0}});
    curve.AddKey({1, 5, 0, 0});
    curve.AddKey({3, 30, 0, 0});
    ASSERT_EQ(curve.Keys().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(curve.Keys()[i].time, static_cast<float>(i));
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 5);
}

TEST(AnimationCurve, KeysAtTheSameTimeMakeAStepWithoutDividingByZero) {
    // The two keys at time 1 enclose a span of length 0, where scaling time to the span would mean
    // 0 / 0. The values on each side are flat, so any blending across the step would show.
    AnimationCurve curve({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 10, 0, 0}, {2, 10, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.999f), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.001f), 10);
    // Which side of the step wins at exactly 1 is left open; only a finite result is required.
    EXPECT_TRUE(std::isfinite(curve.Evaluate(1)));
}

TEST(AnimationCurveJson, ReadsArraysAndObjectsAndWritesBack) {
    // One key in each form: a pair, an object with one tangent left out, and a full array of four.
    // Tangents not given read as 0.
    auto json = nlohmann::json::parse(R"([[0, 1], {"time": 2, "value": 3, "outTangent": 4}, [4, 0, -1, 0.5]])");
    AnimationCurve curve;
    std::string error;
    ASSERT_TRUE(AnimationCurve::FromJson(json, curve, error)) << error;
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0], (Keyframe{0, 1, 0, 0}));
    EXPECT_EQ(curve.Keys()[1], (Keyframe{2, 3, 0, 4}));
    EXPECT_EQ(curve.Keys()[2], (Keyframe{4, 0, -1, 0.5f}));

    AnimationCurve again;
    ASSERT_TRUE(AnimationCurve::FromJson(curve.ToJson(), again, error)) << error;
    // Exact comparison works because each number used here is represented exactly as a float.
    EXPECT_EQ(again, curve);
}

TEST(AnimationCurveJson, RefusesBadKeysAndLeavesTheCurveAlone) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Some rows are less obvious: 1e300 is a valid double but exceeds the float range, so it
    // counts as not finite; true is not taken as 1; an unknown member is an error, not ignored.
    const Case cases[] = {
        {R"({"time": 0})", "a curve must be an array of keys"},
        {R"([[0, 1], [1]])", "key 1: a key needs [time, value] or [time, value, inTangent, outTangent]"},
        {R"([[0, "one"]])", "key 0: entry 1 is not a finite number"},
        {R"([{"time": 0, "value": 1, "weight": 2}])", "key 0: unknown key \"weight\""},
        {R"([{"value": 1}])", "key 0: a key needs \"time\" and \"value\""},
        {R"([{"time": 0, "value": true}])", "key 0: \"value\" is not a finite number"},
        {R"([[0, 1e300]])", "key 0: entry 1 is not a finite number"},
        {R"([7])", "key 0: a key must be an array or an object"},
    };
    for (const Case& c : cases) {
        // Starts from a curve with real content, so that clearing or partly overwriting it would
        // be noticed. In the second row key 0 is good and key 1 is bad, and even then nothing may
        // be stored.
        AnimationCurve curve = AnimationCurve::Linear(0, 1, 1, 2);
        std::string error;
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(c.json), curve, error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
        EXPECT_EQ(curve, AnimationCurve::Linear(0, 1, 1, 2)) << c.json;
    }
}

} // namespace
