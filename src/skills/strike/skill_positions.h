#pragma once

#include "engine/content/asset_ref.h"
#include "engine/injection/container.h"
#include "units/unit.h"

#include <memory>

namespace korvath {

/// Where a skill that moves its unit may take it, given the targets it found: the best first.
class ISkillPositionsProvider {
public:
    virtual ~ISkillPositionsProvider() = default;
    virtual std::vector<Vec3> GetPosition(const UnitList& foundTargets) const = 0;
};

/// Configures one kind of provider, for the unit bound in the container.
struct AbstractSkillPositionsProviderModel : Asset {
    virtual std::shared_ptr<ISkillPositionsProvider> Build(Container& container) const = 0;
};

/// Right behind each target's back, where the unit just touches it.
struct BehindUnitsBackPositionsModel final : AbstractSkillPositionsProviderModel {
    std::shared_ptr<ISkillPositionsProvider> Build(Container& container) const override;
};

} // namespace korvath
