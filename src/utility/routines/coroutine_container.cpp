#include "utility/routines/coroutine_container.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "utility/routines/coroutine_runner.h"

namespace korvath {

CoroutineContainer::CoroutineContainer() : _usesRootRunner(true) {}

CoroutineContainer::CoroutineContainer(Handle<ICoroutineRunner> runner) : _runner(runner) {}

CoroutineContainer::~CoroutineContainer() {
    Clear();
}

void CoroutineContainer::Start(Routine routine) {
    const Handle<CoroutineContainer> self = this;
    Stop();
    if (self) {
        // A listener of OnStop may have started a run of its own.
        Clear();
        AppendAndStart(std::move(routine));
    }
}

void CoroutineContainer::Add(Routine routine) {
    _routines.push_back(std::move(routine));
}

bool CoroutineContainer::TryStart() {
    if (_isPlaying) {
        Log::Error("Attempt to start running routine");
        return false;
    }
    if (Engine::Current().IsShuttingDown()) {
        return true;
    }
    const Handle<CoroutineContainer> self = this;
    const unsigned run = ++_currentRun;
    try {
        ICoroutineRunner& runner = _usesRootRunner ? CoroutineRunnerRoot::Instance() : *_runner;
        const RoutineHandle started = runner.StartCoroutine(PlayQueue(run));
        if (self && _currentRun == run) {
            _baseRoutine = started;
        } else {
            started.Stop();
        }
    } catch (const std::exception&) {
        Log::Error("Attempt to start routine on disabled object");
    }
    return true;
}

void CoroutineContainer::AppendAndStart(Routine routine) {
    Add(std::move(routine));
    if (!_isPlaying) {
        TryStart();
    }
}

void CoroutineContainer::Stop() {
    const bool wasPlaying = _isPlaying;
    Clear();
    if (wasPlaying) {
        _onStop.Invoke();
    }
}

Routine CoroutineContainer::PlayQueue(unsigned run) {
    const Handle<CoroutineContainer> self = this;
    const auto isCurrent = [self, run] { return self && self->_currentRun == run; };
    const Subscription becomeIdleIfCutOff([self, isCurrent] {
        if (isCurrent()) {
            self->_baseRoutine = {};
            self->Clear();
        }
    });

    _isPlaying = true;
    while (!_routines.empty()) {
        Routine next = std::move(_routines.front());
        _routines.erase(_routines.begin());
        co_await std::move(next);
        if (!isCurrent()) {
            co_return;
        }
    }
    Clear();
    _onComplete.Invoke();
}

void CoroutineContainer::Clear() {
    ++_currentRun;
    _isPlaying = false;
    const std::vector<Routine> dropped = std::exchange(_routines, {});
    std::exchange(_baseRoutine, {}).Stop();
}

} // namespace korvath
