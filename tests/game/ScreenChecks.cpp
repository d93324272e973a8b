/*
 * Examines the laid-out interface and returns its faults as readable lines, an empty list meaning
 * none were found. The functions that look at the screen first bring the layout's geometry up to
 * date and then take its entries in drawing order, so an entry's position tells what lies below
 * and above it. Shared helpers reduce an entry to what the player sees: its clipped box, its
 * opacity and the colour blended behind it. The checks compare those boxes and colours, mostly
 * with half a pixel of tolerance.
 */
#include "ScreenChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"

namespace gametest {
namespace {

using engine::Color;
using engine::Rect;
using engine::UILayout;

// Climbs to the root and puts each name in front, giving "Root/Panel/Button". A null object gives
// an empty string.
std::string PathOf(const engine::GameObject* obj) {
    std::string path;
    for (; obj; obj = obj->parent()) path = obj->name() + (path.empty() ? "" : "/" + path);
    return path;
}

// The part of the graphic's rectangle that is drawn: inside its masks' clip.
Rect DrawnBox(const UILayout::Entry& e) {
    Rect box = engine::UIRect::WorldBox(*e.graphic->transform());
    if (!e.state.clipped) return box;
    const float x0 = std::max(box.XMin(), e.state.clip.XMin()), x1 = std::min(box.XMax(), e.state.clip.XMax());
    const float y0 = std::max(box.YMin(), e.state.clip.YMin()), y1 = std::min(box.YMax(), e.state.clip.YMax());
    // A graphic wholly outside its clip would get a negative size, so it is held at zero: a box of
    // 0..100 clipped to 120..200 gives x0 = 120, x1 = 100 and width 0.
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// The graphic's own alpha times the one in its layout state: 0.5 under 0.5 draws at 0.25.
float Opacity(const UILayout::Entry& e) { return e.graphic->DrawColor().a * e.state.alpha; }

// At one percent opacity or less a graphic counts as not drawn.
bool Drawn(const UILayout::Entry& e) { return e.visible && e.graphic->isActiveAndEnabled() && Opacity(e) > 0.01f; }

// Turns an sRGB channel into linear light, as the WCAG luminance formula needs; dark values take
// the straight part of the curve.
float Channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
// The weights add up to 1, so black gives 0 and white gives 1.
float Luminance(Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
// Blends the stored channel values without converting them to linear light; the result is opaque.
// White over black at 0.25 gives 0.25 in each channel.
Color Over(Color below, Color above, float alpha) {
    return {below.r + (above.r - below.r) * alpha, below.g + (above.g - below.g) * alpha,
            below.b + (above.b - below.b) * alpha, 1};
}

// The root canvases' entries in drawing order.
std::vector<const UILayout::Entry*> InDrawingOrder() {
    // Sorts a copy, which leaves the layout's own list in its order.
    std::vector<UILayout::CanvasRange> ranges = UILayout::Canvases();
    // Canvases with equal sortingOrder must keep their relative order, hence the stable sort.
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const auto& a, const auto& b) { return a.canvas->sortingOrder < b.canvas->sortingOrder; });
    // The pointers lead into the layout's entries, so the list is meant for use before the
    // geometry is updated again.
    std::vector<const UILayout::Entry*> out;
    for (const auto& range : ranges)
        for (int i = range.first; i < range.first + range.count; ++i)
            out.push_back(&UILayout::Entries()[static_cast<std::size_t>(i)]);
    return out;
}

// The board's colour under every drawn graphic, texts left out, among the first `count` entries that
// cover the point.
Color Behind(const std::vector<const UILayout::Entry*>& entries, std::size_t count, engine::Vector2 point,
             Color board) {
    // Runs from bottom to top, as each blend builds on the one before. On a black board, white at
    // 0.5 gives 0.5, and black at 0.5 over that gives 0.25. Passing an entry's own index as count
    // leaves out that entry and all above it.
    for (std::size_t j = 0; j < count; ++j) {
        const UILayout::Entry& below = *entries[j];
        if (dynamic_cast<const engine::Text*>(below.graphic) || !Drawn(below)) continue;
        if (!DrawnBox(below).Contains(point)) continue;
        board = Over(board, below.graphic->DrawColor(), Opacity(below));
    }
    return board;
}

// Calls f(index, label, box) for every drawn text with some area, in drawing order.
template <typename F> void ForEachDrawnText(const std::vector<const UILayout::Entry*>& entries, F&& f) {
    // The index handed to f is the position in the full list, not a count of texts, so callers can
    // look below or above the label with it.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const UILayout::Entry& text = *entries[i];
        const auto* label = dynamic_cast<const engine::Text*>(text.graphic);
        if (!label || label->text.empty() || !Drawn(text)) continue;
        const Rect box = DrawnBox(text);
        // Skips text that its mask has clipped away, such as a row scrolled out of a list.
        if (box.width <= 0.5f || box.height <= 0.5f) continue;
        f(i, *label, box);
    }
}

// The format may use up to four floating-point values; unused arguments are ignored, and text
// beyond the buffer is cut off.
std::string Format(const char* format, float a, float b = 0, float c = 0, float d = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

} // namespace

engine::Color DrawnColourAt(engine::Vector2 point) {
    UILayout::UpdateGeometry();
    const std::vector<const UILayout::Entry*> entries = InDrawingOrder();
    // With the full size as count, all drawn graphics except texts take part, over an opaque black
    // board.
    return Behind(entries, entries.size(), point, {0, 0, 0, 1});
}

// The order of the arguments does not matter. Equal luminances give 1, black and white give 1.05 /
// 0.05 = 21, and the added 0.05 keeps the divisor above zero.
float ContrastRatio(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

namespace {

// The box is the clipped one, so a half-scrolled button counts with its visible part.
struct Pressable {
    const engine::GameObject* obj;
    Rect box;
    std::size_t index; // in drawing order
};

// The rectangles a player can press (buttons, toggles, sliders that take presses and are drawn), each once:
// those within reach, and those under a graphic that takes pointers and covers them whole (a pop-up's dimmed
// backdrop), out of the player's reach.
void CollectPressables(const std::vector<const UILayout::Entry*>& entries, std::vector<Pressable>& found,
                       std::vector<Pressable>& under) {
    // True when a single later entry that takes pointers contains the whole box; two that cover
    // half each do not count. Opacity plays no part, because an invisible graphic can still catch
    // a press.
    auto covered = [&](std::size_t index, const Rect& box) {
        for (std::size_t j = index + 1; j < entries.size(); ++j) {
            const UILayout::Entry& above = *entries[j];
            if (!above.graphic->raycastTarget || !above.blocksRaycasts || !above.graphic->isActiveAndEnabled())
                continue;
            const Rect cover = DrawnBox(above);
            if (cover.XMin() <= box.XMin() && cover.YMin() <= box.YMin() && cover.XMax() >= box.XMax() &&
                cover.YMax() >= box.YMax())
                return true;
        }
        return false;
    };
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const UILayout::Entry* e = entries[index];
        const engine::GameObject* obj = e->graphic->gameObject();
        // The component must sit on the graphic's own object, so a label on a child object does
        // not make a second entry for its button.
        const auto* selectable = obj->GetComponent<engine::Selectable>();
        if (!selectable || !selectable->isActiveAndEnabled() || !selectable->IsInteractable()) continue;
        if (!Drawn(*e) || !e->blocksRaycasts || !e->graphic->raycastTarget) continue;
        const Rect box = DrawnBox(*e);
        // Scrolled out of its list, or under a pop-up (where it may still be seen through its backdrop).
        if (box.width <= 0.5f || box.height <= 0.5f) continue;
        std::vector<Pressable>& list = covered(index, box) ? under : found;
        // An object with an entry in this list already keeps its first box, so it is not reported
        // as overlapping itself.
        if (std::any_of(list.begin(), list.end(), [&](const Pressable& p) { return p.obj == obj; })) continue;
        list.push_back({obj, box, index});
    }
}

} // namespace

std::vector<std::string> PressableLayoutFaults(int width, int height) {
    UILayout::UpdateGeometry();
    const std::vector<const UILayout::Entry*> entries = InDrawingOrder();
    std::vector<Pressable> found, under;
    CollectPressables(entries, found, under);
    std::vector<std::string> faults;
    const float slack = 0.5f; // pixels lost to rounding
    // A button out of reach that still shows through a pop-up's backdrop must not be drawn into the pop-up's
    // own buttons, unless something opaque drawn between them hides it there.
    for (const Pressable& below : under)
        for (const Pressable& above : found) {
            // Pairs where the reachable button is drawn first are left out, since it cannot be
            // drawn over the other.
            if (above.index < below.index) continue;
            const float x0 = std::max(below.box.XMin(), above.box.XMin()),
                        x1 = std::min(below.box.XMax(), above.box.XMax());
            const float y0 = std::max(below.box.YMin(), above.box.YMin()),
                        y1 = std::min(below.box.YMax(), above.box.YMax());
            if (x1 - x0 <= slack || y1 - y0 <= slack) continue;
            // One point, the middle of the overlap, stands for the whole of it when looking for
            // something that hides the lower button.
            const engine::Vector2 middle((x0 + x1) / 2, (y0 + y1) / 2);
            bool hidden = false;
            for (std::size_t j = below.index + 1; j < above.index && !hidden; ++j) {
                const UILayout::Entry& e = *entries[j];
                // Counts as hiding from 0.9 opacity up. Texts are left out because their box is
                // mostly gaps, and the upper button's own graphics because they are what is being
                // checked.
                hidden = !dynamic_cast<const engine::Text*>(e.graphic) && Drawn(e) && Opacity(e) >= 0.9f &&
                         e.graphic->gameObject() != above.obj && DrawnBox(e).Contains(middle);
            }
            if (!hidden)
                faults.push_back(PathOf(above.obj) + " is drawn over " + PathOf(below.obj) + ", which shows through");
        }
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Rect& a = found[i].box;
        // With a width of 1080, a right edge at 1080.4 passes and one at 1081 is reported.
        if (a.XMin() < -slack || a.YMin() < -slack || a.XMax() > width + slack || a.YMax() > height + slack)
            faults.push_back(PathOf(found[i].obj) + Format(" reaches outside the screen: x %.0f..%.0f, y %.0f..%.0f",
                                                           a.XMin(), a.XMax(), a.YMin(), a.YMax()));
        // Starting at i + 1 visits each pair once and never compares a button with itself.
        for (std::size_t j = i + 1; j < found.size(); ++j) {
            const Rect& b = found[j].box;
            // Zero or negative when the boxes touch or lie apart: 0..100 beside 100..200 gives 0,
            // so neighbours sharing an edge pass.
            const float w = std::min(a.XMax(), b.XMax()) - std::max(a.XMin(), b.XMin());
            const float h = std::min(a.YMax(), b.YMax()) - std::max(a.YMin(), b.YMin());
            if (w > slack && h > slack) faults.push_back(PathOf(found[i].obj) + " overlaps " + PathOf(found[j].obj));
        }
    }
    return faults;
}

std::vector<std::string> ContrastFaults(float minRatio) {
    UILayout::UpdateGeometry();
    const std::vector<const UILayout::Entry*> entries = InDrawingOrder();
    std::vector<std::string> faults;
    ForEachDrawnText(entries, [&](std::size_t i, const engine::Text& label, const Rect& box) {
        // The background is sampled at the middle of the visible box, so one colour stands for all
        // that is behind the label.
        const engine::Vector2 middle(box.x + box.width / 2, box.y + box.height / 2);
        // What lies behind, over a black and over a white board.
        const Color dark = Behind(entries, i, middle, {0, 0, 0, 1}), light = Behind(entries, i, middle, {1, 1, 1, 1});
        const Color ink = label.DrawColor();
        float worst = 1e9f;
        // What shows through to the board is unknown, so the worse of the two results counts.
        // Black text with nothing behind it gets 21 over white but 1 over black. The ink is
        // blended with its opacity first, so faded text loses contrast.
        for (const Color& back : {dark, light})
            worst = std::min(worst, ContrastRatio(Luminance(Over(back, ink, Opacity(*entries[i]))), Luminance(back)));
        if (worst < minRatio)
            faults.push_back(PathOf(label.gameObject()) + " \"" + label.text + "\"" +
                             Format(": contrast %.2f:1 (text %.2f %.2f %.2f)", worst, ink.r, ink.g, ink.b));
    });
    return faults;
}

std::vector<std::string> ShowThroughFaults(int width, int height) {
    UILayout::UpdateGeometry();
    const std::vector<const UILayout::Entry*> entries = InDrawingOrder();
    const float slack = 0.5f;
    auto inside = [&](const Rect& inner, const Rect& outer) {
        return outer.XMin() <= inner.XMin() + slack && outer.YMin() <= inner.YMin() + slack &&
               outer.XMax() >= inner.XMax() - slack && outer.YMax() >= inner.YMax() - slack;
    };
    const Rect screen(0, 0, static_cast<float>(width), static_cast<float>(height));
    std::vector<std::string> faults;
    ForEachDrawnText(entries, [&](std::size_t i, const engine::Text& label, const Rect& box) {
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const UILayout::Entry& above = *entries[j];
            if (dynamic_cast<const engine::Text*>(above.graphic) || !Drawn(above)) continue;
            const Rect cover = DrawnBox(above);
            // Passes over graphics that leave part of the text uncovered, those spanning the whole
            // screen, such as a dimmed backdrop, and those opaque enough to hide the text.
            if (!inside(box, cover) || inside(screen, cover) || Opacity(above) >= 0.995f) continue;
            faults.push_back(PathOf(label.gameObject()) + " \"" + label.text + "\" shows through " +
                             PathOf(above.graphic->gameObject()) + Format(" (opacity %.2f)", Opacity(above)));
            // One line per text is enough, naming the lowest graphic that lets it show through.
            break;
        }
    });
    return faults;
}

std::vector<std::string> InsetFaults(const Rect& safeArea) {
    UILayout::UpdateGeometry();
    const std::vector<const UILayout::Entry*> entries = InDrawingOrder();
    const float slack = 0.5f;
    // True as soon as one edge passes the area by more than the slack, even if most of the box is
    // within it.
    auto outside = [&](const Rect& box) {
        return box.XMin() < safeArea.XMin() - slack || box.YMin() < safeArea.YMin() - slack ||
               box.XMax() > safeArea.XMax() + slack || box.YMax() > safeArea.YMax() + slack;
    };
    auto where = [](const Rect& r) {
        return Format(": x %.0f..%.0f, y %.0f..%.0f", r.XMin(), r.XMax(), r.YMin(), r.YMax());
    };
    std::vector<std::string> faults;
    std::vector<Pressable> found, under;
    CollectPressables(entries, found, under);
    // The covered ones in under are not checked, as they cannot be pressed where they are.
    for (const Pressable& p : found)
        if (outside(p.box)) faults.push_back(PathOf(p.obj) + " can be pressed in the insets" + where(p.box));
    ForEachDrawnText(entries, [&](std::size_t, const engine::Text& label, const Rect& box) {
        if (outside(box))
            faults.push_back(PathOf(label.gameObject()) + " \"" + label.text + "\" reads in the insets" + where(box));
    });
    return faults;
}

std::vector<std::string> BoardCoverFaults(const Rect& board, int width, int height) {
    UILayout::UpdateGeometry();
    const float slack = 0.5f;
    std::vector<std::string> faults;
    for (const UILayout::Entry* e : InDrawingOrder()) {
        if (!Drawn(*e)) continue;
        const Rect box = DrawnBox(*e);
        // A graphic filling the screen, such as a backdrop, covers the board by design and is not
        // a fault.
        if (box.XMin() <= slack && box.YMin() <= slack && box.XMax() >= width - slack && box.YMax() >= height - slack)
            continue;
        // The size of the overlap with the board; an edge that touches it or crosses by up to half
        // a pixel passes. Texts are checked here as well as other graphics.
        const float w = std::min(box.XMax(), board.XMax()) - std::max(box.XMin(), board.XMin());
        const float h = std::min(box.YMax(), board.YMax()) - std::max(box.YMin(), board.YMin());
        if (w > slack && h > slack)
            faults.push_back(PathOf(e->graphic->gameObject()) +
                             Format(" covers the board: y %.0f..%.0f over the cells' %.0f..%.0f", box.YMin(),
                                    box.YMax(), board.YMin(), board.YMax()));
    }
    return faults;
}

} // namespace gametest
