/*
 * Turns a camera's settings and its object's pose into the matrices for drawing and into
 * conversions between world, viewport and screen points. Everything rests on pixelRect: aspect
 * comes from it, and the projection and the point conversions use that aspect. Nothing is cached,
 * so a changed rect, target or transform counts at the next call. Enabled cameras sit in a shared
 * list that main searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"
#include "engine/device/Screen.h"
#include "engine/render/EnabledList.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace engine {

void Camera::RegisterType() {
    TypeRegistry::Register<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("rect", &Camera::rect);
}

namespace {

// Half the view's width and height at distance z in front of the camera.
void HalfExtents(const Camera& cam, float z, float& halfW, float& halfH) {
    // Orthographic extents ignore z. In perspective they grow with it: at 60 degrees and z = 10,
    // halfH is 10 * tan(30°), about 5.77.
    halfH = cam.orthographic ? cam.orthographicSize : z * std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f);
    halfW = halfH * cam.aspect();
}

} // namespace

void Camera::OnEnable() { sequence_ = EnabledList<Camera>::Add(this); }

void Camera::OnDisable() { EnabledList<Camera>::Remove(this); }

const std::vector<Camera*>& Camera::Live() { return EnabledList<Camera>::All(); }

Event<Camera&>& Camera::OnBeginRendering() {
    // Built at the first call, so subscribing during static initialisation is fine.
    static Event<Camera&> event;
    return event;
}

Camera* Camera::main() {
    World* world = World::Current();
    for (Camera* c : EnabledList<Camera>::All())
        if (c->gameObject()->world() == world && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

Rect Camera::pixelRect() const {
    const float tw = static_cast<float>(targetTexture ? targetTexture->width() : Screen::Width());
    const float th = static_cast<float>(targetTexture ? targetTexture->height() : Screen::Height());
    const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    // The far edges never fall before the near ones, so the size can't be negative.
    const float x1 = std::max(x0, Mathf::Clamp01(rect.XMax())), y1 = std::max(y0, Mathf::Clamp01(rect.YMax()));
    // Edges are rounded, not sizes, so neighbouring views meet without gap or overlap: halves of a
    // 101 pixel width become 0 to 51 and 51 to 101.
    return Rect(std::round(x0 * tw), std::round(y0 * th), std::round(x1 * tw) - std::round(x0 * tw),
                std::round(y1 * th) - std::round(y0 * th));
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Unit scale keeps the object's own scale from stretching the view.
    Matrix4x4 pose = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::One());
    // Our world looks along +z; GL's view space looks along -z.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * pose.Inverse();
}

// Must agree with HalfExtents, or converted points drift from the drawn picture.
Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                                nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = transform();
    Vector3 local = t->rotation().Inverse() * (world - t->position());
    float halfW = 0, halfH = 0;
    HalfExtents(*this, local.z, halfW, halfH);
    // In perspective a point level with the camera (z = 0) has no extents to divide by, so it
    // reports the centre.
    if (halfW == 0 || halfH == 0) return {0.5f, 0.5f, local.z};
    // Behind a perspective camera the extents are negative, so x and y come out mirrored; check z
    // first.
    return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float halfW = 0, halfH = 0;
    HalfExtents(*this, viewport.z, halfW, halfH);
    // Undoes WorldToViewportPoint: with orthographicSize 5 and aspect 2, x = 0.75 lands 5 units
    // right of the centre.
    Vector3 local((viewport.x * 2.0f - 1.0f) * halfW, (viewport.y * 2.0f - 1.0f) * halfH, viewport.z);
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    // An empty view would divide by zero.
    if (r.width <= 0 || r.height <= 0) return {0, 0, screen.z};
    return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// Set z to the wanted distance first: in perspective, z = 0 gives the camera's own position for
// every pixel.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

} // namespace engine
