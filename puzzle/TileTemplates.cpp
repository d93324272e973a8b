/*
 * Turns a template name into an object through a cache shared by all callers. Names are normalised
 * before the lookup, so different spellings of one template share an entry. Clear empties the
 * cache, and the next request for a name loads it again.
 */
#include "puzzle/TileTemplates.h"

#include <map>
#include <memory>

#include "engine/scene/Template.h"

namespace {

// A refused template is remembered as null, so a level full of one bad kind logs it once per reload.
std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> cache;
    return cache;
}

bool StripPrefix(std::string_view& s, std::string_view prefix) {
    if (!s.starts_with(prefix)) return false;
    s.remove_prefix(prefix.size());
    return true;
}

bool StripSuffix(std::string_view& s, std::string_view suffix) {
    if (!s.ends_with(suffix)) return false;
    s.remove_suffix(suffix.size());
    return true;
}

} // namespace

std::string TileTemplates::TemplateName(std::string_view visualTemplate) {
    std::string_view s = visualTemplate;
    StripPrefix(s, "templates/");
    // The longer ending is tried first: "Crate.template.json" becomes "Crate", while removing only
    // ".json" would leave "Crate.template".
    if (!StripSuffix(s, ".template.json")) StripSuffix(s, ".json");
    return std::string(s);
}

engine::GameObject* TileTemplates::Instantiate(const std::string& templateName, engine::Transform* parent) {
    std::string name = TemplateName(templateName);
    auto& cache = Cache();
    auto it = cache.find(name);
    // Loaded only on a miss; a null result is stored too.
    if (it == cache.end()) it = cache.emplace(name, engine::Template::Load(name)).first;
    return it->second ? engine::Instantiate(*it->second, parent) : nullptr;
}

void TileTemplates::Clear() { Cache().clear(); }
