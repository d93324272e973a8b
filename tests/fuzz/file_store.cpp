// The file-backed text store's file, as the store reads and writes it.
#include <memory>

#include "engine/prefs/FileStore.h"
#include "tests/fuzz/StoreCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseShippedAssets(); // the scratch data folder
    static std::unique_ptr<engine::FileStore> store;
    // The lambdas capture nothing: they reach the static store, which reopen replaces for each
    // input.
    static const fuzz::StoreAccess access{
        "store.txt",
        [] { store = std::make_unique<engine::FileStore>("store.txt"); },
        [](const std::string& key, const nlohmann::json& value) {
            // A key holding the number 3 must read as absent. The null that CheckStore passes for
            // an unreadable file takes this branch too.
            if (!value.is_string()) return !store->HasKey(key);
            return store->HasKey(key) && store->GetString(key) == value.get<std::string>();
        },
        [](const std::string& key) {
            store->SetString(key, "value");
            // CheckStore reads the file straight after this call, so the change has to be written
            // now.
            store->Save();
        },
    };
    fuzz::CheckStore(fuzz::Text(data, size), access);
    return 0;
}
