#pragma once
// The game's shared static helpers: frame-stamped logging and asserts that every subsystem reports
// through, and the small arithmetic and random-choice helpers they call. Nothing here throws: a failure
// is logged and the caller goes on.
#include <span>
#include <string>
#include <string_view>

#include "core/GlobalDebugGUI.h"
#include "core/GlobalMaths.h"
#include "core/GlobalRandom.h"
#include "core/GlobalScenes.h"
#include "core/GlobalSearch.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
} // namespace engine

// The further helpers live in the base classes, one file each; all are reached as Global::Name.
class Global : public GlobalMaths,
               public GlobalRandom,
               public GlobalSearch,
               public GlobalScenes,
               public GlobalDebugGUI {
public:
    Global() = delete;

    // Fixed when the program starts; nothing in the game changes them (tests do).
    static inline bool debugLogging = true; // gates all six logging operations
    static inline bool debugMode = true;    // gates the frame-rate readouts and the debug options overlay
    static inline bool debugDrawing = false;
    // What DebugPrint gathered; the debug overlay shows it and empties it.
    static inline std::string debugPrint;

    // "[" + frame + "] " + text, at information, warning and error level. The error first requests the
    // engine's debug pause.
    static void DebugLog(std::string_view text);
    static void DebugLogWarning(std::string_view text);
    static void DebugLogError(std::string_view text);
    // When the condition is false: the text alone (no frame stamp), as an error after a debug-pause request,
    // or as a warning without one. Execution goes on either way.
    static void Assert(bool condition, std::string_view text);
    static void AssertWarning(bool condition, std::string_view text);
    // Appends "\n" + text to debugPrint.
    static void DebugPrint(std::string_view text);

    // Remainder with the sign of x, plus mod when it is below zero: FullMod(-1, 5) is 4. A mod of 0 logs an
    // error and gives 0.
    static int FullMod(int x, int mod);
    static float FullMod(float x, float mod);
    // Direction of a in degrees, -180 to 180; (0, 1) is 90.
    static float AbsoluteAngle(engine::Vector2 a);
    // Each component to the nearest whole number, an exact half to the even one: (2.5, -2.5, 3.5) is (2, -2, 4).
    static engine::Vector3 Vector3Round(engine::Vector3 v);

    // One element drawn from the engine's global random generator; an empty list logs an error and gives "".
    static std::string GetRandomString(std::span<const std::string> strings);
    // One piece of stringSource split at every delimiter (empty pieces count), drawn from the global
    // generator, with spaces (only ' ') trimmed from both ends.
    static std::string RandomStringList(std::string_view stringSource, char delimiter);

    // The ancestors' names from the root down, then the object's own, joined by "/". With
    // showEnabledStatus, each ancestor switched off by its own flag gets a "*" before its name; the
    // object itself is never marked. None gives "".
    static std::string FullPathName(const engine::GameObject* obj, bool showEnabledStatus);

    // False for none, or for an animator that is not both enabled and active in the hierarchy;
    // otherwise whether it lists a parameter of exactly that name.
    static bool AnimatorHasParameter(const engine::Animator* ani, std::string_view param);
    // The constant emission rate over time; setting it keeps the rest of the emission setting.
    static float GetEmissionRate(const engine::ParticleSystem* particleSystem);
    static void SetEmissionRate(engine::ParticleSystem* particleSystem, float emissionRate);
};
