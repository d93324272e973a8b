#pragma once
// Plays one sound whenever its object is switched on.
#include "data/SoundDef.h"
#include "data/SoundDefField.h"
#include "engine/scene/Component.h"

class SoundHelper : public engine::Component {
public:
    SoundDef onEnableSound;

    static void RegisterType();

protected:
    void OnEnable() override;
};
