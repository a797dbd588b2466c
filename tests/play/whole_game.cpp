/*
 * Drives the game from boot to the end of a fight on behalf of a test. Launching restarts on a
 * temporary data folder, and pressing through windows then leads to battle, where the other
 * helpers steer the hero or end the fight. Nearly every step polls a condition through RunUntil,
 * and a failed assert ends only the helper it sits in.
 */
#include "play/whole_game.h"

#include "engine/platform/input.h"
#include "engine/reflection/data_reader.h"
#include "engine/reflection/describe.h"
#include "game_flow/startup/boot.h"
#include "levels/game_factory.h"
#include "presentation/cameras/camera_manager.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/damage_object.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

void DealDeadlyBlow(IUnit& attacker, IUnit& target) {
    DamageObject blow = DataReader("a deadly blow")
                            .Read<DamageObject>(Json::Parse(R"({"data": {"damage": 100000}})"));
    blow.TemporaryData.Inflictor = attacker;
    target.CombatManager().TakeHit(blow);
}

} // namespace

void WholeGameTest::Launch() {
    Restart({.dataFolder = TemporaryFolder()});
    BootGame();
}

void WholeGameTest::LaunchToBattle() {
    Launch();
    ReachBattle();
}

void WholeGameTest::LaunchIntoFight(const DriveOptions& options) {
    Launch();
    // The save is prepared once this state is reached and before ReachBattle starts pressing
    // through windows.
    ASSERT_TRUE(RunUntil([] { return game_view::StateName() == "PreloadedState"; }, 30.0f));
    PrepareSave(options);
    ReachBattle();
}

void WholeGameTest::ReachBattle() {
    WindowPresser windows(_hands);
    // This condition also does the work: each poll plays the windows and advances the hands. It
    // holds out until no finger is pointing, so no press carries over into the fight.
    const auto press = [&] {
        windows.Play();
        _hands.Advance();
        return game_view::IsFighting() && !_hands.IsPointing();
    };
    ASSERT_TRUE(RunUntil(press, 90.0f)) << "Stuck in " << game_view::StateName();
}

void WholeGameTest::JumpOffThePerch() {
    Engine::Get<Input>().SendKey(Key::Space, true);
    RunFor(0.1f);
    Engine::Get<Input>().SendKey(Key::Space, false);
    // Standing on the ground is not enough: the pillar and skill attributes must be gone too.
    const auto isDown = [] {
        const IUnit& hero = *game_view::Hero();
        return hero.State().IsOnGround() && !hero.Has(attr::OnPillar) &&
               !hero.Has(attr::UsingSkill);
    };
    ASSERT_TRUE(RunUntil(isDown, 15.0f));
}

void WholeGameTest::Push(Vec3 direction) {
    // Within an eighth of a turn of a key's own way, that key is held.
    constexpr float EighthTurnSine = 0.38f;
    const Vec2 look = game_view::Resolve<ICameraManager>().PlayerCamera()->Forward();
    const Vec3 way = Length(direction) > 0.0f ? Normalized(Horizontal(direction)) : Vec3();
    // Projects the direction onto the camera's forward and right on the ground, with look.y as
    // world z. With look (0, 1), direction (1, 0, 1) gives 0.71 for both, so W and D are held; (1,
    // 0, 0) gives 0 and 1, so D alone. Keys stay down until a later call, and a zero direction
    // releases all four.
    const float ahead = way.x * look.x + way.z * look.y;
    const float right = way.x * look.y - way.z * look.x;
    Input& input = Engine::Get<Input>();
    input.SendKey(Key::W, ahead > EighthTurnSine);
    input.SendKey(Key::S, ahead < -EighthTurnSine);
    input.SendKey(Key::D, right > EighthTurnSine);
    input.SendKey(Key::A, right < -EighthTurnSine);
}

void WholeGameTest::AwaitState(std::string_view state, float timeoutSeconds) {
    ASSERT_TRUE(RunUntil([state] { return game_view::StateName() == state; }, timeoutSeconds))
        << "Waited for " << state << " in " << game_view::StateName();
}

void WholeGameTest::Tap(std::string_view widget) {
    ASSERT_TRUE(RunUntil([widget] { return game_view::TapPointOf(widget).has_value(); }))
        << "No widget " << widget;
    // Windows ease in.
    RunFor(0.4f);
    Fingers(*this).Tap(widget);
}

void WholeGameTest::KillHero() {
    // The blow needs a living enemy as its inflictor, and front() needs a non-empty list.
    ASSERT_TRUE(RunUntil([] { return !game_view::LivingEnemies().empty(); }));
    DealDeadlyBlow(*game_view::LivingEnemies().front(), *game_view::Hero());
    ASSERT_TRUE(RunUntil([] { return game_view::Hero()->Has(attr::Dead); }));
}

void WholeGameTest::KillAllEnemies() {
    // Strikes again on every poll, so enemies that appear later are hit too; only the level's
    // completion ends the wait, not an empty list.
    const auto strike = [] {
        for (const Handle<IUnit>& enemy : game_view::LivingEnemies()) {
            DealDeadlyBlow(*game_view::Hero(), *enemy);
        }
        return game_view::Resolve<IGameFactory>().Level()->IsComplete();
    };
    ASSERT_TRUE(RunUntil(strike, 60.0f));
}

void WholeGameTest::ClearTheFight() {
    const RoutineHandle clearing = StartUnhosted(game_view::Resolve<IGameFactory>().ClearLevel());
    // Waits for the routine to stop running and does not itself check that the level is complete.
    ASSERT_TRUE(RunUntil([&clearing] { return !clearing.IsRunning(); }));
}

} // namespace korvath
