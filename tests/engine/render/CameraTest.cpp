// Where cameras put world points on the screen, and back, for the screen shapes the game runs on.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/RenderKit.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Shape {
    int width, height;
};

TEST(CameraMath, OrthographicViewSpansTheScreenForEitherShape) {
    for (Shape shape : {Shape{540, 960}, Shape{960, 540}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        kit::Scene scene;
        Screen::SetSize(shape.width, shape.height);
        Camera* cam = scene.AddCamera(5, {1, 2, -10});
        const float aspect = static_cast<float>(shape.width) / static_cast<float>(shape.height);
        EXPECT_FLOAT_EQ(cam->aspect(), aspect);
        // The view's centre, its top right corner and a point a quarter in.
        ExpectNear(cam->WorldToScreenPoint({1, 2, 0}), {shape.width / 2.0f, shape.height / 2.0f, 10});
        ExpectNear(cam->WorldToScreenPoint({1 + 5 * aspect, 7, 0}), {float(shape.width), float(shape.height), 10});
        ExpectNear(cam->WorldToScreenPoint({1 - 2.5f * aspect, 2 - 2.5f, 5}),
                   {shape.width / 4.0f, shape.height / 4.0f, 15});
        // And back, at the depth asked for.
        ExpectNear(cam->ScreenToWorldPoint({shape.width / 4.0f, shape.height / 4.0f, 10}),
                   {1 - 2.5f * aspect, 2 - 2.5f, 0});
    }
}

TEST(CameraMath, PerspectiveWidensWithDistance) {
    kit::Scene scene;
    Camera* cam = scene.AddCamera(5, {0, 0, -10});
    cam->orthographic = false;
    cam->fieldOfView = 90; // half height = distance
    ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
    ExpectNear(cam->WorldToViewportPoint({0, 10, 0}), {0.5f, 1.0f, 10});
    ExpectNear(cam->WorldToViewportPoint({0, 10, 10}), {0.5f, 0.75f, 20});
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.75f, 20}), {0, 10, 10});
}

TEST(CameraMath, RotationTurnsTheView) {
    kit::Scene scene;
    Camera* cam = scene.AddCamera(5, {0, 0, 0});
    // Turned 90 degrees about y: it looks along +x, its right is -z.
    cam->transform()->SetLocalEulerAngles({0, 90, 0});
    ExpectNear(cam->WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10});
    Vector3 right = cam->WorldToViewportPoint({10, 0, -2.8125f});
    EXPECT_NEAR(right.x, 1.0f, 1e-3f);
}

TEST(CameraMath, RectPicksThePartOfTheScreen) {
    kit::Scene scene;
    Camera* cam = scene.AddCamera(5, {0, 0, -10});
    cam->rect = Rect(0.5f, 0.25f, 0.5f, 0.5f);
    EXPECT_EQ(cam->pixelRect(), Rect(270, 240, 270, 480));
    EXPECT_FLOAT_EQ(cam->aspect(), 270.0f / 480.0f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {405, 480, 10});
    // A rect reaching past the screen is clipped to it.
    cam->rect = Rect(-0.5f, 0.5f, 1.0f, 1.0f);
    EXPECT_EQ(cam->pixelRect(), Rect(0, 480, 270, 480));
}

TEST(CameraMath, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    kit::Scene scene;
    Camera* other = scene.AddCamera(5);
    other->gameObject()->SetTag("Untagged");
    Camera* first = scene.AddCamera(5);
    Camera* second = scene.AddCamera(5);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
