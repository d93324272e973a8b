// A data folder that cannot take a write: a file in its place, a read-only folder, a full disk. The check at
// start says so; a save fails with one error line naming the file and why, however often it is tried, keeps
// the values in memory and the file as it was, and succeeds once the folder is mended.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempDataFolder.h"

using engine::DataFolder;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// A check answers with what went wrong, or nothing.
using Check = std::function<std::string()>;

// Runs check where folder permissions bind: as root (as CI runs) in a child process that has given root up,
// since root writes into a read-only folder regardless. The child's answer comes back through a pipe.
std::string WhereModesBind(const Check& check) {
    if (::geteuid() != 0) return check();
    int answer[2];
    if (::pipe(answer) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(answer[0]);
        const std::string said = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? check() : "root not given up";
        ::_exit(::write(answer[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    ::close(answer[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(answer[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the check without root did not finish: " + said;
    return said;
}

struct BrokenFolder {
    const char* name;
    const char* reason; // in the error line
    std::function<void(const fs::path&folder)> breakIt, mendIt;
    bool byPermissions = false;       // so run where modes bind
    bool breakBeforeEachSave = false; // a failed save undoes the breakage itself
};

std::string RunBroken(const BrokenFolder& broken, const Check& check) {
    return broken.byPermissions ? WhereModesBind(check) : check();
}

// The user a check without root runs as; the data folder is theirs, so only its mode keeps them out.
uid_t Owner() { return ::geteuid() == 0 ? 65534 : ::geteuid(); }

std::vector<BrokenFolder> BrokenFolders() {
    return {
        {"a file in place of the folder", "Not a directory",
         [](const fs::path& folder) {
             fs::rename(folder, fs::path(folder) += ".moved");
             std::ofstream(folder) << "not a folder";
         },
         [](const fs::path& folder) {
             fs::remove(folder);
             fs::rename(fs::path(folder) += ".moved", folder);
         }},
        {"a read-only folder", "Permission denied",
         [](const fs::path& folder) { fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec); },
         [](const fs::path& folder) { fs::permissions(folder, fs::perms::owner_all); }, true},
        // Every byte written to /dev/full fails as on a full disk; the save's temporary file leads there. A
        // failed save removes its temporary file, here the link, so it is laid again before each save.
        {"a full disk", "No space left on device",
         [](const fs::path& folder) { fs::create_symlink("/dev/full", folder / "prefs.json.tmp"); },
         [](const fs::path& folder) { fs::remove(folder / "prefs.json.tmp"); }, false, true},
    };
}

class FailingDisk : public TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        // Others may enter, so that a check run without root reaches the data folder inside.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        data = dir / "data";
        fs::create_directories(data);
        WriteFile(data / "prefs.json", "{\"kept\": 5}\n");
        for (const fs::path& mine : {data, data / "prefs.json"}) ASSERT_EQ(::chown(mine.c_str(), Owner(), Owner()), 0);
        DataFolder::Set(data);
    }
    void TearDown() override {
        fs::permissions(data, fs::perms::owner_all);
        TempDataFolder::TearDown();
    }

    fs::path data;
};

TEST_F(FailingDisk, TheCheckAtStartSaysWhyTheFolderCannotBeUsed) {
    std::string reason;
    DataFolder::Set(data / "new" / "folder");
    EXPECT_TRUE(DataFolder::CheckUsable(reason)) << reason;
    EXPECT_TRUE(fs::is_directory(data / "new" / "folder")) << "made when missing";
    EXPECT_TRUE(fs::is_empty(data / "new" / "folder")) << "the written file is removed";
    DataFolder::Set(data);

    for (const BrokenFolder& broken : BrokenFolders()) {
        if (std::string(broken.name) == "a full disk") continue; // a one-byte file fits on a full disk's last block
        SCOPED_TRACE(broken.name);
        EXPECT_EQ(RunBroken(broken,
                            [&]() -> std::string {
                                broken.breakIt(data);
                                std::string why;
                                const bool usable = DataFolder::CheckUsable(why);
                                broken.mendIt(data);
                                return usable ? "found usable" : why == broken.reason ? "" : "the reason given: " + why;
                            }),
                  "");
    }
}

TEST_F(FailingDisk, ASaveFailsWithOneErrorLineAndLosesNothing) {
    for (const BrokenFolder& broken : BrokenFolders()) {
        SCOPED_TRACE(broken.name);
        DataFolder::Set(data); // a new run of the game: the file is read again
        EXPECT_EQ(RunBroken(broken,
                            [&]() -> std::string {
                                if (PlayerPrefs::GetInt("kept") != 5) return "the earlier file was not read";
                                const std::string stored = ReadFile(data / "prefs.json");
                                broken.breakIt(data);
                                LogCapture log;
                                for (int win = 1; win <= 6; ++win) {
                                    if (broken.breakBeforeEachSave && win > 1) broken.breakIt(data);
                                    PlayerPrefs::SetInt("wins", win);
                                    if (PlayerPrefs::Save()) return "a save succeeded";
                                }
                                if (log.Count(LogLevel::Error) != 1)
                                    return std::to_string(log.Count(LogLevel::Error)) + " errors";
                                const std::string& line = log.entries.front().text;
                                if (line.find("prefs.json") == std::string::npos ||
                                    line.find(broken.reason) == std::string::npos)
                                    return "the error line: " + line;
                                if (PlayerPrefs::GetInt("wins") != 6) return "the value was not kept in memory";
                                broken.mendIt(data);
                                if (ReadFile(data / "prefs.json") != stored) return "the earlier file changed";
                                if (!PlayerPrefs::Save()) return "no save once mended";
                                if (ReadFile(data / "prefs.json") != "{\n  \"kept\": 5,\n  \"wins\": 6\n}\n")
                                    return "the mended save wrote " + ReadFile(data / "prefs.json");

                                // Broken again after a good save: that is worth a line again.
                                broken.breakIt(data);
                                PlayerPrefs::SetInt("wins", 7);
                                const bool failedAgain = !PlayerPrefs::Save();
                                broken.mendIt(data);
                                if (!failedAgain || log.Count(LogLevel::Error) != 2)
                                    return "a second breakage went unsaid";
                                return PlayerPrefs::Save() ? "" : "no save once mended again";
                            }),
                  "");
        WriteFile(data / "prefs.json", "{\"kept\": 5}\n");
        for (const fs::path& mine : {data, data / "prefs.json"}) ASSERT_EQ(::chown(mine.c_str(), Owner(), Owner()), 0);
    }
}

} // namespace
