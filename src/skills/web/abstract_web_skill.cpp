/*
 * Carries one enemy and one strand through a web attack. The enemy is picked by the availability
 * check or handed in with a strand, and the strand is replaced, despawned or dropped through the
 * same two members. When the attack ends, the strand goes at once while the web around the enemy
 * fades over later frames. The free functions at the end do not touch that state.
 */
#include "skills/web/abstract_web_skill.h"

#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "skills/search/unit_searcher.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_utils.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

void WebSkillBase::Use(Handle<IUnit> targetUnit, Handle<IWebRenderer> webRope) {
    _web = webRope;
    _selectedEnemy = targetUnit;
    // Enemy and strand are stored before the base Use() runs, so whatever it starts finds both in
    // place.
    TryInitTarget(_selectedEnemy);
    Use();
}

bool WebSkillBase::IsAvailable(std::string_view) {
    if (Cooldown() > 0.0f || !Searcher().CanSearch()) {
        return false;
    }
    // Asking has a side effect: an enemy found below stays selected, so the next call judges him
    // alone and does not search for another.
    if (_selectedEnemy) {
        return IsTargetCorrect(_selectedEnemy);
    }
    if (IsTargetsFound()) {
        _selectedEnemy = FirstFoundTarget();
    }
    return static_cast<bool>(_selectedEnemy);
}

void WebSkillBase::OnInterrupt() {
    AttackEnded();
    RemoveWebMeshInstantly();
}

void WebSkillBase::AttackEnded() {
    RemoveWebRope();
    UnregisterAnimatorEvents();
    RemoveWebMeshDuringTime(WebFadeSeconds);
}

void WebSkillBase::ShootWebAtEnemy(IWebSpawner& webSpawner) {
    // The old strand goes even when no enemy is selected, in which case none replaces it.
    RemoveWebRope();
    if (_selectedEnemy) {
        _web = ShootStrand(webSpawner, _unit, HumanoidBone::RightHand,
                           _selectedEnemy->Animator().GetBone(HumanoidBone::Chest));
    }
}

void WebSkillBase::RemoveWebRope(bool detachSpawn, bool detachTarget) {
    // The member is emptied before the despawn, so a repeated call finds nothing left to remove.
    if (const Handle<IWebRenderer> web = std::exchange(_web, {})) {
        web->Despawn(detachSpawn, detachTarget);
    }
}

void WebSkillBase::TurnToEnemy() {
    if (_selectedEnemy) {
        _unit.Movement().LookAtTarget(Horizontal(_selectedEnemy->Position()), true);
    }
}

void WebSkillBase::RemoveWebMeshDuringTime(float fadeDuration) {
    // A fade under way is neither restarted nor given the new duration. At progress 0.25 the
    // opacity is 0.75.
    if (!_webHideCoroutine.IsPlaying()) {
        _webHideCoroutine.Start(CoroutineExtention::StartLerp(
            fadeDuration, [this](float progress) { SetWebMeshOpacity(1.0f - progress); },
            [this] { RemoveWebMeshInstantly(); }));
    }
}

void WebSkillBase::RemoveWebMeshInstantly() {
    if (_selectedEnemy) {
        _selectedEnemy->Animator().SetElementState(AvatarMeshElement::Web, false);
    }
    SetWebMeshOpacity(0.0f);
}

void WebSkillBase::SetWebMeshOpacity(float opacity) {
    // The fade calls this on later frames, when the selection may have become empty, so it is
    // tested each time.
    if (!_selectedEnemy) {
        return;
    }
    const AvatarElementContainer* wrap =
        _selectedEnemy->Animator().GetElementContainer(AvatarMeshElement::Web);
    if (wrap != nullptr && wrap->mesh) {
        wrap->mesh->OwnMaterial().SetFloat(std::string(OpacityName), opacity);
    }
}

Handle<IWebRenderer> ShootStrand(IWebSpawner& webSpawner, const IUnit& unit, HumanoidBone bone,
                                 Handle<SceneObject> to) {
    const Handle<IWebRenderer> web = webSpawner.Spawn();
    web->Shoot(unit.Animator().GetBone(bone), to);
    return web;
}

void FadeOnArrival(Handle<IWebRenderer> web, float duration) {
    web->OnSpawnComplete().Add(web.Get(), [web, duration] { web->Destroy(duration); });
}

void ReleaseHeldUnit(IUnit& unit) {
    unit.Body().SetGravity(true);
    if (!unit.Has(attr::Dead)) {
        UnitUtils::RestoreLayer(unit);
    }
}

DamageObject AsComboFinisher(DamageObject damage) {
    // Works on its own copy, so the caller's damage stays unmarked, and an attack that already has
    // the mark does not get it twice.
    if (!damage.data.Has(damage_attr::ComboFinished)) {
        damage.data.Attributes.push_back(damage_attr::ComboFinished);
    }
    return damage;
}

KORVATH_DESCRIBE(WebSkillModel) {
    type.Field("returnToNormalRotationDuration", &Self::returnToNormalRotationDuration);
}

} // namespace korvath
