#include "engine/content/content_library.h"
#include "skills/skill_catalogue.h"
#include "support/game/traversal_test.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

/// A skill that a hero can start in the air, and where the enemy for it stands.
struct AirSkill {
    const char* skill;
    const char* hero;
    const char* bought;
    const char* button;
    bool isHeld = false;
    /// In the air beside him, as a launcher leaves one; otherwise on the ground ahead.
    bool isEnemyAloft = false;
    Vec3 enemyAt{0, 0, 7};
    /// It is meant to carry him on up.
    bool carriesUp = false;
    /// He takes off by flying rather than by a jump.
    bool flies = false;
};

void PrintTo(const AirSkill& row, std::ostream* out) {
    *out << row.skill;
}

/// Each jumps, starts the skill on the way up, and is watched until he is down again.
struct AirHoldsTest : TraversalTest, testing::WithParamInterface<AirSkill> {
    void Begin(const AirSkill& row) {
        SpawnHero(fmt::format("{}_preset", row.hero));
        const auto& decoder = ContentLibrary::Current().Load<SkillsDecoderConfiguration>(
            fmt::format("{}_bought_skills", row.hero));
        for (const auto& model : decoder.GetActiveSkills(SkillId(row.bought), 1)) {
            Learn(*hero, model.Id());
        }
        hero->Attributes().Apply(attr::Invulnerable);
        enemy = SpawnEnemy(row.enemyAt);
        enemy->State().InitHealthLimit(1000);
    }

    /// Leaves him two and a half metres up and rising fast, as a jump or a swing leaves him, or
    /// for one who flies, a metre up on his way.
    void TakeOff(const AirSkill& row) {
        if (row.isEnemyAloft) {
            Strike(*hero, *enemy, Attack(R"({"reactions": [{"$type": "LaunchUpReactionData",
                "hitInfo": "LaunchUp", "heightCurveData": {"curve": [[0, 0], [0.3, 1]],
                "valueScaler": 2.5}}]})"));
        }
        if (row.flies) {
            Hold("WebSwing");
            ASSERT_TRUE(RunUntil([&] { return hero->Position().y > 1.2f; }, 1.0f));
            return;
        }
        Place({0, 2.5f, 0});
        RunFor(0.15f);
        hero->Body().SetVelocity({0, 7, 0});
    }

    Handle<IUnit> enemy;
};

TEST_P(AirHoldsTest, TheHeroFallsFromWhereTheSkillHeldHimUnlessItCarriesHimUp) {
    const AirSkill& row = GetParam();
    Begin(row);
    TakeOff(row);
    IActiveSkill& skill = hero->CombatManager().ActiveSkills().Get(
        &ContentLibrary::Current().Load<ActiveSkillModel>(row.skill));
    if (row.isHeld) {
        Hold(row.button);
    } else {
        Tap(row.button);
    }
    ASSERT_TRUE(RunUntil([&] { return skill.IsUsed(); }, 0.5f)) << "it starts in the air";
    const float held = hero->Position().y;
    float highest = held;
    bool wasUsed = true;
    for (int frame = 0; frame < 360 && !(hero->State().IsOnGround() && !wasUsed); ++frame) {
        Step();
        wasUsed = skill.IsUsed();
        if (!wasUsed) {
            Release(row.button);
            Release("WebSwing");
        }
        highest = std::max(highest, hero->Position().y);
    }
    if (row.carriesUp) {
        EXPECT_GT(highest, held + 1.0f);
    } else {
        EXPECT_LT(highest, held + 0.5f) << "rose from " << held;
        EXPECT_TRUE(hero->State().IsOnGround());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Skills, AirHoldsTest,
    testing::Values(
        AirSkill{"web_yank_down", "vornik", "YankDown", "Web", false, true, {0, 0, 4.5f}},
        AirSkill{"web_air_strike", "vornik", "WebStrike", "Attack", false, false, {0, 0, 8}},
        AirSkill{"web_swing_kick", "vornik", "SwingKick", "Attack", true, false, {0, 0, 1.5f}},
        AirSkill{"web_yank_down", "zeffa", "ZeffaYankDown", "Web", false, true, {0, 0, 4.5f}},
        AirSkill{"web_air_strike", "zeffa", "ZeffaWebStrike", "Attack", false, false, {0, 0, 8}},
        AirSkill{"web_swing_kick", "zeffa", "ZeffaSwingKick", "Attack", true, false, {0, 0, 1.5f}},
        AirSkill{"zubrik_air_punch_hard",
                 "zubrikan",
                 "ZubrikAirPunchHard",
                 "Attack",
                 false,
                 false,
                 {0, 0, 2.5f},
                 false,
                 true},
        AirSkill{"steered_flight",
                 "zubrikan",
                 "ZubrikPunchHard",
                 "WebSwing",
                 true,
                 false,
                 {0, 0, 20},
                 true}),
    [](const testing::TestParamInfo<AirSkill>& info) {
        return fmt::format("{}_{}", info.param.hero, info.param.skill);
    });

} // namespace
} // namespace korvath
