// A material: refused with a reason, or accepted.
#include "engine/render/Material.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseShippedAssets(); // a texture names a shipped picture
    engine::LogCapture log;
    auto material = engine::Material::Parse(fuzz::Text(data, size), "materials/Fuzz.material.json", "Fuzz");
    fuzz::RequireRefusalLogged(material != nullptr, log, "the material reader");
    return 0;
}
