// A level played from a move script through the level runner. The input's first line is the script, the
// rest the level; the run stays within its step limit and plays no more moves than it was given.
#include <memory>

#include "app/LevelRunner.h"
#include "data/SystemVariables.h"
#include "data/TileLevelFile.h"
#include "tests/fuzz/ShippedPalette.h"

namespace {
constexpr int kStepLimit = 300; // a few seconds of play: enough to burn, short enough for many runs
constexpr std::size_t kMaxMoves = 12;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TileDatabase& palette = fuzz::ShippedPalette();
    static const auto settings = [] {
        auto sys = std::make_shared<SystemVariables>();
        fuzz::Require(SystemVariables::Load("settings/SystemVariables.json", *sys), "the shipped settings load");
        return sys;
    }();
    const std::string_view input = fuzz::Text(data, size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;
    engine::LogCapture log;
    std::vector<LevelRunner::Move> moves;
    std::string error;
    if (!LevelRunner::ParseMoves(input.substr(0, newline), moves, error) || moves.size() > kMaxMoves) return 0;
    auto level = std::make_shared<TileLevelDef>();
    if (!TileLevelFile::LoadFromText(input.substr(newline + 1), "levels/Fuzz.txt", palette, *level)) return 0;
    const nlohmann::json outcome = LevelRunner::Play(level, settings, moves, kStepLimit);
    fuzz::Require(outcome.value("steps", kStepLimit + 1) <= kStepLimit, "a run stays within its step limit");
    fuzz::Require(outcome.value("movesPlayed", moves.size() + 1) <= moves.size(), "a run plays only its moves");
    return 0;
}
