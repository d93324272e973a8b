#pragma once
// Fades one full-screen UI image in and out along editor-made curves, in one of a set of colours; reached
// through static calls on its single instance. fadeValue runs from 0 (clear) to 1 (covered); a finished
// fade out leaves the image on and covering, a finished fade in switches its object off.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"

namespace engine {
class Image;
}

class UIFader : public engine::SingleInstance<UIFader> {
public:
    // sInst (SingleInstance): set when its object wakes

    float fadeTime = 0;                            // seconds, for the one- and two-argument SetFader
    float currFadeTime = 0;                        // seconds of the current fade
    int fadeDir = 0;                               // +1 toward covered, -1 toward clear, 0 idle
    std::vector<engine::AnimationCurve> fadeStyle; // alpha over fadeValue: one per colour, or one for all
    std::vector<engine::Color> colours;
    int colourIndex = 0;
    float fadeValue = 0;

    static void SetFader(bool fadeOut);
    static void SetFader(bool fadeOut, bool force);
    static void SetFader(bool fadeOut, int colourIndex, float fadeTime, bool force);
    // SetFader(fadeOut) as a call a button binds in the scene.
    void SetFaderBound(bool fadeOut) { SetFader(fadeOut); }
    // force restarts the fade from its far end; otherwise it goes on from the current fadeValue.
    void FullSetFader(bool fadeOut, int newColourIndex, float newFadeTime, bool force);
    // The fader's component has switched itself off: no fade is running.
    static bool IsFinished();

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyColour();

    engine::Ref<engine::Image> image;
};
