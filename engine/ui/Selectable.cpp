/*
 * Turns pointer events and the interactable flags into one of four states and shows it on a target
 * graphic, by a tint fade or a replaced sprite. The pointer handlers just set or clear flags;
 * Update has ApplyState compare the current state with the one last applied, and either start a
 * fade or move the running one on. Enabling applies the state at once, disabling resets tint and
 * sprite. The codecs at the end read the colour and sprite blocks from JSON objects.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::RegisterType() {
    TypeRegistry::Register<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("spriteState", &Selectable::spriteState)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableOf(*gameObject()); }

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Forgetting the applied state forces a full write even when the state equals the last one.
    applied_ = false;
    ApplyState(true);
}

void Selectable::OnDisable() {
    // Flags left set would show the control as pressed or highlighted when it is enabled again.
    pointerInside_ = pointerDown_ = false;
    // A switched-off control leaves its graphic as the game wrote it.
    if (Graphic* g = targetGraphic.Get()) {
        g->SetTint(Color::White());
        if (auto* image = dynamic_cast<Image*>(g)) image->SetOverrideSprite({});
    }
    applied_ = false;
}

void Selectable::Update() { ApplyState(false); }

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::OnPointerDown(PointerEventData&) {
    // A press on a disabled control is not remembered, so enabling it while the pointer is held
    // does not show it pressed.
    if (IsInteractable()) pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }

Selectable::eState Selectable::CurrentState() const {
    // The order of the tests is the priority. Leaving the control does not clear a press, so one
    // dragged off it still counts as pressed until the release arrives.
    if (!IsInteractable()) return S_DISABLED;
    if (pointerDown_) return S_PRESSED;
    if (pointerInside_) return S_HIGHLIGHTED;
    return S_NORMAL;
}

void Selectable::ApplyState(bool instant) {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    eState state = CurrentState();
    if (!applied_ || state != appliedState_) {
        Color target = state == S_DISABLED      ? colors.disabledColor
                       : state == S_PRESSED     ? colors.pressedColor
                       : state == S_HIGHLIGHTED ? colors.highlightedColor
                                                : colors.normalColor;
        // Starting from the tint shown now avoids a jump when the state changes in mid-fade.
        fadeFrom_ = g->tint();
        fadeTo_ = transition == TR_COLOR_TINT ? target * colors.colorMultiplier : Color::White();
        // An instant change starts with its time used up, so t is 1 below. Otherwise t starts at 0
        // and later frames add to it: 0.025 seconds into a duration of 0.1 gives 0.25.
        fadeElapsed_ = instant ? colors.fadeDuration : 0.0f;
        if (auto* image = dynamic_cast<Image*>(g)) {
            // Mixing members with temporaries makes the whole conditional a temporary copy, which
            // this reference keeps alive until the block ends.
            const std::string& swap = transition != TR_SPRITE_SWAP ? std::string()
                                      : state == S_DISABLED        ? spriteState.disabledSprite
                                      : state == S_PRESSED         ? spriteState.pressedSprite
                                      : state == S_HIGHLIGHTED     ? spriteState.highlightedSprite
                                                                   : std::string();
            image->SetOverrideSprite(swap);
        }
        appliedState_ = state;
        applied_ = true;
    } else {
        fadeElapsed_ += Time::UnscaledDeltaTime();
    }
    if (fadeElapsed_ < colors.fadeDuration) FrameActivity::KeepAwake();
    float t = colors.fadeDuration > 0 ? fadeElapsed_ / colors.fadeDuration : 1.0f;
    g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
}

namespace {
// A missing key succeeds and leaves v as it was; a failed read gets the key's name put before its
// error.
template <typename T> bool ReadKey(const nlohmann::json& j, const char* key, T& v, FieldReader& r) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (FieldCodec<T>::Read(*it, v, r)) return true;
    r.error = std::string(key) + ": " + r.error;
    return false;
}
} // namespace

bool FieldCodec<Selectable::ColorBlock>::Read(const nlohmann::json& j, Selectable::ColorBlock& v, FieldReader& r) {
    if (!j.is_object()) return r.error = "expected an object of colours", false;
    // Unknown keys are refused before anything is read, so a misspelt key leaves v untouched.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "normalColor" && k != "highlightedColor" && k != "pressedColor" && k != "disabledColor" &&
            k != "colorMultiplier" && k != "fadeDuration")
            return r.error = "unknown key \"" + k + "\"", false;
    }
    // Reading stops at the first failure, with the keys before it already stored in v.
    return ReadKey(j, "normalColor", v.normalColor, r) && ReadKey(j, "highlightedColor", v.highlightedColor, r) &&
           ReadKey(j, "pressedColor", v.pressedColor, r) && ReadKey(j, "disabledColor", v.disabledColor, r) &&
           ReadKey(j, "colorMultiplier", v.colorMultiplier, r) && ReadKey(j, "fadeDuration", v.fadeDuration, r);
}

bool FieldCodec<Selectable::SpriteState>::Read(const nlohmann::json& j, Selectable::SpriteState& v, FieldReader& r) {
    if (!j.is_object()) return r.error = "expected an object of picture names", false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "highlightedSprite" && k != "pressedSprite" && k != "disabledSprite")
            return r.error = "unknown key \"" + k + "\"", false;
    }
    return ReadKey(j, "highlightedSprite", v.highlightedSprite, r) && ReadKey(j, "pressedSprite", v.pressedSprite, r) &&
           ReadKey(j, "disabledSprite", v.disabledSprite, r);
}

} // namespace engine
