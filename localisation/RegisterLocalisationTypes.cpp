/*
 * Tells the type registry which fields and methods of the localisation components can be reached
 * by name. The strings are what data refers to, so renaming a C++ member is harmless while its
 * string stays, but changing a string breaks data that uses it. Where a method is overloaded, a
 * cast picks the version to register.
 */
#include "localisation/RegisterLocalisationTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "localisation/LanguageButton.h"
#include "localisation/Localization.h"
#include "localisation/TextAccessor.h"
#include "localisation/TextLocalisor.h"
#include "localisation/TextureLocalisationManager.h"
#include "localisation/TextureLocalisor.h"

void RegisterLocalisationTypes() {
    using engine::TypeRegistry;
    using L = Localization;
    // Call lists find a method by name alone, so each way of choosing a language has its own name.
    TypeRegistry::Register<Localization>("Localization")
        .Field("localizationResourceFilename", &L::localizationResourceFilename)
        .Field("initialiseAtStart", &L::initialiseAtStart)
        .Field("doNotDestroy", &L::doNotDestroy)
        .Field("forcedWordSplitLanguages", &L::forcedWordSplitLanguages)
        .Field("wordSplitExceptions", &L::wordSplitExceptions)
        .Field("rootList", &L::rootList)
        .Field("fonts", &L::fonts)
        .Field("defaultLanguage", &L::defaultLanguage)
        .Field("verbose", &L::verbose)
        .Method("SetLanguage", static_cast<void (L::*)(int)>(&L::SetLanguage))
        .Method("SetLanguageByName", static_cast<void (L::*)(const std::string&)>(&L::SetLanguage))
        .Method("RetextLabels", static_cast<void (L::*)()>(&L::SetLanguage));
    // No fields: it finds the text or label on its own object at first use.
    TypeRegistry::Register<TextAccessor>("TextAccessor");
    // Set is overloaded, and the cast selects the version that takes a string.
    TypeRegistry::Register<TextLocalisor>("TextLocalisor")
        .Field("stringTag", &TextLocalisor::stringTag)
        .Field("language", &TextLocalisor::language)
        .Method("Set", static_cast<void (TextLocalisor::*)(const std::string&)>(&TextLocalisor::Set));
    // language is a column index, compared with Localization's currentLanguage, so it must follow
    // the table's column order.
    TypeRegistry::Register<LanguageButton>("LanguageButton")
        .Field("language", &LanguageButton::language)
        .Field("selectedColour", &LanguageButton::selectedColour)
        .Field("otherColour", &LanguageButton::otherColour);
    TypeRegistry::Register<TextureLocalisationManager>("TextureLocalisationManager");
    TypeRegistry::Register<TextureLocalisor>("TextureLocalisor")
        .Field("assetName", &TextureLocalisor::assetName)
        .Method("Load", &TextureLocalisor::Load);
}
