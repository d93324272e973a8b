/*
 * Appends quads to one growing vector, so a reference returned by Add holds only until a later Add
 * reallocates it.
 */
#include "engine/ui/UIDrawList.h"

namespace engine {

UIDrawList::Quad& UIDrawList::Add(const State& state) {
    Quad& q = quads_.emplace_back();
    q.canvas = state.canvas;
    q.clipped = state.clipped;
    q.clip = state.clip;
    return q;
}

} // namespace engine
