#pragma once
// A headless game frame for the effects: a world with the engine's and the game's types registered, the
// animation, tween and particle phases plugged in, the default 540 x 960 screen and a fresh clock.
#include <string>

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

class EffectsWorld {
public:
    EffectsWorld();
    ~EffectsWorld();
    EffectsWorld(const EffectsWorld&) = delete;
    EffectsWorld& operator=(const EffectsWorld&) = delete;

    // Frames of 1/60 s of wall-clock time each (so a fixed step falls in most of them).
    void Frames(int count = 1);
    // Frames until the scaled clock has moved on by at least that many seconds.
    void Seconds(float seconds);

    // An object built from a template file's text, woken as a template instance is.
    engine::GameObject* Build(const std::string& templateJson, engine::Transform* parent = nullptr);

    engine::App app{{.headless = true}};
    engine::LogCapture log;
};
