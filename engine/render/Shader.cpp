/*
 * Keeps a process-wide table of GLSL programs by name and hands out plain pointers into it. The
 * first access to the table, through Find or Register alike, fills it with the built-in programs,
 * whose sources are pasted together from a shared vertex stage and a small fragment body.
 * Registering a known name rewrites the existing Shader object and raises its version, so pointers
 * held elsewhere stay valid and can tell that the sources changed.
 */
#include "engine/render/Shader.h"

#include <map>

#include "engine/base/Log.h"

namespace engine {

namespace {

// The vertex stage every built-in program shares, for a main texture named TEX.
std::string VertexStage(const std::string& tex) {
    // The version directive has to be the very first thing in the source, so nothing may be put
    // before it. With tex "_MainTex" the declared uniform becomes "_MainTex_ST", and the
    // coordinates are scaled by its xy before its zw is added.
    return "#version 300 es\n"
           "uniform mat4 u_viewProj;\n"
           "uniform vec4 " +
           tex +
           "_ST;\n"
           "in vec3 a_position;\n"
           "in vec2 a_uv;\n"
           "in vec4 a_color;\n"
           "out vec2 v_uv;\n"
           "out vec4 v_color;\n"
           "void main() {\n"
           "    v_uv = a_uv * " +
           tex + "_ST.xy + " + tex +
           "_ST.zw;\n"
           "    v_color = a_color;\n"
           "    gl_Position = u_viewProj * vec4(a_position, 1.0);\n"
           "}\n";
}

std::string FragmentStage(const std::string& uniforms, const std::string& body) {
    // The body is pasted inside main and must write o_color. It can read v_uv and v_color, which
    // match the vertex stage's outputs by name and type.
    return "#version 300 es\n"
           "precision mediump float;\n" +
           uniforms +
           "in vec2 v_uv;\n"
           "in vec4 v_color;\n"
           "out vec4 o_color;\n"
           "void main() {\n" +
           body + "}\n";
}

struct Registry {
    // The transparent comparison lets Find look up a string_view without building a string first.
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
};

Registry& R();

// Runs from inside the first R() call, and each Register here calls R() again; that works because
// R() raises its flag beforehand.
void RegisterBuiltIns() {
    const std::string tinted = FragmentStage("uniform sampler2D _MainTex;\nuniform vec4 _Color;\n",
                                             "    o_color = texture(_MainTex, v_uv) * v_color * _Color;\n");
    Shader::Register("Sprite", VertexStage("_MainTex"), tinted, Shader::BL_ALPHA, "_MainTex", "_Color", true);
    // Leaves alphaOfInputs at its default of false, although it shares its fragment stage with
    // "Sprite".
    Shader::Register("Additive", VertexStage("_MainTex"), tinted, Shader::BL_ADDITIVE);
    Shader::Register("Color", VertexStage("_MainTex"),
                     FragmentStage("uniform vec4 _Color;\n", "    o_color = v_color * _Color;\n"), Shader::BL_ALPHA,
                     "_MainTex", "_Color", true);
    Shader::Register("BaseMap", VertexStage("_BaseMap"),
                     FragmentStage("uniform sampler2D _BaseMap;\nuniform vec4 _BaseColor;\n",
                                   "    o_color = texture(_BaseMap, v_uv) * v_color * _BaseColor;\n"),
                     Shader::BL_ALPHA, "_BaseMap", "_BaseColor", true);
    Shader::Register("Blit", VertexStage("_MainTex"),
                     FragmentStage("uniform sampler2D _MainTex;\n", "    o_color = texture(_MainTex, v_uv);\n"),
                     Shader::BL_OPAQUE);
    // The grey is a weighted sum whose weights add up to 1, so white stays white. With _bwBlend 0
    // the colour is unchanged, with 1 it is fully grey; alpha is kept either way.
    Shader::Register("GreyBlend", VertexStage("_MainTex"),
                     FragmentStage("uniform sampler2D _MainTex;\nuniform float _bwBlend;\n",
                                   "    vec4 c = texture(_MainTex, v_uv);\n"
                                   "    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));\n"
                                   "    o_color = vec4(mix(c.rgb, vec3(grey), _bwBlend), c.a);\n"),
                     Shader::BL_OPAQUE);
    // Rows of _stepSize (in texture units) slide sideways by a per-row amount scaled by _strength.
    Shader::Register(
        "TapeWarp", VertexStage("_MainTex"),
        FragmentStage("uniform sampler2D _MainTex;\nuniform float _strength;\n"
                      "uniform float _startOffset;\nuniform float _stepSize;\n",
                      "    float row = floor((v_uv.y + _startOffset) / max(_stepSize, 0.001));\n"
                      "    float shift = fract(sin(row * 12.9898) * 43758.5453) - 0.5;\n"
                      "    o_color = texture(_MainTex, vec2(v_uv.x + shift * _strength * 0.05, v_uv.y));\n"),
        Shader::BL_OPAQUE);
}

Registry& R() {
    static Registry reg;
    static bool builtIns = false;
    if (!builtIns) {
        // Must be set before the call below: Register comes back into R(), which would otherwise
        // start registering again without end.
        builtIns = true;
        RegisterBuiltIns();
    }
    return reg;
}

} // namespace

const Shader* Shader::Find(std::string_view name) {
    auto it = R().shaders.find(name);
    if (it != R().shaders.end()) return it->second.get();
    Log::Error("no shader named \"" + std::string(name) + "\"");
    return nullptr;
}

const Shader* Shader::Register(std::string name, std::string vertexSource, std::string fragmentSource, eBlend blend,
                               std::string mainTexture, std::string mainColor, bool alphaOfInputs) {
    // R() has registered the built-ins by now, so a caller's program named "Sprite" replaces the
    // built-in one even when this is the first use of the table. An unknown name gets an empty
    // slot here.
    std::unique_ptr<Shader>& slot = R().shaders[name];
    // Replaced in place: materials hold plain pointers to their shader.
    if (!slot) slot = std::make_unique<Shader>();
    slot->name_ = std::move(name);
    slot->vertex_ = std::move(vertexSource);
    slot->fragment_ = std::move(fragmentSource);
    slot->blend_ = blend;
    slot->mainTexture_ = std::move(mainTexture);
    slot->mainColor_ = std::move(mainColor);
    slot->alphaOfInputs_ = alphaOfInputs;
    // A first registration ends at version 1, and replacing it gives 2.
    ++slot->version_;
    return slot.get();
}

} // namespace engine
