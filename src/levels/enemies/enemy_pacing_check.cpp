#include "levels/enemies/enemy_pacing_check.h"

#include "engine/content/content_library.h"
#include "levels/enemies/enemy_behaviour_settings.h"
#include "units/contracts/skill_models.h"
#include "units/factory/unit_preset.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace korvath {
namespace {

/// The file of the asset `id`, or of `within` when the asset is written inside that one.
const std::string& FileOf(ContentLibrary& library, const std::string& id,
                          const std::string& within) {
    return library.FileOf(id.empty() ? within : id);
}

/// The least time, in seconds, from the end of one of the enemy's turns to its next attack, under
/// every brain; none when no brain gives its group a turn.
std::optional<float> LeastGapBetweenTurns(const EnemyBehaviourSettings& settings,
                                          const std::vector<const BrainConfig*>& brains) {
    std::optional<float> least;
    for (const BrainConfig* brain : brains) {
        const auto group =
            std::ranges::find(brain->baseGroupConfigs, settings.GroupId, &BotGroupConfig::groupId);
        if (group == brain->baseGroupConfigs.end() || group->maxAttackers < 1) {
            continue;
        }
        // With two tokens or more, another may be free as soon as this one is back. A token taken
        // back from a turn that was cut short rests for its own, often shorter, time.
        const float tokenRest = group->maxAttackers == 1
                                    ? std::min(group->tokenCooldown, group->takeBackTokenCooldown)
                                    : 0.0f;
        const float gap = settings.attackDelay.x + std::max(settings.attackInterval.x, tokenRest);
        least = std::min(least.value_or(std::numeric_limits<float>::max()), gap);
    }
    return least;
}

/// How many attacks its tree allows in one turn; none when the tree doesn't say.
std::optional<int> AttacksInATurn(ContentLibrary& library, const EnemyBehaviourSettings& settings) {
    if (settings.behaviour.Id().empty()) {
        return std::nullopt;
    }
    const Json* variables = library.Document(settings.behaviour.Id()).Find("variables");
    const Json* attacks = variables ? variables->Find("AttacksInATurn") : nullptr;
    return attacks && attacks->IsInt() ? std::optional(attacks->AsInt()) : std::nullopt;
}

void CheckSkillEntries(ContentLibrary& library, const std::string& presetId,
                       const UnitPreset& preset, std::vector<std::string>& warnings) {
    for (std::size_t index = 0; index < preset.skills.activeSkills.size(); ++index) {
        const ActiveSkillContainer& entry = preset.skills.activeSkills[index];
        if (entry.cooldown != 0.0f || entry.cooldownInAttacksSeries != 0.0f ||
            entry.attackSeriesCount != 0) {
            warnings.push_back(
                fmt::format("{}: skills.activeSkills[{}]: cooldown, cooldownInAttacksSeries and "
                            "attackSeriesCount have no effect here: a skill's cooldown is the one "
                            "of its model, {}",
                            library.FileOf(presetId), index, entry.skillModel.Id()));
        }
    }
}

void CheckCooldowns(ContentLibrary& library, const std::string& presetId, const UnitPreset& preset,
                    const std::vector<const BrainConfig*>& brains,
                    std::vector<std::string>& warnings) {
    const auto* settings = dynamic_cast<const EnemyBehaviourSettings*>(preset.behaviour.Get());
    // A unit whose stages change its behaviour is paced by more than one set of numbers.
    if (!settings || !preset.stages.empty() || AttacksInATurn(library, *settings) != 1) {
        return;
    }
    const std::optional<float> gap = LeastGapBetweenTurns(*settings, brains);
    if (!gap) {
        return;
    }
    for (const ActiveSkillContainer& entry : preset.skills.activeSkills) {
        const ActiveSkillModel* model = entry.skillModel.Get();
        if (!model || model->skillFamily == "Interaction" || model->cooldown <= 0.0f ||
            model->cooldown > *gap) {
            continue;
        }
        warnings.push_back(fmt::format(
            "{}: cooldown: {:g} s has no effect on the enemy {}, whose turns start at least {:g} s "
            "apart (its attackDelay and attackInterval in {}, and the tokenCooldown and "
            "takeBackTokenCooldown of its group {} where that group has one token)",
            FileOf(library, entry.skillModel.Id(), presetId), model->cooldown, preset.id, *gap,
            FileOf(library, preset.behaviour.Id(), presetId), settings->GroupId.ToString()));
    }
}

} // namespace

std::vector<std::string> FindIneffectiveEnemyNumbers(ContentLibrary& library) {
    std::vector<const BrainConfig*> brains;
    for (const std::string& id : library.IdsOf<BrainConfig>()) {
        brains.push_back(&library.Load<BrainConfig>(id));
    }
    std::vector<std::string> warnings;
    for (const std::string& id : library.IdsOf<UnitPreset>()) {
        const UnitPreset& preset = library.Load<UnitPreset>(id);
        CheckSkillEntries(library, id, preset, warnings);
        CheckCooldowns(library, id, preset, brains, warnings);
    }
    return warnings;
}

} // namespace korvath
