#pragma once

#include "levels/phases/wave_controller.h"

namespace korvath {

/// The fight. Its progress is the share of all its enemies' health that is gone; each wave starts
/// when that reaches the wave's mark, and the phase is complete when none is left.
class WavesPhase final : public AbstractPhase<WavesPhaseConfig> {
public:
    WavesPhase(const WavesPhaseConfig& config, IUnitFactory& unitFactory,
               ISpawnPointsProvider& spawnPointsProvider, IAvailableUnits& availableUnits);

    float ImpactToProgress() const override { return 1.0f; }
    std::vector<StagePoint> GetStagePoints() const override { return _stagePoints; }
    Routine Clear() override;
    void Enter() override;
    void Exit() override { _isEntered = false; }

private:
    Routine OnPrepare(const Mission& mission, const LevelScheme& scheme) override;
    void CreateStagePoints();
    void UpdateProgress();
    float GetWavesProgress() const;
    int MaxHealthBefore(std::size_t waveIndex) const;
    int RemovedHealth() const;
    bool IsDue(std::size_t waveIndex) const;
    void TryStartNextWave();

    std::deque<WaveController> _waves;
    std::vector<StagePoint> _stagePoints;
    std::size_t _currentWaveIndex = 0;
    bool _isEntered = false;
    Subscriptions _disposables;
};

} // namespace korvath
