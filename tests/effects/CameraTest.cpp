// The level camera's fit to the board and the screen, and the aspect locks.
#include <gtest/gtest.h>

#include <string>

#include "EffectsWorld.h"
#include "effects/AspectHorizontalLock.h"
#include "effects/CameraController.h"
#include "effects/HorizontalFOVLock.h"
#include "effects/SpriteToCameraBackground.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Bounds;
using engine::Vector3;

namespace {

// One row of the table: the board's half extents and the screen in pixels go in, the expected
// orthographic size and camera height come out. In each row cameraY is 0.15 of size, so the
// minimum size of 6 gives 0.9.
struct FitCase {
    const char* name;
    Vector3 halfExtents;
    int width, height;
    float size;
    float cameraY;
};

class CameraFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CameraFit, SizesAndPlacesTheCamera) {
    const FitCase& c = GetParam();
    // Declared first because the world and its registered types must exist before an object is
    // created. Its destructor also puts the screen back, so one row's size does not leak into the
    // next.
    EffectsWorld w;
    // The fit reads the screen's shape, so the size has to be set before AlignCamera.
    ASSERT_TRUE(engine::Screen::SetSize(c.width, c.height));
    engine::GameObject* obj = engine::GameObject::Create("Main Camera");
    auto* cam = obj->AddComponent<engine::Camera>();
    auto* fit = obj->AddComponent<CameraController>();
    fit->mainCamera = cam;

    // Bounds takes a full size, hence the doubling. The centre is deliberately off the origin, so
    // a fit that followed it would miss the expected position.
    const Bounds bounds(Vector3(0.25f, -0.5f, 0), c.halfExtents * 2.0f);
    fit->AlignCamera(bounds);
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4f);
    // Centred on x = 0 and raised by the top band, whatever the bounds' centre.
    EXPECT_NEAR(obj->transform()->position().x, 0, 1e-6f);
    EXPECT_NEAR(obj->transform()->position().y, c.cameraY, 1e-4f);
    EXPECT_EQ(obj->transform()->position().z, -50);
    // The bounds are kept as they were passed in, without the padding used for the fit, so a later
    // refit does not pad them twice.
    EXPECT_EQ(fit->currentBounds.center, bounds.center);
    EXPECT_EQ(fit->currentBounds.extents, bounds.extents);
    EXPECT_EQ(CameraController::sInst, fit);
}

// The size is the largest of three values: the padded half height times 1.3, the padded half width
// divided by the aspect, and 6. Padding adds 0.5 to each half extent. TallPortrait grows to (5.5,
// 6.5), giving 8.45 by height and 5.5 * 1920 / 1080 = 9.7778 by width, so the width decides.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraFit,
    ::testing::Values(
        // Grown to (3.5, 3.0); 3.9 is widened so that the padded width fills a portrait screen.
        FitCase{"PortraitWidened", {3, 2.5f, 0.5f}, 1080, 1920, 3.5f * 1920 / 1080, 3.5f * 1920 / 1080 * 0.15f},
        FitCase{"SmallBoardKeepsTheMinimum", {1.5f, 1.5f, 0.5f}, 1080, 1920, 6, 0.9f},
        FitCase{"LandscapeNotWidened", {3, 2.5f, 0.5f}, 1920, 1080, 6, 0.9f},
        FitCase{"TallPortrait", {5, 6, 0.5f}, 1080, 1920, 9.7778f, 1.46667f},
        // The height decides on a wide screen: 8.45 is above both the widened 2.8 and the minimum.
        FitCase{"LandscapeTall", {5, 6, 0.5f}, 1920, 1080, 8.45f, 1.2675f}),
    [](const auto& info) { return std::string(info.param.name); });

// A window made narrower while a level is up: the next frame fits the same board to the new shape.
TEST(CameraController, FitsTheBoardAgainWhenTheScreenChangesSize) {
    EffectsWorld w;
    ASSERT_TRUE(engine::Screen::SetSize(540, 960));
    engine::GameObject* obj = engine::GameObject::Create("Main Camera");
    auto* cam = obj->AddComponent<engine::Camera>();
    auto* fit = obj->AddComponent<CameraController>();
    fit->mainCamera = cam;
    w.Frames(1);
    const Bounds board(Vector3(0, 0, 0), Vector3(7, 6, 1));
    fit->AlignCamera(board);
    const float portrait = cam->orthographicSize;
    ASSERT_NEAR(portrait, fit->FitSize(board, 540, 960), 1e-5f);

    // AlignCamera is not called again, so the new size can only come from the component's own
    // frame work on the bounds it kept. The board's padded half width is 4: 4 * 960 / 540 = 7.11
    // before, 4 * 900 / 400 = 9 now.
    ASSERT_TRUE(engine::Screen::SetSize(400, 900));
    w.Frames(1);
    EXPECT_NEAR(cam->orthographicSize, fit->FitSize(board, 400, 900), 1e-5f);
    EXPECT_GT(cam->orthographicSize, portrait); // narrower: the board's width needs a taller view
    EXPECT_NEAR(obj->transform()->position().y, cam->orthographicSize * fit->topScreenFrac, 1e-5f);
}

TEST(CameraController, WithoutACameraKeepsTheBoundsAndTellsAnUnwiredSceneOnce) {
    EffectsWorld w;
    auto* fit = engine::GameObject::Create("Managers")->AddComponent<CameraController>();
    const Bounds bounds(Vector3(0, 0, 0), Vector3(4, 10, 1));
    fit->AlignCamera(bounds); // a headless board: nothing to fit, nothing to say
    EXPECT_EQ(fit->currentBounds.extents, Vector3(2, 5, 0.5f));
    EXPECT_EQ(w.log.Count(engine::LogLevel::Warning), 0);

    engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
    // From here a main camera exists in the scene but the controller's mainCamera is still unset.
    // That is the difference between a headless board, which stays silent, and a wiring mistake,
    // which is reported.
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    fit->AlignCamera(bounds);
    fit->AlignCamera(bounds);
    // Two calls, one warning: the report must not repeat with each fit.
    EXPECT_EQ(w.log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(cam->orthographicSize, 5); // left as it was
}

TEST(CameraController, TheNewestInstanceTakesTheFieldAndLeavesItWhenDestroyed) {
    EffectsWorld w;
    auto* first = engine::GameObject::Create("A")->AddComponent<CameraController>();
    auto* second = engine::GameObject::Create("B")->AddComponent<CameraController>();
    EXPECT_EQ(CameraController::sInst, second);
    // The older instance goes first. Its teardown must leave the field alone, because the field
    // already points to the second one.
    engine::Destroy(first->gameObject());
    w.Frames();
    EXPECT_EQ(CameraController::sInst, second);
    engine::Destroy(second->gameObject());
    w.Frames();
    EXPECT_EQ(CameraController::sInst, nullptr);
}

// Expected vertical angle in degrees for a horizontal angle of 60 on a screen of this shape.
struct FovCase {
    int width, height;
    float vertical;
};

TEST(AspectLocks, KeepTheHorizontalFieldOfView) {
    EffectsWorld w;
    for (FovCase c : {FovCase{1080, 1920, 91.49f}, FovCase{1920, 1080, 35.98f}, FovCase{1000, 1000, 60}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The formula is 2 * atan(tan(30°) / aspect): 0.5774 / 0.5625 = 1.0264, whose arctangent
        // doubled is 91.49. The cast matters, since integer division would make the portrait
        // aspect 0.
        EXPECT_NEAR(AspectHorizontalLock::VerticalFov(60, static_cast<float>(c.width) / c.height), c.vertical, 0.01f);
    }
}

TEST(AspectLocks, TheLockFollowsTheScreenEveryFrameTheOneShotOnlyWhenItWakes) {
    EffectsWorld w;
    ASSERT_TRUE(engine::Screen::SetSize(1080, 1920));
    engine::GameObject* a = engine::GameObject::Create("Follows");
    // Kept inactive while it is assembled, so the lock wakes only after the camera has its field
    // of view of 40.
    a->SetActive(false);
    auto* camA = a->AddComponent<engine::Camera>();
    camA->orthographic = false;
    camA->fieldOfView = 40;
    auto* lock = a->AddComponent<AspectHorizontalLock>();
    a->SetActive(true);
    EXPECT_EQ(lock->fieldOfView, 40); // what the camera had when the lock woke
    // 91.49 is the vertical angle for 60 degrees across, so the recorded 40 is not what the lock
    // holds horizontally.
    EXPECT_NEAR(camA->fieldOfView, 91.49f, 0.01f);
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Info, "cam.aspect: 0.5625"));

    engine::GameObject* b = engine::GameObject::Create("Once");
    b->SetActive(false);
    auto* camB = b->AddComponent<engine::Camera>();
    b->AddComponent<HorizontalFOVLock>();
    b->SetActive(true);
    EXPECT_NEAR(camB->fieldOfView, 91.49f, 0.01f);

    ASSERT_TRUE(engine::Screen::SetSize(1920, 1080));
    w.Frames();
    // Both cameras saw the same turn. Only the first is recomputed, to the landscape angle; the
    // second keeps the portrait angle from its wake.
    EXPECT_NEAR(camA->fieldOfView, 35.98f, 0.01f);
    EXPECT_NEAR(camB->fieldOfView, 91.49f, 0.01f);
}

TEST(SpriteToCameraBackground, CoversTheViewAndOverflowsAlongTheLongerSide) {
    EffectsWorld w;
    ASSERT_TRUE(engine::Screen::SetSize(540, 960));
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop");
    auto* sr = backdrop->AddComponent<engine::SpriteRenderer>();
    // 16 x 9 units.
    sr->sprite = engine::Sprite::Create("wide", std::make_shared<engine::Texture>("wide", 160, 90), 10);
    auto* fit = backdrop->AddComponent<SpriteToCameraBackground>();
    fit->spriteRenderer = sr;
    fit->mainCamera = cam;
    w.Frames(); // Start
    // The view is 10 units high and 10 * 540 / 960 = 5.625 wide. Covering it needs 10 / 9 by
    // height but only 5.625 / 16 by width; the larger factor is used on both axes so the picture
    // keeps its proportions.
    EXPECT_NEAR(backdrop->transform()->localScale().x, 10.0f / 9.0f, 1e-5f);
    EXPECT_NEAR(backdrop->transform()->localScale().y, 10.0f / 9.0f, 1e-5f);
    EXPECT_EQ(backdrop->transform()->localScale().z, 1);

    // A screen wider than the sprite: the width fits, the height overflows.
    ASSERT_TRUE(engine::Screen::SetSize(1920, 540));
    w.Frames();
    EXPECT_NEAR(backdrop->transform()->localScale().x, 10.0f * 1920 / 540 / 16, 1e-4f);

    fit->spriteRenderer = nullptr; // nothing to scale: nothing happens
    // 2 differs from both fitted scales, 1.11 and 2.22, so finding it unchanged shows that no fit
    // ran.
    backdrop->transform()->SetLocalScale({2, 2, 1});
    w.Frames();
    EXPECT_EQ(backdrop->transform()->localScale().x, 2);
}

} // namespace
