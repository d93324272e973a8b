// Image loaders on small UI objects of a 540 x 960 screen: what counts as in view, what a refresh, a name
// change or a resize does, that the picture cache lets go of what no loader shows, and PreserveAspect.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Pictures.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RegisterUITypes.h"
#include "ui/ImageAccessor.h"
#include "ui/ImageLoader.h"
#include "ui/ImageLoaderManager.h"
#include "ui/PreserveAspect.h"
#include "ui/RegisterUIScreenTypes.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kPicture = "tiles/Crate";
constexpr const char* kOther = "tiles/Rock";

// Gives each test one manager and a 540 x 960 screen. The loader list and the picture cache are
// static, so both are emptied before and after; otherwise one test's loaders would be counted in
// the next.
class ImageLoaders : public ::testing::Test {
protected:
    ImageLoaders() {
        engine::RegisterUITypes();
        RegisterUIScreenTypes();
        engine::Screen::SetSize(540, 960);
        engine::Pictures::Clear();
        ImageLoaderManager::loaders.clear();
        world.CreateScene("Test");
        manager = GameObject::Create("Manager")->AddComponent<ImageLoaderManager>();
        // A sprite loader without its picture shows this default, and the tests compare against
        // it.
        manager->defaultSprite = "";
    }
    // This body runs before the members are destroyed, so the static list is emptied while the
    // world still holds its loaders.
    ~ImageLoaders() override {
        engine::Screen::Reset();
        ImageLoaderManager::loaders.clear();
        engine::Pictures::Clear();
    }
    // A 100 x 100 picture object whose bottom left corner stands at the point, in screen pixels.
    ImageLoader* Loader(Vector2 bottomLeft, const std::string& picture = kPicture, bool raw = false,
                        engine::Transform* parent = nullptr) {
        GameObject* obj = GameObject::Create("Picture", parent);
        obj->transform()->MakeRect().sizeDelta = {100, 100};
        // The position is the rectangle's centre, so half the size is added: a corner at (439,
        // 400) puts the centre at (489, 450).
        obj->transform()->SetLocalPosition(Vector3(bottomLeft.x + 50, bottomLeft.y + 50, 0));
        if (raw) obj->AddComponent<engine::RawImage>();
        else obj->AddComponent<engine::Image>();
        obj->AddComponent<ImageAccessor>();
        auto* loader = obj->AddComponent<ImageLoader>();
        loader->SetImage(picture);
        return loader;
    }
    // Leaves out EndOfFrame, so a test that destroys an object calls that itself.
    void Frame() {
        world.RunPendingStarts();
        world.Update();
        world.LateUpdate();
    }
    static std::string SpriteOf(ImageLoader* l) { return l->GetComponent<engine::Image>()->sprite; }
    int Logged(const std::string& text) const {
        int n = 0;
        // Counts entries that contain the text, adding 1 for each however often the text occurs in
        // it.
        for (const auto& entry : log.entries) n += entry.text.find(text) != std::string::npos;
        return n;
    }

    // Declared before the world, so it is built first and destroyed last and captures for the
    // world's whole life.
    engine::LogCapture log;
    engine::World world;
    ImageLoaderManager* manager = nullptr;
};

struct ViewCase {
    const char* name;
    Vector2 bottomLeft;
    bool loaded;
};

class InView : public ImageLoaders, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(InView, LoadsOnlyWhatOverlapsTheScreenStrictly) {
    // No frame is run: the need is checked directly, and the sprite is expected to have changed by
    // the time the call returns.
    ImageLoader* loader = Loader(GetParam().bottomLeft);
    EXPECT_EQ(loader->UpdateImageRequirement(), GetParam().loaded);
    EXPECT_EQ(SpriteOf(loader), GetParam().loaded ? kPicture : "");
}

// Screen edges are exclusive. A corner at x 439 ends the box at 539, one pixel inside the right
// edge, while x 540 starts it on that edge. A corner at y -100 puts its top at 0, which only
// touches the bottom edge.
INSTANTIATE_TEST_SUITE_P(Cases, InView,
                         ::testing::Values(ViewCase{"Inside", {200, 400}, true},
                                           ViewCase{"OnePixelIn", {439, 400}, true},
                                           ViewCase{"TouchingTheRightEdge", {540, 400}, false},
                                           ViewCase{"TouchingTheBottomEdge", {200, -100}, false},
                                           ViewCase{"FarAbove", {200, 2000}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageLoaders, TheBorderWidensTheViewAndAResizeMovesIt) {
    manager->borderSize = 0.25f; // 135 px left and right, 240 px above and below
    // The view is kept in canvasRect, so a changed border is applied by working it out again. Its
    // right edge becomes 540 + 135 = 675, which lets in the loader at 600 and leaves out the one
    // at 700.
    manager->ComputeCanvasRect();
    EXPECT_TRUE(Loader({600, 400})->UpdateImageRequirement()) << "inside the border";
    ImageLoader* beyond = Loader({700, 400});
    EXPECT_FALSE(beyond->UpdateImageRequirement());

    // A landscape window: the next frame works the view out again and looks at every loader.
    engine::Screen::SetSize(1024, 768);
    Frame();
    // The border is a share of the screen, so the right edge is now 1024 + 256 = 1280, well past
    // 700. The loader has not moved; only the view has.
    EXPECT_TRUE(beyond->imageLoaded);
}

TEST_F(ImageLoaders, TheViewIsTheScreenThroughTheCanvassCamera) {
    // Drawn over the screen, the canvas has no camera: its world units are the screen's pixels.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    manager->mainCanvas = canvas;
    manager->borderSize = 0.25f;
    manager->ComputeCanvasRect();
    // The border is added on both sides: 540 + 2 * 135 = 810 wide and 960 + 2 * 240 = 1440 high,
    // starting at minus one border.
    EXPECT_EQ(ImageLoaderManager::canvasRect, engine::Rect(-135, -240, 810, 1440));

    // Drawn through a camera 9.6 units tall, the view is in the camera's world.
    auto* camera = canvas->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // This is half the height. The view is 9.6 high and, at 540:960, 5.4 wide, so the borders are
    // 2.4 and 1.35. Centred on x 10, it starts at 10 - 2.7 - 1.35 = 5.95 and is 5.4 + 2.7 = 8.1
    // wide.
    camera->orthographicSize = 4.8f;
    canvas->transform()->SetPosition({10, 0, -10});
    manager->ComputeCanvasRect();
    const engine::Rect view = ImageLoaderManager::canvasRect;
    EXPECT_NEAR(view.x, 10 - 2.7f - 1.35f, 1e-4f);
    EXPECT_NEAR(view.y, -4.8f - 2.4f, 1e-4f);
    EXPECT_NEAR(view.width, 8.1f, 1e-4f);
    EXPECT_NEAR(view.height, 14.4f, 1e-4f);
}

TEST_F(ImageLoaders, ActivityVisibilityAndForcingDecideTheNeed) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->MakeRect();
    ImageLoader* offScreen = Loader({2000, 2000});
    // Far outside the view, so only the skipped visibility check can get it loaded.
    offScreen->checkVisible = false;
    ImageLoader* underParent = Loader({200, 400}, kOther, false, parent->transform());
    ImageLoader* forced = Loader({200, 200}, kPicture, false, parent->transform());
    // Shares its parent with underParent, so switching that parent off shows the two rules apart:
    // one gives its picture up and the other keeps it.
    forced->forceAlwaysLoaded = true;
    manager->RefreshStatuses();
    EXPECT_TRUE(offScreen->imageLoaded) << "active is enough without the visibility check";
    EXPECT_TRUE(underParent->imageLoaded);

    parent->SetActive(false);
    manager->RefreshStatuses();
    EXPECT_FALSE(underParent->imageLoaded) << "a switched-off parent gives the picture up";
    EXPECT_EQ(SpriteOf(underParent), "");
    EXPECT_TRUE(forced->imageLoaded);
    // The two are offScreen and forced. The earlier refresh had all three loaded, so its counts
    // differ and this text matches once.
    EXPECT_EQ(Logged("ImageLoaderManager: Loaded = 2 / 3"), 1);
}

TEST_F(ImageLoaders, DestroyedLoadersLeaveTheListAtTheNextRefresh) {
    Loader({200, 400});
    ImageLoader* gone = Loader({300, 400});
    Loader({2000, 400});
    world.Destroy(gone->gameObject());
    // Destruction is completed here, not in Destroy, so the refresh has to come after it.
    world.EndOfFrame();
    manager->RefreshStatuses();
    EXPECT_EQ(ImageLoaderManager::loaders.size(), 2u);
    // Of the two loaders left, the one at x 2000 is out of view, which makes 1 of 2.
    EXPECT_EQ(Logged("ImageLoaderManager: Loaded = 1 / 2"), 1);
}

TEST_F(ImageLoaders, ANewNameShowsAtTheNextFrameAndTheSameNameChangesNothing) {
    ImageLoader* loader = Loader({200, 400});
    Frame();
    ASSERT_TRUE(loader->imageLoaded);
    // Setting the name it already has must not clear statusReady, or the loader would be checked
    // again for nothing.
    loader->SetImage(kPicture);
    EXPECT_TRUE(loader->statusReady) << "the same name: nothing to do";
    loader->SetImage(kOther);
    // A new name clears the loaded mark at once, but the sprite changes only in the next frame, so
    // the old picture covers the gap.
    EXPECT_FALSE(loader->imageLoaded);
    EXPECT_EQ(SpriteOf(loader), kPicture) << "the old picture stays until the check";
    Frame();
    EXPECT_EQ(SpriteOf(loader), kOther);
}

TEST_F(ImageLoaders, AnEmptyNameShowsTheDefaultAndCountsAsLoaded) {
    manager->defaultSprite = kOther;
    ImageLoader* loader = Loader({200, 400}, "");
    EXPECT_TRUE(loader->UpdateImageRequirement());
    EXPECT_EQ(SpriteOf(loader), kOther);
}

TEST_F(ImageLoaders, ARawImageWithNoTextureYetIsTextureBased) {
    manager->defaultImage = kOther;
    // The RawImage has no texture at this point, so the loader cannot tell its kind from a texture
    // already set. It has to fill texture, and later fall back to defaultImage rather than
    // defaultSprite.
    ImageLoader* loader = Loader({200, 400}, kPicture, true);
    ASSERT_TRUE(loader->UpdateImageRequirement());
    EXPECT_EQ(loader->GetComponent<engine::RawImage>()->texture, kPicture);
    loader->transform()->SetLocalPosition(Vector3(2000, 0, 0));
    Frame();
    EXPECT_EQ(loader->GetComponent<engine::RawImage>()->texture, kOther) << "the default texture back";
}

TEST_F(ImageLoaders, AnUnloadedPictureIsFreedUnlessAnotherLoaderStillShowsIt) {
    ImageLoader* a = Loader({100, 400});
    ImageLoader* b = Loader({300, 400});
    Frame();
    // Both loaders show the same picture, so the count is taken as a baseline and later checks
    // look only at the change from it.
    const int shown = engine::Pictures::LoadedTextureCount();
    ASSERT_GE(shown, 1);

    a->transform()->SetLocalPosition(Vector3(2000, 0, 0));
    Frame();
    EXPECT_FALSE(a->imageLoaded);
    // Through the sprite the cache hands out, b's picture is still in use: it stays.
    std::shared_ptr<engine::Sprite> held = engine::Pictures::LoadSprite(kPicture);
    engine::Pictures::Release(kPicture);
    // The held sprite still refers to the picture, so nothing is freed although it has just been
    // released.
    EXPECT_EQ(engine::Pictures::ReleaseUnused(), 0);
    EXPECT_EQ(engine::Pictures::LoadedTextureCount(), shown);
    // Must go before b leaves the view; this reference would otherwise keep the texture in memory
    // and the count would not drop.
    held.reset();

    b->transform()->SetLocalPosition(Vector3(2000, 0, 0));
    Frame();
    EXPECT_EQ(engine::Pictures::LoadedTextureCount(), shown - 1) << "nothing holds it: the memory goes";
    // This is the centre, not the corner that Loader takes, so b returns 50 pixels left and down
    // of where it began, still in view.
    b->transform()->SetLocalPosition(Vector3(300, 400, 0));
    Frame();
    EXPECT_TRUE(b->imageLoaded);
    EXPECT_EQ(engine::Pictures::LoadedTextureCount(), shown) << "and comes back when needed";
}

TEST_F(ImageLoaders, AMissingPictureIsReportedOnce) {
    ImageLoader* loader = Loader({200, 400}, "tiles/NoSuchPicture");
    // Each round brings the loader into view and out again, so the missing picture is needed three
    // times, yet each message may appear only once. (250, 450) is the centre that Loader gave it.
    for (int i = 0; i < 3; ++i) {
        loader->transform()->SetLocalPosition(Vector3(250, 450, 0));
        Frame();
        loader->transform()->SetLocalPosition(Vector3(2000, 0, 0));
        Frame();
    }
    EXPECT_EQ(Logged("Failed to load sprite resource: \"tiles/NoSuchPicture\""), 1);
    EXPECT_EQ(Logged("no picture named \"tiles/NoSuchPicture\""), 1);
}

TEST_F(ImageLoaders, PreserveAspectFollowsATexturesShapeAndLeavesSpritesAlone) {
    const char* wide = "gallery/Sign_English"; // 512 x 224
    ImageLoader* raw = Loader({200, 400}, wide, true);
    raw->transform()->SetLocalScale(Vector3(1, 3, 1));
    // Added before the first load, because the scale is expected to follow from loading the
    // picture, with no call to PreserveAspect here.
    raw->gameObject()->AddComponent<PreserveAspect>();
    ASSERT_TRUE(raw->UpdateImageRequirement());
    // The rectangle is square, so the scale alone carries the shape. The height scale stays 3 and
    // the width becomes 512 / 224 * 3, about 6.86.
    EXPECT_FLOAT_EQ(raw->transform()->localScale().x, 512.0f / 224.0f * 3);
    EXPECT_FLOAT_EQ(raw->transform()->localScale().y, 3);

    ImageLoader* sprite = Loader({300, 400}, wide);
    sprite->transform()->SetLocalScale(Vector3(1, 3, 1));
    sprite->gameObject()->AddComponent<PreserveAspect>();
    ASSERT_TRUE(sprite->UpdateImageRequirement());
    // The same picture and starting scale as above, so the only difference is that an Image shows
    // it instead of a RawImage.
    EXPECT_FLOAT_EQ(sprite->transform()->localScale().x, 1) << "a sprite-based loader changes nothing";

    auto* unlocked = raw->gameObject()->GetComponent<PreserveAspect>();
    unlocked->lockHeight = false;
    raw->transform()->SetLocalScale(Vector3(1, 3, 1));
    unlocked->PreserveImageAspect();
    EXPECT_FLOAT_EQ(raw->transform()->localScale().x, 1);
    EXPECT_EQ(Logged("TODO!"), 1);
}

} // namespace
