/*
 * Finds the units a skill may act on, in three stages. A volume scanner picked from the config
 * lists who is inside, then obstacles and conditions on the target thin out that list in its own
 * order. CanSearch is a separate question about the searcher's charge and state, and the search
 * methods do not ask it themselves.
 */
#include "skills/search/unit_searcher.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"

namespace korvath {

std::unique_ptr<IVolumeScanner>
SearchUnitConfig::GetScanner(const TargetsSearchConfig& searchConfig) const {
    // Only the angle scanners take the ranking; the mesh scanner lists without it, so a custom
    // ranking has no effect there.
    const TargetsSearchConfig& scoring = CustomSearchConfig ? *CustomSearchConfig : searchConfig;
    if (AngleScanVolumePreset) {
        return std::make_unique<AngleVolumeScanner>(AngleScanVolumePreset->VolumeConfig, scoring);
    }
    switch (scanMethod) {
    case VolumeScanMethod::Angle:
        return std::make_unique<AngleVolumeScanner>(AngleScanVolumeConfig, scoring);
    case VolumeScanMethod::Mesh:
        return std::make_unique<MeshVolumeScanner>(MeshScanVolumeConfig);
    }
    // Reached only when the stored value is neither of the two enumerators.
    return std::make_unique<MockVolumeScanner>();
}

bool SearchUnitConfig::AcceptsCount(std::size_t count) const {
    // The cmp functions compare signed with unsigned by value, so a negative limit does not turn
    // into a huge one. With limits 1 and 3, a count of 0 fails, 3 passes and 4 fails.
    return std::cmp_greater_equal(count, targetsCount[0]) &&
           std::cmp_less_equal(count, targetsCount[1]);
}

UnitSearcher::UnitSearcher(IUnit& unit, const SearchUnitConfig& searchUnitConfig,
                           const TargetsSearchConfig& targetsSearchConfig)
    : _unit(unit), _config(searchUnitConfig),
      _scanner(searchUnitConfig.GetScanner(targetsSearchConfig)),
      _obstacles(searchUnitConfig.obstaclesLayers) {
    // The configured mask is already in place here and is overwritten unless the config asks for
    // its own.
    if (!_config.useCustomObstaclesLayers) {
        _obstacles = LayerMask(UnitUtils::EnemyLayer()) | UnitUtils::PlayerLayer() |
                     UnitUtils::AreaLayer() | UnitUtils::EnvironmentLayer();
    }
}

bool UnitSearcher::CanSearch() const {
    const IUnitState& state = _unit->State();
    // The required energy works only as a switch: 0.1 and 50 both demand the full ultimate charge,
    // and 0 demands none.
    if (_config.requiredEnergy > 0.0f &&
        state.AttackPower().Value() < static_cast<float>(state.AttackPowerForUltimate())) {
        return false;
    }
    return _config.UnitConditions.IsPassed(*_unit);
}

UnitList UnitSearcher::GetUnits() const {
    if (!_config.UnitSearchConditions.IsPassed(*_unit)) {
        return {};
    }
    UnitList units = _scanner->GetTargets(*_unit, _unit->CombatManager().EnemyAround());
    // Erasing keeps the order of the rest, so the scanner's first reachable unit stays in front.
    // It also drops empty entries.
    std::erase_if(units, [this](const Handle<IUnit>& target) { return !IsReachable(target); });
    return units;
}

bool UnitSearcher::IsAnyoneInReach() const {
    // Neither the search conditions nor reachability are tested, so this can be true while
    // GetUnits returns nothing.
    return !_scanner->GetTargets(*_unit, _unit->CombatManager().EnemyAround()).empty();
}

Handle<IUnit> UnitSearcher::GetBestUnit() const {
    if (!_config.UnitSearchConditions.IsPassed(*_unit)) {
        return {};
    }
    const UnitList units = _scanner->GetTargets(*_unit, _unit->CombatManager().EnemyAround());
    // Stops at the first reachable unit: if that is the third of ten, the other seven cost no
    // raycast.
    const auto best = std::ranges::find_if(
        units, [this](const Handle<IUnit>& target) { return IsReachable(target); });
    return best != units.end() ? *best : Handle<IUnit>();
}

bool UnitSearcher::IsReachable(const Handle<IUnit>& target) const {
    // The order matters: an empty handle is turned away before it is dereferenced.
    return target && (_config.allowObstaclesBetween || !HasObstacleTo(*target)) &&
           _config.TargetConditions.IsPassed(*target);
}

bool UnitSearcher::HasObstacleTo(const IUnit& target) const {
    const Vec3 from = _unit->Body().ColliderCenter();
    const Vec3 toTarget = target.Body().ColliderCenter() - from;
    const Vec3 direction = Normalized(toTarget);
    // The ray ends at the target's middle: a wall just behind a target that it misses is no
    // obstacle.
    const float radius = _unit->Body().Radius();
    // The start moves out of the searcher's own body and the length shrinks by the same amount.
    // With middles 5 apart and a radius of 0.5, the ray starts at 0.5 and runs 4.5.
    const auto hit = Physics::Raycast({from + direction * radius, direction},
                                      Length(toTarget) - radius, _obstacles);
    if (!hit) {
        return false;
    }
    const Handle<IUnit> struck = hit->collider->Object().Get<IUnit>();
    // A collider that belongs to no unit gives an empty handle, which differs from both and so
    // counts as an obstacle, as does a third unit.
    return struck != _unit && struck != &target;
}

KORVATH_ENUM(VolumeScanMethod, Mesh, Angle);

KORVATH_DESCRIBE(SearchUnitConfig) {
    type.Field("requiredEnergy", &Self::requiredEnergy)
        .Field("targetsCount", &Self::targetsCount)
        .Field("UnitConditions", &Self::UnitConditions)
        .Field("UnitSearchConditions", &Self::UnitSearchConditions)
        .Field("TargetConditions", &Self::TargetConditions)
        .Field("allowObstaclesBetween", &Self::allowObstaclesBetween)
        .Field("useCustomObstaclesLayers", &Self::useCustomObstaclesLayers)
        .Field("obstaclesLayers", &Self::obstaclesLayers)
        .Field("allowUnitsInSearchArea", &Self::allowUnitsInSearchArea)
        .Field("scanMethod", &Self::scanMethod)
        .Field("AngleScanVolumePreset", &Self::AngleScanVolumePreset)
        .Field("MeshScanVolumeConfig", &Self::MeshScanVolumeConfig)
        .Field("AngleScanVolumeConfig", &Self::AngleScanVolumeConfig)
        .Field("CustomSearchConfig", &Self::CustomSearchConfig);
}

} // namespace korvath
