#pragma once
// Shows or hides its object through its ShowHide: while the goal is done (or, reversed, while it is
// not), or, with showOnFail, only once the goal has failed.
#include "engine/scene/Component.h"
#include "game/ISuccessIndicator.h"

class SuccessShow : public engine::Component, public ISuccessIndicator {
public:
    bool reverseShow = false; // shows while NOT successful
    bool showOnFail = false;  // ignores success and shows when failed

    void SetSuccess(bool success) override;
    void SetFailed() override;

    static void RegisterType();
};
