#pragma once
// One frame as the renderer's front end built it: the back end's calls in order (targets, clears, draws
// with their geometry), kept so that the next frame can be told apart from it and the calls made only
// when it differs. Each draw's materials and textures are stamped with their versions, so a changed
// property or picture counts as a change though the geometry stays. Storage is kept between frames.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Matrix4x4.h"

namespace engine {

class Camera;
class RenderTexture;

class FrameRecord {
public:
    struct Command {
        enum eKind : std::uint8_t {
            CMD_TARGET,
            CMD_CLEAR,
            CMD_DRAW
        };
        eKind kind = CMD_TARGET;
        // CMD_TARGET: null is the screen; the viewport in the target's pixels from the bottom left.
        const RenderTexture* target = nullptr;
        std::uint64_t targetId = 0;
        int x = 0, y = 0, width = 0, height = 0;
        Color colour; // CMD_CLEAR
        // CMD_DRAW
        const DrawList* list = nullptr;
        Matrix4x4 viewProjection;
        const Camera* camera = nullptr;
    };
    // Where the last opaque quad that covers the whole screen begins; what the screen shows before it
    // is hidden. found false: no such quad.
    struct Cover {
        bool found = false;
        std::size_t command = 0;
        std::size_t batch = 0;
        std::uint32_t firstIndex = 0;
    };

    void Reset(int screenWidth, int screenHeight);
    void SetTarget(const RenderTexture* target, int x, int y, int width, int height);
    void Clear(Color colour);
    // A list of the record's own to build a draw in; valid until the next Reset.
    DrawList& NewList();
    // list is one of NewList's; the draw sees the materials and textures as they are now.
    void Draw(const DrawList& list, const Matrix4x4& viewProjection, const Camera* camera);

    const std::vector<Command>& Commands() const { return commands_; }
    bool SameAs(const FrameRecord& other) const;
    Cover FindCover() const;

private:
    static std::uint64_t StateOf(const DrawList::Batch& batch);

    int screenWidth_ = 0, screenHeight_ = 0;
    std::vector<Command> commands_;
    std::vector<std::unique_ptr<DrawList>> lists_;
    std::size_t listsUsed_ = 0;
    // Per batch of every draw, in order: what its material and textures looked like.
    std::vector<std::uint64_t> states_;
};

} // namespace engine
