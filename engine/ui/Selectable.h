#pragma once
// The base of the controls: whether it reacts (its own flag and every canvas group above), and how its
// target graphic shows normal, highlighted, pressed and disabled. The colour tint goes to the graphic's
// tint, never to the colour the game writes; sprite swaps go to an image's override sprite.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/EnumLast.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

class Selectable : public Component, public PointerHandler {
public:
    enum eTransition {
        TR_NONE,
        TR_COLOR_TINT,
        TR_SPRITE_SWAP
    };

    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.784f, 0.784f, 0.784f, 1};
        Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f; // unscaled seconds
    };
    // Picture names; an empty one shows the image's own sprite in that state.
    struct SpriteState {
        std::string highlightedSprite;
        std::string pressedSprite;
        std::string disabledSprite;
    };

    bool interactable = true;
    eTransition transition = TR_COLOR_TINT;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic; // the first graphic on the object when not set

    bool IsInteractable() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    unsigned HandledPointerEvents() const override { return PE_ENTER | PE_EXIT | PE_DOWN | PE_UP; }
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows the state into the target graphic; a subclass that overrides Update calls this.
    void Update() override;

private:
    enum eState {
        S_NORMAL,
        S_HIGHLIGHTED,
        S_PRESSED,
        S_DISABLED
    };
    eState CurrentState() const;
    void ApplyState(bool instant);

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool applied_ = false;
    eState appliedState_ = S_NORMAL;
    Color fadeFrom_ = Color::White(), fadeTo_ = Color::White();
    float fadeElapsed_ = 0;
};

template <> struct EnumLast<Selectable::eTransition> { static constexpr auto value = Selectable::TR_SPRITE_SWAP; };

// In a scene file: {"normalColor": [r, g, b, a], ..., "colorMultiplier": 1, "fadeDuration": 0.1}; keys left
// out keep their defaults.
template <> struct FieldCodec<Selectable::ColorBlock> {
    static bool Read(const nlohmann::json& j, Selectable::ColorBlock& v, FieldReader& r);
};
// {"highlightedSprite": "name", "pressedSprite": "name", "disabledSprite": "name"}, keys optional.
template <> struct FieldCodec<Selectable::SpriteState> {
    static bool Read(const nlohmann::json& j, Selectable::SpriteState& v, FieldReader& r);
};

} // namespace engine
