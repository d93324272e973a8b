/*
 * Exercises two groups of static helpers against live engine components built in a throwaway
 * world: one asks an animator for a named parameter, the other reads and writes a particle
 * system's emission rate. Both accept a null component, answering false or zero.
 */
#include <gtest/gtest.h>

#include "core/Global.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

TEST(GlobalAnimTest, AnimatorHasParameterOnlyWhenEnabledAndActive) {
    engine::World world;
    world.CreateScene("Test");
    engine::RegisterAnimTypes();
    auto controller = engine::AnimatorController::Parse(
        R"({"parameters": [{"name": "Show", "type": "trigger"}], "states": [{"name": "Idle"}]})", "test");
    // The animator needs a parsed controller, so a failed parse ends the test here.
    ASSERT_TRUE(controller);
    auto* obj = engine::GameObject::Create("Screen");
    auto* ani = obj->AddComponent<engine::Animator>();
    ani->SetController(controller);

    EXPECT_TRUE(Global::AnimatorHasParameter(ani, "Show"));
    EXPECT_FALSE(Global::AnimatorHasParameter(ani, "Hide"));
    EXPECT_FALSE(Global::AnimatorHasParameter(ani, "show")) << "names match exactly";
    // The component is switched back on before its object is switched off, so each false answer
    // has a single cause.
    ani->SetEnabled(false);
    EXPECT_FALSE(Global::AnimatorHasParameter(ani, "Show"));
    ani->SetEnabled(true);
    obj->SetActive(false);
    EXPECT_FALSE(Global::AnimatorHasParameter(ani, "Show"));
    EXPECT_FALSE(Global::AnimatorHasParameter(nullptr, "Show"));
}

TEST(GlobalAnimTest, EmissionRateIsReadAndSetThroughTheParticleSystem) {
    engine::World world;
    world.CreateScene("Test");
    auto* ps = engine::GameObject::Create("Smoke")->AddComponent<engine::ParticleSystem>();
    Global::SetEmissionRate(ps, 12.5f);
    EXPECT_EQ(Global::GetEmissionRate(ps), 12.5f);
    EXPECT_EQ(Global::GetEmissionRate(nullptr), 0.0f);
    // Nothing can be read back from a null system; this passes if the call simply returns.
    Global::SetEmissionRate(nullptr, 3.0f);
}
