#pragma once
// Steps its renderer's picture through the cells of a texture sheet, left to right and top row first,
// one cell each time the frame clock (_fps cells a second since the scene loaded) moves on.
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class Renderer;
}

class TextureAnimator : public engine::Component {
public:
    float iX = 0;
    float iY = 1;
    int _uvTieX = 1;
    int _uvTieY = 1;
    int _fps = 10;
    engine::Vector2 _size;
    engine::Ref<engine::Renderer> _myRenderer;
    int _lastIndex = -1;

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;

private:
    // A sheet of fewer than one cell a side would divide by zero: it counts as one.
    int Columns() const { return _uvTieX < 1 ? 1 : _uvTieX; }
    int Rows() const { return _uvTieY < 1 ? 1 : _uvTieY; }
};
