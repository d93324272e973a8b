// The gallery of rendering, particle and animation helpers, loaded as it ships and run with every type
// and frame phase of the game, drawn by the null renderer (which still tells each camera it renders).
#include <gtest/gtest.h>

#include "app/EngineModules.h"
#include "app/GameModules.h"
#include "effects/AspectHorizontalLock.h"
#include "effects/LinearAnimator.h"
#include "effects/TextureAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/device/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneFile.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"

using engine::GameObject;

namespace {

TEST(RenderingGallery, RunsHeadlessWithNoErrorAndEveryExhibitActs) {
    engine::LogCapture log;
    engine::App app{{.headless = true}};
    GameModules::RegisterTypes();
    EngineModules::PlugInto(app);
    auto graphics = engine::Graphics::Create(engine::Graphics::BE_NULL, nullptr);
    ASSERT_TRUE(graphics);
    app.SetPhase(engine::FramePhase::Render, [&] { graphics->RenderFrame(app.world()); });
    app.world().SetSceneBuilder(engine::SceneFile::Builder());
    ASSERT_TRUE(app.world().LoadSceneNow("RenderingGallery"));
    for (int frame = 0; frame < 90; ++frame) app.RunFrame(1.0f / 60.0f);
    for (const auto& e : log.entries) EXPECT_LT(e.level, engine::LogLevel::Warning) << e.text;

    auto find = [](const char* name) { return GameObject::Find(name); };
    EXPECT_GE(find("Sheet")->GetComponent<TextureAnimator>()->_lastIndex, 2) << "the sheet moved on through its cells";
    auto* lower = find("Lower")->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(lower->sharedMaterial()->name(),
              find("Upper")->GetComponent<engine::MeshRenderer>()->sharedMaterial()->name());
    EXPECT_GT(lower->sharedMaterial()->GetTextureOffset("_MainTex").x, 0.2f);
    int combined = 0;
    for (engine::Transform* child : find("Merged")->transform()->children())
        combined += child->gameObject()->name() == "Combined mesh";
    EXPECT_EQ(combined, 2);
    EXPECT_EQ(find("Curve Player")->GetComponent<LinearAnimator>()->AnimationsActive(), 2) << "looping passes stay";
    EXPECT_NE(find("Crate")->transform()->localPosition().x, 0.0f);
    EXPECT_NEAR(find("Left")->transform()->rotation().z, 0.0f, 1e-5f) << "the billboard faces the unturned camera";

    engine::Tweens::KillAll();
}

// The exhibits added beside the first ones: camera locks, the backdrop, the exposed shader value, the
// bobbing crates, the sparks on real time and the scrolling strip, each checked by what it changes.
TEST(RenderingGallery, TheLocksBackdropShaderValueAnimatorsUnscaledSparksAndScrollerEachAct) {
    engine::Screen::SetSize(540, 960);
    engine::LogCapture log;
    engine::App app{{.headless = true}};
    GameModules::RegisterTypes();
    EngineModules::PlugInto(app);
    auto graphics = engine::Graphics::Create(engine::Graphics::BE_NULL, nullptr);
    app.SetPhase(engine::FramePhase::Render, [&] { graphics->RenderFrame(app.world()); });
    app.world().SetSceneBuilder(engine::SceneFile::Builder());
    ASSERT_TRUE(app.world().LoadSceneNow("RenderingGallery"));
    auto find = [](const char* name) { return GameObject::Find(name); };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) app.RunFrame(1.0f / 60.0f);
    };
    frames(3);

    // Each view shows its horizontal angle across its own shape (a quarter of the width, 0.12 of the height).
    auto* locked = find("Locked View")->GetComponent<engine::Camera>();
    auto* fixed = find("Fixed View")->GetComponent<engine::Camera>();
    const float aspect = locked->aspect();
    EXPECT_LT(aspect, 1.5f);
    EXPECT_NEAR(locked->fieldOfView, AspectHorizontalLock::VerticalFov(50, aspect), 1e-3f);
    EXPECT_NEAR(fixed->fieldOfView, AspectHorizontalLock::VerticalFov(80, aspect), 1e-3f);
    engine::Screen::SetSize(960, 540); // turned on its side: the first follows, the second keeps its wake's angle
    frames(2);
    const float turned = locked->aspect();
    EXPECT_GT(turned, 3.0f);
    EXPECT_NEAR(locked->fieldOfView, AspectHorizontalLock::VerticalFov(50, turned), 1e-3f);
    EXPECT_NEAR(fixed->fieldOfView, AspectHorizontalLock::VerticalFov(80, aspect), 1e-3f);

    // The backdrop covers the main camera's whole view, and follows the turn.
    auto* main = find("Main Camera")->GetComponent<engine::Camera>();
    const engine::Vector3 backdrop = find("Backdrop")->transform()->localScale();
    EXPECT_GE(backdrop.x * 1.0f, 2 * main->orthographicSize * main->aspect() - 1e-3f);
    EXPECT_GE(backdrop.y * 1.0f, 2 * main->orthographicSize - 1e-3f);
    engine::Screen::SetSize(540, 960);
    frames(2);

    auto* greyed = find("Greyed")->GetComponent<engine::MeshRenderer>();
    EXPECT_FLOAT_EQ(greyed->sharedMaterial()->GetFloat("_bwBlend"), 1) << "the exposed value reached the shader";

    auto* offset = find("Bob Offset")->GetComponent<engine::Animator>();
    auto* kept = find("Bob Kept")->GetComponent<engine::Animator>();
    EXPECT_NE(offset->NormalisedTime(), kept->NormalisedTime()) << "started at a point of its own";
    frames(30);
    const float before = kept->NormalisedTime();
    GameObject* bobber = find("Bob Kept");
    bobber->SetActive(false);
    frames(5);
    bobber->SetActive(true);
    frames(1);
    EXPECT_GE(kept->NormalisedTime(), before) << "it kept its place in the loop while off";

    // With the game's clock standing, the sparks still move.
    auto* sparks = find("Paused Sparks")->GetComponent<engine::ParticleSystem>();
    ASSERT_GT(sparks->ParticleCount(), 0);
    engine::Time::SetTimeScale(0);
    const engine::Vector3 at = sparks->Particles()[0].position;
    frames(5);
    EXPECT_NE(sparks->Particles()[0].position, at);
    engine::Time::SetTimeScale(1);

    // The helpers the clips call: a second and a half in, the lamp is on, the puffs stopped emitting and
    // the paper ball gone; the crate switches itself off at the end of its clip.
    frames(45);
    GameObject* helpers = find("Helpers");
    ASSERT_NE(helpers, nullptr);
    EXPECT_NE(find("Helpers Lamp"), nullptr) << "the call list lit the lamp";
    EXPECT_FALSE(find("Helpers Puffs")->GetComponent<engine::ParticleSystem>()->IsEmitting());
    EXPECT_EQ(find("Helpers Gone"), nullptr) << "destroyed by its clip";
    frames(90);
    EXPECT_FALSE(helpers->activeSelf()) << "switched itself off";

    // The top billboard faces each camera as that camera begins to draw: turned for the turned tape camera,
    // upright for the main one.
    float forMain = -1, forTape = -1;
    GameObject* top = find("Top Billboard");
    auto watch = engine::Camera::OnBeginRendering().Subscribe([&](engine::Camera& camera) {
        const float z = top->transform()->eulerAngles().z;
        if (camera.gameObject()->name() == "Main Camera") forMain = z;
        if (camera.gameObject()->name() == "Tape Camera") forTape = z;
    });
    frames(1);
    engine::Camera::OnBeginRendering().Unsubscribe(watch);
    EXPECT_NEAR(forMain, 0, 1e-3f);
    EXPECT_NEAR(forTape, 25, 1e-3f);

    auto* strip = find("Strip")->GetComponent<engine::RawImage>();
    const float x = strip->uvRect.x;
    frames(6);
    EXPECT_NEAR(strip->uvRect.x - x, 0.5f * 6 / 60.0f, 1e-3f) << "half a picture a second";
    for (const auto& e : log.entries) EXPECT_LT(e.level, engine::LogLevel::Warning) << e.text;

    engine::Tweens::KillAll();
    engine::Screen::Reset();
}

} // namespace
