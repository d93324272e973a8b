#include "game/CurrencyManager.h"

#include <bit>
#include <limits>

#include "core/Global.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"

namespace {

// The check value's layout. Stored check values depend on every one of these: changing any makes all
// stored counts fail their check.
constexpr int NOISE_BITS = 4;
constexpr uint32_t NOISE_MASK = (1u << NOISE_BITS) - 1;
constexpr uint32_t SPARK_WEIGHT = 7919;
constexpr uint32_t SKIP_WEIGHT = 104729;
// 27 bits, so the shifted sum never reaches the sign bit and a computed check can never read as -1 (none).
constexpr uint32_t CHECK_MASK = 0x07FFFFFF;

const char* CurrencyName(CurrencyManager::eCurrencies currency) {
    return currency == CurrencyManager::eCurrencies::EC_SPARKS ? "EC_SPARKS" : "EC_SKIPS";
}

} // namespace

CurrencyManager::CurrencyManager() : checkMask(CHECK_MASK) {}

void CurrencyManager::RegisterType() {
    engine::TypeRegistry::Register<CurrencyManager>("CurrencyManager")
        .Order(-100)
        .Field("CURRENCY_SPARK", &CurrencyManager::CURRENCY_SPARK)
        .Field("CURRENCY_SKIP", &CurrencyManager::CURRENCY_SKIP)
        .Field("CURRENCY_CHECK", &CurrencyManager::CURRENCY_CHECK)
        .Field("sysAsset", &CurrencyManager::sysAsset);
}

void CurrencyManager::Awake() {
    sInst = this;
    if (!sys && !sysAsset.empty()) sys = SystemVariables::LoadShared(sysAsset);
    Initialise();
}

void CurrencyManager::Initialise() {
    static const SystemVariables defaults;
    const SystemVariables& settings = sys ? *sys : defaults;
    currencies.clear();
    currencies[eCurrencies::EC_SPARKS] = engine::PlayerPrefs::GetInt(CURRENCY_SPARK, settings.startingSparkCount);
    currencies[eCurrencies::EC_SKIPS] = engine::PlayerPrefs::GetInt(CURRENCY_SKIP, settings.startingSkipCount);
    int stored = engine::PlayerPrefs::GetInt(CURRENCY_CHECK, -1);
    if (!CheckMatches(stored, GetCheck())) {
        // Only in memory: the store keeps the edited values until the next Save.
        currencies[eCurrencies::EC_SPARKS] = 0;
        currencies[eCurrencies::EC_SKIPS] = 0;
        Global::DebugLogWarning("Checksum error");
    }
}

void CurrencyManager::Save() {
    engine::PlayerPrefs::SetInt(CURRENCY_SPARK, Count(eCurrencies::EC_SPARKS));
    engine::PlayerPrefs::SetInt(CURRENCY_SKIP, Count(eCurrencies::EC_SKIPS));
    engine::PlayerPrefs::SetInt(CURRENCY_CHECK, GetCheck());
}

int CurrencyManager::GetCheck() const {
    // Unsigned, so any pair of counts (an edited file's included) wraps instead of overflowing.
    uint32_t sum = static_cast<uint32_t>(Count(eCurrencies::EC_SPARKS)) * SPARK_WEIGHT +
                   static_cast<uint32_t>(Count(eCurrencies::EC_SKIPS)) * SKIP_WEIGHT;
    uint32_t noise = static_cast<uint32_t>(engine::Time::FrameCount()) & NOISE_MASK;
    return std::bit_cast<int>(((sum & checkMask) << NOISE_BITS) | noise);
}

bool CurrencyManager::CheckMatches(int stored, int computed) {
    if (stored == -1) return true;
    return ((std::bit_cast<uint32_t>(stored) ^ std::bit_cast<uint32_t>(computed)) & ~NOISE_MASK) == 0;
}

bool CurrencyManager::HaveCurrency(eCurrencies currency, int amount) const { return Count(currency) >= amount; }

void CurrencyManager::DrawCurrency(eCurrencies currency, int amount) {
    // Saturating, so a hand-edited count near the limits cannot overflow.
    int64_t next = static_cast<int64_t>(Count(currency)) - amount;
    if (next > std::numeric_limits<int>::max()) next = std::numeric_limits<int>::max();
    if (next < std::numeric_limits<int>::min()) next = std::numeric_limits<int>::min();
    int& count = currencies[currency];
    count = static_cast<int>(next);
    Global::Assert(count >= 0,
                   "Negative currency: " + std::string(CurrencyName(currency)) + " [" + std::to_string(count) + "]");
    Save();
}

void CurrencyManager::ResetCurrency() {
    engine::PlayerPrefs::DeleteKey(CURRENCY_SPARK);
    engine::PlayerPrefs::DeleteKey(CURRENCY_SKIP);
    engine::PlayerPrefs::DeleteKey(CURRENCY_CHECK);
    Initialise();
    Save();
    // Clearing progress has just written the store out; without a write here, a game that ends before the
    // next one would find the old counts beside the cleared progress.
    engine::PlayerPrefs::Save();
}

std::string CurrencyManager::GetCurrencyString(eCurrencies currency) const { return std::to_string(Count(currency)); }

int CurrencyManager::Count(eCurrencies currency) const {
    auto it = currencies.find(currency);
    return it == currencies.end() ? 0 : it->second;
}
