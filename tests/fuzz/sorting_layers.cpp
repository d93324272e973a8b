// The sorting layers file: whatever it holds, the layers are named, unique, and include "Default".
#include <algorithm>
#include <set>

#include "engine/base/EngineState.h"
#include "engine/render/SortingLayers.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/TempAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TempAssets assets; // the file is read by name, so each input is written there first
    assets.Write("settings/SortingLayers.json", std::string(fuzz::Text(data, size)));
    engine::EngineState fresh; // reads the file afresh
    engine::LogCapture log;
    const std::vector<std::string>& names = engine::SortingLayers::Names();
    const std::set<std::string> unique(names.begin(), names.end());
    fuzz::Require(unique.size() == names.size() && !unique.count(""), "layer names are unique and not empty");
    fuzz::Require(unique.count(std::string(engine::SortingLayers::kDefault)) == 1, "\"Default\" is always a layer");
    return 0;
}
