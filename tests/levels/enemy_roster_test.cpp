/*
 * Puts each shipped enemy alone against a hero who stands still, and checks that its attacks land
 * and give enough warning. The fixture takes the kind of enemy as its parameter and listens to
 * both sides: a skill start sets the clock, and a hit on the hero reads it and records the skill.
 * Ordinary enemies have to hurt the hero once; bosses are brought down stage by stage and must
 * land the leading attack of each.
 */
#include "engine/core/time.h"
#include "skills/passive/unit_stages_skill.h"
#include "support/game/level_test.h"
#include "support/game/shipped_content.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/damage_object.h"
#include "units/factory/unit_preset.h"
#include "units/health/health_system.h"
#include "units/stats/unit_stats.h"
#include "units/unit_events.h"

#include <algorithm>
#include <set>

namespace korvath {
namespace {

// The least time in seconds from the start of a skill to its hit.
constexpr double ShortestWarning = 0.4;

/// Each shipped enemy, alone with a hero who stands still.
struct EnemyRosterTest : LevelTest, testing::WithParamInterface<std::string> {
    void SetUp() override {
        LevelTest::SetUp();
        UseWaves(fmt::format(R"([{{"Units": [{{"preset": "{}_preset"}}]}}])", GetParam()));
        StartFight();
        // So much health keeps the hero alive through all stages of a boss.
        Hero().Health().Init(100000);
        ASSERT_TRUE(RunUntil([] { return !Enemies().empty(); }));
        enemy = Enemies().front()->Unit();
        watching +=
            enemy->Events().Subscribe<SkillStartSignal>([this] { attackStart = Time::Now(); });
        watching += Hero().Events().Subscribe<TakeDamageSignal>(
            [this](const TakeDamageSignal& signal) { OnHeroHit(signal.Damage); });
    }

    void OnHeroHit(const DamageObject& damage) {
        ++hits;
        // Damage that comes without a skill counts as a hit, but has no start to be timed from.
        if (const Handle<IActiveSkill> skill = damage.TemporaryData.Skill) {
            landed.insert(skill->Key());
            EXPECT_GE(Time::Now() - attackStart, ShortestWarning) << skill->Key();
        }
    }

    Handle<IUnit> enemy;
    double attackStart = 0.0;
    int hits = 0;
    std::set<std::string> landed;
    // Declared last and so destroyed first, before the fields that the handlers write to.
    Subscriptions watching;
};

using GangTest = EnemyRosterTest;
using BossTest = EnemyRosterTest;

TEST_P(GangTest, HurtsTheHeroAfterAWarning) {
    EXPECT_TRUE(RunUntil([&] { return hits > 0; }, 20.0f));
}

TEST_P(BossTest, LandsTheLeadingAttackOfEveryStage) {
    const auto& stages = enemy->Stats().Preset()->stages;
    ASSERT_GE(stages.size(), 2u);
    for (const AssetRef<UnitStage>& stage : stages) {
        // Aims 5% of full health below the stage's upper border: with a border of 0.7 and 200
        // health, (0.7 - 0.05) * 200 = 130.
        const float wanted = (stage->healthBorders.x - 0.05f) * enemy->Health().MaxHp();
        ASSERT_TRUE(RunUntil(
            [&] { return !enemy->Has(attr::Invulnerable) && !enemy->Has(attr::Spawning); }));
        Hit(*enemy, enemy->Health().CurrentHp() - wanted);
        // Attacks landed in an earlier stage must not count for this one.
        landed.clear();
        const std::string attack = stage->skillsOnStage.front().skillModel->SkillName();
        EXPECT_TRUE(RunUntil([&] { return landed.contains(attack); }, 40.0f))
            << attack << " is not among " << testing::PrintToString(landed);
    }
}

// Googletest allows just letters, digits and underscores in these names, so a kind must hold
// nothing else.
std::string NameOf(const testing::TestParamInfo<std::string>& info) {
    return info.param;
}

std::vector<std::string> KindsOf(std::vector<std::string> presets) {
    // SetUp adds the ending _preset itself, so the parameters must be bare kinds.
    std::ranges::transform(presets, presets.begin(), &ShippedContent::KindName);
    return presets;
}

// Every enemy in the roster, so that a new one is held to the same rules with no change here.
INSTANTIATE_TEST_SUITE_P(Shipped, GangTest, testing::ValuesIn(KindsOf(ShippedContent().Enemies())),
                         NameOf);
INSTANTIATE_TEST_SUITE_P(Shipped, BossTest, testing::ValuesIn(KindsOf(ShippedContent().Bosses())),
                         NameOf);

} // namespace
} // namespace korvath
