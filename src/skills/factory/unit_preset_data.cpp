/*
 * Describes how a unit preset and the parts nested in it are read from data. The Field calls pair
 * a data name with the member of the same name, so those strings are the data format and have to
 * change together with the data. Two types convert by hand: a skill container also accepts a short
 * form, and the stats turn objects into lists. The preset itself adds a check on its id.
 */
#include "combat/counter_reactions/counter_reactions.h"
#include "combat/weapons/weapon_preset.h"
#include "engine/content/object_template.h"
#include "engine/reflection/data_reader.h"
#include "engine/reflection/describe.h"
#include "skills/passive/unit_stages_skill.h"
#include "skills/search/unit_searcher.h"
#include "skills/skill_catalogue.h"
#include "units/contracts/unit_brain.h"
#include "units/factory/unit_preset.h"

namespace korvath {

// A preset's form in data. It is given here, and not beside the preset, because only here are the
// skills, weapons and stages that it names complete.

KORVATH_ENUM(EnemyType, Melee, Range);

KORVATH_DESCRIBE(ActiveSkillContainer) {
    type.Field("cooldown", &Self::cooldown)
        .Field("cooldownInAttacksSeries", &Self::cooldownInAttacksSeries)
        .Field("attackSeriesCount", &Self::attackSeriesCount)
        .Field("breakPriority", &Self::breakPriority)
        .Field("family", &Self::family)
        .Field("skillModel", &Self::skillModel)
        .Field("combo", &Self::combo)
        .Field("searchUnitConfig", &Self::searchUnitConfig);
    // A bare string is read as the skill model alone and leaves the other members, such as
    // cooldown and family, as they were. Anything else is read member by member through the fields
    // registered above.
    type.Convert([](Self& self, const Json& json, DataReader& reader) {
        if (json.IsString()) {
            reader.Read(json, self.skillModel);
        } else {
            reader.ReadMembers(json, ObjectRef::Of(self));
        }
    });
}

KORVATH_DESCRIBE(SkillsList) {
    type.Field("activeSkills", &Self::activeSkills)
        .Field("passiveSkills", &Self::passiveSkills)
        .Field("counterReactions", &Self::counterReactions);
}

KORVATH_DESCRIBE(Skin) {
    type.Field("skin", &Self::skin).Field("skinIndex", &Self::skinIndex);
}

KORVATH_DESCRIBE(UnitStandAnimationConfig) {
    type.Field("idle", &Self::idle)
        .Field("standScale", &Self::standScale)
        .Field("standRotation", &Self::standRotation)
        .Field("standPosition", &Self::standPosition)
        .Field("standRotationAxisOffset", &Self::standRotationAxisOffset);
}

KORVATH_DESCRIBE(UnitStats) {
    // Each list is written as an object: {"hitZRange": 1.5}.
    type.Convert([](Self& self, const Json& json, DataReader& reader) {
        // This type registers no fields, so the names it accepts are listed by hand. A further
        // list needs its name here and in the loop below.
        reader.AllowOnly(json, {"StaticStats", "DynamicStats"});
        // Each name is paired with a pointer to its list, so one body fills both.
        for (const auto& [name, stats] :
             {std::pair{"StaticStats", &self.StaticStats}, {"DynamicStats", &self.DynamicStats}}) {
            // Declared inside the loop, so that the values of the first list do not run on into
            // the second.
            std::vector<std::pair<std::string, float>> values;
            reader.ReadMember(json, name, values);
            for (const auto& [stat, value] : values) {
                // Entries are appended in the order read: {"hitZRange": 1.5} adds the one entry
                // {"hitZRange", 1.5} behind whatever the list already holds.
                stats->push_back({stat, value});
            }
        }
    });
}

KORVATH_DESCRIBE(UnitPreset) {
    type.Field("VisualGroupName", &Self::VisualGroupName)
        .Field("id", &Self::id)
        .Field("localizedName", &Self::localizedName)
        .Field("unitType", &Self::unitType)
        .Field("deathSound", &Self::deathSound)
        .Field("standConfig", &Self::standConfig)
        .Field("idleStyle", &Self::idleStyle)
        .Field("idleSpecial", &Self::idleSpecial)
        .Field("moveStyle", &Self::moveStyle)
        .Field("idleRespawn", &Self::idleRespawn)
        .Field("skinSize", &Self::skinSize)
        .Field("shadowSize", &Self::shadowSize)
        .Field("movement", &Self::movement)
        .Field("stats", &Self::stats)
        .Field("behaviour", &Self::behaviour)
        .Field("stages", &Self::stages)
        .Field("skills", &Self::skills)
        .Field("weapons", &Self::weapons)
        .Field("skin", &Self::skin)
        .Validate([](Self& preset) {
            // Only the id is checked here. An empty one throws, while the other fields may be left
            // out as far as this check goes.
            if (preset.id.empty()) {
                throw std::invalid_argument("A unit preset needs an id");
            }
        });
}

KORVATH_DESCRIBE(UnitPrefabsSettings) {
    type.Field("enemy", &Self::enemy).Field("player", &Self::player);
}

} // namespace korvath
