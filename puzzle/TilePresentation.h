#pragma once
// What the puzzle asks of the screen over time: a pushed tile's slide and the fly-in and fly-out of a
// level's tiles. The rules only send these requests and never read back how far they got, so the board
// plays the same headless as on screen.
//
// This base class is the headless presentation: every move lands at once (completion callbacks run before
// the call returns). TweenTilePresentation runs them as tweens.
#include <functional>

#include "engine/base/Vector3.h"

namespace engine {
class GameObject;
}

class TilePresentation {
public:
    virtual ~TilePresentation() = default;

    // The installed presentation, or the headless one.
    static TilePresentation& Current();
    // Null goes back to the headless one. The caller keeps ownership.
    static void Install(TilePresentation* presentation);

    // Slides obj's local position from `from` to `to` over duration seconds with the ease; onComplete runs on
    // arrival unless the tween is killed first (so it never reaches a destroyed tile).
    virtual void MoveLocal(engine::GameObject& obj, engine::Vector3 from, engine::Vector3 to, float duration, int ease,
                           std::function<void()> onComplete);
    // Moves one world axis (0 x, 1 y, 2 z) of obj to target after delay seconds.
    virtual void MoveWorldAxis(engine::GameObject& obj, int axis, float target, float duration, float delay, int ease);
    // Stops every tween of obj without completing it.
    virtual void KillTweens(engine::GameObject& obj);
};
