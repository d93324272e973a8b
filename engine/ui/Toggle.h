#pragma once
// An on/off selectable: a click flips it, its graphic (a check mark) shows while on, and onValueChanged
// runs on every change (read isOn() for the new state).
#include "engine/scene/CallList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    CallList onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    unsigned HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | PE_CLICK; }
    void OnPointerClick(PointerEventData& data) override;

    static void RegisterType();

protected:
    void OnEnable() override;

private:
    void ShowGraphic();

    bool isOn_ = true;
};

} // namespace engine
