/*
 * Decides which skill answers a request, for enemies by family and for the player by button event.
 * A player's event may continue, follow or interrupt the running skill; with none running it
 * starts one, waits out a short rest or is refused with a reason. One follow-up and one resting
 * press can be held at a time, each with a flag for a release that came early. StartSkill
 * subscribes to the skill's status before using it, and OnSkillStatus starts the held follow-up
 * once the running skill succeeds. Outcomes go out as signals on the unit's events.
 */
#include "skills/skill_task_managers.h"

#include "engine/core/engine.h"
#include "skills/abstract_active_skill.h"
#include "units/contracts/combat_manager.h"
#include "units/factory/unit_settings.h"
#include "units/unit_state/unit_state.h"

#include <algorithm>
#include <iterator>

namespace korvath {

AbstractSkillTaskManager::AbstractSkillTaskManager(
    IUnit& unit, IActiveSkillsManager& skillsManager,
    const std::vector<ActiveSkillContainer>& baseSkills)
    : _unit(unit), _skillsManager(skillsManager) {
    for (const ActiveSkillContainer& entry : baseSkills) {
        AddSkill(entry.skillModel.Get());
    }
}

Handle<IActiveSkill> AbstractSkillTaskManager::GetPreparedSkill(const ActiveSkillModel* container) {
    IActiveSkill& skill = _skillsManager.Get(container);
    return container != nullptr && IsPrepared(skill, container->skillFamily) ? &skill : nullptr;
}

Handle<IActiveSkill> AbstractSkillTaskManager::AddSkill(const ActiveSkillModel* container) {
    return container != nullptr ? &_skillsManager.Get(_skillsManager.Add(container)) : nullptr;
}

// The family test lets callers pass skills from a mixed list and get only those of the family they
// asked for.
bool AbstractSkillTaskManager::IsPrepared(IActiveSkill& skill, std::string_view familyName) {
    return skill.Enabled() && skill.Family() == familyName && skill.IsAvailable(familyName);
}

Handle<IActiveSkill> EnemySkillTaskManager::GetPreparedSkill(std::string_view familyName) {
    // While a skill runs the answer is an empty handle; when none runs but nothing is prepared, it
    // is whatever the manager returns for a null model.
    if (_skillsManager.HasActive()) {
        return {};
    }
    // Enemies ask in every frame of their thinking.
    for (const Handle<IActiveSkill>& skill : _skillsManager.ListedSkills()) {
        if (IsPrepared(*skill, familyName)) {
            return skill;
        }
    }
    return _skillsManager.Get(static_cast<const ActiveSkillModel*>(nullptr));
}

PlayerSkillTaskManager::PlayerSkillTaskManager(
    IUnit& unit, IActiveSkillsManager& skills, const std::vector<ActiveSkillContainer>& baseSkills,
    ActiveSkillsUsageSequence& usageSequence,
    const IAttackPowerConfiguration& attackPowerConfiguration)
    : AbstractSkillTaskManager(unit, skills, baseSkills), _usageSequence(usageSequence),
      _attackPowerConfiguration(attackPowerConfiguration) {
    // Sent once up front, which also fills the published values that the watch below compares
    // with.
    PublishUltimateReadiness();
    // Polls in the tick phase and publishes on a difference only. A rise from 40 to 45 is
    // published even if both are short of the charge, because the power itself is compared.
    _attackPowerWatch = Engine::Current().OnPhase(FramePhase::Tick, [this, owner = Handle(&unit)] {
        // The testers' switch that waives the charge changes what is needed, not the power.
        if (owner && (owner->State().AttackPower().Value() != _publishedPower ||
                      !IsShortOfCharge() != _isPublishedReady)) {
            PublishUltimateReadiness();
        }
    });
    _restWatch = Engine::Current().OnPhase(FramePhase::Tick, [this, owner = Handle(&unit)] {
        if (owner && !_restingFamily.empty()) {
            AnswerRestingPress();
        }
    });
}

void PlayerSkillTaskManager::AnswerRestingPress() {
    if (_unit.IsDyingOrDead()) {
        // A dead unit's press is forgotten, not answered later.
        _restingFamily.clear();
    } else if (!IsCoolingDown(_restingFamily)) {
        // The family is emptied before the replay; otherwise HandleEvent would take the press for
        // a repeat of the resting one and swallow it again. The local string also keeps the name
        // alive for both calls.
        const std::string familyName = std::exchange(_restingFamily, {});
        HandleEvent(familyName, ButtonState::PRESS);
        if (std::exchange(_isRestingReleased, false)) {
            // The release follows its press, so a skill that starts or changes on release behaves
            // as if the button had been tapped just now.
            HandleEvent(familyName, ButtonState::RELEASE);
        }
    }
}

void PlayerSkillTaskManager::HandleEvent(std::string_view familyName, ButtonState state) {
    if (_unit.IsDyingOrDead()) {
        return;
    }
    // With a follow-up queued, further events are dropped without a refusal; only a release of the
    // queued family is remembered.
    if (_continueSkill) {
        // Let go before it starts, it must still hear of it, or a swing would go on as if held.
        _isContinueReleased = _isContinueReleased || (state == ButtonState::RELEASE &&
                                                      _continueSkill->Family() == familyName);
        return;
    }
    if (!_restingFamily.empty() && familyName == _restingFamily) {
        // The latest event wins: press, release, press leaves the flag false, so the replay counts
        // as still held.
        _isRestingReleased = state == ButtonState::RELEASE;
        return;
    }
    bool isTaken = false;
    Hold hold = Hold::Other;
    if (const Handle<IActiveSkill> active = _skillsManager.ActiveSkill()) {
        // Presses of the running skill's own button are its to take or leave.
        isTaken =
            TryContinue(familyName, state, *active) || TryStartNext(familyName, state, *active) ||
            TryInterrupt(familyName, state, *active) ||
            TryKeepUntilFinished(familyName, state, *active) || active->Family() == familyName;
    } else if (!IsCoolingDown(familyName) && CanLaunch(familyName)) {
        // The unit itself may launch here, so a refusal has to take its reason from the skills.
        hold = Hold::Skills;
        isTaken = TryStart(familyName, state) ||
                  (state == ButtonState::PRESS && MayStartLater(familyName));
    } else if (!IsCoolingDown(familyName) && CanLaunch(EvadeFamilyName) &&
               HasAny(EvadeFamilyName) && !IsCoolingDown(EvadeFamilyName)) {
        // Nothing but the evade may start, and it would start now: he is in a flinch.
        hold = Hold::Hit;
    } else if (state == ButtonState::PRESS && IsResting(familyName) && CanLaunch(familyName)) {
        // Kept, and answered as the rest ends: a player striking again and again would otherwise
        // see his presses refused for a pause that nothing on the screen shows.
        _restingFamily = familyName;
        _isRestingReleased = false;
        isTaken = true;
    }
    // During a wall run, or as it begins, a press of this family is not reported as refused even
    // though no skill took it.
    const bool isTakenByTheWall =
        familyName == WallLeapFamilyName &&
        _unit.Attributes().HasAny({attr::WallRunning, attr::BeginWallRunning});
    if (!isTaken && !isTakenByTheWall && state == ButtonState::PRESS) {
        Refuse(familyName, hold);
    }
}

Handle<IActiveSkill> PlayerSkillTaskManager::GetPreparedSkill() {
    for (const Handle<IActiveSkill>& skill : _skillsManager.AllSkills()) {
        if (IsPrepared(*skill, skill->Family())) {
            return skill;
        }
    }
    return {};
}

Handle<IActiveSkill> PlayerSkillTaskManager::GetPreparedSkill(std::string_view familyName) {
    // The usage sequence sets the order, so its first prepared model is chosen.
    for (const AssetRef<ActiveSkillModel>& model : OrderOf(familyName)) {
        if (IActiveSkill& skill = _skillsManager.Get(model.Get()); IsPrepared(skill, familyName)) {
            return skill;
        }
    }
    return {};
}

SkillModels PlayerSkillTaskManager::OrderOf(std::string_view familyName) {
    SkillUsageSequence* sequence = _usageSequence.GetSequence(familyName);
    // A family without a sequence yields an empty list, so the checks built on it answer false and
    // the loops do nothing.
    return sequence != nullptr ? sequence->Sequence() : SkillModels();
}

bool PlayerSkillTaskManager::IsCoolingDown(std::string_view familyName) {
    // One cooling model is enough to hold back the whole family.
    return std::ranges::any_of(OrderOf(familyName), [this](const auto& model) {
        return _skillsManager.Get(model.Get()).Cooldown() > 0.0f;
    });
}

bool PlayerSkillTaskManager::IsResting(std::string_view familyName) {
    constexpr float LongestRest = 1.0f;
    bool isResting = false;
    for (const AssetRef<ActiveSkillModel>& model : OrderOf(familyName)) {
        const IActiveSkill& skill = _skillsManager.Get(model.Get());
        if (skill.Cooldown() > 0.0f) {
            // A rest is a cooldown of at most one second on a skill whose own duration is zero. So
            // 0.6 left with duration 0 is a rest, while 0.6 left with duration 5, or 1.5 left with
            // duration 0, is not, and a single such skill rules out the family.
            if (skill.CooldownDuration() > 0.0f || skill.Cooldown() > LongestRest) {
                return false;
            }
            isResting = true;
        }
    }
    return isResting;
}

bool PlayerSkillTaskManager::CanLaunch(std::string_view familyName) const {
    // The unit's general permission is enough; when it is missing, one matching exception from the
    // settings still lets the family through.
    return _unit.CanUseSkill() ||
           std::ranges::any_of(_unit.Settings().SkillFamilyAvailabilitySet(),
                               [&](const SkillFamilyAvailabilitySettings& exception) {
                                   return exception.CanLaunch(_unit, familyName);
                               });
}

bool PlayerSkillTaskManager::TryContinue(std::string_view familyName, ButtonState state,
                                         IActiveSkill& active) {
    // The family is compared first, so the running skill never sees events of other buttons here.
    if (active.Family() != familyName || !active.TryContinue(state)) {
        return false;
    }
    _unit.Events().Fire(SkillLaunchResponseSignal::For(active, SkillResponseType::SuccessUsage));
    return true;
}

bool PlayerSkillTaskManager::TryStartNext(std::string_view familyName, ButtonState state,
                                          IActiveSkill& active) {
    SkillModels ofTheFamily;
    // Follow-ups depend on the skill that is running now, and only those of the pressed family are
    // kept.
    std::ranges::copy_if(_usageSequence.GetAvailableSkillsForSequence(active.Key()),
                         std::back_inserter(ofTheFamily),
                         [&](const auto& model) { return model->skillFamily == familyName; });
    return QueueUntilItEnds(active, ofTheFamily, state);
}

bool PlayerSkillTaskManager::QueueUntilItEnds(IActiveSkill& active, const SkillModels& followUps,
                                              ButtonState state) {
    // Drops leftovers of a follow-up that was abandoned when its predecessor failed.
    _continueChoices.clear();
    for (const AssetRef<ActiveSkillModel>& model : followUps) {
        // Only the trigger and Enabled are tested. Availability waits until the running skill has
        // ended, as it may change by then.
        if (model->useButtonTrigger == state && _skillsManager.Get(model.Get()).Enabled()) {
            _continueChoices.push_back(model);
        }
    }
    if (_continueChoices.empty()) {
        return false;
    }
    // The first choice only marks the queue as taken and carries the family; StartQueued may start
    // another one.
    _continueSkill = _skillsManager.Get(_continueChoices.front().Get());
    _isContinueReleased = false;
    // The running skill may have been started by a movement state or by another skill.
    ListenTo(active);
    return true;
}

void PlayerSkillTaskManager::StartQueued(IActiveSkill& queued) {
    // The first of the queued family's follow-ups that can start now, as a press now would choose.
    IActiveSkill* chosen = nullptr;
    for (const AssetRef<ActiveSkillModel>& model : _continueChoices) {
        IActiveSkill& skill = _skillsManager.Get(model.Get());
        if (skill.Enabled() && skill.IsAvailable(queued.Family())) {
            chosen = &skill;
            break;
        }
    }
    // The release is taken out and the choices are cleared before anything starts, so that a queue
    // made during the start is not wiped afterwards.
    const bool isReleased = std::exchange(_isContinueReleased, false);
    _continueChoices.clear();
    if (!chosen) {
        Refuse(queued.Family(), Hold::Skills);
        return;
    }
    // The early release is passed on only if the skill started and is still in use, since it may
    // already have ended inside Use.
    if (StartSkill(*chosen) == SkillResponseType::SuccessUsage && isReleased && chosen->IsUsed()) {
        TryContinue(chosen->Family(), ButtonState::RELEASE, *chosen);
    }
}

bool PlayerSkillTaskManager::TryInterrupt(std::string_view familyName, ButtonState state,
                                          IActiveSkill& active) {
    for (const AssetRef<ActiveSkillModel>& model :
         _usageSequence.GetAvailableSkillsForInterruption(active.Key())) {
        if (IActiveSkill& next = _skillsManager.Get(model.Get());
            model->useButtonTrigger == state && IsPrepared(next, familyName)) {
            // The old skill has to be interrupted before the new one starts. Its subscription is
            // then dropped, so no later status of it can reach the queue.
            active.Interrupt();
            _runningSkill.Reset();
            StartSkill(next);
            // True even if the start failed: StartSkill has already sent the failure, and a
            // refusal would answer the same press twice.
            return true;
        }
    }
    return false;
}

bool PlayerSkillTaskManager::TryKeepUntilFinished(std::string_view familyName, ButtonState state,
                                                  IActiveSkill& active) {
    // The blows that a finisher hands on to finish him off are of a family of their own.
    constexpr std::string_view FinishingBlowsFamilyName = "Finisher";
    const bool isFinishing =
        active.Family() == FatalityFamilyName || active.Family() == FinishingBlowsFamilyName;
    // Only presses of other families are kept, and only when no listed interruption has taken them
    // before.
    if (!isFinishing || active.Family() == familyName || state != ButtonState::PRESS) {
        return false;
    }
    // The pressed family's whole order is offered here, not just the follow-ups listed for the
    // running skill.
    return QueueUntilItEnds(active, OrderOf(familyName), state);
}

bool PlayerSkillTaskManager::TryStart(std::string_view familyName, ButtonState state) {
    for (const AssetRef<ActiveSkillModel>& model : OrderOf(familyName)) {
        IActiveSkill& skill = _skillsManager.Get(model.Get());
        if (skill.Enabled() && skill.UseTrigger() == state && skill.IsAvailable(familyName)) {
            if (StartSkill(skill) == SkillResponseType::SuccessUsage) {
                // The sequence hears only of real starts, so a failed attempt does not count as an
                // execution. It cannot be null here, because the model came from it.
                _usageSequence.GetSequence(familyName)->SkillExecuted(*model);
            }
            return true;
        }
    }
    return false;
}

bool PlayerSkillTaskManager::MayStartLater(std::string_view familyName) {
    return std::ranges::any_of(OrderOf(familyName), [&](const AssetRef<ActiveSkillModel>& model) {
        IActiveSkill& skill = _skillsManager.Get(model.Get());
        return skill.Enabled() && skill.UseTrigger() != ButtonState::PRESS &&
               skill.IsAvailable(familyName);
    });
}

void PlayerSkillTaskManager::Refuse(std::string_view familyName, Hold hold) {
    // The refusal speaks for a family and not for one skill, so its cooldown and duration are
    // given as zero.
    SkillLaunchResponseSignal answer{std::string(familyName), [] { return 0.0f; }, 0.0f,
                                     SkillResponseType::StartFailure};
    answer.Reason = ReasonToRefuse(familyName, hold);
    _unit.Events().Fire(answer);
}

// The first matching reason wins, so the order of the tests is the order of importance. A finisher
// pressed without charge while he lies on the ground answers with the charge, not with getting up.
std::string_view PlayerSkillTaskManager::ReasonToRefuse(std::string_view familyName, Hold hold) {
    // Whatever else holds it back, the finisher would not start before the charge is full.
    if (familyName == FatalityFamilyName && IsShortOfCharge()) {
        return refusal::StrikeToCharge;
    }
    if (familyName == ZipFamilyName && !HasAny(ZipFamilyName)) {
        return refusal::UseThisInstead;
    }
    // A key that nothing of his answers to says so in any state.
    if (!HasAny(familyName)) {
        // An empty order means nothing is assigned to the key; models that are all disabled mean
        // there is something to learn.
        return OrderOf(familyName).empty() ? refusal::NoSkillOnKey : refusal::LearnItFirst;
    }
    if (hold == Hold::Hit) {
        return refusal::DodgeFirst;
    }
    if (hold == Hold::Other && _unit.Attributes().HasAny({attr::Laying, attr::StandingUp})) {
        return refusal::GetUpFirst;
    }
    // Off the ground, whether a leap carries him, he runs along a wall or a blow tossed him: when
    // nothing of the family could start up there even once that ends, landing is what helps.
    if (hold == Hold::Other && !IsCoolingDown(familyName) &&
        refusal::Joint(_skillsManager, OrderOf(familyName)) == refusal::LandFirst &&
        !IsAnyAvailable(familyName)) {
        return refusal::LandFirst;
    }
    // Staggered with no dodge to cut it short: a moment, and he may again. A cooldown shows on the
    // button itself, and a fall has a reason of its own once he is down.
    if (hold == Hold::Other && !IsCoolingDown(familyName) &&
        _unit.Attributes().HasAny({attr::TakingDamage, attr::Stunned})) {
        return refusal::RecoverFirst;
    }
    if (hold == Hold::Skills) {
        const std::string_view reason = refusal::Joint(_skillsManager, OrderOf(familyName));
        // A joint reason of waiting is turned into an empty one, so the refusal goes out without a
        // hint.
        return reason == refusal::Wait ? std::string_view() : reason;
    }
    return {};
}

bool PlayerSkillTaskManager::IsShortOfCharge() const {
    // Reaching the amount exactly is enough: with 100 needed, 99 is short and 100 is not.
    return _unit.State().AttackPower().Value() <
           static_cast<float>(_attackPowerConfiguration.AttackPowerForUltimate());
}

bool PlayerSkillTaskManager::IsAnyAvailable(std::string_view familyName) {
    return std::ranges::any_of(OrderOf(familyName), [&](const AssetRef<ActiveSkillModel>& model) {
        IActiveSkill& skill = _skillsManager.Get(model.Get());
        return skill.Enabled() && skill.IsAvailable(familyName);
    });
}

bool PlayerSkillTaskManager::HasAny(std::string_view familyName) {
    return std::ranges::any_of(OrderOf(familyName),
                               [this](const AssetRef<ActiveSkillModel>& model) {
                                   return _skillsManager.Get(model.Get()).Enabled();
                               });
}

SkillResponseType PlayerSkillTaskManager::StartSkill(IActiveSkill& skill) {
    // Cleared before the use: a skill that succeeds at once would otherwise make OnSkillStatus
    // start the old follow-up on top of it.
    _continueSkill = {};
    const bool available = skill.IsAvailable(skill.Family());
    if (available) {
        // Before the use, which may end the skill at once.
        ListenTo(skill);
        skill.Use();
    }
    // Use returns no result here, so a failure is read from the status afterwards. An unavailable
    // skill is not used at all but still gets a failure signal.
    const bool started = available && skill.Status() != SkillStatus::Failed;
    const SkillResponseType response =
        started ? SkillResponseType::SuccessUsage : SkillResponseType::StartFailure;
    _unit.Events().Fire(SkillLaunchResponseSignal::For(skill, response));
    return response;
}

void PlayerSkillTaskManager::ListenTo(IActiveSkill& skill) {
    // There is one slot for the subscription, so a new skill takes the place of the one listened
    // to before.
    _runningSkill =
        skill.OnSetStatus().Subscribe([this](SkillStatus status) { OnSkillStatus(status); });
}

void PlayerSkillTaskManager::OnSkillStatus(SkillStatus status) {
    if (status == SkillStatus::Failed) {
        _runningSkill.Reset();
        // A failure discards the follow-up, while a success below lets it start.
        _continueSkill = {};
    } else if (status == SkillStatus::Success) {
        _runningSkill.Reset();
        if (const Handle<IActiveSkill> successor = _skillsManager.ActiveSkill()) {
            // If another skill has already taken over, the follow-up stays queued and waits for
            // that one to end instead.
            ListenTo(*successor);
        } else if (const Handle<IActiveSkill> queued = std::exchange(_continueSkill, {});
                   queued && !_unit.IsDyingOrDead()) {
            StartQueued(*queued);
        }
    }
}

void PlayerSkillTaskManager::PublishUltimateReadiness() {
    // Power and readiness are recorded before the signal goes out, so the watch sees no difference
    // until one of them changes again.
    _publishedPower = _unit.State().AttackPower().Value();
    const bool ready = !IsShortOfCharge();
    _isPublishedReady = ready;
    _unit.Events().Fire(SkillLaunchResponseSignal{
        std::string(FatalityFamilyName), [] { return 0.0f; }, 0.0f,
        ready ? SkillResponseType::Available : SkillResponseType::ErrorCondition});
}

} // namespace korvath
