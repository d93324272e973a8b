/*
 * Gathers log text from static calls and joins it into one label at the end of the frame. The
 * permanent log is shared and needs no console, while the frame's lines belong to the live console
 * and are cleared once shown.
 */
#include "core/CLog.h"

#include "core/Global.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

void CLog::RegisterType() {
    engine::TypeRegistry::Register<CLog>("CLog")
        .Field("canvasLogTextName", &CLog::canvasLogTextName)
        .Field("logUIText", &CLog::logUIText);
}

CLog* CLog::Live() { return sInst && sInst->isActiveAndEnabled() ? sInst : nullptr; }

void CLog::LogText(std::string_view newLogText) {
    if (CLog* console = Live()) console->SetTextLink();
    logText.append(newLogText);
    logText.push_back('\n');
    if (logText.size() > kMaxLogText) {
        // Keep the newest bytes, from the start of a whole line.
        std::size_t cut = logText.size() - kMaxLogText;
        // The search starts one byte before the cut, so a cut already at a line's start stays
        // there: at 4 bytes over, a newline at index 3 keeps cut = 4. When the only newline found
        // is the last byte, the cut falls inside the line instead of emptying the log.
        const std::size_t lineStart = logText.find('\n', cut - 1);
        if (lineStart != std::string::npos && lineStart + 1 < logText.size()) cut = lineStart + 1;
        logText.erase(0, cut);
    }
    Global::DebugLog(newLogText);
}

void CLog::LogTextUpdate(std::string_view newLogTextUpdate) {
    CLog* console = Live();
    if (!console) return;
    console->SetTextLink();
    // Checked before appending, so the last line accepted may run past the limit.
    if (console->logTextUpdate.size() > kMaxLogTextUpdate) return;
    console->logTextUpdate.append(newLogTextUpdate);
    console->logTextUpdate.push_back('\n');
}

void CLog::SetTextLink() {
    if (logUIText) return;
    if (engine::GameObject* holder = engine::GameObject::Find(canvasLogTextName))
        logUIText = holder->GetComponent<engine::Text>();
}

void CLog::Awake() {
    Global::Assert(sInst == nullptr,
                   "Singleton fail. Instance already exists: " + (sInst ? sInst->ToString() : std::string()));
    sInst = this;
    if (!logUIText) logUIText = GetComponent<engine::Text>();
}

void CLog::LateUpdate() {
    engine::Text* label = logUIText.Get();
    if (!label) return;
    shown_.assign(logText);
    shown_.append(logTextUpdate);
    // An unchanged text leaves the label untouched.
    if (label->text != shown_) label->text = shown_;
    logTextUpdate.clear();
}
