#pragma once
// A picture (a sprite by name) or, without one, a plain coloured rectangle. Sliced images keep their
// sprite's border unstretched, for panels and buttons of any size.
#include <string>

#include "engine/base/EnumLast.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIPictures.h"

namespace engine {

class Image : public Graphic {
public:
    enum eType {
        IT_SIMPLE,
        IT_SLICED
    };

    std::string sprite;                // picture name; empty draws plain colour
    eType imageType = IT_SIMPLE;       // not "type": a scene file names the component type with that key
    bool preserveAspect = false;       // simple images: shrink to the sprite's aspect inside the rectangle
    bool fillCenter = true;            // sliced images: draw the middle piece
    float pixelsPerUnitMultiplier = 1; // sliced images: above 1 draws the border thinner

    // Drawn in place of sprite while not empty; sprite-swap transitions use it so the game's sprite stays.
    const std::string& overrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(const std::string& name);
    const std::string& activeSprite() const { return overrideSprite_.empty() ? sprite : overrideSprite_; }

    // The active sprite's size in canvas units (pixels over its pixels per unit, 100 being one to one).
    bool PreferredSize(Vector2& out) override;
    // Makes the rectangle the active sprite's size, keeping the anchors.
    void SetNativeSize();

    void Emit(UIDrawList& list, const UIDrawList::State& state) override;

    bool HasAnimatedChannel(AnimatedChannel channel) const override {
        return channel == AnimatedChannel::Color || channel == AnimatedChannel::Sprite;
    }
    void SetAnimatedSprite(const std::string& name) override { sprite = name; }

    static void RegisterType();

private:
    const UIPictures::Metrics& Metrics(bool& known);
    void EmitSliced(UIDrawList& list, const UIDrawList::State& state, Rect r, const UIPictures::Metrics& m, Color c);

    std::string overrideSprite_;
    std::string cachedName_;
    UIPictures::Metrics metrics_;
    std::uint32_t cachedGeneration_ = 0;
    bool cachedKnown_ = false;
};

template <> struct EnumLast<Image::eType> { static constexpr auto value = Image::IT_SLICED; };

} // namespace engine
