#pragma once
// Builds a flat filled mesh and an outline from its object's 2D polygon collider, when it starts or on
// Init. Either part can be switched off; a part whose component is missing is reported and skipped.
#include <string>

#include "engine/base/EnumLast.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
class MeshFilter;
class MeshRenderer;
class PolygonCollider2D;
} // namespace engine

class MeshFromPolygonCollider2D : public engine::Component {
public:
    enum class Interior {
        None = 0,
        Filled = 1
    };
    enum class Outline {
        None = 0,
        Open = 1,
        Closed = 2
    };

    Interior interior = Interior::Filled;
    Outline outline = Outline::Closed;
    bool drawLineOverInterior = true; // the outline at z -0.01, in front of the fill
    engine::Ref<engine::PolygonCollider2D> polygonCollider2D;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::LineRenderer> lineRendererBase;
    bool isWorldSpaceUV = false;
    std::string sortLayer = "Default";

    void Init();
    void CreateMesh();
    // Takes its object's line renderer into line when line is empty.
    void CreateLine(engine::Ref<engine::LineRenderer>& line);

    static void RegisterType();

protected:
    void Start() override { Init(); }
};

template <> struct engine::EnumLast<MeshFromPolygonCollider2D::Interior> {
    static constexpr auto value = MeshFromPolygonCollider2D::Interior::Filled;
};
template <> struct engine::EnumLast<MeshFromPolygonCollider2D::Outline> {
    static constexpr auto value = MeshFromPolygonCollider2D::Outline::Closed;
};
