/*
 * Works out three shader values from the time since the direction last changed and draws the
 * camera picture through the material with them. SetEffect sets that start time, ValuesAt derives
 * the values without changing anything, and OnRenderImage passes them on. All times are unscaled,
 * so the effect does not follow the game's time scale.
 */
#include "effects/VHSRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationCurveField.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

void VHSRecorder::RegisterType() {
    engine::TypeRegistry::Register<VHSRecorder>("VHSRecorder")
        .Field("cycleTime", &VHSRecorder::cycleTime)
        .Field("strength", &VHSRecorder::strength)
        .Field("buildupRate", &VHSRecorder::buildupRate)
        .Field("rowSize", &VHSRecorder::rowSize)
        .Field("rowVariation", &VHSRecorder::rowVariation)
        .Field("spread", &VHSRecorder::spread)
        .Field("offsetVariation", &VHSRecorder::offsetVariation)
        .Field("_VHSRecorderShader", &VHSRecorder::_VHSRecorderShader)
        .Field("direction", &VHSRecorder::direction)
        .Method("SetEffect", &VHSRecorder::SetEffect);
}

void VHSRecorder::SetEffect(float dir) {
    // Compared before direction is overwritten; repeating the same direction lets a running
    // build-up go on.
    if (dir != direction) time = engine::Time::UnscaledTime();
    SetEnabled(dir != 0);
    direction = dir;
}

VHSRecorder::Values VHSRecorder::ValuesAt(float now) const {
    const float elapsed = now - time;
    const float buildup = std::clamp(elapsed * buildupRate, 0.0f, 1.0f);
    // A cycle of no length has no phase to move through.
    const float phase = cycleTime > 0 ? std::fmod(std::max(elapsed, 0.0f), cycleTime) / cycleTime : 0.0f;
    // With buildupRate 0.1, cycleTime 5 and 7 seconds elapsed, buildup is 0.7 and phase is 2 / 5 =
    // 0.4. A negative direction flips the sign of the strength.
    return {buildup * strength * spread.Evaluate(phase) * direction, offsetVariation.Evaluate(phase),
            rowSize + rowVariation.Evaluate(phase)};
}

void VHSRecorder::OnRenderImage(engine::Graphics& graphics, engine::RenderTexture& source,
                                engine::RenderTexture* destination) {
    // The direction field can be 0 without SetEffect having run. The picture is still copied,
    // since the destination needs this frame's content.
    if (direction == 0) {
        SetEnabled(false);
        graphics.Blit(&source, destination, nullptr);
        return;
    }
    if (!_VHSRecorderShader) {
        graphics.Blit(&source, destination, nullptr);
        return;
    }
    const Values v = ValuesAt(engine::Time::UnscaledTime());
    engine::FrameActivity::KeepAwake(); // the distortion moves every frame
    _VHSRecorderShader->SetFloat("_strength", v.strength);
    _VHSRecorderShader->SetFloat("_startOffset", v.startOffset);
    _VHSRecorderShader->SetFloat("_stepSize", v.stepSize);
    graphics.Blit(&source, destination, _VHSRecorderShader.get());
}
