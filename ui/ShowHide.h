#pragma once
// Shows or hides its object through its animator's "Show" and "Hide" triggers when the animator is live
// and has them (the clip then owns the object's visibility), else by switching the object on or off.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

class ShowHide : public engine::Component {
public:
    bool forceOffAtStart = false;
    engine::Ref<engine::Animator> anim; // the object's own animator, found at wake

    void Show(bool show);

    static void RegisterType();

protected:
    void Awake() override;
};
