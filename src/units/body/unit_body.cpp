/*
 * Moves a unit through its character controller and keeps the controller's shape in step with the
 * unit's attributes. Velocity is only stored here: ApplyGravity changes it, and nothing moves
 * until ApplyVelocity turns it into an offset for Move, which the other position changes also use.
 * While enabled, the body listens for attribute changes and picks its collider from them. Physics
 * contacts are passed on as events that carry the other object.
 */
#include "units/body/unit_body.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/reflection/describe.h"
#include "units/contracts/unit_animator.h"
#include "units/factory/unit_settings.h"

namespace korvath {

Vec3 UnitBody::ColliderCenter() const {
    // Takes the position to be at the feet: with a height of 1.8 the centre lies 0.9 above it,
    // along the object's own up axis. The configured `center` plays no part.
    return Position() + Object().Up() * (Height() * 0.5f);
}

CharacterController& UnitBody::CharacterController() const {
    // Looked up on first use and then kept, which is why the handle is mutable. The object must
    // have a controller, as the result is dereferenced unchecked.
    if (!_characterController) {
        _characterController = Object().Get<korvath::CharacterController>();
    }
    return *_characterController;
}

bool UnitBody::IsTrigger() const {
    return !CharacterController().detectCollisions;
}

void UnitBody::SetIsTrigger(bool isTrigger) {
    CharacterController().detectCollisions = !isTrigger;
}

float UnitBody::Radius() const {
    // Only the x scale counts: 0.4 at a scale of 2 gives 0.8.
    return CharacterController().Radius() * Object().LocalScale().x;
}

float UnitBody::Height() const {
    return CharacterController().Height() * Object().LocalScale().y;
}

float UnitBody::CalculatedMaxFallSpeed() const {
    return _gravity ? Unit().Settings().MaxFallSpeed() : 0.0f;
}

void UnitBody::SetColliderSize(const CharacterControllerConfig& cfg) {
    // The namespace is needed because the method of the same name hides the type inside this
    // class.
    korvath::CharacterController& controller = CharacterController();
    controller.SetHeight(cfg.height);
    controller.SetRadius(cfg.radius);
    controller.SetCenter(cfg.center);
}

void UnitBody::ApplyVelocity(float deltaTime) {
    // At a time scale of 0.5, a velocity of 4 over 0.02 seconds covers 0.04.
    Move(_velocity * Time::Scale() * deltaTime);
}

void UnitBody::ApplyGravity(float deltaTime) {
    if (_gravity) {
        const float step = Unit().Settings().GravityAcceleration() * deltaTime * Time::Scale();
        // Down is negative, hence the negated limit. Sideways velocity is left alone.
        _velocity.y = MoveTowards(_velocity.y, -CalculatedMaxFallSpeed(), step);
    }
}

void UnitBody::ForceMoveTo(Vec3 position) {
    Move(position - Position());
}

void UnitBody::MoveTo(Vec3 newPosition) {
    // With a frame time of 0.02, a target 5 away brings a move of 0.1, so repeated calls approach
    // it ever more slowly.
    Move((newPosition - Position()) * Time::Delta());
}

void UnitBody::Move(Vec3 offset) {
    CharacterController().Move(offset);
}

void UnitBody::MoveAnimatorToBody() {
    Unit().Animator().SkinTransform().SetLocalPosition({});
}

void UnitBody::OnCreate() {
    CharacterController().enableOverlapRecovery = _enableOverlapRecovery;
    SetIsTrigger(false);
}

void UnitBody::OnEnable() {
    Unit().Attributes().OnAttributesChanged().Add(this, &UnitBody::RecalculateState);
    // Attributes may have changed while nothing was listening, so the shape is brought up to date
    // at once.
    RecalculateState();
    // After the shape is set, or the first move would push a default capsule out of the floor.
    StartRoutine(SetGrounded());
}

void UnitBody::OnDisable() {
    // Pairs with the Add in OnEnable; without it, enabling again would subscribe a second time.
    Unit().Attributes().OnAttributesChanged().Remove(this, &UnitBody::RecalculateState);
}

void UnitBody::OnDestroy() {
    _onUnitDestroyed.Invoke(Unit());
}

void UnitBody::OnTriggerEnter(Collider& other) {
    _triggerInvoked.Invoke(other.Object());
}

void UnitBody::OnCollisionEnter(const Collision& collision) {
    Log::Info("Collision {} with {}", Object().Name(), collision.collider.Object().Name());
    _collisionEnterInvoked.Invoke(collision.collider.Object());
}

void UnitBody::OnCollisionExit(const Collision& collision) {
    _collisionExitInvoked.Invoke(collision.collider.Object());
}

void UnitBody::OnControllerColliderHit(const Collision& hit) {
    // Shares the event with OnCollisionEnter but has no exit to match, so listeners cannot count
    // on pairs.
    _collisionEnterInvoked.Invoke(hit.collider.Object());
}

void UnitBody::RecalculateState() {
    // A skill may have given the body a shape of its own.
    if (!Unit().Has(attr::UsingSkill)) {
        // Also runs on the change that ends UsingSkill, which puts back the regular shape after a
        // skill.
        SetColliderSize(Unit().Has(attr::Climbing) ? _climbCollider : _baseCollider);
    }
}

Routine UnitBody::SetGrounded() {
    // Ends at once for a body already on the ground; otherwise it makes one SimpleMove per frame
    // until the controller reports ground.
    while (!CharacterController().IsGrounded()) {
        CharacterController().SimpleMove({});
        co_await NextFrame();
    }
}

KORVATH_DESCRIBE(CharacterControllerConfig) {
    type.Field("center", &Self::center)
        .Field("radius", &Self::radius)
        .Field("height", &Self::height);
}

KORVATH_DESCRIBE(UnitBody) {
    type.Field("baseCollider", &Self::_baseCollider)
        .Field("climbCollider", &Self::_climbCollider)
        .Field("enableOverlapRecovery", &Self::_enableOverlapRecovery);
}

} // namespace korvath
