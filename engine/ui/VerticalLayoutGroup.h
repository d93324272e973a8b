#pragma once
// Stacks its children from the top, spacing apart. A controlled axis sets the children's sizes from what
// they ask for (LayoutGroup::SizesOf: nothing asked is 0); force-expand shares out the space left over
// (height) or fills the width. An uncontrolled axis keeps each child's own size.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void Arrange() override;
    void Sizes(Vector2& min, Vector2& preferred) const override;

    static void RegisterType();

private:
    // One child's smallest and preferred size as this group sees it.
    void ChildSizes(const Transform& child, Vector2& min, Vector2& preferred) const;
};

} // namespace engine
