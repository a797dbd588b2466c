/*
 * Plays heroes in the arena through button presses alone and judges them by what results: health
 * lost by an enemy, or distance covered. The combo test counts blows until the enemy is laid out,
 * and the travel test compares a hero's swinging pace with his own running pace.
 */
#include "support/game/arena_test.h"
#include "units/body/unit_body.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

struct HeroCase {
    const char* preset;
    int comboBlows;
};

class HeroMovesTest : public ArenaTest, public testing::WithParamInterface<HeroCase> {};

TEST_P(HeroMovesTest, EveryBlowOfTheComboLands) {
    SpawnHero(GetParam().preset);
    const Handle<IUnit> enemy = SpawnEnemy({0.0f, 0.0f, 1.6f});
    int blows = 0;
    int health = HealthOf(*enemy);
    for (int frame = 0; frame < 240 && !enemy->Has(attr::Laying); frame += 2) {
        Tap("Attack");
        Step();
        // The exchange stores the new health and hands back the old, so a drop from 100 to 90 adds
        // one blow and an unchanged health adds none.
        blows += std::exchange(health, HealthOf(*enemy)) > HealthOf(*enemy) ? 1 : 0;
    }
    EXPECT_EQ(blows, GetParam().comboBlows);
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroMovesTest,
                         testing::Values(HeroCase{"zeffa_preset", 4},
                                         HeroCase{"zubrikan_preset", 3},
                                         HeroCase{"bramor_preset", 3}, HeroCase{"ruxmar_preset", 5},
                                         HeroCase{"thessor_preset", 4}));

class HeroTravelTest : public ArenaTest, public testing::WithParamInterface<const char*> {};

TEST_P(HeroTravelTest, CrossesOpenGroundFarFasterThanRunning) {
    SpawnHero(GetParam(), {0.0f, 0.0f, -140.0f});
    stick = {0.0f, 1.0f};
    RunFor(1.0f);
    const float start = hero->Position().z;
    RunFor(1.0f);
    const float runningSpeed = hero->Position().z - start;

    constexpr int Seconds = 10;
    // Thirty presses of 12 + 8 steps make 600 steps, counted as 10 seconds.
    for (int press = 0; press < Seconds * 3; ++press) {
        Hold("WebSwing");
        Step(12);
        Release("WebSwing");
        Step(8);
    }
    // `start` was taken a second before the presses, so that second's run is subtracted: 130
    // metres with 10 of running gives 12 a second.
    const float speed = (hero->Position().z - start - runningSpeed) / Seconds;
    EXPECT_GT(speed, runningSpeed * 1.8f);

    stick = {};
    RunFor(9.0f);
    ExpectAtRest(*hero);
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroTravelTest,
                         testing::Values("zubrikan_preset", "bramor_preset", "ruxmar_preset",
                                         "thessor_preset"));

} // namespace
} // namespace korvath
