#pragma once

#include <array>
#include <functional>
#include <optional>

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

    /// Seconds that the heading must rest, unsteered and with the followed object standing about,
    /// before a lens that the walls leave no room on its orbit eases round to the nearest heading
    /// that does: a drag that ends with the orbit in the wall at his back would otherwise leave the
    /// view looking down on him from up the wall until the next drag. Negative never eases.
    float roomRest = 0.7f;
    /// Degrees a second at most by which it then turns.
    float roomTurnSpeed = 150.0f;
    /// While this answers true the heading is never eased round towards room, as for a followed
    /// object that turns with the view and must go on facing the way it was set.
    std::function<bool()> keepsHeading;

private:
    void Solve(float seconds, bool settled) override;
    CameraNoise Noise() const override { return BlendedRig().noise; }
    Rig BlendedRig() const;
    /// From the followed object to the camera.
    Vec3 OrbitOffset() const { return OrbitOffset(xAxis.value); }
    Vec3 OrbitOffset(float heading) const;
    /// The share of the way out to its orbit along `heading` that the lens could travel.
    float RoomAt(float heading) const;
    /// The nearest heading to the present one whose orbit has room, if any.
    std::optional<float> HeadingWithRoom() const;
    /// Turns the heading a little way towards room, once it has rested long enough.
    void EaseTowardRoom(float seconds, bool settled);

    Vec3 _lastOffset;
    float _rested = 0.0f;
    float _restedHeading = 0.0f; ///< As it was left last frame; another value was steered.
    Vec3 _restedAt;              ///< The followed object's position last frame.
    std::optional<float> _roomHeading;
    float _roomSpeed = 0.0f;
};

} // namespace korvath
