/*
 * Draws one quad over the object's rectangle, coloured by the final colour, and gives it a texture
 * source only when a name is set.
 */
#include "engine/ui/RawImage.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UIRect.h"

namespace engine {

void RawImage::RegisterType() {
    TypeRegistry::Register<RawImage>("RawImage")
        .Base<Graphic>()
        .Field("texture", &RawImage::texture)
        .Field("uvRect", &RawImage::uvRect);
}

void RawImage::Emit(UIDrawList& list, const UIDrawList::State& state) {
    UIDrawList::Quad& q = EmitRect(list, state, UIRect::LocalRect(*transform()), uvRect, FinalColor(state));
    if (!texture.empty()) {
        q.source = UIDrawList::SRC_TEXTURE;
        // Points at this component's string, which must outlive the list's use of it.
        q.picture = &texture;
    }
}

} // namespace engine
