#pragma once
// On a fire object: counts one fire burning while its object is on.
#include "engine/scene/Component.h"

class FireSoundTrigger : public engine::Component {
public:
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool counted_ = false; // counted in; a fire switched on before the controller woke never was
};
