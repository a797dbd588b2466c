#pragma once

#include <array>
#include <optional>

#include "engine/core/geometry.h"
#include "engine/core/handle.h"
#include "engine/scene/layers.h"

namespace korvath {

class SceneObject;
struct DrawItem;

/// What a following view keeps in sight, as its camera knows it. Whatever is drawn near the line
/// from the eye to `subject`, or right at the eye, fades out of the way, unless it is something
/// that the lens stops in front of rather than passes.
struct Sightline {
    /// Such as the hero's chest. Where his figure lies or crouches lower, a picture drawn for the
    /// camera brings it down to his highest joint.
    Vec3 subject{0.0f};
    /// Never fades, nor anything under it: the subject's own figure and what it holds.
    Handle<SceneObject> spared;
    /// The layers whose solids the lens keeps out of. On them only what is as thin as a post
    /// fades; elsewhere all but buildings do.
    LayerMask stops;
};

/// One look at the scene: a camera's, the sun's or a probe's.
class View {
public:
    View(Vec3 position, Quat rotation, const Mat4& projection, LayerMask layers);

    /// False only if no part of the box can be in sight.
    bool Sees(const Bounds& bounds) const;
    /// Whether the item, drawn for `owner`, fades out of the way of the sightline. What lets the
    /// light through, such as glass, smoke and sparks, hides nothing and never does.
    bool Fades(const DrawItem& item, const SceneObject& owner) const;

    /// Its rays spread from `position`, as the sun's do not.
    bool IsPerspective() const { return _isPerspective; }

    Vec3 position;
    Quat rotation;
    Mat4 viewProjection;
    LayerMask layers;
    /// Scales the distances at which small scenery disappears.
    float detailRange = 1.0f;
    /// Meshes that have lighter stand-ins draw those while they are near.
    bool lightMeshes = false;
    /// Only how far things are is drawn from it, as into a shadow map: it needs no textures.
    bool depthOnly = false;
    std::optional<Sightline> sightline;

private:
    /// Whether the box, grown by a reach either way, meets the sightline: whatever may fade.
    bool IsInTheWay(const Bounds& bounds) const;
    /// Whether any point of the box is one that fading thins: within that reach of the line, as a
    /// ball rather than a box, or right at the eye.
    bool MayBeSeenThrough(const Bounds& bounds) const;

    bool _isPerspective;
    std::array<Vec4, 6> _planes;
};

} // namespace korvath
