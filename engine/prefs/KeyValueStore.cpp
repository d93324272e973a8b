#include "engine/prefs/KeyValueStore.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/prefs/StoreFile.h"

namespace engine {

namespace {

// A stored number must be a whole number that fits 32 bits; anything else is dropped, not guessed at.
bool Decode(const nlohmann::json& value, int& out) {
    // Asked first because is_number_integer is true for unsigned values too, and reading a huge
    // one as int64 would wrap. 3000000000 is refused here; 5.0 is a float and falls through to
    // false.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

bool Decode(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

// What a refused value was, for the warning. Only plain values are printed: printing a list or an object
// walks it recursively, and a hostile file nested thousands deep would overflow the stack.
std::string Describe(const nlohmann::json& value) {
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const char* Expected(const int*) { return "a 32-bit whole number"; }
const char* Expected(const std::string*) { return "a text"; }

} // namespace

template <typename T> void KeyValueStore<T>::EnsureLoaded() {
    if (loaded) return;
    // Set before loading, so a failed load is not tried again at each access.
    loaded = true;
    nlohmann::json object;
    writeBlocked = StoreFile::Load(file, object) == StoreFile::LoadResult::Unsafe;
    for (const auto& [key, value] : object.items()) {
        T decoded{};
        if (Decode(value, decoded)) {
            values.emplace(key, std::move(decoded));
        } else {
            // Ignoring an entry does not set dirty, so it stays in the file until a changed map is
            // saved.
            Log::Warning(file.string() + ": ignored \"" + key + "\": " + Describe(value) + " is not " +
                         Expected(static_cast<const T*>(nullptr)));
        }
    }
}

template <typename T> const T* KeyValueStore<T>::Find(std::string_view key) {
    EnsureLoaded();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

template <typename T> void KeyValueStore<T>::Set(std::string_view key, const T& value) {
    EnsureLoaded();
    auto [it, inserted] = values.try_emplace(std::string(key), value);
    // An equal value leaves dirty alone and so causes no write.
    if (!inserted && it->second == value) return;
    it->second = value;
    dirty = true;
}

template <typename T> void KeyValueStore<T>::Delete(std::string_view key) {
    EnsureLoaded();
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    dirty = true;
}

template <typename T> void KeyValueStore<T>::DeleteAll() {
    EnsureLoaded();
    if (values.empty()) return;
    values.clear();
    dirty = true;
}

template <typename T> bool KeyValueStore<T>::Save() {
    EnsureLoaded();
    if (!dirty) return true;
    std::string error = "it could not be read and is kept as it is";
    if (!writeBlocked) {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, value] : values) object[key] = value;
        if (StoreFile::Write(file, object, error)) {
            dirty = false;
            failureReported = false;
            return true;
        }
    }
    // Once for a run of failures: a full disk or a read-only folder fails every save until it is mended.
    if (!failureReported)
        Log::Error("not saved: " + file.string() + ": " + error + "; play goes on and later saves try again");
    failureReported = true;
    return false;
}

// The template bodies live in this file, so each value type needs a line here, and its own Decode
// and Expected overloads.
template class KeyValueStore<int>;
template class KeyValueStore<std::string>;

} // namespace engine
