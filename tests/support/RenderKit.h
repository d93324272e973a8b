#pragma once
// Small scenes for the render tests: a world with a camera, sprites cut from textures made in memory,
// and a throw-away assets folder for the loaders.
#include <memory>
#include <string>

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Pictures.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/TempAssets.h"

namespace kit {

inline std::shared_ptr<engine::Texture> SolidTexture(const std::string& name, int w, int h, engine::Color32 c) {
    auto t = std::make_shared<engine::Texture>(name, w, h);
    t->Fill(c);
    return t;
}

// A world with the standard layers and a 540 x 960 screen.
struct Scene {
    engine::World world;

    Scene() {
        engine::Screen::Reset();
        engine::SortingLayers::Set({"Background", "Default", "Foreground"});
        engine::RegisterRenderTypes();
        world.CreateScene("Test");
    }
    ~Scene() {}

    // An orthographic camera at z -10 looking along +z.
    engine::Camera* AddCamera(float size, engine::Vector3 position = {0, 0, -10}) {
        engine::GameObject* obj = engine::GameObject::Create("Camera");
        obj->SetTag("MainCamera");
        obj->transform()->SetLocalPosition(position);
        auto* cam = obj->AddComponent<engine::Camera>();
        cam->orthographicSize = size;
        return cam;
    }

    engine::SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                                      engine::Vector3 position, const std::string& layer = "Default", int order = 0) {
        engine::GameObject* obj = engine::GameObject::Create(name);
        obj->transform()->SetLocalPosition(position);
        auto* r = obj->AddComponent<engine::SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }
};

// Files written here are what Resources finds by name, until the object goes; loaded pictures and
// materials are forgotten on the way in and out.
class TempAssets : public ::TempAssets {
public:
    TempAssets() { Forget(); }
    ~TempAssets() { Forget(); }

    // A PNG of w x h whose pixel (x, y), counted from the top left, is colour(x, y).
    template <typename F> void WritePng(const std::string& name, int w, int h, F colour) const;

private:
    static void Forget() {
        engine::Pictures::Clear();
        engine::Material::ClearLoaded();
    }
};

std::string EncodePng(int w, int h, const unsigned char* rgbaTopDown);
// PNG pieces for hand-made files: a big-endian number, and a chunk with its CRC-32 (computed bit by bit here,
// as a reference that shares nothing with the game's).
std::string Be32(std::uint32_t v);
std::uint32_t Crc32(const std::string& bytes);
std::string Chunk(const std::string& type, const std::string& data);
// The checksum that ends a zlib stream.
std::uint32_t Adler32(const std::string& data);
// Bytes as a zlib stream: in the fixed code, as the PNG encoder writes it; or in stored blocks, so a test can
// put any bytes (any filter byte on any row) in a picture.
std::string Deflate(const std::string& data);
std::string StoredZlib(const std::string& data);
// channels 1 to 4 a pixel; filter 0 to 4 puts that filter on every row, -1 lets the encoder choose.
std::string EncodePng(int w, int h, int channels, const unsigned char* topDown, int filter);

template <typename F> void TempAssets::WritePng(const std::string& name, int w, int h, F colour) const {
    std::string pixels(static_cast<std::size_t>(w * h * 4), '\0');
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color32 c = colour(x, y);
            std::size_t i = static_cast<std::size_t>((y * w + x) * 4);
            pixels[i] = static_cast<char>(c.r);
            pixels[i + 1] = static_cast<char>(c.g);
            pixels[i + 2] = static_cast<char>(c.b);
            pixels[i + 3] = static_cast<char>(c.a);
        }
    Write(name, EncodePng(w, h, reinterpret_cast<const unsigned char*>(pixels.data())));
}

} // namespace kit
