#pragma once
// The debug screen's GUI pass: in a GUI space scaled by guiScale, the time-scale buttons and the debug
// options with the pages placed below this object.
#include <vector>

#include "core/GlobalDebugGUI.h"
#include "engine/debuggui/GuiBehaviour.h"

class DebugOptionsGUI : public engine::GuiBehaviour {
public:
    float guiScale = 1;

    void OnGUI() override;
    int PageCount() const { return static_cast<int>(pages_.size()); }

    static void RegisterType();

protected:
    void OnEnable() override;

private:
    std::vector<GlobalDebugGUI::OptionsGUI> pages_;
};
