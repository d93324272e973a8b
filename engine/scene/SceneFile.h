#pragma once
// Scene files: "scenes/<Name>.scene.json" under assets/, the roots of one scene in the template file
// format (assets/README.md). A refused file leaves nothing behind and says "file:line: reason".
#include <string>
#include <string_view>

#include "engine/scene/World.h"

namespace engine {

class Scene;

class SceneFile {
public:
    static std::string AssetName(const std::string& sceneName);

    // Builds the file's roots into scene and wakes them in one ordered pass; false when refused.
    static bool Load(World& world, const std::string& assetName, Scene& scene);
    // The same for text from elsewhere; source names it in log lines.
    static bool LoadText(World& world, std::string_view text, const std::string& source, Scene& scene);

    // For World::SetSceneBuilder: a scene named "Main" comes from scenes/Main.scene.json.
    static World::SceneBuilder Builder();
};

} // namespace engine
