#pragma once
// Tints whatever visual its ColorAccessor wraps: one colour for not done, done and failed.
#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ISuccessIndicator.h"

class ColorAccessor;

class SuccessColouriser : public engine::Component, public ISuccessIndicator {
public:
    engine::Color successColour{0, 1, 0, 1};
    engine::Color notDoneColour{1, 1, 1, 1};
    engine::Color failureColour{1, 0, 0, 1};
    engine::Ref<ColorAccessor> colour;

    void SetSuccess(bool success) override;
    void SetFailed() override;

    static void RegisterType();

private:
    // Asserts when no accessor is wired; the colour then stays as it was.
    void Apply(engine::Color c);
};
