#pragma once
// The promises both stores make about their file, checked over one input as the file: a JSON object is
// read and never set aside, and each of its values reads back when it is of the store's kind and is absent
// otherwise; anything else is set aside whole, as it was, and the store starts empty. Either way a change
// saved afterwards is in the file.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/fuzz/FuzzSupport.h"

namespace fuzz {

struct StoreAccess {
    std::string fileName;                                                               // inside the data folder
    std::function<void()> reopen;                                                       // read the file afresh
    std::function<bool(const std::string& key, const nlohmann::json& value)> readsBack; // as promised above
    std::function<void(const std::string& key)> setAndSave;                             // stores a value of its kind
};

inline std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void CheckStore(std::string_view input, const StoreAccess& store) {
    namespace fs = std::filesystem;
    const fs::path dir = ScratchDataFolder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    const fs::path file = dir / store.fileName;
    std::ofstream(file, std::ios::binary) << input;

    engine::LogCapture log;
    store.reopen();
    const nlohmann::json parsed = nlohmann::json::parse(input, nullptr, false);
    fs::path setAside = file;
    setAside += ".corrupt-1";
    if (parsed.is_object()) {
        for (const auto& [key, value] : parsed.items())
            Require(store.readsBack(key, value), "each value of the store's kind reads back, and no other");
        Require(!fs::exists(setAside, ec), "a readable file is not set aside");
    } else {
        Require(store.readsBack("any key", nullptr), "an unreadable file leaves the store empty");
        Require(ReadWhole(setAside) == input, "an unreadable file is set aside as it was");
    }
    store.setAndSave("fuzz key");
    const nlohmann::json saved = nlohmann::json::parse(ReadWhole(file), nullptr, false);
    Require(saved.is_object() && saved.contains("fuzz key"), "a saved change is in the file");
}

} // namespace fuzz
