/*
 * Forwards to the static RegisterType of each localisation component in turn, so a new component
 * needs a line here as well as a RegisterType of its own.
 */
#include "localisation/RegisterLocalisationTypes.h"

#include "localisation/LanguageButton.h"
#include "localisation/Localization.h"
#include "localisation/TextAccessor.h"
#include "localisation/TextLocalisor.h"
#include "localisation/TextureLocalisationManager.h"
#include "localisation/TextureLocalisor.h"

void RegisterLocalisationTypes() {
    Localization::RegisterType();
    TextAccessor::RegisterType();
    TextLocalisor::RegisterType();
    LanguageButton::RegisterType();
    TextureLocalisationManager::RegisterType();
    TextureLocalisor::RegisterType();
}
