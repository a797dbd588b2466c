/*
 * Holds a unit in web, stuns it or tints its skin for a time. The web runs as a coroutine through
 * stun, idle and exit clips, the stun is a single timed wait, and the tint is a lerp. The first
 * two hold the Stunned attribute, and their end hooks give it back however the run ends.
 * Resistance stats shorten both.
 */
#include "combat/reactions/status_reactions.h"

#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_movement.h"
#include "units/stats/unit_stats.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

// Runs before the status becomes Running, so InterruptAll passes over this reaction. From Start it
// would interrupt itself.
void WebDisableReaction::PreStart() {
    _unit.CombatManager().ReactionManager().InterruptAll();
}

void WebDisableReaction::OnComplete() {
    Attributes().Remove(attr::Stunned);
    _unit.Animator().HandleAction("WebDisableComplete");
    _unit.Animator().SetElementState(Data().avatarMeshElement, false);
}

void WebDisableReaction::OnInterrupt() {
    OnComplete();
    // The fade may have been cut short, or not begun, so the opacity is forced to zero here.
    SetWebOpacity(0.0f);
}

Routine WebDisableReaction::StayWrapped() {
    IUnitAnimator& animator = _unit.Animator();
    // The copy lives in the coroutine's own frame, so the steps after each wait do not depend on
    // _reactionData.
    const WebDisableReactionData data = Data();
    const bool hasStun = !data.stunnInfo.parameterName.empty();
    Attributes().Apply(attr::Stunned);
    const float resistance = _unit.Stats().GetStat(StatsUtility::WEB_DISABLE_RESISTANCE_FACTOR);
    // Resistance shortens the whole time, but only the idle part gives way. With resistance 0.25,
    // 4 s in all and two clips of 0.5 s, the idle lasts 0.75 * 4 - 0.5 - 0.5 = 2 s. With 1 s in
    // all it comes to -0.25, so the idle is skipped and both clips still play in full.
    const float idleTime = (1.0f - resistance) * data.disableDuration -
                           (hasStun ? animator.GetDuration(data.stunnInfo) : 0.0f) -
                           animator.GetDuration(data.idleExitInfo);
    _unit.Movement().StopMove();
    _unit.CombatManager().ActiveSkills().InterruptAll();
    // OnInterrupt has by then hidden the web, and going on would show it again.
    if (!IsRunning()) {
        co_return; // The end of its skill was the death of the unit.
    }
    SetWebOpacity(1.0f);
    animator.SetElementState(data.avatarMeshElement, true);

    if (hasStun) {
        co_await Seconds(animator.SetTrigger(data.stunnInfo));
    }
    if (idleTime > 0.0f) {
        _unit.Animator().SetTrigger(data.idleInfo);
        co_await Seconds(idleTime);
    }
    if (const float fadeTime = _unit.Animator().SetTrigger(data.idleExitInfo); fadeTime > 0.0f) {
        // The fade runs beside the main routine, which waits out the same time before completing.
        _sideRoutine.Start(CoroutineExtention::StartLerp(
            fadeTime, [this](float progress) { SetWebOpacity(1.0f - progress); }));
        co_await Seconds(fadeTime);
    }
    // Also clears the web when the exit clip has no length and the fade was skipped.
    SetWebOpacity(0.0f);
    Complete();
}

void WebDisableReaction::SetWebOpacity(float opacity) {
    const AvatarElementContainer* web =
        _unit.Animator().GetElementContainer(Data().avatarMeshElement);
    if (web != nullptr && web->mesh) {
        web->mesh->OwnMaterial().SetFloat("_Opacity", opacity);
    }
}

void StunnReaction::Start() {
    Attributes().Apply(attr::Stunned);
    _unit.Movement().StopMove();
    // The wait ignores the clip's length: resistance 0.4 turns 5 s into 0.6 * 5 = 3 s.
    CompleteAfter((1.0f - _unit.Stats().GetStat(StatsUtility::STUN_RESISTANCE_FACTOR)) *
                  Data().recoveryDuration);
    _unit.Animator().SetTrigger(Data().stunnAnimation);
}

void PoisonHitReaction::Start() {
    const auto tint = [this](float progress) {
        // There and back in one lerp: progress 0.25 gives half the tint, 0.5 all of it, 0.75 half
        // again and 1 none.
        SetTint(Lerp(Color::White(), Data().Color, PingPong(2.0f * progress, 1.0f)));
    };
    _routine.Start(CoroutineExtention::StartLerp(Data().Duration, tint, [this] { Complete(); }));
}

// Begin, Interrupt and Complete all come through here, so the skin turns white again however the
// run ends. The lerp is stopped first, or a later step could tint the skin again.
void PoisonHitReaction::StopRoutine() {
    UnitReaction::StopRoutine();
    SetTint(Color::White());
}

void PoisonHitReaction::SetTint(Color tint) {
    if (const Handle<SkinnedMeshRenderer> skin = _unit.Animator().SelectedSkin()) {
        skin->OwnMaterial().SetColor("_MainColor", tint);
    }
}

KORVATH_DESCRIBE(WebDisableReactionData) {
    type.Field("disableDuration", &Self::disableDuration)
        .Field("stunnInfo", &Self::stunnInfo)
        .Field("idleInfo", &Self::idleInfo)
        .Field("idleExitInfo", &Self::idleExitInfo)
        .Field("avatarMeshElement", &Self::avatarMeshElement);
}

KORVATH_DESCRIBE(StunnReactionData) {
    type.Field("recoveryDuration", &Self::recoveryDuration)
        .Field("stunnAnimation", &Self::stunnAnimation);
}

KORVATH_DESCRIBE(PoisonHitReactionData) {
    type.Field("Duration", &Self::Duration).Field("Color", &Self::Color);
}

} // namespace korvath
