#pragma once
// The tiles' moves as tweens on scaled time, headless and in a window alike: they advance with the frame's
// tween phase and stand still while the game is paused. The default presentation.
#include "puzzle/TilePresentation.h"

class TweenTilePresentation : public TilePresentation {
public:
    void MoveLocal(engine::GameObject& obj, engine::Vector3 from, engine::Vector3 to, float duration, int ease,
                   std::function<void()> onComplete) override;
    void MoveWorldAxis(engine::GameObject& obj, int axis, float target, float duration, float delay, int ease) override;
    void KillTweens(engine::GameObject& obj) override;
};
