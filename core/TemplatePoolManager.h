#pragma once
// One pool per value of an enumeration whose value names are template names: Get(value) hands out a copy
// of the template "PoolTemplates/<name>" and records it in that name's handed-out pool; PoolObject::Return
// gives it back to the waiting pool that made it.
//
// C++ cannot list an enumeration's names, so the enumeration declares them beside itself:
//   enum class ePickup { Coin, Gem };
//   template <> struct PoolNames<ePickup> { static constexpr std::array<std::string_view, 2> names{"Coin", "Gem"}; };
// Value i is then named names[i]: the values must run 0, 1, 2, ... without gaps.
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Global.h"
#include "core/PoolManager.h"
#include "core/PoolObject.h"
#include "engine/base/Ref.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

template <typename E> struct PoolNames;

template <typename E> class TemplatePoolManager {
public:
    static constexpr std::string_view kTemplateFolder = "PoolTemplates/";

    TemplatePoolManager(engine::GameObject* newInactiveParent, engine::GameObject* newActiveParent)
        : inactiveParent(newInactiveParent), activeParent(newActiveParent) {}

    engine::Ref<engine::GameObject> inactiveParent;
    engine::Ref<engine::GameObject> activeParent;
    // Per name: the pool that makes and holds the waiting objects, and the one that records those handed out.
    std::map<std::string, std::unique_ptr<PoolManager>, std::less<>> poolsInactive;
    std::map<std::string, std::unique_ptr<PoolManager>, std::less<>> poolsActive;
    bool initialised = false;

    // Makes both pools of every name whose template exists; a missing template is only noted.
    void Initialise() {
        for (std::string_view name : PoolNames<E>::names) {
            const std::string resource = std::string(kTemplateFolder) + std::string(name);
            std::shared_ptr<const engine::Template> source;
            if (TemplateExists(resource)) source = engine::Template::Load(resource);
            if (!source) {
                Global::DebugLog("Info: Failed to find PoolTemplate: " + resource);
                continue;
            }
            poolsInactive[std::string(name)] = std::make_unique<PoolManager>(source, inactiveParent.Get());
            // One empty template slot: a pool that records, and never creates.
            poolsActive[std::string(name)] = std::make_unique<PoolManager>(nullptr, activeParent.Get());
        }
        initialised = true;
    }

    // A waiting object of that name, now placed under activeParent; null (logged) when the name has no pool.
    engine::GameObject* Get(E pickup) {
        const std::string_view name = NameOf(pickup);
        Global::Assert(initialised, "Haven't initialised the TemplatePoolManager");
        auto waiting = poolsInactive.find(name);
        if (waiting == poolsInactive.end()) {
            Global::DebugLogError("Failed to find pool manager for: " + std::string(name));
            return nullptr;
        }
        PoolObject* obj = waiting->second->Get();
        if (!obj) return nullptr; // the pool could not grow; logged
        auto handedOut = poolsActive.find(name);
        if (handedOut == poolsActive.end()) {
            Global::DebugLogError("Failed to find active pool manager for: " + std::string(name));
            return nullptr;
        }
        handedOut->second->AddToPool(obj);
        return obj->gameObject();
    }

private:
    static std::string_view NameOf(E value) {
        const auto index = static_cast<std::size_t>(value);
        return index < PoolNames<E>::names.size() ? PoolNames<E>::names[index] : std::string_view("(out of range)");
    }
    static bool TemplateExists(const std::string& name) {
        std::filesystem::path file;
        std::error_code ec;
        return engine::Resources::Resolve(engine::Template::AssetName(name), file) &&
               std::filesystem::is_regular_file(file, ec);
    }
};
