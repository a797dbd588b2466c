#pragma once

#include <array>

#include "engine/camera/virtual_camera.h"

namespace korvath {

/// A ring round the followed object, in metres.
struct Orbit {
    float height = 0.0f;
    float radius = 0.0f;

    bool operator==(const Orbit&) const = default;
};

/// Circles its target on a smooth surface through three orbits: top, middle and bottom.
class FreeLookCamera final : public VirtualCameraBase {
public:
    /// What the camera does at one orbit; between orbits the two nearest are blended.
    struct Rig {
        CameraAim aim{.offset = {0.0f, 1.4f, 0.0f}};
        CameraNoise noise;
    };

    std::array<Orbit, 3> orbits{{{6.0f, 3.5f}, {2.8f, 5.5f}, {0.5f, 3.5f}}};
    std::array<Rig, 3> rigs;
    /// The heading in which the camera looks, in degrees: 0 is +z and 90 is +x.
    CameraAxis xAxis;
    /// 0 is the bottom orbit, 0.5 the middle and 1 the top.
    CameraAxis yAxis{.value = 0.5f, .speed = 1.0f, .min = 0.0f, .max = 1.0f, .wraps = false};

    /// Where the walls leave the lens no room on its orbit behind the followed object, as in a
    /// corner, turns the heading to the nearest one that does, if any: for a fresh start of play
    /// in the same place, which would otherwise begin looking down from over his head.
    void FaceRoom();

private:
    void Solve(float seconds, bool settled) override;
    CameraNoise Noise() const override { return BlendedRig().noise; }
    Rig BlendedRig() const;
    /// From the followed object to the camera.
    Vec3 OrbitOffset() const { return OrbitOffset(xAxis.value); }
    Vec3 OrbitOffset(float heading) const;

    Vec3 _lastOffset;
};

} // namespace korvath
