#pragma once
// A rich-text label: tags on by default, and optionally the largest font size within a range at which
// the text fits its rectangle.
#include "engine/ui/Text.h"

namespace engine {

class Label : public Text {
public:
    bool autoSize = false;
    int fontSizeMin = 10;
    int fontSizeMax = 72;

    static void RegisterType();

protected:
    int DrawnFontSize() override;

private:
    // What the fitted size was found for; searched again only when one of these changes.
    std::string fittedText_;
    Vector2 fittedRect_{-1, -1};
    int fittedMin_ = 0, fittedMax_ = 0, fittedSize_ = 0;
    float fittedScale_ = 0;
};

} // namespace engine
