// Pointers on the UI: what a pointer is over (from the frame of its press), clicks, drags that take the
// press away from a button, canvas groups, masks and canvas order.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRect.h"
#include "tests/support/UIFixture.h"

using namespace engine;

namespace {

// Asks the event system, from its Update (phase 4), what each pointer is over.
class OverProbe : public Component {
public:
    // One entry is added per Update, so after a clear() the index counts frames.
    std::vector<bool> finger0, mouse;

protected:
    void Update() override {
        finger0.push_back(EventSystem::current()->IsPointerOverGameObject(0));
        mouse.push_back(EventSystem::current()->IsPointerOverGameObject(-1));
    }
};

class Events : public UIFixture {
protected:
    // The base fixture is built first, so its canvas is there for the button. The button covers
    // 100 to 300 by 100 to 200, which is why (150, 150) hits it throughout these tests.
    Events() {
        probe = GameObject::Create("Probe")->AddComponent<OverProbe>();
        button = MakeButton("Button", 100, 100, 200, 100);
    }

    Button* MakeButton(const char* name, float x, float y, float w, float h, GameObject* parent = nullptr) {
        GameObject* obj = Box(name, x, y, w, h, parent);
        obj->AddComponent<Image>();
        auto* b = obj->AddComponent<Button>();
        // The listener holds plain pointers to the fixture and the object, so both must exist
        // whenever a click is raised. The name is read at the click.
        b->onClick.AddListener([this, obj] { clicks.push_back(obj->name()); });
        return b;
    }

    OverProbe* probe = nullptr;
    Button* button = nullptr;
    std::vector<std::string> clicks;
};

// TouchDown and TouchUp each run one frame of their own: after the clear, entry 0 is the press,
// entry 1 the release and entry 2 the plain Frame().
TEST_F(Events, PointerIsOverTheUiInTheFrameOfItsPress) {
    Frame();
    probe->finger0.clear();
    TouchDown({150, 150});
    ASSERT_EQ(probe->finger0.size(), 1u);
    EXPECT_TRUE(probe->finger0[0]) << "already in the press frame, not one frame late";
    TouchUp({150, 150});
    EXPECT_TRUE(probe->finger0[1]) << "and in the frame of the release, at the release point";
    Frame();
    EXPECT_FALSE(probe->finger0[2]) << "a lifted finger is over nothing";

    TouchDown({600, 500});
    EXPECT_FALSE(probe->finger0.back()) << "a press beside the button";
}

// Hovering is enough for the mouse, with no button held. Finger 0 stays off the UI because no
// touch has begun.
TEST_F(Events, MouseIsPointerMinusOne) {
    Input::MouseMove({120, 120});
    Frame();
    EXPECT_TRUE(probe->mouse.back());
    EXPECT_FALSE(probe->finger0.back());
    Input::MouseMove({700, 120});
    Frame();
    EXPECT_FALSE(probe->mouse.back());
}

TEST_F(Events, ReleaseOverThePressedButtonClicks) {
    Tap({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});

    TouchDown({150, 150});
    TouchMove({157, 150}); // within the drag threshold, and nothing here drags anyway
    TouchUp({157, 150});
    EXPECT_EQ(clicks.size(), 2u);

    TouchDown({150, 150});
    TouchMove({500, 500});
    TouchUp({500, 500});
    EXPECT_EQ(clicks.size(), 2u) << "released away from the button";

    // The move and the press may share a frame, but press and release each get their own, so that
    // both changes are seen.
    Input::MouseMove({150, 150});
    Input::MouseButton(0, true);
    Frame();
    Input::MouseButton(0, false);
    Frame();
    EXPECT_EQ(clicks.size(), 3u) << "the mouse clicks too";
}

// Selection follows the press and outlives the release: it is still set after the whole tap, until
// a press lands where there is no UI.
TEST_F(Events, APressSelectsWhatItPressedAndAPressOnNothingClearsIt) {
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
    Tap({150, 150});
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), button->gameObject());
    Tap({500, 500});
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
}

TEST_F(Events, ADragOnAScrollViewCancelsThePressOnAButtonInIt) {
    GameObject* view = Box("View", 400, 100, 300, 400);
    view->AddComponent<Image>();
    view->AddComponent<Mask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    // The content hangs from the view's top at y 500 and is 1200 high, so its lower edge is at
    // -700. An item 1000 above that edge starts at 300 on screen.
    GameObject* content = Rect("Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200}, view);
    scroll->content = content;
    scroll->horizontal = false;
    Button* item = MakeButton("Item", 50, 1000, 200, 100, content); // 450..650 x 300..400 on screen
    Frame();

    struct Case {
        const char* name;
        float move; // pixels upwards before the release
        bool clicks;
    };
    // Eight pixels still count as a click, while 60 start a drag in the first half step of 30.
    for (const Case& c : {Case{"still", 0, true}, Case{"under the threshold", 8, true}, Case{"a drag", 60, false}}) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        // Offset and leftover speed are both reset, so no case depends on the one before it.
        // Otherwise the item could have moved away from the press point.
        UIRect::SetAnchoredPosition(*content->transform(), {0, 0});
        scroll->StopMovement();
        TouchDown({500, 350});
        EXPECT_TRUE(item->isPointerDown());
        TouchMove({500, 350 + c.move * 0.5f});
        TouchMove({500, 350 + c.move});
        // Checked while the finger is still down, so the press must end with the start of the drag
        // and not with the release.
        EXPECT_EQ(item->isPointerDown(), c.clicks) << "the drag ends the button's press at once";
        TouchUp({500, 350 + c.move});
        EXPECT_EQ(clicks.empty(), !c.clicks);
        if (!c.clicks) {
            EXPECT_GT(content->transform()->rect()->anchoredPosition.y, 30) << "the content followed";
        }
    }
}

// Back has an image but no button. A press that passes through the button lands on it and records
// no click.
TEST_F(Events, CanvasGroupsBlockOrPassPointersAndDisableControls) {
    GameObject* back = Box("Back", 0, 0, 800, 600);
    back->transform()->SetAsFirstSibling(); // drawn first: behind the button
    back->AddComponent<Image>();
    auto* group = button->gameObject()->AddComponent<CanvasGroup>();

    group->blocksRaycasts = false;
    TouchDown({150, 150});
    // Read before the release, while the pointer still has its current hit.
    EXPECT_EQ(events->GetPointer(0)->pointerCurrentRaycast.gameObject.Get(), back) << "passes to what lies behind";
    TouchUp({150, 150});
    EXPECT_TRUE(clicks.empty());

    group->blocksRaycasts = true;
    // Only the group is switched off here. IsInteractable() must take it into account even though
    // the button's own flag is untouched.
    group->interactable = false;
    Tap({150, 150});
    EXPECT_TRUE(clicks.empty()) << "not interactable";
    EXPECT_TRUE(probe->finger0.back()) << "but still over the UI";
    EXPECT_FALSE(button->IsInteractable());

    group->interactable = true;
    Tap({150, 150});
    EXPECT_EQ(clicks.size(), 1u);
}

// The covering canvas fills the screen. It takes no pointers until it has a ray caster, and then
// the sorting order decides which of the two canvases wins.
TEST_F(Events, OnlyCanvasesWithARaycasterAreHitAndTheHigherSortingOrderWins) {
    GameObject* over = GameObject::Create("Over");
    auto* overCanvas = over->AddComponent<Canvas>();
    MakeButton("Cover", 0, 0, 800, 600, over);
    Tap({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"}) << "the covering canvas has no ray caster";

    over->AddComponent<GraphicRaycaster>();
    clicks.clear();
    Tap({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"Cover"}) << "enabled later, drawn on top";

    // An order of -1 puts the cover behind the fixture's canvas, so the same tap reaches the first
    // button again.
    overCanvas->sortingOrder = -1;
    clicks.clear();
    Tap({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

// The view has no image, yet its mask still limits where its children can be hit. Both taps lie on
// the button, but only x 650 is inside the mask's 400 to 700.
TEST_F(Events, MasksClipPointersAndSwitchedOffObjectsAreNotHit) {
    GameObject* view = Box("View", 400, 100, 300, 200);
    view->AddComponent<Mask>();
    MakeButton("Half", 200, 0, 200, 100, view); // 600..800 on screen; the mask ends at 700
    Tap({650, 150});
    Tap({750, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"Half"}) << "the part outside the mask is not hit";

    button->gameObject()->SetActive(false);
    TouchDown({150, 150});
    EXPECT_FALSE(probe->finger0.back());
}

TEST_F(Events, ToggleFlipsOnClickAndReportsEachChange) {
    GameObject* obj = Box("Toggle", 400, 100, 50, 50);
    obj->AddComponent<Image>();
    GameObject* mark = Box("Mark", 0, 0, 50, 50, obj);
    auto* check = mark->AddComponent<Image>();
    // Keeps the mark from taking the hit, as it covers the whole toggle.
    check->raycastTarget = false;
    auto* toggle = obj->AddComponent<Toggle>();
    toggle->graphic = check;
    std::vector<bool> seen;
    // The listener reads isOn() itself, so the new value must be stored before the event is
    // raised. The toggle starts on, hence false and then true.
    toggle->onValueChanged.AddListener([&] { seen.push_back(toggle->isOn()); });
    Tap({420, 120});
    Tap({420, 120});
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(seen.size(), 2u);
    // The silent setter skips the listeners but still updates the mark, and does so without
    // waiting for a frame.
    EXPECT_FLOAT_EQ(check->tint().a, 0) << "the check mark hides through its tint";
    EXPECT_EQ(check->color, Color::White()) << "its colour stays the game's";
}

// The value is the distance along the track over its length, times the range: 50 of 200 pixels on
// a range of 10 gives 2.5, and 53 gives 2.65.
TEST_F(Events, SliderFollowsThePressAndDragAlongItsTrack) {
    GameObject* track = Box("Track", 400, 100, 200, 20); // 400..600 on screen
    track->AddComponent<Image>();
    auto* slider = track->AddComponent<Slider>();
    // The fill is sized through its anchors: at the full value anchorMax.x reaches 1, the end of
    // the track.
    GameObject* fill = Rect("Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, track);
    slider->fillRect = fill;
    slider->maxValue = 10;
    int changes = 0;
    slider->onValueChanged.AddListener([&] { ++changes; });

    TouchDown({450, 110});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f) << "a press sets the value where it lands";
    TouchMove({453, 110}); // under the drag threshold, yet a slider drags at once
    EXPECT_FLOAT_EQ(slider->value(), 2.65f);
    TouchMove({900, 110});
    EXPECT_FLOAT_EQ(slider->value(), 10) << "held to the end";
    EXPECT_FLOAT_EQ(fill->transform()->rect()->anchorMax.x, 1);
    TouchUp({900, 110});
    // One change each for 2.5, 2.65 and 10. The release at the same point adds none.
    EXPECT_EQ(changes, 3);

    slider->wholeNumbers = true;
    // The distance now counts from the right end: (600 - 450) / 200 is 0.75, or 7.5 of 10.
    slider->direction = Slider::D_RIGHT_TO_LEFT;
    TouchDown({450, 110});
    TouchUp({450, 110});
    EXPECT_FLOAT_EQ(slider->value(), 8) << "7.5 from the right, rounded";

    slider->minValue = slider->maxValue = 10; // no range: no division by it
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);
    slider->SetNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // With no length the pointer's place cannot be divided by it. The value must stay at 10 and
    // not become NaN.
    track->transform()->rect()->sizeDelta = {0, 20}; // a track of no length
    TouchDown({400, 110});
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

// Pointer ids are handed out in order of arrival: the raw finger 7 becomes pointer 0, and the next
// touch becomes pointer 1.
TEST_F(Events, ASecondFingerAndAVanishedFingerAreTrackedApart) {
    Input::FingerDown(7, {700, 500});
    Frame();
    TouchDown({150, 150}); // finger id 1 now
    const PointerEventData* second = events->GetPointer(1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(events->IsPointerOverGameObject(1));
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
    EXPECT_FALSE(events->IsPointerOverGameObject(42)) << "an id out of range is over nothing";

    // The finger was still over the button, so an ordinary release would have clicked. A cancel
    // has to end the press without one.
    Input::FocusLost(); // every touch is cancelled: no click
    Frame();
    Frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(button->isPointerDown());
}

} // namespace
