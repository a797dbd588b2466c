/*
 * Turns the options into changes to the saved state, made through the game's own services, and
 * stores the result once at the end. The hero comes before the skills, because granting skills
 * asks the character service who is selected and then walks that hero's tree. An option that is
 * not set skips its step.
 */
#include "save_preparation.h"

#include "drive_options.h"
#include "game_view.h"
#include "levels/pools/new_enemies_researcher.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/core/content.h"
#include "metagame/entities/game.h"
#include "metagame/models/content_model.h"
#include "metagame/services/character_service.h"
#include "metagame/services/game_service.h"
#include "metagame/services/skill_service.h"
#include "metagame/state/game_state.h"
#include "metagame/storage/game_state_storage.h"
#include "services/performance/performance_service.h"

namespace korvath {
namespace {

using game_view::Resolve;

void Grant(const IContent& content) {
    Resolve<IContentModel>().ApplyContent(Resolve<IGameService>().Get(), content);
}

// Goes down the tree depth first, granting a slot's skill before asking for its children. A branch
// ends where the list of children is empty.
void GrantBranches(const CharacterId& hero, const std::vector<SkillSlot>& slots) {
    for (const SkillSlot& slot : slots) {
        Grant(SkillContent(slot.Skill.Id(), 1));
        GrantBranches(hero, Resolve<ISkillService>().GetChildSkills(hero, slot.Skill.Id()));
    }
}

void SelectHero(const CharacterId& hero) {
    // Checked first, so that an unknown name throws before the save is touched.
    if (!Resolve<ICharacterConfiguration>().IsExists(hero)) {
        throw std::invalid_argument("there is no hero " + hero.ToString());
    }
    Grant(CharacterContent(hero, 1));
    Resolve<ICharacterService>().Select(hero);
}

void SkipToLevel(int level) {
    // A reference into the stored state, so the assignment at the end changes the save itself.
    // With 3 stored and 6 asked for, levels 3, 4 and 5 are reported complete. An equal or lower
    // level reports none and just sets the number.
    int& current = Resolve<IGameStateStorage>().Get().CampaignProgress.CurrentLevel;
    for (int skipped = current; skipped < level; ++skipped) {
        Resolve<INewEnemiesResearcher>().LevelComplete(skipped);
    }
    current = level;
}

} // namespace

void PrepareSave(const DriveOptions& options) {
    if (!options.hero.empty()) {
        SelectHero(CharacterId(options.hero));
    }
    if (options.level) {
        SkipToLevel(*options.level);
    }
    if (options.allSkills) {
        const CharacterId hero = Resolve<ICharacterService>().GetSelected().value().Id();
        GrantBranches(hero, Resolve<ISkillService>().GetRootSkills(hero));
    }
    if (options.quality) {
        Resolve<IPerformanceService>().SetQualityLevel(static_cast<QualityLevel>(*options.quality));
    }
    Resolve<IGameStateStorage>().Save();
}

} // namespace korvath
