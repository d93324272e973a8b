/*
 * Builds object trees from the node list of a template. Build walks the nodes in order, creating
 * plain objects or recursing into nested templates, and applies pose, overrides and components to
 * each; references are collected in a BuildReader and resolved once the whole tree stands.
 * Everything happens under a staging holder, so a failure can discard the tree before anything
 * wakes. Check throws a successful build away, while Instantiate attaches it to its real place.
 */
#include "engine/scene/Template.h"

#include <functional>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectPath.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/World.h"

namespace engine {

// Lives for one Build call and holds two things: the position of the field being read, for error
// messages, and the references that wait for the tree. It stores pointers and a reference to
// strings it does not own, so it must not outlive the template.
class Template::BuildReader final : public FieldReader {
public:
    explicit BuildReader(const std::string& source) : source_(source) {}

    // The field the next codec call reads; the names are owned by the template and its types.
    void At(int line, const std::string* type, const std::string* field) {
        line_ = line;
        type_ = type;
        field_ = field;
        // Cleared per field, so a failure cannot be reported with the message of an earlier one.
        error.clear();
    }

    void ResolveLater(std::string path, std::function<bool(GameObject*)> assign) override {
        // Line, type and field are copied now because At will have moved on to other fields by the
        // time ResolveAll may need them for a message.
        pending_.push_back({std::move(path), std::move(assign), line_, type_, field_});
    }

    bool Fail(int line, const std::string& reason) const {
        Log::Error(source_ + ":" + std::to_string(line) + ": " + reason);
        return false;
    }
    bool FailField(const std::string& reason) const { return Fail(line_, FieldName(type_, field_) + reason); }

    // Paths are taken from the roots of the file being built.
    bool ResolveAll(const std::vector<GameObject*>& roots) {
        // Runs after the last node, so a reference may name an object declared later in the file.
        // Each nested template has resolved its own paths in its own Build, against its own roots;
        // the roots here are only those of the outer file. The first failure stops the loop.
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            Pending& p = pending_[i];
            std::string why;
            GameObject* target = ObjectPath::Find(roots, p.path, why);
            if (!target)
                return Fail(p.line, FieldName(p.type, p.field) + "broken reference \"" + p.path + "\": " + why);
            error.clear();
            if (!p.assign(target)) return Fail(p.line, FieldName(p.type, p.field) + error);
        }
        return true;
    }

private:
    struct Pending {
        std::string path;
        std::function<bool(GameObject*)> assign;
        int line;
        const std::string* type;
        const std::string* field;
    };

    static std::string FieldName(const std::string* type, const std::string* field) {
        return type && field ? "field " + *type + "." + *field + ": " : std::string();
    }

    const std::string& source_;
    std::vector<Pending> pending_;
    int line_ = 1;
    const std::string* type_ = nullptr;
    const std::string* field_ = nullptr;
};

std::string Template::AssetName(const std::string& name) { return "templates/" + name + ".template.json"; }

std::shared_ptr<const Template> Template::Load(const std::string& name) { return TemplateReader::Load(name); }

std::shared_ptr<const Template> Template::Parse(std::string_view text, const std::string& source) {
    return TemplateReader::Parse(text, source);
}

bool Template::Check() const {
    // Templates may be read before the game's world exists (start-up, tools); the check needs one.
    std::optional<World> scratch;
    // Relies on a new World making itself the current one, since the next line dereferences
    // World::Current(). An existing world is used as it is, and only its staging holder is
    // touched.
    if (!World::Current()) scratch.emplace();
    World& world = *World::Current();
    std::vector<GameObject*> roots;
    if (!Build(world.StagingRoot()->transform(), roots)) return false;
    // Needed only after success: a failed Build has already discarded its own objects.
    for (GameObject* root : roots) world.DiscardStaged(root);
    return true;
}

bool Template::ApplyComponent(const ComponentSpec& declared, Component& component, BuildReader& reader) const {
    if (declared.enabled) component.SetEnabled(*declared.enabled);
    const std::vector<FieldInfo>& fields = declared.type->fields;
    // Fields are applied in the order they were read. If one was stored with index 2 and now sits
    // at 3, the name test at 2 fails and FindField finds it by name. A false return leaves the
    // component partly written, which is harmless only because Build then discards the whole tree.
    for (const FieldValue& value : declared.fields) {
        // The index is only a shortcut: a type registered again may have moved its fields.
        const FieldInfo* field = value.index < fields.size() && fields[value.index].name == value.name
                                     ? &fields[value.index]
                                     : declared.type->FindField(value.name);
        if (!field)
            return reader.Fail(value.line, "component " + declared.type->name + " has no field \"" + value.name + "\"");
        reader.At(value.line, &declared.type->name, &value.name);
        if (!field->read(component, value.value, reader)) return reader.FailField(reader.error);
    }
    return true;
}

namespace {
// Takes auto because Template::Node is private and cannot be named from this free function. Each
// value is written only when the file gave one, so a nested instance keeps the rest of its
// template's values.
void ApplyPose(const auto& node, GameObject& obj) {
    if (node.tag) obj.SetTag(*node.tag);
    if (node.layer) obj.SetLayer(*node.layer);
    Transform& t = *obj.transform();
    if (node.position) t.SetLocalPosition(*node.position);
    if (node.rotation) t.SetLocalRotation(*node.rotation);
    if (node.scale) t.SetLocalScale(*node.scale);
    if (node.rect) {
        RectData& r = t.MakeRect();
        if (node.rect->anchorMin) r.anchorMin = *node.rect->anchorMin;
        if (node.rect->anchorMax) r.anchorMax = *node.rect->anchorMax;
        if (node.rect->pivot) r.pivot = *node.rect->pivot;
        if (node.rect->anchoredPosition) r.anchoredPosition = *node.rect->anchoredPosition;
        if (node.rect->sizeDelta) r.sizeDelta = *node.rect->sizeDelta;
    }
    // Last, so an object built inactive stays so; under the staging holder nothing wakes either way.
    if (node.active) obj.SetActive(*node.active);
}
} // namespace

bool Template::Build(Transform* under, std::vector<GameObject*>& roots) const {
    std::vector<GameObject*> made(nodes_.size(), nullptr);
    std::vector<GameObject*> mine;
    BuildReader reader(source_);
    bool ok = true;
    for (std::size_t i = 0; ok && i < nodes_.size(); ++i) {
        const Node& node = nodes_[i];
        // Pre-order means a parent's index is below i, so its entry in made is already filled.
        // With parents -1, 0, 0 the first node goes under the holder and the other two under
        // made[0].
        Transform* parent = node.parent < 0 ? under : made[static_cast<std::size_t>(node.parent)]->transform();
        GameObject* obj = nullptr;
        if (node.nested) {
            std::vector<GameObject*> inner;
            if (!node.nested->Build(parent, inner)) {
                // The inner build has logged the exact cause and freed its own objects; this line
                // adds where the outer file asked for it.
                ok = reader.Fail(node.line, "template " + node.nested->Source() + " could not be built");
                break;
            }
            // A nested node stands for one object, the first root of its template, so that
            // template must have at least one.
            obj = inner.front();
            if (node.name) obj->SetName(*node.name);
        } else {
            obj = GameObject::Create(*node.name, parent);
        }
        made[i] = obj;
        // Recorded before anything else can fail, so the cleanup below reaches this object too.
        // Children need no entry, as they go with their root.
        if (node.parent < 0) mine.push_back(obj);
        ApplyPose(node, *obj);

        // Runs before this node's own components and child nodes exist, so paths and types match
        // only what the nested template brought. An override of "Row" is thus not made ambiguous
        // by a second "Row" that this file adds below the instance. The nested build is complete
        // by now, so the values set here replace its own.
        for (const Override& o : node.overrides) {
            std::string why;
            GameObject* target = ObjectPath::Descend(obj, o.path, why);
            Component* c = target ? target->GetComponent(*o.component.type) : nullptr;
            if (!target) ok = reader.Fail(o.component.line, "override path \"" + o.path + "\": " + why);
            else if (!c)
                ok = reader.Fail(o.component.line,
                                 "override: " + (o.path.empty() ? std::string("the root") : "\"" + o.path + "\"") +
                                     " of " + node.nested->Source() + " has no " + o.component.type->name +
                                     " component");
            else ok = ApplyComponent(o.component, *c, reader);
            if (!ok) break;
        }
        for (std::size_t k = 0; ok && k < node.components.size(); ++k) {
            const ComponentSpec& declared = node.components[k];
            Component* c = obj->AddComponent(*declared.type);
            ok = c ? ApplyComponent(declared, *c, reader)
                   : reader.Fail(declared.line, "component type " + declared.type->name + " cannot be created");
        }
    }
    // Paths start at mine rather than at roots, which may already hold objects from the caller.
    if (ok) ok = reader.ResolveAll(mine);
    if (!ok) {
        // Refused as a whole: what was built so far goes, before anything could wake.
        for (GameObject* root : mine) root->world()->DiscardStaged(root);
        return false;
    }
    // The caller's list grows only on success; after a failure it is unchanged and holds no freed
    // objects.
    roots.insert(roots.end(), mine.begin(), mine.end());
    return true;
}

GameObject* Instantiate(const Template& asset, Transform* parent, bool worldPositionStays) {
    // The parent's world wins over the current one, so the copy is staged in the world it will be
    // attached to.
    World* world = parent ? parent->gameObject()->world() : World::Current();
    if (!world) {
        Log::Error("cannot instantiate " + asset.Source() + ": no world");
        return nullptr;
    }
    std::vector<GameObject*> roots;
    if (!asset.Build(world->StagingRoot()->transform(), roots)) return nullptr;
    if (roots.empty()) return nullptr;
    // Waking waits until this call, when fields and references are all set and the roots leave the
    // staging holder together. With several roots, only the first is returned, though all are
    // attached.
    world->AttachRoots(roots, nullptr, parent, worldPositionStays);
    return roots.front();
}

} // namespace engine
