#pragma once

#include "skills/search/volume_scanners.h"
#include "units/conditions/unit_conditions.h"

#include <array>

namespace korvath {

enum class VolumeScanMethod { Mesh, Angle };

/// Whom a skill may act on, and when it may look.
struct SearchUnitConfig {
    float requiredEnergy = 0.0f; ///< Above 0, the unit needs a full ultimate charge.
    /// How many targets the skill accepts, at least and at most. With at least 0 it needs none.
    std::array<int, 2> targetsCount{};
    UnitConditionRef UnitConditions; ///< Of the searcher; failing makes the skill unavailable.
    UnitConditionRef UnitSearchConditions; ///< Of the searcher; failing finds nobody.
    UnitConditionRef TargetConditions;
    bool allowObstaclesBetween = false;
    bool useCustomObstaclesLayers =
        false; ///< Otherwise units, areas and the environment are in the way.
    LayerMask obstaclesLayers;
    bool allowUnitsInSearchArea = true; ///< When false, anyone found makes the skill unavailable.
    VolumeScanMethod scanMethod = VolumeScanMethod::Mesh;
    AssetRef<korvath::AngleScanVolumePreset> AngleScanVolumePreset; ///< Wins over `scanMethod`.
    korvath::MeshScanVolumeConfig MeshScanVolumeConfig;
    korvath::AngleScanVolumeConfig AngleScanVolumeConfig;
    std::optional<TargetsSearchConfig> CustomSearchConfig; ///< Replaces the game's ranking.

    std::unique_ptr<IVolumeScanner> GetScanner(const TargetsSearchConfig& searchConfig) const;
    bool AcceptsCount(std::size_t count) const;
};

class IUnitSearcher {
public:
    virtual ~IUnitSearcher() = default;
    virtual bool CanSearch() const = 0;
    virtual bool AvailableWithoutTargets() const = 0;
    /// Searches afresh. The best comes first.
    virtual UnitList GetUnits() const = 0;
    /// Whether any enemy stands in the search's reach, whether or not it could be a target.
    virtual bool IsAnyoneInReach() const = 0;
};

/// For a skill with no search: it may always look, and finds one empty entry.
class MockUnitSearcher final : public IUnitSearcher {
public:
    bool CanSearch() const override { return true; }
    bool AvailableWithoutTargets() const override { return true; }
    UnitList GetUnits() const override { return UnitList(1); }
    bool IsAnyoneInReach() const override { return true; }
};

class UnitSearcher final : public IUnitSearcher {
public:
    /// `searchUnitConfig` must outlive it.
    UnitSearcher(IUnit& unit, const SearchUnitConfig& searchUnitConfig,
                 const TargetsSearchConfig& targetsSearchConfig);

    bool CanSearch() const override;
    bool AvailableWithoutTargets() const override { return _config.targetsCount[0] <= 0; }
    UnitList GetUnits() const override;
    bool IsAnyoneInReach() const override;
    /// The first of GetUnits(), found without looking past it for obstacles; empty when none.
    Handle<IUnit> GetBestUnit() const;

private:
    bool IsReachable(const Handle<IUnit>& target) const;
    bool HasObstacleTo(const IUnit& target) const;

    Handle<IUnit> _unit;
    const SearchUnitConfig& _config;
    std::unique_ptr<IVolumeScanner> _scanner;
    LayerMask _obstacles;
};

} // namespace korvath
