/*
 * Connects the engine's modules to an App: first their component types, then callbacks that the
 * app runs in named phases of the frame. PlugInto covers the work that needs no graphics and is
 * all that a headless run such as LevelRunner::Play uses. PlugRendering adds the Render phase and
 * sets DebugOverlay as well; its callback runs DebugGui::Frame itself, so it does the work of the
 * plain one and then draws.
 */
#include "app/EngineModules.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/particles/RegisterParticleTypes.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/physics3d/Physics3DTypes.h"
#include "engine/physics3d/PhysicsWorld3D.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTypes.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RegisterUITypes.h"
#include "engine/ui/UILayout.h"

void EngineModules::RegisterTypes() {
    engine::RegisterAnimTypes();
    engine::RegisterParticleTypes();
    engine::RegisterRenderTypes();
    engine::RegisterPhysics2DTypes();
    engine::RegisterPhysics3DTypes();
    engine::RegisterUITypes();
    engine::AudioClips::Register();
}

// These callbacks capture nothing and reach their modules through static calls when they run, so
// they depend on no object of the caller's.
void EngineModules::PlugInto(engine::App& app) {
    using engine::FramePhase;
    // Both worlds advance by the same fixed step, 2D before 3D.
    app.SetPhase(FramePhase::Physics, [] {
        engine::Physics2D::Simulate(engine::Time::FixedDeltaTime());
        engine::PhysicsWorld3D::Get().Step(engine::Time::FixedDeltaTime());
    });
    app.SetPhase(FramePhase::UiEvents, [] { engine::EventSystem::Process(); });
    app.SetPhase(FramePhase::Tweens, [] { engine::Tweens::Advance(); });
    app.SetPhase(FramePhase::Animation, [] { engine::AnimationSystem::Advance(); });
    app.SetPhase(FramePhase::Particles, [] { engine::ParticleSystems::Advance(); });
    app.SetPhase(FramePhase::UiLayout, [] { engine::UILayout::Run(); });
    // Every frame, drawn or not: the mixer hears of the frame's plays and a null device mixes its time.
    app.SetPhase(FramePhase::Audio, [] {
        // Without a current audio system the phase does nothing. The unscaled time keeps the
        // mixer's clock independent of the game's time scale.
        if (engine::AudioSystem* audio = engine::AudioSystem::Current())
            audio->Update(engine::Time::UnscaledDeltaTime());
    });
    app.SetPhase(FramePhase::DebugOverlay, [] { engine::DebugGui::Frame(); });
}

// The callbacks hold app and graphics by reference, so both must outlive the last frame that runs
// them.
void EngineModules::PlugRendering(engine::App& app, engine::Graphics& graphics) {
    using engine::FramePhase;
    app.SetPhase(FramePhase::Render, [&app, &graphics] { graphics.BuildFrame(app.world()); });
    // The overlay goes over the frame the render built, and the frame is drawn and shown with it.
    app.SetPhase(FramePhase::DebugOverlay, [&graphics] {
        // Frame comes first so that Draws hands over this frame's overlay and not the last one's.
        engine::DebugGui::Frame();
        graphics.DrawFrame(&engine::DebugGui::Draws());
        graphics.Present();
    });
}
