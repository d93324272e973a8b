#pragma once
// The visual properties that animation clips drive on components the anim module does not know: a
// canvas group's alpha, the colour and picture of a graphic or sprite. A component that owns such a
// visual also derives from this interface and answers for the channels it carries; the animator finds
// it on the track's target object when it binds the clip.
#include <cstdint>
#include <string>

#include "engine/base/Color.h"

namespace engine {

enum class AnimatedChannel : std::uint8_t {
    Alpha,  // a canvas group's alpha, 0..1
    Color,  // the tint of a graphic or sprite
    Sprite, // the picture of a graphic or sprite, by name
};

class AnimatedProperty {
public:
    virtual ~AnimatedProperty() = default;

    virtual bool HasAnimatedChannel(AnimatedChannel channel) const = 0;

    virtual void SetAnimatedFloat(AnimatedChannel, float) {}
    // Colour tracks drive single channels (often only alpha), so the animator reads the colour back first.
    virtual Color AnimatedColor() const { return Color::White(); }
    virtual void SetAnimatedColor(Color) {}
    virtual void SetAnimatedSprite(const std::string&) {}
};

} // namespace engine
