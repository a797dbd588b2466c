/*
 * Works out where each unit of a wave stands, in three layouts: full rings, a fan within a sector,
 * and rows. Each scheme walks its circles or lines in order, taking the units they hold off the
 * index until it falls within one, so the order of the list decides which fills first. Nothing is
 * kept between calls: a place follows from the arguments and the tuning fields, plus the random
 * offset where one is asked for. The describe blocks at the end list those fields by name.
 */
#include "levels/spawning/spawn_schemes.h"

#include "engine/reflection/describe.h"
#include "levels/ground_geometry.h"

namespace korvath {
namespace {

// Angles start at +Z and grow towards +X: with radius 2, 0 degrees gives (0, 0, 2) and 90 degrees
// gives (2, 0, 0). Height stays 0.
Vec3 OnCircle(float radius, float degrees) {
    return radius *
           Vec3(std::sin(degrees * DegreesToRadians), 0.0f, std::cos(degrees * DegreesToRadians));
}

// The facing is taken from the final offset, so a unit moved at random still looks straight at the
// point.
SpawnPlace FacingPoint(Vec3 point, Vec3 offset) {
    return {point + offset, LookRotation(-offset)};
}

/// 0, -1, 1, -2, 2 and so on.
float FromTheMiddle(int slot) {
    const int steps = (slot + 1) / 2;
    return static_cast<float>(slot % 2 == 0 ? steps : -steps);
}

/// 0.5, -0.5, 1.5, -1.5 and so on.
float RoundTheMiddle(int slot) {
    const float steps = static_cast<float>(slot / 2) + 0.5f;
    return slot % 2 == 0 ? steps : -steps;
}

} // namespace

SpawnPlace CircleSpawnScheme::GetSpawnPosition(Vec3 point, Quat rotation, int unitIndex,
                                               int totalUnitsCount, bool addRandomOffset) const {
    // Index of the first unit in the current ring; units count from 0.
    int first = 0;
    for (const SpawnCircle& circle : Circles) {
        if (unitIndex < first + circle.MaxEnemyAmount) {
            // With rings of 6 and 10 and 9 units, the second ring has first = 6 and count = 3, so
            // unit 7 stands at 360 / 3 * 1 = 120 degrees. The lower bound of 1 keeps the division
            // below from meeting zero when the total is smaller than the index.
            const int count = Clamp(totalUnitsCount - first, 1, circle.MaxEnemyAmount);
            Vec3 offset =
                OnCircle(circle.CircleSchemeRadius, 360.0f / static_cast<float>(count) *
                                                        static_cast<float>(unitIndex - first));
            if (addRandomOffset) {
                offset += RandomGroundOffset({MinRandomEnemyDistance, MaxRandomEnemyDistance});
            }
            return FacingPoint(point, offset);
        }
        first += circle.MaxEnemyAmount;
    }
    return {point, rotation};
}

SpawnPlace CrowdSpawnScheme::GetSpawnPosition(Vec3 point, Quat rotation, int unitIndex,
                                              int /*totalUnitsCount*/, bool addRandomOffset) const {
    // Unit 0 gets slot -1, which no circle accepts, so it drops through to the last return and
    // takes the point.
    int slot = unitIndex - 1;
    for (const CircleSpawnScheme::SpawnCircle& circle : Circles) {
        const auto wholeCircle = static_cast<float>(circle.MaxEnemyAmount);
        // A circle of 12 with a sector of 60 has 60 * 12 / 360 = 2 slots, at 0 and -30 degrees.
        // The spacing is that of the whole circle, however few units come. A half rounds to the
        // even number, so a circle of 15 gives 2.5 and also 2 slots.
        const int slots = RoundHalfEvenToInt(SectorAngle * wholeCircle / 360.0f);
        if (slot >= 0 && slot < slots) {
            Vec3 offset =
                OnCircle(circle.CircleSchemeRadius, FromTheMiddle(slot) * 360.0f / wholeCircle);
            if (addRandomOffset) {
                offset += RandomGroundOffset({MinRandomEnemyDistance, MaxRandomEnemyDistance});
            }
            // The fan is built round +Z and only then turned with the spawn point.
            return FacingPoint(point, rotation * offset);
        }
        slot -= slots;
    }
    return {point, rotation};
}

SpawnPlace LineSpawnScheme::GetSpawnPosition(Vec3 point, Quat rotation, int unitIndex,
                                             int totalUnitsCount, bool /*addRandomOffset*/) const {
    const Vec3 forward = rotation * axis::Forward;
    const Vec3 across = Cross(axis::Up, forward);
    // Unit 0 keeps the point, so the first row starts at unit 1.
    int first = 1;
    float distance = EnemyLineDistance;
    for (const SpawnLine& line : Lines) {
        if (const int slot = unitIndex - first; slot >= 0 && slot < line.MaxEnemyAmount) {
            // The last row may be short, and its real count decides the centring. With 5 units and
            // a row for 6, count is 4, and centred units stand at 0.5, -0.5, 1.5 and -1.5 gaps.
            const int count = std::min(line.MaxEnemyAmount, totalUnitsCount - first);
            const float gaps =
                CenterLines && count % 2 == 0 ? RoundTheMiddle(slot) : FromTheMiddle(slot);
            return {point + forward * distance + across * (line.LineWidthGaps * gaps),
                    Inverse(rotation)};
        }
        first += line.MaxEnemyAmount;
        distance += DistanceBetweenLines;
    }
    return {point, rotation};
}

// CrowdSpawnScheme holds the same circle type, so a change here reaches both schemes.
KORVATH_DESCRIBE_AS(CircleSpawnScheme::SpawnCircle, "SpawnCircle") {
    type.Field("CircleSchemeRadius", &Self::CircleSchemeRadius)
        .Field("MaxEnemyAmount", &Self::MaxEnemyAmount);
}
KORVATH_DESCRIBE(CircleSpawnScheme) {
    type.Field("Circles", &Self::Circles)
        .Field("MinRandomEnemyDistance", &Self::MinRandomEnemyDistance)
        .Field("MaxRandomEnemyDistance", &Self::MaxRandomEnemyDistance);
}
KORVATH_DESCRIBE(CrowdSpawnScheme) {
    type.Field("Circles", &Self::Circles)
        .Field("MinRandomEnemyDistance", &Self::MinRandomEnemyDistance)
        .Field("MaxRandomEnemyDistance", &Self::MaxRandomEnemyDistance)
        .Field("SectorAngle", &Self::SectorAngle);
}
KORVATH_DESCRIBE_AS(LineSpawnScheme::SpawnLine, "SpawnLine") {
    type.Field("LineWidthGaps", &Self::LineWidthGaps)
        .Field("MaxEnemyAmount", &Self::MaxEnemyAmount);
}
KORVATH_DESCRIBE(LineSpawnScheme) {
    type.Field("Lines", &Self::Lines)
        .Field("EnemyLineDistance", &Self::EnemyLineDistance)
        .Field("DistanceBetweenLines", &Self::DistanceBetweenLines)
        .Field("CenterLines", &Self::CenterLines);
}

} // namespace korvath
