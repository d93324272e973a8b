#pragma once
// Two checks of whatever screens are up, from the UI layout's last pass: the rectangles a player can press
// neither overlap nor leave the screen, and every text stands out of what is drawn behind it; and the
// colour the UI draws at a point, for tests that tell two looks apart.
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"

namespace gametest {

// One line per fault: pressable rectangles (buttons, toggles, sliders that take presses and are drawn)
// that overlap each other, or that reach outside the screen of width x height pixels.
std::vector<std::string> PressableLayoutFaults(int width, int height);

// One line per visible text whose contrast ratio against the colours drawn behind its middle (tints and
// canvas-group alpha included) is below minRatio. Where the UI behind a text is not opaque, the board
// shows through; it may be any colour, so the text must read over both black and white there.
std::vector<std::string> ContrastFaults(float minRatio);

// The colour the UI draws at the point, in screen pixels, texts left out, over a black board.
engine::Color DrawnColourAt(engine::Vector2 point);

// One line per visible text that a pop-up's panel drawn above it covers whole without hiding it: the panel
// lets it show through. A backdrop over the whole screen dims what lies below and is no such panel.
std::vector<std::string> ShowThroughFaults(int width, int height);

// One line per pressable rectangle (as PressableLayoutFaults finds them) or drawn text that reaches outside
// the safe area, in screen pixels: nothing a player presses or reads sits under a notch or a rounded corner.
std::vector<std::string> InsetFaults(const engine::Rect& safeArea);

// One line per graphic drawn over the board's cells (board, in screen pixels), backdrops over the whole
// screen of width x height pixels left out: on a screen that shows the board, the UI keeps off it.
std::vector<std::string> BoardCoverFaults(const engine::Rect& board, int width, int height);

// The contrast ratio of two colours given as linear-light sRGB luminances; for the tests of the check.
float ContrastRatio(float luminanceA, float luminanceB);

} // namespace gametest
