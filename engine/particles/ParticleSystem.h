#pragma once
// A particle emitter and its particles, simulated headless; drawing belongs to the renderer. Particles
// live in a fixed array sized by maxParticles, in the system's local space, and every random draw
// comes from the system's own seeded stream, so a run replays exactly.
//
// A system is playing from Play until Stop (or until a run that does not loop has ended and its last
// particle died); it emits while playing and inside its run. An inactive or disabled system holds no
// particles and does nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/base/Color.h"
#include "engine/base/EnumLast.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleShape : std::uint8_t {
    Cone,   // within shapeAngle of the local up axis, from a disc of shapeRadius across it
    Sphere, // every direction, from within shapeRadius of the centre
};

template <> struct EnumLast<ParticleShape> { static constexpr auto value = ParticleShape::Sphere; };

class ParticleSystem : public Component {
public:
    // Settings, read from the scene. Times in seconds, angles as noted.
    float duration = 5;      // length of one run
    bool looping = true;     // runs again at once when a run ends
    bool playOnAwake = true; // plays whenever it is enabled on an active object
    float startDelay = 0;    // before the first run only
    float startLifetime = 5;
    float startSpeed = 5; // units per second
    float startSize = 1;
    float startRotation = 0; // radians
    Color startColor = Color::White();
    float gravityModifier = 0;       // times 9.81 units per second², down the local y axis
    float emissionRateOverTime = 10; // particles per second
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25; // degrees
    float shapeRadius = 1;
    int maxParticles = 1000;
    bool useUnscaledTime = false; // keeps moving while the game is paused
    int randomSeed = 0;           // 0: a seed of its own, from the order systems wake in
    // Over a particle's life (0 at birth, 1 at death): a factor on its size (no keys: 1 throughout),
    // and a tint going from the first colour to the second.
    AnimationCurve sizeOverLifetime;
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color::White();

    ParticleSystem() = default;
    ~ParticleSystem() override;

    // The children are the particle systems on the objects below this one.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives.
    void Stop(bool withChildren = true);
    // Removes every live particle at once.
    void Clear(bool withChildren = true);
    // Runs the simulation forward by seconds now, as frames would. With restart the system first
    // starts again from the beginning of its first run, without particles, and plays.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    // Playing, or any particle still alive.
    bool IsAlive(bool withChildren = true) const;
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const;
    // Seconds of its own clock until what it shows can change: 0 while particles are alive, else until
    // it emits the next one; negative when it never will (stopped, or nothing to emit).
    float NextChangeIn() const;

    // The rate over time; setting it leaves bursts and everything else as they are. A negative or
    // non-finite rate is refused with a log line.
    float GetEmissionRate() const { return emissionRateOverTime; }
    bool SetEmissionRate(float particlesPerSecond);

    int ParticleCount() const { return count_; }
    std::span<const Particle> Particles() const { return {particles_.data(), static_cast<std::size_t>(count_)}; }

    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ParticleSystems;

    // One frame of the simulation, split into short steps when it is long.
    void Step(float seconds);
    template <typename F> void ForTree(bool withChildren, F&& f);
    void PlaySelf();
    void ClearSelf();
    void SizeArray();
    void StepOnce(float h);
    void Emit(int count, float windowStart, float windowEnd);
    void Spawn(float age);
    void Integrate(Particle& p, float h) const;
    void Look(Particle& p) const;
    float RandomValue(); // 0..1
    Vector3 RandomInUnitSphere();

    std::vector<Particle> particles_; // sized once from maxParticles; the first count_ are alive
    int count_ = 0;
    bool playing_ = false;
    float time_ = 0;     // seconds since Play, the start delay included; wraps by duration when looping
    float emitDebt_ = 0; // the part of a particle owed by the rate so far
    std::size_t nextBurst_ = 0;
    std::uint32_t random_ = 1;
    bool registered_ = false; // enabled on an active object: it is advanced and may hold particles
};

} // namespace engine
