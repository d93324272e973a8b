#pragma once
// Pictures by name: PNG files under assets/, each turned into a texture and a sprite, kept once loaded.
//
// A picture named "tiles/Crate" is the file "pictures/tiles/Crate.png" (a trailing ".png" in the name is
// accepted too), with its sprite's settings in an optional sidecar "pictures/tiles/Crate.sprite.json". When
// there is no such file, the name is looked up as a sprite of a sheet: "tiles/Crate" is the
// sprite "Crate" of "pictures/tiles.sheet.json". The formats are in assets/README.md ("Pictures").
// A refused file is logged once ("file:line: reason") and the picture stays missing until Clear().
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Sprite;
class Texture;

class Pictures {
public:
    static std::shared_ptr<Sprite> LoadSprite(std::string_view name);
    // The texture a picture's sprite is cut from (a sheet's whole texture for a sheet sprite).
    static std::shared_ptr<Texture> LoadTexture(std::string_view name);
    // PNG bytes into a texture; null (logged with source) when they do not decode.
    static std::shared_ptr<Texture> DecodePng(std::string_view bytes, const std::string& source);

    // Lets labelled loads deliver ".png" assets as sprites (kind "sprite"; also "texture" by kind).
    static void RegisterLoaders();
    // Forgets every loaded picture and every refusal; textures still in use stay alive with their users.
    static void Clear();

    // Asks for a picture to be freed once nothing but the cache holds its sprite and texture (a picture
    // drawn by name is held by the renderer for the frames that draw it). A sheet's sprites share one
    // texture and stay. Loading the picture again before then takes the request back.
    static void Release(std::string_view name);
    // Frees the pictures asked for that nothing holds now; the rest wait for the next call. Answers how
    // many went.
    static int ReleaseUnused();
    // Pictures in memory now (textures the cache holds).
    static int LoadedTextureCount();
};

} // namespace engine
