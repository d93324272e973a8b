#pragma once
// The designer's rating panel ("RatingPanel"): a difficulty and a fun value for the current level, and its
// rated mark. The values live in the level definition in memory, for the run; the campaign's hard badge and
// the developer list's labels read them at their next refresh. Its four operations are bound to buttons.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"

namespace engine {
class Label;
class Slider;
} // namespace engine

class RatingManager : public engine::SingleInstance<RatingManager> {
public:
    // sInst (SingleInstance): set when its object wakes

    engine::Ref<engine::Slider> difficultySlider;
    engine::Ref<engine::Slider> funSlider;
    engine::Ref<engine::Label> header; // "RATED" (a key of the language table) for a rated level

    // Shows the panel with the current level's values; without a current level it logs and changes nothing.
    void StartRating();
    // The sliders' values, truncated, become the level's rating and mark it rated.
    void Submit();
    // The level is unrated again; its values stay.
    void Clear();
    void Cancel();

    static void RegisterType();

protected:
    void Awake() override { sInst = this; }
};
