// Every registered component type is placed somewhere the game ships: in a scene or a template, where it
// runs as the game or a gallery runs it, not only in a unit test. An executable of its own, so that only the
// game's registration fills the type registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameModules.h"
#include "engine/resources/Resources.h"
#include "engine/scene/TypeRegistry.h"

namespace {

// Bases that no scene can hold: they only lend their fields to the types built on them.
const std::set<std::string> kAbstractBases = {
    "Graphic",     // every UI picture and text
    "Selectable",  // buttons, toggles, sliders
    "LayoutGroup", // the grid and vertical layouts
};

// Every component type named in the objects of a scene or template file, nested templates' overrides
// included (they set fields of a type placed elsewhere, so they count for nothing here).
void CollectPlaced(const nlohmann::json& j, std::set<std::string>& placed) {
    if (j.is_object()) {
        if (auto components = j.find("components"); components != j.end() && components->is_array())
            for (const nlohmann::json& c : *components)
                if (c.is_object() && c.contains("type") && c["type"].is_string()) placed.insert(c["type"]);
        for (const auto& [key, value] : j.items())
            if (key != "components") CollectPlaced(value, placed);
    } else if (j.is_array()) {
        for (const nlohmann::json& item : j) CollectPlaced(item, placed);
    }
}

TEST(Placement, EveryRegisteredTypeIsPlacedInAShippedSceneOrTemplate) {
    GameModules::RegisterTypes();
    std::set<std::string> placed;
    int files = 0;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Resources::Root() / folder)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || name.find(".json") == std::string::npos) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            nlohmann::json doc;
            ASSERT_TRUE(engine::Resources::ParseJson(text.str(), entry.path().string(), doc)) << entry.path();
            CollectPlaced(doc, placed);
            ++files;
        }
    }
    ASSERT_GT(files, 10);
    std::string missing;
    int registered = 0;
    engine::TypeRegistry::ForEach([&](const engine::TypeInfo& type) {
        ++registered;
        if (!placed.count(type.name) && !kAbstractBases.count(type.name)) missing += " " + type.name;
    });
    EXPECT_GT(registered, 100);
    EXPECT_EQ(missing, "") << "placed in no shipped scene or template";
    for (const std::string& base : kAbstractBases)
        EXPECT_NE(engine::TypeRegistry::Find(base), nullptr) << base << " is no longer registered";
}

} // namespace
