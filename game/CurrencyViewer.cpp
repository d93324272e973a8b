/*
 * Copies one currency's count, as decimal text, from the live CurrencyManager into the bound
 * label; when either is missing it logs a warning with the object's name and leaves the label's
 * text as it was.
 */
#include "game/CurrencyViewer.h"

#include "core/Global.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

void CurrencyViewer::RegisterType() {
    engine::TypeRegistry::Register<CurrencyViewer>("CurrencyViewer")
        .Field("value", &CurrencyViewer::value)
        .Field("currency", &CurrencyViewer::currency);
}

void CurrencyViewer::UpdateDisplay() {
    engine::Text* text = value.Get();
    CurrencyManager* currencies = CurrencyManager::sInst;
    if (!text || !currencies) {
        Global::DebugLogWarning("CurrencyViewer: no label or no CurrencyManager on " + gameObject()->name());
        return;
    }
    text->text = currencies->GetCurrencyString(currency);
}
