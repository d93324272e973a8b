/*
 * Turns a goal's state into one of three colours and hands it to the wired ColorAccessor. It keeps
 * no state, so the latest call decides the colour.
 */
#include "game/SuccessColouriser.h"

#include "core/Global.h"
#include "engine/scene/TypeRegistry.h"
#include "ui/ColorAccessor.h"

void SuccessColouriser::RegisterType() {
    engine::TypeRegistry::Register<SuccessColouriser>("SuccessColouriser")
        .Field("successColour", &SuccessColouriser::successColour)
        .Field("notDoneColour", &SuccessColouriser::notDoneColour)
        .Field("failureColour", &SuccessColouriser::failureColour)
        .Field("colour", &SuccessColouriser::colour);
}

void SuccessColouriser::SetSuccess(bool success) { Apply(success ? successColour : notDoneColour); }

void SuccessColouriser::SetFailed() { Apply(failureColour); }

void SuccessColouriser::Apply(engine::Color c) {
    ColorAccessor* accessor = colour.Get();
    Global::Assert(accessor != nullptr, "No ColourAccessor on: " + Global::FullPathName(gameObject(), false));
    // Tested again after the assert, so that a missing accessor is never dereferenced even where
    // Assert returns.
    if (accessor) accessor->SetColor(c);
}
