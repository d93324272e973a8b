#pragma once
// A scratch assets folder holding one small picture, for the targets that fuzz a picture's settings files:
// each input is written as the settings file, and the sprite named is either refused with a reason or cut
// from inside the picture.
#include <string>

#include "engine/render/Pictures.h"
#include "engine/render/Sprite.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/RenderKit.h"

namespace fuzz {

class PictureFolder {
public:
    static constexpr int kWidth = 8, kHeight = 4;

    // pictureAsset: where the picture lives ("pictures/Fuzz.png"); settingsAsset: where each input goes.
    PictureFolder(const std::string& pictureAsset, std::string settingsAsset)
        : settingsAsset(std::move(settingsAsset)) {
        std::string pixels(static_cast<std::size_t>(kWidth * kHeight * 4), '\xff');
        assets.Write(pictureAsset,
                     kit::EncodePng(kWidth, kHeight, reinterpret_cast<const unsigned char*>(pixels.data())));
    }

    void Check(std::string_view input, const std::string& sprite, std::string_view reader) const {
        assets.Write(settingsAsset, std::string(input));
        engine::Pictures::Clear();
        engine::LogCapture log;
        auto loaded = engine::Pictures::LoadSprite(sprite);
        RequireRefusalLogged(loaded != nullptr, log, reader);
        if (!loaded) return;
        const engine::Rect r = loaded->rect();
        Require(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= kWidth &&
                    r.y + r.height <= kHeight,
                "a sprite lies inside its picture");
    }

private:
    kit::TempAssets assets;
    std::string settingsAsset;
};

} // namespace fuzz
