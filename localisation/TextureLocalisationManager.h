#pragma once
// Has every localised picture under the given roots load its language's version, switched-off ones
// included, when a language is chosen.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"

namespace engine {
class GameObject;
}
class TextureLocalisor;

class TextureLocalisationManager : public engine::SingleInstance<TextureLocalisationManager> {
public:
    // sInst (SingleInstance): set when its object wakes

    // languageExtension is "_" + the language's name; roots in order, each hierarchy in scene order.
    void LoadTextures(const std::string& languageExtension,
                      const std::vector<engine::Ref<engine::GameObject>>& rootList);

    static void RegisterType();

protected:
    void Awake() override;

private:
    std::vector<TextureLocalisor*> found; // reused by each walk
};
