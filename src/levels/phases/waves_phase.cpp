#include "levels/phases/waves_phase.h"

#include "engine/core/log.h"

namespace korvath {

WavesPhase::WavesPhase(const WavesPhaseConfig& config, IUnitFactory& unitFactory,
                       ISpawnPointsProvider& spawnPointsProvider, IAvailableUnits& availableUnits)
    : AbstractPhase(config) {
    for (const WaveConfig& wave : config.waves) {
        _waves.emplace_back(wave, unitFactory, spawnPointsProvider, availableUnits);
    }
}

Routine WavesPhase::OnPrepare(const Mission& mission, const LevelScheme& scheme) {
    for (WaveController& wave : _waves) {
        co_await wave.Prepare(mission, scheme);
    }
    CreateStagePoints();
    _disposables.Clear();
    for (const WaveController& wave : _waves) {
        _disposables += wave.CurrentHealth().Subscribe([this](int) { UpdateProgress(); });
    }
}

void WavesPhase::CreateStagePoints() {
    const auto total = static_cast<float>(std::max(1, MaxHealthBefore(_waves.size())));
    _stagePoints.clear();
    for (std::size_t index = 0; index < _waves.size(); ++index) {
        const WaveController& wave = _waves[index];
        const float mark =
            wave.StartNextWaveCondition() * static_cast<float>(MaxHealthBefore(index));
        _stagePoints.push_back({mark / total, wave.IsDangerZone()});
    }
}

void WavesPhase::Enter() {
    if (MaxHealthBefore(_waves.size()) == 0) {
        Log::Error("The level has no enemies: is its mission point in the scene?");
        CompletePhase();
        return;
    }
    _isEntered = true;
    _currentWaveIndex = 0;
    _waves.front().Enter();
    UpdateProgress();
}

void WavesPhase::UpdateProgress() {
    _progress.SetValue(GetWavesProgress());
    if (!_isEntered) {
        return;
    }
    if (RemovedHealth() >= MaxHealthBefore(_waves.size())) {
        _isEntered = false;
        CompletePhase();
    } else {
        TryStartNextWave();
    }
}

void WavesPhase::TryStartNextWave() {
    while (_currentWaveIndex + 1 < _waves.size() && IsDue(_currentWaveIndex + 1)) {
        WaveController& wave = _waves[++_currentWaveIndex];
        wave.Enter();
        // One wave at a time, unless this one has nobody left whose hurts would start the next.
        if (wave.CurrentHealth().Value() > 0) {
            return;
        }
    }
}

bool WavesPhase::IsDue(std::size_t waveIndex) const {
    // Compared in health points, because shares of the total round differently on the two sides.
    // The slack covers the condition itself: 0.6f is a little more than six tenths.
    constexpr double Slack = 0.01;
    const double needed = static_cast<double>(_waves[waveIndex].StartNextWaveCondition()) *
                          MaxHealthBefore(waveIndex);
    return RemovedHealth() + Slack >= needed;
}

int WavesPhase::MaxHealthBefore(std::size_t waveIndex) const {
    int sum = 0;
    for (std::size_t index = 0; index < waveIndex; ++index) {
        sum += _waves[index].MaxHealth();
    }
    return sum;
}

int WavesPhase::RemovedHealth() const {
    int removed = 0;
    for (const WaveController& wave : _waves) {
        removed += wave.MaxHealth() - wave.CurrentHealth().Value();
    }
    return removed;
}

float WavesPhase::GetWavesProgress() const {
    const int total = MaxHealthBefore(_waves.size());
    return total > 0 ? static_cast<float>(RemovedHealth()) / static_cast<float>(total) : 0.0f;
}

Routine WavesPhase::Clear() {
    // First, so that the fight cannot go on to another wave or an end while it is taken down.
    _isEntered = false;
    _disposables.Clear();
    for (WaveController& wave : _waves) {
        co_await wave.Clear();
    }
}

} // namespace korvath
