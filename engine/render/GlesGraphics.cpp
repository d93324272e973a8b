/*
 * Carries out a frame's commands with OpenGL ES 3. BeginFrame makes the context current, deletes
 * the textures of dead resources and readies the screen target; SetTarget, Clear and Draw then
 * work on the bound framebuffer, and Show swaps the window. Draw fetches programs through
 * ProgramFor and textures through TextureFor, which build or refresh their cached entries when
 * versions differ. The caches are keyed by shader pointer and by resource id. GL calls act on the
 * current context, so Init, BeginFrame, ReadPixels and the destructor each claim it first.
 */
#include "engine/render/GlesGraphics.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/device/Window.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Fixed slots let the one vertex array set up in Init serve each program; ProgramFor ties the
// attribute names to them before linking.
enum Attribute : GLuint {
    kPosition = 0,
    kUv = 1,
    kColour = 2
};

// Returns 0 on failure, after logging; GL does not use 0 as the name of a real shader.
GLuint Compile(GLenum stage, const std::string& source, const std::string& shaderName) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        Log::Error("shader " + shaderName + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Acts on whichever texture is bound, so the caller binds t's first. The minifying filter has to
// be set: GL's default wants mipmaps, and a texture with a single level would then count as
// incomplete.
void ApplySampling(const Texture& t) {
    const GLint filter = t.filterMode() == Texture::FM_POINT ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = t.wrapMode() == Texture::WM_REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

bool EndsWith(const std::string& s, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    // The length test comes first, as the subtraction would wrap round for a string shorter than
    // the suffix.
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

} // namespace

std::unique_ptr<GlesGraphics> GlesGraphics::Create(Window& window) {
    std::unique_ptr<GlesGraphics> g(new GlesGraphics(window));
    if (!g->Init()) return nullptr;
    return g;
}

// Makes no GL calls; those wait for Init, which can report failure.
GlesGraphics::GlesGraphics(Window& window) : Graphics(BE_GLES), window_(window) {}

bool GlesGraphics::Init() {
    window_.MakeCurrent();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Compares the first 11 characters, so "OpenGL ES 3.2" passes while "OpenGL ES 2.0" or a
    // desktop version string does not.
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        Log::Error(std::string("the GLES renderer needs OpenGL ES 3; the context is ") + (version ? version : "none"));
        return false;
    }
    ownScreen_ = window_.IsOffscreen();
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this binding, and each glVertexAttribPointer below captures the
    // array buffer bound at that moment, so both buffers are bound before the attributes are
    // described.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(RenderVertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(RenderVertex, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(RenderVertex, uv)));
    glEnableVertexAttribArray(kColour);
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(RenderVertex, color)));

    // Unset textures sample white, so a tint alone shows.
    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // No depth test: what is drawn later lies on top, so the order of the batches decides what is
    // seen.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // From here on, destroyed resources leave their ids for ReleaseDead. Those destroyed earlier
    // have no mirror to free.
    GpuResource::SetTracking(true);
    // GL holds an error until it is asked for, so one check answers for the calls above.
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("the GLES renderer could not set up its buffers");
        return false;
    }
    return true;
}

GlesGraphics::~GlesGraphics() {
    // Deletes act on the current context, so it has to be this window's.
    window_.MakeCurrent();
    for (auto& [shader, p] : programs_)
        if (p.id) glDeleteProgram(p.id);
    for (auto& [id, t] : textures_) {
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteTextures(1, &t.texture);
    }
    if (screen_.framebuffer) glDeleteFramebuffers(1, &screen_.framebuffer);
    if (screen_.texture) glDeleteTextures(1, &screen_.texture);
    // From here on names are deleted untested, since GL ignores a name of 0.
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    // With no back end left to drain them, ids would only pile up; this also drops those still
    // waiting.
    GpuResource::SetTracking(false);
}

// Resources may be destroyed at times when this context is not current, so their GL objects are
// deleted here, where BeginFrame has just claimed it.
void GlesGraphics::ReleaseDead() {
    // TakeReleased appends, so last frame's ids must go first; the vector is a member to keep its
    // storage.
    released_.clear();
    GpuResource::TakeReleased(released_);
    for (std::uint64_t id : released_) {
        auto it = textures_.find(id);
        // A resource that was never drawn has no mirror.
        if (it == textures_.end()) continue;
        if (it->second.framebuffer) glDeleteFramebuffers(1, &it->second.framebuffer);
        glDeleteTextures(1, &it->second.texture);
        textures_.erase(it);
    }
}

bool GlesGraphics::EnsureScreenTarget(int width, int height) {
    // The usual case: nothing to do until the screen changes size. On a change the same texture
    // and framebuffer names are kept and only the storage is made anew.
    if (screen_.framebuffer && screen_.width == width && screen_.height == height) return true;
    if (!screen_.texture) glGenTextures(1, &screen_.texture);
    if (!screen_.framebuffer) glGenFramebuffers(1, &screen_.framebuffer);
    glBindTexture(GL_TEXTURE_2D, screen_.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, screen_.texture, 0);
    screen_.width = width;
    screen_.height = height;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("the offscreen screen target cannot be made at " + std::to_string(width) + "x" +
                   std::to_string(height));
        return false;
    }
    return true;
}

bool GlesGraphics::BeginFrame(int screenWidth, int screenHeight) {
    window_.MakeCurrent();
    // Must follow MakeCurrent, or the deletes would go to another context.
    ReleaseDead();
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    // On false, Graphics::Replay gives up before any command runs.
    if (ownScreen_ && !EnsureScreenTarget(screenWidth, screenHeight)) return false;
    return true;
}

// Nothing to wait for: the GPU works on while the frame is shown (Present) or read back.
void GlesGraphics::EndFrame() {}

void GlesGraphics::Show() {
    // The offscreen driver has nothing to show; its picture stays readable in our own target.
    if (!ownScreen_) window_.Swap();
}

bool GlesGraphics::CanShow() const { return window_.IsShown(); }

bool GlesGraphics::TakePictureLost() { return window_.TakePictureLost(); }

GlesGraphics::GpuTexture& GlesGraphics::Mirror(const Texture& texture) {
    // A new entry has version 0 while resources start at version 1, so TextureFor sees it as out
    // of date and uploads it.
    GpuTexture& t = textures_[texture.GpuId()];
    if (!t.texture) glGenTextures(1, &t.texture);
    return t;
}

// Returns the GL texture, brought up to date if its version or size has changed. An update leaves
// the texture bound to the active unit, which callers have to allow for.
unsigned GlesGraphics::TextureFor(const Texture* texture) {
    if (!texture) return white_;
    GpuTexture& t = Mirror(*texture);
    if (t.version != texture->Version() || t.width != texture->width() || t.height != texture->height()) {
        glBindTexture(GL_TEXTURE_2D, t.texture);
        // A render target gets storage only when its size changes. Its picture lives on the GPU,
        // and a new glTexImage2D would throw it away; a version change alone just refreshes its
        // sampling.
        if (t.width != texture->width() || t.height != texture->height() || !texture->IsRenderTarget())
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texture->IsRenderTarget() ? nullptr : texture->Pixels().data());
        ApplySampling(*texture);
        t.version = texture->Version();
        t.width = texture->width();
        t.height = texture->height();
    }
    return t.texture;
}

unsigned GlesGraphics::FramebufferFor(const RenderTexture* target) {
    if (!target) return ownScreen_ ? ScreenFramebuffer() : 0;
    // Comes before the framebuffer so that the texture has storage when it is attached.
    const unsigned tex = TextureFor(target);
    GpuTexture& t = textures_[target->GpuId()];
    // Attached once: a later resize gives the same texture name new storage, and the attachment
    // stands.
    if (!t.framebuffer) {
        glGenFramebuffers(1, &t.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("render target " + target->name() + " cannot be drawn into");
    }
    return t.framebuffer;
}

void GlesGraphics::SetTarget(const RenderTexture* target, int x, int y, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferFor(target));
    glViewport(x, y, width, height);
    // Sets the box but does not turn the test on; Clear does that for itself.
    glScissor(x, y, width, height);
}

// glClear ignores the viewport but obeys the scissor, so a camera at x 640, 640 wide, leaves the
// left half of a 1280 screen alone. The box is the one set by SetTarget, and a clipped batch in
// Draw overwrites it, so a clear has to come between SetTarget and the draws.
void GlesGraphics::Clear(Color colour) {
    glEnable(GL_SCISSOR_TEST);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// Returns null for a shader that does not build. The failure is remembered with the version, so a
// broken shader is compiled and logged once, not in each draw, and is tried again when its version
// moves.
GlesGraphics::Program* GlesGraphics::ProgramFor(const Shader* shader) {
    Program& p = programs_[shader];
    if (p.version == shader->version()) return p.failed ? nullptr : &p;
    if (p.id) glDeleteProgram(p.id);
    // Wipes the old uniforms and the failed mark along with the id.
    p = Program{};
    p.version = shader->version();
    GLuint vs = Compile(GL_VERTEX_SHADER, shader->vertexSource(), shader->name());
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, shader->fragmentSource(), shader->name()) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        p.failed = true;
        return nullptr;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    // Bindings take effect at link time, so they must come before glLinkProgram.
    glBindAttribLocation(p.id, kPosition, "a_position");
    glBindAttribLocation(p.id, kUv, "a_uv");
    glBindAttribLocation(p.id, kColour, "a_color");
    glLinkProgram(p.id);
    // Only marks them: GL keeps attached shaders until the program itself is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(p.id, sizeof info, nullptr, info);
        Log::Error("shader " + shader->name() + " does not link: " + info);
        glDeleteProgram(p.id);
        p.id = 0;
        p.failed = true;
        return nullptr;
    }
    p.viewProjection = glGetUniformLocation(p.id, "u_viewProj");
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        Uniform u{name, type, glGetUniformLocation(p.id, name), -1, {}};
        // Draw sets the view matrix itself, and a uniform without a location cannot be set one by
        // one.
        if (u.name == "u_viewProj" || u.location < 0) continue;
        // Samplers take units 0, 1, 2 and so on, in the order GL lists them.
        if (type == GL_SAMPLER_2D) u.unit = unit++;
        // "_Glow_ST" has 8 characters; without the last 3 it names the texture "_Glow".
        if (type == GL_FLOAT_VEC4 && EndsWith(u.name, "_ST")) u.stOf = u.name.substr(0, u.name.size() - 3);
        p.uniforms.push_back(std::move(u));
    }
    return &p;
}

void GlesGraphics::Draw(const DrawList& list, const Matrix4x4& viewProjection, const Camera*, std::size_t firstBatch,
                        std::uint32_t firstIndex) {
    // Bound before the index buffer, since that binding belongs to the vertex array.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The whole list goes up even when drawing starts part-way, so vertex numbers and index
    // offsets need no adjusting. A fresh store each time also spares waiting for draws still
    // reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(RenderVertex)),
                 list.Vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices().size() * sizeof(std::uint32_t)),
                 list.Indices().data(), GL_STREAM_DRAW);

    for (std::size_t n = firstBatch; n < list.Batches().size(); ++n) {
        const DrawList::Batch& b = list.Batches()[n];
        // The first batch may start part-way, after what lies hidden.
        const std::uint32_t skip = n == firstBatch && firstIndex > b.firstIndex ? firstIndex - b.firstIndex : 0;
        const Material* mat = b.material;
        // For a batch with 30 indices from 60 and a firstIndex of 72, skip is 12 and the last 18
        // are drawn. With nothing left, or no material, the batch is passed over.
        if (!mat || b.indexCount <= skip) continue;
        const Shader* shader = mat->shader();
        Program* p = ProgramFor(shader);
        // A shader that does not build loses its own batches; the rest of the list is still drawn.
        if (!p) continue;
        glUseProgram(p->id);
        glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, viewProjection.m);
        // Set afresh for each batch, because a program keeps the values of the last batch that
        // used it.
        for (const Uniform& u : p->uniforms) {
            switch (u.type) {
            case GL_FLOAT: glUniform1f(u.location, mat->GetFloat(u.name)); break;
            case GL_FLOAT_VEC4:
                if (!u.stOf.empty()) {
                    const Material::TextureSlot* slot = mat->FindTexture(u.stOf);
                    // Without a slot the values are 1, 1, 0, 0, which leave the texture
                    // coordinates as they are.
                    Vector2 scale = slot ? slot->scale : Vector2(1, 1), offset = slot ? slot->offset : Vector2();
                    glUniform4f(u.location, scale.x, scale.y, offset.x, offset.y);
                } else {
                    Color c = mat->GetColor(u.name);
                    glUniform4f(u.location, c.r, c.g, c.b, c.a);
                }
                break;
            case GL_SAMPLER_2D: {
                // The batch's own texture takes the place of the material's main one, so one
                // material can serve many pictures.
                const Texture* tex = b.texture && u.name == shader->mainTextureProperty() ? b.texture : nullptr;
                // Holds a share of the material's texture while the plain pointer is in use.
                std::shared_ptr<Texture> own;
                if (!tex) {
                    own = mat->GetTexture(u.name);
                    tex = own.get();
                }
                // The unit is selected before TextureFor runs, because an upload binds to the
                // active unit; the other way round it would displace the previous sampler's
                // texture.
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
                glBindTexture(GL_TEXTURE_2D, TextureFor(tex));
                glUniform1i(u.location, u.unit);
                break;
            }
            default: break;
            }
        }
        // Each case sets the blend state, so nothing carries over from the batch before. A batch
        // marked opaque needs no blending, whatever its shader asks for.
        switch (b.opaque ? Shader::BL_OPAQUE : shader->blend()) {
        case Shader::BL_ALPHA:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that an opaque target stays opaque: half-transparent
            // over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Shader::BL_ADDITIVE:
            glEnable(GL_BLEND);
            // Adds light only; the target's alpha is kept.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case Shader::BL_OPAQUE: glDisable(GL_BLEND); break;
        }
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Edges round to the nearest pixel boundary, as the rasteriser decides pixel centres.
            const auto x0 = static_cast<GLint>(std::lround(b.clip.XMin())),
                       y0 = static_cast<GLint>(std::lround(b.clip.YMin()));
            const auto x1 = static_cast<GLint>(std::lround(b.clip.XMax())),
                       y1 = static_cast<GLint>(std::lround(b.clip.YMax()));
            // Rounding both edges, not the width, makes neighbours meet: 10.4 to 20.6 becomes 10
            // to 21, and a box starting at 20.6 starts at 21. An inverted clip becomes empty,
            // since GL rejects negative sizes.
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        }
        // The last argument is a byte offset into the index buffer: index 72 lies at 72 * 4 = 288.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(b.indexCount - skip), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(b.firstIndex + skip) * sizeof(std::uint32_t)));
        // Off again, or the next unclipped batch would be cut to this box.
        if (b.clipped) glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
}

// Copies a rectangle of the target, or of the screen when source is null, bottom row first as GL
// orders it. A rectangle that is empty or reaches outside is refused and leaves out empty.
bool GlesGraphics::ReadPixels(const RenderTexture* source, int x, int y, int width, int height,
                              std::vector<Color32>& out) {
    out.clear();
    const int tw = source ? source->width() : screenWidth_;
    const int th = source ? source->height() : screenHeight_;
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > tw || y + height > th) {
        Log::Error("ReadPixels: " + std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(x) +
                   "," + std::to_string(y) + " is not inside the " + std::to_string(tw) + "x" + std::to_string(th) +
                   " picture");
        return false;
    }
    window_.MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferFor(source));
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return glGetError() == GL_NO_ERROR;
}

} // namespace engine
