/*
 * Tries the active skills of the shipped content in turn, cutting each short at several moments,
 * and checks that the units, the time scale and the visible scene return to how they were.
 * AllCases pairs a skill with its row in Cases or with defaults, and Google Test makes one test of
 * each pair. A test first plays its skill through to learn its length in frames, then plays it
 * again with a mishap at chosen frames. Play spawns a fresh pair of units, readies them, uses the
 * skill and hands over to ExpectNothingLeftOn, which waits for calm, compares and clears the units
 * away. The plays of one test share one world, so whatever a play leaves showing adds up until the
 * final count.
 */
#include "combat/projectiles/projectile.h"
#include "combat/weapons/weapon_controller.h"
#include "combat/weapons/weapon_laser.h"
#include "combat/weapons/weapon_preset.h"
#include "engine/content/content_library.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "movement/contracts/skill_arguments.h"
#include "skills/weapons/throwables.h"
#include "support/game/shipped_content.h"
#include "support/game/traversal_test.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/skill_models.h"
#include "units/contracts/weapons_manager.h"
#include "units/factory/unit_preset.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

/// How to try one skill. Every skill in the content is tried: those without a row by the unit that
/// carries it, on a target who stands 1.5 m in front of him, or as far as the skill asks.
struct SkillCase {
    // The skill's id in the content. AllCases finds a row by it and takes the first match, so a
    // second row for the same skill would have no effect.
    std::string skill;
    /// The preset of the unit that uses it; when empty, the one that carries it.
    std::string owner;
    /// Metres from the owner to the target; when absent, within the skill's usage range.
    std::optional<float> distance;
    /// Puts the two units in whatever state the skill needs.
    std::function<void(ArenaTest&, IUnit& owner, IUnit& target)> prepare;
    /// For a skill that a movement state launches, with these arguments, and not a button.
    std::optional<SkillArguments> arguments;
};

// Blocks are given by centre and size, so this one reaches from the ground to a height of 60 (30
// plus half of 60) and stands off to the side, with x from 10 to 20 and z from 15 to 35.
void AddTowerToSwingFrom(ArenaTest& arena, IUnit&, IUnit&) {
    arena.AddBlock({15, 30, 25}, {10, 60, 20});
}

// The zip point lies on top of the block, whose centre height of 3 plus half of 6 gives 6. Change
// one and the other must follow, or the point hangs in the air or is buried.
void AddPerch(ArenaTest& arena, IUnit& owner, IUnit&) {
    arena.AddBlock({0, 3, 15}, {1, 6, 1});
    TraversalTest::AddZipPoint({0, 6, 15}, owner);
    arena.RunFor(1.0f);
}

// The wall's near face is at z = -0.6 (-5.6 plus half of 10), just behind the origin, so the owner
// is turned round and sent towards it. The attribute is set by hand because this skill is launched
// with arguments and no movement state has set it. CountsOf leaves it out, so it does not count as
// a leftover.
void RunAtAWall(ArenaTest& arena, IUnit& owner, IUnit&) {
    arena.AddBlock({0, 2, -5.6f}, {10, 4, 10});
    owner.Body().SetForward(axis::Back);
    owner.Body().SetVelocity(axis::Back * 5.0f);
    owner.Attributes().Apply(attr::BeginWallRunning);
}

// Lets go of the swing button as a player would. The handle is taken by value because the routine
// outlives the call that started it, and it is tested after the wait because a mishap may have
// destroyed the owner within those 0.4 seconds.
Routine ReleaseSoon(Handle<IUnit> owner) {
    co_await Seconds(0.4f);
    if (owner) {
        owner->CombatManager().SkillTaskManager().HandleEvent("WebSwing", ButtonState::RELEASE);
    }
}

// Play prepares before it uses the skill, so the release has to be started here and left to run by
// itself. Waiting for it here would let the button go before the flight had begun.
void FlyBriefly(ArenaTest&, IUnit& owner, IUnit&) {
    StartUnhosted(ReleaseSoon(owner));
}

void AddSecondEnemy(ArenaTest& arena, IUnit&, IUnit&) {
    arena.SpawnEnemy({2, 0, 6});
}

// One more enemy a metre to either side of the target, so that three stand in a row within reach
// of a skill that wants several.
void AddCrowd(ArenaTest& arena, IUnit&, IUnit& target) {
    for (const float side : {-1.0f, 1.0f}) {
        arena.SpawnEnemy(target.Position() + axis::Right * side);
    }
}

// The blow carries this one reaction. The attribute counts are taken before it lands, so Tangled
// must have worn off again by the time they are compared, whether or not the skill itself frees
// the target.
void Tangle(ArenaTest& arena, IUnit& owner, IUnit& target) {
    arena.Strike(owner, target, arena.Attack(R"({"reactions": [{"$type": "WebDisableReactionData",
        "disableDuration": 3, "avatarMeshElement": "Web", "idleInfo": "WebWrapIdle",
        "idleExitInfo": "WebWrapExit", "temporaryAttributes": ["Tangled"]}]})"));
}

// The launcher skills that use this go on into a strike, so the owner learns both strikes before
// the target is tangled.
void TangleForAStrike(ArenaTest& arena, IUnit& owner, IUnit& target) {
    arena.Learn(owner, "web_strike");
    arena.Learn(owner, "web_strike_spinning");
    Tangle(arena, owner, target);
}

// The steps let the owner's state catch up with the move, so that the skill finds him off the
// ground when it is used.
void LiftOwner(ArenaTest& arena, IUnit& owner, IUnit&) {
    owner.Body().Move(axis::Up * 2.5f);
    arena.Step(3);
}

// The curve climbs from 0 to 1 and is scaled by 2.5, so the target rises to 2.5, the height by
// which LiftOwner raises the owner. The blow comes first, and the steps inside LiftOwner then
// carry both units along.
void LiftBoth(ArenaTest& arena, IUnit& owner, IUnit& target) {
    arena.Strike(owner, target, arena.Attack(R"({"reactions": [{"$type": "LaunchUpReactionData",
        "hitInfo": "LaunchUp", "heightCurveData": {"curve": [[0, 0], [0.1, 1]], "valueScaler": 2.5}}]})"));
    LiftOwner(arena, owner, target);
}

void ArmTarget(ArenaTest&, IUnit&, IUnit& target) {
    target.Weapons().EquipWeapon(AssetRef<WeaponPreset>("club_weapon"));
}

void ArmTargetForAThrow(ArenaTest& arena, IUnit& owner, IUnit& target) {
    arena.Learn(owner, "web_throw_weapon");
    ArmTarget(arena, owner, target);
}

// A quarter of a second after the blow the target is on his way through the air, which is where
// the air combos have to find him.
void Launch(ArenaTest& arena, IUnit& owner, IUnit& target) {
    arena.Strike(owner, target, arena.Attack(R"({"$like": "blow_launch"})"));
    arena.RunFor(0.25f);
}

void LearnFinishers(ArenaTest& arena, IUnit& owner, IUnit&) {
    for (const char* finisher : {"vornik_flurry", "vornik_flip_strike", "vornik_knee_finish"}) {
        arena.Learn(owner, finisher);
    }
}

/// For a skill that starts finishers, which the owner must also have.
std::function<void(ArenaTest&, IUnit&, IUnit&)> Learning(std::vector<const char*> finishers) {
    // The list is captured by value because the function is stored in Cases and called long after
    // Learning has returned. The pointers in it stay valid since they point to string literals.
    return [finishers](ArenaTest& arena, IUnit& owner, IUnit&) {
        for (const char* finisher : finishers) {
            arena.Learn(owner, finisher);
        }
    };
}

void LearnBikes(ArenaTest& arena, IUnit& owner, IUnit&) {
    arena.Learn(owner, "ruxmar_bike_pass");
    arena.Learn(owner, "ruxmar_victory_lap");
}

// The weapon gets a second to come to rest before the owner is asked to fetch it. Whether he ends
// up armed does not matter to the comparison, as CountsOf leaves out the weapon attributes.
void Disarm(ArenaTest& arena, IUnit& owner, IUnit&) {
    owner.Weapons().DropCurrentWeapon(false, {3, 2, 0}, true);
    arena.RunFor(1.0f);
}

void ArmOwner(ArenaTest&, IUnit& owner, IUnit&) {
    owner.Weapons().EquipWeapon(AssetRef<WeaponPreset>("club_weapon"));
}

// The wall fills z from 0.5 to 1.5 and heights from 0 to 4. The climb_on_surface row takes its
// edge point (0, 4, 0.5) and its top point (0, 4, 1) from these numbers, so they must change
// together. The rows that use it put the target 6 m away, since at 1.5 m he would be touching the
// far face.
void FaceAWall(ArenaTest& arena, IUnit&, IUnit&) {
    arena.AddBlock({0, 2, 1.0f}, {4, 4, 1});
}

// Also the distance that Play tests against a skill's usage range when the row names none.
constexpr float NearbyDistance = 1.5f;

/// The skills that need another owner, distance or setting.
const SkillCase Cases[] = {
    {"vornik_combo", "vornik_preset"},
    {"hero_jump", "vornik_preset"},
    {"hero_evade", "vornik_preset"},
    {"leave_water", "vornik_preset"},
    {"web_swinging", "vornik_preset", 1.5f, AddTowerToSwingFrom},
    {"web_zip", "vornik_preset", 1.5f, AddPerch},
    {"steered_flight", "vornik_preset", 1.5f, FlyBriefly},
    {"wall_run_begin", "vornik_preset", 1.5f, RunAtAWall, SkillArguments()},
    {"wall_run_jump", "vornik_preset", 1.5f, {}, SkillArguments{Vec3(1, 1, 0), false}},
    {"climb_on_roof",
     "vornik_preset",
     1.5f,
     {},
     SkillArguments{ClimbTransition{{0, 1, -2}, {{0, 1, -3}, axis::Up}}}},
    {"web_shot", "vornik_preset", 6.0f},
    {"web_launcher", "vornik_preset", 6.0f, TangleForAStrike},
    {"web_strike", "vornik_preset", 6.0f},
    {"web_yank", "vornik_preset", 6.0f},
    {"web_throw_enemy", "vornik_preset", 6.0f, Tangle},
    {"web_throw_weapon", "vornik_preset", 6.0f, ArmTarget},
    {"web_yank_down", "vornik_preset", 1.5f, LiftBoth},
    {"web_swing_kick", "vornik_preset", 1.5f, LiftOwner},
    {"web_air_strike", "vornik_preset", 6.0f, LiftOwner},
    {"web_bench", "vornik_preset"},
    {"enemy_evade", "brawler_preset"},
    {"brawler_combo", "brawler_preset"},
    {"club_combo", "club_preset"},
    {"pistol_shot", "pistol_preset", 6.0f},
    {"enemy_fetch_weapon", "pistol_preset", 6.0f, Disarm},
    {"grenadier_grenade", "brawler_preset", 6.0f},
    {"poisoner_flask", "brawler_preset", 6.0f},
    {"shocking_shoot", "vornik_preset", 5.0f},
    {"zubrik_plasmablade", "vornik_preset", 4.0f},
    {"ruxmar_shocking_rain", "vornik_preset", 5.0f},
    {"vornik_dash_attack", "vornik_preset", 5.0f},
    {"vornik_air_launcher", "vornik_preset", 4.0f},
    {"vornik_air_combo", "vornik_preset", 1.5f, Launch},
    {"vornik_flurry", "vornik_preset", 3.0f},
    {"vornik_flip_strike", "vornik_preset", 6.0f},
    {"vornik_knee_finish", "vornik_preset", 6.0f},
    {"vornik_fatality_melee", "vornik_preset", 1.5f, LearnFinishers},
    {"vornik_fatality_range", "vornik_preset", 6.0f, LearnFinishers},
    {"vornik_ultimate", "vornik_preset"},
    {"zubrik_punch_hard", "vornik_preset", 5.0f},
    {"zubrik_wave", "vornik_preset"},
    {"thess_bouncing_shield", "thessor_preset", 5.0f},
    {"zubrik_one_rocket", "vornik_preset", 5.0f},
    {"zubrik_four_rockets", "zubrikan_preset", 5.0f, AddSecondEnemy},
    {"zubrik_laser", "vornik_preset", 5.0f},
    {"heavy_charge", "brawler_preset", 5.0f},
    {"heavy_combo", "heavy_preset"},
    {"rifle_burst", "pistol_preset", 6.0f},
    {"boss_combo", "boss_preset"},
    {"boss_far_attack", "boss_preset", 6.0f},
    {"boss_slam", "boss_preset", 2.0f},
    {"bollard_breakers", "bollard_preset", 6.0f},
    {"bollard_drop_anchor", "bollard_preset", 6.0f},
    {"brine_flood", "brine_preset", 6.0f},
    {"brine_fumes", "brine_preset", 2.0f},
    {"brine_geysers", "brine_preset", 6.0f},
    {"gavel_three_bids", "gavel_preset", 6.0f},
    {"gavel_verdict", "gavel_preset", 2.0f},
    {"ledger_beam", "ledger_preset", 6.0f},
    {"ledger_bolts", "ledger_preset", 6.0f},
    {"mothlight_darts", "mothlight_preset", 6.0f},
    {"mothlight_whirl", "mothlight_preset", 6.0f},
    {"slag_king_rain", "slag_king_preset", 6.0f},
    {"slag_king_rockets", "slag_king_preset", 6.0f},
    {"slag_king_torch", "slag_king_preset", 6.0f},
    {"bramor_combo", "bramor_preset"},
    {"bramor_great_leap", "bramor_preset", 6.0f},
    {"bramor_lurch", "bramor_preset", 4.0f},
    {"bramor_throw_big_stone", "bramor_preset", 6.0f},
    {"bramor_throw_stone", "bramor_preset", 6.0f},
    {"dash_strike", "ruxmar_preset", 5.0f},
    {"ruxmar_coil_vault", "ruxmar_preset", 5.0f},
    {"ruxmar_combo", "ruxmar_preset"},
    {"ruxmar_evasion", "ruxmar_preset"},
    {"ruxmar_shocking_grenade", "ruxmar_preset", 6.0f},
    {"thess_power_splash", "thessor_preset", 3.0f},
    {"thessor_combo", "thessor_preset"},
    {"thessor_evasion", "thessor_preset"},
    {"thessor_tank_burst", "thessor_preset", 4.0f},
    {"zeffa_combo", "zeffa_preset"},
    {"zeffa_evasion", "zeffa_preset"},
    {"zubrik_air_punch_hard", "zubrikan_preset", 1.5f, LiftOwner},
    {"zubrik_evasion", "zubrikan_preset"},
    {"zubrik_six_rockets", "zubrikan_preset", 5.0f, AddCrowd},
    {"zubrikan_combo", "zubrikan_preset"},
    {"vornik_air_launcher_on_hold", "vornik_preset", 4.0f},
    {"vornik_ultimate_in_crowd", "vornik_preset", 1.5f, AddCrowd},
    {"web_launcher_on_attack", "vornik_preset", 6.0f, TangleForAStrike},
    {"web_launcher_on_hold", "vornik_preset", 6.0f, ArmTargetForAThrow},
    {"web_strike_spinning", "vornik_preset", 6.0f},
    {"web_zip_on_web_button", "vornik_preset", 1.5f, AddPerch},
    {"web_swing_jump", "vornik_preset", 1.5f, AddTowerToSwingFrom},
    // Once on the wall, the hero hangs there.
    {"climb_begin", "vornik_preset", 6.0f, FaceAWall, SkillArguments()},
    // Over the wall's edge onto its top. The hero does not climb on from there.
    {"climb_on_surface", "vornik_preset", 6.0f, FaceAWall,
     SkillArguments{ClimbTransition{{0, 4, 0.5f}, {{0, 4, 1}, axis::Up}}}},
    {"graph_skill", "vornik_preset"},
    {"hero_weapon_interaction", "vornik_preset", 6.0f, ArmOwner},
    {"ruxmar_power_strike", "ruxmar_preset", 5.0f},
    {"ruxmar_chain_strike", "ruxmar_preset", 5.0f, AddSecondEnemy},
    {"bramor_jump_strike", "bramor_preset", 5.0f},
    {"bramor_rage_run", "bramor_preset", 6.0f},
    {"thess_throw_shield", "thessor_preset", 5.0f, AddSecondEnemy},
    {"thess_shield_rain", "thessor_preset", 5.0f, AddSecondEnemy},
    {"thess_storm_hammer", "thessor_preset", 3.0f},
    {"thess_lightning_hammer", "thessor_preset", 6.0f},
    {"bramor_hands_clap", "bramor_preset", 2.0f},
    {"thess_dash_escape", "thessor_preset", 5.0f},
    {"unit_suicide", "brawler_preset"},
    {"bomber_blast", "bomber_preset", 1.5f},
    {"ruxmar_shadow_strike", "ruxmar_preset", 5.0f, AddCrowd},
    {"bramor_earthquake", "bramor_preset", 6.0f},
    {"ruxmar_victory_lap", "ruxmar_preset", 6.0f, AddSecondEnemy},
    {"ruxmar_bike_pass", "ruxmar_preset", 2.0f},
    {"ruxmar_fatality_bike", "ruxmar_preset", 6.0f, LearnBikes},
    {"pounce", "brawler_preset", 6.0f},
    {"zeffa_air_launcher", "zeffa_preset", 4.0f},
    {"zeffa_air_launcher_on_hold", "zeffa_preset", 4.0f},
    {"zeffa_air_combo", "zeffa_preset", 1.5f, Launch},
    {"zeffa_flurry", "zeffa_preset", 3.0f},
    {"zeffa_heel_drop", "zeffa_preset", 6.0f},
    {"zeffa_fatality_melee", "zeffa_preset", 1.5f, Learning({"zeffa_flurry"})},
    {"zeffa_fatality_range", "zeffa_preset", 6.0f, Learning({"zeffa_heel_drop"})},
    {"zubrik_rivet_flurry", "zubrikan_preset", 3.0f},
    {"zubrik_overhaul", "zubrikan_preset", 3.0f},
    {"zubrik_fatality_base", "zubrikan_preset", 1.5f, Learning({"zubrik_rivet_flurry"})},
    {"zubrik_fatality_improved", "zubrikan_preset", 1.5f, Learning({"zubrik_overhaul"})},
    {"ruxmar_flurry", "ruxmar_preset", 3.0f},
    {"ruxmar_fatality_melee2", "ruxmar_preset", 1.5f, Learning({"ruxmar_flurry"})},
    {"thess_sledge_flurry", "thessor_preset", 3.0f},
    {"thess_keel_breaker", "thessor_preset", 3.0f},
    {"thess_fatality", "thessor_preset", 1.5f, Learning({"thess_sledge_flurry"})},
    {"thess_grand_fatality", "thessor_preset", 1.5f, Learning({"thess_keel_breaker"})},
    {"bramor_feet_clap", "bramor_preset", 2.0f},
    {"bramor_throw_ground_dust", "bramor_preset", 6.0f},
};

// Google Test asks for the cases before any fixture exists, so the content is loaded here for the
// length of this call. The cases hold their own strings and do not depend on it afterwards.
std::vector<SkillCase> AllCases() {
    ShippedContent content;
    std::vector<SkillCase> cases;
    for (const std::string& skill : content.ActiveSkills()) {
        const auto row = std::ranges::find(Cases, skill, &SkillCase::skill);
        SkillCase& each = cases.emplace_back(row != std::end(Cases) ? *row : SkillCase{skill});
        if (each.owner.empty()) {
            // This may come back empty, which is why the owner is tested a second time below.
            each.owner = content.OwnerOf(skill);
        }
        // A skill that nobody carries yet, such as the bare graph skill, is the first hero's to
        // try.
        if (each.owner.empty()) {
            each.owner = content.Heroes().front();
        }
    }
    return cases;
}

// The numeric values matter: the test adds the value less one to the frame, so that different
// mishaps strike at different frames. None must stay 0 and the others must follow it in sequence.
enum class Mishap { None, Interrupted, TargetDestroyed, OwnerDestroyed };

/// Every attribute a unit holds, with its count, as "InAir x2 Stunned x1". Left out are those that
/// say what it holds and where it stands, which a skill may change for good.
std::string CountsOf(const IUnit& unit) {
    using namespace attr;
    const UnitAttribute lasting[] = {
        EquippedWeapon, EquippedMeleeWeapon, EquippedRangeWeapon, OnPillar,
        Crouch,         BeginWallRunning,    WallRunning,         Climbing};
    std::vector<std::string> counts;
    for (const UnitAttribute attribute : unit.Attributes().Attributes()) {
        if (std::ranges::count(lasting, attribute) > 0) {
            continue;
        }
        counts.push_back(
            fmt::format("{} x{}", attribute.Name(), unit.Attributes().Power(attribute)));
    }
    // Sorted because the texts are compared as a whole, and the same attributes taken on in
    // another order must still give the same text.
    std::ranges::sort(counts);
    return fmt::format("{}", fmt::join(counts, " "));
}

struct SkillInterruptionTest : ArenaTest, ::testing::WithParamInterface<SkillCase> {
    /// Pooled objects are switched off, not destroyed, so what counts is what is still showing.
    static std::size_t VisibleCount() {
        return std::ranges::count_if(World::Current().FindAll<Renderer>(),
                                     [](Handle<Renderer> each) { return each->IsEnabled(); });
    }

    /// Returns the frames for which the skill ran.
    int Play(Mishap mishap, int atFrame) {
        // With Mishap::None and a generous limit the skill runs to its own end, and the result is
        // its full length. Otherwise it runs for at most `atFrame` frames before the mishap
        // strikes, and a skill that ends sooner meets the mishap after its end. With 0 the mishap
        // comes straight after the use, before a single step.
        const SkillCase& row = GetParam();
        // An owner found among the enemies takes the enemy's place and has the usual hero as his
        // target. For any other owner the roles are reversed, with a brawler as the target.
        const bool isEnemySkill =
            std::ranges::count(ContentLibrary::Current().Ids("enemies"), row.owner) > 0;
        SpawnHero(isEnemySkill ? "vornik_preset" : row.owner);
        const Handle<IUnit> enemy = SpawnEnemy({0, 0, row.distance.value_or(NearbyDistance)},
                                               isEnemySkill ? row.owner : "brawler_preset");
        const Handle<IUnit> owner = isEnemySkill ? enemy : hero;
        const Handle<IUnit> target = isEnemySkill ? hero : enemy;
        // The target has to outlast the skill, because the checks at the end pass over the dead
        // and would prove nothing about him.
        target->State().InitHealthLimit(100000);
        // Gives the owner charge to spend, for the skills that cost some.
        owner->State().ReceiveAttackPower(1000.0f);
        const Handle<IActiveSkill> skill = Learn(*owner, row.skill);
        // If the row sets no distance and 1.5 m is outside the usage range, the enemy moves to its
        // middle: a range of 3 to 7 puts him at 5. A range whose upper end is 0 is taken as no
        // demand. It is the enemy who moves even when the skill is his own, since only the gap
        // between the two matters.
        if (const Vec2 range = skill->UsageRange();
            !row.distance && range.y > 0.0f &&
            (NearbyDistance < range.x || NearbyDistance > range.y)) {
            enemy->Transform().SetPosition({0.0f, 0.0f, (range.x + range.y) / 2.0f});
            Step(3);
        }
        // Taken before the preparation, so that what the preparation does to the two units must
        // pass as well.
        const std::string ownerBefore = CountsOf(*owner);
        const std::string targetBefore = CountsOf(*target);
        if (row.prepare) {
            row.prepare(*this, *owner, *target);
        }

        if (row.arguments) {
            skill->Use(*row.arguments);
        } else {
            // A skill used by a button must be available at this point. If this fails, the row's
            // owner, distance or preparation does not suit the skill. Skills launched with
            // arguments skip the question.
            EXPECT_TRUE(skill->IsAvailable(skill->Family()));
            skill->Use();
        }
        int frames = 0;
        // The handle is tested before the status because a skill can vanish along with its owner
        // while it runs.
        for (; frames < atFrame && skill && skill->Status() == SkillStatus::Running; ++frames) {
            Step();
        }
        if (mishap == Mishap::Interrupted) {
            skill->Interrupt();
        } else if (mishap != Mishap::None) {
            (mishap == Mishap::TargetDestroyed ? target : owner)->Body().Destroy();
            // One step with the unit gone, so that whatever was following it gets to notice before
            // the list of units is drawn up.
            Step();
        }
        // The list covers every unit in the world, including enemies added by the preparation.
        // Counts are known for the owner and the target alone.
        ExpectNothingLeftOn(World::Current().FindAll<IUnit>(),
                            {{owner, ownerBefore}, {target, targetBefore}});
        return frames;
    }

    /// `countsBefore` pairs units with the attribute counts they held before the skill began.
    void ExpectNothingLeftOn(const UnitList& units,
                             std::vector<std::pair<Handle<IUnit>, std::string>> countsBefore) {
        // A unit that is destroyed or dead is never busy, or waiting for it would last until the
        // time ran out.
        const auto isBusy = [](Handle<IUnit> unit) {
            return unit && !unit->Has(attr::Dead) &&
                   (unit->Has(attr::InAir) || unit->Has(attr::Landing) ||
                    unit->CombatManager().ActiveSkills().HasActive() ||
                    unit->CombatManager().ReactionManager().HasActive());
        };
        // A grenade still in the air would land among the next units.
        const auto isFlying = [] {
            // Being switched off is enough, since a pooled projectile stays in the world after its
            // flight.
            const auto isOut = [](const auto& each) { return each->Object().IsActiveSelf(); };
            return std::ranges::any_of(World::Current().FindAll<Projectile>(), isOut) ||
                   std::ranges::any_of(World::Current().FindAll<AbstractThrowableContainer>(),
                                       isOut);
        };
        int calmFrames = 0;
        EXPECT_TRUE(RunUntil(
            [&] {
                // Calm must hold for six frames in a row, and one busy frame sets the count back
                // to 0. A single quiet frame could be just the gap between two reactions. Slowed
                // time must be over too, but it does not reset the count.
                return (calmFrames = std::ranges::any_of(units, isBusy) || isFlying()
                                         ? 0
                                         : calmFrames + 1) > 5 &&
                       Time::Scale() == 1.0f;
            },
            20.0f));
        // Strands take a moment to fade. A gunman's laser is not one: his next aim may light it.
        const auto isStrandShowing = [](const Handle<LineRenderer>& line) {
            return line->IsEnabled() && !line->Object().GetInParent<WeaponLaser>();
        };
        EXPECT_TRUE(RunUntil(
            [&] {
                return std::ranges::none_of(World::Current().FindAll<LineRenderer>(),
                                            isStrandShowing);
            },
            3.0f))
            << "a strand is still showing";
        // Compared only after the waiting, as attributes that wear off by themselves are no fault.
        // A unit that was destroyed or has died is passed over.
        for (const auto& [unit, counts] : countsBefore) {
            if (unit && !unit->Has(attr::Dead)) {
                EXPECT_EQ(CountsOf(*unit), counts) << unit->GetInfo();
            }
        }
        for (const Handle<IUnit>& unit : units) {
            if (unit && !unit->Has(attr::Dead)) {
                ExpectAtRest(*unit);
            }
            // The dead are removed too, so that the next play does not find old bodies among its
            // units.
            if (unit) {
                unit->Body().Destroy();
            }
        }
        // In a level, dropped weapons lie about until the wave is cleared away.
        for (const Handle<WeaponController>& weapon :
             World::Current().FindAll<WeaponController>()) {
            weapon->Object().Destroy();
        }
        // Lets the destruction take effect before the next play spawns its pair or the renderers
        // are counted.
        Step();
    }
};

TEST_P(SkillInterruptionTest, LeavesNothingBehindWheneverItIsCutShort) {
    // The limit is 1200 frames. A skill that reaches it has not ended by itself and fails the
    // check below.
    constexpr int Longest = 20 * 60;
    constexpr int Moments = 5;
    const std::size_t baseline = VisibleCount();
    const int length = Play(Mishap::None, Longest);
    EXPECT_LT(length, Longest);

    for (const Mishap mishap :
         {Mishap::Interrupted, Mishap::TargetDestroyed, Mishap::OwnerDestroyed}) {
        for (int moment = 0; moment < Moments; ++moment) {
            // Spreads five moments over the skill and shifts them by mishap. For a length of 100,
            // interruptions come at frames 0, 20, 40, 60 and 80, the target's destruction at 1,
            // 21, 41, 61 and 81, and the owner's at 2, 22, 42, 62 and 82.
            const int frame = length * moment / Moments + static_cast<int>(mishap) - 1;
            SCOPED_TRACE(fmt::format("mishap {} at frame {} of {}", static_cast<int>(mishap), frame,
                                     length));
            Play(mishap, frame);
        }
    }
    // Leaves time for lingering effects to fade before the count. It is made once, after all
    // sixteen plays, and may be lower than at the start but not higher.
    RunFor(8.0f);
    EXPECT_LE(VisibleCount(), baseline);
}

struct SkillTableTest : ArenaTest {};

// AllCases starts from the content and looks up rows, so a row whose skill was renamed or removed
// would go unnoticed without this test.
TEST_F(SkillTableTest, EveryRowIsForASkillOfTheContent) {
    const std::vector<std::string> skills = ContentLibrary::Current().IdsOf<ActiveSkillModel>();
    for (const SkillCase& row : Cases) {
        EXPECT_TRUE(std::ranges::count(skills, row.skill) > 0) << row.skill << " is gone";
    }
}

// The skill's id becomes the test's name, so ids must be unique and made of letters, digits and
// underscores, as Google Test demands. The first argument is left empty, which gives the names no
// prefix.
INSTANTIATE_TEST_SUITE_P(, SkillInterruptionTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& each) { return each.param.skill; });

} // namespace
} // namespace korvath
