/*
 * Registers the fields of the brain's configuration types with reflection, each under its member's
 * name.
 */
#include "levels/enemies/brain/brain_config.h"

#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(BotGroupConfig) {
    type.Field("groupId", &Self::groupId)
        .Field("groupPriority", &Self::groupPriority)
        .Field("maxAttackers", &Self::maxAttackers)
        .Field("tokenCooldown", &Self::tokenCooldown)
        .Field("takeBackTokenCooldown", &Self::takeBackTokenCooldown);
}
KORVATH_DESCRIBE(BrainConfig) {
    type.Field("maxAttackers", &Self::maxAttackers)
        .Field("tickRate", &Self::tickRate)
        .Field("baseGroupConfigs", &Self::baseGroupConfigs);
}
KORVATH_DESCRIBE(BotGroupsList) {
    // Only the type's own field is listed; those it inherits are in the description of
    // BrainConfig.
    type.Field("groupNames", &Self::groupNames);
}

} // namespace korvath
