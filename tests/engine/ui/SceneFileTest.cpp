// The UI types as scene files place them: fields by name, references by path, click calls bound in data.
#include "engine/scene/SceneFile.h"
#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/UIFixture.h"

using namespace engine;

namespace {

using UISceneFiles = UIFixture;

// Loads one whole screen from text, checks that names, nested keys and paths ended up in the
// components, then runs a frame and a real tap to show that the bound call fires. The ASSERT lines
// guard pointers and starting values that later lines depend on.
TEST_F(UISceneFiles, AScreenWithAListAndButtonsLoadsAndClicks) {
    LogCapture log;
    Scene* scene = world.CreateScene("Menu");
    // Paths may point forwards: the click call on Play targets "Ui/Sound", which is listed after
    // it, and the Slider and ScrollRect name children written below their components. References
    // can therefore be resolved only once the objects they name exist.
    ASSERT_TRUE(SceneFile::LoadText(world, R"({"objects": [
      {"name": "Ui", "rect": {}, "components": [
        {"type": "Canvas", "sortingOrder": 2},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [400, 300], "matchWidthOrHeight": 1},
        {"type": "GraphicRaycaster"}],
       "children": [
        {"name": "Play", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 40]},
         "components": [
          {"type": "Image", "sprite": "button", "imageType": 1, "color": [1, 0.5, 0]},
          {"type": "Button", "colors": {"pressedColor": [0.5, 0.5, 0.5], "fadeDuration": 0},
           "spriteState": {"disabledSprite": "button_off"},
           "onClick": [{"target": "Ui/Sound", "type": "Toggle", "method": "SetIsOn", "arg": false}]}]},
        {"name": "Sound", "rect": {}, "components": [{"type": "Image"}, {"type": "Toggle", "isOn": true}]},
        {"name": "Volume", "rect": {}, "components": [
          {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 4, "wholeNumbers": true, "fillRect": "Ui/Volume/Fill"}],
         "children": [{"name": "Fill", "rect": {}}]},
        {"name": "List", "rect": {}, "components": [
          {"type": "ScrollRect", "content": "Ui/List/Content", "horizontal": false, "movementType": 2}],
         "children": [{"name": "Content", "rect": {},
                       "components": [{"type": "GridLayoutGroup", "cellSize": [60, 60], "constraint": 1, "constraintCount": 4}]}]}]}]})",
                                    "menu.scene.json", *scene))
        << (log.entries.empty() ? "" : log.entries.back().text);

    GameObject* ui = GameObject::Find("Ui");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetComponent<Canvas>()->sortingOrder, 2);
    // Enums are written as plain numbers in the data, here 1, as with imageType 1 and movementType
    // 2 below. Renumbering an enum would change the meaning of scene files.
    EXPECT_EQ(ui->GetComponent<CanvasScaler>()->uiScaleMode, CanvasScaler::SM_SCALE_WITH_SCREEN_SIZE);
    auto* image = GameObject::Find("Play")->GetComponent<Image>();
    EXPECT_EQ(image->sprite, "button");
    EXPECT_EQ(image->imageType, Image::IT_SLICED);
    auto* button = GameObject::Find("Play")->GetComponent<Button>();
    // The data gives three components, so alpha comes out as 1.
    EXPECT_EQ(button->colors.pressedColor, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(button->colors.highlightedColor.r, 0.96f) << "keys left out keep their defaults";
    EXPECT_EQ(button->spriteState.disabledSprite, "button_off");
    // The data never sets targetGraphic; the Button takes the Image on its own object.
    EXPECT_EQ(button->targetGraphic.Get(), image) << "the graphic beside it";
    EXPECT_FLOAT_EQ(GameObject::Find("Volume")->GetComponent<Slider>()->value(), 4);
    auto* scroll = GameObject::Find("List")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content.Get(), GameObject::Find("Content"));
    EXPECT_EQ(scroll->movementType, ScrollRect::MT_CLAMPED);
    EXPECT_EQ(GameObject::Find("Content")->GetComponent<GridLayoutGroup>()->constraintCount, 4);

    // The scale is read and the tap made only after a frame has run. With matchWidthOrHeight at 1
    // only the height counts: 600 / 300 = 2.
    Frame();
    EXPECT_FLOAT_EQ(GameObject::Find("Ui")->GetComponent<Canvas>()->scaleFactor(), 2) << "600 high over 300";
    auto* toggle = GameObject::Find("Sound")->GetComponent<Toggle>();
    // Without this, a toggle that had loaded as off would let the last check pass with no click at
    // all.
    ASSERT_TRUE(toggle->isOn());
    // Play is 100 x 40 units from the bottom left corner, so at scale 2 it covers 200 x 80 pixels.
    Tap({20, 20}); // (10, 10) canvas units: on the Play button
    EXPECT_FALSE(toggle->isOn()) << "the click ran the call bound in data";
}

// One misspelt key inside a nested struct refuses the whole load, and object B must not be left
// behind.
TEST_F(UISceneFiles, BadFieldValuesAreRefusedWithTheirLine) {
    LogCapture log;
    Scene* scene = world.CreateScene("Bad");
    EXPECT_FALSE(SceneFile::LoadText(world, R"({"objects": [
      {"name": "B", "rect": {}, "components": [
        {"type": "Button",
         "colors": {"pressedColour": [1, 1, 1]}}]}]})",
                                     "bad.scene.json", *scene));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "pressedColour")) << (log.entries.empty() ? "" : log.entries.back().text);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
}

} // namespace

namespace {

// Takes the press an event trigger hands on.
class PressProbe : public engine::Component {
public:
    int presses = 0;
    engine::Vector2 at;
    // The parameter is the live event, which data cannot spell out, so a call to this method has
    // to be bound as dynamic.
    void Pressed(engine::PointerEventData& data) {
        ++presses;
        at = data.position;
    }
};

TEST_F(UISceneFiles, AnEventTriggerHandsItsPointerEventsToTheCallsBoundInData) {
    // Must come before any load, because the scene text finds both the component and its method by
    // these names.
    engine::TypeRegistry::Register<PressProbe>("PressProbe").Method("Pressed", &PressProbe::Pressed);
    LogCapture log;
    // Splices one call into the trigger's onPointerDown list and loads the result into a scene of
    // its own, so the three cases differ only in that call.
    auto load = [&](const std::string& call, const char* name) {
        Scene* scene = world.CreateScene(name);
        return SceneFile::LoadText(world,
                                   R"({"objects": [
          {"name": "Ui", "rect": {}, "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
           "children": [
            {"name": "Pad", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
             "components": [{"type": "Image"}, {"type": "PressProbe"},
                            {"type": "EventTrigger", "onPointerDown": [)" +
                                       call + R"(]}]}]}]})",
                                   std::string(name) + ".scene.json", *scene);
    };
    EXPECT_FALSE(load(R"({"target": "Ui/Pad", "type": "PressProbe", "method": "Pressed"})", "Plain"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "mark the call \"dynamic\": true"));
    // A dynamic call gets its argument from the event, so a fixed "arg" beside it is refused.
    EXPECT_FALSE(load(R"({"target": "Ui/Pad", "type": "PressProbe", "method": "Pressed", "dynamic": true, "arg": 1})",
                      "WithArg"));
    ASSERT_TRUE(load(R"({"target": "Ui/Pad", "type": "PressProbe", "method": "Pressed", "dynamic": true})", "Bound"));

    Frame();
    // Finding the right Pad relies on the two refused loads having left none behind.
    auto* probe = GameObject::Find("Pad")->GetComponent<PressProbe>();
    // The point lies inside the 100 x 100 Pad. A tap also releases, but only the press is bound,
    // hence a single call.
    Tap({30, 40});
    EXPECT_EQ(probe->presses, 1);
    EXPECT_EQ(probe->at, engine::Vector2(30, 40));
    // Invoke passes no event here, so there is nothing to hand to Pressed and the count stays at
    // 1.
    GameObject::Find("Pad")->GetComponent<EventTrigger>()->onPointerDown.Invoke();
    EXPECT_EQ(probe->presses, 1) << "raised without an event, the call is skipped";
}

} // namespace
