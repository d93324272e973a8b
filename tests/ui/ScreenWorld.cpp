/*
 * Builds the test world in two stages: the constructor sets up the app, scene, canvas and an
 * inactive manager object, then Wake activates it. AddScreen fills the manager's screen lists in
 * between. Tweens and animations advance only through the two phases installed here, so time moves
 * as frames are run.
 */
#include "ScreenWorld.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/RegisterUIScreenTypes.h"
#include "ui/ScreenManagerHelper.h"

namespace uitest {

ScreenWorld::ScreenWorld() {
    engine::RegisterAnimTypes();
    RegisterUIScreenTypes();
    app.SetPhase(engine::FramePhase::Tweens, [] { engine::Tweens::Advance(); });
    app.SetPhase(engine::FramePhase::Animation, [] { engine::AnimationSystem::Advance(); });
    app.world().CreateScene("Main");
    canvas = engine::GameObject::Create("Canvas");
    managerObject = engine::GameObject::Create("ScreenManager");
    // Inactive before the component is added, so the manager does not start until its lists and
    // overlay are filled in.
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<ScreenManager>();
}

// Tweens are static and would outlive this fixture; they are dropped here while the app member
// still exists.
ScreenWorld::~ScreenWorld() { engine::Tweens::KillAll(); }

engine::GameObject* ScreenWorld::AddScreen(const std::string& name, bool single, bool animated) {
    engine::GameObject* screen = engine::GameObject::Create(name, canvas->transform());
    screen->AddComponent<engine::CanvasGroup>();
    if (animated) {
        EXPECT_TRUE(screen->AddComponent<engine::Animator>()->SetController("anim/ui/Screen.json"));
    }
    (single ? manager->singleScreens : manager->screens).emplace_back(screen);
    return screen;
}

void ScreenWorld::Wake(bool withOverlay) {
    if (withOverlay) {
        engine::GameObject* obj = engine::GameObject::Create("Transition", canvas->transform());
        obj->AddComponent<engine::CanvasGroup>();
        overlay = obj->AddComponent<engine::Animator>();
        EXPECT_TRUE(overlay->SetController("anim/ui/Transition.json"));
        obj->AddComponent<ScreenManagerHelper>();
        manager->transitionScreen = overlay;
    }
    managerObject->SetActive(true);
}

// The condition is tested before each frame, so one that already holds runs none, and once more
// after the last.
bool ScreenWorld::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

} // namespace uitest
