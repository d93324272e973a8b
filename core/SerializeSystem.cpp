/*
 * Holds one file store for the whole program, made on first use, and writes it out on request.
 */
#include "core/SerializeSystem.h"

#include <memory>

#include "core/Global.h"
#include "engine/prefs/DataFolder.h"
#include "engine/scene/TypeRegistry.h"

namespace {
constexpr const char* kStoreFile = "lic_a.txt";
} // namespace

// Ask again instead of keeping the reference: once the data folder's generation has changed, the
// next call destroys the old store and makes a new one.
engine::FileStore& SerializeSystem::Store() {
    static std::unique_ptr<engine::FileStore> store;
    static int generation = -1;
    if (!store || generation != engine::DataFolder::Generation()) {
        store = std::make_unique<engine::FileStore>(kStoreFile);
        generation = engine::DataFolder::Generation();
    }
    return *store;
}

void SerializeSystem::Serialize(bool write) {
    engine::FileStore& store = Store();
    Global::DebugLogWarning(std::string("SERIALIZING: ") + (write ? "WRITING" : "READING") +
                            "   file: " + store.Path().string());
    // Save runs only when write is set; a read request does no more than log.
    if (write && !store.Save())
        Global::DebugLogError("SERIALIZING: the store could not be written: " + store.Path().string());
}

void SerializeSystem::RegisterType() { engine::TypeRegistry::Register<SerializeSystem>("SerializeSystem"); }
