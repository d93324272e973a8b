// SIGKILL while the campaign is played and saved. A child (player/CampaignPlayer.cpp) plays the shipped
// campaign headless and is killed at a random frame of its play, over and over, each new child going on from
// what the last one stored. After every kill the preference file must still parse, nothing may have been set
// aside as corrupt, every win found on disk before must still be there, and every win whose success screen
// the child had shown must be on disk. Kill points are counted in the child's frames, not in wall time, so a
// loaded machine changes when they fall, never what is checked.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers each frame costs some fourteen times as much: a few kills there, the hundred in the
// normal build.
constexpr int kKills = 10;
#else
constexpr int kKills = 100;
#endif
// Kill points fall within this many frames of a child's start: a few levels of play, so that most
// children win something before they die, and a kill can land in any part of a level.
constexpr int kLatestKill = 1800;

// One child's run as its parent saw it.
struct PlayerRun {
    bool killed = false;
    bool done = false; // it found the campaign through and stopped by itself
    int exitCode = -1;
    std::set<std::string> won; // the success screens it said it showed
};

// Starts the player on the data folder and kills it once it reports frame killAt (0: never).
PlayerRun RunPlayer(const fs::path& dataFolder, int killAt) {
    PlayerRun run;
    int out[2];
    if (::pipe(out) != 0) return run;
    // A small pipe keeps the child close behind what the parent has read.
    ::fcntl(out[0], F_SETPIPE_SZ, 4096);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(KINDLING_CAMPAIGN_PLAYER, KINDLING_CAMPAIGN_PLAYER, dataFolder.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::close(out[1]);
    std::FILE* lines = ::fdopen(out[0], "r");
    char line[256];
    while (std::fgets(line, sizeof line, lines)) {
        const std::string text(line);
        if (text.starts_with("WON ")) run.won.insert(text.substr(4, text.size() - 5));
        if (text == "DONE\n") run.done = true;
        if (!run.killed && killAt > 0 && text.starts_with("F ") && std::atoi(text.c_str() + 2) >= killAt) {
            ::kill(child, SIGKILL);
            run.killed = true; // what it said before it died is still read below
        }
    }
    std::fclose(lines);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The levels completed in the preference file ("LS_<id>" with bit 0 set); false when the file does not parse.
bool StoredWins(const fs::path& dataFolder, std::set<std::string>& wins) {
    wins.clear();
    const fs::path file = dataFolder / "prefs.json";
    if (!fs::exists(file)) return true;
    const nlohmann::json prefs = nlohmann::json::parse(ReadWhole(file), nullptr, false);
    if (!prefs.is_object()) return false;
    for (const auto& [key, value] : prefs.items())
        if (key.starts_with("LS_") && value.is_number_integer() && (value.get<int>() & 1)) wins.insert(key.substr(3));
    return true;
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kindling-kill-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataFolder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dataFolder, ec);
    }
    fs::path dataFolder;
};

TEST_F(KillTest, AKilledGameLosesNoWinAndCorruptsNothing) {
    std::mt19937 random(20); // fixed, so a failure replays the same kill points
    std::uniform_int_distribution<int> killFrame(1, kLatestKill);
    std::set<std::string> onDisk, shown; // of the current player, since its data folder was fresh
    int kills = 0, winsShown = 0;
    for (int round = 0; kills < kKills && round < 4 * kKills; ++round) {
        const PlayerRun run = RunPlayer(dataFolder, killFrame(random));
        for (const std::string& id : run.won) winsShown += shown.insert(id).second;
        if (!run.killed) {
            // Only a campaign played through may end a child by itself; the next player starts afresh.
            ASSERT_TRUE(run.done && run.exitCode == 0) << "the player stopped by itself (exit " << run.exitCode << ")";
            fs::remove_all(dataFolder);
            fs::create_directory(dataFolder);
            onDisk.clear();
            shown.clear();
            continue;
        }
        ++kills;
        SCOPED_TRACE("kill " + std::to_string(kills));
        std::set<std::string> wins;
        ASSERT_TRUE(StoredWins(dataFolder, wins)) << "prefs.json does not parse after a kill";
        for (const auto& entry : fs::directory_iterator(dataFolder))
            ASSERT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
                << entry.path().filename() << " was set aside";
        for (const std::string& id : onDisk) EXPECT_TRUE(wins.count(id)) << "the stored win of " << id << " was lost";
        for (const std::string& id : shown)
            EXPECT_TRUE(wins.count(id)) << id << "'s success screen showed, but its win is not on disk";
        onDisk = wins;
    }
    EXPECT_GE(kills, kKills);
    EXPECT_GT(winsShown, kKills / 4) << "too few wins happened between kills for the test to mean much";
}

} // namespace
