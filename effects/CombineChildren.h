#pragma once
// Merges the meshes on its object and the active objects below it into one "Combined mesh" child per
// material name, when it starts; the merged renderers are removed (their filters and objects stay).
// Renderers with several materials, or none, are left as they are.
#include "engine/scene/Component.h"

class CombineChildren : public engine::Component {
public:
    static void RegisterType();

protected:
    void Start() override;
};
