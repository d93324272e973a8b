#include "engine/render/UIOverlay.h"

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Pictures.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

bool UIOverlay::PictureMetrics(std::string_view name, UIPictures::Metrics& out) {
    std::shared_ptr<Sprite> sprite = Pictures::LoadSprite(name);
    if (!sprite) return false;
    out.size = sprite->rect().Size();
    out.border = sprite->border();
    out.uv = sprite->uv();
    out.pixelsPerUnit = sprite->pixelsPerUnit();
    return true;
}

// A sprite's quad carries its place in the texture, so sprites and raw pictures both need the texture.
const Texture* UIOverlay::Picture(const std::string& name) {
    auto it = pictures_.find(name);
    // A missing picture is remembered as none and draws as plain colour; Pictures has said why.
    if (it == pictures_.end()) it = pictures_.emplace(name, HeldPicture{Pictures::LoadTexture(name)}).first;
    it->second.lastBuild = builds_;
    return it->second.texture.get();
}

const Texture* UIOverlay::GlyphPage(int index) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    if (index < 0 || index >= atlas.PageCount()) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    if (glyphPages_.size() <= i) glyphPages_.resize(i + 1);
    const GlyphAtlas::Page& page = atlas.GetPage(index);
    std::shared_ptr<Texture>& tex = glyphPages_[i];
    if (!tex || tex->width() != page.width || tex->height() != page.height) {
        tex = std::make_shared<Texture>("glyphs " + std::to_string(index), page.width, page.height);
    } else if (page.dirty.Empty()) {
        return tex.get();
    }
    // The page's row r is the texture's row r.
    tex->SetCoverage(page.pixels.data());
    atlas.MarkClean(index);
    return tex.get();
}

void UIOverlay::Build(const UIDrawList& ui, DrawList& out) {
    ++builds_;
    const Material* material = Material::Default().get();
    for (const UIDrawList::Quad& q : ui.Quads()) {
        const Texture* texture = nullptr;
        switch (q.source) {
        case UIDrawList::SRC_COLOR: break;
        case UIDrawList::SRC_SPRITE:
        case UIDrawList::SRC_TEXTURE:
            if (q.picture && !q.picture->empty()) texture = Picture(*q.picture);
            break;
        case UIDrawList::SRC_GLYPHS: texture = GlyphPage(q.glyphPage); break;
        }
        // A glyph without its page has nothing to show; a picture without its file shows its colour.
        if (q.source == UIDrawList::SRC_GLYPHS && !texture) continue;
        out.SetClip(q.clipped, q.clip);
        const Color32 c = Color32::From(q.color);
        RenderVertex* v = out.AppendQuad(material, texture, c.a == 255);
        const float u0 = q.uv.XMin(), v0 = q.uv.YMin(), u1 = q.uv.XMax(), v1 = q.uv.YMax();
        // The draw list's corners run bottom left, top left, top right, bottom right.
        v[0] = {Vector3(q.corners[0].x, q.corners[0].y, 0), {u0, v0}, c};
        v[1] = {Vector3(q.corners[3].x, q.corners[3].y, 0), {u1, v0}, c};
        v[2] = {Vector3(q.corners[2].x, q.corners[2].y, 0), {u1, v1}, c};
        v[3] = {Vector3(q.corners[1].x, q.corners[1].y, 0), {u0, v1}, c};
    }
    out.SetClip(false);
    std::erase_if(pictures_, [this](const auto& entry) { return entry.second.lastBuild != builds_; });
}

} // namespace engine
