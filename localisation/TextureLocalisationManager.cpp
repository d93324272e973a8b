/*
 * Walks the hierarchy under each given root and has every TextureLocalisor found there load its
 * picture for the language.
 */
#include "localisation/TextureLocalisationManager.h"

#include "core/Global.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "localisation/TextureLocalisor.h"

void TextureLocalisationManager::RegisterType() {
    engine::TypeRegistry::Register<TextureLocalisationManager>("TextureLocalisationManager");
}

void TextureLocalisationManager::Awake() {
    if (sInst && sInst != this) Global::Assert(false, "Singleton fail. Instance already exists: " + sInst->ToString());
    sInst = this;
}

void TextureLocalisationManager::LoadTextures(const std::string& languageExtension,
                                              const std::vector<engine::Ref<engine::GameObject>>& rootList) {
    for (const engine::Ref<engine::GameObject>& root : rootList) {
        engine::GameObject* r = root.Get();
        // An empty or destroyed root is passed over and the remaining roots still load.
        if (!r) continue;
        found.clear();
        // The true takes in switched-off objects, so a hidden picture is already right when shown.
        r->GetComponentsInChildren(found, true);
        for (TextureLocalisor* picture : found) picture->Load(languageExtension);
    }
}
