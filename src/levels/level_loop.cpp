/*
 * Runs a level's phases in list order and folds their weighted progress into one value. Prepare
 * listens to the phases before preparing them; Play then starts a routine that enters the phase at
 * the current index. Each completion exits that phase, advances the index and starts the routine
 * again, until the index passes the last phase and the level completes.
 */
#include "levels/level_loop.h"

#include "engine/core/time.h"

namespace korvath {

AbstractLevelLoop::AbstractLevelLoop(std::vector<Owned<IPhase>> phases, Level level)
    : _phases(std::move(phases)), _level(std::move(level)) {}

std::vector<StagePoint> AbstractLevelLoop::GetStages() const {
    return _phases.empty() ? std::vector<StagePoint>() : _phases.front()->GetStagePoints();
}

Routine AbstractLevelLoop::Prepare() {
    _phasesMaxProgress = 0.0f;
    for (const Owned<IPhase>& phase : _phases) {
        _phasesMaxProgress += phase->ImpactToProgress();
        _phaseListeners +=
            phase->Progress().SubscribeToChanges([this](float) { UpdateProgress(); });
    }
    UpdateProgress();
    co_await OnPrepare();
    for (const Owned<IPhase>& phase : _phases) {
        co_await phase->Prepare(*_level.Mission, *_level.Scheme);
    }
}

// A weighted mean: weights 1 and 3 with progress 1 and 0.5 give 2.5 / 4 = 0.625. Weights that sum
// to 0 give 0 instead of a division by zero.
void AbstractLevelLoop::UpdateProgress() {
    float weighted = 0.0f;
    for (const Owned<IPhase>& phase : _phases) {
        weighted += phase->Progress().Value() * phase->ImpactToProgress();
    }
    _progress.SetValue(_phasesMaxProgress > 0.0f ? weighted / _phasesMaxProgress : 0.0f);
}

void AbstractLevelLoop::Play() {
    _levelStartTime = Time::RealNow();
    _phaseIndex = 0;
    _isComplete = false;
    _currentPhaseCompletion.Reset();
    _phaseStarter.Start(StartPhase());
}

Routine AbstractLevelLoop::StartPhase() {
    if (_phaseIndex >= _phases.size()) {
        _isComplete = true;
        _onComplete.Invoke();
        co_return;
    }
    IPhase& phase = *_phases[_phaseIndex];
    co_await phase.Prepare(*_level.Mission, *_level.Scheme);
    // Subscribed before Enter, since a phase such as EmptyPhase completes inside it.
    _currentPhaseCompletion = phase.OnComplete().Subscribe([this] { PhaseComplete(); });
    phase.Enter();
}

void AbstractLevelLoop::PhaseComplete() {
    // Unsubscribed before Exit, so a completion raised while exiting cannot advance the index
    // twice.
    _currentPhaseCompletion.Reset();
    _phases[_phaseIndex++]->Exit();
    _phaseStarter.Start(StartPhase());
}

Routine AbstractLevelLoop::Clear() {
    _phaseListeners.Clear();
    for (const Owned<IPhase>& phase : _phases) {
        co_await phase->Clear();
    }
    co_await OnClear();
}

Routine AbstractLevelLoop::OnPrepare() {
    co_await NextFrame();
}

Routine AbstractLevelLoop::OnClear() {
    co_await NextFrame();
}

} // namespace korvath
