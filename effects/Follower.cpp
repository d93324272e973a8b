/*
 * Moves and turns an object after its parent, either gradually in fixed steps (lerp below 1) or
 * straight to the target late in the frame (lerp exactly 1). Both routes go through Step, which
 * advances the blend and spiral clocks, and then Follow, which builds a target, limits the move
 * and writes the result. Awake must run first, since it finds the body and records the starting
 * offsets and the step limit that Follow uses.
 */
#include "effects/Follower.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Quaternion.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

void Follower::RegisterType() {
    engine::TypeRegistry::Register<Follower>("Follower")
        .Field("parent", &Follower::parent)
        .Field("useStartingOffset", &Follower::useStartingOffset)
        .Field("followX", &Follower::followX)
        .Field("followY", &Follower::followY)
        .Field("followZ", &Follower::followZ)
        .Field("followScale", &Follower::followScale)
        .Field("lerp", &Follower::lerp)
        .Field("maxLerpSpeed", &Follower::maxLerpSpeed)
        .Field("distanceOffset", &Follower::distanceOffset)
        .Field("followXRotation", &Follower::followXRotation)
        .Field("followYRotation", &Follower::followYRotation)
        .Field("followZRotation", &Follower::followZRotation)
        .Field("spiralAngularRate", &Follower::spiralAngularRate)
        .Field("spiralRadiusRate", &Follower::spiralRadiusRate)
        .Field("currSpiralOffset", &Follower::currSpiralOffset)
        .Method("SetBlend", &Follower::SetBlend);
}

using engine::Vector3;

void Follower::Awake() {
    rb_ = GetComponent<engine::Rigidbody>();
    if (engine::GameObject* p = parent.Get()) {
        // With followScale and lerp both 1, a parent at x = 10 and an object at x = 4 give an
        // offset of 6, and Follow comes back to 10 - 6 = 4 when useStartingOffset is set.
        const Vector3 gap = p->transform()->position() - transform()->position();
        // An axis scaled to 0 never moves towards the parent, so it keeps no offset either.
        for (int i = 0; i < 3; ++i) localOffset[i] = followScale[i] != 0.0f ? gap[i] / followScale[i] : 0.0f;
        rotationOffset = p->transform()->eulerAngles() - transform()->eulerAngles();
        baseRotation = p->transform()->eulerAngles();
    } else {
        baseRotation = transform()->eulerAngles();
    }
    const float step = maxLerpSpeed * engine::Time::FixedDeltaTime();
    // Kept squared so Follow can test a step without a square root. It is taken once, on waking: 5
    // units per second at a 0.02 s step give 0.1, stored as 0.01.
    maxLerpSpeedSqrFDT = step * step;
}

// Starts a blend from zero, replacing one in progress; a time of zero or less means no blend.
void Follower::SetBlend(float blendingTime) {
    blendDuration = blendingTime;
    blendTime = 0.0f;
}

void Follower::SetSpiral(float offset, float spiralRate) {
    currSpiralOffset = spiralOffset = offset;
    spiralAngularRate = spiralRate;
    if (engine::GameObject* p = parent.Get()) {
        const Vector3 own = transform()->position(), at = p->transform()->position();
        // Starts the spiral on the side where the object already is: straight above the parent
        // gives 90 degrees. Without a parent the old angle stays.
        currSpiralAngle = std::atan2(own.y - at.y, own.x - at.x) * 180.0f / std::numbers::pi_v<float>;
    }
}

void Follower::FixedUpdate() {
    // The lerp fraction applies per step, so a fixed step keeps the speed of approach independent
    // of the frame rate.
    if (lerp < 1.0f) Step(engine::Time::FixedDeltaTime());
}

void Follower::LateUpdate() {
    if (lerp == 1.0f) Step(engine::Time::DeltaTime());
}

void Follower::Step(float dt) {
    if (blendDuration > 0.0f) {
        blendTime += dt;
        // Clearing the duration ends the blend, because both Step and Follow test it for being
        // above zero.
        if (blendTime >= blendDuration) blendTime = blendDuration = 0.0f;
    }
    if (currSpiralOffset > 0.0f) {
        currSpiralOffset += spiralRadiusRate * dt;
        currSpiralAngle += spiralAngularRate * dt;
        // A radius of zero ends the spiral: an offset of 2 with a radius rate of -0.5 gets there
        // after 4 seconds.
        if (currSpiralOffset < 0.0f) currSpiralOffset = 0.0f;
    }
    Follow();
}

void Follower::Follow() {
    engine::GameObject* p = parent.Get();
    if (!p) return;
    engine::Transform& self = *transform();
    const Vector3 own = self.position();
    Vector3 target = p->transform()->position();
    if (currSpiralOffset > 0.0f) {
        const float a = currSpiralAngle * std::numbers::pi_v<float> / 180.0f;
        target += Vector3(currSpiralOffset * std::cos(a), currSpiralOffset * std::sin(a), 0.0f);
    }
    // Aims for a point short of the target, on the object's side: with the target at 10, the
    // object at 4 and a distance of 2, it aims for 8. When the two coincide there is no side to
    // choose, so the target stays.
    if (distanceOffset > 0.0f) {
        const Vector3 away = own - target;
        const float length = away.Magnitude();
        if (length > 0.00001f) target += away * (distanceOffset / length);
    }
    // Covers a growing share of the gap that remains now, not of the gap at the blend's start: 0.5
    // s into a 2 s blend it aims a quarter of the way.
    if (blendDuration > 0.0f) target = own + (target - own) * std::clamp(blendTime / blendDuration, 0.0f, 1.0f);
    target = own + Vector3::Scale(target - own, followScale);

    const bool follows[3] = {followX, followY, followZ};
    Vector3 next = own;
    if (lerp < 1.0f) {
        const float k = std::clamp(lerp, 0.0f, 1.0f);
        for (int i = 0; i < 3; ++i)
            if (follows[i]) next[i] = own[i] + (target[i] - own[i]) * k;
        const Vector3 step = next - own;
        // The cap applies to the length of the whole step, so a shortened step keeps its
        // direction. A maxLerpSpeed of zero or less means no cap.
        if (maxLerpSpeed > 0.0f && step.SqrMagnitude() > maxLerpSpeedSqrFDT)
            next = own + step.Normalized() * (maxLerpSpeed * engine::Time::FixedDeltaTime());
    } else {
        for (int i = 0; i < 3; ++i)
            if (follows[i]) next[i] = target[i];
    }

    const Vector3 parentAngles = p->transform()->eulerAngles();
    const bool turns[3] = {followXRotation, followYRotation, followZRotation};
    Vector3 angles;
    // Axes that do not follow use the angles recorded on waking: the parent's if there was one,
    // else the object's own.
    for (int i = 0; i < 3; ++i) angles[i] = turns[i] ? parentAngles[i] : baseRotation[i];
    const engine::Quaternion rotation = engine::Quaternion::Euler(angles + rotationOffset);

    const bool movesPosition = followX || followY || followZ;
    // With no rotation flag set the rotation is never written, which leaves it to other code; the
    // position flags work the same way.
    const bool movesRotation = followXRotation || followYRotation || followZRotation;
    const Vector3 position = useStartingOffset ? next - localOffset : next;
    // Still closing in (or spiralling, or blending): the picture can change next frame.
    if ((movesPosition && position != own) || currSpiralOffset > 0.0f || blendDuration > 0.0f)
        engine::FrameActivity::KeepAwake();
    if (engine::Rigidbody* rb = rb_.Get()) {
        if (movesPosition) rb->MovePosition(position);
        if (movesRotation) rb->MoveRotation(rotation);
    } else {
        if (movesPosition) self.SetPosition(position);
        if (movesRotation) self.SetRotation(rotation);
    }
}
