#pragma once
// A language switch's button: coloured as selected while its language is the current one, so the player
// sees which language is in use.
#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class Localization;

class LanguageButton : public engine::Component {
public:
    // Scene data.
    int language = 0;
    engine::Color selectedColour{0.72f, 0.28f, 0.06f, 1};
    engine::Color otherColour{0.4f, 0.4f, 0.4f, 1};

    // Colours the object's image for the current language.
    void Show();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<Localization> listened;
    engine::EventHandle subscription = 0;
};
