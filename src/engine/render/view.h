#pragma once

#include <array>
#include <optional>

#include "engine/core/geometry.h"
#include "engine/scene/layers.h"

namespace korvath {

class SceneObject;

/// One look at the scene: a camera's, the sun's or a probe's.
class View {
public:
    View(Vec3 position, Quat rotation, const Mat4& projection, LayerMask layers);

    /// False only if no part of the box can be in sight.
    bool Sees(const Bounds& bounds) const;
    /// Whether the box comes near enough to the line from the eye to `subject` to fade.
    bool IsInTheWay(const Bounds& bounds) const;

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
    /// Small scenery between it and the eye, or right at the eye, fades out of the way.
    std::optional<Vec3> subject;
    /// Figures, such as those that a fight brings between the lens and the hero, fade so too when
    /// they come into that way; those under `subjectBody` do not.
    bool figuresFade = false;
    /// For the frame that the view is drawn in, or none.
    const SceneObject* subjectBody = nullptr;
    /// Where only meshes as thin as a post fade so: those that the camera passes rather than stop.
    LayerMask thinFadingLayers;

private:
    bool _isPerspective;
    std::array<Vec4, 6> _planes;
};

} // namespace korvath
