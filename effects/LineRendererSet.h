#pragma once
// Draws its object's line through a list of objects, following them every frame; a looped line closes
// back to the first. The number of points is fixed when it starts; a point destroyed since keeps its
// last place on the line.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
}

class LineRendererSet : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> points;
    bool looped = false;
    engine::Ref<engine::LineRenderer> line;
    std::vector<engine::Vector3> positions;

    void UpdatePoints();

    static void RegisterType();

protected:
    void Start() override;
    void Update() override { UpdatePoints(); }

private:
    std::size_t pointCount_ = 0;
};
