// Scroll views: normalised positions (vertical 1 at the top), inertia, elastic and clamped ends, and the
// sums that could divide by zero (no range to scroll, no time passed).
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRect.h"
#include "tests/support/UIFixture.h"

using namespace engine;

namespace {

// A 200 x 200 viewport with a content 200 wide and 1000 tall hanging from its top.
class Scrolling : public UIFixture {
protected:
    Scrolling() {
        view = Box("View", 300, 200, 200, 200);
        view->AddComponent<Image>();
        view->AddComponent<Mask>();
        scroll = view->AddComponent<ScrollRect>();
        content = Rect("Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}, view);
        scroll->content = content;
        Frame();
    }
    float ContentY() const { return content->transform()->rect()->anchoredPosition.y; }
    void SetContentY(float y) { UIRect::SetAnchoredPosition(*content->transform(), {0, y}); }

    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(Scrolling, VerticalNormalisedPositionIsOneAtTheTop) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    struct Case {
        float normalised, contentY;
    };
    for (Case c : {Case{0, 800}, Case{0.5f, 400}, Case{1, 0}, Case{0.25f, 600}}) {
        scroll->SetVerticalNormalizedPosition(c.normalised);
        EXPECT_FLOAT_EQ(ContentY(), c.contentY) << "at " << c.normalised;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalised, 1e-5f);
    }
    SetContentY(-100); // pulled down past the top
    EXPECT_GT(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(Scrolling, NothingToScrollThroughReadsAnEndAndIgnoresWrites) {
    // The content is exactly as wide as the view: the horizontal range is empty.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    scroll->SetHorizontalNormalizedPosition(0.7f);
    EXPECT_FLOAT_EQ(content->transform()->rect()->anchoredPosition.x, 0);

    // A content shorter than the view: no vertical range either.
    content->transform()->rect()->sizeDelta.y = 150;
    scroll->SetVerticalNormalizedPosition(0.3f);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    float n = scroll->verticalNormalizedPosition();
    EXPECT_TRUE(n == 0 || n == 1) << n;

    scroll->SetVerticalNormalizedPosition(NAN);
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(Scrolling, InertiaCarriesTheContentAndDecelerates) {
    scroll->SetVelocity({0, 1000});
    scroll->Advance(0.1f);
    float v1 = scroll->velocity().y;
    EXPECT_NEAR(v1, 1000 * std::pow(0.135f, 0.1f), 0.5f);
    EXPECT_NEAR(ContentY(), v1 * 0.1f, 0.01f);

    scroll->Advance(0.1f);
    EXPECT_LT(scroll->velocity().y, v1);

    for (int i = 0; i < 600; ++i) scroll->Advance(1.0f / 60.0f);
    EXPECT_EQ(scroll->velocity(), Vector2()) << "comes to rest";
    EXPECT_LE(ContentY(), 800.5f) << "and springs back inside the end";

    scroll->inertia = false;
    SetContentY(300);
    scroll->SetVelocity({0, 500});
    scroll->Advance(0.1f);
    EXPECT_FLOAT_EQ(ContentY(), 300) << "without inertia nothing carries on";
}

TEST_F(Scrolling, ZeroOrNegativeFrameTimeDoesNothing) {
    SetContentY(-100);
    scroll->SetVelocity({0, 300});
    for (float dt : {0.0f, -0.5f}) {
        scroll->Advance(dt);
        EXPECT_FLOAT_EQ(ContentY(), -100);
        EXPECT_EQ(scroll->velocity(), Vector2(0, 300));
    }
    // A whole frame of zero length, with a finger dragging, measures no speed.
    TouchDown({400, 300});
    Input::FingerMove(1, {400, 340});
    Time::BeginFrame(0);
    Input::BeginFrame();
    EventSystem::Process();
    world.LateUpdate();
    EXPECT_TRUE(std::isfinite(scroll->velocity().y));
}

TEST_F(Scrolling, ElasticEndsSpringBackClampedEndsStop) {
    SetContentY(-100);
    float last = -100;
    for (int i = 0; i < 10; ++i) {
        scroll->Advance(1.0f / 60.0f);
        EXPECT_GE(ContentY(), last) << "moves back towards the top only";
        EXPECT_LE(ContentY(), 0) << "never past it";
        last = ContentY();
    }
    for (int i = 0; i < 120; ++i) scroll->Advance(1.0f / 60.0f);
    EXPECT_NEAR(ContentY(), 0, 0.01f);

    scroll->movementType = ScrollRect::MT_CLAMPED;
    SetContentY(900);
    scroll->Advance(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(ContentY(), 800) << "at once";

    scroll->movementType = ScrollRect::MT_UNRESTRICTED;
    SetContentY(900);
    scroll->Advance(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(ContentY(), 900);
}

TEST_F(Scrolling, DragFollowsTheFingerRubberBandsPastTheEndAndFlings) {
    int changes = 0;
    scroll->onValueChanged.AddListener([&] { ++changes; });
    TouchDown({400, 300});
    TouchMove({400, 320}); // past the 10 pixel threshold: the drag begins here
    TouchMove({400, 380});
    EXPECT_TRUE(scroll->dragging());
    EXPECT_FLOAT_EQ(ContentY(), 60) << "from where the drag began";
    EXPECT_GT(changes, 0);

    TouchMove({400, 400});
    TouchUp({400, 400});
    EXPECT_FALSE(scroll->dragging());
    float released = ContentY();
    EXPECT_GT(scroll->velocity().y, 0) << "the finger's speed carries over";
    Frame();
    EXPECT_GT(ContentY(), released);

    // Pulled down past the top, the content lags further and further behind the finger.
    SetContentY(0);
    scroll->StopMovement();
    TouchDown({400, 300});
    TouchMove({400, 290});
    TouchMove({400, 200});
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), -90) << "less than the finger's 90";
    TouchUp({400, 200});
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(ContentY(), 0, 0.5f) << "and springs back once let go";
}

} // namespace
