#pragma once

#include "engine/core/owned.h"
#include "engine/injection/lifecycle.h"
#include "levels/phases/phase.h"

#include <map>
#include <typeindex>

namespace korvath {

class Container;

class IPhaseFactory {
public:
    virtual ~IPhaseFactory() = default;
    /// Null, and logged, when no phase class is built on the configuration's exact class.
    virtual Owned<IPhase> Build(const IPhaseConfig& config) = 0;
};

class PhasesUtility {
public:
    struct PhaseClass {
        std::type_index configType;
        Owned<IPhase> (*create)(Container& scope, const IPhaseConfig& config);
    };

    /// Every kind of phase that the game has.
    static std::vector<PhaseClass> FindPhases();
};

class PhaseFactory final : public IPhaseFactory, public IInitializable {
public:
    explicit PhaseFactory(Container& container) : _container(container) {}

    void Initialize() override;
    Owned<IPhase> Build(const IPhaseConfig& config) override;

private:
    Container& _container;
    std::map<std::type_index, PhasesUtility::PhaseClass> _configToPhase;
};

} // namespace korvath
