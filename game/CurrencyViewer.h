#pragma once
// Shows one currency's count in a text label, read each time the viewer is enabled (a screen shown
// again shows the count of that moment; while it stays on, the text stands).
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/CurrencyManager.h"

namespace engine {
class Text;
}

class CurrencyViewer : public engine::Component {
public:
    engine::Ref<engine::Text> value;
    CurrencyManager::eCurrencies currency = CurrencyManager::eCurrencies::EC_SPARKS;

    void UpdateDisplay();

    static void RegisterType();

protected:
    void OnEnable() override { UpdateDisplay(); }
};
