/*
 * Draws all its randomness from NextBits, which advances a single 64-bit state without locking, so
 * results depend on the seed and on the order and number of draws. Adding or removing a draw
 * shifts what later callers of the same generator receive.
 */
#include "engine/core/random.h"

#include "engine/core/engine.h"

#include <cmath>
#include <fmt/format.h>

namespace korvath {

Random& Random::Shared() {
    return Engine::Get<Random>();
}

Random& Random::Cosmetic() {
    return Engine::Get<CosmeticRandom>();
}

std::uint64_t Random::NextBits() {
    // SplitMix64.
    std::uint64_t bits = _state += 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
}

float Random::Value() {
    // Keeps 24 bits, as many as a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(NextBits() >> 40) * 0x1p-24f;
}

double Random::DoubleValue() {
    return static_cast<double>(NextBits() >> 11) * 0x1p-53;
}

float Random::Range(float low, float high) {
    return LerpUnclamped(low, high, Value());
}

int Random::Range(int low, int high) {
    // 64 bits hold the difference of any two ints. A `high` below `low` counts down: Range(5, 2)
    // gives 5, 4 or 3.
    const std::int64_t span = std::int64_t{high} - low;
    const auto offset = static_cast<std::int64_t>(Index(static_cast<std::size_t>(std::abs(span))));
    return static_cast<int>(span < 0 ? low - offset : low + offset);
}

// An empty list does not advance the generator.
std::size_t Random::Index(std::size_t count) {
    return count == 0 ? 0 : NextBits() % count;
}

Vec2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, 2.0f * Pi);
    // Area grows with the square of the radius, so without the root points would crowd the centre.
    return Vec2{std::cos(angle), std::sin(angle)} * std::sqrt(Value());
}

Vec3 Random::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vec3 Random::OnUnitSphere() {
    // Equal bands of height have equal area on a sphere, so an even height spreads points evenly.
    const float height = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * Pi);
    const float radius = std::sqrt(1.0f - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

std::string Random::Guid() {
    const std::uint64_t high = NextBits();
    // Shifting `low` by 50 leaves 14 bits, so 0x8000 makes the fourth group start with 8, 9, a or
    // b.
    const std::uint64_t low = NextBits();
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, high >> 16 & 0xffff,
                       high & 0xfff, 0x8000 | low >> 50, low & 0xffffffffffff);
}

} // namespace korvath
