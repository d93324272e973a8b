#pragma once
// One text and font over whichever text component its object carries: the UI's basic text or a rich
// text label. The kind is chosen once, when the object wakes or at the first use before that.
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
class Text;
} // namespace engine

class TextAccessor : public engine::Component {
public:
    enum eType {
        ET_TEXT = 0,  // the basic text: takes the language's font
        ET_LABEL = 1, // a rich text label: keeps its own font
    };

    // "" when the object has neither kind.
    std::string text();
    void SetText(const std::string& value);
    // The basic text's font asset name; "" for a label, which ignores writes.
    std::string font();
    void SetFont(const std::string& value);
    // Whether the text's tags are read (forced word splits need them).
    bool SupportsRichText();

    eType type();

    static void RegisterType();

protected:
    void Awake() override { Initialise(); }

private:
    void Initialise();
    engine::Text* Driven();

    engine::Ref<engine::Text> textBasic;
    engine::Ref<engine::Label> labelText;
    eType type_ = ET_TEXT;
    bool initialised = false;
};
