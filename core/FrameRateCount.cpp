#include "core/FrameRateCount.h"

#include <cstdio>

bool FrameRateCount::CountFrame(float gameTime, float timeScale, float& fps) {
    if (!(gameTime > 0.0f)) return false; // 0 / 0 would poison the whole interval's mean
    timeleft -= gameTime;
    accum += timeScale / gameTime; // game time over scale is the real frame time
    ++frames;
    if (timeleft > 0.0f) return false;
    fps = accum / static_cast<float>(frames);
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
    return true;
}

void FrameRateCount::FormatRate(float fps, std::string& out) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f FPS", static_cast<double>(fps));
    out.assign(text);
}
