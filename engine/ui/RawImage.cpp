/*
 * Draws a rectangle in the final colour, with a named texture over it when one is set.
 */
#include "engine/ui/RawImage.h"

#include "engine/scene/Transform.h"
#include "engine/ui/UIRect.h"

namespace engine {

void RawImage::Emit(UIDrawList& list, const UIDrawList::State& state) {
    UIDrawList::Quad& q = EmitRect(list, state, UIRect::LocalRect(*transform()), uvRect, FinalColor(state));
    if (!texture.empty()) {
        q.source = UIDrawList::SRC_TEXTURE;
        // The quad keeps a pointer to this component's string, so the component must outlive the
        // list's use of it.
        q.picture = &texture;
    }
}

} // namespace engine
