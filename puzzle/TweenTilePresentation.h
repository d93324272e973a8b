#pragma once
// The presentation of a windowed game: slides and fly-ins run as tweens on scaled time, so they stand still
// while the game is paused. Installed at start-up; the headless runner keeps the at-once presentation.
#include "puzzle/TilePresentation.h"

class TweenTilePresentation : public TilePresentation {
public:
    void MoveLocal(engine::GameObject& obj, engine::Vector3 from, engine::Vector3 to, float duration, int ease,
                   std::function<void()> onComplete) override;
    void MoveWorldAxis(engine::GameObject& obj, int axis, float target, float duration, float delay, int ease) override;
    void KillTweens(engine::GameObject& obj) override;
};
