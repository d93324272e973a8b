/*
 * Shared helpers for gated logging, modulo, rounding, random picks, object paths and null-tolerant
 * access to animators and particles. The logging calls do nothing while debugLogging is off, so a
 * failed Assert is then silent, and it returns to its caller in either case. A zero modulus or an
 * empty list is reported through DebugLogError and answered with zero or an empty string.
 */
#include "core/Global.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

std::string Stamped(std::string_view text) {
    // Appended piece by piece: GCC 12 at -O3 misreads "[" + std::to_string(...) as an overlapping copy.
    std::string line = "[";
    line += std::to_string(engine::Time::FrameCount());
    line += "] ";
    line += text;
    return line;
}

// Halving first leaves a fraction of .25 or .75, which has one nearest integer: 2.5 gives 2 x
// round(1.25) = 2, and 3.5 gives 2 x round(1.75) = 4.
float RoundHalfToEven(float v) {
    // std::round is exact (no v + 0.5 rounding slip) but sends halves away from zero; fix those up.
    if (std::fabs(v - std::trunc(v)) == 0.5f) return 2.0f * std::round(v * 0.5f);
    return std::round(v);
}

} // namespace

void Global::DebugLog(std::string_view text) {
    if (debugLogging) engine::Log::Info(Stamped(text));
}

void Global::DebugLogWarning(std::string_view text) {
    if (debugLogging) engine::Log::Warning(Stamped(text));
}

void Global::DebugLogError(std::string_view text) {
    if (!debugLogging) return;
    engine::Log::RequestDebugPause();
    engine::Log::Error(Stamped(text));
}

void Global::Assert(bool condition, std::string_view text) {
    if (condition || !debugLogging) return;
    engine::Log::RequestDebugPause();
    engine::Log::Error(text);
}

void Global::AssertWarning(bool condition, std::string_view text) {
    if (condition || !debugLogging) return;
    engine::Log::Warning(text);
}

void Global::DebugPrint(std::string_view text) {
    if (!debugLogging) return;
    debugPrint += '\n';
    debugPrint += text;
}

int Global::FullMod(int x, int mod) {
    if (mod == 0) {
        DebugLogError("FullMod: mod must not be 0 (x = " + std::to_string(x) + ")");
        return 0;
    }
    // In 64 bits so that INT_MIN % -1 and the correction step cannot overflow.
    std::int64_t r = static_cast<std::int64_t>(x) % mod;
    // A C++ remainder takes the sign of x, so with a positive mod a negative one is moved up: -1 %
    // 5 is -1 and becomes 4.
    if (r < 0) r += mod;
    return static_cast<int>(r);
}

float Global::FullMod(float x, float mod) {
    if (mod == 0.0f) {
        DebugLogError("FullMod: mod must not be 0 (x = " + std::to_string(x) + ")");
        return 0.0f;
    }
    float r = std::fmod(x, mod);
    return r < 0.0f ? r + mod : r;
}

// Degrees from the positive x axis, between -180 and 180: (0, 1) gives 90 and (0, -1) gives -90.
float Global::AbsoluteAngle(engine::Vector2 a) { return std::atan2(a.y, a.x) * engine::Mathf::Rad2Deg; }

engine::Vector3 Global::Vector3Round(engine::Vector3 v) {
    return {RoundHalfToEven(v.x), RoundHalfToEven(v.y), RoundHalfToEven(v.z)};
}

std::string Global::GetRandomString(std::span<const std::string> strings) {
    if (strings.empty()) {
        DebugLogError("GetRandomString: the list is empty");
        return {};
    }
    return strings[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(strings.size())))];
}

// Two delimiters mean three pieces. For "a, b,c" and pick 1, begin moves past the first comma to
// 2, end is 4, and the piece " b" is trimmed to "b". An empty source counts as one empty piece and
// gives an empty string.
std::string Global::RandomStringList(std::string_view stringSource, char delimiter) {
    const auto pieces = std::count(stringSource.begin(), stringSource.end(), delimiter) + 1;
    int pick = engine::Random::Range(0, static_cast<int>(pieces));

    std::size_t begin = 0;
    for (; pick > 0; --pick) begin = stringSource.find(delimiter, begin) + 1;
    // For the last piece find gives npos, and min turns that into the end of the source.
    std::size_t end = std::min(stringSource.find(delimiter, begin), stringSource.size());

    std::string_view piece = stringSource.substr(begin, end - begin);
    const std::size_t first = piece.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(piece.substr(first, piece.find_last_not_of(' ') - first + 1));
}

std::string Global::FullPathName(const engine::GameObject* obj, bool showEnabledStatus) {
    if (!obj) return {};
    std::string path = obj->name();
    for (const engine::GameObject* p = obj->parent(); p; p = p->parent()) {
        std::string part = (showEnabledStatus && !p->activeSelf() ? "*" : "") + p->name();
        path = part + "/" + path;
    }
    return path;
}

bool Global::AnimatorHasParameter(const engine::Animator* ani, std::string_view param) {
    return ani && ani->HasParameter(param);
}

float Global::GetEmissionRate(const engine::ParticleSystem* particleSystem) {
    return particleSystem ? particleSystem->GetEmissionRate() : 0.0f;
}

void Global::SetEmissionRate(engine::ParticleSystem* particleSystem, float emissionRate) {
    if (particleSystem) particleSystem->SetEmissionRate(emissionRate);
}
