#pragma once

#include "engine/core/curve.h"
#include "engine/core/geometry.h"
#include "units/unit.h"

#include <optional>
#include <span>

namespace korvath {

enum class ForwardVectorType { BodyForward, Input };

/// How candidates are ranked: (distance / range + DistanceFactor) x (AngleFactor + 1), lowest
/// first.
struct TargetsSearchConfig {
    float DistanceFactor = 0.0f;
    Curve AngleFactor; ///< Read at the horizontal angle to the target, divided by 180.
    ForwardVectorType ForwardType =
        ForwardVectorType::BodyForward; ///< What that angle is measured from.
};

/// A volume round a unit in which it looks for targets.
class IVolumeScanner {
public:
    virtual ~IVolumeScanner() = default;
    /// Those inside, best first.
    virtual UnitList GetTargets(const IUnit& searcher, const UnitList& targets) const = 0;
    virtual std::vector<Handle<SceneObject>>
    GetTargets(const SceneObject& origin, Vec3 originOffset,
               const std::vector<Handle<SceneObject>>& targets, Vec3 forwardDirection) const = 0;
};

/// Finds one empty entry, whatever it is asked.
class MockVolumeScanner final : public IVolumeScanner {
public:
    UnitList GetTargets(const IUnit&, const UnitList&) const override { return UnitList(1); }
    std::vector<Handle<SceneObject>> GetTargets(const SceneObject&, Vec3,
                                                const std::vector<Handle<SceneObject>>&,
                                                Vec3) const override {
        return std::vector<Handle<SceneObject>>(1);
    }
};

/// A cone. Both angles are half-angles in degrees: 90 takes in the whole front.
struct AngleScanVolumeConfig {
    Vec2 availableDistance; ///< Nearest and farthest, between the middles of the bodies.
    float horizontalViewAngle = 0.0f;
    float verticalViewAngle = 0.0f;
    bool lookBehind = false;
};

/// A cone that several searches share.
struct AngleScanVolumePreset {
    AngleScanVolumeConfig VolumeConfig;
};

class AngleVolumeScanner final : public IVolumeScanner {
public:
    AngleVolumeScanner(const AngleScanVolumeConfig& config,
                       const TargetsSearchConfig& targetsSearchConfig)
        : _config(config), _targetsSearchConfig(targetsSearchConfig) {}

    UnitList GetTargets(const IUnit& searcher, const UnitList& targets) const override;
    std::vector<Handle<SceneObject>> GetTargets(const SceneObject& origin, Vec3 originOffset,
                                                const std::vector<Handle<SceneObject>>& targets,
                                                Vec3 forwardDirection) const override;

    static float GetHorizontalAngle(Vec3 direction, Vec3 forward);
    static float GetVerticalAngle(Vec3 direction, Vec3 forward);

private:
    float GetPriority(Vec3 toTarget, Vec3 scoringForward) const;
    bool IsInside(Vec3 toTarget, Vec3 forward) const;

    AngleScanVolumeConfig _config;
    TargetsSearchConfig _targetsSearchConfig;
};

/// Bit flags.
enum class SearchDirection { Forward = 1, Backward = 2, Left = 4, Right = 8 };

/// A cone of elliptic section with its tip cut off, in each of up to four directions.
struct MeshScanVolumeConfig {
    SearchDirection direction{};
    Vec2 availableDistance; ///< Of the near and the far end, along the axis.
    int ellipseSegments = 0;
    Vec2 closeEllipse; ///< Radii across and upward.
    Vec2 farEllipse;
};

/// A convex volume: the inner side of the tangent plane at each vertex.
struct ScanVolumeMesh {
    std::vector<Vec3> vertices; ///< The two end centres, the near ring, then the far ring.
    std::vector<Vec3> normals;
    std::vector<int> triangles;
    Bounds bounds;
};

namespace MeshScanVolumeExtensions {
/// Its axis is +z.
ScanVolumeMesh GetSearchVolumeMesh(const MeshScanVolumeConfig& config);
void RotateMeshVertex(Quat rot, Vec3 position, ScanVolumeMesh& mesh);
bool IsPointInVolume(const ScanVolumeMesh& mesh, Vec3 point);
Vec3 DetDirection(const SceneObject& bodyTransform, SearchDirection direction);
} // namespace MeshScanVolumeExtensions

/// Does not rank: it lists by direction (forward, left, right, backward), then in the given order.
class MeshVolumeScanner final : public IVolumeScanner {
public:
    explicit MeshVolumeScanner(const MeshScanVolumeConfig& config);

    UnitList GetTargets(const IUnit& searcher, const UnitList& targets) const override;
    std::vector<Handle<SceneObject>> GetTargets(const SceneObject& origin, Vec3 originOffset,
                                                const std::vector<Handle<SceneObject>>& targets,
                                                Vec3 forwardDirection) const override;
    /// One for each configured direction, in the world.
    std::vector<ScanVolumeMesh> Volumes(const SceneObject& origin, Vec3 originOffset) const;

private:
    SearchDirection _directions;
    ScanVolumeMesh _cachedMesh;
};

} // namespace korvath
