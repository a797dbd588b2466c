#include "engine/physics/character_controller.h"

#include "engine/core/time.h"
#include "engine/physics/contact_listeners.h"
#include "engine/physics/notify_listeners.h"
#include "engine/physics/physics_world.h"
#include "engine/reflection/describe.h"

#include <cstring>

namespace korvath {
namespace {

constexpr float shortestMove = 1e-5f;
constexpr int maxSlides = 4;
/// Characters that overlap part over several moves, which looks like a nudge and not a jump.
constexpr float maxNudge = 0.04f;
/// Edges whose normals lie within 40 degrees of the face that they make together form a dent that
/// a capsule slides out of; deeper ones hold it, as a corner does.
constexpr float shallowestDentCosine = 0.766f;
/// Of the move, the least part along such a face that carries the capsule out of its dent: a push
/// within three degrees of square stays put rather than rock in and out.
constexpr float leastDentSlideShare = 0.05f;
/// Covers the rounding of a box moved with the capsule, and more.
constexpr float boundsRounding = 1e-3f;

Vec3 AlongPlane(Vec3 vector, Vec3 normal) {
    return vector - normal * std::min(glm::dot(vector, normal), 0.0f);
}

bool IsCharacter(const Collider& collider) {
    return dynamic_cast<const CharacterController*>(&collider) != nullptr;
}

Bounds TurnedBoxRound(const ConvexShape& shape) {
    const glm::mat3 turn = glm::mat3_cast(shape.rotation);
    Vec3 reach(shape.radius);
    for (int axis = 0; axis < 3; ++axis) {
        reach += glm::abs(turn[axis]) * shape.halfExtents[axis];
    }
    return {shape.center - reach, shape.center + reach};
}

/// A box round the shape, found more quickly than its own bounds, which it may exceed a little.
/// Asked for every obstacle of every move, and mostly of shapes that stand square.
[[gnu::always_inline]] inline Bounds BoxRound(const ConvexShape& shape) {
    // Characters never turn their capsules.
    if (shape.rotation.x != 0.0f || shape.rotation.y != 0.0f || shape.rotation.z != 0.0f) {
        return TurnedBoxRound(shape);
    }
    const Vec3 reach = shape.halfExtents + shape.radius;
    return {shape.center - reach, shape.center + reach};
}

/// Whether the boxes stay more than `margin` apart.
bool AreApart(const Bounds& one, const Bounds& other, float margin) {
    return glm::any(glm::lessThan(one.max + margin, other.min)) ||
           glm::any(glm::lessThan(other.max + margin, one.min));
}

bool SameBits(Vec3 a, Vec3 b) {
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}

struct Obstacle {
    Collider* collider;
    Bounds bounds;
    /// Measured from where the capsule was at the last check for overlaps, if it was near.
    std::optional<ShapeContact> gap;
};

/// One move of a capsule, made in three passes: up, sideways, down. Lifting the capsule by the step
/// height for the sideways pass is what carries it over kerbs.
class CapsuleMove {
public:
    /// `obstacles` is only room to work in; `hits` is emptied and then filled with what is met.
    /// `minUpright` is the least upward part of the normal of a surface that it may walk on.
    CapsuleMove(const CharacterController& controller, float minUpright,
                ColliderTreeNeighbourhood& scenery, std::vector<Obstacle>& obstacles,
                std::vector<Collision>& hits, std::optional<Vec3>& dentFace, Vec3& dentExit)
        : _controller(controller), _scenery(scenery), _capsule(controller.Shape()),
          _minUpright(minUpright), _obstacles(obstacles), _hits(hits), _dentFace(dentFace),
          _dentExit(dentExit) {
        _capsule.radius += controller.skinWidth;
        const Bounds bounds = BoxRound(_capsule);
        _boundsLow = bounds.min - _capsule.center;
        _boundsHigh = bounds.max - _capsule.center;
    }

    /// False, with nothing done, if `mustBeClear` and the capsule first has to leave something.
    bool Run(Vec3 offset, bool mustBeClear) {
        const std::optional<Vec3> nudge = RecoverFromOverlaps(glm::length(offset), mustBeClear);
        if (!nudge) {
            return false;
        }
        const Vec3 sideways = Horizontal(offset) + *nudge;
        const Vec3 start = _capsule.center;
        const bool isWalking = glm::length(sideways) > shortestMove;
        const bool mayStep = isWalking && offset.y <= 0.0f;
        if (!RunPasses(sideways, offset.y, mayStep ? _controller.stepOffset : 0.0f)) {
            _capsule.center = start;
            RunPasses(sideways, offset.y, 0.0f);
        }
        return true;
    }

    Vec3 Center() const { return _capsule.center; }
    bool IsGrounded() const { return _isGrounded; }

    /// Leaves the solid scenery that the capsule is inside, each piece by the shortest way out.
    void LeaveScenery() {
        for (int attempt = 0; attempt < maxSlides; ++attempt) {
            GatherObstacles(0.0f);
            const Vec3 before = _capsule.center;
            for (const Obstacle& obstacle : _obstacles) {
                if (IsCharacter(*obstacle.collider) ||
                    AreApart(BoundsAt(_capsule.center), obstacle.bounds, boundsRounding)) {
                    continue;
                }
                const ShapeContact gap = Separation(_capsule, obstacle.collider->Shape());
                const float depth = -gap.distance;
                if (depth >= 1e-3f &&
                    (depth <= _controller.skinWidth || _controller.enableOverlapRecovery)) {
                    _capsule.center += gap.normal * depth;
                }
            }
            if (_capsule.center == before) {
                return;
            }
        }
    }

private:
    struct Blocker {
        Collider* collider;
        ShapeContact contact;
    };

    void GatherObstacles(float moveLength) {
        ConvexShape reach = _capsule;
        reach.radius += moveLength + _controller.stepOffset + maxNudge;
        const SceneObject& object = _controller.Object();
        PhysicsWorld& world = PhysicsWorld::Current();
        // Filled and read here only, so every move shares one allocation.
        thread_local std::vector<Collider*> candidates;
        world.Candidates(reach.WorldBounds(), Vec3(0.0f),
                         world.InteractingLayers(object.GetLayer()), candidates, _scenery);
        _obstacles.clear();
        for (Collider* collider : candidates) {
            if (collider->IsSolid() && !collider->Object().IsInside(object)) {
                _obstacles.push_back({collider, BoxRound(collider->Shape()), std::nullopt});
            }
        }
    }

    /// The capsule's box, as if it stood at `center`; a little wide for the rounding.
    Bounds BoundsAt(Vec3 center) const { return {center + _boundsLow, center + _boundsHigh}; }

    /// Leaves scenery at once. Answers with the nudge away from other characters, which is made
    /// part of the move so that it cannot push the capsule into a wall. Answers nothing if
    /// `mustBeClear` and there is anything to leave.
    std::optional<Vec3> RecoverFromOverlaps(float moveLength, bool mustBeClear) {
        Vec3 nudge(0.0f);
        for (int attempt = 0; attempt < maxSlides; ++attempt) {
            GatherObstacles(moveLength);
            const Vec3 before = _capsule.center;
            nudge = Vec3(0.0f);
            for (Obstacle& obstacle : _obstacles) {
                // Whatever lies clear of the capsule's box cannot overlap it.
                if (AreApart(BoundsAt(_capsule.center), obstacle.bounds, boundsRounding)) {
                    continue;
                }
                const ShapeContact gap = Separation(_capsule, obstacle.collider->Shape());
                obstacle.gap = gap;
                const float depth = -gap.distance;
                if (depth < 1e-3f ||
                    (depth > _controller.skinWidth && !_controller.enableOverlapRecovery)) {
                    continue;
                }
                if (mustBeClear) {
                    return std::nullopt;
                }
                if (IsCharacter(*obstacle.collider)) {
                    nudge += DirectionAwayFrom(*obstacle.collider) * std::min(depth, maxNudge);
                } else {
                    _capsule.center += gap.normal * depth;
                }
            }
            if (_capsule.center == before) {
                _gapsCenter = before;
                break;
            }
        }
        return nudge;
    }

    Vec3 DirectionAwayFrom(const Collider& character) const {
        const Vec3 away = Horizontal(_capsule.center - character.Shape().center);
        return glm::length(away) > 1e-4f ? glm::normalize(away) : axis::Right;
    }

    /// False when the lift has carried the capsule onto something that it may not climb.
    bool RunPasses(Vec3 sideways, float rise, float step) {
        _hits.clear();
        _isGrounded = false;
        const float startHeight = _capsule.center.y;
        if (rise > 0.0f) {
            Slide(axis::Up * rise);
        }
        const float lift = step > 0.0f ? Advance(axis::Up, step).first : 0.0f;
        MoveSideways(sideways);

        const float drop = lift + std::max(-rise, 0.0f);
        if (drop <= 0.0f) {
            return true;
        }
        const auto [fallen, floor] = Advance(axis::Down, drop);
        if (!floor) {
            return true;
        }
        Record(*floor);
        _isGrounded = true;
        if (CanStandOn(*floor, startHeight, glm::length(sideways))) {
            return true;
        }
        if (lift > 0.0f && _capsule.center.y > startHeight + 1e-3f) {
            return false;
        }
        Slide(axis::Down * (drop - fallen));
        return true;
    }

    /// Whether the contact is with a gentle slope, or with the edge of a step being walked over.
    bool CanStandOn(const Blocker& floor, float startHeight, float stride) const {
        if (IsCharacter(*floor.collider)) {
            return false;
        }
        const ShapeContact& contact = floor.contact;
        const Vec3 inside = contact.point - Horizontal(contact.normal) * 0.02f;
        const auto top =
            CastRay(inside + axis::Up * 0.1f, axis::Down, 0.2f, floor.collider->Shape());
        if (top && glm::dot(top->normal, contact.normal) > 0.999f) {
            return contact.normal.y >= _minUpright;
        }
        const float soles = startHeight - _capsule.halfExtents.y - _capsule.radius;
        const bool isLowEnough = contact.point.y - soles <= _controller.stepOffset + 1e-3f;
        const bool isStep = top && top->normal.y >= _minUpright && stride > shortestMove;
        return isLowEnough && (isStep || contact.normal.y >= _minUpright);
    }

    void MoveSideways(Vec3 offset) {
        GlideAlongDent(offset);
        const Vec3 intended = offset;
        std::optional<Vec3> lastSide;
        bool hasLeftDent = false;
        for (int slide = 0; slide < maxSlides; ++slide) {
            const auto blocker = AdvanceBy(offset);
            if (!blocker) {
                return;
            }
            Vec3 normal = blocker->contact.normal;
            const bool isSide = normal.y < _minUpright && glm::length(Horizontal(normal)) > 1e-3f;
            if (isSide) {
                // A steep or overhanging surface turns the capsule aside, never up or down.
                normal = glm::normalize(Horizontal(normal));
                offset = Horizontal(offset);
            }
            if (isSide && !IsCharacter(*blocker->collider)) {
                if (const std::optional<Vec3> round =
                        RoundPost(*blocker->collider, normal, offset)) {
                    offset = *round;
                    lastSide.reset();
                    continue;
                }
            }
            if (lastSide && isSide && !hasLeftDent) {
                if (const std::optional<Vec3> face = LeaveDent(*lastSide, normal, intended)) {
                    hasLeftDent = true;
                    lastSide.reset();
                    offset = AlongPlane(Horizontal(intended), *face);
                    continue;
                }
            }
            lastSide = isSide ? std::optional(normal) : std::nullopt;
            offset = AlongPlane(offset, normal);
            if (glm::dot(offset, intended) <= 0.0f) {
                return;
            }
        }
    }

    /// A post narrower than the capsule, as a lamp's or a tree's, that a push meets near square
    /// turns the push aside, round the post by the nearer way, or always the same way when square
    /// at its middle: a wall would hold the capsule there, and a post is no wall to stand against.
    /// Answers the move past its side, as long as the push; nothing for a wider blocker, or one
    /// whose face already carries the capsule round it.
    std::optional<Vec3> RoundPost(const Collider& post, Vec3 normal, Vec3 offset) const {
        const Vec3 push = Horizontal(offset);
        const float length = glm::length(push);
        if (length <= shortestMove || glm::dot(push, normal) >= 0.0f) {
            return std::nullopt;
        }
        const Vec3 across = glm::normalize(Vec3(-push.z, 0.0f, push.x));
        const Bounds box = BoxRound(post.Shape());
        const Vec3 size = box.max - box.min;
        const float width = std::abs(size.x * across.x) + std::abs(size.z * across.z);
        const float slide = glm::length(AlongPlane(push, normal));
        if (width >= 2.0f * _capsule.radius || slide >= 0.5f * length) {
            return std::nullopt;
        }
        // Along the post's face where it is met, as a corner's edge may be met at a slant.
        const float side = glm::dot(_capsule.center - (box.min + box.max) * 0.5f, across);
        const Vec3 way = across * (side < -1e-3f ? -1.0f : 1.0f);
        Vec3 tangent(-normal.z, 0.0f, normal.x);
        tangent = glm::normalize(tangent) * (glm::dot(tangent, way) < 0.0f ? -length : length);
        return tangent;
    }

    /// Two edges a little apart, as of crates set side by side with a gap between them, hold the
    /// rounded capsule in the dent between them, the way along each leading into the other.
    /// There it comes out as far as it sank in, to stand off the face that the two make, and
    /// answers that face to slide along. A real corner, or a push square at the face, holds it.
    std::optional<Vec3> LeaveDent(Vec3 one, Vec3 other, Vec3 intended) {
        const Vec3 face = one + other;
        if (glm::length(face) < 1e-3f) {
            return std::nullopt;
        }
        const Vec3 out = glm::normalize(face);
        const float cosine = glm::dot(one, out);
        const Vec3 along = AlongPlane(Horizontal(intended), out);
        if (cosine < shallowestDentCosine || cosine > 0.9995f ||
            glm::length(along) < leastDentSlideShare * glm::length(intended)) {
            return std::nullopt;
        }
        Advance(out, _capsule.radius * (1.0f - cosine) + 1e-3f);
        _dentFace = out;
        _dentExit = _capsule.center;
        return out;
    }

    /// Over the dent that it last came out of, the capsule keeps to the face across it, while
    /// that face is still there to keep to: a crate may have been broken meanwhile.
    void GlideAlongDent(Vec3& offset) {
        if (!_dentFace) {
            return;
        }
        const float away = glm::length(Horizontal(_capsule.center - _dentExit));
        const float deepest = _capsule.radius * (1.0f - shallowestDentCosine);
        if (away > 2.0f * _capsule.radius || glm::dot(offset, *_dentFace) >= 0.0f) {
            _dentFace.reset();
            return;
        }
        const auto [travelled, face] = Advance(-*_dentFace, deepest + 2e-3f);
        _capsule.center += *_dentFace * travelled;
        if (!face) {
            _dentFace.reset();
            return;
        }
        offset = AlongPlane(offset, *_dentFace);
    }

    void Slide(Vec3 offset) {
        const Vec3 intended = offset;
        for (int slide = 0; slide < maxSlides; ++slide) {
            const auto blocker = AdvanceBy(offset);
            if (!blocker) {
                return;
            }
            const Vec3 normal = blocker->contact.normal;
            const bool isCharacter = IsCharacter(*blocker->collider);
            if (normal.y >= _minUpright && !isCharacter) {
                return;
            }
            if (isCharacter && intended.y < 0.0f) {
                // Nobody comes to rest on another's head.
                offset += DirectionAwayFrom(*blocker->collider) * maxNudge;
            }
            offset = AlongPlane(offset, normal);
            if (glm::dot(offset, intended) < 0.0f) {
                return;
            }
        }
    }

    /// Moves by as much of `offset` as is free, and leaves the rest in it.
    std::optional<Blocker> AdvanceBy(Vec3& offset) {
        const float length = glm::length(offset);
        if (length < shortestMove) {
            return std::nullopt;
        }
        const auto [travelled, blocker] = Advance(offset / length, length);
        offset *= 1.0f - travelled / length;
        if (blocker) {
            Record(*blocker);
        }
        return blocker;
    }

    std::pair<float, std::optional<Blocker>> Advance(Vec3 direction, float distance) {
        // A sweep stops short of an obstacle only once the gap has closed to almost nothing, and
        // each of its steps goes at least as far as the gap then is. So one that never comes
        // within `margin` of an obstacle's box would find nothing, in no more steps than a sweep
        // may take.
        const float margin = std::max(0.05f, distance / 16.0f);
        const Bounds start = BoundsAt(_capsule.center);
        const Bounds end = BoundsAt(_capsule.center + direction * distance);
        const Bounds swept{glm::min(start.min, end.min), glm::max(start.max, end.max)};
        const bool hasGaps = _gapsCenter && SameBits(*_gapsCenter, _capsule.center);
        std::optional<Blocker> nearest;
        for (const Obstacle& obstacle : _obstacles) {
            if (AreApart(swept, obstacle.bounds, margin)) {
                continue;
            }
            const ConvexShape& shape = obstacle.collider->Shape();
            const auto contact = hasGaps && obstacle.gap
                                     ? Sweep(_capsule, direction, distance, shape, *obstacle.gap)
                                     : Sweep(_capsule, direction, distance, shape);
            if (contact && (!nearest || contact->distance < distance)) {
                nearest = Blocker{obstacle.collider, *contact};
                distance = contact->distance;
            }
        }
        _capsule.center += direction * distance;
        return {distance, nearest};
    }

    void Record(const Blocker& blocker) {
        const auto isSame = [&](const Collision& hit) { return &hit.collider == blocker.collider; };
        if (std::ranges::none_of(_hits, isSame)) {
            _hits.push_back({*blocker.collider, blocker.contact.point, blocker.contact.normal});
        }
    }

    const CharacterController& _controller;
    ColliderTreeNeighbourhood& _scenery;
    ConvexShape _capsule;
    float _minUpright;
    Vec3 _boundsLow{0.0f};  ///< Of the capsule's box, from its centre.
    Vec3 _boundsHigh{0.0f}; ///< Of the capsule's box, from its centre.
    std::vector<Obstacle>& _obstacles;
    /// Where the capsule was when the gaps kept with the obstacles were measured.
    std::optional<Vec3> _gapsCenter;
    std::vector<Collision>& _hits;
    std::optional<Vec3>& _dentFace;
    Vec3& _dentExit;
    bool _isGrounded = false;
};

} // namespace

void CharacterController::Move(Vec3 offset) {
    Run(offset, false);
}

bool CharacterController::MoveIfClear(Vec3 offset) {
    return Run(offset, true);
}

bool CharacterController::Run(Vec3 offset, bool mustBeClear) {
    if (Serial() == 0) {
        return true;
    }
    if (!std::isfinite(offset.x + offset.y + offset.z)) {
        throw std::invalid_argument("A character was moved by an offset that is not a number");
    }
    // A move starts no other while it runs, so all can share one allocation.
    thread_local std::vector<Obstacle> obstacles;
    // A listener may move a character while it hears of a hit, so each move takes the list of
    // hits for its own and hands it back when done; a move made meanwhile allocates its own.
    thread_local std::vector<Collision> spareHits;
    std::vector<Collision> hits = std::move(spareHits);
    spareHits.clear();
    if (!SameBits(Vec3(slopeLimit), Vec3(_minUprightSlopeLimit))) {
        _minUprightSlopeLimit = slopeLimit;
        _minUpright = std::cos(glm::radians(slopeLimit)) - 1e-3f;
    }
    CapsuleMove move(*this, _minUpright, _scenery, obstacles, hits, _dentFace, _dentExit);
    if (!move.Run(offset, mustBeClear)) {
        spareHits = std::move(hits);
        return false;
    }
    _isGrounded = move.IsGrounded();
    if (const Vec3 moved = move.Center() - Shape().center; moved != Vec3(0.0f)) {
        Object().SetPosition(Object().Position() + moved);
    }
    Settle();
    for (const Collision& hit : hits) {
        _hitListeners.Call(Object(), [&](IControllerHitListener& listener) {
            listener.OnControllerColliderHit(hit);
        });
    }
    spareHits = std::move(hits);
    return true;
}

void CharacterController::SimpleMove(Vec3 velocity) {
    const float deltaTime = Time::Delta();
    _fallSpeed -= PhysicsWorld::Current().Gravity().y * deltaTime;
    Move(Vec3(velocity.x, -_fallSpeed, velocity.z) * deltaTime);
    if (_isGrounded) {
        _fallSpeed = 0.0f;
    }
}

bool CharacterController::KeepOutOfSolids() {
    if (Serial() == 0) {
        return false;
    }
    thread_local std::vector<Obstacle> obstacles;
    thread_local std::vector<Collision> hits;
    CapsuleMove move(*this, _minUpright, _scenery, obstacles, hits, _dentFace, _dentExit);
    move.LeaveScenery();
    const Vec3 moved = move.Center() - Shape().center;
    if (moved != Vec3(0.0f)) {
        Object().SetPosition(Object().Position() + moved);
    }
    Settle();
    return moved != Vec3(0.0f);
}

bool CharacterController::IsSettled() const {
    const ConvexShape& now = Shape();
    return SameBits(now.center, _settled.center) && now.radius == _settled.radius &&
           SameBits(now.halfExtents, _settled.halfExtents);
}

void CharacterController::Settle() {
    _settled = Shape();
}

ConvexShape CharacterController::MakeShape() const {
    ConvexShape capsule = CapsuleCollider::MakeShape();
    capsule.rotation = Quat(1.0f, 0.0f, 0.0f, 0.0f);
    return capsule;
}

KORVATH_DESCRIBE(CharacterController) {
    type.Field("slopeLimit", &Self::slopeLimit)
        .Field("stepOffset", &Self::stepOffset)
        .Field("skinWidth", &Self::skinWidth)
        .Field("detectCollisions", &Self::detectCollisions)
        .Field("enableOverlapRecovery", &Self::enableOverlapRecovery);
}

} // namespace korvath
