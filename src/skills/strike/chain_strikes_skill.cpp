/*
 * Lets a unit leap from one enemy to the next and strike each in turn. Prepare() resets the state,
 * picks an animation pattern and starts listening for combat messages; SkillSequence() then makes
 * one leap per turn of its loop. Whether another follows depends on flags set in the meantime:
 * TryContinue() notes the press, HandleDamage() an unblocked hit. AnimatorEventsListener() sends
 * the blow with the damage of the current leap. The hit and its message must come before
 * TryFindNextTarget() replaces the target and raises the count.
 */
#include "combat/contracts/combat_signals.h"
#include "combat/messages/combat_messages.h"
#include "engine/core/random.h"
#include "engine/injection/signal_bus.h"
#include "engine/reflection/describe.h"
#include "skills/search/unit_searcher.h"
#include "skills/strike/fight_skill.h"

#include <fmt/format.h>

namespace korvath {

// Movement and looks are configured apart: `jump` and `shortJump` give the motion, and a pattern
// picks which entry of `jumps` lends its clips to each leap.
struct ChainStrikesSkillModel final : ActiveSkillModel {
    float allowContinueAfter = 0.0f; ///< The share of a leap after which a press goes on.
    int JumpsCount = 3;
    std::vector<JumpData> jumps;                      ///< Only their three clips are used.
    std::vector<int> jumpDamages;                     ///< One for each jump, in order.
    std::vector<std::vector<int>> animationsPatterns; ///< Indices into `jumps`, one per jump.
    float shortJumpDistance = 0.0f; ///< Between the bodies. Up to it, `shortJump` moves the unit.
    float shortJumpDuration = 0.0f;
    float damageMultiplierStep = 0.65f; ///< What the hit counter adds for each jump.
    JumpData jump;
    JumpData shortJump;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// Leaps from enemy to enemy, striking each once, for as long as the button is pressed again in
/// time and no strike is blocked.
class ChainStrikesSkill final : public FightSkill<ChainStrikesSkillModel> {
public:
    ChainStrikesSkill(IUnit& unit, const ChainStrikesSkillModel& data,
                      IConfigProviderService& configProviderService,
                      ICombatMessagesReceiver& combatMessagesReceiver, SignalBus& signalBus)
        : FightSkill(unit, data, configProviderService),
          _combatMessagesReceiver(combatMessagesReceiver), _signalBus(signalBus) {}

    bool IsAvailable(std::string_view family) override {
        return FightSkill::IsAvailable(family) && KeptOrNewTarget();
    }

    bool TryContinue(ButtonState btnState) override {
        if (btnState != ButtonState::PRESS || Time::Now() < _allowedContinueTime) {
            return false;
        }
        // Taking the press only sets a flag; the next leap starts when the strike clip has ended
        // and the loop tests it.
        _allowContinue = true;
        return true;
    }

private:
    Handle<IUnit> ChooseTarget() override { return KeptOrNewTarget(); }

    bool AllowJumpToTarget() const {
        return _unitTarget && _jumps < _data.JumpsCount && _allowContinue && _damageWasSend;
    }

    void Prepare() override {
        // Both flags start out true because the loop tests them before the first leap, which needs
        // neither a further press nor a hit.
        _allowContinue = true;
        _damageWasSend = true;
        _jumps = 0;
        _hitUnits.clear();
        _allowedContinueTime = 0.0;
        // One pattern serves the whole use. Validation rejects an empty list, which would leave
        // nothing to pick.
        _animationsPattern = &_data.animationsPatterns[static_cast<std::size_t>(
            Random::Shared().Range(0, static_cast<int>(_data.animationsPatterns.size())))];
        _messages = _combatMessagesReceiver.OnMessageReceived().Subscribe(
            [this](const CombatMessageData& message) { HandleDamage(message); });
        _holds.OnRelease([this] { _messages.Reset(); });
    }

    Routine SkillSequence() override {
        FaceTarget();
        while (AllowJumpToTarget()) {
            const JumpData jump = JumpDataFor(_jumps);
            if (_jumps > 0) {
                FaceTarget();
            }
            // With the default step of 0.65, three leaps announce 1, 1.65 and 2.3. The factor goes
            // into the signal only; the amount of the blow comes from `jumpDamages`.
            _signalBus.Fire(ShowHitsDamageSignal{_jumps, _data.JumpsCount,
                                                 1.0f + _data.damageMultiplierStep * _jumps});
            _damageWasSend = false;
            if (_jumps == 0) {
                co_await Play(jump.jumpPrepareTrigger);
            }
            // Drops a press made during the first preparation clip: the time limit is still 0
            // then, so TryContinue() accepts it.
            _allowContinue = false;
            // For a clip of 0.8 s and a share of 0.5, a leap begun at 10.0 takes presses from 10.4
            // on.
            _allowedContinueTime = Time::Now() + _unit.Animator().GetDuration(jump.jumpTrigger) *
                                                     _data.allowContinueAfter;
            co_await JumpAtTarget(jump);
            co_await Play(jump.jumpDamageTrigger);
            TryFindNextTarget();
        }
        SkillComplete();
    }

    /// The motion of the long or the short leap, with the clips of the pattern's entry.
    JumpData JumpDataFor(int jumpIndex) const {
        JumpData jump = GapToTarget() > _data.shortJumpDistance ? _data.jump : _data.shortJump;
        const std::vector<int>& pattern = *_animationsPattern;
        // A pattern shorter than the chain starts over: {2, 0} gives the clips of entries 2, 0 and
        // 2 for three leaps. An empty one would mean a remainder by zero, so validation forbids
        // it.
        const JumpData& clips =
            _data.jumps.at(pattern[static_cast<std::size_t>(jumpIndex) % pattern.size()]);
        jump.jumpPrepareTrigger = clips.jumpPrepareTrigger;
        jump.jumpTrigger = clips.jumpTrigger;
        jump.jumpDamageTrigger = clips.jumpDamageTrigger;
        return jump;
    }

    void TryFindNextTarget() {
        _hitUnits.push_back(_unitTarget);
        _unitTarget = {};
        // The first unit in the searcher's order that has not been struck yet is taken; distances
        // are not compared here.
        for (const Handle<IUnit> unit : Searcher().GetUnits()) {
            if (unit && std::ranges::find(_hitUnits, unit) == _hitUnits.end()) {
                _unitTarget = unit;
                break;
            }
        }
        TryInitTarget(_unitTarget);
        ++_jumps;
    }

    void HandleDamage(const CombatMessageData& message) {
        // Without a target, an empty handler could match it, hence the extra test. A blocked
        // strike leaves the flag false, which ends the chain.
        if (message.sender == Owner() && _unitTarget && message.handler == _unitTarget &&
            message.condition.combatMessageType != CombatMessageType::Block) {
            _damageWasSend = true;
        }
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        // After the last leap `_jumps` equals `JumpsCount`, an index for which `jumpDamages` need
        // not hold a value.
        if (IsHitEvent(eventName) && _unitTarget && _jumps < _data.JumpsCount) {
            DamageObject blow = _data.jump.strikeDamage;
            blow.data.damage = _data.jumpDamages[static_cast<std::size_t>(_jumps)];
            HitTarget(blow);
        }
    }

    ICombatMessagesReceiver& _combatMessagesReceiver;
    SignalBus& _signalBus;
    Subscription _messages;
    UnitList _hitUnits;
    // Leaps finished in this use, and so also the index of the current one.
    int _jumps = 0;
    bool _allowContinue = false;
    bool _damageWasSend = false;
    double _allowedContinueTime = 0.0;
    const std::vector<int>* _animationsPattern = nullptr;
};

} // namespace

Owned<IActiveSkill> ChainStrikesSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<ChainStrikesSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(ChainStrikesSkillModel) {
    type.Field("allowContinueAfter", &Self::allowContinueAfter)
        .Field("JumpsCount", &Self::JumpsCount)
        .Field("jumps", &Self::jumps)
        .Field("jumpDamages", &Self::jumpDamages)
        .Field("animationsPatterns", &Self::animationsPatterns)
        .Field("shortJumpDistance", &Self::shortJumpDistance)
        .Field("shortJumpDuration", &Self::shortJumpDuration)
        .Field("damageMultiplierStep", &Self::damageMultiplierStep)
        .Field("jump", &Self::jump)
        .Field("shortJump", &Self::shortJump)
        .Validate([](Self& self) {
            // A negative count would turn into a huge unsigned number, so it is raised to 0 first.
            // For 3 jumps, 2 values fail and 4 pass.
            if (self.jumpDamages.size() < static_cast<std::size_t>(std::max(self.JumpsCount, 0))) {
                throw std::invalid_argument(
                    fmt::format("\"jumpDamages\" holds {} values for {} jumps",
                                self.jumpDamages.size(), self.JumpsCount));
            }
            if (self.animationsPatterns.empty() ||
                std::ranges::any_of(self.animationsPatterns, &std::vector<int>::empty)) {
                throw std::invalid_argument("\"animationsPatterns\" needs at least one pattern, "
                                            "and none of them empty");
            }
            for (const std::vector<int>& pattern : self.animationsPatterns) {
                for (const int index : pattern) {
                    // The sign is tested before the cast, which would hide it. A bad index is thus
                    // caught here and not by at() in the middle of a fight.
                    if (index < 0 || static_cast<std::size_t>(index) >= self.jumps.size()) {
                        throw std::invalid_argument(fmt::format(
                            "a pattern names jump {}, but there are {}", index, self.jumps.size()));
                    }
                }
            }
        });
}

} // namespace korvath
