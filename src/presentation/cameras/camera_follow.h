#pragma once

#include "engine/core/geometry.h"
#include "presentation/cameras/camera_follow_settings.h"
#include "utility/routines/coroutine_container.h"
#include "utility/routines/coroutine_runner.h"

namespace korvath {

class Camera;
class ICombatants;
class IUnit;

/// A side view, looking along -z, that moves its own object to keep a target and the enemies in
/// sight. It has no part in the camera manager.
class CameraFollow final : public CoroutineRunnerComponent {
public:
    /// With no `combatants` there are never any enemies.
    void Construct(ICombatants* combatants) { _combatants = combatants; }

    /// Follows the unit's chest, and jumps to it in the next frame.
    void SetUnitTarget(const IUnit& unit);
    void SetStabilizeValue(float value) { _stabilizeValue = value; }

    /// What is in sight at the target's depth, less the side margins, in world x and y.
    const Rect& AreaBounds() const { return _areaBounds; }
    const CameraFollowSettings& ZoneSettings() const { return _currentZoneSettings; }
    Vec3 TargetPosition() const { return target ? target->Position() : Vec3(); }
    Vec3 MiddlePosition() const;
    float HorizontalMoveScale() const { return Lerp(1.0f, horizontalScaleFactor, _stabilizeValue); }
    float SideOffset() const { return cameraSideOffset + _areaBounds.width / 2.0f; }
    bool IsEnemySpawned() const { return !EnemyPositions().empty(); }

    /// Where the camera must go for `targetPosition` to lie on the nearer edge of a zone.
    static float FindClosestBounds(float currentPosition, float targetPosition, float minBound,
                                   float maxBound);
    static bool IsMinClosest(float value, float min, float max);

    Handle<Camera> cam; ///< The main camera when empty.
    Handle<SceneObject> target;
    float targetVerticalOffset = 0.5f;
    ScreenResolutionSettings settings;
    CameraFollowSettings emptyZoneSettings;
    CameraFollowSettings enemyZoneSettings;
    float switchFollowStateDuration = 0.0f; ///< Seconds from one layout of zones to the other.
    float cameraSideOffset = 0.0f;
    /// The level's ends in x. The view is held between them only where it fits.
    float MinLeft = 0.0f;
    float MaxRight = 0.0f;
    bool FollowZAxis = false;

    /// The share of the gap that closes in a second, in the soft zone and beyond it.
    float DampX = 3.0f;
    float DampY = 2.0f;
    float DampZ = 3.0f;
    float DampXHard = 10.0f;
    float DampYHard = 10.0f;
    /// After the number of enemies changes, DampX falls to this share of itself over these seconds.
    float horizontalScaleFactor = 0.3f;
    float stabilizeHorizontalScaleDuration = 2.0f;

    /// The zoom controller writes these two: extra depth, and whether the enemies are ignored.
    float Zoom = 0.0f;
    bool ZoomToPlayer = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    void InitResolution();
    Routine KeepBoundsCurrent();
    void InitAllBounds();
    Rect InitBounds(float width, float height, float x, float y) const;
    void TrySetFollowState();
    void LerpStates(float progress);
    std::vector<Vec3> EnemyPositions() const;
    float FollowX(float x);
    float FollowY(float y) const;
    void JumpToTarget();

    ICombatants* _combatants = nullptr;
    CameraOffsetSettings _offsets;
    CameraFollowSettings _currentZoneSettings;
    Rect _areaBounds;
    Rect _deadZoneBounds;
    Rect _softZoneBounds;
    float _stabilizeValue = 0.0f;
    std::size_t _enemyInView = 0;
    bool _firstFrameActive = true;
    bool _isEnemySpawned = false;
    RoutineHandle _setStateRoutine;
    RoutineHandle _boundsRoutine;
    CoroutineContainer _stabilizeRoutine;
};

} // namespace korvath
