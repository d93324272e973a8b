#pragma once
// The UI on top of the cameras' picture: turns the frame's UI draw list (quads in screen pixels) into
// geometry for the screen, with pictures by name, the shared glyph atlas's pages, or plain colour, each
// quad clipped by the masks above it. Also answers the UI's questions about pictures (size, border,
// where they sit in their texture) from the picture files.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UIPictures.h"

namespace engine {

class DrawList;
class Texture;
class UIDrawList;

class UIOverlay {
public:
    // Appends the quads to out, in their order, drawn with the default material.
    void Build(const UIDrawList& ui, DrawList& out);

    // For UIPictures::SetSource: a picture's metrics, false for a name that loads nothing.
    static bool PictureMetrics(std::string_view name, UIPictures::Metrics& out);

private:
    const Texture* Picture(const std::string& name);
    const Texture* GlyphPage(int page);

    // Looked up by name once; the textures stay alive while listed here, which is as long as some frame
    // draws them: a picture no build used is let go, so the cache can free what nothing shows.
    struct HeldPicture {
        std::shared_ptr<Texture> texture;
        std::uint32_t lastBuild = 0;
    };
    std::map<std::string, HeldPicture, std::less<>> pictures_;
    std::uint32_t builds_ = 0;
    // The atlas's pages as textures, kept in step with its version and dirty regions. Row r of a page
    // is texture row r, so the atlas's v-down coordinates apply as they are.
    std::vector<std::shared_ptr<Texture>> glyphPages_;
};

} // namespace engine
