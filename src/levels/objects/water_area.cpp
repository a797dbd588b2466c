/*
 * Checks on every update whether a living hero's position is inside the collider's bounds and, if
 * so, throws the hero out with a splash and a leap skill. The leap runs as a skill reaction, whose
 * running status keeps the next updates from starting another.
 */
#include "levels/objects/water_area.h"

#include "combat/reactions/skill_reactions.h"
#include "engine/physics/collider.h"
#include "engine/reflection/describe.h"
#include "presentation/audio/global_audio_player.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/factory/unit_factory.h"
#include "units/unit.h"

namespace korvath {

void WaterArea::Construct(IUnitFactory* unitFactory) {
    _unitFactory = unitFactory;
}

void WaterArea::OnUpdate() {
    const Handle<IUnit> hero = _unitFactory ? _unitFactory->Player() : nullptr;
    if (!hero || hero->IsDyingOrDead()) {
        return;
    }
    const Bounds water = Object().Get<Collider>()->WorldBounds();
    // The hero is still in the water as the leap begins; without the status test each update would
    // interrupt and restart it.
    if (water.Contains(hero->Position()) &&
        hero->CombatManager().ReactionManager().GetReaction<ActiveSkillReaction>().Status() !=
            SkillStatus::Running) {
        ThrowOut(*hero, water.max.y);
    }
}

void WaterArea::ThrowOut(IUnit& hero, float surfaceHeight) {
    const Vec3 splash{hero.Position().x, surfaceHeight, hero.Position().z};
    hero.Animator().ShowEffect(splashEffect, splash);
    GlobalAudioPlayer::PlaySFXAtPosition(splashSound, splash);

    const auto leap = std::make_shared<ActiveSkillReactionData>();
    leap->Skill = leaveSkill;
    // Interrupting comes first, as afterwards it would cancel the leap too. The velocity is then
    // cleared so that the fall does not carry on.
    hero.CombatManager().ReactionManager().InterruptAll();
    hero.CombatManager().StartReactions({leap});
    hero.Body().SetVelocity({});
}

KORVATH_DESCRIBE(WaterArea) {
    type.Field("leaveSkill", &Self::leaveSkill)
        .Field("splashEffect", &Self::splashEffect)
        .Field("splashSound", &Self::splashSound)
        .Inject(&Self::Construct);
}

} // namespace korvath
