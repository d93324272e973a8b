#pragma once
// The hook that writes the file-backed text store out: a scene component with no fields whose one
// operation is static. The store is the file "lic_a.txt" in the player's data folder.
#include "engine/prefs/FileStore.h"
#include "engine/scene/Component.h"

class SerializeSystem : public engine::Component {
public:
    // Logs "SERIALIZING: WRITING   file: <path>" (or READING) as a warning; when write is set, the store
    // writes its file if anything changed since it was read or last written.
    static void Serialize(bool write);
    // The store of the current data folder; made again when the data folder changes.
    static engine::FileStore& Store();

    static void RegisterType();
};
