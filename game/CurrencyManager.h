#pragma once
// The two currencies, sparks and skips, kept in the preference store with a check value that makes counts
// edited outside the game read as 0 and 0. Wakes ahead of every other component (execution order -100), so
// the counts are there before anything that shows or spends them wakes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/SystemVariables.h"
#include "engine/base/EnumLast.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"

class CurrencyManager : public engine::SingleInstance<CurrencyManager> {
public:
    enum class eCurrencies : int32_t {
        EC_SPARKS = 0,
        EC_SKIPS = 1,
    };

    // sInst (SingleInstance): set when its object wakes

    // Store keys; opaque on purpose. Stored files rely on them: never change the defaults.
    std::string CURRENCY_SPARK = "QT51XWB08RMC46";
    std::string CURRENCY_SKIP = "HV73PLK05ZNE19";
    std::string CURRENCY_CHECK = "WY62CSU84BTQ07";
    uint32_t checkMask; // of the weighted sum, before it is shifted past the noise field
    // The starting amounts; the settings' defaults when none was given.
    std::shared_ptr<const SystemVariables> sys;
    std::string sysAsset; // scene data: the settings asset read at wake when sys is unset
    std::map<eCurrencies, int> currencies;

    CurrencyManager();

    // Reads both counts; a stored check value that does not match leaves 0 and 0 in memory only.
    void Initialise();
    // Sets both counts and a fresh check value in the store; the store's next write-out carries them.
    void Save();
    // The stored form: the weighted sum of the counts above the noise field, frame-counter bits in it.
    int GetCheck() const;
    bool HaveCurrency(eCurrencies currency, int amount) const;
    // A negative amount gives currency back. The count is not clamped at 0 (an assertion reports it).
    void DrawCurrency(eCurrencies currency, int amount);
    // Back to the starting amounts, written out to storage at once (its caller is clearing progress).
    void ResetCurrency();
    std::string GetCurrencyString(eCurrencies currency) const;

    // True when a stored check value is absent (-1) or agrees with the counts above the noise field.
    static bool CheckMatches(int stored, int computed);

    static void RegisterType();

protected:
    void Awake() override;

private:
    int Count(eCurrencies currency) const;
};

template <> struct engine::EnumLast<CurrencyManager::eCurrencies> {
    static constexpr auto value = CurrencyManager::eCurrencies::EC_SKIPS;
};
