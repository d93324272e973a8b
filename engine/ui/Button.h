#pragma once
// A selectable that runs its onClick calls when a pointer that pressed it is released over it without
// having started a drag.
#include "engine/scene/CallList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    CallList onClick;

    // Clicks as a pointer would: nothing unless active and interactable.
    void Press();

    unsigned HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | PE_CLICK; }
    void OnPointerClick(PointerEventData& data) override;

    static void RegisterType();
};

} // namespace engine
