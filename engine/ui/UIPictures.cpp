/*
 * Looks pictures up through one installed callback. It fills a fresh Metrics, so whatever a failed
 * lookup wrote is dropped and the caller gets defaults.
 */
#include "engine/ui/UIPictures.h"

namespace engine {

namespace {
UIPictures::Source gSource = nullptr;
std::uint32_t gGeneration = 1;
} // namespace

void UIPictures::SetSource(Source source) {
    gSource = source;
    ++gGeneration;
}

bool UIPictures::Find(std::string_view name, Metrics& out) {
    Metrics found;
    bool ok = !name.empty() && gSource && gSource(name, found);
    out = ok ? found : Metrics{};
    return ok;
}

std::uint32_t UIPictures::Generation() { return gGeneration; }

} // namespace engine
