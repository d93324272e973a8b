// The image gallery (scenes/ImageGallery.scene.json) as it ships: a long list whose rows hold a
// texture-based picture that keeps its shape and a sprite-based one; only the rows near the screen hold
// them, and scrolling trades the far ones for the near. With KINDLING_SCREENSHOT_DIR set, both ends are saved.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Pictures.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/PlayerScreens.h"
#include "ui/ImageLoader.h"

namespace {

class ImageGallery : public gametest::PlayerScreens {
protected:
    const char* SceneName() const override { return "ImageGallery"; }
    ImageLoader* Loader(int row, const char* part) const {
        engine::GameObject* obj = Find("Canvas/List/Viewport/Content/Row" + std::to_string(row) + "/" + part);
        return obj ? obj->GetComponent<ImageLoader>() : nullptr;
    }
};

TEST_F(ImageGallery, OnlyTheRowsNearTheScreenHoldTheirPicturesAndTexturesKeepTheirShape) {
    ASSERT_TRUE(loaded);
    Frame(3);
    ImageLoader* first = Loader(0, "Texture");
    ImageLoader* last = Loader(29, "Texture");
    ASSERT_TRUE(first && last && Loader(0, "Sprite"));
    EXPECT_TRUE(first->imageLoaded);
    EXPECT_TRUE(Loader(0, "Sprite")->imageLoaded);
    EXPECT_FALSE(last->imageLoaded);
    EXPECT_EQ(last->GetComponent<engine::RawImage>()->texture, "");
    // Row 0's picture is 512 x 224: its height scale kept, its width follows.
    std::shared_ptr<engine::Texture> sign = engine::Pictures::LoadTexture(first->imageName);
    ASSERT_TRUE(sign);
    EXPECT_FLOAT_EQ(first->transform()->localScale().x,
                    static_cast<float>(sign->width()) / static_cast<float>(sign->height()));
    EXPECT_FLOAT_EQ(first->transform()->localScale().y, 1);
    ASSERT_NO_FATAL_FAILURE(Shot("ImageGallery-Top"));

    auto* scroll = Find("Canvas/List")->GetComponent<engine::ScrollRect>();
    for (int step = 1; step <= 30; ++step) {
        scroll->SetVerticalNormalizedPosition(1 - static_cast<float>(step) / 30);
        Frame();
    }
    Frame(2);
    EXPECT_TRUE(last->imageLoaded) << "the last row at the bottom of the list";
    EXPECT_FALSE(first->imageLoaded);
    EXPECT_EQ(first->GetComponent<engine::RawImage>()->texture, "") << "the default picture back";
    EXPECT_EQ(Loader(0, "Sprite")->GetComponent<engine::Image>()->sprite, "");
    ASSERT_NO_FATAL_FAILURE(Shot("ImageGallery-Bottom"));
    EXPECT_EQ(Errors(), "");
}

} // namespace
