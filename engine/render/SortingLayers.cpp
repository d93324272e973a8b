/*
 * Keeps an ordered list of layer names for each world and turns a name into its position there.
 * The first lookup reads the file, while Set installs a list directly; both use the same check.
 * Once loaded, the list contains the default name, which Resolve falls back on. Each accepted list
 * raises a generation number that outside caches can compare.
 */
#include "engine/render/SortingLayers.h"
#include "engine/base/EngineState.h"

#include <algorithm>
#include <set>

#include "engine/base/Log.h"
#include "engine/render/AssetJson.h"

namespace engine {

namespace {

const char* const kFile = "settings/SortingLayers.json";

struct State {
    bool loaded = false;
    std::vector<std::string> names;
    std::set<std::string, std::less<>> warned;
    // Starts at 1, so a cache that starts at 0, as Renderer's does, is stale from the outset.
    unsigned generation = 1;
};

// The current World's (EngineState): each world reads the layers' file afresh.
State& S() { return EngineState::Of<State>(); }

// On failure bad is the index of the refused name, which LoadFile turns into a line: for A, B, A
// the search before index 2 finds the first A, so bad is 2.
bool Check(const std::vector<std::string>& names, std::string& reason, std::size_t& bad) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        bad = i;
        if (names[i].empty()) return reason = "a layer name is empty", false;
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
            names.begin() + static_cast<std::ptrdiff_t>(i))
            return reason = "layer \"" + names[i] + "\" is listed twice", false;
    }
    return true;
}

// Appended last, so A, B becomes A, B, Default and Default is drawn after both.
void EnsureDefault(std::vector<std::string>& names) {
    if (std::find(names.begin(), names.end(), SortingLayers::kDefault) == names.end())
        names.emplace_back(SortingLayers::kDefault);
}

void LoadFile() {
    State& s = S();
    // Set before reading, so a file that fails is not read again at each lookup.
    s.loaded = true;
    s.names = {std::string(SortingLayers::kDefault)};
    AssetJson file;
    if (!file.Load(kFile)) return;
    const nlohmann::json& root = file.Root();
    if (!file.OnlyKeys(root, file.Lines(), {"layers"}, "the sorting layers")) return;
    auto it = root.find("layers");
    if (it == root.end() || !it->is_array()) {
        file.Fail(file.Lines().LineOf("layers"), "\"layers\" must be a list of layer names, drawn first to last");
        return;
    }
    std::vector<std::string> names;
    const JsonLines* items = file.Lines().Member("layers");
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_string()) {
            file.Fail(items ? items->LineOf(i) : 1, "a layer name must be a text");
            return;
        }
        names.push_back((*it)[i].get<std::string>());
    }
    std::string reason;
    std::size_t bad = 0;
    if (!Check(names, reason, bad)) {
        file.Fail(items ? items->LineOf(bad) : 1, reason);
        return;
    }
    EnsureDefault(names);
    s.names = std::move(names);
    ++s.generation;
}

} // namespace

const std::vector<std::string>& SortingLayers::Names() {
    if (!S().loaded) LoadFile();
    return S().names;
}

int SortingLayers::IndexOf(std::string_view name) {
    const std::vector<std::string>& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

int SortingLayers::Resolve(std::string_view name) {
    int index = IndexOf(name);
    if (index >= 0) return index;
    if (S().warned.insert(std::string(name)).second)
        Log::Error("no sorting layer named \"" + std::string(name) + "\"; drawn on " + std::string(kDefault));
    return IndexOf(kDefault);
}

bool SortingLayers::Set(std::vector<std::string> names) {
    std::string reason;
    std::size_t bad = 0;
    if (!Check(names, reason, bad)) {
        Log::Error("sorting layers refused: " + reason);
        return false;
    }
    EnsureDefault(names);
    // Keeps a later lookup from reading the file over this list.
    S().loaded = true;
    S().names = std::move(names);
    S().warned.clear();
    ++S().generation;
    return true;
}

// Does not load the file, so the number can go from 1 to 2 at the first lookup.
unsigned SortingLayers::Generation() { return S().generation; }

} // namespace engine
