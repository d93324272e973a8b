/*
 * Passes a goal's state to the object's ShowHide; showOnFail decides which of the two calls is
 * listened to, and the other leaves the visibility alone.
 */
#include "game/SuccessShow.h"

#include "engine/scene/TypeRegistry.h"
#include "ui/ShowHide.h"

void SuccessShow::RegisterType() {
    engine::TypeRegistry::Register<SuccessShow>("SuccessShow")
        .Field("reverseShow", &SuccessShow::reverseShow)
        .Field("showOnFail", &SuccessShow::showOnFail);
}

void SuccessShow::SetSuccess(bool success) {
    if (showOnFail) return;
    if (ShowHide* showHide = GetComponent<ShowHide>()) showHide->Show(success != reverseShow);
}

void SuccessShow::SetFailed() {
    if (!showOnFail) return;
    if (ShowHide* showHide = GetComponent<ShowHide>()) showHide->Show(true);
}
