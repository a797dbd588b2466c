/*
 * Finds targets inside tapered tubes between two ellipses, one tube for each chosen direction. The
 * constructor builds a single mesh along the forward axis; for each search Volumes copies it and
 * moves the copies into the world, and InsideAny keeps the targets that fall in at least one. The
 * inside test reads vertices and normals, not triangles, so those two lists must stay matched by
 * index. Results come in order of direction and then of input, without ranking.
 */
#include "engine/reflection/describe.h"
#include "skills/search/volume_scanners.h"
#include "units/body/unit_body.h"
#include "utility/math/math_utilities.h"

#include <algorithm>

namespace korvath {
namespace {

Vec3 PlaneNormal(Vec3 a, Vec3 b, Vec3 c) {
    return Normalized(Cross(b - a, c - a));
}

/// Keeps the normal's tilt along the axis, but makes it face straight out of the ellipse.
Vec3 FaceOutOfEllipse(Vec3 normal, Vec2 radii, Vec3 vertex) {
    // This is the ellipse's gradient, (x / a^2, y / b^2), scaled by both squares to avoid
    // dividing. For radii 2 and 1 and the vertex (1.41, 0.71) it gives about (0.45, 0.89), whereas
    // the line from the centre would give (0.89, 0.45).
    const Vec2 guide = Normalized(Vec2(vertex.x * radii.y * radii.y, vertex.y * radii.x * radii.x));
    return Normalized(FromToRotation({normal.x, normal.y, 0.0f}, Vec3(guide, 0.0f)) * normal);
}

template <class Target, class PointOf>
std::vector<Target> InsideAny(const std::vector<ScanVolumeMesh>& volumes,
                              const std::vector<Target>& targets, PointOf pointOf) {
    std::vector<Target> inside;
    for (const ScanVolumeMesh& volume : volumes) {
        for (const Target& target : targets) {
            // The handle is checked before pointOf dereferences it, and the lookup keeps a target
            // from being listed twice where volumes overlap.
            if (target && std::ranges::find(inside, target) == inside.end() &&
                MeshScanVolumeExtensions::IsPointInVolume(volume, pointOf(target))) {
                inside.push_back(target);
            }
        }
    }
    return inside;
}

} // namespace

ScanVolumeMesh MeshScanVolumeExtensions::GetSearchVolumeMesh(const MeshScanVolumeConfig& config) {
    // A negative count becomes zero: the loops then do not run, the division by segments is not
    // reached, and only the two end centres remain.
    const int segments = std::max(config.ellipseSegments, 0);
    ScanVolumeMesh mesh;
    // Indices 0 and 1 are the end centres, followed by the near ring and then the far ring. With 8
    // segments the near ring is 2 to 9 and the far ring 10 to 17; the remainder operations below
    // join the last vertex of a ring to its first.
    mesh.vertices = {axis::Forward * config.availableDistance.x,
                     axis::Forward * config.availableDistance.y};
    for (const int end : {0, 1}) {
        const Vec2 radii = end == 0 ? config.closeEllipse : config.farEllipse;
        const int ring = 2 + end * segments;
        for (int index = 0; index < segments; ++index) {
            const float angle = 360.0f / static_cast<float>(segments) * static_cast<float>(index);
            mesh.vertices.push_back(mesh.vertices[end] +
                                    MathUtilities::GetEllipsePoint(radii.x, radii.y, angle));
            mesh.triangles.insert(mesh.triangles.end(),
                                  {end, ring + index, ring + (index + 1) % segments});
        }
    }

    mesh.normals = {axis::Back, axis::Forward};
    mesh.normals.resize(mesh.vertices.size());
    const std::vector<Vec3>& at = mesh.vertices;
    for (int index = 0; index < segments; ++index) {
        const int near = 2 + index;
        const int nextNear = 2 + (index + 1) % segments;
        const int far = near + segments;
        const int nextFar = nextNear + segments;
        mesh.triangles.insert(mesh.triangles.end(), {near, nextNear, far, far, nextFar, nextNear});
        // The two triangles are walked in opposite senses, so one normal is negated to bring both
        // to the same side before their tilt is used.
        mesh.normals[near] = FaceOutOfEllipse(-PlaneNormal(at[near], at[nextNear], at[far]),
                                              config.closeEllipse, at[near]);
        mesh.normals[far] = FaceOutOfEllipse(PlaneNormal(at[far], at[nextFar], at[nextNear]),
                                             config.farEllipse, at[far]);
    }
    // The bounds have not been set yet, and RotateMeshVertex is what computes them.
    RotateMeshVertex({}, {}, mesh);
    return mesh;
}

void MeshScanVolumeExtensions::RotateMeshVertex(Quat rot, Vec3 position, ScanVolumeMesh& mesh) {
    for (std::size_t index = 0; index < mesh.vertices.size(); ++index) {
        const Vec3 vertex = mesh.vertices[index] = position + rot * mesh.vertices[index];
        mesh.normals[index] = rot * mesh.normals[index];
        if (index == 0) {
            // Starts the box afresh. A copied mesh brings along the bounds of its old place, which
            // would otherwise stay included.
            mesh.bounds = {vertex, vertex};
        }
        mesh.bounds.Encapsulate(vertex);
    }
}

bool MeshScanVolumeExtensions::IsPointInVolume(const ScanVolumeMesh& mesh, Vec3 point) {
    if (!mesh.bounds.Contains(point)) {
        return false;
    }
    for (std::size_t index = 0; index < mesh.vertices.size(); ++index) {
        // The shape is convex, so a point is inside when it lies behind the outward plane at each
        // vertex. With the far centre 10 ahead, a point 4 ahead gives a positive product there and
        // one 12 ahead a negative one. A point exactly on a plane gives 0 and counts as outside.
        if (Dot(mesh.normals[index], Normalized(mesh.vertices[index] - point)) <= 0.0f) {
            return false;
        }
    }
    return true;
}

Vec3 MeshScanVolumeExtensions::DetDirection(const SceneObject& bodyTransform,
                                            SearchDirection direction) {
    switch (direction) {
    case SearchDirection::Backward:
        return -bodyTransform.Forward();
    case SearchDirection::Left:
        return -bodyTransform.Right();
    case SearchDirection::Right:
        return bodyTransform.Right();
    default:
        return bodyTransform.Forward();
    }
}

// The mesh is built once here, so later changes to the config do not reach an existing scanner.
MeshVolumeScanner::MeshVolumeScanner(const MeshScanVolumeConfig& config)
    : _directions(config.direction),
      _cachedMesh(MeshScanVolumeExtensions::GetSearchVolumeMesh(config)) {}

UnitList MeshVolumeScanner::GetTargets(const IUnit& searcher, const UnitList& targets) const {
    const auto volumes =
        Volumes(searcher.Transform(), axis::Up * (searcher.Body().Height() * 0.5f));
    return InsideAny(volumes, targets,
                     [](Handle<IUnit> target) { return target->Body().ColliderCenter(); });
}

std::vector<Handle<SceneObject>>
MeshVolumeScanner::GetTargets(const SceneObject& origin, Vec3 originOffset,
                              const std::vector<Handle<SceneObject>>& targets, Vec3) const {
    return InsideAny(Volumes(origin, originOffset), targets,
                     [](Handle<SceneObject> target) { return target->Position(); });
}

std::vector<ScanVolumeMesh> MeshVolumeScanner::Volumes(const SceneObject& origin,
                                                       Vec3 originOffset) const {
    using enum SearchDirection;
    std::vector<ScanVolumeMesh> volumes;
    for (const SearchDirection direction : {Forward, Left, Right, Backward}) {
        // The directions are bit flags and can be combined; with none set there are no volumes and
        // a search finds nothing.
        if ((static_cast<int>(_directions) & static_cast<int>(direction)) != 0) {
            const Quat rotation = LookRotation(
                MeshScanVolumeExtensions::DetDirection(origin, direction), origin.Up());
            // Works on a copy, as the cached mesh must stay unturned for the next direction.
            MeshScanVolumeExtensions::RotateMeshVertex(rotation, origin.Position() + originOffset,
                                                       volumes.emplace_back(_cachedMesh));
        }
    }
    return volumes;
}

KORVATH_ENUM(SearchDirection, Forward, Backward, Left, Right);

KORVATH_DESCRIBE(MeshScanVolumeConfig) {
    type.Field("direction", &Self::direction)
        .Field("availableDistance", &Self::availableDistance)
        .Field("ellipseSegments", &Self::ellipseSegments)
        .Field("closeEllipse", &Self::closeEllipse)
        .Field("farEllipse", &Self::farEllipse);
}

} // namespace korvath
