#pragma once
// A file-backed text store: string keys to string values in one text file in the data folder. The file is
// read at the first value access (or Save); Save() writes it only when something changed since then.
// Its owner decides when to save; nothing writes it at exit on its own.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/KeyValueStore.h"

namespace engine {

class FileStore {
public:
    // fileName is taken inside the data folder as it is at construction.
    explicit FileStore(std::string_view fileName);

    const std::filesystem::path& Path() const { return store.Path(); }

    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    void SetString(std::string_view key, std::string_view value) { store.Set(key, std::string(value)); }
    bool HasKey(std::string_view key) { return store.Has(key); }
    void DeleteKey(std::string_view key) { store.Delete(key); }
    void DeleteAll() { store.DeleteAll(); }

    bool HasUnsavedChanges() const { return store.HasUnsavedChanges(); }
    // True when the file now holds the values (also when there was nothing to write).
    bool Save() { return store.Save(); }

private:
    KeyValueStore<std::string> store;
};

} // namespace engine
