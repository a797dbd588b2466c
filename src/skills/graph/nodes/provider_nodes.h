#pragma once

#include "skills/graph/task_node.h"

namespace korvath {

/// In the order of travel.
using Path = std::vector<std::shared_ptr<const IPositionProvider>>;

class IPathProvider {
public:
    virtual ~IPathProvider() = default;
    virtual korvath::Path Path() const = 0;
};

struct AbstractPositionProviderTaskNode : DataSkillNode, IPositionProvider {
    std::string_view Description() const override { return "Gives a point or a direction"; }
};

struct AbstractPathProviderTaskNode : DataSkillNode, IPathProvider {
    std::string_view Description() const override { return "Gives a list of points"; }
};

/// Follows one bone of a unit, and stays where that last was once the unit is gone.
class UnitPositionProvider final : public IPositionProvider {
public:
    UnitPositionProvider(const IUnit& unit, HumanoidBone bone);

    Vec3 Position() const override;

private:
    Handle<SceneObject> _targetBone;
    mutable Vec3 _lastPosition;
};

/// `direction`, turned by Euler angles about its own axes. It has a length of 1.
Vec3 TurnedDirection(Vec3 direction, Vec3 degrees);

} // namespace korvath
