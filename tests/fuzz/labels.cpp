// The labels catalogue: a label either carries names or is refused with a reason.
#include "engine/resources/Resources.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/TempAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TempAssets assets;
    assets.Write("labels.json", std::string(fuzz::Text(data, size)));
    engine::Resources::SetRoot(assets.root); // reads the catalogue afresh
    for (const char* label : {"levels", "sounds", ""}) {
        engine::LogCapture log;
        std::vector<std::string> names;
        fuzz::RequireRefusalLogged(engine::Resources::LabelAssets(label, names), log, "the labels catalogue");
    }
    return 0;
}
