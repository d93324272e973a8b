// What the motion and physics helpers cost: 50 hinged 2D bodies (at most 100 us a step), 200 awake 3D
// bodies (at most 100 us a step), 500 followers (at most 100 us a frame), ear clipping at 64 and 256
// points (at most 50 us and 1 ms) and reshaping a 256-segment ring (at most 20 us). The physics steps
// report their allocations, which must be 0 once the bodies are settled in.
#include <cmath>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>

#include "effects/Follower.h"
#include "effects/Hinge2DSpring.h"
#include "effects/RingModifier.h"
#include "engine/app/App.h"
#include "engine/base/Triangulator.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/PhysicsWorld3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/AllocationCounter.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Lays the signs out in ten columns and five rows, 2 units apart, so sign 23 lands at column 3,
// row 2, position (6, 4). Each starts turned 30 degrees about z, with its hinge anchor half a unit
// up its own y axis.
void HingedBodies(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Bench");
    for (int i = 0; i < 50; ++i) {
        GameObject* sign = GameObject::Create("sign");
        sign->transform()->SetPosition({static_cast<float>(i % 10) * 2, static_cast<float>(i / 10) * 2, 0});
        sign->transform()->SetLocalEulerAngles({0, 0, 30});
        sign->AddComponent<engine::BoxCollider2D>();
        sign->AddComponent<engine::Rigidbody2D>();
        sign->AddComponent<engine::HingeJoint2D>()->anchor = {0, 0.5f};
    }
    // These untimed steps run before the allocation count is read, so whatever the first steps
    // allocate stays out of the per-step figure.
    for (int i = 0; i < 10; ++i) engine::Physics2D::Simulate(0.02f);
    const long before = AllocationCount();
    for (auto _ : state) engine::Physics2D::Simulate(0.02f);
    state.counters["allocations_per_step"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(HingedBodies)->Unit(benchmark::kMicrosecond);

void Bodies3D(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Bench");
    // The 3D world is reached through Get() rather than through the local world, so this setting
    // outlives the function unless it is put back at the end.
    engine::PhysicsWorld3D::Get().SetGravity({0, 0, 0});
    std::vector<engine::Rigidbody*> bodies;
    // Twenty columns by ten rows, 3 units apart: box 45 goes to column 5, row 2, position (15, 6).
    for (int i = 0; i < 200; ++i) {
        GameObject* box = GameObject::Create("box");
        box->transform()->SetPosition({static_cast<float>(i % 20) * 3, static_cast<float>(i / 20) * 3, 0});
        box->AddComponent<engine::BoxCollider>();
        bodies.push_back(box->AddComponent<engine::Rigidbody>());
    }
    engine::PhysicsWorld3D::Get().Step(0.02f);
    // Moving faster than a body falls asleep at, all the same way, so none meets another.
    for (engine::Rigidbody* b : bodies) b->SetVelocity({0, 0, 1});
    // Steps taken with the velocities already set, again ahead of the count, so only steps of
    // moving bodies are averaged.
    for (int i = 0; i < 5; ++i) engine::PhysicsWorld3D::Get().Step(0.02f);
    const long before = AllocationCount();
    for (auto _ : state) engine::PhysicsWorld3D::Get().Step(0.02f);
    state.counters["allocations_per_step"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    // Restores gravity for whatever uses the shared 3D world next; an early return added above
    // would have to do the same.
    engine::PhysicsWorld3D::Get().SetGravity({0, -9.81f, 0});
}
BENCHMARK(Bodies3D)->Unit(benchmark::kMicrosecond);

void Followers(benchmark::State& state) {
    engine::App app{{.headless = true}};
    app.world().CreateScene("Bench");
    GameObject* leader = GameObject::Create("leader");
    for (int i = 0; i < 500; ++i) {
        GameObject* obj = GameObject::Create("follower");
        // The object stays inactive until the follower's fields are filled in, so it is never
        // active without its leader.
        obj->SetActive(false);
        auto* f = obj->AddComponent<Follower>();
        f->parent = leader;
        f->followX = f->followY = true;
        // Even followers get a factor of 1 and odd ones 0.3, which makes 250 of each.
        f->lerp = i % 2 == 0 ? 1.0f : 0.3f;
        obj->SetActive(true);
    }
    float t = 0;
    for (auto _ : state) {
        // The leader circles at one radian a second, about 377 frames a lap, so its position
        // changes on every timed frame.
        t += 1.0f / 60.0f;
        leader->transform()->SetPosition({std::sin(t), std::cos(t), 0});
        app.RunFrame(1.0f / 60.0f);
    }
}
BENCHMARK(Followers)->Unit(benchmark::kMicrosecond);

// Points run counter-clockwise, alternating between radius 2 and 1.2, so 64 points give 32 tips
// and 32 notches. The first point is not repeated at the end, and an odd count would put two tips
// side by side where the outline closes.
std::vector<Vector2> Star(int points) {
    std::vector<Vector2> out;
    for (int i = 0; i < points; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? 2.0f : 1.2f;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

void EarClipping(benchmark::State& state) {
    const std::vector<Vector2> points = Star(static_cast<int>(state.range(0)));
    // Kept outside the loop so that one vector serves every iteration.
    std::vector<int> triangles;
    for (auto _ : state) {
        engine::Triangulator::Triangulate(points, triangles);
        benchmark::DoNotOptimize(triangles.data());
    }
}
BENCHMARK(EarClipping)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

void RingReshape(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Bench");
    constexpr int kSegments = 256;
    std::vector<Vector3> vertices;
    // The inclusive bound adds a closing pair at the starting angle: 257 pairs, 514 vertices,
    // inner (radius 1) before outer (radius 2) in each pair.
    for (int k = 0; k <= kSegments; ++k) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / kSegments;
        vertices.push_back({std::cos(a), std::sin(a), 0});
        vertices.push_back({2 * std::cos(a), 2 * std::sin(a), 0});
    }
    auto mesh = std::make_shared<engine::Mesh>("ring");
    mesh->SetVertices(vertices);
    GameObject* obj = GameObject::Create("ring");
    obj->SetActive(false);
    obj->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* ring = obj->AddComponent<RingModifier>();
    obj->SetActive(true);
    float r = 1;
    for (auto _ : state) {
        // The radius climbs by 0.01 until it passes 1.5, then drops back to 1, so no call repeats
        // the previous call's radii.
        r = r > 1.5f ? 1.0f : r + 0.01f;
        ring->SetRingRadius(r, 2 * r);
    }
}
BENCHMARK(RingReshape)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
