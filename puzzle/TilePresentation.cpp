#include "puzzle/TilePresentation.h"

#include "engine/scene/GameObject.h"

namespace {
TilePresentation sHeadless;
TilePresentation* sCurrent = &sHeadless;
} // namespace

TilePresentation& TilePresentation::Current() { return *sCurrent; }

void TilePresentation::Install(TilePresentation* presentation) { sCurrent = presentation ? presentation : &sHeadless; }

void TilePresentation::MoveLocal(engine::GameObject& obj, engine::Vector3, engine::Vector3 to, float, int,
                                 std::function<void()> onComplete) {
    obj.transform()->SetLocalPosition(to);
    if (onComplete) onComplete();
}

void TilePresentation::MoveWorldAxis(engine::GameObject& obj, int axis, float target, float, float, int) {
    engine::Vector3 p = obj.transform()->position();
    p[axis] = target;
    obj.transform()->SetPosition(p);
}

void TilePresentation::KillTweens(engine::GameObject&) {}
