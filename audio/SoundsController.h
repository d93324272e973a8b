#pragma once
// Thickens the fire sound with the number of fires burning: one looping layer per fire up to the number of
// layers, then a big-fire loop whose volume rises with each fire beyond them. Fires count themselves in
// and out through FireSoundTrigger.
#include <memory>
#include <string>
#include <vector>

#include "data/SoundDef.h"
#include "data/SoundDefField.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"

class SystemVariables;

class SoundsController : public engine::SingleInstance<SoundsController> {
public:
    // sInst (SingleInstance): the one instance

    std::string sysAsset; // the tuning settings; bigFireMaxVolumeAt is read
    std::shared_ptr<const SystemVariables> sys;
    std::vector<SoundDef> fireSounds; // the layers, in the order they join; each loops
    SoundDef bigFireSound;            // the loop above the last layer
    int firesBurning = 0;             // fires burning now

    void FireBurning(bool isBurning);
    void UpdateSounds();

    static void RegisterType();

protected:
    void Awake() override;
};
