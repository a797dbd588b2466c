#pragma once

#include "units/unit.h"

#include <memory>
#include <vector>

namespace korvath {

class IResource;
class IUnitFeedback;

/// What a unit carries until it is knocked to the ground.
class LootDropper final : public UnitComponent {
public:
    void Construct(IUnitFeedback& feedback) { _feedback = &feedback; }

    /// Adds to the entry of the same kind, if there is one.
    void AddLoot(const IResource& resource);
    /// Throws everything out, to fly to `target`.
    void Drop(Handle<SceneObject> target);

private:
    IUnitFeedback* _feedback = nullptr;
    std::vector<std::shared_ptr<IResource>> _loot;
};

} // namespace korvath
