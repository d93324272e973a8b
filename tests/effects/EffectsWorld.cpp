/*
 * Builds a headless app in which effects can be tested, and steps it at a fixed rate. The
 * constructor registers the types, creates the scene and plugs in the phases, so it must finish
 * before objects are made or frames run. Seconds advances through Frames, and Frames through the
 * app, so tweens, animation and particles move in both. The screen is shared static state, reset
 * at both ends of a world's life.
 */
#include "EffectsWorld.h"

#include <gtest/gtest.h>

#include "audio/RegisterAudioTypes.h"
#include "effects/RegisterEffectsTypes.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/device/Screen.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/particles/RegisterParticleTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "puzzle/PuzzleModule.h"

EffectsWorld::EffectsWorld() {
    engine::Screen::Reset();
    engine::RegisterAnimTypes();
    engine::RegisterParticleTypes();
    engine::RegisterRenderTypes();
    PuzzleModule::Register();
    RegisterEffectsTypes();
    RegisterAudioTypes(); // the fire part of the tile templates counts its fire in
    app.world().CreateScene("Test");
    using engine::FramePhase;
    // Without these phases a frame would leave tweens, animators and particles standing still.
    app.SetPhase(FramePhase::Tweens, [] { engine::Tweens::Advance(); });
    app.SetPhase(FramePhase::Animation, [] { engine::AnimationSystem::Advance(); });
    app.SetPhase(FramePhase::Particles, [] { engine::ParticleSystems::Advance(); });
}

EffectsWorld::~EffectsWorld() { engine::Screen::Reset(); }

void EffectsWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) app.RunFrame(1.0f / 60.0f);
}

void EffectsWorld::Seconds(float seconds) {
    // The target is on the scaled clock, so half speed takes twice the frames. Zero or negative
    // seconds run none.
    const float until = engine::Time::CurrentTime() + seconds;
    // Bounded, so a paused clock fails the test instead of hanging it.
    for (int guard = 0; engine::Time::CurrentTime() < until && guard < 100000; ++guard) Frames();
}

engine::GameObject* EffectsWorld::Build(const std::string& templateJson, engine::Transform* parent) {
    auto asset = engine::Template::Parse(templateJson, "test template");
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void. A
    // refused template therefore also yields null to the caller.
    EXPECT_TRUE(asset) << "the test's template was refused";
    return asset ? engine::Instantiate(*asset, parent) : nullptr;
}
