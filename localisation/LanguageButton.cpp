/*
 * Tints a language button and keeps the tint current by listening to Localization's
 * languageChanged from OnEnable until OnDisable.
 */
#include "localisation/LanguageButton.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "localisation/Localization.h"

void LanguageButton::RegisterType() {
    engine::TypeRegistry::Register<LanguageButton>("LanguageButton")
        .Field("language", &LanguageButton::language)
        .Field("selectedColour", &LanguageButton::selectedColour)
        .Field("otherColour", &LanguageButton::otherColour);
}

void LanguageButton::OnEnable() {
    if (Localization::sInst) {
        // Remembered so that OnDisable unsubscribes from this same instance, even if sInst has
        // changed by then.
        listened = Localization::sInst;
        subscription = listened->languageChanged.Subscribe([this] { Show(); });
    }
    // The language may have changed while the button was disabled and heard no event.
    Show();
}

void LanguageButton::OnDisable() {
    if (Localization* l = listened.Get()) l->languageChanged.Unsubscribe(subscription);
    listened = {};
    subscription = 0;
}

void LanguageButton::Show() {
    auto* image = GetComponent<engine::Image>();
    if (!image || !Localization::sInst) return;
    image->color = Localization::sInst->currentLanguage == language ? selectedColour : otherColour;
}
