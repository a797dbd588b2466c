/*
 * Collects resources in one merged list and, on a drop, has the feedback spawn them at this
 * object's position.
 */
#include "units/health/loot_dropper.h"

#include "engine/reflection/describe.h"
#include "metagame/core/resources.h"
#include "units/contracts/unit_presentation.h"

namespace korvath {

void LootDropper::AddLoot(const IResource& resource) {
    for (std::shared_ptr<IResource>& entry : _loot) {
        if (entry->IsMatch(resource)) {
            entry = Resource::Add(*entry, resource);
            return;
        }
    }
    _loot.push_back(resource.Clone());
}

void LootDropper::Drop(Handle<SceneObject> target) {
    // The list is emptied before the first spawn, so a second Drop throws nothing twice.
    for (const std::shared_ptr<IResource>& entry : std::exchange(_loot, {})) {
        _feedback->SpawnLoot(*entry, Object().Position(), target, {0.0f, 0.5f, 0.0f});
    }
}

KORVATH_DESCRIBE(LootDropper) {
    type.Inject(&Self::Construct);
}

} // namespace korvath
