// The core gallery as it ships: the start-up switches each leave their tile as the desktop calls for, the
// holder gets its object from a template as it wakes, a finger's upward swipe over the pad is recognised
// and a sideways one is not, and the old analytics component is kept across a scene load.
#include <gtest/gtest.h>

#include "core/SwipeDetector.h"
#include "core/TemplateInstantiator.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "services/AnalyticsIntegrationOLD.h"
#include "tests/support/MainSceneGame.h"

namespace {

class CoreGallery : public gametest::MainSceneGame {
protected:
    const char* SceneName() const override { return "CoreGallery"; }
    // A finger drawn across the pad by `by` screen pixels in `steps` frames.
    void Swipe(engine::Vector2 by, int steps) {
        const engine::Vector2 from = engine::UIRect::WorldBox(*Find("Canvas/SwipePad")->transform()).Center();
        engine::Input::FingerDown(gametest::kFinger, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            engine::Input::FingerMove(gametest::kFinger, from + by * (static_cast<float>(i) / steps));
            Frame();
        }
        engine::Input::FingerUp(gametest::kFinger, from + by);
        Frame();
    }
};

TEST_F(CoreGallery, TheSwitchesTheTemplateAndTheSwipeEachDoTheirJob) {
    ASSERT_TRUE(loaded);
    Frame(2);
    struct Tile {
        const char* name;
        bool shown; // on a desktop
    };
    for (const Tile& t : {Tile{"OffWhenRun", false}, Tile{"OffOnAndroid", true}, Tile{"OffOniOS", true},
                          Tile{"OffOnADevice", true}, Tile{"Trapper", true}})
        EXPECT_EQ(Find(std::string("Canvas/") + t.name)->activeSelf(), t.shown) << t.name;

    auto* holder = Find("Canvas/Holder")->GetComponent<TemplateInstantiator>();
    ASSERT_NE(holder->instance.Get(), nullptr);
    EXPECT_EQ(holder->instance->transform()->parent(), holder->transform());
    EXPECT_EQ(holder->instance->transform()->localPosition(), engine::Vector3()) << "placed at its holder";
    EXPECT_EQ(Find("Canvas/Holder/Made/Label")->GetComponent<engine::Label>()->text, "Made at wake");

    auto* swipe = Find("Canvas/SwipePad")->GetComponent<SwipeDetector>();
    Swipe({0, 400}, 8);
    EXPECT_GT(swipe->successCo, 0) << "an upward swipe counts";
    const int after = swipe->successCo;
    Swipe({400, 0}, 8);
    EXPECT_LT(swipe->successCo, after) << "a sideways one counts against";

    ASSERT_NE(AnalyticsIntegrationOLD::sInst, nullptr);
    app->world().LoadScene("ServicesGallery");
    Frame();
    EXPECT_NE(AnalyticsIntegrationOLD::sInst, nullptr) << "kept across the load";
    EXPECT_EQ(Errors(), "");
}

} // namespace
