// The on-screen console: its permanent log with the size cap, its per-frame lines, the label it shows them
// on, and its single instance.
#include "core/CLog.h"

#include <gtest/gtest.h>

#include <string>

#include "core/RegisterCoreTypes.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;

// The log text and the instance pointer are static, so they outlive a test and are cleared around
// each one.
class CLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreTypes();
        world.CreateScene("Test");
        CLog::logText.clear();
    }
    void TearDown() override {
        CLog::logText.clear();
        CLog::sInst = nullptr;
    }
    // A console on an object with its own text label.
    CLog* Console(const char* name) {
        GameObject* obj = GameObject::Create(name);
        // Added before the console, so the label is already there when the console is created.
        obj->AddComponent<engine::Text>();
        return obj->AddComponent<CLog>();
    }
    void Frame() {
        world.Update();
        world.LateUpdate();
    }
    engine::LogCapture log;
    engine::World world;
};

TEST_F(CLogTest, LinesLoggedBeforeAnyConsoleShowOnOneMadeLater) {
    CLog::LogText("early");
    // A frame's line is kept by the console itself, so without one it has nowhere to go; the
    // permanent text is static and waits.
    CLog::LogTextUpdate("dropped: no console");
    EXPECT_EQ(CLog::logText, "early\n");
    EXPECT_TRUE(log.Contains("early"));
    CLog* console = Console("Console");
    CLog::LogText("late");
    CLog::LogTextUpdate("this frame");
    Frame();
    auto* label = console->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "early\nlate\nthis frame\n");
    // Nothing is logged before this second frame, so the label falls back to the permanent text.
    Frame();
    EXPECT_EQ(label->text, "early\nlate\n") << "a frame's lines last one frame";

    console->gameObject()->SetActive(false);
    CLog::LogTextUpdate("while off");
    EXPECT_EQ(console->logTextUpdate, "");
}

TEST_F(CLogTest, TheLogKeepsItsNewestWholeLinesWithinTheCap) {
    const std::string line(99, 'x');
    // Each line is 99 letters, a digit and a line break, 101 characters, so the loop logs 101000
    // in all.
    for (int i = 0; i < 1000; ++i) CLog::LogText(line + std::to_string(i % 10));
    EXPECT_LE(CLog::logText.size(), CLog::kMaxLogText);
    // Dropping whole lines can leave the text a little short of the cap; 200 allows for just under
    // two lines.
    EXPECT_GT(CLog::logText.size(), CLog::kMaxLogText - 200);
    EXPECT_EQ(CLog::logText.substr(0, 99), line) << "it starts at a whole line";
    EXPECT_EQ(CLog::logText.substr(CLog::logText.size() - 3), "x9\n");
}

TEST_F(CLogTest, AFrameStopsTakingLinesPastItsLimit) {
    CLog* console = Console("Console");
    const std::string line(1000, 'y');
    for (int i = 0; i < 20; ++i) CLog::LogTextUpdate(line);
    // The limit is tested before a line is added, so the last one taken may pass it by its own
    // 1000 characters and the line break.
    EXPECT_LE(console->logTextUpdate.size(), CLog::kMaxLogTextUpdate + line.size() + 1);
    EXPECT_GT(console->logTextUpdate.size(), CLog::kMaxLogTextUpdate);
}

TEST_F(CLogTest, ASecondConsoleIsReportedAndOnlyTheLiveOnesDestructionClearsTheInstance) {
    CLog* first = Console("First");
    EXPECT_EQ(CLog::sInst, first);
    // The second console is reported as an error but still takes over as the instance.
    CLog* second = Console("Second");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Singleton fail. Instance already exists: First (CLog)"));
    EXPECT_EQ(CLog::sInst, second);
    // The replaced console must check that the instance is itself before clearing it. The
    // destruction is carried out at the end of the frame.
    engine::Destroy(first->gameObject());
    world.EndOfFrame();
    EXPECT_EQ(CLog::sInst, second) << "destroying the replaced console keeps the live one";
    engine::Destroy(second->gameObject());
    world.EndOfFrame();
    EXPECT_EQ(CLog::sInst, nullptr);
}

TEST_F(CLogTest, AConsoleWithoutALabelFindsTheNamedOne) {
    GameObject* shown = GameObject::Create("LogLabel");
    auto* label = shown->AddComponent<engine::Text>();
    GameObject* obj = GameObject::Create("Console");
    auto* console = obj->AddComponent<CLog>();
    // The name is set after the console is created, so the label has to be looked up later than
    // that.
    console->canvasLogTextName = "LogLabel";
    CLog::LogText("found");
    Frame();
    EXPECT_EQ(label->text, "found\n");
}

} // namespace
