#pragma once

#include "levels/phases/phase.h"

#include <string>

namespace korvath {

struct EmptyPhaseConfig : IPhaseConfig {
    std::string empty; ///< Room for a remark; nothing reads it.
};

/// A phase that is over as soon as it is entered.
class EmptyPhase final : public AbstractPhase<EmptyPhaseConfig> {
public:
    using AbstractPhase::AbstractPhase;

    float ImpactToProgress() const override { return 0.0f; }
    std::vector<StagePoint> GetStagePoints() const override { return {}; }
    Routine Clear() override { co_return; }
    void Enter() override { CompletePhase(); }
    void Exit() override {}

private:
    Routine OnPrepare(const Mission&, const LevelScheme&) override { co_await PrepareResponse{}; }
};

} // namespace korvath
