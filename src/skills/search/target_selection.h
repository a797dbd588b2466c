#pragma once

#include "engine/reflection/reflected.h"
#include "skills/search/unit_searcher.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

// Outlines the unit that the hero is aiming at. It changes only what the player sees.

class IConfigProviderService;

/// Keeps at most one unit highlighted in the whole game.
class ITargetSelector {
public:
    virtual ~ITargetSelector() = default;
    virtual void Reset() = 0;
    /// An empty handle clears the highlight.
    virtual void SetTarget(Handle<IUnit> target) = 0;
};

class TargetSelector final : public ITargetSelector {
public:
    void Reset() override { SetTarget({}); }
    void SetTarget(Handle<IUnit> target) override;

private:
    Handle<IUnit> _target;
};

struct SelectTargetConditionsConfig {
    UnitConditionRef UnitCondition; ///< Of the selecting unit.
    std::vector<AssetRef<SearchUnitConfig>> SearchConfigs;
};

struct SelectTargetConfig {
    float TickRate = 0.05f; ///< Seconds between selections.
    /// The first search, in order, that finds anyone decides.
    std::vector<SelectTargetConditionsConfig> Conditions;
};

class SelectTargetComponent final : public UnitComponent {
public:
    void Construct(ITargetSelector& targetSelector, IConfigProviderService& configProviderService);

    SelectTargetConfig Config;

private:
    struct Search {
        UnitConditionRef condition;
        UnitSearcher searcher;
    };

    void OnEnable() override;
    void OnDisable() override;
    Routine SelectionLoop();
    Handle<IUnit> ChooseTarget() const;

    ITargetSelector* _targetSelector = nullptr;
    const TargetsSearchConfig* _targetsConfig = nullptr;
    CoroutineContainer _checkLoop;
    std::vector<Search> _cachedSearchers;
};

} // namespace korvath
