#pragma once
// The pool's record of one tween; private to the tween module (handles and the pool read it).
#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"
#include "engine/base/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenProperty : std::uint8_t {
    LocalPosition,
    Position,
    LocalScale,
    Alpha,
    CanvasGroupAlpha,
    Value
};

struct TweenRecord {
    static constexpr std::uint32_t kNoSequence = UINT32_MAX;

    std::uint32_t index = 0;      // own slot, so the record can free itself
    std::uint32_t generation = 0; // bumped when the tween ends; handles of the old generation go stale
    bool active = false;
    bool started = false; // the start value has been read
    bool busy = false;    // inside its setter: the slot is recycled only once the setter returns
    bool unscaled = false;
    bool linked = false; // has a target that must stay alive
    TweenProperty property = TweenProperty::Value;
    std::int8_t axis = -1; // -1: the whole vector; 0, 1, 2: only x, y or z
    EaseType ease = EaseType::Unset;
    LoopType loopType = LoopType::Restart;
    int loops = 1; // < 0: endless
    float duration = 0;
    float delay = 0;
    float position = 0; // seconds since it was created, the delay included; endless loops wrap it
    std::uint32_t sequence = kNoSequence;
    Ref<GameObject> target;
    Vector3 from; // scalar tweens use x
    Vector3 to;
    std::function<void(float)> setter;
    std::function<void()> onComplete;

    // The whole run on its own clock: delay plus every loop; infinite for endless loops.
    float Span() const;
};

} // namespace engine
