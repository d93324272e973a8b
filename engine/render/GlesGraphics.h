#pragma once
// The OpenGL ES 3 back end, on the window's context. Textures and render targets are mirrored on the
// GPU by id and re-uploaded when their version changes; programs are compiled on first use. The frame's
// geometry streams through one vertex and one index buffer. On SDL's offscreen driver, whose surface
// cannot be resized, the screen is a target of our own at Screen's size.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Graphics.h"

namespace engine {

class Shader;
class Window;

class GlesGraphics : public Graphics {
public:
    // Null (logged) when the context is not OpenGL ES 3.
    static std::unique_ptr<GlesGraphics> Create(Window& window);
    ~GlesGraphics() override;

    bool ReadPixels(const RenderTexture* source, int x, int y, int width, int height,
                    std::vector<Color32>& out) override;

protected:
    bool BeginFrame(int screenWidth, int screenHeight) override;
    void SetTarget(const RenderTexture* target, int x, int y, int width, int height) override;
    void Clear(Color colour) override;
    void Draw(const DrawList& list, const Matrix4x4& viewProjection, const Camera* camera, std::size_t firstBatch,
              std::uint32_t firstIndex) override;
    void EndFrame() override;
    void Show() override;
    bool CanShow() const override;
    bool TakePictureLost() override;

private:
    struct Uniform {
        std::string name;
        unsigned type;
        int location;
        int unit;         // samplers: the texture unit
        std::string stOf; // "<tex>_ST": the texture property whose scale and offset it takes
    };
    struct Program {
        unsigned id = 0;
        unsigned version = 0;
        bool failed = false;
        int viewProjection = -1;
        std::vector<Uniform> uniforms;
    };
    struct GpuTexture {
        unsigned texture = 0;
        unsigned framebuffer = 0;
        std::uint32_t version = 0;
        int width = 0, height = 0;
    };

    explicit GlesGraphics(Window& window);
    bool Init();
    Program* ProgramFor(const Shader* shader);
    unsigned TextureFor(const Texture* texture);
    unsigned FramebufferFor(const RenderTexture* target);
    GpuTexture& Mirror(const Texture& texture);
    void ReleaseDead();
    bool EnsureScreenTarget(int width, int height);
    unsigned ScreenFramebuffer() const { return screen_.framebuffer; }

    Window& window_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    std::unordered_map<const Shader*, Program> programs_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    std::vector<std::uint64_t> released_;
    // Only on the offscreen driver; otherwise framebuffer 0 is the screen.
    bool ownScreen_ = false;
    GpuTexture screen_;
    int screenWidth_ = 0, screenHeight_ = 0;
};

} // namespace engine
