/*
 * Computes with numbers, angles, vectors and rotations and keeps no state of its own; the damping
 * functions store their velocity in the caller's variable. Versions for different types share the
 * private templates. Functions of headings use DeltaAngle to place the target within half a turn,
 * then reuse the plain scalar steps. Turning one direction into another goes through Angle for the
 * amount, TurnAxis for the axis and AngleAxis for the rotation.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvath {
namespace {

constexpr float Tiny = 1e-5f;

// Casting an out-of-range double to int is undefined, so the value is clamped first: 3e9 gives
// 2147483647.
int Saturate(double whole) {
    using Limits = std::numeric_limits<int>;
    return std::isnan(whole) ? 0
                             : static_cast<int>(Clamp<double>(whole, Limits::min(), Limits::max()));
}

template <class Vector>
Vector ClampVector(Vector vector, float maxLength) {
    return Length(vector) > maxLength ? Normalized(vector) * maxLength : vector;
}

template <class Vector>
Vector StepTowards(Vector current, Vector target, float maxStep) {
    const float distance = Distance(current, target);
    // The test for zero matters when maxStep is negative, which steps away from the target:
    // without it, equal points would divide by zero.
    if (distance == 0.0f || distance <= maxStep) {
        return target;
    }
    return current + (target - current) / distance * maxStep;
}

// Solves the spring's motion exactly over deltaTime, so a long frame cannot make it unstable. From
// 0 to 10 at rest, with smoothTime 1 and deltaTime 0.5, stiffness is 2, decay 0.368, and offset
// and drift are both -10: the result is 10 - 20 * 0.368 = 2.64, and velocity becomes 7.36.
template <class Value>
Value Spring(Value current, Value target, Value& velocity, float smoothTime, float deltaTime) {
    const float stiffness = 2.0f / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-stiffness * deltaTime);
    const Value offset = current - target;
    const Value drift = (velocity + offset * stiffness) * deltaTime;
    velocity = (velocity - drift * stiffness) * decay;
    return target + (offset + drift) * decay;
}

// Up flattens to almost nothing when the direction is nearly vertical, so Right takes its place
// there.
Vec3 AnyPerpendicular(Vec3 direction) {
    const Vec3 level = ProjectOnPlane(axis::Up, direction);
    return Normalized(Length(level) < 1e-3f ? ProjectOnPlane(axis::Right, direction) : level);
}

// Parallel and opposite directions have no cross product, yet a half turn still needs an axis, and
// any perpendicular one will do.
Vec3 TurnAxis(Vec3 from, Vec3 to) {
    const Vec3 normal = Cross(Normalized(from), Normalized(to));
    return IsZero(normal) ? AnyPerpendicular(from) : normal;
}

} // namespace

int TruncateToInt(double value) {
    return Saturate(std::trunc(value));
}
int FloorToInt(double value) {
    return Saturate(std::floor(value));
}
int CeilToInt(double value) {
    return Saturate(std::ceil(value));
}
// nearbyint follows the current rounding mode, which by default takes 2.5 to 2 and 3.5 to 4;
// RoundHalfAwayToInt gives 3 and 4.
int RoundHalfEvenToInt(double value) {
    return Saturate(std::nearbyint(value));
}
int RoundHalfAwayToInt(double value) {
    return Saturate(std::round(value));
}

// Also works downwards: from 10 to 0, the value 4 gives 0.6.
float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3.0f - 2.0f * t));
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target
                                                 : current + Sign(target - current) * maxStep;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return Spring(current, target, velocity, smoothTime, deltaTime);
}

// The tolerance is relative, about 0.001 near 1000, so zero matches nothing but zero.
bool Approximately(float a, float b) {
    return std::abs(b - a) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

// Flooring handles negatives: -30 with length 360 gives -30 + 360 = 330. The clamp catches
// rounding just past either end, so `length` itself can be returned.
float Repeat(float value, float length) {
    return length == 0.0f ? 0.0f : Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

// Rises to `length` and falls back: with length 3, the value 4 gives 3 - |4 - 3| = 2.
float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, 2.0f * length) - length);
}

// From 350 to 10 the difference of -340 wraps to 20. An exact half turn comes out as +180.
float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360.0f);
    return turn > 180.0f ? turn - 360.0f : turn;
}

float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

// The result is not wrapped: 350 towards 10 with a step of 30 gives 370.
float MoveTowardsAngle(float current, float target, float maxStep) {
    return MoveTowards(current, current + DeltaAngle(current, target), maxStep);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime) {
    return Spring(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime);
}

Vec3 Cross(Vec3 a, Vec3 b) {
    return glm::cross(a, b);
}
bool IsZero(Vec2 vector) {
    return SquaredLength(vector) < Tiny * Tiny;
}
bool IsZero(Vec3 vector) {
    return SquaredLength(vector) < Tiny * Tiny;
}
Vec2 Normalized(Vec2 vector) {
    return IsZero(vector) ? Vec2{} : vector / Length(vector);
}
Vec3 Normalized(Vec3 vector) {
    return IsZero(vector) ? Vec3{} : vector / Length(vector);
}
Vec2 ClampLength(Vec2 vector, float maxLength) {
    return ClampVector(vector, maxLength);
}
Vec3 ClampLength(Vec3 vector, float maxLength) {
    return ClampVector(vector, maxLength);
}
Vec3 Horizontal(Vec3 vector) {
    return {vector.x, 0.0f, vector.z};
}

// Dividing by the squared length means `onto` need not be a unit vector. A zero `onto` gives zero,
// so ProjectOnPlane then returns its vector unchanged.
Vec3 Project(Vec3 vector, Vec3 onto) {
    return IsZero(onto) ? Vec3{} : onto * (Dot(vector, onto) / SquaredLength(onto));
}

Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal) {
    return vector - Project(vector, normal);
}
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep) {
    return StepTowards(current, target, maxStep);
}
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    return StepTowards(current, target, maxStep);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    return Spring(current, target, velocity, smoothTime, deltaTime);
}

float Angle(Vec2 from, Vec2 to) {
    return Angle(Vec3(from, 0.0f), Vec3(to, 0.0f));
}

// atan2 needs no unit vectors and stays accurate near 0 and 180 degrees, where an arccosine loses
// precision.
float Angle(Vec3 from, Vec3 to) {
    if (IsZero(from) || IsZero(to)) {
        return 0.0f;
    }
    return std::atan2(Length(Cross(from, to)), Dot(from, to)) * RadiansToDegrees;
}

float SignedAngle(Vec2 from, Vec2 to) {
    return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 around) {
    return Angle(from, to) * Sign(Dot(around, Cross(from, to)));
}

Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    if (IsZero(from) || IsZero(to)) {
        return Lerp(from, to, t);
    }
    const Vec3 direction = RotateTowards(Normalized(from), to, Angle(from, to) * Clamp01(t));
    return direction * Lerp(Length(from), Length(to), t);
}

// Taking the smaller angle prevents overshoot; a negative maxDegrees turns away from the target.
Vec3 RotateTowards(Vec3 current, Vec3 target, float maxDegrees) {
    return AngleAxis(std::min(Angle(current, target), maxDegrees), TurnAxis(current, target)) *
           current;
}

Quat AngleAxis(float degrees, Vec3 around) {
    return IsZero(around) ? Quat{} : glm::angleAxis(degrees * DegreesToRadians, Normalized(around));
}

Quat Euler(Vec3 degrees) {
    return AngleAxis(degrees.y, axis::Up) * AngleAxis(degrees.x, axis::Right) *
           AngleAxis(degrees.z, axis::Forward);
}

Quat Euler(float x, float y, float z) {
    return Euler(Vec3{x, y, z});
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 basis = glm::mat3_cast(glm::normalize(rotation));
    const Vec3 forward = basis[2];
    const float level = Length(Horizontal(forward));
    Vec3 radians{std::atan2(-forward.y, level), 0.0f, 0.0f};
    if (level > 1e-4f) {
        radians.y = std::atan2(forward.x, forward.z);
        radians.z = std::atan2(basis[0].y, basis[1].y);
    } else {
        // Looking straight up or down, yaw and roll are the same turn: call it all yaw.
        radians.y = std::atan2(-basis[0].z, basis[0].x);
    }
    // Negative angles gain a full turn, but rounding noise above -0.001 becomes 0 instead of
    // almost 360.
    const auto wrap = [](float angle) {
        const float degrees = angle * RadiansToDegrees;
        return degrees < -1e-3f ? degrees + 360.0f : std::max(degrees, 0.0f);
    };
    return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    if (IsZero(forward)) {
        return {};
    }
    forward = Normalized(forward);
    // `up` need not be perpendicular to `forward`, as the true up is rebuilt below. If it is zero
    // or parallel, no right exists and the direct turn from Forward is used.
    const Vec3 right = Normalized(Cross(up, forward));
    if (IsZero(right)) {
        return FromToRotation(axis::Forward, forward);
    }
    return glm::normalize(glm::quat_cast(glm::mat3(right, Cross(forward, right), forward)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    return AngleAxis(Angle(from, to), TurnAxis(from, to));
}
// The conjugate is the inverse only for unit quaternions.
Quat Inverse(Quat rotation) {
    return glm::conjugate(rotation);
}

// A quaternion and its negation are the same rotation; dropping the sign of w picks the shorter
// turn, 0..180.
float Angle(Quat a, Quat b) {
    const Quat turn = Inverse(a) * b;
    return 2.0f * std::atan2(Length(Vec3{turn.x, turn.y, turn.z}), std::abs(turn.w)) *
           RadiansToDegrees;
}

// Negating `to` when the dot product is negative keeps the blend on the short way round.
Quat Lerp(const Quat& from, const Quat& to, float t) {
    t = Clamp01(t);
    return glm::normalize(from * (1.0f - t) + to * (t * Sign(glm::dot(from, to))));
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

// Unlike the vector version, a negative maxDegrees stays at `current`, because Slerp clamps the
// fraction to 0.
Quat RotateTowards(Quat current, Quat target, float maxDegrees) {
    const float angle = Angle(current, target);
    return angle <= maxDegrees || angle == 0.0f ? target
                                                : Slerp(current, target, maxDegrees / angle);
}

// Scaling the rotation's columns and placing the position in the fourth equals multiplying the
// three matrices.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 basis = glm::mat3_cast(rotation);
    return {Vec4(basis[0] * scale.x, 0.0f), Vec4(basis[1] * scale.y, 0.0f),
            Vec4(basis[2] * scale.z, 0.0f), Vec4(position, 1.0f)};
}

} // namespace korvath
