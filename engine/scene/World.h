#pragma once
// The running object world: scenes, the lifecycle, the per-frame calls and deferred destruction.
// One World is current at a time (the app's, or a test's); static helpers such as
// GameObject::Find and Destroy reach it through World::Current(). It owns the engine modules' state
// (EngineState) as long as it lives: a fresh world starts the clock, input and layout from their defaults.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/EngineState.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

class Component;
class GameObject;
class Transform;

class World {
public:
    // Builds the objects of a named scene into the given scene; false when it could not.
    using SceneBuilder = std::function<bool(World& world, const std::string& sceneName, Scene& scene)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // Scenes, in load order. The persistent scene is made on first use and comes last.
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene) { activeScene_ = scene; }
    Scene* CreateScene(const std::string& name);
    Scene* FindScene(const std::string& name) const;
    int LoadedSceneCount() const; // persistent scene not counted
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    void DontDestroyOnLoad(GameObject* obj);

    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
    // Deferred to the end of the frame. Single mode destroys every object outside the persistent scene first.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // At once; for start-up and tests. False when the builder refused the scene.
    bool LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void UnloadSceneNow(Scene* scene);
    // Deferred to the end of the frame (before pending loads), so a component of the scene may ask.
    void UnloadScene(Scene* scene);

    // Deferred to the end of the frame.
    void Destroy(GameObject* obj);
    void Destroy(Component* component);

    // An inactive holder, outside every scene, under which templates are built before they are
    // attached, so nothing wakes until the whole tree and its fields are in place.
    GameObject* StagingRoot();
    // Links built roots into a scene (or under a parent) and activates them in one pass, so wakes
    // follow execution order across all of them.
    void AttachRoots(const std::vector<GameObject*>& roots, Scene* scene, Transform* parent, bool worldPositionStays);
    // Frees at once a tree built under the staging holder that was never attached (a refused load or a
    // check build); nothing in it has woken, so no callbacks run.
    void DiscardStaged(GameObject* obj);

    // Frame phases, in the order the main loop calls them.
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void EndOfFrame(); // deferred destructions, then pending scene loads
    bool HasPendingLoads() const { return !pendingLoads_.empty(); }

    // Components that get per-frame calls now, by execution order then scene order.
    const std::vector<Component*>& LiveComponents();
    int ObjectCount() const { return objectCount_; }

    // Internal to the scene module.
    void OnActiveInHierarchyChanged(GameObject* obj, bool nowActive);
    void ComponentEnabledChanged(Component* component);
    void ComponentAdded(Component* component);
    void MarkOrderDirty() { orderDirty_ = true; }
    void ObjectCreated() { ++objectCount_; }

private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
    };
    enum class Phase {
        Fixed,
        Update,
        Late
    };

    void Activate(const std::vector<GameObject*>& roots);
    void Deactivate(GameObject* root);
    void EnableComponent(Component* c);
    void DestroyNow(GameObject* obj);
    void DestroyComponentNow(Component* c);
    void Dispatch(Phase phase);
    void RebuildOrder();
    void CollectLive(GameObject* obj);

    static World* current_;
    // First, so the modules' state outlives everything the world tears down.
    EngineState state_;
    World* previous_ = nullptr;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    GameObject* staging_ = nullptr;
    SceneBuilder sceneBuilder_;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<Scene*> pendingUnloads_; // a scene unloaded meanwhile leaves this list at once
    Scene* holdAttachFor_ = nullptr;     // the scene a load is building, whose roots wait for success
    std::vector<GameObject*> heldRoots_;

    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> startBatch_;

    std::vector<Component*> live_;
    std::vector<Component*> dispatch_;
    std::vector<Component*> scratch_;
    bool orderDirty_ = true;
    int objectCount_ = 0;
};

// Shorthands over the current world.
void Destroy(GameObject* obj);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* obj);

} // namespace engine
