/*
 * Runs a particle emitter: it ages, moves and removes the live particles, then emits new ones by
 * rate and by burst. Step cuts a frame into short steps, and StepOnce does the work of each, with
 * Emit spreading births over time and Spawn filling a slot. The live particles are the first
 * count_ entries of an array that is sized on waking and on each start, so spawning never
 * allocates. Awake must seed and size the system before OnEnable registers it, since an
 * unregistered system refuses to play. The public calls reach the systems on child objects through
 * one tree walk.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/AnimationCurveField.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
void ParticleSystem::RegisterType() {
    TypeRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("emissionRateOverTime", &ParticleSystem::emissionRateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)
        .Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear);
}

namespace {

// Long steps are cut to this, so emission times and run ends stay close to what frames would give.
constexpr float kMaxStep = 0.05f;
// A looping run shorter than this would loop many times in one step.
constexpr float kMinDuration = 0.05f;
constexpr float kGravity = 9.81f;

// Counts up once for each system that wakes with randomSeed 0; the first gets seed 1. Nothing here
// resets it, so the seeds depend on the wake order across the whole process.
std::uint32_t gAutoSeeds = 0;

// Every particle system on the objects below t, depth first in hierarchy order.
template <typename F> void VisitBelow(const Transform* t, F&& f) {
    for (Transform* child : t->children()) {
        for (const auto& c : child->gameObject()->Components())
            if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()); ps && !ps->IsDestroyed()) f(*ps);
        VisitBelow(child, f);
    }
}

} // namespace

template <typename F> void ParticleSystem::ForTree(bool withChildren, F&& f) {
    f(*this);
    if (withChildren) VisitBelow(transform(), f);
}

// However the object goes, the frame loop must not keep a pointer to it.
ParticleSystem::~ParticleSystem() { ParticleSystems::Remove(this); }

void ParticleSystem::Awake() {
    if (maxParticles < 0) {
        Log::Error(ToString() + ": maxParticles must not be below 0, got " + std::to_string(maxParticles));
        maxParticles = 0;
    }
    // Written as a negated comparison so that NaN fails it too. A duration of 0.01 becomes 0.05.
    if (!(duration >= kMinDuration)) {
        Log::Error(ToString() + ": duration must be at least " + std::to_string(kMinDuration) + " s, got " +
                   std::to_string(duration));
        duration = kMinDuration;
    }
    const std::uint32_t seed = randomSeed != 0 ? static_cast<std::uint32_t>(randomSeed) : ++gAutoSeeds;
    // Spreads neighbouring seeds apart. The generator in RandomValue can never leave the state 0,
    // hence the replacement by 1 below.
    random_ = seed * 2654435761u ^ 0x5bd1e995u;
    if (random_ == 0) random_ = 1;
    SizeArray();
}

void ParticleSystem::OnEnable() {
    ParticleSystems::Add(this);
    // Has to be set before PlaySelf, which does nothing on an unregistered system.
    registered_ = true;
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    ParticleSystems::Remove(this);
    registered_ = false;
    // Without this the next OnEnable could not start the system, because PlaySelf leaves a playing
    // one alone.
    playing_ = false;
    ClearSelf();
}

void ParticleSystem::OnDestroy() {
    ParticleSystems::Remove(this);
    registered_ = false;
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren) {
    // Only the flag drops. Step keeps ageing the live particles until none are left, and a later
    // Play starts the clock at 0 again, start delay included.
    ForTree(withChildren, [](ParticleSystem& ps) { ps.playing_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) { ps.ClearSelf(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForTree(withChildren, [seconds, restart](ParticleSystem& ps) {
        if (!ps.registered_) return;
        if (restart) {
            ps.ClearSelf();
            // PlaySelf returns early for a playing system, so the flag must fall first for the
            // clock to go back to 0.
            ps.playing_ = false;
            ps.PlaySelf();
        }
        // Without restart a stopped system is not started; its remaining particles just age by
        // seconds.
        ps.Step(seconds);
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    auto check = [&alive](const ParticleSystem& ps) {
        alive = alive || (ps.registered_ && (ps.playing_ || ps.count_ > 0));
    };
    check(*this);
    if (withChildren && !alive) VisitBelow(transform(), check);
    return alive;
}

float ParticleSystem::NextChangeIn() const {
    if (!registered_) return -1;
    if (count_ > 0) return 0;
    const float runEnd = startDelay + duration;
    if (!playing_ || (!looping && time_ >= runEnd)) return -1;
    // While the start delay runs, emission counts from its end. With a delay of 2, a clock of 0.5,
    // a rate of 10 and no debt, the next particle is due in 2 + 0.1 - 0.5 = 1.6 seconds.
    const float runTime = std::max(time_, startDelay);
    float next = -1;
    if (emissionRateOverTime > 0) next = runTime + (1.0f - emitDebt_) / emissionRateOverTime - time_;
    // The next burst of this run, or the first of the next.
    for (std::size_t i = nextBurst_; i < bursts.size(); ++i) {
        const float at = startDelay + bursts[i].time - time_;
        if (next < 0 || at < next) next = at;
        break;
    }
    // This run's bursts are spent, so the first burst of the next run counts. With duration 5,
    // delay 1, clock 4 and a first burst at 0.5, that is 6 - 4 + 0.5 = 2.5 seconds away.
    if (looping && !bursts.empty() && nextBurst_ >= bursts.size()) {
        const float at = runEnd - time_ + bursts.front().time;
        if (next < 0 || at < next) next = at;
    }
    return next < 0 ? next : std::max(next, 0.0f);
}

// Tells only whether the clock is inside a run: a system with rate 0 and no bursts still counts as
// emitting.
bool ParticleSystem::IsEmitting() const {
    return playing_ && time_ >= startDelay && (looping || time_ < startDelay + duration);
}

bool ParticleSystem::SetEmissionRate(float particlesPerSecond) {
    // The negated test rejects NaN as well as negative rates. An infinite rate would leave
    // StepOnce with a debt that does not fit an int.
    if (!(particlesPerSecond >= 0.0f) || !std::isfinite(particlesPerSecond)) {
        Log::Error(ToString() + ": emission rate must be a finite number not below 0, got " +
                   std::to_string(particlesPerSecond));
        return false;
    }
    emissionRateOverTime = particlesPerSecond;
    return true;
}

void ParticleSystem::PlaySelf() {
    if (!registered_ || playing_) return;
    // Picks up a maxParticles changed since the last start; a change made while playing waits
    // until the next one.
    SizeArray();
    // StepOnce and NextChangeIn look only at the next burst in the list, so the times must ascend.
    // The stable sort keeps bursts of equal time in their given order.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    time_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
    playing_ = true;
}

// The slots keep their old contents; Spawn overwrites them when they are used again.
void ParticleSystem::ClearSelf() { count_ = 0; }

void ParticleSystem::SizeArray() {
    const auto wanted = static_cast<std::size_t>(std::max(maxParticles, 0));
    if (particles_.size() == wanted) return;
    particles_.resize(wanted);
    // Shrinking drops the particles at the end: with 80 alive and a new limit of 50, the first 50
    // remain.
    count_ = std::min(count_, maxParticles);
}

void ParticleSystem::Step(float seconds) {
    if (!(seconds > 0.0f) || (!playing_ && count_ == 0)) return;
    // 0.12 seconds become 3 steps of 0.04. The steps are equal, so no short remainder is left
    // over.
    const int steps = static_cast<int>(std::ceil(seconds / kMaxStep));
    const float h = seconds / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) StepOnce(h);
}

void ParticleSystem::StepOnce(float h) {
    // Existing particles advance before any are emitted, because Spawn already brings a newborn to
    // the end of this step; the other order would age it twice.
    for (int i = 0; i < count_;) {
        Particle& p = particles_[i];
        p.age += h;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap, and i stays put so that it gets its own
            // update. Particle order is therefore not kept.
            p = particles_[--count_];
            continue;
        }
        Integrate(p, h);
        Look(p);
        ++i;
    }
    if (!playing_) return;

    const float before = time_;
    time_ += h;
    const float runStart = startDelay;
    const float runEnd = startDelay + duration;
    // Limits the step to the part inside the run. With a delay of 1, a step from 0.98 to 1.02
    // emits for 0.02 seconds only. A looping system has no upper limit, since the next run follows
    // without a gap.
    const float from = std::max(before, runStart);
    const float to = looping ? time_ : std::min(time_, runEnd);
    if (to > from) {
        // The fraction is carried between steps: rate 30 over 0.04 seconds adds 1.2, so one
        // particle is emitted and 0.2 stays owed.
        emitDebt_ += emissionRateOverTime * (to - from);
        // The small allowance keeps float sums such as 200 x 0.185 from falling one particle short.
        const int owed = static_cast<int>(emitDebt_ + 1e-3f);
        // May fall slightly below zero when the allowance rounded up; the next steps make that up,
        // so the total stays right.
        emitDebt_ -= static_cast<float>(owed);
        Emit(owed, from, to);
    }
    // Bursts due in this step; a looping run that ends here starts the next at once.
    for (;;) {
        while (nextBurst_ < bursts.size()) {
            const float at = runStart + bursts[nextBurst_].time;
            // Bursts timed after the end of the run never fire, even when the step goes past it.
            if (at > time_ || at > runEnd) break;
            Emit(bursts[nextBurst_].count, at, at);
            ++nextBurst_;
        }
        if (!looping || time_ < runEnd) break;
        // Subtracting the duration lands the clock just after startDelay, so the delay is not
        // repeated: with delay 1 and duration 5, 6.02 becomes 1.02, and a burst at 0 fires with an
        // age of 0.02. The rate emission above must come first, as its window is in the clock
        // before the wrap. The loop needs a duration above zero to end, which Awake provides.
        time_ -= duration;
        nextBurst_ = 0;
    }
    // A finished run counts as playing until its last particle dies; only then can Play start it
    // again.
    if (!looping && time_ >= runEnd && count_ == 0) playing_ = false;
}

// count particles emitted evenly over [windowStart, windowEnd] of the run's clock, each already as
// old as the time since its moment.
void ParticleSystem::Emit(int count, float windowStart, float windowEnd) {
    for (int k = 0; k < count; ++k) {
        // Four particles over 1.00 to 1.04 get the moments 1.04, 1.03, 1.02 and 1.01. The start of
        // the window is left out because the previous step's window ended there.
        const float moment = windowEnd - (windowEnd - windowStart) * static_cast<float>(k) / static_cast<float>(count);
        Spawn(std::max(time_ - moment, 0.0f));
    }
}

void ParticleSystem::Spawn(float age) {
    // A full array drops the newcomer, as does an age that already reaches the lifetime. Neither
    // case draws from the random stream.
    if (count_ >= static_cast<int>(particles_.size()) || !(startLifetime > age)) return;
    Particle& p = particles_[count_++];
    Vector3 direction;
    Vector3 origin;
    if (shape == ParticleShape::Sphere) {
        direction = RandomInUnitSphere().Normalized();
        if (direction == Vector3::Zero()) direction = Vector3::Up();
        // The cube root spreads the origins evenly through the volume: a draw of 0.125 gives half
        // the radius, inside which lies an eighth of the sphere.
        origin = direction * (shapeRadius * std::cbrt(RandomValue()));
    } else {
        // Uniform over the cap of directions within the cone's half-angle of up.
        const float cosMax = std::cos(Mathf::Clamp(shapeAngle, 0.0f, 90.0f) * Mathf::Deg2Rad);
        // cosA runs from 1 down to cosMax: at 60 degrees cosMax is 0.5, and a draw of 0.5 gives
        // 0.75. An angle of 0 always points up.
        const float cosA = 1.0f - RandomValue() * (1.0f - cosMax);
        const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
        const float turn = RandomValue() * 2.0f * Mathf::PI;
        direction = {sinA * std::cos(turn), cosA, sinA * std::sin(turn)};
        // The square root spreads the origins evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        const float r = shapeRadius * std::sqrt(RandomValue());
        const float at = RandomValue() * 2.0f * Mathf::PI;
        origin = {r * std::cos(at), 0.0f, r * std::sin(at)};
    }
    p.position = origin;
    p.velocity = direction * startSpeed;
    p.age = age;
    p.lifetime = startLifetime;
    p.startSize = startSize;
    p.rotation = startRotation;
    p.startColor = startColor;
    // Moves the newborn along its path to where it should be at this age. Look must then run,
    // since the reused slot still holds the size and colour of its former particle.
    Integrate(p, age);
    Look(p);
}

void ParticleSystem::Integrate(Particle& p, float h) const {
    // Exact under constant gravity, so the step length does not change the path.
    const Vector3 g(0.0f, -kGravity * gravityModifier, 0.0f);
    // Uses the velocity from before the step, so it must precede the velocity update. From rest
    // with modifier 1, one second drops 4.905 units, whether taken whole or in halves (1.22625 +
    // 3.67875).
    p.position += p.velocity * h + g * (0.5f * h * h);
    p.velocity += g * h;
}

void ParticleSystem::Look(Particle& p) const {
    const float life = p.lifetime > 0.0f ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
    // Computed from startSize each time, so the factors do not pile up from step to step.
    p.size = p.startSize * (sizeOverLifetime.Empty() ? 1.0f : sizeOverLifetime.Evaluate(life));
    p.color = p.startColor * Color::LerpUnclamped(colorOverLifetimeStart, colorOverLifetimeEnd, life);
}

// Each call advances the stream, so adding, removing or reordering draws changes how a given seed
// looks. The top 24 bits fit a float exactly, which keeps the result at 0 or above and always
// below 1.
float ParticleSystem::RandomValue() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) * (1.0f / 16777216.0f);
}

// The point lies on the surface, at length 1 up to rounding; Spawn chooses the depth itself.
Vector3 ParticleSystem::RandomInUnitSphere() {
    // The z and turn construction is uniform on the sphere without rejection loops.
    const float z = RandomValue() * 2.0f - 1.0f;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const float turn = RandomValue() * 2.0f * Mathf::PI;
    return {ring * std::cos(turn), ring * std::sin(turn), z};
}

} // namespace engine
