// The alpha fader over a list of targets and the full-screen colour fader.
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/app/App.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/AlphaAccessor.h"
#include "ui/FadeController.h"
#include "ui/UIFader.h"

namespace {

class Faders : public ::testing::Test {
protected:
    // Objects are created straight into this scene, so it has to exist before a test body runs.
    Faders() { app.world().CreateScene("Test"); }

    engine::App app{{.headless = true, .frameTime = 0.1f, .frames = -1}};
};

TEST_F(Faders, FadeControllerStopsOnArrivalAndForcesWhileStopped) {
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    panel->AddComponent<AlphaAccessor>();
    // Close enough to the 0.5 target that one 0.1 s frame reaches it, which shows the last step
    // being cut to land exactly and the component switching itself off.
    group->alpha = 0.45f;
    auto* fade = panel->AddComponent<FadeController>();
    fade->targetFade = 0.5f;

    app.RunFrame(0.1f);
    EXPECT_EQ(group->alpha, 0.5f) << "never past the target";
    EXPECT_FALSE(fade->enabled());

    fade->currSpeed = 2;
    fade->SetTarget(0, -1);
    EXPECT_TRUE(fade->enabled());
    EXPECT_EQ(fade->currSpeed, 2) << "-1 keeps the speed";
    app.RunFrame(0.1f);
    // The fade goes on from 0.5 at the kept speed: 0.5 - 2 * 0.1 = 0.3.
    EXPECT_FLOAT_EQ(group->alpha, 0.3f);

    fade->SetEnabled(false);
    // No frame runs after this call, so the alpha has to change inside it, with the component left
    // disabled and the flag cleared again.
    fade->ForceFade(1);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_FALSE(fade->forceFade);
    EXPECT_FALSE(fade->enabled());
}

struct FadeCase {
    const char* name;
    float fadeTime;
    float frame;
    bool fadeOut;
    float startValue;
    float value; // after one frame
    // 1 while the cover is rising, -1 while it is falling, 0 once the fade has ended.
    int fadeDir;
};

class FullScreenFade : public Faders, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FullScreenFade, OneFrame) {
    const FadeCase& c = GetParam();
    engine::GameObject* obj = engine::GameObject::Create("Fader");
    auto* image = obj->AddComponent<engine::Image>();
    auto* fader = obj->AddComponent<UIFader>();
    // SetFader is static and takes no fader, so sInst has to be this one as soon as the component
    // is added, before any frame.
    ASSERT_EQ(UIFader::sInst, fader);
    EXPECT_EQ(image->color, engine::Color::Black());
    fader->colours = {engine::Color(1, 1, 1), engine::Color(1, 0, 0)};
    // One curve for two colours, and colour 1 is the one used below. The curve is a straight line
    // from 0 to 1, so the alpha can be compared directly with fadeValue.
    fader->fadeStyle = {engine::AnimationCurve::Linear(0, 0, 1, 1)};
    fader->fadeValue = c.startValue;

    UIFader::SetFader(c.fadeOut, 1, c.fadeTime, false);
    app.RunFrame(c.frame);
    EXPECT_FLOAT_EQ(fader->fadeValue, c.value);
    EXPECT_EQ(fader->fadeDir, c.fadeDir);
    // A frame of no length pins down only the value and the direction, not the colour.
    if (c.frame > 0) {
        EXPECT_FLOAT_EQ(image->color.a, c.value) << "one curve serves every colour";
        EXPECT_EQ(image->color.g, 0) << "colour 1";
    }
}

// With a fade time of 1 s the value moves by the frame's seconds: 1 - 0.05 = 0.95. A 0.2 s frame
// counts as only 1/15 s. A fade time of 0 jumps to the end value and leaves the direction at 0.
INSTANTIATE_TEST_SUITE_P(Cases, FullScreenFade,
                         ::testing::Values(FadeCase{"LongFrameIsCapped", 1, 0.2f, true, 0, 1.0f / 15.0f, 1},
                                           FadeCase{"FadeInGoesDown", 1, 0.05f, false, 1, 0.95f, -1},
                                           FadeCase{"ZeroFadeTimeEndsAtOnce", 0, 0.05f, true, 0, 1, 0},
                                           FadeCase{"ZeroFrameMovesNothing", 0, 0, true, 0.5f, 0.5f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Faders, UIFaderEndsCoveringOrSwitchedOff) {
    engine::GameObject* obj = engine::GameObject::Create("Fader");
    obj->AddComponent<engine::Image>();
    auto* fader = obj->AddComponent<UIFader>();
    fader->fadeTime = 0.1f;

    UIFader::SetFader(true, true);
    // Two frames of 0.05 s cover the 0.1 s fade; the third is spare and shows that the end state
    // holds.
    for (int i = 0; i < 3; ++i) app.RunFrame(0.05f);
    EXPECT_TRUE(UIFader::IsFinished());
    EXPECT_TRUE(obj->activeSelf()) << "a finished fade out stays covering";
    EXPECT_EQ(fader->fadeValue, 1);

    // Starts from the covering state left by the fade out, so the two halves cannot be swapped.
    // The fader counts as unfinished at once, before a frame runs.
    UIFader::SetFader(false);
    EXPECT_FALSE(UIFader::IsFinished());
    for (int i = 0; i < 3; ++i) app.RunFrame(0.05f);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(fader->fadeValue, 0);
}

} // namespace
