#pragma once
// A shader with values for its properties, set by name. Renderers hold shared materials (a change shows
// on everything that shares it) and make their own copy on first use of Renderer::material().
//
// Material files: "materials/<name>.material.json" (format in assets/README.md); Load keeps one shared
// instance per name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/render/NamedAssetCodec.h"

namespace engine {

class Shader;
class Texture;

class Material {
public:
    struct TextureSlot {
        std::string name;
        std::shared_ptr<Texture> texture;
        Vector2 scale{1.0f, 1.0f};
        Vector2 offset;
    };

    // A null shader falls back to "Sprite".
    explicit Material(const Shader* shader, std::string name = "");
    // A copy has the same shader and values and a name of its own.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // The shared instance from the named file; null (logged) when missing or refused.
    static std::shared_ptr<Material> Load(std::string_view name);
    // Parses a material file's text; source names it in log lines.
    static std::shared_ptr<Material> Parse(std::string_view text, const std::string& source, std::string name);
    // The material sprites, lines and particles use unless told otherwise (shader "Sprite").
    static const std::shared_ptr<Material>& Default();
    // Forgets the materials loaded by name; for tests.
    static void ClearLoaded();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const Shader* shader() const { return shader_; }
    void SetShader(const Shader* shader);
    // Unique per material, never reused: sorting and batching key on it.
    std::uint64_t id() const { return id_; }
    // Bumped by every change of shader or property, so the renderer can tell a frame that shows no change.
    std::uint32_t version() const { return version_; }

    // Reading a property that was never set gives the fallback.
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetFloat(std::string_view property, float value);
    Color GetColor(std::string_view property, Color fallback = Color::White()) const;
    void SetColor(std::string_view property, Color value);
    bool HasProperty(std::string_view property) const;

    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    Vector2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset);

    // The shader's main colour ("_Color") and main texture ("_MainTex").
    Color color() const;
    void SetColor(Color value);
    std::shared_ptr<Texture> mainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);

    // For the back ends.
    const std::vector<std::pair<std::string, float>>& Floats() const { return floats_; }
    const std::vector<std::pair<std::string, Color>>& Colors() const { return colors_; }
    const std::vector<TextureSlot>& Textures() const { return textures_; }
    const TextureSlot* FindTexture(std::string_view property) const;

private:
    TextureSlot& TextureSlotFor(std::string_view property);

    const Shader* shader_;
    std::string name_;
    std::uint64_t id_;
    std::uint32_t version_ = 0;
    // Few properties per material: a flat list beats a map.
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<TextureSlot> textures_;
};

// A material in a scene file is its name, or null for none.
template <> struct FieldCodec<std::shared_ptr<Material>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<Material>& v, FieldReader& r) {
        return NamedAssetCodec<Material, &Material::Load>::Read(j, v, r, "material");
    }
};

} // namespace engine
