#include "combat/damage/collider_attacks.h"
#include "engine/content/object_template.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "skills/strike/fight_skill.h"
#include "utility/pools/effect_pool.h"
#include "utility/routines/coroutine_container.h"

#include <fmt/format.h>

namespace korvath {

/// What both ways of throwing the shield are tuned by.
struct ShieldThrowModel : ActiveSkillModel {
    /// In the unit's animator: where a thrown shield sets out from, and the shield in the hand.
    std::string shieldBonePath = "Root/Pelvis/Spine_01/Spine_02/Chest_M/Scapula_L/Shoulder_L/"
                                 "Elbow_L/ShieldBone";
    std::string shieldPath = "Shield_R";
    AssetRef<ObjectTemplate> shieldPrefab;
    float shieldSpeed = 0.0f;         ///< Metres a second of game time. Must be above 0.
    float longAttackCheckTime = 0.1f; ///< Seconds within which a unit is not hit twice.
    float lookAtAngle = 60.0f;        ///< Degrees. The unit turns only to a target within it.
    std::string shieldMoveAnimationEvent = "shieldStartMove";
    Vec2 curvePathMultipliers; ///< Reach of a curved flight ahead, and to the side.
    AnimatorTriggerInfo animatorTriggerInfo;
    AssetRef<EffectPreset> trailEffectPreset;
    DamageObject damage; ///< Its box's size, over 3, is near enough to a point.
};

struct ShieldBounceSkillModel final : ShieldThrowModel {
    int minTargetsCount = 2;
    int maxTargetsCount = 6;
    float shieldBounceMaxDistance = 20.0f; ///< From the shield to a further target.

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

struct ShieldRainSkillModel final : ShieldThrowModel {
    ShieldRainSkillModel() { longAttackCheckTime = 0.2f; }

    // Shares of the throw's clip: how long a charge lasts, and from when a press counts.
    float skillDurationScale = 0.8f;
    float allowContinueAfter = 0.0f;
    int chargesCount = 3;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// Degrees about the world's up from the unit's facing to the target, signed.
float AngleToTarget(const IUnit& unit, const IUnit& target) {
    const Vec3 forward = unit.Body().Forward();
    const Vec3 toTarget = target.Body().Position() - unit.Body().Position();
    if (Length(forward) * Length(toTarget) < 1e-15f) {
        return 0.0f;
    }
    return SignedAngle(Vec3(forward.x, 0, forward.z), Vec3(toTarget.x, 0, toTarget.z), axis::Up);
}

Handle<SceneObject> RequireBone(const IUnit& unit, const std::string& path) {
    const Handle<SceneObject> bone = unit.Animator().GetBone(path);
    if (!bone) {
        throw std::runtime_error(
            fmt::format("{} has no \"{}\" to throw", unit.Transform().Name(), path));
    }
    return bone;
}

/// A copy of the held shield in the air, with a box that deals the throw's damage. The held one
/// is hidden while any copy flies.
class FlyingShield {
public:
    /// `inTheAir` counts the copies of one unit's shield that fly, and must outlive this.
    FlyingShield(IUnit& unit, const ShieldThrowModel& model, const DamageObject& damage,
                 bool hitsOnTheWay, int& inTheAir)
        : _model(model), _inTheAir(inTheAir) {
        _held = RequireBone(unit, model.shieldPath);
        const Handle<SceneObject> start = RequireBone(unit, model.shieldBonePath);
        _object = model.shieldPrefab->Instantiate(
            {.position = start->Position(), .rotation = _held->Rotation()});
        _object->SetLocalScale(_held->WorldScale());
        _object->SetLayer(Layer::Named("Player"));
        _attack = _object->GetOrAdd<ObjectLongAttack>();
        _attack->InitUnit(unit);
        _attack->maxTimeSinceLastHit = model.longAttackCheckTime;
        _attack->StartCheckHit(damage);
        _attack->SetColliderBoxEnabled(hitsOnTheWay);
        if (const auto trail = unit.Animator().CreateAndPlayEffect(model.trailEffectPreset.Get())) {
            trail->Object().SetParent(_object);
            trail->Object().SetLocalPosition({});
        }
        _held->SetActive(false);
        ++_inTheAir;
        _isFlying = true;
    }
    FlyingShield(const FlyingShield&) = delete;
    FlyingShield& operator=(const FlyingShield&) = delete;
    ~FlyingShield() { Finish(); }

    bool Exists() const { return _object && !_object->IsBeingDestroyed(); }
    Vec3 Position() const { return _object->Position(); }
    void SetPosition(Vec3 position) const { _object->SetPosition(position); }
    void Hit(IUnit& unit) const { _attack->Attack(unit); }

    /// Straight at a point that may move, at the throw's speed in this frame's game time, until
    /// near enough. Ends early when the shield or the point is gone.
    Routine FlyTo(Handle<SceneObject> point) {
        while (Exists() && point && !IsNear(point->Position(), Step())) {
            co_await NextFrame();
            if (Exists() && point) {
                SetPosition(MoveTowards(Position(), point->Position(), Step()));
            }
        }
    }

    /// Along a curve that bends to the target's side, reaching it once the curve's time is up.
    Routine FlyCurveTo(Handle<SceneObject> point, Vec3 forward, Vec3 side) {
        if (!point || !Exists()) {
            co_return;
        }
        const Vec3 p0 = Position();
        const Vec3 p1 = p0 + Normalized(forward) * _model.curvePathMultipliers.x;
        const Vec3 p2 = p0 + Normalized(side) * _model.curvePathMultipliers.y;
        const auto at = [&](float t, Vec3 p3) {
            const float u = 1.0f - t;
            return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
        };
        constexpr int Chords = 30;
        float length = 0.0f;
        for (int chord = 0; chord < Chords; ++chord) {
            length += Distance(at(chord / float(Chords), point->Position()),
                               at((chord + 1) / float(Chords), point->Position()));
        }
        const float flightTime = length / _model.shieldSpeed;
        const double start = Time::Now();
        while (Exists() && point && Time::Now() < start + flightTime) {
            co_await NextFrame();
            if (Exists() && point) {
                const float t = std::min(float(Time::Now() - start) / flightTime, 1.0f);
                SetPosition(at(t, point->Position()));
            }
        }
    }

    /// Puts the held shield back, and the copy away.
    void Finish() {
        if (_attack) {
            _attack->StopCheckHit();
        }
        if (Exists()) {
            _object->Destroy();
        }
        _object = {};
        if (std::exchange(_isFlying, false) && --_inTheAir == 0 && _held) {
            _held->SetActive(true);
        }
    }

private:
    float Step() const { return _model.shieldSpeed * Time::Delta(); }
    bool IsNear(Vec3 point, float step) const {
        return Distance(Position(), point) <= std::min(_model.damage.collider.size / 3.0f, step);
    }

    const ShieldThrowModel& _model;
    int& _inTheAir;
    bool _isFlying = false;
    Handle<SceneObject> _held;
    Handle<SceneObject> _object;
    Handle<ObjectLongAttack> _attack;
};

/// The throw that both skills share: face a target ahead, play the clip, and launch on its event.
/// Each shield in the air flies in a routine of its own, which ends with the skill.
template <class Model>
class ShieldThrowSkill : public FightSkill<Model> {
public:
    using FightSkill<Model>::FightSkill;

protected:
    bool NeedsTarget() const override { return false; }

    void Prepare() override {
        _hand = this->_unit.Animator().GetBone(HumanoidBone::LeftHand);
        this->_holds.OnRelease([this] {
            for (const std::unique_ptr<CoroutineContainer>& flight : _flights) {
                flight->Stop();
            }
            _flights.clear();
            _shields.clear();
        });
    }

    /// Turns to the target only when it is ahead already.
    void FaceIfAhead() {
        if (this->_unitTarget &&
            std::abs(AngleToTarget(this->_unit, *this->_unitTarget)) < this->_data.lookAtAngle) {
            this->_unit.Movement().LookAtTarget(this->_unitTarget->Body().ColliderCenter(), true);
        }
    }

    bool IsLaunchEvent(std::string_view eventName) const {
        return eventName == this->_data.shieldMoveAnimationEvent;
    }

    void Launch(bool hitsOnTheWay) {
        FlyingShield& shield = *_shields.emplace_back(std::make_unique<FlyingShield>(
            this->_unit, this->_data, this->ConstructDamage(this->_data.damage), hitsOnTheWay,
            _shieldsInTheAir));
        _flights.push_back(std::make_unique<CoroutineContainer>());
        _flights.back()->Start(this->InterruptOnError(Fly(shield)));
    }

    bool IsAnyFlying() const {
        return std::ranges::any_of(_flights, &CoroutineContainer::IsPlaying);
    }

    virtual Routine Fly(FlyingShield& shield) = 0;

    Handle<SceneObject> _hand;

private:
    int _shieldsInTheAir = 0;
    std::vector<std::unique_ptr<FlyingShield>> _shields;
    std::vector<std::unique_ptr<CoroutineContainer>> _flights;
};

/// The shield flies from enemy to enemy and back to the hand, hitting each on arrival.
class ShieldBounceSkill final : public ShieldThrowSkill<ShieldBounceSkillModel> {
public:
    using ShieldThrowSkill::ShieldThrowSkill;

    /// Any press, hold or release of the button keeps the throw to the fewest bounces.
    bool TryContinue(ButtonState) override {
        _allowContinue = false;
        return false;
    }

private:
    void Prepare() override {
        ShieldThrowSkill::Prepare();
        _hitTargets.clear();
        _hitTargetCount = 0;
        _allowContinue = true;
    }

    Routine SkillSequence() override {
        FaceIfAhead();
        co_await NextFrame();
        co_await Play(_data.animatorTriggerInfo);
        while (IsAnyFlying()) {
            co_await NextFrame();
        }
        Log::Info("Skill complete shield");
        SkillComplete();
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        if (IsLaunchEvent(eventName) && !IsAnyFlying()) {
            Launch(false);
        }
    }

    Routine Fly(FlyingShield& shield) override {
        co_await shield.FlyTo(_hand);
        while (_unitTarget) {
            _hitTargets.push_back(_unitTarget);
            co_await shield.FlyTo(ChestOf(*_unitTarget));
            if (!_unitTarget || !shield.Exists()) {
                break;
            }
            shield.Hit(*_unitTarget);
            ++_hitTargetCount;
            const bool goesOn = _hitTargetCount < _data.minTargetsCount ||
                                (_hitTargetCount < _data.maxTargetsCount && _allowContinue);
            _unitTarget = goesOn ? ClosestTarget(shield) : Handle<IUnit>();
        }
        co_await shield.FlyTo(_hand);
        shield.Finish();
    }

    /// The nearest enemy not yet hit, or else any but the one just hit.
    Handle<IUnit> ClosestTarget(const FlyingShield& shield) const {
        const UnitList around = _unit.CombatManager().EnemyAround();
        UnitList fresh = around;
        std::erase_if(fresh, [this](Handle<IUnit> each) {
            return std::ranges::find(_hitTargets, each) != _hitTargets.end();
        });
        const Handle<IUnit> found = ClosestOf(fresh, shield);
        return found ? found : ClosestOf(around, shield);
    }

    Handle<IUnit> ClosestOf(const UnitList& units, const FlyingShield& shield) const {
        Handle<IUnit> closest;
        float best = _data.shieldBounceMaxDistance;
        for (const Handle<IUnit>& each : units) {
            if (!each || each == _unitTarget) {
                continue;
            }
            if (const float distance = Distance(ChestOf(*each)->Position(), shield.Position());
                distance < best) {
                best = distance;
                closest = each;
            }
        }
        return closest;
    }

    UnitList _hitTargets;
    int _hitTargetCount = 0;
    bool _allowContinue = true;
};

/// One shield a charge, at each of the found targets in turn, hitting whatever it touches. Each
/// further charge needs a press in time.
class ShieldRainSkill final : public ShieldThrowSkill<ShieldRainSkillModel> {
public:
    using ShieldThrowSkill::ShieldThrowSkill;

    bool TryContinue(ButtonState btnState) override {
        if (btnState != _data.useButtonTrigger || Time::Now() < _allowedContinueTime) {
            return false;
        }
        _allowContinue = true;
        return true;
    }

private:
    void Prepare() override {
        ShieldThrowSkill::Prepare();
        _sequentialShotIndex = 0;
        _allowContinue = true;
        _allowedContinueTime = 0.0;
    }

    bool CanContinueShooting() const {
        return _allowContinue && _unitTarget && _sequentialShotIndex < _data.chargesCount;
    }

    Routine SkillSequence() override {
        while (CanContinueShooting()) {
            _allowContinue = false;
            FaceIfAhead();
            co_await NextFrame();
            const float clip = _unit.Animator().SetTrigger(_data.animatorTriggerInfo);
            _allowedContinueTime = Time::Now() + clip * _data.allowContinueAfter;
            co_await Seconds(clip * _data.skillDurationScale);
            ++_sequentialShotIndex;
            TryInitNextTarget();
        }
        Log::Info("Skill complete shield");
        SkillComplete();
    }

    void TryInitNextTarget() {
        UnitList living = FoundTargets();
        std::erase_if(living, [](Handle<IUnit> each) {
            return !each || each->Attributes().HasAny({attr::Dead, attr::Dying});
        });
        _unitTarget = living.empty()
                          ? Handle<IUnit>()
                          : living[static_cast<std::size_t>(_sequentialShotIndex) % living.size()];
        TryInitTarget(_unitTarget);
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        if (IsLaunchEvent(eventName) && _unitTarget) {
            Launch(true);
        }
    }

    Routine Fly(FlyingShield& shield) override {
        const Handle<IUnit> target = _unitTarget;
        const Handle<SceneObject> chest = ChestOf(*target);
        const float angle = AngleToTarget(_unit, *target);
        const Vec3 forward = _body.Forward();
        const Vec3 right = Cross(axis::Up, forward);
        co_await shield.FlyTo(_hand);
        if (std::abs(angle) >= _data.lookAtAngle) {
            co_await shield.FlyCurveTo(chest, forward, angle >= 0.0f ? right : -right);
        } else {
            co_await shield.FlyTo(chest);
        }
        co_await shield.FlyTo(_hand);
        shield.Finish();
    }

    int _sequentialShotIndex = 0;
    bool _allowContinue = false;
    double _allowedContinueTime = 0.0;
};

} // namespace

Owned<IActiveSkill> ShieldBounceSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<ShieldBounceSkill>(*this, unit, container);
}

Owned<IActiveSkill> ShieldRainSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<ShieldRainSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(ShieldThrowModel) {
    type.Field("shieldBonePath", &Self::shieldBonePath)
        .Field("shieldPath", &Self::shieldPath)
        .Field("shieldPrefab", &Self::shieldPrefab)
        .Field("shieldSpeed", &Self::shieldSpeed)
        .Field("longAttackCheckTime", &Self::longAttackCheckTime)
        .Field("lookAtAngle", &Self::lookAtAngle)
        .Field("shieldMoveAnimationEvent", &Self::shieldMoveAnimationEvent)
        .Field("curvePathMultipliers", &Self::curvePathMultipliers)
        .Field("animatorTriggerInfo", &Self::animatorTriggerInfo)
        .Field("trailEffectPreset", &Self::trailEffectPreset)
        .Field("damage", &Self::damage)
        .Validate([](Self& self) {
            // At no speed the shield would never come back, and the skill never end.
            if (!(self.shieldSpeed > 0.0f)) {
                throw std::invalid_argument("\"shieldSpeed\" must be above 0");
            }
            if (!self.shieldPrefab) {
                throw std::invalid_argument("the skill has no \"shieldPrefab\" to throw");
            }
        });
}

KORVATH_DESCRIBE(ShieldBounceSkillModel) {
    type.Field("minTargetsCount", &Self::minTargetsCount)
        .Field("maxTargetsCount", &Self::maxTargetsCount)
        .Field("shieldBounceMaxDistance", &Self::shieldBounceMaxDistance);
}

KORVATH_DESCRIBE(ShieldRainSkillModel) {
    type.Field("skillDurationScale", &Self::skillDurationScale)
        .Field("allowContinueAfter", &Self::allowContinueAfter)
        .Field("chargesCount", &Self::chargesCount);
}

} // namespace korvath
