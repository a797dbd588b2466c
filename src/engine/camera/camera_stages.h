#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

/// The pieces that virtual cameras are put together from.
namespace korvath {

/// The share of a gap that closes in `seconds`, when nearly all of it closes in `dampingSeconds`.
float DampedShare(float dampingSeconds, float seconds);

/// Degrees by which a view along `direction` looks down: negative above the horizon.
float PitchBelowHorizon(Vec3 direction);
/// The same heading, looking down no more steeply than `steepest` degrees.
Quat WithPitchAtMost(Quat rotation, float steepest);

/// A value that the player steers.
struct CameraAxis {
    float value = 0.0f;
    /// Keeps acting in every frame until it is set back to zero.
    float inputValue = 0.0f;
    /// Change a second for an input of 1. Negative inverts the axis.
    float speed = 60.0f;
    /// The input is a distance, such as the mouse's travel: `speed` is then the change a frame.
    bool perFrame = false;
    float min = -180.0f;
    float max = 180.0f;
    bool wraps = true;

    void Advance(float seconds);
};

/// Turns the camera to keep a point at one place on the screen.
struct CameraAim {
    Vec3 offset;            ///< From the target to that point, along the world's axes.
    Vec2 screenPlace{0.5f}; ///< From the bottom left corner.
    /// The share of the screen in which the point may wander before the camera turns.
    float deadZoneWidth = 0.0f;
    float deadZoneHeight = 0.0f;
    float damping = 0.0f; ///< Seconds. However long, the point never leaves the screen.

    /// The rotation that puts what lies along `direction` exactly in its place.
    Quat Ideal(Vec3 direction, float fieldOfView) const;
    Quat Follow(Quat current, Vec3 direction, float fieldOfView, float seconds) const;
};

/// `rotation` turned about the vertical by `share` of the way to `heading` (degrees, as
/// `CameraAim` counts them), and tipped by as much of the way to where what lies along `direction`
/// stands at `aim`'s height in the picture. It turns back towards `rotation` only as far as keeps
/// that point within `sideways` degrees of the picture's middle, and in front of the lens.
Quat TurnedToHeading(Quat rotation, float heading, float share, Vec3 direction,
                     const CameraAim& aim, float fieldOfView, float sideways);

/// Shakes the picture without moving the camera's object.
struct CameraNoise {
    float amplitudeGain = 0.0f; ///< About a degree for each unit.
    float frequencyGain = 0.0f; ///< About five shakes a second for each unit.
};

/// What keeps a camera on the near side of whatever would come between it and its subject.
struct CameraAvoidance {
    LayerMask layers;      ///< Empty turns it off.
    float radius = 0.32f;  ///< Must hold the near plane, and fit inside the subject's capsule.
    float recovery = 0.7f; ///< Seconds to move back out. Moving in is instant.
    float margin = 0.1f;   ///< Metres left between the lens's sphere and what stopped it.
    /// Metres. What is no wider than this either way, such as a tree's trunk, does not pull the
    /// lens in: the lens passes it, and the picture fades it out.
    float thin = 1.0f;
    /// Metres from the subject. Nearer than its body's radius and the near plane, the lens would
    /// see into the subject.
    float closest = 0.9f;
    /// Metres. Pulled in nearer than this, the lens rises over the subject to look down past it,
    /// up to `rise` metres when pulled right in.
    float comfort = 2.6f;
    float rise = 1.7f;
    /// Degrees below the horizon. Pulled in or raised by what stands behind the subject, the view
    /// looks down no more steeply than this, nor than it would from where it wants to be, so that
    /// what lies ahead of the subject stays in the picture. Above about 32 the ground 20 m ahead
    /// drops out of the top of a 55-degree picture.
    float steepest = 30.0f;
    /// Degrees. Sent up a wall, the lens keeps within this of the vertical through the way it
    /// wanted, so that a view along the steered heading still has the subject near its middle.
    float aside = 20.0f;
    /// How many physics queries it has made, for weighing its cost.
    mutable std::uint64_t queries = 0;

    /// How steeply a view along `ahead` may look down at `subject`, who stands on `feet`, from
    /// `lens`, when it wants to be at `wanted`: he stays inside a picture `fieldOfView` degrees
    /// high.
    float SteepestFrom(Vec3 subject, Vec3 feet, Vec3 wanted, Vec3 lens, Vec3 ahead,
                       float fieldOfView) const;

    /// A way out for the lens: straight on until something stops it, then on along the face that
    /// it met, as far as the rest of the way reaches along that face.
    struct Path {
        Vec3 start;
        Vec3 bend;
        Vec3 end;

        float Length() const { return Distance(start, bend) + Distance(bend, end); }
        /// The point that far along it, or its end.
        Vec3 At(float length) const;
    };

    /// Metres that the lens can travel from `from` toward `to`.
    float ClearDistance(Vec3 from, Vec3 to) const;
    /// `way`, turned up out of a wall that stands in it nearer than `closest`: the part of it that
    /// points into the wall turns upwards, as little of it as leaves `closest` metres clear. A
    /// heading that turns steadily into the wall thus carries the lens steadily up the wall and
    /// over the subject, never onto his head.
    Vec3 Fold(Vec3 from, Vec3 way) const;
    /// `folded`, a way turned up out of a wall whose level normal is `normal`, turned on about
    /// that normal towards the vertical until it stands within `aside` of `wanted`'s vertical.
    Vec3 Upright(Vec3 folded, Vec3 wanted, Vec3 normal) const;
    /// The way out from `from` along `way`. It bends only where the end still sees `from`.
    Path Route(Vec3 from, Vec3 way) const;
    /// Whether the lens would be inside something that it keeps out of.
    bool Encloses(Vec3 lens) const;
    /// Whether nothing that it keeps out of lies between the two, and the lens is not too near.
    bool Sees(Vec3 subject, Vec3 lens) const;

private:
    struct Stop {
        float distance = 0.0f;
        std::optional<Vec3> normal; ///< Of what stopped it, if anything did.
    };
    Stop Cast(Vec3 from, Vec3 to) const;
    bool IsThin(const Collider& collider) const;
};

/// Keeps a clear line from a subject to the lens: pulls in at once to just short of what is in
/// the way, and eases back out once the way clears. What is not in `layers` is passed through.
class CameraClearance {
public:
    /// The lens's place, eased from the last frame's unless `settled` is false.
    Vec3 Keep(const CameraAvoidance& avoidance, Vec3 subject, Vec3 wanted, float seconds,
              bool settled);
    /// Where the lens would be with the present rise, without easing.
    Vec3 Clear(const CameraAvoidance& avoidance, Vec3 subject, Vec3 wanted) const;

private:
    struct Goal {
        Vec3 away; ///< From the subject to the wanted place, at least `closest` long.
        CameraAvoidance::Path level; ///< The way out from the subject itself.
        float lift = 0.0f;
        float ceiling = 0.0f; ///< How far the lens could rise, up to `rise`.
        bool folded = false;  ///< Turned up a wall, the way goes straight, never along a face.
    };
    /// As far along `way` from `from` as is clear.
    static CameraAvoidance::Path Straight(const CameraAvoidance& avoidance, Vec3 from, Vec3 way);
    /// The direction nearest `way` in which the lens has `closest` metres of room, if any.
    static std::optional<Vec3> RoomiestNear(const CameraAvoidance& avoidance, Vec3 subject,
                                            Vec3 way);
    static Goal Aim(const CameraAvoidance& avoidance, Vec3 subject, Vec3 wanted);
    /// The way out from `lift` over the subject; raises `lift` at once where the lens would
    /// otherwise be too near.
    static CameraAvoidance::Path RouteAt(const CameraAvoidance& avoidance, Vec3 subject,
                                         const Goal& goal, float& lift);

    float _lift = 0.0f;
    float _share = 1.0f;
};

} // namespace korvath
