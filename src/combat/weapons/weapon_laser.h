#pragma once

#include "engine/scene/component.h"

namespace korvath {

class LineRenderer;

/// The aiming line of a gun. It ends in the hero when it points at him, and never points upward.
class WeaponLaser final : public Component {
public:
    bool IsLit() const { return _isLit; }
    void SetLit(bool lit);

    Handle<LineRenderer> Laser;
    Handle<SceneObject> laserEndPointObject;
    float maxDistance = 100.0f;
    float showDuration = 0.1f; ///< Seconds in which the line grows to its width.

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    Vec3 FindEndPoint() const;

    bool _isLit = false;
    float _lineWidth = 0.0f;
    RoutineHandle _widening;
};

} // namespace korvath
