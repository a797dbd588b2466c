#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/collider_tree.h"
#include "engine/physics/contact_listeners.h"
#include "engine/physics/notify_listeners.h"

#include <limits>
#include <optional>

namespace korvath {

/// A capsule that walks: it slides along walls, climbs steps and gentle slopes, and is moved by
/// nothing but `Move`. It is also a collider that queries, triggers and other characters meet.
///
/// When the object tilts, the capsule's centre goes with it but the capsule stays upright. Which
/// layers stop it is up to the collision matrix.
///
/// However its object is placed or turned, other than by its own moves, the capsule never ends a
/// frame inside solid scenery: before the frame is animated it leaves what it was put in, by the
/// shortest way out (see KeepOutOfSolids).
class CharacterController final : public CapsuleCollider {
public:
    /// Moves the object at once, as far as the way is free. No speed passes through a wall.
    /// Afterwards each IControllerHitListener on the object hears what was run into.
    /// Does nothing while the controller is disabled or its object inactive.
    void Move(Vec3 offset);
    /// Moves as `Move` does, unless the capsule is inside something that a move would take it out
    /// of: then does nothing and answers false. When it moves, a move by nothing just before
    /// would have changed nothing, so this may stand for both.
    bool MoveIfClear(Vec3 offset);
    /// One frame of walking at a horizontal `velocity` while falling under the world's gravity.
    void SimpleMove(Vec3 velocity);
    /// Moves the object out of the solid scenery that the capsule is inside, if any, by the
    /// shortest way; other characters are left to the nudges of `Move`. Answers whether it moved.
    /// The physics world asks this in every frame of each character whose capsule has been placed,
    /// turned or resized since it last moved or was asked.
    bool KeepOutOfSolids();
    /// Whether the capsule is where, and as large as, its last move or check left it.
    bool IsSettled() const;

    /// Whether the last move pressed the capsule down onto something.
    bool IsGrounded() const { return _isGrounded; }
    bool IsSolid() const override { return detectCollisions && !IsTrigger(); }

    float slopeLimit = 45.0f; ///< Degrees. Anything steeper is a wall.
    float stepOffset = 0.3f;  ///< The highest step that it walks up.
    float skinWidth = 0.02f;  ///< The gap kept around the capsule, so it hovers this high.
    /// When off, others pass through this character. Its own moves are still stopped.
    bool detectCollisions = true;
    /// Whether a move first pushes the capsule out of whatever it has been placed inside.
    bool enableOverlapRecovery = true;

private:
    friend class PhysicsWorld;

    ConvexShape MakeShape() const override;
    void Settle();
    /// A move; false, having done nothing, if `mustBeClear` and the capsule is inside something.
    bool Run(Vec3 offset, bool mustBeClear);

    bool _isGrounded = false;
    /// The capsule as the last move or check left it.
    ConvexShape _settled;
    float _fallSpeed = 0.0f;
    /// Worked out from the slope limit, which it was last worked out from.
    float _minUpright = 0.0f;
    float _minUprightSlopeLimit = std::numeric_limits<float>::quiet_NaN();
    KeptListeners<IControllerHitListener> _hitListeners;
    /// The face across a dent narrower than the capsule, such as between two crates set a little
    /// apart, that the capsule last came out of, and where it came out: it glides along that face
    /// until it has passed the dent, rather than sink back in at the next step.
    std::optional<Vec3> _dentFace;
    Vec3 _dentExit{0.0f};
    /// The scenery round the places this character has lately moved from.
    ColliderTreeNeighbourhood _scenery;
};

} // namespace korvath
