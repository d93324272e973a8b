/*
 * Hands control to the RegisterType of each layout and scrolling component in turn.
 */
#include "ui/RegisterUILayoutTypes.h"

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

// A further component needs its include above and a call here. Nothing records that this has run,
// so a second call would go through all the registrations again.
void RegisterUILayoutTypes() {
    GridMover::RegisterType();
    ScrollRectSnap::RegisterType();
    ScrollGridSnap::RegisterType();

    CanvasSafeArea::RegisterType();
    AspectRatioScaler::RegisterType();
    TileRawImage::RegisterType();
    UIFitToContents::RegisterType();
    DragThresholdUtil::RegisterType();
    ButtonClicker::RegisterType();
    UITextureSequence::RegisterType();
    UnloadSceneOnPlay::RegisterType();
}
