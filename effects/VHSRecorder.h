#pragma once
// A video-tape distortion over its camera's finished picture: rows shifted by amounts that vary over a
// cycle, building up from when its direction last changed.
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/render/ImageEffect.h"

namespace engine {
class Material;
}

class VHSRecorder : public engine::ImageEffect {
public:
    float cycleTime = 5;
    float strength = 0;
    float buildupRate = 0;
    float rowSize = 0;
    engine::AnimationCurve rowVariation, spread, offsetVariation;
    std::shared_ptr<engine::Material> _VHSRecorderShader;
    float direction = 1; // 0 switches the effect off; otherwise it scales the strength
    float time = 0;      // unscaled time at which the current direction began

    // Starts the build-up again when the direction changes; 0 switches the component off.
    void SetEffect(float dir);
    // The shader values for the moment now (unscaled seconds): _strength, _startOffset, _stepSize.
    struct Values {
        float strength, startOffset, stepSize;
    };
    Values ValuesAt(float now) const;

    void OnRenderImage(engine::Graphics& graphics, engine::RenderTexture& source,
                       engine::RenderTexture* destination) override;

    static void RegisterType();
};
