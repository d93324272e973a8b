/*
 * Keeps the parent and child links of the object tree and works out world poses from local ones.
 * Only the local pose is stored: world getters walk up the parent chain on each call, and world
 * setters undo the parent's pose to get a local value. An object without a parent is listed in its
 * scene's roots_, if it has a scene, so linking and ordering work on either that list or the
 * parent's children_. Both mark the World's order dirty, and SetParent also tells it when the
 * object's active state flips.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

// The walk starts at this object, so a transform counts as its own child; SetParent relies on that
// to refuse an object as its own parent. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // A null parent on an object with no scene is not a no-op: it goes on, to become a root of the
    // active scene.
    if (newParent == parent_ && (newParent || gameObject_->scene_)) return true;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent refused: " + newParent->gameObject_->name() + " lies under " + gameObject_->name());
        return false;
    }
    World* world = gameObject_->world_;
    // Read before the links change, since these getters go through parent_.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject_->activeInHierarchy_;

    // Unlink from the old parent or scene.
    if (parent_) {
        std::erase(parent_->children_, this);
    } else if (Scene* scene = gameObject_->scene_) {
        std::erase(scene->roots_, gameObject_);
    }
    parent_ = newParent;
    Scene* newScene = nullptr;
    if (newParent) {
        newParent->children_.push_back(this);
        newScene = newParent->gameObject_->scene_;
    } else {
        newScene = gameObject_->scene_ ? gameObject_->scene_ : world->ActiveScene();
        if (newScene) newScene->roots_.push_back(gameObject_);
    }
    // The whole subtree moves to the new scene.
    if (newScene != gameObject_->scene_) {
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject_->scene_ = newScene;
            for (Transform* c : t->children_) stack.push_back(c);
        }
    }

    // Runs after the relink because the setters convert through the new parent_. World scale 6
    // under a parent scale of 2 gives local scale 3; on an axis where the parent's scale is 0, the
    // world value itself is used.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::One();
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    world->MarkOrderDirty();

    // Without a parent, being in a scene is what lets an object be active. The World is told last,
    // when links, scene and pose are final, because it may run component callbacks that read them.
    bool parentActive = newParent ? newParent->gameObject_->activeInHierarchy_ : newScene != nullptr;
    bool nowActive = gameObject_->activeSelf_ && parentActive;
    if (nowActive != wasActive) world->OnActiveInHierarchyChanged(gameObject_, nowActive);
    return true;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    if (Scene* scene = gameObject_->scene_) {
        auto it = std::find(scene->roots_.begin(), scene->roots_.end(), gameObject_);
        return static_cast<int>(it - scene->roots_.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    // The item is taken out before the index is clamped, so the index means the final place: in
    // [A, B, C], moving A to 1 gives [B, A, C], and 5 is clamped to 2, the end.
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (parent_) move(parent_->children_, this);
    else if (Scene* scene = gameObject_->scene_) move(scene->roots_, gameObject_);
    gameObject_->world_->MarkOrderDirty();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// At each level the first child with the name is taken, with no going back: if only the second of
// two children called "A" has a "B", "A/B" gives null. An empty path gives this object.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(t);
}

// Each level scales, then rotates, then moves, going from this object out to the root.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->parent_)
        p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    return p;
}

// Undoes TransformPoint from the root down, with the steps of each level reversed. An axis scaled
// to 0 has no inverse and yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation_.Inverse() * (p - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) { localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world; }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// World rotation is parent times local, so the parent's inverse must stand on the left.
void Transform::SetRotation(Quaternion world) {
    localRotation_ = parent_ ? parent_->rotation().Inverse() * world : world;
}

// Multiplies axis by axis and ignores rotation, so it is only approximate when a turned child has
// an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

RectData& Transform::MakeRect() {
    if (!rect_) rect_ = std::make_unique<RectData>();
    return *rect_;
}

} // namespace engine
