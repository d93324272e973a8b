#pragma once
// A row of buttons that rates from 1 to N: pressing button i selects it, and the selected button and every
// one before it show white while the rest show deselectedColour. Pressing the selected button again
// clears the selection when clearOnRepeatClick is set. The bar keeps its selection for its whole life.
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

class RatingBar : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> ratingButtons; // lowest rating first
    engine::Color deselectedColour = engine::Color::Clear();
    bool clearOnRepeatClick = true;
    int selection = -1; // index of the selected button; -1 for none

    // 1 to N, or 0 when nothing is selected.
    int GetRating() const { return selection + 1; }
    // What a click on button buttonIndex does; an index that names no button is ignored.
    void ButtonPressed(int buttonIndex);

    static void RegisterType();

protected:
    void Start() override;

private:
    void RefreshColours();
};
