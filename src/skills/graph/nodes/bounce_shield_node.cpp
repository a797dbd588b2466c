/*
 * Moves a thrown copy of a shield in legs: to the start point, from unit to unit, then to the
 * target point. ThrownShield swaps the held shield for the copy and undoes this in its destructor,
 * while the node's Move routine advances frame by frame with StepTowards, which passes each new
 * position on to it. After each hit BouncesOn decides whether to go on, and ClosestTarget picks
 * the next unit. The hit count and the current target are members that OnExit clears.
 */
#include "engine/content/object_template.h"
#include "engine/reflection/describe.h"
#include "skills/graph/nodes/movement_task_node.h"
#include "skills/graph/nodes/provider_nodes.h"
#include "units/contracts/damage_object.h"
#include "units/contracts/unit_animator.h"
#include "utility/pools/effect_pool.h"

namespace korvath {
namespace {

/// What is in the air in place of the held shield. However the flight ends, all is put back.
class ThrownShield {
public:
    ThrownShield(SceneObject& passenger, SceneObject& heldShield,
                 const ObjectTemplate& copyTemplate)
        : _passenger(passenger), _heldShield(heldShield),
          _carrier(SceneObject::Create(passenger.Name(), passenger.Parent())),
          _copy(copyTemplate.Instantiate(
              {.position = heldShield.Position(), .rotation = heldShield.Rotation()})) {
        // The carrier takes the passenger's pose before the passenger becomes its child, so from
        // then on moving the carrier moves the passenger.
        _carrier->SetPositionAndRotation(passenger.Position(), passenger.Rotation());
        passenger.SetParent(_carrier);
        _copy->SetLocalScale(heldShield.WorldScale());
        heldShield.SetActive(false);
    }
    ThrownShield(const ThrownShield&) = delete;
    ThrownShield& operator=(const ThrownShield&) = delete;

    ~ThrownShield() {
        // The passenger goes back to the carrier's parent first, so that it is not under the
        // carrier when that is destroyed. The handles are tested because the objects may have gone
        // during the flight.
        if (_passenger && _carrier && !_passenger->IsBeingDestroyed()) {
            _passenger->SetParent(_carrier->Parent());
        }
        for (const Handle<SceneObject>& object : {_carrier, _copy}) {
            if (object) {
                object->Destroy();
            }
        }
        if (_heldShield) {
            _heldShield->SetActive(true);
        }
    }

    void Attach(SceneObject& trail) const {
        trail.SetParent(_copy);
        trail.SetLocalPosition({});
    }

    void SetPosition(Vec3 position) const {
        _carrier->SetPosition(position);
        _copy->SetPosition(position);
    }

private:
    Handle<SceneObject> _passenger;
    Handle<SceneObject> _heldShield;
    Handle<SceneObject> _carrier;
    Handle<SceneObject> _copy;
};

} // namespace

/// Flies a shield to a start point, from target to nearest target, and back, with `movedObject`
/// riding along. It deals no damage itself.
struct BounceShieldTaskNode final : MovementTaskNode {
    std::string_view Description() const override { return "Bouncing shield movement task"; }
    Vec3 Position() const override { return _objectCurrentPosition; }

    Routine Move() override {
        // Lives in the coroutine's frame, so its destructor runs both when Move ends and when the
        // suspended routine is destroyed midway.
        const ThrownShield shield(*movedObject.Get(), *shieldTransform.Get(),
                                  *shieldTemplate.Get());
        if (const auto trail =
                unit->Animator().CreateAndPlayEffect(trailEffectPreset.Get().Get())) {
            shield.Attach(trail->Object());
        }
        // Read once, so a change of the variable during the flight has no effect.
        _flightSpeed = speed.Get();
        _objectCurrentPosition = movedObject->Position();

        while (!StepTowards(PositionAt(startPosition), shield)) {
            co_await EndOfFrame();
        }
        const UnitList candidates = units.Get();
        // The first target is the first in the list, not the nearest; an empty list skips the
        // bounces.
        _currentTarget = candidates.empty() ? Handle<IUnit>() : candidates.front();
        while (_currentTarget) {
            const UnitPositionProvider target(*_currentTarget, unitTargetBone);
            // Waits before it steps, since the step that ended the previous leg was taken in this
            // same frame.
            do {
                co_await EndOfFrame();
            } while (!StepTowards(target.Position(), shield));
            ++_hitTargetCount;
            _currentTarget = BouncesOn() ? ClosestTarget() : Handle<IUnit>();
        }
        while (!StepTowards(PositionAt(targetPosition), shield)) {
            co_await EndOfFrame();
        }
        // Move does not clear the hit count at its start, so without this the next throw could
        // begin with the old one.
        OnExit();
    }

    void OnExit() override {
        _hitTargetCount = 0;
        _currentTarget = {};
    }

    OutputPort startPosition;
    OutputPort targetPosition;
    UnitSharedVariable unit;
    FloatSharedVariable speed;
    UnitListSharedVariable units;
    HumanoidBone unitTargetBone{};
    IntSharedVariable minUnitsCount;
    IntSharedVariable maxUnitsCount;
    /// Between the two counts, it bounces on only while these two are equal.
    ButtonStateSharedVariable buttonState;
    ButtonState compareButtonState = ButtonState::PRESS;
    /// Only for its box, a third of which is near enough to a point.
    DamageSharedVariable damageVariable;
    SceneObjectSharedVariable shieldTemplate;
    TransformSharedVariable shieldTransform;
    EffectPresetSharedVariable trailEffectPreset;

private:
    /// True on arrival.
    bool StepTowards(Vec3 point, const ThrownShield& shield) {
        const float step = StepAt(_flightSpeed);
        _objectCurrentPosition = MoveTowards(_objectCurrentPosition, point, step);
        shield.SetPosition(_objectCurrentPosition);
        const float boxSize = damageVariable.Get() ? damageVariable->collider.size : 0.0f;
        // Arrival means being within a third of the box and also within one step. A box of 0.9
        // gives 0.3, so a step of 2 leaves the limit at 0.3 and a step of 0.1 lowers it to 0.1.
        // Without damage the limit is 0, and the point itself must be reached.
        return Distance(_objectCurrentPosition, point) <= std::min(boxSize / 3.0f, step);
    }

    bool BouncesOn() const {
        // With counts of 2 and 5, it goes on after the first hit in any case, after the second to
        // fourth only while the button states match, and stops after the fifth. The first target
        // is flown to before this is asked, so counts of 0 still give one hit.
        return _hitTargetCount < minUnitsCount.Get() ||
               (_hitTargetCount < maxUnitsCount.Get() && buttonState.Get() == compareButtonState);
    }

    Handle<IUnit> ClosestTarget() const {
        UnitList others = units.Get();
        // Only the current target is left out, so with two units the shield can go back and forth
        // between them; with one, nothing remains and the bounces end.
        std::erase_if(others,
                      [this](Handle<IUnit> each) { return !each || each == _currentTarget; });
        const auto closest = std::ranges::min_element(others, {}, [this](Handle<IUnit> each) {
            return Distance(_objectCurrentPosition,
                            UnitPositionProvider(*each, unitTargetBone).Position());
        });
        return closest == others.end() ? Handle<IUnit>() : *closest;
    }

    float _flightSpeed = 0.0f;
    Vec3 _objectCurrentPosition;
    int _hitTargetCount = 0;
    Handle<IUnit> _currentTarget;
};

KORVATH_DESCRIBE(BounceShieldTaskNode) {
    type.Field("startPosition", &Self::startPosition)
        .Field("targetPosition", &Self::targetPosition)
        .Field("unit", &Self::unit)
        .Field("speed", &Self::speed)
        .Field("units", &Self::units)
        .Field("unitTargetBone", &Self::unitTargetBone)
        .Field("minUnitsCount", &Self::minUnitsCount)
        .Field("maxUnitsCount", &Self::maxUnitsCount)
        .Field("buttonState", &Self::buttonState)
        .Field("compareButtonState", &Self::compareButtonState)
        .Field("damageVariable", &Self::damageVariable)
        .Field("shieldTemplate", &Self::shieldTemplate)
        .Field("shieldTransform", &Self::shieldTransform)
        .Field("trailEffectPreset", &Self::trailEffectPreset);
}

} // namespace korvath
