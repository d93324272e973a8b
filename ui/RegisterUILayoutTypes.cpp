/*
 * Registers the layout and scrolling components under the names that scene data uses, each with
 * the fields a scene may set and the methods it may call by name. The statements do not build on
 * one another; each one stands alone. The quoted names are separate from the C++ identifiers, so
 * renaming a member does not rename its entry, while changing a string cuts off scenes that use
 * the old one.
 */
#include "ui/RegisterUILayoutTypes.h"

#include "engine/render/Camera.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/AspectRatioScaler.h"
#include "ui/ButtonClicker.h"
#include "ui/CanvasSafeArea.h"
#include "ui/DragThresholdUtil.h"
#include "ui/GridMover.h"
#include "ui/ScrollGridSnap.h"
#include "ui/ScrollRectSnap.h"
#include "ui/TileRawImage.h"
#include "ui/UIFitToContents.h"
#include "ui/UITextureSequence.h"
#include "ui/UnloadSceneOnPlay.h"

void RegisterUILayoutTypes() {
    using engine::TypeRegistry;
    // lastIndex is registered because the cell it names is placed at wake, so a scene can choose
    // the starting cell. The Set overloads, the travellers, grid and scrollRect have no entry
    // here.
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
    // Fields only: this entry offers no method to call by name.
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

    TypeRegistry::Register<CanvasSafeArea>("CanvasSafeArea").Field("SafeAreaRect", &CanvasSafeArea::SafeAreaRect);
    TypeRegistry::Register<AspectRatioScaler>("AspectRatioScaler").Field("image", &AspectRatioScaler::image);
    // A bare entry is enough for a scene to place the component; it offers no settings.
    TypeRegistry::Register<TileRawImage>("TileRawImage");
    TypeRegistry::Register<UIFitToContents>("UIFitToContents")
        .Field("cam", &UIFitToContents::cam)
        .Field("canvas", &UIFitToContents::canvas)
        .Method("Fit", &UIFitToContents::Fit);
    TypeRegistry::Register<DragThresholdUtil>("DragThresholdUtil");
    TypeRegistry::Register<ButtonClicker>("ButtonClicker")
        .Field("key", &ButtonClicker::key)
        .Field("button", &ButtonClicker::button)
        .Field("onlyWhenUncovered", &ButtonClicker::onlyWhenUncovered);
    TypeRegistry::Register<UITextureSequence>("UITextureSequence");
    TypeRegistry::Register<UnloadSceneOnPlay>("UnloadSceneOnPlay");
}
