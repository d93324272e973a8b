/*
 * Runs the registered GUI passes once a frame through Dear ImGui and turns the result into the
 * engine's own draw list. Frame feeds the input, calls each pass, converts the geometry and then
 * swaps the frame's windows and widgets into the "last" lists, which the queries and the next
 * frame's pointer test read. ImGui lays every window out in untransformed GUI space; the matrix
 * recorded with each window is applied to its vertices afterwards and undone for the pointer.
 * Widget calls do nothing outside Frame, so passes draw from OnGUI.
 */
#include "engine/debuggui/DebugGui.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <imgui.h>

#include "engine/base/EngineState.h"
#include "engine/debuggui/GuiBehaviour.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Pass windows lie on a dim backing so their text reads over any picture; labels placed alone have none.
constexpr ImGuiWindowFlags kPassWindow = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                         ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                         ImGuiWindowFlags_NoNav;
// NoInputs includes NoMouseInputs, which is what makes BeginWindow record a label as not hit, so
// the pointer reaches the window beneath it.
constexpr ImGuiWindowFlags kLabelWindow = kPassWindow | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoBackground;
constexpr float kBackingAlpha = 0.55f;

// One window of a frame: its geometry is drawn through matrix; hit windows take the pointer.
struct WindowRecord {
    // Serves only to match a window to its draw list by address within the same frame; the records
    // kept for the next frame are read for their matrix, rectangle and hit flag.
    const ImDrawList* list = nullptr;
    Matrix4x4 matrix;
    Rect screen; // top-left origin
    bool hit = true;
};

struct Widget {
    std::string text;
    Rect rect; // bottom-left origin
};

struct State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    // The body runs before the members are destroyed, so the font texture outlives the context
    // that holds its address.
    ~State() {
        if (context) ImGui::DestroyContext(context);
    }

    ImGuiContext* context = nullptr;
    std::unique_ptr<Texture> font;
    std::vector<GuiBehaviour*> passes; // null where a pass left during the frame
    Matrix4x4 matrix;
    std::vector<WindowRecord> windows, lastWindows;
    std::vector<Widget> widgets, lastWidgets;
    // Only this many entries are valid. The vectors never shrink, so that the strings beyond the
    // count keep their storage for later frames.
    std::size_t widgetCount = 0, lastWidgetCount = 0;
    DrawList draws;
    std::vector<std::uint32_t> indices;
    std::string scratch;
    int windowSerial = 0; // pass windows, named by their order in the frame
    int labelSerial = 0;
    bool inFrame = false;
    bool inWindow = false;
    bool horizontal = false;
    int rowItems = 0;
};

// The current World's (EngineState): a fresh world has no passes and no context yet.
State& S() { return EngineState::Of<State>(); }

ImVec2 Apply(const Matrix4x4& m, ImVec2 p) {
    return {m.m[0] * p.x + m.m[4] * p.y + m.m[12], m.m[1] * p.x + m.m[5] * p.y + m.m[13]};
}

// The matrix's 2D part undone; the identity for one that flattens the plane.
ImVec2 Unapply(const Matrix4x4& m, ImVec2 p) {
    const float det = m.m[0] * m.m[5] - m.m[4] * m.m[1];
    if (det == 0.0f) return p;
    // The translation comes off first, then the inverse of the 2x2 part applies: with scale 2 and
    // offset 10, 30 goes back to (30 - 10) * 2 / 4 = 10.
    const float x = p.x - m.m[12], y = p.y - m.m[13];
    return {(m.m[5] * x - m.m[4] * y) / det, (m.m[0] * y - m.m[1] * x) / det};
}

Rect ScreenRect(const Matrix4x4& m, ImVec2 min, ImVec2 max) {
    const ImVec2 a = Apply(m, min), b = Apply(m, max);
    // A negative scale swaps the corners, so the smaller coordinate is picked again to keep width
    // and height from going negative.
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y};
}

// From top-left screen space to the screen's own bottom-left pixels.
Rect FlipToScreen(const Rect& topLeft) {
    const auto h = static_cast<float>(Screen::Height());
    // On a screen 600 high, a rectangle at y 10 with height 20 moves to y 570. Applying the flip
    // twice gives the first rectangle back.
    return {topLeft.x, h - topLeft.YMax(), topLeft.width, topLeft.height};
}

// A string_view need not end in a zero, so the text is copied into the shared scratch string. The
// pointer holds only until scratch is next written, so use it at once.
const char* Terminated(std::string_view text) {
    State& s = S();
    s.scratch.assign(text.data(), text.size());
    return s.scratch.c_str();
}

void EnsureContext() {
    State& s = S();
    if (s.context) return;
    s.context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // the overlay keeps nothing on disk
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 0;
    style.WindowBorderSize = 0;
    style.Colors[ImGuiCol_WindowBg].w = kBackingAlpha;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Builds the atlas, which has to exist before the first NewFrame. The pixels stay the atlas's
    // own, so they are copied and not freed here.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    s.font = std::make_unique<Texture>("debug gui font", w, h);
    // Row r of the atlas becomes texture row r, so the library's v-down coordinates apply as they are.
    std::vector<std::uint8_t> flipped(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int r = 0; r < h; ++r)
        std::copy_n(pixels + static_cast<std::size_t>(r) * row, row,
                    flipped.data() + static_cast<std::size_t>(h - 1 - r) * row);
    s.font->SetPixelsTopDown(flipped.data());
    // This address comes back as TextureId in the draw commands, where Convert casts it to a
    // Texture again.
    io.Fonts->SetTexID(s.font.get());
}

void BeginWindow(const char* name, ImGuiWindowFlags flags) {
    State& s = S();
    ImGui::Begin(name, nullptr, flags);
    // Captures the matrix as it is now; the screen rectangle stays empty until EndWindow, when the
    // window's size is known.
    s.windows.push_back({ImGui::GetWindowDrawList(), s.matrix, {}, (flags & ImGuiWindowFlags_NoMouseInputs) == 0});
}

void EndWindow() {
    State& s = S();
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    s.windows.back().screen = ScreenRect(s.matrix, pos, ImVec2(pos.x + size.x, pos.y + size.y));
    ImGui::End();
}

// Widgets go into the pass's current window, which starts at the first widget after a matrix change.
void EnsureWindow() {
    State& s = S();
    if (!s.inWindow) {
        // ImGui knows a window by its name, and the serial restarts each frame, so the same order
        // of windows finds the same state again, such as a button being held.
        char name[24];
        std::snprintf(name, sizeof name, "##gui%d", s.windowSerial++);
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        BeginWindow(name, kPassWindow);
        s.inWindow = true;
    }
    // The first item of a row starts its own line; the count is only raised inside a row, and each
    // later item joins the one before it.
    if (s.horizontal && s.rowItems++ > 0) ImGui::SameLine();
}

void LeaveWindow() {
    State& s = S();
    if (!s.inWindow) return;
    EndWindow();
    s.inWindow = false;
}

// Call it straight after the widget, because ImGui's item rectangle is that of the last item
// submitted.
void RecordWidget(std::string_view text) {
    State& s = S();
    if (s.widgetCount == s.widgets.size()) s.widgets.emplace_back();
    Widget& w = s.widgets[s.widgetCount++];
    w.text.assign(text.data(), text.size());
    w.rect = FlipToScreen(ScreenRect(s.matrix, ImGui::GetItemRectMin(), ImGui::GetItemRectMax()));
}

void FeedInput() {
    State& s = S();
    ImGuiIO& io = ImGui::GetIO();
    const auto w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    io.DisplaySize = ImVec2(w, h);
    // ImGui requires a time step above zero, and the floor supplies one when no time has passed.
    io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);
    Vector2 pointer = Input::MousePosition();
    for (int b = 0; b < Input::kMouseButtons; ++b) io.MouseDown[b] = Input::GetMouseButton(b);
    // On a phone the first finger is the pointer.
    if (Input::TouchCount() > 0) {
        const Touch& t = Input::GetTouch(0);
        pointer = t.position;
        // A finger that has just lifted is still listed for this frame, so its phase decides
        // whether the button is down.
        io.MouseDown[0] = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }
    io.MouseWheel = Input::MouseScrollDelta();
    // The pointer in the GUI space of the topmost window under it last frame.
    const ImVec2 topLeft(pointer.x, h - pointer.y);
    // Later windows are tried first, and over no window the plain screen position stands. Last
    // frame's list is used because this frame's windows do not exist yet. Under a matrix of scale
    // 2, a pointer at (200, 100) is handed over as (100, 50).
    ImVec2 gui = topLeft;
    for (auto it = s.lastWindows.rbegin(); it != s.lastWindows.rend(); ++it)
        if (it->hit && it->screen.Contains({topLeft.x, topLeft.y})) {
            gui = Unapply(it->matrix, topLeft);
            break;
        }
    io.MousePos = gui;
}

void Convert(const ImDrawData& data) {
    State& s = S();
    s.draws.Clear();
    const Material* material = Material::Default().get();
    const auto h = static_cast<float>(Screen::Height());
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        Matrix4x4 m;
        for (const WindowRecord& w : s.windows)
            if (w.list == &list) m = w.matrix;
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            // An empty command must not go on: with no index read, lo would stay at UINT32_MAX and
            // the vertex count below would be meaningless.
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            const Rect clip =
                ScreenRect(m, ImVec2(cmd.ClipRect.x, cmd.ClipRect.y), ImVec2(cmd.ClipRect.z, cmd.ClipRect.w));
            s.draws.SetClip(true, FlipToScreen(clip));
            // Commands share one vertex buffer, so only the span this one uses is copied and its
            // indices are rebased. Indices 40, 41, 42, 40, 42, 43 give lo 40 and hi 43: four
            // vertices, indexed 0, 1, 2, 0, 2, 3.
            std::uint32_t lo = UINT32_MAX, hi = 0;
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                const std::uint32_t v = list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)] + cmd.VtxOffset;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            s.indices.resize(cmd.ElemCount);
            for (unsigned i = 0; i < cmd.ElemCount; ++i)
                s.indices[i] = list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)] + cmd.VtxOffset - lo;
            RenderVertex* out = s.draws.Append(material, static_cast<const Texture*>(cmd.TextureId), hi - lo + 1,
                                               s.indices.data(), cmd.ElemCount);
            for (std::uint32_t k = 0; k <= hi - lo; ++k) {
                const ImDrawVert& v = list.VtxBuffer[static_cast<int>(lo + k)];
                const ImVec2 p = Apply(m, v.pos);
                out[k].position = {p.x, h - p.y, 0.0f};
                out[k].uv = {v.uv.x, v.uv.y};
                // ImGui packs red in the lowest byte and alpha in the highest: 0x80FFFFFF is white
                // with alpha 128.
                out[k].color = Color32(static_cast<std::uint8_t>(v.col), static_cast<std::uint8_t>(v.col >> 8),
                                       static_cast<std::uint8_t>(v.col >> 16), static_cast<std::uint8_t>(v.col >> 24));
            }
        }
    }
    s.draws.SetClip(false);
}

bool AnyPass() {
    for (GuiBehaviour* p : S().passes)
        if (p) return true;
    return false;
}

} // namespace

void DebugGui::Frame() {
    State& s = S();
    if (!AnyPass()) {
        // Closed: nothing runs, nothing is drawn, and no window of an earlier frame takes the pointer.
        s.draws.Clear();
        s.lastWindows.clear();
        s.lastWidgetCount = 0;
        // Only null entries can be left here, since AnyPass found no other.
        s.passes.clear();
        return;
    }
    EnsureContext();
    FeedInput();
    ImGui::NewFrame();
    s.inFrame = true;
    s.windows.clear();
    s.widgetCount = 0;
    s.windowSerial = s.labelSerial = 0;
    // Passes enabled during the frame run in it too; those that leave are skipped.
    for (std::size_t i = 0; i < s.passes.size(); ++i) {
        // Indexed afresh on each turn, because OnGUI may register a pass and make the vector
        // reallocate.
        GuiBehaviour* pass = s.passes[i];
        if (!pass || !pass->isActiveAndEnabled()) continue;
        // Each pass starts from the identity, so a scale set by one does not carry into the next.
        s.matrix = Matrix4x4::Identity();
        s.horizontal = false;
        pass->OnGUI();
        // Closes the window that the pass's widgets opened, so that every Begin has its End before
        // Render.
        LeaveWindow();
    }
    s.matrix = Matrix4x4::Identity();
    s.horizontal = false;
    s.inFrame = false;
    // Nulls are removed only after the loop; erasing earlier would shift the indices it is
    // walking.
    std::erase(s.passes, nullptr);
    ImGui::Render();
    // Has to come before the swap, since it looks up each draw list's matrix in this frame's
    // windows.
    Convert(*ImGui::GetDrawData());
    std::swap(s.windows, s.lastWindows);
    std::swap(s.widgets, s.lastWidgets);
    s.lastWidgetCount = s.widgetCount;
    // An open overlay reads the input and its readouts change: the frames go on while it shows.
    if (!s.draws.Batches().empty()) FrameActivity::KeepAwake();
}

const DrawList& DebugGui::Draws() { return S().draws; }

bool DebugGui::HasContent() { return !S().draws.Batches().empty(); }

bool DebugGui::Button(std::string_view text) {
    if (!S().inFrame) return false;
    EnsureWindow();
    const bool pressed = ImGui::Button(Terminated(text));
    RecordWidget(text);
    return pressed;
}

void DebugGui::Label(std::string_view text) {
    if (!S().inFrame) return;
    EnsureWindow();
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    RecordWidget(text);
}

void DebugGui::Label(Rect rect, std::string_view text, Color colour) {
    State& s = S();
    if (!s.inFrame) return;
    char name[24];
    std::snprintf(name, sizeof name, "##label%d", s.labelSerial++);
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
    ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    // The label keeps the size of its rectangle, so auto-resize is taken out. The zero padding is
    // pushed before Begin, which reads it, and puts the text at the rectangle's corner.
    BeginWindow(name, kLabelWindow & ~ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(colour.r, colour.g, colour.b, colour.a));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    RecordWidget(text);
    EndWindow();
    ImGui::PopStyleVar();
}

float DebugGui::HorizontalSlider(std::string_view id, float value, float min, float max, float width) {
    if (!S().inFrame) return value;
    EnsureWindow();
    ImGui::SetNextItemWidth(width);
    std::string& label = S().scratch;
    // ImGui hides what follows "##" but still uses it for identity, so the id is not drawn. The
    // widget is recorded under the bare id, which is what FindWidget matches.
    label.assign("##");
    label.append(id);
    ImGui::SliderFloat(label.c_str(), &value, min, max, "");
    RecordWidget(id);
    return value;
}

void DebugGui::BeginHorizontal() {
    S().horizontal = true;
    S().rowItems = 0;
}

void DebugGui::EndHorizontal() { S().horizontal = false; }

void DebugGui::Space(float pixels) {
    if (!S().inFrame) return;
    const bool across = S().horizontal;
    // Counts as an item of the row, but is not recorded, so FindWidget does not see it.
    EnsureWindow();
    ImGui::Dummy(across ? ImVec2(pixels, 0) : ImVec2(0, pixels));
}

const Matrix4x4& DebugGui::GuiMatrix() { return S().matrix; }

void DebugGui::SetGuiMatrix(const Matrix4x4& matrix) {
    // The open window must close under the old matrix, which EndWindow uses for its screen
    // rectangle. The next widget then opens a new window under the new one.
    LeaveWindow();
    S().matrix = matrix;
}

// Searches the last finished frame, so a widget drawn in the running frame is not found yet. The
// first of equal texts wins, and out is untouched on failure.
bool DebugGui::FindWidget(std::string_view text, Rect& out) {
    const State& s = S();
    for (std::size_t i = 0; i < s.lastWidgetCount; ++i)
        if (s.lastWidgets[i].text == text) {
            out = s.lastWidgets[i].rect;
            return true;
        }
    return false;
}

std::size_t DebugGui::WindowCount() { return S().lastWindows.size(); }

Rect DebugGui::WindowRect(std::size_t index) {
    const auto& windows = S().lastWindows;
    return index < windows.size() ? FlipToScreen(windows[index].screen) : Rect{};
}

void DebugGui::Register(GuiBehaviour* pass) {
    auto& passes = S().passes;
    // Registering twice has no effect, and passes run in the order they were added.
    if (std::find(passes.begin(), passes.end(), pass) == passes.end()) passes.push_back(pass);
}

void DebugGui::Unregister(GuiBehaviour* pass) {
    for (GuiBehaviour*& p : S().passes)
        if (p == pass) p = nullptr;
}

} // namespace engine
