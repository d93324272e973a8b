#pragma once
// The on-screen console: a text label that shows the permanent log (LogText, the last kMaxLogText bytes)
// and the lines given for the current frame only (LogTextUpdate), refreshed at the end of each frame.
#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"

namespace engine {
class Text;
}

class CLog : public engine::SingleInstance<CLog> {
public:
    // sInst (SingleInstance): set when a console wakes; cleared when that one is destroyed
    // The permanent log, kept whether or not a console exists; the oldest whole lines go past the cap.
    static inline std::string logText;
    static constexpr std::size_t kMaxLogText = 64 * 1024;
    // A frame's lines are dropped once its text is past this length.
    static constexpr std::size_t kMaxLogTextUpdate = 9999;

    std::string canvasLogTextName; // object whose text shows the log when the console has none of its own
    engine::Ref<engine::Text> logUIText;
    std::string logTextUpdate; // this frame's lines

    // Appends the line to the permanent log and writes it to the game's log.
    static void LogText(std::string_view newLogText);
    // A line shown for this frame only; only while a console is active and enabled.
    static void LogTextUpdate(std::string_view newLogTextUpdate);
    // Finds the label named canvasLogTextName when the console has none yet.
    void SetTextLink();

    static void RegisterType();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    static CLog* Live();
    std::string shown_; // logText + logTextUpdate, built in one buffer each frame
};
