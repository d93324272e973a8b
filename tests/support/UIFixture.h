#pragma once
// A world with one root canvas over a screen of a chosen size, an event system, and frames run in the
// pinned order (events, Update, LateUpdate, layout). Rectangles are built in code.
#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RegisterUITypes.h"
#include "engine/ui/UILayout.h"

class UIFixture : public ::testing::Test {
protected:
    explicit UIFixture(int width = 800, int height = 600) {
        engine::Screen::Reset();
        engine::Screen::SetSize(width, height);
        engine::RegisterUITypes();
        world.CreateScene("Test");
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::GraphicRaycaster>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // A rectangle under parent (the canvas when null).
    engine::GameObject* Rect(const char* name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                             engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size,
                             engine::GameObject* parent = nullptr) {
        engine::GameObject* obj = engine::GameObject::Create(name, (parent ? parent : canvasObject)->transform());
        engine::RectData& r = obj->transform()->MakeRect();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.pivot = pivot;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return obj;
    }
    // A rectangle by its lower-left corner and size in its parent, anchored and pivoted at the lower left.
    engine::GameObject* Box(const char* name, float x, float y, float w, float h,
                            engine::GameObject* parent = nullptr) {
        return Rect(name, {0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}, parent);
    }

    // One frame of dt seconds: input snapshot, UI events, Update, LateUpdate, layout and drawing.
    void Frame(float dt = 1.0f / 60.0f) {
        engine::Time::BeginFrame(dt);
        engine::Input::BeginFrame();
        engine::EventSystem::Process();
        world.RunPendingStarts();
        world.Update();
        world.LateUpdate();
        engine::UILayout::Run();
        world.EndOfFrame();
    }

    // A touch of one finger (platform id 1) down, moved in steps, and up, a frame each.
    void TouchDown(engine::Vector2 p) { engine::Input::FingerDown(1, p), Frame(); }
    void TouchMove(engine::Vector2 p) { engine::Input::FingerMove(1, p), Frame(); }
    void TouchUp(engine::Vector2 p) { engine::Input::FingerUp(1, p), Frame(); }
    void Tap(engine::Vector2 p) {
        TouchDown(p);
        TouchUp(p);
    }

    engine::World world;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};
