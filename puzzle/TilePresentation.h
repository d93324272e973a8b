#pragma once
// What the puzzle asks of the screen over time: a pushed tile's slide and the fly-in and fly-out of a
// level's tiles. The rules only send these requests and never read back how far they got.
//
// The presentation in use is the same headless as in a window (TweenTilePresentation, the default): a slide
// takes its move time on scaled time, so the fixed steps that run meanwhile see the tile sliding and the
// board plays alike with or without a screen. Tests may install a recorder over it.
#include <functional>

#include "engine/base/Vector3.h"

namespace engine {
class GameObject;
}

class TilePresentation {
public:
    virtual ~TilePresentation() = default;

    // The installed presentation, or the default tween one.
    static TilePresentation& Current();
    // Null goes back to the default. The caller keeps ownership.
    static void Install(TilePresentation* presentation);

    // Slides obj's local position from `from` to `to` over duration seconds with the ease; onComplete runs on
    // arrival unless the slide is stopped first (so it never reaches a destroyed tile).
    virtual void MoveLocal(engine::GameObject& obj, engine::Vector3 from, engine::Vector3 to, float duration, int ease,
                           std::function<void()> onComplete) = 0;
    // Moves one world axis (0 x, 1 y, 2 z) of obj to target after delay seconds.
    virtual void MoveWorldAxis(engine::GameObject& obj, int axis, float target, float duration, float delay,
                               int ease) = 0;
    // Stops every move of obj without completing it.
    virtual void KillTweens(engine::GameObject& obj) = 0;
};
