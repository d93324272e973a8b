#pragma once
// A map from text keys to values of one type, kept in memory and backed by one StoreFile. The file is read
// at the first use; Save() writes it only when something changed since it was read or last written.
// Instantiated for int (PlayerPrefs) and std::string (FileStore).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

template <typename T> class KeyValueStore {
public:
    KeyValueStore() = default;
    explicit KeyValueStore(std::filesystem::path file) : file(std::move(file)) {}

    const std::filesystem::path& Path() const { return file; }

    // The stored value, or nullptr; valid until the next change to the store.
    const T* Find(std::string_view key);
    void Set(std::string_view key, const T& value);
    bool Has(std::string_view key) { return Find(key) != nullptr; }
    void Delete(std::string_view key);
    void DeleteAll();

    bool HasUnsavedChanges() const { return dirty; }
    // True when the file now holds the values (also when there was nothing to write). A failed save keeps the
    // values in memory and the file as it was; the first of a run of failures is logged, the rest are not.
    bool Save();

private:
    void EnsureLoaded();

    std::filesystem::path file;
    std::map<std::string, T, std::less<>> values;
    bool loaded = false;
    bool dirty = false;
    bool writeBlocked = false;    // the file on disk is unreadable and could not be set aside: never write over it
    bool failureReported = false; // the current run of failed saves has been logged; cleared by a success
};

extern template class KeyValueStore<int>;
extern template class KeyValueStore<std::string>;

} // namespace engine
