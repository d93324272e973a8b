// The preference file, as the integer store reads and writes it.
#include <limits>

#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/fuzz/StoreCheck.h"

namespace {

// The store keeps whole numbers that fit 32 bits and drops every other value.
bool FitsAnInt(const nlohmann::json& value, int& out) {
    // Unsigned values are tested first, before the conversion to a signed 64-bit number below:
    // 18446744073709551615 would turn into -1 there and pass the range check.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    } else if (!value.is_number_integer()) {
        // A number written with a fraction counts as a float even when it is whole, so 3.0 is
        // refused here along with strings, lists and the rest.
        return false;
    }
    const std::int64_t v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::PlayerPrefs;
    static const fuzz::StoreAccess prefs{
        "prefs.json",
        [] { engine::DataFolder::Set(fuzz::ScratchDataFolder()); },
        [](const std::string& key, const nlohmann::json& value) {
            // A value that does not fit must leave no key at all; one that fits must be present
            // and equal, so a default returned by GetInt cannot pass for it.
            int expected = 0;
            if (!FitsAnInt(value, expected)) return !PlayerPrefs::HasKey(key);
            return PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key) == expected;
        },
        [](const std::string& key) {
            PlayerPrefs::SetInt(key, 7);
            PlayerPrefs::Save();
        },
    };
    fuzz::CheckStore(fuzz::Text(data, size), prefs);
    return 0;
}
