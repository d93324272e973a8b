#pragma once
// A view of the world: orthographic (orthographicSize is half the view's height in world units) or
// perspective (fieldOfView is the vertical angle in degrees). The camera looks along its object's +z,
// with +y up and +x to the right. Screen points are pixels from the bottom left of the screen (or of
// the target texture); viewport points run 0..1 across the camera's rect; the z of either is the
// distance in world units in front of the camera.
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/EnumLast.h"
#include "engine/base/Event.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector3.h"
#include "engine/render/Matrix4x4.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderTexture;

class Camera : public Component {
public:
    enum eClearFlags {
        CF_SOLID_COLOR,
        CF_DEPTH_ONLY,
        CF_NOTHING
    };

    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Cameras draw from the lowest depth up; a later one draws over an earlier one.
    float depth = 0.0f;
    // CF_DEPTH_ONLY and CF_NOTHING keep what earlier cameras drew (there is no depth buffer to clear).
    eClearFlags clearFlags = CF_SOLID_COLOR;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Bit n set: objects on layer n are drawn.
    int cullingMask = -1;
    // The part of the screen (or target) drawn into, 0..1 from the bottom left.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Draws into this instead of the screen when set.
    std::shared_ptr<RenderTexture> targetTexture;

    // The rect in pixels of the screen or the target texture, clipped to it.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of pixelRect (1 when it is empty).
    float aspect() const;

    // World to a right-handed view space (GL's: looking down -z), and view to clip space.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The first enabled camera on an active object tagged "MainCamera" in the current world, or null.
    static Camera* main();
    // Every enabled camera on an active object, of every world, in the order they were enabled.
    static const std::vector<Camera*>& Live();
    std::uint64_t enableSequence() const { return sequence_; }

    // Raised as each camera starts drawing its view, before anything is culled or drawn.
    static Event<Camera&>& OnBeginRendering();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t sequence_ = 0;
};

template <> struct EnumLast<Camera::eClearFlags> { static constexpr auto value = Camera::CF_NOTHING; };

} // namespace engine
