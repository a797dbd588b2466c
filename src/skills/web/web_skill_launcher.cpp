/*
 * Shoots a web strand at an enemy and passes both on to another of the unit's skills. IsAvailable
 * picks the enemy and OnUse relies on that choice, so a successful IsAvailable has to come before
 * each use. An available air yank takes over at once; otherwise SkillSequence plays the shot,
 * waits for the spawn event and then, if there is a choice, for the gesture that TryContinue
 * stores in _buttonState. OnSkillComplete clears this state, and OnInterrupt goes through it too.
 */
#include "skills/web/web_skill_launcher.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "presentation/audio/global_audio_player.h"
#include "skills/clip_checks.h"
#include "skills/search/unit_searcher.h"
#include "units/contracts/animator_events.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_animator.h"

namespace korvath {
namespace {

/// How long after its clip the launcher still hopes for the strand, in seconds.
constexpr float LongestWaitForStrand = 0.5f;

} // namespace

Owned<IActiveSkill> WebSkillLauncherModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<WebSkillLauncher>(*this, unit, container);
}

WebSkillLauncher::WebSkillLauncher(IUnit& unit, const WebSkillLauncherModel& data,
                                   IWebSpawner& webSpawner,
                                   IConfigProviderService& configProviderService)
    : AbstractWebSkill(unit, data, configProviderService), _webSpawner(webSpawner) {
    InitRandomWebStrikeVariant();
}

bool WebSkillLauncher::IsAvailable(std::string_view) {
    // Asked during a use, it must not turn to another enemy than the one its strand holds.
    if (IsUsed() || Cooldown() > 0.0f || !Searcher().CanSearch() || !IsTargetsFound()) {
        return false;
    }
    // The enemy has to be stored before any skill is asked, because GetSkill aims each one at
    // _selectedEnemy and its answer may depend on that target.
    _selectedEnemy = FirstFoundTarget();
    IActiveSkill& airYank = GetSkill(_data.WebAirYankSkillModel.Get());
    return airYank.IsAvailable(airYank.Family()) ||
           GetAvailableSkill(_data.WebStrikeSkillModels) != nullptr || GetHoldSkill() != nullptr;
}

bool WebSkillLauncher::TryContinue(ButtonState btnState) {
    const bool isGesture = btnState == ButtonState::RELEASE || btnState == ButtonState::HOLD;
    if (!isGesture || _buttonState != ButtonState::None) {
        return false;
    }
    _buttonState = btnState;
    return true;
}

void WebSkillLauncher::OnUse() {
    TryInitTarget(_selectedEnemy);
    RegisterAnimatorEvents();
    IActiveSkill& airYank = GetSkill(_data.WebAirYankSkillModel.Get());
    if (airYank.IsUsed()) {
        Interrupt();
    } else if (airYank.IsAvailable(airYank.Family())) {
        airYank.Use();
        Interrupt();
    } else {
        // Drops a gesture left from before this use; one made while the shot is still playing is
        // kept and counts later.
        _buttonState = ButtonState::None;
        StartSkillSequence();
    }
}

Routine WebSkillLauncher::SkillSequence() {
    TurnToEnemy();
    co_await StartTrigger(_data.webShootTrigger);
    // The event may already have come during the clip, and then this loop is skipped. With frames
    // of 0.2 s the checks see 0, 0.2, 0.4 and 0.6, and the fourth one gives up.
    for (float waited = 0.0f; !_webSpawned; waited += Time::Delta()) {
        if (waited > LongestWaitForStrand) {
            Interrupt();
            co_return;
        }
        co_await NextFrame();
    }

    // With one kind available, the choice is made here and replaces any gesture already stored.
    // With neither, it becomes HOLD, GetHoldSkill returns null and the use ends in the idle branch
    // below.
    const bool canClick = GetClickSkill() != nullptr;
    if (canClick && GetHoldSkill() != nullptr) {
        co_await WaitForGesture();
    } else {
        _buttonState = canClick ? ButtonState::RELEASE : ButtonState::HOLD;
    }

    const bool isClick = _buttonState == ButtonState::RELEASE;
    // Looked up again because availability can change while WaitForGesture runs. Casting a null
    // pointer gives null, so one test covers both a missing skill and one that is not an
    // IWebSkill.
    auto* chosen = dynamic_cast<IWebSkill*>(isClick ? GetClickSkill() : GetHoldSkill());
    if (chosen == nullptr || !_selectedEnemy) {
        RemoveWebRope();
        _unit.Animator().InterruptToIdle();
    } else {
        if (isClick) {
            // Redrawn once the chosen skill is fixed. Drawn any earlier, it could make the lookup
            // above read a different list than the one canClick was based on.
            InitRandomWebStrikeVariant();
        }
        // The exchange leaves _web empty, so the launcher no longer holds the strand it hands
        // over. This has to precede SkillComplete, because the cleanup in OnSkillComplete clears
        // _selectedEnemy.
        chosen->Use(_selectedEnemy, std::exchange(_web, {}));
    }
    SkillComplete();
}

void WebSkillLauncher::AnimatorEventsListener(std::string_view eventName) {
    if (eventName != AnimatorEventsConfig::WEB_SPAWN) {
        return;
    }
    _webSpawned = true;
    ShootWebAtEnemy(_webSpawner);
    if (_web) {
        _web->OnSpawnComplete().Add(
            this, [this] { GlobalAudioPlayer::PlaySFX(_data.webImpactDamage.effects.sound); });
    }
}

void WebSkillLauncher::OnSkillComplete() {
    UnregisterAnimatorEvents();
    _webSpawned = false;
    _buttonState = ButtonState::None;
    _selectedEnemy = {};
}

void WebSkillLauncher::OnInterrupt() {
    OnSkillComplete();
    RemoveWebRope();
}

Routine WebSkillLauncher::WaitForGesture() {
    for (float waited = 0.0f; _buttonState == ButtonState::None; waited += Time::Delta()) {
        // A waitForContinueDuration of 0.25 gives 0.5 s to decide; 0 gives HOLD on the first
        // check, without waiting a frame.
        if (waited >= 2.0f * _data.waitForContinueDuration) {
            _buttonState = ButtonState::HOLD;
            co_return;
        }
        co_await NextFrame();
    }
}

void WebSkillLauncher::InitRandomWebStrikeVariant() {
    _webStrikeVariant = Random::Shared().Value() >= 0.5f ? 1 : 0;
}

IActiveSkill& WebSkillLauncher::GetSkill(const ActiveSkillModel* model) {
    IActiveSkill& skill = _unit.CombatManager().ActiveSkills().Get(model);
    if (auto* webSkill = dynamic_cast<IWebSkill*>(&skill); webSkill != nullptr && !skill.IsUsed()) {
        webSkill->SetTarget(_selectedEnemy);
    }
    return skill;
}

template <class Model>
IActiveSkill* WebSkillLauncher::GetAvailableSkill(const std::vector<AssetRef<Model>>& models) {
    // List order is priority: the search stops at the first available skill, and those after it
    // are neither aimed nor asked.
    for (const AssetRef<Model>& model : models) {
        if (IActiveSkill& skill = GetSkill(model.Get()); skill.IsAvailable(skill.Family())) {
            return &skill;
        }
    }
    return nullptr;
}

IActiveSkill* WebSkillLauncher::GetClickSkill() {
    return GetAvailableSkill(_webStrikeVariant == 1 ? _data.WebStrikeSkillModelsVariant2
                                                    : _data.WebStrikeSkillModels);
}

IActiveSkill* WebSkillLauncher::GetHoldSkill() {
    IActiveSkill* throwSkill = GetAvailableSkill(_data.WebThrowSkillModels);
    return throwSkill != nullptr ? throwSkill : GetAvailableSkill(_data.WebYankSkillModels);
}

KORVATH_DESCRIBE(WebSkillLauncherModel) {
    type.Field("webShootTrigger", &Self::webShootTrigger)
        .Field("webSpawnDuration", &Self::webSpawnDuration)
        .Field("waitForContinueDuration", &Self::waitForContinueDuration)
        .Field("webImpactTrigger", &Self::webImpactTrigger)
        .Field("webImpactDamage", &Self::webImpactDamage)
        .Field("impactStunAnimation", &Self::impactStunAnimation)
        .Field("impactStunDuration", &Self::impactStunDuration)
        .Field("ZScanRange", &Self::ZScanRange)
        .Field("DoRaycast", &Self::DoRaycast)
        .Field("WebAirYankSkillModel", &Self::WebAirYankSkillModel)
        .Field("WebThrowSkillModels", &Self::WebThrowSkillModels)
        .Field("WebYankSkillModels", &Self::WebYankSkillModels)
        .Field("WebStrikeSkillModels", &Self::WebStrikeSkillModels)
        .Field("WebStrikeSkillModelsVariant2", &Self::WebStrikeSkillModelsVariant2)
        .Validate([](Self& model) {
            // Without this event in the clip, _webSpawned would stay false and the sequence would
            // interrupt itself after LongestWaitForStrand.
            RequireClipEvent(model.webShootTrigger, {AnimatorEventsConfig::WEB_SPAWN});
        });
}

} // namespace korvath
