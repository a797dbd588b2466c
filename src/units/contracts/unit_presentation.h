#pragma once

#include "engine/scene/scene_object.h"

#include <string_view>

namespace korvath {

class IResource;

/// The dark patch on the ground under a unit.
class IBlobShadow : public virtual Tracked {
public:
    virtual SceneObject& Transform() const = 0;
    virtual void ChangeVisibility(bool visible) = 0;
};

/// Where a unit wants to go.
class IUnitInput : public virtual Tracked {
public:
    virtual Vec3 Direction() const = 0;
};

/// The sights and sounds that a unit gives off into the world.
class IUnitFeedback {
public:
    virtual ~IUnitFeedback() = default;
    virtual void PlaySound(std::string_view key, Vec3 position) = 0;
    /// Throws the resource's particles from `position`; they then fly to `target`.
    virtual void SpawnLoot(const IResource& resource, Vec3 position, Handle<SceneObject> target,
                           Vec3 targetOffset) = 0;
};

} // namespace korvath
