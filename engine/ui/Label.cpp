/*
 * Picks the font size for a text that may fit itself to its rectangle. The result is kept with the
 * text, rectangle size, limits and scale it was found for, because each search lays the text out
 * several times.
 */
#include "engine/ui/Label.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Label::RegisterType() {
    TypeRegistry::Register<Label>("Label")
        .Base<Text>()
        .Field("autoSize", &Label::autoSize)
        .Field("fontSizeMin", &Label::fontSizeMin)
        .Field("fontSizeMax", &Label::fontSizeMax);
}

int Label::DrawnFontSize() {
    if (!autoSize) return fontSize;
    Rect r = UIRect::LocalRect(*transform());
    float scale = lastScale();
    if (fittedText_ == text && fittedRect_ == r.Size() && fittedMin_ == fontSizeMin && fittedMax_ == fontSizeMax &&
        fittedScale_ == scale)
        return fittedSize_;
    int lo = fontSizeMin < 1 ? 1 : fontSizeMin;
    int hi = fontSizeMax < lo ? lo : fontSizeMax;
    // The largest size whose text stays inside the rectangle; the smallest when none does.
    int best = lo;
    // Halves the range each time, from 10 to 72 trying 41 first. This relies on a larger size not
    // fitting once a smaller one has failed.
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        // Laid out at the drawn scale, then divided back to compare with the rectangle.
        Vector2 size = LayOut(mid, r, scale).PreferredSize() / scale;
        bool fits = size.y <= r.height && (wrap || size.x <= r.width);
        if (fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    fittedText_ = text;
    fittedRect_ = r.Size();
    fittedMin_ = fontSizeMin;
    fittedMax_ = fontSizeMax;
    fittedScale_ = scale;
    fittedSize_ = best;
    return best;
}

} // namespace engine
