/*
 * Opens an SDL window with an OpenGL ES 3 context and turns SDL's event queue into calls on Input
 * and Screen. Create builds the video system, window and context in that order, and the destructor
 * takes them down in reverse. PumpEvents then drains the queue, converting positions from SDL's
 * top-left coordinates to drawable pixels from the bottom left. RefreshSize is the one place that
 * copies the drawable size into both the window's fields and Screen, so the two agree. Flags
 * gathered while pumping (quit, shown, picture lost) stay set for the frame loop to read
 * afterwards.
 */
#include "engine/device/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// Guards the one-window rule: set only once the context exists, so a failed Create can be tried
// again, and cleared by the destructor.
bool sWindowOpen = false;

std::string KeyName(SDL_Keycode code) {
    // Lower-cased, so "Left Shift" reaches Input as "left shift". A key SDL has no name for gives
    // an empty string.
    std::string name = SDL_GetKeyName(code);
    // The cast to unsigned char matters: tolower is undefined for negative values, which the bytes
    // of a non-ASCII key name can be.
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return name;
}

// SDL numbers the buttons left 1, middle 2, right 3; Input wants left 0, right 1, middle 2.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Further buttons have no index; PumpEvents drops their press but still takes the position.
    default: return -1;
    }
}

} // namespace

// Width and height are written only on success, so a caller's defaults survive a bad text.
bool Window::ParseSize(std::string_view text, int& width, int& height) {
    std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    auto a = std::from_chars(text.data(), text.data() + x, w);
    auto b = std::from_chars(text.data() + x + 1, end, h);
    // Each number must fill its whole side of the 'x'. In "540x960" the first parse must stop at
    // index 3 and the second at the end; "540x960x2" fails because the second stops early.
    if (a.ec != std::errc() || a.ptr != text.data() + x || b.ec != std::errc() || b.ptr != end) return false;
    if (w < 1 || h < 1 || x == 0) return false;
    width = w;
    height = h;
    return true;
}

std::unique_ptr<Window> Window::Create(const Settings& settings) {
    if (sWindowOpen) {
        Log::Error("a window is already open");
        return nullptr;
    }
    if (settings.width < 1 || settings.height < 1) {
        Log::Error("window size refused: " + std::to_string(settings.width) + "x" + std::to_string(settings.height));
        return nullptr;
    }
    // Hints are read when the video system starts, so they must be set before SDL_InitSubSystem.
    if (settings.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Touches and the mouse stay apart: neither is synthesised from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start the video system: ") + SDL_GetError());
        return nullptr;
    }

    std::unique_ptr<Window> win(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    // Asks which driver was really chosen instead of trusting settings.offscreen, since the
    // environment can select one too.
    win->offscreen_ = driver && std::string(driver) == "offscreen";

    // The GL attributes must be set before SDL_CreateWindow, which uses them to pick the window's
    // pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    win->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, flags);
    if (!win->window_) {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    win->context_ = SDL_GL_CreateContext(win->window_);
    if (!win->context_) {
        Log::Error(std::string("cannot make an OpenGL ES 3 context: ") + SDL_GetError());
        SDL_DestroyWindow(win->window_);
        // With window_ null the destructor skips its own clean-up, so the window and the
        // subsystems are not released twice.
        win->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    sWindowOpen = true;

    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(win->window_);
    // A density that cannot be read is passed on as 0, meaning unknown.
    Screen::SetPlatformDpi(display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 ? ddpi : 0.0f);
    win->RefreshSize();
    return win;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    // A window that never fully opened has window_ null and has already given up its subsystems in
    // Create.
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        sWindowOpen = false;
    }
}

void Window::RefreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w < 1 || h < 1) return; // minimised: keep the last real size
    width_ = w;
    height_ = h;
    Screen::SetSize(w, h);
}

bool Window::SetIcon(int width, int height, const std::vector<std::uint8_t>& rgbaBottomUp) {
    // The byte count must match exactly, as the copy below reads every row: a 2x2 icon needs 16
    // bytes.
    if (width < 1 || height < 1 || rgbaBottomUp.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Error("window icon refused: " + std::to_string(rgbaBottomUp.size()) + " bytes for " +
                   std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!icon) {
        Log::Error(std::string("cannot make the window icon: ") + SDL_GetError());
        return false;
    }
    // Rows are copied one at a time because the surface's pitch may be wider than the pixels. For
    // a height of 4, surface row 0 takes source row 3.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) // the surface's first row is the top one
        std::memcpy(static_cast<std::uint8_t*>(icon->pixels) + static_cast<std::size_t>(y) * icon->pitch,
                    rgbaBottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(icon);
    return true;
}

bool Window::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("window size refused: " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    SDL_SetWindowSize(window_, width, height);
    // Reads the size back at once, without waiting for PumpEvents; Width() and Height() then hold
    // what SDL reports, not the arguments.
    RefreshSize();
    return true;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

// Reading clears the flag, so only the first caller after a loss sees true.
bool Window::TakePictureLost() { return std::exchange(pictureLost_, false); }

void Window::WaitForEvents(double seconds) {
    // Written as a negation so that NaN returns too. Shorter waits than a millisecond are rounded
    // up to one below, as a timeout of 0 would not wait.
    if (!(seconds > 0)) return;
    if (offscreen_) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return;
    }
    // A null event leaves what arrives in the queue for PumpEvents.
    SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(std::ceil(seconds * 1000.0))));
}

bool Window::PumpEvents() {
    // Window coordinates are points from the top left; Input wants drawable pixels from the bottom left.
    int pointsW = 1, pointsH = 1;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    // Above 1 on a high-density display: 540 points over 1080 pixels give 2.
    const float sx = pointsW > 0 ? static_cast<float>(width_) / static_cast<float>(pointsW) : 1.0f;
    const float sy = pointsH > 0 ? static_cast<float>(height_) / static_cast<float>(pointsH) : 1.0f;
    // The half aims at the middle of a point. With a scale of 2 and a height of 1920, y = 0
    // becomes 1920 - 0.5 * 2 = 1919.
    auto mousePixels = [&](int x, int y) {
        return Vector2((static_cast<float>(x) + 0.5f) * sx,
                       static_cast<float>(height_) - (static_cast<float>(y) + 0.5f) * sy);
    };
    // SDL gives fingers as fractions of the window, so they need no point scale; ny = 0 is the top
    // edge and maps to height_.
    auto fingerPixels = [&](float nx, float ny) {
        return Vector2(nx * static_cast<float>(width_), (1.0f - ny) * static_cast<float>(height_));
    };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        // The rest of the queue is still delivered, and the flag stays set, so every later call
        // returns false as well.
        case SDL_QUIT: quitRequested_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                RefreshSize();
                pictureLost_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Input hears of the loss before the focusLost listeners run.
                Input::FocusLost();
                focusLost.Invoke();
                break;
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED: shown_ = false; break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                shown_ = true;
                pictureLost_ = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED: pictureLost_ = true; break;
            default: break;
            }
            break;
        case SDL_FINGERDOWN: Input::FingerDown(e.tfinger.fingerId, fingerPixels(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERMOTION: Input::FingerMove(e.tfinger.fingerId, fingerPixels(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERUP: Input::FingerUp(e.tfinger.fingerId, fingerPixels(e.tfinger.x, e.tfinger.y)); break;
        case SDL_MOUSEMOTION:
            // Events that SDL made from touches are skipped, so a finger is not counted again as a
            // mouse.
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::MouseMove(mousePixels(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) {
                int button = ButtonIndex(e.button.button);
                // The position goes first, so the press or release lands where it happened even if
                // no motion event came before it.
                Input::MouseMove(mousePixels(e.button.x, e.button.y));
                if (button >= 0) Input::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                float dy = e.wheel.preciseY;
                // With flipped ("natural") scrolling SDL reports the opposite sign; negating it
                // gives Input one direction on every setup.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
                Input::MouseWheel(dy);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so holding a key gives Input a single press.
            if (!e.key.repeat) Input::Key(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        default: break;
        }
    }
    return !quitRequested_;
}

} // namespace engine
