#pragma once
// The vibration switch's button: each press flips Vibration's switch, keeps it, shows the state on every
// target image and, when vibration comes on, buzzes at once.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

class VibrateButton : public engine::Component {
public:
    // Picture names: element 0 shows vibration off, element 1 on.
    std::vector<std::string> buttonStateImages;
    // The images that show the state; several may follow one switch.
    std::vector<engine::Ref<engine::Image>> targets;

    // Bound to the button's click.
    void NextState();
    void UpdateState();

    static void RegisterType();

protected:
    void Start() override { UpdateState(); }
    void OnEnable() override { UpdateState(); }
};
