/*
 * Queues raw input as it arrives and once per frame turns it into state that stays still while the
 * frame reads it. The back-end calls only append to a pending list; BeginFrame wipes the last
 * frame's one-frame flags, replays the waiting events through Apply and rebuilds the touch
 * snapshot. A release that arrives in the same frame as its press is carried over, so readers see
 * the press for one whole frame before the release. Everything lives in one State object that
 * belongs to the current world.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <string>

#include "engine/base/EngineState.h"

namespace engine {

namespace {

enum class RawKind {
    FingerDown,
    FingerMove,
    FingerUp,
    MouseMove,
    MouseButton,
    Wheel,
    Key,
    FocusLost
};

struct RawEvent {
    RawKind kind = RawKind::MouseMove;
    std::int64_t id = 0; // platform finger id, mouse button
    Vector2 position;
    float value = 0;
    bool down = false;
    std::string key;
};

struct LiveTouch {
    std::int64_t platformId = 0;
    Touch touch;
    // BeginFrame measures deltaPosition from here, so several moves in one frame add up to a
    // single delta.
    Vector2 previous; // position at the end of the previous frame
};

struct KeyState {
    std::string name;
    bool held = false, down = false, up = false;
};

struct State {
    std::vector<RawEvent> pending;
    std::vector<RawEvent> carried; // releases that came in the frame of their press
    std::vector<LiveTouch> touches;
    // Copies of the touches, rebuilt by BeginFrame. GetTouch returns references into this list, so
    // they hold only until the next BeginFrame.
    std::vector<Touch> snapshot;
    Vector2 mousePosition;
    Vector2 mouseDelta; // since the previous frame
    bool held[Input::kMouseButtons] = {};
    bool down[Input::kMouseButtons] = {};
    bool up[Input::kMouseButtons] = {};
    float wheel = 0;
    std::vector<KeyState> keys;
};

// The current World's (EngineState): a fresh world starts with no input at all.
State& S() { return EngineState::Of<State>(); }

// Finished touches are skipped, so a finger lifted and pressed again within one frame gets a
// second entry while the ended one is still reported. The pointer aims into the touches vector and
// must not be kept across a push_back.
LiveTouch* FindTouch(std::int64_t platformId) {
    for (auto& t : S().touches)
        if (t.platformId == platformId && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

// Ended touches keep their id until the next BeginFrame erases them. With ids 0 and 2 in use the
// result is 1; with n touches some id from 0 to n is free, so the loop ends.
int LowestFreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = std::any_of(S().touches.begin(), S().touches.end(),
                                [id](const LiveTouch& t) { return t.touch.fingerId == id; });
        if (!used) return id;
    }
}

// Adds an entry on first use, and entries stay afterwards. The reference is good only until
// another key is added.
KeyState& KeyNamed(std::string_view name) {
    for (auto& k : S().keys)
        if (k.name == name) return k;
    KeyState k;
    k.name = std::string(name);
    S().keys.push_back(k);
    return S().keys.back();
}

// Lookup for the readers: asking about a key that was never pressed adds nothing and gives null.
const KeyState* FindKey(std::string_view name) {
    for (const auto& k : S().keys)
        if (k.name == name) return &k;
    return nullptr;
}

bool ValidButton(int b) { return b >= 0 && b < Input::kMouseButtons; }

// Applies one raw event; false when it must wait for the next frame (a release in its press frame).
bool Apply(const RawEvent& e) {
    State& s = S();
    switch (e.kind) {
    case RawKind::FingerDown: {
        if (FindTouch(e.id)) return true; // a repeated press of a finger already down
        LiveTouch t;
        t.platformId = e.id;
        t.previous = e.position;
        t.touch.fingerId = LowestFreeFingerId();
        t.touch.position = e.position;
        t.touch.phase = TouchPhase::Began;
        s.touches.push_back(t);
        return true;
    }
    case RawKind::FingerMove: {
        LiveTouch* t = FindTouch(e.id);
        if (!t) return true;
        t->touch.position = e.position;
        // A finger that lands and moves in the same frame stays Began, otherwise readers would
        // miss the press. Its position still follows the move.
        if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
        return true;
    }
    case RawKind::FingerUp: {
        LiveTouch* t = FindTouch(e.id);
        if (!t) return true;
        // Waits one frame. By then BeginFrame has set the touch to Stationary, so the carried
        // release goes through.
        if (t->touch.phase == TouchPhase::Began) return false;
        t->touch.position = e.position;
        t->touch.phase = TouchPhase::Ended;
        return true;
    }
    case RawKind::MouseMove: s.mousePosition = e.position; return true;
    case RawKind::MouseButton: {
        int b = static_cast<int>(e.id);
        if (!ValidButton(b)) return true;
        if (e.down) {
            // A second press without a release between them changes nothing, so down is true only
            // in the frame the button went down.
            if (!s.held[b]) {
                s.held[b] = true;
                s.down[b] = true;
            }
        } else if (s.held[b]) {
            if (s.down[b]) return false;
            s.held[b] = false;
            s.up[b] = true;
        }
        return true;
    }
    case RawKind::Wheel: s.wheel += e.value; return true;
    case RawKind::Key: {
        KeyState& k = KeyNamed(e.key);
        // Repeated down events for a held key are ignored, so auto-repeat does not raise down
        // again.
        if (e.down && !k.held) {
            k.held = true;
            k.down = true;
        } else if (!e.down && k.held) {
            if (k.down) return false;
            k.held = false;
            k.up = true;
        }
        return true;
    }
    case RawKind::FocusLost: {
        // Focus loss is not held over like an ordinary release: even a touch that began in this
        // frame turns Canceled, and a button pressed in this frame reads both down and up.
        for (auto& t : s.touches)
            if (t.touch.phase != TouchPhase::Ended) t.touch.phase = TouchPhase::Canceled;
        for (int b = 0; b < Input::kMouseButtons; ++b) {
            if (s.held[b]) s.up[b] = true;
            s.held[b] = false;
        }
        for (auto& k : s.keys) {
            if (k.held) k.up = true;
            k.held = false;
        }
        return true;
    }
    }
    return true;
}

void Queue(RawEvent e) { S().pending.push_back(std::move(e)); }

RawEvent Raw(RawKind kind, std::int64_t id = 0, Vector2 position = {}) {
    RawEvent e;
    e.kind = kind;
    e.id = id;
    e.position = position;
    return e;
}

} // namespace

bool Input::HasPendingEvents() { return !S().pending.empty() || !S().carried.empty(); }

void Input::BeginFrame() {
    State& s = S();
    // Touches that ended last frame are gone now; the rest stand still unless an event moves them.
    std::erase_if(s.touches, [](const LiveTouch& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    // Must come before the events are applied: previous has to take last frame's final position,
    // and Stationary is what remains if no event touches the finger.
    for (auto& t : s.touches) {
        t.previous = t.touch.position;
        t.touch.phase = TouchPhase::Stationary;
    }
    for (int b = 0; b < kMouseButtons; ++b) s.down[b] = s.up[b] = false;
    for (auto& k : s.keys) k.down = k.up = false;
    s.wheel = 0;
    const Vector2 mouseBefore = s.mousePosition;

    std::vector<RawEvent> events;
    // Swapping leaves carried empty, so releases refused below collect there for the next frame
    // while this loop walks its own list. Carried events go first because they are older than the
    // pending ones.
    events.swap(s.carried);
    events.insert(events.end(), std::make_move_iterator(s.pending.begin()), std::make_move_iterator(s.pending.end()));
    s.pending.clear();
    for (auto& e : events)
        if (!Apply(e)) s.carried.push_back(std::move(e));
    s.mouseDelta = s.mousePosition - mouseBefore;

    s.snapshot.clear();
    for (auto& t : s.touches) {
        // From (100, 200) at the end of the last frame, moves to (104, 200) and (110, 200) give a
        // delta of (10, 0). A new touch has no earlier frame to measure from and gets zero.
        t.touch.deltaPosition = t.touch.phase == TouchPhase::Began ? Vector2{} : t.touch.position - t.previous;
        s.snapshot.push_back(t.touch);
    }
}

int Input::TouchCount() { return static_cast<int>(S().snapshot.size()); }
const Touch& Input::GetTouch(int index) {
    static const Touch none{};
    if (index < 0 || index >= TouchCount()) return none;
    return S().snapshot[static_cast<std::size_t>(index)];
}
Vector2 Input::MousePosition() { return S().mousePosition; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().up[b]; }
float Input::MouseScrollDelta() { return S().wheel; }
// Names must match exactly, and unknown ones read as 0. A mouse movement of 10 pixels gives 1.0,
// while the wheel is passed on unscaled.
float Input::GetAxis(std::string_view name) {
    if (name == "Mouse ScrollWheel") return S().wheel;
    if (name == "Mouse X") return S().mouseDelta.x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return S().mouseDelta.y * kMouseAxisPerPixel;
    return 0.0f;
}
bool Input::GetKey(std::string_view key) {
    const KeyState* k = FindKey(key);
    return k && k->held;
}
bool Input::GetKeyDown(std::string_view key) {
    const KeyState* k = FindKey(key);
    return k && k->down;
}
bool Input::GetKeyUp(std::string_view key) {
    const KeyState* k = FindKey(key);
    return k && k->up;
}

void Input::FingerDown(std::int64_t id, Vector2 p) { Queue(Raw(RawKind::FingerDown, id, p)); }
void Input::FingerMove(std::int64_t id, Vector2 p) { Queue(Raw(RawKind::FingerMove, id, p)); }
void Input::FingerUp(std::int64_t id, Vector2 p) { Queue(Raw(RawKind::FingerUp, id, p)); }
void Input::MouseMove(Vector2 p) { Queue(Raw(RawKind::MouseMove, 0, p)); }
// The button number is not checked here; Apply drops numbers outside 0 to 2.
void Input::MouseButton(int button, bool down) {
    RawEvent e = Raw(RawKind::MouseButton, button);
    e.down = down;
    Queue(std::move(e));
}
void Input::MouseWheel(float delta) {
    RawEvent e = Raw(RawKind::Wheel);
    e.value = delta;
    Queue(std::move(e));
}
void Input::Key(std::string_view key, bool down) {
    RawEvent e = Raw(RawKind::Key);
    e.down = down;
    // The event outlives this call, so it needs its own copy of the text behind the view.
    e.key = std::string(key);
    Queue(std::move(e));
}
// Queued in order like the rest: presses given after it in the same batch start afresh.
void Input::FocusLost() { Queue(Raw(RawKind::FocusLost)); }

} // namespace engine
