/*
 * Stores an object's pose relative to its parent and derives the world pose from it on demand. The
 * setters, in local or world space, all end in SetLocalTransform, which marks the object and its
 * descendants stale. UpdateWorldTransform later refills the cached matrix, rotation and scale.
 */
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace korvath {

void SceneObject::SetLocalPosition(Vec3 position) {
    SetLocalTransform(position, _localRotation, _localScale);
}

void SceneObject::SetLocalRotation(Quat rotation) {
    // Unit length is restored here, so that repeated products, as in Rotate, don't let rounding
    // errors build up.
    SetLocalTransform(_localPosition, glm::normalize(rotation), _localScale);
}

void SceneObject::SetLocalScale(Vec3 scale) {
    SetLocalTransform(_localPosition, _localRotation, scale);
}

void SceneObject::SetLocalTransform(Vec3 position, Quat rotation, Vec3 scale) {
    // Setting the same values again neither marks anything stale nor calls a watcher.
    if (position == _localPosition && rotation == _localRotation && scale == _localScale) {
        return;
    }
    _localPosition = position;
    _localRotation = rotation;
    _localScale = scale;
    MarkTransformStale();
}

Vec3 SceneObject::Forward() const {
    return Rotation() * axis::Forward;
}
Vec3 SceneObject::Right() const {
    return Rotation() * axis::Right;
}
Vec3 SceneObject::Up() const {
    return Rotation() * axis::Up;
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    // World rotation is parent times local, so the parent's part is taken off on the left: under a
    // parent turned 90 degrees about Y, a wanted 120 about Y is stored as 30.
    SetLocalRotation(_parent != nullptr ? Inverse(_parent->Rotation()) * rotation : rotation);
}

void SceneObject::SetPositionAndRotation(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void SceneObject::SetForward(Vec3 direction, Vec3 up) {
    // A zero direction keeps the present rotation, so LookAt at the object's own position changes
    // nothing.
    if (!IsZero(direction)) {
        SetRotation(LookRotation(direction, up));
    }
}

void SceneObject::LookAt(Vec3 point, Vec3 up) {
    SetForward(point - Position(), up);
}

void SceneObject::Rotate(Vec3 degrees) {
    // The turn is multiplied on the right, which makes it about the object's own axes.
    SetLocalRotation(LocalRotation() * Euler(degrees));
}

void SceneObject::RotateAround(Vec3 point, Vec3 around, float degrees) {
    const Quat turn = AngleAxis(degrees, around);
    // Both arguments are worked out from the old pose before either is set. With the point at (1,
    // 0, 0), a position of (3, 0, 0) and 180 degrees about Y, the offset (2, 0, 0) becomes (-2, 0,
    // 0) and the object lands at (-1, 0, 0).
    SetPositionAndRotation(point + turn * (Position() - point), turn * Rotation());
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    // Only rotation and scale are in the 3x3 part; subtracting Position() undoes the translation.
    // One zero scale axis is enough to make the determinant zero.
    const glm::mat3 basis(LocalToWorld());
    // An object scaled to nothing has no inside to map into.
    return glm::determinant(basis) == 0.0f ? Vec3{} : glm::inverse(basis) * (world - Position());
}

Vec3 SceneObject::TransformDirection(Vec3 local) const {
    return Rotation() * local;
}

Vec3 SceneObject::InverseTransformDirection(Vec3 world) const {
    return Inverse(Rotation()) * world;
}

void SceneObject::MarkTransformStale() {
    // The descendants of a stale object are always stale too.
    if (std::exchange(_transformStale, true)) {
        return;
    }
    if (_hasTransformWatchers) {
        for (Component* component : _components) {
            if (component->_watchesTransform && component->_live) {
                component->OnTransformChanged();
            }
        }
    }
    for (const auto& child : _children) {
        child->MarkTransformStale();
    }
}

void SceneObject::UpdateWorldTransform() const {
    if (!_transformStale) {
        return;
    }
    ResolvePose();
    if (_parent != nullptr) {
        // The parent's cached values are read below, so it goes first. This also means that a
        // fresh object has only fresh ancestors, which the early return in MarkTransformStale
        // relies on.
        _parent->UpdateWorldTransform();
    }
    _localToWorld = Compose(_localPosition, _localRotation, _localScale);
    _rotation = _localRotation;
    _worldScale = _localScale;
    if (_parent != nullptr) {
        _localToWorld = _parent->_localToWorld * _localToWorld;
        _rotation = _parent->_rotation * _rotation;
        _worldScale = _parent->_worldScale * _worldScale;
    }
    _transformStale = false;
}

} // namespace korvath
