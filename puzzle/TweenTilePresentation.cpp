/*
 * Turns the puzzle's move requests into engine tweens on the object's transform and returns
 * without waiting for them. Ease numbers from the settings pass through EaseOf, which warns about
 * an unknown one and lets the move go on.
 */
#include "puzzle/TweenTilePresentation.h"

#include <string>

#include "core/Global.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

engine::EaseType EaseOf(int number) {
    engine::EaseType ease = engine::EaseType::Unset;
    if (!engine::Ease::FromNumber(number, ease))
        Global::DebugLogWarning("Unknown ease " + std::to_string(number) + "; the default ease plays");
    return ease;
}

} // namespace

void TweenTilePresentation::MoveLocal(engine::GameObject& obj, engine::Vector3 from, engine::Vector3 to, float duration,
                                      int ease, std::function<void()> onComplete) {
    engine::Transform* t = obj.transform();
    // Placed before the tween is made, so the slide begins at `from` even if the object stood
    // elsewhere.
    t->SetLocalPosition(from);
    // A destroyed object's tween ends without completing, so the callback never reaches a destroyed tile.
    engine::Tweens::LocalMove(t, to, duration).SetEase(EaseOf(ease)).OnComplete(std::move(onComplete));
}

void TweenTilePresentation::MoveWorldAxis(engine::GameObject& obj, int axis, float target, float duration, float delay,
                                          int ease) {
    engine::Transform* t = obj.transform();
    // An axis other than 0 or 1 moves z. One tween per axis lets x and y follow different eases at
    // the same time.
    engine::Tween tween = axis == 0   ? engine::Tweens::MoveX(t, target, duration)
                          : axis == 1 ? engine::Tweens::MoveY(t, target, duration)
                                      : engine::Tweens::MoveZ(t, target, duration);
    tween.SetDelay(delay).SetEase(EaseOf(ease));
}

void TweenTilePresentation::KillTweens(engine::GameObject& obj) { engine::Tweens::KillAll(&obj); }
