#pragma once

#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include <vector>

// Small behaviours for the authors of levels and screens to put on their objects.

namespace korvath {

class LineRenderer;
class Material;
class ReflectionProbe;

/// Gives reflective materials the two probes nearest to its object, mixed by where it is between
/// them. It needs two probes in the scene.
class ProbeBlender final : public Component {
public:
    std::vector<AssetRef<Material>> AffectedMaterials;
    int blendPerSecond = 60;

private:
    void OnStart() override;
    /// Blends while the frames are seen, and at once when somebody starts to look.
    Routine KeepBlending();
    void BlendNearest();
    void Blend(const ReflectionProbe& nearest, const ReflectionProbe& second) const;

    std::vector<Handle<ReflectionProbe>> _probes;
};

/// Makes the radii in the material of the Image on its object swell and shrink in turn.
class EllipsePropertySetter final : public Component {
public:
    float speed = 1.0f; ///< Radians a second.

private:
    void OnUpdate() override;
};

/// Rounds the corners of the Image on its object by the value of a slider on or below it.
class RectPropertySetterBySlider final : public Component {
    void OnUpdate() override;
};

/// Spins its object about its own up axis, once in four seconds.
class Rotator final : public Component {
    void OnUpdate() override;
};

/// A crackling arc between two objects.
class ElectricLine final : public Component {
public:
    Handle<SceneObject> startPoint;
    Handle<SceneObject> endPoint;
    AssetRef<Material> electricMat;
    int pointCount = 0;
    float randomValue = 0.0f;   ///< Metres by which each point may stray from the last.
    float timerTimeout = 0.05f; ///< Seconds for which each shape lasts.
    float scrollSpeed = 0.5f;   ///< Lengths of the texture a second.

private:
    void OnStart() override;
    void OnUpdate() override;
    void Scatter();

    Handle<LineRenderer> _line;
    float _timer = 0.0f;
};

} // namespace korvath
