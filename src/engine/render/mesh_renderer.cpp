/*
 * Turns mesh components into draw items for a view. Collect drops what the view does not see, lets
 * PartsFor choose full, light or far parts, and adds one item per part. The skinned renderer runs
 * that same Collect and then completes the items it added with joint matrices and bounds. Its
 * joints, set by SetSkin, also serve to pick surface points and to box in the current pose, using
 * reaches measured once and cached.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/assets/asset_error.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "engine/render/model_library.h"
#include "engine/render/view.h"

namespace korvath {

KORVATH_ENUM(Primitive, None, Quad, Plane, Cube, Sphere);

KORVATH_DESCRIBE(MeshRenderer) {
    type.Setter("shape", &Self::SetShape).Setter("model", &Self::SetModel);
}

KORVATH_DESCRIBE(SkinnedMeshRenderer) {}

void MeshRenderer::SetParts(MeshParts parts, MeshParts farParts, MeshParts lightParts) {
    _parts = std::move(parts);
    _farParts = std::move(farParts);
    _lightParts = std::move(lightParts);
}

// Uses the model's first shape only, and throws before anything on the renderer has changed if
// there is none.
void MeshRenderer::SetModel(const std::string& id) {
    const DrawableModel& model = Engine::Get<ModelLibrary>().Get(id);
    if (model.shapes.empty()) {
        throw AssetError(fmt::format("The model \"{}\" has no mesh", id));
    }
    SetParts(model.shapes.front().parts);
    SetMaterials(model.shapes.front().materials);
}

// In mesh space, part after part. Reading through SurfaceVertex also works once the triangles have
// left memory, if the surface is kept or can be read.
std::vector<Vec3> MeshRenderer::VertexPositions() const {
    std::vector<Vec3> positions;
    for (const auto& part : _parts) {
        for (std::size_t index = 0; index < part->VertexCount(); ++index) {
            positions.push_back(part->SurfaceVertex(index).position);
        }
    }
    return positions;
}

Bounds MeshRenderer::LocalBounds() const {
    // Starts from a real part, since a default box would itself become part of the union.
    Bounds bounds = _parts.empty() ? Bounds{} : _parts.front()->LocalBounds();
    for (const auto& part : _parts) {
        bounds.Encapsulate(part->LocalBounds());
    }
    return bounds;
}

Bounds MeshRenderer::WorldBounds() const {
    return LocalBounds().Transformed(Object().LocalToWorld());
}

void MeshRenderer::Collect(const View& view, std::vector<DrawItem>& items) {
    // The parts are tested as a whole, and each item carries the bounds of them all.
    const Bounds bounds = WorldBounds();
    if (!view.Sees(bounds)) {
        return;
    }
    const MeshParts& parts = PartsFor(view);
    for (std::size_t part = 0; part < parts.size(); ++part) {
        items.push_back({.mesh = parts[part].get(),
                         .material = &MaterialOfPart(part),
                         .bounds = bounds,
                         .placement = Object().LocalToWorld()});
    }
}

const MeshParts& MeshRenderer::PartsFor(const View& view) const {
    // Of the screen's height. Where light meshes are asked for, the coarse ones do from nearer:
    // at a third of the screen a figure looks the same with either.
    const float smallShare = view.lightMeshes ? 0.35f : 0.2f;
    const auto isGone = [](const auto& part) { return part->IsGone(); };
    // One part that can no longer be drawn would leave a hole, so the full parts stand in. Without
    // far parts the light ones are not used either, as this returns first.
    if (_farParts.empty() || std::ranges::any_of(_farParts, isGone) ||
        std::ranges::any_of(_lightParts, isGone)) {
        return _parts;
    }
    // The matrix is stored by columns, so transposing lets its rows be read. Row 3 times the
    // position gives clip-space w, the depth in a perspective view.
    const Mat4 rows = glm::transpose(view.viewProjection);
    const float depth = glm::dot(rows[3], Vec4(Object().Position(), 1.0f));
    const float height = (LocalBounds().max.y - LocalBounds().min.y) * Object().WorldScale().y;
    // Clip space is 2 high, hence the half: span / depth is the share of the screen's height. For
    // a height of 2, a row length of 1.5 and a detail range of 1, span is 1.5, so at a share of
    // 0.2 the far parts begin beyond depth 7.5; a range of 0.25 brings that to 3.75.
    const float span = 0.5f * height * Length(Vec3(rows[1])) * std::sqrt(Clamp01(view.detailRange));
    if (span < smallShare * depth) {
        return _farParts;
    }
    return view.lightMeshes && !_lightParts.empty() ? _lightParts : _parts;
}

void SkinnedMeshRenderer::SetSkin(std::vector<Handle<SceneObject>> joints,
                                  std::vector<Mat4> inverseBindMatrices) {
    if (joints.empty() || joints.size() > MaxJoints ||
        joints.size() != inverseBindMatrices.size()) {
        throw std::invalid_argument(
            fmt::format("The skin of {} needs from 1 to {} joints", Object().Path(), MaxJoints));
    }
    _joints = std::move(joints);
    _inverseBindMatrices = std::move(inverseBindMatrices);
    // Three rows per joint are enough, since the fourth row of an affine matrix is 0, 0, 0, 1.
    _jointRows.resize(_joints.size() * 3);
    // The reaches were measured from the former bind matrices.
    _jointReaches.reset();
}

// Picks a part, then one of its vertices, each with even odds, so densely modelled areas come up
// more often. Without a usable part or skin it returns the object's position, facing up.
Ray SkinnedMeshRenderer::RandomSurfacePoint(Random& random) const {
    const Mesh* part = Parts().empty() ? nullptr : Parts()[random.Index(Parts().size())].get();
    if (part == nullptr || part->IsEmpty() || _joints.empty()) {
        return {Object().Position(), axis::Up};
    }
    const MeshVertex vertex = part->SurfaceVertex(random.Index(part->VertexCount()));
    Mat4 skin(0.0f);
    for (std::size_t rank = 0; rank < vertex.joints.size(); ++rank) {
        // The weights sum to 255, so these shares sum to 1 and the blend starts from a zero
        // matrix.
        skin += JointMatrix(vertex.joints[rank]) * (vertex.weights[rank] / 255.0f);
    }
    return {Vec3(skin * Vec4(vertex.position, 1.0f)),
            Normalized(Vec3(skin * Vec4(vertex.normal, 0.0f)))};
}

// A cube about the object's origin, with room for limbs that leave the rest pose; no joint is
// read. If the farthest rest extents are 1, 2 and 2, their length is 3 and the reach 4.8.
Bounds SkinnedMeshRenderer::WorldBounds() const {
    const Bounds rest = LocalBounds();
    const float reach = Length(glm::max(glm::abs(rest.min), glm::abs(rest.max))) * 1.6f;
    return Bounds{Vec3(-reach), Vec3(reach)}.Transformed(Object().LocalToWorld());
}

void SkinnedMeshRenderer::Collect(const View& view, std::vector<DrawItem>& items) {
    // The list may already hold other renderers' items; only those from here on are completed
    // below. If none were added, the joint work is skipped.
    const std::size_t first = items.size();
    MeshRenderer::Collect(view, items);
    if (items.size() == first) {
        return;
    }
    for (std::size_t joint = 0; joint < _joints.size(); ++joint) {
        const Mat4 rows = glm::transpose(JointMatrix(joint));
        std::copy_n(&rows[0], 3, &_jointRows[joint * 3]);
    }
    const Vec3 atRest = LocalBounds().Transformed(Object().LocalToWorld()).Size();
    // Only a view that keeps something in sight asks where the figure is, to know whether it comes
    // in the way.
    const std::optional<Bounds> shape = view.sightline ? PosedBounds() : std::nullopt;
    for (DrawItem& item : std::span(items).subspan(first)) {
        item.jointRows = _jointRows;
        item.largestPart = atRest;
        item.shape = shape;
    }
}

// Gives, for each joint, the greatest rest distance to a vertex it moves. The result is kept until
// the list of meshes changes or SetSkin resets it.
const std::vector<float>& SkinnedMeshRenderer::JointReaches() {
    std::vector<const Mesh*> measured;
    for (const auto& part : Parts()) {
        measured.push_back(part.get());
    }
    // The exchange stores the new list while the old one is compared, so the next call compares
    // against this one.
    if (std::exchange(_reachesMeasured, measured) == measured && _jointReaches) {
        return *_jointReaches;
    }
    std::vector<Vec3> atRest;
    for (const Mat4& inverseBind : _inverseBindMatrices) {
        // Undoing the inverse bind matrix gives the joint's rest placement in mesh space; column 3
        // is its position.
        atRest.emplace_back(glm::inverse(inverseBind)[3]);
    }
    std::vector<float> reaches(_joints.size(), 0.0f);
    try {
        for (const auto& part : Parts()) {
            for (std::size_t index = 0; index < part->VertexCount(); ++index) {
                const MeshVertex vertex = part->SurfaceVertex(index);
                for (std::size_t rank = 0; rank < vertex.joints.size(); ++rank) {
                    const std::size_t joint = vertex.joints[rank];
                    if (vertex.weights[rank] > 0 && joint < reaches.size()) {
                        reaches[joint] =
                            std::max(reaches[joint], Distance(vertex.position, atRest[joint]));
                    }
                }
            }
        }
    } catch (const std::exception&) {
        // A surface that cannot be read leaves only the roomy bounds.
        reaches.clear();
    }
    // An empty list is cached too, so a surface that failed to read is not tried again at each
    // call.
    return _jointReaches.emplace(std::move(reaches));
}

// Joins a box around each joint, as wide as its reach. A skinned vertex is a weighted mean of the
// places its joints give it, so it lies inside the union of their boxes.
std::optional<Bounds> SkinnedMeshRenderer::PosedBounds() {
    // Metres that a stand-in, drawn in place of the mesh measured here, may stray from it.
    constexpr float StandInSlack = 0.1f;
    const std::vector<float>& reaches = JointReaches();
    if (reaches.empty()) {
        return std::nullopt;
    }
    std::optional<Bounds> posed;
    for (std::size_t joint = 0; joint < _joints.size(); ++joint) {
        const SceneObject* bone = _joints[joint].Get();
        if (bone == nullptr) {
            // JointMatrix places such a joint's vertices by the object instead, so a box around
            // the joints would not hold them.
            return std::nullopt;
        }
        const glm::mat3 turn(JointMatrix(joint));
        // The reach is in mesh units, so the largest axis scale brings it to world size: a reach
        // of 0.4 at scale 2 gives (0.4 + 0.1) * 2 = 1.
        const float scale = std::max({Length(turn[0]), Length(turn[1]), Length(turn[2])});
        const Vec3 reach((reaches[joint] + StandInSlack) * scale);
        const Vec3 at = bone->Position();
        const Bounds around{at - reach, at + reach};
        if (posed) {
            posed->Encapsulate(around);
        } else {
            posed = around;
        }
    }
    return posed;
}

// Takes a vertex from mesh space into the joint's rest space, then to where the joint is now. If
// the joint's object is gone, the vertex follows the renderer's own object as if at rest.
Mat4 SkinnedMeshRenderer::JointMatrix(std::size_t joint) const {
    const SceneObject* bone = _joints.at(joint).Get();
    return bone != nullptr ? bone->LocalToWorld() * _inverseBindMatrices[joint]
                           : Object().LocalToWorld();
}

} // namespace korvath
