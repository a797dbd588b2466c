/*
 * Throws a grenade or a potion from a unit's hand in step with a clip. The shared sequence faces
 * the target, puts a container in the hand, holds it for a while if asked to, and starts the clip,
 * whose THROW event lets the container go. The two concrete skills choose the bone and fill in
 * what the container needs for its breaking. `_inHand` ties the steps together: it is set while
 * the hand is full, and emptied by the throw or by the cleanup.
 */
#include "engine/reflection/describe.h"
#include "skills/strike/fight_skill.h"
#include "skills/weapons/throwables.h"
#include "units/contracts/weapons_manager.h"

namespace korvath {

struct ThrowGrenadeSkillModel final : AbstractThrowSkillModel {
    DamageObject damage;
    float splashRadius = 0.0f;
    HumanoidBone SpawnProjectileBone = HumanoidBone::LeftHand;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

struct ThrowPoisonSkillModel final : AbstractThrowSkillModel {
    HumanoidBone meshSpawnBone{};
    std::string meshSpawnBonePath; ///< Wins over `meshSpawnBone`.
    PoisonSettings poisonSettings;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// Takes a container in hand and lobs it at the target. One that has not left the hand by the end
/// is destroyed.
template <class Model>
class ThrowSkill : public FightSkill<Model> {
public:
    using FightSkill<Model>::FightSkill;

protected:
    virtual Handle<SceneObject> Hand() const = 0;
    /// Gives the new container what it does when it breaks.
    virtual void Arm(SceneObject& container) = 0;
    virtual float HoldSeconds() const { return 0.0f; }

private:
    Routine SkillSequence() override {
        // Registered before the container exists, so that the cleanup is in place for an end at a
        // later step.
        this->_holds.OnRelease([this] { RemoveProjectileInHand(); });
        this->FaceTarget();
        CreateProjectileInHand();
        // A grenade keeps the default of 0 and goes straight to its clip. A potion with a
        // `throwDelay` of 0.5 stays in the hand for half a second first.
        if (HoldSeconds() > 0.0f) {
            co_await Seconds(HoldSeconds());
        }
        co_await this->StartTrigger(this->_data.throwTrigger);
        this->SkillComplete();
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        if (eventName != AnimatorEventsConfig::THROW) {
            return;
        }
        // Does nothing while the container from the sequence is in hand. A second THROW event in
        // the same clip gets a fresh one here, because the first throw emptied `_inHand`.
        CreateProjectileInHand();
        const IUnitBody& body = this->_body;
        // Emptying `_inHand` leaves the container to its flight. Otherwise the cleanup would
        // destroy it in the air.
        std::exchange(_inHand, {})
            ->Throw(this->_unitTarget
                        ? this->_unitTarget->Position()
                        : body.Position() + body.Forward() * this->_data.throwDistance);
    }

    void CreateProjectileInHand() {
        if (_inHand) {
            return;
        }
        const Handle<SceneObject> object =
            this->_unit.Weapons().InstanceEmptyPrefabInHand(Hand(), this->_data.throwObject);
        _inHand = object->Get<AbstractThrowableContainer>();
        // The distance is measured now and not at the throw, so a target that walks off during the
        // hold changes where the container lands but not how long it flies.
        _inHand->Init(this->_data, this->_unit, this->DistanceToTarget());
        Arm(*object);
    }

    void RemoveProjectileInHand() {
        if (const Handle<AbstractThrowableContainer> container = std::exchange(_inHand, {})) {
            this->_unit.Weapons().DestroyObject(container->Object());
        }
    }

    Handle<AbstractThrowableContainer> _inHand;
};

class ThrowGrenadeSkill final : public ThrowSkill<ThrowGrenadeSkillModel> {
public:
    using ThrowSkill::ThrowSkill;

private:
    Handle<SceneObject> Hand() const override {
        return _unit.Animator().GetBone(_data.SpawnProjectileBone);
    }

    void Arm(SceneObject& container) override {
        GrenadeContainer& grenade = *container.Get<GrenadeContainer>();
        grenade.splashDamage = ConstructDamage(_data.damage);
        grenade.splashRadius = _data.splashRadius;
    }
};

class ThrowPoisonSkill final : public ThrowSkill<ThrowPoisonSkillModel> {
public:
    using ThrowSkill::ThrowSkill;

private:
    Handle<SceneObject> Hand() const override {
        return _data.meshSpawnBonePath.empty() ? _unit.Animator().GetBone(_data.meshSpawnBone)
                                               : _unit.Animator().GetBone(_data.meshSpawnBonePath);
    }

    void Arm(SceneObject& container) override {
        container.Get<PoisonContainer>()->poisonSettings = _data.poisonSettings;
    }

    float HoldSeconds() const override { return _data.throwDelay; }
};

} // namespace

Owned<IActiveSkill> ThrowGrenadeSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<ThrowGrenadeSkill>(*this, unit, container);
}

Owned<IActiveSkill> ThrowPoisonSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<ThrowPoisonSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(ThrowGrenadeSkillModel) {
    type.Field("damage", &Self::damage)
        .Field("splashRadius", &Self::splashRadius)
        .Field("SpawnProjectileBone", &Self::SpawnProjectileBone);
}

KORVATH_DESCRIBE(ThrowPoisonSkillModel) {
    type.Field("meshSpawnBone", &Self::meshSpawnBone)
        .Field("meshSpawnBonePath", &Self::meshSpawnBonePath)
        .Field("poisonSettings", &Self::poisonSettings);
}

} // namespace korvath
