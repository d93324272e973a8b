// The screen helpers' gallery as it ships, driven by taps as a developer would: ShowHide switches its panel
// off as it wakes and hides and shows the pop-up through its state machine; the fade buttons move the
// picture's alpha through the FadeController that scene data binds; the pointer catchers answer under a
// canvas group that lets pointers through and outside their mask.
#include <gtest/gtest.h>

#include <vector>

#include "core/Touchable.h"
#include "engine/anim/Animator.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"
#include "tests/support/MainSceneGame.h"
#include "ui/FadeController.h"
#include "ui/ScreenManager.h"
#include "ui/UIFader.h"

namespace {

// The tests share one pattern: tap a button, check what changed at once, then run enough frames
// for the clip, fade or slide to end and check where it came to rest. Checking before and after
// tells a gradual change from a jump.
class ScreenGallery : public gametest::MainSceneGame {
protected:
    const char* SceneName() const override { return "ScreenGallery"; }

    // Paths here start below Canvas, while Tap takes the full path with "Canvas/" in front.
    // Switched-off objects are found too, which the checks on hidden panels rely on. A missing
    // canvas or child gives null, and most callers use the result unchecked, so renaming an object
    // in the scene means renaming it here.
    engine::GameObject* Child(const std::string& path) const {
        engine::GameObject* canvas = Find("Canvas");
        engine::Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    float Alpha(const std::string& path) const {
        engine::GameObject* obj = Child(path);
        // A missing object reads as -1, which no real alpha equals, so a comparison fails instead
        // of crashing. An object that is found must carry a CanvasGroup.
        return obj ? obj->GetComponent<engine::CanvasGroup>()->alpha : -1;
    }
    // The topmost pointer target at a point of the screen.
    engine::GameObject* HitAt(engine::Vector2 at) const {
        // Layout is brought up to date before the raycast, so the hits match the rectangles that
        // the callers measure with WorldBox.
        engine::UILayout::UpdateGeometry();
        std::vector<engine::RaycastResult> hits;
        engine::EventSystem::current()->RaycastAll(at, hits);
        return hits.empty() ? nullptr : hits.front().gameObject.Get();
    }
};

TEST_F(ScreenGallery, ShowHideSwitchesItsPanelOffAtWakeAndHidesAndShowsThePopUpThroughItsClips) {
    // Stops the test when the scene did not load, before any lookup below is dereferenced.
    ASSERT_TRUE(loaded);
    Frame();
    ASSERT_NE(Child("HiddenAtStart"), nullptr);
    EXPECT_FALSE(Child("HiddenAtStart")->activeSelf()) << "switched off as it woke";
    engine::GameObject* popup = Child("Popup");
    auto* animator = popup->GetComponent<engine::Animator>();

    ASSERT_TRUE(Tap("Canvas/HidePopup"));
    EXPECT_TRUE(popup->activeSelf()) << "the clip, not the switch, hides it";
    EXPECT_EQ(animator->CurrentStateName(), "Hide");
    // The pointers to the pop-up and its animator stay good across this, because hiding switches
    // the object off without destroying it.
    Frame(20);
    EXPECT_FALSE(popup->activeSelf()) << "its hide clip ends switched off";

    // Off, its machine is not live: shown by switching it on, whole.
    ASSERT_TRUE(Tap("Canvas/ShowPopup"));
    EXPECT_TRUE(popup->activeSelf());
    // Read straight after the tap, with no frames in between, so a pop-up that came back still
    // faded by its hide clip would fail here.
    EXPECT_FLOAT_EQ(Alpha("Popup"), 1);
    // On, the trigger plays its show clip.
    ASSERT_TRUE(Tap("Canvas/ShowPopup"));
    EXPECT_EQ(animator->CurrentStateName(), "Show");
    EXPECT_EQ(Errors(), "");
}

TEST_F(ScreenGallery, TheFadeButtonsMoveThePictureThroughItsBoundFadeController) {
    ASSERT_TRUE(loaded);
    Frame();
    engine::GameObject* faded = Child("Faded");
    auto* fader = faded->GetComponent<FadeController>();
    auto* image = faded->GetComponent<engine::Image>();
    ASSERT_TRUE(Tap("Canvas/FadeOut"));
    EXPECT_TRUE(fader->enabled());
    EXPECT_FLOAT_EQ(fader->targetFade, 0);
    EXPECT_FLOAT_EQ(fader->currSpeed, 2) << "the speed the scene set";
    EXPECT_GT(image->color.a, 0) << "a fade, not a jump";
    Frame(40);
    // The comparison is for equality, so the fade has to land on its target and not merely come
    // near it.
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_FALSE(fader->enabled()) << "it stops once there";
    // The controller has switched itself off by now, so this second fade also shows that a tap
    // sets it running again.
    ASSERT_TRUE(Tap("Canvas/FadeIn"));
    Frame(40);
    EXPECT_FLOAT_EQ(image->color.a, 1);
}

TEST_F(ScreenGallery, TheSpotsStepOnTheSwitchShowsItsTickAndTheFaderCoversAndUncovers) {
    ASSERT_TRUE(loaded);
    Frame(2);
    // Reads the buttons afresh on each call, in child order, so the same lambda serves before and
    // after a step. A lit spot is one whose button is interactable.
    auto lit = [&] {
        std::vector<bool> spots;
        for (engine::Transform* spot : Child("Spots")->transform()->children())
            spots.push_back(spot->gameObject()->GetComponent<engine::Button>()->interactable);
        return spots;
    };
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, false, false, false})) << "the first two of five";
    ASSERT_TRUE(Tap("Canvas/NextSpot"));
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true, false, false}));
    // Index 4 is the last of the five spots. Without a layout spreading them, the first and last
    // could share one position.
    EXPECT_NE(Child("Spots/Spot")->transform()->position(), Child("Spots")->transform()->GetChild(4)->position())
        << "laid out in a row";

    EXPECT_FALSE(Child("Switch/Tick")->activeSelf());
    ASSERT_TRUE(Tap("Canvas/Switch"));
    EXPECT_TRUE(Child("Switch/Tick")->activeSelf()) << "the handler gave the toggle's state to the tick";
    // The second tap shows that the tick follows the toggle both ways and is not just switched on.
    ASSERT_TRUE(Tap("Canvas/Switch"));
    EXPECT_FALSE(Child("Switch/Tick")->activeSelf());

    engine::GameObject* cover = Child("Fader");
    auto* fader = cover->GetComponent<UIFader>();
    EXPECT_FALSE(cover->activeSelf()) << "off until a fade starts";
    ASSERT_TRUE(Tap("Canvas/Cover"));
    EXPECT_TRUE(cover->activeSelf());
    Frame(40);
    EXPECT_FLOAT_EQ(fader->fadeValue, 1);
    // The fade value and the picture's alpha are on different scales: at fade value 1 the alpha
    // stands at 0.85.
    EXPECT_NEAR(cover->GetComponent<engine::Image>()->color.a, 0.85f, 1e-4f) << "the style's alpha at covered";
    ASSERT_TRUE(Tap("Canvas/Uncover")) << "pointers pass through the cover";
    Frame(40);
    EXPECT_FLOAT_EQ(fader->fadeValue, 0);
    EXPECT_FALSE(cover->activeSelf()) << "a finished fade in switches it off";
    EXPECT_EQ(Errors(), "");
}

TEST_F(ScreenGallery, TheForwardAndBackwardSwapsSlideThePagesOutAndIn) {
    ASSERT_TRUE(loaded);
    Frame(2);
    engine::GameObject* a = Child("Pages/PageA");
    engine::GameObject* b = Child("Pages/PageB");
    auto state = [](engine::GameObject* page) { return page->GetComponent<engine::Animator>()->CurrentStateName(); };
    auto x = [](engine::GameObject* page) { return page->transform()->rect()->anchoredPosition.x; };
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf()) << "the manager keeps only its start page on";

    ASSERT_TRUE(Tap("Canvas/Back")); // A becomes the current page, sliding in from the left
    EXPECT_EQ(state(a), "BackwardIn");
    // Lets A finish sliding in, so that the forward swap starts from a page at rest.
    Frame(30);
    ASSERT_TRUE(Tap("Canvas/Forward"));
    EXPECT_EQ(state(a), "ForwardOut");
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(state(b), "ForwardIn");
    EXPECT_GT(x(b), 0) << "B comes in from the right";
    // The outgoing page is switched off once its slide is over, by the manager's routine.
    engine::StartRoutine(a->GetComponent<engine::Animator>(),
                         ScreenManager::TurnOffWhenAnimFinished(a->GetComponent<engine::Animator>()));
    Frame(10);
    EXPECT_TRUE(a->activeSelf()) << "still sliding";
    // With the ten frames above this makes thirty, so the checks place the switch-off after frame
    // 10 and no later than frame 30.
    Frame(20);
    EXPECT_FALSE(a->activeSelf()) << "A slid out to the left and was switched off";
    EXPECT_FLOAT_EQ(x(b), 0);

    ASSERT_TRUE(Tap("Canvas/Back"));
    EXPECT_EQ(state(b), "BackwardOut");
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(state(a), "BackwardIn");
    EXPECT_LT(x(a), 0) << "A comes back from the left";
    Frame(30);
    EXPECT_TRUE(b->activeSelf()) << "left on, out of the strip's view, without the routine";
    // A page rests at x 0 while it is current. B, sent back, ends at 1000 on the right, the side
    // it came in from.
    EXPECT_FLOAT_EQ(x(b), 1000);
    EXPECT_FLOAT_EQ(x(a), 0);
    EXPECT_EQ(Errors(), "");
}

TEST_F(ScreenGallery, PointerCatchersAnswerWhateverTheirParentsFilter) {
    ASSERT_TRUE(loaded);
    Frame();
    engine::GameObject* passThrough = Child("PassThrough/Catcher");
    engine::GameObject* clipped = Child("Clip/Catcher");
    ASSERT_TRUE(passThrough && clipped);
    EXPECT_EQ(HitAt(engine::UIRect::WorldBox(*passThrough->transform()).Center()), passThrough)
        << "under a canvas group that lets pointers through";
    // The catcher reaches past its mask on both sides; a point right of the mask, inside the catcher.
    const engine::Rect mask = engine::UIRect::WorldBox(*Child("Clip")->transform());
    const engine::Rect catcher = engine::UIRect::WorldBox(*clipped->transform());
    // With the mask's right edge at 300 and the catcher's at 400, x is 350, halfway between them,
    // and y is the mask's middle. The catcher must reach further right than the mask, or the point
    // would not lie outside the clip.
    const engine::Vector2 outside((mask.XMax() + catcher.XMax()) / 2, mask.y + mask.height / 2);
    EXPECT_EQ(HitAt(outside), clipped) << "outside its mask's clip";
    EXPECT_EQ(HitAt(engine::UIRect::WorldBox(*Child("FadeOut")->transform()).Center()), Child("FadeOut"))
        << "a plain button answers as before";
}

} // namespace
