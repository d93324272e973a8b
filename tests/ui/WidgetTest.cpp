// The small widgets the screens are built from: rating bars, two-state buttons, spot rows and the toggle
// relay.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUITypes.h"
#include "engine/ui/Toggle.h"
#include "ui/RatingBar.h"
#include "ui/RegisterUIScreenTypes.h"
#include "ui/SpotManager.h"
#include "ui/ToggleButton.h"
#include "ui/ToggleEventHandler.h"

namespace {

// A bare world with one scene and no App, so nothing runs frames: tests call RunPendingStarts or
// EndOfFrame themselves when they depend on that step.
class Widgets : public ::testing::Test {
protected:
    Widgets() {
        engine::RegisterUITypes();
        RegisterUIScreenTypes();
        world.CreateScene("Test");
    }
    engine::World world;
};

// Must differ from white, the colour of a selected button, or the colour check could not tell the
// two states apart.
constexpr engine::Color kGrey{0.3f, 0.3f, 0.3f, 1};

struct RatingCase {
    const char* name;
    // Decides what pressing the button that already sets the rating does: presses {2, 2} end at 0
    // when true and at 3 when false.
    bool clearOnRepeatClick;
    std::vector<int> presses; // button indices; one that names no button goes to ButtonPressed directly
    // Expected result, one more than the index of the last press that counted; 0 means nothing is
    // selected.
    int rating;
};

class RatingBarPresses : public Widgets, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingBarPresses, SelectClearAndColour) {
    const RatingCase& c = GetParam();
    engine::GameObject* row = engine::GameObject::Create("Row");
    auto* bar = row->AddComponent<RatingBar>();
    bar->deselectedColour = kGrey;
    bar->clearOnRepeatClick = c.clearOnRepeatClick;
    std::vector<engine::Button*> buttons;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* obj = engine::GameObject::Create("Star" + std::to_string(i), row->transform());
        obj->AddComponent<engine::Image>();
        buttons.push_back(obj->AddComponent<engine::Button>());
        bar->ratingButtons.emplace_back(buttons.back());
    }
    // Comes after the list is filled, so that whatever the bar does at start finds all five
    // buttons.
    world.RunPendingStarts();

    for (int press : c.presses) {
        // A real button is pressed so that its link to the bar is tested too. 5 and -1 would index
        // outside the vector, so they are handed to the bar itself.
        if (press >= 0 && press < 5) buttons[press]->Press();
        else bar->ButtonPressed(press);
    }
    EXPECT_EQ(bar->GetRating(), c.rating);
    // The colours must agree with the rating: at 3, buttons 0 to 2 are white and 3 and 4 are grey.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(buttons[i]->GetComponent<engine::Image>()->color, i < c.rating ? engine::Color::White() : kGrey)
            << "button " << i;
}

// LaterPressMoves goes through ratings 3, 5 and 1: pressing a lower button moves the rating down
// and does not count as a repeat. IndexOutsideIgnored reaches 2 with press 1 and must keep it
// through 5 and -1.
INSTANTIATE_TEST_SUITE_P(Cases, RatingBarPresses,
                         ::testing::Values(RatingCase{"Untouched", true, {}, 0},
                                           RatingCase{"PressSelectsUpToIt", true, {2}, 3},
                                           RatingCase{"RepeatClears", true, {2, 2}, 0},
                                           RatingCase{"RepeatKeepsWithoutClearing", false, {2, 2}, 3},
                                           RatingCase{"LaterPressMoves", true, {2, 4, 0}, 1},
                                           RatingCase{"IndexOutsideIgnored", true, {1, 5, -1}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Widgets, ToggleButtonReportsTheFlipAndLeavesTheLookToItsOwner) {
    engine::GameObject* obj = engine::GameObject::Create("Music");
    auto* toggle = obj->AddComponent<ToggleButton>();
    engine::GameObject* off = engine::GameObject::Create("Off", obj->transform());
    engine::GameObject* on = engine::GameObject::Create("On", obj->transform());
    toggle->buttonOff = off;
    toggle->buttonOn = on;

    toggle->OnToggle(); // no owner yet: only the state flips
    EXPECT_TRUE(toggle->isOn);

    std::vector<bool> told;
    // Sets the state and the listener together. The lambda holds told by reference, so told has to
    // outlive every toggle that follows.
    toggle->InitaliseButton(true, [&](bool isOn) { told.push_back(isOn); });
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(on->activeSelf());

    toggle->OnToggle();
    // A single entry shows that InitaliseButton did not call the listener, and false that the
    // listener gets the state after the flip.
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_TRUE(on->activeSelf()) << "the owner refreshes the look";
    // Only this call brings the two child objects into line with isOn after a flip.
    toggle->UpdateButton();
    EXPECT_TRUE(off->activeSelf());
    EXPECT_FALSE(on->activeSelf());
}

struct SpotCase {
    const char* name;
    bool singleSpot;
    // With singleSpot false this is how many spots are lit from the left; with it true, the
    // zero-based index of the one lit spot. So 3 lights spots 0 to 2, or spot 3 alone.
    int value;
    bool next; // NextSpot before looking
    std::vector<bool> lit;
};

class SpotRow : public Widgets, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(SpotRow, LightsByValue) {
    const SpotCase& c = GetParam();
    engine::GameObject* row = engine::GameObject::Create("Dots");
    auto* spots = row->AddComponent<SpotManager>();
    spots->singleSpot = c.singleSpot;
    spots->value = c.value;
    // These children exist before the pending starts run, and no template is set, so the row works
    // with the buttons it already has.
    for (int i = 0; i < 5; ++i) engine::GameObject::Create("Dot", row->transform())->AddComponent<engine::Button>();
    world.RunPendingStarts();
    if (c.next) spots->NextSpot();
    // A lit spot is one whose button is interactable, so that flag is compared rather than a
    // colour or sprite.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(row->transform()->GetChild(i)->gameObject()->GetComponent<engine::Button>()->interactable, c.lit[i])
            << "spot " << i;
}

// NextWrapsToTheFirst starts on 4, the last of five spots, so one step on comes round to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpotRow,
    ::testing::Values(SpotCase{"AllBelowTheValue", false, 3, false, {true, true, true, false, false}},
                      SpotCase{"OnlyTheValue", true, 3, false, {false, false, false, true, false}},
                      SpotCase{"NextWrapsToTheFirst", true, 4, true, {true, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Widgets, SpotTemplateReplacesTheChildrenAndSpriteSetsSwapTheLook) {
    engine::GameObject* row = engine::GameObject::Create("Dots");
    engine::GameObject::Create("Old", row->transform());
    // Kept inactive while the fields are set, so the component first wakes with its template,
    // count and sprite sets complete.
    row->SetActive(false);
    auto* spots = row->AddComponent<SpotManager>();
    spots->spotTemplate = "ui/Spot";
    spots->numSpots = 7;
    spots->onSprites = {"ui/DotOn", "ui/StarOn"};
    spots->offSprites = {"ui/DotOff", "ui/StarOff"};
    spots->spriteSetIndex = 1;
    row->SetActive(true);
    // Value 2 and count 4: the count given here wins over the 7 in numSpots, which is why four
    // spots are expected below.
    spots->Init(2, 4);
    // The frame is ended before counting, so that the replaced child has left the row.
    world.EndOfFrame();

    ASSERT_EQ(row->transform()->childCount(), 4);
    ASSERT_EQ(spots->spotSet.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* spot = spots->spotSet[i].Get();
        EXPECT_EQ(spot->GetComponent<engine::Button>()->interactable, i < 2);
        // Set index 1 picks the second name of each list. Unlit spots carry the same on sprite;
        // their off look comes from the disabled sprite, which applies because their button is not
        // interactable.
        EXPECT_EQ(spot->GetComponent<engine::Image>()->sprite, "ui/StarOn");
        EXPECT_EQ(spot->GetComponent<engine::Button>()->spriteState.disabledSprite, "ui/StarOff");
    }
    // The lists hold two sets, so 0 and 1 are the valid indices.
    spots->SetSpotSet(5); // no such set: the look stays
    EXPECT_EQ(spots->spotSet[0]->GetComponent<engine::Image>()->sprite, "ui/StarOn");
}

// Receives the relayed state.
class SwitchSink : public engine::Component {
public:
    // One shared log for both methods, so the order between them can be checked as well as the
    // arguments.
    std::vector<std::string> calls;
    void Set(bool on) { calls.push_back(on ? "on" : "off"); }
    void Ping() { calls.push_back("ping"); }
};

TEST_F(Widgets, ToggleEventHandlerPassesTheNewState) {
    // The calls below are bound by method name, so the type and both methods have to be registered
    // before Of and AddCall look them up.
    engine::TypeRegistry::Register<SwitchSink>("SwitchSink")
        .Method("Set", &SwitchSink::Set)
        .Method("Ping", &SwitchSink::Ping);
    engine::GameObject* obj = engine::GameObject::Create("Vibration");
    auto* toggle = obj->AddComponent<engine::Toggle>();
    auto* relay = obj->AddComponent<ToggleEventHandler>();
    auto* sink = obj->AddComponent<SwitchSink>();
    const engine::TypeInfo* type = engine::TypeRegistry::Of<SwitchSink>();
    engine::MethodArg fixed;
    fixed.kind = engine::ArgKind::Bool;
    fixed.boolValue = true; // bound in the scene; the toggle's state goes in its place
    ASSERT_TRUE(relay->onToggleStateChanged.AddCall(obj, *type, "Set", fixed));
    // Ping takes no argument, which checks that the relay can also drive a method with no place
    // for the state.
    ASSERT_TRUE(relay->onToggleStateChanged.AddCall(obj, *type, "Ping"));

    // Changed without notifying, so the explicit handler call is the only thing that relays and
    // each state is logged once.
    toggle->SetIsOnWithoutNotify(false);
    relay->HandleToggleValueChanged();
    toggle->SetIsOnWithoutNotify(true);
    relay->HandleToggleValueChanged();
    // The first entry is "off" although the bound argument is true, which proves the toggle's
    // state replaced it. Within each relay the calls run in the order they were added.
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"off", "ping", "on", "ping"}));
}

} // namespace
