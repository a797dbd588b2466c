/*
 * Pins down the conventions and edge values of rotations, integer conversions, curves and calendar
 * types, each test calling them directly with no engine fixture.
 */
#include "engine/core/curve.h"
#include "engine/core/date_time.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

TEST(MathTest, RotationsAreLeftHandedAndEulerAnglesRoundTrip) {
    EXPECT_THAT(Euler(0, 90, 0) * axis::Forward, IsNear(axis::Right));
    EXPECT_THAT(Euler(90, 0, 0) * axis::Forward, IsNear(axis::Down));
    EXPECT_NEAR(SignedAngle(axis::Forward, axis::Left, axis::Up), -90.0f, 1e-3f);
    // Angles come back between 0 and 360, so the pitch of -20 returns as 340.
    EXPECT_THAT(ToEuler(Euler(-20, 250, 40)), IsNear({340, 250, 40}, 0.01f));
    EXPECT_THAT(ToEuler(LookRotation({-1, 0, 0})), IsNear({0, 270, 0}, 0.01f));
}

TEST(MathTest, DegenerateDirectionsGiveUsableRotations) {
    EXPECT_THAT(LookRotation(axis::Up) * axis::Forward, IsNear(axis::Up));
    EXPECT_THAT(LookRotation({}) * axis::Forward, IsNear(axis::Forward));
    // Opposite directions have no single rotation axis, so one has to be chosen.
    EXPECT_THAT(FromToRotation(axis::Up, axis::Down) * axis::Up, IsNear(axis::Down));
}

TEST(MathTest, IntegerConversionsSaturate) {
    // The input is 2^31, one more than an int can hold.
    EXPECT_EQ(TruncateToInt(2147483648.0f), 2147483647);
    EXPECT_EQ(FloorToInt(-1e30), -2147483648);
    EXPECT_EQ(CeilToInt(std::nan("")), 0);
    EXPECT_EQ(RoundHalfEvenToInt(2.5), 2);
    EXPECT_EQ(RoundHalfAwayToInt(2.5), 3);
}

TEST(CurveTest, PassesThroughItsKeysWithoutOvershooting) {
    const Curve curve{{{0.0f, 0.0f}, {0.1f, 1.0f}, {1.0f, 1.0f}}};
    for (float time = -0.5f; time < 1.5f; time += 0.01f) {
        // A tolerance of 0.5 around 0.5 allows just the range 0 to 1, also before the first key
        // and after the last.
        EXPECT_NEAR(curve.Evaluate(time), 0.5f, 0.5f + 1e-5f);
    }
    EXPECT_FLOAT_EQ(curve.Evaluate(0.1f), 1.0f);
    // The line runs from (0, 2) to (4, 4), so at 1 it gives 2 + 2 * 1/4 = 2.5.
    EXPECT_FLOAT_EQ(Curve::Linear(0, 2, 4, 4).Evaluate(1.0f), 2.5f);
}

TEST(DateTimeTest, ReadsAndWritesTheWholeCalendar) {
    EXPECT_EQ(DateTime().ToString(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::Max().ToString(), "9999-12-31T23:59:59.9999999");
    // The offset is taken off to reach UTC: 01:30 less two hours falls on the day before, here a
    // leap day.
    EXPECT_EQ(DateTime::Parse("2024-03-01T01:30:00.25+02:00")->ToString(),
              "2024-02-29T23:30:00.25");
    // The sign covers the whole span: 86400 + 7200 + 180 + 4 = 93784 seconds.
    EXPECT_EQ(TimeSpan::Parse("-1.02:03:04")->TotalSeconds(), -93784.0);
    for (const char* text :
         {"", "2023-02-29", "2024-13-01", "2024-01-01T25:00:00", "99999999999999999999-01-01"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

} // namespace
} // namespace korvath
