/*
 * Runs the life of game objects and their components: scenes, waking, frame calls and destruction.
 * A component gets Awake once, when its object first becomes active, OnEnable each time it goes
 * live, and Start before its first FixedUpdate, Update or LateUpdate. Changes to the tree or to
 * what is live set orderDirty_, and the flat list live_ is rebuilt from the scenes when next
 * needed. Destroy, UnloadScene and LoadScene only queue work; EndOfFrame carries it out,
 * destructions first, then unloads, then loads.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

World* World::current_ = nullptr;

// Worlds nest like a stack: each remembers the one that was current and its destructor puts that
// one back, so they must be destroyed in reverse order of creation.
World::World() : previous_(current_) { current_ = this; }

World::~World() {
    // Tear down every scene as a scene unload would, then the staging holder.
    while (!scenes_.empty()) UnloadSceneNow(scenes_.back().get());
    if (staging_) {
        staging_->destroyQueued_ = true;
        DestroyNow(staging_);
    }
    // Restored last, because the teardown above runs component callbacks, and the free Destroy
    // functions they may call go through Current().
    current_ = previous_;
}

World* World::Current() { return current_; }

Scene* World::CreateScene(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    Scene* raw = scene.get();
    // The persistent scene stays last, so new scenes go before it.
    auto pos = persistentScene_ ? scenes_.end() - 1 : scenes_.end();
    scenes_.insert(pos, std::move(scene));
    // The first scene made becomes the active one; later ones leave that choice alone.
    if (!activeScene_) activeScene_ = raw;
    orderDirty_ = true;
    return raw;
}

// Names may repeat, and the earliest scene in the list wins. The persistent scene cannot be found
// by name.
Scene* World::FindScene(const std::string& name) const {
    for (const auto& s : scenes_)
        if (!s->persistent_ && s->name_ == name) return s.get();
    return nullptr;
}

int World::LoadedSceneCount() const {
    int n = 0;
    for (const auto& s : scenes_) n += s->persistent_ ? 0 : 1;
    return n;
}

void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // The whole tree moves, even when obj is a child deep inside it. Only lists and scene_ change,
    // so no component sees OnDisable or OnEnable.
    GameObject* root = obj->transform()->root()->gameObject();
    if (!persistentScene_) {
        scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
        persistentScene_ = scenes_.back().get();
        persistentScene_->persistent_ = true;
    }
    if (root->scene_ == persistentScene_ || !root->scene_) return;
    std::erase(root->scene_->roots_, root);
    persistentScene_->roots_.push_back(root);
    std::vector<Transform*> stack{root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->scene_ = persistentScene_;
        for (Transform* c : t->children()) stack.push_back(c);
    }
    orderDirty_ = true;
}

void World::LoadScene(const std::string& name, LoadSceneMode mode) { pendingLoads_.push_back({name, mode}); }

bool World::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    if (!sceneBuilder_) {
        Log::Error("cannot load scene " + name + ": no scene builder");
        return false;
    }
    // The builder's roots are held back until it has succeeded, so a refused scene leaves the
    // loaded ones as they were; only then do the old scenes go and the new one wakes.
    Scene* scene = CreateScene(name);
    // While this is set, AttachRoots puts parentless objects for this scene into heldRoots_
    // instead of linking and waking them. It must be cleared before the AttachRoots call at the
    // end, which would otherwise just hold them again.
    holdAttachFor_ = scene;
    bool built = sceneBuilder_(*this, name, *scene);
    holdAttachFor_ = nullptr;
    std::vector<GameObject*> roots;
    roots.swap(heldRoots_);
    // Held roots were never linked into the scene, so unloading it would not reach them; they are
    // destroyed one by one.
    if (!built) {
        for (GameObject* root : roots) DiscardStaged(root);
        UnloadSceneNow(scene);
        return false;
    }
    if (mode == LoadSceneMode::Single) {
        // Collected first, because UnloadSceneNow erases from scenes_ and would break a loop over
        // it.
        std::vector<Scene*> old;
        for (const auto& s : scenes_)
            if (!s->persistent_ && s.get() != scene) old.push_back(s.get());
        for (Scene* s : old) UnloadSceneNow(s);
        // Set after the unloads, since UnloadSceneNow picks a replacement itself when the active
        // scene goes.
        activeScene_ = scene;
        Time::MarkLevelLoaded();
    }
    AttachRoots(roots, scene, nullptr, false);
    return true;
}

void World::UnloadScene(Scene* scene) {
    if (scene && std::find(pendingUnloads_.begin(), pendingUnloads_.end(), scene) == pendingUnloads_.end())
        pendingUnloads_.push_back(scene);
}

void World::UnloadSceneNow(Scene* scene) {
    // EndOfFrame's unload loop ends only because the scene is struck from the queue here. It also
    // keeps a scene unloaded directly from staying queued after it is deleted.
    std::erase(pendingUnloads_, scene);
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    // DestroyNow takes the root out of roots_, which is what ends this loop.
    while (!scene->roots_.empty()) {
        GameObject* root = scene->roots_.back();
        root->destroyQueued_ = true;
        DestroyNow(root);
    }
    if (persistentScene_ == scene) persistentScene_ = nullptr;
    // Searched for again, because destroy callbacks may have changed scenes_ and made the earlier
    // iterator invalid.
    scenes_.erase(std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; }));
    if (activeScene_ == scene) {
        activeScene_ = nullptr;
        for (const auto& s : scenes_)
            if (!s->persistent_) {
                activeScene_ = s.get();
                break;
            }
    }
    orderDirty_ = true;
}

// The holder is inactive and belongs to no scene, so objects placed under it stay asleep. It is
// made on first use, and again if DestroyNow has removed it.
GameObject* World::StagingRoot() {
    if (!staging_) {
        staging_ = new GameObject(this, "<staging>");
        staging_->activeSelf_ = false;
    }
    return staging_;
}

void World::AttachRoots(const std::vector<GameObject*>& roots, Scene* scene, Transform* parent,
                        bool worldPositionStays) {
    if (scene && scene == holdAttachFor_ && !parent) {
        heldRoots_.insert(heldRoots_.end(), roots.begin(), roots.end());
        return;
    }
    // Link everything first, with activation held back, then wake the lot in one ordered pass.
    std::vector<GameObject*> toActivate;
    for (GameObject* obj : roots) {
        Transform* t = obj->transform();
        Vector3 worldPos = t->position();
        Quaternion worldRot = t->rotation();
        if (t->parent_) std::erase(t->parent_->children_, t);
        else if (obj->scene_) std::erase(obj->scene_->roots_, obj);
        t->parent_ = parent;
        // A parent decides the scene; without one it is the given scene, or the active scene if
        // that is null.
        Scene* target = parent ? parent->gameObject()->scene_ : (scene ? scene : activeScene_);
        if (parent) parent->children_.push_back(t);
        else if (target) target->roots_.push_back(obj);
        std::vector<Transform*> stack{t};
        while (!stack.empty()) {
            Transform* x = stack.back();
            stack.pop_back();
            x->gameObject()->scene_ = target;
            for (Transform* c : x->children()) stack.push_back(c);
        }
        // Only position and rotation are carried over; the local scale stays as it was.
        if (worldPositionStays) {
            t->SetPosition(worldPos);
            t->SetRotation(worldRot);
        }
        bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : target != nullptr;
        if (obj->activeSelf_ && parentActive && !obj->activeInHierarchy_) toActivate.push_back(obj);
    }
    orderDirty_ = true;
    if (!toActivate.empty()) Activate(toActivate);
}

void World::DiscardStaged(GameObject* obj) {
    if (!obj || obj == staging_) return;
    // DestroyNow marks children and components but not obj itself, so the caller does. The mark
    // stops a Destroy call made in a callback from queueing the object again.
    obj->destroyQueued_ = true;
    DestroyNow(obj);
}

void World::OnActiveInHierarchyChanged(GameObject* obj, bool nowActive) {
    if (nowActive) Activate({obj});
    else Deactivate(obj);
}

// All objects are marked active before the first Awake runs, so a callback sees the whole group as
// active, whatever its own place in the batch.
void World::Activate(const std::vector<GameObject*>& roots) {
    // Mark the newly active part of each subtree, gathering its components in scene order.
    std::vector<Component*> batch;
    std::vector<GameObject*> stack;
    for (GameObject* root : roots) {
        stack.push_back(root);
        while (!stack.empty()) {
            GameObject* obj = stack.back();
            stack.pop_back();
            // Skips everything below as well: children of a switched-off object stay inactive, and
            // an already active object has had its turn.
            if (!obj->activeSelf_ || obj->activeInHierarchy_) continue;
            obj->activeInHierarchy_ = true;
            for (const auto& c : obj->components_) batch.push_back(c.get());
            const auto& kids = obj->transform_.children_;
            // Pushed in reverse so the first child is popped first, which gives depth-first tree
            // order.
            for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back((*k)->gameObject_);
        }
    }
    // Equal orders keep tree order: components with orders 10, 0, 10 on objects A, B, C run as B,
    // A, C.
    std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    orderDirty_ = true;
    // A wake may switch off what follows it in the batch; those wait for their next activation.
    for (Component* c : batch) {
        if (c->destroyQueued_ || !c->gameObject_->activeInHierarchy_) continue;
        if (!c->awoken_) {
            // Set before the call, so an activation triggered from inside Awake does not wake the
            // component twice.
            c->awoken_ = true;
            c->Awake();
        }
        EnableComponent(c);
    }
}

// Does nothing unless the component is enabled, awoken, on an active object and not yet live, so
// callers need not test first.
void World::EnableComponent(Component* c) {
    if (c->live_ || !c->enabled_ || !c->awoken_ || !c->gameObject_->activeInHierarchy_) return;
    c->live_ = true;
    orderDirty_ = true;
    // A component switched off and on again before its Start is queued twice; RunPendingStarts
    // skips the second entry because started_ is set by then.
    if (!c->started_) pendingStarts_.emplace_back(c);
    c->OnEnable();
}

void World::Deactivate(GameObject* root) {
    std::vector<Component*> batch;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* obj = stack.back();
        stack.pop_back();
        if (!obj->activeInHierarchy_) continue;
        obj->activeInHierarchy_ = false;
        for (const auto& c : obj->components_) {
            ++c->lifeEpoch_; // routines end with the hierarchy, enabled or not
            if (c->live_) batch.push_back(c.get());
        }
        const auto& kids = obj->transform_.children_;
        for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back((*k)->gameObject_);
    }
    std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    orderDirty_ = true;
    for (Component* c : batch) {
        // An earlier OnDisable may have activated the object again. Its component is then still
        // live and gets neither OnDisable nor a second OnEnable.
        if (!c->live_ || c->gameObject_->activeInHierarchy_) continue;
        c->live_ = false;
        c->OnDisable();
    }
}

// On an inactive object nothing happens yet; Activate gives the component its Awake later.
void World::ComponentAdded(Component* c) {
    if (!c->gameObject_->activeInHierarchy_) return;
    c->awoken_ = true;
    c->Awake();
    EnableComponent(c);
}

void World::ComponentEnabledChanged(Component* c) {
    if (c->enabled_) {
        EnableComponent(c);
    } else if (c->live_) {
        // Cleared before the callback, so disabling the component again from inside it does not
        // lead to a second OnDisable.
        c->live_ = false;
        orderDirty_ = true;
        c->OnDisable();
    }
}

// Null and repeated calls are ignored. Until EndOfFrame the object stays in the tree and its live
// components still get their frame calls.
void World::Destroy(GameObject* obj) {
    if (!obj || obj->destroyQueued_) return;
    obj->destroyQueued_ = true;
    destroyQueue_.emplace_back(obj);
}

void World::Destroy(Component* c) {
    if (!c || c->destroyQueued_) return;
    c->destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(c);
}

void World::DestroyNow(GameObject* obj) {
    // Children first: each object's live components are disabled, then every woken one is destroyed.
    while (!obj->transform_.children_.empty()) {
        GameObject* child = obj->transform_.children_.back()->gameObject_;
        child->destroyQueued_ = true;
        DestroyNow(child);
    }
    for (const auto& c : obj->components_) {
        c->destroyQueued_ = true;
        ++c->lifeEpoch_;
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
    }
    for (const auto& c : obj->components_)
        if (c->awoken_) c->OnDestroy();
    // A destroy callback may have added children; they go too.
    while (!obj->transform_.children_.empty()) {
        GameObject* child = obj->transform_.children_.back()->gameObject_;
        child->destroyQueued_ = true;
        DestroyNow(child);
    }
    obj->activeInHierarchy_ = false;
    // Unlinked only after the callbacks, so they still see the parent and the scene. The loops
    // that destroy children and roots depend on this step to shrink their lists.
    Transform& t = obj->transform_;
    if (t.parent_) std::erase(t.parent_->children_, &t);
    else if (obj->scene_) std::erase(obj->scene_->roots_, obj);
    if (obj == staging_) staging_ = nullptr;
    orderDirty_ = true;
    --objectCount_;
    delete obj;
}

void World::DestroyComponentNow(Component* c) {
    GameObject* obj = c->gameObject_;
    ++c->lifeEpoch_;
    if (c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    auto& list = obj->components_;
    // Searched for only now, since the callbacks may have changed the list. The erase drops the
    // owning pointer and deletes c, so nothing may use c after it.
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    orderDirty_ = true;
}

void World::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        // A Start may enable further components, which land in pendingStarts_ while this batch
        // runs. The outer loop takes them as the next batch, so they too start before the coming
        // phase.
        startBatch_.swap(pendingStarts_);
        std::stable_sort(startBatch_.begin(), startBatch_.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            int oa = a ? a->order_ : 0, ob = b ? b->order_ : 0;
            return oa < ob;
        });
        for (const Ref<Component>& ref : startBatch_) {
            Component* c = ref.Get();
            // A component that is no longer live is dropped here. As started_ is still false,
            // EnableComponent queues it again the next time it goes live.
            if (!c || c->started_ || !c->live_) continue;
            c->started_ = true;
            c->Start();
        }
        startBatch_.clear();
    }
}

void World::CollectLive(GameObject* obj) {
    if (!obj->activeInHierarchy_) return;
    for (const auto& c : obj->components_)
        if (c->live_) live_.push_back(c.get());
    for (Transform* child : obj->transform_.children_) CollectLive(child->gameObject_);
}

// The result is sorted by order_, then by scene, then by place in the tree. Objects outside the
// scenes, such as those under the staging holder, do not get in.
void World::RebuildOrder() {
    live_.clear();
    for (const auto& scene : scenes_)
        for (GameObject* root : scene->roots_) CollectLive(root);
    std::stable_sort(live_.begin(), live_.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    orderDirty_ = false;
}

const std::vector<Component*>& World::LiveComponents() {
    if (orderDirty_) RebuildOrder();
    return live_;
}

void World::Dispatch(Phase phase) {
    // Components enabled during Update get their Start before the next fixed step or Update, not
    // before this frame's LateUpdate.
    if (phase != Phase::Late) RunPendingStarts();
    if (orderDirty_) RebuildOrder();
    // A snapshot: calls may enable, disable or create components; those wait for the next phase.
    dispatch_.assign(live_.begin(), live_.end());
    for (Component* c : dispatch_) {
        // Tested again for each component, since an earlier call in this phase may have switched
        // it off. In the Late phase this also passes over components enabled during Update, which
        // have had no Start yet.
        if (!c->live_ || !c->started_) continue;
        switch (phase) {
        case Phase::Fixed: c->FixedUpdate(); break;
        case Phase::Update: c->Update(); break;
        case Phase::Late: c->LateUpdate(); break;
        }
    }
}

void World::FixedUpdate() { Dispatch(Phase::Fixed); }
void World::Update() { Dispatch(Phase::Update); }
void World::LateUpdate() { Dispatch(Phase::Late); }

void World::EndOfFrame() {
    // Destructions may queue more destructions; run until none are left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components;
        // Swapped out, so that callbacks queue into an empty list, which the next round of the
        // loop handles.
        components.swap(componentDestroyQueue_);
        for (const Ref<Component>& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(c);
        std::vector<Ref<GameObject>> objects;
        // When a parent and its child are both queued, destroying the parent deletes the child
        // too, so each Ref is tested before use.
        objects.swap(destroyQueue_);
        for (const Ref<GameObject>& ref : objects)
            if (GameObject* obj = ref.Get()) DestroyNow(obj);
    }
    while (!pendingUnloads_.empty()) UnloadSceneNow(pendingUnloads_.back());
    std::vector<PendingLoad> loads;
    // A load requested while these run, for example from an Awake, goes into the emptied list and
    // waits for the next EndOfFrame.
    loads.swap(pendingLoads_);
    for (const PendingLoad& load : loads) LoadSceneNow(load.name, load.mode);
}

// The free functions act on the current World and do nothing when there is none.
void Destroy(GameObject* obj) {
    if (World* w = World::Current()) w->Destroy(obj);
}
void Destroy(Component* component) {
    if (World* w = World::Current()) w->Destroy(component);
}
void DontDestroyOnLoad(GameObject* obj) {
    if (World* w = World::Current()) w->DontDestroyOnLoad(obj);
}

} // namespace engine
