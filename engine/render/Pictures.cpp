/*
 * Loads PNG pictures, and the sprites cut from them, by name and keeps the results, refusals
 * included, in one process-wide cache. LoadSprite is the centre: it answers from the cache, else
 * tries a PNG of that name with its optional sidecar, else a sheet named by the part before the
 * last slash. LoadTexture and the registered loaders go through it. Freeing takes two steps:
 * Release queues a name, and ReleaseUnused later drops the queued pictures that nobody else holds.
 * Loading a queued name again takes it off the queue. The cache has no lock of its own.
 */
#include "engine/render/Pictures.h"

#include <algorithm>
#include <any>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/AssetJson.h"
#include "engine/render/PngCheck.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

struct Cache {
    // Null entries remember a refusal, so a missing picture is reported once, not every frame.
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures; // by PNG asset name
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;   // by picture name
    std::map<std::string, bool, std::less<>> sheets;                       // read already: accepted or not
    std::vector<std::string> releasing;                                    // picture names asked to go
};

// Built on the first call, so it is ready even for a load made while other globals are still being
// set up.
Cache& C() {
    static Cache cache;
    return cache;
}

bool AssetExists(const std::string& name) {
    std::filesystem::path file;
    // With an error code the file check returns false on failure instead of throwing.
    std::error_code ec;
    // Resolve logs a refused name; that is what the caller should hear about.
    return Resources::Resolve(name, file) && std::filesystem::is_regular_file(file, ec);
}

std::string BaseName(std::string_view name) {
    std::string base(name);
    // "tiles/Crate.png" and "tiles/Crate" thus share one cache entry. A name that is only ".png"
    // is kept whole.
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0) base.resize(base.size() - 4);
    return base;
}

// Pictures live under pictures/; their names leave that folder out, as templates and scenes do theirs.
std::string AssetOf(const std::string& pictureName, const char* suffix) { return "pictures/" + pictureName + suffix; }

// The settings a sidecar or a sheet can give.
struct SpriteSettings {
    float pivot[2] = {0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    float rect[4] = {0, 0, -1, -1}; // from the top left, y down; a negative size: the whole picture
    float border[4] = {0, 0, 0, 0}; // left, bottom, right, top
    int filter = Texture::FM_BILINEAR;
    int wrap = Texture::WM_CLAMP;
};

bool ReadTextureSettings(const AssetJson& file, const nlohmann::json& obj, const JsonLines& lines, SpriteSettings& s) {
    return file.Choice(obj, lines, "filter", {"point", "bilinear"}, s.filter) &&
           file.Choice(obj, lines, "wrap", {"clamp", "repeat"}, s.wrap);
}

bool ReadSpriteSettings(const AssetJson& file, const nlohmann::json& obj, const JsonLines& lines, SpriteSettings& s) {
    if (!file.Numbers(obj, lines, "pivot", s.pivot, 2) || !file.Number(obj, lines, "pixelsPerUnit", s.pixelsPerUnit) ||
        !file.Numbers(obj, lines, "rect", s.rect, 4) || !file.Numbers(obj, lines, "border", s.border, 4))
        return false;
    // Written as a negation so that NaN is refused too; the border check below does the same.
    if (!(s.pixelsPerUnit > 0.0f)) return file.Fail(lines.LineOf("pixelsPerUnit"), "pixelsPerUnit must be above 0");
    for (float b : s.border)
        if (!(b >= 0.0f)) return file.Fail(lines.LineOf("border"), "border widths must be 0 or more");
    return true;
}

// Checks the rect against the picture and turns it into texture pixels from the bottom left.
bool PlaceRect(const AssetJson& file, int line, const SpriteSettings& s, const Texture& tex, Rect& out) {
    const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    // Both sizes must be negative to mean the whole picture. With only one negative, the rect goes
    // on to the check below and is refused.
    if (s.rect[2] < 0 && s.rect[3] < 0) {
        out = Rect(0, 0, tw, th);
        return true;
    }
    const float x = s.rect[0], y = s.rect[1], w = s.rect[2], h = s.rect[3];
    if (!(w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= tw && y + h <= th))
        return file.Fail(line, "rect [" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) +
                                   ", " + std::to_string(h) + "] does not lie inside the " +
                                   std::to_string(tex.width()) + "x" + std::to_string(tex.height()) + " picture");
    // Flips y: in a picture 64 high, a rect with y 8 and height 16 starts 64 - 8 - 16 = 40 pixels
    // from the bottom.
    out = Rect(x, th - y - h, w, h);
    return true;
}

// The border must leave the middle of the rect: left + right within its width, bottom + top its height.
bool BorderFits(const AssetJson& file, int line, const SpriteSettings& s, Rect rect) {
    // The two sides may meet: on a rect 32 wide, 20 and 12 pass while 20 and 13 are refused.
    if (s.border[0] + s.border[2] <= rect.width && s.border[1] + s.border[3] <= rect.height) return true;
    return file.Fail(line, "border is wider than the sprite");
}

Vector4 BorderOf(const SpriteSettings& s) { return {s.border[0], s.border[1], s.border[2], s.border[3]}; }

// Goes by the full asset name, so a single picture and a sheet that use the same PNG share one
// texture.
std::shared_ptr<Texture> LoadPng(const std::string& pngName) {
    auto it = C().textures.find(pngName);
    if (it != C().textures.end()) return it->second;
    std::string bytes;
    std::shared_ptr<Texture> tex;
    if (Resources::LoadText(pngName, bytes)) tex = Pictures::DecodePng(bytes, pngName);
    // Stored even when null, so a PNG that failed is not read again until the cache is cleared.
    C().textures[pngName] = tex;
    return tex;
}

void ApplyTextureSettings(Texture& tex, const SpriteSettings& s) {
    tex.SetFilterMode(static_cast<Texture::eFilterMode>(s.filter));
    tex.SetWrapMode(static_cast<Texture::eWrapMode>(s.wrap));
}

// Reads the sidecar before the PNG, so a refused sidecar costs no decoding. The rect and border
// are checked after it, because they need the picture's size. Null means refused; LoadSprite
// stores the result.
std::shared_ptr<Sprite> LoadSinglePicture(const std::string& base) {
    SpriteSettings settings;
    const std::string sidecarName = AssetOf(base, ".sprite.json");
    AssetJson sidecar;
    bool hasSidecar = AssetExists(sidecarName);
    if (hasSidecar) {
        if (!sidecar.Load(sidecarName)) return nullptr;
        const JsonLines& lines = sidecar.Lines();
        if (!sidecar.OnlyKeys(sidecar.Root(), lines, {"pivot", "pixelsPerUnit", "rect", "border", "filter", "wrap"},
                              "a sprite") ||
            !ReadSpriteSettings(sidecar, sidecar.Root(), lines, settings) ||
            !ReadTextureSettings(sidecar, sidecar.Root(), lines, settings))
            return nullptr;
    }
    std::shared_ptr<Texture> tex = LoadPng(AssetOf(base, ".png"));
    if (!tex) return nullptr;
    Rect rect;
    if (hasSidecar && !PlaceRect(sidecar, sidecar.Lines().LineOf("rect"), settings, *tex, rect)) return nullptr;
    if (!hasSidecar) rect = Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
    if (hasSidecar && !BorderFits(sidecar, sidecar.Lines().LineOf("border"), settings, rect)) return nullptr;
    // Done only once every check has passed, since the texture sits in the cache and may be
    // shared.
    ApplyTextureSettings(*tex, settings);
    return Sprite::Create(base, tex, rect, {settings.pivot[0], settings.pivot[1]}, settings.pixelsPerUnit,
                          BorderOf(settings));
}

// Loads every sprite of a sheet into the cache; false (logged) when the sheet is refused.
bool LoadSheet(const std::string& sheetBase) {
    const std::string sheetName = AssetOf(sheetBase, ".sheet.json");
    AssetJson sheet;
    if (!sheet.Load(sheetName)) return false;
    const nlohmann::json& root = sheet.Root();
    const JsonLines& lines = sheet.Lines();
    SpriteSettings defaults;
    // By default the PNG beside the sheet. A name given by the sheet goes to LoadPng as it is,
    // with no folder or ending added.
    std::string picture = AssetOf(sheetBase, ".png");
    if (!sheet.OnlyKeys(root, lines, {"picture", "pixelsPerUnit", "filter", "wrap", "sprites"}, "a sheet") ||
        !sheet.Text(root, lines, "picture", picture) ||
        !sheet.Number(root, lines, "pixelsPerUnit", defaults.pixelsPerUnit) ||
        !ReadTextureSettings(sheet, root, lines, defaults))
        return false;
    if (!(defaults.pixelsPerUnit > 0.0f)) {
        sheet.Fail(lines.LineOf("pixelsPerUnit"), "pixelsPerUnit must be above 0");
        return false;
    }
    auto sprites = root.find("sprites");
    if (sprites == root.end() || !sprites->is_object()) {
        sheet.Fail(lines.LineOf("sprites"), "a sheet needs \"sprites\": an object of sprite name to settings");
        return false;
    }
    std::shared_ptr<Texture> tex = LoadPng(picture);
    if (!tex) return false;
    const JsonLines* spritesLines = lines.Member("sprites");
    // Built aside first: one bad entry refuses the whole sheet.
    std::vector<std::shared_ptr<Sprite>> made;
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
        // Line numbers serve the messages only; an entry without its own falls back to those of
        // the whole sheet.
        const JsonLines* l = spritesLines ? spritesLines->Member(it.key()) : nullptr;
        const JsonLines& entryLines = l ? *l : lines;
        // A fresh copy for each entry, so one sprite's settings do not carry over to the next.
        SpriteSettings s = defaults;
        // Zero rather than negative, because PlaceRect would take negative sizes for the whole
        // picture.
        s.rect[2] = s.rect[3] = 0; // a sheet sprite must say where it is
        // LoadSprite splits a name at its last slash to find the sheet, so a sprite with a slash
        // in its own name could not be found.
        if (it.key().empty() || it.key().find('/') != std::string::npos) {
            sheet.Fail(entryLines.line, "sprite name \"" + it.key() + "\" must be a plain, non-empty name");
            return false;
        }
        // Filter and wrap are not accepted here: they belong to the texture, which all sprites of
        // the sheet share.
        if (!sheet.OnlyKeys(*it, entryLines, {"rect", "pivot", "pixelsPerUnit", "border"}, "a sprite") ||
            !ReadSpriteSettings(sheet, *it, entryLines, s))
            return false;
        if (it->find("rect") == it->end()) {
            sheet.Fail(entryLines.line, "sprite \"" + it.key() + "\" has no rect");
            return false;
        }
        Rect rect;
        if (!PlaceRect(sheet, entryLines.LineOf("rect"), s, *tex, rect) ||
            !BorderFits(sheet, entryLines.LineOf("border"), s, rect))
            return false;
        // The full name is also the cache key: "Door" in the sheet "tiles/Set" becomes
        // "tiles/Set/Door".
        made.push_back(Sprite::Create(sheetBase + "/" + it.key(), tex, rect, {s.pivot[0], s.pivot[1]}, s.pixelsPerUnit,
                                      BorderOf(s)));
    }
    ApplyTextureSettings(*tex, defaults);
    // Reached only when every entry was accepted, so a refused sheet adds no sprites.
    for (auto& sprite : made) C().sprites[sprite->name()] = sprite;
    return true;
}

} // namespace

// Checks the bytes before decoding them, and logs the reason under the source name when either
// step refuses. It does not touch the cache; LoadPng does the storing.
std::shared_ptr<Texture> Pictures::DecodePng(std::string_view bytes, const std::string& source) {
    std::string cleaned, reason;
    if (!PngCheck::Check(bytes, cleaned, reason)) {
        Log::Error(source + ": " + reason);
        return nullptr;
    }
    DecodedPng decoded;
    if (!PngDecoder::Decode(bytes, decoded, reason)) {
        Log::Error(source + ": " + reason);
        return nullptr;
    }
    // The source becomes the texture's name. ReleaseUnused finds the cache entry by that name, so
    // it has to equal the key LoadPng stores under.
    return std::make_shared<Texture>(source, decoded.width, decoded.height, std::move(decoded.rgbaBottomUp));
}

std::shared_ptr<Sprite> Pictures::LoadSprite(std::string_view name) {
    const std::string base = BaseName(name);
    if (base.empty()) return nullptr; // an unset picture field: no picture, nothing wrong
    // Asking for a picture again cancels a release that is still waiting.
    if (!C().releasing.empty()) std::erase(C().releasing, base);
    auto it = C().sprites.find(base);
    // May be a remembered null, which is returned without a second message.
    if (it != C().sprites.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    // "tiles/Set/Door" gives the sheet "tiles/Set". A name without a slash gives an empty sheet
    // name, and no sheet is looked for.
    const std::size_t slash = base.rfind('/');
    const std::string sheetBase = slash != std::string::npos ? base.substr(0, slash) : std::string();
    // A PNG of its own wins over a sheet's sprite of the same name.
    if (AssetExists(AssetOf(base, ".png"))) {
        sprite = LoadSinglePicture(base);
    } else if (!sheetBase.empty() && AssetExists(AssetOf(sheetBase, ".sheet.json"))) {
        auto tried = C().sheets.find(sheetBase);
        // Each sheet is read once. LoadSheet runs before its verdict is stored and puts the
        // sprites into the cache itself, which is why the name is looked up again below.
        bool accepted = tried != C().sheets.end() ? tried->second : (C().sheets[sheetBase] = LoadSheet(sheetBase));
        auto found = C().sprites.find(base);
        if (found != C().sprites.end()) return found->second;
        // A refused sheet has logged its own reason, so only an accepted one that lacks the sprite
        // is reported here.
        if (accepted)
            Log::Error(AssetOf(sheetBase, ".sheet.json") + " has no sprite \"" + base.substr(slash + 1) + "\"");
    } else {
        Log::Error("no picture named \"" + base + "\" (looked for " + AssetOf(base, ".png") + ")");
    }
    // Also stores null, which is how a refusal comes to be remembered.
    C().sprites[base] = sprite;
    return sprite;
}

// Goes through the sprite so that sidecar or sheet settings are applied. For a sheet's sprite this
// is the texture of the whole sheet, not the part cut out.
std::shared_ptr<Texture> Pictures::LoadTexture(std::string_view name) {
    std::shared_ptr<Sprite> sprite = LoadSprite(name);
    return sprite ? sprite->texture() : nullptr;
}

// A labelled load names the file ("pictures/tiles/Crate.png"); the picture is "tiles/Crate".
static std::string PictureOfAsset(const std::string& assetName) {
    const std::string folder = "pictures/";
    // A name outside the folder is passed on unchanged.
    return assetName.compare(0, folder.size(), folder) == 0 ? assetName.substr(folder.size()) : assetName;
}

void Pictures::RegisterLoaders() {
    Resources::RegisterLoader("sprite",
                              [](const std::string& name, std::any& asset) {
                                  std::shared_ptr<Sprite> s = LoadSprite(PictureOfAsset(name));
                                  if (!s) return false;
                                  // The std::any holds exactly a shared_ptr<Sprite>, and a cast to
                                  // any other type, even a const version, fails. The texture
                                  // loader below likewise stores a shared_ptr<Texture>.
                                  asset = s;
                                  return true;
                              },
                              {".png"});
    Resources::RegisterLoader("texture", [](const std::string& name, std::any& asset) {
        std::shared_ptr<Texture> t = LoadTexture(PictureOfAsset(name));
        if (!t) return false;
        asset = t;
        return true;
    });
}

// Drops only the cache's own references, so sprites and textures held elsewhere live on. Later
// loads make new instances, and earlier refusals are tried and reported afresh.
void Pictures::Clear() {
    C().textures.clear();
    C().sprites.clear();
    C().sheets.clear();
    C().releasing.clear();
}

// Only queues the name; nothing is freed until ReleaseUnused runs. A name that was not loaded is
// ignored.
void Pictures::Release(std::string_view name) {
    const std::string base = BaseName(name);
    auto it = C().sprites.find(base);
    if (it == C().sprites.end() || !it->second) return; // a refusal stays remembered, so it is reported once
    if (std::find(C().releasing.begin(), C().releasing.end(), base) == C().releasing.end())
        C().releasing.push_back(base);
}

// Goes through the queued names and returns how many pictures were freed. Pictures still in use
// stay queued for the next call, while names with nothing left to do leave the queue.
int Pictures::ReleaseUnused() {
    auto& releasing = C().releasing;
    int freed = 0;
    // The index moves on only past a name that stays. A removed one is replaced by the last:
    // dropping A from A, B, C leaves C, B, and C is looked at next.
    for (std::size_t i = 0; i < releasing.size();) {
        const std::string& base = releasing[i];
        auto sprite = C().sprites.find(base);
        bool settled = true; // gone, freed, or a sheet's sprite that stays with its sheet
        if (sprite != C().sprites.end() && sprite->second) {
            const std::shared_ptr<Texture>& tex = sprite->second->texture();
            auto texture = tex ? C().textures.find(tex->name()) : C().textures.end();
            // A sheet's sprite fails this test, because its texture is named after the sheet's PNG
            // and not after the sprite. It leaves the queue without being freed.
            const bool ownPicture = texture != C().textures.end() && tex->name() == AssetOf(base, ".png");
            // Held by the cache alone: the sprite by its entry, the texture by its entry and the sprite.
            if (ownPicture && sprite->second.use_count() == 1 && texture->second.use_count() == 2) {
                // Destroys the sprite, and with it the pointer tex refers to, so tex must not be
                // used from here on. The texture iterator belongs to another map and stays valid.
                C().sprites.erase(sprite);
                C().textures.erase(texture);
                ++freed;
            } else if (ownPicture) {
                settled = false; // still shown somewhere: asked again next time
            }
        }
        if (settled) {
            releasing[i] = std::move(releasing.back());
            releasing.pop_back();
        } else {
            ++i;
        }
    }
    return freed;
}

// Remembered failures are null entries and are not counted.
int Pictures::LoadedTextureCount() {
    int n = 0;
    for (const auto& [name, tex] : C().textures) n += tex != nullptr;
    return n;
}

} // namespace engine
