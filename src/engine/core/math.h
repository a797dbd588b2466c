#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Space is left-handed: +x right, +y up, +z forward. Angles are degrees, and a positive turn about
// +y takes forward to right. Functions of directions accept zero vectors and never return NaN.

namespace korvath {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float DegreesToRadians = Pi / 180.0f;
inline constexpr float RadiansToDegrees = 180.0f / Pi;

namespace axis {
inline constexpr Vec3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Down{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 Back{0.0f, 0.0f, -1.0f};
} // namespace axis

// Conversions to int. They saturate, and give 0 for NaN.
int TruncateToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);
int RoundHalfEvenToInt(double value);
int RoundHalfAwayToInt(double value);

/// Unlike std::clamp, defined when `low` is above `high`.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value < low ? low : (value > high ? high : value);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
/// 1 for zero and above, otherwise -1.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
/// `t` is clamped to 0..1.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
/// Where `value` lies between the two, clamped to 0..1; 0 when they are equal.
float InverseLerp(float from, float to, float value);
float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxStep);
/// A critically damped spring; `velocity` is its state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
bool Approximately(float a, float b);
/// Wraps into 0..length, also from below zero.
float Repeat(float value, float length);
float PingPong(float value, float length);

/// The shortest turn between two headings, in -180..180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxStep);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime);

// These few are inline: the game measures distances all the time.
inline float Length(Vec2 vector) {
    return glm::length(vector);
}
inline float Length(Vec3 vector) {
    return glm::length(vector);
}
inline float SquaredLength(Vec2 vector) {
    return glm::dot(vector, vector);
}
inline float SquaredLength(Vec3 vector) {
    return glm::dot(vector, vector);
}
inline float Distance(Vec2 a, Vec2 b) {
    return glm::distance(a, b);
}
inline float Distance(Vec3 a, Vec3 b) {
    return glm::distance(a, b);
}
inline float Dot(Vec2 a, Vec2 b) {
    return glm::dot(a, b);
}
inline float Dot(Vec3 a, Vec3 b) {
    return glm::dot(a, b);
}
Vec3 Cross(Vec3 a, Vec3 b);
/// Shorter than 1e-5.
bool IsZero(Vec2 vector);
bool IsZero(Vec3 vector);
/// Zero for a vector that IsZero.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);
Vec2 ClampLength(Vec2 vector, float maxLength);
Vec3 ClampLength(Vec3 vector, float maxLength);
/// The vector with its y set to 0.
Vec3 Horizontal(Vec3 vector);
Vec3 Project(Vec3 vector, Vec3 onto);
Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);
/// 0..180.
float Angle(Vec2 from, Vec2 to);
float Angle(Vec3 from, Vec3 to);
/// -180..180, positive from +x towards +y.
float SignedAngle(Vec2 from, Vec2 to);
/// -180..180, positive for a positive turn about `around`.
float SignedAngle(Vec3 from, Vec3 to, Vec3 around);
/// Turns the direction evenly and blends the length. `t` is clamped.
Vec3 Slerp(Vec3 from, Vec3 to, float t);
/// Turns `current` towards `target`, keeping its length.
Vec3 RotateTowards(Vec3 current, Vec3 target, float maxDegrees);

Quat AngleAxis(float degrees, Vec3 around);
/// Turns about z, then x, then y.
Quat Euler(Vec3 degrees);
Quat Euler(float x, float y, float z);
/// The inverse of Euler, each angle in 0..360.
Vec3 ToEuler(Quat rotation);
/// The rotation whose forward is `forward`; none when that is zero.
Quat LookRotation(Vec3 forward, Vec3 up = axis::Up);
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Inverse(Quat rotation);
float Angle(Quat a, Quat b);
/// Both take the short way round and clamp `t`.
Quat Lerp(const Quat& from, const Quat& to, float t);
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat current, Quat target, float maxDegrees);

/// Scales, then rotates, then translates.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

} // namespace korvath
