#pragma once
// A GPU program by name, written in GLSL ES 3.00, with how it blends. A material's properties reach the
// program's uniforms of the same name: floats, colours (vec4), textures (sampler2D) and, for a texture
// "_MainTex", its scale and offset as the vec4 "_MainTex_ST" (scale in xy, offset in zw). A uniform the
// material does not set reads 0, white, or (1, 1, 0, 0) for a "_ST". The vertex inputs are a_position
// (world space), a_uv and a_color; u_viewProj takes world space to clip space.
//
// Built in: "Sprite" (texture x vertex colour x _Color, alpha blended), "Additive" (the same, added),
// "Color" (vertex colour x _Color), "BaseMap" (_BaseMap x _BaseColor), "Blit" (a plain copy of
// _MainTex), "GreyBlend" (_MainTex towards its grey by _bwBlend) and "TapeWarp" (_MainTex shifted in
// rows: _strength, _startOffset, _stepSize).
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Shader {
public:
    enum eBlend {
        BL_ALPHA,
        BL_ADDITIVE,
        BL_OPAQUE
    };

    // Null (logged) for an unknown name.
    static const Shader* Find(std::string_view name);
    // Adds or replaces a program; a back end compiles it when it is first drawn with. Returns it.
    static const Shader* Register(std::string name, std::string vertexSource, std::string fragmentSource, eBlend blend,
                                  std::string mainTexture = "_MainTex", std::string mainColor = "_Color",
                                  bool alphaOfInputs = false);

    const std::string& name() const { return name_; }
    const std::string& vertexSource() const { return vertex_; }
    const std::string& fragmentSource() const { return fragment_; }
    eBlend blend() const { return blend_; }
    // The texture a sprite or a full-screen pass binds its picture to, and the colour a fade writes.
    const std::string& mainTextureProperty() const { return mainTexture_; }
    const std::string& mainColorProperty() const { return mainColor_; }
    // Its alpha is at most the main texture's times the vertex colour's times the main colour's, so with
    // all three opaque it covers what lies below and can be drawn without blending.
    bool alphaOfInputs() const { return alphaOfInputs_; }
    // Bumped when the program is registered again under the same name.
    unsigned version() const { return version_; }

private:
    std::string name_, vertex_, fragment_, mainTexture_, mainColor_;
    eBlend blend_ = BL_ALPHA;
    bool alphaOfInputs_ = false;
    unsigned version_ = 0;
};

} // namespace engine
