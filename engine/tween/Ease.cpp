/*
 * Turns linear progress into eased progress from one in formula per family. Evaluate pins both
 * ends, replaces Unset by Default, then splits the enum value into a family and a form: out is the
 * in curve run backwards and flipped, in-out joins the two at 0.5. A new family therefore needs
 * three enum entries in that order, a case in In, and a Count that still follows the last entry.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/base/Mathf.h"

namespace engine::Ease {
namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas that meet at height 1: at t = 1/d the first gives 7.5625 / 2.75² = 1, and the
// second gives 0.25 + 0.75 = 1. Each added constant is the low point of its arc.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The in-out form of any ease: its in half, then its out half mirrored.
template <typename In> float InOut(float t, In in) {
    // With a quadratic at t = 0.75 the second half feeds in(0.5) = 0.25, giving 1 - 0.125 = 0.875.
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float InPow(float t, int power) {
    float r = t;
    for (int i = 1; i < power; ++i) r *= t;
    return r;
}

float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
// Negative until t passes 1.70158 / 2.70158, about 0.63: that is the pull back before the move.
float InBack(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }
float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    constexpr float s = kElasticPeriod / 4.0f;
    t -= 1.0f;
    return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * Mathf::PI) / kElasticPeriod));
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Every family by its in form; out and in-out are derived.
float In(EaseType family, float t) {
    switch (family) {
    case EaseType::InSine: return 1.0f - std::cos(t * Mathf::PI * 0.5f);
    case EaseType::InQuad: return InPow(t, 2);
    case EaseType::InCubic: return InPow(t, 3);
    case EaseType::InQuart: return InPow(t, 4);
    case EaseType::InQuint: return InPow(t, 5);
    case EaseType::InExpo: return InExpo(t);
    case EaseType::InCirc: return InCirc(t);
    case EaseType::InElastic: return InElastic(t);
    case EaseType::InBack: return InBack(t);
    case EaseType::InBounce: return InBounce(t);
    default: return t;
    }
}

} // namespace

float Evaluate(EaseType ease, float t) {
    // The ends are exact whatever the float rounding of each formula.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (ease == EaseType::Unset) ease = Default;
    if (ease == EaseType::Linear) return t;
    // Past Linear the enumeration runs in groups of three: in, out, in-out.
    const int offset = static_cast<int>(ease) - static_cast<int>(EaseType::InSine);
    // A value beyond the enumeration, such as one from an unchecked cast, plays as linear.
    if (offset < 0 || offset >= Count - static_cast<int>(EaseType::InSine)) return t;
    // Integer division drops the form: OutCubic has offset 7, 7 / 3 * 3 = 6 names InCubic, and 7 %
    // 3 = 1 picks the out branch.
    const auto family = static_cast<EaseType>(static_cast<int>(EaseType::InSine) + offset / 3 * 3);
    const auto in = [family](float x) { return In(family, x); };
    switch (offset % 3) {
    case 0: return in(t);
    case 1: return 1.0f - in(1.0f - t);
    default: return InOut(t, in);
    }
}

bool FromNumber(int number, EaseType& out) {
    if (number < 0 || number >= Count) return false;
    out = static_cast<EaseType>(number);
    return true;
}

} // namespace engine::Ease
