#include "engine/core/log.h"
#include "engine/injection/container.h"
#include "engine/reflection/describe.h"
#include "features/tutorials/tutorial_controller.h"
#include "levels/game_factory.h"
#include "levels/generation/level.h"
#include "levels/spawning/spawn_point.h"
#include "metagame/contracts/characters_provider.h"
#include "metagame/services/character_service.h"
#include "metagame/services/skill_service.h"
#include "movement/web_points/web_handles.h"
#include "ui/navigation/window_providers.h"
#include "ui/views/skills/skills_screen.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/unit_state/unit_state.h"

#include <algorithm>

namespace korvath {
namespace {

/// The hero who is being looked at in the menus; none while there is no hero to look at.
CharacterId SelectedCharacter(Container& container) {
    const auto selected = container.Resolve<IViewCharactersProvider>().SelectedCharacter();
    return selected ? selected->Id() : CharacterId();
}

} // namespace

struct CharacterCondition : ITutorialCondition {
    CharacterId Character;
};

KORVATH_DESCRIBE(CharacterCondition) {
    type.Field("Character", &Self::Character);
}

struct CanLevelUpCharacter final : CharacterCondition {
    bool Check(Container& container) const override {
        return container.Resolve<ICharacterService>().CanLevelUp(Character);
    }
};

KORVATH_DESCRIBE(CanLevelUpCharacter) {}

struct CanLevelUpSkillCondition final : CharacterCondition {
    bool Check(Container& container) const override {
        return container.Resolve<ISkillService>().CanObtain(Character, SkillId);
    }

    korvath::SkillId SkillId;
};

KORVATH_DESCRIBE(CanLevelUpSkillCondition) {
    type.Field("SkillId", &Self::SkillId);
}

struct HasSkillCondition final : CharacterCondition {
    bool Check(Container& container) const override {
        return container.Resolve<ISkillService>().IsObtained(Character, SkillId);
    }

    korvath::SkillId SkillId;
};

KORVATH_DESCRIBE(HasSkillCondition) {
    type.Field("SkillId", &Self::SkillId);
}

struct CharacterLevelCondition final : CharacterCondition {
    bool Check(Container& container) const override {
        const CharacterInfo info = container.Resolve<ICharactersProvider>().GetInfo(Character);
        return info && info->CurrentLevel().Value() == Level;
    }

    int Level = 0;
};

KORVATH_DESCRIBE(CharacterLevelCondition) {
    type.Field("Level", &Self::Level);
}

struct CharacterSelectedCondition final : CharacterCondition {
    bool Check(Container& container) const override {
        return SelectedCharacter(container) == Character;
    }
};

KORVATH_DESCRIBE(CharacterSelectedCondition) {}

struct SkillSlotSelectedCondition final : CharacterCondition {
    bool Check(Container& container) const override {
        const auto screen =
            container.Resolve<IWindowModelsFactory>().Build<SkillsScreenViewModel>();
        for (const auto& slot : screen->SkillTreeViewModel.AllSlots()) {
            if (slot->IsSelected.Value()) {
                return SelectedCharacter(container) == Character &&
                       slot->SkillId.Value() == SkillName.ToString();
            }
        }
        return false;
    }

    SkillId SkillName;
};

KORVATH_DESCRIBE(SkillSlotSelectedCondition) {
    type.Field("SkillName", &Self::SkillName);
}

/// The index is among the heroes owned, and -1 for one who is not.
struct CharacterSlotIndexSelectedCondition final : ITutorialCondition {
    bool Check(Container& container) const override {
        const std::vector<CharacterInfo> owned =
            container.Resolve<IViewCharactersProvider>().ObtainedCharacters();
        const auto found =
            std::ranges::find(owned, SelectedCharacter(container), &ICharacterProgressInfo::Id);
        return (found == owned.end() ? -1 : found - owned.begin()) == SlotIndex;
    }

    int SlotIndex = 0;
};

KORVATH_DESCRIBE(CharacterSlotIndexSelectedCondition) {
    type.Field("SlotIndex", &Self::SlotIndex);
}

struct CharactersObtainedCountCondition final : ITutorialCondition {
    bool Check(Container& container) const override {
        return std::ssize(container.Resolve<ICharactersProvider>().ObtainedCharacters()) == Count;
    }

    int Count = 0;
};

KORVATH_DESCRIBE(CharactersObtainedCountCondition) {
    type.Field("Count", &Self::Count);
}

/// False either way for an object whose window has not been built.
struct TargetObjectActiveCondition final : ITutorialCondition {
    bool Check(Container& container) const override {
        const Handle<SceneObject> object =
            container.Resolve<TutorialController>().GetObjectByTag(TargetObjectTag);
        return object && object->IsActiveInHierarchy() == IsActive;
    }

    TutorialTargetObjectTag TargetObjectTag = TutorialTargetObjectTag::None;
    bool IsActive = false;
};

KORVATH_DESCRIBE(TargetObjectActiveCondition) {
    type.Field("TargetObjectTag", &Self::TargetObjectTag).Field("IsActive", &Self::IsActive);
}

/// The hero stands well above the ground of the fight: on the perch that a level or a retry puts
/// him on, or on a roof. False while there is no hero or no fight.
struct PlayerAboveFightCondition final : ITutorialCondition {
    bool Check(Container& container) const override {
        const Handle<IUnit> player = container.Resolve<IGameFactory>().Player();
        const Mission* mission = container.Resolve<ICurrentLevelService>().Current().Mission;
        const Handle<ISpawnPoint> fight =
            mission ? container.Resolve<ISpawnPointsProvider>().Get(mission->MissionPoint)
                    : Handle<ISpawnPoint>();
        return player && fight && player->Position().y - fight->Position().y >= Height;
    }

    float Height = 3.0f; ///< Metres.
};

KORVATH_DESCRIBE(PlayerAboveFightCondition) {
    type.Field("Height", &Self::Height);
}

/// The hero is on a perch: sitting on one, standing on the strand point that a retry puts him on,
/// or in the air, as he is in the moment he leaves one. Not once he stands anywhere else, a roof
/// among them, nor while he climbs or runs along a wall. False while there is no hero.
struct PlayerOnPerchCondition final : ITutorialCondition {
    bool Check(Container& container) const override {
        const Handle<IUnit> player = container.Resolve<IGameFactory>().Player();
        if (!player || player->State().IsClimbing() || player->State().IsWallRunning()) {
            return false;
        }
        if (player->Has(attr::OnPillar) || !player->State().IsOnGround()) {
            return true;
        }
        const Vec3 feet = player->Position();
        return std::ranges::any_of(
            container.Resolve<IWebHandlesProvider>().All(), [&](const Handle<IWebHandle>& handle) {
                const Vec3 point = handle->Position();
                return handle->IsFixed() &&
                       korvath::Distance(Horizontal(point), Horizontal(feet)) <= Reach &&
                       std::abs(point.y - feet.y) <= Reach * 2.0f;
            });
    }

    float Reach = 1.5f; ///< Metres from the point.
};

KORVATH_DESCRIBE(PlayerOnPerchCondition) {
    type.Field("Reach", &Self::Reach);
}

/// Someone of the fight is on his feet within that distance of the hero: a lesson about fighting
/// has its moment only there. False while there is no hero.
struct PlayerNearEnemyCondition final : ITutorialCondition {
    bool Check(Container& container) const override {
        const Handle<IUnit> player = container.Resolve<IGameFactory>().Player();
        if (!player || !player->CombatManager().IsBuilt()) {
            return false;
        }
        return std::ranges::any_of(player->CombatManager().EnemyAround(), [&](const auto& enemy) {
            return enemy && korvath::Distance(enemy->Position(), player->Position()) <= Distance;
        });
    }

    float Distance = 10.0f; ///< Metres.
};

KORVATH_DESCRIBE(PlayerNearEnemyCondition) {
    type.Field("Distance", &Self::Distance);
}

/// About the hero's first skill of a class; false when there is none.
struct ActiveSkillCondition : ITutorialCondition {
    bool Check(Container& container) const final {
        const Handle<IUnit> player = container.Resolve<IGameFactory>().Player();
        if (!player || !player->CombatManager().IsBuilt()) {
            return false;
        }
        for (const Handle<IActiveSkill>& skill :
             player->CombatManager().ActiveSkills().AllSkills()) {
            const IActiveSkill& each = *skill;
            if (ReadableName(typeid(each)) == SkillTypeName) {
                return CheckSkill(*skill);
            }
        }
        return false;
    }

    virtual bool CheckSkill(IActiveSkill& skill) const = 0;

    std::string SkillTypeName;
};

KORVATH_DESCRIBE(ActiveSkillCondition) {
    type.Field("SkillTypeName", &Self::SkillTypeName);
}

struct IsActiveSkillAvailable final : ActiveSkillCondition {
    bool CheckSkill(IActiveSkill& skill) const override {
        if (!skill.IsAvailable(skill.Family())) {
            return false;
        }
        const UnitList& targets = skill.FoundTargets();
        return targets.empty() || !targets.front() ||
               !targets.front()->Attributes().HasAny(excludeUnitAttributes);
    }

    /// Of its best target.
    std::vector<UnitAttribute> excludeUnitAttributes;
};

KORVATH_DESCRIBE(IsActiveSkillAvailable) {
    type.Field("excludeUnitAttributes", &Self::excludeUnitAttributes);
}

struct IsActiveSkillRunning final : ActiveSkillCondition {
    bool CheckSkill(IActiveSkill& skill) const override {
        return skill.Status() == SkillStatus::Running;
    }
};

KORVATH_DESCRIBE(IsActiveSkillRunning) {}

struct IsActiveSkillUsed final : ActiveSkillCondition {
    bool CheckSkill(IActiveSkill& skill) const override { return skill.IsUsed(); }
};

KORVATH_DESCRIBE(IsActiveSkillUsed) {}

} // namespace korvath
