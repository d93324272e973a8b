/*
 * Holds the screen's facts in one process-wide State that setters fill and getters read. Densities
 * and insets are cleaned on the way in, while the safe area is stored as given and fitted to the
 * screen at each read, so it stays right after a later SetSize.
 */
#include "engine/device/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {

struct State {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float platformDpi = 0.0f;
    float dpiOverride = 0.0f;
    Rect safeArea;                                                      // empty: the whole screen
    float insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0; // the simulated device's, pixels
    int sleepTimeout = 0;
};

State& S() {
    static State state;
    return state;
}

// A density that is not a positive finite number is as good as unknown.
float Sane(float dpi) { return std::isfinite(dpi) && dpi > 0.0f ? dpi : 0.0f; }

} // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }

float Screen::Dpi() { return S().dpiOverride > 0.0f ? S().dpiOverride : S().platformDpi; }

Rect Screen::SafeArea() {
    const State& s = S();
    Rect whole(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
    // One inset above zero is enough to put the simulated device ahead of the platform's area.
    if (s.insetLeft > 0 || s.insetTop > 0 || s.insetRight > 0 || s.insetBottom > 0) {
        // Insets wider than the screen leave a sliver in the middle rather than nothing.
        const float x0 = std::min(s.insetLeft, whole.width - 1), x1 = std::max(whole.width - s.insetRight, x0 + 1);
        // y runs up, so the bottom inset gives the lower edge. On a height of 960 with top 700 and
        // bottom 500, y0 is 500 and y1 is max(260, 501) = 501, a strip one pixel high.
        const float y0 = std::min(s.insetBottom, whole.height - 1), y1 = std::max(whole.height - s.insetTop, y0 + 1);
        return Rect(x0, y0, std::min(x1, whole.width) - x0, std::min(y1, whole.height) - y0);
    }
    if (s.safeArea.width <= 0 || s.safeArea.height <= 0) return whole;
    float x0 = std::max(s.safeArea.XMin(), 0.0f), y0 = std::max(s.safeArea.YMin(), 0.0f);
    float x1 = std::min(s.safeArea.XMax(), whole.XMax()), y1 = std::min(s.safeArea.YMax(), whole.YMax());
    // An area wholly off the screen has nothing left after clipping, so it counts as unset.
    if (x1 <= x0 || y1 <= y0) return whole;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

int Screen::SleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int seconds) { S().sleepTimeout = seconds; }

bool Screen::SetSize(int width, int height) {
    // Both sides are checked before either is stored, so a refused call changes nothing.
    if (width < 1 || height < 1) {
        Log::Error("screen size refused: " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    S().width = width;
    S().height = height;
    return true;
}

void Screen::SetPlatformDpi(float dpi) { S().platformDpi = Sane(dpi); }
void Screen::SetDpiOverride(float dpi) { S().dpiOverride = Sane(dpi); }
void Screen::SetSafeArea(Rect area) { S().safeArea = area; }

void Screen::SetSafeAreaInsets(float left, float top, float right, float bottom) {
    // NaN, infinite and negative insets become 0, which SafeArea reads as no inset at that edge.
    auto sane = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
    State& s = S();
    s.insetLeft = sane(left);
    s.insetTop = sane(top);
    s.insetRight = sane(right);
    s.insetBottom = sane(bottom);
}

void Screen::Reset() { S() = State{}; }

} // namespace engine
