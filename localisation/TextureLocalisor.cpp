#include "localisation/TextureLocalisor.h"

#include "core/Global.h"
#include "engine/render/Pictures.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"

void TextureLocalisor::RegisterType() {
    engine::TypeRegistry::Register<TextureLocalisor>("TextureLocalisor")
        .Field("assetName", &TextureLocalisor::assetName)
        .Method("Load", &TextureLocalisor::Load);
}

void TextureLocalisor::Load(const std::string& languageNameExtension) {
    if (engine::Image* image = GetComponent<engine::Image>()) {
        Global::DebugLog("Loading (UI): " + assetName);
        const std::string name = assetName + languageNameExtension;
        // A missing picture would leave a blank where the old one still says the same thing in another language.
        if (engine::Pictures::LoadSprite(name)) image->sprite = name;
        else Global::Assert(false, "Failed to load texture (" + assetName + ") to: " + gameObject()->name());
    }
    loaded = true;
}
