#pragma once
// A decoded float sample as the mixer may take it: within -1..1, and silence for NaN, which would otherwise
// spread through the mix and the limiter after it.
namespace engine {

inline float PlayableSample(float f) { return f >= -1.0f ? (f <= 1.0f ? f : 1.0f) : (f < -1.0f ? -1.0f : 0.0f); }

} // namespace engine
