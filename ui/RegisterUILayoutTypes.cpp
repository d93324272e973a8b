#include "ui/RegisterUILayoutTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "ui/GridMover.h"
#include "ui/ScrollGridSnap.h"
#include "ui/ScrollRectSnap.h"

void RegisterUILayoutTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<GridMover>("GridMover")
        .Field("VEL_DRIFT_SCALE", &GridMover::VEL_DRIFT_SCALE)
        .Field("flickThreshold", &GridMover::flickThreshold)
        .Field("flickScale", &GridMover::flickScale)
        .Field("accel", &GridMover::accel)
        .Field("decel", &GridMover::decel)
        .Field("lastIndex", &GridMover::lastIndex)
        .Method("SnapToNearest", &GridMover::SnapToNearest)
        .Method("ClampPosition", &GridMover::ClampPosition)
        .Method("LockInput", &GridMover::LockInput);
    TypeRegistry::Register<ScrollRectSnap>("ScrollRectSnap")
        .Field("screens", &ScrollRectSnap::screens)
        .Field("snapSpeed", &ScrollRectSnap::snapSpeed)
        .Field("inertiaCutoffMagnitude", &ScrollRectSnap::inertiaCutoffMagnitude)
        .Field("snapInH", &ScrollRectSnap::snapInH)
        .Field("snapInV", &ScrollRectSnap::snapInV);
    TypeRegistry::Register<ScrollGridSnap>("ScrollGridSnap")
        .Field("snapSpeed", &ScrollGridSnap::snapSpeed)
        .Field("vertical", &ScrollGridSnap::vertical)
        .Field("snap", &ScrollGridSnap::snap)
        .Field("Pagination", &ScrollGridSnap::Pagination)
        .Field("NextButton", &ScrollGridSnap::NextButton)
        .Field("PrevButton", &ScrollGridSnap::PrevButton)
        .Field("flickScale", &ScrollGridSnap::flickScale)
        .Method("NextScreen", &ScrollGridSnap::NextScreen)
        .Method("PreviousScreen", &ScrollGridSnap::PreviousScreen)
        .Method("SetIndex", &ScrollGridSnap::SetIndex);
}
