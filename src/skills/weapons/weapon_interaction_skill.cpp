/*
 * Lets a unit throw away the weapon it holds or pick one up. The sequence chooses an action, waits
 * a frame and runs it; the weapon changes hands either at an event of the clip or, without a clip,
 * at once. The player's version acts where it stands. The version for other units only picks up,
 * and puts a walk to the weapon in front of the shared routine. Both read what is held, dropped
 * and in reach from the weapons manager and keep no state of their own.
 */
#include "combat/weapons/weapon_controller.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflection/describe.h"
#include "skills/strike/fight_skill.h"
#include "units/contracts/weapons_manager.h"

namespace korvath {

struct WeaponInteractionSkillModel final : ActiveSkillModel {
    AnimatorTriggerInfo DropAnimation;
    float DropForce = 0.0f;
    float DropVerticalForce = 0.0f; ///< Added to the facing direction before it is scaled.
    AnimatorTriggerInfo PickUpAnimation;
    bool PickUpStrangeWeapon = false; ///< Any weapon in reach, and not only the one dropped last.

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

// Measured in all three dimensions from the body's position. A weapon 0.5 away along the ground
// and 0.7 higher is about 0.86 away, and so still out of reach.
constexpr float PickUpReach = 0.8f;
/// An enemy gives up on a weapon that it cannot get to.
constexpr float LongestWalkSeconds = 6.0f;

// A weapon counts as free while physics moves it; one without a rigidbody, or with a kinematic
// one, does not.
bool IsFree(Handle<WeaponController> weapon) {
    return weapon && weapon->Rigidbody() && !weapon->Rigidbody()->isKinematic;
}

/// Throws the held weapon away or, empty-handed, takes one that lies in reach.
class WeaponInteractionSkill : public FightSkill<WeaponInteractionSkillModel> {
public:
    using FightSkill::FightSkill;

    // A free weapon that was dropped last is enough even when it is out of reach, which lets a bot
    // start its walk. A player may then find nothing around him, and the sequence interrupts
    // itself.
    bool IsAvailable(std::string_view family) override {
        const Handle<WeaponController> dropped = Weapons().LastDroppedWeapon();
        const auto& around = Weapons().WeaponsAround();
        const bool canTake = !around.empty() &&
                             (_data.PickUpStrangeWeapon || std::ranges::count(around, dropped) > 0);
        return (Weapons().IsEquipped() || canTake || IsFree(dropped)) &&
               FightSkill::IsAvailable(family);
    }

protected:
    enum class Action { None, Drop, PickUp };

    virtual Action ChooseAction() const {
        if (Weapons().IsEquipped()) {
            return Action::Drop;
        }
        return FirstWeaponAround() ? Action::PickUp : Action::None;
    }

    // Ends the skill itself, so an override has to pass through here or complete the skill in
    // another way.
    virtual Routine ActionRoutine(Action action) {
        const AnimatorTriggerInfo& clip =
            action == Action::Drop ? _data.DropAnimation : _data.PickUpAnimation;
        // With a clip, nothing changes hands here: its THROW or PICKUP event does that through
        // AnimatorEventsListener. A clip without such an event plays and leaves the weapon where
        // it is.
        if (clip.parameterName.empty()) {
            action == Action::Drop ? DropWeapon() : PickUpWeapon();
            co_await NextFrame();
        } else {
            co_await StartTrigger(clip);
        }
        co_await EndOfFrame();
        SkillComplete();
    }

    virtual void PickUpWeapon() {
        Log::Info("pickUp weapon");
        Weapons().EquipWeapon(FirstWeaponAround());
    }

    Handle<WeaponController> FirstWeaponAround() const {
        const auto& around = Weapons().WeaponsAround();
        // The list can hold handles whose weapon is gone, so the first live one is taken and not
        // simply the first.
        const auto found = std::ranges::find_if(around, [](auto weapon) { return bool(weapon); });
        return found != around.end() ? *found : nullptr;
    }

    IWeaponsManager& Weapons() const { return _unit.Weapons(); }

private:
    // The skill deals with weapons and not with units, so it has to run with no target at all.
    Handle<IUnit> ChooseTarget() override { return {}; }
    bool NeedsTarget() const override { return false; }

    Routine SkillSequence() override {
        // Chosen before the wait, so a weapon that comes into reach during that frame does not
        // change the action.
        const Action action = ChooseAction();
        co_await NextFrame();
        if (action == Action::None) {
            Interrupt();
        } else {
            co_await ActionRoutine(action);
        }
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        if (eventName == AnimatorEventsConfig::THROW) {
            DropWeapon();
        } else if (eventName == AnimatorEventsConfig::PICKUP) {
            PickUpWeapon();
        }
    }

    void DropWeapon() {
        Log::Info("drop weapon");
        // The force scales both parts. With a vertical force of 0.5 and a drop force of 4, the
        // weapon gets 4 forwards and 2 upwards.
        const Vec3 direction = _body.Forward() + axis::Up * _data.DropVerticalForce;
        Weapons().DropCurrentWeapon(false, direction * _data.DropForce, true);
    }
};

/// A disarmed enemy walks back to its weapon and picks it up.
class BotWeaponInteractionSkill final : public WeaponInteractionSkill {
public:
    using WeaponInteractionSkill::WeaponInteractionSkill;

    bool IsAvailable(std::string_view family) override {
        return IsFree(Weapons().LastDroppedWeapon()) && WeaponInteractionSkill::IsAvailable(family);
    }

private:
    // Never gives Drop, so the walk always leads to a pick-up.
    Action ChooseAction() const override {
        const bool hasOneToTake =
            Weapons().LastDroppedWeapon() || std::ranges::any_of(Weapons().WeaponsAround(), IsFree);
        return hasOneToTake ? Action::PickUp : Action::None;
    }

    Routine ActionRoutine(Action action) override {
        co_await MoveToItemRoutine();
        _unit.Movement().StopMove();
        co_await WeaponInteractionSkill::ActionRoutine(action);
    }

    void PickUpWeapon() override { Weapons().EquipWeapon(Weapons().LastDroppedWeapon()); }

    Routine MoveToItemRoutine() {
        Handle<WeaponController> weapon = Weapons().LastDroppedWeapon();
        if (!weapon && _data.PickUpStrangeWeapon) {
            weapon = FirstWeaponAround();
        }
        // Taken before the first step, together with a stop that runs on release, so that a walk
        // cut short does not leave the unit moving.
        _holds.Take(attr::ForceMoving);
        _holds.OnRelease([this] { _unit.Movement().StopMove(); });
        const double giveUpTime = Time::Now() + LongestWalkSeconds;
        // The handle is tested on each pass, so the walk also ends when the weapon disappears.
        // Started at 12 seconds, it is given up once the time is past 18 and the weapon is still
        // out of reach.
        for (bool isFar = true; isFar && weapon;) {
            const Vec3 way = weapon->Object().Position() - _body.Position();
            isFar = Length(way) > PickUpReach;
            if (isFar && Time::Now() > giveUpTime) {
                Interrupt();
            } else if (_unit.CanMove()) {
                // Only the ground plane counts for the heading; the height is dropped.
                _unit.Movement().Move(Normalized(Vec2(way.x, way.z)), false);
            } else {
                _unit.Movement().StopMove();
            }
            co_await NextFrame();
        }
    }
};

} // namespace

Owned<IActiveSkill> WeaponInteractionSkillModel::CreateSkill(IUnit& unit,
                                                             Container& container) const {
    // Every team other than the player's gets the version that walks.
    return unit.Team() == UnitType::Player
               ? CreateActiveSkill<WeaponInteractionSkill>(*this, unit, container)
               : CreateActiveSkill<BotWeaponInteractionSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(WeaponInteractionSkillModel) {
    type.Field("DropAnimation", &Self::DropAnimation)
        .Field("DropForce", &Self::DropForce)
        .Field("DropVerticalForce", &Self::DropVerticalForce)
        .Field("PickUpAnimation", &Self::PickUpAnimation)
        .Field("PickUpStrangeWeapon", &Self::PickUpStrangeWeapon);
}

} // namespace korvath
