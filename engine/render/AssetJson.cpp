/*
 * Holds one parsed asset together with its line table and checks members as they are read out.
 * Load fetches the text and hands it to Parse, which fills the source name, the tree and the lines
 * that the readers then rely on. The readers look a key up in the object they are given and route
 * a bad value through Fail, so their false result always comes with a logged position.
 */
#include "engine/render/AssetJson.h"

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

bool AssetJson::Load(std::string_view name) {
    std::string text;
    if (!Resources::LoadText(name, text)) return false;
    return Parse(text, name);
}

bool AssetJson::Parse(std::string_view text, std::string_view source) {
    source_ = std::string(source);
    if (!Resources::ParseJson(text, source, root_)) return false;
    lines_ = JsonLines::Scan(text);
    return true;
}

bool AssetJson::Fail(int line, std::string_view reason) const {
    Log::Error(source_ + ":" + std::to_string(line) + ": " + std::string(reason));
    return false;
}

bool AssetJson::Number(const nlohmann::json& obj, const JsonLines& lines, std::string_view key, float& out) const {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    // Integers and fractions both pass is_number(); true, null and quoted digits do not.
    if (!it->is_number()) return Fail(lines.LineOf(key), "\"" + std::string(key) + "\" must be a number");
    out = it->get<float>();
    return true;
}

bool AssetJson::Numbers(const nlohmann::json& obj, const JsonLines& lines, std::string_view key, float* out,
                        std::size_t count) const {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    bool ok = it->is_array() && it->size() == count;
    // Every element is checked before the first one is stored, so a failed read leaves out
    // untouched. The loop stops at the first bad element, and never starts when the size is wrong.
    for (std::size_t i = 0; ok && i < count; ++i) ok = (*it)[i].is_number();
    if (!ok)
        return Fail(lines.LineOf(key),
                    "\"" + std::string(key) + "\" must be an array of " + std::to_string(count) + " numbers");
    for (std::size_t i = 0; i < count; ++i) out[i] = (*it)[i].get<float>();
    return true;
}

bool AssetJson::Text(const nlohmann::json& obj, const JsonLines& lines, std::string_view key, std::string& out) const {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_string()) return Fail(lines.LineOf(key), "\"" + std::string(key) + "\" must be a text");
    out = it->get<std::string>();
    return true;
}

bool AssetJson::Choice(const nlohmann::json& obj, const JsonLines& lines, std::string_view key,
                       std::initializer_list<std::string_view> words, int& out) const {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    std::string list;
    int index = 0;
    for (std::string_view w : words) {
        if (it->is_string() && it->get<std::string>() == w) {
            out = index;
            return true;
        }
        // index counts the words already rejected, so it is both the position of the next word and
        // the test for a separator. For the words a, b, c and the value "c", two passes through
        // here leave index at 2, which goes to out.
        list += (index++ ? ", " : "") + std::string(w);
    }
    return Fail(lines.LineOf(key), "\"" + std::string(key) + "\" must be one of " + list);
}

bool AssetJson::OnlyKeys(const nlohmann::json& obj, const JsonLines& lines,
                         std::initializer_list<std::string_view> keys, std::string_view what) const {
    // There is no member to point at yet, so the error names the line of the value itself.
    if (!obj.is_object()) return Fail(lines.line, std::string(what) + " must be an object");
    // The JSON library keeps object keys sorted, so with several unknown keys the one reported is
    // the first in key order, not in file order.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (std::string_view k : keys) known = known || it.key() == k;
        if (!known) return Fail(lines.LineOf(it.key()), std::string(what) + " has no setting \"" + it.key() + "\"");
    }
    return true;
}

} // namespace engine
