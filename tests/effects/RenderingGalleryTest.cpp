// The gallery of rendering, particle and animation helpers, loaded as it ships and run with every type
// and frame phase of the game, drawn by the null renderer (which still tells each camera it renders).
#include <gtest/gtest.h>

#include "app/EngineModules.h"
#include "app/GameModules.h"
#include "effects/LinearAnimator.h"
#include "effects/TextureAnimator.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneFile.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using engine::GameObject;

namespace {

TEST(RenderingGallery, RunsHeadlessWithNoErrorAndEveryExhibitActs) {
    engine::Time::Reset();
    engine::LogCapture log;
    engine::App app{{.headless = true}};
    GameModules::RegisterTypes();
    EngineModules::PlugInto(app);
    // Created before the render phase is set and checked at once, since the phase dereferences it
    // each time a frame is drawn.
    auto graphics = engine::Graphics::Create(engine::Graphics::BE_NULL, nullptr);
    ASSERT_TRUE(graphics);
    // The phase holds references to two locals. The renderer is declared after the app and so is
    // destroyed first, which means no frame may run once this scope begins to close.
    app.SetPhase(engine::FramePhase::Render, [&] { graphics->RenderFrame(app.world()); });
    app.world().SetSceneBuilder(engine::SceneFile::Builder());
    ASSERT_TRUE(app.world().LoadSceneNow("RenderingGallery"));
    // One and a half seconds of play, long enough for the sheet, the scroll and the crate's
    // movement to show.
    for (int frame = 0; frame < 90; ++frame) app.RunFrame(1.0f / 60.0f);
    for (const auto& e : log.entries) EXPECT_LT(e.level, engine::LogLevel::Warning) << e.text;

    auto find = [](const char* name) { return GameObject::Find(name); };
    EXPECT_GE(find("Sheet")->GetComponent<TextureAnimator>()->_lastIndex, 2) << "the sheet moved on through its cells";
    auto* lower = find("Lower")->GetComponent<engine::MeshRenderer>();
    // The two renderers are compared by material name, so the check does not depend on both
    // holding the same object.
    EXPECT_EQ(lower->sharedMaterial()->name(),
              find("Upper")->GetComponent<engine::MeshRenderer>()->sharedMaterial()->name());
    EXPECT_GT(lower->sharedMaterial()->GetTextureOffset("_MainTex").x, 0.2f);
    int combined = 0;
    // Adds 1 for a direct child with this name and 0 for any other. Children further down are not
    // counted.
    for (engine::Transform* child : find("Merged")->transform()->children())
        combined += child->gameObject()->name() == "Combined mesh";
    EXPECT_EQ(combined, 2);
    EXPECT_EQ(find("Curve Player")->GetComponent<LinearAnimator>()->AnimationsActive(), 2) << "looping passes stay";
    EXPECT_NE(find("Crate")->transform()->localPosition().x, 0.0f);
    // This is the z part of the quaternion and not an angle in degrees; it is 0 for an object
    // without roll, as for the camera.
    EXPECT_NEAR(find("Left")->transform()->rotation().z, 0.0f, 1e-5f) << "the billboard faces the unturned camera";

    engine::Tweens::KillAll();
    engine::Time::Reset();
}

} // namespace
