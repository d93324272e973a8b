#pragma once
// The count behind the frame-rate readouts: the mean of each frame's rate over an interval of game time.
// A frame of no game time (the game paused) has no rate and is left out.
#include <string>

#include "engine/base/Color.h"

class FrameRateCount {
public:
    float updateInterval = 0.5f; // seconds of game time per readout
    float accum = 0;             // sum of the per-frame rates in the current interval
    int frames = 0;              // frames in the current interval
    float timeleft = 0;          // game time left in the interval

    // The readouts' colours.
    static constexpr engine::Color kGreen{0, 1, 0, 1};
    static constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color kRed{1, 0, 0, 1};

    // Counts one frame of gameTime seconds at timeScale; true when it closed an interval, with its mean
    // frame rate in fps.
    bool CountFrame(float gameTime, float timeScale, float& fps);
    // "60.00 FPS".
    static void FormatRate(float fps, std::string& out);
};
