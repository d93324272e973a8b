#pragma once
// A text in its rectangle, laid out by the text module. Glyphs are laid out at the size they take on
// screen (font size times the canvas's scale factor), so a scaled canvas still shows sharp text.
#include <memory>
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

class Text : public Graphic {
public:
    std::string text;
    std::string font;  // font asset name; empty: the default font
    int fontSize = 14; // canvas units per em
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1;

    Text();
    ~Text() override;

    // Width: the longest line unwrapped; height: the lines wrapped at the current width. Canvas units.
    bool PreferredSize(Vector2& out) override;
    void Emit(UIDrawList& list, const UIDrawList::State& state) override;
    // The text as last laid out, by a draw or a size query: its lines, in screen units of that draw's scale.
    const TextLayout& LastLayout() const { return *layout_; }

    static void RegisterType();

protected:
    // The size the text is drawn at, canvas units per em; rich labels fit it to their rectangle.
    virtual int DrawnFontSize() { return fontSize; }
    // Lays the text out at a size in canvas units for a rectangle; the quads are in screen units of scale.
    const TextLayout& LayOut(int size, Rect local, float scale);
    float lastScale() const { return lastScale_; }

private:
    std::unique_ptr<TextLayout> layout_;
    std::shared_ptr<Font> font_;
    std::string loadedFont_;
    bool fontLoaded_ = false;
    float lastScale_ = 1; // the canvas scale of the last draw, for preferred sizes asked between draws
};

} // namespace engine
