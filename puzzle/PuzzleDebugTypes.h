#pragma once
// The puzzle's inspection pieces for the debug screen: the cell viewer and the heat view. No game code
// calls them; the debug screen's pages hold them.
class PuzzleDebugTypes {
public:
    static void Register();
};
