#pragma once
// What a label asks of its text's layout, besides the text itself.
#include <memory>

#include "engine/base/Color.h"
#include "engine/base/EnumLast.h"
#include "engine/base/Rect.h"

namespace engine {

class Font;

enum class HorizontalAlign {
    Left,
    Center,
    Right
};
enum class VerticalAlign {
    Top,
    Middle,
    Bottom
};

template <> struct EnumLast<HorizontalAlign> { static constexpr auto value = HorizontalAlign::Right; };
template <> struct EnumLast<VerticalAlign> { static constexpr auto value = VerticalAlign::Bottom; };

struct TextSettings {
    std::shared_ptr<Font> font; // null: Font::Default()
    int fontSize = 16;          // pixels per em; <size=N> tags override it
    Color color = Color::White();
    bool richText = true; // false: tags are shown as written
    bool wrap = true;     // break lines at spaces to stay within rect.width (when it is above 0)
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    float lineSpacing = 1; // times each line's own height
    Rect rect;             // y up, from its lower-left corner, as UI rectangles are

    bool operator==(const TextSettings&) const = default;
};

} // namespace engine
