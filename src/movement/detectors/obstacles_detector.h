#pragma once

#include "engine/core/color.h"
#include "units/contracts/unit_movement.h"
#include "units/unit.h"

#include <deque>
#include <utility>

namespace korvath {

struct ObstaclesDetectorSettings {
    LayerMask wallsLayer;
    float wallMinimalHeight = 0.0f; ///< The height of the wall rays, as a share of the body's.
    float wallRayLength = 0.0f;     ///< In body radii.
    float handsOnWallAttachOffset = 0.0f;
    float footsOnWallAttachOffset = 0.0f;
    float detectEgdeDistance = 0.0f; ///< How far ahead an edge is noticed, in body radii.
};

/// Answers the probes with single rays, and tells detector areas when the unit runs into them.
class ObstaclesDetector final : public UnitComponent, public IObstaclesDetector {
public:
    std::optional<RaycastHit> HasHit(const Ray& ray, float rayLength,
                                     LayerMask layerMask) const override;
    std::optional<RaycastHit> HasWallForward() const override;
    std::optional<RaycastHit> HasWallUnderBody() const override;
    std::optional<RaycastHit> HasWallForwardClimbing() const override;
    std::optional<RaycastHit> HasEdgeForwardClimbing() const override;
    std::optional<RaycastHit> HasSurfaceUnderEdge(Vec3 currentWall) const override;
    Vec3 ClimbBonePosition(IkGoal ikGoal) const override;
    std::optional<RaycastHit> IsAvailableWallRunning() const override;
    bool HasRoomToStand(Vec3 foot, Vec3 up) const override;
    LayerMask WallsLayer() const override { return settings.wallsLayer; }

    bool showDebug = false; ///< Draws every probe.
    ObstaclesDetectorSettings settings;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

    void CollidedWith(SceneObject& other);
    bool IsStandingOn(const SceneObject& other) const;
    /// Pushing at something low that has no ground beyond it to land on, but mostly along it with
    /// room to slide, or not held long enough to mean to go over.
    bool IsBrushingTheBrink(const SceneObject& other) const;
    /// Whether every push of the last moment pointed `direction`, within a few degrees.
    bool HasPushedThatWay(Vec3 direction) const;
    std::optional<RaycastHit> HasWallSide(Vec3 direction) const;
    /// The same wall, met by the same ray a little way along it, where a runner has room to stand.
    std::optional<RaycastHit> BesideCorner(const RaycastHit& wall, Vec3 direction) const;
    /// The same wall, met by the same ray a little higher up, where a runner has room to stand.
    std::optional<RaycastHit> AboveWhatStandsBefore(const RaycastHit& wall, Vec3 direction) const;
    /// `radii` is the length of the ray in body radii.
    std::optional<RaycastHit> FindHit(const Ray& ray, float radii, Color color) const;
    float Radius() const;

    /// The stick's way at each physics step of the last moment, with the time; zero when let go.
    std::deque<std::pair<double, Vec3>> _pushes;
};

} // namespace korvath
