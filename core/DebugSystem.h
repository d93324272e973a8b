#pragma once
// The hidden switch of the debug screen: the key D, or, with three fingers held, eight taps of a fourth.
// While the screen stays on (or the three fingers stay down) each further tap switches it again.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

class DebugSystem : public engine::Component {
public:
    static constexpr int kGestureTaps = 8;

    engine::Ref<engine::GameObject> debugScreen;
    bool startActive = false;
    int tapCount = 0;

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
};
