/*
 * Turns material files into Material objects and holds their property values. Load looks the name
 * up in a shared map first; otherwise it reads the text and gives it to Parse, which finds the
 * shader and lets ReadProperties fill the new material through the public setters. Values live in
 * flat lists searched by name, and every setter that changes them, or the shader, raises version_.
 * Identity comes from one counter, so a copy is a different material even while its values are
 * equal.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/render/AssetJson.h"
#include "engine/render/Pictures.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Counting starts at 1, so no material has the id 0.
std::uint64_t NextId() {
    static std::uint64_t next = 1;
    return next++;
}

// A static inside a function is built on first use, whatever the order in which source files are
// initialised. std::less<> lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Loaded() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> loaded;
    return loaded;
}

// The pointer leads into the vector: it holds only until the next entry is added.
template <typename V> V* FindIn(std::vector<std::pair<std::string, V>>& list, std::string_view key) {
    for (auto& [k, v] : list)
        if (k == key) return &v;
    return nullptr;
}
template <typename V> const V* FindIn(const std::vector<std::pair<std::string, V>>& list, std::string_view key) {
    for (const auto& [k, v] : list)
        if (k == key) return &v;
    return nullptr;
}
// Overwrites in place, so a name occurs once in the list and keeps the position of its first set.
template <typename V> void SetIn(std::vector<std::pair<std::string, V>>& list, std::string_view key, V value) {
    if (V* v = FindIn(list, key)) *v = value;
    else list.emplace_back(std::string(key), value);
}

// Values are written to m as they are read, so a false return leaves it partly filled. Parse then
// drops the whole material.
bool ReadProperties(const AssetJson& file, Material& m) {
    const nlohmann::json& root = file.Root();
    const JsonLines& lines = file.Lines();
    // A missing section is no error: it returns true with out null, and the caller skips its loop.
    // outLines is never null, since it falls back to the root's lines.
    auto section = [&](const char* key, const nlohmann::json*& out, const JsonLines*& outLines) {
        out = nullptr;
        outLines = lines.Member(key);
        if (!outLines) outLines = &lines;
        auto it = root.find(key);
        if (it == root.end()) return true;
        if (!it->is_object()) return file.Fail(lines.LineOf(key), "\"" + std::string(key) + "\" must be an object");
        out = &*it;
        return true;
    };
    const nlohmann::json* obj;
    const JsonLines* at;
    if (!section("floats", obj, at)) return false;
    if (obj)
        for (auto it = obj->begin(); it != obj->end(); ++it) {
            float v = 0;
            if (!file.Number(*obj, *at, it.key(), v)) return false;
            m.SetFloat(it.key(), v);
        }
    if (!section("colors", obj, at)) return false;
    if (obj)
        for (auto it = obj->begin(); it != obj->end(); ++it) {
            // Alpha starts at 1 and only a list of three leaves it there: [0.5, 0, 0] becomes
            // (0.5, 0, 0, 1).
            float c[4] = {1, 1, 1, 1};
            bool three = it->is_array() && it->size() == 3;
            if (!file.Numbers(*obj, *at, it.key(), c, three ? 3 : 4)) return false;
            m.SetColor(it.key(), Color(c[0], c[1], c[2], c[3]));
        }
    if (!section("textures", obj, at)) return false;
    if (obj)
        for (auto it = obj->begin(); it != obj->end(); ++it) {
            // An entry without lines of its own reports its errors against those of the section.
            const JsonLines* l = at->Member(it.key());
            const JsonLines& tl = l ? *l : *at;
            if (!file.OnlyKeys(*it, tl, {"picture", "scale", "offset"}, "a texture")) return false;
            std::string picture;
            float scale[2] = {1, 1}, offset[2] = {0, 0};
            if (!file.Text(*it, tl, "picture", picture) || !file.Numbers(*it, tl, "scale", scale, 2) ||
                !file.Numbers(*it, tl, "offset", offset, 2))
                return false;
            if (!picture.empty()) {
                std::shared_ptr<Texture> tex = Pictures::LoadTexture(picture);
                // A picture that can't be found refuses the whole material, not just this texture.
                if (!tex) return file.Fail(tl.LineOf("picture"), "no picture named \"" + picture + "\"");
                m.SetTexture(it.key(), tex);
            }
            // Set with or without a picture, so an entry with no picture still gets a slot, with a
            // null texture.
            m.SetTextureScale(it.key(), {scale[0], scale[1]});
            m.SetTextureOffset(it.key(), {offset[0], offset[1]});
        }
    return true;
}

} // namespace

Material::Material(const Shader* shader, std::string name)
    : shader_(shader ? shader : Shader::Find("Sprite")), name_(std::move(name)), id_(NextId()) {}

// The texture list is copied but the textures themselves are shared. version_ is not carried over:
// it starts again at 0, which can't be confused with the source's count because the id is new.
Material::Material(const Material& other)
    : shader_(other.shader_), name_(other.name_ + " (copy)"), id_(NextId()), floats_(other.floats_),
      colors_(other.colors_), textures_(other.textures_) {}

std::shared_ptr<Material> Material::Parse(std::string_view text, const std::string& source, std::string name) {
    AssetJson file;
    if (!file.Parse(text, source)) return nullptr;
    if (!file.OnlyKeys(file.Root(), file.Lines(), {"shader", "floats", "colors", "textures"}, "a material"))
        return nullptr;
    // The default for a file that names no shader.
    std::string shaderName = "Sprite";
    if (!file.Text(file.Root(), file.Lines(), "shader", shaderName)) return nullptr;
    const Shader* shader = Shader::Find(shaderName);
    if (!shader) {
        file.Fail(file.Lines().LineOf("shader"), "no shader named \"" + shaderName + "\"");
        return nullptr;
    }
    // The material is made only once the shader is known, because the constructor would quietly
    // turn a null shader into "Sprite".
    auto m = std::make_shared<Material>(shader, std::move(name));
    if (!ReadProperties(file, *m)) return nullptr;
    return m;
}

std::shared_ptr<Material> Material::Load(std::string_view name) {
    auto it = Loaded().find(name);
    // The entry found may be null, from an earlier load that failed; it is returned as it is,
    // without another try.
    if (it != Loaded().end()) return it->second;
    const std::string asset = "materials/" + std::string(name) + ".material.json";
    std::string text;
    std::shared_ptr<Material> m;
    if (Resources::LoadText(asset, text)) m = Parse(text, asset, std::string(name));
    // A refusal is remembered too, so it is reported once.
    Loaded()[std::string(name)] = m;
    return m;
}

// Kept outside the map of loaded materials, so ClearLoaded doesn't touch it. It is one mutable
// instance: a setter called on it shows on everything that uses it.
const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> m = std::make_shared<Material>(Shader::Find("Sprite"), "Default");
    return m;
}

// Materials still held elsewhere live on. The next Load of the same name builds a second instance
// with a new id, and names that failed are tried again.
void Material::ClearLoaded() { Loaded().clear(); }

// Null is ignored and leaves the version alone. Property values stay under their names when the
// shader changes.
void Material::SetShader(const Shader* shader) {
    if (!shader) return;
    shader_ = shader;
    ++version_;
}

float Material::GetFloat(std::string_view property, float fallback) const {
    const float* v = FindIn(floats_, property);
    return v ? *v : fallback;
}

// The version goes up even when the value is the same as before, so setting a property every frame
// counts as a change every frame.
void Material::SetFloat(std::string_view property, float value) {
    SetIn(floats_, property, value);
    ++version_;
}

Color Material::GetColor(std::string_view property, Color fallback) const {
    const Color* v = FindIn(colors_, property);
    return v ? *v : fallback;
}

void Material::SetColor(std::string_view property, Color value) {
    SetIn(colors_, property, value);
    ++version_;
}

// Tells whether a value was set on this material, not whether the shader knows the property. A
// texture slot counts even while its texture is null.
bool Material::HasProperty(std::string_view property) const {
    return FindIn(floats_, property) || FindIn(colors_, property) || FindTexture(property);
}

const Material::TextureSlot* Material::FindTexture(std::string_view property) const {
    for (const TextureSlot& t : textures_)
        if (t.name == property) return &t;
    return nullptr;
}

// Finds the slot or adds one with no texture and scale 1, so scale, offset and texture can be set
// in any order. The reference holds only until another slot is added.
Material::TextureSlot& Material::TextureSlotFor(std::string_view property) {
    for (TextureSlot& t : textures_)
        if (t.name == property) return t;
    textures_.push_back({std::string(property), nullptr, {1.0f, 1.0f}, {}});
    return textures_.back();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    const TextureSlot* t = FindTexture(property);
    return t ? t->texture : nullptr;
}
// A null texture empties the slot but keeps its scale and offset.
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    TextureSlotFor(property).texture = std::move(texture);
    ++version_;
}
Vector2 Material::GetTextureScale(std::string_view property) const {
    const TextureSlot* t = FindTexture(property);
    return t ? t->scale : Vector2(1.0f, 1.0f);
}
void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    TextureSlotFor(property).scale = scale;
    ++version_;
}
Vector2 Material::GetTextureOffset(std::string_view property) const {
    const TextureSlot* t = FindTexture(property);
    return t ? t->offset : Vector2();
}
void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    TextureSlotFor(property).offset = offset;
    ++version_;
}

// The main colour and texture are ordinary entries under names the shader chooses. After a switch
// to a shader with another name for them, color() gives white and mainTexture() null until that
// name is set.
Color Material::color() const { return GetColor(shader_->mainColorProperty()); }
void Material::SetColor(Color value) { SetColor(shader_->mainColorProperty(), value); }
std::shared_ptr<Texture> Material::mainTexture() const { return GetTexture(shader_->mainTextureProperty()); }
void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    SetTexture(shader_->mainTextureProperty(), std::move(texture));
}

} // namespace engine
