/*
 * Turns clicks on a row of buttons into one selected index and colours the row from it. Start
 * attaches the listeners, each click ends in ButtonPressed, and RefreshColours repaints the whole
 * row from selection.
 */
#include "ui/RatingBar.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void RatingBar::RegisterType() {
    engine::TypeRegistry::Register<RatingBar>("RatingBar")
        .Field("ratingButtons", &RatingBar::ratingButtons)
        .Field("deselectedColour", &RatingBar::deselectedColour)
        .Field("clearOnRepeatClick", &RatingBar::clearOnRepeatClick)
        .Field("selection", &RatingBar::selection)
        .Method("ButtonPressed", &RatingBar::ButtonPressed);
}

void RatingBar::Start() {
    for (int i = 0; i < static_cast<int>(ratingButtons.size()); ++i) {
        engine::Button* button = ratingButtons[i].Get();
        // An empty slot still uses up its index, so the buttons after it keep their ratings.
        if (!button) continue;
        // The buttons may outlive the bar: the listener reaches it through a Ref.
        button->onClick.AddListener([bar = engine::Ref<RatingBar>(this), i] {
            if (RatingBar* b = bar.Get()) b->ButtonPressed(i);
        });
    }
    RefreshColours();
}

void RatingBar::ButtonPressed(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(ratingButtons.size())) return;
    // With selection 2, pressing 2 gives -1 if clearOnRepeatClick is set and leaves 2 otherwise;
    // pressing 0 gives 0.
    selection = buttonIndex == selection && clearOnRepeatClick ? -1 : buttonIndex;
    RefreshColours();
}

void RatingBar::RefreshColours() {
    for (int i = 0; i < static_cast<int>(ratingButtons.size()); ++i) {
        engine::Button* button = ratingButtons[i].Get();
        engine::Image* image = button ? button->GetComponent<engine::Image>() : nullptr;
        // At selection 1, buttons 0 and 1 turn white; at -1 none do.
        if (image) image->color = i <= selection ? engine::Color::White() : deselectedColour;
    }
}
