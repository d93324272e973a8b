/*
 * Loads a ParticleSystem from template text and checks that its size curve arrives, and that a
 * value of the wrong kind fails the parse with a logged position.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/RegisterParticleTypes.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

using namespace engine;

TEST(ParticleFields, SizeOverLifetimeCurveLoadsFromATemplate) {
    World world;
    world.CreateScene("Test");
    RegisterParticleTypes();
    auto tpl = Template::Parse(R"({"object": {"name": "Smoke", "components": [
        {"type": "ParticleSystem", "sizeOverLifetime": [[0, 1], [1, 0]]}]}})",
                               "smoke");
    ASSERT_TRUE(tpl);
    GameObject* smoke = Instantiate(*tpl);
    ASSERT_NE(smoke, nullptr);
    // The curve falls from 1 at time 0 to 0 at time 1, so halfway it gives 0.5.
    EXPECT_FLOAT_EQ(smoke->GetComponent<ParticleSystem>()->sizeOverLifetime.Evaluate(0.5f), 0.5f);

    LogCapture log;
    EXPECT_FALSE(Template::Parse(R"({"object": {"name": "Smoke", "components": [
        {"type": "ParticleSystem", "sizeOverLifetime": "big"}]}})",
                                 "bad"));
    // The bad value stands on the second line of the text.
    EXPECT_TRUE(log.Contains("bad:2:"));
}
