// Templates that place each other: the input is several template files separated by lines "=====", file i
// being templates/T<i>.template.json, and T0 is loaded. It is refused with a reason, or it builds at most
// the objects one instantiation may build; either way soon (a few files placing each other a few times each
// would otherwise multiply into millions). The shipped templates can be placed too, by their names.
#include <fstream>

#include "app/GameModules.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSeparator = "\n=====\n";
constexpr std::size_t kMaxFiles = 32;

// A scratch assets folder: the shipped assets linked in, and a templates/ folder of links to the shipped
// templates beside which each input's own files are written.
const fs::path& ScratchAssets() {
    static const fs::path root = [] {
        const fs::path shipped = fs::path(KINDLING_SOURCE_DIR) / "assets";
        const fs::path assets = fuzz::ScratchDataFolder() / "assets";
        fs::create_directories(assets / "templates");
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "templates")
                fs::create_symlink(entry.path(), assets / entry.path().filename());
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "templates"))
            fs::create_symlink(entry.path(), assets / "templates" / entry.path().filename());
        return assets;
    }();
    return root;
}

void WriteFiles(std::string_view input) {
    const fs::path templates = ScratchAssets() / "templates";
    for (std::size_t i = 0; i < kMaxFiles; ++i) fs::remove(templates / ("T" + std::to_string(i) + ".template.json"));
    for (std::size_t i = 0; i < kMaxFiles && !input.empty(); ++i) {
        const std::size_t cut = input.find(kSeparator);
        const std::string_view text = input.substr(0, cut);
        std::ofstream(templates / ("T" + std::to_string(i) + ".template.json"), std::ios::binary)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
        input = cut == std::string_view::npos ? std::string_view() : input.substr(cut + kSeparator.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseShippedAssets();
    engine::Resources::SetRoot(ScratchAssets());
    GameModules::RegisterTypes();
    WriteFiles(fuzz::Text(data, size));
    engine::LogCapture log;
    std::shared_ptr<const engine::Template> asset = engine::Template::Load("T0");
    fuzz::RequireRefusalLogged(asset != nullptr, log, "the template loader");
    if (!asset) return 0;
    fuzz::Require(asset->ObjectCount() <= engine::Template::kMaxObjects, "a loaded template builds at most the cap");
    engine::World world;
    world.CreateScene("Fuzz");
    fuzz::Require(engine::Instantiate(*asset) != nullptr, "a loaded template builds");
    return 0;
}
