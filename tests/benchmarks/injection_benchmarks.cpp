/*
 * Times dependency injection in two ways: creating an object through a fresh child scope, and
 * instantiating and destroying a template whose parts receive a service. Both fill the root
 * container first, and each needs a live engine before that.
 */
#include <benchmark/benchmark.h>

#include "engine/content/object_template.h"
#include "engine/core/engine.h"
#include "engine/injection/container.h"
#include "engine/reflection/describe.h"
#include "engine/scene/world.h"

namespace korvath {

namespace {

struct Service {};
struct Filler {};
struct Subject : Tracked {};

// Its two arguments come from different scopes: the service is bound in the root, the subject in
// the child alone.
struct Handler {
    Handler(Service& service, Handle<Subject> subject) : service(service), subject(subject) {}

    Service& service;
    Handle<Subject> subject;
};

struct BenchmarkPart : Component {
    void Construct(Service& given) { service = &given; }

    Service* service = nullptr;
    float speed = 0.0f;
    Vec3 offset;
    Handle<SceneObject> target;
};

/// A root scope about as full as the game's, with the service at the far end of the search.
Container& FilledRoot() {
    Container& root = Container::Root();
    root.Bind<Service>();
    for (int count = 0; count < 300; ++count) {
        root.Bind<Filler>();
    }
    return root;
}

void ChildScopeWithOneObject(benchmark::State& state) {
    const Engine engine;
    Container& root = FilledRoot();
    Subject subject;
    for ([[maybe_unused]] auto iteration : state) {
        const auto scope = root.CreateChild();
        scope->BindInstance<Subject>(subject);
        benchmark::DoNotOptimize(scope->Create<Handler>());
    }
}
BENCHMARK(ChildScopeWithOneObject)->Unit(benchmark::kMicrosecond);

void InstantiateAndDestroyTenObjects(benchmark::State& state) {
    const Engine engine;
    FilledRoot();
    // One root, one target and the eight parts added below make the ten objects. Each part names
    // the target, so resolving references is timed too.
    Json data = Json::Parse(R"({"children": [{"name": "Target"}]})");
    for (int count = 0; count < 8; ++count) {
        data.Find("children")
            ->Add(Json::Parse(
                R"({"BenchmarkPart": {"speed": 2, "offset": [0, 1, 0], "target": "Target"}})"));
    }
    ContentLibrary::Current().AddText("benchmark", data.Dump());
    const TemplateRef source("benchmark");
    for ([[maybe_unused]] auto iteration : state) {
        source->Instantiate()->Destroy();
        // Completes the destruction within the iteration, so that its cost is counted and dead
        // objects do not pile up.
        World::Current().FinishDestruction();
    }
}
BENCHMARK(InstantiateAndDestroyTenObjects)->Unit(benchmark::kMicrosecond);

} // namespace

// These names are the keys that the benchmark's JSON uses, so both must change together.
KORVATH_DESCRIBE(BenchmarkPart) {
    type.Field("speed", &Self::speed)
        .Field("offset", &Self::offset)
        .Field("target", &Self::target)
        .Inject(&Self::Construct);
}

} // namespace korvath
