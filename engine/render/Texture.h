#pragma once
// A picture in memory: RGBA bytes, row 0 at the bottom (so texture v grows upwards, as screen y does).
// The GPU copy is the back end's business; it follows Version().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/GpuResource.h"

namespace engine {

class Texture : public GpuResource {
public:
    enum eFilterMode {
        FM_POINT,
        FM_BILINEAR
    };
    enum eWrapMode {
        WM_CLAMP,
        WM_REPEAT
    };

    // Transparent black; a size below 1 is raised to 1.
    Texture(std::string name, int width, int height);
    // Takes pixels of width * height * 4 bytes, row 0 at the bottom; another size leaves it transparent black.
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgbaBottomUp);
    ~Texture() override = default;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    eFilterMode filterMode() const { return filter_; }
    void SetFilterMode(eFilterMode mode);
    eWrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(eWrapMode mode);

    // A render target's pixels live on the GPU only; Pixels() is empty for it.
    virtual bool IsRenderTarget() const { return false; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Every pixel has full alpha, so drawing it needs no blending. False for a render target, whose pixels
    // the CPU never sees. Worked out once per version.
    bool IsOpaque() const;
    // Out of range reads transparent black and writes nothing.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    void Fill(Color32 c);
    // Rows of width * 4 bytes, the top row first (as files store them).
    void SetPixelsTopDown(const std::uint8_t* rgba);
    // White with the given coverage as alpha, one byte a pixel in the texture's own row order (a glyph page,
    // which quads tint with their colour).
    void SetCoverage(const std::uint8_t* alpha);

protected:
    struct NoPixels {};
    Texture(std::string name, int width, int height, NoPixels);

private:
    std::string name_;
    int width_, height_;
    eFilterMode filter_ = FM_BILINEAR;
    eWrapMode wrap_ = WM_CLAMP;
    std::vector<std::uint8_t> pixels_;
    mutable std::uint32_t opaqueVersion_ = 0; // the version IsOpaque last looked at; 0: never
    mutable bool opaque_ = false;
};

} // namespace engine
