/*
 * Runs a juggle: the unit jumps up beside its target, holds it in front of itself while a chain of
 * attack clips plays, and then lands. SkillSequence awaits these phases in order, while _bounds
 * moves the bodies alongside the clips. Two counters advance separately: _nextAnimationIndex as a
 * clip is started, _currentAttackIndex as a hit event lands a blow. Button events and a dying
 * target set the flags that AttackChain reads after each clip to decide whether another follows.
 * FinalizeSkill lets go of the target and resets counters and flags for the next use.
 */
#include "combat/reactions/air_reactions.h"
#include "combat/reactions/hit_reactions.h"
#include "combat/reactions/knockdown_reactions.h"
#include "engine/reflection/describe.h"
#include "presentation/animator/unit_animator_utility.h"
#include "skills/strike/fight_skill.h"

namespace korvath {

/// How the enemy takes the slam when the juggle ends at that blow.
struct ContinueAirLauncherHit {
    // The blow this entry answers for, counted from 0.
    int attackIndex = 0;
    // Used twice: as the blow's hit animation and as the index of the fall's trigger.
    int hitIndex = 0;
    int knockDownIndex = 0;
};

struct AirLauncherAttackSkillModel final : ActiveSkillModel {
    AnimatorTriggerInfo jumpPrepareAnimation;
    AnimatorTriggerInfo jumpAnimation; ///< The rise lasts as long as this.
    Curve jumpCurve;
    float distanceBetweenUnits = 0.0f;
    float boundsLimist = 1.0f;                         ///< Not read.
    std::vector<AnimatorTriggerInfo> attackAnimations; ///< The last is the slam.
    std::vector<AnimatorTriggerInfo> landAnimations;   ///< By how many blows were played.
    AssetRef<ComboModel> attackCombo;
    /// A press counts only while the next blow is one of these.
    std::vector<int> availableForContinueAttackIndexes{0, 1, 2, 4};
    std::vector<ContinueAirLauncherHit> hitsForExit;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// How long the enemy hangs, waiting for the first blow.
constexpr float FloatSeconds = 1.0f;

// Wraps the switch as a reaction, so that gravity changes in its turn within a sequence.
std::shared_ptr<UnitReactionData> SetGravity(bool gravity) {
    auto reaction = std::make_shared<SetGravityReactionData>();
    reaction->gravity = gravity;
    return reaction;
}

ReactionSequence Floating() {
    const auto hang = std::make_shared<WaitForSecondsReactionData>();
    hang->Duration = FloatSeconds;
    const ReactionSequence sequence{SetGravity(false), hang};
    // The sequence is const, but its reactions are reached through pointers. Both get the
    // attribute, so the enemy counts as in the air from the loss of gravity to the end of the
    // wait.
    for (const auto& reaction : sequence) {
        reaction->temporaryAttributes = {attr::InAir};
    }
    return sequence;
}

Routine LetFall(Handle<IUnit> enemy) {
    // A physics step passes before the enemy is touched, so the handle and the Dead attribute are
    // checked after the wait. Running reactions are interrupted first, as the enemy may still be
    // hanging in Floating.
    co_await NextPhysicsStep();
    if (enemy && !enemy->Has(attr::Dead)) {
        enemy->CombatManager().ReactionManager().InterruptAll();
        enemy->CombatManager().StartReactions(
            {SetGravity(true), std::make_shared<FallDownReactionData>()});
    }
}

/// The juggle: jumps up beside a launched enemy and keeps him there for as long as the player keeps
/// pressing. The last blow, or one that finds him dying, slams him to the ground.
class AirLauncherAttackSkill final : public FightSkill<AirLauncherAttackSkillModel> {
public:
    using FightSkill::FightSkill;

    /// To a tutorial, a juggle counts only once it has ended in a slam.
    bool IsUsed() const override { return _isFinalAttack; }

    bool TryContinue(ButtonState btnState) override {
        // Letting go counts as much as pressing; a button merely held does not ask for a blow.
        const bool isTap = btnState == ButtonState::PRESS || btnState == ButtonState::RELEASE;
        // _currentAttackIndex is the next blow to land. With the default list, a tap while blow 3
        // is next is not taken, and one while blow 4 is next is.
        if (isTap && !_isFinalized && _currentAttackIndex <= LastBlow() && HasNextAnimation() &&
            std::ranges::count(_data.availableForContinueAttackIndexes, _currentAttackIndex) > 0) {
            _continueAttack = true;
        }
        // Stays true for later events of any state, until AttackChain clears the flag for its next
        // clip.
        return _continueAttack;
    }

private:
    int LastBlow() const { return BlowCount(*_data.attackCombo) - 1; }
    bool HasNextAnimation() const { return _nextAnimationIndex < _data.attackAnimations.size(); }

    void Prepare() override {
        _holds.SuspendGravity();
        _holds.UseLayer(UnitUtils::SkillLayer());
        // Takes the enemy's gravity away before the jump, so that he hangs while the wind-up clip
        // plays.
        _unitTarget->CombatManager().StartReactions(Floating());
        UnitUtils::UseSkillLayer(_unitTarget->Body());
    }

    Routine SkillSequence() override {
        FaceTarget();
        _holds.Take(attr::PreparingToJump);
        co_await StartTrigger(_data.jumpPrepareAnimation);
        _holds.GiveBack(attr::PreparingToJump);
        co_await JumpUp();
        co_await AttackChain();
        co_await Land();
        SkillComplete();
    }

    Routine JumpUp() {
        // InAir is kept through the blows, while the other two are given back once the jump clip
        // ends.
        for (const UnitAttribute attribute : {attr::Invulnerable, attr::FlyingUp, attr::InAir}) {
            _holds.Take(attribute);
        }
        // Runs beside the clip awaited below and lasts equally long.
        _bounds.Start(InterruptOnError(Rise(_unit.Animator().GetDuration(_data.jumpAnimation))));
        co_await StartTrigger(_data.jumpAnimation);
        _holds.GiveBack(attr::FlyingUp);
        _holds.GiveBack(attr::Invulnerable);
        _bounds.Start(InterruptOnError(KeepHoldingEnemy()));
        co_await EndOfFrame();
        // Brings the body to where the clip has left the skin, then the animator to the body, so
        // that the two start the blows from one place.
        _body.ForceMoveTo(_unit.Animator().SkinTransform().Position());
        _body.MoveAnimatorToBody();
    }

    Routine Rise(float duration) {
        co_await NextFrame();
        const Vec3 start = _body.Position();
        // The curve's share ends the loop, not the time, so jumpCurve must reach 1 at its end.
        for (float time = 0.0f, share = 0.0f; share < 1.0f;) {
            time += Time::Delta();
            share = _data.jumpCurve.Evaluate(std::min(time / duration, 1.0f));
            const Vec3 enemy = _unitTarget->Position();
            // A point on the unit's own side of the enemy and at his height, worked out afresh
            // each frame. At a share of 0.5 the body is halfway there from the start.
            const Vec3 finish =
                enemy + Normalized(Horizontal(_body.Position() - enemy)) * KeptDistance();
            _body.ForceMoveTo(Lerp(start, finish, share));
            HoldEnemy();
            co_await NextFrame();
        }
    }

    Routine KeepHoldingEnemy() {
        while (true) {
            HoldEnemy();
            co_await NextFrame();
        }
    }

    void HoldEnemy() {
        Vec3 place = _body.Position() + _body.Forward() * KeptDistance();
        // Only the horizontal place is forced; the enemy keeps his own height.
        place.y = _unitTarget->Position().y;
        _unitTarget->Body().ForceMoveTo(place);
    }

    float KeptDistance() const {
        // The bodies never overlap: radii of 0.4 each turn a configured 0.5 into 0.8, while a
        // configured 1.2 stands.
        return std::max(_data.distanceBetweenUnits, _body.Radius() + _unitTarget->Body().Radius());
    }

    Routine AttackChain() {
        do {
            // Cleared before each clip, so a tap buys one more blow and must be repeated for the
            // next. The first blow needs none.
            _continueAttack = false;
            if (HasNextAnimation()) {
                co_await StartTrigger(_data.attackAnimations[_nextAnimationIndex++]);
            }
            if (_unitTarget && _unitTarget->Has(attr::Dying)) {
                TargetUnitDead();
            }
        } while ((_continueAttack || _isFinalized) && !_isFinalAttack && HasNextAnimation());
        // Ends the hold on the enemy before the landing.
        _bounds.Stop();
    }

    Routine Land() {
        // At least 1, since the chain starts its first clip unasked and no list is empty. With
        // three landings, four clips played give 3, and so the landing at index 2.
        const std::size_t played = std::min(_nextAnimationIndex, _data.landAnimations.size());
        IUnitReactionManager& reactions = _unit.CombatManager().ReactionManager();
        reactions.TryStart(
            {std::make_shared<TweenedLandReactionData>(_data.landAnimations[played - 1])});
        co_await _stateMachine.Enter<ReactionState>(&reactions.GetReaction<TweenedLandReaction>())
            .Play();
    }

    /// Makes the slam the next blow.
    void TargetUnitDead() override {
        // The first call skips ahead, the second ends the chain. With five blows and five clips,
        // an enemy found dying after the first moves both counters to 4, so the slam clip and the
        // slam blow stay paired.
        if (_isFinalized) {
            _isFinalAttack = true;
        } else if (_currentAttackIndex < LastBlow() && HasNextAnimation()) {
            _isFinalized = true;
            _currentAttackIndex = LastBlow();
            _nextAnimationIndex = _data.attackAnimations.size() - 1;
        }
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        if (!IsHitEvent(eventName) || _currentAttackIndex > LastBlow() || _isFinalAttack) {
            return;
        }
        // Advanced before the blow is sent, so that whatever follows is judged against the next
        // blow.
        const int index = _currentAttackIndex++;
        const DamageObject blow = ComboBlow(*_data.attackCombo, index);
        const auto exit =
            std::ranges::find(_data.hitsForExit, index, &ContinueAirLauncherHit::attackIndex);
        // An enemy dying at a blow that has an exit entry is slammed at once, unless a tap has
        // asked for more. The last blow slams in any case, with the last entry when this test
        // fails.
        if (!_continueAttack && exit != _data.hitsForExit.end() && _unitTarget->Has(attr::Dying)) {
            Slam(blow, *exit);
        } else if (index == LastBlow()) {
            Slam(blow, _data.hitsForExit.back());
        } else {
            HitTarget(blow);
        }
    }

    void Slam(DamageObject blow, const ContinueAirLauncherHit& exit) {
        // Set before the blow goes out: from here on, further hit events are ignored and
        // FinalizeSkill leaves the enemy to his reactions.
        _isFinalAttack = true;
        _bounds.Stop();
        blow.effects.hitAnimationIndex = exit.hitIndex;
        blow.effects.knockDownAnimationIndex = exit.knockDownIndex;
        const AnimatorTriggerInfo fall{std::string(UnitAnimatorUtility::hitTrigger), exit.hitIndex};
        // Replaces the reactions the combo gave this blow: gravity first, then the fall, then the
        // impact.
        blow.reactions.Reactions = {
            SetGravity(true),
            std::make_shared<TweenFallDownReactionData>(fall, _unit.Animator().GetDuration(fall)),
            std::make_shared<GroundHitReactionData>()};
        // Layer and gravity are put back while the enemy is not yet Dead, as RestoreEnemy passes
        // over a dead one.
        RestoreEnemy();
        HitTarget(blow);
    }

    void RestoreEnemy() {
        if (_unitTarget && !_unitTarget->Has(attr::Dead)) {
            UnitUtils::RestoreLayer(*_unitTarget);
            _unitTarget->Body().SetGravity(true);
        }
    }

    void FinalizeSkill() override {
        _bounds.Stop();
        _unit.Movement().SetDisableRootMotion(false);
        // After a slam the enemy's own reactions have him.
        if (_unitTarget && !_isFinalAttack) {
            RestoreEnemy();
            if (Status() == SkillStatus::Failed) {
                // LetFall is handed the enemy alone and uses nothing of this skill, which may be
                // over before the physics step comes.
                StartUnhosted(LetFall(_unitTarget));
            }
        }
        _currentAttackIndex = 0;
        _nextAnimationIndex = 0;
        _continueAttack = _isFinalized = _isFinalAttack = false;
        FightSkill::FinalizeSkill();
    }

    /// The rise, and then the hold on the enemy.
    CoroutineContainer _bounds;
    int _currentAttackIndex = 0;
    std::size_t _nextAnimationIndex = 0;
    bool _continueAttack = false;
    bool _isFinalized = false;   ///< The enemy is dying, and the slam comes next.
    bool _isFinalAttack = false; ///< The slam has been sent.
};

} // namespace

Owned<IActiveSkill> AirLauncherAttackSkillModel::CreateSkill(IUnit& unit,
                                                             Container& container) const {
    return CreateActiveSkill<AirLauncherAttackSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(ContinueAirLauncherHit) {
    type.Field("attackIndex", &Self::attackIndex)
        .Field("hitIndex", &Self::hitIndex)
        .Field("knockDownIndex", &Self::knockDownIndex);
}

KORVATH_DESCRIBE(AirLauncherAttackSkillModel) {
    type.Field("jumpPrepareAnimation", &Self::jumpPrepareAnimation)
        .Field("jumpAnimation", &Self::jumpAnimation)
        .Field("jumpCurve", &Self::jumpCurve)
        .Field("distanceBetweenUnits", &Self::distanceBetweenUnits)
        .Field("boundsLimist", &Self::boundsLimist)
        .Field("attackAnimations", &Self::attackAnimations)
        .Field("landAnimations", &Self::landAnimations)
        .Field("attackCombo", &Self::attackCombo)
        .Field("availableForContinueAttackIndexes", &Self::availableForContinueAttackIndexes)
        .Field("hitsForExit", &Self::hitsForExit)
        .Validate([](Self& model) {
            // Land reads the landing at played - 1 and the last blow takes hitsForExit.back(),
            // neither of which exists in an empty list. Without an attack clip, played would be 0.
            if (model.attackAnimations.empty() || model.landAnimations.empty() ||
                model.hitsForExit.empty()) {
                throw std::invalid_argument(
                    "attackAnimations, landAnimations and hitsForExit each need an entry");
            }
        });
}

} // namespace korvath
