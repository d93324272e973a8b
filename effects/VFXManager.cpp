/*
 * Reads the effect definitions, builds their instances in Awake and lends them out by moving them
 * in the hierarchy. PlayVFX takes an instance from under the inactive holder to the scene root,
 * and CloseVFX hangs it back. No separate busy flag exists: the active state alone says which
 * instance is free, so both methods must keep to that reparenting.
 */
#include "effects/VFXManager.h"

#include "core/Global.h"
#include "effects/VFXController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "puzzle/TileLevel.h"

bool engine::FieldCodec<VFXManager::VFXDef>::Read(const nlohmann::json& j, VFXManager::VFXDef& v, FieldReader& r) {
    if (!j.is_object()) return r.error = "expected an effect {\"name\", \"vfxTemplate\", \"maxCount\"}", false;
    VFXManager::VFXDef def;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool ok = false;
        if (key == "name") ok = FieldCodec<VFXManager::eVFXName>::Read(*it, def.name, r);
        else if (key == "vfxTemplate") ok = FieldCodec<std::string>::Read(*it, def.vfxTemplate, r);
        else if (key == "maxCount") ok = FieldCodec<int>::Read(*it, def.maxCount, r);
        else return r.error = "an effect has no field \"" + key + "\"", false;
        // Awake casts this count to an unsigned size for reserve, where -1 would become an
        // enormous number, so negatives are refused here. The error ends up as "maxCount: expected
        // a count not below 0".
        if (ok && key == "maxCount" && def.maxCount < 0) ok = (r.error = "expected a count not below 0", false);
        if (!ok) return r.error = key + ": " + r.error, false;
    }
    // Assigned only after every member was read, so a failed read leaves v as it was.
    v = std::move(def);
    return true;
}

void VFXManager::RegisterType() {
    engine::TypeRegistry::Register<VFXManager>("VFXManager")
        .Field("VFXList", &VFXManager::VFXList)
        .Field("board", &VFXManager::board);
}

void VFXManager::ListenTo(TileLevel* level) {
    board = level;
    boardListener.ListenTo(level);
    boardListener.On(&BoardEvents::sparkStruck, [this](engine::Vector3 position, engine::Quaternion rotation) {
        // An older manager keeps its subscription after a newer one takes over sInst; this test
        // stops both from playing the same spark.
        if (sInst == this) PlayVFX(eVFXName::EVFX_SPARK_N, position, rotation);
    });
}

void VFXManager::Awake() {
    sInst = this;
    ListenTo(board.Get());
    engine::GameObject* holder = engine::GameObject::Create("VFX_InactivePool");
    // Switched off before anything is created under it, so new instances start out inactive and
    // count as idle.
    holder->SetActive(false);
    pool = holder;
    for (const VFXDef& def : VFXList) {
        auto asset = engine::Template::Load(def.vfxTemplate);
        if (!asset) {
            Global::DebugLogError("VFXManager: no effect template " + def.vfxTemplate + "; that effect never plays");
            continue;
        }
        std::vector<engine::Ref<VFXController>>& list = instances[def.name];
        // Adds to the present size because a repeated name appends to the same list.
        list.reserve(list.size() + static_cast<std::size_t>(def.maxCount));
        for (int i = 0; i < def.maxCount; ++i) {
            engine::GameObject* obj = engine::Instantiate(*asset, holder->transform());
            VFXController* controller = obj ? obj->GetComponent<VFXController>() : nullptr;
            if (!controller) {
                Global::DebugLogError("VFXManager: template " + def.vfxTemplate + " has no VFXController on its root");
                if (obj) engine::Destroy(obj);
                // The remaining copies would come from the same template and fail alike, so one
                // message is enough.
                break;
            }
            list.emplace_back(controller);
        }
    }
}

void VFXManager::OnDestroyInstance() { boardListener.Stop(); }

void VFXManager::PlayVFX(eVFXName vfx, engine::Vector3 position, engine::Quaternion rotation) {
    // Counted before the lookup, so unknown effects and dropped requests are included.
    ++requestCount;
    lastPosition = position;
    lastRotation = rotation;
    auto it = instances.find(vfx);
    if (it == instances.end()) return;
    for (const engine::Ref<VFXController>& ref : it->second) {
        VFXController* controller = ref.Get();
        if (!controller || controller->gameObject()->activeInHierarchy()) continue;
        // To the scene root, which makes it active: it wakes (the first time) and is enabled before this returns.
        controller->transform()->SetParent(nullptr, true);
        controller->StartVFX(position, rotation);
        return;
    }
}

void VFXManager::CloseVFX(VFXController* vfx) {
    engine::GameObject* holder = pool.Get();
    // Without a holder there is nowhere to park the instance, so it stays where it is.
    if (!vfx || !holder) return;
    vfx->transform()->SetParent(holder->transform(), true);
}
