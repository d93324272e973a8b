/*
 * Fixes the file's path at construction and returns values as copies, so later changes to the
 * store do not affect them.
 */
#include "engine/prefs/FileStore.h"

#include "engine/prefs/DataFolder.h"

namespace engine {

FileStore::FileStore(std::string_view fileName) : store(DataFolder::Get() / fileName) {}

std::string FileStore::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = store.Find(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

} // namespace engine
