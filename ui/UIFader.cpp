#include "ui/UIFader.h"

#include <algorithm>

#include "core/Global.h"
#include "engine/anim/AnimationCurveField.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

void UIFader::RegisterType() {
    engine::TypeRegistry::Register<UIFader>("UIFader")
        .Field("fadeTime", &UIFader::fadeTime)
        .Field("fadeStyle", &UIFader::fadeStyle)
        .Field("colours", &UIFader::colours)
        .Field("colourIndex", &UIFader::colourIndex)
        .Method("SetFader", &UIFader::SetFaderBound);
}

namespace {
// A long frame (a load, a stall) must not swallow most of a fade.
constexpr float kMaxFadeStep = 1.0f / 15.0f;
} // namespace

void UIFader::Awake() {
    Global::Assert(sInst == nullptr,
                   "Singleton fail. Instance already exists: " + (sInst ? sInst->ToString() : std::string()));
    sInst = this;
    image = GetComponent<engine::Image>();
    if (engine::Image* i = image.Get()) i->color = engine::Color::Black();
    else Global::DebugLogError("UIFader needs a UI image on " + gameObject()->name());
}

void UIFader::SetFader(bool fadeOut) {
    if (sInst) sInst->FullSetFader(fadeOut, 0, sInst->fadeTime, false);
}

void UIFader::SetFader(bool fadeOut, bool force) {
    if (sInst) sInst->FullSetFader(fadeOut, 0, sInst->fadeTime, force);
}

void UIFader::SetFader(bool fadeOut, int newColourIndex, float newFadeTime, bool force) {
    if (sInst) sInst->FullSetFader(fadeOut, newColourIndex, newFadeTime, force);
}

bool UIFader::IsFinished() { return sInst && !sInst->enabled(); }

void UIFader::FullSetFader(bool fadeOut, int newColourIndex, float newFadeTime, bool force) {
    colourIndex = newColourIndex;
    fadeDir = fadeOut ? 1 : -1;
    currFadeTime = newFadeTime;
    if (force) fadeValue = fadeOut ? 0.0f : 1.0f;
    gameObject()->SetActive(true);
    SetEnabled(true);
}

void UIFader::Update() {
    if (fadeDir == 0) {
        SetEnabled(false);
        gameObject()->SetActive(fadeValue != 0);
        return;
    }
    const float dt = std::min(engine::Time::DeltaTime(), kMaxFadeStep);
    // A frame without time moves nothing (and a zero fade time would make 0 / 0 of it); a fade time of 0
    // or less ends the fade at its first frame that has time.
    if (!(dt > 0)) return;
    const float step = currFadeTime > 0 ? dt / currFadeTime : 1.0f;
    if (fadeDir > 0) {
        fadeValue += step;
        if (fadeValue >= 1) {
            fadeValue = 1;
            fadeDir = 0;
            SetEnabled(false);
        }
    } else {
        fadeValue -= step;
        if (fadeValue <= 0) {
            fadeValue = 0;
            fadeDir = 0;
            gameObject()->SetActive(false);
        }
    }
    ApplyColour();
    if (fadeDir != 0) engine::FrameActivity::KeepAwake();
}

void UIFader::ApplyColour() {
    engine::Image* i = image.Get();
    if (!i) return;
    const bool colourKnown = colourIndex >= 0 && colourIndex < static_cast<int>(colours.size());
    // Out of range, the image keeps its own red, green and blue.
    const engine::Color base = colourKnown ? colours[colourIndex] : i->color;
    float alpha = fadeValue; // without curves, alpha follows the fade straight
    if (fadeStyle.size() >= 2 && colourIndex >= 0 && colourIndex < static_cast<int>(fadeStyle.size()))
        alpha = fadeStyle[colourIndex].Evaluate(fadeValue);
    else if (!fadeStyle.empty()) alpha = fadeStyle[0].Evaluate(fadeValue);
    i->color = base.WithAlpha(alpha);
}
