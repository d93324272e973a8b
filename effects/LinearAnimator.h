#pragma once
// A small curve player: drives its target's local x position, uniform scale or alpha from curves over a
// set duration, once or looping. Animations run in start order; on one axis the last one in the list
// wins each frame. The target is the first of targets (its own object when none is set).
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/base/EnumLast.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

class LinearAnimator : public engine::Component {
public:
    enum class eAnimateAxis {
        eAA_X = 0,
        eAA_Y = 1,
        eAA_Z = 2,
        eAA_SCALE = 3,
        eAA_ALPHA = 4
    };

    struct LinearAnimatorSet {
        engine::AnimationCurve linearAnim;
        float scale = 1;
    };
    struct LinearAnim {
        int animatorSet = 0;
        eAnimateAxis axis = eAnimateAxis::eAA_X;
        float duration = 1;
        bool flipped = false;
        bool looping = false;
        float __time = 0;
    };

    std::vector<LinearAnimatorSet> animatorSets;
    std::vector<LinearAnim> animList;
    std::vector<engine::Ref<engine::GameObject>> targets;

    void StartAnimator(int animatorSet, eAnimateAxis axis, float duration, bool flipped);
    void Finish(int i);
    int AnimationsActive() const { return static_cast<int>(animList.size()); }

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;

private:
    // False when the animation has ended this frame.
    bool Advance(LinearAnim& anim, engine::GameObject& target, float dt);
};

template <> struct engine::EnumLast<LinearAnimator::eAnimateAxis> {
    static constexpr auto value = LinearAnimator::eAnimateAxis::eAA_ALPHA;
};

namespace engine {
template <> struct FieldCodec<LinearAnimator::LinearAnimatorSet> {
    static bool Read(const nlohmann::json& j, LinearAnimator::LinearAnimatorSet& v, FieldReader& r);
};
template <> struct FieldCodec<LinearAnimator::LinearAnim> {
    static bool Read(const nlohmann::json& j, LinearAnimator::LinearAnim& v, FieldReader& r);
};
} // namespace engine
