/*
 * Shows one cell of a sheet by scaling the texture to a cell in Start and shifting its offset in
 * Update. The clock only says when to step; iX and iY say which cell comes next.
 */
#include "effects/TextureAnimator.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

void TextureAnimator::RegisterType() {
    engine::TypeRegistry::Register<TextureAnimator>("TextureAnimator")
        .Field("iX", &TextureAnimator::iX)
        .Field("iY", &TextureAnimator::iY)
        .Field("_uvTieX", &TextureAnimator::_uvTieX)
        .Field("_uvTieY", &TextureAnimator::_uvTieY)
        .Field("_fps", &TextureAnimator::_fps);
}

void TextureAnimator::Start() {
    _size = {1.0f / static_cast<float>(Columns()), 1.0f / static_cast<float>(Rows())};
    _myRenderer = GetComponent<engine::Renderer>();
    engine::Renderer* renderer = _myRenderer.Get();
    engine::Material* material = renderer ? renderer->material() : nullptr;
    if (!material) {
        SetEnabled(false); // nothing to animate
        return;
    }
    material->SetTextureScale("_BaseMap", _size);
}

void TextureAnimator::Update() {
    engine::Renderer* renderer = _myRenderer.Get();
    engine::Material* material = renderer ? renderer->material() : nullptr;
    if (!material) return;
    const double frames = static_cast<double>(engine::Time::TimeSinceLevelLoad()) * _fps;
    const long long cells = static_cast<long long>(Columns()) * Rows();
    // Used only to notice a change, so a frame that spans several cells still moves one. A clock
    // that is negative or not finite counts as 0.
    const int index =
        std::isfinite(frames) && frames > 0 ? static_cast<int>(static_cast<long long>(frames) % cells) : 0;
    // Comes before the early return, so frames keep coming while a cell is waiting to change.
    if (cells > 1 && _fps > 0) engine::FrameActivity::KeepAwake();
    if (index == _lastIndex) return;
    // iY counts from 1 at the top: on a 2 by 2 sheet the offsets run (0, 0.5), (0.5, 0.5), (0, 0),
    // (0.5, 0).
    material->SetTextureOffset("_BaseMap", {iX * _size.x, 1.0f - _size.y * iY});
    iX += 1;
    if (iX >= static_cast<float>(Columns())) {
        iX = 0;
        iY += 1;
    }
    if (iY > static_cast<float>(Rows())) iY = 1;
    _lastIndex = index;
}
