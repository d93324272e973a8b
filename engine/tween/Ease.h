#pragma once
// The easing functions of tweens. The numbers are stored in settings and scenes, so they never change:
// 0 means "not chosen" (the default ease), 1 is linear, then each family in, out and in-out.
#include <cstdint>

#include "engine/base/EnumLast.h"

namespace engine {

enum class EaseType : std::uint8_t {
    Unset = 0,
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

template <> struct EnumLast<EaseType> { static constexpr auto value = EaseType::InOutBounce; };

namespace Ease {

// What Unset plays as.
inline constexpr EaseType Default = EaseType::OutQuad;
inline constexpr int Count = static_cast<int>(EaseType::InOutBounce) + 1;

// Progress t in 0..1 to eased progress: 0 at 0 and 1 at 1 for every ease; back and elastic overshoot
// in between. t outside 0..1 is clamped.
float Evaluate(EaseType ease, float t);

// The ease stored under a number; false (and out unchanged) for a number that names none.
bool FromNumber(int number, EaseType& out);

} // namespace Ease
} // namespace engine
