/*
 * Turns scene text into live objects in three steps: TemplateReader reads it, Template::Build
 * makes the tree under the world's staging holder, and AttachRoots hands the finished roots to the
 * scene. Load only fetches the text first, and Builder wraps Load for the World.
 */
#include "engine/scene/SceneFile.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateReader.h"

namespace engine {

std::string SceneFile::AssetName(const std::string& sceneName) { return "scenes/" + sceneName + ".scene.json"; }

bool SceneFile::Load(World& world, const std::string& assetName, Scene& scene) {
    std::string text;
    return Resources::LoadText(assetName, text) && LoadText(world, text, assetName, scene);
}

bool SceneFile::LoadText(World& world, std::string_view text, const std::string& source, Scene& scene) {
    std::shared_ptr<const Template> file = TemplateReader::ReadScene(text, source);
    if (!file) return false;
    // The one build is also the check: it frees everything it made when any field or reference fails.
    std::vector<GameObject*> roots;
    if (!file->Build(world.StagingRoot()->transform(), roots)) return false;
    // Reached only with a complete tree, so a refused file adds no roots to scene. The null is the
    // parent: these objects become roots.
    world.AttachRoots(roots, &scene, nullptr, false);
    return true;
}

World::SceneBuilder SceneFile::Builder() {
    return [](World& world, const std::string& sceneName, Scene& scene) {
        return Load(world, AssetName(sceneName), scene);
    };
}

} // namespace engine
