/*
 * Forwards integer preferences to one process-wide store that follows the data folder. The calls
 * that read, change or save values go through Store(), which compares the folder's generation with
 * the one it last opened and swaps in a new store when they differ. The reference it returns is
 * therefore fetched afresh for each call.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/base/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/KeyValueStore.h"

namespace engine {

namespace {

KeyValueStore<int> gStore;
int gGeneration = -1; // DataFolder generation gStore was opened under; -1 before the first use

KeyValueStore<int>& Store() {
    if (gGeneration == DataFolder::Generation()) return gStore;
    if (gStore.HasUnsavedChanges()) {
        Log::Warning("data folder changed; writing unsaved preferences to " + gStore.Path().string() + " first");
        // The store still holds its old path here, so the changes go to the folder they were made
        // under; the assignment below would discard them.
        gStore.Save();
    }
    gStore = KeyValueStore<int>(PlayerPrefs::Path());
    gGeneration = DataFolder::Generation();
    return gStore;
}

} // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* value = Store().Find(key);
    return value != nullptr ? *value : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Store().Set(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().Has(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().Delete(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }
bool PlayerPrefs::Flush() { return Save(); }

std::filesystem::path PlayerPrefs::Path() { return DataFolder::Get() / "prefs.json"; }

} // namespace engine
