// What a typical template build and a headless frame cost: a 50-object template (each object with a
// small three-field component) should build in at most 200 us, and a frame over 2,000 live objects
// with a per-frame Update should take at most 100 us.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    float speed = 1;
    int turns = 0;
    Vector3 axis{0, 0, 1};
    float angle = 0;

protected:
    void Update() override { angle += speed; }
};

void RegisterSpinner() {
    TypeRegistry::Register<Spinner>("Spinner")
        .Field("speed", &Spinner::speed)
        .Field("turns", &Spinner::turns)
        .Field("axis", &Spinner::axis);
}

// A board: one root, 7 rows of 6 cells and the row objects between them (1 + 7 + 42 = 50).
std::string BoardTemplate() {
    auto object = [](const std::string& name, int i, const std::string& children) {
        return "{\"name\": \"" + name + "\", \"position\": [" + std::to_string(i) + ", 0, 0], " +
               "\"components\": [{\"type\": \"Spinner\", \"speed\": 2.5, \"turns\": " + std::to_string(i) +
               ", \"axis\": [0, 1, 0]}]" + (children.empty() ? "" : ", \"children\": [" + children + "]") + "}";
    };
    std::string rows;
    for (int r = 0; r < 7; ++r) {
        std::string cells;
        for (int c = 0; c < 6; ++c) cells += (c ? ", " : "") + object("Cell " + std::to_string(c), c, "");
        rows += (r ? ", " : "") + object("Row " + std::to_string(r), r, cells);
    }
    return "{\"object\": " + object("Board", 0, rows) + "}";
}

void InstantiateFiftyObjectTemplate(benchmark::State& state) {
    RegisterSpinner();
    World world;
    world.CreateScene("Bench");
    std::shared_ptr<const Template> board = Template::Parse(BoardTemplate(), "board.template.json");
    if (!board) {
        state.SkipWithError("the board template was refused");
        return;
    }
    for (auto _ : state) {
        GameObject* root = Instantiate(*board);
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        Destroy(root);
        world.EndOfFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(InstantiateFiftyObjectTemplate)->Unit(benchmark::kMicrosecond);

void HeadlessFrameOverTwoThousandObjects(benchmark::State& state) {
    RegisterSpinner();
    World world;
    world.CreateScene("Bench");
    for (int i = 0; i < 2000; ++i) GameObject::Create("Spinner " + std::to_string(i))->AddComponent<Spinner>();
    world.Update(); // the Starts and the first order build are not a steady frame
    for (auto _ : state) {
        world.FixedUpdate();
        world.Update();
        world.LateUpdate();
        world.EndOfFrame();
    }
}
BENCHMARK(HeadlessFrameOverTwoThousandObjects)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
