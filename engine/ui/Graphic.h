#pragma once
// The base of everything the UI draws: a colour written by the game, a tint written by the buttons and
// toggles that drive it (so a button's press never overwrites the game's colour), and whether pointers
// hit it. The layout visits active, enabled graphics under a canvas and asks each for its quads.
#include "engine/anim/AnimatedProperty.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Graphic : public Component, public AnimatedProperty {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Written by the selectable that drives this graphic; multiplies color when drawn.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // color times tint; the canvas groups' alpha comes on top when drawn.
    Color DrawColor() const { return color * tint_; }

    // Appends this graphic's quads. Not const: text keeps its layout between frames.
    virtual void Emit(UIDrawList& list, const UIDrawList::State& state);
    // Whether a screen point falls on it (its rectangle, edges included). Clipping, canvas groups and
    // raycastTarget are the ray caster's business.
    virtual bool Raycast(Vector2 screen) const;
    // True for a graphic that answers pointers whatever its parents' canvas groups and clipping say.
    virtual bool IgnoresParentRaycastFilters() const { return false; }
    // Its own preferred size in canvas units, for layout groups and size fitters; false when it has none.
    virtual bool PreferredSize(Vector2& out);

    bool HasAnimatedChannel(AnimatedChannel channel) const override { return channel == AnimatedChannel::Color; }
    Color AnimatedColor() const override { return color; }
    void SetAnimatedColor(Color c) override { color = c; }

    static void RegisterType();

protected:
    // A subclass that overrides these calls them: the rectangle is made at wake, and a graphic switched off
    // tells the layout that its last list may hold it.
    void Awake() override;
    void OnDisable() override;
    // A quad over a rectangle in this object's local space, its corners through the transform.
    UIDrawList::Quad& EmitRect(UIDrawList& list, const UIDrawList::State& state, Rect local, Rect uv, Color c) const;
    // DrawColor with the canvas groups' alpha.
    Color FinalColor(const UIDrawList::State& state) const;

private:
    Color tint_ = Color::White();
};

} // namespace engine
