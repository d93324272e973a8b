#pragma once
// An animation clip: tracks that drive properties of the animator's object and of its children over
// the clip's time, and events that call methods by name at set times. Clips are read-only assets
// shared by every animator that plays them; the file format is in assets/README.md ("Animation
// controllers and clips").
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

class JsonLines;
class AnimationAssetReader;

enum class TrackProperty : std::uint8_t {
    Active, // the target's own active flag; stepped
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    AnchoredPositionX, // needs a UI rectangle on the target
    AnchoredPositionY,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalRotationZ, // degrees about z; the x and y angles are kept
    Alpha,          // the rest go through an AnimatedProperty on the target
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Sprite, // stepped
};

// A key of a stepped track: its value holds from its time until the next key.
struct StepKey {
    float time = 0;
    bool active = false; // Active tracks
    std::string sprite;  // Sprite tracks
};

struct ClipTrack {
    std::string path; // child names from the animator's object, "/" between them; "" for the object itself
    TrackProperty property = TrackProperty::LocalPositionX;
    AnimationCurve curve;       // the float properties
    std::vector<StepKey> steps; // Active and Sprite, in time order
    int line = 1;               // in the clip's file, for reports made when the track is bound

    bool IsStepped() const { return property == TrackProperty::Active || property == TrackProperty::Sprite; }
    // The key in force at time: the last one at or before it, else the first.
    std::size_t StepAt(float time) const;
    // The visual channel the track writes through, for the properties that have one.
    bool Channel(AnimatedChannel& out) const;
};

struct ClipEvent {
    float time = 0; // seconds into the clip
    std::string method;
    // Built when the clip is read, so raising the event allocates nothing. A whole number is kept as a
    // float when only float methods of that name are registered.
    MethodArg arg;
    int line = 1;
};

class AnimationClip {
public:
    // Reads and checks the named clip asset, once: later calls share the first result. Null (after
    // "file:line: reason" in the log) when it is missing or refused; a refused file stays refused until
    // ClearCache.
    static std::shared_ptr<const AnimationClip> Load(const std::string& name);
    // The same for text from elsewhere; source names it in log lines. Not cached.
    static std::shared_ptr<const AnimationClip> Parse(std::string_view text, const std::string& source);
    // A clip written inside another file (a controller's state); lines may be null.
    static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::json& json, const JsonLines* lines,
                                                         const AnimationAssetReader& reader);
    // Forgets every loaded clip; animators keep the ones they hold. For tests and reloads.
    static void ClearCache();

    // The file the clip was read from.
    const std::string& Source() const { return source_; }
    // Seconds; 0 for a clip that only sets a pose.
    float Length() const { return length_; }
    bool Loops() const { return loop_; }
    const std::vector<ClipTrack>& Tracks() const { return tracks_; }
    // In time order (equal times keep their file order).
    const std::vector<ClipEvent>& Events() const { return events_; }

private:
    std::string source_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<ClipTrack> tracks_;
    std::vector<ClipEvent> events_;
};

} // namespace engine
