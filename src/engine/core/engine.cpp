/*
 * Runs the frames and owns the systems of the single engine, which the static lookups reach
 * through `current`. Step advances the clocks, runs the input phase, repeats the physics phases
 * for the time saved up, then runs the rest and frees retired objects just before Flush. Systems
 * are held in the order they were added and destroyed in reverse, while a second vector maps a
 * type's index to its address.
 */
#include "engine/core/engine.h"

#include "engine/core/owned.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <atomic>

namespace korvath {
namespace {

Engine* current = nullptr;

} // namespace

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
    if (current != nullptr) {
        throw std::logic_error("Only one engine can exist at a time");
    }
    // Must come before the first Install, which reaches the engine through Current.
    current = this;
    _wallClock = _options.wallClock ? _options.wallClock : std::make_shared<SystemClock>();
    Install(std::make_unique<Random>(_options.seed));
    Install(std::make_unique<CosmeticRandom>(_options.seed));
    Get<RoutineScheduler>();
    Get<World>();
}

Engine::~Engine() {
    _onQuit.Invoke();
    // From here on RetireAtEndOfFrame deletes at once instead of queueing for the end of a frame.
    _shuttingDown = true;
    Get<World>().DestroyEverything();
    Get<RoutineScheduler>().StopAll();
    FreeRetired();
    while (!_systems.empty()) {
        auto [index, system] = std::move(_systems.back());
        _systems.pop_back();
        system.reset();
        // Cleared only after the destructor has run, so Find still returns the system while it is
        // being destroyed.
        _systemByIndex[index] = nullptr;
        FreeRetired();
    }
    current = nullptr;
}

Engine& Engine::Current() {
    if (current == nullptr) {
        throw std::logic_error("There is no engine");
    }
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::Step(float realSeconds) {
    ++_clocks.frame;
    _clocks.realNow += realSeconds;
    _clocks.realDelta = std::min(realSeconds, Time::LongestFrame);
    const float delta = _clocks.realDelta * _clocks.scale;
    _clocks.delta = delta;
    _clocks.now += delta;
    _clocks.unsimulated += delta;

    RunPhases(FramePhase::Input, FramePhase::Input);

    _inPhysicsStep = true;
    _clocks.delta = Time::PhysicsStep;
    // The remainder carries over: if the step were 0.02, a delta of 0.05 would run these phases
    // twice and leave 0.01. A short frame may run none.
    while (_clocks.unsimulated >= Time::PhysicsStep) {
        _clocks.unsimulated -= Time::PhysicsStep;
        RunPhases(FramePhase::PhysicsCallbacks, FramePhase::PhysicsRoutines);
    }
    _clocks.delta = delta;
    _inPhysicsStep = false;

    RunPhases(FramePhase::Start, FramePhase::Destruction);
    FreeRetired();
    RunPhases(FramePhase::Flush, FramePhase::Flush);
}

Subscription Engine::OnPhase(FramePhase phase, std::function<void()> action) {
    return _phases[static_cast<std::size_t>(phase)].Subscribe(std::move(action));
}

Subscription Engine::Watch() {
    // The count rises before the event, so listeners already see IsDrawn() as true.
    if (_viewers++ == 0) {
        _onDrawingStarts.Invoke();
    }
    return Subscription([this] {
        if (current == this) {
            --_viewers;
        }
    });
}

void Engine::SetPaused(bool paused) {
    if (std::exchange(_paused, paused) != paused) {
        _onPause.Invoke(paused);
    }
}

void Engine::RequestQuit(int status) {
    _quitRequested = true;
    // The highest status wins: a request with 3 followed by one with 0 still exits with 3.
    _exitStatus = std::max(_exitStatus, status);
}

std::size_t Engine::NextSystemIndex() {
    // The count outlives any engine, so a type keeps its index in a later one. Slots of types not
    // installed there stay null.
    static std::atomic<std::size_t> count = 0;
    return count++;
}

void* Engine::FindSystem(std::size_t index) {
    if (current == nullptr || index >= current->_systemByIndex.size()) {
        return nullptr;
    }
    return current->_systemByIndex[index];
}

void Engine::AddSystem(std::size_t index, Erased system) {
    if (FindSystem(index) != nullptr) {
        throw std::logic_error("This system is already installed");
    }
    _systemByIndex.resize(std::max(_systemByIndex.size(), index + 1));
    _systemByIndex[index] = system.get();
    _systems.emplace_back(index, std::move(system));
}

void Engine::RetireErased(Erased object) {
    _retired.push_back(std::move(object));
}

void Engine::FreeRetired() {
    // A destructor may retire more.
    while (!_retired.empty()) {
        // The batch is moved out first, so a destructor that retires something appends to a fresh
        // vector rather than the one being walked.
        for (Erased& object : std::exchange(_retired, {})) {
            object.reset();
        }
    }
}

void Engine::RunPhases(FramePhase first, FramePhase last) {
    for (auto phase = static_cast<std::size_t>(first); phase <= static_cast<std::size_t>(last);
         ++phase) {
        _phases[phase].Invoke();
    }
}

void RetireAtEndOfFrame::operator()(const Tracked* object) const {
    // Takes ownership first: if there is no engine, or it is shutting down, the object is deleted
    // on return.
    std::unique_ptr<const Tracked> owner(object);
    if (current != nullptr && !current->IsShuttingDown()) {
        current->Retire(std::move(owner));
    }
}

} // namespace korvath
