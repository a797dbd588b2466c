/*
 * Builds a phase from its configuration by looking up the configuration's runtime class in a
 * table. Initialize fills that table and must run before Build, which otherwise finds no phase and
 * returns null.
 */
#include "levels/phases/phase_factory.h"

#include "engine/core/log.h"
#include "engine/injection/container.h"
#include "engine/reflection/describe.h"
#include "levels/phases/empty_phase.h"
#include "levels/phases/waves_phase.h"
#include "metagame/core/assert_utils.h"

namespace korvath {
namespace {

template <class Phase>
PhasesUtility::PhaseClass ClassOf() {
    using Config = typename Phase::ConfigType;
    // The cast is sound because Build picks this entry only when the configuration's runtime class
    // is exactly Config. Binding the instance in the passed scope lets Create hand it to the
    // phase's constructor without touching the parent container.
    return {typeid(Config), [](Container& scope, const IPhaseConfig& config) -> Owned<IPhase> {
                scope.BindInstance<Config>(static_cast<const Config&>(config));
                return scope.Create<Phase>();
            }};
}

} // namespace

std::vector<PhasesUtility::PhaseClass> PhasesUtility::FindPhases() {
    return {ClassOf<EmptyPhase>(), ClassOf<WavesPhase>()};
}

void PhaseFactory::Initialize() {
    for (const PhasesUtility::PhaseClass& phase : PhasesUtility::FindPhases()) {
        // A second entry for the same configuration would leave Build no way to choose.
        if (!_configToPhase.emplace(phase.configType, phase).second) {
            throw InvalidOperationError("Two phase classes share one configuration class");
        }
    }
}

Owned<IPhase> PhaseFactory::Build(const IPhaseConfig& config) {
    const auto found = _configToPhase.find(typeid(config));
    if (found == _configToPhase.end()) {
        Log::Error("Phase for {} not found", ReadableName(typeid(config)));
        return nullptr;
    }
    // The scope owns nothing that the phase keeps, so it can end here.
    return found->second.create(*_container.CreateChild(), config);
}

KORVATH_DESCRIBE(EmptyPhaseConfig) {
    type.Field("empty", &Self::empty);
}

} // namespace korvath
