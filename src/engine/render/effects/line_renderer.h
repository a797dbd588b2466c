#pragma once

#include <deque>

#include "engine/core/curve.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace korvath {

/// A band that turns its face to the camera. A texture runs along it once, with u from start to
/// end.
class RibbonRenderer : public Renderer {
public:
    void Collect(const View& view, std::vector<DrawItem>& items) final;

    float widthMultiplier = 0.1f; ///< Metres.
    /// Multiplies the width, from 0 at the start to 1 at the end. No keys means 1.
    Curve widthCurve;
    Color startColor;
    Color endColor;

protected:
    /// The points in the world, from the start to the end.
    virtual std::vector<Vec3> Path() const = 0;
    Material DefaultMaterial() const override;

private:
    Mesh _mesh;
};

/// A line through given points.
class LineRenderer final : public RibbonRenderer {
public:
    std::vector<Vec3> points;
    bool useWorldSpace = true;

private:
    std::vector<Vec3> Path() const override;
};

/// A line that starts at its object and runs back through where that has lately been.
class TrailRenderer final : public RibbonRenderer {
public:
    /// Forgets the way so far, as after a teleport. Enabling it does this too.
    void Clear() { _marks.clear(); }

    float time = 0.3f;              ///< Seconds of game time that a point lasts.
    float minVertexDistance = 0.1f; ///< Metres between points.
    bool emitting = true;

private:
    struct Mark {
        Vec3 position;
        double time;
    };

    void OnEnable() override;
    void OnLateUpdate() override;
    std::vector<Vec3> Path() const override;

    std::deque<Mark> _marks; ///< Newest first.
};

} // namespace korvath
