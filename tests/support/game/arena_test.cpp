#include "support/game/arena_test.h"

#include "combat/contracts/combat_signals.h"
#include "engine/content/content_library.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"
#include "game_flow/installers/global_installer.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/input/input_manager.h"
#include "presentation/presentation_installer.h"
#include "skills/factory/unit_factory.h"
#include "support/game/no_remote_configuration.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_movement.h"
#include "units/factory/unit_preset.h"
#include "units/health/health_system.h"
#include "units/stats/unit_stats.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

/// Stands where a level and a saved game would.
struct Arena final : IUnitProgress, ICombatants, IComboMeterReporter {
    struct PlainStats final : IUnitLevelStatsProvider {
        int GetLevel() const override { return 1; }
        std::vector<Stat> GetStats() const override { return {}; }
    };

    // Searches the world on each call, so the lists follow spawns and removals without any
    // bookkeeping.
    static UnitList TeamOf(UnitType team) {
        UnitList units = World::Current().FindAll<IUnit>();
        std::erase_if(units, [team](Handle<IUnit> unit) { return unit->Team() != team; });
        return units;
    }

    std::unique_ptr<IUnitLevelStatsProvider> CreateLevelStats(const UnitId&, UnitType) override {
        return std::make_unique<PlainStats>();
    }
    std::vector<ObtainedSkill> ObtainedSkills(const CharacterId&) override { return {}; }
    // Needs a skin to have been set, which Spawn does before it creates a unit. It ignores the
    // character, so it answers with the skin of the latest spawn.
    const Skin& SkinOf(const CharacterId&) override { return *skin; }
    UnitList ActiveEnemies() const override { return TeamOf(UnitType::Enemy); }
    UnitList EnemyTargets() const override { return TeamOf(UnitType::Player); }
    void EnemyHit() override {}
    void PlayerDamaged() override {}

    const Skin* skin = nullptr; ///< That of the preset being spawned.
};

void InstallGame(Container& root) {
    ContentLibrary::Current().Load<GlobalInstaller>("global_installer").InstallBindings(root);
    NoRemoteConfiguration::Bind(root);
    ContentLibrary::Current()
        .Load<CameraManagerInstaller>("camera_manager_installer")
        .InstallBindings(root);
    root.BindInterfaces<Arena>();
    root.Start();
}

} // namespace

ArenaTest::ArenaTest() {
    Engine::Get<Screen>().isTouch = true;
    InstallGame(Container::Root());
    // Centred at -0.5 and 1 high, so the top lies at height 0, where the units stand. The helper
    // puts it on the environment layer first, and the stage layer then takes over.
    AddBlock({0.0f, -0.5f, 0.0f}, {300.0f, 1.0f, 300.0f})->SetLayer(UnitUtils::StageLayer());
    _subscriptions += Resolve<ICombatMessagesReceiver>().OnMessageReceived().Subscribe(
        [this](const CombatMessageData& message) { messages.push_back(message); });
    _subscriptions += engine->OnPhase(FramePhase::Input, [this] {
        IInputManager& input = Resolve<IInputManager>();
        // A centred stick is sent too, so letting go of it needs no call of its own.
        if (sendsStick) {
            input.FireDirectionEvent(DirectionInputSignal{stick});
        }
        for (const std::string& family : _heldButtons) {
            input.Press(family);
        }
    });
}

Handle<IUnit> ArenaTest::SpawnHero(std::string_view presetId, Vec3 position) {
    // The member is set before the camera is given its target, and the frames run only after both.
    hero = Spawn(presetId, position, false);
    ICameraManager& cameras = Resolve<ICameraManager>();
    cameras.SetTarget(hero);
    cameras.SetCamera(CameraType::Game, true);
    Step(3);
    return hero;
}

Handle<IUnit> ArenaTest::SpawnEnemy(Vec3 position, std::string_view presetId) {
    const Handle<IUnit> enemy = Spawn(presetId, position, true);
    // Points from the spawn place back to the origin: from (3, 0, 4) that is (-3, 0, -4). An enemy
    // placed at the origin itself would have no direction to face.
    enemy->Body().SetForward(-Horizontal(position));
    Step(3);
    return enemy;
}

Handle<SceneObject> ArenaTest::AddBlock(Vec3 center, Vec3 size) {
    const Handle<SceneObject> block = SceneObject::Create("Block");
    block->SetLayer(UnitUtils::EnvironmentLayer());
    block->SetPosition(center);
    block->Add<BoxCollider>()->SetSize(size);
    return block;
}

void ArenaTest::AddAsset(const std::string& id, std::string json) {
    ContentLibrary::Current().AddText(id, std::move(json));
}

IActiveSkill& ArenaTest::Learn(IUnit& unit, std::string_view skillId) {
    return *unit.CombatManager().SkillTaskManager().AddSkill(
        &ContentLibrary::Current().Load<ActiveSkillModel>(skillId));
}

void ArenaTest::Hold(const std::string& family) {
    // Holding a family twice presses it twice in each frame, though a single Release removes both
    // entries.
    _heldButtons.push_back(family);
}

void ArenaTest::Release(const std::string& family) {
    // Comes off the list first, or the input hook would press the button again in the next frame.
    std::erase(_heldButtons, family);
    Resolve<IInputManager>().Release(family);
}

void ArenaTest::Tap(const std::string& family) {
    Hold(family);
    // The input hook sends the press during this frame; the second step lets the game run on after
    // the release.
    Step();
    Release(family);
    Step();
}

void ArenaTest::Strike(IUnit& attacker, IUnit& target, const DamageObject& attack) {
    // A copy, so the caller's attack stays without an inflictor and can be used again by another
    // attacker.
    DamageObject signedAttack = attack;
    signedAttack.TemporaryData.Inflictor = attacker;
    attacker.CombatManager().SendDamage(signedAttack, {target});
}

DamageObject ArenaTest::Attack(std::string_view json) {
    return DataReader("a test's attack").Read<DamageObject>(Json::Parse(json));
}

int ArenaTest::HealthOf(const IUnit& unit) {
    return unit.Health().ReactiveHealth().Value();
}

void ArenaTest::ExpectAtRest(const IUnit& unit) {
    // Adds the unit's description to each failure below. The checks are EXPECTs, so one run
    // reports everything that was left behind.
    SCOPED_TRACE(unit.GetInfo());
    EXPECT_EQ(unit.Transform().GetLayer().Name(),
              unit.Team() == UnitType::Player ? "Player" : "Enemy");
    // A climber hangs on the wall.
    EXPECT_EQ(unit.Body().Gravity(), !unit.State().IsClimbing());
    EXPECT_FALSE(unit.Body().IsTrigger());
    EXPECT_FALSE(unit.Movement().DisableRootMotion());
    EXPECT_FALSE(unit.State().DisableInput);
    EXPECT_FALSE(unit.CombatManager().ActiveSkills().HasActive());
    EXPECT_FALSE(unit.CombatManager().ReactionManager().HasActive());
    using namespace attr;
    for (const UnitAttribute taken :
         {UsingSkill, TakingDamage, Invulnerable, Evading, Stunned, Laying, StandingUp, FlyingUp,
          FlyingDown, LaunchingUp, ForceMoving, PreparingToJump, Invisible, ReloadWeapon, Waiting,
          BlockAirControls}) {
        EXPECT_FALSE(unit.Has(taken)) << taken.Name();
    }
}

Handle<IUnit> ArenaTest::Spawn(std::string_view presetId, Vec3 position, bool isBot) {
    const UnitPreset& preset = ContentLibrary::Current().Load<UnitPreset>(presetId);
    // Must come before CreateUnit, so that SkinOf has an answer while the unit is made. Only a
    // pointer is kept, so the preset has to stay loaded.
    static_cast<Arena&>(Resolve<IUnitProgress>()).skin = &preset.skin;
    const Handle<IUnit> unit = Resolve<IUnitFactory>().CreateUnit(preset, position, isBot);
    unit->Transform().SetActive(true);
    unit->SetIsActive(true);
    return unit;
}

} // namespace korvath
