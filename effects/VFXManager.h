#pragma once
// The pool of ready-made effects: every instance is made from its template when the manager wakes, and a
// request starts the first idle one at a world position and rotation. The pool never grows: a request while
// every instance of the effect plays is dropped. An instance is idle exactly while it is not active in the
// hierarchy, that is while it hangs under the switched-off pool object; a playing one sits at the scene root.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/EnumLast.h"
#include "engine/base/Event.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SingleInstance.h"
#include "puzzle/BoardListener.h"

class VFXController;

class TileLevel;

class VFXManager : public engine::SingleInstance<VFXManager> {
public:
    enum class eVFXName : int32_t {
        EVFX_SPARK_N = 0,
    };

    struct VFXDef {
        eVFXName name = eVFXName::EVFX_SPARK_N;
        std::string vfxTemplate; // template asset name; its root carries a VFXController
        int maxCount = 4;        // instances made: the most that can play at once
    };

    // sInst (SingleInstance): set when its object wakes; the newest one wins

    std::vector<VFXDef> VFXList;          // each name at most once
    engine::Ref<TileLevel> board;         // whose sparks it shows (none: it shows only what it is asked for)
    engine::Ref<engine::GameObject> pool; // the switched-off holder of idle instances, made on wake
    // Every instance of every effect, idle or playing, in creation order. The manager owns them for its life.
    std::map<eVFXName, std::vector<engine::Ref<VFXController>>> instances;

    // What was asked for so far, whether it played or not.
    int requestCount = 0;
    engine::Vector3 lastPosition;
    engine::Quaternion lastRotation;

    // Starts the first idle instance of the effect; nothing when all of them play.
    void PlayVFX(eVFXName vfx, engine::Vector3 position, engine::Quaternion rotation);
    // Back under the pool, keeping its place in the world; it stops being active.
    void CloseVFX(VFXController* vfx);
    // Shows the sparks of this board from now on, and no other's.
    void ListenTo(TileLevel* level);

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroyInstance() override;

private:
    BoardListener boardListener;
};

template <> struct engine::EnumLast<VFXManager::eVFXName> {
    static constexpr auto value = VFXManager::eVFXName::EVFX_SPARK_N;
};

// In scene files: {"name": 0, "vfxTemplate": "effects/Spark", "maxCount": 4}.
template <> struct engine::FieldCodec<VFXManager::VFXDef> {
    static bool Read(const nlohmann::json& j, VFXManager::VFXDef& v, FieldReader& r);
};
